#pragma once
// The dialog "Nowa lista PIT-4": the month, year and number of a new PIT-4 declaration and,
// when the employer keeps several payroll lists a month (setting 69), the symbols of the
// lists it covers (at most six, echoed in brackets beside the box). It opens as cancelled
// every time: "&Dalej" and Enter in the number box accept; "&Anuluj", Esc and the close box
// cancel. Leaving a box rewrites it: a month outside 1-12 or no number becomes today's
// month, a year below 1900 or no number today's year, a number that is no number "00";
// accepting applies the same rules to what was typed last.
#include "tax/ObliczeniePIT4.h"
#include "ui_frmListaPIT4Nowy.h"

#include <QDate>
#include <QDialog>

namespace tax {

class frmListaPIT4Nowy : public QDialog {
    Q_OBJECT
public:
    frmListaPIT4Nowy(const QDate& dzis, bool wieleList, QWidget* parent = nullptr);
    Ui::frmListaPIT4Nowy ui;

    // What the dialog hands over: 0, 0, 0 and "" unless it was accepted.
    DaneNowejPIT4 Wynik() const;

private:
    void txtMies_LostFocus();
    void txtRok_LostFocus();
    void txtNr_LostFocus();
    void cmdDalej_Click();

    QDate dzis_;
    bool wieleList_;
};

} // namespace tax
