// Every window's refusal names the fields by the labels the window shows. A second program on
// the file (desk A) changes a field of the record this desk's window shows (a yearly form's
// record, the desk's own, is changed at this desk outside the window); this desk changes
// the same field and saves (or deletes the record): the one box shown lists the fields the
// other desk changed, each by a text found on the window itself (a label, a frame's title, a
// check box's text, a visible grid column's caption; a table's box by its column's header and
// its line's caption, "Przychód (3. Emerytury - renty krajowe)"), never by a column's name.
// A refused deletion says the record was not deleted, what the file holds now and what to do.
#include "MainFixture.h"
#include "support/EtykietyOkna.h"

#include "absences/ui/frmRejUrl.h"
#include "absences/ui/frmRejZwoln.h"
#include "app/Hasla.h"
#include "app/StartRecordsets.h"
#include "app/Uzytkownicy.h"
#include "app/frmHaslo.h"
#include "app/frmLogLista.h"
#include "config/Wzory.h"
#include "config/modKonfig.h"
#include "config/ui/frmStaleProgramu.h"
#include "contracts/ui/frmHON.h"
#include "contracts/ui/frmUOD.h"
#include "contracts/ui/frmUZL.h"
#include "core/AppContext.h"
#include "core/DataEnvironment.h"
#include "core/UslugiDruku.h"
#include "db/Database.h"
#include "employees/ui/frmPrac.h"
#include "hrdocs/ui/frmRodzina.h"
#include "hrdocs/ui/frmUmoP.h"
#include "payroll/nadg/Nadgodziny.h"
#include "payroll/RejestrPlac.h"
#include "payroll/ui/frmNadg.h"
#include "refdata/KalendarzDane.h"
#include "refdata/ui/frmDniWolne.h"
#include "refdata/ui/frmDniWolnePr.h"
#include "refdata/ui/frmKonta.h"
#include "refdata/ui/frmMPRACY.h"
#include "refdata/ui/frmUS.h"
#include "payroll/ui/frmPlace.h"
#include "payroll/ui/frmSkladnikiPlac.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TanieHasla.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"
#include "tax/Pit40.h"
#include "tax/RekordFormularza.h"
#include "tax/ui/frmListaPIT4.h"
#include "tax/ui/frmPIT11.h"
#include "tax/ui/frmPIT40.h"
#include "tax/ui/frmPIT8B.h"
#include "ui/EtykietaPola.h"
#include "zus/ui/frmListaDRA.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <type_traits>

namespace {

namespace wt = windowtest;

template <class T = QWidget>
T& c(QWidget& w, const QString& nazwa)
{
    return wt::control<T>(w, nazwa);
}

// Two leaves and two sick leaves of employee 7; the later one is shown first.
void okresy(db::Database& d)
{
    testmain::pracownik(d, 7, QStringLiteral("Kowal"));
    for (int dzien : {4, 11}) {
        d.exec(QStringLiteral("INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj, il_dni, Kwota, KodZUS) VALUES (7, "
                              "'Kowal', ?, ?, 0, 5, 0, '100')"),
               {QDate(2002, 3, dzien), QDate(2002, 3, dzien + 4)});
        d.exec(QStringLiteral("INSERT INTO ZW (prc_id, Naz, Data, data_do, st_proc, Kwota, l4_seria) VALUES (7, "
                              "'Kowal', ?, ?, 800000, 0, 'AA')"),
               {QDate(2002, 3, dzien), QDate(2002, 3, dzien + 4)});
    }
}

void deklaracjePIT4(db::Database& d)
{
    for (int nr : {1, 2})
        d.exec(QStringLiteral("INSERT INTO PIT4 (Rok, Mies, id_dekl, us, Imie, kup_1, przy_1, nr_p_1) VALUES (2002, 3, "
                              "?, 'US Kraków', 'Anna', 100000, 3, 1)"),
               {nr});
}

// A yearly form's working record: one row of its table.
void formularz(db::Database& d, const char* tabela, const char* urzad)
{
    d.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('US Kraków')").arg(QLatin1String(tabela), QLatin1String(urzad)));
}

tax::RekordRoboczy roboczy(core::AppContext& ctx, const char* tabela)
{
    return *tax::CzytajRoboczy(ctx.db(), QString::fromLatin1(tabela));
}

std::unique_ptr<QDialog> oknoNadgodzin(core::AppContext& ctx)
{
    ctx.stale.SzczegRejNadg = false;
    ctx.stale.NazwaNGS = {QStringLiteral("50%"),
                          QStringLiteral("100%"),
                          QStringLiteral("nocne"),
                          QString(),
                          QString(),
                          QString(),
                          QString()};
    ctx.stale.RowNG4.fill(QStringLiteral("1"));
    ctx.WczytajWzory();
    return std::make_unique<payroll::frmNadg>(ctx);
}

// Two months of a calendar (0: the general one; March shown first).
void kalendarz(db::Database& d, int prcId)
{
    if (prcId != 0)
        testmain::pracownik(d, prcId, QStringLiteral("Kowal"));
    for (int mies : {2, 3})
        testkal::wstaw(d, {{prcId, 2002, mies}, {}, {}, {}});
}

// Two DRA declarations, 20020201 and 20020301 (shown first).
void deklaracjeDRA(db::Database& d)
{
    for (const char* rm : {"200202", "200203"})
        d.exec(QStringLiteral("INSERT INTO ZUS (ROKMIES, ID_DEKL, dzial, kedu) VALUES (?, '01', 'Biuro', 'T')"),
               {QString::fromLatin1(rm)});
}

// The accounts Ewa and Jan, both with both rights.
void konta(db::Database& d)
{
    for (const char* n : {"Ewa", "Jan"})
        d.exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES (?, ?, 3)"),
               {QString::fromLatin1(n), core::SkrotHasla(QString(), testsupport::TanieHasla)});
}

