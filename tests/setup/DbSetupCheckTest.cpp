// The set-up tool's look at a file before it completes or switches it: a registered month's
// or overtime list's table that the file lacks or holds as no ordinary table, another
// program's file under a switch, and a file whose structure is damaged.
#include "app/FullSchema.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "db/Schema.h"
#include "support/PlikInnegoProgramu.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Wynik {
    int status = -1;
    QString wyjscie;
    QString bledy;
};

Wynik narzedzie(const QStringList& argumenty)
{
    QProcess p;
    p.start(QStringLiteral(MORWIK_DB_SETUP), argumenty);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A complete file, as the tool leaves it, with March 2002 registered in PLACE and its
// overtime list in NADG, each with its tables.
void plikZMiesiacem(const QString& plik)
{
    {
        auto d = db::Database::openOrCreate(plik);
        db::ensureSchema(*d, core::fullSchema());
        for (db::MonthTable t : {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS, db::MonthTable::PLD,
                                 db::MonthTable::NADGN, db::MonthTable::NADG})
            d->Polecenie(db::createTableSql({db::monthTableName(t, 2002, 3), db::monthColumns(t), {}, {}}));
        d->exec(QStringLiteral("INSERT INTO PLACE (Rok, Mies) VALUES (2002, 3)"));
        d->exec(QStringLiteral("INSERT INTO NADG (Rok, Mies) VALUES (2002, 3)"));
    }
    const Wynik w = narzedzie({plik});
    ASSERT_EQ(0, w.status) << w.bledy.toStdString();
}

const QString Uszkodzony =
    QStringLiteral("plik bazy danych jest uszkodzony. Odtwórz bazę danych z archiwum albo wskaż właściwy plik bazy.");

} // namespace

