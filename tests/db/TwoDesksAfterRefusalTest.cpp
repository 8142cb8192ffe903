// Two desks on one file: fields a window writes without the clerk changing them
// (db::Write::IfStillAsRead), what a refused save leaves in the recordset or the register's
// baseline (the rows read again, the clerk's fields still to be stored), and what the
// refusal tells of the rows (DataError::conflicts).
#include "DbFixture.h"

#include "db/DataError.h"
#include "db/KeyedRow.h"
#include "db/Transaction.h"

#include <functional>
#include <gtest/gtest.h>

using db::Recordset;
using db::Value;

namespace {

Value zl(std::int64_t units) { return Value(Currency::fromUnits(units)); }

const QString nr = QStringLiteral("NR");
const QString nazwa = QStringLiteral("NAZWA");
const QString kwota = QStringLiteral("KWOTA");
const QString ile = QStringLiteral("ILE");
const QString where = QStringLiteral(" WHERE NR = ?");

// P: keyed by a unique NR; row 1 holds no NAZWA.
struct TwoDesks : dbtest::TwoConnections {
    TwoDesks()
    {
        a->Polecenie(QStringLiteral("CREATE TABLE P (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY, ILE SHORT)"));
        a->exec(QStringLiteral("CREATE UNIQUE INDEX P_NR ON P (NR)"));
        a->exec(QStringLiteral("INSERT INTO P VALUES (1, NULL, 10000, 5), (2, 'Premia', 20000, 6), "
                               "(3, 'Dodatek', 30000, 7)"));
        openSecond();
    }
    // The file's rows, each column quoted as SQLite keeps it.
    std::vector<QStringList> rows()
    {
        std::vector<QStringList> out;
        for (const auto& row :
             a->query(QStringLiteral("SELECT quote(NR), quote(NAZWA), quote(KWOTA), quote(ILE) FROM P ORDER BY NR"))) {
            QStringList r;
            for (const Value& v : row)
                r.append(v.toText());
            out.push_back(r);
        }
        return out;
    }
};

void open(Recordset& rs, db::Database& d, int at)
{
    rs.openTable(d, QStringLiteral("P"));
    ASSERT_TRUE(rs.locate({db::eq(nr, at)}));
}

// The refusal of a save, as a conflict.
db::DataError refusal(const std::function<void()>& save)
{
    try {
        save();
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::Conflict, e.cause());
        return e;
    }
    ADD_FAILURE() << "saved";
    return db::DataError(QStringLiteral("saved"));
}

