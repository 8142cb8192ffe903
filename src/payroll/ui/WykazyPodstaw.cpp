#include "payroll/ui/WykazyPodstaw.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "ui/Dialogs.h"

#include <QLabel>

namespace payroll {
namespace {

// Twips of the window's design in pixels (15 twips a pixel).
int px(int twipy) { return twipy / 15; }

void przesun(QWidget& w, int twipy) { w.move(w.x(), px(twipy)); }

// A month line: its label and amount shown for the first n lines, hidden after them.
template <std::size_t N>
void wiersze(QWidget& okno, int n, const std::array<QString, N>& etykiety, const std::array<Currency, N>& kwoty)
{
    for (int i = 0; i < static_cast<int>(N); ++i) {
        auto* nazwa = okno.findChild<QLabel*>(QStringLiteral("labNazwa_%1").arg(i));
        auto* kwota = okno.findChild<QLabel*>(QStringLiteral("labKwota_%1").arg(i));
        nazwa->setVisible(i < n);
        kwota->setVisible(i < n);
        if (i < n) {
            nazwa->setText(etykiety[i]);
            kwota->setText(conv::formatFixed(kwoty[i]));
        }
    }
}

// A box of an amount the user may change: its text selected on entry, "0" for a text that
// is no number when it is left, Enter closes the window.
void poleKwoty(QLineEdit& pole, std::function<void()> zamknij)
{
    core::detail::ZaznaczPrzyWejsciu(pole);
    core::detail::PrzyWyjsciu(pole, [&pole] {
        if (!conv::isNumeric(pole.text()))
            pole.setText(QStringLiteral("0"));
    });
    core::detail::PrzyEnter(pole, std::move(zamknij));
}

} // namespace

frmWykazPodstawL4::frmWykazPodstawL4(const PodstawaL4& p, QWidget* parent)
    : OknoDialogu(parent), sredniaBrutto_(p.SredniaBrutto)
{
    ui.setupUi(this);
    const int n = p.n;
    wiersze(*this, n, p.etykiety, p.podstawa);
    for (QWidget* w : {static_cast<QWidget*>(ui.Label1), static_cast<QWidget*>(ui.txtBruttoSr)})
        przesun(*w, 240 + 360 * n);
    przesun(*ui.cmdDalej, 660 + 360 * n);
    setFixedSize(width(), px(1800 + 360 * n) - 30);
    ui.txtBruttoSr->setText(conv::formatFixed(p.SredniaBruttoSkl));
    poleKwoty(*ui.txtBruttoSr, [this] { zamknij(true); });
    connect(ui.cmdDalej, &QPushButton::clicked, this, [this] { zamknij(true); });
    core::detail::UstawOkno(*this);
    ui.txtBruttoSr->setFocus();
}

void frmWykazPodstawL4::zapisz(bool)
{
    const auto kwota = conv::parseNumeric(ui.txtBruttoSr->text());
    wynik_ = kwota ? std::pair{sredniaBrutto_, *kwota} : std::pair{Currency(), Currency()};
}

frmWykazPodstaw::frmWykazPodstaw(const SredniaDniowka& s, QWidget* parent) : OknoDialogu(parent)
{
    ui.setupUi(this);
    const int n = s.n;
    wiersze(*this, n, s.etykiety, s.kwoty);
    ui.Label1->setVisible(n > 0);
    ui.labDni->setVisible(n > 0);
    for (QWidget* w : {static_cast<QWidget*>(ui.Label1), static_cast<QWidget*>(ui.labDni)})
        przesun(*w, n * 360 + 120);
    for (QWidget* w : {static_cast<QWidget*>(ui.Label2), static_cast<QWidget*>(ui.txtDniowka)})
        przesun(*w, n * 360 + 480);
    przesun(*ui.cmdDalej, n * 360 + 900);
    setFixedSize(width(), px(n * 360 + 1800) - 30);
    ui.labDni->setText(QString::number(s.dni));
    ui.txtDniowka->setText(conv::formatFixed(s.stawka));
    poleKwoty(*ui.txtDniowka, [this] { zamknij(true); });
    connect(ui.cmdDalej, &QPushButton::clicked, this, [this] { zamknij(true); });
    core::detail::UstawOkno(*this);
    ui.txtDniowka->setFocus();
}

void frmWykazPodstaw::zapisz(bool) { wynik_ = conv::parseNumeric(ui.txtDniowka->text()).value_or(Currency()); }

frmNrSkladnikaURL::frmNrSkladnikaURL(const OkresUrlopu& o, int nr, QWidget* parent)
    : OknoDialogu(parent), proponowany_(nr)
{
    ui.setupUi(this);
    przyciskAnuluj(ui.cmdPomin);
    ui.txtKwota->setText(conv::formatFixed(o.kwota));
    ui.txtOd->setText(conv::formatDate(o.od));
    ui.txtDo->setText(conv::formatDate(o.do_));
    ui.txtSkl->setText(QString::number(nr));
    core::detail::ZaznaczPrzyWejsciu(*ui.txtSkl);
    core::detail::PrzyWyjsciu(*ui.txtSkl, [this] { opusc(); });
    core::detail::PrzyEnter(
        *ui.txtSkl, [this] { zamknij(true); }, [this] { zamknij(false); });
    connect(ui.cmdOK, &QPushButton::clicked, this, [this] { zamknij(true); });
    connect(ui.cmdPomin, &QPushButton::clicked, this, [this] { zamknij(false); });
    core::detail::UstawOkno(*this);
    ui.txtSkl->setFocus();
}

void frmNrSkladnikaURL::opusc()
{
    const auto v = conv::parseNumeric(ui.txtSkl->text());
    if (v && *v >= Currency() && *v <= Currency::fromUnits(30))
        ui.txtSkl->setText(conv::generalForm(*v));
    else
        ui.txtSkl->setText(QString::number(proponowany_));
}

void frmNrSkladnikaURL::zapisz(bool potwierdzono)
{
    wynik_.reset();
    if (!potwierdzono)
        return;
    // Enter accepts without leaving the box: its correction comes first
    opusc();
    const auto v = conv::cInt16(conv::parseNumeric(ui.txtSkl->text()).value_or(Currency()));
    wynik_ = v.value_or(0);
}

OknaNieobecnosci OknaNieobecnosciListy(ui::Dialogs& dialogs, QWidget* rodzic)
{
    OknaNieobecnosci o;
    o.podstawaL4 = [&dialogs, rodzic](const PodstawaL4& p) {
        frmWykazPodstawL4 okno(p, rodzic);
        dialogs.exec(okno);
        return okno.Wynik();
    };
    o.sredniaDniowka = [&dialogs, rodzic](const SredniaDniowka& s) {
        frmWykazPodstaw okno(s, rodzic);
        dialogs.exec(okno);
        return okno.Wynik();
    };
    o.nrSkladnika = [&dialogs, rodzic](const OkresUrlopu& okres, int nr) {
        frmNrSkladnikaURL okno(okres, nr, rodzic);
        dialogs.exec(okno);
        return okno.Wynik();
    };
    return o;
}

} // namespace payroll
