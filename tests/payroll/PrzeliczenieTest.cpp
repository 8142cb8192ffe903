#include "payroll/calc/Przeliczenie.h"

#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "db/Storage.h"
#include "db/Transaction.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/calc/Nieobecnosci.h"
#include "support/ZablokowanyMiesiac.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using payroll::Korekta;

using testsupport::zl;

// March 2002, list "A": employee 1 with one component of 3000,00 counted everywhere, the
// usual rates, costs 102,25 and the relief. Its recalculation gives: contributions 292,80 +
// 195,00 + 73,50; net 2336,45; health 189,00; tax on 2336 = 443,84, advance 218,5; amount to
// pay 2031,21.
class PrzeliczenieTest : public testsupport::DialogsTest {
protected:
    virtual std::unique_ptr<db::Database> baza() { return testdb::full(); }

    void SetUp() override
    {
        db = baza();
        config::UstawDomyslne(stale, QString());
        def.AktSp[1] = def.BrSp[1] = def.ZusSp[1] = def.UbzdrSp[1] = true;
        for (int m : {1, 2, 3})
            ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                      payroll::UtworzMiesiac(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, m).status);
        pracownik(1);
        pracownik(2);
        wiersz(3, 1, "A");
        wiersz(3, 2, "A");
        wiersz(3, 1, "B");
    }

    void pracownik(int prc, const char* doch_start = "0")
    {
        db->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, czy_kuz, Kup, czy_ulga, czy_2progi, gr_pod, doch_start) "
                                "VALUES (?, 'T', ?, 'T', 'N', 0, ?)"),
                 {prc, zl("102,25"), zl(doch_start)});
        db->exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, 1, 0)"), {prc});
    }

    void wiersz(int mies, int prc, const char* lista, const char* brutto = "0")
    {
        const QString ym = QStringLiteral("2002%1").arg(mies, 2, 10, QLatin1Char('0'));
        const db::Value l = QString::fromLatin1(lista);
        db->exec(
            QStringLiteral("INSERT INTO PLA%1 (PRC_ID, LISTA, BRUTTO, ST_SKL_FP, ST_SKLFGSP) VALUES (?, ?, ?, ?, ?)")
                .arg(ym),
            {prc, l, zl(brutto), zl("2,45"), zl("0,15")});
        db->exec(
            QStringLiteral("INSERT INTO PLB%1 (PRC_ID, LISTA, WSK_FEPRC, WSK_FRPRC, WSK_FCPRC, WSK_UBZDR, WSK_UBR, "
                           "PPE, ZUS_PPE) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)")
                .arg(ym),
            {prc, l, zl("9,76"), zl("6,5"), zl("2,45"), zl("7,75"), zl("100")});
        db->exec(QStringLiteral("INSERT INTO PLS%1 (PRC_ID, LISTA, SP_1) VALUES (?, ?, ?)").arg(ym),
                 {prc, l, zl("3000")});
        db->exec(QStringLiteral("INSERT INTO PLD%1 (PRC_ID, LISTA) VALUES (?, ?)").arg(ym), {prc, l});
    }

    payroll::ListaWyliczen otworz(int mies = 3, bool zablokowana = false)
    {
        EXPECT_EQ(core::PlaceStatus::Znaleziono, core::OtworzMiesiacPlac(*db, rs, 2002, mies));
        return payroll::OtworzListeWyliczen(*db, 2002, mies, zablokowana, def, {});
    }

    static QString marzec(const char* tabela) { return QString::fromLatin1(tabela) + QStringLiteral("200203"); }
    // A stored field of a March row.
    db::Value pole(const char* tabela, const char* nazwa, int prc = 1, const char* lista = "A")
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE PRC_ID = ? AND LISTA = ?")
                              .arg(QString::fromLatin1(nazwa), marzec(tabela)),
                          {prc, QString::fromLatin1(lista)});
    }
    Currency kwota(const char* tabela, const char* nazwa, int prc = 1, const char* lista = "A")
    {
        return pole(tabela, nazwa, prc, lista).toMoney();
    }
    // Every stored field of a row, for comparing rows before and after.
    std::vector<std::vector<db::Value>> caly(const char* tabela, int prc = 1, const char* lista = "A")
    {
        return db->query(QStringLiteral("SELECT * FROM %1 WHERE PRC_ID = ? AND LISTA = ?").arg(marzec(tabela)),
                         {prc, QString::fromLatin1(lista)});
    }

    bool przelicz(const payroll::ListaWyliczen& l, int prc = 1, const char* lista = "A")
    {
        return payroll::Przelicz1(*db, rs, dialogs, stale, l, stan, prc, QString::fromLatin1(lista), false);
    }
    std::optional<QString> popraw(const payroll::ListaWyliczen& l, Korekta k, const char* tekst)
    {
        return payroll::PoprawKwote(*db, rs, dialogs, stale, l, stan, 1, QStringLiteral("A"), k,
                                    QString::fromUtf8(tekst));
    }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki def;
    payroll::StanWyliczen stan;
};

