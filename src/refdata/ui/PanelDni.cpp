#include "refdata/ui/PanelDni.h"

#include "ui/DlugoscPola.h"
#include "ui/PolaOkna.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace refdata {
namespace {

constexpr int WysokoscWiersza = 22;

// The titles of the panel's columns.
const QString TytulWolny = QStringLiteral("Wolny");
const QString TytulOpis = QStringLiteral("Opis");
const QString TytulSymbol = QStringLiteral("Sy.");

struct Kolory {
    QColor tloEtykiet; // invalid: the window's own
    QColor tekstEtykiet;
    QColor tloPol;
};

Kolory kolory(KolorDnia k)
{
    switch (k) {
    case KolorDnia::Niedziela:
        return {QColor(208, 0, 0), QColor(255, 255, 255), QColor(255, 208, 208)};
    case KolorDnia::Wolny:
        return {QColor(255, 221, 187), QColor(0, 0, 0), QColor(255, 238, 221)};
    case KolorDnia::Zwykly:
        break;
    }
    return {QColor(), QColor(), QColor(255, 255, 255)};
}

QVBoxLayout* kolumna(QHBoxLayout* grupa, const QString& tytul, const QString& nazwa)
{
    auto* ramka = new QGroupBox(tytul);
    ramka->setObjectName(nazwa);
    auto* uklad = new QVBoxLayout(ramka);
    uklad->setSpacing(1);
    uklad->setContentsMargins(3, 3, 3, 3);
    grupa->addWidget(ramka, tytul == TytulOpis ? 1 : 0);
    return uklad;
}

template <class W>
W* wWierszu(QVBoxLayout* uklad, W* w, const QString& nazwa, int d)
{
    w->setObjectName(QStringLiteral("%1_%2").arg(nazwa).arg(d));
    w->setFixedHeight(WysokoscWiersza);
    uklad->addWidget(w);
    return w;
}

} // namespace

