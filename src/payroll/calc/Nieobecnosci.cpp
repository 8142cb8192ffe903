#include "payroll/calc/Nieobecnosci.h"

#include "absences/Rejestry.h"
#include "common/Format.h"
#include "config/Stale.h"
#include "config/Wzory.h"
#include "core/month/DostepPlac.h"
#include "db/ColumnsRead.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "db/MonthDefinition.h"
#include "db/Transaction.h"
#include "payroll/ListaPlac.h"
#include "payroll/calc/OkresPlac.h"
#include "payroll/calc/Wyliczenia.h"
#include "payroll/nadg/Nadgodziny.h"
#include "ui/Dialogs.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace payroll {
namespace {

// A question asked every time interactively, once per batch run in a batch.
bool zapytaj(ui::Dialogs& dialogs, bool AUTO, std::optional<bool>& odp, const QString& pojedyncze,
             const QString& wsadowe)
{
    if (!AUTO)
        return dialogs.ask(pojedyncze);
    if (!odp)
        odp = dialogs.ask(wsadowe);
    return *odp;
}

const QString DnRo = QStringLiteral("DN_RO");
const QString DnSo = QStringLiteral("DN_SO");
const QString DnNi = QStringLiteral("DN_NI");

// The rates a recalculation of absences empties first, for every employee of a batch run:
// found by name once per opening of the month recordset.
db::FieldPositions& srBrZus()
{
    static db::FieldPositions p({QStringLiteral("SR_BR_ZUS")});
    return p;
}
db::FieldPositions& srBrUrl()
{
    static db::FieldPositions p({QStringLiteral("SR_BR_URL")});
    return p;
}

int dniPracy(const WierszOkresu& w) { return w.liczbaPLA(DnRo) + w.liczbaPLA(DnSo) + w.liczbaPLA(DnNi); }

// The activity of the employee's plus components on the list: active and held (worked out
// into `miejsce` unless the batch run's turn has it).
const TabeleSkladnikow& aktywnosc(db::Database& db, const ListaWyliczen& lista, const StanWyliczen& stan, int prcId,
                                  TabeleSkladnikow& miejsce)
{
    return AktywnoscSkladnikow(lista, stan, prcId, stan.Dane(db, prcId), miejsce);
}

bool aktywny(const TabeleSkladnikow& sk, int nr)
{
    return nr >= 1 && nr <= 30 && sk.AktywneSP[nr][0] && sk.AktywneSP[nr][1];
}

// Writes a plus component's amount and period on the row the recordsets stand on.
void wpiszSkladnik(db::SharedRecordsets& rs, int nr, Currency kwota, const QDate& od, const QDate& do_)
{
    rs.rsPLS.setValue(nr + 1, kwota);
    rs.rsPLD.setValue(2 * nr, od);
    rs.rsPLD.setValue(2 * nr + 1, do_);
}

// What a sick or leave pay computed for his rows, put into them only in the step's
// transaction once the file is found holding them as read: the clerk's questions and windows
// come before it, so no lock of the file is held while one is open. The amounts are read as
// the step leaves them (an amount it computed, else the row's).
class Wpisy {
public:
    explicit Wpisy(db::SharedRecordsets& rs) : rs_(rs) {}
    // a plus component's amount and period
    void skladnik(int nr, Currency kwota, const QDate& od, const QDate& do_)
    {
        kwoty_[nr] = kwota;
        zmiany_.push_back([this, nr, kwota, od, do_] { wpiszSkladnik(rs_, nr, kwota, od, do_); });
    }
    // a plus component's amount alone
    void kwota(int nr, Currency kwota)
    {
        kwoty_[nr] = kwota;
        zmiany_.push_back([this, nr, kwota] { rs_.rsPLS.setValue(nr + 1, kwota); });
    }
    Currency kwota(int nr) const
    {
        const auto k = kwoty_.find(nr);
        return k != kwoty_.end() ? k->second : rs_.rsPLS.value(nr + 1).toMoney();
    }
    // into the rows, in the order computed
    void wpisz() const
    {
        for (const auto& z : zmiany_)
            z();
    }

private:
    db::SharedRecordsets& rs_;
    std::map<int, Currency> kwoty_;
    std::vector<std::function<void()>> zmiany_;
};

void wyslij(db::SharedRecordsets& rs, Zapis zapis)
{
    if (zapis == Zapis::Odlozony)
        return;
    // The employee's row is sent, or settled when its values came back to what is stored:
    // asking the whole recordset for pending rows would walk every row a batch has touched.
    for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
        if (r->onRow())
            r->updateBatchCurrent();
}

// A step that stores at once computes from his four rows as read (the components, their
// periods, the days, the bases): refused (nothing stored) when another desk has changed any
// of them since. (A batch run's turn computes the rows the run itself has just added.)
void sprawdzWiersze(db::Database& db, const db::SharedRecordsets& rs, int prcId, const QString& symbol, Zapis zapis)
{
    if (zapis == Zapis::Natychmiast)
        SprawdzWierszeWPliku(db, rs, prcId, symbol);
}

// A step's transaction: a savepoint of its own when it sends, part of the batch run's work
// when its changes stay pending for the run to send.
// A step that stores at once reads the month's lock from the file in its transaction: a month
// locked at another desk since stores nothing (a batch run's group reads it once for its turns).
void sprawdzBlokade(db::Database& db, const db::SharedRecordsets& rs, Zapis zapis)
{
    if (zapis == Zapis::Natychmiast)
        db::refuseLockedMonth(db, rs.rsPLA.table());
}

db::Transaction::Nesting zagniezdzenie(Zapis zapis)
{
    return zapis == Zapis::Odlozony ? db::Transaction::Nesting::Joined : db::Transaction::Nesting::Savepoint;
}

// A rate the step empties first (the sick pay's base, the leave's daily rate) is stored with
// the step's result, in its checked transaction: where the step computes nothing further (no
// period in the month, or the clerk's "Nie"), the emptied rate is its whole store, checked
// alike; a refused step leaves the rate as it was.
bool zapiszPustaStawke(db::Database& db, db::SharedRecordsets& rs, db::Recordset& r, db::FieldPositions& stawka,
                       int prcId, const QString& symbol, Zapis zapis)
{
    db::Transaction tr(db, zagniezdzenie(zapis));
    sprawdzBlokade(db, rs, zapis);
    sprawdzWiersze(db, rs, prcId, symbol, zapis);
    r.setMoney(stawka.in(r)[0], Currency());
    wyslij(rs, zapis);
    tr.commit();
    return true;
}

// What "Przepisz" and sick pay take from the employee file: the batch run's reading when it
// is his turn (`stan.odczyt`), else read by key into `wynik` (made only then); null
// when he lacks a PRACPR or PRACSK row.
const OdczytPracownika* odczytPracownika(db::Database& db, const StanWyliczen& stan, int prcId,
                                         std::optional<OdczytPracownika>& wynik)
{
    if (stan.odczyt && stan.odczyt->prcId == prcId)
        return stan.odczyt;
    const auto pr =
        db::queryColumns(db, QStringLiteral("PRACPR"),
                         {QStringLiteral("placa_zas"), QStringLiteral("Premia_pr"), QStringLiteral("umowa_od")},
                         QStringLiteral(" WHERE PRC_ID = ?"), {prcId});
    // the 45 components by their columns' names (KolumnaSkladnikaPRACSK), n - 1 for component n
    static const QStringList skladniki = [] {
        QStringList k;
        for (int n = 1; n <= 45; ++n)
            k << config::KolumnaSkladnikaPRACSK(n);
        return k;
    }();
    const auto skl =
        db::queryColumns(db, QStringLiteral("PRACSK"), skladniki, QStringLiteral(" WHERE PRC_ID = ?"), {prcId});
    if (pr.empty() || skl.empty())
        return nullptr;
    OdczytPracownika& przeczytany = wynik.emplace();
    przeczytany.prcId = prcId;
    przeczytany.placa_zas = pr.front()[0];
    przeczytany.Premia_pr = pr.front()[1];
    przeczytany.umowa_od = pr.front()[2].toDate();
    for (std::size_t n = 1; n < przeczytany.kwoty.size(); ++n)
        przeczytany.kwoty[n] = skl.front()[n - 1];
    return &przeczytany;
}

bool naWierszu(db::SharedRecordsets& rs, const ListaWyliczen& lista, const StanWyliczen& stan, int prcId,
               const QString& symbol)
{
    return !lista.zablokowany && NaWierszachPracownika(rs, stan, prcId, symbol);
}

} // namespace

