/*
 * Tests the employee window frmPrac as a whole. The areas covered are its list and sort options,
 * which employees each mode lists, and when the data controls are enabled. Also covered are Esc,
 * saving of notes and pages on moving between employees, registration, deletion, search and help.
 * Tests open the window through the OknoPrac fixture, script expected dialogs in `dialogs`
 * beforehand, and check the file through db() and the shared recordsets in ctx.rs. DwaStanowiska
 * puts two connections on one file to test refused and merged saves. OdczytyTabelPracownika traces
 * SQLite statements to count which employee tables are read whole.
 */
#include "OknoPrac.h"
#include "employees/PokazanyPracownik.h"
#include "core/OknoGlowne.h"
#include "employees/NowyPracownik.h"
#include "employees/SzukajPracownika.h"
#include "employees/UsunPracownika.h"
#include "employees/ui/frmNowyPrc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using employees::frmPrac;
using testprac::Pracownik;

// The 201 controls that follow the editing state: nine buttons and the data controls of
// the eleven pages; "name[n]" is an array of n controls name_0 .. name_<n-1>.
const char* const DaneKontrolki[] = {
    "Command3 cmdSzukaj cmdusunprac cmdInne Command1 Command2 cmdUaktDod cmdUaktUje Command4",
    "txt_1_nazwisko txt_1_nrprac txt_1_imie1 txt_1_imie2 cbo_1_plec dt_1_dataur txt_1_miejsceur txt_1_nazwrod "
    "txt_1_imieoj txt_1_imiemat txt_1_miasto txt_1_kod txt_1_ulica txt_1_nr txt_1_nrm txt_1_gmina txt_1_powiat "
    "txt_1_dowser txt_1_downr txt_1_pesel txt_1_dowwyd dt_1_dowdnia txt_1_nip cbo_1_stancyw txt_1_obywat "
    "txt_1_ildzieci",
    "txt_2_imie1 txt_2_imie2 txt_2_miastom txt_2_kodm txt_2_ulicam txt_2_nrm txt_2_nrmm txt_2_gminam txt_2_powiatm "
    "txt_2_telefonm txt_2_faksm txt_2_miastok txt_2_kodk txt_2_ulicak txt_2_nrk txt_2_nrmk txt_2_gminak "
    "txt_2_powiatk txt_2_telefonk txt_2_faksk txt_2_email",
    "txt_3_imie1 txt_3_imie2 dt_3_datazatrod dt_3_datazatrdo txt_3_dzial txt_3_etat txt_3_etat2 txt_3_kodzaw "
    "txt_3_listap dt_3_ostumowod dt_3_ostumowdo txt_3_placazas txt_3_stawgodz txt_3_premia txt_3_spec txt_3_stanow "
    "txt_3_zawwyk txt_3_zawwyu cbo_3_wyksz chk_3_zwoln",
    "txt_4_bank opt_4_bgrpod[4] txt_4_imie1 txt_4_imie2 txt_4_konto txt_4_kup cbo_4_usk chk_4_czy2pr chk_4_czykup "
    "chk_4_czynak chk_4_czyzal",
    "txt_5_imie1 txt_5_imie2 txt_5_pdochod txt_5_pfc txt_5_pfe txt_5_pfefr txt_5_pfr txt_5_pkuz txt_5_ppod "
    "txt_5_pubzo txt_5_pubzp chk_5_d[30] chk_5_p[15]",
    "txt_6_imie1 txt_6_imie2 txt_6_di[30] txt_6_pi[15]",
    "txt_7_imie1 txt_7_imie2 txt_7_kraj txt_7_woj txt_7_poczta txt_7_skrpocz txt_7_telefon txt_7_teleks txt_7_faks "
    "txt_7_nrk cbo_7_mpracy txt_7_urlopzal txt_7_urlopnowy txt_7_zasrodz txt_7_zaswych txt_7_zaspiel txt_7_kwotapoz "
    "txt_7_splatapozod txt_7_wsk1 txt_7_wsk2",
    "txt_8_imie1 txt_8_imie2 txt_8_uzkuz txt_8_uzpod txt_8_feprc txt_8_frprc txt_8_fc txt_8_ubzdr txt_8_feprd "
    "txt_8_frprd txt_8_fw txt_8_fp txt_8_fgsp txt_8_udkuz txt_8_udpod txt_8_hokuz txt_8_hopod chk_8_czyuzl "
    "chk_8_czyuod chk_8_czyhon",
    "txt_9_imie1 txt_9_imie2 txt_9_kodtytub txt_9_prawoemre txt_9_stopniep txt_9_opisniezd dt_9_stopniepod "
    "dt_9_stopniepdo txt_9_stopniezd dt_9_stopniezdod dt_9_stopniezddo cbo_9_kodkasych dt_9_dataprzystch "
    "dt_9_datapowspol dt_9_datapowzdrow txt_9_kodpokrew chk_9_fe chk_9_fr chk_9_fc chk_9_fw chk_9_ubzdr "
    "chk_9_wspgosp",
    "txt_10_imie1 txt_10_imie2 opt_10_zuszua[5] opt_10_zuszza[4] opt_10_zusziua[3] opt_10_zusrca[3] txt_10_prubzdr "
    "txt_10_prfe txt_10_prfp txt_10_prfr txt_10_prfgsp txt_10_prfc txt_10_ppe",
    "txt_11_imie1 txt_11_imie2 opt_11_zuszwua[5] dt_11_odue dt_11_odur dt_11_oduc dt_11_oduw dt_11_oduz txt_11_kodue "
    "txt_11_kodur txt_11_koduc txt_11_koduw txt_11_koduz dt_11_odkub txt_11_kodtytub txt_11_premre txt_11_stopniep "
    "cbo_11_ue cbo_11_ur cbo_11_uc cbo_11_uw cbo_11_uz",
};

