// The door of the file's numbers at every opening of the program's file: a key column declared
// without a number kind is refused in a sentence of its own, a blob where no index leads the
// column is found, the tables are those SQLite loaded whatever the file's list says of them,
// and after the set-up tool a number another program writes as a text is stored as the number.
#include "app/FullSchema.h"
#include "core/NowyRekord.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "db/NumberKeys.h"
#include "db/Schema.h"
#include "support/BezTypow.h"
#include "support/NarzedzieUstawien.h"
#include "support/PlikInnegoProgramu.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using db::Value;

class DrzwiLiczb : public ::testing::Test {
protected:
    // A fresh file of five employees (each case of a table starts it again).
    void SetUp() override
    {
        for (const QString& koniec : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(plik + koniec);
        auto d = testdb::fullFile(plik);
        for (int nr = 1; nr <= 5; ++nr) {
            d->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (?, 'Nowak')"), {nr});
            d->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID) VALUES (?)"), {nr});
            d->exec(QStringLiteral("INSERT INTO M_PRACY (MP_ID, Nazwa) VALUES (?, 'Biuro')"), {nr});
        }
    }
    // The file as another program changes it: a connection without the program's door.
    void innyProgram(const std::function<void(db::Database&)>& zmiana)
    {
        auto d = db::Database::openExisting(plik);
        zmiana(*d);
    }
    // The program's opening's refusal, or "" where it opens.
    QString odmowa()
    {
        try {
            core::openProgramFile(plik);
        } catch (const db::DataError& e) {
            EXPECT_EQ(e.kind(), db::DataError::Kind::DoorRefused) << e.message().toStdString();
            return e.message();
        }
        return {};
    }
    QTemporaryDir folder;
    QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
};

// The workplaces' table made anew by another program with its key declared `deklaracja`
// and holding `wartosci` (SQL's VALUES rows), or empty.
QStringList miejscaJako(const QString& deklaracja, const QString& wartosci, const QString& opcje = {})
{
    QStringList p{QStringLiteral("DROP TABLE M_PRACY"),
                  QStringLiteral("CREATE TABLE M_PRACY (MP_ID %1, Nazwa TEXT)%2").arg(deklaracja, opcje)};
    if (!wartosci.isEmpty())
        p << QStringLiteral("INSERT INTO M_PRACY (MP_ID) VALUES %1").arg(wartosci);
    return p;
}

// A key column whose declared type gives no number affinity by SQLite's rule is refused at the
// opening, whatever numbers it holds: the table, the column, its declaration, and the tool's
// command.
TEST_F(DrzwiLiczb, AKeyColumnWithoutANumberKindIsRefusedAtTheOpeningInASentenceOfItsOwn)
{
    struct Przypadek {
        const char* nazwa;
        std::function<void(db::Database&)> zmiana;
        QString tabela, pole, deklaracja;
    };
    const QString bezTypu = QStringLiteral("bez zadeklarowanego typu");
    const auto polecenia = [this](const QStringList& p) {
        return [this, p](db::Database&) { testy::wykonajWPliku(plik, p); };
    };
    const QString miejsca = QStringLiteral("M_PRACY"), mpId = QStringLiteral("MP_ID");
    const std::vector<Przypadek> przypadki = {
        {"untyped holding integers", polecenia(miejscaJako({}, QStringLiteral("(1), (2)"))), miejsca, mpId, bezTypu},
        {"untyped holding reals", polecenia(miejscaJako({}, QStringLiteral("(1.0), (2.5)"))), miejsca, mpId, bezTypu},
        {"a table made by a select of an expression",
         [](db::Database& d) {
             testdb::przebudujBezTypow(d, QStringLiteral("PRACPR"), {QStringLiteral("PRC_ID")},
                                       QStringLiteral("@ + 0"));
         },
         QStringLiteral("PRACPR"), QStringLiteral("PRC_ID"), bezTypu},
        {"an empty table keyed by a text", polecenia(miejscaJako(QStringLiteral("TEXT"), {})), miejsca, mpId,
         QStringLiteral("zadeklarowane jako TEXT")},
        {"a blob's type", polecenia(miejscaJako(QStringLiteral("BLOB"), QStringLiteral("(1)"))), miejsca, mpId,
         QStringLiteral("zadeklarowane jako BLOB")},
        {"a strict table's ANY",
         polecenia(miejscaJako(QStringLiteral("ANY"), QStringLiteral("(1)"), QStringLiteral(" STRICT"))), miejsca, mpId,
         QStringLiteral("zadeklarowane jako ANY w tabeli STRICT")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        SetUp();
        innyProgram(p.zmiana);
        const QString tekst = odmowa();
        EXPECT_TRUE(tekst.startsWith(QStringLiteral("W pliku bazy danych tabela %1 ma pole %2 bez rodzaju liczby (%3)")
                                         .arg(p.tabela, p.pole, p.deklaracja)))
            << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("przy programie zamkniętym na każdym stanowisku uruchom narzędzie "
                                                  "morwik-db-setup \"%1\"")
                                       .arg(plik)))
            << tekst.toStdString();
    }
}

