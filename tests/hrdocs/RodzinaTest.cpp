#include "hrdocs/Rodzina.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "support/BezTypow.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using namespace hrdocs;

class Rodzina : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a member of another employee with the same numbers must never be touched
        db->exec(
            "INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, data_ur) VALUES (8, 1, 'Obcy', 'Olaf', '1990-01-01')");
        OtworzRodzine(*db, rs, 7);
    }
    void czlonek(int nr, const QString& naz = "X", const db::Value& dataUr = db::null)
    {
        db->exec("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, data_ur) VALUES (7, ?, ?, 'Ewa', ?)",
                 {nr, naz, dataUr});
        rs.close();
        OtworzRodzine(*db, rs, 7);
    }
    db::Value pole(int nr, const QString& nazwa)
    {
        return db->scalar(QString("SELECT %1 FROM RODZINA WHERE PRC_ID = 7 AND ROD_ID = ?").arg(nazwa), {nr});
    }
    // Saves member `nr` as shown, with `zmien` applied to what is stored.
    void zapisz(int nr, const std::function<void(DaneCzlonka&)>& zmien)
    {
        ASSERT_TRUE(rs.locate({db::eq("PRC_ID", 7), db::eq("ROD_ID", nr)}));
        DaneCzlonka d = OdczytajCzlonka(rs);
        zmien(d);
        ASSERT_TRUE(ZapiszCzlonka(*db, rs, 7, nr, d));
    }

    std::unique_ptr<db::Database> db = testdb::full();
    db::Recordset rs;
};

TEST_F(Rodzina, NumbersFillTheFirstGap)
{
    EXPECT_EQ(1, WolnyNumer(rs, 7));
    for (int nr : {1, 2, 4})
        czlonek(nr);
    EXPECT_EQ(3, WolnyNumer(rs, 7));
    ASSERT_TRUE(UsunCzlonka(*db, rs, 7, 1));
    EXPECT_EQ(1, NowyCzlonek(*db, rs, 7, "Kowal"));
    EXPECT_EQ(3, WolnyNumer(rs, 7));
    EXPECT_EQ(db::Value("Obcy"), db->scalar("SELECT Naz FROM RODZINA WHERE PRC_ID = 8"));
}

TEST_F(Rodzina, NewMemberHoldsTheSurnameAndEmptyValues)
{
    const int nr = NowyCzlonek(*db, rs, 7, "Kowal");
    const auto wiersz =
        db->query("SELECT Naz, Imie, data_ur, sdata_ur, d_ub_zdr, wsp_gosp, wyl_utrz, gm_dz, snaz, snip, zcna, zcza "
                  "FROM RODZINA WHERE PRC_ID = 7 AND ROD_ID = ?",
                  {nr});
    ASSERT_EQ(1u, wiersz.size());
    const std::vector<db::Value> oczekiwane = {"Kowal", "", db::null, db::null, db::null, "", "", "", "", "", 0, 0};
    EXPECT_EQ(oczekiwane, wiersz[0]);
}

TEST_F(Rodzina, HistoryKeepsTheValueBeforeTheLatestChange)
{
    czlonek(1, "X", QDate(1980, 1, 2));
    zapisz(1, [](DaneCzlonka& d) { d.Naz = "Y"; });
    zapisz(1, [](DaneCzlonka& d) {
        d.Naz = "Z";
        d.pesel = "80010212345";
    });
    EXPECT_EQ(db::Value("Z"), pole(1, "Naz"));
    EXPECT_EQ(db::Value("Y"), pole(1, "snaz"));
    EXPECT_EQ(db::Value(""), pole(1, "spesel")); // the empty PESEL before the change

    // unchanged fields leave their s-fields alone; case counts
    zapisz(1, [](DaneCzlonka& d) { d.Imie = "EWA"; });
    EXPECT_EQ(db::Value("Y"), pole(1, "snaz"));
    EXPECT_EQ(db::Value("Ewa"), pole(1, "simie"));

    // a date changes history only between two dates
    zapisz(1, [](DaneCzlonka& d) { d.data_ur = QDate(1980, 2, 1); });
    EXPECT_EQ(db::Value(QDate(1980, 1, 2)), pole(1, "sdata_ur"));
    zapisz(1, [](DaneCzlonka& d) { d.data_ur = QDate(); });
    EXPECT_TRUE(pole(1, "data_ur").isNull());
    EXPECT_EQ(db::Value(QDate(1980, 1, 2)), pole(1, "sdata_ur"));
}

TEST_F(Rodzina, FlagsAndDocumentOptionsAreWrittenInTheirOwnForm)
{
    czlonek(1);
    db->exec("UPDATE RODZINA SET wsp_gosp = 't', wyl_utrz = 'x', zcna = 3, zcza = 2 WHERE PRC_ID = 7");
    rs.close();
    OtworzRodzine(*db, rs, 7);
    const DaneCzlonka d = OdczytajCzlonka(rs);
    EXPECT_TRUE(d.wsp_gosp);
    EXPECT_FALSE(d.wyl_utrz);
    EXPECT_EQ(0, d.zcna);
    EXPECT_EQ(2, d.zcza);
    zapisz(1, [](DaneCzlonka& c) { c.zcza = -1; }); // no option chosen
    EXPECT_EQ(db::Value("T"), pole(1, "wsp_gosp"));
    EXPECT_EQ(db::Value("N"), pole(1, "wyl_utrz"));
    EXPECT_EQ(db::Value(0), pole(1, "zcna"));
    EXPECT_EQ(db::Value(0), pole(1, "zcza"));
}

TEST(RodzinaLista, RowIsFirstNameAndSurnameTrimmed)
{
    EXPECT_EQ(QString("Ewa Kowal"), WierszRodziny("Ewa", "Kowal"));
    EXPECT_EQ(QString("Kowal"), WierszRodziny("", "Kowal"));
    EXPECT_EQ(QString("Ewa"), WierszRodziny(" Ewa", ""));
}

// A RODZINA table another program rebuilt untyped, the employees' numbers stored as numbers of
// no declared kind (an integer, a real 7.0, a REAL column, both): employee 7's register shows
// his members and only his, stores a change, numbers a new member after them and shows him too.
TEST_F(Rodzina, TheRegisterOfAnEmployeeWhoseNumberIsStoredWithoutItsKindShowsHisMembers)
{
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        db = testdb::full();
        SetUp();
        czlonek(1, "Kowal");
        czlonek(2, "Kowalska");
        rs.close();
        testdb::przebudujBezTypow(*db, "RODZINA", {"PRC_ID"}, zapis);
        OtworzRodzine(*db, rs, 7);
        EXPECT_EQ(2, rs.recordCount());
        EXPECT_EQ(3, WolnyNumer(rs, 7));
        zapisz(2, [](DaneCzlonka& d) { d.Imie = "Anna"; });
        EXPECT_EQ(db::Value("Anna"), db->scalar("SELECT Imie FROM RODZINA WHERE Naz = 'Kowalska'"));
        EXPECT_EQ(3, NowyCzlonek(*db, rs, 7, "Kowal"));
        rs.close();
        OtworzRodzine(*db, rs, 7);
        EXPECT_EQ(3, rs.recordCount());
    }
}

} // namespace