// Control names with each array counted once, and every control object.
std::pair<int, QStringList> daneKontrolki()
{
    // `ile` counts names as written, with an array counting once. "chk_5_d[30]" adds 1 to ile but
    // 30 objects, chk_5_d_0 through chk_5_d_29.
    int ile = 0;
    QStringList obiekty;
    for (const char* grupa : DaneKontrolki)
        for (const QString& n : QString::fromUtf8(grupa).split(QLatin1Char(' '))) {
            ++ile;
            const qsizetype nawias = n.indexOf(QLatin1Char('['));
            if (nawias < 0) {
                obiekty << n;
                continue;
            }
            // The count is the text between '[' and the closing ']', which chopped(1) removes.
            const int elementow = n.mid(nawias + 1).chopped(1).toInt();
            for (int i = 0; i < elementow; ++i)
                obiekty << n.left(nawias) + QLatin1Char('_') + QString::number(i);
        }
    return {ile, obiekty};
}

// A main window that records each help topic and window asked for and does nothing on its other
// calls.
class PomocTestowa : public core::OknoGlowne {
public:
    void PokazTematPomocy(int temat, QWidget* okno) override
    {
        tematy.push_back(temat);
        okna.push_back(okno);
    }
    void UstawInformacje(const QString&) override {}
    void RefreshTitle() override {}
    void UstawUprawnienia() override {}
    std::vector<int> tematy;
    std::vector<QWidget*> okna;
};

class frmPracTest : public testprac::OknoPrac {
protected:
    void dodaj(const Pracownik& p) { testprac::dodaj(db(), p); }
    static QTreeWidget* lista(frmPrac& w) { return c<QTreeWidget>(w, "lvwLista"); }
    static QPlainTextEdit* info(frmPrac& w) { return c<QPlainTextEdit>(w, "txtInfo"); }
    // The list's entries in its order: "005 NOWAK".
    static QStringList pozycje(frmPrac& w)
    {
        QStringList out;
        for (int i = 0; i < lista(w)->topLevelItemCount(); ++i)
            out << lista(w)->topLevelItem(i)->text(0) + QLatin1Char(' ') + lista(w)->topLevelItem(i)->text(1);
        return out;
    }
    static QString wybrany(frmPrac& w)
    {
        // Empty when the list has no current item.
        return lista(w)->currentItem() ? lista(w)->currentItem()->text(0) : QString();
    }
    static void klawisz(QWidget* w, Qt::Key k) { windowtest::press(*w, k); }
    // frmNowyPrc, answered: checks the proposal, types the number and names, confirms.
    // `poWyjsciu`: what the number box must show once left, when given.
    void nowyPracownik(const QString& propozycja, const QString& nr, const QString& nazwisko,
                       const QString& poWyjsciu = {})
    {
        // The FocusOut event runs the number box's leave handling, so `poWyjsciu` can check how it
        // rewrote the number ("007" shows as "7").
        dialogs.expectWindow("frmNowyPrc", [=](QDialog& d) {
            auto* txtNr = d.findChild<QLineEdit*>("txtNr");
            EXPECT_EQ(propozycja, txtNr->text());
            txtNr->setText(nr);
            QFocusEvent wyjscie(QEvent::FocusOut);
            QApplication::sendEvent(txtNr, &wyjscie);
            if (!poWyjsciu.isEmpty())
                EXPECT_EQ(poWyjsciu, txtNr->text());
            d.findChild<QLineEdit*>("txtNaz")->setText(nazwisko);
            d.findChild<QPushButton*>("cmdOK")->click();
        });
    }
    void szukaj(const QString& tekst)
    {
        dialogs.expectWindow("frmFind", [=](QDialog& d) {
            d.findChild<QLineEdit*>("txtNaz")->setText(tekst);
            d.findChild<QPushButton*>("cmdFind")->click();
        });
    }
    bool cosCzeka()
    {
        // True when any employee recordset still holds unsaved changes.
        for (db::Recordset* r : employees::RecordsetyPracownika(ctx.rs))
            if (r->hasPending())
                return true;
        return false;
    }
};

TEST_F(frmPracTest, ModeTwoListsOnlyTheDismissed)
{
    // The third field is "N", "T" or lowercase "t". Employee 8 has "T" but also its last flag set.
    dodaj({5, "Ćma", "N"});
    dodaj({1234, "Bąk", "T"});
    dodaj({-5, "Ąbel", "t"});
    dodaj({125, "Dąb", "N"});
    dodaj({8, "Bez umowy", "T", "N", {}, true});

    auto w = otworz(2);
    EXPECT_EQ("Pracownicy zwolnieni", w->windowTitle());
    // Mode 2 lists only the two employees with "T" or "t", leaving out employee 8. The entries are
    // sorted by surname, with numbers padded and surnames in capitals.
    EXPECT_EQ((QStringList{"-005 ĄBEL", "1234 BĄK"}), pozycje(*w));
    EXPECT_EQ(2, w->IloscPrac());

    auto wszyscy = otworz(0);
    EXPECT_EQ("Wszyscy pracownicy", wszyscy->windowTitle());
    c<QRadioButton>(*wszyscy, "optSort_1")->click();
    // optSort_1 sorts the number picture as text: "-005" < "005" < "1234" < "125".
    EXPECT_EQ((QStringList{"-005 ĄBEL", "005 ĆMA", "1234 BĄK", "125 DĄB"}), pozycje(*wszyscy));
    c<QRadioButton>(*wszyscy, "optSort_0")->click();
    EXPECT_EQ((QStringList{"-005 ĄBEL", "1234 BĄK", "005 ĆMA", "125 DĄB"}), pozycje(*wszyscy));
    EXPECT_EQ("-005", wybrany(*wszyscy)); // sorting moves neither the selection nor the shown employee
    EXPECT_EQ(-5, wszyscy->PokazanyPracownik());

    // Clicks on the column headers leave the order of the checked option.
    wszyscy->show();
    auto* naglowek = c<QTreeWidget>(*wszyscy, "lvwLista")->header();
    for (int kolumna : {0, 0, 1, 1}) {
        // Each click lands 5 pixels into the section, halfway down the header.
        QTest::mouseClick(naglowek->viewport(), Qt::LeftButton, {},
                          QPoint(naglowek->sectionViewportPosition(kolumna) + 5, naglowek->height() / 2));
        EXPECT_EQ((QStringList{"-005 ĄBEL", "1234 BĄK", "005 ĆMA", "125 DĄB"}), pozycje(*wszyscy)) << kolumna;
        EXPECT_TRUE(c<QRadioButton>(*wszyscy, "optSort_0")->isChecked());
    }
}

