#include "payroll/calc/Przeliczenie.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/SharedRecordsets.h"
#include "db/MonthDefinition.h"
#include "db/StoredDay.h"
#include "db/Transaction.h"
#include "payroll/ListaPlac.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

namespace payroll {
namespace {

struct PoleKwoty {
    const char* nazwa;
    Currency WierszPlacy::*pole;
};

constexpr PoleKwoty PolaPLA[] = {
    {"BRUTTO", &WierszPlacy::Brutto},
    {"NETTO", &WierszPlacy::Netto},
    {"KUP", &WierszPlacy::Kup},
    {"PPD", &WierszPlacy::Ppd},
    {"POD_DOCH", &WierszPlacy::pod_doch},
    {"PODATEK", &WierszPlacy::Podatek},
    {"SKL_FP", &WierszPlacy::skl_fp},
    {"SKL_FGSP", &WierszPlacy::skl_fgsp},
    {"ST_SKL_FP", &WierszPlacy::ST_SKL_FP},
    {"ST_SKLFGSP", &WierszPlacy::ST_SKLFGSP},
    {"DO_WYPLATY", &WierszPlacy::do_wyplaty},
    {"PRZELEWEM", &WierszPlacy::przelewem},
};

constexpr PoleKwoty PolaPLB[] = {
    {"ZUS_PPE", &WierszPlacy::zus_ppe},     {"PPE", &WierszPlacy::PPE},
    {"WSK_FEPRD", &WierszPlacy::WSK_FEPRD}, {"WSK_FRPRD", &WierszPlacy::WSK_FRPRD},
    {"WSK_FWPRD", &WierszPlacy::WSK_FWPRD}, {"WSK_FEPRC", &WierszPlacy::wsk_feprc},
    {"WSK_FRPRC", &WierszPlacy::wsk_frprc}, {"WSK_FCPRC", &WierszPlacy::wsk_fcprc},
    {"WSK_UBZDR", &WierszPlacy::wsk_ubzdr}, {"FEPRD", &WierszPlacy::Feprd},
    {"FRPRD", &WierszPlacy::Frprd},         {"FWPRD", &WierszPlacy::fwprd},
    {"FEPRC", &WierszPlacy::Feprc},         {"FRPRC", &WierszPlacy::Frprc},
    {"FCPRC", &WierszPlacy::FcPrc},         {"UBZDR", &WierszPlacy::Ubzdr},
    {"UBZDR_NAL", &WierszPlacy::ubzdr_nal}, {"WSK_UBR", &WierszPlacy::wsk_ubr},
};

const QString StPd = QStringLiteral("ST_PD");

// The ordinals of PLS's SP_1..SP_30 and SM_1..SM_15.
template <int Od, int Ile>
constexpr std::array<int, Ile> kolejne()
{
    std::array<int, Ile> a{};
    for (int i = 0; i < Ile; ++i)
        a[std::size_t(i)] = Od + i;
    return a;
}
constexpr auto PolozeniaSP = kolejne<2, 30>();
constexpr auto PolozeniaSM = kolejne<32, 15>();

QString nazwa(const char* n) { return QString::fromLatin1(n); }

// The positions of the fields of PolaPLA (then ST_PD) and of PolaPLB, found once per table.
template <std::size_t N>
db::FieldPositions polozenia(const PoleKwoty (&pola)[N], std::initializer_list<QString> dalej = {})
{
    std::vector<QString> nazwy;
    for (const PoleKwoty& p : pola)
        nazwy.push_back(nazwa(p.nazwa));
    nazwy.insert(nazwy.end(), dalej);
    return db::FieldPositions(std::move(nazwy));
}
db::FieldPositions& polozeniaPLA()
{
    static db::FieldPositions p = polozenia(PolaPLA, {StPd});
    return p;
}
db::FieldPositions& polozeniaPLB()
{
    static db::FieldPositions p = polozenia(PolaPLB);
    return p;
}

// The employee's rows of the open list, found by key (or taken where a batch run's turn
// stands, with `stan`); nullopt without them or in a locked month.
std::optional<WierszPlacy> wiersz(db::SharedRecordsets& rs, const ListaWyliczen& lista, int prcId,
                                  const QString& symbol, const StanWyliczen* stan = nullptr)
{
    if (lista.zablokowany
        || !(stan ? NaWierszachPracownika(rs, *stan, prcId, symbol)
                  : core::PlacePracownika(rs, prcId, symbol, false) == core::PlaceStatus::Znaleziono))
        return std::nullopt;
    WierszPlacy w;
    const std::vector<int>& pla = polozeniaPLA().in(rs.rsPLA);
    std::array<Currency, std::size(PolaPLA)> kwotyPLA;
    rs.rsPLA.money({pla.data(), kwotyPLA.size()}, kwotyPLA.data());
    for (std::size_t k = 0; k < std::size(PolaPLA); ++k)
        w.*PolaPLA[k].pole = kwotyPLA[k];
    w.st_pd = static_cast<int>(rs.rsPLA.value(pla.back()).toInt());
    const std::vector<int>& plb = polozeniaPLB().in(rs.rsPLB);
    std::array<Currency, std::size(PolaPLB)> kwotyPLB;
    rs.rsPLB.money({plb.data(), kwotyPLB.size()}, kwotyPLB.data());
    for (std::size_t k = 0; k < std::size(PolaPLB); ++k)
        w.*PolaPLB[k].pole = kwotyPLB[k];
    // SP_i at ordinal i + 1, SM_j at ordinal j + 31 (PRC_ID and LISTA first)
    rs.rsPLS.money(PolozeniaSP, &w.SP[1]);
    rs.rsPLS.money(PolozeniaSM, &w.SM[1]);
    return w;
}

// What a computation of an employee's rows stores: the columns of PLA and PLB it computes,
// or, for the transfer, the amount to transfer alone.
enum class Wejscia { Wyliczenie, Przelew };

const QString Przelewem = QStringLiteral("PRZELEWEM");
const QString DoWyplaty = QStringLiteral("DO_WYPLATY");

// Whether the file still holds the employee's four rows as the computation read them,
// every column of them (RozniceZPlikiem); otherwise the refusal, as a refused save is told:
// each row with the columns the file holds otherwise than read (with the value the
// computation stores there, or else the value read), or gone.
void sprawdzOdczyt(db::Database& db, const db::SharedRecordsets& rs, int prcId, const QString& symbol,
                   const WartoscWyliczona& twoja = {})
{
    std::vector<db::ConflictRow> odmowy = RozniceZPlikiem(db, rs, prcId, symbol, twoja);
    if (odmowy.empty())
        return;
    // Named: whatever the computation read besides the columns a computation computes, and of
    // those the payslip's gross pay and amount to pay, the transfer, PPE and the rate of the
    // pension insurance, rather than every column another computation changed with them.
    static const QStringList Wymieniane{
        QStringLiteral("BRUTTO"), DoWyplaty, Przelewem, QStringLiteral("PPE"), QStringLiteral("ZUS_PPE"),
        QStringLiteral("WSK_UBR")};
    const auto wyliczana = [](const QString& tabela, const QString& kolumna) {
        const QString t = tabela.left(3).toUpper();
        if (Wymieniane.contains(kolumna, Qt::CaseInsensitive))
            return false;
        if (t == QLatin1String("PLA")) {
            if (kolumna.compare(StPd, Qt::CaseInsensitive) == 0)
                return true;
            return std::any_of(std::begin(PolaPLA), std::end(PolaPLA), [&](const PoleKwoty& p) {
                return kolumna.compare(nazwa(p.nazwa), Qt::CaseInsensitive) == 0;
            });
        }
        return t == QLatin1String("PLB")
               && std::any_of(std::begin(PolaPLB), std::end(PolaPLB), [&](const PoleKwoty& p) {
                      return kolumna.compare(nazwa(p.nazwa), Qt::CaseInsensitive) == 0;
                  });
    };
    std::vector<db::ConflictRow> wymienione = odmowy;
    bool ktores = false;
    for (db::ConflictRow& c : wymienione) {
        std::erase_if(c.fields, [&](const db::ConflictField& f) { return wyliczana(c.table, f.name); });
        ktores = ktores || c.gone || !c.fields.empty();
    }
    throw db::DataError::conflict(db.path(), ktores ? std::move(wymienione) : std::move(odmowy));
}

// The employee's four rows as read checked against the file, with the values of the columns
// computed (`po`, their new values) or of the transfer for the refusal.
void sprawdzWejscia(db::Database& db, db::SharedRecordsets& rs, const WierszPlacy& po, Wejscia wejscia, int prcId,
                    const QString& symbol)
{
    const auto twoja = [&](db::MonthTable t, const QString& kolumna) -> std::optional<db::Value> {
        const auto jest = [&](const PoleKwoty& p) { return kolumna == nazwa(p.nazwa); };
        if (wejscia == Wejscia::Przelew)
            return t == db::MonthTable::PLA && kolumna == Przelewem ? std::optional<db::Value>(po.przelewem)
                                                                    : std::nullopt;
        if (t == db::MonthTable::PLA && kolumna == StPd)
            return db::Value(po.st_pd);
        if (t == db::MonthTable::PLA)
            if (const auto* p = std::find_if(std::begin(PolaPLA), std::end(PolaPLA), jest); p != std::end(PolaPLA))
                return db::Value(po.*p->pole);
        if (t == db::MonthTable::PLB)
            if (const auto* p = std::find_if(std::begin(PolaPLB), std::end(PolaPLB), jest); p != std::end(PolaPLB))
                return db::Value(po.*p->pole);
        return std::nullopt;
    };
    sprawdzOdczyt(db, rs, prcId, symbol, twoja);
}

// Sends the fields of PLA and PLB that differ from `przed`, in one transaction (part of
// the caller's when a batch run holds one), or leaves them pending (Zapis::Odlozony); the
// recordsets stand on the row `wiersz` found. Sent at once, the result is one desk's
// computation: in the same transaction the file must still hold the employee's four rows
// as they were read, every column of them (those computed and left as they were too), or
// nothing is stored (a refusal of the cause Conflict naming them).
void zapisz(db::Database& db, db::SharedRecordsets& rs, const WierszPlacy& przed, const WierszPlacy& po,
            const KluczWiersza& klucz, Zapis zapis = Zapis::Natychmiast, Wejscia wejscia = Wejscia::Wyliczenie)
{
    db::Transaction tr(db, db::Transaction::Nesting::Joined);
    // A batch run's turn computes rows the run itself has just added in its transaction.
    // Where nothing changed the file since the month recordsets were read but their own
    // sends, the file holds the rows as read and nothing is read back.
    const std::optional<db::FileState> jakWPliku =
        zapis == Zapis::Natychmiast ? core::MiesiacJakWPliku(db, rs) : std::nullopt;
    // the month's lock as the file holds it (a batch run's group reads it once), unless the
    // file is still as the last store of the same month left it after reading it unlocked
    const bool odblokowany = jakWPliku && *jakWPliku == rs.odblokowanyMiesiac.stan
                             && rs.odblokowanyMiesiac.tabela.compare(rs.rsPLA.table(), Qt::CaseInsensitive) == 0;
    if (zapis == Zapis::Natychmiast && !odblokowany)
        db::refuseLockedMonth(db, rs.rsPLA.table());
    if (zapis == Zapis::Natychmiast && !jakWPliku)
        sprawdzWejscia(db, rs, po, wejscia, klucz.prcId, klucz.lista);
    const std::vector<int>& pla = polozeniaPLA().in(rs.rsPLA);
    for (std::size_t k = 0; k < std::size(PolaPLA); ++k)
        if (przed.*PolaPLA[k].pole != po.*PolaPLA[k].pole)
            rs.rsPLA.setMoney(pla[k], po.*PolaPLA[k].pole);
    if (przed.st_pd != po.st_pd)
        rs.rsPLA.setValue(pla.back(), po.st_pd);
    const std::vector<int>& plb = polozeniaPLB().in(rs.rsPLB);
    for (std::size_t k = 0; k < std::size(PolaPLB); ++k)
        if (przed.*PolaPLB[k].pole != po.*PolaPLB[k].pole)
            rs.rsPLB.setMoney(plb[k], po.*PolaPLB[k].pole);
    if (zapis == Zapis::Natychmiast) {
        const long long wyslanePrzed = WyslaneMiesiaca(rs);
        for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB})
            if (r->hasPending())
                r->updateBatchCurrent();
        if (jakWPliku)
            core::NotujWyslaneMiesiaca(db, rs, *jakWPliku, int(WyslaneMiesiaca(rs) - wyslanePrzed));
        rs.odblokowanyMiesiac = {jakWPliku ? rs.odczytMiesiaca : db::FileState{}, rs.rsPLA.table()};
    }
    tr.commit();
}

