#pragma once
// The save of an employee page, apart from the window: the page gathers the new values of
// its fields per employee table (ZapisPracownika), touching no data; ZapiszPracownika then
// reaches the employee's rows by his number and writes and sends them. It runs inside the
// window's transaction.
#include "db/SharedRecordsets.h"
#include "db/Value.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace db {
class Database;
}

namespace employees {

// The five employee tables, in the order the program writes them.
enum class TabelaPracownika { PRACDP, PRACSK, PRACINF, PRACPR, PRACZUS };

// The shared recordset of an employee table.
db::Recordset& RecordsetPracownika(db::SharedRecordsets& rs, TabelaPracownika t);
// The table's name in the file ("PRACPR").
QString NazwaTabeli(TabelaPracownika t);

// The file as `db` sees it now (PRAGMA data_version), asked before the five employee
// recordsets are read whole and noted in SharedRecordsets::odczytPracownikow after. This
// connection's own commits reach those tables only through these recordsets, so while the
// connection answers the same number no other connection committed and they hold the file.
db::OdczytPliku WersjaPliku(db::Database& db);
// Whether another connection may have committed since the five were read (or they never were
// on `db`).
bool PlikZmienionyOdOdczytu(db::Database& db, const db::SharedRecordsets& rs);

// The new values of the fields of one table, in the order given, each field by its name.
class ZmianyTabeli {
public:
    void ustaw(const QString& pole, const db::Value& wartosc);
    // A text or a date whose stored earlier value moves into `poprzednie` when it changes
    // (ZapiszTekstZPoprzednim, ZapiszDateZPoprzednia of RegulyStron.h).
    void ustawTekstZPoprzednim(const QString& pole, const QString& poprzednie, const QString& nowy);
    void ustawDateZPoprzednia(const QString& pole, const QString& poprzednie, const QDate& nowa);

    // Writes the values into the current row of `rs` (db::DataError without one). With what
    // the page would store were nothing changed (`pokazane`, gathered when it was shown), a
    // value equal to the one there is no change of the clerk's: it is written only where the
    // file still holds what was read (db::Write::IfStillAsRead, so it is never the cause of a
    // refusal and another desk's value of that field stays); every other value is checked.
    void wpisz(db::Recordset& rs, const ZmianyTabeli* pokazane = nullptr) const;
    bool puste() const { return zmiany_.empty(); }

private:
    enum class Rodzaj { Wartosc, TekstZPoprzednim, DataZPoprzednia };
    struct Zmiana {
        QString pole;
        Rodzaj rodzaj;
        db::Value wartosc;
        QString poprzednie;
        QDate data;
    };
    // Whether `pokazane` holds the same change: the same field set alike to the same value.
    static bool taSama(const Zmiana& a, const Zmiana& b);
    bool zawiera(const Zmiana& z) const;
    std::vector<Zmiana> zmiany_;
};

class ZapisPracownika {
public:
    ZmianyTabeli& tabela(TabelaPracownika t) { return tabele_[t]; }
    const std::map<TabelaPracownika, ZmianyTabeli>& tabele() const { return tabele_; }
    // The changes of table `t`, or nullptr when none were gathered for it.
    const ZmianyTabeli* znajdz(TabelaPracownika t) const
    {
        const auto it = tabele_.find(t);
        return it == tabele_.end() ? nullptr : &it->second;
    }

private:
    std::map<TabelaPracownika, ZmianyTabeli> tabele_;
};

// Writes `zapis` into the rows of employee `nr`: each table named in it is searched for his
// row by key (PRC_ID) in its shared recordset, its fields are written and that row alone is
// sent. A table without his row throws db::DataError. `pokazane` (when given) is what the
// page would store were nothing changed, gathered when it was shown (ZmianyTabeli::wpisz).
void ZapiszPracownika(db::SharedRecordsets& rs, int nr, const ZapisPracownika& zapis,
                      const ZapisPracownika* pokazane = nullptr);

} // namespace employees
