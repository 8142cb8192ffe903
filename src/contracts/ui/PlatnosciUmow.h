#pragma once
// The payment items of the contract registers' print menu: the transfer order of the shown
// contract, the orders of every contract dated in a range, the tax orders per tax office for
// the contracts paid out in a range, and (contracts of mandate) the Multicash file. The
// orders are printed by the bank-transfer routines (refdata/ui/Przelewy.h) from one account
// chosen once per run; the Multicash file is written by the Multicash writer
// (refdata/Multicash.h) and the contracts it pays are marked sent in one transaction once
// the file is complete.
#include "contracts/Umowy.h"

#include <functional>

namespace core {
struct AppContext;
}
namespace db {
class Recordset;
}

namespace contracts {

// "Wydruk przelewu dla pracownika": contract `id` as last saved, printed only while
// `wPliku` (the contract asked of the file, told where gone) holds once the account and the
// title are given and once the print is confirmed (refdata/ui/Przelewy.h).
void PrzelewUmowy(core::AppContext& ctx, const OpisRejestru& o, int id, const std::function<bool()>& wPliku);
// "Wydruk przelewów od ... do ...": contracts dated in the range asked, ascending by id,
// each order printed only while `wPliku(id)` (its contract asked of the file) holds, as above.
void PrzelewyZakresu(core::AppContext& ctx, const OpisRejestru& o, const std::function<bool(int id)>& wPliku);
// "Wydruk przelewów dla podatku": one order per tax office with a positive sum, offices in
// the order they first occur; contracts without an office are listed after the run.
void PrzelewyPodatku(core::AppContext& ctx, const OpisRejestru& o);

// "Przelewy do MultiCash": the contracts of mandate of the package and payment date asked
// that are not sent yet. None: "Brak danych spełniających podane kryteria" and no file is
// touched. Otherwise the file (replaced only after the question), the contracts written
// marked "T" in `rs` (open on UZL) by their ids, "Plik <name> został utworzony.", and the
// contracts skipped for a missing employee or account listed. Returns how many were paid.
int PrzelewyMCSUmow(core::AppContext& ctx, db::Recordset& rs);

} // namespace contracts
