#include "db/RecordsetImpl.h"

#include "db/Database.h"
#include "db/FileNames.h"
#include "db/QueryRows.h"
#include "db/Schema.h"
#include "db/Storage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace db::rsdetail {

namespace {

std::vector<Value> parseDefaults(const std::vector<std::vector<Value>>& info, const std::vector<FieldInfo>& fields)
{
    std::vector<Value> out;
    for (size_t i = 0; i < info.size(); ++i) {
        const Value& dv = info[i][3];
        Value v;
        if (!dv.isNull()) {
            const QString t = dv.toText().trimmed();
            if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
                QString inner = t.mid(1, t.size() - 2);
                inner.replace(QStringLiteral("''"), QStringLiteral("'"));
                v = detail::fromStorage(QVariant(inner), fields[i].kind);
            } else {
                bool ok = false;
                const qlonglong n = t.toLongLong(&ok);
                if (ok)
                    v = detail::fromStorage(QVariant(n), fields[i].kind);
                else if (const double x = t.toDouble(&ok); ok)
                    v = detail::fromStorage(QVariant(x), fields[i].kind);
            }
        }
        out.push_back(v);
    }
    return out;
}

} // namespace

void indexNames(Meta& m)
{
    m.byName.clear();
    m.asSpelled.clear();
    m.kinds.clear();
    m.keptType.clear();
    m.textFields.clear();
    for (int i = 0; i < int(m.fields.size()); ++i) {
        const QString k = detail::nameKey(m.fields[i].name);
        if (!m.byName.contains(k))
            m.byName.insert(k, i);
        m.kinds.push_back(m.fields[i].kind);
        m.keptType.push_back(keptAsType(m.fields[i].kind));
        if (isTextKind(m.fields[i].kind))
            m.textFields.push_back(i);
    }
    m.anyDefault = std::any_of(m.defaults.begin(), m.defaults.end(), [](const Value& v) { return !v.isNull(); });
}

