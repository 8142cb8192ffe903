#pragma once
// The catalogue of program settings: one row per numbered setting of table `KON` with its
// variable in Stale, its kind, the text a missing row is created with, and who loads and
// writes it. The store (modKonfig.h) walks this table; nothing else lists the settings.
#include "config/Stale.h"
#include "config/Wartosc.h"

#include <QString>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace config {

// Where a setting's value lives: a variable of its kind, an element of a group with its
// own kind (Wartosc), or a list of whole numbers or texts.
using Cel = std::variant<std::int16_t*, Currency*, bool*, QString*, std::optional<QDate>*, Wartosc*,
                         std::span<std::int16_t>, std::span<QString>>;

enum class Obsluga {
    Okno,      // loaded at start, shown in the program-constants window, written by ZapiszStale
    BezZapisu, // loaded at start, never written by ZapiszStale (0; 550-553, kept by the PIT-40 window)
    Osobna,    // neither: read and written by their own users (998, 999)
};

struct Ustawienie {
    std::int16_t numer;
    const char* zmienna; // the variable; for an element of a group, the group; nullptr for 998
    int element;         // index within the group, -1 for a variable of its own
    Rodzaj rodzaj;
    int dlugosc;          // number of elements of a list, 0 otherwise
    const char* domyslna; // the default text (UTF-8); nullptr: the application folder
    Obsluga obsluga;
    Cel (*cel)(Stale&); // nullptr for the settings without a variable in Stale

    bool folderAplikacji() const { return domyslna == nullptr; }
    // The default text; the application folder is given without a closing separator.
    QString tekstDomyslny(const QString& folderAplikacji) const;
};

// Every setting, ascending by number (211 rows: 0-701, 998, 999).
const std::vector<Ustawienie>& katalog();
// The row of a setting, nullptr for a number the catalogue does not hold.
const Ustawienie* ustawienie(int numer);

// Gives every variable of `s` its catalogue default, converted as a missing row is on
// loading (for tests and for code that runs without a settings table).
void UstawDomyslne(Stale& s, const QString& folderAplikacji);

} // namespace config
