#pragma once
// Paying the contracts of the three registers: which contracts a printed transfer, a range of
// transfers, the tax transfers and the Multicash file of contracts of mandate take, in which
// order, and the texts each register uses. The selections read the table through a query of
// their own (the register's recordset does not move); only contracts with an amount to pay
// by transfer (`przelewem` > 0) are ever paid. Dates of a range compare as dates, both ends
// included; a contract without the date asked for matches no range.
#include "contracts/Umowy.h"

#include "common/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace contracts {

// The texts of the payments of one register.
struct TekstyPlatnosci {
    QString tytulUmowy;   // title proposed for the shown contract's transfer
    QString tytulZakresu; // for the transfers of a range
    QString brakWZakresie;
    QString brakPodatku;
};
TekstyPlatnosci TekstyPlatnosciRejestru(Rodzaj r);

// One contract as the payments read it.
struct UmowaPlatna {
    int id = 0;
    int prcId = 0;
    Currency przelewem;
    Currency podatek;
    int usId = 0; // 0 also for a Null office
    QDate dataZaw;
    QString nazwisko;
};

// Contract `id` as last saved; nullopt when it is not in the table.
std::optional<UmowaPlatna> UmowaDoPrzelewu(db::Database& db, const OpisRejestru& o, int id);

enum class WgDaty { Zawarcia, Wyplaty };
// The contracts with `przelewem` > 0 whose contract date (or payout date) lies in [od, do],
// ascending by id.
std::vector<UmowaPlatna> UmowyWZakresie(db::Database& db, const OpisRejestru& o, WgDaty wg, const QDate& od,
                                        const QDate& do_);

// The tax of the selected contracts per tax office, offices in the order each first occurs,
// with only the offices whose sum is above 0; contracts without an office (us_id Null or 0)
// are set apart, their tax is not sent.
struct PodatekUrzedu {
    int usId = 0;
    Currency suma;
};
struct PodzialPodatku {
    std::vector<PodatekUrzedu> urzedy;
    std::vector<UmowaPlatna> bezUrzedu;
};
PodzialPodatku PodatkiUrzedow(const std::vector<UmowaPlatna>& umowy);

// The contracts of mandate a Multicash file of package `paczka` and payment date
// `dataPlatnosci` pays: not sent (the flag in capitals is not "T"), of that package, with an
// amount to pay and that payout date; a Null flag, package or date matches nothing.
// Ascending by id.
std::vector<UmowaPlatna> UmowyDoMCS(db::Database& db, int paczka, const QDate& dataPlatnosci);

// Marks contracts `ids` of `rs` (open on UZL) as sent ("T") by their key and sends them. The
// caller holds the transaction.
void OznaczWyslane(db::Recordset& rs, const std::vector<int>& ids);

// A message listing contracts, one line each after the heading: the contract date
// dd-mm-yyyy and the surname in capitals ("26-02-2002 KOWALSKI").
QString ListaUmowKomunikat(const QString& naglowek, const std::vector<UmowaPlatna>& umowy);

} // namespace contracts