TEST_F(PrzeliczenieTest, RecalculationStoresEveryResultIntoTheEmployeesRowOnly)
{
    const auto l = otworz();
    const auto drugi = caly("PLA", 2), innaLista = caly("PLA", 1, "B");
    ASSERT_TRUE(przelicz(l));
    EXPECT_EQ(zl("3000"), kwota("PLA", "BRUTTO"));
    EXPECT_EQ(zl("292,80"), kwota("PLB", "FEPRC"));
    EXPECT_EQ(zl("6"), kwota("PLB", "FEPRD"));
    EXPECT_EQ(zl("0,2"), kwota("PLB", "WSK_FEPRD"));
    EXPECT_EQ(zl("73,50"), kwota("PLA", "SKL_FP"));
    EXPECT_EQ(zl("102,25"), kwota("PLA", "KUP"));
    EXPECT_EQ(zl("2336,45"), kwota("PLA", "NETTO"));
    EXPECT_EQ(zl("189"), kwota("PLB", "UBZDR_NAL"));
    EXPECT_EQ(zl("189"), kwota("PLB", "UBZDR"));
    EXPECT_EQ(zl("36,35"), kwota("PLA", "PPD"));
    EXPECT_EQ(zl("443,84"), kwota("PLA", "POD_DOCH"));
    EXPECT_EQ(zl("218,5"), kwota("PLA", "PODATEK"));
    EXPECT_EQ(19, pole("PLA", "ST_PD").toInt());
    EXPECT_EQ(zl("2031,21"), kwota("PLA", "DO_WYPLATY"));
    EXPECT_EQ(drugi, caly("PLA", 2));
    EXPECT_EQ(innaLista, caly("PLA", 1, "B"));
    // the recordsets stand on the employee's row, nothing left unsent
    EXPECT_EQ(1, rs.rsPLA.integer("PRC_ID"));
    EXPECT_EQ(QStringLiteral("A"), rs.rsPLA.text("LISTA"));
    EXPECT_FALSE(rs.rsPLA.hasPending() || rs.rsPLB.hasPending());
}

TEST_F(PrzeliczenieTest, NothingIsCalculatedWithoutTheRowOrInALockedMonth)
{
    const auto przed = caly("PLA");
    const auto l = otworz();
    EXPECT_FALSE(przelicz(l, 7));
    EXPECT_FALSE(przelicz(l, 1, "C"));
    EXPECT_FALSE(przelicz(l, 0, ""));
    const auto zablokowana = otworz(3, true);
    EXPECT_FALSE(przelicz(zablokowana));
    EXPECT_FALSE(popraw(zablokowana, Korekta::KosztyUz, "5").has_value());
    EXPECT_FALSE(payroll::WejdzWPrzelew(*db, rs, zablokowana, 1, QStringLiteral("A"), QStringLiteral("0")));
    EXPECT_FALSE(payroll::WyjdzZPrzelewu(*db, rs, dialogs, zablokowana, 1, QStringLiteral("A"), QStringLiteral("5"),
                                         QStringLiteral("10")));
    EXPECT_FALSE(payroll::WyjdzZPodatku(*db, rs, dialogs, stale, zablokowana, stan, 1, QStringLiteral("A"),
                                        QStringLiteral("5")));
    EXPECT_EQ(przed, caly("PLA"));
}

// February was locked in the file before this desk computed March; nothing has changed the
// file since. Opening February on a list read as unlocked, its computation reads the lock
// all the same: what March's store learnt of March's lock says nothing of February's.
TEST_F(PrzeliczenieTest, ALockReadForOneMonthIsNotTakenForAnother)
{
    wiersz(2, 1, "A");
    db->exec(QStringLiteral("UPDATE PLACE SET akc = 'T' WHERE Rok = '2002' AND Mies = '02'"));
    ASSERT_TRUE(przelicz(otworz()));
    ASSERT_TRUE(przelicz(otworz(), 2)); // March again, the lock not read again: stored
    const auto luty = db->query(QStringLiteral("SELECT * FROM PLA200202"));
    const auto l = otworz(2);
    testsupport::oczekujBlokady([&] { przelicz(l); }, QStringLiteral("02.2002"));
    EXPECT_EQ(luty, db->query(QStringLiteral("SELECT * FROM PLA200202")));
}