// Columns of a number affinity open as today: a select of the typed tables, the number types
// of other programs, an ordinary table's ANY, a key stored as a real that is no whole number.
TEST_F(DrzwiLiczb, ColumnsOfANumberKindOpenAsToday)
{
    const auto polecenia = [this](const QStringList& p) {
        return [this, p](db::Database&) { testy::wykonajWPliku(plik, p); };
    };
    const std::vector<std::pair<const char*, std::function<void(db::Database&)>>> przypadki = {
        {"a table made by a select of the typed table",
         polecenia({QStringLiteral("CREATE TABLE N AS SELECT * FROM PRACPR"), QStringLiteral("DROP TABLE PRACPR"),
                    QStringLiteral("ALTER TABLE N RENAME TO PRACPR")})},
        {"BIGINT", polecenia(miejscaJako(QStringLiteral("BIGINT"), QStringLiteral("(1)")))},
        {"DECIMAL", polecenia(miejscaJako(QStringLiteral("DECIMAL(10,2)"), QStringLiteral("(1)")))},
        {"FLOAT", polecenia(miejscaJako(QStringLiteral("FLOAT"), QStringLiteral("(1.0)")))},
        {"an ordinary table's ANY", polecenia(miejscaJako(QStringLiteral("ANY"), QStringLiteral("('2')")))},
        {"a real key 3.4", polecenia({QStringLiteral("UPDATE PRACDP SET PRC_ID = 3.4 WHERE PRC_ID = 3")})},
    };
    for (const auto& [nazwa, zmiana] : przypadki) {
        SCOPED_TRACE(nazwa);
        SetUp();
        innyProgram(zmiana);
        EXPECT_EQ(odmowa(), QString());
    }
}

