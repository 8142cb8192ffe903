#pragma once
// The register of DRA declarations (table ZUS): what its window lists, shows, stores and
// deletes. A row is reached by its key (ROKMIES, ID_DEKL), never by where the shared
// recordset happens to stand. The list label of a row is ROKMIES followed by ID_DEKL
// ("20020301"); a label leads back to its row only when it is eight characters long and
// splits into an existing month key and number.
//
// The window's boxes are described once, in PolaDRA: each text box with its column, its
// kind (how the column's value is shown and how the box's text is stored), its page and its
// length. The two check boxes hold the flags zpchr and kedu.
#include "zus/dra/DraSchema.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace zus {

enum class RodzajPola {
    Tekst,       // as typed
    Numer,       // ID_DEKL: two digits
    Rok,         // the first four characters of ROKMIES
    Miesiac,     // the last two characters of ROKMIES
    Termin,      // "1", "2" or "3"; anything else is 0
    LiczbaUbezp, // il_ub: the number the text begins with ("." decimal sign), whole
    SrLiczba,    // sr_il_ub: a number with a decimal comma
    Kwota,       // an amount or the rate fw_stopa: shown "0,00", stored to two decimals
};

struct PoleDRA {
    QString pole;    // the box's name
    QString kolumna; // the column of ZUS
    RodzajPola rodzaj;
    int strona;  // the page of the register window (0-5); txtInfo, below the pages, has -1
    int dlugosc; // the most characters the box takes, 0 for no limit
};

// The 40 text boxes: page 0, pages 1 to 5, then the note txtInfo.
extern const std::array<PoleDRA, 40> PolaDRA;
// The boxes checked when left: numbers and amounts (31 of them; txtTermin has its own rule).
bool SprawdzanyPrzyWyjsciu(const PoleDRA& p);

struct KluczDRA {
    QString rokMies; // "200203"
    QString idDekl;  // "01"
    bool operator==(const KluczDRA&) const = default;
};

// ROKMIES followed by ID_DEKL.
QString EtykietaDRA(const KluczDRA& k);

// What the boxes show: the texts of the 40 text boxes by box name, the two flags and the
// department of the page labels.
struct WidokDRA {
    std::map<QString, QString> teksty;
    bool zpchr = false;
    bool kedu = false;
    QString dzial;
};

// Opens (reopens) the whole table in `rs`, sorted "ROKMIES, ID_DEKL".
void OtworzZUS(db::Database& db, db::Recordset& rs);
// The labels of every row, in the recordset's order.
QStringList EtykietyDRA(db::Recordset& rs);
// The key of the row a label names, nullopt when it names none (a label that is not eight
// characters long names none).
std::optional<KluczDRA> ZnajdzDRA(const db::Recordset& rs, const QString& etykieta);
// Whether the file holds the declaration `k` (one keyed read).
bool IstniejeDRA(db::Database& db, const KluczDRA& k);
// The row of `k` as the boxes show it; nullopt when there is no such row. A Null shows as
// an empty text, 0 or "0,00" by the field's kind.
std::optional<WidokDRA> CzytajDRA(db::Recordset& rs, const KluczDRA& k);

// The leave rule of the number and amount boxes: a text that is not a number (with a
// decimal comma; an empty text is none) becomes "0".
QString CzyKwota(const QString& tekst);
// The leave rule of txtTermin: anything but "1", "2" or "3" becomes "0".
QString SprawdzTermin(const QString& tekst);

// A whole number from `od` to `do_` typed into a box (the numeric test with the decimal
// comma, without an exponent; "3", "03", " 3" and "3,0" give 3); nullopt for anything else
// ("", "1O", "3,5", "1e1", "13" for 1 to 12).
std::optional<int> LiczbaCalkowita(const QString& tekst, int od, int do_);

// The key the year, month and number boxes give: the year a whole number from 1900 to 9999,
// the month from 1 to 12, the number from 0 to 99; "2002", "3", "1" give "200203", "01".
// nullopt otherwise.
std::optional<KluczDRA> KluczZTekstow(const QString& rok, const QString& miesiac, const QString& numer);

enum class Zapis {
    Zapisano,
    ZlyKlucz,   // the year, month or number is not valid: nothing written
    Duplikat,   // another row holds the new key: nothing written
    BrakWiersza // the shown row is gone: nothing written
};
struct WynikZapisu {
    Zapis status = Zapis::Zapisano;
    KluczDRA klucz; // the row's key once saved
};

// Stores the boxes into the row of `pokazany` and sends it. A number beyond the money range
// throws common::MoneyRangeError and nothing is written. A column whose boxes the window
// left as it showed them (`jakPokazane`, asked by the column's name, "Frprc"; the key by
// ROKMIES and ID_DEKL, the flags by zpchr and kedu) is no change of the clerk's: written only
// where the file still holds what was read (db::Write::IfStillAsRead), never refused; every
// other field is checked (db::DataError::conflict when the file holds it otherwise than
// read, nothing written). Without `jakPokazane` every field is checked.
WynikZapisu ZapiszDRA(db::Recordset& rs, const KluczDRA& pokazany, const WidokDRA& w,
                      const std::function<bool(const QString& kolumna)>& jakPokazane = {});
// Deletes the row of `k` and sends the deletion; false when there is no such row.
bool UsunDRA(db::Recordset& rs, const KluczDRA& k);

} // namespace zus
