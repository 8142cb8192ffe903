// The outputs of a file another program rebuilt with the employees' numbers stored as texts,
// once the set-up tool converted it, are those of the same data typed: "Przelicz" of a month,
// then PIT-4 of that month, "Przelicz dni" of its employees from the leave and sick-leave
// registers, the list's transfers, tax and Multicash package, PIT-11 and PIT-40 of a few
// persons, KEDU with the family's documents and March's reports, and the batch add of every
// employee to April with sick pay from the earlier months, and March's payroll list printout,
// pay receipts and the collective summary, and the employment contract printout.
#include "GeneratedDb.h"
#include "absences/DniMiesiaca.h"
#include "config/Katalog.h"
#include "core/AppContext.h"
#include "core/DataEnvironment.h"
#include "core/NowyRekord.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/SharedRecordsets.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/PlatnosciListy.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "payroll/calc/DodaniePracownika.h"
#include "payroll/calc/Przeliczenie.h"
#include "payroll/print/LinieListyPlac.h"
#include "payroll/print/Zbiorowka.h"
#include "support/AnsweringDialogs.h"
#include "support/BezTypow.h"
#include "config/Wzory.h"
#include "tax/ObliczeniePIT4.h"
#include "tax/Pit11.h"
#include "tax/Pit40.h"
#include "zus/kedu/EksportKEDU.h"
#include "zus/kedu/RaportyKEDU.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int Pracownicy = 40;

// January to March 2002 with a row of each employee, a contract of each paid in the year, as
// the payroll benchmark's year (bench/PayrollBench.cpp).
void rokPracownikow(const QString& sciezka)
{
    auto d = core::openOrCreateProgramFile(sciezka);
    db::ensureSchema(*d, core::fullSchema());
    bench::insertEmployees(*d, 1, Pracownicy);
    // components 1 (pay) and 5 (sick pay) held by each and in use in each month
    d->exec(QStringLiteral("UPDATE PRACSK SET dod = 17, pot = 0"));
    d->exec(QStringLiteral("UPDATE PRACPR SET dzial = CASE WHEN PRC_ID % 2 = 0 THEN 'Produkcja' ELSE 'Biuro' END"));
    d->exec(QStringLiteral("UPDATE PRACPR SET czy_kuz = 'T', czy_ulga = 'T', czy_2progi = 'N', gr_pod = 0"));
    {
        db::SharedRecordsets naglowki;
        for (int m : {1, 2, 3}) {
            payroll::UtworzMiesiac(*d, naglowki.rsPLACE, naglowki.rsPLACEN, naglowki.rsPLACEK, 2002, m);
            bench::fillMonth(*d, 2002, m, Pracownicy);
        }
    }
    d->exec(QStringLiteral("UPDATE PLACE SET akt_sp = 17, br_sp = 17, akt_sm = 0, br_sm = 0"));
    d->exec(QStringLiteral("UPDATE PLB200203 SET WSK_UBR = 1000000, WSK_FEPRC = 97600, WSK_FRPRC = 65000, "
                           "WSK_FCPRC = 24500, WSK_UBZDR = 77500, PPE = 0, ZUS_PPE = 0"));
    db::Transaction t(*d);
    for (int id = 1; id <= Pracownicy; ++id) {
        d->exec(QStringLiteral("INSERT INTO UZL (UZLID, prc_id, data_wyp, Brutto) VALUES (?, ?, ?, ?)"),
                {id, id, QDate(2002, 1 + id % 12, 15), Currency::fromUnits(100)});
        // a leave of each in March, a sick leave of every fourth
        d->exec(QStringLiteral("INSERT INTO URL (prc_id, Data, data_do, Rodzaj) VALUES (?, ?, ?, ?)"),
                {id, QDate(2002, 3, 1 + id % 10), QDate(2002, 3, 3 + id % 10), id % 3});
        if (id % 4 == 0)
            d->exec(QStringLiteral("INSERT INTO ZW (prc_id, Data, data_do) VALUES (?, ?, ?)"),
                    {id, QDate(2002, 3, 20), QDate(2002, 3, 22)});
        // and in April, paid from the earlier months
        if (id % 4 == 1)
            d->exec(QStringLiteral("INSERT INTO ZW (prc_id, Data, data_do, st_proc) VALUES (?, ?, ?, ?)"),
                    {id, QDate(2002, 4, 8), QDate(2002, 4, 12), Currency::fromUnits(80)});
    }
    // family members of every third: one with his own address (ZCNA), one at his (ZCZA)
    for (int id = 3; id <= Pracownicy; id += 3)
        for (int rod : {1, 2})
            d->exec(
                QStringLiteral("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, data_ur, pesel, miasto, zcna, zcza) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, rod, QStringLiteral("Rodzina-%1").arg(id),
                 rod == 1 ? QStringLiteral("Anna") : QStringLiteral("Jan"), QDate(1990 + rod, 1 + id % 12, 10),
                 QStringLiteral("9%1%2").arg(id, 8, 10, QLatin1Char('0')).arg(rod), QStringLiteral("Kraków"),
                 rod == 1 ? 1 : 0, rod == 2 ? 2 : 0});
    // three work locations; an employment contract of every fifth at one of them, a second
    // of every tenth
    for (int mp = 1; mp <= 3; ++mp)
        d->exec(QStringLiteral("INSERT INTO M_PRACY (MP_ID, Nazwa, linia_1, ulica, nr_domu, Kod, miasto) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {mp, QStringLiteral("Oddział %1").arg(mp), QStringLiteral("Hala %1").arg(mp), QStringLiteral("Długa"),
                 QString::number(mp), QStringLiteral("31-00%1").arg(mp), QStringLiteral("Kraków")});
    for (int id = 5; id <= Pracownicy; id += 5)
        for (int um = 1; um <= (id % 10 == 0 ? 2 : 1); ++um)
            d->exec(
                QStringLiteral("INSERT INTO UMOP (prc_id, um_id, Imie_1, Naz, data_umowy, zawod_2, etat, etat2, "
                               "etatstr, placa_zas, mp_id, nazwafirmy) VALUES (?, ?, ?, ?, ?, ?, 1, 1, '1 etat', ?, "
                               "?, 'Morwik')"),
                {id, um, QStringLiteral("Imię%1").arg(id), QStringLiteral("Nazwisko%1").arg(id), QDate(2002, um, 2),
                 QStringLiteral("ślusarz"), Currency::fromUnits(2000 + id), 1 + (id + um) % 3});
    // the general calendar of March: Saturdays and Sundays off
    QString kolumny = QStringLiteral("Rok, Mies, PrcId"), znaki = QStringLiteral("?, ?, ?");
    std::vector<db::Value> dni{2002, 3, 0};
    for (int dzien = 1; dzien <= 31; ++dzien) {
        kolumny += QStringLiteral(", Dz%1").arg(dzien);
        znaki += QStringLiteral(", ?");
        dni.push_back(QDate(2002, 3, dzien).dayOfWeek() >= 6 ? 1 : 0);
    }
    d->exec(QStringLiteral("INSERT INTO KALENDARZ (%1) VALUES (%2)").arg(kolumny, znaki), dni);
    t.commit();
}