// The program's settings as the run reads them at start.
void stale(core::AppContext& ctx)
{
    ctx.de().command(QStringLiteral("KON")).openIfClosed();
    config::WczytajStale(ctx.de().rsKON, ctx.stale, ctx.appDir);
}

// The users' list, Jan's account shown.
std::unique_ptr<QDialog> oknoKont(core::AppContext& ctx)
{
    core::OtworzStartoweRecordsety(ctx);
    auto w = std::make_unique<core::frmLogLista>(ctx);
    auto& l = wt::control<QTreeWidget>(*w, QStringLiteral("lvwLista"));
    l.setCurrentItem(l.findItems(QStringLiteral("Jan"), Qt::MatchExactly).value(0));
    return w;
}

// Types into a box, and leaves it (where leaving a changed box stores the record).
void wejdzIWpisz(QLineEdit& p, const QString& t)
{
    wt::focusIn(p);
    p.setText(t);
}

// A window saving one record: its rows, how this desk opens it, what it types into one box,
// what desk A changes in the same field before, and how the save is made.
struct Okno {
    const char* nazwa;
    std::function<void(db::Database&)> dane;
    std::function<std::unique_ptr<QDialog>(core::AppContext&, config::Wzory&)> otworz;
    std::function<void(QDialog&)> wpisz;
    const char* zmianaA;
    std::function<void(QDialog&)> zapisz;
    // the record is the desk's own (a yearly form's working record), which no other desk
    // reaches: `zmianaA` changes it at this desk, outside the window
    bool wlasny = false;
};

void PrintTo(const Okno& o, std::ostream* os) { *os << o.nazwa; }

void wybierzPierwszy(QTreeWidget& l) { l.setCurrentItem(l.topLevelItem(0)); }

void wybierz(QTreeWidget& l, const char* tekst)
{
    l.setCurrentItem(l.findItems(QString::fromUtf8(tekst), Qt::MatchExactly).value(0));
}

