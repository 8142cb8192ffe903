#include "OknoPrac.h"
#include "db/DataError.h"
#include "employees/ui/Pracownicy.h"
#include "refdata/RefdataSchema.h"
#include "ui/DlugoscPola.h"
#include "ui/OptionalDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using employees::frmPrac;
using testprac::Pola;

constexpr int Ogolne = 0, Adresy = 1, DanePracownicze = 2, UrzadSkarbowy = 3, AktywneSkladniki = 4, Skladniki = 5,
              Inne = 6, UmowyZlecenia = 7;

const QString TekstAnulowac = QStringLiteral("Czy anulować wporwadzone zmiany ?");

// The pages "Ogólne" to "Umowy zlecenia" in the employee window: employees with chosen
// fields, the page shown, edited and saved by the window's own paths.
class StronyPrac : public testprac::OknoPrac {
protected:
    // Sets fields of employee `nr`'s row of `tabela`.
    void ustaw(const char* tabela, int nr, const Pola& pola)
    {
        db::Recordset r;
        r.openTable(db(), QString::fromLatin1(tabela), QStringLiteral("PRC_ID = ?"), {nr});
        ASSERT_TRUE(r.onRow()) << tabela;
        for (const auto& [pole, wartosc] : pola)
            r.setValue(pole, wartosc);
        r.updateBatch();
    }
    // A field of employee `nr` as stored.
    db::Value pole(const char* tabela, int nr, const char* nazwa)
    {
        db::Recordset r;
        r.openQuery(db(), QStringLiteral("SELECT * FROM %1 WHERE PRC_ID = ?").arg(QLatin1String(tabela)), {nr});
        return r.value(QString::fromLatin1(nazwa));
    }
    void wiersz(const char* tabela, const std::vector<db::Value>& wartosci)
    {
        QStringList znaki;
        for (std::size_t i = 0; i < wartosci.size(); ++i)
            znaki << QStringLiteral("?");
        db().exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QLatin1String(tabela), znaki.join(',')), wartosci);
    }
    std::unique_ptr<frmPrac> otworz(int naStronie)
    {
        auto w = OknoPrac::otworz();
        strona(*w, naStronie);
        return w;
    }
    // Closing the window saves the shown page.
    static void zamknij(std::unique_ptr<frmPrac>& w)
    {
        w->reject();
        w.reset();
    }
    QLineEdit* box(frmPrac& w, const QString& n) { return c<QLineEdit>(w, n); }
    QComboBox* cbo(frmPrac& w, const QString& n) { return c<QComboBox>(w, n); }
    QCheckBox* chk(frmPrac& w, const QString& n) { return c<QCheckBox>(w, n); }
    QStringList pozycje(QComboBox* lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t << lista->itemText(i);
        return t;
    }
    static Currency zl(const char* t) { return *Currency::parse(QString::fromLatin1(t)); }
};

TEST_F(StronyPrac, EscInAnEditedBoxAsksAndNoKeepsTheEditWhileYesShowsTheStoredValues)
{
    dodaj(1, "Nowak");
    ustaw("PRACPR", 1, {{"placa_zas", zl("2500")}, {"dzial", "Kadry"}});
    auto w = otworz(DanePracownicze);
    QLineEdit* placa = box(*w, "txt_3_placazas");
    EXPECT_EQ("2500,00", placa->text());
    placa->setText("3100");
    box(*w, "txt_3_dzial")->setText("Płace");

    dialogs.expectQuestion(TekstAnulowac, false).withIcon(ui::Icon::Question);
    QTest::keyClick(placa, Qt::Key_Escape);
    EXPECT_EQ("3100", placa->text());
    EXPECT_TRUE(w->Czyzmiana);

    dialogs.expectQuestion(TekstAnulowac, true);
    QTest::keyClick(placa, Qt::Key_Escape);
    EXPECT_EQ("2500,00", placa->text());
    EXPECT_EQ("Kadry", box(*w, "txt_3_dzial")->text());
    zamknij(w);
    EXPECT_EQ(zl("2500"), pole("PRACPR", 1, "placa_zas").toMoney());
}

