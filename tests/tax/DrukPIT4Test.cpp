#include "DrukFormularza.h"
#include "Miesiac.h"
#include "core/AppContext.h"
#include "report/PreviewDialog.h"
#include "report/PrinterAccess.h"
#include "report/TestLayouts.h"
#include "support/DrukarkaTestowa.h"
#include "support/Kwoty.h"
#include "support/ScriptedDialogsGTest.h"
#include "payroll/PlatnosciListy.h"
#include "support/TestDb.h"
#include "tax/ObliczeniePIT4.h"
#include "tax/Pit4.h"
#include "tax/ui/UkladyPIT4.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::zl;

const QString Strona1 = QStringLiteral("Czy drukować pierwszą stronę PIT-4 ?");
const QString Strona2 = QStringLiteral("Czy drukować drugą stronę PIT-4 ?");
const QString NaPewno = QStringLiteral("Czy na pewno drukować ?");

// Declaration 2002/03/1 with amounts in rows 1, 2, 10 and 17, and declaration 2002/03/2.
class DrukPIT4 : public testtax::DrukFormularza {
protected:
    void SetUp() override
    {
        DrukFormularza::SetUp();
        QString kolumny = "Rok, Mies, id_dekl, rok_tyt, mies_tyt, Nip, pla_niefiz, pla_fiz, Nazwa, us, Imie, Nazw, "
                          "data_wyp, roznica, kraj, miejsc, przy_1, pob_zal_1, kup_1, przy_2, pob_zal_2";
        QString zera;
        for (int k = 3; k <= 8; ++k) {
            kolumny += QStringLiteral(", przy_%1, kup_%1, pob_zal_%1, ubzdr_pob%1, ubzdr_odl%1").arg(k);
            zera += ", 0, 0, 0, 0, 0";
        }
        for (const char* k : {"ubzdr_pob1", "ubzdr_odl1", "ubzdr_pob2", "ubzdr_odl2", "kup_2"}) {
            kolumny += QStringLiteral(", ") + k;
            zera += ", 0";
        }
        for (int k = 10; k <= 17; ++k) {
            kolumny += QStringLiteral(", pob_zal_%1").arg(k);
            zera += k == 10 ? ", ?" : k == 17 ? ", ?" : ", 0";
        }
        ctx.db().exec(
            "INSERT INTO PIT4 (" + kolumny
                + ") VALUES (2002, 3, 1, '2002', '3', '123-456-32-18', 'x', ' ', "
                  "'Przedsiębiorstwo Handlowo-Usługowe Morwik spółka z ograniczoną odpowiedzialnością "
                  "spółka komandytowa, oddział w Krakowie, zakład produkcyjny numer dwa', "
                  "'Pierwszy Urząd Skarbowy Kraków-Śródmieście', 'Anna', 'Nowak', ?, "
                  "'Różnica wynika z zaokrągleń kwot zaliczek pobranych od wynagrodzeń za marzec, wypłaconych w dwóch "
                  "terminach, oraz z korekty podatku pobranego w lutym od premii kwartalnej, rozliczonej z "
                  "pracownikiem w bieżącym miesiącu; korekta ta zostanie wykazana w deklaracji za kwiecień, "
                  "po rozliczeniu wszystkich list płac i potwierdzeniu kwot przez biuro rachunkowe płatnika w "
                  "Krakowie, a dokumenty źródłowe pozostają do wglądu w siedzibie płatnika przez pięć lat', 'Polska', "
                  "'Kraków', 0, ?, ?, 2, ?"
                + zera + ")",
            {QDate(2002, 3, 5), zl("1234,5"), zl("10000"), zl("0,25"), zl("100"), zl("5")});
    }
};

// The text printed in box `pole` of the layout on the first page printed.
QString wPolu(const report::Report& uklad, const report::PageSet& strony, const QString& pole)
{
    for (const report::Item& i : uklad.sections.front().items)
        if (i.name == pole) {
            const QPoint miejsce = i.rect.topLeft() + QPoint(uklad.margins.left(), uklad.margins.top());
            for (const report::Primitive& p : strony.pages.at(0).items)
                if (const auto* t = std::get_if<report::TextPrim>(&p); t && t->rect.topLeft() == miejsce)
                    return t->text;
        }
    return QStringLiteral("(nie wydrukowano)");
}

