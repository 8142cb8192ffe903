#include "config/Wzory.h"

#include "common/Failure.h"
#include "common/Format.h"
#include "db/Recordset.h"
#include "db/SharedRecordsets.h"
#include "ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace config {

namespace {

// An operand asked for past the last position of the token list ("DOCH*"), or a number
// outside the Currency range: the formula is a syntax error.
struct PozaListaTokenow {};

const QString Operatory = QStringLiteral("()^#*/+-%");
constexpr int NajdluzszyWzor = 32767;

bool odstep(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The number form of a token: blanks around, an optional sign, digits with at most one
// decimal comma (digits on at least one side), an optional exponent "E" with an optional
// sign and digits (how results are written back: "1E-05", "1,5E+20"). Gives nullopt when
// the token is not a number; otherwise the value rounded half to even to four decimals, or
// a nullopt inner value when it is outside the Currency range.
std::optional<std::optional<Currency>> liczbaTokenu(QStringView t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && odstep(t[b]))
        ++b;
    while (e > b && odstep(t[e - 1]))
        --e;
    qsizetype i = b;
    bool minus = false;
    if (i < e && (t[i] == u'+' || t[i] == u'-')) {
        minus = t[i] == u'-';
        ++i;
    }
    QString cyfry;     // all mantissa digits
    int calkowite = 0; // how many of them stand before the comma
    bool przecinek = false;
    for (; i < e; ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            cyfry += c;
            if (!przecinek)
                ++calkowite;
        } else if (c == u',' && !przecinek) {
            przecinek = true;
        } else {
            break;
        }
    }
    if (cyfry.isEmpty())
        return std::nullopt;
    long long wykladnik = 0;
    if (i < e && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        bool ujemny = false;
        if (i < e && (t[i] == u'+' || t[i] == u'-')) {
            ujemny = t[i] == u'-';
            ++i;
        }
        const qsizetype start = i;
        for (; i < e && t[i] >= u'0' && t[i] <= u'9'; ++i)
            wykladnik = std::min<long long>(wykladnik * 10 + (t[i].unicode() - u'0'), 100000);
        if (i == start)
            return std::nullopt;
        if (ujemny)
            wykladnik = -wykladnik;
    }
    if (i != e)
        return std::nullopt;

    // Move the comma by the exponent and let the exact decimal reading round.
    const bool zero = std::all_of(cyfry.begin(), cyfry.end(), [](QChar c) { return c == u'0'; });
    if (zero)
        return std::optional<Currency>(Currency{});
    long long przed = calkowite + wykladnik; // digits before the comma after the shift
    if (przed > 40)                          // a number, but past the Currency range
        return std::optional<std::optional<Currency>>(std::in_place, std::nullopt);
    if (przed < -40)
        return std::optional<Currency>(Currency{});
    QString tekst;
    if (przed <= 0)
        tekst = QStringLiteral("0,") + QString(int(-przed), u'0') + cyfry;
    else if (przed >= cyfry.size())
        tekst = cyfry + QString(int(przed - cyfry.size()), u'0');
    else
        tekst = cyfry.left(przed) + u',' + cyfry.mid(przed);
    if (minus)
        tekst.prepend(u'-');
    return std::optional<Currency>(Currency::parse(tekst));
}

// The index after DD, DU, LD or LU, read as the platform's leading-number reading of that
// place reads it: blanks anywhere skipped, "&H" and "&O" for hexadecimal and octal, an
// optional sign, digits, a decimal part after ".", an exponent after "E" or "D"; rounded half
// to even. nullopt for anything out of 0..1000 (every such index is out of range anyway).
std::optional<int> indeksZmiennej(QStringView reszta)
{
    QString t;
    for (QChar c : reszta)
        if (!odstep(c))
            t += c;
    if (t.startsWith(u"&H") || t.startsWith(u"&O")) {
        const int podstawa = t[1] == u'H' ? 16 : 8;
        long long v = 0;
        for (qsizetype i = 2; i < t.size(); ++i) {
            const char16_t c = t[i].unicode();
            const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : 99;
            if (d >= podstawa)
                break;
            v = v * podstawa + d;
            if (v > 1000)
                return std::nullopt;
        }
        return int(v);
    }
    qsizetype i = 0;
    QString liczba;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        liczba += t[i++];
    bool kropka = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            liczba += t[i];
        else if (t[i] == u'.' && !kropka) {
            kropka = true;
            liczba += t[i];
        } else
            break;
    }
    if (i < t.size() && (t[i] == u'E' || t[i] == u'D')) {
        QString wyk = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            wyk += t[j++];
        const qsizetype start = j;
        for (; j < t.size() && t[j] >= u'0' && t[j] <= u'9'; ++j)
            wyk += t[j];
        if (j > start)
            liczba += wyk;
    }
    bool ok = false;
    const double v = liczba.toDouble(&ok); // C locale: "." and "e", as built above
    if (!ok)
        return 0;                       // nothing readable reads 0
    const double r = std::nearbyint(v); // the default rounding mode: half to even
    if (!(r >= 0 && r <= 1000))
        return std::nullopt;
    return int(r);
}

