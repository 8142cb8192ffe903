#include "tax/ui/UkladyPIT11.h"

#include "tax/ui/StronyFormularza.h"

namespace tax {

namespace {

using report::Align;

const QString KwotaPIT11 = QStringLiteral("# ##0.00");
const QString DataPIT11 = QStringLiteral("dd-mm-yyyy");

std::vector<PoleStrony> polaStrony1PIT11()
{
    std::vector<PoleStrony> p = {
        {.pole = "NIP", .x = 498, .y = 283, .szer = 3663, .wyrownanie = Align::Right, .rozmiar = 11.25},
        {.pole = "OD_D",
         .x = 2322,
         .y = 2098,
         .szer = 2466,
         .wyrownanie = Align::Right,
         .maska = DataPIT11,
         .rozmiar = 11.25},
        {.pole = "DO_D",
         .x = 5782,
         .y = 2098,
         .szer = 2460,
         .wyrownanie = Align::Right,
         .maska = DataPIT11,
         .rozmiar = 11.25},
        {.pole = "US", .x = 567, .y = 5332, .szer = 9591},
        {.pole = "RODZAJ_PLA1", .x = 2590, .y = 6636, .szer = 243, .wyrownanie = Align::Center},
        {.pole = "RODZAJ_PLA2", .x = 7407, .y = 6636, .szer = 243, .wyrownanie = Align::Center},
        {.pole = "NAZWA", .x = 566, .y = 7146, .szer = 9591, .wys = 696},
        {.pole = "KRAJ", .x = 567, .y = 8507, .szer = 1953},
        {.pole = "WOJ", .x = 2665, .y = 8507, .szer = 4176},
        {.pole = "POWIAT", .x = 7030, .y = 8507, .szer = 3150},
        {.pole = "GMINA", .x = 567, .y = 8960, .szer = 2409},
        {.pole = "ULICA", .x = 3175, .y = 8960, .szer = 4803},
        {.pole = "NR_DOM", .x = 8221, .y = 8960, .szer = 870},
        {.pole = "NR_LOK", .x = 9303, .y = 8957, .szer = 870},
        {.pole = "MIEJSC", .x = 567, .y = 9414, .szer = 4005},
        {.pole = "KOD_POCZ", .x = 4819, .y = 9414, .szer = 1440},
        {.pole = "POCZTA", .x = 6406, .y = 9414, .szer = 3777, .rozmiar = 8.25},
        {.pole = "NUMER_ID", .x = 624, .y = 10774, .szer = 3150, .wyrownanie = Align::Right},
        {.pole = "NAZWISKO", .x = 3912, .y = 10774, .szer = 6228},
        {.pole = "IMIE1", .x = 567, .y = 11228, .szer = 5658},
        {.pole = "DATA_UR", .x = 7654, .y = 11228, .szer = 2523, .wyrownanie = Align::Right, .maska = DataPIT11},
        {.pole = "P_KRAJ", .x = 567, .y = 12135, .szer = 1896},
        {.pole = "P_WOJ", .x = 2722, .y = 12135, .szer = 4176},
        {.pole = "P_POWIAT", .x = 7030, .y = 12135, .szer = 3150},
        {.pole = "P_GMINA", .x = 567, .y = 12589, .szer = 2352},
        {.pole = "P_UL", .x = 3175, .y = 12589, .szer = 4803},
        {.pole = "P_NR_D", .x = 8231, .y = 12589, .szer = 870},
        {.pole = "P_NR_L", .x = 9303, .y = 12589, .szer = 870},
        {.pole = "P_MIEJSC", .x = 567, .y = 13042, .szer = 4005},
        {.pole = "P_KOD", .x = 4819, .y = 13042, .szer = 1440},
        {.pole = "P_POCZTA", .x = 6463, .y = 13042, .szer = 3720},
        {.pole = "KUZ1", .x = 1740, .y = 14004, .szer = 180, .wyrownanie = Align::Center},
        {.pole = "KUZ2", .x = 4470, .y = 14004, .szer = 180, .wyrownanie = Align::Center},
        {.pole = "KUZ3", .x = 7247, .y = 14004, .szer = 180, .wyrownanie = Align::Center},
    };
    return p;
}

std::vector<PoleStrony> polaStrony2PIT11()
{
    std::vector<PoleStrony> p;
    auto kwota = [&p](const QString& pole, int x, int y, int szer) {
        p.push_back({.pole = pole, .x = x, .y = y, .szer = szer, .wyrownanie = Align::Right, .maska = KwotaPIT11});
    };
    // the grid's columns: revenue, costs, income, advance
    auto przychod = [&](const QString& pole, int y, int x = 3968) { kwota(pole, x, y, 1611); };
    auto koszt = [&](const QString& pole, int y) { kwota(pole, 5726, y, 1269); };
    auto dochod = [&](const QString& pole, int y) { kwota(pole, 7086, y, 1668); };
    auto zaliczka = [&](const QString& pole, int y) { kwota(pole, 8844, y, 1383); };
    przychod("PRZY_1", 2536);
    koszt("KUP_1", 2536);
    przychod("PRZY_1A", 2996);
    koszt("KUP_1A", 2996);
    dochod("DOCHOD_1", 2996);
    zaliczka("POB_ZAL_1", 2996);
    const int gora[] = {3915, 4368, 4822, 5275, 5729, 6182, 7089, 7543, 8053}; // rows 2-10
    for (int k = 2; k <= 10; ++k) {
        const int y = gora[k - 2];
        przychod(QStringLiteral("PRZY_%1").arg(k), y, k == 8 || k == 10 ? 3969 : 3968);
        if (k == 8 || k == 9)
            koszt(QStringLiteral("KUP_%1").arg(k), y);
        dochod(QStringLiteral("DOCHOD_%1").arg(k), y);
        zaliczka(QStringLiteral("POB_ZAL_%1").arg(k), y);
    }
    przychod("SPRZY", 8476);
    koszt("SKUP", 8476);
    dochod("SDOCHOD", 8476);
    zaliczka("SPOB_ZAL", 8476);
    kwota("SKLADKI", 8050, 9386, 2175);
    kwota("SKL_POB", 5726, 9903, 2181);
    kwota("SKL_ODL", 8050, 9903, 2175);
    p.push_back({.pole = "PITRTAK", .x = 3010, .y = 10774, .szer = 186, .wyrownanie = Align::Center});
    p.push_back({.pole = "PITRNIE", .x = 7137, .y = 10774, .szer = 186, .wyrownanie = Align::Center});
    p.push_back({.pole = "IMIE", .x = 567, .y = 11739, .szer = 3492});
    p.push_back({.pole = "NAZW", .x = 4252, .y = 11738, .szer = 6000});
    p.push_back(
        {.pole = "DATA_WYP", .x = 1474, .y = 12192, .szer = 2580, .wyrownanie = Align::Right, .maska = DataPIT11});
    return p;
}

} // namespace

const report::Report& dtrPIT11()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT11"),
                                                 .tytul = QStringLiteral("PIT-11 (strona 1)"),
                                                 .obszar = {10350, 14685},
                                                 .obraz = QStringLiteral("PIT11_1"),
                                                 .pola = polaStrony1PIT11()});
    return r;
}

const report::Report& dtrPIT11_2()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT11_2"),
                                                 .tytul = QStringLiteral("PIT-11 (strona 2)"),
                                                 .obszar = {10350, 14856},
                                                 .obraz = QStringLiteral("PIT11_2"),
                                                 .pola = polaStrony2PIT11()});
    return r;
}

void DrukujPIT11(core::AppContext& ctx)
{
    DrukujRoboczy(ctx, QStringLiteral("PIT11"),
                  {{QStringLiteral("Czy drukować pierwszą stronę PIT-11 ?"), &dtrPIT11()},
                   {QStringLiteral("Czy drukować drugą stronę PIT-11 ?"), &dtrPIT11_2()}});
}

} // namespace tax