Currency suma(const db::Value& v) { return v.isMoney() ? v.toMoney() : Currency::fromRaw(v.toInt()); }

// The stages a correction runs again, in this order.
enum Krok : unsigned {
    Podstawy = 1,
    Skladki = 2,
    Netto = 4,
    Zdrowotna = 8,
    Pobrana = 16,
    Ulga = 32,
    Podatek = 64,
    Wyplata = 128,
};

unsigned krokiKorekty(Korekta k)
{
    switch (k) {
    case Korekta::KosztyUz:
    case Korekta::FEPC:
    case Korekta::FRPC:
    case Korekta::FC:
        return Podstawy | Netto | Zdrowotna | Pobrana | Podatek | Wyplata;
    case Korekta::UlgaPod:
        return Podstawy | Zdrowotna | Pobrana | Podatek | Wyplata;
    case Korekta::UZPO:
        return Podstawy | Podatek | Wyplata;
    case Korekta::UZNA:
        return Podstawy | Pobrana | Podatek | Wyplata;
    case Korekta::PotrPPE:
    case Korekta::PPEosk:
        return Podstawy | Skladki | Netto | Zdrowotna | Pobrana | Ulga | Podatek | Wyplata;
    case Korekta::FP:
    case Korekta::FGSP:
    case Korekta::FEPD:
    case Korekta::FRPD:
    case Korekta::FW:
        return 0;
    }
    return 0;
}

