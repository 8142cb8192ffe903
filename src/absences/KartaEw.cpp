/*
 * Builds an employee's yearly attendance card into the work tables KAREW and KAREW2, then reads
 * and edits it. WypelnijKarte marks each day of the year from the leave and sick-leave registers,
 * picks each month's calendar row (his own or the general one) and turns every day into a card
 * code through KodyMiesiacaKarty. It writes twelve KAREW2 rows and one KAREW header row. The read
 * and save functions work on that stored card. The ...PoWyjsciu and ...DoZapisu helpers turn the
 * card window's box texts into shown text or stored numbers.
 */
#include "absences/KartaEw.h"

#include "absences/Rejestry.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "config/Stale.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <algorithm>
#include <map>
#include <vector>

namespace absences {

namespace {

// The periods of one register of employee `prcId` touching `rok` (OkresyPracownika), each day
// of the year given to `dzien` with the row's values, in the order of their days.
template <class F>
void okresy(db::Database& db, const QString& kolumny, Rejestr r, int prcId, int rok, F&& dzien)
{
    // Periods that cross a year boundary are clamped to this year, so a period from Dec 20 to Jan
    // 10 gives only the days of `rok`.
    const QDate pierwszy(rok, 1, 1), ostatni(rok, 12, 31);
    for (const auto& w : OkresyPracownika(db, r, kolumny, prcId, pierwszy, ostatni))
        for (QDate d = std::max(w[0].toDate(), pierwszy); d <= std::min(w[1].toDate(), ostatni); d = d.addDays(1))
            dzien(d, w);
}

// The grid is indexed from zero, so Feb 3 is s[1][2]; each month has 31 cells whatever its length.
int& komorka(SiatkaRoku& s, const QDate& d) { return s[std::size_t(d.month() - 1)][std::size_t(d.day() - 1)]; }

// The statement takes 45 values in this order: employee number, month, the 31 day codes D1..D31,
// then the 12 counts N1..N12.
const QString Karew2Wstaw = [] {
    QString kolumny = QStringLiteral("PRCID, MC"), znaki = QStringLiteral("?, ?");
    for (int d = 1; d <= 31; ++d) {
        kolumny += QStringLiteral(", D%1").arg(d);
        znaki += QStringLiteral(", ?");
    }
    for (int k = 1; k <= 12; ++k) {
        kolumny += QStringLiteral(", N%1").arg(k);
        znaki += QStringLiteral(", ?");
    }
    return QStringLiteral("INSERT INTO KAREW2 (%1) VALUES (%2)").arg(kolumny, znaki);
}();

// The titles of the card's 12 count columns naz1..naz12. N1 holds the leave count and N2 the
// sick-leave count, and these match the first two titles.
const std::array<const char*, 12> TytulyKarty = {
    "Urlopu wypoczynkowego i profilaktycznego", "Leczenia domowego", "", "", "", "", "", "", "", "", "", "Spóźnienia"};

// The calendar rows of `rok` of the general calendar and of employee `prc`, by (PrcId, month).
std::map<std::pair<int, int>, MiesiacKalendarzaKarty> kalendarzeRoku(db::Database& db, int rok, int prc)
{
    QString kolumny = QStringLiteral("PrcId, Mies");
    for (int d = 1; d <= 31; ++d)
        kolumny += QStringLiteral(", Dz%1").arg(d);
    for (int d = 1; d <= 31; ++d)
        kolumny += QStringLiteral(", Sym%1").arg(d);
    std::map<std::pair<int, int>, MiesiacKalendarzaKarty> m;
    // the general calendar's months and his own, by their key
    const auto kalendarz = [&](int wlasciciel) {
        return core::WarunekKlucza({{QStringLiteral("PrcId"), wlasciciel}, {QStringLiteral("Rok"), rok}});
    };
    const auto ogolny = kalendarz(0), jego = kalendarz(prc);
    std::vector<db::Value> wartosci = ogolny.wartosci;
    wartosci.insert(wartosci.end(), jego.wartosci.begin(), jego.wartosci.end());
    for (const auto& w : db.query(
             QStringLiteral("SELECT %1 FROM KALENDARZ WHERE (%2) OR (%3)").arg(kolumny, ogolny.warunek, jego.warunek),
             wartosci)) {
        MiesiacKalendarzaKarty k;
        k.prcId = int(w[0].toInt());
        for (std::size_t d = 0; d < 31; ++d) {
            // A null day flag is kept as -1; KodyMiesiacaKarty shows that day as "-".
            k.flagi[d] = w[2 + d].isNull() ? -1 : int(w[2 + d].toInt());
            k.symbole[d] = w[33 + d].toText();
        }
        m.emplace(std::pair(k.prcId, int(w[1].toInt())), std::move(k));
    }
    return m;
}

} // namespace

SiatkaRoku PobierzUrlopy(db::Database& db, int prcId, int rok)
{
    SiatkaRoku s{};
    okresy(db, QStringLiteral("Data, data_do, Rodzaj"), Rejestr::URL, prcId, rok,
           [&](const QDate& d, const std::vector<db::Value>& w) {
               // A period without a kind gets -1 here, so its days hold 0 and read as no leave.
               // Where periods overlap, the later one's kind wins.
               const int rodzaj = w[2].isNull() ? -1 : int(w[2].toInt());
               komorka(s, d) = rodzaj + 1;
           });
    return s;
}

SiatkaRoku PobierzZwolnienia(db::Database& db, int prcId, int rok)
{
    SiatkaRoku s{};
    okresy(db, QStringLiteral("Data, data_do"), Rejestr::ZW, prcId, rok,
           [&](const QDate& d, const std::vector<db::Value>&) { komorka(s, d) = 1; });
    return s;
}

QString PodajS(const config::Stale& stale, int rodzajPlus1)
{
    // Kinds 0..6 come in as 1..7 and map to symbols 3..9, so kind 0 gives SymbolKarty[3]. Anything
    // else, including 0 for no leave, gives a blank.
    if (rodzajPlus1 < 1 || rodzajPlus1 > 7)
        return QStringLiteral(" ");
    return stale.SymbolKarty[std::size_t(rodzajPlus1 + 2)];
}

MiesiacKartyEw KodyMiesiacaKarty(const config::Stale& stale, int rok, int mies,
                                 const std::optional<MiesiacKalendarzaKarty>& kalendarz, const SiatkaRoku& urlopy,
                                 const SiatkaRoku& zwolnienia)
{
    const auto& S = stale.SymbolKarty;
    MiesiacKartyEw m;
    const int dniMiesiaca = conv::daysInMonth(rok, mies);
    // Within a calendar row the row's flags decide each day, and days past the month's end need a
    // -1 flag to show "-". Without a row the weekday decides instead.
    for (int d = 1; d <= 31; ++d) {
        const std::size_t i = std::size_t(d - 1);
        const int urlop = urlopy[std::size_t(mies - 1)][i];
        // On every path sickness is tested before leave, so a day in both registers is counted
        // once, as sickness.
        const bool chory = zwolnienia[std::size_t(mies - 1)][i] == 1;
        QString& kod = m.dni[i];
        auto choroba = [&] {
            kod = S[2];
            ++m.choroba;
        };
        auto wolne = [&] {
            kod = PodajS(stale, urlop);
            ++m.urlop;
        };
        if (kalendarz) {
            const QString& symbol = kalendarz->symbole[i];
            const int flaga = kalendarz->flagi[i];
            // A non-blank symbol in the employee's own calendar wins over the registers, and that
            // day is counted in neither total.
            if (kalendarz->prcId > 0 && !symbol.isEmpty() && symbol != QLatin1String(" "))
                kod = symbol;
            else if (flaga == 0)
                chory ? choroba() : urlop != 0 ? wolne() : void(kod = S[0]);
            else if (flaga == -1)
                kod = QStringLiteral("-");
            else
                chory ? choroba() : void(kod = S[1]);
            continue;
        }
        if (d > dniMiesiaca) {
            kod = QStringLiteral("-");
            continue;
        }
        const int dzienTygodnia = QDate(rok, mies, d).dayOfWeek();
        if (chory)
            choroba();
        else if (dzienTygodnia == Qt::Sunday)
            kod = S[1];
        else if (dzienTygodnia == Qt::Saturday)
            urlop != 0 && stale.WliczSobDoUrl ? wolne() : void(kod = S[1]);
        else
            urlop != 0 ? wolne() : void(kod = S[0]);
    }
    return m;
}

void WypelnijKarte(db::Database& db, const config::Stale& stale, int prcId, int rok, bool zDniWolnych)
{
    const SiatkaRoku urlopy = PobierzUrlopy(db, prcId, rok);
    const SiatkaRoku zwolnienia = PobierzZwolnienia(db, prcId, rok);
    // Without his own days off, owner 0 is used, so both lookups below find the general calendar.
    const int wlasciciel = zDniWolnych ? prcId : 0;
    const auto kalendarze = kalendarzeRoku(db, rok, wlasciciel);

    // Both tables are emptied first, so they hold only the last card built, for one employee and
    // one year.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM KAREW"));
    db.exec(QStringLiteral("DELETE FROM KAREW2"));
    int urlopRoku = 0;
    for (int m = 1; m <= 12; ++m) {
        std::optional<MiesiacKalendarzaKarty> kalendarz;
        // His own month is tried first and the general month is the fallback. A month in neither
        // calendar is built from weekdays alone.
        if (auto it = kalendarze.find({wlasciciel, m}); it != kalendarze.end())
            kalendarz = it->second;
        else if (auto og = kalendarze.find({0, m}); og != kalendarze.end())
            kalendarz = og->second;
        const MiesiacKartyEw k = KodyMiesiacaKarty(stale, rok, m, kalendarz, urlopy, zwolnienia);
        std::vector<db::Value> w{prcId, m};
        for (const QString& d : k.dni)
            w.emplace_back(d);
        w.emplace_back(double(k.urlop));
        w.emplace_back(double(k.choroba));
        // Only N1 (leave) and N2 (sick leave) are counted; N3..N12 start at 0 for editing through
        // ZapiszMiesiacKarty.
        for (int n = 3; n <= 12; ++n)
            w.emplace_back(0.0);
        db.exec(Karew2Wstaw, w);
        urlopRoku += k.urlop;
    }

    QString imie, naz;
    int przysluguje = 0;
    const auto wDp = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}});
    const auto wPr = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}});
    const auto dp = db.query(QStringLiteral("SELECT Imie_1, Naz FROM PRACDP") + wDp.sql, wDp.wartosci);
    const auto pr = db.query(QStringLiteral("SELECT il_zal_url, il_url FROM PRACPR") + wPr.sql, wPr.wartosci);
    // When either his PRACDP or PRACPR row is missing, the header gets empty names and an
    // entitlement of 0.
    if (!dp.empty() && !pr.empty()) {
        imie = dp[0][0].toText();
        naz = dp[0][1].toText();
        // The entitlement is the two leave columns summed and narrowed to 16 bits.
        przysluguje = int(std::int16_t(pr[0][0].toInt() + pr[0][1].toInt()));
    }
    QString kolumny = QStringLiteral("PRCID, Imie, Naz, znakakt, Rok, uwyprzys, uwywyk, uwypoz, uwagi");
    QString znaki = QStringLiteral("?, ?, ?, '', ?, ?, ?, ?, ''");
    std::vector<db::Value> w{
        prcId, imie, naz, rok, przysluguje, urlopRoku, przysluguje - urlopRoku > 0 ? przysluguje - urlopRoku : 0};
    for (int k = 1; k <= 3; ++k) {
        kolumny += QStringLiteral(", nazwa%1").arg(k);
        znaki += QStringLiteral(", ''");
    }
    for (int k = 1; k <= 12; ++k) {
        kolumny += QStringLiteral(", naz%1").arg(k);
        znaki += QStringLiteral(", ?");
        w.emplace_back(QString::fromUtf8(TytulyKarty[std::size_t(k - 1)]));
    }
    db.exec(QStringLiteral("INSERT INTO KAREW (%1) VALUES (%2)").arg(kolumny, znaki), w);
    tx.commit();
}

