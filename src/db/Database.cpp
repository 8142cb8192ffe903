#include "db/Database.h"

#include "db/DataError.h"
#include "db/FileNames.h"
#include "db/NetworkJournal.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"
#include "db/StoredDay.h"
#include "db/StoredValue.h"
#include "db/TempTable.h"
#include "db/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace db {

namespace {

std::atomic<int> connectionCounter{0};

// A table made by "CREATE TABLE name" without columns holds this one column until its
// first column is added (SQLite has no table without columns).
const QString placeholderColumn = QStringLiteral("MORWIK_BRAK_POL");

bool isConstraintWord(const detail::SqlToken& t)
{
    return t.isWord(u"CONSTRAINT") || t.isWord(u"PRIMARY") || t.isWord(u"UNIQUE") || t.isWord(u"CHECK")
           || t.isWord(u"FOREIGN");
}

struct Replacement {
    int begin;
    int end;
    QString text;
};

QString applyReplacements(QString s, std::vector<Replacement> r)
{
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.begin > b.begin; });
    for (const auto& x : r)
        s.replace(x.begin, x.end - x.begin, x.text);
    return s;
}

// The one translation a column definition needs: the type word MEMO is declared
// "MEMO TEXT", so that SQLite keeps texts as written ("007"). A column must have a type
// (SQLite alone would take one without and give it no kind).
void translateType(const std::vector<detail::SqlToken>& t, int nameTok, int last, std::vector<Replacement>& out)
{
    const auto [first, end] = detail::typeSpan(t, nameTok, last);
    if (first == end)
        throw DataError(QStringLiteral("Brak typu pola %1").arg(t[nameTok].ident()));
    if (first < end && t[first].isWord(u"MEMO") && !(first + 1 < end && t[first + 1].isWord(u"TEXT")))
        out.push_back({t[first].begin, t[first].end, QStringLiteral("MEMO TEXT")});
}

// SQLite makes a lone key column declared exactly INTEGER the table's row id: its values
// would become the row ids, and widening a key to INTEGER would renumber every row under
// the recordsets that write by row id. Such a key is declared INT instead (the same kind,
// read back as INTEGER), so a key never becomes the row id through the kind words.
void keepRowIds(const std::vector<detail::SqlToken>& t, int open, std::vector<Replacement>& out)
{
    int close = 0;
    const auto items = detail::parenItems(t, open, &close);
    std::vector<std::pair<QString, std::pair<int, int>>> columns; // name -> type span
    QStringList keys;
    for (const auto& [first, last] : items) {
        if (isConstraintWord(t[first])) {
            if (t[first].isWord(u"PRIMARY"))
                for (int i = first; i < last; ++i)
                    if (t[i].isPunct(QLatin1Char('('))) {
                        int end = 0;
                        for (const auto& [kf, kl] : detail::parenItems(t, i, &end))
                            keys.append(t[kf].ident());
                        break;
                    }
            continue;
        }
        columns.push_back({t[first].ident(), detail::typeSpan(t, first, last)});
        for (int i = first + 1; i + 1 < last; ++i)
            if (t[i].isWord(u"PRIMARY") && t[i + 1].isWord(u"KEY"))
                keys.append(t[first].ident());
    }
    if (keys.size() != 1)
        return;
    for (const auto& [name, span] : columns)
        if (detail::sameName(name, keys.front()) && span.second - span.first == 1 && t[span.first].isWord(u"INTEGER"))
            out.push_back({t[span.first].begin, t[span.first].end, QStringLiteral("INT")});
}

// Index of the token after a possibly schema-qualified name starting at `i`.
int skipName(const std::vector<detail::SqlToken>& t, int i)
{
    if (i + 2 < int(t.size()) && t[i + 1].isPunct(QLatin1Char('.')))
        return i + 3;
    return i + 1;
}

} // namespace

namespace detail {

QVariant forQtBinding(const Value& v)
{
    QVariant x = toSql(v);
    if (x.typeId() == QMetaType::QString) {
        const QString s = x.toString();
        if (s.startsWith(QChar(0xFEFF)) || s.startsWith(QChar(0xFFFE)))
            x = QString(QChar(0xFEFF)) + s;
    }
    return x;
}

sqlite3* handleOf(QSqlDatabase& c)
{
    const QVariant h = c.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

sqlite3* handleOf(Database& db) { return handleOf(db.connection()); }

QString fileOf(sqlite3* c)
{
    const char* f = c ? sqlite3_db_filename(c, "main") : nullptr;
    return f ? QFile::decodeName(f) : QString();
}

namespace {

// "yyyy-mm-dd" of a date of the years 1 to 9999 written at `out` (false for any other date).
bool tenCharacters(const QDate& d, char* out)
{
    int y = 0, m = 0, dd = 0;
    d.getDate(&y, &m, &dd);
    if (y < 1 || y > 9999)
        return false;
    const char t[10] = {char('0' + y / 1000),
                        char('0' + y / 100 % 10),
                        char('0' + y / 10 % 10),
                        char('0' + y % 10),
                        '-',
                        char('0' + m / 10),
                        char('0' + m % 10),
                        '-',
                        char('0' + dd / 10),
                        char('0' + dd % 10)};
    std::memcpy(out, t, 10);
    return true;
}

} // namespace

QString dateText(const QDate& d)
{
    char t[10];
    if (!tenCharacters(d, t))
        return d.toString(u"yyyy-MM-dd");
    return QString::fromLatin1(t, 10);
}

namespace {

// Lets the guard's own statement through the authorizer while it is prepared and run.
class ControlAllowed {
public:
    explicit ControlAllowed(bool& allowed) : allowed_(allowed), before_(allowed) { allowed_ = true; }
    ~ControlAllowed() { allowed_ = before_; }
    ControlAllowed(const ControlAllowed&) = delete;
    ControlAllowed& operator=(const ControlAllowed&) = delete;

private:
    bool& allowed_;
    bool before_;
};

// A statement beginning or ending a transaction or a savepoint, sent by anything but a guard.
DataError controlRefused(const QString& sql)
{
    return DataError(QStringLiteral("Transakcję rozpoczyna i kończy tylko strażnik transakcji"), sql)
        .withKind(DataError::Kind::Guarded);
}

bool isVacuum(const QString& sql)
{
    try {
        const std::vector<SqlToken> first = tokenize(sql, 1);
        return !first.empty() && first.front().isWord(u"VACUUM");
    } catch (const DataError&) {
        return false; // SQLite prepares no such text
    }
}

[[noreturn]] void failedStatement(sqlite3* c, int rc, const QString& sql)
{
    const int code = c ? sqlite3_extended_errcode(c) : rc;
    const QString text = c ? QString::fromUtf8(sqlite3_errmsg(c)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw DataError::fromSqlite(code != SQLITE_OK ? code : rc, text, sql, fileOf(c), c);
}

} // namespace

void nothingFollows(sqlite3* c, QByteArrayView rest, const QString& sql)
{
    for (rest = rest.trimmed(); !rest.isEmpty(); rest = rest.trimmed()) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(c, rest.data(), int(rest.size()), &st, &tail);
        const bool statement = st != nullptr;
        sqlite3_finalize(st);
        if (rc != SQLITE_OK)
            failedStatement(c, rc, sql);
        if (statement || !tail || tail <= rest.data())
            throw DataError(QStringLiteral("Nie można wykonać kilku poleceń naraz"), sql);
        rest = rest.sliced(tail - rest.data());
    }
}

Statement::Statement(sqlite3* c, const QString& sql, Database* owner) : c_(c), owner_(owner), sql_(sql)
{
    if (!c_)
        throw DataError(QStringLiteral("Brak połączenia z bazą danych"), sql);
    prepare();
}

void Statement::prepare()
{
    const void* tail = nullptr;
    const auto* text = reinterpret_cast<const QChar*>(sql_.utf16());
    const auto once = [&] {
        if (owner_)
            owner_->takeControlSeen(); // what the authorizer saw of an earlier text is not this one's
        sqlite3_finalize(st_);
        st_ = nullptr;
        return sqlite3_prepare16_v2(c_, text, int(sql_.size() * sizeof(char16_t)), &st_, &tail);
    };
    const int rc = owner_ ? owner_->withNames(sql_, once) : once();
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        if (owner_ && owner_->takeControlSeen() && !owner_->controlAllowed())
            throw controlRefused(sql_);
        if (owner_)
            throw owner_->statementError(c_, rc, sql_);
        failedStatement(c_, rc, sql_);
    }
    if (!st_) // only blanks or a comment: nothing to run
        throw DataError(QStringLiteral("Puste polecenie"), sql_);
    // one statement at a time: a text that goes on after the first is refused whole
    const auto* rest = static_cast<const QChar*>(tail);
    const QStringView after = QStringView(rest, text + sql_.size() - rest).trimmed();
    if (!after.isEmpty() && after != QLatin1String(";")) {
        try {
            nothingFollows(c_, after.toUtf8(), sql_);
        } catch (...) {
            sqlite3_finalize(st_);
            st_ = nullptr;
            throw;
        }
    }
    preparations_ = sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0);
    control_ = owner_ && owner_->takeControlSeen();
    // as SQLite reads the text: blanks and comments before the word, any letter case
    vacuum_ = isVacuum(sql_);
    known_.assign(size_t(std::max(sqlite3_bind_parameter_count(st_), 0)), Known{}); // none bound: NULL
}

