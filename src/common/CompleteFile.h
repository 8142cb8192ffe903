#pragma once
// The one way the program writes a file (the structure dump, the update report, the
// archive copy, transfer and declaration files, PDF printouts). A file is either written
// whole or not at all: the content goes to a temporary file in the target's folder, every
// write, the flush and the sync to disk are checked, and only then is the temporary
// renamed over the target. On any failure the temporary is removed, the previous file is
// left as it was, and common::FileWriteError is thrown with the text
// "Nie można zapisać pliku <path>." (the path as the caller gave it).
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace common {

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