std::shared_ptr<Meta> tableMeta(Database& db, const QString& table, const QStringList& columns)
{
    auto m = std::make_shared<Meta>();
    m->source = Source::Table;
    m->table = table;
    m->writable = true;
    const std::shared_ptr<const PragmaRows> kept = db.tableColumns(table);
    const PragmaRows& pragma = *kept;
    std::vector<std::vector<Value>> info;
    for (std::size_t i = 0; i < pragma.size(); ++i)
        info.push_back({pragma.at(i, "name"), pragma.at(i, "type"), pragma.at(i, "notnull"), pragma.at(i, "dflt_value"),
                        pragma.at(i, "pk")});
    if (info.empty())
        throw DataError::fromSqlite(SQLITE_ERROR, QStringLiteral("no such table: ") + table, {},
                                    detail::fileOf(detail::handleOf(db))); // told as SQLite tells it
    int pkCount = 0;
    int pkCol = -1;
    for (int i = 0; i < int(info.size()); ++i) {
        const auto& c = info[i];
        FieldInfo f;
        f.name = c[0].toText();
        const QString declared = c[1].toText();
        // the program's kind of a column it defines, whatever type the file declares
        const auto defined = definedColumn(table, f.name);
        if (const auto k = defined ? KindDecl{defined->kind, defined->size} : parseDeclaration(declared)) {
            f.kind = k->kind;
            f.size = k->size;
        } else {
            f.kind = detail::kindByAffinity(declared);
        }
        m->fields.push_back(f);
        m->converts.push_back(detail::mayConvert(f.kind, declared) ? 1 : 0);
        m->notNull.push_back(c[2].toInt() != 0);
        if (c[4].toInt() > 0) {
            ++pkCount;
            pkCol = i;
        }
    }
    if (pkCount == 1 && info[pkCol][1].toText().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        m->alias = pkCol;
    // the key (the primary key unless the table has its own key index) is looked up at the
    // first send or checked reading: findKey
    m->defaults = parseDefaults(info, m->fields);
    if (!columns.isEmpty()) {
        // the opener's columns in its order, each found by name: a position is the opener's
        // whatever order the file keeps them in, a column the opener does not name is never read
        QHash<QString, int> inFile;
        for (int i = 0; i < int(m->fields.size()); ++i)
            inFile.insert(detail::nameKey(m->fields[size_t(i)].name), i);
        Meta all = std::move(*m);
        m = std::make_shared<Meta>();
        m->source = Source::Table;
        m->table = table;
        m->writable = true;
        m->columns = columns;
        for (const QString& c : columns) {
            const auto at = inFile.constFind(detail::nameKey(c));
            if (at == inFile.cend())
                throw DataError::missingColumnIn(table, c, {}, detail::fileOf(detail::handleOf(db)));
            const size_t i = size_t(at.value());
            if (int(i) == all.alias)
                m->alias = int(m->fields.size());
            m->fields.push_back(all.fields[i]);
            m->converts.push_back(all.converts[i]);
            m->notNull.push_back(all.notNull[i]);
            m->defaults.push_back(all.defaults[i]);
        }
    }
    indexNames(*m);
    return m;
}

std::shared_ptr<const Meta> tableMetaAgain(Database& db, const std::shared_ptr<const Meta>& m)
{
    auto now = tableMeta(db, m->table, m->columns);
    now->sql = m->sql;
    now->params = m->params;
    for (const FieldInfo& f : m->fields)
        if (!now->byName.contains(detail::nameKey(f.name)))
            throw DataError::missingColumnIn(m->table, f.name, {}, detail::fileOf(detail::handleOf(db)));
    const auto same = [](const FieldInfo& a, const FieldInfo& b) {
        return a.name == b.name && a.kind == b.kind && a.size == b.size;
    };
    if (std::equal(m->fields.begin(), m->fields.end(), now->fields.begin(), now->fields.end(), same)
        && m->notNull == now->notNull && m->defaults == now->defaults && m->alias == now->alias)
        return m; // as read before, with the texts of its sends already made
    return now;
}

void findKey(Database& db, const Meta& m)
{
    if (m.source != Source::Table)
        return;
    if (m.key.empty()) {
        QStringList columns;
        for (const FieldInfo& f : m.fields)
            columns << f.name;
        std::vector<char> key = detail::tableKey(db, m.table, columns, m.keyUnique);
        m.keyless = key.empty();
        if (m.keyless)
            key.assign(m.fields.size(), 1); // no key: every field
        m.key = std::move(key);
    }
    if (!m.checkedTable)
        m.checkedTable = checkedTableOf(m);
}

std::shared_ptr<const detail::CheckedTable> checkedTableOf(const Meta& m)
{
    auto t = std::make_shared<detail::CheckedTable>();
    t->table = m.table;
    for (const FieldInfo& f : m.fields) {
        t->columns << f.name;
        t->kinds.push_back(f.kind);
    }
    if (!m.keyless && !m.key.empty() && std::find(m.key.begin(), m.key.end(), char(0)) != m.key.end())
        t->key = m.key;
    t->unique = !t->key.empty() && m.keyUnique;
    t->alias = m.alias;
    return t;
}

namespace {

[[noreturn]] void failed(Database& db, sqlite3* c, const QString& sql)
{
    throw db.statementError(c, SQLITE_ERROR, sql);
}

// False when SQLite does not take the value.
bool bind(sqlite3_stmt* st, int i, const Value& v)
{
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(st, i);
    } else if (v.isInt()) {
        rc = sqlite3_bind_int64(st, i, v.toInt());
    } else if (v.isDouble()) {
        rc = sqlite3_bind_double(st, i, v.toDouble());
    } else if (v.isMoney()) {
        rc = sqlite3_bind_int64(st, i, v.toMoney().raw());
    } else {
        const QByteArray t = toSql(v).toString().toUtf8();
        rc = sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    return rc == SQLITE_OK;
}

// The day number of a date kept as "yyyy-mm-dd", read from its bytes as detail::parseDate
// reads that form first; nothing for any other text (which the general reading takes).
std::optional<qint64> dayNumber(const char* p, int n)
{
    if (n != 10 || p[4] != '-' || p[7] != '-')
        return std::nullopt;
    int d[8];
    int k = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (p[i] < '0' || p[i] > '9')
            return std::nullopt;
        d[k++] = p[i] - '0';
    }
    // the day of the (proleptic) Gregorian calendar, as QDate counts it, without a QDate: a
    // large opening reads a few hundred thousand dates
    const int y = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
    const int m = d[4] * 10 + d[5];
    const int day = d[6] * 10 + d[7];
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 1 || m < 1 || m > 12 || day < 1 || day > monthDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return std::nullopt;               // there is no year 0
    const int from = y - (m <= 2 ? 1 : 0); // years counted from March
    const int era = from / 400;
    const int yearOfEra = from - era * 400;
    const int dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr qint64 JulianDayOf0000_03_01 = 1721120;
    return qint64(era) * 146097 + dayOfEra + JulianDayOf0000_03_01;
}

// One stored value read as a column of kind `kind`: the same reading as
// detail::fromStorage, with the common cases (whole numbers and money as integers, texts of
// text columns, dates in their stored form) taken without a Value. `v` is a column of the
// current row (sqlite3_column_value), read while the caller holds the connection's mutex.
// `to` takes the value read: null(), whole(n) (a whole number, money's ten-thousandths, a day
// number), real(x), text(utf8, n) (a text column's non-empty text as SQLite keeps it; false
// when its reading may not give the bytes back) or value(v) (a value of the column's kind
// made by the general reading). False when the value read is not as the file keeps it.
template <class To>
bool readAs(sqlite3_value* v, Kind kind, To& to)
{
    const auto converted = [&](const Value& read) {
        to.value(read);
        return detail::bindsAs(read, v);
    };
    const int type = sqlite3_value_type(v);
    switch (type) {
    case SQLITE_NULL:
        to.null();
        return true;
    case SQLITE_INTEGER: {
        const std::int64_t n = sqlite3_value_int64(v);
        switch (kind) {
        case Kind::Byte:
        case Kind::Short:
        case Kind::Integer:
        case Kind::Currency:
            to.whole(n);
            return true;
        default:
            return converted(detail::fromStored(Value(n), kind));
        }
    }
    case SQLITE_FLOAT:
        if (kind == Kind::Single || kind == Kind::Double) {
            to.real(sqlite3_value_double(v));
            return true;
        }
        return converted(detail::fromStored(Value(sqlite3_value_double(v)), kind));
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        const bool text = type == SQLITE_TEXT; // not a blob, which is read as a text
        if (n > 0 && isTextKind(kind))
            return to.text(p, n) && text;
        if (kind == Kind::Date)
            if (const auto day = dayNumber(p, n)) {
                to.whole(*day);
                return text;
            }
        // (compared with `v` read as a text, an empty BLOB would pass for the empty text)
        return converted(detail::fromStored(Value(n == 0 ? QStringLiteral("") : detail::textFromUtf8(p, n)), kind))
               && text;
    }
    }
}

