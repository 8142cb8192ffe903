#include "core/structure/StrukturaBazy.h"

#include "common/Currency.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "PlikiStruktury.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/SmallFileSystem.h"
#include "support/TestDb.h"
#include "ui/ErrorBoundary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The files the dump writes and the update reads, by the names the clerk sees.
const QString PlikPol = QStringLiteral("Pola.rec");
const QString PlikRaportu = QStringLiteral("Aktua.log");
const QString PlikTabel = QStringLiteral("Tabele.rec");

const QString Pokazac = QStringLiteral("Czy pokazać plik z raportem aktualizacji bazy danych ?");

// Rows of a table with their row ids, in row-id order.
std::vector<std::vector<db::Value>> wiersze(db::Database& db, const QString& table)
{
    return db.query(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table));
}

QStringList kolumny(db::Database& db, const QString& table, const QString& what = QStringLiteral("name"))
{
    QStringList out;
    for (const auto& r :
         db.query(QStringLiteral("SELECT %1 FROM pragma_table_info(?) ORDER BY cid").arg(what), {table}))
        out.append(r[0].toText());
    return out;
}

QString deklaracja(db::Database& db, const QString& table, const QString& column)
{
    return db.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), {table, column}).toText();
}

class StrukturaBazyTest : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        wzorzec = testdb::full();
        baza = testdb::full();
    }

    QString plik(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // The run's clock at the update.
    const QDateTime teraz{QDate(2026, 3, 5), QTime(14, 7, 9)};

    // The dump of `db` into the test folder.
    void zrzut(db::Database& db)
    {
        dialogs.expectMessage(QStringLiteral("Pliki: Tabele.rec i Pola.rec zostały zapisane."))
            .withIcon(ui::Icon::Information);
        core::PobierzStruktureBazy(db, dialogs, dir.path());
    }

    // The update of `baza`; a complete pass ends with the question, answered No.
    QString aktualizacja(bool pelnyPrzebieg = true)
    {
        if (pelnyPrzebieg)
            dialogs.expectQuestion(Pokazac, false);
        core::AktualizujBaze(*baza, dialogs, dir.path(), teraz, {});
        return raport();
    }

    QString raport() const
    {
        QFile f(plik(PlikRaportu));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    static QStringList linie(const QString& r) { return r.split(QStringLiteral("\r\n")); }

    static QStringList liniePolecen(const QString& r)
    {
        QStringList out;
        for (const QString& l : linie(r))
            if (l.startsWith(u"EXECUTE> ") || l.startsWith(u"ERROR> "))
                out.append(l);
        return out;
    }

    void zmienWPliku(const QString& table, const QString& column, const QString& typ, double rozmiar)
    {
        teststruktura::zmienWPliku(dir.path(), table, column, typ, rozmiar);
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> wzorzec; // the reference database
    std::unique_ptr<db::Database> baza;    // the installation's database
};

TEST_F(StrukturaBazyTest, DumpWritesEveryTableAndColumnWithItsWordAndSize)
{
    zrzut(*wzorzec);
    db::Recordset tabele, pola;
    tabele.openFile(plik(PlikTabel));
    pola.openFile(plik(PlikPol));
    EXPECT_EQ(qsizetype(tabele.recordCount()), wzorzec->tables().size());
    ASSERT_TRUE(tabele.findFirst(db::eq(QStringLiteral("NAZWA"), QStringLiteral("PRACDP"))));
    pola.setFilter(db::eq(QStringLiteral("ID"), tabele.value(QStringLiteral("ID"))));
    QStringList names;
    for (pola.moveFirst(); !pola.eof(); pola.moveNext())
        names.append(pola.text(QStringLiteral("POLE")));
    EXPECT_EQ(kolumny(*wzorzec, QStringLiteral("PRACDP")), names);

    struct Case {
        const char* table;
        const char* column;
        const char* typ;
        int rozmiar;
    };
    for (const Case& c : {Case{"PRACDP", "Naz", "TEXT", 20}, Case{"PRACDP", "PRC_ID", "SHORT", 0},
                          Case{"PRACDP", "data_ur", "DATE", 0}, Case{"PRACINF", "inf_opis", "MEMO", 0},
                          Case{"PRACSK", "sm_1", "CURRENCY", 0}, Case{"PRACSK", "dod", "INTEGER", 0}}) {
        SCOPED_TRACE(c.column);
        pola.clearFilter();
        ASSERT_TRUE(tabele.findFirst(db::eq(QStringLiteral("NAZWA"), QString::fromUtf8(c.table))));
        ASSERT_TRUE(pola.locate({db::eq(QStringLiteral("ID"), tabele.value(QStringLiteral("ID"))),
                                 db::eq(QStringLiteral("POLE"), QString::fromUtf8(c.column))}));
        EXPECT_EQ(QString::fromUtf8(c.typ), pola.text(QStringLiteral("TYP")));
        EXPECT_EQ(c.rozmiar, pola.integer(QStringLiteral("ROZMIAR")));
    }
}

TEST_F(StrukturaBazyTest, DumpLeavesOutTheMonthTables)
{
    for (const char* t : {"PLA200011", "NADG200011", "NADGN200011", "ZUSX200011", "NADG", "NADGX"})
        if (!wzorzec->tableExists(QString::fromUtf8(t)))
            wzorzec->exec(QStringLiteral("CREATE TABLE %1 (PRC_ID SHORT)").arg(QString::fromUtf8(t)));
    zrzut(*wzorzec);
    db::Recordset tabele;
    tabele.openFile(plik(PlikTabel));
    QStringList names;
    for (tabele.moveFirst(); !tabele.eof(); tabele.moveNext())
        names.append(tabele.text(QStringLiteral("NAZWA")));
    for (const char* t : {"PLA200011", "NADG200011", "NADGN200011"})
        EXPECT_FALSE(names.contains(QString::fromUtf8(t))) << t;
    for (const char* t : {"NADG", "NADGX", "ZUSX200011", "PRACDP"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(t))) << t;
}

TEST(TabelaMiesieczna, NineCharactersEndingInANumberAndTheOvertimeMonths)
{
    const std::pair<const char*, bool> cases[] = {
        {"PLA200011", true},   {"PLS200112", true},     {"XYZ123456", true},  {"NADG200011", true},
        {"NADGN200011", true}, {"nadgn200011", true},   {"NADG", false},      {"NADGN", false},
        {"NADG20001", false},  {"ZUSX200011", false},   {"PLA20001A", false}, {"PRACDP", false},
        {"KALENDARZ", false},  {"NADGN2000111", false},
    };
    for (const auto& [name, skipped] : cases)
        EXPECT_EQ(skipped, core::TabelaMiesieczna(QString::fromUtf8(name))) << name;
}

TEST_F(StrukturaBazyTest, UpdateOfAFreshDatabaseWithTheDumpOfAnotherHasNothingToDo)
{
    zrzut(*wzorzec);
    const QString r = aktualizacja();
    const QStringList l = linie(r);
    ASSERT_EQ(8, l.size()) << r.toStdString();
    EXPECT_EQ(QStringLiteral("RAPORT Z AKTUALIZACJI BAZY DANYCH"), l[0]);
    EXPECT_EQ(QStringLiteral("Data aktualizacji:    05-03-2026"), l[1]);
    EXPECT_EQ(QStringLiteral("Godzina aktualizacji: 14-07-09"), l[2]);
    EXPECT_EQ((QStringList{QString(), QString(), QStringLiteral("KONIEC PLIKU"), QString(), QString()}), l.mid(3));
    EXPECT_FALSE(r.contains(QRegularExpression(QStringLiteral("[^\\r]\\n")))) << "every line ends with CR LF";
}

TEST_F(StrukturaBazyTest, WiderTextIsChangedKeepingRowsRowIdsOrderAndIndexes)
{
    zrzut(*wzorzec);
    zmienWPliku(QStringLiteral("PRACDP"), QStringLiteral("poczta"), QStringLiteral("TEXT"), 100);
    zmienWPliku(QStringLiteral("PRACSK"), QStringLiteral("pot"), QStringLiteral("INTEGER"), 0);
    // Rows whose row ids differ from their keys: an employee removed in between.
    for (int id : {5, 9, 7})
        for (const char* t : {"PRACDP", "PRACSK"})
            baza->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (?)").arg(QString::fromUtf8(t)), {id});
    baza->exec(QStringLiteral("DELETE FROM PRACDP WHERE PRC_ID = 9"));
    baza->exec(QStringLiteral("UPDATE PRACDP SET Naz = 'Nowak', poczta = 'Kraków' WHERE PRC_ID = 7"));
    baza->exec(QStringLiteral("UPDATE PRACSK SET sm_1 = ?, pot = 3 WHERE PRC_ID = 7"),
               {Currency::parse(u"123,45").value()});
    baza->exec(QStringLiteral("CREATE INDEX PRACDP_Naz ON PRACDP (Naz)"));
    const auto indeksy = [&] {
        return baza->query(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE tbl_name = 'PRACDP' AND type = 'index' ORDER BY name"));
    };
    const auto dpPrzed = wiersze(*baza, QStringLiteral("PRACDP"));
    const auto skPrzed = wiersze(*baza, QStringLiteral("PRACSK"));
    const QStringList kolumnyDp = kolumny(*baza, QStringLiteral("PRACDP"));
    const QStringList kolumnySk = kolumny(*baza, QStringLiteral("PRACSK"));
    const auto indeksyPrzed = indeksy();

    const QString r = aktualizacja();

    EXPECT_EQ((QStringList{QStringLiteral("EXECUTE> ALTER TABLE [PRACDP] ALTER COLUMN [poczta] TEXT(100);"),
                           QStringLiteral("EXECUTE> ALTER TABLE [PRACSK] ALTER COLUMN [pot] INTEGER;")}),
              liniePolecen(r));
    EXPECT_EQ(QStringLiteral("TEXT(100)"), deklaracja(*baza, QStringLiteral("PRACDP"), QStringLiteral("poczta")));
    EXPECT_EQ(QStringLiteral("INTEGER"), deklaracja(*baza, QStringLiteral("PRACSK"), QStringLiteral("pot")));
    EXPECT_EQ(kolumnyDp, kolumny(*baza, QStringLiteral("PRACDP")));
    EXPECT_EQ(kolumnySk, kolumny(*baza, QStringLiteral("PRACSK")));
    EXPECT_EQ(dpPrzed, wiersze(*baza, QStringLiteral("PRACDP")));
    EXPECT_EQ(skPrzed, wiersze(*baza, QStringLiteral("PRACSK")));
    EXPECT_EQ(indeksyPrzed, indeksy());

    db::Recordset sk;
    sk.openTable(*baza, QStringLiteral("PRACSK"));
    ASSERT_TRUE(sk.findFirst(db::eq(QStringLiteral("PRC_ID"), 7)));
    EXPECT_EQ(Currency::parse(u"123,45").value(), sk.value(31).toMoney()) << "position 31 is minus component 1";

    // The same files again: nothing left to do.
    EXPECT_EQ(QStringList(), liniePolecen(aktualizacja()));
}

TEST_F(StrukturaBazyTest, NarrowerTextIsRefusedAndTheDataStay)
{
    zrzut(*wzorzec);
    baza->Polecenie(QStringLiteral("ALTER TABLE PRACDP ALTER COLUMN poczta TEXT(100)"));
    const QString dluga(80, QLatin1Char('x'));
    baza->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, poczta) VALUES (1, ?)"), {dluga});
    const auto przed = wiersze(*baza, QStringLiteral("PRACDP"));

    EXPECT_EQ(
        QStringList{QStringLiteral("ERROR> Zmiana pola PRACDP.poczta grozi utratą danych i nie została wykonana.")},
        liniePolecen(aktualizacja()));
    EXPECT_EQ(QStringLiteral("TEXT(100)"), deklaracja(*baza, QStringLiteral("PRACDP"), QStringLiteral("poczta")));
    EXPECT_EQ(przed, wiersze(*baza, QStringLiteral("PRACDP")));
}

TEST(ZmianaGroziUtrataDanych, OnlyWideningChangesAreSafe)
{
    struct Case {
        const char* z;
        int zr;
        const char* na;
        int nar;
        bool grozi;
    };
    const Case cases[] = {
        {"TEXT", 50, "TEXT", 100, false},   {"TEXT", 100, "TEXT", 50, true},
        {"TEXT", 20, "CHAR", 20, false},    {"CHAR", 20, "TEXT", 10, true},
        {"TEXT", 255, "MEMO", 0, false},    {"MEMO", 0, "TEXT", 255, true},
        {"TEXT", 0, "TEXT", 50, true},      {"TEXT", 50, "TEXT", 0, false},
        {"BYTE", 0, "SHORT", 0, false},     {"SHORT", 0, "INTEGER", 0, false},
        {"INTEGER", 0, "SHORT", 0, true},   {"SHORT", 0, "BYTE", 0, true},
        {"SHORT", 0, "SINGLE", 0, false},   {"INTEGER", 0, "SINGLE", 0, true},
        {"INTEGER", 0, "DOUBLE", 0, false}, {"SINGLE", 0, "DOUBLE", 0, false},
        {"DOUBLE", 0, "SINGLE", 0, true},   {"INTEGER", 0, "CURRENCY", 0, true},
        {"CURRENCY", 0, "DOUBLE", 0, true}, {"DOUBLE", 0, "CURRENCY", 0, true},
        {"DATE", 0, "TEXT", 50, true},      {"CURRENCY", 0, "TEXT", 50, true},
        {"TEXT", 10, "DATE", 0, true},      {"", 0, "TEXT", 50, true},
        {"SHORT", 2, "SHORT", 0, false},    {"currency", 0, " CURRENCY ", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.grozi, core::ZmianaGroziUtrataDanych(QString::fromUtf8(c.z), c.zr, QString::fromUtf8(c.na), c.nar))
            << c.z << "(" << c.zr << ") -> " << c.na << "(" << c.nar << ")";
}

TEST(TypPolaSQL, ClausesOfTheTypeWords)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"TEXT", 50, "TEXT(50)"}, {" char ", 3, "CHAR(3)"}, {"MEMO", 0, "MEMO"}, {"currency", 8, "CURRENCY"},
        {"SHORT", 2, "SHORT"},    {"DATE", 0, "DATE"},      {"YESNO", 0, ""},    {"", 0, ""},
        {"TEXT(5)", 5, ""},
    };
    for (const auto& [typ, rozmiar, klauzula] : cases)
        EXPECT_EQ(QString::fromUtf8(klauzula), core::TypPolaSQL(QString::fromUtf8(typ), rozmiar)) << typ;
}

