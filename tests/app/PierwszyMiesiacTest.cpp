// The README's first month of payroll, walked through the program's own functions on a new
// database (the full schema with its starting rows), in the README's order, with what the
// README has the clerk type and answer read from the README itself (its table of employees,
// its steps: names, amounts, rates, settings by their captions, the questions and their
// answers), so that a step changed or removed in the README without the program fails: the calendar of
// March 2002, the firm's account, the tax office, the pay components and the settings a new
// database leaves off, three employees, a leave and a sick leave, the month, the batch add of
// the three, "Przepisz" with the averages typed for the two who were absent, "Przelicz", the
// transfer amounts, the list's tax transfer, the DRA with its number of insured persons typed,
// the KEDU file and PIT-4. Each employee's pay is compared with the figures worked out by hand
// below; the declarations with what the README promises of them.
#include "KrokiReadme.h"
#include "MainFixture.h"

#include "absences/DniMiesiaca.h"
#include "absences/Rejestry.h"
#include "config/Wartosc.h"
#include "config/modKonfig.h"
#include "core/month/DostepPlac.h"
#include "support/Kwoty.h"
#include "support/WindowTest.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "employees/NowyPracownik.h"
#include "employees/ZapisPracownika.h"
#include "payroll/ListaPlac.h"
#include "payroll/PlatnosciListy.h"
#include "payroll/RejestrPlac.h"
#include "payroll/Skladniki.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "payroll/calc/DodaniePracownika.h"
#include "payroll/calc/Nieobecnosci.h"
#include "payroll/calc/Przeliczenie.h"
#include "refdata/Kalendarz.h"
#include "refdata/Konta.h"
#include "refdata/Przelew.h"
#include "refdata/Slownik.h"
#include "tax/ObliczeniePIT4.h"
#include "zus/dra/NowyDRA.h"
#include "zus/dra/RejestrDRA.h"
#include "zus/kedu/EksportKEDU.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// An amount in a failure message as the clerk reads it, to four decimals.
void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString(4).toStdString(); }

namespace {

using testsupport::zl;
Currency zl(const QString& tekst)
{
    const std::optional<Currency> c = Currency::parse(tekst);
    if (!c)
        ADD_FAILURE() << "not an amount: \"" << tekst.toStdString() << "\"";
    return c.value_or(Currency());
}

// The README the walk follows: MORWIK_README where set (a test's copy), else the checkout's.
QString sciezkaReadme()
{
    const QString z = qEnvironmentVariable("MORWIK_README");
    return z.isEmpty() ? QStringLiteral(MORWIK_README) : z;
}

// The first match of `wzor`'s first group in step `n`, spaces taken out of an amount.
QString znajdz(const QString& krok, const char* wzor)
{
    QString w = QRegularExpression(QString::fromUtf8(wzor)).match(krok).captured(1);
    if (!w.isEmpty() && w[0].isDigit())
        w.remove(QLatin1Char(' '));
    return w;
}

class PierwszyMiesiacTest : public testmain::Program {
protected:
    static constexpr int Rok = 2002;
    static constexpr int Mies = 3;
    static constexpr int UrzadId = 1;

    // Step `n` of the README; a failure when the README has no such step.
    QString krok(int n)
    {
        const QString k = readme.krok(n);
        if (k.isEmpty())
            ADD_FAILURE() << "the README's first month has no step " << n;
        return k;
    }
    // What step `n` types after the caption `podpis`; a failure when it types nothing there.
    QString wartosc(int n, const char* podpis)
    {
        const QString w = testapp::KrokiReadme::poPodpisie(krok(n), QString::fromUtf8(podpis));
        if (w.isEmpty())
            ADD_FAILURE() << "step " << n << " of the README types nothing after \"" << podpis << "\"";
        return w;
    }
    // The questions step `n` answers, scripted in its order.
    void pytaniaKroku(int n)
    {
        const auto p = testapp::KrokiReadme::pytania(krok(n));
        if (p.empty())
            ADD_FAILURE() << "step " << n << " of the README answers no question";
        for (const auto& q : p)
            dialogs.expectQuestion(q.tekst, q.tak);
    }
    QDate data(int n, const char* podpis)
    {
        return QDate::fromString(wartosc(n, podpis), QStringLiteral("dd-MM-yyyy"));
    }

