// A small FUSE filesystem for the tests of a database shared by two computers: it shows a
// local folder at a mount point, as a network filesystem shows a folder of another
// computer. Every file is read and written straight through (no page cache; a log's index,
// which SQLite maps into memory, through this computer's page cache), so two
// programs, one on each side, see each other's writes as they would over NFS or SMB.
//   morwik-test-netview <folder> <mount point> [--locks] [--snapshot] [--read-only]
//                       [--journal-unopenable]
// --locks passes POSIX locks on to the folder's files (one lock owner per program, as a
// network filesystem with a working lock service does); without it locks are kept within
// the view, as NFS mounted nolock or sshfs keep them. --snapshot serves each folder's
// listing as it was at its first listing, and keeps a name that was not found as not found
// for a minute, as sshfs does: files made or removed on the folder's side afterwards are not seen in the
// listing. --read-only mounts the view read-only, as a share given without the right to
// write. --journal-unopenable answers a rollback journal's (-journal) stat but not its opening
// (ENOENT), as a share that answers inconsistently for a file just left behind. It runs in
// the background once the view is mounted, until it is unmounted.
#define FUSE_USE_VERSION 35
#include <fuse.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace view {

std::string source;
bool snapshot = false;
bool journalUnopenable = false;
std::mutex guard;
std::map<std::string, std::vector<std::string>> listings;     // by folder, in --snapshot
std::map<std::pair<std::uint64_t, std::string>, int> lockFds; // by lock owner and file

std::string real(const char* path) { return source + path; }

// Files are read and written straight through, but for a log's index (-shm), which SQLite
// maps into memory as it does over NFS or SMB.
bool straightThrough(const char* path)
{
    const std::size_t n = std::strlen(path);
    return n < 4 || std::strcmp(path + n - 4, "-shm") != 0;
}

int result(int rc) { return rc < 0 ? -errno : rc; }

void* init(fuse_conn_info*, fuse_config* cfg)
{
    // A file removed while open is kept under a hidden name until it is closed (removed at
    // once, a lock or a flush of it still to come would find no file).
    cfg->hard_remove = 0;
    cfg->use_ino = 0;
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = snapshot ? 60 : 0;
    return nullptr;
}

int getattr(const char* path, struct stat* st, fuse_file_info* fi)
{
    return result(fi ? ::fstat(int(fi->fh), st) : ::lstat(real(path).c_str(), st));
}

int access(const char* path, int mask) { return result(::access(real(path).c_str(), mask)); }

// A symbolic link is shown as it is (its target as written), as NFS and sshfs show one.
int readlink(const char* path, char* buf, size_t size)
{
    if (size == 0)
        return -EINVAL;
    const ssize_t n = ::readlink(real(path).c_str(), buf, size - 1);
    if (n < 0)
        return -errno;
    buf[n] = '\0';
    return 0;
}

std::vector<std::string> listing(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            names.emplace_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

int readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    std::vector<std::string> names;
    if (snapshot) {
        const std::lock_guard<std::mutex> lock(guard);
        auto it = listings.find(path);
        if (it == listings.end())
            it = listings.emplace(path, listing(real(path))).first;
        names = it->second;
    } else {
        names = listing(real(path));
    }
    for (const std::string& n : names)
        fill(buf, n.c_str(), nullptr, 0, fuse_fill_dir_flags(0));
    return 0;
}

bool rollbackJournal(const char* path)
{
    const std::size_t n = std::strlen(path);
    return n >= 8 && std::strcmp(path + n - 8, "-journal") == 0;
}

int open(const char* path, fuse_file_info* fi)
{
    if (journalUnopenable && rollbackJournal(path))
        return -ENOENT;
    const int fd = ::open(real(path).c_str(), fi->flags & ~O_NOFOLLOW);
    if (fd < 0)
        return -errno;
    fi->fh = std::uint64_t(fd);
    fi->direct_io = straightThrough(path);
    return 0;
}

int create(const char* path, mode_t mode, fuse_file_info* fi)
{
    const int fd = ::open(real(path).c_str(), fi->flags | O_CREAT, mode);
    if (fd < 0)
        return -errno;
    fi->fh = std::uint64_t(fd);
    fi->direct_io = straightThrough(path);
    return 0;
}

int read(const char*, char* buf, size_t size, off_t offset, fuse_file_info* fi)
{
    return result(int(::pread(int(fi->fh), buf, size, offset)));
}

int write(const char*, const char* buf, size_t size, off_t offset, fuse_file_info* fi)
{
    return result(int(::pwrite(int(fi->fh), buf, size, offset)));
}

