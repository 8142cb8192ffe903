/*
 * Tests the employment-contract helpers. Some build clause texts from the start and end dates, the
 * working-time fraction and the pay, and one builds the employer name from the settings. Others
 * turn box texts into numbers or amounts, and the rest work on the UMOP register through a
 * db::Recordset: numbering, creating, reading, saving and deleting contracts. The Umowy fixture
 * opens UMOP in `rs`, and `umowa` inserts a row and requeries so `rs` sees it. Saves find their
 * row by the (prc_id, um_id) key, whatever row `rs` stands on. The last case opens one database
 * file twice to show how two saves combine and how the derived texts are rebuilt from the stored
 * row.
 */
#include "hrdocs/UmowaOPrace.h"

#include "config/Stale.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace hrdocs;

// Turns a text amount into a currency Value for comparison with amount columns; it dereferences
// the parse result, so only texts that parse are passed.
db::Value zl(const char* t) { return db::Value(*Currency::parse(QString::fromUtf8(t))); }

// Neither date gives an empty text, and only an end date gives "na czas do". Both dates give a
// fixed term and only a start date gives an indefinite one. Dates are written as day-month-year
// with dashes.
TEST(UmowaOPrace, PeriodClauseFollowsWhichDatesAreSet)
{
    const QDate od(2002, 3, 1), do_(2002, 12, 31);
    EXPECT_EQ(QString(), NaJakiCzas({}, {}));
    EXPECT_EQ(QString("na czas do 31-12-2002"), NaJakiCzas({}, do_));
    EXPECT_EQ(QString("na czas określony od 01-03-2002 do 31-12-2002"), NaJakiCzas(od, do_));
    EXPECT_EQ(QString("na czas nieokreślony od 01-03-2002"), NaJakiCzas(od, {}));
}

TEST(UmowaOPrace, WorkingTimeClauseReservesASignPlace)
{
    const struct {
        const char* nazwa;
        db::Value etat, etat2;
        const char* tekst;
    } przypadki[] = {
        {"full time", 1.0, 1.0, "1 etat"},
        {"half", 1.0, 2.0, " 1/ 2 pełnego wymiaru czasu pracy"},
        {"fraction without a leading zero", 0.5, 1.0, " .5/ 1 pełnego wymiaru czasu pracy"},
        {"negative", -2.0, 1.0, "-2/ 1 pełnego wymiaru czasu pracy"},
        {"negative fraction", -0.5, 4.0, "-.5/ 4 pełnego wymiaru czasu pracy"},
        {"numerator missing", db::null, 2.0, "/ 2 pełnego wymiaru czasu pracy"},
        {"both missing", db::null, db::null, "/ pełnego wymiaru czasu pracy"},
        {"two and a quarter", 2.25, 3.0, " 2.25/ 3 pełnego wymiaru czasu pracy"},
    };
    // The case name is printed when a case fails.
    for (const auto& p : przypadki)
        EXPECT_EQ(QString::fromUtf8(p.tekst), EtatStr(p.etat, p.etat2)) << p.nazwa;
}

// Zero, negative and Null pay all give an empty text; a whole amount still spells out "zero
// groszy".
TEST(UmowaOPrace, PayInWordsOnlyAboveZero)
{
    EXPECT_EQ(QString(), SlowniePlacy(zl("0")));
    EXPECT_EQ(QString(), SlowniePlacy(zl("-5")));
    EXPECT_EQ(QString(), SlowniePlacy(db::null));
    EXPECT_EQ(QString("dwa tysiące pięćset złotych zero groszy"), SlowniePlacy(zl("2500")));
}