void Statement::prepareAgain()
{
    if (begun_)
        return; // a run under way was checked by SQLite at its first step
    sqlite3_stmt* old = st_;
    st_ = nullptr;
    try {
        prepare();
    } catch (...) {
        // the table is gone or changed beyond this text: the old preparation stays, and its
        // next step reports what SQLite finds
        st_ = old;
        throw;
    }
    sqlite3_finalize(old);
    if (kinds_)
        *kinds_ = readKinds();
    if (names_)
        *names_ = readNames();
}

void Statement::describeIfPreparedAgain()
{
    if (!kinds_ && !names_)
        return; // nothing described yet: the first asking reads the preparation as it is then
    const int n = sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (n == preparations_)
        return;
    preparations_ = n;
    // refilled in place: a caller's reference (RowCursor) reads the new description
    if (kinds_)
        *kinds_ = readKinds();
    if (names_)
        *names_ = readNames();
}

Statement::~Statement() { sqlite3_finalize(st_); }

char* Statement::textRoom(size_t bytes)
{
    if (bytes > TextRoom - textsUsed_)
        return nullptr;
    if (!texts_)
        texts_ = std::make_unique<char[]>(TextRoom);
    return texts_.get() + textsUsed_;
}

int Statement::bindText(int i, const QString& t)
{
    // "" is an empty text, never NULL: SQLite takes a non-null pointer of length 0
    if (t.isEmpty())
        return sqlite3_bind_text(st_, i + 1, "", 0, SQLITE_STATIC);
    // Bound as UTF-8, the form the file keeps: a text bound as UTF-16 would lose a first
    // U+FEFF, which SQLite takes for a byte order mark. A short text is encoded into the
    // statement's room for this run's texts, which stays as it is until the statement is
    // reset (finish, reuse) and bound anew; a longer one is handed to SQLite, which frees
    // it (also when the binding fails).
    const size_t most = size_t(t.size()) * 3;
    if (char* room = textRoom(most)) {
        // a text of ASCII alone (most of them) is its own UTF-8
        const auto* u = reinterpret_cast<const char16_t*>(t.constData());
        qsizetype n = 0;
        for (; n < t.size() && u[n] < 0x80; ++n)
            room[n] = char(u[n]);
        const char* end = n == t.size() ? room + n : utf8_.appendToBuffer(room, t);
        textsUsed_ += size_t(end - room);
        return sqlite3_bind_text64(st_, i + 1, room, sqlite3_uint64(end - room), SQLITE_STATIC, SQLITE_UTF8);
    }
    auto* p = static_cast<char*>(std::malloc(most));
    if (!p)
        throw std::bad_alloc();
    const char* end = utf8_.appendToBuffer(p, t);
    return sqlite3_bind_text64(
        st_, i + 1, p, sqlite3_uint64(end - p), [](void* x) { std::free(x); }, SQLITE_UTF8);
}

int Statement::bindDate(int i, const QDate& d)
{
    // "yyyy-mm-dd" written straight into the room for texts
    char* room = textRoom(10);
    if (!room || !tenCharacters(d, room))
        return bindText(i, dateText(d));
    textsUsed_ += 10;
    return sqlite3_bind_text64(st_, i + 1, room, 10, SQLITE_STATIC, SQLITE_UTF8);
}

namespace {

// A text of at most 8 characters of ASCII other than U+0000, as its bytes in a number (the
// rest zero, so that its length is where they start): such a text bound is kept beside the
// statement. nullopt for any other text.
std::optional<std::int64_t> shortAscii(const QString& t)
{
    if (t.size() > 8)
        return std::nullopt;
    char bytes[8] = {};
    const auto* u = reinterpret_cast<const char16_t*>(t.constData());
    for (qsizetype n = 0; n < t.size(); ++n) {
        if (u[n] == 0 || u[n] >= 0x80)
            return std::nullopt;
        bytes[n] = char(u[n]);
    }
    std::int64_t packed = 0;
    std::memcpy(&packed, bytes, 8);
    return packed;
}

} // namespace

void Statement::bindAnew(int i, const Value& v)
{
    const auto& x = v.variant();
    Known* k = size_t(i) < known_.size() ? &known_[size_t(i)] : nullptr;
    const bool keeps = k && !begun_; // SQLite refuses a binding while a run is under way
    // the value is bound already as it would be bound now
    const auto same = [&](Known::What what, std::int64_t n) { return keeps && k->what == what && k->v == n; };
    Known::What what = Known::Unknown;
    std::int64_t noted = 0;
    int rc = SQLITE_OK;
    switch (v.type()) {
    case ValueType::Null:
        if (same(Known::Null, 0))
            return;
        what = Known::Null;
        rc = sqlite3_bind_null(st_, i + 1);
        break;
    case ValueType::Int:
    case ValueType::Money: {
        const std::int64_t n =
            v.type() == ValueType::Int ? *std::get_if<std::int64_t>(&x) : std::get_if<Currency>(&x)->raw();
        if (same(Known::Int, n))
            return;
        what = Known::Int;
        noted = n;
        rc = sqlite3_bind_int64(st_, i + 1, n);
        break;
    }
    case ValueType::Double:
        rc = sqlite3_bind_double(st_, i + 1, *std::get_if<double>(&x));
        break;
    case ValueType::Text: {
        const QString& t = *std::get_if<QString>(&x);
        const std::optional<std::int64_t> packed = keeps ? shortAscii(t) : std::nullopt;
        if (!packed) {
            rc = bindText(i, t);
            break;
        }
        if (same(Known::ShortText, *packed))
            return;
        // bound from its place beside the statement, which holds it until bound anew; "" is
        // an empty text (a pointer of length 0), never NULL
        k->v = *packed;
        what = Known::ShortText;
        noted = *packed;
        rc = sqlite3_bind_text64(st_, i + 1, reinterpret_cast<const char*>(&k->v), sqlite3_uint64(t.size()),
                                 SQLITE_STATIC, SQLITE_UTF8);
        break;
    }
    case ValueType::Date: {
        const QDate& d = *std::get_if<QDate>(&x);
        const std::int64_t day = d.toJulianDay();
        if (same(Known::Date, day))
            return;
        // bound from its place beside the statement, as a short text is
        if (keeps && tenCharacters(d, k->date)) {
            what = Known::Date;
            noted = day;
            rc = sqlite3_bind_text64(st_, i + 1, k->date, 10, SQLITE_STATIC, SQLITE_UTF8);
        } else {
            rc = bindDate(i, d);
        }
        break;
    }
    }
    if (k)
        note(*k, rc, what, noted);
    if (rc != SQLITE_OK)
        failedStatement(c_, rc, sql_);
}

void Statement::bindWhole(int i, Known& k, bool null, std::int64_t n)
{
    const int rc = null ? sqlite3_bind_null(st_, i + 1) : sqlite3_bind_int64(st_, i + 1, n);
    note(k, rc, null ? Known::Null : Known::Int, n);
    if (rc != SQLITE_OK)
        failedStatement(c_, rc, sql_);
}

void Statement::bindRow(const std::vector<Value>& vals, int skip)
{
    const Value* const first = vals.data();
    const Value* const end = first + vals.size();
    const Value* const left = skip >= 0 && size_t(skip) < vals.size() ? first + skip : end; // the value left out
    const size_t n = vals.size() - (left != end ? 1 : 0);
    int at = 0;
    if (begun_ || known_.size() < n) {
        for (const Value* p = first; p != end; ++p)
            if (p != left)
                bind(at++, *p);
        return;
    }
    // a row's values are mostly NULLs, whole numbers and money, many of them as the last row
    // bound them: each told from its note and bound here, the others as bindAnew binds them
    Known* k = known_.data();
    const auto some = [&](const Value* from, const Value* to) {
        for (const Value* p = from; p != to; ++p, ++k, ++at) {
            switch (p->type()) {
            case ValueType::Null:
                if (k->what != Known::Null)
                    bindWhole(at, *k, true, 0);
                break;
            case ValueType::Int:
                if (const std::int64_t x = *std::get_if<std::int64_t>(&p->variant());
                    k->what != Known::Int || k->v != x)
                    bindWhole(at, *k, false, x);
                break;
            case ValueType::Money:
                if (const std::int64_t x = std::get_if<Currency>(&p->variant())->raw();
                    k->what != Known::Int || k->v != x)
                    bindWhole(at, *k, false, x);
                break;
            default:
                bindAnew(at, *p);
                break;
            }
        }
    };
    some(first, left);
    if (left != end)
        some(left + 1, end);
}

