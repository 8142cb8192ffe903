#include "payroll/calc/DodaniePracownika.h"

#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/nadg/Nadgodziny.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

Currency zl(const char* tekst) { return *Currency::parse(QString::fromUtf8(tekst)); }

// March 2002 and February 2004 made; components 1 (base pay), 2 (bonus) and 3 active, 4
// not; minus component 1 active. Employees are added to list "A" unless said otherwise.
class DodaniePracownikaTest : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        db = testdb::full();
        config::UstawDomyslne(stale, QString());
        stale.NrSklPlacaZas = 1;
        stale.NrSklPremiaProc = 2;
        def.AktSp[1] = def.AktSp[2] = def.AktSp[3] = true;
        def.BrSp[1] = def.BrSp[2] = def.BrSp[3] = def.ZusSp[1] = def.UbzdrSp[1] = true;
        def.AktSm[1] = true;
        for (const auto& [r, m] : {std::pair(2002, 3), std::pair(2004, 2)})
            ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                      payroll::UtworzMiesiac(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, r, m).status);
    }

    // Employee `nr` with base pay, bonus %, components 3 and 4 of 200,00 and minus 1 of 50,00;
    // he has components 1-4 and minus 1.
    void pracownik(int nr, const db::Value& placa = zl("1234,56"), const db::Value& premia = zl("15"),
                   const db::Value& umowaOd = db::Value(), const QString& naz = QStringLiteral("Kowalski"),
                   const QString& imie = QStringLiteral("Jan"))
    {
        db->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, ?)"), {nr, naz, imie});
        db->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, placa_zas, Premia_pr, umowa_od, czy_ulga, czy_2progi, "
                                "czy_kuz, Kup, us_id, etat, etat2) VALUES (?, ?, ?, ?, 'T', 'N', 'T', ?, 12, 1, 1)"),
                 {nr, placa, premia, umowaOd, zl("102,25")});
        db->exec(QStringLiteral("INSERT INTO PRACZUS (PRC_ID, Fp, gsp, PPE, wsk_fe, wsk_fr, wsk_fc, wsk_ubzdr, "
                                "il_z_rodz, il_z_piel, il_z_wych) VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0)"),
                 {nr, zl("2,45"), zl("0,15"), zl("9,76"), zl("6,5"), zl("2,45"), zl("7,75")});
        db->exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, 15, 1)"), {nr});
        db->exec(QStringLiteral("UPDATE PRACSK SET %1 = ?, %2 = ?, %3 = ? WHERE PRC_ID = ?")
                     .arg(kolumnaSK(3), kolumnaSK(4), kolumnaSK(31)),
                 {zl("200"), zl("200"), zl("50"), nr});
    }
    // The name of PRACSK's column at position n.
    QString kolumnaSK(int n)
    {
        const auto r = db->query(QStringLiteral("SELECT name FROM pragma_table_info('PRACSK') WHERE cid = ?"), {n});
        return r.front()[0].toText();
    }

    payroll::ListaDodawania lista(const char* symbol = "A", int rok = 2002, int mies = 3)
    {
        core::OtworzMiesiacPlac(*db, rs, rok, mies);
        return payroll::ListaDodawania{rok, mies, QString::fromLatin1(symbol), false, def, kopia};
    }
    payroll::WynikDodania dodaj(int nr, const char* symbol = "A", bool AUTO = false, int rok = 2002, int mies = 3)
    {
        return payroll::DodajWiersze(*db, rs, dialogs, stale, lista(symbol, rok, mies), odpZasilki, odpNadgodziny, nr,
                                     AUTO);
    }
    int wierszy(const char* tabela, int nr, const char* lst = "A", const char* mies = "200203")
    {
        return int(db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2 WHERE PRC_ID = ? AND LISTA = ?")
                                  .arg(QString::fromLatin1(tabela), QString::fromLatin1(mies)),
                              {nr, QString::fromLatin1(lst)})
                       .toInt());
    }
    db::Value pole(const char* tabela, const char* kol, int nr = 1, const char* mies = "200203")
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM %2%3 WHERE PRC_ID = ? AND LISTA = 'A'")
                              .arg(QString::fromLatin1(kol), QString::fromLatin1(tabela), QString::fromLatin1(mies)),
                          {nr});
    }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki def;
    payroll::SkladnikiMiesiaca kopia;
    std::optional<bool> odpZasilki;
    std::optional<bool> odpNadgodziny;
};

