#pragma once
// Sick pay and leave pay of one employee's row of an open payroll list, and the bases
// averaged over the earlier months they are priced by.
//
// The averages read the earlier months through the period gatherer (OkresPlac.h); sick
// pay and leave pay find the row by key (employee number, list symbol) in the shared month
// recordsets of the open list, ask their questions through the dialog layer (in a batch run
// once, the answers kept in StanWyliczen) and send what they change in one transaction.
// A locked month or a missing row stores nothing. The windows the interactive runs show
// are passed in as functions, so the logic needs no window.
#include "absences/DniMiesiaca.h"
#include "common/Currency.h"
#include "payroll/ListaPlac.h"
#include "payroll/calc/Przeliczenie.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
struct SharedRecordsets;
} // namespace db
namespace ui {
class Dialogs;
}
namespace config {
struct Stale;
}

namespace payroll {

// x × licznik ÷ mianownik rounded half to even to two decimals, computed exactly.
Currency ZaokraglonyIloraz(Currency x, std::int64_t licznik, std::int64_t mianownik);

// The label of an averaged month: "2001 Grudzień".
QString EtykietaMiesiaca(int rok, int mies);

// The averaged base of sick pay: position 0 is the month before (rok, mies).
struct PodstawaL4 {
    int n = 0; // months averaged (at most 12)
    std::array<QString, 12> etykiety;
    std::array<Currency, 12> brutto;
    std::array<Currency, 12> podstawa; // the gross less the employee's three contributions
    Currency SredniaBrutto;
    Currency SredniaBruttoSkl;
};
// The n months before (rok, mies) (n above 12 counts as 12): the components `skladniki`
// (setting 107, 0 skipped) summed over every row of the employee in each month, less the
// pension, disability and sickness contributions at the rates of the month's last row
// (each held to four decimals); both averages divide by n and round to two decimals.
PodstawaL4 ObliczPodstaweL4(db::Database& db, int rok, int mies, int prcId, int n,
                            const std::array<std::int16_t, 20>& skladniki);

// The averaged daily rate of leave pay: position 0 is the month before (rok, mies).
struct SredniaDniowka {
    int n = 0; // months taken (at most 9)
    std::array<QString, 9> etykiety;
    std::array<Currency, 9> kwoty;
    int dni = 0; // the days worked (dn_ro + dn_so + dn_ni) of each month's first row
    Currency stawka;
};
SredniaDniowka ObliczSredniaDniowke(db::Database& db, int rok, int mies, int prcId, int n,
                                    const std::array<std::int16_t, 20>& skladniki);

// The days of sick leave of the employee in year `rok` before month `mies`, counted from
// 1 January (the days of a leave that began in the previous year do not count).
int IleDotDniL4(db::Database& db, int prcId, int rok, int mies);

// The working days of `od`..`do_` (one month) in the days-off calendar: with `wlasny` the
// employee's own month, else (or when he has none) the general one; without a calendar
// month, Monday to Friday and the Saturdays when setting 200 is on.
int WyliczIleDniUrl(db::Database& db, const config::Stale& stale, int prcId, const QDate& od, const QDate& do_,
                    bool wlasny);

// A leave period of the month to be paid.
struct OkresUrlopu {
    QDate od;
    QDate do_;
    Currency kwota;
};

// The windows an interactive run shows; an empty one takes the computed values as they are.
struct OknaNieobecnosci {
    // frmWykazPodstawL4: the averages the user accepts (SredniaBrutto, SredniaBruttoSkl).
    std::function<std::pair<Currency, Currency>(const PodstawaL4&)> podstawaL4;
    // frmWykazPodstaw: the daily rate the user accepts.
    std::function<Currency(const SredniaDniowka&)> sredniaDniowka;
    // frmNrSkladnikaURL: the component chosen for a period (proposed `nr`); nullopt when skipped.
    std::function<std::optional<int>(const OkresUrlopu&, int nr)> nrSkladnika;
};

// Sick pay of the row (prcId, symbol) of the open list. False when nothing could be
// computed (locked month, no row).
bool WyliczL4(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
              const ListaWyliczen& lista, StanWyliczen& stan, const OknaNieobecnosci& okna, int prcId,
              const QString& symbol, bool AUTO, Zapis zapis = Zapis::Natychmiast);

// Leave pay of the row (prcId, symbol) of the open list. Each leave of the month but unpaid
// leave is a period cut to the month, priced at the daily rate times its leave days, or at
// its own fixed amount (Kwota not 0), which is paid once: in the month of its first day, a
// later month not counting it as a period at all. False when nothing could be computed
// (locked month, no row).
bool WyliczURL(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
               const ListaWyliczen& lista, StanWyliczen& stan, const OknaNieobecnosci& okna, int prcId,
               const QString& symbol, bool AUTO, Zapis zapis = Zapis::Natychmiast);

// One plus component's overtime amount and its pay period (no dates for 0 or less).
struct SkladnikNadgodzin {
    int nr = 0;
    Currency kwota;
    QDate od;
    QDate do_;
};

// PrzeniesNadgodziny: what the employee's overtime of the month puts into his plus
// components, in group order (a component named by two groups ends with the later one's
// amount when they are written in order). Groups 1-3 in detailed registration (setting
// 251), else 1-7; group g goes to component NrNGS[g], skipped when that is not in use on
// the list for him (`sk`). A positive amount takes the period from the 1st of the month, or
// from `umowaOd` when that is later, to the month's last day. Nothing when the month has
// no overtime list or he is not on it, or when the question is answered No: "Czy przenieść
// kwoty z nadgodzin na listę płac ?" interactively, "Czy przenosić kwoty z nadgodzin na
// listę płac ?" once per batch run (kept in `odp`). A list whose table the file lacks or
// holds as no table is refused naming it before the question (KwotyNadgodzin). The callers
// test setting 250 and write the result.
std::vector<SkladnikNadgodzin> PrzeniesNadgodziny(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                                  const TabeleSkladnikow& sk, int rok, int mies, int prcId,
                                                  const QDate& umowaOd, bool AUTO, std::optional<bool>& odp);

// "Przepisz": the row (prcId, symbol) brought back in line with the employee file. Each plus
// component active on the list and held by him takes its amount again (the base pay, the
// bonus as Round(base × bonus %, 2), any other from PRACSK) and, when positive, the period
// of the whole month, starting on the employment date when that lies later; a component of
// 0 or less has its dates emptied. With overtime registration on (setting 250) the overtime
// of the month then replaces what its components took (PrzeniesNadgodziny, the batch
// answer in `stan`). Each minus component in use takes its PRACSK amount.
// Components not in use keep what they hold. All of it is sent in one transaction; then sick
// pay and leave pay run again. Nothing is recalculated. False, with nothing stored, when the
// month is locked, the row does not exist or the employee is missing from PRACPR or PRACSK.
// With Zapis::Odlozony nothing is sent: every change stays pending on the employee's rows
// (the same for sick pay and leave pay).
bool Przelicz2(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
               const ListaWyliczen& lista, StanWyliczen& stan, const OknaNieobecnosci& okna, int prcId,
               const QString& symbol, bool AUTO, Zapis zapis = Zapis::Natychmiast);

// The page "Czas pracy" stored into the employee's rows (prcId, symbol) of the open list
// (absences::WpiszDni: the recordsets put on them first), in one transaction that first
// finds his four rows in the file as read (SprawdzWierszeWPliku): the days it sums are
// those this desk read beside those typed, or nothing is stored (a refusal of the cause
// Conflict). False, with nothing stored, when the rows do not exist or the month is locked.
bool WpiszDni(db::Database& db, db::SharedRecordsets& rs, int rok, int mies, int prcId, const QString& symbol,
              const absences::TekstyDni& t);

} // namespace payroll
