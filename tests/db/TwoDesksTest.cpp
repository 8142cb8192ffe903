// Two desks on one file: two connections, each with its recordsets read before the other
// saves. A save reaches the row it read, and only while the fields it changes (and the
// row's key) still hold what the file held when they were read; otherwise nothing of it
// is stored and the recordset keeps what the clerk set.
#include "DbFixture.h"

#include "db/DataError.h"
#include "db/Transaction.h"

#include <gtest/gtest.h>

using db::Recordset;
using db::Value;

namespace {

const QString refused = QStringLiteral(
    "Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.");

Value zl(std::int64_t units) { return Value(Currency::fromUnits(units)); }

// P: components keyed by NR (a unique index); S: the same without any index; PLA200203:
// keyed as a month's table, by an index that is not unique named after it. Row NR 9 was
// deleted before the desks read, so the others stand at row ids 2, 3, 4: a VACUUM numbers
// them 1, 2, 3.
struct TwoDesks : dbtest::TwoConnections {
    TwoDesks()
    {
        for (const char* t : {"P", "S", "PLA200203"}) {
            const QString name = QString::fromLatin1(t);
            a->Polecenie(QStringLiteral("CREATE TABLE %1 (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY)").arg(name));
            for (int nr : {9, 10, 11, 12})
                a->exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(name),
                        {nr, QStringLiteral("Składnik %1").arg(nr), zl(nr)});
            a->exec(QStringLiteral("DELETE FROM %1 WHERE NR = 9").arg(name));
        }
        a->exec(QStringLiteral("CREATE UNIQUE INDEX IX_P_NR ON P (NR)"));
        a->exec(QStringLiteral("CREATE INDEX PLA200203_KLUCZ ON PLA200203 (NR)"));
        openSecond();
    }
    // The file's rows of a table, by NR.
    std::vector<std::vector<Value>> rows(const char* table)
    {
        return a->query(QStringLiteral("SELECT NR, NAZWA, KWOTA FROM %1 ORDER BY NR").arg(QString::fromLatin1(table)));
    }
};

void open(Recordset& rs, db::Database& d, const char* table, int nr)
{
    rs.openTable(d, QString::fromLatin1(table));
    ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("NR"), nr)}));
}

// The save refused as a conflict, with its message.
void expectRefused(Recordset& rs)
{
    try {
        rs.updateBatch();
        ADD_FAILURE() << "saved";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::Conflict, e.cause());
        EXPECT_EQ(refused, e.message());
    }
}

TEST(TwoDesks, TheSameFieldChangedAtBothRefusesTheLaterSave)
{
    for (const char* table : {"P", "S"}) {
        SCOPED_TRACE(table);
        TwoDesks f;
        Recordset atA, atB;
        open(atA, *f.a, table, 10);
        open(atB, *f.b, table, 10);
        atA.setValue(QStringLiteral("KWOTA"), zl(5000));
        atA.updateBatch();
        atB.setValue(QStringLiteral("KWOTA"), zl(7000));
        // with another row of the batch and a write of its own in one guard: none of them stays
        ASSERT_TRUE(atB.locate({db::eq(QStringLiteral("NR"), 12)}));
        atB.setValue(QStringLiteral("NAZWA"), QStringLiteral("Nowa nazwa"));
        {
            db::Transaction tx(*f.b);
            f.b->exec(QStringLiteral("DELETE FROM %1 WHERE NR = 11").arg(QString::fromLatin1(table)));
            expectRefused(atB);
        }
        EXPECT_EQ((std::vector<std::vector<Value>>{
                      {10, "Składnik 10", zl(5000)}, {11, "Składnik 11", zl(11)}, {12, "Składnik 12", zl(12)}}),
                  f.rows(table));
        // the later desk still holds what it set, to be saved; in S (no key) a refused row the
        // other desk changed is told from another row at its row id by its values alone, so it
        // leaves the recordset, and only the row still as read keeps its change
        EXPECT_TRUE(atB.hasPending());
        if (QString::fromLatin1(table) == QStringLiteral("S")) {
            EXPECT_FALSE(atB.exists({db::eq(QStringLiteral("NR"), 10)}));
        } else {
            ASSERT_TRUE(atB.locate({db::eq(QStringLiteral("NR"), 10)}));
            EXPECT_EQ(zl(7000), atB.value(QStringLiteral("KWOTA")));
        }
        // read again, the save goes through
        atB.cancelBatch();
        atB.requery();
        ASSERT_TRUE(atB.locate({db::eq(QStringLiteral("NR"), 10)}));
        EXPECT_EQ(zl(5000), atB.value(QStringLiteral("KWOTA")));
        atB.setValue(QStringLiteral("KWOTA"), zl(7000));
        atB.updateBatch();
        EXPECT_EQ(Value(zl(7000)), f.a->scalar(QStringLiteral("SELECT KWOTA FROM %1 WHERE NR = 10").arg(table)));
    }
}

