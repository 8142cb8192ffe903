#include "employees/PolaStron.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "common/PolishText.h"

namespace employees {

bool FlagaUstawiona(const db::Value& pole)
{
    return !pole.isNull() && conv::plUpper(pole.toText()) == QLatin1String("T");
}

QString FlagaDoZapisu(bool ustawiona) { return ustawiona ? QStringLiteral("T") : QStringLiteral("N"); }

int OpcjaPola(const db::Value& pole, int ileOpcji)
{
    if (pole.isNull())
        return 0;
    const std::int64_t kod = pole.toInt();
    return kod >= 0 && kod < ileOpcji ? int(kod) : 0;
}

int OpcjaDoZapisu(const std::vector<bool>& wybrane)
{
    int wynik = 0;
    for (std::size_t i = 0; i < wybrane.size(); ++i)
        if (wybrane[i])
            wynik = int(i);
    return wynik;
}

std::optional<QString> KwotaDoPokazania(const db::Value& pole)
{
    if (pole.isNull())
        return std::nullopt;
    return conv::formatFixed(pole.toMoney(), 2);
}

Currency KwotaDoZapisu(const QString& tekst) { return conv::parseNumeric(tekst, 2).value_or(Currency{}); }

const QStringList& KasyChorych()
{
    static const QStringList kasy{
        QStringLiteral("01R - DOLNOŚLĄSKA RKCH"),
        QStringLiteral("02R - KUJAWSKO-POMORSKA RKCH"),
        QStringLiteral("03R - LUBELSKA RKCH"),
        QStringLiteral("04R - LUBUSKA RKCH"),
        QStringLiteral("05R - ŁÓDZKA RKCH"),
        QStringLiteral("06R - MAŁOPOLSKA RKCH"),
        QStringLiteral("07R - MAZOWIECKA RKCH"),
        QStringLiteral("08R - OPOLSKA RKCH"),
        QStringLiteral("09R - PODKARPACKA RKCH"),
        QStringLiteral("10R - PODLASKA RKCH"),
        QStringLiteral("11R - POMORSKA RKCH"),
        QStringLiteral("12R - ŚLĄSKA RKCH"),
        QStringLiteral("13R - ŚWIĘTOKRZYSKA RKCH"),
        QStringLiteral("14R - WARMIŃSKO-MAZURSKA RKCH"),
        QStringLiteral("15R - WIELKOPOLSKA RKCH"),
        QStringLiteral("16R - ZACHODNIOPOMORSKA RKCH"),
        QStringLiteral("17B - BKCH SŁUŻB MUNDUROWYCH"),
    };
    return kasy;
}

QString KodKasyChorych(const QString& tekst) { return tekst.left(3); }

} // namespace employees
