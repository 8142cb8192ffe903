#pragma once
// The program's date picker (a date shown in sections, with a calendar): a mouse click
// selects the whole section it hits (day, month or year), so digits typed next replace that
// section and move on to the next one, as after Tab. Left to itself a click only puts the
// caret between the digits of a full section, where every digit typed is refused. In Qt
// Designer: a QDateEdit promoted to ui::DateEdit, header "ui/DateEdit.h".
#include <QDateEdit>

namespace ui {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    explicit DateEdit(const QDate& date, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

} // namespace ui
