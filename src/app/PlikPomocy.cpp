#include "app/PlikPomocy.h"

#include <QFile>
#include <QRegularExpression>

namespace core {

std::vector<TematPomocy> CzytajPomoc(const QString& tekst)
{
    static const QRegularExpression naglowek(QStringLiteral("^@(\\d+)\\s*(.*)$"));
    std::vector<TematPomocy> tematy;
    QString akapit;
    auto zamknijAkapit = [&] {
        if (!tematy.empty() && !akapit.isEmpty())
            tematy.back().akapity << akapit;
        akapit.clear();
    };
    for (QString linia : tekst.split(QLatin1Char('\n'))) {
        if (linia.endsWith(QLatin1Char('\r')))
            linia.chop(1);
        const auto m = naglowek.match(linia);
        if (m.hasMatch()) {
            zamknijAkapit();
            tematy.push_back(TematPomocy{m.captured(1).toInt(), m.captured(2).trimmed(), {}});
        } else if (linia.trimmed().isEmpty()) {
            zamknijAkapit();
        } else if (!tematy.empty()) {
            akapit += (akapit.isEmpty() ? QString() : QStringLiteral(" ")) + linia.trimmed();
        }
    }
    zamknijAkapit();
    return tematy;
}

std::vector<TematPomocy> WczytajPlikPomocy(const QString& sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    return CzytajPomoc(QString::fromUtf8(plik.readAll()));
}

std::optional<TematPomocy> ZnajdzTemat(const std::vector<TematPomocy>& tematy, int numer)
{
    for (const auto& t : tematy)
        if (t.numer == numer)
            return t;
    return std::nullopt;
}

} // namespace core
