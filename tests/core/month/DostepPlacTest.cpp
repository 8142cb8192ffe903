#include "db/SharedRecordsets.h"
#include "core/month/DostepPlac.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "payroll/MiesiacPlac.h"
#include "support/TestDb.h"

#include <functional>
#include <gtest/gtest.h>

namespace testdostepplac {

using core::PlaceStatus;

class DostepPlacTest : public ::testing::Test {
protected:
    void SetUp() override { db = testdb::full(); }
    void TearDown() override
    {
        // Whatever the routines left open may be closed without losing anything.
        for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
            EXPECT_FALSE(r->isOpen() && r->hasPending()) << r->name().toStdString();
    }

    // A new month, made as the register makes it: through the shared header recordsets,
    // which then list it without reopening.
    void miesiac(int rok, int mies)
    {
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::UtworzMiesiac(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, rok, mies).status);
    }

    // One payroll row in each of the month's four tables, except the ones named in `bez`.
    void wiersz(int rok, int mies, int prc, const QString& lista, const QStringList& bez = {})
    {
        const QString ym = QStringLiteral("%1%2").arg(rok).arg(mies, 2, 10, QLatin1Char('0'));
        for (const QString p : {"PLA", "PLB", "PLS", "PLD"})
            if (!bez.contains(p))
                db->exec(QStringLiteral("INSERT INTO %1%2 (PRC_ID, LISTA) VALUES (?, ?)").arg(p, ym), {prc, lista});
    }

    PlaceStatus pracownik(int rok, int mies, int prc, const QString& lista, bool nastepny)
    {
        return core::ZnajdzPlacePracownika(*db, rs, rok, mies, prc, lista, nastepny, &braki);
    }
    PlaceStatus caly(int rok, int mies, bool nastepny)
    {
        return core::ZnajdzPlaceMiesiaca(*db, rs, rok, mies, nastepny, &braki);
    }

    // The key every month table stands on; "-" for one that stands on no row.
    QString klucze()
    {
        QStringList k;
        for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
            k << (r->onRow() ? QStringLiteral("%1%2").arg(r->integer("PRC_ID")).arg(r->text("LISTA"))
                             : QStringLiteral("-"));
        return k.join(' ');
    }

    // The keys a whole-month walk visits, checking that the four tables keep in step.
    QStringList przejdzMiesiac(int rok, int mies)
    {
        QStringList visited;
        for (auto s = caly(rok, mies, false); s == PlaceStatus::Znaleziono; s = caly(rok, mies, true)) {
            const QString k = klucze();
            const QString a = k.section(' ', 0, 0);
            EXPECT_EQ(QStringList(4, a).join(' '), k);
            visited << a;
        }
        return visited;
    }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
    std::vector<core::BrakRekordu> braki;
};

TEST_F(DostepPlacTest, AMonthWithoutHeaderRowsGivesOneFromEveryFinder)
{
    std::vector<int> prac = {5};
    // An empty register.
    EXPECT_EQ(PlaceStatus::BrakMiesiaca, pracownik(2002, 3, 7, "", false));
    EXPECT_EQ(PlaceStatus::BrakMiesiaca, caly(2002, 3, false));
    EXPECT_EQ(PlaceStatus::BrakMiesiaca, core::ZnajdzPlaceListy(*db, rs, 2002, 3, "", prac));

    // March exists only in 2003 and February only in 2002: no row of one is taken for the other.
    miesiac(2003, 3);
    miesiac(2002, 2);
    wiersz(2003, 3, 7, "A");
    EXPECT_EQ(PlaceStatus::BrakMiesiaca, pracownik(2002, 3, 7, "", false));
    EXPECT_EQ(PlaceStatus::BrakMiesiaca, caly(2002, 3, false));
    EXPECT_EQ(PlaceStatus::BrakMiesiaca, core::ZnajdzPlaceListy(*db, rs, 2002, 3, "", prac));
    EXPECT_EQ(std::vector<int>({5}), prac);
    // The header recordsets were opened and stay so for the caller.
    EXPECT_TRUE(rs.rsPLACE.isOpen());
    EXPECT_EQ(PlaceStatus::Znaleziono, pracownik(2003, 3, 7, "", false));
    EXPECT_EQ(QStringLiteral("2003"), rs.rsPLACEN.text("ROK"));
    EXPECT_EQ(QStringLiteral("03"), rs.rsPLACEK.text("MIES"));
}

