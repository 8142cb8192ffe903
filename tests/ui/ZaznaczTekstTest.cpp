/*
 * Checks the helpers that select a box's text: selecting all of it, selecting a ten-character
 * date, and the date mask that adds zeros and slashes while the clerk types. Its main part is a
 * parameterized test over every pairing of four ways a box can get the focus with three kinds of
 * box. OknoZakladek builds and shows a two-page window holding the box, each Wejscie moves the
 * focus there, and the test clicks once to see whether that click selects. Where it does, the test
 * types a new amount and clicks again, and that second click must place the caret and select
 * nothing.
 */
#include "ui/ZaznaczTekst.h"

#include "support/QtPrinters.h"
#include "core/Rozne.h"

#include "ui/DlugoscPola.h"
#include "ui/ZdarzeniaPol.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <tuple>

namespace {

// A pay-period date box wired as the payroll-list window wires its boxes.
struct PoleDaty {
    QLineEdit box;
    PoleDaty()
    {
        ui::OgraniczPole(box, 10);
        // Every text change is passed through core::MaskaDaty; only when it returns a correction
        // does ui::PoprawTekst put the corrected text and caret in the box, so "1/" typed becomes
        // "01/" with the caret at 3.
        QObject::connect(&box, &QLineEdit::textChanged, &box, [this] {
            if (auto p = core::MaskaDaty(box.text()))
                ui::PoprawTekst(box, p->tekst, p->kursor);
        });
    }
};

} // namespace

TEST(ZaznaczTekst, SelectsTheWholeText)
{
    QLineEdit box(QStringLiteral("Kowalski Jan"));
    ui::ZaznaczTekst(box);
    EXPECT_EQ(box.text(), box.selectedText());
}

TEST(ZaznaczDate, SelectsTheTenDateCharacters)
{
    QLineEdit box(QStringLiteral("12/03/2001"));
    ui::ZaznaczDate(box);
    EXPECT_EQ(QStringLiteral("12/03/2001"), box.selectedText());
}

TEST(MaskaDaty, TypedIntoABoxGetsItsZerosAndSlashes)
{
    PoleDaty pole;
    QTest::keyClicks(&pole.box, QStringLiteral("1/"));
    EXPECT_EQ(QStringLiteral("01/"), pole.box.text());
    EXPECT_EQ(3, pole.box.cursorPosition());
    QTest::keyClicks(&pole.box, QStringLiteral("3/2001"));
    EXPECT_EQ(QStringLiteral("01/03/2001"), pole.box.text());
    EXPECT_TRUE(core::SprawdzDate(pole.box.text()));

    pole.box.clear();
    QTest::keyClicks(&pole.box, QStringLiteral("1-"));
    EXPECT_EQ(QString(), pole.box.text());
}

namespace {

// A window of two pages; the second holds `drugi` and then the box under test, which
// selects its text on entry by one of the helpers.
struct OknoZakladek {
    QWidget okno;
    // Built after okno, with okno as parent. pierwszy and drugi are declared after it, so as
    // members they are destroyed first and leave their pages before the tab widget deletes those
    // pages and the heap-made box in them.
    QTabWidget zakladki{&okno};
    QLineEdit pierwszy;
    QLineEdit drugi;
    QWidget* pole = nullptr;
    QWidget* obszar = nullptr; // where the clicks land
    ui::ZdarzeniaPol zdarzenia;

    // rodzaj picks the box: 0 is a QLineEdit selecting through ZaznaczPrzyWejsciu, 1 a QLineEdit
    // whose entry rule in zdarzenia calls ZaznaczPoWejsciu with the focus reason, 2 a
    // QPlainTextEdit selecting through ZaznaczPrzyWejsciu; the names at the end of the file follow
    // the same order.
    explicit OknoZakladek(int rodzaj)
    {
        auto* s1 = new QWidget;
        (new QVBoxLayout(s1))->addWidget(&pierwszy);
        auto* s2 = new QWidget;
        auto* l2 = new QVBoxLayout(s2);
        l2->addWidget(&drugi);
        if (rodzaj == 2) {
            auto* p = new QPlainTextEdit(QStringLiteral("0,00"));
            ui::ZaznaczPrzyWejsciu(*p);
            pole = p;
            // A QPlainTextEdit takes mouse input through its viewport, so clicks are aimed there
            // rather than at the widget itself.
            obszar = p->viewport();
        } else {
            auto* p = new QLineEdit(QStringLiteral("0,00"));
            if (rodzaj == 0)
                ui::ZaznaczPrzyWejsciu(*p);
            else
                zdarzenia.przyWejsciu(p, [p](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*p, powod); });
            pole = obszar = p;
        }
        l2->addWidget(pole);
        zakladki.addTab(s1, QStringLiteral("Dane ogólne"));
        zakladki.addTab(s2, QStringLiteral("Kwoty"));
        (new QVBoxLayout(&okno))->addWidget(&zakladki);
        okno.show();
        okno.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
    }
    QString tekst() const
    {
        if (auto* p = qobject_cast<QLineEdit*>(pole))
            return p->text();
        return static_cast<QPlainTextEdit*>(pole)->toPlainText();
    }
    QString zaznaczone() const
    {
        if (auto* p = qobject_cast<QLineEdit*>(pole))
            return p->selectedText();
        return static_cast<QPlainTextEdit*>(pole)->textCursor().selectedText();
    }
    // A clerk's click comes after the event loop has run: what the focus queued (the
    // selection on entry) has been done, and only the box's own rule can select again.
    void kliknij()
    {
        QCoreApplication::processEvents();
        QTest::mouseClick(obszar, Qt::LeftButton, {}, QPoint(4, 8));
        QCoreApplication::processEvents();
    }
};