Currency ZaokraglonyIloraz(Currency x, std::int64_t licznik, std::int64_t mianownik)
{
    // x × licznik ÷ (mianownik × 100) in ten-thousandths is the number of hundredths
    return Currency::fromCents(x.mulRate(licznik, mianownik * 100).raw());
}

QString EtykietaMiesiaca(int rok, int mies) { return QString::number(rok) + QLatin1Char(' ') + conv::monthName(mies); }

PodstawaL4 ObliczPodstaweL4(db::Database& db, int rok, int mies, int prcId, int n,
                            const std::array<std::int16_t, 20>& skladniki)
{
    PodstawaL4 p;
    p.n = std::clamp(n, 0, 12);
    Currency sumaBrutto, sumaPodstaw;
    for (int i = 0; i < p.n; ++i) {
        const auto [r, m] = MiesiacWstecz(rok, mies, i + 1);
        p.etykiety[i] = EtykietaMiesiaca(r, m);
        for (const WierszOkresu& w : WierszeMiesiaca(db, prcId, r, m).wiersze) {
            for (std::int16_t k : skladniki)
                if (k >= 1 && k <= 30)
                    p.brutto[i] += w.SP[k];
            // the contributions of the month's gross so far, at this row's rates
            const Currency g = p.brutto[i];
            p.podstawa[i] = g - Procent(g, w.kwotaPLB(QStringLiteral("WSK_FEPRC")), 4)
                            - Procent(g, w.kwotaPLB(QStringLiteral("WSK_FRPRC")), 4)
                            - Procent(g, w.kwotaPLB(QStringLiteral("WSK_FCPRC")), 4);
        }
        sumaBrutto += p.brutto[i];
        sumaPodstaw += p.podstawa[i];
    }
    if (p.n > 0) {
        p.SredniaBrutto = ZaokraglonyIloraz(sumaBrutto, 1, p.n);
        p.SredniaBruttoSkl = ZaokraglonyIloraz(sumaPodstaw, 1, p.n);
    }
    return p;
}

