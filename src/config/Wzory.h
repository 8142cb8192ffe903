#pragma once
// The formula language of the configurable amounts: the tax-scale formulas of the annual
// tax calculation ("DOCH*0,19-394,8"), the overtime rate formulas ("SGP*1,5") and the
// formula settings that the program-constants window checks. ObliczWzor evaluates a text of
// numbers (decimal comma), the operators ( ) ^ # * / + - % and variable names into an amount.
//
// The language is evaluated by rewriting a list of text tokens in place, in two levels, left
// to right: "%" (postfix, /100), "^", "#" (prefix square root), "*" and "/" share the first
// level, "+" and "-" the second; the innermost parenthesis is evaluated first. Stored formulas
// were written against the results of exactly this procedure, oddities included:
//   "2*3^2" -> 36 (one level, left to right)     "10/3*3" -> 9,9999 (an intermediate result is
//   read back from its text, cut to four decimals) "(5)+1" -> 0 with bits 2 and 16 (the emptied
//   parentheses stay in the list until an operation compacts it).
// "*", "+" and "-" compute exactly in Currency (rounded half to even to four decimals); "^",
// "#", "/" and "%" in double, whose result is written back with 15 significant digits.
//
// The variables: DOCH and SGP are set by the caller (ZmiennaDOCH, ZmiennaSGP); STZ, STC,
// DD1-DD30, DU1-DU15, WS1, WS2 come from the current rows of the employee's PRACPR and PRACSK
// recordsets and LD1-LD30, LU1-LU15 from the current row of the open payroll month's PLS
// recordset, loaded again at every evaluation. A source without a current row keeps the
// values of its last successful load (0 before the first).
//
// One 16-bit word carries the options in and the result bits out (Opcja..., Bit...). Nothing
// ends the program: a problem is a bit, and with the options a message through ui::Dialogs.
#include "common/Currency.h"

#include <QString>
#include <array>
#include <cstdint>

namespace db {
class Recordset;
struct SharedRecordsets;
} // namespace db
namespace ui {
class Dialogs;
}

namespace config {

// Options, given in the word passed to ObliczWzor.
inline constexpr std::int16_t OpcjaNieznanaZmienna = 1; // a message for each unrecognised name, as met
inline constexpr std::int16_t OpcjaBledyNaKoniec = 2;   // at the end, a message for each of bits 1, 2, 4, 8
inline constexpr std::int16_t OpcjaBrakWierszy = 4;     // a message for each source without a row

// Result bits, set in the same word.
inline constexpr std::int16_t BitPustyWzor = 1;          // empty after trimming; value 0
inline constexpr std::int16_t BitSkladnia = 2;           // did not reduce to one number; value 0
inline constexpr std::int16_t BitDzieleniePrzezZero = 4; // value 0 (also 0 to a negative power)
inline constexpr std::int16_t BitUjemnyPierwiastek = 8;  // value 0 (also a power without a real result)
inline constexpr std::int16_t BitNieznanaZmienna = 16;   // an operand read as 0; the value is computed on
inline constexpr std::int16_t BitBrakWiersza = 32;       // a source row missing; previous values used
// Bits 1, 2, 4 and 8: the value is 0 and no further range is evaluated.
inline constexpr std::int16_t BityBledu = 15;

// Where the loaded variables come from: the shared recordsets, read on their current rows
// and never moved. A null pointer counts as a recordset that is not open.
struct ZrodlaZmiennych {
    const db::Recordset* rsPRACPR = nullptr; // placa_zas -> STZ, Sgp -> STC
    const db::Recordset* rsPRACSK = nullptr; // sp_1-sp_30 -> DD, sm_1-sm_15 -> DU; wsk_1, wsk_2 (by name)
    const db::Recordset* rsPLS = nullptr;    // positions 2-31 -> LD, 32-46 -> LU
};
// The column of PRACSK that holds the employee's own amount of component n: "sp_n" for a plus
// component (1-30), "sm_j" for minus component j (n = 30 + j, 31-45).
QString KolumnaSkladnikaPRACSK(int n);
// The run's shared rsPRACPR, rsPRACSK and rsPLS.
ZrodlaZmiennych ZrodlaWspolne(const db::SharedRecordsets& rs);

// The loaded variables. Index 0 of the arrays is never used.
struct ZmienneWzoru {
    Currency STZ;
    Currency STC;
    std::array<Currency, 31> DD{};
    std::array<Currency, 16> DU{};
    Currency WS1;
    Currency WS2;
    std::array<Currency, 31> LD{};
    std::array<Currency, 16> LU{};
};

// The formula module of one run (or of one window that checks formulas): the variables and
// the options of the evaluation in progress. One evaluation at a time.
class Wzory {
public:
    // `dialogs` may be null: then nothing is shown whatever the options.
    Wzory(ZrodlaZmiennych zrodla, ui::Dialogs* dialogs);

