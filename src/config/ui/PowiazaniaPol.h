#pragma once
// The pairs "control - setting" of the program-constants window, with each box's focus
// behaviour. A panel names its controls once, with the setting each one edits (its number
// in the catalogue, and the element for a list); from that this class
//  - shows every setting in its control (Wyswietl), in the form of its kind,
//  - tells whether every numeric box converts into its setting, within the box's range
//    (pierwszeBledne: the first box, in panel order, that does not),
//  - copies every control into its setting (Zapisz), as OK does,
//  - wires what the box does on gaining the focus (select its whole text, show the formula
//    help) and on losing it (the leave rules of PolaStalych.h).
// The stored value a leave rule falls back on is read from the same settings, which change
// only at OK.
#include "config/Stale.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ui {
class Dialogs;
class ZdarzeniaPol;
} // namespace ui

namespace config {

class PoleDaty;
class PomocWzoru;
class Wzory;

class PowiazaniaPol {
public:
    // One control (or a group of them) and its setting.
    struct Wiazanie {
        std::function<void(Stale&)> pokaz;  // setting -> control
        std::function<bool()> poprawne;     // nullptr: always convertible
        std::function<void(Stale&)> zapisz; // control -> setting
        QWidget* pole = nullptr;            // named in the message when not convertible
        int numer = -1;                     // the setting it edits (-1: not told)
    };

    PowiazaniaPol(Stale& stale, ui::ZdarzeniaPol& zdarzenia, Wzory& wzory, ui::Dialogs& dialogs);

    // Text settings (a variable, a group element, or element `element` of a list).
    void tekst(QLineEdit* pole, int numer, int element = -1, bool zaznaczaj = true);
    // Amount or rate with the leave rule "0.00"; `regula` false: the box has none.
    void kwota(QLineEdit* pole, int numer, bool regula = true);
    // A count (whole number in the 16-bit range) with its replacement for a wrong entry.
    void liczba(QLineEdit* pole, int numer, const QString& zastepstwo);
    // Digits after the decimal comma (0-2).
    void miejscaPoPrzecinku(QLineEdit* pole, int numer);
    // One of the fourteen component-number slots (0-30, no number twice among them).
    void numerSkladnika(QLineEdit* pole, int numer, int element = -1, bool zaznaczaj = true);
    // A list of component numbers, one box per element; each list keeps its numbers apart.
    void listaSkladnikow(const std::vector<QLineEdit*>& pola, int numer);
    // The further leave-pay components (0-30, a wrong entry brings back the stored element).
    void skladnikiUrlopu(const std::vector<QLineEdit*>& pola, int numer);
    // Benefit components of the DRA declaration, read from the start of the text (0-30).
    void skladnikSwiadczenia(QLineEdit* pole, int numer, int element = -1);
    // Denominations: box k shows element k+1 of the list, element 0 is not shown.
    void nominaly(const std::vector<QLineEdit*>& pola, int numer, const QString& jednostka);
    // A formula setting; `regulaWzoru` alone for the boxes whose setting is decided elsewhere.
    void wzor(QLineEdit* pole, PomocWzoru* pomoc, int numer, int element = -1, bool zaznaczaj = true);
    void regulaWzoru(QLineEdit* pole, PomocWzoru* pomoc, bool zaznaczaj = true);
    void flaga(QCheckBox* pole, int numer);
    void data(PoleDaty* pole, int numer);
    // Option buttons 0..n-1 holding an option index: an index out of range selects option 0
    // and sets the setting to 0; with no option selected OK leaves the setting as it is.
    void opcje(const std::vector<QRadioButton*>& pola, int numer);
    // Blocks of boxes editing consecutive settings: box k edits setting `pierwszy` + k.
    void teksty(std::initializer_list<QLineEdit*> pola, int pierwszy);
    void kwoty(std::initializer_list<QLineEdit*> pola, int pierwszy);
    void flagi(std::initializer_list<QCheckBox*> pola, int pierwszy);
    // Only the select-all on focus.
    void zaznaczanie(QLineEdit* pole);
    void dodaj(Wiazanie w);

    void Wyswietl(Stale& s) const;
    QWidget* pierwszeBledne() const;
    void Zapisz(Stale& s) const;
    // The (first) control of setting `numer`; nullptr when no control tells it edits it.
    QWidget* poleUstawienia(int numer) const;

    Stale& stale() { return stale_; }

private:
    void calkowita(QLineEdit* pole, int numer, int element, int min, int max);

    Stale& stale_;
    ui::ZdarzeniaPol& zdarzenia_;
    Wzory& wzory_;
    ui::Dialogs& dialogs_;
    std::vector<Wiazanie> wiazania_;
    std::vector<QLineEdit*> sloty_; // the component-number slots
};

} // namespace config
