// The check of every write of a row read from the file, through a recordset's send and a
// keyed row alike: values compared as stored, the row told by its row id and its key,
// a batch checked against the file as it was before its first write, fields written only
// where still as read, and what a refusal tells and reads again.
#include "DbFixture.h"

#include "db/DataError.h"
#include "db/KeyedRow.h"
#include "db/Transaction.h"

#include <functional>
#include <gtest/gtest.h>

using db::DataError;
using db::Recordset;
using db::Value;
using db::Write;

namespace {

// Two desks on one file, each with its own connection, on tables made by `setup`.
struct Desks : dbtest::TwoConnections {
    explicit Desks(const QStringList& setup)
    {
        for (const QString& sql : setup) // as another program writes them: declared as written
            a->exec(sql);
        openSecond();
    }
    std::vector<std::vector<Value>> rows(const QString& sql) { return a->query(sql); }
};

// The refusal of a send, or nothing when it was stored.
std::optional<DataError> sent(const std::function<void()>& save)
{
    try {
        save();
    } catch (const DataError& e) {
        EXPECT_EQ(common::FailureCause::Conflict, e.cause()) << e.message().toStdString();
        return e;
    }
    return std::nullopt;
}

Value zl(int units) { return Value(Currency::fromUnits(units)); }

// Another program rebuilds `table` (declared `columns`) with its rows in the other order,
// numbered anew, and makes its index again.
void rebuildReversed(db::Database& d, const QString& table, const QString& columns, const QString& index)
{
    d.exec(QStringLiteral("CREATE TABLE NOWA (%1)").arg(columns));
    d.exec(QStringLiteral("INSERT INTO NOWA SELECT * FROM %1 ORDER BY rowid DESC").arg(table));
    d.exec(QStringLiteral("DROP TABLE %1").arg(table));
    d.exec(QStringLiteral("ALTER TABLE NOWA RENAME TO %1").arg(table));
    d.exec(index);
}

} // namespace

// A value is compared by its storage class and bytes: a change elsewhere that an XOR of the
// class into a hash, a text read from a BLOB, a column's collation or its affinity would
// hide is a change; a value the file keeps otherwise than the reading gives it back is no
// change, however often the desk saves the row.
TEST(CheckedWrite, ValuesAreComparedAsStoredByTheirClassAndBytes)
{
    struct Case {
        const char* name;
        const char* declared;  // of column V
        const char* before;    // V as another program stored it
        const char* elsewhere; // V as the other desk stores it after the reading (null: nothing)
    };
    const std::vector<Case> cases = {
        {"an empty text, then 3", "SHORT", "''", "3"},
        {"an empty BLOB, then 21", "SHORT", "X''", "21"},
        {"a whole number, then a real of other bits", "DOUBLE", "5", "0.5"},
        {"a BLOB, then the text of its bytes", "MEMO", "X'4142'", "'AB'"},
        {"a text, then the same letters in capitals", "TEXT(10) COLLATE NOCASE", "'ab'", "'AB'"},
        {"a number, then its digits as a text", "BLOB", "3", "'3'"},
        {"a BLOB kept", "MEMO", "X'00FF'", nullptr},
        {"a number in a text column kept", "MEMO", "'0123'", nullptr},
        {"a text that is no UTF-8 kept", "TEXT(10)", "CAST(X'41FF' AS TEXT)", nullptr},
    };
    for (const Case& c : cases)
        for (const bool keyed : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (keyed ? ", keyed row" : ", recordset"));
            Desks f({QStringLiteral("CREATE TABLE T (NR SHORT, V %1, UWAGI TEXT(10))").arg(QLatin1String(c.declared)),
                     QStringLiteral("CREATE UNIQUE INDEX T_NR ON T (NR)"),
                     QStringLiteral("INSERT INTO T VALUES (1, %1, 'a')").arg(QLatin1String(c.before))});
            const QString where = QStringLiteral(" WHERE NR = ?");
            Recordset rs;
            rs.openTable(*f.a, QStringLiteral("T"));
            db::RowBaseline row = db::readBaseline(*f.a, QStringLiteral("T"), where, {1});
            const Value read = rs.value(QStringLiteral("V"));
            if (c.elsewhere) {
                f.b->exec(QStringLiteral("UPDATE T SET V = %1").arg(QLatin1String(c.elsewhere)));
                const auto file = f.rows(QStringLiteral("SELECT V FROM T"));
                // the desk stores V from what it read: refused, the other desk's value kept
                const auto refused = sent([&] {
                    const Value mine = read.isText() ? Value(QStringLiteral("x")) : Value(2);
                    if (keyed) {
                        db::updateChecked(*f.a, QStringLiteral("T"), row, {{QStringLiteral("V"), mine}}, where, {1});
                    } else {
                        rs.setValue(QStringLiteral("V"), mine);
                        rs.updateBatch();
                    }
                });
                EXPECT_TRUE(refused);
                EXPECT_EQ(file, f.rows(QStringLiteral("SELECT V FROM T")));
                continue;
            }
            // a change of another field, twice, and the file's value of V stays as it was
            const auto bytes = f.rows(QStringLiteral("SELECT typeof(V), hex(V) FROM T"));
            for (const char* uwagi : {"b", "c"}) {
                const auto refused = sent([&] {
                    if (keyed) {
                        db::updateChecked(*f.a, QStringLiteral("T"), row, {{QStringLiteral("UWAGI"), uwagi}}, where,
                                          {1});
                    } else {
                        rs.setValue(QStringLiteral("UWAGI"), uwagi);
                        rs.updateBatch();
                    }
                });
                EXPECT_FALSE(refused);
            }
            EXPECT_EQ(bytes, f.rows(QStringLiteral("SELECT typeof(V), hex(V) FROM T")));
            EXPECT_EQ(Value("c"), f.a->scalar(QStringLiteral("SELECT UWAGI FROM T")));
        }
}

// A value a desk stores that the column keeps otherwise (digits in a column of numeric
// affinity) is read back as stored, so the desk's next save of the row is not refused.
TEST(CheckedWrite, AValueTheColumnStoresOtherwiseIsNoConflictAtTheNextSave)
{
    Desks f({QStringLiteral("CREATE TABLE T (NR SHORT, V MEMO, UWAGI TEXT(10))"),
             QStringLiteral("CREATE UNIQUE INDEX T_NR ON T (NR)"),
             QStringLiteral("INSERT INTO T VALUES (1, 'x', 'a')")});
    Recordset rs;
    rs.openTable(*f.a, QStringLiteral("T"));
    rs.setValue(QStringLiteral("V"), QStringLiteral("0123"));
    rs.updateBatch();
    rs.addNew();
    rs.setValue(QStringLiteral("NR"), 2);
    rs.setValue(QStringLiteral("V"), QStringLiteral("0456"));
    rs.updateBatch();
    EXPECT_EQ((std::vector<std::vector<Value>>{{"integer", 123}, {"integer", 456}}),
              f.rows(QStringLiteral("SELECT typeof(V), V + 0 FROM T ORDER BY NR")));
    for (int nr : {1, 2}) {
        ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NR"), nr)}));
        rs.setValue(QStringLiteral("UWAGI"), QStringLiteral("z"));
        EXPECT_FALSE(sent([&] { rs.updateBatch(); })) << nr;
    }
    EXPECT_EQ(Value(2), f.a->scalar(QStringLiteral("SELECT count(*) FROM T WHERE UWAGI = 'z'")));
}

