#pragma once
// The run's context of a test that prints: the full schema in memory, the scripted dialogs,
// the report connection, the recording printer (ctx.drukarka, also `drukarka`) and, when the
// fixture is given a day, today's date (ctx.zegar) with the printing services `druk` of that
// day for the functions that take them.
//     class DrukUmow : public testsupport::WydrukTest {
//     protected:
//         DrukUmow() : WydrukTest(QDate(2002, 2, 26)) {}
//     };
#include "core/AppContext.h"
#include "core/DataEnvironment.h"
#include "report/PrintSequence.h"
#include "support/DrukarkaTestowa.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <QDate>
#include <memory>

namespace testsupport {

class WydrukTest : public DialogsTest {
protected:
    explicit WydrukTest(QDate dzis = QDate()) : dzis_(dzis) {}

    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
        ctx.drukarka = drukarka;
        if (dzis_.isValid())
            ctx.zegar.setToday(dzis_);
    }
    db::Database& db() { return ctx.db(); }

private:
    QDate dzis_;

protected:
    std::shared_ptr<DrukarkaTestowa> drukarka = std::make_shared<DrukarkaTestowa>();
    core::AppContext ctx;
    report::PrintServices druk{dialogs, *drukarka, dzis_, QString()};
};

} // namespace testsupport