// A registered month's or overtime list's table missing, a view or a virtual table is named
// as the program names it when it refuses the month, and the file is left incomplete
// (status 3); a table of an unregistered month is no concern of the check.
TEST(MorwikDbSetupCheck, ARegisteredMonthsTableThatIsNoTableLeavesTheFileIncomplete)
{
    struct Przypadek {
        const char* nazwa;
        QStringList polecenia;
        QString wiersz;  // the line naming the table, after "<file>: "
        QString brakuje; // how the last line names it
    };
    const QString bezTabeli = QStringLiteral("; do tego czasu baza zostaje bez tabeli ");
    const QString archiwum = QStringLiteral(
        "Odtwórz bazę danych z archiwum albo usuń ten miesiąc w programie i utwórz go jeszcze raz, a potem uruchom "
        "morwik-db-setup jeszcze raz");
    const QString zmienNazwe = QStringLiteral(
        "Zmień nazwę tego obiektu (albo usuń go, gdy nie jest potrzebny) i uruchom morwik-db-setup jeszcze raz");
    const Przypadek przypadki[] = {
        {"a payroll month's table as a view",
         {QStringLiteral("DROP TABLE PLA200203"), QStringLiteral("CREATE VIEW PLA200203 AS SELECT 1 AS PRC_ID")},
         QStringLiteral("miesiąc listy płac 03.2002: w pliku bazy danych nazwę tabeli PLA200203 nosi widok, a nie "
                        "tabela; program odmawia odczytu tego miesiąca. ")
             + zmienNazwe + bezTabeli + QStringLiteral("PLA200203"),
         QStringLiteral("tabela PLA200203 (nazwę tabeli nosi widok)")},
        {"a payroll month's table missing",
         {QStringLiteral("DROP TABLE PLS200203")},
         QStringLiteral("miesiąc listy płac 03.2002: brak tabeli PLS200203; program odmawia odczytu tego miesiąca. ")
             + archiwum + bezTabeli + QStringLiteral("PLS200203"),
         QStringLiteral("tabela PLS200203 (brak tabeli)")},
        {"an overtime list's table as a view",
         {QStringLiteral("DROP TABLE NADGN200203"), QStringLiteral("CREATE VIEW nadgn200203 AS SELECT 1 AS PRC_ID")},
         QStringLiteral("lista nadgodzin 03.2002: w pliku bazy danych nazwę tabeli NADGN200203 nosi widok, a nie "
                        "tabela; program odmawia odczytu tej listy. ")
             + zmienNazwe + bezTabeli + QStringLiteral("NADGN200203"),
         QStringLiteral("tabela NADGN200203 (nazwę tabeli nosi widok)")},
        {"an overtime list's table as a virtual table",
         {QStringLiteral("DROP TABLE NADG200203"), QStringLiteral("CREATE VIRTUAL TABLE NADG200203 USING fts5(a)")},
         QStringLiteral("lista nadgodzin 03.2002: w pliku bazy danych nazwę tabeli NADG200203 nosi tabela "
                        "wirtualna, a nie zwykła tabela; program odmawia odczytu tej listy. ")
             + zmienNazwe + bezTabeli + QStringLiteral("NADG200203"),
         QStringLiteral("tabela NADG200203 (nazwę tabeli nosi tabela wirtualna)")},
        {"an overtime list's table missing",
         {QStringLiteral("DROP TABLE NADGN200203")},
         QStringLiteral("lista nadgodzin 03.2002: brak tabeli NADGN200203; program odmawia odczytu tej listy. "
                        "Odtwórz bazę danych z archiwum albo usuń tę listę w programie i utwórz ją jeszcze raz, a "
                        "potem uruchom morwik-db-setup jeszcze raz")
             + bezTabeli + QStringLiteral("NADGN200203"),
         QStringLiteral("tabela NADGN200203 (brak tabeli)")},
    };
    QTemporaryDir folder;
    const QString wzor = folder.filePath(QStringLiteral("Wzor.mdb"));
    plikZMiesiacem(wzor);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
        QFile::remove(plik);
        ASSERT_TRUE(QFile::copy(wzor, plik));
        testy::wykonajWPliku(plik, p.polecenia);
        for (int run = 0; run < 2; ++run) {
            const Wynik w = narzedzie({plik});
            EXPECT_EQ(3, w.status);
            EXPECT_FALSE(w.wyjscie.contains(QStringLiteral("kompletna"))) << w.wyjscie.toStdString();
            EXPECT_EQ((QStringList{plik + QStringLiteral(": ") + p.wiersz,
                                   plik + QStringLiteral(": baza danych nie jest kompletna, brakuje: ") + p.brakuje
                                       + QStringLiteral(". Co zrobić, podano wyżej przy każdej tabeli")}),
                      w.bledy.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        }
    }
    // the same tables of a month the register does not hold (another program's leftovers)
    const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
    QFile::remove(plik);
    ASSERT_TRUE(QFile::copy(wzor, plik));
    testy::wykonajWPliku(plik, {QStringLiteral("DELETE FROM PLACE"), QStringLiteral("DELETE FROM NADG"),
                                QStringLiteral("DROP TABLE PLA200203"),
                                QStringLiteral("CREATE VIEW PLA200203 AS SELECT 1 AS a"),
                                QStringLiteral("DROP TABLE NADGN200203")});
    const Wynik w = narzedzie({plik});
    EXPECT_EQ(0, w.status) << w.bledy.toStdString();
    EXPECT_TRUE(w.wyjscie.contains(QStringLiteral(": baza danych jest kompletna, niczego nie dodano\n")));
}

// A switch of another program's file (tables, none of the program's) changes nothing and says
// so as the plain run does, in either mode the file is in.
TEST(MorwikDbSetupCheck, ASwitchOfAnotherProgramsFileChangesNothing)
{
    for (const char* tryb : {"wal", "delete"}) {
        for (const char* przelacznik : {"--shared", "--single"}) {
            SCOPED_TRACE(std::string(tryb) + " " + przelacznik);
            QTemporaryDir folder;
            const QString plik = folder.filePath(QStringLiteral("Faktury.db"));
            testy::wykonajWPliku(plik, {QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(tryb)),
                                        QStringLiteral("CREATE TABLE FAKTURY (Nr INTEGER PRIMARY KEY, Kwota REAL)"),
                                        QStringLiteral("INSERT INTO FAKTURY (Kwota) VALUES (12.5)")});
            const QByteArray przed = testy::zawartoscPliku(plik);
            const Wynik zwykly = narzedzie({plik});
            const Wynik w = narzedzie({QLatin1String(przelacznik), plik});
            EXPECT_EQ(1, w.status);
            EXPECT_EQ(QString(), w.wyjscie);
            EXPECT_EQ(zwykly.bledy, w.bledy);
            EXPECT_TRUE(w.bledy.contains(QStringLiteral("nie jest bazą danych tego programu")))
                << w.bledy.toStdString();
            EXPECT_EQ(przed, testy::zawartoscPliku(plik));
            EXPECT_EQ(QStringList{QStringLiteral("Faktury.db")},
                      QDir(folder.path()).entryList(QDir::Files | QDir::Hidden));
        }
    }
}

