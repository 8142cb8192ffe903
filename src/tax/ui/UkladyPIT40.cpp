#include "tax/ui/UkladyPIT40.h"

#include "tax/ui/StronyFormularza.h"

namespace tax {

namespace {

using report::Align;

const QString KwotaPIT40 = QStringLiteral("# ##0.00");
const QString DataPIT40 = QStringLiteral("dd-MM-yyyy");
const QString DataUrodzenia = QStringLiteral("dd/MM/yyyy");

std::vector<PoleStrony> polaStrony1PIT40()
{
    return {
        {.pole = "ROK", .x = 4482, .y = 2052, .szer = 1440, .wyrownanie = Align::Right, .rozmiar = 11.25},
        {.pole = "NIP", .x = 158, .y = 285, .szer = 3663, .wyrownanie = Align::Right, .rozmiar = 11.25},
        {.pole = "US", .x = 549, .y = 4332, .szer = 9363},
        {.pole = "PLATNF", .x = 1910, .y = 5680, .szer = 183, .wyrownanie = Align::Center},
        {.pole = "PLATF", .x = 5950, .y = 5680, .szer = 243, .wyrownanie = Align::Center},
        {.pole = "NAZWA", .x = 566, .y = 6182, .szer = 9306, .wys = 639},
        {.pole = "KRAJ", .x = 567, .y = 7541, .szer = 1896},
        {.pole = "WOJ", .x = 2665, .y = 7541, .szer = 4062},
        {.pole = "POW", .x = 6973, .y = 7541, .szer = 3093},
        {.pole = "GMINA", .x = 567, .y = 7995, .szer = 2352},
        {.pole = "ULICA", .x = 3118, .y = 7994, .szer = 4803},
        {.pole = "NRDOMU", .x = 8164, .y = 7995, .szer = 907, .wys = 227},
        {.pole = "NRLOK", .x = 9247, .y = 7992, .szer = 813},
        {.pole = "MIEJSC", .x = 567, .y = 8448, .szer = 3948},
        {.pole = "KODPOCZ", .x = 4820, .y = 8448, .szer = 1326},
        {.pole = "POCZTA", .x = 6407, .y = 8448, .szer = 3663},
        {.pole = "PNIP", .x = 623, .y = 9784, .szer = 3093, .wyrownanie = Align::Right},
        {.pole = "PNAZ", .x = 3912, .y = 9784, .szer = 6171},
        {.pole = "PIMIE", .x = 567, .y = 10224, .szer = 4632},
        {.pole = "PDATAUR", .x = 7723, .y = 10224, .szer = 2352, .wyrownanie = Align::Right, .maska = DataUrodzenia},
        {.pole = "PKRAJ", .x = 567, .y = 11134, .szer = 1896},
        {.pole = "PWOJ", .x = 2665, .y = 11134, .szer = 4119},
        {.pole = "PPOW", .x = 7030, .y = 11134, .szer = 3093},
        {.pole = "PGMINA", .x = 567, .y = 11584, .szer = 2352},
        {.pole = "PULICA", .x = 3118, .y = 11584, .szer = 4803},
        {.pole = "PNRDOMU", .x = 8164, .y = 11584, .szer = 927},
        {.pole = "PNRLOK", .x = 9241, .y = 11584, .szer = 930},
        {.pole = "PMIEJSC", .x = 567, .y = 12034, .szer = 3948},
        {.pole = "PKODPOCZ", .x = 4762, .y = 12034, .szer = 1440},
        {.pole = "PPOCZTA", .x = 6407, .y = 12034, .szer = 3720},
        {.pole = "IDENT", .x = 1417, .y = 12950, .szer = 186, .wyrownanie = Align::Center},
        {.pole = "AKTU", .x = 5480, .y = 12950, .szer = 243, .wyrownanie = Align::Center},
        {.pole = "PITRTAK", .x = 8890, .y = 12950, .szer = 186, .wyrownanie = Align::Center},
    };
}

// The income table: row 1's income and advance print on the line of row 1a.
std::vector<PoleStrony> polaStrony2PIT40()
{
    return {
        {.pole = "KUZA", .x = 567, .y = 681, .szer = 186, .wyrownanie = Align::Center},
        {.pole = "KUZB", .x = 3660, .y = 681, .szer = 186, .wyrownanie = Align::Center},
        {.pole = "KUZC", .x = 567, .y = 1021, .szer = 186, .wyrownanie = Align::Center},
        {.pole = "KUZD", .x = 3660, .y = 1021, .szer = 186, .wyrownanie = Align::Center},
        {.pole = "KUZE", .x = 6690, .y = 1021, .szer = 186, .wyrownanie = Align::Center},
        {.pole = "PRZ1", .x = 3231, .y = 3400, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "KUZ1", .x = 4988, .y = 3400, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCH1", .x = 6746, .y = 3853, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZAL1", .x = 8503, .y = 3853, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PRZ1A", .x = 3231, .y = 3853, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "KUZ1A", .x = 4988, .y = 3853, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PRZ2", .x = 3231, .y = 4760, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCH2", .x = 6746, .y = 4760, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZAL2", .x = 8503, .y = 4760, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PRZ3", .x = 3231, .y = 5204, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCH3", .x = 6746, .y = 5204, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZAL3", .x = 8503, .y = 5204, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PRZ4", .x = 3231, .y = 5654, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCH4", .x = 6746, .y = 5654, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZAL4", .x = 8503, .y = 5654, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PRZ5", .x = 3231, .y = 6104, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCH5", .x = 6746, .y = 6104, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZAL5", .x = 8503, .y = 6104, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PRZ6", .x = 3231, .y = 6564, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "KUZ6", .x = 4988, .y = 6564, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCH6", .x = 6746, .y = 6564, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZAL6", .x = 8503, .y = 6564, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PRZ7", .x = 3231, .y = 7014, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "KUZ7", .x = 4988, .y = 7014, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCH7", .x = 6746, .y = 7014, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZAL7", .x = 8503, .y = 7014, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PRZ8", .x = 3231, .y = 7469, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "KUZ8", .x = 4988, .y = 7469, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCH8", .x = 6746, .y = 7469, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZAL8", .x = 8504, .y = 7469, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "SPRZ", .x = 3231, .y = 7919, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "SKUZ", .x = 4988, .y = 7919, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "SDOCH", .x = 6746, .y = 7919, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "SZAL", .x = 8504, .y = 7919, .szer = 1611, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ODL1", .x = 7772, .y = 9274, .szer = 2352, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCHODL1", .x = 7772, .y = 9714, .szer = 2352, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ODL2", .x = 7772, .y = 10624, .szer = 2352, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ZWROTODL2", .x = 7772, .y = 11027, .szer = 2352, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOCHODL2", .x = 7772, .y = 11524, .szer = 2352, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PODDOCH", .x = 7820, .y = 12359, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "SKLUBZDR", .x = 7820, .y = 12813, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "SKLUBZDRODL", .x = 7820, .y = 13267, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "PODNAL", .x = 7820, .y = 13741, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
    };
}

std::vector<PoleStrony> polaStrony3()
{
    return {
        {.pole = "ROZNICA1", .x = 7819, .y = 272, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "ROZNICA2",
         .x = 7819,
         .y = 725,
         .szer = 2295,
         .wyrownanie = Align::Right,
         .maska = KwotaPIT40,
         .wys = 225},
        {.pole = "POBZAMARZ", .x = 7820, .y = 1640, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DOPOBZAKW", .x = 7820, .y = 2090, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "KWOTANAZAL", .x = 7820, .y = 2950, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "KWOTAGOT", .x = 7820, .y = 3400, .szer = 2295, .wyrownanie = Align::Right, .maska = KwotaPIT40},
        {.pole = "DATAZWROTU",
         .x = 7654,
         .y = 3840,
         .szer = 2415,
         .wyrownanie = Align::Right,
         .maska = DataPIT40,
         .rozmiar = 9.75},
        {.pole = "OSWNAZ", .x = 4876, .y = 5222, .szer = 5202},
        {.pole = "OSWIMIE", .x = 567, .y = 5222, .szer = 4119},
        {.pole = "OSWDATAROZL",
         .x = 2505,
         .y = 5653,
         .szer = 2181,
         .wyrownanie = Align::Right,
         .maska = DataPIT40,
         .rozmiar = 9.75},
        {.pole = "OSWDATA2",
         .x = 7669,
         .y = 5653,
         .szer = 2409,
         .wyrownanie = Align::Right,
         .maska = DataPIT40,
         .rozmiar = 9.75},
    };
}

} // namespace

const report::Report& dtrPIT40()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT40"),
                                                 .tytul = QStringLiteral("PIT-40 (strona 1)"),
                                                 .obszar = {10245, 14370},
                                                 .obraz = QStringLiteral("PIT40_1"),
                                                 .pola = polaStrony1PIT40()});
    return r;
}

const report::Report& dtrPIT40_2()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT40_2"),
                                                 .tytul = QStringLiteral("PIT-40 (strona 2)"),
                                                 .obszar = {10215, 14442},
                                                 .obraz = QStringLiteral("PIT40_2"),
                                                 .pola = polaStrony2PIT40()});
    return r;
}

const report::Report& dtrPIT40_3()
{
    static const report::Report r = UkladStrony({.nazwa = QStringLiteral("dtrPIT40_3"),
                                                 .tytul = QStringLiteral("PIT-40 (strona 3)"),
                                                 .obszar = {10182, 13263},
                                                 .obraz = QStringLiteral("PIT40_3"),
                                                 .pola = polaStrony3()});
    return r;
}

void DrukujPIT40(core::AppContext& ctx)
{
    DrukujRoboczy(ctx, QStringLiteral("PIT40"),
                  {{QStringLiteral("Czy drukować pierwszą stronę PIT-40 ?"), &dtrPIT40()},
                   {QStringLiteral("Czy drukować drugą stronę PIT-40 ?"), &dtrPIT40_2()},
                   {QStringLiteral("Czy drukować trzecią stronę PIT-40 ?"), &dtrPIT40_3()}});
}

} // namespace tax
