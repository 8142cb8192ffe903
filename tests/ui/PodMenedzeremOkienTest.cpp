// The dialog layer's boxes under a real X server with a window manager (openbox), which
// places and sizes a window in its own time: every message and question box and the input box
// shows its whole text and its whole title, and opens over the window it belongs to.
#include "support/AplikacjaTestow.h"
#include "support/SerwerX.h"
#include "ui/KlawiszeOkna.h"
#include "ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

testsupport::SerwerX* serwer = nullptr;

#define POD_MENEDZEREM()                                                                                               \
    do {                                                                                                               \
        if (!serwer || !serwer->running())                                                                             \
            GTEST_SKIP() << "no X server with a window manager: "                                                      \
                         << (serwer ? serwer->why() : QStringLiteral("not started")).toStdString();                    \
    } while (false)

struct Pomiar {
    QString tekst, tytul;
    QRect okno, etykieta;
    QSize potrzebna; // what the text needs in its label's width
    int tytulu = 0;  // what the title needs
    bool zawija = false;
};

// Measures the next box once the window manager has placed it, then answers it.
class Zmierz {
public:
    Zmierz()
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] { sprawdz(); });
        poll_.start();
    }
    Pomiar pomiar;
    bool zmierzono = false;

private:
    void sprawdz()
    {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        poll_.stop();
        QLabel* label = nullptr;
        if (QTest::qWaitForWindowExposed(box, 5000)) {
            QTest::qWait(400); // what the window manager does after mapping it
            label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (!label)
                label = box->findChild<QLabel*>();
        } else {
            // measured nothing: the box is answered all the same, so the test goes on
            ADD_FAILURE() << "the box never appeared on the screen: " << box->windowTitle().toStdString();
        }
        if (label) {
            Pomiar& p = pomiar;
            p.tekst = label->text();
            p.tytul = box->windowTitle();
            p.okno = box->geometry();
            p.etykieta = label->contentsRect();
            const QFontMetrics fm = label->fontMetrics();
            p.zawija = label->wordWrap();
            p.potrzebna = fm.boundingRect(QRect(0, 0, p.zawija ? p.etykieta.width() : 100000, 100000),
                                          p.zawija ? int(Qt::TextWordWrap) : 0, p.tekst)
                              .size();
            p.tytulu = box->fontMetrics().horizontalAdvance(p.tytul) + 100;
            zmierzono = true;
        }
        if (auto* m = qobject_cast<QMessageBox*>(box))
            m->done(QMessageBox::No);
        else if (auto* d = qobject_cast<QDialog*>(box))
            d->reject();
    }
    QTimer poll_;
};

} // namespace

const QString Pytanie150 =
    QStringLiteral("Został zarejestrowany nowy pracownik. Czy wyliczyć ilość przepracowanych dni dla tego pracownika "
                   "na podstawie kalendarza dni wolnych i rejestrów L-4 ?");
const QString DlugiTytul = QStringLiteral("Podaj nazwę pliku archiwum bazy danych programu Morwik 2001");