TEST_F(DodaniePracownikaTest, TheSamePersonTwiceOnOneListIsRefusedAndNothingIsWritten)
{
    pracownik(7);
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(7));
    dialogs.expectMessage(QStringLiteral("Nie można wprowadzić dwa razy tej samej osoby na jedną listę!"));
    EXPECT_EQ(payroll::WynikDodania::Powtorzony, dodaj(7));
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
        EXPECT_EQ(1, wierszy(t, 7)) << t;
    // another list of the month takes him
    EXPECT_EQ(payroll::WynikDodania::Dodano, dodaj(7, "B"));
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
        EXPECT_EQ(1, wierszy(t, 7, "B")) << t;
}

TEST_F(DodaniePracownikaTest, ThePayPeriodStartsWithTheEmploymentAndEndsWithTheMonth)
{
    pracownik(1, zl("3000"), zl("10"), QDate(2002, 3, 15));
    pracownik(2, zl("3000"), zl("10"), QDate(2002, 2, 10));
    pracownik(3, zl("3000"), zl("10"));
    for (int nr : {1, 2, 3})
        ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(nr));
    struct Oczekiwane {
        int nr;
        QDate od;
    };
    for (const Oczekiwane& o :
         {Oczekiwane{1, QDate(2002, 3, 15)}, Oczekiwane{2, QDate(2002, 3, 1)}, Oczekiwane{3, QDate(2002, 3, 1)}}) {
        SCOPED_TRACE(o.nr);
        EXPECT_EQ(db::Value(zl("3000")), pole("PLS", "SP_1", o.nr)) << "the full monthly amount";
        EXPECT_EQ(db::Value(zl("300")), pole("PLS", "SP_2", o.nr));
        EXPECT_EQ(db::Value(zl("200")), pole("PLS", "SP_3", o.nr));
        for (const char* k : {"SOD_1", "SOD_2", "SOD_3"})
            EXPECT_EQ(o.od, pole("PLD", k, o.nr).toDate()) << k;
        for (const char* k : {"SDO_1", "SDO_2", "SDO_3"})
            EXPECT_EQ(QDate(2002, 3, 31), pole("PLD", k, o.nr).toDate()) << k;
        // component 4 is not active on the list
        EXPECT_EQ(db::Value(Currency()), pole("PLS", "SP_4", o.nr));
        EXPECT_TRUE(pole("PLD", "SOD_4", o.nr).isNull());
        EXPECT_EQ(db::Value(zl("50")), pole("PLS", "SM_1", o.nr));
    }

    pracownik(4, zl("3000"), zl("10"));
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(4, "A", false, 2004, 2));
    EXPECT_EQ(QDate(2004, 2, 1), pole("PLD", "SOD_1", 4, "200402").toDate());
    EXPECT_EQ(QDate(2004, 2, 29), pole("PLD", "SDO_1", 4, "200402").toDate()) << "a leap year's February";
}

