/*
 * Tests ZapisPracownika, a set of field changes grouped by employee table, and ZapiszPracownika,
 * which writes them into the rows of one employee found by number. SetUp adds employees 1 and 2
 * and opens the shared recordsets, and pole reads a field straight from the file to check the
 * result. The write goes by key and leaves nothing pending. A table lacking the employee's row
 * makes it throw db::DataError.
 */
#include "employees/ZapisPracownika.h"

#include "Pracownicy.h"
#include "common/Currency.h"
#include "db/DataError.h"
#include "db/Recordset.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using employees::TabelaPracownika;

class ZapisPracownikaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testdb::full();
        testprac::dodaj(*db, {1, QStringLiteral("Nowak")});
        testprac::dodaj(*db, {2, QStringLiteral("Kowal"), QStringLiteral("N"), QStringLiteral("N"), {}, true});
        testprac::otworz(*db, rs);
    }
    db::Value pole(const char* tabela, const char* nazwa, int nr)
    {
        // The column and table names go into the SQL text; only the number is bound.
        return db->scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE PRC_ID = ?").arg(QLatin1String(nazwa), QLatin1String(tabela)),
            {nr});
    }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
};

TEST_F(ZapisPracownikaTest, WritesTheEmployeesRowsByKeyWhereverTheRecordsetsStand)
{
    // PRACDP and PRACSK are moved to employee 2, so a write by position would hit the wrong rows.
    for (db::Recordset* r : {&rs.rsPRACDP, &rs.rsPRACSK})
        r->findFirst(db::eq(QStringLiteral("PRC_ID"), 2));
    employees::ZapisPracownika zapis;
    zapis.tabela(TabelaPracownika::PRACDP).ustaw(QStringLiteral("Naz"), QStringLiteral("Nowakowski"));
    zapis.tabela(TabelaPracownika::PRACSK).ustaw(QStringLiteral("sp_1"), Currency::fromUnits(12));

    employees::ZapiszPracownika(rs, 1, zapis);

    EXPECT_EQ(QStringLiteral("Nowakowski"), pole("PRACDP", "Naz", 1).toText());
    EXPECT_EQ(QStringLiteral("Kowal"), pole("PRACDP", "Naz", 2).toText());
    EXPECT_EQ(Currency::fromUnits(12), pole("PRACSK", "sp_1", 1).toMoney());
    // Employee 2's sp_1 stays the zero amount.
    EXPECT_EQ(Currency(), pole("PRACSK", "sp_1", 2).toMoney());
    EXPECT_FALSE(rs.rsPRACDP.hasPending());
}

TEST_F(ZapisPracownikaTest, AChangedTextKeepsItsEarlierValueAnUnchangedOneDoesNot)
{
    employees::ZapisPracownika zapis;
    employees::ZmianyTabeli& dp = zapis.tabela(TabelaPracownika::PRACDP);
    // ustawTekstZPoprzednim takes the field, the field for its earlier value, and the new value.
    // Here the surname changes, so the stored "Nowak" moves into snaz.
    dp.ustawTekstZPoprzednim(QStringLiteral("Naz"), QStringLiteral("snaz"), QStringLiteral("Nowakowska"));
    // Imie_1 is given the value it already holds, so simie_1 stays null.
    dp.ustawTekstZPoprzednim(QStringLiteral("Imie_1"), QStringLiteral("simie_1"), QStringLiteral("Jan"));
    employees::ZapiszPracownika(rs, 1, zapis);

    EXPECT_EQ(QStringLiteral("Nowakowska"), pole("PRACDP", "Naz", 1).toText());
    EXPECT_EQ(QStringLiteral("Nowak"), pole("PRACDP", "snaz", 1).toText());
    EXPECT_TRUE(pole("PRACDP", "simie_1", 1).isNull());
}

TEST_F(ZapisPracownikaTest, ATableWithoutTheEmployeesRowFails)
{
    employees::ZapisPracownika zapis;
    zapis.tabela(TabelaPracownika::PRACPR).ustaw(QStringLiteral("Zwoln"), QStringLiteral("T"));
    // The write to PRACPR for employee 2 throws db::DataError.
    EXPECT_THROW(employees::ZapiszPracownika(rs, 2, zapis), db::DataError);
}

} // namespace