// Each table's rows, each value as SQLite quotes it, in the order given.
QStringList wiersze(db::Database& d, const QString& tabela, const QString& porzadek)
{
    QStringList out, kolumny;
    for (const auto& c : d.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela}))
        kolumny << QStringLiteral("quote(\"%1\")").arg(c[0].toText());
    for (const auto& w : d.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(kolumny.join(QStringLiteral(" || '|' || ")), tabela, porzadek)))
        out << tabela + QLatin1Char(' ') + w[0].toText();
    return out;
}

config::Stale stale()
{
    config::Stale s;
    config::UstawDomyslne(s, QString());
    s.PITUs = QStringLiteral("US Kraków");
    return s;
}

// "Przelicz" of every row of March, then March's PLA and PLB rows by employee.
QStringList przeliczMarzec(db::Database& d)
{
    payroll::Skladniki definicje;
    definicje.AktSp[1] = definicje.BrSp[1] = definicje.ZusSp[1] = definicje.UbzdrSp[1] = true;
    db::SharedRecordsets rs;
    core::OtworzMiesiacPlac(d, rs, 2002, 3);
    payroll::ListaWyliczen lista = payroll::OtworzListeWyliczen(d, 2002, 3, false, definicje, {});
    ui::AnsweringDialogs dialogs(ui::Answer::No);
    db::Transaction t(d);
    payroll::StanWyliczen stan;
    for (int id = 1; id <= Pracownicy; ++id)
        EXPECT_TRUE(payroll::Przelicz1(d, rs, dialogs, stale(), lista, stan, id, QStringLiteral("A"), true)) << id;
    t.commit();
    return wiersze(d, QStringLiteral("PLA200203"), QStringLiteral("PRC_ID"))
           + wiersze(d, QStringLiteral("PLB200203"), QStringLiteral("PRC_ID"));
}

