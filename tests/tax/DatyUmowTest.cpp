// The contracts' dates another program spelled otherwise than the program writes them: every
// form, transfer and Multicash selection reads them as the days they name.
#include "config/Stale.h"
#include "config/Wzory.h"
#include "contracts/Platnosci.h"
#include "contracts/Umowy.h"
#include "support/Kwoty.h"
#include "support/TestDb.h"
#include "tax/Pit11.h"
#include "tax/Pit40.h"
#include "tax/Pit8B.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace tax;
using testsupport::zl;

// What every reader of the contracts' dates gives over the same contracts.
struct Odczyty {
    contracts::SumyUmowZlecenia pit11;
    std::vector<std::pair<QString, Currency>> pit11Pola, pit40Pola;
    SumyPIT8B pit8bWyplaty, pit8bWyplatyOd, pit8bWyplatyDo, pit8bZawarcia, pit8bRealizacja;
    std::vector<int> przelewyWyplaty, przelewyZawarcia, przelewyDziel, multicash, multicashPozniej;
};

std::vector<int> numery(const std::vector<contracts::UmowaPlatna>& umowy)
{
    std::vector<int> n;
    for (const auto& u : umowy)
        n.push_back(u.id);
    return n;
}

class DatyUmow : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testdb::full();
        db->exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (7, 'Kowalski', 'Jan')");
        db->exec("INSERT INTO PRACPR (PRC_ID, us_id) VALUES (7, 3)");
        for (const char* t : {"PRACSK", "PRACINF", "PRACZUS"})
            db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (7)").arg(QString::fromLatin1(t)));
        stale.GranicaG12 = zl("29624");
        stale.GranicaG23 = zl("59248");
        stale.WzorPodatkuG1 = "DOCH*0,19-394,8";
        stale.WzorPodatkuG2 = "5233,76+((DOCH-29624)*0,3)";
        stale.WzorPodatkuG3 = "14120,96+((DOCH-59248)*0,4)";
        // the days around both ends of 2002 and inside it, of person 7 and of another
        zlecenie(1, 7, QDate(2001, 12, 31), "1");
        zlecenie(2, 7, QDate(2002, 1, 1), "10");
        zlecenie(3, 7, QDate(2002, 8, 30), "1650,50");
        zlecenie(4, 7, QDate(2002, 12, 31), "100");
        zlecenie(5, 7, QDate(2003, 1, 1), "10000");
        zlecenie(6, 8, QDate(2002, 8, 30), "3");
        zlecenie(7, 7, QDate(2002, 8, 31), "7");
        dzielo(1, 7, QDate(2002, 8, 30), "2000");
        dzielo(2, 7, QDate(2003, 1, 1), "4000");
    }

    void zlecenie(int id, int prc, const QDate& d, const char* brutto)
    {
        db->exec("INSERT INTO UZL (UZLID, prc_id, data_zaw, data_od, data_wyp, Brutto, koszt_uz, Podatek, Feprc, "
                 "Frprc, FcPrc, Ubzdr, przelewem, paczka, wys_mcs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, "
                 "'N')",
                 {id, prc, d, d, d, zl(brutto), zl("20"), zl("30"), zl("1"), zl("2"), zl("3"), zl("4"), zl(brutto)});
    }
    void dzielo(int id, const QDate& d, const char* brutto) { dzielo(id, 7, d, brutto); }
    void dzielo(int id, int prc, const QDate& d, const char* brutto)
    {
        db->exec("INSERT INTO UOD (UODID, prc_id, data_zaw, data_od, data_wyp, Brutto, koszt_uz, Podatek, przelewem) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {id, prc, d, d, d, zl(brutto), zl("200"), zl("300"), zl(brutto)});
    }

    // Every stored date of the contracts spelled by `zapis` from the day it names.
    void przepisz(const std::function<QString(const QDate&)>& zapis)
    {
        for (const char* tabela : {"UZL", "UOD"})
            for (const char* kolumna : {"data_zaw", "data_od", "data_wyp"}) {
                const QString t = QString::fromLatin1(tabela), k = QString::fromLatin1(kolumna);
                for (const auto& w : db->query(QStringLiteral("SELECT rowid, %1 FROM %2").arg(k, t)))
                    db->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t, k),
                             {zapis(w[1].toDate()), w[0]});
            }
    }

    Odczyty odczytaj()
    {
        Odczyty o;
        const OkresPIT11 rok{7, 2002, 1, 2002, 12};
        const DanePIT11 dane = PobierzDane(*db, rok);
        o.pit11 = dane.umowy;
        const RekordFormularza r11 = BazaPIT11(*db, stale, 7, dane, QDate(2003, 1, 15)).pola;
        for (const char* pole : {"przy_8", "koszt_8", "dochod_8", "zal_8", "Skladki", "skl_pob", "skl_odl"})
            o.pit11Pola.emplace_back(QString::fromLatin1(pole), Kwota(r11, QString::fromLatin1(pole)));
        const RekordFormularza r40 =
            BazaPIT40(*db, stale, wzory, rok, PobierzDane(*db, rok, stale.OdliczeniaPIT40), QDate(2003, 2, 10))
                .rekord.pola;
        for (const char* pole : {"prz6", "kuz6", "doch6", "zal6", "odl1", "poddoch", "podnal", "roznica2"})
            o.pit40Pola.emplace_back(QString::fromLatin1(pole), Kwota(r40, QString::fromLatin1(pole)));
        KryteriaPIT8B k;
        k.naleznosciOd = QDate(2002, 1, 1);
        k.naleznosciDo = QDate(2002, 12, 31);
        o.pit8bWyplaty = PobierzUmowy(*db, 7, k);
        k = {};
        k.naleznosciOd = QDate(2002, 8, 30);
        o.pit8bWyplatyOd = PobierzUmowy(*db, 7, k);
        k = {};
        k.naleznosciDo = QDate(2002, 8, 30);
        o.pit8bWyplatyDo = PobierzUmowy(*db, 7, k);
        k = {};
        k.umowyOd = QDate(2002, 8, 30);
        k.umowyDo = QDate(2002, 8, 30);
        o.pit8bZawarcia = PobierzUmowy(*db, 7, k);
        k = {};
        k.realizacjaOd = QDate(2002, 8, 31);
        o.pit8bRealizacja = PobierzUmowy(*db, 7, k);
        using contracts::Rodzaj;
        using contracts::WgDaty;
        const auto& uzl = contracts::Rejestr(Rodzaj::Zlecenie);
        o.przelewyWyplaty =
            numery(contracts::UmowyWZakresie(*db, uzl, WgDaty::Wyplaty, QDate(2002, 1, 1), QDate(2002, 12, 31)));
        o.przelewyZawarcia =
            numery(contracts::UmowyWZakresie(*db, uzl, WgDaty::Zawarcia, QDate(2002, 8, 30), QDate(2003, 1, 1)));
        o.przelewyDziel = numery(contracts::UmowyWZakresie(*db, contracts::Rejestr(Rodzaj::Dzielo), WgDaty::Wyplaty,
                                                           QDate(2002, 8, 1), QDate(2002, 8, 31)));
        o.multicash = numery(contracts::UmowyDoMCS(*db, 1, QDate(2002, 8, 30)));
        o.multicashPozniej = numery(contracts::UmowyDoMCS(*db, 1, QDate(2003, 1, 1)));
        return o;
    }

    std::unique_ptr<db::Database> db;
    config::Stale stale;
    config::Wzory wzory{config::ZrodlaZmiennych{}, nullptr};
};