// A month of the register whose tables hold no row gives 2 from every finder; one whose
// table the file lacks, or holds as a view, is refused naming the table by every finder and
// every opening of it, never taken for an empty month.
TEST_F(DostepPlacTest, EmptyMonthTablesGiveTwoAndMissingOrViewOnesAreRefusedNamed)
{
    miesiac(2002, 3);
    miesiac(2002, 4);
    for (const QString p : {"PLA", "PLB", "PLS", "PLD"})
        db->Polecenie("DROP TABLE " + p + "200204");
    // May's PLA has a row but its PLS is missing altogether.
    miesiac(2002, 5);
    wiersz(2002, 5, 7, "A");
    db->Polecenie("DROP TABLE PLS200205");
    // June's PLD is a view of its rows.
    miesiac(2002, 6);
    wiersz(2002, 6, 7, "A");
    db->exec("CREATE TABLE KOPIA AS SELECT * FROM PLD200206");
    db->Polecenie("DROP TABLE PLD200206");
    db->Polecenie("CREATE VIEW PLD200206 AS SELECT * FROM KOPIA");

    std::vector<int> prac = {9};
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 7, "", false));
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 7, "A", false));
    EXPECT_EQ(PlaceStatus::BrakWierszy, caly(2002, 3, false));
    EXPECT_EQ(PlaceStatus::BrakWierszy, caly(2002, 3, true));
    EXPECT_EQ(PlaceStatus::BrakWierszy, core::ZnajdzPlaceListy(*db, rs, 2002, 3, "", prac));
    EXPECT_EQ(PlaceStatus::BrakWierszy, core::OtworzMiesiacPlac(*db, rs, 2002, 3));
    EXPECT_EQ(PlaceStatus::BrakWierszy, core::OdczytMiesiacaPlac(*db, rs, 2002, 3, {}).status());
    EXPECT_EQ(std::vector<int>({9}), prac);

    struct Przypadek {
        int mies;
        const char* odmowa;
    };
    const Przypadek przypadki[] = {
        {4, "brak tabeli PLA200204"},
        {5, "brak tabeli PLS200205"},
        {6, "w pliku bazy danych nazwę tabeli PLD200206 nosi widok, a nie tabela"},
    };
    const std::function<void(int)> finderzy[] = {
        [&](int m) { pracownik(2002, m, 7, "", false); },
        [&](int m) { pracownik(2002, m, 7, "A", false); },
        [&](int m) { caly(2002, m, false); },
        [&](int m) { caly(2002, m, true); },
        [&](int m) { core::ZnajdzPlaceListy(*db, rs, 2002, m, "", prac); },
        [&](int m) { core::OtworzMiesiacPlac(*db, rs, 2002, m); },
        [&](int m) { core::OdczytMiesiacaPlac(*db, rs, 2002, m, {}); },
    };
    for (const Przypadek& p : przypadki)
        for (std::size_t f = 0; f < std::size(finderzy); ++f) {
            SCOPED_TRACE(testing::Message() << "month " << p.mies << ", finder " << f);
            try {
                finderzy[f](p.mies);
                ADD_FAILURE() << "not refused";
            } catch (const db::DataError& e) {
                EXPECT_EQ(QString::fromUtf8(p.odmowa), e.message());
            }
            EXPECT_FALSE(rs.rsPLA.isOpen()) << "nothing of the month left open";
        }
    EXPECT_EQ(std::vector<int>({9}), prac);
    EXPECT_TRUE(braki.empty());
    core::ZamknijPlace(rs);
    core::ZamknijPlace(rs); // all closed: nothing to do
    EXPECT_FALSE(rs.rsPLACE.isOpen());
}