// "Przelicz dni" of March for every employee, as a batch run counts them.
QStringList przeliczDni(db::Database& d)
{
    config::Stale s = stale();
    s.AktRejPrzepDni = true;
    ui::AnsweringDialogs dialogs(ui::Answer::Yes);
    absences::OdpowiedziDni odp;
    QStringList out;
    for (int id = 1; id <= Pracownicy; ++id) {
        const auto dni = absences::Przelicz_Dni(d, dialogs, s, odp, true, 2002, 3, id);
        if (!dni) {
            out << QStringLiteral("%1: brak").arg(id);
            continue;
        }
        QStringList rodzaje;
        for (int r : dni->rodzaje)
            rodzaje << QString::number(r);
        out << QStringLiteral("%1: %2 %3 %4 %5 %6 %7 [%8]")
                   .arg(id)
                   .arg(dni->robocze)
                   .arg(dni->soboty)
                   .arg(dni->niedziele)
                   .arg(dni->urlop)
                   .arg(dni->l4)
                   .arg(dni->inne)
                   .arg(rodzaje.join(u' '));
    }
    return out;
}

// The transfers of March's list, its tax and its Multicash package 0 (the rows of PLA with
// their PLB rows, by employee).
QStringList przelewy(db::Database& d)
{
    QStringList out;
    const auto wiersz = [&out](const char* co, const payroll::WierszPlatnosci& w) {
        out << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(co)).arg(w.prcId).arg(w.lista, w.kwota.toString());
    };
    for (const auto& w : payroll::PrzelewyListy(d, 2002, 3, QStringLiteral("A")))
        wiersz("przelew", w);
    for (const auto& w : payroll::WierszeMCS(d, 2002, 3, QStringLiteral("A"), 0))
        wiersz("MCS", w);
    out << QStringLiteral("podatek ") + payroll::PodatekListy(d, 2002, 3, QStringLiteral("A")).toString();
    return out;
}

// PIT-4 of March (its taxpayers and advances summed from the month's rows), as stored.
QStringList pit4(db::Database& d)
{
    ui::AnsweringDialogs dialogs(ui::Answer::No);
    EXPECT_TRUE(tax::UtworzDeklaracje(d, dialogs, stale(), QDate(2002, 4, 10), {3, 2002, 1, {}}));
    return wiersze(d, QStringLiteral("PIT4"), QStringLiteral("Rok, Mies, id_dekl"));
}

// The batch add of every employee to a new April's list "A", each one's days counted and his
// sick pay of April computed from the earlier months (component 5), then April's rows.
QStringList dodajKwiecien(db::Database& d)
{
    config::Stale s = stale();
    s.AktRejPrzepDni = true;
    s.SklL4Prd = {5, 5, 0, 0};
    s.SklSrL4 = {1, 0};
    s.MiesSrBrL4 = 3;
    s.DniL4Pracodawcy = 35;
    payroll::Skladniki definicje;
    for (int k : {1, 5})
        definicje.AktSp[k] = definicje.BrSp[k] = definicje.ZusSp[k] = definicje.UbzdrSp[k] = true;
    db::SharedRecordsets rs;
    EXPECT_EQ(payroll::MiesiacStatus::Gotowe,
              payroll::UtworzMiesiac(d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 4).status);
    d.exec(QStringLiteral("UPDATE PLACE SET akt_sp = 17, br_sp = 17, akt_sm = 0, br_sm = 0"));
    core::OtworzMiesiacPlac(d, rs, 2002, 4);
    payroll::SkladnikiMiesiaca kopia;
    payroll::WczytajSkladnikiMiesiaca(rs.rsPLACE, rs.rsPLACEN, kopia);
    const payroll::ListaDodawania lista{2002, 4, QStringLiteral("A"), false, definicje, kopia};
    ui::AnsweringDialogs dialogs(ui::Answer::Yes);
    std::optional<bool> odpZasilki;
    absences::OdpowiedziDni odpDni;
    payroll::StanWyliczen stan;
    std::vector<int> numery;
    for (int id = 1; id <= Pracownicy; ++id)
        numery.push_back(id);
    QStringList out;
    for (int id : payroll::DodajWsadowo(d, rs, dialogs, s, lista, odpZasilki, odpDni, stan, numery))
        out << QStringLiteral("dodany %1").arg(id);
    for (const db::MonthTable t : payroll::TabeleMiesiaca)
        out << wiersze(d, db::monthTableName(t, 2002, 4), QStringLiteral("PRC_ID"));
    return out << dialogs.asked;
}

