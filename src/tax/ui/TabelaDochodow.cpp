#include "tax/ui/TabelaDochodow.h"

#include "ui/PolaOkna.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tax {

TabelaDochodow ZbudujTabeleDochodow(QWidget& strona, const std::vector<const char*>& wiersze,
                                    const std::function<int(int)>& kosztLinii)
{
    auto* ramka = new QGroupBox(QStringLiteral("Dochody oraz pobrane zaliczki"), &strona);
    auto* uklad = new QVBoxLayout(&strona);
    uklad->addWidget(ramka);
    auto* siatka = new QGridLayout(ramka);
    const char* naglowki[] = {"Źródła przychodów", "Przychód", "Koszty uz. przych.", "Dochód", "Zaliczka"};
    for (int c = 0; c < 5; ++c)
        siatka->addWidget(new QLabel(QString::fromUtf8(naglowki[c]), ramka), 0, c);
    auto pole = [ramka](const QString& nazwa, std::size_t i) {
        auto* p = new QLineEdit(ramka);
        p->setObjectName(nazwa + QLatin1Char('_') + QString::number(i));
        p->setAlignment(Qt::AlignRight);
        return p;
    };
    auto wstaw = [](std::vector<QLineEdit*>& v, std::size_t i, QLineEdit* p) {
        if (v.size() <= i)
            v.resize(i + 1);
        v[i] = p;
    };
    TabelaDochodow t;
    const int linie = int(wiersze.size());
    for (int l = 0; l < linie; ++l) {
        const int w = l + 1;
        siatka->addWidget(new QLabel(QString::fromUtf8(wiersze[std::size_t(l)]), ramka), w, 0);
        t.przychod.push_back(pole(QStringLiteral("txtPrzychod"), std::size_t(l)));
        siatka->addWidget(t.przychod.back(), w, 1);
        if (const int koszt = kosztLinii(l); koszt >= 0) {
            wstaw(t.koszt, std::size_t(koszt), pole(QStringLiteral("txtKoszt"), std::size_t(koszt)));
            siatka->addWidget(t.koszt[std::size_t(koszt)], w, 2);
        }
        if (l == 1)
            continue;
        const auto i = std::size_t(l == 0 ? 0 : l - 1);
        wstaw(t.dochod, i, pole(QStringLiteral("txtDochod"), i));
        wstaw(t.zaliczka, i, pole(QStringLiteral("txtZaliczka"), i));
        siatka->addWidget(t.dochod[i], w, 3);
        siatka->addWidget(t.zaliczka[i], w, 4);
    }
    siatka->setColumnStretch(0, 1);
    return t;
}

QString EtykietaKomorki(const QLineEdit* box)
{
    const auto* siatka =
        box && box->parentWidget() ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
    const int i = siatka ? siatka->indexOf(box) : -1;
    if (i < 0)
        return {};
    int wiersz = 0, kolumna = 0, wierszy = 0, kolumn = 0;
    siatka->getItemPosition(i, &wiersz, &kolumna, &wierszy, &kolumn);
    const auto napis = [siatka](int w, int k) {
        const QLayoutItem* it = siatka->itemAtPosition(w, k);
        const auto* l = it ? qobject_cast<const QLabel*>(it->widget()) : nullptr;
        return l ? l->text() : QString();
    };
    QString linia = napis(wiersz, 0);
    if (linia.isEmpty() && wiersz > 1) // the second line of row 1
        linia = napis(wiersz - 1, 0).section(QLatin1Char('.'), 0, 0) + QStringLiteral("a");
    return ui::PolaOkna::komorka(napis(0, kolumna), linia);
}

} // namespace tax
