// Two desks and another program on one file, case by case: values stored by another program
// in storage classes the program never writes itself, keys that several rows share, rows
// renumbered by a rebuild, a key moved inside one batch, the file's own triggers and views.
// Each case is judged against the file as SQLite keeps it (quote(): storage class and bytes).
#include "DbFixture.h"

#include "db/DataError.h"
#include "db/KeyedRow.h"
#include "db/Transaction.h"

#include <functional>
#include <gtest/gtest.h>

using db::Recordset;
using db::Value;

namespace {

const QString refused = QStringLiteral(
    "Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.");

Value zl(std::int64_t units) { return Value(Currency::fromUnits(units)); }

// One file, opened by two desks: `a` makes the tables with `make` before `b` opens it.
struct OneFile : dbtest::TwoConnections {
    explicit OneFile(const std::vector<QString>& make)
    {
        for (const QString& sql : make)
            a->exec(sql);
        openSecond();
    }
    // The file's rows of `table` in row id order, each column as SQLite quotes it ('' and
    // NULL, 3 and 3.0, 'Za' and X'5A61' all told apart).
    std::vector<QStringList> rows(const QString& table, const QString& columns)
    {
        QStringList quoted;
        for (const QString& c : columns.split(QLatin1Char(',')))
            quoted.append(QStringLiteral("quote(%1)").arg(c.trimmed()));
        std::vector<QStringList> out;
        for (const auto& row :
             a->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(QLatin1Char(',')), table))) {
            QStringList r;
            for (const Value& v : row)
                r.append(v.toText());
            out.push_back(r);
        }
        return out;
    }
    // Another program rebuilds `table`: a new table of the same declaration filled in the
    // reverse order of the row ids (so renumbered), its indexes made again.
    void rebuildReversed(const QString& table)
    {
        const QString create =
            b->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                .toText();
        const auto indexes = b->query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
            {table});
        db::Transaction tx(*b);
        b->exec(QStringLiteral("ALTER TABLE %1 RENAME TO STARA").arg(table));
        b->exec(create);
        b->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM STARA ORDER BY rowid DESC").arg(table));
        b->exec(QStringLiteral("DROP TABLE STARA"));
        for (const auto& index : indexes)
            b->exec(index[0].toText());
        tx.commit();
    }
};

void openAt(Recordset& rs, db::Database& d, const QString& table, const std::vector<db::Cond>& where)
{
    rs.openTable(d, table);
    ASSERT_TRUE(rs.locate(where));
}

// The save refused whole as a conflict, with its message.
void expectRefused(const std::function<void()>& save)
{
    try {
        save();
        ADD_FAILURE() << "saved";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::Conflict, e.cause()) << e.message().toStdString();
        EXPECT_EQ(refused, e.message());
    }
}

void expectRefused(Recordset& rs)
{
    expectRefused([&] { rs.updateBatch(); });
}

const QString nr = QStringLiteral("NR");
const QString ile = QStringLiteral("ILE");
const QString nazwa = QStringLiteral("NAZWA");
const QString kwota = QStringLiteral("KWOTA");

