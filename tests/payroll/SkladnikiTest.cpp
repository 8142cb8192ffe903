/*
 * Tests the starting SZ_PL rows and the move of component definitions between a SZ_PL recordset
 * and Skladniki arrays. WczytajSkladnikiPlac puts NR 1 to 30 in the Sp arrays at index NR and NR
 * 31 to 45 in the Sm arrays at index NR - 30, as component 31 checks ZusSm[1]. A missing row or a
 * NULL field throws DataError and leaves the arrays unchanged. ZapiszSkladnikiPlac writes the
 * arrays back as "T" and "N", all rows or none.
 */
#include "Miesiace.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "payroll/Skladniki.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Expects 45 rows with no NULL in any of the eight columns, flags "T" only on rows 1 and 2, and
// empty codes.
TEST(SZ_PL, StartingRowsHoldBasePayAndBonusAndFortyThreeUnusedComponents)
{
    auto db = testdb::full();
    const auto rows = db->query(
        QStringLiteral("SELECT NR, naz_sk, Brutto, Zus, Ubzdr, Akt, KodZUS, kodswprz FROM SZ_PL ORDER BY NR"));
    ASSERT_EQ(45u, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const int nr = static_cast<int>(i) + 1;
        SCOPED_TRACE(nr);
        EXPECT_EQ(nr, r[0].toInt());
        for (const auto& v : r)
            EXPECT_FALSE(v.isNull());
        // Columns 2 to 5 are Brutto, Zus, Ubzdr and Akt, so one flag value covers all four.
        const QString flag = nr <= 2 ? QStringLiteral("T") : QStringLiteral("N");
        for (int f = 2; f <= 5; ++f)
            EXPECT_EQ(flag, r[f].toText());
        EXPECT_EQ(QString(), r[6].toText());
        EXPECT_EQ(QString(), r[7].toText());
    }
    EXPECT_EQ(QStringLiteral("Płaca zasadnicza"), rows[0][1].toText());
    EXPECT_EQ(QStringLiteral("Premia"), rows[1][1].toText());
    EXPECT_EQ(QString(), rows[2][1].toText());
}

class WczytajSkladnikiTest : public ::testing::Test {
protected:
    // Each test gets a fresh full database, so edits never carry across tests.
    void SetUp() override { db = testdb::full(); }
    // The recordset is sorted by NR before loading; loading leaves it on the last row, NR 45.
    void load()
    {
        rs.openTable(*db, QStringLiteral("SZ_PL"));
        rs.setSort(QStringLiteral("NR"));
        payroll::WczytajSkladnikiPlac(rs, sk);
    }
    void set(int nr, const QString& field, const db::Value& v)
    {
        db->exec(QStringLiteral("UPDATE SZ_PL SET %1 = ? WHERE NR = ?").arg(field), {v, nr});
    }
    std::unique_ptr<db::Database> db;
    db::Recordset rs;
    payroll::Skladniki sk;
};

TEST_F(WczytajSkladnikiTest, LoadsTheStartingDefinitions)
{
    load();
    EXPECT_TRUE(sk.AktSp[1]);
    EXPECT_TRUE(sk.BrSp[2]);
    EXPECT_TRUE(sk.ZusSp[2]);
    EXPECT_TRUE(sk.UbzdrSp[1]);
    EXPECT_FALSE(sk.AktSp[3]);
    EXPECT_EQ(QStringLiteral("Płaca zasadnicza"), sk.NazSp[1]);
    EXPECT_EQ(QString(), sk.NazSm[15]);
    EXPECT_FALSE(sk.AktSm[1]);
    // Left on row 45.
    EXPECT_EQ(45, rs.integer(QStringLiteral("NR")));
}

TEST_F(WczytajSkladnikiTest, FlagIsTrueOnlyForTInEitherCase)
{
    // Only "t" and "T" read as true; "N", "n", empty and a single space read as false. They go to
    // the Akt field of rows 3 to 8.
    const std::pair<QString, bool> cases[] = {{"t", true},  {"T", true}, {"N", false},
                                              {"n", false}, {"", false}, {" ", false}};
    int nr = 3;
    for (const auto& [text, expected] : cases)
        set(nr++, QStringLiteral("Akt"), text);
    set(31, QStringLiteral("Zus"), QStringLiteral("t"));
    load();
    nr = 3;
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expected, sk.AktSp[nr++]) << '"' << text.toStdString() << '"';
    EXPECT_TRUE(sk.ZusSm[1]);
}

