/*
 * Tests PrzygotujSzukanie and ZnajdzNaLiscie. PrzygotujSzukanie turns a typed search into the text
 * to look for and the list column to look in, or gives nothing for a number out of range.
 * ZnajdzNaLiscie returns the index of the first list entry, in list order, whose text in that
 * column begins with the prepared text. A number is matched against the number column in the
 * list's own picture, and any other text against surnames.
 */
#include "support/QtPrinters.h"
#include "employees/SzukajPracownika.h"

#include <gtest/gtest.h>

namespace {

using employees::KolumnaListy;

TEST(PrzygotujSzukanie, NumbersBecomeTheListPictureOtherTextsSearchSurnames)
{
    // Each case gives the typed text, the prepared text and the column. Numbers are padded to
    // three digits, with a minus sign in front ("7" → "007", "-5" → "-005"), and longer numbers
    // are kept whole ("32767"). The decimal comma's fraction is dropped ("12,5" → "012", "13,5" →
    // "013"), and surrounding spaces are ignored. Text with a dot, or with letters outside an
    // exponent, searches surnames.
    const struct {
        const char* szukany;
        const char* tekst;
        KolumnaListy kolumna;
    } cases[] = {
        {"7", "007", KolumnaListy::Numer},      {"12,5", "012", KolumnaListy::Numer},
        {"13,5", "013", KolumnaListy::Numer},   {"-5", "-005", KolumnaListy::Numer},
        {" 12 ", "012", KolumnaListy::Numer},   {"32767", "32767", KolumnaListy::Numer},
        {"12a", "12a", KolumnaListy::Nazwisko}, {"abc", "abc", KolumnaListy::Nazwisko},
        {"1.5", "1.5", KolumnaListy::Nazwisko}, {"1e3", "1000", KolumnaListy::Numer},
        {"1,5E1", "001", KolumnaListy::Numer},  {"e3", "e3", KolumnaListy::Nazwisko},
    };
    for (const auto& c : cases) {
        const auto s = employees::PrzygotujSzukanie(QString::fromUtf8(c.szukany));
        ASSERT_TRUE(s) << c.szukany;
        EXPECT_EQ(QString::fromUtf8(c.tekst), s->tekst) << c.szukany;
        EXPECT_EQ(c.kolumna, s->kolumna) << c.szukany;
    }
    // 32767 is accepted, but 99999 and -32769 give no search at all.
    EXPECT_EQ(std::nullopt, employees::PrzygotujSzukanie("99999"));
    EXPECT_EQ(std::nullopt, employees::PrzygotujSzukanie("-32769"));
}

TEST(ZnajdzNaLiscie, FirstEntryInListOrderThatBeginsWithTheText)
{
    // The list stays in this order, unsorted, so "first" means first here.
    const std::vector<employees::PozycjaListy> lista = {
        {"070", "ŁUKASZEWSKI"}, {"007", "ABCXY"}, {"100", "ABCDE"}, {"1000", "ZAK"}};
    const auto znajdz = [&](const char* szukany) {
        return employees::ZnajdzNaLiscie(lista, *employees::PrzygotujSzukanie(QString::fromUtf8(szukany)));
    };
    // "7" becomes "007", which matches entry 1 and not the "070" before it.
    EXPECT_EQ(1u, znajdz("7"));
    EXPECT_EQ(1u, znajdz("abc")); // the first in this order
    // "100" matches "100" before "1000".
    EXPECT_EQ(2u, znajdz("100"));
    // The surname match ignores case, even for Polish letters: "łuk" finds "ŁUKASZEWSKI".
    EXPECT_EQ(0u, znajdz("łuk"));
    EXPECT_EQ(std::nullopt, znajdz("12a"));
    // "8" becomes "008", which begins no number on the list.
    EXPECT_EQ(std::nullopt, znajdz("8"));
}

} // namespace
