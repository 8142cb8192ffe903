#include "db/DataError.h"

#include "common/FailureWords.h"
#include "db/NetworkJournal.h"
#include "db/Schema.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"

#include <QRegularExpression>
#include <QSqlError>
#include <sqlite3.h>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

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

namespace {

// The object of the file an error came from, in the clerk's words, or "" for the statement's own
// part and where nothing was recorded.
QString objectWords(const ErrorOrigin& origin)
{
    switch (origin.object) {
    case ErrorOrigin::Object::Trigger:
        return origin.table.isEmpty() ? QStringLiteral("wyzwalacz %1").arg(origin.name)
                                      : QStringLiteral("wyzwalacz tabeli %1").arg(origin.table);
    case ErrorOrigin::Object::View:
        return QStringLiteral("widok %1").arg(origin.name);
    case ErrorOrigin::Object::FileObject:
        return QStringLiteral("widok lub wyzwalacz %1").arg(origin.name);
    case ErrorOrigin::Object::Unknown:
    case ErrorOrigin::Object::Statement:
        break;
    }
    return {};
}

// The same, or where nothing tells the object, "widok lub wyzwalacz".
QString objectOr(const ErrorOrigin& origin)
{
    const QString words = objectWords(origin);
    return words.isEmpty() ? QStringLiteral("widok lub wyzwalacz") : words;
}

// SQLite's English text of an error a statement or an object of the file raises, in Polish: a
// function called with a wrong number of arguments, a number too large, a text or blob too
// large, a subquery's columns, a collation, an escape character, a value of the wrong type, an
// aggregate out of place, a JSON text, a pattern or an expression too complex, triggers calling
// each other without end, queries joined of different widths, a row value, an ambiguous column,
// too many columns, a column's number out of range, SQLite's own list written. Named with the
// object of the file that raised it (`origin`); an error of the statement's own part is the
// statement's, never the file's. "" for any other text.
QString sqliteErrorWords(int code, const QString& text, const ErrorOrigin& origin)
{
    const int primary = code & 0xff;
    if (primary != 1 && primary != 18 && primary != 20) // SQLITE_ERROR, SQLITE_TOOBIG, SQLITE_MISMATCH
        return {};
    struct Kind {
        const char* pattern; // SQLite's text, anchored at its start
        const char* words;   // %1..%n: the pattern's captures
        bool fileObject;     // raised by how a statement is written, never by a value alone
    };
    static const Kind kinds[] = {
        {"^wrong number of arguments to function (\\w+)\\(\\)", "wywołuje funkcję %1() z niewłaściwą liczbą argumentów",
         true},
        {"^too many arguments on function (\\w+)", "wywołuje funkcję %1() ze zbyt wieloma argumentami", true},
        {"^integer overflow", "liczba całkowita przekroczyła dopuszczalny zakres", false},
        {"^string or blob too big", "tekst albo wartość binarna przekroczyła dopuszczalną wielkość", false},
        {"^sub-select returns (\\d+) columns - expected (\\d+)",
         "podaje podzapytanie o innej liczbie kolumn (%1) niż oczekiwana (%2)", true},
        {"^no such collation sequence: (.+)$", "używa porządku sortowania %1, którego program nie zna", true},
        {"^ESCAPE expression must be a single character",
         "w porównaniu tekstu ze wzorcem podaje znak ucieczki dłuższy niż jeden znak", true},
        {"^datatype mismatch", "wartość ma typ, którego pole nie przyjmuje", false},
        {"^misuse of (?:aggregate|aggregate function|window function) (?::\\s*)?(\\w+)\\(\\)",
         "używa funkcji %1() w miejscu, w którym nie wolno jej użyć", true},
        {"^(?:malformed JSON|JSON cannot hold BLOB values|bad JSON path|json_\\w+\\(\\) )", "niepoprawne dane JSON",
         false},
        {"^LIKE or GLOB pattern too complex", "podaje zbyt złożony wzorzec porównania tekstu", true},
        {"^(?:Expression tree is too large|parser stack overflow)", "zawiera zbyt złożone wyrażenie", true},
        {"^too many levels of trigger recursion", "wywołuje wyzwalacze bez końca", true},
        {"^SELECTs to the left and right of \\w+(?: ALL)? do not have the same number of result columns",
         "łączy zapytania o różnej liczbie kolumn", true},
        {"^row value misused", "używa listy wartości w miejscu, w którym nie wolno jej użyć", true},
        {"^ambiguous column name: (\\S+)", "podaje nazwę pola %1, którą nosi pole więcej niż jednej tabeli", true},
        {"^too many columns", "podaje zbyt wiele pól", true},
        {"^\\d+\\w* (?:ORDER|GROUP) BY term out of range - should be between 1 and (\\d+)",
         "porządkuje lub grupuje wiersze według numeru pola spoza zakresu od 1 do %1", true},
        {"^\\d+\\w* ORDER BY term does not match any column in the result set",
         "porządkuje wiersze według pola, którego nie ma wśród pól zapytania", true},
        {"^table (sqlite_\\w+) may not be modified", "zapisuje własną listę SQLite %1, której nie wolno zmieniać",
         true},
        {"^table (\\S+) may not be modified", "zapisuje tabelę %1, której nie wolno zmieniać", true},
        {"^view (\\S+) is circularly defined", "odwołuje się do widoku %1, który odwołuje się sam do siebie", true},
        {"^non-deterministic use of (\\w+)\\(\\)",
         "używa funkcji %1(), której wynik nie jest stały, tam, gdzie wolno użyć tylko stałego", true},
        {"^(?:too many FROM clause terms|too many terms in compound SELECT|too many references to|at most \\d+ "
         "tables in a join)",
         "łączy zbyt wiele tabel lub zapytań", true},
    };
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> p;
        for (const Kind& k : kinds)
            p.emplace_back(QString::fromLatin1(k.pattern));
        return p;
    }();
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const auto m = patterns[i].match(text);
        if (!m.hasMatch())
            continue;
        QString words = QString::fromUtf8(kinds[i].words);
        for (int c = 1; c <= m.lastCapturedIndex(); ++c)
            words = words.arg(m.captured(c).trimmed());
        if (const QString object = objectWords(origin); !object.isEmpty())
            return object + QStringLiteral(" zapisany w pliku bazy danych ")
                   + (kinds[i].fileObject ? words : QStringLiteral("zgłosił błąd: ") + words);
        if (!kinds[i].fileObject)
            return QStringLiteral("błąd w bazie danych: ") + words;
        if (origin.object == ErrorOrigin::Object::Statement)
            return QStringLiteral("polecenie programu ") + words;
        return QStringLiteral("widok, wyzwalacz lub indeks zapisany w pliku bazy danych ") + words;
    }
    return {};
}

} // namespace

