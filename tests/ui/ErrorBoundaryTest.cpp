#include "common/Failure.h"
#include "support/ScriptedDialogsGTest.h"
#include "ui/ErrorBoundary.h"

#include <gtest/gtest.h>
#include <stdexcept>

using common::Failure;
using common::FailureCause;

namespace {

class ErrorBoundary : public testsupport::DialogsTest {};

TEST_F(ErrorBoundary, WorkThatFinishesShowsNothing)
{
    int runs = 0;
    EXPECT_TRUE(ui::guarded(dialogs, [&] { ++runs; }));
    EXPECT_TRUE(ui::guarded(dialogs, [&] { return ++runs; })); // a result is ignored
    EXPECT_EQ(2, runs);
    EXPECT_TRUE(dialogs.log().empty());
}

struct Case {
    const char* name;
    std::function<void()> fail;
    QString expected;
};

TEST_F(ErrorBoundary, ReportsEachCauseInTheClerksWordsWithTheDetailAfter)
{
    const std::vector<Case> cases = {
        {"locked", [] { throw Failure(FailureCause::Locked, QStringLiteral("database is locked")); },
         QStringLiteral("Baza danych jest używana przez inny program. Operacja nie została wykonana.")},
        {"read-only",
         [] { throw Failure(FailureCause::ReadOnly, QStringLiteral("attempt to write a readonly database")); },
         QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu.\n\n"
                        "attempt to write a readonly database")},
        {"full disk", [] { throw Failure(FailureCause::DiskFull, QStringLiteral("database or disk is full")); },
         QStringLiteral("Operacja nie została wykonana: brak miejsca na dysku.\n\ndatabase or disk is full")},
        {"I/O", [] { throw Failure(FailureCause::DiskIo, QStringLiteral("disk I/O error")); },
         QStringLiteral("Operacja nie została wykonana: błąd odczytu lub zapisu dysku.\n\ndisk I/O error")},
        {"damaged", [] { throw Failure(FailureCause::Corrupt, QStringLiteral("file is not a database")); },
         QStringLiteral("Operacja nie została wykonana: plik bazy danych jest uszkodzony.\n\nfile is not a database")},
        {"money", [] { throw common::MoneyRangeError(QStringLiteral("922337203685477,5807 + 1")); },
         QStringLiteral("Operacja nie została wykonana: kwota poza zakresem.")},
        {"file", [] { throw common::FileWriteError(QStringLiteral("/kat/Pola.rec")); },
         QStringLiteral("Nie można zapisać pliku /kat/Pola.rec.")},
        {"other failure", [] { throw Failure(FailureCause::Other, QStringLiteral("Nie ma tabeli XYZ")); },
         QStringLiteral("Operacja nie została wykonana: Nie ma tabeli XYZ.")},
        {"standard error", [] { throw std::runtime_error("bad things"); },
         QStringLiteral("Operacja nie została wykonana: bad things.")},
        {"anything", [] { throw 42; }, QStringLiteral("Operacja nie została wykonana.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.expectMessage(c.expected).withIcon(ui::Icon::Critical).withTitle(QStringLiteral("Błąd !"));
        EXPECT_FALSE(ui::guarded(dialogs, c.fail));
        dialogs.verifyAllUsed();
    }
}

} // namespace