Currency& poleKorekty(WierszPlacy& w, Korekta k)
{
    switch (k) {
    case Korekta::KosztyUz:
        return w.Kup;
    case Korekta::UlgaPod:
        return w.Ppd;
    case Korekta::FEPC:
        return w.Feprc;
    case Korekta::FRPC:
        return w.Frprc;
    case Korekta::FC:
        return w.FcPrc;
    case Korekta::FP:
        return w.skl_fp;
    case Korekta::FGSP:
        return w.skl_fgsp;
    case Korekta::FEPD:
        return w.Feprd;
    case Korekta::FRPD:
        return w.Frprd;
    case Korekta::FW:
        return w.fwprd;
    case Korekta::UZPO:
        return w.Ubzdr;
    case Korekta::UZNA:
        return w.ubzdr_nal;
    case Korekta::PotrPPE:
        return w.PPE;
    case Korekta::PPEosk:
        return w.zus_ppe;
    }
    return w.Kup;
}

// The stages named by `kroki` on the row, in the pipeline's order; questions asked as in a
// single recalculation.
void wylicz(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale, const ListaWyliczen& lista,
            StanWyliczen& stan, const KluczWiersza& klucz, WierszPlacy& w, unsigned kroki, bool AUTO,
            bool kosztyPracownika)
{
    const DaneDoWyliczen p = stan.Dane(db, klucz.prcId);
    TabeleSkladnikow wlasne;
    const TabeleSkladnikow& sk = AktywnoscSkladnikow(lista, stan, klucz.prcId, p, wlasne);
    Sumy s;
    if (kroki & Podstawy)
        s = WyliczPodstawy(sk, w, dialogs, AUTO);
    if (kroki & Skladki)
        WyliczSkladki(s, stale, w);
    if (kosztyPracownika)
        w.Kup = KosztyUzyskania(p);
    if (kroki & Netto)
        WyliczNetto(w);
    if (kroki & Zdrowotna)
        WyliczUbzdr(s, w);
    if (kroki & Pobrana)
        w.Ubzdr = w.ubzdr_nal;
    if (kroki & Ulga)
        w.Ppd = UlgaMiesieczna(stale, p.czy_ulga);
    if (kroki & Podatek)
        WyliczPodatek(
            w, p, stale,
            [&] {
                // the batch run's group read it already
                if (const OdczytPracownika* o = stan.odczyt; o && o->prcId == klucz.prcId && o->dochodRoku)
                    return *o->dochodRoku;
                return OdczytajStareBrutto(db, lista, klucz.prcId, p.doch_start);
            },
            dialogs, AUTO);
    if (kroki & Wyplata) {
        Dowyplaty(w, s, stan.zasilki.Zasilek(klucz), stan.OdpZasilekChor, stale, dialogs, AUTO);
        stan.ppeOdliczone.erase(klucz);
    }
}

