/*
 * Selects and summarises contracts for the payment functions. Every query takes its select list
 * from kolumny and turns each result row into an UmowaPlatna through wiersz, so that list and
 * wiersz's indexes must change together. UmowaDoPrzelewu reads one contract by key, while
 * UmowyWZakresie and UmowyDoMCS read filtered sets ordered by key. PodatkiUrzedow groups an
 * already-read list by tax office. OznaczWyslane writes the sent flag through the caller's
 * recordset, and ListaUmowKomunikat formats a list for a message.
 */
#include "contracts/Platnosci.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "db/Database.h"
#include "db/StoredDay.h"
#include "db/Recordset.h"

#include <algorithm>

namespace contracts {

namespace {

// The columns every selection reads, in the order wiersz() takes them.
QString kolumny(const OpisRejestru& o)
{
    // Positions 0 to 6 are key, prc_id, przelewem, Podatek, us_id, data_zaw and Naz, as wiersz
    // reads them. The text ends with "FROM table", so callers append the WHERE.
    return o.klucz + QStringLiteral(", prc_id, przelewem, Podatek, us_id, data_zaw, Naz FROM ") + o.tabela;
}

UmowaPlatna wiersz(const std::vector<db::Value>& w)
{
    // Null amounts read as zero. A Null prc_id or us_id becomes 0, so PodatkiUrzedow treats a Null
    // office as no office. A Null surname becomes empty text.
    const auto kwota = [&](std::size_t i) { return w[i].isNull() ? Currency() : w[i].toMoney(); };
    UmowaPlatna u;
    u.id = int(w[0].toInt());
    u.prcId = w[1].isNull() ? 0 : int(w[1].toInt());
    u.przelewem = kwota(2);
    u.podatek = kwota(3);
    u.usId = w[4].isNull() ? 0 : int(w[4].toInt());
    u.dataZaw = w[5].toDate();
    u.nazwisko = w[6].isNull() ? QString() : w[6].toText();
    return u;
}

std::vector<UmowaPlatna> wiersze(db::Database& db, const QString& sql, const std::vector<db::Value>& p)
{
    std::vector<UmowaPlatna> u;
    for (const auto& w : db.query(sql, p))
        u.push_back(wiersz(w));
    return u;
}

} // namespace

TekstyPlatnosci TekstyPlatnosciRejestru(Rodzaj r)
{
    switch (r) {
    case Rodzaj::Zlecenie:
        return {QStringLiteral("Przelew z umowy - zlecenia"), QStringLiteral("Przelew z umowy - zlecenia"),
                QStringLiteral("Brak umów - zleceń spełniających podane kryteria. Sprawdź czy podany okres jest "
                               "prawidłowy oraz czy ustalono kwoty do przelewów."),
                QStringLiteral("Brak umów - zleceń w podanum okresie, posiadających wyliczony podatek.")};
    case Rodzaj::Dzielo:
        return {QStringLiteral("Przelew z umowy o dzieło"), QStringLiteral("Przelew z umowy o dzieło"),
                QStringLiteral("Brak umów o dzieło spełniających podane kryteria. Sprawdź czy podany okres jest "
                               "prawidłowy oraz czy ustalono kwoty do przelewów."),
                QStringLiteral("Brak umów o dzieło w podanum okresie, posiadających wyliczony podatek")};
    case Rodzaj::Honorarium:
        return {QStringLiteral("Przelew honorarium"), QStringLiteral("Przelew z honorarium"),
                QStringLiteral("Brak honorariów spełniających podane kryteria. Sprawdź czy podany okres jest "
                               "prawidłowy oraz czy ustalono kwoty do przelewów."),
                QStringLiteral("Brak honorariów w podanum okresie, posiadających wyliczony podatek.")};
    }
    return {};
}

std::optional<UmowaPlatna> UmowaDoPrzelewu(db::Database& db, const OpisRejestru& o, int id)
{
    const auto u = wiersze(
        db, QStringLiteral("SELECT ") + kolumny(o) + QStringLiteral(" WHERE ") + o.klucz + QStringLiteral(" = ?"),
        {id});
    // No row gives nullopt. The key's unique index leaves at most one row, and the first is taken.
    if (u.empty())
        return std::nullopt;
    return u.front();
}

std::vector<UmowaPlatna> UmowyWZakresie(db::Database& db, const OpisRejestru& o, WgDaty wg, const QDate& od,
                                        const QDate& do_)
{
    // The date column is chosen by wg and passed through db::storedDay. BETWEEN includes both
    // ends, od and do_.
    const QString data =
        db::storedDay(wg == WgDaty::Zawarcia ? QStringLiteral("DATA_ZAW") : QStringLiteral("DATA_WYP"));
    return wiersze(db,
                   QStringLiteral("SELECT ") + kolumny(o) + QStringLiteral(" WHERE ") + data
                       + QStringLiteral(" BETWEEN ? AND ? AND PRZELEWEM > 0 ORDER BY ") + o.klucz,
                   {od, do_});
}

PodzialPodatku PodatkiUrzedow(const std::vector<UmowaPlatna>& umowy)
{
    PodzialPodatku p;
    std::vector<PodatekUrzedu> wszystkie;
    // Contracts with office 0 go straight to bezUrzedu. The others are summed per office, found by
    // a linear search, so offices keep the order in which they first occur.
    for (const UmowaPlatna& u : umowy) {
        if (u.usId == 0) {
            p.bezUrzedu.push_back(u);
            continue;
        }
        auto it =
            std::find_if(wszystkie.begin(), wszystkie.end(), [&](const PodatekUrzedu& k) { return k.usId == u.usId; });
        if (it == wszystkie.end())
            wszystkie.push_back({u.usId, u.podatek});
        else
            it->suma += u.podatek;
    }
    // Only sums above zero are kept. Example: office 5 at 100,00 and 20,00 and office 7 at 0,00
    // give one entry, office 5 at 120,00. Office 7 is dropped, and its contracts are not in
    // bezUrzedu either.
    for (const PodatekUrzedu& k : wszystkie)
        if (k.suma > Currency())
            p.urzedy.push_back(k);
    return p;
}

std::vector<UmowaPlatna> UmowyDoMCS(db::Database& db, int paczka, const QDate& dataPlatnosci)
{
    // Always reads UZL, the only table with paczka and wys_mcs.
    const OpisRejestru& o = Rejestr(Rodzaj::Zlecenie);
    return wiersze(db,
                   QStringLiteral("SELECT ") + kolumny(o)
                       + QStringLiteral(" WHERE UPPER(wys_mcs) <> 'T' AND paczka = ? AND PRZELEWEM > 0 AND ")
                       + db::storedDay(QStringLiteral("DATA_WYP")) + QStringLiteral(" = ? ORDER BY ") + o.klucz,
                   {paczka, dataPlatnosci});
}

void OznaczWyslane(db::Recordset& rs, const std::vector<int>& ids)
{
    const QString klucz = Rejestr(Rodzaj::Zlecenie).klucz;
    // Each id is located on its own, and an id not found is skipped without notice. Each found row
    // is sent right after its flag is set. The recordset is left on the last row located.
    for (int id : ids)
        if (rs.locate({db::eq(klucz, id)})) {
            rs.setValue(QStringLiteral("wys_mcs"), QStringLiteral("T"));
            rs.updateBatchCurrent();
        }
}

QString ListaUmowKomunikat(const QString& naglowek, const std::vector<UmowaPlatna>& umowy)
{
    // The heading is the first line, then one line per contract in the list's order; an empty list
    // gives only the heading.
    QStringList linie{naglowek};
    for (const UmowaPlatna& u : umowy)
        linie << conv::formatDate(u.dataZaw) + QLatin1Char(' ') + conv::plUpper(u.nazwisko);
    return linie.join(QLatin1Char('\n'));
}

} // namespace contracts
