#include "db/DataError.h"

#include "common/FailureWords.h"
#include "db/NetworkJournal.h"

#include <QRegularExpression>
#include <QSqlError>

namespace db {

common::FailureCause causeOfSqliteCode(int code)
{
    using common::FailureCause;
    switch (code & 0xff) { // the primary code of an extended one
    case 5:                // SQLITE_BUSY
    case 6:                // SQLITE_LOCKED
        return FailureCause::Locked;
    case 8: // SQLITE_READONLY
        return FailureCause::ReadOnly;
    case 10: // SQLITE_IOERR
        return FailureCause::DiskIo;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return FailureCause::Corrupt;
    case 13: // SQLITE_FULL
        return FailureCause::DiskFull;
    default:
        return FailureCause::Other;
    }
}

const QString& DataError::conflictMessage()
{
    static const QString m = QStringLiteral(
        "Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.");
    return m;
}

DataError DataError::conflict(const QString& file, std::vector<ConflictRow> rows)
{
    DataError e(conflictMessage(), {}, common::FailureCause::Conflict, file);
    e.conflicts_ = std::move(rows);
    return e;
}

DataError DataError::fromSql(const QSqlError& error, const QString& statement, const QString& file)
{
    // The driver takes SQLite's text from its last call, which for a fault of the driver's
    // own finding succeeded ("not an error"): the driver's words are the cause then.
    const bool sqliteSaidNothing =
        error.databaseText().isEmpty() || error.databaseText() == QLatin1String("not an error");
    const QString text = !sqliteSaidNothing             ? error.databaseText()
                         : error.driverText().isEmpty() ? error.text()
                                                        : error.driverText();
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return fromSqlite(ok ? code : -1, text, statement, file);
}

DataError DataError::fromSqlite(int code, const QString& text, const QString& statement, const QString& file)
{
    // SQLite names a missing table only in its text, under the general error code.
    static const QString brak = QStringLiteral("no such table: ");
    const auto bezSchematu = [](QString name) {
        return name.startsWith(QLatin1String("main."), Qt::CaseInsensitive) ? name.mid(5) : name;
    };
    if ((code & 0xff) == 1 && text.startsWith(brak)) {
        const QString table = bezSchematu(text.mid(brak.size()).trimmed());
        DataError e(QStringLiteral("brak tabeli ") + table, statement, common::FailureCause::MissingTable, file);
        e.table_ = table;
        return e;
    }
    // SQLITE_CANTOPEN at a statement of a connection over a network whose file is there: the
    // file was switched to the write-ahead log under it, which it cannot enter there.
    if ((code & 0xff) == 14 && switchedToTheLogOverNetwork(file))
        return keptForOneComputer(file, false).withStatement(statement);
    // A column another program dropped or renamed, in either of SQLite's two wordings.
    static const QString brakPola = QStringLiteral("no such column: ");
    static const QRegularExpression bezPola(QStringLiteral("^table (\\S+) has no column named (\\S+)$"));
    if ((code & 0xff) == 1 && text.startsWith(brakPola))
        return missingColumn(text.mid(brakPola.size()).trimmed(), statement, file);
    if ((code & 0xff) == 1)
        if (const auto m = bezPola.match(text); m.hasMatch())
            return missingColumnIn(bezSchematu(m.captured(1)), m.captured(2), statement, file);
    if ((code & 0xff) == 19) // SQLITE_CONSTRAINT
        return constraint(code, text, statement, file);
    return DataError(text, statement, code >= 0 ? causeOfSqliteCode(code) : common::FailureCause::Other, file);
}

namespace {

// The table a statement writes: INSERT [OR ...] INTO t, REPLACE INTO t, UPDATE [OR ...] t,
// DELETE FROM t, CREATE [UNIQUE] INDEX ... ON t; "" for any other.
QString tableWritten(const QString& statement)
{
    static const QRegularExpression written(
        QStringLiteral("^\\s*(?:(?:INSERT|REPLACE)(?:\\s+OR\\s+\\w+)?\\s+INTO|UPDATE(?:\\s+OR\\s+\\w+)?|DELETE\\s+FROM"
                       "|CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?\\S+\\s+ON)\\s+[\"\\[`]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = written.match(statement);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

DataError DataError::constraint(int code, const QString& text, const QString& statement, const QString& file)
{
    // SQLite names the columns "T.c" after its kind of rule: "UNIQUE constraint failed: T.a,
    // T.b", "NOT NULL constraint failed: T.c"; a CHECK or a reference names no table. The
    // names are kept for the window that words the refusal by its labels; the message names
    // neither, as no window shows them.
    QString table;
    QStringList columns;
    if (const qsizetype colon = text.indexOf(QLatin1String("failed: ")); colon >= 0)
        for (const QString& c : text.mid(colon + 8).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = c.trimmed();
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot <= 0 || name.contains(QLatin1Char(' ')))
                continue;
            table = name.left(dot);
            columns << name.mid(dot + 1);
        }
    if (table.isEmpty())
        table = tableWritten(statement);
    // SQLITE_CONSTRAINT_UNIQUE, _PRIMARYKEY, _ROWID: another row holds the key
    const RuleBroken rule = code == 2067 || code == 1555 || code == 2579 ? RuleBroken::Taken
                            : code == 1299 && !columns.isEmpty()         ? RuleBroken::Empty // _NOTNULL
                                                                         : RuleBroken::Other;
    DataError e(ruleText(ruleRecord(), rule, {}), statement,
                rule == RuleBroken::Taken ? common::FailureCause::Taken : common::FailureCause::Constraint, file);
    e.ruleTable_ = table;
    e.ruleColumns_ = rule == RuleBroken::Other ? QStringList() : columns;
    e.rule_ = rule;
    return e;
}

const QString& DataError::ruleRecord() { return common::TenRekord; }

QString DataError::ruleText(const QString& record, RuleBroken rule, const QStringList& fields)
{
    const QString notStored = QStringLiteral(" Zmiany nie zostały zapisane.");
    const QString head = record + QStringLiteral(" nie został zapisany: ");
    QStringList quoted;
    for (const QString& f : fields)
        quoted << QStringLiteral("„") + f + QStringLiteral("”");
    const QString named = quoted.join(QStringLiteral(", "));
    switch (rule) {
    case RuleBroken::Taken: {
        const QString what = fields.isEmpty() ? QStringLiteral("te same wartości pól, które nie mogą się powtarzać")
                             : fields.size() == 1 ? QStringLiteral("tę samą wartość pola ") + named
                                                  : QStringLiteral("te same wartości pól ") + named;
        return head + QStringLiteral("inny rekord ma już ") + what
               + QStringLiteral(" (mógł go przed chwilą zapisać inny użytkownik).") + notStored;
    }
    case RuleBroken::Empty:
        return head
               + (fields.isEmpty()     ? QStringLiteral("pole, które nie może być puste, jest puste.")
                  : fields.size() == 1 ? QStringLiteral("pole ") + named + QStringLiteral(" nie może być puste.")
                                       : QStringLiteral("pola ") + named + QStringLiteral(" nie mogą być puste."))
               + notStored;
    case RuleBroken::Other:
        break;
    }
    return head + QStringLiteral("narusza regułę zapisaną w bazie danych.") + notStored;
}

DataError DataError::missingColumn(const QString& column, const QString& statement, const QString& file)
{
    DataError e(QStringLiteral("brak pola %1").arg(column), statement, common::FailureCause::MissingColumn, file);
    e.column_ = column;
    return e;
}

DataError DataError::missingColumnIn(const QString& table, const QString& column, const QString& statement,
                                     const QString& file)
{
    DataError e(QStringLiteral("brak pola %1 w tabeli %2").arg(column, table), statement,
                common::FailureCause::MissingColumn, file);
    e.column_ = table + QLatin1Char('.') + column;
    return e;
}

} // namespace db
