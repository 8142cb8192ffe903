// The yearly attendance card window: its boxes, paging, storing and printing.
#include "absences/ui/frmKartaEw.h"

#include "core/AppContext.h"
#include "core/DataEnvironment.h"
#include "report/Pages.h"
#include "report/PreviewDialog.h"
#include "support/DrukarkaTestowa.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using absences::frmKartaEw;

// Employee 7 "Jan Kowalski" (leave due 26) with annual leave 10-14 March 2025.
class KartaEwOkno : public testsupport::DialogsTest {
protected:
    // Builds a fresh full test database and, before the window is made in each test, wires into
    // the context the scripted dialogs, a data environment over that database and the shared test
    // printer.
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        // Made after the connection is assigned, because it is handed db(), which reads from the
        // context.
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(db());
        ctx.drukarka = drukarka;
        // The ten card symbols the day codes come from; the printing tests look for "W" on the
        // leave days and "L" on the ZW days.
        ctx.stale.SymbolKarty = {" ", "w", "L", "W", "B", "O", "I", "C", "P", "?"};
        db().exec("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz) VALUES (7, 'Jan', 'Kowalski')");
        // Leave due is shown as 20 + 6 = 26, the value the first test reads in txtUrlPrzys.
        db().exec("INSERT INTO PRACPR (PRC_ID, il_url, il_zal_url) VALUES (7, 20, 6)");
        // Five calendar days, 10 to 14 March inclusive; the used leave of 5 and the remaining 26 −
        // 5 = 21 follow from them.
        db().exec("INSERT INTO URL (prc_id, Data, data_do, Rodzaj) VALUES (7, '2025-03-10', '2025-03-14', 0)");
    }
    db::Database& db() { return ctx.db(); }
    static QLineEdit& box(QWidget& w, const QString& n) { return windowtest::control<QLineEdit>(w, n); }
    // Types as a clerk would: focus in, select all so the new text replaces the old, type, then
    // focus out, so whatever the window does when a box is left has run before the test reads the
    // box or the flags.
    static void wpisz(QWidget& w, const QString& n, const QString& t)
    {
        QLineEdit& b = box(w, n);
        windowtest::focusIn(b);
        b.selectAll();
        windowtest::typeText(b, t);
        windowtest::focusOut(b);
    }
    // Collects the twelve count boxes, txtIlosc_0 to txtIlosc_11, of the shown month in box order.
    static QStringList ilosci(frmKartaEw& w)
    {
        QStringList t;
        for (int k = 0; k < 12; ++k)
            t << box(w, QStringLiteral("txtIlosc_%1").arg(k)).text();
        return t;
    }
    // Reads column N<k> of the row for month mc; columns count from 1, so box txtIlosc_11 lands in
    // N12. The query filters only by month, so it relies on the test holding a single card.
    double n(int mc, int k)
    {
        return db().scalar(QStringLiteral("SELECT N%1 FROM KAREW2 WHERE MC = ?").arg(k), {mc}).toDouble();
    }
    // Flattens the texts of every page of every print job the test printer received, in order.
    QStringList wydrukowane()
    {
        QStringList t;
        for (const auto& w : drukarka->wydruki)
            t << testsupport::teksty(w.strony);
        return t;
    }

    core::AppContext ctx;
    // Shared so that the context and the fixture hold the same printer and the tests can read its
    // jobs.
    std::shared_ptr<testsupport::DrukarkaTestowa> drukarka = std::make_shared<testsupport::DrukarkaTestowa>();
};

TEST_F(KartaEwOkno, OpensOnJanuaryOfTheCardBuiltAfresh)
{
    // A leftover card of employee 3; after the window opens, KAREW holds one row, so the card is
    // built afresh rather than added beside old ones.
    db().exec("INSERT INTO KAREW (PRCID, Naz) VALUES (3, 'Stara karta')");
    frmKartaEw w(ctx, 7, 2025, false);
    EXPECT_EQ("7", box(w, "txtNr").text());
    EXPECT_EQ("Kowalski", box(w, "txtNaz").text());
    EXPECT_EQ("Jan", box(w, "txtImie").text());
    EXPECT_EQ("2025", box(w, "txtRok").text());
    EXPECT_EQ("26", box(w, "txtUrlPrzys").text());
    EXPECT_EQ("5", box(w, "txtUrlWyk").text());
    EXPECT_EQ("21", box(w, "txtUrlPoz").text());
    EXPECT_EQ("Urlopu wypoczynkowego i profilaktycznego", box(w, "txtNazwa_0").text());
    EXPECT_EQ("Spóźnienia", box(w, "txtNazwa_11").text());
    EXPECT_EQ("Styczeń", windowtest::control<QLabel>(w, "labMies").text());
    // A fresh card opens on January with all twelve counts at zero and neither change flag set.
    EXPECT_EQ(QStringList(12, "0"), ilosci(w));
    EXPECT_FALSE(w.ZmianaKarty);
    EXPECT_FALSE(w.ZmianaMiesiaca);
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM KAREW").toInt());
}