void Statement::bindStored(int i, sqlite3_value* v)
{
    if (size_t(i) < known_.size())
        known_[size_t(i)].what = Known::Unknown;
    int rc = SQLITE_OK;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        rc = sqlite3_bind_int64(st_, i + 1, sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        rc = sqlite3_bind_double(st_, i + 1, sqlite3_value_double(v));
        break;
    case SQLITE_NULL:
        rc = sqlite3_bind_null(st_, i + 1);
        break;
    case SQLITE_TEXT: {
        // its UTF-8 bytes copied into the room for this run's texts (bindText), where it fits
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        if (char* room = text ? textRoom(size_t(n)) : nullptr) {
            std::memcpy(room, text, size_t(n));
            textsUsed_ += size_t(n);
            rc = sqlite3_bind_text64(st_, i + 1, room, sqlite3_uint64(n), SQLITE_STATIC, SQLITE_UTF8);
        } else {
            rc = sqlite3_bind_value(st_, i + 1, v);
        }
        break;
    }
    default:
        // an empty BLOB has no bytes to point at, and bound from none it would be a NULL
        rc = sqlite3_value_bytes(v) == 0 ? sqlite3_bind_zeroblob(st_, i + 1, 0) : sqlite3_bind_value(st_, i + 1, v);
    }
    if (rc != SQLITE_OK)
        failedStatement(c_, rc, sql_);
}

void Statement::bindAll(const std::vector<Value>& params)
{
    if (sqlite3_bind_parameter_count(st_) != int(params.size()))
        throw DataError(QStringLiteral("Liczba wartości nie zgadza się z liczbą znaków ?"), sql_);
    for (int i = 0; i < int(params.size()); ++i)
        bind(i, params[i]);
}

bool Statement::step()
{
    // a guard's statement, kept prepared: run again only by a guard
    if (control_ && !owner_->controlAllowed())
        throw controlRefused(sql_);
    // VACUUM runs a transaction of its own inside (a BEGIN the authorizer sees)
    std::optional<ControlAllowed> vacuuming;
    if (vacuum_ && owner_)
        vacuuming.emplace(owner_->controlAllowed_);
    // a step that prepares the statement again (another program changed the schema) may want
    // the file's names read (Database::withNames): before its first row
    const bool first = !begun_;
    const auto once = [&] {
        if (first)
            sqlite3_reset(st_);
        return sqlite3_step(st_);
    };
    const int rc = owner_ && first ? owner_->withNames(sql_, once, true) : sqlite3_step(st_);
    if (!begun_) {
        // SQLite prepares a statement again only at the first step of a run
        begun_ = true;
        describeIfPreparedAgain();
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // told before the reset, which would end SQLite's word of it
    const DataError e = owner_ ? owner_->statementError(c_, rc, sql_)
                               : DataError::fromSqlite(sqlite3_extended_errcode(c_),
                                                       QString::fromUtf8(sqlite3_errmsg(c_)), sql_, fileOf(c_), c_);
    sqlite3_reset(st_);
    begun_ = false;
    if (owner_ && e.cause() == common::FailureCause::ReadOnly)
        owner_->refusedAsReadOnly();
    throw e;
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::finish()
{
    sqlite3_reset(st_);
    begun_ = false;
    clearValues();
}

void Statement::reuse()
{
    sqlite3_reset(st_);
    begun_ = false;
    reused_ = true;
    textsUsed_ = 0; // the values bound into it are bound anew before the next run
}

void Statement::clearValues()
{
    sqlite3_clear_bindings(st_);
    std::fill(known_.begin(), known_.end(), Known{});
    reused_ = false;
    textsUsed_ = 0;
}

int Statement::columnCount() const { return sqlite3_column_count(st_); }

Value storedColumn(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return Value();
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(st, i));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        return Value(textFromUtf8(p, sqlite3_column_bytes(st, i)));
    }
    default: {
        // Texts are stored as UTF-8: decoded once here, not first by SQLite into UTF-16.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        return Value(n == 0 ? QStringLiteral("") : textFromUtf8(p, n));
    }
    }
}

// A stored text of n bytes as a text of its own: "" and a text of one printable ASCII letter
// (a flag, a mark) shared, not made anew at every reading.
QString storedText(const char* p, int n)
{
    if (n == 1 && p[0] >= 0x20 && p[0] < 0x7F) {
        static const std::array<QString, 0x7F - 0x20> letters = [] {
            std::array<QString, 0x7F - 0x20> l;
            for (std::size_t c = 0; c < l.size(); ++c)
                l[c] = QString(QChar(char16_t(0x20 + c)));
            return l;
        }();
        return letters[std::size_t(p[0] - 0x20)];
    }
    return n == 0 ? QStringLiteral("") : textFromUtf8(p, n);
}

Value storedColumn(sqlite3_stmt* st, int i, const std::optional<Kind>& kind)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return Value();
    case SQLITE_INTEGER:
        if (!kind || *kind == Kind::Byte || *kind == Kind::Short || *kind == Kind::Integer)
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, i)));
        if (*kind == Kind::Currency)
            return Value(Currency::fromRaw(sqlite3_column_int64(st, i)));
        break;
    case SQLITE_FLOAT:
        if (!kind || *kind == Kind::Single || *kind == Kind::Double)
            return Value(sqlite3_column_double(st, i));
        break;
    case SQLITE_TEXT:
        if (!kind || isTextKind(*kind)) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return Value(storedText(p, sqlite3_column_bytes(st, i)));
        }
        break;
    default:
        break;
    }
    return kind ? fromStored(storedColumn(st, i), *kind) : storedColumn(st, i);
}

Value Statement::column(int i) const { return storedColumn(st_, i); }

std::vector<std::optional<Kind>> Statement::readKinds() const
{
    std::vector<std::optional<Kind>> k;
    for (int i = 0; i < columnCount(); ++i) {
        const auto known = columnKind(st_, i);
        k.push_back(known ? std::optional<Kind>(known->kind) : std::nullopt);
    }
    return k;
}

QStringList Statement::readNames() const
{
    QStringList n;
    for (int i = 0; i < columnCount(); ++i)
        n << QString::fromUtf8(sqlite3_column_name(st_, i));
    return n;
}

const std::vector<std::optional<Kind>>& Statement::kinds()
{
    if (!kinds_)
        kinds_ = readKinds();
    return *kinds_;
}

const QStringList& Statement::names()
{
    if (!names_)
        names_ = readNames();
    return *names_;
}

long long Statement::changes() const { return sqlite3_changes(c_); }

long long Statement::lastInsertId() const { return sqlite3_last_insert_rowid(c_); }

Statement& runStored(Database& db, const QString& sql, const std::vector<Value>& params)
{
    Statement& st = db.preparedStatement(sql);
    st.bindAll(params);
    return st;
}

bool isDefinition(const QString& sql)
{
    const QStringView t = QStringView(sql).trimmed();
    for (const char* w : {"CREATE", "DROP", "ALTER"})
        if (t.startsWith(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

// Savepoints nest strictly (each lives for one scope), so one name serves them all:
// RELEASE and ROLLBACK TO act on the innermost savepoint of that name, and the three
// statements are prepared once per connection.
namespace {
const QString savepointName = QStringLiteral("morwik_sp");
}

Savepoint::Savepoint(Database& db) : db_(db), began_(beginWriteLevel(db, savepointName)) {}

Savepoint::~Savepoint()
{
    if (done_ || !db_.isOpen())
        return;
    db_.noteRollback();
    undoWriteLevel(db_, savepointName, began_);
}

void Savepoint::release()
{
    releaseWriteLevel(db_, savepointName, began_);
    done_ = true;
}

std::optional<KindDecl> columnKind(sqlite3_stmt* st, int i)
{
    const auto utf16 = [](const void* p) {
        return p ? QString::fromUtf16(static_cast<const char16_t*>(p)) : QString();
    };
    // the table and column SQLite traces the result column to (none for a computed one)
    const QString table = utf16(sqlite3_column_table_name16(st, i));
    if (!table.isEmpty())
        if (const auto defined = definedColumn(table, utf16(sqlite3_column_origin_name16(st, i))))
            return KindDecl{defined->kind, defined->size};
    const char* declared = sqlite3_column_decltype(st, i);
    return declared ? parseDeclaration(QString::fromUtf8(declared)) : std::nullopt;
}

} // namespace detail

QVariant toSql(const Value& v)
{
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QVariant();
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return QVariant(qlonglong(x));
            else if constexpr (std::is_same_v<T, double>)
                return QVariant(x);
            else if constexpr (std::is_same_v<T, Currency>)
                return QVariant(qlonglong(x.raw()));
            else if constexpr (std::is_same_v<T, QString>)
                return QVariant(x.isNull() ? QStringLiteral("") : x); // a null QString would bind NULL
            else
                return QVariant(detail::dateText(x));
        },
        v.variant());
}

std::unique_ptr<Database> Database::openPath(const QString& path)
{
    useNetworkVfs(); // before the first connection: no file over a network gets shared memory
    std::unique_ptr<Database> d(new Database);
    d->path_ = path;
    d->connName_ = QStringLiteral("morwik_db_%1").arg(++connectionCounter);
    d->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connName_);
    d->db_.setDatabaseName(path);
    d->openConnection();
    return d;
}

namespace {

// A database reached over a network that is kept for one computer (db/NetworkJournal.h): in
// the write-ahead log, with log files beside it, or with a journal that would put it back in
// the log. The clerk makes it shared once, with the program closed at every desk.
[[noreturn]] void refuseOverNetwork(QSqlDatabase& c, const QString& path, bool readOnly)
{
    c.close();
    throw keptForOneComputer(path, readOnly);
}

} // namespace

