#pragma once
// The monthly overtime lists, without the window.
//
// A month's list is its row of the register NADG (Rok, Mies, the month's hours and amounts
// of the seven groups and its own copy of the sixteen rate formulas) and two tables made
// for it: the persons NADGN + yyyymm (one row per employee: his hours and amounts of each
// group) and the days NADG + yyyymm (per employee one row for the month, dated the 1st, in
// summary registration, or one row per day of the month in detailed registration). The
// row and both tables are created together and removed together, each in one transaction.
// A person's row and his day rows likewise.
//
// Before any statement names one of the month's tables, both are checked as the file holds
// them (db::checkMonthTable): reading a list whose table the file lacks while the register
// holds the list, or gives to a view or a table of another kind (a virtual table, ...), is
// refused with db::DataError naming the table ("brak tabeli NADGN200204", "w pliku bazy
// danych nazwę tabeli NADG200204 nosi widok, a nie tabela"), never read as a list without
// persons; a list the register no longer holds whose tables are gone reads as before (no
// persons, BrakListy, false, nullopt).
//
// Every row is reached by its key: the list by (Rok, Mies), a person by PRC_ID, a day row
// by (PRC_ID, DATA). The hours of a day row are priced by the list's formulas: summary
// registration prices group g by formula rc_g, detailed registration prices groups 1-3 by
// rnc_g on a Sunday, rsc_g on a Saturday and rrc_g on any other day. The amount of a group
// is the formula's value times the hours (four decimals, half to even); the row's total,
// the person's totals and the month's totals are written again with it.
#include "common/Currency.h"
#include "db/KeyedRow.h"
#include "db/MonthDefinition.h"
#include "db/Schema.h"
#include "db/Value.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace db {
class Database;
}
namespace config {
class Wzory;
struct TekstyWzorow;
} // namespace config

