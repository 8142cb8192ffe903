#pragma once
// A page whose fields all live in one employee table: its header repeats the employee's
// two given names (Imie_1, imie_2 of PRACDP, shown only), and the page's controls are bound
// to the fields of the table (PowiazaniaPol.h). Clearing clears both; showing fills them
// from the current rows; saving adds the bound fields to the changes of the page's table. A page adds its bindings to `pola` in its constructor; an amount or
// rate box added through kwota() is also put into the number family (a text that is not a
// number becomes "0" on leaving the box) when the page is wired.
#include "employees/ZapisPracownika.h"
#include "employees/ui/PowiazaniaPol.h"
#include "employees/ui/StronaPrac.h"

#include <vector>

class QLineEdit;

namespace db {
class Recordset;
}

namespace employees {

class StronaPol : public StronaPrac {
public:
    StronaPol(StronaKontekst& k, int indeks, TabelaPracownika tabela, QLineEdit* imie1, QLineEdit* imie2);

    void Czysc() override;
    void Wypisz() override;
    void Zapisz(ZapisPracownika& zapis) override;
    void Podlacz() override; // the default wiring, and the number family for kwota()

protected:
    void kwota(QLineEdit* box, const QString& pole);

    db::Recordset& tabela() const { return tabela_; } // the page's table, to show
    ZmianyTabeli& zmiany(ZapisPracownika& zapis) const { return zapis.tabela(tabelaZapisu_); } // to save
    PowiazaniaPol pola;

private:
    TabelaPracownika tabelaZapisu_;
    db::Recordset& tabela_;
    PowiazaniaPol imiona_;
    std::vector<QLineEdit*> kwoty_;
};

} // namespace employees
