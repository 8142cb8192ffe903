#include "db/DataError.h"

#include "common/FailureWords.h"
#include "db/NetworkJournal.h"
#include "db/Schema.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"

#include <QRegularExpression>
#include <QSqlError>
#include <algorithm>
#include <optional>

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

namespace {

// A table a statement reads or writes, with the alias it gives it ("" for none).
struct TableNamed {
    QString name;
    QString alias;
};

// Whether a word that follows a table's name is no alias of it but the next part of the statement.
bool endsTableName(const detail::SqlToken& t)
{
    static const char16_t* const words[] = {u"WHERE",  u"JOIN",      u"ON",     u"USING",   u"LEFT",   u"RIGHT",
                                            u"FULL",   u"INNER",     u"CROSS",  u"NATURAL", u"OUTER",  u"ORDER",
                                            u"GROUP",  u"HAVING",    u"LIMIT",  u"UNION",   u"EXCEPT", u"INTERSECT",
                                            u"WINDOW", u"SET",       u"VALUES", u"DEFAULT", u"SELECT", u"INDEXED",
                                            u"NOT",    u"RETURNING", u"OFFSET", u"AS"};
    return std::any_of(std::begin(words), std::end(words), [&](const char16_t* w) { return t.isWord(w); });
}

// The tables a statement names after FROM (a list of them too), JOIN, UPDATE and INTO, each
// with its alias; none of a text that cannot be read.
std::vector<TableNamed> tablesNamed(const QString& statement)
{
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(statement);
    } catch (const DataError&) {
        return {};
    }
    const auto name = [&](std::size_t i) {
        return i < t.size()
               && (t[i].type == detail::SqlToken::Type::Quoted
                   || (t[i].type == detail::SqlToken::Type::Word && !endsTableName(t[i])));
    };
    std::vector<TableNamed> named;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool from = t[i].isWord(u"FROM");
        if (!from && !t[i].isWord(u"JOIN") && !t[i].isWord(u"UPDATE") && !t[i].isWord(u"INTO"))
            continue;
        std::size_t j = i + 1;
        if (t[i].isWord(u"UPDATE") && j < t.size() && t[j].isWord(u"OR"))
            j += 2; // UPDATE OR REPLACE t
        while (name(j)) {
            TableNamed n{t[j].ident(), {}};
            ++j;
            if (j + 1 < t.size() && t[j].isPunct(QLatin1Char('.')) && name(j + 1)) { // schema.table
                n.name = t[j + 1].ident();
                j += 2;
            }
            if (j + 1 < t.size() && t[j].isWord(u"AS"))
                ++j;
            if (name(j))
                n.alias = t[j++].ident();
            named.push_back(std::move(n));
            // FROM a, b: the next table of the list
            if (!from || j >= t.size() || !t[j].isPunct(QLatin1Char(',')))
                break;
            ++j;
        }
        i = j - 1;
    }
    return named;
}

// The table and column of a column SQLite names as a statement writes it ("S.SP_9",
// "il_z_piel"): the table an alias or a name stands for; of a column without one, the one
// table of the statement that the program defines with that column, or the statement's only
// table. The column as the program spells it where it defines it. None where the statement
// does not tell.
std::optional<std::pair<QString, QString>> columnOfTable(const QString& missing, const QString& statement)
{
    const qsizetype dot = missing.lastIndexOf(QLatin1Char('.'));
    const QString of = dot > 0 ? missing.left(dot) : QString();
    const QString column = missing.mid(dot + 1);
    QStringList tables;
    for (const TableNamed& t : tablesNamed(statement)) {
        const bool meant =
            of.isEmpty() || detail::sameName(of, t.alias) || (t.alias.isEmpty() && detail::sameName(of, t.name));
        if (meant && std::none_of(tables.cbegin(), tables.cend(), [&t](const QString& n) {
                return detail::sameName(n, t.name);
            }))
            tables << t.name;
    }
    std::optional<std::pair<QString, QString>> found;
    for (const QString& t : tables)
        if (const auto defined = definedColumn(t, column)) {
            if (found)
                return std::nullopt; // two tables could have held it
            found.emplace(t, defined->name);
        }
    if (!found && tables.size() == 1)
        found.emplace(tables.front(), column);
    return found;
}

} // namespace

DataError DataError::missingColumn(const QString& column, const QString& statement, const QString& file)
{
    // never an alias of the statement: the table as the statement names it, where it tells
    if (const auto in = columnOfTable(column, statement))
        return missingColumnIn(in->first, in->second, statement, file);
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
