#include "employees/RegulyStron.h"

#include "common/NumberReading.h"
#include "db/DataError.h"
#include "db/Recordset.h"

#include <limits>

namespace employees {

WynikDlugosci SprawdzDlugosc(const QString& tekst, int dlugosc, const QString& zapisany)
{
    const QString t = tekst.trimmed();
    if (!t.isEmpty() && t.size() < dlugosc)
        return {zapisany, true};
    return {t, false};
}

void ZapiszTekstZPoprzednim(db::Recordset& rs, const QString& pole, const QString& poprzednie, const QString& nowy)
{
    const db::Value zapisany = rs.value(pole);
    if (!zapisany.isNull() && zapisany.toText() != nowy)
        rs.setValue(poprzednie, zapisany);
    rs.setValue(pole, nowy);
}

void ZapiszDateZPoprzednia(db::Recordset& rs, const QString& pole, const QString& poprzednie, const QDate& nowa)
{
    const db::Value zapisana = rs.value(pole);
    const QDate stara = zapisana.isNull() ? QDate() : zapisana.toDate();
    if (stara.isValid() != nowa.isValid() || (stara.isValid() && stara != nowa))
        rs.setValue(poprzednie, zapisana);
    rs.setValue(pole, nowa);
}

namespace {

// The list position of a code from `od` to `do_` (position 0 for `od`); `inna` for any
// other value and for no value.
int pozycja(const db::Value& kod, int od, int do_, int inna)
{
    if (kod.isNull())
        return inna;
    const std::int64_t k = kod.toInt();
    return k >= od && k <= do_ ? int(k - od) : inna;
}

} // namespace

int PozycjaStanuCywilnego(const db::Value& stanCyw) { return pozycja(stanCyw, 1, 4, 4); }

int PozycjaWyksztalcenia(const db::Value& wyksz) { return pozycja(wyksz, 1, 9, 7); }

QString SprawdzEtat(const QString& tekst, bool mianownik)
{
    const auto liczba = conv::parseNumeric(tekst, 0);
    const auto calkowita = liczba ? conv::cInt16(*liczba) : std::nullopt;
    if (!calkowita || (mianownik && *calkowita == 0))
        return QStringLiteral("1");
    return QString::number(*calkowita);
}

namespace {

std::int16_t calkowita16(Currency liczba, const QString& etykieta)
{
    const auto n = conv::cInt16(liczba);
    if (!n)
        throw db::DataError(QStringLiteral("Liczba w polu \"%1\" jest za duża.").arg(etykieta));
    return *n;
}

} // namespace

std::int16_t LiczbaDoZapisu(const QString& tekst, int domyslna, const QString& etykieta)
{
    return calkowita16(conv::parseNumeric(tekst, 0).value_or(Currency::fromUnits(domyslna)), etykieta);
}

std::int16_t LiczbaDzieci(const QString& tekst)
{
    return calkowita16(conv::valMoney(tekst), QStringLiteral("Ilość dzieci:"));
}

QString SprawdzMiesiacSplaty(const QString& tekst)
{
    const auto liczba = conv::parseNumeric(tekst, 0);
    const auto miesiac = liczba ? conv::cInt16(*liczba) : std::nullopt;
    if (!miesiac || *miesiac < 1 || *miesiac > 12)
        return QStringLiteral("0");
    return QString::number(*miesiac);
}

namespace {

template <class Int>
std::uint32_t maska(const db::Value& pole, int skladnikow)
{
    if (pole.isNull())
        return 0;
    const std::int64_t v = pole.toInt();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        return 0;
    return std::uint32_t(v) & ((1u << skladnikow) - 1);
}

} // namespace

std::uint32_t MaskaDod(const db::Value& dod) { return maska<std::int32_t>(dod, 30); }

std::uint32_t MaskaPot(const db::Value& pot) { return maska<std::int16_t>(pot, 15); }

QString TipSkladnika(db::Recordset& rsSZ_PL, int nr)
{
    QString nazwa;
    bool zus = false;
    bool brutto = false;
    if (rsSZ_PL.findFirst(db::eq(QStringLiteral("NR"), nr))) {
        nazwa = rsSZ_PL.text(QStringLiteral("naz_sk"));
        zus = rsSZ_PL.text(QStringLiteral("Zus")) == QLatin1String("T");
        brutto = rsSZ_PL.text(QStringLiteral("Brutto")) == QLatin1String("T");
    }
    return nazwa + QStringLiteral("   ZUS: ") + (zus ? u'T' : u'N') + QStringLiteral("   BRUTTO: ")
           + (brutto ? u'T' : u'N');
}

std::array<bool, 45> OdblokowaneSkladniki(const db::Value& dod, const db::Value& pot, db::Recordset& rsSZ_PL)
{
    const std::uint32_t plus = MaskaDod(dod);
    const std::uint32_t minus = MaskaPot(pot);
    std::array<bool, 45> out{};
    for (int nr = 1; nr <= 45; ++nr) {
        const bool dlaPracownika = nr <= 30 ? (plus >> (nr - 1)) & 1u : (minus >> (nr - 31)) & 1u;
        out[std::size_t(nr - 1)] = dlaPracownika && rsSZ_PL.findFirst(db::eq(QStringLiteral("NR"), nr))
                                   && rsSZ_PL.text(QStringLiteral("Akt")) == QLatin1String("T");
    }
    return out;
}

std::array<QString, 7> AdresZameldowania(const db::Recordset& rsPRACDP)
{
    std::array<QString, 7> adres;
    const char* const pola[] = {"miasto", "Kod", "ulica", "nr_domu", "nr_miesz", "gm_dz", "powiat"};
    for (std::size_t i = 0; i < adres.size(); ++i)
        adres[i] = rsPRACDP.text(QString::fromLatin1(pola[i])); // no value reads ""
    return adres;
}

} // namespace employees
