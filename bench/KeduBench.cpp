// The month walks of the social-insurance declarations at the size of a large employer:
// 10 000 employees on one list of March 2002.
//  - KEDU: the export run (StworzPlik) writing one DRA and the RCA of every employee, about
//    300 180 lines, into a file (built in memory, checked line by line, written whole and
//    synced); beside its floor, measured in the same run: the export's own columns read once
//    per table through SQLite's C API inside one read transaction (the employees' numbers,
//    identity, employment and insurance columns, the month's four tables by the columns the
//    RCA writes, the month's register and the declaration's row), and the same bytes written
//    into a file with fsync and rename.
//  - DRA: a new declaration of the month (NowyDRA: the month's sums, the contracts, the row
//    added and committed); beside its floor: the columns it sums of the month's four tables,
//    each read once through the C API, and the same finished row stored once, inside one
//    transaction committed on the same file. Both are taken warm: the floor runs after the
//    figure on the same connection, and the figure after one untimed declaration.
// Ratios are of processor times (the machine is shared); the peak of resident memory above
// the start of the run is a counter (peak_mb).
// The database is a file opened as the program opens it (GeneratedDb.h).
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench --benchmark_filter='Kedu|Dra'
#include "Figures.h"
#include "Measure.h"
#include "GeneratedDb.h"
#include "config/Katalog.h"
#include "core/AppContext.h"
#include "db/Transaction.h"
#include "payroll/MiesiacPlac.h"
#include "zus/dra/NowyDRA.h"
#include "zus/dra/RejestrDRA.h"
#include "zus/kedu/EksportKEDU.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <unistd.h>
#include <string>

namespace {

constexpr int Employees = 10000;

Currency zl(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// The run's questions: everybody, March 2002 for each document, the proposed identifier.
// Any other message (a person not found, a value that does not fit) is kept: the figure
// then measures a faulty run and the benchmark says so.
class RunDialogs : public bench::NoDialogs {
public:
    ui::Answer message(const QString& text, ui::Icon, ui::Buttons buttons, const QString&) override
    {
        if (buttons == ui::Buttons::YesNo)
            return ui::Answer::Yes;
        if (text != QStringLiteral("Plik został wygenerowany."))
            others << text;
        return ui::Answer::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString& proposal) override
    {
        return proposal;
    }
    int exec(QDialog& window) override
    {
        window.findChild<QLineEdit*>(QStringLiteral("txtMies"))->setText(QStringLiteral("03"));
        window.findChild<QLineEdit*>(QStringLiteral("txtRok"))->setText(QStringLiteral("2002"));
        window.findChild<QPushButton*>(QStringLiteral("cmdDalej"))->click();
        return window.result();
    }
    QStringList others;
};

// March 2002 with a row on list A for every employee: pay 3 000,00 in component 1 and the
// contributions of the example of the DRA, the employee's identifiers and title filled in.
void marchOf(db::Database& d)
{
    db::Recordset place, placen, placek;
    payroll::UtworzMiesiac(d, place, placen, placek, 2002, 3);
    db::Transaction t(d);
    d.exec(QStringLiteral("UPDATE PRACDP SET pesel = printf('%011d', 72010100000 + PRC_ID)"));
    d.exec(QStringLiteral("UPDATE PRACZUS SET kod_tyt_ub = '0110', emer_rent = '0', st_niespr = '0'"));
    d.exec(QStringLiteral("UPDATE PRACPR SET etat = 1, etat2 = 1"));
    for (int id = 1; id <= Employees; ++id) {
        d.exec(QStringLiteral("INSERT INTO PLA200203 (PRC_ID, LISTA, Naz, Imie, Brutto) VALUES (?, 'A', ?, ?, ?)"),
               {id, QStringLiteral("Wiśniewski-%1").arg(id), QStringLiteral("Łukasz"), zl("3000")});
        d.exec(QStringLiteral("INSERT INTO PLB200203 (PRC_ID, LISTA, Feprc, Frprc, FcPrc, Ubzdr, Feprd, Frprd, fwprd) "
                              "VALUES (?, 'A', ?, ?, ?, ?, ?, ?, ?)"),
               {id, zl("292.80"), zl("195.00"), zl("73.50"), zl("189.00"), zl("292.80"), zl("195.00"), zl("48.60")});
        d.exec(QStringLiteral("INSERT INTO PLS200203 (PRC_ID, LISTA, SP_1) VALUES (?, 'A', ?)"), {id, zl("3000")});
        d.exec(QStringLiteral("INSERT INTO PLD200203 (PRC_ID, LISTA) VALUES (?, 'A')"), {id});
    }
    d.exec(QStringLiteral(
               "INSERT INTO ZUS (ROKMIES, ID_DEKL, termin, il_ub, sr_il_ub, zpchr, fw_stopa, Feprc, Feprd, "
               "Frprc, Frprd, FcPrc, fwprd, WypFc, ubzdrprd, fp_skl, fgsp_skl, kedu, mies_tyt, rok_tyt) "
               "VALUES ('200203', '01', '3', ?, 12.5, 't', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'T', '03', '2002')"),
           {Employees, zl("1.93"), zl("2928000"), zl("2928000"), zl("1950000"), zl("1950000"), zl("735000"),
            zl("486000"), zl("120.00"), zl("1890000"), zl("735000"), zl("45000")});
    t.commit();
}

// The file's bytes as a number (the first 48 bits of their SHA-1), reported beside the
// figure: a change to the export that must keep the file as it is keeps this number.
double digestOf(const QByteArray& bytes)
{
    const QByteArray h = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    std::uint64_t n = 0;
    for (int i = 0; i < 6; ++i)
        n = n << 8 | std::uint8_t(h[i]);
    return double(n);
}

// The same bytes written the plain way: a temporary file, fsync, rename.
void writeSynced(const QByteArray& bytes, const std::string& path)
{
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, std::size_t(bytes.size() - at));
        if (n <= 0)
            break;
        at += n;
    }
    ::fsync(fd);
    ::close(fd);
    std::rename(temporary.c_str(), path.c_str());
}

