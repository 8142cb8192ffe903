/*
 * Tests the monthly PIT-4 declaration. It covers the PIT4 table's column layout and key, and the
 * readers of typed amounts, numbers and keys. It covers UtworzDeklaracje, which asks through
 * scripted dialogs and sums a payroll month's PLA and PLB rows into a new declaration, and
 * ZapiszDeklaracje, which stores typed boxes under a key typed as text. Obliczenie sets up the
 * payroll month 2002/03 with payer settings, and each wiersz call adds one PLA row and, unless
 * told not to, its PLB row. Zapisywanie starts with declarations 0 and 1 of 2002/03.
 */
#include "Miesiac.h"
#include "config/Stale.h"
#include "db/DataError.h"
#include "support/Kwoty.h"
#include "support/BezTypow.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "tax/ObliczeniePIT4.h"
#include "tax/Pit4.h"
#include "tax/PolaFormularza.h"

namespace {

using namespace tax;

using testsupport::zl;

TEST(TabelaPIT4, RowFieldsStandAtTheirOrdinals)
{
    auto db = testdb::full();
    const auto kolumny = db->query("SELECT cid, name, type FROM pragma_table_info('PIT4') ORDER BY cid");
    // Rows 1 to 8 take six columns each (21 to 68), and rows 10 to 17 take two each, nr_p and
    // pob_zal (69 to 84).
    ASSERT_EQ(94u, kolumny.size());
    const std::pair<int, const char*> miejsca[] = {
        {0, "Rok"},         {20, "kraj"},    {21, "nr_p_1"},     {26, "ubzdr_odl1"}, {27, "nr_p_2"},
        {68, "ubzdr_odl8"}, {69, "nr_p_10"}, {84, "pob_zal_17"}, {85, "woj"},        {93, "poczta"}};
    for (auto [nr, nazwa] : miejsca)
        EXPECT_EQ(nazwa, kolumny[std::size_t(nr)][1].toText()) << nr;
    EXPECT_EQ("INTEGER", kolumny[22][2].toText());   // przy_1
    EXPECT_EQ("CURRENCY", kolumny[23][2].toText());  // kup_1
    EXPECT_EQ("MEMO TEXT", kolumny[11][2].toText()); // roznica
}

TEST(TabelaPIT4, ADuplicateKeyIsRefusedByTheTable)
{
    auto db = testdb::full();
    // Year, month and declaration number together form the key; the same month with number 2 is
    // accepted.
    db->exec("INSERT INTO PIT4 (Rok, Mies, id_dekl) VALUES (2002, 3, 1)");
    EXPECT_THROW(db->exec("INSERT INTO PIT4 (Rok, Mies, id_dekl) VALUES (2002, 3, 1)"), db::DataError);
    db->exec("INSERT INTO PIT4 (Rok, Mies, id_dekl) VALUES (2002, 3, 2)");
}

struct Odczyt {
    const char* nazwa;
    const char* tekst;
    std::optional<const char*> kwota;
};
void PrintTo(const Odczyt& o, std::ostream* os) { *os << o.nazwa; }

class ReadingOfAmountBoxes : public ::testing::TestWithParam<Odczyt> {};

// CzytajKwote takes a comma or a point as separator and keeps four decimals by cutting, so
// "0,12345" gives 0,1234; letters, empty text and both separators give no value.
TEST_P(ReadingOfAmountBoxes, CommaOrPointFourDecimals)
{
    const Odczyt& o = GetParam();
    const auto v = CzytajKwote(QString::fromUtf8(o.tekst));
    if (o.kwota)
        EXPECT_EQ(std::optional(zl(*o.kwota)), v);
    else
        EXPECT_EQ(std::nullopt, v);
}

INSTANTIATE_TEST_SUITE_P(Odczyty, ReadingOfAmountBoxes,
                         ::testing::Values(Odczyt{"whole", "12", "12"}, Odczyt{"comma", "1,5", "1,5"},
                                           Odczyt{"leaveRuleZero", "0.00", "0"}, Odczyt{"point", "2.25", "2,25"},
                                           Odczyt{"fourDecimals", "0,12345", "0,1234"},
                                           Odczyt{"letters", "abc", std::nullopt}, Odczyt{"empty", "", std::nullopt},
                                           Odczyt{"bothSigns", "1.2,3", std::nullopt}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

TEST(PolaFormularza, LeaveRulesAndShownAmounts)
{
    // An unreadable amount box becomes "0.00" and an unreadable number box "0", while readable
    // text stays as typed; PokazKwote always shows two decimals after a comma.
    EXPECT_EQ("0.00", KwotaPoWyjsciu("abc"));
    EXPECT_EQ("12", KwotaPoWyjsciu("12"));
    EXPECT_EQ("0", LiczbaPoWyjsciu("x"));
    EXPECT_EQ("12,00", PokazKwote(zl("12")));
    EXPECT_EQ("1234,50", PokazKwote(zl("1234,5")));
    EXPECT_EQ(0, LiczbaPola("x"));
    EXPECT_EQ(7, LiczbaPola("7"));
}

TEST(KluczPIT4Test, TypedKeysAreWholeNumbersInRange)
{
    // Leading zeros are accepted. The year must be 1900 or later, the month 1 to 12 and the number
    // 0 to 99; decimals and empty text are refused.
    EXPECT_EQ(std::optional(KluczPIT4{2002, 3, 1}), KluczZTekstow("2002", "03", "01"));
    EXPECT_EQ(std::optional(KluczPIT4{1900, 12, 0}), KluczZTekstow("1900", "12", "0"));
    for (auto [r, m, n] : {std::tuple{"1899", "3", "1"},
                           {"2002", "13", "1"},
                           {"2002", "0", "1"},
                           {"2002", "3", "100"},
                           {"2002", "3", "-1"},
                           {"abc", "3", "1"},
                           {"2002", "1,5", "1"},
                           {"2002", "3", ""}})
        EXPECT_EQ(std::nullopt, KluczZTekstow(r, m, n)) << r << "/" << m << "/" << n;
    EXPECT_EQ("20020301", PozycjaListy({2002, 3, 1}));
    // PozycjaListy pads the year to four digits and the month and number to two each, with no
    // range check: 99/0/12 gives "00990012".
    EXPECT_EQ("00990012", PozycjaListy({99, 0, 12}));
}

// The payroll month 2002/03: employee 1 on lists A and B, employee 2 on A, employee 3 on A
// and on B, whose B row has no PLB row.
class Obliczenie : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        db = testdb::full();
        // dzis becomes the declaration's Data.
        dzis = QDate(2002, 3, 15);
        stale.PITUs = QStringLiteral("US Kraków");
        stale.PITImie = QStringLiteral("Anna");
        stale.PITNazw = QStringLiteral("Nowak");
        stale.DanePlatnikaPIT[0] = config::Wartosc(QStringLiteral("Morwik sp. z o.o."));
        stale.DanePlatnikaPIT[2] = config::Wartosc(QStringLiteral("123-456-32-18"));
        stale.AdresPlatnikaPIT[0] = QStringLiteral("Polska");
        stale.AdresPlatnikaPIT[4] = QStringLiteral("Kraków");
        stale.AdresPlatnikaPIT[9] = QStringLiteral("Kraków 1");
        // Registers the month 2002/03 with no rows; each test adds its own rows.
        testtax::miesiac(*db, 2002, 3);
    }
    // The PLB amounts are fixed, so each row's contributions FEPRC+FRPRC+FCPRC are 292,8+39+73,5 =
    // 405,3. POD_DOCH is 999 in every row yet appears in no result, because advances come from
    // PODATEK.
    void wiersz(int prc, const char* lista, const char* brutto, const char* podatek, bool zPLB = true,
                const char* ubzdr = "100")
    {
        db->exec("INSERT INTO PLA200203 (PRC_ID, LISTA, BRUTTO, POD_DOCH, PODATEK) VALUES (?, ?, ?, ?, ?)",
                 {prc, lista, zl(brutto), zl("999"), zl(podatek)});
        if (zPLB)
            db->exec("INSERT INTO PLB200203 (PRC_ID, LISTA, FEPRC, FRPRC, FCPRC, UBZDR) VALUES (?, ?, ?, ?, ?, ?)",
                     {prc, lista, zl("292,8"), zl("39"), zl("73,5"), zl(ubzdr)});
    }
    // The request is built as month, year, number and lists, in that order.
    std::optional<KluczPIT4> utworz(int rok, int mies, int nr, const QString& listy = {})
    {
        return UtworzDeklaracje(*db, dialogs, stale, dzis, {mies, rok, nr, listy});
    }
    // Reads a declaration by key, by default 2002/3/1, and dereferences the optional, so the
    // declaration must exist.
    db::Value pole(const char* nazwa, KluczPIT4 k = {2002, 3, 1})
    {
        return (*CzytajDeklaracje(*db, k))[QString::fromLatin1(nazwa)];
    }
    std::unique_ptr<db::Database> db;
    config::Stale stale;
    QDate dzis;
};

TEST_F(Obliczenie, RowOneSumsEveryListOfTheMonthAndCountsEachEmployeeOnce)
{
    wiersz(1, "A", "3000", "200", true, "100");
    wiersz(1, "B", "1000", "50,25", true, "30,5");
    wiersz(2, "A", "3000", "300", true, "10");
    // Income is 3000+1000+3000 = 7000 less 3×405,3 = 1215,9, giving 5784,1. Employee 1 appears
    // twice but przy_1 counts 2 employees. Health is 100+30,5+10 = 140,5 in both health boxes.
    ASSERT_EQ(std::optional(KluczPIT4{2002, 3, 1}), utworz(2002, 3, 1, "AB"));

    EXPECT_EQ(db::Value(2), pole("przy_1"));
    // 3000 + 1000 + 3000 less three times 292,80 + 39,00 + 73,50
    EXPECT_EQ(db::Value(zl("5784,1")), pole("kup_1"));
    // the advances withheld: 200 + 50,25 + 300
    EXPECT_EQ(db::Value(zl("550,25")), pole("pob_zal_1"));
    EXPECT_EQ(db::Value(zl("140,5")), pole("ubzdr_pob1"));
    EXPECT_EQ(db::Value(zl("140,5")), pole("ubzdr_odl1"));
    EXPECT_EQ(db::Value(1), pole("nr_p_1"));
    EXPECT_EQ(db::Value("AB"), pole("Listy"));
}

TEST_F(Obliczenie, OneRowGivesItsIncomeLessTheEmployeesContributions)
{
    wiersz(1, "A", "3000", "200");
    utworz(2002, 3, 1);
    // 3000 less 405,3 gives 2594,7.
    EXPECT_EQ(db::Value(zl("2594,7")), pole("kup_1"));
    EXPECT_EQ(db::Value(1), pole("przy_1"));
}

TEST_F(Obliczenie, APayrollRowWithoutItsPLBRowIsLeftOutAndReportedAfterStoring)
{
    // Employee 3's B row has no PLB row and is left out: the two A rows give 2×2594,7 = 5189,4 and
    // advances of 200+200 = 400. przy_1 stays 2 because employee 3 still counts through the A row.
    wiersz(1, "A", "3000", "200");
    wiersz(3, "A", "3000", "200");
    wiersz(3, "B", "5000", "700", false);
    dialogs.expectMessage("CRITICAL ERROR !!! Brak rekordu PLB").withIcon(ui::Icon::Critical);
    utworz(2002, 3, 1);
    EXPECT_EQ(db::Value(2), pole("przy_1"));
    EXPECT_EQ(db::Value(zl("5189,4")), pole("kup_1"));
    EXPECT_EQ(db::Value(zl("400")), pole("pob_zal_1"));
}

TEST_F(Obliczenie, TheOtherRowsCarryTheirNumbersAndZerosAndTheSettingsFillThePayer)
{
    // With the payer flag true, pla_fiz is marked and pla_niefiz blank.
    stale.DanePlatnikaPIT[3] = config::Wartosc(true);
    wiersz(1, "A", "3000", "200");
    utworz(2002, 3, 1);
    // Rows 2 to 8 carry their own number with zero count and zero amounts; rows 10 to 17 carry
    // their number and a zero advance.
    for (int n = 2; n <= 8; ++n) {
        const QString k = QString::number(n);
        const auto r = *CzytajDeklaracje(*db, {2002, 3, 1});
        EXPECT_EQ(db::Value(n), r["nr_p_" + k]);
        for (const QString& p : {"przy_" + k})
            EXPECT_EQ(db::Value(0), r[p]);
        for (const QString& p : {"kup_" + k, "pob_zal_" + k, "ubzdr_pob" + k, "ubzdr_odl" + k})
            EXPECT_EQ(db::Value(Currency()), r[p]) << p.toStdString();
    }
    for (int n = 10; n <= 17; ++n) {
        EXPECT_EQ(db::Value(n), pole(QStringLiteral("nr_p_%1").arg(n).toLatin1().constData()));
        EXPECT_EQ(db::Value(Currency()), pole(QStringLiteral("pob_zal_%1").arg(n).toLatin1().constData()));
    }
    EXPECT_TRUE(pole("data_wyp").isNull());
    EXPECT_TRUE(pole("datawplaty").isNull());
    EXPECT_EQ(db::Value(QDate(2002, 3, 15)), pole("Data"));
    EXPECT_EQ(db::Value("x"), pole("pla_fiz"));
    EXPECT_EQ(db::Value(" "), pole("pla_niefiz"));
    EXPECT_EQ(db::Value("2002"), pole("rok_tyt"));
    EXPECT_EQ(db::Value("3"), pole("mies_tyt"));
    EXPECT_EQ(db::Value("US Kraków"), pole("us"));
    EXPECT_EQ(db::Value("Anna"), pole("Imie"));
    EXPECT_EQ(db::Value("Nowak"), pole("Nazw"));
    EXPECT_EQ(db::Value("123-456-32-18"), pole("Nip"));
    EXPECT_EQ(db::Value("Morwik sp. z o.o."), pole("Nazwa"));
    EXPECT_EQ(db::Value("Polska"), pole("kraj"));
    EXPECT_EQ(db::Value("Kraków"), pole("miejsc"));
    EXPECT_EQ(db::Value("Kraków 1"), pole("poczta"));
    EXPECT_EQ(db::Value(0), pole("przekazano"));
    EXPECT_EQ(db::Value(""), pole("roznica"));
}

TEST_F(Obliczenie, OnlyTheSameYearMonthAndNumberTogetherAreADuplicate)
{
    // These keys differ from each other only in number, month or year, so each one is new and,
    // with no payroll for these months, asks the same question first.
    for (auto [r, m, n] : {std::tuple{2002, 5, 2}, {2002, 6, 1}}) {
        dialogs.expectQuestion("Brak miesiąca na Liście Płac. Czy utworzyć pustą deklarację ?", true);
        ASSERT_TRUE(utworz(r, m, n));
    }
    for (auto [r, m, n] : {std::tuple{2002, 5, 1}, {2003, 1, 1}}) {
        dialogs.expectQuestion("Brak miesiąca na Liście Płac. Czy utworzyć pustą deklarację ?", true);
        EXPECT_TRUE(utworz(r, m, n)) << r << "/" << m << "/" << n;
    }
    // Only repeating 2002/5/2 is refused with the message, leaving the four declarations stored.
    dialogs.expectMessage("Podana pozycja jest już na liście !").withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(std::nullopt, utworz(2002, 5, 2));
    EXPECT_EQ(4, db->scalar("SELECT COUNT(*) FROM PIT4").toInt());
}

TEST_F(Obliczenie, AMonthWithoutPayrollAsksForAnEmptyDeclaration)
{
    // Answering no stores nothing; answering yes stores a declaration with zero count and amounts.
    dialogs.expectQuestion("Brak miesiąca na Liście Płac. Czy utworzyć pustą deklarację ?", false);
    EXPECT_EQ(std::nullopt, utworz(2002, 4, 1));
    EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM PIT4").toInt());

    dialogs.expectQuestion("Brak miesiąca na Liście Płac. Czy utworzyć pustą deklarację ?", true);
    EXPECT_TRUE(utworz(2002, 4, 1));
    EXPECT_EQ(db::Value(0), pole("przy_1", {2002, 4, 1}));
    EXPECT_EQ(db::Value(Currency()), pole("pob_zal_1", {2002, 4, 1}));

    // registered, but without rows; registered without its tables: refused naming the table,
    // never taken for a month without rows
    dialogs.expectQuestion("Brak pracowników na liście w podanym miesiącu. Czy utworzyć pustą deklarację ?", false);
    EXPECT_EQ(std::nullopt, utworz(2002, 3, 1));
    // July is registered without its tables, so creating its declaration throws a DataError naming
    // PLA200207 instead of asking about an empty month; only April's declaration remains.
    testtax::miesiac(*db, 2002, 7, false);
    try {
        utworz(2002, 7, 1);
        ADD_FAILURE() << "July read as a month without rows";
    } catch (const db::DataError& e) {
        EXPECT_EQ(QStringLiteral("brak tabeli PLA200207"), e.message());
    }
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PIT4").toInt());
}

TEST_F(Obliczenie, ACancelledDialogStoresNothing)
{
    // An empty request and one with year 0 both return no key and store nothing.
    EXPECT_EQ(std::nullopt, UtworzDeklaracje(*db, dialogs, stale, dzis, {}));
    EXPECT_EQ(std::nullopt, UtworzDeklaracje(*db, dialogs, stale, dzis, {3, 0, 1, {}}));
    EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM PIT4").toInt());
}

// A column of the month another program dropped is refused naming the column and its table,
// never an alias of the computation's statement, and no declaration is stored.
TEST_F(Obliczenie, AColumnDroppedFromTheMonthIsRefusedNamingItsTableAndNothingIsStored)
{
    wiersz(1, "A", "3000", "200");
    // One column is dropped at a time and added back empty as CURRENCY afterwards, so each pass
    // misses only that column: the error has cause MissingColumn, names the table, and nothing is
    // stored.
    for (const auto& [tabela, kolumna] : {std::pair("PLB200203", "UBZDR"), std::pair("PLB200203", "FCPRC"),
                                          std::pair("PLA200203", "PODATEK"), std::pair("PLA200203", "BRUTTO")}) {
        SCOPED_TRACE(std::string(tabela) + "." + kolumna);
        db->Polecenie(
            QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(tabela), QLatin1String(kolumna)));
        try {
            utworz(2002, 3, 1);
            ADD_FAILURE() << "computed without the column";
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
            EXPECT_EQ(QStringLiteral("brak pola %1 w tabeli %2").arg(QLatin1String(kolumna), QLatin1String(tabela)),
                      e.message());
        }
        EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM PIT4").toInt());
        db->Polecenie(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 CURRENCY").arg(QLatin1String(tabela), QLatin1String(kolumna)));
    }
}

class Zapisywanie : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testdb::full();
        // Declarations 0 and 1 of 2002/3, both with office 'US'.
        for (int nr : {0, 1})
            db->exec("INSERT INTO PIT4 (Rok, Mies, id_dekl, us) VALUES (2002, 3, ?, 'US')", {nr});
    }
    RekordPIT4 pola(const char* us)
    {
        RekordPIT4 r;
        r.ustaw("us", us);
        return r;
    }
    std::unique_ptr<db::Database> db;
};

