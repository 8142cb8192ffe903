/*
 * Implements the scripted dialog double. Each Dialogs call (message, inputBox, the file choices,
 * popupMenu, exec) builds an Asked record. take() then pops the front Expected from the script
 * deque and compares kind, text and any optional checks. On a match the caller records the
 * scripted answer; otherwise refuse() records the harmless answer as unexpected and reports
 * through fail(), which calls the installed handler or, with none, throws std::logic_error.
 * verifyAllUsed(), also run by the destructor, reports expectations left in the queue and a wait
 * depth left above zero.
 */
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QtGlobal>

#include <exception>
#include <stdexcept>

namespace ui {

namespace {

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// A cancelled reply (nullopt) reads as cancel; a text reads quoted, so "a.txt" shows with its
// quotes.
QString replyText(const std::optional<QString>& reply) { return reply ? quoted(*reply) : QStringLiteral("cancel"); }

// Yes and No belong to a Yes/No box and only Ok to an OK box; message() and Expected::describe()
// both rely on this split.
bool isQuestion(Answer a) { return a != Answer::Ok; }

// What was asked, without the answer.
QString whatWasAsked(const ScriptedDialogs::Asked& a)
{
    using Kind = ScriptedDialogs::Kind;
    // A Message with Yes/No buttons is labelled "question", as Expected::describe() labels a Yes
    // or No answer, so the two lines of a failure report read alike.
    QString s = a.kind == Kind::Message && a.buttons == Buttons::YesNo ? QStringLiteral("question") : toString(a.kind);
    switch (a.kind) {
    case Kind::Message:
        if (a.icon != Icon::None)
            s += QStringLiteral(" [%1]").arg(toString(a.icon));
        return s + QStringLiteral(" %1: %2").arg(quoted(a.title), a.text);
    case Kind::Input:
        s += QStringLiteral(" %1: %2").arg(quoted(a.title), a.text);
        if (!a.defaultText.isEmpty())
            s += QStringLiteral(" [default %1]").arg(quoted(a.defaultText));
        return s;
    case Kind::OpenFile:
    case Kind::SaveFile:
    case Kind::Directory:
        s += QLatin1Char(' ') + quoted(a.title);
        if (!a.defaultText.isEmpty())
            s += QStringLiteral(" in %1").arg(quoted(a.defaultText));
        if (!a.filter.isEmpty())
            s += QStringLiteral(" (%1)").arg(a.filter);
        return s;
    case Kind::Popup:
        return s + QStringLiteral(" [%1]").arg(a.items.join(QStringLiteral(" | ")));
    case Kind::Window:
        // For example, object name frmX and title T give: window frmX "T".
        return s + QStringLiteral(" %1 %2").arg(a.text, quoted(a.title));
    }
    // Reached only for a Kind value outside the enumerators.
    return s;
}

ScriptedDialogs::Expected expected(ScriptedDialogs::Kind kind, ScriptedDialogs::Expected::Match match,
                                   const QString& text)
{
    ScriptedDialogs::Expected e;
    e.kind = kind;
    e.match = match;
    e.text = text;
    return e;
}

ScriptedDialogs::Asked asked(ScriptedDialogs::Kind kind, const QString& text, const QString& title)
{
    ScriptedDialogs::Asked a;
    a.kind = kind;
    a.text = text;
    a.title = title;
    return a;
}

// The answer that lets the code go on without doing anything: Ok, No, cancel, none.
void giveHarmlessAnswer(ScriptedDialogs::Asked& a)
{
    // No for a Yes/No box and Ok otherwise, so the code under test takes the path that does
    // nothing.
    a.answer = a.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    a.reply.reset();
    // A window gets QDialog::Rejected; every other kind gets -1, which for a popup means
    // dismissed.
    a.choice = a.kind == ScriptedDialogs::Kind::Window ? int(QDialog::Rejected) : -1;
}

} // namespace

QString toString(ScriptedDialogs::Kind kind)
{
    using Kind = ScriptedDialogs::Kind;
    switch (kind) {
    case Kind::Message:
        return QStringLiteral("message");
    case Kind::Input:
        return QStringLiteral("input");
    case Kind::OpenFile:
        return QStringLiteral("openFile");
    case Kind::SaveFile:
        return QStringLiteral("saveFile");
    case Kind::Directory:
        return QStringLiteral("directory");
    case Kind::Popup:
        return QStringLiteral("popup");
    case Kind::Window:
        return QStringLiteral("window");
    }
    // Empty for a value outside the enumerators; the two toString overloads below do the same.
    return {};
}

QString toString(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QStringLiteral("None");
    case Icon::Critical:
        return QStringLiteral("Critical");
    case Icon::Exclamation:
        return QStringLiteral("Exclamation");
    case Icon::Information:
        return QStringLiteral("Information");
    case Icon::Question:
        return QStringLiteral("Question");
    }
    return {};
}

