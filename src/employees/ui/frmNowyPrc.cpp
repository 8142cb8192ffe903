#include "employees/ui/frmNowyPrc.h"

#include "common/NumberReading.h"
#include "employees/ui/Okno.h"
#include "ui/Dialogs.h"
#include "ui/ZaznaczTekst.h"
#include "ui/KlawiszeOkna.h"

namespace employees {

frmNowyPrc::frmNowyPrc(ui::Dialogs& dialogs, int propozycja, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), propozycja_(propozycja)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    UstawWygladOkna(*this);
    ui.txtNr->setText(QString::number(propozycja));
    for (QLineEdit* box : {ui.txtNr, ui.txtNaz, ui.txtImie})
        ui::ZaznaczPrzyWejsciu(*box);
    ui.txtNr->installEventFilter(this);
    ui.txtNr->setFocus();

    connect(ui.txtNr, &QLineEdit::returnPressed, this, [this] { ui.txtNaz->setFocus(); });
    connect(ui.txtNaz, &QLineEdit::returnPressed, this, [this] { ui.txtImie->setFocus(); });
    connect(ui.txtImie, &QLineEdit::returnPressed, this, &frmNowyPrc::cmdOK_Click);
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmNowyPrc::cmdOK_Click);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

DaneNowego frmNowyPrc::Wynik() const
{
    if (anulowano_)
        return {};
    // The box holds a whole number 0-9999 once its leave rule has run.
    const auto nr = conv::cInt16(conv::valMoney(ui.txtNr->text()));
    return {nr.value_or(0), ui.txtNaz->text(), ui.txtImie->text()};
}

void frmNowyPrc::cmdOK_Click()
{
    txtNr_LostFocus(); // the number box may still have the focus
    anulowano_ = false;
    accept();
}

void frmNowyPrc::done(int r)
{
    if (r != Accepted)
        anulowano_ = true;
    if (!anulowano_ && ui.txtNaz->text().isEmpty()) {
        dialogs_.message(TekstPodajNazwisko, ui::Icon::Exclamation);
        anulowano_ = true;
        return;
    }
    QDialog::done(r);
}

void frmNowyPrc::txtNr_LostFocus() { ui.txtNr->setText(NumerNowegoPoWyjsciu(ui.txtNr->text(), propozycja_)); }

bool frmNowyPrc::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusOut && obj == ui.txtNr)
        txtNr_LostFocus();
    return QDialog::eventFilter(obj, ev);
}

} // namespace employees
