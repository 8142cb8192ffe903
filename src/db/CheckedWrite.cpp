#include "db/CheckedWrite.h"

#include "db/FileNames.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Storage.h"

#include <sqlite3.h>

#include <algorithm>

namespace db::detail {

namespace {

std::vector<char> keyRead(Database& db, const QString& table, const QStringList& columns, bool& unique)
{
    unique = false;
    const auto at = [&](const QString& name) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (sameName(columns[i], name))
                return int(i);
        return -1;
    };
    // A table the program declares a key for is keyed by the index that is that key by its
    // definition, whatever its name, and by nothing else: without one (dropped, or replaced
    // by another program's index of its name) every column is checked.
    if (const std::optional<KeyDefinition> k = declaredKey(table)) {
        if (keyIndexOf(db, *k).isEmpty())
            return {};
        std::vector<char> key(size_t(columns.size()), 0);
        for (const QString& c : k->columns) {
            const int i = at(c);
            if (i < 0)
                return {};
            key[size_t(i)] = 1;
        }
        unique = k->unique;
        return key;
    }
    // Another table: its primary key, else its first unique index by name, else a month
    // table's key index (not unique), each made of the row's columns alone.
    struct Index {
        std::vector<char> columns;
        bool unique = false;
    };
    std::vector<Index> indexes;
    const PragmaRows list(db, "index_list", table);
    std::vector<std::pair<QString, bool>> named; // by uniqueness first, then by name
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString index = list.at(i, "name").toText();
        const bool isUnique = list.at(i, "unique").toInt() != 0;
        if ((isUnique || detail::sameName(index, keyIndexName(table))) && list.at(i, "partial").toInt() == 0)
            named.emplace_back(index, isUnique);
    }
    std::sort(named.begin(), named.end(),
              [](const auto& a, const auto& b) { return a.second != b.second ? a.second : a.first < b.first; });
    for (const auto& [index, isUnique] : named) {
        Index found{std::vector<char>(size_t(columns.size()), 0), isUnique};
        bool whole = true;
        const PragmaRows terms(db, "index_info", index);
        for (std::size_t t = 0; t < terms.size(); ++t) {
            const int c = terms.at(t, "name").isNull() ? -1 : at(terms.at(t, "name").toText());
            if (c < 0)
                whole = false; // an expression, or a column the row does not have
            else
                found.columns[size_t(c)] = 1;
        }
        if (whole)
            indexes.push_back(std::move(found));
    }
    std::vector<char> primary(size_t(columns.size()), 0);
    bool any = false;
    const PragmaRows info(db, "table_info", table);
    for (std::size_t k = 0; k < info.size(); ++k) {
        if (info.at(k, "pk").toInt() <= 0)
            continue;
        const int i = at(info.at(k, "name").toText());
        if (i < 0)
            return {};
        primary[size_t(i)] = 1;
        any = true;
    }
    if (any) {
        unique = true;
        return primary;
    }
    if (indexes.empty())
        return {};
    unique = indexes.front().unique;
    return indexes.front().columns;
}

struct KeyRead {
    std::vector<char> key;
    bool unique = false;
};

} // namespace

std::vector<char> tableKey(Database& db, const QString& table, const QStringList& columns, bool& unique)
{
    // read of the file's indexes once per table, its columns and schema
    const auto read = std::static_pointer_cast<const KeyRead>(db.shaped(
        QStringLiteral("key\x1f") + nameKey(table) + QLatin1Char('\x1f') + columns.join(QLatin1Char('\x1f')), [&] {
            auto k = std::make_shared<KeyRead>();
            k->key = keyRead(db, table, columns, k->unique);
            return std::shared_ptr<const void>(std::move(k));
        }));
    unique = read->unique;
    return read->key;
}

namespace {

// Whether column i is compared with what was read by the rule of a blank box (below).
bool blankRuled(const CheckedTable& t, int i)
{
    return !t.keyed(i) && size_t(i) < t.kinds.size() && t.kinds[size_t(i)] != Kind::Date;
}

} // namespace