// March 2002 with two employees on list "A": the example row of the tax advance (Podatek
// 227,60 after the relief and the deducted health insurance of 181,80) and a row of
// Podatek 102,40 and Ubzdr 150,00.
class DeklaracjaPIT4 : public testtax::DrukFormularza {};

TEST_F(DeklaracjaPIT4, TheDeclaredPrintedAndTransferredAdvancesAreTheAdvancesWithheld)
{
    db::Database& db = ctx.db();
    testtax::miesiac(db, 2002, 3);
    testtax::wiersz(db, 2002, 3, {.prc = 1, .podatek = "227,60", .ubzdr = "181,80"});
    testtax::wiersz(db, 2002, 3, {.prc = 2, .podatek = "102,40", .ubzdr = "150"});
    ASSERT_EQ(std::optional(tax::KluczPIT4{2002, 3, 1}),
              tax::UtworzDeklaracje(db, dialogs, ctx.stale, QDate(2002, 4, 10), {3, 2002, 1, QStringLiteral("A")}));
    const tax::RekordPIT4 r = *tax::CzytajDeklaracje(db, {2002, 3, 1});
    EXPECT_EQ(db::Value(zl("330")), r["pob_zal_1"]);
    EXPECT_EQ(db::Value(zl("331,80")), r["ubzdr_pob1"]);
    EXPECT_EQ(db::Value(zl("331,80")), r["ubzdr_odl1"]);

    dialogs.expectQuestion(Strona1, true);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion(Strona2, true);
    dialogs.expectQuestion(NaPewno, true);
    tax::DrukujPIT4(ctx, {2002, 3, 1});
    ASSERT_EQ(2u, drukarka->wydruki.size());
    EXPECT_EQ("330,00", wPolu(tax::dtrPIT4(), wydrukowane(0), "txtPOB_ZAL_1"));
    EXPECT_EQ("331,80", wPolu(tax::dtrPIT4(), wydrukowane(0), "txtUBZDR_ODL1"));
    EXPECT_EQ("330,00", wPolu(tax::dtrPIT4(), wydrukowane(0), "txtSUMA1"));
    for (int n = 10; n <= 17; ++n)
        EXPECT_EQ("0,00", wPolu(tax::dtrPIT4_2(), wydrukowane(1), QStringLiteral("txtPOB_ZAL_%1").arg(n))) << n;
    EXPECT_EQ("330,00", wPolu(tax::dtrPIT4_2(), wydrukowane(1), "txtSUMA2"));
    EXPECT_EQ("330,00", wPolu(tax::dtrPIT4_2(), wydrukowane(1), "txtSUMA3"));

    // the list's tax transfer order sends the same amount to the tax office
    EXPECT_EQ(zl("330"), payroll::PodatekListy(db, 2002, 3, QStringLiteral("A")));
}

TEST(UkladyPIT4, FieldsOfBothPagesStandAtTheirPlaces)
{
    const auto pola = [](const report::Report& r) {
        int n = 0;
        for (const report::Item& i : r.sections.front().items)
            n += i.kind == report::ItemKind::Field;
        return n;
    };
    EXPECT_EQ(58, pola(tax::dtrPIT4()));
    EXPECT_EQ(14, pola(tax::dtrPIT4_2()));
    const report::Item& obraz = tax::dtrPIT4().sections.front().items.front();
    EXPECT_EQ("Image1", obraz.name);
    EXPECT_EQ(QRect(0, 0, 10370, 14930), obraz.rect);
    for (const report::Item& i : tax::dtrPIT4().sections.front().items)
        if (i.name == "txtSUMA1") {
            EXPECT_EQ(QRect(8674, 14240, 1554, 240), i.rect);
            EXPECT_EQ(report::Align::Right, i.align);
            EXPECT_EQ("# ##0.00", i.mask);
        }
    EXPECT_EQ("PIT-4 (strona 2)", tax::dtrPIT4_2().caption);
    EXPECT_EQ(QMargins(773, 1104, 0, 0), tax::dtrPIT4_2().margins);
}