// Two columns: the gross pay of the earlier months' rows and the gross amount of the
// contracts paid in the period; a column without tables is NULL. Every table takes the same
// values: ?1 the employee's PRC_ID, ?2 and ?3 the period's first and last day (only where
// there are contract tables).
QString zapytanieDochodu(const ListaWyliczen& lista)
{
    const auto razem = [](const QStringList& czesci) {
        return czesci.isEmpty()
                   ? QStringLiteral("NULL")
                   : QStringLiteral("(SELECT SUM(b) FROM (%1))").arg(czesci.join(QStringLiteral(" UNION ALL ")));
    };
    QStringList miesiace, umowy;
    for (const QString& t : lista.tabeleWczesniejsze)
        miesiace << QStringLiteral("SELECT BRUTTO AS b FROM %1 WHERE PRC_ID = ?1").arg(t);
    for (const QString& t : lista.tabeleUmow)
        umowy << QStringLiteral("SELECT Brutto AS b FROM %1 WHERE prc_id = ?1 AND %2 BETWEEN ?2 AND ?3")
                     .arg(t, db::storedDay(QStringLiteral("data_wyp")));
    return QStringLiteral("SELECT %1, %2").arg(razem(miesiace), razem(umowy));
}

// The values zapytanieDochodu binds, ?1 (the employee's number) a Null for each reading to set.
std::vector<db::Value> parametryDochodu(const ListaWyliczen& lista)
{
    std::vector<db::Value> param{db::Value()};
    if (!lista.tabeleUmow.empty())
        param.insert(param.end(),
                     {QDate(lista.rok, 1, 1), QDate(lista.rok, lista.mies, conv::daysInMonth(lista.rok, lista.mies))});
    return param;
}

