#include "absences/DniMiesiaca.h"

#include "absences/Rejestry.h"
#include "common/Format.h"
#include "common/NumberReading.h"
#include "config/Stale.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "ui/Dialogs.h"

#include <QStringList>
#include <cstdint>

namespace absences {
namespace {

// The answer of a batch question: asked once per run, then kept.
bool odpowiedz(ui::Dialogs& dialogs, std::optional<bool>& zapamietana, const QString& pytanie)
{
    if (!zapamietana)
        zapamietana = dialogs.ask(pytanie);
    return *zapamietana;
}

// Marks the days 1..n of the month that the employee's periods of register `r` touching it
// cover (OkresyPracownika, columns `kolumny`): the value `wartosc(row)` goes to each covered
// day, a later period (in the order first day, last day) overwriting an earlier one.
template <class F>
std::array<int, 32> dniOkresow(db::Database& db, Rejestr r, const QString& kolumny, int prcId, int rok, int mies, int n,
                               F wartosc, bool brak = false)
{
    std::array<int, 32> dni{};
    if (brak)
        return dni; // the run knows he has no period in the register
    for (const auto& w : OkresyPracownika(db, r, kolumny, prcId, QDate(rok, mies, 1), QDate(rok, mies, n))) {
        const QDate od = w[0].toDate();
        const QDate do_ = w[1].toDate();
        for (int d = 1; d <= n; ++d) {
            const QDate data(rok, mies, d);
            if (od <= data && data <= do_)
                dni[std::size_t(d)] = wartosc(w);
        }
    }
    return dni;
}

// The leading number of a box as a 16-bit whole number, 0 when out of range.
// The benefit-count columns of PLA, in the order of TekstyDni::zasilki.
const std::array<QString, 8> ZasilkiDni = {QStringLiteral("IL_S_REH"),   QStringLiteral("IL_Z_RODZ"),
                                           QStringLiteral("IL_Z_POR"),   QStringLiteral("IL_Z_PIEL"),
                                           QStringLiteral("IL_Z_POG"),   QStringLiteral("IL_Z_WYCH"),
                                           QStringLiteral("IL_Z_REHCH"), QStringLiteral("IL_S_POGCH")};

int wartoscPola(const QString& tekst) { return conv::cInt16(conv::valMoney(tekst).roundTo(0)).value_or(0); }

} // namespace

namespace {

// The count; the calendar is read here unless the batch run has read it (`wsadu`).
std::optional<DniMiesiaca> policzDni(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                     OdpowiedziDni& odp, bool AUTO, int rok, int mies, int prcId,
                                     const KalendarzMiesiaca* wsadu, const OsobyZOkresami* okresy = nullptr)
{
    if (!stale.AktRejPrzepDni) {
        if (!AUTO)
            dialogs.warn(QStringLiteral("Rejestracja przepracowanych dni jest wyłączona. Nie można obliczyć ilości "
                                        "przepracowanych dni, urlopu i L-4."));
        return std::nullopt;
    }
    if (!AUTO) {
        if (!dialogs.ask(QStringLiteral("Czy wyliczyć ilość przepracowanych dni dla pracownika ?")))
            return std::nullopt;
    } else if (!odpowiedz(dialogs, odp.OdpDniPrac,
                          QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"))) {
        return std::nullopt;
    }
    int kalendarz = 0;
    if (stale.OsobHarPrac) {
        const bool wlasny = AUTO
                                ? odpowiedz(dialogs, odp.OdpKalendarzPrac,
                                            QStringLiteral("Czy ilość dni wyliczać z bazy dni wolnych pracowników ?"))
                                : dialogs.ask(QStringLiteral("Czy ilość dni wyliczyć z bazy dni wolnych pracownika ?"));
        if (wlasny)
            kalendarz = prcId;
    }
    const int n = conv::daysInMonth(rok, mies);

    // A period without a kind covers no day; a kind above the list's last counts as the last.
    const auto urlopy = dniOkresow(
        db, Rejestr::URL, QStringLiteral("Data, data_do, Rodzaj"), prcId, rok, mies, n,
        [](const std::vector<db::Value>& w) {
            if (w[2].isNull() || w[2].toInt() < 0)
                return 0;
            return int(std::min<std::int64_t>(w[2].toInt(), 6)) + 1;
        },
        okresy && !okresy->maUrlopy(prcId));
    const auto chorobowe = dniOkresow(
        db, Rejestr::ZW, QStringLiteral("Data, data_do"), prcId, rok, mies, n,
        [](const std::vector<db::Value>&) { return 1; }, okresy && !okresy->maZwolnienia(prcId));
    for (int d = 1; d <= n; ++d) {
        if (urlopy[std::size_t(d)] != 0 && chorobowe[std::size_t(d)] != 0) {
            if (!AUTO)
                dialogs.warn(QStringLiteral("Czas trwania urlopów pokrywa się z czasem trwania zwolnienia L4. Dni nie "
                                            "mogą być wyliczone."));
            return std::nullopt;
        }
    }

    if (wsadu ? wsadu->pusty : db.scalar(QStringLiteral("SELECT COUNT(*) FROM KALENDARZ")).toInt() == 0) {
        if (!AUTO)
            dialogs.warn(QStringLiteral("Brak danych w kalendarzu."));
        return std::nullopt;
    }
    const auto ogolny = [&] { return wsadu ? wsadu->ogolny : KodyMiesiaca(db, 0, rok, mies); };
    auto kody = kalendarz == 0 ? ogolny() : KodyMiesiaca(db, kalendarz, rok, mies);
    if (!kody && kalendarz != 0
        && (AUTO
            || dialogs.ask(QStringLiteral("Brak dni w kalendarzu dla pracownika. Czy szukać dni w kalendarzu dni "
                                          "wolnych ogólnych ?"))))
        kody = ogolny();

    DniMiesiaca wynik;
    if (!kody)
        return wynik;
    // Days past the month's last are skipped even when the calendar row has a code for them.
    const int pierwszy = QDate(rok, mies, 1).dayOfWeek(); // the 1st's weekday, 1 (Monday) to 7; 0: no date
    for (int d = 1; d <= n; ++d) {
        const int kod = (*kody)[std::size_t(d - 1)];
        const int urlop = urlopy[std::size_t(d)];
        if (kod == -1)
            continue;
        if (chorobowe[std::size_t(d)] != 0) {
            ++wynik.l4;
        } else if (kod > 0) {
            ++wynik.inne;
        } else if (urlop == 0) {
            const int dzien = pierwszy == 0 ? 0 : (pierwszy - 1 + d - 1) % 7 + 1;
            if (dzien == Qt::Sunday)
                ++wynik.niedziele;
            else if (dzien == Qt::Saturday)
                ++wynik.soboty;
            else
                ++wynik.robocze;
        } else {
            ++wynik.urlop;
            ++wynik.rodzaje[std::size_t(urlop - 1)];
        }
    }
    return wynik;
}

} // namespace

std::optional<DniMiesiaca> Przelicz_Dni(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                        OdpowiedziDni& odp, bool AUTO, int rok, int mies, int prcId)
{
    return policzDni(db, dialogs, stale, odp, AUTO, rok, mies, prcId, nullptr);
}

KalendarzMiesiaca CzytajKalendarz(db::Database& db, int rok, int mies)
{
    KalendarzMiesiaca k;
    k.pusty = db.scalar(QStringLiteral("SELECT COUNT(*) FROM KALENDARZ")).toInt() == 0;
    if (!k.pusty)
        k.ogolny = KodyMiesiaca(db, 0, rok, mies);
    return k;
}

std::optional<DniMiesiaca> Przelicz_Dni(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                        OdpowiedziDni& odp, bool AUTO, int rok, int mies, int prcId,
                                        const KalendarzMiesiaca& kalendarz, const OsobyZOkresami* okresy)
{
    return policzDni(db, dialogs, stale, odp, AUTO, rok, mies, prcId, &kalendarz, okresy);
}

OsobyZOkresami CzytajOsobyZOkresami(db::Database& db)
{
    OsobyZOkresami o;
    const auto czytaj = [&db](const QString& sql, std::vector<int>& numery) {
        db.eachRow(sql, {}, [&numery](std::span<db::Value> w) {
            if (!w[0].isNull())
                numery.push_back(int(w[0].toInt()));
        });
        std::sort(numery.begin(), numery.end());
        numery.erase(std::unique(numery.begin(), numery.end()), numery.end());
    };
    czytaj(QStringLiteral("SELECT DISTINCT prc_id FROM URL"), o.url);
    czytaj(QStringLiteral("SELECT DISTINCT prc_id FROM ZW"), o.zw);
    return o;
}

TekstyDni Teksty(const DniMiesiaca& dni, const std::array<QString, 8>& zasilki)
{
    TekstyDni t;
    t.Dnirob = QString::number(dni.robocze);
    t.Soboty = QString::number(dni.soboty);
    t.Niedziele = QString::number(dni.niedziele);
    t.Czasnaurl = QString::number(dni.urlop);
    t.Czasnl4 = QString::number(dni.l4);
    t.Innewolne = QString::number(dni.inne);
    t.zasilki = zasilki;
    for (std::size_t k = 0; k < 7; ++k)
        t.rodzaje[k] = QString::number(dni.rodzaje[k]);
    return t;
}

namespace {

// The columns the page's boxes go to, with their values: PLA's, then PLB's (leave days by
// kind: Wypoczynkowy, Bezpłatny, Okolicznościowy, Inny, Wychowawczy, Opieka nad dzieckiem,
// Inna przerwa).
struct PolaDni {
    std::vector<std::pair<QString, db::Value>> pla;
    std::vector<std::pair<QString, db::Value>> plb;
};
// The numbers the boxes stand for, in the order of TekstyDni.
struct LiczbyDni {
    int ro = 0, so = 0, ni = 0, url = 0, l4 = 0, inne = 0;
    std::array<int, 8> zasilki{};
    std::array<int, 7> rodzaje{};
};

// The day counts from the six boxes' values (working days, Saturdays, Sundays, leave, sick
// leave, other days off) and the leave kinds', each read by `wartosc`.
template <class T, class F>
LiczbyDni liczby(const std::array<T, 6>& dni, const std::array<T, 7>& rodzaje, F wartosc)
{
    LiczbyDni l;
    int* const pola[] = {&l.ro, &l.so, &l.ni, &l.url, &l.l4, &l.inne};
    for (std::size_t k = 0; k < dni.size(); ++k)
        *pola[k] = wartosc(dni[k]);
    for (std::size_t k = 0; k < rodzaje.size(); ++k)
        l.rodzaje[k] = wartosc(rodzaje[k]);
    return l;
}

LiczbyDni liczby(const TekstyDni& t)
{
    LiczbyDni l = liczby(std::array{t.Dnirob, t.Soboty, t.Niedziele, t.Czasnaurl, t.Czasnl4, t.Innewolne}, t.rodzaje,
                         wartoscPola);
    for (std::size_t k = 0; k < t.zasilki.size(); ++k)
        l.zasilki[k] = wartoscPola(t.zasilki[k]);
    return l;
}

// A count as its box gives it back: a number out of the boxes' range reads as 0.
int jakZPola(int n) { return n >= INT16_MIN && n <= INT16_MAX ? n : 0; }

// A stored value as its box gives it back, without the text for a whole number.
int jakZPola(const db::Value& v)
{
    if (v.isInt() && v.toInt() >= INT16_MIN && v.toInt() <= INT16_MAX)
        return int(v.toInt());
    return wartoscPola(v.toText());
}

// The columns of PLA and of PLB the counts go to, in the order of their values (wartosci).
const std::array<QString, 15>& kolumnyPLA()
{
    static const std::array<QString, 15> k = {QStringLiteral("DN_PR"),
                                              QStringLiteral("DN_URL"),
                                              QStringLiteral("DN_ZAS"),
                                              QStringLiteral("DN_RO"),
                                              QStringLiteral("DN_SO"),
                                              QStringLiteral("DN_NI"),
                                              QStringLiteral("DN_INN"),
                                              ZasilkiDni[0],
                                              ZasilkiDni[1],
                                              ZasilkiDni[2],
                                              ZasilkiDni[3],
                                              ZasilkiDni[4],
                                              ZasilkiDni[5],
                                              ZasilkiDni[6],
                                              ZasilkiDni[7]};
    return k;
}
const std::array<QString, 7>& kolumnyPLB()
{
    static const std::array<QString, 7> k = {QStringLiteral("DNI_UWYP"),  QStringLiteral("DN_UBEZPL"),
                                             QStringLiteral("DN_UOK"),    QStringLiteral("DN_UINNY"),
                                             QStringLiteral("DN_UWYCH"),  QStringLiteral("DN_UOPDZI"),
                                             QStringLiteral("DN_PRZERWY")};
    return k;
}

// The values of those columns.
struct WartosciDni {
    std::array<int, 15> pla{};
    std::array<int, 7> plb{};
};
WartosciDni wartosci(const LiczbyDni& l)
{
    WartosciDni w;
    w.pla = {l.ro + l.so + l.ni, l.url, l.l4, l.ro, l.so, l.ni, l.inne};
    std::copy(l.zasilki.begin(), l.zasilki.end(), w.pla.begin() + 7);
    w.plb = l.rodzaje;
    return w;
}

PolaDni polaDni(const LiczbyDni& l)
{
    const WartosciDni w = wartosci(l);
    PolaDni p;
    p.pla.reserve(w.pla.size());
    p.plb.reserve(w.plb.size());
    for (std::size_t k = 0; k < w.pla.size(); ++k)
        p.pla.emplace_back(kolumnyPLA()[k], w.pla[k]);
    for (std::size_t k = 0; k < w.plb.size(); ++k)
        p.plb.emplace_back(kolumnyPLB()[k], w.plb[k]);
    return p;
}
PolaDni polaDni(const TekstyDni& t) { return polaDni(liczby(t)); }

void aktualizuj(db::Database& db, const QString& tabela, const std::vector<std::pair<QString, db::Value>>& pola,
                const core::WarunekWPliku& wiersz)
{
    QStringList sets;
    std::vector<db::Value> wartosci;
    for (const auto& [kolumna, v] : pola) {
        sets << kolumna + QStringLiteral(" = ?");
        wartosci.push_back(v);
    }
    wartosci.insert(wartosci.end(), wiersz.wartosci.begin(), wiersz.wartosci.end());
    db.exec(QStringLiteral("UPDATE %1 SET %2").arg(tabela, sets.join(QStringLiteral(", "))) + wiersz.sql, wartosci);
}

} // namespace

// A locked payroll month is read-only.
bool MiesiacZablokowany(db::Database& db, int rok, int mies) { return db::monthLocked(db, rok, mies); }

bool WpiszDni(db::Database& db, int rok, int mies, int prcId, const QString& lista, const TekstyDni& t)
{
    const QString pla = db::monthTableName(db::MonthTable::PLA, rok, mies);
    const QString plb = db::monthTableName(db::MonthTable::PLB, rok, mies);
    db::Transaction tr(db);
    db::refuseLockedMonth(db, rok, mies);
    // his rows of the list by their key, found and written alike
    const core::WartosciKlucza klucz{{QStringLiteral("PRC_ID"), prcId}, {QStringLiteral("LISTA"), lista}};
    const auto wPla = core::WarunekKlucza(klucz), wPlb = core::WarunekKlucza(klucz);
    if (db.scalar(QStringLiteral("SELECT 1 FROM %1").arg(pla) + wPla.sql, wPla.wartosci).isNull()
        || db.scalar(QStringLiteral("SELECT 1 FROM %1").arg(plb) + wPlb.sql, wPlb.wartosci).isNull())
        return false;
    const PolaDni p = polaDni(t);
    aktualizuj(db, pla, p.pla, wPla);
    aktualizuj(db, plb, p.plb, wPlb);
    tr.commit();
    return true;
}

namespace {
// The key's positions in PLA and PLB, found once per table.
db::FieldPositions& kluczPLA()
{
    static db::FieldPositions w({QStringLiteral("PRC_ID"), QStringLiteral("LISTA")});
    return w;
}
db::FieldPositions& kluczPLB()
{
    static db::FieldPositions w({QStringLiteral("PRC_ID"), QStringLiteral("LISTA")});
    return w;
}

// Whether the key values of a PLA row (`pla`: its number, then its list) and a PLB row
// are one key.
bool jedenKlucz(const std::pair<db::Value, db::Value>& pla, const std::pair<db::Value, db::Value>& plb)
{
    return !pla.first.isNull() && pla == plb;
}

// Whether `pla` and `plb` stand on rows of one key.
bool naJednymKluczu(const db::Recordset& pla, const db::Recordset& plb)
{
    const auto klucz = [](const db::Recordset& r, db::FieldPositions& w) {
        const std::vector<int>& at = w.in(r);
        return std::pair(r.value(at[0]), r.value(at[1]));
    };
    if (!pla.isOpen() || !plb.isOpen() || !pla.onRow() || !plb.onRow())
        return false;
    return jedenKlucz(klucz(pla, kluczPLA()), klucz(plb, kluczPLB()));
}

// The positions of the columns the counts go to (always the same, in the same order),
// found once per table.
db::FieldPositions& naPLA()
{
    static db::FieldPositions w(std::vector<QString>(kolumnyPLA().begin(), kolumnyPLA().end()));
    return w;
}
db::FieldPositions& naPLB()
{
    static db::FieldPositions w(std::vector<QString>(kolumnyPLB().begin(), kolumnyPLB().end()));
    return w;
}
db::FieldPositions& zasilkiPLA()
{
    static db::FieldPositions w(std::vector<QString>(ZasilkiDni.begin(), ZasilkiDni.end()));
    return w;
}

// The values of `p` set on the rows `pla` and `plb` stand on.
void ustawPola(db::Recordset& pla, db::Recordset& plb, const PolaDni& p)
{
    const auto ustaw = [](db::Recordset& r, db::FieldPositions& naR,
                          const std::vector<std::pair<QString, db::Value>>& pola) {
        const std::vector<int>& at = naR.in(r);
        for (std::size_t k = 0; k < pola.size(); ++k)
            r.setValue(at[k], pola[k].second);
    };
    ustaw(pla, naPLA(), p.pla);
    ustaw(plb, naPLB(), p.plb);
}

// The counts `dni` as their boxes would give them back, the benefit counts as `zasilek`
// reads the k-th of them.
template <class Z>
LiczbyDni liczby(const DniMiesiaca& dni, Z zasilek)
{
    LiczbyDni l = liczby(std::array{dni.robocze, dni.soboty, dni.niedziele, dni.urlop, dni.l4, dni.inne}, dni.rodzaje,
                         [](int n) { return jakZPola(n); });
    // the benefit counts keep what the row holds, read as their boxes would give it back
    for (std::size_t k = 0; k < l.zasilki.size(); ++k)
        l.zasilki[k] = jakZPola(zasilek(k));
    return l;
}
} // namespace

bool UstawDni(db::Recordset& pla, db::Recordset& plb, const TekstyDni& t)
{
    if (!naJednymKluczu(pla, plb))
        return false;
    ustawPola(pla, plb, polaDni(t));
    return true;
}

bool UstawDni(db::Recordset& pla, db::Recordset& plb, const DniMiesiaca& dni)
{
    if (!naJednymKluczu(pla, plb))
        return false;
    const std::vector<int>& at = zasilkiPLA().in(pla);
    ustawPola(pla, plb, polaDni(liczby(dni, [&](std::size_t k) { return pla.value(at[k]); })));
    return true;
}

bool UstawDni(const db::Recordset& pla, db::NewRow& wPLA, const db::Recordset& plb, db::NewRow& wPLB,
              const DniMiesiaca& dni)
{
    const auto klucz = [](const db::Recordset& r, db::FieldPositions& w, const db::NewRow& wiersz) {
        const std::vector<int>& at = w.in(r);
        return std::pair(wiersz[at[0]], wiersz[at[1]]);
    };
    if (!jedenKlucz(klucz(pla, kluczPLA(), wPLA), klucz(plb, kluczPLB(), wPLB)))
        return false;
    const std::vector<int>& zasilki = zasilkiPLA().in(pla);
    const WartosciDni w = wartosci(liczby(dni, [&](std::size_t k) -> const db::Value& { return wPLA[zasilki[k]]; }));
    const auto ustaw = [](const auto& wartosci, const std::vector<int>& at, db::NewRow& wiersz) {
        for (std::size_t k = 0; k < wartosci.size(); ++k)
            wiersz.set(at[k], wartosci[k]);
    };
    ustaw(w.pla, naPLA().in(pla), wPLA);
    ustaw(w.plb, naPLB().in(plb), wPLB);
    return true;
}

bool WpiszDni(db::Database& db, int rok, int mies, db::Recordset& pla, db::Recordset& plb, const TekstyDni& t)
{
    if (!naJednymKluczu(pla, plb))
        return false;
    // one transaction, part of a batch run's when there is one
    db::Transaction tr(db, db::Transaction::Nesting::Joined);
    db::refuseLockedMonth(db, rok, mies);
    UstawDni(pla, plb, t);
    pla.updateBatchCurrent();
    plb.updateBatchCurrent();
    tr.commit();
    return true;
}

} // namespace absences
