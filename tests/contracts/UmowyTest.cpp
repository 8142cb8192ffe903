/*
 * Tests the contract registers over a fresh test database: choosing the lowest free key, creating
 * a contract from a person's rates, listing, saving a ZapisUmowy by key, and deleting. Each call
 * gets a Rejestr(Rodzaj) description, giving the table and key column, together with a recordset
 * opened on that table. Calls that find a row by key do not depend on where the recordset's cursor
 * stands. The Platnosci fixture adds the payment queries: contracts in a date range, tax summed
 * per tax office, contracts due for a multicash transfer, and the message listing them.
 */
#include "contracts/Platnosci.h"
#include "contracts/Umowy.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "support/Kwoty.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

using namespace contracts;

using testsupport::zl;

class Rejestry : public ::testing::Test {
protected:
    // Each test gets a fresh full database, so rows inserted in one test never reach another.
    void SetUp() override { baza = testdb::full(); }
    db::Database& db() { return *baza; }

    // Person `prc` with his contract rates: costs 20, tax 19 for every kind, contributions
    // 9,76 / 9,76 / 6,50 / 6,50 / 2,45 / 1,62 / 2,45 / 0,15 / 7,75; fee costs 50 and tax 18.
    void osoba(int prc, const char* naz, int usId = 3)
    {
        // The person row sets only id, surname and first name. The PRACPR row marks him not
        // dismissed, allowed all three contract kinds, and under office usId.
        db().exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, 'Jan')", {prc, QString::fromUtf8(naz)});
        db().exec("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium, us_id, k_uz_uzl, st_pod_uzl, "
                  "k_uz_uod, st_pod_uod, k_uz_hon, st_pod_hon, wuzfeprd, wuzfeprc, wuzfrprd, wuzfrprc, wuzfcprc, "
                  "wuzfwprd, wuzfp, wuzfgsp, wuzubzdr) VALUES (?, 'N', 'T', 'T', 'T', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?)",
                  {prc, usId, zl("20"), zl("19"), zl("20"), zl("19"), zl("50"), zl("18"), zl("9,76"), zl("9,76"),
                   zl("6,5"), zl("6,5"), zl("2,45"), zl("1,62"), zl("2,45"), zl("0,15"), zl("7,75")});
    }
    db::Value pole(const QString& tabela, const QString& klucz, int id, const QString& nazwa)
    {
        // Table and column names are put into the text; only the key value is bound.
        return db().scalar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(nazwa, tabela, klucz), {id});
    }
    db::Recordset& otworz(const OpisRejestru& o)
    {
        // Closing before openTable lets the one recordset move to another register and show rows
        // inserted since it was last opened.
        rs.close();
        rs.openTable(db(), o.tabela);
        return rs;
    }

    std::unique_ptr<db::Database> baza;
    db::Recordset rs;
};

TEST_F(Rejestry, LowestFreeNumber)
{
    const OpisRejestru& o = Rejestr(Rodzaj::Zlecenie);
    const struct {
        const char* nazwa;
        std::vector<int> zajete;
        int wolny;
    } przypadki[] = {
        {"empty table", {}, 1}, {"a gap", {1, 2, 4}, 3}, {"one missing", {2, 3}, 1}, {"full run", {1, 2, 3}, 4}};
    for (const auto& p : przypadki) {
        db().exec("DELETE FROM UZL");
        for (int id : p.zajete)
            db().exec("INSERT INTO UZL (UZLID) VALUES (?)", {id});
        // WolnyNumer gives the lowest positive key not taken: 1 for an empty table, 3 for the gap
        // in 1, 2, 4, 1 when only 2 and 3 exist, and 4 after 1 to 3.
        EXPECT_EQ(std::optional(p.wolny), WolnyNumer(otworz(o), o.klucz)) << p.nazwa;
    }
}

TEST_F(Rejestry, NoNumberLeftCreatesNothing)
{
    osoba(1, "Kowal");
    // The recursive query inserts every key from 1 through 32767 into HON.
    db().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
              "INSERT INTO HON (HONID) SELECT i FROM n");
    const OpisRejestru& o = Rejestr(Rodzaj::Honorarium);
    // With all keys 1 to 32767 taken, NowaUmowa returns nullopt and adds no row.
    EXPECT_EQ(std::nullopt, NowaUmowa(db(), otworz(o), o, 1, QDate(2002, 2, 26)));
    EXPECT_EQ(32767, db().scalar("SELECT COUNT(*) FROM HON").toInt());
}

