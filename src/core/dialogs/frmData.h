#pragma once
// The date-range dialog (entry: PokazData.h).
#include "core/dialogs/PokazData.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui_frmData.h"

namespace core {

class frmData : public detail::OknoDialogu {
    Q_OBJECT
public:
    // `dzis` is where the pickers start when the caller proposes no dates.
    frmData(ui::Dialogs& dialogs, DaneData& dane, QDate dzis, QWidget* parent = nullptr);

private:
    void opuscDo(); // leaving the end date
    bool sprawdz() override;
    void zapisz(bool potwierdzono) override;

    Ui::frmData ui;
    ui::Dialogs& dialogs_;
    DaneData& dane_;
};

} // namespace core
