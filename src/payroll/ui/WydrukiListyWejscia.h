#pragma once
// The payroll printouts reached from the "&Drukuj" menu of the payroll-list window: the
// payroll list in three layouts, the pay receipts (the whole list or the selected employee)
// and the month's collective summary. The menu (frmPlaceLista::MenuDrukuj) has already done
// its part when one of these is called: the list symbol is chosen (the symbols dialog when
// several lists a month are kept), the department of the summary asked, the positions of
// the month recordsets remembered (they are put back when the summary returns). Each runs
// its printout (payroll/print/WydrukiPlac.h) inside the dialog layer's error boundary.
#include <QString>
#include <functional>

class QWidget;

namespace core {
struct AppContext;
}

namespace payroll {

// What the menu hands to a printout of the open list.
struct DrukListy {
    int rok = 0; // the open month, as numbers
    int mies = 0;
    QString DrukRok; // the window's year and month texts ("2002", "03"), read by the titles
    QString DrukMies;
    // The list symbol: one character, or " " / "" for every list of the month. For the
    // collective summary the window's symbol as it stands.
    QString symbol;
    int prcId = 0;           // the selected employee (the receipt "Pokwitowanie dla wybranego")
    QString dzial;           // the collective summary: the department, "" for every department
    QWidget* okno = nullptr; // the payroll-list window, parent of a preview
    // The receipt of the selected employee asks the file for his row once its questions are
    // answered: false for one another desk removed meanwhile (told, the list read again).
    std::function<bool()> wybranyWPliku;
};

// "Lista płac", "Lista płac - wersja 2", "Lista płac - wersja 3": `wersja` 1, 2 or 3. The
// printout asks for the department itself.
void DrukujListePlacZListy(core::AppContext& ctx, const DrukListy& d, int wersja);
// "Pokwitowania" (every employee of the list) and "Pokwitowanie dla wybranego"
// (`tylkoWybrany`: only employee d.prcId, printed while d.wybranyWPliku holds).
void DrukujPokwitowaniaZListy(core::AppContext& ctx, const DrukListy& d, bool tylkoWybrany);
// "Wydruk zbiorówki": the month d.mies as first and last month, d.symbol, d.dzial.
void DrukujZbiorowkeZListy(core::AppContext& ctx, const DrukListy& d);

} // namespace payroll
