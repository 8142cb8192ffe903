#pragma once
// A new PIT-4 declaration, computed from the payroll rows of its own month: the key comes
// from the new-declaration dialog, a key already in the register is refused, the month's
// PLA rows joined with their PLB rows (same PRC_ID and LISTA, every list of the month)
// give row 1 of the form's income sources, the payer, address, tax office and signing
// person come from the settings, and the declaration is stored in one statement.
//
// Row 1 of a month's rows summed (exact money, nothing rounded):
//   przy_1     the number of distinct employees
//   kup_1      Σ (Brutto − Feprc − Frprc − FcPrc)
//   pob_zal_1  Σ Podatek: the advances withheld (after the relief and the deducted
//              health contribution), as PIT-11 sums them; the form's totals add the
//              advance columns only, so the amount to pay equals what the lists' tax
//              transfer orders send to the tax office
//   ubzdr_pob1 = ubzdr_odl1 = Σ Ubzdr
// A PLA row without its PLB row adds nothing and is not counted; it is handed back so that
// the caller reports it ("CRITICAL ERROR !!! Brak rekordu PLB") once the declaration is
// stored.
#include "common/Currency.h"
#include "core/month/DostepPlac.h"
#include "tax/Pit4.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace config {
struct Stale;
}
namespace db {
class Database;
}
namespace ui {
class Dialogs;
}

namespace tax {

enum class StanMiesiaca {
    Wiersze,         // the month is registered and its PLA table has rows
    BrakMiesiaca,    // PLACE, PLACEN or PLACEK has no row of the month
    BrakPracownikow, // registered, but its PLA table is empty
};

// A registered month whose table the file lacks or holds as anything but an ordinary table is
// refused naming the table (db::checkMonthTables, DataError), never summed as empty.

struct SumyMiesiaca {
    StanMiesiaca stan = StanMiesiaca::Wiersze;
    int przy = 0;
    Currency kup, pobZal, ubzdr;
    std::vector<core::BrakRekordu> braki; // PLA rows left out, in order of employee and list
};

SumyMiesiaca SumujMiesiac(db::Database& db, int rok, int mies);

// The new declaration's fields: the key, the heading year and month as decimal texts
// ("2002", "3"), the list symbols as typed, row 1 from `sumy` (zero for an empty month),
// rows 2-8 and 10-17 their numbers and zeros, the settings' texts, no dates but `Data`
// (`dzis`), an empty description and explanation, nothing paid.
RekordPIT4 NowaDeklaracja(const config::Stale& stale, const KluczPIT4& k, const QString& listy, const QDate& dzis,
                          const SumyMiesiaca& sumy);

// What the new-declaration dialog hands over: month and year 0 when it was cancelled.
struct DaneNowejPIT4 {
    int mies = 0;
    int rok = 0;
    int nr = 0;
    QString listy;
};

// The whole creation after the dialog: nothing for a cancelled dialog; the duplicate
// refusal (exclamation); the questions for a month not in the payroll register or without
// rows (No: nothing); then the declaration stored and each PLA row without PLB reported
// (critical). The key of the declaration stored, nullopt when none was.
std::optional<KluczPIT4> UtworzDeklaracje(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                          const QDate& dzis, const DaneNowejPIT4& dane);

} // namespace tax
