#pragma once
// The family-member register "Rejestr członków rodziny pracownika" of one employee: his
// family members listed by number, the selected one shown on two pages (identity and
// address, the data of the ZUS family documents) with a note below. "&Nowy" adds a member
// under the employee's surname, "&Usuń" deletes the shown one after a question. Nothing is
// validated.
//
// The shown member is saved silently, when edited, before another member is shown, before
// "&Nowy" and when the window closes in any way; a delete drops his edits. Saving keeps the
// identity history (hrdocs/Rodzina.h).
//
// The window holds the employee's RODZINA rows in the shared recordset rsRODZINA while it
// is open and writes the shown member by his key (PRC_ID, ROD_ID); the list's row map is
// rebuilt with the list. A member chosen on the list is asked of the file before he is
// shown: one another desk removed since the list was read is told and the list is read again
// (core/WierszListy.h). Database failures of a handler are reported and the window stays
// open; a failed save keeps the member shown with his edits, and closing then asks whether
// to close without saving.
//
// Two desks: at every showing the window notes what its boxes show, so a save writes a box
// the clerk left alone only where the file still holds what was read (hrdocs/Rodzina.h) and
// is never refused for it. A save refused because another desk changed a field the clerk
// changed too is told in one box naming the member, the employee and that field by its
// label with the file's value (core/OdmowaZapisu.h); the member is then read again and shown
// with the file's values, keeping what the clerk typed in the boxes he changed, so that
// saving again stores them.
#include "hrdocs/Rodzina.h"
#include "ui/PolaOkna.h"
#include "ui_frmRodzina.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <optional>
#include <vector>

namespace ui {
class ZdarzeniaPol;
}
namespace core {
struct AppContext;
}

namespace hrdocs {

class frmRodzina : public QDialog {
    Q_OBJECT
public:
    // The family of employee `prcId`; `dzis` is the date the cleared date boxes show.
    frmRodzina(core::AppContext& ctx, int prcId, const QDate& dzis, QWidget* parent = nullptr);
    ~frmRodzina() override;

    bool Zmiana = false; // a member field was edited since the shown member was shown, saved or cleared
    int OstatniNowy = 0; // the number of the member created last

    // The number (ROD_ID) of the shown member; none in the empty state.
    std::optional<int> Pokazany() const { return pokazany_; }

    void done(int r) override;

private:
    void Wczytaj();
    void Usun();
    void Nowy();
    void Wypisz(int rodId);
    // The shown member saved; false when the save failed (reported): the edits stay,
    // still marked as changed.
    bool Wpisz();
    void Zaznacz(int rodId);
    void Wyczysc();
    void Blokuj(bool b);
    DaneCzlonka Dane() const;
    // After a refused send: the family read again; the member read again and shown, the
    // clerk's typing kept.
    void CzytajPonownie();
    void PokazPoOdmowie(int rodId);
    // The shown member and the employee as the refusal names them; member `rodId` (his first
    // name and surname `czlonek`) the same way.
    QString OpisCzlonka() const;
    QString OpisCzlonka(int rodId, const QString& czlonek) const;
    // Whether the file holds member `rodId` (one keyed read); where another desk removed him
    // since the list was read, the clerk is told so and the family is read again, the member
    // shown before still shown.
    bool WPliku(int rodId);

    void lstLista_Click();
    void cmdNowy_Click();
    void cmdUsun_Click();
    void cmdHelp_Click();

    Ui::frmRodzina ui;
    core::AppContext& ctx_;
    const int prcId_;
    const QDate dzis_;
    QString nazwisko_; // the employee's surname, for a new member
    QString imie_;     // his first name
    ui::ZdarzeniaPol* zdarzenia_;
    std::array<QRadioButton*, 3> optZCNA_{};
    std::array<QRadioButton*, 3> optZCZA_{};
    std::vector<int> mapa_; // ROD_ID of each list row
    std::optional<int> pokazany_;
    ui::PolaOkna pola_;       // the member's boxes, their columns and labels, as last shown
    QString pokazanyCzlonek_; // his first name and surname as shown
    bool zamknieta_ = false;
};

// Shows the register of employee `prcId`'s family modally; `dzis` as above (the system
// clock's date when not given).
void PokazRodzine(core::AppContext& ctx, int prcId, const QDate& dzis);

} // namespace hrdocs
