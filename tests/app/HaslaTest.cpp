#include "app/Hasla.h"
#include "support/TanieHasla.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(Przytnij, RemovesOnlyBlanksAtBothEnds)
{
    struct Case {
        const char* tekst;
        const char* wynik;
    };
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
    EXPECT_TRUE(skrot.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << skrot.toStdString();
    EXPECT_TRUE(core::HasloPasuje(QStringLiteral("tajne"), skrot));
}

TEST(HasloPasuje, AStoredTextThatIsNoHashMatchesNothing)
{
    EXPECT_FALSE(core::HasloPasuje(QString(), QString()));
    EXPECT_FALSE(core::HasloPasuje(QStringLiteral("tajne"), QStringLiteral("tajne"))); // an old clear-text password
    EXPECT_TRUE(core::HasloPasuje(QString(), core::SkrotHasla(QString(), testsupport::TanieHasla)));
}

TEST(HasloAdministratora, TakenTrimmedFromTheEnvironmentEmptyWhenUnset)
{
    qunsetenv("MORWIK_ADMIN_PASSWORD");
    EXPECT_EQ(QString(), core::HasloAdministratora());
    qputenv("MORWIK_ADMIN_PASSWORD", " Start1 ");
    EXPECT_EQ(QStringLiteral("Start1"), core::HasloAdministratora());
    qunsetenv("MORWIK_ADMIN_PASSWORD");
}

TEST(HasloPasuje, AnUnknownNamesCheckIsOneComputationOnceTheStandInIsMade)
{
    core::ZapomnijSkrotZastepczy();
    const int przed = core::LiczbaObliczenHasel();
    core::PrzygotujSkrotZastepczy();
    EXPECT_EQ(1, core::LiczbaObliczenHasel() - przed); // the stand-in hash
    core::PrzygotujSkrotZastepczy();
    EXPECT_EQ(1, core::LiczbaObliczenHasel() - przed); // made once per run
    for (int i = 0; i < 2; ++i) {
        const int n = core::LiczbaObliczenHasel();
        EXPECT_FALSE(core::HasloPasuje(QStringLiteral("tajne"), QString()));
        EXPECT_EQ(1, core::LiczbaObliczenHasel() - n);
    }
}
