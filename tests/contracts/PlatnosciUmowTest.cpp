/*
 * Checks the transfer orders and MultiCash files that the contract windows produce from their
 * print menus. PlatnosciUmow prints orders without a preview and offers helpers that queue the
 * answers to the period, account, title and confirmation dialogs; each printed order adds two jobs
 * to the fake printer, and zlecenie reads the first of each pair. All answers must be queued, in
 * the order the window asks, before the click on "&Drukuj". MulticashUmow turns MultiCash on and
 * points its path at a temporary directory, so the written file can be read back.
 */
#include "OknaUmow.h"

#include "contracts/ui/frmHON.h"
#include "contracts/ui/frmUOD.h"
#include "contracts/ui/frmUZL.h"
#include "refdata/Multicash.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

using namespace testumowy;
using namespace contracts;

class PlatnosciUmow : public OknaUmow {
protected:
    void SetUp() override
    {
        OknaUmow::SetUp();
        // Without this setting, each order would go to a preview, which no handler answers.
        ctx.stale.DrukPrzelBezPodgladu = true;
    }
    void okres(QDate od, QDate do_)
    {
        // Answers the period dialog with the given range and OK.
        dialogs.expectWindow("frmData", [od, do_](QDialog& d) {
            d.findChild<QDateEdit*>("dtpOd")->setDate(od);
            d.findChild<QDateEdit*>("dtpDo")->setDate(do_);
            d.findChild<QPushButton*>("cmdOK")->click();
        });
    }
    void konto()
    {
        // Accepts whichever account the account picker offers first.
        dialogs.expectWindow("frmWybKonta", [](QDialog& w) { w.findChild<QPushButton*>("cmdWybierz")->click(); });
    }
    // One printed order: its title asked with `tytul` proposed, then the print confirmed.
    void przelew(const char* tytul)
    {
        // The proposed title is accepted unchanged, which also checks the proposal itself.
        dialogs.expectInput("Szczegóły płatności:", QString::fromUtf8(tytul)).withDefault(QString::fromUtf8(tytul));
        dialogs.expectQuestion("Czy na pewno drukować ?", true);
    }
    // The first page's texts of the order printed `i`-th (two layouts per order).
    QStringList zlecenie(std::size_t i) { return teksty(drukarka->wydruki.at(2 * i).strony); }
};

TEST_F(PlatnosciUmow, NoTransferAmountNoOrder)
{
    umowaUZL(1, "1", QDate(2002, 2, 26));
    frmUZL w(ctx, druk);
    // Menu entry 2 is "Wydruk przelewu dla pracownika"; contract 1 has no transfer amount, so only
    // the warning appears.
    dialogs.expectPopup(2);
    dialogs.expectMessage("Nie można wydrukować przelewu, ponieważ nie ustalono kwoty do przelewu.")
        .withIcon(ui::Icon::Exclamation);
    windowtest::click(w, "cmdDrukuj");
    EXPECT_TRUE(drukarka->wydruki.empty());
    krzyzyk(w);
}

TEST_F(PlatnosciUmow, ARangePaysEachContractInIdOrderFromOneAccount)
{
    const char* nazwiska[] = {"Adamski", "Bednarz", "Cieślak", "Dudek", "Ekiert"};
    for (int i = 0; i < 5; ++i) {
        osoba(10 + i, nazwiska[i]);
        // ids 1..5 made on days falling as the ids rise and fall, so the list's order is not the ids'
        umowaUZL(i + 1, "", QDate(2002, 2, 10 + (i * 3) % 5), QDate(2002, 3, 1), "100", 10 + i, nazwiska[i]);
    }
    umowaUZL(6, "", QDate(2002, 2, 15), QDate(2002, 3, 1), "0");  // nothing to pay
    umowaUZL(7, "", QDate(2002, 3, 1), QDate(2002, 3, 1), "100"); // outside the range
    frmUZL w(ctx, druk);
    // Entry 3 prints the orders for a period.
    dialogs.expectPopup(3);
    okres(QDate(2002, 2, 1), QDate(2002, 2, 28));
    konto();
    for (int i = 0; i < 5; ++i)
        przelew("Przelew z umowy - zlecenia");
    windowtest::click(w, "cmdDrukuj");
    // Five orders at two jobs each; contract 6 pays nothing and contract 7 is outside the range.
    ASSERT_EQ(10u, drukarka->wydruki.size());
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(zlecenie(i).join('|').contains(QString::fromUtf8(nazwiska[i]).toUpper())) << i;

    dialogs.expectPopup(3);
    // A January range matches nothing, so only the warning is shown.
    okres(QDate(2002, 1, 1), QDate(2002, 1, 31));
    dialogs
        .expectMessage("Brak umów - zleceń spełniających podane kryteria. Sprawdź czy podany okres jest prawidłowy "
                       "oraz czy ustalono kwoty do przelewów.")
        .withIcon(ui::Icon::Exclamation);
    windowtest::click(w, "cmdDrukuj");
    krzyzyk(w);
}