// Other fields of one row changed at each desk: both stored, each desk's field as it set
// it; the same desk saving its row again is never refused by its own earlier save.
TEST(TwoDesks, OtherFieldsChangedAtBothAreBothStoredAndADeskSavesItsRowAgain)
{
    for (const char* table : {"P", "PLA200203"}) {
        SCOPED_TRACE(table);
        TwoDesks f;
        Recordset atA, atB;
        open(atA, *f.a, table, 11);
        open(atB, *f.b, table, 11);
        atA.setValue(QStringLiteral("NAZWA"), QStringLiteral("Premia"));
        atA.updateBatch();
        atB.setValue(QStringLiteral("KWOTA"), zl(300));
        atB.updateBatch();
        atB.setValue(QStringLiteral("KWOTA"), zl(400)); // again, and again through a guard
        atB.updateBatch();
        {
            db::Transaction tx(*f.b);
            atB.setValue(QStringLiteral("KWOTA"), zl(500));
            atB.updateBatch();
            tx.commit();
        }
        atA.setValue(QStringLiteral("NAZWA"), QStringLiteral("Premia roczna"));
        atA.updateBatch();
        EXPECT_EQ((std::vector<Value>{11, "Premia roczna", zl(500)}), f.rows(table)[1]);
        // a row another desk added meanwhile is no conflict either
        f.b->exec(QStringLiteral("INSERT INTO %1 VALUES (13, 'Nowy', 1)").arg(QString::fromLatin1(table)));
        atA.setValue(QStringLiteral("NAZWA"), QStringLiteral("Premia"));
        atA.updateBatch();
        // the field the other desk changed is one this desk now changes: refused
        atA.setValue(QStringLiteral("KWOTA"), zl(1));
        expectRefused(atA);
    }
}

TEST(TwoDesks, ARowDeletedAtOneDeskIsNeitherSavedNorDeletedAtTheOther)
{
    for (const bool deleteIt : {false, true}) {
        SCOPED_TRACE(deleteIt ? "deleted at both" : "saved at the other");
        TwoDesks f;
        Recordset atA, atB;
        open(atA, *f.a, "P", 10);
        open(atB, *f.b, "P", 10);
        atA.deleteRow();
        atA.updateBatch();
        if (deleteIt)
            atB.deleteRow();
        else
            atB.setValue(QStringLiteral("NAZWA"), QStringLiteral("Zasadnicza"));
        expectRefused(atB);
        EXPECT_EQ(2u, f.rows("P").size());
    }
    // a deletion checks every field as read: a row changed elsewhere is not deleted
    TwoDesks f;
    Recordset atA, atB;
    open(atA, *f.a, "P", 10);
    open(atB, *f.b, "P", 10);
    atA.setValue(QStringLiteral("KWOTA"), zl(20));
    atA.updateBatch();
    atB.deleteRow();
    expectRefused(atB);
    EXPECT_EQ(3u, f.rows("P").size());
}