// The statement's rows stepped through, every column's value taken as the export takes it
// (a number as a number, anything else as its text); gives the count of values.
std::size_t stepColumns(sqlite3_stmt* st)
{
    const int n = sqlite3_column_count(st);
    std::size_t values = 0;
    std::int64_t sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i, ++values)
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                sum += sqlite3_column_int64(st, i);
                break;
            case SQLITE_NULL:
                break;
            default:
                sum += reinterpret_cast<std::intptr_t>(sqlite3_column_text(st, i)) + sqlite3_column_bytes(st, i);
            }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
    return values;
}

std::size_t stepColumns(sqlite3* c, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, sql, -1, &st, nullptr);
    return stepColumns(st);
}

// What the RCA of everybody and the month's DRA read, each table once, inside one read
// transaction: the employees not dismissed, their identifiers, title and working time, the
// month's register, its four tables by the columns the RCA writes (component 1 in use),
// and the declaration's row; on a connection of SQLite's own (none of the program's checks).
std::size_t readKeduColumns(sqlite3* c)
{
    sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr);
    std::size_t n = 0;
    for (const char* sql :
         {"SELECT PRC_ID, pesel, Nip, dowod_ser, dowod_nr FROM PRACDP ORDER BY PRC_ID",
          "SELECT PRC_ID, Zwoln, etat, etat2 FROM PRACPR ORDER BY PRC_ID",
          "SELECT PRC_ID, kod_tyt_ub, emer_rent, st_niespr FROM PRACZUS ORDER BY PRC_ID",
          "SELECT * FROM PLACE WHERE ROK = '2002' AND MIES = '03'",
          "SELECT PRC_ID, LISTA, Naz, Imie, il_z_rodz, il_z_piel, dn_ro, dn_so, dn_ni FROM PLA200203 ORDER BY PRC_ID",
          "SELECT PRC_ID, LISTA, Feprc, Frprc, FcPrc, Ubzdr, Feprd, Frprd, fwprd, PPE, zus_ppe, dni_uwyp, dn_uok, "
          "dn_uopdzi FROM PLB200203 ORDER BY PRC_ID",
          "SELECT PRC_ID, LISTA, SP_1 FROM PLS200203 ORDER BY PRC_ID",
          "SELECT PRC_ID, LISTA FROM PLD200203 ORDER BY PRC_ID", "SELECT * FROM ZUS WHERE ROKMIES = '200203'"})
        n += stepColumns(c, sql);
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    return n;
}

