#pragma once
// The payroll-list window of one month: the employees of a list (or of every list of the
// month), the shown employee's rows on four pages ("Wyliczenia", "Składniki", "Czas pracy",
// "Daty okresu wynagrodzenia"), his edits stored by kind when another employee or page is
// chosen or the window is left with "&Powrót"; the close box stores nothing typed, a box's
// own leave rule included. A store that fails keeps the employee and page shown with the
// edits; closing, either way, then asks whether to close without storing
// (ui/ZapisPrzyWyjsciu.h), and only while typing is left. Every unloading of the window
// ("Tak" to that question too) writes the month's totals from the file's rows, but for a
// locked month and a month another desk removed.
//
// Every action of the clerk's (a button by its click or key, Insert and Delete on the list, a
// click on the list, a page's tab, leaving a box that stores, closing) first runs
// `ZapiszPrzedAkcja`, the window's one place that takes the typing of the box he is in and
// stores every typing still to be stored: a refusal, or an employee another desk removed, ends
// the action there, the typing kept in its box, marked as changed, until it is stored or the
// window is left without storing.
//
// The frame (list, note, buttons, tabs) is frmPlaceLista.ui; each page has its own form
// (StronaWyliczenia, StronaSkladnikiListy, StronaCzasPracy, StronaDatyOkresu). What decides,
// computes or stores is in payroll/ListaPlac.h; the month's four tables are the shared
// rsPLA, rsPLB, rsPLS and rsPLD, opened once on the month and standing on the shown
// employee's rows.
//
// Where the calculation and the menus plug in (frmPlaceListaWejscia.cpp): DodajPracownikow
// ("&Nowy prac." and Insert: the picker, then Nowy_prac for each number chosen), Nowy_prac
// and Usun_prac ("&Usuń prac." and Delete), Przelicz1 ("Przelicz") and Przelicz2
// ("Przepisz"), MenuDrukuj (the printing and payment menu of "&Drukuj"). Each shows the
// not-available message until it is built (Przelicz1 and the corrections of the page
// "Wyliczenia" are: payroll/calc/Przeliczenie.h; Przelicz2: payroll/calc/Nieobecnosci.h); Przelicz1 and Przelicz2 return true when they
// ran, and the window then sets the reminder colour of "Przelicz" (cleared by Przelicz1,
// set by Przelicz2 together with the highlight of "Wyliczenia").
#include "absences/DniMiesiaca.h"
#include "common/Currency.h"
#include "db/DataError.h"
#include "payroll/ListaPlac.h"
#include "payroll/calc/DodaniePracownika.h"
#include "payroll/calc/Przeliczenie.h"
#include "payroll/ui/PlaceLista.h"
#include "ui/PokazaneWartosci.h"
#include "ui/ZdarzeniaPol.h"
#include "ui_frmPlaceLista.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeWidgetItem;

namespace core {
struct AppContext;
}

namespace payroll {

namespace detail {
class OknoMiesiaca;
}

class frmPlaceLista : public QDialog {
public:
    frmPlaceLista(core::AppContext& ctx, const OtwarcieListy& lista, QWidget* parent = nullptr);
    ~frmPlaceLista() override;

    // Members read and written by the printouts and the calculation's base windows.
    QString DrukRok;
    QString DrukMies;
    Currency SredniaDniowka;
    Currency SredniaBrutto;
    Currency SredniaBruttoSkl;
    // The calculation's state while the window is open: the sickness benefit of each row
    // (stanWyliczen.zasilki, filled by the sick pay), the batch answer to the benefit
    // question (emptied before each batch run) and the rows already lowered by PPE.
    StanWyliczen stanWyliczen;

