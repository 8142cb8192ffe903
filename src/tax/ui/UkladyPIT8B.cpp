/*
 * Builds the two PIT-8B page layouts and prints them. Each page is a list of PoleStrony boxes,
 * each with an x/y position, a width and a height, over a background picture. The helpers tekst,
 * prawe and znak fill in the common box shapes. Page 1's boxes are listed by hand, while page 2's
 * eight amount rows are generated in a loop. Each report is built on the first call to its
 * accessor and kept in a function-local static. DrukujPIT8B passes both reports to DrukujRoboczy,
 * each with its question.
 */
#include "tax/ui/UkladyPIT8B.h"

#include "tax/ui/StronyFormularza.h"

namespace tax {

namespace {

using report::Align;

// Mask for every box that page 2's kwota lambda adds; page 1 has no amounts, only the Data mask on
// DATAUR.
const QString KwotaPIT8B = QStringLiteral("# ##0.00");
const QString Data = QStringLiteral("dd-mm-yyyy");
// Box height used by tekst, prawe and page 2's amounts; znak sets none, so its boxes keep
// PoleStrony's default height.
constexpr int Wysokosc = 227;

// Plain text box with PoleStrony's default alignment and no mask.
PoleStrony tekst(const char* pole, int x, int y, int szer)
{
    return {.pole = QString::fromLatin1(pole), .x = x, .y = y, .szer = szer, .wys = Wysokosc};
}

// Right-aligned box; an empty mask, the default, applies no mask.
PoleStrony prawe(const char* pole, int x, int y, int szer, const QString& maska = {})
{
    return {.pole = QString::fromLatin1(pole),
            .x = x,
            .y = y,
            .szer = szer,
            .wyrownanie = Align::Right,
            .maska = maska,
            .wys = Wysokosc};
}

// Check-mark box with a fixed width of 186 twips, centred, and no height of its own.
PoleStrony znak(const char* pole, int x, int y)
{
    return {.pole = QString::fromLatin1(pole), .x = x, .y = y, .szer = 186, .wyrownanie = Align::Center};
}

// Returns the 30 boxes of page 1 in print order. NIP and ROK are raised to size 11.25, and
// NAZWAPELNA gets a taller box (639) than the rest.
std::vector<PoleStrony> polaStrony1()
{
    PoleStrony nip = prawe("NIP", 283, 227, 3685);
    nip.rozmiar = 11.25;
    PoleStrony rok = prawe("ROK", 2436, 1587, 1417);
    rok.rozmiar = 11.25;
    PoleStrony nazwa = tekst("NAZWAPELNA", 680, 5726, 9477);
    nazwa.wys = 639;
    return {
        nip,
        rok,
        tekst("ADRESUS", 680, 3912, 9468),
        znak("OSOBANIEFIZ", 2935, 5215),
        znak("OSOBAFIZ", 8400, 5216),
        nazwa,
        tekst("KRAJ", 567, 7087, 1928),
        tekst("WOJ", 2721, 7087, 4139),
        tekst("POWIAT", 7030, 7087, 3175),
        tekst("GMINA", 567, 7540, 2381),
        tekst("ULICA", 3175, 7540, 4819),
        tekst("NRDOMU", 8164, 7540, 964),
        tekst("NRLOKALU", 9241, 7540, 964),
        tekst("MIEJSC", 567, 7994, 4025),
        tekst("KOD", 4762, 7994, 1474),
        tekst("POCZTA", 6406, 7994, 3798),
        prawe("NIPPODAT", 1247, 9354, 3175),
        tekst("NAZ", 4649, 9354, 5556),
        tekst("IMIE", 567, 9808, 4706),
        prawe("DATAUR", 7597, 9808, 2608, Data),
        tekst("KRAJP", 567, 10715, 1871),
        tekst("WOJP", 2665, 10715, 4195),
        tekst("POWIATP", 7030, 10715, 3175),
        tekst("GMINAP", 567, 11169, 2381),
        tekst("ULICAP", 3175, 11169, 4876),
        tekst("NRDOMUP", 8164, 11169, 907),
        tekst("NRLOKALUP", 9241, 11169, 964),
        tekst("MIEJSCP", 567, 11622, 4082),
        tekst("KODP", 4819, 11622, 1417),
        tekst("POCZTAP", 6406, 11622, 3798),
    };
}

// Page 2 grows its list through the kwota lambda, which captures p by reference. The loop adds 28
// boxes: 8 PRZY, 4 KUZ, 8 DOCH and 8 ZAL. The lines after it add 14 more, for the 42 boxes in all.
// For example, k = 3 takes y = 3912 and adds PRZY3, KUZ3, DOCH3 (at 7087, width 1361) and ZAL3.
std::vector<PoleStrony> polaStrony2()
{
    std::vector<PoleStrony> p;
    auto kwota = [&p](const QString& pole, int x, int y, int szer) {
        p.push_back({.pole = pole,
                     .x = x,
                     .y = y,
                     .szer = szer,
                     .wyrownanie = Align::Right,
                     .maska = KwotaPIT8B,
                     .wys = Wysokosc});
    };
    const int gora[] = {2098, 3005, 3912, 4366, 4819, 5273, 5726, 6180}; // rows 1-8
    for (int k = 1; k <= 8; ++k) {
        const int y = gora[k - 1];
        kwota(QStringLiteral("PRZY%1").arg(k), 3855, y, 1588);
        // Only odd rows have a costs box, so only KUZ1, KUZ3, KUZ5 and KUZ7 are added.
        if (k % 2 == 1)
            kwota(QStringLiteral("KUZ%1").arg(k), 5613, y, 1361);
        // Row 1's income box starts 57 twips further left and is 57 wider than the other rows'
        // boxes. Both end at 8448, since 7030 + 1418 = 8448 and 7087 + 1361 = 8448.
        if (k == 1)
            kwota(QStringLiteral("DOCH1"), 7030, y, 1418);
        else
            kwota(QStringLiteral("DOCH%1").arg(k), 7087, y, 1361);
        kwota(QStringLiteral("ZAL%1").arg(k), 8617, y, 1588);
    }
    // The totals row at y 6633 reuses the x and width of the PRZY, KUZ, DOCH (rows 2–8) and ZAL
    // columns, so each sum sits under its column.
    kwota(QStringLiteral("SPRZY"), 3855, 6633, 1588);
    kwota(QStringLiteral("SKUZ"), 5613, 6633, 1361);
    kwota(QStringLiteral("SDOCH"), 7087, 6633, 1361);
    kwota(QStringLiteral("SZAL"), 8617, 6633, 1588);
    kwota(QStringLiteral("TERMWPL"), 8617, 7087, 1588);
    kwota(QStringLiteral("POBZAL"), 8617, 7540, 1588);
    kwota(QStringLiteral("UBEMRE"), 8051, 8448, 2154);
    kwota(QStringLiteral("UBPOB"), 6010, 8901, 1644);
    kwota(QStringLiteral("UBODL"), 8051, 8901, 2154);
    p.push_back(znak("PITRTAK", 2996, 9751));
    p.push_back(znak("PITRNIE", 7083, 9751));
    p.push_back(tekst("OSWIMIE", 567, 11112, 3515));
    p.push_back(tekst("OSWNAZ", 4252, 11112, 5953));
    p.push_back(prawe("OSWDATA", 1474, 11962, 2608, Data));
    return p;
}

} // namespace

// The layout is built once, on the first call, and the returned reference stays valid for the rest
// of the run.
const report::Report& dtrPIT8B()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT8B"),
                                                 .tytul = QStringLiteral("Wydruk PIT-8B (strona 1)"),
                                                 .obszar = {10330, 14440},
                                                 .obraz = QStringLiteral("PIT8B_1"),
                                                 .pola = polaStrony1()});
    return r;
}

const report::Report& dtrPIT8B_2()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT8B_2"),
                                                 .tytul = QStringLiteral("Wydruk PIT-8B (strona 2)"),
                                                 .obszar = {10370, 14980},
                                                 .obraz = QStringLiteral("PIT8B_2"),
                                                 .pola = polaStrony2()});
    return r;
}

void DrukujPIT8B(core::AppContext& ctx)
{
    // Uses working-record command "PIT8B"; the pages are offered in this order, one question each.
    DrukujRoboczy(ctx, QStringLiteral("PIT8B"),
                  {{QStringLiteral("Czy drukować pierwszą stronę PIT-8B ?"), &dtrPIT8B()},
                   {QStringLiteral("Czy drukować drugą stronę PIT-8B ?"), &dtrPIT8B_2()}});
}

} // namespace tax
