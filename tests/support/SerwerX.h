#pragma once
// A real X server with a window manager for the tests that must see what a window manager
// does to a window (where it places it, the size it gives it and when): Xvfb on a free
// display, openbox on it. The test program's main starts it before its QApplication, which
// then runs on the xcb platform; where either cannot start, the program runs offscreen and
// its tests skip, saying why.
#include <QProcess>
#include <QString>

#include <memory>

namespace testsupport {

class SerwerX {
public:
    // Starts both; running() tells whether they did, why() why not.
    SerwerX();
    ~SerwerX();
    SerwerX(const SerwerX&) = delete;
    SerwerX& operator=(const SerwerX&) = delete;

    bool running() const { return why_.isEmpty(); }
    const QString& why() const { return why_; }
    // ":N", the display to set as DISPLAY
    const QString& display() const { return display_; }

private:
    std::unique_ptr<QProcess> xvfb_, wm_;
    QString display_, why_;
};

} // namespace testsupport