// March's payroll list printout (its employees in the personnel records) and pay receipts of
// list "A", and the list of one department: their lines as filled; then the collective summary
// of January to March, of everybody and of the department.
QStringList wydrukiPlac(db::Database& d)
{
    QStringList out;
    for (const auto& [dzial, tylkoKadry] :
         {std::pair{QString(), true}, {QString(), false}, {QStringLiteral("Produkcja"), true}}) {
        const payroll::WynikLinii linie =
            payroll::WypelnijDRUKLP(d, 2002, 3, payroll::WyborWierszy{QStringLiteral("A"), dzial, 0}, tylkoKadry);
        out << QStringLiteral("linie %1 bez wierszy %2").arg(linie.linie).arg(linie.bezWierszy.size());
        out << wiersze(d, QStringLiteral("DRUKLP"), QStringLiteral("POZ"));
    }
    payroll::Skladniki definicje;
    definicje.AktSp[1] = definicje.BrSp[1] = definicje.ZusSp[1] = definicje.UbzdrSp[1] = true;
    for (const QString& dzial : {QString(), QStringLiteral("Produkcja")}) {
        const payroll::WynikZbiorowki z =
            payroll::ZbierzZbiorowke(d, definicje, {2002, 1, 3, QStringLiteral("A"), dzial});
        out << QStringLiteral("zbiorówka %1 %2 braki %3").arg(dzial).arg(z.wierszy).arg(z.braki.size());
        for (const payroll::WierszArkusza& w : z.arkusz)
            out << QStringList(w.begin(), w.end()).join(u'|');
    }
    return out;
}

// What the employment contract printout prints of each contract: the report connection's
// command UMOP limited to the contract by its key, as the printout runs it.
QStringList umowy(db::Database& d)
{
    core::DataEnvironment de(d);
    QStringList out;
    for (int id = 5; id <= Pracownicy; id += 5)
        for (int um = 1; um <= 2; ++um) {
            const auto umowa = core::WarunekKlucza({{QStringLiteral("PRC_ID"), id}, {QStringLiteral("UM_ID"), um}},
                                                   QStringLiteral("UMOP."));
            for (const auto& w : d.query(de.command(QStringLiteral("UMOP")).def().baseText + QStringLiteral(" AND (")
                                             + umowa.warunek + QStringLiteral(")"),
                                         umowa.wartosci)) {
                QStringList pola;
                for (const db::Value& v : w)
                    pola << (v.isNull() ? QStringLiteral("NULL") : v.toText());
                out << QStringLiteral("umowa %1/%2 %3").arg(id).arg(um).arg(pola.join(u'|'));
            }
        }
    return out;
}

// A form's fields as stored, each as name=value.
QStringList pola(const char* formularz, int prc, const tax::RekordFormularza& r)
{
    QStringList out;
    for (const QString& pole : r.nazwy())
        out << QStringLiteral("%1 %2 %3=%4").arg(QLatin1String(formularz)).arg(prc).arg(pole, r[pole].toText());
    return out;
}

// Persons with a contract of mandate paid in January to March (12: January, 1 and 13:
// February, 2 and 14: March) and one without (40).
constexpr int OsobyPIT[] = {1, 2, 12, 13, 14, 40};

// PIT-11 of January to March of each person, as its window fills it.
QStringList pit11(db::Database& d)
{
    QStringList out;
    for (int prc : OsobyPIT) {
        const tax::OkresPIT11 okres{prc, 2002, 1, 2002, 3};
        out << pola("PIT-11", prc,
                    tax::BazaPIT11(d, stale(), prc, tax::PobierzDane(d, okres), QDate(2003, 1, 15)).pola);
    }
    return out;
}

// PIT-40 of January to March of each person, its tax computed, as its window fills it.
QStringList pit40(db::Database& d)
{
    QStringList out;
    const config::Stale s = stale();
    for (int prc : OsobyPIT) {
        config::Wzory wzory(config::ZrodlaZmiennych{}, nullptr);
        const tax::OkresPIT40 okres{prc, 2002, 1, 2002, 3};
        const tax::WynikPIT40 w =
            tax::BazaPIT40(d, s, wzory, okres, tax::PobierzDane(d, okres, s.OdliczeniaPIT40), QDate(2003, 2, 10));
        EXPECT_TRUE(w.obliczony) << prc;
        out << pola("PIT-40", prc, w.rekord.pola);
    }
    return out;
}

