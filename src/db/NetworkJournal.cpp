#include "db/NetworkJournal.h"

#include "db/DataError.h"
#include "common/FailureWords.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <forward_list>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#if __has_include(<sys/vfs.h>)
#include <sys/statvfs.h>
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

// the filesystems that find a name whatever its letters' case
constexpr std::array<std::uint32_t, 3> caseBlindFileSystems = {0x0000517B, 0xFF534D42, 0xFE534D42};

const char sqliteMagic[] = "SQLite format 3"; // and its terminating zero: 16 bytes

// the first bytes of every header of a rollback journal
constexpr std::array<unsigned char, 8> journalMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// SQLite's page size for a file whose header gives none, and the sector its pager takes the
// first header of a journal to fill (the "unix" VFS's files overwrite safely)
constexpr std::uint32_t defaultPageSize = 4096;
constexpr std::uint32_t firstHeaderSector = 512;

// SQLite's locks: on the database file the pending, reserved and shared bytes from 1 GiB
// (a program in the log holds a shared one as long as it has the file open; the page that
// holds them is never written); on the -shm the log's eight locks at 120 and, at 128, the
// one every connection to the log holds.
constexpr off_t pendingByte = 0x40000000;

std::uint32_t bigEndian(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) << 24 | std::uint32_t(u[1]) << 16 | std::uint32_t(u[2]) << 8 | std::uint32_t(u[3]);
}

bool powerOfTwoWithin(std::uint32_t v, std::uint32_t low, std::uint32_t high)
{
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

std::uint32_t fileSystemType(const char* path)
{
#ifdef MORWIK_HAVE_STATFS
    struct statfs fs {};
    if (::statfs(path, &fs) == 0)
        return static_cast<std::uint32_t>(fs.f_type);
#else
    Q_UNUSED(path);
#endif
    return 0;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The files `<file>-wal`, `<file>-shm` and `<file>-journal` as found beside the file, each
// both in the folder's listing and by its name (either may answer from what the filesystem
// saw a moment ago), whatever their letters' case where the filesystem ignores it. Each is
// the path it was found at, or empty.
struct LogPaths {
    std::string wal, shm, journal;
};

LogPaths logPathsBeside(const std::string& path, bool anyCase)
{
    static constexpr std::array<std::string_view, 3> suffixes = {"-wal", "-shm", "-journal"};
    const std::string folder = folderOf(path);
    const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::array<std::string, 3> found;
    for (std::size_t i = 0; i < suffixes.size(); ++i) {
        const std::string exact = path + std::string(suffixes[i]);
        if (::access(exact.c_str(), F_OK) == 0)
            found[i] = exact;
    }
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string_view suffix = logFileOf(e->d_name, name, anyCase);
            for (std::size_t i = 0; i < suffixes.size(); ++i)
                if (!suffix.empty() && suffix == suffixes[i] && found[i].empty())
                    found[i] = folder + "/" + e->d_name;
        }
        ::closedir(dir);
    }
    return {found[0], found[1], found[2]};
}

HeaderJournal journalFilePageOne(const std::string& journal, std::uint32_t filePageSize)
{
    if (journal.empty())
        return HeaderJournal::None;
    const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return HeaderJournal::None;
    struct stat st {};
    HeaderJournal page = HeaderJournal::None;
    if (::fstat(fd, &st) == 0)
        page = journalPageOne(st.st_size, filePageSize, [fd](long long offset, int length) {
            QByteArray bytes(length, '\0');
            const ssize_t n = ::pread(fd, bytes.data(), std::size_t(length), off_t(offset));
            bytes.truncate(n < 0 ? 0 : qsizetype(n));
            return bytes;
        });
    ::close(fd);
    return page;
}

FilesBeside filesBeside(const LogPaths& logs, std::uint32_t filePageSize)
{
    return {!logs.wal.empty(), !logs.shm.empty(), journalFilePageOne(logs.journal, filePageSize)};
}

bool readOnly(const std::string& path)
{
#ifdef MORWIK_HAVE_STATFS
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY))
        return true;