void Database::openConnection()
{
    forgetNames(); // of the connection closed
    ++opening_;
    ++writeEnds_;
    if (!db_.open()) {
        // SQLite's code kept with its text, so that a tool speaking Polish on every line words it
        const DataError cause = DataError::fromSql(db_.lastError());
        throw DataError::fromSqlite(cause.sqliteCode(),
                                    QStringLiteral("Nie można otworzyć bazy danych %1: %2").arg(path_, cause.message()),
                                    {}, path_);
    }
    setUpConnection();
    // the one rule by which the program's statements compare a stored date (db/StoredDay.h)
    if (sqlite3* h = detail::handleOf(*this); h && !detail::addStoredDay(h))
        throw DataError::fromSqlite(sqlite3_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), {}, path_);
    // The journal is looked at before SQLite reads the file: over a network a file kept for
    // one computer is refused before SQLite could enter its log or roll a journal back.
    const OpeningCheck check = checkOpening(detail::handleOf(*this));
    if (check.journal == JournalOnOpening::Refuse)
        refuseOverNetwork(db_, path_, check.readOnly);
    // A file that is not a database fails here rather than at the first recordset; one whose
    // names cannot be read as SQLite resolves them (FileNames) is refused before any row of it
    // is read.
    scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    try {
        fileNames();
    } catch (const DataError& e) {
        // a file that cannot be read or written now is told by the statement that needs it
        if (e.cause() != common::FailureCause::Other && e.cause() != common::FailureCause::Corrupt)
            forgetNames();
        else
            throw;
    }
    // Whatever the first read found (a log or a journal the look before it did not see), a
    // connection over a network that SQLite has put in the log is closed at once: SQLite's
    // own close folds back and removes only a log no other program holds.
    if (check.network
        && scalar(QStringLiteral("PRAGMA journal_mode")).toText().compare(QLatin1String("wal"), Qt::CaseInsensitive)
               == 0) {
        forgetStatements();
        forgetNames();
        refuseOverNetwork(db_, path_, false);
    }
    // Another program's lock is waited for up to 5 s before it is reported. A new file on a
    // local disk starts in the write-ahead log; an existing one keeps its mode, and one
    // reached over a network is never in the log (db/NetworkJournal.h). Commits are
    // synchronised in full either way: a committed save survives a power cut. The log lives
    // beside the file while it is open and is folded back and removed when the last
    // connection closes. An in-memory database keeps its own journal.
    // (each on the one statement path, as every statement of the program)
    scalar(QStringLiteral("PRAGMA busy_timeout = 5000"));
    if (check.journal == JournalOnOpening::StartInWal)
        scalar(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // a page of another program's file is checked as it is read, and never mapped into memory
    exec(QStringLiteral("PRAGMA cell_size_check = ON"));
    scalar(QStringLiteral("PRAGMA mmap_size = 0"));
}

namespace {

bool writable(const QString& file) { return ::access(QFile::encodeName(file).constData(), W_OK) == 0; }

bool mayWrite(const QString& file)
{
    return writable(file) || (!QFileInfo::exists(file) && writable(QFileInfo(file).absolutePath()));
}

} // namespace

namespace {

// Copies schema `from` of `source` whole into schema `to` of `target` by SQLite's online
// backup: its pages as they are, so every table keeps its rows, row ids and indexes. The
// target, empty, first takes the source's page size (an empty database in memory copies only
// pages of its own size). False where it could not be copied.
bool copySchema(sqlite3* target, const char* to, sqlite3* source, const char* from, int pageSize)
{
    const QByteArray size = QByteArrayLiteral("PRAGMA ") + to + ".page_size = " + QByteArray::number(pageSize);
    sqlite3_exec(target, size.constData(), nullptr, nullptr, nullptr);
    sqlite3_backup* b = sqlite3_backup_init(target, to, source, from);
    if (!b)
        return false;
    const int step = sqlite3_backup_step(b, -1);
    return sqlite3_backup_finish(b) == SQLITE_OK && step == SQLITE_DONE;
}

} // namespace

void Database::restoreKeptTemp()
{
    if (!keptTemp_)
        return;
    if (!copySchema(detail::handleOf(*this), "temp", keptTemp_.get(), "main", keptTempPage_))
        throw DataError::fromSqlite(sqlite3_errcode(detail::handleOf(*this)),
                                    QString::fromUtf8(sqlite3_errmsg(detail::handleOf(*this))), {}, path_);
    keptTemp_.reset();
    forgetStatements();
}

void Database::reopenIfRefusedAsReadOnly()
{
    restoreKeptTemp();
    // SQLite keeps what it found when it opened the file and its log: a connection that
    // opened them while they could not be written refuses every write until it is opened
    // again. Once the files can be written, the connection is opened anew, between two
    // transactions with no statement running; the recordsets keep their rows, and the
    // stored statements are prepared again on the new connection.
    if (!refusedAsReadOnly_ || !db_.isOpen())
        return;
    sqlite3* h = detail::handleOf(*this);
    if (!h || !sqlite3_get_autocommit(h))
        return;
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        if (sqlite3_stmt_busy(st))
            return;
    if (!writable(path_) || !mayWrite(path_ + QStringLiteral("-wal")) || !mayWrite(path_ + QStringLiteral("-shm")))
        return;
    refusedAsReadOnly_ = false;
    const auto pragma = [h](const char* sql) {
        sqlite3_stmt* st = nullptr;
        int v = 0;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    };
    if (pragma("PRAGMA query_only") != 0)
        return;                                     // refused by the connection's own setting, not by the files
    const int wait = pragma("PRAGMA busy_timeout"); // as the program last set it
    // The connection's own temporary tables (this desk's records of the yearly forms and its
    // printouts' work tables, core/TabeleRobocze.h) go over to the new connection as they
    // are: a window open on a form goes on reaching its own record, never one made again from
    // the file's rows. Where they cannot be kept, the connection is not opened again (its
    // writes go on being refused); where the new one cannot take them, they are kept and
    // given to it before its next statement.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> temp(nullptr, &sqlite3_close);
    int page = 0;
    if (pragma("SELECT count(*) FROM temp.sqlite_master") > 0) {
        page = pragma("PRAGMA temp.page_size");
        sqlite3* t = nullptr;
        const bool opened =
            sqlite3_open_v2(":memory:", &t, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
        temp.reset(t);
        if (!opened || !copySchema(t, "main", h, "temp", page)) {
            refusedAsReadOnly_ = true;
            return;
        }
    }
    forgetStatements();
    forgetNames(); // its kept statement too, before the connection closes
    db_.close();
    openConnection();
    scalar(QStringLiteral("PRAGMA busy_timeout = %1").arg(wait));
    keptTemp_ = std::move(temp);
    keptTempPage_ = page;
    restoreKeptTemp();
}

std::unique_ptr<Database> Database::openExisting(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile())
        throw DataError(QStringLiteral("Nie znaleziono pliku bazy danych %1").arg(path));
    return openPath(fi.absoluteFilePath());
}

std::unique_ptr<Database> Database::openOrCreate(const QString& path) { return openPath(path); }

std::unique_ptr<Database> Database::openMemory() { return openPath(QStringLiteral(":memory:")); }

Database::~Database()
{
    close();
    db_ = QSqlDatabase();
    if (!connName_.isEmpty())
        QSqlDatabase::removeDatabase(connName_);
}

bool Database::isOpen() const { return db_.isOpen(); }

bool Database::isReadOnly()
{
    sqlite3* h = detail::handleOf(*this);
    return h && sqlite3_db_readonly(h, "main") == 1;
}

void Database::close()
{
    // Recordsets close themselves and detach; no guard can put them back afterwards.
    for (Recordset* rs : attached_) {
        if (current_)
            current_->forget(*rs);
        rs->discardUndo();
    }
    while (!attached_.empty())
        attached_.back()->close();
    current_ = nullptr;
    forgetStatements();
    forgetNames();
    if (db_.isOpen())
        db_.close();
}

void Database::attach(Recordset* rs)
{
    if (std::find(attached_.begin(), attached_.end(), rs) == attached_.end())
        attached_.push_back(rs);
}

void Database::detach(Recordset* rs)
{
    attached_.erase(std::remove(attached_.begin(), attached_.end(), rs), attached_.end());
}

detail::Statement& Database::preparedStatement(const QString& sql)
{
    reopenIfRefusedAsReadOnly();
    for (const Recent& r : recent_)
        if (r.statement && r.sql.constData() == sql.constData() && r.sql.size() == sql.size()) {
            r.statement->clearIfReused();
            return *r.statement;
        }
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // a program has a few hundred distinct statements; past that, the texts are
        // built per use (month tables) and storing them would only grow the store
        if (statements_.size() >= 512)
            forgetStatements();
        if (!db_.isOpen())
            throw DataError(QStringLiteral("Baza danych jest zamknięta"), sql);
        auto st = std::make_unique<detail::Statement>(detail::handleOf(*this), sql, this);
        st->generation = schemaGeneration_;
        st->definition = detail::isDefinition(sql);
        it = statements_.emplace(sql, std::move(st)).first;
    }
    // only a text of its own memory: a text over memory it does not own (fromRawData) does
    // not keep that memory from holding another text later
    if (sql.data_ptr().isMutable()) {
        recent_[recentNext_] = {sql, it->second.get()};
        recentNext_ = (recentNext_ + 1) % recent_.size();
    }
    it->second->clearIfReused();
    return *it->second;
}