TEST_F(frmPracTest, OpensOnTheLowestNumberSortedBySurname)
{
    dodaj({5, "Bąk", "N", "N", "notatka 5"});
    dodaj({2, "Czapla", "N", "N", "notatka 2"});
    dodaj({9, "Adamczyk", "N", "N", "notatka 9"});

    auto w = otworz();
    EXPECT_TRUE(c<QRadioButton>(*w, "optSort_0")->isChecked());
    // The list is sorted by surname, yet the lowest number, 2, is selected, though listed last.
    EXPECT_EQ((QStringList{"009 ADAMCZYK", "005 BĄK", "002 CZAPLA"}), pozycje(*w));
    EXPECT_EQ("002", wybrany(*w));
    EXPECT_EQ(2, w->PokazanyPracownik());
    EXPECT_EQ(0, w->BiezacaStrona());
    EXPECT_EQ(0, c<QTabWidget>(*w, "tabDane")->currentIndex());
    EXPECT_EQ("notatka 2", info(*w)->toPlainText());
    // The shared recordsets also stand on the shown employee.
    EXPECT_EQ(2, ctx.rs.rsPRACZUS.integer("PRC_ID"));
    EXPECT_FALSE(w->Czyzmiana);
    EXPECT_FALSE(w->ZmianaInfoPrac);
}

// Another program rebuilt PRACDP with PRC_ID of no declared type and stored the numbers as
// reals (1.0): the window's check before a printout of an employee or his family window finds
// employee 1, nothing told; employee 2, whom another desk then removed, is told.
TEST_F(frmPracTest, AnEmployeeWhoseNumberAnotherProgramStoredAsARealIsFoundBeforeHisPrintouts)
{
    dodaj({1, "Adamczyk"});
    dodaj({2, "Bąk"});
    // Every column is kept, except that PRC_ID is multiplied by 1.0 so the rebuilt table stores it
    // as a real.
    QStringList kolumny;
    for (const auto& k : db().query(QStringLiteral("SELECT name FROM pragma_table_info('PRACDP')")))
        kolumny << (k[0].toText() == QLatin1String("PRC_ID") ? QStringLiteral("PRC_ID * 1.0 AS PRC_ID")
                                                             : k[0].toText());
    db().Polecenie(QStringLiteral("CREATE TABLE N AS SELECT %1 FROM PRACDP").arg(kolumny.join(u',')));
    db().Polecenie(QStringLiteral("DROP TABLE PRACDP"));
    db().Polecenie(QStringLiteral("ALTER TABLE N RENAME TO PRACDP"));
    // rowid 1 is the first row copied, employee 1.
    ASSERT_EQ(db::Value("real"), db().scalar(QStringLiteral("SELECT typeof(PRC_ID) FROM PRACDP WHERE rowid = 1")));
    auto w = otworz();
    // Employee 1 is found with no message, since the script expects none.
    EXPECT_TRUE(w->PracownikWPliku(1));
    dialogs.verifyAllUsed();
    // Employee 2 is removed behind the window's back; the check then names him in a critical
    // message.
    db().exec(QStringLiteral("DELETE FROM PRACDP WHERE PRC_ID = 2"));
    dialogs.expectMessage(QStringLiteral("Rekord pracownika nr 2 (Bąk Jan) został usunięty przez innego użytkownika."))
        .withIcon(ui::Icon::Critical);
    EXPECT_FALSE(w->PracownikWPliku(2));
    dialogs.verifyAllUsed();
}

TEST_F(frmPracTest, EmptyTableDisablesTheDataControlsUntilTheFirstRegistration)
{
    const auto [ile, obiekty] = daneKontrolki();
    // 201 is the number of names written in DaneKontrolki, arrays counted once.
    ASSERT_EQ(201, ile);
    auto w = otworz();
    EXPECT_EQ(0, w->IloscPrac());
    for (const QString& n : obiekty)
        EXPECT_FALSE(c<QWidget>(*w, n)->isEnabled()) << n.toStdString();
    // These controls stay usable with no employees, so one can still register.
    for (const char* n :
         {"lvwLista", "tabDane", "txtInfo", "optSort_0", "optSort_1", "cmdnowyprac", "cmdAnuluj", "cmdHelp"})
        EXPECT_TRUE(c<QWidget>(*w, n)->isEnabled()) << n;
    EXPECT_EQ("M", c<QComboBox>(*w, "cbo_1_plec")->currentText()); // the pages stand cleared
    // Read-only boxes stay read-only when enabled.
    nowyPracownik("1", "1", "Nowak");
    // The first registration is followed by a question, answered No; every data control becomes
    // enabled.
    dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, false);
    c<QPushButton>(*w, "cmdnowyprac")->click();
    for (const QString& n : obiekty)
        EXPECT_TRUE(c<QWidget>(*w, n)->isEnabled()) << n.toStdString();
    EXPECT_TRUE(c<QLineEdit>(*w, "txt_1_nrprac")->isReadOnly());
    EXPECT_TRUE(c<QLineEdit>(*w, "txt_5_imie2")->isReadOnly());
}

TEST_F(frmPracTest, EscAfterEditingOnlyTheNotesShowsTheStoredNotes)
{
    dodaj({1, "A", "N", "N", "stare"});
    auto w = otworz();
    info(*w)->setPlainText("nowe");
    EXPECT_TRUE(w->ZmianaInfoPrac);
    // With only the notes edited, the notes go back to the stored text even though the question is
    // answered No. The file keeps the old notes.
    dialogs.expectQuestion("Czy anulować wporwadzone zmiany ?", false);
    klawisz(info(*w), Qt::Key_Escape);
    EXPECT_EQ("stare", info(*w)->toPlainText());
    EXPECT_EQ("stare", testprac::info(db(), 1));
}

