// Set-up tool: creates the database file, or adds to an existing one every table of the
// schema that it lacks (with its starting rows), the keys of the schema's tables that it
// lacks (SZ_PL's NR, the month of PLACE, PLACEN and PLACEK, KALENDARZ's employee and month,
// UZYTKOWNICY's name ignoring case: each a unique index, which the program's checked saves
// take as the table's key where it is that key by its definition, whatever its name), and to
// every payroll month table the index on (PRC_ID, LISTA) that it lacks. A table holding one
// key in two rows is named with its duplicate keys and left as it is; so is one whose key's
// name another index holds, with that index. Never changes or drops what exists. A desk reads a table's key when it opens
// it, so the tool is run with the program closed at every desk. With --shared or --single it
// only switches an existing file's journal, as the clerk tells it.
#include "app/FullSchema.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/NetworkJournal.h"
#include "db/Schema.h"
#include "db/Storage.h"
#include "db/Transaction.h"
#include "common/FailureWords.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Every line the tool prints about a file begins with the file's name.
QString wiersz(const QString& file, const QString& text)
{
    return file + QStringLiteral(": ") + text + QLatin1Char('\n');
}

// Gives the schema's tables the keys they lack, one table after another: the keys added go
// into `added`, each table left without its key is named with its duplicate keys on `err` as
// soon as it is found, so a failure at a later table leaves them told.
void dodajKlucze(db::Database& db, const std::vector<db::TableDef>& schema, const QString& file, QStringList& added,
                 QTextStream& err)
{
    for (const db::TableDef& t : schema) {
        const db::KeysMade keys = db::ensureKeys(db, {t});
        added.append(keys.added);
        for (const db::KeyNameTaken& taken : keys.nameTaken) {
            QString text = QStringLiteral("tabela %1: nie dodano klucza, bo indeks %2").arg(taken.table, taken.index);
            if (!db::detail::sameName(taken.indexTable, taken.table))
                text += QStringLiteral(" (indeks tabeli %1)").arg(taken.indexTable);
            text += QStringLiteral(" nosi jego nazwę, a nie jest kluczem tabeli; tabela i indeks zostały bez zmian");
            err << wiersz(file, text);
            err.flush();
        }
        for (const db::KeyNotMade& no : keys.notMade) {
            QStringList held;
            for (const auto& row : no.duplicates) {
                QStringList values;
                for (const db::Value& v : row)
                    values << v.toText();
                held << QStringLiteral("(%1)").arg(values.join(QStringLiteral(", ")));
            }
            if (no.more > 0)
                held << QStringLiteral("i %1 więcej").arg(no.more);
            err << wiersz(file, QStringLiteral("tabela %1: nie dodano klucza (%2), bo tę samą wartość klucza ma więcej "
                                               "niż jeden wiersz: %3. Zostaw w tabeli %1 po jednym wierszu o każdej z "
                                               "tych wartości (%2), pozostałe usuń albo zmień im te pola, i uruchom "
                                               "morwik-db-setup jeszcze raz; do tego czasu tabela zostaje bez klucza "
                                               "i bez zmian")
                                    .arg(no.table, no.key.join(QStringLiteral(", ")), held.join(QStringLiteral(", "))));
            err.flush();
        }
    }
}