TEST_F(StronyPrac, PeselAndNipRefusedForTheirLengthGetTheStoredNumberBack)
{
    dodaj(1, "Nowak");
    ustaw("PRACDP", 1, {{"pesel", "80010112345"}, {"Nip", "111-222-33-44"}});
    auto w = otworz(Ogolne);
    QLineEdit* pesel = box(*w, "txt_1_pesel");
    QLineEdit* nip = box(*w, "txt_1_nip");

    pesel->setText(" 1234 ");
    dialogs.expectMessage("Nieprawidłowa długość Pesel").withIcon(ui::Icon::Exclamation);
    opusc(pesel);
    EXPECT_EQ("80010112345", pesel->text());

    nip->setText("123-456-78-90");
    opusc(nip);
    EXPECT_EQ("123-456-78-90", nip->text());
    nip->setText("1234567890");
    dialogs.expectMessage("Nieprawidłowa długość NIP").withIcon(ui::Icon::Exclamation);
    opusc(nip);
    EXPECT_EQ("111-222-33-44", nip->text());

    // A short PESEL still in its box when the window closes is not saved either.
    pesel->setText("999");
    zamknij(w);
    EXPECT_EQ("80010112345", pole("PRACDP", 1, "pesel").toText());
    EXPECT_EQ("111-222-33-44", pole("PRACDP", 1, "Nip").toText());
    EXPECT_TRUE(pole("PRACDP", 1, "spesel").isNull());
    EXPECT_TRUE(pole("PRACDP", 1, "snip").isNull());
}

TEST_F(StronyPrac, SavingKeepsTheIdentificationAsItWasBeforeTheLastChange)
{
    dodaj(1, "Nowak");
    ustaw("PRACDP", 1, {{"pesel", "11111111111"}, {"dowod_ser", "ABC"}, {"data_ur", QDate(1970, 1, 2)}});
    auto w = otworz(Ogolne);
    box(*w, "txt_1_nazwisko")->setText("NOWAK");
    box(*w, "txt_1_pesel")->setText("22222222222");
    QLineEdit* seria = box(*w, "txt_1_dowser");
    seria->setText(" ab"); // the box takes three characters
    opusc(seria);
    EXPECT_EQ("ab", seria->text());
    strona(*w, Adresy);

    EXPECT_EQ("NOWAK", pole("PRACDP", 1, "Naz").toText());
    EXPECT_EQ("Nowak", pole("PRACDP", 1, "snaz").toText());
    EXPECT_EQ("11111111111", pole("PRACDP", 1, "spesel").toText());
    EXPECT_EQ("ab", pole("PRACDP", 1, "dowod_ser").toText());
    EXPECT_EQ("ABC", pole("PRACDP", 1, "sdowod_ser").toText());
    // Unchanged fields keep no previous value; a stored Null first name is never copied.
    EXPECT_TRUE(pole("PRACDP", 1, "sdata_ur").isNull());
    EXPECT_TRUE(pole("PRACDP", 1, "sdowod_nr").isNull());

    strona(*w, Ogolne);
    box(*w, "txt_1_pesel")->setText("33333333333");
    c<ui::OptionalDateEdit>(*w, "dt_1_dataur")->clear();
    zamknij(w);
    EXPECT_EQ("33333333333", pole("PRACDP", 1, "pesel").toText());
    EXPECT_EQ("22222222222", pole("PRACDP", 1, "spesel").toText());
    EXPECT_EQ("Nowak", pole("PRACDP", 1, "snaz").toText());
    EXPECT_TRUE(pole("PRACDP", 1, "data_ur").isNull());
    EXPECT_EQ(QDate(1970, 1, 2), pole("PRACDP", 1, "sdata_ur").toDate());
}

TEST_F(StronyPrac, MaritalStatusOutsideTheListShowsInnyAndSavesFive)
{
    dodaj(1, "A");
    dodaj(2, "B");
    dodaj(3, "C");
    ustaw("PRACDP", 1, {{"stan_cyw", 0}});
    ustaw("PRACDP", 2, {{"stan_cyw", 7}});
    ustaw("PRACDP", 3, {{"stan_cyw", db::Value()}});
    auto w = otworz(Ogolne);
    QComboBox* stan = cbo(*w, "cbo_1_stancyw");
    for (const char* nr : {"001", "002", "003"}) {
        wybierz(*w, QString::fromLatin1(nr));
        EXPECT_EQ("inny", stan->currentText()) << nr;
        EXPECT_EQ("M", cbo(*w, "cbo_1_plec")->currentText()) << nr;
        // Entering the list marks the page modified.
        wejdz(stan);
        EXPECT_TRUE(w->Czyzmiana);
    }
    zamknij(w);
    for (int nr : {1, 2, 3}) {
        EXPECT_EQ(5, pole("PRACDP", nr, "stan_cyw").toInt()) << nr;
        EXPECT_EQ("M", pole("PRACDP", nr, "plec").toText()) << nr;
    }
}

