// The program quitting with windows open (ui/ZamykanieOkien.h, installed by the tests' main
// as by the program's): each open window is closed through its own rule, a window before the
// window it belongs to, and a window that stays open cancels the quit.
#include "ui/ZamykanieOkien.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>

namespace {

// A window that notes when it is asked to close, and closes only when `zgoda` says so.
class Okno : public QDialog {
public:
    Okno(QStringList& zamkniete, QString nazwa, QWidget* rodzic = nullptr)
        : QDialog(rodzic), zamkniete_(zamkniete), nazwa_(std::move(nazwa))
    {
    }
    bool zgoda = true;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        zamkniete_ << nazwa_;
        e->setAccepted(zgoda);
        if (zgoda)
            QDialog::closeEvent(e);
    }

private:
    QStringList& zamkniete_;
    QString nazwa_;
};

// The program's event loop, quit from inside; the value exec() returned (1: the quit was
// refused and the loop ended by the guard).
int zakonczProgram()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QTimer straz;
    straz.setSingleShot(true);
    QObject::connect(&straz, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    straz.start(3000);
    return QApplication::exec();
}

TEST(ZamykanieOkien, QuittingClosesEachWindowBeforeTheOneItBelongsTo)
{
    QStringList zamkniete;
    Okno glowne(zamkniete, QStringLiteral("glowne"));
    glowne.show();
    Okno rejestr(zamkniete, QStringLiteral("rejestr"), &glowne);
    rejestr.show();
    Okno wybor(zamkniete, QStringLiteral("wybor"), &rejestr);
    wybor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wybor));
    EXPECT_EQ(0, zakonczProgram());
    EXPECT_EQ(QStringList({"wybor", "rejestr", "glowne"}), zamkniete);
    EXPECT_FALSE(glowne.isVisible());
}

TEST(ZamykanieOkien, AWindowThatStaysOpenCancelsTheQuit)
{
    QStringList zamkniete;
    Okno glowne(zamkniete, QStringLiteral("glowne"));
    glowne.show();
    Okno rejestr(zamkniete, QStringLiteral("rejestr"), &glowne);
    rejestr.zgoda = false; // its question answered No
    rejestr.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rejestr));
    EXPECT_EQ(1, zakonczProgram());
    EXPECT_EQ(QStringList({"rejestr"}), zamkniete);
    EXPECT_TRUE(glowne.isVisible());
    EXPECT_TRUE(rejestr.isVisible());
    rejestr.zgoda = true;
}

// Closing the active window leaves the box the clerk is in once; then focus that moves
// while the window is hidden by the program (closed, torn down) reaches none of its boxes;
// shown again, its boxes get it as before.
TEST(ZamykanieOkien, TheBoxIsLeftOnceAndAClosedWindowsBoxesGetNoFocusUntilItIsShownAgain)
{
    QDialog okno;
    auto* pole = new QLineEdit(&okno);
    okno.show();
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    EXPECT_FALSE(ui::OknoZamykane(*pole));
    int zdarzenia = 0;
    struct Licznik : QObject {
        int& n;
        explicit Licznik(int& l) : n(l) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
                ++n;
            return false;
        }
    } licznik(zdarzenia);
    pole->installEventFilter(&licznik);
    okno.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(1, zdarzenia); // the box left once, as by Tab, before the window closed
    EXPECT_TRUE(ui::OknoZamykane(*pole));
    zdarzenia = 0;
    QFocusEvent wejscie(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(pole, &wejscie);
    EXPECT_EQ(0, zdarzenia);
    okno.show();
    EXPECT_FALSE(ui::OknoZamykane(*pole));
    zdarzenia = 0;
    QApplication::sendEvent(pole, &wejscie);
    EXPECT_EQ(1, zdarzenia);
}

} // namespace