struct Wejscie {
    const char* nazwa;
    std::function<void(OknoZakladek&)> wejdz; // how the box gets the focus
    bool pierwszyKlikZaznacza;
};

void PrintTo(const Wejscie& w, std::ostream* os) { *os << w.nazwa; }

class PierwszeKlikniecie : public ::testing::TestWithParam<std::tuple<Wejscie, int>> {};

TEST_P(PierwszeKlikniecie, SelectsOnlyWhereTheProgramGaveTheFocus)
{
    const auto& [w, rodzaj] = GetParam();
    OknoZakladek o(rodzaj);
    w.wejdz(o);
    ASSERT_TRUE(o.pole->hasFocus());
    o.kliknij();
    // Where this way of entry should not select, the single click must leave nothing selected and
    // the test ends there.
    if (!w.pierwszyKlikZaznacza) {
        EXPECT_EQ(QString(), o.zaznaczone());
        return;
    }
    EXPECT_EQ(QStringLiteral("0,00"), o.zaznaczone());
    QTest::keyClicks(o.pole, QStringLiteral("1000,00"));
    EXPECT_EQ(QStringLiteral("1000,00"), o.tekst());
    // the clerk has typed there: a later click places the caret
    o.kliknij();
    EXPECT_EQ(QString(), o.zaznaczone());
}

const Wejscie Wejscia[] = {
    // the page opened with its tab gives the focus to the box the page last had focused
    {"TheTabOfItsPageOpened",
     [](OknoZakladek& o) {
         // Focusing the box on its own page before switching away is what makes it the widget that
         // page later hands the focus back to.
         o.zakladki.setCurrentIndex(1);
         o.pole->setFocus();
         o.zakladki.setCurrentIndex(0);
         o.pierwszy.setFocus();
         o.zakladki.setCurrentIndex(1);
     },
     true},
    {"TheProgramFocusedIt",
     [](OknoZakladek& o) {
         o.zakladki.setCurrentIndex(1);
         o.pole->setFocus();
     },
     true},
    {"Tab",
     [](OknoZakladek& o) {
         o.zakladki.setCurrentIndex(1);
         o.drugi.setFocus();
         QTest::keyClick(&o.drugi, Qt::Key_Tab);
         QCoreApplication::processEvents();
     },
     false},
    {"TheWindowCameBackAfterAMessage",
     [](OknoZakladek& o) {
         o.zakladki.setCurrentIndex(1);
         o.drugi.setFocus();
         QTest::keyClick(&o.drugi, Qt::Key_Tab);
         QCoreApplication::processEvents();
         // The box has already had the clerk's own click when the message window takes the
         // activation and gives it back, so the window's return must not make the next click
         // select.
         o.kliknij(); // the clerk's own click
         QDialog komunikat(&o.okno);
         komunikat.show();
         komunikat.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&komunikat));
         komunikat.hide();
         o.okno.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&o.okno));
     },
     false},
};

std::string nazwa(const ::testing::TestParamInfo<std::tuple<Wejscie, int>>& i)
{
    static const char* const rodzaje[] = {"Box", "BoxOfAWindowsRules", "BoxOfLines"};
    return std::string(std::get<0>(i.param).nazwa) + "_" + rodzaje[std::get<1>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Wejscia, PierwszeKlikniecie,
                         ::testing::Combine(::testing::ValuesIn(Wejscia), ::testing::Values(0, 1, 2)), nazwa);

} // namespace