TEST_F(PrzeliczenieTest, TheSicknessBenefitSubtractedIsTheOneOfTheRowCalculated)
{
    const auto l = otworz();
    stan.zasilki.Ustaw({1, QStringLiteral("A")}, zl("100"));
    ASSERT_TRUE(przelicz(l, 2)); // no question: employee 2 has no benefit
    EXPECT_EQ(zl("2031,21"), kwota("PLA", "DO_WYPLATY", 2));
    ASSERT_TRUE(przelicz(l, 1, "B"));
    EXPECT_EQ(zl("2031,21"), kwota("PLA", "DO_WYPLATY", 1, "B"));
    dialogs.expectQuestion(QStringLiteral("Czy pomniejszyć kwotę do wypłaty pracownika o zasiłek chorobowy ?"), true);
    ASSERT_TRUE(przelicz(l, 1));
    EXPECT_EQ(zl("1931,21"), kwota("PLA", "DO_WYPLATY"));
}

TEST_F(PrzeliczenieTest, ABatchAsksTheBenefitQuestionOnceForAllItsRows)
{
    const auto l = otworz();
    stan.zasilki.Ustaw({1, QStringLiteral("A")}, zl("100"));
    stan.zasilki.Ustaw({2, QStringLiteral("A")}, zl("50"));
    dialogs.expectQuestion(QStringLiteral("Czy pomniejszać kwotę do wypłaty pracownikom o zasiłek chorobowy ?"), true);
    for (int prc : {1, 2})
        ASSERT_TRUE(payroll::Przelicz1(*db, rs, dialogs, stale, l, stan, prc, QStringLiteral("A"), true));
    EXPECT_EQ(zl("1931,21"), kwota("PLA", "DO_WYPLATY", 1));
    EXPECT_EQ(zl("1981,21"), kwota("PLA", "DO_WYPLATY", 2));
}

// --- income of the year

TEST_F(PrzeliczenieTest, IncomeOfTheYearCountsEveryListOfTheEarlierMonthsWithARegisterRow)
{
    pracownik(5, "1000");
    wiersz(1, 5, "A", "4000");
    wiersz(2, 5, "A", "2500");
    wiersz(2, 5, "B", "500,50");
    wiersz(2, 6, "A", "9999"); // another employee
    wiersz(3, 5, "A", "7000"); // the list's own month
    const auto marzec = otworz();
    EXPECT_EQ(zl("8000,50"), payroll::OdczytajStareBrutto(*db, marzec, 5, zl("1000")).dochod);

    const auto styczen = payroll::OtworzListeWyliczen(*db, 2002, 1, false, def, {});
    EXPECT_EQ(zl("1000"), payroll::OdczytajStareBrutto(*db, styczen, 5, zl("1000")).dochod);

    // February loses its register row: its table is no longer read
    db->exec(QStringLiteral("DELETE FROM PLACE WHERE Rok = '2002' AND Mies = '02'"));
    const auto bezLutego = payroll::OtworzListeWyliczen(*db, 2002, 3, false, def, {});
    EXPECT_EQ(zl("5000"), payroll::OdczytajStareBrutto(*db, bezLutego, 5, zl("1000")).dochod);
}

TEST_F(PrzeliczenieTest, ContractsCountWhenPaidFromJanuaryToTheLastDayOfTheListsMonth)
{
    const auto umowa = [&](const char* tabela, const char* id, int nr, int prc, const db::Value& wyp,
                           const char* brutto) {
        db->exec(QStringLiteral("INSERT INTO %1 (%2, prc_id, data_wyp, Brutto) VALUES (?, ?, ?, ?)")
                     .arg(QString::fromLatin1(tabela), QString::fromLatin1(id)),
                 {nr, prc, wyp, zl(brutto)});
    };
    umowa("UZL", "UZLID", 1, 5, QDate(2002, 3, 31), "100");
    umowa("UOD", "UODID", 1, 5, QDate(2002, 1, 1), "20");
    umowa("HON", "HONID", 1, 5, QDate(2002, 2, 15), "3");
    umowa("UZL", "UZLID", 2, 5, QDate(2002, 4, 1), "1000");
    umowa("UOD", "UODID", 2, 5, QDate(2001, 12, 31), "1000");
    umowa("HON", "HONID", 2, 6, QDate(2002, 3, 1), "1000");
    umowa("HON", "HONID", 3, 5, db::Value(), "1000");
    EXPECT_EQ(zl("123"), payroll::OdczytajStareBrutto(*db, otworz(), 5, Currency()).BruttoUm);
    EXPECT_EQ(zl("20"), payroll::OdczytajStareBrutto(*db, payroll::OtworzListeWyliczen(*db, 2002, 1, false, def, {}), 5,
                                                     Currency())
                            .BruttoUm);
    EXPECT_EQ(Currency(), payroll::OdczytajStareBrutto(*db, otworz(), 9, Currency()).BruttoUm);
}