TEST_F(StrukturaBazyTest, MissingTableIsCreatedWithItsColumnsInTheFilesOrder)
{
    wzorzec->exec(QStringLiteral("CREATE TABLE NOWA (c TEXT(10), a CURRENCY, b MEMO TEXT, d DATE, e CHAR(2))"));
    zrzut(*wzorzec);

    EXPECT_EQ((QStringList{QStringLiteral("EXECUTE> CREATE TABLE [NOWA];"),
                           QStringLiteral("EXECUTE> ALTER TABLE [NOWA] ADD [c] TEXT(10);"),
                           QStringLiteral("EXECUTE> ALTER TABLE [NOWA] ADD [a] CURRENCY;"),
                           QStringLiteral("EXECUTE> ALTER TABLE [NOWA] ADD [b] MEMO;"),
                           QStringLiteral("EXECUTE> ALTER TABLE [NOWA] ADD [d] DATE;"),
                           QStringLiteral("EXECUTE> ALTER TABLE [NOWA] ADD [e] CHAR(2);")}),
              liniePolecen(aktualizacja()));
    EXPECT_EQ(kolumny(*wzorzec, QStringLiteral("NOWA")), kolumny(*baza, QStringLiteral("NOWA")));
    EXPECT_EQ(kolumny(*wzorzec, QStringLiteral("NOWA"), QStringLiteral("type")),
              kolumny(*baza, QStringLiteral("NOWA"), QStringLiteral("type")));
    EXPECT_EQ(QStringList(), liniePolecen(aktualizacja()));
}

