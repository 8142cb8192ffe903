#pragma once
// The administrator's list of accounts, "Lista użytkowników": the names on the left; the
// shown account's name, a new password and its rights on the right. The password box
// never shows a password: it starts empty, and a text typed there becomes the account's
// new password (left empty, the password stays). An administrator's account is shown
// locked. Pending edits of the shown account are saved before another account is shown,
// before an account is added or deleted, and when the window closes (however it closes);
// a save that is refused keeps the window on the account. A box the clerk changed is
// stored checked (the file must still hold what was read there); a box left as shown only
// where the file still holds what was read, so it never refuses a save nor overwrites
// another desk's change. A save refused because another desk changed a field the clerk
// changed too names the account and those fields with the file's values, and shows the
// account as the file holds it with the clerk's typing kept; saving again stores it. An
// account chosen on the list is asked of the file before it is shown: one another desk
// removed since the list was read is told and the list is read again (core/WierszListy.h).
#include "app/Uzytkownicy.h"
#include "ui/PolaOkna.h"
#include "ui_frmLogLista.h"

#include <QDialog>

namespace core {

struct AppContext;
struct OpisRekordu;

class frmLogLista : public QDialog {
    Q_OBJECT
public:
    explicit frmLogLista(AppContext& ctx, QWidget* parent = nullptr);

    // Fills the list (names in Polish alphabetical order) and shows the account that
    // stands last in the table.
    void Wczytaj();
    // Shows the account of that name; nothing changes when there is none.
    void Wypisz(const QString& nazwa);
    // Saves the shown account when it was edited; false when the save was refused (the
    // reason is shown) and the edits stay on screen.
    bool Wpisz();
    // Locks the fields (an administrator's account) or unlocks them.
    void Blokada(bool zablokuj);
    // Deletes the shown account after the question; an administrator's is refused.
    void Usun();
    // Adds an account through frmLogNowy and shows it.
    void Nowy();

    bool zmieniono() const { return zmieniono_; }

    void reject() override;

    Ui::frmLogLista ui;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void wybrano(QTreeWidgetItem* biezacy, QTreeWidgetItem* poprzedni);
    void zaznacz(const QString& nazwa);
    // Whether the file holds account `nazwa` (one keyed read); where another desk removed it
    // since the list was read, the clerk is told so and the list is read again, the account
    // shown before still shown.
    bool WPliku(const QString& nazwa);
    void zamknij();
    // The shown account's boxes.
    // How a refusal names account `nazwa`: "użytkownika Jan", its fields by their labels.
    OpisRekordu opis(const QString& nazwa) const;

    AppContext& ctx_;
    QString pokazane_;  // the shown account's name as stored; empty when none is shown
    ui::PolaOkna pola_; // which box shows which column under which label, as last shown
    bool zmieniono_ = false;
};

} // namespace core