// A title wider than its box shows its start, not its end, as the card is filled.
TEST_F(KartaEwOkno, ATitleWiderThanItsBoxShowsItsStart)
{
    frmKartaEw w(ctx, 7, 2025, false);
    // Shown and then grabbed so the box has its real width and its text has been laid out before
    // the checks.
    w.show();
    QLineEdit& tytul = box(w, "txtNazwa_0");
    tytul.grab(); // painted as the clerk sees it
    // Precondition: the title must be wider than the box, otherwise the cursor check below proves
    // nothing.
    ASSERT_GT(tytul.fontMetrics().horizontalAdvance(tytul.text()), tytul.width());
    // The cursor rectangle sits near the left edge only when the text is scrolled to its start;
    // scrolled to its end, it would sit at the right.
    const QRect kursor = tytul.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_LT(kursor.left(), tytul.fontMetrics().horizontalAdvance(QStringLiteral("Ur")));
}

TEST_F(KartaEwOkno, PagingWrapsRoundTheYearAndStoresTheShownMonthsCounts)
{
    frmKartaEw w(ctx, 7, 2025, false);
    // Stepping back from January wraps to December, month 12.
    windowtest::click(w, "cmdPoprzedni");
    EXPECT_EQ("Grudzień", windowtest::control<QLabel>(w, "labMies").text());
    EXPECT_EQ(12, w.MiesiacKarty);
    // Non-numeric text is rejected, and the box returns to "0".
    wpisz(w, "txtIlosc_2", "abc");
    EXPECT_EQ("0", box(w, "txtIlosc_2").text());
    // A decimal comma is accepted and marks the month as changed.
    wpisz(w, "txtIlosc_11", "2,5");
    EXPECT_TRUE(w.ZmianaMiesiaca);
    // Leaving December for January stores the shown month first: the 2.5 typed in box 11 lands in
    // N12 of month 12, and the month flag clears.
    windowtest::click(w, "cmdNastepny");
    EXPECT_EQ("Styczeń", windowtest::control<QLabel>(w, "labMies").text());
    EXPECT_EQ(2.5, n(12, 12));
    EXPECT_FALSE(w.ZmianaMiesiaca);
    // Two steps from January land on March, whose first count shows the five leave days.
    for (int i = 0; i < 2; ++i)
        windowtest::click(w, "cmdNastepny");
    EXPECT_EQ("Marzec", windowtest::control<QLabel>(w, "labMies").text());
    EXPECT_EQ("5", box(w, "txtIlosc_0").text());
    // One KAREW2 row per month, twelve in all.
    EXPECT_EQ(12, db().scalar("SELECT COUNT(*) FROM KAREW2").toInt());
}

TEST_F(KartaEwOkno, LeaveRulesOfTheHeaderBoxes)
{
    frmKartaEw w(ctx, 7, 2025, false);
    // The leading zero is dropped: "030" becomes "30".
    wpisz(w, "txtUrlPrzys", "030");
    EXPECT_EQ("30", box(w, "txtUrlPrzys").text());
    // Used leave takes any text unchanged.
    wpisz(w, "txtUrlWyk", "dużo");
    EXPECT_EQ("dużo", box(w, "txtUrlWyk").text());
    // Day and month are padded to two digits.
    wpisz(w, "txtOddnia_0", "1-2-2025");
    EXPECT_EQ("01-02-2025", box(w, "txtOddnia_0").text());
    // Text that is not a date empties the box; these header edits mark the card changed.
    wpisz(w, "txtOddnia_1", "wczoraj");
    EXPECT_EQ("", box(w, "txtOddnia_1").text());
    EXPECT_TRUE(w.ZmianaKarty);
}

