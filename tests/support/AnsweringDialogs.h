#pragma once
// A dialog layer that answers without a script: every message box gets one fixed answer,
// its text kept in order (`asked`); an input box, a file or folder choice and a popup menu
// are cancelled, a modal window returns 0 without being shown, the wait cursor does
// nothing. For work that asks the same question again and again (a batch run answered Yes)
// or that must ask nothing (answered No), checked afterwards by its texts or not at all. A
// test that expects particular boxes scripts them with ScriptedDialogs instead. Header-only,
// so the benchmarks use it too.
#include "ui/Dialogs.h"

#include <QStringList>

namespace ui {

class AnsweringDialogs : public Dialogs {
public:
    explicit AnsweringDialogs(Answer answer) : answer_(answer) {}

    Answer message(const QString& text, Icon, Buttons, const QString&) override
    {
        asked << text;
        return answer_;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&, bool) override { return {}; }
    std::optional<QString> existingDirectory(const QString&, const QString&) override { return {}; }
    int popupMenu(const QStringList&, QWidget*, const QList<int>&) override { return -1; }
    void beginWait() override {}
    void endWait() override {}
    int exec(QDialog&) override { return 0; }

    // The texts of the message boxes and questions shown, in order.
    QStringList asked;

private:
    Answer answer_;
};

} // namespace ui