DataError DataError::fromSqlite(int code, const QString& text, const QString& statement, const QString& file,
                                sqlite3* connection, const ErrorOrigin& origin)
{
    const auto fileObject = [](const QString& words, const QString& statement, const QString& file) {
        DataError e(words, statement, common::FailureCause::Other, file);
        e.kind_ = Kind::FileObject;
        return e;
    };
    // SQLite names a missing table only in its text, under the general error code.
    static const QString brak = QStringLiteral("no such table: ");
    const auto bezSchematu = [](QString name) {
        return name.startsWith(QLatin1String("main."), Qt::CaseInsensitive) ? name.mid(5) : name;
    };
    if ((code & 0xff) == 1 && text.startsWith(brak)) {
        return tableMissing(bezSchematu(text.mid(brak.size()).trimmed()), statement, file);
    }
    // SQLITE_CANTOPEN at a statement of a connection over a network whose file is there: the
    // file was switched to the write-ahead log under it, which it cannot enter there.
    if ((code & 0xff) == 14 && switchedToTheLogOverNetwork(file))
        return keptForOneComputer(file, false).withStatement(statement);
    // A column another program dropped or renamed, in either of SQLite's two wordings.
    static const QString brakPola = QStringLiteral("no such column: ");
    static const QRegularExpression bezPola(QStringLiteral("^table (\\S+) has no column named (\\S+)$"));
    if ((code & 0xff) == 1 && text.startsWith(brakPola))
        return missingColumn(text.mid(brakPola.size()).trimmed(), statement, file, connection);
    if ((code & 0xff) == 1)
        if (const auto m = bezPola.match(text); m.hasMatch())
            return missingColumnIn(bezSchematu(m.captured(1)), m.captured(2), statement, file);
    // a write to a view SQLite refuses before it asks the authorizer: named as the statement
    // names it
    static const QRegularExpression widok(QStringLiteral("^cannot modify (.+) because it is a view$"));
    if ((code & 0xff) == 1)
        if (const auto m = widok.match(text); m.hasMatch()) {
            QString named = m.captured(1);
            for (const QString& t : detail::tablesNamed(statement))
                if (detail::sameName(t, named))
                    named = t;
            return notATable(named, QStringLiteral("widok"), statement, file);
        }
    if ((code & 0xff) == 23) // SQLITE_AUTH: the connection's authorizer refused a program's table's name
        if (const detail::RefusedName refused = detail::takeNotATable(); !refused.name.isEmpty())
            return notATable(refused.name, refused.kindWords, statement, file);
    static const QString brakModulu = QStringLiteral("no such module: ");
    static const QString niebezpieczne = QStringLiteral("unsafe use of ");
    if ((code & 0xff) == 1 && text.startsWith(brakModulu))
        return DataError(QStringLiteral("plik bazy danych używa tabeli wirtualnej modułu %1, której program nie "
                                        "odczytuje ani nie zapisuje")
                             .arg(text.mid(brakModulu.size()).trimmed()),
                         statement, common::FailureCause::Other, file);
    if ((code & 0xff) == 1 && text.startsWith(niebezpieczne)) {
        // SQLite names a function "lower()" and a virtual table 'virtual table "pragma_x"'
        static const QRegularExpression tabela(QStringLiteral("^virtual table \"(.*)\"$"));
        const QString co = text.mid(niebezpieczne.size()).trimmed();
        const auto m = tabela.match(co);
        return fileObject(QStringLiteral("%1 zapisany w pliku bazy danych używa %2, na co program nie pozwala "
                                         "poleceniom zapisanym w pliku")
                              .arg(objectOr(origin), m.hasMatch() ? QStringLiteral("tabeli wirtualnej ") + m.captured(1)
                                                                  : QStringLiteral("funkcji ") + co),
                          statement, file);
    }
    // A function this SQLite lacks, called by a file's view or trigger (the program's own
    // statements call none): "no such function: readfile"
    static const QString brakFunkcji = QStringLiteral("no such function: ");
    if ((code & 0xff) == 1 && text.startsWith(brakFunkcji))
        return fileObject(QStringLiteral("%1 zapisany w pliku bazy danych używa funkcji %2(), której program nie zna")
                              .arg(objectOr(origin), text.mid(brakFunkcji.size()).trimmed()),
                          statement, file);
    if ((code & 0xff) == 19) // SQLITE_CONSTRAINT
        return constraint(code, text, statement, file);
    // a refusal by the connection's authorizer is the program's, never the system's
    if ((code & 0xff) == 23) // SQLITE_AUTH
        return DataError(QStringLiteral("program nie dopuścił polecenia do pliku bazy danych: sięga ono po obiekt "
                                        "pliku, którego program nie odczytuje ani nie zapisuje"),
                         statement, common::FailureCause::Other, file)
            .withKind(Kind::Guarded);
    // the program's own compaction of the file (VACUUM), which SQLite runs only outside a
    // transaction and while no other statement of the connection runs: the guards' rule
    static const QString kompaktowanie = QStringLiteral("cannot VACUUM");
    if ((code & 0xff) == 1 && text.startsWith(kompaktowanie))
        return DataError(QStringLiteral("Pliku bazy danych nie można skompaktować %1")
                             .arg(text.contains(QLatin1String("transaction"))
                                      ? QStringLiteral("w trakcie transakcji")
                                      : QStringLiteral("w trakcie innego polecenia")),
                         statement, common::FailureCause::Other, file)
            .withKind(Kind::Guarded);
    // a view under a name of the program's tables: refused by its name, as every reading of it
    if ((code & 0xff) == 1 && origin.object == ErrorOrigin::Object::View && definedTable(origin.name))
        return notATable(origin.name, QStringLiteral("widok"), statement, file);
    if (const QString words = sqliteErrorWords(code, text, origin); !words.isEmpty()) {
        DataError e(words, statement, common::FailureCause::Other, file);
        if (!objectWords(origin).isEmpty())
            e.kind_ = Kind::FileObject;
        return e;
    }
    // any other error of a named object of the file, which SQLite words in English: the object
    // named, SQLite's words left out
    if ((code & 0xff) == 1)
        if (const QString object = objectWords(origin); !object.isEmpty())
            return fileObject(object
                                  + QStringLiteral(" zapisany w pliku bazy danych zawiera błąd, przez który polecenie "
                                                   "nie zostało wykonane"),
                              statement, file);
    common::FailureCause cause = code >= 0 ? causeOfSqliteCode(code) : common::FailureCause::Other;
    // SQLite calls a full disk SQLITE_FULL only where the system said ENOSPC at a write; a
    // quota used up (EDQUOT), the largest file this process may write (EFBIG) or a full disk
    // met at a sync or a truncation come as an I/O error whose system error tells them
    if (cause == common::FailureCause::DiskIo && connection) {
        const int errnum = sqlite3_system_errno(connection);
        if (errnum == ENOSPC || errnum == EDQUOT || errnum == EFBIG)
            cause = common::FailureCause::DiskFull;
    }
    DataError e(text, statement, cause, file);
    e.sqliteCode_ = code >= 0 ? code : 1; // SQLITE_ERROR where the driver gave no code
    return e;
}

