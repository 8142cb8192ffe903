// PIT-11 as the clerk meets it, on a file of 10 000 employees with a list in each month of
// 2002 and a contract of mandate each. PIT-11 is made for one employee at a time: after the
// employee picker and the two month dialogs, the window gathers the year's totals, stores its
// working record and is shown filled (tax::PokazPIT11).
// - Pit11Window: that step for 50 employees spread over the file, each from the answer to
//   the second month dialog to the window shown and painted once; floor: for the same
//   employees the same rows read through SQLite's C API (the register's masks of the year,
//   each month's PLA/PLB/PLS/PLD rows by key with only the columns summed, the contracts,
//   the employee's own fields and his tax office) and the same record stored by row id in
//   one transaction, on the program's connection. Each employee's stored record is compared
//   between figure and floor (untimed). Goal 2. Counters: the gathering and storing alone
//   (PobierzDane and BazaPIT11 run again, untimed for the figure: gather_cpu_ms) and its
//   ratio to the floor (gather_ratio), which tell the window's own part from the data's.
// - Pit11Printout: one employee's form printed from the window ("Drukuj": its two pages over
//   both form pictures, generated at the forms' pixel sizes, into a PDF); floor: the same
//   pages painted by the engine in a fresh process (RecordedPages.h). Goal 1,2.
// - Pit11Pictures: the PDF of every employee's form with the pictures and without them: each
//   picture is stored once, so they differ by the two pictures (run once).
// Run: QT_QPA_PLATFORM=offscreen build/bench/morwik_print_bench --benchmark_filter=Pit11
#include "Figures.h"
#include "GeneratedDb.h"
#include "Measure.h"
#include "RecordedPages.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/AppContext.h"
#include "core/DataEnvironment.h"
#include "core/ReportData.h"
#include "db/Transaction.h"
#include "payroll/MiesiacPlac.h"
#include "report/Layouter.h"
#include "report/Painter.h"
#include "common/Format.h"
#include "tax/Pit11.h"
#include "tax/ui/TabelaDochodow.h"
#include "tax/ui/frmPIT11.h"
#include "ui_StronaPIT11Dane.h"
#include "ui_frmPIT11.h"
#include "tax/ui/UkladyPIT11.h"
#include "tax/ui/WejsciaPodatkow.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <variant>
#include <sqlite3.h>

namespace {

constexpr int Employees = 10000;
const QDate Today(2003, 2, 20);

// 2002's twelve months with every employee on list A (every column filled), every plus
// and minus component active and counted to gross, one contract of mandate each paid in
// June, and the tax offices the employees name.
std::unique_ptr<db::Database> yearDatabase()
{
    auto d = bench::employeesDatabase(Employees);
    for (int mies = 1; mies <= 12; ++mies) {
        db::Recordset place, placen, placek;
        payroll::UtworzMiesiac(*d, place, placen, placek, 2002, mies);
        bench::fillMonth(*d, 2002, mies, Employees);
    }
    db::Transaction t(*d);
    d->exec(QStringLiteral("UPDATE PLACE SET akt_sp = 1073741823, br_sp = 1073741823, akt_sm = 32767, br_sm = 32767"));
    for (int id = 1; id <= Employees; ++id)
        d->exec(QStringLiteral("INSERT INTO UZL (UZLID, prc_id, DATA_WYP, Brutto, koszt_uz, Podatek, Feprc, Frprc, "
                               "FcPrc, Ubzdr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, id, QDate(2002, 6, 14), Currency::fromCents(120000), Currency::fromCents(24000),
                 Currency::fromCents(17300), Currency::fromCents(11712), Currency::fromCents(1800),
                 Currency::fromCents(2940), Currency::fromCents(7560)});
    for (int us = 0; us < 7; ++us)
        d->exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (?, ?)"),
                {us, QStringLiteral("Urząd Skarbowy Gdańsk-%1").arg(us)});
    t.commit();
    return bench::reopened(std::move(d));
}