TEST_F(Rejestry, ListOrdersByDateThenNumberAsText)
{
    const OpisRejestru& o = Rejestr(Rodzaj::Dzielo);
    const struct {
        int id;
        const char* nr;
        QDate data;
        const char* naz;
    } wiersze[] = {{1, "9", {2002, 2, 26}, "Nowak"},
                   {2, "10", {2002, 2, 26}, "Łęcki"},
                   {3, "", {2002, 2, 26}, "Ąbel"},
                   {4, "1", {2002, 1, 5}, "Zych"}};
    for (const auto& w : wiersze)
        db().exec("INSERT INTO UOD (UODID, uod_nr, data_zaw, Naz) VALUES (?, ?, ?, ?)",
                  {w.id, w.nr, w.data, QString::fromUtf8(w.naz)});
    QStringList lista;
    for (const PozycjaListy& p : ListaUmow(otworz(o), o))
        lista << QString::number(p.id) + " " + DataListy(p.dataZaw) + " " + NazwiskoListy(p.nazwisko);
    // Contracts are ordered by date of making ascending, then by number compared as text, where ""
    // < "10" < "9". So on 26-02 the order is 3, 2, 1, after contract 4 of January. Dates show as
    // dd-MM-yyyy and surnames in capitals, Polish letters included.
    EXPECT_EQ((QStringList{"4 05-01-2002 ZYCH", "3 26-02-2002 ĄBEL", "2 26-02-2002 ŁĘCKI", "1 26-02-2002 NOWAK"}),
              lista);
}

TEST_F(Rejestry, NewContractTakesThePersonsRatesOfItsKind)
{
    osoba(7, "Kowal", 3);
    const struct {
        Rodzaj rodzaj;
        const char* kuz;
        const char* pod;
    } przypadki[] = {{Rodzaj::Zlecenie, "20", "19"}, {Rodzaj::Dzielo, "20", "19"}, {Rodzaj::Honorarium, "50", "18"}};
    for (const auto& p : przypadki) {
        const OpisRejestru& o = Rejestr(p.rodzaj);
        // A row with key 1 already in each register makes the new contract take key 2.
        db().exec(QString("INSERT INTO %1 (%2) VALUES (1)").arg(o.tabela, o.klucz));
        const std::optional<int> id = NowaUmowa(db(), otworz(o), o, 7, QDate(2002, 2, 26));
        ASSERT_EQ(std::optional(2), id) << o.tabela.toStdString();
        const auto v = [&](const char* n) { return pole(o.tabela, o.klucz, 2, n); };
        // Surname and first name (from Imie_1) come from the person, the office id from his PRACPR
        // row, and the costs and tax rates from his rates for this kind; the fee kind takes 50 and
        // 18.
        EXPECT_EQ(db::Value("Kowal"), v("Naz"));
        EXPECT_EQ(db::Value("Jan"), v("Imie"));
        EXPECT_EQ(3, v("us_id").toInt());
        EXPECT_EQ(QDate(2002, 2, 26), v("data_zaw").toDate());
        EXPECT_TRUE(v("data_wyp").isNull());
        EXPECT_EQ(zl(p.kuz), v("wskkuz").toMoney());
        EXPECT_EQ(zl(p.pod), v("wskpod").toMoney());
        // Amounts start at zero and texts empty. Fgsp, an amount rather than a rate, starts at
        // zero too.
        for (const char* k : {"Brutto", "Netto", "Podatek", "koszt_uz", "przelewem"})
            EXPECT_EQ(Currency(), v(k).toMoney()) << k;
        EXPECT_EQ(db::Value(""), v("us_nazwa"));
        EXPECT_EQ(db::Value(""), v("Slownie2"));
        if (p.rodzaj != Rodzaj::Honorarium) {
            EXPECT_TRUE(v("data_od").isNull());
            EXPECT_EQ(zl("9,76"), v("wskfeprd").toMoney());
            EXPECT_EQ(zl("7,75"), v("wskubzdr").toMoney());
            EXPECT_EQ(Currency(), v("Fgsp").toMoney());
        }
        if (p.rodzaj == Rodzaj::Zlecenie) {
            EXPECT_EQ(0, v("paczka").toInt());
            EXPECT_EQ(db::Value("N"), v("wys_mcs"));
        }
        if (p.rodzaj == Rodzaj::Dzielo)
            EXPECT_EQ(db::Value(""), v("powierzono"));
    }
}