// KEDU of every employee: the registration documents ZUA and the family's ZCNA and ZCZA as
// the run writes them into the file, then March's reports RCA and RNA.
QStringList kedu(db::Database& d)
{
    core::AppContext ctx;
    ctx.Polaczenie = core::openProgramFile(d.path());
    ui::AnsweringDialogs dialogs(ui::Answer::Yes);
    ctx.dialogs = &dialogs;
    ctx.stale = stale();
    ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
    ctx.skladniki.AktSp[1] = ctx.skladniki.ZusSp[1] = ctx.skladniki.UbzdrSp[1] = true;
    ctx.zegar.setToday(QDate(2002, 4, 10));
    zus::WyborKEDU wybor;
    for (int poz : {zus::ZUA, zus::ZCNA, zus::ZCZA})
        wybor.zaznaczony[std::size_t(poz)] = true;
    const QString sciezka = d.path() + QStringLiteral(".kdu");
    EXPECT_EQ(zus::WynikKEDU::Zapisany, zus::StworzPlik(ctx, wybor, sciezka, zus::PisarzeProgramu(ctx)));
    QFile plik(sciezka);
    EXPECT_TRUE(plik.open(QIODevice::ReadOnly));
    QStringList out = QString::fromLatin1(plik.readAll()).split(QStringLiteral("\r\n"));
    zus::PlikKEDU raporty(zus::DanePlatnika(ctx.stale), QDate(2002, 4, 10));
    const zus::RaportKEDU r{0, 3, 2002, QStringLiteral("01032002")};
    zus::DokumentRCA(ctx, raporty, r);
    zus::DokumentRNA(ctx, raporty, r);
    out << QString::fromLatin1(raporty.Bajty()).split(QStringLiteral("\r\n")) << dialogs.asked;
    return out;
}

