#include "db/FileNames.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/NetworkJournal.h"
#include "db/NumberKeys.h"
#include "db/Schema.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <sqlite3.h>
#include <utility>

namespace db {

QString HeldName::kindWords() const
{
    if (kind == QLatin1String("table"))
        return QStringLiteral("tabela");
    if (kind == QLatin1String("view"))
        return QStringLiteral("widok");
    if (kind == QLatin1String("index"))
        return QStringLiteral("indeks");
    if (kind == QLatin1String("virtual"))
        return QStringLiteral("tabela wirtualna");
    const QString words = QStringLiteral("tabela pomocnicza tabeli wirtualnej");
    return owner.isEmpty() ? words : words + QLatin1Char(' ') + owner;
}

const QStringList& shadowSuffixes(const QString& module)
{
    static const QStringList fts3{QStringLiteral("_content"), QStringLiteral("_segments"), QStringLiteral("_segdir"),
                                  QStringLiteral("_docsize"), QStringLiteral("_stat")};
    static const QStringList fts5{QStringLiteral("_data"), QStringLiteral("_idx"), QStringLiteral("_content"),
                                  QStringLiteral("_docsize"), QStringLiteral("_config")};
    static const QStringList rtree{QStringLiteral("_node"), QStringLiteral("_rowid"), QStringLiteral("_parent")};
    static const QStringList none;
    const QString m = module.toLower();
    if (m == QLatin1String("fts3") || m == QLatin1String("fts4"))
        return fts3;
    if (m == QLatin1String("fts5"))
        return fts5;
    if (m == QLatin1String("rtree") || m == QLatin1String("rtree_i32") || m == QLatin1String("geopoly"))
        return rtree;
    return none;
}

namespace {

struct Listed {
    QString name;
    long long rootpage = 0;
    QString sql;
};

// What a definition's head says it makes: its name, whether a virtual table and its module
// ("CREATE VIRTUAL TABLE name USING module"), an index or a trigger; an empty name where the
// text cannot be read so. Tables and views are known by SQLite's own list of them
// (PRAGMA table_list), this only for what that list leaves out.
struct Defined {
    QString name;
    QString module;
    bool index = false;
    bool trigger = false;
};

Defined definedName(const QString& sql)
{
    // "CREATE TEMP VIRTUAL TABLE IF NOT EXISTS schema . name USING module": the head alone,
    // read as SQLite reads it (blanks and comments anywhere, any letter case)
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(sql, 12);
    } catch (const DataError&) {
        return {};
    }
    const auto name = [](const detail::SqlToken& k) {
        if (k.type != detail::SqlToken::Type::String)
            return k.ident();
        return k.text.mid(1, k.text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    };
    const int n = int(t.size());
    int i = 0;
    if (i >= n || !t[i].isWord(u"CREATE"))
        return {};
    ++i;
    if (i < n && (t[i].isWord(u"TEMP") || t[i].isWord(u"TEMPORARY")))
        ++i;
    if (i < n && (t[i].isWord(u"UNIQUE") || t[i].isWord(u"VIRTUAL")))
        ++i;
    if (i >= n || !(t[i].isWord(u"TABLE") || t[i].isWord(u"VIEW") || t[i].isWord(u"INDEX") || t[i].isWord(u"TRIGGER")))
        return {};
    Defined d;
    d.index = t[i].isWord(u"INDEX");
    d.trigger = t[i].isWord(u"TRIGGER");
    ++i;
    if (i + 2 < n && t[i].isWord(u"IF") && t[i + 1].isWord(u"NOT") && t[i + 2].isWord(u"EXISTS"))
        i += 3;
    if (i >= n || t[i].type == detail::SqlToken::Type::Punct)
        return {};
    d.name = name(t[i++]);
    if (i + 1 < n && t[i].isPunct(QLatin1Char('.')) && t[i + 1].type != detail::SqlToken::Type::Punct) {
        d.name = name(t[i + 1]);
        i += 2;
    }
    if (i + 1 < n && t[i].isWord(u"USING"))
        d.module = name(t[i + 1]).toLower();
    return d;
}

// A name SQLite gives a list of its own, read as a table-valued function where no table or
// view of the file holds it.
bool namesSqliteList(QStringView name)
{
    return name.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive)
           || name.compare(QLatin1String("json_each"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("json_tree"), Qt::CaseInsensitive) == 0;
}

// A page number as SQLite reads a root page from its list when it loads the schema: the
// value's text, every character a digit, below 2^32; anything else is page 0. A number
// stored as an integer, a text or a blob holding its digits is the same page to SQLite.
long long rootPageAsRead(sqlite3_stmt* st, int column)
{
    const auto* z = sqlite3_column_text(st, column);
    if (!z)
        return 0;
    unsigned long long v = 0;
    int i = 0;
    for (; z[i] >= '0' && z[i] <= '9'; ++i) {
        v = v * 10 + unsigned(z[i] - '0');
        if (v > 4294967296ULL)
            return 0;
    }
    if (i == 0 || z[i] != 0)
        return 0;
    return static_cast<long long>(static_cast<std::uint32_t>(v));
}

[[noreturn]] void damaged(const QString& file)
{
    throw DataError::fromSqlite(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed"), {}, file);
}

[[noreturn]] void failed(sqlite3* c, const char* sql, const QString& file)
{
    throw DataError::fromSqlite(sqlite3_extended_errcode(c), QString::fromUtf8(sqlite3_errmsg(c)),
                                QString::fromUtf8(sql), file, c);
}

std::vector<Listed> listOf(sqlite3* c, const char* sql, const QString& file)
{
    std::vector<Listed> out;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(c, sql, -1, &st, nullptr);
    const bool prepared = rc == SQLITE_OK;
    const auto text = [&st](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    };
    while (prepared && (rc = sqlite3_step(st)) == SQLITE_ROW)
        out.push_back({text(0), rootPageAsRead(st, 1), text(2)});
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        failed(c, sql, file);
    return out;
}

// What SQLite made of each table and view of a schema when it loaded it, by its own list
// (the PRAGMA statement itself, which no table of the file can answer): "table", "view",
// "virtual" or "shadow", with the name as SQLite holds it, by nameKey.
QHash<QString, std::pair<QString, QString>> kindsOf(sqlite3* c, const char* sql, const QString& file,
                                                    QSet<QString>& strict)
{
    QHash<QString, std::pair<QString, QString>> out;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(c, sql, -1, &st, nullptr);
    const bool prepared = rc == SQLITE_OK;
    while (prepared && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
        out.insert(detail::nameKey(name),
                   {name, QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))});
        if (sqlite3_column_int(st, 5) != 0)
            strict.insert(detail::nameKey(name));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        failed(c, sql, file);
    return out;
}

QSet<QString> commonTableNames(const QString& sql)
{
    // every WITH of the text, wherever it stands: "WITH [RECURSIVE] name [(columns)] AS
    // [[NOT] MATERIALIZED] (select) [, name ...]"
    QSet<QString> names;
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(sql);
    } catch (const DataError&) {
        return names;
    }
    const int n = int(t.size());
    const auto pastParens = [&](int j) {
        for (int depth = 0; j < n; ++j) {
            depth += t[j].isPunct(QLatin1Char('(')) ? 1 : t[j].isPunct(QLatin1Char(')')) ? -1 : 0;
            if (depth == 0)
                return j + 1;
        }
        return n;
    };
    for (int i = 0; i < n; ++i) {
        if (!t[i].isWord(u"WITH"))
            continue;
        int j = i + 1;
        if (j < n && t[j].isWord(u"RECURSIVE"))
            ++j;
        while (j < n && t[j].type != detail::SqlToken::Type::Punct) {
            const detail::SqlToken& name = t[j++];
            if (j < n && t[j].isPunct(QLatin1Char('(')))
                j = pastParens(j);
            if (j >= n || !t[j].isWord(u"AS"))
                break;
            names.insert(detail::nameKey(
                name.type == detail::SqlToken::Type::String ? name.text.mid(1, name.text.size() - 2) : name.ident()));
            ++j;
            if (j < n && t[j].isWord(u"NOT"))
                ++j;
            if (j < n && t[j].isWord(u"MATERIALIZED"))
                ++j;
            if (j >= n || !t[j].isPunct(QLatin1Char('(')))
                break;
            j = pastParens(j);
            if (j >= n || !t[j].isPunct(QLatin1Char(',')))
                break;
            ++j;
        }
    }
    return names;
}

} // namespace