// A table's declared key is its key whatever other unique index or primary key it has:
// another desk's change of the other key's column refuses no save of another column, through
// a recordset or as a keyed row. So with the key the set-up makes over a column another
// program declared with a collation of its own (NOCASE): its first run adds the key, its
// second finds it.
TEST(CheckedWrite, TheTablesDeclaredKeyIsItsKeyBeforeAnyOther)
{
    db::TableDef t = dbtest::table("TK", {});
    t.key = QStringList{QStringLiteral("NR")};
    db::declareKeys({t});
    const QString zUstawienia = QStringLiteral("the set-up's key");
    const QStringList przypadki[] = {
        {QStringLiteral("CREATE TABLE TK (NR SHORT, NAZWA TEXT(20), ILE SHORT)"),
         QStringLiteral("CREATE UNIQUE INDEX A_NAZWA ON TK (NAZWA)"),
         QStringLiteral("CREATE UNIQUE INDEX TK_KLUCZ ON TK (NR)")},
        {QStringLiteral("CREATE TABLE TK (NR SHORT, NAZWA TEXT(20) PRIMARY KEY, ILE SHORT)"),
         QStringLiteral("CREATE UNIQUE INDEX TK_KLUCZ ON TK (NR)")},
        {QStringLiteral("CREATE TABLE TK (NR SHORT COLLATE NOCASE, NAZWA TEXT(20), ILE SHORT)"), zUstawienia},
    };
    for (QStringList setup : przypadki) {
        SCOPED_TRACE(setup.join(QLatin1String("; ")).toStdString());
        const bool ustawienie = setup.removeAll(zUstawienia) > 0;
        setup << QStringLiteral("INSERT INTO TK VALUES (1, 'a', 1), (2, 'b', 2)");
        Desks f(setup);
        if (ustawienie)
            for (const QStringList& dodany : {QStringList{QStringLiteral("TK")}, QStringList{}}) {
                const db::KeysMade k = db::ensureKeys(*f.a, {t});
                EXPECT_EQ(dodany, k.added);
                EXPECT_TRUE(k.nameTaken.empty());
                EXPECT_TRUE(k.notMade.empty());
                EXPECT_EQ(QStringLiteral("TK_KLUCZ"), db::keyIndexOf(*f.a, db::keyDefinition(t)));
            }
        Recordset rs;
        rs.openTable(*f.a, QStringLiteral("TK"));
        ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NR"), 1)}));
        db::RowBaseline odczyt = db::readBaseline(*f.a, QStringLiteral("TK"), QStringLiteral(" WHERE NR = ?"), {2});
        f.b->exec(QStringLiteral("UPDATE TK SET NAZWA = NAZWA || 'z'"));
        rs.setValue(QStringLiteral("ILE"), 5);
        EXPECT_FALSE(sent([&] { rs.updateBatch(); }));
        EXPECT_NO_THROW(db::updateChecked(*f.a, QStringLiteral("TK"), odczyt, {{QStringLiteral("ILE"), 7}},
                                          QStringLiteral(" WHERE NR = ?"), {2}));
        EXPECT_EQ((std::vector<std::vector<Value>>{{1, "az", 5}, {2, "bz", 7}}),
                  f.rows(QStringLiteral("SELECT * FROM TK ORDER BY NR")));
    }
}

// The program's key is known by its definition (columns in order, collations, unique), not
// by its index's name, and no other index stands in for it: with an index of the key's name
// over other columns, or on another table, or the key dropped (another unique index left),
// a desk's save of the row it read after another program renumbered its key (SZ_PL's NR 3 to
// 99, PLACE's month 03 to 09) checks every column and is refused, never stored on the
// renumbered row.
TEST(CheckedWrite, AKeyIsKnownByItsDefinitionNeverByItsIndexsName)
{
    db::TableDef skladniki = dbtest::table("SZ_PL", {});
    skladniki.key = QStringList{QStringLiteral("NR")};
    db::TableDef miesiace = dbtest::table("PLACE", {});
    miesiace.key = QStringList{QStringLiteral("Rok"), QStringLiteral("Mies")};
    db::declareKeys({skladniki, miesiace});
    const QStringList tabele{
        QStringLiteral("CREATE TABLE SZ_PL (NR SHORT, naz_sk TEXT(20), Brutto TEXT(1))"),
        QStringLiteral("INSERT INTO SZ_PL VALUES (2, 'Premia', 'N'), (3, 'Dodatek', 'N')"),
        QStringLiteral("CREATE TABLE PLACE (Rok TEXT(4), Mies TEXT(2), akc TEXT(1), inf_opis MEMO)"),
        QStringLiteral("INSERT INTO PLACE VALUES ('2002', '02', 'N', 'luty'), ('2002', '03', 'N', 'marzec')")};
    struct Case {
        const char* name;
        QStringList indexes;
        const char* table;
        const char* read;     // the row's condition
        const char* renumber; // another program's
        const char* field;
    };
    const Case cases[] = {
        {"SZ_PL_KLUCZ over another column",
         {QStringLiteral("CREATE UNIQUE INDEX SZ_PL_KLUCZ ON SZ_PL (naz_sk)")},
         "SZ_PL",
         "NR = 3",
         "UPDATE SZ_PL SET NR = 99 WHERE NR = 3",
         "Brutto"},
        {"SZ_PL_KLUCZ an index of another table",
         {QStringLiteral("CREATE UNIQUE INDEX SZ_PL_KLUCZ ON PLACE (Rok, Mies)"),
          QStringLiteral("CREATE UNIQUE INDEX A_NAZWA ON SZ_PL (naz_sk)")},
         "SZ_PL",
         "NR = 3",
         "UPDATE SZ_PL SET NR = 99 WHERE NR = 3",
         "Brutto"},
        {"SZ_PL's key dropped, another unique index left",
         {QStringLiteral("CREATE UNIQUE INDEX SZ_PL_KLUCZ ON SZ_PL (NR)"),
          QStringLiteral("CREATE UNIQUE INDEX A_NAZWA ON SZ_PL (naz_sk)"), QStringLiteral("DROP INDEX SZ_PL_KLUCZ")},
         "SZ_PL",
         "NR = 3",
         "UPDATE SZ_PL SET NR = 99 WHERE NR = 3",
         "Brutto"},
        {"PLACE_KLUCZ over another column",
         {QStringLiteral("CREATE UNIQUE INDEX PLACE_KLUCZ ON PLACE (inf_opis)")},
         "PLACE",
         "Mies = '03'",
         "UPDATE PLACE SET Mies = '09' WHERE Mies = '03'",
         "akc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desks f(tabele + c.indexes);
        const QString table = QString::fromLatin1(c.table);
        Recordset rs;
        rs.openTable(*f.a, table, QString::fromLatin1(c.read));
        ASSERT_EQ(1, rs.recordCount());
        f.b->exec(QString::fromLatin1(c.renumber));
        const auto before = f.rows(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table));
        rs.setValue(QString::fromLatin1(c.field), QStringLiteral("T"));
        EXPECT_TRUE(sent([&] { rs.updateBatch(); }));
        EXPECT_EQ(before, f.rows(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table)));
    }
}

