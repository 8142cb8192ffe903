#include "Okna.h"
#include "app/StartRecordsets.h"
#include "core/AppContext.h"
#include "core/dialogs/PokazWybPr.h"
#include "core/dialogs/WyborPracownika.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace oknatest;

namespace {

class WybPrTest : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
    }

    // One employee; an empty `zwoln` stores no value, `bezInf` leaves his notes row out,
    // `bezPr` his employment row.
    void osoba(int nr, const QString& naz, const QString& imie, const QString& zwoln, const QString& umowy,
               const QString& dzial = {}, const QString& opis = {}, bool bezInf = false, bool bezPr = false)
    {
        db::Database& db = ctx.db();
        db.exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, ?)", {nr, naz, imie});
        if (!bezPr)
            db.exec("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium, dzial) VALUES (?, ?, ?, ?, "
                    "?, ?)",
                    {nr, zwoln.isEmpty() ? db::Value(db::null) : db::Value(zwoln), umowy.mid(0, 1), umowy.mid(1, 1),
                     umowy.mid(2, 1), dzial});
        if (!bezInf)
            db.exec("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (?, ?)", {nr, opis});
    }

    // The usual staff: umowy are the flags of mandate, specific work and fees.
    void zaloga()
    {
        osoba(1, "Nowak", "Jan", "N", "NNN", "KADRY", "Kierownik");
        osoba(2, "Łukasiewicz", "Ewa", "N", "TNN", "KADRY ");
        osoba(3, "Lis", "Piotr", "N", "NTN", "kadry");
        osoba(4, "Zięba", "Anna", "N", "NNT", "Księgowość");
        osoba(5, "Kowal", "Adam", "T", "TNN", "KADRY");
        osoba(6, "Bez", "Flagi", "", "TNN", "KADRY");
        osoba(7, "Mała", "Ola", "n", "tNN", "Produkcja");
        osoba(8, "Bez", "Umowy", "N", "NNN", "KADRY", {}, false, true);
        osoba(9, "Bez", "Notatek", "N", "NNN", "Produkcja", {}, true);
    }

    std::vector<int> numery(int tryb)
    {
        std::vector<int> out;
        for (const core::OsobaWyboru& o : core::OsobyDoWyboru(ctx.db(), tryb))
            out.push_back(o.prcId);
        return out;
    }

    template <class F>
    void pokaz(F obsluga)
    {
        dialogs.expectWindow("frmWybPr", obsluga);
        core::PokazWybPr(ctx, w);
    }

    static QStringList kolumna(QDialog& okno, int k)
    {
        QStringList out;
        const auto& lista = kontrolka<QTreeWidget>(okno, "lvwLista");
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            out << lista.topLevelItem(i)->text(k);
        return out;
    }
    static QTreeWidgetItem& wiersz(QDialog& okno, int i)
    {
        return *kontrolka<QTreeWidget>(okno, "lvwLista").topLevelItem(i);
    }

    core::AppContext ctx;
    core::DaneWybPr w;
};

TEST_F(WybPrTest, TheModeDecidesWhoIsListedAndOnlyPeopleNotDismissedEverAre)
{
    zaloga();
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 7, 9}), numery(1));
    EXPECT_EQ(std::vector<int>({2, 7}), numery(2));
    EXPECT_EQ(std::vector<int>({3}), numery(4));
    EXPECT_EQ(std::vector<int>({4}), numery(8));
    EXPECT_EQ(std::vector<int>({2, 3, 7}), numery(6));
    EXPECT_EQ(std::vector<int>({1, 2, 7, 9}), numery(3)); // regular employees and mandates
    EXPECT_EQ(std::vector<int>(), numery(0));
    // Bit 1 needs all three contract flags "N": an empty flag is not "N".
    osoba(10, "Pusta", "Umowa", "N", "N N");
    EXPECT_EQ(std::vector<int>({1, 9}), numery(1 | 16));
    EXPECT_FALSE(core::NaLiscieWyboru(3, "N", "N", "", "N"));
    EXPECT_TRUE(core::NaLiscieWyboru(1, "N", "N", "", "N"));

    // Mode 1 shows the person under a contract of mandate only; mode 2 leaves out the regular employee.
    pokaz([&](QDialog& okno) {
        EXPECT_EQ(QStringLiteral("Wybór pracownika"), okno.windowTitle());
        EXPECT_EQ(QStringList({"001", "002", "003", "004", "007", "009", "010"}), kolumna(okno, 0));
        EXPECT_TRUE(kontrolka(okno, "txtDzial").isHidden());
        EXPECT_TRUE(kontrolka(okno, "cmdZaznacz").isHidden());
        kliknij(okno, "cmdAnuluj");
    });
    w.TrybWyboruPr = 2;
    pokaz([&](QDialog& okno) {
        EXPECT_EQ(QStringList({"002", "007"}), kolumna(okno, 0));
        EXPECT_EQ(QStringList({"Łukasiewicz", "Mała"}), kolumna(okno, 1));
        kliknij(okno, "cmdAnuluj");
    });
    EXPECT_EQ(2, w.TrybWyboruPr);
}

