#include "payroll/ui/Chronione.h"

#include "db/DataError.h"
#include "db/MonthTables.h"
#include "payroll/MiesiacPlac.h"

#include <algorithm>
#include <vector>

namespace payroll::detail {

namespace {

std::vector<OknoMiesiaca*>& otwarte()
{
    static std::vector<OknoMiesiaca*> okna;
    return okna;
}

} // namespace

OknoMiesiaca::OknoMiesiaca(int rok, int mies, std::function<void()> poUsunieciu)
    : rok_(rok), mies_(mies), poUsunieciu_(std::move(poUsunieciu))
{
    otwarte().push_back(this);
}

OknoMiesiaca::~OknoMiesiaca()
{
    auto& o = otwarte();
    o.erase(std::remove(o.begin(), o.end(), this), o.end());
}

bool OknoMiesiaca::przejmij(ui::Dialogs& dialogs, const std::exception_ptr& failure)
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
    usuniety_ = true;
    dialogs.message(QStringLiteral("Miesiąc został usunięty przez inny program."), ui::Icon::Critical, ui::Buttons::Ok,
                    ui::ErrorTitle);
    if (poUsunieciu_)
        poUsunieciu_();
    return true;
}

void zglos(ui::Dialogs& dialogs, const std::exception_ptr& failure)
{
    if (!otwarte().empty() && otwarte().back()->przejmij(dialogs, failure))
        return;
    ui::reportFailure(dialogs, failure);
}

} // namespace payroll::detail