TEST_F(Rejestry, TheStoredSurnameStaysAfterThePersonsChange)
{
    osoba(7, "Kowal");
    const OpisRejestru& o = Rejestr(Rodzaj::Zlecenie);
    NowaUmowa(db(), otworz(o), o, 7, QDate(2002, 2, 26));
    db().exec("UPDATE PRACDP SET Naz = 'Nowak' WHERE PRC_ID = 7");
    // The list shows the surname stored on the contract when it was made, so a later change to the
    // person does not reach it.
    EXPECT_EQ(QString("KOWAL"), NazwiskoListy(ListaUmow(otworz(o), o).at(0).nazwisko));
}

TEST_F(Rejestry, SaveByKey)
{
    osoba(7, "Kowal");
    const OpisRejestru& o = Rejestr(Rodzaj::Zlecenie);
    db::Recordset& r = otworz(o);
    NowaUmowa(db(), r, o, 7, QDate(2002, 2, 26));
    NowaUmowa(db(), r, o, 7, QDate(2002, 2, 27));
    // Contract 1 gets costs of 162,58 and a NULL flag directly in the table; requery lets the
    // recordset see both.
    db().exec("UPDATE UZL SET koszt_uz = ?, wys_mcs = NULL WHERE UZLID = 1", {zl("162,58")});
    r.requery();
    r.moveFirst(); // the cursor stands elsewhere: the save finds its row by key
    r.moveNext();

    ZapisUmowy z;
    z.teksty = {{"uzl_nr", "U/1"}};
    z.daty = {{"data_wyp", QDate(2002, 3, 5)}, {"data_od", QDate()}};
    // Net and costs are given text that is no number; the checks below show that the net then
    // stores 0 while the costs keep their stored value.
    z.kwoty = {{"Brutto", "1000,00"}, {"Netto", "abc"}, {"koszt_uz", "abc"}, {"Podatek", "60,56"}};
    z.urzad = QString::fromUtf8("12. Pierwszy Urząd Skarbowy Radom");
    z.paczka = "abc";
    ASSERT_TRUE(ZapiszUmowe(db(), r, o, 1, z));
    const auto v = [&](const char* n) { return pole("UZL", "UZLID", 1, n); };
    EXPECT_EQ(db::Value("U/1"), v("uzl_nr"));
    EXPECT_EQ(QDate(2002, 3, 5), v("data_wyp").toDate());
    EXPECT_EQ(zl("1000"), v("Brutto").toMoney());
    EXPECT_EQ(db::Value("jeden tysiąc złotych zero groszy"), v("Slownie2"));
    EXPECT_EQ(Currency(), v("Netto").toMoney()) << "a net that is no number stores 0";
    EXPECT_EQ(db::Value(""), v("Slownie"));
    EXPECT_EQ(zl("162,58"), v("koszt_uz").toMoney()) << "other amounts keep their stored value";
    EXPECT_EQ(zl("60,56"), v("Podatek").toMoney());
    EXPECT_EQ(12, v("us_id").toInt());
    // The office text gives us_id 12 from its leading number, and the name is stored cut to its
    // first 20 characters.
    EXPECT_EQ(db::Value(QString::fromUtf8("12. Pierwszy Urząd S")), v("us_nazwa"));
    // A package that is no number stores 0.
    EXPECT_EQ(0, v("paczka").toInt());
    EXPECT_EQ(db::Value("N"), v("wys_mcs")) << "a Null flag is written N";
    EXPECT_EQ(db::Value(""), pole("UZL", "UZLID", 2, "uzl_nr")) << "the other contract is untouched";

    db().exec("UPDATE UZL SET wys_mcs = 'T' WHERE UZLID = 1");
    r.requery();
    // An empty office stores id 0 and an empty name.
    z.urzad = "";
    z.paczka = "12";
    ASSERT_TRUE(ZapiszUmowe(db(), r, o, 1, z));
    EXPECT_EQ(db::Value("T"), v("wys_mcs")) << "an unedited flag is not written";
    EXPECT_EQ(0, v("us_id").toInt());
    EXPECT_EQ(db::Value(""), v("us_nazwa"));
    EXPECT_EQ(12, v("paczka").toInt());
    z.wyslane = "N";
    ASSERT_TRUE(ZapiszUmowe(db(), r, o, 1, z));
    EXPECT_EQ(db::Value("N"), v("wys_mcs"));

    // A key with no row makes the save return false; deleting contract 1 leaves only contract 2.
    EXPECT_FALSE(ZapiszUmowe(db(), r, o, 9, z));
    EXPECT_TRUE(UsunUmowe(db(), r, o, 1));
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM UZL").toInt());
}