namespace payroll {

inline constexpr int GrupyNadgodzin = db::OvertimeGroups;
// Detailed registration uses groups 1-3 only.
inline constexpr int GrupySzczegolowe = 3;

// The register NADG, in the column order its readers rely on.
std::vector<db::TableDef> schematNadgodzin();

// The Polish weekday name, counted from Sunday: 1 "Niedziela" .. 7 "Sobota"; "" otherwise.
QString DzienT(int nrDnia);
// The weekday of a date counted from Sunday (1 Sunday .. 7 Saturday).
int DzienTygodnia(const QDate& data);

// A list's copy of the rate formulas.
struct WzoryListy {
    std::array<QString, GrupySzczegolowe> rrc{}; // working days
    std::array<QString, GrupySzczegolowe> rsc{}; // Saturdays
    std::array<QString, GrupySzczegolowe> rnc{}; // Sundays
    std::array<QString, GrupyNadgodzin> rc{};    // summary registration
};
// The formulas a new list takes: those of the run's formula set.
WzoryListy WzoryZUstawien(const config::TekstyWzorow& teksty);

// "01.2002 Styczeń".
QString OpisMiesiacaNadgodzin(int rok, int mies);

// One line of the register: the month's total hours and amount.
struct ListaNadgodzin {
    int rok = 0;
    int mies = 0;
    Currency godziny;
    Currency kwota;
};
// Every list, by year, then month.
std::vector<ListaNadgodzin> ListyNadgodzin(db::Database& db);

bool ListaNadgodzinIstnieje(db::Database& db, int rok, int mies);

enum class WynikListyNadgodzin { Utworzono, Istnieje, PozostalaTabela };
// The list of the month with the formulas `wzory`, its totals 0, and its two tables; a
// month that has a list is refused ("Podany miesiąc już istnieje!" is the caller's). Whether
// it has one is asked of the file in the adding transaction, under its write lock: a list
// another desk made meanwhile is refused as existing. A month without a list whose table's
// name the file holds (a table left over, a view, a table of another kind) is refused as
// PozostalaTabela, nothing made, `przeszkoda` (where given) getting the sentence that names
// it with the way on (db::monthTableInTheWay, the payroll register's words).
WynikListyNadgodzin UtworzListeNadgodzin(db::Database& db, int rok, int mies, const WzoryListy& wzory,
                                         QString* przeszkoda = nullptr);
// The list's row and its tables (those of them the file holds). A table's name the file gives
// to a view or a table of another kind is refused naming it (db::checkMonthTable's
// db::DataError), nothing removed.
void UsunListeNadgodzin(db::Database& db, int rok, int mies);

// One person of a list: "7. Jan Kowalski" ("7. ?" when he is not in PRACDP), his hours and amount.
struct OsobaNadgodzin {
    int prcId = 0;
    QString opis;
    Currency godziny;
    Currency kwota;
};
// The persons of the month's list by number; none when the list is gone with its tables.
std::vector<OsobaNadgodzin> OsobyNadgodzin(db::Database& db, int rok, int mies);

// Whether the person has his row on the month's list (false when the list is gone with its
// tables).
bool OsobaNaLiscieNadgodzin(db::Database& db, int rok, int mies, int prcId);

enum class WynikOsobyNadgodzin {
    Dodano,
    BrakDanych,  // not in the personnel tables: nothing added
    JuzNaLiscie, // nothing added
    BrakListy,   // the month has no list: nothing added
};
// The person's row (hours, amounts, SGP and TEMP 0, remarks empty) and his day rows: one
// per day of the month in detailed registration (`szczegolowa`), else one dated the 1st;
// each with the weekday's name and his overtime rate PRACPR.Sgp. Everything refused is asked
// of the file in the adding transaction, under its write lock: a person another desk put on
// the list meanwhile is JuzNaLiscie.
WynikOsobyNadgodzin DodajOsobeNadgodzin(db::Database& db, int rok, int mies, int prcId, bool szczegolowa);
struct DzienNadgodzin;
// The person's row and his day rows, in one transaction; the month's totals are summed
// again without him. Only the day rows the window read (`odczytane`: all of his, as DniOsoby
// read them, whatever the mode shows) are deleted, each only while the file holds it as
// read, and only where no other day row of his remains: db::DataError::conflict otherwise (a
// day changed or removed at another desk since, or one added by another program), nothing
// deleted.
void UsunOsobeNadgodzin(db::Database& db, int rok, int mies, int prcId, const std::vector<DzienNadgodzin>& odczytane);

// A day row as the grid shows it.
struct DzienNadgodzin {
    QDate data;
    db::Value dataWPliku; // the day as the file stores it (another program's '2002-3-1' too): its key
    QString dzien;
    std::array<double, GrupyNadgodzin> c{};
    std::array<Currency, GrupyNadgodzin> k{};
    Currency sgp;
    Currency temp;
    QString uwagi;
    db::RowBaseline odczyt; // the row as the file held it when read
};
// The person's day rows by date: detailed registration all of them, summary registration
// only the row dated the 1st (DniTrybu). A deletion takes them all (true) whatever the
// mode: a person added in detailed registration keeps his day rows after the switch.
std::vector<DzienNadgodzin> DniOsoby(db::Database& db, int rok, int mies, int prcId, bool szczegolowa);
// Of a person's day rows, those the mode shows: all in detailed registration, the row dated
// the 1st in summary registration.
std::vector<DzienNadgodzin> DniTrybu(std::vector<DzienNadgodzin> dni, bool szczegolowa);

// The editable fields of a day row.
enum class PoleDnia { C1, C2, C3, C4, C5, C6, C7, SGP, UWAGI };
// The value typed into a field: hours (double), the rate (Currency) or the remarks (text).
struct WartoscPola {
    double godziny = 0;
    Currency stawka;
    QString tekst;
};

// The recalculation of a day row after an edit: the row's amounts priced by the list's
// formulas (SGP = the row's rate; STZ, STC, DD, DU, WS1, WS2 the person's own; LD and LU
// 0), its total, the person's totals (summary: the row's; detailed: the sum of his days)
// and the month's totals (the sum of every person). The evaluator is asked with options 3,
// so a formula it cannot evaluate shows its message and prices its group at 0; the
// messages come before the transaction that writes. The hours priced are those of the row
// read inside that transaction: hours another desk stored meanwhile are priced, never the
// ones read before (a rate changed meanwhile has the formulas evaluated again, without
// messages). Nothing is written when the row does not exist (false).
// `dataWPliku`, where given, is the day as the file stores it (DzienNadgodzin::dataWPliku): the
// row is reached by it, whatever spelling another program stored the day in.
bool PrzeliczDzien(db::Database& db, config::Wzory& wzory, int rok, int mies, int prcId, const QDate& data,
                   bool szczegolowa, const db::Value& dataWPliku = {});
// An edit of one field of the day row (prcId, data) followed by PrzeliczDzien, written in
// one transaction. False, with nothing written, when the row does not exist. With what the
// window read of the row (`odczyt`), the field is written only while the file holds it as
// read: db::DataError::conflict otherwise (the row gone included), nothing written. The row is
// reached by `dataWPliku` as PrzeliczDzien reaches it.
bool ZapiszPoleDnia(db::Database& db, config::Wzory& wzory, int rok, int mies, int prcId, const QDate& data,
                    PoleDnia pole, const WartoscPola& wartosc, bool szczegolowa,
                    const db::RowBaseline* odczyt = nullptr, const db::Value& dataWPliku = {});

// The person's amounts SP_K1..SP_K7 of the month's list, for the payroll; nullopt when the
// month has no list or he is not on it (a list whose table the file lacks or holds as no
// table is refused naming it).
std::optional<std::array<Currency, GrupyNadgodzin>> KwotyNadgodzin(db::Database& db, int rok, int mies, int prcId);

} // namespace payroll
