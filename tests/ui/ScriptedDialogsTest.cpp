/*
 * Exercises ScriptedDialogs and its gtest wrapper GTestDialogs. Expectations are queued with
 * expect* calls, refined by chained with* calls, and consumed in order by the dialog calls the
 * code makes; each call leaves a log entry whose text form logText returns. Modal windows go
 * through exec, which hands the shown window to a scripted handler; NameWindow is a sample window
 * that itself calls the dialog layer while open. Mismatches, unexpected calls and leftovers found
 * by verifyAllUsed go to a failure callback (Collected), to gtest (GTestDialogs), or are thrown as
 * std::logic_error when no handler is given.
 */
#include "support/ScriptedDialogs.h"
#include "support/ScriptedDialogsGTest.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

using ui::Answer;
using ui::Buttons;
using ui::Icon;
using ui::ScriptedDialogs;

namespace {

// A double whose failures are collected for the test to inspect instead of failing it.
struct Collected {
    QStringList failures;
    // Declared after `failures` so that member is already constructed when the callback capturing
    // `this` is created; members initialise in declaration order.
    ScriptedDialogs dialogs{[this](const QString& what) { failures << what; }};
};

// A modal window as the program writes them: a name box, OK refuses an empty name through
// the dialog layer and otherwise keeps the name and closes; Cancel closes.
class NameWindow : public QDialog {
public:
    // The object names are what the tests look up: expectWindow matches "frmNazwa", and handlers
    // find txtNazwa, cmdOK and cmdAnuluj by name. The log shows the object name and the window
    // title.
    explicit NameWindow(ui::Dialogs& dialogs) : dialogs_(dialogs)
    {
        setObjectName(QStringLiteral("frmNazwa"));
        setWindowTitle(QStringLiteral("Nazwa"));
        txtNazwa_ = new QLineEdit(this);
        txtNazwa_->setObjectName(QStringLiteral("txtNazwa"));
        auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        auto* cmdAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
        cmdAnuluj->setObjectName(QStringLiteral("cmdAnuluj"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtNazwa_);
        layout->addWidget(cmdOK);
        layout->addWidget(cmdAnuluj);
        // OK goes through `confirm`, which may keep the window open; Anuluj rejects at once, so
        // exec returns 0.
        connect(cmdOK, &QPushButton::clicked, this, &NameWindow::confirm);
        connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    }

    QString name;

private:
    void confirm()
    {
        // A name of only spaces counts as empty: it warns through the dialog layer and returns
        // without accepting. Otherwise the untrimmed text is kept.
        if (txtNazwa_->text().trimmed().isEmpty()) {
            dialogs_.warn(QStringLiteral("Wpisz nazwę !"));
            return;
        }
        name = txtNazwa_->text();
        accept();
    }

    ui::Dialogs& dialogs_;
    QLineEdit* txtNazwa_;
};

// Finds a push button by object name anywhere under the window.
QPushButton* button(QDialog& w, const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); }

} // namespace

// `messages()` lists the texts of every interaction in call order. `pending()` is 0 once all three
// expectations are consumed.
TEST(ScriptedDialogs, AnswersQuestionsFromTheScriptAndLogsTheirTexts)
{
    testsupport::GTestDialogs d;
    d.expectQuestion(QStringLiteral("Czy zapisać zmiany ?"), true);
    d.expectQuestion(QStringLiteral("Czy anulować wporwadzone zmiany ?"), false)
        .withIcon(Icon::Question)
        .withTitle(QStringLiteral("Morwik 2001"));
    d.expectMessage(QStringLiteral("Operacja zakończona.")).withIcon(Icon::Information);

    EXPECT_TRUE(d.ask(QStringLiteral("Czy zapisać zmiany ?")));
    EXPECT_FALSE(d.ask(QStringLiteral("Czy anulować wporwadzone zmiany ?")));
    d.info(QStringLiteral("Operacja zakończona."));

    EXPECT_EQ(QStringList({QStringLiteral("Czy zapisać zmiany ?"), QStringLiteral("Czy anulować wporwadzone zmiany ?"),
                           QStringLiteral("Operacja zakończona.")}),
              d.messages());
    // The first question was scripted without an icon or title, yet its entry shows Question and
    // "Morwik 2001". The log records what the call showed, with `ask` defaulting to those and
    // `info` to Information.
    EXPECT_EQ(QStringLiteral("question [Question] \"Morwik 2001\": Czy zapisać zmiany ? -> Yes\n"
                             "question [Question] \"Morwik 2001\": Czy anulować wporwadzone zmiany ? -> No\n"
                             "message [Information] \"Morwik 2001\": Operacja zakończona. -> Ok"),
              d.logText());
    EXPECT_EQ(0u, d.pending());
}

