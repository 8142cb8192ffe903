/*
 * Tests the Multicash transfer file, where each order is one comma-separated line of 16 fields
 * built from ParametryMCS (dates, package number, ordering account, details), the company lines in
 * config::Stale and the payee's data from PRACDP and PRACPR. The fixture seeds employee 7 with a
 * full address; tests queue orders with PrzelewMCSDlaPracownika on a PlikMCS and write them with
 * Zapisz, which returns no value on success and a message otherwise. Further tests cover cutting
 * details into four 35-character parts, cleaning and checking accounts, file names, Windows-1250
 * encoding and refusal of characters it lacks, and payees that are skipped.
 */
#include "refdata/Multicash.h"

#include "config/Stale.h"
#include "db/Database.h"
#include "support/Kwoty.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace refdata;

using testsupport::zl;

// Splits on every comma, so a field index holds only while no quoted text contains a comma.
QStringList pola(const QString& linia) { return linia.split(QLatin1Char(',')); }

class Multicash : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.DataWystMCS = QDate(2002, 2, 28);
        p.DataPlatnMCS = QDate(2002, 2, 26);
        p.NrPaczkiMCS = 7;
        p.KontoMCS = QStringLiteral("10201010-0000111");
        p.SzczegolyMCS = QStringLiteral("Wynagrodzenie za luty");
        stale.MCSNazwa1 = QStringLiteral("Morwik");
        stale.MCSUlica = QStringLiteral("Prosta 1");
        stale.MCSKod = QStringLiteral("00-950 Warszawa");
        // Employee 7's account 12345678-0001 gives the bank number 12345678 and the account part
        // "0001" in the line.
        pracownik(7, "Ab", "Cd", "12345678-0001", "Ef", "5", "3", "12-345", "Gh");
    }
    void pracownik(int nr, const char* imie, const char* naz, const char* konto, const char* ulica = "",
                   const char* dom = "", const char* lokal = "", const char* kod = "", const char* miasto = "")
    {
        db->exec("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz, ulica, nr_domu, nr_miesz, Kod, miasto) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {nr, imie, naz, ulica, dom, lokal, kod, miasto});
        // The payee's account sits in PRACPR under the same PRC_ID as the personal data.
        db->exec("INSERT INTO PRACPR (PRC_ID, konto) VALUES (?, ?)", {nr, konto});
    }
    // The one line of a file of one order.
    QString linia(const OdbiorcaMCS& o) { return LiniaMCS(p, stale, o); }
    // The bytes of the file `plik` writes.
    QByteArray zapisany(const PlikMCS& plik)
    {
        // The temporary directory is removed when zapisany returns, after the file has been read.
        QTemporaryDir dir;
        const QString sciezka = dir.filePath("02022807.pli");
        // No value from Zapisz means the file was written without error.
        EXPECT_FALSE(plik.Zapisz(sciezka));
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    std::unique_ptr<db::Database> db = testdb::full();
    config::Stale stale;
    ParametryMCS p;
};

TEST_F(Multicash, AnEmployeesOrderIsOneLineOfSixteenFields)
{
    PlikMCS plik(*db, p, stale);
    EXPECT_EQ(PlikMCS::Wynik::Zapisano, plik.PrzelewMCSDlaPracownika(7, zl("1234,567")));
    // The amount 1234,567 is written as 15 digits of grosze, 000000000123456, with the third
    // decimal dropped; the payment date comes from DataPlatnMCS, texts are upper-cased and the
    // line ends with CR LF.
    EXPECT_EQ(QByteArray("110,20020226,000000000123456,10201010,0,\"0000111\",\"0001\",\"MORWIK||PROSTA 1|00-950 "
                         "WARSZAWA\",\"AB CD|EF 5/3|12-345 GH|\",0,12345678,\"WYNAGRODZENIE ZA LUTY|||\",\"\",\"\","
                         "\"  \",\"|||||\"\r\n"),
              zapisany(plik));
}

TEST_F(Multicash, DetailsAreCutIntoFourPiecesOf35)
{
    const struct {
        const char* name;
        QString szczegoly;
        QString pole;
    } cases[] = {
        {"140 characters", QString(35, 'a') + QString(35, 'b') + QString(35, 'c') + QString(35, 'd'),
         QString(35, 'A') + "|" + QString(35, 'B') + "|" + QString(35, 'C') + "|" + QString(35, 'D')},
        {"36 characters", QString(35, 'x') + "y", QString(35, 'X') + "|Y||"},
        {"empty", "", "|||"},
        {"line breaks and quotes become blanks", "a\"b\r\nc", "A B  C|||"},
    };
    // Each case checks field 11: 140 characters fill four 35-character parts, 36 leave "Y" alone
    // in the second, empty details give three bars, and the quote, CR and LF each become one
    // blank.
    for (const auto& c : cases) {
        p.SzczegolyMCS = c.szczegoly;
        EXPECT_EQ("\"" + c.pole + "\"", pola(linia({}))[11]) << c.name;
    }
}

TEST_F(Multicash, QuotedTextsCarryNoQuoteOrLineBreak)
{
    OdbiorcaMCS o;
    o.Linia1 = QStringLiteral("Jan \"Kowal\"\nski");
    o.Linia2 = QStringLiteral("a\tb");
    const QString l = linia(o);
    EXPECT_EQ("\"JAN  KOWAL  SKI|A B||\"", pola(l)[8]);
    EXPECT_EQ(16, pola(l).size());
}

TEST(OczyscNumerKonta, TheAccountPartFollowsTheFirstHyphenAndIsWrittenWithoutItsBlanks)
{
    const struct {
        const char* konto;
        const char* czesc;
        const char* numer;
        bool poprawne;
    } cases[] = {
        {"12345678-0000111", "0000111", "0000111", true},
        {"1234-5678-901", "5678-901", "5678-901", true},
        {"10201026-1234 5678 9012 3456 7890", "1234 5678 9012 3456 7890", "12345678901234567890", true},
        {"12345678-12 34", "12 34", "1234", true},
        {"1020102612345678", "", "", false},
        {"12345678-", "", "", false},
        {"12345678-   ", "   ", "", false},
        {"", "", "", false},
        {"10201026-ABC", "ABC", "ABC", false},
        {"10201026-12 3x", "12 3x", "123x", false},
        {"10201026--", "-", "-", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QString::fromLatin1(c.czesc), OczyscNumerKonta(QString::fromLatin1(c.konto))) << c.konto;
        EXPECT_EQ(QString::fromLatin1(c.numer), NumerKontaMCS(QString::fromLatin1(c.konto))) << c.konto;
        EXPECT_EQ(c.poprawne, KontoOdbiorcyPoprawne(QString::fromLatin1(c.konto))) << c.konto;
    }
}

TEST_F(Multicash, AccountsGroupedWithBlanksAreWrittenWithoutThem)
{
    p.KontoMCS = QStringLiteral("10201010-0000 111");
    pracownik(8, "Jan", "Kowalski", "10201026-1234 5678 9012 3456 7890");
    pracownik(9, "Ewa", "Nowak", "1234-5678-901");
    PlikMCS plik(*db, p, stale);
    EXPECT_EQ(PlikMCS::Wynik::Zapisano, plik.PrzelewMCSDlaPracownika(8, zl("1")));
    EXPECT_EQ(PlikMCS::Wynik::Zapisano, plik.PrzelewMCSDlaPracownika(9, zl("1")));
    const QStringList linie = QString::fromLatin1(zapisany(plik)).split("\r\n");
    // Two lines plus the empty text after the final CR LF.
    ASSERT_EQ(3, linie.size());
    // The ordering account's bank number stays in field 3 and its account part, stripped of its
    // blank, in field 5.
    EXPECT_EQ("10201010", pola(linie[0])[3]);
    EXPECT_EQ("\"0000111\"", pola(linie[0])[5]);
    EXPECT_EQ("\"12345678901234567890\"", pola(linie[0])[6]);
    EXPECT_EQ("10201026", pola(linie[0])[10]);
    EXPECT_EQ("\"5678-901\"", pola(linie[1])[6]);
    // For 1234-5678-901 field 6 holds what follows the first hyphen and field 10 the first eight
    // characters, 1234-567.
    EXPECT_EQ("1234-567", pola(linie[1])[10]);
}

TEST_F(Multicash, AVerticalBarInsideAPartBecomesABlankSoEachFieldKeepsItsFourParts)
{
    stale.MCSNazwa1 = QStringLiteral("Morwik | Spółka");
    p.SzczegolyMCS = QStringLiteral("Pensja|luty");
    OdbiorcaMCS o;
    o.Linia1 = QStringLiteral("Kowalski | Syn");
    o.Linia2 = QStringLiteral("Długa|5");
    o.Linia3 = QStringLiteral("00-001 War|szawa");
    const QStringList l = pola(linia(o));
    ASSERT_EQ(16, l.size());
    // The bar in "Morwik | Spółka" becomes a blank, leaving three blanks between the words.
    EXPECT_EQ("\"MORWIK   SPÓŁKA||PROSTA 1|00-950 WARSZAWA\"", l[7]);
    EXPECT_EQ("\"KOWALSKI   SYN|DŁUGA 5|00-001 WAR SZAWA|\"", l[8]);
    EXPECT_EQ("\"PENSJA LUTY|||\"", l[11]);
    // Each of the three fields keeps exactly three separators, i.e. four parts.
    for (int pole : {7, 8, 11})
        EXPECT_EQ(3, l[pole].count(QLatin1Char('|'))) << pole;
}

TEST_F(Multicash, AnAmountBelowZeroOrBeyondFifteenDigitsOfGroszeStopsTheFileAndTheLargestThatFitsIsWhole)
{
    PlikMCS plik(*db, p, stale);
    plik.PrzelewMCSDlaPracownika(7, zl("9999999999999,99"));
    // 9999999999999,99 zł is 15 nines in grosze, the largest amount the field holds.
    EXPECT_EQ("999999999999999", pola(QString::fromLatin1(zapisany(plik)))[2]);

    // What the export shows (and that the previous file and the rows stay) is tested with it.
    for (const char* kwota : {"10000000000000", "-1,00"}) {
        PlikMCS zly(*db, p, stale);
        zly.PrzelewMCSDlaPracownika(7, zl(kwota));
        // 10000000000000 zł needs 16 digits of grosze and -1,00 is below zero, so Zapisz returns a
        // message for each.
        EXPECT_TRUE(zly.Zapisz(QTemporaryDir().filePath("x.pli"))) << kwota;
    }
}

TEST(NazwaPlikuMCS, IssueDateAndPackageNameTheFile)
{
    // The name is the issue date as yyMMdd followed by the package number in two digits.
    EXPECT_EQ("02022807", NazwaPlikuMCS(QDate(2002, 2, 28), 7));
    EXPECT_EQ("02022801", NazwaPlikuMCS(QDate(2002, 2, 28), 1));
    EXPECT_EQ("/dane/02022807.pli", SciezkaPlikuMCS("/dane", "02022807"));
    // A trailing slash is not doubled, and an empty directory gives a path from the root.
    EXPECT_EQ("/dane/02022807.pli", SciezkaPlikuMCS("/dane/", "02022807"));
    EXPECT_EQ("/02022807.pli", SciezkaPlikuMCS("", "02022807"));
}

TEST_F(Multicash, TheFileIsWindows1250OrNotWrittenAtAll)
{
    // These Polish letters exist in Windows-1250, so this file is written.
    pracownik(8, "Łódź", "Ćma", "11112222-3");
    QTemporaryDir dir;
    const QString sciezka = dir.filePath("plik.pli");
    {
        PlikMCS plik(*db, p, stale);
        plik.PrzelewMCSDlaPracownika(8, zl("1"));
        ASSERT_FALSE(plik.Zapisz(sciezka));
    }
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bajty = f.readAll();
    f.close();
    EXPECT_TRUE(bajty.contains(QByteArray::fromHex("a3d3448f20c64d41"))) << bajty.toHex().toStdString(); // "ŁÓDŹ ĆMA"
    // The line still ends with the last field and CR LF.
    EXPECT_TRUE(bajty.endsWith("\"|||||\"\r\n"));

    // A character the code page lacks stops the run; the previous file stays.
    pracownik(9, "Иван", "X", "11112222-3");
    PlikMCS plik(*db, p, stale);
    plik.PrzelewMCSDlaPracownika(8, zl("1"));
    plik.PrzelewMCSDlaPracownika(9, zl("1"));
    // The message names the first character that cannot be encoded and the employee it came from.
    EXPECT_EQ(QStringLiteral("Znaku \"И\" nie można zapisać w kodzie Windows-1250 (przelew, pracownik nr 9). "
                             "Plik nie został zapisany."),
              plik.Zapisz(sciezka).value_or(QString()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed run leaves the previous file's bytes as they were.
    EXPECT_EQ(bajty, f.readAll());

    const QString brak = dir.filePath("nie ma/plik.pli");
    // A directory that does not exist gives a message with the full path.
    EXPECT_EQ("Nie można zapisać pliku " + brak + ".", PlikMCS(*db, p, stale).Zapisz(brak).value_or(QString()));
}

TEST_F(Multicash, ACharacterThatCannotBeSeenIsNamedByItsCode)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath("plik.pli");
    // A byte order mark and a zero-width space cannot be seen, so the message names them as U+
    // codes.
    for (const auto& [znak, kod] : {std::pair{u'\uFEFF', "U+FEFF"}, std::pair{u'\u200B', "U+200B"}}) {
        // Each character gets its own employee number so the message's number tells the runs
        // apart.
        const int nr = znak == u'\uFEFF' ? 21 : 22;
        pracownik(nr, "Jan", "Kowal", "11112222-3");
        db->exec("UPDATE PRACDP SET Naz = ? WHERE PRC_ID = ?", {QStringLiteral("Kowal") + QChar(znak) + "ski", nr});
        PlikMCS plik(*db, p, stale);
        plik.PrzelewMCSDlaPracownika(nr, zl("1"));
        EXPECT_EQ(QStringLiteral("Znaku %1 nie można zapisać w kodzie Windows-1250 (przelew, pracownik nr %2). "
                                 "Plik nie został zapisany.")
                      .arg(QLatin1String(kod))
                      .arg(nr),
                  plik.Zapisz(sciezka).value_or(QString()));
    }
    // Neither failed run leaves a file behind.
    EXPECT_FALSE(QFile::exists(sciezka));
}

TEST_F(Multicash, PayeesWithoutAGoodAccountAreSkippedAndListed)
{
    pracownik(3, "Ewa", "Nowak", "");
    pracownik(4, "Jan", "Zieliński", "12345678-12 3x");
    PlikMCS plik(*db, p, stale);
    EXPECT_EQ(PlikMCS::Wynik::BledneKonto, plik.PrzelewMCSDlaPracownika(3, zl("1")));
    EXPECT_EQ(PlikMCS::Wynik::BledneKonto, plik.PrzelewMCSDlaPracownika(4, zl("1")));
    // Employee 3 has no account and employee 4 a letter in it, so both are BledneKonto; employee 5
    // has no record at all.
    EXPECT_EQ(PlikMCS::Wynik::BrakOsoby, plik.PrzelewMCSDlaPracownika(5, zl("1")));
    EXPECT_EQ(PlikMCS::Wynik::Zapisano, plik.PrzelewMCSDlaPracownika(7, zl("1")));
    // Only employee 7's order is queued.
    EXPECT_EQ(1, plik.Ile());
    // The skipped list holds only the bad accounts, each as a three-digit number, surname and
    // first name; the missing employee 5 is not listed.
    EXPECT_EQ("Pominięte przelewy (brak lub błędny numer konta):\n003 Nowak Ewa\n004 Zieliński Jan",
              KomunikatPominietych(plik.Pominiete()));
    // With nothing skipped the message is empty.
    EXPECT_EQ("", KomunikatPominietych({}));
}

TEST_F(Multicash, AnOrderingAccountTheBankCannotTakeWritesNoFile)
{
    const struct {
        const char* konto;
        bool poprawne;
    } cases[] = {
        {"10201026-1234 5678 9012", true},
        {"10201010-0000111", true},
        {"10201026-1234-5678", true},
        {"10201026-ABC", false},     // letters in the account part
        {"10201026-12 3x", false},   // a letter among the digits
        {"1020102612345678", false}, // no "-": no bank number of its own
        {"1020102-61234", false},    // a bank number of 7 digits
        {"102010260-1234", false},   // of 9 digits
        {"1020102A-1234", false},    // a letter in the bank number
        {"10201026- ", false},       // no digit in the account part
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.konto);
        p.KontoMCS = QString::fromUtf8(c.konto);
        EXPECT_EQ(c.poprawne, KontoZleceniodawcyPoprawne(p.KontoMCS));
        QTemporaryDir dir;
        const QString sciezka = dir.filePath("02022807.pli");
        PlikMCS plik(*db, p, stale);
        plik.PrzelewMCSDlaPracownika(7, zl("1"));
        // The ordering account is checked only when the file is written.
        const std::optional<QString> blad = plik.Zapisz(sciezka);
        if (c.poprawne) {
            EXPECT_FALSE(blad);
            EXPECT_TRUE(QFile::exists(sciezka));
        } else {
            // A rejected account gives a message quoting it, and no file is created.
            EXPECT_EQ("Wartość \"" + p.KontoMCS
                          + "\" nie mieści się w polu: rachunek zleceniodawcy. Plik nie został zapisany.",
                      blad.value_or(QString()));
            EXPECT_FALSE(QFile::exists(sciezka));
        }
    }
}

} // namespace