TEST_F(StrukturaBazyTest, MissingColumnIsAddedAtTheEndOfItsTable)
{
    wzorzec->Polecenie(QStringLiteral("ALTER TABLE PRACINF ADD uwagi TEXT(30)"));
    zrzut(*wzorzec);
    baza->exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (4, 'opis')"));

    EXPECT_EQ(QStringList{QStringLiteral("EXECUTE> ALTER TABLE [PRACINF] ADD [uwagi] TEXT(30);")},
              liniePolecen(aktualizacja()));
    EXPECT_EQ(kolumny(*wzorzec, QStringLiteral("PRACINF")), kolumny(*baza, QStringLiteral("PRACINF")));
    EXPECT_EQ(QStringLiteral("opis"),
              baza->scalar(QStringLiteral("SELECT inf_opis FROM PRACINF WHERE PRC_ID = 4")).toText());
}

TEST_F(StrukturaBazyTest, TableWithoutFieldsAndFailedStatementsAreReportedAndThePassGoesOn)
{
    zrzut(*wzorzec);
    {
        // PRACDP's fields lose their table; PRACINF gets the same new column twice.
        db::Recordset tabele, pola;
        tabele.openFile(plik(PlikTabel));
        pola.openFile(plik(PlikPol));
        ASSERT_TRUE(tabele.findFirst(db::eq(QStringLiteral("NAZWA"), QStringLiteral("PRACDP"))));
        tabele.setValue(QStringLiteral("ID"), 999);
        ASSERT_TRUE(tabele.findFirst(db::eq(QStringLiteral("NAZWA"), QStringLiteral("PRACINF"))));
        for (int i = 0; i < 2; ++i) {
            pola.addNew();
            pola.setValue(QStringLiteral("ID"), tabele.value(QStringLiteral("ID")));
            pola.setValue(QStringLiteral("POLE"), QStringLiteral("uwagi"));
            pola.setValue(QStringLiteral("TYP"), QStringLiteral("TEXT"));
            pola.setValue(QStringLiteral("ROZMIAR"), 30.0);
        }
        tabele.saveFile(plik(PlikTabel));
        pola.saveFile(plik(PlikPol));
    }
    zmienWPliku(QStringLiteral("PRACSK"), QStringLiteral("pot"), QStringLiteral("INTEGER"), 0);

    dialogs.expectMessage(QStringLiteral("Nie znaleziono danych dla tabeli PRACDP")).withIcon(ui::Icon::Exclamation);
    dialogs.expectMessage(QStringLiteral("Nastąpił błąd podczas dodawania pola uwagi do tabeli PRACINF"))
        .withIcon(ui::Icon::Exclamation);
    const QStringList l = liniePolecen(aktualizacja());
    EXPECT_EQ((QStringList{QStringLiteral("ERROR> Nie znaleziono danych dla tabeli PRACDP"),
                           QStringLiteral("EXECUTE> ALTER TABLE [PRACSK] ALTER COLUMN [pot] INTEGER;"),
                           QStringLiteral("EXECUTE> ALTER TABLE [PRACINF] ADD [uwagi] TEXT(30);"),
                           QStringLiteral("EXECUTE> ALTER TABLE [PRACINF] ADD [uwagi] TEXT(30);"),
                           QStringLiteral("ERROR> Nastąpił błąd podczas dodawania pola uwagi do tabeli PRACINF")}),
              l);
    EXPECT_EQ(QStringLiteral("INTEGER"), deklaracja(*baza, QStringLiteral("PRACSK"), QStringLiteral("pot")));
    EXPECT_TRUE(kolumny(*baza, QStringLiteral("PRACINF")).contains(QStringLiteral("uwagi")));
}

