#include "hrdocs/UmowaOPrace.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "config/Stale.h"
#include "core/KwotaSlownie.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/WriteAsShown.h"
#include "hrdocs/Numeracja.h"

namespace hrdocs {

namespace {

const QString PRC_ID_UMOWY = QStringLiteral("prc_id");
const QString UM_ID = QStringLiteral("um_id");

// The text of a text column; "" for Null.
QString tekstUmowy(const db::Value& v) { return v.isNull() ? QString() : v.toText(); }

// The PRACDP or PRACPR row of an employee, read by key; at the end when there is none.
void otworzPracownika(db::Database& db, db::Recordset& r, const QString& tabela, int prcId)
{
    const auto jego = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}});
    r.openTable(db, tabela, jego.warunek, jego.wartosci);
}

// The derived texts from the values the row holds now.
void wyprowadz(db::Recordset& rs)
{
    rs.setValue(QStringLiteral("etatstr"),
                EtatStr(rs.value(QStringLiteral("etat")), rs.value(QStringLiteral("etat2"))));
    rs.setValue(QStringLiteral("Slownie"), SlowniePlacy(rs.value(QStringLiteral("placa_zas"))));
    rs.setValue(QStringLiteral("najakiczas"),
                NaJakiCzas(rs.date(QStringLiteral("umowa_od")), rs.date(QStringLiteral("umowa_do"))));
}

bool naUmowie(db::Recordset& rs, int prcId, int umId)
{
    return rs.locate({db::eq(PRC_ID_UMOWY, prcId), db::eq(UM_ID, umId)});
}

} // namespace

QString NaJakiCzas(const QDate& od, const QDate& do_)
{
    if (!od.isValid())
        return do_.isValid() ? QStringLiteral("na czas do ") + conv::formatDate(do_) : QString();
    if (do_.isValid())
        return QStringLiteral("na czas określony od %1 do %2").arg(conv::formatDate(od), conv::formatDate(do_));
    return QStringLiteral("na czas nieokreślony od ") + conv::formatDate(od);
}

QString LiczbaZeZnakiem(const db::Value& liczba)
{
    if (liczba.isNull())
        return {};
    const double x = liczba.toDouble();
    QString s = conv::generalForm(x).replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return x < 0 ? s : QLatin1Char(' ') + s;
}

QString EtatStr(const db::Value& etat, const db::Value& etat2)
{
    if (!etat.isNull() && !etat2.isNull() && etat.toDouble() == 1.0 && etat2.toDouble() == 1.0)
        return QStringLiteral("1 etat");
    return LiczbaZeZnakiem(etat) + QLatin1Char('/') + LiczbaZeZnakiem(etat2)
           + QStringLiteral(" pełnego wymiaru czasu pracy");
}

QString SlowniePlacy(const db::Value& placa)
{
    if (placa.isNull() || placa.toMoney() <= Currency())
        return {};
    return core::KwotaSlownie(placa.toMoney());
}

QString NazwaFirmy(const config::Stale& stale)
{
    const auto& f = stale.DaneFirmy; // element k is setting 300 + k
    return (f[0] + QLatin1Char(' ') + f[1] + QLatin1Char(' ') + f[4] + QLatin1Char(' ') + f[3]).trimmed().left(200);
}

