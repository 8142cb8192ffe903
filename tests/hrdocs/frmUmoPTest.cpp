/*
 * Drives the contract register frmUmoP, which lists the UMOP rows of every employee, through its
 * widgets, with scripted dialogs and a test printer. SetUp gives the context a fresh full
 * database, the scripted dialogs and a data environment, and adds work location 3. `umowa` inserts
 * a complete contract with its derived texts already filled, and `pole` reads a column back. Tests
 * edit boxes, click rows, buttons or the close box, and check UMOP and the widgets. The window
 * saves the contract on show by its key before another is shown, on close, and before the picker,
 * the location window or printing. Printing uses a fixed print date.
 */
#include "hrdocs/ui/frmUmoP.h"

#include "ZrzutWydruku.h"

#include "core/AppContext.h"
#include "employees/Pracownicy.h"
#include "employees/UstawPracownika.h"
#include "report/Pages.h"
#include "report/PreviewDialog.h"
#include "report/PrintSequence.h"
#include "support/DrukarkaTestowa.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

using hrdocs::frmUmoP;

// Turns a text amount into a currency Value; it dereferences the parse result, so only texts that
// parse are passed.
db::Value zl(const char* t) { return db::Value(*Currency::parse(QString::fromUtf8(t))); }

class OknoUmow : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        // The database is set first because the data environment is built from ctx.db().
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
        // Location 3 has a Null nr_lokalu, which the printout test relies on.
        db().exec("INSERT INTO M_PRACY (MP_ID, Nazwa, linia_1, linia_2, ulica, nr_domu, nr_lokalu, Kod, miasto) "
                  "VALUES (3, 'Biuro', 'Biuro rachunkowe', 'pokój 12', 'Długa', '7', NULL, '26-600', 'Radom')");
    }
    db::Database& db() { return ctx.db(); }

    // Contract `um` of employee `prc`, with the fields given over a plain row.
    void umowa(int prc, int um, const QString& imie, const QString& naz, const db::Value& mp = 3,
               const db::Value& dataUmowy = QDate(2024, 3, 5))
    {
        // Work location 3 is the default, and a Null contract date leaves the list's date column
        // empty.
        db().exec("INSERT INTO UMOP (prc_id, um_id, Imie_1, Naz, ulica, nr_domu, nr_miesz, Kod, miasto, data_umowy, "
                  "umowa_od, etat, etat2, placa_zas, mp_id, zawod_2, specjaln, regon, ekd, nazwafirmy, warzatr, "
                  "najakiczas, etatstr, Slownie, data_zatr) VALUES (?, ?, ?, ?, 'Polna', '5', NULL, '00-001', "
                  "'Radom', ?, '2024-03-01', 1, 2, ?, ?, 'księgowa', 'płace', '012345678', '7412', 'Morwik Radom', "
                  "'praca zdalna', 'na czas nieokreślony od 01-03-2024', ' 1/ 2 pełnego wymiaru czasu pracy', "
                  "'dwa tysiące pięćset złotych zero groszy', '2024-03-04')",
                  {prc, um, imie, naz, dataUmowy, zl("2500"), mp});
    }
    db::Value pole(int prc, int um, const QString& nazwa)
    {
        return db().scalar(QString("SELECT %1 FROM UMOP WHERE prc_id = ? AND um_id = ?").arg(nazwa), {prc, um});
    }

    std::unique_ptr<frmUmoP> otworz() { return std::make_unique<frmUmoP>(ctx, druk); }

    // A missing widget fails the test without stopping it and gives a null pointer.
    template <class T = QWidget>
    static T* c(QWidget& w, const QString& nazwa)
    {
        T* x = w.findChild<T*>(nazwa);
        EXPECT_NE(nullptr, x) << nazwa.toStdString();
        return x;
    }
    // Each row is given as "employee|NAME|contract date".
    static QStringList wiersze(QWidget& w)
    {
        QStringList out;
        auto* l = c<QTreeWidget>(w, "lvwLista");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << QStringList{l->topLevelItem(i)->text(0), l->topLevelItem(i)->text(1), l->topLevelItem(i)->text(2)}
                       .join('|');
        return out;
    }
    static void kliknij(QWidget& w, int wiersz)
    {
        auto* l = c<QTreeWidget>(w, "lvwLista");
        l->setCurrentItem(l->topLevelItem(wiersz));
    }
    // The window's close box.
    static void krzyzyk(QDialog& w)
    {
        w.show();
        w.close();
    }
    // Moving the focus out runs the leave rule of the box.
    static void opusc(QWidget* k) { windowtest::focusOut(*k); }
    // The preview expected next; its pages' texts go to `teksty`, its dump to `zrzut`.
    void podglad(QStringList* teksty, QString* zrzut = nullptr)
    {
        // The pointers are captured by value, and the handler runs only when the print button
        // opens the preview, so the caller's objects must live until then. accept() closes the
        // preview so the click returns.
        dialogs.expectWindow("PreviewDialog", [=](QDialog& okno) {
            const report::PageSet& strony = dynamic_cast<report::PreviewDialog&>(okno).pages();
            for (const report::Page& s : strony.pages)
                for (const report::Primitive& p : s.items)
                    if (const auto* t = std::get_if<report::TextPrim>(&p))
                        *teksty << t->text;
            if (zrzut)
                *zrzut = report::dump(strony);
            okno.accept();
        });
    }

    core::AppContext ctx;
    testsupport::DrukarkaTestowa drukarka;
    // The print date is fixed here, so the printed date line and a new contract's data_umowy are
    // known.
    report::PrintServices druk{dialogs, drukarka, QDate(2024, 6, 7), QString()};
};