TEST_F(frmPracTest, EscOnAModifiedPageAnsweredNoKeepsTheEdits)
{
    dodaj({1, "A"});
    auto w = otworz();
    auto* box = c<QLineEdit>(*w, "txt_1_nazwisko");
    box->setText("Zmiana");
    info(*w)->setPlainText("notatka");
    EXPECT_TRUE(w->Czyzmiana);
    // With a page edited, No keeps both the page edit and the notes, and the window stays
    // modified.
    dialogs.expectQuestion("Czy anulować wporwadzone zmiany ?", false);
    klawisz(box, Qt::Key_Escape);
    EXPECT_EQ("Zmiana", box->text());
    EXPECT_EQ("notatka", info(*w)->toPlainText());
    EXPECT_TRUE(w->Czyzmiana);
    // Esc in the list does nothing.
    klawisz(lista(*w), Qt::Key_Escape);
}

TEST_F(frmPracTest, NotesGoToTheShownEmployeeWithoutAQuestionWhereverTheRecordsetsStand)
{
    dodaj({1, "A", "N", "N", "stare 1"});
    dodaj({2, "B", "N", "N", "stare 2"});
    dodaj({3, "C", "N", "N", "stare 3"});
    auto w = otworz();
    ASSERT_EQ(1, w->PokazanyPracownik());
    info(*w)->setPlainText("nowe 1");
    // Another window (the attendance card) left the shared recordsets on employee 3.
    ASSERT_TRUE(ctx.rs.rsPRACINF.findFirst(db::eq("PRC_ID", 3)));
    ASSERT_TRUE(ctx.rs.rsPRACDP.findFirst(db::eq("PRC_ID", 3)));

    // Moving to 2 saves the notes into the shown employee 1, not into employee 3 where the
    // recordsets stood, and asks nothing.
    wybierz(*w, "002");

    EXPECT_EQ("nowe 1", testprac::info(db(), 1));
    EXPECT_EQ("stare 2", testprac::info(db(), 2));
    EXPECT_EQ("stare 3", testprac::info(db(), 3));
    EXPECT_EQ(2, w->PokazanyPracownik());
    EXPECT_EQ("stare 2", info(*w)->toPlainText());
    EXPECT_FALSE(w->ZmianaInfoPrac);

    // Closing the window by its frame saves the notes too.
    info(*w)->setPlainText("nowe 2");
    w->reject();
    EXPECT_EQ("nowe 2", testprac::info(db(), 2));
}

TEST_F(frmPracTest, ArrowsInTheListTurnThePagesRoundWithoutMovingTheSelection)
{
    dodaj({1, "A"});
    dodaj({2, "B"});
    auto w = otworz();
    auto* tab = c<QTabWidget>(*w, "tabDane");
    // Left from page 0 wraps to the last page, 10, and Right from 10 wraps back to 0.
    klawisz(lista(*w), Qt::Key_Left);
    EXPECT_EQ(10, tab->currentIndex());
    EXPECT_EQ(10, w->BiezacaStrona());
    klawisz(lista(*w), Qt::Key_Right);
    EXPECT_EQ(0, tab->currentIndex());
    klawisz(lista(*w), Qt::Key_Right);
    EXPECT_EQ(1, w->BiezacaStrona());
    EXPECT_EQ("001", wybrany(*w));
    EXPECT_EQ(1, w->PokazanyPracownik());
}

TEST_F(frmPracTest, RegistrationShowsTheNewEmployee)
{
    for (int n : {1, 2, 4})
        dodaj({n, QStringLiteral("P%1").arg(n)});
    auto w = otworz();
    // Numbers 1, 2 and 4 exist, so the lowest free number, 3, is proposed. The typed "007" shows
    // as "7" once the box is left, but the list shows "007".
    nowyPracownik("3", "007", "Nowak", "7");
    dialogs.expectQuestion(testprac::ZgloszenieSpoleczne, true);
    dialogs.expectQuestion(testprac::ZgloszenieZdrowotne, false);
    // Insert in the list starts the same registration as the button.
    klawisz(lista(*w), Qt::Key_Insert);

    EXPECT_TRUE(pozycje(*w).contains("007 NOWAK"));
    EXPECT_EQ(4, w->IloscPrac());
    EXPECT_EQ("007", wybrany(*w));
    EXPECT_EQ(7, w->PokazanyPracownik());
    // Both shared recordsets stand on the new employee.
    EXPECT_EQ(7, ctx.rs.rsPRACDP.integer("PRC_ID"));
    EXPECT_EQ(7, ctx.rs.rsPRACPR.integer("PRC_ID"));
    EXPECT_EQ(2, db().scalar("SELECT oi_zua FROM PRACZUS WHERE PRC_ID = 7").toInt());
    EXPECT_FALSE(w->Czyzmiana);
}

TEST_F(frmPracTest, RegistrationOnlyFromTheListOfAllAndNeverWithoutASurname)
{
    dodaj({1, "A"});
    auto pracujacy = otworz(1);
    // The working-employees list refuses to register anyone and shows only this information.
    dialogs.expectMessage("Nowych pracowników można rejestrować tylko w menu \"Wszyscy pracownicy\"")
        .withIcon(ui::Icon::Information);
    c<QPushButton>(*pracujacy, "cmdnowyprac")->click();

    auto w = otworz(0);
    dialogs.expectWindow("frmNowyPrc", [&](QDialog& d) {
        d.findChild<QLineEdit*>("txtNaz")->clear();
        d.findChild<QPushButton*>("cmdOK")->click();
        // OK with no surname shows the message and keeps the dialog open; Cancel then closes it
        // with nothing added.
        EXPECT_TRUE(d.isVisible()); // the dialog stays open
        d.findChild<QPushButton*>("cmdAnuluj")->click();
    });
    dialogs.expectMessage("Musisz podać nazwisko pracownika!").withIcon(ui::Icon::Exclamation);
    c<QPushButton>(*w, "cmdnowyprac")->click();
    EXPECT_EQ(1, w->IloscPrac());
    EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM PRACDP").toInt());
}

