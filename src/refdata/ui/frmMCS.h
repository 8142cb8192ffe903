#pragma once
// The dialog "Przelew do MultiCash": what is common to all orders of one Multicash file
// (package number, issue and payment dates, the ordering account chosen with the account
// picker, payment details of at most 140 characters, the target folder, proposed from
// setting 605). "&Utwórz plik" refuses to close without an ordering account ("Nie wybrano
// rachunku zleceniodawcy.") and asks the file for the account chosen, as a printed transfer
// does (SprawdzKonto): one another desk removed since is refused in the transfer's words
// ("Brak danych do wydruku przelewu: numer konta"), no longer shown, and the dialog stays
// open; otherwise the file's text of the account is taken. "&Anuluj", Esc and the close box
// cancel. Used through PrzelewyMCS (MultiCashEksport.h).
#include "refdata/Konta.h"
#include "refdata/Multicash.h"
#include "ui_frmMCS.h"

#include <QDialog>

namespace core {
struct AppContext;
}

namespace refdata {

class frmMCS : public QDialog {
    Q_OBJECT
public:
    // `dzis` is the dates' start value.
    frmMCS(core::AppContext& ctx, const QDate& dzis, QWidget* parent = nullptr);

    // The dialog's results: NrPaczkiMCS -1 when it was cancelled.
    ParametryMCS Wynik() const { return wynik_; }

    void done(int r) override;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void cmdBank_Click();
    void cmdKatalog_Click();
    void cmdUtworz_Click();
    // The ordering account shown and taken (none: no account).
    void PokazKonto(const std::optional<Konto>& konto);

    core::AppContext& ctx_;
    Ui::frmMCS ui;
    QString konto_;   // the chosen ordering account's text
    int nrKonta_ = 0; // and its number (KONTA.Nr)
    bool anulowano_ = true;
    ParametryMCS wynik_;
};

} // namespace refdata
