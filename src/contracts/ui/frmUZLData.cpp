/*
 * Asks for the date of a new contract or fee, starting at the run clock's today; PokazUZLData runs
 * it through the dialog layer and returns the confirmed date or nullopt.
 */
#include "contracts/ui/frmUZLData.h"

#include "core/AppContext.h"

namespace contracts {

frmUZLData::frmUZLData(Rodzaj rodzaj, const QDate& dzis, QWidget* parent) : OknoDialogu(parent)
{
    ui.setupUi(this);
    core::detail::UstawOkno(*this);
    const TekstyDaty t = TekstyDialoguDaty(rodzaj);
    setWindowTitle(t.tytul);
    ui.Label1->setText(t.pytanie);
    ui.dtpDataZ->setDate(dzis);
    connect(ui.cmdDalej, &QPushButton::clicked, this, [this] { zamknij(true); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(false); });
    core::detail::PrzyEnter(*ui.dtpDataZ, [this] { zamknij(true); });
}

void frmUZLData::zapisz(bool potwierdzono)
{
    // A cancel stores nullopt, so no date reaches the caller.
    DataUmowy = potwierdzono ? std::optional(ui.dtpDataZ->date()) : std::nullopt;
}

std::optional<QDate> PokazUZLData(core::AppContext& ctx, Rodzaj rodzaj)
{
    frmUZLData okno(rodzaj, ctx.zegar.today());
    ctx.dlg().exec(okno);
    return okno.DataUmowy;
}

} // namespace contracts
