#include "OknoPrac.h"
#include "core/Niedostepne.h"
#include "employees/UstawPracownika.h"
#include "employees/ui/MenuPrac.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace employees;

const QStringList MenuDrukuj{"Lista Pracowników",      "Lista obecności", "Świadectwo pracy",
                             "Kwestionariusz osobowy", "Karta urlopowa",  "Karta pracownicza"};
const QStringList MenuInne{"Rejest członków rodziny", "Lista umów o pracę", "Roczna karta obecności pracownika"};

class MenuPrac : public testprac::OknoPrac {
protected:
    // Targets that write down what each item hands on.
    CeleMenu cele()
    {
        const auto zapisz = [this](const char* co) { return [this, co] { wywolane << QString::fromLatin1(co); }; };
        const auto zapiszNr = [this](const char* co) {
            return [this, co](int nr) { wywolane << QStringLiteral("%1 %2").arg(QLatin1String(co)).arg(nr); };
        };
        return {zapisz("ListaPrac"),
                zapisz("ListaObecnosci"),
                zapiszNr("SwPracy"),
                zapisz("KwestOsob"),
                zapiszNr("KartaUrl"),
                zapiszNr("KartaPrac"),
                zapiszNr("Rodz"),
                zapisz("Umop"),
                [this](const DaneKartyEw& k) {
                    wywolane << QStringLiteral("KartaEw %1 %2 %3")
                                    .arg(k.KartaPrc)
                                    .arg(k.KartaRok)
                                    .arg(k.KartaZDniWolnych ? "true" : "false");
                }};
    }

    // The picker: the row of employee `nr` ("012") chosen; `lista` the rows it must offer.
    void wybierzWPickerze(const QString& nr, const QStringList& lista = {})
    {
        dialogs.expectWindow(QStringLiteral("frmWybPr"), [=](QDialog& w) {
            auto* l = c<QTreeWidget>(w, QStringLiteral("lvwLista"));
            QStringList wiersze;
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                wiersze << l->topLevelItem(i)->text(0);
            if (!lista.isEmpty())
                EXPECT_EQ(lista, wiersze);
            l->setCurrentItem(l->findItems(nr, Qt::MatchExactly, 0).value(0));
            c<QPushButton>(w, QStringLiteral("cmdWybierz"))->click();
        });
    }
    // The year dialog, asking for the year only under its caption; `rok` typed and "&Dalej".
    void podajRok(const QString& rok)
    {
        dialogs.expectWindow(QStringLiteral("frmInputData"), [=](QDialog& w) {
            EXPECT_EQ("Karta pracownika na rok:", w.windowTitle());
            EXPECT_TRUE(c<QLineEdit>(w, QStringLiteral("txtDzien"))->isHidden());
            EXPECT_TRUE(c<QLineEdit>(w, QStringLiteral("txtMies"))->isHidden());
            c<QLineEdit>(w, QStringLiteral("txtRok"))->setText(rok);
            c<QPushButton>(w, QStringLiteral("cmdDalej"))->click();
        });
    }
    void anuluj(const QString& okno)
    {
        dialogs.expectWindow(okno, [](QDialog& w) { c<QPushButton>(w, QStringLiteral("cmdAnuluj"))->click(); });
    }
    void pytanieDniWolne(bool tak)
    {
        dialogs.expectQuestion("Czy utworzyć kartę na podstawie dni wolnych pracownika ?", tak)
            .withIcon(ui::Icon::Question)
            .withTitle("Morwik 2001");
    }

    QStringList wywolane;
};

TEST_F(MenuPrac, PrintoutsOfOneEmployeeGetTheSelectedEntrysNumber)
{
    const char* const oczekiwane[] = {"ListaPrac", "ListaObecnosci", "SwPracy 7",
                                      "KwestOsob", "KartaUrl 7",     "KartaPrac 7"};
    for (int i = 0; i < 6; ++i) {
        wywolane.clear();
        dialogs.expectPopup(i).withItems(MenuDrukuj);
        WybierzDrukuj(dialogs, nullptr, 7, cele());
        EXPECT_EQ(QStringList{oczekiwane[i]}, wywolane) << i;
    }
    wywolane.clear();
    dialogs.expectPopup(-1);
    WybierzDrukuj(dialogs, nullptr, 7, cele());
    EXPECT_TRUE(wywolane.isEmpty());
}

TEST_F(MenuPrac, FamilyMembersAreTheShownEmployeesAndTheCardTheChosenOnes)
{
    dodaj(5, "Pięć");
    dodaj(12, "Dwanaście");
    dodaj(9, "Zwolniony", {}, "T");

    dialogs.expectPopup(0).withItems(MenuInne);
    WybierzInne(ctx, nullptr, 5, cele());
    dialogs.expectPopup(1);
    WybierzInne(ctx, nullptr, 5, cele());
    dialogs.expectPopup(2);
    wybierzWPickerze("012", {"005", "012"});
    podajRok("2001");
    pytanieDniWolne(false);
    WybierzInne(ctx, nullptr, 5, cele());
    dialogs.expectPopup(-1);
    WybierzInne(ctx, nullptr, 5, cele());
    EXPECT_EQ((QStringList{"Rodz 5", "Umop", "KartaEw 12 2001 false"}), wywolane);
}

