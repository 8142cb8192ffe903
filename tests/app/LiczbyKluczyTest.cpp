// A file whose numbers another program stored as texts: refused at the door (the opening, a
// month's table met, a table rebuilt while the program runs) and converted once by the
// set-up tool, after which it holds what the same data typed holds.
#include "app/FullSchema.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "db/NumberKeys.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "support/BezTypow.h"
#include "support/PlikInnegoProgramu.h"
#include "support/NarzedzieUstawien.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <thread>

namespace {

using db::Value;

// The tables of the file rebuilt without declared kinds in the tests, and a month's two.
const QStringList Przebudowane = {QStringLiteral("PRACDP"), QStringLiteral("PRACPR"), QStringLiteral("UZL"),
                                  QStringLiteral("URL"),    QStringLiteral("ZW"),     QStringLiteral("RODZINA"),
                                  QStringLiteral("UMOP"),   QStringLiteral("M_PRACY")};
const QString MiesiacPLA = QStringLiteral("PLA200203");
const QString MiesiacPLB = QStringLiteral("PLB200203");

db::TableDef definicja(const QString& tabela)
{
    if (const auto* kolumny = db::monthColumnsOf(tabela))
        return {tabela, *kolumny, {}, {}};
    for (db::TableDef& t : core::fullSchema())
        if (t.name == tabela)
            return t;
    ADD_FAILURE() << tabela.toStdString();
    return {};
}

// A value of the column's kind for row `i`: a key the row's number, everything else filled.
Value wartosc(const db::TableDef& t, const db::ColumnDef& c, int i)
{
    if (db::keyedAsNumber(t, c))
        return Value(i);
    switch (c.kind) {
    case db::Kind::Date:
        return Value(QDate(2002, 1 + i % 12, 1 + i % 28));
    case db::Kind::Currency:
        return Value(Currency::fromCents(i * 1234 + 56));
    case db::Kind::Single:
    case db::Kind::Double:
        return Value(i * 0.25);
    case db::Kind::Byte:
    case db::Kind::Short:
    case db::Kind::Integer:
        return Value(i % 5);
    case db::Kind::Char:
        return Value(QStringLiteral("A"));
    default:
        return Value(QStringLiteral("Tekst %1").arg(i).left(c.size ? c.size : 40));
    }
}

void wypelnij(db::Database& d, const QString& tabela, int wierszy)
{
    const db::TableDef t = definicja(tabela);
    QStringList kolumny, znaki;
    for (const db::ColumnDef& c : t.columns) {
        kolumny << c.name;
        znaki << QStringLiteral("?");
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, kolumny.join(u','), znaki.join(u','));
    for (int i = 1; i <= wierszy; ++i) {
        std::vector<Value> w;
        for (const db::ColumnDef& c : t.columns)
            w.push_back(wartosc(t, c, i));
        d.exec(sql, w);
    }
}

// The program's file with `wierszy` rows in each rebuilt table and the month March 2002, an
// index and a trigger of the file's own on PRACDP and a column the program does not define.
void plikProgramu(const QString& sciezka, int wierszy = 12)
{
    auto d = core::openOrCreateProgramFile(sciezka);
    db::ensureSchema(*d, core::fullSchema());
    for (db::MonthTable m : {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS, db::MonthTable::PLD}) {
        d->Polecenie(db::createTableSql({db::monthTableName(m, 2002, 3), db::monthColumns(m), {}, {}}));
        d->exec(db::monthKeyIndexSql(m, 2002, 3));
    }
    db::Transaction tx(*d);
    for (const QString& t : Przebudowane + QStringList{MiesiacPLA, MiesiacPLB})
        wypelnij(*d, t, wierszy);
    tx.commit();
    d->exec(QStringLiteral("ALTER TABLE PRACDP ADD COLUMN OBCE TEXT"));
    d->exec(QStringLiteral("UPDATE PRACDP SET OBCE = 'obce ' || rowid"));
}

// The file's own index and trigger on PRACDP (made again after a rebuild, as the other
// program keeps them).
void wlasneObiekty(db::Database& d)
{
    d.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS OBCY_INDEKS ON PRACDP (Naz)"));
    d.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS OBCY_WYZWALACZ AFTER UPDATE OF Naz ON PRACDP "
                          "BEGIN UPDATE PRACDP SET OBCE = 'zmieniony' WHERE rowid = new.rowid; END"));
}

QStringList kluczeTabeli(const QString& tabela)
{
    return db::monthColumnsOf(tabela) ? db::numberKeysOfMonthTable(tabela) : db::numberKeysOf(definicja(tabela));
}

void przebuduj(db::Database& d, const QStringList& tabele, const QString& zapis)
{
    for (const QString& t : tabele)
        testdb::przebudujBezTypow(d, t, kluczeTabeli(t), zapis);
}

// Every table's rows by row id, each value as SQLite quotes it (its storage shown: 7, '07',
// X'3037'), and the file's indexes and triggers by name.
QStringList zrzut(db::Database& d, bool obiekty = true)
{
    QStringList out;
    for (const auto& t : d.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                "LIKE 'sqlite_%' ORDER BY name"))) {
        const QString tabela = t[0].toText();
        QStringList kolumny;
        for (const auto& c : d.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela}))
            kolumny << QStringLiteral("quote(\"%1\")").arg(c[0].toText());
        for (const auto& w : d.query(QStringLiteral("SELECT rowid, %1 FROM \"%2\" ORDER BY rowid")
                                         .arg(kolumny.join(QStringLiteral(" || '|' || ")), tabela)))
            out << tabela + QLatin1Char(' ') + w[0].toText() + QLatin1Char(' ') + w[1].toText();
    }
    if (obiekty)
        for (const auto& o : d.query(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE type IN "
                                                    "('index', 'trigger') AND name NOT LIKE 'sqlite_%' ORDER BY name")))
            out << o[0].toText() + QLatin1Char(' ') + o[1].toText() + QLatin1Char(' ') + o[2].toText();
    return out;
}

