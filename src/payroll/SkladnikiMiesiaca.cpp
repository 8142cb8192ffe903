#include "payroll/SkladnikiMiesiaca.h"

#include "db/Recordset.h"

namespace payroll {
namespace {

// Bit i-1 set exactly when element i (1..N-1) is true.
template <std::size_t N>
int maska(const std::array<bool, N>& flagi)
{
    int m = 0;
    for (std::size_t i = 1; i < N; ++i)
        if (flagi[i])
            m |= 1 << (i - 1);
    return m;
}

template <std::size_t N>
void rozpakuj(std::int64_t m, std::array<bool, N>& flagi)
{
    for (std::size_t i = 1; i < N; ++i)
        flagi[i] = (m >> (i - 1)) & 1;
}

} // namespace

QString KolumnaNazwy(int n) { return QStringLiteral("naz_%1").arg(n); }
QString KolumnaKodu(int n) { return QStringLiteral("kod_%1").arg(n); }

void ZapiszAktualneDane(db::Recordset& rsSZ_PL, db::Recordset& place, db::Recordset& placen, db::Recordset& placek)
{
    Skladniki s;
    WczytajSkladnikiPlac(rsSZ_PL, s);
    for (int n = 1; n <= 30; ++n) {
        placen.setValue(KolumnaNazwy(n), s.NazSp[n]);
        placek.setValue(KolumnaKodu(n), s.KodZusSp[n]);
    }
    for (int k = 1; k <= 15; ++k)
        placen.setValue(KolumnaNazwy(30 + k), s.NazSm[k]);
    place.setValue(QStringLiteral("br_sp"), maska(s.BrSp));
    place.setValue(QStringLiteral("zus_sp"), maska(s.ZusSp));
    place.setValue(QStringLiteral("ubzdr_sp"), maska(s.UbzdrSp));
    place.setValue(QStringLiteral("akt_sp"), maska(s.AktSp));
    place.setValue(QStringLiteral("br_sm"), maska(s.BrSm));
    place.setValue(QStringLiteral("zus_sm"), maska(s.ZusSm));
    place.setValue(QStringLiteral("ubzdr_sm"), maska(s.UbzdrSm));
    place.setValue(QStringLiteral("akt_sm"), maska(s.AktSm));
    place.updateBatch();
    placek.updateBatch();
    placen.updateBatch();
}

void WczytajSkladnikiMiesiaca(const db::Recordset& place, const db::Recordset& placen, SkladnikiMiesiaca& out)
{
    if (!place.onRow() || !placen.onRow())
        return;
    SkladnikiMiesiaca m;
    rozpakuj(place.integer(QStringLiteral("akt_sp")), m.AktSpMies);
    rozpakuj(place.integer(QStringLiteral("br_sp")), m.BrSpMies);
    rozpakuj(place.integer(QStringLiteral("zus_sp")), m.ZusSpMies);
    rozpakuj(place.integer(QStringLiteral("ubzdr_sp")), m.UbzdrSpMies);
    rozpakuj(place.integer(QStringLiteral("akt_sm")), m.AktSmMies);
    rozpakuj(place.integer(QStringLiteral("br_sm")), m.BrSmMies);
    rozpakuj(place.integer(QStringLiteral("zus_sm")), m.ZusSmMies);
    rozpakuj(place.integer(QStringLiteral("ubzdr_sm")), m.UbzdrSmMies);
    for (int n = 1; n <= 30; ++n)
        m.NazSpMies[n] = placen.value(KolumnaNazwy(n)).toText();
    for (int k = 1; k <= 15; ++k)
        m.NazSmMies[k] = placen.value(KolumnaNazwy(30 + k)).toText();
    out = std::move(m);
}

} // namespace payroll