// Column c of the store being filled, as readAs gives it a value.
struct StoreColumn {
    RowStore& store;
    int c;
    void null() { store.addNull(c); }
    void whole(std::int64_t n) { store.addWhole(c, n); }
    void real(double x) { store.addDouble(c, x); }
    bool text(const char* p, int n) { return store.addText(c, p, n); }
    void value(const Value& v) { store.add(c, v); }
};

// One stored value into column c of the store, read as the column's kind (readAs). False
// when the value read is not as the file keeps it.
bool pack(sqlite3_value* v, int c, Kind kind, RowStore& store)
{
    StoreColumn to{store, c};
    return readAs(v, kind, to);
}

using Prepared = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// `sql` prepared on the connection's handle `c` of `db` with `params` bound. A text with no
// statement or with more than one, one that does not prepare, a count of values other than
// its count of ? marks (as Database::query refuses it), a value that does not bind and a
// name of the program's tables that the file gives to what is no ordinary table are refused
// (DataError), as on every path of the connection.
Prepared prepared(Database& db, sqlite3* c, const QString& sql, const std::vector<Value>& params)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = db.withNames(sql, [&] {
        sqlite3_finalize(st);
        st = nullptr;
        return sqlite3_prepare_v2(c, text.constData(), int(text.size()), &st, &tail);
    });
    Prepared kept(st, sqlite3_finalize);
    if (rc != SQLITE_OK)
        failed(db, c, sql);
    if (!st)
        throw DataError(QStringLiteral("Puste polecenie"), sql);
    detail::nothingFollows(c, QByteArrayView(tail, text.constData() + text.size() - tail), sql);
    if (sqlite3_bind_parameter_count(st) != int(params.size()))
        throw DataError(QStringLiteral("Liczba wartości nie zgadza się z liczbą znaków ?"), sql);
    for (int i = 0; i < int(params.size()); ++i)
        if (!bind(st, i + 1, params[i]))
            failed(db, c, sql);
    return kept;
}

