/*
 * Exercises the absence calculations of a payroll month against a test database: the gatherer of
 * an employee's monthly rows, the sick-pay base and the leave daily rate, sick pay (WyliczL4),
 * leave pay (WyliczURL), and the re-transfer of a row from the employee file (Przelicz2) with its
 * overtime step. The Nieobecnosci fixture builds the months and one employee. Its helpers add rows
 * (wiersz), add absence periods (okres), open a month (otworz) and read a field back (pole). Each
 * calculation takes a config::Stale the test adjusts, scripted dialogs whose questions and
 * messages must be declared in the order they are asked, and OknaNieobecnosci callbacks that
 * return what the rate and component windows would. The file-backed fixtures open the same file
 * through a second connection, so a change made by another desk between reading and storing is
 * refused with a conflict.
 */
#include "payroll/calc/Nieobecnosci.h"

#include "common/Format.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/nadg/Nadgodziny.h"
#include "payroll/calc/OkresPlac.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::zl;
// Turns a UTF-8 literal into a QString, so Polish question texts with diacritics compare equal to
// the texts the code under test shows.
QString t(const char* tekst) { return QString::fromUtf8(tekst); }

// Payroll months September 2001 to January 2002; employee 1 holds plus components 1, 2, 3
// and 30, all active, with the base pay 3000,00 and a bonus of 10 %. His December row on
// list "A" works 18 days, is 4 days on leave and holds 3000,00 in component 1.
class Nieobecnosci : public testsupport::DialogsTest {
protected:
    // Virtual so that NieobecnosciWPliku can return a file-backed database; SetUp calls it before
    // anything else touches db.
    virtual std::unique_ptr<db::Database> baza() { return testdb::full(); }

    void SetUp() override
    {
        db = baza();
        // Starts every test from the default settings; each test then overrides only the fields it
        // exercises.
        config::UstawDomyslne(stale, QString());
        // Marks plus components 1-5 and 30 active on the list; a component outside this set is
        // reported as inactive when a leave amount is routed to it.
        for (int i : {1, 2, 3, 4, 5, 30})
            def.AktSp[i] = true;
        // Each month must be created before rows can go into its PLA/PLB/PLS/PLD tables; an ASSERT
        // here aborts SetUp, and with it the test.
        for (auto [r, m] : {std::pair{2001, 9}, {2001, 10}, {2001, 11}, {2001, 12}, {2002, 1}})
            ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                      payroll::UtworzMiesiac(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, r, m).status);
        db->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, placa_zas, Premia_pr) VALUES (1, ?, ?)"),
                 {zl("3000"), zl("10")});
        db->exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (1, ?, 0)"),
                 {static_cast<std::int64_t>(0x2000001F)});
        // The December row on list A that pole reads by default.
        wiersz(2001, 12, "A", "3000");
        // 18 worked days plus 4 leave days make the divisor 22 of the leave reduction, e.g. 3000 ×
        // 18 / 22 = 2454,55.
        db->exec(QStringLiteral("UPDATE PLA200112 SET DN_RO = 18, DN_URL = 4"));
    }

    // A row of the employee with component 1 = `sp1` at the usual employee's rates.
    void wiersz(int rok, int mies, const char* lista, const char* sp1, int dni = 0, int prc = 1)
    {
        // Builds the YYYYMM suffix of the month's tables, zero-padded: (2001, 9) gives "200109",
        // so the row goes into PLA200109 and its partners.
        const QString ym = QStringLiteral("%1%2").arg(rok).arg(mies, 2, 10, QLatin1Char('0'));
        const db::Value l = QString::fromLatin1(lista);
        // A row is spread over four tables with the same key (PRC_ID, LISTA). The gatherer reports
        // a list whose PLA row lacks a partner, so all four are inserted.
        db->exec(QStringLiteral("INSERT INTO PLA%1 (PRC_ID, LISTA, DN_RO) VALUES (?, ?, ?)").arg(ym), {prc, l, dni});
        // These contribution rates add up to 9,76 + 1,5 + 2,45 = 13,71 %. The sick-pay base takes
        // them off the gross: 3000 − 411,30 = 2588,70.
        db->exec(QStringLiteral("INSERT INTO PLB%1 (PRC_ID, LISTA, WSK_FEPRC, WSK_FRPRC, WSK_FCPRC) "
                                "VALUES (?, ?, ?, ?, ?)")
                     .arg(ym),
                 {prc, l, zl("9,76"), zl("1,5"), zl("2,45")});
        db->exec(QStringLiteral("INSERT INTO PLS%1 (PRC_ID, LISTA, SP_1) VALUES (?, ?, ?)").arg(ym), {prc, l, zl(sp1)});
        db->exec(QStringLiteral("INSERT INTO PLD%1 (PRC_ID, LISTA) VALUES (?, ?)").arg(ym), {prc, l});
    }

    // Adds a period of employee 1: for "ZW" (sick leave), liczba is the percentage paid; otherwise
    // a URL leave, where liczba is a fixed amount (0 means paid at the daily rate) and rodzaj is
    // the kind.
    void okres(const char* tabela, QDate od, QDate do_, const char* liczba = "0", int rodzaj = 0)
    {
        // Any table name other than "ZW" is written into URL.
        if (QString::fromLatin1(tabela) == QStringLiteral("ZW"))
            db->exec(QStringLiteral("INSERT INTO ZW (prc_id, Data, data_do, st_proc) VALUES (1, ?, ?, ?)"),
                     {od, do_, zl(liczba)});
        else
            db->exec(QStringLiteral("INSERT INTO URL (prc_id, Data, data_do, Rodzaj, Kwota) VALUES (1, ?, ?, ?, ?)"),
                     {od, do_, rodzaj, zl(liczba)});
    }

    payroll::ListaWyliczen otworz(int rok = 2001, int mies = 12)
    {
        // EXPECT rather than ASSERT because the helper returns a value; a failed open is reported
        // and the list is still built. The shared recordsets rs must hold the month before the
        // calculation list is opened.
        EXPECT_EQ(core::PlaceStatus::Znaleziono, core::OtworzMiesiacPlac(*db, rs, rok, mies));
        // The list carries the fixture's def, so a change to def.AktSp inside a test takes effect
        // only at the next otworz.
        return payroll::OtworzListeWyliczen(*db, rok, mies, false, def, {});
    }

    db::Value pole(const char* tabela, const char* nazwa, const char* lista = "A")
    {
        // Always reads the December tables (suffix 200112); tests on other months use their own
        // readers.
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE PRC_ID = 1 AND LISTA = ?")
                              .arg(QString::fromLatin1(nazwa), QString::fromLatin1(tabela) + QStringLiteral("200112")),
                          {QString::fromLatin1(lista)});
    }

    // Sick pay of December at the average base `podstawa` the base window hands back.
    bool l4(const char* podstawa, bool AUTO = false)
    {
        const auto l = otworz();
        payroll::OknaNieobecnosci okna;
        // The window returns the computed average gross unchanged and the base given by the test.
        // podstawa is captured by reference, which holds because WyliczL4 runs before l4 returns.
        okna.podstawaL4 = [&](const payroll::PodstawaL4& p) { return std::pair{p.SredniaBrutto, zl(podstawa)}; };
        // AUTO selects the batch run, whose questions are worded for all employees and whose
        // answers are kept in stan.
        return payroll::WyliczL4(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("A"), AUTO);
    }

    // Leave pay of December at the daily rate `stawka` the rate window hands back.
    bool url(const char* stawka, std::function<std::optional<int>(const payroll::OkresUrlopu&, int)> nr = {})
    {
        const auto l = otworz();
        payroll::OknaNieobecnosci okna;
        // The computed rate is ignored; the rate window always answers `stawka`.
        okna.sredniaDniowka = [&](const payroll::SredniaDniowka&) { return zl(stawka); };
        // An empty function means no component window is given.
        okna.nrSkladnika = nr;
        return payroll::WyliczURL(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("A"), false);
    }

    std::unique_ptr<db::Database> db;
    // Shared recordsets that otworz fills and CzytajPonownie reloads; the calculations read the
    // month's rows from them.
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki def;
    // Calculation state kept across calls on one fixture, such as batch answers and recorded
    // benefits; it is reset only where a test assigns it.
    payroll::StanWyliczen stan;
};

// --- the period gatherer and the averages

