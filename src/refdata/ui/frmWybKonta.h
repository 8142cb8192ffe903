#pragma once
// The account picker "Wybór konta bankowego": one line per account of KONTA ("12. Xy", in
// ascending number), the last one selected. "&Wybierz", a double click or Enter on a line
// chooses; "&Anuluj", Esc or the close box cancel. Used through WybierzKonto
// (WyborKonta.h), which gives it the run's context: the account chosen is then asked of the
// file, and one another desk removed since the list was read is told, the list is read
// again and the picker stays open (core/WierszListy.h).
#include "refdata/Konta.h"
#include "ui_frmWybKonta.h"

#include <QDialog>

namespace core {
struct AppContext;
}

namespace refdata {

class frmWybKonta : public QDialog {
    Q_OBJECT
public:
    explicit frmWybKonta(const std::vector<PozycjaWyboru>& linie, QWidget* parent = nullptr,
                         core::AppContext* ctx = nullptr);

    // The chosen account's number (the number at the start of the selected line); -1 when
    // the picker was cancelled or nothing is selected.
    int WybraneKonto() const { return wybrane_; }

    void done(int r) override;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void wczytaj(const std::vector<PozycjaWyboru>& linie);
    void wybierz();

    Ui::frmWybKonta ui;
    core::AppContext* ctx_;
    bool anulowano_ = true;
    int wybrane_ = -1;
};

} // namespace refdata