TEST_F(DostepPlacTest, OneEmployeeIsWalkedOverHisListsInSymbolOrder)
{
    miesiac(2002, 3);
    wiersz(2002, 3, 8, "B");
    wiersz(2002, 3, 7, "B");
    wiersz(2002, 3, 3, "A");
    wiersz(2002, 3, 7, "A");

    EXPECT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 7, "", false));
    EXPECT_EQ(QStringLiteral("7A 7A 7A 7A"), klucze());
    EXPECT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 7, "", true));
    EXPECT_EQ(QStringLiteral("7B 7B 7B 7B"), klucze());
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 7, "", true));
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 7, "", true));

    // One list: the employee's row of that list only, never another employee's.
    EXPECT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 7, "B", false));
    EXPECT_EQ(QStringLiteral("7B 7B 7B 7B"), klucze());
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 7, "B", true));
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 3, "B", false));
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 5, "", false));
    // A next call for a month that is not the one open does not walk it.
    miesiac(2002, 4);
    wiersz(2002, 4, 7, "A");
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 4, 7, "", true));
    EXPECT_TRUE(braki.empty());
}

TEST_F(DostepPlacTest, TheEmployeesOfAMonthAreCollectedOnceEachInNumberOrder)
{
    miesiac(2002, 3);
    wiersz(2002, 3, 7, "B");
    wiersz(2002, 3, 3, "A");
    wiersz(2002, 3, 7, "A");

    std::vector<int> prac;
    EXPECT_EQ(PlaceStatus::Znaleziono, core::ZnajdzPlaceListy(*db, rs, 2002, 3, "", prac));
    EXPECT_EQ(std::vector<int>({0, 3, 7}), prac);
    EXPECT_EQ(PlaceStatus::Znaleziono, core::ZnajdzPlaceListy(*db, rs, 2002, 3, "B", prac));
    EXPECT_EQ(std::vector<int>({0, 7}), prac);
    // The program's own comparison of symbols is exact: "b" is another list.
    EXPECT_EQ(PlaceStatus::BrakWierszy, core::ZnajdzPlaceListy(*db, rs, 2002, 3, "b", prac));
    EXPECT_EQ(std::vector<int>({0}), prac);
}

TEST_F(DostepPlacTest, AWholeMonthIsWalkedRowByRowAndAnotherMonthStartsAnew)
{
    miesiac(2002, 3);
    wiersz(2002, 3, 7, "B");
    wiersz(2002, 3, 3, "A");
    wiersz(2002, 3, 7, "A");
    miesiac(2002, 4);
    wiersz(2002, 4, 12, "A");
    wiersz(2002, 4, 4, "C");

    EXPECT_EQ(QStringList({"3A", "7A", "7B"}), przejdzMiesiac(2002, 3));
    EXPECT_EQ(PlaceStatus::BrakWierszy, caly(2002, 3, true)); // after the end, again 2
    EXPECT_EQ(PlaceStatus::Znaleziono, caly(2002, 3, false));
    EXPECT_EQ(PlaceStatus::Znaleziono, caly(2002, 4, true)); // another month: its first row
    EXPECT_EQ(QStringLiteral("4C 4C 4C 4C"), klucze());
    EXPECT_EQ(QStringLiteral("PLA200204"), rs.rsPLA.table());
    EXPECT_TRUE(braki.empty());
}

