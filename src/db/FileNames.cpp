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
#include <mutex>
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

bool mayBeShadow(QStringView name)
{
    for (const char* module : {"fts3", "fts5", "rtree"})
        for (const QString& suffix : shadowSuffixes(QLatin1String(module)))
            if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive))
                return true;
    return false;
}

namespace {

struct Listed {
    QString type;
    QString name;
    long long rootpage = 0;
    QString sql;
};

// The name a definition's text gives its object, and the module of a virtual table's
// ("CREATE VIRTUAL TABLE name USING module"); an empty name where the text cannot be read so.
std::pair<QString, QString> definedName(const QString& sql)
{
    // "CREATE TEMP VIRTUAL TABLE IF NOT EXISTS schema . name USING module": the head alone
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
    ++i;
    if (i + 2 < n && t[i].isWord(u"IF") && t[i + 1].isWord(u"NOT") && t[i + 2].isWord(u"EXISTS"))
        i += 3;
    if (i >= n || t[i].type == detail::SqlToken::Type::Punct)
        return {};
    QString defined = name(t[i++]);
    if (i + 1 < n && t[i].isPunct(QLatin1Char('.')) && t[i + 1].type != detail::SqlToken::Type::Punct) {
        defined = name(t[i + 1]);
        i += 2;
    }
    QString module;
    if (i + 1 < n && t[i].isWord(u"USING"))
        module = name(t[i + 1]).toLower();
    return {defined, module};
}

// A name SQLite gives a list of its own, read as a table-valued function where no table or
// view of the file holds it.
bool namesSqliteList(const QString& name)
{
    return name.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive)
           || name.compare(QLatin1String("json_each"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("json_tree"), Qt::CaseInsensitive) == 0;
}

// The names a statement gives its common table expressions (and its windows): each name
// followed by AS and a parenthesis, or by its columns' list, AS and a parenthesis.
QSet<QString> commonTableNames(const QString& sql)
{
    QSet<QString> names;
    // "CREATE TEMP VIRTUAL TABLE IF NOT EXISTS schema . name USING module": the head alone
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(sql, 12);
    } catch (const DataError&) {
        return names;
    }
    const int n = int(t.size());
    for (int i = 0; i + 2 < n; ++i) {
        if (t[i].type != detail::SqlToken::Type::Word && t[i].type != detail::SqlToken::Type::Quoted)
            continue;
        int j = i + 1;
        if (t[j].isPunct(QLatin1Char('('))) {
            int depth = 0;
            for (; j < n; ++j) {
                depth += t[j].isPunct(QLatin1Char('(')) ? 1 : t[j].isPunct(QLatin1Char(')')) ? -1 : 0;
                if (depth == 0)
                    break;
            }
            ++j;
        }
        if (j + 1 < n && t[j].isWord(u"AS")
            && (t[j + 1].isPunct(QLatin1Char('('))
                || (j + 2 < n && (t[j + 1].isWord(u"MATERIALIZED") || t[j + 1].isWord(u"NOT")))))
            names.insert(detail::nameKey(t[i].ident()));
    }
    return names;
}

[[noreturn]] void damaged(const QString& file)
{
    throw DataError::fromSqlite(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed"), {}, file);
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
        out.push_back({text(0), text(1), sqlite3_column_type(st, 2) == SQLITE_INTEGER ? sqlite3_column_int64(st, 2) : 0,
                       text(3)});
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw DataError::fromSqlite(sqlite3_extended_errcode(c), QString::fromUtf8(sqlite3_errmsg(c)),
                                    QString::fromUtf8(sql), file, c);
    return out;
}

} // namespace