// A picture like a scanned form page: boxes in rows, their labels, a 256-colour palette as
// the forms' GIF files have.
void formPicture(const QString& path, QSize pixels, const QString& title)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 2));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(18);
        p.setFont(font);
        p.drawText(QRect(60, 20, pixels.width() - 120, 60), Qt::AlignCenter, title);
        const int rowHeight = 75;
        for (int row = 0, y = 110; y + rowHeight < pixels.height() - 40; ++row, y += rowHeight) {
            const int boxes = 1 + row % 4;
            const int w = (pixels.width() - 120) / boxes;
            for (int b = 0; b < boxes; ++b) {
                const QRect box(60 + b * w, y, w, rowHeight);
                p.fillRect(box.adjusted(0, 0, 0, -rowHeight / 2), QColor(0xE8, 0xE8, 0xE8));
                p.drawRect(box);
                p.drawText(box.adjusted(6, 4, -6, 0), Qt::AlignLeft | Qt::AlignTop,
                           QStringLiteral("%1. Pole formularza %2").arg(row * 4 + b + 1).arg(title));
            }
        }
    }
    image.convertToFormat(QImage::Format_Indexed8).save(path);
}

// Both form pictures in `folder`.
void formPictures(const QString& folder)
{
    QDir().mkpath(folder);
    formPicture(folder + QStringLiteral("/PIT11_1.png"), {1626, 2313}, QStringLiteral("PIT-11 strona 1"));
    formPicture(folder + QStringLiteral("/PIT11_2.png"), {1628, 2335}, QStringLiteral("PIT-11 strona 2"));
}

// The year's file, the report connection, the settings and the two form pictures.
struct Pit11Year {
    Pit11Year() : d(bench::cachedDatabase(QStringLiteral("pit11-year"), yearDatabase)), de(*d)
    {
        config::UstawDomyslne(stale, QString());
        formPictures(pictures);
        QDir().mkpath(none);
    }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    std::unique_ptr<db::Database> d;
    core::DataEnvironment de;
    config::Stale stale;
    QTemporaryDir dir;
    const QString pictures = dir.filePath(QStringLiteral("Formularze"));
    const QString none = dir.filePath(QStringLiteral("BezObrazow"));
};

// The window's dialog layer: the questions answered Yes (both pages printed); a window shown
// is shown and painted once, `shown` is called, and it is closed at once.
class WindowDialogs : public ui::AnsweringDialogs {
public:
    WindowDialogs() : AnsweringDialogs(ui::Answer::Yes) {}
    int exec(QDialog& window) override
    {
        window.show();
        QCoreApplication::processEvents();
        if (shown)
            shown(window);
        window.hide();
        return 0;
    }
    std::function<void(QDialog&)> shown;
};

// The program's run on the year's file: its context as the main window has it when the
// PIT-11 window is asked for, the pictures in the application folder, printing into a PDF.
struct Pit11Run {
    Pit11Run()
    {
        ctx.Polaczenie = bench::cachedDatabase(QStringLiteral("pit11-year"), yearDatabase);
        ctx.dialogs = &dialogs;
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
        ctx.appDir = dir.path();
        ctx.zegar.setToday(Today);
        config::UstawDomyslne(ctx.stale, QString());
        ctx.stale.DrukPITBezPodgladu = true;
        ctx.drukarka = printer;
        formPictures(ctx.FolderFormularzy());
    }
    // The employee's form of 1-12/2002 asked for, as the two month dialogs leave it.
    void choose(int prc)
    {
        ctx.AnalizaPIT11Prc = prc;
        ctx.AnalizaPIT11OdRok = ctx.AnalizaPIT11DoRok = 2002;
        ctx.AnalizaPIT11OdMies = 1;
        ctx.AnalizaPIT11DoMies = 12;
    }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
    WindowDialogs dialogs;
    std::shared_ptr<bench::PdfPrinter> printer = std::make_shared<bench::PdfPrinter>(dir.filePath("pit11.pdf"));
    core::AppContext ctx;
};

