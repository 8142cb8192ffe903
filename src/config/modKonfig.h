#pragma once
// The settings store: the numbered settings live as texts in table `KON` (`Num`, `Wart`)
// and in memory in the variables of Stale. Every read and write goes through the
// recordset rsKON of the report connection, which the caller keeps open (the store never
// opens or closes it); a row is found by its number from the first row, and every added or
// changed row is sent at once.
//
// Text forms in `Wart`:
//   whole number  plain digits, "-" when negative       read: a number with a decimal comma,
//                                                       rounded half to even, -32768..32767
//   amount        two decimals, decimal comma, no       read: a number with a decimal comma,
//                 grouping ("436,20", "-1,50")           "5000" and "436,2" included
//   flag          "True" / "False"                      read: "True"/"False" in any case; a
//                                                       number is yes when not zero
//   text          the text                              read: as stored
//   optional date "dd-mm-yyyy", no date ""              read: dd-mm-yyyy, dd/mm/yyyy,
//                                                       dd.mm.yyyy, yyyy-mm-dd; else no date
//   list          the elements' texts joined by ","; a list of texts one of whose elements
//                 holds a comma (a formula such as "SGP*1,5") is joined by U+001F instead.
//                 Reading splits on U+001F when the text holds it, else on ",".
// A stored text is stripped of leading and trailing spaces and cut to 60 characters, except
// the lists joined by U+001F and the folder settings (425, 605, 701).
//
// A stored text that does not convert to its setting's kind (a whole number or amount that
// is no number, a flag that is neither a word nor a number, an empty field of a list of
// whole numbers, no value at all) does not stop the start: the setting takes its default.
#include "config/Katalog.h"
#include "config/Stale.h"
#include "config/Wartosc.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace db {
class Recordset;
enum class Write;
} // namespace db

namespace config {

// Version stamp of this program, written as row 0 into an empty settings table.
inline constexpr int WersjaGlowna = 1;
inline constexpr int WersjaPodrzedna = 1;
inline constexpr int WersjaRewizja = 312;
// "1.1 (312)"
QString TekstWersji(int glowna = WersjaGlowna, int podrzedna = WersjaPodrzedna, int rewizja = WersjaRewizja);

// Separator of a list one of whose elements holds a comma.
inline constexpr QChar SeparatorListy = QChar(0x1F);
// Longest text kept in `Wart`, apart from the exceptions above.
inline constexpr int DlugoscWart = 60;

// Loads every setting that the start-up loads (all but 998 and 999), in ascending order,
// into `s`; a missing row is added with its default. An empty table first gets row 0 with
// `wersja`. Takes no write lock while the table holds every row; where it lacks one, the
// table is read again and written in one transaction. Returns the numbers of the settings whose stored text
// did not convert and that took their default (none in a table the program wrote).
std::vector<int> WczytajStale(db::Recordset& rsKON, Stale& s, const QString& folderAplikacji,
                              const QString& wersja = TekstWersji());

// Writes the settings of the program-constants window (204 of them: all that WczytajStale
// loads except 0 and 550-553), in ascending order, in one transaction. With the settings
// as the window showed them (`pokazane`), a setting whose text equals the one it had there
// is no change of the clerk's: written only where the file still holds what was read
// (db::Write::IfStillAsRead), never refused; every other setting is checked
// (db::DataError::conflict when the file holds it otherwise than read, nothing written).
void ZapiszStale(db::Recordset& rsKON, const Stale& s, const Stale* pokazane = nullptr);

// Reads the settings of the program-constants window as the table holds them into `s`,
// writing nothing: a setting without its row, or whose text does not convert, stays as it
// is in `s`.
void CzytajStaleOkna(db::Recordset& rsKON, Stale& s);

// Reads one setting into `cel`, converted by the target's kind (a Wartosc target by the
// kind it holds, no value counting as an optional date). A missing row is first added with
// `domyslna` (as it is stored: stripped and cut). An existing row wins even when empty.
// Gives false when the stored text does not convert: the target then takes `domyslna`.
bool PobierzStala(db::Recordset& rsKON, int numer, const QString& domyslna, const Cel& cel);

// Writes one setting: its text form (no value: "") stripped and cut as above; a missing
// row is added. Only the table changes; the caller keeps its variable up to date.
// Checked, or as `w` tells (db::Recordset::setValue).
void ZapiszStala(db::Recordset& rsKON, int numer, const Wartosc& wartosc);
void ZapiszStala(db::Recordset& rsKON, int numer, const Wartosc& wartosc, db::Write w);

// A list as one text: each element in its text form (texts stripped of spaces), joined by
// "," (or U+001F when a text element holds a comma); n elements give n-1 separators.
//   {1, 0, 12, 0} -> "1,0,12,0"    {"SGP*2", "", "A"} -> "SGP*2,,A"
QString TablicaNaTekst(std::span<const std::int16_t> lista);
QString TablicaNaTekst(std::span<const QString> lista);

// Fills the list from a text: field i into element i, fields beyond the list ignored,
// elements without a field unchanged; the empty text has no field. Text fields are taken
// as they are, spaces included. For whole numbers: false, with nothing changed, when a
// field present for an element does not convert.
//   "3,5" into {0,0,0,0} -> {3,5,0,0}     "1,2,3,4,5,6" -> {1,2,3,4}
bool TekstNaTablice(const QString& tekst, std::span<std::int16_t> lista);
void TekstNaTablice(const QString& tekst, std::span<QString> lista);

// Text of a scalar kind (W, A, F, T, D) into a value; nullopt when it does not convert.
// An optional date always converts (to no date when the text is no date).
std::optional<Wartosc> TekstNaWartosc(Rodzaj rodzaj, const QString& tekst);
// The text form of a value (no value: "").
QString WartoscNaTekst(const Wartosc& wartosc);

// The text as setting `numer` stores it: spaces stripped, cut to 60 characters unless it
// is a list joined by U+001F or a folder setting, stripped again.
QString TekstDoZapisu(int numer, const QString& tekst);

// The kind a target takes (a Wartosc target: the kind it holds).
Rodzaj RodzajCelu(const Cel& cel);
// A stored text into a target by the target's kind; false, with the target unchanged,
// when it does not convert.
bool WczytajTekst(const Cel& cel, const QString& tekst);
// A target's value as ZapiszStala takes it (a list as its text, through TablicaNaTekst).
Wartosc WartoscCelu(const Cel& cel);

} // namespace config
