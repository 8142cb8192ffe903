#pragma once
// The dialog "Przelew do MultiCash": what is common to all orders of one Multicash file
// (package number, issue and payment dates, the ordering account chosen with the account
// picker, payment details of at most 140 characters, the target folder, proposed from
// setting 605). "&Utwórz plik" refuses to close without an ordering account ("Nie wybrano
// rachunku zleceniodawcy."); "&Anuluj", Esc and the close box cancel. Used through
// PrzelewyMCS (MultiCashEksport.h).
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

    core::AppContext& ctx_;
    Ui::frmMCS ui;
    QString konto_; // the chosen ordering account's text
    bool anulowano_ = true;
    ParametryMCS wynik_;
};

} // namespace refdata
