#pragma once
// The transfer of days off to employees "Transport dni wolnych do pracowników": every
// employee (former ones included) in a list where several can be selected; "Do &wybranych"
// and "Do w&szystkich" copy one general month, chosen in frmSort, into the calendars of the
// selected or of all listed employees (Transportuj in Kalendarz.h), after asking whether
// months an employee already has are rewritten. The window stays open for the next month.
// An employee another desk removed since the list was read gets no calendar: the clerk is
// told, nothing is written and the list is read again (core/WierszListy.h).
// Help topic 150. Entry: Kalendarze.h.
#include "ui_frmTrDoPr.h"

#include <QDialog>

namespace core {
struct AppContext;
}
namespace db {
class Recordset;
}

namespace refdata {

class frmTrDoPr : public QDialog {
    Q_OBJECT
public:
    explicit frmTrDoPr(core::AppContext& ctx, QWidget* parent = nullptr);
    ~frmTrDoPr() override;

    void done(int r) override; // Form_Unload

private:
    // Lists every employee, the last one selected; false when there is none.
    bool Wczytaj();
    void Transp(bool wszystkie);
    void cmdHelp_Click();

    Ui::frmTrDoPr ui;
    core::AppContext& ctx;
    db::Recordset& rs;
};

} // namespace refdata