QString toString(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QStringLiteral("Ok");
    case Answer::Yes:
        return QStringLiteral("Yes");
    case Answer::No:
        return QStringLiteral("No");
    }
    return {};
}

QString ScriptedDialogs::Asked::describe() const
{
    // What follows the arrow depends on the kind: the button for a message, the reply or cancel
    // for inputs and file dialogs, the index or window result otherwise.
    QString s = whatWasAsked(*this) + QStringLiteral(" -> ");
    switch (kind) {
    case Kind::Message:
        s += toString(answer);
        break;
    case Kind::Input:
    case Kind::OpenFile:
    case Kind::SaveFile:
    case Kind::Directory:
        s += replyText(reply);
        break;
    case Kind::Popup:
    case Kind::Window:
        s += QString::number(choice);
        break;
    }
    if (unexpected)
        s += QStringLiteral(" (unexpected)");
    return s;
}

QString ScriptedDialogs::Expected::describe() const
{
    QString s;
    switch (kind) {
    case Kind::Message:
        s = QStringLiteral("%1 %2%3 -> %4")
                .arg(isQuestion(answer) ? QStringLiteral("question") : QStringLiteral("message"),
                     match == Match::Start ? QStringLiteral("starting ") : QString(), quoted(text), toString(answer));
        break;
    case Kind::Input:
        s = QStringLiteral("input %1 -> %2")
                .arg(text.isEmpty() ? QStringLiteral("(any prompt)") : QStringLiteral("containing ") + quoted(text),
                     replyText(reply));
        break;
    case Kind::OpenFile:
    case Kind::SaveFile:
    case Kind::Directory:
        s = toString(kind) + QStringLiteral(" -> ") + replyText(reply);
        break;
    case Kind::Popup:
        s = QStringLiteral("popup -> %1").arg(choice);
        break;
    case Kind::Window:
        s = QStringLiteral("window %1").arg(text);
        break;
    }
    // Only the checks set through Expect are listed, matching the fields take() compares.
    if (icon)
        s += QStringLiteral(", icon %1").arg(toString(*icon));
    if (title)
        s += QStringLiteral(", title %1").arg(quoted(*title));
    if (defaultText)
        s += QStringLiteral(", default %1").arg(quoted(*defaultText));
    if (filter)
        s += QStringLiteral(", filter %1").arg(quoted(*filter));
    if (items)
        s += QStringLiteral(", items [%1]").arg(items->join(QStringLiteral(" | ")));
    return s;
}

ScriptedDialogs::ScriptedDialogs(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    // While an exception is unwinding, a failure handler or fail() that throws would end the
    // program, so the check is skipped.
    if (std::uncaught_exceptions() > 0)
        return;
    try {
        verifyAllUsed();
    } catch (const std::exception& e) {
        qCritical("%s", e.what());
    }
}

void ScriptedDialogs::setFailureHandler(FailureHandler onFailure) { onFailure_ = std::move(onFailure); }

void ScriptedDialogs::fail(const QString& what)
{
    const QString text = QStringLiteral("ScriptedDialogs: ") + what;
    // Tests route failures to the handler so they can go on; without one the failure throws and
    // stops the caller.
    if (onFailure_)
        onFailure_(text);
    else
        throw std::logic_error(text.toStdString());
}

ScriptedDialogs::Expect ScriptedDialogs::push(Expected e)
{
    // std::deque::push_back keeps references to elements already queued valid, so the Expect bound
    // to back() stays usable until take() pops that element.
    script_.push_back(std::move(e));
    return Expect(script_.back());
}

