// The README's first month of payroll, walked through the program's own functions on a new
// database (the full schema with its starting rows), in the README's order: the calendar of
// March 2002, the firm's account, the tax office, the pay components and the settings a new
// database leaves off, three employees, a leave and a sick leave, the month, the batch add of
// the three, "Przepisz" with the averages typed for the two who were absent, "Przelicz", the
// transfer amounts, the list's tax transfer, the DRA with its number of insured persons typed,
// the KEDU file and PIT-4. Each employee's pay is compared with the figures worked out by hand
// below; the declarations with what the README promises of them.
#include "MainFixture.h"

#include "absences/DniMiesiaca.h"
#include "absences/Rejestry.h"
#include "config/Wartosc.h"
#include "config/modKonfig.h"
#include "core/month/DostepPlac.h"
#include "support/WindowTest.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "employees/NowyPracownik.h"
#include "employees/ZapisPracownika.h"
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
#include <QPushButton>
#include <gtest/gtest.h>

// An amount in a failure message as the clerk reads it, to four decimals.
void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString(4).toStdString(); }

namespace {

Currency zl(const char* tekst) { return *Currency::parse(QString::fromUtf8(tekst)); }

class PierwszyMiesiacTest : public testmain::Program {
protected:
    static constexpr int Rok = 2002;
    static constexpr int Mies = 3;
    static constexpr int UrzadId = 1;
    static constexpr const char* Urzad = "Urząd Skarbowy Kraków-Śródmieście";

    // "Pracownicy" → "Wszyscy pracownicy", "&Nowy": number, surname and first name; then
    // "Płaca zasadnicza:" on "Dane pracownicze", the office of step 3, "Koszty uzyskania
    // przychodu:" and "Płatne na konto" with "Bank:" and "Konto:" on "Urząd Skarbowy",
    // "Nowego:" (leave days due) on "Inne".
    void pracownik(int nr, const char* nazwisko, const char* imie, const char* placa)
    {
        const employees::Rejestracja r{ctx.db(), ctx.rs, dialogs, ctx.stale, ctx.skladniki};
        employees::ZapiszNowegoPracownika(r, {nr, QString::fromUtf8(nazwisko), QString::fromUtf8(imie)});
        employees::ZapisPracownika z;
        auto& pr = z.tabela(employees::TabelaPracownika::PRACPR);
        pr.ustaw(QStringLiteral("placa_zas"), zl(placa));
        pr.ustaw(QStringLiteral("us_id"), UrzadId);
        pr.ustaw(QStringLiteral("Kup"), zl("102,25"));
        pr.ustaw(QStringLiteral("czy_konto"), QStringLiteral("T"));
        pr.ustaw(QStringLiteral("bank"), QStringLiteral("Bank Przykładowy S.A."));
        pr.ustaw(QStringLiteral("konto"), QStringLiteral("10201026-0000123456789012"));
        pr.ustaw(QStringLiteral("il_url"), 26);
        employees::ZapiszPracownika(ctx.rs, nr, z);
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

    // 3. "Adresy" → "Urzędy skarbowe", "&Nowy": the tax office of the firm and of its employees
    db::Recordset urzedy;
    urzedy.openTable(db, QStringLiteral("US"));
    ASSERT_EQ(refdata::Dodanie::Dodano, refdata::DodajPozycje(urzedy, refdata::SlownikUS(), UrzadId));
    urzedy.setValue(QStringLiteral("Nazwa"), QString::fromUtf8(Urzad));
    urzedy.setValue(QStringLiteral("Kod"), QStringLiteral("31-000"));
    urzedy.setValue(QStringLiteral("miasto"), QStringLiteral("Kraków"));
    urzedy.setValue(QStringLiteral("ulica"), QStringLiteral("Wielicka"));
    urzedy.setValue(QStringLiteral("nr_domu"), QStringLiteral("72"));
    urzedy.setValue(QStringLiteral("bank"), QStringLiteral("NBP O/Kraków"));
    urzedy.setValue(QStringLiteral("konto"), QStringLiteral("10101270-0000222222222222"));
    urzedy.updateBatchCurrent();

    // 4.-14. the pay components and the settings (before the employees, who then have them)
    ustaw(100, QStringLiteral("80")); // "Stawka procentowa L-4:"
    ustaw(104, QStringLiteral("4"));  // "Numery składników L-4 płaconego przez pracodawcę:"
    ustaw(105, QStringLiteral("5"));  // "Numery składników L-4 płaconego przez ZUS:"
    ustaw(107, QStringLiteral("1"));  // "Numery składników sumowanych podczas liczenia średniej za L-4:"
    ustaw(203, QStringLiteral("3"));  // "Numer składnika odpowiadającego wynagrodzeniu za urlop:"
    ustaw(206, QStringLiteral("1"));  // "Składniki sumowane do średniej dniówki urlopowej:"
    ustaw(207, QStringLiteral("1"));  // "Składniki przeliczane po naliczeniu urlopu:"
    ustaw(4, QStringLiteral("9,76")); // the employer's "Fundusz emerytalny:" (a new database: 0,2)
    ustaw(5, QStringLiteral("6,5"));  // "Fundusz rentowy:" (1,2)
    ustaw(6, QStringLiteral("1,62")); // "Fundusz wypadkowy:" (2,2)
    ustaw(300, QStringLiteral("Morwik Sp. z o.o."));
    ustaw(306, QStringLiteral("526-10-24-837"));
    ustaw(307, QStringLiteral("012345678"));
    ustaw(663, QString::number(UrzadId)); // "Urząd skarbowy pracodawcy:"
    ustaw(524, QString::fromUtf8(Urzad)); // "Urząd skarbowy (PIT-4):"
    payroll::Skladniki s;
    payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, s);
    const struct {
        int nr;
        const char* nazwa;
        bool doZus;
    } nowe[] = {{3, "Wynagr. urlopowe", true}, {4, "Wynagr. chorobowe", false}, {5, "Zasiłek chorobowy", false}};
    for (const auto& n : nowe) {
        s.NazSp[n.nr] = QString::fromUtf8(n.nazwa);
        s.AktSp[n.nr] = s.BrSp[n.nr] = s.UbzdrSp[n.nr] = true;
        s.ZusSp[n.nr] = n.doZus;
    }
    payroll::ZapiszSkladnikiPlac(db, ctx.rs.rsSZ_PL, s);
    payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);

