#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/Recordset.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/RejestrPlac.h"
#include "support/TestDb.h"
#include "ui/ErrorBoundary.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using payroll::MiesiacStatus;

class MiesiacPlacTest : public ::testing::Test {
protected:
    void SetUp() override { db = testdb::full(); }

    payroll::WynikMiesiaca utworz(int rok, int mies)
    {
        return payroll::UtworzMiesiac(*db, place, placen, placek, rok, mies);
    }
    payroll::WynikMiesiaca usun(int rok, int mies)
    {
        return payroll::UsunMiesiac(*db, place, placen, placek, rok, mies);
    }

    QStringList kolumny(const QString& tabela)
    {
        QStringList out;
        for (const auto& r : db->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela}))
            out << r[0].toText();
        return out;
    }

    QStringList tabeleMiesiaca(const QString& yyyymm)
    {
        QStringList out;
        for (const QString p : {"PLA", "PLB", "PLS", "PLD"})
            if (db->tableExists(p + yyyymm))
                out << p + yyyymm;
        return out;
    }

    long long wierszeNaglowka(const QString& rok, const QString& mies)
    {
        long long n = 0;
        for (const QString t : {"PLACE", "PLACEN", "PLACEK"})
            n += db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Rok = ? AND Mies = ?").arg(t), {rok, mies})
                     .toInt();
        return n;
    }

    std::unique_ptr<db::Database> db;
    db::Recordset place{QStringLiteral("rsPLACE")};
    db::Recordset placen{QStringLiteral("rsPLACEN")};
    db::Recordset placek{QStringLiteral("rsPLACEK")};
};

TEST_F(MiesiacPlacTest, MarchTwoThousandTwoMakesFourTablesAndOpenHeaderRowsWithZeroTotals)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);

    EXPECT_EQ(QStringList({"PLA200203", "PLB200203", "PLS200203", "PLD200203"}), tabeleMiesiaca("200203"));
    EXPECT_EQ(3, wierszeNaglowka("2002", "03"));

    ASSERT_TRUE(place.onRow());
    EXPECT_EQ(QStringLiteral("2002"), place.text("Rok"));
    EXPECT_EQ(QStringLiteral("03"), place.text("Mies"));
    EXPECT_EQ(QStringLiteral("N"), place.text("akc"));
    EXPECT_EQ(0, place.integer("il_wyplat"));
    for (const char* f : {"sum_brutto", "sum_inne", "do_wyplaty", "wsk_ppe", "do_fk", "akt_sp", "akt_sm", "br_sm"}) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(place.isNull(f));
        EXPECT_TRUE(place.money(f).isZero());
    }
    EXPECT_FALSE(place.isNull("inf_opis"));
    EXPECT_EQ(QString(), place.text("inf_opis"));
    // The month is stored, not only pending in the recordsets.
    EXPECT_FALSE(place.hasPending() || placen.hasPending() || placek.hasPending());
    EXPECT_EQ(QStringLiteral("03"), db->scalar("SELECT Mies FROM PLACE").toText());
    ASSERT_TRUE(placen.onRow());
    EXPECT_EQ(QStringLiteral("03"), placen.text("Mies"));
    EXPECT_TRUE(placen.value(2).isNull()); // component names wait for the snapshot
}