// Two rows holding the same key values (a month table's key index is not unique; a unique
// index lets several rows hold NULL), renumbered by another program: a save checks every
// column then, so it lands on its own row or is refused, never on the other one.
TEST(CheckedWrite, ARowSharingItsKeyIsToldByEveryColumnAfterARenumbering)
{
    struct Case {
        const char* table;
        const char* index;
        const char* key; // the key value both rows hold
    };
    const std::vector<Case> cases = {
        {"PLA200203", "CREATE INDEX PLA200203_KLUCZ ON PLA200203 (NR)", "1"},
        {"P", "CREATE UNIQUE INDEX P_NR ON P (NR)", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString t = QString::fromLatin1(c.table);
        Desks f({QStringLiteral("CREATE TABLE %1 (NR SHORT, NAZWA TEXT(10), KWOTA CURRENCY)").arg(t),
                 QString::fromLatin1(c.index),
                 QStringLiteral("INSERT INTO %1 VALUES (%2, 'pierwszy', 100000), (%2, 'drugi', 200000)")
                     .arg(t, QLatin1String(c.key))});
        Recordset rs;
        rs.openTable(*f.a, t);
        ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NAZWA"), QStringLiteral("pierwszy"))}));
        rebuildReversed(*f.b, t, QStringLiteral("NR SHORT, NAZWA TEXT(10), KWOTA CURRENCY"),
                        QString::fromLatin1(c.index));
        const auto before = f.rows(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(t));
        rs.setValue(QStringLiteral("NAZWA"), QStringLiteral("zmieniony"));
        if (sent([&] { rs.updateBatch(); }))
            EXPECT_EQ(before, f.rows(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(t)));
        else
            EXPECT_EQ(Value(zl(10)),
                      f.a->scalar(QStringLiteral("SELECT KWOTA FROM %1 WHERE NAZWA = 'zmieniony'").arg(t)));
        EXPECT_EQ(Value(1), f.a->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE NAZWA = 'drugi'").arg(t)));
    }
}

// Two rows held one key (not unique) when the desk read them; another program then moved
// the first row's key away and rebuilt the table, so that the second stands alone with that
// key at the first one's row id. A save of the first row, through a recordset or a keyed row,
// checks every column and is refused, never stored on the second row.
TEST(CheckedWrite, ARowWhoseKeyAnotherRowHeldWhenReadIsToldByEveryColumnAtEverySave)
{
    const QString index = QStringLiteral("CREATE INDEX PLA200203_KLUCZ ON PLA200203 (NR)");
    const QString columns = QStringLiteral("NR SHORT, NAZWA TEXT(10), KWOTA CURRENCY");
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed row" : "recordset");
        Desks f({QStringLiteral("CREATE TABLE PLA200203 (%1)").arg(columns), index,
                 QStringLiteral("INSERT INTO PLA200203 VALUES (1, 'drugi', 100000), (1, 'pierwszy', 100000)")});
        Recordset rs;
        db::RowBaseline row;
        const QString where = QStringLiteral(" WHERE NR = ? AND rowid = 2");
        if (keyed) {
            row = db::readBaseline(*f.a, QStringLiteral("PLA200203"), where, {1});
            ASSERT_EQ(Value("pierwszy"), row.value(QStringLiteral("NAZWA")));
        } else {
            rs.openTable(*f.a, QStringLiteral("PLA200203"));
            ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NAZWA"), QStringLiteral("pierwszy"))}));
        }
        f.b->exec(QStringLiteral("UPDATE PLA200203 SET NR = 2 WHERE NAZWA = 'pierwszy'"));
        rebuildReversed(*f.b, QStringLiteral("PLA200203"), columns, index);
        const auto before = f.rows(QStringLiteral("SELECT rowid, * FROM PLA200203 ORDER BY rowid"));
        ASSERT_EQ((std::vector<Value>{2, 1, "drugi", zl(10)}), before[1]); // alone with the key, at row id 2
        const auto refused = sent([&] {
            if (keyed) {
                db::updateChecked(*f.a, QStringLiteral("PLA200203"), row, {{QStringLiteral("KWOTA"), zl(20)}},
                                  QStringLiteral(" WHERE NR = ?"), {1});
            } else {
                rs.setValue(QStringLiteral("KWOTA"), zl(20));
                rs.updateBatch();
            }
        });
        EXPECT_TRUE(refused);
        EXPECT_EQ(before, f.rows(QStringLiteral("SELECT rowid, * FROM PLA200203 ORDER BY rowid")));
    }
}

// A row that was its own when read but is not at its save (another row took its key
// meanwhile, or its key holds a NULL) is saved only while every column is still as read:
// the save that binds only the changed columns finds no row, and the whole check decides.
TEST(CheckedWrite, ARowNoLongerItsOwnIsSavedOnlyWhileEveryColumnIsAsRead)
{
    struct Case {
        const char* name;
        const char* index;
        const char* key;       // the key the row is read with
        const char* elsewhere; // what the other desk writes before the save
        bool stored;
    };
    const std::vector<Case> cases = {
        {"a second row at its key, nothing else", "CREATE INDEX PLA200203_KLUCZ ON PLA200203 (NR)", "1",
         "INSERT INTO PLA200203 VALUES (1, 'drugi', 200000)", true},
        {"a second row at its key, its amount", "CREATE INDEX PLA200203_KLUCZ ON PLA200203 (NR)", "1",
         "INSERT INTO PLA200203 VALUES (1, 'drugi', 200000); UPDATE PLA200203 SET KWOTA = 300000 WHERE "
         "NAZWA = 'pierwszy'",
         false},
        {"a NULL key, nothing else", "CREATE UNIQUE INDEX PLA200203_NR ON PLA200203 (NR)", "NULL", "", true},
        {"a NULL key, its amount", "CREATE UNIQUE INDEX PLA200203_NR ON PLA200203 (NR)", "NULL",
         "UPDATE PLA200203 SET KWOTA = 300000 WHERE NAZWA = 'pierwszy'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desks f({QStringLiteral("CREATE TABLE PLA200203 (NR SHORT, NAZWA TEXT(10), KWOTA CURRENCY)"),
                 QString::fromLatin1(c.index),
                 QStringLiteral("INSERT INTO PLA200203 VALUES (%1, 'pierwszy', 100000)").arg(QLatin1String(c.key))});
        Recordset rs;
        rs.openTable(*f.a, QStringLiteral("PLA200203"));
        ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NAZWA"), QStringLiteral("pierwszy"))}));
        for (const QString& sql : QString::fromLatin1(c.elsewhere).split(u';', Qt::SkipEmptyParts))
            f.b->exec(sql.trimmed());
        rs.setValue(QStringLiteral("NAZWA"), QStringLiteral("zmieniony"));
        const auto before = f.rows(QStringLiteral("SELECT rowid, * FROM PLA200203 ORDER BY rowid"));
        EXPECT_EQ(!c.stored, sent([&] { rs.updateBatch(); }).has_value());
        const Value changed = f.a->scalar(QStringLiteral("SELECT count(*) FROM PLA200203 WHERE NAZWA = 'zmieniony'"));
        EXPECT_EQ(Value(c.stored ? 1 : 0), changed);
        if (!c.stored)
            EXPECT_EQ(before, f.rows(QStringLiteral("SELECT rowid, * FROM PLA200203 ORDER BY rowid")));
    }
}

