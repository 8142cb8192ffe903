#include "tax/ui/frmListaPIT4Nowy.h"

#include "common/Format.h"
#include "common/LataDat.h"
#include "common/NumberReading.h"
#include "tax/PolaFormularza.h"
#include "ui/ZaznaczTekst.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/KlawiszeOkna.h"

namespace tax {

namespace {

// The whole value of a box by the amount reading; nullopt when it is no number or too large.
std::optional<int> wartosc(const QString& tekst)
{
    const auto v = CzytajKwote(tekst);
    if (!v)
        return std::nullopt;
    return conv::cInt32(*v);
}

} // namespace

frmListaPIT4Nowy::frmListaPIT4Nowy(const QDate& dzis, bool wieleList, QWidget* parent)
    : QDialog(parent), dzis_(dzis), wieleList_(wieleList)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { ui.cmdAnuluj->click(); }); // Esc presses "&Anuluj"
    ui.Label4->setVisible(wieleList);
    ui.labListy->setVisible(wieleList);
    ui.txtListy->setVisible(wieleList);
    ui.txtMies->setText(conv::formatInt(dzis.month(), 2));
    ui.txtRok->setText(conv::formatInt(dzis.year(), 4));
    ui.txtNr->setText(QStringLiteral("00"));

    auto* zdarzenia = new ui::ZdarzeniaPol(this);
    for (QLineEdit* pole : {ui.txtMies, ui.txtRok, ui.txtNr})
        ui::ZaznaczPrzyWejsciu(*pole);
    zdarzenia->przyWyjsciu(ui.txtMies, [this] { txtMies_LostFocus(); });
    zdarzenia->przyWyjsciu(ui.txtRok, [this] { txtRok_LostFocus(); });
    zdarzenia->przyWyjsciu(ui.txtNr, [this] { txtNr_LostFocus(); });

    connect(ui.txtMies, &QLineEdit::returnPressed, this, [this] { ui.txtRok->setFocus(Qt::TabFocusReason); });
    connect(ui.txtRok, &QLineEdit::returnPressed, this, [this] { ui.txtNr->setFocus(Qt::TabFocusReason); });
    connect(ui.txtNr, &QLineEdit::returnPressed, this, [this] { cmdDalej_Click(); });
    connect(ui.txtListy, &QLineEdit::textChanged, this, [this](const QString& t) {
        QString etykieta;
        for (const QChar c : t)
            etykieta += QLatin1Char('[') + c + QLatin1Char(']');
        ui.labListy->setText(etykieta);
    });
    connect(ui.cmdDalej, &QPushButton::clicked, this, [this] { cmdDalej_Click(); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void frmListaPIT4Nowy::txtMies_LostFocus()
{
    const auto m = wartosc(ui.txtMies->text());
    ui.txtMies->setText(conv::formatInt(m && *m >= 1 && *m <= 12 ? *m : dzis_.month(), 2));
}

void frmListaPIT4Nowy::txtRok_LostFocus()
{
    const auto r = wartosc(ui.txtRok->text());
    ui.txtRok->setText(conv::formatInt(r && *r >= common::PierwszyRok ? *r : dzis_.year(), 4));
}

void frmListaPIT4Nowy::txtNr_LostFocus()
{
    const auto n = wartosc(ui.txtNr->text());
    ui.txtNr->setText(conv::formatInt(n && *n >= 0 ? *n : 0, 2));
}

void frmListaPIT4Nowy::cmdDalej_Click()
{
    txtMies_LostFocus();
    txtRok_LostFocus();
    txtNr_LostFocus();
    accept();
}

DaneNowejPIT4 frmListaPIT4Nowy::Wynik() const
{
    if (result() != QDialog::Accepted)
        return {};
    return {wartosc(ui.txtMies->text()).value_or(0), wartosc(ui.txtRok->text()).value_or(0),
            wartosc(ui.txtNr->text()).value_or(0), wieleList_ ? ui.txtListy->text() : QString()};
}

} // namespace tax