// A double result written back into the list; a value without a finite result is past the
// Currency range.
QString tekstLiczby(double v)
{
    if (!std::isfinite(v))
        throw Wzory::ZaDuzaLiczba{};
    return conv::generalForm(v);
}

// One evaluation: the token list (positions 0..capacity, position 0 always empty), the
// number of positions in use, and the result word.
class Obliczenie {
public:
    Obliczenie(Wzory& wzory, std::int16_t& wynik) : wzory_(wzory), wynik_(wynik) {}

    void podziel(const QString& wzor)
    {
        t_.assign(1, QString());
        QString ciag;
        for (QChar c : wzor) {
            if (Operatory.contains(c)) {
                if (!ciag.isEmpty())
                    t_.push_back(ciag);
                ciag.clear();
                t_.push_back(QString(c));
            } else {
                ciag += c;
            }
        }
        if (!ciag.isEmpty())
            t_.push_back(ciag);
        count_ = int(t_.size()) - 1;
    }

    int count() const { return count_; }
    QString& tok(int p)
    {
        if (p < 0 || p >= int(t_.size()))
            throw PozaListaTokenow{};
        return t_[p];
    }
    Currency wartosc(int p) { return wzory_.WartoscArgumentu(tok(p), wynik_); }

    // Parentheses: the first ")" after a "(" closes the nearest "(" before it; the scan
    // starts again at position 1 after each group. False when a range set an error bit.
    bool nawiasy()
    {
        int otwarty = 0;
        bool widziany = false;
        for (int p = 1; p <= count_; ++p) {
            if (tok(p) == u"(") {
                otwarty = p;
                widziany = true;
            }
            if (tok(p) == u")" && widziany) {
                tok(otwarty).clear();
                tok(p).clear();
                ObliczZakres(otwarty, p);
                if (wynik_ & BityBledu)
                    return false;
                widziany = false;
                p = 0;
            }
        }
        return true;
    }

    // The operators between `first` and `last` (`last` shrinks with every compaction and is
    // tested only at the top of the loop), in two passes, each left to right. After an
    // operation p goes back to `first`, and the tests that follow in the same round look at
    // the token now standing there.
    void ObliczZakres(int first, int last)
    {
        int p = first;
        while (p <= last) {
            if (tok(p) == u"%") {
                const double v = wartosc(p - 1).toDouble() / 100;
                tok(p) = tekstLiczby(v);
                tok(p - 1).clear();
                UsunPusteElementy(last);
                p = first;
            }
            if (tok(p) == u"^") {
                dwaArgumenty(p, last, [this](Currency podstawa, Currency w) {
                    const double v = std::pow(podstawa.toDouble(), w.toDouble());
                    if (std::isnan(v))
                        return blad(BitUjemnyPierwiastek);
                    if (std::isinf(v) && podstawa.isZero())
                        return blad(BitDzieleniePrzezZero);
                    return tekstLiczby(v);
                });
                p = first;
            }
            if (tok(p) == u"#") {
                const Currency v = wartosc(p + 1);
                tok(p) = v.isNegative() ? blad(BitUjemnyPierwiastek) : tekstLiczby(std::sqrt(v.toDouble()));
                tok(p + 1).clear();
                UsunPusteElementy(last);
                p = first;
            }
            if (tok(p) == u"*") {
                dwaArgumenty(p, last, [](Currency a, Currency b) {
                    return conv::generalForm(a.mulRate(b.raw(), Currency::Scale));
                });
                p = first;
            }
            if (tok(p) == u"/") {
                if (wartosc(p + 1).isZero()) {
                    tok(p) = blad(BitDzieleniePrzezZero);
                    tok(p - 1).clear();
                    tok(p + 1).clear();
                    UsunPusteElementy(last);
                } else {
                    dwaArgumenty(p, last,
                                 [](Currency a, Currency b) { return tekstLiczby(a.toDouble() / b.toDouble()); });
                }
                p = first;
            }
            ++p;
        }

        p = first;
        while (p <= last) {
            if (tok(p) == u"+") {
                dwaArgumenty(p, last, [](Currency a, Currency b) { return conv::generalForm(a + b); });
                p = first;
            }
            if (tok(p) == u"-") {
                if (p == 1) { // a sign change at the first position of the whole list
                    tok(1) = conv::generalForm(-wartosc(2));
                    tok(2).clear();
                    UsunPusteElementy(last);
                } else {
                    dwaArgumenty(p, last, [](Currency a, Currency b) { return conv::generalForm(a - b); });
                }
                p = first;
            }
            ++p;
        }
    }

