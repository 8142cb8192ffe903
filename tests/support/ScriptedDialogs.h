#pragma once
// The tests' dialog layer. A test scripts, in order, every box, input, file choice, popup
// menu and modal window it expects the code to show, with the answer to give; the double
// answers from that queue, records every interaction with its texts in a log, and reports
// a failure for an interaction that does not match the next expectation and for answers
// left unused. It needs no test framework: failures go to a callback (tests install one
// that reports to GoogleTest, see tests/support/ScriptedDialogsGTest.h); without one a
// failure throws std::logic_error.
//
//     ui::ScriptedDialogs d;
//     d.expectQuestion("Czy zapisać zmiany ?", true);
//     d.expectMessage("Brak danych").withIcon(ui::Icon::Exclamation);
//     d.expectWindow("frmDaty", [](QDialog& w) { w.accept(); });
//
// Matching: a message's text is compared whole (or by its start, expectMessageStartingWith),
// an input box's prompt must contain the given text, a window matches by object name or by
// class (QObject::inherits). A message's scripted answer must be one of the box's buttons:
// Ok for an OK box, Yes or No for a Yes/No box.
//
// On a mismatch the double reports, logs the interaction as unexpected and gives the
// harmless answer: Ok, No, cancel, popup -1, window Rejected (the window is not shown). An
// expectation of the same kind whose texts differ is used up by the mismatch; an expectation
// of another kind stays at the front of the queue.
#include "ui/Dialogs.h"

#include <cstddef>
#include <deque>
#include <limits>
#include <type_traits>
#include <vector>

class QObject;