TEST_F(DodaniePracownikaTest, AmountsRatesAndCopiedData)
{
    pracownik(1);
    pracownik(2, zl("0"), db::Value(), db::Value(), QStringLiteral("Abcdefghijklmnopqrstuvwxyz"),
              QStringLiteral("Konstantynopolitańczyk"));
    db->exec(QStringLiteral("UPDATE PRACPR SET czy_2progi = 'T' WHERE PRC_ID = 2"));
    pracownik(3, zl("1000"), zl("10"), db::Value(), QString(), QString());
    db->exec(QStringLiteral("UPDATE PRACDP SET Naz = NULL, Imie_1 = NULL WHERE PRC_ID = 3"));
    db->exec(QStringLiteral("UPDATE PRACPR SET czy_ulga = 'N' WHERE PRC_ID = 3"));
    stale.WskUbruttowienia = zl("110");
    for (int nr : {1, 2, 3})
        ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(nr));

    EXPECT_EQ(db::Value(zl("185,18")), pole("PLS", "SP_2", 1)) << "185,184 rounded";
    EXPECT_EQ(db::Value(zl("36,35")), pole("PLA", "PPD", 1));
    EXPECT_EQ(db::Value(zl("36,35")), pole("PLA", "PPD", 2)) << "one twelfth also with two thresholds";
    EXPECT_EQ(db::Value(Currency()), pole("PLA", "PPD", 3));
    // base pay 0: no amount and no dates; an empty bonus percentage leaves the bonus empty
    EXPECT_EQ(db::Value(Currency()), pole("PLS", "SP_1", 2));
    EXPECT_TRUE(pole("PLD", "SOD_1", 2).isNull());
    EXPECT_TRUE(pole("PLS", "SP_2", 2).isNull());
    EXPECT_TRUE(pole("PLD", "SDO_2", 2).isNull());

    EXPECT_EQ(db::Value(QStringLiteral("Abcdefghijklmnopqrst")), pole("PLA", "NAZ", 2));
    EXPECT_EQ(db::Value(QStringLiteral("Konstantynopoli")), pole("PLA", "IMIE", 2));
    EXPECT_EQ(db::Value(QString()), pole("PLA", "NAZ", 3));
    EXPECT_EQ(db::Value(QString()), pole("PLA", "IMIE", 3));

    EXPECT_EQ(db::Value(zl("102,25")), pole("PLA", "KUP", 1));
    EXPECT_EQ(db::Value(12), pole("PLA", "US_ID", 1));
    EXPECT_EQ(db::Value(Currency()), pole("PLA", "SKL_FP", 1));
    EXPECT_EQ(db::Value(Currency()), pole("PLA", "SKL_FGSP", 1));
    EXPECT_EQ(db::Value(zl("2,45")), pole("PLA", "ST_SKL_FP", 1));
    EXPECT_EQ(db::Value(zl("0,15")), pole("PLA", "ST_SKLFGSP", 1));
    EXPECT_EQ(db::Value(zl("9,76")), pole("PLB", "WSK_FEPRC", 1));
    EXPECT_EQ(db::Value(zl("0,2")), pole("PLB", "WSK_FEPRD", 1));
    EXPECT_EQ(db::Value(zl("110")), pole("PLB", "WSK_UBR", 1));
    EXPECT_EQ(db::Value(QString()), pole("PLB", "WYS_MCS", 1));
    EXPECT_EQ(db::Value(Currency()), pole("PLA", "DO_WYPLATY", 1));
    EXPECT_TRUE(pole("PLA", "DODATKI", 1).isNull());

    stale.BlokujUbruttowienie = true;
    pracownik(4);
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(4));
    EXPECT_EQ(db::Value(zl("100")), pole("PLB", "WSK_UBR", 4)) << "grossing-up blocked";
}

TEST_F(DodaniePracownikaTest, BaseAndBonusSettingsOffTakeThePersonnelAmounts)
{
    stale.NrSklPlacaZas = 0;
    stale.NrSklPremiaProc = 0;
    pracownik(1);
    db->exec(QStringLiteral("UPDATE PRACSK SET %1 = ?, %2 = ? WHERE PRC_ID = 1").arg(kolumnaSK(1), kolumnaSK(2)),
             {zl("10"), zl("20")});
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(1));
    EXPECT_EQ(db::Value(zl("10")), pole("PLS", "SP_1"));
    EXPECT_EQ(db::Value(zl("20")), pole("PLS", "SP_2"));
}

