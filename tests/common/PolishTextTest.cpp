#include "common/PolishText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace conv;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(PolishCase, UpperAndLowerIncludePolishLetters)
{
    EXPECT_EQ(u8("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), plUpper(u8("Zażółć gęślą jaźń")));
    EXPECT_EQ(u8("zażółć gęślą jaźń"), plLower(u8("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")));
}

TEST(PolishCompare, EqualityWithAndWithoutCase)
{
    EXPECT_TRUE(plEqualsNoCase(u8("Łódź"), u8("ŁÓDŹ")));
    EXPECT_TRUE(plEqualsNoCase(u8("admin"), u8("ADMIN")));
    EXPECT_FALSE(plEqualsNoCase(u8("Lodz"), u8("Łódź")));
    EXPECT_FALSE(plEqualsNoCase(u8("Łódź"), u8("Łódź ")));
    EXPECT_TRUE(plEqualsExact(u8("Hasło"), u8("Hasło")));
    EXPECT_FALSE(plEqualsExact(u8("Hasło"), u8("hasło")));
}

TEST(PolishOrder, LettersWithDiacriticsFollowTheirBaseLetter)
{
    struct Row {
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {"Lucyna", "Łukasz"},
        {"Łukasz", "Marek"},
        {"Lz", "Ła"}, // ł is a letter of its own, after all of l
        {"a", "ą"},
        {"ą", "b"},
        {"Cz", "Ć"},
        {"ez", "ę"},
        {"nz", "ń"},
        {"oz", "ó"},
        {"sz", "ś"},
        {"z", "ź"},
        {"ź", "ż"},
        {"ŹRÓDŁO", "żaba"},
        {"Zz", "źle"},
        {"Nowak", "nowakowski"}, // a prefix first, whatever the case
        {"ANNA", "anna"},        // equal but for case: upper case first, ties are stable
        {"Ab", "ac"},            // case does not decide before the letters do
        {"12", "a"},             // digits before letters
        {"Kowalski Jan", "Kowalski, Jan"},
    };
    for (const Row& r : rows) {
        EXPECT_LT(plCompare(u8(r.before), u8(r.after)), 0) << r.before << " < " << r.after;
        EXPECT_GT(plCompare(u8(r.after), u8(r.before)), 0) << r.after << " > " << r.before;
        EXPECT_LT(plSortKey(u8(r.before)), plSortKey(u8(r.after))) << r.before << " < " << r.after;
    }
    EXPECT_EQ(0, plCompare(u8("Żak"), u8("Żak")));
    EXPECT_EQ(0, plCompareNoCase(u8("ŻAK"), u8("żak")));
    EXPECT_NE(0, plCompare(u8("ŻAK"), u8("żak")));
}

TEST(PolishOrder, SortingAListGivesTheAlphabet)
{
    const QStringList expected = {u8("a"), u8("Ą"), u8("b"), u8("c"), u8("ć"), u8("d"), u8("e"), u8("ę"), u8("f"),
                                  u8("g"), u8("h"), u8("i"), u8("j"), u8("k"), u8("l"), u8("ł"), u8("m"), u8("n"),
                                  u8("ń"), u8("o"), u8("Ó"), u8("p"), u8("q"), u8("r"), u8("s"), u8("ś"), u8("t"),
                                  u8("u"), u8("v"), u8("w"), u8("x"), u8("y"), u8("z"), u8("ź"), u8("Ż")};
    QStringList list = expected;
    std::mt19937 rng(7);
    std::shuffle(list.begin(), list.end(), rng);
    plSort(list);
    EXPECT_EQ(expected, list);

    QStringList byKey = expected;
    std::shuffle(byKey.begin(), byKey.end(), rng);
    std::sort(byKey.begin(), byKey.end(),
              [](const QString& x, const QString& y) { return plSortKey(x) < plSortKey(y); });
    EXPECT_EQ(expected, byKey);
}

TEST(PolishOrder, NamesSortedLikeThePayrollLists)
{
    QStringList names = {u8("Marek"),      u8("Łukasz"), u8("lucyna"), u8("Żaneta"), u8("Zenon"),
                         u8("Ściegienny"), u8("Sowa"),   u8("Ćwik"),   u8("Cichy"),  u8("Lucyna")};
    plSort(names);
    const QStringList expected = {u8("Cichy"), u8("Ćwik"), u8("Lucyna"),     u8("lucyna"), u8("Łukasz"),
                                  u8("Marek"), u8("Sowa"), u8("Ściegienny"), u8("Zenon"),  u8("Żaneta")};
    EXPECT_EQ(expected, names);
}

} // namespace

// A counted noun takes the few-form only for a count ending in 2-4 outside the teens.
TEST(PolishCount, TheNounTakesTheFormOfItsCount)
{
    const std::pair<qint64, const char*> przypadki[] = {
        {0, "0 plików"},    {1, "1 plik"},       {2, "2 pliki"},      {4, "4 pliki"},
        {5, "5 plików"},    {11, "11 plików"},   {12, "12 plików"},   {14, "14 plików"},
        {21, "21 plików"},  {22, "22 pliki"},    {25, "25 plików"},   {101, "101 plików"},
        {104, "104 pliki"}, {112, "112 plików"}, {113, "113 plików"}, {1002, "1002 pliki"},
    };
    for (const auto& [liczba, tekst] : przypadki)
        EXPECT_EQ(QString::fromUtf8(tekst), conv::plCount(liczba, u"plik", u"pliki", u"plików"));
}
