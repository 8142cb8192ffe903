#pragma once
// Fixture of the DRA tests: the run's context over a fresh database with the pay
// components loaded (component 5 active) and the settings loaded after the test's own
// (setting 422 "5,0,0,0,0", 406 on, 413 "7"); helpers that make a
// payroll month with rows, contracts and ZUS rows, and read a ZUS row's field as text.
#include "common/Format.h"
#include "config/modKonfig.h"
#include "core/AppContext.h"
#include "payroll/MiesiacPlac.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>
#include <variant>

namespace testzus {

inline Currency kw(const char* tekst) { return *Currency::parse(QString::fromLatin1(tekst)); }

class DraTest : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        db().exec("UPDATE SZ_PL SET Akt = 'T' WHERE NR = 5");
        ctx.rs.rsSZ_PL.openTable(db(), QStringLiteral("SZ_PL"));
        ctx.rs.rsSZ_PL.setSort(QStringLiteral("NR"));
        payroll::WczytajSkladnikiPlac(ctx.rs.rsSZ_PL, ctx.skladniki);
        ustaw(422, "5,0,0,0,0");
        ustaw(406, "True");
        ustaw(413, "7");
        wczytajStale();
        ctx.zegar.setToday(QDate(2002, 5, 15));
    }
    db::Database& db() { return ctx.db(); }

    void ustaw(int nr, const char* wartosc)
    {
        db().exec("DELETE FROM KON WHERE Num = ?", {nr});
        db().exec("INSERT INTO KON (Num, Wart) VALUES (?, ?)", {nr, QString::fromUtf8(wartosc)});
    }
    void wczytajStale()
    {
        db::Recordset kon;
        kon.openTable(db(), QStringLiteral("KON"));
        config::WczytajStale(kon, ctx.stale, QStringLiteral("/tmp"));
    }

    // A payroll month in the register; `zablokowany` sets akc "T"; `maska` is its copy of
    // the plus components' active flags (akt_sp).
    void miesiac(int rok, int mies, bool zablokowany = false, std::int64_t maska = 0)
    {
        db::Recordset p, n, k;
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe, payroll::UtworzMiesiac(db(), p, n, k, rok, mies).status);
        db().exec("UPDATE PLACE SET akc = ?, akt_sp = ? WHERE Rok = ? AND Mies = ?",
                  {zablokowany ? "T" : "N", maska, conv::formatInt(rok, 4), conv::formatInt(mies, 2)});
    }
    // One payroll row of March 2002 with the amounts of the example; `bez` names the month
    // tables that lack it.
    void wiersz(int prc, const char* lista, const QStringList& bez = {}, const char* tabele = "200203")
    {
        const QString ym = QString::fromLatin1(tabele);
        const db::Value klucz[2] = {prc, lista};
        if (!bez.contains("PLA"))
            db().exec("INSERT INTO PLA" + ym + " (PRC_ID, LISTA, skl_fp, skl_fgsp) VALUES (?, ?, ?, ?)",
                      {klucz[0], klucz[1], kw("73.50"), kw("4.50")});
        if (!bez.contains("PLB"))
            db().exec("INSERT INTO PLB" + ym
                          + " (PRC_ID, LISTA, Feprc, Feprd, Frprc, Frprd, FcPrc, fwprd, Ubzdr) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {klucz[0], klucz[1], kw("292.80"), kw("292.80"), kw("45.00"), kw("195.00"), kw("73.50"),
                       kw("48.60"), kw("189.00")});
        if (!bez.contains("PLS"))
            db().exec("INSERT INTO PLS" + ym + " (PRC_ID, LISTA, SP_5) VALUES (?, ?, ?)",
                      {klucz[0], klucz[1], kw("100.00")});
        if (!bez.contains("PLD"))
            db().exec("INSERT INTO PLD" + ym + " (PRC_ID, LISTA) VALUES (?, ?)", {klucz[0], klucz[1]});
    }
    void umowa(int id, const QDate& wyplata, const char* feprc, const char* fp = "0")
    {
        db().exec("INSERT INTO UZL (UZLID, prc_id, DATA_WYP, Feprc, Fp) VALUES (?, 1, ?, ?, ?)",
                  {id, wyplata, kw(feprc), kw(fp)});
    }
    // A declaration stored directly, with an amount and a note.
    void dra(const char* rokMies, const char* id, const char* feprc = "0")
    {
        db().exec("INSERT INTO ZUS (ROKMIES, ID_DEKL, dzial, Feprc, kedu, inf_opis) VALUES (?, ?, 'Biuro', ?, 'T', ?)",
                  {rokMies, id, kw(feprc), QStringLiteral("%1/%2").arg(rokMies, id)});
    }
    // A field of a ZUS row as text: amounts in their exact general form ("888,405"), NULL
    // for no value.
    QString pole(const char* rokMies, const char* id, const char* kolumna)
    {
        const db::Value v = db().scalar(
            QStringLiteral("SELECT %1 FROM ZUS WHERE ROKMIES = ? AND ID_DEKL = ?").arg(kolumna), {rokMies, id});
        if (v.isNull())
            return QStringLiteral("NULL");
        if (const auto* c = std::get_if<Currency>(&v.variant()))
            return conv::generalForm(*c);
        return v.toText();
    }
    int wierszeZUS() { return int(db().scalar("SELECT COUNT(*) FROM ZUS").toInt()); }

    core::AppContext ctx;
};

} // namespace testzus
