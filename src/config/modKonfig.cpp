/*
 * Converts settings between the text kept in rsKON and typed targets, and reads and writes the
 * rows of that recordset: the setting number is in Num and its text in Wart. WczytajStale walks
 * the catalogue and hands each setting to PobierzStala. PobierzStala adds a missing row holding
 * the normalised default, then loads the stored text through WczytajTekst, which parses it by the
 * target's kind in TekstNaWartosc. ZapiszStale goes the other way: WartoscCelu, then
 * WartoscNaTekst, then TekstDoZapisu, then ZapiszStala. A list is joined with "," unless one of
 * its elements holds a comma; then it is joined with SeparatorListy.
 */
#include "config/modKonfig.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/WriteAsShown.h"

#include <QStringList>
#include <optional>

namespace config {

namespace {

// Joins several lambdas into one visitor for std::visit over a Cel.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

const QString PoleNum = QStringLiteral("Num");
const QString PoleWart = QStringLiteral("Wart");

// Strips leading and trailing spaces (spaces only, as the stored texts are trimmed).
QString bezSpacji(const QString& t)
{
    qsizetype a = 0;
    qsizetype b = t.size();
    while (a < b && t[a] == QLatin1Char(' '))
        ++a;
    while (b > a && t[b - 1] == QLatin1Char(' '))
        --b;
    return t.mid(a, b - a);
}

QStringList pola(const QString& tekst)
{
    if (tekst.isEmpty())
        return {};
    // Splits on SeparatorListy if the text holds it, otherwise on ",". For example, "1,2,3" gives
    // three fields. Empty text gives no fields, not one empty field.
    return tekst.split(tekst.contains(SeparatorListy) ? SeparatorListy : QChar(QLatin1Char(',')));
}

std::optional<std::int16_t> naCalkowita(const QString& t)
{
    if (auto n = conv::parseNumeric(t))
        return conv::cInt16(*n);
    return std::nullopt;
}

// Puts rsKON on the row of setting `numer`, searched from the first row; when there is
// none, on a new row with that number. True when the row was added.
bool naWierszuStalej(db::Recordset& rs, int numer)
{
    // When a row is found it becomes the current row. A new row has only Num set, so the caller
    // must set Wart and call updateBatch.
    if (rs.findFirst(db::eq(PoleNum, numer)))
        return false;
    rs.addNew();
    rs.setValue(PoleNum, numer);
    return true;
}

} // namespace

QString TekstWersji(int glowna, int podrzedna, int rewizja)
{
    // For example, (2, 1, 7) gives "2.1 (7)".
    return QStringLiteral("%1.%2 (%3)").arg(glowna).arg(podrzedna).arg(rewizja);
}

std::optional<Wartosc> TekstNaWartosc(Rodzaj rodzaj, const QString& tekst)
{
    switch (rodzaj) {
    case Rodzaj::W:
        if (auto n = naCalkowita(tekst))
            return Wartosc(*n);
        return std::nullopt;
    case Rodzaj::A:
        if (auto c = conv::parseNumeric(tekst))
            return Wartosc(*c);
        return std::nullopt;
    case Rodzaj::F: {
        const QString t = bezSpacji(tekst);
        // Accepts True or False in any case, or a number: "0" is false and "2" is true.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return Wartosc(true);
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return Wartosc(false);
        if (auto n = conv::parseNumeric(t))
            return Wartosc(!n->isZero());
        return std::nullopt;
    }
    case Rodzaj::T:
        // Text is taken as it is, without trimming; a date is whatever parseDate returns.
        return Wartosc(tekst);
    case Rodzaj::D:
        return Wartosc(conv::parseDate(tekst));
    case Rodzaj::ListaW:
    // A list has no single value; the span overloads of WczytajTekst and WartoscCelu handle lists
    // instead.
    case Rodzaj::ListaT:
        break;
    }
    return std::nullopt;
}

QString WartoscNaTekst(const Wartosc& w)
{
    switch (w.rodzaj()) {
    case Rodzaj::W:
        return QString::number(w.calkowita());
    case Rodzaj::A:
        // Amounts are stored with two decimals.
        return conv::formatFixed(w.kwota(), 2);
    case Rodzaj::F:
        return w.flaga() ? QStringLiteral("True") : QStringLiteral("False");
    case Rodzaj::T:
        return w.tekst();
    case Rodzaj::D:
        // A missing date is stored as empty text.
        return w.data() ? conv::formatDate(*w.data()) : QString();
    case Rodzaj::ListaW:
    case Rodzaj::ListaT:
        break;
    }
    return {};
}

QString TablicaNaTekst(std::span<const std::int16_t> lista)
{
    QStringList t;
    for (std::int16_t e : lista)
        t << QString::number(e);
    return t.join(QLatin1Char(','));
}

QString TablicaNaTekst(std::span<const QString> lista)
{
    QStringList t;
    bool przecinek = false;
    for (const QString& e : lista) {
        t << bezSpacji(e);
        // Any element holding a comma switches the whole list to SeparatorListy, so that "," can't
        // split it when it is read back.
        przecinek = przecinek || t.back().contains(QLatin1Char(','));
    }
    return t.join(przecinek ? SeparatorListy : QChar(QLatin1Char(',')));
}

bool TekstNaTablice(const QString& tekst, std::span<std::int16_t> lista)
{
    const QStringList p = pola(tekst);
    // The fields are parsed into a copy, so one bad field ("1,x") returns false and leaves the
    // whole list as it was. Missing fields leave the rest of the list unchanged, and extra fields
    // are ignored.
    std::vector<std::int16_t> nowe(lista.begin(), lista.end());
    for (std::size_t i = 0; i < lista.size() && i < std::size_t(p.size()); ++i) {
        auto n = naCalkowita(p[qsizetype(i)]);
        if (!n)
            return false;
        nowe[i] = *n;
    }
    std::copy(nowe.begin(), nowe.end(), lista.begin());
    return true;
}

void TekstNaTablice(const QString& tekst, std::span<QString> lista)
{
    const QStringList p = pola(tekst);
    // Text fields are neither checked nor trimmed.
    for (std::size_t i = 0; i < lista.size() && i < std::size_t(p.size()); ++i)
        lista[i] = p[qsizetype(i)];
}

QString TekstDoZapisu(int numer, const QString& tekst)
{
    const QString t = bezSpacji(tekst);
    const Ustawienie* u = ustawienie(numer);
    // A list, or a setting marked folderAplikacji, keeps its full length. Any other text is cut to
    // DlugoscWart and trimmed again, because the cut can leave trailing spaces.
    if (t.contains(SeparatorListy) || (u && u->folderAplikacji()))
        return t;
    return bezSpacji(t.left(DlugoscWart));
}

Rodzaj RodzajCelu(const Cel& cel)
{
    return std::visit(Overloaded{
                          [](std::int16_t*) { return Rodzaj::W; },
                          [](Currency*) { return Rodzaj::A; },
                          [](bool*) { return Rodzaj::F; },
                          [](QString*) { return Rodzaj::T; },
                          [](std::optional<QDate>*) { return Rodzaj::D; },
                          [](Wartosc* w) { return w->rodzaj(); },
                          [](std::span<std::int16_t>) { return Rodzaj::ListaW; },
                          [](std::span<QString>) { return Rodzaj::ListaT; },
                      },
                      cel);
}

bool WczytajTekst(const Cel& cel, const QString& tekst)
{
    return std::visit(Overloaded{
                          [&](std::span<std::int16_t> l) { return TekstNaTablice(tekst, l); },
                          [&](std::span<QString> l) {
                              TekstNaTablice(tekst, l);
                              return true;
                          },
                          [&](auto* p) {
                              // When the text does not parse, the target is left unchanged and the
                              // call returns false.
                              auto w = TekstNaWartosc(RodzajCelu(cel), tekst);
                              if (!w)
                                  return false;
                              using T = std::remove_pointer_t<decltype(p)>;
                              if constexpr (std::is_same_v<T, Wartosc>)
                                  *p = *w;
                              else if constexpr (std::is_same_v<T, std::int16_t>)
                                  *p = w->calkowita();
                              else if constexpr (std::is_same_v<T, Currency>)
                                  *p = w->kwota();
                              else if constexpr (std::is_same_v<T, bool>)
                                  *p = w->flaga();
                              else if constexpr (std::is_same_v<T, QString>)
                                  *p = w->tekst();
                              else
                                  *p = w->data();
                              return true;
                          },
                      },
                      cel);
}

Wartosc WartoscCelu(const Cel& cel)
{
    return std::visit(Overloaded{
                          [](std::span<std::int16_t> l) { return Wartosc(TablicaNaTekst(l)); },
                          [](std::span<QString> l) { return Wartosc(TablicaNaTekst(l)); },
                          [](Wartosc* p) { return *p; },
                          [](auto* p) { return Wartosc(*p); },
                      },
                      cel);
}

bool PobierzStala(db::Recordset& rsKON, int numer, const QString& domyslna, const Cel& cel)
{
    // The default is normalised exactly as a saved value would be, so a new row and the fallback
    // load the same text.
    const QString zapisanaDomyslna = TekstDoZapisu(numer, domyslna);
    if (naWierszuStalej(rsKON, numer)) {
        rsKON.setValue(PoleWart, zapisanaDomyslna);
        rsKON.updateBatch();
    }
    const db::Value wart = rsKON.value(PoleWart);
    // A Null date loads as empty text, and the result is that of parsing it. Any other Null goes
    // to the default.
    if (wart.isNull() && RodzajCelu(cel) == Rodzaj::D)
        return WczytajTekst(cel, QString());
    if (!wart.isNull() && WczytajTekst(cel, wart.toText()))
        return true;
    // The result of loading the default is ignored. False tells the caller the stored text was not
    // used.
    WczytajTekst(cel, zapisanaDomyslna);
    return false;
}

void ZapiszStala(db::Recordset& rsKON, int numer, const Wartosc& wartosc)
{
    ZapiszStala(rsKON, numer, wartosc, db::Write::Checked);
}

void ZapiszStala(db::Recordset& rsKON, int numer, const Wartosc& wartosc, db::Write w)
{
    const QString tekst = TekstDoZapisu(numer, WartoscNaTekst(wartosc));
    // An existing row is overwritten; otherwise a new row is added with this number.
    naWierszuStalej(rsKON, numer);
    rsKON.setValue(PoleWart, tekst, w);
    rsKON.updateBatch();
}

std::vector<int> WczytajStale(db::Recordset& rsKON, Stale& s, const QString& folderAplikacji, const QString& wersja)
{
    // The settings are read as the recordset holds them, with no write lock, so a desk starts
    // beside another program's long write. Only a table that lacks a row is written: under the
    // write lock, read again first, so rows another desk added meanwhile are taken as they are.
    const auto brakujeWiersza = [&rsKON] {
        // True when the table is empty, or when any setting not marked Osobna has no row.
        if (rsKON.recordCount() == 0)
            return true;
        for (const Ustawienie& u : katalog())
            if (u.obsluga != Obsluga::Osobna && !rsKON.findFirst(db::eq(PoleNum, int(u.numer))))
                return true;
        return false;
    };
    std::optional<db::Transaction> t;
    if (brakujeWiersza()) {
        t.emplace(*rsKON.database());
        rsKON.requery();
    }
    // An empty table first gets row 0, which holds the version text.
    if (rsKON.recordCount() == 0) {
        rsKON.addNew();
        rsKON.setValue(PoleNum, 0);
        rsKON.setValue(PoleWart, wersja);
        rsKON.updateBatch();
    }
    std::vector<int> nieprzeczytane;
    for (const Ustawienie& u : katalog()) {
        if (u.obsluga == Obsluga::Osobna)
            continue;
        if (!PobierzStala(rsKON, u.numer, u.tekstDomyslny(folderAplikacji), u.cel(s)))
            nieprzeczytane.push_back(u.numer);
    }
    // Commits only when the write lock was taken above.
    if (t)
        t->commit();
    return nieprzeczytane;
}

void ZapiszStale(db::Recordset& rsKON, const Stale& s, const Stale* pokazane)
{
    // The targets are only read here.
    Stale& zrodlo = const_cast<Stale&>(s);
    Stale* jakPokazane = const_cast<Stale*>(pokazane);
    db::Transaction t(*rsKON.database());
    // Only settings marked Okno are written, all in one transaction.
    for (const Ustawienie& u : katalog())
        if (u.obsluga == Obsluga::Okno) {
            const Wartosc w = WartoscCelu(u.cel(zrodlo));
            // True only when `pokazane` is given and the shown value gives the same stored text as
            // the new value.
            const bool jakPokazano = jakPokazane
                                     && TekstDoZapisu(u.numer, WartoscNaTekst(WartoscCelu(u.cel(*jakPokazane))))
                                            == TekstDoZapisu(u.numer, WartoscNaTekst(w));
            ZapiszStala(rsKON, u.numer, w, db::writeAsShown(jakPokazano));
        }
    t.commit();
}

void CzytajStaleOkna(db::Recordset& rsKON, Stale& s)
{
    for (const Ustawienie& u : katalog())
        if (u.obsluga == Obsluga::Okno && rsKON.findFirst(db::eq(PoleNum, int(u.numer)))) {
            const db::Value wart = rsKON.value(PoleWart);
            const Cel cel = u.cel(s);
            if (!wart.isNull())
                WczytajTekst(cel, wart.toText());
            else if (RodzajCelu(cel) == Rodzaj::D)
                WczytajTekst(cel, QString()); // no value: no date
        }
}

} // namespace config
