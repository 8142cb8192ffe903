#include "tax/Pit4.h"

#include "common/Format.h"
#include "common/LataDat.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "tax/PolaFormularza.h"

#include <QStringList>

namespace tax {

namespace {

// The declaration's key as the file's columns hold it.
core::WartosciKlucza klucz(const KluczPIT4& k)
{
    return {{QStringLiteral("Rok"), k.rok}, {QStringLiteral("Mies"), k.mies}, {QStringLiteral("id_dekl"), k.nr}};
}

// The declaration's row by its key.
core::WarunekWPliku warunek(const KluczPIT4& k) { return core::WarunekKlucza(klucz(k)); }

std::optional<int> calkowita(const QString& tekst, int od, int do_)
{
    const auto v = CzytajKwote(tekst);
    if (!v || v->raw() % Currency::Scale != 0)
        return std::nullopt;
    const std::int64_t n = v->raw() / Currency::Scale;
    if (n < od || n > do_)
        return std::nullopt;
    return int(n);
}

} // namespace

QString PozycjaListy(const KluczPIT4& k)
{
    return conv::formatInt(k.rok, 4) + conv::formatInt(k.mies, 2) + conv::formatInt(k.nr, 2);
}

std::vector<KluczPIT4> ListaDeklaracji(db::Database& db)
{
    std::vector<KluczPIT4> lista;
    for (const auto& w : db.query(QStringLiteral("SELECT Rok, Mies, id_dekl FROM PIT4 ORDER BY Rok, Mies, id_dekl")))
        lista.push_back({int(w[0].toInt()), int(w[1].toInt()), int(w[2].toInt())});
    return lista;
}

bool IstniejeDeklaracja(db::Database& db, const KluczPIT4& k)
{
    return core::JestWPliku(db, QStringLiteral("PIT4"), klucz(k));
}

std::optional<RekordPIT4> CzytajDeklaracje(db::Database& db, const KluczPIT4& k, db::RowBaseline* odczyt)
{
    const auto gdzie = warunek(k);
    if (odczyt) // before the fields: a change between the two readings refuses the save
        *odczyt = db::readBaseline(db, QStringLiteral("PIT4"), gdzie.sql, gdzie.wartosci);
    return CzytajRekord(db, QStringLiteral("PIT4"), gdzie.sql, gdzie.wartosci);
}

std::optional<KluczPIT4> KluczZTekstow(const QString& rok, const QString& mies, const QString& nr)
{
    const auto r = calkowita(rok, common::PierwszyRok, 9999);
    const auto m = calkowita(mies, 1, 12);
    const auto n = calkowita(nr, 0, 99);
    if (!r || !m || !n)
        return std::nullopt;
    return KluczPIT4{*r, *m, *n};
}

QString KomunikatZapisu(Zapis z)
{
    switch (z) {
    case Zapis::ZlyKlucz:
        return QStringLiteral("Nieprawidłowy rok, miesiąc lub numer deklaracji.");
    case Zapis::Duplikat:
        return QStringLiteral("Podana pozycja jest już na liście !");
    case Zapis::Brak:
        return QStringLiteral("!");
    case Zapis::Zapisano:
        break;
    }
    return {};
}

WynikZapisu ZapiszDeklaracje(db::Database& db, const KluczPIT4& stary, const QString& rok, const QString& mies,
                             const QString& nr, const RekordPIT4& pola, db::RowBaseline* odczyt)
{
    const auto nowy = KluczZTekstow(rok, mies, nr);
    if (!nowy)
        return {Zapis::ZlyKlucz, stary};
    const bool sprawdzany = odczyt && odczyt->read(); // a declaration gone is then a conflict
    if (!sprawdzany && !IstniejeDeklaracja(db, stary))
        return {Zapis::Brak, stary};
    if (!(*nowy == stary) && IstniejeDeklaracja(db, *nowy))
        return {Zapis::Duplikat, stary};

    RekordFormularza wszystkie;
    wszystkie.ustaw(QStringLiteral("Rok"), nowy->rok);
    wszystkie.ustaw(QStringLiteral("Mies"), nowy->mies);
    wszystkie.ustaw(QStringLiteral("id_dekl"), nowy->nr);
    for (const QString& pole : pola.nazwy())
        wszystkie.ustaw(pole, pola[pole]);
    const auto gdzie = warunek(stary);
    UaktualnijRekord(db, QStringLiteral("PIT4"), wszystkie, gdzie.sql, gdzie.wartosci, odczyt);
    return {Zapis::Zapisano, *nowy};
}

void DodajDeklaracje(db::Database& db, const RekordPIT4& rekord) { WstawRekord(db, QStringLiteral("PIT4"), rekord); }

void UsunDeklaracje(db::Database& db, const KluczPIT4& k, const db::RowBaseline* odczyt)
{
    const auto gdzie = warunek(k);
    if (odczyt && odczyt->read())
        db::deleteChecked(db, QStringLiteral("PIT4"), *odczyt, gdzie.sql, gdzie.wartosci);
    else
        db.exec(QStringLiteral("DELETE FROM PIT4") + gdzie.sql, gdzie.wartosci);
}

} // namespace tax
