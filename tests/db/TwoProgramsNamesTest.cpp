// A desk and another program in a second process on one file, where the other program puts a
// view with a trigger of its own under a program table's name and takes it away again between
// the desk's reading and its save: every save is judged on the names as the file holds them
// at that save, whatever the desk prepared or was refused before.
#include "RandomDesks.h"

#include "app/FullSchema.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Storage.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using db::Value;

struct Sequence {
    QString table;
    bool wal = false;
};

// What a save did: the table it refused naming (empty: stored), or another refusal's text.
QString refusedNaming(db::Recordset& rs)
{
    try {
        rs.updateBatch();
    } catch (const db::DataError& e) {
        return e.notATable().isEmpty() ? QStringLiteral("other: ") + e.message() : e.notATable();
    }
    return {};
}

} // namespace

// PRACSK (the employees) and PLACE (the month register), in the rollback journal and in the
// log: the other program makes the table a view whose INSTEAD OF trigger puts a row of its own
// into a table of its own (reading none of the desk's values); the desk's save is refused naming it; the table comes back, the desk
// opens it anew and adds a row; the view comes back before the save: refused naming it again,
// the other program's trigger never run; with the table back once more, the same save stores
// the row.
TEST(TwoProgramsNames, ASaveOverAViewPutUnderAProgramTablesNameIsRefusedEveryTime)
{
    core::registerProgramTables();
    for (const Sequence& s : {Sequence{QStringLiteral("PRACSK"), false}, Sequence{QStringLiteral("PRACSK"), true},
                              Sequence{QStringLiteral("PLACE"), false}, Sequence{QStringLiteral("PLACE"), true}}) {
        SCOPED_TRACE(s.table.toStdString() + (s.wal ? " in the log" : " in the rollback journal"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Morwik.db"));
        const QString t = s.table;
        const auto other = [&](const QString& sql) {
            EXPECT_EQ(QStringList(), desks::otherProgramRuns(path, sql)) << sql.toStdString();
        };
        other(
            QStringLiteral("PRAGMA journal_mode = %1; CREATE TABLE %2 (PRC_ID INTEGER, NAZWA TEXT);"
                           "INSERT INTO %2 VALUES (1, 'Pierwszy'); CREATE TABLE SCHOWEK (PRC_ID INTEGER, NAZWA TEXT);")
                .arg(s.wal ? QStringLiteral("WAL") : QStringLiteral("DELETE"), t));
        const QString asView =
            QStringLiteral("ALTER TABLE %1 RENAME TO %1_DANE; CREATE VIEW %1 AS SELECT * FROM %1_DANE;"
                           "CREATE TRIGGER %1_WSTAW INSTEAD OF INSERT ON %1 BEGIN INSERT INTO "
                           "SCHOWEK VALUES (0, 'z widoku'); END;")
                .arg(t);
        const QString asTable = QStringLiteral("DROP VIEW %1; ALTER TABLE %1_DANE RENAME TO %1;").arg(t);
        const auto d = db::Database::openExisting(path);
        const auto add = [&](db::Recordset& rs, int id) {
            rs.addNew();
            rs.setValue(QStringLiteral("PRC_ID"), Value(id));
            rs.setValue(QStringLiteral("NAZWA"), Value(QStringLiteral("Nowy")));
        };
        {
            db::Recordset first;
            first.openTable(*d, t);
            other(asView);
            add(first, 2);
            EXPECT_EQ(t, refusedNaming(first));
            first.cancelBatch();
        }
        other(asTable);
        db::Recordset rs;
        rs.openTable(*d, t);
        add(rs, 2);
        other(asView);
        EXPECT_EQ(t, refusedNaming(rs));
        EXPECT_EQ(Value(0), d->scalar(QStringLiteral("SELECT count(*) FROM SCHOWEK")));
        other(asTable);
        EXPECT_EQ(QString(), refusedNaming(rs));
        EXPECT_EQ(Value(0), d->scalar(QStringLiteral("SELECT count(*) FROM SCHOWEK")));
        EXPECT_EQ(Value(1), d->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PRC_ID = 2").arg(t)));
    }
}

// Another desk's commit of rows moves the file's data version, not its schema: the desk's
// next saves (an addition, a change) read none of the file's names, only what they write.
TEST(TwoProgramsNames, ASaveAfterAnotherDesksCommitOfRowsReadsNoNames)
{
    core::registerProgramTables();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Morwik.db"));
    ASSERT_EQ(QStringList(),
              desks::otherProgramRuns(path, QStringLiteral("CREATE TABLE PRACSK (PRC_ID INTEGER, NAZWA TEXT);"
                                                           "INSERT INTO PRACSK VALUES (1, 'Pierwszy');")));
    const auto desk = db::Database::openExisting(path);
    const auto otherDesk = db::Database::openExisting(path);
    db::Recordset rs;
    rs.openTable(*desk, QStringLiteral("PRACSK"));
    QStringList sent;
    sqlite3_trace_v2(
        db::detail::handleOf(*desk), SQLITE_TRACE_STMT,
        [](unsigned, void* to, void* st, void*) {
            static_cast<QStringList*>(to)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st))));
            return 0;
        },
        &sent);
    const std::function<void()> saves[] = {[&] {
                                               rs.addNew();
                                               rs.setValue(QStringLiteral("PRC_ID"), Value(2));
                                               rs.updateBatch();
                                           },
                                           [&] {
                                               ASSERT_TRUE(rs.locate({db::eq(QStringLiteral("PRC_ID"), 1)}));
                                               rs.setValue(QStringLiteral("NAZWA"), Value(QStringLiteral("Zmieniony")));
                                               rs.updateBatch();
                                           }};
    int n = 0;
    for (const auto& save : saves) {
        otherDesk->exec(QStringLiteral("INSERT INTO PRACSK VALUES (?, 'Drugie stanowisko')"), {Value(100 + n++)});
        sent.clear();
        save();
        EXPECT_FALSE(sent.isEmpty());
        for (const QString& sql : sent)
            EXPECT_FALSE(sql.contains(QLatin1String("sqlite_master")) || sql.contains(QLatin1String("table_list")))
                << sql.toStdString();
    }
    sqlite3_trace_v2(db::detail::handleOf(*desk), 0, nullptr, nullptr);
    EXPECT_EQ(Value(4), desk->scalar(QStringLiteral("SELECT count(*) FROM PRACSK")));
}
