#include "employees/ui/RodzinyObslugi.h"

#include "employees/PokazanyPracownik.h"
#include "ui/OptionalDateEdit.h"
#include "ui/ZaznaczTekst.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace employees {

RodzinyObslugi::RodzinyObslugi(std::function<void()> zmiana, QObject* parent)
    : QObject(parent), zmiana_(std::move(zmiana))
{
}

void RodzinyObslugi::zmiana(QLineEdit* box)
{
    connect(box, &QLineEdit::textChanged, this, [this] { zmiana_(); });
}

void RodzinyObslugi::zmiana(ui::OptionalDateEdit* box)
{
    connect(box, &ui::OptionalDateEdit::changed, this, [this] { zmiana_(); });
}

void RodzinyObslugi::zmiana(QAbstractButton* przycisk)
{
    connect(przycisk, &QAbstractButton::clicked, this, [this] { zmiana_(); });
}

void RodzinyObslugi::zmianaPrzyWejsciu(QComboBox* lista)
{
    przyWejsciu(lista, [this] { zmiana_(); });
}

void RodzinyObslugi::zaznaczanie(QLineEdit* box) { ui::ZaznaczPrzyWejsciu(*box); }

void RodzinyObslugi::liczba(QLineEdit* box, int domyslna)
{
    liczby_.emplace_back(box, domyslna);
    przyWyjsciu(box, [box, domyslna] {
        const QString t = SprawdzLiczbe(box->text(), domyslna);
        if (t != box->text())
            box->setText(t);
    });
}

void RodzinyObslugi::przyWejsciu(QWidget* w, std::function<void()> f)
{
    obserwuj(w);
    wejscie_[w].push_back(std::move(f));
}

void RodzinyObslugi::przyWyjsciu(QWidget* w, std::function<void()> f)
{
    obserwuj(w);
    wyjscie_[w].push_back(std::move(f));
}

void RodzinyObslugi::sprawdzLiczby(const QWidget* strona) const
{
    for (const auto& [box, domyslna] : liczby_) {
        if (strona && !strona->isAncestorOf(box))
            continue;
        const QString t = SprawdzLiczbe(box->text(), domyslna);
        if (t != box->text())
            box->setText(t);
    }
}

void RodzinyObslugi::obserwuj(QWidget* w)
{
    if (!wejscie_.contains(w) && !wyjscie_.contains(w))
        w->installEventFilter(this);
}

bool RodzinyObslugi::eventFilter(QObject* obj, QEvent* ev)
{
    const auto run = [obj](const QHash<QObject*, std::vector<std::function<void()>>>& h) {
        const auto it = h.constFind(obj);
        if (it != h.constEnd())
            for (const auto& f : *it)
                f();
    };
    if (ev->type() == QEvent::FocusIn)
        run(wejscie_);
    else if (ev->type() == QEvent::FocusOut)
        run(wyjscie_);
    return false;
}

} // namespace employees