PanelDni::PanelDni(bool symbole, QWidget* parent) : QWidget(parent)
{
    auto* caly = new QVBoxLayout(this);
    caly->setContentsMargins(0, 0, 0, 0);
    auto* grupy = new QHBoxLayout;
    caly->addLayout(grupy);
    int ramka = 1;
    for (int g = 0; g < 2; ++g) {
        auto* grupa = new QHBoxLayout;
        grupy->addLayout(grupa, 1);
        QVBoxLayout* dzien = kolumna(grupa, QStringLiteral("Dzień"), QStringLiteral("Frame%1").arg(ramka++));
        QVBoxLayout* wolny = kolumna(grupa, TytulWolny, QStringLiteral("Frame%1").arg(ramka++));
        QVBoxLayout* opis = kolumna(grupa, TytulOpis, QStringLiteral("Frame%1").arg(ramka++));
        QVBoxLayout* symb = symbole ? kolumna(grupa, TytulSymbol, QStringLiteral("FrameSy%1").arg(g + 1)) : nullptr;
        const int od = g == 0 ? 1 : 17;
        const int doDnia = g == 0 ? 16 : 31;
        for (int d = od; d <= doDnia; ++d) {
            Wiersz& w = wiersze_[d - 1];
            auto* nrIDzien = new QWidget;
            auto* uklad = new QHBoxLayout(nrIDzien);
            uklad->setContentsMargins(0, 0, 0, 0);
            uklad->setSpacing(0);
            w.labNr = new QLabel(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
            w.labNr->setObjectName(QStringLiteral("labNr_%1").arg(d));
            w.labNr->setFixedWidth(24);
            w.labDzien = new QLabel;
            w.labDzien->setObjectName(QStringLiteral("labDzien_%1").arg(d));
            w.labDzien->setMinimumWidth(90);
            for (QLabel* l : {w.labNr, w.labDzien}) {
                l->setAutoFillBackground(true);
                uklad->addWidget(l);
            }
            wWierszu(dzien, nrIDzien, QStringLiteral("wiersz"), d);
            w.chkWolny = wWierszu(wolny, new QCheckBox, QStringLiteral("chkWolny"), d);
            w.txtOpis = wWierszu(opis, new QLineEdit, QStringLiteral("txtOpis"), d);
            ui::OgraniczPole(*w.txtOpis, 20);
            connect(w.chkWolny, &QCheckBox::toggled, this, &PanelDni::zmieniono);
            connect(w.txtOpis, &QLineEdit::textChanged, this, &PanelDni::zmieniono);
            if (symb) {
                w.txtSymb = wWierszu(symb, new QLineEdit, QStringLiteral("txtSymb"), d);
                ui::OgraniczPole(*w.txtSymb, 1);
                w.txtSymb->setAlignment(Qt::AlignCenter);
                w.txtSymb->setFixedWidth(26);
                connect(w.txtSymb, &QLineEdit::textChanged, this, &PanelDni::zmieniono);
            }
        }
        // The right group has one row less: keep the rows level with the left ones.
        for (QVBoxLayout* k : {dzien, wolny, opis, symb})
            if (k)
                k->addStretch(1);
    }
    auto* liczniki = new QGroupBox;
    liczniki->setObjectName(QStringLiteral("Frame7"));
    auto* ukladLicznikow = new QHBoxLayout(liczniki);
    auto* label1 = new QLabel(QStringLiteral("Dni w miesiącu:"));
    label1->setObjectName(QStringLiteral("Label1_0"));
    labDniWM_ = new QLabel;
    labDniWM_->setObjectName(QStringLiteral("labDniWM"));
    auto* label2 = new QLabel(QStringLiteral("W tym wolnych:"));
    label2->setObjectName(QStringLiteral("Label1_1"));
    labDniW_ = new QLabel;
    labDniW_->setObjectName(QStringLiteral("labDniW"));
    for (QWidget* w : {static_cast<QWidget*>(label1), static_cast<QWidget*>(labDniWM_), static_cast<QWidget*>(label2),
                       static_cast<QWidget*>(labDniW_)})
        ukladLicznikow->addWidget(w);
    ukladLicznikow->addStretch(1);
    caly->addWidget(liczniki);

    etykieta_ = wiersze_[0].labNr->palette();
    Czysc();
}

void PanelDni::pokazWiersz(Wiersz& w, bool widoczny)
{
    w.widoczny = widoczny;
    w.labNr->setVisible(widoczny);
    w.chkWolny->setVisible(widoczny);
    w.txtOpis->setVisible(widoczny);
    if (w.txtSymb)
        w.txtSymb->setVisible(widoczny);
}

void PanelDni::koloruj(Wiersz& w, KolorDnia kolor)
{
    const Kolory k = kolory(kolor);
    QPalette etykieta = etykieta_;
    if (k.tloEtykiet.isValid()) {
        etykieta.setColor(QPalette::Window, k.tloEtykiet);
        etykieta.setColor(QPalette::WindowText, k.tekstEtykiet);
    }
    w.labNr->setPalette(etykieta);
    w.labDzien->setPalette(etykieta);
    for (QLineEdit* t : {w.txtOpis, w.txtSymb}) {
        if (!t)
            continue;
        QPalette p = t->palette();
        p.setColor(QPalette::Base, k.tloPol);
        t->setPalette(p);
    }
}

void PanelDni::Czysc()
{
    for (Wiersz& w : wiersze_) {
        w.labDzien->clear();
        w.chkWolny->setChecked(false);
        w.txtOpis->clear();
        if (w.txtSymb)
            w.txtSymb->clear();
        pokazWiersz(w, false);
        koloruj(w, KolorDnia::Zwykly);
    }
    labDniWM_->clear();
    labDniW_->clear();
}

void PanelDni::Pokaz(const WidokMiesiaca& widok)
{
    Czysc();
    for (int d = 0; d < 31; ++d) {
        const DzienPanelu& p = widok.dni[d];
        Wiersz& w = wiersze_[d];
        if (!p.widoczny)
            continue;
        pokazWiersz(w, true);
        w.chkWolny->setChecked(p.wolny);
        w.txtOpis->setText(p.opis);
        if (w.txtSymb)
            w.txtSymb->setText(p.symbol);
        w.labDzien->setText(p.dzienTygodnia);
        koloruj(w, p.kolor);
    }
    labDniWM_->setText(QString::number(widok.dniWMiesiacu));
    labDniW_->setText(QString::number(widok.wolnych));
}

Panel PanelDni::Stan() const
{
    Panel panel;
    for (int d = 0; d < 31; ++d) {
        const Wiersz& w = wiersze_[d];
        DzienPanelu& p = panel[d];
        p.widoczny = w.widoczny;
        p.wolny = w.chkWolny->isChecked();
        p.opis = w.txtOpis->text();
        p.symbol = w.txtSymb ? w.txtSymb->text() : QString();
        p.dzienTygodnia = w.labDzien->text();
    }
    return panel;
}

void PanelDni::Deklaruj(ui::PolaOkna& pola) const
{
    for (int d = 1; d <= 31; ++d) {
        const Wiersz& w = wiersze_[d - 1];
        const QString dzien = w.labNr->text();
        pola.pole(w.chkWolny, QStringLiteral("Dz%1").arg(d), ui::PolaOkna::komorka(TytulWolny, dzien))
            .pole(w.txtOpis, QStringLiteral("Opis%1").arg(d), ui::PolaOkna::komorka(TytulOpis, dzien));
        if (w.txtSymb)
            pola.pole(w.txtSymb, QStringLiteral("Sym%1").arg(d), ui::PolaOkna::komorka(TytulSymbol, dzien));
    }
}

} // namespace refdata
