#pragma once
// The one way the program writes a file (the structure dump, the update report, the
// archive copy, transfer and declaration files, PDF printouts). A file is either written
// whole or not at all: the content goes to a temporary file in the target's folder, every
// write, the flush and the sync to disk are checked, and only then is the temporary
// renamed over the target. On any failure the temporary is removed, the previous file is
// left as it was, and common::FileWriteError is thrown with the text
// "Nie można zapisać pliku <path>." (the path as the caller gave it).
//
// Temporaries are named "." + the target's name + "." + temporaryMarker + six random
// characters (".Welmar.mdb.~morwik-tmp~x7Kq2Z"; the marker keeps a clerk's own
// ".Welmar.mdb.backup" apart from them), created
// exclusively (never an existing file or a planted link) and locked (flock) while their
// write runs. A run killed while writing leaves its temporary behind: the next write of
// the same target removes the temporaries of that pattern, and only of that pattern (with SQLite's "-journal",
// "-wal" and "-shm" beside them) that are older than the start of the current run and
// that no running write holds locked, so another copy of the program writing the same
// file at the same moment keeps its own.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace common {

inline constexpr char temporaryMarker[] = "~morwik-tmp~";

// Replaces (or creates) `path` with `content`. Throws FileWriteError.
void writeCompleteFile(const QString& path, const QByteArray& content);

struct FileContent {
    QString path;
    QByteArray content;
};

// Replaces several files together: every temporary is written and synced before the
// first rename, so a full disk or a failed write leaves all previous files unchanged.
// Throws FileWriteError naming the first file that could not be written.
void writeCompleteFiles(const std::vector<FileContent>& files);

// A temporary beside `target` for a writer that fills it by itself (the archive's copy,
// which SQLite writes through the path). Creating it removes the target's stale
// temporaries first. It is removed when destroyed unless installed. It is private while
// written and installed with the mode of `modeOf` (the archive's copy: the database's),
// by default the mode of the target it replaces, or for a new file the usual one (0666
// less the umask). Throws FileWriteError naming the target when it cannot be created.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target, const QString& modeOf = {});
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    QString path() const;
    // The open file, for a writer that writes through it (CompleteFileWriter).
    int descriptor() const { return fd_; }
    // Writes all of `content` and syncs it.
    void write(const QByteArray& content);
    // Syncs what another writer put into the file.
    void sync();
    // Gives it its mode and renames it over the target (already synced); it is no longer
    // removed afterwards.
    void install();

private:
    QString target_;
    QByteArray name_;
    int fd_ = -1;
    unsigned mode_ = 0600;
};

// Removes the stale temporaries of `target` (see above). Never throws.
void removeStaleTemporaries(const QString& target);

// Moves a finished file `source` (written in the target's folder, e.g. by a copy that
// made it whole itself) over `path`, after syncing it. Throws FileWriteError; on failure
// `source` is removed and `path` is unchanged.
void replaceFileWith(const QString& source, const QString& path);

// A file written piece by piece (a PDF painted page by page) and put in place whole, as
// writeCompleteFile puts its content: the pieces go to a temporary file in the target's
// folder (the target's mode); commit() syncs it and renames it over the target. Destroyed
// without commit(), the temporary is removed and the target left as it was. The
// constructor and commit() throw FileWriteError.
class CompleteFileWriter {
public:
    explicit CompleteFileWriter(const QString& path);
    ~CompleteFileWriter();
    CompleteFileWriter(const CompleteFileWriter&) = delete;
    CompleteFileWriter& operator=(const CompleteFileWriter&) = delete;
    QIODevice& device(); // open for writing
    void commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace common
