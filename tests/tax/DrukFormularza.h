#pragma once
// The run's context of a tax-form printing test: the full schema in memory, the scripted
// dialogs, the report connection, the recording printer, a temporary application folder
// (its "Formularze" holds the pictures a test puts there) and direct printing (setting 651).
#include "support/WydrukTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testtax {

class DrukFormularza : public testsupport::WydrukTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        WydrukTest::SetUp();
        ctx.appDir = folder.path();
        ctx.stale.DrukPITBezPodgladu = true;
    }
    report::PageSet wydrukowane(std::size_t i)
    {
        EXPECT_LT(i, drukarka->wydruki.size());
        return drukarka->wydruki.at(i).strony;
    }

    QTemporaryDir folder;
};

} // namespace testtax