// The stored working record, every column as SQLite holds it (untimed comparisons).
std::vector<bench::PlainValue> storedRecord(db::Database& d)
{
    bench::Prepared st(d, QStringLiteral("SELECT * FROM PIT11 ORDER BY rowid LIMIT 1"));
    std::vector<bench::PlainValue> v;
    if (sqlite3_step(st) != SQLITE_ROW)
        return v;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        v.push_back(bench::plainValue(st, i));
    return v;
}

// The floor of the window: what the window's record is made of, read through the C API with
// only the columns it needs, and the record stored by row id. The fields that come from the
// settings alone (the payer, the signer, the period, the marks) are bound as the record
// holds them; every other field is read and summed here.
class Pit11Floor {
public:
    Pit11Floor(db::Database& d, const std::vector<bench::PlainValue>& record, const QStringList& columns) : db_(d)
    {
        for (int m = 1; m <= 12; ++m) {
            months_.push_back({prepare(QStringLiteral("SELECT LISTA, KUP, PODATEK FROM %1 WHERE PRC_ID = ?")
                                           .arg(db::monthTableName(db::MonthTable::PLA, 2002, m))),
                               prepare(QStringLiteral("SELECT LISTA, FEPRC, FRPRC, FCPRC, UBZDR, UBZDR_NAL FROM %1 "
                                                      "WHERE PRC_ID = ?")
                                           .arg(db::monthTableName(db::MonthTable::PLB, 2002, m))),
                               prepare(QStringLiteral("SELECT * FROM %1 WHERE PRC_ID = ?")
                                           .arg(db::monthTableName(db::MonthTable::PLS, 2002, m))),
                               prepare(QStringLiteral("SELECT LISTA FROM %1 WHERE PRC_ID = ?")
                                           .arg(db::monthTableName(db::MonthTable::PLD, 2002, m)))});
        }
        masks_ = prepare(QStringLiteral("SELECT Mies, akt_sp, br_sp, akt_sm, br_sm FROM PLACE WHERE Rok = '2002'"));
        contracts_ =
            prepare(QStringLiteral("SELECT Brutto, koszt_uz, Podatek, Feprc, Frprc, FcPrc, Ubzdr FROM UZL "
                                   "WHERE prc_id = ? AND data_wyp >= '2002-01-01' AND data_wyp <= '2002-12-31'"));
        employee_ = prepare(QStringLiteral(
            "SELECT d.Nip, d.Naz, d.Imie_1, d.kraj, d.woj, d.gm_dz, d.powiat, d.ulica, d.nr_domu, d.nr_miesz, "
            "d.miasto, d.Kod, d.poczta, d.data_ur, p.us_id FROM PRACDP d JOIN PRACPR p ON p.PRC_ID = d.PRC_ID "
            "WHERE d.PRC_ID = ?1 AND EXISTS (SELECT 1 FROM PRACSK WHERE PRC_ID = ?1) "
            "AND EXISTS (SELECT 1 FROM PRACINF WHERE PRC_ID = ?1) AND EXISTS (SELECT 1 FROM PRACZUS WHERE PRC_ID = "
            "?1)"));
        office_ = prepare(QStringLiteral("SELECT Nazwa FROM US WHERE US_ID = ?"));
        // the record's columns bound in the table's order; the settings' values kept as stored
        QStringList sets;
        for (int i = 0; i < columns.size(); ++i) {
            sets << QStringLiteral("%1 = ?%2").arg(columns[i]).arg(i + 1);
            place_[columns[i].toLower().toStdString()] = i + 1;
        }
        fixed_ = record;
        store_ = prepare(QStringLiteral("UPDATE PIT11 SET %1 WHERE rowid = (SELECT min(rowid) FROM PIT11)")
                             .arg(sets.join(QStringLiteral(", "))));
    }
    ~Pit11Floor()
    {
        for (sqlite3_stmt* st : all_)
            sqlite3_finalize(st);
    }