    // A two-operand operator at p: the right operand is read first, then the left one (this
    // orders the messages of two unknown names); the result text takes the operator's place,
    // both operands are emptied and the list is compacted.
    template <class F>
    void dwaArgumenty(int p, int& last, F wynik)
    {
        const Currency b = wartosc(p + 1);
        const Currency a = wartosc(p - 1);
        tok(p) = wynik(a, b);
        tok(p - 1).clear();
        tok(p + 1).clear();
        UsunPusteElementy(last);
    }

    // An operation without a result: the bit, and "0" in its place.
    QString blad(std::int16_t bit)
    {
        wynik_ |= bit;
        return QStringLiteral("0");
    }

    // Compaction after an operation: `last` loses one for every empty position of the list
    // (also those outside the range), the tokens move up keeping their order, and `count`
    // becomes the last position in use. Nothing happens while fewer than two are in use.
    void UsunPusteElementy(int& last)
    {
        if (count_ < 2)
            return;
        int cel = 1;
        for (int k = 1; k <= count_; ++k) {
            if (t_[k].isEmpty()) {
                --last;
                continue;
            }
            if (cel != k) {
                t_[cel] = std::move(t_[k]);
                t_[k].clear();
            }
            ++cel;
        }
        if (cel > 1)
            count_ = cel - 1;
    }

private:
    Wzory& wzory_;
    std::int16_t& wynik_;
    std::vector<QString> t_;
    int count_ = 0;
};

QString wzorDoObliczenia(const QString& wzor)
{
    qsizetype b = 0, e = wzor.size();
    while (b < e && wzor[b] == u' ')
        ++b;
    while (e > b && wzor[e - 1] == u' ')
        --e;
    return wzor.mid(b, e - b).toUpper();
}

Currency pole(const db::Recordset& rs, int pozycja) { return rs.value(pozycja).toMoney(); }

// PRACSK's component columns 1-45 by name, whatever order the recordset's source keeps them in.
db::FieldPositions& skladnikiPRACSK()
{
    static db::FieldPositions p([] {
        std::vector<QString> n;
        for (int k = 1; k <= 45; ++k)
            n.push_back(KolumnaSkladnikaPRACSK(k));
        return n;
    }());
    return p;
}

bool naWierszu(const db::Recordset* rs) { return rs && rs->isOpen() && rs->onRow(); }

} // namespace

QString KolumnaSkladnikaPRACSK(int n)
{
    return n <= 30 ? QStringLiteral("sp_%1").arg(n) : QStringLiteral("sm_%1").arg(n - 30);
}

ZrodlaZmiennych ZrodlaWspolne(const db::SharedRecordsets& rs) { return {&rs.rsPRACPR, &rs.rsPRACSK, &rs.rsPLS}; }

Wzory::Wzory(ZrodlaZmiennych zrodla, ui::Dialogs* dialogs) : zrodla_(zrodla), dialogs_(dialogs) {}

Currency Wzory::ObliczWzor(const QString& wzor, std::int16_t& opcje)
{
    opcje_ = opcje;
    opcje = 0;
    WczytajZmienneWzoru(opcje);

    const QString tekst = wzorDoObliczenia(wzor);
    Currency wartosc;
    if (tekst.isEmpty()) {
        opcje |= BitPustyWzor;
    } else if (tekst.size() > NajdluzszyWzor) {
        opcje |= BitSkladnia;
    } else {
        Obliczenie o(*this, opcje);
        try {
            o.podziel(tekst);
            if (o.count() == 1) {
                wartosc = o.wartosc(1);
            } else if (o.nawiasy()) {
                if (o.count() >= 2)
                    o.ObliczZakres(1, o.count());
                if (opcje & BityBledu) {
                    wartosc = Currency{};
                } else if (auto l = o.count() == 1 ? liczbaTokenu(o.tok(1)) : std::nullopt) {
                    if (!*l)
                        throw ZaDuzaLiczba{};
                    wartosc = **l;
                } else {
                    opcje |= BitSkladnia;
                }
            }
        } catch (const PozaListaTokenow&) {
            opcje |= BitSkladnia;
        } catch (const ZaDuzaLiczba&) {
            opcje |= BitSkladnia;
        } catch (const common::MoneyRangeError&) { // a sum, difference or product out of range
            opcje |= BitSkladnia;
        }
        if (opcje & BityBledu)
            wartosc = Currency{};
    }
    PokazBladWzoru(opcje);
    return wartosc;
}

