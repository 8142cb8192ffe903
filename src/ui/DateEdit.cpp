#include "ui/DateEdit.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace ui {

DateEdit::DateEdit(QWidget* parent) : DateEdit(QDate(2000, 1, 1), parent) {}

DateEdit::DateEdit(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    lineEdit()->installEventFilter(this);
}

bool DateEdit::eventFilter(QObject* obj, QEvent* ev)
{
    // The release ends the click: the caret has been placed, and a drag has made its own
    // selection, which stays.
    if (obj == lineEdit() && ev->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(obj, ev);
}

} // namespace ui