TEST_F(WybPrTest, NobodyToListShowsTheModesMessageAndGivesMinusOne)
{
    w.WybranyPrc = 5;
    dialogs.expectMessage("Brak pracowników na liście.").withIcon(ui::Icon::Information);
    core::PokazWybPr(ctx, w);
    EXPECT_EQ(-1, w.WybranyPrc);
    EXPECT_EQ(std::vector<int>({-1}), w.WybraniPrc);

    osoba(1, "Nowak", "Jan", "N", "NNN");
    const std::pair<int, const char*> tryby[] = {
        {2, "Brak pracowników zatrudnionych na umowę - zlecenie."},
        {4, "Brak pracowników zatrudnionych na umowę o dzieło."},
        {8, "Brak pracowników otrzymujących honoraria."},
        {6, "Brak pracowników na liście."},
    };
    for (const auto& [tryb, tekst] : tryby) {
        w.TrybWyboruPr = tryb;
        dialogs.expectMessage(tekst).withIcon(ui::Icon::Information);
        core::PokazWybPr(ctx, w);
        EXPECT_EQ(-1, w.WybranyPrc);
    }
}

TEST_F(WybPrTest, ASingleChoiceShowsNotesAndGivesTheClickedNumber)
{
    zaloga();
    pokaz([&](QDialog& okno) {
        QTreeWidget& lista = kontrolka<QTreeWidget>(okno, "lvwLista");
        EXPECT_EQ(QAbstractItemView::SingleSelection, lista.selectionMode());
        EXPECT_TRUE(wiersz(okno, 0).isSelected()); // the first row is chosen at opening
        EXPECT_EQ(QStringLiteral("Kierownik"), kontrolka<QPlainTextEdit>(okno, "txtInfo").toPlainText());
        lista.setCurrentItem(&wiersz(okno, 5)); // 009, without a notes row
        EXPECT_EQ(QString(), kontrolka<QPlainTextEdit>(okno, "txtInfo").toPlainText());
        lista.setCurrentItem(&wiersz(okno, 2));
        kliknij(okno, "cmdWybierz");
    });
    EXPECT_EQ(3, w.WybranyPrc);
    EXPECT_EQ(std::vector<int>({3}), w.WybraniPrc);

    // Nothing selected, Anuluj and the title bar all give -1.
    const std::function<void(QDialog&)> bezWyboru[] = {
        [](QDialog& o) {
            kontrolka<QTreeWidget>(o, "lvwLista").clearSelection();
            kliknij(o, "cmdWybierz");
        },
        [](QDialog& o) { kliknij(o, "cmdAnuluj"); },
        [](QDialog& o) { o.close(); },
    };
    for (const auto& zamknij : bezWyboru) {
        pokaz(zamknij);
        EXPECT_EQ(-1, w.WybranyPrc);
        EXPECT_EQ(std::vector<int>({-1}), w.WybraniPrc);
    }
}

