#include "payroll/ui/Chronione.h"

#include "db/DataError.h"
#include "db/MonthTables.h"
#include "payroll/MiesiacPlac.h"
#include "ui/ZgloszoneBledy.h"

#include <algorithm>
#include <utility>

namespace payroll::detail {

void PowiedzMiesiacUsuniety(ui::Dialogs& dialogs)
{
    const QString tekst = QStringLiteral("Miesiąc został usunięty przez inny program.");
    dialogs.message(tekst, ui::Icon::Critical, ui::Buttons::Ok, ui::ErrorTitle);
    ui::zglosOdmowe(tekst); // it ends the action that met it, as a refusal does
}

OknoMiesiaca::OknoMiesiaca(ui::Dialogs& dialogs, int rok, int mies, std::function<void()> poUsunieciu)
    : dialogs_(dialogs), rok_(rok), mies_(mies), poUsunieciu_(std::move(poUsunieciu))
{
}

bool OknoMiesiaca::przejmij(const std::exception_ptr& failure)
{
    if (usuniety_)
        return true; // the window is closing: told once
    try {
        std::rethrow_exception(failure);
    } catch (const db::DataError& e) {
        if (e.cause() != common::FailureCause::MissingTable)
            return false;
        const bool tegoMiesiaca =
            std::any_of(std::begin(TabeleMiesiaca), std::end(TabeleMiesiaca), [&](db::MonthTable t) {
                return db::monthTableName(t, rok_, mies_).compare(e.missingTable(), Qt::CaseInsensitive) == 0;
            });
        if (!tegoMiesiaca)
            return false;
    } catch (...) {
        return false;
    }
    usunieto();
    return true;
}

void OknoMiesiaca::usunieto()
{
    if (std::exchange(usuniety_, true))
        return;
    PowiedzMiesiacUsuniety(dialogs_);
    if (poUsunieciu_)
        poUsunieciu_();
}

void OknoMiesiaca::zglos(const std::exception_ptr& failure)
{
    if (przejmij(failure))
        return;
    ui::reportFailure(dialogs_, failure);
    try {
        std::rethrow_exception(failure);
    } catch (const common::Failure& f) {
        if (f.cause() == common::FailureCause::MonthLocked && poZablokowaniu_)
            poZablokowaniu_();
    } catch (...) {
    }
}

} // namespace payroll::detail
