#include "db/KeyedRow.h"

#include "db/CheckedWrite.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/RecordsetImpl.h"
#include "db/SqlTokens.h"
#include "db/Storage.h"

#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

// The caller's condition without its WHERE, to follow the checked write's own.
QString conditionOf(const QString& where)
{
    QString w = where.trimmed();
    if (w.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive) && (w.size() == 5 || w[5].isSpace()))
        w = w.mid(5).trimmed();
    return w;
}

// The texts of the keyed rows' checked writes, made once per table and shape and kept with
// their statements, so that a save or a deletion builds no SQL (a register saves one row at
// a time, each read anew, so the texts outlive the rows). A text is told by the table's
// name, columns and key as read (RowBaseline::shape_: a table another program rebuilt
// otherwise gives other texts), which columns the write sets, compares and reads back, and
// the caller's condition. At most KeyedTextsKept are kept; past that, all go and are made
// again as used. Per thread, as the connections are.
struct KeyedText {
    detail::CheckedText text; // its sql with the caller's condition
    Database::KeptStatement kept;
};
constexpr qsizetype KeyedTextsKept = 128;

QHash<QString, std::shared_ptr<KeyedText>>& keyedTexts()
{
    thread_local QHash<QString, std::shared_ptr<KeyedText>> texts;
    return texts;
}

// The kept text of `shape`, made by `make` when none is kept.
template <class Make>
std::shared_ptr<KeyedText> keyedText(const QString& shape, Make&& make)
{
    auto& texts = keyedTexts();
    if (const auto it = texts.constFind(shape); it != texts.cend())
        return it.value();
    if (texts.size() >= KeyedTextsKept)
        texts.clear();
    auto x = std::make_shared<KeyedText>();
    x->text = make();
    texts.insert(shape, x);
    return x;
}

// RowBaseline::shape_ of a table: what its checked texts are made of.
QString shapeOf(const detail::CheckedTable& t)
{
    QString s = t.table;
    for (const QString& c : t.columns)
        s += QChar(u'\x1f') + c;
    s += QChar(u'\x1e');
    for (const char k : t.key)
        s += QChar(k ? u'1' : u'0');
    s += QStringLiteral("\x1e%1 %2\x1e").arg(t.unique ? 1 : 0).arg(t.alias);
    return s;
}

// The key a checked text is kept by: the table's `shape`, the write's `kind`, a mark per
// column ('0' + `mark(i)` of each of the `n`), the caller's condition `where`.
template <class Mark>
QString textKey(const QString& shape, char16_t kind, int n, const QString& where, Mark&& mark)
{
    QString key(shape.size() + n + 2 + where.size(), Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(key.data());
    std::copy_n(reinterpret_cast<const char16_t*>(shape.constData()), shape.size(), p);
    p += shape.size();
    *p++ = kind;
    for (int i = 0; i < n; ++i)
        *p++ = char16_t(u'0' + mark(i));
    *p++ = u'\x1e';
    std::copy_n(reinterpret_cast<const char16_t*>(where.constData()), where.size(), p);
    return key;
}

// Binds the caller's values after the checked statement's own.
void bindAfter(detail::Statement& st, const detail::CheckedText& text, const std::vector<Value>& params)
{
    for (size_t k = 0; k < params.size(); ++k)
        st.bind(text.lastParam + int(k), params[k]);
}

} // namespace

int RowBaseline::at(const QString& column) const
{
    if (!table_)
        return -1;
    // a column as the table spells it, then as SQLite matches its name (SQLite's names are
    // unique whatever the case of their ASCII letters)
    for (int i = 0; i < table_->size(); ++i)
        if (table_->columns[i] == column)
            return i;
    for (int i = 0; i < table_->size(); ++i)
        if (detail::sameName(table_->columns[i], column))
            return i;
    return -1;
}

void RowBaseline::readAgain(Database& db, const QString& table, const QString& where,
                            const std::vector<Value>& params) const
{
    const RowBaseline again = readBaseline(db, table, where, params);
    if (!again.read()) {
        gone_ = true;
        return;
    }
    table_ = again.table_;
    shape_ = again.shape_;
    rowid_ = again.rowid_;
    shared_ = again.shared_;
    twins_ = again.twins_;
    columns_ = again.columns_;
    gone_ = false;
}