// A whole-number field holding what another program stored ('' or an empty BLOB), the other
// desk stores a number whose stored form is as near as can be to it, this desk then another
// number: refused, the other desk's number kept. A 0 stored over no value is shown alike (a
// save leaving its box alone stores it): no change to refuse over, this desk's number stored.
TEST(TwoDesksCases, ANumberStoredOverAnOddValueByTheOtherDeskRefusesTheLaterSave)
{
    struct Case {
        const char* stored; // as another program wrote it
        int atB;
    };
    for (const Case c : {Case{"''", 3}, Case{"X''", 21}, Case{"''", 0}, Case{"NULL", 0}})
        for (const bool keyed : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.stored << " then " << c.atB << (keyed ? ", register" : ", recordset"));
            const bool alike = QLatin1String(c.stored) == QLatin1String("NULL") && c.atB == 0;
            OneFile f({QStringLiteral("CREATE TABLE T (NR SHORT, ILE SHORT, NAZWA TEXT(20))"),
                       QStringLiteral("CREATE UNIQUE INDEX T_NR ON T (NR)"),
                       QStringLiteral("INSERT INTO T VALUES (1, %1, 'Pierwszy'), (2, 5, 'Drugi')").arg(c.stored)});
            const QString t = QStringLiteral("T");
            if (keyed) {
                const QString where = QStringLiteral(" WHERE NR = ?");
                db::RowBaseline atA = db::readBaseline(*f.a, t, where, {1});
                db::RowBaseline atB = db::readBaseline(*f.b, t, where, {1});
                try {
                    db::updateChecked(*f.b, t, atB, {{ile, c.atB}}, where, {1});
                } catch (const db::DataError& e) {
                    ADD_FAILURE() << "the other desk refused: " << e.message().toStdString();
                    continue;
                }
                if (alike)
                    db::updateChecked(*f.a, t, atA, {{ile, 2}}, where, {1});
                else
                    expectRefused([&] { db::updateChecked(*f.a, t, atA, {{ile, 2}}, where, {1}); });
            } else {
                Recordset atA, atB;
                openAt(atA, *f.a, t, {db::eq(nr, 1)});
                openAt(atB, *f.b, t, {db::eq(nr, 1)});
                atB.setValue(ile, c.atB);
                try {
                    atB.updateBatch();
                } catch (const db::DataError& e) {
                    ADD_FAILURE() << "the other desk refused: " << e.message().toStdString();
                    continue;
                }
                atA.setValue(ile, 2);
                if (alike)
                    atA.updateBatch();
                else
                    expectRefused(atA);
            }
            EXPECT_EQ((std::vector<QStringList>{{"1", QString::number(alike ? 2 : c.atB), "'Pierwszy'"},
                                                {"2", "5", "'Drugi'"}}),
                      f.rows(t, QStringLiteral("NR, ILE, NAZWA")));
        }
}

// A BLOB another program stored is compared as a BLOB: a row holding one in a field the save
// checks (a table without a key checks every field) is saved, again and again, and the BLOB
// stays a BLOB with its bytes; a BLOB field the desk changes takes the desk's text.
TEST(TwoDesksCases, ABlobInACheckedFieldNeverRefusesTheSaveOfItsRow)
{
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "no key");
        std::vector<QString> make = {QStringLiteral("CREATE TABLE S (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY)"),
                                     QStringLiteral("INSERT INTO S VALUES (1, X'5A61FF00', 10000), (2, X'', 20000)")};
        if (keyed)
            make.push_back(QStringLiteral("CREATE UNIQUE INDEX S_NR ON S (NR)"));
        OneFile f(make);
        const QString s = QStringLiteral("S");
        Recordset atA;
        openAt(atA, *f.a, s, {db::eq(nr, 1)});
        for (const int units : {3, 4}) {
            atA.setValue(kwota, zl(units));
            ASSERT_TRUE(atA.locate({db::eq(nr, 2)}));
            atA.setValue(kwota, zl(units));
            EXPECT_NO_THROW(atA.updateBatch());
            ASSERT_TRUE(atA.locate({db::eq(nr, 1)}));
        }
        EXPECT_EQ((std::vector<QStringList>{{"1", "X'5A61FF00'", "40000"}, {"2", "X''", "40000"}}),
                  f.rows(s, QStringLiteral("NR, NAZWA, KWOTA")));
        // the BLOB field itself, changed at this desk: stored as the desk's text
        atA.setValue(nazwa, QStringLiteral("Zasadnicza"));
        EXPECT_NO_THROW(atA.updateBatch());
        EXPECT_EQ((std::vector<QStringList>{{"1", "'Zasadnicza'", "40000"}, {"2", "X''", "40000"}}),
                  f.rows(s, QStringLiteral("NR, NAZWA, KWOTA")));
        // an empty BLOB is a value of its own (not a NULL, not ''): its row is changed and deleted
        f.b->exec(QStringLiteral("INSERT INTO S VALUES (3, X'', 30000), (4, X'', 40000)"));
        Recordset atB;
        openAt(atB, *f.b, s, {db::eq(nr, 3)});
        atB.setValue(nazwa, QStringLiteral("Trzeci"));
        EXPECT_NO_THROW(atB.updateBatch());
        ASSERT_TRUE(atB.locate({db::eq(nr, 4)}));
        atB.deleteRow();
        EXPECT_NO_THROW(atB.updateBatch());
        f.b->exec(QStringLiteral("DELETE FROM S WHERE NR > 2"));
        // changed by the other desk meanwhile: refused
        f.b->exec(QStringLiteral("UPDATE S SET NAZWA = X'00' WHERE NR = 2"));
        ASSERT_TRUE(atA.locate({db::eq(nr, 2)}));
        atA.setValue(nazwa, QStringLiteral("Premia"));
        expectRefused(atA);
    }
}