TEST_F(frmPracTest, FailedRegistrationLeavesNothingAndLaterSavesWriteOnlyTheShownEmployee)
{
    dodaj({1, "A", "N", "N", "stare 1"});
    dodaj({3, "C", "N", "N", "stare 3"});
    // The trigger aborts only the PRACPR insert for number 2, so registering him fails partway.
    db().exec("CREATE TRIGGER nie_pr BEFORE INSERT ON PRACPR WHEN NEW.PRC_ID = 2 "
              "BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    auto w = otworz();
    nowyPracownik("2", "2", "B");
    dialogs.expectMessageStartingWith("Nowy pracownik nie został zarejestrowany.").withIcon(ui::Icon::Critical);
    c<QPushButton>(*w, "cmdnowyprac")->click();

    // No row of employee 2 is left in the file or the recordsets, nothing is pending, and the list
    // and shown employee are unchanged.
    EXPECT_EQ(0, testprac::wierszy(db(), 2));
    EXPECT_FALSE(ctx.rs.rsPRACDP.exists({db::eq("PRC_ID", 2)}));
    EXPECT_FALSE(cosCzeka());
    EXPECT_EQ((QStringList{"001 A", "003 C"}), pozycje(*w));
    EXPECT_EQ(1, w->PokazanyPracownik());

    info(*w)->setPlainText("nowe 1");
    wybierz(*w, "003");
    EXPECT_EQ("nowe 1", testprac::info(db(), 1));
    EXPECT_EQ("stare 3", testprac::info(db(), 3));
    // Ten rows means five each for employees 1 and 3, with no stray row of 2; PRACINF holds only
    // their two.
    EXPECT_EQ(10, testprac::wierszy(db(), 1) + testprac::wierszy(db(), 3));
    EXPECT_EQ(2, db().scalar("SELECT COUNT(*) FROM PRACINF").toInt());
}

TEST_F(frmPracTest, AFailedSaveKeepsTheEmployeeShownAndItsEditsReachOnlyHim)
{
    dodaj({1, "A", "N", "N", "stare 1"});
    dodaj({3, "C", "N", "N", "stare 3"});
    // The trigger aborts every PRACINF update, so saving employee 1's notes fails.
    db().exec("CREATE TRIGGER nie_inf BEFORE UPDATE ON PRACINF BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    auto w = otworz();
    info(*w)->setPlainText("nowe 1");
    dialogs.expectMessageStartingWith("Rekord pracownika nr 1").withIcon(ui::Icon::Critical).withTitle("Błąd !");
    // After the failed save, the window stays on employee 1 with his typed notes still showing.
    wybierz(*w, "003");
    EXPECT_EQ(1, w->PokazanyPracownik());
    EXPECT_EQ("001", lista(*w)->currentItem()->text(0));
    EXPECT_EQ("nowe 1", info(*w)->toPlainText());
    db().exec("DROP TRIGGER nie_inf");

    // The registration stores them into his rows first; the new employee starts clean.
    nowyPracownik("2", "2", "B");
    dialogs.expectQuestion(employees::TekstZgloszenieSpoleczne, false);
    c<QPushButton>(*w, "cmdnowyprac")->click();
    EXPECT_EQ((QStringList{"001 A", "002 B", "003 C"}), pozycje(*w));
    EXPECT_EQ("nowe 1", testprac::info(db(), 1));
    // The new employee's notes start empty, so none of employee 1's edits reached him.
    EXPECT_EQ("", testprac::info(db(), 2));
    EXPECT_FALSE(cosCzeka());
}

// Two desks on one file: this window's connection is desk B; desk A, another copy of the
// program, stores changes to the shown employees after desk B read them. The employees' other
// fields hold no value, shown as empty boxes.
class DwaStanowiska : public frmPracTest {
protected:
    void SetUp() override
    {
        frmPracTest::SetUp();
        // The file connection is set before dodaj so the employees are written into the file that
        // desk A opens.
        ctx.Polaczenie = testdb::fullFile(plik);
        dodaj({1, "Adamczyk"});
        dodaj({2, "Bąk"});
        dodaj({3, "Czapla"});
        // A second connection to the same file plays desk A.
        deskA = db::Database::openExisting(plik);
    }
    db::Value pole(int nr, const char* kolumna)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM PRACDP WHERE PRC_ID = ?").arg(QLatin1String(kolumna)), {nr});
    }
    void przyA(int nr, const char* kolumna, const char* wartosc)
    {
        // Desk A writes directly, so its change reaches the file after desk B's window has read
        // it.
        deskA->exec(QStringLiteral("UPDATE PRACDP SET %1 = ? WHERE PRC_ID = ?").arg(QLatin1String(kolumna)),
                    {QString::fromUtf8(wartosc), nr});
    }
    // The one box of a save refused over the surname both desks changed.
    void odmowa(const char* pracownik, const char* nazwiskoWPliku)
    {
        // The one box expected when a save is refused because both desks changed the surname; it
        // shows the file's current surname.
        dialogs
            .expectMessage(
                QString::fromUtf8("Rekord pracownika nr %1 został zmieniony przez innego użytkownika po "
                                  "odczytaniu. Zmiany nie zostały zapisane.\nInny użytkownik zmienił też "
                                  "pole zmienione tutaj. W bazie jest teraz:\nNazwisko: %2\nZapisz ponownie, "
                                  "aby wpisać swoją zmianę w miejsce zmiany innego użytkownika w tym "
                                  "samym polu (jego zmiany innych pól zostaną zachowane), albo wyjdź "
                                  "bez zapisywania, aby zachować jego zmiany.")
                    .arg(QString::fromUtf8(pracownik), QString::fromUtf8(nazwiskoWPliku)))
            .withIcon(ui::Icon::Critical)
            .withTitle("Błąd !");
    }
    // katalog is declared before plik, and members are built in declaration order, so the path
    // comes from a directory that already exists.
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
    std::unique_ptr<db::Database> deskA;
};

// Changes in different boxes of one employee are both stored with no box, also where one
// desk fills a field the other shows as an empty box; a desk alone stores "" over a field
// that held no value, as every save of the page always did.
TEST_F(DwaStanowiska, ChangesInDifferentBoxesAreBothStoredAndAnEmptyBoxRefusesNothing)
{
    auto w = otworz();
    auto* nazwisko = c<QLineEdit>(*w, "txt_1_nazwisko");
    ASSERT_EQ(1, w->PokazanyPracownik());
    ASSERT_EQ("", c<QLineEdit>(*w, "txt_1_miasto")->text());
    // Desk A changes the city and PESEL after desk B read employee 1; desk B changes only the
    // surname.
    przyA(1, "miasto", "Radom");
    przyA(1, "pesel", "80010112345");
    nazwisko->setText("Adamska");
    // Moving on saves employee 1 by merging: desk B's surname and desk A's two fields all end up
    // stored, and no box appears.
    wybierz(*w, "002");
    EXPECT_EQ(2, w->PokazanyPracownik());
    EXPECT_EQ(db::Value("Adamska"), pole(1, "Naz"));
    EXPECT_EQ(db::Value("Radom"), pole(1, "miasto"));
    EXPECT_EQ(db::Value("80010112345"), pole(1, "pesel"));
    EXPECT_EQ(db::Value(""), pole(1, "ulica")) << "an empty box over no value, at one desk alone";
    EXPECT_FALSE(cosCzeka());

    // desk B alone: the empty boxes are stored as before
    nazwisko->setText("Bąkowska");
    wybierz(*w, "003");
    EXPECT_EQ(db::Value("Bąkowska"), pole(2, "Naz"));
    EXPECT_EQ(db::Value(""), pole(2, "miasto"));
    EXPECT_EQ(db::Value(""), pole(2, "pesel"));
}

// Both desks change the same box: one box names the employee, the field and the value the
// file holds now; the page shows the file's values, keeping what desk B typed where it typed.
// A second save stores desk B's value; desk A's change of another field stays.
TEST_F(DwaStanowiska, TheSameBoxAtBothIsRefusedOnceAndASecondSaveStoresTheClerks)
{
    auto w = otworz();
    wybierz(*w, "002");
    auto* nazwisko = c<QLineEdit>(*w, "txt_1_nazwisko");
    auto* miasto = c<QLineEdit>(*w, "txt_1_miasto");
    // Desk A changes both the surname and the city of employee 2.
    przyA(2, "Naz", "Bąkowski");
    przyA(2, "miasto", "Gniezno");
    nazwisko->setText("Bąkowska");
    odmowa("2 (Bąk Jan)", "Bąkowski");
    // The save is refused. The window stays on 2, keeps desk B's surname, shows desk A's city and
    // stays modified; the file keeps desk A's surname.
    wybierz(*w, "003");
    dialogs.verifyAllUsed();
    EXPECT_EQ(2, w->PokazanyPracownik());
    EXPECT_EQ("002", wybrany(*w));
    EXPECT_EQ("Bąkowska", nazwisko->text());
    EXPECT_EQ("Gniezno", miasto->text()) << "the file's value in a box desk B left alone";
    EXPECT_TRUE(w->Czyzmiana);
    EXPECT_FALSE(cosCzeka());
    EXPECT_EQ(db::Value("Bąkowski"), pole(2, "Naz"));

    // The second move stores desk B's surname over desk A's and keeps desk A's city. The surname
    // that was replaced goes into snaz.
    wybierz(*w, "003");
    EXPECT_EQ(3, w->PokazanyPracownik());
    EXPECT_EQ(db::Value("Bąkowska"), pole(2, "Naz"));
    EXPECT_EQ(db::Value("Gniezno"), pole(2, "miasto"));
    EXPECT_EQ(db::Value("Bąkowski"), pole(2, "snaz")) << "the surname the file held is kept as the earlier one";
}

// Refused, then left without saving (Esc drops the edits) and the window closed and opened
// again without restarting the program: it shows the file's values, and a change is stored.
TEST_F(DwaStanowiska, AWindowOpenedAgainAfterARefusalShowsTheFileAndStoresAChange)
{
    auto w = otworz();
    auto* nazwisko = c<QLineEdit>(*w, "txt_1_nazwisko");
    przyA(1, "Naz", "Adamski");
    nazwisko->setText("Adamska");
    odmowa("1 (Adamczyk Jan)", "Adamski");
    wybierz(*w, "002");
    // A Yes to the Esc question drops the edit, and the box shows the file's surname.
    dialogs.expectQuestion(QString::fromUtf8("Czy anulować wporwadzone zmiany ?"), true);
    klawisz(nazwisko, Qt::Key_Escape);
    dialogs.verifyAllUsed();
    EXPECT_EQ("Adamski", nazwisko->text());
    // Closing and resetting destroys the window, so the next otworz builds a new one.
    w->close();
    w.reset();
    EXPECT_EQ(db::Value("Adamski"), pole(1, "Naz")) << "leaving without saving keeps the other desk's";

    przyA(1, "ulica", "Długa"); // the other desk goes on while the window is closed
    // The new window shows desk A's later changes, and its own change is stored without a refusal.
    auto drugie = otworz();
    EXPECT_EQ("Adamski", c<QLineEdit>(*drugie, "txt_1_nazwisko")->text());
    EXPECT_EQ("Długa", c<QLineEdit>(*drugie, "txt_1_ulica")->text());
    c<QLineEdit>(*drugie, "txt_1_miasto")->setText("Kielce");
    wybierz(*drugie, "002");
    dialogs.verifyAllUsed();
    EXPECT_EQ(db::Value("Kielce"), pole(1, "miasto"));
    EXPECT_EQ(db::Value("Długa"), pole(1, "ulica"));
    EXPECT_EQ(db::Value("Adamski"), pole(1, "Naz"));
}

// The statements run on desk B's connection that read one of the five employee tables whole,
// while it lives.
class OdczytyTabelPracownika {
public:
    explicit OdczytyTabelPracownika(db::Database& db)
    {
        // The driver handle is a QVariant. Only a "sqlite3*" handle is cast; with any other driver
        // polaczenie_ stays null and sledzi() reports false.
        const QVariant v = db.connection().driver()->handle();
        if (qstrcmp(v.typeName(), "sqlite3*") == 0)
            polaczenie_ = *static_cast<sqlite3* const*>(v.constData());
        if (polaczenie_)
            sqlite3_trace_v2(polaczenie_, SQLITE_TRACE_STMT, &OdczytyTabelPracownika::slad, this);
    }
    ~OdczytyTabelPracownika()
    {
        if (polaczenie_)
            sqlite3_trace_v2(polaczenie_, 0, nullptr, nullptr);
    }
    // The connection holds `this`, so a copy would leave the trace pointing at the wrong object.
    OdczytyTabelPracownika(const OdczytyTabelPracownika&) = delete;
    OdczytyTabelPracownika& operator=(const OdczytyTabelPracownika&) = delete;
    bool sledzi() const { return polaczenie_ != nullptr; }
    const QStringList& tabele() const { return tabele_; }

private:
    static int slad(unsigned, void* ja, void*, void* tekst)
    {
        // The pattern matches a SELECT whose FROM names one of the five tables, optionally quoted,
        // followed by nothing but an optional ORDER clause and semicolon. That is a whole-table
        // read. `SELECT * FROM "PRACDP" ORDER BY PRC_ID` counts; a statement with WHERE PRC_ID = ?
        // does not.
        static const QRegularExpression calej(
            QStringLiteral(
                R"(^\s*SELECT\b.*\bFROM\s+"?(PRACDP|PRACSK|PRACINF|PRACPR|PRACZUS)\b"?\s*(ORDER\b.*)?;?\s*$)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const auto m = calej.match(QString::fromUtf8(static_cast<const char*>(tekst)));
        if (m.hasMatch())
            static_cast<OdczytyTabelPracownika*>(ja)->tabele_ << m.captured(1).toUpper();
        return 0;
    }
    sqlite3* polaczenie_ = nullptr;
    QStringList tabele_;
};

// The five employee tables are read whole at the start only. The window opened again after
// another desk's commit reads its list from the file and the employee it shows, none of the
// five whole, and shows the file: the other desk's change of the shown employee, the entry
// of an employee it registered, who then shows as stored, and a change made while the window
// is open, at the move to that employee; after desk B's own save nothing is read again.
TEST_F(DwaStanowiska, AWindowOpenedAfterAnotherDesksCommitReadsItsListAndTheShownEmployeeOnly)
{
    // Only the statements run while the window opens are counted; the window is returned for the
    // test to use.
    const auto otworzIPolicz = [&](QStringList& czytane) {
        OdczytyTabelPracownika odczyty(db());
        EXPECT_TRUE(odczyty.sledzi());
        auto w = otworz();
        czytane = odczyty.tabele();
        return w;
    };
    core::OtworzStartoweRecordsety(ctx); // the start
    QStringList czytane;
    auto w = otworzIPolicz(czytane);
    // Right after the start's own reads, opening the window reads none of the five tables whole.
    EXPECT_EQ(QStringList(), czytane) << "the start's reading, no other desk's commit since";
    w.reset();

    // the other desk stores and registers while the window is closed
    przyA(1, "ulica", "Długa");
    testprac::dodaj(*deskA, {4, "Dudek", QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("od A")});
    w = otworzIPolicz(czytane);
    // Though desk A has committed, the reopened window still reads no table whole, yet it lists
    // employee 4 and shows desk A's change.
    EXPECT_EQ(QStringList(), czytane) << "none of the five read whole";
    EXPECT_EQ((QStringList{"001 ADAMCZYK", "002 BĄK", "003 CZAPLA", "004 DUDEK"}), pozycje(*w));
    EXPECT_EQ("Długa", c<QLineEdit>(*w, "txt_1_ulica")->text());
    wybierz(*w, "004");
    EXPECT_EQ("Dudek", c<QLineEdit>(*w, "txt_1_nazwisko")->text());
    EXPECT_EQ("od A", info(*w)->toPlainText());
    c<QLineEdit>(*w, "txt_1_miasto")->setText("Kielce");
    przyA(2, "Naz", "Bąkowski"); // while the window is open
    wybierz(*w, "002");          // desk B's own save of employee 4
    EXPECT_EQ("Bąkowski", c<QLineEdit>(*w, "txt_1_nazwisko")->text());
    dialogs.verifyAllUsed();
    // Desk B's save of employee 4 reached the file.
    EXPECT_EQ(db::Value("Kielce"), pole(4, "miasto"));
    w.reset();

    // With desk A gone, reopening still reads nothing whole and shows every stored change.
    deskA.reset(); // the other desk leaves
    w = otworzIPolicz(czytane);
    EXPECT_EQ(QStringList(), czytane);
    wybierz(*w, "004");
    EXPECT_EQ("Kielce", c<QLineEdit>(*w, "txt_1_miasto")->text());
    EXPECT_EQ((QStringList{"001 ADAMCZYK", "002 BĄKOWSKI", "003 CZAPLA", "004 DUDEK"}), pozycje(*w));
    EXPECT_FALSE(cosCzeka());
}

TEST_F(frmPracTest, DeletionRemovesTheListedEmployeeAndDropsHisEdits)
{
    dodaj({5, "ABCDE", "N", "N", "stare 5"});
    dodaj({7, "FGHIJ", "N", "N", "stare 7"});
    db().exec("INSERT INTO RODZINA (PRC_ID, ROD_ID) VALUES (5, 1)");
    auto w = otworz();
    ASSERT_EQ(5, w->PokazanyPracownik());
    info(*w)->setPlainText("niezapisane");
    // Employee 5 has unsaved notes and a page edit, which the deletion must drop.
    c<QLineEdit>(*w, "txt_1_nazwisko")->setText("niezapisane");
    // Another window moved the shared recordsets to employee 7.
    for (db::Recordset* r : {&ctx.rs.rsPRACDP, &ctx.rs.rsPRACINF})
        r->findFirst(db::eq("PRC_ID", 7));

    dialogs.expectQuestion(testprac::CzyUsunac, true);
    dialogs.expectMessage(testprac::OstrzezenieUsuniecia("ABCDE", 5, true), ui::Answer::Yes)
        .withTitle(testprac::TytulOstrzezenie);
    // Delete removes the shown employee 5, though the recordsets stand on 7.
    klawisz(lista(*w), Qt::Key_Delete);

    EXPECT_EQ(0, testprac::wierszy(db(), 5));
    // Employee 5's only family row goes with him.
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM RODZINA").toInt());
    EXPECT_EQ(5, testprac::wierszy(db(), 7));
    // Employee 7's notes were not overwritten by 5's unsaved notes.
    EXPECT_EQ("stare 7", testprac::info(db(), 7));
    EXPECT_EQ((QStringList{"007 FGHIJ"}), pozycje(*w));
    EXPECT_EQ(1, w->IloscPrac());
    EXPECT_EQ(7, w->PokazanyPracownik());
    EXPECT_EQ("stare 7", info(*w)->toPlainText());
    EXPECT_FALSE(cosCzeka());

    // Closing after the deletion still writes nothing over employee 7's notes.
    w->reject();
    EXPECT_EQ("stare 7", testprac::info(db(), 7));
}

TEST_F(frmPracTest, DeletingTheOnlyEmployeeEmptiesTheWindowAndFreesNumberOne)
{
    dodaj({1, "A"});
    auto w = otworz();
    dialogs.expectQuestion(testprac::CzyUsunac, true);
    dialogs.expectMessage(testprac::OstrzezenieUsuniecia("A", 1, false), ui::Answer::Yes);
    c<QPushButton>(*w, "cmdusunprac")->click();

    EXPECT_EQ(0, w->IloscPrac());
    EXPECT_EQ(0, lista(*w)->topLevelItemCount());
    // With no employee left, the data controls and the delete button are disabled and no employee
    // is shown.
    EXPECT_FALSE(c<QWidget>(*w, "txt_1_nazwisko")->isEnabled());
    EXPECT_FALSE(c<QWidget>(*w, "cmdusunprac")->isEnabled());
    EXPECT_EQ(std::nullopt, w->PokazanyPracownik());

    // The freed number 1 is proposed again.
    dialogs.expectWindow("frmNowyPrc", [](QDialog& d) {
        EXPECT_EQ("1", d.findChild<QLineEdit*>("txtNr")->text());
        d.reject();
    });
    c<QPushButton>(*w, "cmdnowyprac")->click();
}

TEST_F(frmPracTest, SearchSelectsTheFirstMatchInTheListOrder)
{
    dodaj({7, "Kowal"});
    dodaj({70, "Nowak"});
    dodaj({3, "ABCXY"});
    dodaj({8, "ABCDE"});
    auto w = otworz();

    // "7" becomes "007" and finds Kowal, not "070".
    szukaj("7");
    c<QPushButton>(*w, "cmdSzukaj")->click();
    EXPECT_EQ("007", wybrany(*w));
    EXPECT_EQ(7, w->PokazanyPracownik());

    szukaj("abc");
    c<QPushButton>(*w, "cmdSzukaj")->click();
    // Sorted by surname, ABCDE (008) is the first entry beginning with "abc".
    EXPECT_EQ("008", wybrany(*w));

    c<QRadioButton>(*w, "optSort_1")->click();
    szukaj("abc");
    c<QPushButton>(*w, "cmdSzukaj")->click();
    // Sorted by number, ABCXY (003) comes first instead.
    EXPECT_EQ("003", wybrany(*w));

    // "12a" matches no surname and "99999" gives no search at all; both show the message and leave
    // the selection as it was.
    for (const char* tekst : {"12a", "99999"}) {
        szukaj(tekst);
        dialogs.expectMessage("Nie znaleziono").withIcon(ui::Icon::None);
        c<QPushButton>(*w, "cmdSzukaj")->click();
        EXPECT_EQ("003", wybrany(*w));
    }
}

// A click into a text box selects its whole text, as Tab does: on a page and in the
// registration dialog.
TEST_F(frmPracTest, AClickIntoATextBoxSelectsItsWholeText)
{
    dodaj({1, "Nowak"});
    auto w = otworz();
    employees::frmNowyPrc nowy(dialogs, 7);
    // The window must be active for the click to give the box focus; it is hidden again
    // afterwards.
    const auto kliknij = [](QWidget& okno, QLineEdit* pole) {
        okno.show();
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(pole->width() / 2, pole->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_TRUE(pole->hasFocus()) << pole->objectName().toStdString();
        // The whole text must be selected after the click.
        EXPECT_EQ(pole->text(), pole->selectedText()) << pole->objectName().toStdString();
        EXPECT_FALSE(pole->text().isEmpty());
        okno.hide();
    };
    kliknij(*w, c<QLineEdit>(*w, "txt_1_nazwisko"));
    kliknij(nowy, nowy.findChild<QLineEdit*>("txtNr"));
}

TEST_F(frmPracTest, HelpShowsTopicForty)
{
    PomocTestowa pomoc;
    ctx.oknoGlowne = &pomoc;
    auto w = otworz();
    c<QPushButton>(*w, "cmdHelp")->click();
    EXPECT_EQ(std::vector<int>{40}, pomoc.tematy);
    // The help topic is opened in front of this window.
    EXPECT_EQ(std::vector<QWidget*>{w.get()}, pomoc.okna); // opened in front of this window
    // pomoc is a local object, so the pointer is cleared before it goes out of scope.
    ctx.oknoGlowne = nullptr;
}

} // namespace
