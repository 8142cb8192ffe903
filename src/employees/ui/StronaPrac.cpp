#include "employees/ui/StronaPrac.h"

#include "employees/ui/RodzinyObslugi.h"
#include "ui/OptionalDateEdit.h"
#include "ui_frmPrac.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTabWidget>

namespace employees {

namespace {

template <class T, std::size_t N>
void tablica(const QWidget* karta, std::array<T*, N>& out, const QString& nazwa)
{
    if (!karta->findChild<T*>(nazwa + QStringLiteral("_0")))
        return;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = karta->findChild<T*>(nazwa + QLatin1Char('_') + QString::number(i));
}

} // namespace

void TabliceKontrolek::wypelnij(const QWidget* karta)
{
    tablica(karta, opt_4_bgrpod, QStringLiteral("opt_4_bgrpod"));
    tablica(karta, chk_5_d, QStringLiteral("chk_5_d"));
    tablica(karta, chk_5_p, QStringLiteral("chk_5_p"));
    tablica(karta, txt_6_di, QStringLiteral("txt_6_di"));
    tablica(karta, txt_6_pi, QStringLiteral("txt_6_pi"));
    tablica(karta, opt_10_zuszua, QStringLiteral("opt_10_zuszua"));
    tablica(karta, opt_10_zuszza, QStringLiteral("opt_10_zuszza"));
    tablica(karta, opt_10_zusziua, QStringLiteral("opt_10_zusziua"));
    tablica(karta, opt_10_zusrca, QStringLiteral("opt_10_zusrca"));
    tablica(karta, opt_11_zuszwua, QStringLiteral("opt_11_zuszwua"));
}

QWidget* KartaStrony(const StronaKontekst& k, int indeks) { return k.ui.tabDane->widget(indeks); }

void KolorDymku(QLabel* tip)
{
    tip->setBackgroundRole(QPalette::ToolTipBase);
    tip->setForegroundRole(QPalette::ToolTipText);
}

StronaPrac::StronaPrac(StronaKontekst& kontekst, int indeks)
    : k(kontekst), indeks_(indeks), strona_(KartaStrony(kontekst, indeks))
{
}

StronaPrac::~StronaPrac() = default;

QList<QWidget*> StronaPrac::kontrolkiDanych(const QWidget* strona, int indeks)
{
    static const QRegularExpression nazwa(QStringLiteral("^(txt|cbo|chk|dt|opt)_(\\d+)_"));
    QList<QWidget*> out;
    for (QWidget* w : strona->findChildren<QWidget*>()) {
        const auto m = nazwa.match(w->objectName());
        if (m.hasMatch() && m.captured(2).toInt() == indeks + 1)
            out << w;
    }
    return out;
}

void StronaPrac::Podlacz()
{
    for (QWidget* w : kontrolkiDanych(strona_, indeks_)) {
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            if (box->isReadOnly())
                continue;
            k.rodziny.zmiana(box);
            k.rodziny.zaznaczanie(box);
        } else if (auto* data = qobject_cast<ui::OptionalDateEdit*>(w)) {
            k.rodziny.zmiana(data);
        } else if (auto* przycisk = qobject_cast<QAbstractButton*>(w)) {
            k.rodziny.zmiana(przycisk);
        } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
            k.rodziny.zmianaPrzyWejsciu(lista);
        }
    }
}

} // namespace employees