std::optional<NaglowekKartyEw> CzytajNaglowekKarty(db::Database& db)
{
    QString kolumny = QStringLiteral("PRCID, Imie, Naz, znakakt, Rok, uwyprzys, uwywyk, uwypoz, uwagi");
    for (int k = 1; k <= 3; ++k)
        kolumny += QStringLiteral(", oddnia%1, nazwa%1").arg(k);
    for (int k = 1; k <= 12; ++k)
        kolumny += QStringLiteral(", naz%1").arg(k);
    // Only one card is held at a time, so this reads the single header row, or the lowest employee
    // number if there are several.
    const auto w = db.query(QStringLiteral("SELECT %1 FROM KAREW ORDER BY PRCID LIMIT 1").arg(kolumny));
    if (w.empty())
        return std::nullopt;
    const auto& r = w[0];
    NaglowekKartyEw n;
    n.prcId = int(r[0].toInt());
    n.imie = r[1].toText();
    n.naz = r[2].toText();
    n.znakakt = r[3].toText();
    n.rok = int(r[4].toInt());
    n.uwyprzys = int(r[5].toInt());
    n.uwywyk = int(r[6].toInt());
    n.uwypoz = int(r[7].toInt());
    n.uwagi = r[8].toText();
    for (std::size_t k = 0; k < 3; ++k) {
        // The header's three (oddnia, nazwa) pairs sit at positions 9..14 in turn, and the twelve
        // titles follow at 15..26.
        if (!r[9 + 2 * k].isNull())
            n.oddnia[k] = r[9 + 2 * k].toDate();
        n.nazwa[k] = r[10 + 2 * k].toText();
    }
    for (std::size_t k = 0; k < 12; ++k)
        n.tytuly[k] = r[15 + k].toText();
    return n;
}