TEST_F(Nieobecnosci, TheGathererReadsEveryListOfTheMonthByKeyAndReportsAMissingPartner)
{
    wiersz(2001, 11, "B", "100");
    wiersz(2001, 11, "A", "200", 21);
    // A row of employee 2 on the same list must not be gathered for employee 1.
    wiersz(2001, 11, "A", "999", 0, 2);                                                // another employee
    // List C exists only in PLA, so it is reported as missing PLB instead of being gathered.
    db->exec(QStringLiteral("INSERT INTO PLA200111 (PRC_ID, LISTA) VALUES (1, 'C')")); // no PLB, PLS, PLD
    // The gatherer reads the contribution amounts FEPRC, FRPRC and FCPRC of PLB, as distinct from
    // the WSK_ rates wiersz sets.
    db->exec(QStringLiteral("UPDATE PLB200111 SET FEPRC = ?, FRPRC = ?, FCPRC = ? WHERE LISTA = 'A' AND PRC_ID = 1"),
             {zl("19,52"), zl("3"), zl("4,9")});
    // November 2001 to February 2002 inclusive is four months, one entry each, whether or not the
    // month exists.
    const auto okres = payroll::ZbierzOkres(*db, 1, 2001, 11, 2002, 2);
    ASSERT_EQ(4u, okres.size());
    const payroll::MiesiacOkresu& lis = okres[0];
    // A and B are gathered and C is left out; A comes first although B was inserted first, so rows
    // are ordered by list.
    ASSERT_EQ(2u, lis.wiersze.size());
    EXPECT_EQ(QStringLiteral("A"), lis.wiersze[0].lista);
    EXPECT_EQ(zl("200"), lis.wiersze[0].SP[1]);
    EXPECT_EQ(21, lis.wiersze[0].liczbaPLA(QStringLiteral("dn_ro")));
    EXPECT_EQ(zl("19,52"), lis.wiersze[0].Feprc);
    EXPECT_EQ(zl("3"), lis.wiersze[0].Frprc);
    EXPECT_EQ(zl("4,9"), lis.wiersze[0].FcPrc);
    EXPECT_EQ(zl("100"), lis.wiersze[1].SP[1]);
    EXPECT_EQ(std::vector<payroll::BrakWiersza>({{QStringLiteral("C"), QStringLiteral("PLB")}}), lis.braki);
    EXPECT_EQ(1u, okres[1].wiersze.size()); // December
    EXPECT_TRUE(okres[2].wiersze.empty());  // January: no row of his
    EXPECT_FALSE(okres[3].wRejestrze);      // February 2002 has no payroll month
}

TEST_F(Nieobecnosci, TheSickPayBaseAveragesTheMonthsBeforeLessTheEmployeesContributions)
{
    // Component 1 is summed into the base; the 0 entry adds nothing to the figures expected below.
    stale.SklSrL4 = {0, 1};
    wiersz(2001, 11, "A", "3000");
    wiersz(2001, 10, "A", "1000");
    wiersz(2001, 10, "B", "2000");
    // Averages the 3 months before January 2002 for employee 1; labels and arrays run from the
    // latest month back.
    const auto p = payroll::ObliczPodstaweL4(*db, 2002, 1, 1, 3, stale.SklSrL4);
    EXPECT_EQ(3, p.n);
    EXPECT_EQ(t("2001 Grudzień"), p.etykiety[0]);
    EXPECT_EQ(t("2001 Listopad"), p.etykiety[1]);
    EXPECT_EQ(t("2001 Październik"), p.etykiety[2]);
    // 3000 less 13,71 % contributions (411,30) gives 2588,70.
    EXPECT_EQ(zl("2588,70"), p.podstawa[0]);
    EXPECT_EQ(zl("2588,70"), p.podstawa[1]);
    EXPECT_EQ(zl("3000"), p.brutto[2]); // two lists summed once
    EXPECT_EQ(zl("2588,70"), p.podstawa[2]);
    EXPECT_EQ(zl("3000"), p.SredniaBrutto);
    EXPECT_EQ(zl("2588,70"), p.SredniaBruttoSkl);

    // a month without rows still counts in the divisor
    db->exec(QStringLiteral("DELETE FROM PLA200110"));
    // October's rows are gone, but the divisor stays 3: (2588,70 × 2) / 3 = 1725,80 and (3000 × 2)
    // / 3 = 2000.
    const auto bezPazdziernika = payroll::ObliczPodstaweL4(*db, 2002, 1, 1, 3, stale.SklSrL4);
    EXPECT_EQ(zl("1725,80"), bezPazdziernika.SredniaBruttoSkl);
    EXPECT_EQ(zl("2000"), bezPazdziernika.SredniaBrutto);

    // A request for 15 months is cut to 12.
    EXPECT_EQ(12, payroll::ObliczPodstaweL4(*db, 2002, 1, 1, 15, stale.SklSrL4).n);
    // Zero months give an empty amount instead of a division by zero.
    const auto zero = payroll::ObliczPodstaweL4(*db, 2002, 1, 1, 0, stale.SklSrL4);
    EXPECT_EQ(Currency(), zero.SredniaBruttoSkl);
}

TEST_F(Nieobecnosci, ContributionsOfTheBaseKeepFourDecimals)
{
    // 3123,40 × 13,71 % = 428,21814, so the base is 2695,18186, held as 2695,1819 at four decimals
    // and averaged over one month to 2695,18.
    db->exec(QStringLiteral("UPDATE PLS200112 SET SP_1 = ?"), {zl("3123,40")});
    const auto p = payroll::ObliczPodstaweL4(*db, 2002, 1, 1, 1, {1});
    EXPECT_EQ(zl("2695,1819"), p.podstawa[0]);
    EXPECT_EQ(zl("2695,18"), p.SredniaBruttoSkl);
}

TEST_F(Nieobecnosci, TheLeaveRateDividesTheMonthsAmountsByTheDaysOfTheirFirstRows)
{
    struct Przypadek {
        const char* kwota;
        int dni;
        const char* stawka;
    };
    // 1000 / 21 = 47,619 gives 47,62; 0,25 / 2 = 0,125 gives 0,12; with 0 days the rate is 0
    // instead of a division by zero.
    for (const Przypadek& c : {Przypadek{"1000", 21, "47,62"}, {"0,25", 2, "0,12"}, {"500", 0, "0"}}) {
        SCOPED_TRACE(c.kwota);
        db->exec(QStringLiteral("UPDATE PLS200112 SET SP_1 = ?"), {zl(c.kwota)});
        db->exec(QStringLiteral("UPDATE PLA200112 SET DN_RO = ?"), {c.dni});
        const auto s = payroll::ObliczSredniaDniowke(*db, 2002, 1, 1, 1, {1});
        EXPECT_EQ(zl(c.stawka), s.stawka);
    }
    // two lists of one month: the amounts of both, the days of the first row only
    db->exec(QStringLiteral("UPDATE PLA200112 SET DN_RO = 10, DN_SO = 1"));
    wiersz(2001, 12, "B", "100", 5);
    wiersz(2001, 11, "A", "50", 4);
    const auto s = payroll::ObliczSredniaDniowke(*db, 2002, 1, 1, 12, {1});
    EXPECT_EQ(9, s.n);
    EXPECT_EQ(t("2001 Grudzień"), s.etykiety[0]);
    EXPECT_EQ(zl("600"), s.kwoty[0]);
    EXPECT_EQ(zl("50"), s.kwoty[1]);
    EXPECT_EQ(15, s.dni);
    EXPECT_EQ(zl("43,33"), s.stawka); // 650 / 15
}

// --- sick pay

TEST_F(Nieobecnosci, SickDaysOfTheYearCountFromTheFirstOfJanuaryToTheMonthBefore)
{
    okres("ZW", {2001, 12, 28}, {2002, 1, 3}); // 3 days of January
    okres("ZW", {2002, 1, 20}, {2002, 1, 21}); // 2
    okres("ZW", {2002, 1, 30}, {2002, 2, 4});  // 2 before February
    okres("ZW", {2002, 2, 10}, {2002, 2, 12}); // the month itself
    // 3 + 2 + 2 = 7 days of January; the February period itself is not counted.
    EXPECT_EQ(7, payroll::IleDotDniL4(*db, 1, 2002, 2));
    // Nothing of 2002 lies before January, so the count is 0.
    EXPECT_EQ(0, payroll::IleDotDniL4(*db, 1, 2002, 1));
}

// Another program's spelling of every date of a register on a file not converted: '2001-12-3'
// for 2001-12-03.
void przepiszDaty(db::Database& d, const char* tabela)
{
    // Rewrites each date without zero padding, e.g. '2001-02-01' becomes '2001-2-1'. It relies on
    // the stored text having the year at 1-4, the month at 6-7 and the day at 9-10.
    for (const char* k : {"Data", "data_do"})
        d.exec(QStringLiteral("UPDATE %1 SET %2 = printf('%d-%d-%d', CAST(substr(%2, 1, 4) AS INTEGER), "
                              "CAST(substr(%2, 6, 2) AS INTEGER), CAST(substr(%2, 9, 2) AS INTEGER))")
                   .arg(QLatin1String(tabela), QLatin1String(k)));
}