    // 15.-21. three employees
    pracownik(1, "Nowak", "Jan", "4300,00");
    pracownik(2, "Kowalska", "Anna", "6250,50");
    pracownik(3, "Wiśniewski", "Piotr", "760,00");
    for (int nr : {1, 2, 3})
        EXPECT_EQ(0b11111, db.scalar(QStringLiteral("SELECT dod FROM PRACSK WHERE PRC_ID = ?"), {nr}).toInt())
            << nr << ": components 1-5 ticked in \"Aktywne składniki\"";

    // 24. the month; 22.-23. the absences: Nowak's leave 11-15 March (5 working days),
    // Kowalska's sick leave 18-21 March (4 days)
    payroll::WynikMiesiaca m =
        payroll::NowyMiesiac(db, ctx.rs.rsSZ_PL, ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, Rok, Mies);
    ASSERT_EQ(payroll::MiesiacStatus::Gotowe, m.status);
    dialogs.expectQuestion(QStringLiteral("Czy wyliczyć czas trwania urlopu ?"), true);
    ASSERT_EQ(absences::Rejestracja::Zarejestrowano,
              absences::ZarejestrujUrlop(db, dialogs, ctx.stale, 1, QDate(Rok, Mies, 11), QDate(Rok, Mies, 15)));
    ASSERT_EQ(absences::Rejestracja::Zarejestrowano,
              absences::ZarejestrujZwolnienie(db, dialogs, ctx.stale, 2, QDate(Rok, Mies, 18), QDate(Rok, Mies, 21)));

    // 25. the batch add of the three, Yes to every question but No to the employee's own
    // calendar, which none of them has
    core::OtworzMiesiacPlac(db, ctx.rs, Rok, Mies);
    payroll::WczytajSkladnikiMiesiaca(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.skladnikiMies);
    const payroll::ListaDodawania lista{Rok, Mies, QStringLiteral(" "), false, ctx.skladniki, ctx.skladnikiMies};
    std::optional<bool> odpZasilki;
    absences::OdpowiedziDni odpDni;
    payroll::StanWyliczen stan;
    const auto pytanie = [this](const char* tekst, bool tak) { dialogs.expectQuestion(QString::fromUtf8(tekst), tak); };
    pytanie("Czy wyliczać ilość przepracowanych dni dla pracowników ?", true);
    pytanie("Czy wyliczać urlop dla pracowników ?", true);
    pytanie("Czy urlop wyliczać z dni wolnych pracownika ?", false);
    pytanie("Czy przeliczać składniki uwzględniając urlop pracowników ?", true);
    pytanie("Czy wyliczać L4 dla pracowników ?", true);
    pytanie("Czy przeliczać płacę zasadniczą dla pracowników po L-4 ?", true);
    pytanie("Czy przeliczać premię procentową dla pracowników po L-4 ?", true);
    const std::vector<int> dodani =
        payroll::DodajWsadowo(db, ctx.rs, dialogs, ctx.stale, lista, odpZasilki, odpDni, stan, {1, 2, 3});
    EXPECT_EQ((std::vector<int>{1, 2, 3}), dodani);

