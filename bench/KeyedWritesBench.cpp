// The keyed writes of a register as its window makes them: a leave shown (its row read by
// key with what the file held, db::RowBaseline) and saved with two fields changed
// (ZapiszUrlop, db::updateChecked), and a leave shown and deleted (UsunOkres,
// db::deleteChecked), each beside a floor: the same write as the register made it before
// the check, on today's data layer (one transaction: the row looked for by key with
// `SELECT 1`, then one plain UPDATE of every field a save stores by key, or the DELETE by
// key; saveBeforeTheCheck, and UsunOkres without what the window read, which is that
// deletion), within 2 times its instructions for a save (the check takes the RETURNING of
// what it stores and the look for another row holding the key) and 1,05 for a deletion;
// and, reported beside it, the same write done by key through SQLite's C API (the UPDATE of
// the fields a save stores, with the same values converted from the same fields, or the
// DELETE, by the register's key, one statement prepared once and kept). Each write is its
// own transaction as the window's is. A figure and its floor write rows of their own (the
// floor never writes a row the figure read), in turn, `Writes` of each a pass, on a file of
// 1 000 employees with one leave each opened as the program opens it. Processor times.
#include "GeneratedDb.h"
#include "Measure.h"
#include "absences/Rejestry.h"
#include "common/NumberReading.h"
#include "db/Transaction.h"

#include <cstdio>

