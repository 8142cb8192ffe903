// The reads by an employee's number at 10 000 employees, each beside the same read written as
// a plain `= ?` on the same connection (the statement path the program's readers take):
//  - the presence check (core::JestWPliku, PRACDP by PRC_ID) of every tenth employee and of a
//    number the file does not hold beside each, against `SELECT 1 FROM PRACDP WHERE PRC_ID = ?
//    LIMIT 1`;
//  - the PIT taxpayer's read (tax::CzytajPodatnika with the PIT-40's fields of PRACDP) of every
//    tenth employee, against the same statement written by hand.
// Both within 1,2 times their floor. The file is made once and opened as the program opens it;
// the figure's reads and the floor's read the same rows, in turn. Processor times.
#include "GeneratedDb.h"
#include "Measure.h"
#include "core/NowyRekord.h"
#include "tax/Podatnik.h"

namespace {

constexpr int Employees = 10000;
constexpr int Every = 10; // every tenth employee read

std::unique_ptr<db::Database> employees10000()
{
    return bench::cachedDatabase(QStringLiteral("employees-10000"), [] { return bench::employeesDatabase(Employees); });
}

const QStringList& polaPodatnika()
{
    static const QStringList p = {"Nip",   "Naz",     "Imie_1",   "kraj",   "woj", "powiat", "gm_dz",
                                  "ulica", "nr_domu", "nr_miesz", "miasto", "Kod", "poczta", "data_ur"};
    return p;
}

// The statement of the taxpayer's read with his number bound as `= ?`.
QString odczytPodatnika()
{
    QString kolumny;
    for (const QString& p : polaPodatnika())
        kolumny += QStringLiteral("d.%1, ").arg(p);
    return QStringLiteral("SELECT %1p.us_id FROM PRACDP d JOIN PRACPR p ON p.PRC_ID = d.PRC_ID WHERE d.PRC_ID = ?1 "
                          "AND EXISTS (SELECT 1 FROM PRACSK WHERE PRC_ID = ?1) "
                          "AND EXISTS (SELECT 1 FROM PRACINF WHERE PRC_ID = ?1) "
                          "AND EXISTS (SELECT 1 FROM PRACZUS WHERE PRC_ID = ?1) LIMIT 1")
        .arg(kolumny);
}

void BM_PresenceCheckAgainstItsReadByKey(benchmark::State& state)
{
    auto d = employees10000();
    const QString tabela = QStringLiteral("PRACDP"), kolumna = QStringLiteral("PRC_ID");
    const QString floorSql = QStringLiteral("SELECT 1 FROM PRACDP WHERE PRC_ID = ? LIMIT 1");
    bench::Times figure, floor;
    for (auto _ : state) {
        int found = 0, foundByFloor = 0;
        const auto figureStep = [&] {
            figure += bench::timesOf(
                [&] {
                    for (int nr = Every; nr <= Employees; nr += Every)
                        for (const int n : {nr, Employees + nr})
                            found += core::JestWPliku(*d, tabela, {{kolumna, n}}) ? 1 : 0;
                },
                bench::Step::Figure);
        };
        const auto floorStep = [&] {
            floor += bench::timesOf(
                [&] {
                    for (int nr = Every; nr <= Employees; nr += Every)
                        for (const int n : {nr, Employees + nr})
                            foundByFloor += d->scalar(floorSql, {n}).isNull() ? 0 : 1;
                },
                bench::Step::Floor);
        };
        bench::inTurn(figureStep, floorStep);
        if (found != Employees / Every || foundByFloor != found) {
            state.SkipWithError("the checks found other employees than the reads by key");
            return;
        }
        state.SetIterationTime(figure.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 1.2);
}
BENCHMARK(BM_PresenceCheckAgainstItsReadByKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

void BM_TaxpayerReadAgainstItsReadByKey(benchmark::State& state)
{
    auto d = employees10000();
    const QString floorSql = odczytPodatnika();
    bench::Times figure, floor;
    for (auto _ : state) {
        std::vector<std::vector<db::Value>> read, readByFloor;
        const auto figureStep = [&] {
            figure += bench::timesOf(
                [&] {
                    for (int nr = Every; nr <= Employees; nr += Every) {
                        const auto p = tax::CzytajPodatnika(*d, nr, polaPodatnika());
                        if (p)
                            read.push_back(p->pola);
                    }
                },
                bench::Step::Figure);
        };
        const auto floorStep = [&] {
            floor += bench::timesOf(
                [&] {
                    for (int nr = Every; nr <= Employees; nr += Every) {
                        auto w = d->query(floorSql, {nr});
                        if (!w.empty()) {
                            w[0].pop_back(); // us_id
                            readByFloor.push_back(std::move(w[0]));
                        }
                    }
                },
                bench::Step::Floor);
        };
        bench::inTurn(figureStep, floorStep);
        if (read.size() != std::size_t(Employees / Every) || read != readByFloor) {
            state.SkipWithError("the taxpayer's read gave other rows than the read by key");
            return;
        }
        state.SetIterationTime(figure.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 1.2);
}
BENCHMARK(BM_TaxpayerReadAgainstItsReadByKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

} // namespace
