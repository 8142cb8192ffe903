#pragma once
// The run's context of a tax-form printing test: the full schema in memory, the scripted
// dialogs, the report connection, the recording printer, a temporary application folder
// (its "Formularze" holds the pictures a test puts there) and direct printing (setting 651).
#include "core/AppContext.h"
#include "support/DrukarkaTestowa.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testtax {

class DrukFormularza : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
        ctx.drukarka = drukarka;
        ctx.appDir = folder.path();
        ctx.stale.DrukPITBezPodgladu = true;
    }
    report::PageSet wydrukowane(std::size_t i)
    {
        EXPECT_LT(i, drukarka->wydruki.size());
        return drukarka->wydruki.at(i).strony;
    }

    QTemporaryDir folder;
    std::shared_ptr<testsupport::DrukarkaTestowa> drukarka = std::make_shared<testsupport::DrukarkaTestowa>();
    core::AppContext ctx;
};

} // namespace testtax
