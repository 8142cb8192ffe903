#include "Miesiac.h"
#include "config/Stale.h"
#include "contracts/UmowyZlecenia.h"
#include "db/DataError.h"
#include "payroll/calc/OkresPlac.h"
#include "support/BezTypow.h"
#include "support/PlikInnegoProgramu.h"
#include "support/Kwoty.h"
#include "support/TestDb.h"
#include "tax/Pit11.h"
#include "tax/Podatnik.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace tax;

using testsupport::zl;

// A contract of mandate: number, contractor, payout date and its seven amounts.
void umowa(db::Database& db, int id, int prc, const db::Value& wyplata, const char* brutto, const char* ubzdr = "0")
{
    db.exec("INSERT INTO UZL (UZLID, prc_id, data_wyp, Brutto, koszt_uz, Podatek, Feprc, Frprc, FcPrc, Ubzdr) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, prc, wyplata, zl(brutto), zl("20"), zl("30"), zl("1"), zl("2"), zl("3"), zl(ubzdr)});
}

TEST(UmowyZlecenia, ThePayoutDatesOfTheRangeBothEndsIncluded)
{
    auto db = testdb::full();
    umowa(*db, 1, 5, QDate(2001, 12, 31), "1");                                        // the day before
    umowa(*db, 2, 5, QDate(2002, 1, 1), "10");                                         // the first day
    umowa(*db, 3, 5, QDate(2002, 12, 31), "100");                                      // the last day
    umowa(*db, 4, 5, QDate(2002, 12, 31), "1000", "10");                               // the same day again
    umowa(*db, 5, 5, QDate(2003, 1, 1), "10000");                                      // the next day
    umowa(*db, 6, 6, QDate(2002, 6, 1), "100000");                                     // another person
    umowa(*db, 7, 5, db::null, "1000000");                                             // not paid yet
    db->exec("INSERT INTO UZL (UZLID, prc_id, data_wyp) VALUES (8, 5, '2002-05-05')"); // no amounts
    const auto s = contracts::SumujUmowyZlecenia(*db, 5, QDate(2002, 1, 1), QDate(2002, 12, 31));
    EXPECT_EQ(zl("1110"), s.brutto);
    EXPECT_EQ(zl("60"), s.kosztUz);
    EXPECT_EQ(zl("90"), s.podatek);
    EXPECT_EQ(zl("3"), s.feprc);
    EXPECT_EQ(zl("6"), s.frprc);
    EXPECT_EQ(zl("9"), s.fcprc);
    EXPECT_EQ(zl("10"), s.ubzdr);
    // nothing is kept between calls
    EXPECT_EQ(s, contracts::SumujUmowyZlecenia(*db, 5, QDate(2002, 1, 1), QDate(2002, 12, 31)));
    EXPECT_EQ(contracts::SumyUmowZlecenia{},
              contracts::SumujUmowyZlecenia(*db, 7, QDate(2002, 1, 1), QDate(2002, 12, 31)));
}

// Payroll months for the gathering: every row of a month written through its four tables.
class Zbieranie : public ::testing::Test {
protected:
    using Wiersz = testtax::Wiersz;

    void SetUp() override { db = testdb::full(); }

    // Month with masks: plus components active (aktSp) and gross (brSp), minus likewise.
    void miesiac(int rok, int mies, std::int64_t aktSp = 0x3FFFFFFF, std::int64_t brSp = 0x3FFFFFFF,
                 std::int64_t aktSm = 0x7FFF, std::int64_t brSm = 0x7FFF)
    {
        testtax::miesiacZMaskami(*db, rok, mies, aktSp, brSp, aktSm, brSm);
    }

    void wiersz(int rok, int mies, const Wiersz& w) { testtax::wiersz(*db, rok, mies, w); }

    struct Miesiac {
        int rok, mies;
    };
    payroll::SumyOkresuPlac sumy(Miesiac od, Miesiac do_, int prc = 7)
    {
        return payroll::SumujOkresPlac(*db, prc, od.rok, od.mies, do_.rok, do_.mies);
    }

    std::unique_ptr<db::Database> db;
};

TEST_F(Zbieranie, ThePeriodReadsItsMonthsOnlyAcrossTheYearEnd)
{
    const std::pair<Miesiac, const char*> miesiace[] = {{{2001, 10}, "1"},    {{2001, 11}, "10"},
                                                        {{2001, 12}, "100"},  {{2002, 1}, "1000"},
                                                        {{2002, 2}, "10000"}, {{2002, 3}, "100000"}};
    for (const auto& [m, kwota] : miesiace) {
        miesiac(m.rok, m.mies);
        wiersz(m.rok, m.mies, {.plus = {{1, kwota}}});
    }
    EXPECT_EQ(zl("11110"), sumy({2001, 11}, {2002, 2}).przychod);
    EXPECT_EQ(zl("100"), sumy({2001, 12}, {2001, 12}).przychod);
}

TEST_F(Zbieranie, OnlyComponentsActiveAndCountedToGrossMakeTheRevenue)
{
    // plus 1 active and gross, 2 active only, 3 active and gross (negative), 4 gross only;
    // minus 1 active and gross, 2 active only
    miesiac(2002, 1, 0b0111, 0b1101, 0b11, 0b01);
    wiersz(2002, 1, {.plus = {{1, "100"}, {2, "50"}, {3, "-30"}, {4, "70"}}, .minus = {{1, "20"}, {2, "5"}}});
    // component 30 and minus 15 at the ends of the table
    miesiac(2002, 2);
    wiersz(2002, 2, {.plus = {{30, "3"}}, .minus = {{15, "1"}}});
    // a month whose revenue is negative
    miesiac(2002, 3);
    wiersz(2002, 3, {.plus = {{1, "10"}}, .minus = {{1, "40"}}});
    EXPECT_EQ(zl("50"), sumy({2002, 1}, {2002, 1}).przychod);
    EXPECT_EQ(zl("2"), sumy({2002, 2}, {2002, 2}).przychod);
    EXPECT_EQ(zl("-30"), sumy({2002, 3}, {2002, 3}).przychod);
    EXPECT_EQ(zl("22"), sumy({2002, 1}, {2002, 3}).przychod);
}

TEST_F(Zbieranie, CostsTaxAndContributionsCountWhenTheRevenueIsZero)
{
    miesiac(2002, 4, 0, 0, 0, 0);
    wiersz(2002, 4,
           {.plus = {{1, "500"}}, .kup = "111", .podatek = "22", .skladka = "3", .ubzdr = "4", .ubzdrNal = "5"});
    const auto s = sumy({2002, 4}, {2002, 4});
    EXPECT_EQ(Currency(), s.przychod);
    EXPECT_EQ(zl("111"), s.koszty);
    EXPECT_EQ(zl("22"), s.zaliczka);
    EXPECT_EQ(zl("9"), s.skladki());
    EXPECT_EQ(zl("3"), s.fcprc);
    EXPECT_EQ(zl("4"), s.ubzdr);
    EXPECT_EQ(zl("5"), s.ubzdrNal);
}

// Both lists of a month count; a month without a register row is skipped, while one the
// register holds without its tables is refused naming the table, never summed as 0,00.
TEST_F(Zbieranie, BothListsCountAMonthWithoutRegisterIsSkippedAndOneWithoutTablesRefused)
{
    miesiac(2002, 5);
    wiersz(2002, 5, {.lista = "A", .plus = {{1, "100"}}, .kup = "1"});
    wiersz(2002, 5, {.lista = "B", .plus = {{1, "200"}}, .kup = "2"});
    wiersz(2002, 5, {.prc = 8, .plus = {{1, "400"}}, .kup = "4"}); // another employee
    // June: tables without a register row; July: registered without tables
    for (db::MonthTable t : payroll::TabeleMiesiaca)
        db->Polecenie(payroll::definicjaTabeliMiesiaca(t, 2002, 6));
    wiersz(2002, 6, {.plus = {{1, "800"}}, .kup = "8"});
    testtax::miesiac(*db, 2002, 7, false);
    const auto s = sumy({2002, 5}, {2002, 6});
    EXPECT_EQ(zl("300"), s.przychod);
    EXPECT_EQ(zl("3"), s.koszty);
    EXPECT_TRUE(s.braki.empty());
    try {
        sumy({2002, 5}, {2002, 8});
        ADD_FAILURE() << "July read as a month without rows";
    } catch (const db::DataError& e) {
        EXPECT_EQ(QStringLiteral("brak tabeli PLA200207"), e.message());
    }
}

TEST_F(Zbieranie, ARowWithoutItsPartnerIsLeftOutAndHandedBack)
{
    miesiac(2002, 9);
    wiersz(2002, 9, {.lista = "A", .plus = {{1, "100"}}, .kup = "1"});
    wiersz(2002, 9, {.lista = "B", .plus = {{1, "200"}}, .kup = "2", .bez = "PLS"});
    wiersz(2002, 9, {.lista = "C", .plus = {{1, "400"}}, .kup = "4", .bez = "PLB"});
    wiersz(2002, 9, {.lista = "D", .plus = {{1, "800"}}, .kup = "8", .bez = "PLD"});
    const auto s = sumy({2002, 9}, {2002, 9});
    EXPECT_EQ(zl("100"), s.przychod);
    EXPECT_EQ(zl("1"), s.koszty);
    EXPECT_EQ((std::vector<payroll::BrakWiersza>{{"B", "PLS"}, {"C", "PLB"}, {"D", "PLD"}}), s.braki);
}

// The working record rebuilt from the settings, the employee and the totals.
class Wypelnianie : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testdb::full();
        stale.DanePlatnikaPIT[0] = config::Wartosc(QString("Morwik 2001 sp. z o.o."));
        stale.DanePlatnikaPIT[1] = config::Wartosc(QString("Morwik"));
        stale.DanePlatnikaPIT[2] = config::Wartosc(QString("123-456-32-18"));
        stale.DanePlatnikaPIT[4] = config::Wartosc(QString("012345678"));
        stale.AdresPlatnikaPIT[0] = "Polska";
        stale.AdresPlatnikaPIT[4] = "Kraków";
        stale.AdresPlatnikaPIT[9] = "Kraków 1";
        stale.PITImie = "Anna";
        stale.PITNazw = "Nowak";
        stale.PITOkresOd = QDate(2002, 1, 1);
        stale.PITOkresDo = QDate(2002, 12, 31);
        stale.PITCzyPITr = true;
        pracownik(7, 3);
        db->exec("INSERT INTO US (US_ID, Nazwa) VALUES (3, 'Urząd Skarbowy Kraków-Podgórze')");
    }

    void pracownik(int prc, const db::Value& usId, bool zus = true)
    {
        db->exec("INSERT INTO PRACDP (PRC_ID, Nip, Naz, Imie_1, data_ur, kraj, woj, gm_dz, powiat, ulica, nr_domu, "
                 "nr_miesz, miasto, Kod, poczta) VALUES (?, '111-222-33-44', 'Kowalski', 'Jan', '1960-02-01', "
                 "'Polska', 'małopolskie', 'Kraków', 'Kraków', 'Długa', '5', '7', 'Kraków', '31-000', 'Kraków')",
                 {prc});
        db->exec("INSERT INTO PRACPR (PRC_ID, us_id) VALUES (?, ?)", {prc, usId});
        for (const char* t : {"PRACSK", "PRACINF", "PRACZUS"})
            if (zus || QString::fromLatin1(t) != "PRACZUS")
                db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (?)").arg(QString::fromLatin1(t)), {prc});
    }

    RekordFormularza baza(int prc = 7, const DanePIT11& dane = {})
    {
        return BazaPIT11(*db, stale, prc, dane, QDate(2003, 1, 15)).pola;
    }

    static QString t(const RekordFormularza& r, const char* pole)
    {
        const db::Value v = r[QString::fromLatin1(pole)];
        return v.isNull() ? QStringLiteral("<Null>") : v.toText();
    }

    std::unique_ptr<db::Database> db;
    config::Stale stale;
};

