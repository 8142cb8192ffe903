#pragma once
// One stored tax form as its fields by name (letter case ignored), and the reading and
// writing of such a record: the field names go into the statements' text and are checked
// to be plain names (only the tables' own names are ever given); every value is bound.
#include "db/KeyedRow.h"
#include "db/Value.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace tax {

class RekordFormularza {
public:
    // A field not set reads Null.
    db::Value operator[](const QString& pole) const { return pola_.value(pole.toLower()); }
    void ustaw(const QString& pole, db::Value v);
    // The fields set, in the order they were first set.
    const std::vector<QString>& nazwy() const { return nazwy_; }

private:
    QHash<QString, db::Value> pola_;
    std::vector<QString> nazwy_;
};

// The first row of `tabela` + `warunek` with every field the program defines for the table
// that the table holds, in the table's order, named as the program names them (a column of
// another program's is left out); nullopt when there is none.
std::optional<RekordFormularza> CzytajRekord(db::Database& db, const QString& tabela, const QString& warunek,
                                             const std::vector<db::Value>& parametry);
// Notes in `odczyt` the fields of `rekord` as the window shows them (db::RowBaseline::shown):
// `rekord` holds what a save would write were every box left as it was shown, so a field the
// clerk did not change is never the cause of a refused save.
void ZapamietajPokazane(db::RowBaseline& odczyt, const RekordFormularza& rekord);
// INSERT of the fields set, in one statement.
void WstawRekord(db::Database& db, const QString& tabela, const RekordFormularza& rekord);
// UPDATE of the fields set of the rows of `warunek` (" WHERE ..."), in one statement. With
// what the window read of the row (`odczyt`, read()), only the fields changed since, and only
// while the file holds them as read (db::DataError::conflict otherwise, the row gone
// included); `odczyt` then holds what was stored.
void UaktualnijRekord(db::Database& db, const QString& tabela, const RekordFormularza& rekord, const QString& warunek,
                      std::vector<db::Value> parametry, db::RowBaseline* odczyt = nullptr);

// The working record of a yearly form (PIT-11, PIT-40, PIT-8B): the first row (smallest row
// id) of this desk's own table of the form's name (core/TabeleRobocze.h: a copy of the file's
// rows made the first time the form needs it), added when the table is empty; any other row
// is never touched. No other desk reaches it, and the file's table is never written.
struct RekordRoboczy {
    std::int64_t wiersz = 0; // its row id
    RekordFormularza pola;
    // The row as the file held it when read or last stored (mutable: a save of a copy the
    // window keeps as its own only once stored brings it up to date with the copy): the
    // baseline of the checked write (see ZapiszRoboczy).
    mutable db::RowBaseline odczyt;
};

// Notes in the record's baseline what a save of a form's boxes as shown writes: `wpisz` puts
// the boxes' values into a copy of the record, as the save does. Boxes whose values cannot be
// taken (a failure) note nothing.
void ZapamietajPokazane(const RekordRoboczy& rekord, const std::function<void(RekordRoboczy&)>& wpisz);

// Makes this desk's own table of the form `tabela` where it lacks it
// (core::PrzygotujRekordFormularza with the program's definition); every function below calls
// it first, and the form's printout before its rows are read. Throws DataError: a name the
// file gives to what is no table stops this form only.
void PrzygotujRoboczy(db::Database& db, const QString& tabela);

// The working record of `tabela`; nullopt when the table is empty.
std::optional<RekordRoboczy> CzytajRoboczy(db::Database& db, const QString& tabela);
// Writes the fields set into the working record (adding it to an empty table) and gives it
// back as stored. The caller holds the transaction.
RekordRoboczy ZapiszNowyRoboczy(db::Database& db, const QString& tabela, const RekordFormularza& rekord);
// Writes the record's fields into its row in one statement: those changed since it was
// read, while the desk's table holds them as read (UaktualnijRekord, the checked write every
// store goes through, which no other desk's store can refuse here). The row is found by its
// row id; while the table holds another row, only while it also holds every column as read
// (db::updateChecked): db::DataError::conflict otherwise. The record's baseline is then the
// row as stored.
void ZapiszRoboczy(db::Database& db, const QString& tabela, const RekordRoboczy& rekord);

// The fields of a form computed from several of its boxes (a total of its lines, a
// difference of two sums). A save never writes such a field from its own boxes: `wylicz`
// computes it (setting every field of `pola`) from the row as the table holds it once the
// boxes are written.
struct PolaWyliczane {
    std::vector<QString> pola;
    std::function<void(RekordRoboczy&)> wylicz;
};
// ZapiszRoboczy of the record's fields but those of `wyliczane`; then, in the same
// transaction, the row read again by its row id, `wyliczane` computed from it and written
// through the same checked path (nothing can change the row in between: never refused).
// The record then holds them as stored, and its baseline as the table holds them.
void ZapiszRoboczy(db::Database& db, const QString& tabela, RekordRoboczy& rekord, const PolaWyliczane& wyliczane);

// A date of the form as stored: Null when the form has none.
inline db::Value WartoscDaty(const std::optional<QDate>& d) { return d ? db::Value(*d) : db::Value(db::null); }

} // namespace tax