TEST_F(MiesiacPlacTest, MonthTablesHaveTheirColumnsInOrder)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    const QStringList pla = kolumny("PLA200203");
    ASSERT_EQ(40, pla.size());
    EXPECT_EQ(QStringList({"PRC_ID", "LISTA", "BRUTTO", "NETTO", "NAZ", "IMIE"}), pla.mid(0, 6));
    EXPECT_EQ(QStringLiteral("DO_WYPLATY"), pla.last());
    const QStringList plb = kolumny("PLB200203");
    ASSERT_EQ(31, plb.size());
    EXPECT_EQ(QStringLiteral("ZUS_PPE"), plb[2]);
    EXPECT_EQ(QStringLiteral("WYS_MCS"), plb.last());
    const QStringList pls = kolumny("PLS200203");
    ASSERT_EQ(47, pls.size());
    EXPECT_EQ(QStringLiteral("SP_1"), pls[2]);
    EXPECT_EQ(QStringLiteral("SP_30"), pls[31]);
    EXPECT_EQ(QStringLiteral("SM_1"), pls[32]);
    EXPECT_EQ(QStringLiteral("SM_15"), pls[46]);
    const QStringList pld = kolumny("PLD200203");
    ASSERT_EQ(62, pld.size());
    EXPECT_EQ(QStringList({"SOD_1", "SDO_1", "SOD_2"}), pld.mid(2, 3));
    EXPECT_EQ(QStringLiteral("SOD_3"), pld[6]);
    EXPECT_EQ(QStringLiteral("SDO_30"), pld[61]);

    // The statements as the month's tables are defined; PLD's list symbol is fixed length.
    const QString a = payroll::definicjaTabeliMiesiaca(db::MonthTable::PLA, 2002, 3);
    EXPECT_TRUE(a.startsWith("CREATE TABLE PLA200203 (PRC_ID SHORT NOT NULL,LISTA TEXT(1),BRUTTO CURRENCY,NETTO "
                             "CURRENCY,NAZ TEXT(20),IMIE TEXT(15),"))
        << a.toStdString();
    EXPECT_TRUE(a.endsWith(",ETAT2 SHORT,DO_WYPLATY CURRENCY)")) << a.toStdString();
    const QString d = payroll::definicjaTabeliMiesiaca(db::MonthTable::PLD, 2002, 3);
    EXPECT_TRUE(
        d.startsWith("CREATE TABLE PLD200203 (PRC_ID SHORT NOT NULL,LISTA CHAR(1),SOD_1 DATE,SDO_1 DATE,SOD_2 DATE,"));
    EXPECT_TRUE(d.endsWith(",SOD_30 DATE,SDO_30 DATE)"));
    EXPECT_TRUE(
        payroll::definicjaTabeliMiesiaca(db::MonthTable::PLS, 2002, 3).endsWith(",SM_14 CURRENCY,SM_15 CURRENCY)"));

    // A symbol stored in PLD's CHAR(1) column matches the same symbol of the other tables.
    db->exec("INSERT INTO PLA200203 (PRC_ID, LISTA) VALUES (7, 'A')");
    db->exec("INSERT INTO PLD200203 (PRC_ID, LISTA) VALUES (7, 'A')");
    db::Recordset rsPLD;
    rsPLD.openTable(*db, "PLD200203");
    EXPECT_TRUE(rsPLD.locate({db::eq("PRC_ID", 7), db::eq("LISTA", "A")}));
    EXPECT_EQ(
        1, db->scalar("SELECT COUNT(*) FROM PLA200203 a JOIN PLD200203 d ON a.PRC_ID = d.PRC_ID AND a.LISTA = d.LISTA")
               .toInt());
}

TEST_F(MiesiacPlacTest, DeletingAMonthRemovesItsTablesAndRowsAndNothingElse)
{
    for (int m : {2, 3, 4})
        ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, m).status);
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2003, 3).status);
    db->exec("INSERT INTO PLA200203 (PRC_ID, LISTA) VALUES (7, 'A')");

    ASSERT_EQ(MiesiacStatus::Gotowe, usun(2002, 3).status);

    EXPECT_EQ(QStringList(), tabeleMiesiaca("200203"));
    EXPECT_EQ(0, wierszeNaglowka("2002", "03"));
    for (const char* ym : {"200202", "200204", "200303"})
        EXPECT_EQ(4, tabeleMiesiaca(ym).size()) << ym;
    EXPECT_EQ(3, wierszeNaglowka("2002", "02"));
    EXPECT_EQ(3, wierszeNaglowka("2002", "04"));
    EXPECT_EQ(3, wierszeNaglowka("2003", "03"));
    EXPECT_EQ(3, place.recordCount());

    EXPECT_EQ(MiesiacStatus::BrakMiesiaca, usun(2002, 3).status);
}

