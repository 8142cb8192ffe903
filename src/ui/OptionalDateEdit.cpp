/*
 * Pairs a check box with a date picker: the check box decides whether there is a date, the picker
 * shows it, and poza_ keeps a set date the picker could not hold until the picker's date changes.
 * Ticking enables the picker, and both a tick change and a date change emit changed.
 */
#include "ui/OptionalDateEdit.h"

#include <QCheckBox>
#include "ui/DateEdit.h"
#include "ui/ZegarOkien.h"

#include <QHBoxLayout>

namespace ui {

OptionalDateEdit::OptionalDateEdit(QWidget* parent)
    : QWidget(parent), check_(new QCheckBox(this)), edit_(new DateEdit(dzisiaj(), this))
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addWidget(check_);
    lay->addWidget(edit_, 1);
    edit_->setDisplayFormat(DisplayFormat);
    edit_->setCalendarPopup(true);
    edit_->setEnabled(false);
    // Focus given to the widget, by tabbing or by a label's buddy, lands on the check box.
    setFocusProxy(check_);

    connect(check_, &QCheckBox::toggled, this, &OptionalDateEdit::onChecked);
    // Connected before changed, so a slot of changed that calls date() already sees poza_ cleared;
    // Qt runs the slots in connection order.
    connect(edit_, &QDateEdit::dateChanged, this, [this] { poza_ = QDate(); });
    connect(edit_, &QDateEdit::dateChanged, this, &OptionalDateEdit::changed);
}

bool OptionalDateEdit::hasDate() const { return check_->isChecked(); }

QDate OptionalDateEdit::date() const
{
    if (!check_->isChecked())
        return QDate();
    return poza_.isValid() ? poza_ : edit_->date();
}

void OptionalDateEdit::setDate(const QDate& date)
{
    if (!date.isValid()) {
        clear();
        return;
    }
    edit_->setDate(date);
    // edit_->setDate has just emitted dateChanged, which cleared poza_, so poza_ is set only after
    // it; a date the picker cannot hold comes back different from `date`, and date() then returns
    // the set one.
    poza_ = edit_->date() == date ? QDate() : date;
    check_->setChecked(true);
}

void OptionalDateEdit::clear() { check_->setChecked(false); }

void OptionalDateEdit::zakonczWpis() { static_cast<DateEdit*>(edit_)->zakonczWpis(); }

void OptionalDateEdit::onChecked(bool on)
{
    edit_->setEnabled(on);
    emit changed();
}

} // namespace ui