// A blob in a number column no index of the program's leads is found at the opening (a
// contract's workplace, a contract register's tax office) and at the month's first meeting
// (a month table's tax office), named with the value.
TEST_F(DrzwiLiczb, ABlobWhereNoIndexLeadsTheColumnIsFound)
{
    const std::vector<std::tuple<const char*, QString, QString>> przypadki = {
        {"UMOP", QStringLiteral("INSERT INTO UMOP (prc_id, um_id, mp_id) VALUES (1, 1, x'31')"),
         QStringLiteral("tabela UMOP trzyma w polu mp_id wartość X'31' zapisaną jako ciąg bajtów")},
        {"UZL", QStringLiteral("INSERT INTO UZL (UZLID, prc_id, us_id) VALUES (1, 1, x'31')"),
         QStringLiteral("tabela UZL trzyma w polu us_id wartość X'31' zapisaną jako ciąg bajtów")},
    };
    for (const auto& [nazwa, wpis, zdanie] : przypadki) {
        SCOPED_TRACE(nazwa);
        SetUp();
        innyProgram([&](db::Database& d) { d.exec(wpis); });
        const QString tekst = odmowa();
        EXPECT_TRUE(tekst.contains(zdanie)) << tekst.toStdString();
    }
    SetUp();
    const QString miesiac = db::monthTableName(db::MonthTable::PLA, 2002, 3);
    innyProgram([&](db::Database& d) {
        for (db::MonthTable m : {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS, db::MonthTable::PLD}) {
            d.Polecenie(db::createTableSql({db::monthTableName(m, 2002, 3), db::monthColumns(m), {}, {}}));
            d.exec(db::monthKeyIndexSql(m, 2002, 3));
        }
        d.exec(QStringLiteral("INSERT INTO %1 (PRC_ID, LISTA, US_ID) VALUES (1, 'A', x'31')").arg(miesiac));
    });
    auto d = core::openProgramFile(plik);
    try {
        db::checkMonthTables(*d, 2002, 3);
        FAIL() << "miesiąc otwarty";
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.message().contains(
            QStringLiteral("tabela %1 trzyma w polu US_ID wartość X'31' zapisaną jako ciąg bajtów").arg(miesiac)))
            << e.message().toStdString();
    }
}

// The program holds the file open; another program rebuilds a table with its numbers as texts:
// a second connection opened as the program opens its file refuses it at once, and the first
// at its next statement on the table.
TEST_F(DrzwiLiczb, ASecondConnectionOpenedAsTheProgramOpensRefusesATextKeyedFile)
{
    auto pierwsze = core::openProgramFile(plik);
    ASSERT_EQ(pierwsze->query(QStringLiteral("SELECT PRC_ID FROM PRACPR")).size(), 5u);
    innyProgram([](db::Database& d) {
        testdb::przebudujBezTypow(d, QStringLiteral("PRACPR"), {QStringLiteral("PRC_ID")},
                                  QStringLiteral("printf('%02d', @)"));
    });
    EXPECT_TRUE(odmowa().contains(QStringLiteral("tabela PRACPR trzyma w polu PRC_ID wartość '01'")));
    EXPECT_THROW(pierwsze->query(QStringLiteral("SELECT PRC_ID FROM PRACPR")), db::DataError);
}

// A file whose list of objects writes the kinds in capitals: a table listed 'TABLE' is the
// table SQLite loaded (its texts refused), an index listed 'INDEX' that holds a key's name is
// read with its own table and terms.
TEST_F(DrzwiLiczb, ListRowsTypedInCapitalsAreSeenAsSqliteSeesThem)
{
    innyProgram([](db::Database& d) {
        testdb::przebudujBezTypow(d, QStringLiteral("PRACPR"), {QStringLiteral("PRC_ID")},
                                  QStringLiteral("printf('%02d', @)"));
    });
    testy::przepiszListe(plik, {}, QStringLiteral("UPDATE sqlite_master SET type = upper(type) WHERE name = 'PRACPR'"));
    EXPECT_TRUE(odmowa().contains(QStringLiteral("tabela PRACPR trzyma w polu PRC_ID wartość '01'")));

    SetUp();
    testy::przepiszListe(plik,
                         {QStringLiteral("DROP INDEX KALENDARZ_KLUCZ"),
                          QStringLiteral("CREATE INDEX KALENDARZ_KLUCZ ON PRACDP (Naz)"),
                          QStringLiteral("CREATE TRIGGER T_OBCY AFTER UPDATE ON PRACDP BEGIN SELECT 1; END")},
                         QStringLiteral("UPDATE sqlite_master SET type = upper(type) WHERE name IN ('KALENDARZ_KLUCZ', "
                                        "'T_OBCY')"));
    auto d = core::openProgramFile(plik);
    const db::KeysMade k = db::ensureKeys(*d, core::fullSchema());
    const auto zajety = std::find_if(k.nameTaken.begin(), k.nameTaken.end(), [](const db::KeyNameTaken& t) {
        return t.index == QLatin1String("KALENDARZ_KLUCZ");
    });
    ASSERT_NE(zajety, k.nameTaken.end());
    EXPECT_EQ(zajety->kind, QStringLiteral("index"));
    EXPECT_EQ(zajety->indexTable, QStringLiteral("PRACDP"));
    EXPECT_EQ(zajety->terms, QStringList{QStringLiteral("Naz")});
}

