#pragma once
// The "Kwoty" page of the contract windows frmUZL and frmUOD: the bill's fourteen rows, each
// a caption, then (with a rate) the rate box and "%:", then the amount box, all right-aligned,
// built from the table of the bill's boxes so the rows cannot drift apart. The boxes carry the
// names the bill gives them (txtBrutto, txtWskFEPRD, ...).
#include "contracts/Rachunek.h"

#include <array>

class QLineEdit;
class QWidget;

namespace contracts {

// Builds the rows on `strona` and returns the boxes in the order of the bill's Pole.
std::array<QLineEdit*, LiczbaPol> ZbudujStroneKwot(QWidget& strona);

} // namespace contracts
