#pragma once
// The employee picker window (entry: PokazWybPr.h).
#include "core/dialogs/PokazWybPr.h"
#include "core/dialogs/WyborPracownika.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui_frmWybPr.h"

namespace db {
class Database;
}
namespace ui {
class Dialogs;
}

namespace core {

class frmWybPr : public detail::OknoDialogu {
    Q_OBJECT
public:
    // Lists `osoby` (not empty) as rows sorted by number. With `plik` (the file the people
    // were read from), the people chosen are asked of it when "&Wybierz" is pressed: where
    // another desk removed one since the list was read, the clerk is told so, the list is
    // read again from the file and the window stays open.
    frmWybPr(ui::Dialogs& dialogs, DaneWybPr& dane, std::vector<OsobaWyboru> osoby, QWidget* parent = nullptr,
             db::Database* plik = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    bool sprawdz() override;

private:
    // The numbers of the rows selected, in list order.
    std::vector<int> wybrani() const;
    void WczytajNaListe();
    void ZaznaczDzial();
    void pokazOpis(QTreeWidgetItem* wiersz);
    void sortuj(int kolumna);
    // The chosen numbers, written for the caller (the title bar and Esc cancel).
    void zapisz(bool potwierdzono) override;

    Ui::frmWybPr ui;
    ui::Dialogs& dialogs_;
    DaneWybPr& dane_;
    std::vector<OsobaWyboru> osoby_;
    db::Database* plik_;
};

} // namespace core
