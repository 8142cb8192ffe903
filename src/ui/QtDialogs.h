#pragma once
// The program's dialog layer: message boxes, input boxes, file and folder dialogs, popup
// menus, the hourglass pointer and modal windows shown with Qt's own widgets. The Polish
// button texts ("&Tak", "&Nie") come from Qt's Polish translation, which the start-up code
// installs before the first box is shown. Message boxes have no Cancel button.
#include "ui/Dialogs.h"

#include <QPointer>

namespace ui {

class QtDialogs : public Dialogs {
public:
    // `mainWindow` (may be null, may be set later) parents the boxes when no modal window is open.
    explicit QtDialogs(QWidget* mainWindow = nullptr);
    void setMainWindow(QWidget* mainWindow);

    // An empty title shows the application title.
    Answer message(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   const QString& title = AppTitle) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title = AppTitle,
                                    const QString& defaultText = {}) override;
    std::optional<QString> openFileName(const QString& caption, const QString& dir = {},
                                        const QString& filter = {}) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& dir = {}, const QString& filter = {},
                                        bool confirmOverwrite = true) override;
    std::optional<QString> existingDirectory(const QString& caption, const QString& dir = {}) override;
    // An item "-" is a separator; the returned index counts positions in `items`.
    int popupMenu(const QStringList& items, QWidget* parent = nullptr, const QList<int>& disabled = {}) override;
    // The override cursor is set on the outermost begin and restored on the matching end;
    // an end without a begin does nothing.
    void beginWait() override;
    void endWait() override;
    int exec(QDialog& window) override;
    QString activeWindowTitle() const override;

    int waitDepth() const { return waitDepth_; }

private:
    QWidget* boxParent() const;

    QPointer<QWidget> mainWindow_;
    int waitDepth_ = 0;
};

} // namespace ui