TEST_F(Wypelnianie, TheTableKeepsItsColumnsInTheirOrder)
{
    const auto kolumny = db->query("SELECT cid, name, type FROM pragma_table_info('PIT11') ORDER BY cid");
    ASSERT_EQ(86u, kolumny.size());
    const std::pair<int, const char*> miejsca[] = {
        {0, "Nip"},        {3, "us"},      {33, "kuz1"},       {35, "kuz3"},    {36, "przy_1"},
        {39, "pob_zal_1"}, {40, "przy_2"}, {75, "pob_zal_10"}, {76, "przy_1a"}, {85, "data_wyp"}};
    for (auto [nr, nazwa] : miejsca)
        EXPECT_EQ(nazwa, kolumny[std::size_t(nr)][1].toText()) << nr;
    EXPECT_EQ("TEXT(130)", kolumny[3][2].toText());
    EXPECT_EQ("CURRENCY", kolumny[36][2].toText());
    EXPECT_EQ("DATE", kolumny[1][2].toText());
}

TEST_F(Wypelnianie, AnEmptyTableGetsOneRowFilledFromEverySource)
{
    DanePIT11 d;
    d.place.przychod = zl("30000");
    d.place.koszty = zl("1200");
    d.place.zaliczka = zl("4000,1234");
    d.place.feprc = zl("100");
    d.place.frprc = zl("20");
    d.place.fcprc = zl("3");
    d.place.ubzdr = zl("500");
    d.place.ubzdrNal = zl("400");
    d.umowy = {.brutto = zl("1000"),
               .kosztUz = zl("1200"),
               .podatek = zl("90"),
               .feprc = zl("1"),
               .frprc = zl("0,5"),
               .fcprc = zl("0,25"),
               .ubzdr = zl("10")};
    const RekordFormularza r = baza(7, d);
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PIT11").toInt());
    const std::pair<const char*, const char*> teksty[] = {{"Nip", "123-456-32-18"},
                                                          {"od_d", "01-01-2002"},
                                                          {"do_d", "31-12-2002"},
                                                          {"us", "Urząd Skarbowy Kraków-Podgórze"},
                                                          {"rodzaj_pla1", "x"},
                                                          {"rodzaj_pla2", " "},
                                                          {"Nazwa", "Morwik 2001 sp. z o.o."},
                                                          {"skrot", "Morwik"},
                                                          {"reg_pes", "012345678"},
                                                          {"kraj", "Polska"},
                                                          {"miejsc", "Kraków"},
                                                          {"poczta", "Kraków 1"},
                                                          {"ulica", ""},
                                                          {"numer_id", "111-222-33-44"},
                                                          {"Nazwisko", "Kowalski"},
                                                          {"imie1", "Jan"},
                                                          {"data_ur", "01-02-1960"},
                                                          {"p_gmina", "Kraków"},
                                                          {"p_nr_l", "7"},
                                                          {"p_kod", "31-000"},
                                                          {"kuz1", "x"},
                                                          {"kuz2", " "},
                                                          {"kuz3", " "},
                                                          {"pitrtak", "x"},
                                                          {"pitrnie", " "},
                                                          {"Imie", "Anna"},
                                                          {"Nazw", "Nowak"},
                                                          {"data_wyp", "15-01-2003"}};
    for (auto [pole, tekst] : teksty)
        EXPECT_EQ(QString::fromUtf8(tekst), t(r, pole)) << pole;
    const std::pair<const char*, const char*> kwoty[] = {
        {"przy_1", "30000"},   {"kup_1", "1200"},  {"dochod_1", "28800"}, {"pob_zal_1", "4000,1234"},
        {"przy_8", "1000"},    {"kup_8", "1200"},  {"dochod_8", "-200"},  {"pob_zal_8", "90"},
        {"Skladki", "124,75"}, {"skl_pob", "510"}, {"skl_odl", "410"},    {"przy_1a", "0"}};
    for (auto [pole, kwota] : kwoty)
        EXPECT_EQ(zl(kwota), Kwota(r, QString::fromLatin1(pole))) << pole;
}

