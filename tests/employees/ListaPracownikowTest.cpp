#include "support/QtPrinters.h"
#include "Pracownicy.h"
#include "employees/ListaPracownikow.h"
#include "db/DataError.h"
#include "db/Schema.h"
#include "employees/PokazanyPracownik.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using employees::KolumnaListy;
using employees::PozycjaListy;

class ListaPracownikowTest : public ::testing::Test {
protected:
    void SetUp() override { db = testdb::full(); }
    // the list from the open recordsets, or read from the file (as the window reads it after
    // another desk's commit)
    std::vector<QString> numery(int tryb, bool zPliku = false)
    {
        std::vector<QString> out;
        for (const PozycjaListy& p :
             zPliku ? employees::WczytajListePracownikow(*db, tryb) : employees::WczytajListePracownikow(rs, tryb))
            out.push_back(p.nr);
        return out;
    }
    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
};

TEST_F(ListaPracownikowTest, EachModeListsItsEmployees)
{
    testprac::dodaj(*db, {1, "A"});                     // working
    testprac::dodaj(*db, {2, "B", "T"});                // dismissed
    testprac::dodaj(*db, {3, "C", "t"});                // dismissed, lower case
    testprac::dodaj(*db, {4, "D", db::null});           // Zwoln empty
    testprac::dodaj(*db, {5, "E", "N", "T"});           // contract of mandate
    testprac::dodaj(*db, {6, "F", "T", "T"});           // contract of mandate, dismissed
    testprac::dodaj(*db, {7, "G", "N", "N", {}, true}); // no PRACPR row
    testprac::otworz(*db, rs);

    const std::vector<std::pair<int, std::vector<QString>>> cases = {
        {0, {"001", "002", "003", "004", "005", "006"}},
        {1, {"001", "005"}},
        {2, {"002", "003", "006"}},
        {3, {"005"}},
        {4, {}},
        {6, {}},
    };
    for (const auto& [tryb, expected] : cases) {
        EXPECT_EQ(expected, numery(tryb)) << "mode " << tryb;
        EXPECT_EQ(expected, numery(tryb, true)) << "mode " << tryb << ", read from the file";
    }
}

// An older file: its PRACPR without the one-row-per-employee key and without the list's
// indexes, employee 2 with a second row dismissing him (the first row decides, as the
// recordset's search finds it). The set-up adds the list's indexes, and the list read from
// the file is the same, read from the indexes alone.
TEST_F(ListaPracownikowTest, AnOlderFileGetsTheListsIndexesAndItsListStaysTheSame)
{
    for (const char* i : {"IX_PRACPR_PRC_ID", "IX_PRACDP_LISTA", "IX_PRACPR_LISTA"})
        db->exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i)));
    testprac::dodaj(*db, {3, "C"});
    testprac::dodaj(*db, {2, "B"});
    testprac::dodaj(*db, {1, "A", "T"});
    db->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium) "
                            "VALUES (2, 'T', 'N', 'N', 'N'), (1, 'N', 'N', 'N', 'N')"));
    testprac::otworz(*db, rs);
    const auto plan = [this](const QString& select) {
        QStringList kroki;
        for (const auto& w : db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + select))
            kroki << w.back().toText();
        return kroki.join(QLatin1Char(' '));
    };
    const QString naz = QStringLiteral("SELECT PRC_ID, Naz FROM PRACDP WHERE PRC_ID IS NOT NULL ORDER BY PRC_ID");
    const QString flagi = QStringLiteral("SELECT PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium, rowid FROM "
                                         "PRACPR WHERE PRC_ID IS NOT NULL");
    for (const bool zIndeksami : {false, true}) {
        if (zIndeksami) {
            db::ensureSchema(*db, employees::schemaTables());
            EXPECT_TRUE(plan(naz).contains(QStringLiteral("COVERING INDEX IX_PRACDP_LISTA")))
                << plan(naz).toStdString();
            EXPECT_TRUE(plan(flagi).contains(QStringLiteral("COVERING INDEX IX_PRACPR_LISTA")))
                << plan(flagi).toStdString();
        }
        for (const auto& [tryb, expected] : std::vector<std::pair<int, std::vector<QString>>>{
                 {0, {"001", "002", "003"}}, {1, {"002", "003"}}, {2, {"001"}}}) {
            EXPECT_EQ(expected, numery(tryb)) << "mode " << tryb;
            EXPECT_EQ(expected, numery(tryb, true))
                << "mode " << tryb << ", read from the file, indexes " << zIndeksami;
        }
    }
}