// Periods whose dates another program spelled otherwise ('2001-2-1', '2001-12-3'): the sick
// days of the year, the sick pay and the leave pay read them as their days, as they read the
// same periods stored by the program; a leave of another month asks nothing.
TEST_F(Nieobecnosci, PeriodsWhoseDatesAreSpelledOtherwiseArePaidAsTheirDays)
{
    stale.SklL4Prd = {4, 0, 0, 0};
    stale.SklL4ZUS = {5, 0, 0, 0};
    stale.NrSklPlacaZas = 0;
    stale.SklUrl = 3;
    okres("ZW", {2001, 2, 1}, {2001, 3, 4}); // 32 days
    okres("ZW", {2001, 12, 3}, {2001, 12, 12}, "80");
    okres("URL", {2001, 10, 1}, {2001, 10, 2});
    przepiszDaty(*db, "ZW");
    przepiszDaty(*db, "URL");
    // Confirms that the rewrite took place before the readers are checked.
    ASSERT_EQ(db::Value("2001-12-3"), db->scalar(QStringLiteral("SELECT +Data FROM ZW WHERE st_proc > 0")));
    // The 32 days of 1 February to 4 March are still counted from unpadded text.
    EXPECT_EQ(32, payroll::IleDotDniL4(*db, 1, 2001, 12));
    dialogs.expectQuestion(t("Czy wyliczyć L4 dla pracownika ?"), true);
    // The same figures as the padded case in
    // SickLeaveCrossingTheLimitSplitsIntoEmployerAndInsuranceParts below: 3 employer days and 7
    // insurance days.
    ASSERT_TRUE(l4("1725,80"));
    EXPECT_EQ(zl("138,072"), pole("PLS", "SP_4").toMoney());
    EXPECT_EQ(zl("322,168"), pole("PLS", "SP_5").toMoney());
    EXPECT_EQ(QDate(2001, 12, 12), pole("PLD", "SDO_5").toDate());
    EXPECT_EQ(7, pole("PLA", "DNI_L4_ZUS").toInt());

    // Only an October leave is registered, so the December leave pay asks nothing; verifyAllUsed
    // confirms that no expectation was left unanswered.
    url("100"); // October's leave only: nothing asked
    dialogs.verifyAllUsed();
    // 26 November to 5 December is cut to 1-5 December, whose 3 weekdays × 100 = 300.
    okres("URL", {2001, 11, 26}, {2001, 12, 5});
    przepiszDaty(*db, "URL");
    dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
    dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
    ASSERT_TRUE(url("100"));
    EXPECT_EQ(zl("300"), pole("PLS", "SP_3").toMoney());
    EXPECT_EQ(QDate(2001, 12, 1), pole("PLD", "SOD_3").toDate());
    EXPECT_EQ(QDate(2001, 12, 5), pole("PLD", "SDO_3").toDate());
}

TEST_F(Nieobecnosci, SickLeaveWithinTheLimitIsPaidByTheEmployerForItsDays)
{
    stale.SklL4Prd = {4, 0, 0, 0};
    stale.SklL4ZUS = {5, 0, 0, 0};
    stale.NrSklPlacaZas = 0;
    // With 2 earlier days plus these 5, the year stays within the employer's limit, so all 5 days
    // are employer-paid.
    okres("ZW", {2001, 3, 1}, {2001, 3, 2}); // 2 days earlier in the year
    okres("ZW", {2001, 12, 10}, {2001, 12, 14}, "80");
    dialogs.expectQuestion(t("Czy wyliczyć L4 dla pracownika ?"), true);
    // 2588,70 / 30 = 86,29 a day, × 80 % = 69,032, × 5 days = 345,16.
    ASSERT_TRUE(l4("2588,70"));
    EXPECT_EQ(zl("345,16"), pole("PLS", "SP_4").toMoney());
    EXPECT_EQ(QDate(2001, 12, 10), pole("PLD", "SOD_4").toDate());
    EXPECT_EQ(QDate(2001, 12, 14), pole("PLD", "SDO_4").toDate());
    EXPECT_TRUE(pole("PLS", "SP_5").toMoney().isZero());
    EXPECT_TRUE(pole("PLD", "SOD_5").isNull());
    EXPECT_EQ(5, pole("PLA", "DNI_L4_PR").toInt());
    EXPECT_EQ(0, pole("PLA", "DNI_L4_ZUS").toInt());
    EXPECT_EQ(zl("2588,70"), pole("PLA", "SR_BR_ZUS").toMoney());
    // No insurance part, so no benefit is recorded for the row.
    EXPECT_EQ(Currency(), stan.zasilki.Zasilek({1, QStringLiteral("A")}));
}

TEST_F(Nieobecnosci, SickLeaveCrossingTheLimitSplitsIntoEmployerAndInsuranceParts)
{
    stale.SklL4Prd = {4, 0, 0, 0};
    stale.SklL4ZUS = {5, 0, 0, 0};
    stale.NrSklPlacaZas = 0;
    okres("ZW", {2001, 2, 1}, {2001, 3, 4}); // 32 days
    okres("ZW", {2001, 12, 3}, {2001, 12, 12}, "80");
    dialogs.expectQuestion(t("Czy wyliczyć L4 dla pracownika ?"), true);
    // 1725,80 / 30 gives 57,53 a day, × 80 % = 46,024. The 32 earlier days leave 3 employer days
    // (3 × 46,024 = 138,072) and 7 insurance days (7 × 46,024 = 322,168).
    ASSERT_TRUE(l4("1725,80"));
    EXPECT_EQ(zl("138,072"), pole("PLS", "SP_4").toMoney());
    EXPECT_EQ(QDate(2001, 12, 5), pole("PLD", "SDO_4").toDate());
    EXPECT_EQ(zl("322,168"), pole("PLS", "SP_5").toMoney());
    EXPECT_EQ(QDate(2001, 12, 6), pole("PLD", "SOD_5").toDate());
    EXPECT_EQ(QDate(2001, 12, 12), pole("PLD", "SDO_5").toDate());
    EXPECT_EQ(3, pole("PLA", "DNI_L4_PR").toInt());
    EXPECT_EQ(7, pole("PLA", "DNI_L4_ZUS").toInt());
    // the benefit belongs to this row only
    EXPECT_EQ(zl("322,168"), stan.zasilki.Zasilek({1, QStringLiteral("A")}));
    EXPECT_EQ(Currency(), stan.zasilki.Zasilek({1, QStringLiteral("B")}));
}

TEST_F(Nieobecnosci, AFifthSickLeaveIsReportedOnceAndNotPaid)
{
    stale.SklL4Prd = {4, 0, 0, 0};
    stale.NrSklPlacaZas = 0;
    // Five one-day sick leaves against a single employer component (SklL4Prd holds one non-zero
    // entry).
    for (int d : {1, 3, 5, 7, 9})
        okres("ZW", {2001, 12, d}, {2001, 12, d}, "100");
    dialogs.expectQuestion(t("Czy wyliczyć L4 dla pracownika ?"), true);
    // The fifth period is reported once with a critical icon; only 4 days are counted.
    dialogs.expectMessage(t("Zwolnień jest więcej niż 4 i brak składników do wpisania kolejnych kwot za L-4"))
        .withIcon(ui::Icon::Critical);
    ASSERT_TRUE(l4("300"));
    EXPECT_EQ(4, pole("PLA", "DNI_L4_PR").toInt());
}

TEST_F(Nieobecnosci, NoToTheQuestionKeepsTheComponentsAndEmptiesOnlyTheBase)
{
    stale.SklL4Prd = {4, 0, 0, 0};
    // A previous amount in SP_4 and a previous base, to see which of them the No answer touches.
    db->exec(QStringLiteral("UPDATE PLS200112 SET SP_4 = ?"), {zl("77")});
    db->exec(QStringLiteral("UPDATE PLA200112 SET SR_BR_ZUS = ?"), {zl("1000")});
    okres("ZW", {2001, 12, 10}, {2001, 12, 14}, "80");
    dialogs.expectQuestion(t("Czy wyliczyć L4 dla pracownika ?"), false);
    ASSERT_TRUE(l4("2588,70"));
    EXPECT_EQ(zl("77"), pole("PLS", "SP_4").toMoney());
    // The base is emptied even though nothing else is computed.
    EXPECT_EQ(Currency(), pole("PLA", "SR_BR_ZUS").toMoney());
}