TEST_F(KartaEwOkno, PrintingStoresTheEditsAndAsksFirstWithoutPreview)
{
    // With this set, the card goes straight to the printer after a question, with no preview.
    ctx.stale.DrukResztaBezPodgladu = true;
    frmKartaEw w(ctx, 7, 2025, false);
    wpisz(w, "txtZnak", "K/7");
    wpisz(w, "txtUwagi", "bez uwag");
    wpisz(w, "txtIlosc_11", "3");
    // Answering no prints nothing, and the card flag is cleared as well.
    dialogs.expectQuestion("Drukować kartę ewidencji obecności pracownika ?", false);
    windowtest::click(w, "cmdDrukuj");
    EXPECT_TRUE(drukarka->wydruki.empty());
    // stored all the same, before the question
    EXPECT_EQ("K/7", db().scalar("SELECT znakakt FROM KAREW").toText());
    // The January row: box 11 is stored as N12.
    EXPECT_EQ(3, n(1, 12));
    EXPECT_FALSE(w.ZmianaKarty);

    // Answering yes gives exactly one print job, carrying the title, the name, the sign and the
    // remarks.
    dialogs.expectQuestion("Drukować kartę ewidencji obecności pracownika ?", true);
    windowtest::click(w, "cmdDrukuj");
    ASSERT_EQ(1u, drukarka->wydruki.size());
    const QStringList t = wydrukowane();
    EXPECT_TRUE(t.contains("Roczna karta ewidencji obecności w pracy"));
    EXPECT_TRUE(t.contains("Kowalski"));
    EXPECT_TRUE(t.contains("K/7"));
    EXPECT_TRUE(t.contains("bez uwag"));
    EXPECT_EQ(5, t.count("W")); // the five days of leave
}

TEST_F(KartaEwOkno, ThePreviewShowsTheMonthLinesAndTheirSums)
{
    // Four days of ZW, 4 to 7 July, which the card shows as "L".
    db().exec("INSERT INTO ZW (prc_id, Data, data_do) VALUES (7, '2025-07-04', '2025-07-07')");
    frmKartaEw w(ctx, 7, 2025, false);
    report::PageSet strony;
    // DrukResztaBezPodgladu is not set here, so printing opens the preview; the script copies its
    // pages and accepts it.
    dialogs.expectWindow("PreviewDialog", [&](QDialog& okno) {
        strony = dynamic_cast<report::PreviewDialog&>(okno).pages();
        okno.accept();
    });
    windowtest::click(w, "cmdDrukuj");
    ASSERT_EQ(1u, strony.pages.size());
    EXPECT_EQ("dtrKartaEw", strony.reportName);
    // The texts of each month line, the month first: the 31 day codes, then the 12 counts;
    // the footer's 12 sums after "Razem:".
    QStringList t;
    for (const report::Primitive& p : strony.pages[0].items)
        if (const auto* x = std::get_if<report::TextPrim>(&p))
            t << x->text;
    // "Mc" opens the heading row; skipping it, the 31 day headings and the 12 count headings gives
    // the index of the January line.
    const qsizetype pierwsza = t.indexOf("Mc") + 1 + 31 + 12; // past the column headings
    // Each month line is 44 texts (month number, 31 days, 12 counts), so month mc starts (mc − 1)
    // × 44 past January; March starts 88 texts in.
    const auto linia = [&](int mc) { return t.mid(pierwsza + (mc - 1) * 44, 44); };
    const QStringList marzec = linia(3);
    ASSERT_EQ(44, marzec.size());
    EXPECT_EQ("3", marzec[0]);
    // Index d is day d, since index 0 is the month: days 10 and 14 are the first and last leave
    // days.
    EXPECT_EQ("W", marzec[10]);
    EXPECT_EQ("W", marzec[14]);
    // Index 32 = 1 + 31 is the first count; index 33 is the second, which holds July's four ZW
    // days.
    EXPECT_EQ("5", marzec[32]);
    const QStringList lipiec = linia(7);
    EXPECT_EQ("LLLL", lipiec.mid(4, 4).join(""));
    EXPECT_EQ("4", lipiec[33]);
    const QStringList sumy = t.mid(t.indexOf(QStringLiteral("Razem:")) + 1, 12);
    // The footer sums each count over the year: 5 leave days in column one, 4 ZW days in column
    // two.
    EXPECT_EQ((QStringList{"5", "4", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}), sumy);
}

TEST_F(KartaEwOkno, ClosingStoresNothing)
{
    auto w = std::make_unique<frmKartaEw>(ctx, 7, 2025, false);
    wpisz(*w, "txtZnak", "K/7");
    wpisz(*w, "txtIlosc_0", "9");
    // Closing by cmdZamknij stores neither the header edit nor the count: the sign stays empty and
    // N1 of January stays 0.
    windowtest::click(*w, "cmdZamknij");
    EXPECT_EQ("", db().scalar("SELECT znakakt FROM KAREW").toText());
    EXPECT_EQ(0, n(1, 1));
}

} // namespace
