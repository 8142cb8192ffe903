#include "ui/QtDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

namespace ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleOrApp(const QString& title) { return title.isEmpty() ? AppTitle : title; }

// The width a box needs to show its whole title on the frame: the title's text and the
// frame's icon and buttons beside it.
int widthForTitle(const QWidget& box, const QString& title)
{
    constexpr int FrameButtons = 160;
    return box.fontMetrics().horizontalAdvance(title) + FrameButtons;
}

std::optional<QString> chosen(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

QtDialogs::QtDialogs(QWidget* mainWindow) : mainWindow_(mainWindow) {}

void QtDialogs::setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

QWidget* QtDialogs::boxParent() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (mainWindow_)
        return mainWindow_;
    return QApplication::activeWindow();
}

Answer QtDialogs::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    const bool yesNo = buttons == Buttons::YesNo;
    // The program's texts break lines with CR LF or a lone CR, as the original system's
    // boxes did; Qt breaks only at LF.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(boxIcon(icon), titleOrApp(title), shown,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, boxParent());
    box.setTextFormat(Qt::PlainText); // the program's texts are never markup
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    // A message box takes its width from its layout's minimum and keeps no minimum width
    // of its own; its text label's minimum counts.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumWidth(widthForTitle(box, box.windowTitle()));
    const int clicked = box.exec();
    if (!yesNo)
        return Answer::Ok;
    return clicked == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<QString> QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog box(boxParent());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(titleOrApp(title));
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // The dialog's layout sets its minimum size, so the prompt's label carries the width.
    if (auto* label = box.findChild<QLabel*>())
        label->setMinimumWidth(widthForTitle(box, box.windowTitle()));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> QtDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return chosen(QFileDialog::getOpenFileName(boxParent(), caption, dir, filter));
}

std::optional<QString> QtDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter,
                                               bool confirmOverwrite)
{
    return chosen(QFileDialog::getSaveFileName(boxParent(), caption, dir, filter, nullptr,
                                               confirmOverwrite ? QFileDialog::Options()
                                                                : QFileDialog::DontConfirmOverwrite));
}

std::optional<QString> QtDialogs::existingDirectory(const QString& caption, const QString& dir)
{
    return chosen(QFileDialog::getExistingDirectory(boxParent(), caption, dir));
}

int QtDialogs::popupMenu(const QStringList& items, QWidget* parent, const QList<int>& disabled)
{
    QMenu menu(parent ? parent : boxParent());
    QList<QAction*> actions;
    for (const QString& item : items)
        actions.append(item == QLatin1String("-") ? menu.addSeparator() : menu.addAction(item));
    for (int i : disabled)
        if (i >= 0 && i < actions.size())
            actions[i]->setEnabled(false);
    QAction* picked = menu.exec(QCursor::pos());
    return picked ? int(actions.indexOf(picked)) : -1;
}

void QtDialogs::beginWait()
{
    if (waitDepth_++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtDialogs::endWait()
{
    if (waitDepth_ == 0)
        return;
    if (--waitDepth_ == 0)
        QApplication::restoreOverrideCursor();
}

int QtDialogs::exec(QDialog& window) { return window.exec(); }

} // namespace ui