std::vector<Okno> okna()
{
    const auto leave = [](const char* box) {
        return [box](QDialog& w) { wt::focusOut(c<QLineEdit>(w, QString::fromLatin1(box))); };
    };
    const auto typeInto = [](const char* box, const char* t) {
        return [box, t](QDialog& w) { wejdzIWpisz(c<QLineEdit>(w, QString::fromLatin1(box)), QString::fromUtf8(t)); };
    };
    return {
        {"frmRejUrl", okresy,
         [](core::AppContext& ctx, config::Wzory&) { return std::make_unique<absences::frmRejUrl>(ctx); },
         typeInto("txtKodZUS", "111"), "UPDATE URL SET KodZUS = '222' WHERE Data = '2002-03-11'",
         [](QDialog& w) { wybierzPierwszy(c<QTreeWidget>(w, QStringLiteral("lvwLista"))); }},
        {"frmRejZwoln", okresy,
         [](core::AppContext& ctx, config::Wzory&) { return std::make_unique<absences::frmRejZwoln>(ctx); },
         typeInto("txtSeria", "BB"), "UPDATE ZW SET l4_seria = 'CC' WHERE Data = '2002-03-11'",
         [](QDialog& w) { wybierzPierwszy(c<QTreeWidget>(w, QStringLiteral("lvwLista"))); }},
        {"frmListaPIT4", deklaracjePIT4,
         [](core::AppContext& ctx, config::Wzory&) { return std::make_unique<tax::frmListaPIT4>(ctx); },
         typeInto("txtImie", "Ewa"), "UPDATE PIT4 SET Imie = 'Zofia' WHERE id_dekl = 2",
         [](QDialog& w) {
             auto& l = c<QListWidget>(w, QStringLiteral("lstLista"));
             l.setCurrentItem(l.findItems(QStringLiteral("20020301"), Qt::MatchExactly).value(0));
         }},
        {"frmPIT11", [](db::Database& d) { formularz(d, "PIT11", "us"); },
         [](core::AppContext& ctx, config::Wzory&) {
             return std::make_unique<tax::frmPIT11>(ctx, roboczy(ctx, "PIT11"));
         },
         typeInto("txtPrzychod_3", "1700"), "UPDATE PIT11 SET przy_3 = 20000000", leave("txtPrzychod_3"), true},
        {"frmPIT8B", [](db::Database& d) { formularz(d, "PIT8B", "adresus"); },
         [](core::AppContext& ctx, config::Wzory&) {
             return std::make_unique<tax::frmPIT8B>(ctx, roboczy(ctx, "PIT8B"));
         },
         typeInto("txtPrzychod_0", "1700"), "UPDATE PIT8B SET przy1 = 20000000", leave("txtPrzychod_0"), true},
        {"frmPIT40", [](db::Database& d) { formularz(d, "PIT40", "us"); },
         [](core::AppContext& ctx, config::Wzory& wzory) {
             return std::make_unique<tax::frmPIT40>(ctx, wzory, tax::OkresPIT40{7, 2002, 1, 2002, 12}, tax::DanePIT40{},
                                                    tax::WynikPIT40{roboczy(ctx, "PIT40"), false});
         },
         typeInto("txtPrzychod_2", "1700"), "UPDATE PIT40 SET prz2 = 20000000", leave("txtPrzychod_2"), true},
        {"frmPrac",
         [](db::Database& d) {
             testmain::pracownik(d, 1, QStringLiteral("Adamczyk"));
             testmain::pracownik(d, 2, QStringLiteral("Bąk"));
         },
         [](core::AppContext& ctx, config::Wzory&) -> std::unique_ptr<QDialog> {
             core::OtworzStartoweRecordsety(ctx);
             auto w = std::make_unique<employees::frmPrac>(ctx, 0);
             c<QTabWidget>(*w, QStringLiteral("tabDane")).setCurrentIndex(2); // "Dane pracownicze"
             return w;
         },
         typeInto("txt_3_placazas", "3500,50"), "UPDATE PRACPR SET placa_zas = 40000000 WHERE PRC_ID = 1",
         [](QDialog& w) {
             auto& l = c<QTreeWidget>(w, QStringLiteral("lvwLista"));
             l.setCurrentItem(l.findItems(QStringLiteral("002"), Qt::MatchExactly, 0).value(0));
         }},
        {"frmNadg", testmain::listaNadgodzin, [](core::AppContext& ctx, config::Wzory&) { return oknoNadgodzin(ctx); },
         [](QDialog& w) {
             auto& m = static_cast<payroll::frmNadg&>(w).model();
             m.setData(m.index(0, 4), QStringLiteral("2"), Qt::EditRole); // the hours of "100%"
         },
         "UPDATE NADG200201 SET C2 = 3 WHERE PRC_ID = 8", [](QDialog&) {}},
        // the dictionaries: the office shown, saved before "&Nowy" asks for a number
        {"frmUS", [](db::Database&) {},
         [](core::AppContext& ctx, config::Wzory&) { return std::make_unique<refdata::frmUS>(ctx); },
         typeInto("txtMiasto", "Radom"), "UPDATE US SET miasto = 'Kielce' WHERE US_ID = 3",
         [](QDialog& w) { c<QAbstractButton>(w, QStringLiteral("cmdNowy")).click(); }},
        {"frmMPRACY",
         [](db::Database& d) {
             d.exec(QStringLiteral("INSERT INTO M_PRACY (MP_ID, Nazwa, zza) VALUES (1, 'Biuro', 1)"));
         },
         [](core::AppContext& ctx, config::Wzory&) { return std::make_unique<refdata::frmMPRACY>(ctx); },
         typeInto("txtGmina", "Radom"), "UPDATE M_PRACY SET gmina = 'Kielce' WHERE MP_ID = 1",
         [](QDialog& w) { c<QAbstractButton>(w, QStringLiteral("cmdNowy")).click(); }},
        // the calendars: a day's box of March, saved by choosing February
        {"frmDniWolne", [](db::Database& d) { kalendarz(d, 0); },
         [](core::AppContext& ctx, config::Wzory&) { return std::make_unique<refdata::frmDniWolne>(ctx); },
         typeInto("txtOpis_4", "święto"), "UPDATE KALENDARZ SET Opis4 = 'wolne' WHERE PrcId = 0 AND Mies = 3",
         [](QDialog& w) { wybierzPierwszy(c<QTreeWidget>(w, QStringLiteral("lvwLista"))); }},
        {"frmDniWolnePr", [](db::Database& d) { kalendarz(d, 7); },
         [](core::AppContext& ctx, config::Wzory&) { return std::make_unique<refdata::frmDniWolnePr>(ctx); },
         [](QDialog& w) {
             wejdzIWpisz(c<QLineEdit>(w, QStringLiteral("txtSymb_4")), QStringLiteral("U"));
             c<QCheckBox>(w, QStringLiteral("chkWolny_5")).click();
         },
         "UPDATE KALENDARZ SET Sym4 = 'C', Dz5 = 2 WHERE PrcId = 7 AND Mies = 3",
         [](QDialog& w) { wybierzPierwszy(c<QTreeWidget>(w, QStringLiteral("lvwListaM"))); }},
        // the DRA declarations: a box of the insurances' table, saved by choosing the other one
        {"frmListaDRA", deklaracjeDRA,
         [](core::AppContext& ctx, config::Wzory&) { return std::make_unique<zus::frmListaDRA>(ctx); },
         [](QDialog& w) {
             wejdzIWpisz(c<QLineEdit>(w, QStringLiteral("txtRE_UB")), QStringLiteral("10"));
             wejdzIWpisz(c<QLineEdit>(w, QStringLiteral("txtNaglMies")), QStringLiteral("04"));
         },
         "UPDATE ZUS SET Frprc = 200000, mies_tyt = '05' WHERE ROKMIES = '200203'",
         [](QDialog& w) {
             auto& l = c<QListWidget>(w, QStringLiteral("lstLista"));
             l.setCurrentItem(l.findItems(QStringLiteral("20020201"), Qt::MatchExactly).value(0));
         }},
        // the settings: the payer's name, stored with "&OK"
        {"frmStaleProgramu", [](db::Database&) {},
         [](core::AppContext& ctx, config::Wzory&) {
             stale(ctx);
             return std::make_unique<config::frmStaleProgramu>(ctx, nullptr);
         },
         typeInto("txtNazwaUzCz1", "Firma B"), "UPDATE KON SET Wart = 'Firma A' WHERE Num = 300",
         [](QDialog& w) { c<QAbstractButton>(w, QStringLiteral("Command1")).click(); }},
        // the users: Jan's name and rights, saved by choosing Ewa
        {"frmLogLista", konta, [](core::AppContext& ctx, config::Wzory&) { return oknoKont(ctx); },
         [](QDialog& w) {
             auto& nazwa = c<QLineEdit>(w, QStringLiteral("Text2"));
             nazwa.setText(QStringLiteral("Janek"));
             emit nazwa.textEdited(nazwa.text());
             c<QCheckBox>(w, QStringLiteral("chkKadry")).click();
         },
         "UPDATE UZYTKOWNICY SET Typ = 1 WHERE Nazwa = 'Jan'",
         [](QDialog& w) { wybierz(c<QTreeWidget>(w, QStringLiteral("lvwLista")), "Ewa"); }},
        // Jan's own password, changed at the other desk while his window is open
        {"frmHaslo", konta,
         [](core::AppContext& ctx, config::Wzory&) -> std::unique_ptr<QDialog> {
             core::OtworzStartoweRecordsety(ctx);
             ctx.limityHasla = testsupport::TanieHasla;
             ctx.BiezacyUzytkownik = QStringLiteral("Jan");
             core::ZnajdzKonto(ctx.de(), ctx.BiezacyUzytkownik); // read at the login
             return std::make_unique<core::frmHaslo>(ctx);
         },
         [](QDialog& w) {
             for (const char* box : {"txtHaslo2", "txtHaslo3"})
                 c<QLineEdit>(w, QString::fromLatin1(box)).setText(QStringLiteral("nowe"));
         },
         "UPDATE UZYTKOWNICY SET haslo = 'inne' WHERE Nazwa = 'Jan'",
         [](QDialog& w) { c<QAbstractButton>(w, QStringLiteral("cmdOK")).click(); }},
    };
}