bool Database::isDefinition(const QString& sql) const
{
    for (const Recent& r : recent_)
        if (r.statement && r.sql.constData() == sql.constData() && r.sql.size() == sql.size())
            return r.statement->definition;
    return detail::isDefinition(sql);
}

detail::Statement& Database::preparedStatement(const QString& sql, KeptStatement& kept, bool everyValueBound)
{
    if (kept.store == store_ && !refusedAsReadOnly_) {
        if (!everyValueBound)
            kept.statement->clearIfReused();
        return *kept.statement;
    }
    detail::Statement& st = preparedStatement(sql);
    kept = {store_, &st};
    return st;
}

std::uint64_t Database::newStore()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Database::forgetStatements()
{
    store_ = newStore();
    recent_ = {};
    statements_.clear();
    probe_.reset();
}

void Database::runControl(const QString& sql)
{
    detail::ControlAllowed allowed(controlAllowed_);
    detail::Finishing(detail::runStored(*this, sql, {}))->run();
}

bool Database::tryControl(const QString& sql) noexcept
{
    try {
        runControl(sql);
        return true;
    } catch (...) {
        return false;
    }
}

DataError Database::statementError(sqlite3* c, int rc, const QString& sql)
{
    // SQLite's word of it and where it came from, before anything else runs on the connection
    const int code = c ? sqlite3_extended_errcode(c) : rc;
    const QString text = c ? QString::fromUtf8(sqlite3_errmsg(c)) : QString::fromUtf8(sqlite3_errstr(rc));
    const ErrorOrigin origin = errorOrigin(sql);
    try {
        refuseWhatSqliteRefused(text, sql);
    } catch (const DataError& e) {
        return e;
    }
    return DataError::fromSqlite(code != SQLITE_OK ? code : rc, text, sql, detail::fileOf(c), c, origin);
}

void Database::exec(const QString& sql, const std::vector<Value>& params)
{
    if (detail::isDefinition(sql)) {
        runDefinition(sql, params, nullptr);
        return;
    }
    detail::Finishing(detail::runStored(*this, sql, params))->run();
}

void Database::runDefinition(const QString& sql, const std::vector<Value>& params,
                             std::vector<std::vector<Value>>* rows)
{
    // a definition may change what every stored statement describes
    forgetStatements();
    reopenIfRefusedAsReadOnly();
    if (!db_.isOpen())
        throw DataError(QStringLiteral("Baza danych jest zamknięta"), sql);
    try {
        // SQLite's own statement, never Qt's driver: the values are bound as on every other
        // path (as many as the text has placeholders, each by its place), and a second
        // statement in the text is refused as everywhere
        detail::Statement st(detail::handleOf(*this), sql, this);
        st.bindAll(params);
        while (st.step()) {
            if (!rows)
                continue;
            std::vector<Value>& row = rows->emplace_back();
            for (int i = 0; i < st.columnCount(); ++i)
                row.push_back(detail::storedColumn(st.handle(), i));
        }
    } catch (const DataError& e) {
        if (e.cause() == common::FailureCause::ReadOnly)
            refusedAsReadOnly();
        throw;
    }
}

int Database::queryFlat(const QString& sql, std::vector<Value>& values, const std::vector<Value>& params)
{
    return eachRow(sql, params, [&](std::span<Value> row) {
        values.insert(values.end(), std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
    });
}

int Database::eachRow(const QString& sql, const std::vector<Value>& params,
                      const std::function<void(std::span<Value>)>& row)
{
    if (isDefinition(sql)) {
        auto rows = query(sql, params);
        for (auto& r : rows)
            row(r);
        return rows.empty() ? 0 : int(rows.front().size());
    }
    detail::Finishing st(detail::runStored(*this, sql, params));
    // the columns as the first step finds them: SQLite prepares the statement again there
    // when another program changed the table
    bool more = st->step();
    const std::vector<std::optional<Kind>>& kinds = st->kinds();
    const int n = int(kinds.size());
    std::vector<Value> values(static_cast<std::size_t>(n));
    for (; more; more = st->step()) {
        for (int i = 0; i < n; ++i)
            values[std::size_t(i)] = detail::storedColumn(st->handle(), i, kinds[i]);
        row(values);
    }
    return n;
}

int Database::eachRowTyped(const QString& sql, const std::vector<Value>& params,
                           const std::function<void(const RowCursor&)>& row)
{
    if (isDefinition(sql))
        throw DataError(QStringLiteral("Polecenie definicji nie zwraca wierszy"), sql);
    detail::Finishing st(detail::runStored(*this, sql, params));
    bool more = st->step(); // the columns as the first step finds them (eachRow)
    const RowCursor cursor(*st, st->kinds());
    for (; more; more = st->step())
        row(cursor);
    return cursor.size();
}

namespace {

bool isWholeKind(const std::optional<Kind>& k)
{
    return !k || *k == Kind::Byte || *k == Kind::Short || *k == Kind::Integer || *k == Kind::Currency;
}

bool isRealKind(const std::optional<Kind>& k) { return !k || *k == Kind::Single || *k == Kind::Double; }

// UTF-8 as SQLite keeps it, appended as Statement::column reads it.
void appendUtf8(QString& out, const char* p, qsizetype n)
{
    const qsizetype at = out.size();
    out.resize(at + n);
    // as many characters as bytes unless the text holds more than ASCII
    const auto m = qsizetype(detail::decodeStoredText(p, size_t(n), reinterpret_cast<char16_t*>(out.data()) + at));
    if (m != n)
        out.resize(at + m);
}

} // namespace

ValueType RowCursor::type(int i) const
{
    sqlite3_stmt* st = st_.handle();
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_NULL)
        return ValueType::Null;
    const std::optional<Kind>& k = kinds_[std::size_t(i)];
    if (!k)
        return storage == SQLITE_INTEGER ? ValueType::Int
               : storage == SQLITE_FLOAT ? ValueType::Double
                                         : ValueType::Text;
    if (isTextKind(*k))
        return ValueType::Text;
    if (storage == SQLITE_INTEGER && *k == Kind::Currency)
        return ValueType::Money;
    if (storage == SQLITE_INTEGER && isWholeKind(k))
        return ValueType::Int;
    if ((storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) && isRealKind(k))
        return ValueType::Double;
    return value(i).type();
}

std::int64_t RowCursor::whole(int i) const
{
    sqlite3_stmt* st = st_.handle();
    if (sqlite3_column_type(st, i) == SQLITE_INTEGER && isWholeKind(kinds_[std::size_t(i)]))
        return sqlite3_column_int64(st, i);
    const Value v = value(i);
    switch (v.type()) {
    case ValueType::Int:
        return v.toInt();
    case ValueType::Money:
        return v.toMoney().raw();
    case ValueType::Date:
        return v.toDate().toJulianDay();
    default:
        return 0;
    }
}

double RowCursor::real(int i) const
{
    sqlite3_stmt* st = st_.handle();
    const int storage = sqlite3_column_type(st, i);
    const std::optional<Kind>& k = kinds_[std::size_t(i)];
    if (storage == SQLITE_FLOAT && isRealKind(k))
        return sqlite3_column_double(st, i);
    if (storage == SQLITE_INTEGER && k && isRealKind(k))
        return double(sqlite3_column_int64(st, i));
    const Value v = value(i);
    return v.isDouble() ? v.toDouble() : 0.0;
}

void RowCursor::appendText(int i, QString& out) const
{
    sqlite3_stmt* st = st_.handle();
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_NULL)
        return;
    const std::optional<Kind>& k = kinds_[std::size_t(i)];
    if (storage == SQLITE_TEXT && (!k || isTextKind(*k))) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        appendUtf8(out, p, sqlite3_column_bytes(st, i));
        return;
    }
    out += value(i).toText();
}

ValueType RowCursor::take(int i, std::int64_t& n, QString& texts) const
{
    // the column's value taken once (one call into SQLite that locks the connection), its
    // parts read from it
    sqlite3_value* v = sqlite3_column_value(st_.handle(), i);
    const int storage = sqlite3_value_type(v);
    const std::optional<Kind>& k = kinds_[std::size_t(i)];
    n = 0;
    if (storage == SQLITE_NULL)
        return ValueType::Null;
    if (storage == SQLITE_INTEGER && isWholeKind(k)) {
        n = sqlite3_value_int64(v);
        return k && *k == Kind::Currency ? ValueType::Money : ValueType::Int;
    }
    if (storage == SQLITE_TEXT && (!k || isTextKind(*k))) {
        const qsizetype at = texts.size();
        appendUtf8(texts, reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        n = texts.size() - at;
        return ValueType::Text;
    }
    const ValueType t = type(i);
    switch (t) {
    case ValueType::Int:
    case ValueType::Money:
    case ValueType::Date:
        n = whole(i);
        break;
    case ValueType::Double:
        n = std::bit_cast<std::int64_t>(real(i));
        break;
    case ValueType::Text: {
        const qsizetype at = texts.size();
        appendText(i, texts);
        n = texts.size() - at;
        break;
    }
    case ValueType::Null:
        break;
    }
    return t;
}

Value RowCursor::value(int i) const { return detail::storedColumn(st_.handle(), i, kinds_[std::size_t(i)]); }

QString RowCursor::text(int i) const
{
    sqlite3_stmt* st = st_.handle();
    const std::optional<Kind>& k = kinds_[std::size_t(i)];
    if (sqlite3_column_type(st, i) == SQLITE_TEXT && (!k || isTextKind(*k))) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return detail::storedText(p, sqlite3_column_bytes(st, i));
    }
    return value(i).toText();
}

