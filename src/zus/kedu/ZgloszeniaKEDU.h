#pragma once
// The registration documents of the KEDU file: the insured person's registration and changes
// (ZUA, ZZA), his identification change (ZIUA) and deregistration (ZWUA), his family members
// (ZCNA with their own address, ZCZA at his), and the payer's own registration (ZPA, ZFA),
// bank accounts (ZBA) and business addresses (ZAA). Each document reads its rows by key
// (the employee by his number, the members, accounts and addresses by the keys the run
// hands it) and the payer's settings as they are at the time of writing; it writes whole
// lines through the file's frame and adds 1 to the document count, or writes nothing at all.
// The only database change is ZAA's: the addresses it reported get the code "0", through the
// run's after-commit step, so a file that is not written changes nothing.
#include "zus/kedu/PlikKEDU.h"

#include <QString>
#include <vector>

namespace config {
struct Stale;
}
namespace db {
class Database;
}

namespace zus {

// The name of a regional health fund ("07R" -> "MAZOWIECKA RKCH"); the code is upper-cased
// but not trimmed, so "07R " and an unknown code give the empty text.
QString NazwaKasyChorych(const QString& kod);

// Person documents: nothing when the employee is not in PRACDP, PRACPR and PRACZUS, or when
// his option for the document is not one of its codes (oi_zua 1-4, oi_zza 1-3, oi_ziua 1-2,
// zus_zwua 1-4).
void DokumentZUA(PlikKEDU& plik, db::Database& db, int prcId);
void DokumentZZA(PlikKEDU& plik, db::Database& db, int prcId);
void DokumentZIUA(PlikKEDU& plik, db::Database& db, int prcId);
void DokumentZWUA(PlikKEDU& plik, db::Database& db, int prcId);

// One document with a member block per ROD_ID of `rodziny`, in that order (the run gives
// those of one action, ascending); nothing when the employee is not found.
void DokumentZCNA(PlikKEDU& plik, db::Database& db, int prcId, const std::vector<int>& rodziny);
void DokumentZCZA(PlikKEDU& plik, db::Database& db, int prcId, const std::vector<int>& rodziny);

// Payer documents. ZPA and ZFA with a kind outside 1-3 write nothing; their last block
// gives the numbers of accounts and addresses this file reported before them.
void DokumentZPA(PlikKEDU& plik, const config::Stale& stale, int rodzaj);
void DokumentZFA(PlikKEDU& plik, const config::Stale& stale, int rodzaj);
// One entry per account KONTA.Nr / address M_PRACY.MP_ID given, in that order. ZAA asks the
// run to set zza of each address it wrote to "0" once the file is in place.
void DokumentZBA(PlikKEDU& plik, db::Database& db, const std::vector<int>& konta);
void DokumentZAA(PlikKEDU& plik, db::Database& db, const std::vector<int>& adresy);

// The message shown when the file is in place but the addresses' codes could not be reset.
extern const QString BladZerowaniaZAA;

} // namespace zus
