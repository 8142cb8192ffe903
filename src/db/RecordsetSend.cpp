#include "db/RecordsetSend.h"

#include "db/Database.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace db::rsdetail {

namespace {

QString shownName(const Meta& m, const QString& name) { return name.isEmpty() ? m.table : name; }

bool bit(const QByteArray& bits, int at, int i)
{
    return (static_cast<unsigned char>(bits[at + i / 8]) >> (i % 8)) & 1;
}

} // namespace

void trimSendTexts(const Meta& m)
{
    if (m.sendTexts.size() <= Meta::SendTextsKept)
        return;
    // the most recently sent half of the bound stays
    std::vector<std::uint64_t> uses;
    uses.reserve(size_t(m.sendTexts.size()));
    for (const Meta::SendText& t : std::as_const(m.sendTexts))
        uses.push_back(t.used);
    const auto kept = std::ptrdiff_t(Meta::SendTextsKept / 2);
    std::nth_element(uses.begin(), uses.end() - kept, uses.end());
    const std::uint64_t oldestKept = *(uses.end() - kept);
    m.sendTexts.removeIf([oldestKept](const auto& t) { return t.value().used < oldestKept; });
}

namespace {

// Whether the first byte of a change's shape marks a row whose every field is checked ('W', 'X')
// and a row that had a twin when read ('X', 'V'; detail::hadTwin).
bool everyField(char first) { return first == 'W' || first == 'X'; }
bool twinRead(char first) { return first == 'X' || first == 'V'; }

// The text of a change of `shape` (see Send::shape; its first byte as everyField and twinRead
// tell it), `identified` as detail::checkedUpdate takes it.
Meta::SendText updateText(const Meta& m, const QByteArray& shape, bool identified)
{
    const int n = int(m.fields.size());
    const int bytes = (n + 7) / 8;
    std::vector<detail::Touch> touch(size_t(n), detail::Touch::Keep);
    std::vector<char> checked(size_t(n), 0), back(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        if (bit(shape, 1, i)) {
            touch[size_t(i)] = detail::Touch::Set;
            checked[size_t(i)] = 1;
        } else if (bit(shape, 1 + bytes, i)) {
            touch[size_t(i)] = detail::Touch::SetIfAsRead;
        }
        checked[size_t(i)] = checked[size_t(i)] || everyField(shape[0]);
        // read back: a column that may store the value otherwise, and one written only where
        // still as read (it may keep another desk's value)
        back[size_t(i)] = touch[size_t(i)] == detail::Touch::SetIfAsRead
                          || (touch[size_t(i)] == detail::Touch::Set && !m.converts.empty() && m.converts[size_t(i)]);
    }
    Meta::SendText t;
    auto text = std::make_shared<const detail::CheckedText>(
        detail::checkedUpdate(*m.checkedTable, touch, checked, {}, back, identified, {}, twinRead(shape[0])));
    t.sql = text->sql;
    t.checked = std::move(text);
    if (std::count(back.begin(), back.end(), char(1)) > 0)
        t.back = std::make_shared<const std::vector<char>>(std::move(back));
    return t;
}

// The text of an addition; `numbered`: SQLite numbers the row (no value for the row id's
// column).
Meta::SendText insertText(const Meta& m, bool numbered)
{
    QStringList cols, marks, returning;
    const int n = int(m.fields.size());
    std::vector<char> back(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        if (numbered && i == m.alias)
            continue;
        cols.append(detail::quoteIdent(m.fields[i].name));
        marks.append(QStringLiteral("?"));
        if (!m.converts.empty() && m.converts[size_t(i)]) {
            back[size_t(i)] = 1;
            returning.append(cols.back());
        }
    }
    Meta::SendText t;
    t.sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(detail::quoteIdent(m.table))
                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(detail::quoteIdent(m.table), cols.join(QStringLiteral(", ")),
                                      marks.join(QStringLiteral(", ")));
    if (!returning.isEmpty()) {
        t.sql += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
        t.back = std::make_shared<const std::vector<char>>(std::move(back));
    }
    return t;
}

} // namespace

