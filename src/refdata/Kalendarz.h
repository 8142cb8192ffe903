#pragma once
// The days-off calendars of table KALENDARZ: the payer's general calendar (rows with PrcId
// 0) and the calendars of single employees (PrcId = the employee's number), one row per
// month. Each of the 31 days has a code (-1 the month has no such day, 0 working day, any
// other value a day off; only -1, 0 and 1 are ever written), a description and, in the
// employees' calendars, a one-letter symbol that may hold no value (months made by the
// transfer). A month is always found by all three of PrcId, Rok and Mies, and at most one
// row holds a key: adding refuses a month that exists, the transfer rewrites it.
//
// What the calendar windows show and store is decided here; the data functions work on a
// writable recordset over the whole table (rsKALENDARZ), whatever its filter and sort, and
// write by key, each change sent in one transaction. Afterwards the cursor stands wherever
// the function left it; callers never rely on it.
#include "refdata/Slownik.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace refdata {

struct KluczMiesiaca {
    int prcId = 0; // 0 the general calendar
    int rok = 0;
    int mies = 0;
};

struct DzienKalendarza {
    int kod = -1; // -1 no such day, 0 working day, other values a day off
    QString opis;
    std::optional<QString> symbol; // nullopt: the column holds no value
};
using MiesiacKalendarza = std::array<DzienKalendarza, 31>;

// Day codes of a month created in a calendar window: Saturdays and Sundays 1, the other
// days 0, days the month does not have -1 (February 2001: 29-31 are -1, 3 and 4 are 1).
std::array<int, 31> KodyNowegoMiesiaca(int rok, int mies);

// "Niedziela", "Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota".
QString Nazwa_dnia(int rok, int mies, int dzien);

// How a shown day is coloured: a Sunday by its date whether ticked or not, otherwise a
// ticked day as a day off, otherwise plainly.
enum class KolorDnia { Zwykly, Wolny, Niedziela };

// One day row of the 31-day panel.
struct DzienPanelu {
    bool widoczny = false; // the month has this day
    bool wolny = false;    // the free box is ticked
    QString dzienTygodnia;
    QString opis;
    QString symbol;
    KolorDnia kolor = KolorDnia::Zwykly;
};
using Panel = std::array<DzienPanelu, 31>;

struct WidokMiesiaca {
    Panel dni;
    int dniWMiesiacu = 0; // days whose code is not -1
    int wolnych = 0;      // among them the days off
};

// What the panel shows of a stored month of `rok`-`mies`; without a row every day is
// hidden and both counters are 0. A symbol without value shows as an empty box.
WidokMiesiaca Widok(int rok, int mies, const std::optional<MiesiacKalendarza>& m);

// What the panel stores: a shown day gets code 1 when ticked and 0 when not, with its
// description and symbol; a hidden day code -1 and empty texts.
MiesiacKalendarza DoZapisu(const Panel& panel);

// Window captions: "Dni Wolne (lista ogólna)" and, with a month shown, "Dni Wolne (lista
// ogólna) Czerwiec 2002"; "Dni wolne pracowników" and "Dni Wolne pracowników - Czerwiec
// 2002 - pracownik KOWALSKI".
QString TytulDniWolne(std::optional<std::pair<int, int>> rokMies = std::nullopt);
QString TytulDniWolnePr(std::optional<std::pair<int, int>> rokMies = std::nullopt, const QString& nazwisko = {});

// The stored month of key `k`; nullopt when there is none. Leaves the cursor on it.
std::optional<MiesiacKalendarza> CzytajMiesiac(db::Recordset& rs, const KluczMiesiaca& k);

// Whether month `k` exists, without moving the cursor.
bool IstniejeMiesiac(const db::Recordset& rs, const KluczMiesiaca& k);
// Whether the file holds month `k` (one keyed read).
bool IstniejeMiesiac(db::Database& db, const KluczMiesiaca& k);

// The months of calendar `prcId` as (year, month), oldest first.
std::vector<std::pair<int, int>> MiesiaceKalendarza(db::Recordset& rs, int prcId);

// The employees (PrcId other than 0) that have at least one month, ascending.
std::vector<int> PracownicyZKalendarzem(db::Recordset& rs);

// Adds month `k` with the codes of KodyNowegoMiesiaca and every description and symbol an
// empty text; Istnieje, with nothing changed, when the file holds the month (another desk
// may have added it since `rs` was read): core::DodajJesliWolny.
Dodanie DodajMiesiac(db::Database& db, db::Recordset& rs, const KluczMiesiaca& k);

// Writes codes and descriptions of `m` into month `k`, and its symbols too when `symbole`
// (the employees' window; the general window never changes them). False, with nothing
// written, when the month does not exist. A column whose box the window left as it showed
// it (`jakPokazane`, asked by the column's name: "Dz5", "Opis5", "Sym5") is no change of the
// clerk's: written only where the file still holds what was read (db::Write::IfStillAsRead),
// never refused; every other value is checked (db::DataError::conflict when the file holds
// it otherwise than read, nothing written). Without `jakPokazane` every value is checked.
bool ZapiszMiesiac(db::Database& db, db::Recordset& rs, const KluczMiesiaca& k, const MiesiacKalendarza& m,
                   bool symbole, const std::function<bool(const QString& kolumna)>& jakPokazane = {});

// Deletes month `k` (nothing when it does not exist), or every month of employee `prcId`.
void UsunMiesiac(db::Database& db, db::Recordset& rs, const KluczMiesiaca& k);
void UsunMiesiacePracownika(db::Database& db, db::Recordset& rs, int prcId);

// An employee as the transfer and the employees' calendar list him: number, surname and
// first name as stored.
struct PracownikKalendarza {
    int nr = 0;
    QString nazwisko;
    QString imie;
};
// Every employee of PRACDP, former ones included, ascending by number; read through a
// query of its own, so the shared employee recordsets stay where they are.
std::vector<PracownikKalendarza> PracownicyKalendarzy(db::Database& db);

enum class WynikTransportu {
    BrakMiesiaca,       // the general month does not exist: nothing written
    Przetransportowano, // at least one employee's month written
    NicNieZapisano,     // no target, or every target had the month and was kept
};

// Copies general month `rok`-`mies` into the calendars of employees `prc` (in that order):
// an employee without the month gets a new row with the general codes and descriptions
// and symbols without value; one with the month has its codes and descriptions rewritten
// (its symbols kept) only when `nadpisz`. The calendar is read afresh first, so a general
// month deleted since it was offered is reported, not copied. Each employee's month is one
// transaction; a failure keeps the months written before it. The recordset's filter is
// removed, since the employees' months are looked up among all rows.
WynikTransportu Transportuj(db::Database& db, db::Recordset& rs, int rok, int mies, const std::vector<int>& prc,
                            bool nadpisz);

// The month picker's entries: "03.2002" for every general month, oldest first; and back
// from such an entry to (year, month), (0, 0) when it is no such text.
QStringList WpisyMiesiecyOgolnych(db::Recordset& rs);
std::pair<int, int> MiesiacZWpisu(const QString& wpis);

} // namespace refdata
