#include "payroll/calc/DodaniePracownika.h"

#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/calc/Nieobecnosci.h"
#include "payroll/calc/Przeliczenie.h"
#include "payroll/nadg/Nadgodziny.h"
#include "support/AnsweringDialogs.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/ZablokowanyMiesiac.h"
#include "ListaWsadowa.h"
#include "Miesiace.h"

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

using testsupport::zl;

// March 2002 and February 2004 made; components 1 (base pay), 2 (bonus) and 3 active, 4
// not; minus component 1 active. Employees are added to list "A" unless said otherwise.
class DodaniePracownikaTest : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        db = baza();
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

    virtual std::unique_ptr<db::Database> baza() { return testdb::full(); }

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

    // Employee 1 at 3 000,00 zł with 10 % bonus, on leave on 4 and 5 March 2002 (component 3 his
    // leave pay, its base component 1 over one month).
    void pracownikNaUrlopie()
    {
        stale.ZIluMSrDn = 1;
        stale.SklSumDoSrUrl = {1};
        stale.SklUrl = 3;
        stale.SklUrlz = {0, 0, 0, 0};
        pracownik(1, zl("3000"), zl("10"));
        db->exec(QStringLiteral("UPDATE PRACSK SET %1 = 0").arg(kolumnaSK(3))); // the leave component
        db->exec(QStringLiteral("INSERT INTO URL (prc_id, Data, data_do, Rodzaj, Kwota) VALUES (1, ?, ?, 0, ?)"),
                 {QDate(2002, 3, 4), QDate(2002, 3, 5), zl("50")});
    }
    // Employee 1 added to list A of March 2002 by the batch add, with his leave computed.
    void dodajZUrlopem(payroll::StanWyliczen& stan)
    {
        absences::OdpowiedziDni dni;
        dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
        dialogs.expectQuestion(QStringLiteral("Czy wyliczać urlop dla pracowników ?"), true);
        dialogs.expectQuestion(QStringLiteral("Czy urlop wyliczać z dni wolnych pracownika ?"), false);
        dialogs.expectQuestion(QStringLiteral("Czy przeliczać składniki uwzględniając urlop pracowników ?"), false);
        const auto l = lista();
        ASSERT_EQ((std::vector<int>{1}),
                  payroll::DodajWsadowo(*db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1}, {}));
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

// Every column of the new PLA and PLB rows, each by its name: a value put into a neighbour's
// column (the table's order is not the order the values are made in) or one left out shows.
TEST_F(DodaniePracownikaTest, EveryColumnOfTheNewPayAndContributionRowsHoldsItsOwnValue)
{
    pracownik(1);
    db->exec(QStringLiteral("UPDATE PRACZUS SET il_z_rodz = 2, il_z_piel = 1, il_z_wych = 3 WHERE PRC_ID = 1"));
    stale.StawkaFEPrd = zl("1,11");
    stale.StawkaFRPrd = zl("2,22");
    stale.StawkaFWPrd = zl("3,33");
    stale.WskUbruttowienia = zl("110");
    dialogs.expectQuestion(
        QStringLiteral("Czy przenieść dane o ilościach zasiłków: rodzinnego, wychowawczego i pielęgnacyjnego ?"), true);
    ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(1));

    const db::Value zero = Currency();
    const std::map<QString, db::Value> pla = {
        {"PRC_ID", 1},
        {"LISTA", QStringLiteral("A")},
        {"BRUTTO", zero},
        {"NETTO", zero},
        {"NAZ", QStringLiteral("Kowalski")},
        {"IMIE", QStringLiteral("Jan")},
        {"KUP", zl("102,25")},
        {"PPD", zl("36,35")},
        {"ST_PD", 0},
        {"US_ID", 12},
        {"POD_DOCH", zero},
        {"PODATEK", zero},
        {"SKL_FP", zero},
        {"SKL_FGSP", zero},
        {"DN_PR", 0},
        {"DN_URL", 0},
        {"DN_ZAS", 0},
        {"PRZELEWEM", zero},
        {"ST_SKL_FP", zl("2,45")},
        {"ST_SKLFGSP", zl("0,15")},
        {"DN_RO", 0},
        {"DN_SO", 0},
        {"DN_NI", 0},
        {"DN_INN", 0},
        {"IL_S_REH", 0},
        {"IL_Z_POR", 0},
        {"IL_Z_POG", 0},
        {"IL_Z_RODZ", 2},
        {"IL_Z_PIEL", 1},
        {"IL_Z_WYCH", 3},
        {"IL_Z_REHCH", 0},
        {"IL_S_POGCH", 0},
        {"SR_BR_ZUS", zero},
        {"DNI_L4_ZUS", 0},
        {"DNI_L4_PR", 0},
        {"ETAT", 1},
        {"ETAT2", 1},
        {"DO_WYPLATY", zero},
    };
    const std::map<QString, db::Value> plb = {
        {"PRC_ID", 1},
        {"LISTA", QStringLiteral("A")},
        {"ZUS_PPE", zero},
        {"PPE", zero},
        {"WSK_FEPRD", zl("1,11")},
        {"WSK_FRPRD", zl("2,22")},
        {"WSK_FWPRD", zl("3,33")},
        {"WSK_FEPRC", zl("9,76")},
        {"WSK_FRPRC", zl("6,5")},
        {"WSK_FCPRC", zl("2,45")},
        {"WSK_UBZDR", zl("7,75")},
        {"FEPRD", zero},
        {"FRPRD", zero},
        {"FWPRD", zero},
        {"FEPRC", zero},
        {"FRPRC", zero},
        {"FCPRC", zero},
        {"UBZDR", zero},
        {"UBZDR_NAL", zero},
        {"WSK_UBR", zl("110")},
        {"UBRUTTOW", zero},
        {"SR_BR_URL", zero},
        {"DNI_UWYP", 0},
        {"DN_UOK", 0},
        {"DN_UBEZPL", 0},
        {"DN_UWYCH", 0},
        {"DN_UOPDZI", 0},
        {"DN_UINNY", 0},
        {"DN_PRZERWY", 0},
        {"PACZKA", 0},
        {"WYS_MCS", QStringLiteral("")},
    };
    for (const auto& [tabela, oczekiwane] : {std::pair("PLA", &pla), std::pair("PLB", &plb)}) {
        const auto kolumny = db->query(
            QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QString::fromLatin1(tabela) + "200203"));
        ASSERT_FALSE(kolumny.empty()) << tabela;
        for (const auto& k : kolumny) {
            const QString nazwa = k.front().toText();
            const auto o = oczekiwane->find(nazwa);
            EXPECT_EQ(o == oczekiwane->end() ? db::Value() : o->second, pole(tabela, nazwa.toLatin1().constData()))
                << tabela << "." << nazwa.toStdString();
        }
    }
}

