#include "hrdocs/Rodzina.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "hrdocs/Numeracja.h"

namespace hrdocs {

namespace {

const QString PRC_ID = QStringLiteral("PRC_ID");
const QString ROD_ID = QStringLiteral("ROD_ID");

QString tekst(const db::Value& v) { return v.isNull() ? QString() : v.toText(); }

bool naCzlonku(db::Recordset& rs, int prcId, int rodId)
{
    return rs.locate({db::eq(PRC_ID, prcId), db::eq(ROD_ID, rodId)});
}

// Writes a text of the identity data, first keeping the stored one in its s-field when the
// two differ.
void zHistoria(db::Recordset& rs, const QString& pole, const QString& sPole, const QString& nowy)
{
    const QString stary = tekst(rs.value(pole));
    if (stary != nowy)
        rs.setValue(sPole, stary);
    rs.setValue(pole, nowy);
}

} // namespace

int OpcjaZUS(const db::Value& v)
{
    if (v.isNull())
        return 0;
    const std::int64_t n = v.toInt();
    return n == 1 || n == 2 ? int(n) : 0;
}

bool Zaznaczone(const db::Value& v) { return tekst(v).compare(QLatin1String("T"), Qt::CaseInsensitive) == 0; }

QString WierszRodziny(const QString& imie, const QString& nazwisko)
{
    return (imie + QLatin1Char(' ') + nazwisko).trimmed();
}

void OtworzRodzine(db::Database& db, db::Recordset& rs, int prcId)
{
    rs.openTable(db, QStringLiteral("RODZINA"), QStringLiteral("PRC_ID = ?"), {prcId});
    rs.setSort(QStringLiteral("PRC_ID, ROD_ID"));
    rs.setFilter(db::eq(PRC_ID, prcId));
}

DaneCzlonka OdczytajCzlonka(const db::Recordset& rs)
{
    auto t = [&rs](const char* pole) { return tekst(rs.value(QString::fromLatin1(pole))); };
    DaneCzlonka d;
    d.Naz = t("Naz");
    d.Imie = t("Imie");
    d.data_ur = rs.date(QStringLiteral("data_ur"));
    d.pesel = t("pesel");
    d.Nip = t("Nip");
    d.dowod_ser = t("dowod_ser");
    d.dowod_nr = t("dowod_nr");
    d.ulica = t("ulica");
    d.nr_domu = t("nr_domu");
    d.nr_miesz = t("nr_miesz");
    d.miasto = t("miasto");
    d.Kod = t("Kod");
    d.telefon = t("telefon");
    d.faks = t("faks");
    d.kod_pokr = t("kod_pokr");
    d.st_niespr = t("st_niespr");
    d.wyl_utrz = Zaznaczone(rs.value(QStringLiteral("wyl_utrz")));
    d.wsp_gosp = Zaznaczone(rs.value(QStringLiteral("wsp_gosp")));
    d.d_ub_zdr = rs.date(QStringLiteral("d_ub_zdr"));
    d.zcna = OpcjaZUS(rs.value(QStringLiteral("zcna")));
    d.zcza = OpcjaZUS(rs.value(QStringLiteral("zcza")));
    d.inf_opis = t("inf_opis");
    return d;
}

int WolnyNumer(const db::Recordset& rs, int prcId) { return PierwszyWolnyNumer(rs, PRC_ID, prcId, ROD_ID); }

int NowyCzlonek(db::Database& db, db::Recordset& rs, int prcId, const QString& nazwisko)
{
    const int nr = WolnyNumer(rs, prcId);
    db::Transaction tx(db);
    rs.addNew();
    rs.setValue(PRC_ID, prcId);
    rs.setValue(ROD_ID, nr);
    rs.setValue(QStringLiteral("Naz"), nazwisko);
    for (const char* pole :
         {"Imie",     "dowod_ser", "dowod_nr", "pesel",   "Nip",        "ulica",     "nr_domu",  "nr_miesz",
          "miasto",   "Kod",       "gm_dz",    "telefon", "faks",       "inf_opis",  "kod_pokr", "st_niespr",
          "wsp_gosp", "wyl_utrz",  "snaz",     "simie",   "sdowod_ser", "sdowod_nr", "spesel",   "snip"})
        rs.setValue(QString::fromLatin1(pole), QString());
    for (const char* pole : {"data_ur", "sdata_ur", "d_ub_zdr"})
        rs.setValue(QString::fromLatin1(pole), db::null);
    rs.setValue(QStringLiteral("zcna"), 0);
    rs.setValue(QStringLiteral("zcza"), 0);
    rs.updateBatch();
    tx.commit();
    return nr;
}

bool ZapiszCzlonka(db::Database& db, db::Recordset& rs, int prcId, int rodId, const DaneCzlonka& d)
{
    if (!naCzlonku(rs, prcId, rodId))
        return false;
    db::Transaction tx(db);
    zHistoria(rs, QStringLiteral("Naz"), QStringLiteral("snaz"), d.Naz);
    zHistoria(rs, QStringLiteral("Imie"), QStringLiteral("simie"), d.Imie);
    const QDate stara = rs.date(QStringLiteral("data_ur"));
    if (stara.isValid() && d.data_ur.isValid() && stara != d.data_ur)
        rs.setValue(QStringLiteral("sdata_ur"), stara);
    rs.setValue(QStringLiteral("data_ur"), d.data_ur);
    zHistoria(rs, QStringLiteral("dowod_ser"), QStringLiteral("sdowod_ser"), d.dowod_ser);
    zHistoria(rs, QStringLiteral("dowod_nr"), QStringLiteral("sdowod_nr"), d.dowod_nr);
    zHistoria(rs, QStringLiteral("pesel"), QStringLiteral("spesel"), d.pesel);
    for (const auto& [pole, wartosc] : {std::pair{"miasto", d.miasto},
                                        {"Kod", d.Kod},
                                        {"ulica", d.ulica},
                                        {"nr_domu", d.nr_domu},
                                        {"nr_miesz", d.nr_miesz},
                                        {"telefon", d.telefon},
                                        {"faks", d.faks},
                                        {"inf_opis", d.inf_opis}})
        rs.setValue(QString::fromLatin1(pole), wartosc);
    zHistoria(rs, QStringLiteral("Nip"), QStringLiteral("snip"), d.Nip);
    rs.setValue(QStringLiteral("st_niespr"), d.st_niespr);
    rs.setValue(QStringLiteral("kod_pokr"), d.kod_pokr);
    rs.setValue(QStringLiteral("wsp_gosp"), d.wsp_gosp ? QStringLiteral("T") : QStringLiteral("N"));
    rs.setValue(QStringLiteral("wyl_utrz"), d.wyl_utrz ? QStringLiteral("T") : QStringLiteral("N"));
    rs.setValue(QStringLiteral("d_ub_zdr"), d.d_ub_zdr);
    rs.setValue(QStringLiteral("zcna"), d.zcna == 1 || d.zcna == 2 ? d.zcna : 0);
    rs.setValue(QStringLiteral("zcza"), d.zcza == 1 || d.zcza == 2 ? d.zcza : 0);
    rs.updateBatch();
    tx.commit();
    return true;
}

bool UsunCzlonka(db::Database& db, db::Recordset& rs, int prcId, int rodId)
{
    return UsunWiersz(db, rs, PRC_ID, prcId, ROD_ID, rodId);
}

} // namespace hrdocs