// The same where the file's P tells its rows by no key (rebuilt without its index) or by a key
// another row holds too (a month table's key index, not unique), through a recordset's save
// and through a window's baseline (db::updateChecked), alone or beside a field the clerk
// changed: the other desk's name is kept and never refuses the save, in a table without a key
// too; the clerk's field is stored. In a table without a key the row is still told by every
// other column: the other desk's change of ILE refuses the clerk's save there.
TEST(TwoDesksAfterRefusal, AFieldWrittenIfStillAsReadIsNeverRefusedWithAKeyOrWithout)
{
    enum class Key { Unique, None, Shared };
    const std::pair<Key, const char*> keys[] = {
        {Key::Unique, "a unique key"}, {Key::None, "no key"}, {Key::Shared, "a key another row holds"}};
    for (const auto& [key, keyName] : keys)
        for (const bool baseline : {false, true})
            for (const bool withChecked : {false, true})
                for (const bool otherColumn : {false, true}) {
                    SCOPED_TRACE(std::string(keyName) + (baseline ? ", a window's baseline" : ", a recordset")
                                 + (withChecked ? ", beside the clerk's field" : ", alone")
                                 + (otherColumn ? ", the other desk changed ILE too" : ""));
                    TwoDesks f;
                    if (key != Key::Unique)
                        f.a->exec(QStringLiteral("DROP INDEX P_NR"));
                    if (key == Key::Shared) {
                        f.a->exec(QStringLiteral("CREATE INDEX P_KLUCZ ON P (NR)"));
                        f.a->exec(QStringLiteral("INSERT INTO P VALUES (1, 'Inny', 90000, 9)"));
                    }
                    Recordset atA;
                    db::RowBaseline read;
                    if (baseline) {
                        read =
                            db::readBaseline(*f.a, QStringLiteral("P"), where + QStringLiteral(" AND rowid = 1"), {1});
                        read.shown({{nazwa, QStringLiteral("")}});
                    } else {
                        open(atA, *f.a, 1);
                    }
                    f.b->exec(QStringLiteral("UPDATE P SET NAZWA = 'Zasadnicza' WHERE rowid = 1"));
                    if (otherColumn)
                        f.b->exec(QStringLiteral("UPDATE P SET ILE = 8 WHERE rowid = 1"));
                    const auto save = [&] {
                        if (baseline) {
                            std::vector<std::pair<QString, Value>> values{{nazwa, QStringLiteral("")}};
                            if (withChecked)
                                values.emplace_back(kwota, zl(4));
                            db::updateChecked(*f.a, QStringLiteral("P"), read, values,
                                              where + QStringLiteral(" AND rowid = 1"), {1});
                            return;
                        }
                        atA.setValue(nazwa, QStringLiteral(""), db::Write::IfStillAsRead);
                        if (withChecked)
                            atA.setValue(kwota, zl(4));
                        atA.updateBatch();
                    };
                    // the row as the file holds it at row id 1
                    const auto row = [&] {
                        const auto rows = f.a->query(QStringLiteral(
                            "SELECT quote(NR), quote(NAZWA), quote(KWOTA), quote(ILE) FROM P WHERE rowid = 1"));
                        QStringList r;
                        for (const Value& v : rows.at(0))
                            r.append(v.toText());
                        return r;
                    };
                    // a row told by every other column (no key at a recordset, a key another row
                    // holds) is refused over ILE, never over NAZWA
                    if (otherColumn && ((key == Key::None && !baseline) || key == Key::Shared)) {
                        const db::DataError e = refusal(save);
                        for (const db::ConflictRow& c : e.conflicts())
                            for (const auto& field : c.fields)
                                EXPECT_NE(nazwa, field.name);
                        EXPECT_EQ((QStringList{"1", "'Zasadnicza'", "10000", "8"}), row());
                        continue;
                    }
                    EXPECT_NO_THROW(save());
                    EXPECT_EQ(
                        (QStringList{"1", "'Zasadnicza'", withChecked ? "40000" : "10000", otherColumn ? "8" : "5"}),
                        row());
                }
}

// An empty box over a stored NULL is stored as '' while the file still holds NULL; where the
// other desk stored a name meanwhile, the save is not refused for it and the name stays.
TEST(TwoDesksAfterRefusal, AFieldWrittenIfStillAsReadIsNeverRefusedAndKeepsTheOtherDesksValue)
{
    for (const bool otherStored : {false, true}) {
        SCOPED_TRACE(otherStored ? "the other desk stored a name" : "still NULL");
        TwoDesks f;
        Recordset atA;
        open(atA, *f.a, 1);
        if (otherStored)
            f.b->exec(QStringLiteral("UPDATE P SET NAZWA = 'Zasadnicza' WHERE NR = 1"));
        atA.setValue(nazwa, QStringLiteral(""), db::Write::IfStillAsRead);
        atA.setValue(kwota, zl(4));
        EXPECT_NO_THROW(atA.updateBatch());
        EXPECT_EQ((QStringList{"1", otherStored ? "'Zasadnicza'" : "''", "40000", "5"}), f.rows()[0]);
    }
    // a value equal to the one read is no change
    TwoDesks f;
    Recordset atA;
    open(atA, *f.a, 2);
    atA.setValue(nazwa, QStringLiteral("Premia"), db::Write::IfStillAsRead);
    EXPECT_FALSE(atA.hasPending());
    // set later as Checked, the field is checked: the other desk's name refuses the save
    ASSERT_TRUE(atA.locate({db::eq(nr, 1)}));
    atA.setValue(nazwa, QStringLiteral(""), db::Write::IfStillAsRead);
    atA.setValue(nazwa, QStringLiteral("Nowa"));
    f.b->exec(QStringLiteral("UPDATE P SET NAZWA = 'Zasadnicza' WHERE NR = 1"));
    refusal([&] { atA.updateBatch(); });
    EXPECT_EQ((QStringList{"1", "'Zasadnicza'", "10000", "5"}), f.rows()[0]);
    // and a Checked field set again IfStillAsRead stays Checked
    Recordset atB;
    open(atB, *f.b, 2);
    atB.setValue(nazwa, QStringLiteral("Nowa"));
    atB.setValue(nazwa, QStringLiteral("Nowsza"), db::Write::IfStillAsRead);
    f.a->exec(QStringLiteral("UPDATE P SET NAZWA = 'Inna' WHERE NR = 2"));
    refusal([&] { atB.updateBatch(); });
    EXPECT_EQ((QStringList{"2", "'Inna'", "20000", "6"}), f.rows()[1]);
}

