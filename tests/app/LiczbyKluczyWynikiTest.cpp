// "Przelicz" of a month on a file another program rebuilt with the employees' numbers stored
// as texts, once the set-up tool converted it, gives what it gives on the same data typed.
#include "GeneratedDb.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/SharedRecordsets.h"
#include "payroll/calc/Przeliczenie.h"
#include "support/AnsweringDialogs.h"
#include "support/BezTypow.h"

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

// "Przelicz" of every row of March, then March's PLA and PLB rows by employee, each value as
// SQLite quotes it.
QStringList przeliczMarzec(const QString& sciezka)
{
    auto d = core::openProgramFile(sciezka);
    config::Stale stale;
    config::UstawDomyslne(stale, QString());
    payroll::Skladniki definicje;
    definicje.AktSp[1] = definicje.BrSp[1] = definicje.ZusSp[1] = definicje.UbzdrSp[1] = true;
    db::SharedRecordsets rs;
    core::OtworzMiesiacPlac(*d, rs, 2002, 3);
    payroll::ListaWyliczen lista = payroll::OtworzListeWyliczen(*d, 2002, 3, false, definicje, {});
    ui::AnsweringDialogs dialogs(ui::Answer::No);
    {
        db::Transaction t(*d);
        payroll::StanWyliczen stan;
        for (int id = 1; id <= Pracownicy; ++id)
            EXPECT_TRUE(payroll::Przelicz1(*d, rs, dialogs, stale, lista, stan, id, QStringLiteral("A"), true)) << id;
        t.commit();
    }
    QStringList out;
    for (const QString& tabela : {QStringLiteral("PLA200203"), QStringLiteral("PLB200203")}) {
        QStringList kolumny;
        for (const auto& c : d->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela}))
            kolumny << QStringLiteral("quote(\"%1\")").arg(c[0].toText());
        for (const auto& w : d->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY PRC_ID")
                                          .arg(kolumny.join(QStringLiteral(" || '|' || ")), tabela)))
            out << tabela + QLatin1Char(' ') + w[0].toText();
    }
    return out;
}

TEST(WynikiPoPrzeliczeniu, PrzeliczOfAMonthGivesWhatTheSameDataTypedGives)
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
    const QStringList typowane = przeliczMarzec(wzor);
    ASSERT_EQ(typowane.size(), 2 * Pracownicy);
    EXPECT_EQ(przeliczMarzec(plik), typowane);
    // the reference computes real amounts: every employee's gross and amount to pay
    auto d = core::openProgramFile(plik);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM PLA200203 WHERE BRUTTO > 0 AND DO_WYPLATY > 0")).toInt(),
              Pracownicy);
}

} // namespace
