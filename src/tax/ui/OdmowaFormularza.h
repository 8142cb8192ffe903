#pragma once
// The store of a yearly form's working record from its window (PIT-11, PIT-40, PIT-8B), for
// two desks on one file: refused over another desk's change, the box names the form and the
// window shows the record as the file holds it now, keeping the clerk's typed values in the
// boxes he changed (a box he left alone then never writes what he read over the other desk's
// value, and saving again stores his changes).
#include "core/OdmowaZapisu.h"
#include "tax/RekordFormularza.h"
#include "ui/PolaOkna.h"

#include <QWidget>
#include <utility>

namespace tax {

// Runs `zapisz`; a refusal over another desk's change names the form `nazwa` ("PIT-11") and
// its fields by the labels of the window's declaration `pola`, and after it `rekord` is read
// again from `tabela`, `wyswietl` shows it (noting the boxes in `pola`), the clerk's typed
// values are put back and `poPokazaniu` runs (a form that keeps a page's boxes in its record
// takes them in again).
template <class Zapisz, class Wyswietl, class Po>
void ZapiszFormularz(db::Database& db, ui::PolaOkna& pola, const QString& nazwa, const QString& tabela,
                     RekordRoboczy& rekord, Zapisz&& zapisz, Wyswietl&& wyswietl, Po&& poPokazaniu)
{
    core::ZapiszLubPokazPlik(core::OpisRekordu::zEtykiet(QStringLiteral("formularza ") + nazwa, pola.etykiety()),
                             std::forward<Zapisz>(zapisz), [&] {
                                 pola.pokazPonownie([&] {
                                     if (auto plik = CzytajRoboczy(db, tabela))
                                         rekord = std::move(*plik);
                                     wyswietl();
                                 });
                                 poPokazaniu();
                             });
}

} // namespace tax