TEST_F(WybPrTest, AMultipleChoiceGivesTheNumbersInListOrderAndIsForgottenAfterwards)
{
    zaloga();
    w.WyborWielu = true;
    pokaz([&](QDialog& okno) {
        QTreeWidget& lista = kontrolka<QTreeWidget>(okno, "lvwLista");
        EXPECT_EQ(QAbstractItemView::ExtendedSelection, lista.selectionMode());
        EXPECT_FALSE(kontrolka(okno, "cmdZaznaczW").isHidden());
        // By surname, in Polish order; clicking the column again keeps it ascending.
        emit lista.header()->sectionClicked(1);
        emit lista.header()->sectionClicked(1);
        EXPECT_EQ(QStringList({"Bez", "Lis", "Łukasiewicz", "Mała", "Nowak", "Zięba"}), kolumna(okno, 1));
        lista.clearSelection();
        for (int i : {4, 1, 2})
            wiersz(okno, i).setSelected(true);
        kliknij(okno, "cmdWybierz");
    });
    EXPECT_EQ(std::vector<int>({3, 2, 1}), w.WybraniPrc);
    EXPECT_EQ(1, w.WybranyPrc);
    EXPECT_FALSE(w.WyborWielu);

    // The next use without setting it is a single choice again.
    pokaz([&](QDialog& okno) {
        EXPECT_EQ(QAbstractItemView::SingleSelection, kontrolka<QTreeWidget>(okno, "lvwLista").selectionMode());
        kliknij(okno, "cmdAnuluj");
    });
}

TEST_F(WybPrTest, ZaznaczDzialSelectsTheDepartmentIgnoringCaseButNotBlanks)
{
    zaloga();
    w.WyborWielu = true;
    pokaz([&](QDialog& okno) {
        QLineEdit& dzial = kontrolka<QLineEdit>(okno, "txtDzial");
        wpisz(dzial, "kadry");
        kliknij(okno, "cmdZaznacz");
        QStringList zaznaczone;
        for (int i = 0; i < kolumna(okno, 0).size(); ++i)
            if (wiersz(okno, i).isSelected())
                zaznaczone << wiersz(okno, i).text(0);
        EXPECT_EQ(QStringList({"001", "003"}), zaznaczone); // "KADRY" and "kadry", not "KADRY "

        dzial.setText("Magazyn");
        kontrolka<QTreeWidget>(okno, "lvwLista").setCurrentItem(&wiersz(okno, 4)); // 007
        dialogs.expectMessage("Nie znaleziono podanego działu.").withIcon(ui::Icon::Exclamation);
        klawisz(dzial, Qt::Key_Return);
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(1, kontrolka<QTreeWidget>(okno, "lvwLista").selectedItems().size());
        EXPECT_TRUE(wiersz(okno, 4).isSelected());

        klawisz(dzial, Qt::Key_Escape); // empties the box, the window stays
        EXPECT_EQ(QString(), dzial.text());
        EXPECT_TRUE(okno.isVisible());
        kliknij(okno, "cmdZaznacz"); // the department of the current row: Produkcja
        kliknij(okno, "cmdWybierz");
    });
    EXPECT_EQ(std::vector<int>({7, 9}), w.WybraniPrc);
    EXPECT_EQ(9, w.WybranyPrc);
}

TEST_F(WybPrTest, TheEmployeeRecordsetsStayOnTheirRows)
{
    zaloga();
    core::OtworzStartoweRecordsety(ctx);
    ctx.rs.rsPRACDP.findFirst(db::eq("PRC_ID", 4));
    ctx.rs.rsPRACPR.findFirst(db::eq("PRC_ID", 6));
    ctx.rs.rsPRACINF.findFirst(db::eq("PRC_ID", 7));
    w.WyborWielu = true;
    pokaz([&](QDialog& okno) {
        kontrolka<QTreeWidget>(okno, "lvwLista").setCurrentItem(&wiersz(okno, 1));
        kliknij(okno, "cmdZaznaczW");
        kliknij(okno, "cmdWybierz");
    });
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 7, 9}), w.WybraniPrc);
    EXPECT_EQ(4, ctx.rs.rsPRACDP.integer("PRC_ID"));
    EXPECT_EQ(6, ctx.rs.rsPRACPR.integer("PRC_ID"));
    EXPECT_EQ(7, ctx.rs.rsPRACINF.integer("PRC_ID"));
}

} // namespace