// Every kind of box the dialog layer shows, with short and long texts and titles, each
// several times (a window manager's timing differs from one box to the next): the box holds
// its whole text (on one line, or wrapped in a label tall enough for every line), is at
// least as wide as its title needs and no wider than a wrapped text needs, and stands over
// the window it belongs to.
TEST(PodMenedzeremOkien, EveryBoxShowsItsWholeTextAndTitleOverItsWindow)
{
    POD_MENEDZEREM();
    QWidget glowne;
    glowne.setWindowTitle(QStringLiteral("Morwik 2001"));
    glowne.setGeometry(300, 200, 760, 560);
    glowne.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glowne));
    // until the window manager has placed and framed it
    for (QRect bylo; bylo != glowne.frameGeometry();) {
        bylo = glowne.frameGeometry();
        QTest::qWait(300);
    }
    ui::QtDialogs dialogs(&glowne);

    enum class Rodzaj { Komunikat, Pytanie, Blad, Wpis };
    struct Przypadek {
        const char* nazwa;
        Rodzaj rodzaj;
        QString tekst, tytul;
    };
    const QString app = QStringLiteral("Morwik 2001");
    const Przypadek przypadki[] = {
        {"question, short", Rodzaj::Pytanie, QStringLiteral("Czy wyliczać urlop dla pracowników ?"), app},
        {"question, short", Rodzaj::Pytanie, QStringLiteral("Czy urlop wyliczać z dni wolnych pracownika ?"), app},
        {"question, short", Rodzaj::Pytanie, QStringLiteral("Czy na pewno usunąć pracownika ?"), app},
        {"question of 150 characters", Rodzaj::Pytanie, Pytanie150, app},
        {"question, long title", Rodzaj::Pytanie, QStringLiteral("Czy na pewno usunąć pracownika ?"), DlugiTytul},
        {"message, short", Rodzaj::Komunikat, QStringLiteral("Plik został wygenerowany."), app},
        {"message, short, long title", Rodzaj::Komunikat, QStringLiteral("Nie znaleziono"), DlugiTytul},
        {"error of two lines", Rodzaj::Blad,
         QStringLiteral("Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została "
                        "wykonana.\r\n\r\n"
                        "/home/kadry/Welmar.mdb"),
         QStringLiteral("Błąd !")},
        {"input, long prompt", Rodzaj::Wpis, Pytanie150, QStringLiteral("Przelew")},
        {"input, short prompt, long title", Rodzaj::Wpis, QStringLiteral("Plik:"), DlugiTytul},
    };
    for (int runda = 0; runda < 3; ++runda)
        for (const Przypadek& p : przypadki) {
            SCOPED_TRACE(std::string(p.nazwa) + ": " + p.tekst.left(40).toStdString());
            const QRect okno = glowne.geometry(); // what the box is to open over
            Zmierz z;
            switch (p.rodzaj) {
            case Rodzaj::Pytanie:
                dialogs.message(p.tekst, ui::Icon::Question, ui::Buttons::YesNo, p.tytul);
                break;
            case Rodzaj::Komunikat:
                dialogs.message(p.tekst, ui::Icon::Information, ui::Buttons::Ok, p.tytul);
                break;
            case Rodzaj::Blad:
                dialogs.message(p.tekst, ui::Icon::Critical, ui::Buttons::Ok, p.tytul);
                break;
            case Rodzaj::Wpis:
                dialogs.inputBox(p.tekst, p.tytul, QStringLiteral("a"));
                break;
            }
            ASSERT_TRUE(z.zmierzono);
            const Pomiar& m = z.pomiar;
            const std::string opis = "box " + std::to_string(m.okno.width()) + "x" + std::to_string(m.okno.height())
                                     + " at " + std::to_string(m.okno.x()) + "," + std::to_string(m.okno.y())
                                     + ", label " + std::to_string(m.etykieta.width()) + "x"
                                     + std::to_string(m.etykieta.height()) + ", the text needs "
                                     + std::to_string(m.potrzebna.width()) + "x" + std::to_string(m.potrzebna.height());
            EXPECT_GE(m.etykieta.width(), m.potrzebna.width()) << opis;
            EXPECT_GE(m.etykieta.height(), m.potrzebna.height()) << opis;
            EXPECT_GE(m.okno.width(), m.tytulu) << opis << ", the title needs " << m.tytulu;
            EXPECT_LE(m.okno.width(), std::max(700, m.tytulu + 100)) << opis << ": a long text wraps";
            // over its window: its middle near the window's middle
            const QPoint odSrodka = m.okno.center() - okno.center();
            EXPECT_LE(std::abs(odSrodka.x()), 40) << opis;
            EXPECT_LE(std::abs(odSrodka.y()), 60) << opis;
        }
}

// A box of a program whose main window is not shown yet opens in the screen's middle, never
// in its corner.
TEST(PodMenedzeremOkien, ABoxWithoutAWindowOpensInTheMiddleOfTheScreen)
{
    POD_MENEDZEREM();
    ui::QtDialogs dialogs;
    for (int runda = 0; runda < 3; ++runda) {
        Zmierz z;
        dialogs.message(QStringLiteral("Plik został wygenerowany."), ui::Icon::Information);
        ASSERT_TRUE(z.zmierzono);
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint odSrodka = z.pomiar.okno.center() - ekran.center();
        const auto napis = [](const QRect& r) {
            return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ","
                   + std::to_string(r.y());
        };
        const std::string opis = "box " + napis(z.pomiar.okno) + ", the screen " + napis(ekran);
        EXPECT_LE(std::abs(odSrodka.x()), 40) << opis;
        EXPECT_LE(std::abs(odSrodka.y()), 60) << opis;
    }
}