TEST_F(PrzeliczenieTest, TheAutomaticGroupReadsTheYearOfTheEmployee)
{
    wiersz(1, 1, "A", "20000");
    wiersz(2, 1, "B", "6624,01");
    const auto l = otworz();
    dialogs.expectMessage(QStringLiteral("Uwaga! Przekroczona grupa podatkowa. Wyliczenie nastąpi w grupie 2."))
        .withIcon(ui::Icon::Exclamation);
    dialogs.expectMessage(QStringLiteral("Uwaga! Po zsumowaniu kwot z umów zleceń, umów o dzieło i honorariów "
                                         "następuje przekroczenie grupy podatkowej do 2."));
    ASSERT_TRUE(przelicz(l));
    EXPECT_EQ(30, pole("PLA", "ST_PD").toInt());
}

// --- corrections on the page "Wyliczenia"

TEST_F(PrzeliczenieTest, LettersInTheCostsBoxStoreZeroAndRecalculateTheRest)
{
    const auto l = otworz();
    ASSERT_TRUE(przelicz(l));
    EXPECT_EQ(std::optional<QString>(QStringLiteral("0")), popraw(l, Korekta::KosztyUz, "abc"));
    EXPECT_EQ(Currency(), kwota("PLA", "KUP"));
    EXPECT_EQ(zl("2438,70"), kwota("PLA", "NETTO"));
    EXPECT_EQ(zl("463,41"), kwota("PLA", "POD_DOCH"));
    EXPECT_EQ(zl("238,1"), kwota("PLA", "PODATEK"));
    EXPECT_EQ(zl("2011,64"), kwota("PLA", "DO_WYPLATY"));
    EXPECT_TRUE(payroll::KorektaPrzelicza(Korekta::KosztyUz));
}

TEST_F(PrzeliczenieTest, AnEmployersContributionTypedChangesOnlyThatField)
{
    const auto l = otworz();
    ASSERT_TRUE(przelicz(l));
    const auto pla = caly("PLA");
    auto plb = caly("PLB");
    EXPECT_EQ(std::optional<QString>(QStringLiteral("12,5")), popraw(l, Korekta::FEPD, "12,5"));
    EXPECT_EQ(pla, caly("PLA"));
    EXPECT_EQ(zl("12,5"), kwota("PLB", "FEPRD"));
    auto po = caly("PLB");
    const int feprd = rs.rsPLB.fieldIndex(QStringLiteral("FEPRD"));
    po[0][feprd] = plb[0][feprd];
    EXPECT_EQ(plb, po);
    EXPECT_FALSE(payroll::KorektaPrzelicza(Korekta::FEPD));
}

TEST_F(PrzeliczenieTest, HealthInsuranceTypedKeepsItsAmountOrSetsTheCollectedOne)
{
    const auto l = otworz();
    ASSERT_TRUE(przelicz(l));
    popraw(l, Korekta::UZPO, "100");
    EXPECT_EQ(zl("100"), kwota("PLB", "UBZDR"));
    EXPECT_EQ(zl("189"), kwota("PLB", "UBZDR_NAL"));
    EXPECT_EQ(zl("307,5"), kwota("PLA", "PODATEK")); // 443,84 - 36,35 - 100
    popraw(l, Korekta::UZNA, "150");
    EXPECT_EQ(zl("150"), kwota("PLB", "UBZDR"));
    EXPECT_EQ(zl("150"), kwota("PLB", "UBZDR_NAL"));
}

TEST_F(PrzeliczenieTest, TheReliefTypedLastsUntilAPpeCorrectionComputesItAgain)
{
    const auto l = otworz();
    ASSERT_TRUE(przelicz(l));
    popraw(l, Korekta::UlgaPod, "0");
    EXPECT_EQ(Currency(), kwota("PLA", "PPD"));
    EXPECT_EQ(zl("254,8"), kwota("PLA", "PODATEK")); // 443,84 - 189,00
    popraw(l, Korekta::PPEosk, "0");
    EXPECT_EQ(zl("36,35"), kwota("PLA", "PPD"));
}