#endif
    return ::access(path.c_str(), W_OK) != 0 || ::access(folderOf(path).c_str(), W_OK) != 0;
}

// What the first bytes of a database file tell before SQLite reads it, read through a file
// of SQLite's.
struct FileStart {
    HeaderJournal journal = HeaderJournal::Unknown;
    std::uint32_t pageSize = defaultPageSize;
};

FileStart readStart(sqlite3_file* file)
{
    sqlite3_int64 size = -1;
    std::array<char, 100> header{};
    FileStart start;
    if (file->pMethods->xFileSize(file, &size) == SQLITE_OK) {
        const int rc = file->pMethods->xRead(file, header.data(), int(header.size()), 0);
        if (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ) {
            const QByteArrayView bytes(header.data(), qsizetype(std::min<sqlite3_int64>(size, 100)));
            start = {headerJournal(bytes, size), pagerPageSize(bytes)};
        }
    }
    return start;
}

} // namespace

bool isNetworkFileSystem(std::uint32_t type)
{
    return std::find(networkFileSystems.begin(), networkFileSystems.end(), type) != networkFileSystems.end();
}

bool ignoresCase(std::uint32_t type)
{
    return std::find(caseBlindFileSystems.begin(), caseBlindFileSystems.end(), type) != caseBlindFileSystems.end();
}

std::string_view logFileOf(std::string_view entry, std::string_view file, bool anyCase)
{
    for (const std::string_view suffix :
         {std::string_view("-wal"), std::string_view("-shm"), std::string_view("-journal")}) {
        if (entry.size() != file.size() + suffix.size())
            continue;
        const auto same = [anyCase](std::string_view a, std::string_view b) {
            return anyCase ? ::strncasecmp(a.data(), b.data(), a.size()) == 0 : a == b;
        };
        if (same(entry.substr(0, file.size()), file) && same(entry.substr(file.size()), suffix))
            return suffix;
    }
    return {};
}

HeaderJournal headerJournal(QByteArrayView firstBytes, long long fileSize)
{
    if (fileSize == 0)
        return HeaderJournal::None;
    if (firstBytes.size() < 20 || std::memcmp(firstBytes.data(), sqliteMagic, sizeof sqliteMagic) != 0)
        return HeaderJournal::Unknown;
    return firstBytes[18] == 2 || firstBytes[19] == 2 ? HeaderJournal::Wal : HeaderJournal::Rollback;
}

std::uint32_t pagerPageSize(QByteArrayView firstBytes)
{
    // as SQLite's b-tree reads it when it opens the file, before any page is read
    if (firstBytes.size() < 18)
        return defaultPageSize;
    const auto* u = reinterpret_cast<const unsigned char*>(firstBytes.data());
    const std::uint32_t size = std::uint32_t(u[16]) << 8 | std::uint32_t(u[17]) << 16;
    return powerOfTwoWithin(size, 512, 65536) ? size : defaultPageSize;
}