namespace {

// The table P of two twins told by their columns (`key` both hold, `index` "" or an index on
// NR), a third row beside them, in the log or the rollback journal, open at both desks.
void blizniaki(dbtest::TwoConnections& f, bool wal, const char* index, const char* key)
{
    if (!wal)
        f.a->scalar(QStringLiteral("PRAGMA journal_mode = DELETE"));
    f.a->exec(QStringLiteral("CREATE TABLE P (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY)"));
    if (*index)
        f.a->exec(QString::fromLatin1(index));
    f.a->exec(QStringLiteral("INSERT INTO P VALUES (9, 'inny', 0), (%1, 'pierwszy', 10000), (%1, 'drugi', 10000)")
                  .arg(QLatin1String(key)));
    f.openSecond();
}

} // namespace

// Two rows told by their columns (no key, or a key holding a NULL) equal in every column but
// one the window writes as shown. The desk reads the first and changes its amount; another
// program removes a row before them and VACUUMs (its index made again after), so the second
// row stands at the first one's row id. The column written as shown alone tells the two
// apart: the save, by a recordset or a window's baseline, in the log or the rollback journal,
// is refused and nothing is written to the other row. Without the renumbering the desk's own
// row is saved.
TEST(CheckedWrite, AColumnWrittenAsShownTellsARowFromItsTwinAfterAVacuum)
{
    struct Case {
        const char* name;
        const char* index; // "" for none
        const char* key;   // the key both rows hold
    };
    const std::vector<Case> cases = {
        {"no key", "", "1"},
        {"a NULL key", "CREATE UNIQUE INDEX P_NR ON P (NR)", "NULL"},
    };
    for (const Case& c : cases)
        for (const bool wal : {true, false})
            for (const bool baseline : {false, true})
                for (const bool vacuum : {true, false}) {
                    SCOPED_TRACE(std::string(c.name) + (wal ? ", log" : ", rollback journal")
                                 + (baseline ? ", a window's baseline" : ", a recordset")
                                 + (vacuum ? ", renumbered" : ", as read"));
                    dbtest::TwoConnections f;
                    blizniaki(f, wal, c.index, c.key);
                    ASSERT_EQ(Value(wal ? "wal" : "delete"), f.b->scalar(QStringLiteral("PRAGMA journal_mode")));
                    const QString nazwa = QStringLiteral("NAZWA");
                    const QString kwota = QStringLiteral("KWOTA");
                    const QString where = QStringLiteral(" WHERE KWOTA = ?");
                    Recordset rs;
                    db::RowBaseline row;
                    if (baseline) {
                        row = db::readBaseline(*f.a, QStringLiteral("P"), where + QStringLiteral(" AND rowid = 2"),
                                               {zl(1)});
                        ASSERT_EQ(Value("pierwszy"), row.value(nazwa));
                        row.shown({{nazwa, QStringLiteral("")}});
                    } else {
                        rs.openTable(*f.a, QStringLiteral("P"));
                        ASSERT_TRUE(rs.locate({db::eq(nazwa, QStringLiteral("pierwszy"))}));
                    }
                    if (vacuum) {
                        f.b->exec(QStringLiteral("DELETE FROM P WHERE NAZWA = 'inny'"));
                        // VACUUM keeps the row ids of a table with an index: made again after it
                        if (*c.index)
                            f.b->exec(QStringLiteral("DROP INDEX P_NR"));
                        f.b->exec(QStringLiteral("VACUUM"));
                        if (*c.index)
                            f.b->exec(QString::fromLatin1(c.index));
                        ASSERT_EQ(Value("drugi"), f.a->scalar(QStringLiteral("SELECT NAZWA FROM P WHERE rowid = 2")));
                    }
                    const auto before = f.a->query(QStringLiteral("SELECT rowid, * FROM P ORDER BY rowid"));
                    const auto refused = sent([&] {
                        if (baseline) {
                            db::updateChecked(*f.a, QStringLiteral("P"), row,
                                              {{nazwa, QStringLiteral("")}, {kwota, zl(2)}}, where, {zl(1)});
                        } else {
                            rs.setValue(nazwa, QStringLiteral(""), Write::IfStillAsRead);
                            rs.setValue(kwota, zl(2));
                            rs.updateBatch();
                        }
                    });
                    const auto after = f.a->query(QStringLiteral("SELECT rowid, * FROM P ORDER BY rowid"));
                    if (vacuum) {
                        EXPECT_TRUE(refused);
                        EXPECT_EQ(before, after);
                    } else {
                        EXPECT_FALSE(refused);
                        EXPECT_EQ(Value(zl(2)), f.a->scalar(QStringLiteral("SELECT KWOTA FROM P WHERE rowid = 2")));
                        EXPECT_EQ(Value(""), f.a->scalar(QStringLiteral("SELECT NAZWA FROM P WHERE rowid = 2")));
                        EXPECT_EQ(before[2], after[2]); // the other row as it was
                    }
                }
}