// Another program renumbers the rows (VACUUM) or rebuilds the table between the reading and
// the save: the save or deletion reaches its own row or is refused, never another row.
TEST(TwoDesks, ASaveNeverLandsOnAnotherRowAfterAVacuumOrARebuild)
{
    const auto vacuum = [](db::Database& d, const char*) { d.exec(QStringLiteral("VACUUM")); };
    const auto rebuild = [](db::Database& d, const char* t) { // the rows in another order, numbered anew
        const QString name = QString::fromLatin1(t);
        d.Polecenie(QStringLiteral("CREATE TABLE NOWA (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY)"));
        d.exec(QStringLiteral("INSERT INTO NOWA SELECT NR, NAZWA, KWOTA FROM %1 ORDER BY NR DESC").arg(name));
        d.Polecenie(QStringLiteral("DROP TABLE %1").arg(name));
        d.exec(QStringLiteral("ALTER TABLE NOWA RENAME TO %1").arg(name));
    };
    const std::vector<std::pair<const char*, std::function<void(db::Database&, const char*)>>> changes = {
        {"VACUUM", vacuum}, {"rebuilt", rebuild}};
    for (const auto& [change, make] : changes)
        for (const char* table : {"P", "S"})
            for (const bool deleteIt : {false, true}) {
                SCOPED_TRACE(testing::Message() << change << ", " << table << (deleteIt ? ", deleted" : ", saved"));
                TwoDesks f;
                const auto before = f.rows(table);
                Recordset atA;
                open(atA, *f.a, table, 10);
                make(*f.b, table);
                if (deleteIt)
                    atA.deleteRow();
                else
                    atA.setValue(QStringLiteral("NAZWA"), QStringLiteral("Zmieniona"));
                try {
                    atA.updateBatch();
                    auto after = before; // its own row
                    if (deleteIt)
                        after.erase(after.begin());
                    else
                        after[0][1] = Value("Zmieniona");
                    EXPECT_EQ(after, f.rows(table));
                } catch (const db::DataError& e) {
                    EXPECT_EQ(common::FailureCause::Conflict, e.cause());
                    EXPECT_EQ(before, f.rows(table));
                }
            }
}

// Values the reading converts (a text whose bytes are no UTF-8, money kept as a real by
// another program) are compared as the file keeps them: unchanged, no conflict, however
// often the desk saves the row; changed elsewhere into bytes that read the same, refused.
TEST(TwoDesks, ValuesAreComparedAsTheFileKeepsThem)
{
    for (const char* table : {"P", "S"}) {
        SCOPED_TRACE(table);
        TwoDesks f;
        const QString t = QString::fromLatin1(table);
        // "Za" and a byte that is no UTF-8; 12.5 ten-thousandths kept as a real
        f.b->exec(
            QStringLiteral("UPDATE %1 SET NAZWA = CAST(X'5A61FF' AS TEXT), KWOTA = 12.5 WHERE NR IN (10, 12)").arg(t));
        Recordset atA;
        open(atA, *f.a, table, 10);
        EXPECT_EQ(QStringLiteral("Za\uFFFD"), atA.text(QStringLiteral("NAZWA")));
        EXPECT_EQ(Currency::fromRaw(12), atA.money(QStringLiteral("KWOTA")));
        // in S (no key) a change checks every field; a deletion does everywhere
        atA.setValue(QStringLiteral("NR"), 20);
        atA.updateBatch();
        atA.setValue(QStringLiteral("NR"), 21);
        atA.updateBatch();
        ASSERT_TRUE(atA.locate({db::eq(QStringLiteral("NR"), 12)}));
        atA.deleteRow();
        atA.updateBatch();
        EXPECT_EQ(Value(1), f.a->scalar(QStringLiteral("SELECT CAST(NAZWA AS BLOB) = X'5A61FF' AND KWOTA = 12.5 "
                                                       "FROM %1 WHERE NR = 21")
                                            .arg(t)));
        EXPECT_EQ(2u, f.rows(table).size());
        // the same fields changed elsewhere into values that read the same: refused (the
        // refusal reads the row again, or S's drops it and it is read again, so each refusal
        // is met by a change made after it)
        f.b->exec(QStringLiteral("UPDATE %1 SET NAZWA = CAST(X'5A61FE' AS TEXT), KWOTA = 12.4 WHERE NR = 21").arg(t));
        ASSERT_TRUE(atA.locate({db::eq(QStringLiteral("NR"), 21)}));
        atA.setValue(QStringLiteral("NAZWA"), QStringLiteral("Zasadnicza"));
        atA.setValue(QStringLiteral("KWOTA"), zl(1));
        expectRefused(atA);
        atA.cancelBatch();
        if (t == QStringLiteral("S")) {
            // no key: the row the other desk changed left the recordset; read again
            EXPECT_FALSE(atA.exists({db::eq(QStringLiteral("NR"), 21)}));
            atA.requery();
        }
        f.b->exec(QStringLiteral("UPDATE %1 SET NAZWA = CAST(X'5A61FF' AS TEXT), KWOTA = 12.3 WHERE NR = 21").arg(t));
        ASSERT_TRUE(atA.locate({db::eq(QStringLiteral("NR"), 21)}));
        atA.deleteRow();
        expectRefused(atA);
        EXPECT_EQ(2u, f.rows(table).size());
    }
}