// Rows are ordered by employee and then contract number. Names are trimmed, uppercased and joined
// with a blank, and a Null contract date leaves its column empty. The last row is shown.
TEST_F(OknoUmow, ListsEveryContractAndShowsTheClickedOne)
{
    umowa(5, 1, "Jan", "Kowal", 3, db::null);
    umowa(4, 2, " Anna", "Nowak ");
    umowa(4, 1, "Ola", "Łęcka");
    auto w = otworz();
    EXPECT_EQ((QStringList{"4|OLA ŁĘCKA|05-03-2024", "4|ANNA NOWAK|05-03-2024", "5|JAN KOWAL|"}), wiersze(*w));
    // the last row is shown
    EXPECT_EQ("Kowal", c<QLineEdit>(*w, "txtNazwisko")->text());
    EXPECT_EQ(std::optional(frmUmoP::Klucz{5, 1}), w->Pokazana());
    EXPECT_FALSE(c<ui::OptionalDateEdit>(*w, "dtpDataZawarcia")->hasDate());

    kliknij(*w, 0);
    EXPECT_EQ("Łęcka", c<QLineEdit>(*w, "txtNazwisko")->text());
    EXPECT_EQ("1", c<QLineEdit>(*w, "txtEtat1")->text());
    EXPECT_EQ("2500,00", c<QLineEdit>(*w, "txtPlacaZas")->text());
    // The combo shows each entry as "id. name".
    EXPECT_EQ("3. Biuro", c<QComboBox>(*w, "cboMP")->currentText());
    EXPECT_EQ(QDate(2024, 3, 5), c<ui::OptionalDateEdit>(*w, "dtpDataZawarcia")->date());
    EXPECT_FALSE(w->Zmiana);
}

