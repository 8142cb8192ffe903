#pragma once
// A folder on a network filesystem for the tests of a database shared by two computers: a
// FUSE view (the tests' own, support/netview) of a local folder, so the same file is reached
// locally (`local`) and over the view (`overNetwork`), as the computer that holds it and a
// desk elsewhere reach it. Locks taken through the view are passed on to the local file or
// not (as NFS mounted nolock, where a lock held on one side is granted again on the other);
// the folder's listing is asked anew each time or served from the first listing (as sshfs
// lists a folder listed shortly before); the view may be read-only. The view is unmounted when this is destroyed,
// however the test ends. Where the machine cannot mount one (no libfuse3 when the tests were
// built, no /dev/fuse, no right to mount), `mounted()` is false and the test skips with
// `reason()`.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/vfs.h>

namespace testsupport {

class NetworkView {
public:
    enum class Locks { Forwarded, NotForwarded };
    enum class Listing { Live, Snapshot };
    enum class Access { ReadWrite, ReadOnly };
    // Whether a rollback journal opens as its stat says (Consistent), or is seen and not opened,
    // as a share answers for a file just left behind (Inconsistent).
    enum class Journal { Consistent, Inconsistent };

    explicit NetworkView(Locks locks, Listing listing = Listing::Live, Access access = Access::ReadWrite,
                         Journal journal = Journal::Consistent)
    {
        const QString netview = QStringLiteral(MORWIK_TEST_NETVIEW);
        if (!dir_.isValid() || !QDir(dir_.path()).mkpath(QStringLiteral("dysk"))
            || !QDir(dir_.path()).mkpath(QStringLiteral("siec"))) {
            reason_ = QStringLiteral("no temporary folder");
            return;
        }
        if (netview.isEmpty()) {
            reason_ = QStringLiteral("the network view was not built: libfuse3 was not found");
            return;
        }
        if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
            reason_ = QStringLiteral("no /dev/fuse on this machine");
            return;
        }
        QStringList options;
        if (locks == Locks::Forwarded)
            options << QStringLiteral("--locks");
        if (listing == Listing::Snapshot)
            options << QStringLiteral("--snapshot");
        if (access == Access::ReadOnly)
            options << QStringLiteral("--read-only");
        if (journal == Journal::Inconsistent)
            options << QStringLiteral("--journal-unopenable");
        QProcess p;
        p.start(netview, QStringList{local({}), overNetwork({})} + options);
        const bool ran = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        struct statfs fs {};
        mounted_ = ran && ::statfs(QFile::encodeName(overNetwork({})).constData(), &fs) == 0
                   && static_cast<std::uint32_t>(fs.f_type) == 0x65735546; // FUSE
        if (!mounted_)
            reason_ =
                QStringLiteral("cannot mount a FUSE view here: ") + QString::fromLocal8Bit(p.readAllStandardError());
        if (ran && !mounted_)
            unmount();
    }
    ~NetworkView()
    {
        if (mounted_)
            unmount();
    }
    NetworkView(const NetworkView&) = delete;
    NetworkView& operator=(const NetworkView&) = delete;

    bool mounted() const { return mounted_; }
    const QString& reason() const { return reason_; }
    // A file of the folder as the computer that holds it reaches it, and through the view.
    QString local(const QString& name) const { return QDir(dir_.filePath(QStringLiteral("dysk"))).filePath(name); }
    QString overNetwork(const QString& name) const
    {
        return QDir(dir_.filePath(QStringLiteral("siec"))).filePath(name);
    }

private:
    void unmount()
    {
        const QString point = overNetwork({});
        for (const QString& tool : {QStringLiteral("fusermount3"), QStringLiteral("fusermount")}) {
            const QString path = QStandardPaths::findExecutable(tool);
            if (path.isEmpty())
                continue;
            // a file still open through the view (a test that failed half way) makes it
            // busy: then it is let go lazily, as soon as nothing uses it
            if (QProcess::execute(path, {QStringLiteral("-u"), point}) == 0
                || QProcess::execute(path, {QStringLiteral("-u"), QStringLiteral("-z"), point}) == 0)
                return;
        }
        ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    }

    QTemporaryDir dir_;
    bool mounted_ = false;
    QString reason_;
};

} // namespace testsupport
