#pragma once
// The yearly attendance card "Karta ewidencji obecności w pracy" of one employee: built
// afresh from the registers and a days-off calendar whenever it opens (absences/KartaEw.h),
// the header and the month counts edited in the boxes, paged month by month and printed
// (dtrKartaEw). The counts of the shown month are stored when another month is shown or the
// card is printed, the header when it is printed; "&Zamknij" stores nothing. A store that
// fails keeps the month shown (and prints nothing) with what was typed.
#include "ui/ZdarzeniaPol.h"
#include "ui_frmKartaEw.h"

#include <QDialog>
#include <array>

class QLineEdit;

namespace core {
struct AppContext;
}

namespace absences {

class frmKartaEw : public QDialog {
public:
    frmKartaEw(core::AppContext& ctx, int KartaPrc, int KartaRok, bool KartaZDniWolnych, QWidget* parent = nullptr);

    Ui::frmKartaEw ui;
    int MiesiacKarty = 1;
    bool ZmianaKarty = false;
    bool ZmianaMiesiaca = false;

    void Czysc();
    void Wypisz();
    void WypiszMies(int mies);
    // The header and the shown month's counts stored; false when the store failed (reported):
    // the boxes keep what was typed, still marked as changed.
    bool Wpisz();
    bool WpiszMies();

private:
    void Pokaz(int krok);
    void cmdDrukuj_Click();
    QLineEdit* pole(const QString& nazwa) const;
    std::array<QLineEdit*, 12> ilosci() const;

    core::AppContext& ctx;
    int prc_;
    std::optional<int> pokazanyMiesiac_; // the month row the count boxes show
    bool wypelnianie_ = false;
    ui::ZdarzeniaPol zdarzenia_;
};

// Builds the card of employee KartaPrc for KartaRok and shows it modally.
void PokazKarteEw(core::AppContext& ctx, int KartaPrc, int KartaRok, bool KartaZDniWolnych);

// Prints or previews the card in KAREW and KAREW2 (dtrKartaEw); with printing without
// preview (setting 652) after "Drukować kartę ewidencji obecności pracownika ?".
void DrukujKarteEw(core::AppContext& ctx);

} // namespace absences