TEST_F(MiesiacPlacTest, AnExistingMonthOrALeftoverTableIsRefusedWithoutChanges)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    EXPECT_EQ(MiesiacStatus::Istnieje, utworz(2002, 3).status);
    EXPECT_EQ(3, wierszeNaglowka("2002", "03"));

    db->exec("CREATE TABLE PLS200205 (PRC_ID SHORT)");
    const auto w = utworz(2002, 5);
    EXPECT_EQ(MiesiacStatus::PozostalaTabela, w.status);
    EXPECT_EQ(QStringLiteral("W bazie danych pozostała tabela PLS200205. Miesiąc nie został utworzony: zmień nazwę tej "
                             "tabeli (albo usuń ją, gdy nie jest potrzebna) i utwórz miesiąc jeszcze raz."),
              w.komunikat);
    EXPECT_EQ(0, wierszeNaglowka("2002", "05"));
    EXPECT_EQ(QStringList({"PLS200205"}), tabeleMiesiaca("200205"));

    // A month made since these recordsets were read (another desk's, through its own) is
    // the file's month, not a leftover table of it: refused as existing, nothing doubled.
    db::Recordset innePlace, innePlacen, innePlacek;
    ASSERT_EQ(MiesiacStatus::Gotowe, payroll::UtworzMiesiac(*db, innePlace, innePlacen, innePlacek, 2002, 6).status);
    const auto m = utworz(2002, 6);
    EXPECT_EQ(MiesiacStatus::Istnieje, m.status);
    EXPECT_TRUE(m.komunikat.isEmpty()) << m.komunikat.toStdString();
    EXPECT_EQ(3, wierszeNaglowka("2002", "06"));
    EXPECT_FALSE(place.hasPending());
}

TEST_F(MiesiacPlacTest, AFailingCreationLeavesNothingBehind)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 2).status);
    // The last definition statement fails: a table holds the name of PLD200203's key index.
    db->exec("CREATE TABLE PLD200203_KLUCZ (NR)");

    EXPECT_THROW(utworz(2002, 3), db::DataError);

    EXPECT_EQ(QStringList(), tabeleMiesiaca("200203"));
    EXPECT_EQ(0, wierszeNaglowka("2002", "03"));
    // The recordsets hold only February again, with nothing pending.
    for (db::Recordset* r : {&place, &placen, &placek}) {
        EXPECT_EQ(1, r->recordCount()) << r->name().toStdString();
        EXPECT_FALSE(r->hasPending());
    }
    // Once the obstacle is gone the same month is created normally.
    db->exec("DROP TABLE PLD200203_KLUCZ");
    EXPECT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    EXPECT_EQ(4, tabeleMiesiaca("200203").size());
}

TEST_F(MiesiacPlacTest, AFailedFirstSendLeavesNoPendingHeaderRowForTheNextCreation)
{
    // The database refuses the first header row: PLACEN and PLACEK hold their new rows
    // unsent when the creation fails.
    db->exec("CREATE TRIGGER odmowa BEFORE INSERT ON PLACE BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");
    EXPECT_THROW(utworz(2002, 3), db::DataError);
    for (db::Recordset* r : {&place, &placen, &placek}) {
        EXPECT_EQ(0, r->recordCount()) << r->name().toStdString();
        EXPECT_FALSE(r->hasPending()) << r->name().toStdString();
    }
    db->exec("DROP TRIGGER odmowa");

    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 4).status);
    EXPECT_EQ(0, wierszeNaglowka("2002", "03"));
    EXPECT_EQ(3, wierszeNaglowka("2002", "04"));
}