// A month the file holds as locked (its PLACE row as this copy read it is not) takes nobody,
// one at a time or by a batch, asks nothing and says the month is locked; unlocked, the next
// run adds them (the lock is read in each write's transaction, not kept).
TEST_F(DodaniePracownikaTest, ALockedMonthTakesNobodyAndTheNextRunReadsTheLockAgain)
{
    for (int nr : {1, 2})
        pracownik(nr);
    const auto akc = [&](const char* a) {
        db->exec(QStringLiteral("UPDATE PLACE SET akc = ? WHERE Rok = '2002' AND Mies = '03'"),
                 {QString::fromLatin1(a)});
    };
    absences::OdpowiedziDni dni;
    payroll::StanWyliczen stan;
    akc("T");
    testsupport::oczekujBlokady([&] { dodaj(1); }, QStringLiteral("03.2002"));
    testsupport::oczekujBlokady(
        [&] {
            payroll::DodajWsadowo(*db, rs, dialogs, stale, lista(), odpZasilki, dni, stan, {1, 2}, {});
        },
        QStringLiteral("03.2002"));
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
        EXPECT_EQ(0, wierszy(t, 1) + wierszy(t, 2)) << t;

    akc("N");
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
    EXPECT_EQ((std::vector<int>{1, 2}),
              payroll::DodajWsadowo(*db, rs, dialogs, stale, lista(), odpZasilki, dni, stan, {1, 2}, {}));
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
        EXPECT_EQ(2, wierszy(t, 1) + wierszy(t, 2)) << t;
}

// Another program rebuilt PLS (its columns in the reverse order after a column of its own)
// and PLD (reversed): the batch add with its computation and leave pay, and a "Przelicz"
// after it, store every amount and date under its own column, exactly as in the tables as
// the program made them. With a column of the program's dropped, the month is refused at
// opening, naming the column and the table.
TEST_F(DodaniePracownikaTest, TablesRebuiltInAnotherOrderTakeEveryAmountUnderItsOwnColumn)
{
    pracownikNaUrlopie();
    const auto zapisane = [&] {
        return testpayroll::wiersze(*db, QStringLiteral("SELECT SP_1, SP_2, SP_3, SM_1 FROM PLS200203"))
               + testpayroll::wiersze(*db, QStringLiteral("SELECT SOD_1, SDO_1, SOD_3, SDO_3 FROM PLD200203"))
               + testpayroll::wiersze(*db, QStringLiteral("SELECT BRUTTO, NETTO, DO_WYPLATY FROM PLA200203"));
    };
    const auto dodajIPrzelicz = [&] {
        payroll::StanWyliczen stan;
        dodajZUrlopem(stan);
        const payroll::ListaWyliczen w = payroll::OtworzListeWyliczen(*db, 2002, 3, false, def, kopia);
        EXPECT_TRUE(payroll::Przelicz1(*db, rs, dialogs, stale, w, stan, 1, QStringLiteral("A"), true));
        EXPECT_TRUE(dialogs.verifyAllUsed());
    };
    dodajIPrzelicz();
    const QStringList wzor = zapisane();
    ASSERT_EQ(QStringList({"3000|300|50|50", "01-03-2002|31-03-2002|04-03-2002|05-03-2002"}), wzor.mid(0, 2));
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
        db->exec(QStringLiteral("DELETE FROM ") + QLatin1String(t) + QStringLiteral("200203"));
    core::ZamknijPlace(rs);
    testpayroll::przebuduj(*db, db::MonthTable::PLS, 2002, 3,
                           QStringList{QStringLiteral("UWAGI TEXT(10)")} + testpayroll::odwrotnie(db::MonthTable::PLS));
    testpayroll::przebuduj(*db, db::MonthTable::PLD, 2002, 3, testpayroll::odwrotnie(db::MonthTable::PLD));
    dodajIPrzelicz();
    EXPECT_EQ(wzor, zapisane());
    EXPECT_EQ(QStringList{"NULL"}, testpayroll::wiersze(*db, QStringLiteral("SELECT UWAGI FROM PLS200203")));

    QStringList bezSDO30 = testpayroll::odwrotnie(db::MonthTable::PLD);
    bezSDO30.removeFirst(); // "SDO_30 DATE"
    core::ZamknijPlace(rs);
    testpayroll::przebuduj(*db, db::MonthTable::PLD, 2002, 3, bezSDO30);
    try {
        core::OtworzMiesiacPlac(*db, rs, 2002, 3);
        ADD_FAILURE() << "a dropped column read";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
        EXPECT_EQ("brak pola SDO_30 w tabeli PLD200203", e.message());
    }
}

