#include "db/NetworkJournal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <dirent.h>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <utility>
#include <unistd.h>

#if __has_include(<sys/vfs.h>)
#include <sys/vfs.h>
#define MORWIK_HAVE_STATFS 1
#endif

namespace db {

namespace {

// statfs's f_type of the filesystems whose files other computers reach too (or may: a FUSE
// filesystem can be sshfs as well as a local disk such as ntfs-3g, and counts as a network).
constexpr std::array<std::uint32_t, 24> networkFileSystems = {
    0x00006969, // NFS
    0x0000517B, // SMB (smbfs)
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2 and SMB3
    0x65735546, // FUSE (sshfs, GlusterFS, virtiofs, rclone, ntfs-3g ...)
    0x01021997, // 9P (v9fs)
    0x00C36400, // Ceph
    0x5346414F, // AFS (OpenAFS)
    0x6B414653, // kAFS
    0x73757245, // Coda
    0x0000564C, // NCP (NetWare)
    0x01161970, // GFS2
    0x7461636F, // OCFS2
    0x0BD00BD0, // Lustre
    0x47504653, // GPFS
    0x20030528, // OrangeFS (PVFS2)
    0x786F4256, // VirtualBox shared folders
    0x19830326, // FhGFS / BeeGFS
    0x013111A8, // IBRIX
    0x61636673, // ACFS
    0x7C7C6673, // Parallels shared folders
    0xBACBACBC, // VMware shared folders
    0xAAD7AAEA, // PanFS
    0xBEEFDEAD, // StorNext (SNFS)
};

const char sqliteMagic[] = "SQLite format 3"; // and its terminating zero: 16 bytes

// Whether `<file>-wal` and `<file>-shm` exist, read from the folder's listing: a network
// filesystem may answer a look-up of one name from what it saw a moment ago (a log just made
// or removed on the computer that holds the file), while a listing is asked anew.
std::pair<bool, bool> logFilesBeside(const char* file)
{
    const std::string path(file);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) // the folder cannot be listed: a look-up of each name
        return {::access((path + "-wal").c_str(), F_OK) == 0, ::access((path + "-shm").c_str(), F_OK) == 0};
    std::pair<bool, bool> found{false, false};
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view entry(e->d_name);
        if (entry.size() == name.size() + 4 && entry.starts_with(name)) {
            found.first = found.first || entry.ends_with("-wal");
            found.second = found.second || entry.ends_with("-shm");
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

bool isNetworkFileSystem(std::uint32_t type)
{
    return std::find(networkFileSystems.begin(), networkFileSystems.end(), type) != networkFileSystems.end();
}

HeaderJournal headerJournal(QByteArrayView firstBytes, long long fileSize)
{
    if (fileSize == 0)
        return HeaderJournal::None;
    if (firstBytes.size() < 20 || std::memcmp(firstBytes.data(), sqliteMagic, sizeof sqliteMagic) != 0)
        return HeaderJournal::Unknown;
    return firstBytes[18] == 2 || firstBytes[19] == 2 ? HeaderJournal::Wal : HeaderJournal::Rollback;
}

JournalOnOpening journalOnOpening(std::uint32_t fileSystemType, HeaderJournal header, bool walPresent, bool shmPresent)
{
    if (!isNetworkFileSystem(fileSystemType))
        return header == HeaderJournal::None ? JournalOnOpening::StartInWal : JournalOnOpening::Keep;
    // SQLite enters a log it finds beside the file whatever the header says (and a file just
    // switched to the log may still say the rollback journal until its log is folded back),
    // and it removes a log beside an empty file: with a log present nothing is opened.
    if (walPresent)
        return JournalOnOpening::Refuse;
    if (header == HeaderJournal::Wal)
        return shmPresent ? JournalOnOpening::Refuse : JournalOnOpening::LeaveWal;
    return JournalOnOpening::Keep;
}

JournalOnOpening journalOnOpening(sqlite3* connection)
{
    const char* name = connection ? sqlite3_db_filename(connection, "main") : nullptr;
    sqlite3_file* file = nullptr;
    if (!name || !*name || sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || !file || !file->pMethods)
        return JournalOnOpening::Keep; // in memory: no file, no other program
    // Read through SQLite's own file, so that no descriptor of this program is closed
    // (closing one would drop the locks other connections of this process hold on the file).
    sqlite3_int64 size = -1;
    std::array<char, 100> header{};
    HeaderJournal journal = HeaderJournal::Unknown;
    if (file->pMethods->xFileSize(file, &size) == SQLITE_OK) {
        const int rc = file->pMethods->xRead(file, header.data(), int(header.size()), 0);
        if (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ)
            journal = headerJournal(QByteArrayView(header.data(), qsizetype(std::min<sqlite3_int64>(size, 100))), size);
    }
    std::uint32_t type = 0;
#ifdef MORWIK_HAVE_STATFS
    struct statfs fs {};
    if (::statfs(name, &fs) == 0)
        type = static_cast<std::uint32_t>(fs.f_type);
#endif
    const auto [wal, shm] = logFilesBeside(name);
    return journalOnOpening(type, journal, wal, shm);
}

} // namespace db