// Steps a prepared statement to its end, packing the columns of each row from `first` on
// into `store` (the column's kind from `kinds`), and with `ids` column 0 of each row
// there, with `filed` the values read otherwise than the file keeps them. A failure is told
// (DataError).
void packRows(Database& db, sqlite3* c, sqlite3_stmt* st, const QString& sql, int first, const std::vector<Kind>& kinds,
              RowStore& store, PodArray<std::int64_t>* ids, std::vector<FiledValue>* filed = nullptr,
              std::vector<char>* flags = nullptr, std::vector<QString>* listings = nullptr)
{
    const int n = int(kinds.size());
    // The columns are read as values of the current row, one call each; the values are
    // safe to read so while the connection's mutex is held (a connection opened without
    // one has none to hold).
    sqlite3_mutex* mutex = sqlite3_db_mutex(c);
    sqlite3_mutex_enter(mutex);
    const std::unique_ptr<sqlite3_mutex, void (*)(sqlite3_mutex*)> held(mutex, sqlite3_mutex_leave);
    // Each column's common case, taken here without a call: a whole number of a column of
    // whole numbers or money, a text of a text column; pack takes every other value.
    enum class Common : std::uint8_t { Whole, Text, None };
    std::vector<Common> common(kinds.size(), Common::None);
    for (size_t i = 0; i < kinds.size(); ++i)
        if (isTextKind(kinds[i]))
            common[i] = Common::Text;
        else if (kinds[i] == Kind::Byte || kinds[i] == Kind::Short || kinds[i] == Kind::Integer
                 || kinds[i] == Kind::Currency)
            common[i] = Common::Whole;
    int rc;
    int row = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (ids)
            ids->push(sqlite3_column_int64(st, 0));
        if (flags)
            flags->push_back(sqlite3_column_int(st, first + n) != 0);
        if (listings)
            listings->push_back(
                sqlite3_column_type(st, first + n + 1) == SQLITE_NULL
                    ? QString()
                    : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, first + n + 1))));
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = sqlite3_column_value(st, i + first);
            const int type = sqlite3_value_type(v);
            bool asFiled = true;
            // a BLOB is copied before it is read as a text, which makes it one
            detail::StoredValue blob;
            if (type == SQLITE_BLOB && filed)
                blob = detail::StoredValue::copyOf(v);
            if (type == SQLITE_INTEGER && common[size_t(i)] == Common::Whole) {
                store.addWhole(i, sqlite3_value_int64(v));
            } else if (type == SQLITE_TEXT && common[size_t(i)] == Common::Text) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                asFiled = store.addText(i, p, sqlite3_value_bytes(v)); // an empty text is kept as one
            } else {
                asFiled = pack(v, i, kinds[size_t(i)], store);
            }
            if (!asFiled && filed)
                filed->push_back({row, i, blob ? std::move(blob) : detail::StoredValue::copyOf(v)});
        }
        store.endRow();
        ++row;
    }
    if (rc != SQLITE_DONE)
        failed(db, c, sql);
    store.finish();
}

// Rows of `count` read into a store: each refers to its place there.
std::vector<Row> storedRows(size_t count)
{
    std::vector<Row> rows(count);
    for (size_t r = 0; r < count; ++r)
        rows[r].stored = int(r);
    return rows;
}

} // namespace