using testy::narzedzie;
using testy::Uruchomienie;

// The door armed as the program arms it after the start's update of the structure.
void drzwi(db::Database& d) { db::armNumberKeys(d, core::fullSchema()); }

// A test of a parameter on a file of its own.
template <class P>
class WPliku : public ::testing::TestWithParam<P> {
protected:
    QTemporaryDir folder;
    QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
};

class Pisownia : public WPliku<QString> {};

// '07', ' 7', '7.0', '7' as a text and a blob: refused at the opening, naming the table, the
// column, the value and the tool's command with the program closed at every desk.
TEST_P(Pisownia, TheDoorRefusesAFileWhoseKeysAreTextsNamingTableColumnAndValue)
{
    plikProgramu(plik);
    {
        auto d = db::Database::openExisting(plik);
        przebuduj(*d, {QStringLiteral("PRACPR")}, GetParam());
    }
    auto d = db::Database::openExisting(plik);
    try {
        drzwi(*d);
        FAIL() << "otwarty";
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabela PRACPR trzyma w polu PRC_ID wartość ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("przy programie zamkniętym na każdym stanowisku uruchom "
                                                        "narzędzie morwik-db-setup \"")
                                         + plik + QLatin1Char('"')))
            << e.message().toStdString();
        EXPECT_EQ(db::DataError::Kind::DoorRefused, e.kind());
    }
    // refused again at the next statement that reads the table, nothing read
    EXPECT_THROW(d->query(QStringLiteral("SELECT Zwoln FROM PRACPR WHERE PRC_ID = ?"), {Value(7)}), db::DataError);
}

// Each spelling's name in the test's name.
std::string nazwaZapisu(const ::testing::TestParamInfo<QString>& p)
{
    const QString z = p.param;
    return z.startsWith(u"printf") ? "ZeroPrzed"
           : z.startsWith(u"' '")  ? "SpacjaPrzed"
           : z.contains(u".0")     ? "KropkaZero"
           : z.startsWith(u"'+'")  ? "Plus"
           : z.contains(u"BLOB")   ? "CiagBajtow"
                                   : "Tekst";
}

INSTANTIATE_TEST_SUITE_P(Zapisy, Pisownia,
                         ::testing::Values(QStringLiteral("printf('%02d', @)"), QStringLiteral("' ' || @"),
                                           QStringLiteral("@ || '.0'"), QStringLiteral("'+' || @"),
                                           QStringLiteral("CAST(@ AS TEXT)"),
                                           QStringLiteral("CAST(CAST(@ AS TEXT) AS BLOB)")),
                         nazwaZapisu);

class Drzwi : public ::testing::Test {
protected:
    void SetUp() override { plikProgramu(plik); }
    QTemporaryDir folder;
    QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
};

// Numbers stored as REAL, a CREATE TABLE AS SELECT of the typed table, letters in an amount:
// the file opens as today.
TEST_F(Drzwi, NumbersOfAnyKindAndATableMadeBySelectOpenAsToday)
{
    {
        auto d = db::Database::openExisting(plik);
        przebuduj(*d, {QStringLiteral("PRACDP"), QStringLiteral("UZL")}, QStringLiteral("CAST(@ AS REAL)"));
        przebuduj(*d, {QStringLiteral("RODZINA"), QStringLiteral("UMOP")}, QStringLiteral("@"));
        d->exec(QStringLiteral("UPDATE URL SET Kwota = 'abc'"));
    }
    auto d = db::Database::openExisting(plik);
    EXPECT_NO_THROW(drzwi(*d));
    EXPECT_NO_THROW(db::checkMonthTables(*d, 2002, 3));
}

// A blob in a typed key column (SQLite keeps a blob whatever the declaration).
TEST_F(Drzwi, ABlobInATypedKeyIsRefused)
{
    {
        auto d = db::Database::openExisting(plik);
        d->exec(QStringLiteral("UPDATE M_PRACY SET MP_ID = CAST('5' AS BLOB) WHERE MP_ID = 5"));
    }
    auto d = db::Database::openExisting(plik);
    try {
        drzwi(*d);
        FAIL() << "otwarty";
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabela M_PRACY trzyma w polu MP_ID wartość X'35' zapisaną "
                                                        "jako ciąg bajtów")))
            << e.message().toStdString();
    }
}

// A month's table so rebuilt passes the opening and is refused when the month is entered.
TEST_F(Drzwi, AMonthTableRebuiltIsRefusedWhenTheMonthIsEntered)
{
    {
        auto d = db::Database::openExisting(plik);
        przebuduj(*d, {MiesiacPLB}, QStringLiteral("printf('%02d', @)"));
    }
    auto d = db::Database::openExisting(plik);
    ASSERT_NO_THROW(drzwi(*d));
    try {
        db::checkMonthTables(*d, 2002, 3);
        FAIL() << "miesiąc otwarty";
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabela PLB200203 trzyma w polu PRC_ID wartość '01'")))
            << e.message().toStdString();
    }
    EXPECT_THROW(db::checkMonthTable(*d, MiesiacPLB), db::DataError);
}

// Another program rebuilds a table while the program runs: its next statement on the table,
// a read or a write, is refused, and nothing is stored.
TEST_F(Drzwi, ATableRebuiltByAnotherProgramIsRefusedAtTheNextStatement)
{
    auto d = db::Database::openExisting(plik);
    ASSERT_NO_THROW(drzwi(*d));
    const QString odczyt = QStringLiteral("SELECT Brutto FROM UZL WHERE prc_id = ?");
    ASSERT_EQ(d->query(odczyt, {Value(7)}).size(), 1u);
    d->exec(QStringLiteral("UPDATE UZL SET Netto = Netto WHERE prc_id = 1")); // a commit of its own
    {
        auto inny = db::Database::openExisting(plik);
        przebuduj(*inny, {QStringLiteral("UZL")}, QStringLiteral("' ' || @"));
    }
    EXPECT_THROW(d->query(odczyt, {Value(7)}), db::DataError);
    EXPECT_THROW(d->exec(QStringLiteral("UPDATE UZL SET Brutto = 0 WHERE prc_id = ?"), {Value(7)}), db::DataError);
    auto inny = db::Database::openExisting(plik);
    EXPECT_EQ(inny->scalar(QStringLiteral("SELECT count(*) FROM UZL WHERE Brutto = 0")).toInt(), 0);
}

