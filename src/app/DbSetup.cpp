// Set-up tool: creates the database file, or adds to an existing one every table of the
// schema that it lacks (with its starting rows), and to every payroll month table the index
// on (PRC_ID, LISTA) that it lacks. Never changes or drops what exists.
#include "app/FullSchema.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

const char* const Uzycie = "usage: morwik-db-setup <database file>\n"
                           "       morwik-db-setup --help\n"
                           "Creates the database file, or adds to an existing one the tables and month table\n"
                           "indexes it lacks. Nothing that exists is changed or dropped.\n";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // An option is never taken for a file's name: --help asks for the usage, any other is
    // unknown. A file whose name begins with "-" is given as ./-name.
    for (const QString& a : args.mid(1))
        if (a.startsWith(QLatin1Char('-'))) {
            if (a == QLatin1String("--help")) {
                out << Uzycie;
                return 0;
            }
            err << "morwik-db-setup: unknown option " << a << "\n" << Uzycie;
            return 2;
        }
    // A name that makes no file is no database file's name: the empty one and SQLite's
    // ":memory:" would give a database that is gone when the tool ends.
    if (args.size() != 2 || args.at(1).isEmpty() || args.at(1) == QLatin1String(":memory:")) {
        err << Uzycie;
        return 2;
    }
    try {
        // opened by its full path, so that no name is read as SQLite's "file:" address
        auto db = db::Database::openOrCreate(QFileInfo(args.at(1)).absoluteFilePath());
        QStringList created = db::ensureSchema(*db, core::fullSchema());
        db::Transaction tx(*db);
        if (const int indexes = db::ensureMonthKeyIndexes(*db))
            created.append(QStringLiteral("%1 month table indexes").arg(indexes));
        tx.commit();
        out << args.at(1) << ": "
            << (created.isEmpty() ? QStringLiteral("complete")
                                  : QStringLiteral("added ") + created.join(QStringLiteral(", ")))
            << "\n";
    } catch (const db::DataError& e) {
        err << e.message() << "\n" << e.statement() << "\n";
        return 1;
    }
    return 0;
}