TEST_F(Wypelnianie, OnlyTheFirstRowIsRewrittenAndEarlierEditsAreGone)
{
    baza();
    db->exec("UPDATE PIT11 SET przy_1a = 5, kup_1a = 5, kuz1 = '', kuz2 = 'x', Imie = 'Ewa'");
    for (int k = 2; k <= 10; ++k)
        db->exec(QStringLiteral("UPDATE PIT11 SET przy_%1 = 50000, kup_%1 = 50000, dochod_%1 = 50000, "
                                "pob_zal_%1 = 50000")
                     .arg(k));
    db->exec("INSERT INTO PIT11 (Nazwisko, przy_3) VALUES ('Drugi', ?)", {zl("70000")});
    const RekordFormularza r = baza();
    for (int k = 2; k <= 10; ++k)
        for (const QString& pole : {PolePrzychodu(k), PoleKosztu(k), PoleDochodu(k), PoleZaliczki(k)})
            EXPECT_EQ(Currency(), Kwota(r, pole)) << pole.toStdString();
    EXPECT_EQ(Currency(), Kwota(r, "przy_1a"));
    EXPECT_EQ("x", t(r, "kuz1"));
    EXPECT_EQ(" ", t(r, "kuz2"));
    EXPECT_EQ("Anna", t(r, "Imie"));
    EXPECT_EQ(2, db->scalar("SELECT COUNT(*) FROM PIT11").toInt());
    EXPECT_EQ("Drugi", db->scalar("SELECT Nazwisko FROM PIT11 WHERE rowid = (SELECT MAX(rowid) FROM PIT11)").toText());
    EXPECT_EQ(zl("70000"), db->scalar("SELECT przy_3 FROM PIT11 WHERE Nazwisko = 'Drugi'").toMoney());
}

