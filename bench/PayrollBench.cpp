// The payroll calculation at the size of a large employer: "Przelicz" of every row of March
// of a generated year of 10 000 employees (January and February paid, a contract of each
// employee in the year), in one batch, beside its floor in the same process: what the
// recalculation reads from the database (the personnel columns it uses, the income of the
// year) and the columns it writes, through SQLite's C API in one transaction. The floor
// writes into a copy of the file of its own: rows it rewrote under the figure's open month
// would be rows changed elsewhere, and the figure's next save would rightly be refused.
// Processor times; the goal is 3.
//
// Beside it, the same whole-month pass at two desks: the pass after another desk committed
// a change elsewhere in the file (of no row of the month), against the same pass at one desk
// (nothing but its own sends changed the file since the month was read), each on the month
// just read, at 1 000, 10 000 and 30 000 employees. After the other desk's commit every
// employee's rows must be found in the file as read before his result is stored; the goal
// is 2 in instructions and in time.
#include "Figures.h"
#include "GeneratedDb.h"
#include "Measure.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/SharedRecordsets.h"
#include "payroll/calc/Przeliczenie.h"

namespace {

constexpr int Employees = 10000;

// The year of `n` employees: January to March with a row of each, a contract of each paid
// in the year.
std::unique_ptr<db::Database> rokPracownikow(int n)
{
    auto d = bench::employeesDatabase(n);
    d->exec(QStringLiteral("UPDATE PRACSK SET dod = 1, pot = 0"));
    d->exec(QStringLiteral("UPDATE PRACPR SET czy_kuz = 'T', czy_ulga = 'T', czy_2progi = 'N', gr_pod = 0"));
    {
        db::SharedRecordsets naglowki;
        for (int m : {1, 2, 3}) {
            payroll::UtworzMiesiac(*d, naglowki.rsPLACE, naglowki.rsPLACEN, naglowki.rsPLACEK, 2002, m);
            bench::fillMonth(*d, 2002, m, n);
        }
    }
    d->exec(QStringLiteral("UPDATE PLB200203 SET WSK_UBR = 1000000, WSK_FEPRC = 97600, WSK_FRPRC = 65000, "
                           "WSK_FCPRC = 24500, WSK_UBZDR = 77500, PPE = 0, ZUS_PPE = 0"));
    db::Transaction t(*d);
    for (int id = 1; id <= n; ++id)
        d->exec(QStringLiteral("INSERT INTO UZL (UZLID, prc_id, data_wyp, Brutto) VALUES (?, ?, ?, ?)"),
                {id, id, QDate(2002, 1 + id % 12, 15), Currency::fromUnits(100)});
    t.commit();
    return d;
}

struct Rok {
    // `kopiaPodloza`: a copy of the file for a floor that writes
    explicit Rok(int n = Employees, bool kopiaPodloza = true)
        : pracownicy(n),
          d(bench::cachedDatabase(QStringLiteral("payroll-year-%1").arg(n), [n] { return rokPracownikow(n); }))
    {
        config::UstawDomyslne(stale, QString());
        definicje.AktSp[1] = definicje.BrSp[1] = definicje.ZusSp[1] = definicje.UbzdrSp[1] = true;
        // closed (its log folded back), copied for the floor, and both opened as the program
        // opens a file
        if (kopiaPodloza)
            floorDb = bench::floorCopy(d);
        core::OtworzMiesiacPlac(*d, rs, 2002, 3);
        lista = payroll::OtworzListeWyliczen(*d, 2002, 3, false, definicje, {});
    }
    // "Przelicz" of every row of March in one transaction, pass `n` (every pass changes the
    // results, so that every row is written); false when a row was not computed.
    bool przelicz(std::int64_t n)
    {
        stale.KwotaZmniejszajaca = Currency::fromUnits(400 + n);
        stale.StawkaFEPrd = Currency::fromCents(20 + n);
        db::Transaction t(*d);
        payroll::StanWyliczen stan;
        for (int id = 1; id <= pracownicy; ++id)
            if (!payroll::Przelicz1(*d, rs, dialogs, stale, lista, stan, id, QStringLiteral("A"), true))
                return false;
        t.commit();
        return true;
    }
    int pracownicy;
    std::unique_ptr<db::Database> d;
    std::unique_ptr<db::Database> floorDb; // the floor's own copy of the same file
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki definicje;
    payroll::ListaWyliczen lista;
    bench::NoDialogs dialogs;
};

// The columns of March that the recalculation of a pass writes (a pass changes the relief and
// a contribution rate).
const char* const PlaKolumny[] = {"BRUTTO",  "NETTO", "KUP",    "PPD",      "POD_DOCH",
                                  "PODATEK", "ST_PD", "SKL_FP", "SKL_FGSP", "DO_WYPLATY"};
const char* const PlbKolumny[] = {"ZUS_PPE", "WSK_FEPRD", "WSK_FRPRD", "WSK_FWPRD", "FEPRD", "FRPRD",
                                  "FWPRD",   "FEPRC",     "FRPRC",     "FCPRC",     "UBZDR", "UBZDR_NAL"};

// A March row of one table as the floor holds it: its row id and the columns written.
struct Wiersz {
    std::int64_t rowid = 0;
    std::vector<std::int64_t> kwoty;
};

template <std::size_t N>
QString lista(const char* const (&kolumny)[N], const QString& po)
{
    QStringList l;
    for (const char* k : kolumny)
        l << QLatin1String(k) + po;
    return l.join(QStringLiteral(", "));
}

// The March rows of `tabela` on list A by employee number (untimed: the figure's month is
// open before it is timed).
template <std::size_t N>
std::vector<Wiersz> wierszeMarca(sqlite3* d, const QString& tabela, const char* const (&kolumny)[N])
{
    std::vector<Wiersz> w(Employees + 1);
    bench::Prepared st(
        d, QStringLiteral("SELECT PRC_ID, rowid, %1 FROM %2 WHERE LISTA = 'A'").arg(lista(kolumny, {}), tabela));
    while (sqlite3_step(st) == SQLITE_ROW) {
        Wiersz& x = w.at(std::size_t(sqlite3_column_int64(st, 0)));
        x.rowid = sqlite3_column_int64(st, 1);
        for (std::size_t i = 0; i < N; ++i)
            x.kwoty.push_back(sqlite3_column_int64(st, int(i) + 2));
    }
    return w;
}

// The floor of the recalculation: what it reads from the database per employee, through the
// C API with statements prepared once (the personnel columns it uses, the income of the year
// by the list's own query), and the columns it writes, written by row id with the values
// shifted by `przesuniecie`, in one transaction, on a connection of SQLite's own (none of the
// program's checks). It computes nothing.
void czytajIZapisz(sqlite3* d, const payroll::ListaWyliczen& l, const std::vector<Wiersz>& pla,
                   const std::vector<Wiersz>& plb, std::int64_t przesuniecie)
{
    bench::Prepared dane(d, QStringLiteral("SELECT pr.czy_kuz, pr.czy_ulga, pr.czy_2progi, pr.Kup, pr.doch_start, "
                                           "pr.gr_pod, sk.dod, sk.pot FROM PRACPR pr LEFT JOIN PRACSK sk "
                                           "ON sk.PRC_ID = pr.PRC_ID WHERE pr.PRC_ID = ?"));
    bench::Prepared dochod(d, l.zapytanieDochodu);
    bench::Prepared zapiszPla(
        d, QStringLiteral("UPDATE PLA200203 SET %1 WHERE rowid = ?").arg(lista(PlaKolumny, QStringLiteral(" = ?"))));
    bench::Prepared zapiszPlb(
        d, QStringLiteral("UPDATE PLB200203 SET %1 WHERE rowid = ?").arg(lista(PlbKolumny, QStringLiteral(" = ?"))));
    sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
    std::int64_t suma = 0;
    for (int id = 1; id <= Employees; ++id) {
        sqlite3_bind_int(dane, 1, id);
        while (sqlite3_step(dane) == SQLITE_ROW)
            for (int i = 0; i < 8; ++i)
                suma += sqlite3_column_type(dane, i) == SQLITE_INTEGER ? sqlite3_column_int64(dane, i)
                                                                       : sqlite3_column_bytes(dane, i);
        sqlite3_reset(dane);
        sqlite3_bind_int(dochod, 1, id);
        if (!l.tabeleUmow.empty()) {
            sqlite3_bind_text(dochod, 2, "2002-01-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(dochod, 3, "2002-03-31", -1, SQLITE_STATIC);
        }
        while (sqlite3_step(dochod) == SQLITE_ROW)
            suma += sqlite3_column_int64(dochod, 0) + sqlite3_column_int64(dochod, 1);
        sqlite3_reset(dochod);
        for (auto [st, wiersz] :
             {std::pair{zapiszPla.st, &pla[std::size_t(id)]}, {zapiszPlb.st, &plb[std::size_t(id)]}}) {
            int n = 0;
            for (const std::int64_t kwota : wiersz->kwoty)
                sqlite3_bind_int64(st, ++n, kwota + przesuniecie);
            sqlite3_bind_int64(st, n + 1, wiersz->rowid);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(suma);
}

void BM_RecalculateMarchAgainstCApi(benchmark::State& state)
{
    Rok r;
    bench::Times figure, floor;
    std::int64_t n = 0;
    for (auto _ : state) {
        const bench::Times f = bench::timesOf(
            [&] {
                if (!r.przelicz(n))
                    state.SkipWithError("row not found");
            },
            bench::Step::Figure);
        // read and written through a connection of SQLite's own (none of the program's checks of
        // a page as it is read), the month read on it untimed first, as the figure's month is
        const bench::PlainConnection podloze(r.floorDb->path());
        const auto pla = wierszeMarca(podloze, QStringLiteral("PLA200203"), PlaKolumny);
        const auto plb = wierszeMarca(podloze, QStringLiteral("PLB200203"), PlbKolumny);
        floor += bench::timesOf([&] { czytajIZapisz(podloze, r.lista, pla, plb, 1 + n % 2); }, bench::Step::Floor);
        figure += f;
        state.SetIterationTime(f.wall);
        ++n;
    }
    bench::figureFloorAndGoal(state, figure, floor, 3);
}
BENCHMARK(BM_RecalculateMarchAgainstCApi)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

// The whole-month pass after another desk's commit against the same pass at one desk, each
// on the month read again just before (untimed), as the list window reads it when opened;
// both warm: a pass at one desk first (untimed, uncounted) has prepared the statements the
// passes share, so that neither pays their first preparation alone.
void BM_RecalculateAfterAnotherDesksCommitAgainstOneDesk(benchmark::State& state)
{
    const int n = int(state.range(0));
    Rok r(n, false);
    auto innyDesk = bench::openedAsTheStartOpensIt(r.d->path());
    bench::Times figure, floor;
    std::int64_t przebieg = 0;
    if (!r.przelicz(przebieg++)) {
        state.SkipWithError("a row not computed");
        return;
    }
    const auto przelicz = [&](bool poInnym, bench::Times& czas, bench::Step krok) {
        core::OtworzMiesiacPlac(*r.d, r.rs, 2002, 3);
        if (poInnym)
            innyDesk->exec(QStringLiteral("UPDATE PRACDP SET miasto = ? WHERE PRC_ID = ?"),
                           {QStringLiteral("Radom %1").arg(przebieg), 17});
        czas += bench::timesOf(
            [&] {
                if (!r.przelicz(przebieg++))
                    state.SkipWithError("a row not computed");
            },
            krok);
    };
    for (auto _ : state) {
        bench::Times f;
        bench::inTurn([&] { przelicz(true, f, bench::Step::Figure); },
                      [&] { przelicz(false, floor, bench::Step::Floor); });
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
}
BENCHMARK(BM_RecalculateAfterAnotherDesksCommitAgainstOneDesk)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

} // namespace
