/*
 * Tests the PIT-8B form code: turning typed date, amount and year boxes into stored text, reading
 * the eight selection boxes into criteria, totalling a person's mandate (UZL) and specific-work
 * (UOD) contracts under those criteria, and filling the PIT8B working record from payer constants,
 * employee tables and the totals. The UmowyPIT8B fixture seeds three contracts of person 7, and
 * SelekcjaPIT8B runs one criteria set per case against them plus an unpaid fourth contract.
 * RekordPIT8BTest seeds payer constants and person 7's employee rows before each BazaPIT8B call.
 * DwaStanowiskaPIT8B opens one database file twice, so two desks each open, edit and save their
 * own working record.
 */
#include "config/Stale.h"
#include "support/BezTypow.h"
#include "support/Kwoty.h"
#include "support/TestDb.h"
#include "tax/Pit11.h"
#include "tax/Pit8B.h"
#include "tax/PolaFormularza.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace tax;

using testsupport::zl;

TEST(AnalizaPIT8B, LeavingADateBox)
{
    // Each pair is typed text and the expected stored text, which is always dd-mm-yyyy with zero
    // padding. Dotted, ISO and short forms are accepted; an impossible day (30 February), an
    // incomplete date or a non-date gives an empty string.
    const std::pair<const char*, const char*> przypadki[] = {{"1-2-2002", "01-02-2002"},
                                                             {"01.02.2002", "01-02-2002"},
                                                             {"2002-02-01", "01-02-2002"},
                                                             {"01-02-2002", "01-02-2002"},
                                                             {"abc", ""},
                                                             {"", ""},
                                                             {"30-02-2002", ""},
                                                             {"1-2", ""}};
    for (const auto& [wpisane, wynik] : przypadki)
        EXPECT_EQ(QString::fromUtf8(wynik), CzyData(QString::fromUtf8(wpisane))) << wpisane;
}

TEST(AnalizaPIT8B, LeavingAnAmountBox)
{
    // Comma and dot decimals both come out with two decimals and a comma, and a sign is kept ("-5"
    // gives "-5,00"). Any text that is not a whole number gives "0.00", written with a dot.
    const std::pair<const char*, const char*> przypadki[] = {
        {"1234,5", "1234,50"}, {"1234.5", "1234,50"}, {"0,00", "0,00"}, {"0.00", "0,00"},
        {"x", "0.00"},         {"", "0.00"},          {"12a", "0.00"},  {"-5", "-5,00"}};
    for (const auto& [wpisane, wynik] : przypadki)
        EXPECT_EQ(QString::fromUtf8(wynik), BruttoPoWyjsciu(QString::fromUtf8(wpisane))) << wpisane;
}

TEST(AnalizaPIT8B, TheSelectionHandedOver)
{
    // as cleared: no dates, no amounts
    EXPECT_EQ(KryteriaPIT8B{}, CzytajKryteria({"", "", "", "", "", "", "0,00", "0,00"}));
    // The eight texts are, in order: contract from/to, realisation from/to, payout from/to, gross
    // from/to. An unreadable date becomes nullopt, and a zero gross ("0.00") becomes an empty
    // Currency, the same as unset.
    const KryteriaPIT8B k =
        CzytajKryteria({"01-02-2002", "abc", "2002-03-01", "", "31.12.2002", "1-1-2003", "1234,50", "0.00"});
    EXPECT_EQ(QDate(2002, 2, 1), k.umowyOd);
    EXPECT_EQ(std::nullopt, k.umowyDo);
    EXPECT_EQ(QDate(2002, 3, 1), k.realizacjaOd);
    EXPECT_EQ(std::nullopt, k.realizacjaDo);
    EXPECT_EQ(QDate(2002, 12, 31), k.naleznosciOd);
    EXPECT_EQ(QDate(2003, 1, 1), k.naleznosciDo);
    EXPECT_EQ(zl("1234,5"), k.bruttoOd);
    EXPECT_EQ(Currency(), k.bruttoDo);
    // "0,12344" is kept to four decimal places as 0,1234, and "x" for the upper gross bound simply
    // leaves it unset.
    EXPECT_EQ(zl("0,1234"), CzytajKryteria({"", "", "", "", "", "", "0,12344", "x"}).bruttoOd);
}

