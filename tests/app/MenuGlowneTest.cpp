#include "app/MenuGlowne.h"

#include "config/Katalog.h"
#include "config/Stale.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using core::Akcja;

namespace {

config::Stale stale(bool uzl, bool uod, bool hon)
{
    config::Stale s;
    s.AktywneUmowyZlecenia = uzl;
    s.AktywneUmowyODzielo = uod;
    s.AktywneHonoraria = hon;
    return s;
}

} // namespace

TEST(AkcjaPrzycisku, ButtonFourOpensTheFirstContractModuleThatIsOn)
{
    struct Case {
        bool uzl, uod, hon;
        Akcja akcja;
    };
    for (const Case& c : {Case{true, true, true, Akcja::UZL}, Case{false, true, true, Akcja::UOD},
                          Case{false, false, true, Akcja::HON}, Case{false, false, false, Akcja::Brak}})
        EXPECT_EQ(c.akcja, core::AkcjaPrzycisku(4, stale(c.uzl, c.uod, c.hon))) << c.uzl << c.uod << c.hon;
    const config::Stale s;
    EXPECT_EQ(Akcja::PracWszyscy, core::AkcjaPrzycisku(1, s));
    EXPECT_EQ(Akcja::Brak, core::AkcjaPrzycisku(11, s)); // only its items act
    EXPECT_EQ(Akcja::Brak, core::AkcjaPrzycisku(2, s));
    EXPECT_EQ(Akcja::Koniec, core::AkcjaPrzycisku(15, s));
}

TEST(AkcjaPozycji, ItemsDoWhatTheMenuItemsOfTheSameFunctionDo)
{
    EXPECT_EQ(core::AkcjaMenu(QStringLiteral("mnuPrac_hon")), core::AkcjaPozycji(1, 6));
    EXPECT_EQ(5, core::TrybListyPrac(core::AkcjaPozycji(1, 6)));
    EXPECT_EQ(core::AkcjaMenu(QStringLiteral("mnuAnalizy_zbiorzarok")), core::AkcjaPozycji(11, 4));
    EXPECT_EQ(core::AkcjaMenu(QStringLiteral("mnuPIT40")), core::AkcjaPozycji(11, 8));
    EXPECT_EQ(core::AkcjaMenu(QStringLiteral("mnuKonfig_haslo")), core::AkcjaPozycji(13, 2));
    EXPECT_EQ(core::AkcjaMenu(QStringLiteral("mnuNieob_L4")), core::AkcjaPozycji(7, 2));
    EXPECT_EQ(Akcja::Brak, core::AkcjaPozycji(7, 3));
    EXPECT_EQ(Akcja::Brak, core::AkcjaPozycji(11, 0));
    EXPECT_EQ(Akcja::Brak, core::AkcjaPozycji(15, 1));
    EXPECT_EQ(Akcja::Brak, core::AkcjaMenu(QStringLiteral("mnuKonfig_admin"))); // a submenu
    EXPECT_EQ(-1, core::TrybListyPrac(Akcja::Place));
}

TEST(UstalUprawnienia, ModuleSettingsGovernTheirItemsWhateverTheRights)
{
    config::Stale s = stale(false, false, false);
    s.AktRejPrzepDni = false;
    s.OsobHarPrac = true;
    auto stan = [&](int prawa, const QString& menu, int przycisk = 0, int pozycja = 0) {
        for (const auto& m : core::UstalUprawnienia(prawa, s))
            if (m.menu == menu && m.przycisk == przycisk && m.pozycja == pozycja)
                return m.wlaczone ? 1 : 0;
        return -1; // not governed
    };
    // contracts all off: the menu shown (only its separator left), button 4 and its items greyed
    EXPECT_EQ(1, stan(0, QStringLiteral("mnuZlecenia")));
    EXPECT_EQ(0, stan(0, QString(), 4));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(0, stan(0, QString(), 4, i));
    // 67 off, 201 on: button 6 greyed; the menu shows the employee calendars only
    EXPECT_EQ(0, stan(2, QString(), 6));
    EXPECT_EQ(0, stan(2, QStringLiteral("mnuDniwolne_ogolne")));
    EXPECT_EQ(1, stan(2, QStringLiteral("mnuDniwolne_prac")));
    EXPECT_EQ(1, stan(2, QString(), 6, 3));
    EXPECT_EQ(0, stan(1, QString(), 6, 3));  // ... but only with payroll rights
    EXPECT_EQ(-1, stan(2, QString(), 6, 1)); // item 1 is never governed
    EXPECT_EQ(-1, stan(2, QStringLiteral("mnuKonfig_haslo")));
}
