#pragma once
// Who the employee picker lists. The picker reads the employee tables itself, so the shared
// recordsets stay where they are: the personal data of PRACDP in number order, each with
// the flags and department of his PRACPR row (first row of his number) and the notes of
// his PRACINF row.
#include <QString>
#include <vector>

namespace db {
class Database;
}
namespace ui {
class Dialogs;
}

namespace core {

struct OsobaWyboru {
    int prcId = 0;
    QString naz;   // surname (PRACDP.Naz)
    QString imie;  // first name (PRACDP.Imie_1)
    QString dzial; // department (PRACPR.dzial), as stored
    QString opis;  // notes (PRACINF.inf_opis); "" without a PRACINF row
};

// The selection rule over the flags of one PRACPR row (compared upper-cased). Mode 1:
// everybody whose Zwoln is "N". Any other mode is a bit mask over people whose Zwoln is
// "N": 2 umowa_zlec "T", 4 umowa_o_dz "T", 8 honorarium "T", 1 (with other bits) all
// three "N". An empty or missing Zwoln is never "N".
bool NaLiscieWyboru(int tryb, const QString& zwoln, const QString& umowaZlec, const QString& umowaODzielo,
                    const QString& honorarium);

// The people listed in mode `tryb`, in number order. One without a PRACPR row is never
// listed (his dismissal flag is unknown).
std::vector<OsobaWyboru> OsobyDoWyboru(db::Database& db, int tryb);

// Of the people `numery`, those the file no longer holds (another desk removed them since the
// list was read), in the order given (core::WierszeWPliku, the rule of core::JestWPliku).
std::vector<int> UsunieciZPliku(db::Database& db, const std::vector<int>& numery);

// Whether the file still holds person `prc`, chosen before more dialogs ran (a year, a period,
// the questions of a printout), asked once they are answered, just before what he was chosen
// for opens, prints or is written. One another desk removed meanwhile is told in the sentence
// of a removed record (core/WierszListy.h), "Rekord pracownika nr 7 został usunięty przez
// innego użytkownika.", and false is returned; so is a failure to read, reported.
bool PracownikWPliku(ui::Dialogs& dialogs, db::Database& db, int prc);

// The information shown instead of an empty list: "Brak pracowników na liście." and the
// like for modes 2, 4 and 8.
QString KomunikatPustejListy(int tryb);

// The rows that "&Zaznacz dział" selects: those whose department, upper-cased, equals
// `szukany` upper-cased, exactly (no trimming, no partial match).
std::vector<bool> WierszeDzialu(const std::vector<QString>& dzialy, const QString& szukany);

} // namespace core