// The number and the amount of a row as p and b, and a further condition on the rows (?3
// and ?4 the period), of the earlier months' tables and of the contract tables.
const QString KolumnyMiesiecy = QStringLiteral("PRC_ID AS p, BRUTTO AS b");
const QString KolumnyUmow = QStringLiteral("prc_id AS p, Brutto AS b");
const QString WarunekUmow =
    QStringLiteral(" AND ") + db::storedDay(QStringLiteral("data_wyp")) + QStringLiteral(" BETWEEN ?3 AND ?4");

// Each employee's rows of `tabele` summed as OdczytajStareBrutto sums them, for every number
// between ?1 and ?2 (+p: the number as stored, not read as the column's declared kind). A
// table's rows come in the order of its index, the order in which the search of one number
// finds them: every member's sum adds the same values in the same order as his own
// statement. Empty without tables.
QString zapytanieSumGrupy(const std::vector<QString>& tabele, const QString& kolumny, const QString& warunek)
{
    QString czesci;
    for (const QString& t : tabele) {
        if (!czesci.isEmpty())
            czesci += QStringLiteral(" UNION ALL ");
        czesci += QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                      .arg(kolumny, t, WZakresie(QStringLiteral("PRC_ID")), warunek);
    }
    return czesci.isEmpty() ? czesci : QStringLiteral("SELECT +p, SUM(b) FROM (%1) GROUP BY p").arg(czesci);
}

} // namespace

ListaWyliczen OtworzListeWyliczen(db::Database& db, int rok, int mies, bool zablokowany, const Skladniki& definicje,
                                  const SkladnikiMiesiaca& kopiaMiesiaca)
{
    ListaWyliczen l;
    l.rok = rok;
    l.mies = mies;
    l.zablokowany = zablokowany;
    l.definicje = definicje;
    l.kopiaMiesiaca = kopiaMiesiaca;
    db::checkMonthTables(db, rok, mies);
    std::set<int> zRejestru;
    for (const auto& r : db.query(QStringLiteral("SELECT Mies FROM PLACE WHERE Rok = ?"), {conv::formatInt(rok, 4)}))
        zRejestru.insert(static_cast<int>(r[0].toInt()));
    for (int i = 1; i < mies; ++i) {
        if (!zRejestru.count(i))
            continue;
        // an earlier month of the register is summed from its table, never skipped for want of it
        const QString t = db::monthTableName(db::MonthTable::PLA, rok, i);
        db::checkMonthTable(db, t);
        l.tabeleWczesniejsze.push_back(t);
    }
    for (const char* t : {"UZL", "UOD", "HON"})
        if (db::checkProgramTable(db, nazwa(t), true))
            l.tabeleUmow.push_back(nazwa(t));
    l.zapytanieDochodu = zapytanieDochodu(l);
    l.parametryDochodu = parametryDochodu(l);
    l.sumyMiesiecyGrupy = zapytanieSumGrupy(l.tabeleWczesniejsze, KolumnyMiesiecy, QString());
    l.sumyUmowGrupy = zapytanieSumGrupy(l.tabeleUmow, KolumnyUmow, WarunekUmow);
    return l;
}

Currency ZasilkiChorobowe::Zasilek(const KluczWiersza& k) const
{
    const auto it = m_.find(k);
    return it == m_.end() ? Currency() : it->second;
}