FileNames FileNames::read(sqlite3* c, const QString& file)
{
    FileNames f;
    QHash<long long, QString> pages; // main's root pages, each with the object that has it
    for (const char* schema : {"main", "temp"}) {
        const bool temp = schema[0] == 't';
        QHash<QString, Object>& objects = temp ? f.temp_ : f.main_;
        // SQLite's list read first: its step loads the schema anew where the file's changed
        const QByteArray sql = QByteArrayLiteral("SELECT name, rootpage, sql FROM ") + schema + ".sqlite_master";
        const std::vector<Listed> listed = listOf(c, sql.constData(), file);
        const QByteArray kindsSql = QByteArrayLiteral("PRAGMA ") + schema + ".table_list";
        QSet<QString> strict;
        const QHash<QString, std::pair<QString, QString>> kinds = kindsOf(c, kindsSql.constData(), file, strict);
        std::vector<const Listed*> tables;
        for (const Listed& o : listed) {
            // two objects on one page would each read and write the other's rows: the page as
            // SQLite reads it, however the list stores it
            if (o.rootpage > 0 && !temp) {
                if (const auto other = pages.constFind(o.rootpage); other != pages.cend())
                    throw DataError(QStringLiteral("plik bazy danych jest uszkodzony: %1 i %2 mają w nim tę samą "
                                                   "stronę danych")
                                        .arg(other.value(), o.name),
                                    {}, common::FailureCause::Corrupt, file);
                pages.insert(o.rootpage, o.name);
            }
            Defined defined;
            if (!o.sql.isEmpty()) {
                // SQLite knows the object by its definition's name; the list's own name
                // column is what other readings of the list match
                defined = definedName(o.sql);
                if (!defined.name.isEmpty() && !detail::sameName(defined.name, o.name))
                    damaged(file);
            }
            const QString key = detail::nameKey(o.name);
            if (!temp && !o.sql.isEmpty())
                f.definitions_.insert(key, o.sql);
            const auto found = kinds.constFind(key);
            if (found == kinds.cend()) {
                // no table or view: an index (one of SQLite's own has no definition) or a trigger
                if (defined.trigger)
                    f.triggers_.insert(key);
                else if (defined.index || o.sql.isEmpty())
                    objects.insert(key, Object{{o.name, QStringLiteral("index"), {}}, {}});
                continue;
            }
            const QString& kind = found->second;
            if (!temp && namesSqliteList(o.name))
                throw DataError::sqliteListName(
                    o.name,
                    HeldName{
                        o.name, kind == QLatin1String("view") ? QStringLiteral("view") : QStringLiteral("table"), {}}
                        .kindWords(),
                    file);
            const bool virtualTable = kind == QLatin1String("virtual");
            if (virtualTable)
                f.virtuals_.insert(key, defined.module);
            if (kind == QLatin1String("table") || kind == QLatin1String("shadow"))
                tables.push_back(&o);
            if (!temp && kind == QLatin1String("table"))
                f.ordinary_.push_back({o.name, o.rootpage, o.sql, strict.contains(key)});
            if (!temp && kind != QLatin1String("view")
                && !o.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                f.tables_ << o.name;
            objects.insert(key, Object{{o.name, kind, {}}, defined.module});
        }
        // a table or view SQLite holds whose row of the list no name matched (its definition
        // unread by the head's reading): as SQLite holds it all the same
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            if (!objects.contains(it.key()) && !it->first.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) {
                objects.insert(it.key(), Object{{it->first, it->second, {}}, {}});
                if (it->second == QLatin1String("virtual"))
                    f.virtuals_.insert(it.key(), {});
            }
        // a virtual table's own tables: its name and a suffix its module gives them
        for (const Listed* t : tables) {
            HeldName& held = objects[detail::nameKey(t->name)].held;
            for (qsizetype at = t->name.indexOf(QLatin1Char('_')); at > 0 && held.owner.isEmpty();
                 at = t->name.indexOf(QLatin1Char('_'), at + 1)) {
                const auto owner = objects.constFind(detail::nameKey(QStringView(t->name).left(at)));
                if (owner == objects.cend() || owner->held.kind != QLatin1String("virtual"))
                    continue;
                const QStringView suffix = QStringView(t->name).mid(at);
                const QStringList& own = shadowSuffixes(owner->module);
                if (held.kind != QLatin1String("shadow") && std::none_of(own.begin(), own.end(), [&](const QString& s) {
                        return suffix.compare(s, Qt::CaseInsensitive) == 0;
                    }))
                    continue;
                held.kind = QStringLiteral("shadow");
                held.owner = owner->held.name;
            }
        }
        if (!temp)
            std::erase_if(f.ordinary_, [&](const Table& t) {
                return objects.value(detail::nameKey(t.name)).held.kind != QLatin1String("table");
            });
    }
    return f;
}

std::optional<HeldName> FileNames::held(const QString& name, const QString& schema) const
{
    const QString key = detail::nameKey(name);
    if (schema.isEmpty() || schema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        if (const auto it = temp_.constFind(key); it != temp_.cend())
            return it->held;
    if (schema.isEmpty() || schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
        if (const auto it = main_.constFind(key); it != main_.cend())
            return it->held;
    return std::nullopt;
}

QString FileNames::definition(const QString& name) const { return definitions_.value(detail::nameKey(name)); }

bool FileNames::isTrigger(const QString& name) const { return triggers_.contains(detail::nameKey(name)); }

QStringList FileNames::virtualTablesOf(const QString& module) const
{
    QStringList out;
    for (const QHash<QString, Object>* objects : {&temp_, &main_})
        for (const Object& o : *objects)
            if (o.held.kind == QLatin1String("virtual") && o.module.compare(module, Qt::CaseInsensitive) == 0)
                out << o.held.name;
    return out;
}

PragmaRows::PragmaRows(Database& db, const char* pragma, const QString& argument, const QString& schema)
{
    const QString sql = QStringLiteral("PRAGMA %1.%2(%3)")
                            .arg(detail::quoteIdent(schema), QLatin1String(pragma), detail::quoteIdent(argument));
    names_ = db.columnNames(sql);
    rows_ = db.query(sql);
}

const Value& PragmaRows::at(std::size_t row, const char* column) const
{
    static const Value none;
    const qsizetype i = names_.indexOf(QLatin1String(column));
    return i < 0 || std::size_t(i) >= rows_[row].size() ? none : rows_[row][std::size_t(i)];
}

std::optional<HeldName> heldInFile(Database& db, const QString& name)
{
    return db.fileNames().held(name, QStringLiteral("main"));
}

// ---- the connection's refusal -----------------------------------------------------------

void Database::refuseWhatSqliteRefused(const QString& sqliteText, const QString& sql)
{
    refuseVirtualTableMet(sqliteText, sql);
    // a write SQLite refuses to a virtual table's own table before it asks the authorizer
    static const QRegularExpression readOnly(QStringLiteral("^table (.+) may not be modified$"));
    const auto m = readOnly.match(sqliteText);
    if (!m.hasMatch() || !definedTable(m.captured(1)))
        return;
    std::optional<HeldName> held;
    try {
        held = fileNames().held(m.captured(1));
    } catch (const DataError&) {
        return;
    }
    if (!held || held->kind == QLatin1String("table"))
        return;
    QString named = m.captured(1);
    for (const QString& t : detail::tablesNamed(sql))
        if (detail::sameName(t, named))
            named = t;
    throw DataError::notATable(named, held->kindWords(), sql, path_);
}

void Database::setUpConnection()
{
    sqlite3* h = detail::handleOf(*this);
    if (!h)
        return;
    // A double-quoted name is a column's name or an error, never a text: SQLite would
    // otherwise read a column that is gone ("UWAGI" dropped by another program) as its name.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The file may come from another program, and is opened as SQLite advises for such a
    // file: no statement may damage it on purpose (the defensive mode: no writable schema,
    // no write to a virtual table's own tables), its views and triggers call no function
    // and use no virtual table that SQLite does not call harmless (the program's own
    // function, stored_day, is refused to them), and no module of virtual tables is left on the connection but
    // json_each, which reads only a statement's own values and of which no file can define a
    // table: a virtual table of the file is never connected, so none of its module's
    // statements ever runs here, whatever its name and whoever reads it (SQLite refuses it as
    // it prepares: "no such module").
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    static const char* kept[] = {"json_each", nullptr};
    sqlite3_drop_modules(h, kept);
    // Transactions and savepoints are the guards' alone, every definition statement and
    // every rollback of a whole transaction is counted, however it came, and every end of
    // a transaction that wrote is told (FileState).
    sqlite3_set_authorizer(h, &Database::authorize, this);
    sqlite3_rollback_hook(h, &Database::rolledBack, this);
    sqlite3_commit_hook(h, &Database::committing, this);
    // which trigger of the file a run entered, for its errors (errorOrigin)
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &detail::OriginRecorder::traced, &origin_);
}

struct Guard::NamesRead {
    NamesRead() = default;
    NamesRead(const NamesRead&) = delete;
    NamesRead& operator=(const NamesRead&) = delete;
    ~NamesRead() { sqlite3_finalize(version); }
    sqlite3_stmt* version = nullptr; // PRAGMA schema_version, kept prepared
    std::optional<FileNames> names;
    // each table's columns as PRAGMA table_info gives them, read once while the names stand
    QHash<QString, std::shared_ptr<const PragmaRows>> columns;
    // what the data layer derives from a table's shape alone (Database::shaped), by its id
    QHash<QString, std::shared_ptr<const void>> shaped;
};

void Guard::NamesReadDeleter::operator()(NamesRead* n) const { delete n; }

void Database::forgetNames() { guard_.names.reset(); }

namespace {

long long versionOf(sqlite3* h, sqlite3_stmt*& st, const QString& file)
{
    const char* versionSql = "PRAGMA main.schema_version";
    int rc = st ? SQLITE_OK : sqlite3_prepare_v3(h, versionSql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    long long version = -1;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            version = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
    }
    if (version < 0)
        throw DataError::fromSqlite(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)),
                                    QString::fromUtf8(versionSql), file, h);
    return version;
}

} // namespace