// Another program rebuilt the month's four tables by CREATE TABLE ... AS SELECT, which declares
// their columns "NUM", "INT" or "TEXT" instead of the program's kinds: "Przelicz", twice, reads
// every amount in ten-thousandths and every date as a date, and stores exactly what it stores
// in the tables as the program made them, never the pay of 3 000,00 zł read as 30 000 000 zł.
TEST_F(DodaniePracownikaTest, TablesRebuiltAsASelectAreReadAsTheProgramDefinesThem)
{
    pracownikNaUrlopie();
    // the values and, computed (no table's kind), what the file stores
    const auto zapisane = [&] {
        return testpayroll::wiersze(*db, QStringLiteral("SELECT SP_1, SP_2, SP_3, SM_1, SP_1 || '' FROM PLS200203"))
               + testpayroll::wiersze(*db, QStringLiteral("SELECT SOD_1, SDO_1, SOD_3, SDO_3 FROM PLD200203"))
               + testpayroll::wiersze(*db, QStringLiteral("SELECT BRUTTO, NETTO, DO_WYPLATY, BRUTTO || '' FROM "
                                                          "PLA200203"))
               + testpayroll::wiersze(*db, QStringLiteral("SELECT FEPRC, UBZDR, SR_BR_URL FROM PLB200203"));
    };
    const auto przelicz = [&] {
        payroll::StanWyliczen stan;
        const payroll::ListaWyliczen w = payroll::OtworzListeWyliczen(*db, 2002, 3, false, def, kopia);
        return payroll::Przelicz1(*db, rs, dialogs, stale, w, stan, 1, QStringLiteral("A"), true);
    };
    payroll::StanWyliczen stan;
    dodajZUrlopem(stan);
    ASSERT_TRUE(przelicz());
    const QStringList wzor = zapisane();
    ASSERT_EQ(QStringList({"3000|300|50|50|30000000", "01-03-2002|31-03-2002|04-03-2002|05-03-2002"}), wzor.mid(0, 2));

    for (const db::MonthTable t : {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS, db::MonthTable::PLD})
        testpayroll::przebudujJakoWybor(*db, t, 2002, 3);
    ASSERT_EQ(
        QStringLiteral("NUM"),
        db->scalar(QStringLiteral("SELECT type FROM pragma_table_info('PLS200203') WHERE name = 'SP_1'")).toText());
    przelicz();
    EXPECT_TRUE(przelicz());
    EXPECT_EQ(wzor, zapisane());
    EXPECT_TRUE(dialogs.verifyAllUsed());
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

// Each employee of a batch is computed with his own components: employee 2 lacks component
// 3 (his file's 200,00 is not taken), the others before and after him have it.
TEST_F(DodaniePracownikaTest, ABatchComputesEachEmployeeWithHisOwnComponents)
{
    for (int nr : {1, 2, 3})
        pracownik(nr, zl("3000"), zl("10"));
    db->exec(QStringLiteral("UPDATE PRACSK SET dod = 11 WHERE PRC_ID = 2"));
    absences::OdpowiedziDni dni;
    payroll::StanWyliczen stan;
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
    ASSERT_EQ((std::vector<int>{1, 2, 3}),
              payroll::DodajWsadowo(*db, rs, dialogs, stale, lista(), odpZasilki, dni, stan, {1, 2, 3}));
    struct Oczekiwane {
        int nr;
        const char* sp3;
        const char* brutto;
    };
    for (const Oczekiwane& o :
         {Oczekiwane{1, "200", "3500"}, Oczekiwane{2, "0", "3300"}, Oczekiwane{3, "200", "3500"}}) {
        EXPECT_EQ(db::Value(zl(o.sp3)), pole("PLS", "SP_3", o.nr)) << o.nr;
        EXPECT_EQ(db::Value(zl(o.brutto)), pole("PLA", "BRUTTO", o.nr)) << o.nr;
    }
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
    dialogs
        .expectMessage(
            QStringLiteral("Nie dodano 2 pracowników: 5-6\nTen rekord nie został zapisany: narusza regułę zapisaną w "
                           "bazie danych. Zmiany nie zostały zapisane."))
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

TEST(ZakresyNumerow, NumbersThatRunOnAreGivenAsARange)
{
    std::vector<int> duzo;
    for (int nr = 1; nr <= 10000; ++nr)
        if (nr != 501 && nr != 503)
            duzo.push_back(nr);
    const struct {
        const char* nazwa;
        std::vector<int> numery;
        const char* tekst;
    } przypadki[] = {
        {"none", {}, ""},
        {"one", {7}, "7"},
        {"two in a row", {5, 6}, "5-6"},
        {"apart", {2, 4, 9}, "2, 4, 9"},
        {"unordered and repeated", {9, 3, 1, 2, 3, 8}, "1-3, 8-9"},
        {"a large batch with gaps", duzo, "1-500, 502, 504-10000"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(QString::fromUtf8(p.tekst), payroll::ZakresyNumerow(p.numery)) << p.nazwa;
    EXPECT_EQ(QStringLiteral("Nie dodano 1 pracownika: 7"), payroll::NieDodani({7}));
    EXPECT_EQ(QStringLiteral("Nie dodano 3 pracowników: 4-5, 9"), payroll::NieDodani({4, 5, 9}));
}

// The batch on a database file, which a second connection (another copy of the program) can
// lock; a refusal is reported at once rather than after the 5 s wait for a lock.
class DodanieOdrzucone : public DodaniePracownikaTest {
protected:
    std::unique_ptr<db::Database> baza() override
    {
        plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
        auto d = testdb::fullFile(plik);
        d->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        return d;
    }
    QTemporaryDir katalog;
    QString plik;
};

// Ten employees in groups of three; the database refuses the second group, either because
// another program locks the file as that group begins, or because writes are refused in the
// middle of it (employee 4's rows already sent inside the group's transaction). The run
// stops there with one box naming everyone not added, the cause with the file; the first
// group stays, nothing of the refused group is left, the later groups are not tried.
TEST_F(DodanieOdrzucone, ARefusedBatchStopsWithOneBoxNamingEveryoneNotAdded)
{
    for (int nr = 1; nr <= 10; ++nr)
        pracownik(nr);
    auto inny = db::Database::openExisting(plik);
    const struct {
        const char* nazwa;
        int przy; // the employee whose turn begins with the refusal
        std::function<void()> odmow, przywroc;
        QString przyczyna;
    } przypadki[] = {
        {"another program's lock", 4, [&] { inny->runControl(QStringLiteral("BEGIN IMMEDIATE")); },
         [&] { inny->runControl(QStringLiteral("ROLLBACK")); },
         QStringLiteral(
             "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.\n\n")
             + plik},
        {"writes refused", 5, [&] { db->exec(QStringLiteral("PRAGMA query_only = ON")); },
         [&] { db->exec(QStringLiteral("PRAGMA query_only = OFF")); },
         QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu.\n\n") + plik},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
            db->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) + QStringLiteral("200203"));
        const auto l = lista();
        absences::OdpowiedziDni dni;
        payroll::StanWyliczen stan;
        std::vector<int> tury;
        dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
        dialogs.expectMessage(QStringLiteral("Nie dodano 7 pracowników: 4-10\n") + p.przyczyna)
            .withTitle(QStringLiteral("Błąd !"));
        const std::vector<int> dodani = payroll::DodajWsadowo(
            *db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
            [&](int nr) {
                tury.push_back(nr);
                if (nr == p.przy)
                    p.odmow();
            },
            3);
        p.przywroc();
        dialogs.verifyAllUsed();
        EXPECT_EQ(2, dialogs.log().size()) << dialogs.logText().toStdString();
        dialogs.clearLog();
        EXPECT_EQ((std::vector<int>{1, 2, 3}), dodani);
        EXPECT_EQ(std::vector<int>(tury.begin(), tury.begin() + std::min<std::ptrdiff_t>(p.przy, 10)), tury)
            << "no later group is tried";
        for (const char* t : {"PLA", "PLB", "PLS", "PLD"}) {
            for (int nr = 1; nr <= 10; ++nr)
                EXPECT_EQ(nr <= 3 ? 1 : 0, wierszy(t, nr)) << t << nr;
        }
        for (int nr = 4; nr <= 10; ++nr)
            EXPECT_FALSE(payroll::NaLiscie(rs.rsPLA, nr, QStringLiteral("A"))) << nr;
    }
}

// The same file on a connection opened without the door of the file's numbers, which every
// opening of the program arms (db/NumberKeys.h): the batch's own reading of a file whose
// numbers another program made texts, which the program's opening refuses.
class DodanieOdrzuconeBezDrzwi : public DodanieOdrzucone {
protected:
    std::unique_ptr<db::Database> baza() override
    {
        DodanieOdrzucone::baza();
        auto d = db::Database::openExisting(plik);
        d->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        return d;
    }
};

// Another program rebuilt the four personnel tables with the employee numbers as texts: the
// batch finds each employee by his number as before, and when another program's lock
// refuses its second group the box names everyone the rerun then adds.
TEST_F(DodanieOdrzuconeBezDrzwi, TheBoxOfARefusedBatchNamesThoseTheRerunAddsWhenTheNumbersAreTexts)
{
    for (int nr = 1; nr <= 10; ++nr)
        pracownik(nr);
    for (const char* t : {"PRACDP", "PRACPR", "PRACZUS", "PRACSK"})
        db->Polecenie(QStringLiteral("ALTER TABLE %1 ALTER COLUMN PRC_ID TEXT(5)").arg(QString::fromLatin1(t)));
    ASSERT_EQ(QStringLiteral("text"), db->scalar("SELECT typeof(PRC_ID) FROM PRACSK WHERE PRC_ID = '7'").toText());
    auto inny = db::Database::openExisting(plik);
    const auto uruchom = [&](std::function<void(int)> tura, const QString& komunikat) {
        const auto l = lista();
        absences::OdpowiedziDni dni;
        payroll::StanWyliczen stan;
        dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
        if (!komunikat.isEmpty())
            dialogs.expectMessage(komunikat).withTitle(QStringLiteral("Błąd !"));
        const std::vector<int> dodani = payroll::DodajWsadowo(*db, rs, dialogs, stale, l, odpZasilki, dni, stan,
                                                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, std::move(tura), 3);
        dialogs.verifyAllUsed();
        dialogs.clearLog();
        return dodani;
    };
    EXPECT_EQ((std::vector<int>{1, 2, 3}),
              uruchom(
                  [&](int nr) {
                      if (nr == 4)
                          inny->runControl(QStringLiteral("BEGIN IMMEDIATE"));
                  },
                  QStringLiteral("Nie dodano 7 pracowników: 4-10\nBaza danych jest "
                                 "używana na innym stanowisku lub przez inny program. Operacja nie została "
                                 "wykonana.\n\n")
                      + plik));
    inny->runControl(QStringLiteral("ROLLBACK"));
    // the rerun adds exactly those the box named
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7, 8, 9, 10}), uruchom([](int) {}, {}));
    for (int nr = 1; nr <= 10; ++nr)
        EXPECT_EQ(1, wierszy("PLA", nr)) << nr;
}

