#include "db/RecordsetSend.h"

#include "db/Database.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace db::rsdetail {

namespace {

QString shownName(const Meta& m, const QString& name) { return name.isEmpty() ? m.table : name; }

// The hash of the fields `which` of a row as the file holds them now (RowHashFunction,
// Storage.h), folded a hundred fields at a time: SQLite hands a function at most 127 values.
template <class Which>
QString hashNow(const Meta& m, Which which)
{
    QString h = QStringLiteral("0");
    QStringList fields;
    const auto fold = [&] {
        h = QStringLiteral("%1(%2, %3)")
                .arg(QLatin1String(detail::RowHashFunction), h, fields.join(QStringLiteral(", ")));
        fields.clear();
    };
    for (int i = 0; i < int(m.fields.size()); ++i)
        if (which(i)) {
            fields.append(detail::quoteIdent(m.fields[i].name));
            if (fields.size() == 100)
                fold();
        }
    if (!fields.isEmpty())
        fold();
    return h;
}

// The fields an update checks whatever it sets (Meta::checked), a bit per field as in an
// update's shape; kept in the Meta once its key is known.
QByteArray keyBits(const Meta& m, int n)
{
    if (!m.key.empty() && !m.keyBits.isEmpty())
        return m.keyBits;
    QByteArray bits(1 + (n + 7) / 8, '\0');
    for (int i = 0; i < n; ++i)
        if (m.checked(i))
            bits[1 + i / 8] = char(bits[1 + i / 8] | (1 << (i % 8)));
    if (!m.key.empty())
        m.keyBits = bits;
    return bits;
}

} // namespace

std::vector<Send> buildSends(const Meta& m, const std::vector<Row>& rows, const std::vector<int>& todo,
                             const QString& name)
{
    for (int r : todo) {
        const Row& row = rows[r];
        if (row.added && m.alias >= 0 && m.notNull[m.alias] && row.vals[m.alias].isNull())
            throw DataError(
                QStringLiteral("%1: pole %2 nie może być puste").arg(shownName(m, name), m.fields[m.alias].name));
    }
    std::vector<Send> sends;
    sends.reserve(todo.size());
    QString quoted; // the table's name as the texts write it, made with the first text made
    const auto table = [&]() -> const QString& {
        if (quoted.isEmpty())
            quoted = detail::quoteIdent(m.table);
        return quoted;
    };
    const auto text = [&](const QByteArray& shape, auto make) -> Meta::SendText& {
        auto it = m.sendTexts.find(shape);
        if (it == m.sendTexts.end())
            it = m.sendTexts.insert(shape, Meta::SendText{make(), std::make_shared<Database::KeptStatement>()});
        return it.value();
    };
    const auto send = [&](Meta::SendText& t, SendStep step, int r, QByteArray shape = {}) {
        sends.push_back({t.sql, step, r, t.kept.get(), std::move(shape)});
    };
    for (int r : todo) {
        const Row& row = rows[r];
        if (row.deleted && !row.added)
            send(text(QByteArrayLiteral("D"),
                      [&] {
                          return QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND %2 = ?")
                              .arg(table(), hashNow(m, [](int) { return true; }));
                      }),
                 SendStep::Delete, r);
    }
    for (int r : todo) {
        const Row& row = rows[r];
        if (row.deleted || row.added)
            continue;
        QByteArray shape(1 + (row.vals.size() + 7) / 8, '\0');
        shape[0] = 'U';
        for (int i = 0; i < int(row.vals.size()); ++i)
            if (changedField(row, i))
                shape[1 + i / 8] = char(shape[1 + i / 8] | (1 << (i % 8)));
        send(text(shape,
                  [&] {
                      QStringList sets;
                      for (int i = 0; i < int(row.vals.size()); ++i)
                          if (changedField(row, i))
                              sets.append(detail::quoteIdent(m.fields[i].name) + QStringLiteral(" = ?"));
                      return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3 = ?")
                          .arg(table(), sets.join(QStringLiteral(", ")),
                               hashNow(m, [&](int i) { return checkedField(m, row, i); }));
                  }),
             SendStep::Update, r, shape);
    }
    for (int r : todo) {
        const Row& row = rows[r];
        if (!row.added)
            continue;
        const bool numbered = m.alias >= 0 && row.vals[m.alias].isNull(); // SQLite numbers the row
        send(text(numbered ? QByteArrayLiteral("IN") : QByteArrayLiteral("I"),
                  [&] {
                      QStringList cols, marks;
                      for (int i = 0; i < int(row.vals.size()); ++i) {
                          if (numbered && i == m.alias)
                              continue;
                          cols.append(detail::quoteIdent(m.fields[i].name));
                          marks.append(QStringLiteral("?"));
                      }
                      return cols.isEmpty()
                                 ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table())
                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table(), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
                  }),
             numbered ? SendStep::InsertNumbered : SendStep::Insert, r);
    }
    return sends;
}

