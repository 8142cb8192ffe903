#include "employees/ui/StronaPol.h"

#include "core/AppContext.h"
#include "employees/ui/RodzinyObslugi.h"

namespace employees {

StronaPol::StronaPol(StronaKontekst& k, int indeks, TabelaPracownika tabela, QLineEdit* imie1, QLineEdit* imie2)
    : StronaPrac(k, indeks), pola(deklaracja_, NazwaTabeli(tabela)), tabelaZapisu_(tabela),
      tabela_(RecordsetPracownika(k.ctx.rs, tabela))
{
    imiona_.tekst(imie1, QStringLiteral("Imie_1"));
    imiona_.tekst(imie2, QStringLiteral("imie_2"));
}

void StronaPol::Czysc()
{
    imiona_.Czysc();
    pola.Czysc();
}

void StronaPol::Wypisz()
{
    imiona_.Pokaz(k.ctx.rs.rsPRACDP);
    pola.Pokaz(tabela_);
}

void StronaPol::Zapisz(ZapisPracownika& zapis) { pola.Zapisz(zmiany(zapis)); }

void StronaPol::Podlacz()
{
    StronaPrac::Podlacz();
    for (QLineEdit* box : kwoty_)
        k.rodziny.liczba(box, 0);
}

void StronaPol::kwota(QLineEdit* box, const QString& pole)
{
    pola.kwota(box, pole);
    kwoty_.push_back(box);
}

} // namespace employees