// A column declared "MEMO" alone takes numbers as numbers (SQLite's NUMERIC affinity): the
// desk's "0123" is kept as 123, and the desk's own next save is not refused by it.
TEST(TwoDesksCases, AMemoColumnOfNumericAffinityDoesNotRefuseTheDesksOwnNextSave)
{
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "no key");
        std::vector<QString> make = {QStringLiteral("CREATE TABLE M (NR SHORT, OPIS MEMO)"),
                                     QStringLiteral("INSERT INTO M VALUES (1, 'Opis')")};
        if (keyed)
            make.push_back(QStringLiteral("CREATE UNIQUE INDEX M_NR ON M (NR)"));
        OneFile f(make);
        const QString m = QStringLiteral("M");
        const QString opis = QStringLiteral("OPIS");
        Recordset atA;
        openAt(atA, *f.a, m, {db::eq(nr, 1)});
        atA.setValue(opis, QStringLiteral("0123"));
        atA.updateBatch();
        EXPECT_EQ((std::vector<QStringList>{{"1", "123"}}), f.rows(m, QStringLiteral("NR, OPIS")));
        atA.setValue(opis, QStringLiteral("0124"));
        EXPECT_NO_THROW(atA.updateBatch());
        atA.setValue(nr, 2); // a field beside it (in the table without a key every field is checked)
        EXPECT_NO_THROW(atA.updateBatch());
        EXPECT_EQ((std::vector<QStringList>{{"2", "124"}}), f.rows(m, QStringLiteral("NR, OPIS")));
    }
}

// Two rows share the values of the key the save uses (a month table's index is not unique,
// a unique index lets several rows hold NULL) and hold the same value in the changed field;
// another program rebuilds the table in another order, so each row now stands at the row id
// the other had (a VACUUM keeps the row ids of a table with an index). The save or deletion
// reaches its own row or is refused; it never lands on the other one.
TEST(TwoDesksCases, ASaveNeverLandsOnAnotherRowSharingItsKeyAfterARebuild)
{
    struct Case {
        const char* table;
        const char* index;
        const char* key; // the values the two rows share
    };
    const std::vector<Case> cases = {
        {"PLA200203", "CREATE INDEX PLA200203_KLUCZ ON PLA200203 (PRC_ID, LISTA)", "7, 1"},
        {"U", "CREATE UNIQUE INDEX U_KLUCZ ON U (PRC_ID, LISTA)", "NULL, 1"},
    };
    for (const Case& c : cases)
        for (const char* mine : {"Zasadnicza", "Premia"})
            for (const bool deleteIt : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.table << ", " << mine << (deleteIt ? ", deleted" : ", saved"));
                const QString t = QString::fromLatin1(c.table);
                OneFile f({QStringLiteral("CREATE TABLE %1 (PRC_ID INTEGER, LISTA SHORT, NAZWA TEXT(20), KWOTA "
                                          "CURRENCY)")
                               .arg(t),
                           QString::fromLatin1(c.index),
                           QStringLiteral("INSERT INTO %1 VALUES (%2, 'Zasadnicza', 10000), (%2, 'Premia', 10000)")
                               .arg(t, QString::fromLatin1(c.key))});
                const QString columns = QStringLiteral("PRC_ID, LISTA, NAZWA, KWOTA");
                Recordset atA;
                openAt(atA, *f.a, t, {db::eq(nazwa, mine)});
                f.rebuildReversed(t);
                const auto renumbered = f.rows(t, columns);
                if (deleteIt)
                    atA.deleteRow();
                else
                    atA.setValue(kwota, zl(2));
                try {
                    atA.updateBatch();
                    // its own row, and only it
                    auto expected = renumbered;
                    for (auto it = expected.begin(); it != expected.end(); ++it)
                        if ((*it)[2] == QStringLiteral("'%1'").arg(QString::fromLatin1(mine))) {
                            if (deleteIt)
                                expected.erase(it);
                            else
                                (*it)[3] = QStringLiteral("20000");
                            break;
                        }
                    EXPECT_EQ(expected, f.rows(t, columns));
                } catch (const db::DataError& e) {
                    EXPECT_EQ(common::FailureCause::Conflict, e.cause());
                    EXPECT_EQ(renumbered, f.rows(t, columns));
                }
            }
}

