#pragma once
// What the registration documents share: one row of a table read by its key, with its
// fields by name (a Null text reads as "", a Null date as no date, a Null number as 0),
// the insured person's three rows, and the blocks several documents write (the
// identification DAU and its look-alikes, the date OPL1, the short document data DOZCBA).
#include "db/Recordset.h"
#include "zus/kedu/PlikKEDU.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zus::zgloszenia {

class Wiersz {
public:
    // The row of `tabela` meeting `warunek` (a WHERE text with "?" and bound values);
    // false when there is none.
    bool Wczytaj(db::Database& db, const QString& tabela, const QString& warunek, const std::vector<db::Value>& klucz);
    QString T(const QString& pole) const { return rs_.text(pole); }
    QDate D(const QString& pole) const { return rs_.date(pole); }
    std::int64_t N(const QString& pole) const { return rs_.integer(pole); }
    // Every field of the row, in column order, as read.
    std::vector<db::Value> Wartosci() const;

private:
    db::Recordset rs_;
};

// The employee's rows of PRACDP, PRACPR and PRACZUS; Wczytaj is false unless all three are
// there.
struct Ubezpieczony {
    Wiersz dp, pr, zus;
    bool Wczytaj(db::Database& db, int prcId);
};

inline QString Spacje(int n) { return QString(n, QLatin1Char(' ')); }
inline QString XGdy(bool b) { return b ? QStringLiteral("X") : Spacje(1); }
// A whole block: "<tag>", the lines, "</tag>".
void Linie(PlikKEDU& plik, const QString& tag, std::initializer_list<QString> linie);
// "X" when the flag, upper-cased as a whole, is "T" ("t" too; "Tak" is not).
QString FlagaX(const QString& flaga);

// An identification block of 12 lines (DAU, DIOP, ADIU): PESEL, NIP digits, "1", the
// identity card's series and number trimmed and joined, surname, first name, date of
// birth, two lines of sixteen zeros and "00".
struct Identyfikacja {
    QString pesel, nip, seria, numer, nazwisko, imie;
    QDate urodzony;
};
void BlokIdentyfikacji(PlikKEDU& plik, const QString& tag, const Identyfikacja& i);
// The insured person's current identification from his PRACDP row.
void BlokDAU(PlikKEDU& plik, const Wiersz& dp);
// The date of writing.
void BlokOPL1(PlikKEDU& plik);
// The document data of ZCNA, ZCZA, ZBA and ZAA: two blank fields.
void BlokDOZCBA(PlikKEDU& plik);

} // namespace zus::zgloszenia
