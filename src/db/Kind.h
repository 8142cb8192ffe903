#pragma once
// Column kinds. Every column is declared in SQLite with its kind's word as the type
// name, so the kind of any column (registry tables and tables created at run time
// alike) is read back from the database's own catalogue:
//   TEXT(n), CHAR(n), MEMO (declared "MEMO TEXT" so that "007" stays "007"),
//   BYTE, SHORT, INTEGER, SINGLE, DOUBLE, CURRENCY (exact INTEGER of ten-thousandths),
//   DATE (text yyyy-mm-dd, no time).
#include "db/Value.h"

#include <QString>
#include <optional>

namespace db {

enum class Kind { Text, Char, Memo, Byte, Short, Integer, Single, Double, Currency, Date };

struct KindDecl {
    Kind kind = Kind::Text;
    int size = 0; // TEXT(n) / CHAR(n); 0 otherwise
};

// TEXT, CHAR and MEMO: the kinds whose values are texts.
inline bool isTextKind(Kind k) { return k == Kind::Text || k == Kind::Char || k == Kind::Memo; }
// BYTE, SHORT, INTEGER, SINGLE, DOUBLE, CURRENCY: the kinds whose values are numbers.
inline bool isNumberKind(Kind k) { return !isTextKind(k) && k != Kind::Date; }

// The declaration written into CREATE TABLE: "TEXT(20)", "MEMO TEXT", "CURRENCY", ...
QString declaration(Kind kind, int size = 0);
// The bare kind word, as the structure dump writes it: "TEXT", "MEMO", "CURRENCY", ...
QString kindWord(Kind kind);
// Reads a declared type back ("TEXT(20)", "MEMO TEXT", "currency", "Short" ...).
// nullopt for a declaration that is none of the kinds.
std::optional<KindDecl> parseDeclaration(const QString& declared);

// A value as a column of `kind` holds it, as when it is assigned to a field:
//   texts (TEXT, CHAR, MEMO): the value's toText(), a text kept exactly ("007", " ");
//   BYTE, SHORT, INTEGER: a whole number; money, doubles and decimal texts round half
//     to even ("2,5" -> 2, "3,5" -> 4); out of the kind's range (0..255, 16 and 32 bits)
//     is an error ("Przepełnienie"), and so are a NaN and an infinity;
//   SINGLE, DOUBLE: a double; texts with a decimal comma or point;
//   CURRENCY: exact money; texts parsed exactly ("12,50" -> 12,5), whole numbers as
//     złoty, doubles through their shortest decimal form;
//   DATE: a date; texts "yyyy-mm-dd" or "dd-mm-yyyy".
// Null stays Null. Anything else (a text that is no number for a number column, "" for
// a number or date column, a date for a number column) throws DataError.
Value convertToKind(const Value& v, Kind kind);

} // namespace db
