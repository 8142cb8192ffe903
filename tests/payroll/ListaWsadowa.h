#pragma once
// A year of a small firm for the tests of the batch run and of every reading of a month: the
// fixture ListaWsadowa.
#include "absences/Rejestry.h"
#include "config/Katalog.h"
#include "config/Stale.h"
#include "core/month/DostepPlac.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/SharedRecordsets.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/RejestrPlac.h"
#include "payroll/calc/DodaniePracownika.h"
#include "payroll/nadg/Nadgodziny.h"
#include "support/AnsweringDialogs.h"
#include "support/Kwoty.h"
#include "support/TestDb.h"

#include <QDate>
#include <memory>
#include <vector>

namespace testpayroll {

using testsupport::zl;

// Answers Yes to every question and keeps their texts in order.
class TakNaWszystko : public ui::AnsweringDialogs {
public:
    TakNaWszystko() : AnsweringDialogs(ui::Answer::Yes) {}
};

// A year of a small firm with something of every kind on March 2002's list "A": base pay and
// bonus, a component from the employee file, a minus component, sick leave past the
// employer's days (the rest paid by ZUS), leave priced by the daily rate beside a leave of a
// fixed amount, overtime, an employment that begins in the month, an employee's own
// calendar, allowance counts, income of January and a contract of mandate; employee 5 is on
// the list already (or, with `listaPiatego`, on another list of the month), employee 6 is
// missing from the personnel files. The components in use are named, and each month carries
// its copy of their names. Every question is answered Yes.
class ListaWsadowa {
public:
    explicit ListaWsadowa(const QString& listaPiatego = QStringLiteral("A")) : db(testdb::full())
    {
        config::UstawDomyslne(stale, QString());
        stale.AktRejPrzepDni = true;
        stale.OsobHarPrac = true;
        stale.NrSklPlacaZas = 1;
        stale.NrSklPremiaProc = 2;
        stale.SklUrl = 4;
        stale.SklUrlz = {0, 0, 0, 0};
        stale.SklSumDoSrUrl = {1, 2};
        stale.ZIluMSrDn = 1;
        stale.SklPrzelUrl = {1};
        stale.SklL4Prd = {5, 5, 0, 0};
        stale.SklL4ZUS = {6, 0, 0, 0};
        stale.SklSrL4 = {1, 2};
        stale.MiesSrBrL4 = 1;
        stale.DniL4Pracodawcy = 35;
        stale.AktRejNadg = true;
        stale.NrNGS = {3, 0, 0, 0, 0, 0, 0};
        for (int k = 1; k <= 6; ++k)
            def.AktSp[k] = def.BrSp[k] = def.ZusSp[k] = def.UbzdrSp[k] = true;
        def.AktSm[1] = true;
        // The components named and counted as `def` says; each month made as the register
        // makes it, with its copy of their names, codes and flags.
        for (const auto& [nr, nazwa, kod] : SkladnikiNazwane) {
            const QString t = nr <= 6 ? QStringLiteral("T") : QStringLiteral("N");
            db->exec(QStringLiteral("UPDATE SZ_PL SET naz_sk = ?, KodZUS = ?, Brutto = ?, Zus = ?, Ubzdr = ?, "
                                    "Akt = 'T' WHERE NR = ?"),
                     {QString::fromUtf8(nazwa), QString::fromLatin1(kod), t, t, t, nr});
        }
        {
            db::Recordset szpl;
            szpl.openTable(*db, QStringLiteral("SZ_PL"));
            for (int m : {1, 2, 3})
                payroll::NowyMiesiac(*db, szpl, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, m);
        }

        // The calendars of March: weekends off; employee 3's own has the 15th off too.
        for (int wlasciciel : {0, 3}) {
            QStringList kolumny, znaki;
            std::vector<db::Value> kody{wlasciciel, 2002, 3};
            for (int d = 1; d <= 31; ++d) {
                kolumny << QStringLiteral("Dz%1").arg(d);
                znaki << QStringLiteral("?");
                const int dzien = QDate(2002, 3, d).dayOfWeek();
                kody.push_back(dzien >= 6 || (wlasciciel == 3 && d == 15) ? 1 : 0);
            }
            db->exec(QStringLiteral("INSERT INTO KALENDARZ (PrcId, Rok, Mies, %1) VALUES (?, ?, ?, %2)")
                         .arg(kolumny.join(u','), znaki.join(u',')),
                     kody);
        }

        pracownik(1, "4300", "10", QDate(), 0);
        pracownik(2, "3000", "0", QDate(), 0);
        pracownik(3, "2500", "5", QDate(2002, 3, 11), 0);
        pracownik(4, "6250,50", "0", QDate(), 2);
        pracownik(5, "2000", "0", QDate(), 0);
        db->exec(QStringLiteral("UPDATE PRACPR SET doch_start = ?, czy_2progi = 'T' WHERE PRC_ID = 4"),
                 {Currency::fromUnits(1500)});

        // February paid to employees 1 and 2 (the averages of sick pay and leave pay),
        // January to employee 4 (his income of the year).
        const auto wiersz = [&](const char* mies, int nr, const char* brutto, int dni) {
            const QString m = QString::fromLatin1(mies);
            const std::vector<db::Value> k{nr, QStringLiteral("A")};
            db->exec(QStringLiteral("INSERT INTO PLA%1 (PRC_ID, LISTA, BRUTTO, DN_RO) VALUES (?, ?, ?, ?)").arg(m),
                     {nr, QStringLiteral("A"), zl(brutto), dni});
            db->exec(QStringLiteral("INSERT INTO PLB%1 (PRC_ID, LISTA, WSK_FEPRC, WSK_FRPRC, WSK_FCPRC) "
                                    "VALUES (?, ?, ?, ?, ?)")
                         .arg(m),
                     {nr, QStringLiteral("A"), zl("9,76"), zl("6,5"), zl("2,45")});
            db->exec(QStringLiteral("INSERT INTO PLS%1 (PRC_ID, LISTA, SP_1) VALUES (?, ?, ?)").arg(m),
                     {nr, QStringLiteral("A"), zl(brutto)});
            db->exec(QStringLiteral("INSERT INTO PLD%1 (PRC_ID, LISTA) VALUES (?, ?)").arg(m), k);
        };
        wiersz("200202", 1, "4300", 20);
        wiersz("200202", 2, "3000", 19);
        wiersz("200201", 4, "10000", 22);

        // Employee 1: sick from 2 January to 4 February (34 days), again from 4 to 8 March
        // at 80 %: one day paid by the employer, four by ZUS.
        const auto zw = [&](int nr, QDate od, QDate do_, const char* proc) {
            db->exec(QStringLiteral("INSERT INTO ZW (prc_id, Data, data_do, st_proc) VALUES (?, ?, ?, ?)"),
                     {nr, od, do_, zl(proc)});
        };
        zw(1, {2002, 1, 2}, {2002, 2, 4}, "80");
        zw(1, {2002, 3, 4}, {2002, 3, 8}, "80");
        // Employee 2: leave of 11 to 15 March at her daily rate and one day of 150,00.
        const auto urlop = [&](int nr, QDate od, QDate do_, int rodzaj, const char* kwota) {
            db->exec(QStringLiteral("INSERT INTO URL (prc_id, Data, data_do, Rodzaj, Kwota) VALUES (?, ?, ?, ?, ?)"),
                     {nr, od, do_, rodzaj, zl(kwota)});
        };
        urlop(2, {2002, 3, 11}, {2002, 3, 15}, 0, "0");
        urlop(2, {2002, 3, 25}, {2002, 3, 25}, 2, "150");
        // Employee 3: overtime of 120,00 into component 3, and a contract of mandate.
        payroll::UtworzListeNadgodzin(*db, 2002, 3, payroll::WzoryListy{});
        payroll::DodajOsobeNadgodzin(*db, 2002, 3, 3, false);
        db->exec(QStringLiteral("UPDATE NADGN200203 SET SP_K1 = ? WHERE PRC_ID = 3"), {zl("120")});
        db->exec(QStringLiteral("INSERT INTO UZL (UZLID, prc_id, data_wyp, Brutto) VALUES (1, 3, ?, ?)"),
                 {QDate(2002, 2, 15), zl("1000")});

        core::OtworzMiesiacPlac(*db, rs, 2002, 3);
        std::optional<bool> zasilki, nadgodziny;
        payroll::DodajWiersze(*db, rs, dialogs, stale, {2002, 3, listaPiatego, false, def, kopia}, zasilki, nadgodziny,
                              5, true);
        dialogs.asked.clear();
    }