// Slots 0, 1, 4 and 3 are joined with blanks in that order, so the empty slot 1 leaves a double
// blank. Two 150-character parts make a name of over 300 characters, which is cut to 200.
TEST(UmowaOPrace, EmployerNameJoinsFourSettingsAndFitsItsColumn)
{
    config::Stale s;
    s.DaneFirmy[0] = "A";
    s.DaneFirmy[1] = "";
    s.DaneFirmy[4] = "ul. B 1";
    s.DaneFirmy[3] = "00-001 C";
    EXPECT_EQ(QString("A  ul. B 1 00-001 C"), NazwaFirmy(s));
    s.DaneFirmy[0] = QString(150, 'x');
    s.DaneFirmy[1] = QString(150, 'y');
    EXPECT_EQ(200, NazwaFirmy(s).size());
}

// Box texts use a decimal comma, and an empty box gives Null.
TEST(UmowaOPrace, BoxTextsStoreNumbersOrNull)
{
    EXPECT_EQ(db::Value(0.5), LiczbaZPola("0,5"));
    EXPECT_TRUE(LiczbaZPola("").isNull());
    EXPECT_EQ(zl("2500"), KwotaZPola("2500,00"));
    EXPECT_TRUE(KwotaZPola("").isNull());
}

class Umowy : public ::testing::Test {
protected:
    // NowaUmowa reads the employer name from these slots, REGON from slot 7 and EKD from slot 8,
    // as the new-contract test expects.
    void SetUp() override
    {
        stale.DaneFirmy[0] = "Morwik";
        stale.DaneFirmy[3] = "00-950 Warszawa";
        stale.DaneFirmy[4] = "ul. Prosta 2";
        stale.DaneFirmy[7] = "012345678";
        stale.DaneFirmy[8] = "7412";
        rs.openTable(*db, "UMOP");
    }
    void umowa(int prc, int um)
    {
        db->exec("INSERT INTO UMOP (prc_id, um_id, Naz) VALUES (?, ?, 'X')", {prc, um});
        // Requerying makes `rs` see the row that was just inserted beside it.
        rs.requery();
    }
    std::unique_ptr<db::Database> db = testdb::full();
    config::Stale stale;
    db::Recordset rs;
};

// WolnyNr gives the lowest um_id the employee does not use. Employee 7 with 1, 2 and 4 gets 3,
// employee 8 with 1 gets 2, and employee 6 with only 2 gets 1. The rows of other employees do not
// count.
TEST_F(Umowy, NextNumberIsTheFirstGapOfTheEmployee)
{
    EXPECT_EQ(1, WolnyNr(rs, 7));
    for (int um : {1, 2, 4})
        umowa(7, um);
    umowa(8, 1);
    umowa(6, 2);
    EXPECT_EQ(3, WolnyNr(rs, 7));
    EXPECT_EQ(2, WolnyNr(rs, 8));
    EXPECT_EQ(1, WolnyNr(rs, 6));

    // Deleting frees number 1 again; a second delete of the same key returns false because the row
    // is gone.
    ASSERT_TRUE(UsunUmowe(*db, rs, 7, 1));
    EXPECT_EQ(1, WolnyNr(rs, 7));
    EXPECT_FALSE(UsunUmowe(*db, rs, 7, 1));
}