Blank blankAsRead(const CheckedTable& t, int i, sqlite3_value* v)
{
    if (!blankRuled(t, i))
        return Blank::Unknown;
    // as SQLite tells `coalesce(v, b) = b` of the value bound, neither side with an affinity:
    // no value, or the empty text (not an empty BLOB) where b is '', a number 0 where it is 0
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Blank::Yes;
    case SQLITE_TEXT:
        return isTextKind(t.kinds[size_t(i)]) && sqlite3_value_bytes(v) == 0 ? Blank::Yes : Blank::No;
    case SQLITE_INTEGER:
        return !isTextKind(t.kinds[size_t(i)]) && sqlite3_value_int64(v) == 0 ? Blank::Yes : Blank::No;
    case SQLITE_FLOAT:
        return !isTextKind(t.kinds[size_t(i)]) && sqlite3_value_double(v) == 0.0 ? Blank::Yes : Blank::No;
    default:
        return Blank::No;
    }
}

namespace {

QString param(int n)
{
    char16_t digits[12];
    int k = 12;
    do {
        digits[--k] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    digits[--k] = u'?';
    return QString(reinterpret_cast<const QChar*>(digits + k), 12 - k);
}

// Column i (named `column` in the statement) still as read: exactly, or, outside the key,
// holding no value where the empty text (a number: 0) was read or the other way round. A box
// shows these alike, and a save leaving it alone stores the one over the other: no other desk's
// change to refuse a write over or to name. `blank` (Blank::Unknown: the value read is told by
// the statement) is what blankAsRead tells of the value read: where it is no blank the second
// part never holds, and where it is one, the part on the value read always does, so either
// statement holds exactly where the whole one holds.
QString sameAsRead(const CheckedTable& t, int i, const QString& column, Blank blank = Blank::Unknown)
{
    const QString asRead = param(asReadParam(i));
    const bool ruled = blankRuled(t, i) && blank != Blank::No;
    const QLatin1String b = ruled && isTextKind(t.kinds[size_t(i)]) ? QLatin1String("''") : QLatin1String("0");
    QString s;
    s.reserve(4 * column.size() + 80);
    if (ruled)
        s += QLatin1Char('(');
    s += column;
    s += QLatin1String(" IS ");
    s += asRead;
    s += QLatin1String(" COLLATE BINARY");
    if (!ruled)
        return s;
    s += QLatin1String(blank == Blank::Yes ? " OR coalesce(" : " OR (coalesce(");
    s += column;
    s += QLatin1String(", ");
    s += b;
    s += QLatin1String(") = ");
    s += b;
    if (blank != Blank::Yes) {
        s += QLatin1String(" AND coalesce(");
        s += asRead;
        s += QLatin1String(", ");
        s += b;
        s += QLatin1String(") = ");
        s += b;
        s += QLatin1Char(')');
    }
    s += QLatin1Char(')');
    return s;
}

// The blank mark of column i as `blanks` gives it (empty: unknown).
Blank blankOf(const std::vector<Blank>& blanks, int i)
{
    return size_t(i) < blanks.size() ? blanks[size_t(i)] : Blank::Unknown;
}

// The condition that the row at the row id ?1 is the row read and holds the columns
// `checked` as read (the key's columns always): `used` marks the values as read it takes. A
// column `soft` marks (written only where the file still holds it as read: Touch::SetIfAsRead;
// may be empty) is never checked outside the key, also where every other column is: what the
// file holds there decides whether that column is written, and whether the row is only where
// nothing else tells it. That is where the row is told by its columns (a table without a key,
// or a key holding a NULL as read or held by another row too) and another row holds the
// values read in every column but the soft ones: such a row differs from it only there, and
// a renumbering may give it this row's id, so the soft columns as read are then part of the
// row's identity. Where it checks every other column unless the row is its own (its key holds
// no NULL and no other row holds it), `own` (if given) is the same condition for a row that is
// its own, without the other columns, and `ownUsed` the values as read it takes; `own` stays
// empty otherwise. `identified`: as detail::checkedUpdate takes it. `twinAtRead`: when the row
// was read another row held its values in every column but the soft ones, so the soft columns
// as read are part of its identity on every path, whatever the file holds beside it now.
QString stillAsRead(const CheckedTable& t, const std::vector<char>& checked, const std::vector<char>& soft,
                    const std::vector<Blank>& blanks, std::vector<char>& used, bool identified = false,
                    QString* own = nullptr, std::vector<char>* ownUsed = nullptr, bool twinAtRead = false)
{
    const int n = t.size();
    used.assign(size_t(n), 0);
    QStringList parts{QStringLiteral("rowid = ?1")};
    // a row of a table without a key is known by every column as read, alone in the table or not
    const bool keyless = t.key.empty();
    const auto isSoft = [&](int i) { return size_t(i) < soft.size() && soft[size_t(i)] && !t.keyed(i); };
    bool all = true;
    bool anySoft = false;
    for (int i = 0; i < n; ++i) {
        if (isSoft(i) && !twinAtRead) {
            anySoft = true;
            continue;
        }
        if (!checked[size_t(i)] && !t.keyed(i) && !keyless && !isSoft(i)) {
            all = false;
            continue;
        }
        parts << sameAsRead(t, i, quoteIdent(t.columns[i]), blankOf(blanks, i));
        used[size_t(i)] = 1;
    }
    // the key is the row id itself, or every column is checked: no other row can be taken for it
    const bool aliasKey =
        t.alias >= 0 && !t.key.empty() && std::count(t.key.begin(), t.key.end(), char(1)) == 1 && t.keyed(t.alias);
    if (ownUsed)
        *ownUsed = used;
    // the soft columns as read, or no other row holding the values read in every other column
    QString twinless;
    std::vector<char> twinUsed;
    if (anySoft && !aliasKey && !identified) {
        QStringList same, twin{QStringLiteral("o.rowid <> ?1")};
        for (int i = 0; i < n; ++i) {
            const QString c = quoteIdent(t.columns[i]);
            if (isSoft(i))
                same << sameAsRead(t, i, c, blankOf(blanks, i));
            else
                twin << sameAsRead(t, i, QStringLiteral("o.") + c, blankOf(blanks, i));
        }
        twinUsed.assign(size_t(n), 1);
        twinless =
            QStringLiteral("(%1 OR NOT EXISTS (SELECT 1 FROM %2 AS o WHERE %3))")
                .arg(same.join(QStringLiteral(" AND ")), quoteIdent(t.table), twin.join(QStringLiteral(" AND ")));
    }
    if (keyless && !twinless.isEmpty()) {
        parts << twinless;
        used = twinUsed;
    }
    if (keyless || aliasKey || identified || (all && twinless.isEmpty()))
        return parts.join(QStringLiteral(" AND "));
    // a key holding a NULL as read tells no row (a unique index lets several rows hold one, and
    // another row may hold it at this row id after a renumbering): every column is checked
    QStringList other, rest, whole;
    for (int i = 0; i < n; ++i) {
        if (t.keyed(i)) {
            other << QStringLiteral("o.%1 IS %2").arg(quoteIdent(t.columns[i]), param(asReadParam(i)));
            whole << QStringLiteral("%1 IS NOT NULL").arg(param(asReadParam(i)));
        } else if (isSoft(i)) {
            continue;
        } else if (!used[size_t(i)]) {
            rest << sameAsRead(t, i, quoteIdent(t.columns[i]), blankOf(blanks, i));
        }
        used[size_t(i)] = 1;
    }
    other.prepend(QStringLiteral("o.rowid <> ?1"));
    whole << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 AS o WHERE %2)")
                 .arg(quoteIdent(t.table), other.join(QStringLiteral(" AND ")));
    if (own)
        *own = (parts + whole).join(QStringLiteral(" AND "));
    if (!twinless.isEmpty()) {
        rest << twinless;
        used = twinUsed;
    }
    parts << QStringLiteral("((%1) OR (%2))")
                 .arg(whole.join(QStringLiteral(" AND ")), rest.join(QStringLiteral(" AND ")));
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

QString keyShared(const CheckedTable& t, const QString& outer)
{
    if (t.unique)
        return {};
    // without a key every row is told from the others by its values alone, whether or not
    // another row stands beside it now: another program may put one at its row id at any time
    if (t.key.empty())
        return QStringLiteral("1");
    QStringList same{QStringLiteral("o.rowid <> %1.rowid").arg(outer)};
    for (int i = 0; i < t.size(); ++i)
        if (t.keyed(i))
            same << QStringLiteral("o.%1 IS %2.%1").arg(quoteIdent(t.columns[i]), outer);
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 AS o WHERE %2)")
        .arg(quoteIdent(t.table), same.join(QStringLiteral(" AND ")));
}

QString twinsRead(const CheckedTable& t, const QString& outer)
{
    QStringList differs, where{QStringLiteral("o.rowid <> %1.rowid").arg(outer)};
    for (int i = 0; i < t.size(); ++i) {
        const QString c = quoteIdent(t.columns[i]);
        if (t.keyed(i)) {
            where << QStringLiteral("o.%1 IS %2.%1").arg(c, outer);
            continue;
        }
        QString same = QStringLiteral("o.%1 IS %2.%1 COLLATE BINARY").arg(c, outer);
        if (blankRuled(t, i)) {
            const QLatin1String b = isTextKind(t.kinds[size_t(i)]) ? QLatin1String("''") : QLatin1String("0");
            same =
                QStringLiteral("(%1 OR (coalesce(o.%2, %3) = %3 AND coalesce(%4.%2, %3) = %3))").arg(same, c, b, outer);
        }
        differs << QStringLiteral("CASE WHEN %1 THEN '' ELSE '%2,' END").arg(same).arg(i);
    }
    if (differs.isEmpty())
        differs << QStringLiteral("''");
    return QStringLiteral("(SELECT group_concat(d, '|') FROM (SELECT %1 AS d FROM %2 AS o WHERE %3))")
        .arg(differs.join(QStringLiteral(" || ")), quoteIdent(t.table), where.join(QStringLiteral(" AND ")));
}

bool hadTwin(const QString& listing, const std::vector<char>& soft)
{
    if (listing.isNull())
        return false; // no other row held its key values
    for (const QStringView row : QStringView(listing).split(u'|')) {
        bool onlySoft = true;
        for (const QStringView column : row.split(u',', Qt::SkipEmptyParts)) {
            const int i = column.toInt();
            if (i < 0 || size_t(i) >= soft.size() || !soft[size_t(i)]) {
                onlySoft = false;
                break;
            }
        }
        if (onlySoft)
            return true;
    }
    return false;
}

QString comparedAsRead(const CheckedTable& t, int column, const Value& v)
{
    if (blankRuled(t, column)) {
        const bool text = isTextKind(t.kinds[size_t(column)]);
        const bool blank = v.isNull() || (text && v.isText() && v.toText().isEmpty())
                           || (!text && (v.isInt() || v.isDouble() || v.isMoney()) && v.toDouble() == 0.0);
        if (blank)
            return QStringLiteral("\x01");
    }
    return QChar(u'A' + char16_t(v.type())) + v.toText();
}

namespace {

// The largest number of a value `x` takes, its columns listed as it marks them.
int lastOf(const CheckedTable& t, CheckedText& x)
{
    int last = 1;
    x.asReadColumns.clear();
    x.newColumns.clear();
    for (int i = 0; i < t.size(); ++i) {
        if (x.asRead[size_t(i)]) {
            last = std::max(last, asReadParam(i));
            x.asReadColumns.push_back(i);
        }
        if (!x.newOnes.empty() && x.newOnes[size_t(i)]) {
            last = std::max(last, newParam(t, i));
            x.newColumns.push_back(i);
        }
    }
    return last;
}

QString narrowed(const QString& extra)
{
    return extra.trimmed().isEmpty() ? QString() : QStringLiteral(" AND (") + extra + QStringLiteral(")");
}

} // namespace

CheckedText checkedUpdate(const CheckedTable& t, const std::vector<Touch>& touch, const std::vector<char>& checked,
                          const QString& extra, const std::vector<char>& back, bool identified,
                          const std::vector<Blank>& blanks, bool twinAtRead)
{
    CheckedText x, own;
    QString ownWhere;
    const bool plain = extra.trimmed().isEmpty();
    std::vector<char> soft(size_t(t.size()), 0);
    for (int i = 0; i < t.size(); ++i)
        soft[size_t(i)] = touch[size_t(i)] == Touch::SetIfAsRead;
    const QString where = stillAsRead(t, checked, soft, blanks, x.asRead, identified, plain ? &ownWhere : nullptr,
                                      &own.asRead, twinAtRead);
    x.newOnes.assign(size_t(t.size()), 0);
    QStringList sets, returning;
    for (int i = 0; i < t.size(); ++i) {
        const QString c = quoteIdent(t.columns[i]);
        if (touch[size_t(i)] == Touch::Set) {
            sets << QStringLiteral("%1 = %2").arg(c, param(newParam(t, i)));
        } else if (touch[size_t(i)] == Touch::SetIfAsRead) {
            sets << QStringLiteral("%1 = CASE WHEN %1 IS %2 COLLATE BINARY THEN %3 ELSE %1 END")
                        .arg(c, param(asReadParam(i)), param(newParam(t, i)));
            x.asRead[size_t(i)] = 1;
            own.asRead[size_t(i)] = 1;
        } else {
            continue;
        }
        x.newOnes[size_t(i)] = 1;
        if (!back.empty() && back[size_t(i)])
            returning << c;
    }
    const QString head =
        QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(quoteIdent(t.table), sets.join(QStringLiteral(", ")));
    const QString tail =
        returning.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
    x.sql = head + where + narrowed(extra) + tail;
    x.lastParam = lastOf(t, x);
    if (!ownWhere.isEmpty()) {
        own.sql = head + ownWhere + tail;
        own.newOnes = x.newOnes;
        own.lastParam = lastOf(t, own);
        x.own = std::make_shared<const CheckedText>(std::move(own));
    }
    return x;
}

CheckedText checkedDelete(const CheckedTable& t, const QString& extra, const std::vector<Blank>& blanks)
{
    CheckedText x;
    const QString where = stillAsRead(t, std::vector<char>(size_t(t.size()), 1), {}, blanks, x.asRead);
    x.sql = QStringLiteral("DELETE FROM %1 WHERE %2%3").arg(quoteIdent(t.table), where, narrowed(extra));
    x.lastParam = lastOf(t, x);
    return x;
}

CheckedText checkedStillAsRead(const CheckedTable& t, const std::vector<char>& checked,
                               const std::vector<Blank>& blanks, const std::vector<char>& soft, bool twinAtRead)
{
    CheckedText x;
    const QString where = stillAsRead(t, checked, soft, blanks, x.asRead, false, nullptr, nullptr, twinAtRead);
    x.sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoteIdent(t.table), where);
    x.lastParam = lastOf(t, x);
    return x;
}

