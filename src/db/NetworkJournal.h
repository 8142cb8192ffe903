#pragma once
// The journal a database file is opened with. SQLite's write-ahead log works only while
// every program using the file runs on the computer that holds it: the log's index (the
// -shm file) is shared memory of that computer, so two computers reaching one file over a
// network would each keep their own and could damage the file. A file on a local disk keeps
// the mode it has (a new one starts in the write-ahead log); a file reached over a network
// filesystem is never opened in the log. Whether a program elsewhere has the file open is
// told by its log files, never by locks: a network filesystem may grant a lock held on the
// other side again (NFS mounted nolock, a FUSE view that does not pass locks on).
#include <QByteArrayView>
#include <cstdint>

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

// What an opening does about the journal.
enum class JournalOnOpening {
    Keep,       // opened in the mode the file has (a network filesystem: the rollback journal)
    StartInWal, // a new file on a local disk: switched to the write-ahead log
    LeaveWal,   // a file in the log with no log files beside it, over a network: opened with
                // an exclusive lock before its first read (so SQLite uses no -shm), switched
                // to the rollback journal, then back to the normal locking
    Refuse,     // a log file beside it, over a network: the log may hold saves of a program
                // elsewhere; the file is not opened and nothing is changed
};

// Whether `type` (statfs's f_type) is that of a network filesystem, or of one that may be
// (FUSE serves sshfs and the like as well as local disks such as ntfs-3g).
bool isNetworkFileSystem(std::uint32_t type);

// The journal named by the first bytes of a file (fewer than a header's 100 when the file is
// shorter); `fileSize` is the file's whole length.
HeaderJournal headerJournal(QByteArrayView firstBytes, long long fileSize);

// The decision of an opening, from the filesystem's type, the file's header and whether
// `<file>-wal` and `<file>-shm` exist.
JournalOnOpening journalOnOpening(std::uint32_t fileSystemType, HeaderJournal header, bool walPresent, bool shmPresent);

// The same decision for a connection just opened on a file and not yet read by SQLite: the
// header is read past SQLite's pager and locks, the filesystem asked with statfs.
JournalOnOpening journalOnOpening(sqlite3* connection);

} // namespace db
