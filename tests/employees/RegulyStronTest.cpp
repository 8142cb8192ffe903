/*
 * Checks the rules the employee pages apply to typed values before saving: fixed-length identity
 * numbers, working-time fractions, repayment months, whole-number fields, list positions for
 * stored codes and component masks. The last two tests edit the SZ_PL rows of a full test database
 * to check component tips and which amounts are editable.
 */
#include "db/DataError.h"
#include "db/Recordset.h"
#include "db/SharedRecordsets.h"
#include "employees/RegulyStron.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using namespace employees;

TEST(RegulyStron, PeselAndNipOfAWrongLengthGiveBackTheStoredNumber)
{
    struct Przypadek {
        const char* nazwa;
        const char* tekst;
        int dlugosc;
        const char* wynik;
        bool odrzucony;
    };
    const Przypadek przypadki[] = {
        {"short PESEL, trimmed first", " 1234 ", DlugoscPesel, "80010112345", true},
        {"eleven characters, letters too", "8001011234X", DlugoscPesel, "8001011234X", false},
        {"blanks around a full PESEL", " 80010112346 ", DlugoscPesel, "80010112346", false},
        {"an emptied box passes", "   ", DlugoscPesel, "", false},
        {"NIP with its dashes", "123-456-78-90", DlugoscNip, "123-456-78-90", false},
        {"bare NIP digits", "1234567890", DlugoscNip, "80010112345", true},
    };
    // The text is trimmed before its length is counted. On a wrong length the stored number comes
    // back flagged as refused, while an emptied box passes as "". The dashed NIP passes and its
    // bare digits do not, so the length counts the dashes.
    for (const Przypadek& p : przypadki) {
        const WynikDlugosci w = SprawdzDlugosc(QString::fromUtf8(p.tekst), p.dlugosc, QStringLiteral("80010112345"));
        EXPECT_EQ(QString::fromUtf8(p.wynik), w.tekst) << p.nazwa;
        EXPECT_EQ(p.odrzucony, w.odrzucony) << p.nazwa;
    }
}

TEST(RegulyStron, WorkingTimeIsAWholeFractionWithANonZeroDenominator)
{
    struct Przypadek {
        const char* tekst;
        bool mianownik;
        const char* wynik;
    };
    const Przypadek przypadki[] = {
        {"3", false, "3"},  {"0", false, "0"},     {"0", true, "1"},    {"", true, "1"},
        {"", false, "1"},   {"abc", true, "1"},    {"1,5", false, "2"}, {"2,5", true, "2"},
        {"0,4", true, "1"}, {"40000", false, "1"}, {" 4 ", true, "4"},
    };
    // Rounding is half to even, so 1,5 and 2,5 both give 2. A non-number, or a value too large
    // such as 40000, becomes 1. A zero, typed or rounded from 0,4, becomes 1 only in the
    // denominator.
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(QString::fromUtf8(p.wynik), SprawdzEtat(QString::fromUtf8(p.tekst), p.mianownik))
            << p.tekst << (p.mianownik ? " (denominator)" : " (numerator)");
}

TEST(RegulyStron, RepaymentMonthIsRoundedHalfToEvenThenKeptOnlyFromOneToTwelve)
{
    const std::pair<const char*, const char*> przypadki[] = {
        {"3", "3"},   {"12", "12"}, {"13", "0"},    {"0", "0"},   {"-2", "0"}, {"1,5", "2"},
        {"2,5", "2"}, {"0,5", "0"}, {"12,4", "12"}, {"abc", "0"}, {"", "0"},   {"99999", "0"},
    };
    // Rounding comes before the range check, so 0,5 becomes 0 and is refused like 13 or -2, while
    // 12,4 becomes 12. Each refusal gives "0".
    for (const auto& [tekst, wynik] : przypadki)
        EXPECT_EQ(QString::fromUtf8(wynik), SprawdzMiesiacSplaty(QString::fromUtf8(tekst))) << tekst;
}

TEST(RegulyStron, WholeNumberFieldsTakeTheDefaultForATextAndRefuseOverflow)
{
    EXPECT_EQ(26, LiczbaDoZapisu(QStringLiteral("26"), 0, QStringLiteral("Nowego:")));
    // A non-number takes the default passed in, but a number too large to store throws DataError.
    EXPECT_EQ(2, LiczbaDoZapisu(QStringLiteral("2,5"), 0, QStringLiteral("Nowego:")));
    EXPECT_EQ(0, LiczbaDoZapisu(QStringLiteral("abc"), 0, QStringLiteral("Nowego:")));
    EXPECT_THROW(LiczbaDoZapisu(QStringLiteral("40000"), 0, QStringLiteral("Nowego:")), db::DataError);
    // The number of children is read from the start of the text with a period as the sign.
    EXPECT_EQ(2, LiczbaDzieci(QStringLiteral("2,5")));
    EXPECT_EQ(2, LiczbaDzieci(QStringLiteral("2.5")));
    EXPECT_EQ(0, LiczbaDzieci(QStringLiteral("dwoje")));
}

