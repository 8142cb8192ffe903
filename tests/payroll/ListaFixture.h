#pragma once
// Fixture of the payroll-list tests: month 03.2002 made (its header rows and four tables),
// employees in the five personnel tables, their rows in a month's tables, component
// definitions, and the window opened on a list.
#include "Miesiace.h"
#include "Okna.h"
#include "config/Katalog.h"
#include "payroll/Skladniki.h"
#include "payroll/ui/frmPlaceLista.h"

#include <QLineEdit>
#include <memory>

namespace testpayroll {

class ListaTest : public OknoTest {
protected:
    void SetUp() override
    {
        OknoTest::SetUp();
        miesiac(2002, 3);
    }
    void miesiac(int rok, int mies)
    {
        db::Recordset p, n, k;
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::NowyMiesiac(db(), ctx.rs.rsSZ_PL, p, n, k, rok, mies).status);
    }
    // Employee `nr` in the five personnel tables with the masks of his components.
    void pracownik(int nr, int dod = 0, int pot = 0, const QString& czyKonto = QStringLiteral("N"))
    {
        db().exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID) VALUES (?)"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, ?, ?)"), {nr, dod, pot});
        db().exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, czy_konto) VALUES (?, ?)"), {nr, czyKonto});
        db().exec(QStringLiteral("INSERT INTO PRACZUS (PRC_ID) VALUES (?)"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (?, ?)"),
                  {nr, QStringLiteral("Opis %1").arg(nr)});
    }
    // His rows on list `lista` of the month, every amount and count 0.
    void wiersze(int nr, const char* lista, const char* naz, const char* imie, int rok = 2002, int mies = 3)
    {
        if (rok != 2002 || mies != 3)
            if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM PLACE WHERE Rok = ? AND Mies = ?"),
                            {QString::number(rok), QStringLiteral("%1").arg(mies, 2, 10, QLatin1Char('0'))})
                    .toInt()
                == 0)
                miesiac(rok, mies);
        const QString yyyymm = QStringLiteral("%1%2").arg(rok).arg(mies, 2, 10, QLatin1Char('0'));
        for (const db::MonthTable t : payroll::TabeleMiesiaca) {
            const QString tabela = db::monthTableName(t, rok, mies);
            db().exec(QStringLiteral("INSERT INTO %1 (PRC_ID, LISTA) VALUES (?, ?)").arg(tabela),
                      {nr, QString::fromLatin1(lista)});
            QStringList zera;
            for (const db::ColumnDef& k : payroll::kolumnyMiesiaca(t))
                if (k.kind == db::Kind::Currency || k.kind == db::Kind::Short)
                    zera << k.name + QStringLiteral(" = 0");
            zera.removeAll(QStringLiteral("PRC_ID = 0"));
            if (!zera.isEmpty())
                db().exec(
                    QStringLiteral("UPDATE %1 SET %2 WHERE PRC_ID = ?").arg(tabela, zera.join(QStringLiteral(", "))),
                    {nr});
        }
        db().exec(QStringLiteral("UPDATE PLA%1 SET NAZ = ?, IMIE = ? WHERE PRC_ID = ?").arg(yyyymm),
                  {QString::fromUtf8(naz), QString::fromUtf8(imie), nr});
    }
    // Plus component `nr` defined with these flags, named "Składnik nr"; the run's arrays
    // reloaded.
    void skladnik(int nr, const char* brutto, const char* zus, const char* ubzdr, const char* akt)
    {
        db().exec(QStringLiteral("UPDATE SZ_PL SET naz_sk = ?, Brutto = ?, Zus = ?, Ubzdr = ?, Akt = ? WHERE NR = ?"),
                  {QStringLiteral("Składnik %1").arg(nr), brutto, zus, ubzdr, akt, nr});
        ctx.rs.rsSZ_PL.requery();
        payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);
    }
    // Employee 1 (Jan Kowalski, components of the mask `dod`) on list "A" of 03.2002 with
    // component 1 of 3000,00, costs 102,25, the relief, tax group 1 and the usual rates.
    void kowalskiDoWyliczen(int dod)
    {
        pracownik(1, dod);
        db().exec(QStringLiteral("UPDATE PRACPR SET czy_kuz = 'T', Kup = ?, czy_ulga = 'T', gr_pod = 1"),
                  {Currency::fromCents(10225)});
        wiersze(1, "A", "Kowalski", "Jan");
        db().exec(QStringLiteral("UPDATE PLA200203 SET ST_SKL_FP = ?, ST_SKLFGSP = ?"),
                  {Currency::fromCents(245), Currency::fromCents(15)});
        db().exec(
            QStringLiteral("UPDATE PLB200203 SET WSK_FEPRC = ?, WSK_FRPRC = ?, WSK_FCPRC = ?, WSK_UBZDR = ?, "
                           "WSK_UBR = 100"),
            {Currency::fromCents(976), Currency::fromCents(650), Currency::fromCents(245), Currency::fromCents(775)});
        db().exec(QStringLiteral("UPDATE PLS200203 SET SP_1 = ?"), {Currency::fromUnits(3000)});
    }
    // A desk of its own on the file `c` is connected to: its dialogs, the defaults and the
    // component definitions read.
    static void przygotuj(core::AppContext& c, ui::Dialogs& d)
    {
        c.dialogs = &d;
        config::UstawDomyslne(c.stale, QString());
        c.rs.rsSZ_PL.openTable(c.db(), QStringLiteral("SZ_PL"));
        c.rs.rsSZ_PL.setSort(QStringLiteral("NR"));
        payroll::WczytajSkladnikiPlac(c.rs.rsSZ_PL, c.skladniki);
    }
    static QLineEdit& box(QWidget& w, const char* n)
    {
        return windowtest::control<QLineEdit>(w, QString::fromLatin1(n));
    }
    // Types `t` into a box between entering and leaving it.
    static void wpisz(QWidget& w, const char* n, const QString& t)
    {
        QLineEdit& b = box(w, n);
        windowtest::focusIn(b);
        b.setText(t);
        windowtest::focusOut(b);
    }
    // The window on list `symbol` of the month, shown as the register shows it.
    std::unique_ptr<payroll::frmPlaceLista> otworz(const QString& symbol = QStringLiteral(" "),
                                                   bool zablokowany = false, int rok = 2002, int mies = 3)
    {
        // the header rows read afresh, as the register keeps them current
        for (db::Recordset* r : {&ctx.rs.rsPLACE, &ctx.rs.rsPLACEN, &ctx.rs.rsPLACEK})
            r->close();
        auto w = std::make_unique<payroll::frmPlaceLista>(ctx, payroll::OtwarcieListy{rok, mies, symbol, zablokowany});
        w->show();
        return w;
    }
};

} // namespace testpayroll
