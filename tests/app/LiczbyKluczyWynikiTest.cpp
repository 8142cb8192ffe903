// The outputs of a file another program rebuilt with the employees' numbers stored as texts,
// once the set-up tool converted it, are those of the same data typed: "Przelicz" of a month,
// then PIT-4 of that month, "Przelicz dni" of its employees from the leave and sick-leave
// registers, and the list's transfers, tax and Multicash package.
#include "GeneratedDb.h"
#include "absences/DniMiesiaca.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/SharedRecordsets.h"
#include "payroll/PlatnosciListy.h"
#include "payroll/calc/Przeliczenie.h"
#include "support/AnsweringDialogs.h"
#include "support/BezTypow.h"
#include "tax/ObliczeniePIT4.h"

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
    d->exec(QStringLiteral("UPDATE PRACSK SET dod = 1, pot = 0"));
    d->exec(QStringLiteral("UPDATE PRACPR SET czy_kuz = 'T', czy_ulga = 'T', czy_2progi = 'N', gr_pod = 0"));
    {
        db::SharedRecordsets naglowki;
        for (int m : {1, 2, 3}) {
            payroll::UtworzMiesiac(*d, naglowki.rsPLACE, naglowki.rsPLACEN, naglowki.rsPLACEK, 2002, m);
            bench::fillMonth(*d, 2002, m, Pracownicy);
        }
    }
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
    }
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

TEST(WynikiPoPrzeliczeniu, TheOutputsOfTheConvertedFileAreThoseOfTheSameDataTyped)
{
    QTemporaryDir folder;
    const QString wzor = folder.filePath(QStringLiteral("wzor.mdb"));
    const QString plik = folder.filePath(QStringLiteral("kadry.mdb"));
    rokPracownikow(wzor);
    ASSERT_TRUE(QFile::copy(wzor, plik));
    {
        auto d = core::openProgramFile(plik);
        const QString zapis = QStringLiteral("printf('%02d', @)");
        for (const QString& t : employees::EmployeeTables)
            testdb::przebudujBezTypow(*d, t, {QStringLiteral("PRC_ID")}, zapis);
        testdb::przebudujBezTypow(*d, QStringLiteral("UZL"), {QStringLiteral("UZLID"), QStringLiteral("prc_id")},
                                  zapis);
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
}

} // namespace