// A row this desk added beside another row holding its key values (one the file held, or one
// added in the same send before it); another program moves the added row to another key and
// rebuilds the table, so that the other row now stands at the added row's row id. The added
// row's save is refused: it never lands on the other row, which holds the same value in the
// changed field and, alone now, the key.
TEST(TwoDesksCases, ASaveOfAnAddedRowNeverLandsOnARowThatSharedItsKeyAfterARebuild)
{
    for (const bool inTheFile : {true, false}) {
        SCOPED_TRACE(inTheFile ? "the other row in the file" : "the other row added before it");
        const QString t = QStringLiteral("PLA200203");
        OneFile f(
            {QStringLiteral("CREATE TABLE PLA200203 (PRC_ID INTEGER, LISTA SHORT, NAZWA TEXT(20), KWOTA CURRENCY)"),
             QStringLiteral("CREATE INDEX PLA200203_KLUCZ ON PLA200203 (PRC_ID, LISTA)")});
        if (inTheFile)
            f.a->exec(QStringLiteral("INSERT INTO PLA200203 VALUES (7, 1, 'Zasadnicza', 10000)"));
        Recordset atA;
        atA.openTable(*f.a, t);
        for (const char* name : {"Zasadnicza", "Premia"}) {
            if (inTheFile && QLatin1String(name) == QLatin1String("Zasadnicza"))
                continue;
            atA.addNew();
            atA.setValue(QStringLiteral("PRC_ID"), 7);
            atA.setValue(QStringLiteral("LISTA"), 1);
            atA.setValue(nazwa, QString::fromLatin1(name));
            atA.setValue(kwota, zl(1));
        }
        atA.updateBatch();
        f.b->exec(QStringLiteral("UPDATE PLA200203 SET PRC_ID = 9 WHERE NAZWA = 'Premia'"));
        f.rebuildReversed(t);
        const QString columns = QStringLiteral("PRC_ID, LISTA, NAZWA, KWOTA");
        const auto renumbered = f.rows(t, columns);
        ASSERT_TRUE(atA.locate({db::eq(nazwa, "Premia")}));
        atA.setValue(kwota, zl(2));
        expectRefused(atA);
        EXPECT_EQ(renumbered, f.rows(t, columns));
    }
}

// A table keyed by its row id (INTEGER PRIMARY KEY): one batch moves row 1 onto the key 2 of
// a row the other desk deleted, and changes that deleted row too. The deleted row's change
// cannot be stored: the batch is refused whole, row 1 kept as it was.
TEST(TwoDesksCases, ABatchMovingARowOntoTheKeyOfARowDeletedElsewhereIsRefusedWhole)
{
    for (const bool movedFirst : {true, false}) {
        SCOPED_TRACE(movedFirst ? "moved, then the deleted row changed" : "the deleted row changed, then moved");
        OneFile f({QStringLiteral("CREATE TABLE K (ID INTEGER PRIMARY KEY, NAZWA TEXT(20), KWOTA CURRENCY)"),
                   QStringLiteral("INSERT INTO K VALUES (1, 'Jeden', 10000), (2, 'Dwa', 20000)")});
        const QString k = QStringLiteral("K");
        const QString id = QStringLiteral("ID");
        Recordset atA;
        atA.openTable(*f.a, k);
        f.b->exec(QStringLiteral("DELETE FROM K WHERE ID = 2"));
        // found by its name: once row 1 shows the key 2 too, a search by the key meets row 1
        const auto change = [&] {
            ASSERT_TRUE(atA.locate({db::eq(nazwa, "Dwa")}));
            atA.setValue(nazwa, QStringLiteral("Dwa zmieniony"));
        };
        if (!movedFirst)
            change();
        ASSERT_TRUE(atA.locate({db::eq(nazwa, "Jeden")}));
        atA.setValue(id, 2);
        atA.setValue(kwota, zl(3));
        if (movedFirst)
            change();
        expectRefused(atA);
        EXPECT_EQ((std::vector<QStringList>{{"1", "'Jeden'", "10000"}}), f.rows(k, QStringLiteral("ID, NAZWA, KWOTA")));
    }
}