TEST_F(DrukPIT4, DirectPrintingPrintsTheFirstPageOfEachPageAskedFor)
{
    dialogs.expectQuestion(Strona1, true).withIcon(ui::Icon::Question);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion(Strona2, true);
    dialogs.expectQuestion(NaPewno, true);
    tax::DrukujPIT4(ctx, {2002, 3, 1});
    ASSERT_EQ(2u, drukarka->wydruki.size());
    EXPECT_EQ(report::PageRange::firstPage(), drukarka->wydruki[0].zakres);

    const QStringList t1 = testsupport::teksty(wydrukowane(0).pages.at(0));
    const QString nbsp(QChar(0x00A0));
    EXPECT_TRUE(t1.contains("1" + nbsp + "234,50")) << t1.join('|').toStdString();
    EXPECT_TRUE(t1.contains("0")); // the count of row 1
    EXPECT_TRUE(t1.contains("10" + nbsp + "000,00"));
    // SUMA1 = rows 1 + 2 = 1234,75; SUMA2 less row 10; SUMA3 less row 17 as well
    EXPECT_TRUE(t1.contains("1" + nbsp + "234,75"));
    const QStringList t2 = testsupport::teksty(wydrukowane(1).pages.at(0));
    EXPECT_TRUE(t2.contains("1" + nbsp + "134,75")) << t2.join('|').toStdString();
    EXPECT_TRUE(t2.contains("1" + nbsp + "129,75"));
    EXPECT_TRUE(t2.contains("05-03-2002"));
    // the explanation wraps in its box and is cut at its bottom
    int wiersze = 0;
    bool uciete = false;
    const report::PageSet strona2 = wydrukowane(1);
    for (const report::Primitive& p : strona2.pages.at(0).items)
        if (const auto* t = std::get_if<report::TextPrim>(&p); t && t->rect.left() == 773 + 558) {
            ++wiersze;
            uciete = uciete || t->clipped;
        }
    EXPECT_EQ(4, wiersze);
    EXPECT_TRUE(uciete);
    testreport::expectDumpFile(report::dump(wydrukowane(0)), QStringLiteral("dtrPIT4.txt"));
    testreport::expectDumpFile(report::dump(wydrukowane(1)), QStringLiteral("dtrPIT4_2.txt"));
}

TEST_F(DrukPIT4, WithThePictureTheFieldsPrintOverIt)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("Formularze"));
    QImage obraz(163, 235, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    ASSERT_TRUE(obraz.save(folder.filePath("Formularze/PIT4_1.png")));
    dialogs.expectQuestion(Strona1, true);
    dialogs.expectQuestion(NaPewno, true);
    dialogs.expectQuestion(Strona2, false);
    tax::DrukujPIT4(ctx, {2002, 3, 1});
    ASSERT_EQ(1u, drukarka->wydruki.size());
    testreport::expectDumpFile(report::dump(wydrukowane(0)), QStringLiteral("dtrPIT4-obraz.txt"));
}

TEST_F(DrukPIT4, NoToAPageSkipsThatPageOnly)
{
    dialogs.expectQuestion(Strona1, false);
    dialogs.expectQuestion(Strona2, true);
    dialogs.expectQuestion(NaPewno, false);
    tax::DrukujPIT4(ctx, {2002, 3, 1});
    EXPECT_TRUE(drukarka->wydruki.empty());

    // without setting 651 a page is previewed
    ctx.stale.DrukPITBezPodgladu = false;
    dialogs.expectQuestion(Strona1, false);
    dialogs.expectQuestion(Strona2, true);
    QString tytul;
    dialogs.expectWindow("PreviewDialog", [&](QDialog& d) {
        tytul = d.windowTitle();
        EXPECT_EQ(1, static_cast<report::PreviewDialog&>(d).pageCount());
        d.accept();
    });
    tax::DrukujPIT4(ctx, {2002, 3, 1});
    EXPECT_EQ("PIT-4 (strona 2)", tytul);
    EXPECT_TRUE(drukarka->wydruki.empty());
}

} // namespace