// Contracts of person 7: two of mandate and one for specific work.
class UmowyPIT8B : public ::testing::Test {
protected:
    // Person 7 gets mandate 1 (gross 1000, cost 200, tax 152, health 78), mandate 2 (500, 100, 76,
    // 39) and work contract 1 (2000, 1000, 190, health 0). Each SetUp call replaces db with a
    // fresh full database.
    void SetUp() override
    {
        db = testdb::full();
        zlecenie(1, 7, "2002-01-10", "2002-01-15", "2002-02-10", "1000", "200", "152", "78");
        zlecenie(2, 7, "2002-02-10", "2002-02-15", "2002-03-10", "500", "100", "76", "39");
        dzielo(1, 7, "2002-03-10", "2002-03-15", "2002-04-10", "2000", "1000", "190");
    }
    void dodaj(const char* tabela, const char* klucz, int id, int prc, const db::Value& zaw, const db::Value& od,
               const db::Value& wyp, const char* brutto, const char* koszt, const char* podatek, const char* ubzdr,
               const char* skladka = "0")
    {
        // The end date is fixed at 2002-12-31, and the one skladka value goes into all three of
        // Feprc, Frprc and FcPrc. So a contribution of 1,1111 totals 3,3333 across those columns.
        db->exec(QStringLiteral("INSERT INTO %1 (%2, prc_id, data_zaw, data_od, data_do, data_wyp, Brutto, koszt_uz, "
                                "Podatek, Feprc, Frprc, FcPrc, Ubzdr) VALUES (?, ?, ?, ?, '2002-12-31', ?, ?, ?, ?, "
                                "?, ?, ?, ?)")
                     .arg(QString::fromLatin1(tabela), QString::fromLatin1(klucz)),
                 {id, prc, zaw, od, wyp, zl(brutto), zl(koszt), zl(podatek), zl(skladka), zl(skladka), zl(skladka),
                  zl(ubzdr)});
    }
    // Inserts a mandate contract keyed by UZLID, with an optional contribution that defaults to
    // zero.
    void zlecenie(int id, int prc, const db::Value& zaw, const db::Value& od, const db::Value& wyp, const char* brutto,
                  const char* koszt, const char* podatek, const char* ubzdr, const char* skladka = "0")
    {
        dodaj("UZL", "UZLID", id, prc, zaw, od, wyp, brutto, koszt, podatek, ubzdr, skladka);
    }
    // Work contracts carry no health contribution and no contributions, so both are passed as "0".
    void dzielo(int id, int prc, const db::Value& zaw, const db::Value& od, const db::Value& wyp, const char* brutto,
                const char* koszt, const char* podatek)
    {
        dodaj("UOD", "UODID", id, prc, zaw, od, wyp, brutto, koszt, podatek, "0");
    }
    std::unique_ptr<db::Database> db;
};

TEST_F(UmowyPIT8B, WithoutCriteriaEveryContractOfThePersonCounts)
{
    // Person 8's contract of 9000 must not leak into person 7's totals.
    zlecenie(3, 8, "2002-01-10", "2002-01-15", "2002-02-10", "9000", "1", "1", "1"); // another person
    const SumyPIT8B s = PobierzUmowy(*db, 7, {});
    // Gross 1000+500+2000 = 3500 and costs 200+100+1000 = 1300, giving income 2200. Advances are
    // 152+76+190 = 418, and health 78+39 = 117, both collected and deducted.
    EXPECT_EQ(zl("3500"), s.SumaPrzychodu);
    EXPECT_EQ(zl("1300"), s.SumaKosztow);
    EXPECT_EQ(zl("2200"), s.SumaDochodu);
    EXPECT_EQ(zl("418"), s.SumaZaliczek);
    EXPECT_EQ(Currency(), s.SumaSkladek);
    EXPECT_EQ(zl("117"), s.SumaUbzdrPobrana);
    EXPECT_EQ(zl("117"), s.SumaUbzdrOdliczona);
    EXPECT_EQ(3, s.LiczbaUmow);
    // each gathering starts from zero
    EXPECT_EQ(s, PobierzUmowy(*db, 7, {}));
    // the twins add into the totals they are given
    SumyPIT8B tylkoUOD;
    // PobierzUOD adds into the totals it is given, so it yields the work contract alone (2000, one
    // contract). PobierzUZL then adds the two mandates, matching the full gather.
    PobierzUOD(*db, 7, {}, tylkoUOD);
    EXPECT_EQ(zl("2000"), tylkoUOD.SumaPrzychodu);
    EXPECT_EQ(1, tylkoUOD.LiczbaUmow);
    PobierzUZL(*db, 7, {}, tylkoUOD);
    EXPECT_EQ(s, tylkoUOD);
}