std::vector<Send> buildSends(const Meta& m, const std::vector<Row>& rows, const std::vector<int>& todo,
                             const QString& name, const Core* core)
{
    std::vector<Send> sends;
    buildSends(sends, m, rows, todo, name, core);
    return sends;
}

void buildSends(std::vector<Send>& sends, const Meta& m, const std::vector<Row>& rows, const std::vector<int>& todo,
                const QString& name, const Core* core)
{
    sends.clear();
    trimSendTexts(m); // no send of an earlier batch points into the texts any more
    for (int r : todo) {
        const Row& row = rows[r];
        if (row.added && m.alias >= 0 && m.notNull[m.alias] && row.vals[m.alias].isNull())
            throw DataError(
                QStringLiteral("%1: pole %2 nie może być puste").arg(shownName(m, name), m.fields[m.alias].name));
    }
    if (!m.checkedTable)
        m.checkedTable = checkedTableOf(m);
    const int n = int(m.fields.size());
    const auto soft = [core](int r, int i) { return core && core->isSoft(r, i); };
    sends.reserve(todo.size());
    // the text of `shape`, made by `make` where the table has none yet: its place in the
    // table's texts, whose key is that shape
    const auto text = [&](const QByteArray& shape, auto make) {
        auto it = m.sendTexts.find(shape);
        if (it == m.sendTexts.end()) {
            Meta::SendText t = make();
            t.kept = std::make_shared<Database::KeptStatement>();
            if (t.checked && t.checked->own)
                t.keptOwn = std::make_shared<Database::KeptStatement>();
            it = m.sendTexts.insert(shape, std::move(t));
        }
        it.value().used = ++m.sendUses;
        return it;
    };
    const auto send = [&](auto it, SendStep step, int r, QByteArray shape = {}) {
        const Meta::SendText& t = it.value();
        sends.push_back(
            {t.sql, step, r, t.kept.get(), std::move(shape), t.checked.get(), t.back.get(), t.keptOwn.get()});
    };
    const auto checkedText = [](detail::CheckedText x) {
        Meta::SendText t;
        t.sql = x.sql;
        t.checked = std::make_shared<const detail::CheckedText>(std::move(x));
        return t;
    };
    for (int r : todo) {
        const Row& row = rows[r];
        if (row.deleted && !row.added)
            send(text(QByteArrayLiteral("D"), [&] { return checkedText(detail::checkedDelete(*m.checkedTable)); }),
                 SendStep::Delete, r);
    }
    const int bytes = (n + 7) / 8;
    // Whether a row had a twin when it was read (detail::hadTwin), told from the rows the
    // recordset read: for each set of soft fields met, the rows read counted by their values
    // in the other fields, as a check compares them. Asked only of a row with a soft field
    // that another row could have held the values of: a table without a key, a key another
    // row held too or holding no value.
    const detail::CheckedTable& t = *m.checkedTable;
    QHash<QByteArray, QHash<QString, int>> bySoft;
    const auto signature = [&](int x, const QByteArray& softBits) {
        QString s;
        for (int i = 0; i < n; ++i)
            if (!bit(softBits, 0, i) || t.keyed(i)) {
                s += detail::comparedAsRead(t, i, core->asRead(x, i));
                s += QChar(u'\x1f');
            }
        return s;
    };
    const auto twinAtRead = [&](int r, const QByteArray& softBits) {
        if (!core)
            return false;
        const Row& row = rows[size_t(r)];
        if (row.twinsAsked) {
            // asked of the whole table as the row was read
            std::vector<char> softs(size_t(n), 0);
            for (int i = 0; i < n; ++i)
                softs[size_t(i)] = bit(softBits, 0, i) ? 1 : 0;
            return detail::hadTwin(row.twins, softs);
        }
        bool told = t.key.empty() || row.shared;
        for (int i = 0; i < n && !told; ++i)
            told = t.keyed(i) && core->asRead(r, i).isNull();
        if (!told)
            return false;
        auto it = bySoft.find(softBits);
        if (it == bySoft.end()) {
            QHash<QString, int> counts;
            for (int x = 0; x < int(rows.size()); ++x)
                if (!rows[size_t(x)].added && !rows[size_t(x)].gone) // read, and not removed by this desk since
                    ++counts[signature(x, softBits)];
            it = bySoft.insert(softBits, std::move(counts));
        }
        return it.value().value(signature(r, softBits)) > 1;
    };
    // an update's shape is made in the same memory for every row (none allocated per row);
    // the send keeps the table's own copy of it
    static thread_local QByteArray shape;
    for (int r : todo) {
        const Row& row = rows[r];
        if (row.deleted || row.added)
            continue;
        shape.fill('\0', 1 + 2 * bytes);
        shape[0] = row.shared ? 'W' : 'U'; // W: every field checked
        bool anySoft = false;
        const auto note = [&](int i) {
            const bool isSoft = soft(r, i);
            anySoft = anySoft || isSoft;
            const int at = 1 + i / 8 + (isSoft ? bytes : 0);
            shape[at] = char(shape[at] | (1 << (i % 8)));
        };
        if (row.stored >= 0) {
            // a row in the store: its changed fields are those beside it (changedField)
            for (const Patched& p : row.patch.all())
                if (!(p.now == p.asRead))
                    note(p.field);
        } else {
            for (int i = 0; i < n; ++i)
                if (changedField(row, i))
                    note(i);
        }
        if (anySoft && twinAtRead(r, shape.mid(1 + bytes, bytes)))
            shape[0] = row.shared ? 'X' : 'V';
        const auto it = text(shape, [&] { return updateText(m, shape, false); });
        send(it, SendStep::Update, r, it.key());
    }
    for (int r : todo) {
        const Row& row = rows[r];
        if (!row.added)
            continue;
        const bool numbered = m.alias >= 0 && row.vals[m.alias].isNull(); // SQLite numbers the row
        std::optional<Meta::SendText>& cached = m.insertTexts[numbered ? 1 : 0];
        if (!cached)
            cached = text(numbered ? QByteArrayLiteral("IN") : QByteArrayLiteral("I"), [&] {
                         return insertText(m, numbered);
                     }).value();
        // made in place: no send made and dropped per row
        Send& x = sends.emplace_back();
        x.sql = cached->sql;
        x.step = numbered ? SendStep::InsertNumbered : SendStep::Insert;
        x.row = r;
        x.kept = cached->kept.get();
        x.back = cached->back.get();
    }
}