// The new contract copies employee 9's PRACDP and PRACPR fields and takes the given date as
// data_umowy. It fills the remaining texts with empty strings and placa_zasb with zero, and
// derives najakiczas, etatstr and Slownie. It gets number 2 because 1 is taken. A NULL nr_miesz
// becomes an empty string.
TEST_F(Umowy, NewContractCopiesTheEmployeeAndTheEmployer)
{
    db->exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1, ulica, nr_domu, nr_miesz, Kod, miasto) "
             "VALUES (9, 'Nowak', 'Anna', 'Polna', '5', NULL, '00-001', 'Radom')");
    db->exec("INSERT INTO PRACPR (PRC_ID, zawod_2, specjaln, etat, etat2, placa_zas, mp_id, umowa_od, umowa_do, "
             "data_zatr) VALUES (9, 'księgowa', 'płace', 1, 2, ?, 3, '2002-03-01', NULL, '2002-03-04')",
             {zl("2500")});
    umowa(9, 1);

    EXPECT_EQ(2, NowaUmowa(*db, rs, stale, 9, QDate(2024, 5, 6)));
    db::Recordset r;
    r.openQuery(*db, "SELECT * FROM UMOP WHERE prc_id = 9 AND um_id = 2");
    ASSERT_TRUE(r.onRow());
    const std::pair<const char*, db::Value> oczekiwane[] = {
        {"Imie_1", "Anna"},
        {"Naz", "Nowak"},
        {"ulica", "Polna"},
        {"nr_domu", "5"},
        {"nr_miesz", ""},
        {"Kod", "00-001"},
        {"miasto", "Radom"},
        {"zawod_2", "księgowa"},
        {"specjaln", "płace"},
        {"etat", 1.0},
        {"etat2", 2.0},
        {"placa_zas", zl("2500")},
        {"mp_id", 3},
        {"umowa_od", QDate(2002, 3, 1)},
        {"umowa_do", db::null},
        {"data_zatr", QDate(2002, 3, 4)},
        {"data_umowy", QDate(2024, 5, 6)},
        {"placa_zasb", zl("0")},
        {"warzatr", ""},
        {"Opis", ""},
        {"nazwafirmy", "Morwik  ul. Prosta 2 00-950 Warszawa"},
        {"regon", "012345678"},
        {"ekd", "7412"},
        {"najakiczas", "na czas nieokreślony od 01-03-2002"},
        {"etatstr", " 1/ 2 pełnego wymiaru czasu pracy"},
        {"Slownie", "dwa tysiące pięćset złotych zero groszy"},
    };
    // Each column is compared by name, and the name is printed when a comparison fails.
    for (const auto& [pole, wartosc] : oczekiwane)
        EXPECT_EQ(wartosc, r.value(pole)) << pole;
    // the recordset of the register stands on the new contract
    EXPECT_EQ(2, rs.integer("um_id"));
}

TEST_F(Umowy, SaveWritesByKeyAndDerivesTheTextsAgain)
{
    umowa(4, 1);
    umowa(5, 1);
    // Because the save goes by key, the row `rs` stands on does not matter.
    rs.moveFirst(); // on employee 4's contract; the save must still hit employee 5's
    DaneUmowy d;
    d.Naz = "Kowal";
    d.umowa_do = QDate(2002, 12, 31);
    d.etat = "";
    d.etat2 = "2";
    d.placa_zas = "";
    d.mp_id = db::null;
    ASSERT_TRUE(ZapiszUmowe(*db, rs, 5, 1, d));
    // A key with no row returns false and writes nothing.
    EXPECT_FALSE(ZapiszUmowe(*db, rs, 5, 2, d));

    const auto wiersz = db->query("SELECT Naz, etat, etat2, placa_zas, mp_id, najakiczas, etatstr, Slownie "
                                  "FROM UMOP WHERE prc_id = 5");
    ASSERT_EQ(1u, wiersz.size());
    // Empty etat and pay store Null, and a Null mp_id stores 0. With only an end date the period
    // reads "na czas do", a Null numerator gives "/ 2", and Null pay gives an empty amount in
    // words.
    const std::vector<db::Value> oczekiwane = {
        "Kowal", db::null, 2.0, db::null, 0, "na czas do 31-12-2002", "/ 2 pełnego wymiaru czasu pracy", ""};
    EXPECT_EQ(oczekiwane, wiersz[0]);
    EXPECT_EQ(db::Value("X"), db->scalar("SELECT Naz FROM UMOP WHERE prc_id = 4"));
}

