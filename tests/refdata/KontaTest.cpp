/*
 * Tests the bank-account helpers: what the number box keeps after editing, which number is saved
 * when the typed one is taken, how the ZBA value maps to an option, and the picker lines read from
 * KONTA with lookup of an account by number.
 */
#include "refdata/Konta.h"

#include "db/Database.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using namespace refdata;

TEST(KontaBankowe, TheNumberBoxKeepsOnlyANumberAboveZero)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"05", "5"}, {"12", "12"}, {"0", "3"}, {"-3", "3"}, {"ab", "3"}, {"", "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.shown), NumerKontaPoWyjsciu(QString::fromLatin1(c.typed), 3)) << c.typed;
}

TEST(KontaBankowe, ANumberInUseIsSilentlyNotTaken)
{
    const std::vector<int> zajete = {1, 2, 4};
    // 1 is taken by another account, so the current number 2 is kept.
    EXPECT_EQ(2, NumerKontaDoZapisu("1", 2, zajete)); // another account's
    EXPECT_EQ(2, NumerKontaDoZapisu("2", 2, zajete)); // its own
    // 7 is free, and "07" is read as 7.
    EXPECT_EQ(7, NumerKontaDoZapisu("07", 2, zajete));
    // 0 and text that is not a number also keep the current number.
    EXPECT_EQ(2, NumerKontaDoZapisu("0", 2, zajete));
    EXPECT_EQ(2, NumerKontaDoZapisu("x", 2, zajete));
}

TEST(KontaBankowe, ZbaOutsideItsCodesShowsAsLeftOut)
{
    // A null value and values outside 0 to 2 show as option 0.
    EXPECT_EQ(0, OpcjaZBA(db::Value()));
    EXPECT_EQ(0, OpcjaZBA(0));
    EXPECT_EQ(1, OpcjaZBA(1));
    EXPECT_EQ(2, OpcjaZBA(2));
    EXPECT_EQ(0, OpcjaZBA(7));
    EXPECT_EQ(0, OpcjaZBA(-1));
}

TEST(KontaBankowe, PickerLinesAndTheNumberTheyGive)
{
    auto db = testdb::full();
    EXPECT_TRUE(LinieWyboruKont(*db).empty());
    db->exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (12, 'Xy', 'Bank', '1-2', 1)");
    db->exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (3, 'Abc', 'B', '', 0)");
    const auto linie = LinieWyboruKont(*db);
    ASSERT_EQ(2u, linie.size());
    // Lines read "Nr. skrot" and are ordered by number, so 3 comes before 12.
    EXPECT_EQ("3. Abc", linie[0].tekst);
    EXPECT_EQ("12. Xy", linie[1].tekst);
    EXPECT_EQ(12, NumerZLinii("12. Xy"));
    // An empty line gives -1.
    EXPECT_EQ(-1, NumerZLinii(""));

    const auto konto = ZnajdzKonto(*db, 12);
    ASSERT_TRUE(konto);
    EXPECT_EQ("Bank", konto->Nazwa);
    EXPECT_EQ("1-2", konto->konto);
    EXPECT_FALSE(ZnajdzKonto(*db, 5));
    // -1 finds no account, just as an unused number does.
    EXPECT_FALSE(ZnajdzKonto(*db, -1));
}

} // namespace
