/*
 * Keeps the window's declared boxes with their table, column and label, and the computed columns
 * with their input columns, over a PokazaneWartosci that notes what the boxes show. Declarations
 * are chained, and a box must be declared with pole before wyliczane names it. The queries read
 * these lists, and boxes are held by QPointer so destroyed ones drop out. pokazPlik compares a
 * copy of the notes taken before refilling with what the boxes show after it, to list where the
 * file now differs.
 */
#include "ui/PolaOkna.h"

#include "ui/EtykietaPola.h"

#include <QDate>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

// A box's value (PokazaneWartosci::wartosc) as a refusal's box quotes it: a text as it is, a
// date dd-mm-yyyy or "(brak)", a check box "tak" or "nie", a list its text.
QString TekstBoksu(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("(brak)");
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("tak") : QStringLiteral("nie");
    case QMetaType::QStringList:
        // Index 1 holds the list's text (see PokazaneWartosci::wartosc); a shorter list gives "".
        return v.toStringList().value(1);
    default:
        return v.toString();
    }
}

} // namespace

PolaOkna& PolaOkna::pole(QWidget* boks, const QString& kolumna, const QString& etykieta)
{
    // An empty table means the window's own table.
    return pole(boks, QString(), kolumna, etykieta);
}

PolaOkna& PolaOkna::pole(QWidget* boks, const QString& tabela, const QString& kolumna, const QString& etykieta)
{
    pola_.push_back({boks, tabela, kolumna, etykieta});
    return *this;
}

PolaOkna& PolaOkna::kolumna(const QString& tabela, const QString& kolumna, const QString& etykieta)
{
    // No box: the column gets a label in etiketty but never appears in boksy.
    return pole(nullptr, tabela, kolumna, etykieta);
}

PolaOkna& PolaOkna::wyliczane(QWidget* boks, const QStringList& z)
{
    const auto pole = std::find_if(pola_.begin(), pola_.end(), [boks](const Pole& p) { return p.boks.data() == boks; });
    // A null box, or one not yet declared with pole, throws logic_error.
    if (!boks || pole == pola_.end())
        throw std::logic_error("window: a computed box is declared with its column first");
    // The computed column is the first one declared for the box.
    wyliczane_.push_back({pole->kolumna, z});
    QStringList wejscia;
    // Each input box's object name is added once; the input columns match case-insensitively.
    for (const Pole& p : pola_)
        if (p.boks && z.contains(p.kolumna, Qt::CaseInsensitive) && !wejscia.contains(p.boks->objectName()))
            wejscia << p.boks->objectName();
    boks->setProperty(WyliczaneZ, wejscia);
    return *this;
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
    // A box declared for several columns is listed once; destroyed boxes are skipped.
    for (const Pole& p : pola_)
        if (p.boks && !out.contains(p.boks.data()))
            out << p.boks.data();
    return out;
}

QStringList PolaOkna::wyliczanePo(const QWidget* boks) const
{
    QStringList out;
    // Example: with a box declared for columns A and B and a computed column C taking z {"b"}, the
    // box gives {C}.
    for (const Pole& p : pola_)
        if (p.boks && p.boks.data() == boks)
            for (const Wyliczane& w : wyliczane_)
                if (w.z.contains(p.kolumna, Qt::CaseInsensitive) && !out.contains(w.kolumna, Qt::CaseInsensitive))
                    out << w.kolumna;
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

std::vector<std::pair<QString, QString>> PolaOkna::pokazPlik(const std::function<void()>& pokaz)
{
    // The copy is taken before pokaz, which calls zapamietaj and so overwrites pokazane_.
    const PokazaneWartosci przed = pokazane_;
    pokaz();
    std::vector<std::pair<QString, QString>> out;
    QStringList kolumny;
    for (const Pole& p : pola_) {
        // Only a box whose new value differs from the value noted before the refill is listed.
        if (!p.boks || !przed.zmienione({p.boks.data()}).contains(p.boks.data()))
            continue;
        const bool opcja = qobject_cast<const QRadioButton*>(p.boks.data());
        QString pokazuje = TekstBoksu(PokazaneWartosci::wartosc(p.boks.data()));
        // a box that shows what it showed (a list on another entry of the same text)
        if (!opcja && TekstBoksu(przed.pokazana(p.boks.data())) == pokazuje)
            continue;
        // options of one column: the one ticked now
        if (opcja) {
            // Any changed option of a column lists the option ticked now, matched on exact table
            // and column; none ticked leaves "" and so "(puste)".
            pokazuje.clear();
            for (const Pole& q : pola_)
                if (const auto* o = qobject_cast<const QRadioButton*>(q.boks.data());
                    o && o->isChecked() && q.tabela == p.tabela && q.kolumna == p.kolumna)
                    pokazuje = o->text().remove(QLatin1Char('&'));
        }
        if (pokazuje.isEmpty())
            pokazuje = QStringLiteral("(puste)");
        // A declared label also goes through EtykietaPola.
        const QString etykieta = p.etykieta.isEmpty() ? EtykietaPola(p.boks.data()) : EtykietaPola(p.etykieta);
        // a column once, a box showing two columns under one label once
        const QString klucz = p.tabela + QLatin1Char('.') + p.kolumna;
        // For options, the first changed option records the column and the others are skipped; an
        // equal label and value pair from another column is skipped too.
        if (kolumny.contains(klucz) || std::find(out.begin(), out.end(), std::pair{etykieta, pokazuje}) != out.end())
            continue;
        kolumny << klucz;
        out.emplace_back(etykieta, pokazuje);
    }
    return out;
}

} // namespace ui