    void run(int prc)
    {
        // the register's masks of the year, by month
        std::int64_t mask[13][4] = {};
        bool inRegister[13] = {};
        sqlite3_reset(masks_);
        while (sqlite3_step(masks_) == SQLITE_ROW) {
            const int m = std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(masks_, 0)));
            if (m < 1 || m > 12)
                continue;
            inRegister[m] = true;
            for (int k = 0; k < 4; ++k)
                mask[m][k] = sqlite3_column_int64(masks_, k + 1);
        }
        std::int64_t revenue = 0, costs = 0, advance = 0, fe = 0, fr = 0, fc = 0, ub = 0, ubNal = 0;
        for (int m = 1; m <= 12; ++m) {
            if (!inRegister[m])
                continue;
            const Month& t = months_[std::size_t(m - 1)];
            for (sqlite3_stmt* st : {t.a, t.b, t.s, t.d}) {
                sqlite3_reset(st);
                sqlite3_bind_int(st, 1, prc);
            }
            // the lists of PLB, PLS and PLD; a PLA row counts when all three hold its list
            std::vector<std::pair<std::string, std::array<std::int64_t, 5>>> b;
            while (sqlite3_step(t.b) == SQLITE_ROW) {
                std::array<std::int64_t, 5> v{};
                for (int k = 0; k < 5; ++k)
                    v[std::size_t(k)] = sqlite3_column_int64(t.b, k + 1);
                b.emplace_back(text(t.b, 0), v);
            }
            std::vector<std::pair<std::string, std::int64_t>> s;
            while (sqlite3_step(t.s) == SQLITE_ROW) {
                std::int64_t r = 0;
                for (int i = 1; i <= 30; ++i)
                    if ((mask[m][0] >> (i - 1) & 1) && (mask[m][1] >> (i - 1) & 1))
                        r += sqlite3_column_int64(t.s, i + 1);
                for (int j = 1; j <= 15; ++j)
                    if ((mask[m][2] >> (j - 1) & 1) && (mask[m][3] >> (j - 1) & 1))
                        r -= sqlite3_column_int64(t.s, j + 31);
                s.emplace_back(text(t.s, 1), r);
            }
            std::vector<std::string> d;
            while (sqlite3_step(t.d) == SQLITE_ROW)
                d.push_back(text(t.d, 0));
            while (sqlite3_step(t.a) == SQLITE_ROW) {
                const std::string lista = text(t.a, 0);
                const auto ib = std::find_if(b.begin(), b.end(), [&](const auto& x) { return x.first == lista; });
                const auto is = std::find_if(s.begin(), s.end(), [&](const auto& x) { return x.first == lista; });
                if (ib == b.end() || is == s.end() || std::find(d.begin(), d.end(), lista) == d.end())
                    continue;
                revenue += is->second;
                costs += sqlite3_column_int64(t.a, 1);
                advance += sqlite3_column_int64(t.a, 2);
                fe += ib->second[0];
                fr += ib->second[1];
                fc += ib->second[2];
                ub += ib->second[3];
                ubNal += ib->second[4];
            }
        }
        std::int64_t z[7] = {}; // gross, costs, tax, the three contributions, health
        sqlite3_reset(contracts_);
        sqlite3_bind_int(contracts_, 1, prc);
        while (sqlite3_step(contracts_) == SQLITE_ROW)
            for (int k = 0; k < 7; ++k)
                z[k] += sqlite3_column_int64(contracts_, k);

        sqlite3_reset(store_);
        sqlite3_clear_bindings(store_);
        for (std::size_t i = 0; i < fixed_.size(); ++i)
            bench::bindPlain(store_, int(i) + 1, fixed_[i]);
        sqlite3_reset(employee_);
        sqlite3_bind_int(employee_, 1, prc);
        const bool found = sqlite3_step(employee_) == SQLITE_ROW;
        static const char* const fields[] = {"numer_id", "nazwisko", "imie1",   "p_kraj", "p_woj",
                                             "p_gmina",  "p_powiat", "p_ul",    "p_nr_d", "p_nr_l",
                                             "p_miejsc", "p_kod",    "p_poczta"};
        for (int i = 0; i < 13; ++i)
            if (found && sqlite3_column_type(employee_, i) != SQLITE_NULL)
                sqlite3_bind_value(store_, at(fields[i]), sqlite3_column_value(employee_, i));
            else
                sqlite3_bind_text(store_, at(fields[i]), "", 0, SQLITE_STATIC);
        if (found)
            sqlite3_bind_value(store_, at("data_ur"), sqlite3_column_value(employee_, 13));
        else
            sqlite3_bind_null(store_, at("data_ur"));
        sqlite3_bind_text(store_, at("us"), "", 0, SQLITE_STATIC);
        office.clear();
        if (found && sqlite3_column_type(employee_, 14) != SQLITE_NULL && sqlite3_column_int64(employee_, 14) != 0) {
            sqlite3_reset(office_);
            sqlite3_bind_int64(office_, 1, sqlite3_column_int64(employee_, 14));
            if (sqlite3_step(office_) == SQLITE_ROW && sqlite3_column_type(office_, 0) != SQLITE_NULL) {
                sqlite3_bind_value(store_, at("us"), sqlite3_column_value(office_, 0));
                office = text(office_, 0);
            }
        }
        sums = {revenue,     costs,       revenue - costs,
                advance,     z[0],        z[1],
                z[0] - z[1], z[2],        fe + fr + fc + z[3] + z[4] + z[5],
                ub + z[6],   ubNal + z[6]};
        for (std::size_t i = 0; i < sums.size(); ++i)
            sqlite3_bind_int64(store_, at(SumFields[i]), sums[i]);
        db_.runControl(QStringLiteral("BEGIN"));
        sqlite3_step(store_);
        db_.runControl(QStringLiteral("COMMIT"));
        sqlite3_reset(employee_);
        sqlite3_reset(office_);
    }

    // What the last run stored, for the form that shows it: a money column's value in
    // ten-thousandths (0 for none), a column of the settings as stored, the tax office's name.
    std::int64_t amount(const char* field) const
    {
        for (std::size_t i = 0; i < sums.size(); ++i)
            if (std::strcmp(field, SumFields[i]) == 0)
                return sums[i];
        const auto* v = std::get_if<std::int64_t>(&stored(field));
        return v ? *v : 0;
    }
    const bench::PlainValue& stored(const char* field) const { return fixed_[std::size_t(at(field) - 1)]; }
    std::string office;

