#pragma once
// The date box of every window that keeps a date which may be missing (the employee
// pages, the registers, the family members): a check box and a date shown "dd/MM/yyyy".
// Ticked, the box holds its date; cleared, it holds no date, and a field saved from it
// stores Null. date() gives an invalid QDate for no date, which db::Value turns into
// db::null, and setDate() of an invalid QDate (what a Null field reads as) clears the
// check box, so
//     box->setDate(rs.date("data_ur"));    rs.setValue("data_ur", box->date());
// round-trip a field, Null included, in any year: a date Qt's picker cannot hold (before the
// year 100) is shown as the picker's earliest and kept as set until the clerk changes the
// date. In Qt Designer: a QWidget promoted to
// ui::OptionalDateEdit, header "ui/OptionalDateEdit.h".
#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace ui {

class OptionalDateEdit : public QWidget {
    Q_OBJECT
public:
    static inline const QString DisplayFormat = QStringLiteral("dd/MM/yyyy");

    explicit OptionalDateEdit(QWidget* parent = nullptr);

    bool hasDate() const;
    // The date when the check box is ticked; an invalid QDate (no date) when cleared.
    QDate date() const;
    // A valid date ticks the box and shows it; an invalid one clears the box and leaves
    // the shown date as it was.
    void setDate(const QDate& date);
    void clear(); // no date
    // Ends the run of digits typed into the date now (ui::DateEdit::zakonczWpis).
    void zakonczWpis();

    QCheckBox* checkBox() const { return check_; }
    QDateEdit* dateEdit() const { return edit_; }

signals:
    // The date or the check box changed, by the user or by the program (as a text box's
    // change signal does), so one connection serves the modified flag of a page.
    void changed();

private:
    void onChecked(bool on);

    QCheckBox* check_;
    QDateEdit* edit_;
    QDate poza_; // the date set that the picker cannot hold, while it is not changed
};

} // namespace ui