const FileNames& Database::fileNames()
{
    sqlite3* h = detail::handleOf(*this);
    if (!h)
        throw DataError(QStringLiteral("Baza danych jest zamknięta"));
    if (!guard_.names)
        guard_.names.reset(new Guard::NamesRead);
    Guard::NamesRead& n = *guard_.names;
    bool readNow = false;
    try {
        long long version = versionOf(h, n.version, path_);
        // The list read where main's schema or the connection's own (temp) may differ from when
        // the names were read: a version other than theirs, either way (what the connection
        // last saw: every other seeing forgets them), a definition statement since, or a
        // forgetting (a rollback of definitions, a schema SQLite loaded anew, a missing module).
        if (!n.names || n.names->schemaVersion != version || n.names->definitions != guard_.definitions
            || n.names->forgotten != guard_.forgettings) {
            n.names.reset();
            n.columns.clear();
            n.shaped.clear();
            readNow = true;
            std::optional<FileNames> read;
            for (int tries = 0; !read; ++tries) {
                const long long definitions = guard_.definitions;
                const long long forgotten = guard_.forgettings;
                const bool before = std::exchange(guard_.readingNames, true);
                const auto back = qScopeGuard([&] { guard_.readingNames = before; });
                read = FileNames::read(h, path_);
                // read again where another program changed the schema while its list was read
                const long long after = versionOf(h, n.version, path_);
                if (after != version && tries < 2) {
                    version = after;
                    read.reset();
                    continue;
                }
                read->schemaVersion = after;
                read->definitions = definitions;
                read->forgotten = forgotten;
            }
            n.names = std::move(read);
        }
    } catch (const DataError& e) {
        if (e.cause() == common::FailureCause::ReadOnly)
            refusedAsReadOnly(); // as any statement's refusal: opened again once it can be written
        throw;
    }
    sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &n.names->dataVersion);
    if (guard_.door)
        // the door of the file's numbers (NumberKeys.h): the tables whose definition changed are
        // probed when the names were just read; its refusal stands at every asking after it
        // until a reading finds the file's numbers right
        guard_.door->namesRead(*this, *n.names, readNow);
    return *n.names;
}

