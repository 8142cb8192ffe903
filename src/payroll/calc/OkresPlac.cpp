#include "payroll/calc/OkresPlac.h"

#include "common/Format.h"
#include "db/ColumnsRead.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"

#include <algorithm>
#include <optional>
#include <set>

namespace payroll {
namespace {

Currency kwota(const std::map<QString, db::Value>& pola, const QString& pole)
{
    const auto it = pola.find(pole.toUpper());
    return it == pola.end() ? Currency() : it->second.toMoney();
}

// The employee's rows of one month table on the program's own columns in the definition's
// order (db::monthColumnNames: PRC_ID and LISTA first, PLS's SP_i at i + 1 and SM_j at
// j + 31), whatever order the file keeps them in, keyed by list symbol. A column of the
// program's the file's table lacks is refused naming the column and the table.
std::map<QString, std::vector<db::Value>> wiersze(db::Database& db, db::MonthTable t, const QString& tabela, int prcId)
{
    std::map<QString, std::vector<db::Value>> w;
    for (auto& r :
         db::queryColumns(db, tabela, db::monthColumnNames(t), QStringLiteral(" WHERE PRC_ID = ?"), {prcId})) {
        QString lista = r[1].toText();
        w.emplace(std::move(lista), std::move(r));
    }
    return w;
}

// The program's columns of PLA and PLB in capitals, made once.
const QStringList& wielkimi(db::MonthTable t)
{
    static const auto lista = [](db::MonthTable m) {
        QStringList n;
        for (const QString& k : db::monthColumnNames(m))
            n << k.toUpper();
        return n;
    };
    static const QStringList pla = lista(db::MonthTable::PLA), plb = lista(db::MonthTable::PLB);
    return t == db::MonthTable::PLA ? pla : plb;
}

// The fields of a PLA or PLB row read by `wiersze`, by their names in capitals.
std::map<QString, db::Value> pola(db::MonthTable t, const std::vector<db::Value>& wartosci)
{
    const QStringList& nazwy = wielkimi(t);
    std::map<QString, db::Value> p;
    for (qsizetype i = 0; i < nazwy.size(); ++i)
        p.emplace(nazwy[i], wartosci[std::size_t(i)]);
    return p;
}

// What a walk over months reads once rather than once a month: whether the database holds
// the register, the register's rows of each year met and what the file gives the names of
// its month tables.
class Przeglad {
public:
    explicit Przeglad(db::Database& db) : db_(db), rejestr_(db::checkProgramTable(db, QStringLiteral("PLACE"), true)) {}

    // Whether the register holds the month; its masks when it does.
    bool wRejestrze(MiesiacOkresu& m)
    {
        if (!rejestr_)
            return false;
        auto rok = lata_.find(m.rok);
        if (rok == lata_.end())
            rok = lata_
                      .emplace(m.rok,
                               db_.query(
                                   QStringLiteral("SELECT Mies, akt_sp, br_sp, akt_sm, br_sm FROM PLACE WHERE Rok = ?"),
                                   {conv::formatInt(m.rok, 4)}))
                      .first;
        for (const auto& r : rok->second)
            if (r[0].toInt() == m.mies) {
                auto maska = [](const db::Value& v) { return v.isNull() ? std::int64_t(0) : v.toInt(); };
                m.akt_sp = maska(r[1]);
                m.br_sp = maska(r[2]);
                m.akt_sm = maska(r[3]);
                m.br_sm = maska(r[4]);
                return true;
            }
        return false;
    }