// The one box of a failed batch, in groups of three, names only those the run would have
// added: employee 8 has no PRACZUS row, 9 no personnel rows at all, 11 no PRACSK row and 12
// is on the list already, so none of them is named, whether they stand in the failed
// group after the failure or in the later groups a refusal gives up. A refusal (another
// program's lock as the second group begins) ends the run; any other failure (the
// database rejecting 7's row) costs its group only.
TEST_F(DodanieOdrzucone, TheBoxOfAFailedBatchNamesOnlyThoseItWouldHaveAdded)
{
    auto inny = db::Database::openExisting(plik);
    const struct {
        const char* nazwa;
        int przy;
        std::function<void()> odmow, przywroc;
        QString komunikat;
        std::vector<int> dodani;
    } przypadki[] = {
        {"a refusal",
         4,
         [&] { inny->runControl(QStringLiteral("BEGIN IMMEDIATE")); },
         [&] { inny->runControl(QStringLiteral("ROLLBACK")); },
         QStringLiteral(
             "Nie dodano 5 pracowników: 4-7, 10\n"
             "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.\n\n")
             + plik,
         {1, 2, 3}},
        {"another failure",
         0,
         [] {},
         [&] { db->exec(QStringLiteral("DROP TRIGGER awaria")); },
         QStringLiteral("Nie dodano 1 pracownika: 7\nTen rekord nie został zapisany: narusza regułę zapisaną w bazie "
                        "danych. Zmiany nie zostały zapisane."),
         {1, 2, 3, 4, 5, 6, 10}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (const char* t :
             {"PRACDP", "PRACPR", "PRACZUS", "PRACSK", "PLA200203", "PLB200203", "PLS200203", "PLD200203"})
            db->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        for (int nr = 1; nr <= 12; ++nr)
            if (nr != 9)
                pracownik(nr);
        db->exec(QStringLiteral("DELETE FROM PRACZUS WHERE PRC_ID = 8"));
        db->exec(QStringLiteral("DELETE FROM PRACSK WHERE PRC_ID = 11"));
        ASSERT_EQ(payroll::WynikDodania::Dodano, dodaj(12));
        if (p.przy == 0)
            db->exec(QStringLiteral("CREATE TRIGGER awaria BEFORE INSERT ON PLA200203 WHEN NEW.PRC_ID = 7 "
                                    "BEGIN SELECT RAISE(ABORT, 'awaria'); END"));
        const auto l = lista();
        absences::OdpowiedziDni dni;
        payroll::StanWyliczen stan;
        dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
        dialogs.expectMessage(p.komunikat).withTitle(QStringLiteral("Błąd !"));
        const std::vector<int> dodani = payroll::DodajWsadowo(
            *db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
            [&](int nr) {
                if (nr == p.przy)
                    p.odmow();
            },
            3);
        p.przywroc();
        dialogs.verifyAllUsed();
        EXPECT_EQ(2, dialogs.log().size()) << dialogs.logText().toStdString();
        dialogs.clearLog();
        EXPECT_EQ(p.dodani, dodani);
        for (int nr = 1; nr <= 12; ++nr) {
            const bool jest = nr == 12 || std::find(p.dodani.begin(), p.dodani.end(), nr) != p.dodani.end();
            EXPECT_EQ(jest ? 1 : 0, wierszy("PLA", nr)) << nr;
            EXPECT_EQ(jest, payroll::NaLiscie(rs.rsPLA, nr, QStringLiteral("A"))) << nr;
        }
    }
}

// Another copy of the program on the same file works on March's list while a batch of nine
// runs in groups of three, as the second group begins. When it puts employee 5 on the list,
// the batch's second group passes over him without a box, as it passes over one on the list
// already, and adds the others: everyone is on the list once, 5 by the other copy's rows,
// which the month recordsets, read again, know. An edit of an employee's personnel row is no
// conflict either: the batch only reads those, and goes on with the row as the file holds it.
TEST_F(DodanieOdrzucone, ABatchPassesOverAnEmployeeAnotherDeskPutOnTheListMeanwhile)
{
    for (int nr = 1; nr <= 9; ++nr)
        pracownik(nr);
    auto inny = db::Database::openExisting(plik);
    db::SharedRecordsets innego;
    const struct {
        const char* nazwa;
        std::function<void()> drugi;
        std::vector<int> dodani;
    } przypadki[] = {
        {"employee 5 put on the list",
         [&] {
             core::OtworzMiesiacPlac(*inny, innego, 2002, 3);
             std::optional<bool> z, n;
             ASSERT_EQ(payroll::WynikDodania::Dodano,
                       payroll::DodajWiersze(*inny, innego, dialogs, stale,
                                             payroll::ListaDodawania{2002, 3, QStringLiteral("A"), false, def, kopia},
                                             z, n, 5, true));
         },
         {1, 2, 3, 4, 6, 7, 8, 9}},
        {"employee 8's base pay changed",
         [&] { inny->exec(QStringLiteral("UPDATE PRACPR SET placa_zas = ? WHERE PRC_ID = 8"), {zl("4321")}); },
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
            db->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) + QStringLiteral("200203"));
        const auto l = lista();
        absences::OdpowiedziDni dni;
        payroll::StanWyliczen stan;
        db::Value wiersz5;
        dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
        const std::vector<int> dodani = payroll::DodajWsadowo(
            *db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1, 2, 3, 4, 5, 6, 7, 8, 9},
            [&](int nr) {
                if (nr == 4) {
                    p.drugi();
                    wiersz5 = db->scalar(QStringLiteral("SELECT rowid FROM PLA200203 WHERE PRC_ID = 5"));
                }
            },
            3);
        dialogs.verifyAllUsed();
        EXPECT_EQ(1, dialogs.log().size()) << "no box: " << dialogs.logText().toStdString();
        dialogs.clearLog();
        EXPECT_EQ(p.dodani, dodani);
        for (int nr = 1; nr <= 9; ++nr) {
            for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
                EXPECT_EQ(1, wierszy(t, nr)) << t << nr;
            // the other copy's employee 5 is known too
            EXPECT_TRUE(payroll::NaLiscie(rs.rsPLA, nr, QStringLiteral("A"))) << nr;
        }
        if (!wiersz5.isNull())
            EXPECT_EQ(wiersz5, db->scalar(QStringLiteral("SELECT rowid FROM PLA200203 WHERE PRC_ID = 5")))
                << "the other copy's rows kept";
        else
            EXPECT_EQ(db::Value(zl("4321")), pole("PLS", "SP_1", 8));
    }
}