std::vector<Row> readTable(Database& db, const Meta& m, std::shared_ptr<RowStore>* keep, std::vector<FiledValue>* filed)
{
    // the connection's own handle: rows read without a QVariant per value
    sqlite3* c = detail::handleOf(db);
    if (!c)
        throw DataError(QStringLiteral("Brak połączenia z bazą danych"), m.table);
    QStringList cols;
    for (const auto& f : m.fields)
        cols.append(detail::quoteIdent(f.name));
    // whether another row holds each row's key values, where the key is not unique
    findKey(db, m);
    const QString shared = detail::keyShared(*m.checkedTable, detail::quoteIdent(m.table));
    if (!shared.isEmpty())
        cols.append(shared);
    // A row of a table without a key read under a condition: its twins are asked of the whole
    // table as it is read (the condition may leave them out of the rows read, and a VACUUM may
    // later give one of them this row's id), never only of the rows the recordset read.
    const bool twins = m.checkedTable->key.empty() && !m.sql.trimmed().isEmpty();
    if (twins)
        cols.append(detail::twinsRead(*m.checkedTable, detail::quoteIdent(m.table)));
    QString sql =
        QStringLiteral("SELECT rowid, %1 FROM %2").arg(cols.join(QStringLiteral(", ")), detail::quoteIdent(m.table));
    if (!m.sql.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + m.sql;
    const Prepared st = prepared(db, c, sql, m.params);
    std::vector<Kind> kinds;
    kinds.reserve(m.fields.size());
    for (const auto& f : m.fields)
        kinds.push_back(f.kind);
    auto store = std::make_shared<RowStore>(kinds);
    PodArray<std::int64_t> ids; // the rows are made once their number is known
    std::vector<char> flags;
    std::vector<QString> listings;
    packRows(db, c, st.get(), sql, 1, kinds, *store, &ids, filed, shared.isEmpty() ? nullptr : &flags,
             twins ? &listings : nullptr);
    std::vector<Row> rows = storedRows(ids.size());
    for (size_t r = 0; r < ids.size(); ++r) {
        rows[r].rowid = ids[r];
        rows[r].shared = !flags.empty() && flags[r];
        if (twins) {
            rows[r].twinsAsked = true;
            rows[r].twins = std::move(listings[r]);
        }
    }
    if (keep) {
        *keep = std::move(store);
    } else {
        for (Row& row : rows) { // values of their own
            row.vals = store->row(row.stored);
            row.stored = -1;
        }
    }
    return rows;
}

namespace {

// True when a query's columns are named as the fields of its first reading, in their order.
bool sameColumns(const QStringList& names, const Meta& m)
{
    if (names.size() != qsizetype(m.fields.size()))
        return false;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (!detail::sameName(names[i], m.fields[size_t(i)].name))
            return false;
    return true;
}

// The names of a prepared statement's columns as Qt's driver names them.
QStringList columnNames(sqlite3_stmt* st)
{
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        names.append(
            QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(st, i))).remove(QLatin1Char('"')));
    return names;
}

// Meta's fields settled as a query's first reading settles them.
void settleFields(Meta& m, std::vector<FieldInfo> fields)
{
    m.fields = std::move(fields);
    m.defaults.assign(m.fields.size(), Value());
    m.notNull.assign(m.fields.size(), false);
    indexNames(m);
}

// The field of `fields` named `name` (ignoring case), or none.
const FieldInfo* named(const std::vector<FieldInfo>& fields, const QString& name)
{
    const auto g =
        std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& x) { return detail::sameName(x.name, name); });
    return g != fields.end() ? &*g : nullptr;
}

// The kind and size of a query's column `f` known before its values: given by the caller
// (by name, ignoring case), known by its table as it is now (`known`: detail::columnKind, the
// program's definition or the table's declaration), or settled by an earlier reading of the
// column (`earlier`). False when only its values can tell.
bool kindBeforeValues(FieldInfo& f, const std::optional<KindDecl>& known, const std::vector<FieldInfo>& given,
                      const FieldInfo* earlier)
{
    const FieldInfo* g = named(given, f.name);
    const auto k = g ? std::nullopt : known;
    if (k) {
        f.kind = k->kind;
        f.size = k->size;
        return true;
    }
    if (!g)
        g = earlier;
    if (g) {
        f.kind = g->kind;
        f.size = g->size;
    }
    return g != nullptr;
}

// A query's field `i` named `name` as its reading before settled it: none on the first
// reading, the same position while the columns are those of that reading, else by name.
const FieldInfo* earlierField(const Meta& m, bool first, bool sameNames, int i, const QString& name)
{
    if (first)
        return nullptr;
    return sameNames ? &m.fields[size_t(i)] : named(m.fields, name);
}

