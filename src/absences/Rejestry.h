#pragma once
// The leave register (URL) and the sick-leave register (ZW): what their windows list,
// show, store, delete and register. Every function reaches a period by its key (employee,
// first day, last day, the dates as the file stores them), which the window keeps with each
// list item, so no date text is ever rebuilt to find a row. Each write is one statement (one row) or one transaction.
//
// Registering asks its questions and shows its messages through the dialog layer; the
// window has chosen the employee and the range before.
#include "common/Currency.h"
#include "db/KeyedRow.h"
#include "db/Value.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}
namespace ui {
class Dialogs;
}
namespace config {
struct Stale;
}

namespace absences {

enum class Rejestr { URL, ZW };

// A period's key: the employee and the days as the program reads them, and the two dates as
// the file stores them where the key was read from the file (a row another program stored as
// '2002-3-1' or '2002-03-01 00:00:00' is then reached by that value bound, whatever the day
// reads as); a key made of days alone (a Null stored value) is bound as the program stores
// a date.
struct KluczOkresu {
    int prcId = 0;
    QDate od;
    QDate do_;
    db::Value odWPliku = {};
    db::Value doWPliku = {};
    bool operator==(const KluczOkresu&) const = default;
};

// One list item: "Od...", "Do..." as dd/mm/yyyy, "Nr" in plain digits, "Nazwisko" in
// capitals; the key stays with the item.
struct PozycjaListy {
    KluczOkresu klucz;
    QString od, do_, nr, nazwisko;
};

// "05/03/2002", whatever the machine's date format.
QString DataListy(const QDate& d);

// Every period of the register in the order employee, first day, last day (the days as the
// program reads them), each with its key as the file stores it.
std::vector<PozycjaListy> ListaOkresow(db::Database& db, Rejestr r);

// Whether a period of employee `prcId` shares a day with `od`..`do_` (ends included), as
// OkresyPracownika finds them.
bool Nakladanie(db::Database& db, Rejestr r, int prcId, const QDate& od, const QDate& do_);

// The periods of employee `prcId` in register `r` sharing a day with `od`..`do_` (ends
// included), the columns `kolumny` of each (a statement's list of columns), in the order of
// their days (first day, then last day; periods of the same days in the order of their stored
// dates). The days are asked in the read itself, each stored date compared as the day the
// program reads it as whatever its spelling (db/StoredDay.h): a period whose date reads as
// none shares no day. Only his periods are read, by his number on the register's key.
std::vector<std::vector<db::Value>> OkresyPracownika(db::Database& db, Rejestr r, const QString& kolumny, int prcId,
                                                     const QDate& od, const QDate& do_);

// What the file holds in every column of the period (nothing read when there is none): the
// window keeps it from the showing to the save or deletion, which then refuse a period
// changed or deleted elsewhere since (db::DataError::conflict).
db::RowBaseline OdczytOkresu(db::Database& db, Rejestr r, const KluczOkresu& k);

// Deletes the period; false when there is none. With what the window read (`odczyt`), only
// while every column still holds it: a conflict otherwise, a period already gone included.
bool UsunOkres(db::Database& db, Rejestr r, const KluczOkresu& k, const db::RowBaseline* odczyt = nullptr);

// The kinds of leave in the order of the kind list; the stored Rodzaj is the position.
extern const std::array<QString, 7> RodzajeUrlopu;

// A leave period as the detail fields hold it.
struct PolaUrlopu {
    int rodzaj = -1; // position in the kind list, -1 none
    QString ilDni, przysluguje, kodZUS, kodswp, kwota, informacje;
};

// The period as shown: a stored kind of 7 or more shows as "Inna przerwa"; "Przysługuje
// dni:" the employee's il_url + il_zal_url, "?" when he is no longer in the employee file;
// the amount as "0,00". nullopt when there is no such period.
// `odczyt` (when given) takes the period's baseline, read first.
std::optional<PolaUrlopu> CzytajUrlop(db::Database& db, const KluczOkresu& k, db::RowBaseline* odczyt = nullptr);

// Stores the fields: the kind, il_dni the leading number of its text ("." decimal sign,
// 0 when none), the codes and notes as typed, Kwota the text rounded half to even to two
// decimals when it is a number, otherwise 0. Dates, employee and names never change.
// False when there is no such period. With what the window read (`odczyt`), only the fields
// changed since are stored, only while the file holds them as read (a conflict otherwise, a
// period gone included), and `odczyt` then holds what was stored.
bool ZapiszUrlop(db::Database& db, const KluczOkresu& k, const PolaUrlopu& p, db::RowBaseline* odczyt = nullptr);

// A sick-leave period as the detail fields hold it.
struct PolaZwolnienia {
    QString seria, numer, kodCh, czasTrw, stawka, kodswp, kwota, informacje;
};

// The period as shown: "Czas trwania:" the calendar days from the first to the last day,
// the rate as a plain number, the amount as "0,00". nullopt when there is no such period.
std::optional<PolaZwolnienia> CzytajZwolnienie(db::Database& db, const KluczOkresu& k,
                                               db::RowBaseline* odczyt = nullptr);

// Stores the fields: texts as typed, st_proc and Kwota each the text rounded half to even
// to two decimals when it is a number, otherwise 0; the duration is never stored. `odczyt`
// as for ZapiszUrlop.
bool ZapiszZwolnienie(db::Database& db, const KluczOkresu& k, const PolaZwolnienia& p,
                      db::RowBaseline* odczyt = nullptr);

// An amount or rate as typed: the number rounded half to even to two decimals, 0 when
// the text is not a number ("0,125" -> 0,12).
Currency KwotaPola(const QString& text);

// The day codes of month `rok`-`mies` of calendar `wlasciciel` (0 the general one), read by
// key: element d-1 is day d, 0 a working day, another value a day off, -1 (also for no
// value) the month has no such day. nullopt when the calendar has no such month.
std::optional<std::array<int, 31>> KodyMiesiaca(db::Database& db, int wlasciciel, int rok, int mies);

// Working days of `od`..`do_` in calendar `wlasciciel` (0 the general one): a day counts
// when the calendar has it as a working day, and every Saturday counts when `soboty` is
// on. nullopt when a month of the range is missing from the calendar. Each month is read
// once.
std::optional<int> DniUrlopu(db::Database& db, int wlasciciel, const QDate& od, const QDate& do_, bool soboty);

// Nakladanie: refused over another period; BrakPracownika: the employee was found gone.
enum class Rejestracja { Zarejestrowano, Nakladanie, BrakPracownika };

// Registers a leave of employee `prcId` over `od`..`do_` (kind 0): refuses a range sharing
// a day with another of his periods, asks whether to count the days (and, with separate
// calendars on, whether from his own calendar), adds the period and warns when his annual
// leave exceeds the days due. The overlap is tested again by the statement that adds the
// period, inside its transaction: a period another desk stored while the questions were
// asked refuses the registration with the same message. `wPliku`, where given, is asked
// once the questions are answered, just before the period is added: false (the employee
// another desk removed meanwhile, told by it) adds nothing.
Rejestracja ZarejestrujUrlop(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale, int prcId,
                             const QDate& od, const QDate& do_, const std::function<bool()>& wPliku = {});

// Registers a sick leave of employee `prcId` over `od`..`do_` with the rate of setting
// 100; refuses a range sharing a day with another of his sick leaves (tested again as it is
// added, as for a leave); `wPliku` as for a leave.
Rejestracja ZarejestrujZwolnienie(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale, int prcId,
                                  const QDate& od, const QDate& do_, const std::function<bool()>& wPliku = {});

} // namespace absences