class Przeliczenie : public ::testing::TestWithParam<QString> {
protected:
    QTemporaryDir folder;
    QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
    QString wzor = folder.filePath(QStringLiteral("wzor.mdb"));
};

// The tool converts every table the door refuses, the month's too: after it the file holds
// what the same data typed holds (every value and its storage, the rows and row ids, the
// indexes and triggers, the column the program does not define), the door lets it in, and a
// second run converts nothing.
TEST_P(Przeliczenie, TheToolConvertsToWhatTheSameDataTypedHolds)
{
    plikProgramu(plik);
    {
        auto d = db::Database::openExisting(plik);
        wlasneObiekty(*d);
        // a date the program reads in another spelling, written in the program's own
        d->exec(QStringLiteral("UPDATE URL SET Data = '2002-03-01' WHERE rowid = 1"));
        d->exec(QStringLiteral("UPDATE URL SET Data = '2002-03-02' WHERE rowid = 2"));
    }
    ASSERT_TRUE(QFile::copy(plik, wzor));
    {
        auto d = db::Database::openExisting(plik);
        przebuduj(*d, Przebudowane + QStringList{MiesiacPLA, MiesiacPLB}, GetParam());
        wlasneObiekty(*d);
        d->exec(QStringLiteral("UPDATE URL SET Data = '2002-3-1' WHERE rowid = 1"));
        d->exec(QStringLiteral("UPDATE URL SET Data = '02-03-2002' WHERE rowid = 2"));
    }
    const Uruchomienie u = narzedzie(plik);
    EXPECT_EQ(u.status, 0) << u.bledy.toStdString();
    EXPECT_TRUE(u.wyjscie.contains(QStringLiteral(": przeliczono na liczby i daty w zapisie programu ")))
        << u.wyjscie.toStdString();
    EXPECT_TRUE(u.wyjscie.contains(QStringLiteral(" w 10 tabelach: PRACDP ("))) << u.wyjscie.toStdString();
    auto d = core::openProgramFile(plik);
    auto w = core::openProgramFile(wzor);
    EXPECT_EQ(zrzut(*d, false), zrzut(*w, false));
    // the file's own index and trigger kept, every index of the typed file there
    const QStringList po = zrzut(*d);
    EXPECT_TRUE(po.contains(QStringLiteral("trigger OBCY_WYZWALACZ PRACDP")));
    EXPECT_TRUE(po.contains(QStringLiteral("index OBCY_INDEKS PRACDP")));
    for (const auto& i : w->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
                                                 "NULL")))
        EXPECT_FALSE(
            d->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {i[0]}).empty())
            << i[0].toText().toStdString();
    EXPECT_NO_THROW(drzwi(*d));
    EXPECT_NO_THROW(db::checkMonthTables(*d, 2002, 3));
    // the trigger still works on the converted table
    d->exec(QStringLiteral("UPDATE PRACDP SET Naz = 'Nowak' WHERE PRC_ID = ?"), {Value(7)});
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT OBCE FROM PRACDP WHERE PRC_ID = 7")).toText(),
              QStringLiteral("zmieniony"));
    d.reset();
    const Uruchomienie drugi = narzedzie(plik);
    EXPECT_EQ(drugi.status, 0);
    EXPECT_FALSE(drugi.wyjscie.contains(QStringLiteral("przeliczono"))) << drugi.wyjscie.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Zapisy, Przeliczenie,
                         ::testing::Values(QStringLiteral("printf('%02d', @)"), QStringLiteral("' ' || @"),
                                           QStringLiteral("@ || '.0'"), QStringLiteral("'+' || @"),
                                           QStringLiteral("CAST(CAST(@ AS TEXT) AS BLOB)")),
                         nazwaZapisu);

// What keeps the file from being converted is listed by table, column and row, and nothing
// is changed (status 3): a key that is no whole number, keys that would become equal, a date
// with a time of day.
TEST(PrzeliczenieWykaz, NoWholeNumberEqualKeysAndATimeOfDayAreListedAndNothingChanges)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
    plikProgramu(plik);
    QStringList przed;
    {
        auto d = db::Database::openExisting(plik);
        przebuduj(*d, {QStringLiteral("PRACDP"), QStringLiteral("URL")}, QStringLiteral("printf('%d', @)"));
        d->exec(QStringLiteral("UPDATE PRACDP SET PRC_ID = 'abc' WHERE rowid = 2"));
        d->exec(QStringLiteral("UPDATE PRACDP SET PRC_ID = '7.5' WHERE rowid = 3"));
        d->exec(QStringLiteral("UPDATE PRACDP SET PRC_ID = '07' WHERE rowid = 4"));
        d->exec(QStringLiteral("UPDATE PRACDP SET PRC_ID = 7 WHERE rowid = 7"));
        d->exec(QStringLiteral("UPDATE URL SET Data = '2002-03-01 12:30:00' WHERE rowid = 5"));
        przed = zrzut(*d);
    }
    const Uruchomienie u = narzedzie(plik);
    EXPECT_EQ(u.status, 3);
    for (const QString& wiersz :
         {QStringLiteral(": tabela PRACDP, pole PRC_ID, wiersz 2: wartość 'abc' nie jest liczbą całkowitą"),
          QStringLiteral(": tabela PRACDP, pole PRC_ID, wiersz 3: wartość '7.5' nie jest liczbą całkowitą"),
          QStringLiteral(": tabela PRACDP, pole PRC_ID, wiersze 4 i 7: '07' i 7 byłyby po przeliczeniu tym samym "
                         "kluczem"),
          QStringLiteral(": tabela URL, pole Data, wiersz 5: data '2002-03-01 12:30:00' ma godzinę inną niż północ"),
          QStringLiteral(": niczego nie zmieniono")})
        EXPECT_TRUE(u.bledy.contains(wiersz)) << wiersz.toStdString() << "\n" << u.bledy.toStdString();
    auto d = db::Database::openExisting(plik);
    EXPECT_EQ(zrzut(*d), przed);
}