    // Window state.
    int rok = 0;
    int mies = 0;
    QString Rok;  // "2002"
    QString Mies; // "03"
    QString SymbolListy;
    bool Zablokowany = false;
    int IleWierszy = 0;
    int NrPracownika = 0;
    bool ZmianySkladnikow = false;
    bool ZmianyDat = false;
    bool ZmianyDni = false;
    TabeleSkladnikow skladniki;            // AktywneSP, AktywneSM, FlagiSP, FlagiSM
    absences::OdpowiedziDni odpowiedziDni; // the batch answers of Przelicz_Dni
    std::optional<bool> OdpZasilki;        // the batch answer to the allowance question
    // The employee whose rows the month recordsets stand on and the panel shows; empty when
    // none is (nothing shown yet, or his rows were not all found): then nothing is stored.
    std::optional<std::pair<QString, int>> pokazany;

    // Procedures of the window.
    void Wczytaj_listep();
    void Wypisz_daneP(const QString& SymbListy, int NrPrac);
    void Wyczysc_daneP();
    void WpiszSK();
    void WpiszDatyGr();
    void WpiszDni();
    void Przelicz_Dni(bool AUTO);
    void Blokada(bool FlagaEn, bool FlagaLo);
    // The buttons and boxes of a list with rows or without, the month locked or not.
    void UstawPrzyciski(bool pusta);
    // A write was refused, or a showing wrote nothing, because the file holds the month as
    // locked (another desk locked it since this one read it). From now on shown as a locked
    // month is shown (the caption, the buttons, the boxes, the month's copy of the components).
    void PokazZablokowany();
    // Selects the item of the list `List` and employee `Numer` (both exactly) and shows him.
    void Ustaw_na(const QString& List, int Numer);
    // The pending edits stored: days, then amounts, then dates, then each box of "Wyliczenia"
    // (or Multicash's) the clerk changed and whose store on leaving was refused, but `bez` (the
    // box being left, which stores itself). False at the first store that failed (reported) or
    // met the shown employee removed at another desk (told, his edits dropped): what was not
    // stored stays on the panel, still marked as changed.
    bool ZapiszZmiany(const QLineEdit* bez = nullptr);
    // What every action of the clerk's runs first (see above): the box he is in, where he typed
    // into it, left as Tab leaves it (its rules run, the focus staying), then ZapiszZmiany;
    // nothing typed, nothing is read or computed; a month another desk
    // removed and made again (the file's definitions changed since the month was read) then
    // read again, the shown employee shown as the file now holds him and the list as it now
    // is. False when the action ends here: a store refused or an employee removed at another
    // desk, told now or by the rules of the box left as the action began (its click or key).
    bool ZapiszPrzedAkcja();
    // Whether typing is left that no store took: the edits of a page, or a box of "Wyliczenia"
    // the clerk changed.
    bool SaWpisane() const;

    // Entry points of the calculation and the menus (frmPlaceListaWejscia.cpp).
    void DodajPracownikow();
    void Nowy_prac(int NrNowy, bool AUTO);
    void Usun_prac();
    // The batch run of the numbers chosen together (Nowy_prac with AUTO for each).
    void NowiPracownicy(const std::vector<int>& numery);
    bool Przelicz1(bool AUTO);
    bool Przelicz2(bool AUTO);
    void MenuDrukuj();

    // True when another copy of the program deleted the month while the window was open
    // (or before it opened): the window said so and closed.
    bool MiesiacUsuniety() const;
    // True when the month was opened: its register row found in the file, its four tables
    // ordinary tables of the file and opened. A window not opened is never shown: its month
    // was found deleted (MiesiacUsuniety) or refused naming what stops it.
    bool Otwarta() const { return otwarta_; }

    // Whether tab k (0-3) is highlighted; whether "Przelicz" carries its reminder colour.
    bool ZakladkaPodswietlona(int k) const { return podswietlone_[std::size_t(k)]; }
    bool PrzeliczWyrozniony() const { return przeliczWyrozniony_; }