void ZapiszNaglowekKarty(db::Database& db, const NaglowekKartyEw& n)
{
    // Only the editable fields are written; the number, names, year and the used and due totals
    // stay as WypelnijKarte built them.
    QString zmiany = QStringLiteral("znakakt = ?, uwyprzys = ?, uwywyk = ?, uwypoz = ?, uwagi = ?");
    std::vector<db::Value> w{n.znakakt, n.uwyprzys, n.uwywyk, n.uwypoz, n.uwagi};
    for (std::size_t k = 0; k < 3; ++k) {
        zmiany += QStringLiteral(", oddnia%1 = ?, nazwa%1 = ?").arg(k + 1);
        // An empty date is stored as a null value.
        w.emplace_back(n.oddnia[k] ? db::Value(*n.oddnia[k]) : db::Value());
        w.emplace_back(n.nazwa[k]);
    }
    for (std::size_t k = 0; k < 12; ++k) {
        zmiany += QStringLiteral(", naz%1 = ?").arg(k + 1);
        w.emplace_back(n.tytuly[k]);
    }
    w.emplace_back(n.prcId);
    db.exec(QStringLiteral("UPDATE KAREW SET %1 WHERE PRCID = ?").arg(zmiany), w);
}

std::optional<IlosciMiesiaca> CzytajMiesiacKarty(db::Database& db, int prcId, int mc)
{
    QString kolumny;
    for (int k = 1; k <= 12; ++k)
        kolumny += (k > 1 ? QStringLiteral(", N") : QStringLiteral("N")) + QString::number(k);
    const auto w =
        db.query(QStringLiteral("SELECT %1 FROM KAREW2 WHERE PRCID = ? AND MC = ?").arg(kolumny), {prcId, mc});
    if (w.empty())
        return std::nullopt;
    IlosciMiesiaca n{};
    for (std::size_t k = 0; k < 12; ++k)
        n[k] = w[0][k].isNull() ? 0.0 : w[0][k].toDouble();
    return n;
}