TEST_F(PlatnosciUmow, TaxGoesToEachOfficeInTheOrderItFirstOccurs)
{
    // Office 5 gets an account here.
    db().exec("UPDATE US SET KONTO = '20202020-34' WHERE US_ID = 5");
    const struct {
        int us;
        const char* podatek;
        QDate wyp;
    } umowy[] = {{2, "10", {2002, 2, 5}},  {2, "20", {2002, 2, 6}}, {2, "30", {2002, 2, 7}},
                 {5, "7", {2002, 2, 8}},   {2, "1", {2002, 2, 9}},  {2, "2", {2002, 2, 10}},
                 {0, "40", {2002, 2, 11}}, {2, "99", {2002, 3, 1}}}; // paid out in March
    int id = 0;
    for (const auto& u : umowy)
        db().exec("INSERT INTO UOD (UODID, prc_id, Naz, us_id, data_zaw, data_wyp, przelewem, Podatek) "
                  "VALUES (?, 1, 'Kowalski', ?, '2002-01-20', ?, ?, ?)",
                  {++id, u.us, u.wyp, zl("100"), zl(u.podatek)});
    contracts::frmUOD w(ctx, druk);
    // Entry 4 prints the tax transfers.
    dialogs.expectPopup(4);
    okres(QDate(2002, 2, 1), QDate(2002, 2, 28));
    konto();
    przelew("Przelew dla podatku");
    przelew("Przelew dla podatku");
    dialogs.expectMessage("Podatek z umów bez urzędu skarbowego nie został przelany:\n20-01-2002 KOWALSKI")
        .withIcon(ui::Icon::Exclamation);
    windowtest::click(w, "cmdDrukuj");
    // Office 2 occurs first, so its order is printed first.
    ASSERT_EQ(4u, drukarka->wydruki.size());
    EXPECT_TRUE(zlecenie(0).contains("63,00"));
    EXPECT_TRUE(zlecenie(0).join('|').contains(QString::fromUtf8("URZĄD SKARBOWY RADOM")));
    EXPECT_TRUE(zlecenie(1).contains("7,00"));

    // Once only the office-less contract has tax, no order is printed, yet the office-less warning
    // still follows.
    db().exec("UPDATE UOD SET Podatek = 0 WHERE us_id <> 0");
    dialogs.expectPopup(4);
    okres(QDate(2002, 2, 1), QDate(2002, 2, 28));
    konto();
    dialogs.expectMessage("Brak umów o dzieło w podanum okresie, posiadających wyliczony podatek")
        .withIcon(ui::Icon::Exclamation);
    dialogs.expectMessage("Podatek z umów bez urzędu skarbowego nie został przelany:\n20-01-2002 KOWALSKI");
    windowtest::click(w, "cmdDrukuj");
    EXPECT_EQ(4u, drukarka->wydruki.size());
    krzyzyk(w);
}

TEST_F(PlatnosciUmow, FeeOfTheShownContract)
{
    db().exec("INSERT INTO HON (HONID, prc_id, Naz, data_zaw, przelewem) VALUES (1, 1, 'Kowalski', '2002-02-20', ?)",
              {zl("848")});
    contracts::frmHON w(ctx, druk);
    // For the fee register, entry 1 prints the order of the contract shown.
    dialogs.expectPopup(1);
    konto();
    przelew("Przelew honorarium");
    windowtest::click(w, "cmdDrukuj");
    ASSERT_EQ(2u, drukarka->wydruki.size());
    EXPECT_TRUE(zlecenie(0).contains("848,00"));
    krzyzyk(w);
}

class MulticashUmow : public PlatnosciUmow {
protected:
    void SetUp() override
    {
        PlatnosciUmow::SetUp();
        // A temporary directory that failed to be created would make the MultiCash path invalid.
        ASSERT_TRUE(katalog.isValid());
        ctx.stale.MCSAkt = true;
        ctx.stale.MCSSciezka = katalog.path();
    }
    void dialogMCS()
    {
        // Fills in package 1 with the issue and payment dates of 26-02-2002, takes the bank and
        // creates the file; konto then answers the account picker.
        dialogs.expectWindow("frmMCS", [](QDialog& d) {
            d.findChild<QLineEdit*>("txtNrP")->setText("1");
            d.findChild<QDateEdit*>("dtpWyst")->setDate(QDate(2002, 2, 26));
            d.findChild<QDateEdit*>("dtpPlatn")->setDate(QDate(2002, 2, 26));
            d.findChild<QPushButton*>("cmdBank")->click();
            d.findChild<QPushButton*>("cmdUtworz")->click();
        });
        konto();
    }
    QTemporaryDir katalog;
};

