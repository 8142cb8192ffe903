#include "app/frmPomoc.h"

#include "core/AppContext.h"
#include "ui/KlawiszeOkna.h"

#include <QDir>
#include <QSignalBlocker>

namespace core {

frmPomoc::frmPomoc(std::vector<TematPomocy> tematy, int temat, QWidget* parent)
    : QDialog(parent), tematy_(std::move(tematy))
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    for (const TematPomocy& t : tematy_) {
        auto* pozycja = new QListWidgetItem(t.tytul, ui.lstTematy);
        pozycja->setData(Qt::UserRole, t.numer);
    }
    connect(ui.lstTematy, &QListWidget::currentRowChanged, this, [this](int wiersz) {
        if (wiersz >= 0 && wiersz < int(tematy_.size()))
            PokazTemat(tematy_[std::size_t(wiersz)].numer);
    });
    connect(ui.cmdZamknij, &QPushButton::clicked, this, &QDialog::accept);
    PokazTemat(temat);
}

void frmPomoc::PokazTemat(int numer)
{
    const auto t = ZnajdzTemat(tematy_, numer);
    temat_ = t ? numer : 0;
    if (!t) {
        ui.txtTemat->setPlainText(QStringLiteral("Brak tematu pomocy numer %1.").arg(numer));
        return;
    }
    QString html = QStringLiteral("<h2>") + t->tytul.toHtmlEscaped() + QStringLiteral("</h2>");
    for (const QString& akapit : t->akapity)
        html += QStringLiteral("<p>") + akapit.toHtmlEscaped() + QStringLiteral("</p>");
    ui.txtTemat->setHtml(html);
    for (int i = 0; i < ui.lstTematy->count(); ++i)
        if (ui.lstTematy->item(i)->data(Qt::UserRole).toInt() == numer && ui.lstTematy->currentRow() != i) {
            const QSignalBlocker cisza(ui.lstTematy);
            ui.lstTematy->setCurrentRow(i);
        }
}

void PokazPomoc(AppContext& ctx, int temat, QWidget* rodzic)
{
    const QString plik = QDir(ctx.appDir).filePath(PlikPomocyNazwa);
    auto tematy = WczytajPlikPomocy(plik);
    if (tematy.empty()) {
        ctx.dlg().warn(QStringLiteral("Nie można otworzyć pliku pomocy ") + plik + QLatin1Char('.'));
        return;
    }
    frmPomoc okno(std::move(tematy), temat, rodzic);
    ctx.dlg().exec(okno);
}

} // namespace core