// The tool killed at any moment of its conversion leaves the file as it was or converted
// whole, never between.
TEST(PrzeliczenieWykaz, AKillDuringTheConversionLeavesTheFileAsItWasOrConvertedWhole)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
    plikProgramu(plik, 3000);
    QStringList przed;
    {
        auto d = db::Database::openExisting(plik);
        przebuduj(*d, Przebudowane + QStringList{MiesiacPLA, MiesiacPLB}, QStringLiteral("printf('%02d', @)"));
        przed = zrzut(*d, false);
    }
    // a view over a converted table and another table's trigger reading it, kept either way
    testy::wykonajWPliku(plik, {QStringLiteral("CREATE VIEW V_PRACDP AS SELECT PRC_ID FROM PRACDP"),
                                QStringLiteral("CREATE TRIGGER KONTA_W AFTER INSERT ON KONTA BEGIN UPDATE KONTA SET "
                                               "skrot = (SELECT count(*) FROM PRACDP) WHERE rowid = new.rowid; END")});
    const QString kopia = folder.filePath(QStringLiteral("kopia.mdb"));
    ASSERT_TRUE(QFile::copy(plik, kopia));
    int jakByl = 0, przeliczony = 0;
    for (int ms : {50, 150, 300, 500, 800, 1200, 2000}) {
        QFile::remove(plik);
        ASSERT_TRUE(QFile::copy(kopia, plik));
        QProcess p;
        p.start(QStringLiteral(MORWIK_DB_SETUP), {plik});
        ASSERT_TRUE(p.waitForStarted());
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        p.kill();
        p.waitForFinished();
        auto d = db::Database::openExisting(plik);
        EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
        bool refused = false;
        try {
            drzwi(*d);
        } catch (const db::DataError&) {
            refused = true;
        }
        d.reset();
        testy::wykonajWPliku(plik, {QStringLiteral("INSERT INTO KONTA (Nr, skrot) VALUES (%1, '')").arg(ms)});
        {
            auto k = core::openProgramFile(plik, db::DoorMode::List);
            EXPECT_EQ(k->scalar(QStringLiteral("SELECT count(*) FROM V_PRACDP")).toInt(), 3000);
            EXPECT_EQ(k->scalar(QStringLiteral("SELECT skrot FROM KONTA WHERE Nr = ?"), {Value(ms)}).toText(),
                      QStringLiteral("3000"));
            k->exec(QStringLiteral("DELETE FROM KONTA WHERE Nr = ?"), {Value(ms)});
        }
        if (refused) {
            EXPECT_EQ(zrzut(*db::Database::openExisting(plik), false), przed) << "zabity po " << ms << " ms";
            ++jakByl;
        } else {
            ++przeliczony;
        }
    }
    std::cout << "zabite: " << jakByl << " jak były, " << przeliczony << " przeliczone\n";
}

// The structure's own conversion (ALTER COLUMN, as the program's update of the structure runs
// it) reads each value as the program reads one of the new kind: every spelling of a number
// becomes the number, a date the day in the program's spelling; letters and a time of day are
// kept as stored; row ids, the index and the trigger kept.
TEST(ZmianaTypu, AlterColumnReadsEachValueAsTheProgramReadsIt)
{
    auto d = db::Database::openMemory();
    d->exec(QStringLiteral("CREATE TABLE T (N, D, K TEXT)"));
    d->exec(QStringLiteral("CREATE INDEX T_N ON T (N)"));
    d->exec(QStringLiteral("CREATE TRIGGER T_W AFTER UPDATE OF K ON T BEGIN UPDATE T SET D = NULL WHERE rowid = "
                           "new.rowid; END"));
    const std::vector<std::tuple<QString, QString, QString, QString>> przypadki = {
        // stored number, stored date, the number after, the date after (as quote() shows them)
        {QStringLiteral("'07'"), QStringLiteral("'2002-3-1'"), QStringLiteral("7"), QStringLiteral("'2002-03-01'")},
        {QStringLiteral("' 7'"), QStringLiteral("'01-03-2002'"), QStringLiteral("7"), QStringLiteral("'2002-03-01'")},
        {QStringLiteral("'7.0'"), QStringLiteral("'2002-03-01 00:00:00'"), QStringLiteral("7"),
         QStringLiteral("'2002-03-01'")},
        {QStringLiteral("'+7'"), QStringLiteral("'2002-03-01 12:30:00'"), QStringLiteral("7"),
         QStringLiteral("'2002-03-01 12:30:00'")},
        {QStringLiteral("CAST('7' AS BLOB)"), QStringLiteral("NULL"), QStringLiteral("7"), QStringLiteral("NULL")},
        {QStringLiteral("'abc'"), QStringLiteral("'2002-03-01'"), QStringLiteral("'abc'"),
         QStringLiteral("'2002-03-01'")},
    };
    for (const auto& [n, data, _, __] : przypadki)
        d->exec(QStringLiteral("INSERT INTO T (rowid, N, D, K) VALUES (%1, %2, %3, 'k')")
                    .arg(10 + d->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt())
                    .arg(n, data));
    d->Polecenie(QStringLiteral("ALTER TABLE T ALTER COLUMN N SHORT"));
    d->Polecenie(QStringLiteral("ALTER TABLE T ALTER COLUMN D DATE"));
    const auto w = d->query(QStringLiteral("SELECT rowid, quote(N), quote(D) FROM T ORDER BY rowid"));
    ASSERT_EQ(w.size(), przypadki.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i][0].toInt(), 10 + qint64(i));
        EXPECT_EQ(w[i][1].toText(), std::get<2>(przypadki[i])) << i;
        EXPECT_EQ(w[i][2].toText(), std::get<3>(przypadki[i])) << i;
    }
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('T_N', 'T_W')")).toInt(), 2);
}