// The file's own trigger or view calling a function of the program's name: every save or
// reading through it fails as an error of the data layer, the file left as it was; the
// program goes on.
TEST(TwoDesksCases, AFilesTriggerOrViewCallingTheProgramsFunctionIsAnErrorNotACrash)
{
    for (const char* call : {"morwik_row_hash()", "morwik_row_hash(NEW.NR)", "morwik_row_hash(0, NEW.NR, NEW.NAZWA)"}) {
        SCOPED_TRACE(call);
        OneFile f({QStringLiteral("CREATE TABLE P (NR SHORT, NAZWA TEXT(20))"),
                   QStringLiteral("CREATE UNIQUE INDEX P_NR ON P (NR)"),
                   QStringLiteral("INSERT INTO P VALUES (1, 'Jeden'), (2, 'Dwa')")});
        const QString p = QStringLiteral("P");
        Recordset atA;
        openAt(atA, *f.a, p, {db::eq(nr, 1)});
        db::RowBaseline row = db::readBaseline(*f.a, p, QStringLiteral(" WHERE NR = ?"), {2});
        f.b->exec(QStringLiteral("CREATE TRIGGER P_ZMIANA AFTER UPDATE ON P BEGIN SELECT %1; END")
                      .arg(QString::fromLatin1(call)));
        atA.setValue(nazwa, QStringLiteral("Zmieniony"));
        EXPECT_THROW(atA.updateBatch(), db::DataError);
        EXPECT_THROW(db::updateChecked(*f.a, p, row, {{nazwa, "Zmieniony"}}, QStringLiteral(" WHERE NR = ?"), {2}),
                     db::DataError);
        EXPECT_EQ((std::vector<QStringList>{{"1", "'Jeden'"}, {"2", "'Dwa'"}}), f.rows(p, QStringLiteral("NR, NAZWA")));
    }
    OneFile f({QStringLiteral("CREATE TABLE P (NR SHORT, NAZWA TEXT(20))"),
               QStringLiteral("CREATE VIEW V AS SELECT NR, morwik_row_hash(0, NR) AS H FROM P")});
    Recordset rs;
    EXPECT_THROW(rs.openQuery(*f.a, QStringLiteral("SELECT * FROM V")), db::DataError);
    EXPECT_THROW(f.a->query(QStringLiteral("SELECT * FROM V")), db::DataError);
}

// A query whose named parameters do not match the values given is refused as
// Database::query refuses it; one that matches reads as there.
TEST(TwoDesksCases, AQueryRecordsetRefusesATextWhoseParametersDoNotMatch)
{
    const QString sql = QStringLiteral("SELECT :aé -- :a");
    auto d = db::Database::openMemory();
    for (const std::vector<Value>& params : {std::vector<Value>{}, std::vector<Value>{1, 2}}) {
        SCOPED_TRACE(params.size());
        Recordset rs;
        try {
            rs.openQuery(*d, sql, params);
            ADD_FAILURE() << "opened";
        } catch (const db::DataError& e) {
            EXPECT_EQ(QStringLiteral("Liczba wartości nie zgadza się z liczbą znaków ?"), e.message());
        }
        EXPECT_FALSE(rs.isOpen());
        EXPECT_THROW(d->query(sql, params), db::DataError);
    }
    Recordset rs;
    rs.openQuery(*d, sql, {7});
    ASSERT_EQ(1, rs.recordCount());
    EXPECT_EQ(Value(7), rs.value(0));
}

