#pragma once
// A payroll month for the tax-form tests: its header rows in PLACE, PLACEN and PLACEK and,
// unless asked not to, its four month tables, empty.
#include "db/Database.h"
#include "payroll/MiesiacPlac.h"

#include <utility>
#include <vector>

namespace testtax {

inline void miesiac(db::Database& db, int rok, int mies, bool zTabelami = true)
{
    for (const char* t : {"PLACE", "PLACEN", "PLACEK"})
        db.exec(QStringLiteral("INSERT INTO %1 (Rok, Mies) VALUES (?, ?)").arg(QString::fromLatin1(t)),
                {QString::number(rok), QStringLiteral("%1").arg(mies, 2, 10, QLatin1Char('0'))});
    if (zTabelami)
        for (db::MonthTable t : payroll::TabeleMiesiaca)
            db.Polecenie(payroll::definicjaTabeliMiesiaca(t, rok, mies));
}

// The same month with its component masks: plus components active (aktSp) and counted to
// gross (brSp), minus likewise.
inline void miesiacZMaskami(db::Database& db, int rok, int mies, std::int64_t aktSp = 0x3FFFFFFF,
                            std::int64_t brSp = 0x3FFFFFFF, std::int64_t aktSm = 0x7FFF, std::int64_t brSm = 0x7FFF)
{
    miesiac(db, rok, mies);
    db.exec("UPDATE PLACE SET akt_sp = ?, br_sp = ?, akt_sm = ?, br_sm = ? WHERE Rok = ? AND Mies = ?",
            {aktSp, brSp, aktSm, brSm, QString::number(rok), QStringLiteral("%1").arg(mies, 2, 10, QChar('0'))});
}

// One payroll row of a month, written through its four tables.
struct Wiersz {
    int prc = 7;
    QString lista = "A";
    std::vector<std::pair<int, const char*>> plus, minus; // component number, amount
    const char* kup = "0";
    const char* podatek = "0";
    const char* skladka = "0"; // each of Feprc, Frprc, FcPrc
    const char* ubzdr = "0";
    const char* ubzdrNal = "0";
    const char* bez = nullptr; // the month table left without the row
    // Feprc, Frprc, FcPrc apart (when set, `skladka` is not used)
    const char* feprc = nullptr;
    const char* frprc = nullptr;
    const char* fcprc = nullptr;
};

inline void wiersz(db::Database& db, int rok, int mies, const Wiersz& w)
{
    auto zl = [](const char* t) { return *Currency::parse(QString::fromUtf8(t)); };
    const QString ym = QStringLiteral("%1%2").arg(rok).arg(mies, 2, 10, QChar('0'));
    const std::vector<db::Value> klucz{w.prc, w.lista};
    auto dodaj = [&](const char* t, const QString& sql, std::vector<db::Value> v) {
        if (w.bez && QString::fromLatin1(w.bez) == t)
            return;
        db.exec(sql.arg(QString::fromLatin1(t) + ym), v);
    };
    dodaj("PLA", "INSERT INTO %1 (PRC_ID, LISTA, Kup, Podatek) VALUES (?, ?, ?, ?)",
          {w.prc, w.lista, zl(w.kup), zl(w.podatek)});
    dodaj("PLB", "INSERT INTO %1 (PRC_ID, LISTA, Feprc, Frprc, FcPrc, Ubzdr, ubzdr_nal) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {w.prc, w.lista, zl(w.feprc ? w.feprc : w.skladka), zl(w.frprc ? w.frprc : w.skladka),
           zl(w.fcprc ? w.fcprc : w.skladka), zl(w.ubzdr), zl(w.ubzdrNal)});
    dodaj("PLD", "INSERT INTO %1 (PRC_ID, LISTA) VALUES (?, ?)", klucz);
    QString kolumny = "PRC_ID, LISTA", znaki = "?, ?";
    std::vector<db::Value> v = klucz;
    for (const auto& [n, kwota] : w.plus) {
        kolumny += QStringLiteral(", SP_%1").arg(n);
        znaki += ", ?";
        v.push_back(zl(kwota));
    }
    for (const auto& [n, kwota] : w.minus) {
        kolumny += QStringLiteral(", SM_%1").arg(n);
        znaki += ", ?";
        v.push_back(zl(kwota));
    }
    dodaj("PLS", "INSERT INTO %1 (" + kolumny + ") VALUES (" + znaki + ")", v);
}

// Employee 7's year 2002 of the annual tax calculation's example: twelve months, one row
// each with component 1 active and gross 2500,00, costs 102,00, advance 175,00, his
// contributions 244,00, 162,50, 61,25, health 193,75 of which 150,00 deductible.
inline void rokPlac2002(db::Database& db)
{
    for (int m = 1; m <= 12; ++m) {
        miesiacZMaskami(db, 2002, m, 1, 1, 0, 0);
        wiersz(db, 2002, m,
               {.plus = {{1, "2500"}},
                .kup = "102",
                .podatek = "175",
                .ubzdr = "193,75",
                .ubzdrNal = "150",
                .feprc = "244",
                .frprc = "162,50",
                .fcprc = "61,25"});
    }
}

// A contract of mandate: number, contractor, payout date and its amounts.
struct Umowa {
    int id = 1;
    int prc = 7;
    QDate wyplata;
    const char* brutto = "0";
    const char* kosztUz = "0";
    const char* podatek = "0";
    const char* skladka = "0"; // each of Feprc, Frprc, FcPrc
    const char* ubzdr = "0";
};

inline void umowa(db::Database& db, const Umowa& u)
{
    auto zl = [](const char* t) { return *Currency::parse(QString::fromUtf8(t)); };
    db.exec("INSERT INTO UZL (UZLID, prc_id, data_wyp, Brutto, koszt_uz, Podatek, Feprc, Frprc, FcPrc, Ubzdr) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {u.id, u.prc, u.wyplata, zl(u.brutto), zl(u.kosztUz), zl(u.podatek), zl(u.skladka), zl(u.skladka),
             zl(u.skladka), zl(u.ubzdr)});
}

} // namespace testtax