// Whether a folder cannot be written here: a read-only file system or share, or no right.
bool folderReadOnly(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct statvfs vfs {};
    if (::statvfs(name.constData(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY))
        return true;
    return ::access(name.constData(), W_OK) != 0;
}

// Whether a journal left beside the file (by a program stopped while it wrote) is there and
// cannot be opened for writing: SQLite has to roll it back before it reads the file.
bool journalUnopenable(const QString& file)
{
    const QByteArray journal = QFile::encodeName(QFileInfo(file).absoluteFilePath() + QStringLiteral("-journal"));
    struct stat st {};
    if (::stat(journal.constData(), &st) != 0)
        return false;
    const int fd = ::open(journal.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

// A failure of the tool at the file, in Polish: what failed, the cause in the clerk's words
// (SQLite's text only where no words exist for it), what to do; the statement only beside a
// cause that has no words. A file kept for one computer, opened over a network, is told by
// its own whole message. What SQLite only calls a file it cannot open is told as the folder
// and the journal show it: a new file in a folder that cannot be written, a journal left
// beside the file that this user cannot open.
QString niepowodzenie(const db::DataError& e, const QString& file, bool existed)
{
    if (e.cause() == common::FailureCause::OneComputer)
        return e.message(); // the whole message: why, and the switch to run
    const QString what = QStringLiteral("Nie można %1 bazy danych %2: ")
                             .arg(existed ? QStringLiteral("uzupełnić") : QStringLiteral("utworzyć"), file);
    const QString folder = QFileInfo(QFileInfo(file).absoluteFilePath()).absolutePath();
    if (!existed && folderReadOnly(folder))
        return what
               + QStringLiteral("folder %1 (albo udział sieciowy, na którym leży) jest tylko do odczytu albo ten "
                                "użytkownik nie ma w nim prawa zapisu. Utwórz bazę w folderze, w którym można "
                                "zapisywać, albo nadaj prawo zapisu do folderu %1 (na udziale sieciowym: podłącz "
                                "udział z prawem zapisu) i uruchom morwik-db-setup jeszcze raz.")
                     .arg(folder);
    if (existed && journalUnopenable(file))
        return what
               + QStringLiteral("nie można otworzyć pliku dziennika %1-journal, który leży obok pliku bazy (zostawił "
                                "go program przerwany w trakcie zapisu, a jego niedokończone zmiany trzeba wycofać, "
                                "zanim baza zostanie odczytana). Uruchom morwik-db-setup jako użytkownik, który może "
                                "zapisywać ten plik i folder %2 (albo nadaj to prawo temu użytkownikowi); nie usuwaj "
                                "pliku dziennika, bo baza zostałaby uszkodzona.")
                     .arg(file, folder);
    const QString words = common::causeWords(e.cause());
    QString text = what + (words.isEmpty() ? QStringLiteral("błąd bazy danych: ") + e.message() : words)
                   + QStringLiteral(". ") + db::setupToolAdvice(e.cause());
    if (words.isEmpty() && !e.statement().isEmpty())
        text += QStringLiteral("\nPolecenie: ") + e.statement();
    return text;
}

// A switch asked for a file that is not there: the folder or the file missing, and a way on.
QString brakPlikuDoPrzelaczenia(const QString& file)
{
    const QFileInfo fi(file);
    const QString folder = QFileInfo(fi.absoluteFilePath()).absolutePath();
    const QString what = QStringLiteral("Nie można przełączyć bazy danych %1: ").arg(file);
    if (!QFileInfo(folder).isDir())
        return what
               + QStringLiteral("nie ma folderu %1. Sprawdź ścieżkę (na udziale sieciowym: czy udział jest "
                                "podłączony) i podaj plik bazy w istniejącym folderze.")
                     .arg(folder);
    if (fi.exists() && !fi.isFile())
        return what + QStringLiteral("to nie jest plik. Podaj ścieżkę pliku bazy danych.");
    return what
           + QStringLiteral("nie ma tego pliku. Sprawdź ścieżkę; jeśli bazy jeszcze nie ma, utwórz ją poleceniem "
                            "morwik-db-setup \"%1\" (plik utworzony przez sieć od razu jest wspólny dla kilku "
                            "stanowisk).")
                 .arg(file);
}

const char* const Uzycie =
    "użycie: morwik-db-setup <plik bazy danych>\n"
    "        morwik-db-setup --shared <plik bazy danych>\n"
    "        morwik-db-setup --single <plik bazy danych>\n"
    "        morwik-db-setup --help\n"
    "Tworzy plik bazy danych albo dodaje do istniejącego tabele, klucze tabel, indeksy listy\n"
    "pracowników i indeksy tabel miesięcy, których mu brakuje. Niczego, co istnieje, nie zmienia ani\n"
    "nie usuwa; tabela, w której tę samą wartość klucza ma kilka wierszy, jest wymieniona z tymi\n"
    "wartościami i zostaje bez klucza. Uruchamiaj je przy programie zamkniętym na każdym stanowisku:\n"
    "stanowisko odczytuje klucz tabeli, gdy ją otwiera.\n"
    "--shared przełącza istniejący plik na dziennik wycofania, aby stanowiska na innych komputerach\n"
    "mogły go otwierać przez sieć; uruchom je raz, zanim pierwsze stanowisko otworzy plik.\n"
    "--single przełącza go z powrotem na dziennik zapisu z wyprzedzeniem, szybszy przy zapisie, dla\n"
    "pliku używanego tylko na komputerze, na którym leży: uruchom je tam (przez sieć jest odrzucane).\n"
    "Przełączenie jest bezpieczne tylko przy programie zamkniętym na każdym stanowisku, czego narzędzie\n"
    "nie może sprawdzić przez sieć. Jest odrzucane, gdy widać, że plik trzyma inny program.\n"
    "Plik, którego nazwa zaczyna się od \"-\", podaj jako ./-nazwa.\n";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // An option is never taken for a file's name: --help asks for the usage, any other is
    // unknown. A file whose name begins with "-" is given as ./-name.
    std::optional<db::SharedMode> switchTo;
    QStringList files;
    for (const QString& a : args.mid(1)) {
        if (!a.startsWith(QLatin1Char('-'))) {
            files.append(a);
            continue;
        }
        if (a == QLatin1String("--help")) {
            out << QString::fromUtf8(Uzycie);
            return 0;
        }
        const bool shared = a == QLatin1String("--shared");
        if ((shared || a == QLatin1String("--single")) && !switchTo) {
            switchTo = shared ? db::SharedMode::Shared : db::SharedMode::Single;
            continue;
        }
        err << "morwik-db-setup: "
            << (shared || a == QLatin1String("--single") ? QStringLiteral("tylko jedno przełączenie naraz: ")
                                                         : QStringLiteral("nieznana opcja "))
            << a << "\n"
            << QString::fromUtf8(Uzycie);
        return 2;
    }
    // A name that makes no file is no database file's name: the empty one and SQLite's
    // ":memory:" would give a database that is gone when the tool ends.
    if (files.size() != 1 || files.at(0).isEmpty() || files.at(0) == QLatin1String(":memory:")) {
        err << QString::fromUtf8(Uzycie);
        return 2;
    }
    const QString file = files.at(0);
    if (switchTo) {
        if (!QFileInfo(file).isFile()) {
            err << brakPlikuDoPrzelaczenia(file) << "\n";
            return 1;
        }
        try {
            db::switchJournal(QFileInfo(file).absoluteFilePath(), *switchTo);
            out << wiersz(file, QStringLiteral("przełączono na ") + db::modeName(*switchTo));
        } catch (const db::DataError& e) {
            err << e.message() << "\n";
            return 1;
        }
        return 0;
    }
    const bool existed = QFileInfo::exists(file);
    if (const QFileInfo folder(QFileInfo(file).absolutePath()); !existed && !folder.isDir()) {
        err << QStringLiteral(
                   "Nie można utworzyć bazy danych %1: nie ma folderu %2. Podaj plik w istniejącym folderze.")
                   .arg(file, folder.filePath())
            << "\n";
        return 1;
    }
    try {
        // opened by its full path, so that no name is read as SQLite's "file:" address
        auto db = db::Database::openOrCreate(QFileInfo(file).absoluteFilePath());
        const std::vector<db::TableDef> schema = core::fullSchema();
        const db::SchemaMade made = db::makeSchema(*db, schema);
        QStringList keys;
        dodajKlucze(*db, schema, file, keys, err);
        db::Transaction tx(*db);
        const int monthIndexes = db::ensureMonthKeyIndexes(*db);
        tx.commit();
        for (const db::ReadIndexLeft& left : made.readIndexesLeft)
            err << wiersz(file, QStringLiteral("tabela %1: nie dodano indeksu %2, bo tabela nie ma pola %3; bez niego "
                                               "program czyta z niej te same dane, tylko wolniej. Tabela została bez "
                                               "zmian")
                                    .arg(left.table, left.index, left.missing.join(QStringLiteral(", "))));
        const db::SharedMode mode = db->scalar(QStringLiteral("PRAGMA journal_mode"))
                                                .toText()
                                                .compare(QLatin1String("wal"), Qt::CaseInsensitive)
                                            == 0
                                        ? db::SharedMode::Single
                                        : db::SharedMode::Shared;
        if (!existed) {
            out << wiersz(file, QStringLiteral("utworzono bazę danych: %1 tabel z wierszami początkowymi, kluczami i "
                                               "indeksami")
                                    .arg(made.tables.size()));
        } else {
            if (!made.tables.isEmpty())
                out << wiersz(file, QStringLiteral("dodano tabele ") + made.tables.join(QStringLiteral(", ")));
            if (!keys.isEmpty())
                out << wiersz(file, QStringLiteral("dodano klucze tabel ") + keys.join(QStringLiteral(", ")));
            if (!made.readIndexes.isEmpty())
                out << wiersz(file, QStringLiteral("dodano indeksy przyspieszające odczyt ")
                                        + made.readIndexes.join(QStringLiteral(", ")));
            if (monthIndexes > 0)
                out << wiersz(file,
                              QStringLiteral("dodano indeksy (PRC_ID, LISTA) tabel miesięcy: %1").arg(monthIndexes));
            if (made.tables.isEmpty() && keys.isEmpty() && made.readIndexes.isEmpty() && monthIndexes == 0)
                out << wiersz(file, QStringLiteral("baza danych jest kompletna, niczego nie dodano"));
        }
        out << wiersz(file, QStringLiteral("tryb pracy: ") + db::modeName(mode));
    } catch (const db::DataError& e) {
        err << niepowodzenie(e, file, existed) << "\n";
        return 1;
    }
    return 0;
}