// A batch moves a row onto the key of a row the other desk deleted, and changes that row:
// every row is checked against the file as it was before the batch's first write, so the
// deleted row's change never lands on the moved row; the batch is refused whole.
TEST(CheckedWrite, AKeyMovedInsideABatchNeverTakesOverAnotherRow)
{
    Desks f({QStringLiteral("CREATE TABLE K (ID INTEGER PRIMARY KEY, NAZWA TEXT(10), KWOTA CURRENCY)"),
             QStringLiteral("INSERT INTO K VALUES (5, 'a', 100000), (7, 'a', 100000)")});
    Recordset rs;
    rs.openTable(*f.a, QStringLiteral("K"));
    f.b->exec(QStringLiteral("DELETE FROM K WHERE ID = 7"));
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("ID"), 5)}));
    rs.setValue(QStringLiteral("ID"), 7);
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("KWOTA"), zl(10)), db::eq(QStringLiteral("ID"), 7)}));
    rs.moveNext(); // the row read as 7 (the moved one stands first)
    ASSERT_FALSE(rs.eof());
    rs.setValue(QStringLiteral("KWOTA"), zl(70));
    const auto refused = sent([&] { rs.updateBatch(); });
    ASSERT_TRUE(refused);
    EXPECT_EQ((std::vector<std::vector<Value>>{{5, "a", zl(10)}}), f.rows(QStringLiteral("SELECT * FROM K")));
    ASSERT_EQ(1u, refused->conflicts().size());
    EXPECT_TRUE(refused->conflicts()[0].gone);
    EXPECT_EQ((std::vector<std::pair<QString, Value>>{{QStringLiteral("ID"), 7}}), refused->conflicts()[0].key);
    // read again: the deleted row left, the move stays pending and is stored now
    EXPECT_EQ(1, rs.recordCount());
    EXPECT_FALSE(sent([&] { rs.updateBatch(); }));
    EXPECT_EQ((std::vector<std::vector<Value>>{{7, "a", zl(10)}}), f.rows(QStringLiteral("SELECT * FROM K")));
}

// A batch moves one row onto the key of another that it changes too, while another desk
// changed a field of that other row that the batch leaves: the batch's own move never makes
// its other row's save check every column, so the batch is stored and the other desk's field
// stays.
TEST(CheckedWrite, ABatchsOwnKeyMoveNeverRefusesItsOtherRows)
{
    Desks f({QStringLiteral("CREATE TABLE PLA200203 (NR SHORT, NAZWA TEXT(10), KWOTA CURRENCY)"),
             QStringLiteral("CREATE INDEX PLA200203_KLUCZ ON PLA200203 (NR)"),
             QStringLiteral("INSERT INTO PLA200203 VALUES (2, 'drugi', 200000), (1, 'pierwszy', 100000)")});
    Recordset rs;
    rs.openTable(*f.a, QStringLiteral("PLA200203"));
    f.b->exec(QStringLiteral("UPDATE PLA200203 SET NAZWA = 'zmieniony' WHERE NR = 1"));
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NR"), 2)}));
    rs.setValue(QStringLiteral("NR"), 1);
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NAZWA"), QStringLiteral("pierwszy"))}));
    rs.setValue(QStringLiteral("KWOTA"), zl(30));
    EXPECT_FALSE(sent([&] { rs.updateBatch(); }));
    EXPECT_EQ((std::vector<std::vector<Value>>{{1, "drugi", zl(20)}, {1, "zmieniony", zl(30)}}),
              f.rows(QStringLiteral("SELECT * FROM PLA200203 ORDER BY rowid")));
}

// A field set IfStillAsRead is written only where the file still holds it as read: never
// checked, never refused, another desk's value kept; set Checked later it is checked.
TEST(CheckedWrite, AFieldSetIfStillAsReadIsWrittenOnlyWhereTheFileStillHoldsIt)
{
    const QStringList setup = {QStringLiteral("CREATE TABLE T (NR SHORT, ULICA TEXT(20), PESEL TEXT(11))"),
                               QStringLiteral("CREATE UNIQUE INDEX T_NR ON T (NR)"),
                               QStringLiteral("INSERT INTO T VALUES (1, 'Polna', NULL)")};
    const auto save = [](Recordset& rs, const char* street) {
        rs.setValue(QStringLiteral("ULICA"), QString::fromUtf8(street));
        rs.setValue(QStringLiteral("PESEL"), QStringLiteral(""), Write::IfStillAsRead);
        return sent([&] { rs.updateBatch(); });
    };
    {
        Desks f(setup); // alone: the empty box is stored
        Recordset rs;
        rs.openTable(*f.a, QStringLiteral("T"));
        EXPECT_FALSE(save(rs, "Leśna"));
        EXPECT_EQ((std::vector<std::vector<Value>>{{"Leśna", ""}}),
                  f.rows(QStringLiteral("SELECT ULICA, PESEL FROM T")));
    }
    {
        Desks f(setup); // the other desk filled the box: its value stays, no refusal
        Recordset rs;
        rs.openTable(*f.a, QStringLiteral("T"));
        f.b->exec(QStringLiteral("UPDATE T SET PESEL = '12345678901'"));
        EXPECT_FALSE(save(rs, "Leśna"));
        EXPECT_EQ((std::vector<std::vector<Value>>{{"Leśna", "12345678901"}}),
                  f.rows(QStringLiteral("SELECT ULICA, PESEL FROM T")));
        // the value read again is no change
        rs.setValue(QStringLiteral("PESEL"), Value(), Write::IfStillAsRead);
        EXPECT_TRUE(rs.hasPending()); // the row was sent with PESEL "" as it stands in memory
    }
    {
        Desks f(setup); // set as read: no change; set Checked after: checked
        Recordset rs;
        rs.openTable(*f.a, QStringLiteral("T"));
        rs.setValue(QStringLiteral("PESEL"), Value(), Write::IfStillAsRead);
        EXPECT_FALSE(rs.hasPending());
        rs.setValue(QStringLiteral("PESEL"), QStringLiteral(""), Write::IfStillAsRead);
        rs.setValue(QStringLiteral("PESEL"), QStringLiteral("98765432109"));
        rs.setValue(QStringLiteral("PESEL"), QStringLiteral("98765432109"), Write::IfStillAsRead); // stays Checked
        f.b->exec(QStringLiteral("UPDATE T SET PESEL = '12345678901'"));
        const auto refused = sent([&] { rs.updateBatch(); });
        ASSERT_TRUE(refused);
        ASSERT_EQ(1u, refused->conflicts().size());
        const db::ConflictRow& row = refused->conflicts()[0];
        EXPECT_EQ(QStringLiteral("T"), row.table);
        EXPECT_FALSE(row.gone);
        EXPECT_EQ((std::vector<std::pair<QString, Value>>{{QStringLiteral("NR"), 1}}), row.key);
        ASSERT_EQ(1u, row.fields.size());
        EXPECT_EQ(QStringLiteral("PESEL"), row.fields[0].name);
        EXPECT_EQ(Value("98765432109"), row.fields[0].yours);
        EXPECT_EQ(Value("12345678901"), row.fields[0].inFile);
    }
}