namespace {

// The sums of one employee by the one query of the list (at least one table to read); in
// place in OdczytajStareBrutto, which "Przelicz" calls for every row.
[[gnu::always_inline]] inline StareBrutto sumyPracownika(db::Database& db, const ListaWyliczen& lista, int prcId)
{
    std::vector<db::Value> param = lista.parametryDochodu.empty() ? parametryDochodu(lista) : lista.parametryDochodu;
    param.front() = prcId;
    StareBrutto s;
    db.eachRowTyped(lista.zapytanieDochodu.isEmpty() ? zapytanieDochodu(lista) : lista.zapytanieDochodu, param,
                    [&](const db::RowCursor& wynik) {
                        s.miesiace = wynik.value(0);
                        s.umowy = wynik.value(1);
                    });
    return s;
}

} // namespace

DochodRoku OdczytajStareBrutto(db::Database& db, const ListaWyliczen& lista, int prcId, Currency doch_start)
{
    if (lista.tabeleWczesniejsze.empty() && lista.tabeleUmow.empty())
        return DochodZ(lista, doch_start, {});
    return DochodZ(lista, doch_start, sumyPracownika(db, lista, prcId));
}

DochodRoku DochodZ(const ListaWyliczen& lista, Currency doch_start, const StareBrutto& s)
{
    DochodRoku d;
    d.dochod = doch_start;
    if (!lista.tabeleWczesniejsze.empty())
        d.dochod += suma(s.miesiace);
    if (!lista.tabeleUmow.empty())
        d.BruttoUm = suma(s.umowy);
    return d;
}

std::unordered_map<int, StareBrutto> CzytajStareBrutto(db::Database& db, const ListaWyliczen& lista,
                                                       const GrupaNumerow& grupa)
{
    std::unordered_map<int, StareBrutto> sumy;
    if (grupa.pusta() || (lista.tabeleWczesniejsze.empty() && lista.tabeleUmow.empty()))
        return sumy;
    // The sums of the range by one statement (see zapytanieSumGrupy); false when a sum of the
    // range is beyond a whole number's range (perhaps of a number between the members): only
    // the statement of each number can tell then.
    const auto zsumuj = [&](const QString& zapytanie, std::vector<db::Value> param, db::Value StareBrutto::*pole) {
        if (zapytanie.isEmpty())
            return true;
        try {
            db.eachRowTyped(zapytanie, param, [&](const db::RowCursor& w) {
                if (int numer = 0; grupa.czlonek(w, 0, numer))
                    sumy[numer].*pole = w.value(1);
            });
        } catch (const db::DataError& e) {
            if (e.cause() != common::FailureCause::Other)
                throw;
            return false;
        }
        return true;
    };
    const bool bezZapytan = lista.sumyMiesiecyGrupy.isEmpty() && lista.sumyUmowGrupy.isEmpty();
    if (zsumuj(bezZapytan ? zapytanieSumGrupy(lista.tabeleWczesniejsze, KolumnyMiesiecy, QString())
                          : lista.sumyMiesiecyGrupy,
               {grupa.od(), grupa.do_()}, &StareBrutto::miesiace)
        && zsumuj(bezZapytan ? zapytanieSumGrupy(lista.tabeleUmow, KolumnyUmow, WarunekUmow) : lista.sumyUmowGrupy,
                  {grupa.od(), grupa.do_(), QDate(lista.rok, 1, 1),
                   QDate(lista.rok, lista.mies, conv::daysInMonth(lista.rok, lista.mies))},
                  &StareBrutto::umowy))
        return sumy;
    // each member by his own statement (a member without a sum reads as one without rows)
    sumy.clear();
    for (const int nr : grupa.numery())
        if (StareBrutto s = sumyPracownika(db, lista, nr); !s.miesiace.isNull() || !s.umowy.isNull())
            sumy.emplace(nr, std::move(s));
    return sumy;
}

DaneDoWyliczen CzytajDaneDoWyliczen(db::Database& db, int prcId)
{
    // a text of its own memory: the store of statements finds it again without hashing it
    static const QString zapytanie =
        QString::fromLatin1("SELECT pr.czy_kuz, pr.czy_ulga, pr.czy_2progi, pr.Kup, pr.doch_start, "
                            "pr.gr_pod, sk.dod, sk.pot FROM PRACPR pr LEFT JOIN PRACSK sk "
                            "ON sk.PRC_ID = pr.PRC_ID WHERE pr.PRC_ID = ?");
    DaneDoWyliczen p;
    bool pierwszy = true; // the first row, as the query gives them
    db.eachRowTyped(zapytanie, {prcId}, [&](const db::RowCursor& r) {
        if (std::exchange(pierwszy, false))
            p = DaneDoWyliczenZ(r);
    });
    return p;
}

