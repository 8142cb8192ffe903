#include "refdata/ui/frmWybKonta.h"

#include "ui/KlawiszeOkna.h"

#include <QKeyEvent>

namespace refdata {

frmWybKonta::frmWybKonta(const std::vector<PozycjaWyboru>& linie, QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { ui.cmdAnuluj->click(); }); // Esc presses "&Anuluj"
    for (const PozycjaWyboru& l : linie)
        ui.lstLista->addItem(l.tekst);
    if (ui.lstLista->count() > 0)
        ui.lstLista->setCurrentRow(ui.lstLista->count() - 1);
    ui.cmdWybierz->setEnabled(ui.lstLista->count() > 0);
    ui.lstLista->installEventFilter(this);
    ui.lstLista->setFocus();
    connect(ui.cmdWybierz, &QPushButton::clicked, this, &frmWybKonta::wybierz);
    connect(ui.lstLista, &QListWidget::itemDoubleClicked, this, &frmWybKonta::wybierz);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] {
        anulowano_ = true;
        reject();
    });
}

void frmWybKonta::wybierz()
{
    if (ui.lstLista->count() == 0)
        return;
    anulowano_ = false;
    accept();
}

bool frmWybKonta::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == ui.lstLista && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            wybierz();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void frmWybKonta::done(int r)
{
    const QListWidgetItem* it = ui.lstLista->currentItem();
    wybrane_ = !anulowano_ && it ? NumerZLinii(it->text()) : -1;
    QDialog::done(r);
}

} // namespace refdata
