#pragma once
// What the three contract registers (frmUZL, frmUOD, frmHON) have in common: the list of
// contracts ordered by contract date and number, the shown contract's boxes, the modified
// flag, the silent saves, "&Nowy" (employee picker, contract-date dialog, a new row with the
// person's rates), "&Usuń" after a question, the "&Drukuj" menu and the payments.
//
// The shown contract is saved, when it was edited, before another contract is shown (a click
// on the shown one included), before a new one is made, before the print menu opens and
// when the window closes; a delete drops its edits. Before each of these the leave rule of
// the box that has the focus runs, with the calculation it starts, so what is saved or
// printed is what the bill shows once that box is left.
//
// The window holds every row of its table in its shared recordset while it is open and
// writes the shown contract by its id. A contract chosen on the list is asked of the file
// before it is shown: one another desk removed since the list was read is told and the list
// is read again (core/WierszListy.h); so is the contract a transfer is printed for (the one
// shown, or each of a range), once the account and the title are given and again once the
// print is confirmed, and the person of a new contract once its date is given (nothing
// written for one removed meanwhile).
// Database failures of a handler are reported and the window stays open; a failed save keeps
// the contract shown with its edits (the list does not move, no new contract is made), and
// closing then asks whether to close without saving.
//
// Two desks: at every showing the window notes what its boxes show, so a save writes a box
// the clerk left alone only where the file still holds what was read (contracts/Umowy.h) and
// is never refused for it. A save refused because another desk changed a field the clerk
// changed too is told in one box naming the contract, its person and that field by its label
// with the file's value (core/OdmowaZapisu.h); the register is then read again and the
// contract shown with the file's values, keeping what the clerk typed in the boxes he
// changed, so that saving again stores them. The amounts the bill computes from others (its
// chain, ui::PolaOkna::wyliczane) after the clerk typed into a box and left it are computed
// again by the save from the file's row (ZapisUmowy::wyjscia), never taken from boxes another
// desk may have changed since they were read; the contract is then shown as stored.
#include "contracts/Umowy.h"
#include "ui/PolaOkna.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace core {
struct AppContext;
}
namespace db {
class Recordset;
}
namespace report {
struct PrintServices;
}
namespace ui {
class OptionalDateEdit;
class ZdarzeniaPol;
} // namespace ui

namespace contracts {

class OknoUmow : public QDialog {
    Q_OBJECT
public:
    ~OknoUmow() override;

    bool Zmiana = false; // the shown contract was edited since it was shown, saved or cleared

    // The id of the shown contract; none in the empty state.
    std::optional<int> Pokazany() const { return pokazany_; }

    // The id of the contract of this kind made last in this run (0 before the first); "&Nowy"
    // shows it afterwards, also when the creation was cancelled.
    static int& NowyId(Rodzaj r);

    void done(int r) override;

protected:
    OknoUmow(core::AppContext& ctx, report::PrintServices& druk, Rodzaj rodzaj, QWidget* parent);

    struct Kontrolki {
        QTreeWidget* lvwLista;
        QPlainTextEdit* txtInfo;
        QLabel* labImNaz;
        QPushButton *cmdHelp, *cmdDrukuj, *cmdUsun, *cmdNowy, *cmdPowrot;
        int tematPomocy;
        QString kolumnaOsoby; // "ZLECENIOBIORCA", "WYKONAWCA"
    };
    // Connects the list and the buttons; then the subclass declares its boxes and calls
    // otworz().
    void zbuduj(const Kontrolki& k);
    // A text box of field `pole`, at most `dlugosc` characters (0: no limit); `zaznacz`: it
    // selects its text on entry. `etykieta`: the text the window shows before or above the
    // box ("Numer umowy:"), which names the field in the box of a refused save.
    void tekst(QLineEdit* t, const char* pole, const QString& etykieta);
    void tekst(QPlainTextEdit* t, const char* pole, int dlugosc, bool zaznacz, const QString& etykieta);
    void data(ui::OptionalDateEdit* d, const char* pole, const QString& etykieta);
    // A box of the subclass's own that shows field `pole` under `etykieta` (boxes may share a
    // field, a box may show several).
    void pole(QWidget* boks, const char* pole, const QString& etykieta);
    // The bill's boxes with their fields and labels, what leaving box i does to the texts and
    // the boxes it computes from others (declared computed from the boxes whose leaving
    // computes them: a save that follows such a leaving computes them from the file).
    void kwoty(std::vector<QLineEdit*> pola, std::vector<QString> nazwy, const std::vector<QString>& etykiety,
               std::function<void(std::vector<QString>&, int)> poWyjsciu,
               const std::function<std::vector<int>(int)>& wyliczanePo);
    // The bill of a contract of mandate or for specific work: the page "Kwoty" built on
    // `strona`; gives `przed` followed by the page's boxes in their tab order. The bill of a
    // fee, on boxes of the window, with their labels.
    std::vector<QWidget*> stronaKwot(QWidget& strona, std::vector<QWidget*> przed);
    void kwotyHonorarium(const std::array<QLineEdit*, LiczbaPolHon>& pola,
                         const std::array<QString, LiczbaPolHon>& etykiety);
    // The window's tab order: `pola` (the pages' boxes), the description, "&Powrót", "&Nowy",
    // "&Usuń", "&Drukuj", the list, `poLiscie`, "Pomoc".
    void kolejnosc(const std::vector<QWidget*>& pola, const std::vector<QWidget*>& poLiscie = {});
    // A box with a leave rule of the subclass (the sent flag).
    void regula(QLineEdit* t, std::function<void()> naWyjsciu);
    // A control whose change marks the contract modified.
    void zmiana(QWidget* w);
    // Opens the recordset and shows the list.
    void otworz();

