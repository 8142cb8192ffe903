// The date picker's run of typed digits, in a shown window with real clicks and keys: the
// ways a run ends, and what the picker shows while it lasts.
#include "ui/DateEdit.h"

#include "support/KlikDaty.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct OknoDaty {
    QWidget okno;
    ui::DateEdit* data = new ui::DateEdit(QDate(2002, 5, 17));
    QLineEdit* inne = new QLineEdit;
    QPushButton* powrot = new QPushButton(QStringLiteral("&Powrót"));
    QDate przyPowrocie; // the date the button read when pressed

    // `naDacie`: the window opens with the focus on the picker
    explicit OknoDaty(bool naDacie = false)
    {
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        auto* l = new QVBoxLayout(&okno);
        l->addWidget(data);
        l->addWidget(inne);
        l->addWidget(powrot);
        QObject::connect(powrot, &QPushButton::clicked, powrot, [this] { przyPowrocie = data->date(); });
        if (naDacie)
            data->setFocus();
        okno.show();
        okno.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
    }
    QLineEdit& tekst() const { return *data->findChild<QLineEdit*>(); }
    void kliknij(QDateTimeEdit::Section sekcja) { testsupport::kliknijSekcje(*data, sekcja); }
};

struct Koniec {
    const char* nazwa;
    std::function<void(OknoDaty&)> zakoncz;
};

void PrintTo(const Koniec& k, std::ostream* os) { *os << k.nazwa; }

class KoniecSerii : public ::testing::TestWithParam<Koniec> {};

// "2003" typed after a click on the year is the year 2003 once the run has ended, however it
// ends; until then the picker holds the date from before.
TEST_P(KoniecSerii, TheDateTypedCountsWhenTheRunEnds)
{
    OknoDaty o;
    QSignalSpy zmiany(o.data, &QDateEdit::dateChanged);
    o.kliknij(QDateTimeEdit::YearSection);
    ASSERT_TRUE(o.data->hasFocus());
    EXPECT_EQ(QStringLiteral("2002"), o.tekst().selectedText());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2003"));
    EXPECT_EQ(QStringLiteral("17/05/2003"), o.tekst().text()); // the run's digits are shown
    EXPECT_EQ(QDate(2002, 5, 17), o.data->date());
    EXPECT_EQ(0, zmiany.count());
    GetParam().zakoncz(o);
    QCoreApplication::processEvents();
    EXPECT_EQ(QDate(2003, 5, 17), o.data->date());
    EXPECT_EQ(QStringLiteral("17/05/2003"), o.tekst().text());
    EXPECT_EQ(1, zmiany.count());
}

