/*
 * GoogleTest checks of transfer-order preparation. PolaPrzelewu turns a DanePrzelewu into print
 * fields: texts cut to two upper-cased lines and the payee account split into three parts.
 * PrzelewPracownika and PrzelewUrzedu build the data from an employee or a tax office, a chosen
 * bank account and the company lines in Stale; they return either data or a message saying what is
 * missing. ZapiszPrzelew stores the print fields in the PRZELEW work table. The fixture fills one
 * bank account, employee 7, tax office 4 and company lines with stray spaces.
 */
#include "refdata/Przelew.h"

#include "config/Stale.h"
#include "db/Database.h"
#include "support/BezTypow.h"
#include "support/Kwoty.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using namespace refdata;

using testsupport::zl;

TEST(PolaPrzelewu, LongTextsAreCutInTwoLinesOf45AndUpperCased)
{
    DanePrzelewu d;
    // 40 'a' + "źdźbło" (6) + 54 'b' = 100 characters; the two 45-character lines keep 90 of them.
    d.odbiorca = QString(40, 'a') + QStringLiteral("źdźbło") + QString(54, 'b'); // 100 characters
    d.zleceniodawca = d.odbiorca;
    d.tytul = d.odbiorca;
    d.lk = QStringLiteral("123");
    const WierszPrzelewu w = PolaPrzelewu(d);
    // Line one: 40 'A' + "ŹDŹBŁ" = 45 characters; line two: the last "O" + 44 'B' = 45.
    const QString pierwsza = QString(40, 'A') + QStringLiteral("ŹDŹBŁ");
    const QString druga = QStringLiteral("O") + QString(44, 'B');
    for (const auto& [linia1, linia2] :
         {std::pair{w.nazodb, w.nazodbcd}, std::pair{w.nazzlec, w.nazzleccd}, std::pair{w.Tytulem, w.tytulemcd}}) {
        EXPECT_EQ(pierwsza, linia1);
        EXPECT_EQ(druga, linia2); // the last 10 characters are lost
    }
    // The "123" given as lk is cut to its first two characters.
    EXPECT_EQ("12", w.LK);
}

TEST(PolaPrzelewu, ThePayeeAccountIsSplit8_24_7WithOrWithoutTheHyphen)
{
    // With the eight leading digits the account has 39 digits: 8, then 24, then 7.
    const QString cyfry = QStringLiteral("1234567890123456789012345678901"); // 31 digits
    const struct {
        const char* name;
        QString konto;
        QString r1, r2, r3;
    } cases[] = {
        {"with the hyphen", QStringLiteral("12345678-") + cyfry, "12345678", cyfry.left(24), cyfry.mid(24)},
        {"without it", QStringLiteral("12345678") + cyfry, "12345678", cyfry.left(24), cyfry.mid(24)},
        {"a hyphen elsewhere stays", QStringLiteral("1234-5678-90ab"), "1234-567", "8-90AB", ""},
        {"short", QStringLiteral("123"), "123", "", ""},
    };
    for (const auto& c : cases) {
        DanePrzelewu d;
        d.kontoOdbiorcy = c.konto;
        const WierszPrzelewu w = PolaPrzelewu(d);
        EXPECT_EQ(c.r1, w.nrrachodb1) << c.name;
        EXPECT_EQ(c.r2, w.nrrachodb2) << c.name;
        EXPECT_EQ(c.r3, w.nrrachodb3) << c.name;
    }
}

class Przelewy : public ::testing::Test {
protected:
    void SetUp() override
    {
        stale.DaneFirmy[0] = QStringLiteral(" Morwik ");
        stale.DaneFirmy[1] = QStringLiteral("Sp. z o.o.");
        stale.DaneFirmy[3] = QStringLiteral("00-950 Warszawa");
        stale.DaneFirmy[4] = QStringLiteral("Prosta 1 ");
        // Only bank account 2 exists, so account 3 is reported missing.
        db->exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (2, 'PKO', 'PKO BP', '10201010-99', 1)");
        // The first name and the surname carry stray spaces, and the flat number is empty.
        db->exec("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz, ulica, nr_domu, nr_miesz) "
                 "VALUES (7, ' Jan', 'Kowalski ', 'Długa', '5', '')");
        db->exec("INSERT INTO PRACPR (PRC_ID, konto) VALUES (7, '11112222-333')");
        // The office's name and town also carry stray spaces.
        db->exec("INSERT INTO US (US_ID, Nazwa, ulica, nr_domu, Kod, miasto, konto) "
                 "VALUES (4, 'Nazwa ', 'Ulica', '5', '12-345', ' Miasto', '55556666-777')");
    }

    // A member initializer gives each test a fresh full database.
    std::unique_ptr<db::Database> db = testdb::full();
    config::Stale stale;
};

TEST_F(Przelewy, AnEmployeeIsPaidFromTheChosenAccount)
{
    const PrzygotowanyPrzelew p = PrzelewPracownika(*db, stale, 7, 2, "", zl("1234,5"), "Pensja");
    ASSERT_TRUE(p.dane) << p.komunikat.toStdString();
    // The parts are trimmed and joined, and the empty flat number still leaves its "/".
    EXPECT_EQ("Jan Kowalski Długa 5/", p.dane->odbiorca); // no flat number: the "/" stays
    EXPECT_EQ("11112222-333", p.dane->kontoOdbiorcy);
    EXPECT_EQ("10201010-99", p.dane->kontoZleceniodawcy);
    EXPECT_EQ("Morwik Sp. z o.o. 00-950 Warszawa Prosta 1", p.dane->zleceniodawca);
    EXPECT_EQ("Pensja", p.dane->tytul);
    EXPECT_EQ(zl("1234,5"), p.dane->kwota);
}

