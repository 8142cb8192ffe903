#pragma once
// The pay-component definitions of the run: 30 plus and 15 minus components, loaded from
// SZ_PL into these arrays at start and again after the component editor saves. Element 0
// is not used: plus arrays are indexed by component number 1-30, minus arrays by minus
// component 1-15 (row NR = index + 30). Between two loads they are only read.
#include <QString>
#include <array>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace payroll {

struct Skladniki {
    std::array<bool, 31> AktSp{};
    std::array<bool, 31> BrSp{};
    std::array<bool, 31> ZusSp{};
    std::array<bool, 31> UbzdrSp{};
    std::array<QString, 31> NazSp{};
    std::array<QString, 31> KodZusSp{};
    std::array<QString, 31> KodSwPrzSp{};
    std::array<bool, 16> AktSm{};
    std::array<bool, 16> BrSm{};
    std::array<bool, 16> ZusSm{};
    std::array<bool, 16> UbzdrSm{};
    std::array<QString, 16> NazSm{};
};

// A component flag of SZ_PL (Brutto, Zus, Ubzdr, Akt) is set when its text is "T" in
// either letter case; Null and every other text are not set. Every reader of the flags
// (the arrays, the month snapshot, the component editor) goes by this one rule; the editor
// writes "T" or "N".
bool FlagaSkladnika(const QString& tekst);

// Fills `out` from rsSZ_PL: each number 1-45 is found afresh from the first row (the
// first row of a duplicated NR wins). A flag is true when its upper-cased text is "T".
// A missing row, or a Null flag, name or code (codes of rows 1-30 only), throws
// db::DataError, which the start-up reports. The recordset is left on row 45. `out` is
// changed only when the whole load succeeds.
void WczytajSkladnikiPlac(db::Recordset& rsSZ_PL, Skladniki& out);

// Writes `s` into all 45 rows of SZ_PL through rsSZ_PL, each row found by NR: the name,
// the four flags as "T"/"N" and, in rows 1-30 only, the two codes, texts as given (an empty
// text stays empty, not Null). One transaction: a missing row or a database failure throws
// db::DataError and leaves the table and the recordset as they were.
void ZapiszSkladnikiPlac(db::Database& db, db::Recordset& rsSZ_PL, const Skladniki& s);

} // namespace payroll