// A row of another program at an employee's key in PLB, which this copy has not read (no PLA
// row beside it): the batch's added PLB row of his shares its key, so its later save checks
// every column, also once the other row has left the key, and is refused over a column
// changed elsewhere; another employee's added row, its key its own, is saved over the same
// change.
TEST_F(DodanieOdrzucone, ABatchsRowAtAKeyAnotherRowHoldsIsSavedOnlyWhileEveryColumnIsAsRead)
{
    for (int nr = 1; nr <= 3; ++nr)
        pracownik(nr);
    const auto l = lista();
    auto inny = db::Database::openExisting(plik);
    inny->exec(QStringLiteral("INSERT INTO PLB200203 (PRC_ID, LISTA) VALUES (2, 'A')"));
    absences::OdpowiedziDni dni;
    payroll::StanWyliczen stan;
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
    EXPECT_EQ((std::vector<int>{1, 2, 3}),
              payroll::DodajWsadowo(*db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1, 2, 3}, {}, 2));
    dialogs.verifyAllUsed();
    inny->exec(QStringLiteral("UPDATE PLB200203 SET PRC_ID = 99 WHERE rowid = (SELECT min(rowid) FROM PLB200203 "
                              "WHERE PRC_ID = 2)"));
    for (const int nr : {1, 2, 3}) {
        SCOPED_TRACE(nr);
        inny->exec(QStringLiteral("UPDATE PLB200203 SET ZUS_PPE = 7 WHERE PRC_ID = ?"), {nr});
        ASSERT_TRUE(rs.rsPLB.locate({db::eq(QStringLiteral("PRC_ID"), nr), db::eq(QStringLiteral("LISTA"), "A")}));
        rs.rsPLB.setValue(QStringLiteral("PACZKA"), 1);
        bool odmowa = false;
        try {
            rs.rsPLB.updateBatch();
        } catch (const db::DataError& e) {
            odmowa = e.cause() == common::FailureCause::Conflict;
            rs.rsPLB.cancelBatch();
        }
        EXPECT_EQ(nr == 2, odmowa);
        EXPECT_EQ(db::Value(nr == 2 ? 0 : 1),
                  db->scalar(QStringLiteral("SELECT PACZKA FROM PLB200203 WHERE PRC_ID = ?"), {nr}));
    }
}