TEST(WynikiPoPrzeliczeniu, TheOutputsOfTheConvertedFileAreThoseOfTheSameDataTyped)
{
    QTemporaryDir folder;
    const QString wzor = folder.filePath(QStringLiteral("wzor.mdb"));
    const QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
    rokPracownikow(wzor);
    ASSERT_TRUE(QFile::copy(wzor, plik));
    {
        // another program's connection: no door
        auto d = db::Database::openExisting(plik);
        const QString zapis = QStringLiteral("printf('%02d', @)");
        for (const QString& t : employees::EmployeeTables)
            testdb::przebudujBezTypow(*d, t, {QStringLiteral("PRC_ID")}, zapis);
        testdb::przebudujBezTypow(*d, QStringLiteral("UZL"), {QStringLiteral("UZLID"), QStringLiteral("prc_id")},
                                  zapis);
        testdb::przebudujBezTypow(*d, QStringLiteral("RODZINA"), {QStringLiteral("PRC_ID"), QStringLiteral("ROD_ID")},
                                  zapis);
        // the contracts' work location spelled otherwise than the locations' own number
        testdb::przebudujBezTypow(*d, QStringLiteral("UMOP"),
                                  {QStringLiteral("prc_id"), QStringLiteral("um_id"), QStringLiteral("mp_id")}, zapis);
        testdb::przebudujBezTypow(*d, QStringLiteral("M_PRACY"), {QStringLiteral("MP_ID")}, QStringLiteral("' ' || @"));
        for (const QString& t : {QStringLiteral("URL"), QStringLiteral("ZW")})
            testdb::przebudujBezTypow(*d, t, {QStringLiteral("prc_id")}, zapis);
        for (int m : {1, 2, 3})
            for (const db::MonthTable t : payroll::TabeleMiesiaca)
                testdb::przebudujBezTypow(*d, db::monthTableName(t, 2002, m), {QStringLiteral("PRC_ID")}, zapis);
    }
    QProcess p;
    p.start(QStringLiteral(MORWIK_DB_SETUP), {plik});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // each output in turn on both files, the later ones on what the earlier ones stored
    const std::vector<std::pair<const char*, QStringList (*)(db::Database&)>> wyniki = {
        {"Przelicz", &przeliczMarzec},
        {"PIT-4", &pit4},
        {"Przelicz dni", &przeliczDni},
        {"Przelewy i Multicash", &przelewy},
        {"Lista płac, paski i zbiorówka", &wydrukiPlac},
        {"PIT-11", &pit11},
        {"PIT-40", &pit40},
        {"KEDU", &kedu},
        {"Umowa o pracę", &umowy},
        {"Dodanie wsadowe i zasiłek", &dodajKwiecien},
    };
    auto typowany = core::openProgramFile(wzor);
    auto przeliczony = core::openProgramFile(plik);
    for (const auto& [nazwa, wynik] : wyniki) {
        SCOPED_TRACE(nazwa);
        const QStringList oczekiwane = wynik(*typowany);
        ASSERT_FALSE(oczekiwane.isEmpty());
        EXPECT_EQ(wynik(*przeliczony), oczekiwane);
    }
    // the reference computes real amounts: every employee's gross and amount to pay, a tax
    EXPECT_EQ(przeliczony->scalar(QStringLiteral("SELECT count(*) FROM PLA200203 WHERE BRUTTO > 0 AND DO_WYPLATY > 0"))
                  .toInt(),
              Pracownicy);
    EXPECT_GT(przeliczony->scalar(QStringLiteral("SELECT count(*) FROM PIT4 WHERE id_dekl = 1")).toInt(), 0);
    // and counts every employee's leave: none of them has 0 days of leave
    const QStringList dni = przeliczDni(*przeliczony);
    ASSERT_EQ(dni.size(), Pracownicy);
    EXPECT_GT(przelewy(*przeliczony).filter(QStringLiteral("MCS ")).size(), 0);
    for (const QString& w : dni)
        EXPECT_NE(w.section(u' ', 4, 4), QStringLiteral("0")) << w.toStdString();
    // the batch add adds every employee, and those sick in April have sick pay
    EXPECT_EQ(przeliczony->scalar(QStringLiteral("SELECT count(*) FROM PLA200204")).toInt(), Pracownicy);
    EXPECT_EQ(przeliczony->scalar(QStringLiteral("SELECT count(*) FROM PLD200204 WHERE SOD_5 = '2002-04-08'")).toInt(),
              Pracownicy / 4);
    // KEDU's file holds each employee's ZUA and the family's documents of every third
    const QStringList plikKEDU = kedu(*przeliczony);
    EXPECT_EQ(plikKEDU.count(QStringLiteral("<ZUSZCNA>")), Pracownicy / 3);
    EXPECT_EQ(plikKEDU.count(QStringLiteral("<ZUSZCZA>")), Pracownicy / 3);
    EXPECT_GT(plikKEDU.count(QStringLiteral("<ZUSZUA>")), 0);
    // the printouts take every employee's row: the list, the receipts and the summary
    const QStringList wydruki = wydrukiPlac(*przeliczony);
    EXPECT_EQ(wydruki.filter(QStringLiteral("zbiorówka ")),
              (QStringList{QStringLiteral("zbiorówka  %1 braki 0").arg(3 * Pracownicy),
                           QStringLiteral("zbiorówka Produkcja %1 braki 0").arg(3 * Pracownicy / 2)}));
    EXPECT_EQ(wydruki.filter(QStringLiteral("linie ")).size(), 3);
    for (const QString& w : wydruki.filter(QStringLiteral("linie ")))
        EXPECT_TRUE(w.endsWith(QStringLiteral(" bez wierszy 0")) && !w.startsWith(QStringLiteral("linie 0 ")))
            << w.toStdString();
    // every contract prints with its work location's lines
    const QStringList umowyPrzeliczone = umowy(*przeliczony);
    EXPECT_EQ(umowyPrzeliczone.size(), Pracownicy / 5 + Pracownicy / 10);
    EXPECT_EQ(umowyPrzeliczone.filter(QStringLiteral("|Oddział ")).size(), umowyPrzeliczone.size());
    // the forms hold each person's pay (row 1) and the contracts (row 8) of those who have one
    for (int prc : OsobyPIT) {
        const tax::OkresPIT11 okres{prc, 2002, 1, 2002, 3};
        const tax::RekordFormularza r =
            tax::BazaPIT11(*przeliczony, stale(), prc, tax::PobierzDane(*przeliczony, okres), QDate(2003, 1, 15)).pola;
        EXPECT_GT(tax::Kwota(r, QStringLiteral("przy_1")), Currency()) << prc;
        EXPECT_EQ(tax::Kwota(r, QStringLiteral("przy_8")) > Currency(), prc != 40) << prc;
    }
}

} // namespace