// Each case types a text and leaves the box. A non-number in etat becomes 1, and "1.5" in etat2
// becomes 1, while "0,5" stays as it is. A non-number pay becomes 0, and pay is rounded to two
// places, so "12,345" gives "12,35". Empty boxes stay empty.
TEST_F(OknoUmow, LeaveRulesCorrectTheNumberBoxes)
{
    umowa(1, 1, "Jan", "Kowal");
    auto w = otworz();
    const struct {
        const char* pole;
        const char* wpisane;
        const char* poWyjsciu;
    } przypadki[] = {
        {"txtEtat1", "x", "1"},
        {"txtEtat1", "", ""},
        {"txtEtat2", "1.5", "1"},
        {"txtEtat2", "0,5", "0,5"},
        {"txtPlacaZas", "x", "0"},
        {"txtPlacaZas", "12,345", "12,35"},
        {"txtPlacaZas", "2500", "2500,00"},
        {"txtPlacaZas", "", ""},
    };
    for (const auto& p : przypadki) {
        auto* pole = c<QLineEdit>(*w, p.pole);
        pole->setText(p.wpisane);
        opusc(pole);
        EXPECT_EQ(QString::fromUtf8(p.poWyjsciu), pole->text()) << p.pole << " " << p.wpisane;
    }
    // the boxes as the last rows left them: empty boxes store Null, which the derived texts
    // read as nothing
    krzyzyk(*w);
    // The last cases left etat1 and pay empty and etat2 at "0,5". Stored, that gives Null etat and
    // pay, an empty amount in words, and "/ .5".
    EXPECT_TRUE(pole(1, 1, "placa_zas").isNull());
    EXPECT_EQ(db::Value(""), pole(1, 1, "Slownie"));
    EXPECT_TRUE(pole(1, 1, "etat").isNull());
    EXPECT_EQ(db::Value("/ .5 pełnego wymiaru czasu pracy"), pole(1, 1, "etatstr"));
}

// Closing runs the leave rules of boxes that still hold focus, so "abc" is stored as 0 and the
// empty etat1 gives "/ 2".
TEST_F(OknoUmow, TheRulesRunBeforeTheSaveOfAClose)
{
    umowa(1, 1, "Jan", "Kowal");
    auto w = otworz();
    c<QLineEdit>(*w, "txtPlacaZas")->setText("abc"); // focus never left the box
    c<QLineEdit>(*w, "txtEtat1")->setText("");
    krzyzyk(*w);
    EXPECT_EQ(zl("0"), pole(1, 1, "placa_zas"));
    EXPECT_EQ(db::Value("/ 2 pełnego wymiaru czasu pracy"), pole(1, 1, "etatstr"));
}

// reject saves the edits, and the derived texts are rebuilt: an end date turns the term into a
// fixed one, and 3000 is spelled out.
TEST_F(OknoUmow, AnEditIsSavedByTheCloseBoxWithItsDerivedTexts)
{
    umowa(1, 1, "Jan", "Kowal");
    auto w = otworz();
    c<QLineEdit>(*w, "txtNazwisko")->setText("Kowalski");
    c<ui::OptionalDateEdit>(*w, "dtpUmowaDo")->setDate(QDate(2024, 12, 31));
    c<QLineEdit>(*w, "txtPlacaZas")->setText("3000");
    w->reject();
    EXPECT_EQ(db::Value("Kowalski"), pole(1, 1, "Naz"));
    EXPECT_EQ(db::Value("na czas określony od 01-03-2024 do 31-12-2024"), pole(1, 1, "najakiczas"));
    EXPECT_EQ(db::Value("trzy tysiące złotych zero groszy"), pole(1, 1, "Slownie"));
    // After saving, the window closes the shared rsUmowyOPrace.
    EXPECT_FALSE(ctx.rs.rsUmowyOPrace.isOpen());
}

// Typing 250 characters stops at 200, and pasting 30 after 190 keeps only the first 10. Both texts
// are stored as shown.
TEST_F(OknoUmow, OtherTermsAndTheFirmsNameTakeAtMost200Characters)
{
    umowa(1, 1, "Jan", "Kowal");
    auto w = otworz();
    w->show();
    for (const char* nazwa : {"txtInneWarunki", "txtNazwaFirmy"}) {
        auto* t = c<QPlainTextEdit>(*w, nazwa);
        t->setFocus();
        t->selectAll();
        windowtest::typeText(*t, QString(250, 'x'));
        EXPECT_EQ(QString(200, 'x'), t->toPlainText()) << nazwa;
        // a paste of a longer text is cut alike
        t->setPlainText(QString(190, 'y'));
        t->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QString(30, 'z'));
        QTest::keySequence(t, QKeySequence::Paste);
        EXPECT_EQ(QString(190, 'y') + QString(10, 'z'), t->toPlainText()) << nazwa;
    }
    w->reject();
    EXPECT_EQ(db::Value(QString(190, 'y') + QString(10, 'z')), pole(1, 1, "warzatr"));
    EXPECT_EQ(db::Value(QString(190, 'y') + QString(10, 'z')), pole(1, 1, "nazwafirmy"));
}

