#pragma once
// A dialog whose confirming runs checks (the change of password, the new account): it
// closes on confirming only when the checks pass, and otherwise stays open with the
// reason shown. Until confirming has been tried, the close box cancels; once it has been
// tried, the close box runs the checks again, as confirming does. Esc and the cancel
// button always cancel.
#include <QDialog>

namespace core {

class DialogZeSprawdzeniem : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void reject() override;

protected:
    // The checks of confirming, with their messages; true lets the window close.
    virtual bool sprawdz() = 0;
    // Confirming ("&OK", Enter in the last box).
    void potwierdz();
    void closeEvent(QCloseEvent* e) override;

private:
    bool anulowano_ = true;
};

} // namespace core
