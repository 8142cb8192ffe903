#include "common/CompleteFile.h"

#include "common/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

// A temporary beside the target, created exclusively; removed unless released.
class Temporary {
public:
    explicit Temporary(const QString& target) : target_(target)
    {
        const QFileInfo fi(target);
        QByteArray pattern = QFile::encodeName(fi.absoluteDir().filePath(QStringLiteral(".") + fi.fileName()))
                             + QByteArrayLiteral(".XXXXXX");
        fd_ = ::mkstemp(pattern.data());
        if (fd_ < 0)
            throw FileWriteError(target_);
        name_ = pattern;
        // mkstemp makes the file private: give it the target's mode, or the usual one.
        struct stat st {};
        mode_t mode = 0666;
        if (::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) == 0)
            mode = st.st_mode & 07777;
        else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        ::fchmod(fd_, mode);
    }
    ~Temporary()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int descriptor() const { return fd_; }

    void write(const QByteArray& content)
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
        finish();
    }
    // Syncs and closes the file; after this it is complete on disk.
    void finish()
    {
        const int fd = fd_;
        fd_ = -1;
        const bool synced = ::fsync(fd) == 0;
        if (::close(fd) != 0 || !synced)
            throw FileWriteError(target_);
    }
    // Renames the temporary over the target; it is no longer removed afterwards.
    void install()
    {
        if (::rename(name_.constData(), QFile::encodeName(QFileInfo(target_).absoluteFilePath()).constData()) != 0)
            throw FileWriteError(target_);
        name_.clear();
    }

private:
    QString target_;
    QByteArray name_;
    int fd_ = -1;
};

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
    std::vector<std::unique_ptr<Temporary>> temps;
    temps.reserve(files.size());
    for (const FileContent& f : files) {
        temps.push_back(std::make_unique<Temporary>(f.path));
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
    Temporary temporary;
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
    d->temporary.finish();
    d->temporary.install();
    syncFolderOf(d->path);
}

} // namespace common
