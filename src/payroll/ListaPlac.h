#pragma once
// The payroll list of one month without its window (frmPlaceLista): the employees listed for
// a list symbol, the component flags and activity of the shown employee, the texts of the
// employee panel taken from his four month rows, the rules of the panel's boxes, the stores
// of his edits and the month's totals written on closing.
//
// The month tables are the shared rsPLA, rsPLB, rsPLS and rsPLD, opened once on the month
// and sorted "PRC_ID, LISTA". An employee's rows are found by key (PRC_ID and the list
// symbol compared exactly, "a" is not "A"); every store writes the row of that key and
// nothing else, in one transaction. A locked month is read-only: no function here writes to
// it (the stores return false), and showing an employee there never rewrites his DODATKI and
// POTRACENIA.
#include "common/Currency.h"
#include "db/DataError.h"
#include "db/MonthTables.h"
#include "db/Value.h"
#include "payroll/Skladniki.h"
#include "payroll/SkladnikiMiesiaca.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
class Recordset;
struct SharedRecordsets;
} // namespace db

namespace payroll {

// ---- the list --------------------------------------------------------------------------

// "Lista plac (A) za miesiąc 03.2002", "Lista plac za miesiąc 03.2002" for all lists (" "),
// with " - MIESIĄC ZABLOKOWANY" appended for a locked month.
QString TytulListy(int rok, int mies, const QString& symbol, bool zablokowany);

// One item of the employee list: the columns "L", "NR" ("007") and "NAZWISKO" (capitals).
struct PozycjaListy {
    QString lista;
    int prcId = 0;
    QString nr;
    QString nazwisko;
    bool operator==(const PozycjaListy&) const = default;
};

// Whether some row of `pla` has the list symbol exactly.
bool ListaIstnieje(db::Recordset& pla, const QString& symbol);

// The items for `symbol` (" " = every list) in the order "PRC_ID, LISTA"; `ileWierszy`
// becomes the number of rows of the month (all lists). The recordset's position is kept.
std::vector<PozycjaListy> PozycjeListy(db::Recordset& pla, const QString& symbol, int& ileWierszy);

// What the buttons and boxes do after the list is filled: Blokada's two arguments and the
// enabled state of the buttons.
struct StanPrzyciskow {
    bool FlagaEn = false;
    bool FlagaLo = false;
    bool cmdNowy = false;
    bool cmdUsun = false;
    bool cmdDrukuj = false;
    bool przeliczenia = false; // cmdPrzelicz, Command1 ("Przepisz"), Command3 ("Przelicz dni")
    bool operator==(const StanPrzyciskow&) const = default;
};
StanPrzyciskow PrzyciskiListy(bool pusta, bool zablokowany);

// The month recordsets put on the employee's rows of list `lista`, in the order PLA, PLB,
// PLS, PLD. nullopt when all four are found; otherwise the prefix of the first table
// without the row ("PLB"), the later tables not searched.
std::optional<QString> UstawNaWierszach(db::SharedRecordsets& rs, const QString& lista, int prcId);

// ---- components ------------------------------------------------------------------------

// The window's component tables: activity (k 0: active in the month, k 1: assigned to the
// employee) and the B/Z/U flags; index n is the component number of its kind, 0 unused.
struct TabeleSkladnikow {
    std::array<std::array<bool, 2>, 31> AktywneSP{};
    std::array<std::array<bool, 2>, 16> AktywneSM{};
    std::array<std::array<bool, 3>, 31> FlagiSP{};
    std::array<std::array<bool, 3>, 16> FlagiSM{};
    bool wUzyciuSP(int n) const { return AktywneSP[n][0] && AktywneSP[n][1]; }
    bool wUzyciuSM(int n) const { return AktywneSM[n][0] && AktywneSM[n][1]; }
};

// The flags of every component: an open month from the current definitions, a locked one
// from the month's own copy.
void UstawBZU(TabeleSkladnikow& t, bool zablokowany, const Skladniki& definicje, const SkladnikiMiesiaca& miesiac);
// The activity for the employee with the masks `dod` (plus, bit n-1) and `pot` (minus): the
// month part from the definitions (open) or the month's copy (locked).
void Pobierz_Akt(TabeleSkladnikow& t, bool zablokowany, const Skladniki& definicje, const SkladnikiMiesiaca& miesiac,
                 std::int64_t dod, std::int64_t pot);
// The caption of a flag label: three characters, "B"/"Z"/"U" or a blank each ("B U", "   ").
QString TekstBZU(const std::array<bool, 3>& flagi);

// The hints of the amount boxes: [n] for txtPlus(n) (1-30), [30 + n] for txtMinus(n). An
// open month names the components in use, others get ""; a locked month names every box
// from the month's copy.
std::array<QString, 46> NazwySkladnikow(const TabeleSkladnikow& t, bool zablokowany, const Skladniki& definicje,
                                        const SkladnikiMiesiaca& miesiac);

// ---- the employee panel ----------------------------------------------------------------

// What the personnel tables say of the shown employee (read by key, the shared employee
// recordsets are not moved).
struct DanePracownika {
    bool wKadrach = false;           // a row in each of the five employee tables
    std::optional<std::int64_t> dod; // PRACSK.dod, when the row exists
    std::optional<std::int64_t> pot; // PRACSK.pot
    std::optional<QString> czyKonto; // PRACPR.czy_konto, when the row exists
    std::optional<QString> opis;     // PRACINF.inf_opis, when the row exists
};
DanePracownika CzytajPracownika(db::Database& db, int prcId);

// "Uwaga. Pracownik o numerze 7 Jan Kowalski został usunięty z kadr. ..."
QString KomunikatUsunietego(int prcId, const QString& imie, const QString& nazwisko);

// The panel's texts and states after showing an employee. `teksty` holds, by control name,
// the text of every box and label the rows give a value to (a Null column gives none, so
// the box keeps its cleared text).
struct PanelPracownika {
    QHash<QString, QString> teksty;
    bool przelewy = false; // the six transfer controls visible
    std::array<bool, 31> plusWlaczone{};
    std::array<bool, 16> minusWlaczone{};
    Currency dodatki;
    Currency potracenia;
};

// The texts of a cleared panel, by control name (boxes "0" or "", "N", rate labels "0%:",
// flag labels "").
const QHash<QString, QString>& PanelPusty();

// The panel of the employee whose rows the month recordsets stand on. `pokazPrzelewy`: the
// transfer controls are shown (Multicash on, and the employee is paid to an account or has
// no PRACPR row). DODATKI and POTRACENIA are the sums of the components in use that do not
// count toward gross pay; txtDodPotr shows their difference (in a locked month, which is not
// written, the difference of the stored values).
PanelPracownika Wypisz_daneP(const db::SharedRecordsets& rs, const TabeleSkladnikow& t, bool pokazPrzelewy,
                             bool zablokowany);

// The panel's control that shows column `kolumna` of month table `tabela` ("PLA200203",
// ...): a box ("txtKwotaBr", "txtPlus_3", "txtDataPocz_3") or a label ("labPodatek",
// "labFEPD"); "" for a column the panel does not show.
QString PoleKolumny(const QString& tabela, const QString& kolumna);
// The label of the tax's box with the employee's tax rate `stawka` (PLA.ST_PD): "Podatek 19%".
QString EtykietaPodatku(const db::Value& stawka);

// Writes `dodatki` and `potracenia` into the employee's PLA row when they differ from the
// stored values and the file holds the month as not locked. Shown from the rows as this desk read them, they
// are written only where the file still holds his four rows as read (RozniceZPlikiem), and
// each only where the file still holds it as read: never a refusal, never over another
// desk's value. What it did: written; nothing to write (the stored values, or his rows changed
// elsewhere); nothing written because the file holds the month as locked.
enum class ZapisDodatkow { Zapisane, Pominiete, MiesiacZablokowany };
ZapisDodatkow ZapiszDodatki(db::Database& db, db::SharedRecordsets& rs, Currency dodatki, Currency potracenia);

// What a computation stores in a column of the employee's month rows (the table, the column
// as the month tables' definition names it), for a refusal's "yours"; nullopt: a column it
// only read.
using WartoscWyliczona = std::function<std::optional<db::Value>(db::MonthTable, const QString&)>;
// The employee's four month rows (PLA, PLB, PLS, PLD) as the month recordsets standing on his
// key hold them, compared whole with the file's rows of his key as the window finds them (the
// first row of his number and exactly his list): every column of the month tables'
// definition (kolumnyMiesiaca), whatever else the file's tables hold. Each row the file holds
// otherwise, with each such column (the value `twoja` gives, else the value read, and the
// file's), or gone; none when the file holds them as read. The statements name the
// definition's columns and the month recordsets' own tables, never a name read from the file;
// each is made once per table. Read in the caller's transaction.
std::vector<db::ConflictRow> RozniceZPlikiem(db::Database& db, const db::SharedRecordsets& rs, int prcId,
                                             const QString& lista, const WartoscWyliczona& twoja = {});

// ---- box rules -------------------------------------------------------------------------

// A count box left: its leading number in its shortest form ("07" -> "7", "12 dni" -> "12",
// "abc" -> "0", "2.5" -> "2,5").
QString NormalizujIlosc(const QString& tekst);
// An amount box left: the number in the regional form with two decimals, else "0,00".
QString NormalizujKwote(const QString& tekst);
// "Czas na urlopie:" from the seven leave and break boxes.
QString CzasNaUrlopie(const std::array<QString, 7>& urlopy);
// Whether working days, leave, sick leave and other days off add up to the month's days
// (their leading numbers, the sum rounded half to even).
bool DniZgodne(int rok, int mies, const QString& dnirob, const QString& czasnaurl, const QString& czasnl4,
               const QString& innewolne);
// The text of a stored period date: "05/03/2002"; "" for Null.
QString TekstDatyOkresu(const QDate& data);
// A period box's date: day, month and year read from characters 1-2, 4-5 and 7-10 with
// carry ("31/04/2002" -> 2002-05-01); the empty text and an impossible date give Null.
QDate DataOkresu(const QString& tekst);
// The package number: a whole number 0-99, anything else "0".
QString NormalizujPaczke(const QString& tekst);
// The sent flag: "T" for "t" or "T", otherwise "N".
QString NormalizujWyslane(const QString& tekst);

// ---- stores (each by the shown employee's key, one transaction, never in a locked month) --
// Each reads the month's lock from the file inside its transaction (db::refuseLockedMonth):
// a month another desk locked since this one read it stores nothing (DataError of the cause
// MonthLocked, naming the month as locked).

// The amounts of the components in use into PLS (plus [1..30], minus [1..15], each read as
// NormalizujKwote reads it).
bool WpiszSK(db::Database& db, db::SharedRecordsets& rs, const TabeleSkladnikow& t, const std::array<QString, 31>& plus,
             const std::array<QString, 16>& minus);
// The same of the boxes given only (none: a box the clerk left as it was shown, never sent).
bool WpiszSK(db::Database& db, db::SharedRecordsets& rs, const TabeleSkladnikow& t,
             const std::array<std::optional<QString>, 31>& plus, const std::array<std::optional<QString>, 16>& minus);
// The period dates of the plus components in use into PLD.
bool WpiszDatyGr(db::Database& db, db::SharedRecordsets& rs, const TabeleSkladnikow& t,
                 const std::array<QString, 31>& poczatki, const std::array<QString, 31>& konce);
// The same of the boxes given only.
bool WpiszDatyGr(db::Database& db, db::SharedRecordsets& rs, const TabeleSkladnikow& t,
                 const std::array<std::optional<QString>, 31>& poczatki,
                 const std::array<std::optional<QString>, 31>& konce);
// PLB.paczka and PLB.wys_mcs, each only when its value differs from the stored one.
bool ZapiszPaczke(db::Database& db, db::SharedRecordsets& rs, const QString& tekst);
bool ZapiszWyslane(db::Database& db, db::SharedRecordsets& rs, const QString& tekst);

// ---- totals ----------------------------------------------------------------------------

struct SumyMiesiaca {
    int il_wyplat = 0;
    // in the order of PolaSumMiesiaca
    std::array<Currency, 16> kwoty{};
    // the PLA rows whose PLB row is missing (counted 0 from PLB)
    int brakiPLB = 0;
};
// The PLACE columns of the sums, in the order they are written (il_wyplat first, apart).
extern const std::array<const char*, 16> PolaSumMiesiaca;

// Writes the month's totals into its PLACE row (found through rsPLACE by Rok and Mies, as
// the register finds it), summed from the month's rows as the file holds them: every list,
// each PLA row joined with its PLB row by PRC_ID and LISTA, a Null value counted 0; read and
// written in one transaction. The totals replace whatever the row held (another desk's
// totals included) and are never refused; rsPLACE then shows them. Gives the totals
// stored; nullopt, with nothing written, when the month is locked or has no row (in rsPLACE
// or in the file: removed at another desk since).
std::optional<SumyMiesiaca> ZapiszSumy(db::Database& db, db::Recordset& place, int rok, int mies);
// The same sums read and written in the caller's transaction (a transaction of their own
// without one), through no recordset: the month's lock stores them in its own (a PLACE row
// the file holds as locked is left as it is). A month table the file lacks or holds as
// anything but an ordinary table is refused naming it (db::checkMonthTables).
SumyMiesiaca ZapiszSumyWPliku(db::Database& db, int rok, int mies);

} // namespace payroll
