#include "DrukFormularza.h"
#include "core/structure/PlikiStruktury.h"
#include "Miesiac.h"
#include "core/AppContext.h"
#include "report/PrinterAccess.h"
#include "report/TestLayouts.h"
#include "support/DrukarkaTestowa.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"
#include "tax/ui/UkladyPIT11.h"
#include "tax/ui/WejsciaPodatkow.h"
#include "tax/ui/frmPIT11.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using namespace tax;

using testsupport::zl;

const QString Strona1 = QStringLiteral("Czy drukować pierwszą stronę PIT-11 ?");
const QString Strona2 = QStringLiteral("Czy drukować drugą stronę PIT-11 ?");
const QString NaPewno = QStringLiteral("Czy na pewno drukować ?");

// Employee 7 with his office, the payer's settings, and his PIT-11 for 2002 rebuilt with
// row 1 = 30000/1200/4000 and row 8 = 1000/200/90.
class OknoPIT11 : public testtax::DrukFormularza {
protected:
    void SetUp() override
    {
        DrukFormularza::SetUp();
        ctx.zegar.setToday(QDate(2002, 2, 1));
        ctx.stale.DanePlatnikaPIT[0] = config::Wartosc(QString("Morwik 2001 sp. z o.o."));
        ctx.stale.DanePlatnikaPIT[2] = config::Wartosc(QString("123-456-32-18"));
        ctx.stale.PITImie = "Anna";
        ctx.stale.PITNazw = "Nowak";
        ctx.stale.PITOkresOd = QDate(2002, 1, 1);
        ctx.stale.PITCzyPITr = true;
        auto& db = ctx.db();
        db.exec("INSERT INTO PRACDP (PRC_ID, Nip, Naz, Imie_1, data_ur, miasto) VALUES (7, '111-222-33-44', "
                "'Kowalski', 'Jan', '1960-02-01', 'Kraków')");
        db.exec("INSERT INTO PRACPR (PRC_ID, us_id) VALUES (7, 3)");
        for (const char* t : {"PRACSK", "PRACINF", "PRACZUS"})
            db.exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (7)").arg(QString::fromLatin1(t)));
        db.exec("INSERT INTO US (US_ID, Nazwa) VALUES (3, 'Urząd Skarbowy Kraków-Podgórze')");
        DanePIT11 d;
        d.place.przychod = zl("30000");
        d.place.koszty = zl("1200");
        d.place.zaliczka = zl("4000");
        d.umowy.brutto = zl("1000");
        d.umowy.kosztUz = zl("200");
        d.umowy.podatek = zl("90");
        rekord = BazaPIT11(db, ctx.stale, 7, d, ctx.zegar.today());
    }

    db::Value pole(const char* nazwa)
    {
        return ctx.db().scalar(QStringLiteral("SELECT %1 FROM PIT11").arg(QString::fromLatin1(nazwa)));
    }
    // Types into an amount box and leaves it.
    static void wpisz(QLineEdit* p, const QString& tekst)
    {
        windowtest::focusIn(*p);
        p->setText(tekst);
        windowtest::focusOut(*p);
    }
    RekordPIT11 rekord;
};

TEST_F(OknoPIT11, TheRecordIsShownOnBothPages)
{
    frmPIT11 w(ctx, rekord);
    EXPECT_EQ("Wydruk PIT-11", w.windowTitle());
    EXPECT_EQ(240, w.property("tematPomocy").toInt());
    EXPECT_EQ("Urząd Skarbowy Kraków-Podgórze", w.strona0.txtUS->toPlainText());
    EXPECT_EQ(QDate(2002, 1, 1), w.strona0.dtpPracaOd->date());
    EXPECT_FALSE(w.strona0.dtpPracaDo->hasDate());
    EXPECT_TRUE(w.optKoszt[0]->isChecked());
    EXPECT_TRUE(w.strona0.chkPITR->isChecked());
    EXPECT_EQ("30000,00", w.txtPrzychod[0]->text());
    EXPECT_EQ("28800,00", w.txtDochod[0]->text());
    EXPECT_EQ("800,00", w.txtDochod[7]->text());
    EXPECT_EQ("0,00", w.txtPrzychod[1]->text());
    // Razem
    EXPECT_EQ("31000,00", w.txtPrzychod[11]->text());
    EXPECT_EQ("1400,00", w.txtKoszt[5]->text());
    EXPECT_EQ("29600,00", w.txtDochod[10]->text());
    EXPECT_EQ("4090,00", w.txtZaliczka[10]->text());
}

