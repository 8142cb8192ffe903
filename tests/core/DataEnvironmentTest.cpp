/*
 * Tests core::DataEnvironment, which holds 27 data commands reachable by index or by
 * case-insensitive name, each with its own recordset over the test database. Table commands open
 * writable through openIfClosed, which reports false instead of throwing when their table is
 * missing, and their writes join the main connection's transaction. Shaped commands carry one
 * child command with field relations. DataCommand checks each text it is given, whether from a
 * definition or from setCommandText: a computed select item must carry a declared alias. A refused
 * text throws and leaves the command as it was.
 */
#include "core/DataEnvironment.h"

#include "support/QtPrinters.h"
#include "config/modKonfig.h"
#include "app/FullSchema.h"
#include "core/Rozne.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<db::Database> bazaBezUzytkownikow()
{
    std::vector<db::TableDef> tabele;
    // Builds a database of the full schema without UZYTKOWNICY, matched case-insensitively.
    for (auto& t : core::fullSchema())
        if (t.name.compare(QStringLiteral("UZYTKOWNICY"), Qt::CaseInsensitive) != 0)
            tabele.push_back(t);
    return testdb::with(tabele);
}

} // namespace

TEST(DataEnvironment, CommandsByPlaceAndByName)
{
    auto db = testdb::full();
    core::DataEnvironment de(*db);
    struct Row {
        int index;
        const char* name;
    };
    // An index and a name, in any case, lead to the same command object, whose recordset is named
    // "rs" plus the command name.
    for (const Row& r : {Row{21, "KON"}, Row{22, "KALENDARZ"}, Row{27, "UZYTKOWNICY"}}) {
        core::DataCommand& c = de.command(r.index);
        EXPECT_EQ(QString::fromLatin1(r.name), c.name());
        EXPECT_EQ(&c, &de.command(QString::fromLatin1(r.name).toLower()));
        EXPECT_EQ(QStringLiteral("rs") + c.name(), c.rs().name());
        EXPECT_EQ(core::CommandKind::Table, c.def().kind);
        EXPECT_EQ(core::LockMode::BatchOptimistic, c.def().lock);
    }
    // The members rsKON, rsKALENDARZ and rsUZYTKOWNICY are the recordsets of commands 21, 22 and
    // 27.
    EXPECT_EQ(&de.rsKON, &de.command(21).rs());
    EXPECT_EQ(&de.rsKALENDARZ, &de.command(22).rs());
    EXPECT_EQ(&de.rsUZYTKOWNICY, &de.command(27).rs());
    // An index beyond 27 or an unknown name throws DataError.
    EXPECT_THROW(de.command(28), db::DataError);
    EXPECT_THROW(de.command(QStringLiteral("NIEMA")), db::DataError);
}

TEST(DataEnvironment, TableCommandsOpenWritableWhenClosed)
{
    auto db = testdb::full();
    core::DataEnvironment de(*db);
    core::DataCommand& kon = de.command(QStringLiteral("KON"));
    EXPECT_FALSE(de.rsKON.isOpen());
    // openIfClosed opens the table writable; the query below shows that the row written through
    // updateBatch reaches the table.
    ASSERT_TRUE(kon.openIfClosed());
    de.rsKON.addNew();
    de.rsKON.setValue(QStringLiteral("Num"), 5);
    de.rsKON.setValue(QStringLiteral("Wart"), QStringLiteral("1,2"));
    de.rsKON.updateBatch();
    EXPECT_TRUE(kon.openIfClosed()); // an open recordset is used as it is: the row is still current
    EXPECT_TRUE(de.rsKON.onRow());
    // open() on an already open command throws instead of reopening it.
    EXPECT_THROW(kon.open(), db::DataError);

    EXPECT_EQ(QStringLiteral("1,2"), db->scalar(QStringLiteral("SELECT Wart FROM KON WHERE Num = 5")).toText());
    de.closeAll();
    EXPECT_FALSE(de.rsKON.isOpen());
}

TEST(DataEnvironment, UsersCommandStaysClosedWithoutItsTable)
{
    auto db = bazaBezUzytkownikow();
    core::DataEnvironment de(*db);
    // Without its table the users command returns false and stays closed; once the table exists,
    // the same command opens.
    EXPECT_FALSE(de.command(27).openIfClosed());
    EXPECT_FALSE(de.rsUZYTKOWNICY.isOpen());

    db->Polecenie(QStringLiteral("CREATE TABLE UZYTKOWNICY (Nazwa TEXT(50), haslo TEXT(50), Typ SHORT)"));
    ASSERT_TRUE(de.command(27).openIfClosed());
    de.rsUZYTKOWNICY.addNew();
    de.rsUZYTKOWNICY.setValue(QStringLiteral("Nazwa"), QStringLiteral("Admin"));
    de.rsUZYTKOWNICY.setValue(QStringLiteral("Typ"), 0);
    de.rsUZYTKOWNICY.updateBatch();
    EXPECT_EQ(1, db->scalar(QStringLiteral("SELECT COUNT(*) FROM UZYTKOWNICY")).toInt());
}

