#include "employees/ui/Pracownicy.h"

#include "common/FailureWords.h"
#include "core/AppContext.h"
#include "db/DataError.h"
#include "employees/ui/frmPrac.h"

namespace employees {

void PokazPracownikow(core::AppContext& ctx, int trybListyPrac)
{
    try {
        frmPrac okno(ctx, trybListyPrac);
        ctx.dlg().exec(okno);
    } catch (const db::DataError& e) {
        ctx.dlg().critical(common::leadAndCause(QStringLiteral("Nie można otworzyć kartoteki pracowników."),
                                                e.message(), QLatin1Char('\n')));
    }
}

} // namespace employees