// A file whose structure is damaged is told as a file SQLite finds damaged, on the plain run
// and on both switches, never with a way on that fails again, and is left byte for byte: two
// objects of one root page (the users' name list made to read the users' table), a name in
// the schema that is not the one its statement defines, a table's page overwritten.
TEST(MorwikDbSetupCheck, ADamagedFileIsToldAndLeftAsItIs)
{
    struct Przypadek {
        const char* nazwa;
        std::function<void(const QString&)> uszkodz;
    };
    const auto schemat = [](const QString& polecenie) {
        return [polecenie](const QString& plik) {
            testy::wykonajWPliku(plik, {QStringLiteral("PRAGMA writable_schema = ON"), polecenie});
        };
    };
    const Przypadek przypadki[] = {
        {"two tables on one page",
         schemat(QStringLiteral("UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE "
                                "name = 'UZYTKOWNICY') WHERE name = 'US'"))},
        {"a NUL in a table's name",
         schemat(QStringLiteral("UPDATE sqlite_master SET name = 'US' || char(0) || 'x' WHERE name = 'US'"))},
        {"a table's name that its statement does not define",
         schemat(QStringLiteral("UPDATE sqlite_master SET name = 'KONTA2', tbl_name = 'KONTA2' WHERE name = "
                                "'KONTA'"))},
        {"a table's page overwritten",
         [](const QString& plik) {
             int strona = 0, rozmiar = 0;
             {
                 auto d = db::Database::openExisting(plik);
                 strona =
                     int(d->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'PRACDP'")).toInt());
                 rozmiar = int(d->scalar(QStringLiteral("PRAGMA page_size")).toInt());
             }
             QFile f(plik);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(qint64(strona - 1) * rozmiar));
             f.write(QByteArray(16, '\x7f'));
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QTemporaryDir folder;
        const QString plik = folder.filePath(QStringLiteral("Welmar.mdb"));
        {
            auto d = db::Database::openOrCreate(plik);
            db::ensureSchema(*d, core::fullSchema());
            d->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
            d->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (1, 'Kowal')"));
        }
        p.uszkodz(plik);
        const QByteArray przed = testy::zawartoscPliku(plik);
        const std::pair<QStringList, QString> uruchomienia[] = {
            {{plik}, QStringLiteral("Nie można uzupełnić bazy danych %1: ").arg(plik) + Uszkodzony},
            {{QStringLiteral("--shared"), plik},
             QStringLiteral("Nie można przełączyć bazy danych %1 na dziennik wycofania (baza wspólna dla kilku "
                            "stanowisk): ")
                     .arg(plik)
                 + Uszkodzony + QStringLiteral(" Baza danych nie została zmieniona.")},
            {{QStringLiteral("--single"), plik},
             QStringLiteral("Nie można przełączyć bazy danych %1 na dziennik zapisu z wyprzedzeniem (baza dla "
                            "jednego komputera): ")
                     .arg(plik)
                 + Uszkodzony + QStringLiteral(" Baza danych nie została zmieniona.")},
        };
        for (const auto& [argumenty, komunikat] : uruchomienia) {
            SCOPED_TRACE(argumenty.join(QLatin1Char(' ')).toStdString());
            const Wynik w = narzedzie(argumenty);
            EXPECT_EQ(1, w.status);
            EXPECT_EQ(QString(), w.wyjscie);
            EXPECT_EQ(komunikat + QLatin1Char('\n'), w.bledy);
            EXPECT_EQ(przed, testy::zawartoscPliku(plik));
        }
    }
}
