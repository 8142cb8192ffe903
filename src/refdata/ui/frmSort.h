#pragma once
// The month picker of the calendar transfer "Transport do pracownika": the general
// calendar's months ("03.2002"), oldest first, the newest selected. "&Transportuj" gives
// the selected month in TrMies and TrRok; "&Anuluj", Esc and the close box give 0 and 0,
// as does a calendar without months ("&Transportuj" is then disabled).
#include "ui_frmSort.h"

#include <QDialog>

namespace db {
class Recordset;
}

namespace refdata {

class frmSort : public QDialog {
    Q_OBJECT
public:
    // `kalendarz`: rsKALENDARZ, open.
    explicit frmSort(db::Recordset& kalendarz, QWidget* parent = nullptr);

    int TrMies = 0;
    int TrRok = 0;

    void done(int r) override; // Form_Unload

private:
    Ui::frmSort ui;
    bool anulowano_ = true;
};

} // namespace refdata
