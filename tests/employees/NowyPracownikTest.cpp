#include "Pracownicy.h"
#include "employees/PokazanyPracownik.h"
#include "db/Storage.h"
#include "db/Transaction.h"
#include "employees/NowyPracownik.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using employees::DaneNowego;

class NowyPracownikTest : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        db = testdb::full();
        stale.StawkaPodpFE = *Currency::parse(u"9,76");
        stale.StawkaPodpFR = *Currency::parse(u"6,5");
        stale.StawkaPodpFC = *Currency::parse(u"2,45");
        stale.StawkaPodpFP = *Currency::parse(u"2,46");
        stale.StawkaPodpFGSP = *Currency::parse(u"0,08");
        stale.StawkaPodpUBZD = *Currency::parse(u"7,5");
    }
    employees::Rejestracja rej() { return {*db, rs, dialogs, stale, skladniki}; }
    // PRACDP rebuilt by another program with PRC_ID of no declared type (its key index kept),
    // employee 3's number then stored as `trzy`, an SQL literal.
    void przebudujBezTypu(const char* trzy)
    {
        QStringList kolumny;
        for (const auto& w : db->query("SELECT name FROM pragma_table_info('PRACDP')"))
            kolumny << (w[0].toText() == "PRC_ID" ? QStringLiteral("PRC_ID + 0 AS PRC_ID") : w[0].toText());
        db->Polecenie("CREATE TABLE PRACDP_N AS SELECT " + kolumny.join(", ") + " FROM PRACDP");
        db->Polecenie("DROP TABLE PRACDP");
        db->Polecenie("ALTER TABLE PRACDP_N RENAME TO PRACDP");
        db->exec("CREATE UNIQUE INDEX IX_PRACDP_PRC_ID ON PRACDP (PRC_ID)");
        db->exec(QStringLiteral("UPDATE PRACDP SET PRC_ID = %1 WHERE PRC_ID = 3").arg(QLatin1String(trzy)));
    }
    // The dialog answers from a queue and records the proposals it was shown.
    employees::ZapytajONowego dialog(std::vector<DaneNowego> odpowiedzi)
    {
        return [this, odp = std::move(odpowiedzi)](int propozycja) mutable {
            propozycje.push_back(propozycja);
            DaneNowego d = odp.front();
            odp.erase(odp.begin());
            return d;
        };
    }
    // A field of employee `nr` as the program reads it (money in its general form).
    QString pole(const QString& tabela, const QString& pole, int nr)
    {
        db::Recordset r;
        r.openTable(*db, tabela, QStringLiteral("PRC_ID = ?"), {nr});
        return r.eof() ? QStringLiteral("<no row>") : r.text(pole);
    }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki skladniki;
    std::vector<int> propozycje;
};

TEST(WolnyNrPracownika, LowestNumberNotOnTheList)
{
    QStringList tysiac;
    for (int n = 1; n <= 999; ++n)
        tysiac << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(1, employees::WolnyNrPracownika({}));
    EXPECT_EQ(3, employees::WolnyNrPracownika({"001", "002", "004"}));
    EXPECT_EQ(1, employees::WolnyNrPracownika({"002", "003"}));
    EXPECT_EQ(1000, employees::WolnyNrPracownika(tysiac));
}

