#include "ui/QtDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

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

// A message box sizes itself to its text whenever it is shown or its layout asks: on one
// line, or wrapped at a width its style finds sensible, and fixes that size. Under a title
// wider than that it grows to the title's width, its text taking the new width.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* e) override
    {
        const bool wynik = QMessageBox::event(e);
        if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest)
            growToTitle();
        return wynik;
    }

private:
    void growToTitle()
    {
        const int needed = widthForTitle(*this, windowTitle());
        if (width() >= needed || !layout())
            return;
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(needed) : this->height();
        setFixedSize(needed, std::max(height, layout()->totalMinimumSize().height()));
    }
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
