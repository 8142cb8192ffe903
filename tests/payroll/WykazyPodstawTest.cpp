/*
 * Drives the three input windows of payroll::OknaNieobecnosciListy with scripted handlers: the
 * list of sick-pay bases, the list for the leave day rate, and the leave component number. Each
 * test first queues a handler on dialogs. The handler checks the labels and boxes the window
 * shows, types or presses keys as a user would, and closes the window. The following call to
 * podstawaL4, sredniaDniowka or nrSkladnika then returns what the window handed back. Amounts are
 * written with decimal commas, as the windows show them.
 */
#include "payroll/ui/WykazyPodstaw.h"

#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/WindowTest.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using windowtest::control;

using testsupport::zl;
QString t(const char* tekst) { return QString::fromUtf8(tekst); }

class WykazyPodstaw : public testsupport::DialogsTest {
protected:
    // Built over the fixture's dialogs, so the handlers queued in each test answer the windows
    // this object opens.
    payroll::OknaNieobecnosci okna = payroll::OknaNieobecnosciListy(dialogs, nullptr);
};

TEST_F(WykazyPodstaw, TheSickPayBasesShowTheMonthsAndHandBackTheTypedAverage)
{
    payroll::PodstawaL4 p;
    p.n = 3;
    p.etykiety = {t("2001 Grudzień"), t("2001 Listopad"), t("2001 Październik")};
    // The third month has no base, and its label shows 0,00.
    p.podstawa = {zl("2588,70"), zl("2588,70"), Currency()};
    p.SredniaBrutto = zl("2000");
    p.SredniaBruttoSkl = zl("1725,80");
    struct Przypadek {
        const char* wpisane;
        const char* brutto;
        const char* podstawa;
    };
    // Left untouched, the box keeps SredniaBruttoSkl and returns it as the base, with
    // SredniaBrutto as the gross. A typed 1800,5 replaces only the base. Text that is not an
    // amount gives zero for both.
    for (const Przypadek& c :
         {Przypadek{nullptr, "2000", "1725,80"}, {"1800,5", "2000", "1800,5"}, {"abc", "0", "0"}}) {
        SCOPED_TRACE(c.wpisane ? c.wpisane : "-");
        dialogs.expectWindow(QStringLiteral("frmWykazPodstawL4"), [&](QDialog& w) {
            EXPECT_EQ(t("Wykaz miesięcznych podstaw do L-4"), w.windowTitle());
            EXPECT_GE(w.width(), w.fontMetrics().horizontalAdvance(w.windowTitle()) + 160)
                << "the title is cut on the frame";
            EXPECT_EQ(t("2001 Październik"), control<QLabel>(w, QStringLiteral("labNazwa_2")).text());
            EXPECT_EQ(t("0,00"), control<QLabel>(w, QStringLiteral("labKwota_2")).text());
            EXPECT_EQ(t("2588,70"), control<QLabel>(w, QStringLiteral("labKwota_0")).text());
            // Only n rows of labels are shown, so with n = 3 the fourth row stays hidden.
            EXPECT_FALSE(control<QLabel>(w, QStringLiteral("labNazwa_3")).isVisibleTo(&w));
            auto& box = control<QLineEdit>(w, QStringLiteral("txtBruttoSr"));
            EXPECT_EQ(t("1725,80"), box.text());
            if (c.wpisane)
                box.setText(t(c.wpisane));
            windowtest::press(box, Qt::Key_Return);
        });
        const auto [brutto, podstawa] = okna.podstawaL4(p);
        EXPECT_EQ(zl(c.brutto), brutto);
        EXPECT_EQ(zl(c.podstawa), podstawa);
    }
}

