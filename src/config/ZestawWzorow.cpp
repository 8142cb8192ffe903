/*
 * Builds the run's evaluator with no dialog layer; each Wczytaj sets its dialog layer and copies
 * the overtime and tax-scale formula texts from the settings.
 */
#include "config/ZestawWzorow.h"

namespace config {

ZestawWzorow::ZestawWzorow(ZrodlaZmiennych zrodla) : wzory_(zrodla, nullptr) {}

void ZestawWzorow::Wczytaj(const Stale& stale, ui::Dialogs* dialogs)
{
    wzory_.UstawDialogi(dialogs);
    teksty_.RowNGRob = stale.RowNGRob;
    teksty_.RowNGSob = stale.RowNGSob;
    teksty_.RowNGNie = stale.RowNGNie;
    teksty_.RowNG4 = stale.RowNG4;
    teksty_.Podatek = {stale.WzorPodatkuG1, stale.WzorPodatkuG2, stale.WzorPodatkuG3};
}

} // namespace config