TEST_F(MiesiacPlacTest, AFailedRemovalLeavesNoPendingDeletionForTheNextWrite)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    // The first header table refuses the delete: PLACEN and PLACEK hold their deletions unsent.
    db->exec("CREATE TRIGGER bez_usuwania BEFORE DELETE ON PLACE BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");
    EXPECT_THROW(usun(2002, 3), db::DataError);
    db->exec("DROP TRIGGER bez_usuwania");

    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 4).status);
    EXPECT_EQ(3, wierszeNaglowka("2002", "03"));
    EXPECT_EQ(4, tabeleMiesiaca("200203").size());
    EXPECT_EQ(3, wierszeNaglowka("2002", "04"));
}

TEST_F(MiesiacPlacTest, MonthTablesAreIndexedByEmployeeAndList)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    for (const QString p : {"PLA", "PLB", "PLS", "PLD"}) {
        const auto cols = db->query("SELECT name FROM pragma_index_info(?)", {p + "200203_KLUCZ"});
        ASSERT_EQ(2u, cols.size()) << p.toStdString();
        EXPECT_EQ("PRC_ID", cols[0][0].toText());
        EXPECT_EQ("LISTA", cols[1][0].toText());
    }
    // A month made before the index existed gets it from the set-up, once.
    db->exec("DROP INDEX PLB200203_KLUCZ");
    db->exec("CREATE TABLE PLA199912 (PRC_ID SHORT, LISTA TEXT(1))");
    EXPECT_EQ(2, db::ensureMonthKeyIndexes(*db));
    EXPECT_EQ(0, db::ensureMonthKeyIndexes(*db));
    EXPECT_FALSE(db->scalar("SELECT 1 FROM sqlite_master WHERE name = 'PLB200203_KLUCZ'").isNull());
}

TEST_F(MiesiacPlacTest, AFailingRemovalLeavesTheWholeMonth)
{
    ASSERT_EQ(MiesiacStatus::Gotowe, utworz(2002, 3).status);
    db->exec("INSERT INTO PLA200203 (PRC_ID, LISTA) VALUES (7, 'A')");
    // The last header table refuses the delete, after the tables were dropped.
    db->exec("CREATE TRIGGER bez_usuwania BEFORE DELETE ON PLACEK BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");

    EXPECT_THROW(usun(2002, 3), db::DataError);

    EXPECT_EQ(4, tabeleMiesiaca("200203").size());
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PLA200203").toInt());
    EXPECT_EQ(3, wierszeNaglowka("2002", "03"));
    for (db::Recordset* r : {&place, &placen, &placek}) {
        EXPECT_EQ(1, r->recordCount()) << r->name().toStdString();
        EXPECT_FALSE(r->hasPending());
    }
}

TEST_F(MiesiacPlacTest, TheComponentSnapshotRunsInsideTheCreation)
{
    int wywolania = 0;
    auto migawka = [&](db::Recordset& p, db::Recordset& n, db::Recordset& k) {
        ++wywolania;
        EXPECT_EQ(QStringLiteral("03"), p.text("Mies"));
        n.setValue(2, "Płaca zasadnicza");
        k.setValue(2, "01");
        p.setValue("akt_sp", 3);
        for (db::Recordset* r : {&p, &n, &k})
            r->updateBatch();
    };
    ASSERT_EQ(MiesiacStatus::Gotowe, payroll::UtworzMiesiac(*db, place, placen, placek, 2002, 3, migawka).status);
    EXPECT_EQ(1, wywolania);
    EXPECT_EQ(3, db->scalar("SELECT akt_sp FROM PLACE").toInt());
    EXPECT_EQ(QStringLiteral("Płaca zasadnicza"), db->scalar("SELECT naz_1 FROM PLACEN").toText());

    // A snapshot that fails takes the new month with it.
    auto zla = [](db::Recordset&, db::Recordset&, db::Recordset&) { throw db::DataError("SZ_PL: brak składnika 45"); };
    EXPECT_THROW(payroll::UtworzMiesiac(*db, place, placen, placek, 2002, 4, zla), db::DataError);
    EXPECT_EQ(0, wierszeNaglowka("2002", "04"));
    EXPECT_EQ(QStringList(), tabeleMiesiaca("200204"));
}