    Ui::frmPlaceLista ui;

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // `poprzedni`: the item the window goes back to when the shown edits cannot be stored.
    void lvwPlace_ItemClick(QTreeWidgetItem* item, QTreeWidgetItem* poprzedni);
    // The clerk's choice on the list (a click, the keys): another item, or a click on the item
    // shown (`poprzedni` the current item), which stores as any choice does and tells an
    // employee another desk removed.
    void lvwPlace_Wybor(QTreeWidgetItem* poprzedni);
    void tabDane_Click(int k);
    void cmdNowy_Click();
    void cmdUsun_Click();
    void cmdPrzelicz_Click();
    void Command1_Click();
    void Command3_Click();
    void cmdDrukuj_Click();
    void cmdPowrot_Click();
    // The month's totals written into its header row (nothing for a locked month); throws
    // when they cannot be written.
    void ZapiszSumyMiesiaca();
    // The month asked of the file (one keyed read of its register row) before a path of the
    // window reads or writes it: a month another desk deleted is told once and the window
    // closes (false). With `tabele` its four tables are checked too (db::checkMonthTables):
    // one the file lacks or holds as anything but an ordinary table is refused naming it
    // (false), the window staying open.
    bool MiesiacWPliku(bool tabele = true);
    // The month's tables closed: the window has been left.
    void Form_Unload();
    // Runs a handler's database work inside the error boundary with this window's reporter
    // (a month deleted meanwhile is told once and closes the window); false when it failed.
    bool chronione(const std::function<void()>& praca);
    // A step on the shown employee as its refusal tells it: what it did not store (a
    // sentence) and what the clerk may do next.
    struct Krok {
        QString niezapisane;
        QString dalej;
    };
    // Runs a store or a computation of the shown employee's rows. A refusal over another
    // desk's change names him, his list and the month ("pracownika nr 7 (NOWAK) na liście
    // płac A za marzec 2002"), what the step stored before it (zapisane_) and did not store,
    // each field the other desk changed since this desk read his rows, by the label the
    // panel shows it under, with the file's value, and what to do; then PokazZPliku.
    void naPokazanym(const Krok& krok, const std::function<void()>& zapis);
    // The refusal's text of `krok` over the changes `zmiany` (the rows of the shown employee
    // as the file holds them otherwise than this desk read them).
    QString TekstOdmowyKroku(const Krok& krok, const std::vector<db::ConflictRow>& zmiany) const;
    // Whether the file still holds the shown employee's rows as this desk read them.
    bool PokazanyJakWPliku();
    // Leaving box `e` of "Wyliczenia" (a correction, the tax, the transfer) for the shown
    // employee: `praca` stores what the box shows and computes (his number and list), as
    // `krok`. A box left as it was shown is not the clerk's change: where the file no longer
    // holds his rows as this desk read them they are read again and shown first, so that the
    // box holds the file's value and the computation takes the file's inputs. False when the
    // work failed or met the employee removed (a refusal keeps what the clerk typed in the
    // box); true with nothing done when the box is locked or no employee is shown.
    bool WyjdzZPola(QLineEdit* e, const Krok& krok, const std::function<void(int, const QString&)>& praca);
    // What stores the typing a refusal kept, as the refusal advises it: leaving its box again,
    // or any action of the window, each of which stores first.
    static inline const QString DoZapisania =
        QStringLiteral("wyjdź z pola ponownie, naciśnij przycisk albo wybierz innego pracownika lub stronę");
    // The refusal's words of a store of the boxes of a page (their values are kept).
    static Krok KrokWpisanych(const QString& niezapisane);
    // The refusal's words of a box of "Wyliczenia" left with an amount (`przelicza`: leaving
    // it computes the payslip again).
    Krok KrokPola(const QLineEdit* e, bool przelicza) const;
    // "pracownika nr 7 (NOWAK) na liście płac A za marzec 2002" of `kto` (list symbol,
    // number; none: "pracownika za marzec 2002").
    QString opisPracownika(const std::optional<std::pair<QString, int>>& kto, const QString& nazwisko) const;
    // The name the list shows for its row `w` (list symbol, number); "" where it has none.
    QString nazwiskoNaLiscie(const std::pair<QString, int>& w) const;
    // The text of a refusal over another desk's change of the batch run's rows: each
    // employee by his key; "" for a refusal that names no row.
    QString TekstOdmowyListy(const db::DataError& e);
    // The label of a column of the shown employee's rows as the panel shows it; "" when
    // the panel shows it nowhere.
    QString etykietaKolumny(const QString& tabela, const QString& kolumna) const;
    // The label of the panel's box or rate `p` ("txtKosztyUz" "Koszty uzyskania", "txtPodatek19"
    // "Podatek 19%", "labFEPD" "FE pracodawcy"); "" for none.
    QString etykietaPola(const QString& p) const;
    // The line a refusal lists the file's value of a column by, as the panel shows it
    // ("Koszty uzyskania: 102,25", "FE pracodawcy: 9,76%", "Podatek 18%", "PLUS (2. Premia):
    // 100,00"); the tax under `podatek` where given (its label with the file's rate); "" for a
    // column the panel shows nowhere.
    QString liniaZmiany(const QString& tabela, const db::ConflictField& f, const QString& podatek = {}) const;
    // After a refusal: the month recordsets drop what was refused and are read again, and the
    // shown employee is shown again as the file holds his rows, keeping what the clerk typed
    // in the component, date, day and "Wyliczenia" boxes he changed (their edits still to be
    // stored: the first three by ZapiszZmiany, a box of "Wyliczenia" when it is left again).
    void PokazZPliku();
    // The boxes the clerk edits and the window stores by kind (Rodzaj): components, dates,
    // days, and the boxes of "Wyliczenia" each stored as it is left.
    enum Rodzaj { Skladniki, Daty, Dni, Wyliczenia };
    QList<QWidget*> polaPanelu(Rodzaj r) const;
    // The text of box `nazwa` of kind `r`, none when it still shows what was shown from the
    // file or last stored.
    std::optional<QString> zmieniony(Rodzaj r, const QString& nazwa) const;
    // The shown employee shown again from the month recordsets as they stand, keeping what the
    // clerk typed in every box he changed (the other desk's values shown in the others).
    void PokazPonownie();
    // Notes `pola` of kind `r` as shown (stored), the other boxes of the kind the clerk
    // changed staying marked as changed.
    void zapamietajPola(Rodzaj r, const QList<QWidget*>& pola);
    // The leave of box `e` of "Wyliczenia" (or Multicash's): the typing kept in the others
    // stored first, then its own store (zapisyPol_); a refusal ends it (Przerwij).
    void WyjdzZPolaWyliczen(QLineEdit* e);
    // The leave of box `e` of a page (a component, a date, a day count), whose typing an action
    // or another employee stores: for the focus gone to another control of the window (by Tab,
    // or a click on anything but a button or the list, whose action stores first), the typing
    // a refusal kept is stored again (ZapiszZmiany); a refusal ends it there (Przerwij), the
    // typing kept.
    void WyjdzZPolaStrony(QLineEdit* e);
    // A refusal or a removed employee's sentence told by a box's rules.
    void Przerwij();
    // Whether box `e` of the panel holds typing of the clerk's (its text not the one shown
    // from the file or last stored).
    bool Wpisany(const QLineEdit* e) const;
    // Whether the file's definitions (its schema version) changed since the month was last
    // read: a month removed and made again changes them.
    bool SchematZmieniony();
    // The month's header rows, its copy of the components and its four tables read again.
    void CzytajMiesiac();
    // The list's items made again from the month recordsets where the file's list differs from
    // them (employees added or removed at another desk, the month made again), the shown
    // employee staying selected and shown; run once the event being handled is over.
    void OdswiezListe();
    void Podswietl(int k, bool wlacz);
    void WyrozniijPrzelicz(bool wlacz);
    // The corrections of the page "Wyliczenia" (frmPlaceListaWejscia.cpp).
    void PolaczKorekty();
    const ListaWyliczen& ListaDoWyliczen();
    // The selected item's list symbol and employee number, when an employee is shown.
    std::optional<std::pair<QString, int>> WybranyPracownik() const;
    // Whether the file still holds employee `w` (list symbol, number) in the month: the month
    // itself first (MiesiacWPliku), then his rows by keyed reads of its four tables, any of
    // them found counting as his rows being there (one missing beside the others is the
    // showing's "CRITICAL ERROR !!! Brak rekordu ..."). Asked before each action that meets
    // him: a click on him, leaving a box of his, "Przelicz", "Przepisz", "Przelicz dni",
    // "&Drukuj" (and a printout or a transfer of his, once its questions are answered), a
    // store of his edits. One another desk removed since the list was read ("Usuń prac.", or
    // the month removed and made again) is told once, nothing is stored ("Rekord pracownika
    // nr 7 (NOWAK) na liście płac A za marzec 2002 został usunięty przez innego
    // użytkownika."), the edits typed for him are dropped, and the month and its list are
    // read again (CzytajListePonownie), the employee shown before still shown where he is
    // still there (core/WierszListy.h).
    // With `tabele` false the month's tables are not checked first: one gone is met by the
    // reads of his rows, and told as a month removed (the window closes), as a store tells it.
    bool WierszWPliku(const std::pair<QString, int>& w, bool tabele = true);
    // The month read again as the file holds it now (its header rows, its copy of the
    // components, its four tables) and its list with it, showing `pokaz` where listed; a
    // list left empty shows nobody.
    void CzytajListePonownie(const std::optional<std::pair<QString, int>>& pokaz);
    void UstawTytul();
    void UstawTekst(const QString& nazwa, const QString& tekst);
    void ZmianaPola(bool& flaga, int zakladka);
    void WyczyscWskazowki();
    void PolaczPola();
    QLineEdit* pole(const QString& nazwa) const;
    QLabel* etykieta(const QString& nazwa) const;
    QTreeWidgetItem* wybrana() const;
    ListaDodawania listaDodawania(const QString& symbol) const;

