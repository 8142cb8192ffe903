#pragma once
// The payer's bank accounts "Konta bankowe użytkownika" (table KONTA): the accounts listed
// by number ("03") and upper-cased short name, the shown one in the boxes with its ZUS ZBA
// code. A new account takes the lowest free number at once and starts as "1 - nowy
// rachunek"; its number may be changed in "Nr wewn. konta:" to one no other account holds
// (a number in use is silently not taken). Shown from the main window (entry: Slowniki.h).
#include "refdata/ui/OknoSlownika.h"
#include "ui_frmKonta.h"

#include <array>

namespace refdata {

class frmKonta : public OknoSlownika {
    Q_OBJECT
public:
    explicit frmKonta(core::AppContext& ctx, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void WypiszInne(const db::Recordset& rs) override;
    void ZbierzInne(std::vector<std::pair<QString, db::Value>>& wartosci) const override;
    void WyczyscInne() override;
    void OdblokujInne(bool b) override;
    int NumerDoZapisu(int pokazany) const override;

    Ui::frmKonta ui;
    std::array<QRadioButton*, 3> optZBA_{};
};

} // namespace refdata