DaneUmowy OdczytajUmowe(const db::Recordset& rs)
{
    auto t = [&rs](const char* pole) { return tekstUmowy(rs.value(QString::fromLatin1(pole))); };
    auto liczba = [&rs](const char* pole) {
        const db::Value v = rs.value(QString::fromLatin1(pole));
        return v.isNull() ? QString() : conv::generalForm(v.toDouble());
    };
    DaneUmowy d;
    d.Imie_1 = t("Imie_1");
    d.Naz = t("Naz");
    d.data_umowy = rs.date(QStringLiteral("data_umowy"));
    d.umowa_od = rs.date(QStringLiteral("umowa_od"));
    d.umowa_do = rs.date(QStringLiteral("umowa_do"));
    d.data_zatr = rs.date(QStringLiteral("data_zatr"));
    d.zawod_2 = t("zawod_2");
    d.specjaln = t("specjaln");
    d.etat = liczba("etat");
    d.etat2 = liczba("etat2");
    const db::Value placa = rs.value(QStringLiteral("placa_zas"));
    d.placa_zas = placa.isNull() ? QString() : conv::formatFixed(placa.toMoney());
    d.warzatr = t("warzatr");
    d.ulica = t("ulica");
    d.nr_domu = t("nr_domu");
    d.nr_miesz = t("nr_miesz");
    d.Kod = t("Kod");
    d.miasto = t("miasto");
    d.mp_id = rs.value(QStringLiteral("mp_id"));
    d.nazwafirmy = t("nazwafirmy");
    d.regon = t("regon");
    d.ekd = t("ekd");
    d.Opis = t("Opis");
    return d;
}

db::Value LiczbaZPola(const QString& tekstUmowy)
{
    const std::optional<Currency> v = conv::parseNumeric(tekstUmowy);
    return v ? db::Value(v->toDouble()) : db::Value(db::null);
}

db::Value KwotaZPola(const QString& tekstUmowy)
{
    const std::optional<Currency> v = conv::parseNumeric(tekstUmowy);
    return v ? db::Value(*v) : db::Value(db::null);
}

int WolnyNr(const db::Recordset& rs, int prcId) { return PierwszyWolnyNumer(rs, PRC_ID_UMOWY, prcId, UM_ID); }

int NowaUmowa(db::Database& db, db::Recordset& rs, const config::Stale& stale, int prcId, const QDate& dzis)
{
    db::Recordset dp, pr;
    otworzPracownika(db, dp, QStringLiteral("PRACDP"), prcId);
    otworzPracownika(db, pr, QStringLiteral("PRACPR"), prcId);
    // A missing row reads as Null everywhere.
    auto z = [](const db::Recordset& r, const char* pole) {
        return r.onRow() ? r.value(QString::fromLatin1(pole)) : db::Value();
    };

    db::Transaction tx(db);
    const int umId = NumerWPliku(db, QStringLiteral("UMOP"), PRC_ID_UMOWY, prcId, UM_ID);
    rs.addNew();
    rs.setValue(UM_ID, umId);
    rs.setValue(PRC_ID_UMOWY, prcId);
    for (const char* pole : {"Naz", "Imie_1", "ulica", "nr_domu", "nr_miesz", "Kod", "miasto"})
        rs.setValue(QString::fromLatin1(pole), tekstUmowy(z(dp, pole)));
    for (const char* pole : {"data_zatr", "umowa_od", "umowa_do"})
        rs.setValue(QString::fromLatin1(pole), z(pr, pole));
    for (const char* pole : {"zawod_2", "specjaln"})
        rs.setValue(QString::fromLatin1(pole), tekstUmowy(z(pr, pole)));
    rs.setValue(QStringLiteral("data_umowy"), dzis);
    for (const char* pole : {"etat", "etat2", "placa_zas"})
        rs.setValue(QString::fromLatin1(pole), z(pr, pole));
    rs.setValue(QStringLiteral("placa_zasb"), Currency());
    rs.setValue(QStringLiteral("warzatr"), QString());
    rs.setValue(QStringLiteral("mp_id"), z(pr, "mp_id"));
    rs.setValue(QStringLiteral("nazwafirmy"), NazwaFirmy(stale));
    rs.setValue(QStringLiteral("regon"), stale.DaneFirmy[7]);
    rs.setValue(QStringLiteral("ekd"), stale.DaneFirmy[8]);
    rs.setValue(QStringLiteral("Opis"), QString());
    wyprowadz(rs);
    rs.updateBatch();
    tx.commit();
    return umId;
}

