#pragma once
// The register of contracts of mandate "Umowy - zlecenia" (table UZL): the register of
// OknoUmow with the subject of the contract, the contractor's tax office (a combo over the
// tax offices, "N&owy" opens their dictionary) and, with Multicash switched on (setting 600),
// the package and sent flag of the Multicash file and its menu item.
#include "contracts/ui/OknoUmow.h"
#include "ui_frmUZL.h"

namespace contracts {

class frmUZL : public OknoUmow {
    Q_OBJECT
public:
    // `druk` gives the printer and today's date of the printouts.
    frmUZL(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent = nullptr);

    // Shows or hides the Multicash package and sent flag with their labels and the menu item.
    void ShowMCS(bool b);

private:
    void AdresyUS();
    void cmdNowyUs_Click();
    void pokazDodatkowe(const db::Recordset& rs) override;
    void zapiszDodatkowe(ZapisUmowy& z) override;
    void czyscDodatkowe() override;
    void uaktywnijDodatkowe(bool b) override;
    void pokazanoPonownie() override;
    QStringList menuDrukuj() const override;
    void wybranoDrukuj(int pozycja) override;

    Ui::frmUZL ui;
    std::vector<int> numeryUs_;     // the office number of each combo entry, 0 for the empty one
    bool wyslaneZmienione_ = false; // txtMCSW was edited since the contract was shown
    QString wyslanePokazane_;       // what txtMCSW showed from the file
    bool mcs_ = false;
};

// Shows the register modally. The first form prints on the machine's default printer.
void PokazUZL(core::AppContext& ctx);
void PokazUZL(core::AppContext& ctx, report::PrintServices& druk);

} // namespace contracts