namespace {

// runSends with the hash of field f of row r as the file held it when it was read
// (`asRead(r, f)`), called inline.
template <class AsRead>
QHash<int, qint64> sendAll(Database& db, const Meta& m, const std::vector<Row>& rows, const std::vector<Send>& sends,
                           AsRead asRead)
{
    QHash<int, qint64> newIds;
    // One statement is all or nothing by itself in SQLite; several are sent inside a
    // savepoint of their own, so that a failure leaves none of them.
    std::optional<detail::Savepoint> sp;
    if (sends.size() > 1)
        sp.emplace(db);
    const QByteArray key = keyBits(m, int(m.fields.size()));
    const auto* keyed = reinterpret_cast<const unsigned char*>(key.constData()) + 1;
    for (const Send& x : sends) {
        const Row& row = rows[x.row];
        detail::Finishing st(x.kept ? db.preparedStatement(x.sql, *x.kept) : db.preparedStatement(x.sql));
        int at = 0;
        const int n = int(row.vals.size());
        std::uint64_t h = 0; // the hash of the fields checked, as they were read
        switch (x.step) {
        case SendStep::Delete:
            for (int i = 0; i < int(m.fields.size()); ++i)
                h = detail::foldHash(h, asRead(x.row, i));
            st->bind(at++, Value(static_cast<std::int64_t>(row.rowid)));
            st->bind(at++, Value(std::int64_t(h)));
            break;
        case SendStep::Update:
            // the fields set (as the shape has them), bound in their order, and the hash of
            // those checked, at once, eight fields at a time
            for (int b = 0; b < (n + 7) / 8; ++b) {
                const auto set = static_cast<unsigned char>(x.shape.constData()[1 + b]);
                for (unsigned bits = set | keyed[b]; bits != 0; bits &= bits - 1) {
                    const int k = std::countr_zero(bits);
                    const int i = b * 8 + k;
                    if ((set >> k) & 1)
                        st->bind(at++, row.vals[i]);
                    h = detail::foldHash(h, asRead(x.row, i));
                }
            }
            st->bind(at++, Value(static_cast<std::int64_t>(row.rowid)));
            st->bind(at++, Value(std::int64_t(h)));
            break;
        case SendStep::Insert:
        case SendStep::InsertNumbered:
            for (int i = 0; i < n; ++i)
                if (!(x.step == SendStep::InsertNumbered && i == m.alias))
                    st->bind(at++, row.vals[i]);
            break;
        }
        st->run();
        if (row.added)
            newIds.insert(x.row, st->lastInsertId());
        else if (st->changes() != 1) // the row is gone, or no longer as it was read
            throw DataError(ConflictMessage, x.sql, common::FailureCause::Conflict, db.path());
    }
    if (sp)
        sp->release();
    return newIds;
}

} // namespace

QHash<int, qint64> runSends(Database& db, const Meta& m, const std::vector<Row>& rows, const std::vector<Send>& sends,
                            const Core* core)
{
    if (core)
        return sendAll(db, m, rows, sends, [core](int r, int f) { return core->filedHash(r, f); });
    return sendAll(db, m, rows, sends, [&rows](int r, int f) {
        const Row& row = rows[size_t(r)];
        return detail::boundHash(row.orig ? (*row.orig)[size_t(f)] : row.vals[size_t(f)]);
    });
}

void Core::settleSent(const std::vector<int>& todo, const std::vector<int>& candidates,
                      const QHash<int, qint64>& newIds)
{
    const Meta& m = *d.meta;
    // the view first, as the rows stood
    view();
    for (int r : todo) {
        Row& row = d.rows[r];
        const bool aliasChanged =
            !row.added && m.alias >= 0 && row.orig && !(row.vals[m.alias] == (*row.orig)[m.alias]);
        if (!row.added && !row.deleted && row.orig)
            refile(r);
        // the values as they were read go to the undo record: the row has none now
        noteRowState(r, true);
        if (row.deleted && !row.added) {
            row.gone = true;
            continue;
        }
        if (row.added) {
            row.added = false;
            row.rowid = newIds.value(r);
            if (m.alias >= 0 && row.vals[m.alias].isNull() && m.source == Source::Table)
                changeValue(r, m.alias, Value(static_cast<std::int64_t>(row.rowid)));
        } else if (aliasChanged) {
            row.rowid = row.vals[m.alias].toInt(); // the row id is that column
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

void Core::refile(int r)
{
    if (d.filed.empty())
        return;
    const Row& row = d.rows[r];
    for (int f = 0; f < int(row.vals.size()); ++f) {
        const auto at = filedAt(r, f);
        if (at == d.filed.end() || at->row != r || at->field != f || !changedField(row, f))
            continue;
        const FiledValue was = *at;
        d.filed.erase(at);
        log([this, was] { d.filed.insert(filedAt(was.row, was.field), was); });
    }
}

void Core::forgetSent(const std::vector<int>& candidates)
{
    // the rows sent (or with nothing left to send) leave the list of touched rows; the work
    // is that of the lists, not of the table
    std::vector<int> done = candidates;
    std::sort(done.begin(), done.end());
    std::vector<int> keep;
    for (int r : d.dirty)
        if (!std::binary_search(done.begin(), done.end(), r))
            keep.push_back(r);
    setDirty(std::move(keep));
}

} // namespace db::rsdetail
