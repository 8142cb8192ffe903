#include "config/PolaStalych.h"

#include "config/Wzory.h"
#include "support/ScriptedDialogsGTest.h"

#include <gtest/gtest.h>

using namespace config;

namespace {

struct Wejscie {
    const char16_t* tekst;
    const char16_t* wynik;
};

void sprawdz(const char* regula, std::initializer_list<Wejscie> przypadki, QString (*f)(const QString&))
{
    for (const Wejscie& p : przypadki)
        EXPECT_EQ(QString::fromUtf16(p.wynik), f(QString::fromUtf16(p.tekst)))
            << regula << ": '" << QString::fromUtf16(p.tekst).toStdString() << "'";
}

TEST(PolaStalych, AmountBoxesTakeTwoDecimalsHalfToEven)
{
    sprawdz("kwota",
            {{u"19", u"19,00"},
             {u"7,5", u"7,50"},
             {u"0,125", u"0,12"},
             {u"0,375", u"0,38"},
             {u"abc", u"0,00"},
             {u"", u"0,00"},
             {u"250", u"250,00"},
             {u"-100", u"-100,00"},
             {u" 5 ", u"5,00"},
             {u"1.5", u"0,00"},
             {u"99999999999999999999", u"99999999999999999999"}},
            PoprawKwote);
}

TEST(PolaStalych, CountBoxesKeepTheLeadingWholeNumber)
{
    const auto zero = [](const QString& t) { return PoprawLiczbe(t, QStringLiteral("0")); };
    sprawdz("liczba", {{u"6", u"6"}, {u"2,5", u"2"}, {u"12 x", u"0"}, {u"", u"0"}, {u"-3", u"-3"}, {u"0", u"0"}}, zero);
    EXPECT_EQ(QStringLiteral("3"), PoprawLiczbe(QString(), QStringLiteral("3")));
}

TEST(PolaStalych, DenominationsCarryTheirUnit)
{
    const auto zl = [](const QString& t) { return PoprawNominal(t, QStringLiteral(" zł")); };
    sprawdz("nominał",
            {{u"200", u"200 zł"},
             {u"200 zł", u"200 zł"},
             {u"0", u""},
             {u"", u""},
             {u"abc", u""},
             {u"2,5", u"2 zł"},
             {u"-5", u"-5 zł"},
             {u"99999", u""}},
            zl);
    EXPECT_EQ(QStringLiteral("50 gr"), PoprawNominal(QStringLiteral("50"), QStringLiteral(" gr")));
}

TEST(PolaStalych, DecimalDigitsFallBackToTwo)
{
    sprawdz("miejsca",
            {{u"1", u"1"}, {u"0", u"0"}, {u"3", u"2"}, {u"-1", u"2"}, {u"abc", u"2"}, {u"", u"2"}, {u"1,5", u"1,5"}},
            PoprawMiejscaPoPrzecinku);
}

TEST(PolaStalych, BenefitComponentsFallBackToZero)
{
    sprawdz(
        "świadczenie",
        {{u"12", u"12"}, {u" 12 ", u" 12 "}, {u"31", u"0"}, {u"-1", u"0"}, {u"abc", u"0"}, {u"", u"0"}, {u"2.5", u"0"}},
        CzySkladnik);
}

TEST(PolaStalych, ComponentSlotsKeepNumbersApart)
{
    const QStringList inne{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")};
    const struct {
        const char16_t* tekst;
        const char16_t* wynik;
    } przypadki[] = {
        {u"2", u"9"}, // the bonus slot shows 2: the stored value comes back
        {u"7", u"7"},   {u"07", u"7"}, {u"5abc", u"5"}, {u"0", u"0"},
        {u"", u"0"},    {u"31", u"9"}, {u"-1", u"9"},   {u"2.5", u"9"}, // whole numbers only
        {u"2,5", u"9"},                                                 // reads 2, which the bonus slot holds
        {u"3,5", u"3"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(QString::fromUtf16(p.wynik), PoprawNumerSkladnika(QString::fromUtf16(p.tekst), inne, 9))
            << QString::fromUtf16(p.tekst).toStdString();
    // Two slots whose stored values are equal keep them when left unchanged.
    EXPECT_EQ(QStringLiteral("4"), PoprawNumerSkladnika(QStringLiteral("4"), {QStringLiteral("4")}, 4));
}

TEST(PolaStalych, ComponentListsClearARepeatedNumber)
{
    QStringList lista(20, QStringLiteral("0"));
    lista[7] = QStringLiteral("5");
    lista[3] = QStringLiteral("5");
    EXPECT_EQ(QStringLiteral("0"), PoprawElementListy(lista, 3));
    lista[7] = QStringLiteral("0");
    EXPECT_EQ(QStringLiteral("5"), PoprawElementListy(lista, 3));

    const QStringList cztery{QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")};
    for (auto [tekst, wynik] : {std::pair{u"31", u"0"},
                                {u"-1", u"0"},
                                {u"abc", u"0"},
                                {u"07", u"7"},
                                {u"7.6", u"7"},
                                {u"2,5", u"0"},
                                {u"", u"0"}}) {
        QStringList l = cztery;
        l[0] = QString::fromUtf16(tekst);
        EXPECT_EQ(QString::fromUtf16(wynik), PoprawElementListy(l, 0)) << QString::fromUtf16(tekst).toStdString();
    }
}

TEST(PolaStalych, FurtherLeaveComponentsBringBackTheStoredElement)
{
    EXPECT_EQ(QStringLiteral("4"), PoprawSkladnikUrlopu(QStringLiteral("31"), 4));
    EXPECT_EQ(QStringLiteral("4"), PoprawSkladnikUrlopu(QStringLiteral("2.5"), 4));
    EXPECT_EQ(QStringLiteral("0"), PoprawSkladnikUrlopu(QString(), 4));
    EXPECT_EQ(QStringLiteral("12"), PoprawSkladnikUrlopu(QStringLiteral("12"), 4));
}

TEST(PolaStalych, OkConversions)
{
    EXPECT_EQ(std::optional<std::int16_t>(2), CalkowitaZPola(QStringLiteral("2,5"), 0, 30));
    EXPECT_EQ(std::optional<std::int16_t>(4), CalkowitaZPola(QStringLiteral("3,5"), 0, 30));
    EXPECT_EQ(std::nullopt, CalkowitaZPola(QStringLiteral("2,9"), 0, 2));
    EXPECT_EQ(std::nullopt, CalkowitaZPola(QStringLiteral("40000"), -32768, 32767));
    EXPECT_EQ(std::nullopt, CalkowitaZPola(QString(), -32768, 32767));
    EXPECT_EQ(std::optional<std::int16_t>(12), CalkowitaOdPoczatku(QStringLiteral("12abc"), 0, 30));
    EXPECT_EQ(std::optional<std::int16_t>(0), CalkowitaOdPoczatku(QStringLiteral("abc"), 0, 30));
    EXPECT_EQ(std::nullopt, KwotaZPola(QStringLiteral("abc")));
    EXPECT_EQ(Currency::parse(u"436,2"), KwotaZPola(QStringLiteral("436,20")));
}

TEST(PolaStalych, OvertimeGridTakesTheFormulasOfItsLayout)
{
    Stale s;
    s.RowNGRob = {QStringLiteral("R0"), QStringLiteral("R1"), QStringLiteral("R2")};
    s.RowNGSob = {QStringLiteral("S0"), QStringLiteral("S1"), QStringLiteral("S2")};
    s.RowNGNie = {QStringLiteral("N0"), QStringLiteral("N1"), QStringLiteral("N2")};
    for (int k = 0; k < 7; ++k)
        s.RowNG4[k] = QStringLiteral("G%1").arg(k + 1);

    const SiatkaNadgodzin dzien = FormulyDoSiatki(s, true);
    EXPECT_EQ(QStringLiteral("S1"), dzien.sob[1]);
    EXPECT_EQ(QStringLiteral("N2"), dzien.nie[2]);

    const SiatkaNadgodzin grupy = FormulyDoSiatki(s, false, dzien);
    EXPECT_EQ(QStringLiteral("G3"), grupy.rob[2]);
    EXPECT_EQ(QStringLiteral("G4"), grupy.sob[0]);
    EXPECT_EQ(QStringLiteral("G7"), grupy.nie[0]);
    EXPECT_EQ(QStringLiteral("N1"), grupy.nie[1]); // not filled per group

    Stale zapis = s;
    SiatkaNadgodzin nowa = grupy;
    nowa.sob[2] = QStringLiteral("X");
    FormulyZSiatki(zapis, false, nowa);
    EXPECT_EQ(QStringLiteral("X"), zapis.RowNG4[5]);
    EXPECT_EQ(s.RowNGSob, zapis.RowNGSob);
    FormulyZSiatki(zapis, true, nowa);
    EXPECT_EQ(QStringLiteral("X"), zapis.RowNGSob[2]);
    EXPECT_EQ(QStringLiteral("G7"), zapis.RowNGNie[0]);
}

class FormulaFields : public testsupport::DialogsTest {
protected:
    Wzory wzory{{}, &dialogs};
};

const QString BladSkladni =
    QStringLiteral("BŁĄD SKŁADNI\r\nUpewnij się czy zgadza się ilość nawiasów, czy wszystkie operatory (^,#,%,*,/,+,-) "
                   "znajdują się we właściwym miejscu i czy liczby ujemne są zamknięte w nawiasy.");
const QString BladZmiennej =
    QStringLiteral("BŁĄD ZMIENNEJ\r\nWpisano nazwę nieznanej zmiennej do wzoru. We wzorze mogą wytępować tylko ściśle "
                   "ogreślone nazy zmiennych.");

TEST_F(FormulaFields, AGoodFormulaIsUpperCasedSilently)
{
    EXPECT_EQ(QStringLiteral("STZ*1,5"), SprawdzWzor(QStringLiteral("stz*1,5"), wzory, dialogs));
    EXPECT_EQ(QString(), SprawdzWzor(QString(), wzory, dialogs));
    EXPECT_EQ(QStringLiteral("1/0"), SprawdzWzor(QStringLiteral("1/0"), wzory, dialogs));
    EXPECT_EQ(QStringLiteral("#(0-4)"), SprawdzWzor(QStringLiteral("#(0-4)"), wzory, dialogs));
}

TEST_F(FormulaFields, SyntaxErrorShowsOnlyItsBox)
{
    dialogs.expectMessage(BladSkladni).withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(QStringLiteral("(STZ+1"), SprawdzWzor(QStringLiteral("(STZ+1"), wzory, dialogs));
}

TEST_F(FormulaFields, UnknownNamesAreNamedThenReported)
{
    dialogs.expectMessage(QStringLiteral("Nieznana zmienna \"XYZ\"")).withIcon(ui::Icon::Exclamation);
    dialogs.expectMessage(BladSkladni);
    dialogs.expectMessage(BladZmiennej).withIcon(ui::Icon::Exclamation);
    EXPECT_EQ(QStringLiteral("(XYZ+1"), SprawdzWzor(QStringLiteral("(xyz+1"), wzory, dialogs));

    // The emptied parenthesis is an empty operand: reported, though the value is right.
    dialogs.expectMessage(BladZmiennej);
    SprawdzWzor(QStringLiteral("(-5)*STZ"), wzory, dialogs);
}

} // namespace