// A file as another program may leave it: statements of its own on the program's file whose
// key columns it stores as texts, and after the tool's conversion, statements and what each
// reads (empty: run only; "!": SQLite refuses it).
struct ObiektyPliku {
    const char* nazwa;
    QStringList przed;
    QString lista; // the list's rows rewritten (writable_schema), where given
    std::vector<std::pair<QString, QString>> po;
};

// KONTA rebuilt in a shape of another program's, its numbers as texts ('01' ...).
QStringList kontaJako(const QString& definicja, const QString& lp = {})
{
    const QString kolumnaLp = lp.isEmpty() ? QString() : QStringLiteral("lp, ");
    const QString wartoscLp = lp.isEmpty() ? QString() : lp + QStringLiteral(", ");
    return {QStringLiteral("CREATE TABLE K_OBCA AS SELECT * FROM KONTA"), QStringLiteral("DROP TABLE KONTA"), definicja,
            QStringLiteral("INSERT INTO KONTA (") + kolumnaLp + QStringLiteral("Nr, skrot, Nazwa, konto, zba) SELECT ")
                + wartoscLp + QStringLiteral("printf('%02d', Nr), skrot, Nazwa, konto, zba FROM K_OBCA"),
            QStringLiteral("DROP TABLE K_OBCA")};
}