TEST_F(DostepPlacTest, RowsWithoutTheirPartnersAreSkippedAndHandedBack)
{
    miesiac(2002, 3);
    wiersz(2002, 3, 3, "A");
    wiersz(2002, 3, 5, "A", {"PLB", "PLD"});
    wiersz(2002, 3, 5, "B");
    wiersz(2002, 3, 7, "A", {"PLS"});
    wiersz(2002, 3, 8, "A");

    EXPECT_EQ(QStringList({"3A", "5B", "8A"}), przejdzMiesiac(2002, 3));
    const std::vector<core::BrakRekordu> oczekiwane = {{5, "A", "PLB"}, {5, "A", "PLD"}, {7, "A", "PLS"}};
    EXPECT_EQ(oczekiwane, braki);
    EXPECT_EQ(QStringLiteral("CRITICAL ERROR !!! Brak rekordu PLB"), core::KomunikatBraku(braki[0]));

    braki.clear();
    EXPECT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 5, "", false));
    EXPECT_EQ(QStringLiteral("5B 5B 5B 5B"), klucze());
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 5, "", true));
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 7, "A", false));
    const std::vector<core::BrakRekordu> pracownika = {{5, "A", "PLB"}, {5, "A", "PLD"}, {7, "A", "PLS"}};
    EXPECT_EQ(pracownika, braki);

    // A list asked in another case: the rows of that list, partners included, and a missing
    // partner noted with the list as the row holds it.
    braki.clear();
    EXPECT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 5, "b", false));
    EXPECT_EQ(QStringLiteral("5B 5B 5B 5B"), klucze());
    EXPECT_EQ(PlaceStatus::BrakWierszy, pracownik(2002, 3, 7, "a", false));
    EXPECT_EQ(std::vector<core::BrakRekordu>({{7, "A", "PLS"}}), braki);
}

TEST_F(DostepPlacTest, SavedPositionsSurviveClosingAndReopeningInAnotherOrder)
{
    miesiac(2002, 2);
    miesiac(2002, 3);
    wiersz(2002, 3, 3, "B");
    wiersz(2002, 3, 7, "A");
    wiersz(2002, 3, 7, "B");
    ASSERT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 7, "B", false));
    // The list window holds PLS by list; PLD stands at its end.
    rs.rsPLS.setSort("LISTA, PRC_ID");
    rs.rsPLD.moveFirst();
    while (!rs.rsPLD.eof())
        rs.rsPLD.moveNext();

    const core::PozycjePlac pozycje = core::ZapamietajPozycjePlac(rs);
    EXPECT_FALSE(pozycje.klucze[6].has_value());
    core::ZamknijPlace(rs);
    ASSERT_EQ(PlaceStatus::Znaleziono, caly(2002, 3, false)); // reopened, on 3B
    rs.rsPLS.setSort("LISTA, PRC_ID");
    ASSERT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 3, "B", false));
    rs.rsPLACE.moveFirst(); // February

    core::PrzywrocPozycjePlac(rs, pozycje);
    EXPECT_EQ(QStringLiteral("03"), rs.rsPLACE.text("MIES"));
    EXPECT_EQ(QStringLiteral("7B 7B 7B 3B"), klucze()); // PLD left where it was
}

TEST_F(DostepPlacTest, PendingChangesAreNeverDroppedByAReopen)
{
    miesiac(2002, 3);
    wiersz(2002, 3, 7, "A");
    ASSERT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 7, "A", false));
    rs.rsPLB.setValue("FEPRC", Currency::fromUnits(12));

    EXPECT_THROW(pracownik(2002, 3, 7, "A", false), db::DataError);
    EXPECT_THROW(core::ZamknijPlace(rs), db::DataError);
    EXPECT_TRUE(rs.rsPLA.isOpen());
    EXPECT_TRUE(rs.rsPLB.hasPending());
    rs.rsPLB.updateBatch();
    EXPECT_EQ(PlaceStatus::Znaleziono, pracownik(2002, 3, 7, "A", false));
    EXPECT_EQ(Currency::fromUnits(12), rs.rsPLB.money("FEPRC"));
}