// The text is matched only by its start, but the log keeps the full text with its "120";
// `unexpected` false means the call matched a scripted entry.
TEST(ScriptedDialogs, MatchesAMessageByItsStartAndChecksIconAndTitle)
{
    testsupport::GTestDialogs d;
    d.expectMessageStartingWith(QStringLiteral("Procedura 'PStart': błąd w lini: "))
        .withIcon(Icon::Critical)
        .withTitle(QStringLiteral("Błąd !"));

    d.critical(QStringLiteral("Procedura 'PStart': błąd w lini: 120"), QStringLiteral("Błąd !"));

    ASSERT_EQ(1u, d.log().size());
    EXPECT_EQ(QStringLiteral("Procedura 'PStart': błąd w lini: 120"), d.log()[0].text);
    EXPECT_FALSE(d.log()[0].unexpected);
}

// "rok" matches the prompt "Podaj rok" by containment, and the empty match with nullopt answers
// the next input with a cancel. The log adds the default only when one was given, and writes a
// nullopt answer as "cancel".
TEST(ScriptedDialogs, InputFileFolderAndPopupAnswersComeInScriptOrder)
{
    testsupport::GTestDialogs d;
    d.expectInput(QStringLiteral("rok"), QStringLiteral("2002")).withDefault(QStringLiteral("2001"));
    d.expectInput({}, std::nullopt);
    d.expectSaveFile(QStringLiteral("/tmp/dra.kdu"))
        .withTitle(QStringLiteral("Zapisz plik KEDU"))
        .withFilter(QStringLiteral("KEDU (*.kdu)"));
    d.expectOpenFile(std::nullopt);
    d.expectDirectory(QStringLiteral("/tmp/archiwum"));
    d.expectPopup(1).withItems({QStringLiteral("Dodaj"), QStringLiteral("Usuń")});

    EXPECT_EQ(QStringLiteral("2002"),
              d.inputBox(QStringLiteral("Podaj rok"), QStringLiteral("Morwik 2001"), QStringLiteral("2001")));
    EXPECT_EQ(std::nullopt, d.inputBox(QStringLiteral("Podaj miesiąc")));
    EXPECT_EQ(QStringLiteral("/tmp/dra.kdu"), d.saveFileName(QStringLiteral("Zapisz plik KEDU"), QStringLiteral("/tmp"),
                                                             QStringLiteral("KEDU (*.kdu)")));
    EXPECT_EQ(std::nullopt, d.openFileName(QStringLiteral("Otwórz")));
    EXPECT_EQ(QStringLiteral("/tmp/archiwum"), d.existingDirectory(QStringLiteral("Katalog archiwum")));
    EXPECT_EQ(1, d.popupMenu({QStringLiteral("Dodaj"), QStringLiteral("Usuń")}));

    EXPECT_EQ(QStringLiteral("input \"Morwik 2001\": Podaj rok [default \"2001\"] -> \"2002\"\n"
                             "input \"Morwik 2001\": Podaj miesiąc -> cancel\n"
                             "saveFile \"Zapisz plik KEDU\" in \"/tmp\" (KEDU (*.kdu)) -> \"/tmp/dra.kdu\"\n"
                             "openFile \"Otwórz\" -> cancel\n"
                             "directory \"Katalog archiwum\" -> \"/tmp/archiwum\"\n"
                             "popup [Dodaj | Usuń] -> 1"),
              d.logText());
}

// The handler runs while the window is shown and modal. Typing a name and clicking OK makes
// confirm accept, so exec returns Accepted and the window ends hidden.
TEST(ScriptedDialogs, WindowHandlerTypesAndClicksOkAndTheWindowAccepts)
{
    testsupport::GTestDialogs d;
    NameWindow w(d);
    bool shownWhileHandled = false;
    d.expectWindow(QStringLiteral("frmNazwa"), [&](QDialog& window) {
        shownWhileHandled = window.isVisible() && window.isModal();
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("txtNazwa")), QStringLiteral("Kowalski"));
        QTest::mouseClick(button(window, "cmdOK"), Qt::LeftButton);
    });

    EXPECT_EQ(QDialog::Accepted, d.exec(w));

    EXPECT_TRUE(shownWhileHandled);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(QStringLiteral("Kowalski"), w.name);
    EXPECT_EQ(QStringLiteral("window frmNazwa \"Nazwa\" -> 1"), d.logText());
}

