#pragma once
// The cheapest password hashes libsodium allows (one pass over 8 KiB), for tests that
// create accounts: a check reads the limits back from the hash, so logins work the same.
#include "core/LimityHasla.h"

namespace testsupport {

inline constexpr core::LimityHasla TanieHasla{1, 8192};

} // namespace testsupport
