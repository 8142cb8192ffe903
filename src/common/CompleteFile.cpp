#include "common/CompleteFile.h"

#include "common/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace common {

namespace {

// The start of this run: a temporary last written before it belongs to an earlier run (or
// to another copy that has been writing since before this one began, and holds its lock).
const timespec runStart = [] {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}();

bool beforeRunStart(const struct stat& st)
{
    return st.st_mtim.tv_sec < runStart.tv_sec
           || (st.st_mtim.tv_sec == runStart.tv_sec && st.st_mtim.tv_nsec < runStart.tv_nsec);
}

// SQLite's files beside a database it writes.
constexpr const char* companions[] = {"-journal", "-wal", "-shm"};

bool isTemporaryCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The start of a temporary's name: "." + the target's name + "." + the marker, which no
// person names a file with, so a clerk's own ".Welmar.mdb.backup" is never taken for one.
QString temporaryPrefix(const QString& targetName)
{
    return QStringLiteral(".") + targetName + QStringLiteral(".") + QLatin1String(temporaryMarker);
}

// The prefix + six characters, as mkstemp makes them.
bool isTemporaryOf(const QString& entry, const QString& prefix)
{
    if (entry.size() != prefix.size() + 6 || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i)
        if (!isTemporaryCharacter(entry.at(i)))
            return false;
    return true;
}

} // namespace

void removeStaleTemporaries(const QString& target)
{
    const QFileInfo fi(target);
    const QDir folder = fi.absoluteDir();
    const QString prefix = temporaryPrefix(fi.fileName());
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const auto encoded = [&](const QString& name) { return QFile::encodeName(folder.filePath(name)); };
    for (const QString& e : entries) {
        if (!isTemporaryOf(e, prefix))
            continue;
        const QByteArray path = encoded(e);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || !beforeRunStart(st))
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // a write that still runs holds its lock: its temporary is not stale
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            for (const char* c : companions)
                ::unlink((path + c).constData());
            ::unlink(path.constData());
        }
        ::close(fd);
    }
    // SQLite's files left without their database (it was removed, or never got further)
    for (const QString& e : entries)
        for (const char* c : companions) {
            const QString suffix = QString::fromLatin1(c);
            if (!e.endsWith(suffix) || !isTemporaryOf(e.chopped(suffix.size()), prefix))
                continue;
            struct stat st {};
            const QByteArray path = encoded(e);
            if (::lstat(encoded(e.chopped(suffix.size())).constData(), &st) == 0)
                continue; // its database is there: it goes with it, or belongs to a live write
            if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && beforeRunStart(st))
                ::unlink(path.constData());
        }
}

TemporaryFile::TemporaryFile(const QString& target, const QString& modeOf) : target_(target)
{
    removeStaleTemporaries(target);
    const QFileInfo fi(target);
    QByteArray pattern =
        QFile::encodeName(fi.absoluteDir().filePath(temporaryPrefix(fi.fileName()))) + QByteArrayLiteral("XXXXXX");
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw FileWriteError(target_);
    name_ = pattern;
    // Held while the temporary exists: the next write of the target by another copy
    // leaves it alone.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // mkstemp makes the file private, and it stays so while it is written; it is put in
    // place with the mode of `modeOf` (the target by default), or the usual one.
    struct stat st {};
    const QString from = modeOf.isEmpty() ? fi.absoluteFilePath() : QFileInfo(modeOf).absoluteFilePath();
    if (::stat(QFile::encodeName(from).constData(), &st) == 0)
        mode_ = st.st_mode & 07777;
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    }
}

TemporaryFile::~TemporaryFile()
{
    // removed while still locked, so no other write takes it for a stale one meanwhile
    if (!name_.isEmpty())
        ::unlink(name_.constData());
    if (fd_ >= 0)
        ::close(fd_);
}

QString TemporaryFile::path() const { return QFile::decodeName(name_); }

void TemporaryFile::write(const QByteArray& content)
{
    const char* p = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw FileWriteError(target_);
        p += n;
        left -= n;
    }
    sync();
}

void TemporaryFile::sync()
{
    if (fd_ < 0 || ::fsync(fd_) != 0)
        throw FileWriteError(target_);
}

void TemporaryFile::install()
{
    if (::fchmod(fd_, mode_) != 0
        || ::rename(name_.constData(), QFile::encodeName(QFileInfo(target_).absoluteFilePath()).constData()) != 0)
        throw FileWriteError(target_);
    name_.clear();
    const int fd = fd_;
    fd_ = -1;
    ::close(fd); // after the rename: the lock is held until the temporary is gone
}

namespace {

void syncFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void writeCompleteFile(const QString& path, const QByteArray& content)
{
    writeCompleteFiles({FileContent{path, content}});
}

void writeCompleteFiles(const std::vector<FileContent>& files)
{
    std::vector<std::unique_ptr<TemporaryFile>> temps;
    temps.reserve(files.size());
    for (const FileContent& f : files) {
        temps.push_back(std::make_unique<TemporaryFile>(f.path));
        temps.back()->write(f.content);
    }
    for (auto& t : temps)
        t->install();
    for (const FileContent& f : files)
        syncFolderOf(f.path);
}

void replaceFileWith(const QString& source, const QString& path)
{
    const QByteArray src = QFile::encodeName(QFileInfo(source).absoluteFilePath());
    const int fd = ::open(src.constData(), O_RDWR);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced || ::rename(src.constData(), QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData()) != 0) {
        ::unlink(src.constData());
        throw FileWriteError(path);
    }
    syncFolderOf(path);
}

struct CompleteFileWriter::Impl {
    explicit Impl(const QString& path) : path(path), temporary(path) {}
    QString path;
    TemporaryFile temporary;
    QFile file;
};

CompleteFileWriter::CompleteFileWriter(const QString& path) : d(std::make_unique<Impl>(path))
{
    if (!d->file.open(d->temporary.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw FileWriteError(path);
}

CompleteFileWriter::~CompleteFileWriter() = default;

QIODevice& CompleteFileWriter::device() { return d->file; }

void CompleteFileWriter::commit()
{
    const bool flushed = d->file.flush() && d->file.error() == QFileDevice::NoError;
    d->file.close();
    if (!flushed)
        throw FileWriteError(d->path);
    d->temporary.sync();
    d->temporary.install();
    syncFolderOf(d->path);
}

} // namespace common