class EtykietyOdmow : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
        ctx.Polaczenie = testdb::fullFile(plik);
        ctx.dialogs = &dialogs;
        ctx.zegar.setToday(QDate(2002, 3, 15));
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
        ctx.db().exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (3, 'Urząd Skarbowy Kraków')"));
        deskA = db::Database::openExisting(plik);
    }
    // The refusals' boxes shown (not the questions asked).
    QStringList odmowy() const { return dialogs.messages().filter(QRegularExpression(QStringLiteral("^Rekord "))); }
    // Where the other change of the window's record is made: another program on the file,
    // or this desk outside the window for a record of its own.
    db::Database& zmieniajacy(const Okno& o) { return o.wlasny ? ctx.db() : *deskA; }
    // The one box shown: its fields, each among the window's own texts.
    void poleWsrodEtykiet(QWidget& w)
    {
        dialogs.verifyAllUsed();
        const QStringList pokazane = odmowy();
        ASSERT_EQ(1, pokazane.size()) << dialogs.logText().toStdString();
        const QStringList pola = testsupport::polaOdmowy(pokazane.front());
        ASSERT_FALSE(pola.isEmpty()) << pokazane.front().toStdString();
        const QStringList etykiety = testsupport::etykietyOkna(w);
        for (const QString& p : pola)
            EXPECT_TRUE(testsupport::etykietaOkna(p, etykiety)) << p.toStdString() << " in\n"
                                                                << pokazane.front().toStdString();
    }

    QTemporaryDir katalog;
    QString plik;
    core::AppContext ctx;
    config::Wzory wzory{config::ZrodlaZmiennych{}, &dialogs};
    std::unique_ptr<db::Database> deskA;
};

class EtykietyOdmowOkien : public EtykietyOdmow, public ::testing::WithParamInterface<Okno> {};

TEST_P(EtykietyOdmowOkien, TheRefusalNamesTheFieldByALabelTheWindowShows)
{
    const Okno& o = GetParam();
    o.dane(ctx.db());
    auto w = o.otworz(ctx, wzory);
    zmieniajacy(o).exec(QString::fromUtf8(o.zmianaA));
    dialogs.expectMessageStartingWith(QStringLiteral("Rekord ")).withIcon(ui::Icon::Critical);
    o.wpisz(*w);
    o.zapisz(*w);
    poleWsrodEtykiet(*w);
}