TEST_F(OknoPIT11, LeavingAChangedAmountSavesTheIncomeTable)
{
    frmPIT11 w(ctx, rekord);
    wpisz(w.txtPrzychod[3], "1500");
    EXPECT_EQ(zl("1500"), pole("przy_3").toMoney());
    EXPECT_EQ(zl("1500"), pole("dochod_3").toMoney());
    EXPECT_EQ(Currency(), pole("kup_3").toMoney());
    EXPECT_EQ("1500,00", w.txtPrzychod[3]->text());
    EXPECT_EQ("1500,00", w.txtDochod[2]->text());
    EXPECT_EQ("32500,00", w.txtPrzychod[11]->text());
    EXPECT_EQ("31100,00", w.txtDochod[10]->text());

    w.txtPrzychod[9]->setText("1000");
    wpisz(w.txtKoszt[3], "1200");
    EXPECT_EQ("-200,00", w.txtDochod[8]->text());
    EXPECT_EQ(zl("-200"), pole("dochod_9").toMoney());

    w.txtPrzychod[0]->setText("2000");
    w.txtKoszt[0]->setText("250");
    w.txtPrzychod[1]->setText("100");
    wpisz(w.txtKoszt[1], "50");
    EXPECT_EQ(zl("1800"), pole("dochod_1").toMoney());
    EXPECT_EQ("1800,00", w.txtDochod[0]->text());
}

TEST_F(OknoPIT11, LettersRestoreTheStoredAmountAndShownBoxesStoreNothing)
{
    frmPIT11 w(ctx, rekord);
    w.txtZaliczka[1]->setText("12,5");
    wpisz(w.txtPrzychod[0], "abc");
    EXPECT_EQ("30000,00", w.txtPrzychod[0]->text());
    EXPECT_EQ(zl("30000"), pole("przy_1").toMoney());
    EXPECT_EQ(zl("12,5"), pole("pob_zal_2").toMoney()); // the other boxes are saved

    // the income and "Razem" boxes only show
    for (QLineEdit* p : {w.txtDochod[2], w.txtPrzychod[11]}) {
        wpisz(p, "777");
        EXPECT_EQ("777", p->text());
    }
    EXPECT_EQ(Currency(), pole("dochod_3").toMoney());
    wpisz(w.txtPrzychod[2], "0"); // the next display shows the computed values
    EXPECT_EQ("0,00", w.txtDochod[2]->text());
    EXPECT_EQ("31000,00", w.txtPrzychod[11]->text());

    // leaving a box without typing saves nothing
    ctx.db().exec("UPDATE PIT11 SET przy_4 = ?", {zl("5")});
    windowtest::focusIn(*w.txtPrzychod[5]);
    windowtest::focusOut(*w.txtPrzychod[5]);
    EXPECT_EQ(zl("5"), pole("przy_4").toMoney());
}