TEST_F(PrzeliczenieTest, LeavingTheTaxBoxLowersTheAmountToPayByPpeOnce)
{
    db->exec(QStringLiteral("UPDATE PLB200203 SET PPE = ?, ZUS_PPE = ?"), {zl("50"), zl("50")});
    const auto l = otworz();
    ASSERT_TRUE(przelicz(l));
    const QString pytanie = QStringLiteral("Czy pomniejszyć kwotę do wypłaty o składkę w ramach PPE ?");
    const auto wyjdz = [&](const char* tekst) {
        return payroll::WyjdzZPodatku(*db, rs, dialogs, stale, l, stan, 1, QStringLiteral("A"),
                                      QString::fromLatin1(tekst));
    };
    dialogs.expectQuestion(pytanie, true);
    const auto t = wyjdz("200");
    ASSERT_TRUE(t);
    EXPECT_EQ(QStringLiteral("200,00"), t->Podatek);
    EXPECT_EQ(QStringLiteral("1981,21"), t->DoWyplaty);
    EXPECT_EQ(QStringLiteral("1981,21"), wyjdz("200")->DoWyplaty);
    EXPECT_EQ(zl("200"), kwota("PLA", "PODATEK"));
    EXPECT_EQ(zl("1981,21"), kwota("PLA", "DO_WYPLATY"));
    EXPECT_EQ(QStringLiteral("0,00"), wyjdz("x")->Podatek);

    // a recalculation computes the amount to pay again, and the question comes back
    ASSERT_TRUE(przelicz(l));
    dialogs.expectQuestion(pytanie, false);
    EXPECT_EQ(QStringLiteral("2031,21"), wyjdz("218,5")->DoWyplaty);
}

TEST_F(PrzeliczenieTest, TheTransferBoxOffersTheAmountToPayAndNeverStoresMore)
{
    const auto l = otworz();
    ASSERT_TRUE(przelicz(l));
    const QString a = QStringLiteral("A");
    EXPECT_EQ(std::optional<QString>(QStringLiteral("2031,21")),
              payroll::WejdzWPrzelew(*db, rs, l, 1, a, QStringLiteral("0,00")));
    EXPECT_EQ(zl("2031,21"), kwota("PLA", "PRZELEWEM"));
    EXPECT_EQ(std::optional<QString>(QStringLiteral("500")),
              payroll::WejdzWPrzelew(*db, rs, l, 1, a, QStringLiteral("500")));

    EXPECT_EQ(std::optional<QString>(QStringLiteral("1000,00")),
              payroll::WyjdzZPrzelewu(*db, rs, dialogs, l, 1, a, QStringLiteral("1000"), QStringLiteral("2031,21")));
    EXPECT_EQ(zl("1000"), kwota("PLA", "PRZELEWEM"));

    const QString pytanie = QStringLiteral(
        "Kwota przelewu nie może być większa od kwoty wypłaty. Czy przeznaczyć całą kwotę wypłaty na przelew ?");
    dialogs.expectMessage(pytanie, ui::Answer::No).withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(std::optional<QString>(QStringLiteral("0,00")),
              payroll::WyjdzZPrzelewu(*db, rs, dialogs, l, 1, a, QStringLiteral("3000,00"), QStringLiteral("2031,21")));
    EXPECT_EQ(Currency(), kwota("PLA", "PRZELEWEM"));
    dialogs.expectMessage(pytanie, ui::Answer::Yes);
    EXPECT_EQ(std::optional<QString>(QStringLiteral("2031,21")),
              payroll::WyjdzZPrzelewu(*db, rs, dialogs, l, 1, a, QStringLiteral("3000,00"), QStringLiteral("2031,21")));
    EXPECT_EQ(zl("2031,21"), kwota("PLA", "PRZELEWEM"));
    EXPECT_EQ(std::optional<QString>(QStringLiteral("0,00")),
              payroll::WyjdzZPrzelewu(*db, rs, dialogs, l, 1, a, QStringLiteral("dużo"), QStringLiteral("2031,21")));
}