// A query's rows from its values read by their storage class (`raw`), each column then
// read as its kind: the kind known before the values (`kinds`) or, where none is, the kind
// its first value tells. On the first reading (settleKinds) the fields are settled with
// those kinds.
std::vector<Row> rowsByValue(Meta& m, bool settleKinds, std::vector<std::optional<Kind>>& kinds,
                             const std::vector<std::vector<Value>>& raw)
{
    const int n = int(kinds.size());
    for (int i = 0; i < n; ++i) {
        if (kinds[i])
            continue;
        Kind k = Kind::Text;
        for (const auto& r : raw) {
            const Value& v = r[i];
            if (v.isNull())
                continue;
            k = v.isInt() ? Kind::Integer : v.isDouble() ? Kind::Double : Kind::Text;
            break;
        }
        kinds[i] = k;
    }
    if (settleKinds) {
        for (int i = 0; i < n; ++i)
            m.fields[i].kind = *kinds[i];
        settleFields(m, std::move(m.fields));
    }
    std::vector<Row> rows;
    rows.reserve(raw.size());
    for (const auto& r : raw) {
        std::vector<Value> vals;
        vals.reserve(n);
        for (int i = 0; i < n; ++i)
            vals.push_back(detail::fromStored(r[i], *kinds[i]));
        Row& row = rows.emplace_back();
        row.vals = std::move(vals);
    }
    return rows;
}

// A query's rows read value by value on the connection's handle, each text by the one
// decoding of stored texts: for a query with a column whose kind only its values tell, or
// one that does not only read. A failure is told (DataError).
std::vector<Row> readQueryByValue(Database& db, sqlite3* c, sqlite3_stmt* st, Meta& m, std::vector<FieldInfo>& fields,
                                  std::vector<std::optional<Kind>>& kinds)
{
    const int n = int(kinds.size());
    std::vector<std::vector<Value>> raw;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<Value>& r = raw.emplace_back();
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r.push_back(detail::storedColumn(st, i));
    }
    if (rc != SQLITE_DONE)
        failed(db, c, m.sql);
    m.fields = std::move(fields);
    return rowsByValue(m, true, kinds, raw);
}

} // namespace

std::vector<Row> readQuery(Database& db, Meta& m, bool settleKinds, const std::vector<FieldInfo>& given,
                           std::shared_ptr<RowStore>* keep)
{
    // Packed as a table's rows are, where every column's kind is known before the first
    // row: given, declared, or (reading again) settled by the first reading; otherwise, and
    // for a statement that does not only read, value by value. Both on the connection's
    // handle, so that every text is decoded as every other reading decodes it. A reading
    // again whose columns are no longer those of the first (another program changed the
    // table) settles them anew, each column's kind kept by its name.
    if (settleKinds)
        m.given = given;
    sqlite3* c = detail::handleOf(db);
    if (!c)
        throw DataError(QStringLiteral("Brak połączenia z bazą danych"), m.sql);
    // The columns are described before the first step, on the connection's schema as it
    // was last read; when another program has changed the structure since, SQLite prepares
    // the statement again inside that step and its columns are other than described: the
    // reading is then made once more on a statement prepared on the schema as it is now.
    for (int attempt = 0;; ++attempt) {
        const bool last = attempt == 1;
        const Prepared st = prepared(db, c, m.sql, m.params);
        const int n = sqlite3_column_count(st.get());
        const QStringList names = columnNames(st.get());
        const bool sameNames = !settleKinds && sameColumns(names, m);
        std::vector<FieldInfo> fields;
        std::vector<std::optional<Kind>> kindsBefore(static_cast<size_t>(n));
        bool known = keep && sqlite3_stmt_readonly(st.get()) != 0;
        for (int i = 0; i < n; ++i) {
            FieldInfo f;
            f.name = names[i];
            if (kindBeforeValues(f, detail::columnKind(st.get(), i), m.given,
                                 earlierField(m, settleKinds, sameNames, i, f.name)))
                kindsBefore[size_t(i)] = f.kind;
            else
                known = false;
            fields.push_back(f);
        }
        if (!known) {
            auto rows = readQueryByValue(db, c, st.get(), m, fields, kindsBefore);
            if (!last && sqlite3_stmt_status(st.get(), SQLITE_STMTSTATUS_REPREPARE, 0) != 0)
                continue;
            return rows;
        }
        std::vector<Kind> kinds;
        kinds.reserve(n);
        for (const auto& f : fields)
            kinds.push_back(f.kind);
        auto store = std::make_shared<RowStore>(kinds);
        packRows(db, c, st.get(), m.sql, 0, kinds, *store, nullptr);
        if (!last && sqlite3_stmt_status(st.get(), SQLITE_STMTSTATUS_REPREPARE, 0) != 0)
            continue;
        settleFields(m, std::move(fields));
        std::vector<Row> rows = storedRows(size_t(store->rowCount()));
        *keep = std::move(store);
        return rows;
    }
}

