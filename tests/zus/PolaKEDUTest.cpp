/*
 * Checks the pure helpers that format KEDU field values. Amounts are written as whole grosze
 * fitted to a fixed width, and dates in day-first or year-first order, with a null date written as
 * blanks. Text is cut or space-padded to its width, digits are taken out of text, a yes-mark
 * becomes "X", and the education code comes from its table. Each helper is checked only by the
 * text it returns for given input.
 */
#include "support/Kwoty.h"
#include "zus/PolaKEDU.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using testsupport::zl;

TEST(KwotaKEDU, WholeGroszeRoundedDownAndFittedToTheWidth)
{
    // 12.3456 is 1234 whole grosze, padded to eight as 00001234. Too long an amount keeps its
    // rightmost digits. -0.0001 rounds down to -1 grosz, and the zeros go before the sign: 00-1.
    const struct {
        const char* name;
        const char* amount;
        int width;
        const char* expected;
    } cases[] = {
        {"padded with zeros", "12.3456", 8, "00001234"},
        {"zero", "0", 8, "00000000"},
        {"too long keeps the rightmost digits", "123456789.12", 10, "2345678912"},
        {"the sign stays behind the zeros", "-1.5", 6, "00-150"},
        {"a fraction of a grosz is dropped", "1234.567", 15, "000000000123456"},
        {"a negative fraction goes down", "-0.0001", 4, "00-1"},
        {"transfer amount", "1234.56", 15, "000000000123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.expected), zus::KwotaKEDU(zl(c.amount), c.width)) << c.name;
}

TEST(DatyKEDU, BothOrdersAndNullAsBlanks)
{
    EXPECT_EQ("05032001", zus::DataKEDU(QDate(2001, 3, 5)));
    EXPECT_EQ("20010305", zus::DataRRRRMMDD(QDate(2001, 3, 5)));
    EXPECT_EQ("20020226", zus::DataRRRRMMDD(QDate(2002, 2, 26)));
    EXPECT_EQ("        ", zus::DataKEDU(QDate()));
    EXPECT_EQ("        ", zus::DataRRRRMMDD(QDate()));
    // A period is the two day-first dates joined. If either date is null the period becomes
    // sixteen blanks.
    EXPECT_EQ("0503200131122001", zus::OkresKEDU(QDate(2001, 3, 5), QDate(2001, 12, 31)));
    EXPECT_EQ(QString(16, ' '), zus::OkresKEDU(QDate(2001, 3, 5), QDate()));
    EXPECT_EQ(QString(16, ' '), zus::OkresKEDU(QDate(), QDate(2001, 3, 5)));
}

TEST(PolaTekstoweKEDU, CutPadDigitsAndMarks)
{
    EXPECT_EQ("ABC  ", zus::PoleKEDU("ABC", 5));
    EXPECT_EQ("ABCDE", zus::PoleKEDU("ABCDEFG", 5));
    EXPECT_EQ("   ", zus::PoleKEDU("", 3));
    EXPECT_EQ(" ab", zus::PoleKEDU(" ab", 3)); // never trimmed

    EXPECT_EQ("1234567890", zus::TylkoCyfry("123-456-78-90"));
    // Digits are kept in order and only the first ten remain: the twelve digits here give
    // 1234567890.
    EXPECT_EQ("1234567890", zus::TylkoCyfry("PL 123456789012"));
    EXPECT_EQ("", zus::TylkoCyfry("brak"));
    EXPECT_EQ(QString(10, ' '), zus::PoleKEDU(zus::TylkoCyfry("brak"), 10));

    // "t", "Tak" and "T" give the mark. " T" does not, because the leading space is not trimmed.
    for (const char* tak : {"t", "Tak", "T"})
        EXPECT_EQ("X", zus::ZnakX(tak)) << tak;
    for (const char* nie : {"N", " T", ""})
        EXPECT_EQ(" ", zus::ZnakX(nie)) << nie;
}

TEST(KodWyksztalcenia, CodesByIndexFromZero)
{
    // Positions 4 and 6 of the table hold blank codes.
    const QStringList kody = {"11", "12", "20", "31", "  ", "50", "  ", "32", "40"};
    for (int i = 0; i < kody.size(); ++i)
        EXPECT_EQ(kody[i], zus::KodWyksztalcenia(i)) << i;
    // Indexes past the table or below zero give two spaces.
    EXPECT_EQ("  ", zus::KodWyksztalcenia(9));
    EXPECT_EQ("  ", zus::KodWyksztalcenia(-1));
}

} // namespace