TEST_F(Nieobecnosci, TheBasePayIsReducedForTheSickDaysByTheChosenRule)
{
    struct Przypadek {
        int regula;
        int przepracowane;
        const char* placa;
        const char* premia;
    };
    // December 2001 has 21 working days without a calendar
    for (const Przypadek& c :
         {Przypadek{0, 0, "2500", "250"}, {2, 16, "2285,71", "228,57"}, {2, 0, "0", "0"}, {3, 0, "3000", "300"}}) {
        SCOPED_TRACE(c.regula);
        stale.SposobStZasL4 = static_cast<std::int16_t>(c.regula);
        // Periods are cleared each round, so only this round's 10-14 December leave counts.
        db->exec(QStringLiteral("DELETE FROM ZW"));
        // DN_RO is the worked-day count that rule 2 divides by December's working days.
        db->exec(QStringLiteral("UPDATE PLA200112 SET DN_RO = ?"), {c.przepracowane});
        okres("ZW", {2001, 12, 10}, {2001, 12, 14}, "80");
        dialogs.expectQuestion(t("Czy wyliczyć L4 dla pracownika ?"), true);
        dialogs.expectQuestion(t("Czy przeliczyć płacę zasadniczą dla pracownika po L-4 ?"), true);
        dialogs.expectQuestion(t("Czy przeliczyć premię procentową dla pracownika po L-4 ?"), true);
        ASSERT_TRUE(l4("2588,70"));
        EXPECT_EQ(zl(c.placa), pole("PLS", "SP_1").toMoney());
        EXPECT_EQ(zl(c.premia), pole("PLS", "SP_2").toMoney());
    }
}

TEST_F(Nieobecnosci, WithoutWorkingDaysRuleTwoLeavesTheBasePayAndNoRuleGoesBelowZero)
{
    // With no bonus component, the bonus question is not asked.
    stale.NrSklPremiaProc = 0;
    // every day of December a day off in the general calendar
    db->exec(QStringLiteral("INSERT INTO KALENDARZ (Rok, Mies, PrcId) VALUES (2001, 12, 0)"));
    for (int d = 1; d <= 31; ++d)
        db->exec(QStringLiteral("UPDATE KALENDARZ SET Dz%1 = 1").arg(d));
    okres("ZW", {2001, 12, 1}, {2001, 12, 31}, "80");
    for (int regula : {2, 0}) {
        SCOPED_TRACE(regula);
        stale.SposobStZasL4 = static_cast<std::int16_t>(regula);
        dialogs.expectQuestion(t("Czy wyliczyć L4 dla pracownika ?"), true);
        dialogs.expectQuestion(t("Czy przeliczyć płacę zasadniczą dla pracownika po L-4 ?"), true);
        ASSERT_TRUE(l4("2588,70"));
        // Rule 2 with no working day leaves 3000. Rule 0 with 31 sick days would take 3000 × 31 /
        // 30 = 3100, more than the pay, and stops at zero.
        EXPECT_EQ(regula == 2 ? zl("3000") : Currency(), pole("PLS", "SP_1").toMoney());
    }
}

TEST_F(Nieobecnosci, ABatchAsksEachSickPayQuestionOnceAndShowsNoMessage)
{
    // No sick-pay components at all, yet the batch shows no message for the five periods.
    stale.SklL4Prd = {0, 0, 0, 0};
    // The batch averages 3 months of base, with component 1 summed.
    stale.MiesSrBrL4 = 3;
    stale.SklSrL4 = {1};
    for (int d : {1, 3, 5, 7, 9})
        okres("ZW", {2001, 12, d}, {2001, 12, d}, "100");
    wiersz(2001, 11, "A", "3000");
    dialogs.expectQuestion(t("Czy wyliczać L4 dla pracowników ?"), true);
    dialogs.expectQuestion(t("Czy przeliczać płacę zasadniczą dla pracowników po L-4 ?"), false);
    // The first batch call asks both questions and keeps the answers in stan; podstawa "1" is not
    // used, because the batch takes the computed base.
    ASSERT_TRUE(l4("1", true));
    ASSERT_TRUE(l4("1", true)); // no question asked again
    // the batch takes the computed base: (2588,70 + 0 + 0) / 3
    EXPECT_EQ(zl("862,90"), pole("PLA", "SR_BR_ZUS").toMoney());
}

// --- leave pay

TEST_F(Nieobecnosci, LeaveDaysFollowTheCalendarOrTheWeekdays)
{
    const QDate od(2001, 12, 1), do_(2001, 12, 9); // Saturday 1 - Sunday 9
    // The weekdays Monday 3 to Friday 7 make 5.
    EXPECT_EQ(5, payroll::WyliczIleDniUrl(*db, stale, 1, od, do_, false));
    stale.WliczSobDoUrl = true;
    // Saturdays 1 and 8 are added, making 7.
    EXPECT_EQ(7, payroll::WyliczIleDniUrl(*db, stale, 1, od, do_, false));
    // In the calendar a 1 marks a day off, so of days 1-4 only the 1st and the 4th count.
    db->exec(QStringLiteral(
        "INSERT INTO KALENDARZ (Rok, Mies, PrcId, Dz1, Dz2, Dz3, Dz4) VALUES (2001, 12, 0, 0, 1, 1, 0)"));
    EXPECT_EQ(2, payroll::WyliczIleDniUrl(*db, stale, 1, od, QDate(2001, 12, 4), true)); // own missing: general
}

TEST_F(Nieobecnosci, LeavePayGoesIntoItsComponentWithThePeriodCutToTheMonth)
{
    // Leave pay goes into plus component 3.
    stale.SklUrl = 3;
    struct Przypadek {
        QDate od, do_;
        const char* kwota;
        QDate sod, sdo;
    };
    // 10-14 December is Monday to Friday: 5 × 100 = 500. 26 November to 5 December is cut to 1-5
    // December: 3 weekdays = 300.
    for (const Przypadek& c : {Przypadek{{2001, 12, 10}, {2001, 12, 14}, "500", {2001, 12, 10}, {2001, 12, 14}},
                               {{2001, 11, 26}, {2001, 12, 5}, "300", {2001, 12, 1}, {2001, 12, 5}}}) {
        SCOPED_TRACE(c.kwota);
        // Each case starts with its own period only.
        db->exec(QStringLiteral("DELETE FROM URL"));
        okres("URL", c.od, c.do_);
        dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
        dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
        dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
        ASSERT_TRUE(url("100"));
        EXPECT_EQ(zl(c.kwota), pole("PLS", "SP_3").toMoney());
        EXPECT_EQ(c.sod, pole("PLD", "SOD_3").toDate());
        EXPECT_EQ(c.sdo, pole("PLD", "SDO_3").toDate());
        // The rate the window returned is stored as the leave rate of the row.
        EXPECT_EQ(zl("100"), pole("PLB", "SR_BR_URL").toMoney());
    }
}

TEST_F(Nieobecnosci, SeveralLeavePeriodsAreMergedOrEachGoesToTheComponentChosen)
{
    stale.SklUrl = 3;
    stale.SklUrlz = {4, 0, 0, 0};
    // Monday and Tuesday: 2 days, 200.
    okres("URL", {2001, 12, 3}, {2001, 12, 4});
    okres("URL", {2001, 12, 5}, {2001, 12, 5}, "0", 1); // unpaid: left out
    // Thursday and Friday: 2 days, 200. Merged with the first, they give 400 over 3 to 21
    // December.
    okres("URL", {2001, 12, 20}, {2001, 12, 21});
    // The three questions every run here asks first; `jeden` answers whether the periods share one
    // component.
    const auto pytania = [&](bool jeden) {
        dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
        dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
        dialogs.expectQuestion(t("Uwaga. W miesiącu zarejestrowano kilka okresów urlopowych dla pracownika. Czy "
                                 "kwoty wyliczonoe zapisać w jednym składniku ?"),
                               jeden);
    };
    pytania(true);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
    ASSERT_TRUE(url("100"));
    EXPECT_EQ(zl("400"), pole("PLS", "SP_3").toMoney());
    EXPECT_EQ(QDate(2001, 12, 3), pole("PLD", "SOD_3").toDate());
    EXPECT_EQ(QDate(2001, 12, 21), pole("PLD", "SDO_3").toDate());

    // No: the window proposes setting 208's first entry; a skip leaves the period unpaid
    pytania(false);
    // The skipped second period is named with its dates as dd-MM-yyyy.
    dialogs.expectMessage(t("Wynagrodzenie za okres od 20-12-2001 do 21-12-2001 nie zostało zapisane."))
        .withIcon(ui::Icon::Exclamation);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
    int proponowany = -1;
    ASSERT_TRUE(url("100", [&](const payroll::OkresUrlopu& o, int nr) -> std::optional<int> {
        EXPECT_EQ(zl("200"), o.kwota);
        proponowany = nr;
        return std::nullopt;
    }));
    // The window is offered the first entry of SklUrlz.
    EXPECT_EQ(4, proponowany);
    // Only the first period (3-4 December, 200) stays in component 3.
    EXPECT_EQ(zl("200"), pole("PLS", "SP_3").toMoney());
    EXPECT_EQ(QDate(2001, 12, 4), pole("PLD", "SDO_3").toDate());

    // an inactive choice is asked again; Yes and then an active one stores it there
    pytania(false);
    dialogs.expectQuestion(t("Podany numer składnika jest nieaktywny. Ponowić próbę ?"), true);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
    // The choices are taken in order: 10 is not active and triggers the retry question, answered
    // Yes; 30 is active and takes the amount.
    std::vector<int> wybory{10, 30};
    ASSERT_TRUE(url("100", [&](const payroll::OkresUrlopu&, int) -> std::optional<int> {
        const int n = wybory.front();
        wybory.erase(wybory.begin());
        return n;
    }));
    // The second period's 200 went into component 30.
    EXPECT_EQ(zl("200"), db->scalar(QStringLiteral("SELECT SP_30 FROM PLS200112")).toMoney());
}

