#include "zus/dra/RejestrDRA.h"

#include "common/Failure.h"
#include "common/Format.h"
#include "common/LataDat.h"
#include "common/NumberReading.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/WriteAsShown.h"

#include <functional>

namespace zus {

namespace {

using R = RodzajPola;

PoleDRA kwota(const char* pole, const char* kolumna, int strona)
{
    return {QString::fromLatin1(pole), QString::fromLatin1(kolumna), R::Kwota, strona, 9};
}

const QString RokMies = QStringLiteral("ROKMIES");
const QString IdDekl = QStringLiteral("ID_DEKL");

} // namespace

const std::array<PoleDRA, 40> PolaDRA = {
    PoleDRA{QStringLiteral("txtNumer"), IdDekl, R::Numer, 0, 2},
    {QStringLiteral("txtMies"), RokMies, R::Miesiac, 0, 2},
    {QStringLiteral("txtRok"), RokMies, R::Rok, 0, 4},
    {QStringLiteral("txtNaglMies"), QStringLiteral("mies_tyt"), R::Tekst, 0, 2},
    {QStringLiteral("txtNaglRok"), QStringLiteral("rok_tyt"), R::Tekst, 0, 4},
    {QStringLiteral("txtTermin"), QStringLiteral("termin"), R::Termin, 0, 1},
    {QStringLiteral("txtLiczbaUbezp"), QStringLiteral("il_ub"), R::LiczbaUbezp, 0, 6},
    {QStringLiteral("txtSrLiczbaPrac"), QStringLiteral("sr_il_ub"), R::SrLiczba, 0, 8},
    {QStringLiteral("txtProcentFw"), QStringLiteral("fw_stopa"), R::Kwota, 0, 5},
    kwota("txtEM_UB", "Feprc", 1),
    kwota("txtEM_PL", "Feprd", 1),
    kwota("txtEM_BP", "febudpan", 1),
    kwota("txtEM_PFRON", "fepfron", 1),
    kwota("txtEM_FK", "fefunkos", 1),
    kwota("txtRE_UB", "Frprc", 1),
    kwota("txtRE_PL", "Frprd", 1),
    kwota("txtRE_BP", "frbudpan", 1),
    kwota("txtRE_PFRON", "frpfron", 1),
    kwota("txtRE_FK", "frfunkos", 1),
    kwota("txtCH_UB", "FcPrc", 2),
    kwota("txtCH_PFRON", "fcpfron", 2),
    kwota("txtWY_UB", "fwprc", 2),
    kwota("txtWY_PL", "fwprd", 2),
    kwota("txtWY_PFRON", "fwpfron", 2),
    kwota("txtWY_FK", "fwfunkos", 2),
    kwota("txtKwotaCH", "WypFc", 3),
    kwota("txtKwotaCH_PL", "nalprdfc", 3),
    kwota("txtKwotaWY", "wypfw", 3),
    kwota("txtKwotaBP", "wypbudpan", 3),
    kwota("txtKwota_przek", "ubzdrprd", 4),
    kwota("txtKwota_fin_FK", "ubzdrfunko", 4),
    kwota("txtKwota_wyn_PL", "wynubzdr", 4),
    kwota("txtKwota_nal_FP", "fp_skl", 4),
    kwota("txtKwota_nal_FGSP", "fgsp_skl", 4),
    kwota("txtDoplata_SP", "ubspdop", 5),
    kwota("txtDoplata_ZDR", "ubzdrdop", 5),
    kwota("txtDoplata_FPFGSP", "fpfgspdop", 5),
    {QStringLiteral("txtID"), QStringLiteral("id_deklarp"), R::Tekst, 5, 8},
    {QStringLiteral("txtNrDecyzji"), QStringLiteral("zndpokon"), R::Tekst, 5, 12},
    {QStringLiteral("txtInfo"), QStringLiteral("inf_opis"), R::Tekst, -1, 0},
};

bool SprawdzanyPrzyWyjsciu(const PoleDRA& p)
{
    return p.rodzaj == R::Kwota || p.rodzaj == R::LiczbaUbezp || p.rodzaj == R::SrLiczba;
}

QString EtykietaDRA(const KluczDRA& k) { return k.rokMies + k.idDekl; }

namespace {

KluczDRA kluczWiersza(const db::Recordset& rs) { return {rs.text(RokMies), rs.text(IdDekl)}; }

std::vector<db::Cond> warunek(const KluczDRA& k) { return {db::eq(RokMies, k.rokMies), db::eq(IdDekl, k.idDekl)}; }

bool ustaw(db::Recordset& rs, const KluczDRA& k) { return rs.locate(warunek(k)); }

QString pokaz(const db::Recordset& rs, const PoleDRA& p)
{
    const db::Value v = rs.value(p.kolumna);
    switch (p.rodzaj) {
    case R::Rok:
        return v.toText().left(4);
    case R::Miesiac:
        return v.toText().right(2);
    case R::Termin:
    case R::LiczbaUbezp:
        return v.isNull() ? QStringLiteral("0") : conv::formatInt(v.toInt());
    case R::SrLiczba:
        return v.isNull() ? QStringLiteral("0") : conv::generalForm(v.toDouble());
    case R::Kwota:
        return conv::formatFixed(v.isNull() ? Currency() : v.toMoney());
    case R::Tekst:
    case R::Numer:
        break;
    }
    return v.toText();
}

bool flaga(const db::Recordset& rs, const QString& kolumna)
{
    return rs.text(kolumna).compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
}

QString tekstFlagi(bool t) { return t ? QStringLiteral("T") : QStringLiteral("N"); }

QString tekst(const WidokDRA& w, const QString& pole)
{
    const auto it = w.teksty.find(pole);
    return it == w.teksty.end() ? QString() : it->second;
}

// A number box's value with `miejsca` decimals: 0 for a text that is no number (the leave
// rule makes it "0"); a number beyond the money range is refused, never stored as 0.
Currency liczbaPola(const PoleDRA& p, const QString& t, int miejsca)
{
    if (!conv::isNumeric(t))
        return Currency();
    const std::optional<Currency> v = conv::parseNumeric(t, miejsca);
    if (!v)
        throw common::MoneyRangeError(p.kolumna + QStringLiteral(": ") + t);
    return *v;
}

db::Value doZapisu(const PoleDRA& p, const QString& t)
{
    switch (p.rodzaj) {
    case R::Termin:
        return SprawdzTermin(t).toInt();
    case R::LiczbaUbezp: {
        const std::optional<std::int32_t> n = conv::cInt32(conv::valMoney(t));
        if (!n)
            throw common::MoneyRangeError(p.kolumna + QStringLiteral(": ") + t);
        return std::int64_t(*n);
    }
    case R::SrLiczba:
        return liczbaPola(p, t, 4).toDouble();
    case R::Kwota:
        return liczbaPola(p, t, 2);
    case R::Tekst:
    case R::Numer:
    case R::Rok:
    case R::Miesiac:
        break;
    }
    return t;
}

} // namespace

void OtworzZUS(db::Database& db, db::Recordset& rs)
{
    rs.close();
    rs.openTable(db, QStringLiteral("ZUS"));
    rs.setSort(QStringLiteral("ROKMIES, ID_DEKL"));
}

QStringList EtykietyDRA(db::Recordset& rs)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << EtykietaDRA(kluczWiersza(rs));
    return out;
}

