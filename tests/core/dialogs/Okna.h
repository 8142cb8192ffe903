#pragma once
// The window tests of the shared dialogs: the window-test helpers (support/WindowTest.h)
// under the names these tests use, and a fixture that shows one dialog.
#include "support/ScriptedDialogsGTest.h"
#include "support/WindowTest.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace oknatest {

template <class T = QWidget>
T& kontrolka(QDialog& w, const char* nazwa)
{
    return windowtest::control<T>(w, QString::fromLatin1(nazwa));
}
inline void wpisz(QWidget& pole, const QString& tekst) { windowtest::typeText(pole, tekst); }
inline void klawisz(QWidget& pole, Qt::Key k) { windowtest::press(pole, k); }
inline void opusc(QWidget& pole) { windowtest::focusOut(pole); }
inline void kliknij(QDialog& w, const char* przycisk) { windowtest::click(w, QString::fromLatin1(przycisk)); }

// A fixture for one dialog: `d` holds the caller's variables, pokaz() shows the dialog
// through its entry function and runs `obsluga` on the shown window.
template <class Dane>
class DialogTest : public testsupport::DialogsTest {
protected:
    using Wejscie = void (*)(ui::Dialogs&, Dane&);
    DialogTest(const char* okno, Wejscie wejscie) : okno_(okno), wejscie_(wejscie) {}

    template <class F>
    void pokaz(F obsluga)
    {
        dialogs.expectWindow(QString::fromLatin1(okno_), obsluga);
        wejscie_(dialogs, d);
    }

    Dane d;

private:
    const char* okno_;
    Wejscie wejscie_;
};

} // namespace oknatest