// A leave of 300,00 from 25 January to 5 February 2002 and one at the daily rate on 11-12
// February (Monday, Tuesday); the January row of 2100,00 over 21 days gives the rate 100,00.
class UrlopZKwota : public Nieobecnosci {
protected:
    void SetUp() override
    {
        Nieobecnosci::SetUp();
        // February 2002 is needed for the part of the fixed-amount leave that falls into it.
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::UtworzMiesiac(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 2).status);
        // The rate averages one month of component 1.
        stale.ZIluMSrDn = 1;
        stale.SklSumDoSrUrl = {1};
        stale.SklUrl = 3;
        stale.SklUrlz = {0, 0, 0, 0};
        // January's 2100 over 21 days gives the rate 100 used in February.
        wiersz(2002, 1, "A", "2100", 21);
        // An empty February row that the leave pay fills.
        wiersz(2002, 2, "A", "0");
        okres("URL", {2002, 1, 25}, {2002, 2, 5}, "300");
        okres("URL", {2002, 2, 11}, {2002, 2, 12});
    }
    // Leave pay of the month; interactively the rate window accepts the computed rate and
    // the component window must not be shown.
    bool url(int mies, bool AUTO)
    {
        const auto l = otworz(2002, mies);
        payroll::OknaNieobecnosci okna;
        // Accepts the computed rate unchanged.
        okna.sredniaDniowka = [](const payroll::SredniaDniowka& s) { return s.stawka; };
        // The component window must not be reached; a call fails the test and names the period's
        // start.
        okna.nrSkladnika = [](const payroll::OkresUrlopu& o, int) -> std::optional<int> {
            ADD_FAILURE() << "a further period " << conv::formatDate(o.od).toStdString();
            return std::nullopt;
        };
        return payroll::WyliczURL(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("A"), AUTO);
    }
    db::Value pole(int mies, const char* tabela, const char* nazwa)
    {
        // The suffix is 200200 + mies, e.g. 2 gives 200202.
        return db->scalar(QStringLiteral("SELECT %1 FROM %2%3 WHERE PRC_ID = 1 AND LISTA = 'A'")
                              .arg(QString::fromLatin1(nazwa), QString::fromLatin1(tabela))
                              .arg(200200 + mies));
    }
    // The batch and interactive runs ask the same questions in different wording.
    void pytania(bool AUTO)
    {
        if (AUTO) {
            dialogs.expectQuestion(t("Czy wyliczać urlop dla pracowników ?"), true);
            dialogs.expectQuestion(t("Czy urlop wyliczać z dni wolnych pracownika ?"), false);
        } else {
            dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
            dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
        }
    }
    void przeliczenie(bool AUTO)
    {
        // The reduction question is always answered No here.
        dialogs.expectQuestion(AUTO ? t("Czy przeliczać składniki uwzględniając urlop pracowników ?")
                                    : t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"),
                               false);
    }
};

TEST_F(UrlopZKwota, AFixedAmountBegunInAnEarlierMonthIsNoPeriodOfTheLaterOne)
{
    struct Przypadek {
        const char* nazwa;
        bool AUTO;
        std::optional<bool> jedenSkladnik; // the batch's earlier answer to "several periods"
    };
    for (const Przypadek& c :
         {Przypadek{"batch, one component No", true, false}, Przypadek{"batch, one component Yes", true, true},
          Przypadek{"interactive", false, std::nullopt}}) {
        SCOPED_TRACE(c.nazwa);
        // Resets the leave component and its dates, so each case starts from an empty row.
        db->exec(QStringLiteral("UPDATE PLS200202 SET SP_3 = 0, SP_4 = 0"));
        db->exec(QStringLiteral("UPDATE PLD200202 SET SOD_3 = NULL, SDO_3 = NULL"));
        // Clears batch answers from the previous case before presetting the merge answer.
        stan = {};
        stan.OdpJedenSkladnikURL = c.jedenSkladnik;
        pytania(c.AUTO);
        przeliczenie(c.AUTO);
        // With the January-begun leave excluded, February has one period, 11-12 February: 2 × 100
        // = 200, whatever the preset merge answer.
        ASSERT_TRUE(url(2, c.AUTO));
        EXPECT_EQ(zl("200"), pole(2, "PLS", "SP_3").toMoney());
        EXPECT_EQ(QDate(2002, 2, 11), pole(2, "PLD", "SOD_3").toDate());
        EXPECT_EQ(QDate(2002, 2, 12), pole(2, "PLD", "SDO_3").toDate());
        EXPECT_EQ(zl("100"), pole(2, "PLB", "SR_BR_URL").toMoney());
    }
}

TEST_F(UrlopZKwota, AFixedAmountIsPaidInTheMonthOfItsFirstDayAndOnlyItsAmount)
{
    pytania(false);
    przeliczenie(false);
    // January pays the fixed 300 alone; its dates are cut at 31 January.
    ASSERT_TRUE(url(1, false));
    EXPECT_EQ(zl("300"), pole(1, "PLS", "SP_3").toMoney());
    EXPECT_EQ(QDate(2002, 1, 25), pole(1, "PLD", "SOD_3").toDate());
    EXPECT_EQ(QDate(2002, 1, 31), pole(1, "PLD", "SDO_3").toDate());

    // alone in the later month it leaves the leave component as it was
    db->exec(QStringLiteral("DELETE FROM URL WHERE Kwota = 0"));
    // A marker amount, to show that February's component is not overwritten.
    db->exec(QStringLiteral("UPDATE PLS200202 SET SP_3 = ?"), {zl("55")});
    pytania(true);
    przeliczenie(true);
    ASSERT_TRUE(url(2, true));
    EXPECT_EQ(zl("55"), pole(2, "PLS", "SP_3").toMoney());
    EXPECT_TRUE(pole(2, "PLD", "SOD_3").isNull());
}

TEST_F(Nieobecnosci, OnlyUnpaidLeaveStoresNothingAndTheReductionStillRuns)
{
    stale.SklUrl = 3;
    stale.SklPrzelUrl = {1};
    // An unpaid leave (kind 1) adds no amount, but the reduction question is still asked.
    okres("URL", {2001, 12, 10}, {2001, 12, 13}, "0", 1);
    dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
    dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), true);
    ASSERT_TRUE(url("100"));
    EXPECT_EQ(Currency(), pole("PLS", "SP_3").toMoney());
    EXPECT_EQ(zl("2454,55"), pole("PLS", "SP_1").toMoney()); // 3000 × 18 / 22
}

TEST_F(Nieobecnosci, ABatchStoresFurtherPeriodsIntoTheSettingsComponentsSilently)
{
    stale.SklUrl = 3;
    stale.SklUrlz = {4, 10, 0, 5}; // 10 is not active, 0 is none
    stale.ZIluMSrDn = 1;
    stale.SklSumDoSrUrl = {1};
    // November's 2100 over 21 days makes the rate 100.
    wiersz(2001, 11, "A", "2100", 21); // rate 100,00
    // Each period is one weekday (3 Mon, 5 Wed, 7 Fri, 11 Tue, 13 Thu, 17 Mon), so each is worth
    // 100.
    for (int d : {3, 5, 7, 11, 13, 17})
        okres("URL", {2001, 12, d}, {2001, 12, d});
    dialogs.expectQuestion(t("Czy wyliczać urlop dla pracowników ?"), true);
    dialogs.expectQuestion(t("Czy urlop wyliczać z dni wolnych pracownika ?"), false);
    dialogs.expectQuestion(t("Uwaga. W miesiącu zarejestrowano kilka okresów urlopowych dla pracownika. Czy kwoty "
                             "wyliczonoe zapisywać w jednym składniku ?"),
                           false);
    dialogs.expectQuestion(t("Czy przeliczać składniki uwzględniając urlop pracowników ?"), false);
    const auto l = otworz();
    // No windows are given; the batch uses the computed rate and routes the further periods
    // without asking.
    ASSERT_TRUE(payroll::WyliczURL(*db, rs, dialogs, stale, l, stan, {}, 1, QStringLiteral("A"), true));
    EXPECT_EQ(zl("100"), pole("PLS", "SP_3").toMoney());
    EXPECT_EQ(QDate(2001, 12, 3), pole("PLD", "SOD_3").toDate());
    // The second period goes to component 4, the first entry of SklUrlz.
    EXPECT_EQ(zl("100"), pole("PLS", "SP_4").toMoney());
    EXPECT_EQ(QDate(2001, 12, 5), pole("PLD", "SOD_4").toDate());
    EXPECT_EQ(QDate(2001, 12, 13), pole("PLD", "SOD_5").toDate()); // the fifth period; the sixth is dropped
    EXPECT_EQ(zl("100"), pole("PLB", "SR_BR_URL").toMoney());
}

