#pragma once
// The formulas of the run: the one evaluator every caller outside the program-constants
// window uses (its variables DOCH and SGP keep the last value a caller set, for the whole
// run), and the texts of the formula settings that other parts evaluate: the overtime
// equations (settings 254-257) and the tax-scale formulas (551-553). The start loads the
// set after the settings; whoever changes those settings in the run's `Stale` loads it
// again (the program-constants window after its save), so a later evaluation takes the
// new texts.
#include "config/Stale.h"
#include "config/Wzory.h"

#include <QString>
#include <array>

namespace ui {
class Dialogs;
}

namespace config {

// The formula texts in use, as the settings hold them.
struct TekstyWzorow {
    std::array<QString, 3> RowNGRob{}; // 254: overtime of working days, per group (per-day registration)
    std::array<QString, 3> RowNGSob{}; // 255: Saturdays
    std::array<QString, 3> RowNGNie{}; // 256: Sundays
    std::array<QString, 7> RowNG4{};   // 257: the seven groups (registration per group)
    std::array<QString, 3> Podatek{};  // 551-553: the tax of the first, second and third bracket
};

class ZestawWzorow {
public:
    // The evaluator reads the variables from `zrodla` (the run's shared recordsets).
    explicit ZestawWzorow(ZrodlaZmiennych zrodla);

    // Takes the formula texts from `stale` and the dialog layer of the evaluator's messages
    // (null: no message whatever the options). DOCH and SGP keep their values.
    void Wczytaj(const Stale& stale, ui::Dialogs* dialogs);

    Wzory& wzory() { return wzory_; }
    const TekstyWzorow& teksty() const { return teksty_; }

private:
    Wzory wzory_;
    TekstyWzorow teksty_;
};

} // namespace config