std::int64_t RowCursor::integer(int i) const
{
    sqlite3_stmt* st = st_.handle();
    const std::optional<Kind>& k = kinds_[std::size_t(i)];
    if (sqlite3_column_type(st, i) == SQLITE_INTEGER && k != Kind::Currency && isWholeKind(k))
        return sqlite3_column_int64(st, i);
    return value(i).toInt();
}

Currency RowCursor::money(int i) const
{
    sqlite3_stmt* st = st_.handle();
    if (sqlite3_column_type(st, i) == SQLITE_INTEGER && kinds_[std::size_t(i)] == Kind::Currency)
        return Currency::fromRaw(sqlite3_column_int64(st, i));
    return value(i).toMoney();
}

std::vector<std::vector<Value>> Database::query(const QString& sql, const std::vector<Value>& params)
{
    std::vector<std::vector<Value>> rows;
    if (detail::isDefinition(sql)) {
        runDefinition(sql, params, &rows);
        return rows;
    }
    eachRow(sql, params, [&](std::span<Value> row) {
        rows.emplace_back(std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
    });
    return rows;
}

QStringList Database::columnNames(const QString& sql)
{
    if (detail::isDefinition(sql))
        return {};
    // SQLite would prepare a kept statement again only at its first step: here the schema is
    // checked first, and a statement prepared before its last change is prepared again
    const long long now = schemaGeneration();
    detail::Statement& st = preparedStatement(sql);
    if (st.generation != now) {
        st.prepareAgain();
        st.generation = now;
    }
    return st.names();
}

namespace {

// Each asked by a statement of its own, kept prepared: a pragma's table-valued form prepares
// the pragma anew at every step. The data version is asked first, so that a commit between
// the two shows in the next state as a data version moved on.
const QString dataVersionSql = QStringLiteral("PRAGMA data_version");
const QString schemaVersionSql = QStringLiteral("PRAGMA schema_version");

} // namespace

FileState Database::fileState()
{
    sqlite3* h = detail::handleOf(*this);
    FileState s{this, opening_, 0, 0, h ? sqlite3_total_changes64(h) : 0, rollbacks_};
    const bool writing = h && sqlite3_txn_state(h, "main") == SQLITE_TXN_WRITE;
    if (writing && held_.writeEnds == writeEnds_) {
        // the write lock held since the numbers were asked: no other connection committed
        if (held_.definitions != guard_.definitions || held_.rollbacks != rollbacks_) {
            held_.schemaVersion = scalar(schemaVersionSql).toInt();
            seenSchemaVersion(held_.schemaVersion);
            held_.definitions = guard_.definitions;
            held_.rollbacks = rollbacks_;
        }
        s.dataVersion = held_.dataVersion;
        s.schemaVersion = held_.schemaVersion;
        return s;
    }
    s.dataVersion = scalar(dataVersionSql).toInt();
    s.schemaVersion = scalar(schemaVersionSql).toInt();
    seenSchemaVersion(s.schemaVersion);
    if (writing)
        held_ = {writeEnds_, s.dataVersion, s.schemaVersion, guard_.definitions, rollbacks_};
    return s;
}

long long Database::schemaGeneration()
{
    reopenIfRefusedAsReadOnly();
    if (!probe_) {
        if (!db_.isOpen())
            throw DataError(QStringLiteral("Baza danych jest zamknięta"));
        // The probe reads the schema table, so its first step checks the connection's schema
        // against the file's and reloads it when it changed; SQLite then prepares the probe
        // again, as it does after any reload of the schema by another statement. A statement
        // prepared before the probe existed is not known to be current.
        probe_ = std::make_unique<detail::Statement>(detail::handleOf(*this),
                                                     QStringLiteral("SELECT 1 FROM sqlite_master WHERE 0"), this);
        ++schemaGeneration_;
    }
    const int before = sqlite3_stmt_status(probe_->handle(), SQLITE_STMTSTATUS_REPREPARE, 0);
    {
        detail::Finishing run(*probe_);
        run->run();
    }
    if (sqlite3_stmt_status(probe_->handle(), SQLITE_STMTSTATUS_REPREPARE, 0) != before)
        ++schemaGeneration_;
    return schemaGeneration_;
}

Value Database::scalar(const QString& sql, const std::vector<Value>& params)
{
    const auto rows = query(sql, params);
    if (rows.empty() || rows.front().empty())
        return Value();
    return rows.front().front();
}

bool Database::tableExists(const QString& table) const
{
    // asked of the file's names, read once per change of the schema: a walk of a file's months
    // costs the same whatever the history the file holds
    const std::optional<HeldName> held = const_cast<Database*>(this)->fileNames().held(table, QStringLiteral("main"));
    return held && held->kind != QLatin1String("view") && held->kind != QLatin1String("index");
}

QStringList Database::tables() const
{
    // as SQLite took them, never by the type the file's list spells
    return const_cast<Database*>(this)->fileNames().tables();
}

void Database::Polecenie(const QString& definitionStatement)
{
    using detail::SqlToken;
    forgetStatements();
    const QString& stmt = definitionStatement;
    std::vector<SqlToken> t;
    try {
        t = detail::tokenize(stmt);
    } catch (const DataError& e) {
        throw e.withStatement(stmt);
    }
    while (!t.empty() && t.back().isPunct(QLatin1Char(';')))
        t.pop_back();
    if (t.empty())
        throw DataError(QStringLiteral("Puste polecenie"), stmt);
    const QString sql = stmt.left(t.back().end);
    const int n = int(t.size());

    try {
        // CREATE TABLE name (column definitions)
        if (n >= 3 && t[0].isWord(u"CREATE") && t[1].isWord(u"TABLE")) {
            int i = 2;
            if (i + 2 < n && t[i].isWord(u"IF") && t[i + 1].isWord(u"NOT") && t[i + 2].isWord(u"EXISTS"))
                i += 3;
            if (i >= n)
                throw DataError(QStringLiteral("Brak nazwy tabeli"), stmt);
            const int afterName = skipName(t, i);
            if (afterName >= n) {
                // No columns yet: the structure update creates the table, then adds them.
                exec(sql + QStringLiteral(" (") + placeholderColumn + QStringLiteral(" TEXT)"));
                return;
            }
            std::vector<Replacement> rep;
            if (t[afterName].isPunct(QLatin1Char('('))) {
                int close = 0;
                for (const auto& [first, last] : detail::parenItems(t, afterName, &close))
                    if (!isConstraintWord(t[first]))
                        translateType(t, first, last, rep);
                keepRowIds(t, afterName, rep);
            }
            exec(applyReplacements(sql, rep));
            return;
        }
        // ALTER TABLE name ADD [COLUMN] definition / ALTER [COLUMN] name clause
        if (n >= 5 && t[0].isWord(u"ALTER") && t[1].isWord(u"TABLE")) {
            const QString table = t[2].ident();
            int i = skipName(t, 2);
            if (i < n && t[i].isWord(u"ADD")) {
                ++i;
                if (i < n && t[i].isWord(u"COLUMN"))
                    ++i;
                if (i >= n)
                    throw DataError(QStringLiteral("Brak definicji pola"), stmt);
                std::vector<Replacement> rep;
                if (!isConstraintWord(t[i]))
                    translateType(t, i, n, rep);
                exec(applyReplacements(sql, rep)); // SQLite takes ADD with or without COLUMN
                dropPlaceholder(table);
                return;
            }
            if (i < n && t[i].isWord(u"ALTER")) {
                ++i;
                if (i < n && t[i].isWord(u"COLUMN"))
                    ++i;
                if (i + 1 >= n)
                    throw DataError(QStringLiteral("Brak definicji pola"), stmt);
                alterColumn(table, t[i].ident(), sql.mid(t[i + 1].begin));
                return;
            }
        }
        exec(sql);
    } catch (const DataError& e) {
        // the statement as the caller gave it; the cause (a locked or read-only database, a
        // missing table) as SQLite reported it
        throw e.withStatement(stmt);
    }
}

void Database::dropPlaceholder(const QString& table)
{
    bool hasPlaceholder = false;
    int columns = 0;
    const PragmaRows info(*this, "table_info", table);
    for (std::size_t i = 0; i < info.size(); ++i) {
        ++columns;
        hasPlaceholder = hasPlaceholder || info.at(i, "name").toText() == placeholderColumn;
    }
    if (hasPlaceholder && columns > 1)
        exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(detail::quoteIdent(table), placeholderColumn));
}

void Database::alterColumn(const QString& table, const QString& column, const QString& clause)
{
    // the values read as the program reads one of the new kind (a clause of the program's words)
    std::optional<Kind> kind;
    if (const auto decl = parseDeclaration(clause.section(QLatin1Char(' '), 0, 0)))
        kind = decl->kind;
    alterColumns(table, {{column, clause, kind}});
}