// The unparsable "pół" becomes 1 when the contract is saved, and 1 over 1 reads "1 etat". Employee
// 4's row is not touched.
TEST_F(OknoUmow, ClickingAnotherContractSavesTheShownOneByItsKey)
{
    umowa(4, 1, "Ola", "Łęcka");
    umowa(5, 1, "Jan", "Kowal");
    auto w = otworz();
    c<QLineEdit>(*w, "txtImie")->setText("Janusz");
    c<QLineEdit>(*w, "txtEtat2")->setText("pół"); // the focus never left the box
    kliknij(*w, 0);
    EXPECT_EQ(db::Value("Janusz"), pole(5, 1, "Imie_1"));
    EXPECT_EQ(db::Value(1.0), pole(5, 1, "etat2"));
    EXPECT_EQ(db::Value("1 etat"), pole(5, 1, "etatstr"));
    EXPECT_EQ(db::Value("Ola"), pole(4, 1, "Imie_1"));
    EXPECT_EQ("Ola", c<QLineEdit>(*w, "txtImie")->text());
}

// Command1 saves the contract on show, opens the location window and reloads the combo. The combo
// then holds both locations and the empty entry, and still selects 3. The reload does not count as
// an edit.
TEST_F(OknoUmow, WorkLocationButtonSavesAndShowsTheStoredLocationAmongTheNewEntries)
{
    umowa(1, 1, "Jan", "Kowal");
    auto w = otworz();
    c<QLineEdit>(*w, "txtNazwisko")->setText("Kowalski");
    dialogs.expectWindow("frmMPRACY", [this](QDialog& d) {
        db().exec("INSERT INTO M_PRACY (MP_ID, Nazwa) VALUES (1, 'Sklep')");
        d.reject();
    });
    c<QPushButton>(*w, "Command1")->click();
    EXPECT_EQ(db::Value("Kowalski"), pole(1, 1, "Naz"));
    auto* mp = c<QComboBox>(*w, "cboMP");
    EXPECT_EQ(3, mp->count());
    EXPECT_EQ("3. Biuro", mp->currentText());
    EXPECT_EQ("Kowalski", c<QLineEdit>(*w, "txtNazwisko")->text());
    EXPECT_FALSE(w->Zmiana);
}

// Location 99 does not exist, so nothing is selected and the save stores 0. The other contract
// keeps 3.
TEST_F(OknoUmow, UnknownWorkLocationLeavesTheComboEmptyAndSavesZero)
{
    umowa(1, 1, "Anna", "A", 3);
    umowa(1, 2, "Beata", "B", 99);
    auto w = otworz();
    kliknij(*w, 0);
    auto* mp = c<QComboBox>(*w, "cboMP");
    ASSERT_EQ("3. Biuro", mp->currentText());
    kliknij(*w, 1);
    EXPECT_EQ(-1, mp->currentIndex());
    EXPECT_EQ("", mp->currentText());
    c<QLineEdit>(*w, "txtImie")->setText("Bożena");
    krzyzyk(*w);
    EXPECT_EQ(db::Value(0), pole(1, 2, "mp_id"));
    EXPECT_EQ(db::Value(3), pole(1, 1, "mp_id"));
}