namespace {

// The texts of a query's rows handed over straight from the statement: each text as a
// number that stands for it for the whole reading (0 the empty text) and its units. A short
// text met again (a column repeating its text row after row: a code, a mark, a list) is
// found by its bytes among the texts met last and handed over as the same number, decoded
// once; any other is decoded (detail::decodeStoredText) and numbered anew. A text's units
// stay as they are until the next row: a text remembered by a field of the row stays in its
// place until then, and every other goes into its column's own room.
class StatementTexts {
public:
    explicit StatementTexts(size_t columns) : rooms_(columns), kept_(columns) {}

    void nextRow() { ++row_; }

    // Column c's text of n bytes of UTF-8 (n > 0) into `f`.
    void text(size_t c, const char* p, int n, RawField& f)
    {
        f.null = false;
        if (size_t(n) > ShortBytes) {
            decodeInto(c, p, n, f);
            return;
        }
        if (!seen_)
            seen_ = std::make_unique<Seen[]>(Slots); // zeroed: no text met
        const auto hash = std::uint32_t(hashOfBytes(p, size_t(n)));
        Seen& s = seen_[hash % Slots];
        if (s.number != 0 && s.hash == hash && s.bytes == std::uint32_t(n) && sameBytes(s.utf8, p, size_t(n))) {
            s.row = row_;
            f.n = s.number;
            f.text = QStringView(s.units, s.units + s.units16);
            return;
        }
        if (s.number != 0 && s.row == row_) { // a text of this row stands there
            decodeInto(c, p, n, f);
            return;
        }
        s.units16 = std::uint32_t(detail::decodeStoredText(p, size_t(n), s.units));
        s.number = next_++;
        s.hash = hash;
        s.bytes = std::uint32_t(n);
        s.row = row_;
        std::memcpy(s.utf8, p, size_t(n));
        f.n = s.number;
        f.text = QStringView(s.units, s.units + s.units16);
    }

    // Column c's text made by the general reading (a number of a text column) into `f`.
    void text(size_t c, const QString& t, RawField& f)
    {
        f.null = false;
        if (t.isEmpty()) {
            f.n = 0;
            f.text = u"";
            return;
        }
        kept_[c] = t;
        f.n = next_++;
        f.text = kept_[c];
    }

private:
    void decodeInto(size_t c, const char* p, int n, RawField& f)
    {
        std::vector<char16_t>& room = rooms_[c];
        room.resize(size_t(n)); // UTF-16 never needs more units than UTF-8 has bytes
        const size_t len = detail::decodeStoredText(p, size_t(n), room.data());
        f.n = next_++;
        f.text = QStringView(room.data(), qsizetype(len));
    }