// A register's row: a column whose value is the one the window showed, but not the stored
// one (an empty text over NULL), is written only while the file still holds what was read.
TEST(TwoDesksAfterRefusal, ARegistersUnchangedBoxOverNullIsWrittenOnlyWhileTheFileHoldsNull)
{
    for (const bool otherStored : {false, true}) {
        SCOPED_TRACE(otherStored ? "the other desk stored a name" : "still NULL");
        TwoDesks f;
        const QString p = QStringLiteral("P");
        db::RowBaseline row = db::readBaseline(*f.a, p, where, {1});
        row.shown({{nazwa, ""}});
        if (otherStored)
            f.b->exec(QStringLiteral("UPDATE P SET NAZWA = 'Zasadnicza' WHERE NR = 1"));
        EXPECT_NO_THROW(db::updateChecked(*f.a, p, row, {{nazwa, ""}, {kwota, zl(4)}}, where, {1}));
        EXPECT_EQ((QStringList{"1", otherStored ? "'Zasadnicza'" : "''", "40000", "5"}), f.rows()[0]);
    }
}

// A refused save reads its rows again: the clerk's fields stay pending with the clerk's
// values, the others show the file's; a row deleted in the file leaves the recordset. The
// refusal tells each row's key, the fields changed at both desks with both values, and the
// rows gone. A second save stores the clerk's fields over the other desk's, and nothing more.
TEST(TwoDesksAfterRefusal, ARefusedSaveReadsItsRowsAgainAndTheSecondSaveStoresTheClerksFields)
{
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "inside a guard" : "alone");
        TwoDesks f;
        Recordset atA;
        open(atA, *f.a, 2);
        atA.setValue(kwota, zl(8));
        ASSERT_TRUE(atA.locate({db::eq(nr, 3)}));
        atA.setValue(nazwa, QStringLiteral("Dodatek stały"));
        // the other desk: the same field and another of row 2, row 3 deleted
        f.b->exec(QStringLiteral("UPDATE P SET KWOTA = 90000, ILE = 9, NAZWA = 'Premia roczna' WHERE NR = 2"));
        f.b->exec(QStringLiteral("DELETE FROM P WHERE NR = 3"));
        const auto before = f.rows();
        const db::DataError e = refusal([&] {
            if (guarded) {
                db::Transaction tx(*f.a);
                atA.updateBatch();
                tx.commit();
            } else {
                atA.updateBatch();
            }
        });
        EXPECT_EQ(before, f.rows());
        EXPECT_EQ(QStringLiteral("Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. "
                                 "Zmiany nie zostały zapisane."),
                  e.message());
        ASSERT_EQ(2u, e.conflicts().size());
        std::vector<db::ConflictRow> rows = e.conflicts();
        std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.gone < y.gone; });
        EXPECT_EQ(QStringLiteral("P"), rows[0].table);
        EXPECT_EQ((std::vector<std::pair<QString, Value>>{{nr, 2}}), rows[0].key);
        EXPECT_FALSE(rows[0].gone);
        ASSERT_EQ(1u, rows[0].fields.size());
        EXPECT_EQ(0, rows[0].fields[0].name.compare(kwota, Qt::CaseInsensitive));
        EXPECT_EQ(zl(8), rows[0].fields[0].yours);
        EXPECT_EQ(zl(9), rows[0].fields[0].inFile);
        EXPECT_EQ((std::vector<std::pair<QString, Value>>{{nr, 3}}), rows[1].key);
        EXPECT_TRUE(rows[1].gone);
        // read again: row 3 gone, row 2 the file's but for the clerk's amount
        EXPECT_EQ(2, atA.recordCount());
        EXPECT_FALSE(atA.exists({db::eq(nr, 3)}));
        ASSERT_TRUE(atA.locate({db::eq(nr, 2)}));
        EXPECT_EQ(zl(8), atA.value(kwota));
        EXPECT_EQ(Value(9), atA.value(ile));
        EXPECT_EQ(Value("Premia roczna"), atA.value(nazwa));
        EXPECT_TRUE(atA.hasPending());
        EXPECT_NO_THROW(atA.updateBatch());
        EXPECT_EQ((std::vector<QStringList>{{"1", "NULL", "10000", "5"}, {"2", "'Premia roczna'", "80000", "9"}}),
                  f.rows());
        EXPECT_FALSE(atA.hasPending());
    }
}

