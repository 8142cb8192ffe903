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
#include "db/Transaction.h"
#include "common/FailureWords.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace {

// Gives the schema's tables the keys they lack, one table after another: the keys added go
// into `added`, each table left without its key is named with its duplicate keys on `err` as
// soon as it is found, so a failure at a later table leaves them told.
void dodajKlucze(db::Database& db, const std::vector<db::TableDef>& schema, QStringList& added, QTextStream& err)
{
    for (const db::TableDef& t : schema) {
        const db::KeysMade keys = db::ensureKeys(db, {t});
        for (const QString& table : keys.added)
            added.append(QStringLiteral("%1 key").arg(table));
        for (const db::KeyNameTaken& taken : keys.nameTaken) {
            err << taken.table << ": nie dodano klucza, bo indeks " << taken.index;
            if (taken.indexTable.compare(taken.table, Qt::CaseInsensitive) != 0)
                err << " (indeks tabeli " << taken.indexTable << ")";
            err << " nosi jego nazwę, a nie jest kluczem tabeli; tabela i indeks zostały bez zmian\n";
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
            err << no.table << ": nie dodano klucza (" << no.key.join(QStringLiteral(", "))
                << "), bo tę samą wartość klucza ma więcej niż jeden wiersz: " << held.join(QStringLiteral(", "))
                << "; tabela została bez zmian\n";
            err.flush();
        }
    }
}

// A failure of the tool at the file, in Polish: what failed, the cause in the clerk's words
// (SQLite's text only where no words exist for it), what to do; the statement only beside a
// cause that has no words. A file kept for one computer, opened over a network, is told by
// its own whole message.
QString niepowodzenie(const db::DataError& e, const QString& file, bool existed)
{
    if (e.cause() == common::FailureCause::OneComputer)
        return e.message(); // the whole message: why, and the switch to run
    const QString words = common::causeWords(e.cause());
    QString text = QStringLiteral("Nie można %1 bazy danych %2: ")
                       .arg(existed ? QStringLiteral("uzupełnić") : QStringLiteral("utworzyć"), file)
                   + (words.isEmpty() ? QStringLiteral("błąd bazy danych: ") + e.message() : words)
                   + QStringLiteral(". ") + db::setupToolAdvice(e.cause());
    if (words.isEmpty() && !e.statement().isEmpty())
        text += QStringLiteral("\nPolecenie: ") + e.statement();
    return text;
}

const char* const Uzycie = "usage: morwik-db-setup <database file>\n"
                           "       morwik-db-setup --shared <database file>\n"
                           "       morwik-db-setup --single <database file>\n"
                           "       morwik-db-setup --help\n"
                           "Creates the database file, or adds to an existing one the tables, the tables' keys and\n"
                           "the month table indexes it lacks. Nothing that exists is changed or dropped; a table\n"
                           "holding one key in two rows is named, with those keys, and keeps no key. Run it with the\n"
                           "program closed at every desk: a desk reads a table's key when it opens the table.\n"
                           "--shared switches an existing file to the rollback journal, so that desks on other\n"
                           "computers can open it over a network; run it once before the first desk opens the file.\n"
                           "--single switches it back to the write-ahead log, faster to save, for a file used only on\n"
                           "the computer that holds it: run it there (over a network it is refused).\n"
                           "A switch is safe only with the program closed at every desk, which the tool cannot check\n"
                           "over a network. It is refused while another program is seen holding the file.\n";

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
            out << Uzycie;
            return 0;
        }
        const bool shared = a == QLatin1String("--shared");
        if ((shared || a == QLatin1String("--single")) && !switchTo) {
            switchTo = shared ? db::SharedMode::Shared : db::SharedMode::Single;
            continue;
        }
        err << "morwik-db-setup: "
            << (shared || a == QLatin1String("--single") ? "one switch only: " : "unknown option ") << a << "\n"
            << Uzycie;
        return 2;
    }
    // A name that makes no file is no database file's name: the empty one and SQLite's
    // ":memory:" would give a database that is gone when the tool ends.
    if (files.size() != 1 || files.at(0).isEmpty() || files.at(0) == QLatin1String(":memory:")) {
        err << Uzycie;
        return 2;
    }
    const QString file = files.at(0);
    if (switchTo) {
        try {
            db::switchJournal(QFileInfo(file).absoluteFilePath(), *switchTo);
            out << file << ": "
                << (*switchTo == db::SharedMode::Shared ? "shared (rollback journal)" : "single (write-ahead log)")
                << "\n";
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
        QStringList created = db::ensureSchema(*db, schema);
        dodajKlucze(*db, schema, created, err);
        db::Transaction tx(*db);
        if (const int indexes = db::ensureMonthKeyIndexes(*db))
            created.append(QStringLiteral("%1 month table indexes").arg(indexes));
        tx.commit();
        out << file << ": "
            << (created.isEmpty() ? QStringLiteral("complete")
                                  : QStringLiteral("added ") + created.join(QStringLiteral(", ")))
            << "\n";
    } catch (const db::DataError& e) {
        err << niepowodzenie(e, file, existed) << "\n";
        return 1;
    }
    return 0;
}
