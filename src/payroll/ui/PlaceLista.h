#pragma once
// The entry of the payroll-list window frmPlaceLista, opened from the register of payroll
// months on the month it shows. The register's header recordsets (rsPLACE, rsPLACEN,
// rsPLACEK) stand on that month's rows while the list window is open.
#include <QString>

namespace core {
struct AppContext;
}

namespace payroll {

struct OtwarcieListy {
    int rok = 0;
    int mies = 0;
    QString SListy;        // the list symbol: one character as typed, " " for all lists
    bool AkcListy = false; // the month is locked: the list opens read-only
};

// Shows frmPlaceLista modally and returns when it has closed: false when the month was
// found deleted by another desk (told, the window closed or never shown), for the register
// to read itself again. A month refused as it opens (a table of it the file lacks or holds
// as anything but an ordinary table, named) is never shown.
bool PokazPlaceLista(core::AppContext& ctx, const OtwarcieListy& lista);

} // namespace payroll