// A register's refused save reads its baseline again: the same save then goes through, over
// the file as it is now, and a refusal tells the row and the field.
TEST(TwoDesksAfterRefusal, ARegistersRefusedSaveReadsItsBaselineAgain)
{
    TwoDesks f;
    const QString p = QStringLiteral("P");
    db::RowBaseline row = db::readBaseline(*f.a, p, where, {2});
    f.b->exec(QStringLiteral("UPDATE P SET KWOTA = 90000, ILE = 9 WHERE NR = 2"));
    const db::DataError e = refusal([&] { db::updateChecked(*f.a, p, row, {{kwota, zl(8)}}, where, {2}); });
    ASSERT_EQ(1u, e.conflicts().size());
    EXPECT_FALSE(e.conflicts()[0].gone);
    ASSERT_EQ(1u, e.conflicts()[0].fields.size());
    EXPECT_EQ(zl(8), e.conflicts()[0].fields[0].yours);
    EXPECT_EQ(zl(9), e.conflicts()[0].fields[0].inFile);
    EXPECT_NO_THROW(db::updateChecked(*f.a, p, row, {{kwota, zl(8)}}, where, {2}));
    EXPECT_EQ((QStringList{"2", "'Premia'", "80000", "9"}), f.rows()[1]);
    // gone: refused, told as gone, and refused again
    f.b->exec(QStringLiteral("DELETE FROM P WHERE NR = 2"));
    const db::DataError gone = refusal([&] { db::updateChecked(*f.a, p, row, {{kwota, zl(7)}}, where, {2}); });
    ASSERT_EQ(1u, gone.conflicts().size());
    EXPECT_TRUE(gone.conflicts()[0].gone);
    refusal([&] { db::deleteChecked(*f.a, p, row, where, {2}); });
}

} // namespace

// After a refusal the clerk may instead give up the batch: cancelled and read again, the
// recordset holds the file's rows, nothing pending.
TEST(TwoDesksAfterRefusal, ARefusedBatchCanBeCancelledAndReadAgain)
{
    for (const int variant : {0, 1, 2, 3}) {
        SCOPED_TRACE(variant);
        TwoDesks f;
        Recordset atA;
        open(atA, *f.a, 2);
        atA.setValue(kwota, zl(8));
        if (variant == 1) {
            ASSERT_TRUE(atA.locate({db::eq(nr, 3)}));
            atA.setValue(nazwa, QStringLiteral("Dodatek stały"));
        }
        if (variant == 2) {
            ASSERT_TRUE(atA.locate({db::eq(nr, 1)}));
            atA.deleteRow();
        }
        if (variant == 3) {
            atA.addNew();
            atA.setValue(nr, 4);
        }
        f.b->exec(QStringLiteral("UPDATE P SET KWOTA = 90000 WHERE NR = 2"));
        if (variant == 1)
            f.b->exec(QStringLiteral("DELETE FROM P WHERE NR = 3"));
        refusal([&] { atA.updateBatch(); });
        atA.cancelBatch();
        EXPECT_FALSE(atA.hasPending());
        atA.requery();
        EXPECT_EQ(variant == 1 ? 2 : 3, atA.recordCount());
        ASSERT_TRUE(atA.locate({db::eq(nr, 2)}));
        EXPECT_EQ(zl(9), atA.value(kwota));
    }
}

