#include "core/Rozne.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "config/Stale.h"
#include "config/modKonfig.h"
#include "core/CoreSchema.h"
#include "core/DataEnvironment.h"
#include "db/Recordset.h"

#include <cmath>

namespace core {

namespace {

bool cyfra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// One part of a date text read leniently: leading number, blanks skipped, nothing numeric
// is 0. A part that is not a whole number (".5") gives nullopt.
std::optional<int> czescDaty(const QString& tekst, int od, int dlugosc)
{
    const double v = conv::val(QStringView(tekst).mid(od, dlugosc));
    if (v != std::floor(v) || std::abs(v) > 1e6)
        return std::nullopt;
    return int(v);
}

} // namespace

int DniWMiesiacu(int rok, int miesiac)
{
    for (int d = 31; d > 28; --d)
        if (conv::dateSerial(rok, miesiac, d).day() == d)
            return d;
    return 28;
}

QString NazwaMiesiaca(int miesiac) { return conv::monthName(miesiac); }

QString UsunieteHaslo(DataEnvironment& de)
{
    de.command(QStringLiteral("KON")).requireOpen();
    QString tekst;
    config::PobierzStala(de.rsKON, 998, QString(), &tekst);
    return tekst;
}

std::optional<PoprawionaData> MaskaDaty(const QString& t)
{
    // ch(i): character i (1-based) or a null QChar past the end; foreign: present, no digit.
    auto ch = [&](int i) { return i <= t.size() ? t[i - 1] : QChar(); };
    auto jest = [&](int i) { return i <= t.size(); };
    auto obcy = [&](int i) { return jest(i) && !cyfra(ch(i)); };
    auto ukosnik = [&](int i) { return jest(i) && ch(i) == QLatin1Char('/'); };
    auto poczatek = [&](int n) { return t.left(n); };
    const QString slash = QStringLiteral("/");

    if (obcy(1))
        return PoprawionaData{QString(), 0};
    if (ukosnik(2))
        return PoprawionaData{QStringLiteral("0") + ch(1) + slash, 3};
    if (obcy(2))
        return PoprawionaData{QString(), 0};
    if (jest(3) && !ukosnik(3))
        return PoprawionaData{poczatek(2) + slash, 3};
    if (obcy(4))
        return PoprawionaData{poczatek(2) + slash, 3};
    if (ukosnik(5))
        return PoprawionaData{poczatek(3) + QStringLiteral("0") + ch(4) + slash, 6};
    if (obcy(5))
        return PoprawionaData{poczatek(2) + slash, 3};
    if (jest(6) && !ukosnik(6))
        return PoprawionaData{poczatek(5) + slash, 6};
    for (int i = 7; i <= 10; ++i)
        if (obcy(i))
            return PoprawionaData{poczatek(6), 6};
    return std::nullopt;
}

bool SprawdzDate(const QString& tekst)
{
    const auto d = czescDaty(tekst, 0, 2);
    const auto m = czescDaty(tekst, 3, 2);
    const auto r = czescDaty(tekst, 6, 4);
    // A year below 100 would be taken as 19xx or 20xx and so never comes back unchanged.
    if (!d || !m || !r || *r < 100)
        return false;
    const QDate data = conv::dateSerial(*r, *m, *d);
    return data.isValid() && data.day() == *d && data.month() == *m && data.year() == *r;
}

int DniRobocze(DataEnvironment& de, const config::Stale& stale, int miesiac, int rok, int prcId, bool ogolny)
{
    de.command(QStringLiteral("KALENDARZ")).requireOpen();
    db::Recordset& rs = de.rsKALENDARZ;
    rs.setSort(QStringLiteral("PRCID, ROK, MIES"));

    auto miesiacKalendarza = [&](int prc) {
        return rs.locate({db::eq(QStringLiteral("PrcId"), prc), db::eq(QStringLiteral("Rok"), rok),
                          db::eq(QStringLiteral("Mies"), miesiac)});
    };
    bool znaleziony = false;
    if (rs.recordCount() > 0) {
        znaleziony = miesiacKalendarza(ogolny ? 0 : prcId);
        if (!znaleziony && !ogolny)
            znaleziony = miesiacKalendarza(0);
    }

    int dni = 0;
    if (znaleziony) {
        for (int d = 1; d <= 31; ++d) {
            const db::Value kod = rs.value(KalendarzKodDnia(d));
            if (!kod.isNull() && kod.toInt() == 0)
                ++dni;
        }
        return dni;
    }
    const int ileDni = DniWMiesiacu(rok, miesiac);
    for (int d = 1; d <= ileDni; ++d) {
        const int dzienTygodnia = conv::dateSerial(rok, miesiac, d).dayOfWeek(); // 1 Monday .. 7 Sunday
        if (dzienTygodnia <= 5 || (dzienTygodnia == 6 && stale.WliczSobDoUrl))
            ++dni;
    }
    return dni;
}

} // namespace core