TEST_F(Przelewy, TheTaxOfficeReadsNameStreetNumberCodeSlashTown)
{
    const PrzygotowanyPrzelew p = PrzelewUrzedu(*db, stale, 4, 2, "", zl("10"), "");
    ASSERT_TRUE(p.dane) << p.komunikat.toStdString();
    // In the print fields the office reads name, street, house number, postal code, "/" and town,
    // upper-cased.
    EXPECT_EQ("NAZWA ULICA 5 12-345/MIASTO", PolaPrzelewu(*p.dane).nazodb);
    EXPECT_EQ("55556666-777", p.dane->kontoOdbiorcy);
}

TEST_F(Przelewy, WhatIsMissingIsSaid)
{
    const QString brak = QStringLiteral("Brak danych do wydruku przelewu: ");
    // Employee 8, account 3 and office 5 do not exist, and each absence is named.
    EXPECT_EQ(brak + "pracownik", PrzelewPracownika(*db, stale, 8, 2, "", zl("1"), "").komunikat);
    EXPECT_EQ(brak + "numer konta", PrzelewPracownika(*db, stale, 7, 3, "", zl("1"), "").komunikat);
    EXPECT_EQ(brak + "urząd skarbowy", PrzelewUrzedu(*db, stale, 5, 2, "", zl("1"), "").komunikat);
    // An account number that is only a space counts as missing.
    db->exec("UPDATE PRACPR SET konto = ' ' WHERE PRC_ID = 7");
    EXPECT_EQ(brak + "numer konta", PrzelewPracownika(*db, stale, 7, 2, "", zl("1"), "").komunikat);

    db->exec("DELETE FROM KONTA");
    EXPECT_EQ("Brak zarejestrowanych kont bankowych. Przelew nie może zostać wydrukowany.",
              PrzelewUrzedu(*db, stale, 4, 2, "", zl("1"), "").komunikat);
    // With both tables empty the office message is given, so an empty US table is reported before
    // an empty KONTA table.
    db->exec("DELETE FROM US");
    EXPECT_EQ("Brak zarejestrowanych urzędów skarbowych", PrzelewUrzedu(*db, stale, 4, 2, "", zl("1"), "").komunikat);
}

// The tax office's and the employee's tables rebuilt untyped by another program, their numbers
// stored as numbers of no declared kind (an integer, a real 4.0, a REAL column, both): the
// order is made for the office and the employee the program lists, and an office or employee
// that is not there is still told missing.
TEST_F(Przelewy, AnOfficeOrEmployeeWhoseNumberIsStoredWithoutItsKindIsFound)
{
    for (const QString& zapis : testdb::Pisownie()) {
        SCOPED_TRACE(zapis.toStdString());
        // The fixture's SetUp ran once already; each storage style needs a new database, then
        // SetUp again to refill it, in that order.
        db = testdb::full();
        SetUp();
        testdb::przebudujBezTypow(*db, "US", {"US_ID"}, zapis);
        testdb::przebudujBezTypow(*db, "PRACDP", {"PRC_ID"}, zapis);
        testdb::przebudujBezTypow(*db, "PRACPR", {"PRC_ID"}, zapis);
        const PrzygotowanyPrzelew p = PrzelewUrzedu(*db, stale, 4, 2, "", zl("10"), "");
        ASSERT_TRUE(p.dane) << p.komunikat.toStdString();
        EXPECT_EQ("55556666-777", p.dane->kontoOdbiorcy);
        EXPECT_TRUE(PrzelewPracownika(*db, stale, 7, 2, "", zl("1"), "").dane);
        const QString brak = QStringLiteral("Brak danych do wydruku przelewu: ");
        EXPECT_EQ(brak + "urząd skarbowy", PrzelewUrzedu(*db, stale, 5, 2, "", zl("1"), "").komunikat);
        EXPECT_EQ(brak + "pracownik", PrzelewPracownika(*db, stale, 8, 2, "", zl("1"), "").komunikat);
    }
}

TEST_F(Przelewy, TheWorkTableHoldsOnlyTheLastOrder)
{
    DanePrzelewu d;
    d.odbiorca = QStringLiteral("pierwszy");
    d.kwota = zl("1");
    ZapiszPrzelew(*db, PolaPrzelewu(d));
    d.odbiorca = QStringLiteral("drugi");
    d.kwota = zl("2,5");
    // The second save replaces the first, leaving one row with the upper-cased "DRUGI" and 2,5.
    ZapiszPrzelew(*db, PolaPrzelewu(d));
    const auto wiersze = db->query("SELECT nazodb, Kwota FROM PRZELEW");
    ASSERT_EQ(1u, wiersze.size());
    EXPECT_EQ("DRUGI", wiersze[0][0].toText());
    EXPECT_EQ(zl("2,5"), wiersze[0][1].toMoney());
}

} // namespace
