#include "config/PolaStalych.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "config/Wzory.h"
#include "ui/Dialogs.h"

#include <utility>
#include <vector>

namespace config {

namespace {

const Currency Trzydziesci = Currency::fromUnits(30);

bool calkowita(Currency v) { return v.raw() % Currency::Scale == 0; }
bool wZakresie(Currency v, std::int64_t od, std::int64_t doo)
{
    return v >= Currency::fromUnits(od) && v <= Currency::fromUnits(doo);
}

std::optional<std::int16_t> wGranicach(std::optional<std::int16_t> v, int min, int max)
{
    if (!v || *v < min || *v > max)
        return std::nullopt;
    return v;
}

// The grid's boxes and the setting elements they show, in one layout.
template <class S, class G>
auto paryNadgodzin(S& s, G& siatka, bool naDzien)
{
    std::vector<std::pair<decltype(&siatka.rob[0]), decltype(&s.RowNG4[0])>> pary;
    for (int k = 0; k < 3; ++k) {
        if (naDzien) {
            pary.push_back({&siatka.rob[k], &s.RowNGRob[k]});
            pary.push_back({&siatka.sob[k], &s.RowNGSob[k]});
            pary.push_back({&siatka.nie[k], &s.RowNGNie[k]});
        } else {
            pary.push_back({&siatka.rob[k], &s.RowNG4[k]});
            pary.push_back({&siatka.sob[k], &s.RowNG4[k + 3]});
        }
    }
    if (!naDzien)
        pary.push_back({&siatka.nie[0], &s.RowNG4[6]});
    return pary;
}

} // namespace

QString PoprawKwote(const QString& tekst)
{
    if (!conv::isNumeric(tekst))
        return QStringLiteral("0,00");
    const std::optional<Currency> v = conv::parseNumeric(tekst, 2);
    if (!v)
        return tekst;
    return v->toString(2);
}

QString PoprawLiczbe(const QString& tekst, const QString& zastepstwo)
{
    if (!conv::isNumeric(tekst))
        return zastepstwo;
    return conv::generalForm(conv::valMoney(tekst));
}

QString PoprawNominal(const QString& tekst, const QString& jednostka)
{
    const std::optional<std::int16_t> n = conv::cInt16(conv::valMoney(tekst));
    if (!n || *n == 0)
        return {};
    return (QString::number(*n) + jednostka).trimmed();
}

QString PoprawMiejscaPoPrzecinku(const QString& tekst)
{
    if (conv::isNumeric(tekst) && wZakresie(conv::valMoney(tekst), 0, 2) && CalkowitaZPola(tekst, 0, 2))
        return tekst;
    return QStringLiteral("2");
}

QString CzySkladnik(const QString& tekst)
{
    if (conv::isNumeric(tekst) && wZakresie(conv::valMoney(tekst), 0, 30))
        return tekst;
    return QStringLiteral("0");
}

QString PoprawNumerSkladnika(const QString& tekst, const QStringList& inne, std::int16_t zapisany)
{
    const Currency v = conv::valMoney(tekst);
    if (!calkowita(v) || !wZakresie(v, 0, 30))
        return QString::number(zapisany);
    if (v.isZero())
        return QStringLiteral("0");
    for (const QString& t : inne)
        if (conv::valMoney(t) == v)
            return QString::number(zapisany);
    return conv::generalForm(v);
}

QString PoprawElementListy(const QStringList& lista, int k)
{
    const Currency v = conv::valMoney(lista.at(k));
    const QString zapisany = wZakresie(v, 0, 30) ? conv::generalForm(v) : QStringLiteral("0");
    std::int16_t n = conv::cInt16(conv::valMoney(zapisany)).value_or(0);
    for (int i = 0; i < lista.size(); ++i)
        if (i != k && conv::valMoney(lista.at(i)) == Currency::fromUnits(n))
            n = 0;
    return QString::number(n);
}

QString PoprawSkladnikUrlopu(const QString& tekst, std::int16_t zapisany)
{
    const Currency v = conv::valMoney(tekst);
    if (calkowita(v) && v >= Currency{} && v <= Trzydziesci)
        return conv::generalForm(v);
    return QString::number(zapisany);
}

QString SprawdzWzor(const QString& tekst, Wzory& wzory, ui::Dialogs& dialogs)
{
    std::int16_t wynik = OpcjaNieznanaZmienna;
    wzory.ObliczWzor(tekst, wynik);
    ErrorWzor(wynik, dialogs);
    return tekst.toUpper();
}

void ErrorWzor(std::int16_t wynik, ui::Dialogs& dialogs)
{
    if (wynik & BitSkladnia)
        dialogs.warn(QStringLiteral("BŁĄD SKŁADNI\r\nUpewnij się czy zgadza się ilość nawiasów, czy wszystkie "
                                    "operatory (^,#,%,*,/,+,-) znajdują się we właściwym miejscu i czy liczby "
                                    "ujemne są zamknięte w nawiasy."));
    if (wynik & BitNieznanaZmienna)
        dialogs.warn(QStringLiteral("BŁĄD ZMIENNEJ\r\nWpisano nazwę nieznanej zmiennej do wzoru. We wzorze mogą "
                                    "wytępować tylko ściśle ogreślone nazy zmiennych."));
}

std::optional<std::int16_t> CalkowitaZPola(const QString& tekst, int min, int max)
{
    const std::optional<Currency> v = conv::parseNumeric(tekst, 0);
    if (!v)
        return std::nullopt;
    return wGranicach(conv::cInt16(*v), min, max);
}

std::optional<std::int16_t> CalkowitaOdPoczatku(const QString& tekst, int min, int max)
{
    return wGranicach(conv::cInt16(conv::valMoney(tekst)), min, max);
}

std::optional<Currency> KwotaZPola(const QString& tekst) { return conv::parseNumeric(tekst, 2); }

SiatkaNadgodzin FormulyDoSiatki(const Stale& s, bool naDzien, SiatkaNadgodzin siatka)
{
    for (const auto& [pole, ustawienie] : paryNadgodzin(s, siatka, naDzien))
        *pole = *ustawienie;
    return siatka;
}

void FormulyZSiatki(Stale& s, bool naDzien, const SiatkaNadgodzin& siatka)
{
    for (const auto& [pole, ustawienie] : paryNadgodzin(s, siatka, naDzien))
        *ustawienie = *pole;
}

} // namespace config
