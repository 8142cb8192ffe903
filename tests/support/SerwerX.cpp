/*
 * Starts Xvfb, reads the display number it chooses, then starts openbox on that display and waits
 * until openbox has run its start-up command. Any failure sets why_, stops whatever already
 * started and returns, so running() is false. The destructor stops openbox before Xvfb, through
 * zakoncz, as the failure paths do.
 */
#include "support/SerwerX.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace testsupport {

namespace {

// Does nothing for a null or stopped process. Otherwise it asks the process to terminate and waits
// up to 3 s, then kills it and waits up to 3 s more.
void zakoncz(std::unique_ptr<QProcess>& p)
{
    if (!p || p->state() == QProcess::NotRunning)
        return;
    p->terminate();
    if (!p->waitForFinished(3000)) {
        p->kill();
        p->waitForFinished(3000);
    }
}

} // namespace

SerwerX::SerwerX()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        why_ = QStringLiteral("Xvfb or openbox is not installed (scripts/deps.sh installs both)");
        return;
    }
    // Xvfb picks a free display and writes its number on the descriptor given
    xvfb_ = std::make_unique<QProcess>();
    // Standard output then carries only the display number; standard error is kept for the failure
    // message.
    xvfb_->setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1 makes Xvfb write the display number to its standard output; -nolisten tcp keeps
    // it off the network.
    xvfb_->start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray numer;
    const QDeadlineTimer koniec(15000);
    // The loop stops at the first newline, after 15 s, or when waitForReadyRead() fails because
    // Xvfb exited or timed out.
    while (!numer.contains('\n') && !koniec.hasExpired() && xvfb_->waitForReadyRead(int(koniec.remainingTime())))
        numer += xvfb_->readAllStandardOutput();
    if (!numer.contains('\n')) {
        why_ = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(xvfb_->readAllStandardError()).trimmed();
        zakoncz(xvfb_);
        return;
    }
    // For example, "99\n" becomes ":99".
    display_ = QLatin1Char(':') + QString::fromLatin1(numer.trimmed());

    // openbox runs its start-up command once it manages the screen
    QTemporaryDir katalog;
    const QString znak = katalog.filePath(QStringLiteral("openbox-ready"));
    wm_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    wm_->setProcessEnvironment(env);
    wm_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // openbox runs the --startup command once it is up, so the marker file appearing signals
    // readiness.
    wm_->start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + znak});
    const QDeadlineTimer gotowy(15000);
    // Polls every 20 ms and gives up early if openbox exits.
    while (!QFile::exists(znak) && !gotowy.hasExpired() && wm_->state() != QProcess::NotRunning)
        QThread::msleep(20);
    if (!QFile::exists(znak)) {
        why_ = QStringLiteral("openbox did not start on ") + display_;
        zakoncz(wm_);
        zakoncz(xvfb_);
        return;
    }
    QThread::msleep(200); // its start-up command may run just before it manages the screen
}

SerwerX::~SerwerX()
{
    zakoncz(wm_);
    zakoncz(xvfb_);
}

} // namespace testsupport
