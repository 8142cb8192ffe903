#include "app/Hasla.h"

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
    const QString a = core::SkrotHasla(haslo);
    const QString b = core::SkrotHasla(haslo);
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$"))) << a.toStdString();
    EXPECT_NE(a, b); // salted
    EXPECT_FALSE(a.contains(haslo));
    EXPECT_TRUE(core::HasloPasuje(haslo, a));
    EXPECT_TRUE(core::HasloPasuje(haslo, b));
    EXPECT_FALSE(core::HasloPasuje(QStringLiteral("zażółć gęślą"), a)); // letter case counts
    EXPECT_FALSE(core::HasloPasuje(haslo + QLatin1Char(' '), a));
}

TEST(HasloPasuje, AStoredTextThatIsNoHashMatchesNothing)
{
    EXPECT_FALSE(core::HasloPasuje(QString(), QString()));
    EXPECT_FALSE(core::HasloPasuje(QStringLiteral("tajne"), QStringLiteral("tajne"))); // an old clear-text password
    EXPECT_TRUE(core::HasloPasuje(QString(), core::SkrotHasla(QString())));
}

TEST(HasloAdministratora, TakenTrimmedFromTheEnvironmentEmptyWhenUnset)
{
    qunsetenv("MORWIK_ADMIN_PASSWORD");
    EXPECT_EQ(QString(), core::HasloAdministratora());
    qputenv("MORWIK_ADMIN_PASSWORD", " Start1 ");
    EXPECT_EQ(QStringLiteral("Start1"), core::HasloAdministratora());
    qunsetenv("MORWIK_ADMIN_PASSWORD");
}