// Another desk (here another writer on the file) stores into the form while it is shown. A
// change of the same box refuses this window's save once, in one box naming the form and the
// box's value in the file; the form then shows the file's values with the typed one kept, and
// the next save stores it beside the other desk's changes. A change of another box refuses
// it too (the form's record has no key: every box is compared), without naming a box; the
// next save stores both.
TEST_F(OknoPIT11, AfterARefusalTheFormShowsTheFileAndTheNextSaveStoresTheTypedValue)
{
    const QString coZrobic = QString::fromUtf8(
        "Zapisz ponownie, aby wpisać swoją zmianę w miejsce zmiany innego użytkownika w tym samym polu (jego "
        "zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby zachować jego zmiany.");
    const QString odmowa = QString::fromUtf8("Rekord formularza PIT-11 został zmieniony przez innego użytkownika po "
                                             "odczytaniu. Zmiany nie zostały zapisane.\n");
    frmPIT11 w(ctx, rekord);
    ctx.db().exec("UPDATE PIT11 SET przy_3 = ?, przy_5 = ?, us = 'US Wieliczka'", {zl("2000"), zl("7")});
    dialogs
        .expectMessage(
            odmowa
            + "Inny użytkownik zmienił też pole zmienione tutaj. W bazie jest teraz:\nPrzychód (3. Emerytury - renty "
              "krajowe): "
              "2000,00\n"
            + coZrobic)
        .withTitle("Błąd !");
    wpisz(w.txtPrzychod[3], "1700");
    dialogs.verifyAllUsed();
    EXPECT_EQ("1700", w.txtPrzychod[3]->text());
    EXPECT_EQ("7,00", w.txtPrzychod[5]->text()) << "the file's value in a box left alone";
    EXPECT_EQ(zl("2000"), pole("przy_3").toMoney());

    wpisz(w.txtPrzychod[3], "1700");
    EXPECT_EQ(zl("1700"), pole("przy_3").toMoney());
    EXPECT_EQ(zl("7"), pole("przy_5").toMoney());
    EXPECT_EQ("US Wieliczka", pole("us").toText());

    // a change of another box at each desk: refused once, then both stored
    ctx.db().exec("UPDATE PIT11 SET przy_4 = ?", {zl("5")});
    dialogs
        .expectMessage(odmowa
                       + "Zapisz ponownie, aby wpisać swoje zmiany w miejsce zmian innego użytkownika w tych samych "
                         "polach (jego zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby "
                         "zachować jego zmiany.")
        .withTitle("Błąd !");
    wpisz(w.txtPrzychod[3], "1500");
    dialogs.verifyAllUsed();
    EXPECT_EQ(zl("1700"), pole("przy_3").toMoney());
    wpisz(w.txtPrzychod[3], "1500");
    EXPECT_EQ(zl("1500"), pole("przy_3").toMoney());
    EXPECT_EQ(zl("5"), pole("przy_4").toMoney());
}

TEST_F(OknoPIT11, TheFirstPageReachesTheTableWithTheNextSave)
{
    frmPIT11 w(ctx, rekord);
    w.optKoszt[1]->click();
    windowtest::focusOut(*w.optKoszt[1]);
    w.strona0.chkPITR->click();
    windowtest::focusOut(*w.strona0.chkPITR);
    w.strona0.txtSklUb->setText("x");
    windowtest::focusOut(*w.strona0.txtSklUb);
    w.strona0.txtSklPobrane->setText("55,5");
    windowtest::focusOut(*w.strona0.txtSklPobrane);
    EXPECT_EQ("x", pole("kuz1").toText()); // not yet in the table
    wpisz(w.txtPrzychod[2], "1");
    EXPECT_EQ("", pole("kuz1").toText());
    EXPECT_EQ("x", pole("kuz2").toText());
    EXPECT_EQ("", pole("kuz3").toText());
    EXPECT_EQ(" ", pole("pitrtak").toText());
    EXPECT_EQ("x", pole("pitrnie").toText());
    EXPECT_EQ(Currency(), pole("Skladki").toMoney()); // "x" kept the field
    EXPECT_EQ(zl("55,5"), pole("skl_pob").toMoney());
}