// Guards. The key is the row's identity: after a rebuild that renumbers the rows and keeps
// the unique index, a save or deletion reaches the row of its key or is refused, even where
// the row now standing at its row id holds the same values in the changed fields.
TEST(TwoDesksCases, TheKeyIsTheRowsIdentityAfterARebuildThatKeepsTheIndexes)
{
    for (const bool deleteIt : {false, true}) {
        SCOPED_TRACE(deleteIt ? "deleted" : "saved");
        OneFile f({QStringLiteral("CREATE TABLE P (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY)"),
                   QStringLiteral("CREATE UNIQUE INDEX P_NR ON P (NR)"),
                   QStringLiteral("INSERT INTO P VALUES (10, 'Zasadnicza', 10000), (11, 'Premia', 10000)")});
        const QString p = QStringLiteral("P");
        const QString columns = QStringLiteral("NR, NAZWA, KWOTA");
        Recordset atA;
        openAt(atA, *f.a, p, {db::eq(nr, 10)});
        const QString where = QStringLiteral(" WHERE NR = ?");
        db::RowBaseline row = db::readBaseline(*f.a, p, where, {10});
        f.rebuildReversed(p);
        const auto renumbered = f.rows(p, columns);
        ASSERT_EQ((std::vector<QStringList>{{"11", "'Premia'", "10000"}, {"10", "'Zasadnicza'", "10000"}}), renumbered);
        const auto judge = [&](const std::function<void()>& save) {
            try {
                save();
                auto expected = renumbered;
                if (deleteIt)
                    expected.erase(expected.begin() + 1);
                else
                    expected[1][2] = QStringLiteral("20000");
                EXPECT_EQ(expected, f.rows(p, columns));
            } catch (const db::DataError& e) {
                EXPECT_EQ(common::FailureCause::Conflict, e.cause());
                EXPECT_EQ(renumbered, f.rows(p, columns));
            }
        };
        if (deleteIt) {
            atA.deleteRow();
        } else {
            atA.setValue(kwota, zl(2));
        }
        judge([&] { atA.updateBatch(); });
        // a register's row read by its key: the same, the row now at its row id untouched
        const auto atRegister = f.rows(p, columns);
        try {
            db::updateChecked(*f.a, p, row, {{nazwa, "Premia zmieniona"}}, where, {10});
            auto expected = atRegister;
            ASSERT_EQ(2u, expected.size());
            expected[1][1] = QStringLiteral("'Premia zmieniona'");
            EXPECT_EQ(expected, f.rows(p, columns));
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::Conflict, e.cause());
            EXPECT_EQ(atRegister, f.rows(p, columns));
        }
    }
}

