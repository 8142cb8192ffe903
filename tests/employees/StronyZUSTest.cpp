/*
 * Tests the three social-insurance pages of the employee window (tab indexes 8, 9 and 10). They
 * check how stored insurance fields appear in its text boxes, check boxes, option arrays, combo
 * boxes and date edits, and how each value is normalized on save. Each test seeds employees with
 * dodaj, opens the window with otworz, turns to a page with strona and edits controls. It then
 * saves by turning back to page 0, by selecting another employee with wybierz, or by calling
 * ZapiszZmiany, and reads the field back with zus. The helpers fetch controls by object name and
 * report which button of an option array is checked.
 */
#include "OknoPrac.h"
#include "employees/PolaStron.h"
#include "ui/DlugoscPola.h"
#include "ui/OptionalDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using employees::frmPrac;
using testprac::Pola;

// Tab indexes of the three insurance pages in tabDane. Their control names carry the index plus
// one, so page 8 holds txt_9_…, page 9 txt_10_… and page 10 txt_11_….
constexpr int ZUS1 = 8, ZUS2 = 9, ZUS3 = 10;

class StronyZUS : public testprac::OknoPrac {
protected:
    QLineEdit* box(frmPrac& w, const char* n) { return c<QLineEdit>(w, QString::fromLatin1(n)); }
    QCheckBox* chk(frmPrac& w, const char* n) { return c<QCheckBox>(w, QString::fromLatin1(n)); }
    QComboBox* cbo(frmPrac& w, const char* n) { return c<QComboBox>(w, QString::fromLatin1(n)); }
    QRadioButton* opt(frmPrac& w, const char* n) { return c<QRadioButton>(w, QString::fromLatin1(n)); }
    ui::OptionalDateEdit* dt(frmPrac& w, const char* n) { return c<ui::OptionalDateEdit>(w, QString::fromLatin1(n)); }
    // The index of the selected button of option array `n` (`ile` buttons); -1 for none.
    int opcja(frmPrac& w, const char* n, int ile)
    {
        // Starting at -1 reports "none" when no button of the array is checked. If several were
        // checked, the loop would keep the last index.
        int wybrana = -1;
        for (int i = 0; i < ile; ++i)
            if (opt(w, QStringLiteral("%1_%2").arg(QLatin1String(n)).arg(i).toLatin1().constData())->isChecked())
                wybrana = i;
        return wybrana;
    }
    // The saved value of insurance field `pole` of employee `nr`, read as text.
    QString tekst(int nr, const char* pole) { return zus(nr, QString::fromLatin1(pole)).toText(); }
};

