#include "db/RecordsetImpl.h"
#include "db/RecordsetSend.h"

#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

namespace db {

namespace rsdetail {

size_t FieldIndex::slotOf(qint64 key) const
{
    const size_t mask = slots_.size() - 1;
    size_t i = home(key);
    while (!slots_[i].rows.empty() && slots_[i].key != key)
        i = (i + 1) & mask;
    return i;
}

void FieldIndex::grow()
{
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(slots_.size());
    for (Slot& s : old)
        if (!s.rows.empty()) {
            Slot& to = slots_[slotOf(s.key)];
            to.key = s.key;
            to.rows = std::move(s.rows);
        }
}

void FieldIndex::reserve(size_t n)
{
    size_t size = 16;
    while (n * 4 > size * 3)
        size *= 2;
    while (slots_.size() < size)
        grow();
}

RowList& FieldIndex::operator[](const IKey& k)
{
    if (!k.s.isEmpty())
        return texts_[k.s];
    // at most three quarters full, so that a search stops after a slot or two
    if ((used_ + 1) * 4 > slots_.size() * 3)
        grow();
    Slot& s = slots_[slotOf(k.n)];
    if (s.rows.empty()) {
        s.key = k.n;
        ++used_;
    }
    return s.rows;
}

const RowList* FieldIndex::find(const IKey& k) const
{
    if (!k.s.isEmpty()) {
        const auto it = texts_.constFind(k.s);
        return it == texts_.cend() ? nullptr : &*it;
    }
    if (slots_.empty())
        return nullptr;
    const Slot& s = slots_[slotOf(k.n)];
    return s.rows.empty() ? nullptr : &s.rows;
}

void FieldIndex::erase(const IKey& k)
{
    if (!k.s.isEmpty()) {
        texts_.remove(k.s);
        return;
    }
    if (slots_.empty())
        return;
    // Linear probing without marks of removal: the keys after the freed slot that could
    // stand in it move back, so that no search stops short of its key.
    const size_t mask = slots_.size() - 1;
    // The key's rows are empty by now (the caller took its last row), so its slot reads as
    // free and is where the search for the key stops.
    size_t i = slotOf(k.n);
    if (slots_[i].key != k.n)
        return;
    slots_[i].rows = RowList();
    if (used_ > 0)
        --used_;
    for (size_t j = (i + 1) & mask; !slots_[j].rows.empty(); j = (j + 1) & mask) {
        const size_t h = home(slots_[j].key);
        // j's key may move to i when its home is not within (i, j] cyclically
        const bool stays = i <= j ? (h > i && h <= j) : (h > i || h <= j);
        if (stays)
            continue;
        slots_[i].key = slots_[j].key;
        slots_[i].rows = std::move(slots_[j].rows);
        slots_[j].rows = RowList();
        i = j;
    }
}

IKey keyOf(const Value& v, Kind k)
{
    if (isTextKind(k))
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
    if (isTextKind(k))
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
    if (isTextKind(k))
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

bool holds(const Value& a, const Criterion& c, Kind k)
{
    if (a.isNull() || c.value.isNull())
        return false;
    if (isTextKind(k) && (c.op == Op::Eq || c.op == Op::Ne)) {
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

std::optional<bool> holdsStored(const RowStore& s, int r, const Criterion& c, Kind k)
{
    const Value::Variant& v = c.value.variant();
    std::int64_t n = 0;
    QStringView text;
    switch (k) {
    case Kind::Text:
    case Kind::Char:
    case Kind::Memo:
        if (const auto* x = std::get_if<QString>(&v))
            return s.field(r, c.field, n, text) && detail::equalText(text, *x);
        break;
    case Kind::Byte:
    case Kind::Short:
    case Kind::Integer:
        if (const auto* x = std::get_if<std::int64_t>(&v))
            return s.field(r, c.field, n, text) && n == *x;
        break;
    case Kind::Currency:
        if (const auto* x = std::get_if<Currency>(&v))
            return s.field(r, c.field, n, text) && n == x->raw();
        break;
    case Kind::Date:
        if (const auto* x = std::get_if<QDate>(&v))
            return s.field(r, c.field, n, text) && n == x->toJulianDay();
        break;
    case Kind::Single:
    case Kind::Double:
        break;
    }
    return std::nullopt;
}

void PatchList::release()
{
    for (Patched& p : all())
        p.~Patched();
    b_->size = 0;
    Block* b = std::exchange(b_, nullptr);
    b->pool->give(b);
}

bool isPending(const Row& r)
{
    if (r.gone)
        return false;
    if (r.added || r.deleted || (r.orig && r.vals != *r.orig))
        return true;
    if (r.pending)
        for (const Patched& p : r.patch.all())
            if (!(p.now == p.asRead))
                return true;
    return false;
}

long long nextOpening()
{
    static std::atomic<long long> counter{0};
    return ++counter;
}

int nextFieldId()
{
    static std::atomic<int> counter{0};
    return counter++;
}

} // namespace rsdetail

using namespace rsdetail;

namespace rsdetail {

void Core::resetData()
{
    if (journaling()) {
        auto old = std::make_shared<Data>(std::move(d));
        log([this, old] {
            Database* before = d.meta ? d.db : nullptr;
            d = std::move(*old);
            reattach(before);
            invalidateIndexes();
        });
    }
    d = Data{};
}

void Core::packSettled()
{
    if (!d.meta || d.meta->source != Source::Table) {
        d.loose.clear(); // a query's rows and a list in memory keep their own values
        return;
    }
    if (d.loose.size() < size_t(RowStore::BlockRows))
        return;
    // Nothing of the recordset's meaning changes here, so a failure (no memory) leaves the
    // rows holding their own values rather than failing the commit or the send behind it.
    try {
        packLoose();
    } catch (...) {
        d.loose.clear();
    }
}

void Core::packLoose()
{
    std::vector<int> settled;
    std::vector<int> later; // rows still to be sent
    settled.reserve(d.loose.size());
    for (const int r : d.loose) {
        if (size_t(r) >= d.rows.size())
            continue; // an addition undone
        const Row& row = d.rows[r];
        if (row.stored >= 0 || !row.vals || row.gone)
            continue; // packed already (a row listed twice), or no longer part of the opening
        if (row.added || row.deleted || row.orig) {
            later.push_back(r);
            continue;
        }
        settled.push_back(r);
    }
    d.loose = std::move(later);
    if (settled.empty())
        return;
    std::shared_ptr<RowStore> store = d.store;
    if (store) {
        store->reopen(); // the rows and texts stored before keep their places
    } else {
        std::vector<Kind> kinds;
        for (const auto& f : d.meta->fields)
            kinds.push_back(f.kind);
        store = std::make_shared<RowStore>(std::move(kinds));
    }
    store->expectRows(settled.size());
    std::vector<std::pair<int, int>> placed; // row -> its place in the store
    placed.reserve(settled.size());
    for (const int r : settled) {
        const int at = store->rowCount();
        // a row with a value of another kind than its column keeps its own values (every
        // row's values stay as they are until the store is finished)
        if (store->addRowKeptAlive(*d.rows[r].vals))
            placed.emplace_back(r, at);
    }
    store->finish();
    d.store = std::move(store);
    for (const auto& [r, at] : placed) {
        Row& row = d.rows[r];
        row.stored = at;
        giveBackValues(row);
    }
}

std::vector<Value> Core::blankRow()
{
    const Meta& m = *d.meta;
    if (m.anyDefault)
        return m.defaults;
    while (!spareRows.empty()) {
        std::unique_ptr<std::vector<Value>> spare = std::move(spareRows.back());
        spareRows.pop_back();
        if (spare->size() != m.fields.size()) { // kept from an opening of other columns
            dropSpareRows();
            break;
        }
        std::vector<Value> values = std::move(*spare);
        if (spareShells.size() < SpareRowsKept)
            spareShells.push_back(std::move(spare));
        return values;
    }
    return std::vector<Value>(m.fields.size());
}

void Core::giveBackValues(Row& row)
{
    std::unique_ptr<std::vector<Value>> values = row.vals.release();
    const Meta& m = *d.meta;
    if (!values || values->size() != m.fields.size() || spareRows.size() >= SpareRowsKept)
        return;
    // Every value made Null again. The row is packed, so each of its values is of its
    // column's kind (RowStore::addRow): the texts, in the text columns, are given back; every
    // other value (a number, money, a day, which own nothing) is simply overwritten, without
    // the visit a destructor makes.
    Value* v = values->data();
    for (const int f : m.textFields)
        if (v[f].isText())
            v[f] = Value();
    for (Value* end = v + values->size(); v != end; ++v)
        std::construct_at(v);
    spareRows.push_back(std::move(values));
}

void Core::reattach(Database* before)
{
    Database* after = d.meta ? d.db : nullptr;
    if (before && before != after)
        before->detach(self);
    if (after)
        after->attach(self);
}

std::vector<Core::Reread> Core::readingOf(const RowsNow& now) const
{
    const Meta& m = *d.meta;
    std::vector<Reread> all;
    QHash<qint64, int> atRowid; // rows of the send at each row id
    for (const auto& [r, found] : now)
        ++atRowid[d.rows[size_t(r)].rowid];
    // rows of the recordset at each row id of the send, the send's own among them: one outside
    // the send there (a row this desk added since, which the file numbered at a row id another
    // desk freed: a table keyed by its row id gives a deleted entry's number again) is the
    // file's row at that row id, never the refused row read again onto it
    QHash<qint64, int> heldAt;
    for (const Row& row : d.rows)
        if (!row.gone && !row.added && atRowid.contains(row.rowid))
            ++heldAt[row.rowid];
    for (const auto& [r, found] : now) {
        Reread x;
        x.row = r;
        // the row is itself only at its own row id, and only where no other row holds its
        // key values: one found by its key elsewhere (another row moved onto it, the table
        // renumbered), or at its row id beside another row of the same key (a NULL or a month
        // table's key), may be another row, or one this recordset holds already, so
        // the row leaves the recordset, its pending change with it
        x.gone = !found || found->rowid != d.rows[size_t(r)].rowid || !found->own
                 || heldAt.value(found->rowid) > atRowid.value(found->rowid);
        // two rows of the recordset at one row id (another desk moved a row away and another
        // onto its key, read there since), or a row whose key values another row held when it
        // was read (that row may stand at its row id now, holding them alone; in a table
        // without a key, any other row: a VACUUM numbers the rows anew): it stays only where
        // still as read in every field
        if (!x.gone && (atRowid.value(d.rows[size_t(r)].rowid) > 1 || d.rows[size_t(r)].shared))
            x.gone = std::find(found->asRead.begin(), found->asRead.end(), char(0)) != found->asRead.end();
        if (!x.gone) {
            x.rowid = found->rowid;
            x.shared = found->shared;
            x.twinsAsked = found->twinsAsked;
            x.twins = found->twins;
            for (int f = 0; f < int(m.fields.size()); ++f) {
                const detail::StoredValue& v = found->values[size_t(f)];
                Value read = v.as(m.fields[size_t(f)].kind);
                if (!detail::bindsAs(read, v.get()))
                    x.filed.push_back({r, f, v});
                x.values.push_back(std::move(read));
            }
        }
        all.push_back(std::move(x));
    }
    return all;
}

void Core::reread(const RowsNow& now)
{
    if (!marks.empty())
        for (const auto& [r, found] : now)
            refused.emplace_back(d.opening, r);
    applyRereads(readingOf(now));
}

void Core::readRefusedAgain()
{
    std::vector<int> rows;
    for (const auto& [opening, r] : refused)
        if (opening == d.opening && size_t(r) < d.rows.size() && !d.rows[size_t(r)].gone && !d.rows[size_t(r)].added)
            rows.push_back(r);
    if (rows.empty() || !d.meta || !d.db || !d.db->isOpen() || d.meta->source != Source::Table)
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Nothing here may fail the rollback: a row that cannot be read again stays as the
    // rollback put it back, its values as read those of before the guard, so that its next
    // save is checked against them.
    try {
        findKey(*d.db, *d.meta);
        RowsNow now;
        for (const int r : rows) {
            // the row's own values as read, or the file's where the reading converted them
            const detail::BindAsRead bind = [this, r](detail::Statement& st, int index, int f) {
                if (const detail::StoredValue* v = filedValue(r, f))
                    st.bindStored(index, v->get());
                else
                    st.bind(index, asRead(r, f));
            };
            now.emplace_back(r, detail::rowNow(*d.db, *d.meta->checkedTable, d.rows[size_t(r)].rowid, bind));
        }
        applyRereads(readingOf(now));
    } catch (...) {
    }
}

void Core::applyRereads(const std::vector<Reread>& rereads)
{
    const int n = int(d.meta->fields.size());
    view(); // as the rows stand, before their values change
    for (const Reread& x : rereads) {
        if (x.row < 0 || size_t(x.row) >= d.rows.size())
            continue; // an addition undone
        const int r = x.row;
        if (d.rows[r].gone || d.rows[r].added)
            continue;
        if (x.gone) {
            // no longer in the file: the row leaves the opening, its pending change with it
            const bool onIt = d.cur.place == Place::Row && d.cur.row == r;
            const int next = onIt ? successor(r) : -1;
            noteRowState(r);
            if (view().shown[r])
                viewErase(r);
            d.rows[r].gone = true;
            d.rows[r].deleted = false;
            dropSoft(r);
            if (onIt)
                d.cur = next < 0 ? Cursor{} : Cursor{Place::Row, next, -1};
            continue;
        }
        // the row is reworked whole: its values as its own
        ownValues(r);
        // the fields set Checked keep the clerk's values and stay pending
        // (a row keeps values as read only beside values of its own: a deletion alone needs
        // none, its values become the file's)
        std::vector<char> keep(size_t(n), 0);
        bool pending = false;
        if (d.rows[r].orig)
            for (int f = 0; f < n; ++f)
                if (!(d.rows[r].vals[f] == (*d.rows[r].orig)[f]) && !isSoft(r, f)) {
                    keep[size_t(f)] = 1;
                    pending = true;
                }
        noteRowState(r);
        for (int f = 0; f < n; ++f)
            if (!keep[size_t(f)] && !(cell(r, f) == x.values[size_t(f)]))
                changeValue(r, f, x.values[size_t(f)]);
        Row& row = d.rows[r];
        if (pending)
            row.orig = x.values;
        else
            row.orig.reset();
        row.rowid = x.rowid;
        row.shared = x.shared;
        row.twinsAsked = x.twinsAsked;
        row.twins = x.twins;
        dropSoft(r);
        setFiled(r, x.filed);
        if (view().shown[r] && sortCount() > 0 && keysDiffer(r))
            placeRow(r);
    }
}

} // namespace rsdetail

long long rowCopiesForChanges() { return rsdetail::Core::rowCopies.load(); }

long long changeRecordChunks() { return rsdetail::PatchPool::chunksTaken.load(); }

Recordset::Recordset() : d(std::make_unique<Impl>()) { d->self = this; }

Recordset::Recordset(QString name) : Recordset() { d->name = std::move(name); }

Recordset::~Recordset()
{
    if (Database* db = d->d.db)
        if (Transaction* t = db->currentTransaction())
            t->forget(*this);
    d->discardUndo();
    close();
}

namespace {

// A recordset opened while guards are open is noted by them, so that a rollback closes it again.
void noteOpening(Recordset& rs, Database& db)
{
    if (Transaction* t = db.currentTransaction())
        t->enlist(rs);
}

// A field's value as the file keeps it: SQLite stores a NaN as no value and a -0,0 of a
// SINGLE or DOUBLE column as 0, so the row holds the same, and reads back from the
// recordset as it reads back from the file.
Value asKept(Value v)
{
    if (v.isDouble()) {
        const double x = v.toDouble();
        if (std::isnan(x))
            return Value();
        if (x == 0.0)
            return Value(0.0);
    }
    return v;
}

} // namespace

void Recordset::openTable(Database& db, const QString& table, const QString& where, const std::vector<Value>& params)
{
    openTableColumns(db, table, {}, where, params);
}

void Recordset::openTableColumns(Database& db, const QString& table, const QStringList& columns, const QString& where,
                                 const std::vector<Value>& params)
{
    if (isOpen())
        d->fail(QStringLiteral("zbiór rekordów jest już otwarty"));
    auto m = tableMeta(db, table, columns);
    m->sql = where;
    m->params = params;
    std::shared_ptr<RowStore> store;
    std::vector<FiledValue> filed;
    auto rows = readTable(db, *m, &store, &filed);
    noteOpening(*this, db);
    d->resetData();
    d->d.db = &db;
    d->d.meta = std::move(m);
    d->d.store = std::move(store);
    d->d.filed = std::move(filed);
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
    std::shared_ptr<RowStore> store;
    auto rows = readQuery(db, *m, true, kinds, &store);
    noteOpening(*this, db);
    d->resetData();
    d->d.db = &db;
    d->d.meta = std::move(m);
    d->d.store = std::move(store);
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
    d->resetData();
    d->d.meta = std::move(m);
    d->takeRows({});
}

void Recordset::close()
{
    if (!d->d.meta)
        return;
    Database* db = d->d.db;
    d->resetData();
    if (db)
        db->detach(this);
    d->idx.clear();
    d->indexed.clear();
    d->dropSpareRows();
}

bool Recordset::isOpen() const { return d->d.meta != nullptr; }

bool Recordset::isWritable() const { return d->d.meta && d->d.meta->writable; }

void Recordset::requery()
{
    const Meta& m = d->meta();
    if (hasPending())
        d->fail(QStringLiteral("ponowny odczyt przy niezapisanych zmianach"));
    std::vector<Row> rows;
    std::shared_ptr<const Meta> meta = d->d.meta;
    std::shared_ptr<RowStore> store;
    std::vector<FiledValue> filed;
    if (m.source == Source::Memory) {
        // the list itself is the source: same rows, a new opening
        for (const auto& r : d->d.rows)
            if (!r.gone)
                rows.push_back(r);
        store = d->d.store;
    } else if (m.source == Source::Table) {
        // the columns as the file declares them now: a column another program retyped is
        // never read under its kind of before
        meta = tableMetaAgain(*d->d.db, meta);
        rows = readTable(*d->d.db, *meta, &store, &filed);
    } else {
        auto copy = std::make_shared<Meta>(m);
        rows = readQuery(*d->d.db, *copy, false, {}, &store);
        meta = std::move(copy);
    }
    Settings set = d->d.set;
    if (meta != d->d.meta) {
        // the columns changed elsewhere: the sort and the filter name their fields anew, and
        // a filter's value takes its field's kind of now
        const bool moved = meta->fields.size() != m.fields.size()
                           || !std::equal(meta->fields.begin(), meta->fields.end(), m.fields.begin(),
                                          [](const FieldInfo& a, const FieldInfo& b) { return a.name == b.name; });
        const auto at = [&](int old) {
            if (!moved)
                return old;
            const QString& name = m.fields[size_t(old)].name;
            const auto it = meta->byName.constFind(detail::nameKey(name));
            if (it == meta->byName.cend())
                d->fail(QStringLiteral("nie ma pola %1").arg(name));
            return it.value();
        };
        for (int& f : set.sortFields)
            f = at(f);
        for (Criterion& c : set.filterConds) {
            const Kind before = m.fields[size_t(c.field)].kind;
            c.field = at(c.field);
            const FieldInfo& now = meta->fields[size_t(c.field)];
            if (now.kind != before) {
                try {
                    c.value = convertToKind(c.value, now.kind);
                } catch (const DataError& e) {
                    d->fail(QStringLiteral("pole %1: %2").arg(now.name, e.message()));
                }
            }
        }
    }
    Database* db = d->d.db;
    d->resetData();
    d->d.db = db;
    d->d.meta = std::move(meta);
    d->d.set = std::move(set);
    d->d.store = std::move(store);
    d->d.filed = std::move(filed);
    d->takeRows(std::move(rows));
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
    return d->order().empty() && d->d.cur.place != Place::Deleted;
}

bool Recordset::eof() const
{
    d->meta();
    return d->d.cur.place == Place::End;
}

bool Recordset::onRow() const { return d->d.meta && d->d.cur.place == Place::Row; }

bool Recordset::onDeleted() const
{
    d->meta();
    return d->d.cur.place == Place::Deleted;
}

void Recordset::moveFirst()
{
    d->meta();
    d->toFirst();
}

void Recordset::moveNext()
{
    d->meta();
    auto& c = d->d.cur;
    switch (c.place) {
    case Place::Row: {
        const int next = d->successor(c.row);
        c = next < 0 ? Cursor{} : Cursor{Place::Row, next, -1};
        break;
    }
    case Place::Deleted: {
        const int next = d->searchStart();
        c = next < 0 ? Cursor{} : Cursor{Place::Row, next, -1};
        break;
    }
    case Place::End:
        break;
    }
}

long long Recordset::recordCount() const
{
    d->meta();
    return static_cast<long long>(d->order().size());
}

long long Recordset::absolutePosition() const
{
    d->meta();
    return d->d.cur.place == Place::Row ? static_cast<long long>(d->order().order_of_key(d->d.cur.row)) + 1 : 0;
}

// --- fields

int Recordset::fieldCount() const { return d->d.meta ? int(d->d.meta->fields.size()) : 0; }

const FieldInfo& Recordset::fieldInfo(int pos) const { return d->meta().fields[d->checkedPos(pos)]; }

int Recordset::fieldIndex(const QString& name) const { return d->field(name); }

bool Recordset::hasField(const QString& name) const
{
    return d->d.meta && d->d.meta->byName.contains(detail::nameKey(name));
}

Value Recordset::value(const QString& name) const { return value(d->field(name)); }

Value Recordset::value(const Field& f) const { return value(d->field(f.id(), f.name())); }

Value Recordset::value(int pos) const
{
    d->checkedPos(pos);
    Value v = d->cell(d->currentRow(), pos); // one value given back, made in place
    if (v.isText()) {
        // A text read from the database points into the recordset's store: the caller
        // gets a copy that outlives the recordset.
        const QString& t = std::get<QString>(v.variant());
        if (!t.data_ptr().isMutable() && !t.isEmpty())
            v = Value(QString(t.constData(), t.size()));
    }
    return v;
}

namespace {

// v.toMoney(), a value of money taken as it stands.
Currency moneyOf(const Value& v)
{
    if (const auto* m = std::get_if<Currency>(&v.variant()))
        return *m;
    return v.toMoney();
}

} // namespace

Currency Recordset::money(int pos) const
{
    d->checkedPos(pos);
    const int r = d->currentRow();
    const rsdetail::Row& row = d->d.rows[size_t(r)];
    if (row.stored < 0)
        return moneyOf(row.vals[size_t(pos)]);
    if (const Patched* p = row.patch.find(pos))
        return moneyOf(p->now);
    if (const std::optional<Currency> m = d->d.store->money(row.stored, pos))
        return *m;
    return moneyOf(d->cell(r, pos));
}

void Recordset::money(std::span<const int> pos, Currency* out) const
{
    const int r = d->currentRow();
    const size_t n = d->d.meta->fields.size();
    for (const int p : pos)
        if (size_t(unsigned(p)) >= n) [[unlikely]]
            d->noField(p);
    const Row& row = d->d.rows[size_t(r)];
    if (row.stored < 0) {
        for (size_t k = 0; k < pos.size(); ++k)
            out[k] = moneyOf(row.vals[size_t(pos[k])]);
        return;
    }
    if (!d->d.store->money(row.stored, pos.data(), pos.size(), out)) {
        // a field of another kind than money: each read as value(pos).toMoney()
        for (size_t k = 0; k < pos.size(); ++k)
            out[k] = moneyOf(d->cell(r, pos[k]));
        return;
    }
    if (!row.patch.empty())
        for (size_t k = 0; k < pos.size(); ++k)
            if (const Patched* p = row.patch.find(pos[k]))
                out[k] = moneyOf(p->now);
}

void Recordset::readRow(std::vector<Value>& out) const
{
    const int r = d->currentRow();
    const size_t n = d->d.meta->fields.size();
    out.resize(n);
    for (size_t f = 0; f < n; ++f)
        out[f] = d->cell(r, int(f));
}

void Recordset::readRows(RowReader& reader) const
{
    d->meta();
    const size_t n = d->d.meta->fields.size();
    std::vector<RawField> fields(n);
    std::vector<Value> values;
    const auto give = [&](int r) {
        const Row& row = d->d.rows[size_t(r)];
        if (row.stored < 0 || !row.patch.empty()) {
            values.resize(n);
            for (size_t f = 0; f < n; ++f)
                values[f] = d->cell(r, int(f));
            reader.valueRow(values);
            return;
        }
        for (size_t f = 0; f < n; ++f) {
            RawField& x = fields[f];
            x.null = !d->d.store->field(row.stored, int(f), x.n, x.text);
        }
        reader.rawRow(fields.data());
    };
    // the walk of moveFirst and moveNext: read order while no view is due, else the view's
    if (d->dueInReadOrder()) {
        int count = 0;
        for (int r = d->nextStanding(-1); r >= 0; r = d->nextStanding(r))
            ++count;
        reader.start(count);
        for (int r = d->nextStanding(-1); r >= 0; r = d->nextStanding(r))
            give(r);
        return;
    }
    const auto& order = d->order();
    reader.start(int(order.size()));
    for (const int r : order)
        give(r);
}

void Recordset::setValue(const QString& name, const Value& v, Write w) { setValue(d->field(name), v, w); }

void Recordset::setValue(int pos, const Value& v, Write w)
{
    d->checkedPos(pos);
    d->requireWritable();
    const int r = d->currentRow();
    const FieldInfo& f = d->d.meta->fields[pos];
    const Value converted = [&] {
        try {
            return asKept(convertToKind(v, f.kind));
        } catch (const DataError& e) {
            d->fail(QStringLiteral("pole %1: %2").arg(f.name, e.message()));
        }
    }();
    const Row& row = d->d.rows[r];
    if (w == Write::IfStillAsRead && !row.added) {
        const Value asRead = d->asRead(r, pos);
        const bool changed = hasChange(row) && !(d->cell(r, pos) == asRead);
        if (!changed || d->isSoft(r, pos)) { // a field the clerk set stays his change
            if (converted == asRead) {
                if (changed)
                    d->changeValue(r, pos, asRead);
                d->setSoft(r, pos, false);
                return;
            }
            if (!hasChange(row))
                d->startChange(r);
            d->changeValue(r, pos, converted);
            d->setSoft(r, pos, true);
            d->pushDirty(r);
            return;
        }
    }
    d->setChecked(r, pos, converted);
}

void Recordset::setMoney(int pos, Currency v, Write w)
{
    d->checkedPos(pos);
    if (w != Write::Checked || d->kind(pos) != Kind::Currency) {
        setValue(pos, Value(v), w);
        return;
    }
    d->requireWritable();
    d->setChecked(d->currentRow(), pos, Value(v)); // money is kept as it is given
}

// --- searching

bool Recordset::find(const Cond& c)
{
    const Criterion one = d->resolve(c);
    if (d->d.cur.place == Place::End) // nothing found from the end, no error
        return false;
    const int start = d->searchStart(); // on a deleted row: the row after it
    if (start < 0) {
        d->d.cur = Cursor{};
        return false;
    }
    return d->moveToMatch({&one, 1}, start);
}

bool Recordset::findFirst(const Cond& c)
{
    moveFirst();
    const Criterion one = d->resolve(c);
    if (d->d.cur.place == Place::End)
        return false;
    // from the first row: every row of the view is a candidate
    return d->moveToMatch({&one, 1}, -1);
}

bool Recordset::locate(std::span<const Cond> all) { return d->moveToMatch(d->resolve(all).all(), -1); }

bool Recordset::exists(std::span<const Cond> all) const { return d->firstMatch(d->resolve(all).all(), -1) >= 0; }

long long Recordset::count(std::span<const Cond> all) const
{
    long long n = 0;
    d->matching(d->resolve(all).all(), -1, [&n](int) {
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
    const Settings old = d->d.set;
    auto& s = d->d.set;
    s.filtered = true;
    s.filterMode = f.mode;
    s.filterConds = std::move(cs);
    d->replaceView(d->freshView(), old, d->d.cur);
    d->toFirst();
}

void Recordset::clearFilter()
{
    d->meta();
    const Settings old = d->d.set;
    d->d.set.filtered = false;
    d->d.set.filterConds.clear();
    d->replaceView(d->freshView(), old, d->d.cur);
    d->toFirst();
}

bool Recordset::hasFilter() const { return d->d.meta && d->d.set.filtered; }

// The cursor names its row, so it stays on it through a change of order.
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
    const Settings old = d->d.set;
    d->d.set.sortFields = std::move(sf);
    d->d.set.sortText = fields.trimmed();
    d->replaceView(nullptr, old, d->d.cur); // built at its first use
}

void Recordset::clearSort()
{
    d->meta();
    const Settings old = d->d.set;
    d->d.set.sortFields.clear();
    d->d.set.sortText.clear();
    d->replaceView(nullptr, old, d->d.cur); // built at its first use
}

QString Recordset::sort() const { return d->d.set.sortText; }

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
    if (!b.isValid() || b.opening_ != s.opening || b.row_ >= static_cast<long long>(s.rows.size()))
        d->fail(QStringLiteral("zakładka nie należy do tego otwarcia zbioru rekordów"));
    const Row& row = s.rows[b.row_];
    if (row.gone || row.deleted)
        d->fail(QStringLiteral("zakładka wskazuje usunięty rekord"));
    if (!d->view().shown[b.row_])
        d->fail(QStringLiteral("zakładka wskazuje rekord ukryty przez filtr"));
    s.cur = Cursor{Place::Row, int(b.row_), -1};
}

// --- editing

namespace {

// Whether a value is already as a column of `kind` holds it, so that converting it would
// give it back unchanged (a whole number within the column's range; a NaN and a zero to
// asKept, which keeps them as the file does: no value, and 0 for -0,0).
[[gnu::always_inline]] inline bool heldAsIs(const Value& v, Kind kind)
{
    const auto* n = std::get_if<std::int64_t>(&v.variant());
    switch (kind) {
    case Kind::Byte:
        return n && *n >= 0 && *n <= 255;
    case Kind::Short:
        return n && *n >= -32768 && *n <= 32767;
    case Kind::Integer:
        return n && *n >= -2147483648LL && *n <= 2147483647LL;
    case Kind::Text:
    case Kind::Char:
    case Kind::Memo:
        return v.isText();
    case Kind::Currency:
        return v.isMoney();
    case Kind::Date:
        return v.isDate();
    case Kind::Single:
    case Kind::Double: {
        const auto* x = std::get_if<double>(&v.variant());
        return x && !std::isnan(*x) && *x != 0.0;
    }
    default:
        return false;
    }
}

// Value v as field `pos` of core `c`'s opening keeps it, converted to the field's kind.
Value keptIn(const Core& c, int pos, const Value& v)
{
    const FieldInfo& f = c.meta().fields.at(size_t(pos));
    try {
        return asKept(convertToKind(v, f.kind));
    } catch (const DataError& e) {
        c.fail(QStringLiteral("pole %1: %2").arg(f.name, e.message()));
    }
}

} // namespace

void Recordset::addNew()
{
    d->requireWritable();
    d->addRow(d->blankRow());
}

std::vector<Value> Recordset::newRow() const
{
    d->requireWritable();
    return d->blankRow();
}

NewRow Recordset::newRow(std::vector<Value> values) const
{
    d->requireWritable();
    const Meta& m = *d->d.meta;
    if (values.size() != m.fields.size())
        d->fail(QStringLiteral("nowy rekord ma %1 pól zamiast %2").arg(values.size()).arg(m.fields.size()));
    const Kind* kinds = m.kinds.data();
    const std::uint8_t* kept = m.keptType.data();
    Value* v = values.data();
    const size_t n = values.size();
    for (size_t f = 0; f < n; ++f) {
        // no value, or a value of the type its column keeps (money, a text, a day): as it is
        const auto type = std::uint8_t(v[f].type());
        if (type == std::uint8_t(ValueType::Null) || type == kept[f])
            continue;
        if ((type | KeptIfInRange) == kept[f] && heldAsIs(v[f], kinds[f]))
            continue;
        v[f] = keptIn(*d, int(f), v[f]);
    }
    NewRow row;
    row.owner_ = this;
    row.opening_ = d->d.opening;
    row.values_ = std::move(values);
    return row;
}

void NewRow::set(int pos, const Value& v)
{
    Value& field = values_.at(size_t(pos));
    if (v.isNull() || heldAsIs(v, owner_->d->meta().kinds.at(size_t(pos))))
        field = v;
    else
        field = keptIn(*owner_->d, pos, v);
}

void Recordset::addNew(std::vector<Value> values) { addNew(newRow(std::move(values))); }

void Recordset::addNew(NewRow row)
{
    if (row.owner_ != this || row.opening_ != d->d.opening) // made for another opening: converted for this one
        row = newRow(std::move(row.values_));
    d->requireWritable();
    d->addRow(std::move(row.values_));
}

void Recordset::deleteRow()
{
    d->requireWritable();
    const int r = d->currentRow();
    d->view(); // built before the row's state changes
    const int next = d->successor(r);
    d->noteRowState(r);
    Row& row = d->d.rows[r];
    if (row.added)
        row.gone = true;
    else
        row.deleted = true;
    d->pushDirty(r);
    d->viewErase(r);
    d->d.cur = Cursor{Place::Deleted, next, r};
}

bool Recordset::hasPending() const
{
    if (!d->d.meta)
        return false;
    for (int r : d->d.dirty)
        if (isPending(d->d.rows[r]))
            return true;
    return false;
}

void Recordset::updateBatch()
{
    d->meta();
    std::vector<int> rows = d->d.dirty;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    sendRows(rows);
}

long long Recordset::rowsSent() const { return d->rowsSent; }

void Recordset::updateBatchCurrent() { sendCurrent(std::nullopt); }

void Recordset::updateBatchCurrent(bool keyHeldElsewhere) { sendCurrent(keyHeldElsewhere); }

void Recordset::sendCurrent(std::optional<bool> keyHeld)
{
    d->meta();
    const auto& c = d->d.cur;
    int r = -1;
    if (c.place == Place::Row)
        r = c.row;
    else if (c.place == Place::Deleted)
        r = c.deletedRow;
    else
        d->fail(QStringLiteral("brak bieżącego rekordu"));
    // the list of the one row in memory kept from send to send (a batch sending its rows one
    // at a time allocates none for it), taken while in use
    thread_local std::vector<int> kept;
    std::vector<int> rows = std::move(kept);
    rows.assign(1, r);
    sendRows(rows, keyHeld);
    kept = std::move(rows);
}

void Recordset::sendRows(const std::vector<int>& candidates, std::optional<bool> keyHeld)
{
    auto& s = d->d;
    // the rows with something to send: all of the candidates (a send of the current row,
    // most often), or else a list of them made here
    std::vector<int> some;
    const bool all = std::all_of(candidates.begin(), candidates.end(), [&](int r) { return isPending(s.rows[r]); });
    if (!all)
        for (int r : candidates)
            if (isPending(s.rows[r]))
                some.push_back(r);
    const std::vector<int>& todo = all ? candidates : some;
    if (todo.empty()) {
        for (int r : candidates) {
            const Row& row = s.rows[r];
            if (hasChange(row) && !row.gone && !row.added)
                d->noteRowState(r, true); // the values as read go to the undo record, not a copy
        }
        d->forgetSent(candidates);
        return;
    }
    d->requireWritable();
    const Meta& m = *s.meta;
    // the statements and the row ids SQLite gave the additions, in lists whose memory is kept
    // from send to send (a batch sending its rows one at a time allocates none for them),
    // taken while in use
    struct Lists {
        std::vector<rsdetail::Send> sends;
        NewIds newIds;
    };
    thread_local Lists kept;
    Lists lists = std::move(kept);
    NewIds& newIds = lists.newIds;
    newIds.clear();
    std::vector<FiledValue> stored;
    QSet<int> shared; // additions whose key values another row holds
    if (m.source == Source::Table) {
        findKey(*s.db, m);
        RowsNow now;
        try {
            buildSends(lists.sends, m, s.rows, todo, d->name, d.get());
            runSends(newIds, *s.db, m, s.rows, lists.sends, d.get(), &stored, &now, &shared, keyHeld);
        } catch (const DataError& e) {
            if (e.cause() == common::FailureCause::Conflict && !now.empty()) {
                try {
                    d->reread(now);
                } catch (const DataError&) {
                    // the refusal is what the caller is told; the rows stay as they were
                }
            }
            throw;
        }
    }
    d->settleSent(todo, candidates, newIds, stored, shared);
    lists.sends.clear(); // no text held beyond the send
    kept = std::move(lists);
}

void Recordset::cancelBatch()
{
    d->meta();
    d->view(); // as the rows stand, before their states change
    auto& s = d->d;
    for (int r : s.dirty) {
        const Row& row = s.rows[r];
        if (row.gone)
            continue;
        d->noteRowState(r);
        if (row.added) {
            s.rows[r].gone = true;
            continue;
        }
        s.rows[r].deleted = false;
        d->dropSoft(r);
        if (hasChange(row)) {
            for (int f = 0; f < int(s.meta->fields.size()); ++f)
                if (const Value asRead = d->asRead(r, f); !(d->cell(r, f) == asRead))
                    d->changeValue(r, f, asRead);
            s.rows[r].orig.reset();
            s.rows[r].pending = false;
        }
    }
    d->setDirty({});
    d->replaceView(d->freshView(), s.set, s.cur);
    d->toFirst();
}

// --- undo records for transaction guards

void Recordset::beginUndo() { d->beginUndo(); }

void Recordset::commitUndo() { d->commitUndo(); }

void Recordset::rollbackUndo() { d->rollbackUndo(); }

void Recordset::discardUndo() { d->discardUndo(); }

const std::vector<int>& FieldPositions::in(const Recordset& r)
{
    // an opening's number is never given to another, so positions kept from another
    // recordset or an earlier opening are never taken for this one's
    const long long opening = r.d->d.meta ? r.d->d.opening : -1;
    if (opening < 0 || opening != opening_) {
        std::vector<int> at;
        at.reserve(names_.size());
        for (const QString& n : names_)
            at.push_back(r.fieldIndex(n));
        at_ = std::move(at);
        opening_ = opening;
    }
    return at_;
}

Field::Field(QString name) : name_(std::move(name)), id_(rsdetail::nextFieldId()) {}

} // namespace db
