#pragma once
// The dialog "Tworzenie nowego DRA": the month, year and number of a new declaration, today's
// month and year proposed. A box is corrected when left (zus/dra/NowyDRA.h); Enter moves to
// the next box and, in the number box, accepts. "&Anuluj", Esc and the close box cancel.
#include "core/dialogs/OknoDialogu.h"
#include "ui_frmListaDRAIn.h"
#include "zus/dra/NowyDRA.h"

#include <QDate>

namespace ui {
class Dialogs;
}

namespace zus {

class frmListaDRAIn : public core::detail::OknoDialogu {
    Q_OBJECT
public:
    frmListaDRAIn(DaneDRAIn& dane, const QDate& dzis, QWidget* parent = nullptr);

private:
    void zapisz(bool potwierdzono) override;

    Ui::frmListaDRAIn ui;
    DaneDRAIn& dane_;
    QDate dzis_;
};

// Shows the dialog through the dialog layer; `dane` holds its results when it closes.
void PokazListaDRAIn(::ui::Dialogs& dialogs, DaneDRAIn& dane, const QDate& dzis);

} // namespace zus