TEST_F(OknoPIT11, AFailedWriteIsReportedAndTheTypedTextsStay)
{
    frmPIT11 w(ctx, rekord);
    ctx.db().exec("CREATE TRIGGER odmowa BEFORE UPDATE ON PIT11 BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    dialogs.expectMessageStartingWith("Rekord formularza PIT-11 nie został zapisany").withIcon(ui::Icon::Critical);
    w.txtPrzychod[4]->setText("44");
    wpisz(w.txtPrzychod[3], "33");
    EXPECT_EQ("33", w.txtPrzychod[3]->text());
    EXPECT_EQ("44", w.txtPrzychod[4]->text());
    EXPECT_EQ(Currency(), pole("przy_3").toMoney());
}

TEST_F(OknoPIT11, TheEntryReportsRowsLeftOutAndOpensOnTheRebuiltRecord)
{
    testtax::miesiac(ctx.db(), 2002, 3);
    ctx.db().exec("UPDATE PLACE SET akt_sp = 1, br_sp = 1");
    for (const char* t : {"PLA", "PLB", "PLS", "PLD"})
        for (const char* l : {"A", "B"})
            if (QString::fromLatin1(t) != "PLS" || QString::fromLatin1(l) == "A")
                ctx.db().exec("INSERT INTO " + QString::fromLatin1(t) + "200203 (PRC_ID, LISTA) VALUES (7, ?)", {l});
    ctx.db().exec("UPDATE PLS200203 SET SP_1 = ?", {zl("2500")});
    ctx.AnalizaPIT11Prc = 7;
    ctx.AnalizaPIT11OdRok = 2002;
    ctx.AnalizaPIT11OdMies = 1;
    ctx.AnalizaPIT11DoRok = 2002;
    ctx.AnalizaPIT11DoMies = 12;
    dialogs.expectMessage("CRITICAL ERROR !!! Brak rekordu PLS").withIcon(ui::Icon::Critical);
    QString przychod;
    dialogs.expectWindow("frmPIT11", [&](QDialog& d) {
        przychod = static_cast<frmPIT11&>(d).txtPrzychod[0]->text();
        d.reject();
    });
    PokazPIT11(ctx);
    EXPECT_EQ("2500,00", przychod);
    EXPECT_EQ(zl("2500"), pole("przy_1").toMoney());

    // a failure while gathering is reported and no window opens
    // neither the desk's record nor the file's table
    ctx.db().exec("DROP TABLE temp.PIT11");
    ctx.db().exec("DROP TABLE main.PIT11");
    dialogs.expectMessageStartingWith("Operacja nie została wykonana").withIcon(ui::Icon::Critical);
    PokazPIT11(ctx);
}

// The structure's update after the form was opened at this desk reads and alters the file's
// table, never the desk's own record; the next opening makes the desk's record again from
// the file's table as it is then, its rows as the file holds them.
TEST_F(OknoPIT11, TheStructuresUpdateAfterTheFormAltersTheFilesTable)
{
    QTemporaryDir pliki;
    ASSERT_TRUE(pliki.isValid());
    dialogs.expectMessage(QStringLiteral("Pliki: Tabele.rec i Pola.rec zostały zapisane."));
    core::PobierzStruktureBazy(*testdb::full(), dialogs, pliki.path());
    teststruktura::zmienWPliku(pliki.path(), QStringLiteral("PIT11"), QStringLiteral("us"), QStringLiteral("TEXT"),
                               200);
    const auto typ = [&](const char* schemat) {
        return ctx.db()
            .scalar(QStringLiteral("SELECT type FROM pragma_table_info('PIT11', ?) WHERE name = 'us'"),
                    {QString::fromLatin1(schemat)})
            .toText();
    };
    ASSERT_EQ("TEXT(130)", typ("temp")) << "the desk's record made by the opening";
    ctx.db().exec("INSERT INTO main.PIT11 (Nazwisko) VALUES ('z pliku')");
    dialogs.expectQuestion(QStringLiteral("Czy pokazać plik z raportem aktualizacji bazy danych ?"), false);
    core::AktualizujBaze(ctx.db(), dialogs, pliki.path(), QDateTime(QDate(2002, 2, 1), QTime(12, 0)), {});
    dialogs.verifyAllUsed();
    EXPECT_EQ("TEXT(200)", typ("main"));
    EXPECT_EQ("", typ("temp")) << "no record of the desk until the form needs it";
    rekord = BazaPIT11(ctx.db(), ctx.stale, 7, DanePIT11{}, ctx.zegar.today());
    EXPECT_EQ("TEXT(200)", typ("temp"));
    EXPECT_EQ("Kowalski", pole("Nazwisko").toText()) << "the file's row rewritten in the desk's record";
    EXPECT_EQ(0, ctx.db().scalar("SELECT COUNT(*) FROM main.PIT11 WHERE Nazwisko = 'Kowalski'").toInt());
}

TEST(UkladyPIT11, BoxesOfBothPages)
{
    const auto pola = [](const report::Report& r) {
        std::map<QString, QRect> p;
        for (const report::Item& i : r.sections.front().items)
            if (i.kind == report::ItemKind::Field)
                p[i.name] = i.rect;
        return p;
    };
    const auto p1 = pola(dtrPIT11());
    const auto p2 = pola(dtrPIT11_2());
    EXPECT_EQ(34u, p1.size());
    EXPECT_EQ(47u, p2.size());
    EXPECT_EQ(QRect(566, 7146, 9591, 696), p1.at("txtNAZWA"));
    EXPECT_EQ(QRect(7086, 2996, 1668, 240), p2.at("txtDOCHOD_1"));
    EXPECT_EQ(QRect(8844, 2996, 1383, 240), p2.at("txtPOB_ZAL_1"));
    EXPECT_EQ(QRect(3969, 8053, 1611, 240), p2.at("txtPRZY_10"));
    EXPECT_EQ(0u, p2.count("txtKUP_2") + p2.count("txtKUP_10"));
    EXPECT_EQ(QSize(10350, 14856), QSize(dtrPIT11_2().width, dtrPIT11_2().sections.front().height));
    EXPECT_EQ(14685, dtrPIT11().sections.front().height);
    EXPECT_EQ("PIT-11 (strona 1)", dtrPIT11().caption);
    for (const report::Item& i : dtrPIT11().sections.front().items)
        if (i.name == "txtPOCZTA" || i.name == "txtNIP")
            EXPECT_EQ(i.name == "txtNIP" ? 11.25 : 8.25, i.font->size) << i.name.toStdString();
}

TEST_F(OknoPIT11, PrintingShowsTheEditedOfficeAndTheTotalsOfTheForm)
{
    // costs of rows 2 and 10 have no box but count in SKUP; line 1a counts in SPRZY only
    ctx.db().exec("UPDATE PIT11 SET kup_2 = ?, kup_10 = ?, przy_1a = ?, kup_1a = ?, do_d = NULL",
                  {zl("3"), zl("4"), zl("100"), zl("50")});
    auto zapisany = CzytajPIT11(ctx.db());
    frmPIT11 w(ctx, *zapisany);
    w.strona0.txtUS->setPlainText("Drugi Urząd Skarbowy w Krakowie");
    windowtest::focusOut(*w.strona0.txtUS);
    dialogs.expectQuestion(Strona1, true).withIcon(ui::Icon::Question);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion(Strona2, true);
    dialogs.expectQuestion(NaPewno, true);
    w.ui.Command3->click();
    ASSERT_EQ(2u, drukarka->wydruki.size());
    EXPECT_EQ(report::PageRange::firstPage(), drukarka->wydruki[0].zakres);
    const QStringList t1 = testsupport::teksty(wydrukowane(0).pages.at(0));
    EXPECT_TRUE(t1.contains("Drugi Urząd Skarbowy w Krakowie")) << t1.join('|').toStdString();
    EXPECT_TRUE(t1.contains("01-01-2002"));
    const QString nbsp(QChar(0x00A0));
    const QStringList t2 = testsupport::teksty(wydrukowane(1).pages.at(0));
    EXPECT_TRUE(t2.contains("31" + nbsp + "100,00")) << t2.join('|').toStdString(); // SPRZY
    EXPECT_TRUE(t2.contains("1" + nbsp + "457,00"));                                // SKUP
    EXPECT_TRUE(t2.contains("29" + nbsp + "600,00"));                               // SDOCHOD, no 1a
    EXPECT_TRUE(t2.contains("4" + nbsp + "090,00"));                                // SPOB_ZAL
    EXPECT_TRUE(t2.contains("01-02-2002"));
    testreport::expectDumpFile(report::dump(wydrukowane(0)), QStringLiteral("dtrPIT11.txt"));
    testreport::expectDumpFile(report::dump(wydrukowane(1)), QStringLiteral("dtrPIT11_2.txt"));
}

TEST_F(OknoPIT11, NoToBothPagesPrintsNothingButTheRecordIsCommitted)
{
    frmPIT11 w(ctx, rekord);
    w.strona0.txtImie->setText("Ewa");
    windowtest::focusOut(*w.strona0.txtImie);
    dialogs.expectQuestion(Strona1, false);
    dialogs.expectQuestion(Strona2, false);
    w.ui.Command3->click();
    EXPECT_TRUE(drukarka->wydruki.empty());
    EXPECT_EQ("Ewa", pole("Imie").toText());
}

TEST_F(OknoPIT11, WithThePicturesTheFieldsPrintOverThem)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("Formularze"));
    for (const char* nazwa : {"Formularze/PIT11_1.png", "Formularze/PIT11_2.png"}) {
        QImage obraz(163, 235, QImage::Format_RGB32);
        obraz.fill(Qt::white);
        ASSERT_TRUE(obraz.save(folder.filePath(nazwa)));
    }
    frmPIT11 w(ctx, rekord);
    dialogs.expectQuestion(Strona1, true);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion(Strona2, true);
    dialogs.expectQuestion(NaPewno, true);
    w.ui.Command3->click();
    ASSERT_EQ(2u, drukarka->wydruki.size());
    testreport::expectDumpFile(report::dump(wydrukowane(0)), QStringLiteral("dtrPIT11-obraz.txt"));
    testreport::expectDumpFile(report::dump(wydrukowane(1)), QStringLiteral("dtrPIT11_2-obraz.txt"));
}

} // namespace
