#pragma once
// Fixture of the payroll printouts' tests: the run's context over a fresh database (report
// connection, recording printer, scripted dialogs, employer lines), payroll months made as
// the register makes them, employees in the five personnel tables, and payroll rows with
// chosen amounts.
#include "db/MonthTables.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/RejestrPlac.h"
#include "payroll/Skladniki.h"
#include "support/WydrukTest.h"

#include <QStringList>
#include <map>

namespace testpayroll {

inline Currency zl(const char* t) { return *Currency::parse(QString::fromLatin1(t)); }

using Pola = std::map<QString, db::Value>;

// Employee 7's row on list A of July 2000: components 1 "Płaca zasadnicza" 3000.00, 2 0 and
// 4 "Korekta" -50.00, the employee's contributions with their rates, tax 19% 227.60, gross
// 2950.00, relief 36.35, costs 102.25, days 21, 4, 5, 1, 0, 0; `dodatkowe` added or replaced.
inline Pola wierszLipca(const Pola& dodatkowe = {})
{
    Pola p{{"PLS.SP_1", zl("3000")},
           {"PLS.SP_2", zl("0")},
           {"PLS.SP_4", zl("-50")},
           {"PLB.WSK_FEPRC", zl("9.76")},
           {"PLB.WSK_FRPRC", zl("1.5")},
           {"PLB.WSK_FCPRC", zl("2.45")},
           {"PLB.WSK_UBZDR", zl("7.75")},
           {"PLB.FEPRC", zl("292.8")},
           {"PLB.FRPRC", zl("45")},
           {"PLB.FCPRC", zl("73.5")},
           {"PLB.UBZDR", zl("189")},
           {"PLA.ST_PD", 19},
           {"PLA.PODATEK", zl("227.6")},
           {"PLA.BRUTTO", zl("2950")},
           {"PLA.PPD", zl("36.35")},
           {"PLA.KUP", zl("102.25")},
           {"PLA.DN_RO", 21},
           {"PLA.DN_SO", 4},
           {"PLA.DN_NI", 5},
           {"PLA.DN_URL", 1}};
    for (const auto& [k, v] : dodatkowe)
        p[k] = v;
    return p;
}

class DrukTest : public testsupport::WydrukTest {
protected:
    DrukTest() : WydrukTest(QDate(2024, 3, 5)) {}
    void SetUp() override
    {
        WydrukTest::SetUp();
        ctx.rs.rsSZ_PL.openTable(db(), QStringLiteral("SZ_PL"));
        ctx.rs.rsSZ_PL.setSort(QStringLiteral("NR"));
        payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);
        ctx.stale.DaneFirmy[0] = QStringLiteral("Morwik 2001");
        ctx.stale.DaneFirmy[1] = QStringLiteral("Spółka z o.o.");
        ctx.stale.DaneFirmy[3] = QStringLiteral("26-600 Radom");
        ctx.stale.DaneFirmy[4] = QStringLiteral("Polna 1");
    }

    // The month with its header rows (the component copy of SZ_PL) and its four tables.
    void miesiac(int rok, int mies)
    {
        db::Recordset p, n, k;
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::NowyMiesiac(db(), ctx.rs.rsSZ_PL, p, n, k, rok, mies).status);
    }
    // The month's copy of plus component `nr`'s name.
    void nazwaMiesiaca(int rok, int mies, int nr, const char* nazwa)
    {
        db().exec(
            QStringLiteral("UPDATE PLACEN SET naz_%1 = ? WHERE Rok = ? AND Mies = ?").arg(nr),
            {QString::fromUtf8(nazwa), QString::number(rok), QStringLiteral("%1").arg(mies, 2, 10, QLatin1Char('0'))});
    }
    // Employee `nr` in the five personnel tables, of department `dzial`.
    void pracownik(int nr, const QString& dzial = QString())
    {
        db().exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID) VALUES (?)"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID) VALUES (?)"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, dzial) VALUES (?, ?)"), {nr, dzial});
        db().exec(QStringLiteral("INSERT INTO PRACZUS (PRC_ID) VALUES (?)"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID) VALUES (?)"), {nr});
    }
    // His row on list `lista` in the tables of the month (`bez` names a table left out),
    // every amount and count 0 but the fields given ("PLA.BRUTTO", "PLS.SP_1", ...).
    void wiersz(int rok, int mies, int nr, const char* lista, const char* naz, const Pola& pola = {},
                const QString& bez = QString())
    {
        for (const db::MonthTable t : payroll::TabeleMiesiaca) {
            const QString tabela = db::monthTableName(t, rok, mies);
            const QString prefiks = tabela.left(3);
            if (prefiks == bez)
                continue;
            db().exec(QStringLiteral("INSERT INTO %1 (PRC_ID, LISTA) VALUES (?, ?)").arg(tabela),
                      {nr, QString::fromLatin1(lista)});
            QStringList zmiany;
            std::vector<db::Value> wartosci;
            for (const db::ColumnDef& k : payroll::kolumnyMiesiaca(t)) {
                if (k.name.compare(QLatin1String("PRC_ID"), Qt::CaseInsensitive) == 0)
                    continue;
                const auto it = pola.find(prefiks + QLatin1Char('.') + k.name.toUpper());
                if (it != pola.end()) {
                    zmiany << k.name + QStringLiteral(" = ?");
                    wartosci.push_back(it->second);
                } else if (k.kind == db::Kind::Currency || k.kind == db::Kind::Short) {
                    zmiany << k.name + QStringLiteral(" = 0");
                }
            }
            if (prefiks == QLatin1String("PLA")) {
                zmiany << QStringLiteral("NAZ = ?") << QStringLiteral("IMIE = ?");
                wartosci.push_back(QString::fromUtf8(naz));
                wartosci.push_back(QStringLiteral("Jan"));
            }
            if (zmiany.isEmpty())
                continue;
            wartosci.push_back(nr);
            wartosci.push_back(QString::fromLatin1(lista));
            db().exec(QStringLiteral("UPDATE %1 SET %2 WHERE PRC_ID = ? AND LISTA = ?")
                          .arg(tabela, zmiany.join(QStringLiteral(", "))),
                      wartosci);
        }
    }
    // Each row of `sql` as "7|A|Płaca zasadnicza|..." (Null as "").
    QStringList wiersze(const QString& sql, const std::vector<db::Value>& params = {})
    {
        QStringList out;
        for (const auto& r : db().query(sql, params)) {
            QStringList f;
            for (const auto& v : r)
                f << v.toText();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace testpayroll