// After a refusal the rows of the send are read again: the clerk's fields stay pending over
// the file's row as it is now, so the next save stores them and keeps the other desk's
// other fields; a row the other desk deleted leaves the recordset. A transaction guard
// rolled back around the refused save puts the rows back, then reads them again too.
TEST(CheckedWrite, ARefusedSaveReadsItsRowsAgain)
{
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "under a guard" : "alone");
        Desks f({QStringLiteral("CREATE TABLE T (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY)"),
                 QStringLiteral("CREATE UNIQUE INDEX T_NR ON T (NR)"),
                 QStringLiteral("INSERT INTO T VALUES (1, 'a', 10), (2, 'b', 20), (3, 'c', 30)")});
        Recordset rs;
        rs.openTable(*f.a, QStringLiteral("T"));
        f.b->exec(QStringLiteral("UPDATE T SET NAZWA = 'B1', KWOTA = 11 * 10000 WHERE NR = 1"));
        f.b->exec(QStringLiteral("UPDATE T SET KWOTA = 22 * 10000 WHERE NR = 2"));
        f.b->exec(QStringLiteral("DELETE FROM T WHERE NR = 3"));
        for (int nr : {1, 2, 3}) {
            ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NR"), nr)}));
            rs.setValue(QStringLiteral("NAZWA"), QStringLiteral("A%1").arg(nr));
        }
        const auto refused = sent([&] {
            if (!guarded) {
                rs.updateBatch();
                return;
            }
            db::Transaction t(*f.a);
            rs.updateBatch();
            t.commit();
        });
        ASSERT_TRUE(refused);
        ASSERT_EQ(2u, refused->conflicts().size()); // row 2's change meets nothing
        EXPECT_EQ(Value("B1"), refused->conflicts()[0].fields.at(0).inFile);
        EXPECT_TRUE(refused->conflicts()[1].gone);
        EXPECT_EQ(2, rs.recordCount());
        EXPECT_TRUE(rs.hasPending());
        ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NR"), 1)}));
        EXPECT_EQ(Value("A1"), rs.value(QStringLiteral("NAZWA")));
        EXPECT_EQ(zl(11), rs.value(QStringLiteral("KWOTA")));
        EXPECT_FALSE(sent([&] { rs.updateBatch(); }));
        EXPECT_EQ((std::vector<std::vector<Value>>{{1, "A1", zl(11)}, {2, "A2", zl(22)}}),
                  f.rows(QStringLiteral("SELECT * FROM T ORDER BY NR")));
    }
}

// A row renumbered by a rebuild (a unique key kept) is refused at its old row id and leaves
// the recordset: the row now holding its key stands at the row id of another row read, so
// it may be another row and is never taken for it. Read again, the row is saved.
TEST(CheckedWrite, ARowRenumberedElsewhereLeavesTheRecordsetAfterTheRefusal)
{
    Desks f({QStringLiteral("CREATE TABLE T (NR SHORT, NAZWA TEXT(20))"),
             QStringLiteral("CREATE UNIQUE INDEX T_NR ON T (NR)"),
             QStringLiteral("INSERT INTO T VALUES (1, 'a'), (2, 'b')")});
    Recordset rs;
    rs.openTable(*f.a, QStringLiteral("T"));
    rebuildReversed(*f.b, QStringLiteral("T"), QStringLiteral("NR SHORT, NAZWA TEXT(20)"),
                    QStringLiteral("CREATE UNIQUE INDEX T_NR ON T (NR)"));
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NR"), 1)}));
    rs.setValue(QStringLiteral("NAZWA"), QStringLiteral("z"));
    const auto refused = sent([&] { rs.updateBatch(); });
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->conflicts().at(0).gone);
    EXPECT_TRUE(refused->conflicts().at(0).fields.empty()); // nothing changed at both desks
    EXPECT_EQ(1, rs.recordCount());
    EXPECT_FALSE(rs.hasPending());
    EXPECT_FALSE(sent([&] { rs.updateBatch(); }));
    EXPECT_EQ((std::vector<std::vector<Value>>{{2, 1, "a"}, {1, 2, "b"}}),
              f.rows(QStringLiteral("SELECT rowid, NR, NAZWA FROM T ORDER BY NR")));
    rs.requery();
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NR"), 1)}));
    rs.setValue(QStringLiteral("NAZWA"), QStringLiteral("z"));
    EXPECT_FALSE(sent([&] { rs.updateBatch(); }));
    EXPECT_EQ((std::vector<std::vector<Value>>{{2, 1, "z"}, {1, 2, "b"}}),
              f.rows(QStringLiteral("SELECT rowid, NR, NAZWA FROM T ORDER BY NR")));
}

// Two rows told by their columns (no key, or a key holding a NULL) equal in every column but
// one the window writes as shown, the desk reading the first. Another program then deletes
// the desk's row and VACUUMs, or changes it and gives the other row its row id: no second row
// holds the values read at the save, yet the row at that row id is the twin. Whether the row
// had a twin was taken when it was read: the column written as shown stays part of its
// identity, and the save, by a recordset or a window's baseline, in the log or the rollback
// journal, is refused with nothing written into the other row.
TEST(CheckedWrite, ARowThatHadATwinWhenReadIsNeverSavedIntoItWhateverAnotherProgramDidSince)
{
    struct Case {
        const char* name;
        const char* index;     // "" for none
        const char* key;       // the key both rows hold
        const char* elsewhere; // another program's statements, ';' between them
    };
    const std::vector<Case> cases = {
        {"no key, the row deleted and the file vacuumed", "", "1", "DELETE FROM P WHERE NAZWA = 'pierwszy'; VACUUM"},
        {"no key, the row changed and its row id given to the twin", "", "1",
         "UPDATE P SET KWOTA = 30000, rowid = 10 WHERE NAZWA = 'pierwszy'; UPDATE P SET rowid = 2 WHERE NAZWA = "
         "'drugi'"},
        {"a NULL key, the row deleted and the file vacuumed", "CREATE UNIQUE INDEX P_NR ON P (NR)", "NULL",
         "DELETE FROM P WHERE NAZWA = 'pierwszy'; DROP INDEX P_NR; VACUUM; CREATE UNIQUE INDEX P_NR ON P (NR)"},
        {"a NULL key, the row changed and its row id given to the twin", "CREATE UNIQUE INDEX P_NR ON P (NR)", "NULL",
         "UPDATE P SET KWOTA = 30000, rowid = 10 WHERE NAZWA = 'pierwszy'; UPDATE P SET rowid = 2 WHERE NAZWA = "
         "'drugi'"},
    };
    for (const Case& c : cases)
        for (const bool wal : {true, false})
            for (const bool baseline : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (wal ? ", log" : ", rollback journal")
                             + (baseline ? ", a window's baseline" : ", a recordset"));
                dbtest::TwoConnections f;
                blizniaki(f, wal, c.index, c.key);
                const QString nazwa = QStringLiteral("NAZWA");
                const QString kwota = QStringLiteral("KWOTA");
                const QString where = QStringLiteral(" WHERE KWOTA = ?");
                Recordset rs;
                db::RowBaseline row;
                if (baseline) {
                    row =
                        db::readBaseline(*f.a, QStringLiteral("P"), where + QStringLiteral(" AND rowid = 2"), {zl(1)});
                    ASSERT_EQ(Value("pierwszy"), row.value(nazwa));
                    row.shown({{nazwa, QStringLiteral("")}});
                } else {
                    rs.openTable(*f.a, QStringLiteral("P"));
                    ASSERT_TRUE(rs.locate({db::eq(nazwa, QStringLiteral("pierwszy"))}));
                }
                for (const QString& sql : QString::fromLatin1(c.elsewhere).split(u';', Qt::SkipEmptyParts))
                    f.b->exec(sql.trimmed());
                ASSERT_EQ(Value("drugi"), f.a->scalar(QStringLiteral("SELECT NAZWA FROM P WHERE rowid = 2")));
                const auto before = f.a->query(QStringLiteral("SELECT rowid, * FROM P ORDER BY rowid"));
                const auto refused = sent([&] {
                    if (baseline) {
                        db::updateChecked(*f.a, QStringLiteral("P"), row, {{nazwa, QStringLiteral("")}, {kwota, zl(2)}},
                                          where, {zl(1)});
                    } else {
                        rs.setValue(nazwa, QStringLiteral(""), Write::IfStillAsRead);
                        rs.setValue(kwota, zl(2));
                        rs.updateBatch();
                    }
                });
                EXPECT_TRUE(refused);
                EXPECT_EQ(before, f.a->query(QStringLiteral("SELECT rowid, * FROM P ORDER BY rowid")));
            }
}