namespace {

thread_local detail::RefusedName refusedName; // detail::noteNotATable

} // namespace

void detail::noteNotATable(const QString& name, const QString& kindWords) { refusedName = {name, kindWords}; }

detail::RefusedName detail::takeNotATable() { return std::exchange(refusedName, {}); }

DataError DataError::tableMissing(const QString& table, const QString& statement, const QString& file)
{
    DataError e(QStringLiteral("brak tabeli ") + table, statement, common::FailureCause::MissingTable, file);
    e.table_ = table;
    return e;
}

DataError DataError::notATable(const QString& table, const QString& kind, const QString& statement, const QString& file)
{
    // a table of another kind (a virtual table, its shadow table) is no ordinary table
    const QString tabela =
        kind.startsWith(QLatin1String("tabela")) ? QStringLiteral("zwykła tabela") : QStringLiteral("tabela");
    DataError e(QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi %2, a nie %3").arg(table, kind, tabela),
                statement, common::FailureCause::Other, file);
    e.notATable_ = table;
    e.inTheWay_ = table;
    e.kind_ = Kind::NotATable;
    return e;
}

DataError DataError::sqliteListName(const QString& name, const QString& kind, const QString& file)
{
    DataError e(QStringLiteral("w pliku bazy danych nazwę %1, którą SQLite nadaje własnej liście, nosi %2; program nie "
                               "odczytuje takiego pliku")
                    .arg(name, kind),
                {}, common::FailureCause::Other, file);
    e.inTheWay_ = name;
    e.kind_ = Kind::SqliteListName;
    return e;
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

// The tables of a statement by the part of it that sees them: each SELECT (of a compound,
// a subquery, a common table expression's body) and the statement's own first part (an
// UPDATE's, a DELETE's, an INSERT's target) is a scope, which sees its own tables and those
// of the scopes it stands in; an INSERT's SELECT stands beside its target, not in it. The
// names of the statement's common table expressions are no tables of the file.
struct StatementScopes {
    struct Scope {
        int parent = -1;
        std::vector<TableNamed> tables;
    };
    // A place where the statement names the column: the scope it stands in, and the table
    // or alias it is qualified by ("" for none).
    struct Reference {
        int scope = 0;
        QString qualifier;
    };
    std::vector<Scope> scopes;
    QStringList expressions; // the common table expressions' names
    std::vector<Reference> references;

    bool isExpression(const QString& name) const
    {
        return std::any_of(expressions.cbegin(), expressions.cend(),
                           [&](const QString& e) { return detail::sameName(e, name); });
    }
};

StatementScopes scopesOf(const QString& statement, const QString& column)
{
    StatementScopes r;
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(statement);
    } catch (const DataError&) {
        return r;
    }
    const auto name = [&](std::size_t i) {
        return i < t.size()
               && (t[i].type == detail::SqlToken::Type::Quoted
                   || (t[i].type == detail::SqlToken::Type::Word && !endsTableName(t[i])));
    };
    const auto isName = [&](std::size_t i) {
        return i < t.size()
               && (t[i].type == detail::SqlToken::Type::Quoted || t[i].type == detail::SqlToken::Type::Word);
    };
    // the index of the parenthesis closing the one at `open`
    const auto closing = [&](std::size_t open) {
        int depth = 0;
        for (std::size_t i = open; i < t.size(); ++i) {
            if (t[i].isPunct(QLatin1Char('(')))
                ++depth;
            else if (t[i].isPunct(QLatin1Char(')')) && --depth == 0)
                return i;
        }
        return t.size();
    };
    r.scopes.push_back({});
    int current = 0;
    std::vector<int> enclosing; // the scope each open parenthesis stands in
    for (std::size_t i = 0; i < t.size(); ++i) {
        const detail::SqlToken& k = t[i];
        if (k.isPunct(QLatin1Char('('))) {
            enclosing.push_back(current);
            continue;
        }
        if (k.isPunct(QLatin1Char(')'))) {
            if (!enclosing.empty()) {
                current = enclosing.back();
                enclosing.pop_back();
            }
            continue;
        }
        // a common table expression: name [(columns)] AS [NOT] [MATERIALIZED] (
        if (isName(i) && !k.isWord(u"AS")) {
            std::size_t j = i + 1;
            if (j < t.size() && t[j].isPunct(QLatin1Char('(')) && (i == 0 || !t[i - 1].isPunct(QLatin1Char('.'))))
                j = closing(j) + 1;
            if (j < t.size() && t[j].isWord(u"AS")) {
                ++j;
                while (j < t.size() && (t[j].isWord(u"NOT") || t[j].isWord(u"MATERIALIZED")))
                    ++j;
                if (j + 1 < t.size() && t[j].isPunct(QLatin1Char('('))
                    && (t[j + 1].isWord(u"SELECT") || t[j + 1].isWord(u"WITH") || t[j + 1].isWord(u"VALUES")))
                    r.expressions << k.ident();
            }
        }
        if (k.isWord(u"SELECT")) {
            // a subquery's stands in the scope its parenthesis opens in; any other (a
            // compound's next, an INSERT's, the statement's after its expressions) beside
            const bool sub = i > 0 && t[i - 1].isPunct(QLatin1Char('('));
            const bool first = i == 0 || (r.scopes.size() == 1 && r.scopes[0].tables.empty() && !sub);
            if (!first) {
                r.scopes.push_back({sub ? current : r.scopes[std::size_t(current)].parent, {}});
                current = int(r.scopes.size()) - 1;
            }
            continue;
        }
        // the column named, qualified or not (never a function's name nor a qualifier)
        if (isName(i) && detail::sameName(k.ident(), column)
            && !(i + 1 < t.size() && (t[i + 1].isPunct(QLatin1Char('(')) || t[i + 1].isPunct(QLatin1Char('.'))))) {
            const bool qualified = i >= 2 && t[i - 1].isPunct(QLatin1Char('.')) && isName(i - 2);
            r.references.push_back({current, qualified ? t[i - 2].ident() : QString()});
            continue;
        }
        const bool from = k.isWord(u"FROM");
        if (!from && !k.isWord(u"JOIN") && !k.isWord(u"UPDATE") && !k.isWord(u"INTO"))
            continue;
        std::size_t j = i + 1;
        if (k.isWord(u"UPDATE") && j < t.size() && t[j].isWord(u"OR"))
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
            r.scopes[std::size_t(current)].tables.push_back(std::move(n));
            // FROM a, b: the next table of the list
            if (!from || j >= t.size() || !t[j].isPunct(QLatin1Char(',')))
                break;
            ++j;
        }
        i = j - 1;
    }
    return r;
}