const Koniec Konce[] = {
    {"Tab", [](OknoDaty&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
    {"AClickIntoAnotherBox",
     [](OknoDaty& o) { QTest::mouseClick(o.inne, Qt::LeftButton, Qt::NoModifier, QPoint(4, o.inne->height() / 2)); }},
    {"AnArrowKey", [](OknoDaty&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); }},
    {"AClickIntoTheDay", [](OknoDaty& o) { o.kliknij(QDateTimeEdit::DaySection); }},
    // the button's shortcut reads the date typed
    {"AButtonsShortcut",
     [](OknoDaty& o) {
         QTest::keyClick(o.okno.windowHandle(), Qt::Key_P, Qt::AltModifier); // as the system delivers it
         // (a button pressed by its shortcut clicks a moment later)
         EXPECT_TRUE(QTest::qWaitFor([&o] { return o.przyPowrocie.isValid(); }, 2000));
         EXPECT_EQ(QDate(2003, 5, 17), o.przyPowrocie);
     }},
};

INSTANTIATE_TEST_SUITE_P(Konce, KoniecSerii, ::testing::ValuesIn(Konce),
                         [](const ::testing::TestParamInfo<Koniec>& i) { return std::string(i.param.nazwa); });

// While the run lasts, its digits stand over the date and the rest of the section being typed
// is selected; digits past the year are not taken, and keypad digits count as digits.
TEST(DateEdit, ARunShowsItsDigitsAndTakesNothingPastTheYear)
{
    OknoDaty o;
    o.kliknij(QDateTimeEdit::MonthSection);
    QWidget* cel = QApplication::focusWidget();
    QTest::keyClick(cel, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(QStringLiteral("17/15/2002"), o.tekst().text());
    EXPECT_EQ(QStringLiteral("5"), o.tekst().selectedText());
    QTest::keyClicks(cel, QStringLiteral("1"));
    EXPECT_EQ(QStringLiteral("2002"), o.tekst().selectedText()); // the month full: the year is next
    QTest::keyClicks(cel, QStringLiteral("19"));
    EXPECT_EQ(QStringLiteral("17/11/1902"), o.tekst().text());
    EXPECT_EQ(QStringLiteral("02"), o.tekst().selectedText());
    QTest::keyClicks(cel, QStringLiteral("995")); // the year full: the seventh digit is not taken
    EXPECT_EQ(QStringLiteral("17/11/1999"), o.tekst().text());
    EXPECT_EQ(QDate(2002, 5, 17), o.data->date());
    QTest::keyClick(cel, Qt::Key_Tab);
    EXPECT_EQ(QDate(1999, 11, 17), o.data->date());

    // a run of one digit in the day: the day as typed
    o.kliknij(QDateTimeEdit::DaySection);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QDate(1999, 11, 5), o.data->date());
}

// How the picker got the focus before the digits are typed.
struct Wejscie {
    const char* nazwa;
    bool naDacie; // the window opens with the focus on the picker
    std::function<void(OknoDaty&)> wejdz;
};

const Wejscie Wejscia[] = {
    {"AClickOnTheMonth", false, [](OknoDaty& o) { o.kliknij(QDateTimeEdit::MonthSection); }},
    {"Tab", false,
     [](OknoDaty& o) {
         o.powrot->setFocus();
         QTest::keyClick(o.powrot, Qt::Key_Tab); // round to the first box of the window
     }},
    {"ShiftTabSelectingTheYear", false,
     [](OknoDaty& o) {
         o.inne->setFocus();
         QTest::keyClick(o.inne, Qt::Key_Backtab, Qt::ShiftModifier);
         EXPECT_EQ(QStringLiteral("2002"), o.tekst().selectedText());
     }},
    {"TheWindowOpeningOnThePicker", true, [](OknoDaty&) {}},
};

struct Cyfry {
    const char* nazwa;
    const char* cyfry;
    QDate po; // invalid: the date stays as it was
};

const Cyfry WpisaneCyfry[] = {
    {"AWholeDate", "29032002", {2002, 3, 29}},
    {"ADayItsMonthLacks", "31022002", {}},
    {"AYearBeforeTheRange", "01011899", {}},
    {"AYearAfterTheRange", "01012100", {}},
};

// Eight digits make one date however the picker got the focus, as after a click: a date that
// does not exist or a year outside the range leaves the date as it was.
TEST(DateEdit, EightDigitsAreOneDateHoweverThePickerGotTheFocus)
{
    for (const Wejscie& w : Wejscia)
        for (const Cyfry& c : WpisaneCyfry) {
            SCOPED_TRACE(std::string(w.nazwa) + " " + c.nazwa);
            OknoDaty o(w.naDacie);
            w.wejdz(o);
            ASSERT_TRUE(o.data->hasFocus());
            QSignalSpy zmiany(o.data, &QDateEdit::dateChanged);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.cyfry));
            const QDate po = c.po.isValid() ? c.po : QDate(2002, 5, 17);
            EXPECT_EQ(po, o.data->date());
            EXPECT_EQ(po.toString(QStringLiteral("dd/MM/yyyy")), o.tekst().text());
            EXPECT_EQ(c.po.isValid() ? 1 : 0, zmiany.count());
        }
}

// A run begun without a click fills the section the picker selected: the first after Tab,
// the year after Shift+Tab; a second run starts with the next digit.
TEST(DateEdit, AShortRunWithoutAClickFillsTheSelectedSection)
{
    OknoDaty o;
    o.powrot->setFocus();
    QTest::keyClick(o.powrot, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03"));
    EXPECT_EQ(QStringLiteral("03/05/2002"), o.tekst().text());
    EXPECT_EQ(QDate(2002, 5, 17), o.data->date());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QDate(2002, 5, 3), o.data->date());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(o.data->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); // ends the run
    EXPECT_EQ(QDate(2001, 5, 3), o.data->date());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1999"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QDate(1999, 5, 3), o.data->date());
}

// A date the program sets is shown and given back in any year Qt's picker holds; what is
// typed is still held to the program's years.
TEST(DateEdit, TheProgramsDateIsShownAsItIsInAnyYearThePickerHolds)
{
    OknoDaty o;
    for (const QDate d : {QDate(202, 3, 14), QDate(1700, 1, 1), QDate(1752, 9, 13), QDate(9032, 2, 14)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        o.data->setDate(d);
        EXPECT_EQ(d, o.data->date());
        EXPECT_EQ(d.toString(QStringLiteral("dd/MM/yyyy")), o.tekst().text());
        o.kliknij(QDateTimeEdit::DaySection);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(d, o.data->date()); // the year outside the range: the date stays
    }
}

} // namespace