TEST_F(StronyPrac, CopyingAddressesAsksForEachAndWritesNothingBeforeTheSave)
{
    dodaj(1, "Nowak");
    ustaw("PRACDP", 1,
          {{"miasto", "Kraków"},
           {"Kod", "30-001"},
           {"ulica", "Długa"},
           {"nr_domu", "5"},
           {"nr_miesz", "2"},
           {"gm_dz", "Śródmieście"},
           {"powiat", db::Value()},
           {"miasto_m", "Tarnów"},
           {"telefon_m", "111"},
           {"miasto_k", "Bochnia"},
           {"faks_k", "222"},
           {"e_mail", "a@b.pl"}});
    auto w = otworz(Adresy);
    auto* kopiuj = c<QPushButton>(*w, "Command1");
    const QString doZamieszkania = "Czy skopiować dane z <Adresu zameldowania> do <Adresu zamieszkania> ?";
    const QString doKorespondencji = "Czy skopiować dane z <Adresu zameldowania> do <Adresu do korespondencji> ?";

    dialogs.expectQuestion(doZamieszkania, false).withTitle("Pytanie.");
    dialogs.expectQuestion(doKorespondencji, false).withTitle("Pytanie.");
    kopiuj->click();
    EXPECT_EQ("Tarnów", box(*w, "txt_2_miastom")->text());
    EXPECT_FALSE(w->Czyzmiana);

    box(*w, "txt_2_powiatm")->setText("tarnowski");
    dialogs.expectQuestion(doZamieszkania, true);
    dialogs.expectQuestion(doKorespondencji, false);
    kopiuj->click();
    EXPECT_TRUE(w->Czyzmiana);
    EXPECT_EQ("Kraków", box(*w, "txt_2_miastom")->text());
    EXPECT_EQ("30-001", box(*w, "txt_2_kodm")->text());
    EXPECT_EQ("Śródmieście", box(*w, "txt_2_gminam")->text());
    EXPECT_EQ("", box(*w, "txt_2_powiatm")->text()); // no value copies as empty
    EXPECT_EQ("111", box(*w, "txt_2_telefonm")->text());
    EXPECT_EQ("Bochnia", box(*w, "txt_2_miastok")->text());
    EXPECT_EQ("222", box(*w, "txt_2_faksk")->text());
    EXPECT_EQ("a@b.pl", box(*w, "txt_2_email")->text());
    EXPECT_EQ("Tarnów", pole("PRACDP", 1, "miasto_m").toText());

    zamknij(w);
    EXPECT_EQ("Kraków", pole("PRACDP", 1, "miasto_m").toText());
    EXPECT_EQ("2", pole("PRACDP", 1, "nr_miesz_m").toText());
    EXPECT_EQ("Bochnia", pole("PRACDP", 1, "miasto_k").toText());
    EXPECT_EQ("111", pole("PRACDP", 1, "telefon_m").toText());
}

// The controls of page `strona` that Tab stops at, in the order Tab reaches them.
QStringList kolejnoscTab(frmPrac& w, int strona)
{
    QWidget* kartka = w.findChild<QTabWidget*>(QStringLiteral("tabDane"))->widget(strona);
    QStringList t;
    QWidget* x = kartka;
    do {
        if (kartka->isAncestorOf(x) && (x->focusPolicy() & Qt::TabFocus) && !x->objectName().isEmpty())
            t << x->objectName();
        x = x->nextInFocusChain();
    } while (x != kartka);
    return t;
}

