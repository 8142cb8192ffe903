#pragma once
// Entries of the personnel printouts and windows that the employee window's menus lead to:
// the employment documents (the employee list, the attendance list, the work certificate,
// the personnel questionnaire, the leave card, the employee card, the family members, the
// employment contracts) and the yearly attendance card of the absences. One function per
// printout or window; each asks its own questions, chooses between preview and printing
// itself and returns when it is done. An employee's printout prints a page only while
// `wPliku` holds, asked once that page's questions are answered (hrdocs/ui/DrukiKadrowe.h).
// A function whose printout or window is not in this version yet shows "Funkcja nie jest
// jeszcze dostępna." instead; the part that builds it replaces the body.
#include <functional>

namespace core {
struct AppContext;
}

namespace employees {

void DrukujListePracownikow(core::AppContext& ctx);
void DrukujListeObecnosci(core::AppContext& ctx);
void DrukujSwiadectwoPracy(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku = {});
void DrukujKwestionariusz(core::AppContext& ctx);
void DrukujKarteUrlopowa(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku = {});
void DrukujKartePracownika(core::AppContext& ctx, int prcId, const std::function<bool()>& wPliku = {});

// frmRodzina: the family members (RODZINA) of employee `prcId`.
void PokazRodzine(core::AppContext& ctx, int prcId);
// frmUmoP: the employment contracts (UMOP) of every employee. Registering a contract reads
// the chosen employee by key: the shared employee recordsets stay where they were.
void PokazUmowyOPrace(core::AppContext& ctx);
// frmKartaEw: the yearly attendance card of employee `KartaPrc` for year `KartaRok`, built
// from his days off when `KartaZDniWolnych`. It leaves the five shared employee recordsets
// on employee KartaPrc.
void PokazKarteEw(core::AppContext& ctx, int KartaPrc, int KartaRok, bool KartaZDniWolnych);

} // namespace employees
