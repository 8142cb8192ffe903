/*
 * Prints transfer forms for an employee or a tax office through refdata's transfer functions,
 * against WydrukTest's recording printer and the scripted dialogs. SetUp adds the firm's name,
 * bank account 2 and employee 7 with an address and an account. Each test calls
 * PrzelewDlaPracownika or PrzelewDlaUrzedu with account 2 and checks what was printed, previewed
 * or written to PRZELEW. With DrukPrzelBezPodgladu set, the forms go to the printer after a
 * question; without it, each of the two layouts is shown in a preview.
 */
#include "report/PreviewDialog.h"
#include "report/TestLayouts.h"
#include "refdata/ui/Przelewy.h"
#include "support/Kwoty.h"
#include "support/WydrukTest.h"

#include <gtest/gtest.h>

namespace {

using testsupport::zl;

using testsupport::teksty;

class DrukPrzelewu : public testsupport::WydrukTest {
protected:
    void SetUp() override
    {
        WydrukTest::SetUp();
        ctx.stale.DaneFirmy[0] = QStringLiteral("Morwik");
        // Account 2 is the ordering account that every call here names.
        ctx.db().exec("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (2, 'PKO', 'PKO BP', '10201010-99', 1)");
        ctx.db().exec("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz, ulica, nr_domu, nr_miesz) "
                      "VALUES (7, 'Jan', 'Kowalski', 'Długa', '5', '3')");
        ctx.db().exec("INSERT INTO PRACPR (PRC_ID, konto) VALUES (7, '11112222-3333')");
    }
};

TEST_F(DrukPrzelewu, DirectPrintingAsksOnceAndPrintsOnePageOfEachLayout)
{
    ctx.stale.DrukPrzelBezPodgladu = true;
    dialogs.expectInput("Szczegóły płatności:", QStringLiteral("Pensja za marzec"))
        .withTitle("Przelew")
        .withDefault("Pensja");
    dialogs.expectQuestion("Czy na pewno drukować ?", true);
    // The amount 1234,5 is printed as 1234,50 and the title is upper-cased. The printer gets two
    // jobs, one per layout, each a single first page holding the form twice.
    refdata::PrzelewDlaPracownika(ctx, 7, 2, QString(), zl("1234,5"), QStringLiteral("Pensja"));

    ASSERT_EQ(2u, drukarka->wydruki.size());
    for (const auto& w : drukarka->wydruki) {
        EXPECT_EQ(report::PageRange::firstPage(), w.zakres);
        ASSERT_EQ(1u, w.strony.pages.size());
        const QStringList t = teksty(w.strony.pages[0]);
        EXPECT_EQ(2, t.count("JAN KOWALSKI DŁUGA 5/3")) << t.join('|').toStdString(); // two copies
        EXPECT_EQ(2, t.count("1234,50"));
        EXPECT_EQ(2, t.count("PENSJA ZA MARZEC"));
        EXPECT_EQ(2, t.count("10201010-99"));
    }
    // Whole pages are also compared with stored dump files, one per layout.
    testreport::expectDumpFile(report::dump(drukarka->wydruki[0].strony), QStringLiteral("dtrPrzelew.txt"));
    testreport::expectDumpFile(report::dump(drukarka->wydruki[1].strony), QStringLiteral("dtrPrzelew2.txt"));
    const QStringList t1 = teksty(drukarka->wydruki[0].strony.pages[0]);
    const QStringList t2 = teksty(drukarka->wydruki[1].strony.pages[0]);
    // The signature note differs by copy: both copies of the first layout carry the long note. The
    // second layout has it on copy 3 and the short note on copy 4.
    const QString podpis = QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy na ostatnim blankiecie");
    EXPECT_EQ(2, t1.count(podpis));
    EXPECT_EQ(1, t2.count(podpis));                                    // copy 3
    EXPECT_EQ(1, t2.count("pieczęć, data i podpis(y) zleceniodawcy")); // copy 4
}

TEST_F(DrukPrzelewu, NoToTheQuestionWritesTheRowAndPrintsNothing)
{
    ctx.stale.DrukPrzelBezPodgladu = true;
    dialogs.expectInput("Szczegóły płatności:", std::nullopt); // cancelled: an empty title
    dialogs.expectQuestion("Czy na pewno drukować ?", false);
    // Even after No, the transfer row is written to PRZELEW, with the payee as it would print and
    // an empty title from the cancelled prompt.
    refdata::PrzelewDlaPracownika(ctx, 7, 2, QString(), zl("10"), QStringLiteral("Pensja"));
    EXPECT_TRUE(drukarka->wydruki.empty());
    EXPECT_EQ("", ctx.db().scalar("SELECT Tytulem FROM PRZELEW").toText());
    EXPECT_EQ("JAN KOWALSKI DŁUGA 5/3", ctx.db().scalar("SELECT nazodb FROM PRZELEW").toText());
}

TEST_F(DrukPrzelewu, WithoutTheSettingBothLayoutsArePreviewedInTurn)
{
    dialogs.expectInput("", QStringLiteral("Podatek"));
    QStringList tytuly;
    for (int i = 0; i < 2; ++i)
        dialogs.expectWindow("PreviewDialog", [&](QDialog& d) {
            tytuly << d.windowTitle();
            EXPECT_EQ(1, static_cast<report::PreviewDialog&>(d).pageCount());
            d.accept();
        });
    refdata::PrzelewDlaPracownika(ctx, 7, 2, QString(), zl("10"), QString());
    // Each preview title counts two of the four copies.
    EXPECT_EQ((QStringList{"Przelew 1,2 z 4", "Przelew 3,4 z 4"}), tytuly);
}

TEST_F(DrukPrzelewu, AMissingOfficeIsSaidBeforeTheTitleIsAsked)
{
    ctx.db().exec("INSERT INTO US (US_ID, Nazwa) VALUES (1, 'Urząd')");
    // Office 9 has no row, so the message comes before any prompt and none is scripted.
    dialogs.expectMessage("Brak danych do wydruku przelewu: urząd skarbowy").withIcon(ui::Icon::Exclamation);
    refdata::PrzelewDlaUrzedu(ctx, 9, 2, QString(), zl("10"), QString());

    dialogs.expectInput("", QString());
    dialogs.expectMessage("Brak danych do wydruku przelewu: numer konta").withIcon(ui::Icon::Exclamation);
    refdata::PrzelewDlaUrzedu(ctx, 1, 2, QString(), zl("10"), QString()); // the office has no account
    // Neither call reaches the printer.
    EXPECT_TRUE(drukarka->wydruki.empty());
}

} // namespace