TEST_F(MenuPrac, YearlyCardCancelledAtThePickerOrTheYearKeepsItsValues)
{
    dodaj(12, "Dwanaście");
    DaneKartyEw karta{3, 1999, true};
    const auto pokaz = cele().PokazKarteEw;

    anuluj("frmWybPr");
    RocznaKartaObecnosci(ctx, karta, pokaz);
    wybierzWPickerze("012");
    anuluj("frmInputData");
    RocznaKartaObecnosci(ctx, karta, pokaz);
    EXPECT_TRUE(wywolane.isEmpty());
    EXPECT_EQ(3, karta.KartaPrc);
    EXPECT_EQ(1999, karta.KartaRok);
    EXPECT_TRUE(karta.KartaZDniWolnych);

    wybierzWPickerze("012");
    podajRok("2002");
    pytanieDniWolne(true);
    RocznaKartaObecnosci(ctx, karta, pokaz);
    EXPECT_EQ((QStringList{"KartaEw 12 2002 true"}), wywolane);
    EXPECT_EQ(12, karta.KartaPrc);
    EXPECT_EQ(2002, karta.KartaRok);
}

TEST_F(MenuPrac, NobodyToChooseEndsTheCardAfterThePickersMessage)
{
    dodaj(9, "Zwolniony", {}, "T");
    DaneKartyEw karta;
    dialogs.expectMessage("Brak pracowników na liście.");
    RocznaKartaObecnosci(ctx, karta, cele().PokazKarteEw);
    EXPECT_TRUE(wywolane.isEmpty());
}

TEST_F(MenuPrac, BothButtonsAreDisabledWhileTheListIsEmpty)
{
    dodaj(7, "Zwolniony", {}, "T");
    auto w = otworz(); // all employees: the buttons work
    EXPECT_TRUE(c<QPushButton>(*w, "Command3")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(*w, "cmdInne")->isEnabled());
    auto pracujacy = std::make_unique<frmPrac>(ctx, 1); // nobody working
    EXPECT_FALSE(c<QPushButton>(*pracujacy, "Command3")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(*pracujacy, "cmdInne")->isEnabled());
}

TEST_F(MenuPrac, WindowButtonsPopTheMenusAndOpenTheirTargets)
{
    dodaj(7, "Nowak");
    auto w = otworz();
    EXPECT_EQ("&Drukuj", c<QPushButton>(*w, "Command3")->text());
    EXPECT_EQ("&Inne", c<QPushButton>(*w, "cmdInne")->text());
    // each printout's first window: a preview closed, or the year or month dialog cancelled
    ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
    const auto podglad = [this] { dialogs.expectWindow("PreviewDialog", [](QDialog& d) { d.reject(); }); };
    const auto anulujDate = [this] {
        dialogs.expectWindow("frmInputData", [](QDialog& d) { c<QPushButton>(d, "cmdAnuluj")->click(); });
    };
    const std::function<void()> pierwsze[] = {
        podglad,
        anulujDate,
        [&] {
            podglad();
            dialogs.expectQuestion("Drukować drugą stronę świadectwa pracy?", false);
        },
        [&] {
            podglad();
            dialogs.expectQuestion("Czy drukować drugą stronę kwestionariusza osobowego?", false);
        },
        anulujDate,
        anulujDate,
    };
    for (int i = 0; i < MenuDrukuj.size(); ++i) {
        dialogs.expectPopup(i).withItems(MenuDrukuj);
        pierwsze[i]();
        c<QPushButton>(*w, "Command3")->click();
    }
    // the family members and the employment contracts have their windows
    const char* okna[] = {"frmRodzina", "frmUmoP"};
    for (int i = 0; i < 2; ++i) {
        dialogs.expectPopup(i).withItems(MenuInne);
        dialogs.expectWindow(QString::fromLatin1(okna[i]), [](QDialog& d) { d.reject(); });
        c<QPushButton>(*w, "cmdInne")->click();
    }
}

TEST_F(MenuPrac, AfterTheYearlyCardThePageIsSavedIntoTheShownEmployee)
{
    dodaj(5, "Pięć");
    dodaj(12, "Dwanaście");
    auto w = otworz();
    ASSERT_EQ(5, w->PokazanyPracownik());
    strona(*w, 8);

    dialogs.expectPopup(2).withItems(MenuInne);
    wybierzWPickerze("012");
    podajRok("2001");
    pytanieDniWolne(false);
    dialogs.expectWindow("frmKartaEw", [](QDialog& karta) {
        EXPECT_EQ("12", karta.findChild<QLineEdit*>("txtNr")->text());
        EXPECT_EQ("2001", karta.findChild<QLineEdit*>("txtRok")->text());
        karta.findChild<QPushButton*>("cmdZamknij")->click();
    });
    c<QPushButton>(*w, "cmdInne")->click();
    // The card leaves the shared employee recordsets on its employee.
    ASSERT_EQ(employees::UstawStatus::Found, employees::UstawPracownika(ctx.rs, 12));

    c<QLineEdit>(*w, "txt_9_kodtytub")->setText("0110");
    strona(*w, 9);
    EXPECT_EQ("0110", zus(5, "kod_tyt_ub").toText());
    EXPECT_TRUE(zus(12, "kod_tyt_ub").isNull());
}

} // namespace
