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
#include <vector>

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

} // namespace common