// A run leaves the month recordsets noted as holding the file only while its groups changed
// nothing but their own rows: a trigger another program left on the table changes employee
// 1's component as employee 2's row goes in, and the window's "Przelicz" of employee 1 after
// the run reads his rows back and is refused rather than computed from the component as the
// run read it; read again, it computes from the file's.
TEST_F(DodanieOdrzucone, ARowATriggerChangedDuringTheRunIsReadBackByTheNextPrzelicz)
{
    for (int nr = 1; nr <= 2; ++nr)
        pracownik(nr);
    db::Database::openExisting(plik)->exec(
        QStringLiteral("CREATE TRIGGER inny_program AFTER INSERT ON PLA200203 WHEN new.PRC_ID = 2 "
                       "BEGIN UPDATE PLS200203 SET %1 = 50000000 WHERE PRC_ID = 1; END")
            .arg(kolumnaSK(3)));
    const auto l = lista();
    absences::OdpowiedziDni dni;
    payroll::StanWyliczen stan;
    dialogs.expectQuestion(QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"), false);
    ASSERT_EQ((std::vector<int>{1, 2}),
              payroll::DodajWsadowo(*db, rs, dialogs, stale, l, odpZasilki, dni, stan, {1, 2}));
    dialogs.verifyAllUsed();
    const db::Value brutto = pole("PLA", "BRUTTO");
    const payroll::ListaWyliczen w = payroll::OtworzListeWyliczen(*db, 2002, 3, false, def, kopia);
    const auto przelicz = [&] {
        return payroll::Przelicz1(*db, rs, dialogs, stale, w, stan, 1, QStringLiteral("A"), false);
    };
    try {
        przelicz();
        ADD_FAILURE() << "computed from the component as the run read it";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::Conflict, e.cause());
    }
    EXPECT_EQ(brutto, pole("PLA", "BRUTTO"));
    ASSERT_TRUE(payroll::CzytajPonownie(rs, 1, QStringLiteral("A")));
    ASSERT_TRUE(przelicz());
    EXPECT_EQ(brutto.toMoney() + zl("4800"), pole("PLA", "BRUTTO").toMoney());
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

namespace {

using testpayroll::ListaWsadowa;

// The batch run writes the month rows that its steps write for one employee after another,
// each step storing its own changes: the rows added, the days counted and stored, "Przepisz"
// (sick pay and leave pay) and the recalculation. The questions are the same, asked once.
TEST(DodanieWsadowe, ABatchWritesTheSameRowsAsItsStepsOneEmployeeAtATime)
{
    const std::vector<int> numery{1, 2, 3, 4, 5, 6};
    ListaWsadowa wsad;
    absences::OdpowiedziDni odpDni;
    payroll::StanWyliczen stan;
    std::optional<bool> odpZasilki;
    const auto zmiany = [&] { return wsad.db->scalar(QStringLiteral("SELECT total_changes()")).toInt(); };
    const std::int64_t przed = zmiany();
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), payroll::DodajWsadowo(*wsad.db, wsad.rs, wsad.dialogs, wsad.stale,
                                                                    wsad.lista(), odpZasilki, odpDni, stan, numery));
    EXPECT_EQ(4 * 4, zmiany() - przed) << "each of the four rows of an employee is written once, with its final values";

    ListaWsadowa krokami;
    {
        absences::OdpowiedziDni odpDni;
        payroll::StanWyliczen stan;
        std::optional<bool> odpZasilki;
        const payroll::ListaWyliczen wyliczenia =
            payroll::OtworzListeWyliczen(*krokami.db, 2002, 3, false, krokami.def, krokami.kopia);
        db::Database& baza = *krokami.db;
        db::SharedRecordsets& rs = krokami.rs;
        const config::Stale& stale = krokami.stale;
        ui::Dialogs& dialogs = krokami.dialogs;
        for (int nr : numery) {
            if (payroll::DodajWiersze(baza, rs, dialogs, stale, krokami.lista(), odpZasilki, stan.OdpNadgodziny, nr,
                                      true)
                != payroll::WynikDodania::Dodano)
                continue;
            if (const auto dni = absences::Przelicz_Dni(baza, dialogs, stale, odpDni, true, 2002, 3, nr)) {
                std::array<QString, 8> zasilki;
                const char* kolumny[] = {"IL_S_REH", "IL_Z_RODZ", "IL_Z_POR",   "IL_Z_PIEL",
                                         "IL_Z_POG", "IL_Z_WYCH", "IL_Z_REHCH", "IL_S_POGCH"};
                for (std::size_t z = 0; z < zasilki.size(); ++z)
                    zasilki[z] = rs.rsPLA.text(QString::fromLatin1(kolumny[z]));
                ASSERT_TRUE(absences::WpiszDni(baza, 2002, 3, rs.rsPLA, rs.rsPLB, absences::Teksty(*dni, zasilki)));
            }
            payroll::Przelicz2(baza, rs, dialogs, stale, wyliczenia, stan, payroll::OknaNieobecnosci{}, nr,
                               QStringLiteral("A"), true);
            payroll::Przelicz1(baza, rs, dialogs, stale, wyliczenia, stan, nr, QStringLiteral("A"), true);
        }
    }

    EXPECT_EQ(krokami.dialogs.asked, wsad.dialogs.asked);
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"}) {
        const auto oczekiwane = krokami.tabela(t);
        const auto wiersze = wsad.tabela(t);
        ASSERT_EQ(oczekiwane.size(), wiersze.size()) << t;
        const auto kolumny = wsad.db->query(QStringLiteral("SELECT name FROM pragma_table_info('%1')")
                                                .arg(QString::fromLatin1(t) + QStringLiteral("200203")));
        for (std::size_t r = 0; r < wiersze.size(); ++r)
            for (std::size_t k = 0; k < wiersze[r].size(); ++k)
                EXPECT_EQ(oczekiwane[r][k], wiersze[r][k])
                    << t << " PRC_ID " << wiersze[r][0].toInt() << ", " << kolumny[k][0].toText().toStdString() << ": "
                    << oczekiwane[r][k].toText().toStdString() << " / " << wiersze[r][k].toText().toStdString();
    }

    // What the open recordsets show is what is stored.
    for (const auto& [t, r] : {std::pair("PLA", &wsad.rs.rsPLA), std::pair("PLB", &wsad.rs.rsPLB),
                               std::pair("PLS", &wsad.rs.rsPLS), std::pair("PLD", &wsad.rs.rsPLD)}) {
        EXPECT_FALSE(r->hasPending()) << t;
        for (const auto& w : wsad.tabela(t)) {
            ASSERT_TRUE(r->locate({db::eq(QStringLiteral("PRC_ID"), w[0]), db::eq(QStringLiteral("LISTA"), w[1])}))
                << t;
            for (int k = 0; k < r->fieldCount(); ++k)
                EXPECT_EQ(w[std::size_t(k)], r->value(k)) << t << " PRC_ID " << w[0].toInt() << ", " << k;
        }
    }

    // The fixture reaches every part of the rows: days, sick pay of both payers, leave pay,
    // the leave's reduction of base pay, overtime, allowances, a contract, the tax.
    const auto pole = [&](const char* t, const char* kol, int nr) {
        return wsad.db->scalar(QStringLiteral("SELECT %1 FROM %2%3 WHERE PRC_ID = ?")
                                   .arg(QString::fromLatin1(kol), QString::fromLatin1(t), QStringLiteral("200203")),
                               {nr});
    };
    EXPECT_EQ(1, pole("PLA", "DNI_L4_PR", 1).toInt());
    EXPECT_EQ(4, pole("PLA", "DNI_L4_ZUS", 1).toInt());
    EXPECT_GT(pole("PLS", "SP_5", 1).toMoney(), Currency());
    EXPECT_GT(pole("PLS", "SP_6", 1).toMoney(), Currency());
    EXPECT_EQ(6, pole("PLA", "DN_URL", 2).toInt());
    EXPECT_GT(pole("PLS", "SP_4", 2).toMoney(), zl("150"));
    EXPECT_LT(pole("PLS", "SP_1", 2).toMoney(), zl("3000"));
    EXPECT_EQ(db::Value(zl("120")), pole("PLS", "SP_3", 3));
    EXPECT_EQ(QDate(2002, 3, 11), pole("PLD", "SOD_3", 3).toDate());
    EXPECT_EQ(2, pole("PLA", "IL_Z_RODZ", 4).toInt());
    EXPECT_GT(pole("PLA", "PODATEK", 4).toMoney(), Currency());
    EXPECT_EQ(db::Value(Currency()), pole("PLA", "BRUTTO", 5)) << "the employee already on the list is left alone";
    EXPECT_FALSE(wsad.dialogs.asked.isEmpty());
}

