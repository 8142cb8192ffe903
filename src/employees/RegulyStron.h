#pragma once
// The decisions of the employee pages "Ogólne" to "Umowy zlecenia" that need no window:
// the length rule of PESEL and NIP, the previous identification fields, the marital-status
// and education lists, the working-time fraction, the whole numbers of the day and benefit
// boxes, the loan's repayment month, the active-component masks with the component tip and
// the locking of the amount boxes, and the registration address that "Kopiuj adresy"
// copies. The conversions of flags, options and amounts are in PolaStron.h.
#include "common/Currency.h"
#include "db/Value.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace db {
class Recordset;
}

namespace employees {

// PESEL and NIP on leaving their box: the text trimmed; a text of 1 .. dlugosc-1
// characters is refused, and the box gets back `zapisany`, the number stored for the
// employee (an emptied box would be saved and report a change of number that never
// happened). An empty text and a text of the full length pass, whatever the characters.
inline constexpr int DlugoscPesel = 11;
inline constexpr int DlugoscNip = 13; // with its three dashes: "123-456-78-90"
inline const QString TekstZlyPesel = QStringLiteral("Nieprawidłowa długość Pesel");
inline const QString TekstZlyNip = QStringLiteral("Nieprawidłowa długość NIP");
struct WynikDlugosci {
    QString tekst;          // what the box shows afterwards
    bool odrzucony = false; // the refusal message is due
};
WynikDlugosci SprawdzDlugosc(const QString& tekst, int dlugosc, const QString& zapisany);

// The seven identification fields keep their previous value: writing `nowy` into `pole`
// of the current row first copies the stored value into `poprzednie` when the two differ.
// Texts compare exactly (letter case and blanks count); a stored text without a value is
// never copied. Dates differ when exactly one is missing or both are dates and differ; two
// missing dates are equal.
void ZapiszTekstZPoprzednim(db::Recordset& rs, const QString& pole, const QString& poprzednie, const QString& nowy);
void ZapiszDateZPoprzednia(db::Recordset& rs, const QString& pole, const QString& poprzednie, const QDate& nowa);

// List positions of the stored codes: marital status 1-4 at positions 0-3, anything else
// (5, 0, 7, no value) at position 4 "inny", saved as position + 1; education 1-9 at
// positions 0-8, anything else at position 7 "Średnie ogólnokształcące" (code 8).
int PozycjaStanuCywilnego(const db::Value& stanCyw);
int PozycjaWyksztalcenia(const db::Value& wyksz);

// A working-time box (`etat`, `etat2`) on leaving and when saved: a whole number; a number
// with a fraction is rounded half to even ("1,5" -> "2"); a text that is not a number, or
// a number outside the field's range, becomes "1"; in the denominator 0 becomes "1" too.
QString SprawdzEtat(const QString& tekst, bool mianownik);

// A whole-number field (16-bit) from a number box: the box's number rounded half to even,
// `domyslna` for a text that is not a number. A number out of the field's range throws
// db::DataError naming the field's label, so nothing of the page is saved.
std::int16_t LiczbaDoZapisu(const QString& tekst, int domyslna, const QString& etykieta);
// The number of children: the number the text begins with, read with a period as decimal
// sign ("2,5" -> 2, "abc" -> 0), rounded half to even; out of range throws as above.
std::int16_t LiczbaDzieci(const QString& tekst);

// The loan's repayment month on leaving its box and when saved: a number rounded half to
// even to a whole month, kept when it is 1 to 12; anything else becomes "0" (not set).
// "3" -> "3", "13" -> "0", "-2" -> "0", "1,5" -> "2", "2,5" -> "2", "0,5" -> "0", "abc" -> "0".
QString SprawdzMiesiacSplaty(const QString& tekst);

// The active components of an employee: bit n-1 of `dod` for plus component n (1-30), bit
// m-1 of `pot` for minus component m (1-15). `dod` is read as a 32-bit and `pot` as a 16-bit
// number; a missing value or one out of that range reads 0. Bits beyond the components
// are dropped (pot -1 gives the 15 components, bits 30 and 31 of dod nothing).
std::uint32_t MaskaDod(const db::Value& dod);
std::uint32_t MaskaPot(const db::Value& pot);

// The tip of component `nr` (1-45, 31-45 the minus components) from its SZ_PL row, read at
// the moment: the name, "   ZUS: T" or "   ZUS: N", "   BRUTTO: T" or "   BRUTTO: N" (a flag
// other than "T" shows "N"). A missing row gives an empty name and "N" flags. Moves
// rsSZ_PL.
QString TipSkladnika(db::Recordset& rsSZ_PL, int nr);

// Which of the 45 amount boxes of page "Składniki" can be edited (element nr-1 for
// component nr): the component is active for the employee (its bit of `dod` or `pot`) and
// in the system (`Akt` of its SZ_PL row is "T"; a missing row is not active). Moves rsSZ_PL.
std::array<bool, 45> OdblokowaneSkladniki(const db::Value& dod, const db::Value& pot, db::Recordset& rsSZ_PL);

// The registration address of the current PRACDP row, as "Kopiuj adresy" copies it: town,
// postal code, street, house number, flat number, commune or district, county; a field
// without a value gives "".
std::array<QString, 7> AdresZameldowania(const db::Recordset& rsPRACDP);

} // namespace employees