TEST_F(Nieobecnosci, AnInactiveLeaveComponentIsReportedAndStoresNothing)
{
    stale.SklUrl = 6; // not held by the employee
    okres("URL", {2001, 12, 10}, {2001, 12, 14});
    dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
    dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
    dialogs
        .expectMessage(t("Składnik nr 6 odpowiadający wynagrodzeniu za urlop jest nieaktywny. Kwota za urlop nie "
                         "została zaopisana."))
        .withIcon(ui::Icon::Exclamation);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
    ASSERT_TRUE(url("100"));
    // The inactive component 6 gets no dates either.
    EXPECT_TRUE(pole("PLD", "SOD_6").isNull());
    // The rate is stored even though the amount is not.
    EXPECT_EQ(zl("100"), pole("PLB", "SR_BR_URL").toMoney());
}

TEST_F(Nieobecnosci, NothingIsComputedInALockedMonthOrWithoutTheRow)
{
    okres("URL", {2001, 12, 10}, {2001, 12, 14});
    okres("ZW", {2001, 12, 10}, {2001, 12, 14}, "80");
    auto l = otworz();
    // A locked month refuses both calculations before any question, since none is expected.
    l.zablokowany = true;
    const payroll::OknaNieobecnosci okna;
    EXPECT_FALSE(payroll::WyliczURL(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("A"), false));
    EXPECT_FALSE(payroll::WyliczL4(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("A"), false));
    l.zablokowany = false;
    // With no row on list B, sick pay returns false.
    EXPECT_FALSE(payroll::WyliczL4(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("B"), false));
}

// The same months in a file, which another desk opens beside this one.
class NieobecnosciWPliku : public Nieobecnosci {
protected:
    std::unique_ptr<db::Database> baza() override
    {
        // katalog is a member, already constructed when SetUp calls baza, so the file lives in its
        // temporary directory.
        plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
        return testdb::fullFile(plik);
    }
    QTemporaryDir katalog;
    QString plik;
};

// This desk reads December (18 working days, 4 on leave); another desk then sets 14 and 8.
// The leave pay with the reduction for the days on leave computes from the days as read: its
// store is refused, naming the days with the file's values, and component 1 keeps its 3000,00
// (never 3000 × 18/22 = 2454,55 beside days that give 3000 × 14/22); the month read again, it
// stores 1909,09.
TEST_F(NieobecnosciWPliku, LeavePayFromDaysAnotherDeskChangedIsRefusedAndComputedFromTheFileAfterwards)
{
    stale.SklUrl = 3;
    stale.SklPrzelUrl = {1};
    // Only unpaid leave, so the sole component change is the reduction of component 1.
    okres("URL", {2001, 12, 10}, {2001, 12, 13}, "0", 1);
    // The month is read here, before the other desk writes.
    const auto l = otworz();
    // A second connection writes to the file, as another desk would.
    db::Database::openExisting(plik)->exec(QStringLiteral("UPDATE PLA200112 SET DN_RO = 14, DN_URL = 8"));
    payroll::OknaNieobecnosci okna;
    okna.sredniaDniowka = [&](const payroll::SredniaDniowka&) { return zl("100"); };
    const auto urlop = [&] {
        return payroll::WyliczURL(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("A"), false);
    };
    dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
    dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), true);
    try {
        urlop();
        ADD_FAILURE() << "the leave pay computed from the days as read";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::Conflict, e.cause());
        QStringList nazwane;
        for (const db::ConflictRow& w : e.conflicts())
            for (const db::ConflictField& f : w.fields)
                nazwane << f.name + QLatin1Char('=') + QString::number(f.inFile.toInt());
        // The conflict names each changed field with the value found in the file.
        EXPECT_EQ(QStringList({QStringLiteral("DN_URL=8"), QStringLiteral("DN_RO=14")}), nazwane);
    }
    EXPECT_EQ(zl("3000"), pole("PLS", "SP_1").toMoney());

    // Reloads the row from the file, so the next run starts from 14 and 8.
    ASSERT_TRUE(payroll::CzytajPonownie(rs, 1, QStringLiteral("A")));
    dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
    dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), true);
    ASSERT_TRUE(urlop());
    // 3000 × 14 / (14 + 8) = 1909,09.
    EXPECT_EQ(zl("1909,09"), pole("PLS", "SP_1").toMoney()); // 3000 × 14 / 22
}

// While the clerk chooses the component of a second leave period, this desk holds no lock of
// the file: another desk stores at once (without waiting), and the leave pay is stored after
// it, from his rows as read, which the other desk left as they were.
TEST_F(NieobecnosciWPliku, TheLeavePayHoldsNoLockOfTheFileWhileTheClerkChoosesItsComponent)
{
    stale.SklUrl = 3;
    okres("URL", {2001, 12, 3}, {2001, 12, 4});
    okres("URL", {2001, 12, 20}, {2001, 12, 21});
    auto inny = db::Database::openExisting(plik);
    // With no busy timeout, the other desk's write fails at once on a lock instead of waiting.
    inny->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
    dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
    dialogs.expectQuestion(t("Uwaga. W miesiącu zarejestrowano kilka okresów urlopowych dla pracownika. Czy "
                             "kwoty wyliczonoe zapisać w jednym składniku ?"),
                           false);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
    // The component window runs inside WyliczURL; a write made there succeeds only if this desk
    // holds no lock at that moment.
    ASSERT_TRUE(url("100", [&](const payroll::OkresUrlopu&, int) -> std::optional<int> {
        try {
            inny->exec(QStringLiteral("UPDATE PRACPR SET placa_zas = ? WHERE PRC_ID = 1"), {zl("3100")});
        } catch (const db::DataError& e) {
            ADD_FAILURE() << "the other desk waited for this one: " << e.message().toStdString();
        }
        // The second period goes to component 4.
        return 4;
    }));
    // The other desk's pay change remains in the file.
    EXPECT_EQ(zl("3100"), db->scalar(QStringLiteral("SELECT placa_zas FROM PRACPR WHERE PRC_ID = 1")).toMoney());
    EXPECT_EQ(zl("200"), pole("PLS", "SP_3").toMoney());
    EXPECT_EQ(zl("200"), pole("PLS", "SP_4").toMoney());
    EXPECT_EQ(QDate(2001, 12, 20), pole("PLD", "SOD_4").toDate());
}

// A sick or leave pay refused over days another desk changed stores nothing: the rate it
// empties first (the sick pay's base, the leave's daily rate) keeps its value too. Without a
// period in the month the emptied rate is the step's whole store, and it is stored.
TEST_F(NieobecnosciWPliku, ARefusedSickOrLeavePayLeavesItsRateAsItWas)
{
    stale.SklL4Prd = {4, 0, 0, 0};
    stale.NrSklPlacaZas = 0;
    stale.SklUrl = 3;
    // Each case names the rate field emptied first, the first question, and a step run without a
    // concurrent change.
    const struct {
        const char* nazwa;
        const char* tabela;
        const char* stawka;
        const char* pytanie;
        std::function<bool()> krok;
    } przypadki[] = {
        {"sick pay", "PLA", "SR_BR_ZUS", "Czy wyliczyć L4 dla pracownika ?", [&] { return l4("2588,70"); }},
        {"leave pay", "PLB", "SR_BR_URL", "Czy wyliczyć urlop dla pracownika ?", [&] { return url("100"); }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString ustaw =
            QStringLiteral("UPDATE %1 SET %2 = ?")
                .arg(QString::fromLatin1(p.tabela) + QStringLiteral("200112"), QString::fromLatin1(p.stawka));
        // A marker rate of 95, to show that a refused step leaves it untouched.
        db->exec(ustaw, {zl("95")});
        db->exec(QStringLiteral("DELETE FROM ZW"));
        db->exec(QStringLiteral("DELETE FROM URL"));
        // A sick period and a leave period in December, so both steps have something to compute.
        okres("ZW", {2001, 12, 10}, {2001, 12, 14}, "80");
        okres("URL", {2001, 12, 17}, {2001, 12, 18});
        dialogs.expectQuestion(t(p.pytanie), true);
        if (QLatin1String(p.tabela) == QLatin1String("PLB")) {
            dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
            dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
        }
        // the step reads December first (opening it), then the other desk changes the days
        const auto krok = [&] {
            const auto l = otworz();
            db::Database::openExisting(plik)->exec(QStringLiteral("UPDATE PLA200112 SET DN_RO = DN_RO - 1"));
            payroll::OknaNieobecnosci okna;
            okna.podstawaL4 = [&](const payroll::PodstawaL4& b) { return std::pair{b.SredniaBrutto, zl("2588,70")}; };
            okna.sredniaDniowka = [&](const payroll::SredniaDniowka&) { return zl("100"); };
            return QLatin1String(p.tabela) == QLatin1String("PLA")
                       ? payroll::WyliczL4(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("A"), false)
                       : payroll::WyliczURL(*db, rs, dialogs, stale, l, stan, okna, 1, QStringLiteral("A"), false);
        };
        try {
            krok();
            ADD_FAILURE() << "computed from the days as read";
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::Conflict, e.cause());
        }
        dialogs.verifyAllUsed();
        // The marker rate survives the refusal.
        EXPECT_EQ(zl("95"), pole(p.tabela, p.stawka).toMoney());
        EXPECT_EQ(zl("3000"), pole("PLS", "SP_1").toMoney());
        // no period in the month: the emptied rate alone is stored
        db->exec(QStringLiteral("DELETE FROM ZW"));
        db->exec(QStringLiteral("DELETE FROM URL"));
        // With no period no question is expected, and the step stores only the emptied rate.
        ASSERT_TRUE(p.krok());
        EXPECT_TRUE(pole(p.tabela, p.stawka).toMoney().isZero());
    }
}

