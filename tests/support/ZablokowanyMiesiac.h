#pragma once
// A write to a payroll month the file holds as locked: refused as MonthLocked, the month
// named ("03.2002"), nothing stored.
#include "db/DataError.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

inline void oczekujBlokady(const std::function<void()>& zapis, const QString& miesiac)
{
    try {
        zapis();
        ADD_FAILURE() << "stored into a locked month";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::MonthLocked, e.cause());
        EXPECT_EQ(QStringLiteral("Miesiąc %1 jest ZABLOKOWANY. Zmiany nie zostały zapisane.").arg(miesiac),
                  e.message());
    }
}

} // namespace testsupport
