#include "db/RecordsetImpl.h"

#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <bit>

namespace db {

namespace rsdetail {

size_t qHash(const IKey& k, size_t seed) { return qHashMulti(seed, k.n, k.s); }

bool isText(Kind k) { return k == Kind::Text || k == Kind::Char || k == Kind::Memo; }

IKey keyOf(const Value& v, Kind k)
{
    if (isText(k))
        return {0, detail::fold(v.toText())};
    if (v.isDouble()) {
        const double d = v.toDouble();
        return {std::bit_cast<qint64>(d == 0.0 ? 0.0 : d), {}};
    }
    if (v.isMoney())
        return {v.toMoney().raw(), {}};
    if (v.isDate())
        return {v.toDate().toJulianDay(), {}};
    return {v.toInt(), {}};
}

SortKey sortKeyOf(const Value& v, Kind k)
{
    if (v.isNull())
        return std::monostate{};
    if (isText(k))
        return detail::sortKey(v.toText());
    if (v.isDouble())
        return v.toDouble();
    if (v.isMoney())
        return v.toMoney().raw();
    if (v.isDate())
        return qint64(v.toDate().toJulianDay());
    return v.toInt();
}

int compareKeys(const SortKey& a, const SortKey& b)
{
    if (a.index() != b.index())
        return a.index() < b.index() ? -1 : 1;
    switch (a.index()) {
    case 1: {
        const auto x = std::get<1>(a), y = std::get<1>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
        const auto x = std::get<2>(a), y = std::get<2>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 3:
        return std::get<3>(a).compare(std::get<3>(b));
    default:
        return 0;
    }
}

// Compares two values of one kind, neither Null.
int compareValues(const Value& a, const Value& b, Kind k)
{
    if (isText(k))
        return detail::compareText(a.toText(), b.toText());
    if (a.isDouble() || b.isDouble()) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isMoney()) {
        const auto x = a.toMoney(), y = b.toMoney();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isDate()) {
        const auto x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto x = a.toInt(), y = b.toInt();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool holds(const Row& row, const Criterion& c, Kind k)
{
    const Value& a = row.vals[c.field];
    if (a.isNull() || c.value.isNull())
        return false;
    if (isText(k) && (c.op == Op::Eq || c.op == Op::Ne)) {
        const bool eq = detail::equalText(a.toText(), c.value.toText());
        return c.op == Op::Eq ? eq : !eq;
    }
    const int r = compareValues(a, c.value, k);
    switch (c.op) {
    case Op::Eq:
        return r == 0;
    case Op::Ne:
        return r != 0;
    case Op::Gt:
        return r > 0;
    case Op::Ge:
        return r >= 0;
    case Op::Lt:
        return r < 0;
    case Op::Le:
        return r <= 0;
    }
    return false;
}

bool isPending(const Row& r)
{
    if (r.gone)
        return false;
    return r.added || r.deleted || (r.orig && r.vals != *r.orig);
}

long long nextOpening()
{
    static std::atomic<long long> counter{0};
    return ++counter;
}

} // namespace rsdetail

using namespace rsdetail;

Recordset::State::State() : data(std::make_unique<Data>()) {}
Recordset::State::~State() = default;

Recordset::Recordset() : d(std::make_unique<Impl>()) {}

Recordset::Recordset(QString name) : d(std::make_unique<Impl>()) { d->name = std::move(name); }

Recordset::~Recordset() { close(); }

void Recordset::openTable(Database& db, const QString& table, const QString& where, const std::vector<Value>& params)
{
    if (isOpen())
        d->fail(QStringLiteral("zbiór rekordów jest już otwarty"));
    auto m = tableMeta(db, table);
    m->sql = where;
    m->params = params;
    auto rows = readTable(db, *m);
    d->d = Data{};
    d->d.db = &db;
    d->d.meta = std::move(m);
    d->takeRows(std::move(rows));
    db.attach(this);
}

void Recordset::openQuery(Database& db, const QString& sql, const std::vector<Value>& params,
                          const std::vector<FieldInfo>& kinds)
{
    if (isOpen())
        d->fail(QStringLiteral("zbiór rekordów jest już otwarty"));
    auto m = std::make_shared<Meta>();
    m->source = Source::Query;
    m->sql = sql;
    m->params = params;
    auto rows = readQuery(db, *m, true, kinds);
    d->d = Data{};
    d->d.db = &db;
    d->d.meta = std::move(m);
    d->takeRows(std::move(rows));
    db.attach(this);
}

void Recordset::openInMemory(const std::vector<FieldInfo>& fields)
{
    if (isOpen())
        d->fail(QStringLiteral("zbiór rekordów jest już otwarty"));
    auto m = std::make_shared<Meta>();
    m->source = Source::Memory;
    m->fields = fields;
    m->defaults.assign(fields.size(), Value());
    m->notNull.assign(fields.size(), false);
    m->writable = true;
    indexNames(*m);
    d->d = Data{};
    d->d.meta = std::move(m);
    d->takeRows({});
}

void Recordset::close()
{
    if (!d->d.meta)
        return;
    if (Database* db = d->d.db) {
        if (Transaction* t = db->currentTransaction())
            t->forget(*this);
        db->detach(this);
    }
    d->d = Data{};
    d->idx.clear();
}

bool Recordset::isOpen() const { return d->d.meta != nullptr; }

bool Recordset::isWritable() const { return d->d.meta && d->d.meta->writable; }

void Recordset::requery()
{
    const Meta& m = d->meta();
    if (hasPending())
        d->fail(QStringLiteral("ponowny odczyt przy niezapisanych zmianach"));
    if (m.source == Source::Memory) {
        // the list itself is the source: same rows, a new opening
        std::vector<std::shared_ptr<Row>> rows;
        for (const auto& r : d->d.bulk->rows)
            if (!r->gone)
                rows.push_back(r);
        d->takeRows(std::move(rows));
        return;
    }
    Database& db = *d->d.db;
    if (m.source == Source::Table) {
        d->takeRows(readTable(db, m));
    } else {
        auto copy = std::make_shared<Meta>(m);
        auto rows = readQuery(db, *copy, false, {});
        d->takeRows(std::move(rows));
    }
}

const QString& Recordset::name() const { return d->name; }

const QString& Recordset::table() const
{
    static const QString none;
    return d->d.meta ? d->d.meta->table : none;
}

Database* Recordset::database() const { return d->d.db; }

// --- position

bool Recordset::bof() const
{
    d->meta();
    return d->d.bulk->view.empty() && d->d.place != Place::Deleted;
}

bool Recordset::eof() const
{
    d->meta();
    return d->d.place == Place::End;
}

bool Recordset::onRow() const { return d->d.meta && d->d.place == Place::Row; }

bool Recordset::onDeleted() const
{
    d->meta();
    return d->d.place == Place::Deleted;
}

void Recordset::moveFirst()
{
    d->meta();
    d->toFirst();
}

void Recordset::moveNext()
{
    d->meta();
    auto& s = d->d;
    const int n = int(s.bulk->view.size());
    switch (s.place) {
    case Place::Row:
        if (s.cur + 1 < n)
            ++s.cur;
        else
            s.place = Place::End;
        break;
    case Place::Deleted:
        s.place = s.cur < n ? Place::Row : Place::End;
        break;
    case Place::End:
        break;
    }
}

long long Recordset::recordCount() const
{
    d->meta();
    return static_cast<long long>(d->d.bulk->view.size());
}

long long Recordset::absolutePosition() const
{
    d->meta();
    return d->d.place == Place::Row ? d->d.cur + 1 : 0;
}

// --- fields

int Recordset::fieldCount() const { return d->d.meta ? int(d->d.meta->fields.size()) : 0; }

const FieldInfo& Recordset::fieldInfo(int pos) const { return d->meta().fields[d->checkedPos(pos)]; }

int Recordset::fieldIndex(const QString& name) const { return d->field(name); }

bool Recordset::hasField(const QString& name) const
{
    return d->d.meta && d->d.meta->byName.contains(detail::fold(name));
}

Value Recordset::value(const QString& name) const { return value(d->field(name)); }

Value Recordset::value(int pos) const
{
    d->checkedPos(pos);
    return d->d.bulk->rows[d->currentRow()]->vals[pos];
}

void Recordset::setValue(const QString& name, const Value& v) { setValue(d->field(name), v); }

void Recordset::setValue(int pos, const Value& v)
{
    d->checkedPos(pos);
    d->requireWritable();
    const int r = d->currentRow();
    const FieldInfo& f = d->d.meta->fields[pos];
    Value converted;
    try {
        converted = convertToKind(v, f.kind);
    } catch (const DataError& e) {
        d->fail(QStringLiteral("pole %1: %2").arg(f.name, e.message()));
    }
    Row& row = d->mutRow(r);
    if (!row.added && !row.orig)
        row.orig = row.vals;
    const Value before = row.vals[pos];
    row.vals[pos] = converted;
    d->d.bulk->dirty.push_back(r);
    d->reindex(pos, d->d.cur, before, converted);
}

// --- searching

bool Recordset::find(const Cond& c)
{
    const auto cs = std::vector<Criterion>{d->resolve(c)};
    if (d->d.place == Place::End) // nothing found from the end, no error
        return false;
    return d->moveToMatch(cs, d->d.cur); // on a deleted row cur is the row after it
}

bool Recordset::locate(const std::vector<Cond>& all) { return d->moveToMatch(d->resolve(all), 0); }

bool Recordset::exists(const std::vector<Cond>& all) const { return d->firstMatch(d->resolve(all), 0) >= 0; }

long long Recordset::count(const std::vector<Cond>& all) const
{
    long long n = 0;
    d->matching(d->resolve(all), 0, [&n](int) {
        ++n;
        return true;
    });
    return n;
}

void Recordset::setFilter(const Filter& f)
{
    d->meta();
    std::vector<Criterion> cs;
    for (const Cond& c : f.conds)
        cs.push_back(d->resolve(c));
    auto& s = d->d;
    s.filtered = true;
    s.filterMode = f.mode;
    s.filterConds = std::move(cs);
    d->applyFilter();
    d->rebuildView();
    d->toFirst();
}

void Recordset::clearFilter()
{
    d->meta();
    auto& s = d->d;
    s.filtered = false;
    s.filterConds.clear();
    d->applyFilter();
    d->rebuildView();
    d->toFirst();
}

bool Recordset::hasFilter() const { return d->d.meta && d->d.filtered; }

void Recordset::setSort(const QString& fields)
{
    d->meta();
    std::vector<int> sf;
    for (QString part : fields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive))
            part.chop(4);
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            part = part.mid(1, part.size() - 2);
        if (!part.isEmpty())
            sf.push_back(d->field(part));
    }
    const auto a = d->anchor();
    d->d.sortFields = std::move(sf);
    d->d.sortText = fields.trimmed();
    d->recomputeAllKeys();
    d->rebuildView();
    d->restore(a);
}

void Recordset::clearSort()
{
    d->meta();
    const auto a = d->anchor();
    d->d.sortFields.clear();
    d->d.sortText.clear();
    d->touch().keys.clear();
    d->rebuildView();
    d->restore(a);
}

QString Recordset::sort() const { return d->d.sortText; }

Bookmark Recordset::bookmark() const
{
    Bookmark b;
    b.row_ = d->currentRow();
    b.opening_ = d->d.opening;
    return b;
}

void Recordset::setBookmark(const Bookmark& b)
{
    d->meta();
    auto& s = d->d;
    if (!b.isValid() || b.opening_ != s.opening || b.row_ >= static_cast<long long>(s.bulk->rows.size()))
        d->fail(QStringLiteral("zakładka nie należy do tego otwarcia zbioru rekordów"));
    const Row& row = *s.bulk->rows[b.row_];
    if (row.gone || row.deleted)
        d->fail(QStringLiteral("zakładka wskazuje usunięty rekord"));
    const int p = d->posOfRow(int(b.row_));
    if (p < 0)
        d->fail(QStringLiteral("zakładka wskazuje rekord ukryty przez filtr"));
    s.place = Place::Row;
    s.cur = p;
}

// --- editing

void Recordset::addNew()
{
    d->requireWritable();
    auto& s = d->d;
    d->touch();
    auto row = std::make_shared<Row>();
    row->vals = s.meta->defaults;
    row->added = true;
    const int r = int(s.bulk->rows.size());
    s.bulk->rows.push_back(row);
    s.bulk->member.push_back(1);
    d->computeKeys(r);
    s.bulk->view.push_back(r);
    ++s.tail;
    s.place = Place::Row;
    s.cur = int(s.bulk->view.size()) - 1;
    s.bulk->dirty.push_back(r);
    for (int f = 0; f < int(d->idx.size()); ++f)
        d->reindex(f, s.cur, Value(), row->vals[f]);
}

void Recordset::deleteRow()
{
    d->requireWritable();
    const int r = d->currentRow();
    auto& s = d->d;
    Row& row = d->mutRow(r);
    if (row.added)
        row.gone = true;
    else
        row.deleted = true;
    s.bulk->dirty.push_back(r);
    if (s.cur >= int(s.bulk->view.size()) - s.tail)
        --s.tail;
    s.bulk->view.erase(s.bulk->view.begin() + s.cur);
    s.place = Place::Deleted;
    s.deletedRow = r;
    d->indexRemoved(s.cur, r);
}

bool Recordset::hasPending() const
{
    if (!d->d.meta)
        return false;
    for (int r : d->d.bulk->dirty)
        if (isPending(*d->d.bulk->rows[r]))
            return true;
    return false;
}

void Recordset::updateBatch()
{
    d->meta();
    std::vector<int> rows = d->d.bulk->dirty;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    sendRows(rows);
}

void Recordset::updateBatchCurrent()
{
    d->meta();
    const auto& s = d->d;
    int r = -1;
    if (s.place == Place::Row)
        r = s.bulk->view[s.cur];
    else if (s.place == Place::Deleted)
        r = s.deletedRow;
    else
        d->fail(QStringLiteral("brak bieżącego rekordu"));
    sendRows({r});
}

void Recordset::sendRows(const std::vector<int>& candidates)
{
    auto& s = d->d;
    std::vector<int> todo;
    for (int r : candidates)
        if (isPending(*s.bulk->rows[r]))
            todo.push_back(r);
    const auto settle = [&] {
        // rows sent (or with nothing left to send) leave the list of touched rows
        std::vector<char> done(s.bulk->rows.size(), 0);
        for (int r : candidates)
            done[r] = 1;
        std::vector<int> keep;
        d->touch();
        for (int r : s.bulk->dirty)
            if (!done[r])
                keep.push_back(r);
        s.bulk->dirty = std::move(keep);
    };
    if (todo.empty()) {
        for (int r : candidates)
            if (s.bulk->rows[r]->orig && !s.bulk->rows[r]->gone && !s.bulk->rows[r]->added)
                d->mutRow(r).orig.reset();
        settle();
        return;
    }
    d->requireWritable();
    const Meta& m = *s.meta;
    std::vector<qint64> newIds(s.bulk->rows.size(), 0);

    if (m.source == Source::Table) {
        Database& db = *s.db;
        if (Transaction* t = db.currentTransaction())
            t->enlist(*this);
        for (int r : todo) {
            const Row& row = *s.bulk->rows[r];
            if (row.added && m.alias >= 0 && m.notNull[m.alias] && row.vals[m.alias].isNull())
                throw DataError(QStringLiteral("%1: pole %2 nie może być puste")
                                    .arg(d->name.isEmpty() ? m.table : d->name, m.fields[m.alias].name));
        }
        detail::Savepoint sp(db.connection());
        {
            QHash<QString, QSqlQuery> prepared;
            const auto run = [&](const QString& sql, const std::vector<QVariant>& binds) -> QSqlQuery& {
                auto it = prepared.find(sql);
                if (it == prepared.end()) {
                    QSqlQuery q(db.connection());
                    if (!q.prepare(sql))
                        throw DataError::fromSql(q.lastError(), sql);
                    it = prepared.insert(sql, q);
                }
                QSqlQuery& q = it.value();
                for (int i = 0; i < int(binds.size()); ++i)
                    q.bindValue(i, binds[i]);
                if (!q.exec())
                    throw DataError::fromSql(q.lastError(), sql);
                return q;
            };
            const QString table = detail::quoteIdent(m.table);
            const auto mustHit = [&](QSqlQuery& q, const QString& sql) {
                if (q.numRowsAffected() != 1)
                    throw DataError(QStringLiteral("%1: rekordu nie ma już w tabeli %2")
                                        .arg(d->name.isEmpty() ? m.table : d->name, m.table),
                                    sql);
            };
            // deletions, then changes, then additions: a key freed by a deletion can be reused
            for (int r : todo) {
                const Row& row = *s.bulk->rows[r];
                if (!row.deleted || row.added)
                    continue;
                const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table);
                mustHit(run(sql, {QVariant(row.rowid)}), sql);
            }
            for (int r : todo) {
                const Row& row = *s.bulk->rows[r];
                if (row.deleted || row.added)
                    continue;
                QStringList sets;
                std::vector<QVariant> binds;
                for (int i = 0; i < int(row.vals.size()); ++i)
                    if (!(row.vals[i] == (*row.orig)[i])) {
                        sets.append(detail::quoteIdent(m.fields[i].name) + QStringLiteral(" = ?"));
                        binds.push_back(toSql(row.vals[i]));
                    }
                binds.push_back(QVariant(row.rowid));
                const QString sql =
                    QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QStringLiteral(", ")));
                mustHit(run(sql, binds), sql);
            }
            for (int r : todo) {
                const Row& row = *s.bulk->rows[r];
                if (!row.added)
                    continue;
                QStringList cols, marks;
                std::vector<QVariant> binds;
                for (int i = 0; i < int(row.vals.size()); ++i) {
                    if (i == m.alias && row.vals[i].isNull())
                        continue; // SQLite numbers the row
                    cols.append(detail::quoteIdent(m.fields[i].name));
                    marks.append(QStringLiteral("?"));
                    binds.push_back(toSql(row.vals[i]));
                }
                const QString sql =
                    cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                   : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
                newIds[r] = run(sql, binds).lastInsertId().toLongLong();
            }
        }
        sp.release();
    }

    // Sent: the memory follows the database.
    bool aliasFilled = false;
    for (int r : todo) {
        Row& row = d->mutRow(r);
        if (row.deleted && !row.added) {
            row.gone = true;
            continue;
        }
        if (row.added) {
            row.added = false;
            row.rowid = newIds[r];
            if (m.alias >= 0 && row.vals[m.alias].isNull() && m.source == Source::Table) {
                row.vals[m.alias] = Value(static_cast<std::int64_t>(row.rowid));
                aliasFilled = true;
            }
        } else if (m.alias >= 0 && row.orig && !(row.vals[m.alias] == (*row.orig)[m.alias])) {
            row.rowid = row.vals[m.alias].toInt(); // the row id is that column
        }
        row.orig.reset();
    }
    settle();
    if (aliasFilled)
        d->invalidateIndexes();
    d->placeSent(todo);
}

void Recordset::cancelBatch()
{
    d->meta();
    auto& s = d->d;
    for (int r : s.bulk->dirty) {
        Row& row = d->mutRow(r);
        if (row.gone)
            continue;
        if (row.added) {
            row.gone = true;
            continue;
        }
        row.deleted = false;
        if (row.orig) {
            row.vals = *row.orig;
            row.orig.reset();
        }
    }
    d->touch().dirty.clear();
    d->recomputeAllKeys();
    d->rebuildView();
    d->toFirst();
}

// --- snapshots for transaction guards

std::unique_ptr<Recordset::State> Recordset::saveState() const
{
    auto st = std::make_unique<State>();
    st->data->d = d->d;
    return st;
}

void Recordset::restoreState(const State& st)
{
    const Data& saved = st.data->d;
    Database* before = d->d.meta ? d->d.db : nullptr;
    Database* after = saved.meta ? saved.db : nullptr;
    if (before && before != after)
        before->detach(this);
    d->d = saved;
    if (after)
        after->attach(this);
    d->invalidateIndexes();
}

} // namespace db
