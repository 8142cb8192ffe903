#include "support/QtPrinters.h"
#include "ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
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

namespace {

// What a shown box's text label needs and has: the text laid out in the label's width (on
// one line unless the label wraps) against the label's own contents.
struct Pomiar {
    QSize potrzebna, ma;
    int szerokoscOkna = 0, szerokoscTytulu = 0;
};

Pomiar zmierz(QWidget& box, QLabel& label)
{
    Pomiar p;
    const QRect r = label.contentsRect();
    const QFontMetrics fm = label.fontMetrics();
    const int flagi = label.wordWrap() ? int(Qt::TextWordWrap) : 0;
    p.potrzebna =
        fm.boundingRect(QRect(0, 0, label.wordWrap() ? r.width() : 100000, 100000), flagi, label.text()).size();
    p.ma = r.size();
    p.szerokoscOkna = box.width();
    p.szerokoscTytulu = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 100;
    return p;
}

// Measures the next box shown and closes it.
struct Zmierz {
    Pomiar pomiar;
    QTimer poll;
    Zmierz()
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            poll.stop();
            QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (!label)
                label = box->findChild<QLabel*>();
            if (label)
                pomiar = zmierz(*box, *label);
            box->close();
        });
        poll.start();
    }
};

const QString Pytanie150 =
    QStringLiteral("Został zarejestrowany nowy pracownik. Czy wyliczyć ilość przepracowanych dni dla tego pracownika "
                   "na podstawie kalendarza dni wolnych i rejestrów L-4 ?");
const QString DlugiTytul = QStringLiteral("Podaj nazwę pliku archiwum bazy danych programu Morwik 2001");

} // namespace

// Every box shows its whole text and its whole title: a long text wraps inside a label
// tall enough for all its lines, a short one stands on one line, and the box is never
// narrower than its title.
TEST(QtDialogs, BoxesShowTheirWholeTextAndTitle)
{
    ASSERT_EQ(150, Pytanie150.size());
    struct Przypadek {
        const char* nazwa;
        bool pytanie;
        QString tekst, tytul;
    };
    const Przypadek przypadki[] = {
        {"question of 150 characters, short title", true, Pytanie150, QStringLiteral("Morwik 2001")},
        {"question of 150 characters, long title", true, Pytanie150, DlugiTytul},
        {"short message, long title", false, QStringLiteral("Nie znaleziono"), DlugiTytul},
        {"message of two lines", false,
         QStringLiteral("Operacja nie została wykonana:\r\nbaza danych jest tylko do odczytu."),
         QStringLiteral("Błąd !")},
        {"input box, prompt of 150 characters", false, Pytanie150, QStringLiteral("Przelew")},
        {"input box, short prompt, long title", false, QStringLiteral("Plik:"), DlugiTytul},
    };
    ui::QtDialogs dialogs;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Zmierz z;
        if (QString(p.nazwa).startsWith(QStringLiteral("input")))
            dialogs.inputBox(p.tekst, p.tytul, QStringLiteral("a"));
        else
            dialogs.message(p.tekst, p.pytanie ? ui::Icon::Question : ui::Icon::Information,
                            p.pytanie ? ui::Buttons::YesNo : ui::Buttons::Ok, p.tytul);
        const Pomiar& m = z.pomiar;
        ASSERT_GT(m.potrzebna.width(), 0);
        EXPECT_GE(m.ma.width(), m.potrzebna.width());
        EXPECT_GE(m.ma.height(), m.potrzebna.height());
        EXPECT_GE(m.szerokoscOkna, m.szerokoscTytulu);
        EXPECT_LE(m.szerokoscOkna, 700); // a long text wraps rather than widening the box
    }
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