// The same comparison where employee 5 is on list "B" already, so that the batch puts him on
// list "A" beside his row of "B", and employee 6 is missing from the personnel files; the
// batch runs in groups of two, so that a group holds only him.
TEST(DodanieWsadowe, ABatchBesideAnotherListWritesTheSameRowsAsItsSteps)
{
    const std::vector<int> numery{1, 2, 3, 4, 5, 6};
    ListaWsadowa wsad(QStringLiteral("B"));
    {
        absences::OdpowiedziDni odpDni;
        payroll::StanWyliczen stan;
        std::optional<bool> odpZasilki;
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}),
                  payroll::DodajWsadowo(*wsad.db, wsad.rs, wsad.dialogs, wsad.stale, wsad.lista(), odpZasilki, odpDni,
                                        stan, numery, {}, 2));
    }
    ListaWsadowa krokami(QStringLiteral("B"));
    {
        absences::OdpowiedziDni odpDni;
        payroll::StanWyliczen stan;
        std::optional<bool> odpZasilki;
        const payroll::ListaWyliczen wyliczenia =
            payroll::OtworzListeWyliczen(*krokami.db, 2002, 3, false, krokami.def, krokami.kopia);
        for (int nr : numery) {
            if (payroll::DodajWiersze(*krokami.db, krokami.rs, krokami.dialogs, krokami.stale, krokami.lista(),
                                      odpZasilki, stan.OdpNadgodziny, nr, true)
                != payroll::WynikDodania::Dodano)
                continue;
            db::Recordset& pla = krokami.rs.rsPLA;
            if (const auto dni =
                    absences::Przelicz_Dni(*krokami.db, krokami.dialogs, krokami.stale, odpDni, true, 2002, 3, nr)) {
                std::array<QString, 8> zasilki;
                for (std::size_t z = 0; z < zasilki.size(); ++z)
                    zasilki[z] = pla.text(
                        QString::fromLatin1(std::array{"IL_S_REH", "IL_Z_RODZ", "IL_Z_POR", "IL_Z_PIEL", "IL_Z_POG",
                                                       "IL_Z_WYCH", "IL_Z_REHCH", "IL_S_POGCH"}[z]));
                ASSERT_TRUE(
                    absences::WpiszDni(*krokami.db, 2002, 3, pla, krokami.rs.rsPLB, absences::Teksty(*dni, zasilki)));
            }
            payroll::Przelicz2(*krokami.db, krokami.rs, krokami.dialogs, krokami.stale, wyliczenia, stan,
                               payroll::OknaNieobecnosci{}, nr, QStringLiteral("A"), true);
            payroll::Przelicz1(*krokami.db, krokami.rs, krokami.dialogs, krokami.stale, wyliczenia, stan, nr,
                               QStringLiteral("A"), true);
        }
    }

    EXPECT_EQ(krokami.dialogs.asked, wsad.dialogs.asked);
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"}) {
        const auto oczekiwane = krokami.tabela(t);
        EXPECT_EQ(oczekiwane, wsad.tabela(t)) << t;
        EXPECT_EQ(6u, oczekiwane.size()) << t << ": employees 1 to 5 on list A, employee 5 on list B too";
    }
    // the row of list B is left as it was, and employee 5's row of list A is computed
    const auto pole = [&](const char* kol, const char* lista) {
        return wsad.db->scalar(
            QStringLiteral("SELECT %1 FROM PLA200203 WHERE PRC_ID = 5 AND LISTA = ?").arg(QString::fromLatin1(kol)),
            {QString::fromLatin1(lista)});
    };
    EXPECT_EQ(db::Value(Currency()), pole("BRUTTO", "B"));
    EXPECT_GT(pole("BRUTTO", "A").toMoney(), Currency());
}

} // namespace