TEST_F(StrukturaBazyTest, UnsupportedTypeWordGivesOneErrorLineAndNoStatement)
{
    wzorzec->exec(QStringLiteral("CREATE TABLE DZIWNA (a BOOLEAN, b TEXT(5))"));
    baza->exec(QStringLiteral("CREATE TABLE DZIWNA (a BOOLEAN, b TEXT(5))"));
    wzorzec->exec(QStringLiteral("CREATE TABLE NOWA (x BLOB, y SHORT)"));
    wzorzec->exec(QStringLiteral("CREATE TABLE SAMEBLOBY (p BLOB, q BLOB)"));
    zrzut(*wzorzec);
    zmienWPliku(QStringLiteral("PRACDP"), QStringLiteral("Naz"), QStringLiteral("YESNO"), 0);

    // DZIWNA.a has no word on either side: equal, nothing to do.
    EXPECT_EQ((QStringList{QStringLiteral("ERROR> Nieobsługiwany typ pola PRACDP.Naz"),
                           QStringLiteral("EXECUTE> CREATE TABLE [NOWA];"),
                           QStringLiteral("ERROR> Nieobsługiwany typ pola NOWA.x"),
                           QStringLiteral("EXECUTE> ALTER TABLE [NOWA] ADD [y] SHORT;"),
                           // no column it could hold: the table is not created
                           QStringLiteral("ERROR> Nieobsługiwany typ pola SAMEBLOBY.p"),
                           QStringLiteral("ERROR> Nieobsługiwany typ pola SAMEBLOBY.q")}),
              liniePolecen(aktualizacja()));
    EXPECT_TRUE(kolumny(*baza, QStringLiteral("SAMEBLOBY")).isEmpty());
    EXPECT_EQ(QStringLiteral("TEXT(20)"), deklaracja(*baza, QStringLiteral("PRACDP"), QStringLiteral("Naz")));
    EXPECT_EQ(QStringList{QStringLiteral("y")}, kolumny(*baza, QStringLiteral("NOWA")));
}

