#pragma once
// frmStaleProgramu, "Stałe programu": the program settings on 18 tabbed panels. It opens on
// "Grupy podatkowe" showing every setting from the run's variables (ctx.stale); what is typed
// stays in the controls across tab switches. "&OK" checks that every numeric box converts
// into its setting within the box's range (otherwise "Nieprawidłowa wartość w polu: " and
// the box's caption, and nothing changes), then copies every control into the variables,
// writes all settings to `KON`, and has the main window apply the rights and module switches
// and refresh its title lines. "&Anuluj", Esc (which presses it) and closing change nothing.
// Help topic 250.
#include "config/Wzory.h"
#include "config/ui/PowiazaniaPol.h"
#include "ui/ZdarzeniaPol.h"
#include "ui_frmStaleProgramu.h"

#include <QDialog>
#include <array>
#include <functional>

namespace core {
struct AppContext;
}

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

    Ui::frmStaleProgramu ui;
    core::AppContext& ctx_;
    Wzory wzory_;
    ui::ZdarzeniaPol zdarzenia_;
    PowiazaniaPol pola_;
    std::array<PanelStalych*, LiczbaPaneli> picOpcje_{};
    PanelUzytkownik1* panelUS_ = nullptr;
};

} // namespace config
