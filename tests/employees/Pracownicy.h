#pragma once
// Employees for the tests of the employee records: rows written straight into the five
// tables of a test database, before the shared recordsets are opened.
#include "db/SharedRecordsets.h"
#include "db/Database.h"
#include "employees/EmployeeSchema.h"

#include <QString>

namespace testprac {

// The texts the employee windows show, written out here so that a changed text fails.
inline const QString CzyUsunac = QStringLiteral("Czy na pewno usunąć wybranego pracownika ?");
inline const QString TytulOstrzezenie = QStringLiteral("Ostrzeżenie !");
inline const QString ZgloszenieSpoleczne = QStringLiteral(
    "Został zarejestrowany nowy pracownik. Czy nastąpi zgłoszenie pracownika do ubezpieczeń społecznych ?");
inline const QString ZgloszenieZdrowotne =
    QStringLiteral("Czy nastąpi zgłoszenie pracownika do ubezpieczenia zdrowotnego ?");
inline const QString NumerIstnieje =
    QStringLiteral("Pracownik o takim numerze już istnieje ! Czy chcesz spróbować jeszcze raz ?");
inline const QString Niedostepna = QStringLiteral("Funkcja nie jest jeszcze dostępna.");
// The warning before a deletion, for the employee `nazwisko` number `nr`.
inline QString OstrzezenieUsuniecia(const QString& nazwisko, int nr, bool zRodzina)
{
    return QStringLiteral("Pracownik %1 o numerze %2%3Upewnij się czy usuwany pracownik nie jest wpisany na liscie "
                          "plac lub dni wolnych itp. Czy kontynuować ?")
        .arg(nazwisko)
        .arg(nr)
        .arg(zRodzina ? QStringLiteral(" oraz zarejestrowani członkowie jego rodziny zostaną usunięci z list. ")
                      : QStringLiteral(" zostanie usunięty z listy. "));
}

struct Pracownik {
    int nr = 0;
    QString nazwisko;
    db::Value zwoln = QStringLiteral("N");
    db::Value umowaZlec = QStringLiteral("N");
    QString info;
    bool bezPRACPR = false; // no PRACPR row
};

inline void dodaj(db::Database& db, const Pracownik& p)
{
    db.exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, ?)"),
            {p.nr, p.nazwisko, QStringLiteral("Jan")});
    db.exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID) VALUES (?)"), {p.nr});
    db.exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (?, ?)"), {p.nr, p.info});
    if (!p.bezPRACPR)
        db.exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium) "
                               "VALUES (?, ?, ?, 'N', 'N')"),
                {p.nr, p.zwoln, p.umowaZlec});
    db.exec(QStringLiteral("INSERT INTO PRACZUS (PRC_ID) VALUES (?)"), {p.nr});
}

inline void otworz(db::Database& db, db::SharedRecordsets& rs)
{
    for (auto [r, t] : {std::pair{&rs.rsPRACDP, "PRACDP"},
                        {&rs.rsPRACSK, "PRACSK"},
                        {&rs.rsPRACINF, "PRACINF"},
                        {&rs.rsPRACPR, "PRACPR"},
                        {&rs.rsPRACZUS, "PRACZUS"}}) {
        r->openTable(db, QString::fromLatin1(t));
        r->setSort(QStringLiteral("PRC_ID"));
    }
}

// Rows of employee `nr` in the five tables.
inline int wierszy(db::Database& db, int nr)
{
    int n = 0;
    for (const QString& t : employees::EmployeeTables)
        n += int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PRC_ID = ?").arg(t), {nr}).toInt());
    return n;
}

inline QString info(db::Database& db, int nr)
{
    return db.scalar(QStringLiteral("SELECT inf_opis FROM PRACINF WHERE PRC_ID = ?"), {nr}).toText();
}

} // namespace testprac
