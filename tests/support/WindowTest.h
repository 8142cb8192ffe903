#pragma once
// What a window test does to a shown window: find a control by its object name, type into a
// box (Polish letters one by one), press a key, move the focus into or out of a control
// (offscreen the focus does not move by itself), click a button.
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace windowtest {

// The control named `name` inside `w`; a missing control fails the test (and throws, so the
// test stops there).
template <class T = QWidget>
T& control(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c) {
        ADD_FAILURE() << "no control " << name.toStdString();
        throw std::runtime_error("no control " + name.toStdString());
    }
    return *c;
}

inline void typeText(QWidget& box, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

inline void press(QWidget& w, Qt::Key key) { QTest::keyClick(&w, key); }

inline void focusIn(QWidget& w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &e);
}

inline void focusOut(QWidget& w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &e);
}

inline void click(QWidget& w, const QString& button) { control<QPushButton>(w, button).click(); }

} // namespace windowtest
