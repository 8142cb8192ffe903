#pragma once
// The Multicash transfer file (*.pli) that the payer imports into the bank's MultiCash
// program: one payment order per line, 16 comma-separated fields, Windows-1250 text with CR
// LF line ends, no header and no trailer. What is common to all orders of one file comes
// from the dialog frmMCS (ParametryMCS) and settings 601-604 (the ordering party); each
// payee is one employee with an amount.
//
// Field by field: "110", the payment date yyyymmdd, the amount in whole grosze as 15 digits
// (zus::KwotaKEDU), the ordering bank number (the first 8 characters of the ordering
// account text), "0", "ordering account", "payee account", "party 1|2|3|4", "payee line
// 1|2|3|4", "0", the payee bank number, "details in four pieces of 35", "", "", "  " and
// "|||||". Quoted fields are upper-cased (Polish letters too) and never carry a quote, a line
// break or another control character: each becomes a blank, and so does a "|" inside a part
// of the ordering party, the payee or the details. The accounts (fields 6 and 7) are written
// without the blanks that group their digits.
//
// Nothing is written before every line is known: PlikMCS collects the lines, and Zapisz
// writes them as one complete file (a temporary file renamed over the target), or nothing.
#include "common/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace config {
struct Stale;
}
namespace db {
class Database;
class Recordset;
} // namespace db

namespace refdata {

// The results of the dialog frmMCS. NrPaczkiMCS below 0: the dialog was cancelled.
struct ParametryMCS {
    QDate DataWystMCS;  // issue date: only the file name
    QDate DataPlatnMCS; // payment date: every line
    int NrPaczkiMCS = -1;
    QString KontoMCS;     // the ordering account's text (KONTA.konto)
    QString SzczegolyMCS; // payment details, at most 140 characters
    QString KatalogMCS;   // target folder
};

// One payee line, as its caller builds it.
struct OdbiorcaMCS {
    Currency Kwota;
    QString Konto;     // the account number is taken from it (field 7)
    QString KontoBank; // the bank number is taken from it (field 11)
    QString Linia1, Linia2, Linia3, Linia4;
};

// The account part of an account text: everything after the first "-" ("" without one).
//   "12345678-0000111" -> "0000111"   "1234-5678-901" -> "5678-901"   "123" -> ""
QString OczyscNumerKonta(const QString& konto);

// The account number as the bank takes it (fields 6 and 7): the account part without its
// blanks. "10201026-1234 5678 9012" -> "123456789012"   "1234-5678-901" -> "5678-901"
QString NumerKontaMCS(const QString& konto);

// Whether an account text gives a payee account the bank can take: it has a "-", and its
// account part holds a digit and nothing but digits, blanks and hyphens.
//   "10201026-1234 5678" -> true   "1020102612345678" -> false   "10201026-ABC" -> false
//   "10201026- " -> false
bool KontoOdbiorcyPoprawne(const QString& konto);
// Whether an account text gives an ordering account the bank can take: the payee's rule,
// and the text before the "-" is the 8 digits of the bank number (field 4).
//   "10201026-1234 5678" -> true   "10201026-ABC" -> false   "1020102-61234" -> false
//   "1020102A-1234" -> false
bool KontoZleceniodawcyPoprawne(const QString& konto);

// The line of one order, without its line end.
QString LiniaMCS(const ParametryMCS& p, const config::Stale& stale, const OdbiorcaMCS& o);

// The file name of an issue date and a package: yy, mm, dd and the package with two
// digits. 28-02-2002, package 7 -> "02022807".
QString NazwaPlikuMCS(const QDate& wystawienie, int paczka);
// The full path: the folder, a "/" unless it ends with "/" or "\\", the name and ".pli".
QString SciezkaPlikuMCS(const QString& katalog, const QString& nazwa);

// The orders of one file, collected before anything is written.
class PlikMCS {
public:
    enum class Wynik {
        Zapisano,    // the line is in the file
        BrakOsoby,   // no such employee: nothing written
        BledneKonto, // the employee's account is empty or malformed: skipped
    };
    struct Pominiety {
        int prcId = 0;
        QString nazwisko, imie;
    };

    // Reads the employee tables PRACDP and PRACPR once, by key afterwards. An ordering
    // account the bank cannot take (KontoZleceniodawcyPoprawne) stops the file at once:
    // Zapisz writes nothing and gives the message.
    PlikMCS(db::Database& db, const ParametryMCS& p, const config::Stale& stale);
    ~PlikMCS();

    // The order of `kwota` to employee `prcId`: payee lines first name + " " + surname,
    // street + " " + house number + "/" + flat number, postal code + " " + town, and "";
    // the account and bank number from PRACPR.konto. Fields taken as stored.
    Wynik PrzelewMCSDlaPracownika(int prcId, Currency kwota);
    // Any payee's order (the employee's is built on it). An amount below 0 or whose whole
    // grosze do not fit 15 digits stops the file: no further order is taken and Zapisz
    // writes nothing and gives the message.
    void ZapiszPrzelewMCS(const OdbiorcaMCS& o, int prcId);

    int Ile() const { return int(linie_.size()); }
    const std::vector<Pominiety>& Pominiete() const { return pominiete_; }

    // Writes the collected lines to `sciezka` as one complete file; the previous file stays
    // when anything fails. The message that says why, or nullopt when written:
    // 'Wartość "10201026-ABC" nie mieści się w polu: rachunek zleceniodawcy. Plik nie został
    // zapisany.', "Wartość -1 nie mieści się w polu: przelew, pracownik nr 7. Plik nie został
    // zapisany.",
    // 'Znaku "ж" nie można zapisać w kodzie Windows-1250 (przelew, pracownik nr 7). Plik
    // nie został zapisany.' or "Nie można zapisać pliku " + path + ".".
    std::optional<QString> Zapisz(const QString& sciezka) const;

private:
    struct Linia {
        int prcId;
        QString tekst;
    };
    const ParametryMCS& p_;
    const config::Stale& stale_;
    std::unique_ptr<db::Recordset> dp_, pr_;
    std::vector<Linia> linie_;
    std::vector<Pominiety> pominiete_;
    std::optional<QString> blad_; // the ordering account or the amount that stopped the file
};

// The message that lists the payees skipped for their account, one line each ("007
// Kowalski Jan"); "" when none was.
QString KomunikatPominietych(const std::vector<PlikMCS::Pominiety>& pominiete);

} // namespace refdata
