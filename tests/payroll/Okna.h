#pragma once
// Fixture of the payroll window tests: the run's context over a fresh database, with the
// pay components open in rsSZ_PL and loaded, and the scripted dialogs installed.
#include "core/AppContext.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"

namespace testpayroll {

class OknoTest : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        ctx.rs.rsSZ_PL.openTable(db(), QStringLiteral("SZ_PL"));
        ctx.rs.rsSZ_PL.setSort(QStringLiteral("NR"));
        payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);
    }
    db::Database& db() { return ctx.db(); }

    core::AppContext ctx;
};

} // namespace testpayroll