// The contract tables rebuilt untyped by another program, the persons' numbers stored as
// numbers of no declared kind (an integer, a real 7.0, a REAL column, both): person 7's
// contracts all count, another person's none.
TEST_F(UmowyPIT8B, ThePersonsContractsCountWhateverFormOfNumberHisNumberIsStoredIn)
{
    // For each spelling of a stored number supplied by testdb::Pisownie, SetUp rebuilds the
    // database, and the prc_id column of both contract tables is then rebuilt without types in
    // that spelling.
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        SetUp();
        zlecenie(3, 8, "2002-01-10", "2002-01-15", "2002-02-10", "9000", "1", "1", "1");
        for (const char* t : {"UZL", "UOD"})
            testdb::przebudujBezTypow(*db, t, {"prc_id"}, zapis);
        const SumyPIT8B s = PobierzUmowy(*db, 7, {});
        EXPECT_EQ(zl("3500"), s.SumaPrzychodu);
        EXPECT_EQ(3, s.LiczbaUmow);
    }
}

TEST_F(UmowyPIT8B, TheContributionsAndAnExactIncome)
{
    // Person 9 has gross 100,0001 minus cost 33,3333, giving income 66,6668 with no rounding to
    // cents. Contribution 1,1111 is written to three columns and sums to 3,3333, and health 7,77
    // appears as deducted.
    zlecenie(3, 9, "2002-01-10", "2002-01-15", "2002-02-10", "100,0001", "33,3333", "0", "7,77", "1,1111");
    const SumyPIT8B s = PobierzUmowy(*db, 9, {});
    EXPECT_EQ(zl("3,3333"), s.SumaSkladek);
    EXPECT_EQ(zl("66,6668"), s.SumaDochodu);
    EXPECT_EQ(zl("7,77"), s.SumaUbzdrOdliczona);
}

// One parametrised case: the criteria, the expected number of contracts and the gross total as
// text for zl.
struct Selekcja {
    const char* nazwa;
    KryteriaPIT8B kryteria;
    int liczba;           // contracts gathered
    const char* przychod; // their gross total
};
// Lets gtest print a case by its name instead of dumping the struct bytes.
void PrintTo(const Selekcja& s, std::ostream* os) { *os << s.nazwa; }

// Reuses the contract fixture's SetUp, so each case starts from the three contracts of person 7.
class SelekcjaPIT8B : public UmowyPIT8B, public ::testing::WithParamInterface<Selekcja> {};

TEST_P(SelekcjaPIT8B, BoundsIncludeBothEnds)
{
    // not paid yet, no start of realisation
    zlecenie(3, 7, "2002-05-10", db::null, db::null, "250", "0", "0", "0");
    const SumyPIT8B s = PobierzUmowy(*db, 7, GetParam().kryteria);
    EXPECT_EQ(GetParam().liczba, s.LiczbaUmow);
    EXPECT_EQ(zl(GetParam().przychod), s.SumaPrzychodu);
}

// Builds a criteria set by applying a captureless lambda, which converts to the function pointer,
// to a default KryteriaPIT8B.
KryteriaPIT8B k(void (*ustaw)(KryteriaPIT8B&))
{
    KryteriaPIT8B w;
    ustaw(w);
    return w;
}

// Payout dates are 02-10, 03-10, 04-10 and null. From 03-10 keeps 500+2000 = 2500, and to 03-10
// keeps 1000+500 = 1500, so both bounds include the day. Gross from 1000 keeps 1000+2000 = 3000,
// and gross to 500 keeps 500+250 = 750. A gross bound of -1 selects as if unset: all 4, 3750.
INSTANTIATE_TEST_SUITE_P(
    Kryteria, SelekcjaPIT8B,
    ::testing::Values(
        Selekcja{"none", {}, 4, "3750"},
        Selekcja{"payoutRangeLeavesOutTheUnpaid", k([](KryteriaPIT8B& w) {
                     // A full-year payout range drops only the contract with a null payout: 3
                     // contracts, 3500.
                     w.naleznosciOd = QDate(2002, 1, 1);
                     w.naleznosciDo = QDate(2002, 12, 31);
                 }),
                 3, "3500"},
        Selekcja{"payoutFromTheDayItself", k([](KryteriaPIT8B& w) { w.naleznosciOd = QDate(2002, 3, 10); }), 2, "2500"},
        Selekcja{"payoutToTheDayItself", k([](KryteriaPIT8B& w) { w.naleznosciDo = QDate(2002, 3, 10); }), 2, "1500"},
        Selekcja{"grossFromExactly1000", k([](KryteriaPIT8B& w) { w.bruttoOd = zl("1000"); }), 2, "3000"},
        Selekcja{"grossTo500", k([](KryteriaPIT8B& w) { w.bruttoDo = zl("500"); }), 2, "750"},
        Selekcja{"grossBoundBelowZeroSetsNone", k([](KryteriaPIT8B& w) { w.bruttoOd = zl("-1"); }), 4, "3750"},
        Selekcja{"realisationInMarchComparesTheStartOnly", k([](KryteriaPIT8B& w) {
                     // Realisation starts are 01-15, 02-15, 03-15 and null. Only the 03-15 work
                     // contract (2000) falls in March, which shows that data_do, fixed at
                     // 2002-12-31, is not compared.
                     w.realizacjaOd = QDate(2002, 3, 1);
                     w.realizacjaDo = QDate(2002, 3, 31);
                 }),
                 1, "2000"},
        Selekcja{"contractDatesInFebruary", k([](KryteriaPIT8B& w) {
                     // Contract dates are 01-10, 02-10, 03-10 and 05-10, so only the 500 mandate
                     // falls in February.
                     w.umowyOd = QDate(2002, 2, 1);
                     w.umowyDo = QDate(2002, 2, 28);
                 }),
                 1, "500"},
        Selekcja{"fromAfterToSelectsNothing", k([](KryteriaPIT8B& w) {
                     // A from-date after the to-date matches nothing and yields zero totals.
                     w.umowyOd = QDate(2002, 12, 1);
                     w.umowyDo = QDate(2002, 1, 1);
                 }),
                 0, "0"}),
    [](const ::testing::TestParamInfo<Selekcja>& i) { return std::string(i.param.nazwa); });