// Another program rebuilt the table, so each row stands at another row id: a refused save
// reads its row again as itself (or drops it), never another row in its place; each row of
// the file is in the recordset once, and a second save never lands on another row.
TEST(TwoDesksAfterRefusal, ARowRenumberedByARebuildIsNeverReadAgainAsAnotherRow)
{
    TwoDesks f;
    Recordset atA;
    open(atA, *f.a, 1);
    atA.setValue(kwota, zl(8));
    // the rows in the reverse order (row ids 1, 2, 3 now hold NR 3, 2, 1); row 1 changed
    {
        db::Transaction tx(*f.b);
        f.b->exec(QStringLiteral("ALTER TABLE P RENAME TO STARA"));
        f.b->Polecenie(QStringLiteral("CREATE TABLE P (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY, ILE SHORT)"));
        f.b->exec(QStringLiteral("INSERT INTO P SELECT * FROM STARA ORDER BY NR DESC"));
        f.b->exec(QStringLiteral("DROP TABLE STARA"));
        f.b->exec(QStringLiteral("CREATE UNIQUE INDEX P_NR ON P (NR)"));
        f.b->exec(QStringLiteral("UPDATE P SET KWOTA = 90000 WHERE NR = 1"));
        tx.commit();
    }
    refusal([&] { atA.updateBatch(); });
    std::vector<Value> nrs = dbtest::column(atA, nr);
    std::sort(nrs.begin(), nrs.end(), [](const Value& x, const Value& y) { return x.toInt() < y.toInt(); });
    EXPECT_TRUE(nrs == dbtest::ints({1, 2, 3}) || nrs == dbtest::ints({2, 3})) << nrs.size();
    if (atA.locate({db::eq(nr, 1)})) {
        EXPECT_EQ(zl(8), atA.value(kwota));
        EXPECT_EQ(Value(5), atA.value(ile));
    }
    ASSERT_TRUE(atA.locate({db::eq(nr, 3)}));
    EXPECT_EQ(Value("Dodatek"), atA.value(nazwa));
    EXPECT_EQ(zl(3), atA.value(kwota));
    try {
        atA.updateBatch();
    } catch (const db::DataError&) {
    }
    // whatever the second save did, rows 2 and 3 are as they were
    const auto rows = f.rows();
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ((QStringList{"2", "'Premia'", "20000", "6"}), rows[1]);
    EXPECT_EQ((QStringList{"3", "'Dodatek'", "30000", "7"}), rows[2]);
    EXPECT_TRUE(rows[0] == (QStringList{"1", "NULL", "80000", "5"})
                || rows[0] == (QStringList{"1", "NULL", "90000", "5"}));
}

// The other desk changed the key of the refused row, and another row now holds the key it was
// read with (a month table's key is not unique; in P another row was moved onto it): read again
// after the refusal, the row is itself or gone, never the other row.
TEST(TwoDesksAfterRefusal, ARowWhoseKeyChangedElsewhereIsNeverReadAgainAsTheRowNowHoldingThatKey)
{
    for (const bool month : {true, false}) {
        SCOPED_TRACE(month ? "month table" : "unique key");
        TwoDesks f;
        if (month) {
            f.a->exec(QStringLiteral("DROP INDEX P_NR"));
            f.a->exec(QStringLiteral("ALTER TABLE P RENAME TO PLA200203"));
            f.a->exec(QStringLiteral("UPDATE PLA200203 SET ILE = 1"));
            f.a->exec(QStringLiteral("CREATE INDEX PLA200203_KLUCZ ON PLA200203 (ILE)"));
            f.a->exec(QStringLiteral("CREATE VIEW P AS SELECT * FROM PLA200203"));
        }
        const QString t = month ? QStringLiteral("PLA200203") : QStringLiteral("P");
        Recordset atA;
        atA.openTable(*f.a, t);
        ASSERT_TRUE(atA.locate({db::eq(nr, 1)}));
        atA.setValue(kwota, zl(8));
        if (month) {
            f.b->exec(QStringLiteral("UPDATE PLA200203 SET ILE = 2 WHERE NR = 1"));
        } else {
            f.b->exec(QStringLiteral("UPDATE P SET NR = 4 WHERE NR = 1"));
            f.b->exec(QStringLiteral("UPDATE P SET NR = 1, NAZWA = 'Premia' WHERE NR = 2"));
        }
        refusal([&] { atA.updateBatch(); });
        // no row twice, and the clerk's row is not the other one
        std::vector<Value> names = dbtest::column(atA, nazwa);
        std::sort(names.begin(), names.end(), [](const Value& x, const Value& y) { return x.toText() < y.toText(); });
        EXPECT_EQ(names.end(), std::adjacent_find(names.begin(), names.end())) << names.size();
        for (atA.moveFirst(); !atA.eof(); atA.moveNext())
            if (atA.value(kwota) == zl(8))
                EXPECT_TRUE(atA.isNull(nazwa)) << atA.text(nazwa).toStdString();
        const auto before = f.rows();
        try {
            atA.updateBatch();
        } catch (const db::DataError&) {
        }
        // the row that now holds the key read is not written
        const auto after = f.rows();
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i][1] != QStringLiteral("NULL"))
                EXPECT_EQ(before[i], after[i]);
    }
}

