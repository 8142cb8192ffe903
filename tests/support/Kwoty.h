#pragma once
// Amounts in the tests' expectations, written as the user types them ("1 234,56").
#include "common/Currency.h"

#include <QString>

namespace testsupport {

inline Currency zl(const char* tekst) { return *Currency::parse(QString::fromUtf8(tekst)); }

} // namespace testsupport