// Another program's rule on the file (a trigger) refuses the same save: the box names the
// record as the window names it and says what happened, never by the file's names of the table
// or its columns, which no window shows.
TEST_P(EtykietyOdmowOkien, ARuleOfTheFileIsToldWithoutTheFilesNames)
{
    const Okno& o = GetParam();
    o.dane(ctx.db());
    auto w = o.otworz(ctx, wzory);
    static const QRegularExpression zmiana(QStringLiteral("^UPDATE (\\w+) "));
    const QString tabela = zmiana.match(QString::fromUtf8(o.zmianaA)).captured(1);
    ASSERT_FALSE(tabela.isEmpty());
    zmieniajacy(o).exec(
        QStringLiteral("CREATE TRIGGER odmowa BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'odmowa'); END")
            .arg(tabela));
    dialogs.expectMessageStartingWith(QStringLiteral("Rekord ")).withIcon(ui::Icon::Critical);
    o.wpisz(*w);
    o.zapisz(*w);
    ASSERT_TRUE(dialogs.verifyAllUsed()) << dialogs.logText().toStdString();
    const QString tekst = odmowy().value(0);
    EXPECT_TRUE(tekst.endsWith(
        QStringLiteral(" nie został zapisany: narusza regułę zapisaną w bazie danych. Zmiany nie zostały zapisane.")))
        << tekst.toStdString();
    QStringList nazwy{tabela};
    for (const auto& r : ctx.db().query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela}))
        nazwy << r.front().toText();
    for (const QString& n : nazwy)
        EXPECT_FALSE(tekst.contains(
            QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(n) + QStringLiteral("\\b"))))
            << n.toStdString() << " in\n"
            << tekst.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Okna, EtykietyOdmowOkien, ::testing::ValuesIn(okna()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// A deletion refused over the other desk's change: the box says so, shows the changed field
// by its label with the file's value (where the window deletes through a checked row; a
// shared recordset's deletion names no field), and what to do for a deletion; the window
// shows the record as the file holds it.
struct Usuwanie {
    const char* nazwa;
    std::function<void(db::Database&)> dane;
    std::function<std::unique_ptr<QDialog>(core::AppContext&)> otworz;
    const char* zmianaA;
    const char* pytanie;
    const char* przycisk;
    const char* wBazie;         // the field's line, or none
    const char* boks = nullptr; // a box of the changed field, and what it shows afterwards
    const char* pokazuje = nullptr;
    const char* wpisany = nullptr; // a box of another field the clerk types into before deleting
};

void PrintTo(const Usuwanie& u, std::ostream* os) { *os << u.nazwa; }

const Usuwanie Usuwania[] = {
    {"frmRejUrl", okresy, [](core::AppContext& ctx) { return std::make_unique<absences::frmRejUrl>(ctx); },
     "UPDATE URL SET KodZUS = '222' WHERE Data = '2002-03-11'", "Czy na pewno usunąć wprowadzony urlop ?", "cmdUsun",
     "Kod ZUS: 222"},
    {"frmListaPIT4", deklaracjePIT4, [](core::AppContext& ctx) { return std::make_unique<tax::frmListaPIT4>(ctx); },
     "UPDATE PIT4 SET Imie = 'Zofia' WHERE id_dekl = 2", "Czy na pewno usunąć wybraną pozycję ?", "cmdUsun",
     "Imię: Zofia"},
    {"frmNadg", testmain::listaNadgodzin, oknoNadgodzin, "UPDATE NADG200201 SET UWAGI = 'uwagi A' WHERE PRC_ID = 8",
     "Czy na pewno usunąć zaznaczoną osobę ?", "Command5", "UWAGI: uwagi A"},
    // the dictionaries and calendars: what was typed since the showing gives way to the file
    {"frmUS", [](db::Database&) {}, [](core::AppContext& ctx) { return std::make_unique<refdata::frmUS>(ctx); },
     "UPDATE US SET miasto = 'Kielce' WHERE US_ID = 3",
     "Czy na pewno usunąć informaję o tym Urzędzie Skarbowym z bazy danych programu?", "cmdUsun", "Miasto: Kielce",
     "txtMiasto", "Kielce", "txtUlica"},
    {"frmMPRACY",
     [](db::Database& d) {
         d.exec(QStringLiteral("INSERT INTO M_PRACY (MP_ID, Nazwa, zza, gmina) VALUES (1, 'Biuro', 1, 'Radom')"));
     },
     [](core::AppContext& ctx) { return std::make_unique<refdata::frmMPRACY>(ctx); },
     "UPDATE M_PRACY SET gmina = 'Kielce' WHERE MP_ID = 1", "Czy na pewno usunąć ?", "cmdUsun", "Gmina: Kielce",
     "txtGmina", "Kielce", "txtNazwa"},
    {"frmDniWolne", [](db::Database& d) { kalendarz(d, 0); },
     [](core::AppContext& ctx) { return std::make_unique<refdata::frmDniWolne>(ctx); },
     "UPDATE KALENDARZ SET Opis4 = 'wolne' WHERE PrcId = 0 AND Mies = 3",
     "Czy na pewno chcesz usunąć miesiąc z listy dni wolnych ?", "Command3", "Opis (04): wolne", "txtOpis_4", "wolne",
     "txtOpis_5"},
    {"frmListaDRA", deklaracjeDRA, [](core::AppContext& ctx) { return std::make_unique<zus::frmListaDRA>(ctx); },
     "UPDATE ZUS SET id_deklarp = 'ID-A' WHERE ROKMIES = '200203'", "Czy na pewno usunąć wybraną pozycję ?", "cmdUsun",
     nullptr, "txtID", "ID-A"},
    {"frmLogLista", konta, oknoKont, "UPDATE UZYTKOWNICY SET Typ = 1 WHERE Nazwa = 'Jan'",
     "Usunięty użytkownik nie będzie mógł się więcej zalogować do programu. Usunąć ?", "cmdUsun", nullptr},
};

class EtykietyOdmowUsuwania : public EtykietyOdmow, public ::testing::WithParamInterface<Usuwanie> {};

TEST_P(EtykietyOdmowUsuwania, ARefusedDeletionShowsTheFileAndSaysToDeleteAgain)
{
    const Usuwanie& u = GetParam();
    u.dane(ctx.db());
    auto w = u.otworz(ctx);
    deskA->exec(QString::fromUtf8(u.zmianaA));
    QString wpisanyPrzed;
    if (u.wpisany) {
        auto& p = c<QLineEdit>(*w, QString::fromLatin1(u.wpisany));
        wpisanyPrzed = p.text();
        wejdzIWpisz(p, QStringLiteral("wpisane tutaj"));
    }
    dialogs.expectQuestion(QString::fromUtf8(u.pytanie), true);
    dialogs.expectMessageStartingWith(QStringLiteral("Rekord ")).withIcon(ui::Icon::Critical);
    c<QAbstractButton>(*w, QString::fromLatin1(u.przycisk)).click();
    if (u.wBazie)
        poleWsrodEtykiet(*w);
    else
        dialogs.verifyAllUsed();
    const QString tekst = odmowy().value(0);
    EXPECT_TRUE(tekst.contains(
        QStringLiteral(" został zmieniony przez innego użytkownika po odczytaniu. Rekord nie został usunięty.\n")))
        << tekst.toStdString();
    if (u.wBazie)
        EXPECT_TRUE(tekst.contains(QStringLiteral("W bazie jest teraz:\n") + QString::fromUtf8(u.wBazie) + "\n"))
            << tekst.toStdString();
    if (u.boks)
        EXPECT_EQ(QString::fromUtf8(u.pokazuje), c<QLineEdit>(*w, QString::fromLatin1(u.boks)).text());
    if (u.wpisany)
        EXPECT_EQ(wpisanyPrzed, c<QLineEdit>(*w, QString::fromLatin1(u.wpisany)).text()) << "the file's value";
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("usuń go ponownie, jeśli nadal ma zostać usunięty.")))
        << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("Zapisz ponownie"))) << tekst.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Okna, EtykietyOdmowUsuwania, ::testing::ValuesIn(Usuwania),
                         [](const ::testing::TestParamInfo<Usuwanie>& i) { return std::string(i.param.nazwa); });