// What NowyDRA sums, each month table once through the C API inside one transaction: the
// keys that put the rows together (PRC_ID, LISTA), the funds of PLA, the contributions of
// PLB, the benefit components the settings name in PLS, and PLD's keys; then its output,
// the finished row of the declaration stored once (under the number `idDekl`, in its column
// `idDeklAt`) and committed. True when the row was stored.
bool readDraColumns(db::Database& d, const config::Stale& stale, const bench::KeptRow& row, int idDeklAt,
                    const std::string& idDekl)
{
    std::string sp;
    std::vector<int> named;
    for (const auto* u : {&stale.NrSklFC, &stale.NrSklFW, &stale.NrSklBP})
        for (const std::int16_t n : *u)
            if (n >= 1 && n <= 30 && std::find(named.begin(), named.end(), n) == named.end()) {
                named.push_back(n);
                sp += ", SP_" + std::to_string(n);
            }
    const std::string pls = "SELECT PRC_ID, LISTA" + sp + " FROM PLS200203 ORDER BY PRC_ID";
    d.runControl(QStringLiteral("BEGIN"));
    std::size_t n = 0;
    for (const char* sql :
         {"SELECT PRC_ID, LISTA, skl_fp, skl_fgsp FROM PLA200203 ORDER BY PRC_ID",
          "SELECT PRC_ID, LISTA, Feprc, Feprd, Frprc, Frprd, FcPrc, fwprd, Ubzdr FROM PLB200203 ORDER BY PRC_ID",
          pls.c_str(), "SELECT PRC_ID, LISTA FROM PLD200203 ORDER BY PRC_ID"})
        n += stepColumns(bench::prepareOn(d, sql));
    sqlite3_stmt* st = bench::prepareOn(d, row.insert.c_str());
    for (int i = 0; i < int(row.values.size()); ++i)
        if (i == idDeklAt)
            sqlite3_bind_text(st, i + 1, idDekl.c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_value(st, i + 1, row.values[std::size_t(i)]);
    const bool stored = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    d.runControl(QStringLiteral("COMMIT"));
    benchmark::DoNotOptimize(n);
    return stored;
}

// March 2002 of 10 000 employees with the run's settings and dialogs.
struct Marzec {
    Marzec()
    {
        ctx.Polaczenie = bench::cachedDatabase(QStringLiteral("kedu-march"),
                                               [] { return bench::employeesDatabase(Employees, marchOf); });
        config::UstawDomyslne(ctx.stale, QString());
        ctx.stale.DaneFirmy[2] = QStringLiteral("WELMAR");
        ctx.stale.DaneFirmy[6] = QStringLiteral("526-000-12-46");
        ctx.stale.DaneFirmy[7] = QStringLiteral("012345678");
        ctx.skladniki.AktSp[1] = ctx.skladniki.ZusSp[1] = ctx.skladniki.UbzdrSp[1] = true;
        ctx.zegar.setToday(QDate(2002, 4, 10));
        ctx.dialogs = &dialogs;
        // The clerk asks for the file from the program's open window, so Qt has read the
        // system's fonts long before; a first pass here must not pay for that (the month's
        // dialog is the first widget of this process).
        benchmark::DoNotOptimize(QFontDatabase::families().size());
    }
    core::AppContext ctx;
    RunDialogs dialogs;
};

void BM_KeduRcaOf10000AgainstTheSameRowsAndBytes(benchmark::State& state)
{
    Marzec m;
    zus::WyborKEDU choice;
    choice.zaznaczony[zus::RCA] = choice.zaznaczony[zus::DRA] = true;
    const zus::PisarzeKEDU writers = zus::PisarzeProgramu(m.ctx);

    QTemporaryDir dir;
    const QString kdu = dir.filePath(QStringLiteral("zus.kdu"));
    const std::string plain = dir.filePath(QStringLiteral("wiersze.kdu")).toStdString();
    bench::Times figure, floor;
    // The floor reads through a connection of SQLite's own (none of the program's checks of a
    // page as it is read), its cache filled by one untimed read first, as the program's
    // connection's is by the figure that runs before it.
    const bench::PlainConnection podloze(m.ctx.db().path());
    readKeduColumns(podloze);
    double peak = 0;
    qsizetype bytes = 0;
    double digest = 0;
    for (auto _ : state) {
        zus::WynikKEDU result{};
        const double start = bench::residentMb();
        bench::resetPeak();
        const bench::Times f =
            bench::timesOf([&] { result = zus::StworzPlik(m.ctx, choice, kdu, writers); }, bench::Step::Figure);
        peak = std::max(peak, bench::peakMb() - start);
        QFile file(kdu);
        file.open(QIODevice::ReadOnly);
        const QByteArray written = file.readAll();
        bytes = written.size();
        digest = digestOf(written);
        if (result != zus::WynikKEDU::Zapisany || !m.dialogs.others.isEmpty()) {
            const std::string why = ("the run did not write the file: " + m.dialogs.others.join(u'|')).toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        floor += bench::timesOf(
            [&] {
                readKeduColumns(podloze);
                writeSynced(written, plain);
            },
            bench::Step::Floor);
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 3);
    state.counters["bytes"] = double(bytes);
    state.counters["digest"] = digest;
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_KeduRcaOf10000AgainstTheSameRowsAndBytes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

void BM_DraOf10000AgainstTheMonthWalked(benchmark::State& state)
{
    Marzec m;
    zus::OtworzZUS(m.ctx.db(), m.ctx.rs.rsZUS);
    // The pair meets the same state on both sides. The process's memory is paged in and the
    // statements prepared by a declaration of its own number run first, untimed. SQLite's page
    // cache is emptied before each step: the month of 10 000 employees (about 700 pages) does
    // not fit in the connection's cache (2 000 KiB), so a walk of it never finds it warm, and
    // the pages left by one step favour the next by their order alone (a step reading the
    // tables in the order the last one ended with finds them, one reading them as the last
    // one began finds none: the floor, right after the figure, found about 530 of its 680
    // pages in the cache, the figure none). Both read every page from the file, as a
    // declaration asked for after other work does.
    const auto cold = [&m] { sqlite3_db_release_memory(bench::handle(m.ctx.db())); };
    if (!zus::NowyDRA(m.ctx, {3, 2002, 9}) || !m.dialogs.others.isEmpty()) {
        state.SkipWithError("the declaration was not added");
        return;
    }
    bench::Times figure, floor;
    double peak = 0;
    int nr = 10;
    for (auto _ : state) {
        const double start = bench::residentMb();
        bench::resetPeak();
        std::optional<QString> added;
        cold();
        const bench::Times f = bench::timesOf([&] { added = zus::NowyDRA(m.ctx, {3, 2002, nr}); }, bench::Step::Figure);
        peak = std::max(peak, bench::peakMb() - start);
        if (!added || !m.dialogs.others.isEmpty()) {
            state.SkipWithError("the declaration was not added");
            return;
        }
        // the finished row of the declaration as NowyDRA left it in ZUS, stored by the floor
        // under a number of its own (50 above the figure's)
        bench::KeptRow row;
        bench::keepRow(m.ctx.db(), "ZUS", "ROKMIES = ? AND ID_DEKL = ?", {"200203", std::to_string(nr)}, row);
        const std::string floorNr = std::to_string(nr + 50);
        const int idDeklAt = row.place("ID_DEKL");
        bool stored = false;
        cold();
        floor += bench::timesOf([&] { stored = readDraColumns(m.ctx.db(), m.ctx.stale, row, idDeklAt, floorNr); },
                                bench::Step::Floor);
        if (row.values.empty() || !stored) {
            state.SkipWithError("the floor did not store the declaration's row");
            return;
        }
        ++nr;
        figure += f;
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_DraOf10000AgainstTheMonthWalked)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

} // namespace