// --- "Przepisz": the row brought back in line with the employee file

// The re-transfer of employee 1's row on list "A" of (rok, mies), the leave window giving 100.
class Przepisanie : public Nieobecnosci {
protected:
    bool przepisz(int rok = 2001, int mies = 12, bool zablokowany = false, const char* symbol = "A")
    {
        // The lock flag is set on the opened list after it is built.
        auto l = otworz(rok, mies);
        l.zablokowany = zablokowany;
        payroll::OknaNieobecnosci okna;
        okna.sredniaDniowka = [&](const payroll::SredniaDniowka&) { return zl("100"); };
        // Re-transfers the row through Przelicz2 with a rate window that always answers 100.
        return payroll::Przelicz2(*db, rs, dialogs, stale, l, stan, okna, 1, QString::fromLatin1(symbol), false);
    }
    db::Value w(const char* tabela, const QString& nazwa, const char* yyyymm = "200112")
    {
        // Reads a field of list A in any month given as YYYYMM.
        return db->scalar(QStringLiteral("SELECT %1 FROM %2%3 WHERE PRC_ID = 1 AND LISTA = 'A'")
                              .arg(nazwa, QString::fromLatin1(tabela), QString::fromLatin1(yyyymm)));
    }
    db::Value sp(int i) { return w("PLS", QStringLiteral("SP_%1").arg(i)); }
    db::Value sod(int i) { return w("PLD", QStringLiteral("SOD_%1").arg(i)); }
    db::Value sdo(int i) { return w("PLD", QStringLiteral("SDO_%1").arg(i)); }
};

TEST_F(Przepisanie, ComponentsInUseTakeTheEmployeeFileAmountsWithTheWholeMonth)
{
    // In use: plus 1-5 and 30, minus 1. Plus 6 is held but not active on the list, minus 2
    // active but not held: both keep what the row holds.
    def.AktSm[1] = def.AktSm[2] = true;
    // Plus 6 is held with 70, component 4 with 0, component 30 with -5. Minus 1 is held with
    // 12,34; minus 2 is not held.
    db->exec(QStringLiteral("UPDATE PRACSK SET pot = 1, dod = ?, sp_3 = ?, sp_4 = 0, sp_6 = ?, sp_30 = ?, sm_1 = ?, "
                            "sm_2 = ?"),
             {static_cast<std::int64_t>(0x2000003F), zl("150"), zl("70"), zl("-5"), zl("12,34"), zl("8")});
    // Previous row values that the copy must replace or keep.
    db->exec(QStringLiteral("UPDATE PLS200112 SET SP_2 = ?, SP_4 = ?, SP_6 = ?, SM_1 = ?, SM_2 = ?"),
             {zl("1"), zl("40"), zl("66"), zl("9"), zl("77")});
    db->exec(QStringLiteral("UPDATE PLD200112 SET SOD_4 = ?, SDO_4 = ?, SOD_6 = ?, SDO_6 = ?, SOD_30 = ?"),
             {QDate(2001, 12, 5), QDate(2001, 12, 6), QDate(2001, 12, 7), QDate(2001, 12, 8), QDate(2001, 12, 9)});
    // The employment date lies before December, so copied periods start on 1 December.
    db->exec(QStringLiteral("UPDATE PRACPR SET umowa_od = ?"), {QDate(1999, 5, 1)});
    ASSERT_TRUE(przepisz());
    const QDate pierwszy(2001, 12, 1), ostatni(2001, 12, 31);
    EXPECT_EQ(zl("3000"), sp(1).toMoney());
    // The bonus is 10 % of 3000.
    EXPECT_EQ(zl("300"), sp(2).toMoney());
    EXPECT_EQ(zl("150"), sp(3).toMoney());
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(pierwszy, sod(i).toDate()) << i;
        EXPECT_EQ(ostatni, sdo(i).toDate()) << i;
    }
    // 0 and below: the amount is copied, the dates emptied
    EXPECT_TRUE(sp(4).toMoney().isZero());
    EXPECT_EQ(zl("-5"), sp(30).toMoney());
    for (int i : {4, 30}) {
        EXPECT_TRUE(sod(i).isNull()) << i;
        EXPECT_TRUE(sdo(i).isNull()) << i;
    }
    // Plus 6, not active on the list, keeps its amount and dates.
    EXPECT_EQ(zl("66"), sp(6).toMoney());
    EXPECT_EQ(QDate(2001, 12, 7), sod(6).toDate());
    EXPECT_EQ(QDate(2001, 12, 8), sdo(6).toDate());
    // Minus 1 is copied from the file; minus 2, not held, keeps its 77.
    EXPECT_EQ(zl("12,34"), w("PLS", QStringLiteral("SM_1")).toMoney());
    EXPECT_EQ(zl("77"), w("PLS", QStringLiteral("SM_2")).toMoney());
    // nothing is recalculated
    EXPECT_TRUE(w("PLA", QStringLiteral("BRUTTO")).toMoney().isZero());
}

TEST_F(Przepisanie, ThePeriodStartsOnTheEmploymentDateWhenLaterAndEndsOnTheMonthsLastDay)
{
    struct Przypadek {
        const char* nazwa;
        int rok, mies;
        QDate umowaOd, od, do_;
    };
    // The later of the employment date and the month's first day starts the period; the end is
    // always the month's last day, even when the start falls after it.
    const Przypadek przypadki[] = {
        {"no employment date", 2001, 12, {}, {2001, 12, 1}, {2001, 12, 31}},
        {"employed on the 15th", 2001, 12, {2001, 12, 15}, {2001, 12, 15}, {2001, 12, 31}},
        {"employed after the month", 2001, 12, {2002, 1, 10}, {2002, 1, 10}, {2001, 12, 31}},
        {"February of a leap year", 2004, 2, {2003, 1, 1}, {2004, 2, 1}, {2004, 2, 29}},
    };
    // February 2004 must exist before its row is added.
    ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
              payroll::UtworzMiesiac(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2004, 2).status);
    wiersz(2004, 2, "A", "0");
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        db->exec(QStringLiteral("UPDATE PRACPR SET umowa_od = ?"), {c.umowaOd});
        ASSERT_TRUE(przepisz(c.rok, c.mies));
        // The YYYYMM suffix of the case's month.
        const QByteArray ym = QByteArray::number(c.rok * 100 + c.mies);
        EXPECT_EQ(zl("3000"), w("PLS", QStringLiteral("SP_1"), ym.constData()).toMoney());
        EXPECT_EQ(c.od, w("PLD", QStringLiteral("SOD_1"), ym.constData()).toDate());
        EXPECT_EQ(c.do_, w("PLD", QStringLiteral("SDO_1"), ym.constData()).toDate());
        EXPECT_EQ(c.od, w("PLD", QStringLiteral("SOD_2"), ym.constData()).toDate());
    }
}