TEST_F(Zapisywanie, TheTypedKeyIsCheckedBeforeAnythingIsWritten)
{
    struct Przypadek {
        const char *rok, *mies, *nr;
        Zapis wynik;
    };
    // A bad month or a non-numeric year gives ZlyKlucz. "03"/"01" reads as 2002/3/1, which already
    // exists, so it gives Duplikat. In no case does any row get 'zmiana'.
    for (const Przypadek& p : {Przypadek{"2002", "13", "0", Zapis::ZlyKlucz},
                               {"abc", "3", "0", Zapis::ZlyKlucz},
                               {"2002", "03", "01", Zapis::Duplikat}}) {
        EXPECT_EQ(p.wynik, ZapiszDeklaracje(*db, {2002, 3, 0}, p.rok, p.mies, p.nr, pola("zmiana")).status);
        EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM PIT4 WHERE us = 'zmiana'").toInt());
    }
    // Saving declaration 0 under number 2 moves it: the list then holds 1 and 2, and 0 is gone.
    const WynikZapisu w = ZapiszDeklaracje(*db, {2002, 3, 0}, "2002", "3", "2", pola("zmiana"));
    EXPECT_EQ(Zapis::Zapisano, w.status);
    EXPECT_EQ((KluczPIT4{2002, 3, 2}), w.klucz);
    EXPECT_EQ(db::Value("zmiana"), db->scalar("SELECT us FROM PIT4 WHERE id_dekl = 2"));
    EXPECT_EQ((std::vector<KluczPIT4>{{2002, 3, 1}, {2002, 3, 2}}), ListaDeklaracji(*db));
    EXPECT_EQ("Nieprawidłowy rok, miesiąc lub numer deklaracji.", KomunikatZapisu(Zapis::ZlyKlucz));
}