// A keyed row: a column left as shown over another stored value is written only where the
// file still holds it; the clerk's change is checked; a refusal tells the field and reads
// the baseline again, so the next save stores the clerk's value.
TEST(CheckedWrite, AKeyedRowWritesAColumnLeftAsShownOnlyWhereStillAsRead)
{
    Desks f({QStringLiteral("CREATE TABLE R (NR SHORT, OD DATE, ILE SHORT, UWAGI TEXT(20))"),
             QStringLiteral("CREATE UNIQUE INDEX R_NR ON R (NR)"),
             QStringLiteral("INSERT INTO R VALUES (1, '2024-01-02', NULL, NULL), (2, '2024-02-03', NULL, NULL)")});
    const QString where = QStringLiteral(" WHERE NR = ?");
    const auto values = [](const char* uwagi) {
        return std::vector<std::pair<QString, Value>>{{QStringLiteral("ILE"), 0}, {QStringLiteral("UWAGI"), uwagi}};
    };
    db::RowBaseline one = db::readBaseline(*f.a, QStringLiteral("R"), where, {1});
    one.shown({{QStringLiteral("ILE"), 0}, {QStringLiteral("UWAGI"), ""}});
    db::RowBaseline two = db::readBaseline(*f.a, QStringLiteral("R"), where, {2});
    EXPECT_EQ(Value(QDate(2024, 2, 3)), two.value(QStringLiteral("od")));
    EXPECT_EQ(Value(), two.value(QStringLiteral("ILE")));
    two.shown({{QStringLiteral("ILE"), 0}, {QStringLiteral("UWAGI"), ""}});
    f.b->exec(QStringLiteral("UPDATE R SET ILE = 5 WHERE NR = 2"));
    db::updateChecked(*f.a, QStringLiteral("R"), one, values("x"), where, {1});
    db::updateChecked(*f.a, QStringLiteral("R"), two, values("y"), where, {2});
    EXPECT_EQ((std::vector<std::vector<Value>>{{0, "x"}, {5, "y"}}),
              f.rows(QStringLiteral("SELECT ILE, UWAGI FROM R ORDER BY NR")));
    // a second save of the same row is not refused by the first
    db::updateChecked(*f.a, QStringLiteral("R"), two, values("z"), where, {2});
    // the same field at both desks
    f.b->exec(QStringLiteral("UPDATE R SET UWAGI = 'obca' WHERE NR = 2"));
    const auto refused = sent([&] { db::updateChecked(*f.a, QStringLiteral("R"), two, values("moja"), where, {2}); });
    ASSERT_TRUE(refused);
    ASSERT_EQ(1u, refused->conflicts().size());
    const db::ConflictRow& row = refused->conflicts()[0];
    EXPECT_EQ((std::vector<std::pair<QString, Value>>{{QStringLiteral("NR"), 2}}), row.key);
    ASSERT_EQ(1u, row.fields.size());
    EXPECT_EQ(QStringLiteral("UWAGI"), row.fields[0].name);
    EXPECT_EQ(Value("moja"), row.fields[0].yours);
    EXPECT_EQ(Value("obca"), row.fields[0].inFile);
    db::updateChecked(*f.a, QStringLiteral("R"), two, values("moja"), where, {2});
    EXPECT_EQ(Value("moja"), f.a->scalar(QStringLiteral("SELECT UWAGI FROM R WHERE NR = 2")));
    // a deletion checks every column, and reads the baseline again when refused
    f.b->exec(QStringLiteral("UPDATE R SET ILE = 6 WHERE NR = 2"));
    const auto deletion = sent([&] { db::deleteChecked(*f.a, QStringLiteral("R"), two, where, {2}); });
    ASSERT_TRUE(deletion);
    EXPECT_FALSE(deletion->conflicts().at(0).gone);
    db::deleteChecked(*f.a, QStringLiteral("R"), two, where, {2});
    EXPECT_EQ(Value(1), f.a->scalar(QStringLiteral("SELECT count(*) FROM R")));
}

// A keyed row's statements are made once per table and kept: a table another program
// rebuilt with its columns in another order, read anew, is written by texts of its own (the
// texts of the table as first read number its columns otherwise).
// Deletions one after another through the same statement: each is checked against the
// values its own row was read with, never those of the deletion before it.
TEST(CheckedWrite, DeletionsInARowEachCheckTheirOwnRowAsRead)
{
    Desks f({QStringLiteral("CREATE TABLE R (NR SHORT, UWAGI TEXT(20))"),
             QStringLiteral("CREATE UNIQUE INDEX R_NR ON R (NR)"),
             QStringLiteral("INSERT INTO R VALUES (1, 'a'), (2, NULL), (3, 'c'), (4, 'd')")});
    const QString where = QStringLiteral(" WHERE NR = ?");
    std::vector<db::RowBaseline> read;
    for (int nr = 1; nr <= 4; ++nr)
        read.push_back(db::readBaseline(*f.a, QStringLiteral("R"), where, {nr}));
    db::deleteChecked(*f.a, QStringLiteral("R"), read[0], where, {1});
    // row 2 now holds what row 1 held when read, row 4 what row 3 held
    f.b->exec(QStringLiteral("UPDATE R SET UWAGI = 'a' WHERE NR = 2"));
    f.b->exec(QStringLiteral("UPDATE R SET UWAGI = 'c' WHERE NR = 4"));
    EXPECT_TRUE(sent([&] { db::deleteChecked(*f.a, QStringLiteral("R"), read[1], where, {2}); }));
    db::deleteChecked(*f.a, QStringLiteral("R"), read[2], where, {3});
    EXPECT_TRUE(sent([&] { db::deleteChecked(*f.a, QStringLiteral("R"), read[3], where, {4}); }));
    EXPECT_EQ((std::vector<std::vector<Value>>{{2, "a"}, {4, "c"}}),
              f.rows(QStringLiteral("SELECT NR, UWAGI FROM R ORDER BY NR")));
}