// The handler's first click hits an empty name, so warn runs while the window is open. It consumes
// the message expectation even though that is scripted after the window. In the log the window's
// entry comes before what it asked.
TEST(ScriptedDialogs, WhatAWindowAsksWhileOpenFollowsItInTheLog)
{
    testsupport::GTestDialogs d;
    NameWindow w(d);
    d.expectWindow(QStringLiteral("QDialog"), [](QDialog& window) {
        button(window, "cmdOK")->click();
        EXPECT_TRUE(window.isVisible()) << "an empty name must keep the window open";
        button(window, "cmdAnuluj")->click();
    });
    d.expectMessage(QStringLiteral("Wpisz nazwę !")).withIcon(Icon::Exclamation);

    EXPECT_EQ(QDialog::Rejected, d.exec(w));

    EXPECT_EQ(QStringLiteral("window frmNazwa \"Nazwa\" -> 0\n"
                             "message [Exclamation] \"Morwik 2001\": Wpisz nazwę ! -> Ok"),
              d.logText());
    EXPECT_TRUE(w.name.isEmpty());
}

// A WaitCursor begins a wait when built and ends it when destroyed. `waitDepth` is the current
// nesting and `waitsBegun` the total begun: two nested cursors give depth 2, then 0, with 2 begun.
TEST(ScriptedDialogs, WaitCursorNestsAndIsCounted)
{
    testsupport::GTestDialogs d;
    {
        ui::WaitCursor outer(d);
        ui::WaitCursor inner(d);
        EXPECT_EQ(2, d.waitDepth());
    }
    EXPECT_EQ(0, d.waitDepth());
    EXPECT_EQ(2, d.waitsBegun());
}