// No keeps both rows. Yes deletes the contract on show, the last row, without saving its edit, and
// shows the remaining one. Deleting the last contract empties the list and disables editing and
// printing, while New, Back, the location button and the list stay enabled.
TEST_F(OknoUmow, DeleteAsksAndDropsTheEditsOfTheDeletedContract)
{
    umowa(1, 1, "Anna", "A");
    umowa(1, 2, "Beata", "B");
    auto w = otworz();
    c<QLineEdit>(*w, "txtNazwisko")->setText("Zmieniona");

    dialogs.expectQuestion("Czy na pewno usunąć zaznaczoną umowę o pracę ?", false);
    c<QPushButton>(*w, "cmdUsun")->click();
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM UMOP").toInt());

    dialogs.expectQuestion("Czy na pewno usunąć zaznaczoną umowę o pracę ?", true);
    c<QPushButton>(*w, "cmdUsun")->click();
    EXPECT_EQ(db::Value(1), db().scalar("SELECT COUNT(*) FROM UMOP"));
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM UMOP WHERE Naz = 'Zmieniona'").toInt());
    EXPECT_EQ("A", c<QLineEdit>(*w, "txtNazwisko")->text());

    dialogs.expectQuestion("Czy na pewno usunąć zaznaczoną umowę o pracę ?", true);
    c<QPushButton>(*w, "cmdUsun")->click();
    EXPECT_TRUE(wiersze(*w).isEmpty());
    EXPECT_EQ("", c<QLineEdit>(*w, "txtNazwisko")->text());
    for (const char* k : {"cmdUsun", "cmdDrukuj", "txtNazwisko", "txtInfo", "dtpUmowaOd", "cboMP"})
        EXPECT_FALSE(c(*w, k)->isEnabled()) << k;
    for (const char* k : {"cmdNowy", "cmdPowrot", "Command1", "lvwLista"})
        EXPECT_TRUE(c(*w, k)->isEnabled()) << k;
    krzyzyk(*w);
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM UMOP").toInt());
}

// The shared recordsets are set to employee 5. New first saves the pending edit, and cancelling
// the picker adds nothing. Picking 009 creates contract 1 for employee 9, dated with the print
// date and with "1 etat" from his 1 over 1. Afterwards the shared recordsets still stand on 5.
TEST_F(OknoUmow, NewContractComesFromThePickedEmployeeAndLeavesTheSharedRecordsets)
{
    testprac::dodaj(db(), {5, "Pięć"});
    testprac::dodaj(db(), {9, "Dziewięć"});
    db().exec("UPDATE PRACPR SET etat = 1, etat2 = 1, placa_zas = ?, mp_id = 3 WHERE PRC_ID = 9", {zl("2500")});
    testprac::otworz(db(), ctx.rs);
    ASSERT_EQ(employees::UstawStatus::Found, employees::UstawPracownika(ctx.rs, 5));
    umowa(12, 1, "Jan", "Kowal");
    auto w = otworz();
    c<QLineEdit>(*w, "txtImie")->setText("Janek"); // saved before the picker opens

    dialogs.expectWindow("frmWybPr", [](QDialog& p) { p.reject(); });
    c<QPushButton>(*w, "cmdNowy")->click();
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM UMOP").toInt());
    EXPECT_EQ(db::Value("Janek"), pole(12, 1, "Imie_1"));

    dialogs.expectWindow("frmWybPr", [](QDialog& p) {
        auto* l = p.findChild<QTreeWidget*>("lvwLista");
        l->setCurrentItem(l->findItems("009", Qt::MatchExactly, 0).value(0));
        p.findChild<QPushButton*>("cmdWybierz")->click();
    });
    c<QPushButton>(*w, "cmdNowy")->click();
    EXPECT_EQ(db::Value("Dziewięć"), pole(9, 1, "Naz"));
    EXPECT_EQ(db::Value(QDate(2024, 6, 7)), pole(9, 1, "data_umowy"));
    EXPECT_EQ(db::Value("1 etat"), pole(9, 1, "etatstr"));
    // the list shows its last row, employee 12's contract, not the new one
    EXPECT_EQ((QStringList{"9|JAN DZIEWIĘĆ|07-06-2024", "12|JANEK KOWAL|05-03-2024"}), wiersze(*w));
    EXPECT_EQ(std::optional(frmUmoP::Klucz{12, 1}), w->Pokazana());
    EXPECT_EQ(5, ctx.rs.rsPRACDP.integer("PRC_ID"));
    EXPECT_EQ(5, ctx.rs.rsPRACPR.integer("PRC_ID"));
}