void Wzory::WczytajZmienneWzoru(std::int16_t& wynik)
{
    const auto brak = [&](const QString& tekst) {
        wynik |= BitBrakWiersza;
        if ((opcje_ & OpcjaBrakWierszy) && dialogs_)
            dialogs_->critical(tekst);
    };
    const auto brakWiersza = [&](const QString& tabela) {
        brak(QStringLiteral("ERROR: Nie można odnaleźć rekordu w tabeli: \"%1\"").arg(tabela));
    };

    if (const db::Recordset* pr = zrodla_.rsPRACPR; naWierszu(pr)) {
        z_.STZ = pr->value(QStringLiteral("placa_zas")).toMoney();
        z_.STC = pr->value(QStringLiteral("Sgp")).toMoney();
    } else {
        brakWiersza(QStringLiteral("PRACPR"));
    }

    if (const db::Recordset* sk = zrodla_.rsPRACSK; naWierszu(sk)) {
        const std::vector<int>& at = skladnikiPRACSK().in(*sk);
        for (int k = 1; k <= 15; ++k) {
            z_.DD[k] = pole(*sk, at[std::size_t(k - 1)]);
            z_.DU[k] = pole(*sk, at[std::size_t(k + 29)]);
        }
        for (int k = 16; k <= 30; ++k)
            z_.DD[k] = pole(*sk, at[std::size_t(k - 1)]);
        z_.WS1 = sk->value(QStringLiteral("wsk_1")).toMoney();
        z_.WS2 = sk->value(QStringLiteral("wsk_2")).toMoney();
    } else {
        brakWiersza(QStringLiteral("PRACSK"));
    }

    const db::Recordset* pls = zrodla_.rsPLS;
    if (!pls || !pls->isOpen()) {
        brak(QStringLiteral("ERROR: Tabela: \"PLSrrrrmm\" nie jest otwarta."));
        return;
    }
    if (!pls->onRow()) {
        brakWiersza(QStringLiteral("PLSrrrrmm"));
        return;
    }
    for (int k = 1; k <= 30; ++k)
        z_.LD[k] = pole(*pls, k + 1);
    for (int k = 1; k <= 15; ++k)
        z_.LU[k] = pole(*pls, k + 31);
}

Currency Wzory::WartoscArgumentu(const QString& token, std::int16_t& wynik)
{
    if (auto l = liczbaTokenu(token)) {
        if (!*l)
            throw ZaDuzaLiczba{};
        return **l;
    }
    if (token == u"DOCH")
        return ZmiennaDOCH;
    if (token == u"STZ")
        return z_.STZ;
    if (token == u"STC")
        return z_.STC;
    if (token == u"SGP")
        return ZmiennaSGP;
    if (token == u"WS1")
        return z_.WS1;
    if (token == u"WS2")
        return z_.WS2;
    if (token.size() >= 2) {
        const QStringView przedrostek = QStringView(token).left(2);
        const bool plus = przedrostek == u"DD" || przedrostek == u"LD";
        const bool minus = przedrostek == u"DU" || przedrostek == u"LU";
        if (plus || minus) {
            const std::optional<int> n = indeksZmiennej(QStringView(token).mid(2));
            if (n && *n >= 1 && *n <= (plus ? 30 : 15)) {
                if (przedrostek == u"DD")
                    return z_.DD[*n];
                if (przedrostek == u"LD")
                    return z_.LD[*n];
                if (przedrostek == u"DU")
                    return z_.DU[*n];
                return z_.LU[*n];
            }
        }
    }
    wynik |= BitNieznanaZmienna;
    if (!token.isEmpty() && (opcje_ & OpcjaNieznanaZmienna) && dialogs_)
        dialogs_->warn(QStringLiteral("Nieznana zmienna \"%1\"").arg(token));
    return Currency{};
}

void Wzory::PokazBladWzoru(std::int16_t wynik)
{
    if (!(opcje_ & OpcjaBledyNaKoniec) || !dialogs_)
        return;
    // Two lines each, joined by a carriage return.
    if (wynik & BitPustyWzor)
        dialogs_->info(QStringLiteral("Pusty Wzór !\r(Wzór podany do obliczenia jest pusty.)"));
    if (wynik & BitSkladnia)
        dialogs_->critical(QStringLiteral("Błąd Składniowy !\r(Nie zgadza się ilość nawiasów lub postawiono "
                                          "operatory w niewłaściwych miejscach.)"));
    if (wynik & BitDzieleniePrzezZero)
        dialogs_->critical(QStringLiteral("Dzielenie Przez Zero !\r(Próbowano podzielić liczbę przez zero.)"));
    if (wynik & BitUjemnyPierwiastek)
        dialogs_->critical(QStringLiteral("Niedozwolony Argument Pierwiastka !\r(Próbowano obliczyć "
                                          "pierwiastek kwadratowy z liczby mniejszej od zera.)"));
}

} // namespace config