TEST(DataEnvironment, WritesJoinTheMainConnectionsTransaction)
{
    auto db = testdb::full();
    core::DataEnvironment de(*db);
    de.command(21).openIfClosed();
    {
        db::Transaction t(*db);
        // ZapiszStala writes through rsKON inside a transaction on the same database: the write is
        // visible inside and gone once the transaction ends without a commit.
        config::ZapiszStala(de.rsKON, 700, config::Wartosc(true));
        EXPECT_EQ(1, db->scalar(QStringLiteral("SELECT COUNT(*) FROM KON")).toInt());
    } // rolled back
    EXPECT_EQ(0, db->scalar(QStringLiteral("SELECT COUNT(*) FROM KON")).toInt());
}

TEST(UsunieteHaslo, ReadsSetting998AndAddsItsRowWhenMissing)
{
    auto db = testdb::full();
    core::DataEnvironment de(*db);
    // With no row 998, the call returns empty text and adds that row with an empty value that is
    // not NULL.
    EXPECT_EQ(QString(), core::UsunieteHaslo(de));
    EXPECT_EQ(QString(), db->scalar(QStringLiteral("SELECT Wart FROM KON WHERE Num = 998")).toText());
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT Wart FROM KON WHERE Num = 998")).isNull());

    db->exec(QStringLiteral("UPDATE KON SET Wart = ? WHERE Num = 998"), {QStringLiteral("Kowalski")});
    // After the direct update and closeAll, the call returns the new value.
    de.closeAll();
    EXPECT_EQ(QStringLiteral("Kowalski"), core::UsunieteHaslo(de));
}

namespace {

using core::CommandKind;
using core::LockMode;

// A command of the tests' own, over tables the test creates.
core::CommandDef testCommand(const QString& text, std::vector<db::FieldInfo> computed = {})
{
    // A command with index 99 and name Testowe; every field not named keeps its default.
    return {.index = 99, .name = QStringLiteral("Testowe"), .baseText = text, .computed = std::move(computed)};
}

} // namespace

TEST(DataEnvironment, TheCollectionHoldsTheTwentySevenCommands)
{
    struct Row {
        int index;
        const char* name;
        CommandKind kind;
        LockMode lock;
    };
    const Row rows[] = {
        {1, "ListaPrac", CommandKind::Query, LockMode::ReadOnly},
        {2, "UmowaOPrac", CommandKind::Query, LockMode::ReadOnly},
        {3, "ListaObecnosci", CommandKind::Table, LockMode::ReadOnly},
        {4, "SwiadectwoPracy", CommandKind::Query, LockMode::ReadOnly},
        {5, "TEMP", CommandKind::Query, LockMode::ReadOnly},
        {6, "KartaUrl", CommandKind::Query, LockMode::BatchOptimistic},
        {7, "KartaPrac", CommandKind::Query, LockMode::ReadOnly},
        {8, "ListaPlac", CommandKind::Shaped, LockMode::ReadOnly},
        {9, "ListaPlac2", CommandKind::Query, LockMode::ReadOnly},
        {10, "ListaPlac3", CommandKind::Query, LockMode::ReadOnly},
        {11, "PIT4", CommandKind::Query, LockMode::ReadOnly},
        {12, "PIT11", CommandKind::Query, LockMode::ReadOnly},
        {13, "UZL", CommandKind::Query, LockMode::ReadOnly},
        {14, "UOD", CommandKind::Query, LockMode::ReadOnly},
        {15, "PRZELEW", CommandKind::Query, LockMode::ReadOnly},
        {16, "HON", CommandKind::Query, LockMode::ReadOnly},
        {17, "UODRACH", CommandKind::Query, LockMode::ReadOnly},
        {18, "UZLRACH", CommandKind::Query, LockMode::ReadOnly},
        {19, "ZbiorowkaMies", CommandKind::Query, LockMode::ReadOnly},
        {20, "UMOP", CommandKind::Query, LockMode::ReadOnly},
        {21, "KON", CommandKind::Table, LockMode::BatchOptimistic},
        {22, "KALENDARZ", CommandKind::Table, LockMode::BatchOptimistic},
        {23, "PIT40", CommandKind::Query, LockMode::ReadOnly},
        {24, "LstObecnosci", CommandKind::Shaped, LockMode::ReadOnly},
        {25, "KARTAEW", CommandKind::Shaped, LockMode::ReadOnly},
        {26, "PIT8B", CommandKind::Query, LockMode::ReadOnly},
        {27, "UZYTKOWNICY", CommandKind::Table, LockMode::BatchOptimistic},
    };
    auto db = testdb::full();
    core::DataEnvironment de(*db);
    // The registry holds exactly 27 commands, and each is also found by its upper-case name.
    ASSERT_EQ(std::size(rows), de.commands().size());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        core::DataCommand& c = de.command(r.index);
        EXPECT_EQ(QString::fromLatin1(r.name), c.name());
        EXPECT_EQ(&c, &de.command(QString::fromLatin1(r.name).toUpper()));
        EXPECT_EQ(r.kind, c.def().kind);
        EXPECT_EQ(r.lock, c.def().lock);
        // A command has exactly one child only when it is shaped.
        EXPECT_EQ(r.kind == CommandKind::Shaped, c.def().children.size() == 1);
    }
    // Three base texts are checked as written: command 19 reads TEMP and command 6 the leave card,
    // both ordered by NR.
    EXPECT_EQ(QStringLiteral("SELECT IMIE_1, NAZ FROM PRACDP;"), de.command(2).commandText());
    EXPECT_EQ(QStringLiteral("SELECT * FROM TEMP ORDER BY NR"), de.command(19).commandText());
    EXPECT_EQ(QStringLiteral("SELECT * FROM KARTAURL ORDER BY NR"), de.command(6).commandText());
}