HeaderJournal journalPageOne(long long journalSize, std::uint32_t filePageSize,
                             const std::function<QByteArray(long long, int)>& read)
{
    // A journal is a run of segments, each a header of one sector (magic, record count,
    // checksum seed, the file's pages before the transaction, and in the first only: sector
    // size and page size, 0 for the pager's own) and its records (page number, the page as it
    // was, checksum). SQLite writes the records back in order, so of a page 1 journalled more
    // than once the last copy written back stays. It stops at a header that is not whole or
    // lacks the magic, at a record that is not whole, at page number 0 or the lock page's, and
    // at a checksum that fails; a record of a page past the file's old end is skipped
    // unchecked. A record count of zero is a segment not yet synced, which a rollback by
    // another program skips, and one of all ones is counted from the journal's length.
    HeaderJournal written = HeaderJournal::None;
    long long offset = 0;
    std::uint32_t sector = firstHeaderSector, page = 0, oldPages = 0;
    while (offset + sector <= journalSize) {
        const QByteArray header = read(offset, 28);
        if (header.size() < 28 || std::memcmp(header.data(), journalMagic.data(), journalMagic.size()) != 0)
            return written;
        std::uint32_t records = bigEndian(header.data() + 8);
        const std::uint32_t seed = bigEndian(header.data() + 12);
        if (offset == 0) {
            oldPages = bigEndian(header.data() + 16);
            sector = bigEndian(header.data() + 20);
            page = bigEndian(header.data() + 24);
            if (page == 0)
                page = filePageSize;
            if (!powerOfTwoWithin(sector, 32, 65536) || !powerOfTwoWithin(page, 512, 65536))
                return written;
        }
        offset += sector;
        const long long recordSize = page + 8;
        const std::uint32_t lockPage = std::uint32_t(pendingByte / page) + 1;
        if (records == 0xFFFFFFFF)
            records = std::uint32_t(std::max(0LL, (journalSize - offset) / recordSize));
        for (std::uint32_t r = 0; r < records; ++r, offset += recordSize) {
            if (offset + recordSize > journalSize)
                return written;
            const std::uint32_t number = bigEndian(read(offset, 4).leftJustified(4, '\0').constData());
            if (number == 0 || number == lockPage)
                return written;
            if (number > oldPages)
                continue;
            const QByteArray data = read(offset + 4, int(page));
            const QByteArray sum = read(offset + 4 + page, 4);
            if (data.size() != qsizetype(page) || sum.size() != 4)
                return written;
            std::uint32_t checksum = seed;
            for (int i = int(page) - 200; i > 0; i -= 200)
                checksum += static_cast<unsigned char>(data[i]);
            if (checksum != bigEndian(sum.constData()))
                return written;
            if (number == 1)
                written = headerJournal(data, page);
        }
        offset = (offset + sector - 1) / sector * sector;
    }
    return written;
}

JournalOnOpening journalOnOpening(std::uint32_t fileSystemType, HeaderJournal header, const FilesBeside& beside)
{
    if (!isNetworkFileSystem(fileSystemType))
        return header == HeaderJournal::None ? JournalOnOpening::StartInWal : JournalOnOpening::Keep;
    // SQLite enters a log it finds beside the file whatever the header says (and removes one
    // beside an empty file), and a journal it rolls back may put the header of the log back.
    if (header == HeaderJournal::Wal || beside.wal || beside.shm || beside.journalPageOne == HeaderJournal::Wal)
        return JournalOnOpening::Refuse;
    return JournalOnOpening::Keep;
}

OpeningCheck checkOpening(sqlite3* connection)
{
    const char* name = connection ? sqlite3_db_filename(connection, "main") : nullptr;
    sqlite3_file* file = nullptr;
    if (!name || !*name || sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || !file || !file->pMethods)
        return {}; // in memory: no file, no other program
    // Read through SQLite's own file, so that no descriptor of this program is closed
    // (closing one would drop the locks other connections of this process hold on the file).
    const FileStart start = readStart(file);
    const std::uint32_t type = fileSystemType(name);
    OpeningCheck check;
    check.network = isNetworkFileSystem(type);
    if (!check.network) // a local disk: nothing beside the file is looked at
        return {journalOnOpening(type, start.journal, {}), false, false};
    check.journal =
        journalOnOpening(type, start.journal, filesBeside(logPathsBeside(name, ignoresCase(type)), start.pageSize));
    check.readOnly = check.journal == JournalOnOpening::Refuse && readOnly(name);
    return check;
}