private:
    static constexpr const char* SumFields[] = {"przy_1",   "kup_1",     "dochod_1", "pob_zal_1", "przy_8", "kup_8",
                                                "dochod_8", "pob_zal_8", "skladki",  "skl_pob",   "skl_odl"};
    std::array<std::int64_t, std::size(SumFields)> sums{};
    struct Month {
        sqlite3_stmt *a, *b, *s, *d;
    };
    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* st = bench::prepareOn(db_, sql.toUtf8().constData(), SQLITE_PREPARE_PERSISTENT);
        all_.push_back(st);
        return st;
    }
    static std::string text(sqlite3_stmt* st, int i)
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return t ? std::string(t, std::size_t(sqlite3_column_bytes(st, i))) : std::string();
    }
    int at(const char* field) const { return place_.at(field); }

    db::Database& db_;
    std::vector<sqlite3_stmt*> all_;
    std::vector<Month> months_;
    sqlite3_stmt *masks_ = nullptr, *contracts_ = nullptr, *employee_ = nullptr, *office_ = nullptr;
    sqlite3_stmt* store_ = nullptr;
    std::vector<bench::PlainValue> fixed_;
    std::map<std::string, int> place_;
};

// The floor of the window's visible part: the form the window is made of built from its two
// .ui files through uic and the income table (built as the window builds it, the same
// boxes), each box filled with what the floor has just stored, shown and painted once, as
// the window is. Nothing else of the window: no signals connected, no keys, no record held.
class Pit11FormFloor {
public:
    // The form, filled from `floorRun`'s last record, shown and painted; it stays open (for
    // the untimed look at it) until the next one or close().
    QDialog& show(const Pit11Floor& floorRun)
    {
        window_ = std::make_unique<QDialog>();
        Ui::frmPIT11 form;
        Ui::StronaPIT11Dane page;
        form.setupUi(window_.get());
        page.setupUi(form.picTab_0);
        const tax::TabelaDochodow table =
            tax::ZbudujTabeleDochodow(*form.picTab_1, tax::LinieDochodowPIT11, tax::KosztLiniiPIT11);
        const auto text = [&](const char* field) {
            const auto* v = std::get_if<std::string>(&floorRun.stored(field));
            return v ? QString::fromStdString(*v) : QString();
        };
        for (auto [box, field] :
             {std::pair{page.dtpPracaOd, "od_d"}, {page.dtpPracaDo, "do_d"}, {page.dtpDataWyp, "data_wyp"}})
            if (const QString date = text(field); !date.isEmpty())
                box->setDate(QDate::fromString(date, Qt::ISODate));
        page.txtUS->setPlainText(QString::fromStdString(floorRun.office));
        page.txtImie->setText(text("imie"));
        page.txtNaz->setText(text("nazw"));
        for (auto [option, field] : {std::pair<QAbstractButton*, const char*>{page.optKoszt_0, "kuz1"},
                                     {page.optKoszt_1, "kuz2"},
                                     {page.optKoszt_2, "kuz3"},
                                     {page.chkPITR, "pitrtak"}})
            if (text(field) == QLatin1String("x"))
                option->setChecked(true);
        const auto show = [&](QLineEdit* box, std::int64_t value) {
            box->setText(conv::formatFixed(Currency::fromRaw(value), 2));
        };
        show(page.txtSklUb, floorRun.amount("skladki"));
        show(page.txtSklPobrane, floorRun.amount("skl_pob"));
        show(page.txtSklOdliczone, floorRun.amount("skl_odl"));
        // the rows as the record holds them, and the totals line
        std::int64_t revenue = floorRun.amount("przy_1a");
        std::int64_t costs = floorRun.amount("kup_1") + floorRun.amount("kup_1a");
        std::int64_t income = 0, advance = 0;
        show(table.przychod[1], revenue);
        show(table.koszt[0], floorRun.amount("kup_1"));
        show(table.koszt[1], floorRun.amount("kup_1a"));
        char field[16];
        for (int k = 1; k <= 10; ++k) {
            const auto value = [&](const char* name) {
                std::snprintf(field, sizeof field, "%s_%d", name, k);
                return floorRun.amount(field);
            };
            const std::int64_t r = value("przy"), i = value("dochod"), a = value("pob_zal");
            show(table.przychod[std::size_t(k == 1 ? 0 : k)], r);
            show(table.dochod[std::size_t(k - 1)], i);
            show(table.zaliczka[std::size_t(k - 1)], a);
            revenue += r;
            income += i;
            advance += a;
            if (k >= 8) {
                const std::int64_t c = value("kup");
                show(table.koszt[std::size_t(k - 6)], c);
                costs += c;
            }
        }
        show(table.przychod[11], revenue);
        show(table.koszt[5], costs);
        show(table.dochod[10], income);
        show(table.zaliczka[10], advance);
        form.TabStrip1->setCurrentIndex(0);
        window_->show();
        QCoreApplication::processEvents();
        return *window_;
    }
    void close() { window_.reset(); }

private:
    std::unique_ptr<QDialog> window_;
};