TEST(UsunMiesiacPrzyBlokadzie, AnotherProgramsLockOrRefusedWritesGiveTheClerksCause)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("Welmar.mdb"));
    auto db = testdb::fullFile(plik);
    db::Recordset place, placen, placek;
    ASSERT_EQ(MiesiacStatus::Gotowe, payroll::UtworzMiesiac(*db, place, placen, placek, 2002, 3).status);
    db->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const auto tekstUsuniecia = [&] {
        try {
            payroll::UsunMiesiac(*db, place, placen, placek, 2002, 3);
        } catch (...) {
            return ui::failureText(std::current_exception());
        }
        return QStringLiteral("usunięty");
    };

    auto inny = db::Database::openExisting(plik); // another copy of the program writing
    inny->runControl(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_EQ(
        QStringLiteral(
            "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.\n\n")
            + plik,
        tekstUsuniecia());
    inny->runControl(QStringLiteral("ROLLBACK"));

    db->exec(QStringLiteral("PRAGMA query_only = ON")); // writes refused
    EXPECT_TRUE(tekstUsuniecia().startsWith(
        QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu.\n\n")));
    db->exec(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_TRUE(db->tableExists(QStringLiteral("PLA200203"))); // nothing of the month was lost
    EXPECT_EQ(QStringLiteral("usunięty"), tekstUsuniecia());
}

// A file with month 2002-03 made at desk `a` (or none), and what the file holds of it.
struct PlikMiesiaca {
    QTemporaryDir dir;
    QString plik = dir.filePath(QStringLiteral("Welmar.mdb"));
    std::unique_ptr<db::Database> a = testdb::fullFile(plik);
    db::Recordset place, placen, placek;

    explicit PlikMiesiaca(bool zMiesiacem = true)
    {
        if (zMiesiacem)
            EXPECT_EQ(MiesiacStatus::Gotowe, payroll::UtworzMiesiac(*a, place, placen, placek, 2002, 3).status);
    }
    // The month's rows in PLACE, PLACEN and PLACEK and its tables: "1 1 1 4" whole, "0 0 0 0" none.
    QString miesiac() const
    {
        QStringList n;
        for (const QString t : {"PLACE", "PLACEN", "PLACEK"})
            n << a->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Rok = '2002' AND Mies = '03'").arg(t))
                     .toText();
        int tabele = 0;
        for (const QString p : {"PLA", "PLB", "PLS", "PLD"})
            tabele += a->tableExists(p + "200203") ? 1 : 0;
        return n.join(' ') + ' ' + QString::number(tabele);
    }
};

const std::vector<db::Cond> marzec2002{db::eq("Rok", "2002"), db::eq("Mies", "03")};

// Two desks on one file, each with its register read before the other's work: the month
// is made and removed by what the file holds, whatever a desk's register shows. In every
// order of the two desks' making and removing, from a file with the month and without it,
// the file holds the whole month (three header rows, four tables) or nothing of it, a
// desk's removal leaves its register as the file holds it, and nothing fails.
TEST(MiesiacDwaStanowiska, MakingAndRemovingInEveryOrderLeaveAWholeMonthOrNone)
{
    enum Krok { UtworzA, UtworzB, UsunA, UsunB };
    for (const bool naPoczatku : {false, true}) {
        std::vector<int> kroki{UtworzA, UtworzB, UsunA, UsunB};
        do {
            SCOPED_TRACE(::testing::PrintToString(kroki) + (naPoczatku ? " z miesiącem" : " bez miesiąca"));
            PlikMiesiaca f(naPoczatku);
            struct Stanowisko {
                db::Database& db;
                db::Recordset &place, &placen, &placek;
            };
            auto drugie = db::Database::openExisting(f.plik);
            db::Recordset placeB, placenB, placekB;
            Stanowisko a{*f.a, f.place, f.placen, f.placek}, b{*drugie, placeB, placenB, placekB};
            for (Stanowisko* s : {&a, &b})
                payroll::OtworzRejestr(s->db, s->place, s->placen, s->placek);
            bool jest = naPoczatku;
            for (const int k : kroki) {
                Stanowisko& s = k == UtworzA || k == UsunA ? a : b;
                payroll::WynikMiesiaca w;
                if (k == UtworzA || k == UtworzB) {
                    ASSERT_NO_THROW(w = payroll::UtworzMiesiac(s.db, s.place, s.placen, s.placek, 2002, 3));
                    EXPECT_EQ(jest ? MiesiacStatus::Istnieje : MiesiacStatus::Gotowe, w.status) << k;
                    jest = true;
                } else {
                    ASSERT_NO_THROW(w = payroll::UsunMiesiac(s.db, s.place, s.placen, s.placek, 2002, 3));
                    EXPECT_EQ(jest ? MiesiacStatus::Gotowe : MiesiacStatus::BrakMiesiaca, w.status) << k;
                    jest = false;
                    EXPECT_FALSE(s.place.exists(marzec2002)) << k;
                }
                EXPECT_EQ(jest ? "1 1 1 4" : "0 0 0 0", f.miesiac()) << k;
            }
        } while (std::next_permutation(kroki.begin(), kroki.end()));
    }
}

// A month another desk locked since this desk's register was read is refused as locked by
// the file, whole; the register then shows it locked.
TEST(MiesiacDwaStanowiska, AMonthLockedAtTheOtherDeskIsNotRemoved)
{
    PlikMiesiaca f;
    auto b = db::Database::openExisting(f.plik);
    db::Recordset place, placen, placek;
    payroll::OtworzRejestr(*b, place, placen, placek);
    f.a->exec("UPDATE PLACE SET akc = 't'");

    EXPECT_EQ(MiesiacStatus::Zablokowany, payroll::UsunMiesiac(*b, place, placen, placek, 2002, 3).status);
    EXPECT_EQ("1 1 1 4", f.miesiac());
    ASSERT_TRUE(place.locate(marzec2002));
    EXPECT_TRUE(payroll::MiesiacZablokowany(place));
}

// A month whose PLACE row and tables are gone but whose PLACEN and PLACEK rows were left is
// made again, its leftover rows replaced: one row of it in each header table and in each
// recordset (the register read before the other program's work or after it).
TEST(MiesiacDwaStanowiska, AMonthLeftWithItsComponentRowsIsMadeAgain)
{
    PlikMiesiaca f;
    f.a->exec("UPDATE PLACEN SET naz_1 = 'Stara nazwa'");
    auto inny = db::Database::openExisting(f.plik); // another program removed half of it
    const auto polowa = [&] {
        inny->exec("DELETE FROM PLACE");
        for (const QString p : {"PLA", "PLB", "PLS", "PLD"})
            inny->Polecenie("DROP TABLE " + p + "200203");
    };
    polowa();
    for (const bool odczytany : {true, false}) {
        SCOPED_TRACE(odczytany ? "register read before" : "register read after");
        if (!odczytany) {
            f.a->exec("UPDATE PLACEN SET naz_1 = 'Stara nazwa'");
            polowa();
            payroll::OtworzRejestr(*f.a, f.place, f.placen, f.placek);
        }
        ASSERT_EQ("0 1 1 0", f.miesiac());
        payroll::WynikMiesiaca w;
        ASSERT_NO_THROW(w = payroll::UtworzMiesiac(*f.a, f.place, f.placen, f.placek, 2002, 3));
        EXPECT_EQ(MiesiacStatus::Gotowe, w.status);
        EXPECT_EQ("1 1 1 4", f.miesiac());
        EXPECT_TRUE(f.a->scalar("SELECT naz_1 FROM PLACEN").isNull());
        for (db::Recordset* r : {&f.place, &f.placen, &f.placek})
            EXPECT_EQ(1, r->count(marzec2002)) << r->name().toStdString();
    }
}

} // namespace
