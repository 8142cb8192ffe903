// Two copies of the program on one database file, each with its own connection and shared
// recordsets: what one stores of a payroll month never leaves out what the other stored.
#include "core/month/DostepPlac.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "payroll/ListaPlac.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/RejestrPlac.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One copy of the program: its connection, with the month register and March 2002's list
// read as its windows read them.
struct Stanowisko {
    explicit Stanowisko(const QString& plik) : db(db::Database::openExisting(plik)) { czytaj(); }
    void czytaj()
    {
        payroll::OtworzRejestr(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK);
        core::OtworzMiesiacPlac(*db, rs, 2002, 3);
    }
    // Employee `nr` put on list A with his gross pay, both rows sent.
    void dodaj(int nr, int brutto)
    {
        for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB}) {
            r->addNew();
            r->setValue(QStringLiteral("PRC_ID"), nr);
            r->setValue(QStringLiteral("LISTA"), QStringLiteral("A"));
        }
        rs.rsPLA.setValue(QStringLiteral("BRUTTO"), Currency::fromUnits(brutto));
        rs.rsPLA.updateBatch();
        rs.rsPLB.updateBatch();
    }
    // The month's totals as the list window stores them when it closes.
    void zapiszSumy() { ASSERT_TRUE(payroll::ZapiszSumy(*db, rs.rsPLACE, 2002, 3)); }
    // The totals as the register shows them.
    QString wRejestrze()
    {
        return rs.rsPLACE.text(QStringLiteral("il_wyplat")) + QLatin1Char('|')
               + rs.rsPLACE.money(QStringLiteral("sum_brutto")).toString();
    }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
};

class DwaStanowiska : public ::testing::Test {
protected:
    void SetUp() override
    {
        plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
        auto d = testdb::fullFile(plik);
        db::SharedRecordsets rs;
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::UtworzMiesiac(*d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 3).status);
    }
    QString sumy(Stanowisko& s)
    {
        const auto w = s.db->query(QStringLiteral("SELECT il_wyplat, sum_brutto FROM PLACE"));
        return w.front()[0].toText() + QLatin1Char('|') + w.front()[1].toMoney().toString();
    }
    QTemporaryDir katalog;
    QString plik;
};

// The totals are those of the month's rows as the file holds them whichever desk stores
// them and whatever it read: desk A, where nothing was typed, closes its list after desk B
// added an employee and stored its totals, and again after B added one more without
// storing; never refused, each time the sum of the file's rows, shown by A's register.
TEST_F(DwaStanowiska, TotalsStoredAtADeskWhereNothingWasTypedAreTheSumOfTheFilesRows)
{
    Stanowisko a(plik), b(plik);
    b.dodaj(1, 1000);
    b.zapiszSumy();
    EXPECT_EQ("1|1000,00", sumy(a));
    a.zapiszSumy();
    EXPECT_EQ("1|1000,00", sumy(a));
    EXPECT_EQ("1|1000,00", a.wRejestrze());
    b.dodaj(2, 500);
    a.zapiszSumy();
    EXPECT_EQ("2|1500,00", sumy(a));
    EXPECT_EQ("2|1500,00", a.wRejestrze());
    // B's own later store replaces A's without a refusal
    ASSERT_TRUE(b.rs.rsPLA.locate({db::eq(QStringLiteral("PRC_ID"), 2)}));
    b.rs.rsPLA.setValue(QStringLiteral("BRUTTO"), Currency::fromUnits(700));
    b.rs.rsPLA.updateBatch();
    b.zapiszSumy();
    EXPECT_EQ("2|1700,00", sumy(a));
    EXPECT_EQ("2|1700,00", b.wRejestrze());
}

// Both desks add to one month and store their totals in turn: no desk is refused and the
// file keeps the sum of every row, an employee without his PLB row counted apart.
TEST_F(DwaStanowiska, TwoDesksAddingToOneMonthNeverRefuseEachOthersTotals)
{
    Stanowisko a(plik), b(plik);
    a.dodaj(1, 1000);
    b.dodaj(2, 500);
    a.zapiszSumy();
    EXPECT_EQ("2|1500,00", sumy(a));
    b.dodaj(3, 1);
    a.dodaj(4, 2);
    b.zapiszSumy();
    EXPECT_EQ("4|1503,00", sumy(a));
    a.db->exec(QStringLiteral("DELETE FROM PLB200203 WHERE PRC_ID = 4"));
    const auto s = payroll::ZapiszSumy(*b.db, b.rs.rsPLACE, 2002, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(1, s->brakiPLB);
    EXPECT_EQ("4|1503,00", sumy(a));
}

// A file of two months: desk A locks March after desk B closed March's list (its totals
// stored). The lock is checked by the month's key and the field it sets, so both are stored;
// B's description of February after A's lock of March is stored too.
TEST_F(DwaStanowiska, ALockAfterTheOtherDeskStoredTheMonthsTotalsStoresBoth)
{
    {
        auto d = db::Database::openExisting(plik);
        db::SharedRecordsets rs;
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::UtworzMiesiac(*d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 2).status);
    }
    Stanowisko a(plik), b(plik);
    b.dodaj(1, 1000);
    b.zapiszSumy();
    EXPECT_TRUE(
        payroll::ZablokujMiesiac(*a.db, a.rs.rsSZ_PL, a.rs.rsPLACE, a.rs.rsPLACEN, a.rs.rsPLACEK, 2002, 3, false));
    EXPECT_TRUE(payroll::ZapiszOpis(*b.db, b.rs.rsPLACE, 2002, 2, QStringLiteral("luty")));
    QStringList miesiace;
    for (const auto& w :
         a.db->query(QStringLiteral("SELECT Mies, akc, il_wyplat, sum_brutto, inf_opis FROM PLACE ORDER BY Mies")))
        miesiace << w[0].toText() + QLatin1Char('|') + w[1].toText() + QLatin1Char('|') + w[2].toText()
                        + QLatin1Char('|') + w[3].toMoney().toString() + QLatin1Char('|') + w[4].toText();
    EXPECT_EQ(QStringList({QStringLiteral("02|N|0|0,00|luty"), QStringLiteral("03|T|1|1000,00|")}), miesiace);
}

