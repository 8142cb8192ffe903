#pragma once
// The dialog layer: every message box, question, input box, file and folder dialog,
// popup-menu choice, wait cursor and modal window of the program goes through this one
// interface. The program installs QtDialogs; tests install ScriptedDialogs, which answers
// from a queue, logs every question with its texts and fails on an unexpected question
// or an unused answer, so any window path runs headless.
// There is no global instance: the start-up code owns one QtDialogs and hands it on as a
// `ui::Dialogs&` (a window's constructor argument, a procedure's parameter).
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace ui {

inline const QString AppTitle = QStringLiteral("Morwik 2001");

enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box; the title defaults to the application title "Morwik 2001".
    virtual Answer message(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                           const QString& title = AppTitle) = 0;
    // Shorthands
    void info(const QString& text, const QString& title = AppTitle)
    {
        message(text, Icon::Information, Buttons::Ok, title);
    }
    void warn(const QString& text, const QString& title = AppTitle)
    {
        message(text, Icon::Exclamation, Buttons::Ok, title);
    }
    void critical(const QString& text, const QString& title = AppTitle)
    {
        message(text, Icon::Critical, Buttons::Ok, title);
    }
    bool ask(const QString& text, const QString& title = AppTitle)
    {
        return message(text, Icon::Question, Buttons::YesNo, title) == Answer::Yes;
    }
    // A typed value its box cannot take, the box named by its caption.
    void invalidValue(const QString& caption) { warn(QStringLiteral("Nieprawidłowa wartość w polu: ") + caption); }

    // An input box; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = AppTitle,
                                            const QString& defaultText = {}) = 0;
    // File and folder choice; nullopt when cancelled. `filter` as Qt writes it ("KEDU (*.kdu)").
    virtual std::optional<QString> openFileName(const QString& caption, const QString& dir = {},
                                                const QString& filter = {}) = 0;
    // `confirmOverwrite` false: the caller asks about an existing file itself, so the
    // dialog does not.
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& dir = {},
                                                const QString& filter = {}, bool confirmOverwrite = true) = 0;
    virtual std::optional<QString> existingDirectory(const QString& caption, const QString& dir = {}) = 0;
    // A popup menu of items at the mouse; the chosen index, or -1 for none. The items whose
    // indices are in `disabled` are shown greyed and cannot be chosen.
    virtual int popupMenu(const QStringList& items, QWidget* parent = nullptr, const QList<int>& disabled = {}) = 0;
    // The hourglass pointer: nested begin/end pairs.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
    // Shows a modal window and returns its result (QDialog::Accepted / Rejected). Tests
    // run a scripted handler on the window instead of an event loop.
    virtual int exec(QDialog& window) = 0;
    // The title of the window the clerk works in now (the topmost modal window), "" when no
    // window is shown: what a box names a record by where its window gives no words of its own.
    virtual QString activeWindowTitle() const { return {}; }
};

// RAII for the hourglass pointer.
class WaitCursor {
public:
    explicit WaitCursor(Dialogs& d) : d_(d) { d_.beginWait(); }
    ~WaitCursor() { d_.endWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Dialogs& d_;
};

} // namespace ui
