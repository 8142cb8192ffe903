#pragma once
// Tab "Użytkownik (1)": the employer's data and the employer's tax office. The office list
// `cboUS` holds one entry per row of table `US`, ascending by `US_ID` ("<US_ID>. <Nazwa>",
// the office number kept as the entry's data), and one empty entry (number 0) last; it
// shows the office of setting 663. "&Nowy" shows the tax-office window and then reads the
// table again, going back to the stored office.
#include "config/ui/PanelStalych.h"
#include "ui_PanelUzytkownik1.h"

#include <functional>

namespace db {
class Database;
}
namespace ui {
class Dialogs;
}

namespace config {

struct Stale;

class PanelUzytkownik1 : public PanelStalych {
    Q_OBJECT
public:
    PanelUzytkownik1(db::Database& db, const Stale& stale, ui::Dialogs& dialogs, std::function<void()> pokazUS,
                     QWidget* parent = nullptr);
    void powiaz(PowiazaniaPol& p) override;

    // Fills the list from table `US` (no table: the empty entry only).
    void AdresyUS();
    // Selects the entry of setting 663; the empty entry when no office has that number.
    void WyswietlUS();

private:
    void cmdNowyUs_Click();

    Ui::PanelUzytkownik1 ui;
    db::Database& db_;
    const Stale& stale_;
    ui::Dialogs& dialogs_;
    std::function<void()> pokazUS_;
};

} // namespace config