namespace {

// Whether the checks of the batch's later rows could be misled by its earlier writes: a
// deletion or a change of the key (the row id's column included) among several changes and
// deletions. Each row's own statement is otherwise the only write that reaches what its
// check reads.
bool checkFirst(const Meta& m, const std::vector<Send>& sends)
{
    if (sends.size() < 2)
        return false;
    int checked = 0;
    bool moves = false;
    for (const Send& x : sends) {
        if (!x.checked)
            continue;
        ++checked;
        if (x.step == SendStep::Delete)
            moves = true;
        else
            for (int i = 0; i < int(m.fields.size()) && !moves; ++i)
                moves = (m.checkedTable->keyed(i) || i == m.alias) && x.checked->newOnes[size_t(i)];
    }
    return checked > 1 && moves;
}

// The fields a change or deletion checks besides the key: those it sets Checked (every
// field for a deletion, and for a row whose key another row held when it was read).
std::vector<char> checkedFields(const Send& x, int n)
{
    std::vector<char> checked(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        checked[size_t(i)] = x.step == SendStep::Delete || everyField(x.shape[0]) || bit(x.shape, 1, i);
    return checked;
}

// The fields a change sets IfStillAsRead (none for a deletion), which its check leaves out.
std::vector<char> softFields(const Send& x, int n)
{
    std::vector<char> soft(size_t(n), 0);
    if (x.step != SendStep::Delete)
        for (int i = 0; i < n; ++i)
            soft[size_t(i)] = bit(x.shape, 1 + (n + 7) / 8, i);
    return soft;
}

// Whether another row holds the key values of the addition `row`, just inserted at `rowid`
// (detail::keyShared), for a table whose key is not unique; the statement made once. The key
// values are bound as the INSERT bound them: compared with a column, a value takes the
// column's affinity as it did when stored, so no reading of the row at its row id is needed.
bool sharedKey(Database& db, const Meta& m, const Row& row, qint64 rowid)
{
    const detail::CheckedTable& t = *m.checkedTable;
    if (t.unique)
        return false;
    if (t.key.empty())
        return true; // a row without a key is told by its values alone (detail::keyShared)
    auto it = m.sendTexts.find(QByteArrayLiteral("K"));
    if (it == m.sendTexts.end()) {
        QStringList same{QStringLiteral("o.rowid <> ?1")};
        int param = 1;
        for (int i = 0; i < t.size(); ++i)
            if (t.keyed(i))
                same << QStringLiteral("o.%1 IS ?%2").arg(detail::quoteIdent(t.columns[i])).arg(++param);
        Meta::SendText x;
        x.sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 AS o WHERE %2)")
                    .arg(detail::quoteIdent(t.table), same.join(QStringLiteral(" AND ")));
        x.kept = std::make_shared<Database::KeptStatement>();
        it = m.sendTexts.insert(QByteArrayLiteral("K"), std::move(x));
    }
    detail::Reusing st(db.preparedStatement(it.value().sql, *it.value().kept, true)); // every value bound
    st->bind(0, Value(std::int64_t(rowid)));
    int param = 0;
    for (int i = 0; i < t.size(); ++i)
        if (t.keyed(i))
            // a row SQLite numbered holds its row id in that column
            st->bind(++param,
                     i == m.alias && row.vals[size_t(i)].isNull() ? Value(std::int64_t(rowid)) : row.vals[size_t(i)]);
    return st->step() && sqlite3_column_int(st->handle(), 0) != 0;
}

// The changed fields of a row in the store (Row::patch), found one after another in the order
// of the columns asked for.
class PatchWalk {
public:
    explicit PatchWalk(const Row& row) : all_(row.stored >= 0 ? row.patch.all() : std::span<const Patched>()) {}
    const Patched* at(int f)
    {
        while (next_ < all_.size() && all_[next_].field < f)
            ++next_;
        return next_ < all_.size() && all_[next_].field == f ? &all_[next_] : nullptr;
    }

private:
    std::span<const Patched> all_;
    size_t next_ = 0;
};

// The check of a change or deletion alone (SELECT 1 of its condition), made once per shape.
const Meta::SendText& checkOf(const Meta& m, const Send& x)
{
    const QByteArray shape = QByteArrayLiteral("S") + (x.step == SendStep::Delete ? QByteArrayLiteral("D") : x.shape);
    auto it = m.sendTexts.find(shape);
    if (it == m.sendTexts.end()) {
        Meta::SendText t;
        const int n = int(m.fields.size());
        auto text = std::make_shared<const detail::CheckedText>(
            detail::checkedStillAsRead(*m.checkedTable, checkedFields(x, n), {}, softFields(x, n),
                                       x.step != SendStep::Delete && twinRead(x.shape[0])));
        t.sql = text->sql;
        t.checked = std::move(text);
        t.kept = std::make_shared<Database::KeptStatement>();
        it = m.sendTexts.insert(shape, std::move(t));
    }
    return it.value();
}

} // namespace

