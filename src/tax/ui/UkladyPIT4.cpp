#include "tax/ui/UkladyPIT4.h"

#include "tax/ui/StronyFormularza.h"

namespace tax {

namespace {

using report::Align;

const QString Kwota = QStringLiteral("# ##0.00");

std::vector<PoleStrony> polaStrony1()
{
    std::vector<PoleStrony> p = {
        {.pole = "ROK_TYT", .x = 3914, .y = 1525, .szer = 1836, .wyrownanie = Align::Right, .rozmiar = 11.25},
        {.pole = "MIES_TYT", .x = 1870, .y = 1530, .szer = 1836, .wyrownanie = Align::Right, .rozmiar = 11.25},
        {.pole = "NIP", .x = 158, .y = 170, .szer = 3777, .wyrownanie = Align::Right, .rozmiar = 11.25},
        {.pole = "US", .x = 567, .y = 3856, .szer = 9657},
        {.pole = "PLA_NIEFIZ", .x = 2600, .y = 5210, .szer = 243, .wyrownanie = Align::Center},
        {.pole = "PLA_FIZ", .x = 7370, .y = 5210, .szer = 243, .wyrownanie = Align::Center},
        {.pole = "NAZWA", .x = 567, .y = 5669, .szer = 9645, .wys = 702},
        {.pole = "KRAJ", .x = 510, .y = 7030, .szer = 2010},
        {.pole = "WOJ", .x = 2608, .y = 7030, .szer = 4290},
        {.pole = "POWIAT", .x = 6973, .y = 7030, .szer = 3264},
        {.pole = "GMINA", .x = 510, .y = 7483, .szer = 2466},
        {.pole = "ULICA", .x = 3118, .y = 7483, .szer = 4917},
        {.pole = "NR_DOM", .x = 8180, .y = 7484, .szer = 927},
        {.pole = "NR_LOK", .x = 9252, .y = 7483, .szer = 984},
        {.pole = "MIEJSC", .x = 510, .y = 7937, .szer = 4119},
        {.pole = "KOD_POCZ", .x = 4762, .y = 7937, .szer = 1497},
        {.pole = "POCZTA", .x = 6406, .y = 7937, .szer = 3834},
    };
    const int gora[] = {10250, 11140, 11610, 12060, 12500, 12930, 13370, 13810};
    struct Kolumna {
        const char* pole;
        int x, szer;
        const char* maska;
    };
    const Kolumna kolumny[] = {{"PRZY_", 3118, 927, "0"},
                               {"KUP_", 4195, 1440, nullptr},
                               {"UBZDR_POB", 5839, 1383, nullptr},
                               {"UBZDR_ODL", 7313, 1269, nullptr},
                               {"POB_ZAL_", 8674, 1554, nullptr}};
    for (const Kolumna& k : kolumny)
        for (int n = 1; n <= 8; ++n)
            p.push_back({.pole = QString::fromLatin1(k.pole) + QString::number(n),
                         .x = k.x,
                         .y = gora[n - 1],
                         .szer = k.szer,
                         .wyrownanie = Align::Right,
                         .maska = k.maska ? QString::fromLatin1(k.maska) : Kwota});
    p.push_back({.pole = "SUMA1", .x = 8674, .y = 14240, .szer = 1554, .wyrownanie = Align::Right, .maska = Kwota});
    return p;
}

std::vector<PoleStrony> polaStrony2()
{
    std::vector<PoleStrony> p;
    const std::pair<const char*, int> kwoty[] = {
        {"POB_ZAL_10", 190},  {"POB_ZAL_11", 640},  {"POB_ZAL_12", 1105}, {"POB_ZAL_13", 1555}, {"POB_ZAL_14", 2010},
        {"POB_ZAL_15", 2460}, {"POB_ZAL_16", 2935}, {"SUMA2", 3380},      {"POB_ZAL_17", 3835}, {"SUMA3", 4290}};
    const int lewa[] = {7934, 7934, 7935, 7936, 7937, 7935, 7936, 7936, 7936, 7936};
    for (std::size_t i = 0; i < std::size(kwoty); ++i)
        p.push_back({.pole = QString::fromLatin1(kwoty[i].first),
                     .x = lewa[i],
                     .y = kwoty[i].second,
                     .szer = kwoty[i].first == std::string_view("POB_ZAL_14") ? 2235 : 2238,
                     .wyrownanie = Align::Right,
                     .maska = Kwota});
    p.push_back({.pole = "ROZNICA", .x = 558, .y = 5240, .szer = 9648, .wys = 981});
    p.push_back({.pole = "IMIE", .x = 567, .y = 7450, .szer = 4740});
    p.push_back({.pole = "NAZW", .x = 5441, .y = 7450, .szer = 4746});
    p.push_back({.pole = "DATA_WYP",
                 .x = 1927,
                 .y = 8050,
                 .szer = 1959,
                 .wyrownanie = Align::Right,
                 .maska = QStringLiteral("dd-mm-yyyy")});
    return p;
}

QString suma(int do_)
{
    QString s;
    for (int n = 1; n <= do_; ++n)
        s += (n > 1 ? QStringLiteral("+") : QString()) + QStringLiteral("POB_ZAL_%1").arg(n);
    return s;
}

// The declaration of the key with the totals of the form: rows 1-8 (SUMA1), with rows
// 11, 12, 16 added and 10, 13, 14, 15 subtracted (SUMA2), less row 17 (SUMA3).
core::CommandText tekstPolecenia(const KluczPIT4& k)
{
    const QString suma1 = suma(8);
    const QString suma2 =
        suma1 + QStringLiteral("+POB_ZAL_11+POB_ZAL_12+POB_ZAL_16-POB_ZAL_10-POB_ZAL_13-POB_ZAL_14-POB_ZAL_15");
    return {QStringLiteral("SELECT PIT4.*, %1 AS SUMA1, %2 AS SUMA2, %2-POB_ZAL_17 AS SUMA3 FROM PIT4 "
                           "WHERE (ROK = ?) AND (MIES = ?) AND (ID_DEKL = ?)")
                .arg(suma1, suma2),
            {k.rok, k.mies, k.nr}};
}

} // namespace

const report::Report& dtrPIT4()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT4"),
                                                 .tytul = QStringLiteral("PIT-4 (strona 1)"),
                                                 .obszar = {10370, 14930},
                                                 .obraz = QStringLiteral("PIT4_1"),
                                                 .pola = polaStrony1()});
    return r;
}

const report::Report& dtrPIT4_2()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT4_2"),
                                                 .tytul = QStringLiteral("PIT-4 (strona 2)"),
                                                 .obszar = {10360, 14630},
                                                 .obraz = QStringLiteral("PIT4_2"),
                                                 .pola = polaStrony2()});
    return r;
}

void DrukujPIT4(core::AppContext& ctx, const KluczPIT4& k, const std::function<bool()>& wPliku)
{
    DrukujStrony(ctx, QStringLiteral("PIT4"), tekstPolecenia(k),
                 {{QStringLiteral("Czy drukować pierwszą stronę PIT-4 ?"), &dtrPIT4()},
                  {QStringLiteral("Czy drukować drugą stronę PIT-4 ?"), &dtrPIT4_2()}},
                 wPliku);
}

} // namespace tax