std::optional<KluczDRA> ZnajdzDRA(const db::Recordset& rs, const QString& etykieta)
{
    if (etykieta.size() != 8)
        return std::nullopt;
    const KluczDRA k{etykieta.left(6), etykieta.right(2)};
    if (!rs.exists(warunek(k)))
        return std::nullopt;
    return k;
}

bool IstniejeDRA(db::Database& db, const KluczDRA& k)
{
    return core::JestWPliku(db, QStringLiteral("ZUS"), {{RokMies, k.rokMies}, {IdDekl, k.idDekl}});
}

std::optional<WidokDRA> CzytajDRA(db::Recordset& rs, const KluczDRA& k)
{
    if (!ustaw(rs, k))
        return std::nullopt;
    WidokDRA w;
    for (const PoleDRA& p : PolaDRA)
        w.teksty[p.pole] = pokaz(rs, p);
    w.zpchr = flaga(rs, QStringLiteral("zpchr"));
    w.kedu = flaga(rs, QStringLiteral("kedu"));
    w.dzial = rs.text(QStringLiteral("dzial"));
    return w;
}

QString CzyKwota(const QString& tekst) { return conv::isNumeric(tekst) ? tekst : QStringLiteral("0"); }

QString SprawdzTermin(const QString& tekst)
{
    if (tekst == QLatin1String("1") || tekst == QLatin1String("2") || tekst == QLatin1String("3"))
        return tekst;
    return QStringLiteral("0");
}