// A desk whose window read the contract before another desk stored its gross 1000,00: its
// clerk typed the employer's pension rate 20 and left it, then the employer's disability
// amount 5. The amounts his leavings compute come from the file's bill, his later typing
// kept; the other desk's gross stays; the recordset holds the row as the file does.
TEST_F(Rejestry, TheAmountsTheLeavingsComputeComeFromTheFile)
{
    osoba(7, "Kowal");
    const OpisRejestru& o = Rejestr(Rodzaj::Zlecenie);
    db::Recordset& r = otworz(o);
    NowaUmowa(db(), r, o, 7, QDate(2002, 2, 26));
    db().exec("UPDATE UZL SET Brutto = ? WHERE UZLID = 1", {zl("1000")});

    ZapisUmowy z;
    // z.kwoty follows PolaRachunku order and takes its texts from the recordset, which still holds
    // the gross 0,00 it read before the direct update. Indexing it by Pole below relies on
    // PolaRachunku listing the boxes in Pole order.
    for (const OpisPola& p : PolaRachunku())
        z.kwoty.emplace_back(p.pole, TekstKwoty(r, p.pole));
    z.kwoty[WskFEPRD].second = "20,00";
    z.kwoty[FRPRD].second = "5,00";
    // The leavings are listed in the order the clerk made them, each with the text he typed.
    z.wyjscia = {{WskFEPRD, "20"}, {FRPRD, "5"}};
    // The rule copies the texts into a Rachunek, runs PoWyjsciu and copies the boxes back. Both
    // copies run the full length of one into the other, so t must hold exactly as many texts as a
    // Rachunek has boxes.
    z.regula = [](std::vector<QString>& t, int i) {
        Rachunek b;
        std::copy(t.begin(), t.end(), b.begin());
        PoWyjsciu(b, Pole(i));
        std::copy(b.begin(), b.end(), t.begin());
    };
    // wyliczane names the columns computed by leaving the employer's pension rate.
    for (Pole p : WyliczanePo(WskFEPRD))
        z.wyliczane.push_back(PolaRachunku()[p].pole);
    // The predicate is false only for the two columns the clerk edited.
    const auto jakPokazane = [](const QString& pole) { return pole != "wskfeprd" && pole != "Frprd"; };
    ASSERT_TRUE(ZapiszUmowe(db(), r, o, 1, z, jakPokazane));

    const auto v = [&](const char* n) { return pole("UZL", "UZLID", 1, n).toMoney(); };
    EXPECT_EQ(zl("1000"), v("Brutto")) << "the other desk's gross stays";
    EXPECT_EQ(zl("20"), v("wskfeprd"));
    // 200 is 20 % of the file's gross of 1000, not of the 0,00 the recordset showed.
    EXPECT_EQ(zl("200"), v("Feprd")) << "from the file's gross";
    EXPECT_EQ(zl("97,6"), v("Feprc"));
    EXPECT_EQ(zl("5"), v("Frprd")) << "typed after the leaving that computed it";
    EXPECT_GT(v("Netto"), Currency());
    EXPECT_NE(db::Value(""), pole("UZL", "UZLID", 1, "Slownie")) << "the net's words follow it";
    EXPECT_EQ(zl("200"), r.value("Feprd").toMoney());
    EXPECT_EQ(v("Netto"), r.value("Netto").toMoney());
}