    // The month's four tables as the file holds them (db::checkMonthTables), the file's names
    // read once for the walk.
    void sprawdzTabele(int rok, int mies)
    {
        if (!tabele_)
            tabele_.emplace(db_);
        tabele_->check(rok, mies);
    }

private:
    db::Database& db_;
    bool rejestr_;
    std::optional<db::MonthTablesInFile> tabele_;
    std::map<int, std::vector<std::vector<db::Value>>> lata_;
};

MiesiacOkresu wierszeMiesiaca(db::Database& db, Przeglad& przeglad, int prcId, int rok, int mies)
{
    MiesiacOkresu m;
    m.rok = rok;
    m.mies = mies;
    m.wRejestrze = przeglad.wRejestrze(m);
    if (!m.wRejestrze)
        return m;
    const QString tPLA = db::monthTableName(db::MonthTable::PLA, rok, mies);
    const QString tPLB = db::monthTableName(db::MonthTable::PLB, rok, mies);
    const QString tPLS = db::monthTableName(db::MonthTable::PLS, rok, mies);
    const QString tPLD = db::monthTableName(db::MonthTable::PLD, rok, mies);
    // a month the register holds is read from its four tables, never as empty for want of one
    przeglad.sprawdzTabele(rok, mies);
    const auto a = wiersze(db, db::MonthTable::PLA, tPLA, prcId);
    if (a.empty())
        return m;
    const auto b = wiersze(db, db::MonthTable::PLB, tPLB, prcId);
    const auto s = wiersze(db, db::MonthTable::PLS, tPLS, prcId);
    std::set<QString> d;
    for (const auto& r :
         db::queryColumns(db, tPLD, {QStringLiteral("LISTA")}, QStringLiteral(" WHERE PRC_ID = ?"), {prcId}))
        d.insert(r[0].toText());
    for (const auto& [lista, wa] : a) {
        const auto ib = b.find(lista);
        const auto is = s.find(lista);
        if (ib == b.end() || is == s.end() || !d.count(lista)) {
            m.braki.push_back({lista, ib == b.end()   ? QStringLiteral("PLB")
                                      : is == s.end() ? QStringLiteral("PLS")
                                                      : QStringLiteral("PLD")});
            continue;
        }
        WierszOkresu w;
        w.lista = lista;
        w.pla = pola(db::MonthTable::PLA, wa);
        w.plb = pola(db::MonthTable::PLB, ib->second);
        // read on the definition's columns: SP_i at i + 1, SM_j at j + 31
        const auto& ws = is->second;
        for (std::size_t i = 1; i <= 30; ++i)
            w.SP[i] = ws[i + 1].toMoney();
        for (std::size_t j = 1; j <= 15; ++j)
            w.SM[j] = ws[j + 31].toMoney();
        w.Feprc = w.kwotaPLB(QStringLiteral("FEPRC"));
        w.Frprc = w.kwotaPLB(QStringLiteral("FRPRC"));
        w.FcPrc = w.kwotaPLB(QStringLiteral("FCPRC"));
        m.wiersze.push_back(std::move(w));
    }
    return m;
}

} // namespace

Currency WierszOkresu::kwotaPLA(const QString& pole) const { return kwota(pla, pole); }
Currency WierszOkresu::kwotaPLB(const QString& pole) const { return kwota(plb, pole); }
int WierszOkresu::liczbaPLA(const QString& pole) const
{
    const auto it = pla.find(pole.toUpper());
    return it == pla.end() ? 0 : static_cast<int>(it->second.toInt());
}

MiesiacOkresu WierszeMiesiaca(db::Database& db, int prcId, int rok, int mies)
{
    Przeglad przeglad(db);
    return wierszeMiesiaca(db, przeglad, prcId, rok, mies);
}

std::vector<MiesiacOkresu> ZbierzOkres(db::Database& db, int prcId, int rokOd, int miesOd, int rokDo, int miesDo)
{
    std::vector<MiesiacOkresu> m;
    Przeglad przeglad(db);
    for (int r = rokOd, mi = miesOd; r * 12 + mi <= rokDo * 12 + miesDo;) {
        m.push_back(wierszeMiesiaca(db, przeglad, prcId, r, mi));
        if (++mi > 12) {
            mi = 1;
            ++r;
        }
    }
    return m;
}

Currency PrzychodWiersza(const MiesiacOkresu& m, const WierszOkresu& w)
{
    Currency s;
    for (int i = 1; i <= 30; ++i) {
        const std::int64_t bit = std::int64_t(1) << (i - 1);
        if ((m.akt_sp & bit) && (m.br_sp & bit))
            s += w.SP[std::size_t(i)];
    }
    for (int j = 1; j <= 15; ++j) {
        const std::int64_t bit = std::int64_t(1) << (j - 1);
        if ((m.akt_sm & bit) && (m.br_sm & bit))
            s -= w.SM[std::size_t(j)];
    }
    return s;
}

Currency SkladkiOrganizacjiWiersza(const MiesiacOkresu& m, const WierszOkresu& w,
                                   const std::array<std::int16_t, 4>& odliczenia)
{
    Currency s;
    for (int j = 1; j <= 15; ++j)
        if ((m.akt_sm & (std::int64_t(1) << (j - 1))) && std::ranges::find(odliczenia, j) != odliczenia.end())
            s += w.SM[std::size_t(j)];
    return s;
}

SumyOkresuPlac SumujOkresPlac(db::Database& db, int prcId, int rokOd, int miesOd, int rokDo, int miesDo,
                              const std::array<std::int16_t, 4>& odliczenia)
{
    SumyOkresuPlac s;
    for (const MiesiacOkresu& m : ZbierzOkres(db, prcId, rokOd, miesOd, rokDo, miesDo)) {
        for (const WierszOkresu& w : m.wiersze) {
            s.przychod += PrzychodWiersza(m, w);
            s.koszty += w.kwotaPLA(QStringLiteral("KUP"));
            s.zaliczka += w.kwotaPLA(QStringLiteral("PODATEK"));
            s.feprc += w.Feprc;
            s.frprc += w.Frprc;
            s.fcprc += w.FcPrc;
            s.ubzdr += w.kwotaPLB(QStringLiteral("UBZDR"));
            s.ubzdrNal += w.kwotaPLB(QStringLiteral("UBZDR_NAL"));
            s.skladkiOrganizacji += SkladkiOrganizacjiWiersza(m, w, odliczenia);
        }
        s.braki.insert(s.braki.end(), m.braki.begin(), m.braki.end());
    }
    return s;
}

std::pair<int, int> MiesiacWstecz(int rok, int mies, int ile)
{
    const int k = rok * 12 + (mies - 1) - ile;
    return {k / 12, k % 12 + 1};
}

} // namespace payroll