DataError RowBaseline::refusal(Database& db, const QString& table, const QString& where,
                               const std::vector<Value>& params, const std::vector<std::pair<int, Value>>& yours,
                               const QString& sql) const
{
    try {
        const auto& columns = columns_;
        const detail::BindAsRead asRead = [&columns](detail::Statement& st, int index, int column) {
            st.bindStored(index, columns[size_t(column)].stored.get());
        };
        const detail::CheckedTable& t = *table_;
        std::vector<ConflictRow> rows{detail::conflictOf(
            t, detail::rowNow(db, t, rowid_, asRead),
            [&](int i) { return detail::StoredValue::of(columns_[size_t(i)].stored).as(t.kinds[size_t(i)]); }, yours)};
        readAgain(db, table, where, params);
        return DataError::conflict(db.path(), std::move(rows)).withStatement(sql);
    } catch (const DataError&) {
        // the file cannot be read as the row was (a column dropped meanwhile, say)
        return DataError::conflict(db.path()).withStatement(sql);
    }
}

detail::Blank RowBaseline::blank(int column) const
{
    return detail::blankAsRead(*table_, column, columns_[size_t(column)].stored.get());
}

std::vector<detail::Blank> RowBaseline::blanks() const
{
    std::vector<detail::Blank> b(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i)
        b[i] = blank(int(i));
    return b;
}

ConflictRow RowBaseline::goneRow() const
{
    return detail::conflictOf(
        *table_, std::nullopt,
        [this](int i) { return detail::StoredValue::of(columns_[size_t(i)].stored).as(table_->kinds[size_t(i)]); }, {});
}

Value RowBaseline::value(const QString& column) const
{
    const int i = at(column);
    if (i < 0 || columns_.empty())
        return {};
    return detail::StoredValue::of(columns_[size_t(i)].stored).as(table_->kinds[size_t(i)]);
}

void RowBaseline::shown(const std::vector<std::pair<QString, Value>>& values)
{
    for (const auto& [column, value] : values)
        if (const int i = at(column); i >= 0)
            columns_[size_t(i)].shown = value;
}

void RowBaseline::takeFrom(const RowBaseline& later, const std::vector<QString>& columns)
{
    for (const QString& column : columns) {
        const int i = at(column), j = later.at(column);
        if (i < 0 || j < 0)
            continue;
        columns_[size_t(i)].stored = later.columns_[size_t(j)].stored;
        columns_[size_t(i)].shown.reset();
    }
}

namespace {

// What a reading of one row with its baseline takes from the table's shape alone: the table as
// its checked writes reach it, what their texts are made of, and the reading's statement.
struct BaselineShape {
    std::shared_ptr<const detail::CheckedTable> table;
    QString shape;
    QString sql;
    int fields = 0;
};

BaselineShape baselineShape(Database& db, const QString& table, const QString& where)
{
    BaselineShape b;
    const auto m = rsdetail::tableMeta(db, table);
    rsdetail::findKey(db, *m);
    if (m->checkedTable->key.empty()) {
        // a table without a key of its own: the row is told by the columns the caller finds it
        // by (none: by every column)
        auto t = std::make_shared<detail::CheckedTable>(*m->checkedTable);
        std::vector<char> key(size_t(t->size()), 0);
        for (const detail::SqlToken& token : detail::tokenize(where))
            if (token.type == detail::SqlToken::Type::Word || token.type == detail::SqlToken::Type::Quoted)
                for (int i = 0; i < t->size(); ++i)
                    if (detail::sameName(t->columns[i], token.ident()))
                        key[size_t(i)] = 1;
        if (std::find(key.begin(), key.end(), char(1)) != key.end())
            t->key = std::move(key);
        b.table = std::move(t);
    } else {
        b.table = m->checkedTable;
    }
    b.shape = shapeOf(*b.table);
    QStringList cols;
    for (const FieldInfo& f : m->fields)
        cols << detail::quoteIdent(f.name);
    // whether another row holds the row's key values, where the key is not unique
    const QString shared = detail::keyShared(*b.table, detail::quoteIdent(table));
    cols << (shared.isEmpty() ? QStringLiteral("0") : shared);
    // which rows held its values but in some columns, read with it: a twin of the row as read
    // is never taken for the row at its save (detail::hadTwin)
    cols << detail::twinsRead(*b.table, detail::quoteIdent(table));
    b.sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(cols.join(QStringLiteral(", ")), detail::quoteIdent(table))
            + where + QStringLiteral(" LIMIT 1");
    b.fields = int(m->fields.size());
    return b;
}

} // namespace

