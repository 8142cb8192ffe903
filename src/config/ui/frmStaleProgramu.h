#pragma once
// frmStaleProgramu, "Stałe programu": the program settings on 18 tabbed panels. It opens on
// "Grupy podatkowe" showing every setting from the run's variables (ctx.stale); what is typed
// stays in the controls across tab switches. "&OK" checks that every numeric box converts
// into its setting within the box's range (otherwise "Nieprawidłowa wartość w polu: " and
// the box's caption, and nothing changes), then copies every control into the variables,
// writes all settings to `KON`, and has the main window apply the rights and module switches
// and refresh its title lines. "&Anuluj", Esc (which presses it) and closing change nothing;
// after a refused "&OK" they first ask whether to close without storing the typing it kept.
// Help topic 250.
// A setting the clerk changed is written checked (the file must still hold what was read
// there); one left as shown only where the file still holds what was read, so it never
// refuses the save nor overwrites what another desk stored. A save refused because another
// desk changed a setting the clerk changed too names the setting with the file's value and
// shows the settings as the file holds them, the clerk's typing kept in the boxes he
// changed; "&OK" again stores them.
#include "config/Wzory.h"
#include "config/ui/PowiazaniaPol.h"
#include "ui/PokazaneWartosci.h"
#include "ui/ZdarzeniaPol.h"
#include "ui_frmStaleProgramu.h"

#include <QDialog>
#include <array>
#include <functional>

namespace core {
struct AppContext;
struct OpisRekordu;
} // namespace core

namespace config {

class PanelStalych;
class PanelUzytkownik1;

class frmStaleProgramu : public QDialog {
    Q_OBJECT
public:
    static constexpr int LiczbaPaneli = 18;
    static constexpr int TematPomocy = 250;

    // `pokazUS` shows the tax-office window frmUS modally (may be empty: nothing is shown).
    frmStaleProgramu(core::AppContext& ctx, std::function<void()> pokazUS, QWidget* parent = nullptr);

    // Unload, however the window closes: the main window's status label is cleared.
    void done(int wynik) override;

    // Panel i (`picOpcje` element i) belongs to tab i + 1.
    PanelStalych* panel(int i) const { return picOpcje_[i]; }

private:
    void tabOpcje_Click(int indeks);
    void Command1_Click();
    void Command2_Click();
    void cmdHelp_Click();
    void pokazPanel(int i);
    int panelPola(const QWidget* pole) const;
    void wybierzFolder(QLineEdit& pole);
    // Notes the boxes as shown from `pokazane` and what "&OK" stores of them.
    void zapamietajPokazane(const Stale& pokazane);
    // After a refusal: the settings shown as the file holds them, the clerk's typing kept.
    void pokazPoOdmowie();
    // How a refusal names the settings: each by the label of its box.
    core::OpisRekordu opis() const;

    Ui::frmStaleProgramu ui;
    core::AppContext& ctx_;
    Wzory wzory_;
    ui::ZdarzeniaPol zdarzenia_;
    PowiazaniaPol pola_;
    std::array<PanelStalych*, LiczbaPaneli> picOpcje_{};
    PanelUzytkownik1* panelUS_ = nullptr;
    Stale pokazane_;          // the settings as "&OK" stores the boxes as shown
    bool saPokazane_ = false; // whether they could be told (every box converted)
    bool odrzucone_ = false;  // an "&OK" was refused: leaving asks before the typing goes
    ui::PokazaneWartosci pokazaneBoksy_;
};

} // namespace config