namespace {

// The "unix" VFS that every file is opened through, and this program's default VFS around it.
sqlite3_vfs* unixVfs = nullptr;
sqlite3_vfs networkVfs{};

// The file methods of the "unix" VFS without the shared-memory ones, one copy for each set of
// methods it gives (kept for the whole run: SQLite's files point at them).
struct WithoutSharedMemory {
    const sqlite3_io_methods* original;
    sqlite3_io_methods copy;
};
std::mutex withoutSharedMemoryGuard;
std::forward_list<WithoutSharedMemory> withoutSharedMemory;

const sqlite3_io_methods* methodsWithoutSharedMemory(const sqlite3_io_methods* methods)
{
    const std::lock_guard<std::mutex> lock(withoutSharedMemoryGuard);
    for (const WithoutSharedMemory& w : withoutSharedMemory)
        if (w.original == methods)
            return &w.copy;
    WithoutSharedMemory& w = withoutSharedMemory.emplace_front(WithoutSharedMemory{methods, *methods});
    // SQLite asks for the log only where a file's methods are of version 2 or later and map
    // shared memory; the memory-mapped reads of version 3 stay.
    w.copy.xShmMap = nullptr;
    w.copy.xShmLock = nullptr;
    w.copy.xShmBarrier = nullptr;
    w.copy.xShmUnmap = nullptr;
    return &w.copy;
}

int openThroughUnix(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = unixVfs->xOpen(unixVfs, name, file, flags, outFlags);
    // the file exists once opened, so its filesystem is asked by its full name
    if (rc == SQLITE_OK && name && (flags & SQLITE_OPEN_MAIN_DB) && file->pMethods && file->pMethods->iVersion >= 2
        && isNetworkFileSystem(fileSystemType(name)))
        file->pMethods = methodsWithoutSharedMemory(file->pMethods);
    return rc;
}

// The file SQLite opens for `path`: its full name as SQLite's own VFS makes it, symbolic links
// followed.
std::string fileSqliteOpens(const QString& path)
{
    const std::string given = QFile::encodeName(path).toStdString();
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return given;
    std::string full(std::size_t(vfs->mxPathname) + 1, '\0');
    const int rc = vfs->xFullPathname(vfs, given.c_str(), vfs->mxPathname + 1, full.data());
    if ((rc & 0xff) != SQLITE_OK) // SQLITE_OK_SYMLINK: a link was followed
        return given;
    full.resize(std::strlen(full.c_str()));
    return full;
}

} // namespace

void useNetworkVfs()
{
    static const bool registered = [] {
        unixVfs = sqlite3_vfs_find("unix");
        if (!unixVfs)
            return false;
        networkVfs = *unixVfs; // its other methods read the VFS as the "unix" one
        networkVfs.pNext = nullptr;
        networkVfs.zName = "morwik-unix";
        networkVfs.xOpen = &openThroughUnix;
        return sqlite3_vfs_register(&networkVfs, 1) == SQLITE_OK;
    }();
    Q_UNUSED(registered);
}

DataError keptForOneComputer(const QString& path, bool readOnly)
{
    const QString why = QStringLiteral(
        "Nie można otworzyć bazy danych przez sieć: plik bazy jest przygotowany do pracy na jednym komputerze "
        "(w trybie dziennika zapisu z wyprzedzeniem), a w tym trybie kilka komputerów nie może bezpiecznie "
        "korzystać z niego przez sieć.");
    const QString readOnlyShare = QStringLiteral(
        " Udział sieciowy, na którym leży plik, albo sam plik jest tylko do odczytu, więc stąd nie można go też "
        "przełączyć.");
    // From a share that cannot be written the command with this path would fail: the way on
    // is the computer that holds the file, with the file's path there.
    const QString what =
        readOnly ? QStringLiteral(" Aby baza była wspólna dla kilku stanowisk, zamknij program na każdym stanowisku i "
                                  "uruchom jeden raz morwik-db-setup --shared na komputerze, na którym leży plik (albo "
                                  "tam, gdzie udział jest podłączony z prawem zapisu), podając ścieżkę pliku, jaką "
                                  "ma on na tamtym komputerze. Baza danych nie została zmieniona.")
                 : QStringLiteral(" Aby baza była wspólna dla kilku stanowisk, zamknij program na każdym stanowisku i "
                                  "uruchom jeden raz: morwik-db-setup --shared \"%1\". Baza danych nie została "
                                  "zmieniona.")
                       .arg(path);
    return DataError(why + (readOnly ? readOnlyShare : QString()) + what, {}, common::FailureCause::OneComputer, path);
}