FileNames FileNames::read(sqlite3* c, const QString& file)
{
    FileNames f;
    QSet<long long> pages;
    for (const char* schema : {"main", "temp"}) {
        const bool temp = schema[0] == 't';
        QHash<QString, Object>& objects = temp ? f.temp_ : f.main_;
        const QByteArray sql = QByteArrayLiteral("SELECT type, name, rootpage, sql FROM ") + schema + ".sqlite_master";
        const std::vector<Listed> listed = listOf(c, sql.constData(), file);
        std::vector<const Listed*> tables;
        for (const Listed& o : listed) {
            // two objects on one page would each read and write the other's rows
            if (o.rootpage > 0 && !temp) {
                if (pages.contains(o.rootpage))
                    damaged(file);
                pages.insert(o.rootpage);
            }
            QString module;
            if (!o.sql.isEmpty()) {
                // SQLite knows the object by its definition's name; the list's own name
                // column is what other readings of the list match
                const auto [defined, m] = definedName(o.sql);
                module = m;
                if (!defined.isEmpty() && !detail::sameName(defined, o.name))
                    damaged(file);
            }
            const QString key = detail::nameKey(o.name);
            if (o.type == QLatin1String("trigger")) {
                f.triggers_.insert(key);
                continue;
            }
            if (o.type != QLatin1String("table") && o.type != QLatin1String("view") && o.type != QLatin1String("index"))
                continue;
            if (!temp && o.type != QLatin1String("index") && namesSqliteList(o.name))
                throw DataError::sqliteListName(o.name, HeldName{o.name, o.type, {}}.kindWords(), file);
            const bool virtualTable = o.type == QLatin1String("table") && o.rootpage == 0
                                      && o.sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
            Object obj{{o.name, virtualTable ? QStringLiteral("virtual") : o.type, {}}, module};
            if (virtualTable)
                f.virtuals_.insert(key, module);
            if (o.type == QLatin1String("table") && !virtualTable)
                tables.push_back(&o);
            objects.insert(key, std::move(obj));
        }
        // a virtual table's own tables: its name and a suffix its module gives them
        for (const Listed* t : tables) {
            for (qsizetype at = t->name.indexOf(QLatin1Char('_')); at > 0;
                 at = t->name.indexOf(QLatin1Char('_'), at + 1)) {
                const auto owner = objects.constFind(detail::nameKey(QStringView(t->name).left(at)));
                if (owner == objects.cend() || owner->held.kind != QLatin1String("virtual"))
                    continue;
                const QStringView suffix = QStringView(t->name).mid(at);
                const QStringList& own = shadowSuffixes(owner->module);
                if (std::none_of(own.begin(), own.end(),
                                 [&](const QString& s) { return suffix.compare(s, Qt::CaseInsensitive) == 0; }))
                    continue;
                HeldName& held = objects[detail::nameKey(t->name)].held;
                held.kind = QStringLiteral("shadow");
                held.owner = owner->held.name;
                break;
            }
        }
    }
    // a table SQLite itself calls a virtual table's own (its module known to the connection),
    // asked only of a file holding a virtual table
    if (!f.virtuals_.isEmpty()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c, "PRAGMA main.table_list", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                       sqlite3_column_bytes(st, 1));
                if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "shadow") != 0)
                    continue;
                const auto it = f.main_.find(detail::nameKey(name));
                if (it == f.main_.end() || it->held.kind != QLatin1String("table"))
                    continue;
                it->held.kind = QStringLiteral("shadow");
                for (qsizetype at = name.lastIndexOf(QLatin1Char('_')); at > 0 && it->held.owner.isEmpty();
                     at = name.lastIndexOf(QLatin1Char('_'), at - 1))
                    if (const auto owner = f.main_.constFind(detail::nameKey(QStringView(name).left(at)));
                        owner != f.main_.cend() && owner->held.kind == QLatin1String("virtual"))
                        it->held.owner = owner->held.name;
            }
        sqlite3_finalize(st);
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

namespace {

std::mutex connectionsMutex;
QHash<sqlite3*, Database*>& connections()
{
    static QHash<sqlite3*, Database*> c;
    return c;
}

} // namespace

Database* Database::ofHandle(sqlite3* c)
{
    const std::lock_guard lock(connectionsMutex);
    return connections().value(c, nullptr);
}

void Database::forgetHandle()
{
    const std::lock_guard lock(connectionsMutex);
    for (auto it = connections().begin(); it != connections().end();)
        it = it.value() == this ? connections().erase(it) : std::next(it);
}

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
    forgetHandle();
    {
        const std::lock_guard lock(connectionsMutex);
        connections().insert(h, this);
    }
    // A double-quoted name is a column's name or an error, never a text: SQLite would
    // otherwise read a column that is gone ("UWAGI" dropped by another program) as its name.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The file may come from another program, and is opened as SQLite advises for such a
    // file: no statement may damage it on purpose (the defensive mode: no writable schema,
    // no write to a virtual table's own tables), its views and triggers call no function
    // and use no virtual table that SQLite does not call harmless (the program adds no
    // function of its own), and no module of virtual tables is left on the connection but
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
}