// Under a window manager, with the program's real question box: a window whose close the
// clerk refuses (No) keeps the box he was in as Tab had left it, its text selected, and
// typing replaces the selection.
TEST(PodMenedzeremOkien, ARefusedCloseLeavesTheBoxSelected)
{
    POD_MENEDZEREM();
    ui::QtDialogs dialogs;
    class Okno : public QDialog {
    public:
        explicit Okno(ui::QtDialogs& d) : dialogs_(d) {}

    protected:
        void closeEvent(QCloseEvent* e) override
        {
            if (dialogs_.ask(QStringLiteral("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?")))
                QDialog::closeEvent(e);
            else
                e->ignore();
        }

    private:
        ui::QtDialogs& dialogs_;
    } okno(dialogs);
    dialogs.setMainWindow(&okno);
    okno.setGeometry(300, 200, 400, 200);
    auto* pierwsze = new QLineEdit(&okno);
    auto* pole = new QLineEdit(QStringLiteral("123"), &okno);
    pole->move(0, 60);
    okno.show();
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    pierwsze->setFocus();
    QTest::keyClick(pierwsze, Qt::Key_Tab);
    ASSERT_TRUE(pole->hasFocus());
    ASSERT_EQ(QStringLiteral("123"), pole->selectedText());

    Zmierz nie; // answers the question No
    EXPECT_FALSE(okno.close());
    ASSERT_TRUE(nie.zmierzono) << "the question was shown";
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&okno)) << "the window kept never became active again";
    EXPECT_TRUE(pole->hasFocus());
    EXPECT_EQ(QStringLiteral("123"), pole->selectedText());
    QTest::keyClicks(pole, QStringLiteral("45"));
    EXPECT_EQ(QStringLiteral("45"), pole->text());
    dialogs.setMainWindow(nullptr);
}

// Under a window manager, the clerk types into a cell of a grid by its keys (the first key
// opens the cell's editor) and closes the window with the editor still open: by "&Powrót"'s
// Alt+P, or by the window's close. Either way the cell is left first, as leaving it by Tab or
// the mouse leaves it: the value typed reaches the grid's model before the window closes.
TEST(PodMenedzeremOkien, ACellStillBeingTypedIsLeftBeforeTheWindowCloses)
{
    POD_MENEDZEREM();
    for (const bool klawiszem : {true, false}) {
        SCOPED_TRACE(klawiszem ? "Alt+P" : "the window's close");
        QDialog okno;
        okno.setGeometry(300, 200, 400, 200);
        QStandardItemModel model(2, 2);
        auto* siatka = new QTableView(&okno);
        siatka->setModel(&model);
        auto* powrot = new QPushButton(QStringLiteral("&Powrót"), &okno);
        powrot->move(0, 150);
        QObject::connect(powrot, &QPushButton::clicked, &okno, &QDialog::accept);
        ui::UstawKlawisze(okno);
        okno.show();
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        siatka->setFocus();
        siatka->setCurrentIndex(model.index(1, 1));
        QTest::keyClick(siatka, Qt::Key_3);
        QWidget* edytor = siatka->indexWidget(model.index(1, 1));
        ASSERT_NE(nullptr, edytor) << "the cell's editor is open";
        ASSERT_TRUE(edytor->hasFocus());
        QTest::keyClick(edytor, Qt::Key_1);
        if (klawiszem)
            QTest::keyClick(okno.windowHandle(), Qt::Key_P, Qt::AltModifier);
        else
            okno.close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !okno.isVisible(); }, 2000));
        EXPECT_EQ(QStringLiteral("31"), model.index(1, 1).data().toString());
    }
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", "/tmp/morwik-test-runtime");
    testsupport::SerwerX x;
    serwer = &x;
    if (x.running()) {
        qputenv("DISPLAY", x.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testsupport::przygotujAplikacje(app);
    return RUN_ALL_TESTS();
}