namespace {

bool wholeStorage(Kind k) { return k == Kind::Byte || k == Kind::Short || k == Kind::Integer || k == Kind::Currency; }

// Whether a value as stored (`raw`, as a column of no kind reads it) is already what the
// program stores for `v`, its reading by the column's kind.
bool storedAsProgram(const Value& raw, const Value& v, Kind k)
{
    if (k == Kind::Date)
        return raw.isText() && raw.toText() == toSql(v).toString();
    if (wholeStorage(k))
        return raw.isInt();
    return raw.isDouble() || raw.isInt();
}

constexpr const char16_t* createdKinds[] = {u"TABLE", u"INDEX", u"TRIGGER", u"VIEW"};

// What the word after CREATE (and TEMP, UNIQUE, VIRTUAL) of a definition makes: "TABLE",
// "INDEX", "TRIGGER", "VIEW"; empty where the text says none. With `on`, a trigger's or an
// index's table, as its definition names it after ON.
QString createdKind(const QString& sql, QString* on = nullptr)
{
    std::vector<detail::SqlToken> t;
    try {
        t = detail::tokenize(sql, 64);
    } catch (const DataError&) {
        return {};
    }
    if (t.empty() || !t[0].isWord(u"CREATE"))
        return {};
    // the words SQLite takes between CREATE and what it makes
    std::size_t i = 1;
    while (i < t.size()
           && (t[i].isWord(u"TEMP") || t[i].isWord(u"TEMPORARY") || t[i].isWord(u"UNIQUE") || t[i].isWord(u"VIRTUAL")))
        ++i;
    const auto made = std::find_if(std::begin(createdKinds), std::end(createdKinds),
                                   [&](const char16_t* k) { return i < t.size() && t[i].isWord(k); });
    if (made == std::end(createdKinds))
        return {};
    const QString kind = QString::fromUtf16(*made);
    // an index's or a trigger's table: the name after its first ON (schema-qualified or not)
    for (std::size_t j = i + 1; on && kind != u"TABLE" && kind != u"VIEW" && j + 1 < t.size(); ++j)
        if (t[j].isWord(u"ON")) {
            const bool qualified = j + 3 < t.size() && t[j + 2].isPunct(QLatin1Char('.'));
            *on = t[qualified ? j + 3 : j + 1].ident();
            break;
        }
    return kind;
}

// The type a STRICT table takes for a column of the program's kind (it takes no other words).
QString strictType(Kind k)
{
    if (k == Kind::Single || k == Kind::Double)
        return QStringLiteral("REAL");
    if (wholeStorage(k))
        return QStringLiteral("INTEGER");
    return QStringLiteral("TEXT");
}

// The conversion of one value as the rebuild copies it, an SQL function of the copy: a value
// (argument 1) of a column of the kind `Kind(argument 2)`, declared with a number affinity
// or not (argument 3), read as the program reads it and given back as the program stores
// it; every value given back otherwise than stored is counted.
struct Conversion {
    int changed = 0;
};

// Whether a stored text is spelled as the program spells a date: "yyyy-mm-dd", digits and
// dashes only.
bool programDateSpelling(sqlite3_value* v)
{
    if (sqlite3_value_bytes(v) != 10)
        return false;
    const auto* z = sqlite3_value_text(v);
    for (int i = 0; i < 10; ++i)
        if ((i == 4 || i == 7) ? z[i] != '-' : (z[i] < '0' || z[i] > '9'))
            return false;
    return true;
}

void convertValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* raw = argv[0];
    const auto k = Kind(sqlite3_value_int(argv[1]));
    const int type = sqlite3_value_type(raw);
    // a whole number is what every number kind keeps (a date column's too: kept as stored), a
    // real what a real's kind keeps, a date written "yyyy-mm-dd" the program's own spelling
    // (or, no day of the calendar, a text the kind does not read: kept as well)
    const bool realKind = k == Kind::Single || k == Kind::Double;
    if (type == SQLITE_NULL || type == SQLITE_INTEGER || (type == SQLITE_FLOAT && (realKind || k == Kind::Date))
        || (k == Kind::Date && type == SQLITE_TEXT && programDateSpelling(raw))) {
        sqlite3_result_value(ctx, raw);
        return;
    }
    // the value as the column's declared type keeps it, then as the kind reads that
    const detail::StoredValue copy = detail::StoredValue::copyOf(raw);
    if (type == SQLITE_TEXT && sqlite3_value_int(argv[2]) != 0)
        sqlite3_value_numeric_type(copy.get());
    Value asStored;
    switch (sqlite3_value_type(copy.get())) {
    case SQLITE_INTEGER:
        asStored = Value(std::int64_t(sqlite3_value_int64(copy.get())));
        break;
    case SQLITE_FLOAT:
        asStored = Value(sqlite3_value_double(copy.get()));
        break;
    case SQLITE_BLOB:
        asStored = Value(detail::storedText(static_cast<const char*>(sqlite3_value_blob(copy.get())),
                                            sqlite3_value_bytes(copy.get())));
        break;
    default:
        asStored = Value(detail::storedText(reinterpret_cast<const char*>(sqlite3_value_text(copy.get())),
                                            sqlite3_value_bytes(copy.get())));
    }
    const bool blob = type == SQLITE_BLOB;
    const bool keptAsIs =
        (asStored.isInt() && !blob) || (k == Kind::Date && asStored.isText() && timeOfDay(asStored.toText()));
    const Value v = keptAsIs ? Value() : detail::fromStored(asStored, k);
    auto* c = static_cast<Conversion*>(sqlite3_user_data(ctx));
    if (v.isNull() || (!blob && storedAsProgram(asStored, v, k))) {
        // kept as the declared type keeps it: a text of digits in a number column is a number
        if (sqlite3_value_type(copy.get()) != type)
            ++c->changed;
        sqlite3_result_value(ctx, copy.get());
        return;
    }
    ++c->changed;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                sqlite3_result_int64(ctx, x);
            else if constexpr (std::is_same_v<T, Currency>)
                sqlite3_result_int64(ctx, x.raw());
            else if constexpr (std::is_same_v<T, double>)
                sqlite3_result_double(ctx, x);
            else if constexpr (std::is_same_v<T, QDate>) {
                const QByteArray d = detail::dateText(x).toUtf8();
                sqlite3_result_text(ctx, d.constData(), int(d.size()), SQLITE_TRANSIENT);
            } else if constexpr (std::is_same_v<T, QString>) {
                const QByteArray d = x.toUtf8();
                sqlite3_result_text(ctx, d.constData(), int(d.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_result_null(ctx);
        },
        v.variant());
}

// The conversion's function on a connection while the copy runs.
class ConversionFunction {
public:
    ConversionFunction(sqlite3* c, Conversion* counts) : c_(c)
    {
        sqlite3_create_function_v2(c_, name, 3, SQLITE_UTF8, counts, &convertValue, nullptr, nullptr, nullptr);
    }
    ~ConversionFunction()
    {
        sqlite3_create_function_v2(c_, name, 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    ConversionFunction(const ConversionFunction&) = delete;
    ConversionFunction& operator=(const ConversionFunction&) = delete;
    static constexpr const char* name = "morwik_zapis_programu";

private:
    sqlite3* c_;
};

} // namespace

int Database::alterColumns(const QString& table, const std::vector<ColumnKind>& columns, bool onlyWhereChanged)
{
    using detail::SqlToken;
    // the table as SQLite loaded it, and its definition: the list's row of its name whose
    // statement makes a table, whatever the list's type column says
    const std::optional<HeldName> held = heldInFile(*this, table);
    if (!held || held->kind != QLatin1String("table"))
        throw DataError::fromSqlite(SQLITE_ERROR, QStringLiteral("no such table: ") + table, {},
                                    detail::fileOf(detail::handleOf(*this))); // told as SQLite tells it
    const QString realName = held->name;
    const auto listed = query(QStringLiteral("SELECT name, sql, type FROM main.sqlite_master WHERE sql IS NOT NULL"));
    QString create;
    QStringList names; // every name of the file's list, for the work name
    QStringList triggers;
    // whether the list's type column says of some object otherwise than its definition
    // ('TABLE', 'INDEX'): SQLite's rename of a table then misreads that object's statement
    bool listSaysOtherwise = false;
    for (const auto& row : listed) {
        const QString name = row[0].toText();
        names << name.toLower();
        QString on;
        const QString kind = createdKind(row[1].toText(), &on);
        listSaysOtherwise = listSaysOtherwise || row[2].toText() != kind.toLower();
        if (kind == u"TABLE" && detail::sameName(name, realName))
            create = row[1].toText();
        else if (kind == u"TRIGGER" && detail::sameName(on, realName))
            triggers << row[1].toText();
    }
    const auto t = detail::tokenize(create);
    int open = -1;
    for (int i = 0; i < int(t.size()) && open < 0; ++i)
        if (t[i].isPunct(QLatin1Char('(')))
            open = i;
    if (open < 0)
        throw DataError(QStringLiteral("Nie można odczytać definicji tabeli %1").arg(table));

    // What SQLite made of the table: STRICT, WITHOUT ROWID, its INTEGER PRIMARY KEY (the row
    // id itself), AUTOINCREMENT, and the indexes made by a statement of their own.
    bool strict = false, withoutRowid = false;
    {
        const PragmaRows list(*this, "table_list", realName);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list.at(i, "schema").toText() == QLatin1String("main")) {
                strict = list.at(i, "strict").toInt() != 0;
                withoutRowid = list.at(i, "wr").toInt() != 0;
            }
    }
    QStringList cols, keyColumns;
    QString keyType;
    {
        const PragmaRows info(*this, "table_info", realName);
        for (std::size_t i = 0; i < info.size(); ++i) {
            cols.append(detail::quoteIdent(info.at(i, "name").toText()));
            if (info.at(i, "pk").toInt() > 0) {
                keyColumns << info.at(i, "name").toText();
                keyType = info.at(i, "type").toText();
            }
        }
    }
    QStringList indexes;
    bool keyIndex = false;
    {
        const PragmaRows list(*this, "index_list", realName);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const QString origin = list.at(i, "origin").toText();
            keyIndex = keyIndex || origin == QLatin1String("pk");
            if (origin != QLatin1String("c"))
                continue;
            const QString index = list.at(i, "name").toText();
            for (const auto& row : listed)
                if (detail::sameName(row[0].toText(), index) && createdKind(row[1].toText()) == u"INDEX")
                    indexes << row[1].toText();
        }
    }
    const bool rowIdKey = !withoutRowid && keyColumns.size() == 1 && !keyIndex
                          && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    const bool autoincrement =
        std::any_of(t.begin(), t.end(), [](const SqlToken& k) { return k.isWord(u"AUTOINCREMENT"); });

