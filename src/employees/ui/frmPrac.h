#pragma once
// The employee file window: the employees of one list mode on the left, the chosen one on
// eleven tabbed pages with a notes box on the right. The shown page and the notes are saved
// without a question whenever the user moves to another employee or page, registers an
// employee or closes the window; a failed save keeps the employee and page shown with the
// edits, and closing then asks whether to close without saving. Esc outside the list
// offers to drop the edits. "&Nowy",
// "&Usuń" and "&Wyszukaj" register, delete and find employees.
//
// The window remembers the number of the employee shown and reaches his rows by that key
// for every show, save and deletion, whatever rows the shared recordsets stand on after
// another window moved them. The pages (StronaPrac) plug in through Strony.h; the window's
// flow only calls their Czysc, Wypisz and Zapisz.
//
// Two desks: the five shared employee recordsets are read whole at the start only. Where
// another desk committed since (PRAGMA data_version), the window reads its list from the
// file's own columns of it when it opens, and the shown employee's rows again from the file
// each time it shows him (on another page too), so it shows the file as it is then without
// reading the five tables whole; an employee another desk removed since the list was read
// is then told (core/WierszListy.h) and the list is read again from the file, and so is
// one asked of the file before a printout or a window of his opens (PracownikWPliku). At
// every showing it notes what the page shows and what the page would store were nothing
// changed, so a save writes a box the clerk left alone only where
// the file still holds what was read there (db::Write::IfStillAsRead) and never is refused
// for it. A save refused because another desk changed a field the clerk changed too is told
// in one box naming the employee and that field (core/OdmowaZapisu.h); the employee's rows
// are then read again and the page shows the file's values, keeping what the clerk typed
// in the boxes he changed, so that saving again stores them.
#include "employees/ZapisPracownika.h"
#include "employees/ui/StronaPrac.h"
#include "ui/PokazaneWartosci.h"
#include "ui_frmPrac.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QTreeWidgetItem;

namespace core {
struct AppContext;
}

namespace employees {

class RodzinyObslugi;

class frmPrac : public QDialog {
    Q_OBJECT
public:
    // Opens over the employees of list mode `trybListyPrac` (0-5) and shows the lowest
    // number of the list on page 0.
    frmPrac(core::AppContext& ctx, int trybListyPrac, QWidget* parent = nullptr);
    ~frmPrac() override;

    bool Czyzmiana = false;      // the shown page was changed since it was shown
    bool ZmianaInfoPrac = false; // the notes box was changed since it was filled
    int RodzajPrac = 0;          // the list mode of this opening
    bool PominLstClick = false;  // a save is running: the list's item handler does nothing

    void Blokada(); // locks the amount boxes of inactive components on page 5
    void Miejsca(); // fills the tax-office and work-site lists

    int BiezacaStrona() const { return biezacaStrona_; }
    int IloscPrac() const { return iloscPrac_; }
    std::optional<int> PokazanyPracownik() const { return pokazany_; }

    // The page dispatchers. WypiszPracownika clears the page, positions the five shared
    // recordsets on the employee of the list text ("005") and shows the notes and the page.
    void WypiszPracownika(const QString& numer, int strona);
    void WpiszPracownika(int strona);
    void WyczyscPracownika(int strona); // the notes and the page's controls
    // Saves page `strona` into the shown employee's rows when it was modified; clears
    // Czyzmiana in every case.
    void ZapiszZmiany(int strona);
    // Enables or disables the 201 controls that show or change an employee's data.
    void OdblokujDane(bool wlacz);
    // Shows the selected employee again on the selected page (dropping unsaved edits).
    void PokazPonownie();
    // Whether the file holds employee `nr` (one keyed read), asked before a printout or a
    // window of his opens; where another desk removed him since the list was read, the clerk
    // is told so and the list is read again, the employee shown before still shown.
    bool PracownikWPliku(int nr);

    void done(int r) override;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Form_Load(int trybListyPrac);
    // The list of this opening's mode, from the shared recordsets or (`zPliku`) from the file.
    void wczytajListe(bool zPliku);
    void wybierz(QTreeWidgetItem* item); // selects an item and handles it as a click
    // Selects and shows employee `nr` where he is listed, else the lowest number of the list;
    // with an empty list clears the pages.
    void pokazNaLiscie(std::optional<int> nr);
    // Whether employee `nr` is there, as the file was asked (`jest`); where he is not, the
    // clerk is told so (`opis` names him) and the list is read again from the file, the
    // employee shown before still shown; nothing of the removed employee's page is stored.
    bool naLiscieWPliku(int nr, bool jest, const QString& opis);
    void ustawSortowanie();
    // The save on leaving: page `strona` and the notes of the shown employee, in one
    // transaction. False when it failed: the failure is reported, nothing of it is written
    // and both flags stay set (the caller stays on the employee and page); true clears them.
    bool zapiszPokazanego(int strona);
    // The boxes of page `strona` and the notes.
    QList<QWidget*> polaStrony(int strona) const;
    // Notes what page `strona` shows of the shown employee (after its Wypisz).
    void zapamietajPokazane(int strona);
    // After a refused save: the employee's rows read again and page `strona` shown from the
    // file, keeping what the clerk typed in the boxes he changed.
    void pokazPoOdmowie(int strona);
    // The shown employee as the refusal names him, as stored: "pracownika nr 7 (Kowalski Jan)";
    // employee `nr` the same way.
    QString opisPokazanego();
    QString opisPracownika(int nr);
    // Whether a change is left pending in the five shared employee recordsets; dropping it.
    bool oczekujace();
    void odrzucOczekujace();
    // Employee `nr`'s rows of the five tables read again from the file (db::Recordset::
    // readAgain), a change left pending dropped; the other employees' rows stay as they are.
    void czytajPracownika(int nr);
    int wybranaStrona() const;

    void lvwLista_ItemClick(QTreeWidgetItem* poprzedni);
    void tabDane_Click(int nowa);
    void optSort_Click();
    void cmdnowyprac_Click();
    void cmdusunprac_Click();
    void cmdSzukaj_Click();
    void cmdHelp_Click();
    void Command3_Click();
    void cmdInne_Click();
    void klawiszEsc();

    Ui::frmPrac ui;
    core::AppContext& ctx_;
    TabliceKontrolek tab_;
    RodzinyObslugi* rodziny_;
    std::unique_ptr<StronaKontekst> kontekst_;
    std::array<std::unique_ptr<StronaPrac>, 11> strony_;
    QList<QWidget*> daneKontrolki_; // the 201 controls of OdblokujDane

    int biezacaStrona_ = 0;
    int iloscPrac_ = 0;
    std::optional<int> pokazany_;
    // What the shown page showed: its boxes and what it would store left as it was.
    ui::PokazaneWartosci pokazaneBoksy_;
    ZapisPracownika pokazane_;
    bool zamkniete_ = false;
};

} // namespace employees