// A stopping error: its message, a report of the header and one ERROR line, no question,
// nothing executed.
struct Przerwanie {
    const char* name;
    std::function<void(const QString& dir)> psuj;
    QString tekst;
};

void PrintTo(const Przerwanie& p, std::ostream* os) { *os << p.name; }

class PrzerwanieTest : public StrukturaBazyTest, public ::testing::WithParamInterface<Przerwanie> {};

void zapisz(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QString w(const QString& dir, const QString& name) { return QDir(dir).filePath(name); }

TEST_P(PrzerwanieTest, StopsBeforeAnyStatement)
{
    wzorzec->exec(QStringLiteral("CREATE TABLE NOWA (c TEXT(10))"));
    zrzut(*wzorzec);
    GetParam().psuj(dir.path());
    const QStringList tabele = baza->tables();

    dialogs.expectMessage(GetParam().tekst).withIcon(ui::Icon::Exclamation);
    const QStringList l = linie(aktualizacja(false));

    ASSERT_EQ(7, l.size());
    EXPECT_EQ(QStringLiteral("RAPORT Z AKTUALIZACJI BAZY DANYCH"), l[0]);
    EXPECT_EQ(QString(), l[3]);
    EXPECT_EQ(QStringLiteral("ERROR> ") + GetParam().tekst, l[4]);
    EXPECT_EQ((QStringList{QString(), QString()}), l.mid(5));
    EXPECT_EQ(tabele, baza->tables());
    EXPECT_TRUE(baza->tableExists(QStringLiteral("KON")));
}

// Pola.rec with one more row naming `name` as a column of PRACDP.
void dopiszPole(const QString& dir, const QString& name)
{
    db::Recordset pola;
    pola.openFile(w(dir, PlikPol));
    pola.moveFirst();
    const db::Value id = pola.value(QStringLiteral("ID"));
    pola.addNew();
    pola.setValue(QStringLiteral("ID"), id);
    pola.setValue(QStringLiteral("POLE"), name);
    pola.setValue(QStringLiteral("TYP"), QStringLiteral("TEXT"));
    pola.setValue(QStringLiteral("ROZMIAR"), 10.0);
    pola.saveFile(w(dir, PlikPol));
}

void bezWierszy(const QString& path)
{
    db::Recordset rs;
    rs.openFile(path);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rs.deleteRow();
    rs.updateBatch();
    rs.saveFile(path);
}

const QString Niemozna = QStringLiteral(" Nie można przeprowadzić aktualizacji!");

INSTANTIATE_TEST_SUITE_P(
    Aktualizacja, PrzerwanieTest,
    ::testing::Values(
        Przerwanie{"BrakTabel",
                   [](const QString& d) {
                       QFile::remove(w(d, PlikTabel));
                       QFile::remove(w(d, PlikPol));
                   },
                   QStringLiteral("Brak pliku Tabele.rec ze strukturą bazy danych!") + Niemozna},
        Przerwanie{"BrakPol", [](const QString& d) { QFile::remove(w(d, PlikPol)); },
                   QStringLiteral("Brak pliku Pola.rec ze strukturą bazy danych!") + Niemozna},
        Przerwanie{"ZepsutyPlikTabel", [](const QString& d) { zapisz(w(d, PlikTabel), "ID;NAZWA\n1;PRACDP\n"); },
                   QStringLiteral("Nastąpił błąd podczas otwierania pliku Tabele.rec") + Niemozna},
        Przerwanie{"PlikPolBezKolumnyTyp",
                   [](const QString& d) {
                       QFile::remove(w(d, PlikPol));
                       QFile::copy(w(d, PlikTabel), w(d, PlikPol));
                   },
                   QStringLiteral("Nastąpił błąd podczas otwierania pliku Pola.rec") + Niemozna},
        Przerwanie{"PustyPlikPol", [](const QString& d) { bezWierszy(w(d, PlikPol)); },
                   QStringLiteral("Brak danych w pliku Pola.rec") + Niemozna},
        Przerwanie{"NiedozwolonaNazwaPola",
                   [](const QString& d) { dopiszPole(d, QStringLiteral("x; DROP TABLE KON")); },
                   QStringLiteral("Niedozwolona nazwa \"x; DROP TABLE KON\" w pliku Pola.rec") + Niemozna},
        Przerwanie{"PoleOidSQLite", [](const QString& d) { dopiszPole(d, QStringLiteral("OID")); },
                   QStringLiteral("Niedozwolona nazwa \"OID\" w pliku Pola.rec") + Niemozna},
        Przerwanie{"NazwaDluzszaNiz50", [](const QString& d) { dopiszPole(d, QString(51, QLatin1Char('a'))); },
                   QStringLiteral("Niedozwolona nazwa \"%1\" w pliku Pola.rec").arg(QString(51, QLatin1Char('a')))
                       + Niemozna}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NazwaWierszaSQLite, TheRowIdNamesInAnyLetterCase)
{
    for (const char* n : {"rowid", "ROWID", "oid", "Oid", "_rowid_", "_ROWID_"})
        EXPECT_TRUE(core::NazwaWierszaSQLite(QString::fromLatin1(n))) << n;
    for (const char* n : {"rowid2", "oid_", "rowi", "PRC_ID"})
        EXPECT_FALSE(core::NazwaWierszaSQLite(QString::fromLatin1(n))) << n;
}

TEST(NazwaDozwolona, LettersDigitsAndUnderscoreUpToFifty)
{
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("PRACDP"), true},      {QStringLiteral("sm_1"), true},         {QStringLiteral("Zażółć"), true},
        {QString(50, QLatin1Char('a')), true}, {QString(51, QLatin1Char('a')), false}, {QString(), false},
        {QStringLiteral("a b"), false},        {QStringLiteral("a]b"), false},         {QStringLiteral("a'b"), false},
        {QStringLiteral("x;DROP"), false},     {QStringLiteral("a-b"), false},         {QStringLiteral("a\"b"), false},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(ok, core::NazwaDozwolona(name)) << name.toStdString();
}

TEST_F(StrukturaBazyTest, ReportIsShownOnRequestAndAFailureToShowItIsReported)
{
    zrzut(*wzorzec);
    const QString sciezka = QDir::toNativeSeparators(plik(PlikRaportu));
    QStringList shown;
    dialogs.expectQuestion(Pokazac, true);
    core::AktualizujBaze(*baza, dialogs, dir.path(), teraz, [&](const QString& p) {
        shown.append(p);
        return true;
    });
    EXPECT_EQ(QStringList{sciezka}, shown);

    dialogs.expectQuestion(Pokazac, true);
    dialogs.expectMessage(QStringLiteral("Nie udało się otworzyć pliku ") + sciezka).withIcon(ui::Icon::Exclamation);
    core::AktualizujBaze(*baza, dialogs, dir.path(), teraz, [](const QString&) { return false; });
}

TEST_F(StrukturaBazyTest, DumpThatCannotReadTheStructureTouchesNoFile)
{
    zapisz(plik(PlikTabel), "stary");
    baza->close();
    dialogs.expectMessage(QStringLiteral("Nastąpił błąd podczas pobierania struktury bazy danych!"))
        .withIcon(ui::Icon::Critical);
    core::PobierzStruktureBazy(*baza, dialogs, dir.path());
    QFile f(plik(PlikTabel));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("stary"), f.readAll());
    EXPECT_FALSE(QFile::exists(plik(PlikPol)));
}

TEST_F(StrukturaBazyTest, DumpOnAFullDiskIsReportedAndKeepsTheOldPairByteForByte)
{
    testsupport::SmallFileSystem fs(256 * 1024);
    if (!fs.mounted())
        GTEST_SKIP() << "mounting a small file system is not permitted here";
    const QString tabele = fs.filePath(PlikTabel);
    const QString pola = fs.filePath(PlikPol);
    zapisz(tabele, "stare tabele\r\n");
    zapisz(pola, "stare pola\r\n");
    fs.fill();

    dialogs.expectMessageStartingWith(QStringLiteral("Nie można zapisać pliku ") + fs.path())
        .withIcon(ui::Icon::Critical)
        .withTitle(QStringLiteral("Błąd !"));
    EXPECT_FALSE(ui::guarded(dialogs, [&] { core::PobierzStruktureBazy(*wzorzec, dialogs, fs.path()); }));
    for (const auto& [path, old] :
         {std::pair{tabele, QByteArray("stare tabele\r\n")}, std::pair{pola, QByteArray("stare pola\r\n")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(old, f.readAll());
    }
    EXPECT_EQ((QStringList{PlikPol, PlikTabel, QStringLiteral("wypelnienie")}),
              QDir(fs.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

} // namespace
