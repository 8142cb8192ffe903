#include "app/Hasla.h"
#include "support/TanieHasla.h"

#include "LiczoneHasla.h"

#include "support/QtPrinters.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sodium.h>

TEST(Przytnij, RemovesOnlyBlanksAtBothEnds)
{
    struct Case {
        const char* tekst;
        const char* wynik;
    };
    // Only spaces are cut. The last case keeps its tabs, so " \tx\t " gives "\tx\t", and empty or
    // all-blank input gives an empty string.
    for (const Case& c :
         {Case{"  admin ", "admin"}, Case{"   ", ""}, Case{"", ""}, Case{"a b", "a b"}, Case{" \tx\t ", "\tx\t"}})
        EXPECT_EQ(QString::fromUtf8(c.wynik), core::Przytnij(QString::fromUtf8(c.tekst))) << c.tekst;
}

TEST(SkrotHasla, SaltedArgon2idHashThatOnlyTheSamePasswordMatches)
{
    const QString haslo = QStringLiteral("Zażółć gęślą");
    const QString a = core::SkrotHasla(haslo, testsupport::TanieHasla);
    const QString b = core::SkrotHasla(haslo, testsupport::TanieHasla);
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$"))) << a.toStdString();
    EXPECT_NE(a, b); // salted
    EXPECT_FALSE(a.contains(haslo));
    EXPECT_TRUE(core::HasloPasuje(haslo, a));
    EXPECT_TRUE(core::HasloPasuje(haslo, b));
    EXPECT_FALSE(core::HasloPasuje(QStringLiteral("zażółć gęślą"), a)); // letter case counts
    EXPECT_FALSE(core::HasloPasuje(haslo + QLatin1Char(' '), a));
}

// The one hash at the program's own cost.
TEST(SkrotHasla, TheProgramHashesWithTheInteractiveArgon2idLimits)
{
    const QString skrot = core::SkrotHasla(QStringLiteral("tajne"), core::LimityProgramu);
    // The prefix pins the encoded cost: 65536 KiB of memory, 2 passes and 1 lane.
    EXPECT_TRUE(skrot.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << skrot.toStdString();
    EXPECT_TRUE(core::HasloPasuje(QStringLiteral("tajne"), skrot));
}

TEST(HasloPasuje, AStoredTextThatIsNoHashMatchesNothing)
{
    EXPECT_FALSE(core::HasloPasuje(QString(), QString()));
    EXPECT_FALSE(core::HasloPasuje(QStringLiteral("tajne"), QStringLiteral("tajne"))); // an old clear-text password
    // An empty password still matches its own hash, so emptiness alone does not count as no hash.
    EXPECT_TRUE(core::HasloPasuje(QString(), core::SkrotHasla(QString(), testsupport::TanieHasla)));
}

TEST(HasloAdministratora, TakenTrimmedFromTheEnvironmentEmptyWhenUnset)
{
    // The variable is cleared before and after, so the result neither depends on nor leaks into
    // the surrounding environment.
    qunsetenv("MORWIK_ADMIN_PASSWORD");
    EXPECT_EQ(QString(), core::HasloAdministratora());
    qputenv("MORWIK_ADMIN_PASSWORD", " Start1 ");
    EXPECT_EQ(QStringLiteral("Start1"), core::HasloAdministratora());
    qunsetenv("MORWIK_ADMIN_PASSWORD");
}

TEST(HasloPasuje, AStoredTextThatIsNoHashCostsOneCheckAgainstTheStandIn)
{
    testapp::LiczoneHasla obliczenia;
    const QString prawdziwy = core::SkrotHasla(QStringLiteral("tajne"), testsupport::TanieHasla, obliczenia);
    // Hashing is counted once here, and the checks below must not raise this count.
    EXPECT_EQ(1, obliczenia.skroty);
    for (const QString& zapisany : {QString(), QStringLiteral("tajne"), prawdziwy}) {
        SCOPED_TRACE(zapisany.toStdString());
        // Cleared on each pass, so the single recorded check belongs to this call.
        obliczenia.sprawdzone.clear();
        EXPECT_EQ(zapisany == prawdziwy, core::HasloPasuje(QStringLiteral("tajne"), zapisany, obliczenia));
        ASSERT_EQ(1, obliczenia.sprawdzone.size());
        EXPECT_EQ(zapisany == prawdziwy ? prawdziwy.toLatin1() : QByteArray(core::SkrotZastepczy),
                  obliczenia.sprawdzone.front());
    }
    EXPECT_EQ(1, obliczenia.skroty);
}

TEST(HasloPasuje, TheStandInHashIsAConstantAtTheProgramsOwnCost)
{
    // sodium_init must succeed before the raw libsodium calls below.
    ASSERT_GE(sodium_init(), 0);
    EXPECT_TRUE(QByteArray(core::SkrotZastepczy).startsWith("$argon2id$"));
    EXPECT_LT(std::strlen(core::SkrotZastepczy), std::size_t(crypto_pwhash_STRBYTES));
    // A hash at any other cost (cheaper or dearer) would need a rehash, so its check would
    // not cost what a real account's check costs.
    EXPECT_EQ(0, crypto_pwhash_str_needs_rehash(core::SkrotZastepczy, core::LimityProgramu.operacje,
                                                core::LimityProgramu.pamiec));
    // A result of 1 at the test limits shows the constant was not made at that cheap cost.
    EXPECT_EQ(1, crypto_pwhash_str_needs_rehash(core::SkrotZastepczy, testsupport::TanieHasla.operacje,
                                                testsupport::TanieHasla.pamiec));
    EXPECT_FALSE(core::HasloPasuje(QString(), QString::fromLatin1(core::SkrotZastepczy)));
}