std::optional<int> LiczbaCalkowita(const QString& tekst, int od, int do_)
{
    // A whole number is typed with its digits: the numeric test reads an exponent, a key box
    // and a settlement period do not ("1e1" is not October).
    if (tekst.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    const std::optional<Currency> v = conv::parseNumeric(tekst);
    if (!v || v->roundTo(0) != *v)
        return std::nullopt;
    const std::optional<std::int32_t> n = conv::cInt32(*v);
    if (!n || *n < od || *n > do_)
        return std::nullopt;
    return *n;
}

std::optional<KluczDRA> KluczZTekstow(const QString& rok, const QString& miesiac, const QString& numer)
{
    const std::optional<int> r = LiczbaCalkowita(rok, common::PierwszyRok, 9999);
    const std::optional<int> m = LiczbaCalkowita(miesiac, 1, 12);
    const std::optional<int> n = LiczbaCalkowita(numer, 0, 99);
    if (!r || !m || !n)
        return std::nullopt;
    return KluczDRA{conv::formatInt(*r, 4) + conv::formatInt(*m, 2), conv::formatInt(*n, 2)};
}

WynikZapisu ZapiszDRA(db::Recordset& rs, const KluczDRA& pokazany, const WidokDRA& w,
                      const std::function<bool(const QString&)>& jakPokazane)
{
    const std::optional<KluczDRA> nowy = KluczZTekstow(
        tekst(w, QStringLiteral("txtRok")), tekst(w, QStringLiteral("txtMies")), tekst(w, QStringLiteral("txtNumer")));
    if (!nowy)
        return {Zapis::ZlyKlucz, pokazany};
    if (!(*nowy == pokazany) && rs.exists(warunek(*nowy)))
        return {Zapis::Duplikat, pokazany};
    if (!ustaw(rs, pokazany))
        return {Zapis::BrakWiersza, pokazany};
    // A failed send leaves nothing pending for the next save.
    db::Transaction t(*rs.database());
    // a column whose boxes are left as shown is no change of the clerk's
    const auto jak = [&](const QString& kolumna) { return db::writeAsShown(jakPokazane && jakPokazane(kolumna)); };
    const db::Write klucz = db::writeAsShown(jakPokazane && jakPokazane(RokMies) && jakPokazane(IdDekl));
    rs.setValue(IdDekl, nowy->idDekl, klucz);
    rs.setValue(RokMies, nowy->rokMies, klucz);
    for (const PoleDRA& p : PolaDRA) {
        if (p.kolumna == RokMies || p.kolumna == IdDekl)
            continue;
        rs.setValue(p.kolumna, doZapisu(p, tekst(w, p.pole)), jak(p.kolumna));
        if (p.kolumna == QLatin1String("sr_il_ub")) {
            const QString zpchr = QStringLiteral("zpchr");
            rs.setValue(zpchr, tekstFlagi(w.zpchr), jak(zpchr));
        } else if (p.kolumna == QLatin1String("fw_stopa")) {
            const QString kedu = QStringLiteral("kedu");
            rs.setValue(kedu, tekstFlagi(w.kedu), jak(kedu));
        }
    }
    rs.updateBatch();
    t.commit();
    return {Zapis::Zapisano, *nowy};
}

bool UsunDRA(db::Recordset& rs, const KluczDRA& k)
{
    if (!ustaw(rs, k))
        return false;
    db::Transaction t(*rs.database());
    rs.deleteRow();
    rs.updateBatch();
    t.commit();
    return true;
}

} // namespace zus
