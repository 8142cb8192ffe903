#include "ui/QtDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <optional>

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

// A text wider than this is wrapped onto further lines (a box still grows to its title).
constexpr int WrapWidth = 400;

// Puts a box over the window it belongs to (its parent's window where that is shown, else
// the middle of the screen), whole on the screen, before it is shown: the position is then
// the program's own, which a window manager keeps, and Qt's placing on showing is skipped.
void placeOver(QWidget& box)
{
    const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible())
        owner = nullptr;
    QScreen* screen = owner ? owner->screen() : box.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    QRect r(QPoint(), box.size());
    r.moveCenter(owner ? owner->geometry().center() : area.center());
    if (area.isValid()) {
        r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
        r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    }
    box.move(r.topLeft());
}

// A message box takes the width its text needs (on one line up to the wrapping width,
// wrapped beyond it) or its title needs, whichever is larger, and the height of its layout
// at that width: decided from its layout alone, never from the size it has at the moment,
// which a window manager may have changed. It is sized and placed before it is shown, and
// keeps that size whatever asks it to change: QMessageBox's own sizing (a text wrapped only
// beyond 500 pixels, its title measured in another font), a layout request, a window
// manager's resize.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void prepare()
    {
        ensurePolished();
        fit();
        placeOver(*this);
        placed_ = size();
    }

protected:
    bool event(QEvent* e) override
    {
        // a layout request reaches the dialog, not QMessageBox's sizing
        const bool result = e->type() == QEvent::LayoutRequest ? QDialog::event(e) : QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest || (e->type() == QEvent::Resize && isVisible()))
            fit();
        return result;
    }

    // (before the window is mapped: a size that came out otherwise than when it was placed
    // is placed again)
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        fit();
        if (placed_ && size() != *placed_) {
            placeOver(*this);
            placed_ = size();
        }
    }

private:
    void fit()
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout())
            return;
        const int natural = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), 0, text()).width();
        // unwrapped, the label's own minimum is its whole text; wrapped, the wrapping width
        const bool wrap = natural > WrapWidth;
        label->setWordWrap(wrap);
        const QMargins margins = label->contentsMargins();
        label->setMinimumWidth(wrap ? WrapWidth + margins.left() + margins.right() + 2 * label->margin() : 0);
        layout()->activate();
        const int width = std::max(layout()->totalMinimumSize().width(), widthForTitle(*this, windowTitle()));
        const int height = std::max(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : 0,
                                    layout()->totalMinimumSize().height());
        const QSize wanted(width, height);
        if (size() != wanted || minimumSize() != wanted || maximumSize() != wanted)
            setFixedSize(wanted);
    }

    std::optional<QSize> placed_; // the size it had when placed over its window
};

// The prompt of an input box takes its whole text: on one line up to the wrapping width,
// wrapped beyond it, and never narrower than the box's title needs. The dialog's layout
// takes its minimum size from the label's.
void fitPrompt(QLabel& label, int titleWidth)
{
    const QFontMetrics fm = label.fontMetrics();
    const QString text = label.text();
    const int natural = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text).width();
    const int width = std::max(titleWidth, std::min(natural, WrapWidth));
    if (natural > width) {
        label.setWordWrap(true);
        label.setMinimumSize(width, label.heightForWidth(width));
    } else {
        label.setMinimumWidth(width);
    }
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

QString QtDialogs::activeWindowTitle() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->windowTitle() : QString();
}

Answer QtDialogs::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    const bool yesNo = buttons == Buttons::YesNo;
    // The program's texts break lines with CR LF or a lone CR, as the original system's
    // boxes did; Qt breaks only at LF.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MessageBox box(boxIcon(icon), titleOrApp(title), shown,
                   yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, boxParent());
    box.setTextFormat(Qt::PlainText); // the program's texts are never markup
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    box.prepare();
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
    if (auto* label = box.findChild<QLabel*>())
        fitPrompt(*label, widthForTitle(box, box.windowTitle()));
    box.adjustSize();
    placeOver(box);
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
    return chosen(
        QFileDialog::getSaveFileName(boxParent(), caption, dir, filter, nullptr,
                                     confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite));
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