TEST_F(StronyZUS, Page8FlagsAreTickedOnlyForTAndSavedAsTOrN)
{
    // The flags are seeded in mixed forms. Lowercase "t" must tick its box, while "N", the empty
    // text and "x" must all leave theirs unticked; podlega_fw is not seeded at all.
    dodaj(1, "Nowak",
          {{"podlega_fe", "t"},
           {"podlega_fr", "N"},
           {"podlega_fc", ""},
           {"podlega_uz", "x"},
           {"wsp_gosp", "T"},
           {"niespr_od", QDate(2001, 3, 5)},
           {"niespr_do", QDate(2002, 3, 4)},
           {"opisniezd", "Opis"}});
    auto w = otworz();
    strona(*w, ZUS1);
    // The name boxes repeat the employee's names; this employee has no second name.
    EXPECT_EQ("Jan", box(*w, "txt_9_imie1")->text());
    EXPECT_EQ("", box(*w, "txt_9_imie2")->text());
    EXPECT_TRUE(chk(*w, "chk_9_fe")->isChecked());
    // The three non-"T" values and the unseeded podlega_fw all show as unticked.
    for (const char* n : {"chk_9_fr", "chk_9_fc", "chk_9_fw", "chk_9_ubzdr"})
        EXPECT_FALSE(chk(*w, n)->isChecked()) << n;
    EXPECT_TRUE(chk(*w, "chk_9_wspgosp")->isChecked());
    EXPECT_EQ(QDate(2001, 3, 5), dt(*w, "dt_9_stopniepod")->date());
    EXPECT_EQ("Opis", box(*w, "txt_9_opisniezd")->text());
    // dat_k_ch was never stored, so its date edit holds no date.
    EXPECT_FALSE(dt(*w, "dt_9_dataprzystch")->hasDate());
    // Loading an employee into the page does not count as a change.
    EXPECT_FALSE(w->Czyzmiana);

    // Two clicks leave chk_9_fw as it was loaded; clearing the end date is a real edit, and the
    // page is then marked modified.
    chk(*w, "chk_9_fw")->click();
    chk(*w, "chk_9_fw")->click();
    dt(*w, "dt_9_stopniepdo")->clear();
    EXPECT_TRUE(w->Czyzmiana);
    // Turning back to page 0 saves the insurance page.
    strona(*w, 0);

    // The lowercase "t" is saved normalized to "T".
    EXPECT_EQ("T", tekst(1, "podlega_fe"));
    // Every unticked flag is saved as "N", whether it held "N", "", "x" or nothing.
    for (const char* f : {"podlega_fr", "podlega_fc", "podlega_fw", "podlega_uz"})
        EXPECT_EQ("N", tekst(1, f)) << f;
    EXPECT_EQ("T", tekst(1, "wsp_gosp"));
    EXPECT_EQ(QDate(2001, 3, 5), zus(1, "niespr_od").toDate());
    // The cleared end date is saved as null.
    EXPECT_TRUE(zus(1, "niespr_do").isNull());
    // A date that was never entered stays null.
    EXPECT_TRUE(zus(1, "dat_k_ch").isNull());
    // A text field without a value is saved as the empty text.
    EXPECT_FALSE(zus(1, "kod_tyt_ub").isNull());
    EXPECT_EQ("", tekst(1, "kod_tyt_ub"));
    EXPECT_EQ("Opis", tekst(1, "opisniezd"));
}

TEST_F(StronyZUS, InsuredRiskBoxesHaveTheirFrameInsideThePageFrame)
{
    dodaj(1, "Nowak");
    auto w = otworz();
    // The outer frame carries the page title; the inner frame groups the five risk boxes.
    auto* ramaZus = c<QGroupBox>(*w, "fra_27");
    auto* podlega = c<QGroupBox>(*w, "fra_28");
    EXPECT_EQ("DANE DO ZUS (1/3):", ramaZus->title());
    EXPECT_EQ("Podlega ubezpieczeniu:", podlega->title());
    EXPECT_TRUE(ramaZus->isAncestorOf(podlega));
    // Each of the five risk boxes must be a direct child of the inner frame.
    for (const char* n : {"chk_9_fe", "chk_9_fr", "chk_9_fc", "chk_9_fw", "chk_9_ubzdr"})
        EXPECT_EQ(podlega, chk(*w, n)->parentWidget()) << n;
    // The joint-household box lies inside the page frame but outside the risk frame.
    EXPECT_TRUE(ramaZus->isAncestorOf(chk(*w, "chk_9_wspgosp")));
    EXPECT_FALSE(podlega->isAncestorOf(chk(*w, "chk_9_wspgosp")));
}

