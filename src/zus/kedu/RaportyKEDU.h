#pragma once
// The monthly name-by-name settlement reports RCA and RNA of the KEDU file, and the
// insured person's section at the head of their person blocks. The payroll month is opened
// once per document and each person's rows are found by key; the employee's own data are
// read by his number.
#include "zus/kedu/EksportKEDU.h"

#include <optional>

namespace core {
struct AppContext;
}

namespace zus {

// The person's section (25 lines) from his rows of the month open in ctx's payroll
// recordsets, which stand on his first row (PierwszyWiersz); gives his number of days for
// RNA.
int DaneUbezpieczonegoRCA(core::AppContext& ctx, PlikKEDU& plik, int prcId);

// The five identification lines of a person (surname and first name as given, the
// identifier type and identifier, the insurance title), for the section and for RZA/RSA.
void IdentyfikacjaUbezpieczonego(db::Database& db, PlikKEDU& plik, int prcId, const QString& nazwisko,
                                 const QString& imie);

void DokumentRCA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r);
void DokumentRNA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r);
// RZA: one block per person (health base and contribution, with the contracts of mandate
// paid in the report's period); RSA: one block per benefit or break component. For every
// employee, only those whose record names RZA (rza 1 or 2).
void DokumentRZA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r);
void DokumentRSA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r);

// The person's first payroll row of the month open in ctx; false after the message
// ("Nie odnaleziono miesiąca 3.2002", "Nie odnaleziono osoby o numerze 7 na liscie plac !").
bool PierwszyWiersz(core::AppContext& ctx, const RaportKEDU& r, int prcId, bool miesiacJest);

// The filling-date block OPLR that closes every settlement report.
void BlokOPLR(PlikKEDU& plik);

// The persons a report covers: the one chosen (when in the employee records) or everybody
// with a payroll row of the month, ascending (`tylkoRZA`: whose record names RZA). Opens the
// month once; `miesiacJest` tells whether the month is in the register.
std::vector<int> OsobyRaportu(core::AppContext& ctx, const RaportKEDU& r, bool& miesiacJest, bool tylkoRZA = false);

} // namespace zus