// Whether the file's table `table` lacks the column, as the connection `c` finds the table
// (temp first, as an unqualified name finds it): none where the connection is not known or
// holds no table of that name (a view, nothing).
std::optional<bool> fileLacks(sqlite3* c, const QString& table, const QString& column)
{
    if (!c)
        return std::nullopt;
    const QByteArray t = table.toUtf8();
    if (sqlite3_table_column_metadata(c, nullptr, t.constData(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    return sqlite3_table_column_metadata(c, nullptr, t.constData(), column.toUtf8().constData(), nullptr, nullptr,
                                         nullptr, nullptr, nullptr)
           != SQLITE_OK;
}

// `table` added to `tables` once, unless it is one of the statement's common table expressions.
void addTable(QStringList& tables, const StatementScopes& s, const QString& table)
{
    if (!s.isExpression(table)
        && std::none_of(tables.cbegin(), tables.cend(), [&](const QString& n) { return detail::sameName(n, table); }))
        tables << table;
}

// Of tables that could lack the column, the one the program defines with it (the column as
// it spells it), or the only one; none where two could have held it.
std::optional<std::pair<QString, QString>> oneOf(const QStringList& tables, const QString& column)
{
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

// The table and column of a column SQLite names as a statement writes it ("S.SP_9",
// "il_z_piel"), found at the first place the statement names it where a table of the file
// could lack it: among the tables that place sees (its own part's and those of the parts it
// stands in; of those an alias or a name stands for where it is qualified), never a common
// table expression, and, where the connection is known, only the file's tables that lack
// it: the one the program defines with that column, or the only one. The column as the
// program spells it where it defines it. None where the statement does not tell.
std::optional<std::pair<QString, QString>> columnOfTable(const QString& missing, const QString& statement, sqlite3* c)
{
    const qsizetype dot = missing.lastIndexOf(QLatin1Char('.'));
    QString of = dot > 0 ? missing.left(dot) : QString();
    of = of.mid(of.lastIndexOf(QLatin1Char('.')) + 1); // "main.T" is T
    const QString column = missing.mid(dot + 1);
    const StatementScopes s = scopesOf(statement, column);
    for (const StatementScopes::Reference& ref : s.references) {
        if (!detail::sameName(ref.qualifier, of))
            continue;
        QStringList tables;
        for (int scope = ref.scope; scope >= 0; scope = s.scopes[std::size_t(scope)].parent)
            for (const TableNamed& t : s.scopes[std::size_t(scope)].tables) {
                const bool meant = of.isEmpty() || detail::sameName(of, t.alias)
                                   || (t.alias.isEmpty() && detail::sameName(of, t.name));
                if (meant && (!c || fileLacks(c, t.name, column) == true))
                    addTable(tables, s, t.name);
            }
        if (!tables.isEmpty())
            return oneOf(tables, column);
        // the file's tables seen there hold it: another place lacks it
    }
    return std::nullopt;
}

} // namespace

QStringList detail::tablesNamed(const QString& statement)
{
    const StatementScopes s = scopesOf(statement, {});
    QStringList tables;
    for (const StatementScopes::Scope& scope : s.scopes)
        for (const TableNamed& t : scope.tables)
            addTable(tables, s, t.name);
    return tables;
}

QString tableOfMissingColumn(const QString& column, const QString& statement)
{
    const auto in = oneOf(detail::tablesNamed(statement), column);
    return in ? in->first : QString();
}

DataError DataError::missingColumn(const QString& column, const QString& statement, const QString& file,
                                   sqlite3* connection)
{
    // never an alias of the statement: the table as the statement names it, where it tells
    if (const auto in = columnOfTable(column, statement, connection))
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
