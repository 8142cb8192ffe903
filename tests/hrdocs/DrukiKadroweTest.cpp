#include "hrdocs/ui/DrukiKadrowe.h"

#include "Dni.h"
#include "ZrzutWydruku.h"
#include "absences/Kalendarz.h"
#include "core/TabeleRobocze.h"
#include "db/Storage.h"
#include "employees/ui/WejsciaPrac.h"
#include "report/PreviewDialog.h"
#include "support/WindowTest.h"
#include "support/WydrukTest.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Wydruk {
    QString uklad;
    QString podpis;
    report::PageRange zakres;
    int strony = 0;
    QStringList teksty;
    QString zrzut;
};

Wydruk opisz(const report::PageSet& strony, report::PageRange zakres = {})
{
    return {strony.reportName,           strony.caption,      zakres, int(strony.pages.size()),
            testsupport::teksty(strony), report::dump(strony)};
}

class Druki : public testsupport::WydrukTest {
protected:
    Druki() : WydrukTest(QDate(2024, 3, 5)) {}
    void SetUp() override
    {
        WydrukTest::SetUp();
        ctx.stale.DaneFirmy[0] = "Morwik";
        ctx.stale.DaneFirmy[1] = "Spółka z o.o.";
        ctx.stale.DaneFirmy[3] = "00-950 Warszawa";
        ctx.stale.DaneFirmy[4] = "Polna 1";
        ctx.stale.DaneFirmy[7] = "012345678";
        ctx.stale.DaneFirmy[8] = "7412";
        ctx.stale.MiastoDok = "Radom";
    }
    // The printout handed to the printer `i`-th.
    Wydruk wydrukowany(std::size_t i)
    {
        const testsupport::DrukarkaTestowa::Wydruk& w = drukarka->wydruki.at(i);
        return opisz(w.strony, w.zakres);
    }

    void pracownik(int nr, const db::Value& imie, const QString& naz, const db::Value& dataUr = db::Value())
    {
        db().exec("INSERT INTO PRACDP (PRC_ID, Imie_1, Naz, imie_oj, imie_mat, data_ur, miasto, ulica, nr_domu, "
                  "miejsce_ur, nr_miesz, Kod, stan_cyw) VALUES (?, ?, ?, 'Piotr', 'Anna', ?, 'Radom', 'Długa', ?, "
                  "'Kielce', '3', '26-600', 2)",
                  {nr, imie, naz, dataUr, QString::number(nr)});
    }
    void zatrudnienie(int nr, int wyksz)
    {
        db().exec("INSERT INTO PRACPR (PRC_ID, wyksz, zawod_2, stanow, dzial) VALUES (?, ?, 'tokarz', 'mistrz', 'P1')",
                  {nr, wyksz});
    }
    int ile(const char* tabela) { return int(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt()); }

    // The preview expected next: what it showed goes to `w`.
    void podglad(Wydruk* w)
    {
        dialogs.expectWindow("PreviewDialog", [=](QDialog& okno) {
            *w = opisz(dynamic_cast<report::PreviewDialog&>(okno).pages());
            okno.accept();
        });
    }
    // frmInputData under `tytul`: the month (0 when not asked) and the year typed, "&Dalej".
    void data(const QString& tytul, int mies, int rok)
    {
        dialogs.expectWindow("frmInputData", [=](QDialog& w) {
            EXPECT_EQ(tytul, w.windowTitle());
            auto* m = w.findChild<QLineEdit*>("txtMies");
            EXPECT_EQ(mies == 0, m->isHidden());
            if (mies)
                m->setText(QString::number(mies));
            w.findChild<QLineEdit*>("txtRok")->setText(QString::number(rok));
            w.findChild<QPushButton*>("cmdDalej")->click();
        });
    }
    void anulujDate()
    {
        dialogs.expectWindow("frmInputData", [](QDialog& w) { w.findChild<QPushButton*>("cmdAnuluj")->click(); });
    }
    void pytanie(const char* tekst, bool tak, ui::Icon ikona = ui::Icon::Question)
    {
        dialogs.expectQuestion(QString::fromUtf8(tekst), tak).withIcon(ikona);
    }
};

