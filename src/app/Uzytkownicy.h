#pragma once
// The program's accounts in `UZYTKOWNICY`, reached through the report connection's
// recordset rsUZYTKOWNICY (opened here when closed and left open for the run): the first
// administrator, the check of a login, the change of one's own password and the
// administrator's list of accounts. Every change is written at once.
//
// Names are looked up as data, without regard to letter case (Polish letters included),
// so "jan", "JAN" and "Jan" are one account and an apostrophe in a name is an ordinary
// character. Typed names and passwords are trimmed (Przytnij, Hasla.h) before they are
// looked up, checked or stored. These routines show no message: they report what happened
// and the window says it.
#include "app/Hasla.h"
#include "core/LimityHasla.h"
#include "db/DataError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace core {

class DataEnvironment;

// `Typ` of an account: 0 the administrator (every right and the "Administrator" menu);
// otherwise a set of rights bits.
inline constexpr int TypAdministratora = 0;
inline constexpr int PrawoKadry = 1;
inline constexpr int PrawoPlace = 2;
// `Typ` of an account added in the list: payroll only.
inline constexpr int TypNowegoKonta = PrawoPlace;
inline const QString NazwaPierwszegoAdministratora = QStringLiteral("Admin");

// Each call that writes a password hashes it at the cost `limity` (AppContext::limityHasla).
//
// Opens rsUZYTKOWNICY when it is closed. When the table holds no row, adds "Admin" with
// `Typ` 0 and the hash of `hasloPoczatkowe` (trimmed). Returns false, changing nothing,
// when the database has no table `UZYTKOWNICY`.
bool UtworzAdministratora(DataEnvironment& de, const LimityHasla& limity, const QString& hasloPoczatkowe);

struct Konto {
    QString nazwa; // as stored
    int typ = TypNowegoKonta;
};

// The check of a typed pair: the account of that name whose stored hash the password
// matches; nullopt when there is no such account, when the password does not match, or
// when the table is missing. Opens rsUZYTKOWNICY when it is closed. Every refusal costs one
// full password check by `obliczenia`, so its time does not tell whether the name exists.
std::optional<Konto> SprawdzUzytkownika(DataEnvironment& de, const QString& uzytkownik, const QString& haslo,
                                        const ObliczeniaHasel& obliczenia = ObliczeniaProgramu());

enum class WynikZmianyHasla {
    Zmienione,
    BrakUzytkownika,    // the account of the login is gone
    StareNieprawidlowe, // the old password does not match
    RozneNowe,          // the new password and its confirmation differ
};

// Change of the logged-in user's password: the account `konto` (the name found at login)
// must exist, `stare` must match its hash and `nowe` equal `potwierdzone` (all three
// trimmed first; an empty new password is allowed). Checked in this order; only
// Zmienione writes.
WynikZmianyHasla ZmienHaslo(DataEnvironment& de, const LimityHasla& limity, const QString& konto, const QString& stare,
                            const QString& nowe, const QString& potwierdzone);

// The account names in table order.
QStringList NazwyKont(DataEnvironment& de);
// The account of that name (the current row afterwards); nullopt when there is none.
std::optional<Konto> ZnajdzKonto(DataEnvironment& de, const QString& nazwa);

enum class WynikZapisuKonta {
    Zapisane,
    BrakKonta,     // the account to change is gone
    Administrator, // an administrator's account cannot be changed
    PustaNazwa,    // the (trimmed) name is empty
    NazwaZajeta,   // another account has that name
    BrakUprawnien, // neither right chosen: the account would become an administrator
};

// Saves the account shown as `nazwa`: its new name (trimmed), its rights, and, when
// `noweHaslo` is not empty after trimming, a new password. Nothing is written unless the
// result is Zapisane. A name or rights whose boxes the window left as it showed them
// (`jakPokazane`, asked by the column: Nazwa, Typ) are no change of the clerk's: written only
// where the file still holds what was read (db::Write::IfStillAsRead), never refused; a
// changed one, and a new password, are checked (db::DataError::conflict when another desk
// changed that field since the account was read, nothing written). Without `jakPokazane`
// every field is checked.
WynikZapisuKonta ZapiszKonto(DataEnvironment& de, const LimityHasla& limity, const QString& nazwa,
                             const QString& nowaNazwa, const QString& noweHaslo, bool kadry, bool place,
                             const std::function<bool(const QString& kolumna)>& jakPokazane = {});

// The rights of `Typ` as the account windows name them: "ADMINISTRATOR", "Kadry", "Płace",
// "Kadry, Płace", "" for none.
QString OpisUprawnien(int typ);

// Reads the accounts again from the file (nothing pending is sent).
void CzytajKontaPonownie(DataEnvironment& de);
// The same where the file changed since they were read and nothing is pending (the accounts'
// list at its opening: the run reads them at the login and keeps them).
void CzytajKontaGdyPlikZmieniony(DataEnvironment& de);

// A refusal of a write of an account as the account windows tell it: the rights the file
// holds by their names (OpisUprawnien), a password the file holds never shown
// ("(zmienione)"). Any other error as it is.
db::DataError OdmowaKonta(const db::DataError& e);

// Adds an account with payroll rights (TypNowegoKonta); name and password trimmed.
// PustaNazwa or NazwaZajeta add nothing: NazwaZajeta where the file holds the name in any
// case (another desk's account added since the list was read too; core::DodajJesliWolny).
WynikZapisuKonta DodajKonto(DataEnvironment& de, const LimityHasla& limity, const QString& nazwa, const QString& haslo);

// Deletes the account of that name unless it is an administrator's: Administrator then,
// BrakKonta when there is no such account.
WynikZapisuKonta UsunKonto(DataEnvironment& de, const QString& nazwa);

} // namespace core
