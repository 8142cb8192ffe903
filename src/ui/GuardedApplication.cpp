#include "ui/GuardedApplication.h"

#include "ui/ErrorBoundary.h"

namespace ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (dialogs_)
            reportFailure(*dialogs_, std::current_exception());
        QCoreApplication::exit(1);
        return false;
    }
}

} // namespace ui
