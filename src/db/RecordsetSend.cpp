#include "db/RecordsetSend.h"

#include "db/Database.h"

#include <algorithm>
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

// The same hash of the fields `which` of row r as they were read.
template <class Which>
std::int64_t hashAsRead(const Meta& m, int r, Which which, const AsRead& asRead)
{
    std::uint64_t h = 0;
    for (int i = 0; i < int(m.fields.size()); ++i)
        if (which(i))
            h = detail::foldHash(h, asRead(r, i));
    return std::int64_t(h);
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
    QString quoted; // the table's name as the texts write it, made with the first text made
    const auto table = [&]() -> const QString& {
        if (quoted.isEmpty())
            quoted = detail::quoteIdent(m.table);
        return quoted;
    };
    const auto text = [&](const QByteArray& shape, auto make) -> QString {
        auto it = m.sendTexts.constFind(shape);
        if (it == m.sendTexts.cend())
            it = m.sendTexts.insert(shape, make());
        return it.value();
    };
    std::vector<Send> sends;
    sends.reserve(todo.size());
    for (int r : todo) {
        const Row& row = rows[r];
        if (row.deleted && !row.added)
            sends.push_back({text(QByteArrayLiteral("D"),
                                  [&] {
                                      return QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND %2 = ?")
                                          .arg(table(), hashNow(m, [](int) { return true; }));
                                  }),
                             SendStep::Delete, r});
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
        sends.push_back({text(shape,
                              [&] {
                                  QStringList sets;
                                  for (int i = 0; i < int(row.vals.size()); ++i)
                                      if (changedField(row, i))
                                          sets.append(detail::quoteIdent(m.fields[i].name) + QStringLiteral(" = ?"));
                                  return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3 = ?")
                                      .arg(table(), sets.join(QStringLiteral(", ")),
                                           hashNow(m, [&](int i) { return checkedField(m, row, i); }));
                              }),
                         SendStep::Update, r});
    }
    for (int r : todo) {
        const Row& row = rows[r];
        if (!row.added)
            continue;
        const bool numbered = m.alias >= 0 && row.vals[m.alias].isNull(); // SQLite numbers the row
        sends.push_back({text(numbered ? QByteArrayLiteral("IN") : QByteArrayLiteral("I"),
                              [&] {
                                  QStringList cols, marks;
                                  for (int i = 0; i < int(row.vals.size()); ++i) {
                                      if (numbered && i == m.alias)
                                          continue;
                                      cols.append(detail::quoteIdent(m.fields[i].name));
                                      marks.append(QStringLiteral("?"));
                                  }
                                  return cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table())
                                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                              .arg(table(), cols.join(QStringLiteral(", ")),
                                                                   marks.join(QStringLiteral(", ")));
                              }),
                         numbered ? SendStep::InsertNumbered : SendStep::Insert, r});
    }
    return sends;
}

QHash<int, qint64> runSends(Database& db, const Meta& m, const std::vector<Row>& rows, const std::vector<Send>& sends,
                            const AsRead& given)
{
    const AsRead asRead = given ? given : AsRead([&rows](int r, int f) {
        const Row& row = rows[size_t(r)];
        return detail::boundHash(row.orig ? (*row.orig)[size_t(f)] : row.vals[size_t(f)]);
    });
    QHash<int, qint64> newIds;
    // One statement is all or nothing by itself in SQLite; several are sent inside a
    // savepoint of their own, so that a failure leaves none of them.
    std::optional<detail::Savepoint> sp;
    if (sends.size() > 1)
        sp.emplace(db);
    for (const Send& x : sends) {
        const Row& row = rows[x.row];
        detail::Finishing st(db.preparedStatement(x.sql));
        int at = 0;
        const Value rowid(static_cast<std::int64_t>(row.rowid));
        switch (x.step) {
        case SendStep::Delete:
            st->bind(at++, rowid);
            st->bind(at++, Value(hashAsRead(
                               m, x.row, [](int) { return true; }, asRead)));
            break;
        case SendStep::Update:
            for (int i = 0; i < int(row.vals.size()); ++i)
                if (changedField(row, i))
                    st->bind(at++, row.vals[i]);
            st->bind(at++, rowid);
            st->bind(at++, Value(hashAsRead(
                               m, x.row, [&](int i) { return checkedField(m, row, i); }, asRead)));
            break;
        case SendStep::Insert:
        case SendStep::InsertNumbered:
            for (int i = 0; i < int(row.vals.size()); ++i)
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
