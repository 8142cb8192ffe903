// A recordset's rows of one key read again from the file (Recordset::readAgain), as a window
// shows one employee as the file holds him without reading the whole table again.
#include "DbFixture.h"

#include "db/DataError.h"

#include <gtest/gtest.h>

using db::Recordset;
using db::Value;

namespace {

const QString Prc = QStringLiteral("PRC_ID");
const QString Nazwa = QStringLiteral("NAZWA");

// The recordset's rows in its order: "2 b1".
QStringList walk(Recordset& rs)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1 %2").arg(rs.integer(Prc)).arg(rs.text(Nazwa));
    return out;
}

void at(Recordset& rs, const char* nazwa) { ASSERT_TRUE(rs.findFirst(db::eq(Nazwa, QString::fromLatin1(nazwa)))); }

// Desk B reads K; desk A then changes, deletes and adds rows of key 2, renumbers a row of
// key 3 into it and changes a row of key 1. B reads key 2 again: its rows are the file's
// (the renumbered row moved to it, the new one at its sorted place), key 1's row as B read
// it. A save of a row read again is checked against the file as read again and stored; one
// of the row B did not read again is refused.
TEST(ReadAgain, TheRowsOfOneKeyTakeTheFileAndTheOthersStayAsRead)
{
    dbtest::TwoConnections f;
    f.a->Polecenie(QStringLiteral("CREATE TABLE K (PRC_ID SHORT, NAZWA TEXT(20))"));
    for (const auto& [nr, nazwa] : {std::pair{1, "a1"}, {2, "b1"}, {2, "b2"}, {3, "c1"}, {4, "d1"}})
        f.a->exec(QStringLiteral("INSERT INTO K VALUES (?, ?)"), {nr, QString::fromLatin1(nazwa)});
    f.openSecond();
    Recordset rs;
    rs.openTable(*f.b, QStringLiteral("K"));
    rs.setSort(QStringLiteral("PRC_ID, NAZWA"));
    at(rs, "d1");

    f.a->exec(QStringLiteral("UPDATE K SET NAZWA = 'b1x' WHERE NAZWA = 'b1'"));
    f.a->exec(QStringLiteral("DELETE FROM K WHERE NAZWA = 'b2'"));
    f.a->exec(QStringLiteral("INSERT INTO K VALUES (2, 'b0')"));
    f.a->exec(QStringLiteral("UPDATE K SET PRC_ID = 2 WHERE NAZWA = 'c1'"));
    f.a->exec(QStringLiteral("UPDATE K SET NAZWA = 'a1x' WHERE NAZWA = 'a1'"));
    rs.readAgain(db::eq(Prc, 2));
    EXPECT_EQ("d1", rs.text(Nazwa)) << "the cursor stays on its row";
    EXPECT_EQ((QStringList{"1 a1", "2 b0", "2 b1x", "2 c1", "4 d1"}), walk(rs));

    for (const char* nazwa : {"b1x", "b0", "c1"}) {
        at(rs, nazwa);
        rs.setValue(Nazwa, QString::fromLatin1(nazwa) + QLatin1Char('+'));
        rs.updateBatch();
    }
    EXPECT_EQ(3, f.a->scalar(QStringLiteral("SELECT COUNT(*) FROM K WHERE PRC_ID = 2 AND NAZWA LIKE '%+'")).toInt());
    at(rs, "a1");
    rs.setValue(Nazwa, QStringLiteral("a1+"));
    try {
        rs.updateBatch();
        ADD_FAILURE() << "saved over the other desk's change";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::Conflict, e.cause());
    }
    at(rs, "d1");
    rs.setValue(Nazwa, QStringLiteral("d1+"));
    EXPECT_THROW(rs.readAgain(db::eq(Prc, 4)), db::DataError) << "a change pending is never dropped here";
}

} // namespace
