#include "support/QtPrinters.h"
#include "ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

// End to end through a real box: a timer finds the modal box, reads it and clicks "Tak".
TEST(QtDialogs, QuestionShowsAPolishYesNoBoxTitledWithTheApplication)
{
    ui::QtDialogs dialogs;
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::Yes)->click();
    });
    poll.start();

    EXPECT_EQ(ui::Answer::Yes,
              dialogs.message(QStringLiteral("Czy usunąć pracownika ?"), ui::Icon::Question, ui::Buttons::YesNo));

    EXPECT_EQ(QStringLiteral("Morwik 2001"), title);
    EXPECT_EQ(QStringLiteral("Czy usunąć pracownika ?"), text);
    EXPECT_EQ(QMessageBox::Question, icon);
    buttons.sort();
    EXPECT_EQ(QStringList({QStringLiteral("&Nie"), QStringLiteral("&Tak")}), buttons);
}

// Boxes are wide enough for their whole title on the frame, however short their text.
TEST(QtDialogs, MessageAndInputBoxesAreWideEnoughForTheirTitle)
{
    ui::QtDialogs dialogs;
    const QString tytul = QStringLiteral("Podaj nazwę pliku archiwum bazy danych programu");
    int szerokosc = 0, potrzebna = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        szerokosc = box->width();
        potrzebna = box->fontMetrics().horizontalAdvance(box->windowTitle()) + 100;
        box->close();
    });
    poll.start();

    dialogs.message(QStringLiteral("Nie znaleziono"), ui::Icon::None, ui::Buttons::Ok, tytul);
    EXPECT_GE(szerokosc, potrzebna);
    szerokosc = 0;
    dialogs.inputBox(QStringLiteral("Plik:"), tytul, QStringLiteral("a.zip"));
    EXPECT_GE(szerokosc, potrzebna);
    EXPECT_GT(szerokosc, 0);
}

TEST(QtDialogs, WaitCursorIsSetOnceForNestedWaits)
{
    ui::QtDialogs dialogs;
    dialogs.endWait(); // a stray end changes nothing
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    {
        ui::WaitCursor outer(dialogs);
        ui::WaitCursor inner(dialogs);
        ASSERT_NE(nullptr, QApplication::overrideCursor());
        EXPECT_EQ(Qt::WaitCursor, QApplication::overrideCursor()->shape());
    }
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}
