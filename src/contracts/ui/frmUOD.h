#pragma once
// The register of contracts for specific work "Umowy o dzieło" (table UOD): the register of
// OknoUmow with the subject of the work, what is entrusted to the contractor and the two
// persons who represent the ordering party; no tax-office choice (a contract keeps the
// office its person had when it was made) and no Multicash.
#include "contracts/ui/OknoUmow.h"
#include "ui_frmUOD.h"

namespace contracts {

class frmUOD : public OknoUmow {
    Q_OBJECT
public:
    frmUOD(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent = nullptr);

private:
    Ui::frmUOD ui;
};

void PokazUOD(core::AppContext& ctx);
void PokazUOD(core::AppContext& ctx, report::PrintServices& druk);

} // namespace contracts