// Two desks save one contract read at both, each changing other fields, each telling what
// its window showed: both changes are stored, and the derived texts follow the row the file
// holds after the second save (desk A's start and pay with desk B's end and working time),
// never the end or start a desk read before the other's save.
TEST(UmowaOPraceDwaStanowiska, TheDerivedTextsFollowBothDesksFields)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath("Welmar.mdb");
    // Two Database objects on one temporary file stand for the two desks.
    auto dbA = testdb::fullFile(plik);
    dbA->exec("INSERT INTO UMOP (prc_id, um_id, Naz, umowa_od, umowa_do, etat, etat2, placa_zas, mp_id) VALUES "
              "(1, 1, 'Kowal', '2002-01-01', '2002-06-30', 1, 1, ?, 0)",
              {zl("1000")});
    auto dbB = db::Database::openExisting(plik);
    db::Recordset rsA, rsB;
    rsA.openTable(*dbA, "UMOP");
    rsB.openTable(*dbB, "UMOP");
    // Both desks read the same row before either saves.
    const DaneUmowy przeczytana = OdczytajUmowe(rsA);
    ASSERT_EQ(przeczytana.umowa_do, OdczytajUmowe(rsB).umowa_do);

    // the boxes of the columns other than `zmienione` left as shown
    const auto pozostale = [](QStringList zmienione) {
        return [zmienione](const QString& kolumna) { return !zmienione.contains(kolumna); };
    };
    DaneUmowy a = przeczytana;
    a.umowa_od = QDate(2002, 2, 1);
    a.placa_zas = "2500,00";
    // Desk A's predicate excludes umowa_od and placa_zas.
    ASSERT_TRUE(ZapiszUmowe(*dbA, rsA, 1, 1, a, pozostale({"umowa_od", "placa_zas"})));
    DaneUmowy b = przeczytana;
    b.umowa_do = QDate(2002, 12, 31);
    b.etat2 = "2";
    // Desk B's predicate excludes only umowa_do and etat2, so desk A's stored start and pay
    // survive. The derived texts must combine A's start and pay with B's end and denominator.
    ASSERT_TRUE(ZapiszUmowe(*dbB, rsB, 1, 1, b, pozostale({"umowa_do", "etat2"})));

    const auto wiersz =
        dbA->query("SELECT umowa_od, umowa_do, etat2, placa_zas, najakiczas, etatstr, Slownie FROM UMOP");
    ASSERT_EQ(1u, wiersz.size());
    // The original numerator of 1 with desk B's denominator of 2 gives " 1/ 2".
    const std::vector<db::Value> oczekiwane = {QDate(2002, 2, 1),
                                               QDate(2002, 12, 31),
                                               2.0,
                                               zl("2500"),
                                               "na czas określony od 01-02-2002 do 31-12-2002",
                                               " 1/ 2 pełnego wymiaru czasu pracy",
                                               "dwa tysiące pięćset złotych zero groszy"};
    EXPECT_EQ(oczekiwane, wiersz[0]);
}

// Stored values become box texts: Null text becomes empty, 0.5 becomes "0,5" and 2500 becomes
// "2500,00". A Null mp_id stays Null.
TEST_F(Umowy, ShownTextsOfAStoredContract)
{
    db->exec("INSERT INTO UMOP (prc_id, um_id, Naz, etat, etat2, placa_zas) VALUES (1, 1, NULL, 0.5, NULL, ?)",
             {zl("2500")});
    rs.requery();
    const DaneUmowy d = OdczytajUmowe(rs);
    EXPECT_EQ(QString(), d.Naz);
    EXPECT_EQ(QString("0,5"), d.etat);
    EXPECT_EQ(QString(), d.etat2);
    EXPECT_EQ(QString("2500,00"), d.placa_zas);
    EXPECT_TRUE(d.mp_id.isNull());
}

// Only an existing M_PRACY id counts; 0 and Null do not.
TEST_F(Umowy, WorkLocationMustBeARow)
{
    db->exec("INSERT INTO M_PRACY (MP_ID, Nazwa) VALUES (3, 'Biuro')");
    EXPECT_TRUE(MiejscePracyIstnieje(*db, 3));
    EXPECT_FALSE(MiejscePracyIstnieje(*db, 99));
    EXPECT_FALSE(MiejscePracyIstnieje(*db, 0));
    EXPECT_FALSE(MiejscePracyIstnieje(*db, db::null));
}

} // namespace