// The same month in a file, which another program opens beside this desk.
class PrzeliczenieWPlikuTest : public PrzeliczenieTest {
protected:
    std::unique_ptr<db::Database> baza() override
    {
        plik = katalog.filePath(QStringLiteral("Welmar%1.mdb").arg(++pliki));
        return testdb::fullFile(plik);
    }
    // the same file opened by another program
    std::unique_ptr<db::Database> inny() { return db::Database::openExisting(plik); }
    // Another program's trigger: employee 1's gross pay updated sets employee 2's component.
    void wyzwalaczInnegoProgramu()
    {
        inny()->exec(QStringLiteral("CREATE TRIGGER inny_program AFTER UPDATE OF BRUTTO ON PLA200203 "
                                    "WHEN new.PRC_ID = 1 BEGIN UPDATE PLS200203 SET SP_1 = 50000000 "
                                    "WHERE PRC_ID = 2 AND LISTA = 'A'; END"));
    }
    // A copy NOWA of the month's components, employee 2's 5000, by this desk's statements; the
    // copy then put in the month table's place (zamienTabele), no row changed.
    void kopiaSkladnikow()
    {
        const QString tabela = db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'PLS200203'"))
                                   .toText()
                                   .replace(QStringLiteral("PLS200203"), QStringLiteral("NOWA"));
        db->exec(tabela);
        db->exec(QStringLiteral("INSERT INTO NOWA SELECT * FROM PLS200203"));
        db->exec(QStringLiteral("UPDATE NOWA SET SP_1 = ? WHERE PRC_ID = 2 AND LISTA = 'A'"), {zl("5000")});
    }
    void zamienTabele()
    {
        db->exec(QStringLiteral("DROP TABLE PLS200203"));
        db->exec(QStringLiteral("ALTER TABLE NOWA RENAME TO PLS200203"));
    }
    QTemporaryDir katalog;
    int pliki = 0;
    QString plik;
};

// A computation stores its result without reading its rows back only while nothing but its
// own sends changed the file since the month was read: whatever else changed employee 2's
// component after the reading (this desk's own statement, another program, a trigger another
// program left on the table, the table replaced by definition statements), his computation is
// refused and stores nothing; the month read
// again, it stores from the file's component.
TEST_F(PrzeliczenieWPlikuTest, ARowChangedOtherwiseThanByTheComputationsOwnSendsIsReadBack)
{
    const QString zmiana = QStringLiteral("UPDATE PLS200203 SET SP_1 = ? WHERE PRC_ID = 2 AND LISTA = 'A'");
    struct Przypadek {
        const char* nazwa;
        std::function<void()> przedOdczytem, poOdczycie;
    };
    const Przypadek przypadki[] = {
        {"this desk's own statement", {}, [&] { db->exec(zmiana, {zl("5000")}); }},
        {"another program", {}, [&] { inny()->exec(zmiana, {zl("5000")}); }},
        {"a trigger fired by the computation's own send", [&] { wyzwalaczInnegoProgramu(); }, {}},
        // the copy made before the reading; no row changed after it: the month's table is
        // another one
        {"the table replaced by this desk's definition statements", [&] { kopiaSkladnikow(); },
         [&] { zamienTabele(); }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        SetUp();
        if (p.przedOdczytem)
            p.przedOdczytem();
        const auto l = otworz();
        if (p.poOdczycie)
            p.poOdczycie();
        if (p.przedOdczytem) {
            // the trigger's turn: employee 1's rows are as read, his result stored
            ASSERT_TRUE(przelicz(l, 1));
            EXPECT_EQ(zl("3000"), kwota("PLA", "BRUTTO", 1));
        }
        const auto drugi = caly("PLA", 2);
        try {
            przelicz(l, 2);
            ADD_FAILURE() << "computed from the component as read";
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::Conflict, e.cause());
        }
        EXPECT_EQ(drugi, caly("PLA", 2));
        ASSERT_TRUE(payroll::CzytajPonownie(rs, 2, QStringLiteral("A")));
        ASSERT_TRUE(przelicz(l, 2));
        EXPECT_EQ(zl("5000"), kwota("PLA", "BRUTTO", 2));
    }
}