    // What the subclass adds to showing, saving, clearing and enabling.
    virtual void pokazDodatkowe(const db::Recordset&) {}
    virtual void zapiszDodatkowe(ZapisUmowy&) {}
    virtual void czyscDodatkowe() {}
    virtual void uaktywnijDodatkowe(bool) {}
    // After a refused save has shown the contract again with the clerk's typing put back.
    virtual void pokazanoPonownie() {}
    // The items of the print menu and what choosing one does (the contract saved already):
    // the contract (a fee has none), its bill and the three payment items every register
    // has; a register adds its own items after these.
    virtual QStringList menuDrukuj() const;
    virtual void wybranoDrukuj(int pozycja);

    db::Recordset& rs();
    // The leave rule of the box that still has the focus, when it has not run yet.
    void ZasadyPol();
    void Wypisz(int id);

    core::AppContext& ctx_;
    report::PrintServices& druk_;
    const OpisRejestru& opis_;

private:
    void Czysc();
    void Enab(bool b);
    void Wczytaj();
    void Zaznacz(int id);
    void Wpisz();
    // The leave rule of the focused box, then the shown contract saved when it was edited;
    // false when the save failed (reported): the edits stay, still marked as changed.
    bool ZapiszZmiany();
    // The shown contract's boxes as a save writes them.
    ZapisUmowy Zebrane();
    // After a refused send: the register read again; the contract shown again, the clerk's
    // typing kept.
    void CzytajPonownie();
    void PokazPoOdmowie(int id);

    // The contract at the recordset's row as a refusal names it: "umowy - zlecenia nr 7 z
    // 02-03-2002 pracownika nr 1 (Kowalski Jan)".
    QString OpisUmowy(const db::Recordset& r) const;
    // Whether the file holds contract `id` (one keyed read); where another desk removed it
    // since the list was read, the clerk is told so and the register is read again, the
    // contract shown before still shown.
    bool WPliku(int id);
    // `poprzedni`: the item shown again when the edits cannot be saved.
    void lvwLista_ItemClick(QTreeWidgetItem* poprzedni);
    void cmdNowy_Click();
    void cmdUsun_Click();
    void cmdDrukuj_Click();
    void mnuDrukuj_pprac_Click();
    void mnuDrukuj_oddo_Click();
    void mnuDrukuj_ppod_Click();

    Kontrolki k_{};
    ui::ZdarzeniaPol* zdarzenia_;
    std::vector<std::pair<QLineEdit*, QString>> teksty_;
    std::vector<std::pair<QPlainTextEdit*, QString>> teksty2_;
    std::vector<std::pair<ui::OptionalDateEdit*, QString>> daty_;
    std::vector<QLineEdit*> kwoty_;
    std::vector<QString> nazwyKwot_;
    std::vector<QWidget*> edytowalne_;
    std::unordered_map<QObject*, std::function<void()>> reguly_;
    QObject* biezace_ = nullptr;                                 // the box whose leave rule is due
    QString tekstWejscia_;                                       // its text when the clerk entered it
    std::function<void(std::vector<QString>&, int)> regulaKwot_; // the bill's leave rule
    // the bill's boxes the clerk typed into and left since the contract was shown, in order
    // (the box, its text then): the next save runs them again on the file's bill
    std::vector<std::pair<int, QString>> wyjscia_;
    std::optional<int> pokazany_;
    ui::PolaOkna pola_;      // the boxes, their fields and labels, as last shown from the file
    QString opisPokazanego_; // the shown contract as a refusal names it
    bool zamkniete_ = false;
};

} // namespace contracts