RowBaseline readBaseline(Database& db, const QString& table, const QString& where, const std::vector<Value>& params)
{
    RowBaseline b;
    // made once per table, condition and schema
    const auto shape = std::static_pointer_cast<const BaselineShape>(
        db.shaped(QStringLiteral("baseline\x1f") + detail::nameKey(table) + QLatin1Char('\x1f') + where, [&] {
            return std::shared_ptr<const void>(std::make_shared<BaselineShape>(baselineShape(db, table, where)));
        }));
    b.table_ = shape->table;
    b.shape_ = shape->shape;
    const int fields = shape->fields;
    detail::Finishing st(detail::runStored(db, shape->sql, params));
    if (!st->step())
        return {};
    b.shared_ = sqlite3_column_int(st->handle(), 1 + fields) != 0;
    if (sqlite3_column_type(st->handle(), 2 + fields) != SQLITE_NULL)
        b.twins_ = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->handle(), 2 + fields)));
    b.rowid_ = sqlite3_column_int64(st->handle(), 0);
    for (int i = 0; i < fields; ++i) {
        const detail::StoredValue v = detail::StoredValue::copyOf(sqlite3_column_value(st->handle(), 1 + i));
        b.columns_.push_back({v.shared(), std::nullopt});
    }
    return b;
}