SredniaDniowka ObliczSredniaDniowke(db::Database& db, int rok, int mies, int prcId, int n,
                                    const std::array<std::int16_t, 20>& skladniki)
{
    SredniaDniowka s;
    s.n = std::clamp(n, 0, 9);
    Currency suma;
    for (int i = 0; i < s.n; ++i) {
        const auto [r, m] = MiesiacWstecz(rok, mies, i + 1);
        s.etykiety[i] = EtykietaMiesiaca(r, m);
        const MiesiacOkresu mo = WierszeMiesiaca(db, prcId, r, m);
        if (!mo.wiersze.empty())
            s.dni += dniPracy(mo.wiersze.front());
        for (const WierszOkresu& w : mo.wiersze)
            for (std::int16_t k : skladniki)
                if (k >= 1 && k <= 30)
                    s.kwoty[i] += w.SP[k];
        suma += s.kwoty[i];
    }
    if (s.dni > 0)
        s.stawka = ZaokraglonyIloraz(suma, 1, s.dni);
    return s;
}

int IleDotDniL4(db::Database& db, int prcId, int rok, int mies)
{
    const QDate poczatekRoku(rok, 1, 1);
    const QDate poczatekMies(rok, mies, 1);
    const QDate koniec = poczatekMies.addDays(-1);
    int dni = 0;
    for (const auto& w : absences::OkresyPracownika(db, absences::Rejestr::ZW, QStringLiteral("Data, data_do"), prcId,
                                                    poczatekRoku, koniec)) {
        const QDate od = std::max(w[0].toDate(), poczatekRoku);
        const QDate do_ = std::min(w[1].toDate(), koniec);
        if (od.isValid() && do_ >= od)
            dni += static_cast<int>(od.daysTo(do_)) + 1;
    }
    return dni;
}

int WyliczIleDniUrl(db::Database& db, const config::Stale& stale, int prcId, const QDate& od, const QDate& do_,
                    bool wlasny)
{
    const int q = wlasny ? prcId : 0;
    auto kody = absences::KodyMiesiaca(db, q, od.year(), od.month());
    if (!kody && q != 0)
        kody = absences::KodyMiesiaca(db, 0, od.year(), od.month());
    int dni = 0;
    if (kody) {
        for (int d = od.day(); d <= do_.day() && d <= 31; ++d)
            if ((*kody)[d - 1] == 0)
                ++dni;
        return dni;
    }
    for (QDate d = od; d <= do_; d = d.addDays(1)) {
        const int t = d.dayOfWeek();
        if (t <= 5 || (t == 6 && stale.WliczSobDoUrl))
            ++dni;
    }
    return dni;
}

