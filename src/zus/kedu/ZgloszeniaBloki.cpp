/*
 * Reads single rows by key and writes the blocks that several registration documents share. A
 * Wiersz opens a recordset on one table with a WHERE text and its bound values, and exposes only
 * the row it lands on. Ubezpieczony chains three such reads, for PRACDP, PRACPR and PRACZUS. The
 * block writers go through PlikKEDU's Blok, Linia and KoniecBloku, in that order, so every block
 * opens and closes inside the document that calls it.
 */
#include "zus/kedu/ZgloszeniaBloki.h"

#include "core/NowyRekord.h"
#include "common/PolishText.h"
#include "zus/PolaKEDU.h"

namespace zus::zgloszenia {

bool Wiersz::Wczytaj(db::Database& db, const QString& tabela, const QString& warunek,
                     const std::vector<db::Value>& klucz)
{
    // When several rows meet the condition, only the first one the recordset returns can be read
    // through T, D and N.
    rs_.openTable(db, tabela, warunek, klucz);
    rs_.moveFirst();
    return rs_.onRow();
}

std::vector<db::Value> Wiersz::Wartosci() const
{
    // Every column in column order, so two reads of one row compare equal only when every field is
    // the same; ZAA relies on this to tell whether an address has changed.
    std::vector<db::Value> w;
    for (int i = 0; i < rs_.fieldCount(); ++i)
        w.push_back(rs_.value(i));
    return w;
}

bool Ubezpieczony::Wczytaj(db::Database& db, int prcId)
{
    // each table's row of his by its key
    const auto wczytaj = [&](Wiersz& w, const QString& tabela) {
        const auto jego = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}});
        return w.Wczytaj(db, tabela, jego.warunek, jego.wartosci);
    };
    // The && chain stops at the first missing row: PRACPR is read only when PRACDP had one, and
    // PRACZUS only when both did. A caller must not use the rows after a false result.
    return wczytaj(dp, QStringLiteral("PRACDP")) && wczytaj(pr, QStringLiteral("PRACPR"))
           && wczytaj(zus, QStringLiteral("PRACZUS"));
}

void Linie(PlikKEDU& plik, const QString& tag, std::initializer_list<QString> linie)
{
    plik.Blok(tag);
    for (const QString& l : linie)
        plik.Linia(l);
    plik.KoniecBloku();
}

QString FlagaX(const QString& flaga)
{
    // Anything else, including an empty flag, gives a single space, so the line is always one
    // character wide.
    return conv::plUpper(flaga) == QLatin1String("T") ? QStringLiteral("X") : Spacje(1);
}

void BlokIdentyfikacji(PlikKEDU& plik, const QString& tag, const Identyfikacja& i)
{
    plik.Blok(tag);
    plik.Linia(PoleKEDU(i.pesel, 11));
    plik.Linia(PoleKEDU(TylkoCyfry(i.nip), 10));
    // The identifier type is the constant "1" for every person.
    plik.Linia(QStringLiteral("1"));
    // Both parts are trimmed before joining, so " ABC " and "123456 " become "ABC123456".
    plik.Linia(PoleKEDU(i.seria.trimmed() + i.numer.trimmed(), 9));
    plik.Linia(PoleKEDU(i.nazwisko, 31));
    plik.Linia(PoleKEDU(i.imie, 22));
    plik.Linia(DataKEDU(i.urodzony));
    plik.Linia(QString(16, QLatin1Char('0')));
    plik.Linia(QString(16, QLatin1Char('0')));
    plik.Linia(QStringLiteral("00"));
    plik.KoniecBloku();
}

void BlokDAU(PlikKEDU& plik, const Wiersz& dp)
{
    // The fields are filled by position in Identyfikacja's order (pesel, nip, seria, numer,
    // nazwisko, imie, urodzony), so a column given out of place lands in the wrong line.
    BlokIdentyfikacji(plik, QStringLiteral("DAU"),
                      {dp.T(QStringLiteral("pesel")), dp.T(QStringLiteral("Nip")), dp.T(QStringLiteral("dowod_ser")),
                       dp.T(QStringLiteral("dowod_nr")), dp.T(QStringLiteral("Naz")), dp.T(QStringLiteral("Imie_1")),
                       dp.D(QStringLiteral("data_ur"))});
}

void BlokOPL1(PlikKEDU& plik) { Linie(plik, QStringLiteral("OPL1"), {DataKEDU(plik.Dzis())}); }

void BlokDOZCBA(PlikKEDU& plik) { Linie(plik, QStringLiteral("DOZCBA"), {Spacje(8), Spacje(6)}); }

} // namespace zus::zgloszenia
