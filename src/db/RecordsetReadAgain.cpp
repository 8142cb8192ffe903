// Recordset::readAgain: the rows of one key read again from the file.
#include "db/RecordsetImpl.h"

#include "db/Storage.h"

namespace db {

namespace {

// A value read from a store that is dropped after the reading: its text copied out of it.
Value owned(Value v)
{
    if (!v.isText())
        return v;
    const QString t = v.toText();
    return Value(QString(t.constData(), t.size()));
}

} // namespace

void Recordset::readAgain(const Cond& key)
{
    using namespace rsdetail;
    const Meta& m = d->meta();
    if (m.source != Source::Table || !d->d.db)
        d->fail(QStringLiteral("ponowny odczyt wierszy poza tabelą"));
    if (hasPending())
        d->fail(QStringLiteral("ponowny odczyt przy niezapisanych zmianach"));
    if (d->d.set.filtered)
        d->fail(QStringLiteral("ponowny odczyt wierszy przy filtrze"));
    const Criterion c = d->resolve(key);
    if (c.op != Op::Eq || c.value.isNull())
        d->fail(QStringLiteral("ponowny odczyt wierszy bez klucza"));

    // the file's rows of the key, read as the opening reads its rows
    Meta part = m;
    const QString rowsOfKey = detail::quoteIdent(m.fields[size_t(c.field)].name) + QStringLiteral(" = ?");
    part.sql = m.sql.trimmed().isEmpty() ? rowsOfKey : QStringLiteral("(%1) AND %2").arg(m.sql, rowsOfKey);
    part.params.push_back(c.value);
    std::shared_ptr<RowStore> store;
    std::vector<FiledValue> filed;
    const std::vector<Row> now = readTable(*d->d.db, part, &store, &filed);

    // the recordset's rows of the key, by row id
    std::vector<int> have;
    d->matching({&c, 1}, -1, [&have](int r) {
        have.push_back(r);
        return true;
    });
    const int n = int(m.fields.size());
    std::vector<Core::Reread> rereads;
    std::vector<int> joining; // rows of `now` the recordset does not hold
    std::vector<char> kept(have.size(), 0);
    const auto filedOf = [&filed](size_t i, int r) {
        std::vector<FiledValue> out;
        for (const FiledValue& v : filed)
            if (v.row == int(i))
                out.push_back({r, v.field, v.value});
        return out;
    };
    const auto reread = [&](size_t i, int r) {
        Core::Reread x;
        x.row = r;
        x.rowid = now[i].rowid;
        x.shared = now[i].shared;
        x.twinsAsked = now[i].twinsAsked;
        x.twins = now[i].twins;
        for (int f = 0; f < n; ++f)
            x.values.push_back(owned(store->value(now[i].stored, f)));
        x.filed = filedOf(i, r);
        rereads.push_back(std::move(x));
    };
    for (size_t i = 0; i < now.size(); ++i) {
        const auto at =
            std::find_if(have.begin(), have.end(), [&](int r) { return d->d.rows[size_t(r)].rowid == now[i].rowid; });
        if (at == have.end()) {
            joining.push_back(int(i));
            continue;
        }
        kept[size_t(at - have.begin())] = 1;
        reread(i, *at);
    }
    for (size_t k = 0; k < have.size(); ++k)
        if (!kept[k]) {
            Core::Reread x;
            x.row = have[k];
            x.gone = true;
            rereads.push_back(std::move(x));
        }
    // a row the file holds at a row id the recordset holds under another key moves to it
    for (auto it = joining.begin(); it != joining.end();) {
        const qint64 rowid = now[size_t(*it)].rowid;
        int at = -1;
        for (int r = 0; r < int(d->d.rows.size()) && at < 0; ++r) {
            const Row& row = d->d.rows[size_t(r)];
            if (!row.gone && !row.added && !row.deleted && row.rowid == rowid)
                at = r;
        }
        if (at < 0) {
            ++it;
            continue;
        }
        reread(size_t(*it), at);
        it = joining.erase(it);
    }
    d->applyRereads(rereads);

    for (const int i : joining) {
        Row row;
        std::vector<Value> values;
        values.reserve(size_t(n));
        for (int f = 0; f < n; ++f)
            values.push_back(owned(store->value(now[size_t(i)].stored, f)));
        row.vals = std::move(values);
        row.rowid = now[size_t(i)].rowid;
        row.shared = now[size_t(i)].shared;
        row.twinsAsked = now[size_t(i)].twinsAsked;
        row.twins = now[size_t(i)].twins;
        const int r = d->growRow(std::move(row));
        d->viewInsert(r);
        if (d->sortCount() > 0)
            d->placeRow(r);
        d->setFiled(r, filedOf(size_t(i), r));
    }
}

} // namespace db
