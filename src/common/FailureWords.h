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

// A lead sentence and the cause it introduces, joined by `gap` (a space, a line break): after
// a colon the cause goes on that sentence, its first word in lower case ("Operacja nie została
// wykonana: w pliku bazy danych ..."); after a full stop (or "!", "?") it is a sentence of its
// own, begun with a capital ("Nie można otworzyć kartoteki pracowników.\nW pliku ..."). A cause
// opening with a name in capitals (PRACDP, KON, SQLite's "UNIQUE") or a digit keeps it.
inline QString leadAndCause(const QString& lead, const QString& cause, QChar gap = QLatin1Char(' '))
{
    QString c = cause;
    if (!c.isEmpty() && !lead.isEmpty()) {
        const QChar end = lead.back();
        qsizetype word = 0;
        while (word < c.size() && c.at(word).isLetter())
            ++word;
        // a word of one letter, or one whose second letter is small: an ordinary word
        const bool ordinary = word == 1 || (word > 1 && c.at(1).isLower());
        if (end == QLatin1Char(':') && c.at(0).isUpper() && ordinary)
            c[0] = c.at(0).toLower();
        else if ((end == QLatin1Char('.') || end == QLatin1Char('!') || end == QLatin1Char('?')) && c.at(0).isLower())
            c[0] = c.at(0).toUpper();
    }
    return lead + gap + c;
}

} // namespace common