NewIds runSends(Database& db, const Meta& m, const std::vector<Row>& rows, const std::vector<Send>& sends,
                const Core* core, std::vector<FiledValue>* stored, RowsNow* now, QSet<int>* shared,
                std::optional<bool> keyHeld)
{
    NewIds newIds;
    runSends(newIds, db, m, rows, sends, core, stored, now, shared, keyHeld);
    return newIds;
}

void runSends(NewIds& newIds, Database& db, const Meta& m, const std::vector<Row>& rows, const std::vector<Send>& sends,
              const Core* core, std::vector<FiledValue>* stored, RowsNow* now, QSet<int>* shared,
              std::optional<bool> keyHeld)
{
    newIds.clear();
    // a row's field as read: in the recordset's store for a row read and not changed
    const auto asReadValue = [&](int r, int f) {
        if (core)
            return core->asRead(r, f);
        const Row& row = rows[size_t(r)];
        return row.orig ? (*row.orig)[size_t(f)] : row.vals[size_t(f)];
    };
    // a row's field as it is now: beside the store for a row read and changed, bound
    // straight from a row of its own values
    const auto valueOf = [&](int r, int f) { return core ? core->cell(r, f) : rows[size_t(r)].vals[size_t(f)]; };
    int sending = -1; // the row whose values are bound
    // the row's own values as read, or the file's where the reading converted them
    const auto readInto = [&](detail::Statement& st, int index, int f) {
        if (core)
            if (const detail::StoredValue* v = core->filedValue(sending, f)) {
                st.bindStored(index, v->get());
                return;
            }
        st.bind(index, asReadValue(sending, f));
    };
    // Whether the row of change or deletion x is still as read in the file as it is now.
    const auto stillAsRead = [&](const Send& x) {
        const Meta::SendText& check = checkOf(m, x);
        sending = x.row;
        detail::Finishing st(db.preparedStatement(check.sql, *check.kept));
        detail::bindAsRead(*st, *check.checked, rows[size_t(x.row)].rowid, readInto);
        return st->step();
    };
    // The send's rows the file no longer holds as read, checked against the file as it is:
    // their details, and what the file holds of each changed or deleted row.
    const auto details = [&](int failed) {
        std::vector<ConflictRow> details;
        std::optional<ConflictRow> ofFailed;
        RowsNow all;
        const detail::CheckedTable& t = *m.checkedTable;
        for (const Send& x : sends) {
            if (!x.checked)
                continue;
            const bool still = stillAsRead(x);
            std::optional<detail::RowNow> found = detail::rowNow(db, t, rows[size_t(x.row)].rowid, readInto);
            if (!still || x.row == failed) {
                std::vector<std::pair<int, Value>> yours; // the fields the clerk changed
                if (x.step == SendStep::Update)
                    for (int i = 0; i < t.size(); ++i)
                        if (bit(x.shape, 1, i))
                            yours.emplace_back(i, valueOf(x.row, i));
                ConflictRow c = detail::conflictOf(
                    t, found, [&](int i) { return asReadValue(x.row, i); }, yours);
                if (!still)
                    details.push_back(std::move(c));
                else
                    ofFailed = std::move(c);
            }
            all.emplace_back(x.row, std::move(found));
        }
        if (details.empty() && ofFailed) // refused only by the batch's own writes before it
            details.push_back(std::move(*ofFailed));
        if (now)
            *now = std::move(all);
        return details;
    };
    const auto refusal = [&](const QString& sql, int failed) {
        try {
            return DataError::conflict(db.path(), details(failed)).withStatement(sql);
        } catch (const DataError&) {
            // the file cannot be read as the rows were (a column dropped meanwhile, say): the
            // refusal alone
            if (now)
                now->clear();
            return DataError::conflict(db.path()).withStatement(sql);
        }
    };
    std::optional<detail::Savepoint> sp;
    if (sends.size() > 1)
        sp.emplace(db);
    // two rows of the recordset at one row id (another desk moved one away and another onto its
    // key, and the second was read there): at most one of them is the row the file holds
    if (std::count_if(sends.begin(), sends.end(), [](const Send& x) { return x.checked != nullptr; }) > 1) {
        QSet<qint64> ids;
        for (const Send& x : sends)
            if (x.checked) {
                const qint64 id = rows[size_t(x.row)].rowid;
                if (ids.contains(id)) {
                    sp.reset();
                    throw refusal(x.sql, x.row);
                }
                ids.insert(id);
            }
    }
    // checked row by row against the file before the batch's first write: each change then
    // reaches its row by the row id, the key and its checked fields alone, since the batch's
    // own writes may give another row its key meanwhile
    std::vector<Send> identified;
    if (checkFirst(m, sends)) {
        for (const Send& x : sends)
            if (x.checked && !stillAsRead(x)) {
                sp.reset();
                throw refusal(checkOf(m, x).sql, x.row);
            }
        identified = sends;
        for (Send& x : identified)
            if (x.step == SendStep::Update) {
                const QByteArray shape = QByteArrayLiteral("P") + x.shape;
                auto it = m.sendTexts.find(shape);
                if (it == m.sendTexts.end()) {
                    Meta::SendText t = updateText(m, x.shape, true);
                    t.kept = std::make_shared<Database::KeptStatement>();
                    it = m.sendTexts.insert(shape, std::move(t));
                }
                x.sql = it.value().sql;
                x.kept = it.value().kept.get();
                x.checked = it.value().checked.get();
                x.back = it.value().back.get();
                x.keptOwn = nullptr;
            }
    }
    // Runs statement `sql` (kept at `kept`) of send x, checked as `checked` tells: the number
    // of rows it changed.
    const auto run = [&](const Send& x, const QString& sql, Database::KeptStatement* kept,
                         const detail::CheckedText* checked) {
        const Row& row = rows[x.row];
        // every value of the text is bound below before it runs
        detail::Reusing st(kept ? db.preparedStatement(sql, *kept, true) : db.preparedStatement(sql));
        if (checked) {
            // as detail::bindAsRead, without a call through a function per field: the values as
            // read and the new ones bound where the row keeps them, without a copy
            st->bind(0, Value(std::int64_t(row.rowid)));
            PatchWalk read(row), now(row);
            for (const int i : checked->asReadColumns) {
                const int index = detail::asReadParam(i) - 1;
                if (core)
                    if (const detail::StoredValue* v = core->filedValue(x.row, i)) {
                        st->bindStored(index, v->get());
                        continue;
                    }
                if (row.orig)
                    st->bind(index, (*row.orig)[size_t(i)]);
                else if (row.stored < 0)
                    st->bind(index, row.vals[size_t(i)]);
                else if (const Patched* p = read.at(i))
                    st->bind(index, p->asRead);
                else
                    st->bind(index, asReadValue(x.row, i));
            }
            for (const int i : checked->newColumns) {
                const int index = detail::newParam(*m.checkedTable, i) - 1;
                if (row.stored < 0)
                    st->bind(index, row.vals[size_t(i)]);
                else if (const Patched* p = now.at(i))
                    st->bind(index, p->now);
                else
                    st->bind(index, valueOf(x.row, i));
            }
        } else if (row.vals) {
            st->bindRow(*row.vals, x.step == SendStep::InsertNumbered ? m.alias : -1);
        }
        while (st->step())
            if (x.back && stored) {
                // the columns read back, in their order: kept where stored otherwise than bound
                int c = 0;
                for (int i = 0; i < int(x.back->size()); ++i) {
                    if (!(*x.back)[size_t(i)])
                        continue;
                    sqlite3_value* v = sqlite3_column_value(st->handle(), c++);
                    if (!detail::bindsAs(valueOf(x.row, i), v))
                        stored->push_back({x.row, i, detail::StoredValue::copyOf(v)});
                }
            }
        if (row.added)
            newIds.emplace_back(x.row, st->lastInsertId());
        const int changed = int(st->changes());
        if (core)
            core->rowsSent += changed;
        return changed;
    };
    for (const Send& x : identified.empty() ? sends : identified) {
        const Row& row = rows[x.row];
        sending = x.row;
        // a row that is its own binds only what it compares; where it is not (or no longer as
        // read), the whole statement, which changes the row exactly where it would have
        int changed = 0;
        if (x.checked && x.checked->own)
            changed = run(x, x.checked->own->sql, x.keptOwn, x.checked->own.get());
        if (changed == 0)
            changed = run(x, x.sql, x.kept, x.checked);
        if (row.added && shared && (keyHeld ? *keyHeld : sharedKey(db, m, row, newIds.back().second)))
            shared->insert(x.row);
        if (!row.added && changed != 1) { // the row is gone, or no longer as it was read
            sp.reset(); // nothing of the batch stays: the details are those of the file as it was before it
            throw refusal(x.sql, x.row);
        }
    }
    if (sp)
        sp->release();
    std::sort(newIds.begin(), newIds.end()); // by row (sent in the order of the rows asked for)
}