TEST_F(UmowyPIT8B, AnotherPersonsContractsNeverCount)
{
    // Person 8 gets one contract in each table, and both are counted for person 8.
    zlecenie(3, 8, "2002-01-10", "2002-01-15", "2002-02-10", "1000", "200", "152", "78");
    dzielo(2, 8, "2002-01-10", "2002-01-15", "2002-02-10", "1000", "200", "152");
    EXPECT_EQ(2, PobierzUmowy(*db, 8, {}).LiczbaUmow);
    // Person 6 has no contracts, so the totals equal a default SumyPIT8B with count 0.
    EXPECT_EQ(SumyPIT8B{}, PobierzUmowy(*db, 6, {}));
}

// The working record of person 7 (all five employee tables, office 3).
class RekordPIT8BTest : public ::testing::Test {
protected:
    // Payer name and tax number go in DanePlatnikaPIT slots 0 and 2, and city and street in
    // AdresPlatnikaPIT slots 4 and 5. Person 7 gets personal data with a NULL flat number, office
    // 3 and bare rows in the other three employee tables. The totals are listed in SumyPIT8B
    // member order, with contributions 12.
    void SetUp() override
    {
        db = baza();
        stale.DanePlatnikaPIT[0] = config::Wartosc(QString("Morwik 2001 sp. z o.o."));
        stale.DanePlatnikaPIT[2] = config::Wartosc(QString("123-456-32-18"));
        stale.AdresPlatnikaPIT[4] = "Kraków";
        stale.AdresPlatnikaPIT[5] = "Długa";
        stale.PITImie = "Anna";
        stale.PITNazw = "Nowak";
        db->exec("INSERT INTO PRACDP (PRC_ID, Nip, Naz, Imie_1, data_ur, gm_dz, miasto, nr_miesz) VALUES (7, "
                 "'111-222-33-44', 'Żak', 'Łukasz', '1970-03-05', 'Podgórze', 'Kraków', NULL)");
        db->exec("INSERT INTO PRACPR (PRC_ID, us_id) VALUES (7, 3)");
        for (const char* t : {"PRACSK", "PRACINF", "PRACZUS"})
            db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (7)").arg(QString::fromLatin1(t)));
        db->exec("INSERT INTO US (US_ID, Nazwa) VALUES (3, 'Urząd Skarbowy Kraków-Podgórze')");
        sumy = {zl("3500"), zl("1300"), zl("2200"), zl("418"), zl("12"), zl("117"), zl("117"), 3};
    }
    // Virtual so the two-desk fixture can swap the in-memory database for one file.
    virtual std::unique_ptr<db::Database> baza() { return testdb::full(); }
    // Reads one column of the PIT8B table; the scalar query returns the value from the first row.
    db::Value pole(const char* nazwa)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM PIT8B").arg(QString::fromLatin1(nazwa)));
    }
    std::unique_ptr<db::Database> db;
    config::Stale stale;
    SumyPIT8B sumy;
};

