#include "db/Backup.h"

#include "db/DataError.h"
#include "db/NetworkJournal.h"

#include <QFile>
#include <sqlite3.h>

namespace db {

namespace {

// A connection of the C library, closed on every path out.
struct Handle {
    sqlite3* p = nullptr;
    ~Handle() { sqlite3_close_v2(p); }
    QString error() const { return p ? QString::fromUtf8(sqlite3_errmsg(p)) : QStringLiteral("brak pamięci"); }
};

constexpr int busyTimeoutMs = 5000;

void open(Handle& h, const QString& path, int flags)
{
    useNetworkVfs(); // a file over a network is never put in the log, the archive's copies too
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.p, flags, nullptr) != SQLITE_OK)
        throw DataError(QStringLiteral("Nie można otworzyć bazy danych %1: %2").arg(path, h.error()));
    sqlite3_busy_timeout(h.p, busyTimeoutMs);
}

} // namespace

void backupDatabase(const QString& source, const QString& target)
{
    Handle from, to;
    open(from, source, SQLITE_OPEN_READONLY);
    open(to, target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* b = sqlite3_backup_init(to.p, "main", from.p, "main");
    if (!b)
        throw DataError(QStringLiteral("Nie można skopiować bazy danych %1: %2").arg(source, to.error()));
    // All pages in one step: the source is read under one read transaction, so the copy
    // is one consistent state of the database even while another program writes.
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 50; ++attempt) {
        rc = sqlite3_backup_step(b, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(100);
    }
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || finish != SQLITE_OK)
        throw DataError(QStringLiteral("Nie można skopiować bazy danych %1: %2")
                            .arg(source, QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : finish))));
    // The copy is an ordinary database with its log folded in, not a WAL database
    // waiting for its log file.
    char* err = nullptr;
    if (sqlite3_exec(to.p, "PRAGMA journal_mode = DELETE", nullptr, nullptr, &err) != SQLITE_OK) {
        const QString e = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        throw DataError(QStringLiteral("Nie można zapisać kopii bazy danych %1: %2").arg(target, e));
    }
}

bool integrityOk(const QString& path)
{
    Handle h;
    try {
        open(h, path, SQLITE_OPEN_READONLY);
    } catch (const DataError&) {
        return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h.p, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return false;
    bool ok = false;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = t && qstrcmp(t, "ok") == 0 && sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    return ok;
}

} // namespace db