    // Set by the callers before ObliczWzor: the taxpayer's income and the overtime rate.
    Currency ZmiennaDOCH;
    Currency ZmiennaSGP;

    // Evaluates `wzor`. On entry `opcje` holds the options; on return the result bits.
    // With any of bits 1, 2, 4, 8 the value is 0. The formula is trimmed of blanks and
    // upper-cased first; inner blanks stay ("DOCH *2" names "DOCH ", an unrecognised name).
    // A formula longer than 32767 characters, an operator with no operand after it ("DOCH*",
    // "5+#") and a number outside the Currency range ("10^20") give 0 with bit 2.
    Currency ObliczWzor(const QString& wzor, std::int16_t& opcje);

    // Loads STZ, STC, DD, DU, WS1, WS2, LD, LU from the sources; sets bit 32 in `wynik` for
    // each source without a current row (PLS not open: also bit 32), and with option 4 of
    // the evaluation in progress says so. A Null column loads as 0.
    void WczytajZmienneWzoru(std::int16_t& wynik);

    // The value of one operand token, read as it is (not trimmed): a number, DOCH, STZ, STC,
    // SGP, WS1, WS2, or DD/DU/LD/LU followed by an index (read as a leading number, blanks
    // skipped, rounded half to even) within 1-30 (DD, LD) or 1-15 (DU, LU). Anything else is
    // 0 with bit 16, and with option 1 the message `Nieznana zmienna "<token>"` unless the
    // token is empty. A number outside the Currency range throws ZaDuzaLiczba.
    Currency WartoscArgumentu(const QString& token, std::int16_t& wynik);

    const ZmienneWzoru& zmienne() const { return z_; }

    // The dialog layer of the messages (null: none) and the sources of the variables, for
    // a run-wide evaluator whose caller reads an employee of its own (ZrodlaChwilowe).
    void UstawDialogi(ui::Dialogs* dialogs) { dialogs_ = dialogs; }
    const ZrodlaZmiennych& zrodla() const { return zrodla_; }
    void UstawZrodla(ZrodlaZmiennych zrodla) { zrodla_ = zrodla; }

    struct ZaDuzaLiczba {};

private:
    void PokazBladWzoru(std::int16_t wynik);

    ZrodlaZmiennych zrodla_;
    ui::Dialogs* dialogs_;
    std::int16_t opcje_ = 0; // OpcjeWzoru: the options of the evaluation in progress
    ZmienneWzoru z_;
};

// Evaluations in its scope read the variables from other sources; the evaluator's own
// come back at its end (DOCH and SGP are not touched).
class ZrodlaChwilowe {
public:
    ZrodlaChwilowe(Wzory& wzory, ZrodlaZmiennych zrodla) : wzory_(wzory), dawne_(wzory.zrodla())
    {
        wzory_.UstawZrodla(zrodla);
    }
    ~ZrodlaChwilowe() { wzory_.UstawZrodla(dawne_); }
    ZrodlaChwilowe(const ZrodlaChwilowe&) = delete;
    ZrodlaChwilowe& operator=(const ZrodlaChwilowe&) = delete;

private:
    Wzory& wzory_;
    ZrodlaZmiennych dawne_;
};

} // namespace config
