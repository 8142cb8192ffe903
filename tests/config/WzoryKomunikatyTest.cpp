// The formula evaluator's messages, shown through the dialog layer when its options ask.
#include "config/Wzory.h"

#include "db/SharedRecordsets.h"
#include "support/ScriptedDialogsGTest.h"

#include <gtest/gtest.h>

using namespace config;

namespace {

// Fixture that hands the evaluator the scripted dialog layer, so each message a call shows must be
// queued with expectMessage before that call.
class WzoryKomunikaty : public testsupport::DialogsTest {
protected:
    db::SharedRecordsets rs;
    // Declared after rs, so rs is built before the evaluator takes its sources from it; swapping
    // the two members would pass an unbuilt rs.
    Wzory w{ZrodlaWspolne(rs), &dialogs};
};

TEST_F(WzoryKomunikaty, Option1NamesEachUnknownOperandAsMetRightOperandFirst)
{
    // The name keeps its trailing blank: "doch * 2" splits at the operator, which leaves "doch "
    // and shows it upper-cased as "DOCH ".
    dialogs.expectMessage(QStringLiteral("Nieznana zmienna \"DOCH \"")).withIcon(ui::Icon::Exclamation);
    std::int16_t opcje = OpcjaNieznanaZmienna;
    w.ObliczWzor(QStringLiteral("doch * 2"), opcje);
    // On return, the option flag in opcje is replaced by result bits: the unknown name, plus the
    // missing row because rs has no current row.
    EXPECT_EQ(BitNieznanaZmienna | BitBrakWiersza, opcje);

    // Queued in the order they are shown: the right operand B is reported before A.
    dialogs.expectMessage(QStringLiteral("Nieznana zmienna \"B\""));
    dialogs.expectMessage(QStringLiteral("Nieznana zmienna \"A\""));
    opcje = OpcjaNieznanaZmienna;
    w.ObliczWzor(QStringLiteral("a*b"), opcje);
}

TEST_F(WzoryKomunikaty, Option2ShowsTheErrorsAtTheEnd)
{
    dialogs.expectMessage(QStringLiteral("Dzielenie Przez Zero !\r(Próbowano podzielić liczbę przez zero.)"))
        .withIcon(ui::Icon::Critical);
    std::int16_t opcje = OpcjaBledyNaKoniec;
    w.ObliczWzor(QStringLiteral("1/0"), opcje);

    dialogs.expectMessage(QStringLiteral("Pusty Wzór !\r(Wzór podany do obliczenia jest pusty.)"))
        .withIcon(ui::Icon::Information);
    opcje = OpcjaBledyNaKoniec;
    w.ObliczWzor(QStringLiteral("  "), opcje);

    dialogs.expectMessage(QStringLiteral("Błąd Składniowy !\r(Nie zgadza się ilość nawiasów lub postawiono "
                                         "operatory w niewłaściwych miejscach.)"));
    opcje = OpcjaBledyNaKoniec;
    w.ObliczWzor(QStringLiteral("(5+3"), opcje);

    // A negative root stops the evaluation before the syntax is judged.
    dialogs.expectMessage(QStringLiteral("Niedozwolony Argument Pierwiastka !\r(Próbowano obliczyć pierwiastek "
                                         "kwadratowy z liczby mniejszej od zera.)"));
    opcje = OpcjaBledyNaKoniec;
    w.ObliczWzor(QStringLiteral("#(0-4)+(1"), opcje);
    // Only the root error is shown, and BitSkladnia is absent although the parenthesis is never
    // closed.
    EXPECT_EQ(BitUjemnyPierwiastek | BitNieznanaZmienna | BitBrakWiersza, opcje);
}

TEST_F(WzoryKomunikaty, Option4ReportsTheMissingSourcesInOrder)
{
    dialogs.expectMessage(QStringLiteral("ERROR: Nie można odnaleźć rekordu w tabeli: \"PRACPR\""))
        .withIcon(ui::Icon::Critical);
    dialogs.expectMessage(QStringLiteral("ERROR: Nie można odnaleźć rekordu w tabeli: \"PRACSK\""));
    dialogs.expectMessage(QStringLiteral("ERROR: Tabela: \"PLSrrrrmm\" nie jest otwarta."));
    std::int16_t opcje = OpcjaBrakWierszy;
    // Each missing source is reported in turn, yet the value 5 still comes back.
    EXPECT_EQ(Currency::fromUnits(5), w.ObliczWzor(QStringLiteral("5"), opcje));
    EXPECT_EQ(BitBrakWiersza, opcje);
}

TEST_F(WzoryKomunikaty, WithoutOptionsNothingIsShown)
{
    std::int16_t opcje = 0;
    // No message is queued here, so the call must show no dialog while still reporting its errors
    // through the bits.
    w.ObliczWzor(QStringLiteral("XYZ/0+("), opcje);
    EXPECT_TRUE(opcje & BitNieznanaZmienna);
    EXPECT_TRUE(opcje & BitDzieleniePrzezZero);
}

} // namespace