TEST_F(DodaniePracownikaTest, TheAllowanceCountsAreCopiedOnYes)
{
    for (int nr : {1, 2, 3}) {
        pracownik(nr);
        db->exec(QStringLiteral("UPDATE PRACZUS SET il_z_rodz = 2, il_z_piel = 1, il_z_wych = 3 WHERE PRC_ID = ?"),
                 {nr});
    }
    dialogs.expectQuestion(
        QStringLiteral("Czy przenieść dane o ilościach zasiłków: rodzinnego, wychowawczego i pielęgnacyjnego ?"), true);
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(1));
    EXPECT_EQ(db::Value(2), pole("PLA", "IL_Z_RODZ", 1));
    EXPECT_EQ(db::Value(1), pole("PLA", "IL_Z_PIEL", 1));
    EXPECT_EQ(db::Value(3), pole("PLA", "IL_Z_WYCH", 1));

    // a batch asks its own question once, and No holds for the rest of the run
    dialogs.expectQuestion(
        QStringLiteral("Czy przenosić dane o ilościach zasiłków rodzinnych, wychowawczych i pielęgnacyjnych ?"), false);
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(2, "A", true));
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(3, "A", true));
    for (int nr : {2, 3})
        EXPECT_EQ(db::Value(0), pole("PLA", "IL_Z_RODZ", nr));
}

TEST_F(DodaniePracownikaTest, RemovingAsksAndTakesOffTheFourRowsOfThatListOnly)
{
    pracownik(7);
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(7));
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(7, "B"));
    const auto l = lista();
    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć pracownika o numerze 7 z miesięcznej listy płac ?"),
                           false);
    EXPECT_FALSE(payroll::UsunZListy(*db, rs, dialogs, l, 7));
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
        EXPECT_EQ(1, wierszy(t, 7)) << t;
    dialogs.expectQuestion(QStringLiteral("Czy na pewno usunąć pracownika o numerze 7 z miesięcznej listy płac ?"),
                           true);
    EXPECT_TRUE(payroll::UsunZListy(*db, rs, dialogs, l, 7));
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"}) {
        EXPECT_EQ(0, wierszy(t, 7)) << t;
        EXPECT_EQ(1, wierszy(t, 7, "B")) << t;
    }
}

TEST_F(DodaniePracownikaTest, ABatchSkipsADuplicateSilentlyAndComputesTheRowsAdded)
{
    for (int nr : {1, 2, 3})
        pracownik(nr, zl("3000"), zl("10"));
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(2));
    const auto l = lista();
    absences::OdpowiedziDni dni;
    payroll::StanWyliczen stan;
    QStringList postep;
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
    const std::vector<int> dodani = payroll::DodajWsadowo(*db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1, 2, 3},
                                                          [&](int nr) { postep << payroll::TekstPostepu(nr); });
    EXPECT_EQ((std::vector<int>{1, 3}), dodani);
    EXPECT_EQ(1, dialogs.log().size()) << "only the batch question of the days: " << dialogs.logText().toStdString();
    EXPECT_EQ((QStringList{"PROSZĘ CZEKAĆ ! Wyliczanie pracownika nr 1", "PROSZĘ CZEKAĆ ! Wyliczanie pracownika nr 2",
                           "PROSZĘ CZEKAĆ ! Wyliczanie pracownika nr 3"}),
              postep);
    for (int nr : {1, 3}) {
        EXPECT_EQ(db::Value(zl("3500")), pole("PLA", "BRUTTO", nr));
        EXPECT_GT(pole("PLA", "DO_WYPLATY", nr).toMoney(), Currency());
    }
    EXPECT_EQ(db::Value(Currency()), pole("PLA", "BRUTTO", 2)) << "the employee already there is left alone";
}

