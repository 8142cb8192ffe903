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

// The person's section (25 lines) for his rows of the month open in ctx's payroll
// recordsets; the number of days for RNA. nullopt, after the message, when the month or
// his rows are not found (`miesiacJest` false: "Nie odnaleziono miesiąca 3.2002").
std::optional<int> DaneUbezpieczonegoRCA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r, int prcId,
                                         bool miesiacJest);

// The five identification lines of a person (surname and first name as given, the
// identifier type and identifier, the insurance title), for the section and for RZA/RSA.
void IdentyfikacjaUbezpieczonego(db::Database& db, PlikKEDU& plik, int prcId, const QString& nazwisko,
                                 const QString& imie);

void DokumentRCA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r);
void DokumentRNA(core::AppContext& ctx, PlikKEDU& plik, const RaportKEDU& r);

// The filling-date block OPLR that closes every settlement report.
void BlokOPLR(PlikKEDU& plik);

// The persons a report covers: the one chosen (when in the employee records) or everybody
// with a payroll row of the month, ascending. Opens the month once; `miesiacJest` tells
// whether the month is in the register.
std::vector<int> OsobyRaportu(core::AppContext& ctx, const RaportKEDU& r, bool& miesiacJest);

} // namespace zus
