#include "refdata/ui/frmWybKonta.h"

#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/NowyRekord.h"
#include "core/WierszListy.h"
#include "ui/ErrorBoundary.h"
#include "ui/KlawiszeOkna.h"

#include <QKeyEvent>

namespace refdata {

frmWybKonta::frmWybKonta(const std::vector<PozycjaWyboru>& linie, QWidget* parent, core::AppContext* ctx)
    : QDialog(parent), ctx_(ctx)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { ui.cmdAnuluj->click(); }); // Esc presses "&Anuluj"
    wczytaj(linie);
    ui.lstLista->installEventFilter(this);
    ui.lstLista->setFocus();
    connect(ui.cmdWybierz, &QPushButton::clicked, this, &frmWybKonta::wybierz);
    connect(ui.lstLista, &QListWidget::itemDoubleClicked, this, &frmWybKonta::wybierz);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] {
        anulowano_ = true;
        reject();
    });
}

void frmWybKonta::wczytaj(const std::vector<PozycjaWyboru>& linie)
{
    ui.lstLista->clear();
    for (const PozycjaWyboru& l : linie)
        ui.lstLista->addItem(l.tekst);
    if (ui.lstLista->count() > 0)
        ui.lstLista->setCurrentRow(ui.lstLista->count() - 1);
    ui.cmdWybierz->setEnabled(ui.lstLista->count() > 0);
}

void frmWybKonta::wybierz()
{
    const QListWidgetItem* it = ui.lstLista->currentItem();
    if (ui.lstLista->count() == 0)
        return;
    if (ctx_ && it) {
        // the account as the file holds it: one another desk removed is not chosen
        const int nr = NumerZLinii(it->text());
        const QString opis = QStringLiteral("konta bankowego nr ") + NumerNaLiscie(nr) + QStringLiteral(" (")
                             + conv::plUpper(it->text().section(QStringLiteral(". "), 1)) + QLatin1Char(')');
        const OpisSlownika& konta = SlownikKONTA();
        bool jest = false;
        if (!ui::guarded(ctx_->dlg(),
                         [&] {
                             jest = core::JestWPliku(ctx_->db(), konta.tabela, {{konta.klucz, nr}});
                         })
            || !core::WierszListy(ctx_->dlg(), *this, jest, core::TekstUsunietego({opis}),
                                  [this] { wczytaj(LinieWyboruKont(ctx_->db())); }))
            return;
    }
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
