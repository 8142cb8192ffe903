#include "employees/ListaPracownikow.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "common/PolishText.h"

namespace employees {
namespace {

const QString PrcId = QStringLiteral("PRC_ID");

// A flag of PRACPR: set, not set, or empty (Null).
enum class Flaga { Tak, Nie, Brak };

Flaga flaga(const db::Recordset& pr, const QString& pole)
{
    const db::Value v = pr.value(pole);
    if (v.isNull())
        return Flaga::Brak;
    return conv::plUpper(v.toText()) == u"T" ? Flaga::Tak : Flaga::Nie;
}

bool naLiscie(const db::Recordset& pr, int tryb)
{
    const auto pracuje = [&] { return flaga(pr, QStringLiteral("Zwoln")) == Flaga::Nie; };
    switch (tryb) {
    case Wszyscy:
        return true;
    case Pracujacy:
        return pracuje();
    case Zwolnieni:
        return flaga(pr, QStringLiteral("Zwoln")) == Flaga::Tak;
    case UmowaZlecenie:
        return flaga(pr, QStringLiteral("umowa_zlec")) == Flaga::Tak && pracuje();
    case UmowaODzielo:
        return flaga(pr, QStringLiteral("umowa_o_dz")) == Flaga::Tak && pracuje();
    case Honoraria:
        return flaga(pr, QStringLiteral("honorarium")) == Flaga::Tak && pracuje();
    default:
        return false;
    }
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