// A PIT4 table another program rebuilt untyped, the declarations' keys stored as numbers of no
// declared kind (an integer, a real 3.0, a REAL column, both): each declaration of the list is
// there, opens with its fields, stores and is removed by the key the list gives; a key taken
// in another form is a duplicate; one really removed is not there.
TEST_F(Zapisywanie, ADeclarationWhoseKeyIsStoredWithoutItsKindIsFoundByTheKeyListed)
{
    // Each spelling reruns SetUp for a fresh database with declarations 0 and 1.
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        SetUp();
        // Key 5 is inserted and deleted before the rebuild, so a removed key must not be found
        // afterwards.
        db->exec("INSERT INTO PIT4 (Rok, Mies, id_dekl, us) VALUES (2002, 3, 5, 'X')");
        db->exec("DELETE FROM PIT4 WHERE id_dekl = 5");
        testdb::przebudujBezTypow(*db, "PIT4", {"Rok", "Mies", "id_dekl"}, zapis);
        ASSERT_EQ((std::vector<KluczPIT4>{{2002, 3, 0}, {2002, 3, 1}}), ListaDeklaracji(*db));
        EXPECT_TRUE(IstniejeDeklaracja(*db, {2002, 3, 1}));
        EXPECT_FALSE(IstniejeDeklaracja(*db, {2002, 3, 5}));
        EXPECT_FALSE(CzytajDeklaracje(*db, {2002, 3, 5}));

        db::RowBaseline odczyt;
        // The row as read is kept in odczyt and passed to the saves below.
        const auto r = CzytajDeklaracje(*db, {2002, 3, 1}, &odczyt);
        ASSERT_TRUE(r);
        EXPECT_EQ(db::Value("US"), (*r)["us"]);
        // Renaming 1 to 0 hits an existing key and gives Duplikat; saving under its own key stores
        // the change.
        EXPECT_EQ(Zapis::Duplikat,
                  ZapiszDeklaracje(*db, {2002, 3, 1}, "2002", "3", "0", pola("zmiana"), &odczyt).status);
        EXPECT_EQ(Zapis::Zapisano,
                  ZapiszDeklaracje(*db, {2002, 3, 1}, "2002", "3", "1", pola("zmiana"), &odczyt).status);
        EXPECT_EQ(db::Value("zmiana"), CzytajDeklaracje(*db, {2002, 3, 1}).value()["us"]);
        // A key with no declaration gives Brak.
        EXPECT_EQ(Zapis::Brak, ZapiszDeklaracje(*db, {2002, 3, 5}, "2002", "3", "5", pola("zmiana")).status);

        // Removal by the listed key 0 leaves only declaration 1.
        UsunDeklaracje(*db, {2002, 3, 0});
        EXPECT_EQ((std::vector<KluczPIT4>{{2002, 3, 1}}), ListaDeklaracji(*db));
    }
}

} // namespace