TEST_F(Rejestry, EmptyPackageAndFlagShowAsZeroAndN)
{
    // Apart from the key, the row's columns are NULL.
    db().exec("INSERT INTO UZL (UZLID, Brutto) VALUES (1, NULL)");
    db::Recordset& r = otworz(Rejestr(Rodzaj::Zlecenie));
    EXPECT_EQ(QString("0"), TekstPaczki(r));
    EXPECT_EQ(QString("N"), TekstWyslania(r));
    EXPECT_EQ(QString("0,00"), TekstKwoty(r, "Brutto"));
}

TEST(NumerUrzedu, TheNumberTheTextBeginsWith)
{
    // Only digits at the very start count: empty text, a leading space, or text before the number
    // all give 0.
    EXPECT_EQ(12, NumerUrzedu("12. Urząd"));
    EXPECT_EQ(0, NumerUrzedu(""));
    EXPECT_EQ(0, NumerUrzedu("Urząd 12"));
    EXPECT_EQ(0, NumerUrzedu(" 12"));
}

// Payments

class Platnosci : public Rejestry {
protected:
    // Adds a contract for person 1 to the register named by table (UZL, UOD, otherwise HON), with
    // tax 0, office 2 and surname Kowal unless given.
    void umowa(const char* tabela, int id, QDate zaw, const db::Value& wyp, const char* przelewem,
               const char* podatek = "0", const db::Value& usId = 2, const char* naz = "Kowal")
    {
        const OpisRejestru& o = Rejestr(QString(tabela) == "UZL"   ? Rodzaj::Zlecenie
                                        : QString(tabela) == "UOD" ? Rodzaj::Dzielo
                                                                   : Rodzaj::Honorarium);
        db().exec(QString("INSERT INTO %1 (%2, prc_id, Naz, data_zaw, data_wyp, przelewem, Podatek, us_id) "
                          "VALUES (?, 1, ?, ?, ?, ?, ?, ?)")
                      .arg(o.tabela, o.klucz),
                  {id, QString::fromUtf8(naz), zaw, wyp, zl(przelewem), zl(podatek), usId});
    }
    static QList<int> ids(const std::vector<UmowaPlatna>& u)
    {
        QList<int> out;
        for (const UmowaPlatna& x : u)
            out << x.id;
        return out;
    }
};

TEST_F(Platnosci, RangesCompareDatesWithBothEndsAndOnlyPaidContracts)
{
    const QDate luty(2002, 2, 26);
    umowa("HON", 5, luty, QDate(2002, 3, 5), "100");
    umowa("HON", 2, QDate(2002, 2, 1), db::null, "100");
    umowa("HON", 3, QDate(2002, 2, 28), QDate(2002, 3, 1), "100");
    umowa("HON", 4, luty, QDate(2002, 3, 5), "0");
    umowa("HON", 1, QDate(2002, 1, 31), QDate(2002, 2, 1), "100");
    umowa("HON", 6, QDate(2002, 3, 1), QDate(2002, 3, 1), "100");
    const OpisRejestru& o = Rejestr(Rodzaj::Honorarium);
    // Both end dates are included in the range. Contract 4, with a transfer of 0, is never listed,
    // and the results come in ascending key order (2, 3, 5), not by date.
    EXPECT_EQ((QList<int>{2, 3, 5}),
              ids(UmowyWZakresie(db(), o, WgDaty::Zawarcia, QDate(2002, 2, 1), QDate(2002, 2, 28))));
    EXPECT_EQ((QList<int>{5}), ids(UmowyWZakresie(db(), o, WgDaty::Zawarcia, luty, luty))) << "one day";
    // contract 1, made in January and paid out in February
    EXPECT_EQ((QList<int>{1}), ids(UmowyWZakresie(db(), o, WgDaty::Zawarcia, QDate(2002, 1, 1), QDate(2002, 1, 31))));
    // By payout date, contract 1 falls in February. For March the keys again come in ascending
    // order, 3, 5, 6.
    EXPECT_EQ((QList<int>{1}), ids(UmowyWZakresie(db(), o, WgDaty::Wyplaty, QDate(2002, 2, 1), QDate(2002, 2, 28))));
    EXPECT_EQ((QList<int>{3, 5, 6}),
              ids(UmowyWZakresie(db(), o, WgDaty::Wyplaty, QDate(2002, 3, 1), QDate(2002, 3, 31))))
        << "no payout date matches no range";
}

