/*
 * Drives the PIT-11, PIT-40 and PIT-8B sequences and the monthly and yearly collective summaries
 * through scripted dialogs. Each helper queues a handler on the fixture's `dialogs`, and the
 * handlers must be queued in the order the sequence opens its windows, before the sequence is
 * called. The form and print steps are passed in as callbacks that only record their calls, so the
 * tests check how far a sequence gets and what values it passes on.
 */
#include "app/Sekwencje.h"

#include "app/Wejscia.h"

#include "MainFixture.h"
#include "db/Database.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <gtest/gtest.h>

namespace testsekwencje {

// One recorded call of the print callback. The defaulted == lets a test compare the whole vector
// of calls.
struct Wydruk {
    int rok, odMies, doMies;
    QString listy, dzial;
    bool operator==(const Wydruk&) const = default;
};

// SetUp inserts employee 7 into PRACDP and PRACPR, so the picker's first row has id 7, which the
// tests later expect in the Analiza…Prc fields.
class Sekwencje : public testmain::Program {
protected:
    void SetUp() override
    {
        Program::SetUp();
        ctx.db().exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, ?)"),
                      {7, QStringLiteral("Nowak"), QStringLiteral("Anna")});
        ctx.db().exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium, dzial) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {7, QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("N"),
                       QStringLiteral("KADRY")});
    }

    // The picker: the first row chosen.
    void wybierzPierwszego()
    {
        dialogs.expectWindow(QStringLiteral("frmWybPr"), [](QDialog& w) {
            auto* lista = w.findChild<QTreeWidget*>(QStringLiteral("lvwLista"));
            lista->setCurrentItem(lista->topLevelItem(0));
            w.findChild<QPushButton*>(QStringLiteral("cmdWybierz"))->click();
        });
    }
    // frmInputData: the boxes given (nullptr: left as proposed) and "&Dalej"; `tytul` and
    // `proponowany` the caption and month it must show (empty: not checked).
    void data(const char* mies, const char* rok, const QString& tytul = {}, const QString& proponowany = {})
    {
        // The handler captures by value because it runs later, when the sequence opens
        // frmInputData. Only a null QString skips a check, so an empty but non-null string would
        // still be compared.
        dialogs.expectWindow(QStringLiteral("frmInputData"), [=](QDialog& w) {
            auto* m = w.findChild<QLineEdit*>(QStringLiteral("txtMies"));
            if (!tytul.isNull()) {
                EXPECT_EQ(tytul, w.windowTitle());
            }
            if (!proponowany.isNull()) {
                EXPECT_EQ(proponowany, m->text());
            }
            if (mies)
                m->setText(QString::fromLatin1(mies));
            if (rok)
                w.findChild<QLineEdit*>(QStringLiteral("txtRok"))->setText(QString::fromLatin1(rok));
            w.findChild<QPushButton*>(QStringLiteral("cmdDalej"))->click();
        });
    }
    void anuluj(const QString& okno)
    {
        dialogs.expectWindow(okno, [](QDialog& w) { w.findChild<QPushButton*>(QStringLiteral("cmdAnuluj"))->click(); });
    }
    void dzial(const QString& nazwa)
    {
        dialogs.expectWindow(QStringLiteral("frmDzial"), [nazwa](QDialog& w) {
            w.findChild<QLineEdit*>(QStringLiteral("txtDzial"))->setText(nazwa);
            w.findChild<QPushButton*>(QStringLiteral("cmdDalej"))->click();
        });
    }

    // Stands in for the real printing and records the year, the month range, the list symbols and
    // the department.
    core::Drukowanie drukowanie()
    {
        return [this](core::AppContext&, int r, int od, int doM, const QString& l, const QString& d) {
            wydruki.push_back({r, od, doM, l, d});
        };
    }
    // Counts how often the sequence reaches its form, instead of opening one.
    core::Okno formularz()
    {
        return [this](core::AppContext&) { ++formularze; };
    }

    core::DaneSekwencji dane;
    std::vector<Wydruk> wydruki;
    int formularze = 0;
    // A fixed "today", so the proposed period is the same on every run: PIT-40 proposes January to
    // December 2002.
    const QDate dzis{2002, 6, 15};
};

TEST_F(Sekwencje, Pit11WithTheFirstMonthAfterTheLastOpensNothing)
{
    wybierzPierwszego();
    // The range runs from 05/2001 back to 03/2001, so the sequence shows the message and never
    // opens the form. The proposals shown are 01 and 12.
    data("05", "2001", QStringLiteral("Analiza danych od"), QStringLiteral("01"));
    data("03", "2001", QStringLiteral("Analiza danych do"), QStringLiteral("12"));
    dialogs.expectMessage(QStringLiteral("Zakres dat jest nieprawidłowy.")).withIcon(ui::Icon::Exclamation);
    core::SekwencjaPIT11(ctx, dane, formularz(), dzis);
    EXPECT_EQ(0, formularze);
}