TEST(NumerNowegoPoWyjsciu, WholeNumbersUpTo9999StayOtherTextsGiveTheProposal)
{
    const struct {
        const char* tekst;
        const char* wynik;
    } cases[] = {
        {"007", "7"}, {"0", "0"},  {"9999", "9999"}, {" 12 ", "12"}, {"abc", "3"},
        {"", "3"},    {"-5", "3"}, {"1,5", "3"},     {"12a", "3"},   {"1.5", "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.wynik), employees::NumerNowegoPoWyjsciu(QString::fromUtf8(c.tekst), 3))
            << c.tekst;
}

TEST_F(NowyPracownikTest, NewEmployeeHasTheValuesOfANewEmployee)
{
    for (int n : {1, 2, 30})
        skladniki.AktSp[n] = true;
    skladniki.AktSm[15] = true;
    testprac::otworz(*db, rs);
    dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, false);

    EXPECT_EQ(7, employees::NowyPracownik(rej(), {}, dialog({{7, "Nowak", "Jan"}})));

    EXPECT_EQ(5, testprac::wierszy(*db, 7));
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {"PRACDP", "Naz", "Nowak"},     {"PRACDP", "Imie_1", "Jan"},     {"PRACDP", "imie_2", ""},
        {"PRACDP", "plec", "M"},        {"PRACDP", "stan_cyw", "5"},     {"PRACDP", "data_ur", ""},
        {"PRACPR", "wyksz", "7"},       {"PRACPR", "etat", "1"},         {"PRACPR", "etat2", "1"},
        {"PRACPR", "Zwoln", "N"},       {"PRACPR", "czy_kuz", "T"},      {"PRACPR", "czy_ulga", "T"},
        {"PRACPR", "placa_zas", "0"},   {"PRACSK", "sp_1", "0"},         {"PRACSK", "sm_15", "0"},
        {"PRACSK", "dod", "536870915"}, {"PRACSK", "pot", "16384"},      {"PRACINF", "inf_opis", ""},
        {"PRACZUS", "zwua_e", ""},      {"PRACZUS", "oi_zua", "0"},      {"PRACZUS", "wsk_fe", "9,76"},
        {"PRACZUS", "wsk_fr", "6,5"},   {"PRACZUS", "wsk_fc", "2,45"},   {"PRACZUS", "Fp", "2,46"},
        {"PRACZUS", "gsp", "0,08"},     {"PRACZUS", "wsk_ubzdr", "7,5"},
    };
    for (const auto& [t, p, v] : cases)
        EXPECT_EQ(v, pole(t, p, 7)) << t.toStdString() << "." << p.toStdString();
    // Texts are "" and dates Null, not the other way round.
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PRACDP WHERE imie_2 = '' AND data_ur IS NULL").toInt());
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PRACZUS WHERE zwua_e = '' AND zwua_d_e IS NULL").toInt());
    // The recordsets hold the rows, sent.
    for (db::Recordset* r : employees::RecordsetyPracownika(rs)) {
        EXPECT_TRUE(r->exists({db::eq("PRC_ID", 7)})) << r->name().toStdString();
        EXPECT_FALSE(r->hasPending()) << r->name().toStdString();
    }
}

TEST_F(NowyPracownikTest, NoActiveComponentGivesEmptyMasks)
{
    const employees::MaskiSkladnikow m = employees::MaskiAktywnych(skladniki);
    EXPECT_EQ(0, m.dod);
    EXPECT_EQ(0, m.pot);
}

TEST_F(NowyPracownikTest, InsuranceAnswersChooseTheZuaDocument)
{
    const struct {
        std::vector<bool> odpowiedzi;
        int oiZua;
    } cases[] = {{{false}, 0}, {{true, true}, 1}, {{true, false}, 2}};
    testprac::otworz(*db, rs);
    int nr = 10;
    for (const auto& c : cases) {
        dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, c.odpowiedzi[0]);
        if (c.odpowiedzi.size() > 1)
            dialogs.expectQuestion(testprac::ZgloszenieZdrowotne, c.odpowiedzi[1]);
        ASSERT_EQ(nr, employees::NowyPracownik(rej(), {}, dialog({{nr, "Nowak", ""}})));
        EXPECT_EQ(QString::number(c.oiZua), pole("PRACZUS", "oi_zua", nr));
        ++nr;
    }
}

TEST_F(NowyPracownikTest, DuplicateNumberOffersAnotherTry)
{
    testprac::dodaj(*db, {1, "A"});
    testprac::dodaj(*db, {2, "B"});
    testprac::otworz(*db, rs);
    rs.rsPRACDP.moveFirst();
    rs.rsPRACDP.moveNext();

    dialogs.expectMessage(testprac::NumerIstnieje, ui::Answer::No).withIcon(ui::Icon::Critical).withTitle("Błąd !");
    EXPECT_EQ(std::nullopt, employees::NowyPracownik(rej(), {"001", "002"}, dialog({{1, "X", ""}})));
    EXPECT_EQ(2, rs.rsPRACDP.integer("PRC_ID")); // the check does not move PRACDP

    dialogs.expectMessage(testprac::NumerIstnieje, ui::Answer::Yes);
    dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, false);
    EXPECT_EQ(3, employees::NowyPracownik(rej(), {"001", "002"}, dialog({{2, "X", ""}, {3, "Y", ""}})));
    EXPECT_EQ((std::vector<int>{3, 3, 3}), propozycje);
    EXPECT_EQ(5, testprac::wierszy(*db, 3));
}

// The statements the connection runs that name PRACDP and the rows they return, while it lives.
class OdczytyPRACDP {
public:
    explicit OdczytyPRACDP(db::Database& d) : h_(db::detail::handleOf(d))
    {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &OdczytyPRACDP::slad, this);
    }
    ~OdczytyPRACDP() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    OdczytyPRACDP(const OdczytyPRACDP&) = delete;
    OdczytyPRACDP& operator=(const OdczytyPRACDP&) = delete;
    QStringList teksty; // each run
    int wiersze = 0;

