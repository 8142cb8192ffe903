#pragma once
// The list-and-detail window of a number-keyed dictionary, shared by the tax offices
// (frmUS) and the business addresses (frmMPRACY): the rows listed by number on the left,
// the row shown in the boxes on the right. Moving to another row, "&Nowy" and "&Powrót"
// save the edits of the shown row without asking; "&Usuń" drops them; closing the window
// any other way loses them. A failed save keeps the row shown with its edits (the list does
// not move); "&Powrót" then asks whether to close without saving. A new row gets a number
// the user gives (the lowest free one is proposed, or taken directly where the window asks
// nothing) and starts with every text empty.
//
// The window opens its shared recordset (rsUS, rsM_PRACY) on the whole table when it is
// built and closes it when it closes. Its boxes are declared once (pola_, ui::PolaOkna: the
// text boxes of Kontrolki::pola and what a window adds before Uruchom), and from that
// declaration it writes the shown row by its number: a box the clerk changed is checked (the
// file must still hold what was read there), a box left as shown is written only where the
// file still holds what was read, so it never refuses a save nor overwrites another desk's
// value. A save refused because another desk changed a field the clerk changed too names the
// entry and those fields by their boxes' labels with the file's values, and shows the entry
// as the file holds it with the clerk's typing kept in the boxes he changed; saving again
// stores them. A deletion refused because another desk changed the entry names every field
// it changed, by its box's label with the file's value, and shows the entry as the file
// holds it in every box. An entry chosen on the list is asked of the file before it is shown:
// one another desk removed since the list was read is told and the list is read again
// (core/WierszListy.h).
#include "refdata/Slownik.h"
#include "ui/PolaOkna.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace core {
struct AppContext;
struct OpisRekordu;
} // namespace core
namespace db {
class Recordset;
}

namespace refdata {

class OknoSlownika : public QDialog {
    Q_OBJECT
public:
    ~OknoSlownika() override;

    bool Zmiana = false; // a box changed since the shown row was shown or saved

    // The number of the row shown in the boxes, none before the first showing and after a
    // deletion.
    std::optional<int> Pokazany() const { return pokazany_; }
    void done(int r) override;

protected:
    // The window has no keys of its own beyond the buttons' ampersands: Esc neither closes
    // it nor drops the edit of the shown row.

    struct Pole {
        QLineEdit* linia = nullptr;        // a one-line box, or
        QPlainTextEdit* notatki = nullptr; // the notes box
        QString kolumna;
    };
    struct Kontrolki {
        QTreeWidget* lista = nullptr;
        std::vector<Pole> pola;
        QPushButton* cmdPowrot = nullptr;
        QPushButton* cmdNowy = nullptr;
        QPushButton* cmdUsun = nullptr;
        QPushButton* cmdHelp = nullptr;
    };
    struct Teksty {
        // Prompt of the number dialog of a new row; empty: a new row takes the lowest free
        // number without asking.
        QString pytanieNumeru;
        QString pytanieUsun; // question before a deletion
        int tematPomocy = 0;
        int szerokoscNumeru = 15; // the list's columns in percent of its width
        int szerokoscNazwy = 75;
        QString rekord = QStringLiteral("pozycji"); // an entry in the genitive, as a refusal names it
    };

    OknoSlownika(core::AppContext& ctx, db::Recordset& rs, const OpisSlownika& opis, Teksty teksty, QWidget* parent);
    // Called by the window once its controls exist: wires them and loads (Form_Load).
    void Uruchom(Kontrolki k);

    // What a window has beyond the text boxes (the ZAA options): shown from, gathered for
    // the save (each column with its value) and cleared with the row, enabled with the
    // boxes. Changes call zmieniono().
    virtual void WypiszInne(const db::Recordset&) {}
    virtual void ZbierzInne(std::vector<std::pair<QString, db::Value>>&) const {}
    virtual void WyczyscInne() {}
    virtual void OdblokujInne(bool) {}
    // The number the shown row `pokazany` is saved under: a window whose number box may
    // renumber the row returns the new number (one no other row holds).
    virtual int NumerDoZapisu(int pokazany) const { return pokazany; }
    // The numbers of the table's rows as saved (moves the recordset's cursor).
    std::vector<int> NumeryWierszy() const;
    void zmieniono() { Zmiana = true; }

    core::AppContext& ctx;
    // Which box shows which column under which label: Uruchom declares the text boxes; a
    // window declares the boxes of the columns it stores beyond them (ZbierzInne) first.
    ui::PolaOkna pola_;

private:
    void Wczytaj();
    void Wypisz(int n);
    // The columns and values a save of the boxes as they stand writes.
    std::vector<std::pair<QString, db::Value>> Zebrane() const;
    // How a refusal names entry `n`: "urzędu skarbowego nr 03 (NAZWA)", its fields by their
    // boxes' labels.
    QString OpisPozycji(int n) const;
    core::OpisRekordu Opis(int n) const;
    // Whether the file holds entry `n` (one keyed read); where another desk removed it since
    // the list was read, the clerk is told so and the list is read again, the entry shown
    // before still shown.
    bool WPliku(int n);
    // After a refusal: the entry shown as the file holds it, the clerk's typing kept.
    void PokazPoOdmowie(int n);
    // After a refused deletion: the entry shown as the file holds it in every box, and the
    // fields its boxes show otherwise now, with what they show (ui::PolaOkna::pokazPlik); gone
    // from the file, the list as the file holds it and no field.
    std::vector<std::pair<QString, QString>> PokazPlik(int n);
    void Wyczysc();
    // false when the write failed (reported); the typed values stay
    bool Wpisz();
    void Nowy();
    // The lowest number free in the file (another desk's entries counted).
    int WolnyNr() const;
    // After "&Nowy": the list read again from the file, the entry `nr` shown (0: the entry
    // shown before).
    void PokazDodane(int nr);
    bool Usun();
    // The list item of row number n; null when it is not listed.
    QTreeWidgetItem* Pozycja(int n) const;
    void Wybierz(int n);
    void Odblokuj(bool b);

    void lista_ItemClick();
    void cmdNowy_Click();
    void cmdPowrot_Click();
    void cmdUsun_Click();
    void cmdHelp_Click();
    // Runs a step that writes inside the error boundary; a failure is reported, nothing of
    // it is kept, and the result is false.
    template <class F>
    bool zapisujac(F&& krok);

    db::Recordset& rs_;
    const OpisSlownika& opis_;
    Teksty teksty_;
    Kontrolki k_;
    std::optional<int> pokazany_;
};

} // namespace refdata