bool ZapiszMiesiacKarty(db::Database& db, int prcId, int mc, const IlosciMiesiaca& n)
{
    // An UPDATE of a missing row would change nothing without telling, so the row's presence is
    // checked first and false is returned without it.
    if (!CzytajMiesiacKarty(db, prcId, mc))
        return false;
    QString zmiany;
    std::vector<db::Value> w;
    for (std::size_t k = 0; k < 12; ++k) {
        zmiany += (k > 0 ? QStringLiteral(", N%1 = ?") : QStringLiteral("N%1 = ?")).arg(k + 1);
        w.emplace_back(n[k]);
    }
    w.emplace_back(prcId);
    w.emplace_back(mc);
    db.exec(QStringLiteral("UPDATE KAREW2 SET %1 WHERE PRCID = ? AND MC = ?").arg(zmiany), w);
    return true;
}

// Numeric text is kept exactly as typed; any other text becomes "0".
QString IloscPoWyjsciu(const QString& tekst) { return conv::isNumeric(tekst) ? tekst : QStringLiteral("0"); }

QString UrlopPoWyjsciu(const QString& tekst)
{
    // Text that is not a number is left as typed.
    const std::optional<Currency> n = conv::parseNumeric(tekst);
    return n ? conv::generalForm(*n) : tekst;
}

QString OddniaPoWyjsciu(const QString& tekst)
{
    // Text that is not a date empties the box.
    const std::optional<QDate> d = conv::parseDate(tekst);
    return d ? conv::formatDate(*d) : QString();
}

double IloscDoZapisu(const QString& tekst)
{
    const std::optional<Currency> n = conv::parseNumeric(tekst);
    // Text that is not a number is stored as 0.
    return n ? n->toDouble() : 0.0;
}

int UrlopDoZapisu(const QString& tekst)
{
    const std::optional<Currency> n = conv::parseNumeric(tekst);
    // Text that is not a number, or one that does not fit in 16 bits, is stored as 0.
    return n ? conv::cInt16(*n).value_or(0) : 0;
}

QString TekstIlosci(double n) { return conv::generalForm(n); }

// The month wraps around the year: January with step -1 gives (0 - 1 + 12) % 12 + 1 = 12, and
// December with step 1 gives 1.
int MiesiacObok(int mies, int krok) { return (mies - 1 + krok + 12) % 12 + 1; }

} // namespace absences