    testapp::KrokiReadme readme{sciezkaReadme()};

    // "Pracownicy" → "Wszyscy pracownicy", "&Nowy": number, surname and first name; then
    // "Płaca zasadnicza:" on "Dane pracownicze", the office of step 3, "Koszty uzyskania
    // przychodu:" and "Płatne na konto" with "Bank:" and "Konto:" on "Urząd Skarbowy",
    // "Nowego:" (leave days due) on "Inne".
    void pracownik(const testapp::KrokiReadme::Pracownik& p)
    {
        const employees::Rejestracja r{ctx.db(), ctx.rs, dialogs, ctx.stale, ctx.skladniki};
        employees::ZapiszNowegoPracownika(r, {p.nr, p.nazwisko, p.imie});
        employees::ZapisPracownika z;
        auto& pr = z.tabela(employees::TabelaPracownika::PRACPR);
        pr.ustaw(QStringLiteral("placa_zas"), zl(p.placa));
        pr.ustaw(QStringLiteral("us_id"), UrzadId);
        pr.ustaw(QStringLiteral("Kup"), zl(wartosc(18, "Koszty uzyskania przychodu:")));
        pr.ustaw(QStringLiteral("czy_konto"), QStringLiteral("T"));
        pr.ustaw(QStringLiteral("bank"), QStringLiteral("Bank Przykładowy S.A."));
        pr.ustaw(QStringLiteral("konto"), QStringLiteral("10201026-0000123456789012"));
        pr.ustaw(QStringLiteral("il_url"), wartosc(19, "Nowego:").toInt());
        employees::ZapiszPracownika(ctx.rs, p.nr, z);
    }