void Core::settleSent(const std::vector<int>& todo, const std::vector<int>& candidates, const NewIds& newIds,
                      const std::vector<FiledValue>& stored, const QSet<int>& shared)
{
    const Meta& m = *d.meta;
    // the view first, as the rows stood
    view();
    for (int r : todo) {
        Row& row = d.rows[r];
        const bool aliasChanged = !row.added && m.alias >= 0 && hasChange(row) && changedField(row, m.alias);
        if (!row.deleted) {
            // a field written only where still as read that kept another desk's value takes it
            for (const FiledValue& v : stored)
                if (v.row == r && isSoft(r, v.field)) {
                    const Value now = v.value.as(m.fields[size_t(v.field)].kind);
                    changeValue(r, v.field, now);
                }
            refile(r, stored);
        }
        // the values as they were read go to the undo record: the row has none now
        noteRowState(r, true);
        dropSoft(r);
        if (row.deleted && !row.added) {
            row.gone = true;
            continue;
        }
        if (row.added) {
            row.added = false;
            row.shared = shared.contains(r);
            row.rowid = newId(newIds, r);
            if (m.alias >= 0 && row.vals[m.alias].isNull() && m.source == Source::Table)
                changeValue(r, m.alias, Value(static_cast<std::int64_t>(row.rowid)));
        } else if (aliasChanged) {
            row.rowid = cell(r, m.alias).toInt(); // the row id is that column
        }
    }
    forgetSent(candidates);
    // Additions and rows whose sort fields changed take their place in the order.
    if (sortCount() > 0)
        for (int r : todo)
            if (view().shown[r] && (view().tail[r] || keysDiffer(r)))
                placeRow(r);
    if (marks.empty())
        packSettled();
}