TEST_F(Wypelnianie, SettingsLeftEmptyAndTheOtherPayerKind)
{
    stale.PITOkresOd.reset();
    stale.PITOkresDo.reset();
    stale.DanePlatnikaPIT[3] = config::Wartosc(true);
    stale.PITCzyPITr = false;
    const RekordFormularza r = baza();
    EXPECT_EQ("<Null>", t(r, "od_d"));
    EXPECT_EQ("<Null>", t(r, "do_d"));
    EXPECT_EQ(" ", t(r, "rodzaj_pla1"));
    EXPECT_EQ("x", t(r, "rodzaj_pla2"));
    EXPECT_EQ(" ", t(r, "pitrtak"));
    EXPECT_EQ("x", t(r, "pitrnie"));
}

// Another program put in place of the tax offices what SQLite loads as no table however its
// list spells it: an FTS5 index whose rows are a view of the users' password hashes (its
// head written as SQLite writes it, with two spaces, a comment, a tab, a newline, in lower
// case), a view of the hashes typed "VIEW" or "View", a virtual table of json_each, or the
// table on UZYTKOWNICY's root page stored as a blob or a text. The form is refused with the
// sentence naming US (a damaged file naming it), before anything of it is read, and no hash
// reaches the form's record or its table.
TEST_F(Wypelnianie, TaxOfficesAsWhatIsNoTableAreRefusedNamingThemHoweverTheFileSpellsThem)
{
    const QString hash = QStringLiteral("HASZ-HASLA-ADMINA");
    db->exec("INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES ('Admin', ?, 0)", {hash});
    QTemporaryDir dir;
    const QString wzor = dir.filePath(QStringLiteral("Wzor.db"));
    db->exec("VACUUM INTO ?", {wzor});
    const char* fts = "DROP TABLE US; CREATE VIEW HASLA AS SELECT 3 AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;"
                      "CREATE VIRTUAL TABLE US USING fts5(US_ID, Nazwa, content='HASLA');";
    const char* widok = "DROP TABLE US; CREATE VIEW US AS SELECT 3 AS US_ID, haslo AS Nazwa FROM UZYTKOWNICY;";
    const QString wirtualna =
        QStringLiteral("w pliku bazy danych nazwę tabeli US nosi tabela wirtualna, a nie zwykła tabela");
    const QString jakoWidok = QStringLiteral("w pliku bazy danych nazwę tabeli US nosi widok, a nie tabela");
    struct Przypadek {
        const char* opis;
        const char* przed;
        QByteArray zmiana; // with writable_schema
        QString zdanie;    // "": a damaged file naming US
    };
    const auto glowa = [](const char* pisownia) {
        return QByteArrayLiteral("UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL', '") + pisownia
               + "') WHERE name = 'US'";
    };
    const QByteArray strona = "(SELECT rootpage FROM sqlite_master WHERE name = 'UZYTKOWNICY')";
    const Przypadek przypadki[] = {
        {"fts5", fts, {}, wirtualna},
        {"CREATE  VIRTUAL", fts, glowa("CREATE  VIRTUAL"), wirtualna},
        {"CREATE/**/VIRTUAL", fts, glowa("CREATE/**/VIRTUAL"), wirtualna},
        {"CREATE<tab>VIRTUAL", fts, glowa("CREATE\tVIRTUAL"), wirtualna},
        {"CREATE<newline>VIRTUAL", fts, glowa("CREATE\nVIRTUAL"), wirtualna},
        {"create virtual", fts, glowa("create virtual"), wirtualna},
        {"json_each", "DROP TABLE US;",
         "INSERT INTO sqlite_master VALUES ('table', 'US', 'US', 0, 'CREATE VIRTUAL TABLE \"US\" USING json_each')",
         wirtualna},
        {"a view typed VIEW", widok, "UPDATE sqlite_master SET type = 'VIEW' WHERE name = 'US'", jakoWidok},
        {"a view typed View", widok, "UPDATE sqlite_master SET type = 'View' WHERE name = 'US'", jakoWidok},
        {"a root page as a blob",
         "",
         "UPDATE sqlite_master SET rootpage = CAST(CAST(" + strona + " AS TEXT) AS BLOB) WHERE name = 'US'",
         {}},
        {"a root page as a text",
         "",
         "UPDATE sqlite_master SET rootpage = CAST(" + strona + " AS TEXT) WHERE name = 'US'",
         {}},
    };
    int n = 0;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString plik = dir.filePath(QStringLiteral("Inny%1.db").arg(++n));
        ASSERT_TRUE(QFile::copy(wzor, plik));
        testy::przepiszListe(plik, {QString::fromUtf8(p.przed)}, QString::fromUtf8(p.zmiana));
        try {
            db = db::Database::openExisting(plik);
            const RekordFormularza r = baza();
            ADD_FAILURE() << "filled, office: " << t(r, "us").toStdString();
        } catch (const db::DataError& e) {
            EXPECT_FALSE(e.message().contains(hash));
            if (p.zdanie.isEmpty()) {
                EXPECT_EQ(common::FailureCause::Corrupt, e.cause());
                EXPECT_TRUE(e.message().contains(QLatin1String("US"))) << e.message().toStdString();
                continue;
            }
            EXPECT_EQ(p.zdanie, e.message());
            EXPECT_EQ(QStringLiteral("US"), e.notATable());
        }
        EXPECT_EQ(db::Value(0), db->scalar("SELECT COUNT(*) FROM PIT11 WHERE us = ?", {hash}));
    }
}

