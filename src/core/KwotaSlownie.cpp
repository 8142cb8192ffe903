#include "core/KwotaSlownie.h"

#include <QStringList>

namespace core {

namespace {

constexpr int LiczbaCyfr = 15;

// One word set per kind of count: exactly one, the few-form, the many-form.
struct Formy {
    const char* jeden;
    const char* kilka;
    const char* wiele;
};

constexpr Formy FormyGrup[] = {
    {"tysiąc", "tysiące", "tysięcy"},
    {"milion", "miliony", "milionów"},
    {"miliard", "miliardy", "miliardów"},
    {"bilion", "biliony", "bilionów"},
};
constexpr Formy FormyZlotych{"złoty", "złote", "złotych"};
constexpr Formy FormyGroszy{"grosz", "grosze", "groszy"};

// The form of a counted noun: "jeden" only for a count of exactly one; the few-form for
// a units digit 2-4 whose tens digit is not 1 (2, 3, 4, 22, 103; not 12, 13, 14); the
// many-form for everything else (0, 5-21, 25, 101 ...).
QString odmiana(const Formy& f, bool dokladnieJeden, int jednosci, int dziesiatki)
{
    if (dokladnieJeden)
        return QString::fromUtf8(f.jeden);
    if (jednosci >= 2 && jednosci <= 4 && dziesiatki != 1)
        return QString::fromUtf8(f.kilka);
    return QString::fromUtf8(f.wiele);
}

// Words of a tens and units digit pair (a group's lower two digits or the grosze).
void dodajDziesiatkiIJednosci(QStringList& slowa, int dziesiatki, int jednosci)
{
    if (dziesiatki == 1 && jednosci != 0) {
        slowa << NascieSlownie(jednosci);
        return;
    }
    for (const QString& s : {TrzyCyfrySlownie(dziesiatki, 2), TrzyCyfrySlownie(jednosci, 1)})
        if (!s.isEmpty())
            slowa << s;
}

} // namespace

QString TrzyCyfrySlownie(int cyfra, int pozycja)
{
    static const char* const Slowa[3][9] = {
        {"jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć"},
        {"dziesięć", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt", "sześćdziesiąt", "siedemdziesiąt",
         "osiemdziesiąt", "dziewięćdziesiąt"},
        {"sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"},
    };
    if (cyfra < 1 || cyfra > 9 || pozycja < 1 || pozycja > 3)
        return {};
    return QString::fromUtf8(Slowa[pozycja - 1][cyfra - 1]);
}

QString NascieSlownie(int cyfra)
{
    static const char* const Slowa[9] = {"jedenaście", "dwanaście",    "trzynaście",  "czternaście",   "piętnaście",
                                         "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
    if (cyfra < 1 || cyfra > 9)
        return {};
    return QString::fromUtf8(Slowa[cyfra - 1]);
}

QString RzadSlownie(int g, const CyfryKwoty& cyfry)
{
    if (g < 2 || g > 5)
        return {};
    const int j = cyfry[(g - 1) * 3 + 1];
    const int d = cyfry[(g - 1) * 3 + 2];
    const int s = cyfry[(g - 1) * 3 + 3];
    return odmiana(FormyGrup[g - 2], j == 1 && d == 0 && s == 0, j, d);
}

QString KwotaSlownie(Currency kwota)
{
    if (kwota.raw() <= 0)
        return {};
    std::int64_t zlote = kwota.raw() / Currency::Scale;
    const int grosze = int((kwota.raw() % Currency::Scale) / 100); // 3rd and 4th decimals dropped

    CyfryKwoty cyfry{};
    for (int n = 1; n <= LiczbaCyfr; ++n) {
        cyfry[n] = int(zlote % 10);
        zlote /= 10;
    }

    QStringList slowa;
    bool saZlote = false;
    for (int g = 5; g >= 1; --g) {
        const int j = cyfry[(g - 1) * 3 + 1];
        const int d = cyfry[(g - 1) * 3 + 2];
        const int s = cyfry[(g - 1) * 3 + 3];
        if (j == 0 && d == 0 && s == 0)
            continue;
        saZlote = true;
        if (s != 0)
            slowa << TrzyCyfrySlownie(s, 3);
        dodajDziesiatkiIJednosci(slowa, d, j);
        const QString rzad = RzadSlownie(g, cyfry);
        if (!rzad.isEmpty())
            slowa << rzad;
    }
    if (!saZlote) {
        slowa << QStringLiteral("zero") << odmiana(FormyZlotych, false, 0, 0);
    } else {
        bool tylkoJednosci = true;
        for (int n = 2; n <= LiczbaCyfr; ++n)
            tylkoJednosci = tylkoJednosci && cyfry[n] == 0;
        slowa << odmiana(FormyZlotych, tylkoJednosci && cyfry[1] == 1, cyfry[1], cyfry[2]);
    }

    const int gd = grosze / 10;
    const int gj = grosze % 10;
    if (grosze == 0)
        slowa << QStringLiteral("zero");
    else
        dodajDziesiatkiIJednosci(slowa, gd, gj);
    slowa << odmiana(FormyGroszy, grosze == 1, gj, gd);
    return slowa.join(QLatin1Char(' '));
}

} // namespace core
