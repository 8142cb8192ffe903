// Random interleavings of three desks and another program on one file: desks 1 and 2 are two
// connections of this process, desk 3 and the other program run in a second process (forked
// by the test program's main before Qt starts). The desks edit, add, delete, save (some saves
// inside a transaction guard), cancel and read again through recordsets; the other program
// writes values of every storage class (INTEGER, REAL, TEXT, BLOB, NULL and ''), deletes and
// adds rows, runs VACUUM and rebuilds tables in another order, so that their row ids change.
// The tables: a month table keyed by a non-unique (PRC_ID, LISTA) index with a NOCASE text and
// a column declared MEMO alone; a table with a unique index on a nullable NR; a table keyed by
// its INTEGER PRIMARY KEY. Every row carries an identity of the test's own (UID) that no desk
// changes, by which the rows are told apart whatever their row ids.
//
// Every save is judged against the file, as SQLite keeps each value (quote(): storage class and
// bytes), just before and just after it: a save stores exactly the fields it changed over rows
// still as the desk read them, and nothing else, or it is refused whole (the file untouched).
// Refused it must be where a changed field, the key or (for a deletion) any field no longer
// holds what was read, or the row is gone; refused it must not be where every changed field
// and the key are as read (unless another row holds the same key values, or held them when
// the desk read the row, where the whole row may be checked, or the batch meets a unique
// index). The row a change is for is the row read, told by its row id and its key values as
// read: where another row alone holds those key values at that row id now (another program
// moved the key to it and a rebuild numbered it so), it is that row.
//
// CI runs a fixed small set of seeds (1-20 and seeds that once found a fault). More are run
// with MORWIK_DESKS_SEEDS: a count ("500": seeds 1 to 500) or a range ("1000-1999");
// MORWIK_DESKS_STEPS sets the steps of each seed.
// A failure names its seed: MORWIK_DESKS_SEEDS=37-37 runs that one again.
#include "RandomDesks.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desks {
namespace {

using db::Value;
using Rng = std::mt19937_64;
using Row = std::vector<QByteArray>; // quote() of each column
using Rows = std::map<qint64, Row>;  // by UID

// What values a column takes: from the desks (typed values) and from the other program (SQL).
enum class Dom { Uid, Id, Group, List, Nr, Whole, Text, Money, Real, Date, Memo };

struct Col {
    const char* name;
    Dom dom;
};

struct Table {
    const char* name;
    const char* create;
    std::vector<const char*> indexes;
    std::vector<Col> cols;
    std::vector<int> key;  // the columns of the key the layer finds the row by
    bool unique = false;   // whether the key is a unique index (or the primary key)
    bool rowidKey = false; // the key is the row id (INTEGER PRIMARY KEY): the row's identity
    int uid() const
    {
        for (int i = 0; i < int(cols.size()); ++i)
            if (cols[size_t(i)].dom == Dom::Uid)
                return i;
        return -1;
    }
};

const std::vector<Table>& tables()
{
    static const std::vector<Table> all = {
        {"PLA200203",
         "CREATE TABLE PLA200203 (UID INTEGER, PRC_ID INTEGER, LISTA SHORT, NAZWA TEXT(20) COLLATE NOCASE, "
         "KWOTA CURRENCY, ILE DOUBLE, DATA DATE, OPIS MEMO)",
         {"CREATE INDEX PLA200203_KLUCZ ON PLA200203 (PRC_ID, LISTA)"},
         {{"UID", Dom::Uid},
          {"PRC_ID", Dom::Group},
          {"LISTA", Dom::List},
          {"NAZWA", Dom::Text},
          {"KWOTA", Dom::Money},
          {"ILE", Dom::Real},
          {"DATA", Dom::Date},
          {"OPIS", Dom::Memo}},
         {1, 2},
         false},
        {"SLOWNIK",
         "CREATE TABLE SLOWNIK (UID INTEGER, NR SHORT, KOD TEXT(10) COLLATE NOCASE, ILE SHORT, DANE MEMO TEXT)",
         {"CREATE UNIQUE INDEX SLOWNIK_NR ON SLOWNIK (NR)"},
         {{"UID", Dom::Uid}, {"NR", Dom::Nr}, {"KOD", Dom::Text}, {"ILE", Dom::Whole}, {"DANE", Dom::Text}},
         {1},
         true},
        {"KARTA",
         "CREATE TABLE KARTA (ID INTEGER PRIMARY KEY, UID INTEGER, NAZWA TEXT(20), KWOTA CURRENCY)",
         {},
         {{"ID", Dom::Id}, {"UID", Dom::Uid}, {"NAZWA", Dom::Text}, {"KWOTA", Dom::Money}},
         {0},
         true,
         true},
    };
    return all;
}

template <typename T>
const T& pick(Rng& rng, const std::vector<T>& from)
{
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

int below(Rng& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// A value a desk types into a column.
Value deskValue(Dom d, Rng& rng)
{
    const Value none;
    switch (d) {
    case Dom::Uid:
    case Dom::Id:
        return 1 + below(rng, 16);
    case Dom::Group:
        return pick(rng, std::vector<Value>{none, 1, 2});
    case Dom::List:
        return pick(rng, std::vector<Value>{none, 1, 2});
    case Dom::Nr:
        return pick(rng, std::vector<Value>{none, none, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    case Dom::Whole:
        return pick(rng, std::vector<Value>{none, 0, 2, 3, 7});
    case Dom::Text:
        return pick(rng, std::vector<Value>{none, "", "abc", "ABC", "Zażółć", "0123", " "});
    case Dom::Money:
        return pick(rng, std::vector<Value>{none, Currency::fromUnits(0), Currency::fromUnits(1), Currency::fromRaw(5),
                                            Currency::fromRaw(125000)});
    case Dom::Real:
        return pick(rng, std::vector<Value>{none, 0.5, 2.0, -1.25});
    case Dom::Date:
        return pick(rng, std::vector<Value>{none, QDate(2002, 3, 15), QDate(2002, 3, 16)});
    case Dom::Memo:
        return pick(rng, std::vector<Value>{none, "", "0123", "123", "opis"});
    }
    return none;
}

// A value the other program writes into a column, as SQL: every storage class.
const char* otherValue(Dom d, Rng& rng)
{
    switch (d) {
    case Dom::Uid:
        return "NULL";
    case Dom::Id:
        return pick(rng, std::vector<const char*>{"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    case Dom::Group:
    case Dom::List:
    case Dom::Nr:
    case Dom::Whole:
        return pick(rng, std::vector<const char*>{"NULL", "''", "0", "1", "2", "3", "21", "2.0", "X''", "'3'"});
    case Dom::Text:
        return pick(rng, std::vector<const char*>{"NULL", "''", "'abc'", "'ABC'", "'Zażółć'", "'ZAŻÓŁĆ'", "X'5A61'",
                                                  "X''", "CAST(X'5A61FF' AS TEXT)", "3", "2.5"});
    case Dom::Money:
        return pick(rng, std::vector<const char*>{"NULL", "12.5", "3", "10000", "12"});
    case Dom::Real:
        return pick(rng, std::vector<const char*>{"NULL", "2.5", "3", "0.5"});
    case Dom::Date:
        return pick(rng, std::vector<const char*>{"NULL", "'15-03-2002'", "'2002-03-15'", "'2002-03-16'"});
    case Dom::Memo:
        return pick(rng, std::vector<const char*>{"NULL", "''", "'0123'", "123", "X'5A61'", "'opis'", "3.0"});
    }
    return "NULL";
}

// Binds a value as the data layer stores it: money as its ten-thousandths, a date as
// "yyyy-mm-dd", a text as UTF-8.
void bindValue(sqlite3_stmt* st, int i, const Value& v)
{
    if (v.isNull())
        sqlite3_bind_null(st, i);
    else if (v.isInt())
        sqlite3_bind_int64(st, i, v.toInt());
    else if (v.isDouble())
        sqlite3_bind_double(st, i, v.toDouble());
    else if (v.isMoney())
        sqlite3_bind_int64(st, i, v.toMoney().raw());
    else {
        const QByteArray t =
            v.isDate() ? v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8() : v.toText().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
}

QString describe(const Value& v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    if (v.isText())
        return QLatin1Char('"') + v.toText() + QLatin1Char('"');
    if (v.isMoney())
        return v.toMoney().toString(4) + QStringLiteral(" zł");
    return v.toText();
}

QString describe(const Row& r)
{
    QStringList out;
    for (const QByteArray& b : r)
        out.append(QString::fromUtf8(b));
    return QLatin1Char('[') + out.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A connection of SQLite's own, for the judge's readings and the other program's writes.
struct Connection {
    sqlite3* c = nullptr;
    explicit Connection(const QByteArray& path)
    {
        sqlite3_open_v2(path.constData(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(c, 5000);
    }
    ~Connection() { sqlite3_close_v2(c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Runs SQL; SQLite's message when it fails.
    std::optional<QString> exec(const QByteArray& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(c, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK)
            return std::nullopt;
        const QString message = QString::fromUtf8(error ? error : "?");
        sqlite3_free(error);
        return message;
    }
    // The rows of a table, each column quoted, by UID; a UID twice is told in `twice`; the
    // row id of each in `rowids`.
    Rows rows(const Table& t, QStringList* twice = nullptr, std::map<qint64, qint64>* rowids = nullptr)
    {
        QStringList quoted;
        for (const Col& col : t.cols)
            quoted.append(QStringLiteral("quote(%1)").arg(QString::fromLatin1(col.name)));
        const QByteArray sql = QStringLiteral("SELECT %1, rowid FROM %2")
                                   .arg(quoted.join(QLatin1Char(',')), QString::fromLatin1(t.name))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        Rows out;
        if (sqlite3_prepare_v2(c, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            if (twice)
                twice->append(QStringLiteral("cannot read %1: %2").arg(t.name, sqlite3_errmsg(c)));
            return out;
        }
        const int uid = t.uid();
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            for (int i = 0; i < int(t.cols.size()); ++i)
                r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
            const qint64 id = r[size_t(uid)].toLongLong();
            if (out.count(id) && twice)
                twice->append(QStringLiteral("two rows of UID %1 in %2").arg(id).arg(t.name));
            if (rowids)
                (*rowids)[id] = sqlite3_column_int64(st, int(t.cols.size()));
            out[id] = std::move(r);
        }
        sqlite3_finalize(st);
        return out;
    }
    // The UIDs of the rows whose key values another row holds, where the key is not unique
    // (compared as SQLite compares them).
    std::set<qint64> sharedKeys(const Table& t)
    {
        std::set<qint64> out;
        if (t.unique)
            return out;
        QStringList same{QStringLiteral("o.rowid <> %1.rowid").arg(QString::fromLatin1(t.name))};
        for (int k : t.key)
            same.append(QStringLiteral("o.%1 IS %2.%1")
                            .arg(QString::fromLatin1(t.cols[size_t(k)].name), QString::fromLatin1(t.name)));
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE EXISTS (SELECT 1 FROM %2 AS o WHERE %3)")
                                   .arg(QString::fromLatin1(t.cols[size_t(t.uid())].name), QString::fromLatin1(t.name),
                                        same.join(QStringLiteral(" AND ")))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            return out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.insert(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        return out;
    }
};

// The form a value takes in a column of the file: bound as the data layer binds it into a
// table of the same declaration (the column's affinity makes "0123" 123 in a MEMO column).
class StoredForm {
public:
    StoredForm() : scratch_(":memory:")
    {
        for (const Table& t : tables())
            scratch_.exec(t.create);
    }
    QByteArray of(const Table& t, int col, const Value& v)
    {
        const QByteArray insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                      .arg(QString::fromLatin1(t.name), QString::fromLatin1(t.cols[size_t(col)].name))
                                      .toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(scratch_.c, insert.constData(), -1, &st, nullptr);
        bindValue(st, 1, v);
        sqlite3_step(st);
        sqlite3_finalize(st);
        QByteArray out;
        const QByteArray select = QStringLiteral("SELECT quote(%2) FROM %1")
                                      .arg(QString::fromLatin1(t.name), QString::fromLatin1(t.cols[size_t(col)].name))
                                      .toUtf8();
        sqlite3_prepare_v2(scratch_.c, select.constData(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        scratch_.exec(QByteArray("DELETE FROM ") + t.name);
        return out;
    }

private:
    Connection scratch_;
};

// One desk's change of one row, not yet saved.
struct Pending {
    bool added = false;
    bool deleted = false;
    std::map<int, Value> set;     // column -> the value as the recordset holds it (Checked)
    std::map<int, Value> ifStill; // the same, set IfStillAsRead and never Checked
};

struct DeskTable {
    db::Recordset rs;
    Rows read;                                  // the rows as the file held them when read
    std::map<qint64, qint64> rowids;            // their row ids then
    std::map<qint64, std::vector<Value>> shown; // the same rows as the recordset shows them
    std::map<qint64, Pending> pending;
    std::set<qint64> shared; // rows whose key values another row held when they were read (a key
                             // not unique): each save of one checks every field
};

// Where a step stands, for the messages.
struct Context {
    Scope scope;
    std::uint64_t seed = 0;
    int step = 0;
    QStringList* failures = nullptr;
    void fail(int desk, const char* table, const QString& what) const
    {
        failures->append(
            QStringLiteral("seed %1, step %2, desk %3, %4: %5").arg(seed).arg(step).arg(desk).arg(table, what));
    }
};

class Desk {
public:
    Desk(int number, std::unique_ptr<db::Database> d, const QByteArray& path, std::uint64_t seed, const Context& at)
        : number_(number), d_(std::move(d)), judge_(path), rng_(seed * 7919 + std::uint64_t(number)), at_(at),
          nextUid_(1000 * number), t_(tables().size())
    {
        for (size_t i = 0; i < t_.size(); ++i) {
            t_[i].rs.openTable(*d_, QString::fromLatin1(tables()[i].name));
            reread(int(i));
        }
    }

    void step()
    {
        const int ti = below(rng_, int(t_.size()));
        const int x = below(rng_, 100);
        try {
            if (x < 40)
                edit(ti);
            else if (x < 47)
                remove(ti);
            else if (x < 54)
                add(ti);
            else if (x < 78)
                save(ti, false);
            else if (x < 86)
                save(ti, true);
            else
                refresh(ti);
        } catch (const db::DataError& e) {
            at_.fail(number_, tables()[size_t(ti)].name, QStringLiteral("error outside a save: ") + e.message());
            refresh(ti);
        }
    }

private:
    // The file's rows and the recordset's, read again with nothing pending.
    void reread(int ti)
    {
        const Table& t = tables()[size_t(ti)];
        DeskTable& dt = t_[size_t(ti)];
        QStringList wrong;
        dt.rowids.clear();
        dt.read = judge_.rows(t, &wrong, &dt.rowids);
        dt.shared = judge_.sharedKeys(t);
        dt.shown.clear();
        dt.pending.clear();
        const int uid = t.uid();
        for (dt.rs.moveFirst(); !dt.rs.eof(); dt.rs.moveNext()) {
            std::vector<Value> values;
            for (int i = 0; i < int(t.cols.size()); ++i)
                values.push_back(dt.rs.value(i));
            dt.shown[values[size_t(uid)].toInt()] = std::move(values);
        }
        bool same = dt.shown.size() == dt.read.size();
        for (const auto& [id, row] : dt.read)
            same = same && dt.shown.count(id);
        if (!same)
            wrong.append(QStringLiteral("the recordset read %1 rows, the file holds %2")
                             .arg(dt.shown.size())
                             .arg(dt.read.size()));
        for (const QString& w : wrong)
            at_.fail(number_, t.name, w);
    }

    // A refused save read its rows again: each still in the file shows the file's values but
    // in the fields the clerk set, which stay pending; a row gone left the recordset. The
    // model takes the file as it was at the refusal for what those rows were read as.
    void readAgainAfterRefusal(int ti, const Rows& file, const std::map<qint64, qint64>& rowids,
                               const std::set<qint64>& shared)
    {
        const QString batchText = batch(t_[size_t(ti)]);
        const Table& t = tables()[size_t(ti)];
        DeskTable& dt = t_[size_t(ti)];
        db::Recordset now;
        now.openTable(*d_, QString::fromLatin1(t.name));
        const QString uidName = QString::fromLatin1(t.cols[size_t(t.uid())].name);
        QStringList wrong;
        for (auto it = dt.pending.begin(); it != dt.pending.end();) {
            const qint64 id = it->first;
            const Pending& p = it->second;
            if (p.added) {
                ++it;
                continue;
            }
            if (!locate(ti, id)) {
                dt.read.erase(id);
                dt.shown.erase(id);
                dt.rowids.erase(id);
                it = dt.pending.erase(it);
                continue;
            }
            if (!file.count(id) || !now.locate({db::eq(uidName, Value(std::int64_t(id)))})) {
                wrong.append(QStringLiteral("UID %1, gone from the file, is still in the recordset").arg(id));
                ++it;
                continue;
            }
            dt.read[id] = file.at(id);
            dt.rowids[id] = rowids.at(id);
            if (shared.count(id))
                dt.shared.insert(id);
            else
                dt.shared.erase(id);
            for (int col = 0; col < int(t.cols.size()); ++col) {
                const Value shown = dt.rs.value(col);
                const Value expected = p.set.count(col) ? p.set.at(col) : now.value(col);
                if (!(shown == expected))
                    wrong.append(
                        QStringLiteral("UID %1 shows %2 = %3, expected %4")
                            .arg(id)
                            .arg(QString::fromLatin1(t.cols[size_t(col)].name), describe(shown), describe(expected)));
                dt.shown[id][size_t(col)] = now.value(col);
            }
            // the fields set IfStillAsRead took the file's values: no longer pending; nor is a
            // field set Checked to what the file now holds (the row read again has it so)
            it->second.ifStill.clear();
            for (auto f = it->second.set.begin(); f != it->second.set.end();)
                if (f->second.type() == now.value(f->first).type() && f->second == now.value(f->first))
                    f = it->second.set.erase(f);
                else
                    ++f;
            if (it->second.set.empty())
                it = dt.pending.erase(it);
            else
                ++it;
        }
        // every row once
        std::map<qint64, int> seen;
        for (dt.rs.moveFirst(); !dt.rs.eof(); dt.rs.moveNext())
            if (++seen[dt.rs.value(t.uid()).toInt()] == 2)
                wrong.append(QStringLiteral("UID %1 twice in the recordset").arg(dt.rs.value(t.uid()).toInt()));
        if (!wrong.isEmpty()) {
            QStringList shownRows;
            for (dt.rs.moveFirst(); !dt.rs.eof(); dt.rs.moveNext()) {
                QStringList vals;
                for (int col = 0; col < int(t.cols.size()); ++col)
                    vals.append(describe(dt.rs.value(col)));
                shownRows.append(vals.join(QLatin1Char(',')));
            }
            QStringList fileRows;
            for (const auto& [id, row] : file)
                fileRows.append(describe(row) + QStringLiteral(" at row id %1").arg(rowids.at(id)));
            wrong.append(
                QStringLiteral("the recordset: %1; the file at the refusal: %2; the batch: %3")
                    .arg(shownRows.join(QStringLiteral(" | ")), fileRows.join(QStringLiteral(" ")), batchText));
        }
        for (const QString& w : wrong)
            at_.fail(number_, t.name, QStringLiteral("read again after a refusal: ") + w);
        if (!wrong.isEmpty())
            refresh(ti);
    }

    void refresh(int ti)
    {
        DeskTable& dt = t_[size_t(ti)];
        bool deletes = false;
        for (const auto& [id, p] : dt.pending)
            deletes = deletes || p.deleted;
        if (dt.rs.hasPending() && deletes && !at_.scope.cancelDeletions) {
            dt.rs.close();
            dt.rs.openTable(*d_, QString::fromLatin1(tables()[size_t(ti)].name));
        } else if (dt.rs.hasPending()) {
            dt.rs.cancelBatch();
        }
        dt.rs.requery();
        reread(ti);
    }

    // The rows a desk may edit or delete: read, not deleted at this desk, found in the
    // recordset.
    std::vector<qint64> editable(int ti, bool withAdded)
    {
        DeskTable& dt = t_[size_t(ti)];
        std::vector<qint64> out;
        for (const auto& [id, row] : dt.read)
            if (!dt.pending.count(id) || !dt.pending[id].deleted)
                out.push_back(id);
        if (withAdded)
            for (const auto& [id, p] : dt.pending)
                if (p.added)
                    out.push_back(id);
        return out;
    }

    bool locate(int ti, qint64 id)
    {
        const Table& t = tables()[size_t(ti)];
        return t_[size_t(ti)].rs.locate(
            {db::eq(QString::fromLatin1(t.cols[size_t(t.uid())].name), Value(std::int64_t(id)))});
    }

    void edit(int ti)
    {
        const Table& t = tables()[size_t(ti)];
        DeskTable& dt = t_[size_t(ti)];
        const auto rows = editable(ti, true);
        if (rows.empty())
            return;
        const qint64 id = pick(rng_, rows);
        if (!locate(ti, id)) {
            at_.fail(number_, t.name, QStringLiteral("the recordset lost the row of UID %1").arg(id));
            return;
        }
        const int fields = 1 + below(rng_, 2);
        for (int n = 0; n < fields; ++n) {
            int col = below(rng_, 3) == 0 ? pick(rng_, t.key) : below(rng_, int(t.cols.size()));
            if (t.cols[size_t(col)].dom == Dom::Uid)
                continue;
            const Value v = deskValue(t.cols[size_t(col)].dom, rng_);
            Pending& p = dt.pending[id];
            // a value that is no change: the one shown now, or the one read
            if (v == dt.rs.value(col) || (!p.added && dt.shown.count(id) && v == dt.shown[id][size_t(col)])) {
                if (!p.added && !p.deleted && p.set.empty() && p.ifStill.empty())
                    dt.pending.erase(id);
                continue;
            }
            // a field the window writes though the clerk did not change it (never a key);
            // set so after a Checked change it stays Checked
            const bool ifStill =
                !p.added && std::find(t.key.begin(), t.key.end(), col) == t.key.end() && below(rng_, 4) == 0;
            const Value was = dt.rs.value(col);
            dt.rs.setValue(col, v, ifStill ? db::Write::IfStillAsRead : db::Write::Checked);
            // a value the recordset takes for no change (an empty text over an empty BLOB), or
            // for the value read again: the field is not sent
            const Value now = dt.rs.value(col);
            const auto same = [&now](const Value& x) { return now.type() == x.type() && now == x; };
            if ((!p.added && dt.shown.count(id) && same(dt.shown[id][size_t(col)]))
                || (!p.set.count(col) && !p.ifStill.count(col) && same(was))) {
                p.set.erase(col);
                p.ifStill.erase(col);
                if (!p.added && !p.deleted && p.set.empty() && p.ifStill.empty())
                    dt.pending.erase(id);
                continue;
            }
            if (ifStill && !p.set.count(col)) {
                p.ifStill[col] = dt.rs.value(col);
                continue;
            }
            p.ifStill.erase(col);
            p.set[col] = dt.rs.value(col);
        }
    }

    void remove(int ti)
    {
        DeskTable& dt = t_[size_t(ti)];
        const auto rows = editable(ti, false);
        if (rows.empty())
            return;
        const qint64 id = pick(rng_, rows);
        if (!locate(ti, id))
            return;
        dt.rs.deleteRow();
        dt.pending[id].deleted = true;
    }

    void add(int ti)
    {
        const Table& t = tables()[size_t(ti)];
        DeskTable& dt = t_[size_t(ti)];
        const qint64 id = ++nextUid_;
        dt.rs.addNew();
        Pending& p = dt.pending[id];
        p.added = true;
        for (int col = 0; col < int(t.cols.size()); ++col) {
            const Value v = t.cols[size_t(col)].dom == Dom::Uid ? Value(std::int64_t(id))
                                                                : deskValue(t.cols[size_t(col)].dom, rng_);
            dt.rs.setValue(col, v);
            p.set[col] = dt.rs.value(col);
        }
    }

    QString batch(const DeskTable& dt) const
    {
        QStringList out;
        for (const auto& [id, p] : dt.pending) {
            QStringList fields;
            for (const auto& [col, v] : p.ifStill)
                fields.append(QStringLiteral("%1~%2").arg(
                    QString::fromLatin1(tables()[size_t(&dt - t_.data())].cols[size_t(col)].name), describe(v)));
            for (const auto& [col, v] : p.set)
                fields.append(QStringLiteral("%1=%2").arg(
                    QString::fromLatin1(tables()[size_t(&dt - t_.data())].cols[size_t(col)].name), describe(v)));
            out.append(QStringLiteral("UID %1 %2 %3")
                           .arg(id)
                           .arg(p.deleted ? QStringLiteral("deleted") : (p.added ? QStringLiteral("added") : QString()),
                                fields.join(QLatin1Char(' '))));
        }
        return out.join(QStringLiteral("; "));
    }

    void save(int ti, bool guarded)
    {
        const Table& t = tables()[size_t(ti)];
        DeskTable& dt = t_[size_t(ti)];
        if (!dt.rs.hasPending())
            return edit(ti);
        QStringList wrong;
        std::map<qint64, qint64> rowids;
        std::map<qint64, qint64> rowidsAfter;
        const Rows before = judge_.rows(t, &wrong, &rowids);
        const std::set<qint64> sharedBefore = judge_.sharedKeys(t);
        bool refused = false;
        bool conflict = false;
        QString error;
        try {
            if (guarded) {
                db::Transaction tx(*d_);
                dt.rs.updateBatch();
                tx.commit();
            } else {
                dt.rs.updateBatch();
            }
        } catch (const db::DataError& e) {
            refused = true;
            conflict = e.cause() == common::FailureCause::Conflict;
            error = e.message();
        }
        const Rows after = judge_.rows(t, &wrong, &rowidsAfter);
        judge(ti, before, rowids, after, refused, conflict, error, wrong);
        for (const QString& w : wrong)
            at_.fail(number_, t.name, QStringLiteral("%1 (batch: %2)").arg(w, batch(dt)));
        bool deletes = false;
        for (const auto& [id, p] : dt.pending)
            deletes = deletes || p.deleted;
        // after a refusal the clerk saves again what the recordset kept, half of the time
        if (refused && conflict && wrong.isEmpty() && !deletes && !moved_ && below(rng_, 2) == 0
            && at_.scope.saveAgain) {
            readAgainAfterRefusal(ti, before, rowids, sharedBefore);
            return;
        }
        if (refused || !wrong.isEmpty() || moved_) {
            refresh(ti);
            return;
        }
        const std::set<qint64> sharedAfter = judge_.sharedKeys(t);
        for (const auto& [id, p] : dt.pending) {
            if (p.deleted) {
                dt.read.erase(id);
                dt.shown.erase(id);
                dt.rowids.erase(id);
                dt.shared.erase(id);
                continue;
            }
            const auto at = after.find(id);
            if (at == after.end())
                continue;
            dt.rowids[id] = rowidsAfter[id];
            if (p.added) {
                dt.read[id] = at->second;
                dt.shown[id].assign(t.cols.size(), Value());
                if (sharedAfter.count(id))
                    dt.shared.insert(id);
            }
            for (const auto& [col, v] : p.set) {
                dt.read[id][size_t(col)] = at->second[size_t(col)];
                dt.shown[id][size_t(col)] = v;
            }
            // a field written only while still as read: read anew where it was written; where
            // it kept another desk's value the recordset took that value, and knows it as read
            for (const auto& [col, v] : p.ifStill) {
                const bool written = before.count(id) && before.at(id)[size_t(col)] == dt.read[id][size_t(col)];
                dt.read[id][size_t(col)] = at->second[size_t(col)];
                dt.shown[id][size_t(col)] = written || !locate(ti, id) ? v : dt.rs.value(col);
            }
        }
        dt.pending.clear();
    }

    // Whether column `col` of the file still holds what was read as a write checks it: the same,
    // or, outside the key, no value against the empty text (a number: 0), which a box shows alike.
    static bool alike(const Table& t, int col, const QByteArray& file, const QByteArray& read)
    {
        if (file == read)
            return true;
        const Dom d = t.cols[size_t(col)].dom;
        if (d == Dom::Date || std::find(t.key.begin(), t.key.end(), col) != t.key.end())
            return false;
        const bool text = d == Dom::Text || d == Dom::Memo;
        const auto blank = [text](const QByteArray& v) {
            return v == "NULL" || (text ? v == "''" : v == "0" || v == "0.0");
        };
        return blank(file) && blank(read);
    }
    static bool alike(const Table& t, const Row& file, const Row& read)
    {
        for (int c = 0; c < int(file.size()); ++c)
            if (!alike(t, c, file[size_t(c)], read[size_t(c)]))
                return false;
        return true;
    }

    // Whether another row than `id` of `rows` holds the key values of `row`.
    static bool keyHasNull(const Table& t, const Row& row)
    {
        for (int k : t.key)
            if (row[size_t(k)] == "NULL")
                return true;
        return false;
    }

    static bool keyShared(const Table& t, const Rows& rows, qint64 id, const Row& row)
    {
        for (const auto& [other, r] : rows) {
            if (other == id)
                continue;
            bool same = true;
            for (int k : t.key)
                same = same && r[size_t(k)] == row[size_t(k)];
            if (same)
                return true;
        }
        return false;
    }

    void judge(int ti, const Rows& before, const std::map<qint64, qint64>& rowids, const Rows& after, bool refused,
               bool conflict, const QString& error, QStringList& wrong)
    {
        const Table& t = tables()[size_t(ti)];
        DeskTable& dt = t_[size_t(ti)];
        QStringList must; // what forbids the save
        QStringList may;  // what allows a refusal
        bool unique = false;
        std::map<qint64, Row> finals;    // the rows as the batch leaves them (not deleted)
        std::map<qint64, qint64> target; // the row each change is for
        moved_ = false;
        for (const auto& [id, p] : dt.pending) {
            qint64 at = id;
            // where the key is the row id, the row holding the key read is the row the change
            // is for, though the other desk moved the row read away and another onto its key
            if (t.rowidKey && !p.added) {
                const QByteArray& key = dt.read.at(id)[size_t(t.key[0])];
                const auto b = before.find(id);
                if (b == before.end() || b->second[size_t(t.key[0])] != key)
                    for (const auto& [other, row] : before)
                        if (row[size_t(t.key[0])] == key)
                            at = other;
                moved_ = moved_ || at != id;
            } else if (!p.added && !dt.shared.count(id) && !keyHasNull(t, dt.read.at(id))) {
                // elsewhere too the row id and the key values read are what tell the row read:
                // where another row alone holds them at that row id now (the key moved to it,
                // and a rebuild numbered it so), the change is for that row
                const Row& read = dt.read.at(id);
                for (const auto& [other, row] : before) {
                    bool same = other != id && rowids.at(other) == dt.rowids.at(id);
                    for (int k : t.key)
                        same = same && row[size_t(k)] == read[size_t(k)];
                    if (same && !keyShared(t, before, other, row))
                        at = other;
                }
                moved_ = moved_ || at != id;
            }
            target[id] = at;
            if (!p.added) {
                const auto b = before.find(at);
                const auto r = dt.read.find(id);
                if (b == before.end()) {
                    must.append(QStringLiteral("UID %1 gone").arg(id));
                    continue;
                }
                const Row& file = b->second;
                const Row& read = r->second;
                // another program renumbered the row: found by its row id, it may be refused
                if (rowids.at(at) != dt.rowids.at(id))
                    may.append(QStringLiteral("UID %1 renumbered").arg(id));
                if (p.deleted) {
                    if (!alike(t, file, read))
                        must.append(QStringLiteral("UID %1 deleted, changed since read: %2 read %3")
                                        .arg(id)
                                        .arg(describe(file), describe(read)));
                    continue;
                }
                bool asRead = true;
                for (const auto& [col, v] : p.set)
                    asRead = asRead && alike(t, col, file[size_t(col)], read[size_t(col)]);
                for (int k : t.key)
                    asRead = asRead && file[size_t(k)] == read[size_t(k)];
                if (!asRead)
                    must.append(QStringLiteral("UID %1: changed field or key changed since read: %2 read %3")
                                    .arg(id)
                                    .arg(describe(file), describe(read)));
                else if (file != read
                         && (keyShared(t, before, at, read) || keyShared(t, dt.read, id, read) || dt.shared.count(id)))
                    may.append(QStringLiteral("UID %1: key shared, another field changed").arg(id));
                else if (file != read && keyHasNull(t, read)) // a NULL tells no row: every field is checked
                    may.append(QStringLiteral("UID %1: a NULL in the key, another field changed").arg(id));
            }
            if (p.deleted)
                continue;
            Row row = p.added ? Row(t.cols.size(), QByteArray("NULL")) : before.at(at);
            for (const auto& [col, v] : p.set)
                row[size_t(col)] = stored_.of(t, col, v);
            for (const auto& [col, v] : p.ifStill)
                if (row[size_t(col)] == dt.read.at(id)[size_t(col)])
                    row[size_t(col)] = stored_.of(t, col, v);
            finals[at] = row;
        }
        if (t.unique) {
            // a key the batch gives a row that another row holds, before the batch or after it
            for (const auto& [id, p] : dt.pending) {
                if (p.deleted || !finals.count(target[id]))
                    continue;
                const qint64 at = target[id];
                const Row& row = finals.at(at);
                bool keySet = p.added;
                for (int k : t.key)
                    keySet = keySet || p.set.count(k);
                bool hasNull = false;
                for (int k : t.key)
                    hasNull = hasNull || row[size_t(k)] == "NULL";
                if (keySet && !hasNull && (keyShared(t, before, -1, row) || keyShared(t, finals, at, row)))
                    unique = true;
            }
        }
        if (refused) {
            if (after != before)
                wrong.append(QStringLiteral("refused (%1), yet the file changed").arg(error));
            if (must.isEmpty() && may.isEmpty() && !unique) {
                QStringList rows;
                for (const auto& [id, p] : dt.pending)
                    if (!p.added)
                        rows.append(QStringLiteral("UID %1 read %2").arg(id).arg(describe(dt.read.at(id))));
                wrong.append(QStringLiteral("refused (%1) though every row was as read: %2")
                                 .arg(error, rows.join(QStringLiteral("; "))));
            } else if (!conflict && !unique) {
                QStringList rows;
                for (const auto& [id, row] : before)
                    rows.append(describe(row));
                wrong.append(QStringLiteral("refused not as a conflict: %1; the file: %2")
                                 .arg(error, rows.join(QStringLiteral(", "))));
            }
            return;
        }
        if (!must.isEmpty())
            wrong.append(QStringLiteral("saved over rows not as read: ") + must.join(QStringLiteral("; ")));
        Rows expected = before;
        for (const auto& [id, p] : dt.pending)
            if (p.deleted)
                expected.erase(target[id]);
        for (const auto& [id, row] : finals)
            expected[id] = row;
        if (after != expected) {
            QStringList diff;
            for (const auto& [id, row] : expected)
                if (!after.count(id))
                    diff.append(QStringLiteral("UID %1 missing, expected %2").arg(id).arg(describe(row)));
                else if (after.at(id) != row)
                    diff.append(QStringLiteral("UID %1 is %2, expected %3 (before %4)")
                                    .arg(id)
                                    .arg(describe(after.at(id)), describe(row),
                                         before.count(id) ? describe(before.at(id)) : QStringLiteral("none")));
            for (const auto& [id, row] : after)
                if (!expected.count(id))
                    diff.append(QStringLiteral("UID %1 is there: %2").arg(id).arg(describe(row)));
            wrong.append(QStringLiteral("saved, the file is not as the batch leaves it: ")
                         + diff.join(QStringLiteral("; ")));
        }
    }

    int number_;
    std::unique_ptr<db::Database> d_;
    Connection judge_;
    Rng rng_;
    const Context& at_;
    qint64 nextUid_;
    std::vector<DeskTable> t_;
    StoredForm stored_;
    bool moved_ = false; // the last save was judged on a row the other desk moved onto the key read
};

// The other program: SQLite's own connection writing what it likes.
class OtherProgram {
public:
    OtherProgram(const QByteArray& path, std::uint64_t seed, const Context& at)
        : c_(path), rng_(seed * 7919 + 4), at_(at)
    {
    }

    void step()
    {
        const Table& t = pick(rng_, tables());
        const int x = below(rng_, 100);
        const QString name = QString::fromLatin1(t.name);
        std::optional<QString> failed;
        if (x < 50) {
            const auto id = someUid(t);
            if (!id)
                return;
            QStringList sets;
            for (int n = 1 + below(rng_, 2); n > 0; --n) {
                const Col& col = pick(rng_, t.cols);
                if (col.dom != Dom::Uid)
                    sets.append(QStringLiteral("%1 = %2").arg(col.name, value(col.dom)));
            }
            if (sets.isEmpty())
                return;
            failed = c_.exec(QStringLiteral("UPDATE %1 SET %2 WHERE UID = %3")
                                 .arg(name, sets.join(QStringLiteral(", ")))
                                 .arg(*id)
                                 .toUtf8());
        } else if (x < 60) {
            const auto id = someUid(t);
            if (!id)
                return;
            failed = c_.exec(QStringLiteral("DELETE FROM %1 WHERE UID = %2").arg(name).arg(*id).toUtf8());
        } else if (x < 72) {
            QStringList values;
            for (const Col& col : t.cols)
                values.append(col.dom == Dom::Uid ? QString::number(++nextUid_) : QString::fromUtf8(value(col.dom)));
            failed =
                c_.exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(name, values.join(QLatin1Char(','))).toUtf8());
        } else if (x < 82) {
            failed = c_.exec("VACUUM");
        } else {
            failed = rebuild(t);
        }
        // a unique index or the primary key refusing a value is the other program's affair
        if (failed && !failed->contains(QStringLiteral("UNIQUE")) && !failed->contains(QStringLiteral("mismatch")))
            at_.fail(4, t.name, QStringLiteral("the other program could not write: ") + *failed);
    }

private:
    const char* value(Dom d)
    {
        const char* v = otherValue(d, rng_);
        return !at_.scope.emptyBlobs && QByteArrayView(v) == "X''" ? "X'5A61'" : v;
    }

    std::optional<qint64> someUid(const Table& t)
    {
        const Rows rows = c_.rows(t);
        if (rows.empty())
            return std::nullopt;
        auto it = rows.begin();
        std::advance(it, below(rng_, int(rows.size())));
        return it->first;
    }

    // The table made anew with its rows in another order (numbered anew, but for an
    // INTEGER PRIMARY KEY) and its indexes.
    std::optional<QString> rebuild(const Table& t)
    {
        const QString name = QString::fromLatin1(t.name);
        QStringList sql = {QStringLiteral("BEGIN IMMEDIATE"),
                           QStringLiteral("ALTER TABLE %1 RENAME TO STARA").arg(name), QString::fromLatin1(t.create),
                           QStringLiteral("INSERT INTO %1 SELECT * FROM STARA ORDER BY (UID * %2) % 101")
                               .arg(name)
                               .arg(1 + below(rng_, 100)),
                           QStringLiteral("DROP TABLE STARA")};
        for (const char* index : t.indexes)
            sql.append(QString::fromLatin1(index));
        sql.append(QStringLiteral("COMMIT"));
        for (const QString& s : sql)
            if (auto failed = c_.exec(s.toUtf8())) {
                c_.exec("ROLLBACK");
                return failed;
            }
        return std::nullopt;
    }

    Connection c_;
    Rng rng_;
    const Context& at_;
    qint64 nextUid_ = 4000;
};

// The pipes to and from the second process.
int toOther = -1;
FILE* fromOther = nullptr;

QByteArray readLine(FILE* f)
{
    QByteArray line;
    for (int ch; (ch = std::fgetc(f)) != EOF && ch != '\n';)
        line.append(char(ch));
    return line;
}

void writeAll(int fd, const QByteArray& data)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// The second process: desk 3 and the other program, a step at a time.
[[noreturn]] void serve(int argc, char** argv, FILE* in, int out)
{
    QCoreApplication app(argc, argv);
    QStringList failures;
    Context at;
    at.failures = &failures;
    std::unique_ptr<Desk> desk;
    std::unique_ptr<OtherProgram> other;
    for (;;) {
        if (std::feof(in))
            break;
        const QList<QByteArray> words = readLine(in).split(' ');
        if (words[0] == "open") {
            at.seed = words[1].toULongLong();
            const int scope = words[2].toInt();
            at.scope = {(scope & 1) != 0, (scope & 2) != 0, (scope & 4) != 0};
            const QByteArray path = words[3];
            try {
                desk =
                    std::make_unique<Desk>(3, db::Database::openExisting(QString::fromUtf8(path)), path, at.seed, at);
            } catch (const db::DataError& e) {
                failures.append(QStringLiteral("desk 3 cannot open the file: ") + e.message());
            }
            other = std::make_unique<OtherProgram>(path, at.seed, at);
        } else if (words[0] == "act") {
            at.step = words[2].toInt();
            if (words[1] == "3" && desk)
                desk->step();
            else if (words[1] == "4" && other)
                other->step();
        } else if (words[0] == "close") {
            desk.reset();
            other.reset();
        } else if (words[0] == "sql" && words.size() == 3) {
            // another program's statements on a connection of SQLite's own, opened for them
            const QByteArray path = QByteArray::fromHex(words[1]);
            const QByteArray sql = QByteArray::fromHex(words[2]);
            sqlite3* c = nullptr;
            if (sqlite3_open_v2(path.constData(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
                failures.append(QStringLiteral("cannot open ") + QString::fromUtf8(path));
            else {
                sqlite3_busy_timeout(c, 5000);
                char* error = nullptr;
                if (sqlite3_exec(c, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
                    failures.append(QString::fromUtf8(error ? error : "?"));
                sqlite3_free(error);
            }
            sqlite3_close(c);
        } else {
            break;
        }
        QByteArray reply;
        for (const QString& f : failures)
            reply += "fail " + f.toUtf8().replace('\n', ' ') + '\n';
        failures.clear();
        writeAll(out, reply + "done\n");
    }
    _exit(0);
}

// Sends a command to the second process and gathers what it found wrong.
void ask(const QByteArray& command, QStringList& failures)
{
    if (!fromOther) {
        failures.append(QStringLiteral("no second process"));
        return;
    }
    writeAll(toOther, command + '\n');
    for (;;) {
        const QByteArray line = readLine(fromOther);
        if (line == "done")
            return;
        if (line.startsWith("fail "))
            failures.append(QString::fromUtf8(line.mid(5)));
        else {
            failures.append(QStringLiteral("the second process ended"));
            std::fclose(fromOther);
            fromOther = nullptr;
            return;
        }
    }
}

// The seeds to run: MORWIK_DESKS_SEEDS ("500" or "1000-1999"), else a small fixed set (1 to
// 20, and seeds that once found a fault).
std::vector<std::uint64_t> seeds()
{
    const auto range = [](std::uint64_t first, std::uint64_t last) {
        std::vector<std::uint64_t> all;
        for (std::uint64_t seed = first; seed <= last; ++seed)
            all.push_back(seed);
        return all;
    };
    const QByteArray asked = qgetenv("MORWIK_DESKS_SEEDS");
    if (asked.isEmpty()) {
        std::vector<std::uint64_t> fixed = range(1, 20);
        fixed.insert(fixed.end(), {374, 243, 458, 582, 855, 1143, 1786, 2324, 5218});
        return fixed;
    }
    const QList<QByteArray> bounds = asked.split('-');
    if (bounds.size() == 2)
        return range(bounds[0].toULongLong(), bounds[1].toULongLong());
    return range(1, asked.toULongLong());
}

} // namespace

void startOtherProcess(int argc, char** argv)
{
    int down[2];
    int up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0)
        return;
    const pid_t child = ::fork();
    if (child < 0)
        return;
    if (child == 0) {
        ::close(down[1]);
        ::close(up[0]);
        serve(argc, argv, ::fdopen(down[0], "r"), up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    toOther = down[1];
    fromOther = ::fdopen(up[0], "r");
}

QStringList otherProgramRuns(const QString& path, const QString& sql)
{
    QStringList failures;
    ask("sql " + path.toUtf8().toHex() + ' ' + sql.toUtf8().toHex(), failures);
    return failures;
}

QStringList runSeed(std::uint64_t seed, int steps, const QString& path, Scope scope)
{
    QStringList failures;
    Context at;
    at.scope = scope;
    at.seed = seed;
    at.failures = &failures;
    const QByteArray file = path.toUtf8();
    Rng rng(seed);
    {
        // the starting rows: keys shared and keys NULL in the month table, NULLs in the unique NR
        auto d = db::Database::openOrCreate(path);
        for (const Table& t : tables()) {
            d->exec(QString::fromLatin1(t.create));
            for (const char* index : t.indexes)
                d->exec(QString::fromLatin1(index));
            for (int r = 1; r <= 6; ++r) {
                std::vector<Value> values;
                QStringList marks;
                for (const Col& col : t.cols) {
                    if (col.dom == Dom::Uid || col.dom == Dom::Id)
                        values.emplace_back(r);
                    else if (col.dom == Dom::Nr)
                        values.push_back(r <= 4 ? Value(r) : Value());
                    else
                        values.push_back(deskValue(col.dom, rng));
                    marks.append(QStringLiteral("?"));
                }
                d->exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t.name, marks.join(QLatin1Char(','))), values);
            }
        }
    }
    const int bits = (scope.emptyBlobs ? 1 : 0) | (scope.saveAgain ? 2 : 0) | (scope.cancelDeletions ? 4 : 0);
    ask("open " + QByteArray::number(seed) + ' ' + QByteArray::number(bits) + ' ' + file, failures);
    {
        std::vector<std::unique_ptr<Desk>> here;
        try {
            for (int n = 1; n <= 2; ++n)
                here.push_back(std::make_unique<Desk>(n, db::Database::openExisting(path), file, seed, at));
        } catch (const db::DataError& e) {
            failures.append(QStringLiteral("a desk cannot open the file: ") + e.message());
        }
        // desks 1, 2 and 3 act alike often, the other program less
        const std::vector<int> actors = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
        for (int step = 1; step <= steps && failures.isEmpty() && here.size() == 2; ++step) {
            at.step = step;
            const int actor = pick(rng, actors);
            if (actor <= 2)
                here[size_t(actor - 1)]->step();
            else
                ask("act " + QByteArray::number(actor) + ' ' + QByteArray::number(step), failures);
        }
    }
    ask("close", failures);
    return failures;
}

} // namespace desks

namespace {

// Every seed of the run (MORWIK_DESKS_SEEDS, MORWIK_DESKS_STEPS) in the given scope.
void runSeeds(const desks::Scope& scope)
{
    const QByteArray stepsAsked = qgetenv("MORWIK_DESKS_STEPS");
    const int steps = stepsAsked.isEmpty() ? 150 : stepsAsked.toInt();
    int failed = 0;
    for (const std::uint64_t seed : desks::seeds()) {
        if (failed >= 10)
            break;
        QTemporaryDir dir;
        const QStringList failures = desks::runSeed(seed, steps, dir.filePath(QStringLiteral("Morwik.db")), scope);
        for (const QString& f : failures)
            ADD_FAILURE() << f.toStdString();
        failed += failures.isEmpty() ? 0 : 1;
    }
}

// Without empty BLOBs, a refused batch always cancelled (one holding a deletion by opening the
// recordset anew).
TEST(TwoDesksRandom, EverySaveStoresExactlyItsChangesOverRowsAsReadOrIsRefusedWhole)
{
    runSeeds({false, false, false});
}

// The whole run: empty BLOBs, and refused batches saved again or cancelled.
TEST(TwoDesksRandom, WithEmptyBlobsAndRefusedBatchesSavedAgainOrCancelled) { runSeeds({}); }

} // namespace