bool WyliczL4(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
              const ListaWyliczen& lista, StanWyliczen& stan, const OknaNieobecnosci& okna, int prcId,
              const QString& symbol, bool AUTO, Zapis zapis)
{
    if (!naWierszu(rs, lista, stan, prcId, symbol))
        return false;
    const KluczWiersza klucz{prcId, symbol};
    const int rok = lista.rok;
    const int mies = lista.mies;
    // 1. the benefit of the row and the base used are emptied first (the base stored with
    // the result, which gives it anew)
    stan.zasilki.Ustaw(klucz, Currency());
    const auto tylkoPustaPodstawa = [&] {
        return zapiszPustaStawke(db, rs, rs.rsPLA, srBrZus(), prcId, symbol, zapis);
    };
    // 2.-4. the sick leaves touching the month, with their days in it
    const int n = conv::daysInMonth(rok, mies);
    const QDate pierwszy(rok, mies, 1);
    const QDate ostatni(rok, mies, n);
    struct Zwolnienie {
        int s = 0; // first day in the month
        int D = 0; // days in the month
        Currency st_proc;
    };
    std::vector<Zwolnienie> zw;
    const bool bezZwolnien = stan.odczyt && stan.odczyt->prcId == prcId && stan.odczyt->bezZwolnien;
    for (const auto& w :
         bezZwolnien ? std::vector<std::vector<db::Value>>{}
                     : absences::OkresyPracownika(db, absences::Rejestr::ZW, QStringLiteral("Data, data_do, st_proc"),
                                                  prcId, pierwszy, ostatni)) {
        const QDate od = std::max(w[0].toDate(), pierwszy);
        const QDate do_ = std::min(w[1].toDate(), ostatni);
        if (!od.isValid() || do_ < od)
            continue;
        zw.push_back({od.day(), static_cast<int>(od.daysTo(do_)) + 1, w[2].toMoney()});
    }
    if (zw.empty())
        return tylkoPustaPodstawa();
    // 5. the question
    if (!zapytaj(dialogs, AUTO, stan.OdpL4, QStringLiteral("Czy wyliczyć L4 dla pracownika ?"),
                 QStringLiteral("Czy wyliczać L4 dla pracowników ?")))
        return tylkoPustaPodstawa();
    // 6.-7. the sick days of the year so far and the working days of the month
    const int rokDotad = IleDotDniL4(db, prcId, rok, mies);
    bool wlasny = false;
    if (stale.OsobHarPrac)
        wlasny =
            zapytaj(dialogs, AUTO, stan.OdpKalendarzL4,
                    QStringLiteral("Czy dni wynikające z obowiązku pracy liczyć z bazy dni wolnych pracownika ?"),
                    QStringLiteral("Czy dni wynikające z obowiązku pracy wyliczać z bazy dni wolnych pracowników ?"));
    const int dniRobocze = WyliczIleDniUrl(db, stale, prcId, pierwszy, ostatni, wlasny);
    // 8.-9. the averaged base and the daily rate
    const PodstawaL4 podstawa = ObliczPodstaweL4(db, rok, mies, prcId, stale.MiesSrBrL4, stale.SklSrL4);
    stan.SredniaBrutto = podstawa.SredniaBrutto;
    stan.SredniaBruttoSkl = podstawa.SredniaBruttoSkl;
    if (!AUTO && okna.podstawaL4)
        std::tie(stan.SredniaBrutto, stan.SredniaBruttoSkl) = okna.podstawaL4(podstawa);
    if (!naWierszu(rs, lista, stan, prcId, symbol))
        return false;
    const Currency r = ZaokraglonyIloraz(stan.SredniaBruttoSkl, 1, 30);
    TabeleSkladnikow wlasne;
    const TabeleSkladnikow& sk = aktywnosc(db, lista, stan, prcId, wlasne);
    const auto nieaktywny = [&](int nr) {
        if (!AUTO)
            dialogs.warn(QStringLiteral("Składnik nr %1 odpowiadający wynagrodzeniu za L-4 jest nieaktywny. Kwota za "
                                        "L-4 nie została zaopisana.")
                             .arg(nr));
    };
    // writes a part of a leave's pay into component nr, or says why not
    Wpisy wpisy(rs);
    const auto wpisz = [&](int nr, Currency kwota, int od, int do_) {
        if (nr < 1 || nr > 30)
            return false;
        if (!aktywny(sk, nr)) {
            nieaktywny(nr);
            return false;
        }
        wpisy.skladnik(nr, kwota, QDate(rok, mies, od), QDate(rok, mies, do_));
        return true;
    };
    int dniMiesiaca = 0, dniZus = 0, zLimitu = 0;
    Currency zasilek;
    for (std::size_t i = 0; i < zw.size(); ++i) {
        if (i >= 4) {
            if (!AUTO)
                dialogs.critical(
                    QStringLiteral("Zwolnień jest więcej niż 4 i brak składników do wpisania kolejnych kwot za L-4"));
            continue;
        }
        const Zwolnienie& z = zw[i];
        const int wczesniej = dniMiesiaca;
        dniMiesiaca += z.D;
        const auto kwotaDni = [&](int dni) { return Procent(r * dni, z.st_proc, 4); };
        if (rokDotad + wczesniej + z.D <= stale.DniL4Pracodawcy) {
            wpisz(stale.SklL4Prd[i], kwotaDni(z.D), z.s, z.s + z.D - 1);
            continue;
        }
        const int E = std::max(0, stale.DniL4Pracodawcy - rokDotad - wczesniej);
        const int Z = z.D - E;
        dniZus += Z;
        const Currency kwotaE = kwotaDni(E);
        const Currency kwotaZ = kwotaDni(Z);
        if (kwotaE > Currency())
            wpisz(stale.SklL4Prd[i], kwotaE, z.s, z.s + E - 1);
        if (zLimitu < 4 && wpisz(stale.SklL4ZUS[zLimitu], kwotaZ, z.s + E, z.s + z.D - 1))
            zasilek += kwotaZ;
        ++zLimitu;
    }
    // 11.-12. the base pay and the bonus after the sickness
    const int nrPlacy = stale.NrSklPlacaZas;
    if (nrPlacy != 0
        && zapytaj(dialogs, AUTO, stan.OdpPlacaZasL4,
                   QStringLiteral("Czy przeliczyć płacę zasadniczą dla pracownika po L-4 ?"),
                   QStringLiteral("Czy przeliczać płacę zasadniczą dla pracowników po L-4 ?"))) {
        if (!aktywny(sk, nrPlacy)) {
            if (!AUTO)
                dialogs.warn(
                    QStringLiteral("Składnik nr %1 odpowiadający płacy zasadniczej jest nieaktywny. Zmiana nie "
                                   "została dokonana.")
                        .arg(nrPlacy));
        } else {
            std::optional<OdczytPracownika> przeczytany;
            const OdczytPracownika* pr = odczytPracownika(db, stan, prcId, przeczytany);
            const Currency placa = pr ? pr->placa_zas.toMoney() : Currency();
            const Currency premia = pr ? pr->Premia_pr.toMoney() : Currency();
            const int przepracowane =
                static_cast<int>(rs.rsPLA.integer(DnRo) + rs.rsPLA.integer(DnSo) + rs.rsPLA.integer(DnNi));
            Currency B = placa;
            switch (stale.SposobStZasL4) {
            case 0:
                B = ZaokraglonyIloraz(placa, 30 - dniMiesiaca, 30);
                break;
            case 1:
                B = ZaokraglonyIloraz(stan.SredniaBrutto, 30 - dniMiesiaca, 30);
                break;
            case 2:
                // a month without working days leaves the base pay unreduced
                if (dniRobocze > 0)
                    B = ZaokraglonyIloraz(placa, przepracowane, dniRobocze);
                break;
            default:
                break;
            }
            if (B.isNegative())
                B = Currency();
            wpisy.kwota(nrPlacy, B);
            const int nrPremii = stale.NrSklPremiaProc;
            if (nrPremii != 0
                && zapytaj(dialogs, AUTO, stan.OdpPremiaL4,
                           QStringLiteral("Czy przeliczyć premię procentową dla pracownika po L-4 ?"),
                           QStringLiteral("Czy przeliczać premię procentową dla pracowników po L-4 ?"))) {
                if (aktywny(sk, nrPremii))
                    wpisy.kwota(nrPremii, Procent(B, premia, 2));
                else if (!AUTO)
                    dialogs.warn(QStringLiteral("Składnik nr %1 odpowiadający premii procentowej jest nieaktywny. "
                                                "Zmiana nie została dokonana.")
                                     .arg(nrPremii));
            }
        }
    }
    // 13. the result, the base used and the day counts, stored while the file holds his rows
    // as read
    db::Transaction tr(db, zagniezdzenie(zapis));
    sprawdzBlokade(db, rs, zapis);
    sprawdzWiersze(db, rs, prcId, symbol, zapis);
    wpisy.wpisz();
    rs.rsPLA.setValue(QStringLiteral("SR_BR_ZUS"), stan.SredniaBruttoSkl);
    rs.rsPLA.setValue(QStringLiteral("DNI_L4_ZUS"), dniZus);
    rs.rsPLA.setValue(QStringLiteral("DNI_L4_PR"), dniMiesiaca - dniZus);
    wyslij(rs, zapis);
    tr.commit();
    stan.zasilki.Ustaw(klucz, zasilek);
    return true;
}