int truncate(const char* path, off_t size, fuse_file_info* fi)
{
    return result(fi ? ::ftruncate(int(fi->fh), size) : ::truncate(real(path).c_str(), size));
}

int fsync(const char*, int dataOnly, fuse_file_info* fi)
{
    return result(dataOnly ? ::fdatasync(int(fi->fh)) : ::fsync(int(fi->fh)));
}

int release(const char*, fuse_file_info* fi) { return result(::close(int(fi->fh))); }
int flush(const char*, fuse_file_info*) { return 0; }
int unlink(const char* path) { return result(::unlink(real(path).c_str())); }
int mkdir(const char* path, mode_t mode) { return result(::mkdir(real(path).c_str(), mode)); }
int rmdir(const char* path) { return result(::rmdir(real(path).c_str())); }
int rename(const char* from, const char* to, unsigned int)
{
    return result(::rename(real(from).c_str(), real(to).c_str()));
}
int chmod(const char* path, mode_t mode, fuse_file_info*) { return result(::chmod(real(path).c_str(), mode)); }
int chown(const char*, uid_t, gid_t, fuse_file_info*) { return 0; }
int utimens(const char* path, const timespec tv[2], fuse_file_info*)
{
    return result(::utimensat(AT_FDCWD, real(path).c_str(), tv, AT_SYMLINK_NOFOLLOW));
}
int statfs(const char*, struct statvfs* st) { return result(::statvfs(source.c_str(), st)); }

// A program's POSIX locks are taken on a descriptor of its own here, as locks of that
// descriptor (open file description locks), so that programs conflict with each other and
// with programs on the folder's side, and all the locks of one program are one owner's.
int lock(const char* path, fuse_file_info* fi, int cmd, struct flock* l)
{
    int fd = -1;
    {
        const std::lock_guard<std::mutex> g(guard);
        const auto key = std::make_pair(std::uint64_t(fi->lock_owner), std::string(path));
        auto it = lockFds.find(key);
        if (it == lockFds.end()) {
            int opened = ::open(real(path).c_str(), O_RDWR | O_CLOEXEC);
            if (opened < 0)
                opened = ::open(real(path).c_str(), O_RDONLY | O_CLOEXEC);
            if (opened < 0)
                return -errno;
            it = lockFds.emplace(key, opened).first;
        }
        fd = it->second;
    }
    l->l_pid = 0;
    const int ofd = cmd == F_GETLK ? F_OFD_GETLK : cmd == F_SETLKW ? F_OFD_SETLKW : F_OFD_SETLK;
    return result(::fcntl(fd, ofd, l));
}

} // namespace view

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: morwik-test-netview <folder> <mount point> [--locks] [--snapshot] [--read-only] "
                             "[--journal-unopenable]\n");
        return 2;
    }
    char resolved[PATH_MAX];
    if (!::realpath(argv[1], resolved)) {
        std::perror(argv[1]);
        return 1;
    }
    view::source = resolved;
    bool locks = false, readOnly = false;
    for (int i = 3; i < argc; ++i) {
        locks = locks || std::strcmp(argv[i], "--locks") == 0;
        view::snapshot = view::snapshot || std::strcmp(argv[i], "--snapshot") == 0;
        readOnly = readOnly || std::strcmp(argv[i], "--read-only") == 0;
        view::journalUnopenable = view::journalUnopenable || std::strcmp(argv[i], "--journal-unopenable") == 0;
    }
    fuse_operations ops{};
    ops.init = view::init;
    ops.getattr = view::getattr;
    ops.access = view::access;
    ops.readlink = view::readlink;
    ops.readdir = view::readdir;
    ops.open = view::open;
    ops.create = view::create;
    ops.read = view::read;
    ops.write = view::write;
    ops.truncate = view::truncate;
    ops.fsync = view::fsync;
    ops.release = view::release;
    ops.flush = view::flush;
    ops.unlink = view::unlink;
    ops.mkdir = view::mkdir;
    ops.rmdir = view::rmdir;
    ops.rename = view::rename;
    ops.chmod = view::chmod;
    ops.chown = view::chown;
    ops.utimens = view::utimens;
    ops.statfs = view::statfs;
    if (locks)
        ops.lock = view::lock;
    std::vector<char*> args = {argv[0], argv[2], const_cast<char*>("-o"),
                               const_cast<char*>(readOnly ? "fsname=morwik-netview,subtype=netview,ro"
                                                          : "fsname=morwik-netview,subtype=netview")};
    return fuse_main(int(args.size()), args.data(), &ops, nullptr);
}
