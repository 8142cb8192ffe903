#pragma once
// The day, month and year dialog (entry: PokazInputData.h).
#include "core/dialogs/PokazInputData.h"
#include "ui_frmInputData.h"

#include <QDate>
#include <QDialog>
#include <array>

namespace core {

class frmInputData : public QDialog {
    Q_OBJECT
public:
    // `dzis` stands in for today's date in the proposals and corrections.
    frmInputData(ui::Dialogs& dialogs, DaneInputData& dane, QDate dzis, QWidget* parent = nullptr);
    // Every way of closing ends here; a confirmed impossible date keeps the window open.
    void done(int r) override;

private:
    enum Pole { Dzien, Mies, Rok };
    bool widoczne(int pole) const;
    void opusc(int pole); // the corrections made when a box is left
    void enter(int pole); // Enter: on to the next shown box, or confirm in the last
    void zamknij(bool anuluj);
    int wartosc(int pole) const;

    Ui::frmInputData ui;
    ui::Dialogs& dialogs_;
    DaneInputData& dane_;
    QDate dzis_;
    std::array<QLineEdit*, 3> pola_{};
};

} // namespace core