bool WyliczURL(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
               const ListaWyliczen& lista, StanWyliczen& stan, const OknaNieobecnosci& okna, int prcId,
               const QString& symbol, bool AUTO, Zapis zapis)
{
    if (!naWierszu(rs, lista, stan, prcId, symbol))
        return false;
    const int rok = lista.rok;
    const int mies = lista.mies;
    // 2. the daily rate used is emptied first (stored with the result, which gives it anew)
    const auto tylkoPustaStawka = [&] { return zapiszPustaStawke(db, rs, rs.rsPLB, srBrUrl(), prcId, symbol, zapis); };
    const QDate pierwszy(rok, mies, 1);
    const QDate ostatni(rok, mies, conv::daysInMonth(rok, mies));
    const bool bezUrlopow = stan.odczyt && stan.odczyt->prcId == prcId && stan.odczyt->bezUrlopow;
    const auto wiersze = bezUrlopow ? std::vector<std::vector<db::Value>>{}
                                    : absences::OkresyPracownika(db, absences::Rejestr::URL,
                                                                 QStringLiteral("Data, data_do, Rodzaj, Kwota"), prcId,
                                                                 pierwszy, ostatni);
    if (wiersze.empty())
        return tylkoPustaStawka();
    if (!zapytaj(dialogs, AUTO, stan.OdpURL, QStringLiteral("Czy wyliczyć urlop dla pracownika ?"),
                 QStringLiteral("Czy wyliczać urlop dla pracowników ?")))
        return tylkoPustaStawka();
    const bool wlasny =
        zapytaj(dialogs, AUTO, stan.OdpKalendarzURL, QStringLiteral("Czy urlop wyliczyć z dni wolnych pracownika ?"),
                QStringLiteral("Czy urlop wyliczać z dni wolnych pracownika ?"));
    const SredniaDniowka srednia = ObliczSredniaDniowke(db, rok, mies, prcId, stale.ZIluMSrDn, stale.SklSumDoSrUrl);
    stan.SredniaDniowka = srednia.stawka;
    if (!AUTO && okna.sredniaDniowka)
        stan.SredniaDniowka = okna.sredniaDniowka(srednia);
    if (!naWierszu(rs, lista, stan, prcId, symbol))
        return false;
    // 9. the periods of the month, unpaid leave left out. A leave of a fixed amount is paid
    // once, in the month of its first day: begun in an earlier month it is no period of this
    // one (it takes no component and moves no other period along).
    std::vector<OkresUrlopu> okresy;
    for (const auto& w : wiersze) {
        if (w[2].toInt() == 1)
            continue;
        const QDate data = w[0].toDate();
        const Currency kwota = w[3].toMoney();
        if (!kwota.isZero() && data < pierwszy)
            continue;
        OkresUrlopu o{std::max(data, pierwszy), std::min(w[1].toDate(), ostatni), kwota};
        if (!o.od.isValid() || o.do_ < o.od)
            continue;
        if (kwota.isZero())
            o.kwota = stan.SredniaDniowka * WyliczIleDniUrl(db, stale, prcId, o.od, o.do_, wlasny);
        okresy.push_back(o);
    }
    TabeleSkladnikow wlasne;
    const TabeleSkladnikow& sk = aktywnosc(db, lista, stan, prcId, wlasne);
    Wpisy wpisy(rs);
    const auto zapisz = [&](int nr, const OkresUrlopu& o) { wpisy.skladnik(nr, o.kwota, o.od, o.do_); };
    const auto niezapisany = [&](const OkresUrlopu& o) {
        dialogs.warn(QStringLiteral("Wynagrodzenie za okres od %1 do %2 nie zostało zapisane.")
                         .arg(conv::formatDate(o.od), conv::formatDate(o.do_)));
    };
    // 10. the amounts into the components
    if (!okresy.empty()) {
        OkresUrlopu pierwszyOkres = okresy.front();
        bool wJednym = okresy.size() == 1;
        if (!wJednym)
            wJednym = zapytaj(dialogs, AUTO, stan.OdpJedenSkladnikURL,
                              QStringLiteral("Uwaga. W miesiącu zarejestrowano kilka okresów urlopowych dla "
                                             "pracownika. Czy kwoty wyliczonoe zapisać w jednym składniku ?"),
                              QStringLiteral("Uwaga. W miesiącu zarejestrowano kilka okresów urlopowych dla "
                                             "pracownika. Czy kwoty wyliczonoe zapisywać w jednym składniku ?"));
        if (wJednym && okresy.size() > 1) {
            pierwszyOkres.do_ = okresy.back().do_;
            for (std::size_t j = 1; j < okresy.size(); ++j)
                pierwszyOkres.kwota += okresy[j].kwota;
        }
        const int nrUrl = stale.SklUrl;
        if (aktywny(sk, nrUrl))
            zapisz(nrUrl, pierwszyOkres);
        else if (nrUrl >= 1 && nrUrl <= 30 && !AUTO)
            dialogs.warn(QStringLiteral("Składnik nr %1 odpowiadający wynagrodzeniu za urlop jest nieaktywny. Kwota "
                                        "za urlop nie została zaopisana.")
                             .arg(nrUrl));
        for (std::size_t j = 1; !wJednym && j < okresy.size(); ++j) {
            const OkresUrlopu& o = okresy[j];
            const int proponowany = j <= 4 ? stale.SklUrlz[j - 1] : 0;
            if (AUTO) {
                if (j <= 4 && aktywny(sk, proponowany))
                    zapisz(proponowany, o);
                continue;
            }
            for (;;) {
                const std::optional<int> nr =
                    okna.nrSkladnika ? okna.nrSkladnika(o, proponowany) : std::optional<int>(proponowany);
                if (!nr || *nr < 1 || *nr > 30) {
                    niezapisany(o);
                    break;
                }
                if (aktywny(sk, *nr)) {
                    zapisz(*nr, o);
                    break;
                }
                if (dialogs.message(QStringLiteral("Podany numer składnika jest nieaktywny. Ponowić próbę ?"),
                                    ui::Icon::Exclamation, ui::Buttons::YesNo)
                    != ui::Answer::Yes) {
                    niezapisany(o);
                    break;
                }
            }
        }
    }
    // 11. the reduction for the days on leave
    if (zapytaj(dialogs, AUTO, stan.OdpPrzeliczURL,
                QStringLiteral("Czy przeliczyć składniki uwzględniając urlop pracownika ?"),
                QStringLiteral("Czy przeliczać składniki uwzględniając urlop pracowników ?"))) {
        const std::int64_t W = rs.rsPLA.integer(DnRo) + rs.rsPLA.integer(DnSo) + rs.rsPLA.integer(DnNi);
        const std::int64_t U = rs.rsPLA.integer(QStringLiteral("DN_URL"));
        // without days the ratio means nothing: the components stay
        if (W + U != 0)
            for (std::int16_t i : stale.SklPrzelUrl)
                if (i != 0 && aktywny(sk, i))
                    wpisy.kwota(i, ZaokraglonyIloraz(wpisy.kwota(i), W, W + U));
    }
    // stored while the file holds his rows as read
    db::Transaction tr(db, zagniezdzenie(zapis));
    sprawdzBlokade(db, rs, zapis);
    sprawdzWiersze(db, rs, prcId, symbol, zapis);
    wpisy.wpisz();
    rs.rsPLB.setValue(QStringLiteral("SR_BR_URL"), stan.SredniaDniowka);
    wyslij(rs, zapis);
    tr.commit();
    return true;
}

} // namespace payroll