// A field outside the key holding no value where the empty text (a number: 0) was read, or
// the other way round, is as read; anything else is another desk's change. Deletions and
// saves go one after another through the texts kept for the table, each made for what its
// own row was read with: a text made for a blank read never decides a row read otherwise.
TEST(CheckedWrite, KeyedWritesOneAfterAnotherTakeNoValueAsTheBlankReadAndNothingElse)
{
    struct Case {
        const char* column;
        const char* before;    // as read
        const char* elsewhere; // as the other desk stores it after the reading
        bool refused;
    };
    const std::vector<Case> cases = {
        {"T", "''", "NULL", false}, {"T", "'x'", "NULL", true}, {"T", "NULL", "''", false},  {"T", "NULL", "'x'", true},
        {"T", "''", "X''", true},   {"N", "0", "NULL", false},  {"N", "5", "NULL", true},    {"N", "NULL", "0", false},
        {"N", "0", "''", true},     {"N", "''", "NULL", true},  {"D", "0.0", "NULL", false}, {"D", "2.5", "0", true},
        {"D", "NULL", "0", false},
    };
    Desks f({QStringLiteral("CREATE TABLE R (NR SHORT, T TEXT(10), N SHORT, D DOUBLE, UWAGI TEXT(10))"),
             QStringLiteral("CREATE UNIQUE INDEX R_NR ON R (NR)")});
    const QString where = QStringLiteral(" WHERE NR = ?");
    const auto mine = [](const QString& column) {
        return column == QLatin1String("T") ? Value("y") : column == QLatin1String("N") ? Value(7) : Value(4.5);
    };
    // rows 2i + 1 (deleted) and 2i + 2 (saved) of case i
    std::vector<db::RowBaseline> read;
    for (int i = 0; i < int(cases.size()); ++i)
        for (const int nr : {2 * i + 1, 2 * i + 2}) {
            f.a->exec(QStringLiteral("INSERT INTO R VALUES (%1, 'k', 1, 1.5, 'u')").arg(nr));
            f.a->exec(QStringLiteral("UPDATE R SET %1 = %2 WHERE NR = %3")
                          .arg(QLatin1String(cases[size_t(i)].column), QLatin1String(cases[size_t(i)].before))
                          .arg(nr));
            read.push_back(db::readBaseline(*f.a, QStringLiteral("R"), where, {nr}));
        }
    for (int i = 0; i < int(cases.size()); ++i)
        f.b->exec(QStringLiteral("UPDATE R SET %1 = %2 WHERE NR IN (%3, %4)")
                      .arg(QLatin1String(cases[size_t(i)].column), QLatin1String(cases[size_t(i)].elsewhere))
                      .arg(2 * i + 1)
                      .arg(2 * i + 2));
    for (int i = 0; i < int(cases.size()); ++i) {
        const Case& c = cases[size_t(i)];
        SCOPED_TRACE(testing::Message() << c.column << " read " << c.before << ", then " << c.elsewhere);
        const QString column = QString::fromLatin1(c.column);
        EXPECT_EQ(c.refused, bool(sent([&] {
                      db::deleteChecked(*f.a, QStringLiteral("R"), read[size_t(2 * i)], where, {2 * i + 1});
                  })));
        EXPECT_EQ(c.refused, bool(sent([&] {
                      db::updateChecked(*f.a, QStringLiteral("R"), read[size_t(2 * i + 1)], {{column, mine(column)}},
                                        where, {2 * i + 2});
                  })));
        EXPECT_EQ(Value(c.refused ? 1 : 0),
                  f.a->scalar(QStringLiteral("SELECT count(*) FROM R WHERE NR = ?"), {2 * i + 1}));
        EXPECT_EQ(Value(c.refused ? 0 : 1),
                  f.a->scalar(QStringLiteral("SELECT count(*) FROM R WHERE NR = ? AND %1 IS ?").arg(column),
                              {2 * i + 2, mine(column)}));
    }
}

TEST(CheckedWrite, AKeyedRowIsWrittenAsItsTableIsAfterARebuildElsewhere)
{
    Desks f({QStringLiteral("CREATE TABLE R (NR SHORT, A TEXT(5), B TEXT(5))"),
             QStringLiteral("CREATE UNIQUE INDEX R_NR ON R (NR)"),
             QStringLiteral("INSERT INTO R VALUES (1, 'a', 'b')")});
    const QString where = QStringLiteral(" WHERE NR = ?");
    const auto saved = [&](const char* a) {
        db::RowBaseline row = db::readBaseline(*f.a, QStringLiteral("R"), where, {1});
        db::updateChecked(*f.a, QStringLiteral("R"), row, {{QStringLiteral("A"), a}}, where, {1});
        return row;
    };
    saved("a1");
    for (const char* sql :
         {"CREATE TABLE NOWA (B TEXT(5), NR SHORT, A TEXT(5))", "INSERT INTO NOWA (B, NR, A) SELECT B, NR, A FROM R",
          "DROP TABLE R", "ALTER TABLE NOWA RENAME TO R", "CREATE UNIQUE INDEX R_NR ON R (NR)"})
        f.b->exec(QString::fromLatin1(sql));
    const db::RowBaseline row = saved("a2");
    EXPECT_EQ((std::vector<std::vector<Value>>{{1, "a2", "b"}}), f.rows(QStringLiteral("SELECT NR, A, B FROM R")));
    db::deleteChecked(*f.a, QStringLiteral("R"), row, where, {1});
    EXPECT_EQ(Value(0), f.a->scalar(QStringLiteral("SELECT count(*) FROM R")));
}

// No SQL function of the program is open to the file: a trigger of the file that calls the
// function the check once used fails as any unknown function does, and the save with it.
TEST(CheckedWrite, NoFunctionOfTheProgramIsOpenToTheFile)
{
    Desks f(
        {QStringLiteral("CREATE TABLE T (NR SHORT, NAZWA TEXT(20))"), QStringLiteral("INSERT INTO T VALUES (1, 'a')")});
    EXPECT_THROW(f.a->scalar(QStringLiteral("SELECT morwik_row_hash()")), DataError);
    f.b->exec(QStringLiteral("CREATE TRIGGER T_U AFTER UPDATE ON T BEGIN SELECT morwik_row_hash(); END"));
    Recordset rs;
    rs.openTable(*f.a, QStringLiteral("T"));
    rs.setValue(QStringLiteral("NAZWA"), QStringLiteral("b"));
    EXPECT_THROW(rs.updateBatch(), DataError);
    EXPECT_EQ(Value("a"), f.a->scalar(QStringLiteral("SELECT NAZWA FROM T")));
}
