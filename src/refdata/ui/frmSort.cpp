#include "refdata/ui/frmSort.h"

#include "refdata/Kalendarz.h"
#include "refdata/ui/OknoKalendarza.h"
#include "ui/KlawiszeOkna.h"

namespace refdata {

frmSort::frmSort(db::Recordset& kalendarz, QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { ui.cmdAnuluj->click(); }); // Esc presses "&Anuluj"
    connect(ui.cmdOK, &QPushButton::clicked, this, [this] {
        anulowano_ = false;
        accept();
    });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    ui.lvwLista->setColumnWidth(0, std::max(ui.lvwLista->width(), ui.lvwLista->minimumWidth()) * 85 / 100);
    for (const QString& wpis : WpisyMiesiecyOgolnych(kalendarz))
        ui.lvwLista->addTopLevelItem(new QTreeWidgetItem(QStringList{wpis}));
    ui.cmdOK->setEnabled(WybierzOstatni(ui.lvwLista));
    anulowano_ = true;
}

void frmSort::done(int r)
{
    const QTreeWidgetItem* it = ui.lvwLista->currentItem();
    if (!anulowano_ && it) {
        const auto [rok, mies] = MiesiacZWpisu(it->text(0));
        TrMies = mies;
        TrRok = rok;
    } else {
        TrMies = 0;
        TrRok = 0;
    }
    QDialog::done(r);
}

} // namespace refdata