namespace payroll {

std::vector<SkladnikNadgodzin> PrzeniesNadgodziny(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                                  const TabeleSkladnikow& sk, int rok, int mies, int prcId,
                                                  const QDate& umowaOd, bool AUTO, std::optional<bool>& odp)
{
    std::vector<SkladnikNadgodzin> wynik;
    const auto kwoty = KwotyNadgodzin(db, rok, mies, prcId);
    if (!kwoty)
        return wynik;
    if (!zapytaj(dialogs, AUTO, odp, QStringLiteral("Czy przenieść kwoty z nadgodzin na listę płac ?"),
                 QStringLiteral("Czy przenosić kwoty z nadgodzin na listę płac ?")))
        return wynik;
    const QDate pierwszy(rok, mies, 1);
    const QDate ostatni(rok, mies, conv::daysInMonth(rok, mies));
    const QDate od = umowaOd.isValid() && umowaOd >= pierwszy ? umowaOd : pierwszy;
    const int grupy = stale.SzczegRejNadg ? GrupySzczegolowe : GrupyNadgodzin;
    for (int g = 0; g < grupy; ++g) {
        const int nr = stale.NrNGS[std::size_t(g)];
        if (!aktywny(sk, nr))
            continue;
        const Currency kwota = (*kwoty)[std::size_t(g)];
        if (kwota > Currency())
            wynik.push_back({nr, kwota, od, ostatni});
        else
            wynik.push_back({nr, kwota, QDate(), QDate()});
    }
    return wynik;
}

bool Przelicz2(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
               const ListaWyliczen& lista, StanWyliczen& stan, const OknaNieobecnosci& okna, int prcId,
               const QString& symbol, bool AUTO, Zapis zapis)
{
    if (!naWierszu(rs, lista, stan, prcId, symbol))
        return false;
    std::optional<OdczytPracownika> przeczytany;
    const OdczytPracownika* pr = odczytPracownika(db, stan, prcId, przeczytany);
    if (!pr)
        return false;
    // an empty base pay or bonus counts as 0
    const Currency placa = pr->placa_zas.toMoney();
    // the bonus fraction is held to four decimals, i.e. the percentage to two
    const Currency premia = pr->Premia_pr.toMoney().roundTo(2);
    const QDate umowaOd = pr->umowa_od;
    const auto kwotaPracownika = [&](int pozycja) { return pr->kwoty[std::size_t(pozycja)].toMoney(); };

    const QDate pierwszy(lista.rok, lista.mies, 1);
    const QDate ostatni(lista.rok, lista.mies, conv::daysInMonth(lista.rok, lista.mies));
    const QDate od = umowaOd.isValid() && umowaOd >= pierwszy ? umowaOd : pierwszy;
    TabeleSkladnikow wlasne;
    const TabeleSkladnikow& sk = aktywnosc(db, lista, stan, prcId, wlasne);
    const std::vector<SkladnikNadgodzin> nadgodziny =
        stale.AktRejNadg ? PrzeniesNadgodziny(db, dialogs, stale, sk, lista.rok, lista.mies, prcId, umowaOd, AUTO,
                                              stan.OdpNadgodziny)
                         : std::vector<SkladnikNadgodzin>{};
    {
        db::Transaction tr(db, zagniezdzenie(zapis));
        sprawdzBlokade(db, rs, zapis);
        sprawdzWiersze(db, rs, prcId, symbol, zapis);
        for (int i = 1; i <= 30; ++i) {
            if (!sk.wUzyciuSP(i))
                continue;
            Currency kwota;
            if (i == stale.NrSklPlacaZas)
                kwota = placa;
            else if (i == stale.NrSklPremiaProc)
                kwota = Procent(placa, premia, 2);
            else
                kwota = kwotaPracownika(i);
            if (kwota > Currency())
                wpiszSkladnik(rs, i, kwota, od, ostatni);
            else
                wpiszSkladnik(rs, i, kwota, QDate(), QDate());
        }
        for (const SkladnikNadgodzin& n : nadgodziny)
            wpiszSkladnik(rs, n.nr, n.kwota, n.od, n.do_);
        for (int j = 1; j <= 15; ++j)
            if (sk.wUzyciuSM(j))
                rs.rsPLS.setValue(j + 31, kwotaPracownika(30 + j));
        wyslij(rs, zapis);
        tr.commit();
    }
    WyliczL4(db, rs, dialogs, stale, lista, stan, okna, prcId, symbol, AUTO, zapis);
    WyliczURL(db, rs, dialogs, stale, lista, stan, okna, prcId, symbol, AUTO, zapis);
    return true;
}

bool WpiszDni(db::Database& db, db::SharedRecordsets& rs, int rok, int mies, int prcId, const QString& symbol,
              const absences::TekstyDni& t)
{
    if (core::PlacePracownika(rs, prcId, symbol, false) != core::PlaceStatus::Znaleziono)
        return false;
    db::Transaction tr(db, db::Transaction::Nesting::Joined);
    SprawdzWierszeWPliku(db, rs, prcId, symbol);
    if (!absences::WpiszDni(db, rok, mies, rs.rsPLA, rs.rsPLB, t))
        return false;
    tr.commit();
    return true;
}

} // namespace payroll
