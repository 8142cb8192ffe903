#include "refdata/Slownik.h"

#include "common/Format.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <algorithm>

namespace refdata {

const OpisSlownika& SlownikUS()
{
    static const OpisSlownika opis{
        QStringLiteral("US"),
        QStringLiteral("US_ID"),
        QStringLiteral("Nazwa"),
        {{QStringLiteral("Nazwa"), QString()},
         {QStringLiteral("miasto"), QString()},
         {QStringLiteral("Kod"), QString()},
         {QStringLiteral("ulica"), QString()},
         {QStringLiteral("nr_domu"), QString()},
         {QStringLiteral("bank"), QString()},
         {QStringLiteral("konto"), QString()},
         {QStringLiteral("inf_opis"), QString()}},
    };
    return opis;
}

const OpisSlownika& SlownikMPRACY()
{
    static const OpisSlownika opis{
        QStringLiteral("M_PRACY"),
        QStringLiteral("MP_ID"),
        QStringLiteral("Nazwa"),
        {{QStringLiteral("Nazwa"), QString()},
         {QStringLiteral("linia_1"), QString()},
         {QStringLiteral("linia_2"), QString()},
         {QStringLiteral("Kod"), QString()},
         {QStringLiteral("miasto"), QString()},
         {QStringLiteral("gmina"), QString()},
         {QStringLiteral("ulica"), QString()},
         {QStringLiteral("nr_domu"), QString()},
         {QStringLiteral("nr_lokalu"), QString()},
         {QStringLiteral("telefon"), QString()},
         {QStringLiteral("faks"), QString()},
         {QStringLiteral("inf_opis"), QString()},
         {QStringLiteral("zza"), QStringLiteral("1")}},
    };
    return opis;
}

const OpisSlownika& SlownikKONTA()
{
    static const OpisSlownika opis{
        QStringLiteral("KONTA"),
        QStringLiteral("Nr"),
        QStringLiteral("skrot"),
        {{QStringLiteral("skrot"), QString()},
         {QStringLiteral("Nazwa"), QString()},
         {QStringLiteral("konto"), QString()},
         {QStringLiteral("zba"), 1}},
    };
    return opis;
}

QString NumerNaLiscie(int nr) { return conv::formatInt(nr, 2); }

int WolnyNr(const std::vector<int>& zajete) { return core::NajnizszyWolny(zajete); }

namespace {

// The new row `nr` added to `rs` and sent, inside the caller's transaction.
void wpiszNowa(db::Recordset& rs, const OpisSlownika& opis, int nr)
{
    rs.addNew();
    rs.setValue(opis.klucz, nr);
    for (const auto& [kolumna, wartosc] : opis.nowyWiersz)
        rs.setValue(kolumna, wartosc);
    rs.updateBatch();
}

} // namespace

Dodanie DodajPozycje(db::Recordset& rs, const OpisSlownika& opis, int nr)
{
    db::Database& db = *rs.database();
    return core::DodajJesliWolny(
               db, opis.tabela,
               [&] {
                   return core::JestWPliku(db, opis.tabela, {{opis.klucz, nr}});
               },
               [&] { wpiszNowa(rs, opis, nr); })
               ? Dodanie::Dodano
               : Dodanie::Istnieje;
}

int DodajPozycjeWolna(db::Recordset& rs, const OpisSlownika& opis)
{
    db::Database& db = *rs.database();
    int nr = 0;
    core::DodajJesliWolny(
        db, opis.tabela,
        [&] {
            nr = core::NajnizszyWolny(core::NumeryWPliku(db, opis.tabela, opis.klucz));
            return false;
        },
        [&] { wpiszNowa(rs, opis, nr); });
    return nr;
}

std::vector<PozycjaWyboru> ListaWyboru(db::Database& db, const OpisSlownika& opis)
{
    std::vector<PozycjaWyboru> out;
    // a dictionary the file lacks, or holds as no table, is refused naming it: an empty list
    // would let a move store 0 over the employee's number
    db::checkProgramTable(db, opis.tabela);
    db::Recordset rs;
    rs.openTable(db, opis.tabela);
    rs.setSort(opis.klucz);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int nr = int(rs.integer(opis.klucz));
        out.push_back({nr, QStringLiteral("%1. %2").arg(nr).arg(rs.text(opis.nazwa))});
    }
    out.push_back({0, QString()});
    return out;
}

int IndeksWyboru(const std::vector<int>& numery, const db::Value& zapisany)
{
    int wybrany = int(numery.size()) - 1;
    if (zapisany.isNull())
        return wybrany;
    const std::int64_t nr = zapisany.toInt();
    for (int i = 0; i < int(numery.size()); ++i)
        if (numery[i] == nr)
            wybrany = i;
    return wybrany;
}

int OpcjaZZA(const db::Value& zza)
{
    const QString t = zza.isNull() ? QString() : zza.toText();
    if (t == QLatin1String("1"))
        return 1;
    if (t == QLatin1String("2"))
        return 2;
    return 0;
}

QString KodZZA(int opcja) { return QString::number(opcja >= 0 && opcja <= 2 ? opcja : 0); }

} // namespace refdata