namespace ui {

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Directory, Popup, Window };

    // One recorded interaction, in the order the code asked.
    struct Asked {
        Kind kind = Kind::Message;
        QString text;  // message text, input prompt, window object name (class name if it has none)
        QString title; // box title, file dialog caption, window title
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString defaultText;          // input box default text, file dialog start folder or file
        QString filter;               // file dialog filter
        QStringList items;            // popup menu items
        QList<int> disabled;          // popup menu items shown greyed
        Answer answer = Answer::Ok;   // message
        std::optional<QString> reply; // input, file, folder; nullopt = cancelled
        int choice = -1;              // popup index, window result
        bool unexpected = false;      // did not match the script; the harmless answer was given
        int waitDepth = 0;            // the wait cursor's depth when it was asked (0: the arrow)
        // One line, e.g. `question [Question] "Morwik 2001": Czy zapisać zmiany ? -> Yes`.
        QString describe() const;
    };

    // A window handler gets the shown window; it may set controls, click buttons, call
    // accept()/reject()/done(). Returning WindowResult makes exec() return the window's own
    // result(), and then the window must have closed itself; any other value is returned as
    // is and a window still open is hidden.
    using WindowHandler = std::function<int(QDialog&)>;
    static constexpr int WindowResult = std::numeric_limits<int>::min();
    using FailureHandler = std::function<void(const QString&)>;

    // One scripted interaction; built by the expect functions below.
    struct Expected {
        enum class Match { Whole, Start, Contains, Window };
        Kind kind = Kind::Message;
        Match match = Match::Whole;
        QString text;
        std::optional<Icon> icon;
        std::optional<QString> title;
        std::optional<QString> defaultText;
        std::optional<QString> filter;
        std::optional<QStringList> items;
        Answer answer = Answer::Ok;
        std::optional<QString> reply;
        int choice = -1;
        WindowHandler handler;
        QString describe() const;
    };
    // Optional extra checks on the expectation just added; use in the same statement.
    class Expect {
    public:
        explicit Expect(Expected& e) : e_(&e) {}
        Expect& withIcon(Icon icon) { return set(e_->icon, icon); }
        // The box title, file dialog caption or window title.
        Expect& withTitle(const QString& title) { return set(e_->title, title); }
        // The input box's default text, the file dialog's start folder or file.
        Expect& withDefault(const QString& text) { return set(e_->defaultText, text); }
        Expect& withFilter(const QString& filter) { return set(e_->filter, filter); }
        Expect& withItems(const QStringList& items) { return set(e_->items, items); }

    private:
        template <class T>
        Expect& set(std::optional<T>& field, const T& value)
        {
            field = value;
            return *this;
        }
        Expected* e_;
    };

    explicit ScriptedDialogs(FailureHandler onFailure = {});
    // Checks like verifyAllUsed(); a failure handler that throws is caught here and printed.
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void setFailureHandler(FailureHandler onFailure);

    // An OK box (answer Ok) or, with answer Yes/No, a Yes/No box with exactly this text.
    Expect expectMessage(const QString& text, Answer answer = Answer::Ok);
    // The same for a text that ends in a variable part (a line number, a file name).
    Expect expectMessageStartingWith(const QString& prefix, Answer answer = Answer::Ok);
    Expect expectQuestion(const QString& text, bool yes);
    // An input box whose prompt contains `promptContains` (empty: any); nullopt cancels.
    Expect expectInput(const QString& promptContains, std::optional<QString> answer);
    Expect expectOpenFile(std::optional<QString> answer);
    Expect expectSaveFile(std::optional<QString> answer);
    Expect expectDirectory(std::optional<QString> answer);
    // The index chosen from a popup menu; -1 dismisses it.
    Expect expectPopup(int index);
    Expect expectWindow(const QString& nameOrClass, WindowHandler handler);
    template <class F>
    requires std::is_void_v<std::invoke_result_t<F&, QDialog&>> Expect expectWindow(const QString& nameOrClass,
                                                                                    F handler)
    {
        return expectWindow(nameOrClass, WindowHandler([h = std::move(handler)](QDialog& w) mutable {
                                h(w);
                                return WindowResult;
                            }));
    }

    // Reports every expectation not used yet (and drops it) and an unended wait cursor.
    // True when there was nothing to report.
    bool verifyAllUsed();
    std::size_t pending() const { return script_.size(); }

    const std::vector<Asked>& log() const { return log_; }
    // Texts of the message boxes and questions shown, in order.
    QStringList messages() const;
    // The whole log, one describe() line per interaction.
    QString logText() const;
    void clearLog() { log_.clear(); }

    // Hourglass: the current nesting and how many times it was begun.
    int waitDepth() const { return waitDepth_; }
    int waitsBegun() const { return waitsBegun_; }

    Answer message(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   const QString& title = AppTitle) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title = AppTitle,
                                    const QString& defaultText = {}) override;
    std::optional<QString> openFileName(const QString& caption, const QString& dir = {},
                                        const QString& filter = {}) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& dir = {}, const QString& filter = {},
                                        bool confirmOverwrite = true) override;
    // Whether the last save-file dialog would have asked about overwriting by itself.
    bool lastSaveConfirmsOverwrite() const { return lastSaveConfirmsOverwrite_; }
    std::optional<QString> existingDirectory(const QString& caption, const QString& dir = {}) override;
    int popupMenu(const QStringList& items, QWidget* parent = nullptr, const QList<int>& disabled = {}) override;
    void beginWait() override;
    void endWait() override;
    // Shows the window as exec() would (modal, result reset to 0), runs the handler, hides it.
    int exec(QDialog& window) override;
    // The title of the topmost modal window shown (by exec or by a test), as the program's
    // dialogs read it.
    QString activeWindowTitle() const override;

private:
    Expect push(Expected e);
    Expect pushFileChoice(Kind kind, std::optional<QString> answer);
    // Takes the next expectation when it matches `asked`; otherwise refuses and returns null.
    std::optional<Expected> take(Asked& asked, const QObject* window = nullptr);
    // Gives `asked` the harmless answer, logs it as unexpected and reports `problem`.
    void refuse(Asked& asked, const QString& problem);
    // Answers an input box or file dialog with the scripted text.
    std::optional<QString> reply(Asked& asked);
    std::optional<QString> fileChoice(Kind kind, const QString& caption, const QString& dir, const QString& filter);
    std::size_t record(Asked asked, bool unexpected);
    void fail(const QString& what);

    FailureHandler onFailure_;
    std::deque<Expected> script_;
    std::vector<Asked> log_;
    int waitDepth_ = 0;
    int waitsBegun_ = 0;
    bool lastSaveConfirmsOverwrite_ = true;
};

QString toString(ScriptedDialogs::Kind kind);
QString toString(Icon icon);
QString toString(Answer answer);

} // namespace ui
