#pragma once
// A Multicash export for the windows that pay by transfer file (the payroll list, the
// register of contracts of mandate): they pick the payees, this does the rest.
//
//     refdata::PrzelewyMCS(ctx, {
//         .wybierz = [&](const refdata::ParametryMCS& p) { ... rows not sent, package p.NrPaczkiMCS, amount > 0 ... },
//         .oznaczWyslane = [&](const std::vector<refdata::PozycjaMCS>& zapisane) { ... mark them "T" by key ... }});
//
// 1. frmMCS; cancelled (or a negative package number): nothing more, no message.
// 2. The file KatalogMCS/yymmddpp.pli; an existing one is replaced only after "Plik <path>
//    już istnieje. Czy zastąpić podany plik ?" is answered Yes.
// 3. One line per payee the caller gives, in its order; a payee who is no employee is left
//    out, one whose account is empty or malformed is skipped.
// 4. No line: "Brak danych spełniających podane kryteria" and no file is touched. Otherwise
//    the file is written whole (or not at all, with the reason), then `oznaczWyslane` gets
//    the payees written, in one transaction, and "Plik <name> został utworzony." is shown.
// 5. The skipped payees are listed in one message at the end.
#include "refdata/Multicash.h"

#include <functional>
#include <vector>

namespace core {
struct AppContext;
}

namespace refdata {

struct PozycjaMCS {
    int prcId = 0;
    Currency kwota;
    QString lista; // the payroll list of the row paid (the payroll list's export), else ""
};

struct EksportMCS {
    std::function<std::vector<PozycjaMCS>(const ParametryMCS&)> wybierz;
    // Runs inside the transaction that commits once it returns; throwing rolls it back.
    std::function<void(const std::vector<PozycjaMCS>&)> oznaczWyslane;
};

// Shows frmMCS and returns its results (NrPaczkiMCS -1 when cancelled).
ParametryMCS PokazMCS(core::AppContext& ctx);

// The whole export; returns the number of orders written.
int PrzelewyMCS(core::AppContext& ctx, const EksportMCS& eksport);

} // namespace refdata
