#pragma once
// "Wydruki dla ZUS": the choice of the documents of a KEDU file (kept in setting 999,
// stored whenever the window closes; a failed store keeps it open unless the clerk closes
// without storing) and the start of the export. The run itself is zus::PrzygotujKEDU.
#include "ui_frmWydrukiZUS.h"
#include "zus/kedu/EksportKEDU.h"

#include <QDialog>

namespace core {
struct AppContext;
}

namespace zus {

class frmWydrukiZUS : public QDialog {
    Q_OBJECT
public:
    frmWydrukiZUS(core::AppContext& ctx, PisarzeKEDU pisarze, QWidget* parent = nullptr);

    // The choice as the controls show it, and the controls set from a choice.
    WyborKEDU JakieDokumenty() const;
    void UstawWybor(const WyborKEDU& w);

    Ui::frmWydrukiZUS ui;

protected:
    void done(int r) override;

private:
    QCheckBox* Pole(int pozycja) const;
    void Command2_Click();

    core::AppContext& ctx_;
    PisarzeKEDU pisarze_;
};

// The entry of the main window.
void PokazWydrukiZUS(core::AppContext& ctx);

} // namespace zus