// Every reader over the dates spelled as another program may have stored them gives what it
// gives over the same dates as the program writes them, and that is the days' own answer.
TEST_F(DatyUmow, EveryReaderGivesForEverySpellingWhatItGivesForTheProgramsOwn)
{
    const Odczyty wlasne = odczytaj();
    // the program's own spelling, checked once against the days
    EXPECT_EQ(zl("1767,50"), wlasne.pit11.brutto); // 10 + 1 650,50 + 7 + 100
    EXPECT_EQ((std::vector<int>{2, 3, 4, 6, 7}), wlasne.przelewyWyplaty);
    EXPECT_EQ((std::vector<int>{3, 4, 5, 6, 7}), wlasne.przelewyZawarcia);
    EXPECT_EQ((std::vector<int>{1}), wlasne.przelewyDziel);
    EXPECT_EQ((std::vector<int>{3, 6}), wlasne.multicash);
    EXPECT_EQ((std::vector<int>{5}), wlasne.multicashPozniej);
    EXPECT_EQ(zl("3767,50"), wlasne.pit8bWyplaty.SumaPrzychodu); // the mandates' 1 767,50 and the work's 2 000
    // one bound alone: from 30 August on, up to 30 August
    EXPECT_EQ(zl("17757,50"), wlasne.pit8bWyplatyOd.SumaPrzychodu);
    EXPECT_EQ(6, wlasne.pit8bWyplatyOd.LiczbaUmow);
    EXPECT_EQ(zl("3661,50"), wlasne.pit8bWyplatyDo.SumaPrzychodu);
    EXPECT_EQ(4, wlasne.pit8bWyplatyDo.LiczbaUmow);
    EXPECT_EQ(2, wlasne.pit8bZawarcia.LiczbaUmow);
    EXPECT_EQ(4, wlasne.pit8bRealizacja.LiczbaUmow); // 31 August, 31 December, both 1 January 2003
    EXPECT_EQ(zl("1767,50"), wlasne.pit40Pola.front().second);

    const std::pair<const char*, std::function<QString(const QDate&)>> zapisy[] = {
        {"2002-8-30", [](const QDate& d) { return d.toString(QStringLiteral("yyyy-M-d")); }},
        {"30-08-2002", [](const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }},
        {"2002-12-31 00:00:00", [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }},
        {"30-8-2002", [](const QDate& d) { return d.toString(QStringLiteral("d-M-yyyy")); }},
    };
    for (const auto& [nazwa, zapis] : zapisy) {
        SCOPED_TRACE(nazwa);
        przepisz(zapis);
        ASSERT_EQ(zapis(QDate(2002, 8, 30)),
                  db->scalar("SELECT +data_wyp FROM UZL WHERE UZLID = 3").toText()); // stored as spelled
        const Odczyty o = odczytaj();
        EXPECT_EQ(wlasne.pit11, o.pit11);
        EXPECT_EQ(wlasne.pit11Pola, o.pit11Pola);
        EXPECT_EQ(wlasne.pit40Pola, o.pit40Pola);
        EXPECT_EQ(wlasne.pit8bWyplaty, o.pit8bWyplaty);
        EXPECT_EQ(wlasne.pit8bWyplatyOd, o.pit8bWyplatyOd);
        EXPECT_EQ(wlasne.pit8bWyplatyDo, o.pit8bWyplatyDo);
        EXPECT_EQ(wlasne.pit8bZawarcia, o.pit8bZawarcia);
        EXPECT_EQ(wlasne.pit8bRealizacja, o.pit8bRealizacja);
        EXPECT_EQ(wlasne.przelewyWyplaty, o.przelewyWyplaty);
        EXPECT_EQ(wlasne.przelewyZawarcia, o.przelewyZawarcia);
        EXPECT_EQ(wlasne.przelewyDziel, o.przelewyDziel);
        EXPECT_EQ(wlasne.multicash, o.multicash);
        EXPECT_EQ(wlasne.multicashPozniej, o.multicashPozniej);
    }
}

// A date that names no day (a day past the month's end, a text, a number) is in no range and
// equal to no day, however close its text is to one.
TEST_F(DatyUmow, ADateThatNamesNoDayIsInNoRange)
{
    for (const char* zapis : {"'2002-02-30'", "'2002-13-01'", "'sierpień'", "20020830", "''"}) {
        SCOPED_TRACE(zapis);
        db->exec(QStringLiteral("UPDATE UZL SET data_wyp = %1, data_zaw = %1 WHERE UZLID = 3").arg(zapis));
        EXPECT_EQ(zl("117"), PobierzDane(*db, {7, 2002, 1, 2002, 12}).umowy.brutto);
        EXPECT_EQ((std::vector<int>{6}), numery(contracts::UmowyDoMCS(*db, 1, QDate(2002, 8, 30))));
        EXPECT_EQ(
            (std::vector<int>{1, 2, 4, 6, 7}),
            numery(contracts::UmowyWZakresie(*db, contracts::Rejestr(contracts::Rodzaj::Zlecenie),
                                             contracts::WgDaty::Wyplaty, QDate(2001, 1, 1), QDate(2002, 12, 31))));
    }
}

} // namespace