// A table without a key (a month register: ROK, MIES) tells its rows by the row id alone. The
// other program deleted January and ran VACUUM, which numbered February and March anew: the
// clerk's refused change or deletion of February is never read again onto March, whatever
// stands at February's old row id now, and the second save touches neither row.
TEST(TwoDesksAfterRefusal, ARefusedRowOfATableWithoutAKeyIsNeverReadAgainOntoTheRowVacuumPutAtItsRowId)
{
    for (const bool deletion : {false, true}) {
        SCOPED_TRACE(deletion ? "deletion" : "change");
        TwoDesks f;
        f.a->Polecenie(QStringLiteral("CREATE TABLE M (ROK TEXT(4), MIES TEXT(2), OPIS TEXT(20))"));
        f.a->exec(QStringLiteral("INSERT INTO M VALUES ('2002', '01', 'Styczeń'), ('2002', '02', 'Luty'), "
                                 "('2002', '03', 'Marzec')"));
        const auto file = [&] {
            std::vector<QStringList> out;
            for (const auto& row : f.a->query(QStringLiteral("SELECT rowid, MIES, OPIS FROM M ORDER BY rowid")))
                out.push_back({row[0].toText(), row[1].toText(), row[2].toText()});
            return out;
        };
        Recordset atA;
        atA.openTable(*f.a, QStringLiteral("M"));
        ASSERT_TRUE(atA.locate({db::eq(QStringLiteral("MIES"), QStringLiteral("02"))}));
        if (deletion)
            atA.deleteRow();
        else
            atA.setValue(QStringLiteral("OPIS"), QStringLiteral("Luty z premią"));
        f.b->exec(QStringLiteral("DELETE FROM M WHERE MIES = '01'"));
        f.b->exec(QStringLiteral("VACUUM"));
        const std::vector<QStringList> renumbered{{"1", "02", "Luty"}, {"2", "03", "Marzec"}};
        ASSERT_EQ(renumbered, file());
        refusal([&] { atA.updateBatch(); });
        // March, now at February's old row id, is in the recordset once, as the file holds it
        // at most (the recordset read it at row id 3)
        EXPECT_EQ(1, atA.count({db::eq(QStringLiteral("MIES"), QStringLiteral("03"))}));
        for (atA.moveFirst(); !atA.eof(); atA.moveNext())
            EXPECT_NE(Value("Luty z premią"), atA.value(QStringLiteral("OPIS"))) << atA.text("MIES").toStdString();
        try {
            atA.updateBatch();
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::Conflict, e.cause());
        }
        EXPECT_EQ(renumbered, file());
    }
}