// ---- employee list ----

TEST_F(Druki, EmployeeListPrintsEveryEmployeeInNumberOrder)
{
    pracownik(3, db::Value(), "Zając", QDate(1980, 12, 1));
    pracownik(1, "Jan", "Kowal", QDate(1970, 3, 5));
    pracownik(2, "Ewa", "Nowak");
    zatrudnienie(1, 6);
    zatrudnienie(2, 0); // a code the education list does not know
    // employee 3 has no PRACPR row
    Wydruk w;
    podglad(&w);
    hrdocs::DrukujListePracownikow(ctx);
    EXPECT_EQ("Lista pracowników", w.podpis);
    for (const char* t : {"Morwik", "Spółka z o.o.", "Polna 1", "00-950 Warszawa", "Dane na dzień 5 marca 2024",
                          "Strona 1", "Jan Kowal", "05-03-1970", "Wyższe", "Długa 1", "Zając", "01-12-1980"})
        EXPECT_TRUE(w.teksty.contains(QString::fromUtf8(t))) << t;
    const auto pozycja = [&](const char* t) { return w.teksty.indexOf(QString::fromUtf8(t)); };
    EXPECT_LT(pozycja("Jan Kowal"), pozycja("Ewa Nowak"));
    EXPECT_LT(pozycja("Ewa Nowak"), pozycja("Zając")); // the surname alone, the first name being Null
    porownajZPlikiem(w.zrzut, "dtrListaPrac.txt");
}

TEST_F(Druki, EmployeeListDirectPrintAsksFirstAndNoEmployeeIsSaid)
{
    ctx.stale.DrukResztaBezPodgladu = true;
    dialogs.expectMessage("Brak osób na liście").withIcon(ui::Icon::Exclamation);
    hrdocs::DrukujListePracownikow(ctx);

    pracownik(1, "Jan", "Kowal");
    pytanie("Czy na pewno drukować ?", false);
    hrdocs::DrukujListePracownikow(ctx);
    EXPECT_TRUE(drukarka->wydruki.empty());

    pytanie("Czy na pewno drukować ?", true);
    hrdocs::DrukujListePracownikow(ctx);
    ASSERT_EQ(1u, drukarka->wydruki.size());
    EXPECT_EQ(report::PageRange::all(), wydrukowany(0).zakres);
}

// ---- attendance list ----

class ListaObecnosci : public Druki {
protected:
    void SetUp() override
    {
        Druki::SetUp();
        for (int nr = 1; nr <= 9; ++nr)
            pracownik(nr, "Jan", QStringLiteral("Nazwisko%1").arg(nr));
    }
    // A general (0) or own calendar month of October 2001 with one day off.
    void kalendarz(int prcId, int wolny)
    {
        testabs::miesiac(db(), prcId, 2001, 10, testkadry::tylko(2001, 10, {wolny}));
    }
    // The days off of the first page's columns 1 and 2 after a run.
    QString wolneKolumn()
    {
        QStringList out;
        for (int k : {1, 2}) {
            QStringList dni;
            for (const auto& w : db().query(
                     QStringLiteral("SELECT DZIEN FROM LSTOBEC2 WHERE IDPOZ = 1 AND OPIS%1 = 'WOLNY' ORDER BY DZIEN")
                         .arg(k)))
                dni << w[0].toText();
            out << dni.join(',');
        }
        return out.join('|');
    }
};

TEST_F(ListaObecnosci, EveryGroupOfFourOnItsOwnPageUnderTheMonth)
{
    data("Lista na miesiąc:", 10, 2001);
    Wydruk w;
    podglad(&w);
    hrdocs::DrukujListeObecnosci(ctx);
    EXPECT_EQ("Lista obecności", w.podpis);
    EXPECT_EQ(3, w.strony);
    EXPECT_EQ(3, w.teksty.count("Październik 2001"));
    EXPECT_EQ(3, w.teksty.count("Lista obecności za miesiąc"));
    EXPECT_EQ(3, w.teksty.count("Dzień"));
    EXPECT_EQ(3, w.teksty.count("31")); // the last day ends every page
    EXPECT_EQ(1, w.teksty.count("Nazwisko9"));
    EXPECT_EQ(3, ile("LSTOBEC"));
}