TEST(DataEnvironment, ShapedCommandsRelateTheirChildCommands)
{
    struct Row {
        const char* parent;
        const char* child;
        const char* source;
        QStringList fields;
    };
    const Row rows[] = {
        {"ListaPlac", "Command1", "SELECT * FROM DRUKLP ORDER BY POZ", {"PRC_ID", "LISTA"}},
        {"LstObecnosci", "LstObecnosci2", "SELECT * FROM LSTOBEC2 ORDER BY IDPOZ, DZIEN", {"IDPOZ"}},
        {"KARTAEW", "KARTAEW2", "SELECT * FROM KAREW2", {"PRCID"}},
    };
    auto db = testdb::full();
    core::DataEnvironment de(*db);
    for (const Row& r : rows) {
        const core::CommandDef& def = de.command(QString::fromLatin1(r.parent)).def();
        ASSERT_EQ(1u, def.children.size());
        const core::ChildCommandDef& child = def.children.front();
        EXPECT_EQ(QString::fromLatin1(r.child), child.name);
        EXPECT_EQ(QString::fromLatin1(r.source), child.source);
        QStringList pairs;
        for (const auto& rel : child.relations)
            pairs << (rel.parentField == rel.childField ? rel.parentField
                                                        : rel.parentField + QStringLiteral("->") + rel.childField);
        EXPECT_EQ(r.fields, pairs);
        EXPECT_EQ(QStringLiteral("rs") + child.name, de.command(QString::fromLatin1(r.parent)).childRs().name());
    }
    // Asking a command with no child for its child recordset throws.
    EXPECT_THROW(de.command(2).childRs(), db::DataError);
}

TEST(DataEnvironment, CommandsOfUnwrittenOrRetiredPrintoutsDoNotOpen)
{
    auto db = testdb::full();
    core::DataEnvironment de(*db);
    // `ListaObecnosci` reads a table the program never creates.
    EXPECT_FALSE(db->tableExists(QStringLiteral("STRUKTB")));
    // openIfClosed reports false rather than throwing when the command's table is absent.
    EXPECT_FALSE(de.command(3).openIfClosed());
    // A printout not written yet has no text: opening says so and leaves the command closed.
    try {
        de.command(QStringLiteral("ListaPlac2")).open();
        ADD_FAILURE() << "opened without a text";
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ListaPlac2"))) << e.message().toStdString();
    }
    EXPECT_FALSE(de.command(9).rs().isOpen());
    // The base texts over the employee tables open as they are, columns in select order.
    ASSERT_TRUE(de.command(4).open());
    QStringList names;
    // Names are uppercased so the check ignores the case the database reports.
    for (int i = 0; i < de.command(4).rs().fieldCount(); ++i)
        names << de.command(4).rs().fieldInfo(i).name.toUpper();
    EXPECT_EQ(QStringList({"IMIE_1", "NAZ", "IMIE_OJ", "IMIE_MAT"}), names);
    EXPECT_TRUE(de.command(2).open());
}

