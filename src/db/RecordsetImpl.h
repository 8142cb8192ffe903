#pragma once
// Internal to the recordset (Recordset*.cpp): the in-memory state of one opening, the
// per-field equality indexes and the operations on the view that the public calls share.
#include "db/DataError.h"
#include "db/Recordset.h"
#include "db/Storage.h"

#include <QByteArray>
#include <QHash>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace db {

class Database;

namespace rsdetail {

enum class Source { Table, Query, Memory };

struct Meta {
    Source source = Source::Table;
    QString table;
    QString sql; // the query, or the WHERE text of a table
    std::vector<Value> params;
    std::vector<FieldInfo> fields;
    QHash<QString, int> byName; // folded name -> position
    std::vector<Value> defaults;
    std::vector<bool> notNull;
    int alias = -1; // the column that is SQLite's row id (INTEGER PRIMARY KEY), if any
    bool writable = false;
};

struct Row {
    std::vector<Value> vals;
    std::optional<std::vector<Value>> orig; // as in the database, from the first change until sent
    qint64 rowid = 0;
    bool added = false;   // not yet in the database
    bool deleted = false; // deletion pending
    bool gone = false;    // deletion sent, or an addition dropped: no longer part of the opening
};

using SortKey = std::variant<std::monostate, qint64, double, QByteArray>;

enum class Place { Row, Deleted, End };

struct Criterion {
    int field = 0;
    Op op = Op::Eq;
    Value value; // in the field's kind; Null matches nothing
};

// What grows with the rows. Shared by the recordset and its snapshots; copied before the
// recordset changes it while a snapshot holds it (and rows likewise, one by one).
struct Bulk {
    std::vector<std::shared_ptr<Row>> rows; // read order, then additions in order
    std::vector<char> member;               // passes the filter, decided when it was set
    std::vector<SortKey> keys;              // rows.size() x sortFields.size(), as last placed
    std::vector<int> view;                  // row numbers, in view order
    std::vector<int> dirty;                 // rows touched since they were last sent (may repeat)
};

struct Data {
    Database* db = nullptr;
    std::shared_ptr<const Meta> meta; // null when closed
    long long opening = -1;
    std::shared_ptr<Bulk> bulk = std::make_shared<Bulk>(); // shared with snapshots until changed
    int tail = 0;                                          // additions at the view's end not yet in their sorted place
    Place place = Place::End;
    int cur = 0;         // view position of the current row; on a deleted row, of the row that followed
    int deletedRow = -1; // the row the cursor stands on in Place::Deleted
    bool filtered = false;
    Filter::Mode filterMode = Filter::Mode::AllOf;
    std::vector<Criterion> filterConds;
    std::vector<int> sortFields;
    QString sortText;
};

// Key of a value in an equality index: folded text, or the number / money / day.
struct IKey {
    qint64 n = 0;
    QString s;
    bool operator==(const IKey&) const = default;
};
size_t qHash(const IKey& k, size_t seed = 0);

using FieldIndex = QHash<IKey, std::vector<int>>; // key -> ascending view positions

bool isText(Kind k);
IKey keyOf(const Value& v, Kind k);
SortKey sortKeyOf(const Value& v, Kind k);
int compareKeys(const SortKey& a, const SortKey& b);
int compareValues(const Value& a, const Value& b, Kind k); // neither Null
bool holds(const Row& row, const Criterion& c, Kind k);
bool isPending(const Row& r);
long long nextOpening();

// Reading the sources (RecordsetSources.cpp).
void indexNames(Meta& m);
std::shared_ptr<Meta> tableMeta(Database& db, const QString& table);
std::vector<std::shared_ptr<Row>> readTable(Database& db, const Meta& m);
// A query's rows; on the first reading (settleKinds) the kinds are settled from `given`,
// the declared types of table columns, and finally the values themselves.
std::vector<std::shared_ptr<Row>> readQuery(Database& db, Meta& m, bool settleKinds,
                                            const std::vector<FieldInfo>& given);

// What the public calls of a recordset share.
struct Core {
    QString name;
    Data d;
    mutable std::vector<std::optional<FieldIndex>> idx; // per field, built on demand

