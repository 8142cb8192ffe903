/*
 * Tests the printouts of contracts: the contract of mandate and its bill, the contract for a
 * specific work and its bill, and the fee bill, each shown in the report preview. The fixture adds
 * one UZL, one UOD and one HON row for contractor 1 to the OknaUmow database. podglad registers
 * how the next preview is answered: it collects the page texts and compares the page dump with a
 * stored file. Further tests cover a contract with no tax office, printing without a preview after
 * a question, and the window's menu saving an edited contract before it prints.
 */
#include "OknaUmow.h"

#include "contracts/ui/DrukUmow.h"
#include "contracts/ui/frmUOD.h"
#include "report/TestLayouts.h"

#include <QPlainTextEdit>

namespace {

using namespace testumowy;
using namespace contracts;

class DrukUmow : public OknaUmow {
protected:
    void SetUp() override
    {
        OknaUmow::SetUp();
        umowaUZL(1, "U/1", QDate(2002, 2, 26));
        // Values bind to the placeholders in order, starting with the gross 1000 and ending with
        // the net 689,34. The contract is made on 20-02-2002 and paid out on 26-02-2002, the dates
        // its printouts show.
        db().exec("INSERT INTO UOD (UODID, uod_nr, prc_id, Naz, Imie, us_id, przedm, os1, os2, data_zaw, data_od, "
                  "data_do, data_wyp, Brutto, Slownie2, Feprc, Frprc, FcPrc, koszt_uz, Podatek, Ubzdr, Netto, Slownie) "
                  "VALUES (1, 'D/1', 1, 'Kowalski', 'Jan', 2, 'Malowanie', 'Anna Nowak', 'Piotr Zych', '2002-02-20', "
                  "'2002-02-21', '2002-02-25', '2002-02-26', ?, 'jeden tysiąc złotych zero groszy', ?, ?, ?, ?, ?, ?, "
                  "?, 'słownie netto')",
                  {zl("1000"), zl("97,6"), zl("65"), zl("24,5"), zl("162,58"), zl("60,56"), zl("63"), zl("689,34")});
        // The fee bill works from gross 1000: costs at 20 take off 200, leaving 800. Tax at 19 of
        // 800 is 152, so the net is 1000 - 152 = 848.
        db().exec("INSERT INTO HON (HONID, hon_nr, prc_id, Naz, Imie, us_id, przedm, data_zaw, Brutto, Slownie2, "
                  "wskkuz, koszt_uz, wskpod, Podatek, Netto, Slownie) VALUES (1, 'H/1', 1, 'Kowalski', 'Jan', 2, "
                  "'Wykład', '2002-02-20', ?, 'jeden tysiąc złotych zero groszy', ?, ?, ?, ?, ?, "
                  "'osiemset czterdzieści osiem złotych zero groszy')",
                  {zl("1000"), zl("20"), zl("200"), zl("19"), zl("152"), zl("848")});
    }
    // The pages of the preview shown next: their texts, and the dump compared with `plik`.
    void podglad(QStringList& teksty, const QString& plik)
    {
        // teksty is captured by reference so the caller sees the page texts once the dialog has
        // run. plik is captured by value because podglad returns before the dialog opens.
        // Accepting the dialog lets the print call return.
        dialogs.expectWindow("PreviewDialog", [&teksty, plik](QDialog& okno) {
            const report::PageSet& strony = dynamic_cast<report::PreviewDialog&>(okno).pages();
            EXPECT_EQ(1u, strony.pages.size()) << plik.toStdString();
            teksty = testumowy::teksty(strony);
            testreport::expectDumpFile(report::dump(strony), plik);
            okno.accept();
        });
    }
};

TEST_F(DrukUmow, EveryPrintoutPreviewsItsContractWithItsHead)
{
    QStringList t;
    // The answer must be registered before the print call, since the preview opens inside that
    // call.
    podglad(t, "dtrUZL.txt");
    contracts::DrukujUZL(ctx.de(), ctx.stale, druk, 1);
    for (const char* s : {"Umowa - Zlecenie", "Morwik Sp. z o.o.", "Biuro Płac", "ul. Długa 5", "26-600 Radom",
                          "Jan Kowalski", "Polna 5 / ", "Radom, dnia", "26/02/2002", "1\u00a0000,00 zł",
                          "jeden tysiąc złotych zero groszy", "Prace porządkowe"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    podglad(t, "dtrUZLRach.txt");
    contracts::DrukujRachunekUZL(ctx.de(), ctx.stale, druk, 1);
    for (const char* s : {"RACHUNEK DO UMOWY ZLECENIA", "195,20", "130,00", "187,10", "812,90", "650,32", "123,56",
                          "689,34", "Urząd Skarbowy Radom", "Zielona 1 26-600 Radom", "26-02-2002"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    podglad(t, "dtrUOD.txt");
    contracts::DrukujUOD(ctx.de(), ctx.stale, druk, 1);
    for (const char* s : {"UMOWA O DZIEŁO nr", "D/1", "Radom, dnia", "26-02-2002", "20/02/2002", "21/02/2002",
                          "Anna Nowak", "Malowanie", "1\u00a0000,00 zł"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    podglad(t, "dtrUODRach.txt");
    contracts::DrukujRachunekUOD(ctx.de(), ctx.stale, druk, 1);
    for (const char* s : {"Radom, dnia", "26-02-2002", "20-02-2002", "812,90 zł", "650,32 zł", "-2,44 zł", "689,34 zł",
                          "Urząd Skarbowy Radom"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    podglad(t, "dtrHONRach.txt");
    contracts::DrukujRachunekHON(ctx.de(), ctx.stale, druk, 1);
    // The first five texts are the head: the firm's lines, then the place with the date.
    const QStringList glowa = t.mid(0, 5);
    EXPECT_EQ((QStringList{"Morwik Sp. z o.o.", "Biuro Płac", "ul. Długa 5", "26-600 Radom", "Radom, dnia 26-02-2002"}),
              glowa);
    for (const char* s :
         {"Pokwitowanie zapłaty", "Polna 5/", "20/02/2002", "800,00 zł", "848,00 zł", "NBP", "10101010-12"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

TEST_F(DrukUmow, AContractWithoutAnOfficePrintsItsBillWithBlankOfficeLines)
{
    // us_id 0 matches no US row, so the office lines print blank while the amounts still appear.
    db().exec("UPDATE UZL SET us_id = 0");
    QStringList t;
    dialogs.expectWindow("PreviewDialog", [&t](QDialog& okno) {
        t = teksty(dynamic_cast<report::PreviewDialog&>(okno).pages());
        okno.accept();
    });
    contracts::DrukujRachunekUZL(ctx.de(), ctx.stale, druk, 1);
    EXPECT_TRUE(t.contains("650,32"));
    EXPECT_FALSE(t.contains(QString::fromUtf8("Urząd Skarbowy Radom")));
}

TEST_F(DrukUmow, DirectPrintingAsksAndPrintsTheFirstPage)
{
    // With this flag set, printing asks first. A yes prints only the first page; a no prints
    // nothing, so the count stays at 1.
    ctx.stale.DrukResztaBezPodgladu = true;
    dialogs.expectQuestion("Czy na pewno drukować ?", true).withIcon(ui::Icon::Question);
    contracts::DrukujRachunekHON(ctx.de(), ctx.stale, druk, 1);
    ASSERT_EQ(1u, drukarka->wydruki.size());
    EXPECT_EQ(report::PageRange::firstPage(), drukarka->wydruki[0].zakres);

    dialogs.expectQuestion("Czy na pewno drukować ?", false);
    contracts::DrukujUZL(ctx.de(), ctx.stale, druk, 1);
    EXPECT_EQ(1u, drukarka->wydruki.size());
}

TEST_F(DrukUmow, TheMenuSavesTheEditedContractBeforeItPrints)
{
    contracts::frmUOD w(ctx, druk);
    // The number is typed but not saved. Seeing "D/9" in the preview shows that the menu saved the
    // contract before printing.
    t(w, "txtNrUm")->setText("D/9");
    dialogs.expectPopup(1).withItems({"Wydruk umowy o dzieło", "Wydruk rachunku", "Wydruk przelewu dla pracownika",
                                      "Wydruk przelewów od ... do ...", "Wydruk przelewów dla podatku"});
    QStringList tx;
    dialogs.expectWindow("PreviewDialog", [&tx](QDialog& okno) {
        tx = teksty(dynamic_cast<report::PreviewDialog&>(okno).pages());
        okno.accept();
    });
    windowtest::click(w, "cmdDrukuj");
    EXPECT_TRUE(tx.contains("D/9"));
    // Closes the window as its close box does.
    krzyzyk(w);
}

} // namespace
