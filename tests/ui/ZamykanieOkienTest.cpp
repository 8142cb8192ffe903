// The program quitting with windows open (ui/ZamykanieOkien.h, installed by the tests' main
// as by the program's): each open window is closed through its own rule, a window before the
// window it belongs to, and a window that stays open cancels the quit.
#include "ui/ZamykanieOkien.h"

#include "ui/KlawiszeOkna.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/ZgloszoneBledy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A window that notes when it is asked to close, and closes only when `zgoda` says so.
class Okno : public QDialog {
public:
    Okno(QStringList& zamkniete, QString nazwa, QWidget* rodzic = nullptr)
        : QDialog(rodzic), zamkniete_(zamkniete), nazwa_(std::move(nazwa))
    {
        ui::UstawZamykanie(*this); // the window's closing rule, as every window of the program has it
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
    ui::UstawZamykanie(okno);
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

// A box whose leave rule tells the clerk his record was removed by another desk (a sentence
// shown through the dialogs, no failure of the boundary) ends the key or click that left it as
// a refused store does: a button pressed by its key or clicked does nothing, whatever its
// caption; the button whose role is leaving, given where it is made, goes on and acts.
TEST(ZamykanieOkien, TheSentenceOfARecordRemovedElsewhereEndsTheKeyOrClickThatMetIt)
{
    QDialog okno;
    auto* uklad = new QVBoxLayout(&okno);
    auto* pole = new QLineEdit(&okno);
    auto* inne = new QLineEdit(&okno);
    auto* nowy = new QPushButton(QStringLiteral("&Nowy"), &okno);
    // the caption of a leaving button, without its role: a button as any other
    auto* zamknij = new QPushButton(QStringLiteral("&Zamknij"), &okno);
    auto* powrot = new QPushButton(QStringLiteral("&Powrót"), &okno);
    ui::OznaczWyjscie(*powrot);
    for (QWidget* w : std::initializer_list<QWidget*>{pole, inne, nowy, zamknij, powrot})
        uklad->addWidget(w);
    QStringList nacisniete;
    for (QPushButton* b : {nowy, zamknij, powrot})
        QObject::connect(b, &QPushButton::clicked, &okno, [&nacisniete, b] { nacisniete << b->text(); });
    bool usuniety = true;
    auto* zdarzenia = new ui::ZdarzeniaPol(&okno);
    zdarzenia->przyWyjsciu(pole, [&usuniety] {
        if (usuniety)
            ui::zglosOdmowe(QStringLiteral("Rekord pracownika nr 15 został usunięty przez innego użytkownika."));
    });
    ui::UstawKlawisze(okno);
    okno.show();
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    for (QPushButton* b : {nowy, zamknij, powrot})
        for (const bool klawisz : {true, false}) {
            SCOPED_TRACE(b->text().toStdString() + (klawisz ? " by its key" : " by a click"));
            pole->setFocus();
            ASSERT_TRUE(pole->hasFocus());
            nacisniete.clear();
            if (klawisz)
                QTest::keyClick(okno.windowHandle(), QKeySequence::mnemonic(b->text())[0].key(), Qt::AltModifier);
            else
                QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(b == powrot ? QStringList{b->text()} : QStringList{}, nacisniete);
        }
    // no sentence: every button acts
    usuniety = false;
    pole->setFocus();
    nacisniete.clear();
    QTest::keyClick(okno.windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTest::mouseClick(zamknij, Qt::LeftButton);
    EXPECT_EQ((QStringList{"&Nowy", "&Zamknij"}), nacisniete);
}

} // namespace

// A close the window refuses (its question answered No) leaves the box the clerk is in as
// Tab had left it: its leave rule has run, its selection and caret are back, and typing
// replaces the selection as before the close.
TEST(ZamykanieOkien, ARefusedCloseLeavesTheBoxWithItsSelectionAndCaret)
{
    struct Przypadek {
        const char* nazwa;
        std::function<void(QLineEdit&)> zaznacz; // after Tab, which selected the whole text
        QString zaznaczone;
        int kursor;
        QString poWpisaniu;
    };
    const Przypadek przypadki[] = {
        {"the whole text, as Tab selected it", [](QLineEdit&) {}, QStringLiteral("123"), 3, QStringLiteral("45")},
        {"part of it, the caret at its start", [](QLineEdit& p) { p.setSelection(2, -2); }, QStringLiteral("12"), 0,
         QStringLiteral("453")},
        {"no selection, the caret inside", [](QLineEdit& p) { p.setCursorPosition(1); }, QString(), 1,
         QStringLiteral("14523")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QStringList zamkniete;
        Okno okno(zamkniete, QStringLiteral("okno"));
        okno.zgoda = false;
        auto* pierwsze = new QLineEdit(&okno);
        auto* pole = new QLineEdit(QStringLiteral("123"), &okno);
        pole->move(0, 40);
        struct Wyjscia : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() == Qt::TabFocusReason)
                    ++n;
                return false;
            }
        } wyjscia;
        okno.show();
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        pierwsze->setFocus();
        pole->installEventFilter(&wyjscia);
        QTest::keyClick(pierwsze, Qt::Key_Tab);
        ASSERT_TRUE(pole->hasFocus());
        ASSERT_EQ(QStringLiteral("123"), pole->selectedText());
        p.zaznacz(*pole);

        EXPECT_FALSE(okno.close());
        EXPECT_EQ(QStringList({"okno"}), zamkniete);
        EXPECT_EQ(1, wyjscia.n) << "the box is left once, as by Tab";
        EXPECT_TRUE(pole->hasFocus());
        EXPECT_EQ(p.zaznaczone, pole->selectedText());
        EXPECT_EQ(p.kursor, pole->cursorPosition());
        QTest::keyClicks(pole, QStringLiteral("45"));
        EXPECT_EQ(p.poWpisaniu, pole->text());
        okno.zgoda = true;
    }
}
