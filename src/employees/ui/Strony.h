#pragma once
// The eleven pages of frmPrac and the window procedures that belong to a page; each is
// defined in the page's own file under strony/.
#include "employees/ui/StronaPrac.h"

#include <memory>

namespace employees {

std::unique_ptr<StronaPrac> UtworzStroneOgolne(StronaKontekst& k);           // 0
std::unique_ptr<StronaPrac> UtworzStroneAdresy(StronaKontekst& k);           // 1
std::unique_ptr<StronaPrac> UtworzStroneDanePracownicze(StronaKontekst& k);  // 2
std::unique_ptr<StronaPrac> UtworzStroneUrzadSkarbowy(StronaKontekst& k);    // 3
std::unique_ptr<StronaPrac> UtworzStroneAktywneSkladniki(StronaKontekst& k); // 4
std::unique_ptr<StronaPrac> UtworzStroneSkladniki(StronaKontekst& k);        // 5
std::unique_ptr<StronaPrac> UtworzStroneInne(StronaKontekst& k);             // 6
std::unique_ptr<StronaPrac> UtworzStroneUmowyZlecenia(StronaKontekst& k);    // 7
std::unique_ptr<StronaPrac> UtworzStroneZUS1(StronaKontekst& k);             // 8
std::unique_ptr<StronaPrac> UtworzStroneZUS2(StronaKontekst& k);             // 9
std::unique_ptr<StronaPrac> UtworzStroneZUS3(StronaKontekst& k);             // 10

// Locks the amount boxes of page 5 whose component is not active (StronaSkladniki.cpp);
// the window runs it whenever page 5 is shown.
void Blokada(StronaKontekst& k);

// The popup menus behind "&Drukuj" and "&Inne" (MenuPrac.cpp).
void MenuDrukuj(StronaKontekst& k);
void MenuInne(StronaKontekst& k);

} // namespace employees