// The payroll register, the pay components, the family, the employment contracts, the civil
// contracts and the overtime grid: the same, each window saving in its own way (a question on
// leaving included).

// A window whose constructor takes the print services too, which it keeps while it lives.
struct Druk {
    explicit Druk(core::AppContext& ctx) : druk(ctx) {}
    core::UslugiDruku druk;
};
template <class O>
struct ZDrukiem : private Druk, public O {
    explicit ZDrukiem(core::AppContext& ctx) : Druk(ctx), O(ctx, druk.uslugi) {}
};
template <class O>
std::unique_ptr<QDialog> zDrukiem(core::AppContext& ctx)
{
    return std::make_unique<ZDrukiem<O>>(ctx);
}

// Two payroll months, March shown first.
void miesiace(db::Database& d)
{
    db::Recordset szpl, p, n, k;
    szpl.openTable(d, QStringLiteral("SZ_PL"));
    for (int mies : {2, 3})
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe, payroll::NowyMiesiac(d, szpl, p, n, k, 2002, mies).status);
}

// Two family members of employee 7, the second shown first.
void rodzina(db::Database& d)
{
    testmain::pracownik(d, 7, QStringLiteral("Kowal"));
    for (int rod : {1, 2})
        d.exec(QStringLiteral("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, miasto, inf_opis) VALUES (7, ?, "
                              "'Kowal', 'Ewa', 'Radom', '')"),
               {rod});
}

// Two employment contracts of employee 7, the second shown first.
void umowyOPrace(db::Database& d)
{
    testmain::pracownik(d, 7, QStringLiteral("Kowal"));
    for (int um : {1, 2})
        d.exec(QStringLiteral("INSERT INTO UMOP (prc_id, um_id, Imie_1, Naz, data_umowy, zawod_2, placa_zas, Opis) "
                              "VALUES (7, ?, 'Jan', 'Kowal', '2002-03-01', 'spawacz', 20000000, '')"),
               {um});
}

// Two civil contracts of employee 7 in `tabela` (its id `id`), the second shown first.
std::function<void(db::Database&)> umowyCywilne(const char* tabela, const char* id)
{
    return [tabela, id](db::Database& d) {
        testmain::pracownik(d, 7, QStringLiteral("Kowal"));
        for (int i : {1, 2})
            d.exec(QStringLiteral("INSERT INTO %1 (%2, prc_id, Naz, Imie, data_zaw, przedm, inf_opis) VALUES (?, 7, "
                                  "'Kowal', 'Jan', ?, 'sprzątanie', '')")
                       .arg(QString::fromLatin1(tabela), QString::fromLatin1(id)),
                   {i, QDate(2002, 3, i)});
    };
}