TEST_F(RekordPIT8BTest, TheFirstFillingAddsTheRowAndTheNextRewritesIt)
{
    // The year comes from the filling date (2003). With DanePlatnikaPIT slot 3 and PITCzyPITr
    // unset, "osobaniefiz" and "pitrnie" get "x" and their pairs get a space. PobZal equals
    // Oblicz3 (418) because termwpl is zero.
    const RekordPIT8B r = BazaPIT8B(*db, stale, 7, sumy, QDate(2003, 1, 15));
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PIT8B").toInt());
    EXPECT_EQ(2003, pole("Rok").toInt());
    EXPECT_EQ(QDate(2003, 1, 15), pole("oswdata").toDate());
    EXPECT_EQ("123-456-32-18", pole("Nip").toText());
    EXPECT_EQ("Morwik 2001 sp. z o.o.", pole("nazwapelna").toText());
    EXPECT_EQ("Kraków", pole("miejsc").toText());
    EXPECT_EQ("Długa", pole("ulica").toText());
    EXPECT_EQ("Urząd Skarbowy Kraków-Podgórze", pole("adresus").toText());
    EXPECT_EQ("x", pole("osobaniefiz").toText());
    EXPECT_EQ(" ", pole("osobafiz").toText());
    EXPECT_EQ(" ", pole("pitrtak").toText());
    EXPECT_EQ("x", pole("pitrnie").toText());
    EXPECT_EQ("111-222-33-44", pole("nippodat").toText());
    EXPECT_EQ("Łukasz", pole("Imie").toText());
    EXPECT_EQ("Podgórze", pole("gminap").toText());
    EXPECT_EQ(QDate(1970, 3, 5), pole("dataur").toDate());
    EXPECT_TRUE(pole("nrlokalup").isNull());
    EXPECT_EQ("Anna", pole("oswimie").toText());
    EXPECT_EQ("Nowak", pole("oswnaz").toText());
    EXPECT_EQ(zl("3500"), pole("przy5").toMoney());
    EXPECT_EQ(zl("1300"), pole("kuz5").toMoney());
    EXPECT_EQ(zl("2200"), pole("doch5").toMoney());
    EXPECT_EQ(zl("418"), pole("zal5").toMoney());
    EXPECT_EQ(zl("418"), pole("PobZal").toMoney());
    EXPECT_EQ(zl("12"), pole("ubemre").toMoney());
    EXPECT_EQ(zl("117"), pole("ubpob").toMoney());
    EXPECT_EQ(zl("117"), pole("ubodl").toMoney());
    EXPECT_EQ(zl("418"), Oblicz3(r));

    // edits of an earlier opening do not survive the next one; the same row is reused
    const auto wiersz = db->scalar("SELECT rowid FROM PIT8B").toInt();
    // Simulates edits to section-1 amounts, termwpl and the year, to show that the next filling
    // discards them.
    db->exec("UPDATE PIT8B SET przy1 = ?, kuz1 = ?, doch1 = ?, zal1 = ?, termwpl = ?, Rok = 1999",
             {zl("5"), zl("1"), zl("4"), zl("1"), zl("30")});
    // Setting payer slot 3 and PITCzyPITr flips both pairs of tick boxes on the rewritten row.
    stale.DanePlatnikaPIT[3] = config::Wartosc(true);
    stale.PITCzyPITr = true;
    // Filling again with empty totals reuses the same rowid, resets Rok to 2003 and zeroes every
    // amount, including the hand-edited ones.
    const RekordPIT8B drugi = BazaPIT8B(*db, stale, 7, {}, QDate(2003, 2, 1));
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PIT8B").toInt());
    EXPECT_EQ(wiersz, drugi.wiersz);
    EXPECT_EQ(2003, pole("Rok").toInt());
    for (const char* p : {"przy1", "kuz1", "doch1", "zal1", "termwpl", "przy5", "PobZal", "ubemre"})
        EXPECT_EQ(Currency(), pole(p).toMoney()) << p;
    EXPECT_EQ(" ", pole("osobaniefiz").toText());
    EXPECT_EQ("x", pole("osobafiz").toText());
    EXPECT_EQ("x", pole("pitrtak").toText());
    EXPECT_EQ(" ", pole("pitrnie").toText());
}

TEST_F(RekordPIT8BTest, OnlyTheFirstRowIsTheWorkingRecord)
{
    BazaPIT8B(*db, stale, 7, sumy, QDate(2003, 1, 15));
    // A second row is added after the working row, and the next filling must leave it alone.
    db->exec("INSERT INTO PIT8B (Rok, przy5) VALUES (1990, ?)", {zl("1")});
    BazaPIT8B(*db, stale, 7, {}, QDate(2003, 1, 16));
    EXPECT_EQ(zl("1"), db->scalar("SELECT przy5 FROM PIT8B WHERE Rok = 1990").toMoney());
    // The row CzytajPIT8B reads back as the working record is the one the second filling rewrote.
    EXPECT_EQ(QDate(2003, 1, 16), CzytajPIT8B(*db)->pola["oswdata"].toDate());
}

