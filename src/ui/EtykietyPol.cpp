#include "ui/EtykietyPol.h"

#include "ui/EtykietaPola.h"

namespace ui {

void EtykietyPol::dodaj(const QString& tabela, const QString& kolumna, const QString& etykieta)
{
    if (QString t = EtykietaPola(etykieta); !t.isEmpty() && this->etykieta(tabela, kolumna).isEmpty())
        etykiety_.push_back({tabela, kolumna, std::move(t)});
}

QString EtykietyPol::etykieta(const QString& tabela, const QString& kolumna) const
{
    for (const Etykieta& e : etykiety_)
        if ((e.tabela.isEmpty() || tabela.isEmpty() || e.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
            && e.kolumna.compare(kolumna, Qt::CaseInsensitive) == 0)
            return e.tekst;
    return {};
}

} // namespace ui