std::shared_ptr<const PragmaRows> Database::tableColumns(const QString& table)
{
    fileNames(); // current: the columns kept go with the names
    const QString key = detail::nameKey(table);
    if (const auto kept = guard_.names->columns.constFind(key); kept != guard_.names->columns.cend())
        return kept.value();
    auto read = std::make_shared<const PragmaRows>(*this, "table_info", table);
    // a definition read by the pragma (a virtual table's, a view's) may have changed the names
    if (guard_.names && guard_.names->names)
        guard_.names->columns.insert(key, read);
    return read;
}

std::shared_ptr<const void> Database::shaped(const QString& id,
                                             const std::function<std::shared_ptr<const void>()>& make)
{
    fileNames(); // current: what is kept goes with the names
    if (const auto kept = guard_.names->shaped.constFind(id); kept != guard_.names->shaped.cend())
        return kept.value();
    auto made = make();
    // made over a schema read anew meanwhile (a statement `make` ran): kept with the names now
    if (guard_.names && guard_.names->names)
        guard_.names->shaped.insert(id, made);
    return made;
}

void Database::seenSchemaVersion(long long version)
{
    if (guard_.names && guard_.names->names && guard_.names->names->schemaVersion != version)
        ++guard_.forgettings;
}

void Database::forgetDefinitionsRolledBack()
{
    // SQLite loads the schema anew after a rollback of definitions, which another program
    // may have changed meanwhile
    if (guard_.definitions != guard_.definitionsAtRollback)
        ++guard_.forgettings;
    guard_.definitionsAtRollback = guard_.definitions;
}

