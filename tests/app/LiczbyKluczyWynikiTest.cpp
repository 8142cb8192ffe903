// The outputs of a file another program rebuilt with the employees' numbers stored as texts,
// once the set-up tool converted it, are those of the same data typed: "Przelicz" of a month,
// then PIT-4 of that month.
#include "GeneratedDb.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/SharedRecordsets.h"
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
    for (int id = 1; id <= Pracownicy; ++id)
        d->exec(QStringLiteral("INSERT INTO UZL (UZLID, prc_id, data_wyp, Brutto) VALUES (?, ?, ?, ?)"),
                {id, id, QDate(2002, 1 + id % 12, 15), Currency::fromUnits(100)});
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

// PIT-4 of March (its taxpayers and advances summed from the month's rows), as stored.
QStringList pit4(db::Database& d)
{
    ui::AnsweringDialogs dialogs(ui::Answer::No);
    EXPECT_TRUE(tax::UtworzDeklaracje(d, dialogs, stale(), QDate(2002, 4, 10), {3, 2002, 1, {}}));
    return wiersze(d, QStringLiteral("PIT4"), QStringLiteral("Rok, Mies, id_dekl"));
}

TEST(WynikiPoPrzeliczeniu, PrzeliczAndPit4OfTheConvertedFileAreThoseOfTheSameDataTyped)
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
}

} // namespace