void bindAsRead(Statement& st, const CheckedText& text, qint64 rowid, const BindAsRead& asRead)
{
    st.bind(0, Value(std::int64_t(rowid)));
    for (const int i : text.asReadColumns)
        asRead(st, asReadParam(i) - 1, i);
}

std::optional<RowNow> rowNow(Database& db, const CheckedTable& t, qint64 rowid, const BindAsRead& asRead)
{
    const int n = t.size();
    QStringList cols, same, key, other{QStringLiteral("o.rowid <> ?1")}, told;
    for (int i = 0; i < n; ++i) {
        const QString c = quoteIdent(t.columns[i]);
        cols << c;
        same << sameAsRead(t, i, c);
        if (t.keyed(i)) {
            key << QStringLiteral("%1 IS %2 COLLATE BINARY").arg(c, param(asReadParam(i)));
            other << QStringLiteral("o.%1 IS %2").arg(c, param(asReadParam(i)));
            told << QStringLiteral(" AND %1 IS NOT NULL").arg(param(asReadParam(i)));
        }
    }
    // whether the row is its own: its key holds no NULL and no other row holds its key values
    // (always where the key is the row id itself; a table without a key has only the row id to
    // tell its rows by)
    const bool aliasKey =
        t.alias >= 0 && !t.key.empty() && std::count(t.key.begin(), t.key.end(), char(1)) == 1 && t.keyed(t.alias);
    const QString own = aliasKey || t.key.empty()
                            ? QStringLiteral("rowid = ?1")
                            : QStringLiteral("rowid = ?1%3 AND NOT EXISTS (SELECT 1 FROM %1 AS o WHERE %2)")
                                  .arg(quoteIdent(t.table), other.join(QStringLiteral(" AND ")), told.join(QString()));
    const QString shared = keyShared(t, quoteIdent(t.table));
    // a row of a table without a key read again with its twins, as a reading takes them
    const bool twins = t.key.empty();
    const QString select = QStringLiteral("SELECT rowid, %1, %2, %3, %4%6 FROM %5 WHERE ")
                               .arg(cols.join(QStringLiteral(", ")), same.join(QStringLiteral(", ")), own,
                                    shared.isEmpty() ? QStringLiteral("0") : shared, quoteIdent(t.table),
                                    twins ? QStringLiteral(", ") + twinsRead(t, quoteIdent(t.table)) : QString());
    const QString byKey = key.join(QStringLiteral(" AND "));
    // at the row id with its key; else the one row holding the key
    QStringList texts{select + QStringLiteral("rowid = ?1")
                      + (byKey.isEmpty() ? QString() : QStringLiteral(" AND ") + byKey)};
    if (!byKey.isEmpty())
        texts << select + byKey + QStringLiteral(" AND ?1 IS NOT NULL LIMIT 2");
    for (const QString& sql : texts) {
        Finishing st(db.preparedStatement(sql));
        st->bind(0, Value(std::int64_t(rowid)));
        for (int i = 0; i < n; ++i)
            asRead(*st, asReadParam(i) - 1, i);
        std::optional<RowNow> found;
        int rows = 0;
        while (st->step()) {
            if (++rows > 1)
                break;
            RowNow r;
            r.rowid = sqlite3_column_int64(st->handle(), 0);
            for (int i = 0; i < n; ++i) {
                r.values.push_back(StoredValue::copyOf(sqlite3_column_value(st->handle(), 1 + i)));
                r.asRead.push_back(sqlite3_column_int(st->handle(), 1 + n + i) != 0);
            }
            r.own = sqlite3_column_int(st->handle(), 1 + 2 * n) != 0;
            r.shared = sqlite3_column_int(st->handle(), 2 + 2 * n) != 0;
            if (twins) {
                r.twinsAsked = true;
                if (sqlite3_column_type(st->handle(), 3 + 2 * n) != SQLITE_NULL)
                    r.twins =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->handle(), 3 + 2 * n)));
            }
            found = std::move(r);
        }
        if (rows == 1)
            return found;
    }
    return std::nullopt;
}

ConflictRow conflictOf(const CheckedTable& t, const std::optional<RowNow>& now,
                       const std::function<Value(int)>& asReadValue, const std::vector<std::pair<int, Value>>& yours)
{
    ConflictRow c;
    c.table = t.table;
    for (int i = 0; i < t.size(); ++i)
        if (t.keyed(i))
            c.key.emplace_back(t.columns[i], asReadValue(i));
    c.gone = !now;
    if (now)
        for (const auto& [i, v] : yours)
            if (!now->asRead[size_t(i)])
                c.fields.push_back({t.columns[i], v, now->values[size_t(i)].as(t.kinds[size_t(i)])});
    return c;
}

} // namespace db::detail