// February 2002, settings 202 = 1, 206 = 1, 203 = 3, 208 all 0. Employee 1 has two leaves of
// February of fixed amounts, so the batch asks once whether several periods go into one
// component: No. Employee 2 has a leave of 300,00 begun in January (paid there) and two
// days of February at his rate of 100,00 (January: 2100,00 over 21 days).
TEST_F(DodaniePracownikaTest, ABatchPaysTheMonthsLeaveWhenAFixedAmountWasPaidInTheMonthBefore)
{
    for (const auto& [r, m] : {std::pair(2002, 1), std::pair(2002, 2)})
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::UtworzMiesiac(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, r, m).status);
    stale.ZIluMSrDn = 1;
    stale.SklSumDoSrUrl = {1};
    stale.SklUrl = 3;
    stale.SklUrlz = {0, 0, 0, 0};
    for (int nr : {1, 2})
        pracownik(nr, zl("2100"), zl("0"));
    db->exec(QStringLiteral("UPDATE PRACSK SET %1 = 0").arg(kolumnaSK(3))); // the leave component
    const std::vector<db::Value> styczen{2, QStringLiteral("A")};
    db->exec(QStringLiteral("INSERT INTO PLA200201 (PRC_ID, LISTA, DN_RO) VALUES (?, ?, 21)"), styczen);
    db->exec(QStringLiteral("INSERT INTO PLB200201 (PRC_ID, LISTA) VALUES (?, ?)"), styczen);
    db->exec(QStringLiteral("INSERT INTO PLS200201 (PRC_ID, LISTA, SP_1) VALUES (?, ?, ?)"),
             {2, QStringLiteral("A"), zl("2100")});
    db->exec(QStringLiteral("INSERT INTO PLD200201 (PRC_ID, LISTA) VALUES (?, ?)"), styczen);
    const auto urlop = [&](int nr, QDate od, QDate do_, const char* kwota) {
        db->exec(QStringLiteral("INSERT INTO URL (prc_id, Data, data_do, Rodzaj, Kwota) VALUES (?, ?, ?, 0, ?)"),
                 {nr, od, do_, zl(kwota)});
    };
    urlop(1, {2002, 2, 4}, {2002, 2, 4}, "50");
    urlop(1, {2002, 2, 6}, {2002, 2, 6}, "60");
    urlop(2, {2002, 1, 25}, {2002, 2, 5}, "300");
    urlop(2, {2002, 2, 11}, {2002, 2, 12}, "0");

    const auto l = lista("A", 2002, 2);
    absences::OdpowiedziDni dni;
    payroll::StanWyliczen stan;
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać urlop dla pracowników ?"), true);
    dialogs.expectQuestion(QStringLiteral("Czy urlop wyliczać z dni wolnych pracownika ?"), false);
    dialogs.expectQuestion(QStringLiteral("Uwaga. W miesiącu zarejestrowano kilka okresów urlopowych dla pracownika. "
                                          "Czy kwoty wyliczonoe zapisywać w jednym składniku ?"),
                           false);
    dialogs.expectQuestion(QStringLiteral("Czy przeliczać składniki uwzględniając urlop pracowników ?"), false);
    EXPECT_EQ((std::vector<int>{1, 2}),
              payroll::DodajWsadowo(*db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1, 2}));
    EXPECT_EQ(db::Value(zl("50")), pole("PLS", "SP_3", 1, "200202")) << "the second period has no component";
    EXPECT_EQ(db::Value(zl("200")), pole("PLS", "SP_3", 2, "200202"));
    EXPECT_EQ(QDate(2002, 2, 11), pole("PLD", "SOD_3", 2, "200202").toDate());
    EXPECT_EQ(QDate(2002, 2, 12), pole("PLD", "SDO_3", 2, "200202").toDate());
}

TEST_F(DodaniePracownikaTest, AFailedGroupIsRolledBackAloneAndNamed)
{
    for (int nr : {3, 4, 5, 6})
        pracownik(nr);
    db->exec(QStringLiteral("CREATE TRIGGER awaria BEFORE INSERT ON PLD200203 WHEN NEW.PRC_ID = 5 "
                            "BEGIN SELECT RAISE(ABORT, 'awaria'); END"));
    const auto l = lista();
    absences::OdpowiedziDni dni;
    payroll::StanWyliczen stan;
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
    dialogs.expectMessage(QStringLiteral("Nie dodano pracowników: 5, 6\nOperacja nie została wykonana: awaria."))
        .withTitle(QStringLiteral("Błąd !"));
    const std::vector<int> dodani =
        payroll::DodajWsadowo(*db, rs, dialogs, stale, l, odpZasilki, dni, stan, {3, 4, 5, 6}, {}, 2);
    EXPECT_EQ((std::vector<int>{3, 4}), dodani);
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"}) {
        for (int nr : {3, 4})
            EXPECT_EQ(1, wierszy(t, nr)) << t << nr;
        for (int nr : {5, 6})
            EXPECT_EQ(0, wierszy(t, nr)) << t << nr;
    }
    EXPECT_FALSE(payroll::NaLiscie(rs.rsPLA, 5, QStringLiteral("A"))) << "the open recordset is rolled back too";
    EXPECT_TRUE(payroll::NaLiscie(rs.rsPLA, 4, QStringLiteral("A")));
}

