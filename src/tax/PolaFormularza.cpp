#include "tax/PolaFormularza.h"

#include "common/Format.h"
#include "common/NumberReading.h"

namespace tax {

std::optional<Currency> CzytajKwote(const QString& tekst)
{
    if (auto v = conv::parseNumeric(tekst, 4))
        return v;
    // a decimal point in place of the comma
    if (tekst.contains(QLatin1Char('.')) && !tekst.contains(QLatin1Char(','))) {
        QString t = tekst;
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        return conv::parseNumeric(t, 4);
    }
    return std::nullopt;
}

Currency KwotaPola(const QString& tekst) { return CzytajKwote(tekst).value_or(Currency()); }

QString PokazKwote(Currency kwota) { return conv::formatFixed(kwota, 2); }

QString KwotaPoWyjsciu(const QString& tekst) { return CzytajKwote(tekst) ? tekst : QStringLiteral("0.00"); }

QString LiczbaPoWyjsciu(const QString& tekst) { return CzytajKwote(tekst) ? tekst : QStringLiteral("0"); }

int LiczbaPola(const QString& tekst)
{
    const auto v = CzytajKwote(tekst);
    if (!v)
        return 0;
    return conv::cInt32(*v).value_or(0);
}

} // namespace tax