    // 26.-27. "Przepisz" for the two who were absent, the averages typed, the questions
    // answered as in the batch, then "Przelicz"
    const payroll::ListaWyliczen wyliczenia =
        payroll::OtworzListeWyliczen(db, Rok, Mies, false, ctx.skladniki, ctx.skladnikiMies);
    payroll::OknaNieobecnosci okna;
    okna.podstawaL4 = [](const payroll::PodstawaL4& p) { return std::pair{p.SredniaBrutto, zl("5081,03")}; };
    okna.sredniaDniowka = [](const payroll::SredniaDniowka&) { return zl("204,76"); };
    pytanie("Czy wyliczyć urlop dla pracownika ?", true);
    pytanie("Czy urlop wyliczyć z dni wolnych pracownika ?", false);
    pytanie("Czy przeliczyć składniki uwzględniając urlop pracownika ?", true);
    pytanie("Czy wyliczyć L4 dla pracownika ?", true);
    pytanie("Czy przeliczyć płacę zasadniczą dla pracownika po L-4 ?", true);
    pytanie("Czy przeliczyć premię procentową dla pracownika po L-4 ?", true);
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
    EXPECT_EQ(zl("874,50"), podatek);
    const refdata::PrzygotowanyPrzelew przelew =
        refdata::PrzelewUrzedu(db, ctx.stale, ctx.stale.UsPlatnika, 1, QString(), podatek, QStringLiteral("PIT-4"));
    ASSERT_TRUE(przelew.dane) << przelew.komunikat.toStdString();
    EXPECT_EQ(QStringLiteral("Urząd Skarbowy Kraków-Śródmieście Wielicka 72 31-000/Kraków"), przelew.dane->odbiorca);
    EXPECT_EQ(QStringLiteral("10101270-0000222222222222"), przelew.dane->kontoOdbiorcy);
    EXPECT_EQ(QStringLiteral("10201026-0000987654321098"), przelew.dane->kontoZleceniodawcy);
    EXPECT_EQ(podatek, przelew.dane->kwota);

    // 33. "Analizy" → "Lista dokumentów ZUS DRA", "&Nowy": March 2002, number 1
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
    widok->teksty[QStringLiteral("txtLiczbaUbezp")] = QStringLiteral("3");
    widok->teksty[QStringLiteral("txtTermin")] = QStringLiteral("3");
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
    pytanie("Czy przygotować KEDU dla wszystkich pracowników ?", true);
    marzec();
    dialogs.expectInput(QStringLiteral("Proszę podać identyfikator raportu ZUS RCA"), QStringLiteral("01032002"));
    marzec();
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
    EXPECT_EQ(QStringLiteral("3"), poBloku("<DADRA>")) << "the deadline";
    EXPECT_EQ(QStringLiteral("000003"), poBloku("<INN7>")) << "the number of insured persons";

    // 36. "Analizy" → "PIT-4", "&Nowy": March 2002, number 1; the office is that of "Urząd
    // skarbowy (PIT-4):", the advances those the tax transfer sends
    const std::optional<tax::KluczPIT4> pit4 =
        tax::UtworzDeklaracje(db, dialogs, ctx.stale, QDate(Rok, 4, 10), {Mies, Rok, 1, QString()});
    ASSERT_TRUE(pit4);
    const std::optional<tax::RekordPIT4> deklaracja = tax::CzytajDeklaracje(db, *pit4);
    ASSERT_TRUE(deklaracja);
    EXPECT_EQ(QString::fromUtf8(Urzad), (*deklaracja)[QStringLiteral("us")].toText());
    EXPECT_EQ(podatek, (*deklaracja)[QStringLiteral("pob_zal_1")].toMoney());
    EXPECT_EQ(3, (*deklaracja)[QStringLiteral("przy_1")].toInt());
}

} // namespace
