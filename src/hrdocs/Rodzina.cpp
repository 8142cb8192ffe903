/*
 * Reads and writes an employee's family members through a recordset opened by OtworzRodzine.
 * OdczytajCzlonka maps the current row into DaneCzlonka, and NowyCzlonek adds a blank member under
 * a file-wide free number. ZapiszCzlonka locates a member by key and writes the form's values
 * while keeping the identity history, and UsunCzlonka deletes through UsunWiersz. Every write
 * opens its own db::Transaction and commits only after updateBatch returns.
 */
#include "hrdocs/Rodzina.h"

#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/WriteAsShown.h"
#include "hrdocs/Numeracja.h"

namespace hrdocs {

namespace {

const QString PRC_ID = QStringLiteral("PRC_ID");
const QString ROD_ID = QStringLiteral("ROD_ID");

// A Null value reads as an empty string, so the form and the history comparisons never see a Null
// text.
QString tekst(const db::Value& v) { return v.isNull() ? QString() : v.toText(); }

// Moves the cursor of `rs` to the member; returns false when `rs` has no such row.
bool naCzlonku(db::Recordset& rs, int prcId, int rodId)
{
    return rs.locate({db::eq(PRC_ID, prcId), db::eq(ROD_ID, rodId)});
}

} // namespace

int OpcjaZUS(const db::Value& v)
{
    if (v.isNull())
        return 0;
    const std::int64_t n = v.toInt();
    // Example: 2 stays 2, while 3 or -1 become 0.
    return n == 1 || n == 2 ? int(n) : 0;
}

bool Zaznaczone(const db::Value& v) { return tekst(v).compare(QLatin1String("T"), Qt::CaseInsensitive) == 0; }

QString WierszRodziny(const QString& imie, const QString& nazwisko)
{
    // An empty first name leaves only the surname, without the leading blank.
    return (imie + QLatin1Char(' ') + nazwisko).trimmed();
}

void OtworzRodzine(db::Database& db, db::Recordset& rs, int prcId)
{
    // his rows by their key
    const auto jego = core::WarunekKlucza({{PRC_ID, prcId}});
    rs.openTable(db, QStringLiteral("RODZINA"), jego.warunek, jego.wartosci);
    rs.setSort(QStringLiteral("PRC_ID, ROD_ID"));
    // The open already reads only his rows by key; the sort and the filter then order the cursor
    // by ROD_ID and keep it on him.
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
    // the lowest number free among the file's rows, read under the adding transaction's lock:
    // two desks adding at once store two members
    db::Transaction tx(db);
    const int nr = NumerWPliku(db, QStringLiteral("RODZINA"), PRC_ID, prcId, ROD_ID);
    rs.addNew();
    rs.setValue(PRC_ID, prcId);
    rs.setValue(ROD_ID, nr);
    rs.setValue(QStringLiteral("Naz"), nazwisko);
    // Every text is stored as "" rather than Null, the three dates as Null, and zcna and zcza as
    // 0.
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

bool ZapiszCzlonka(db::Database& db, db::Recordset& rs, int prcId, int rodId, const DaneCzlonka& d,
                   const std::function<bool(const QString&)>& jakPokazane)
{
    // This check runs before the transaction opens, so a missing member returns false with nothing
    // begun.
    if (!naCzlonku(rs, prcId, rodId))
        return false;
    // a field shown and left as it was: written only where the file still holds what was read
    const auto jak = [&jakPokazane](const char* pole) {
        // Each column asks the callback by its own name, so one box's state never affects another
        // column's write.
        return db::writeAsShown(jakPokazane && jakPokazane(QString::fromLatin1(pole)));
    };
    db::Transaction tx(db);
    const auto wpisz = [&](const char* pole, QString DaneCzlonka::*wartosc) {
        rs.setValue(QString::fromLatin1(pole), d.*wartosc, jak(pole));
    };
    // a text of the identity data: the stored one first goes into its s-field when the clerk
    // changed it
    const auto zHistoria = [&](const char* pole, const char* sPole, QString DaneCzlonka::*wartosc) {
        const QString p = QString::fromLatin1(pole);
        const db::Write w = jak(pole);
        // The stored text must be read before setValue replaces the field. Example: stored pesel
        // "A", form "B", checked write: spesel gets "A" and pesel gets "B".
        const QString stary = tekst(rs.value(p));
        if (w == db::Write::Checked && stary != d.*wartosc)
            rs.setValue(QString::fromLatin1(sPole), stary, db::Write::IfStillAsRead);
        rs.setValue(p, d.*wartosc, w);
    };
    zHistoria("Naz", "snaz", &DaneCzlonka::Naz);
    zHistoria("Imie", "simie", &DaneCzlonka::Imie);
    const db::Write wDaty = jak("data_ur");
    const QDate stara = rs.date(QStringLiteral("data_ur"));
    // A Null date on either side writes no sdata_ur. For texts, by contrast, "" against a value
    // counts as a change.
    if (wDaty == db::Write::Checked && stara.isValid() && d.data_ur.isValid() && stara != d.data_ur)
        rs.setValue(QStringLiteral("sdata_ur"), stara, db::Write::IfStillAsRead);
    rs.setValue(QStringLiteral("data_ur"), d.data_ur, wDaty);
    zHistoria("dowod_ser", "sdowod_ser", &DaneCzlonka::dowod_ser);
    zHistoria("dowod_nr", "sdowod_nr", &DaneCzlonka::dowod_nr);
    zHistoria("pesel", "spesel", &DaneCzlonka::pesel);
    wpisz("miasto", &DaneCzlonka::miasto);
    wpisz("Kod", &DaneCzlonka::Kod);
    wpisz("ulica", &DaneCzlonka::ulica);
    wpisz("nr_domu", &DaneCzlonka::nr_domu);
    wpisz("nr_miesz", &DaneCzlonka::nr_miesz);
    wpisz("telefon", &DaneCzlonka::telefon);
    wpisz("faks", &DaneCzlonka::faks);
    wpisz("inf_opis", &DaneCzlonka::inf_opis);
    zHistoria("Nip", "snip", &DaneCzlonka::Nip);
    wpisz("st_niespr", &DaneCzlonka::st_niespr);
    wpisz("kod_pokr", &DaneCzlonka::kod_pokr);
    const auto flaga = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("N"); };
    rs.setValue(QStringLiteral("wsp_gosp"), flaga(d.wsp_gosp), jak("wsp_gosp"));
    rs.setValue(QStringLiteral("wyl_utrz"), flaga(d.wyl_utrz), jak("wyl_utrz"));
    rs.setValue(QStringLiteral("d_ub_zdr"), d.d_ub_zdr, jak("d_ub_zdr"));
    // Options other than 1 and 2, such as -1 for none chosen, are stored as 0.
    rs.setValue(QStringLiteral("zcna"), d.zcna == 1 || d.zcna == 2 ? d.zcna : 0, jak("zcna"));
    rs.setValue(QStringLiteral("zcza"), d.zcza == 1 || d.zcza == 2 ? d.zcza : 0, jak("zcza"));
    // All fields go in one batch send; a throw from it skips the commit.
    rs.updateBatch();
    tx.commit();
    return true;
}

bool UsunCzlonka(db::Database& db, db::Recordset& rs, int prcId, int rodId)
{
    return UsunWiersz(db, rs, PRC_ID, prcId, ROD_ID, rodId);
}

} // namespace hrdocs