const ObiektyPliku PlikiZObiektami[] = {
    {"WidokiIWyzwalacze",
     {QStringLiteral("CREATE TABLE U_OBCA AS SELECT * FROM US"), QStringLiteral("DROP TABLE US"),
      QStringLiteral("CREATE TABLE US (US_ID, Nazwa, Kod, miasto, ulica, nr_domu, bank, konto, inf_opis)"),
      QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES ('01', 'Urząd A'), ('02', 'Urząd B')"),
      QStringLiteral("DROP TABLE U_OBCA"), QStringLiteral("CREATE VIEW V_US AS SELECT US_ID, Nazwa FROM US"),
      QStringLiteral("CREATE VIEW V_PLA AS SELECT PRC_ID, LISTA FROM PLA200203"),
      QStringLiteral("CREATE TRIGGER V_US_W INSTEAD OF INSERT ON V_US BEGIN INSERT INTO US (US_ID, Nazwa) VALUES "
                     "(new.US_ID, new.Nazwa); END"),
      QStringLiteral("CREATE TRIGGER KONTA_W AFTER INSERT ON KONTA BEGIN UPDATE KONTA SET skrot = (SELECT "
                     "count(*) FROM US) WHERE rowid = new.rowid; END")},
     {},
     {{QStringLiteral("SELECT Nazwa FROM V_US WHERE US_ID = 2"), QStringLiteral("Urząd B")},
      {QStringLiteral("SELECT count(*) FROM V_PLA WHERE PRC_ID = 3"), QStringLiteral("1")},
      {QStringLiteral("INSERT INTO V_US (US_ID, Nazwa) VALUES ('09', 'Urząd C')"), {}},
      {QStringLiteral("SELECT typeof(US_ID) || US_ID FROM US WHERE Nazwa = 'Urząd C'"), QStringLiteral("integer9")},
      {QStringLiteral("INSERT INTO KONTA (Nr, skrot) VALUES (77, '')"), {}},
      {QStringLiteral("SELECT skrot FROM KONTA WHERE Nr = 77"), QStringLiteral("3")}}},
    {"Autoincrement",
     kontaJako(QStringLiteral("CREATE TABLE KONTA (lp INTEGER PRIMARY KEY AUTOINCREMENT, Nr, skrot TEXT(10), "
                              "Nazwa TEXT(50), konto TEXT(50), zba SHORT)"),
               QStringLiteral("Nr * 10"))
         << QStringLiteral("UPDATE sqlite_sequence SET seq = 500 WHERE name = 'KONTA'"),
     {},
     {{QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'KONTA'"), QStringLiteral("500")},
      {QStringLiteral("SELECT type FROM pragma_table_info('KONTA') WHERE name = 'lp'"), QStringLiteral("INTEGER")},
      {QStringLiteral("SELECT count(*) FROM KONTA WHERE rowid <> lp OR lp <> Nr * 10"), QStringLiteral("0")},
      {QStringLiteral("INSERT INTO KONTA (Nr) VALUES (90)"), {}},
      {QStringLiteral("SELECT lp FROM KONTA WHERE Nr = 90"), QStringLiteral("501")}}},
    {"IntegerPrimaryKey",
     kontaJako(QStringLiteral("CREATE TABLE KONTA (lp INTEGER PRIMARY KEY, Nr, skrot TEXT(10), Nazwa TEXT(50), "
                              "konto TEXT(50), zba SHORT)"),
               QStringLiteral("Nr * 10")),
     {},
     {{QStringLiteral("SELECT type FROM pragma_table_info('KONTA') WHERE name = 'lp'"), QStringLiteral("INTEGER")},
      {QStringLiteral("SELECT count(*) FROM pragma_index_list('KONTA') WHERE origin = 'pk'"), QStringLiteral("0")},
      {QStringLiteral("SELECT count(*) FROM KONTA WHERE rowid <> lp OR lp <> Nr * 10"), QStringLiteral("0")}}},
    {"BezRowid",
     kontaJako(QStringLiteral("CREATE TABLE KONTA (Nr, skrot TEXT(10), Nazwa TEXT(50), konto TEXT(50), zba SHORT, "
                              "PRIMARY KEY (Nr)) WITHOUT ROWID")),
     {},
     {{QStringLiteral("SELECT wr FROM pragma_table_list('KONTA')"), QStringLiteral("1")},
      {QStringLiteral("SELECT count(*) FROM KONTA WHERE typeof(Nr) <> 'integer'"), QStringLiteral("0")},
      {QStringLiteral("SELECT Nazwa FROM KONTA WHERE Nr = 3"), QStringLiteral("Tekst 3")}}},
    {"Strict",
     kontaJako(QStringLiteral("CREATE TABLE KONTA (Nr ANY, skrot TEXT, Nazwa TEXT, konto TEXT, zba INTEGER) STRICT")),
     {},
     {{QStringLiteral("SELECT strict FROM pragma_table_list('KONTA')"), QStringLiteral("1")},
      {QStringLiteral("SELECT type FROM pragma_table_info('KONTA') WHERE name = 'Nr'"), QStringLiteral("INTEGER")},
      {QStringLiteral("UPDATE KONTA SET Nr = '20' WHERE Nr = 2"), {}},
      {QStringLiteral("SELECT typeof(Nr) FROM KONTA WHERE Nr = 20"), QStringLiteral("integer")},
      {QStringLiteral("UPDATE KONTA SET Nr = 'abc' WHERE Nr = 3"), QStringLiteral("!")}}},
    {"NazwaKopiiZajeta",
     kontaJako(QStringLiteral("CREATE TABLE KONTA (Nr, skrot TEXT(10), Nazwa TEXT(50), konto TEXT(50), zba SHORT)"))
         << QStringLiteral("CREATE TABLE KONTA__zmiana (x)") << QStringLiteral("INSERT INTO KONTA__zmiana VALUES (1)")
         << QStringLiteral("CREATE VIEW konta__zmiana2 AS SELECT 2"),
     {},
     {{QStringLiteral("SELECT count(*) FROM KONTA__zmiana"), QStringLiteral("1")},
      {QStringLiteral("SELECT * FROM konta__zmiana2"), QStringLiteral("2")},
      {QStringLiteral("SELECT typeof(Nr) FROM KONTA WHERE Nr = 4"), QStringLiteral("integer")}}},
    {"TypyListyWielkimiLiterami",
     kontaJako(QStringLiteral("CREATE TABLE KONTA (Nr, skrot TEXT(10), Nazwa TEXT(50), konto TEXT(50), zba SHORT)"))
         << QStringLiteral("CREATE INDEX KONTA_OBCY ON KONTA (Nazwa)")
         << QStringLiteral("CREATE TRIGGER KONTA_OBCY_W AFTER UPDATE OF Nazwa ON KONTA BEGIN UPDATE KONTA SET "
                           "konto = 'zmienione' WHERE rowid = new.rowid; END"),
     QStringLiteral("UPDATE sqlite_master SET type = upper(type) WHERE tbl_name = 'KONTA'"),
     {{QStringLiteral("SELECT count(*) FROM pragma_index_list('KONTA') WHERE name = 'KONTA_OBCY'"),
       QStringLiteral("1")},
      {QStringLiteral("SELECT count(*) FROM KONTA WHERE typeof(Nr) <> 'integer'"), QStringLiteral("0")},
      {QStringLiteral("UPDATE KONTA SET Nazwa = 'Nowa' WHERE Nr = 5"), {}},
      {QStringLiteral("SELECT konto FROM KONTA WHERE Nr = 5"), QStringLiteral("zmienione")}}},
};

class Obiekty : public WPliku<ObiektyPliku> {};

// Each file converted whole in one run (status 0), every object of it kept and working
// after it (views read the table, triggers fire, the row ids and the count of AUTOINCREMENT
// as they were), the door letting it in, and a second run converting nothing.
TEST_P(Obiekty, TheToolConvertsTheTableKeepingEveryObjectOfTheFile)
{
    plikProgramu(plik);
    {
        auto d = core::openProgramFile(plik);
        wypelnij(*d, QStringLiteral("KONTA"), 6);
        przebuduj(*d, {MiesiacPLA}, QStringLiteral("printf('%02d', @)"));
    }
    testy::przepiszListe(plik, GetParam().przed, GetParam().lista);
    const Uruchomienie u = narzedzie(plik);
    ASSERT_EQ(u.status, 0) << u.bledy.toStdString() << u.wyjscie.toStdString();
    EXPECT_TRUE(u.wyjscie.contains(QStringLiteral(": przeliczono na liczby i daty w zapisie programu ")))
        << u.wyjscie.toStdString();
    {
        auto d = core::openProgramFile(plik);
        EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
        EXPECT_NO_THROW(drzwi(*d));
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(plik).constData(), &h), SQLITE_OK);
    for (const auto& [sql, oczekiwane] : GetParam().po) {
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
        ASSERT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << sqlite3_errmsg(h);
        const int krok = sqlite3_step(st);
        if (oczekiwane == QLatin1String("!"))
            EXPECT_NE(krok, SQLITE_DONE) << sql.toStdString();
        else if (oczekiwane.isEmpty())
            EXPECT_EQ(krok, SQLITE_DONE) << sql.toStdString() << ": " << sqlite3_errmsg(h);
        else {
            EXPECT_EQ(krok, SQLITE_ROW) << sql.toStdString();
            if (krok == SQLITE_ROW)
                EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), oczekiwane)
                    << sql.toStdString();
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    const Uruchomienie drugi = narzedzie(plik);
    EXPECT_EQ(drugi.status, 0) << drugi.bledy.toStdString();
    EXPECT_FALSE(drugi.wyjscie.contains(QStringLiteral("przeliczono"))) << drugi.wyjscie.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pliki, Obiekty, ::testing::ValuesIn(PlikiZObiektami),
                         [](const ::testing::TestParamInfo<ObiektyPliku>& p) { return std::string(p.param.nazwa); });