TEST_F(StronyPrac, TabGoesRowByRowThroughTheAddressesAndLeavesZwolnionyForLast)
{
    dodaj(1, "Nowak");
    auto w = otworz(Adresy);
    QStringList adresy;
    for (const QString& n : kolejnoscTab(*w, Adresy))
        if ((n.startsWith("txt_2_") && !n.startsWith("txt_2_imie")) || n == "Command1")
            adresy << n;
    EXPECT_EQ((QStringList{"txt_2_miastom", "txt_2_kodm",     "txt_2_ulicam",   "txt_2_nrm",   "txt_2_nrmm",
                           "txt_2_powiatm", "txt_2_gminam",   "txt_2_telefonm", "txt_2_faksm", "txt_2_miastok",
                           "txt_2_kodk",    "txt_2_ulicak",   "txt_2_nrk",      "txt_2_nrmk",  "txt_2_powiatk",
                           "txt_2_gminak",  "txt_2_telefonk", "txt_2_faksk",    "txt_2_email", "Command1"}),
              adresy);
    // Row 3 of both frames: "Powiat:" and its box, then "Gmina/Dzielnica:" and its box.
    for (const char* n : {"txt_2_powiatm", "txt_2_gminam", "txt_2_powiatk", "txt_2_gminak"}) {
        QWidget* b = box(*w, n);
        auto* siatka = qobject_cast<QGridLayout*>(b->parentWidget()->layout());
        ASSERT_NE(nullptr, siatka) << n;
        int wiersz = 0, kolumna = 0, wiersze = 0, kolumny = 0;
        siatka->getItemPosition(siatka->indexOf(b), &wiersz, &kolumna, &wiersze, &kolumny);
        const bool powiat = QString::fromLatin1(n).contains("powiat");
        EXPECT_EQ(2, wiersz) << n;
        EXPECT_EQ(powiat ? 1 : 3, kolumna) << n;
        auto* etykieta = qobject_cast<QLabel*>(siatka->itemAtPosition(wiersz, kolumna - 1)->widget());
        ASSERT_NE(nullptr, etykieta) << n;
        EXPECT_EQ(powiat ? "Powiat:" : "Gmina/Dzielnica:", etykieta->text()) << n;
    }

    const QStringList dane = kolejnoscTab(*w, DanePracownicze);
    ASSERT_FALSE(dane.isEmpty());
    EXPECT_EQ("chk_3_zwoln", dane.last());
    EXPECT_EQ("txt_3_etat2", dane[dane.size() - 2]);
    EXPECT_EQ("cbo_3_wyksz", dane[dane.indexOf("txt_3_imie2") + 1]);
}

TEST_F(StronyPrac, EmploymentPageShowsCodeEightForUnknownEducationAndRoundsAmountsHalfToEven)
{
    dodaj(1, "A");
    dodaj(2, "B");
    ustaw("PRACPR", 1, {{"wyksz", 0}, {"placa_zas", zl("2500")}, {"etat", 1}, {"etat2", 2}});
    auto w = otworz(DanePracownicze);
    QComboBox* wyksz = cbo(*w, "cbo_3_wyksz");
    EXPECT_EQ("Średnie ogólnokształcące", wyksz->currentText());
    EXPECT_EQ("2500,00", box(*w, "txt_3_placazas")->text());
    EXPECT_EQ("1", box(*w, "txt_3_etat")->text());
    EXPECT_EQ("2", box(*w, "txt_3_etat2")->text());
    box(*w, "txt_3_placazas")->setText("0,12501"); // rounded once: not first to 0,1250
    QLineEdit* stawka = box(*w, "txt_3_stawgodz");
    stawka->setText("1e3"); // a number with an exponent stands
    opusc(stawka);
    EXPECT_EQ("1e3", stawka->text());
    box(*w, "txt_3_premia")->setText("abc"); // never left: saved as the box's default
    QLineEdit* etat = box(*w, "txt_3_etat");
    etat->setText("1e3"); // the working-time rule writes the whole number
    opusc(etat);
    EXPECT_EQ("1000", etat->text());
    QLineEdit* etat2 = box(*w, "txt_3_etat2");
    for (const char* t : {"0", "", "x"}) {
        etat2->setText(QString::fromLatin1(t));
        opusc(etat2);
        EXPECT_EQ("1", etat2->text()) << t;
    }
    wybierz(*w, "002");
    EXPECT_EQ(8, pole("PRACPR", 1, "wyksz").toInt());
    EXPECT_EQ(zl("0,13"), pole("PRACPR", 1, "placa_zas").toMoney());
    EXPECT_EQ(zl("1000"), pole("PRACPR", 1, "Sgp").toMoney());
    EXPECT_EQ(1000, pole("PRACPR", 1, "etat").toInt());
    EXPECT_EQ(zl("0"), pole("PRACPR", 1, "Premia_pr").toMoney());
    EXPECT_EQ(1, pole("PRACPR", 1, "etat2").toInt());

    // Employee 2: no education stored.
    EXPECT_EQ("Średnie ogólnokształcące", wyksz->currentText());
    w->WyczyscPracownika(DanePracownicze);
    for (const char* n : {"txt_3_placazas", "txt_3_stawgodz", "txt_3_premia", "txt_3_etat", "txt_3_etat2"})
        EXPECT_EQ("0", box(*w, QString::fromLatin1(n))->text()) << n;
    EXPECT_EQ("Średnie ogólnokształcące", wyksz->currentText());
    EXPECT_FALSE(c<ui::OptionalDateEdit>(*w, "dt_3_datazatrod")->hasDate());
    EXPECT_EQ(1, ui::DlugoscPola(*box(*w, "txt_3_listap")));
}