TEST_F(ListaObecnosci, CancelledMonthBuildsNothing)
{
    anulujDate();
    hrdocs::DrukujListeObecnosci(ctx);
    EXPECT_EQ(0, ile("LSTOBEC"));
    EXPECT_EQ(0, ile("LSTOBEC2"));
}

TEST_F(ListaObecnosci, OwnCalendarsByTheQuestionOfSetting201)
{
    kalendarz(0, 10);
    kalendarz(2, 15);
    ctx.stale.DrukResztaBezPodgladu = true;

    ctx.stale.OsobHarPrac = true;
    data("Lista na miesiąc:", 10, 2001);
    pytanie("Czy listę ułożyć z dni wolnych pracowników ?", true);
    pytanie("Czy na pewno drukować ?", false);
    hrdocs::DrukujListeObecnosci(ctx);
    EXPECT_EQ("10|15", wolneKolumn());

    data("Lista na miesiąc:", 10, 2001);
    pytanie("Czy listę ułożyć z dni wolnych pracowników ?", false);
    pytanie("Czy na pewno drukować ?", false);
    hrdocs::DrukujListeObecnosci(ctx);
    EXPECT_EQ("10|10", wolneKolumn());

    ctx.stale.OsobHarPrac = false; // no question; the own calendars are still used
    data("Lista na miesiąc:", 10, 2001);
    pytanie("Czy na pewno drukować ?", true);
    hrdocs::DrukujListeObecnosci(ctx);
    EXPECT_EQ("10|15", wolneKolumn());
    ASSERT_EQ(1u, drukarka->wydruki.size());
    EXPECT_EQ(3, wydrukowany(0).strony);
    EXPECT_EQ(report::PageRange::all(), wydrukowany(0).zakres);
}

TEST_F(ListaObecnosci, NoEmployeeIsSaidAndTheTablesStay)
{
    data("Lista na miesiąc:", 10, 2001);
    Wydruk pierwsza;
    podglad(&pierwsza);
    hrdocs::DrukujListeObecnosci(ctx);
    db().exec("DELETE FROM PRACDP");
    data("Lista na miesiąc:", 11, 2001);
    dialogs.expectMessage("Brak osób na liście").withIcon(ui::Icon::Exclamation);
    hrdocs::DrukujListeObecnosci(ctx);
    EXPECT_EQ(3, ile("LSTOBEC"));
    EXPECT_EQ(93, ile("LSTOBEC2"));
}

// ---- work certificate ----

class Swiadectwo : public Druki {
protected:
    void SetUp() override
    {
        Druki::SetUp();
        pracownik(3, "Adam", "Trzeci", QDate(1960, 1, 2));
        pracownik(7, "Jan", "Kowal", QDate(1970, 3, 5));
        pracownik(9, "Olga", "Dziewiąta");
        for (int nr : {3, 7, 9})
            zatrudnienie(nr, 1);
    }
};