void Core::refile(int r, const std::vector<FiledValue>& stored)
{
    // the fields sent are in the file as the row holds them now, or as `stored` tells
    const Row& row = d.rows[r];
    if (const auto from = filedAt(r, 0);
        (from == d.filed.end() || from->row != r)
        && std::none_of(stored.begin(), stored.end(), [r](const FiledValue& v) { return v.row == r; }))
        return; // none filed otherwise before, none now (most rows sent)
    std::vector<FiledValue> now;
    for (auto it = filedAt(r, 0); it != d.filed.end() && it->row == r; ++it)
        if (hasChange(row) && !changedField(row, it->field))
            now.push_back(*it);
    for (const FiledValue& v : stored)
        if (v.row == r && !detail::bindsAs(cell(r, v.field), v.value.get()))
            now.push_back(v);
    std::sort(now.begin(), now.end(), [](const FiledValue& a, const FiledValue& b) { return a.field < b.field; });
    setFiled(r, std::move(now));
}

void Core::setFiled(int r, std::vector<FiledValue> filed)
{
    auto from = filedAt(r, 0);
    auto to = from;
    while (to != d.filed.end() && to->row == r)
        ++to;
    if (from == to && filed.empty())
        return;
    std::vector<FiledValue> was(from, to);
    from = d.filed.erase(from, to);
    d.filed.insert(from, filed.begin(), filed.end());
    log([this, r, was = std::move(was)] { setFiled(r, was); });
}