private:
    static int slad(unsigned co, void* ja, void* st, void*)
    {
        auto* o = static_cast<OdczytyPRACDP*>(ja);
        const QString tekst = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st)));
        if (!tekst.contains(QLatin1String("PRACDP"), Qt::CaseInsensitive))
            return 0;
        if (co == SQLITE_TRACE_STMT)
            o->teksty << tekst;
        else
            ++o->wiersze;
        return 0;
    }
    sqlite3* h_;
};

// The proposal is the lowest number free in the list and in the file, employees another
// desk registered or the list does not show included, and the file is asked only of the
// numbers free in the list, each by one read of PRACDP's key, from the list's own proposal up:
// where k of them
// are taken in the file, at most k + 1 statements and k + 1 rows read, searched by the key and
// never scanned, however many employees the file holds.
TEST_F(NowyPracownikTest, TheProposalAsksTheFileByItsKeyOnlyFromTheListsOwnProposalUp)
{
    const struct {
        std::vector<int> wPliku;
        QStringList naLiscie;
        int propozycja;
        int zajetych; // the numbers free in the list found taken in the file
    } przypadki[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, {"001", "002", "003", "004", "005", "006", "007", "008"}, 9, 0},
        {{1, 2, 3, 5, 6, 10}, {"001", "002", "004", "010"}, 7, 3},
        {{2, 3, 4}, {}, 1, 0},
        {{1, 2, 3, 4}, {}, 5, 4},
        {{1, 2, 3}, {"005", "abc"}, 4, 3},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.naLiscie.join(QLatin1Char(' ')).toStdString() + " / " + std::to_string(p.propozycja));
        SetUp();
        for (int nr : p.wPliku)
            testprac::dodaj(*db, {nr, "A"});
        testprac::otworz(*db, rs);
        propozycje.clear();
        OdczytyPRACDP odczyty(*db);
        EXPECT_EQ(std::nullopt, employees::NowyPracownik(rej(), p.naLiscie, dialog({{0, "", ""}})));
        EXPECT_EQ(std::vector<int>{p.propozycja}, propozycje);
        EXPECT_LE(odczyty.teksty.size(), p.zajetych + 1);
        EXPECT_LE(odczyty.wiersze, p.zajetych + 1);
        odczyty.teksty.removeDuplicates();
        for (const QString& t : odczyty.teksty)
            for (const auto& w :
                 db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + t, std::vector<db::Value>(t.count(u'?'), 1)))
                EXPECT_FALSE(w.back().toText().startsWith(QLatin1String("SCAN"))) << w.back().toText().toStdString();
    }
}

// The proposal and the check read the file alike, whatever this desk's recordsets hold: an
// employee another desk deleted since they were read frees his number (proposed once and
// registered, the recordsets then holding the new employee alone), and a number another
// program stored as a real (3.0 where PRC_ID has no declared kind) is taken (never proposed;
// typed, refused and not proposed after it). A number refused at the save by another table's key
// is not proposed again either. No number is proposed twice, none stored twice.
TEST_F(NowyPracownikTest, TheProposalAndTheCheckReadTheFileAlike)
{
    for (int nr : {1, 2, 3})
        testprac::dodaj(*db, {nr, "A"});
    testprac::otworz(*db, rs);
    for (const QString& t : employees::EmployeeTables) // deleted at the other desk
        db->exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 2").arg(t));
    dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, false);
    EXPECT_EQ(2, employees::NowyPracownik(rej(), {"001", "003"}, dialog({{2, "Nowak", ""}})));
    EXPECT_EQ(std::vector<int>{2}, propozycje);
    EXPECT_EQ(5, testprac::wierszy(*db, 2));
    for (db::Recordset* r : employees::RecordsetyPracownika(rs))
        EXPECT_EQ(1, r->count({db::eq("PRC_ID", 2)})) << r->name().toStdString();
    ASSERT_TRUE(rs.rsPRACDP.locate({db::eq("PRC_ID", 2)}));
    EXPECT_EQ("Nowak", rs.rsPRACDP.text("Naz"));

    // PRACDP rebuilt by another program with PRC_ID of no declared type, employee 3's as a real
    for (db::Recordset* r : employees::RecordsetyPracownika(rs))
        r->close();
    przebudujBezTypu("3.0");
    ASSERT_EQ("real", db->scalar("SELECT typeof(PRC_ID) FROM PRACDP WHERE PRC_ID = 3").toText());
    testprac::otworz(*db, rs);
    propozycje.clear();
    dialogs.expectMessage(testprac::NumerIstnieje, ui::Answer::Yes);
    dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, false);
    EXPECT_EQ(4, employees::NowyPracownik(rej(), {"001", "002"}, dialog({{3, "X", ""}, {4, "Y", ""}})));
    EXPECT_EQ((std::vector<int>{4, 4}), propozycje);
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PRACDP WHERE PRC_ID = 3").toInt());
    EXPECT_EQ(1, db->scalar("SELECT COUNT(*) FROM PRACDP WHERE PRC_ID = 4").toInt());

    // a PRACSK row of number 5 left without its employee: 5 is proposed, refused by the
    // file's key at the save and not proposed again
    db->exec("INSERT INTO PRACSK (PRC_ID) VALUES (5)");
    propozycje.clear();
    dialogs.expectMessage(testprac::NumerIstnieje, ui::Answer::Yes);
    dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, false);
    EXPECT_EQ(6, employees::NowyPracownik(rej(), {"001", "002", "004"}, dialog({{5, "X", ""}, {6, "Y", ""}})));
    EXPECT_EQ((std::vector<int>{5, 6}), propozycje);
    EXPECT_EQ(1, testprac::wierszy(*db, 5));
}