// Values the reading converts (money kept as a real by another program, a date in another
// text form, a text whose bytes are no UTF-8): the desk's own saves of those very fields, one
// after another, are never refused, and each stores the desk's value.
TEST(TwoDesksCases, ADesksOwnLaterSaveOfAValueTheReadingConvertedIsNotRefused)
{
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "no key");
        std::vector<QString> make = {
            QStringLiteral("CREATE TABLE P (NR SHORT, NAZWA TEXT(20), KWOTA CURRENCY, DATA DATE)"),
            QStringLiteral("INSERT INTO P VALUES (1, CAST(X'5A61FF' AS TEXT), 12.5, '15-03-2002')")};
        if (keyed)
            make.push_back(QStringLiteral("CREATE UNIQUE INDEX P_NR ON P (NR)"));
        OneFile f(make);
        const QString p = QStringLiteral("P");
        const QString data = QStringLiteral("DATA");
        Recordset atA;
        openAt(atA, *f.a, p, {db::eq(nr, 1)});
        EXPECT_EQ(QDate(2002, 3, 15), atA.date(data));
        atA.setValue(kwota, zl(1));
        EXPECT_NO_THROW(atA.updateBatch());
        atA.setValue(data, QDate(2002, 3, 16));
        EXPECT_NO_THROW(atA.updateBatch());
        atA.setValue(nazwa, QStringLiteral("Zażółć"));
        atA.setValue(kwota, zl(2));
        EXPECT_NO_THROW(atA.updateBatch());
        EXPECT_EQ((std::vector<QStringList>{{"1", "'Zażółć'", "20000", "'2002-03-16'"}}),
                  f.rows(p, QStringLiteral("NR, NAZWA, KWOTA, DATA")));
        // through a register's row: the same
        f.b->exec(QStringLiteral("UPDATE P SET NAZWA = CAST(X'5A61FF' AS TEXT), KWOTA = 12.5, DATA = '15-03-2002'"));
        const QString where = QStringLiteral(" WHERE NR = ?");
        db::RowBaseline row = db::readBaseline(*f.a, p, where, {1});
        EXPECT_NO_THROW(db::updateChecked(*f.a, p, row, {{kwota, zl(1)}}, where, {1}));
        EXPECT_NO_THROW(db::updateChecked(*f.a, p, row, {{kwota, zl(2)}, {data, QDate(2002, 3, 16)}}, where, {1}));
        EXPECT_NO_THROW(db::updateChecked(*f.a, p, row, {{nazwa, "Zażółć"}, {data, QDate(2002, 3, 17)}}, where, {1}));
        EXPECT_EQ((std::vector<QStringList>{{"1", "'Zażółć'", "20000", "'2002-03-17'"}}),
                  f.rows(p, QStringLiteral("NR, NAZWA, KWOTA, DATA")));
    }
}

} // namespace

// A row of a table without a key read under a condition that leaves its twin out (the next row,
// differing only in S, which the desk writes only where the file still holds it as read): the
// other desk deletes the row, or changes its S, and runs VACUUM, which gives the twin the row's
// id where the row is gone. The desk's save of A is refused, or stored in its own row; the twin
// is never written.
TEST(TwoDesksCases, ASaveOfARowWhoseTwinItsConditionLeftOutNeverLandsOnTheTwin)
{
    const char* conditions[] = {"S = 1", "rowid = 2", "B = 1 AND A = 'x' AND S < 2"};
    for (const char* condition : conditions)
        for (const bool deleted : {true, false}) {
            SCOPED_TRACE(std::string(condition) + (deleted ? ", the row deleted" : ", its S changed"));
            OneFile f({QStringLiteral("CREATE TABLE T (A TEXT(10), B SHORT, S SHORT)"),
                       QStringLiteral("INSERT INTO T VALUES ('y', 2, 3), ('x', 1, 1), ('x', 1, 7)")});
            db::Recordset rs;
            rs.openTable(*f.a, QStringLiteral("T"), QString::fromLatin1(condition));
            ASSERT_FALSE(rs.eof());
            ASSERT_EQ(Value(1), rs.value(QStringLiteral("S")));
            f.b->exec(deleted ? QStringLiteral("DELETE FROM T WHERE rowid = 2")
                              : QStringLiteral("UPDATE T SET S = 5 WHERE rowid = 2"));
            f.b->exec(QStringLiteral("VACUUM"));
            rs.setValue(QStringLiteral("A"), Value(QStringLiteral("z")));
            rs.setValue(QStringLiteral("S"), Value(2), db::Write::IfStillAsRead);
            bool stored = true;
            try {
                rs.updateBatch();
            } catch (const db::DataError& e) {
                EXPECT_EQ(common::FailureCause::Conflict, e.cause());
                stored = false;
            }
            const auto rows = f.rows(QStringLiteral("T"), QStringLiteral("A, B, S"));
            // the twin as it was, and the desk's A only ever in its own row
            EXPECT_EQ(1, std::count(rows.begin(), rows.end(), QStringList{"'x'", "1", "7"}));
            for (const QStringList& r : rows)
                if (r[0] == QLatin1String("'z'"))
                    EXPECT_TRUE(stored && !deleted && r[2] == QLatin1String("5")) << r.join(',').toStdString();
        }
}