struct Urzad {
    const char* nazwa;
    int prc;
    db::Value usId;
    bool zus; // employee 8 added with his PRACZUS row
    const char* us;
    const char* nazwisko;
};
void PrintTo(const Urzad& u, std::ostream* os) { *os << u.nazwa; }

class UrzadPracownika : public Wypelnianie, public ::testing::WithParamInterface<Urzad> {};

TEST_P(UrzadPracownika, TheOfficeAndTheEmployeeAsFound)
{
    const Urzad& u = GetParam();
    if (u.prc == 8)
        pracownik(u.prc, u.usId, u.zus);
    const RekordFormularza r = baza(u.prc);
    EXPECT_EQ(QString::fromUtf8(u.us), t(r, "us"));
    EXPECT_EQ(QString::fromUtf8(u.nazwisko), t(r, "Nazwisko"));
    const bool jest = *u.nazwisko != 0;
    EXPECT_EQ(jest ? "01-02-1960" : "<Null>", t(r, "data_ur"));
    EXPECT_EQ(jest ? "111-222-33-44" : "", t(r, "numer_id"));
    EXPECT_EQ("Morwik 2001 sp. z o.o.", t(r, "Nazwa")); // the payer all the same
}

INSTANTIATE_TEST_SUITE_P(Przypadki, UrzadPracownika,
                         ::testing::Values(Urzad{"found", 7, 3, true, "Urząd Skarbowy Kraków-Podgórze", "Kowalski"},
                                           Urzad{"officeZero", 8, 0, true, "", "Kowalski"},
                                           Urzad{"officeNull", 8, db::null, true, "", "Kowalski"},
                                           Urzad{"noSuchOffice", 8, 99, true, "", "Kowalski"},
                                           Urzad{"missingFromPRACZUS", 8, 3, false, "", ""},
                                           Urzad{"noEmployee", 9, 3, true, "", ""}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(Wypelnianie, GatheredFromPayrollAndContractsEndToEnd)
{
    testtax::miesiac(*db, 2002, 3);
    db->exec("UPDATE PLACE SET akt_sp = 1, br_sp = 1, akt_sm = 0, br_sm = 0");
    db->exec("INSERT INTO PLA200203 (PRC_ID, LISTA, Kup, Podatek) VALUES (7, 'A', ?, ?)", {zl("111,25"), zl("80")});
    db->exec("INSERT INTO PLB200203 (PRC_ID, LISTA, Feprc, Frprc, FcPrc, Ubzdr, ubzdr_nal) VALUES (7, 'A', ?, ?, ?, "
             "?, ?)",
             {zl("97,60"), zl("15"), zl("24,50"), zl("70"), zl("60")});
    db->exec("INSERT INTO PLS200203 (PRC_ID, LISTA, SP_1) VALUES (7, 'A', ?)", {zl("1000")});
    db->exec("INSERT INTO PLD200203 (PRC_ID, LISTA) VALUES (7, 'A')");
    umowa(*db, 1, 7, QDate(2002, 3, 31), "500", "10");
    umowa(*db, 2, 7, QDate(2002, 4, 1), "700", "10");
    const DanePIT11 d = PobierzDane(*db, {7, 2002, 1, 2002, 3});
    const RekordFormularza r = baza(7, d);
    EXPECT_EQ(zl("1000"), Kwota(r, "przy_1"));
    EXPECT_EQ(zl("888,75"), Kwota(r, "dochod_1"));
    EXPECT_EQ(zl("500"), Kwota(r, "przy_8"));
    EXPECT_EQ(zl("480"), Kwota(r, "dochod_8"));
    EXPECT_EQ(zl("143,10"), Kwota(r, "Skladki")); // 137,10 + the contract's 6
    EXPECT_EQ(zl("80"), Kwota(r, "skl_pob"));
    EXPECT_EQ(zl("70"), Kwota(r, "skl_odl"));
}

TEST(DochodyPIT11, TheIncomeTableSavedAndItsTotals)
{
    RekordFormularza r;
    for (int k = 1; k <= 10; ++k)
        for (const QString& pole : {PolePrzychodu(k), PoleKosztu(k), PoleDochodu(k), PoleZaliczki(k)})
            r.ustaw(pole, zl("7"));
    r.ustaw("przy_1a", Currency());
    r.ustaw("kup_1a", Currency());
    TekstyDochodow t;
    t.przychod = {"2000", "100", "", "1500", "abc", "", "", "", "", "1000", "5,5"};
    t.koszt = {"250", "50", "", "1200", ""};
    t.zaliczka = {"300", "", "", "", "", "", "", "", "", "x"};
    WpiszDochody(r, t);
    EXPECT_EQ(zl("1800"), Kwota(r, "dochod_1"));
    EXPECT_EQ(zl("300"), Kwota(r, "pob_zal_1"));
    EXPECT_EQ(zl("1500"), Kwota(r, "przy_3"));
    EXPECT_EQ(zl("1500"), Kwota(r, "dochod_3"));
    EXPECT_EQ(Currency(), Kwota(r, "kup_3"));
    EXPECT_EQ(zl("7"), Kwota(r, "przy_4")); // letters keep the field
    EXPECT_EQ(zl("7"), Kwota(r, "dochod_4"));
    EXPECT_EQ(zl("-200"), Kwota(r, "dochod_9"));
    EXPECT_EQ(zl("5,5"), Kwota(r, "przy_10"));
    EXPECT_EQ(zl("-1,5"), Kwota(r, "dochod_10"));
    EXPECT_EQ(zl("7"), Kwota(r, "pob_zal_10"));
    const RazemPIT11 s = Oblicz3(r);
    // revenue: rows 1-10 and 1a; costs: 1, 1a, 8, 9, 10
    EXPECT_EQ(zl("4647,5"), s.przychod);
    EXPECT_EQ(zl("1514"), s.koszt);
    EXPECT_EQ(zl("300") + zl("7") * 9, s.zaliczka);
}

// The five employee tables and the tax offices rebuilt untyped by another program, the numbers
// stored as numbers of no declared kind (an integer, a real 7.0, a REAL column, both):
// employee 7 is the form's taxpayer with his office's name; employee 8, whose PRACZUS row
// another desk removed, is not.
TEST(PodatnikBezTypow, AnEmployeeWhoseNumberIsStoredWithoutItsKindIsTheTaxpayer)
{
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        auto db = testdb::full();
        db->exec("INSERT INTO US (US_ID, Nazwa) VALUES (4, 'Urząd')");
        for (const int nr : {7, 8}) {
            db->exec("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (?, 'Kowal')", {nr});
            db->exec("INSERT INTO PRACPR (PRC_ID, us_id) VALUES (?, 4)", {nr});
            for (const char* t : {"PRACSK", "PRACINF", "PRACZUS"})
                db->exec(QString("INSERT INTO %1 (PRC_ID) VALUES (?)").arg(t), {nr});
        }
        db->exec("DELETE FROM PRACZUS WHERE PRC_ID = 8");
        testdb::przebudujBezTypow(*db, "US", {"US_ID"}, zapis);
        for (const char* t : {"PRACDP", "PRACPR", "PRACSK", "PRACINF", "PRACZUS"})
            testdb::przebudujBezTypow(*db, t, {"PRC_ID"}, zapis);
        const auto p = tax::CzytajPodatnika(*db, 7, {"Naz"});
        ASSERT_TRUE(p);
        EXPECT_EQ(db::Value("Kowal"), p->pola.at(0));
        EXPECT_EQ("Urząd", tax::NazwaUrzedu(*db, p->usId));
        EXPECT_FALSE(tax::CzytajPodatnika(*db, 8, {"Naz"}));
        EXPECT_FALSE(tax::CzytajPodatnika(*db, 1, {"Naz"}));
    }
}

} // namespace