TEST_F(Przepisanie, TheBonusIsRoundedHalfToEvenAndNoBasePayEmptiesBothPeriods)
{
    // 1234,50 × 10,125 % held as 0,1012: 124,9314 -> 124,93; an empty base pay counts as 0
    db->exec(QStringLiteral("UPDATE PRACPR SET placa_zas = ?, Premia_pr = ?"), {zl("1234,5"), zl("10,125")});
    ASSERT_TRUE(przepisz());
    EXPECT_EQ(zl("124,93"), sp(2).toMoney());
    // With no base pay and no bonus percentage, both components become zero with no dates.
    db->exec(QStringLiteral("UPDATE PRACPR SET placa_zas = NULL, Premia_pr = NULL"));
    ASSERT_TRUE(przepisz());
    for (int i : {1, 2}) {
        EXPECT_TRUE(sp(i).toMoney().isZero()) << i;
        EXPECT_TRUE(sod(i).isNull()) << i;
        EXPECT_TRUE(sdo(i).isNull()) << i;
    }
}

TEST_F(Przepisanie, LeavePayRunsAfterTheCopyAndReplacesItsComponent)
{
    stale.SklUrl = 3;
    // A file amount for component 3, to show that the leave pay replaces it.
    db->exec(QStringLiteral("UPDATE PRACSK SET sp_3 = 150"));
    okres("URL", {2001, 12, 10}, {2001, 12, 14});
    dialogs.expectQuestion(t("Czy wyliczyć urlop dla pracownika ?"), true);
    dialogs.expectQuestion(t("Czy urlop wyliczyć z dni wolnych pracownika ?"), false);
    dialogs.expectQuestion(t("Czy przeliczyć składniki uwzględniając urlop pracownika ?"), false);
    ASSERT_TRUE(przepisz());
    // 10-14 December, 5 × 100 = 500, replacing the copied 150.
    EXPECT_EQ(zl("500"), sp(3).toMoney());
    EXPECT_EQ(QDate(2001, 12, 10), sod(3).toDate());
    // The reduction was answered No, so the base pay keeps the copied 3000.
    EXPECT_EQ(zl("3000"), sp(1).toMoney());
}

TEST_F(Przepisanie, NothingIsStoredInALockedMonthWithoutTheRowOrWithoutTheEmployeeFile)
{
    // A marker that each refused re-transfer must leave in place.
    db->exec(QStringLiteral("UPDATE PLS200112 SET SP_2 = ?"), {zl("7")});
    EXPECT_FALSE(przepisz(2001, 12, true));
    EXPECT_FALSE(przepisz(2001, 12, false, "B")) << "no row of his on list B";
    // Without any employee-file entry, nothing is copied.
    db->exec(QStringLiteral("DELETE FROM PRACSK"));
    EXPECT_FALSE(przepisz());
    EXPECT_EQ(zl("7"), sp(2).toMoney());
}

// Overtime of December 2001 for employee 1 (groups 1-7 with the amounts below).
class PrzepisanieNadgodzin : public Przepisanie {
protected:
    void SetUp() override
    {
        Przepisanie::SetUp();
        // Overtime registration is switched on for this fixture.
        stale.AktRejNadg = true;
        // A personal record of the employee, added before he is put on the overtime list.
        db->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (1, 'Nowak', 'Anna')"));
        // Distinct file amounts, so each component shows whether overtime or the copy reached it.
        db->exec(QStringLiteral("UPDATE PRACSK SET sp_3 = ?, sp_4 = ?, sp_5 = ?"), {zl("11"), zl("12"), zl("13")});
        // Creates December's overtime list (NADGN200112) and adds employee 1 to it.
        ASSERT_EQ(payroll::WynikListyNadgodzin::Utworzono,
                  payroll::UtworzListeNadgodzin(*db, 2001, 12, payroll::WzoryListy{}));
        ASSERT_EQ(payroll::WynikOsobyNadgodzin::Dodano, payroll::DodajOsobeNadgodzin(*db, 2001, 12, 1, false));
        db->exec(QStringLiteral("UPDATE NADGN200112 SET SP_K1 = ?, SP_K2 = ?, SP_K3 = ?, SP_K4 = ?, SP_K5 = ?, "
                                "SP_K6 = ?, SP_K7 = ?"),
                 {zl("100"), zl("50"), zl("70"), zl("0"), zl("25"), zl("0"), zl("-10")});
    }
    void tak(bool odp = true)
    {
        // Declares the transfer question with its answer.
        dialogs.expectQuestion(QStringLiteral("Czy przenieść kwoty z nadgodzin na listę płac ?"), odp);
    }
};

TEST_F(PrzepisanieNadgodzin, EachGroupGoesToItsComponentAfterTheCopyTheLaterOfTwoWinning)
{
    // group 1 -> 3, groups 2 and 3 -> 4, group 4 (0) -> 5, group 7 (-10) -> 30; 5 and 6 none
    stale.NrNGS = {3, 4, 4, 5, 0, 0, 30};
    // Employment from 10 December moves the overtime periods' start to that day.
    db->exec(QStringLiteral("UPDATE PRACPR SET umowa_od = ?"), {QDate(2001, 12, 10)});
    tak();
    ASSERT_TRUE(przepisz());
    EXPECT_EQ(zl("100"), sp(3).toMoney());
    EXPECT_EQ(QDate(2001, 12, 10), sod(3).toDate());
    EXPECT_EQ(QDate(2001, 12, 31), sdo(3).toDate());
    // Groups 2 and 3 both map to 4; group 3's 70 is written last.
    EXPECT_EQ(zl("70"), sp(4).toMoney());
    for (int i : {5, 30})
        EXPECT_TRUE(sod(i).isNull() && sdo(i).isNull()) << i;
    // Group 4 holds 0, so component 5 becomes zero with its dates emptied.
    EXPECT_TRUE(sp(5).toMoney().isZero());
    // Group 7's -10 is transferred, and its dates are emptied like any amount of 0 or below.
    EXPECT_EQ(zl("-10"), sp(30).toMoney());
    EXPECT_EQ(zl("3000"), sp(1).toMoney()) << "components of no group keep the copy";
}

TEST_F(PrzepisanieNadgodzin, DetailedRegistrationTransfersGroupsOneToThreeOnly)
{
    stale.SzczegRejNadg = true;
    // Group 5 maps to 4, but detailed registration transfers groups 1-3 only.
    stale.NrNGS = {3, 0, 0, 0, 4, 0, 0};
    tak();
    ASSERT_TRUE(przepisz());
    EXPECT_EQ(zl("100"), sp(3).toMoney());
    // Component 4 keeps its copied 12.
    EXPECT_EQ(zl("12"), sp(4).toMoney());
}

TEST_F(PrzepisanieNadgodzin, NoOrNothingToTransferLeavesTheCopy)
{
    stale.NrNGS = {3, 0, 0, 0, 0, 0, 0};
    struct Przypadek {
        const char* nazwa;
        std::function<void()> przygotuj;
        std::optional<bool> odpowiedz; // the question is asked whenever he is on the list
    };
    const Przypadek przypadki[] = {
        {"answer No", [] {}, false},
        {"registration off", [&] { stale.AktRejNadg = false; }, std::nullopt},
        {"component not active on the list", [&] { def.AktSp[3] = false; }, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case starts with registration on and component 3 active.
        stale.AktRejNadg = true;
        def.AktSp[3] = true;
        // Component 3 begins at 11, which equals the file amount the copy writes.
        db->exec(QStringLiteral("UPDATE PLS200112 SET SP_3 = ?"), {zl("11")});
        p.przygotuj();
        if (p.odpowiedz)
            tak(*p.odpowiedz);
        ASSERT_TRUE(przepisz());
        EXPECT_EQ(zl("11"), sp(3).toMoney());
        // No declared question may remain unasked.
        ASSERT_EQ(0u, dialogs.pending());
    }
}

// A list the register holds whose table another program dropped or replaced by a view is
// refused naming it before the question, the row left as it was: never taken for no overtime.
TEST_F(PrzepisanieNadgodzin, AListWithoutItsTableIsRefusedNamingItAndTheRowKept)
{
    // Group 1 maps to component 3.
    stale.NrNGS = {3, 0, 0, 0, 0, 0, 0};
    db->exec(QStringLiteral("UPDATE PLS200112 SET SP_3 = ?"), {zl("11")});
    const struct {
        const char* zamiana;
        const char* odmowa;
    } przypadki[] = {
        {"DROP TABLE NADGN200112", "brak tabeli NADGN200112"},
        {"CREATE VIEW NADGN200112 AS SELECT * FROM NADG200112",
         "w pliku bazy danych nazwę tabeli NADGN200112 nosi widok, a nie tabela"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.zamiana);
        // The cases run in order: the view can be created only after the first case dropped the
        // table.
        db->Polecenie(QString::fromLatin1(p.zamiana));
        try {
            przepisz();
            ADD_FAILURE() << "not refused";
        } catch (const db::DataError& e) {
            // The refusal message names the table.
            EXPECT_EQ(QString::fromUtf8(p.odmowa), e.message());
        }
        EXPECT_EQ(zl("11"), sp(3).toMoney());
        // The refusal comes before the transfer question is asked.
        EXPECT_EQ(0u, dialogs.pending());
    }
}

} // namespace
