#include "ui/PolaOkna.h"

#include "ui/EtykietaPola.h"

namespace ui {

PolaOkna& PolaOkna::pole(QWidget* boks, const QString& kolumna, const QString& etykieta)
{
    return pole(boks, QString(), kolumna, etykieta);
}

PolaOkna& PolaOkna::pole(QWidget* boks, const QString& tabela, const QString& kolumna, const QString& etykieta)
{
    pola_.push_back({boks, tabela, kolumna, etykieta});
    return *this;
}

PolaOkna& PolaOkna::kolumna(const QString& tabela, const QString& kolumna, const QString& etykieta)
{
    return pole(nullptr, tabela, kolumna, etykieta);
}

QString PolaOkna::komorka(const QString& naglowek, const QString& wiersz)
{
    return EtykietaPola(naglowek) + QStringLiteral(" (") + EtykietaPola(wiersz) + QLatin1Char(')');
}

EtykietyPol PolaOkna::etykiety() const
{
    EtykietyPol e;
    for (const Pole& p : pola_)
        e.dodaj(p.tabela, p.kolumna, p.etykieta.isEmpty() ? EtykietaPola(p.boks.data()) : p.etykieta);
    return e;
}

QList<QWidget*> PolaOkna::boksy() const
{
    QList<QWidget*> out;
    for (const Pole& p : pola_)
        if (p.boks && !out.contains(p.boks.data()))
            out << p.boks.data();
    return out;
}

bool PolaOkna::jakPokazane(const QString& kolumna) const
{
    const QList<QWidget*> zmienione = this->zmienione();
    for (const Pole& p : pola_)
        if (p.boks && p.kolumna.compare(kolumna, Qt::CaseInsensitive) == 0 && zmienione.contains(p.boks.data()))
            return false;
    return true;
}

} // namespace ui
