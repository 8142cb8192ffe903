#pragma once
// The pay-component editor "Składniki zmienne płac": the 45 components of SZ_PL on three
// pages (plus components 1-15, 16-30, minus components 1-15), each with its name, the four
// flags and, for a plus component, its ZUS code and benefit/break code. Nothing is checked.
// Any way of closing after an edit asks "Czy zapisać wprowadzone zmiany?"; Yes writes all
// 45 rows and reloads the run's component arrays, No drops the edits. Payroll months keep
// their own copy of the definitions. The window shows the file's rows as they are when it
// opens (the run's recordset read again); a save refused because another desk changed a
// component reads them again and shows them, keeping what the clerk typed in the boxes he
// changed, so that saving again stores his changes.
#include "ui/PolaOkna.h"
#include "ui_frmSkladnikiPlac.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

namespace core {
struct AppContext;
}
namespace db {
struct ConflictRow;
}

namespace payroll {

struct Skladniki;

class frmSkladnikiPlac : public QDialog {
    Q_OBJECT
public:
    // Loads the rows of SZ_PL; throws db::DataError when one is missing or holds no value.
    explicit frmSkladnikiPlac(core::AppContext& ctx, QWidget* parent = nullptr);

    bool Zmiany = false; // something was edited since the rows were loaded

    void done(int r) override;

private:
    // One component's controls; the codes only for plus components.
    struct Wiersz {
        QLineEdit* txtNazwa = nullptr;
        QCheckBox* chkBr = nullptr;
        QCheckBox* chkZUS = nullptr;
        QCheckBox* chkUbzdr = nullptr;
        QCheckBox* chkAkt = nullptr;
        QLineEdit* txtK1 = nullptr;
        QLineEdit* txtK2 = nullptr;
    };

    void UtworzWiersze();
    void Wczytaj_skladniki();
    // The rows read again from the file and shown, with the run's component arrays.
    void PokazZPliku();
    // The box of column `kolumna` of component `n` (nullptr for none).
    QWidget* BoksKolumny(int n, const QString& kolumna) const;
    // A refused row as the box names it: "składnika nr 5".
    QString OpisSkladnika(const db::ConflictRow& w) const;
    void Zapisz_zmiany();
    void Command2_Click();
    void cmdHelp_Click();

    core::AppContext& ctx;
    Ui::frmSkladnikiPlac ui;
    std::array<Wiersz, 46> wiersze_{}; // by component number 1-45
    ui::PolaOkna pola_;                // every component's boxes, their columns and labels, as shown
};

} // namespace payroll