    [[noreturn]] void fail(const QString& what) const
    {
        throw DataError(name.isEmpty() ? what : name + QStringLiteral(": ") + what);
    }
    const Meta& meta() const
    {
        if (!d.meta)
            fail(QStringLiteral("zbiór rekordów jest zamknięty"));
        return *d.meta;
    }
    void requireWritable() const
    {
        if (!meta().writable)
            fail(QStringLiteral("zbiór rekordów jest tylko do odczytu"));
    }
    int currentRow() const
    {
        meta();
        if (d.place != Place::Row)
            fail(QStringLiteral("brak bieżącego rekordu"));
        return d.bulk->view[d.cur];
    }
    int checkedPos(int pos) const
    {
        if (pos < 0 || pos >= int(meta().fields.size()))
            fail(QStringLiteral("nie ma pola o numerze %1").arg(pos));
        return pos;
    }
    int field(const QString& name) const
    {
        const auto it = meta().byName.constFind(detail::fold(name));
        if (it == meta().byName.cend())
            fail(QStringLiteral("nie ma pola %1").arg(name));
        return it.value();
    }
    Kind kind(int f) const { return d.meta->fields[f].kind; }
    // Before any change of the bulk: a snapshot keeps its own copy.
    Bulk& touch()
    {
        if (d.bulk.use_count() > 1)
            d.bulk = std::make_shared<Bulk>(*d.bulk);
        return *d.bulk;
    }
    Row& mutRow(int r)
    {
        touch();
        auto& p = d.bulk->rows[r];
        if (p.use_count() > 1)
            p = std::make_shared<Row>(*p);
        return *p;
    }
    int posOfRow(int r) const
    {
        const auto it = std::find(d.bulk->view.begin(), d.bulk->view.end(), r);
        return it == d.bulk->view.end() ? -1 : int(it - d.bulk->view.begin());
    }
    void invalidateIndexes() { idx.assign(d.meta ? d.meta->fields.size() : 0, std::nullopt); }

    // --- conditions

    Criterion resolve(const Cond& c) const
    {
        const int f = field(c.field);
        try {
            return {f, c.op, convertToKind(c.value, kind(f))};
        } catch (const DataError& e) {
            fail(QStringLiteral("pole %1: %2").arg(meta().fields[f].name, e.message()));
        }
    }
    std::vector<Criterion> resolve(const std::vector<Cond>& all) const
    {
        std::vector<Criterion> out;
        for (const Cond& c : all)
            out.push_back(resolve(c));
        return out;
    }
    bool holdsAll(int r, const std::vector<Criterion>& cs) const
    {
        for (const auto& c : cs)
            if (!holds(*d.bulk->rows[r], c, kind(c.field)))
                return false;
        return true;
    }
    const FieldIndex& index(int f) const
    {
        if (idx.size() != d.meta->fields.size())
            idx.assign(d.meta->fields.size(), std::nullopt);
        if (!idx[f]) {
            FieldIndex m;
            const Kind k = kind(f);
            for (int p = 0; p < int(d.bulk->view.size()); ++p) {
                const Value& v = d.bulk->rows[d.bulk->view[p]]->vals[f];
                if (!v.isNull())
                    m[keyOf(v, k)].push_back(p);
            }
            idx[f] = std::move(m);
        }
        return *idx[f];
    }
    // Keeps a built index in step with one changed value of the row at view position p.
    void reindex(int f, int p, const Value& before, const Value& after)
    {
        if (f >= int(idx.size()) || !idx[f])
            return;
        const Kind k = kind(f);
        if (!before.isNull()) {
            auto it = idx[f]->find(keyOf(before, k));
            if (it != idx[f]->end()) {
                auto& list = it.value();
                const auto at = std::lower_bound(list.begin(), list.end(), p);
                if (at != list.end() && *at == p)
                    list.erase(at);
            }
        }
        if (!after.isNull()) {
            auto& list = (*idx[f])[keyOf(after, k)];
            list.insert(std::lower_bound(list.begin(), list.end(), p), p);
        }
    }
    // Row `r` left the view at position p: later positions move up by one.
    void indexRemoved(int p, int r)
    {
        for (int f = 0; f < int(idx.size()); ++f) {
            if (!idx[f])
                continue;
            reindex(f, p, d.bulk->rows[r]->vals[f], Value());
            for (auto it = idx[f]->begin(); it != idx[f]->end(); ++it) {
                auto& list = it.value();
                for (auto x = std::upper_bound(list.begin(), list.end(), p); x != list.end(); ++x)
                    --*x;
            }
        }
    }
    // Row `r` entered the view at position q: that position and later ones move down by one.
    void indexInserted(int q, int r)
    {
        for (int f = 0; f < int(idx.size()); ++f) {
            if (!idx[f])
                continue;
            for (auto it = idx[f]->begin(); it != idx[f]->end(); ++it) {
                auto& list = it.value();
                for (auto x = std::lower_bound(list.begin(), list.end(), q); x != list.end(); ++x)
                    ++*x;
            }
            reindex(f, q, Value(), d.bulk->rows[r]->vals[f]);
        }
    }
    // Visits, in view order from position `start`, the positions of rows meeting all
    // criteria, until `visit` returns false. An equality criterion is answered from its
    // field's index, so keyed lookups do not walk the view.
    template <class F>
    void matching(const std::vector<Criterion>& cs, int start, F visit) const
    {
        for (const auto& c : cs)
            if (c.value.isNull())
                return; // "no value" matches no row
        const std::vector<int>* best = nullptr;
        bool anyEq = false;
        for (const auto& c : cs) {
            if (c.op != Op::Eq)
                continue;
            anyEq = true;
            const FieldIndex& m = index(c.field);
            const auto it = m.constFind(keyOf(c.value, kind(c.field)));
            if (it == m.cend())
                return;
            if (!best || it->size() < best->size())
                best = &*it;
        }
        if (anyEq) {
            for (auto it = std::lower_bound(best->begin(), best->end(), start); it != best->end(); ++it)
                if (holdsAll(d.bulk->view[*it], cs) && !visit(*it))
                    return;
            return;
        }
        for (int p = start; p < int(d.bulk->view.size()); ++p)
            if (holdsAll(d.bulk->view[p], cs) && !visit(p))
                return;
    }
    int firstMatch(const std::vector<Criterion>& cs, int start) const
    {
        int found = -1;
        matching(cs, start, [&](int p) {
            found = p;
            return false;
        });
        return found;
    }