namespace {

// The contract as the window writes it, in the order the register writes the fields.
std::vector<std::pair<QString, db::Value>> polaUmowy(const DaneUmowy& d)
{
    return {
        {QStringLiteral("Imie_1"), d.Imie_1},
        {QStringLiteral("Naz"), d.Naz},
        {QStringLiteral("data_umowy"), d.data_umowy},
        {QStringLiteral("umowa_od"), d.umowa_od},
        {QStringLiteral("umowa_do"), d.umowa_do},
        {QStringLiteral("data_zatr"), d.data_zatr},
        {QStringLiteral("zawod_2"), d.zawod_2},
        {QStringLiteral("specjaln"), d.specjaln},
        {QStringLiteral("etat"), LiczbaZPola(d.etat)},
        {QStringLiteral("etat2"), LiczbaZPola(d.etat2)},
        {QStringLiteral("placa_zas"), KwotaZPola(d.placa_zas)},
        {QStringLiteral("warzatr"), d.warzatr},
        {QStringLiteral("ulica"), d.ulica},
        {QStringLiteral("nr_domu"), d.nr_domu},
        {QStringLiteral("nr_miesz"), d.nr_miesz},
        {QStringLiteral("Kod"), d.Kod},
        {QStringLiteral("miasto"), d.miasto},
        {QStringLiteral("mp_id"), d.mp_id.isNull() ? db::Value(0) : d.mp_id},
        {QStringLiteral("nazwafirmy"), d.nazwafirmy},
        {QStringLiteral("regon"), d.regon},
        {QStringLiteral("ekd"), d.ekd},
        {QStringLiteral("Opis"), d.Opis},
    };
}

} // namespace

bool ZapiszUmowe(db::Database& db, db::Recordset& rs, int prcId, int umId, const DaneUmowy& d,
                 const std::function<bool(const QString&)>& jakPokazane)
{
    if (!naUmowie(rs, prcId, umId))
        return false;
    db::Transaction tx(db);
    for (const auto& [pole, wartosc] : polaUmowy(d))
        rs.setValue(pole, wartosc, db::writeAsShown(jakPokazane && jakPokazane(pole)));
    if (!jakPokazane) {
        wyprowadz(rs);
        rs.updateBatch();
        tx.commit();
        return true;
    }
    rs.updateBatch();
    // The derived texts from the row as the file holds it now, in this transaction: a field
    // the clerk left alone may hold another desk's value, and the texts then agree with both.
    const auto umowa = core::WarunekKlucza({{PRC_ID_UMOWY, prcId}, {UM_ID, umId}});
    const auto wiersz = db.query(
        QStringLiteral("SELECT etat, etat2, placa_zas, umowa_od, umowa_do FROM UMOP") + umowa.sql, umowa.wartosci);
    if (!wiersz.empty()) {
        const auto& w = wiersz.front();
        std::vector<db::Value> wartosci{EtatStr(w[0], w[1]), SlowniePlacy(w[2]),
                                        NaJakiCzas(w[3].toDate(), w[4].toDate())};
        wartosci.insert(wartosci.end(), umowa.wartosci.begin(), umowa.wartosci.end());
        db.exec(QStringLiteral("UPDATE UMOP SET etatstr = ?, Slownie = ?, najakiczas = ?") + umowa.sql, wartosci);
    }
    tx.commit();
    return true;
}

bool UsunUmowe(db::Database& db, db::Recordset& rs, int prcId, int umId)
{
    return UsunWiersz(db, rs, PRC_ID_UMOWY, prcId, UM_ID, umId);
}

bool MiejscePracyIstnieje(db::Database& db, const db::Value& mpId)
{
    if (mpId.isNull() || mpId.toInt() == 0)
        return false;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM M_PRACY WHERE MP_ID = ?"), {mpId}).toInt() > 0;
}

} // namespace hrdocs