ScriptedDialogs::Expect ScriptedDialogs::pushFileChoice(Kind kind, std::optional<QString> answer)
{
    // File dialogs are asked with empty text, and an empty Contains text matches any text, so only
    // the kind and the with... checks decide.
    Expected e = expected(kind, Expected::Match::Contains, {});
    e.reply = std::move(answer);
    return push(std::move(e));
}

ScriptedDialogs::Expect ScriptedDialogs::expectMessage(const QString& text, Answer answer)
{
    Expected e = expected(Kind::Message, Expected::Match::Whole, text);
    e.answer = answer;
    return push(std::move(e));
}

ScriptedDialogs::Expect ScriptedDialogs::expectMessageStartingWith(const QString& prefix, Answer answer)
{
    Expected e = expected(Kind::Message, Expected::Match::Start, prefix);
    e.answer = answer;
    return push(std::move(e));
}

ScriptedDialogs::Expect ScriptedDialogs::expectQuestion(const QString& text, bool yes)
{
    return expectMessage(text, yes ? Answer::Yes : Answer::No);
}

ScriptedDialogs::Expect ScriptedDialogs::expectInput(const QString& promptContains, std::optional<QString> answer)
{
    Expected e = expected(Kind::Input, Expected::Match::Contains, promptContains);
    e.reply = std::move(answer);
    return push(std::move(e));
}

ScriptedDialogs::Expect ScriptedDialogs::expectOpenFile(std::optional<QString> answer)
{
    return pushFileChoice(Kind::OpenFile, std::move(answer));
}

ScriptedDialogs::Expect ScriptedDialogs::expectSaveFile(std::optional<QString> answer)
{
    return pushFileChoice(Kind::SaveFile, std::move(answer));
}

ScriptedDialogs::Expect ScriptedDialogs::expectDirectory(std::optional<QString> answer)
{
    return pushFileChoice(Kind::Directory, std::move(answer));
}

ScriptedDialogs::Expect ScriptedDialogs::expectPopup(int index)
{
    Expected e = expected(Kind::Popup, Expected::Match::Contains, {});
    e.choice = index;
    return push(std::move(e));
}

ScriptedDialogs::Expect ScriptedDialogs::expectWindow(const QString& nameOrClass, WindowHandler handler)
{
    Expected e = expected(Kind::Window, Expected::Match::Window, nameOrClass);
    e.handler = std::move(handler);
    return push(std::move(e));
}

std::size_t ScriptedDialogs::record(Asked asked, bool unexpected)
{
    // asked is taken by value, so the caller's copy keeps its own flags; the wait depth at the
    // moment of asking is stamped on the log entry.
    asked.unexpected = unexpected;
    asked.waitDepth = waitDepth_;
    log_.push_back(std::move(asked));
    // The index lets exec() fill in the window's result later, after its handler has added its own
    // entries.
    return log_.size() - 1;
}

void ScriptedDialogs::refuse(Asked& asked, const QString& problem)
{
    // The harmless answer is set first so the log and the caller see the same answer. The entry is
    // logged before fail(), which may throw, so the log keeps it either way.
    giveHarmlessAnswer(asked);
    record(asked, true);
    fail(problem);
}