// Choosing the last, empty combo entry and printing saves first, storing the name and mp_id 0, and
// then refuses. The contract with unknown location 99 is refused too, so nothing reaches the
// printer.
TEST_F(OknoUmow, PrintingRefusesAContractWithoutAWorkLocationAfterSavingIt)
{
    umowa(1, 1, "Anna", "A", 3);
    umowa(1, 2, "Beata", "B", 99);
    auto w = otworz();
    kliknij(*w, 0);
    c<QLineEdit>(*w, "txtNazwisko")->setText("Nowa");
    auto* mp = c<QComboBox>(*w, "cboMP");
    mp->setCurrentIndex(mp->count() - 1); // the empty entry
    dialogs.expectMessage("Miejsce pracy jest puste. Nie można wydrukować umowy o pracę.")
        .withIcon(ui::Icon::Exclamation);
    c<QPushButton>(*w, "cmdDrukuj")->click();
    EXPECT_EQ(db::Value("Nowa"), pole(1, 1, "Naz"));
    EXPECT_EQ(db::Value(0), pole(1, 1, "mp_id"));

    kliknij(*w, 1);
    dialogs.expectMessage("Miejsce pracy jest puste. Nie można wydrukować umowy o pracę.")
        .withIcon(ui::Icon::Exclamation);
    c<QPushButton>(*w, "cmdDrukuj")->click();
    EXPECT_EQ(0u, drukarka.wydruki.size());
}

// When printing without preview is set, a question comes first: No prints nothing, and Yes prints
// once.
TEST_F(OknoUmow, DirectPrintAsksFirst)
{
    umowa(1, 1, "Anna", "A");
    ctx.stale.DrukResztaBezPodgladu = true;
    auto w = otworz();
    dialogs.expectQuestion("Czy na pewno drukować ?", false);
    c<QPushButton>(*w, "cmdDrukuj")->click();
    EXPECT_EQ(0u, drukarka.wydruki.size());
    dialogs.expectQuestion("Czy na pewno drukować ?", true);
    c<QPushButton>(*w, "cmdDrukuj")->click();
    EXPECT_EQ(1u, drukarka.wydruki.size());
}

// Each click moves printing to that row's contract, and only its name appears on the page.
TEST_F(OknoUmow, EachListRowPrintsItsOwnContract)
{
    umowa(4, 1, "Ola", "Łęcka");
    umowa(5, 1, "Jan", "Kowal");
    auto w = otworz();
    for (int wiersz : {0, 1}) {
        kliknij(*w, wiersz);
        QStringList teksty;
        podglad(&teksty);
        c<QPushButton>(*w, "cmdDrukuj")->click();
        EXPECT_EQ(wiersz == 0, teksty.contains("Ola Łęcka")) << wiersz;
        EXPECT_EQ(wiersz == 1, teksty.contains("Jan Kowal")) << wiersz;
    }
}

// MiastoDok gives the place in the date line. The texts are checked one by one, and then the whole
// dump is compared with its file.
TEST_F(OknoUmow, PrintoutMatchesItsLayout)
{
    umowa(4, 1, "Ola", "Łęcka");
    ctx.stale.MiastoDok = "Radom";
    auto w = otworz();
    QStringList teksty;
    QString zrzut;
    podglad(&teksty, &zrzut);
    c<QPushButton>(*w, "cmdDrukuj")->click();
    // a Null flat number leaves its own part empty, not the whole line
    for (const char* t : {"012345678 - 7412", "Ola Łęcka", "Polna 5/", "00-001 Radom", "Długa 7/", "26-600 Radom",
                          "Radom, dnia 07-06-2024"})
        EXPECT_TRUE(teksty.contains(QString::fromUtf8(t))) << t;

    porownajZPlikiem(zrzut, "dtrUMOP.txt");
}

