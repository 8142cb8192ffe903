#pragma once
// The register of fees "Honoraria" (table HON): the register of OknoUmow on one page, with
// the subject of the fee and a bill of its own (costs, tax, net); no contributions, no
// tax-office choice and no Multicash.
#include "contracts/ui/OknoUmow.h"
#include "ui_frmHON.h"

namespace contracts {

class frmHON : public OknoUmow {
    Q_OBJECT
public:
    frmHON(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent = nullptr);

private:
    Ui::frmHON ui;
};

void PokazHON(core::AppContext& ctx);
void PokazHON(core::AppContext& ctx, report::PrintServices& druk);

} // namespace contracts