std::optional<ScriptedDialogs::Expected> ScriptedDialogs::take(Asked& asked, const QObject* window)
{
    if (script_.empty()) {
        refuse(asked, QStringLiteral("unexpected %1; the script has nothing more").arg(whatWasAsked(asked)));
        return std::nullopt;
    }
    // On a kind mismatch the front expectation is not popped and stays for the next call of its
    // kind.
    if (script_.front().kind != asked.kind) {
        refuse(asked, QStringLiteral("unexpected %1; the script expects next: %2")
                          .arg(whatWasAsked(asked), script_.front().describe()));
        return std::nullopt;
    }
    // Popped before the texts are compared, so a same-kind mismatch uses the expectation up.
    Expected e = std::move(script_.front());
    script_.pop_front();

    bool textMatches = true;
    switch (e.match) {
    case Expected::Match::Whole:
        textMatches = asked.text == e.text;
        break;
    case Expected::Match::Start:
        textMatches = asked.text.startsWith(e.text);
        break;
    case Expected::Match::Contains:
        textMatches = asked.text.contains(e.text);
        break;
    case Expected::Match::Window:
        // Only exec() asks with Kind::Window and it passes the window, so window is non-null here.
        // The name is compared whole; the class test goes through QObject::inherits on the Latin-1
        // bytes.
        textMatches = window->objectName() == e.text || window->inherits(e.text.toLatin1().constData());
        break;
    }
    // Every differing field is collected so one report names them all, for example "text, title".
    QStringList differ;
    if (!textMatches)
        differ << (asked.kind == Kind::Window ? QStringLiteral("window") : QStringLiteral("text"));
    if (e.icon && *e.icon != asked.icon)
        differ << QStringLiteral("icon");
    if (e.title && *e.title != asked.title)
        differ << QStringLiteral("title");
    if (e.defaultText && *e.defaultText != asked.defaultText)
        differ << QStringLiteral("default");
    if (e.filter && *e.filter != asked.filter)
        differ << QStringLiteral("filter");
    if (e.items && *e.items != asked.items)
        differ << QStringLiteral("items");
    if (!differ.isEmpty()) {
        refuse(asked, QStringLiteral("%1 differs from the script (%2); the script expected: %3")
                          .arg(whatWasAsked(asked), differ.join(QStringLiteral(", ")), e.describe()));
        return std::nullopt;
    }
    return e;
}

Answer ScriptedDialogs::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    Asked a = asked(Kind::Message, text, title);
    a.icon = icon;
    a.buttons = buttons;
    const auto e = take(a);
    // take() has already given a the harmless answer and logged it.
    if (!e)
        return a.answer;
    // For example, a scripted Yes for an OK box: isQuestion is true but the buttons are not
    // Yes/No, so the box is refused and answers Ok. The expectation is already used up.
    if (isQuestion(e->answer) != (buttons == Buttons::YesNo)) {
        refuse(a, QStringLiteral("the script answers %1 to %2, which has no such button")
                      .arg(toString(e->answer), whatWasAsked(a)));
        return a.answer;
    }
    a.answer = e->answer;
    record(a, false);
    return a.answer;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& prompt, const QString& title,
                                                 const QString& defaultText)
{
    Asked a = asked(Kind::Input, prompt, title);
    a.defaultText = defaultText;
    return reply(a);
}

std::optional<QString> ScriptedDialogs::reply(Asked& a)
{
    const auto e = take(a);
    // A refused input or file dialog is cancelled.
    if (!e)
        return std::nullopt;
    // A scripted nullopt passes through as a cancel.
    a.reply = e->reply;
    record(a, false);
    return a.reply;
}

std::optional<QString> ScriptedDialogs::fileChoice(Kind kind, const QString& caption, const QString& dir,
                                                   const QString& filter)
{
    // File dialogs have no prompt. The caption goes to title and the start folder to defaultText,
    // so withTitle and withDefault check them.
    Asked a = asked(kind, {}, caption);
    a.defaultText = dir;
    a.filter = filter;
    return reply(a);
}

std::optional<QString> ScriptedDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return fileChoice(Kind::OpenFile, caption, dir, filter);
}

std::optional<QString> ScriptedDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter,
                                                     bool confirmOverwrite)
{
    // Stored before the script is consulted, so it reflects the call even when the dialog is
    // refused.
    lastSaveConfirmsOverwrite_ = confirmOverwrite;
    return fileChoice(Kind::SaveFile, caption, dir, filter);
}

std::optional<QString> ScriptedDialogs::existingDirectory(const QString& caption, const QString& dir)
{
    return fileChoice(Kind::Directory, caption, dir, {});
}

int ScriptedDialogs::popupMenu(const QStringList& items, QWidget*, const QList<int>& disabled)
{
    Asked a = asked(Kind::Popup, {}, {});
    a.items = items;
    a.disabled = disabled;
    const auto e = take(a);
    if (!e)
        return -1;
    // Allowed choices are -1, which dismisses the menu, and any index below items.size() that is
    // not disabled. With three items, a choice of 3 is refused and the call returns -1.
    if (e->choice < -1 || e->choice >= items.size() || disabled.contains(e->choice)) {
        refuse(a, QStringLiteral("the script chooses item %1 of %2").arg(e->choice).arg(whatWasAsked(a)));
        return -1;
    }
    a.choice = e->choice;
    record(a, false);
    return a.choice;
}

