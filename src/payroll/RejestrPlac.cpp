#include "payroll/RejestrPlac.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "payroll/ListaPlac.h"
#include "payroll/SkladnikiMiesiaca.h"

#include <array>
#include <functional>
#include <utility>

namespace payroll {
namespace {

std::vector<db::Cond> klucz(int rok, int mies)
{
    return {db::eq(QStringLiteral("Rok"), conv::formatInt(rok, 4)),
            db::eq(QStringLiteral("Mies"), conv::formatInt(mies, 2))};
}

} // namespace

namespace {

// Each header recordset with its table.
std::array<std::pair<db::Recordset*, const char*>, 3> naglowki(db::Recordset& place, db::Recordset& placen,
                                                               db::Recordset& placek)
{
    return {{{&place, "PLACE"}, {&placen, "PLACEN"}, {&placek, "PLACEK"}}};
}

void otworz(db::Database& db, db::Recordset& rs, const char* tabela)
{
    rs.close();
    rs.openTable(db, QString::fromLatin1(tabela));
    rs.setSort(QStringLiteral("ROK, MIES"));
}

} // namespace

void OtworzRejestr(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek)
{
    for (const auto& [rs, tabela] : naglowki(place, placen, placek))
        otworz(db, *rs, tabela);
}

void OdswiezRejestr(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek)
{
    for (const auto& [rs, tabela] : naglowki(place, placen, placek)) {
        if (!rs->isOpen())
            otworz(db, *rs, tabela);
        else if (!rs->hasPending()) // what is not sent yet is never dropped here
            rs->requery();
    }
}

std::vector<MiesiacRejestru> MiesiaceRejestru(db::Recordset& place)
{
    std::vector<MiesiacRejestru> out;
    for (place.moveFirst(); !place.eof(); place.moveNext()) {
        MiesiacRejestru m;
        const QString rok = place.text(QStringLiteral("Rok"));
        const QString mies = place.text(QStringLiteral("Mies"));
        m.rok = rok.toInt();
        m.mies = mies.toInt();
        m.tekst = mies + QLatin1Char('.') + rok;
        m.nazwa = conv::plUpper(conv::monthName(m.mies));
        if (MiesiacZablokowany(place))
            m.status = QStringLiteral("ZABLOKOWANY");
        out.push_back(std::move(m));
    }
    return out;
}

KluczMiesiaca MiesiacZTekstu(const QString& tekst) { return {tekst.right(4).toInt(), tekst.left(2).toInt()}; }

bool UstawNaMiesiacu(db::Recordset& place, db::Recordset& placen, db::Recordset& placek, int rok, int mies)
{
    const std::vector<db::Cond> k = klucz(rok, mies);
    placen.locate(k);
    placek.locate(k);
    return place.locate(k);
}

QString TekstSumy(const db::Recordset& place, const PoleSumy& pole)
{
    if (!place.onRow())
        return QStringLiteral("0");
    const db::Value v = place.value(QString::fromLatin1(pole.kolumna));
    if (v.isNull())
        return QStringLiteral("0");
    return pole.kwota ? conv::formatFixed(v.toMoney()) : v.toText();
}

bool ZapiszOpis(db::Database& db, db::Recordset& place, int rok, int mies, const QString& opis, db::Write w)
{
    if (!place.locate(klucz(rok, mies)) || MiesiacZablokowany(place))
        return false;
    db::Transaction tr(db);
    place.setValue(QStringLiteral("inf_opis"), opis, w);
    place.updateBatch();
    tr.commit();
    return true;
}

WynikMiesiaca NowyMiesiac(db::Database& db, db::Recordset& rsSZ_PL, db::Recordset& place, db::Recordset& placen,
                          db::Recordset& placek, int rok, int mies)
{
    return UtworzMiesiac(
        db, place, placen, placek, rok, mies,
        [&rsSZ_PL](db::Recordset& p, db::Recordset& n, db::Recordset& k) { ZapiszAktualneDane(rsSZ_PL, p, n, k); });
}

namespace {

// Sets akc of the month to "T" (after the snapshot when `migawka` is given) or "N"; false
// when the month has no row or is in that state already.
bool ustawBlokade(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek, int rok,
                  int mies, bool zablokuj, const std::function<void()>& migawka)
{
    if (!UstawNaMiesiacu(place, placen, placek, rok, mies) || MiesiacZablokowany(place) == zablokuj)
        return false;
    db::Transaction tr(db);
    // A failure part-way leaves none of the three with edits pending.
    for (db::Recordset* r : {&place, &placen, &placek})
        tr.enlist(*r);
    if (migawka)
        migawka();
    // A locked month's register row holds the totals of its rows as the file holds them
    // when it is locked: summed and stored in the lock's own transaction.
    if (zablokuj)
        ZapiszSumyWPliku(db, rok, mies);
    place.setValue(QStringLiteral("akc"), zablokuj ? QStringLiteral("T") : QStringLiteral("N"));
    place.updateBatch();
    tr.commit();
    // the register shows the totals as stored
    if (zablokuj && !place.hasPending()) {
        place.requery();
        place.locate(klucz(rok, mies));
    }
    return true;
}

} // namespace

bool ZablokujMiesiac(db::Database& db, db::Recordset& rsSZ_PL, db::Recordset& place, db::Recordset& placen,
                     db::Recordset& placek, int rok, int mies, bool zapiszSkladniki)
{
    std::function<void()> migawka;
    if (zapiszSkladniki)
        migawka = [&] { ZapiszAktualneDane(rsSZ_PL, place, placen, placek); };
    return ustawBlokade(db, place, placen, placek, rok, mies, true, migawka);
}

bool OdblokujMiesiac(db::Database& db, db::Recordset& place, db::Recordset& placen, db::Recordset& placek, int rok,
                     int mies)
{
    return ustawBlokade(db, place, placen, placek, rok, mies, false, {});
}

} // namespace payroll