// What a window shows, for comparing two (untimed): its title, and each label's, box's,
// button's and tab's text, state and place, in the order of the widgets' tree.
QStringList visibleState(QWidget& window)
{
    QStringList seen{window.windowTitle()};
    for (QWidget* w : window.findChildren<QWidget*>()) {
        QString item = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ')
                       + QString::number(w->isVisibleTo(&window));
        if (auto* l = qobject_cast<QLabel*>(w))
            item += QLatin1Char(' ') + l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            item += QLatin1Char(' ') + e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            item += QLatin1Char(' ') + p->toPlainText();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            item += QLatin1Char(' ') + b->text() + QLatin1Char(' ') + QString::number(b->isChecked());
        else if (auto* d = qobject_cast<QDateEdit*>(w))
            item += QLatin1Char(' ') + d->text();
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            item += QLatin1Char(' ') + QString::number(t->currentIndex());
        seen << item;
    }
    return seen;
}

constexpr int WindowsPerIteration = 50;

// The window's floor: the reads and the store through the C API alone (`Reads`), or with
// the same form built, filled, shown and painted beside them (`Form`).
enum class Pit11FloorKind { Reads, Form };

void pit11Window(benchmark::State& state, Pit11FloorKind kind)
{
    Pit11Run r;
    db::Database& d = r.ctx.db();
    // one window untimed, as the first of the session; its record gives the floor the
    // settings' fields and the table's columns
    r.choose(1);
    tax::PokazPIT11(r.ctx);
    QStringList columns;
    for (const QString& c : d.columnNames(QStringLiteral("SELECT * FROM PIT11")))
        columns << c;
    Pit11Floor floorRun(d, storedRecord(d), columns);
    Pit11FormFloor form;
    if (kind == Pit11FloorKind::Form) { // and the floor's first form, untimed too
        floorRun.run(1);
        form.show(floorRun);
        form.close();
    }
    bench::Times figure, floor, gathering, forms;
    bench::Pairs pairs;
    int round = 0;
    for (auto _ : state) {
        bench::Times f, g;
        for (int k = 0; k < WindowsPerIteration; ++k) {
            const int prc = 1 + (k * 199 + round * 37 + 5) % Employees;
            r.choose(prc);
            // the figure: from the second month dialog's answer to the window shown
            bench::Times one;
            QStringList byWindowShown;
            const auto w0 = std::chrono::steady_clock::now();
            const double c0 = bench::processorSeconds();
            r.dialogs.shown = [&](QDialog& window) {
                one = {std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count(),
                       bench::processorSeconds() - c0};
                bench::toggleCount(bench::Step::Figure);
                if (kind == Pit11FloorKind::Form)
                    byWindowShown = visibleState(window);
            };
            bench::toggleCount(bench::Step::Figure);
            tax::PokazPIT11(r.ctx);
            r.dialogs.shown = nullptr;
            if (one.wall == 0 || !r.dialogs.asked.isEmpty()) {
                state.SkipWithError("the PIT-11 window was not shown");
                return;
            }
            const std::vector<bench::PlainValue> byWindow = storedRecord(d);
            // the window's data work alone (gathered and stored again, as the window does)
            gathering += bench::timesOf([&] {
                const tax::OkresPIT11 okres{prc, 2002, 1, 2002, 12};
                tax::BazaPIT11(d, r.ctx.stale, prc, tax::PobierzDane(d, okres), Today);
            });
            g += bench::timesOf([&] { floorRun.run(prc); }, bench::Step::Floor);
            if (storedRecord(d) != byWindow) {
                state.SkipWithError("the floor stored another record than the window");
                return;
            }
            if (kind == Pit11FloorKind::Form) {
                QDialog* shown = nullptr;
                const bench::Times t = bench::timesOf([&] { shown = &form.show(floorRun); }, bench::Step::Floor);
                const bool same = visibleState(*shown) == byWindowShown;
                form.close();
                if (!same) {
                    state.SkipWithError("the floor's form shows other than the window");
                    return;
                }
                g += t;
                forms += t;
            }
            f += one;
        }
        ++round;
        figure += f;
        floor += g;
        pairs.add(f, g);
        state.SetIterationTime(f.wall);
    }
    bench::figureFloorAndGoal(state, figure, floor, 2);
    pairs.report(state);
    state.counters["windows"] = WindowsPerIteration;
    // of the figure, the totals gathered and the record stored, and that part against the floor
    state.counters["gather_cpu_ms"] = benchmark::Counter(gathering.cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["gather_ratio"] = floor.cpu > 0 ? gathering.cpu / floor.cpu : 0;
    if (kind == Pit11FloorKind::Form) // of the floor, the form's part
        state.counters["form_cpu_ms"] = benchmark::Counter(forms.cpu * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_Pit11WindowAgainstCApi(benchmark::State& state) { pit11Window(state, Pit11FloorKind::Reads); }
BENCHMARK(BM_Pit11WindowAgainstCApi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

void BM_Pit11WindowAgainstTheSameForm(benchmark::State& state) { pit11Window(state, Pit11FloorKind::Form); }
BENCHMARK(BM_Pit11WindowAgainstTheSameForm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

// One employee's form printed from the window: both pages into a PDF, beside the same pages
// painted by the engine in a fresh process.
void BM_Pit11PrintoutAgainstItsPages(benchmark::State& state)
{
    Pit11Run r;
    const QString recording = r.file("strony.bin");
    const QString floorPdf = r.file("podloga.pdf");
    bench::Times figure, floor;
    int prc = 17;
    // the first printout of the process untimed (fonts and pictures found)
    r.choose(prc);
    tax::PokazPIT11(r.ctx);
    tax::DrukujPIT11(r.ctx);
    double pages = 0;
    for (auto _ : state) {
        prc += 613;
        r.choose(prc);
        tax::PokazPIT11(r.ctx);
        r.printer->gathered = {};
        r.printer->jobs = 0;
        const bench::Times f = bench::timesOf([&] { tax::DrukujPIT11(r.ctx); }, bench::Step::Figure);
        r.printer->gathering = true;
        tax::DrukujPIT11(r.ctx);
        r.printer->gathering = false;
        pages = double(r.printer->gathered.pages.size());
        bench::record(r.printer->gathered, recording);
        const std::optional<bench::Times> engine = bench::floorInFreshProcess(recording, floorPdf);
        if (!engine || pages != 2) {
            state.SkipWithError("the two pages were not printed and painted");
            return;
        }
        figure += f;
        floor += *engine;
        state.SetIterationTime(f.wall);
    }
    state.counters["pages"] = pages;
    // a job a page: both PDFs of the figure, against the floor's one
    state.counters["figure_pdf_kb"] =
        double(QFileInfo(r.printer->jobPath(1)).size() + QFileInfo(r.printer->jobPath(2)).size()) / 1024;
    state.counters["floor_pdf_kb"] = double(QFileInfo(floorPdf).size()) / 1024;
    bench::figureFloorAndGoal(state, figure, floor, 1.2);
}
BENCHMARK(BM_Pit11PrintoutAgainstItsPages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(10));

// Every employee's form laid out over the pictures (or over none), into one PDF.
qint64 formsOfEveryone(Pit11Year& y, const QString& pictures, const QString& pdf)
{
    report::PageSet all;
    for (int prc = 1; prc <= Employees; ++prc) {
        const tax::OkresPIT11 okres{prc, 2002, 1, 2002, 12};
        tax::BazaPIT11(*y.d, y.stale, prc, tax::PobierzDane(*y.d, okres), Today);
        core::DataCommand& command = y.de.command(QStringLiteral("PIT11"));
        const report::DataSet rows = core::readDataSet(command);
        command.close();
        for (const report::Report* layout : {&tax::dtrPIT11(), &tax::dtrPIT11_2()}) {
            report::PageSet set =
                report::layOut(report::ReportRun(*layout).setToday(Today).setPictureFolder(pictures), rows);
            if (all.pages.empty())
                all = std::move(set);
            else
                std::move(set.pages.begin(), set.pages.end(), std::back_inserter(all.pages));
        }
    }
    report::writePdf(all, pdf);
    return QFileInfo(pdf).size();
}

// The PDF of every form with the pictures and without them (their folder empty: a thin frame
// stands in for each).
void BM_Pit11PicturesInThePdf(benchmark::State& state)
{
    Pit11Year y;
    qint64 with = 0, without = 0;
    for (auto _ : state) {
        with = formsOfEveryone(y, y.pictures, y.file("z.pdf"));
        without = formsOfEveryone(y, y.none, y.file("bez.pdf"));
    }
    state.counters["pdf_MB"] = double(with) / 1e6;
    state.counters["pdf_without_pictures_MB"] = double(without) / 1e6;
    state.counters["pictures_MB"] = double(with - without) / 1e6;
}
BENCHMARK(BM_Pit11PicturesInThePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
