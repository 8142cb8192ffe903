#pragma once
// The dialog "Przygotowanie PIT - 8B": which of the chosen person's contracts count for his
// PIT-8B, by contract date, start of realisation, payout date and gross amount (tax/Pit8B.h,
// KryteriaPIT8B). It opens cleared and as cancelled every time. Leaving a date box rewrites
// it "dd-mm-yyyy" or empties it; leaving an amount box rewrites it with two decimals or
// "0.00". Enter moves along the eight boxes to "&Dalej" (without pressing it); "&Dalej"
// accepts; "&Anuluj", Esc and the close box cancel.
#include "tax/Pit8B.h"
#include "ui_frmPIT8BAnaliza.h"

#include <QDialog>
#include <array>

namespace tax {

class frmPIT8BAnaliza : public QDialog {
    Q_OBJECT
public:
    // `pracownik`: the person's first name and surname as shown.
    explicit frmPIT8BAnaliza(const QString& pracownik, QWidget* parent = nullptr);
    Ui::frmPIT8BAnaliza ui;

    // The selection "&Dalej" hands over; nullopt unless it was accepted.
    std::optional<KryteriaPIT8B> Wynik() const;

private:
    void Czysc();

    std::array<QLineEdit*, 6> daty_{};
    std::array<QLineEdit*, 2> kwoty_{};
};

// The name the dialog shows: "ŁUKASZ ŻAK" for first name "Łukasz", surname "Żak".
QString PracownikAnalizy(const QString& imie, const QString& nazwisko);

} // namespace tax