TEST_F(StronyPrac, EducationTableHoldsTheCodesOfTheEmploymentList)
{
    dodaj(1, "A");
    auto w = otworz(DanePracownicze);
    QStringList opisy;
    db::Recordset r;
    r.openQuery(db(), QStringLiteral("SELECT WYKSZT, OPIS FROM WYKSZTALC ORDER BY WYKSZT"));
    int kod = 0;
    for (; !r.eof(); r.moveNext()) {
        EXPECT_EQ(++kod, r.integer("WYKSZT"));
        opisy << r.text("OPIS");
    }
    EXPECT_EQ(pozycje(cbo(*w, "cbo_3_wyksz")), opisy);
    EXPECT_EQ((QStringList{"Niepełne podstawowe", "Podstawowe ukończone", "Zasadnicze zawodowe",
                           "Średnie zawodowe/techniczne", "Niepełne wyższe", "Wyższe", "Inne",
                           "Średnie ogólnokształcące", "Policealne"}),
              opisy);
}

class ListyWyboru : public StronyPrac {
protected:
    void SetUp() override
    {
        StronyPrac::SetUp();
        wiersz("US", {5, "A", "", "", "", "", "", "", ""});
        wiersz("US", {7, db::Value(), "", "", "", "", "", "", ""});
        wiersz("M_PRACY", {3, "Biuro", "", "", "", "", "", "", "", "", "", "", "1", ""});
    }
};

TEST_F(ListyWyboru, OfficesAreListedByNumberWithTheEmptyEntryLastAndUnknownNumbersSaveZero)
{
    dodaj(1, "A");
    dodaj(2, "B");
    dodaj(3, "C");
    dodaj(4, "D");
    ustaw("PRACPR", 1, {{"us_id", 5}});
    ustaw("PRACPR", 2, {{"us_id", 0}});
    ustaw("PRACPR", 4, {{"us_id", 9}}); // an office deleted since; 3 has none
    auto w = otworz(UrzadSkarbowy);
    QComboBox* us = cbo(*w, "cbo_4_usk");
    EXPECT_EQ((QStringList{"5. A", "7. ", ""}), pozycje(us));
    EXPECT_EQ("5. A", us->currentText());
    for (const char* nr : {"002", "003", "004"}) {
        wybierz(*w, QString::fromLatin1(nr));
        EXPECT_EQ(2, us->currentIndex()) << nr;
        wejdz(us);
    }
    wybierz(*w, "001");
    for (int nr : {2, 3, 4})
        EXPECT_EQ(0, pole("PRACPR", nr, "us_id").toInt()) << nr;
    EXPECT_EQ(5, pole("PRACPR", 1, "us_id").toInt());
}