TEST_F(Platnosci, TaxPerOfficeInTheOrderOfFirstOccurrence)
{
    std::vector<UmowaPlatna> u;
    const struct {
        int us;
        const char* podatek;
    } wiersze[] = {{2, "10"}, {2, "20"}, {2, "30"}, {5, "7"}, {2, "1"}, {2, "2"}, {8, "5"}, {8, "-5"}, {0, "40"}};
    int id = 0;
    for (const auto& w : wiersze) {
        UmowaPlatna x;
        x.id = ++id;
        x.usId = w.us;
        x.podatek = zl(w.podatek);
        u.push_back(x);
    }
    // Office 2 sums 10 + 20 + 30 + 1 + 2 = 63 and comes first, and office 5 gives 7. Office 8's 5
    // and −5 cancel out. The contract with office 0 goes to bezUrzedu.
    const PodzialPodatku p = PodatkiUrzedow(u);
    ASSERT_EQ(2u, p.urzedy.size()) << "office 8 sums to 0 and gets no order";
    EXPECT_EQ(2, p.urzedy[0].usId);
    EXPECT_EQ(zl("63"), p.urzedy[0].suma);
    EXPECT_EQ(5, p.urzedy[1].usId);
    EXPECT_EQ(zl("7"), p.urzedy[1].suma);
    EXPECT_EQ((QList<int>{9}), ids(p.bezUrzedu));
}

TEST_F(Platnosci, MulticashTakesUnsentContractsOfThePackageAndDate)
{
    const QDate d(2002, 2, 26);
    const struct {
        int id;
        const char* wys;
        int paczka;
        db::Value wyp;
        const char* przelewem;
    } wiersze[] = {
        {4, "N", 1, d, "100"},        {2, "t", 1, d, "100"},
        {3, "N", 2, d, "100"},        {5, "N", 1, QDate(2002, 2, 27), "100"},
        {6, "N", 1, db::null, "100"}, {7, "N", 1, d, "0"},
        {1, "N", 1, d, "50"},
    };
    for (const auto& w : wiersze)
        db().exec("INSERT INTO UZL (UZLID, prc_id, wys_mcs, paczka, data_wyp, przelewem) VALUES (?, 1, ?, ?, ?, ?)",
                  {w.id, w.wys, w.paczka, w.wyp, zl(w.przelewem)});
    db().exec("INSERT INTO UZL (UZLID, prc_id, wys_mcs, paczka, data_wyp, przelewem) VALUES (8, 1, NULL, 1, ?, 1)",
              {d});
    // Only contracts 1 and 4 have flag N, package 1, payout on the date and a transfer above zero.
    // Lowercase t counts as sent, and row 8, whose flag is NULL, is not taken either.
    EXPECT_EQ((QList<int>{1, 4}), ids(UmowyDoMCS(db(), 1, d)));

    db::Recordset& r = otworz(Rejestr(Rodzaj::Zlecenie));
    // OznaczWyslane sets the flag to T through the recordset, after which no contract of that
    // package and date remains.
    OznaczWyslane(r, {1, 4});
    EXPECT_EQ(db::Value("T"), pole("UZL", "UZLID", 4, "wys_mcs"));
    EXPECT_TRUE(UmowyDoMCS(db(), 1, d).empty());
}

TEST(ListaUmow, OneLinePerContract)
{
    UmowaPlatna a;
    a.dataZaw = QDate(2002, 2, 26);
    a.nazwisko = QString::fromUtf8("Łęcki");
    UmowaPlatna b;
    b.dataZaw = QDate(2002, 3, 5);
    b.nazwisko = "Nowak";
    // The header comes first, then one line per contract joined by newlines, each with the date as
    // dd-MM-yyyy and the surname in capitals.
    EXPECT_EQ(QString::fromUtf8("Nagłówek:\n26-02-2002 ŁĘCKI\n05-03-2002 NOWAK"),
              ListaUmowKomunikat("Nagłówek:", {a, b}));
}

} // namespace
