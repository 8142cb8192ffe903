/*
 * Drives the family window frmRodzina for employee 5 through its widgets, with scripted answers to
 * its questions. The fixture builds on testprac::OknoPrac, which provides the database, the
 * context, the dialogs and the widget lookup. It adds employees 5 and 9 and gives 9 a family
 * member that every test leaves untouched. Tests type into boxes, click list rows and buttons, or
 * close the window, then check the RODZINA rows and what the window shows. The member on show is
 * saved when another one is clicked or when the window is rejected or closed.
 */
#include "hrdocs/ui/frmRodzina.h"

#include "app/StartRecordsets.h"
#include "employees/OknoPrac.h"
#include "employees/UstawPracownika.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using hrdocs::frmRodzina;

// The family window of employee 5 ("Kowal"); employee 9 ("Obcy") has a family of his own.
class OknoRodziny : public testprac::OknoPrac {
protected:
    void SetUp() override
    {
        OknoPrac::SetUp();
        dodaj(5, "Kowal");
        dodaj(9, "Obcy");
        db().exec("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie) VALUES (9, 1, 'Obcy', 'Olga')");
    }
    void czlonek(int nr, const QString& imie, const QString& naz = "Kowal")
    {
        // snaz starts empty and data_ur starts Null, so the history and date checks start from
        // known values.
        db().exec("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, snaz, data_ur) VALUES (5, ?, ?, ?, '', NULL)",
                  {nr, naz, imie});
    }
    db::Value pole(int nr, const QString& nazwa)
    {
        return db().scalar(QString("SELECT %1 FROM RODZINA WHERE PRC_ID = 5 AND ROD_ID = ?").arg(nazwa), {nr});
    }
    // The date given is the window's "today"; the delete test shows that the birth-date box resets
    // to it when no member is left.
    std::unique_ptr<frmRodzina> otworzRodzine() { return std::make_unique<frmRodzina>(ctx, 5, QDate(2024, 6, 7)); }
    static QStringList lista(QWidget& w)
    {
        QStringList out;
        // Returns the list texts in row order.
        auto* l = c<QListWidget>(w, "lstLista");
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // The window's close box.
    static void krzyzyk(QDialog& w)
    {
        // show() followed by close() goes through the window's close event, as the title-bar close
        // box does, rather than calling reject directly.
        w.show();
        w.close();
    }
    static void kliknij(QWidget& w, int wiersz) { c<QListWidget>(w, "lstLista")->setCurrentRow(wiersz); }
    void usun(QWidget& w, bool tak)
    {
        // Scripts the answer to the delete question and requires the question icon.
        dialogs.expectQuestion("Czy na pewno usunąć wybraną osobę z listy ?", tak).withIcon(ui::Icon::Question);
        c<QPushButton>(w, "cmdUsun")->click();
    }
};

// With no members, Delete and the fields are disabled. New adds member 1 under the employee's
// surname, with empty fields and option 0 chosen, and Zmiana stays false because nothing was
// typed.
TEST_F(OknoRodziny, NewMemberStartsUnderTheEmployeesSurname)
{
    auto w = otworzRodzine();
    EXPECT_FALSE(c(*w, "cmdUsun")->isEnabled());
    EXPECT_FALSE(c(*w, "txtNazwisko")->isEnabled());
    EXPECT_TRUE(c(*w, "cmdNowy")->isEnabled());

    c<QPushButton>(*w, "cmdNowy")->click();
    EXPECT_EQ(QStringList{"Kowal"}, lista(*w));
    EXPECT_EQ(std::optional(1), w->Pokazany());
    EXPECT_EQ("Kowal", c<QLineEdit>(*w, "txtNazwisko")->text());
    EXPECT_EQ("", c<QLineEdit>(*w, "txtImie")->text());
    EXPECT_FALSE(c<ui::OptionalDateEdit>(*w, "dtpDataUr")->hasDate());
    EXPECT_FALSE(c<ui::OptionalDateEdit>(*w, "dtpDataUzUbzdr")->hasDate());
    EXPECT_FALSE(c<QCheckBox>(*w, "chkWspGosp")->isChecked());
    EXPECT_FALSE(c<QCheckBox>(*w, "chkWylUtrz")->isChecked());
    EXPECT_TRUE(c<QRadioButton>(*w, "optZCNA_0")->isChecked());
    EXPECT_TRUE(c<QRadioButton>(*w, "optZCZA_0")->isChecked());
    EXPECT_TRUE(c(*w, "cmdUsun")->isEnabled());
    EXPECT_FALSE(w->Zmiana);
}

TEST_F(OknoRodziny, DeletedNumberIsGivenAgainAndStandsFirst)
{
    czlonek(1, "Anna");
    czlonek(2, "Beata");
    czlonek(3, "");
    auto w = otworzRodzine();
    // a member without a first name stands by the surname alone; the last one is shown
    EXPECT_EQ((QStringList{"Anna Kowal", "Beata Kowal", "Kowal"}), lista(*w));
    // Pokazany gives the ROD_ID of the member on show.
    EXPECT_EQ(std::optional(3), w->Pokazany());

    kliknij(*w, 0);
    // Deleting row 0, member 1, leaves member 3 on show.
    usun(*w, true);
    EXPECT_EQ((QStringList{"Beata Kowal", "Kowal"}), lista(*w));
    EXPECT_EQ(std::optional(3), w->Pokazany());

    // The freed number 1 is given again, and the new member stands first in the list and becomes
    // the current row.
    c<QPushButton>(*w, "cmdNowy")->click();
    EXPECT_EQ(1, w->OstatniNowy);
    EXPECT_EQ((QStringList{"Kowal", "Beata Kowal", "Kowal"}), lista(*w));
    EXPECT_EQ(0, c<QListWidget>(*w, "lstLista")->currentRow());
    EXPECT_EQ(std::optional(1), w->Pokazany());
}

// Clicking row 0 first saves member 2 with the typed name, moving the old name into simie, and
// then shows member 1.
TEST_F(OknoRodziny, ClickingAnotherMemberSavesTheShownOne)
{
    czlonek(1, "Anna");
    czlonek(2, "Beata");
    auto w = otworzRodzine();
    c<QLineEdit>(*w, "txtImie")->setText("Bożena");
    kliknij(*w, 0);
    EXPECT_EQ(db::Value("Bożena"), pole(2, "Imie"));
    EXPECT_EQ(db::Value("Beata"), pole(2, "simie"));
    EXPECT_EQ((QStringList{"Anna Kowal", "Bożena Kowal"}), lista(*w));
    EXPECT_EQ(std::optional(1), w->Pokazany());
    EXPECT_EQ("Anna", c<QLineEdit>(*w, "txtImie")->text());
    EXPECT_FALSE(w->Zmiana);
}

// Both reject and the close box save an edit to a single field. After the window is destroyed, the
// shared rsRODZINA is closed.
TEST_F(OknoRodziny, CloseBoxSavesEvenASingleNoteOrDate)
{
    czlonek(1, "Anna");
    {
        auto w = otworzRodzine();
        c<QPlainTextEdit>(*w, "txtInfo")->setPlainText("uczy się");
        w->reject();
    }
    EXPECT_EQ(db::Value("uczy się"), pole(1, "inf_opis"));
    {
        auto w = otworzRodzine();
        c<ui::OptionalDateEdit>(*w, "dtpDataUzUbzdr")->setDate(QDate(2024, 2, 1));
        krzyzyk(*w);
    }
    EXPECT_EQ(db::Value(QDate(2024, 2, 1)), pole(1, "d_ub_zdr"));
    EXPECT_FALSE(ctx.rs.rsRODZINA.isOpen());
}

// Only the stored value and the value at save time are compared, so typing a name and restoring it
// leaves the history empty.
TEST_F(OknoRodziny, NameChangedAndBackBeforeSavingKeepsTheHistory)
{
    czlonek(1, "Anna", "X");
    auto w = otworzRodzine();
    auto* naz = c<QLineEdit>(*w, "txtNazwisko");
    naz->setText("Y");
    naz->setText("X");
    krzyzyk(*w);
    EXPECT_EQ(db::Value("X"), pole(1, "Naz"));
    EXPECT_EQ(db::Value(""), pole(1, "snaz"));
}

// A stored 't' shows as checked and is written back as 'T'. A zcna of 3 shows option 0 and is
// stored as 0. The phone edit makes the close box save.
TEST_F(OknoRodziny, StoredFlagsShowAndAreWrittenBack)
{
    czlonek(1, "Anna");
    db().exec("UPDATE RODZINA SET wsp_gosp = 't', zcna = 3, zcza = 1 WHERE PRC_ID = 5");
    auto w = otworzRodzine();
    EXPECT_TRUE(c<QCheckBox>(*w, "chkWspGosp")->isChecked());
    EXPECT_TRUE(c<QRadioButton>(*w, "optZCNA_0")->isChecked());
    EXPECT_TRUE(c<QRadioButton>(*w, "optZCZA_1")->isChecked());
    c<QLineEdit>(*w, "txtTelefon")->setText("123");
    krzyzyk(*w);
    EXPECT_EQ(db::Value("T"), pole(1, "wsp_gosp"));
    EXPECT_EQ(db::Value("N"), pole(1, "wyl_utrz"));
    EXPECT_EQ(db::Value(0), pole(1, "zcna"));
    EXPECT_EQ(db::Value(1), pole(1, "zcza"));
}

// Answering No keeps both rows. Answering Yes deletes the member on show without saving the
// pending edit. Deleting the last member disables the fields, clears the options and resets the
// birth date to the window's date. Employee 9's member stays as it was.
TEST_F(OknoRodziny, DeleteDropsTheEditAndNoKeepsEverything)
{
    czlonek(1, "Anna");
    czlonek(2, "Beata");
    auto w = otworzRodzine();
    c<QLineEdit>(*w, "txtImie")->setText("Zmieniona");
    usun(*w, false);
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM RODZINA WHERE PRC_ID = 5").toInt());
    usun(*w, true);
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM RODZINA WHERE Imie = 'Zmieniona'").toInt());
    EXPECT_EQ(QStringList{"Anna Kowal"}, lista(*w));
    usun(*w, true);
    EXPECT_TRUE(lista(*w).isEmpty());
    EXPECT_FALSE(c(*w, "cmdUsun")->isEnabled());
    EXPECT_FALSE(c(*w, "optZCNA_0")->isEnabled());
    EXPECT_FALSE(c<QRadioButton>(*w, "optZCNA_0")->isChecked());
    EXPECT_EQ(QDate(2024, 6, 7), c<ui::OptionalDateEdit>(*w, "dtpDataUr")->date());
    krzyzyk(*w);
    EXPECT_EQ(db::Value("Olga"), db().scalar("SELECT Imie FROM RODZINA WHERE PRC_ID = 9"));
}

// The shared recordsets are moved to employee 9, but the window still lists and adds members for
// employee 5; the new member gets number 2.
TEST_F(OknoRodziny, WindowKeepsToItsEmployeeWhateverTheSharedRecordsets)
{
    czlonek(1, "Anna");
    core::OtworzStartoweRecordsety(ctx);
    ASSERT_EQ(employees::UstawStatus::Found, employees::UstawPracownika(ctx.rs, 9));
    auto w = otworzRodzine();
    EXPECT_EQ(QStringList{"Anna Kowal"}, lista(*w));
    c<QPushButton>(*w, "cmdNowy")->click();
    EXPECT_EQ("Kowal", c<QLineEdit>(*w, "txtNazwisko")->text());
    c<QLineEdit>(*w, "txtImie")->setText("Celina");
    krzyzyk(*w);
    EXPECT_EQ(db::Value("Celina"), pole(2, "Imie"));
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM RODZINA WHERE PRC_ID = 9").toInt());
}

// The employee window's "Inne" menu opens both registers for the employee it shows, and
// keeps showing and saving him afterwards.
TEST_F(OknoRodziny, EmployeeWindowOpensBothRegistersAndKeepsItsEmployee)
{
    // The employee window shows employee 5 after strona(*w, 8). expectPopup(0) chooses the first
    // entry of the Inne menu, which opens the family window, and expectPopup(1) chooses the
    // second, which opens the contracts. The contract window's New asks for an employee, and the
    // picker chooses 009. Afterwards the employee window still shows 5, and the box changed on
    // strona 9 is stored for 5 only.
    auto w = otworz();
    ASSERT_EQ(5, w->PokazanyPracownik());
    strona(*w, 8);

    dialogs.expectPopup(0);
    dialogs.expectWindow("frmRodzina", [](QDialog& r) {
        r.findChild<QPushButton*>("cmdNowy")->click();
        r.reject();
    });
    c<QPushButton>(*w, "cmdInne")->click();
    EXPECT_EQ(db::Value("Kowal"), pole(1, "Naz"));

    dialogs.expectPopup(1);
    dialogs.expectWindow("frmUmoP", [this](QDialog& u) {
        dialogs.expectWindow("frmWybPr", [](QDialog& p) {
            auto* l = p.findChild<QTreeWidget*>("lvwLista");
            l->setCurrentItem(l->findItems("009", Qt::MatchExactly, 0).value(0));
            p.findChild<QPushButton*>("cmdWybierz")->click();
        });
        u.findChild<QPushButton*>("cmdNowy")->click();
        u.reject();
    });
    c<QPushButton>(*w, "cmdInne")->click();
    EXPECT_EQ(db::Value("Obcy"), db().scalar("SELECT Naz FROM UMOP WHERE prc_id = 9 AND um_id = 1"));

    EXPECT_EQ(5, w->PokazanyPracownik());
    c<QLineEdit>(*w, "txt_9_kodtytub")->setText("0110");
    strona(*w, 9);
    EXPECT_EQ("0110", zus(5, "kod_tyt_ub").toText());
    EXPECT_TRUE(zus(9, "kod_tyt_ub").isNull());
}

} // namespace