QString setupToolAdvice(common::FailureCause cause)
{
    using common::FailureCause;
    const QString again = QStringLiteral(" i uruchom morwik-db-setup jeszcze raz.");
    switch (cause) {
    case FailureCause::Locked:
        return QStringLiteral("Zamknij program na każdym stanowisku") + again;
    case FailureCause::ReadOnly:
        return QStringLiteral("Plik bazy albo jego folder (albo udział sieciowy, na którym leży) jest tylko do "
                              "odczytu albo ten użytkownik nie ma w nim prawa zapisu. Nadaj prawo zapisu do pliku "
                              "bazy i do jego folderu (na udziale sieciowym: podłącz udział z prawem zapisu) i "
                              "uruchom morwik-db-setup jeszcze raz albo uruchom je jako użytkownik, który to prawo "
                              "ma.");
    case FailureCause::DiskFull:
        return QStringLiteral("Zwolnij miejsce na dysku, na którym leży plik,") + again;
    case FailureCause::DiskIo:
        return QStringLiteral("Sprawdź dysk albo udział sieciowy, na którym leży plik,") + again;
    case FailureCause::Corrupt:
        return QStringLiteral("Odtwórz bazę danych z archiwum albo wskaż właściwy plik bazy.");
    default:
        return QStringLiteral("Uruchom morwik-db-setup jeszcze raz; jeśli błąd się powtórzy, przekaż ten komunikat "
                              "serwisowi programu.");
    }
}

QString sqliteCodeWords(int code)
{
    static const std::pair<int, const char*> slowa[] = {
        {SQLITE_PERM, "system odmówił dostępu do pliku bazy"},
        {SQLITE_AUTH, "program nie dopuścił polecenia do pliku bazy"},
        {SQLITE_ABORT, "działanie na bazie danych zostało przerwane"},
        {SQLITE_INTERRUPT, "działanie na bazie danych zostało przerwane"},
        {SQLITE_NOMEM, "zabrakło pamięci"},
        {SQLITE_CANTOPEN, "nie można otworzyć pliku bazy albo pliku, który leży obok niego"},
        {SQLITE_PROTOCOL, "blokady pliku bazy nie działają (dysk albo udział sieciowy ich nie obsługuje)"},
        {SQLITE_SCHEMA, "struktura bazy danych zmieniła się w trakcie działania"},
        {SQLITE_TOOBIG, "wartość w bazie danych jest za duża"},
        {SQLITE_MISMATCH, "wartość w bazie danych ma niewłaściwy typ"},
        {SQLITE_NOLFS, "system nie obsługuje pliku tej wielkości"},
    };
    const char* words = "błąd w strukturze bazy danych albo w poleceniu";
    for (const auto& [kod, tekst] : slowa)
        if ((code & 0xff) == kod)
            words = tekst;
    return QString::fromUtf8(words) + QStringLiteral(" (kod SQLite %1)").arg(code);
}

bool switchedToTheLogOverNetwork(const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    if (file.isEmpty() || !isNetworkFileSystem(fileSystemType(name.constData())))
        return false;
    // Read through a file of the "unix" VFS: its close keeps the descriptor while another
    // connection of this program holds a lock on the file (closing one of this program's own
    // would drop those locks).
    sqlite3_vfs* vfs = unixVfs ? unixVfs : sqlite3_vfs_find("unix");
    if (!vfs)
        return false;
    std::vector<std::max_align_t> memory((std::size_t(vfs->szOsFile) + sizeof(std::max_align_t) - 1)
                                         / sizeof(std::max_align_t));
    auto* f = reinterpret_cast<sqlite3_file*>(memory.data());
    int opened = 0;
    if (vfs->xOpen(vfs, name.constData(), f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &opened) != SQLITE_OK) {
        if (f->pMethods)
            f->pMethods->xClose(f);
        return false;
    }
    const HeaderJournal journal = readStart(f).journal;
    f->pMethods->xClose(f);
    return journal == HeaderJournal::Wal;
}

