#pragma once
// The change of the logged-in user's own password, "Hasło": the old password, the new one
// and its confirmation. "&OK" (or Enter in the confirmation) runs SprHaslo and closes the
// window only when the password was changed; "&Anuluj" and Esc close it with "Hasło nie
// zostało zmienione". The close box cancels until a check has been tried, and afterwards
// runs the check again.
#include "app/DialogZeSprawdzeniem.h"
#include "ui/PolaOkna.h"
#include "ui_frmHaslo.h"

namespace core {

struct AppContext;

class frmHaslo : public DialogZeSprawdzeniem {
    Q_OBJECT
public:
    explicit frmHaslo(AppContext& ctx, QWidget* parent = nullptr);

    // Checks the three boxes against the account found at login, writes the new password's
    // hash and says what happened; true when the password was changed.
    bool SprHaslo();

    // Cancelling says "Hasło nie zostało zmienione".
    void reject() override;

    Ui::frmHaslo ui;

protected:
    bool sprawdz() override { return SprHaslo(); }

private:
    AppContext& ctx_;
    ui::PolaOkna pola_; // the new password's box writes the account's password
};

} // namespace core