// A dictionary of the window the file lacks, or holds as a view (here over the offices' own
// rows), is refused at the opening in a sentence naming it: the window never shows an empty
// list that a move would store as 0.
TEST_F(ListyWyboru, ADictionaryTheFileLacksOrHoldsAsAViewIsRefusedNamingItAndNothingIsStored)
{
    dodaj(1, "A");
    dodaj(2, "B");
    ustaw("PRACPR", 1, {{"us_id", 5}, {"mp_id", 3}});
    ustaw("PRACPR", 2, {{"us_id", 7}, {"mp_id", 3}});
    core::OtworzStartoweRecordsety(ctx);
    for (const char* tabela : {"US", "M_PRACY"}) {
        for (const bool widok : {false, true}) {
            SCOPED_TRACE(std::string(tabela) + (widok ? " a view" : " missing"));
            const QString t = QString::fromLatin1(tabela);
            db().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_KOPIA").arg(t));
            if (widok)
                db().exec(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %1_KOPIA").arg(t));
            // the cause a sentence of its own after the lead's full stop
            const QString powod = widok ? QStringLiteral("W pliku bazy danych nazwę tabeli %1 nosi widok, a nie tabela")
                                        : QStringLiteral("Brak tabeli %1");
            dialogs.expectMessage(QStringLiteral("Nie można otworzyć kartoteki pracowników.\n") + powod.arg(t))
                .withIcon(ui::Icon::Critical);
            employees::PokazPracownikow(ctx, 0);
            dialogs.verifyAllUsed();
            EXPECT_THROW(otworz(UrzadSkarbowy), db::DataError);
            if (widok)
                db().exec(QStringLiteral("DROP VIEW %1").arg(t));
            db().exec(QStringLiteral("ALTER TABLE %1_KOPIA RENAME TO %1").arg(t));
            EXPECT_EQ(5, pole("PRACPR", 1, "us_id").toInt());
            EXPECT_EQ(7, pole("PRACPR", 2, "us_id").toInt());
            EXPECT_EQ(3, pole("PRACPR", 2, "mp_id").toInt());
        }
    }
}

TEST_F(ListyWyboru, NowyOpensTheOfficesAndThenShowsTheStoredOfficeInRefilledLists)
{
    dodaj(1, "A");
    ustaw("PRACPR", 1, {{"us_id", 5}, {"mp_id", 3}});
    auto w = otworz(UrzadSkarbowy);
    QComboBox* us = cbo(*w, "cbo_4_usk");
    QComboBox* mp = cbo(*w, "cbo_7_mpracy");
    us->setCurrentIndex(1); // "7. ", not saved
    box(*w, "txt_4_bank")->setText("Bank X");
    dialogs.expectWindow("frmUS", [this](QDialog& d) {
        wiersz("US", {12, "Nowy", "", "", "", "", "", "", ""});
        wiersz("M_PRACY", {4, "Magazyn", "", "", "", "", "", "", "", "", "", "", "1", ""});
        d.reject();
    });
    c<QPushButton>(*w, "Command2")->click();

    EXPECT_EQ((QStringList{"5. A", "7. ", "12. Nowy", ""}), pozycje(us));
    EXPECT_EQ("5. A", us->currentText());
    EXPECT_EQ("", box(*w, "txt_4_bank")->text());
    EXPECT_EQ((QStringList{"3. Biuro", "4. Magazyn", ""}), pozycje(mp));
    EXPECT_EQ(-1, mp->currentIndex());
    strona(*w, Inne);
    EXPECT_EQ("3. Biuro", mp->currentText());

    dialogs.expectWindow("frmMPRACY", [](QDialog& d) { d.reject(); });
    c<QPushButton>(*w, "Command4")->click();
    EXPECT_EQ("3. Biuro", mp->currentText());
}

class StronySkladnikow : public StronyPrac {
protected:
    void SetUp() override
    {
        StronyPrac::SetUp();
        // Components 1 and 2 come active in the system; 3 is switched on, 7 named.
        db().exec(QStringLiteral("UPDATE SZ_PL SET Akt = 'T' WHERE NR = 3"));
        db().exec(QStringLiteral("UPDATE SZ_PL SET naz_sk = 'Nagroda', Zus = 'N', Brutto = 'T' WHERE NR = 7"));
        dodaj(1, "A");
    }
    QCheckBox* d(frmPrac& w, int nr) { return chk(w, QStringLiteral("chk_5_d_%1").arg(nr - 1)); }
    QCheckBox* p(frmPrac& w, int nr) { return chk(w, QStringLiteral("chk_5_p_%1").arg(nr - 1)); }
    QStringList zaznaczone(frmPrac& w)
    {
        QStringList t;
        for (int n = 1; n <= 30; ++n)
            if (d(w, n)->isChecked())
                t << QStringLiteral("D%1").arg(n);
        for (int n = 1; n <= 15; ++n)
            if (p(w, n)->isChecked())
                t << QStringLiteral("P%1").arg(n);
        return t;
    }
    const QStringList popup{"Aktywne w systemie", "Uaktywnij wszystkie", "Wyłącz wszystkie"};
};

TEST_F(StronySkladnikow, MasksShowTheirComponentsAndSaveWithoutTheSpareBits)
{
    ustaw("PRACSK", 1, {{"dod", std::int64_t(5) | (std::int64_t(1) << 30)}, {"pot", -1}});
    auto w = otworz(AktywneSkladniki);
    QStringList oczekiwane{"D1", "D3"};
    for (int n = 1; n <= 15; ++n)
        oczekiwane << QStringLiteral("P%1").arg(n);
    EXPECT_EQ(oczekiwane, zaznaczone(*w));
    EXPECT_FALSE(w->Czyzmiana);
    // A click marks the page modified at once, so closing right after it saves.
    d(*w, 2)->click();
    EXPECT_TRUE(w->Czyzmiana);
    d(*w, 2)->click();
    zamknij(w);
    EXPECT_EQ(5, pole("PRACSK", 1, "dod").toInt());
    EXPECT_EQ(32767, pole("PRACSK", 1, "pot").toInt());
}

TEST_F(StronySkladnikow, TipAndPopupOfTheComponentBoxes)
{
    auto w = otworz(AktywneSkladniki);
    auto* tip = c<QLabel>(*w, "TipsSK");
    EXPECT_TRUE(tip->isHidden());
    EXPECT_EQ(QPalette::ToolTipBase, tip->backgroundRole());
    EXPECT_EQ(QPalette::ToolTipText, tip->foregroundRole());
    wejdz(d(*w, 7));
    EXPECT_EQ("Nagroda   ZUS: N   BRUTTO: T", tip->text());
    EXPECT_FALSE(tip->isHidden());
    opusc(d(*w, 7));
    EXPECT_TRUE(tip->isHidden());

    dialogs.expectPopup(1).withItems(popup);
    c<QPushButton>(*w, "cmdUaktUje")->click();
    EXPECT_EQ(15, zaznaczone(*w).size());
    EXPECT_TRUE(w->Czyzmiana);
    dialogs.expectPopup(0).withItems(popup);
    c<QPushButton>(*w, "cmdUaktDod")->click();
    EXPECT_EQ(QStringList({"D1", "D2", "D3"}), zaznaczone(*w).mid(0, 3));
    EXPECT_EQ(18, zaznaczone(*w).size());
    dialogs.expectPopup(2);
    c<QPushButton>(*w, "cmdUaktUje")->click();
    EXPECT_EQ(QStringList({"D1", "D2", "D3"}), zaznaczone(*w));
    dialogs.expectPopup(-1); // dismissed: nothing changes
    c<QPushButton>(*w, "cmdUaktDod")->click();
    EXPECT_EQ(3, zaznaczone(*w).size());
}

TEST_F(StronySkladnikow, AmountBoxesOpenOnlyForComponentsActiveForTheEmployeeAndInTheSystem)
{
    ustaw("PRACSK", 1, {{"dod", 0b101}, {"pot", 1}, {"sp_2", zl("12,5")}, {"sp_1", zl("1234,5")}});
    auto w = otworz(Skladniki);
    auto kwota = [&](int n) { return box(*w, QStringLiteral("txt_6_di_%1").arg(n - 1)); };
    EXPECT_TRUE(kwota(1)->isEnabled());
    EXPECT_FALSE(kwota(2)->isEnabled()); // active in the system, not for the employee
    EXPECT_TRUE(kwota(3)->isEnabled());
    EXPECT_FALSE(box(*w, "txt_6_pi_0")->isEnabled()); // bit set, off in the system
    EXPECT_EQ("1234,50", kwota(1)->text());
    EXPECT_EQ("12,50", kwota(2)->text());
    wejdz(kwota(7));
    auto* tip = c<QLabel>(*w, "TipsSK2");
    EXPECT_EQ("Nagroda   ZUS: N   BRUTTO: T", tip->text());
    EXPECT_EQ(QPalette::ToolTipBase, tip->backgroundRole());
    EXPECT_EQ(QPalette::ToolTipText, tip->foregroundRole());
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(40, ui::DlugoscPola(*kwota(n))) << n;
    for (int n = 0; n < 15; ++n)
        EXPECT_EQ(40, ui::DlugoscPola(*box(*w, QStringLiteral("txt_6_pi_%1").arg(n)))) << n;
    kwota(3)->setText("0,125");
    zamknij(w);
    EXPECT_EQ(zl("1234,5"), pole("PRACSK", 1, "sp_1").toMoney());
    EXPECT_EQ(zl("12,5"), pole("PRACSK", 1, "sp_2").toMoney());
    EXPECT_EQ(zl("0,12"), pole("PRACSK", 1, "sp_3").toMoney());
}

TEST_F(StronyPrac, OtherDataKeepsTheRepaymentMonthInRangeAndShowsThePlainNumber)
{
    dodaj(7, "A");
    ustaw("PRACSK", 7, {{"kwota_kzp", zl("1500")}, {"kzp_odmies", 3}});
    ustaw("PRACPR", 7, {{"il_url", 26}});
    auto w = otworz(Inne);
    EXPECT_EQ("7", box(*w, "txt_7_nrk")->text());
    EXPECT_EQ("1500,00", box(*w, "txt_7_kwotapoz")->text());
    EXPECT_EQ("26", box(*w, "txt_7_urlopnowy")->text());
    EXPECT_EQ("0", box(*w, "txt_7_zasrodz")->text()); // no value stored
    QLineEdit* splata = box(*w, "txt_7_splatapozod");
    EXPECT_EQ("3", splata->text());
    const std::pair<const char*, int> przypadki[] = {{"13", 0}, {"0", 0}, {"-2", 0}, {"1,5", 2}, {"2,5", 2}};
    for (const auto& [tekst, miesiac] : przypadki) {
        splata->setText(QString::fromLatin1(tekst));
        opusc(splata);
        strona(*w, UmowyZlecenia);
        EXPECT_EQ(miesiac, pole("PRACSK", 7, "kzp_odmies").toInt()) << tekst;
        strona(*w, Inne);
    }
    box(*w, "txt_7_wsk1")->setText("0,375");
    box(*w, "txt_7_zaswych")->setText("2");
    zamknij(w);
    EXPECT_EQ(zl("0,38"), pole("PRACSK", 7, "wsk_1").toMoney());
    EXPECT_EQ(2, pole("PRACZUS", 7, "il_z_wych").toInt());
    EXPECT_EQ(0, pole("PRACPR", 7, "mp_id").toInt());
    EXPECT_EQ(7, pole("PRACDP", 7, "PRC_ID").toInt());
}

TEST_F(StronyPrac, ContractsPageSavesFlagsAndRatesWithTwoDecimals)
{
    dodaj(1, "A");
    ustaw("PRACPR", 1, {{"umowa_zlec", "t"}, {"umowa_o_dz", db::Value()}, {"k_uz_uzl", zl("20")}});
    auto w = otworz(UmowyZlecenia);
    EXPECT_TRUE(chk(*w, "chk_8_czyuzl")->isChecked());
    EXPECT_FALSE(chk(*w, "chk_8_czyuod")->isChecked());
    EXPECT_EQ("20,00", box(*w, "txt_8_uzkuz")->text());
    EXPECT_EQ("0", box(*w, "txt_8_hopod")->text()); // no value stored
    QLineEdit* fp = box(*w, "txt_8_fp");
    fp->setText("x");
    opusc(fp);
    EXPECT_EQ("0", fp->text());
    box(*w, "txt_8_uzpod")->setText("18,5");
    box(*w, "txt_8_fgsp")->setText("0,125");
    zamknij(w);
    EXPECT_EQ("T", pole("PRACPR", 1, "umowa_zlec").toText());
    EXPECT_EQ("N", pole("PRACPR", 1, "umowa_o_dz").toText());
    EXPECT_EQ(zl("18,5"), pole("PRACPR", 1, "st_pod_uzl").toMoney());
    EXPECT_EQ(zl("0,12"), pole("PRACPR", 1, "wuzfgsp").toMoney());
}

} // namespace
