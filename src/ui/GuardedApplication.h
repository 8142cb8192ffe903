#pragma once
// The program's QApplication: an exception that escapes an event handler (a window
// handler that ran outside `ui::guarded`) must not cross Qt's event loop, so it is caught
// here, reported through the dialog layer as the error boundary reports it, and the run
// ends: every event loop is left and `exec()` returns 1.
#include <QApplication>

namespace ui {

class Dialogs;

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    // The dialog layer that reports an escaped failure; none set: nothing is shown.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* dialogs_ = nullptr;
};

} // namespace ui