// What the tool says it changed: each stored value made a number or a date respelled, and by
// table why it was converted; keys that would meet listed once per pair, by the keys the
// program gives the table (a payroll month's employee and list too).
TEST(PrzeliczenieWykaz, TheCountIsOfTheValuesChangedAndEachPairIsListedOnce)
{
    ASSERT_EQ(kluczeTabeli(QStringLiteral("PRACDP")), QStringList{QStringLiteral("PRC_ID")});
    for (const QString& zapis :
         {QStringLiteral("printf('%02d', @)"), QStringLiteral("CAST(CAST(@ AS TEXT) AS BLOB)")}) {
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
        plikProgramu(plik);
        {
            auto d = core::openProgramFile(plik, db::DoorMode::List);
            przebuduj(*d, {QStringLiteral("PRACDP")}, zapis);
        }
        const Uruchomienie u = narzedzie(plik);
        EXPECT_EQ(u.status, 0) << u.bledy.toStdString();
        EXPECT_TRUE(u.wyjscie.contains(QStringLiteral("programu 12 wartości w 1 tabeli: PRACDP (pole PRC_ID bez "
                                                      "rodzaju liczbowego; klucze zapisane jako tekst albo ciąg "
                                                      "bajtów)")))
            << zapis.toStdString() << "\n"
            << u.wyjscie.toStdString();
    }
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
    plikProgramu(plik);
    {
        auto d = core::openProgramFile(plik, db::DoorMode::List);
        przebuduj(*d, {QStringLiteral("PRACDP"), MiesiacPLA}, QStringLiteral("@ + 0"));
    }
    // PRACDP's key is the program's and a unique index of the file's: one pair, listed once
    testy::wykonajWPliku(plik, {QStringLiteral("UPDATE PRACDP SET PRC_ID = '07' WHERE rowid = 4"),
                                QStringLiteral("CREATE UNIQUE INDEX PRACDP_U ON PRACDP (PRC_ID)"),
                                QStringLiteral("UPDATE PLA200203 SET PRC_ID = '07' WHERE rowid = 4")});
    const Uruchomienie u = narzedzie(plik);
    EXPECT_EQ(u.status, 3);
    EXPECT_EQ(u.bledy.count(QStringLiteral(": tabela PRACDP, pole PRC_ID, wiersze 4 i 7: '07' i 7 byłyby")), 1)
        << u.bledy.toStdString();
    EXPECT_EQ(u.bledy.count(QStringLiteral(": tabela PLA200203, pola PRC_ID, LISTA, wiersze 4 i 7: '07', 'T' i 7, "
                                           "'T' byłyby")),
              1)
        << u.bledy.toStdString();
}

// In a file whose key columns are typed: dates written otherwise and a blob in a number column
// the program joins by are converted in whichever table holds them; a key stored as a REAL
// that is no whole number is listed, nothing changed.
TEST(PrzeliczenieWykaz, DatesBlobsAndAKeyNoWholeNumberInATypedFile)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
    plikProgramu(plik);
    testy::wykonajWPliku(plik, {QStringLiteral("UPDATE UZL SET data_wyp = '2002-8-30' WHERE rowid = 1"),
                                QStringLiteral("UPDATE UZL SET data_wyp = '30-08-2002' WHERE rowid = 2"),
                                QStringLiteral("UPDATE UZL SET data_wyp = '2002-08-30 00:00:00' WHERE rowid = 3"),
                                QStringLiteral("UPDATE UZL SET us_id = CAST('5' AS BLOB) WHERE rowid = 4"),
                                QStringLiteral("UPDATE UMOP SET mp_id = x'31' WHERE rowid = 5")});
    const Uruchomienie u = narzedzie(plik);
    EXPECT_EQ(u.status, 0) << u.bledy.toStdString();
    EXPECT_TRUE(u.wyjscie.contains(QStringLiteral("programu 5 wartości w 2 tabelach: ")));
    EXPECT_TRUE(u.wyjscie.contains(QStringLiteral("UZL (klucze zapisane jako tekst albo ciąg bajtów; daty w innym "
                                                  "zapisie)")))
        << u.wyjscie.toStdString();
    EXPECT_TRUE(u.wyjscie.contains(QStringLiteral("UMOP (klucze zapisane jako tekst albo ciąg bajtów)")))
        << u.wyjscie.toStdString();
    {
        auto d = core::openProgramFile(plik);
        EXPECT_EQ(d->query(QStringLiteral("SELECT quote(data_wyp) FROM UZL WHERE rowid <= 3 GROUP BY 1")).size(), 1u);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT quote(data_wyp) FROM UZL WHERE rowid = 1")).toText(),
                  QStringLiteral("'2002-08-30'"));
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT quote(us_id) || quote(mp_id) FROM UZL, UMOP WHERE UZL.rowid = 4 "
                                           "AND UMOP.rowid = 5"))
                      .toText(),
                  QStringLiteral("51"));
    }
    testy::wykonajWPliku(plik, {QStringLiteral("UPDATE PRACPR SET PRC_ID = 3.4 WHERE rowid = 3")});
    const Uruchomienie r = narzedzie(plik);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.bledy.contains(QStringLiteral(": tabela PRACPR, pole PRC_ID, wiersz 3: wartość 3,4 nie jest "
                                                "liczbą całkowitą")))
        << r.bledy.toStdString();
}