QString modeName(SharedMode mode)
{
    return mode == SharedMode::Shared ? QStringLiteral("dziennik wycofania (baza wspólna dla kilku stanowisk)")
                                      : QStringLiteral("dziennik zapisu z wyprzedzeniem (baza dla jednego komputera)");
}

namespace {

// Whether a program other than this one holds a lock on `length` bytes of `file` from
// `start`. The file is opened and closed here: a process with a connection to it would
// lose that connection's locks.
bool lockedByAnother(const std::string& file, off_t start, off_t length)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

const QString NotChanged = QStringLiteral(" Baza danych nie została zmieniona.");

} // namespace

QString unopenableJournalWords(const QString& file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    // the rollback journal of a write that was stopped, and the log of a program in the
    // write-ahead log that has the file open or ended without closing it
    const std::pair<const char*, const char*> logs[] = {
        {"-journal", "zostawił go program przerwany w trakcie zapisu, a jego niedokończone zmiany trzeba wycofać, "
                     "zanim baza zostanie odczytana"},
        {"-wal", "są w nim zmiany zapisane przez program, który ma bazę otwartą albo nie zamknął jej poprawnie, i "
                 "trzeba je przenieść do pliku bazy, zanim baza zostanie odczytana"},
    };
    for (const auto& [suffix, why] : logs) {
        const QByteArray log = QFile::encodeName(path + QLatin1String(suffix));
        struct stat st {};
        if (::stat(log.constData(), &st) != 0)
            continue;
        if (const int fd = ::open(log.constData(), O_RDWR | O_CLOEXEC); fd >= 0) {
            ::close(fd);
            continue;
        }
        // the user that wrote it can write it, whoever else can
        const passwd* owner = ::getpwuid(st.st_uid);
        const QString whose = owner ? QStringLiteral(" (na przykład jako %1, właściciel tego pliku)")
                                          .arg(QString::fromLocal8Bit(owner->pw_name))
                                    : QString();
        return QStringLiteral("nie można otworzyć pliku dziennika %1%2, który leży obok pliku bazy (%3). Uruchom "
                              "morwik-db-setup jako użytkownik, który może zapisywać ten plik i folder %4%5, albo "
                              "nadaj to prawo temu użytkownikowi; nie usuwaj pliku dziennika, bo baza zostałaby "
                              "uszkodzona.")
            .arg(file, QLatin1String(suffix), QString::fromUtf8(why), QFileInfo(path).absolutePath(), whose);
    }
    return {};
}

