#include "config/Katalog.h"

#include "support/QtPrinters.h"
#include "config/modKonfig.h"

#include <gtest/gtest.h>

#include <set>

using namespace config;

namespace {

std::size_t dlugoscCelu(const Cel& c)
{
    if (auto l = std::get_if<std::span<std::int16_t>>(&c))
        return l->size();
    if (auto l = std::get_if<std::span<QString>>(&c))
        return l->size();
    return 0;
}

// The address of the variable (or list) a row points at.
const void* adresCelu(const Cel& c)
{
    return std::visit(
        [](auto v) -> const void* {
            if constexpr (std::is_pointer_v<decltype(v)>)
                return v;
            else
                return v.data();
        },
        c);
}

} // namespace

TEST(Katalog, OneRowPerSettingAscending)
{
    const auto& k = katalog();
    ASSERT_EQ(211u, k.size());
    EXPECT_EQ(0, k.front().numer);
    EXPECT_EQ(999, k.back().numer);
    for (std::size_t i = 1; i < k.size(); ++i)
        EXPECT_LT(k[i - 1].numer, k[i].numer);
    EXPECT_EQ(&k[1], ustawienie(1));
    EXPECT_EQ(nullptr, ustawienie(8));

    std::size_t okno = 0;
    for (const Ustawienie& u : k)
        okno += u.obsluga == Obsluga::Okno;
    EXPECT_EQ(204u, okno);
    for (int n : {0, 550, 551, 552, 553})
        EXPECT_EQ(Obsluga::BezZapisu, ustawienie(n)->obsluga) << n;
    for (int n : {998, 999}) {
        EXPECT_EQ(Obsluga::Osobna, ustawienie(n)->obsluga) << n;
        EXPECT_EQ(nullptr, ustawienie(n)->cel) << n;
    }
}

TEST(Katalog, EveryRowPointsAtAVariableOfItsKindOfItsOwn)
{
    Stale s;
    std::set<const void*> adresy;
    for (const Ustawienie& u : katalog()) {
        if (!u.cel)
            continue;
        const Cel c = u.cel(s);
        EXPECT_EQ(u.rodzaj, RodzajCelu(c)) << u.numer;
        EXPECT_EQ(std::size_t(u.dlugosc), dlugoscCelu(c)) << u.numer;
        EXPECT_TRUE(adresy.insert(adresCelu(c)).second) << u.numer << " shares its variable";
        if (u.element > 0) { // element k of a group is the group's first setting + k
            const Ustawienie* pierwszy = ustawienie(u.numer - u.element);
            ASSERT_NE(nullptr, pierwszy) << u.numer;
            EXPECT_STREQ(u.zmienna, pierwszy->zmienna) << u.numer;
            EXPECT_EQ(0, pierwszy->element) << u.numer;
        }
    }
}

TEST(Katalog, DefaultsConvertToTheirKinds)
{
    Stale s;
    UstawDomyslne(s, QStringLiteral("/opt/morwik/"));
    EXPECT_EQ(std::int16_t(1), s.NrSklPlacaZas);
    EXPECT_EQ(*Currency::parse(u"436,2"), s.KwotaZmniejszajaca);
    EXPECT_EQ(*Currency::parse(u"19"), s.PodatekG1);
    EXPECT_TRUE(s.AktRejPrzepDni);
    EXPECT_TRUE(s.PytajArch);
    EXPECT_FALSE(s.MCSAkt);
    EXPECT_EQ(QString(), s.SymbolKarty[0]); // one space, stored empty
    EXPECT_EQ(QStringLiteral("?"), s.SymbolKarty[9]);
    EXPECT_EQ(QStringLiteral("/opt/morwik"), s.SciezkaArch);
    EXPECT_EQ(QStringLiteral("DOCH*0,19-394,8"), s.WzorPodatkuG1);
    EXPECT_EQ(std::nullopt, s.DanePlatnikaOsoby[4].data());
    EXPECT_FALSE(s.DanePlatnikaPIT[3].flaga());
    Stale inne;
    for (const Ustawienie& u : katalog()) {
        if (u.cel)
            EXPECT_TRUE(WczytajTekst(u.cel(inne), u.tekstDomyslny(QString()))) << u.numer;
    }
}