// A batch run of "Przelicz" that stores each result at once, begun after another desk
// changed employee 2's component since the month was read, reads the month again at its
// first turn: every row is computed from the file's rows, none refused. So where another
// program added a column whose name differs from ST_PD only by a letter SQLite never takes
// for another ("ſT_PD", the long s): it is a column of its own, neither read nor written.
TEST_F(PrzeliczenieWPlikuTest, ABatchRunAfterAnotherDesksCommitComputesFromTheFilesRows)
{
    for (const bool obca : {false, true}) {
        SCOPED_TRACE(obca ? "beside ſT_PD" : "the month as made");
        SetUp();
        if (obca) {
            inny()->exec(QStringLiteral("ALTER TABLE PLA200203 ADD COLUMN \"ſT_PD\" SHORT"));
            inny()->exec(QStringLiteral("UPDATE PLA200203 SET \"ſT_PD\" = 7"));
        }
        const auto l = otworz();
        inny()->exec(QStringLiteral("UPDATE PLS200203 SET SP_1 = ? WHERE PRC_ID = 2 AND LISTA = 'A'"), {zl("5000")});
        payroll::StanWyliczen przebieg;
        for (int prc : {1, 2})
            ASSERT_TRUE(payroll::Przelicz1(*db, rs, dialogs, stale, l, przebieg, prc, QStringLiteral("A"), true));
        EXPECT_EQ(zl("3000"), kwota("PLA", "BRUTTO", 1));
        EXPECT_EQ(zl("5000"), kwota("PLA", "BRUTTO", 2));
        const auto stopy = [&](const QString& kolumna) {
            return db->query(QStringLiteral("SELECT %1 FROM PLA200203 WHERE LISTA = 'A' ORDER BY PRC_ID").arg(kolumna));
        };
        EXPECT_EQ((std::vector<std::vector<db::Value>>{{19}, {19}}), stopy(QStringLiteral("ST_PD")));
        if (obca)
            EXPECT_EQ((std::vector<std::vector<db::Value>>{{7}, {7}}), stopy(QStringLiteral("\"ſT_PD\"")));
    }
}

// A batch run of "Przelicz" inside one write transaction of its own (as a month's pass runs)
// asks the file's data version once, at its first turn, never per employee: no other desk
// commits while the transaction is held. Whatever this desk changes in the file meanwhile is
// still seen at employee 2's turn: his component changed by its own statement, or by a
// trigger another program left, fired by the pass's own send; the table replaced by its own
// definition statements: his computation is refused. The month read again in a savepoint
// then rolled back: he is computed from the file's component, never from the one the
// savepoint's reading held. A pass in a later transaction, after another desk's commit
// between the two, computes from the file.
TEST_F(PrzeliczenieWPlikuTest, APassInItsOwnTransactionAsksTheFileOnceAndStillSeesEveryChangeOfThisDesk)
{
    const QString zmiana = QStringLiteral("UPDATE PLS200203 SET SP_1 = ? WHERE PRC_ID = 2 AND LISTA = 'A'");
    const auto turn = [&](const payroll::ListaWyliczen& l, payroll::StanWyliczen& przebieg, int prc) {
        return payroll::Przelicz1(*db, rs, dialogs, stale, l, przebieg, prc, QStringLiteral("A"), true);
    };
    {
        const auto l = otworz();
        int pytania = 0;
        sqlite3* h = db::detail::handleOf(*db);
        const auto slad = [](unsigned, void* ile, void*, void* tekst) {
            if (QString::fromUtf8(static_cast<const char*>(tekst)).contains(QLatin1String("data_version")))
                ++*static_cast<int*>(ile);
            return 0;
        };
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, slad, &pytania);
        db::Transaction przebieg(*db);
        payroll::StanWyliczen stanPrzebiegu;
        for (int prc : {1, 2})
            ASSERT_TRUE(turn(l, stanPrzebiegu, prc));
        ASSERT_TRUE(payroll::Przelicz1(*db, rs, dialogs, stale, l, stanPrzebiegu, 1, QStringLiteral("B"), true));
        przebieg.commit();
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        EXPECT_EQ(1, pytania) << "the file asked per employee";
        EXPECT_EQ(zl("3000"), kwota("PLA", "BRUTTO", 2));
    }

    struct Przypadek {
        const char* nazwa;
        std::function<void()> przedOdczytem, wPrzebiegu;
        const char* zPliku = nullptr; // stored, from the file's component; refused otherwise
    };
    const Przypadek przypadki[] = {
        {"this desk's own statement", {}, [&] { db->exec(zmiana, {zl("5000")}); }},
        {"a trigger fired by the pass's own send", [&] { wyzwalaczInnegoProgramu(); }, {}},
        {"the table replaced by this desk's definition statements", [&] { kopiaSkladnikow(); },
         [&] { zamienTabele(); }},
        {"the month read again in a savepoint rolled back", [&] { db->exec(zmiana, {zl("5000")}); },
         [&] {
             db::Transaction wewnetrzna(*db);
             db->exec(zmiana, {zl("7000")});
             payroll::CzytajMiesiacPonownie(rs);
             wewnetrzna.rollback();
         },
         "5000"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        SetUp();
        if (p.przedOdczytem)
            p.przedOdczytem();
        const auto l = otworz();
        db::Transaction przebieg(*db);
        payroll::StanWyliczen stanPrzebiegu;
        ASSERT_TRUE(turn(l, stanPrzebiegu, 1));
        if (p.wPrzebiegu)
            p.wPrzebiegu();
        if (p.zPliku) {
            // the recordsets put back with the savepoint: stored from the file's component
            ASSERT_TRUE(turn(l, stanPrzebiegu, 2));
            EXPECT_EQ(zl(p.zPliku), kwota("PLA", "BRUTTO", 2));
            continue;
        }
        try {
            turn(l, stanPrzebiegu, 2);
            ADD_FAILURE() << "stored " << kwota("PLA", "BRUTTO", 2).toString().toStdString();
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::Conflict, e.cause()) << e.message().toStdString();
        }
    }

    // a pass committed, another desk's commit, the next pass in a transaction of its own
    SetUp();
    const auto l = otworz();
    for (int n = 0; n < 2; ++n) {
        if (n == 1)
            inny()->exec(zmiana, {zl("5000")});
        db::Transaction przebieg(*db);
        payroll::StanWyliczen stanPrzebiegu;
        for (int prc : {1, 2})
            ASSERT_TRUE(turn(l, stanPrzebiegu, prc));
        przebieg.commit();
    }
    EXPECT_EQ(zl("5000"), kwota("PLA", "BRUTTO", 2));
}