    // On the first match from position `start`, or at the end.
    bool moveToMatch(const std::vector<Criterion>& cs, int start)
    {
        const int p = firstMatch(cs, start);
        d.place = p < 0 ? Place::End : Place::Row;
        d.cur = p < 0 ? 0 : p;
        return p >= 0;
    }

    // --- order and view

    int sortCount() const { return int(d.sortFields.size()); }
    void computeKeys(int r)
    {
        const int ns = sortCount();
        if (ns == 0)
            return;
        touch();
        if (int(d.bulk->keys.size()) < (r + 1) * ns)
            d.bulk->keys.resize(size_t(d.bulk->rows.size()) * ns);
        for (int j = 0; j < ns; ++j) {
            const int f = d.sortFields[j];
            d.bulk->keys[size_t(r) * ns + j] = sortKeyOf(d.bulk->rows[r]->vals[f], kind(f));
        }
    }
    bool keysDiffer(int r) const
    {
        const int ns = sortCount();
        for (int j = 0; j < ns; ++j) {
            const int f = d.sortFields[j];
            if (compareKeys(d.bulk->keys[size_t(r) * ns + j], sortKeyOf(d.bulk->rows[r]->vals[f], kind(f))) != 0)
                return true;
        }
        return false;
    }
    // The order of the view: sort fields, then read order.
    bool before(int a, int b) const
    {
        const int ns = sortCount();
        for (int j = 0; j < ns; ++j) {
            const int c = compareKeys(d.bulk->keys[size_t(a) * ns + j], d.bulk->keys[size_t(b) * ns + j]);
            if (c != 0)
                return c < 0;
        }
        return a < b;
    }
    void recomputeAllKeys()
    {
        touch();
        d.bulk->keys.assign(size_t(d.bulk->rows.size()) * sortCount(), SortKey{});
        for (int r = 0; r < int(d.bulk->rows.size()); ++r)
            if (!d.bulk->rows[r]->gone)
                computeKeys(r);
    }