TEST(DataCommand, ComputedColumnsMustBeNamedAndDeclared)
{
    auto db = testdb::full();
    // The definition declares Expr1002 and SUMA1 as currency and Expr1000 as integer.
    const core::CommandDef def =
        testCommand(QStringLiteral("SELECT 1 AS Expr1000"), {{QStringLiteral("Expr1002"), db::Kind::Currency, 0},
                                                             {QStringLiteral("Expr1000"), db::Kind::Integer, 0},
                                                             {QStringLiteral("SUMA1"), db::Kind::Currency, 0}});
    core::DataCommand c(*db, def);
    struct Row {
        const char* text;
        bool accepted;
    };
    // Accepted: plain, qualified, starred, bracketed or renamed columns, and computed items,
    // subqueries included, given an AS alias that is declared, in any case. Refused: a computed
    // item with no alias, with an alias written without AS, or with an undeclared alias.
    // Expressions in WHERE are not checked.
    const Row rows[] = {
        {"SELECT a, b, x+y AS Expr1002 FROM T", true},
        {"SELECT a, b, x+y AS expr1002 FROM T", true},
        {"SELECT DISTINCT T.a, U.*, *, [b c], b AS Inna FROM T, U", true},
        {"SELECT SUM(x) AS SUMA1, (SELECT COUNT(*) FROM U) AS Expr1000 FROM T;", true},
        {"SELECT a, b, x+y FROM T", false},
        {"SELECT a, COUNT(*) FROM T", false},
        {"SELECT a, 1.5 FROM T", false},
        {"SELECT a, 'tekst' FROM T", false},
        {"SELECT a, x+y Expr1001 FROM T", false},
        {"SELECT a, x+y AS Expr1001 FROM T", false}, // no kind declared for it
        {"SELECT a, b FROM T WHERE x + y > 0", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const QString text = QString::fromUtf8(r.text);
        if (r.accepted) {
            c.setCommandText(text);
            EXPECT_EQ(text, c.commandText());
        } else {
            // A refused text throws and keeps the previous text with no parameters, even though a
            // parameter came with it.
            c.setCommandText(QStringLiteral("SELECT 1 AS Expr1000"));
            EXPECT_THROW(c.setCommandText(text, {1}), db::DataError);
            EXPECT_EQ(QStringLiteral("SELECT 1 AS Expr1000"), c.commandText());
            EXPECT_TRUE(c.parameters().empty());
        }
    }
    // The registry refuses such a text in a command definition as well.
    EXPECT_THROW(core::DataCommand(*db, testCommand(QStringLiteral("SELECT PRC_ID, 2 * PRC_ID FROM PRACDP"))),
                 db::DataError);
}

TEST(DataCommand, AnExprColumnStandsAtItsOwnPosition)
{
    auto db = testdb::full();
    const core::CommandDef def = testCommand(QStringLiteral("SELECT PRC_ID, Naz || Imie_1 AS Expr1002 FROM PRACDP"),
                                             {{QStringLiteral("Expr1002"), db::Kind::Text, 0}});
    core::DataCommand c(*db, def);
    // The definition's text passes construction, but open fails while Expr1002 is the second
    // column and succeeds once it is the third.
    EXPECT_THROW(c.open(), db::DataError); // Expr1002 is the second column, position 1
    EXPECT_FALSE(c.rs().isOpen());
    c.setCommandText(QStringLiteral("SELECT PRC_ID, Naz, Naz || Imie_1 AS Expr1002 FROM PRACDP"));
    EXPECT_TRUE(c.open());
}

TEST(DataCommand, TheLeaveCardWritesThroughItsCommand)
{
    auto db = testdb::full();
    // The table starts with twelve rows; deleting them leaves only the two rows inserted here, out
    // of order.
    db->exec(QStringLiteral("DELETE FROM KARTAURL")); // the twelve months the table starts with
    db->exec(QStringLiteral("INSERT INTO KARTAURL (NR, NAZWA) VALUES (2, 'drugi'), (1, 'pierwszy')"));
    core::DataEnvironment de(*db);
    core::DataCommand& karta = de.command(QStringLiteral("KartaUrl"));
    ASSERT_TRUE(karta.open());
    db::Recordset& rs = karta.rs();
    EXPECT_TRUE(rs.isWritable());
    // The first row is NR 1 because the command orders by NR.
    EXPECT_EQ(QStringLiteral("pierwszy"), rs.text(QStringLiteral("NAZWA"))); // ORDER BY NR
    rs.addNew();
    rs.setValue(QStringLiteral("NR"), 3);
    rs.setValue(QStringLiteral("NAZWA"), QStringLiteral("trzeci"));
    rs.updateBatch();
    EXPECT_EQ(3, db->scalar(QStringLiteral("SELECT COUNT(*) FROM KARTAURL")).toInt());

    // A condition with a bound value keeps the rows writable.
    karta.close();
    karta.setCommandText(QStringLiteral("SELECT * FROM KARTAURL WHERE NAZWA <> ? ORDER BY NR"),
                         {QStringLiteral("drugi")});
    ASSERT_TRUE(karta.open());
    // The bound value leaves out "drugi", which keeps rows 1 and 3.
    EXPECT_EQ(2, karta.rs().recordCount());
    EXPECT_TRUE(karta.rs().isWritable());
}
