#pragma once
// The contract-date dialog of the three contract registers: the date a new contract of
// mandate or for specific work was made, or the date of a new fee. It opens on today's date;
// "&Dalej" or Enter in the date confirms it, "&Anuluj", Esc and the close box cancel.
#include "contracts/Umowy.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui_frmUZLData.h"

#include <QDate>
#include <optional>

namespace core {
struct AppContext;
}

namespace contracts {

class frmUZLData : public core::detail::OknoDialogu {
    Q_OBJECT
public:
    // Caption and prompt by the kind of contract; the date starts at `dzis`.
    frmUZLData(Rodzaj rodzaj, const QDate& dzis, QWidget* parent = nullptr);

    // DataUmowy: the confirmed date; nullopt when the dialog was cancelled.
    std::optional<QDate> DataUmowy;

private:
    void zapisz(bool potwierdzono) override;

    Ui::frmUZLData ui;
};

// Shows the dialog through the dialog layer and returns DataUmowy.
std::optional<QDate> PokazUZLData(core::AppContext& ctx, Rodzaj rodzaj);

} // namespace contracts