TEST_F(ListaPracownikowTest, EntriesReadAsThreeDigitsAndUpperCaseSurnames)
{
    testprac::dodaj(*db, {-5, "łukasz"});
    testprac::dodaj(*db, {5, "Żak"});
    testprac::dodaj(*db, {1234, "Nowak"});
    testprac::otworz(*db, rs);
    rs.rsPRACDP.moveFirst();
    rs.rsPRACDP.moveNext();

    const std::vector<PozycjaListy> expected = {{"-005", "ŁUKASZ"}, {"005", "ŻAK"}, {"1234", "NOWAK"}};
    EXPECT_EQ(expected, employees::WczytajListePracownikow(rs, 0));
    EXPECT_EQ(expected, employees::WczytajListePracownikow(*db, 0));
    ASSERT_TRUE(rs.rsPRACDP.onRow());
    EXPECT_EQ(-5, rs.rsPRACDP.integer("PRC_ID")); // left on its first row
}

TEST_F(ListaPracownikowTest, EmptyTableGivesAnEmptyList)
{
    testprac::otworz(*db, rs);
    EXPECT_TRUE(employees::WczytajListePracownikow(rs, 0).empty());
}

TEST(ListaPracownikow, NumbersSortAsTextAndSurnamesInPolishOrder)
{
    const auto przed = [](const char* a, const char* b, KolumnaListy k) {
        return employees::PorownajNaLiscie(QString::fromUtf8(a), QString::fromUtf8(b), k) < 0;
    };
    EXPECT_TRUE(przed("1234", "125", KolumnaListy::Numer));
    EXPECT_TRUE(przed("-005", "005", KolumnaListy::Numer));
    EXPECT_TRUE(przed("005", "010", KolumnaListy::Numer));
    EXPECT_TRUE(przed("LUCYNA", "ŁUKASZ", KolumnaListy::Nazwisko));
    EXPECT_TRUE(przed("ŁUKASZ", "MAREK", KolumnaListy::Nazwisko));
    EXPECT_TRUE(przed("ZYGMUNT", "ŹDZIEBŁO", KolumnaListy::Nazwisko));
    EXPECT_TRUE(przed("ŹDZIEBŁO", "ŻAK", KolumnaListy::Nazwisko));
}

TEST(ListaPracownikow, EntryTextGivesTheNumber)
{
    EXPECT_EQ(5, employees::NumerPozycji("005"));
    EXPECT_EQ(-5, employees::NumerPozycji("-005"));
    EXPECT_EQ(1234, employees::NumerPozycji("1234"));
    EXPECT_EQ(std::nullopt, employees::NumerPozycji("99999"));
}

TEST(SprawdzLiczbe, NotANumberBecomesTheDefault)
{
    const struct {
        const char* tekst;
        int domyslna;
        const char* wynik;
    } cases[] = {
        {"abc", 0, "0"}, {"", 0, "0"}, {"12,5", 0, "12,5"}, {" 7 ", 0, " 7 "}, {"1.5", 0, "0"}, {"x", 1, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.wynik), employees::SprawdzLiczbe(QString::fromUtf8(c.tekst), c.domyslna))
            << c.tekst;
}

TEST_F(ListaPracownikowTest, NotesAreWrittenByKeyWhereverTheRecordsetsStand)
{
    testprac::dodaj(*db, {1, "A", "N", "N", "stare 1"});
    testprac::dodaj(*db, {2, "B", "N", "N", "stare 2"});
    testprac::otworz(*db, rs);
    ASSERT_TRUE(employees::UstawNaPracowniku(rs, 2));
    employees::ZapiszInfo(rs, 1, "nowe 1");
    EXPECT_EQ("nowe 1", testprac::info(*db, 1));
    EXPECT_EQ("stare 2", testprac::info(*db, 2));
    EXPECT_FALSE(employees::UstawNaPracowniku(rs, 3));
}

TEST(Rodzina, TableIsKeyedByEmployeeAndMember)
{
    auto db = testdb::full();
    db->exec("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz) VALUES (1, 1, 'A')");
    db->exec("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz) VALUES (2, 1, 'B')");
    EXPECT_THROW(db->exec("INSERT INTO RODZINA (PRC_ID, ROD_ID) VALUES (1, 1)"), db::DataError);
    db->exec("INSERT INTO RODZINA (PRC_ID, ROD_ID, pesel) VALUES (1, 2, '00123456789')");
    EXPECT_EQ("00123456789", db->scalar("SELECT pesel FROM RODZINA WHERE ROD_ID = 2").toText());
}

} // namespace