const FileNames* Database::currentNames(bool sinceData)
{
    if (!guard_.names || !guard_.names->names)
        return nullptr;
    // names read for the statement being prepared stand for it while the file's state is
    // theirs (another program's commit meanwhile may have changed what they describe)
    if (!guard_.trustNames
        && (guard_.names->names->forgotten != guard_.forgettings
            || guard_.names->names->definitions != guard_.definitions))
        return nullptr;
    unsigned dataVersion = 0;
    if ((sinceData || guard_.trustNames)
        && (sqlite3_file_control(detail::handleOf(*this), "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion) != SQLITE_OK
            || dataVersion != guard_.names->names->dataVersion))
        return nullptr;
    return &*guard_.names->names;
}

ErrorOrigin Database::errorOrigin(const QString& sql)
{
    const ErrorOrigin origin =
        origin_.origin(sql, guard_.names && guard_.names->names ? &*guard_.names->names : nullptr);
    if (origin.object != ErrorOrigin::Object::Statement)
        return origin;
    // SQLite reads a view's definition before it tells the authorizer of its reading: a name of
    // the program's tables the statement names that SQLite holds as no table (a view, as SQLite
    // would have refused anything else first) is what raised it, whether the names were read
    sqlite3* h = detail::handleOf(*this);
    for (const QString& t : detail::tablesNamed(sql))
        if (h && definedTable(t)
            && sqlite3_table_column_metadata(h, nullptr, t.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr)
                   != SQLITE_OK)
            return {ErrorOrigin::Object::View, t, {}};
    return origin;
}

bool Database::takeNamesWanted() { return std::exchange(guard_.namesWanted, false); }

int Database::withNames(const QString& sql, const std::function<int()>& prepare, bool step)
{
    guard_.preparing = &sql;
    guard_.stepping = step;
    guard_.ctes.reset();
    const auto done = qScopeGuard([this] {
        guard_.preparing = nullptr;
        guard_.stepping = false;
    });
    const auto attempt = [&] {
        guard_.namesWanted = false;
        guard_.creating.clear();
        guard_.met.clear();
        guard_.judging = false;
        origin_.preparing();
        return prepare();
    };
    int rc = attempt();
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc;
    // Prepared outside a transaction, a statement meets the schema as the connection last
    // read it, which another program may have changed since: a refusal there is made again
    // on the schema read now (SQLite reads it again at the names' reading), and a name the
    // file holds as a table again is read as one. A module SQLite misses may be a virtual
    // table's of a schema the file no longer holds: the names are read anew, and SQLite's
    // schema with them.
    sqlite3* h = detail::handleOf(*this);
    const QByteArrayView said = h ? QByteArrayView(sqlite3_errmsg(h)) : QByteArrayView();
    const bool noModule = (rc & 0xff) == SQLITE_ERROR && said.startsWith("no such module: ");
    const bool stale =
        h && sqlite3_get_autocommit(h)
        && ((rc & 0xff) == SQLITE_AUTH || ((rc & 0xff) == SQLITE_ERROR && said.startsWith("cannot modify ")));
    if (!takeNamesWanted() && !stale && !noModule)
        return rc;
    if (noModule)
        ++guard_.forgettings;
    // the names read now are the schema SQLite prepares against this time, once
    fileNames();
    detail::takeNotATable();
    const bool before = std::exchange(guard_.trustNames, true);
    const auto back = qScopeGuard([&] { guard_.trustNames = before; });
    rc = attempt();
    guard_.namesWanted = false;
    return rc;
}

void Database::refuseVirtualTableMet(const QString& sqliteText, const QString& sql)
{
    // A column SQLite does not find in a table the statement names, where the names hold no
    // ordinary table under it (a virtual table of the module the connection keeps is
    // connected, and its own columns are not the program's): that table refused, by its name.
    static const QRegularExpression noColumn(QStringLiteral("^(no such column: |table \\S+ has no column named )"));
    if (noColumn.match(sqliteText).hasMatch()) {
        for (const QString& t : detail::tablesNamed(sql)) {
            if (!definedTable(t))
                continue;
            std::optional<HeldName> held;
            try {
                held = fileNames().held(t);
            } catch (const DataError&) {
                return; // the statement's own failure is told
            }
            if (held && held->kind != QLatin1String("table") && held->kind != QLatin1String("index"))
                throw DataError::notATable(t, held->kindWords(), sql, path_);
        }
        return;
    }
    static const QString noModule = QStringLiteral("no such module: ");
    if (!sqliteText.startsWith(noModule))
        return;
    const QString module = sqliteText.mid(noModule.size()).trimmed();
    QStringList tables;
    try {
        tables = fileNames().virtualTablesOf(module);
    } catch (const DataError&) {
        return; // the statement's own failure is told
    }
    QStringList program;
    for (const QString& t : tables)
        if (definedTable(t))
            program << t;
    if (program.isEmpty())
        return;
    // the one the statement names (or SQLite told the authorizer of before it met the
    // module), else the only one of the module the file holds
    QString met;
    const QStringList named = detail::tablesNamed(sql) + guard_.met;
    for (const QString& t : program)
        for (const QString& n : named)
            if (met.isEmpty() && detail::sameName(n, t))
                met = n; // as the statement names it
    if (met.isEmpty() && tables.size() == 1)
        met = program.front();
    if (!met.isEmpty())
        throw DataError::notATable(met, HeldName{met, QStringLiteral("virtual"), {}}.kindWords(), sql, path_);
}

bool Database::refusesRead(const char* name, const char* schema, bool noColumn)
{
    // a table of the program's is read or written only where SQLite finds an ordinary table of
    // its name now (the connection's own schema, as the statement is prepared against it)
    const QString n = QString::fromUtf8(name);
    if (!definedTable(n))
        return false;
    const bool table = sqliteHoldsTable(name, schema);
    if (!table) {
        // SQLite tells a FROM item none of whose columns is read by no column: a table or a
        // common table expression, never a view (whose own parts it tells instead)
        if (noColumn)
            return false;
        // read as a table, yet no table: a view where the file's names hold one (nothing of
        // the name is SQLite's own refusal, or a table a definition makes)
        const FileNames* names = currentNames(true);
        if (!names) {
            guard_.namesWanted = true;
            return true;
        }
        const std::optional<HeldName> held = names->held(n, schema ? QString::fromUtf8(schema) : QString());
        if (!held || held->kind == QLatin1String("table"))
            return false;
        detail::noteNotATable(n, held->kindWords());
        return true;
    }
    guard_.met << n;
    // a table whose numbers the door checks, met with names that may be out of date
    if (guard_.door && guard_.door->wantsNames(n, currentNames(true) != nullptr)) {
        guard_.namesWanted = true;
        return true;
    }
    // A table in SQLite's schema, which the names describe while no definition statement, no
    // rollback of one and no new loading of the schema came between: a virtual table (one of a
    // module the connection keeps is connected as it is prepared) or a virtual table's own
    // table is refused by the names.
    const FileNames* names = currentNames(false);
    if (!names && guard_.names && guard_.names->names && guard_.names->names->forgotten == guard_.forgettings)
        names = &*guard_.names->names; // only this connection's own definitions since
    if (!names) {
        guard_.namesWanted = true;
        return true;
    }
    const std::optional<HeldName> held = names->held(n, QString::fromUtf8(schema));
    if (!held) {
        // a table the names lack: one this connection made since, or a schema SQLite loaded
        // that the names do not describe
        if (names->definitions != guard_.definitions && !guard_.trustNames)
            return false;
        guard_.namesWanted = !guard_.trustNames;
        return !guard_.trustNames;
    }
    if (held->kind == QLatin1String("table"))
        return false;
    detail::noteNotATable(n, held->kindWords());
    return true;
}

bool Database::sqliteHoldsTable(const char* name, const char* schema)
{
    return sqlite3_table_column_metadata(detail::handleOf(*this), schema, name, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr)
           == SQLITE_OK;
}

bool Database::refusesContext(const char* name)
{
    // the innermost view, trigger or common table expression a statement's part is coded for
    const QString n = QString::fromUtf8(name);
    if (!definedTable(n) || sqliteHoldsTable(name, nullptr))
        return false;
    const FileNames* names = currentNames(true);
    if (!names) {
        guard_.namesWanted = true;
        return true;
    }
    // a view of the name may be what is read, even beside a trigger of the same name
    const std::optional<HeldName> held = names->held(n);
    if (!held || held->kind != QLatin1String("view"))
        return false;
    // SQLite tells a part coded for a common table expression by the expression's name as it
    // tells one coded for a view: a name the statement gives one of its own is its own
    if (guard_.preparing) {
        if (!guard_.ctes)
            guard_.ctes = commonTableNames(*guard_.preparing);
        if (guard_.ctes->contains(detail::nameKey(n)))
            return false;
    }
    detail::noteNotATable(n, held->kindWords());
    return true;
}

namespace {

// An action of a definition statement, as the authorizer is told it: whatever path prepares
// it (a kept statement, a definition statement's own, Qt's driver), SQLite prepares it again
// before every run after one of them changed the structure, so none runs uncounted.
bool definitionAction(int action)
{
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        return true;
    default:
        return false;
    }
}

bool droppingAction(int action)
{
    switch (action) {
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_VTABLE:
        return true;
    default:
        return false;
    }
}

// The pragmas that read a table's columns, and so connect a virtual table.
bool readsColumnsOf(const char* pragma)
{
    return pragma && (sqlite3_stricmp(pragma, "table_info") == 0 || sqlite3_stricmp(pragma, "table_xinfo") == 0);
}

} // namespace

