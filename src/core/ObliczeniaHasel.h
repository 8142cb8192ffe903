#pragma once
// The slow computations of passwords: a new salted hash, and the check of a password
// against a hash. The program's own are libsodium's Argon2id (`core::ObliczeniaProgramu()`,
// app/Hasla.h); a test may put in its own, to count them.
#include "core/LimityHasla.h"

#include <QByteArray>

namespace core {

class ObliczeniaHasel {
public:
    virtual ~ObliczeniaHasel() = default;
    // A new salted hash of the password's bytes at the cost `limity`, as crypto_pwhash_str
    // writes it ("$argon2id$..."). Throws std::runtime_error when it cannot be made.
    virtual QByteArray skrot(const QByteArray& haslo, const LimityHasla& limity) const = 0;
    // Whether the password's bytes match the hash (a "$argon2" text shorter than
    // crypto_pwhash_STRBYTES); the cost is the one the hash names.
    virtual bool pasuje(const QByteArray& skrot, const QByteArray& haslo) const = 0;
};

} // namespace core