// The set-up tool's opening lists instead of refusing: each column of no number kind and each
// column's first text or blob, by table, kept current as the tables' definitions change.
TEST_F(DrzwiLiczb, TheToolsOpeningListsWhatTheDoorWouldRefuse)
{
    innyProgram([](db::Database& d) {
        testdb::przebudujBezTypow(d, QStringLiteral("PRACPR"), {QStringLiteral("PRC_ID")},
                                  QStringLiteral("printf('%02d', @)"));
        d.exec(QStringLiteral("UPDATE M_PRACY SET MP_ID = x'35' WHERE MP_ID = 5"));
    });
    auto d = core::openProgramFile(plik, db::DoorMode::List);
    const auto opis = [&] {
        QStringList out;
        for (const db::NumberKeyFinding& f : db::numberKeysFound(*d))
            out << QStringLiteral("%1.%2 %3 %4")
                       .arg(f.table, f.column)
                       .arg(int(f.what))
                       .arg(f.what == db::NumberKeyFinding::What::NoNumberKind ? f.declared : f.value);
        out.sort();
        return out;
    };
    EXPECT_EQ(opis(), (QStringList{QStringLiteral("M_PRACY.MP_ID 2 X'35'"), QStringLiteral("PRACPR.PRC_ID 0 "),
                                   QStringLiteral("PRACPR.PRC_ID 1 '01'")}));
    // the table the conversion rebuilt probed again: here gone
    d->Polecenie(QStringLiteral("DROP TABLE PRACPR"));
    EXPECT_EQ(opis(), QStringList{QStringLiteral("M_PRACY.MP_ID 2 X'35'")});
}

// After the tool gave the keys their number kind, another program's number written as a text
// while the program runs is stored as the number: read as that employee, his number taken.
TEST_F(DrzwiLiczb, AfterTheToolAnotherProgramsTextNumberIsStoredAsTheNumber)
{
    innyProgram([](db::Database& d) {
        for (const QString& t : {QStringLiteral("PRACDP"), QStringLiteral("PRACPR")})
            testdb::przebudujBezTypow(d, t, {QStringLiteral("PRC_ID")}, QStringLiteral("@ + 0"));
    });
    ASSERT_FALSE(odmowa().isEmpty());
    const testy::Uruchomienie u = testy::narzedzie(plik);
    ASSERT_EQ(u.status, 0) << u.bledy.toStdString() << u.wyjscie.toStdString();
    auto d = core::openProgramFile(plik);
    ASSERT_EQ(d->query(QStringLiteral("SELECT 1 FROM PRACPR WHERE PRC_ID = ?"), {Value(2)}).size(), 1u);
    testy::wykonajWPliku(plik, {QStringLiteral("DELETE FROM PRACDP WHERE PRC_ID = 2"),
                                QStringLiteral("DELETE FROM PRACPR WHERE PRC_ID = 2"),
                                QStringLiteral("UPDATE PRACDP SET PRC_ID = '2' WHERE PRC_ID = 5"),
                                QStringLiteral("UPDATE PRACPR SET PRC_ID = '02' WHERE PRC_ID = 5")});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT typeof(PRC_ID) FROM PRACPR WHERE PRC_ID = ?"), {Value(2)}).toText(),
              QStringLiteral("integer"));
    EXPECT_TRUE(core::JestWPliku(*d, QStringLiteral("PRACDP"), {{QStringLiteral("PRC_ID"), 2}}));
    EXPECT_FALSE(core::JestWPliku(*d, QStringLiteral("PRACDP"), {{QStringLiteral("PRC_ID"), 5}}));
}

} // namespace
