#include "tax/ui/frmPIT8BAnaliza.h"

#include "common/PolishText.h"
#include "ui/ZaznaczTekst.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/KlawiszeOkna.h"

namespace tax {

QString PracownikAnalizy(const QString& imie, const QString& nazwisko)
{
    return conv::plUpper(imie) + QLatin1Char(' ') + conv::plUpper(nazwisko);
}

frmPIT8BAnaliza::frmPIT8BAnaliza(const QString& pracownik, QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { ui.cmdAnuluj->click(); }); // Esc presses "&Anuluj"
    daty_ = {ui.txtUmowyOd,      ui.txtUmowyDo,      ui.txtRealizacjaOd,
             ui.txtRealizacjaDo, ui.txtNaleznosciOd, ui.txtNaleznosciDo};
    kwoty_ = {ui.txtBruttoOd, ui.txtBruttoDo};
    Czysc();
    ui.txtPracownik->setText(pracownik);

    auto* zdarzenia = new ui::ZdarzeniaPol(this);
    for (QLineEdit* p : daty_)
        zdarzenia->przyWyjsciu(p, [p] { p->setText(CzyData(p->text())); });
    for (QLineEdit* p : kwoty_)
        zdarzenia->przyWyjsciu(p, [p] { p->setText(BruttoPoWyjsciu(p->text())); });
    // Enter walks the chain of the eight boxes and stops on "&Dalej"
    const std::array<QWidget*, 9> lancuch = {daty_[0], daty_[1],  daty_[2],  daty_[3],   daty_[4],
                                             daty_[5], kwoty_[0], kwoty_[1], ui.cmdDalej};
    for (std::size_t i = 0; i + 1 < lancuch.size(); ++i) {
        auto* p = static_cast<QLineEdit*>(lancuch[i]);
        ui::ZaznaczPrzyWejsciu(*p);
        QWidget* nastepny = lancuch[i + 1];
        connect(p, &QLineEdit::returnPressed, this, [nastepny] { nastepny->setFocus(Qt::TabFocusReason); });
    }
    connect(ui.cmdDalej, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPIT8BAnaliza::Czysc()
{
    ui.txtPracownik->clear();
    for (QLineEdit* p : daty_)
        p->clear();
    for (QLineEdit* p : kwoty_)
        p->setText(QStringLiteral("0,00"));
}

std::optional<KryteriaPIT8B> frmPIT8BAnaliza::Wynik() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return CzytajKryteria({ui.txtUmowyOd->text(), ui.txtUmowyDo->text(), ui.txtRealizacjaOd->text(),
                           ui.txtRealizacjaDo->text(), ui.txtNaleznosciOd->text(), ui.txtNaleznosciDo->text(),
                           ui.txtBruttoOd->text(), ui.txtBruttoDo->text()});
}

} // namespace tax