TEST_F(Sekwencje, Pit11WithEqualEndsReachesTheFormWithThePeriodSet)
{
    wybierzPierwszego();
    data("03", "2001");
    data("03", "2001");
    core::SekwencjaPIT11(ctx, dane, formularz(), dzis);
    EXPECT_EQ(1, formularze);
    EXPECT_EQ(7, ctx.AnalizaPIT11Prc);
    EXPECT_EQ((std::array{2001, 3, 2001, 3}), (std::array{ctx.AnalizaPIT11OdRok, ctx.AnalizaPIT11OdMies,
                                                          ctx.AnalizaPIT11DoRok, ctx.AnalizaPIT11DoMies}));

    // PIT-40 keeps its own period; the proposals are January and December of this year
    wybierzPierwszego();
    data(nullptr, nullptr, QStringLiteral("Analiza danych od"), QStringLiteral("01"));
    data(nullptr, nullptr);
    core::SekwencjaPIT40(ctx, dane, formularz(), dzis);
    EXPECT_EQ(2, formularze);
    EXPECT_EQ(7, ctx.AnalizaPIT40Prc);
    EXPECT_EQ((std::array{2002, 1, 2002, 12}), (std::array{ctx.AnalizaPIT40OdRok, ctx.AnalizaPIT40OdMies,
                                                           ctx.AnalizaPIT40DoRok, ctx.AnalizaPIT40DoMies}));
    EXPECT_EQ(2001, ctx.AnalizaPIT11OdRok);
}

TEST_F(Sekwencje, CancellingThePickerOrADateStopsTheSequence)
{
    // Each sequence is cancelled at a different step: the picker, the second date, the first date
    // of the monthly summary, and the month range of the yearly one. None of them may call its
    // form or print callback.
    anuluj(QStringLiteral("frmWybPr"));
    core::SekwencjaPIT11(ctx, dane, formularz(), dzis);
    wybierzPierwszego();
    data("01", "2001");
    anuluj(QStringLiteral("frmInputData"));
    core::SekwencjaPIT40(ctx, dane, formularz(), dzis);
    anuluj(QStringLiteral("frmInputData"));
    core::ZbiorowkaZaMiesiac(ctx, dane, drukowanie());
    data(nullptr, "2001");
    anuluj(QStringLiteral("frmZakresMies"));
    core::ZbiorowkaZaRok(ctx, dane, drukowanie());
    EXPECT_EQ(0, formularze);
    EXPECT_TRUE(wydruki.empty());
}

TEST_F(Sekwencje, YearlySummaryWithoutSeveralListsAsksNoSymbolsAndPassesAllLists)
{
    // With setting 69 "False", no frmSymboleList is shown. The department is cancelled, and both
    // strings arrive as null QStrings.
    ustaw(69, QStringLiteral("False"));
    data(nullptr, "2001");
    dialogs.expectWindow(QStringLiteral("frmZakresMies"), [](QDialog& w) {
        w.findChild<QLineEdit*>(QStringLiteral("txtOd"))->setText(QStringLiteral("2"));
        w.findChild<QLineEdit*>(QStringLiteral("txtDo"))->setText(QStringLiteral("5"));
        w.findChild<QPushButton*>(QStringLiteral("cmdDalej"))->click();
    });
    anuluj(QStringLiteral("frmDzial")); // "&Wszystkie"
    core::ZbiorowkaZaRok(ctx, dane, drukowanie());
    EXPECT_EQ((std::vector<Wydruk>{{2001, 2, 5, QString(), QString()}}), wydruki);
}

TEST_F(Sekwencje, MonthlySummaryWithSeveralListsTakesTheSymbolsAndTheDepartment)
{
    // With "True", frmSymboleList is shown between the date and the department. The monthly
    // summary passes the same month as both ends, 4 and 4.
    ustaw(69, QStringLiteral("True"));
    data("04", "2002");
    dialogs.expectWindow(QStringLiteral("frmSymboleList"), [](QDialog& w) {
        w.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("AB"));
        w.findChild<QPushButton*>(QStringLiteral("cmdDalej"))->click();
    });
    dzial(QStringLiteral("Księgowość"));
    core::ZbiorowkaZaMiesiac(ctx, dane, drukowanie());
    EXPECT_EQ((std::vector<Wydruk>{{2002, 4, 4, QStringLiteral("AB"), QStringLiteral("Księgowość")}}), wydruki);
}

TEST_F(Sekwencje, TheMainWindowsSummaryRunsTheCollectiveSummary)
{
    ustaw(69, QStringLiteral("False"));
    data("04", "2002");
    anuluj(QStringLiteral("frmDzial"));
    dialogs.expectMessage(QStringLiteral("Nie znaleziono miesiąca.")).withIcon(ui::Icon::Exclamation);
    // The real DrukujZbiorowke runs on a database with no payroll month in it, so it ends with the
    // "Nie znaleziono miesiąca." message.
    core::ZbiorowkaZaMiesiac(ctx, dane, core::DrukujZbiorowke);
}

TEST_F(Sekwencje, Pit8bShowsTheFormOnlyWhenTheSelectionWasNotCancelled)
{
    // The selection callback sets the cancel flag. The form is reached only when it is false, so
    // two runs give one form. The sequence also leaves TrybWyboruPr at 6.
    for (bool anulowano : {true, false}) {
        wybierzPierwszego();
        core::SekwencjaPIT8B(
            ctx, dane,
            [anulowano](core::AppContext& c) {
                EXPECT_EQ(7, c.AnalizaPIT8BPrc);
                c.AnalizaPIT8BAnulowano = anulowano;
            },
            formularz());
    }
    EXPECT_EQ(1, formularze);
    EXPECT_EQ(6, dane.wybPr.TrybWyboruPr);
}

} // namespace testsekwencje
