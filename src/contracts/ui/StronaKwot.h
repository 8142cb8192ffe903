#pragma once
// The "Kwoty" page of the contract windows frmUZL and frmUOD: the bill's fourteen rows, each
// a caption, then (with a rate) the rate box and "%:", then the amount box, all right-aligned,
// built from the table of the bill's boxes so the rows cannot drift apart. The boxes carry the
// names the bill gives them (txtBrutto, txtWskFEPRD, ...).
#include "contracts/Rachunek.h"

#include <array>
#include <vector>

class QLineEdit;
class QWidget;

namespace contracts {

struct StronaKwot {
    std::array<QLineEdit*, LiczbaPol> pola; // in the order of the bill's Pole
    std::vector<QLineEdit*> kolejnosc;      // the page's tab order: row by row, the rate before the amount
    std::array<QString, LiczbaPol>
        etykiety; // what the page shows before each box: its row's caption, "%:" after a rate's
};

// Builds the rows on `strona`.
StronaKwot ZbudujStroneKwot(QWidget& strona);

} // namespace contracts
