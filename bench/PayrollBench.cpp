// The payroll calculation at the size of a large employer: "Przelicz" of every row of March
// of a generated year of 10 000 employees (January and February paid, a contract of each
// employee in the year), in one batch, beside its floor: the same March rows read and
// written back in one transaction through SQLite's C API.
#include "Figures.h"
#include "GeneratedDb.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/SharedRecordsets.h"
#include "payroll/calc/Przeliczenie.h"

namespace {

constexpr int Employees = 10000;

struct Rok {
    Rok() : d(bench::employeesDatabase(Employees))
    {
        d->exec(QStringLiteral("UPDATE PRACSK SET dod = 1, pot = 0"));
        d->exec(QStringLiteral("UPDATE PRACPR SET czy_kuz = 'T', czy_ulga = 'T', czy_2progi = 'N', gr_pod = 0"));
        for (int m : {1, 2, 3}) {
            payroll::UtworzMiesiac(*d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, m);
            bench::fillMonth(*d, 2002, m, Employees);
        }
        d->exec(QStringLiteral("UPDATE PLB200203 SET WSK_UBR = 1000000, WSK_FEPRC = 97600, WSK_FRPRC = 65000, "
                               "WSK_FCPRC = 24500, WSK_UBZDR = 77500, PPE = 0, ZUS_PPE = 0"));
        {
            db::Transaction t(*d);
            for (int id = 1; id <= Employees; ++id)
                d->exec(QStringLiteral("INSERT INTO UZL (UZLID, prc_id, data_wyp, Brutto) VALUES (?, ?, ?, ?)"),
                        {id, id, QDate(2002, 1 + id % 12, 15), Currency::fromUnits(100)});
            t.commit();
        }
        config::UstawDomyslne(stale, QString());
        definicje.AktSp[1] = definicje.BrSp[1] = definicje.ZusSp[1] = definicje.UbzdrSp[1] = true;
        d = bench::reopened(std::move(d));
        core::OtworzMiesiacPlac(*d, rs, 2002, 3);
        lista = payroll::OtworzListeWyliczen(*d, 2002, 3, false, definicje, {});
    }
    std::unique_ptr<db::Database> d;
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki definicje;
    payroll::ListaWyliczen lista;
    bench::NoDialogs dialogs;
};

// The March rows read by key and written back, as plainly as SQLite allows.
void czytajIZapisz(db::Database& d, std::int64_t przesuniecie)
{
    sqlite3* c = bench::handle(d);
    const auto przygotuj = [c](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, sql, -1, &st, nullptr);
        return st;
    };
    sqlite3_stmt* czytaj[] = {przygotuj("SELECT * FROM PLA200203 WHERE PRC_ID = ? AND LISTA = 'A'"),
                              przygotuj("SELECT * FROM PLB200203 WHERE PRC_ID = ? AND LISTA = 'A'"),
                              przygotuj("SELECT * FROM PLS200203 WHERE PRC_ID = ? AND LISTA = 'A'")};
    sqlite3_stmt* pla = przygotuj("UPDATE PLA200203 SET BRUTTO = ?, NETTO = ?, KUP = ?, PPD = ?, POD_DOCH = ?, "
                                  "PODATEK = ?, ST_PD = ?, SKL_FP = ?, SKL_FGSP = ?, DO_WYPLATY = ? "
                                  "WHERE PRC_ID = ? AND LISTA = 'A'");
    sqlite3_stmt* plb = przygotuj("UPDATE PLB200203 SET ZUS_PPE = ?, WSK_FEPRD = ?, WSK_FRPRD = ?, WSK_FWPRD = ?, "
                                  "FEPRD = ?, FRPRD = ?, FWPRD = ?, FEPRC = ?, FRPRC = ?, FCPRC = ?, UBZDR = ?, "
                                  "UBZDR_NAL = ? WHERE PRC_ID = ? AND LISTA = 'A'");
    sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr);
    std::vector<std::int64_t> wiersz;
    for (int id = 1; id <= Employees; ++id) {
        wiersz.clear();
        for (sqlite3_stmt* st : czytaj) {
            sqlite3_bind_int(st, 1, id);
            if (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    wiersz.push_back(sqlite3_column_int64(st, i));
            sqlite3_reset(st);
        }
        for (auto [st, n] : {std::pair{pla, 10}, std::pair{plb, 12}}) {
            for (int i = 1; i <= n; ++i)
                sqlite3_bind_int64(st, i, wiersz[std::size_t(i)] + przesuniecie);
            sqlite3_bind_int(st, n + 1, id);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* st : {czytaj[0], czytaj[1], czytaj[2], pla, plb})
        sqlite3_finalize(st);
}

void BM_RecalculateMarchAgainstCApi(benchmark::State& state)
{
    Rok r;
    double figure = 0, floor = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        // every pass changes the results, so that every row is written
        r.stale.KwotaZmniejszajaca = Currency::fromUnits(400 + n);
        r.stale.StawkaFEPrd = Currency::fromCents(20 + n);
        const double f = bench::secondsOf([&] {
            db::Transaction t(*r.d);
            payroll::StanWyliczen stan;
            for (int id = 1; id <= Employees; ++id)
                if (!payroll::Przelicz1(*r.d, r.rs, r.dialogs, r.stale, r.lista, stan, id, QStringLiteral("A"), true))
                    state.SkipWithError("row not found");
            t.commit();
        });
        floor += bench::secondsOf([&] { czytajIZapisz(*r.d, n % 2); });
        figure += f;
        state.SetIterationTime(f);
        ++n;
    }
    bench::figureAndFloor(state, figure, floor);
}
BENCHMARK(BM_RecalculateMarchAgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
