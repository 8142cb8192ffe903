#pragma once
// The popup menus behind the employee window's buttons "&Drukuj" (the personnel printouts)
// and "&Inne" (the family members, the employment contracts and the yearly attendance
// card). Each menu pops up at the mouse through the dialog layer; the chosen item hands the
// employee on to the entry that does the work (WejsciaPrac.h) and nothing comes back. The
// menus check nothing themselves: both buttons are disabled while the window's list is
// empty.
#include <QStringList>
#include <functional>

class QWidget;

namespace core {
struct AppContext;
}
namespace ui {
class Dialogs;
}

namespace employees {

// Menu "Drukuj", its items in order (menu item names as in the window's design).
enum class Drukuj : int { ListaPrac, ListaObecnosci, SwPracy, KwestOsob, KartaUrl, KartaPrac };
// "Lista Pracowników", "Lista obecności", "Świadectwo pracy", "Kwestionariusz osobowy",
// "Karta urlopowa", "Karta pracownicza".
const QStringList& PozycjeDrukuj();

// Menu "Inne", its items in order.
enum class Inne : int { Rodz, Umop, mnuKartaEw };
// "Rejest członków rodziny", "Lista umów o pracę", "Roczna karta obecności pracownika".
const QStringList& PozycjeInne();

// What the yearly attendance card is asked for: employee, year, and whether the card is
// built from the employee's days off.
struct DaneKartyEw {
    int KartaPrc = 0;
    int KartaRok = 0;
    bool KartaZDniWolnych = false;
};

// Where the items lead. CeleProgramu gives the program's entries (WejsciaPrac.h); a test
// passes its own to see what each item hands on.
struct CeleMenu {
    std::function<void()> DrukujListePracownikow;
    std::function<void()> DrukujListeObecnosci;
    std::function<void(int prcId)> DrukujSwiadectwoPracy;
    std::function<void()> DrukujKwestionariusz;
    std::function<void(int prcId)> DrukujKarteUrlopowa;
    std::function<void(int prcId)> DrukujKartePracownika;
    std::function<void(int prcId)> PokazRodzine;
    std::function<void()> PokazUmowyOPrace;
    std::function<void(const DaneKartyEw&)> PokazKarteEw;
};
// The program's entries: an employee's printout or yearly card asks `wPliku(nr)` whether the
// file still holds him once its questions are answered, just before it prints or opens (one
// another desk removed meanwhile is told there and nothing prints or opens).
CeleMenu CeleProgramu(core::AppContext& ctx, const std::function<bool(int prcId)>& wPliku);

// Pops up "Drukuj" and runs the chosen item; the work certificate, the leave card and the
// employee card are those of employee `wybrany` (the number of the list's selected entry).
// Dismissing the menu does nothing.
void WybierzDrukuj(ui::Dialogs& dialogs, QWidget* parent, int wybrany, const CeleMenu& cele);

// Pops up "Inne" and runs the chosen item; the family members are those of employee
// `pokazany`, the one the window shows (the yearly card may have moved the shared
// recordsets to another employee, so the family window is told whose members it keeps).
void WybierzInne(core::AppContext& ctx, QWidget* parent, int pokazany, const CeleMenu& cele);

// The yearly attendance card: the picker over the employees not dismissed (mode 1), the
// year ("Karta pracownika na rok:", year only), then KartaPrc and KartaRok, the question
// "Czy utworzyć kartę na podstawie dni wolnych pracownika ?" for KartaZDniWolnych, and the
// card. The employee chosen need not be the one the window shows. Cancelling the picker or
// the year dialog ends it without a message, leaving `karta` as it was.
void RocznaKartaObecnosci(core::AppContext& ctx, DaneKartyEw& karta,
                          const std::function<void(const DaneKartyEw&)>& pokazKarte);

} // namespace employees
