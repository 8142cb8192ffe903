// Positioning and walking the employee tables of a large employer: 10 000 employees in
// a generated database. Run: build/bench/morwik_bench
#include "app/FullSchema.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "db/Transaction.h"
#include "employees/EmployeeSchema.h"
#include "employees/UstawPracownika.h"
#include "payroll/Skladniki.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Employees = 10000;

db::Database& database()
{
    static std::unique_ptr<db::Database> db = [] {
        auto d = db::Database::openMemory();
        db::ensureSchema(*d, core::fullSchema());
        db::Transaction t(*d);
        for (const QString& table : employees::EmployeeTables) {
            QStringList cols;
            QStringList marks;
            for (const auto& c : employees::employeeColumns(table)) {
                cols << QString::fromUtf16(c.name);
                marks << QStringLiteral("?");
            }
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
            for (int id = 1; id <= Employees; ++id) {
                std::vector<db::Value> values;
                for (const auto& c : employees::employeeColumns(table)) {
                    const QString name = QString::fromUtf16(c.name);
                    if (name == u"PRC_ID")
                        values.emplace_back(id);
                    else if (c.kind == db::Kind::Currency)
                        values.emplace_back(Currency::fromCents(id * 100 + 12));
                    else if (c.kind == db::Kind::Date)
                        values.emplace_back(QDate(1970 + id % 40, 1 + id % 12, 1 + id % 28));
                    else if (c.kind == db::Kind::Text || c.kind == db::Kind::Memo)
                        values.emplace_back(QStringLiteral("Łukasz %1").arg(id).left(c.size ? c.size : 50));
                    else
                        values.emplace_back(id % 7);
                }
                d->exec(sql, values);
            }
        }
        t.commit();
        return d;
    }();
    return *db;
}

void openAll(db::SharedRecordsets& rs)
{
    db::Database& db = database();
    const std::pair<db::Recordset*, QString> start[] = {{&rs.rsPRACDP, QStringLiteral("PRACDP")},
                                                        {&rs.rsPRACSK, QStringLiteral("PRACSK")},
                                                        {&rs.rsPRACINF, QStringLiteral("PRACINF")},
                                                        {&rs.rsPRACPR, QStringLiteral("PRACPR")},
                                                        {&rs.rsPRACZUS, QStringLiteral("PRACZUS")}};
    for (const auto& [r, table] : start) {
        r->openTable(db, table);
        r->setSort(QStringLiteral("PRC_ID"));
    }
    rs.rsSZ_PL.openTable(db, QStringLiteral("SZ_PL"));
    rs.rsSZ_PL.setSort(QStringLiteral("NR"));
}

void BM_OpenStartRecordsets(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        db::SharedRecordsets rs;
        openAll(rs);
        payroll::Skladniki sk;
        payroll::WczytajSkladnikiPlac(rs.rsSZ_PL, sk);
        benchmark::DoNotOptimize(rs.rsPRACDP.recordCount());
    }
}
BENCHMARK(BM_OpenStartRecordsets)->Unit(benchmark::kMillisecond);

void BM_UstawPracownikaEveryEmployee(benchmark::State& state)
{
    db::SharedRecordsets rs;
    openAll(rs);
    for (auto _ : state) {
        for (int id = 1; id <= Employees; ++id) {
            auto st = employees::UstawPracownika(rs, id);
            benchmark::DoNotOptimize(st);
        }
    }
    state.SetItemsProcessed(state.iterations() * Employees);
}
BENCHMARK(BM_UstawPracownikaEveryEmployee)->Unit(benchmark::kMillisecond);

void BM_WalkEveryField(benchmark::State& state)
{
    db::SharedRecordsets rs;
    openAll(rs);
    db::Recordset* all[] = {&rs.rsPRACDP, &rs.rsPRACSK, &rs.rsPRACINF, &rs.rsPRACPR, &rs.rsPRACZUS};
    for (auto _ : state) {
        long long n = 0;
        for (db::Recordset* r : all) {
            for (r->moveFirst(); !r->eof(); r->moveNext()) {
                for (int f = 0; f < r->fieldCount(); ++f) {
                    benchmark::DoNotOptimize(r->value(f));
                    ++n;
                }
            }
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_WalkEveryField)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