TEST_F(WczytajSkladnikiTest, MinusComponentsIgnoreTheirCodesAndOtherNumbersAreIgnored)
{
    set(40, QStringLiteral("KodZUS"), db::null);
    set(40, QStringLiteral("kodswprz"), db::null);
    set(10, QStringLiteral("KodZUS"), QStringLiteral("12"));
    // Row 46 is outside 1 to 45 and has NULL codes, yet loading still succeeds.
    db->exec(
        QStringLiteral("INSERT INTO SZ_PL (NR, naz_sk, Brutto, Zus, Ubzdr, Akt) VALUES (46, 'x', 'T', 'T', 'T', 'T')"));
    load();
    // Row 10's code is loaded, while the NULL codes on row 40 raise no error.
    EXPECT_EQ(QStringLiteral("12"), sk.KodZusSp[10]);
}

TEST_F(WczytajSkladnikiTest, FirstRowOfADuplicatedNumberWins)
{
    set(5, QStringLiteral("naz_sk"), QStringLiteral("Pierwszy"));
    // a file whose SZ_PL the set-up could not key, as one holding NR 5 twice
    db->exec(QStringLiteral("DROP INDEX SZ_PL_KLUCZ"));
    // With the key index dropped, NR 5 appears twice; the first row, named "Pierwszy" with Akt
    // "N", is the one loaded.
    db->exec(QStringLiteral("INSERT INTO SZ_PL (NR, naz_sk, Brutto, Zus, Ubzdr, Akt, KodZUS, kodswprz) "
                            "VALUES (5, 'Drugi', 'T', 'T', 'T', 'T', '', '')"));
    load();
    EXPECT_EQ(QStringLiteral("Pierwszy"), sk.NazSp[5]);
    EXPECT_FALSE(sk.AktSp[5]);
}

TEST_F(WczytajSkladnikiTest, MissingRowOrNullFieldFailsAndLeavesTheArraysAlone)
{
    db->exec(QStringLiteral("DELETE FROM SZ_PL WHERE NR = 45"));
    rs.openTable(*db, QStringLiteral("SZ_PL"));
    rs.setSort(QStringLiteral("NR"));
    // With row 45 missing, loading throws and NazSp[1] stays empty, as before the call.
    EXPECT_THROW(payroll::WczytajSkladnikiPlac(rs, sk), db::DataError);
    EXPECT_EQ(QString(), sk.NazSp[1]);
    rs.close();

    auto fresh = testdb::full();
    // A NULL Akt also throws, even with this recordset unsorted.
    fresh->exec(QStringLiteral("UPDATE SZ_PL SET Akt = NULL WHERE NR = 7"));
    db::Recordset r2;
    r2.openTable(*fresh, QStringLiteral("SZ_PL"));
    EXPECT_THROW(payroll::WczytajSkladnikiPlac(r2, sk), db::DataError);
}

TEST_F(WczytajSkladnikiTest, SavingWritesEveryRowWithTAndNAndLeavesTheMinusCodes)
{
    set(40, QStringLiteral("KodZUS"), QStringLiteral("99"));
    set(3, QStringLiteral("Zus"), QStringLiteral("t"));
    load();
    sk.NazSp[5] = QStringLiteral("Wysługa lat");
    sk.AktSp[5] = true;
    sk.KodZusSp[5] = QStringLiteral("21");
    sk.KodSwPrzSp[5] = QString();
    sk.BrSp[1] = false;
    sk.ZusSm[15] = true;
    payroll::ZapiszSkladnikiPlac(*db, rs, sk);

    const QStringList got =
        testpayroll::wiersze(*db, QStringLiteral("SELECT * FROM SZ_PL WHERE NR IN (1, 3, 5, 40, 45) "
                                                 "ORDER BY NR"));
    // Columns run NR|naz_sk|Brutto|Zus|Ubzdr|Akt|KodZUS|kodswprz. Row 3's lower-case "t" is saved
    // as "T", row 1 loses Brutto, row 45 gains Zus, and row 40 keeps its code 99.
    EXPECT_EQ((QStringList{"1|Płaca zasadnicza|N|T|T|T||", "3||N|T|N|N||", "5|Wysługa lat|N|N|N|T|21|",
                           "40||N|N|N|N|99|", "45||N|T|N|N||"}),
              got);
}

TEST_F(WczytajSkladnikiTest, SavingWithARowMissingWritesNothing)
{
    load();
    db->exec(QStringLiteral("DELETE FROM SZ_PL WHERE NR = 45"));
    rs.requery();
    sk.NazSp[1] = QStringLiteral("Zmieniona");
    // Row 45 is gone after loading, so saving throws. Row 1 keeps its old name and no edits stay
    // pending, so nothing is written.
    EXPECT_THROW(payroll::ZapiszSkladnikiPlac(*db, rs, sk), db::DataError);
    EXPECT_EQ(QStringLiteral("Płaca zasadnicza"), db->scalar("SELECT naz_sk FROM SZ_PL WHERE NR = 1").toText());
    EXPECT_FALSE(rs.hasPending());
}

} // namespace
