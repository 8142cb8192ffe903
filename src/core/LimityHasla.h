#pragma once
// The cost of hashing one password (Argon2id): the passes over the memory and the memory
// in bytes. The program always hashes with its own limits; a test may hash with cheaper
// ones, since a check reads the limits back from the stored hash.
#include <cstddef>

namespace core {

struct LimityHasla {
    unsigned long long operacje = 0;
    std::size_t pamiec = 0;
};

// libsodium's interactive limits (2 passes, 64 MiB; Hasla.cpp checks them against the
// library): about a tenth of a second per hash, so a login stays quick on a small machine.
inline constexpr LimityHasla LimityProgramu{2, std::size_t(64) << 20};

} // namespace core
