// The KEDU file at the size of a large employer: 10 000 employees on one list of March
// 2002 and the export run (StworzPlik) writing one DRA and the RCA of every employee, about
// 300 180 lines, into a file (built in memory, checked line by line, written whole and
// synced). The floor, measured in the same run: the same lines, already prepared as bytes,
// written with plain buffered file output. The ratio is a counter.
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench --benchmark_filter=Kedu
#include "Figures.h"
#include "GeneratedDb.h"
#include "config/Katalog.h"
#include "core/AppContext.h"
#include "db/Transaction.h"
#include "payroll/MiesiacPlac.h"
#include "zus/kedu/EksportKEDU.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <vector>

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
               {id, zl("292.80"), zl("195.00"), zl("73.50"), zl("189.00"), zl("292.80"), zl("195.00"),
                zl("48.60")});
        d.exec(QStringLiteral("INSERT INTO PLS200203 (PRC_ID, LISTA, SP_1) VALUES (?, 'A', ?)"), {id, zl("3000")});
        d.exec(QStringLiteral("INSERT INTO PLD200203 (PRC_ID, LISTA) VALUES (?, 'A')"), {id});
    }
    d.exec(QStringLiteral("INSERT INTO ZUS (ROKMIES, ID_DEKL, termin, il_ub, sr_il_ub, zpchr, fw_stopa, Feprc, Feprd, "
                          "Frprc, Frprd, FcPrc, fwprd, WypFc, ubzdrprd, fp_skl, fgsp_skl, kedu) "
                          "VALUES ('200203', '01', '3', ?, 12.5, 't', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'T')"),
           {Employees, zl("1.93"), zl("2928000"), zl("2928000"), zl("1950000"), zl("1950000"), zl("735000"),
            zl("486000"), zl("120.00"), zl("1890000"), zl("735000"), zl("45000")});
    t.commit();
}

// The file's lines as they stand in it, each with its CR LF.
std::vector<std::string> linesOf(const QByteArray& bytes)
{
    std::vector<std::string> lines;
    qsizetype from = 0;
    for (qsizetype end; (end = bytes.indexOf("\r\n", from)) >= 0; from = end + 2)
        lines.emplace_back(bytes.constData() + from, std::size_t(end + 2 - from));
    return lines;
}

void writePlain(const std::vector<std::string>& lines, const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines)
        out.write(l.data(), std::streamsize(l.size()));
}

void BM_KeduRcaOf10000AgainstBufferedLines(benchmark::State& state)
{
    core::AppContext ctx;
    ctx.Polaczenie = bench::employeesDatabase(Employees);
    marchOf(ctx.db());
    config::UstawDomyslne(ctx.stale, QString());
    ctx.stale.DaneFirmy[2] = QStringLiteral("WELMAR");
    ctx.stale.DaneFirmy[6] = QStringLiteral("526-000-12-46");
    ctx.stale.DaneFirmy[7] = QStringLiteral("012345678");
    ctx.skladniki.AktSp[1] = ctx.skladniki.ZusSp[1] = ctx.skladniki.UbzdrSp[1] = true;
    ctx.zegar.setToday(QDate(2002, 4, 10));
    RunDialogs dialogs;
    ctx.dialogs = &dialogs;
    zus::WyborKEDU choice;
    choice.zaznaczony[zus::RCA] = choice.zaznaczony[zus::DRA] = true;
    const zus::PisarzeKEDU writers = zus::PisarzeProgramu(ctx);

    QTemporaryDir dir;
    const QString kdu = dir.filePath(QStringLiteral("zus.kdu"));
    const std::string plain = dir.filePath(QStringLiteral("wiersze.kdu")).toStdString();
    double figure = 0, floor = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        zus::WynikKEDU result{};
        const double f = bench::secondsOf([&] { result = zus::StworzPlik(ctx, choice, kdu, writers); });
        QFile file(kdu);
        file.open(QIODevice::ReadOnly);
        const std::vector<std::string> prepared = linesOf(file.readAll());
        lines = prepared.size();
        if (result != zus::WynikKEDU::Zapisany || !dialogs.others.isEmpty()) {
            const std::string why = ("the run did not write the file: " + dialogs.others.join(u'|')).toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        floor += bench::secondsOf([&] { writePlain(prepared, plain); });
        figure += f;
        state.SetIterationTime(f);
    }
    bench::figureAndFloor(state, figure, floor);
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_KeduRcaOf10000AgainstBufferedLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