DaneDoWyliczen DaneDoWyliczenZ(const db::RowCursor& r)
{
    DaneDoWyliczen p;
    p.czy_kuz = r.text(0);
    p.czy_ulga = r.text(1);
    p.czy_2progi = r.text(2);
    p.Kup = r.money(3);
    p.doch_start = r.money(4);
    p.gr_pod = static_cast<int>(r.integer(5));
    p.dod = r.integer(6);
    p.pot = r.integer(7);
    return p;
}

bool NaWierszachPracownika(db::SharedRecordsets& rs, const StanWyliczen& stan, int prcId, const QString& symbol)
{
    if (const OdczytPracownika* o = stan.odczyt;
        o && o->prcId == prcId && !o->nowaLista.isEmpty() && o->nowaLista == symbol) {
        std::size_t i = 0;
        for (const db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD}) {
            if (!r->isOpen() || !r->onRow() || !(r->bookmark() == o->noweWiersze[i]))
                break;
            ++i;
        }
        if (i == 4)
            return true;
    }
    return core::PlacePracownika(rs, prcId, symbol, false) == core::PlaceStatus::Znaleziono;
}

TabeleSkladnikow FlagiListy(const ListaWyliczen& lista)
{
    TabeleSkladnikow t;
    UstawBZU(t, lista.zablokowany, lista.definicje, lista.kopiaMiesiaca);
    return t;
}

TabeleSkladnikow AktywnoscSkladnikow(TabeleSkladnikow flagi, const ListaWyliczen& lista, std::int64_t dod,
                                     std::int64_t pot)
{
    Pobierz_Akt(flagi, lista.zablokowany, lista.definicje, lista.kopiaMiesiaca, dod, pot);
    return flagi;
}

DaneDoWyliczen StanWyliczen::Dane(db::Database& db, int prcId) const
{
    return odczyt && odczyt->prcId == prcId ? odczyt->dane : CzytajDaneDoWyliczen(db, prcId);
}

void SprawdzWierszeWPliku(db::Database& db, const db::SharedRecordsets& rs, int prcId, const QString& symbol)
{
    if (core::MiesiacJakWPliku(db, rs))
        return;
    sprawdzOdczyt(db, rs, prcId, symbol);
}