struct Database::NamesRead {
    NamesRead() = default;
    NamesRead(const NamesRead&) = delete;
    NamesRead& operator=(const NamesRead&) = delete;
    ~NamesRead() { sqlite3_finalize(version); }
    sqlite3_stmt* version = nullptr; // PRAGMA schema_version, kept prepared
    std::optional<FileNames> names;
};

void Database::NamesReadDeleter::operator()(NamesRead* n) const { delete n; }

void Database::forgetNames() { names_.reset(); }

const FileNames& Database::fileNames()
{
    sqlite3* h = detail::handleOf(*this);
    if (!h)
        throw DataError(QStringLiteral("Baza danych jest zamknięta"));
    if (!names_)
        names_.reset(new NamesRead);
    NamesRead& n = *names_;
    const char* versionSql = "PRAGMA main.schema_version";
    int rc =
        n.version ? SQLITE_OK : sqlite3_prepare_v3(h, versionSql, -1, SQLITE_PREPARE_PERSISTENT, &n.version, nullptr);
    long long version = -1;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(n.version);
        if (rc == SQLITE_ROW)
            version = sqlite3_column_int64(n.version, 0);
        sqlite3_reset(n.version);
    }
    if (version < 0) {
        const DataError e = DataError::fromSqlite(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)),
                                                  QString::fromUtf8(versionSql), path_, h);
        if (e.cause() == common::FailureCause::ReadOnly)
            refusedAsReadOnly(); // as any statement's refusal: opened again once it can be written
        throw e;
    }
    // the list read where main's schema or the connection's own (temp) changed since
    const bool read = !n.names || n.names->schemaVersion != version || n.names->definitions != definitions_;
    if (read) {
        const long long definitions = definitions_;
        n.names.reset();
        const bool before = std::exchange(readingNames_, true);
        try {
            FileNames read = FileNames::read(h, path_);
            readingNames_ = before;
            n.names = std::move(read);
        } catch (const DataError& e) {
            readingNames_ = before;
            if (e.cause() == common::FailureCause::ReadOnly)
                refusedAsReadOnly();
            throw;
        } catch (...) {
            readingNames_ = before;
            throw;
        }
        n.names->schemaVersion = version;
        n.names->definitions = definitions;
    }
    sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &n.names->dataVersion);
    if (numberKeys)
        numberKeys->namesRead(*this, read); // the door of the file's numbers (NumberKeys.h)
    return *n.names;
}