// A window saving one record in its own way: what it types, how it saves and what that asks
// around the refusal's box.
struct OknoKadr {
    const char* nazwa;
    std::function<void(db::Database&)> dane;
    std::function<std::unique_ptr<QDialog>(core::AppContext&)> otworz;
    std::function<void(QDialog&)> wpisz;
    const char* zmianaA;
    std::function<void(QDialog&, testsupport::GTestDialogs&)> zapisz;
};

void PrintTo(const OknoKadr& o, std::ostream* os) { *os << o.nazwa; }

void odmowa(testsupport::GTestDialogs& d)
{
    d.expectMessageStartingWith(QStringLiteral("Rekord ")).withIcon(ui::Icon::Critical);
}

// Saved by choosing the first entry of its list (a tree or a list).
template <class L>
std::function<void(QDialog&, testsupport::GTestDialogs&)> wybierzPierwszyW(const char* lista)
{
    return [lista](QDialog& w, testsupport::GTestDialogs& d) {
        odmowa(d);
        auto& l = c<L>(w, QString::fromLatin1(lista));
        if constexpr (std::is_same_v<L, QListWidget>)
            l.setCurrentRow(0);
        else
            wybierzPierwszy(l);
    };
}

template <class T>
std::function<void(QDialog&)> wpiszW(const char* pole, const char* tekst)
{
    return [pole, tekst](QDialog& w) {
        if constexpr (std::is_same_v<T, QPlainTextEdit>)
            c<T>(w, QString::fromLatin1(pole)).setPlainText(QString::fromUtf8(tekst));
        else
            c<T>(w, QString::fromLatin1(pole)).setText(QString::fromUtf8(tekst));
    };
}

std::vector<OknoKadr> oknaKadr()
{
    const auto umowa = [](const char* nazwa, const char* tabela, const char* id, const char* przedmiot,
                          std::unique_ptr<QDialog> (*otworz)(core::AppContext&), const char* zmianaA) {
        return OknoKadr{nazwa,   umowyCywilne(tabela, id),
                        otworz,  wpiszW<QPlainTextEdit>(przedmiot, "mycie okien"),
                        zmianaA, wybierzPierwszyW<QTreeWidget>("lvwLista")};
    };
    return {
        {"frmPlace", miesiace, [](core::AppContext& ctx) { return std::make_unique<payroll::frmPlace>(ctx); },
         wpiszW<QPlainTextEdit>("txtInfopis", "opis B"), "UPDATE PLACE SET inf_opis = 'opis A' WHERE Mies = '03'",
         wybierzPierwszyW<QTreeWidget>("lvwLista")},
        {"frmSkladnikiPlac", [](db::Database&) {},
         [](core::AppContext& ctx) -> std::unique_ptr<QDialog> {
             core::OtworzStartoweRecordsety(ctx);
             return std::make_unique<payroll::frmSkladnikiPlac>(ctx);
         },
         wpiszW<QLineEdit>("txtNazwa_5", "Premia B"), "UPDATE SZ_PL SET naz_sk = 'Premia A' WHERE NR = 5",
         [](QDialog& w, testsupport::GTestDialogs& d) {
             d.expectQuestion(QStringLiteral("Czy zapisać wprowadzone zmiany?"), true);
             odmowa(d);
             d.expectQuestion(QStringLiteral("Czy zamknąć okno bez zapisywania ?"), false);
             w.reject();
         }},
        {"frmRodzina", rodzina,
         [](core::AppContext& ctx) { return std::make_unique<hrdocs::frmRodzina>(ctx, 7, ctx.zegar.today()); },
         wpiszW<QLineEdit>("txtMiasto", "Kielce"), "UPDATE RODZINA SET miasto = 'Opole' WHERE ROD_ID = 2",
         wybierzPierwszyW<QListWidget>("lstLista")},
        {"frmUmoP", umowyOPrace, zDrukiem<hrdocs::frmUmoP>, wpiszW<QLineEdit>("txtPlacaZas", "2500,00"),
         "UPDATE UMOP SET placa_zas = 30000000 WHERE um_id = 2", wybierzPierwszyW<QTreeWidget>("lvwLista")},
        umowa("frmUZL", "UZL", "UZLID", "txtZlecenie", zDrukiem<contracts::frmUZL>, "UPDATE UZL SET przedm = 'pranie'"),
        umowa("frmUOD", "UOD", "UODID", "txtPrzedmiot", zDrukiem<contracts::frmUOD>,
              "UPDATE UOD SET przedm = 'pranie'"),
        umowa("frmHON", "HON", "HONID", "txtPrzedmiot", zDrukiem<contracts::frmHON>,
              "UPDATE HON SET przedm = 'pranie'"),
        // an amount of the bill, written with its words
        {"frmHON_Brutto", umowyCywilne("HON", "HONID"), zDrukiem<contracts::frmHON>,
         wpiszW<QLineEdit>("txtBrutto", "150,00"), "UPDATE HON SET Brutto = 2000000, Slownie2 = 'dwieście'",
         wybierzPierwszyW<QTreeWidget>("lvwLista")},
    };
}