namespace {

// A failed step of the switch in the administrator's words: a file or share that cannot be
// written and a journal the share answers for inconsistently as the file's place shows them
// (SQLite sees only an I/O error or a file it cannot open there), else the cause SQLite's
// code gives; then what to do. Never SQLite's advice for a desk's opening: the tool is what
// it would advise.
DataError switchFailure(const QString& what, int code, const QString& sql, const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    const bool network = isNetworkFileSystem(fileSystemType(name.constData()));
    if (readOnly(name.toStdString()))
        return DataError(what
                             + (network ? QStringLiteral(": udział sieciowy, na którym leży plik, albo sam plik jest "
                                                         "tylko do odczytu. Uruchom morwik-db-setup na komputerze, "
                                                         "na którym leży plik, albo tam, gdzie plik i jego folder "
                                                         "można zapisać.")
                                        : QStringLiteral(": ") + common::causeWords(common::FailureCause::ReadOnly)
                                              + QStringLiteral(". ") + setupToolAdvice(common::FailureCause::ReadOnly))
                             + NotChanged,
                         sql, common::FailureCause::ReadOnly, file);
    struct stat journal {};
    const QByteArray journalName = name + "-journal";
    if ((code & 0xff) == SQLITE_CANTOPEN && network && ::stat(journalName.constData(), &journal) == 0)
        return DataError(what
                             + QStringLiteral(": udział sieciowy odpowiada niespójnie o pliku dziennika %1 (widać "
                                              "go, ale nie można go otworzyć). Uruchom morwik-db-setup na "
                                              "komputerze, na którym leży plik, albo poczekaj chwilę i uruchom je "
                                              "tu jeszcze raz.")
                                   .arg(QFile::decodeName(journalName))
                             + NotChanged,
                         sql, common::FailureCause::DiskIo, file);
    if (const QString journalWords = unopenableJournalWords(file); !network && !journalWords.isEmpty())
        return DataError(what + QStringLiteral(": ") + journalWords + NotChanged, sql, common::FailureCause::Other,
                         file);
    const common::FailureCause cause = causeOfSqliteCode(code);
    const QString words = common::causeWords(cause);
    return DataError(what + QStringLiteral(": ") + (words.isEmpty() ? sqliteCodeWords(code) : words)
                         + QStringLiteral(". ") + setupToolAdvice(cause) + NotChanged,
                     sql, cause, file);
}

class Connection {
public:
    explicit Connection(const QString& path) : path_(path)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            fail(QStringLiteral("Nie można otworzyć bazy danych %1").arg(path), {});
        sqlite3_busy_timeout(h_, 5000);
    }
    ~Connection()
    {
        if (h_)
            sqlite3_close_v2(h_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The text of the first column of the statement's first row.
    QString text(const char* sql, const QString& onError)
    {
        sqlite3_stmt* st = nullptr;
        QString value;
        int rc = sqlite3_prepare_v2(h_, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(onError, QString::fromUtf8(sql));
        return value;
    }
    void close(const QString& onError)
    {
        const int rc = sqlite3_close(h_);
        if (rc != SQLITE_OK)
            fail(onError, {});
        h_ = nullptr;
    }

private:
    [[noreturn]] void fail(const QString& what, const QString& sql)
    {
        const int code = h_ ? sqlite3_extended_errcode(h_) : SQLITE_CANTOPEN;
        throw switchFailure(what, code, sql, path_);
    }

    QString path_;
    sqlite3* h_ = nullptr;
};

// A file is switched to the log only on the computer that holds it: over a network this
// tool's own connection (exclusive, its log's index in its own memory) could enter the log,
// and the desks, which open the file there without shared memory, could not open it again.
[[noreturn]] void refuseTheLogOverNetwork(const QString& path, SharedMode mode, const QString& notChanged)
{
    throw DataError(QStringLiteral("Nie można przełączyć bazy danych %1 przez sieć na %2: w tym trybie z pliku "
                                   "może korzystać tylko komputer, na którym leży plik. Uruchom "
                                   "morwik-db-setup --single na tamtym komputerze.")
                            .arg(path, modeName(mode))
                        + notChanged,
                    {}, common::FailureCause::Other, path);
}

} // namespace

namespace {

HeaderJournal headerOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? headerJournal(f.read(100), f.size()) : HeaderJournal::Unknown;
}

} // namespace

bool switchJournal(const QString& path, SharedMode mode)
{
    useNetworkVfs();
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile())
        throw DataError(QStringLiteral("Nie znaleziono pliku bazy danych %1").arg(path));
    // The file SQLite opens, a symbolic link followed: its logs lie beside it, not beside the
    // link, and it is the one whose locks and header are looked at.
    const std::string file = fileSqliteOpens(fi.absoluteFilePath());
    const QString fileName = QFile::decodeName(file.c_str());
    const std::uint32_t type = fileSystemType(file.c_str());
    const QString& notChanged = NotChanged;
    const LogPaths logs = logPathsBeside(file, ignoresCase(type));
    const QString failed = QStringLiteral("Nie można przełączyć bazy danych %1 na %2").arg(path, modeName(mode));
    if (mode == SharedMode::Single && isNetworkFileSystem(type)) {
        // answered as the program's opening answers the file there: one kept for one computer
        // is refused as such (the switch to run and where), a shared one cannot be switched
        // from here
        QFile f(fileName);
        const QByteArray start = f.open(QIODevice::ReadOnly) ? f.read(100) : QByteArray();
        if (journalOnOpening(type, headerJournal(start, f.size()), filesBeside(logs, pagerPageSize(start)))
            == JournalOnOpening::Refuse)
            throw keptForOneComputer(path, readOnly(file));
        refuseTheLogOverNetwork(path, mode, notChanged);
    }
    // A log beside the file that this user cannot open is what SQLite would have to read
    // first: named as a plain run names it, also where the file is in the mode asked.
    if (const QString words = unopenableJournalWords(fileName); !words.isEmpty() && !isNetworkFileSystem(type))
        throw DataError(failed + QStringLiteral(": ") + words + notChanged, {}, common::FailureCause::Other, path);
    const HeaderJournal expected = mode == SharedMode::Shared ? HeaderJournal::Rollback : HeaderJournal::Wal;
    if (headerOf(fileName) == expected && logs.journal.empty() && (mode == SharedMode::Single || logs.wal.empty()))
        return false;
    const bool heldHere =
        lockedByAnother(file, pendingByte, 512) || (!logs.shm.empty() && lockedByAnother(logs.shm, 120, 9));
    if (heldHere)
        throw DataError(QStringLiteral("Nie można przełączyć bazy danych %1: plik jest otwarty w innym programie. "
                                       "Zamknij program na każdym stanowisku i uruchom morwik-db-setup jeszcze raz.")
                                .arg(path)
                            + notChanged,
                        {}, common::FailureCause::Locked, path);
    // Over a network another computer's locks may not be seen; a -shm there is the index of a
    // log of a program that may still be running on the computer that holds the file (a -wal
    // alone is left by a switch of this tool that was stopped: its index is in memory).
    if (isNetworkFileSystem(type) && !logs.shm.empty())
        throw DataError(QStringLiteral("Nie można przełączyć bazy danych %1 przez sieć: obok pliku jest plik "
                                       "dziennika -shm, więc baza może być otwarta w programie na komputerze, na "
                                       "którym leży plik, albo nie została tam poprawnie zamknięta. Zamknij tam "
                                       "program (a jeśli nie jest otwarty, otwórz tam tę bazę jeden raz i zamknij "
                                       "program) i uruchom morwik-db-setup jeszcze raz.")
                                .arg(path)
                            + notChanged,
                        {}, common::FailureCause::Locked, path);