TEST(RegulyStron, ListsShowOtherCodesAsInnyAndSecondaryGeneral)
{
    // Marital status codes 1 to 4 sit at index code - 1, and anything else goes to 4. Education
    // codes 1 to 9 sit at code - 1, and the rest go to 7.
    EXPECT_EQ(0, PozycjaStanuCywilnego(1));
    EXPECT_EQ(3, PozycjaStanuCywilnego(4));
    for (const db::Value& v : {db::Value(0), db::Value(5), db::Value(7), db::Value()})
        EXPECT_EQ(4, PozycjaStanuCywilnego(v)) << v.toText().toStdString();
    EXPECT_EQ(0, PozycjaWyksztalcenia(1));
    EXPECT_EQ(8, PozycjaWyksztalcenia(9));
    for (const db::Value& v : {db::Value(0), db::Value(10), db::Value()})
        EXPECT_EQ(7, PozycjaWyksztalcenia(v)) << v.toText().toStdString();
}

TEST(RegulyStron, MasksKeepOnlyTheComponentsBits)
{
    // MaskaDod drops bits 30 and 31, and MaskaPot keeps only the low fifteen bits, so -1 gives
    // 0x7FFF.
    EXPECT_EQ(5u, MaskaDod(5));
    EXPECT_EQ(5u, MaskaDod(std::int64_t(5) | (std::int64_t(1) << 30)));
    EXPECT_EQ(5u, MaskaDod(std::int64_t(-2147483643))); // bit 31 set
    EXPECT_EQ(0u, MaskaDod(db::Value()));
    EXPECT_EQ(0x7FFFu, MaskaPot(-1));
    EXPECT_EQ(0x4000u, MaskaPot(16384));
    EXPECT_EQ(0u, MaskaPot(40000)); // not a 16-bit value
    EXPECT_EQ(0u, MaskaPot(db::Value()));
}

class Skladniki : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testdb::full();
        rs.openTable(*db, QStringLiteral("SZ_PL"));
        rs.setSort(QStringLiteral("NR"));
    }
    // Finds row NR and writes one text field at once. If the row is missing, the ASSERT fails the
    // test and skips the write.
    void ustaw(int nr, const QString& pole, const QString& wartosc)
    {
        ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("NR"), nr)));
        rs.setValue(pole, wartosc);
        rs.updateBatch();
    }
    std::unique_ptr<db::Database> db;
    db::Recordset rs;
};

TEST_F(Skladniki, TipNamesTheComponentWithItsZusAndGrossFlags)
{
    ustaw(7, QStringLiteral("naz_sk"), QStringLiteral("Nagroda"));
    ustaw(7, QStringLiteral("Zus"), QStringLiteral("N"));
    ustaw(7, QStringLiteral("Brutto"), QStringLiteral("T"));
    // Row 31's Zus "t" still shows N, so only an exact T counts here. A blank name or a missing
    // row leaves the name empty, with both flags N.
    EXPECT_EQ("Nagroda   ZUS: N   BRUTTO: T", TipSkladnika(rs, 7));
    ustaw(31, QStringLiteral("Zus"), QStringLiteral("t"));
    EXPECT_EQ("   ZUS: N   BRUTTO: N", TipSkladnika(rs, 31));
    EXPECT_EQ("Płaca zasadnicza   ZUS: T   BRUTTO: T", TipSkladnika(rs, 1));
    EXPECT_EQ("   ZUS: N   BRUTTO: N", TipSkladnika(rs, 46)); // no such row
}

TEST_F(Skladniki, AnAmountIsEditableOnlyWhenActiveForTheEmployeeAndInTheSystem)
{
    // Components 1 and 2 come active; 3 is switched on, 31 (minus 1) stays off.
    ustaw(3, QStringLiteral("Akt"), QStringLiteral("T"));
    // Bits of the first mask map to indices from 0, and bits of the second map to indices from 30.
    // Each index also needs its SZ_PL row's Akt to be "T".
    const auto a = OdblokowaneSkladniki(std::int64_t(0b101), std::int64_t(1), rs);
    EXPECT_TRUE(a[0]);   // D1: bit 0, active
    EXPECT_FALSE(a[1]);  // D2: active in the system, not for the employee
    EXPECT_TRUE(a[2]);   // D3: bit 2 and Akt "T"
    EXPECT_FALSE(a[30]); // P1: bit 0 of pot, but row 31 is off
    ustaw(3, QStringLiteral("Akt"), QStringLiteral("N"));
    EXPECT_FALSE(OdblokowaneSkladniki(std::int64_t(0b101), db::Value(), rs)[2]);
    // With no value in either mask nothing is unlocked, whatever the rows hold.
    for (bool b : OdblokowaneSkladniki(db::Value(), db::Value(), rs))
        EXPECT_FALSE(b);
}

} // namespace
