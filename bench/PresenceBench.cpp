// The reads by an employee's number at 10 000 employees, each beside the same read through
// SQLite's C API on a connection of SQLite's own (bench::PlainConnection: one statement
// prepared, each number bound, stepped and the statement reset, the row read into plain
// values; no code of the program's):
//  - the presence check (core::JestWPliku, PRACDP by PRC_ID) of every tenth employee and of a
//    number the file does not hold beside each, against `SELECT 1 FROM PRACDP WHERE PRC_ID = ?
//    LIMIT 1`;
//  - the PIT taxpayer's read (tax::CzytajPodatnika with the PIT-40's fields of PRACDP) of every
//    tenth employee, against the same statement.
// Both within 2 times their floor. The file is made once and opened as the program opens it;
// the floor's connection is opened on the same file and its list of objects read before the
// pair (the program's connection has read it at its opening); the figure's reads and the
// floor's read the same rows, in turn. Processor times.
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

// The statement of the taxpayer's read (tax::CzytajPodatnika's) with his number bound.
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

// The floor's connection on the file of `d`, its list of objects read (the program's
// connection read it at its opening).
std::unique_ptr<bench::PlainConnection> floorConnection(db::Database& d)
{
    auto c = std::make_unique<bench::PlainConnection>(d.path());
    sqlite3_exec(*c, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return c;
}

// Whether the program's value `v` holds what SQLite gave as `p` (a date as its text
// "yyyy-mm-dd").
bool sameValue(const db::Value& v, const bench::PlainValue& p)
{
    if (std::holds_alternative<std::monostate>(p))
        return v.isNull();
    if (const auto* x = std::get_if<std::int64_t>(&p))
        return v.isInt() && v.toInt() == *x;
    if (const auto* f = std::get_if<double>(&p))
        return v.isDouble() && v.toDouble() == *f;
    const QString text = QString::fromStdString(std::get<std::string>(p));
    return v.isDate() ? v.toDate() == QDate::fromString(text, Qt::ISODate) : v.isText() && v.toText() == text;
}

void BM_PresenceCheckAgainstCApi(benchmark::State& state)
{
    auto d = employees10000();
    const auto c = floorConnection(*d);
    const QString tabela = QStringLiteral("PRACDP"), kolumna = QStringLiteral("PRC_ID");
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
                    sqlite3_stmt* st = nullptr;
                    sqlite3_prepare_v2(*c, "SELECT 1 FROM PRACDP WHERE PRC_ID = ? LIMIT 1", -1, &st, nullptr);
                    for (int nr = Every; nr <= Employees; nr += Every)
                        for (const int n : {nr, Employees + nr}) {
                            sqlite3_bind_int(st, 1, n);
                            foundByFloor += sqlite3_step(st) == SQLITE_ROW ? 1 : 0;
                            sqlite3_reset(st);
                        }
                    sqlite3_finalize(st);
                },
                bench::Step::Floor);
        };
        bench::inTurn(figureStep, floorStep);
        if (found != Employees / Every || foundByFloor != found) {
            state.SkipWithError("the checks found other employees than the reads through the C API");
            return;
        }
        state.SetIterationTime(figure.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
}
BENCHMARK(BM_PresenceCheckAgainstCApi)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

void BM_TaxpayerReadAgainstCApi(benchmark::State& state)
{
    auto d = employees10000();
    const auto c = floorConnection(*d);
    const QByteArray floorSql = odczytPodatnika().toUtf8();
    bench::Times figure, floor;
    for (auto _ : state) {
        std::vector<std::vector<db::Value>> read;
        std::vector<std::vector<bench::PlainValue>> readByFloor;
        const auto figureStep = [&] {
            figure += bench::timesOf(
                [&] {
                    for (int nr = Every; nr <= Employees; nr += Every) {
                        const auto p = tax::CzytajPodatnika(*d, nr, polaPodatnika());
                        if (p) {
                            read.push_back(p->pola);
                            read.back().push_back(p->usId);
                        }
                    }
                },
                bench::Step::Figure);
        };
        const auto floorStep = [&] {
            floor += bench::timesOf(
                [&] {
                    sqlite3_stmt* st = nullptr;
                    sqlite3_prepare_v2(*c, floorSql.constData(), int(floorSql.size()), &st, nullptr);
                    const int fields = sqlite3_column_count(st);
                    for (int nr = Every; nr <= Employees; nr += Every) {
                        sqlite3_bind_int(st, 1, nr);
                        if (sqlite3_step(st) == SQLITE_ROW) {
                            auto& row = readByFloor.emplace_back();
                            row.reserve(std::size_t(fields));
                            for (int i = 0; i < fields; ++i)
                                row.push_back(bench::plainValue(st, i));
                        }
                        sqlite3_reset(st);
                    }
                    sqlite3_finalize(st);
                },
                bench::Step::Floor);
        };
        bench::inTurn(figureStep, floorStep);
        const auto sameRows = [&] {
            if (read.size() != std::size_t(Employees / Every) || read.size() != readByFloor.size())
                return false;
            for (std::size_t r = 0; r < read.size(); ++r) {
                if (read[r].size() != readByFloor[r].size())
                    return false;
                for (std::size_t i = 0; i < read[r].size(); ++i)
                    if (!sameValue(read[r][i], readByFloor[r][i]))
                        return false;
            }
            return true;
        };
        if (!sameRows()) {
            state.SkipWithError("the taxpayer's read gave other rows than the read through the C API");
            return;
        }
        state.SetIterationTime(figure.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
}
BENCHMARK(BM_TaxpayerReadAgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

} // namespace
