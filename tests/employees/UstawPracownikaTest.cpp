/*
 * Tests UstawPracownika, which moves the five shared employee recordsets onto one employee number
 * and reports Found, NoEmployees or NotFound. The fixture inserts key-only rows into each employee
 * table and opens every recordset sorted by PRC_ID. expectAllOn checks that all five stand on the
 * given number. The tests also check that a failed search leaves each recordset where it stood
 * before the call.
 */
#include "db/SharedRecordsets.h"
#include "db/Database.h"
#include "employees/EmployeeSchema.h"
#include "employees/UstawPracownika.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using employees::UstawStatus;

class UstawPracownikaTest : public ::testing::Test {
protected:
    void SetUp() override { db = testdb::full(); }

    // Employee rows with only the key; `without` leaves one table out.
    void addEmployee(int id, const QString& without = {})
    {
        // With `without` empty, every employee table gets the row.
        for (const QString& t : employees::EmployeeTables)
            if (t != without)
                db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (?)").arg(t), {id});
    }

    void open()
    {
        // open runs after addEmployee in each test, so every recordset reads the inserted rows.
        for (auto [r, t] : tables()) {
            r->openTable(*db, t);
            r->setSort(QStringLiteral("PRC_ID"));
        }
    }

    // Each shared recordset is paired with the table it opens, and that name is also used in
    // failure messages.
    std::vector<std::pair<db::Recordset*, QString>> tables()
    {
        return {{&rs.rsPRACDP, QStringLiteral("PRACDP")},
                {&rs.rsPRACPR, QStringLiteral("PRACPR")},
                {&rs.rsPRACZUS, QStringLiteral("PRACZUS")},
                {&rs.rsPRACSK, QStringLiteral("PRACSK")},
                {&rs.rsPRACINF, QStringLiteral("PRACINF")}};
    }

    void expectAllOn(int id)
    {
        for (auto [r, t] : tables()) {
            // ASSERT ends the check at the first recordset that stands on no row.
            ASSERT_TRUE(r->onRow()) << t.toStdString();
            EXPECT_EQ(id, r->integer(QStringLiteral("PRC_ID"))) << t.toStdString();
        }
    }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
};

TEST_F(UstawPracownikaTest, FindsTheEmployeeInAllFiveTables)
{
    // The ids are inserted out of order; the recordsets are sorted by PRC_ID.
    for (int id : {12, 3, 7})
        addEmployee(id);
    open();
    EXPECT_EQ(UstawStatus::Found, employees::UstawPracownika(rs, 7));
    expectAllOn(7);
    EXPECT_EQ(UstawStatus::Found, employees::UstawPracownika(rs, 3));
    expectAllOn(3);
}

TEST_F(UstawPracownikaTest, NoEmployeesGivesOneAndMovesNothing)
{
    open();
    // With all tables empty, the status is NoEmployees and PRACDP stays at its end.
    EXPECT_EQ(UstawStatus::NoEmployees, employees::UstawPracownika(rs, 1));
    EXPECT_TRUE(rs.rsPRACDP.eof());
}

TEST_F(UstawPracownikaTest, UnknownNumberRestoresThePreviousRows)
{
    for (int id : {3, 7, 12})
        addEmployee(id);
    open();
    ASSERT_EQ(UstawStatus::Found, employees::UstawPracownika(rs, 3));
    // PRACINF stands after its last row: it stays there.
    while (!rs.rsPRACINF.eof())
        rs.rsPRACINF.moveNext();

    // Number 8 is absent. The four recordsets return to employee 3, and PRACINF keeps its
    // end-of-table position.
    EXPECT_EQ(UstawStatus::NotFound, employees::UstawPracownika(rs, 8));
    for (db::Recordset* r : {&rs.rsPRACDP, &rs.rsPRACPR, &rs.rsPRACZUS, &rs.rsPRACSK}) {
        ASSERT_TRUE(r->onRow());
        EXPECT_EQ(3, r->integer(QStringLiteral("PRC_ID")));
    }
    EXPECT_TRUE(rs.rsPRACINF.eof());
}

TEST_F(UstawPracownikaTest, EmployeeMissingFromOneTableIsNotFound)
{
    addEmployee(3);
    // Employee 7 lacks only his PRACZUS row, yet he counts as not found, and all five recordsets
    // stay on 3.
    addEmployee(7, QStringLiteral("PRACZUS"));
    open();
    ASSERT_EQ(UstawStatus::Found, employees::UstawPracownika(rs, 3));
    EXPECT_EQ(UstawStatus::NotFound, employees::UstawPracownika(rs, 7));
    expectAllOn(3);
}

TEST_F(UstawPracownikaTest, AnEmptyTableAmongTheOthersGivesTwoAndMovesNothing)
{
    // PRACSK is empty while the other four tables hold 3 and 7.
    addEmployee(3, QStringLiteral("PRACSK"));
    addEmployee(7, QStringLiteral("PRACSK"));
    open();
    rs.rsPRACDP.moveFirst();
    rs.rsPRACDP.moveNext(); // on 7
    // Employee 3 is present in four tables but still not found, and PRACDP stays on 7.
    EXPECT_EQ(UstawStatus::NotFound, employees::UstawPracownika(rs, 3));
    EXPECT_EQ(7, rs.rsPRACDP.integer(QStringLiteral("PRC_ID")));
}

} // namespace