// A table keyed by its row id (an INTEGER PRIMARY KEY): the other desk deleted entry 2 and
// this desk then added an entry 2, which the file put at row id 2 again. The clerk's refused
// change of the old entry 2 is never read again onto his own new entry: it leaves the
// recordset, which holds the new entry once, and the next save stores that entry and
// writes nothing of the refused change.
TEST(TwoDesksAfterRefusal, ARefusedRowIsNeverReadAgainOntoARowThisDeskAddedAtItsRowId)
{
    TwoDesks f;
    const QString id = QStringLiteral("ID");
    f.a->exec(QStringLiteral("CREATE TABLE S (ID INTEGER PRIMARY KEY, NAZWA TEXT(20))"));
    f.a->exec(QStringLiteral("INSERT INTO S VALUES (1, 'Pierwszy'), (2, 'Drugi')"));
    Recordset atA;
    atA.openTable(*f.a, QStringLiteral("S"));
    f.b->exec(QStringLiteral("DELETE FROM S WHERE ID = 2"));
    atA.addNew();
    atA.setValue(id, 2);
    atA.setValue(nazwa, QStringLiteral("Nowy"));
    atA.updateBatch();
    ASSERT_TRUE(atA.locate({db::eq(nazwa, QStringLiteral("Drugi"))}));
    atA.setValue(nazwa, QStringLiteral("Drugi zmieniony"));
    refusal([&] { atA.updateBatch(); });

    std::vector<Value> names = dbtest::column(atA, nazwa);
    std::sort(names.begin(), names.end(), [](const Value& x, const Value& y) { return x.toText() < y.toText(); });
    EXPECT_EQ((std::vector<Value>{Value("Nowy"), Value("Pierwszy")}), names);
    ASSERT_TRUE(atA.locate({db::eq(id, 2)}));
    atA.setValue(nazwa, QStringLiteral("Nowy poprawiony"));
    atA.updateBatch();
    const auto file = f.a->query(QStringLiteral("SELECT ID, NAZWA FROM S ORDER BY ID"));
    ASSERT_EQ(2u, file.size());
    EXPECT_EQ(Value("Nowy poprawiony"), file[1][1]);
}

// Under one guard: a save stored row 2, a later batch of rows 2 and 3 was refused (row 3
// changed at the other desk), and before it a save of row 1 (deleted at the other desk). The
// guard's rollback puts the rows back as they were, then reads every refused row again from
// the file as committed: row 1 leaves, row 3 holds the other desk's amount, and row 2 holds
// the name the file keeps, not the one the guard wrote and undid; a clerk's name typed before
// the guard stays his change, stored by the next save.
TEST(TwoDesksAfterRefusal, AfterAGuardsRollbackEveryRefusedRowIsReadAgainAsTheFileHoldsIt)
{
    for (const bool typedBefore : {false, true}) {
        SCOPED_TRACE(typedBefore ? "name typed before the guard" : "name typed under the guard");
        TwoDesks f;
        Recordset atA;
        atA.openTable(*f.a, QStringLiteral("P"));
        f.b->exec(QStringLiteral("DELETE FROM P WHERE NR = 1"));
        f.b->exec(QStringLiteral("UPDATE P SET KWOTA = 90000 WHERE NR = 3"));
        const auto before = f.rows();
        ASSERT_TRUE(atA.locate({db::eq(nr, 2)}));
        if (typedBefore)
            atA.setValue(nazwa, QStringLiteral("Premia uznaniowa"));
        {
            db::Transaction tx(*f.a);
            ASSERT_TRUE(atA.locate({db::eq(nr, 2)}));
            if (!typedBefore)
                atA.setValue(nazwa, QStringLiteral("Premia uznaniowa"));
            ASSERT_NO_THROW(atA.updateBatch());
            ASSERT_TRUE(atA.locate({db::eq(nr, 1)}));
            atA.setValue(kwota, zl(8));
            refusal([&] { atA.updateBatch(); });
            ASSERT_TRUE(atA.locate({db::eq(nr, 2)}));
            atA.setValue(kwota, zl(7));
            ASSERT_TRUE(atA.locate({db::eq(nr, 3)}));
            atA.setValue(kwota, zl(8));
            refusal([&] { atA.updateBatch(); });
        }
        EXPECT_EQ(before, f.rows());
        EXPECT_EQ(2, atA.recordCount());
        EXPECT_FALSE(atA.exists({db::eq(nr, 1)}));
        ASSERT_TRUE(atA.locate({db::eq(nr, 3)}));
        EXPECT_EQ(zl(9), atA.value(kwota));
        ASSERT_TRUE(atA.locate({db::eq(nr, 2)}));
        EXPECT_EQ(zl(2), atA.value(kwota));
        EXPECT_EQ(typedBefore ? Value("Premia uznaniowa") : Value("Premia"), atA.value(nazwa));
        EXPECT_EQ(typedBefore, atA.hasPending());
        EXPECT_NO_THROW(atA.updateBatch());
        EXPECT_EQ((QStringList{"2", typedBefore ? "'Premia uznaniowa'" : "'Premia'", "20000", "6"}), f.rows()[0]);
    }
}
