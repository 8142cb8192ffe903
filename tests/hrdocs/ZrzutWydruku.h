#pragma once
// Compares the text dump of a printout's pages with its checked-in file in expected/.
#include "support/PorownanieZrzutu.h"

inline void porownajZPlikiem(const QString& zrzut, const QString& nazwa)
{
    testsupport::porownajZrzut(zrzut, QStringLiteral(MORWIK_HRDOCS_TEST_DIR "/expected/") + nazwa);
}