long long WyslaneMiesiaca(const db::SharedRecordsets& rs)
{
    long long n = 0;
    for (const db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
        n += r->rowsSent();
    return n;
}

void CzytajMiesiacPonownie(db::SharedRecordsets& rs)
{
    const std::initializer_list<db::Recordset*> miesiac = {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD};
    for (db::Recordset* r : miesiac)
        if (r->isOpen() && r->hasPending())
            r->cancelBatch();
    rs.odczytMiesiaca = {};
    db::Database* db = rs.rsPLA.isOpen() ? rs.rsPLA.database() : nullptr;
    const db::FileState przed = db ? db->fileState() : db::FileState{};
    for (db::Recordset* r : miesiac)
        if (r->isOpen())
            r->requery();
    rs.odczytMiesiaca = przed;
}

bool CzytajPonownie(db::SharedRecordsets& rs, int prcId, const QString& symbol)
{
    CzytajMiesiacPonownie(rs);
    return !UstawNaWierszach(rs, symbol, prcId);
}

namespace {

// A batch run that stores each employee's result at once reads nothing back at his store
// where the month recordsets hold the file's rows: at its first turn, where the file may
// hold otherwise (another desk committed since they were read) and nothing of theirs is
// pending, they are read again (the file as known just before noted), so that its turns
// compute from the file's rows, which no clerk was shown. A store whose rows another
// desk's later commit may have changed still reads them back.
void czytajMiesiacDlaPrzebiegu(db::Database& db, db::SharedRecordsets& rs)
{
    if (core::MiesiacJakWPliku(db, rs))
        return;
    for (const db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
        if (!r->isOpen() || r->database() != &db || r->hasPending())
            return;
    CzytajMiesiacPonownie(rs);
}

} // namespace

bool Przelicz1(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
               const ListaWyliczen& lista, StanWyliczen& stan, int prcId, const QString& symbol, bool AUTO, Zapis zapis)
{
    if (AUTO && zapis == Zapis::Natychmiast && !stan.odczyt && !std::exchange(stan.miesiacJakWPliku, true))
        czytajMiesiacDlaPrzebiegu(db, rs);
    const auto przed = wiersz(rs, lista, prcId, symbol, &stan);
    if (!przed)
        return false;
    ui::WaitCursor klepsydra(dialogs);
    WierszPlacy w = *przed;
    wylicz(db, dialogs, stale, lista, stan, {prcId, symbol}, w,
           Podstawy | Skladki | Netto | Zdrowotna | Pobrana | Ulga | Podatek | Wyplata, AUTO, true);
    zapisz(db, rs, *przed, w, {prcId, symbol}, zapis);
    return true;
}

bool KorektaPrzelicza(Korekta k) { return krokiKorekty(k) != 0; }

std::optional<QString> PoprawKwote(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs,
                                   const config::Stale& stale, const ListaWyliczen& lista, StanWyliczen& stan,
                                   int prcId, const QString& symbol, Korekta k, const QString& tekst)
{
    const auto przed = wiersz(rs, lista, prcId, symbol);
    if (!przed)
        return std::nullopt;
    const KluczWiersza klucz{prcId, symbol};
    const std::optional<Currency> kwota = conv::parseNumeric(tekst, 2);
    WierszPlacy w = *przed;
    Currency wpisana = kwota.value_or(Currency());
    // the health insurance due is never negative, typed or computed
    if (k == Korekta::UZNA && wpisana.isNegative())
        wpisana = Currency();
    poleKorekty(w, k) = wpisana;
    wylicz(db, dialogs, stale, lista, stan, klucz, w, krokiKorekty(k), false, false);
    zapisz(db, rs, *przed, w, klucz);
    return kwota ? tekst : QStringLiteral("0");
}

std::optional<TekstyPodatku> WyjdzZPodatku(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs,
                                           const config::Stale& stale, const ListaWyliczen& lista, StanWyliczen& stan,
                                           int prcId, const QString& symbol, const QString& tekst)
{
    const auto przed = wiersz(rs, lista, prcId, symbol);
    if (!przed)
        return std::nullopt;
    WierszPlacy w = *przed;
    w.Podatek = conv::parseNumeric(tekst, 2).value_or(Currency());
    const KluczWiersza klucz{prcId, symbol};
    if (w.PPE > Currency() && !stan.ppeOdliczone.count(klucz)
        && dialogs.ask(QStringLiteral("Czy pomniejszyć kwotę do wypłaty o składkę w ramach PPE ?"))) {
        w.do_wyplaty = (w.do_wyplaty - w.PPE).roundTo(std::clamp<int>(stale.ZaokWyp, 0, 4));
        stan.ppeOdliczone.insert(klucz);
    }
    zapisz(db, rs, *przed, w, klucz);
    return TekstyPodatku{conv::formatFixed(w.Podatek), conv::formatFixed(w.do_wyplaty)};
}

std::optional<QString> WejdzWPrzelew(db::Database& db, db::SharedRecordsets& rs, const ListaWyliczen& lista, int prcId,
                                     const QString& symbol, const QString& tekst)
{
    const auto przed = wiersz(rs, lista, prcId, symbol);
    if (!przed)
        return std::nullopt;
    WierszPlacy w = *przed;
    const QString t = conv::valMoney(tekst).isZero() ? conv::formatFixed(w.do_wyplaty) : tekst;
    w.przelewem = conv::isNumeric(t) ? w.do_wyplaty : Currency();
    zapisz(db, rs, *przed, w, {prcId, symbol}, Zapis::Natychmiast, Wejscia::Przelew);
    return t;
}

std::optional<QString> WyjdzZPrzelewu(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs,
                                      const ListaWyliczen& lista, int prcId, const QString& symbol,
                                      const QString& tekst, const QString& tekstDoWyplaty)
{
    const auto przed = wiersz(rs, lista, prcId, symbol);
    if (!przed)
        return std::nullopt;
    WierszPlacy w = *przed;
    QString t;
    const std::optional<Currency> kwota = conv::parseNumeric(tekst, 2);
    if (!kwota) {
        t = QStringLiteral("0,00");
        w.przelewem = Currency();
    } else if (*kwota <= conv::parseNumeric(tekstDoWyplaty, 2).value_or(Currency())) {
        w.przelewem = *kwota;
        t = conv::formatFixed(w.przelewem);
    } else if (dialogs.message(QStringLiteral("Kwota przelewu nie może być większa od kwoty wypłaty. Czy przeznaczyć "
                                              "całą kwotę wypłaty na przelew ?"),
                               ui::Icon::Exclamation, ui::Buttons::YesNo)
               == ui::Answer::Yes) {
        t = tekstDoWyplaty;
        w.przelewem = w.do_wyplaty;
    } else {
        t = QStringLiteral("0,00");
        w.przelewem = Currency();
    }
    zapisz(db, rs, *przed, w, {prcId, symbol}, Zapis::Natychmiast, Wejscia::Przelew);
    return t;
}

} // namespace payroll