    // The file is read under an exclusive lock from the first read, so that SQLite keeps a
    // log's index in this connection's memory (no -shm is made), rolls back a journal left by
    // a switch that was stopped and folds a log left beside the file back into it, and no
    // program comes in until the connection closes. The switch is SQLite's own transaction.
    if (readOnly(file))
        throw switchFailure(failed, SQLITE_READONLY, {}, fileName);
    Connection c(fileName);
    c.text("PRAGMA locking_mode = EXCLUSIVE", failed);
    c.text("SELECT count(*) FROM sqlite_master", failed);
    const QString wanted = mode == SharedMode::Shared ? QStringLiteral("delete") : QStringLiteral("wal");
    const QString now =
        c.text(mode == SharedMode::Shared ? "PRAGMA journal_mode = DELETE" : "PRAGMA journal_mode = WAL", failed);
    const bool switched = now == wanted && c.text("PRAGMA journal_mode", failed) == wanted;
    // A -shm found beside the file on its own computer, held by no program, was left by one
    // that ended without closing; under the exclusive lock none can be using it now. It goes,
    // so that a desk over a network does not take it for one in use.
    if (switched && !logs.shm.empty() && !isNetworkFileSystem(type))
        ::unlink(logs.shm.c_str());
    c.close(failed);
    if (!switched || headerOf(fileName) != expected || ::access((file + "-wal").c_str(), F_OK) == 0)
        throw DataError(failed
                            + QStringLiteral(": plik bazy nie jest po przełączeniu w tym trybie. Zamknij program na "
                                             "każdym stanowisku i uruchom morwik-db-setup jeszcze raz; jeśli to się "
                                             "powtórzy, przekaż ten komunikat serwisowi programu."),
                        {}, common::FailureCause::Other, path);
    return true;
}

} // namespace db
