#pragma once
// The monthly name-by-name settlement reports RCA and RNA of the KEDU file, and the
// insured person's section at the head of their person blocks. The payroll month is read
// once per document, only the columns the document writes (core::OdczytMiesiacaPlac), and
// each person's rows are taken from it by number; the employee's own data are read by his
// number.
#include "zus/kedu/EksportKEDU.h"

#include <optional>
#include <span>

namespace core {
struct AppContext;
class OdczytMiesiacaPlac;
class WierszPlac;
} // namespace core

namespace zus {

// The person's section (25 lines) from his rows of the month (WierszeOsoby, at least one;
// named from the first); gives his number of days for RNA.
int DaneUbezpieczonegoRCA(core::AppContext& ctx, PlikKEDU& plik, int prcId, std::span<const core::WierszPlac> wiersze);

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

// The person's payroll rows of the month read, in order of list; none after the message
// ("Nie odnaleziono miesiąca 3.2002", "Nie odnaleziono osoby o numerze 7 na liscie plac !").
std::span<const core::WierszPlac> WierszeOsoby(core::AppContext& ctx, const RaportKEDU& r,
                                               const core::OdczytMiesiacaPlac& miesiac, int prcId);

// The filling-date block OPLR that closes every settlement report.
void BlokOPLR(PlikKEDU& plik);

// The persons a report covers: the one chosen (when in the employee records) or everybody
// with a payroll row of the month read, ascending (`tylkoRZA`: whose record names RZA).
std::vector<int> OsobyRaportu(core::AppContext& ctx, const RaportKEDU& r, const core::OdczytMiesiacaPlac& miesiac,
                              bool tylkoRZA = false);

} // namespace zus