    // The new definition: the same statement under a work name with each column's type
    // replaced by its clause (MEMO declared as always; a STRICT table's by the type it takes;
    // the row id's own key stays INTEGER); a column of no clause keeps its own.
    std::vector<Replacement> rep;
    bool declarationChanged = false;
    for (const ColumnKind& change : columns) {
        QString newClause;
        if (!change.clause.isEmpty()) {
            const QString definition = detail::quoteIdent(change.column) + QLatin1Char(' ');
            const auto ct = detail::tokenize(definition + change.clause);
            std::vector<Replacement> clauseRep;
            translateType(ct, 0, int(ct.size()), clauseRep);
            newClause = applyReplacements(definition + change.clause, clauseRep).mid(definition.size()).trimmed();
            if (strict && change.kind)
                newClause = strictType(*change.kind);
            if (rowIdKey && detail::sameName(change.column, keyColumns.front()))
                newClause.clear(); // the row id takes nothing but whole numbers already
        }
        bool columnFound = false;
        int close = 0;
        for (const auto& [first, last] : detail::parenItems(t, open, &close)) {
            if (isConstraintWord(t[first]) || !detail::sameName(t[first].ident(), change.column))
                continue;
            columnFound = true;
            if (newClause.isEmpty())
                continue;
            declarationChanged = true;
            const auto [tf, te] = detail::typeSpan(t, first, last);
            if (tf < te)
                rep.push_back({t[tf].begin, t[te - 1].end, newClause});
            else
                rep.push_back({t[first].end, t[first].end, QLatin1Char(' ') + newClause});
        }
        if (!columnFound)
            throw DataError(QStringLiteral("Nie ma pola %1 w tabeli %2").arg(change.column, table));
    }
    // a work name no object of the file (nor the connection's own) holds
    QString work = realName + QStringLiteral("__zmiana");
    for (int n = 2;
         names.contains(work.toLower()) || heldInFile(*this, work) || fileNames().held(work, QStringLiteral("temp"));
         ++n)
        work = realName + QStringLiteral("__zmiana") + QString::number(n);
    // the definition under the table's own name and under the work name (the name is the last
    // token before the parenthesis)
    const auto rowIdsKept = [&](QString statement) {
        if (rowIdKey || withoutRowid)
            return statement;
        const auto nt = detail::tokenize(statement);
        for (int i = 0; i < int(nt.size()); ++i)
            if (nt[i].isPunct(QLatin1Char('('))) {
                std::vector<Replacement> keyRep;
                keepRowIds(nt, i, keyRep);
                return applyReplacements(statement, keyRep);
            }
        return statement;
    };
    const QString ownCreate = rowIdsKept(applyReplacements(create, rep));
    rep.push_back({t[open - 1].begin, t[open - 1].end, detail::quoteIdent(work)});
    const QString workCreate = rowIdsKept(applyReplacements(create, rep));

    // Each value as the program reads it in a column of its kind, stored as the program stores
    // that value: '07', ' 7', '7.0', '+7' and a number held as a blob become the number, a date
    // of another spelling "yyyy-mm-dd". A value the kind does not read (letters in an amount)
    // and a date with a time of day other than midnight are kept as stored.
    QStringList read;
    for (const QString& c : cols) {
        const ColumnKind* change = nullptr;
        for (const ColumnKind& x : columns)
            if (detail::quoteIdent(x.column).compare(c, Qt::CaseInsensitive) == 0)
                change = &x;
        if (!change || !change->kind || isTextKind(*change->kind)) {
            read << c;
            continue;
        }
        const bool numberColumn = *change->kind != Kind::Date;
        read << QStringLiteral("%1(%2, %3, %4)")
                    .arg(QLatin1String(ConversionFunction::name), c)
                    .arg(int(*change->kind))
                    .arg(numberColumn ? 1 : 0);
    }
    std::optional<std::int64_t> sequence;
    if (autoincrement)
        if (const auto seq = query(QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?"), {realName});
            !seq.empty())
            sequence = seq.front()[0].toInt();

    const bool legacy = scalar(QStringLiteral("PRAGMA legacy_alter_table")).toInt() != 0;
    const QString rowid = rowIdKey || withoutRowid ? QString() : QStringLiteral("rowid, ");
    const QString columnList = cols.join(QStringLiteral(", "));
    Conversion counts;
    detail::Savepoint sp(*this);
    {
        // Row ids are kept: open recordsets write by them (a table's own INTEGER PRIMARY KEY is
        // its row id; a WITHOUT ROWID table has none).
        const ConversionFunction function(detail::handleOf(*this), &counts);
        if (!listSaysOtherwise) {
            exec(workCreate);
            exec(QStringLiteral("INSERT INTO main.%1 (%2%3) SELECT %2%4 FROM main.%5")
                     .arg(detail::quoteIdent(work), rowid, columnList, read.join(QStringLiteral(", ")),
                          detail::quoteIdent(realName)));
        } else {
            // the values kept aside in the connection's own temporary table, copied back below
            QStringList named;
            for (int i = 0; i < int(cols.size()); ++i)
                named << read[i] + QStringLiteral(" AS ") + cols[i];
            exec(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2%3 FROM main.%4")
                     .arg(detail::quoteIdent(work),
                          rowid.isEmpty() ? QString() : QStringLiteral("rowid AS \"rowid\", "),
                          named.join(QStringLiteral(", ")), detail::quoteIdent(realName)));
        }
    }
    if (onlyWhereChanged && !declarationChanged && counts.changed == 0)
        return 0; // nothing to convert: the savepoint leaves the table as it was
    exec(QStringLiteral("DROP TABLE main.%1").arg(detail::quoteIdent(realName)));
    if (listSaysOtherwise) {
        // No rename: SQLite's rename rewrites every statement of the list by its type column and
        // would misread an index listed 'INDEX'. The table is made under its own name and its
        // rows copied back.
        exec(ownCreate);
        exec(QStringLiteral("INSERT INTO main.%1 (%2%3) SELECT %2%3 FROM temp.%4")
                 .arg(detail::quoteIdent(realName), rowid, columnList, detail::quoteIdent(work)));
        exec(QStringLiteral("DROP TABLE temp.%1").arg(detail::quoteIdent(work)));
    } else {
        // SQLite's own way of a table's rebuild: the work copy renamed without a check of the
        // file's views and triggers, which name the table dropped a moment before and meet
        // the copy under its name again once renamed
        exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        try {
            exec(QStringLiteral("ALTER TABLE main.%1 RENAME TO %2")
                     .arg(detail::quoteIdent(work), detail::quoteIdent(realName)));
        } catch (...) {
            if (!legacy)
                exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
            throw;
        }
        if (!legacy)
            exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    }
    // AUTOINCREMENT goes on from where the table left it, not from its copy's highest row id
    if (sequence) {
        exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT ?, 0 WHERE NOT EXISTS (SELECT 1 FROM "
                            "main.sqlite_sequence WHERE name = ?)"),
             {Value(realName), Value(realName)});
        exec(QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
             {Value(*sequence), Value(realName)});
    }
    for (const QString& sql : indexes + triggers)
        exec(sql);
    sp.release();
    return counts.changed;
}

bool timeOfDay(const QString& stored)
{
    // "2002-03-01 00:00:00", "2002-03-01T00:00:00.000": midnight; any other digit a time
    const QString t = stored.trimmed();
    if (t.size() <= 10 || t[4] != QLatin1Char('-'))
        return false;
    for (qsizetype i = 10; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch.isDigit() && ch != QLatin1Char('0'))
            return true;
        if (!ch.isDigit() && ch != QLatin1Char(' ') && ch != QLatin1Char('T') && ch != QLatin1Char(':')
            && ch != QLatin1Char('.'))
            return true;
    }
    return false;
}

} // namespace db