TEST_F(RekordPIT8BTest, WithoutAnOfficeOrThePersonTheFieldsStayEmpty)
{
    // Office ids 0, NULL and 99 (no US row) all leave the office address empty, while the person's
    // data still fills in.
    for (const db::Value& usId : {db::Value(0), db::Value(db::null), db::Value(99)}) {
        db->exec("UPDATE PRACPR SET us_id = ?", {usId});
        BazaPIT8B(*db, stale, 7, sumy, QDate(2003, 1, 15));
        EXPECT_EQ("", pole("adresus").toText()) << (usId.isNull() ? -1 : usId.toInt());
        EXPECT_EQ("Łukasz", pole("Imie").toText());
    }
    db->exec("UPDATE PRACPR SET us_id = 3");
    // With person 7's PRACZUS row gone, the person fields stay NULL and adresus stays empty. The
    // totals and the payer data are still written.
    db->exec("DELETE FROM PRACZUS");
    BazaPIT8B(*db, stale, 7, sumy, QDate(2003, 1, 15));
    EXPECT_EQ("", pole("adresus").toText());
    EXPECT_TRUE(pole("Imie").isNull());
    EXPECT_TRUE(pole("dataur").isNull());
    EXPECT_EQ(zl("3500"), pole("przy5").toMoney());
    EXPECT_EQ("Morwik 2001 sp. z o.o.", pole("nazwapelna").toText());
}

// Two desks on one file, each opening the form for person 7 and saving as its window does,
// from the record it read.
class DwaStanowiskaPIT8B : public RekordPIT8BTest {
protected:
    // Both desks must share one real file, so the database lives in a temporary directory.
    std::unique_ptr<db::Database> baza() override
    {
        return testdb::fullFile(katalog.filePath(QStringLiteral("Welmar.mdb")));
    }
    // The first desk fills its record through db. A second connection to the same file then fills
    // its own record from the same totals.
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        RekordPIT8BTest::SetUp();
        BazaPIT8B(*db, stale, 7, sumy, QDate(2003, 1, 15));
        drugie = db::Database::openExisting(katalog.filePath(QStringLiteral("Welmar.mdb")));
        BazaPIT8B(*drugie, stale, 7, sumy, QDate(2003, 1, 15));
    }
    // A desk's window: the record as the desk read it, its boxes as shown.
    struct Okno {
        db::Database* baza;
        RekordPIT8B rekord;
        TekstyDochodowPIT8B dochody;
        StronaDanychPIT8B dane;
    };
    // Reads the desk's working record and formats each amount for display. All eight columns get
    // income and advance boxes, and columns for which MaKoszty holds also get a cost box in slot
    // k/2.
    static Okno otworz(db::Database& baza)
    {
        Okno o{&baza, *CzytajPIT8B(baza), {}, {}};
        const RekordFormularza& r = o.rekord.pola;
        const auto kwota = [&r](const QString& pole) { return PokazKwote(Kwota(r, pole)); };
        for (int k = 1; k <= 8; ++k) {
            o.dochody.przychod[std::size_t(k - 1)] = kwota(PolePrzychoduPIT8B(k));
            o.dochody.zaliczka[std::size_t(k - 1)] = kwota(PoleZaliczkiPIT8B(k));
            if (MaKoszty(k))
                o.dochody.koszt[std::size_t(k / 2)] = kwota(PoleKosztuPIT8B(k));
        }
        // The first-page boxes are read from the record, and pitr is true only when pitrtak holds
        // "x".
        o.dane = {.rok = int(r["Rok"].toInt()),
                  .us = r["adresus"].toText(),
                  .imie = r["oswimie"].toText(),
                  .nazw = r["oswnaz"].toText(),
                  .dataWyp = r["oswdata"].toDate(),
                  .pitr = r["pitrtak"].toText() == "x",
                  .terminowa = kwota("termwpl"),
                  .sklUb = kwota("ubemre"),
                  .sklPobrane = kwota("ubpob"),
                  .sklOdliczone = kwota("ubodl")};
        // Noting the shown state at opening lets a later save tell which boxes the user changed.
        pokaz(o);
        return o;
    }
    // The window notes what a save of its boxes as shown writes.
    static void pokaz(Okno& o)
    {
        // The callback writes the boxes as shown into a record, so ZapamietajPokazane can note
        // what a save of them would write.
        ZapamietajPokazane(o.rekord, [&o](RekordRoboczy& r) {
            WpiszDochody(r, o.dochody);
            WpiszDane(r, o.dane);
        });
    }
    // The desk types `wartosc` into the box of `kolumna` (an advance or termwpl) and saves, as
    // its window does; the window then keeps the record as stored and shows it.
    static void zapisz(Okno& o, const char* kolumna, const char* wartosc)
    {
        // "termwpl" maps to the timely-payment box, and "zalN" maps to advance slot N-1 (for
        // example "zal3" goes to slot 2).
        const QString k = QString::fromLatin1(kolumna);
        (k == "termwpl" ? o.dane.terminowa : o.dochody.zaliczka[std::size_t(k.mid(3).toInt() - 1)]) =
            QString::fromLatin1(wartosc);
        // Saves from a copy, so the window adopts the record only after ZapiszPIT8B returns, and
        // then notes the new shown state.
        RekordPIT8B n = o.rekord;
        WpiszDochody(n, o.dochody);
        WpiszDane(n, o.dane);
        ZapiszPIT8B(*o.baza, n);
        o.rekord = std::move(n);
        pokaz(o);
    }

    // Must outlive both connections, because the database file sits in it.
    QTemporaryDir katalog;
    std::unique_ptr<db::Database> drugie;
};