// Key columns another program left without a number kind, holding numbers (integers, REAL
// values, an expression's values of a CREATE TABLE AS SELECT): the tool gives them the
// program's kind, after which the file holds what the same data typed holds and a number
// another program writes as a text there is stored as the number.
TEST(PrzeliczenieWykaz, KeyColumnsWithoutANumberKindTakeTheProgramsKind)
{
    for (const QString& zapis : {QStringLiteral("@ + 0"), QStringLiteral("@ * 1.0"),
                                 QStringLiteral("CASE WHEN @ % 2 = 0 THEN @ * 1.0 ELSE @ + 0 END")}) {
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
        const QString wzor = folder.filePath(QStringLiteral("wzor.mdb"));
        plikProgramu(plik);
        ASSERT_TRUE(QFile::copy(plik, wzor));
        {
            auto d = core::openProgramFile(plik, db::DoorMode::List);
            przebuduj(*d, {QStringLiteral("PRACPR"), MiesiacPLA}, zapis);
        }
        const Uruchomienie u = narzedzie(plik);
        EXPECT_EQ(u.status, 0) << u.bledy.toStdString();
        EXPECT_TRUE(u.wyjscie.contains(QStringLiteral("PRACPR (pola "))
                    && u.wyjscie.contains(u"bez rodzaju liczbowego"))
            << zapis.toStdString() << "\n"
            << u.wyjscie.toStdString();
        {
            auto d = core::openProgramFile(plik);
            auto w = core::openProgramFile(wzor);
            EXPECT_EQ(zrzut(*d, false), zrzut(*w, false)) << zapis.toStdString();
        }
        testy::wykonajWPliku(plik, {QStringLiteral("UPDATE PRACPR SET PRC_ID = '2' WHERE PRC_ID = 2")});
        auto d = core::openProgramFile(plik);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT typeof(PRC_ID) FROM PRACPR WHERE rowid = 2")).toText(),
                  QStringLiteral("integer"))
            << zapis.toStdString();
    }
}

// A disk that fills while the tool converts, in either journal, a tmpfs of the test's with
// no room left (ENOSPC) or the largest file the tool may write reached (EFBIG): told as a full
// disk, the file left as it was, and the tool's own log and index gone with it (a rollback
// journal SQLite keeps after a failed write is rolled back at the next opening); a log holding
// another program's committed changes stays beside the file, those changes kept.
struct PelnyDysk {
    const char* nazwa;
    const char* dziennik; // the file's journal_mode
    qint64 limitPliku;    // the tool's file size limit; 0: on a tmpfs with little room
    bool zmianyInnego;    // another program keeps the file open, its commits still in the log
};

class PelnyDyskPrzeliczenia : public ::testing::TestWithParam<PelnyDysk> {};

TEST_P(PelnyDyskPrzeliczenia, AFullDiskIsToldAsSuchAndTheFileIsLeftAsItWas)
{
    const PelnyDysk& p = GetParam();
    QTemporaryDir folder;
    const QString wzor = folder.filePath(QStringLiteral("wzor.mdb"));
    plikProgramu(wzor, 2000);
    {
        auto d = db::Database::openExisting(wzor);
        przebuduj(*d, Przebudowane + QStringList{MiesiacPLA, MiesiacPLB}, QStringLiteral("printf('%02d', @)"));
    }
    testy::wykonajWPliku(wzor, {QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(p.dziennik))});
    // room for the file, its log's index and a few pages, never for the tables converted
    std::optional<testsupport::SmallFileSystem> dysk;
    QString katalog = folder.filePath(QStringLiteral("plik"));
    if (p.limitPliku == 0) {
        dysk.emplace(QFileInfo(wzor).size() + 192 * 1024);
        if (!dysk->mounted())
            GTEST_SKIP() << "a tmpfs cannot be mounted here (mounting needs root and a namespace that allows it)";
        katalog = dysk->path();
    }
    ASSERT_TRUE(QDir().mkpath(katalog));
    const QString plik = QDir(katalog).filePath(QStringLiteral("kadry.mdb"));
    ASSERT_TRUE(QFile::copy(wzor, plik));
    sqlite3* inny = nullptr;
    if (p.zmianyInnego) {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(plik).constData(), &inny), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(inny,
                               "PRAGMA wal_autocheckpoint = 0; INSERT INTO KONTA (Nr, skrot) VALUES (4242, 'inny')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(inny);
    }
    const auto pliki = [&] { return QDir(katalog).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    QStringList przed;
    {
        auto d = db::Database::openExisting(plik);
        przed = zrzut(*d);
    }
    const QStringList plikiPrzed = pliki();
    const Uruchomienie u = narzedzie(plik, p.limitPliku);
    EXPECT_EQ(u.status, 1) << u.wyjscie.toStdString() << u.bledy.toStdString();
    EXPECT_TRUE(u.bledy.contains(QStringLiteral(": brak miejsca na dysku. Zwolnij miejsce na dysku")))
        << u.bledy.toStdString();
    EXPECT_FALSE(u.wyjscie.contains(QStringLiteral("przeliczono"))) << u.wyjscie.toStdString();
    QStringList po = pliki();
    if (p.limitPliku > 0)
        po.removeAll(QStringLiteral("kadry.mdb-journal"));
    EXPECT_EQ(po, plikiPrzed);
    if (inny) {
        EXPECT_TRUE(QFileInfo::exists(plik + QStringLiteral("-wal")));
        sqlite3_close(inny);
    }
    {
        auto d = db::Database::openExisting(plik);
        EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
        EXPECT_EQ(zrzut(*d), przed);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM KONTA WHERE Nr = 4242")).toInt(),
                  p.zmianyInnego ? 1 : 0);
    }
    EXPECT_EQ(pliki(), QStringList{QStringLiteral("kadry.mdb")});
}

INSTANTIATE_TEST_SUITE_P(Dzienniki, PelnyDyskPrzeliczenia,
                         ::testing::Values(PelnyDysk{"DziennikZapisuZWyprzedzeniem", "wal", 0, false},
                                           PelnyDysk{"DziennikWycofania", "delete", 0, false},
                                           PelnyDysk{"ZmianyInnegoProgramuWDzienniku", "wal", 0, true},
                                           PelnyDysk{"LimitPlikuDziennikZapisuZWyprzedzeniem", "wal", 1024 * 1024,
                                                     false},
                                           PelnyDysk{"LimitPlikuDziennikWycofania", "delete", 1024 * 1024, false}),
                         [](const ::testing::TestParamInfo<PelnyDysk>& p) { return std::string(p.param.nazwa); });

} // namespace
