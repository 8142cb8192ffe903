#pragma once
// The business-address dictionary "Adresy Działalności": the payer's business addresses
// (table M_PRACY) where employees work, with the full company name, the address and the
// ZUS ZAA code under which the address is reported ("1 - nowy adres" for a new entry).
// Shown from the main window and from the employee file window's page "Inne" (entry:
// Slowniki.h).
#include "refdata/ui/OknoSlownika.h"
#include "ui_frmMPRACY.h"

#include <array>

namespace refdata {

class frmMPRACY : public OknoSlownika {
    Q_OBJECT
public:
    explicit frmMPRACY(core::AppContext& ctx, QWidget* parent = nullptr);

private:
    void WypiszInne(const db::Recordset& rs) override;
    void ZbierzInne(std::vector<std::pair<QString, db::Value>>& wartosci) const override;
    void WyczyscInne() override;
    void OdblokujInne(bool b) override;

    Ui::frmMPRACY ui;
    std::array<QRadioButton*, 3> optZAA_{};
};

} // namespace refdata