// Checks where the firm and other-terms texts are drawn. Wydruk gathers the lines of the two
// boxes, the bottom of each, and the tops of the label "a" and of the line "2. Dzień rozpoczęcia
// pracy:", which stand below them. Each box is found by its left edge, and the firm's box also by
// its width, with a top inside a band that ends where the following label stands.
TEST_F(OknoUmow, TheFirmAndTheOtherTermsPrintWholeWithinTheirBoxesAndTheBoxesBelowKeepTheirPlaces)
{
    umowa(4, 1, "Ola", "Łęcka");
    // Where a printout puts each text: its lines, and the top of the boxes below.
    struct Wydruk {
        QStringList firma, warunki;
        int dolFirmy = 0, dolWarunkow = 0, gornaA = 0, gornaDnia = 0;
    };
    auto w = otworz();
    // Every UMOP row is updated, and there is only one, before each print through the preview.
    const auto drukuj = [&](const QString& firma, const QString& warunki) {
        db().exec("UPDATE UMOP SET nazwafirmy = ?, warzatr = ?", {firma, warunki});
        Wydruk d;
        dialogs.expectWindow("PreviewDialog", [&](QDialog& okno) {
            const report::PageSet& strony = dynamic_cast<report::PreviewDialog&>(okno).pages();
            EXPECT_EQ(1u, strony.pages.size());
            for (const report::Primitive& p : strony.pages.at(0).items) {
                const auto* t = std::get_if<report::TextPrim>(&p);
                if (!t)
                    continue;
                // No text may be clipped or run over its box.
                EXPECT_FALSE(t->clipped) << t->text.toStdString();
                EXPECT_FALSE(t->overflow) << t->text.toStdString();
                const int dol = t->rect.top() + t->rect.height();
                if (t->text == "a")
                    d.gornaA = t->rect.top();
                else if (t->text == "2. Dzień rozpoczęcia pracy:")
                    d.gornaDnia = t->rect.top();
                else if (t->rect.left() == 1440 && t->rect.width() == 9026 && t->rect.top() > 4390
                         && t->rect.top() < 5240) {
                    d.firma << t->text;
                    d.dolFirmy = dol;
                } else if (t->rect.left() == 1740 && t->rect.top() > 10340 && t->rect.top() < 11540) {
                    d.warunki << t->text;
                    d.dolWarunkow = dol;
                }
            }
            okno.accept();
        });
        c<QPushButton>(*w, "cmdDrukuj")->click();
        return d;
    };
    // Short texts take one line each, and the labels below stand at their places.
    const Wydruk krotki = drukuj("Morwik Radom", "praca zdalna");
    EXPECT_EQ(QStringList{"Morwik Radom"}, krotki.firma);
    EXPECT_EQ(QStringList{"praca zdalna"}, krotki.warunki);
    EXPECT_EQ(5240, krotki.gornaA);
    EXPECT_EQ(11540, krotki.gornaDnia);

    const QString zdanie = QStringLiteral(
        "Pracownik wykonuje pracę zdalnie w dniach ustalonych z przełożonym, korzysta z własnego sprzętu za "
        "ekwiwalentem i odpowiada za ochronę danych osobowych zgodnie z regulaminem pracy zdalnej w firmie.");
    // The sentence must fit the 200-character limit so that it is printed whole.
    ASSERT_LE(zdanie.size(), 200);
    const struct {
        const char* nazwa;
        QString tekst;
    } przypadki[] = {
        {"200 letters without a blank", QString(200, QLatin1Char('x'))},
        {"200 of the widest capital", QString(200, QLatin1Char('W'))},
        {"200 characters of the widest sign", QString(200, QLatin1Char('@'))},
        {"a run after a few words", QStringLiteral("ul. ") + QString(196, QLatin1Char('M'))},
        {"a sentence", zdanie},
    };
    // Each long case must print whole in both boxes. Blanks are removed before comparing, because
    // a line break may drop them. Each box may take at most four lines and must end above its
    // label, and the labels do not move.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const Wydruk d = drukuj(p.tekst, p.tekst);
        for (const QStringList& linie : {d.firma, d.warunki}) {
            EXPECT_EQ(QString(p.tekst).remove(' '), linie.join(QString()).remove(' ')) << linie.join('|').toStdString();
            EXPECT_LE(linie.size(), 4);
        }
        EXPECT_LE(d.dolFirmy, 5240);     // above "a"
        EXPECT_LE(d.dolWarunkow, 11540); // above "2. Dzień rozpoczęcia pracy:"
        EXPECT_EQ(5240, d.gornaA);
        EXPECT_EQ(11540, d.gornaDnia);
        if (p.tekst == zdanie) // a sentence still breaks at its blanks
            EXPECT_EQ(zdanie, d.warunki.join(' '));
    }
    // The close box ends the test through the window's normal close.
    krzyzyk(*w);
}

} // namespace
