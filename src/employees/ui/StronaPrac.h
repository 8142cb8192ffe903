#pragma once
// One page of the employee file window frmPrac. The window owns eleven of them (index 0
// "Ogólne" .. 10 "ZUS (3)") and calls, per page:
//   Czysc()   before every display: resets the page's controls to their cleared values;
//             touches no data and no flag;
//   Wypisz()  after Czysc(), with the five shared employee recordsets positioned on the
//             shown employee (ctx.rs; a recordset without his row stands at its end):
//             fills the controls; a field that cannot be shown (no row, Null) leaves its
//             control cleared;
//   Zapisz(z) when the page was modified and is being left, the number boxes having had
//             their leave rule applied: adds the new values of its controls' fields to `z`
//             and touches no data; the window then writes `z` into the shown employee's rows
//             by his number (ZapiszPracownika), inside its transaction, and reports a
//             db::DataError (nothing is written).
//   Podlacz() once, when the window is built: wires the page's controls into the handler
//             families (k.rodziny). The default wires every data control of the page by
//             its kind: text boxes (not the read-only ones) to the modified and select-all
//             families, date boxes, check boxes and options to the modified family,
//             drop-down lists to the modified family on focus. A page adds its number
//             boxes (k.rodziny.liczba) and its own handlers, or replaces the default.
// A page lives in its own file under strony/ with its own form (StronaOgolne.ui, ...: the
// controls of its tab, keeping their names) and is created by its factory in Strony.h; the
// window's form frmPrac.ui holds the frame: the list, the tabs, the notes and the buttons.
#include "ui/PolaOkna.h"

#include <QList>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace Ui {
class frmPrac;
}
namespace core {
struct AppContext;
}

namespace employees {

class frmPrac;
class RodzinyObslugi;
class ZapisPracownika;

// The control arrays of the pages: element i is the control named "<array>_<i>".
struct TabliceKontrolek {
    std::array<QRadioButton*, 4> opt_4_bgrpod{};
    std::array<QCheckBox*, 30> chk_5_d{};
    std::array<QCheckBox*, 15> chk_5_p{};
    std::array<QLineEdit*, 30> txt_6_di{};
    std::array<QLineEdit*, 15> txt_6_pi{};
    std::array<QRadioButton*, 5> opt_10_zuszua{};
    std::array<QRadioButton*, 4> opt_10_zuszza{};
    std::array<QRadioButton*, 3> opt_10_zusziua{};
    std::array<QRadioButton*, 3> opt_10_zusrca{};
    std::array<QRadioButton*, 5> opt_11_zuszwua{};

    // Takes the arrays whose controls are on page `karta` (a page fills its own when its
    // form is set up).
    void wypelnij(const QWidget* karta);
};

// What every page works with: the window's frame (its list, tabs and buttons; a page's own
// controls are in its form), the control arrays, the run's shared state (recordsets ctx.rs,
// dialogs ctx.dlg(), settings, pay components), the window (its flags and dispatchers) and
// the handler families.
struct StronaKontekst {
    Ui::frmPrac& ui;
    TabliceKontrolek& tab;
    core::AppContext& ctx;
    frmPrac& okno;
    RodzinyObslugi& rodziny;
};

class StronaPrac {
public:
    StronaPrac(StronaKontekst& k, int indeks);
    virtual ~StronaPrac();
    StronaPrac(const StronaPrac&) = delete;
    StronaPrac& operator=(const StronaPrac&) = delete;

    virtual void Wypisz() {}
    virtual void Zapisz(ZapisPracownika& /*zapis*/) {}
    virtual void Czysc() {}
    virtual void Podlacz();
    // Refills the page's dictionary lists (the window runs it when it opens and after a
    // dictionary window); most pages have none.
    virtual void WypelnijListy() {}

    int indeks() const { return indeks_; }
    // Which box of the page shows which field of which employee table under which label: a
    // refusal names the page's fields by it.
    const ui::PolaOkna& deklaracja() const { return deklaracja_; }
    QWidget* strona() const { return strona_; } // the page's container (picTab_<indeks>)

    // The data controls of a page: every control on it whose name begins with txt_, cbo_,
    // chk_, dt_ or opt_ followed by the page index plus one and "_".
    static QList<QWidget*> kontrolkiDanych(const QWidget* strona, int indeks);

protected:
    StronaKontekst& k;
    ui::PolaOkna deklaracja_; // the page declares its boxes in its constructor

private:
    int indeks_;
    QWidget* strona_;
};

// The tab of page `indeks` in the window's frame.
QWidget* KartaStrony(const StronaKontekst& k, int indeks);

// A page's own form (Ui::StronaOgolne, ...), set up on the page's tab and its control arrays
// taken, before the page's other bases read its controls: a page derives from it first.
template <class Forma>
struct FormularzStrony {
    FormularzStrony(StronaKontekst& k, int indeks)
    {
        QWidget* karta = KartaStrony(k, indeks);
        ui.setupUi(karta);
        k.tab.wypelnij(karta);
    }
    Forma ui;
};

// Draws a component tip label in the tool-tip colours of the palette.
void KolorDymku(QLabel* tip);

} // namespace employees