    payroll::ListaDodawania lista() const { return {2002, 3, QStringLiteral("A"), false, def, kopia}; }

    // The rows of a month table in key order, every column.
    std::vector<std::vector<db::Value>> tabela(const char* t) const
    {
        return db->query(QStringLiteral("SELECT * FROM %1%2 ORDER BY PRC_ID, LISTA")
                             .arg(QString::fromLatin1(t), QStringLiteral("200203")));
    }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
    config::Stale stale;
    payroll::Skladniki def;
    payroll::SkladnikiMiesiaca kopia;
    TakNaWszystko dialogs;

    // The components in use: 1 to 6, and minus component 1 (31).
    struct Skladnik {
        int nr;
        const char* nazwa;
        const char* kod;
    };
    static constexpr Skladnik SkladnikiNazwane[] = {
        {1, "Płaca zasadnicza", "01"},  {2, "Premia", "02"},
        {3, "Nadgodziny", "03"},        {4, "Wynagr. urlopowe", "04"},
        {5, "Wynagr. chorobowe", "05"}, {6, "Zasiłek chorobowy", "06"},
        {31, "Potrącenie", ""},
    };

private:
    // Components 1 to 6 held (3 from the file: 200,00), minus component 1 of 50,00.
    void pracownik(int nr, const char* placa, const char* premia, QDate umowaOd, int dzieci)
    {
        db->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, ?)"),
                 {nr, QStringLiteral("Nazwisko%1").arg(nr), QStringLiteral("Imię")});
        db->exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, placa_zas, Premia_pr, umowa_od, czy_ulga, czy_2progi, "
                                "czy_kuz, Kup, us_id, etat, etat2, doch_start, gr_pod) "
                                "VALUES (?, ?, ?, ?, 'T', 'N', 'T', ?, 12, 1, 1, 0, 0)"),
                 {nr, zl(placa), zl(premia), umowaOd.isValid() ? db::Value(umowaOd) : db::Value(), zl("102,25")});
        db->exec(QStringLiteral("INSERT INTO PRACZUS (PRC_ID, Fp, gsp, PPE, wsk_fe, wsk_fr, wsk_fc, wsk_ubzdr, "
                                "il_z_rodz, il_z_piel, il_z_wych) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0)"),
                 {nr, zl("2,45"), zl("0,15"), zl("9,76"), zl("6,5"), zl("2,45"), zl("7,75"), dzieci, dzieci / 2});
        db->exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, 63, 1)"), {nr});
        const auto kolumna = [&](int n) {
            return db->query(QStringLiteral("SELECT name FROM pragma_table_info('PRACSK') WHERE cid = ?"), {n})
                .front()[0]
                .toText();
        };
        db->exec(QStringLiteral("UPDATE PRACSK SET %1 = ?, %2 = ? WHERE PRC_ID = ?").arg(kolumna(3), kolumna(31)),
                 {zl("200"), zl("50"), nr});
    }
};

} // namespace testpayroll