    db::Value pole(const char* tabela, const char* kolumna, int nr)
    {
        return ctx.db().scalar(QStringLiteral("SELECT ") + QString::fromLatin1(kolumna) + QStringLiteral(" FROM ")
                                   + QString::fromLatin1(tabela) + QStringLiteral("200203 WHERE PRC_ID = ?"),
                               {nr});
    }
    Currency kwota(const char* tabela, const char* kolumna, int nr) { return pole(tabela, kolumna, nr).toMoney(); }
};

TEST_F(PierwszyMiesiacTest, TheReadmesFirstMonthPaysEachEmployeeWhatTheClerkWorksOutByHand)
{
    ASSERT_TRUE(readme.ok()) << readme.blad().toStdString();
    db::Database& db = ctx.db();

    // 1. "Dni wolne" → "Dni wolne ogólne", "&Nowy": March 2002 comes with its Saturdays and
    // Sundays ticked; no holiday falls on a weekday. 31 days, 10 of them off: 21 working days.
    db::Recordset kalendarz;
    kalendarz.openTable(db, QStringLiteral("KALENDARZ"));
    ASSERT_EQ(refdata::Dodanie::Dodano, refdata::DodajMiesiac(db, kalendarz, {0, Rok, Mies}));

    // 2. "Adresy" → "Konta bankowe", "&Nowy": the firm's account
    db::Recordset konta;
    konta.openTable(db, QStringLiteral("KONTA"));
    ASSERT_EQ(refdata::Dodanie::Dodano, refdata::DodajPozycje(konta, refdata::SlownikKONTA(), 1));
    konta.setValue(QStringLiteral("skrot"), QStringLiteral("PKO"));
    konta.setValue(QStringLiteral("Nazwa"), QStringLiteral("Bank Przykładowy S.A. O/Kraków"));
    konta.setValue(QStringLiteral("konto"), QStringLiteral("10201026-0000987654321098"));
    konta.updateBatchCurrent();
    ASSERT_TRUE(refdata::ZnajdzKonto(db, 1));

    // 3. "Adresy" → "Urzędy skarbowe", "&Nowy": the tax office of the firm and of its employees,
    // a name its box ("Nazwa:", 20 letters) holds whole
    const QString urzad = wartosc(3, "Nazwa:");
    EXPECT_LE(urzad.size(), 20) << "\"Nazwa:\" of step 3 does not fit its box: " << urzad.toStdString();
    db::Recordset urzedy;
    urzedy.openTable(db, QStringLiteral("US"));
    ASSERT_EQ(refdata::Dodanie::Dodano, refdata::DodajPozycje(urzedy, refdata::SlownikUS(), UrzadId));
    urzedy.setValue(QStringLiteral("Nazwa"), urzad);
    urzedy.setValue(QStringLiteral("Kod"), QStringLiteral("31-000"));
    urzedy.setValue(QStringLiteral("miasto"), QStringLiteral("Kraków"));
    urzedy.setValue(QStringLiteral("ulica"), QStringLiteral("Wielicka"));
    urzedy.setValue(QStringLiteral("nr_domu"), QStringLiteral("72"));
    urzedy.setValue(QStringLiteral("bank"), QStringLiteral("NBP O/Kraków"));
    urzedy.setValue(QStringLiteral("konto"), QStringLiteral("10101270-0000222222222222"));
    urzedy.updateBatchCurrent();

    // 4.-14. the pay components and the settings (before the employees, who then have them):
    // each setting by the caption the README names it with, and the value it types there
    const struct {
        int krok;
        const char* podpis;
        int numer;
    } ustawienia[] = {
        {5, "Fundusz emerytalny:", 4}, // the employer's rates
        {5, "Fundusz rentowy:", 5},
        {5, "Fundusz wypadkowy:", 6},
        {8, "Numer składnika odpowiadającego wynagrodzeniu za urlop:", 203},
        {8, "Składniki sumowane do średniej dniówki urlopowej:", 206},
        {8, "Składniki przeliczane po naliczeniu urlopu:", 207},
        {9, "Stawka procentowa L-4:", 100},
        {9, "Numery składników L-4 płaconego przez pracodawcę:", 104},
        {9, "Numery składników L-4 płaconego przez ZUS:", 105},
        {9, "Numery składników sumowanych podczas liczenia średniej za L-4:", 107},
        {12, "Urząd skarbowy (PIT-4):", 524},
    };
    for (const auto& u : ustawienia)
        ustaw(u.numer, wartosc(u.krok, u.podpis));
    const QString urzadPIT4 = wartosc(12, "Urząd skarbowy (PIT-4):");
    ustaw(300, QStringLiteral("Morwik Sp. z o.o."));
    ustaw(306, QStringLiteral("526-10-24-837"));
    ustaw(307, QStringLiteral("012345678"));
    ustaw(663, QString::number(UrzadId)); // "Urząd skarbowy pracodawcy:", the office of step 3
    payroll::Skladniki s;
    payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, s);
    const QString k4 = krok(4);
    const int doZus = znajdz(k4, "\"Do ZUS\\?\" for (\\d+)").toInt();
    const struct {
        int nr;
        const char* nazwa;
    } nowe[] = {{3, "Wynagr. urlopowe"}, {4, "Wynagr. chorobowe"}, {5, "Zasiłek chorobowy"}};
    EXPECT_TRUE(k4.contains(QStringLiteral("components 3, 4 and 5"))) << k4.toStdString();
    EXPECT_EQ(3, doZus) << "the leave pay is insured";
    for (const auto& n : nowe) {
        s.NazSp[n.nr] = QString::fromUtf8(n.nazwa);
        s.AktSp[n.nr] = s.BrSp[n.nr] = s.UbzdrSp[n.nr] = true;
        s.ZusSp[n.nr] = n.nr == doZus;
    }
    payroll::ZapiszSkladnikiPlac(db, ctx.rs.rsSZ_PL, s);
    payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);

    // 15.-21. the three employees of the README's table
    const std::vector<testapp::KrokiReadme::Pracownik> pracownicy = readme.pracownicy();
    ASSERT_EQ(3u, pracownicy.size()) << "the README's table of employees";
    for (const auto& p : pracownicy)
        pracownik(p);
    for (int nr : {1, 2, 3})
        EXPECT_EQ(0b11111, db.scalar(QStringLiteral("SELECT dod FROM PRACSK WHERE PRC_ID = ?"), {nr}).toInt())
            << nr << ": components 1-5 ticked in \"Aktywne składniki\"";

    // 24. the month; 22.-23. the absences: Nowak's leave 11-15 March (5 working days),
    // Kowalska's sick leave 18-21 March (4 days)
    EXPECT_TRUE(krok(24).contains(QStringLiteral("March 2002")));
    payroll::WynikMiesiaca m =
        payroll::NowyMiesiac(db, ctx.rs.rsSZ_PL, ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, Rok, Mies);
    ASSERT_EQ(payroll::MiesiacStatus::Gotowe, m.status);
    pytaniaKroku(22);
    ASSERT_EQ(absences::Rejestracja::Zarejestrowano,
              absences::ZarejestrujUrlop(db, dialogs, ctx.stale, 1, data(22, "Od:"), data(22, "Do:")));
    ASSERT_EQ(absences::Rejestracja::Zarejestrowano,
              absences::ZarejestrujZwolnienie(db, dialogs, ctx.stale, 2, data(23, "Od:"), data(23, "Do:")));

    // 25. the batch add of the three, Yes to every question but No to the employee's own
    // calendar, which none of them has
    core::OtworzMiesiacPlac(db, ctx.rs, Rok, Mies);
    payroll::WczytajSkladnikiMiesiaca(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.skladnikiMies);
    const payroll::ListaDodawania lista{Rok, Mies, QStringLiteral(" "), false, ctx.skladniki, ctx.skladnikiMies};
    std::optional<bool> odpZasilki;
    absences::OdpowiedziDni odpDni;
    payroll::StanWyliczen stan;
    EXPECT_TRUE(krok(25).contains(QStringLiteral("(\"") + payroll::TytulListy(Rok, Mies, QStringLiteral(" "), false)
                                  + QStringLiteral("\")")))
        << "step 25 names the list's window by its caption";
    EXPECT_TRUE(krok(25).contains(QStringLiteral("\"Wszyscy\""))) << "step 25 says how to choose all three at once";
    pytaniaKroku(25);
    const std::vector<int> dodani =
        payroll::DodajWsadowo(db, ctx.rs, dialogs, ctx.stale, lista, odpZasilki, odpDni, stan, {1, 2, 3});
    EXPECT_EQ((std::vector<int>{1, 2, 3}), dodani);

    // 26.-27. "Przepisz" for the two who were absent, the averages typed, the questions
    // answered as in the batch, then "Przelicz"
    const payroll::ListaWyliczen wyliczenia =
        payroll::OtworzListeWyliczen(db, Rok, Mies, false, ctx.skladniki, ctx.skladnikiMies);
    payroll::OknaNieobecnosci okna;
    const Currency dniowka = zl(testapp::KrokiReadme::wpisywana(krok(26)));
    const Currency sredniaL4 = zl(testapp::KrokiReadme::wpisywana(krok(27)));
    okna.podstawaL4 = [sredniaL4](const payroll::PodstawaL4& p) { return std::pair{p.SredniaBrutto, sredniaL4}; };
    okna.sredniaDniowka = [dniowka](const payroll::SredniaDniowka&) { return dniowka; };
    pytaniaKroku(26);
    pytaniaKroku(27);
    for (int nr : {1, 2}) {
        ASSERT_TRUE(
            payroll::Przelicz2(db, ctx.rs, dialogs, ctx.stale, wyliczenia, stan, okna, nr, QStringLiteral(" "), false));
        ASSERT_TRUE(
            payroll::Przelicz1(db, ctx.rs, dialogs, ctx.stale, wyliczenia, stan, nr, QStringLiteral(" "), false));
    }

    // The working, as the clerk does it. Rates: the employee's pension 9,76 %, disability
    // 6,5 %, sickness 2,45 % of the social-insurance base; health 7,5 % of the health base
    // less those three; tax 19 % of the tax base (gross less the three contributions less
    // the costs of 102,25, to whole złoty) less the monthly relief 436,20 / 12 = 36,35; the
    // health insurance comes off the tax; the advance is rounded to 10 groszy. Each
    // contribution is rounded to the grosz, half to even. The amount to pay is the gross less
    // the three contributions less the tax before the relief and the health insurance come
    // off it, less the relief: gross − contributions − (tax − 36,35).
    //
    // Nowak: 21 working days, 5 on leave, so 16 worked. Leave pay 5 × 204,76 = 1 023,80 into
    // component 3; base pay 4 300,00 × 16 / 21 = 3 276,19. Gross 4 299,99, all of it
    // insured. Pension 4 299,99 × 9,76 % = 419,679 → 419,68; disability × 6,5 % = 279,499
    // → 279,50; sickness × 2,45 % = 105,350 → 105,35; together 804,53. Health base
    // 4 299,99 − 804,53 = 3 495,46, × 7,5 % = 262,1595 → 262,16. Tax base 4 299,99 − 804,53
    // − 102,25 = 3 393,21 → 3 393; × 19 % = 644,67; advance 644,67 − 36,35 − 262,16 =
    // 346,16 → 346,20. To pay 4 299,99 − 804,53 − (644,67 − 36,35) = 2 887,14. Employer:
    // 419,68, 279,50 and accident 4 299,99 × 1,62 % = 69,660 → 69,66.
    //
    // Kowalska: sick 18-21 March, 4 days, all paid by the employer (the first 35 days of the
    // year). Daily base 5 081,03 / 30 = 169,37; sick pay 4 × 169,37 × 80 % = 541,984 into
    // component 4 (no social insurance; health yes); base pay for the rest of the month
    // 6 250,50 × (30 − 4) / 30 = 5 417,10. Gross 5 417,10 + 541,984 = 5 959,08. Insured
    // base 5 417,10: pension 528,709 → 528,71; disability 352,112 → 352,11; sickness
    // 132,719 → 132,72; together 1 013,54. Health base 5 417,10 + 541,98 − 1 013,54 =
    // 4 945,54, × 7,5 % = 370,9155 → 370,92. Tax base 5 959,08 − 1 013,54 − 102,25 =
    // 4 843,29 → 4 843; × 19 % = 920,17; advance 920,17 − 36,35 − 370,92 = 512,90. To pay
    // 5 959,08 − 1 013,54 − (920,17 − 36,35) = 4 061,72. Employer: 528,71, 352,11 and
    // accident 5 417,10 × 1,62 % = 87,757 → 87,76.
    //
    // Wiśniewski: the whole month at 760,00. Pension 74,176 → 74,18; disability 49,40;
    // sickness 18,62; together 142,20. Health (760,00 − 142,20) × 7,5 % = 46,335 → 46,34.
    // Tax base 760,00 − 142,20 − 102,25 = 515,55 → 516; × 19 % = 98,04; advance 98,04 −
    // 36,35 − 46,34 = 15,35 → 15,40. To pay 760,00 − 142,20 − (98,04 − 36,35) = 556,11.
    // Employer: 74,18, 49,40 and accident 760,00 × 1,62 % = 12,312 → 12,31.
    const struct {
        int nr;
        const char *brutto, *emerytalna, *rentowa, *chorobowa, *zdrowotna, *podstawa, *podatek, *zaliczka, *doWyplaty,
            *emerytalnaPrd, *rentowaPrd, *wypadkowa;
        const char *placa, *urlopowe, *chorobowe;
        int przepracowane, urlopu;
    } oczekiwane[] = {
        {1, "4299,99", "419,68", "279,50", "105,35", "262,16", "3393,21", "644,67", "346,20", "2887,14", "419,68",
         "279,50", "69,66", "3276,19", "1023,80", "0", 16, 5},
        {2, "5959,08", "528,71", "352,11", "132,72", "370,92", "4843,29", "920,17", "512,90", "4061,72", "528,71",
         "352,11", "87,76", "5417,10", "0", "541,984", 17, 0},
        {3, "760,00", "74,18", "49,40", "18,62", "46,34", "515,55", "98,04", "15,40", "556,11", "74,18", "49,40",
         "12,31", "760,00", "0", "0", 21, 0},
    };
    EXPECT_EQ(zl(znajdz(krok(26), "His gross is ([\\d ]+,\\d\\d) zł")), zl(oczekiwane[0].brutto))
        << "Nowak's gross as step 26 gives it";
    for (const auto& o : oczekiwane) {
        SCOPED_TRACE(o.nr);
        EXPECT_EQ(zl(o.brutto), kwota("PLA", "BRUTTO", o.nr)) << "gross";
        EXPECT_EQ(zl(o.emerytalna), kwota("PLB", "FEPRC", o.nr)) << "employee's pension";
        EXPECT_EQ(zl(o.rentowa), kwota("PLB", "FRPRC", o.nr)) << "employee's disability";
        EXPECT_EQ(zl(o.chorobowa), kwota("PLB", "FCPRC", o.nr)) << "sickness";
        EXPECT_EQ(zl(o.zdrowotna), kwota("PLB", "UBZDR", o.nr)) << "health";
        EXPECT_EQ(zl("102,25"), kwota("PLA", "KUP", o.nr)) << "costs";
        EXPECT_EQ(zl("36,35"), kwota("PLA", "PPD", o.nr)) << "relief";
        EXPECT_EQ(zl(o.podstawa), kwota("PLA", "NETTO", o.nr)) << "tax base";
        EXPECT_EQ(zl(o.podatek), kwota("PLA", "POD_DOCH", o.nr)) << "tax";
        EXPECT_EQ(zl(o.zaliczka), kwota("PLA", "PODATEK", o.nr)) << "tax advance";
        EXPECT_EQ(zl(o.doWyplaty), kwota("PLA", "DO_WYPLATY", o.nr)) << "net, to pay";
        EXPECT_EQ(zl(o.emerytalnaPrd), kwota("PLB", "FEPRD", o.nr)) << "employer's pension";
        EXPECT_EQ(zl(o.rentowaPrd), kwota("PLB", "FRPRD", o.nr)) << "employer's disability";
        EXPECT_EQ(zl(o.wypadkowa), kwota("PLB", "FWPRD", o.nr)) << "accident";
        const auto pls = db.query(QStringLiteral("SELECT * FROM PLS200203 WHERE PRC_ID = ?"), {o.nr});
        ASSERT_EQ(1u, pls.size());
        // SP_i at position i + 1
        EXPECT_EQ(zl(o.placa), pls.front()[2].toMoney()) << "component 1, base pay";
        EXPECT_EQ(zl(o.urlopowe), pls.front()[4].toMoney()) << "component 3, leave pay";
        EXPECT_EQ(zl(o.chorobowe), pls.front()[5].toMoney()) << "component 4, sick pay";
        EXPECT_EQ(o.przepracowane, pole("PLA", "DN_RO", o.nr).toInt()) << "working days worked";
        EXPECT_EQ(o.urlopu, pole("PLA", "DN_URL", o.nr).toInt()) << "days of leave";
    }

    // 28. "Przelewem:" entered with its 0 takes the amount to pay
    for (const auto& o : oczekiwane) {
        ASSERT_TRUE(payroll::WejdzWPrzelew(db, ctx.rs, wyliczenia, o.nr, QStringLiteral(" "), QStringLiteral("0,00")));
        EXPECT_EQ(zl(o.doWyplaty), kwota("PLA", "PRZELEWEM", o.nr)) << o.nr;
    }

    // 31. "Wydruk przelewu dla podatku": the list's tax advances, 346,20 + 512,90 + 15,40, to
    // the office of "Urząd skarbowy pracodawcy:", from the firm's account
    const Currency podatek = payroll::PodatekListy(db, Rok, Mies, QStringLiteral(" "));
    EXPECT_EQ(zl(znajdz(krok(31), "tax advances, ([\\d ]+,\\d\\d) zł")), podatek);
    const refdata::PrzygotowanyPrzelew przelew =
        refdata::PrzelewUrzedu(db, ctx.stale, ctx.stale.UsPlatnika, 1, QString(), podatek, QStringLiteral("PIT-4"));
    ASSERT_TRUE(przelew.dane) << przelew.komunikat.toStdString();
    EXPECT_EQ(urzad + QStringLiteral(" Wielicka 72 31-000/Kraków"), przelew.dane->odbiorca);
    EXPECT_EQ(QStringLiteral("10101270-0000222222222222"), przelew.dane->kontoOdbiorcy);
    EXPECT_EQ(QStringLiteral("10201026-0000987654321098"), przelew.dane->kontoZleceniodawcy);
    EXPECT_EQ(podatek, przelew.dane->kwota);

    // 33. "Analizy" → "Lista dokumentów ZUS DRA", "&Nowy": March 2002, number 1
    EXPECT_TRUE(krok(33).contains(QStringLiteral("3 / 2002, number 1")));
    zus::OtworzZUS(db, ctx.rs.rsZUS);
    ASSERT_EQ(std::optional(QStringLiteral("20020301")), zus::NowyDRA(ctx, {Mies, Rok, 1}));
    EXPECT_EQ(zl("1022,57"), db.scalar(QStringLiteral("SELECT Feprc FROM ZUS")).toMoney())
        << "the employees' pension contributions of the month";
    // 34. page "Ogólne": the program counts no insured persons; the clerk types them, and the
    // deadline, and "&Powrót" stores them
    const zus::KluczDRA dra{QStringLiteral("200203"), QStringLiteral("01")};
    std::optional<zus::WidokDRA> widok = zus::CzytajDRA(ctx.rs.rsZUS, dra);
    ASSERT_TRUE(widok);
    EXPECT_EQ(QStringLiteral("0"), widok->teksty.at(QStringLiteral("txtLiczbaUbezp")));
    const QString ubezpieczeni = wartosc(34, "Liczba ubezpieczonych:");
    const QString termin = wartosc(34, "Termin przysyłania deklaracji i raportów:");
    ASSERT_FALSE(ubezpieczeni.isEmpty() || termin.isEmpty());
    widok->teksty[QStringLiteral("txtLiczbaUbezp")] = ubezpieczeni;
    widok->teksty[QStringLiteral("txtTermin")] = termin;
    ASSERT_EQ(zus::Zapis::Zapisano, zus::ZapiszDRA(ctx.rs.rsZUS, dra, *widok).status);

    // 35. "Analizy" → "Wydruki ZUS": "ZUS RCA" and "ZUS DRA", "Przygotowanie KEDU" for every
    // employee, both of March 2002: an RCA report of three persons beside a DRA that declares
    // three insured persons
    const QString kdu = QDir(folder.path()).filePath(QStringLiteral("marzec.kdu"));
    zus::WyborKEDU wybor;
    wybor.zaznaczony[zus::RCA] = wybor.zaznaczony[zus::DRA] = true;
    const auto marzec = [this] {
        dialogs.expectWindow(QStringLiteral("frmInputData"), [](QDialog& w) {
            windowtest::control<QLineEdit>(w, QStringLiteral("txtMies")).setText(QString::number(Mies));
            windowtest::control<QLineEdit>(w, QStringLiteral("txtRok")).setText(QString::number(Rok));
            windowtest::control<QPushButton>(w, QStringLiteral("cmdDalej")).click();
        });
    };
    const QString k35 = krok(35);
    pytaniaKroku(35);
    marzec();
    dialogs.expectInput(QStringLiteral("Proszę podać identyfikator raportu ZUS RCA"),
                        znajdz(k35, "its identifier: (\\d+)"));
    marzec();
    EXPECT_TRUE(k35.contains(QStringLiteral("\"Plik został wygenerowany.\"")));
    dialogs.expectMessage(QStringLiteral("Plik został wygenerowany."));
    ASSERT_EQ(zus::WynikKEDU::Zapisany, zus::StworzPlik(ctx, wybor, kdu, zus::PisarzeProgramu(ctx)));
    QFile plik(kdu);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QStringList linie = QString::fromLatin1(plik.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(1, linie.count(QStringLiteral("<ZUSRCA>")));
    EXPECT_EQ(3, linie.count(QStringLiteral("<DDORCA>"))) << "the RCA report names the three employees";
    EXPECT_EQ(1, linie.count(QStringLiteral("<ZUSDRA>")));
    const auto poBloku = [&linie](const char* blok) {
        const qsizetype i = linie.indexOf(QString::fromLatin1(blok));
        return i < 0 || i + 1 >= linie.size() ? QString() : linie[i + 1];
    };
    EXPECT_EQ(termin, poBloku("<DADRA>")) << "the deadline";
    EXPECT_EQ(ubezpieczeni.rightJustified(6, QLatin1Char('0')), poBloku("<INN7>")) << "the number of insured persons";

    // 36. "Analizy" → "PIT-4", "&Nowy": March 2002, number 1; the office is that of "Urząd
    // skarbowy (PIT-4):", the advances those the tax transfer sends
    EXPECT_TRUE(krok(36).contains(QStringLiteral("3 / 2002, number 1")));
    const std::optional<tax::KluczPIT4> pit4 =
        tax::UtworzDeklaracje(db, dialogs, ctx.stale, QDate(Rok, 4, 10), {Mies, Rok, 1, QString()});
    ASSERT_TRUE(pit4);
    const std::optional<tax::RekordPIT4> deklaracja = tax::CzytajDeklaracje(db, *pit4);
    ASSERT_TRUE(deklaracja);
    EXPECT_EQ(urzadPIT4, (*deklaracja)[QStringLiteral("us")].toText());
    EXPECT_EQ(podatek, (*deklaracja)[QStringLiteral("pob_zal_1")].toMoney());
    EXPECT_EQ(3, (*deklaracja)[QStringLiteral("przy_1")].toInt());
}

