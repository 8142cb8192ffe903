#pragma once
// Runs a step (a click, a key) from inside a running event loop, as a user's action
// arrives: a failure escaping the window's handler would cross Qt's event loop there and
// end the test program instead of failing one test.
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace testsupport {

inline void inEventLoop(const std::function<void()>& step)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        step();
        loop.quit();
    });
    loop.exec();
}

} // namespace testsupport
