#pragma once
// GoogleTest glue for the scripted dialog layer: the double's failures (an unexpected box, a
// text that differs, an answer left unused, an hourglass left on) become non-fatal failures
// of the running test, so the test goes on with the harmless answer and reports them all.
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace testsupport {

inline void reportToGTest(ui::ScriptedDialogs& dialogs)
{
    dialogs.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
}

// A scripted dialog layer for one test; going out of scope it fails the test for answers
// left unused.
class GTestDialogs : public ui::ScriptedDialogs {
public:
    GTestDialogs() { reportToGTest(*this); }
};

// A fixture base with `dialogs`; TearDown checks that every scripted answer was used. Being
// in the base, `dialogs` outlives the windows a derived fixture holds.
class DialogsTest : public ::testing::Test {
protected:
    void TearDown() override { dialogs.verifyAllUsed(); }

    GTestDialogs dialogs;
};

} // namespace testsupport
