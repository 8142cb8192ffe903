/*
 * Tests the settings store: turning setting texts into typed values (whole numbers, amounts,
 * flags, texts, dates) and back, joining and splitting arrays, and loading, defaulting and saving
 * the numbered rows of table KON through a recordset. The fixture builds a database from the
 * config schema and opens the KON recordset in SetUp. Its helpers insert raw rows and reopen the
 * recordset, read stored values straight by SQL, or save and then reload from a fresh recordset.
 * WczytajStale returns the numbers of rows whose text did not convert, so an empty result means
 * every stored text was accepted.
 */
#include "config/modKonfig.h"

#include "support/QtPrinters.h"
#include "config/ConfigSchema.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <set>

using namespace config;

namespace config {
// Lets gtest show a Wartosc in failure messages as its stored text between angle brackets, so an
// empty value prints as <>.
void PrintTo(const Wartosc& w, std::ostream* os) { *os << '<' << WartoscNaTekst(w).toStdString() << '>'; }
} // namespace config

namespace testkonfig {

// Passed to every load and default call; setting 701 takes it as its default, as the empty-table
// test checks.
const QString Folder = QStringLiteral("/opt/morwik");

// Builds expected amounts from Polish-form literals, with a comma as the decimal separator.
Currency kwota(const char16_t* t) { return *Currency::parse(QStringView(t)); }

class Konfig : public ::testing::Test {
protected:
    // Each test gets its own database built from the config schema, so rows written by one test
    // never reach another.
    std::unique_ptr<db::Database> db = testdb::with(config::schemaTables());
    db::Recordset rsKON{QStringLiteral("rsKON")};
    Stale s;

    void SetUp() override { rsKON.openTable(*db, QStringLiteral("KON")); }