    // The cursor's place as row numbers, so that it survives a change of order.
    struct Anchor {
        Place place;
        int row; // current row, or the row that followed a deleted one (-1: none)
    };
    Anchor anchor() const
    {
        switch (d.place) {
        case Place::Row:
            return {Place::Row, d.bulk->view[d.cur]};
        case Place::Deleted:
            return {Place::Deleted, d.cur < int(d.bulk->view.size()) ? d.bulk->view[d.cur] : -1};
        default:
            return {Place::End, -1};
        }
    }
    void restore(const Anchor& a)
    {
        if (a.place == Place::Row) {
            const int p = posOfRow(a.row);
            if (p >= 0) {
                d.place = Place::Row;
                d.cur = p;
            } else
                toFirst();
        } else if (a.place == Place::Deleted) {
            const int p = a.row >= 0 ? posOfRow(a.row) : -1;
            d.cur = p >= 0 ? p : int(d.bulk->view.size());
        } else {
            d.place = Place::End;
        }
    }
    void toFirst()
    {
        d.place = d.bulk->view.empty() ? Place::End : Place::Row;
        d.cur = 0;
    }
    // The view from scratch: the member rows that are neither deleted nor gone, in order.
    void rebuildView()
    {
        touch();
        d.bulk->view.clear();
        for (int r = 0; r < int(d.bulk->rows.size()); ++r) {
            const Row& row = *d.bulk->rows[r];
            if (!row.gone && !row.deleted && d.bulk->member[r])
                d.bulk->view.push_back(r);
        }
        if (sortCount() > 0)
            std::sort(d.bulk->view.begin(), d.bulk->view.end(), [this](int a, int b) { return before(a, b); });
        d.tail = 0;
        invalidateIndexes();
    }
    bool passesFilter(int r) const
    {
        if (!d.filtered || d.filterConds.empty())
            return true;
        for (const auto& c : d.filterConds) {
            const bool ok = holds(*d.bulk->rows[r], c, kind(c.field));
            if (d.filterMode == Filter::Mode::OneOf && ok)
                return true;
            if (d.filterMode == Filter::Mode::AllOf && !ok)
                return false;
        }
        return d.filterMode == Filter::Mode::AllOf;
    }
    void applyFilter()
    {
        touch();
        d.bulk->member.assign(d.bulk->rows.size(), 1);
        for (int r = 0; r < int(d.bulk->rows.size()); ++r)
            if (!d.bulk->rows[r]->gone)
                d.bulk->member[r] = passesFilter(r) ? 1 : 0;
    }
    // After a send: additions and rows whose sort fields changed take their place in the
    // order; the cursor stays on its row.
    void placeSent(const std::vector<int>& sent)
    {
        if (sortCount() == 0) {
            d.tail = 0; // read order: additions are last already
            return;
        }
        const auto& view = d.bulk->view;
        const int tailStart = int(view.size()) - d.tail;
        std::vector<int> posOf(d.bulk->rows.size(), -1);
        for (int p = 0; p < int(view.size()); ++p)
            posOf[view[p]] = p;
        std::vector<char> moving(d.bulk->rows.size(), 0);
        std::vector<int> movers;
        for (int r : sent) {
            const int p = posOf[r];
            if (p < 0 || moving[r])
                continue;
            if (p >= tailStart || keysDiffer(r)) {
                moving[r] = 1;
                movers.push_back(r);
            }
        }
        if (movers.empty())
            return;
        const Anchor a = anchor();
        const auto less = [this](int x, int y) { return before(x, y); };
        if (movers.size() <= 8) {
            // One by one, keeping the indexes in step: out of the view, then into place.
            for (int r : movers) {
                const int p = posOfRow(r);
                if (p >= int(d.bulk->view.size()) - d.tail)
                    --d.tail;
                touch().view.erase(d.bulk->view.begin() + p);
                indexRemoved(p, r);
            }
            for (int r : movers) {
                computeKeys(r);
                auto& v = touch().view;
                const auto end = v.end() - d.tail;
                const int q = int(std::upper_bound(v.begin(), end, r, less) - v.begin());
                v.insert(v.begin() + q, r);
                indexInserted(q, r);
            }
        } else {
            std::vector<int> placed, rest;
            for (int p = 0; p < int(view.size()); ++p) {
                const int r = view[p];
                if (moving[r])
                    continue;
                (p >= tailStart ? rest : placed).push_back(r);
            }
            for (int r : movers)
                computeKeys(r);
            if (movers.size() * 8 > placed.size()) {
                placed.insert(placed.end(), movers.begin(), movers.end());
                std::sort(placed.begin(), placed.end(), less);
            } else {
                for (int r : movers)
                    placed.insert(std::upper_bound(placed.begin(), placed.end(), r, less), r);
            }
            d.tail = int(rest.size());
            placed.insert(placed.end(), rest.begin(), rest.end());
            touch().view = std::move(placed);
            invalidateIndexes();
        }
        restore(a);
    }

    // --- reading

    void takeRows(std::vector<std::shared_ptr<Row>> rows)
    {
        d.bulk = std::make_shared<Bulk>();
        d.bulk->rows = std::move(rows);
        d.opening = nextOpening();
        d.bulk->dirty.clear();
        applyFilter();
        recomputeAllKeys();
        rebuildView();
        toFirst();
    }
};

} // namespace rsdetail

struct Recordset::Impl : rsdetail::Core {};

struct Recordset::State::Data {
    rsdetail::Data d;
};

} // namespace db