// A row of a table without a key is known by every column as read, also where it was the
// table's only row when read: a row another program put at its row id (the row deleted and
// another inserted there, or every other column changed) takes neither the clerk's change
// nor his deletion. The refused row leaves the recordset with what was pending of it, so the
// next save writes nothing over the row that stands there now.
TEST(TwoDesks, ARowAloneInATableWithoutAKeyIsKnownByEveryColumn)
{
    const QString nazwa = QStringLiteral("NAZWA");
    const char* replacements[][2] = {
        {"DELETE FROM J", "INSERT INTO J (rowid, NR, NAZWA, KWOTA) VALUES (1, 20, 'Składnik', 70000)"},
        {"UPDATE J SET NR = 20, KWOTA = 70000", nullptr},
    };
    for (const auto& replaced : replacements) {
        for (const bool deletion : {false, true}) {
            SCOPED_TRACE(std::string(replaced[0]) + (deletion ? ", deletion" : ", change"));
            TwoDesks f;
            f.a->Polecenie(QStringLiteral("CREATE TABLE J (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY)"));
            f.a->exec(QStringLiteral("INSERT INTO J (rowid, NR, NAZWA, KWOTA) VALUES (1, 10, 'Składnik', 100000)"));
            Recordset atA;
            open(atA, *f.a, "J", 10);
            if (deletion)
                atA.deleteRow();
            else
                atA.setValue(nazwa, QStringLiteral("Zmieniony")); // the one field the other row holds as read
            for (const char* sql : replaced)
                if (sql)
                    f.b->exec(QString::fromUtf8(sql));
            const std::vector<std::vector<Value>> other{{Value(20), Value("Składnik"), zl(7)}};
            ASSERT_EQ(other, f.rows("J"));

            expectRefused(atA);
            EXPECT_FALSE(atA.hasPending());
            atA.updateBatch();
            EXPECT_EQ(other, f.rows("J"));
            // read again, the other row is saved as any row
            atA.requery();
            ASSERT_TRUE(atA.locate({db::eq(QStringLiteral("NR"), 20)}));
            atA.setValue(nazwa, QStringLiteral("Zmieniony"));
            atA.updateBatch();
            EXPECT_EQ(Value("Zmieniony"), f.rows("J")[0][1]);
        }
    }
}

} // namespace