TEST_F(WykazyPodstaw, TheLeaveRateWindowShowsTheDaysAndTheTypedRateIsTaken)
{
    payroll::SredniaDniowka s;
    s.n = 2;
    s.etykiety[0] = t("2001 Grudzień");
    s.etykiety[1] = t("2001 Listopad");
    s.kwoty[0] = zl("600");
    s.dni = 15;
    s.stawka = zl("43,33");
    dialogs.expectWindow(QStringLiteral("frmWykazPodstaw"), [&](QDialog& w) {
        EXPECT_EQ(t("Wykaz miesięcznych podstaw do urlopu"), w.windowTitle());
        EXPECT_GE(w.width(), w.fontMetrics().horizontalAdvance(w.windowTitle()) + 160)
            << "the title is cut on the frame";
        EXPECT_EQ(t("600,00"), control<QLabel>(w, QStringLiteral("labKwota_0")).text());
        EXPECT_EQ(t("15"), control<QLabel>(w, QStringLiteral("labDni")).text());
        auto& box = control<QLineEdit>(w, QStringLiteral("txtDniowka"));
        EXPECT_EQ(t("43,33"), box.text());
        box.setText(t("x"));
        // Leaving the box with text that is not an amount resets it to 0 before the window closes.
        windowtest::focusOut(box);
        EXPECT_EQ(t("0"), box.text());
        box.setText(t("50,5"));
        windowtest::click(w, QStringLiteral("cmdDalej"));
    });
    EXPECT_EQ(zl("50,5"), okna.sredniaDniowka(s));

    // no months: the days are hidden
    dialogs.expectWindow(QStringLiteral("frmWykazPodstaw"), [&](QDialog& w) {
        // With n = 0 there are no months, and both the days and their caption are hidden.
        EXPECT_FALSE(control<QLabel>(w, QStringLiteral("labDni")).isVisibleTo(&w));
        EXPECT_FALSE(control<QLabel>(w, QStringLiteral("Label1")).isVisibleTo(&w));
        w.reject();
    });
    // Rejecting the window returns a zero rate, whatever the box held.
    EXPECT_EQ(Currency(), okna.sredniaDniowka({}));
}

TEST_F(WykazyPodstaw, TheComponentWindowGivesTheNumberOrASkip)
{
    const payroll::OkresUrlopu o{{2001, 12, 20}, {2001, 12, 21}, zl("200")};
    dialogs.expectWindow(QStringLiteral("frmNrSkladnikaURL"), [&](QDialog& w) {
        EXPECT_EQ(t("Wyliczanie urlopu"), w.windowTitle());
        EXPECT_EQ(t("200,00"), control<QLineEdit>(w, QStringLiteral("txtKwota")).text());
        EXPECT_EQ(t("20-12-2001"), control<QLineEdit>(w, QStringLiteral("txtOd")).text());
        EXPECT_EQ(t("21-12-2001"), control<QLineEdit>(w, QStringLiteral("txtDo")).text());
        auto& box = control<QLineEdit>(w, QStringLiteral("txtSkl"));
        // The box opens on the proposal passed as the second argument to nrSkladnika.
        EXPECT_EQ(t("4"), box.text());
        box.setText(t("31"));
        windowtest::focusOut(box);
        EXPECT_EQ(t("4"), box.text()); // out of range: the proposal again
        box.setText(t("6,5"));
        windowtest::press(box, Qt::Key_Return);
    });
    EXPECT_EQ(std::optional<int>(6), okna.nrSkladnika(o, 4)); // half to even

    dialogs.expectWindow(QStringLiteral("frmNrSkladnikaURL"), [&](QDialog& w) {
        windowtest::press(control<QLineEdit>(w, QStringLiteral("txtSkl")), Qt::Key_Escape);
    });
    // Escape in the box and the Pomin button both return no component number.
    EXPECT_EQ(std::nullopt, okna.nrSkladnika(o, 4));
    dialogs.expectWindow(QStringLiteral("frmNrSkladnikaURL"),
                         [&](QDialog& w) { windowtest::click(w, QStringLiteral("cmdPomin")); });
    EXPECT_EQ(std::nullopt, okna.nrSkladnika(o, 4));
}

} // namespace