TEST_F(Swiadectwo, PreviewOfPageOneThenTheQuestionOfPageTwo)
{
    Wydruk s1, s2;
    podglad(&s1);
    pytanie("Drukować drugą stronę świadectwa pracy?", true, ui::Icon::None);
    podglad(&s2);
    hrdocs::DrukujSwiadectwoPracy(ctx, 7);
    EXPECT_EQ("Świadectwo pracy (strona 1)", s1.podpis);
    EXPECT_EQ(1, s1.strony);
    for (const char* t :
         {"Jan Kowal", "Piotr Anna", "5 marca 1970", "012345678 - 7412", "Polna 1 00-950 Warszawa", "Morwik", "Radom",
          "5 marca 2024", "<w okresie od do>", "tokarz", "mistrz", "Strona 1/2", "ŚWIADECTWO PRACY"})
        EXPECT_TRUE(s1.teksty.contains(QString::fromUtf8(t))) << t;
    for (const char* t : {"Adam Trzeci", "Olga Dziewiąta"})
        EXPECT_FALSE(s1.teksty.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(4, s1.teksty.count(".........."));
    EXPECT_EQ("Świadectwo pracy (strona 2)", s2.podpis);
    EXPECT_TRUE(s2.teksty.contains(".........."));
    EXPECT_TRUE(s2.teksty.contains("Sadu Rejonowego - Sądu Pracy w"));

    // a Null birth date prints nothing after "urodzony (a):"
    podglad(&s1);
    pytanie("Drukować drugą stronę świadectwa pracy?", false, ui::Icon::None);
    hrdocs::DrukujSwiadectwoPracy(ctx, 9);
    EXPECT_TRUE(s1.teksty.contains("Olga Dziewiąta"));
    EXPECT_FALSE(s1.teksty.contains("5 marca 1970"));
}

TEST_F(Swiadectwo, PrintingDirectlyEachPageHasItsQuestion)
{
    ctx.stale.DrukResztaBezPodgladu = true;
    pytanie("Drukować pierwszą stronę świadectwa pracy ?", false);
    pytanie("Drukować drugą stronę świadectwa pracy?", false, ui::Icon::None);
    hrdocs::DrukujSwiadectwoPracy(ctx, 7);
    EXPECT_TRUE(drukarka->wydruki.empty());

    pytanie("Drukować pierwszą stronę świadectwa pracy ?", false);
    pytanie("Drukować drugą stronę świadectwa pracy?", true, ui::Icon::None);
    hrdocs::DrukujSwiadectwoPracy(ctx, 7);
    ASSERT_EQ(1u, drukarka->wydruki.size());
    EXPECT_EQ("dtrSwPracy2", wydrukowany(0).uklad);
    EXPECT_EQ(report::PageRange::firstPage(), wydrukowany(0).zakres);

    pytanie("Drukować pierwszą stronę świadectwa pracy ?", true);
    pytanie("Drukować drugą stronę świadectwa pracy?", false, ui::Icon::None);
    hrdocs::DrukujSwiadectwoPracy(ctx, 7);
    ASSERT_EQ(2u, drukarka->wydruki.size());
    EXPECT_EQ("dtrSwPracy", wydrukowany(1).uklad);
    EXPECT_TRUE(wydrukowany(1).teksty.contains("Jan Kowal"));
}

// ---- personnel questionnaire ----

// The payroll summary's work table TEMP comes with the database.
class Kwestionariusz : public Druki {};

TEST_F(Kwestionariusz, BothPagesOnceAndTheSummaryTableUntouched)
{
    Wydruk s1, s2;
    podglad(&s1);
    pytanie("Czy drukować drugą stronę kwestionariusza osobowego?", true, ui::Icon::None);
    podglad(&s2);
    hrdocs::DrukujKwestionariusz(ctx);
    EXPECT_EQ(0, ile("TEMP"));
    EXPECT_EQ("Kwestionariusz osobowy (strona 1)", s1.podpis);
    EXPECT_EQ(1, s1.strony);
    EXPECT_EQ(1, s1.teksty.count("KWESTIONARIUSZ OSOBOWY"));
    EXPECT_EQ(1, s1.teksty.count("9. Przebieg dotychczasowego zatrudnienia")); // the detail, once
    EXPECT_EQ("Kwestionariusz osobowy (strona 2)", s2.podpis);
    EXPECT_EQ(1, s2.teksty.count("(podpis osoby składającej kwestionariusz)"));

    db().exec("INSERT INTO TEMP (NR, tekst0) VALUES (2, 'suma'), (3, 'podatek')");
    ctx.stale.DrukResztaBezPodgladu = true;
    pytanie("Czy drukować pierwszą stronę kwestionariusza osobowego?", true, ui::Icon::None);
    pytanie("Czy drukować drugą stronę kwestionariusza osobowego?", true, ui::Icon::None);
    hrdocs::DrukujKwestionariusz(ctx);
    EXPECT_EQ(2, ile("TEMP"));
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM TEMP WHERE NR = 1").toInt());
    ASSERT_EQ(2u, drukarka->wydruki.size());
    for (const auto& w : drukarka->wydruki) {
        EXPECT_EQ(1u, w.strony.pages.size());
        EXPECT_EQ(report::PageRange::firstPage(), w.zakres);
    }
    EXPECT_EQ("dtrKwestOsobowy2", wydrukowany(1).uklad);

    pytanie("Czy drukować pierwszą stronę kwestionariusza osobowego?", false, ui::Icon::None);
    pytanie("Czy drukować drugą stronę kwestionariusza osobowego?", false, ui::Icon::None);
    hrdocs::DrukujKwestionariusz(ctx);
    EXPECT_EQ(2u, drukarka->wydruki.size());
}

// ---- leave card and employee card ----

class Karty : public Druki {
protected:
    void SetUp() override
    {
        Druki::SetUp();
        pracownik(3, "Adam", "Trzeci");
        pracownik(7, "Jan", "Kowal", QDate(1970, 3, 5));
        zatrudnienie(3, 2);
        zatrudnienie(7, 8);
    }
    // Employee 7's leave card (or his employee card) of 2004, its days not counted from his
    // free days, shown in the preview: the texts of its pages.
    QStringList karta2004(bool pracownicza = false)
    {
        data(pracownicza ? "Karta pracownicza na rok:" : "Karta urlopowa na rok:", 0, 2004);
        pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", false);
        Wydruk w;
        podglad(&w);
        if (pracownicza)
            hrdocs::DrukujKartePracownika(ctx, 7);
        else
            hrdocs::DrukujKarteUrlopowa(ctx, 7);
        dialogs.verifyAllUsed();
        return w.teksty;
    }
    QString dzien(int nr, int d)
    {
        return db()
            .scalar(QStringLiteral("SELECT \"%1\" FROM KARTAURL WHERE NR = ?").arg(d, 2, 10, QLatin1Char('0')), {nr})
            .toText();
    }
};

TEST_F(Karty, LeaveCardOfTheYearWithTheEmployeesHeading)
{
    data("Karta urlopowa na rok:", 0, 2004);
    pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", true);
    Wydruk w;
    podglad(&w);
    hrdocs::DrukujKarteUrlopowa(ctx, 7);
    EXPECT_EQ("Karta urlopowa", w.podpis);
    EXPECT_EQ(1, w.strony);
    for (const char* t : {"KARTA URLOPOWA za rok 2004", "Jan Kowal", "7", "5 marca 1970", "żonaty/mężatka",
                          "Średnie ogólnokształcące", "Długa 7/3   26-600 Radom", "Polna 1 00-950 Warszawa",
                          "5 marca 2024", "Styczeń", "Grudzień", "Miejsce urodzzenia:"})
        EXPECT_TRUE(w.teksty.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(8, w.teksty.count("0")); // the used-leave counters
    EXPECT_EQ("-", dzien(2, 30));
    EXPECT_EQ("N", dzien(2, 29)); // Sunday 29 February 2004
    EXPECT_EQ(1, dialogs.waitsBegun());
}

TEST_F(Karty, CancelledYearChangesNothingAndNoToPrintingKeepsTheRows)
{
    db().exec("UPDATE KARTAURL SET \"05\" = 'X'");
    anulujDate();
    hrdocs::DrukujKarteUrlopowa(ctx, 7);
    EXPECT_EQ("X", dzien(1, 5));

    ctx.stale.DrukResztaBezPodgladu = true;
    data("Karta urlopowa na rok:", 0, 2004);
    pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", false);
    pytanie("Czy na pewno drukować ?", false);
    hrdocs::DrukujKarteUrlopowa(ctx, 7);
    EXPECT_TRUE(drukarka->wydruki.empty());
    EXPECT_EQ("", dzien(1, 5)); // Monday 5 January 2004, rebuilt
    EXPECT_EQ("N", dzien(1, 4));
}

TEST_F(Karty, TheNextYearDialogOpensWithTheYearLastEntered)
{
    data("Karta urlopowa na rok:", 0, 2003);
    pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", false);
    Wydruk urlopowa;
    podglad(&urlopowa);
    hrdocs::DrukujKarteUrlopowa(ctx, 3);

    dialogs.expectWindow("frmInputData", [](QDialog& w) {
        EXPECT_EQ("2003", w.findChild<QLineEdit*>("txtRok")->text());
        w.findChild<QPushButton*>("cmdAnuluj")->click();
    });
    hrdocs::DrukujKartePracownika(ctx, 7);
}

TEST_F(Karty, EmployeeCardOfItsOwnEmployeeAndYear)
{
    db().exec("INSERT INTO KARTAPRAC (NR, ROBOCZE, CHOROB) VALUES (5, 17, 2)");
    data("Karta urlopowa na rok:", 0, 2003);
    pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", false);
    Wydruk urlopowa;
    podglad(&urlopowa);
    hrdocs::DrukujKarteUrlopowa(ctx, 3);

    data("Karta pracownicza na rok:", 0, 2004);
    pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", true);
    Wydruk w;
    podglad(&w);
    hrdocs::DrukujKartePracownika(ctx, 7);
    EXPECT_EQ("Karta pracownicza", w.podpis);
    EXPECT_TRUE(w.teksty.contains("Karta urlopowa za rok 2004"));
    EXPECT_TRUE(w.teksty.contains("Jan Kowal"));
    EXPECT_FALSE(w.teksty.contains("Adam Trzeci"));
    for (const char* m : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
                          "Październik", "Listopad", "Grudzień"})
        EXPECT_EQ(1, w.teksty.count(QString::fromUtf8(m))) << m;
    EXPECT_TRUE(w.teksty.contains("17"));
    EXPECT_EQ("N", dzien(2, 29)); // 2004's February, not 2003's "-"
    EXPECT_FALSE(w.teksty.contains("XXX"));
}

// KARTAPRAC is the file's own, read by its columns' names: another program rebuilds it with
// its columns in another order, then adds a column, between printings of the employee card;
// each printing shows May's counts under the same headings as the first, nothing else.
TEST_F(Karty, TheEmployeeCardReadsTheFilesDayCountsByTheirNames)
{
    db().exec("INSERT INTO KARTAPRAC (NR, ROBOCZE, CHOROB, WYPOCZ, BEZPL, OKOLICZ, INNY, WYCHOW, OPIEKA, INNAPRZER) "
              "VALUES (5, 21, 22, 23, 24, 25, 26, 27, 28, 29)");
    const auto drukuj = [&] { return karta2004(true); };
    // May's row: its counts in the order the card prints them
    const auto maj = [](const QStringList& t) {
        const qsizetype od = t.indexOf(QStringLiteral("Maj")), do_ = t.indexOf(QStringLiteral("Czerwiec"));
        return od < 0 || do_ < od ? QStringList() : t.mid(od + 1, do_ - od - 1).filter(QRegularExpression("^\\d+$"));
    };
    const QStringList pierwszy = drukuj();
    EXPECT_EQ((QStringList{"21", "22", "23", "24", "25", "26", "27", "28", "29"}), maj(pierwszy));
    const QStringList kolumny{"NR",      "ROBOCZE", "CHOROB", "WYPOCZ", "BEZPL",
                              "OKOLICZ", "INNY",    "WYCHOW", "OPIEKA", "INNAPRZER"};
    QStringList odwrotnie;
    for (const QString& k : kolumny)
        odwrotnie.prepend(k + (k == "NR" ? " SHORT NOT NULL PRIMARY KEY" : " SHORT"));
    db().exec("CREATE TABLE main.KARTAPRAC_NOWA (" + odwrotnie.join(", ") + ")");
    db().exec("INSERT INTO main.KARTAPRAC_NOWA (" + kolumny.join(", ") + ") SELECT " + kolumny.join(", ")
              + " FROM main.KARTAPRAC");
    db().exec("DROP TABLE main.KARTAPRAC");
    db().exec("ALTER TABLE main.KARTAPRAC_NOWA RENAME TO KARTAPRAC");
    EXPECT_EQ(pierwszy, drukuj()) << "in another order";
    db().exec("ALTER TABLE main.KARTAPRAC ADD COLUMN UWAGI TEXT(20)");
    db().exec("UPDATE main.KARTAPRAC SET UWAGI = '99'");
    EXPECT_EQ(pierwszy, drukuj()) << "with a column added";
}

// A work table whose text in the file's schema another program wrote otherwise than the
// program writes it (a second statement after its CREATE TABLE; a comment glued to its name,
// its columns on the next line) is made at the desk by SQLite's reading of it: the leave card
// prints from the desk's own KARTAURL, the file's rows stay as they were and nothing else of
// the text is ever run.
TEST_F(Karty, AWorkTableWhoseStoredTextAnotherProgramWroteIsStillTheDesksOwn)
{
    struct Przypadek {
        const char* nazwa;
        std::function<void()> zmien;
    };
    const Przypadek przypadki[] = {
        {"a comment glued to its name",
         [&] {
             const QString tekst = db().scalar("SELECT sql FROM main.sqlite_master WHERE name = 'KARTAURL'").toText();
             db().exec("CREATE TABLE main.STARY AS SELECT * FROM main.KARTAURL");
             db().exec("DROP TABLE main.KARTAURL");
             db().exec("CREATE TABLE KARTAURL-- a comment\n" + tekst.mid(tekst.indexOf('(')));
             db().exec("INSERT INTO main.KARTAURL SELECT * FROM main.STARY");
             db().exec("DROP TABLE main.STARY");
         }},
        {"a second statement after it",
         [&] {
             // written as another program writes it, on a connection that is not defensive
             sqlite3* h = db::detail::handleOf(db());
             sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
             db().exec("PRAGMA writable_schema = ON");
             db().exec("UPDATE sqlite_master SET sql = sql || '; DELETE FROM PRACDP' WHERE name = 'KARTAURL'");
             db().exec("PRAGMA writable_schema = OFF");
             sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        core::UsunTabeleRobocze(db());
        db().exec("UPDATE main.KARTAURL SET \"05\" = 'X' WHERE NR = 1");
        p.zmien();
        data("Karta urlopowa na rok:", 0, 2004);
        pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", false);
        Wydruk w;
        podglad(&w);
        hrdocs::DrukujKarteUrlopowa(ctx, 7);
        dialogs.verifyAllUsed();
        EXPECT_TRUE(w.teksty.contains("KARTA URLOPOWA za rok 2004"));
        EXPECT_EQ(1, w.teksty.count("Styczeń"));
        EXPECT_FALSE(w.teksty.contains("X"));
        EXPECT_EQ("", dzien(1, 5)); // Monday 5 January 2004, at the desk
        EXPECT_EQ("X", db().scalar("SELECT \"05\" FROM main.KARTAURL WHERE NR = 1").toText());
        EXPECT_EQ(12, db().scalar("SELECT COUNT(*) FROM main.KARTAURL").toInt());
        EXPECT_EQ(1, db().scalar("SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'KARTAURL'").toInt());
        EXPECT_EQ(2, ile("PRACDP"));
    }
}

// A work table whose column type another program wrote so that, put into a definition as it
// reads, it would end it ('TEXT(20)) --') is the desk's own all the same, its key over the
// last day included: the leave card prints as from the unchanged file, never stopped by the
// copy's key.
TEST_F(Karty, AWorkTableWhoseColumnTypeWouldEndADefinitionPrintsAsTheUnchangedFile)
{
    const QStringList niezmieniony = karta2004();
    core::UsunTabeleRobocze(db());
    QStringList kolumny{"NR SHORT NOT NULL", "NAZWA 'TEXT(20)) --'"};
    for (int d = 1; d <= 31; ++d)
        kolumny << QStringLiteral("\"%1\" TEXT(1)").arg(d, 2, 10, QLatin1Char('0'));
    db().exec("CREATE TABLE main.KARTAURL_NOWA (" + kolumny.join(", ") + ", PRIMARY KEY (NR))");
    db().exec("INSERT INTO main.KARTAURL_NOWA SELECT * FROM main.KARTAURL");
    db().exec("DROP TABLE main.KARTAURL");
    db().exec("ALTER TABLE main.KARTAURL_NOWA RENAME TO KARTAURL");
    db().exec("CREATE UNIQUE INDEX main.KARTAURL_DNI ON KARTAURL (NR, \"31\")");
    EXPECT_EQ(niezmieniony, karta2004());
}

// A work table that lacks a column its printout's layout shows is named in the layout's
// refusal: the employee card over a KARTAURL without its month names.
TEST_F(Karty, AWorkTableLackingAColumnOfTheLayoutIsNamedInTheRefusal)
{
    core::UsunTabeleRobocze(db());
    db().exec("ALTER TABLE main.KARTAURL DROP COLUMN NAZWA");
    data("Karta pracownicza na rok:", 0, 2004);
    pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", false);
    dialogs.expectMessageStartingWith("Błąd układu wydruku.\n").withIcon(ui::Icon::Critical);
    hrdocs::DrukujKartePracownika(ctx, 7);
    dialogs.verifyAllUsed();
    ASSERT_FALSE(dialogs.log().empty());
    EXPECT_TRUE(dialogs.log().back().text.endsWith(": brak kolumny NAZWA w tabeli KARTAURL"))
        << dialogs.log().back().text.toStdString();
}

// A view another program named like a work table (its triggers writing elsewhere) is no
// table of the desk's: the printout is refused with one sentence naming it before anything
// is filled, nothing reaches the view's triggers and no printout follows. The same for an
// index of that name.
TEST_F(Karty, AWorkTablesNameHeldByAViewIsRefusedAndNeverWrittenThrough)
{
    core::UsunTabeleRobocze(db());
    db().exec("CREATE TABLE main.ZAPISY (co TEXT(10))");
    db().exec("DROP TABLE main.KARTAURL");
    QStringList kolumny{"1 AS NR", "'Styczeń' AS NAZWA"};
    for (int d = 1; d <= 31; ++d)
        kolumny << QStringLiteral("'' AS \"%1\"").arg(d, 2, 10, QLatin1Char('0'));
    db().exec("CREATE VIEW main.KARTAURL AS SELECT " + kolumny.join(", "));
    for (const char* co : {"INSERT", "UPDATE", "DELETE"})
        db().exec(QStringLiteral("CREATE TRIGGER main.kartaurl_%1 INSTEAD OF %1 ON KARTAURL BEGIN "
                                 "INSERT INTO ZAPISY VALUES ('%1'); END")
                      .arg(QLatin1String(co)));
    // the leave card refused with the sentence, nothing written, nothing printed
    const auto odmowa = [&](const QString& zdanie) {
        data("Karta urlopowa na rok:", 0, 2004);
        pytanie("Czy dane wyliczać na podstawie dni wolnych pracownika?", false);
        dialogs.expectMessage("Operacja nie została wykonana: w pliku bazy danych " + zdanie)
            .withIcon(ui::Icon::Critical);
        employees::DrukujKarteUrlopowa(ctx, 7);
        dialogs.verifyAllUsed();
        EXPECT_EQ(0, ile("ZAPISY"));
        EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM temp.sqlite_master").toInt());
        EXPECT_TRUE(drukarka->wydruki.empty());
    };
    odmowa("nazwę tabeli roboczej KARTAURL nosi widok, a nie tabela.");
    db().exec("DROP VIEW main.KARTAURL");
    db().exec("CREATE INDEX main.kartaurl ON ZAPISY (co)");
    odmowa("nazwę tabeli roboczej kartaurl nosi indeks, a nie tabela.");
}

// ---- the entries of the employee window ----

TEST_F(Druki, EntriesReportADatabaseFailureAndGoOn)
{
    pracownik(1, "Jan", "Kowal");
    db().exec("DROP TABLE LSTOBEC2");
    data("Lista na miesiąc:", 10, 2001);
    dialogs.expectMessageStartingWith("Operacja nie została wykonana").withIcon(ui::Icon::Critical);
    employees::DrukujListeObecnosci(ctx);
    EXPECT_EQ(0, ile("LSTOBEC"));
}

} // namespace
