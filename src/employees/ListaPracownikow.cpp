#include "employees/ListaPracownikow.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "common/PolishText.h"
#include "db/Database.h"

#include <unordered_map>

namespace employees {
namespace {

const QString PrcId = QStringLiteral("PRC_ID");

// A flag of PRACPR: set, not set, or empty (Null).
enum class Flaga { Tak, Nie, Brak };

Flaga flaga(const db::Value& v)
{
    if (v.isNull())
        return Flaga::Brak;
    return conv::plUpper(v.toText()) == u"T" ? Flaga::Tak : Flaga::Nie;
}

// The same of column i of a row read from the file, without a Value made.
Flaga flaga(const db::RowCursor& c, int i)
{
    if (c.type(i) == db::ValueType::Null)
        return Flaga::Brak;
    return conv::plUpper(c.text(i)) == u"T" ? Flaga::Tak : Flaga::Nie;
}

// The flags of PRACPR the list modes test, in this order (the columns read from the file).
enum Pole : int { Zwoln, UmowaZlec, UmowaODz, Honorarium };
const QString& nazwaPola(Pole p)
{
    static const QString nazwy[] = {QStringLiteral("Zwoln"), QStringLiteral("umowa_zlec"), QStringLiteral("umowa_o_dz"),
                                    QStringLiteral("honorarium")};
    return nazwy[p];
}

// Whether list mode `tryb` shows an employee whose flags `flagaPola(pole)` gives (each asked
// only when the mode tests it).
template <class FlagaPola>
bool naLiscie(FlagaPola flagaPola, int tryb)
{
    const auto pracuje = [&] { return flagaPola(Zwoln) == Flaga::Nie; };
    switch (tryb) {
    case Wszyscy:
        return true;
    case Pracujacy:
        return pracuje();
    case Zwolnieni:
        return flagaPola(Zwoln) == Flaga::Tak;
    case UmowaZlecenie:
        return flagaPola(UmowaZlec) == Flaga::Tak && pracuje();
    case UmowaODzielo:
        return flagaPola(UmowaODz) == Flaga::Tak && pracuje();
    case Honoraria:
        return flagaPola(Honorarium) == Flaga::Tak && pracuje();
    default:
        return false;
    }
}

bool naLiscie(const db::Recordset& pr, int tryb)
{
    return naLiscie([&pr](Pole p) { return flaga(pr.value(nazwaPola(p))); }, tryb);
}

} // namespace

std::vector<PozycjaListy> WczytajListePracownikow(db::SharedRecordsets& rs, int tryb)
{
    std::vector<PozycjaListy> lista;
    db::Recordset& dp = rs.rsPRACDP;
    db::Recordset& pr = rs.rsPRACPR;
    if (dp.recordCount() < 1)
        return lista;
    for (dp.moveFirst(); !dp.eof(); dp.moveNext()) {
        const std::int64_t nr = dp.integer(PrcId);
        if (!pr.findFirst(db::eq(PrcId, nr)))
            continue;
        if (!naLiscie(pr, tryb))
            continue;
        lista.push_back({conv::formatInt(nr, 3), conv::plUpper(dp.text(QStringLiteral("Naz")))});
    }
    dp.moveFirst();
    return lista;
}

std::vector<PozycjaListy> WczytajListePracownikow(db::Database& db, int tryb)
{
    // whether each employee is on the list, by the flags of his first PRACPR row (the lowest
    // row id), as the recordset's search finds it; the rows read straight from the file (from
    // the list's index where the file has it, in its order), each flag only where the mode
    // tests it
    struct Wiersz {
        std::int64_t rowid;
        bool naLiscie;
    };
    std::unordered_map<std::int64_t, Wiersz> pokazany;
    const QString pola =
        QStringList{nazwaPola(Zwoln), nazwaPola(UmowaZlec), nazwaPola(UmowaODz), nazwaPola(Honorarium)}.join(
            QStringLiteral(", "));
    db.eachRowTyped(QStringLiteral("SELECT PRC_ID, %1, rowid FROM PRACPR WHERE PRC_ID IS NOT NULL").arg(pola), {},
                    [&pokazany, tryb](const db::RowCursor& c) {
                        const std::int64_t nr = c.integer(0);
                        const std::int64_t rowid = c.integer(5);
                        const auto [w, nowy] = pokazany.try_emplace(nr, Wiersz{rowid, false});
                        if (nowy || rowid < w->second.rowid)
                            w->second = {rowid, naLiscie([&c](Pole p) { return flaga(c, 1 + p); }, tryb)};
                    });
    std::vector<PozycjaListy> lista;
    lista.reserve(pokazany.size());
    db.eachRowTyped(QStringLiteral("SELECT PRC_ID, Naz FROM PRACDP WHERE PRC_ID IS NOT NULL ORDER BY PRC_ID"), {},
                    [&](const db::RowCursor& c) {
                        const std::int64_t nr = c.integer(0);
                        const auto f = pokazany.find(nr);
                        if (f == pokazany.end() || !f->second.naLiscie)
                            return;
                        lista.push_back({conv::formatInt(nr, 3), conv::plUpper(c.text(1))});
                    });
    return lista;
}

std::optional<PozycjaListy> PozycjaPracownika(db::SharedRecordsets& rs, int tryb, int nr)
{
    db::Recordset& dp = rs.rsPRACDP;
    db::Recordset& pr = rs.rsPRACPR;
    if (!dp.findFirst(db::eq(PrcId, nr)) || !pr.findFirst(db::eq(PrcId, nr)) || !naLiscie(pr, tryb))
        return std::nullopt;
    return PozycjaListy{conv::formatInt(nr, 3), conv::plUpper(dp.text(QStringLiteral("Naz")))};
}

std::optional<int> NumerPozycji(const QString& tekst)
{
    const auto n = conv::cInt16(conv::valMoney(tekst));
    if (!n)
        return std::nullopt;
    return int(*n);
}

int PorownajNaLiscie(const QString& a, const QString& b, KolumnaListy kolumna)
{
    if (kolumna == KolumnaListy::Numer)
        return QString::compare(a, b, Qt::CaseSensitive);
    return conv::plCompare(a, b);
}

} // namespace employees