TEST_F(MulticashUmow, UnsentContractsOfThePackageAndDateAreWrittenAndMarked)
{
    // The file name is the date as yyMMdd plus a two-digit package: 26-02-2002 with package 1
    // gives 020226 + 01.
    EXPECT_EQ("02022601", refdata::NazwaPlikuMCS(QDate(2002, 2, 26), 1));
    EXPECT_EQ("02030512", refdata::NazwaPlikuMCS(QDate(2002, 3, 5), 12));
    osoba(9, "Nowak");
    const QDate d(2002, 2, 26);
    umowaUZL(1, "", QDate(2002, 2, 20), d, "100");
    // Contract 2 is dated earliest but has no employee record, so it is skipped and reported.
    umowaUZL(2, "", QDate(2002, 2, 1), d, "200", 9, "Nowak"); // his employee record is deleted below
    umowaUZL(3, "", QDate(2002, 2, 2), d, "300");
    umowaUZL(4, "", QDate(2002, 2, 3), d, "400");
    umowaUZL(5, "", QDate(2002, 2, 4), db::null, "500");
    umowaUZL(6, "", QDate(2002, 2, 5), d, "0");
    umowaUZL(7, "", QDate(2002, 2, 6), QDate(2002, 2, 27), "700");
    // Contract 3 is already marked with a lower-case "t", so it counts as sent. Contract 4 is in
    // package 2, 5 has no payment date, 6 has no amount and 7 has another date, which leaves only
    // contract 1 to write.
    db().exec("UPDATE UZL SET wys_mcs = 't' WHERE UZLID = 3");
    db().exec("UPDATE UZL SET paczka = 2 WHERE UZLID = 4");
    db().exec("DELETE FROM PRACDP WHERE PRC_ID = 9");
    db().exec("DELETE FROM PRACPR WHERE PRC_ID = 9");

    frmUZL w(ctx, druk);
    // Contract 1, dated 20 February, is the latest and so comes last in the list.
    EXPECT_EQ(std::optional(1), w.Pokazany()); // the last in the list
    // Entry 6, "Przelewy do MultiCash", is offered only while MultiCash is on.
    dialogs.expectPopup(6).withItems({"Wydruk umowy - zlecenia", "Wydruk rachunku", "Wydruk przelewu dla pracownika",
                                      "Wydruk przelewów od ... do ...", "Wydruk przelewów dla podatku", "-",
                                      "Przelewy do MultiCash"});
    dialogMCS();
    dialogs.expectMessage("Plik 02022601 został utworzony.").withIcon(ui::Icon::Information);
    dialogs.expectMessage("Pominięte umowy (brak pracownika lub numeru konta):\n01-02-2002 NOWAK")
        .withIcon(ui::Icon::Exclamation);
    windowtest::click(w, "cmdDrukuj");

    const QString plik = katalog.filePath("02022601.pli");
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tresc = f.readAll();
    f.close();
    // A single line is written, for contract 1.
    EXPECT_EQ(1, tresc.count("\r\n"));
    EXPECT_TRUE(tresc.contains("000000000010000"));
    // Only the written contract is marked as sent; the skipped ones and the other package stay
    // "N".
    EXPECT_EQ(db::Value("T"), pole("UZL", 1, "wys_mcs"));
    EXPECT_EQ(db::Value("N"), pole("UZL", 2, "wys_mcs"));
    EXPECT_EQ(db::Value("N"), pole("UZL", 4, "wys_mcs"));
    EXPECT_EQ("T", t(w, "txtMCSW")->text()) << "the shown contract is shown again";
    t(w, "txtNrUm")->setText("U/1");
    // Row 6 is contract 1, and saving it must not write back the "N" it was loaded with.
    kliknij(w, 6);
    EXPECT_EQ(db::Value("T"), pole("UZL", 1, "wys_mcs")) << "a later save keeps the mark";

    // the same package and date again, once the contract of the missing employee is gone:
    // nothing qualifies, so nothing is asked about the existing file
    db().exec("DELETE FROM UZL WHERE UZLID = 2");
    dialogs.expectPopup(6);
    dialogMCS();
    dialogs.expectMessage("Brak danych spełniających podane kryteria").withIcon(ui::Icon::Exclamation);
    windowtest::click(w, "cmdDrukuj");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(tresc, f.readAll()) << "the file is left as it was";
    krzyzyk(w);
}

TEST_F(MulticashUmow, AnOrderingAccountTheBankCannotTakeWritesNoFileAndMarksNoContract)
{
    // An ordering account that the bank format cannot hold stops the file before any contract is
    // marked.
    db().exec("UPDATE KONTA SET konto = '10201026-ABC' WHERE Nr = 2");
    const QDate d(2002, 2, 26);
    umowaUZL(1, "", QDate(2002, 2, 20), d, "100");
    frmUZL w(ctx, druk);
    dialogs.expectPopup(6);
    dialogMCS();
    dialogs
        .expectMessage("Wartość \"10201026-ABC\" nie mieści się w polu: rachunek zleceniodawcy. Plik nie został "
                       "zapisany.")
        .withIcon(ui::Icon::Exclamation);
    windowtest::click(w, "cmdDrukuj");
    EXPECT_FALSE(QFile::exists(katalog.filePath("02022601.pli")));
    EXPECT_EQ(db::Value("N"), pole("UZL", 1, "wys_mcs"));
    EXPECT_EQ("N", t(w, "txtMCSW")->text());
    krzyzyk(w);
}

} // namespace