namespace {

constexpr int Employees = 1000;
constexpr int Writes = 50; // a pass's saves (or deletions) of the figure, and as many of the floor

// The leave of employee `id`: five days from a day of 2002 of its own.
absences::KluczOkresu urlop(int id)
{
    const QDate od = QDate(2002, 1, 1).addDays(id % 300);
    return {id, od, od.addDays(4)};
}

std::unique_ptr<db::Database> register1000()
{
    return bench::cachedDatabase(QStringLiteral("leaves-1000"), [] {
        return bench::employeesDatabase(Employees, [](db::Database& d) {
            db::Transaction t(d);
            for (int id = 1; id <= Employees; ++id) {
                const absences::KluczOkresu k = urlop(id);
                d.exec(QStringLiteral("INSERT INTO URL (prc_id, Naz, Imie, Data, data_do, Rodzaj, il_dni, KodZUS, "
                                      "kodswprz, Kwota, inf_opis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {id, QStringLiteral("Nowak %1").arg(id), QStringLiteral("Jan"), k.od, k.do_, 0, 5.0,
                        QStringLiteral("100"), QString(), Currency::fromCents(12345),
                        QStringLiteral("urlop %1").arg(id)});
            }
            t.commit();
        });
    });
}

// The register's key bound from value `first` on: the employee and the two dates as stored
// ("yyyy-mm-dd"), written into `dates`.
void bindKey(sqlite3_stmt* st, int first, const absences::KluczOkresu& k, char (&dates)[2][11])
{
    for (int i = 0; i < 2; ++i) {
        const QDate& d = i ? k.do_ : k.od;
        std::snprintf(dates[i], sizeof dates[i], "%04d-%02d-%02d", d.year(), d.month(), d.day());
    }
    sqlite3_bind_int(st, first, k.prcId);
    sqlite3_bind_text(st, first + 1, dates[0], 10, SQLITE_STATIC);
    sqlite3_bind_text(st, first + 2, dates[1], 10, SQLITE_STATIC);
}

void bindText(sqlite3_stmt* st, int k, const QByteArray& text)
{
    sqlite3_bind_text(st, k, text.data(), int(text.size()), SQLITE_STATIC);
}

// The floor of a save: the fields a save stores, converted from the window's fields as the
// save converts them, set by key.
void saveByKey(db::Database& d, std::unique_ptr<bench::Prepared>& st, const absences::KluczOkresu& k,
               const absences::PolaUrlopu& p)
{
    if (!st)
        st = std::make_unique<bench::Prepared>(d, QStringLiteral("UPDATE URL SET Rodzaj = ?, il_dni = ?, KodZUS = ?, "
                                                                 "kodswprz = ?, Kwota = ?, inf_opis = ? WHERE prc_id "
                                                                 "= ? AND Data = ? AND data_do = ?"));
    const QByteArray kod = p.kodZUS.toUtf8(), swp = p.kodswp.toUtf8(), opis = p.informacje.toUtf8();
    char dates[2][11];
    sqlite3_bind_int(*st, 1, p.rodzaj < 0 ? -1 : p.rodzaj);
    sqlite3_bind_double(*st, 2, conv::val(p.ilDni));
    bindText(*st, 3, kod);
    bindText(*st, 4, swp);
    sqlite3_bind_int64(*st, 5, absences::KwotaPola(p.kwota).raw());
    bindText(*st, 6, opis);
    bindKey(*st, 7, k, dates);
    sqlite3_step(*st);
    sqlite3_reset(*st);
}

// The floor of a save as the register made it before the check, on today's data layer: in
// one transaction the row looked for by key, then every field a save stores set by key.
bool saveBeforeTheCheck(db::Database& d, const absences::KluczOkresu& k, const absences::PolaUrlopu& p)
{
    db::Transaction t(d);
    if (d.scalar(QStringLiteral("SELECT 1 FROM URL WHERE prc_id = ? AND Data = ? AND data_do = ?"),
                 {k.prcId, k.od, k.do_})
            .isNull())
        return false;
    d.exec(QStringLiteral("UPDATE URL SET Rodzaj = ?, il_dni = ?, KodZUS = ?, kodswprz = ?, Kwota = ?, inf_opis = ? "
                          "WHERE prc_id = ? AND Data = ? AND data_do = ?"),
           {p.rodzaj < 0 ? -1 : p.rodzaj, conv::val(p.ilDni), p.kodZUS, p.kodswp, absences::KwotaPola(p.kwota),
            p.informacje, k.prcId, k.od, k.do_});
    t.commit();
    return true;
}

void deleteByKey(db::Database& d, std::unique_ptr<bench::Prepared>& st, const absences::KluczOkresu& k)
{
    if (!st)
        st = std::make_unique<bench::Prepared>(
            d, QStringLiteral("DELETE FROM URL WHERE prc_id = ? AND Data = ? AND data_do = ?"));
    char dates[2][11];
    bindKey(*st, 1, k, dates);
    sqlite3_step(*st);
    sqlite3_reset(*st);
}

// Whether the leave of `k` holds `opis` in inf_opis (present: false for a leave gone).
bool holds(db::Database& d, const absences::KluczOkresu& k, const QString& opis)
{
    const auto p = absences::CzytajUrlop(d, k);
    return p && p->informacje == opis;
}

// Leaves 1 to Writes are the figure's, Writes + 1 to 2 Writes the floor's; each pass takes
// the next rows (the deletions use each row once).
// `checked` false: the figure is the same save or deletion without what the window read
// (today's path without a baseline). `floorBeforeTheCheck`: the floor is the write as the
// register made it before the check (saveBeforeTheCheck; the deletion without a baseline),
// on the floor's own rows, instead of the C API's, held to `goal`.
void keyedWrites(benchmark::State& state, bool deletion, bool checked = true, bool floorBeforeTheCheck = false,
                 double goal = 1.05)
{
    auto d = register1000();
    bench::Times figure, floor;
    std::unique_ptr<bench::Prepared> floorStatement;
    int pass = 0;
    for (auto _ : state) {
        bench::Times f;
        const int first = 1 + pass * 2 * Writes;
        if (first + 2 * Writes - 1 > Employees) {
            state.SkipWithError("no rows left for another pass");
            return;
        }
        for (int w = 0; w < Writes; ++w) {
            const absences::KluczOkresu mine = urlop(first + w), floors = urlop(first + Writes + w);
            const QString opis = QStringLiteral("zmieniony %1").arg(pass);
            // each write right after its window showed the leave (its row and what the file
            // held), untimed and the same for both, the clerk having changed the days and the
            // notes for a save
            const auto shown = [&](const absences::KluczOkresu& k, db::RowBaseline& odczyt) {
                std::optional<absences::PolaUrlopu> p = absences::CzytajUrlop(*d, k, &odczyt);
                if (p) {
                    p->ilDni = QStringLiteral("6");
                    p->informacje = opis;
                }
                return p;
            };
            db::RowBaseline odczyt, floorsRead;
            const std::optional<absences::PolaUrlopu> p = shown(mine, odczyt), q = shown(floors, floorsRead);
            bool done = p && q;
            const auto figureStep = [&] {
                if (!p)
                    return;
                f += bench::timesOf(
                    [&] {
                        db::RowBaseline* read = checked ? &odczyt : nullptr;
                        const bool written = deletion ? absences::UsunOkres(*d, absences::Rejestr::URL, mine, read)
                                                      : absences::ZapiszUrlop(*d, mine, *p, read);
                        done = done && written;
                    },
                    bench::Step::Figure);
            };
            const auto floorStep = [&] {
                if (!q)
                    return;
                floor += bench::timesOf(
                    [&] {
                        if (floorBeforeTheCheck) {
                            if (deletion)
                                absences::UsunOkres(*d, absences::Rejestr::URL, floors, nullptr);
                            else
                                saveBeforeTheCheck(*d, floors, *q);
                        } else if (deletion)
                            deleteByKey(*d, floorStatement, floors);
                        else
                            saveByKey(*d, floorStatement, floors, *q);
                    },
                    bench::Step::Floor);
            };
            bench::inTurn(figureStep, floorStep);
            done = done
                   && (deletion ? !absences::CzytajUrlop(*d, mine) && !absences::CzytajUrlop(*d, floors)
                                : holds(*d, mine, opis) && holds(*d, floors, opis));
            if (!done) {
                state.SkipWithError(deletion ? "a leave was not deleted" : "a leave was not saved");
                return;
            }
        }
        figure += f;
        state.SetIterationTime(f.wall);
        ++pass;
    }
    bench::figureFloorAndGoal(state, figure, floor, goal);
}

void BM_LeaveSaveAgainstItsUpdateByKey(benchmark::State& state) { keyedWrites(state, false); }
BENCHMARK(BM_LeaveSaveAgainstItsUpdateByKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

void BM_LeaveDeletionAgainstItsDeleteByKey(benchmark::State& state) { keyedWrites(state, true); }
BENCHMARK(BM_LeaveDeletionAgainstItsDeleteByKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

// The two against the same write as the register made it before the check.
void BM_LeaveSaveAgainstItsSaveBeforeTheCheck(benchmark::State& state) { keyedWrites(state, false, true, true, 2); }
BENCHMARK(BM_LeaveSaveAgainstItsSaveBeforeTheCheck)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

void BM_LeaveDeletionAgainstItsDeletionBeforeTheCheck(benchmark::State& state) { keyedWrites(state, true, true, true); }
BENCHMARK(BM_LeaveDeletionAgainstItsDeletionBeforeTheCheck)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

// The same two without the check against the C API (not among the figures of
// bench/figures.sh: run by name).
void BM_LeaveSaveWithoutTheCheckAgainstItsUpdateByKey(benchmark::State& state) { keyedWrites(state, false, false); }
BENCHMARK(BM_LeaveSaveWithoutTheCheckAgainstItsUpdateByKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

void BM_LeaveDeletionWithoutTheCheckAgainstItsDeleteByKey(benchmark::State& state) { keyedWrites(state, true, false); }
BENCHMARK(BM_LeaveDeletionWithoutTheCheckAgainstItsDeleteByKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

// A leave shown as its window shows it: its fields read by key with its baseline (what the
// file held of the row, db::readBaseline: its key, its twins' question and its statement made
// once per table and schema, nothing prepared per read), 50 leaves a pass, against the same
// fields read without the baseline. Reported, with no goal: the baseline reads the row a
// second time with the two subqueries of its check.
void BM_LeaveReadWithItsBaselineAgainstWithout(benchmark::State& state)
{
    auto d = register1000();
    bench::Times figure, floor;
    bool found = true;
    for (auto _ : state) {
        bench::Times f;
        for (int w = 0; w < Writes; ++w) {
            const absences::KluczOkresu k = urlop(1 + w);
            bench::inTurn(
                [&] {
                    f += bench::timesOf(
                        [&] {
                            db::RowBaseline odczyt;
                            found = found && absences::CzytajUrlop(*d, k, &odczyt) && odczyt.read();
                        },
                        bench::Step::Figure);
                },
                [&] {
                    floor += bench::timesOf([&] { found = found && absences::CzytajUrlop(*d, k); }, bench::Step::Floor);
                });
        }
        if (!found) {
            state.SkipWithError("a leave not read");
            return;
        }
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 0);
}
BENCHMARK(BM_LeaveReadWithItsBaselineAgainstWithout)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

} // namespace