// Each desk changes another box that the advances collected count (two advances; the
// remuneration for timely payment and an advance): each desk's record holds its own box,
// never the other desk's, and PobZal of its own row; the file's table is never written.
TEST_F(DwaStanowiskaPIT8B, EachDeskStoresItsOwnBoxAndTheAdvancesCollectedOfItsOwnRow)
{
    // The columns and values typed at desk A and at desk B in one case.
    struct Przypadek {
        const char *kolumnaA, *wartoscA, *kolumnaB, *wartoscB;
    };
    // The first case has each desk change a different advance. In the second, desk A changes the
    // timely-payment remuneration and desk B changes an advance.
    for (const Przypadek& c : {Przypadek{"zal1", "100", "zal2", "50"}, Przypadek{"termwpl", "30", "zal3", "200"}}) {
        SCOPED_TRACE(std::string(c.kolumnaA) + " at desk A, " + c.kolumnaB + " at desk B");
        Okno a = otworz(*db), b = otworz(*drugie);
        // The original values, taken from desk A's record before either save, are what each desk
        // must still see in the other desk's box.
        const Currency bylyA = Kwota(a.rekord.pola, c.kolumnaA), bylyB = Kwota(a.rekord.pola, c.kolumnaB);
        ASSERT_NO_THROW(zapisz(a, c.kolumnaA, c.wartoscA));
        EXPECT_NO_THROW(zapisz(b, c.kolumnaB, c.wartoscB));
        for (const auto& [desk, okno, moja, mojaWartosc, cudza, cudzaBylo] :
             {std::tuple{db.get(), &a, c.kolumnaA, zl(c.wartoscA), c.kolumnaB, bylyB},
              std::tuple{drugie.get(), &b, c.kolumnaB, zl(c.wartoscB), c.kolumnaA, bylyA}}) {
            SCOPED_TRACE(desk == db.get() ? "desk A" : "desk B");
            const RekordPIT8B f = *CzytajPIT8B(*desk);
            EXPECT_EQ(mojaWartosc, Kwota(f.pola, moja));
            EXPECT_EQ(cudzaBylo, Kwota(f.pola, cudza)) << "the other desk's box never reaches this desk";
            // PobZal is the total advances from Oblicz3 minus termwpl, floored at zero.
            EXPECT_EQ(std::max(Currency(), Oblicz3(f) - Kwota(f.pola, "termwpl")), Kwota(f.pola, "PobZal"));
            EXPECT_EQ(Kwota(f.pola, "PobZal"), Kwota(okno->rekord.pola, "PobZal")) << "the window keeps it as stored";
        }
    }
    auto trzecie = db::Database::openExisting(katalog.filePath(QStringLiteral("Welmar.mdb")));
    // A third connection to the file finds no PIT8B rows.
    EXPECT_EQ(0, trzecie->scalar("SELECT COUNT(*) FROM PIT8B").toInt()) << "the file's table is not written";
}