void Core::forgetSent(const std::vector<int>& candidates)
{
    // the rows sent (or with nothing left to send) leave the list of touched rows; the work
    // is that of the lists, not of the table (a send of one row: no list sorted for it)
    std::vector<int> done;
    if (candidates.size() > 8) {
        done = candidates;
        std::sort(done.begin(), done.end());
    }
    const auto sent = [&](int r) {
        return done.empty() ? std::find(candidates.begin(), candidates.end(), r) != candidates.end()
                            : std::binary_search(done.begin(), done.end(), r);
    };
    const auto first = std::find_if(d.dirty.begin(), d.dirty.end(), sent);
    if (first == d.dirty.end())
        return;
    if (std::none_of(first + 1, d.dirty.end(), sent)) {
        // one row leaves (a send of the current row): taken out where it stands, its undo
        // putting it back there, without a copy of the list
        const int at = int(first - d.dirty.begin()), r = *first;
        d.dirty.erase(first);
        log([this, at, r] { d.dirty.insert(d.dirty.begin() + std::min(at, int(d.dirty.size())), r); });
        return;
    }
    std::vector<int> keep;
    for (int r : d.dirty)
        if (!sent(r))
            keep.push_back(r);
    setDirty(std::move(keep));
}

} // namespace db::rsdetail