// Every computation that stores at once finds the employee's four rows in the file as it
// read them, every column of them: a column another desk changed in any of the four, one
// the computation neither computes nor was told to read, refuses it whole, naming the
// column with the file's value, and nothing of it is stored; the sums of the components
// shown are not stored over them either.
TEST_F(PrzeliczenieWPlikuTest, EveryComputationIsRefusedWholeOverAnyColumnOfHisRowsChangedElsewhere)
{
    struct Zmiana {
        const char* tabela;
        const char* kolumna;
        db::Value wartosc;
    };
    const Zmiana zmiany[] = {{"PLA", "DN_RO", 14},
                             {"PLB", "SR_BR_URL", zl("95")},
                             {"PLS", "SM_2", zl("40")},
                             {"PLD", "SOD_1", QDate(2002, 3, 4)}};
    const QString a = QStringLiteral("A");
    for (const Zmiana& z : zmiany) {
        SCOPED_TRACE(z.kolumna);
        SetUp();
        const auto l = otworz();
        inny()->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE PRC_ID = 1 AND LISTA = 'A'")
                         .arg(marzec(z.tabela), QLatin1String(z.kolumna)),
                     {z.wartosc});
        const auto wiersze = [&] {
            std::vector<std::vector<std::vector<db::Value>>> w;
            for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
                w.push_back(caly(t));
            return w;
        };
        const auto przed = wiersze();
        const std::pair<const char*, std::function<void()>> kroki[] = {
            {"Przelicz", [&] { przelicz(l); }},
            {"a correction", [&] { popraw(l, Korekta::KosztyUz, "150"); }},
            {"the tax box",
             [&] { payroll::WyjdzZPodatku(*db, rs, dialogs, stale, l, stan, 1, a, QStringLiteral("100")); }},
            {"entering the transfer", [&] { payroll::WejdzWPrzelew(*db, rs, l, 1, a, QStringLiteral("0")); }},
            {"leaving the transfer",
             [&] {
                 payroll::WyjdzZPrzelewu(*db, rs, dialogs, l, 1, a, QStringLiteral("10"), QStringLiteral("2031,21"));
             }},
            {"the days",
             [&] {
                 absences::TekstyDni t;
                 t.Dnirob = QStringLiteral("20");
                 payroll::WpiszDni(*db, rs, 2002, 3, 1, a, t);
             }},
        };
        for (const auto& [nazwa, krok] : kroki) {
            SCOPED_TRACE(nazwa);
            try {
                krok();
                ADD_FAILURE() << "stored over his rows changed elsewhere";
            } catch (const db::DataError& e) {
                EXPECT_EQ(common::FailureCause::Conflict, e.cause());
                bool nazwana = false;
                for (const db::ConflictRow& w : e.conflicts())
                    for (const db::ConflictField& f : w.fields)
                        nazwana = nazwana || (f.name == QLatin1String(z.kolumna) && f.inFile == z.wartosc);
                EXPECT_TRUE(nazwana) << "the column named with the file's value";
            }
            EXPECT_EQ(przed, wiersze());
        }
        EXPECT_EQ(payroll::ZapisDodatkow::Pominiete, payroll::ZapiszDodatki(*db, rs, zl("1"), Currency()));
        EXPECT_EQ(przed, wiersze());
    }
}

} // namespace
