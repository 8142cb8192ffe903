#pragma once
// What the two calendar windows share (frmDniWolne, the general calendar; frmDniWolnePr,
// the employees' calendars): the days-off recordset rsKALENDARZ taken with the window's own
// filter and sort and closed with it, the 31-day panel, the modified flag and the shown
// month. Saving writes the panel into the shown month by its key; a modified month is
// saved silently before another is shown, before a new one is asked for and when the
// window closes (button, Esc or close box). Database failures of a handler are reported
// through the dialog layer and leave the window open; a failed save keeps the month shown
// with the days marked, and closing then asks whether to close without saving.
// The panel's boxes are declared once (pola_: each day's column under its column's title and
// the day's number, "Opis (05)"), and from that declaration a box the clerk changed is stored
// checked (the file must still hold what was read there), a box left as shown only where the
// file still holds what was read, so it never refuses a save nor overwrites another desk's
// value. A save (or deletion) refused because another desk changed a day the clerk changed
// too names the calendar's month and those fields by their labels with the file's values,
// and shows the month as the file holds it with the clerk's changes kept in his boxes;
// saving again stores them. A month chosen on a list is asked of the file before it is
// shown: one another desk removed since the lists were read is told and the lists are read
// again (core/WierszListy.h).
#include "refdata/Kalendarz.h"
#include "ui/PolaOkna.h"

#include <QDialog>
#include <functional>
#include <optional>

namespace core {
struct AppContext;
struct OpisRekordu;
} // namespace core
namespace db {
struct Cond;
class DataError;
class Recordset;
} // namespace db

class QTreeWidget;

namespace refdata {

class PanelDni;

// Makes the last entry of a list its current and selected one without running the list's
// handlers; false when the list is empty. The calendar lists and the month picker show
// their newest entry this way.
bool WybierzOstatni(QTreeWidget* lista);
// The same for the entry whose first column reads `kolumna0` (and the second `kolumna1`, when
// given); false when no entry does.
bool WybierzWpis(QTreeWidget* lista, const QString& kolumna0, const QString& kolumna1 = QString());

class OknoKalendarza : public QDialog {
    Q_OBJECT
public:
    ~OknoKalendarza() override;

    bool Zmiana = false; // the panel changed since the month was shown or saved
    // The month the panel shows, which saving and deleting act on; none when cleared.
    const std::optional<KluczMiesiaca>& Pokazany() const { return pokazany_; }

    void done(int r) override; // Form_Unload

protected:
    // `filtr`: the window's rows of the calendar ("PRCID = 0", "PRCID <> 0").
    OknoKalendarza(core::AppContext& ctx, bool symbole, const db::Cond& filtr, QWidget* parent);
    // Puts the panel into the window's frame; called once the window's controls exist.
    void WstawPanel(QWidget* ramka);

    void Czysc_dni(); // clears the panel and forgets the shown month
    // Shows month `k` (cleared, counters 0, when the row is gone); returns whether it exists.
    bool WypiszDni(const KluczMiesiaca& k);
    // Whether the file holds month `k` (one keyed read), asked before a month chosen on a
    // list is shown; where another desk removed it since the lists were read, the clerk is
    // told so and the lists are read again from the file (CzytajListy), the month shown
    // before still shown.
    bool MiesiacWPliku(const KluczMiesiaca& k);
    // The window's lists as the recordset holds them, month `k` shown where it is listed
    // (else the last).
    virtual void CzytajListy(const std::optional<KluczMiesiaca>& k) = 0;
    void ZapiszDni();
    // The shown month saved when modified, inside the error boundary; false when the save
    // failed (reported): the panel keeps the days, still marked as modified, and the
    // caller stays on the month.
    bool ZapiszZmiany();
    void cmdHelp_Click();
    // The caption of the cleared window and of month `k` shown.
    virtual QString Tytul(const std::optional<KluczMiesiaca>& k) const = 0;
    // The surname the window lists employee `prcId` under ("" where it lists none).
    virtual QString Nazwisko(int) const { return {}; }
    // How a refusal names month `k`: "dni wolnych (lista ogólna) za 06.2002", "dni wolnych
    // pracownika nr 7 (KOWALSKI) za 06.2002"; a day's field as "Opis (05)".
    core::OpisRekordu Opis(const KluczMiesiaca& k) const;
    // Runs a write (a deletion when `usuniecie`) of the shown month `k` naming its refusal;
    // after a refusal over another desk's change the month is shown as the file holds it,
    // the clerk's changes kept; after a refused deletion every box shows the file's month and
    // the refusal names the fields the other desk changed.
    void ZapiszPokazany(const KluczMiesiaca& k, const std::function<void()>& zapis, bool usuniecie = false);

    // Runs a handler's database work inside the dialog layer's error boundary: a failure is
    // reported and the handler ends.
    template <class F>
    void chronione(F&& praca);

    core::AppContext& ctx;
    db::Recordset& rs;
    PanelDni* panel = nullptr;

private:
    bool symbole_;
    std::optional<KluczMiesiaca> pokazany_;
    ui::PolaOkna pola_; // the panel's boxes, as last shown from the file
};

} // namespace refdata

#include "core/AppContext.h"
#include "ui/ErrorBoundary.h"

#include <utility>

template <class F>
void refdata::OknoKalendarza::chronione(F&& praca)
{
    ui::guarded(ctx.dlg(), std::forward<F>(praca));
}
