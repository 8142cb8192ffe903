#pragma once
// The causes of a failure in the clerk's words, shared by the windows' error boundary and the
// set-up tool, which tell a failure each in its own sentence.
#include "common/Failure.h"

#include <QString>

namespace common {

// How the data layer names a record a rule of the file refused where no window names it
// (the causes Taken and Constraint): the window's error boundary puts the window's title
// before it.
inline const QString TenRekord = QStringLiteral("Ten rekord");

// The cause in the clerk's words ("brak miejsca na dysku"), for the causes that have them: a
// database used by another program, read-only, on a full or failing disk, or damaged, and
// money out of range; "" for the others, whose detail is the cause.
inline QString causeWords(FailureCause cause)
{
    switch (cause) {
    case FailureCause::Locked:
        return QStringLiteral("baza danych jest używana na innym stanowisku lub przez inny program");
    case FailureCause::ReadOnly:
        return QStringLiteral("baza danych jest tylko do odczytu");
    case FailureCause::DiskFull:
        return QStringLiteral("brak miejsca na dysku");
    case FailureCause::DiskIo:
        return QStringLiteral("błąd odczytu lub zapisu dysku");
    case FailureCause::Corrupt:
        return QStringLiteral("plik bazy danych jest uszkodzony");
    case FailureCause::MoneyRange:
        return QStringLiteral("kwota poza zakresem");
    default:
        return {};
    }
}

} // namespace common
