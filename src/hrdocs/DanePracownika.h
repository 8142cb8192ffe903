#pragma once
// One employee's fields for the personnel printouts, read by his number from PRACDP with
// his PRACPR row joined (an employee without a PRACPR row reads its fields as no value),
// through a query of its own: the shared employee recordsets stay where they are.
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace hrdocs {

class DanePracownika {
public:
    // `pola` name columns as "PRACDP.Naz" or "PRACPR.dzial". With no such employee every
    // field reads as no value.
    DanePracownika(db::Database& db, int prcId, const QStringList& pola);

    // The field by its column name (without the table, letter case ignored).
    const db::Value& pole(const QString& nazwa) const;
    // Its text: a text as stored, a number in plain digits, no value as "".
    QString tekst(const QString& nazwa) const { return pole(nazwa).toText(); }
    // A date in the long form ("5 marca 1970"); "" for no value.
    QString dataDluga(const QString& nazwa) const;
    // The texts of the fields joined with `lacznik`; a field without value counts as "".
    QString polacz(const QStringList& nazwy, const QString& lacznik = QStringLiteral(" ")) const;

private:
    QHash<QString, db::Value> pola_;
};

} // namespace hrdocs
