#pragma once
// Passwords of the program's accounts. A password is never stored, shown or kept in the
// clear: `UZYTKOWNICY.haslo` holds a salted slow hash of it (libsodium's Argon2id with the
// interactive limits, about a tenth of a second and 64 MiB per hash, so a login stays
// quick on a small machine), and a typed password is checked against that hash. Typed
// names and passwords are trimmed the same way wherever they are typed: at login, at a
// change of password and when an account is created.
#include "core/LimityHasla.h"

#include <QString>

namespace core {

// The text without its leading and trailing blanks (only the space character, as the
// program trims everywhere).
QString Przytnij(const QString& tekst);

// A new salted hash of the password (its UTF-8 bytes) at the cost `limity`, as
// crypto_pwhash_str writes it ("$argon2id$..."). Two hashes of the same password differ.
// Throws std::runtime_error when libsodium cannot work (no memory).
QString SkrotHasla(const QString& haslo, const LimityHasla& limity);

// True when the password matches the stored hash. A stored text that is no hash (empty,
// or a password of an old file kept in the clear) matches nothing, and still costs one full
// verification, so that the time of an answer does not tell whether an account exists.
bool HasloPasuje(const QString& haslo, const QString& skrot);

// The stand-in hash an unknown name's password is checked against (a random password's, at
// the program's own cost), made once per run. The start makes it before the login window
// is shown, so the first login with an unknown name costs one check like every other
// and its time does not tell that the name is unknown.
void PrzygotujSkrotZastepczy();
// Forgets the stand-in hash: the next start (or check) makes a new one. For tests that
// start the program more than once in one process.
void ZapomnijSkrotZastepczy();
// How many slow password computations (hashes made and checks against a hash) this run
// has made.
int LiczbaObliczenHasel();

// The first administrator's password: the environment variable MORWIK_ADMIN_PASSWORD,
// trimmed; the empty text when it is not set.
QString HasloAdministratora();

} // namespace core