    // Rows put into the table before the recordset is opened, as an older program left them.
    void wstaw(std::initializer_list<std::pair<int, db::Value>> wiersze)
    {
        // The recordset is closed while rows go in by plain SQL and reopened afterwards, so
        // loading meets them as rows already in the table.
        rsKON.close();
        for (const auto& [num, wart] : wiersze)
            db->exec(QStringLiteral("INSERT INTO KON (Num, Wart) VALUES (?, ?)"), {num, wart});
        rsKON.openTable(*db, QStringLiteral("KON"));
    }
    // Reads the stored value by SQL rather than through the recordset, so checks see what was
    // actually written to the table.
    db::Value wart(int num) { return db->scalar(QStringLiteral("SELECT Wart FROM KON WHERE Num = ?"), {num}); }
    bool jest(int num)
    {
        // Compares with exactly 1, so a duplicated row would also fail the check.
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM KON WHERE Num = ?"), {num}).toInt() == 1;
    }
    long long wiersze() { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM KON")).toInt(); }
    // Saves, then loads into fresh variables from a fresh recordset, as the next start does.
    Stale zapiszIWczytaj(const Stale& zmienione)
    {
        ZapiszStale(rsKON, zmienione);
        rsKON.close();
        // Reopening means the reload below converts the stored texts rather than reusing anything
        // held by the recordset.
        rsKON.openTable(*db, QStringLiteral("KON"));
        Stale nowe;
        // An empty list means every text that ZapiszStale wrote converts back on the next start.
        EXPECT_TRUE(WczytajStale(rsKON, nowe, Folder).empty());
        return nowe;
    }
};

// std::nullopt marks a rejected text, while an empty Wartosc() is an accepted "no date". Halves
// round to even: "2,5" gives 2 and "3,5" gives 4. "40000" is rejected because it exceeds 32767,
// the largest int16. "1.5" is rejected because only a comma separates decimals. Any nonzero number
// is a true flag, as "-1" shows. A date that does not exist yields an empty value, not a
// rejection.
TEST(TekstNaWartosc, ReadsEachKindInThePolishForms)
{
    struct Row {
        const char* nazwa;
        Rodzaj rodzaj;
        const char16_t* tekst;
        std::optional<Wartosc> wynik;
    };
    const Row rows[] = {
        {"whole", Rodzaj::W, u"35", Wartosc(std::int16_t(35))},
        {"whole, negative", Rodzaj::W, u"-2", Wartosc(std::int16_t(-2))},
        {"whole, half to even", Rodzaj::W, u"2,5", Wartosc(std::int16_t(2))},
        {"whole, half to even up", Rodzaj::W, u"3,5", Wartosc(std::int16_t(4))},
        {"whole, out of range", Rodzaj::W, u"40000", std::nullopt},
        {"whole, empty", Rodzaj::W, u"", std::nullopt},
        {"whole, decimal point", Rodzaj::W, u"1.5", std::nullopt},
        {"amount", Rodzaj::A, u"436,2", Wartosc(kwota(u"436,20"))},
        {"amount, whole", Rodzaj::A, u"5000", Wartosc(kwota(u"5000"))},
        {"amount, negative", Rodzaj::A, u"-1,50", Wartosc(kwota(u"-1,5"))},
        {"amount, no number", Rodzaj::A, u"abc", std::nullopt},
        {"flag, any case", Rodzaj::F, u"true", Wartosc(true)},
        {"flag, False", Rodzaj::F, u"FALSE", Wartosc(false)},
        {"flag, number", Rodzaj::F, u"-1", Wartosc(true)},
        {"flag, zero", Rodzaj::F, u"0", Wartosc(false)},
        {"flag, empty", Rodzaj::F, u"", std::nullopt},
        {"flag, word", Rodzaj::F, u"Tak", std::nullopt},
        {"text keeps its spaces", Rodzaj::T, u" a ", Wartosc(QStringLiteral(" a "))},
        {"date dd-mm-yyyy", Rodzaj::D, u"31-05-2001", Wartosc(QDate(2001, 5, 31))},
        {"date yyyy-mm-dd", Rodzaj::D, u"2001-05-31", Wartosc(QDate(2001, 5, 31))},
        {"date dd/mm/yyyy", Rodzaj::D, u"31/05/2001", Wartosc(QDate(2001, 5, 31))},
        {"date that does not exist", Rodzaj::D, u"31-02-2001", Wartosc()},
        {"no date", Rodzaj::D, u"", Wartosc()},
    };
    // The row's name is streamed so that a failure identifies its case.
    for (const Row& r : rows)
        EXPECT_EQ(r.wynik, TekstNaWartosc(r.rodzaj, QString::fromUtf16(r.tekst))) << r.nazwa;
}

// Amounts always carry two decimals after a comma, flags are capitalised, dates are written
// dd-mm-yyyy, and an empty value gives a null QString.
TEST(WartoscNaTekst, WritesEachKind)
{
    EXPECT_EQ(QStringLiteral("-7"), WartoscNaTekst(Wartosc(std::int16_t(-7))));
    EXPECT_EQ(QStringLiteral("436,20"), WartoscNaTekst(Wartosc(kwota(u"436,2"))));
    EXPECT_EQ(QStringLiteral("5000,00"), WartoscNaTekst(Wartosc(kwota(u"5000"))));
    EXPECT_EQ(QStringLiteral("-1,50"), WartoscNaTekst(Wartosc(kwota(u"-1,5"))));
    EXPECT_EQ(QStringLiteral("True"), WartoscNaTekst(Wartosc(true)));
    EXPECT_EQ(QStringLiteral("False"), WartoscNaTekst(Wartosc(false)));
    EXPECT_EQ(QStringLiteral("05-03-2024"), WartoscNaTekst(Wartosc(QDate(2024, 3, 5))));
    EXPECT_EQ(QString(), WartoscNaTekst(Wartosc()));
}

// Text elements are trimmed when joined (" A " becomes "A"), and an empty element keeps its empty
// field. When any element holds a comma, as "SGP*1,5" does, SeparatorListy joins the elements
// instead. TekstNaTablice then splits on it and restores the same three elements, including the
// trailing empty one.
TEST(TablicaNaTekst, JoinsWithCommasUnlessAnElementHoldsOne)
{
    const std::array<std::int16_t, 4> liczby{1, 0, 12, 0};
    EXPECT_EQ(QStringLiteral("1,0,12,0"), TablicaNaTekst(liczby));
    const std::array<QString, 3> teksty{QStringLiteral("SGP*2"), QString(), QStringLiteral(" A ")};
    EXPECT_EQ(QStringLiteral("SGP*2,,A"), TablicaNaTekst(teksty));

    const std::array<QString, 3> wzory{QStringLiteral("SGP*1,5"), QStringLiteral("SGP*2"), QString()};
    const QString tekst = TablicaNaTekst(wzory);
    EXPECT_EQ(QStringLiteral("SGP*1,5") + SeparatorListy + QStringLiteral("SGP*2") + SeparatorListy, tekst);
    std::array<QString, 3> z;
    TekstNaTablice(tekst, z);
    EXPECT_EQ(wzory, z);
}

// Each row starts from {7,7,7,7}. With fewer fields, only the leading elements change: "3,5" gives
// {3,5,7,7}. Extra fields are dropped. An empty text succeeds and changes nothing. One bad field
// returns false and leaves every element untouched, so conversion is all or nothing.
TEST(TekstNaTablice, FillsTheElementsThatHaveAField)
{
    struct Row {
        const char* tekst;
        bool ok;
        std::array<std::int16_t, 4> wynik;
    };
    const Row rows[] = {
        {"3,5", true, {3, 5, 7, 7}},  {"1,2,3,4,5,6", true, {1, 2, 3, 4}},
        {"", true, {7, 7, 7, 7}},     {"3,,5", false, {7, 7, 7, 7}}, // an empty field does not convert: nothing changes
        {"3,x", false, {7, 7, 7, 7}},
    };
    for (const Row& r : rows) {
        std::array<std::int16_t, 4> l{7, 7, 7, 7};
        EXPECT_EQ(r.ok, TekstNaTablice(QString::fromLatin1(r.tekst), l)) << r.tekst;
        EXPECT_EQ(r.wynik, l) << r.tekst;
    }
    // Text fields are not trimmed on reading, so "a, b" gives " b", and the third element keeps
    // "z".
    std::array<QString, 3> t{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    TekstNaTablice(QStringLiteral("a, b"), t);
    EXPECT_EQ((std::array<QString, 3>{QStringLiteral("a"), QStringLiteral(" b"), QStringLiteral("z")}), t);
}

// Loading an empty table writes the version into row 0 and the default of each catalogue setting
// in TekstDoZapisu form. Settings handled as Obsluga::Osobna are skipped by the check.
TEST_F(Konfig, AnEmptyTableGetsTheVersionAndEveryDefault)
{
    EXPECT_TRUE(WczytajStale(rsKON, s, Folder).empty());
    EXPECT_EQ(QStringLiteral("1.1 (312)"), wart(0).toText());
    EXPECT_EQ(QStringLiteral("1.1 (312)"), s.WersjaBazy);
    EXPECT_EQ(209, wiersze()); // 0..701 without 998 and 999
    EXPECT_FALSE(jest(998));
    EXPECT_FALSE(jest(999));
    for (const Ustawienie& u : katalog()) {
        if (u.obsluga != Obsluga::Osobna && u.numer != 0)
            EXPECT_EQ(TekstDoZapisu(u.numer, u.tekstDomyslny(Folder)), wart(u.numer).toText()) << u.numer;
    }
    EXPECT_EQ(QStringLiteral("19"), wart(42).toText());
    // Setting 210's default is an empty text, stored as an empty string rather than NULL.
    EXPECT_EQ(QString(), wart(210).toText());
    EXPECT_FALSE(wart(210).isNull());
    EXPECT_EQ(Folder, wart(701).toText());

    Stale domyslne;
    // Comparing with UstawDomyslne shows that defaults written and reloaded through the table
    // equal the defaults set directly.
    UstawDomyslne(domyslne, Folder);
    EXPECT_EQ(kwota(u"19"), s.PodatekG1);
    EXPECT_EQ(QString(), s.SymbolKarty[0]);
    EXPECT_EQ(domyslne.KwotaZmniejszajaca, s.KwotaZmniejszajaca);
    EXPECT_EQ(domyslne.SymbolKarty, s.SymbolKarty);
    EXPECT_EQ(domyslne.WzorPodatkuG3, s.WzorPodatkuG3);
    EXPECT_EQ(domyslne.DanePlatnikaPIT, s.DanePlatnikaPIT);
}

// Each kind loads from its stored text. In the array from "3,5", the missing fields stay 0. A
// nonexistent date gives nullopt, a text list splits on commas keeping the leading space, and the
// empty row 107 leaves SklSrL4[0] at 0.
TEST_F(Konfig, StoredTextsLoadByKind)
{
    wstaw({{0, QStringLiteral("1.0 (100)")},
           {63, QStringLiteral("436,2")},
           {700, QStringLiteral("true")},
           {104, QStringLiteral("3,5")},
           {105, QStringLiteral("1,2,3,4,5,6")},
           {404, QStringLiteral("31-02-2001")},
           {405, QStringLiteral("2001-05-31")},
           {253, QStringLiteral("Nocne, święta")},
           {107, QString()}});
    EXPECT_TRUE(WczytajStale(rsKON, s, Folder).empty());
    EXPECT_EQ(QStringLiteral("1.0 (100)"), wart(0).toText()); // never rewritten
    EXPECT_EQ(kwota(u"436,20"), s.KwotaZmniejszajaca);
    EXPECT_TRUE(s.PytajArch);
    EXPECT_EQ((std::array<std::int16_t, 4>{3, 5, 0, 0}), s.SklL4Prd);
    EXPECT_EQ((std::array<std::int16_t, 4>{1, 2, 3, 4}), s.SklL4ZUS);
    EXPECT_EQ(std::nullopt, s.DataPowstObowOplSkl);
    EXPECT_EQ(QDate(2001, 5, 31), s.DataRozpWykDzial);
    EXPECT_EQ(QStringLiteral("Nocne"), s.NazwaNGS[0]);
    EXPECT_EQ(QStringLiteral(" święta"), s.NazwaNGS[1]);
    EXPECT_EQ(std::int16_t(0), s.SklSrL4[0]);

    // Saving rewrites each value in its canonical form: "436,2" becomes "436,20", "true" becomes
    // "True", the array is padded to "3,5,0,0", the impossible date becomes empty and the ISO date
    // becomes dd-mm-yyyy.
    ZapiszStale(rsKON, s);
    EXPECT_EQ(QStringLiteral("436,20"), wart(63).toText());
    EXPECT_EQ(QStringLiteral("True"), wart(700).toText());
    EXPECT_EQ(QStringLiteral("3,5,0,0"), wart(104).toText());
    EXPECT_EQ(QString(), wart(404).toText());
    EXPECT_EQ(QStringLiteral("31-05-2001"), wart(405).toText());
}

// Row 0 is added with an empty text, because the version is only written into a table that was
// empty.
TEST_F(Konfig, ATableWithRowsButNoVersionGetsAnEmptyRow0)
{
    wstaw({{1, QStringLiteral("4")}});
    WczytajStale(rsKON, s, Folder);
    EXPECT_TRUE(jest(0));
    EXPECT_EQ(QString(), wart(0).toText());
    EXPECT_EQ(std::int16_t(4), s.NrSklPlacaZas); // an existing row wins over the default
}

// Rows are rejected for text that is not a number ("abc"), an empty text, NULL, a value beyond
// int16 ("99999") and an empty list field ("1,,2"). The NULL in row 315 does not appear in the
// returned list.
TEST_F(Konfig, ATextThatDoesNotConvertTakesTheDefault)
{
    wstaw({{63, QStringLiteral("abc")},
           {65, QString()},
           {67, db::Value()},
           {1, QStringLiteral("99999")},
           {252, QStringLiteral("1,,2")},
           {74, db::Value()},
           {315, db::Value()}});
    // Presetting nines lets the checks below show that the rejected row 252 left the array as it
    // was.
    s.NrNGS = {9, 9, 9, 9, 9, 9, 9};
    const std::vector<int> zle = WczytajStale(rsKON, s, Folder);
    // The numbers come back in ascending order, not in the order the rows were inserted.
    EXPECT_EQ((std::vector<int>{1, 63, 65, 67, 74, 252}), zle);
    EXPECT_EQ(kwota(u"436,2"), s.KwotaZmniejszajaca);
    EXPECT_FALSE(s.BlokujUbruttowienie);
    EXPECT_TRUE(s.AktRejPrzepDni);
    EXPECT_EQ(std::int16_t(1), s.NrSklPlacaZas);
    EXPECT_EQ(QString(), s.WzorSposPrzelSr);
    EXPECT_EQ(std::int16_t(9), s.NrNGS[0]); // the list's default sets nothing
    EXPECT_EQ(std::nullopt, s.DanePlatnikaOsoby[4].data());
    EXPECT_EQ(QStringLiteral("abc"), wart(63).toText()); // the table keeps what it holds
}

// Formula lists holding commas and folders of 90 characters survive a save and reload whole, while
// DaneFirmy[0] is cut to 60 characters when stored.
TEST_F(Konfig, FormulaListsAndLongFoldersSurviveASave)
{
    WczytajStale(rsKON, s, Folder);
    s.RowNGRob = {QStringLiteral("SGP*1,5"), QStringLiteral("SGP*2"), QStringLiteral("SGP*1,25")};
    s.NazwaNGS = {QStringLiteral("A"), QString(), QStringLiteral("B"), QString(), QString(), QString(), QString()};
    for (int g = 0; g < 7; ++g)
        s.RowNG4[g] = QStringLiteral("SGP*1,%1+DD%2*0,25").arg(g + 1).arg(g + 10); // 119 characters joined
    s.NrNGS = {1, 0, 12, 0, 0, 0, 3};
    const QString folder =
        QStringLiteral("/home/kadry/Dokumenty/Morwik 2001/Archiwum bazy danych/Kopie zapasowe/rok 2001/miesiąc 012");
    // The test stops here if the folder's length differs, since the round trip is meant to cover a
    // 90-character text.
    ASSERT_EQ(90, folder.size());
    s.SciezkaArch = folder;
    s.SciezkaKDU = folder + QStringLiteral("/KDU");
    s.MCSSciezka = folder + QStringLiteral("/Multicash");
    const QString dlugi = QString(70, QLatin1Char('x'));
    s.DaneFirmy[0] = dlugi;

    const Stale nowe = zapiszIWczytaj(s);
    EXPECT_EQ(s.RowNGRob, nowe.RowNGRob);
    EXPECT_EQ(s.SciezkaArch, nowe.SciezkaArch);
    EXPECT_EQ(s.SciezkaKDU, nowe.SciezkaKDU); // setting 425
    EXPECT_EQ(s.MCSSciezka, nowe.MCSSciezka); // setting 605
    EXPECT_EQ(s.RowNG4, nowe.RowNG4);
    // A text list keeps an empty field for each empty element.
    EXPECT_EQ(QStringLiteral("A,,B,,,,"), wart(253).toText());
    EXPECT_EQ(QStringLiteral("1,0,12,0,0,0,3"), wart(252).toText());
    EXPECT_EQ(dlugi.left(60), wart(300).toText());
    EXPECT_EQ(dlugi, s.DaneFirmy[0]); // the variable keeps all 70 until the next start
    EXPECT_EQ(dlugi.left(60), nowe.DaneFirmy[0]);
}

// Each element of a mixed group is stored in its own kind's form: the flag as "True", the date as
// dd-mm-yyyy.
TEST_F(Konfig, GroupsOfMixedKindsRoundTrip)
{
    WczytajStale(rsKON, s, Folder);
    s.DanePlatnikaPIT[3] = Wartosc(true);
    s.DanePlatnikaPIT[5] = Wartosc(QDate(1999, 12, 31));
    s.DanePlatnikaOsoby[0] = Wartosc(QStringLiteral("Nowak"));
    s.PITKuz1 = kwota(u"102,25");
    const Stale nowe = zapiszIWczytaj(s);
    EXPECT_EQ(QStringLiteral("True"), wart(503).toText());
    EXPECT_EQ(QStringLiteral("31-12-1999"), wart(505).toText());
    EXPECT_EQ(s.DanePlatnikaPIT, nowe.DanePlatnikaPIT);
    EXPECT_EQ(s.DanePlatnikaOsoby, nowe.DanePlatnikaOsoby);
    EXPECT_EQ(s.PITKuz1, nowe.PITKuz1);
}

TEST_F(Konfig, ZapiszStaleWritesTheWindowsSettingsOnly)
{
    UstawDomyslne(s, Folder);
    ZapiszStale(rsKON, s);
    // 204 rows are the 209 that loading writes, less row 0 and rows 550 to 553.
    EXPECT_EQ(204, wiersze());
    for (int n : {0, 550, 551, 552, 553, 998, 999})
        EXPECT_FALSE(jest(n)) << n;

    // Rows put in directly are kept by the next save: 551 and 999 still hold what was inserted,
    // though WzorPodatkuG1 changed in between.
    wstaw({{551, QStringLiteral("DOCH*0,2")}, {999, QStringLiteral("100000000000000")}});
    s.WzorPodatkuG1 = QStringLiteral("DOCH*0,3");
    ZapiszStale(rsKON, s);
    EXPECT_EQ(QStringLiteral("DOCH*0,2"), wart(551).toText());
    EXPECT_EQ(QStringLiteral("100000000000000"), wart(999).toText());
}

TEST_F(Konfig, SingleSettingsAreReadAndWrittenOnTheirOwn)
{
    QString kedu;
    // With row 999 absent, PobierzStala still succeeds and hands back the given default.
    EXPECT_TRUE(PobierzStala(rsKON, 999, QStringLiteral("000000000000000"), &kedu));
    EXPECT_EQ(QStringLiteral("000000000000000"), kedu);
    ZapiszStala(rsKON, 999, Wartosc(QStringLiteral(" 010000000000000 ")));
    // The written text is trimmed of its surrounding spaces.
    EXPECT_EQ(QStringLiteral("010000000000000"), wart(999).toText());

    std::array<std::int16_t, 4> odliczenia{2, 0, 5, 0};
    ZapiszStala(rsKON, 550, Wartosc(TablicaNaTekst(odliczenia)));
    EXPECT_EQ(QStringLiteral("2,0,5,0"), wart(550).toText());
    // An empty value is stored as an empty text.
    ZapiszStala(rsKON, 404, Wartosc());
    EXPECT_EQ(QString(), wart(404).toText());
    // Only the three numbers touched exist, so these calls write no other row of the catalogue.
    EXPECT_EQ(3, wiersze());
}

} // namespace testkonfig
