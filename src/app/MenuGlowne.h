#pragma once
// What the main window's menus and toolbar do and who may use them. Every menu item,
// toolbar button and toolbar drop-down item stands for one action; the window maps its
// controls to actions here and carries them out in one place. The rights of the user
// (`Typ` of the account: 0 the administrator, bit 1 personnel, bit 2 payroll) and the
// module settings decide which menu items are shown and which toolbar entries are enabled.
#include <QString>
#include <vector>

namespace config {
struct Stale;
}

namespace core {

enum class Akcja {
    Brak,
    Koniec,
    // the employee window in list modes 0..5, in this order
    PracWszyscy,
    PracPracujacy,
    PracZwolnieni,
    PracUZL,
    PracUOD,
    PracHON,
    UmowyOPrace,
    Place,
    Nadgodziny,
    SkladnikiPlac,
    UZL,
    UOD,
    HON,
    DniWolne,
    DniWolnePr,
    TrDoPr,
    RejUrl,
    RejZwoln,
    US,
    MPRACY,
    Konta,
    ListaDRA,
    WydrukiZUS,
    ZbiorowkaMies,
    ZbiorowkaRok,
    PIT4,
    PIT8B,
    PIT11,
    PIT40,
    StaleProgramu,
    Haslo,
    Archiwum,
    Aktualizuj,
    Struktura,
    ListaUzytkownikow,
    Pomoc,
    OProgramie,
};

// The action of a menu item, by its object name ("mnuPrac_wszyscy"); Brak for a name that
// is no item (a submenu, a separator).
Akcja AkcjaMenu(const QString& nazwa);

// The list mode of the employee window for PracWszyscy..PracHON (0..5), -1 otherwise.
int TrybListyPrac(Akcja a);

// Toolbar button `przycisk` (1..15) pressed on its face: button 4 opens the first
// contract module that is on (90, then 91, then 92) and nothing when none is.
Akcja AkcjaPrzycisku(int przycisk, const config::Stale& s);
// Drop-down item `pozycja` (from 1) of toolbar button `przycisk`; Brak for any other pair.
Akcja AkcjaPozycji(int przycisk, int pozycja);

// The shown/enabled state of one governed control: a menu item (or submenu) by its
// object name, or toolbar button `przycisk` (pozycja 0) or its drop-down item `pozycja`.
struct StanMenu {
    QString menu; // empty for a toolbar entry
    int przycisk = 0;
    int pozycja = 0;
    bool wlaczone = true;
};

// Every governed menu item and toolbar entry with the state it takes for the rights
// `prawa` and the settings (the entries not listed keep their design state: shown and
// enabled). Each entry is set on every call, never only switched off.
std::vector<StanMenu> UstalUprawnienia(int prawa, const config::Stale& s);

} // namespace core