void updateChecked(Database& db, const QString& table, RowBaseline& baseline,
                   const std::vector<std::pair<QString, Value>>& values, const QString& where,
                   const std::vector<Value>& params)
{
    if (!baseline.read()) {
        // none read: every column set in the rows of `where`
        QStringList sets;
        std::vector<Value> all;
        for (const auto& [column, value] : values) {
            sets << detail::quoteIdent(column) + QStringLiteral(" = ?");
            all.push_back(value);
        }
        all.insert(all.end(), params.begin(), params.end());
        const QString from = detail::quoteIdent(table);
        const bool there =
            sets.isEmpty()
                ? !db.scalar(QStringLiteral("SELECT 1 FROM ") + from + where + QStringLiteral(" LIMIT 1"), all).isNull()
                : !db.query(QStringLiteral("UPDATE ") + from + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                                + where + QStringLiteral(" RETURNING 1"),
                            all)
                       .empty();
        if (!there)
            throw DataError::conflict(db.path());
        return;
    }
    if (baseline.gone_)
        throw DataError::conflict(db.path(), {baseline.goneRow()});
    const detail::CheckedTable& t = *baseline.table_;
    const int n = t.size();
    std::vector<detail::Touch> touch(size_t(n), detail::Touch::Keep);
    std::vector<char> checked(size_t(n), 0);
    std::vector<std::optional<Value>> sent(static_cast<size_t>(n));
    for (const auto& [column, value] : values) {
        const int i = baseline.at(column);
        if (i < 0)
            throw DataError(QStringLiteral("%1: nie ma pola %2").arg(table, column));
        const RowBaseline::Column& c = baseline.columns_[size_t(i)];
        const bool asStored = detail::bindsAs(value, c.stored.get());
        const bool asShown = c.shown ? *c.shown == value : asStored;
        sent[size_t(i)] = value;
        if (asShown && asStored) {
            touch[size_t(i)] = detail::Touch::Keep; // as read: not sent, so another desk's change of it stays
        } else if (asShown) {
            touch[size_t(i)] = detail::Touch::SetIfAsRead; // left as shown: only where the file still holds it
        } else {
            touch[size_t(i)] = detail::Touch::Set; // the clerk's change
            checked[size_t(i)] = 1;
        }
    }
    std::vector<char> compared = checked; // every column of a row whose key another row held
    if (baseline.shared_)
        compared.assign(size_t(n), 1);
    const bool any = std::any_of(touch.begin(), touch.end(), [](detail::Touch x) { return x != detail::Touch::Keep; });
    // a row that had a twin when read keeps its columns left as shown in its identity
    std::vector<char> soft(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        soft[size_t(i)] = touch[size_t(i)] == detail::Touch::SetIfAsRead && !t.keyed(i);
    const bool twin =
        std::find(soft.begin(), soft.end(), char(1)) != soft.end() && detail::hadTwin(baseline.twins_, soft);
    std::vector<char> back(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        back[size_t(i)] = touch[size_t(i)] != detail::Touch::Keep;
    const QString shape = textKey(baseline.shape_,
                                  !any   ? u'S'
                                  : twin ? u'T'
                                         : u'U',
                                  n, where, [&](int i) {
                                      return char16_t(touch[size_t(i)]) * 2 + char16_t(compared[size_t(i)])
                                             + 6 * char16_t(baseline.blank(i));
                                  });
    const std::shared_ptr<KeyedText> kept = keyedText(shape, [&] {
        if (any)
            return detail::checkedUpdate(t, touch, compared, conditionOf(where), back, false, baseline.blanks(), twin);
        detail::CheckedText x = detail::checkedStillAsRead(t, compared, baseline.blanks());
        if (!conditionOf(where).isEmpty())
            x.sql += QStringLiteral(" AND (") + conditionOf(where) + QStringLiteral(")");
        return x;
    });
    const detail::CheckedText& text = kept->text;
    const QString& sql = text.sql;
    const auto& columns = baseline.columns_;
    const detail::BindAsRead asRead = [&columns](detail::Statement& st, int index, int column) {
        st.bindStored(index, columns[size_t(column)].stored.get());
    };
    bool done = false;
    {
        // every value the text takes is bound at each run (the row id, the values as read it
        // compares, the new ones, the caller's), so the statement is left as bound
        detail::Reusing st(db.preparedStatement(sql, kept->kept, true));
        detail::bindAsRead(*st, text, baseline.rowid_, asRead);
        for (int i = 0; i < n; ++i)
            if (!text.newOnes.empty() && text.newOnes[size_t(i)])
                st->bind(detail::newParam(t, i) - 1, *sent[size_t(i)]);
        bindAfter(*st, text, params);
        if (st->step()) {
            done = true;
            if (any) {
                // what the file stores now, and what the window showed of it
                int c = 0;
                for (int i = 0; i < n; ++i)
                    if (back[size_t(i)]) {
                        const detail::StoredValue v =
                            detail::StoredValue::copyOf(sqlite3_column_value(st->handle(), c++));
                        // a column written only where still as read that kept another desk's
                        // value stays as read: the window still shows what it read there
                        if (touch[size_t(i)] == detail::Touch::SetIfAsRead
                            && !detail::bindsAs(*sent[size_t(i)], v.get()))
                            continue;
                        baseline.columns_[size_t(i)].stored = v.shared();
                        baseline.columns_[size_t(i)].shown = sent[size_t(i)];
                    }
            }
            while (st->step()) {
            }
        }
    }
    if (done)
        return;
    std::vector<std::pair<int, Value>> yours;
    for (int i = 0; i < n; ++i)
        if (checked[size_t(i)])
            yours.emplace_back(i, *sent[size_t(i)]);
    throw baseline.refusal(db, table, where, params, yours, sql);
}

void deleteChecked(Database& db, const QString& table, const RowBaseline& baseline, const QString& where,
                   const std::vector<Value>& params)
{
    if (!baseline.read()) {
        if (db.query(QStringLiteral("DELETE FROM ") + detail::quoteIdent(table) + where
                         + QStringLiteral(" RETURNING 1"),
                     params)
                .empty())
            throw DataError::conflict(db.path());
        return;
    }
    if (baseline.gone_)
        throw DataError::conflict(db.path(), {baseline.goneRow()});
    const detail::CheckedTable& t = *baseline.table_;
    const QString shape =
        textKey(baseline.shape_, u'D', t.size(), where, [&](int i) { return char16_t(baseline.blank(i)); });
    const std::shared_ptr<KeyedText> kept =
        keyedText(shape, [&] { return detail::checkedDelete(t, conditionOf(where), baseline.blanks()); });
    const detail::CheckedText& text = kept->text;
    const auto& columns = baseline.columns_;
    const detail::BindAsRead asRead = [&columns](detail::Statement& st, int index, int column) {
        st.bindStored(index, columns[size_t(column)].stored.get());
    };
    long long changed = 0;
    {
        // every value the text takes is bound at each run (the row id, each column as read,
        // the caller's), so the statement is left as bound rather than cleared
        detail::Reusing st(db.preparedStatement(text.sql, kept->kept, true));
        detail::bindAsRead(*st, text, baseline.rowid_, asRead);
        bindAfter(*st, text, params);
        st->run();
        changed = st->changes();
    }
    if (changed >= 1)
        return;
    // the refusal names every column the file no longer holds as read, with its value there
    std::vector<std::pair<int, Value>> asReadValues;
    for (int i = 0; i < t.size(); ++i)
        if (!t.keyed(i))
            asReadValues.emplace_back(i, detail::StoredValue::of(columns[size_t(i)].stored).as(t.kinds[size_t(i)]));
    throw baseline.refusal(db, table, where, params, asReadValues, text.sql);
}

} // namespace db