// The month read keeps a value in 32 bits when it fits and whole beside when it does not;
// on either side of every edge (money and numbers at 32 bits, texts of 255 and 256
// characters, a double, texts and reals stored by another program) it reads each value as a
// query reads it.
TEST_F(DostepPlacTest, TheMonthReadGivesEveryValueAsAQueryReadsItWhateverItsSize)
{
    miesiac(2002, 3);
    struct Przypadek {
        const char *naz, *brutto, *ile, *od;
    };
    const Przypadek przypadki[] = {
        {"'A'", "2147483647", "2147483647", "'2002-03-01'"},
        {"printf('%.255c', 'x')", "2147483648", "2147483648", "2452335"},
        {"printf('%.256c', 'ż')", "-2147483648", "-2147483648", "NULL"},
        {"''", "-2147483649", "-2147483649", "1e300"},
        {"NULL", "9223372036854775807", "4611686018427387904", "'31-03-2002'"},
        {"12", "1234.5678", "2.5", "'nie data'"},
        {"2.5", "'12,50'", "'7'", "2147483648"},
        {"x'4142'", "NULL", "NULL", "-1"},
    };
    int prc = 0;
    for (const Przypadek& p : przypadki) {
        ++prc;
        wiersz(2002, 3, prc, "A", {"PLA", "PLD"});
        db->exec(QStringLiteral("INSERT INTO PLA200203 (PRC_ID, LISTA, Naz, Brutto, IL_Z_RODZ) VALUES (?, 'A', %1, "
                                "%2, %3)")
                     .arg(p.naz, p.brutto, p.ile),
                 {prc});
        db->exec(QStringLiteral("INSERT INTO PLD200203 (PRC_ID, LISTA, SOD_1) VALUES (?, 'A', %1)").arg(p.od), {prc});
    }
    core::KolumnyMiesiaca kolumny;
    kolumny.pla = {"Naz", "Brutto", "IL_Z_RODZ"};
    kolumny.pld = {"SOD_1"};
    db::SharedRecordsets naglowki;
    const core::OdczytMiesiacaPlac m(*db, naglowki, 2002, 3, kolumny);
    ASSERT_EQ(PlaceStatus::Znaleziono, m.status());
    ASSERT_EQ(std::size(przypadki), m.wiersze().size());
    const core::KolumnaPlac naz = m.kolumna(core::TabelaPlac::PLA, "Naz");
    const core::KolumnaPlac brutto = m.kolumna(core::TabelaPlac::PLA, "Brutto");
    const core::KolumnaPlac ile = m.kolumna(core::TabelaPlac::PLA, "IL_Z_RODZ");
    const core::KolumnaPlac od = m.kolumna(core::TabelaPlac::PLD, "SOD_1");
    for (const core::WierszPlac& w : m.wiersze()) {
        const auto q = db->query("SELECT a.Naz, a.Brutto, a.IL_Z_RODZ, d.SOD_1 FROM PLA200203 a, PLD200203 d "
                                 "WHERE a.PRC_ID = ? AND d.PRC_ID = a.PRC_ID",
                                 {w.prcId()});
        ASSERT_EQ(1u, q.size());
        const std::vector<db::Value>& v = q[0];
        SCOPED_TRACE(w.prcId());
        EXPECT_EQ(v[0], w.wartosc(naz));
        EXPECT_EQ(v[0].toText(), w.tekst(naz));
        QString zapas;
        EXPECT_EQ(v[0].toText(), w.tekst(naz, zapas).toString());
        EXPECT_EQ(v[1], w.wartosc(brutto));
        EXPECT_EQ(v[1].toMoney(), w.kwota(brutto));
        EXPECT_EQ(v[2], w.wartosc(ile));
        EXPECT_EQ(v[2].toInt(), w.liczba(ile));
        EXPECT_EQ(v[3], w.wartosc(od));
        EXPECT_EQ(v[3].toDate(), w.data(od));
        EXPECT_EQ(v[3].toInt(), w.liczba(od));
    }
}

} // namespace testdostepplac