const FileNames* Database::currentNames()
{
    if (!names_ || !names_->names)
        return nullptr;
    if (trustNames_)
        return &*names_->names;
    unsigned dataVersion = 0;
    if (names_->names->definitions != definitions_
        || sqlite3_file_control(detail::handleOf(*this), "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion) != SQLITE_OK
        || dataVersion != names_->names->dataVersion)
        return nullptr;
    return &*names_->names;
}

bool Database::takeNamesWanted() { return std::exchange(namesWanted_, false); }

int Database::withNames(const QString& sql, const std::function<int()>& prepare)
{
    namesWanted_ = false;
    creating_.clear();
    met_.clear();
    preparing_ = &sql;
    ctes_.reset();
    const auto done = qScopeGuard([this] { preparing_ = nullptr; });
    int rc = prepare();
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc;
    // Prepared outside a transaction, a statement meets the schema as the connection last
    // read it, which another program may have changed since: a refusal there is made again
    // on the schema read now (SQLite reads it again at the names' reading), and a name the
    // file holds as a table again is read as one.
    sqlite3* h = detail::handleOf(*this);
    const bool stale =
        h && sqlite3_get_autocommit(h)
        && ((rc & 0xff) == SQLITE_AUTH
            || ((rc & 0xff) == SQLITE_ERROR && QByteArrayView(sqlite3_errmsg(h)).startsWith("cannot modify ")));
    if (!takeNamesWanted() && !stale)
        return rc;
    // the names read now are the schema SQLite prepares against this time
    fileNames();
    detail::takeNotATable();
    const bool before = std::exchange(trustNames_, true);
    met_.clear();
    rc = prepare();
    trustNames_ = before;
    namesWanted_ = false;
    return rc;
}

void Database::refuseVirtualTableMet(const QString& sqliteText, const QString& sql)
{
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
    const QStringList named = detail::tablesNamed(sql) + met_;
    for (const QString& t : program)
        for (const QString& n : named)
            if (met.isEmpty() && detail::sameName(n, t))
                met = n; // as the statement names it
    if (met.isEmpty() && tables.size() == 1)
        met = program.front();
    if (!met.isEmpty())
        throw DataError::notATable(met, HeldName{met, QStringLiteral("virtual"), {}}.kindWords(), sql, path_);
}

bool Database::refusesRead(const char* name, const char* schema)
{
    // a table of the program's is read or written only where SQLite finds an ordinary table of
    // its name now (the connection's own schema, as the statement is prepared against it)
    const QString n = QString::fromUtf8(name);
    if (!definedTable(n))
        return false;
    sqlite3* h = detail::handleOf(*this);
    const bool table =
        sqlite3_table_column_metadata(h, schema, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
        == SQLITE_OK;
    if (!table) {
        // read as a table, yet no table: a view where the file's names hold one (nothing of
        // the name is SQLite's own refusal, or a table a definition makes)
        const FileNames* names = currentNames();
        if (!names) {
            namesWanted_ = true;
            return true;
        }
        const std::optional<HeldName> held = names->held(n, schema ? QString::fromUtf8(schema) : QString());
        if (!held || held->kind == QLatin1String("table"))
            return false;
        detail::noteNotATable(n, held->kindWords());
        return true;
    }
    met_ << n;
    // a table whose numbers the door checks, met with names that may be out of date
    if (numberKeys && numberKeys->wantsNames(n, currentNames() != nullptr)) {
        namesWanted_ = true;
        return true;
    }
    // a virtual table's own table: by its module's suffix, or as SQLite tells it in a file
    // holding a virtual table
    if (!mayBeShadow(n) && !(names_ && names_->names && names_->names->hasVirtualTables()))
        return false;
    const FileNames* names = currentNames();
    if (!names) {
        namesWanted_ = true;
        return true;
    }
    const std::optional<HeldName> held = names->held(n, QString::fromUtf8(schema));
    if (!held || held->kind != QLatin1String("shadow"))
        return false;
    detail::noteNotATable(n, held->kindWords());
    return true;
}

bool Database::refusesContext(const char* name)
{
    // the innermost view, trigger or common table expression a statement's part is coded for
    const QString n = QString::fromUtf8(name);
    if (!definedTable(n))
        return false;
    sqlite3* h = detail::handleOf(*this);
    if (sqlite3_table_column_metadata(h, nullptr, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
        == SQLITE_OK)
        return false;
    // a common table expression of the statement's own bears its own name
    if (preparing_) {
        if (!ctes_)
            ctes_ = commonTableNames(*preparing_);
        if (ctes_->contains(detail::nameKey(n)))
            return false;
    }
    const FileNames* names = currentNames();
    if (!names) {
        namesWanted_ = true;
        return true;
    }
    // a view of the name may be what is read, even beside a trigger of the same name
    const std::optional<HeldName> held = names->held(n);
    if (!held || held->kind != QLatin1String("view"))
        return false;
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
    if (d->readingNames_)
        return SQLITE_OK; // SQLite's own list, read whole
    // What a statement reads or writes under a name, as SQLite reports it while it prepares:
    // the table whose column is read (a view's own columns too, where a view is read), the
    // table written, the table whose columns a pragma reads; and, for every action, the
    // innermost view, trigger or common table expression its part is coded for.
    const char* read =
        action == SQLITE_READ || action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE ? first
        : action == SQLITE_PRAGMA && readsColumnsOf(first)                                                     ? second
                                                           : nullptr;
    // a DROP is told as the deletion of the rows of what it drops: dropping reads nothing
    const char* dropped = std::exchange(d->dropping_, droppingAction(action) ? first : nullptr);
    if (action == SQLITE_DELETE && dropped == first)
        read = nullptr;
    // a table being made is read by its own definition (its keys, its checks) before SQLite
    // holds it
    if (action == SQLITE_CREATE_TABLE || action == SQLITE_CREATE_TEMP_TABLE)
        d->creating_ = QString::fromUtf8(first);
    if (read && !d->creating_.isEmpty() && sqlite3_stricmp(read, d->creating_.toUtf8().constData()) == 0)
        read = nullptr;
    if (read && d->refusesRead(read, schema))
        return SQLITE_DENY;
    if (context && d->refusesContext(context))
        return SQLITE_DENY;
    if (definitionAction(action))
        ++d->definitions_;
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
}

int Database::committing(void* self)
{
    // told before the commit: one that then fails leaves the numbers to be asked anew
    ++static_cast<Database*>(self)->writeEnds_;
    return 0; // the commit goes on
}

} // namespace db