    core::AppContext& ctx;
    struct Strony;
    std::unique_ptr<Strony> strony_;
    ui::ZdarzeniaPol zdarzenia_;
    bool wypelnianie_ = false; // the window fills or clears the panel: no edit flag is set
    bool wybieranie_ = false;  // the window selects a list item itself
    bool zamkniete_ = false;
    bool powrot_ = false;    // closing by "&Powrót", which stores the typing too
    bool odrzucone_ = false; // a store of the typing held was refused: the close box asks
    bool otwarta_ = false;   // Otwarta()
    int zakladka_ = 0;       // the page shown; a failed store of the edits keeps it in front
    std::array<bool, 4> podswietlone_{};
    bool przeliczWyrozniony_ = false;
    std::array<QString, 46> podpowiedzi_;           // the amount boxes' hints, [n] plus, [30 + n] minus
    QHash<QString, QWidget*> kontrolki_;            // the panel's boxes and labels by name
    std::optional<ListaWyliczen> listaWyliczen_;    // read on the first calculation
    std::unique_ptr<detail::OknoMiesiaca> miesiac_; // closes the window when the month is deleted
    // The boxes of polaPanelu of each kind as last shown from the file or stored.
    std::array<ui::PokazaneWartosci, 4> pokazane_;
    // What the user's step now running stored before a store or computation of it was
    // refused ("dni ze strony „Czas pracy”"), as its refusal tells it.
    QStringList zapisane_;
    // "Przelewem:" entered and not left since: its entry stores once per entry, whatever
    // focus comes and goes with a message box.
    bool wPrzelewie_ = false;
    // The box the clerk entered and has not left since (his typing not taken yet).
    QPointer<QLineEdit> wPolu_;
    // Przerwij: a box's rules were refused or met a removed employee (what ZapiszPrzedAkcja
    // asks of the box it leaves).
    bool przerwana_ = false;
    // Why the focus last left a box of a page (WyjdzZPolaStrony).
    Qt::FocusReason powodWyjscia_ = Qt::OtherFocusReason;
    // A removed employee was told and the list is to be read again: every action ends there.
    bool czytaniePonowne_ = false;
    // The store of each box of "Wyliczenia" and Multicash's as its leave runs it: false when
    // refused or the employee was found removed.
    QHash<const QLineEdit*, std::function<bool()>> zapisyPol_;
    // The file's schema version when the month was last read (none: not known).
    std::optional<long long> schemat_;
    bool odswiezanieListy_ = false; // OdswiezListe posted
};

} // namespace payroll
