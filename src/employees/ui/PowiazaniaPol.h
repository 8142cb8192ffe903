#pragma once
// The controls of an employee page bound to the fields of one employee table: a page lists
// once which control shows which field and how, and then shows, saves and clears them all
// the same way (PolaStron.h for the conversions):
//   text box    the field's text; saved as typed, not trimmed; cleared to "";
//   date box    the date, or no date for a field without a value (saved as no value);
//   check box   ticked for a set flag; saved "T" or "N"; cleared unticked;
//   "N"/"T" list  item "T" (index 1) for a set flag, item "N" (index 0) otherwise; saved "N"
//               for item "N" and "T" otherwise; cleared to item "N";
//   amount box  "0.00"; saved rounded to two decimals, half to even; cleared to "0";
//   options     the button of the stored index (0 for a value out of range or none);
//               saved as the selected index (0 with none selected); cleared to none.
// Pokaz reads the current row of the recordset and shows nothing when it stands on no row
// (the cleared controls stay); a field without a value leaves its control cleared. Zapisz
// adds every bound field's new value to the changes of the page's table; the window writes
// them by the employee's key (ZapisPracownika.h). Each binding also goes into the page's
// declaration of boxes (ui::PolaOkna), which names the field by the box's label in a refusal.
#include <QString>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace db {
class Recordset;
}
namespace ui {
class OptionalDateEdit;
class PolaOkna;
} // namespace ui

namespace employees {
class ZmianyTabeli;
}

namespace employees {

class PowiazaniaPol {
public:
    PowiazaniaPol() = default;
    // Bindings declared in `deklaracja` as columns of `tabela`.
    PowiazaniaPol(ui::PolaOkna& deklaracja, QString tabela) : deklaracja_(&deklaracja), tabela_(std::move(tabela)) {}

    void tekst(QLineEdit* box, const QString& pole);
    void data(ui::OptionalDateEdit* box, const QString& pole);
    void flaga(QCheckBox* box, const QString& pole);
    void flaga(QComboBox* lista, const QString& pole);
    void kwota(QLineEdit* box, const QString& pole);
    void opcje(std::vector<QRadioButton*> grupa, const QString& pole);
    template <std::size_t N>
    void opcje(const std::array<QRadioButton*, N>& grupa, const QString& pole)
    {
        opcje(std::vector<QRadioButton*>(grupa.begin(), grupa.end()), pole);
    }

    void Pokaz(const db::Recordset& rs) const;
    void Zapisz(ZmianyTabeli& z) const;
    void Czysc() const;

private:
    struct Wiazanie {
        std::function<void(const db::Recordset&)> pokaz;
        std::function<void(ZmianyTabeli&)> zapisz;
        std::function<void()> czysc;
    };
    void deklaruj(QWidget* box, const QString& pole, const QString& etykieta = {});
    std::vector<Wiazanie> w_;
    ui::PolaOkna* deklaracja_ = nullptr;
    QString tabela_;
};

// Selects button `indeks` of an option group; -1 deselects every button, so that the group
// shows no choice.
void WybierzOpcje(const std::vector<QRadioButton*>& grupa, int indeks);

} // namespace employees