// A number another program stored in PRC_ID of no declared type, as an integer or as a real
// (3.0), is taken: never proposed, refused when typed (with the list read before it was
// stored, and only PRACDP holding it), and never stored a second time.
TEST_F(NowyPracownikTest, ANumberStoredWithoutADeclaredKindIsTaken)
{
    for (const char* trzy : {"3", "3.0"}) {
        SCOPED_TRACE(trzy);
        SetUp();
        propozycje.clear();
        for (int nr : {1, 2, 3})
            testprac::dodaj(*db, {nr, "A"});
        for (const QString& t : employees::EmployeeTables)
            if (t != QLatin1String("PRACDP"))
                db->exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 3").arg(t));
        przebudujBezTypu(trzy);
        const auto czytaneJakoTrzy = [&] {
            int n = 0;
            for (const auto& w : db->query("SELECT PRC_ID FROM PRACDP"))
                n += w[0] == db::Value(3) ? 1 : 0;
            return n;
        };
        ASSERT_EQ(1, czytaneJakoTrzy());
        testprac::otworz(*db, rs);
        dialogs.expectMessage(testprac::NumerIstnieje, ui::Answer::Yes);
        dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, false);
        EXPECT_EQ(4, employees::NowyPracownik(rej(), {"001", "002"}, dialog({{3, "X", ""}, {4, "Y", ""}})));
        EXPECT_EQ((std::vector<int>{4, 4}), propozycje);
        EXPECT_EQ(1, czytaneJakoTrzy());
        dialogs.verifyAllUsed();
    }
}

TEST_F(NowyPracownikTest, CancelZeroAndEmptySurnameRegisterNobody)
{
    testprac::otworz(*db, rs);
    EXPECT_EQ(std::nullopt, employees::NowyPracownik(rej(), {}, dialog({{0, "", ""}})));
    EXPECT_EQ(std::nullopt, employees::NowyPracownik(rej(), {}, dialog({{5, "", "Jan"}})));
    EXPECT_EQ(0, db->scalar("SELECT COUNT(*) FROM PRACDP").toInt());
    EXPECT_EQ(0, rs.rsPRACDP.recordCount());
}

TEST_F(NowyPracownikTest, FailingFourthRowLeavesNothingOfTheEmployee)
{
    testprac::dodaj(*db, {1, "A"});
    db->exec("CREATE TRIGGER nie_pr BEFORE INSERT ON PRACPR WHEN NEW.PRC_ID = 2 "
             "BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    testprac::otworz(*db, rs);
    dialogs.expectMessageStartingWith("Nowy pracownik nie został zarejestrowany.").withIcon(ui::Icon::Critical);

    EXPECT_EQ(std::nullopt, employees::NowyPracownik(rej(), {"001"}, dialog({{2, "B", ""}})));

    EXPECT_EQ(0, testprac::wierszy(*db, 2));
    for (db::Recordset* r : employees::RecordsetyPracownika(rs)) {
        EXPECT_FALSE(r->exists({db::eq("PRC_ID", 2)})) << r->name().toStdString();
        EXPECT_FALSE(r->hasPending()) << r->name().toStdString();
        EXPECT_EQ(1, r->recordCount()) << r->name().toStdString();
    }
}

} // namespace
