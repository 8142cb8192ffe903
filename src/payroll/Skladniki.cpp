#include "payroll/Skladniki.h"

#include "db/DataError.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

namespace payroll {
namespace {

QString requiredText(const db::Recordset& rs, const QString& field, int nr)
{
    const db::Value v = rs.value(field);
    if (v.isNull())
        throw db::DataError(QStringLiteral("SZ_PL: pole %1 składnika %2 jest puste").arg(field).arg(nr));
    return v.toText();
}

bool flag(const db::Recordset& rs, const QString& field, int nr) { return FlagaSkladnika(requiredText(rs, field, nr)); }

QString flagText(bool set) { return set ? QStringLiteral("T") : QStringLiteral("N"); }

void findComponent(db::Recordset& rs, int nr)
{
    if (!rs.findFirst(db::eq(QStringLiteral("NR"), nr)))
        throw db::DataError(QStringLiteral("SZ_PL: brak składnika %1").arg(nr));
}

} // namespace

bool FlagaSkladnika(const QString& tekst) { return tekst.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0; }

void WczytajSkladnikiPlac(db::Recordset& rs, Skladniki& out)
{
    Skladniki s;
    for (int n = 1; n <= 30; ++n) {
        findComponent(rs, n);
        s.AktSp[n] = flag(rs, QStringLiteral("Akt"), n);
        s.BrSp[n] = flag(rs, QStringLiteral("Brutto"), n);
        s.UbzdrSp[n] = flag(rs, QStringLiteral("Ubzdr"), n);
        s.ZusSp[n] = flag(rs, QStringLiteral("Zus"), n);
        s.NazSp[n] = requiredText(rs, QStringLiteral("naz_sk"), n);
        s.KodZusSp[n] = requiredText(rs, QStringLiteral("KodZUS"), n);
        s.KodSwPrzSp[n] = requiredText(rs, QStringLiteral("kodswprz"), n);
    }
    for (int n = 31; n <= 45; ++n) {
        findComponent(rs, n);
        const int m = n - 30;
        s.AktSm[m] = flag(rs, QStringLiteral("Akt"), n);
        s.BrSm[m] = flag(rs, QStringLiteral("Brutto"), n);
        s.UbzdrSm[m] = flag(rs, QStringLiteral("Ubzdr"), n);
        s.ZusSm[m] = flag(rs, QStringLiteral("Zus"), n);
        s.NazSm[m] = requiredText(rs, QStringLiteral("naz_sk"), n);
    }
    out = std::move(s);
}

void ZapiszSkladnikiPlac(db::Database& db, db::Recordset& rs, const Skladniki& s)
{
    db::Transaction tr(db);
    tr.enlist(rs); // a row found missing half-way leaves no edits pending
    auto flagi = [&rs](bool br, bool zus, bool ubzdr, bool akt) {
        rs.setValue(QStringLiteral("Brutto"), flagText(br));
        rs.setValue(QStringLiteral("Zus"), flagText(zus));
        rs.setValue(QStringLiteral("Ubzdr"), flagText(ubzdr));
        rs.setValue(QStringLiteral("Akt"), flagText(akt));
    };
    for (int n = 1; n <= 30; ++n) {
        findComponent(rs, n);
        rs.setValue(QStringLiteral("naz_sk"), s.NazSp[n]);
        rs.setValue(QStringLiteral("KodZUS"), s.KodZusSp[n]);
        rs.setValue(QStringLiteral("kodswprz"), s.KodSwPrzSp[n]);
        flagi(s.BrSp[n], s.ZusSp[n], s.UbzdrSp[n], s.AktSp[n]);
    }
    for (int m = 1; m <= 15; ++m) {
        findComponent(rs, m + 30);
        rs.setValue(QStringLiteral("naz_sk"), s.NazSm[m]);
        flagi(s.BrSm[m], s.ZusSm[m], s.UbzdrSm[m], s.AktSm[m]);
    }
    rs.updateBatch();
    tr.commit();
}

} // namespace payroll