// Overtime of March 2002: employees on the list with their amounts of groups 1 and 2.
class DodanieZNadgodzinami : public DodaniePracownikaTest {
protected:
    void SetUp() override
    {
        DodaniePracownikaTest::SetUp();
        stale.AktRejNadg = true;
        stale.NrNGS = {3, 1, 0, 0, 0, 0, 0};
        ASSERT_EQ(payroll::WynikListyNadgodzin::Utworzono,
                  payroll::UtworzListeNadgodzin(*db, 2002, 3, payroll::WzoryListy{}));
    }
    void naLiscie(int nr, const char* k1, const char* k2)
    {
        ASSERT_EQ(payroll::WynikOsobyNadgodzin::Dodano, payroll::DodajOsobeNadgodzin(*db, 2002, 3, nr, false));
        db->exec(QStringLiteral("UPDATE NADGN200203 SET SP_K1 = ?, SP_K2 = ? WHERE PRC_ID = ?"), {zl(k1), zl(k2), nr});
    }
};

TEST_F(DodanieZNadgodzinami, OneEmployeeTakesHisOvertimeAfterTheSingularQuestion)
{
    pracownik(7, zl("3000"), zl("10"), QDate(2002, 3, 10));
    naLiscie(7, "150,25", "80");
    dialogs.expectQuestion(QStringLiteral("Czy przenieść kwoty z nadgodzin na listę płac ?"), true);
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(7));
    EXPECT_EQ(db::Value(zl("150,25")), pole("PLS", "SP_3", 7));
    EXPECT_EQ(db::Value(zl("80")), pole("PLS", "SP_1", 7)) << "group 2 replaces the base pay of its component";
    EXPECT_EQ(QDate(2002, 3, 10), pole("PLD", "SOD_3", 7).toDate());
    EXPECT_EQ(QDate(2002, 3, 31), pole("PLD", "SDO_3", 7).toDate());

    pracownik(8);
    naLiscie(8, "99", "5");
    dialogs.expectQuestion(QStringLiteral("Czy przenieść kwoty z nadgodzin na listę płac ?"), false);
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(8));
    EXPECT_EQ(db::Value(zl("200")), pole("PLS", "SP_3", 8)) << "No keeps the amount from the employee file";
    EXPECT_EQ(db::Value(zl("1234,56")), pole("PLS", "SP_1", 8));
}

TEST_F(DodanieZNadgodzinami, ABatchAsksThePluralQuestionOnceAtTheFirstEmployeeOnTheList)
{
    for (int nr : {1, 2, 3})
        pracownik(nr, zl("3000"), zl("10"));
    naLiscie(2, "100", "0");
    naLiscie(3, "40", "0");
    const auto l = lista();
    absences::OdpowiedziDni dni;
    payroll::StanWyliczen stan;
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
    dialogs.expectQuestion(QStringLiteral("Czy przenosić kwoty z nadgodzin na listę płac ?"), true);
    const std::vector<int> dodani = payroll::DodajWsadowo(*db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1, 2, 3});
    EXPECT_EQ((std::vector<int>{1, 2, 3}), dodani);
    EXPECT_EQ(2, dialogs.log().size()) << dialogs.logText().toStdString();
    EXPECT_EQ(db::Value(zl("200")), pole("PLS", "SP_3", 1));
    EXPECT_EQ(db::Value(zl("100")), pole("PLS", "SP_3", 2));
    EXPECT_EQ(db::Value(zl("40")), pole("PLS", "SP_3", 3));
    // Group 2's amount of 0 goes into component 1 with no period, and the row is computed with it.
    EXPECT_EQ(db::Value(Currency()), pole("PLS", "SP_1", 3));
    EXPECT_TRUE(pole("PLD", "SOD_1", 3).isNull());
    EXPECT_EQ(db::Value(zl("340")), pole("PLA", "BRUTTO", 3)) << "0 + the bonus 300 + 40";
}

} // namespace