// Each row scripts, runs the code's side, and names what came back and what must be reported.
// The test itself must not fail: the double's failures go to a collecting callback.
TEST(ScriptedDialogs, ReportsEveryMismatchAndGivesTheHarmlessAnswer)
{
    // One row of the table: how to script the double, what the code does, the answer it must get
    // back and the failures it must cause.
    struct Case {
        const char* name;
        std::function<void(ScriptedDialogs&)> script;
        std::function<QString(ScriptedDialogs&)> run; // what the code got back
        QString expectedAnswer;
        QStringList expectedFailures; // a part of each failure text, in order
    };
    // Builds a run step that shows a Yes/No question with the given text and returns the answer as
    // text.
    const auto ask = [](const char* text) {
        return [text](ScriptedDialogs& d) {
            return toString(d.message(QString::fromUtf8(text), Icon::Question, Buttons::YesNo));
        };
    };
    const auto nothing = [](ScriptedDialogs&) {};
    // In each row the answer is the harmless one even on mismatch: No for a question, Ok for a
    // message, -1 for a popup, a cancel for input. Text comparison is exact, so "zmiany?" fails
    // against "zmiany ?".
    const Case cases[] = {
        {"unexpected question",
         nothing,
         ask("Czy usunąć pracownika ?"),
         "No",
         {"unexpected question [Question] \"Morwik 2001\": Czy usunąć pracownika ?; the script has nothing more"}},
        {"another kind comes first and stays unused",
         [](ScriptedDialogs& d) { d.expectInput(QStringLiteral("rok"), QStringLiteral("2001")); },
         ask("Czy usunąć pracownika ?"),
         "No",
         {"the script expects next: input containing \"rok\" -> \"2001\"", "1 scripted interaction(s) not used"}},
        {"question text differs by a space",
         [](ScriptedDialogs& d) { d.expectQuestion(QStringLiteral("Czy zapisać zmiany ?"), true); },
         ask("Czy zapisać zmiany?"),
         "No",
         {"differs from the script (text)"}},
        {"icon and title differ",
         [](ScriptedDialogs& d) {
             // Both differing properties are named in one failure, "(icon, title)", not as two
             // failures.
             d.expectMessage(QStringLiteral("Brak pliku bazy"))
                 .withIcon(Icon::Critical)
                 .withTitle(QStringLiteral("Błąd !"));
         },
         [](ScriptedDialogs& d) { return toString(d.message(QStringLiteral("Brak pliku bazy"), Icon::Exclamation)); },
         "Ok",
         {"(icon, title)"}},
        {"prefix does not match",
         [](ScriptedDialogs& d) { d.expectMessageStartingWith(QStringLiteral("CRITICAL ERROR !!! Brak rekordu ")); },
         [](ScriptedDialogs& d) { return toString(d.message(QStringLiteral("Brak rekordu PLA"))); },
         "Ok",
         {"(text)"}},
        {"Yes scripted for an OK box",
         [](ScriptedDialogs& d) { d.expectQuestion(QStringLiteral("Zapisano"), true); },
         [](ScriptedDialogs& d) { return toString(d.message(QStringLiteral("Zapisano"))); },
         "Ok",
         {"the script answers Yes to message \"Morwik 2001\": Zapisano, which has no such button"}},
        {"answer left unused",
         [](ScriptedDialogs& d) { d.expectQuestion(QStringLiteral("Czy zapisać zmiany ?"), true); },
         [](ScriptedDialogs&) { return QString(); },
         "",
         {"1 scripted interaction(s) not used:\n  question \"Czy zapisać zmiany ?\" -> Yes"}},
        {"popup items differ",
         [](ScriptedDialogs& d) { d.expectPopup(0).withItems({QStringLiteral("Dodaj")}); },
         [](ScriptedDialogs& d) { return QString::number(d.popupMenu({QStringLiteral("Usuń")})); },
         "-1",
         {"(items)"}},
        {"popup index beyond the items",
         [](ScriptedDialogs& d) { d.expectPopup(2); },
         [](ScriptedDialogs& d) {
             return QString::number(d.popupMenu({QStringLiteral("Dodaj"), QStringLiteral("Usuń")}));
         },
         "-1",
         {"the script chooses item 2 of popup [Dodaj | Usuń]"}},
        {"input cancelled when unexpected",
         nothing,
         [](ScriptedDialogs& d) { return d.inputBox(QStringLiteral("Podaj rok")).value_or(QStringLiteral("cancel")); },
         "cancel",
         {"unexpected input"}},
        {"window not scripted is not shown",
         nothing,
         [](ScriptedDialogs& d) {
             // An unscripted window is never shown: exec returns 0 and the window is not visible
             // afterwards, hence "0 0".
             NameWindow w(d);
             const int result = d.exec(w);
             return QStringLiteral("%1 %2").arg(result).arg(w.isVisible());
         },
         "0 0",
         {"unexpected window frmNazwa \"Nazwa\""}},
        {"window left open by its handler",
         [](ScriptedDialogs& d) { d.expectWindow(QStringLiteral("frmNazwa"), [](QDialog&) {}); },
         [](ScriptedDialogs& d) {
             // A handler that leaves the window open is reported; exec still returns 0 and the
             // window is not visible once exec returns.
             NameWindow w(d);
             const int result = d.exec(w);
             return QStringLiteral("%1 %2").arg(result).arg(w.isVisible());
         },
         "0 0",
         {"window frmNazwa is still open after its handler"}},
        {"hourglass ended without a begin",
         nothing,
         [](ScriptedDialogs& d) {
             // An end without a begin is reported, and the depth stays at 0.
             d.endWait();
             return QString::number(d.waitDepth());
         },
         "0",
         {"ended without being begun"}},
        {"hourglass left on",
         nothing,
         [](ScriptedDialogs& d) {
             // A begin with no end leaves depth 1; it is reported by the time verifyAllUsed has
             // run.
             d.beginWait();
             return QString::number(d.waitDepth());
         },
         "1",
         {"begun 1 more time(s) than ended"}},
    };

    // Each row gets a fresh Collected, so failures do not carry over between rows. verifyAllUsed
    // is called here to add the leftover reports. The count is asserted before the parts are
    // checked by containment, in order, so the index loop never runs past either list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collected col;
        c.script(col.dialogs);
        EXPECT_EQ(c.expectedAnswer, c.run(col.dialogs));
        col.dialogs.verifyAllUsed();
        ASSERT_EQ(c.expectedFailures.size(), col.failures.size()) << col.failures.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < col.failures.size(); ++i)
            EXPECT_TRUE(col.failures[i].contains(c.expectedFailures[i])) << col.failures[i].toStdString();
    }
}

// Covers three reporting paths. GTestDialogs turns an unexpected call into a nonfatal gtest
// failure. An unused expectation is reported when it goes out of scope. A plain ScriptedDialogs
// with no handler throws std::logic_error.
TEST(ScriptedDialogs, ReportsThroughGTestAndThrowsWithoutAHandler)
{
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::GTestDialogs d;
            d.ask(QStringLiteral("Czy usunąć ?"));
        },
        "unexpected question");
    // Nothing runs after expectMessage, so the "not used" failure comes from destroying `d` at the
    // end of the block.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::GTestDialogs d;
            d.expectMessage(QStringLiteral("Zapisano"));
        },
        "not used");
    EXPECT_THROW(
        {
            ScriptedDialogs d;
            d.ask(QStringLiteral("Czy usunąć ?"));
        },
        std::logic_error);
}