    static constexpr size_t ShortBytes = 40;
    static constexpr size_t Slots = 256;
    struct Seen {
        std::int64_t number; // 0: none
        std::uint32_t hash;
        std::uint32_t bytes;
        std::uint32_t row; // the last row that handed it over
        std::uint32_t units16;
        char utf8[ShortBytes];
        char16_t units[ShortBytes];
    };
    std::unique_ptr<Seen[]> seen_;
    std::vector<std::vector<char16_t>> rooms_;
    std::vector<QString> kept_;
    std::int64_t next_ = 1;
    std::uint32_t row_ = 0;
};

// A field of the row handed over, as readAs gives it a value.
struct FieldOfRow {
    RawField& f;
    StatementTexts& texts;
    size_t c;
    Kind kind;
    void null() { f.null = true; }
    void whole(std::int64_t n) { f = {false, n, {}}; }
    void real(double x) { f = {false, std::bit_cast<std::int64_t>(x), {}}; }
    bool text(const char* p, int n)
    {
        texts.text(c, p, n, f);
        return true;
    }
    // As the store keeps a value of the column's kind (RowStore::add), and refuses one of
    // another kind.
    void value(const Value& v)
    {
        const Value::Variant& x = v.variant();
        if (v.isNull()) {
            f.null = true;
            return;
        }
        if (const auto* n = std::get_if<std::int64_t>(&x);
            n && (kind == Kind::Byte || kind == Kind::Short || kind == Kind::Integer))
            whole(*n);
        else if (const auto* d = std::get_if<double>(&x); d && (kind == Kind::Single || kind == Kind::Double))
            real(*d);
        else if (const auto* m = std::get_if<Currency>(&x); m && kind == Kind::Currency)
            whole(m->raw());
        else if (const auto* t = std::get_if<QString>(&x); t && isTextKind(kind))
            texts.text(c, *t, f);
        else if (const auto* day = std::get_if<QDate>(&x); day && kind == Kind::Date)
            whole(day->toJulianDay());
        else
            throw DataError(QStringLiteral("wartość innego rodzaju niż kolumna nr %1").arg(c));
    }
};

} // namespace

} // namespace db::rsdetail

namespace db {

std::vector<FieldInfo> fieldsOf(const Recordset& rs)
{
    std::vector<FieldInfo> fields;
    fields.reserve(size_t(rs.fieldCount()));
    for (int i = 0; i < rs.fieldCount(); ++i)
        fields.push_back(rs.fieldInfo(i));
    return fields;
}

std::vector<FieldInfo> readQueryRows(Database& db, const QString& sql, const std::vector<Value>& params,
                                     const std::vector<FieldInfo>& kinds, QueryRowReader& reader)
{
    using namespace rsdetail;
    sqlite3* c = detail::handleOf(db);
    if (!c)
        throw DataError(QStringLiteral("Brak połączenia z bazą danych"), sql);
    const auto throughARecordset = [&] {
        Recordset rs;
        rs.openQuery(db, sql, params, kinds);
        std::vector<FieldInfo> fields = fieldsOf(rs);
        reader.fields(fields);
        rs.readRows(reader);
        return fields;
    };
    const Prepared st = prepared(db, c, sql, params);
    if (sqlite3_stmt_readonly(st.get()) == 0)
        return throughARecordset();
    // The fields as a recordset's first reading settles them: false where a column's kind
    // only its values tell.
    std::vector<FieldInfo> fields;
    std::vector<Kind> kindOf;
    const auto described = [&] {
        const int n = sqlite3_column_count(st.get());
        const QStringList names = columnNames(st.get());
        fields.assign(size_t(n), FieldInfo{});
        kindOf.assign(size_t(n), Kind::Text);
        for (int i = 0; i < n; ++i) {
            fields[size_t(i)].name = names[i];
            if (!kindBeforeValues(fields[size_t(i)], detail::columnKind(st.get(), i), kinds, nullptr))
                return false;
            kindOf[size_t(i)] = fields[size_t(i)].kind;
        }
        return true;
    };
    if (!described())
        return throughARecordset();
    sqlite3_mutex* mutex = sqlite3_db_mutex(c);
    sqlite3_mutex_enter(mutex);
    std::unique_ptr<sqlite3_mutex, void (*)(sqlite3_mutex*)> held(mutex, sqlite3_mutex_leave);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failed(db, c, sql);
    // When another program changed the structure since the connection last read it, SQLite
    // prepared the statement again inside that step: its columns are described anew (as a
    // recordset reads such a query once more).
    if (sqlite3_stmt_status(st.get(), SQLITE_STMTSTATUS_REPREPARE, 0) != 0 && !described()) {
        held.reset();
        return throughARecordset();
    }
    reader.fields(fields);
    const size_t n = fields.size();
    std::vector<RawField> row(n);
    StatementTexts texts(n);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st.get())) {
        texts.nextRow();
        for (size_t i = 0; i < n; ++i) {
            FieldOfRow to{row[i], texts, i, kindOf[i]};
            readAs(sqlite3_column_value(st.get(), int(i)), kindOf[i], to);
        }
        reader.rawRow(row.data());
    }
    if (rc != SQLITE_DONE)
        failed(db, c, sql);
    return fields;
}

} // namespace db