TEST(WpiszDochodyPIT8B, IncomesAndTheAdvancesCollected)
{
    RekordPIT8B r;
    // Sets termwpl to 30 so that PobZal is computed net of it.
    r.pola.ustaw("termwpl", zl("30"));
    TekstyDochodowPIT8B t;
    t.przychod = {"500", "500", "", "", "", "", "", ""};
    t.koszt = {"100", "", "", ""};
    t.zaliczka = {"", "", "1000", "", "1000", "", "", ""};
    // Income is gross minus cost per column: doch1 = 500-100 = 400, and doch2 = 500 with no cost.
    // The advances give Oblicz3 1000+1000 = 2000, so PobZal = 2000-30 = 1970.
    WpiszDochody(r, t);
    EXPECT_EQ(zl("400"), Kwota(r.pola, "doch1"));
    EXPECT_EQ(zl("500"), Kwota(r.pola, "doch2"));
    EXPECT_EQ(zl("2000"), Oblicz3(r));
    EXPECT_EQ(zl("1970"), Kwota(r.pola, "PobZal"));
    r.pola.ustaw("termwpl", zl("2500"));
    // Raising termwpl to 2500 would make PobZal negative, so the recomputation clamps it to zero.
    PrzeliczPobZal(r);
    EXPECT_EQ(Currency(), Kwota(r.pola, "PobZal"));

    // a text that is no number leaves its field; more decimals than two are kept
    t.przychod[0] = "abc";
    // Cost keeps three decimals, so doch1 = 500-10,127 = 489,873. The column totals are 1000 gross
    // and 489,873+500 = 989,873 income.
    t.koszt[0] = "10,127";
    WpiszDochody(r, t);
    EXPECT_EQ(zl("500"), Kwota(r.pola, "przy1"));
    EXPECT_EQ(zl("10,127"), Kwota(r.pola, "kuz1"));
    EXPECT_EQ(zl("489,873"), Kwota(r.pola, "doch1"));
    const RazemPIT8B razem = RazemKolumn(r);
    EXPECT_EQ(zl("1000"), razem.przychod);
    EXPECT_EQ(zl("10,127"), razem.koszt);
    EXPECT_EQ(zl("989,873"), razem.dochod);
}

TEST(WpiszDanePIT8B, TheFirstPage)
{
    RekordPIT8B r;
    r.pola.ustaw("ubemre", zl("7"));
    // sklUb "x" is no number, so ubemre keeps its 7. "0.00" sets ubpob to zero, and an absent
    // payout date leaves oswdata NULL.
    StronaDanychPIT8B s{.rok = 2002,
                        .us = "US Kraków",
                        .imie = "Ewa",
                        .nazw = "Kos",
                        .dataWyp = std::nullopt,
                        .pitr = true,
                        .terminowa = "12,5",
                        .sklUb = "x",
                        .sklPobrane = "0.00",
                        .sklOdliczone = "3"};
    WpiszDane(r, s);
    EXPECT_EQ(2002, r.pola["Rok"].toInt());
    EXPECT_EQ("US Kraków", r.pola["adresus"].toText());
    EXPECT_EQ(zl("12,5"), Kwota(r.pola, "termwpl"));
    EXPECT_EQ(zl("7"), Kwota(r.pola, "ubemre")); // kept
    EXPECT_EQ(Currency(), Kwota(r.pola, "ubpob"));
    EXPECT_EQ(zl("3"), Kwota(r.pola, "ubodl"));
    EXPECT_EQ("x", r.pola["pitrtak"].toText());
    EXPECT_EQ(" ", r.pola["pitrnie"].toText());
    EXPECT_TRUE(r.pola["oswdata"].isNull());
}

TEST(NaglowekPIT8B, LeaveRulesOfTheYearAndTheAmounts)
{
    // The reference date for years typed as non-numbers or out of range.
    const QDate dzis(2003, 1, 15);
    // An unreadable, empty or 99999 year is replaced by the current year 2003, while "2002,4" is
    // kept as typed text and RokPola reads it as 2002.
    const std::pair<const char*, const char*> lata[] = {
        {"2002", "2002"}, {"abc", "2003"}, {"", "2003"}, {"99999", "2003"}, {"2002,4", "2002,4"}};
    for (const auto& [wpisane, wynik] : lata)
        EXPECT_EQ(QString::fromUtf8(wynik), RokPoWyjsciu(QString::fromUtf8(wpisane), dzis)) << wpisane;
    EXPECT_EQ(2002, RokPola("2002,4", dzis));
    EXPECT_EQ(2003, RokPola("abc", dzis));
    // Header amounts are shown with two decimals, so 10,127 is rounded to 10,13. Unreadable text
    // gives "0,00" with a comma.
    const std::pair<const char*, const char*> kwoty[] = {
        {"12,5", "12,50"}, {"abc", "0,00"}, {"", "0,00"}, {"10,127", "10,13"}, {"0.5", "0,50"}};
    for (const auto& [wpisane, wynik] : kwoty)
        EXPECT_EQ(QString::fromUtf8(wynik), KwotaNaglowkaPoWyjsciu(QString::fromUtf8(wpisane))) << wpisane;
}

} // namespace
