#pragma once
// The journal a database file is opened with. SQLite's write-ahead log works only while
// every program using the file runs on the computer that holds it: the log's index (the
// -shm file) is shared memory of that computer, so two computers reaching one file over a
// network would each keep their own and could damage the file. A file on a local disk keeps
// the mode it has (a new one starts in the write-ahead log). Over a network filesystem the
// program never changes a file's journal: neither a folder's listing nor a lock seen over a
// network proves that no other computer has the file open, so a file is made shared (the
// rollback journal) or single (the log) only by the set-up tool, told by the clerk that the
// program is closed at every desk (`switchJournal`). A file kept for one computer is refused
// over a network before SQLite reads it, and SQLite itself cannot put a file in the log
// there: a main database file on a network filesystem is opened through a VFS that gives it
// no shared memory (`useNetworkVfs`), so a connection there stays in the rollback journal and
// one whose file was switched to the log under it is answered SQLITE_CANTOPEN.
#include "db/DataError.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

struct sqlite3;

namespace db {

// The journal named by a database file's header (bytes 18 and 19, the write and read
// versions: 2 for the write-ahead log, 1 for the rollback journal).
enum class HeaderJournal {
    None,     // an empty file: a database about to be created
    Rollback, // the rollback journal
    Wal,      // the write-ahead log
    Unknown,  // no database header: SQLite itself tells what the file is
};

// What lies beside a database file: its log files, and what its rollback journal (the
// -journal file) would write back as page 1 if SQLite rolled it back (None: no such journal,
// a zeroed or truncated one, or one that holds no whole page 1).
struct FilesBeside {
    bool wal = false;
    bool shm = false;
    HeaderJournal journalPageOne = HeaderJournal::None;
};

// What an opening does about the journal.
enum class JournalOnOpening {
    Keep,       // opened in the mode the file has (over a network: the rollback journal)
    StartInWal, // a new file on a local disk: switched to the write-ahead log
    Refuse,     // over a network, a file kept for one computer (in the log, with log files
                // beside it, or with a journal that would put it back in the log): the file
                // is not opened and nothing is changed
};

// Whether `type` (statfs's f_type) is that of a network filesystem, or of one that may be
// (FUSE serves sshfs and the like as well as local disks such as ntfs-3g).
bool isNetworkFileSystem(std::uint32_t type);
// Whether names on a filesystem of `type` are found whatever their letters' case (SMB/CIFS).
bool ignoresCase(std::uint32_t type);

// Which of the files SQLite keeps beside the database file named `file` ("-wal", "-shm",
// "-journal") the folder entry `entry` is, its letters' case ignored where `anyCase`; empty
// when it is none of them.
std::string_view logFileOf(std::string_view entry, std::string_view file, bool anyCase);

// The journal named by the first bytes of a file (fewer than a header's 100 when the file is
// shorter); `fileSize` is the file's whole length.
HeaderJournal headerJournal(QByteArrayView firstBytes, long long fileSize);

// The page size SQLite's pager has for a file whose first bytes are `firstBytes` before it
// reads the file: the header's (bytes 16 and 17, 1 for 65536), else SQLite's default, 4096.
std::uint32_t pagerPageSize(QByteArrayView firstBytes);

// The journal named by the page 1 that the rollback journal of `journalSize` bytes would
// write back into the database, read as SQLite rolls a journal back (its headers, record
// counts and checksums; the last page 1 written back stays); `filePageSize` is the pager's
// page size for the file (pagerPageSize), used where the journal's page-size field is 0;
// `read(offset, length)` reads the journal.
HeaderJournal journalPageOne(long long journalSize, std::uint32_t filePageSize,
                             const std::function<QByteArray(long long, int)>& read);

// The decision of an opening, from the filesystem's type, the file's header and what lies
// beside the file.
JournalOnOpening journalOnOpening(std::uint32_t fileSystemType, HeaderJournal header, const FilesBeside& beside);

// What an opening of a connection just opened on a file and not yet read by SQLite decides:
// the header is read past SQLite's pager and locks, the filesystem asked with statfs, the
// files beside it looked for in the folder's listing and by name.
struct OpeningCheck {
    JournalOnOpening journal = JournalOnOpening::Keep;
    bool network = false;  // the file is reached over a network filesystem
    bool readOnly = false; // the file or its folder cannot be written
};
OpeningCheck checkOpening(sqlite3* connection);

// Makes SQLite open every file through a VFS of this program's (made the default, once,
// before the first connection): the "unix" VFS's own opening, except that a main database
// file on a network filesystem gets that VFS's file methods without the four shared-memory
// ones. SQLite then never uses the log there in normal locking: `PRAGMA journal_mode=WAL`
// keeps the rollback journal, and a file found in the log (its header, or a -wal beside it)
// is answered SQLITE_CANTOPEN. Under `locking_mode=EXCLUSIVE` SQLite keeps a log's index in
// the connection's own memory, as the set-up tool's switch does. Safe to call again.
void useNetworkVfs();

// The refusal of a file reached over a network that is kept for one computer: the cause
// OneComputer, the message saying why and naming the `morwik-db-setup --shared` to run: with
// this path; or, when `readOnly` (the share or the file being read-only, where that command
// would fail), on the computer that holds the file, with its path there.
DataError keptForOneComputer(const QString& path, bool readOnly);

// What a connection to `file` that SQLite answered SQLITE_CANTOPEN ("unable to open database
// file") meets: over a network filesystem, a file whose header now names the log was switched
// to it under the connection (which cannot enter the log there), and is refused as kept for
// one computer; anything else (a file that is gone, a local disk) is no such refusal.
bool switchedToTheLogOverNetwork(const QString& file);

// The journal a file is switched to by the set-up tool.
enum class SharedMode {
    Shared, // the rollback journal: desks on several computers may open it over a network
    Single, // the write-ahead log: faster, for a file used on the computer that holds it
};

// The mode in the administrator's words: "dziennik wycofania (baza wspólna dla kilku
// stanowisk)" or "dziennik zapisu z wyprzedzeniem (baza dla jednego komputera)".
QString modeName(SharedMode mode);

// Switches the database file at `path` to `mode` as one SQLite transaction, so that the file
// is whole, in one mode or the other, however the switch ends. `path` is taken as the file
// SQLite opens (symbolic links followed), whose logs lie beside it. Refused (DataError,
// nothing changed) while another program holds the file or its log, over a network while a
// -shm is beside it (whose program cannot be told there), beside a log or a journal this user
// cannot open (unopenableJournalWords), and to the log over a network (it is switched on the
// computer that holds the file; one already in the log is refused there as the program's
// opening refuses it, keptForOneComputer). Safe only with the program closed at
// every desk, which cannot be checked over a network. Meant for a process that has no other
// connection to the file (its look at the locks opens and closes the file). A failed step is
// told in Polish: what failed, the cause (a read-only file or share, a journal the share
// answers for inconsistently as seen there, a journal left beside the file that this user
// cannot open), and what to do (`setupToolAdvice`). A file already in `mode` (its header
// says so and no journal or log beside it waits to be folded back) is not opened: false,
// nothing written, whoever asks. A switch that has to write is refused (DataError) where the
// file or its folder cannot be written here.
bool switchJournal(const QString& path, SharedMode mode);

// A journal left beside the file (by a program stopped while it wrote), or a write-ahead log
// beside it (of a program that has the file open or ended without closing it), that this user
// cannot open for writing, which SQLite has to roll back or fold in before it reads the file:
// the file named, the cause and the way on in the set-up tool's words (the user to run as: one
// who can write it, such as its owner). Empty where there is no such file or it can be opened.
QString unopenableJournalWords(const QString& file);

// What the administrator does about a failure of the set-up tool of this cause: one sentence
// (close the program everywhere, give the right to write, free the disk, ...).
QString setupToolAdvice(common::FailureCause cause);

// The cause of a failure that SQLite tells only in its own English text (a cause without the
// clerk's words), in Polish by SQLite's result code `code`, with the code for the program's
// service: "błąd w strukturze bazy danych albo w poleceniu (kod SQLite 1)".
QString sqliteCodeWords(int code);

} // namespace db
