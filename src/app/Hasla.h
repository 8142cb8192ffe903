#pragma once
// Passwords of the program's accounts. A password is never stored, shown or kept in the
// clear: `UZYTKOWNICY.haslo` holds a salted slow hash of it (libsodium's Argon2id with the
// interactive limits, about a tenth of a second and 64 MiB per hash, so a login stays
// quick on a small machine), and a typed password is checked against that hash. Typed
// names and passwords are trimmed the same way wherever they are typed: at login, at a
// change of password and when an account is created.
#include "core/LimityHasla.h"
#include "core/ObliczeniaHasel.h"

#include <QString>

namespace core {

// The text without its leading and trailing blanks (only the space character, as the
// program trims everywhere).
QString Przytnij(const QString& tekst);

// The program's password computations: libsodium's Argon2id.
const ObliczeniaHasel& ObliczeniaProgramu();

// A new salted hash of the password (its UTF-8 bytes) at the cost `limity`, as
// crypto_pwhash_str writes it ("$argon2id$..."). Two hashes of the same password differ.
// Throws std::runtime_error when libsodium cannot work (no memory).
QString SkrotHasla(const QString& haslo, const LimityHasla& limity,
                   const ObliczeniaHasel& obliczenia = ObliczeniaProgramu());

// True when the password matches the stored hash. A stored text that is no hash (empty,
// or a password of an old file kept in the clear) matches nothing, and still costs one full
// check, against the stand-in hash, so that the time of an answer does not tell whether an
// account exists.
bool HasloPasuje(const QString& haslo, const QString& skrot, const ObliczeniaHasel& obliczenia = ObliczeniaProgramu());

// The stand-in hash an unknown name's password is checked against: the hash of a random
// password nobody knows, made once with the program's own limits (LimityProgramu), so a
// check against it costs what a check against a real account's hash costs, and the start
// computes nothing before the login window.
extern const char SkrotZastepczy[];

// The first administrator's password: the environment variable MORWIK_ADMIN_PASSWORD,
// trimmed; the empty text when it is not set.
QString HasloAdministratora();

} // namespace core
