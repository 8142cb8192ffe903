#pragma once
// PIT-8B, the payer's yearly information on one person's revenue from certain kinds of
// personally performed activity, kept as one working record: the first row (smallest row
// id) of this desk's own table PIT8B (RekordFormularza.h), added when the table is empty;
// any other row is never touched.
//
// The person's contracts of mandate (UZL) and for specific work (UOD) that pass the
// selection of the dialog frmPIT8BAnaliza are summed (PobierzUZL, PobierzUOD); each opening
// of the form rebuilds the record from the settings, the person and those totals
// (BazaPIT8B) and stores it; the window then edits it and writes it back by its row id.
//
// The eight revenue rows: row 5 is the contracts' row; rows 1, 3, 5 and 7 have costs
// (income = revenue - costs), the others not (income = revenue). The advances collected
// (PobZal) are the advances of the eight rows less the remuneration for timely payment
// (termwpl), 0 when that is not above 0. Nothing is rounded.
#include "common/Currency.h"
#include "tax/RekordFormularza.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace config {
struct Stale;
}

namespace tax {

// ---- The selection dialog ----------------------------------------------------------------

// Which contracts count: each range end that holds a date bounds its column, both ends
// included; an amount bound above 0 bounds the gross amount.
struct KryteriaPIT8B {
    std::optional<QDate> umowyOd, umowyDo;           // contract date DATA_ZAW
    std::optional<QDate> realizacjaOd, realizacjaDo; // start of realisation DATA_OD
    std::optional<QDate> naleznosciOd, naleznosciDo; // payout date DATA_WYP
    Currency bruttoOd, bruttoDo;                     // gross amount BRUTTO
    bool operator==(const KryteriaPIT8B&) const = default;
};

// Leaving a date box: a text the program reads as a date becomes "dd-mm-yyyy", any other
// text "".   "1-2-2002" -> "01-02-2002"   "2002-02-01" -> "01-02-2002"   "abc" -> ""
QString CzyData(const QString& tekst);
// Leaving an amount box: a number becomes two decimals with the decimal comma, any other
// text the literal "0.00".   "1234,5" -> "1234,50"   "1234.5" -> "1234,50"   "x" -> "0.00"
QString BruttoPoWyjsciu(const QString& tekst);

// The texts of the eight boxes, in the dialog's order.
struct TekstyAnalizyPIT8B {
    QString umowyOd, umowyDo, realizacjaOd, realizacjaDo, naleznosciOd, naleznosciDo, bruttoOd, bruttoDo;
};
// The selection "&Dalej" hands over: a date box's date or none, an amount box's amount
// (four decimals; "0,00", "0.00" and a text that is not a number give 0).
KryteriaPIT8B CzytajKryteria(const TekstyAnalizyPIT8B& t);

// ---- Gathering ---------------------------------------------------------------------------

// The totals of the person's contracts that pass the selection; an empty amount counts 0.
struct SumyPIT8B {
    Currency SumaPrzychodu;      // Brutto
    Currency SumaKosztow;        // koszt_uz
    Currency SumaDochodu;        // Brutto - koszt_uz
    Currency SumaZaliczek;       // Podatek
    Currency SumaSkladek;        // Feprc + Frprc + FcPrc
    Currency SumaUbzdrPobrana;   // Ubzdr
    Currency SumaUbzdrOdliczona; // Ubzdr
    int LiczbaUmow = 0;
    bool operator==(const SumyPIT8B&) const = default;
};

// Add the person's contracts of mandate (UZL) and for specific work (UOD) that pass the
// selection to `sumy`: one query each, the person and every bound that applies bound as
// values, dates compared as dates; a contract whose column is empty fails a bound on it.
// Only DATA_OD is compared with the realisation range.
void PobierzUZL(db::Database& db, int prcId, const KryteriaPIT8B& k, SumyPIT8B& sumy);
void PobierzUOD(db::Database& db, int prcId, const KryteriaPIT8B& k, SumyPIT8B& sumy);
// Both from zero, UZL first.
SumyPIT8B PobierzUmowy(db::Database& db, int prcId, const KryteriaPIT8B& k);

// ---- The working record ------------------------------------------------------------------

using RekordPIT8B = RekordRoboczy;

// Rebuilds the working record in one transaction (adding it to an empty table) and gives
// it back as stored. Payer from settings 500, 502, 503 and 510-519, the signer 525-526,
// PIT-R from 532; the year and the filling date today's; the person read by key, present
// only when all five employee tables hold his row, else Null texts and birth date; his
// office's name from US by PRACPR.us_id ("" for 0, Null or no such office); row 5 from
// the totals, the other rows and termwpl 0; PobZal the advances, the contributions from
// the totals.
RekordPIT8B BazaPIT8B(db::Database& db, const config::Stale& stale, int prcId, const SumyPIT8B& sumy,
                      const QDate& dzis);

// The working record; nullopt when the table is empty.
std::optional<RekordPIT8B> CzytajPIT8B(db::Database& db);
// Writes the record's fields into its row (ZapiszRoboczy) but PobZal, which is computed
// (PrzeliczPobZal) from the row as stored once they are written. The record then holds
// PobZal as stored.
void ZapiszPIT8B(db::Database& db, RekordPIT8B& rekord);

// The field names of row k (1-8); the costs only of rows 1, 3, 5, 7.
QString PolePrzychoduPIT8B(int k);
QString PoleKosztuPIT8B(int k);
QString PoleDochoduPIT8B(int k);
QString PoleZaliczkiPIT8B(int k);
inline bool MaKoszty(int k) { return k % 2 == 1; }

// The advances of the eight rows (RazemZaliczka).
Currency Oblicz3(const RekordPIT8B& r);

// The totals of the four columns ("Razem").
struct RazemPIT8B {
    Currency przychod, koszt, dochod, zaliczka;
};
RazemPIT8B RazemKolumn(const RekordPIT8B& r);

// The typed texts of the income rows: revenue and advance of row k at k-1, the costs of
// rows 1, 3, 5, 7 at 0-3.
struct TekstyDochodowPIT8B {
    std::array<QString, 8> przychod;
    std::array<QString, 4> koszt;
    std::array<QString, 8> zaliczka;
};
// The income rows taken into the record: each typed amount read by the amount boxes' rule
// (four decimals), a text that is not a number leaving its field as it was; each income
// from the record after the writes; PobZal from the advances and termwpl.
void WpiszDochody(RekordPIT8B& r, const TekstyDochodowPIT8B& t);
// PobZal again from the advances and termwpl.
void PrzeliczPobZal(RekordPIT8B& r);

// The first page as the window holds it.
struct StronaDanychPIT8B {
    int rok = 0;
    QString us, imie, nazw;
    std::optional<QDate> dataWyp; // nullopt: Null
    bool pitr = false;
    QString terminowa, sklUb, sklPobrane, sklOdliczone;
};
// The first page taken into the record: the year, the office, PIT-R, the signer and the
// date; each of the four amounts only when its text is a number.
void WpiszDane(RekordPIT8B& r, const StronaDanychPIT8B& s);

// Leaving the year box: a whole number of the year's range stays as typed, any other text
// becomes the year of `dzis`. The year a box's text gives (that of `dzis` for any other).
QString RokPoWyjsciu(const QString& tekst, const QDate& dzis);
int RokPola(const QString& tekst, const QDate& dzis);
// Leaving a header amount box: the amount with two decimals, "0,00" for a text that is no
// number.   "12,5" -> "12,50"   "abc" -> "0,00"
QString KwotaNaglowkaPoWyjsciu(const QString& tekst);

} // namespace tax