int Database::authorize(void* self, int action, const char* first, const char* second, const char* schema,
                        const char* context)
{
    auto* d = static_cast<Database*>(self);
    if (d->guard_.readingNames)
        return SQLITE_OK; // SQLite's own list, read whole
    d->origin_.heard(action, first, context);
    // One run of withNames may hold more than one preparation: SQLite prepares an expired
    // statement again against the schema it holds, and again once the first step finds the
    // file's schema moved on; a preparation meeting a name it lacks is made again on the schema
    // read anew. Each is judged whole and anew, on the names as they are at the file's state it
    // is prepared against: SQLite begins every preparation of a text with the same asking (a
    // SELECT's, the INSERT of its table, the UPDATE of its first column ...), and that asking
    // met again begins a new judging, nothing judged before it kept (a SELECT's own
    // subqueries, asked alike, are judged anew too).
    if (Guard& g = d->guard_; g.preparing) {
        const char* opening = first ? first : "";
        const char* openingToo = second ? second : "";
        if (!g.judging || (action == g.firstAction && g.firstName == opening && g.firstSecond == openingToo)) {
            g.judging = true;
            g.firstAction = action;
            g.firstName = opening;
            g.firstSecond = openingToo;
            g.judgedRead.clear();
            g.judgedContext.clear();
            // Asked while a step runs, SQLite prepares the statement again: it loaded its schema
            // anew (another program's definition, the connection's own) or the statement was
            // expired. The names are asked again first where the file changed since they were
            // (and with them the root pages checked), and the statement judged on them.
            if (g.stepping && !g.trustNames && !d->currentNames(true)) {
                g.namesWanted = true;
                return SQLITE_DENY;
            }
        }
    }
    // What a statement reads or writes under a name, as SQLite reports it while it prepares:
    // the table whose column is read (a view's own columns too, where a view is read), the
    // table written, the table whose columns a pragma reads; and, for every action, the
    // innermost view, trigger or common table expression its part is coded for.
    const char* read =
        action == SQLITE_READ || action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE ? first
        : action == SQLITE_PRAGMA && readsColumnsOf(first)                                                     ? second
                                                           : nullptr;
    // a DROP is told as the deletion of the rows of what it drops: dropping reads nothing
    const char* dropped = std::exchange(d->guard_.dropping, droppingAction(action) ? first : nullptr);
    if (action == SQLITE_DELETE && dropped == first)
        read = nullptr;
    // a table being made is read by its own definition (its keys, its checks) before SQLite
    // holds it
    if (action == SQLITE_CREATE_TABLE || action == SQLITE_CREATE_TEMP_TABLE)
        d->guard_.creating = QString::fromUtf8(first);
    if (read && !d->guard_.creating.isEmpty() && sqlite3_stricmp(read, d->guard_.creating.toUtf8().constData()) == 0)
        read = nullptr;
    // each name judged once a preparation, however many of its columns are read
    if (read && d->guard_.preparing && d->guard_.judgedRead == read && d->guard_.judgedSchema == (schema ? schema : ""))
        read = nullptr;
    if (read) {
        if (d->refusesRead(read, schema, action == SQLITE_READ && second && !*second))
            return SQLITE_DENY;
        if (d->guard_.preparing) {
            d->guard_.judgedRead = read;
            d->guard_.judgedSchema = schema ? schema : "";
        }
    }
    if (context && d->guard_.preparing && d->guard_.judgedContext == context)
        context = nullptr;
    if (context && d->refusesContext(context))
        return SQLITE_DENY;
    if (context && d->guard_.preparing)
        d->guard_.judgedContext = context;
    if (definitionAction(action))
        ++d->guard_.definitions;
    if (action != SQLITE_TRANSACTION && action != SQLITE_SAVEPOINT)
        return SQLITE_OK;
    d->controlSeen_ = true;
    return d->controlAllowed_ ? SQLITE_OK : SQLITE_DENY;
}

void Database::rolledBack(void* self)
{
    auto* d = static_cast<Database*>(self);
    ++d->rollbacks_;
    ++d->writeEnds_;
    d->forgetDefinitionsRolledBack();
}

int Database::committing(void* self)
{
    // told before the commit: one that then fails leaves the numbers to be asked anew
    ++static_cast<Database*>(self)->writeEnds_;
    return 0; // the commit goes on
}

} // namespace db