class EtykietyOdmowKadr : public EtykietyOdmow, public ::testing::WithParamInterface<OknoKadr> {};

TEST_P(EtykietyOdmowKadr, TheRefusalNamesTheFieldByALabelTheWindowShows)
{
    const OknoKadr& o = GetParam();
    o.dane(ctx.db());
    auto w = o.otworz(ctx);
    deskA->exec(QString::fromUtf8(o.zmianaA));
    o.wpisz(*w);
    o.zapisz(*w, dialogs);
    poleWsrodEtykiet(*w);
}

INSTANTIATE_TEST_SUITE_P(Okna, EtykietyOdmowKadr, ::testing::ValuesIn(oknaKadr()),
                         [](const ::testing::TestParamInfo<OknoKadr>& i) { return std::string(i.param.nazwa); });

// Deleting what another desk changed, fields the window does not show among the changes (a
// member's earlier surname, the pay or an amount in words): the box lists what the window
// shows of the file now.
const Usuwanie UsuwaniaKadr[] = {
    {"frmRodzina", rodzina,
     [](core::AppContext& ctx) { return std::make_unique<hrdocs::frmRodzina>(ctx, 7, ctx.zegar.today()); },
     "UPDATE RODZINA SET Naz = 'Nowak', snaz = 'Kowal' WHERE ROD_ID = 2", "Czy na pewno usunąć wybraną osobę z listy ?",
     "cmdUsun", "Nazwisko: Nowak"},
    {"frmUmoP", umowyOPrace, zDrukiem<hrdocs::frmUmoP>,
     "UPDATE UMOP SET placa_zas = 30000000, Slownie = 'trzy tysiące' WHERE um_id = 2",
     "Czy na pewno usunąć zaznaczoną umowę o pracę ?", "cmdUsun", "Płaca zasadnicza: 3000,00"},
    {"frmHON", umowyCywilne("HON", "HONID"), zDrukiem<contracts::frmHON>,
     "UPDATE HON SET Brutto = 2000000, Slownie2 = 'dwieście' WHERE HONID = 2",
     "Czy na pewno usunąć zaznaczone honorarium ?", "cmdUsun", "Należność brutto: 200,00"},
};

INSTANTIATE_TEST_SUITE_P(OknaKadr, EtykietyOdmowUsuwania, ::testing::ValuesIn(UsuwaniaKadr),
                         [](const ::testing::TestParamInfo<Usuwanie>& i) { return std::string(i.param.nazwa); });

// An overtime group without a name heads a column without a title: the box names it by its
// group's number, never by the column of the file.
TEST_F(EtykietyOdmow, AnUnnamedOvertimeGroupIsNamedByItsNumber)
{
    testmain::listaNadgodzin(ctx.db());
    auto w = oknoNadgodzin(ctx);
    deskA->exec(QStringLiteral("UPDATE NADG200201 SET C4 = 3 WHERE PRC_ID = 8"));
    odmowa(dialogs);
    auto& m = static_cast<payroll::frmNadg&>(*w).model();
    m.setData(m.index(0, 6), QStringLiteral("2"), Qt::EditRole); // the hours of group 4
    dialogs.verifyAllUsed();
    EXPECT_EQ(QStringList{QStringLiteral("Grupa 4 bez nazwy")}, testsupport::polaOdmowy(odmowy().value(0)))
        << odmowy().value(0).toStdString();
}

// Desk A adds account 2 after this desk read the accounts; this desk renumbers its account 1 to
// 2, which its own list shows free: the file's key refuses it, and the box names the record
// and the field by the window's label, never the file's table or column.
TEST_F(EtykietyOdmow, ANumberAnotherDeskTookIsNamedByTheWindowsLabel)
{
    ctx.db().exec(QStringLiteral("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (1, 'PKO', 'Bank', '1', 0)"));
    refdata::frmKonta w(ctx);
    deskA->exec(QStringLiteral("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (2, 'ING', 'Bank 2', '2', 0)"));
    odmowa(dialogs);
    auto& numer = c<QLineEdit>(w, QStringLiteral("txtNrwew"));
    wejdzIWpisz(numer, QStringLiteral("2"));
    c<QAbstractButton>(w, QStringLiteral("cmdNowy")).click();
    ASSERT_TRUE(dialogs.verifyAllUsed()) << dialogs.logText().toStdString();
    const QString etykieta = ui::EtykietaPola(&numer);
    EXPECT_TRUE(testsupport::etykietaOkna(etykieta, testsupport::etykietyOkna(w))) << etykieta.toStdString();
    EXPECT_EQ(QStringLiteral("Rekord konta bankowego nr 01 (PKO) nie został zapisany: inny rekord ma już tę samą "
                             "wartość pola „")
                  + etykieta
                  + QStringLiteral("” (mógł go przed chwilą zapisać inny użytkownik). Zmiany nie zostały zapisane."),
              odmowy().value(0));
    EXPECT_EQ(QStringLiteral("2"), numer.text()) << "the clerk's typing kept";
    EXPECT_EQ(1, ctx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM KONTA WHERE skrot = 'PKO' AND Nr = 1")).toInt());
}

} // namespace