// Another program stored some of the month's amounts as REALs with a fraction of a
// ten-thousandth and as texts with a decimal comma: every total stored is the sum of its
// amounts as the program reads each of them (a REAL rounded to whole ten-thousandths, a text
// that is no whole number of them none), never SQLite's sum of what was stored.
TEST_F(DwaStanowiska, TotalsOverAmountsAnotherProgramStoredAreTheSumsAsTheProgramReadsThem)
{
    Stanowisko a(plik);
    for (int nr = 1; nr <= 3; ++nr)
        a.dodaj(nr, 100 * nr);
    auto inny = db::Database::openExisting(plik);
    inny->exec(QStringLiteral("UPDATE PLA200203 SET PPD = 0.4, NETTO = 2.5, KUP = '12,34', DODATKI = 0.6, "
                              "BRUTTO = BRUTTO + 0.45"));
    inny->exec(QStringLiteral("UPDATE PLA200203 SET PODATEK = 3.5, POTRACENIA = '1,5' WHERE PRC_ID = 2"));
    inny->exec(QStringLiteral("UPDATE PLB200203 SET FEPRD = 7.7, UBZDR = '0,77', FRPRD = 100 WHERE PRC_ID <> 3"));
    // the amounts as the list window reads them, row by row
    payroll::SumyMiesiaca odczytane;
    db::Recordset pla, plb;
    pla.openTable(*a.db, QStringLiteral("PLA200203"));
    plb.openTable(*a.db, QStringLiteral("PLB200203"));
    const auto kwota = [](const db::Recordset& r, const char* pole) {
        return r.value(QString::fromLatin1(pole)).toMoney();
    };
    const char* const zPLA[] = {"BRUTTO", "PODATEK", "NETTO", "SKL_FP", "SKL_FGSP", "KUP", "PPD"};
    const char* const zPLB[] = {"FEPRD", "FRPRD", "FEPRC", "FRPRC"};
    const char* const zPLB2[] = {"FCPRC", "FWPRD", "UBZDR"};
    for (pla.moveFirst(); !pla.eof(); pla.moveNext()) {
        ++odczytane.il_wyplat;
        ASSERT_TRUE(plb.findFirst(db::eq(QStringLiteral("PRC_ID"), pla.value(QStringLiteral("PRC_ID")))));
        std::size_t i = 0;
        for (const char* p : zPLA)
            odczytane.kwoty[i++] += kwota(pla, p);
        for (const char* p : zPLB)
            odczytane.kwoty[i++] += kwota(plb, p);
        odczytane.kwoty[i++] += kwota(pla, "DO_WYPLATY");
        for (const char* p : zPLB2)
            odczytane.kwoty[i++] += kwota(plb, p);
        odczytane.kwoty[i] += kwota(pla, "DODATKI") - kwota(pla, "POTRACENIA");
    }
    EXPECT_EQ(Currency::fromUnits(600), odczytane.kwoty[0]); // 0,45 of a ten-thousandth reads 0
    EXPECT_EQ(Currency(), odczytane.kwoty[6]);               // every PPD reads 0
    EXPECT_EQ(Currency::fromRaw(4), odczytane.kwoty[1]);     // 3.5 reads 4
    const auto s = payroll::ZapiszSumy(*a.db, a.rs.rsPLACE, 2002, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(3, s->il_wyplat);
    EXPECT_EQ(0, s->brakiPLB);
    for (std::size_t i = 0; i < s->kwoty.size(); ++i)
        EXPECT_EQ(odczytane.kwoty[i], s->kwoty[i]) << payroll::PolaSumMiesiaca[i];
    const auto w = a.db->query(QStringLiteral("SELECT sum_brutto, sum_ppd, sum_podat, sum_feprd, sum_inne FROM PLACE"));
    EXPECT_EQ((std::vector<db::Value>{odczytane.kwoty[0], odczytane.kwoty[6], odczytane.kwoty[1], odczytane.kwoty[7],
                                      odczytane.kwoty[15]}),
              w.front());
}

} // namespace