// The walk follows the README: run on a copy of it without step 34 (the number of insured
// persons), it fails and says which step is missing.
TEST(PierwszyMiesiacReadme, TheWalkFailsOnAReadmeWithoutAStep)
{
    if (!qEnvironmentVariableIsEmpty("MORWIK_README"))
        GTEST_SKIP() << "run inside the walk of a README copy";
    QFile oryginal(QStringLiteral(MORWIK_README));
    ASSERT_TRUE(oryginal.open(QIODevice::ReadOnly));
    QStringList linie = QString::fromUtf8(oryginal.readAll()).split(QLatin1Char('\n'));
    const qsizetype od = linie.indexOf(QRegularExpression(QStringLiteral("34\\. .*")));
    const qsizetype do_ = linie.indexOf(QRegularExpression(QStringLiteral("35\\. .*")));
    ASSERT_GT(od, 0);
    ASSERT_GT(do_, od);
    linie.remove(od, do_ - od);
    QTemporaryDir katalog;
    const QString kopia = katalog.filePath(QStringLiteral("README.md"));
    QFile f(kopia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linie.join(QLatin1Char('\n')).toUtf8());
    f.close();

    QProcess walk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORWIK_README"), kopia);
    walk.setProcessEnvironment(env);
    walk.setProcessChannelMode(QProcess::MergedChannels);
    walk.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral(
            "--gtest_filter=PierwszyMiesiacTest.TheReadmesFirstMonthPaysEachEmployeeWhatTheClerkWorksOutByHand")});
    ASSERT_TRUE(walk.waitForFinished(110000));
    const QString wyjscie = QString::fromUtf8(walk.readAll());
    EXPECT_NE(0, walk.exitCode()) << wyjscie.toStdString();
    EXPECT_TRUE(wyjscie.contains(QStringLiteral("has no step 34"))) << wyjscie.toStdString();
}

} // namespace
