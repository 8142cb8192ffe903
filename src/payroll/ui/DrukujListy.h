#pragma once
// The "&Drukuj" menu of the payroll-list window: its items, the list symbol a printout of
// the list uses, and the payment items (transfer orders of the selected employee, of every
// employee paid by transfer and of the list's income tax; the Multicash file of a
// package). The window stores its pending edits, shows the menu and calls these with what
// it shows; the printouts themselves are in WydrukiListyWejscia.h.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace core {
struct AppContext;
}
namespace ui {
class Dialogs;
}

namespace payroll {

enum class DrukujListy {
    ListaPlac,
    ListaPlac2,
    ListaPlac3,
    Pokwitowania,
    PokwJedno,
    Zbiorowka,
    PrzelewDlaPrac,
    PrzelewyWszystkie,
    PrzelewDlaPodatku,
    MCS,
};

// The menu's captions in order, "-" for a separator.
QStringList PozycjeDrukujListy();
// The indices of the items shown greyed: "Przelewy do MultiCash" while Multicash transfers
// are off (setting 600).
QList<int> WylaczonePozycjeDrukuj(bool mcsAkt);
// The item of an index the menu returned; nullopt for none, a separator or a greyed item.
std::optional<DrukujListy> WybranaPozycjaDrukuj(int indeks, bool mcsAkt);

// The list symbol of the payroll-list printouts. With several lists a month the symbols
// dialog proposes the window's symbol and its first character is taken (" " for all lists
// when nothing is typed); otherwise the window's symbol.
QString SymbolWydrukuListy(ui::Dialogs& dialogs, bool wieleList, const QString& symbolListy);

// The open list as the payment items see it.
struct ListaPlatnosci {
    int rok = 0;
    int mies = 0;
    QString symbolListy;                            // " " or "" for every list of the month
    std::optional<std::pair<QString, int>> wybrany; // the selected employee: list symbol, number
    // Asks the file for a row of the list (list symbol, number) before a transfer of it is
    // printed, once its title is given and once its print is confirmed: false for one another
    // desk removed meanwhile (told, the window's list read again). None: not asked.
    std::function<bool(const std::pair<QString, int>&)> naLiscie;
};

// "Wydruk przelewu dla pracownika".
void PrzelewDlaPrac(core::AppContext& ctx, const ListaPlatnosci& l);
// "Wydruk wszystkich przelewów".
void PrzelewyWszystkie(core::AppContext& ctx, const ListaPlatnosci& l);
// "Wydruk przelewu dla podatku".
void PrzelewDlaPodatku(core::AppContext& ctx, const ListaPlatnosci& l);
// "Przelewy do MultiCash": the rows written are marked sent through the month's PLB
// recordset when it is open on this month (the window's), otherwise through one of its
// own. Returns the number of orders written.
int PrzelewyMCSListy(core::AppContext& ctx, const ListaPlatnosci& l);

} // namespace payroll