TEST_F(StronyZUS, HealthFundKeepsTheCodeOfTheChosenFund)
{
    // "99X" is not among the seventeen entries of the health-fund list.
    dodaj(1, "Nowak", {{"kod_k_ch", "99X"}});
    auto w = otworz();
    strona(*w, ZUS1);
    QComboBox* kasa = cbo(*w, "cbo_9_kodkasych");
    QStringList lista;
    for (int i = 0; i < kasa->count(); ++i)
        lista << kasa->itemText(i);
    // The list holds seventeen "code - name" entries in this order, and the code is their first
    // three characters.
    EXPECT_EQ((QStringList{"01R - DOLNOŚLĄSKA RKCH", "02R - KUJAWSKO-POMORSKA RKCH", "03R - LUBELSKA RKCH",
                           "04R - LUBUSKA RKCH", "05R - ŁÓDZKA RKCH", "06R - MAŁOPOLSKA RKCH", "07R - MAZOWIECKA RKCH",
                           "08R - OPOLSKA RKCH", "09R - PODKARPACKA RKCH", "10R - PODLASKA RKCH", "11R - POMORSKA RKCH",
                           "12R - ŚLĄSKA RKCH", "13R - ŚWIĘTOKRZYSKA RKCH", "14R - WARMIŃSKO-MAZURSKA RKCH",
                           "15R - WIELKOPOLSKA RKCH", "16R - ZACHODNIOPOMORSKA RKCH", "17B - BKCH SŁUŻB MUNDUROWYCH"}),
              lista);

    // An unknown stored code shows and is saved unchanged.
    EXPECT_EQ("99X", kasa->currentText());
    // The click marks the page modified, so the save really writes the field.
    chk(*w, "chk_9_fe")->click();
    strona(*w, 0);
    EXPECT_EQ("99X", tekst(1, "kod_k_ch"));

    strona(*w, ZUS1);
    // Index 13 is the fourteenth entry, "14R - WARMIŃSKO-MAZURSKA RKCH".
    kasa->setCurrentIndex(13);
    EXPECT_EQ("14R - WARMIŃSKO-MAZURSKA RKCH", kasa->currentText());
    // Leaving the box cuts its text down to the code, here "14R".
    opusc(kasa);
    EXPECT_EQ("14R", kasa->currentText());
    // Choosing another fund marks the page modified.
    EXPECT_TRUE(w->Czyzmiana);
    strona(*w, 0);
    EXPECT_EQ("14R", tekst(1, "kod_k_ch"));

    strona(*w, ZUS1);
    EXPECT_EQ("14R", kasa->currentText());
    kasa->lineEdit()->setText("ABCDEF");
    opusc(kasa);
    // A typed text longer than three characters is cut to its first three ("ABCDEF" becomes
    // "ABC"). A shorter one, such as "Z", is kept whole.
    EXPECT_EQ("ABC", kasa->currentText());
    kasa->lineEdit()->setText("Z");
    opusc(kasa);
    EXPECT_EQ("Z", kasa->currentText());
    // A typed code never becomes an item of the list.
    kasa->lineEdit()->setText("XYZ");
    // Return would normally add the typed text to an editable combo box; the count and findText
    // show it was not added here.
    QTest::keyClick(kasa->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(lista.size(), kasa->count());
    EXPECT_EQ(-1, kasa->findText("XYZ"));
    // Saved while the box still holds a longer text: only its code reaches the field.
    kasa->lineEdit()->setText("07R - MAZOWIECKA RKCH");
    strona(*w, 0);
    EXPECT_EQ("07R", tekst(1, "kod_k_ch"));
}

TEST_F(StronyZUS, Page9OptionsOutsideTheirGroupShowAndSaveZero)
{
    // Employee 1's oi_zua of 7 lies outside its five-button array (0..4), while the other three
    // values lie inside theirs. Employee 2 holds -1 and -3, both out of range, and employee 3
    // holds no values.
    dodaj(1, "A", {{"oi_zua", 7}, {"oi_zza", 3}, {"oi_ziua", 2}, {"rza", 2}});
    dodaj(2, "B", {{"oi_zua", -1}, {"oi_zza", 4}, {"oi_ziua", -3}, {"rza", 1}});
    dodaj(3, "C"); // no values
    auto w = otworz();
    strona(*w, ZUS2);
    // The out-of-range 7 is shown as option 0.
    EXPECT_EQ(0, opcja(*w, "opt_10_zuszua", 5));
    EXPECT_EQ(3, opcja(*w, "opt_10_zuszza", 4));
    EXPECT_EQ(2, opcja(*w, "opt_10_zusziua", 3));
    EXPECT_EQ(2, opcja(*w, "opt_10_zusrca", 3));
    EXPECT_EQ("2 - Do RNA lub RCA i do RZA", opt(*w, "opt_10_zusrca_2")->text());
    // The button is already checked, so the click changes nothing but marks the page modified.
    opt(*w, "opt_10_zuszza_3")->click();
    // Selecting employee 2 saves employee 1: the shown 0 replaces the stored 7, and the in-range
    // options are kept.
    wybierz(*w, "002");
    EXPECT_EQ(0, zus(1, "oi_zua").toInt());
    EXPECT_EQ(3, zus(1, "oi_zza").toInt());
    EXPECT_EQ(2, zus(1, "oi_ziua").toInt());
    EXPECT_EQ(2, zus(1, "rza").toInt());

    // For each of the next employees, the rza option expected: 1 for employee 2 and 0 for employee
    // 3, who has no value.
    const struct {
        int nr, rza;
    } dalsi[] = {{2, 1}, {3, 0}};
    // Each pass checks the shown options and saves by turning to page 0. It checks the saved
    // fields, then moves to employee 003 and back to the ZUS2 page for the next pass.
    for (const auto& p : dalsi) {
        EXPECT_EQ(0, opcja(*w, "opt_10_zuszua", 5)) << p.nr;
        EXPECT_EQ(0, opcja(*w, "opt_10_zuszza", 4)) << p.nr;
        EXPECT_EQ(0, opcja(*w, "opt_10_zusziua", 3)) << p.nr;
        EXPECT_EQ(p.rza, opcja(*w, "opt_10_zusrca", 3)) << p.nr;
        // The click marks the page modified so that the save writes all four fields.
        opt(*w, "opt_10_zusziua_0")->click();
        strona(*w, 0);
        for (const char* f : {"oi_zua", "oi_zza", "oi_ziua"}) {
            // A field that was out of range or held no value is saved as 0, not as null.
            EXPECT_FALSE(zus(p.nr, QString::fromLatin1(f)).isNull()) << p.nr << f;
            EXPECT_EQ(0, zus(p.nr, QString::fromLatin1(f)).toInt()) << p.nr << f;
        }
        EXPECT_EQ(p.rza, zus(p.nr, "rza").toInt()) << p.nr;
        wybierz(*w, "003");
        strona(*w, ZUS2);
    }
}

TEST_F(StronyZUS, Page9RatesAreShownWithTwoDecimalsAndSavedRoundedHalfToEven)
{
    // fromUnits(150) is 150.00 and fromCents(750) is 7.50.
    dodaj(1, "A", {{"PPE", Currency::fromUnits(150)}, {"wsk_ubzdr", Currency::fromCents(750)}});
    auto w = otworz();
    strona(*w, ZUS2);
    EXPECT_EQ("150,00", box(*w, "txt_10_ppe")->text());
    EXPECT_EQ("7,50", box(*w, "txt_10_prubzdr")->text());
    EXPECT_EQ("0", box(*w, "txt_10_prfe")->text()); // no value: the cleared text

    // Each row gives a box, its field, the typed text, the text shown after leaving the box, and
    // the amount saved. Leaving does not reformat a number, but turns empty or non-numeric text
    // into "0". Saving rounds to cents half to even: 2,456 → 2,46 (no tie), 2,125 → 2,12 (tie, 2
    // is even), 2,375 → 2,38 (tie, 8 is even), and " 99,999 " → 100,00. "0" saves as the zero
    // amount.
    const struct {
        const char* box;
        const char* pole;
        const char* wpisany;
        const char* poWyjsciu;
        Currency zapisana;
    } stawki[] = {
        {"txt_10_prfe", "wsk_fe", "2,456", "2,456", Currency::fromCents(246)},
        {"txt_10_prfr", "wsk_fr", "2,125", "2,125", Currency::fromCents(212)},
        {"txt_10_prfc", "wsk_fc", "2,375", "2,375", Currency::fromCents(238)},
        {"txt_10_prfp", "Fp", "", "0", Currency{}},
        {"txt_10_prfgsp", "gsp", "abc", "0", Currency{}},
        {"txt_10_ppe", "PPE", " 99,999 ", " 99,999 ", Currency::fromUnits(100)},
    };
    for (const auto& s : stawki) {
        box(*w, s.box)->setText(QString::fromUtf8(s.wpisany));
        opusc(box(*w, s.box));
        EXPECT_EQ(QString::fromUtf8(s.poWyjsciu), box(*w, s.box)->text()) << s.box;
    }
    strona(*w, 0);
    for (const auto& s : stawki)
        EXPECT_EQ(s.zapisana, zus(1, QString::fromLatin1(s.pole)).toMoney()) << s.pole;
    // The untouched rate keeps its stored 7,50.
    EXPECT_EQ(Currency::fromCents(750), zus(1, "wsk_ubzdr").toMoney());

    // Back on the page, each saved amount is shown with two decimals.
    strona(*w, ZUS2);
    EXPECT_EQ("2,46", box(*w, "txt_10_prfe")->text());
    EXPECT_EQ("2,12", box(*w, "txt_10_prfr")->text());
    EXPECT_EQ("2,38", box(*w, "txt_10_prfc")->text());
    EXPECT_EQ("100,00", box(*w, "txt_10_ppe")->text());
}

TEST_F(StronyZUS, ClearedPagesSelectNoOptionAndSaveZero)
{
    dodaj(1, "A",
          {{"oi_zua", 3},
           {"oi_zza", 2},
           {"oi_ziua", 1},
           {"rza", 1},
           {"wsk_fe", Currency::fromCents(976)},
           {"zus_zwua", 4},
           {"zwua_e", "T"}});
    auto w = otworz();
    strona(*w, ZUS2);
    // Clearing the page unchecks every button of every option array rather than checking option 0.
    w->WyczyscPracownika(ZUS2);
    for (auto [n, ile] :
         {std::pair{"opt_10_zuszua", 5}, {"opt_10_zuszza", 4}, {"opt_10_zusziua", 3}, {"opt_10_zusrca", 3}})
        EXPECT_EQ(-1, opcja(*w, n, ile)) << n;
    EXPECT_EQ("0", box(*w, "txt_10_prfe")->text());
    // The flag is set by hand because clearing alone is not what ZapiszZmiany checks here. With it
    // set, every unchecked array saves 0 and the cleared rate saves zero.
    w->Czyzmiana = true;
    w->ZapiszZmiany(ZUS2);
    for (const char* f : {"oi_zua", "oi_zza", "oi_ziua", "rza"})
        EXPECT_EQ(0, zus(1, QString::fromLatin1(f)).toInt()) << f;
    EXPECT_EQ(Currency{}, zus(1, "wsk_fe").toMoney());

    strona(*w, ZUS3);
    EXPECT_EQ(4, opcja(*w, "opt_11_zuszwua", 5));
    // Clearing page 10 also unchecks its array and resets each kind list to "N".
    w->WyczyscPracownika(ZUS3);
    EXPECT_EQ(-1, opcja(*w, "opt_11_zuszwua", 5));
    EXPECT_EQ("N", cbo(*w, "cbo_11_ue")->currentText());
    w->Czyzmiana = true;
    w->ZapiszZmiany(ZUS3);
    EXPECT_EQ(0, zus(1, "zus_zwua").toInt());
    // The cleared option is stored as 0, not as null.
    EXPECT_FALSE(zus(1, "zus_zwua").isNull());
    EXPECT_EQ("N", tekst(1, "zwua_e"));
}

TEST_F(StronyZUS, Page10KindsShowTOnlyForTAndAreSavedNormalizedOnceAListIsEntered)
{
    // The page shows zwua_e "t" as "T", and "X", "" and "N" as "N"; the unseeded zwua_z shows "N"
    // too. The padded code " 1 " is kept as stored.
    dodaj(1, "A",
          {{"zus_zwua", 3},
           {"zwua_e", "t"},
           {"zwua_r", "X"},
           {"zwua_c", ""},
           {"zwua_w", "N"},
           {"zwua_d_e", QDate(2002, 1, 31)},
           {"zwua_k_e", " 1 "},
           {"k_k_tyt_ub", "0110"}});
    // Employee 2's code 7 lies outside the five-button array (0..4).
    dodaj(2, "B", {{"zus_zwua", 7}});
    auto w = otworz();
    strona(*w, ZUS3);
    EXPECT_EQ(3, opcja(*w, "opt_11_zuszwua", 5));
    EXPECT_EQ("3 - Wyrejestrowanie z ub. zdrowotnego", opt(*w, "opt_11_zuszwua_3")->text());
    EXPECT_EQ("T", cbo(*w, "cbo_11_ue")->currentText());
    for (const char* n : {"cbo_11_ur", "cbo_11_uc", "cbo_11_uw", "cbo_11_uz"})
        EXPECT_EQ("N", cbo(*w, n)->currentText()) << n;
    EXPECT_EQ(QDate(2002, 1, 31), dt(*w, "dt_11_odue")->date());
    EXPECT_FALSE(dt(*w, "dt_11_odur")->hasDate());
    EXPECT_EQ(" 1 ", box(*w, "txt_11_kodue")->text());

    // Tabbing into a list marks the page modified, without changing anything.
    EXPECT_FALSE(w->Czyzmiana);
    // The list is only entered, not changed.
    wejdz(cbo(*w, "cbo_11_uw"));
    EXPECT_TRUE(w->Czyzmiana);
    // Selecting employee 2 saves employee 1. The kinds are saved normalized to "T" or "N",
    // including the unseeded zwua_z. The unset date stays null, the unset code text is saved
    // empty, and the padded code is saved unchanged.
    wybierz(*w, "002");
    EXPECT_EQ("T", tekst(1, "zwua_e"));
    for (const char* f : {"zwua_r", "zwua_c", "zwua_w", "zwua_z"})
        EXPECT_EQ("N", tekst(1, f)) << f;
    EXPECT_EQ(3, zus(1, "zus_zwua").toInt());
    EXPECT_EQ(QDate(2002, 1, 31), zus(1, "zwua_d_e").toDate());
    EXPECT_TRUE(zus(1, "zwua_d_r").isNull());
    EXPECT_EQ(" 1 ", tekst(1, "zwua_k_e"));
    EXPECT_EQ("", tekst(1, "zwua_k_r"));
    EXPECT_EQ("0110", tekst(1, "k_k_tyt_ub"));

    // Employee 2: a code outside the group shows "0 - Pomijane" and is saved as 0.
    EXPECT_EQ(0, opcja(*w, "opt_11_zuszwua", 5));
    // The click marks the page modified; rejecting the window then saves the shown employee.
    opt(*w, "opt_11_zuszwua_0")->click();
    w->reject();
    // The out-of-range 7 is saved as 0, and the unseeded kind as "N".
    EXPECT_EQ(0, zus(2, "zus_zwua").toInt());
    EXPECT_EQ("N", tekst(2, "zwua_e"));
}

TEST_F(StronyZUS, TextBoxesTakeNoMoreThanTheirFieldsHold)
{
    dodaj(1, "A");
    auto w = otworz();
    // The most characters each box accepts.
    const std::pair<const char*, int> limity[] = {
        {"txt_9_kodtytub", 4},   {"txt_9_prawoemre", 1}, {"txt_9_stopniep", 1}, {"txt_9_stopniezd", 2},
        {"txt_9_opisniezd", 50}, {"txt_9_kodpokrew", 2}, {"txt_11_kodue", 3},   {"txt_11_kodur", 3},
        {"txt_11_koduc", 3},     {"txt_11_koduw", 3},    {"txt_11_koduz", 3},   {"txt_11_kodtytub", 4},
        {"txt_11_premre", 1},    {"txt_11_stopniep", 1},
    };
    for (const auto& [n, limit] : limity) {
        // The txt_9_ boxes sit on page ZUS1 and the txt_11_ boxes on ZUS3, so the page is turned
        // first.
        strona(*w, QLatin1String(n).startsWith(QLatin1String("txt_9_")) ? ZUS1 : ZUS3);
        QLineEdit* b = box(*w, n);
        b->clear();
        // Sixty digits is more than any limit; the box keeps only as many as its limit.
        QTest::keyClicks(b, QString(60, QLatin1Char('7')));
        EXPECT_EQ(limit, b->text().size()) << n;
    }
    // The name boxes of all three pages are read-only and sized by ui::DlugoscPola to 15.
    for (const char* n :
         {"txt_9_imie1", "txt_9_imie2", "txt_10_imie1", "txt_10_imie2", "txt_11_imie1", "txt_11_imie2"}) {
        EXPECT_TRUE(box(*w, n)->isReadOnly()) << n;
        EXPECT_EQ(15, ui::DlugoscPola(*box(*w, n))) << n;
    }
    // The kind lists cannot be typed into and offer "N" then "T".
    EXPECT_FALSE(cbo(*w, "cbo_11_ue")->isEditable());
    EXPECT_EQ((QStringList{"N", "T"}),
              (QStringList{cbo(*w, "cbo_11_ue")->itemText(0), cbo(*w, "cbo_11_ue")->itemText(1)}));
}

TEST_F(StronyZUS, AnEmployeeWithoutValuesLeavesNothingOfThePreviousOneOnThePages)
{
    // Employee 1 has every insurance field filled; employee 2 has none of them.
    dodaj(1, "A",
          {{"kod_tyt_ub", "0110"},
           {"emer_rent", "1"},
           {"st_niespr", "2"},
           {"niespr_od", QDate(2001, 1, 1)},
           {"niespr_do", QDate(2001, 2, 1)},
           {"st_niezdpr", "3"},
           {"niezdpr_od", QDate(2001, 3, 1)},
           {"niezdpr_do", QDate(2001, 4, 1)},
           {"opisniezd", "x"},
           {"kod_k_ch", "05R"},
           {"dat_k_ch", QDate(2001, 5, 1)},
           {"pocz_ub_sp", QDate(2001, 6, 1)},
           {"pocz_ub_zd", QDate(2001, 7, 1)},
           {"kod_pokr", "11"},
           {"podlega_fe", "T"},
           {"podlega_fr", "T"},
           {"podlega_fc", "T"},
           {"podlega_fw", "T"},
           {"podlega_uz", "T"},
           {"wsp_gosp", "T"},
           {"oi_zua", 4},
           {"oi_zza", 3},
           {"oi_ziua", 2},
           {"rza", 2},
           {"wsk_fe", Currency::fromUnits(1)},
           {"wsk_fr", Currency::fromUnits(1)},
           {"wsk_fc", Currency::fromUnits(1)},
           {"Fp", Currency::fromUnits(1)},
           {"gsp", Currency::fromUnits(1)},
           {"wsk_ubzdr", Currency::fromUnits(1)},
           {"PPE", Currency::fromUnits(1)},
           {"zus_zwua", 2},
           {"zwua_e", "T"},
           {"zwua_r", "T"},
           {"zwua_c", "T"},
           {"zwua_w", "T"},
           {"zwua_z", "T"},
           {"zwua_d_e", QDate(2002, 1, 1)},
           {"zwua_d_r", QDate(2002, 1, 1)},
           {"zwua_d_c", QDate(2002, 1, 1)},
           {"zwua_d_w", QDate(2002, 1, 1)},
           {"zwua_d_z", QDate(2002, 1, 1)},
           {"zwua_k_e", "100"},
           {"zwua_k_r", "100"},
           {"zwua_k_c", "100"},
           {"zwua_k_w", "100"},
           {"zwua_k_z", "100"},
           {"dkont_ubsp", QDate(2002, 2, 1)},
           {"k_k_tyt_ub", "0120"},
           {"k_em_rent", "1"},
           {"kst_niespr", "1"}});
    dodaj(2, "B");
    auto w = otworz();
    // For each page, employee 1 is selected and the page turned so his values fill it. Employee 2
    // is then selected, and every data control must show the cleared state.
    for (int s : {ZUS1, ZUS2, ZUS3}) {
        wybierz(*w, "001");
        strona(*w, s);
        wybierz(*w, "002");
        QWidget* str = c<QTabWidget>(*w, "tabDane")->widget(s);
        for (QWidget* k : employees::StronaPrac::kontrolkiDanych(str, s)) {
            const std::string n = k->objectName().toStdString();
            // A line box may hold "", a rate of "0", or the name "Jan" in a name box.
            if (auto* b = qobject_cast<QLineEdit*>(k))
                EXPECT_TRUE(b->text() == "" || b->text() == "0" || b->text() == "Jan")
                    << n << " " << b->text().toStdString();
            else if (auto* d = qobject_cast<ui::OptionalDateEdit*>(k))
                EXPECT_FALSE(d->hasDate()) << n;
            else if (auto* r = qobject_cast<QRadioButton*>(k))
                EXPECT_EQ(r->objectName().endsWith("_0"), r->isChecked()) << n;
            else if (auto* ch = qobject_cast<QCheckBox*>(k))
                EXPECT_FALSE(ch->isChecked()) << n;
            else if (auto* cb = qobject_cast<QComboBox*>(k))
                EXPECT_TRUE(cb->currentText() == "" || cb->currentText() == "N") << n;
        }
    }
}

} // namespace
