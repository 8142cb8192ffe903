#include "DbFixture.h"

#include "db/DataError.h"
#include "db/Kind.h"
#include "db/MonthTables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

using db::Kind;
using db::Value;

namespace {

TEST(Value, ReadsAsTheProgramReadsFields)
{
    EXPECT_EQ(QStringLiteral("0,125"), Value(Currency::fromRaw(1250)).toText());
    EXPECT_EQ(QStringLiteral("12"), Value(Currency::fromUnits(12)).toText());
    EXPECT_EQ(QStringLiteral("-2,5"), Value(Currency::fromRaw(-25000)).toText());
    EXPECT_EQ(QStringLiteral("2,5"), Value(2.5).toText());
    EXPECT_EQ(QStringLiteral("05-03-2002"), Value(QDate(2002, 3, 5)).toText());
    EXPECT_EQ(QStringLiteral("007"), Value("007").toText());
    EXPECT_EQ(QString(), Value().toText());

    EXPECT_EQ(2, Value(Currency::fromRaw(25000)).toInt()); // half to even
    EXPECT_EQ(4, Value(Currency::fromRaw(35000)).toInt());
    EXPECT_EQ(2, Value(2.5).toInt());
    EXPECT_EQ(3, Value("03").toInt());
    EXPECT_EQ(0, Value("abc").toInt());
    EXPECT_EQ(Currency::fromCents(1250), Value("12,50").toMoney());
    EXPECT_EQ(QDate(2002, 3, 5), Value("2002-03-05").toDate());
    EXPECT_EQ(QDate(2002, 3, 5), Value("05-03-2002").toDate());
    EXPECT_FALSE(Value(QDate()).isDate()); // an invalid date is no value
    EXPECT_FALSE(Value("").isNull());
}

struct Conversion {
    const char* name;
    Value in;
    Kind kind;
    Value expected;
};

TEST(Value, AssignedValuesTakeTheFieldsKind)
{
    const Conversion cases[] = {
        {"decimal comma into money", Value("12,50"), Kind::Currency, Value(Currency::fromCents(1250))},
        {"whole number into money", Value(7), Kind::Currency, Value(Currency::fromUnits(7))},
        {"double into money", Value(0.1), Kind::Currency, Value(Currency::fromRaw(1000))},
        {"money into a whole number, half to even", Value(Currency::fromRaw(125000)), Kind::Integer, Value(12)},
        {"text with a leading zero into a number", Value("03"), Kind::Short, Value(3)},
        {"number into text", Value(3), Kind::Text, Value("3")},
        {"text kept exactly", Value(" "), Kind::Char, Value(" ")},
        {"text into a date, day first", Value("29-02-2000"), Kind::Date, Value(QDate(2000, 2, 29))},
        {"text into a date, year first", Value("2000-02-29"), Kind::Date, Value(QDate(2000, 2, 29))},
        {"no value stays no value", Value(), Kind::Currency, Value()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, db::convertToKind(c.in, c.kind)) << c.name;
}

TEST(Value, ValuesThatDoNotFitAreErrors)
{
    EXPECT_THROW(db::convertToKind(Value("abc"), Kind::Integer), db::DataError);
    EXPECT_THROW(db::convertToKind(Value(""), Kind::Currency), db::DataError);
    EXPECT_THROW(db::convertToKind(Value("31-02-2002"), Kind::Date), db::DataError);
    EXPECT_THROW(db::convertToKind(Value(QDate(2002, 1, 1)), Kind::Double), db::DataError);
    EXPECT_THROW(db::convertToKind(Value(40000), Kind::Short), db::DataError);
    EXPECT_THROW(db::convertToKind(Value(256), Kind::Byte), db::DataError);
}

TEST(Kind, DeclarationsReadBack)
{
    for (auto [k, size] : {std::pair{Kind::Text, 20},
                           {Kind::Char, 1},
                           {Kind::Memo, 0},
                           {Kind::Byte, 0},
                           {Kind::Short, 0},
                           {Kind::Integer, 0},
                           {Kind::Single, 0},
                           {Kind::Double, 0},
                           {Kind::Currency, 0},
                           {Kind::Date, 0}}) {
        const auto back = db::parseDeclaration(db::declaration(k, size));
        ASSERT_TRUE(back.has_value()) << db::declaration(k, size).toStdString();
        EXPECT_EQ(k, back->kind);
        EXPECT_EQ(size, back->size);
    }
    EXPECT_EQ(QStringLiteral("MEMO TEXT"), db::declaration(Kind::Memo));
    EXPECT_EQ(Kind::Short, db::parseDeclaration(QStringLiteral("Short"))->kind);
    EXPECT_EQ(15, db::parseDeclaration(QStringLiteral("text (15)"))->size);
    EXPECT_FALSE(db::parseDeclaration(QStringLiteral("YESNO")).has_value());
}

TEST(MonthTables, NamesComeFromValidatedNumbersOnly)
{
    EXPECT_EQ(QStringLiteral("PLA200203"), db::monthTableName(db::MonthTable::PLA, 2002, 3));
    EXPECT_EQ(QStringLiteral("NADGN200212"), db::monthTableName(db::MonthTable::NADGN, 2002, 12));
    EXPECT_THROW(db::monthTableName(db::MonthTable::PLA, 1899, 1), db::DataError);
    EXPECT_THROW(db::monthTableName(db::MonthTable::PLA, 10000, 1), db::DataError);
    EXPECT_THROW(db::monthTableName(db::MonthTable::PLB, 2002, 0), db::DataError);
    EXPECT_THROW(db::monthTableName(db::MonthTable::PLB, 2002, 13), db::DataError);
}

// The one check of a month table's name, by what the file gives the name: only an ordinary
// table (in whatever letter case) passes; nothing is "brak tabeli" (no refusal where the
// name may be free); a view, an index or a virtual table is named with what holds the name,
// and no module of a virtual table is asked for anything (its module missing here too).
TEST(MonthTables, OnlyAnOrdinaryTableIsTakenForAMonthTable)
{
    struct Przypadek {
        const char* nazwa;
        const char* definicja; // what the file holds, "" nothing
        const char* odmowa;    // the refusal's words, "" none
    };
    const Przypadek przypadki[] = {
        {"table", "CREATE TABLE PLA200204 (PRC_ID INTEGER, LISTA TEXT)", ""},
        {"table in small letters", "CREATE TABLE pla200204 (PRC_ID INTEGER, LISTA TEXT)", ""},
        {"nothing", "", "brak tabeli PLA200204"},
        {"view", "CREATE VIEW PLA200204 AS SELECT 1 AS PRC_ID",
         "w pliku bazy danych nazwę tabeli PLA200204 nosi widok, a nie tabela"},
        {"index", "CREATE INDEX PLA200204 ON T (a)",
         "w pliku bazy danych nazwę tabeli PLA200204 nosi indeks, a nie tabela"},
        {"virtual table", "CREATE VIRTUAL TABLE PLA200204 USING fts5(PRC_ID, LISTA)",
         "w pliku bazy danych nazwę tabeli PLA200204 nosi tabela wirtualna, a nie zwykła tabela"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // the file as another program made it: the program's connection knows no module
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
        {
            sqlite3* h = nullptr;
            ASSERT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(plik).constData(), &h));
            const QByteArray sql = QByteArray("CREATE TABLE T (a);") + p.definicja;
            const int rc = sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
            sqlite3_close(h);
            if (rc != SQLITE_OK && QByteArray(p.nazwa) == "virtual table")
                continue; // a SQLite built without fts5
            ASSERT_EQ(SQLITE_OK, rc);
        }
        auto d = db::Database::openExisting(plik);
        const QString tabela = db::monthTableName(db::MonthTable::PLA, 2002, 4);
        // the month's four tables, read once as a walk reads them: the same words, PLB200204
        // the first missing where PLA200204 passes
        try {
            db::checkMonthTables(*d, 2002, 4);
            ADD_FAILURE() << "a month without PLB200204 not refused";
        } catch (const db::DataError& e) {
            EXPECT_EQ(*p.odmowa ? QString::fromUtf8(p.odmowa) : QStringLiteral("brak tabeli PLB200204"), e.message());
        }
        if (!*p.odmowa) {
            EXPECT_TRUE(db::checkMonthTable(*d, tabela));
            EXPECT_TRUE(db::checkMonthTable(*d, tabela, true));
            continue;
        }
        try {
            db::checkMonthTable(*d, tabela);
            ADD_FAILURE() << "not refused";
        } catch (const db::DataError& e) {
            EXPECT_EQ(QString::fromUtf8(p.odmowa), e.message());
            EXPECT_EQ(*p.definicja ? tabela : QString(), e.notATable());
            EXPECT_EQ(*p.definicja ? QString() : tabela, e.missingTable());
        }
        if (!*p.definicja)
            EXPECT_FALSE(db::checkMonthTable(*d, tabela, true)) << "nothing of the name may be free";
        else
            EXPECT_THROW(db::checkMonthTable(*d, tabela, true), db::DataError);
    }
}

} // namespace
