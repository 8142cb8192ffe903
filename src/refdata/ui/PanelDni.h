#pragma once
// The 31-day panel of the calendar windows (frmDniWolne, frmDniWolnePr): one row per day
// with its number (labNr_d), weekday (labDzien_d), free box (chkWolny_d), description
// (txtOpis_d, at most 20 characters) and, in the employees' window, symbol (txtSymb_d, one
// character, centred); days 1-16 on the left, 17-31 on the right; below them the counters
// labDniWM ("Dni w miesiącu:") and labDniW ("W tym wolnych:"). Rows of days the month does
// not have are hidden. Colours and counters are set when a month is shown; ticking a box
// afterwards changes neither.
#include "refdata/Kalendarz.h"

#include <QPalette>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {
class PolaOkna;
}

namespace refdata {

class PanelDni : public QWidget {
    Q_OBJECT
public:
    explicit PanelDni(bool symbole, QWidget* parent = nullptr);

    // Every row hidden and empty, plain colours, counters empty.
    void Czysc();
    // Shows a month as Widok() computed it.
    void Pokaz(const WidokMiesiaca& w);
    // The rows as they stand now, for DoZapisu().
    Panel Stan() const;
    // Declares the day boxes to `pola`: day d's free box shows Dz<d> of KALENDARZ, its
    // description Opis<d>, its symbol Sym<d>, each under its column's title and the day's
    // number ("Opis (05)").
    void Deklaruj(ui::PolaOkna& pola) const;

signals:
    // A free box, a description or a symbol changed (also when the panel fills itself).
    void zmieniono();

private:
    struct Wiersz {
        QLabel* labNr = nullptr;
        QLabel* labDzien = nullptr;
        QCheckBox* chkWolny = nullptr;
        QLineEdit* txtOpis = nullptr;
        QLineEdit* txtSymb = nullptr; // null without symbols
        bool widoczny = false;
    };
    void koloruj(Wiersz& w, KolorDnia kolor);
    void pokazWiersz(Wiersz& w, bool widoczny);

    std::array<Wiersz, 31> wiersze_;
    QLabel* labDniWM_ = nullptr;
    QLabel* labDniW_ = nullptr;
    QPalette etykieta_; // the window's own colours of a label
};

} // namespace refdata