void ScriptedDialogs::beginWait()
{
    ++waitDepth_;
    // waitsBegun_ counts every begin and is never decreased; waitDepth_ tracks nesting.
    ++waitsBegun_;
}

void ScriptedDialogs::endWait()
{
    // An unmatched end is reported and the depth stays at zero rather than going negative.
    if (waitDepth_ == 0) {
        fail(QStringLiteral("the hourglass was ended without being begun"));
        return;
    }
    --waitDepth_;
}

int ScriptedDialogs::exec(QDialog& window)
{
    // A window without an object name is identified by its class name, so nameOrClass can match
    // either.
    Asked a = asked(Kind::Window,
                    window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                                  : window.objectName(),
                    window.windowTitle());
    const auto e = take(a, &window);
    if (!e)
        return a.choice;
    // Recorded before the handler runs, so what the window asks in turn follows it in the log.
    const std::size_t at = record(a, false);

    // Closing a window with WA_DeleteOnClose schedules its deletion. Turning it off keeps the
    // window alive while exec() still uses it, and the window is deleted at the end if the flag
    // was set.
    const bool deleteOnClose = window.testAttribute(Qt::WA_DeleteOnClose);
    const bool wasShowModal = window.testAttribute(Qt::WA_ShowModal);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Shown as modal so that activeWindowTitle() and the window's own code see it as exec() would
    // show it; the previous setting is restored afterwards.
    window.setAttribute(Qt::WA_ShowModal, true);
    // Cleared so a result left from an earlier exec() is not returned when the handler closes
    // nothing.
    window.setResult(0);
    window.show();

    // Without a handler the window counts as rejected.
    int result = e->handler ? e->handler(window) : int(QDialog::Rejected);
    QString problem;
    // Only WindowResult requires the window to have closed itself. Any other value is kept and the
    // open window is simply hidden.
    if (window.isVisible()) {
        if (result == WindowResult) {
            problem = QStringLiteral("window %1 is still open after its handler").arg(a.text);
            result = QDialog::Rejected;
        }
        window.hide();
    }
    if (result == WindowResult)
        result = window.result();
    window.setAttribute(Qt::WA_ShowModal, wasShowModal);
    // The entry is updated by index, since the handler's own interactions may have grown log_ and
    // moved its elements.
    log_[at].choice = result;
    log_[at].unexpected = !problem.isEmpty();
    if (deleteOnClose)
        delete &window;
    // Reported after all cleanup, because fail() may throw.
    if (!problem.isEmpty())
        fail(problem);
    return result;
}

bool ScriptedDialogs::verifyAllUsed()
{
    bool clean = true;
    if (waitDepth_ != 0) {
        clean = false;
        const int open = waitDepth_;
        // Reset before reporting, so a second check (TearDown, then the destructor) does not
        // report the same depth again.
        waitDepth_ = 0;
        fail(QStringLiteral("the hourglass was begun %1 more time(s) than ended").arg(open));
    }
    if (!script_.empty()) {
        clean = false;
        QStringList unused;
        for (const Expected& e : script_)
            unused << QStringLiteral("  ") + e.describe();
        // Cleared before reporting for the same reason: a later verifyAllUsed() finds nothing to
        // repeat.
        script_.clear();
        fail(QStringLiteral("%1 scripted interaction(s) not used:\n%2")
                 .arg(unused.size())
                 .arg(unused.join(QLatin1Char('\n'))));
    }
    return clean;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    // Includes questions and refused boxes alike; only the kind is checked.
    for (const Asked& a : log_)
        if (a.kind == Kind::Message)
            texts << a.text;
    return texts;
}

QString ScriptedDialogs::logText() const
{
    QStringList lines;
    for (const Asked& a : log_)
        lines << a.describe();
    return lines.join(QLatin1Char('\n'));
}

QString ScriptedDialogs::activeWindowTitle() const
{
    // activeModalWidget() needs a widget application, so under a plain QCoreApplication the title
    // is empty.
    const QWidget* modal =
        qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeModalWidget() : nullptr;
    return modal ? modal->windowTitle() : QString();
}

} // namespace ui
