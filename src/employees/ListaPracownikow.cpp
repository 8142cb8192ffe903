#include "employees/ListaPracownikow.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "common/PolishText.h"
#include "db/Database.h"

#include <array>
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

// The flags of PRACPR the list modes test, in this order (the columns read from the file).
enum Pole : int { Zwoln, UmowaZlec, UmowaODz, Honorarium };
const QString& nazwaPola(Pole p)
{
    static const QString nazwy[] = {QStringLiteral("Zwoln"), QStringLiteral("umowa_zlec"), QStringLiteral("umowa_o_dz"),
                                    QStringLiteral("honorarium")};
    return nazwy[p];
}

// Whether list mode `tryb` shows an employee whose flags `wartosc(pole)` gives (each asked
// only when the mode tests it).
template <class Wartosc>
bool naLiscie(Wartosc wartosc, int tryb)
{
    const auto pracuje = [&] { return flaga(wartosc(Zwoln)) == Flaga::Nie; };
    switch (tryb) {
    case Wszyscy:
        return true;
    case Pracujacy:
        return pracuje();
    case Zwolnieni:
        return flaga(wartosc(Zwoln)) == Flaga::Tak;
    case UmowaZlecenie:
        return flaga(wartosc(UmowaZlec)) == Flaga::Tak && pracuje();
    case UmowaODzielo:
        return flaga(wartosc(UmowaODz)) == Flaga::Tak && pracuje();
    case Honoraria:
        return flaga(wartosc(Honorarium)) == Flaga::Tak && pracuje();
    default:
        return false;
    }
}

bool naLiscie(const db::Recordset& pr, int tryb)
{
    return naLiscie([&pr](Pole p) { return pr.value(nazwaPola(p)); }, tryb);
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
    // each employee's flags from his first PRACPR row, as the recordset's search finds it
    std::unordered_map<std::int64_t, std::array<db::Value, 4>> flagi;
    const QString pola =
        QStringList{nazwaPola(Zwoln), nazwaPola(UmowaZlec), nazwaPola(UmowaODz), nazwaPola(Honorarium)}.join(
            QStringLiteral(", "));
    db.eachRow(QStringLiteral("SELECT PRC_ID, %1 FROM PRACPR WHERE PRC_ID IS NOT NULL").arg(pola), {},
               [&flagi](std::span<db::Value> w) {
                   flagi.try_emplace(w[0].toInt(), std::array<db::Value, 4>{std::move(w[1]), std::move(w[2]),
                                                                            std::move(w[3]), std::move(w[4])});
               });
    std::vector<PozycjaListy> lista;
    lista.reserve(flagi.size());
    db.eachRow(QStringLiteral("SELECT PRC_ID, Naz FROM PRACDP WHERE PRC_ID IS NOT NULL ORDER BY PRC_ID"), {},
               [&](std::span<db::Value> w) {
                   const std::int64_t nr = w[0].toInt();
                   const auto f = flagi.find(nr);
                   if (f == flagi.end() || !naLiscie([&f](Pole p) { return f->second[p]; }, tryb))
                       return;
                   lista.push_back({conv::formatInt(nr, 3), conv::plUpper(w[1].toText())});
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
