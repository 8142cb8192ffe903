#pragma once
// The tables of the tax forms, for the program's full schema list.
#include "db/Schema.h"

#include <vector>

namespace tax {

// PIT4, the register of PIT-4 declarations: 21 header fields (Rok .. kraj) at ordinals
// 0-20, the rows of the form at 21-84 (rows 1-8: nr_p_k, przy_k, kup_k, pob_zal_k,
// ubzdr_pobk, ubzdr_odlk; rows 10-17: nr_p_k, pob_zal_k), then the rest of the payer's
// address (woj .. poczta). Unique on (Rok, Mies, id_dekl).
// PIT11, the working record of PIT-11 (Pit11.h): 36 header fields at ordinals 0-35, the
// income rows 1-10 at 36-75 (przy_k, kup_k, dochod_k, pob_zal_k), then przy_1a, kup_1a,
// Skladki, skl_pob, skl_odl, pitrtak, pitrnie, Imie, Nazw, data_wyp.
// PIT40, the working record of PIT-40 (Pit40.h), in the order of the form: the year, the
// payer, the taxpayer, the marks, the income rows (1: prz1, kuz1, doch1, zal1; 1a: prz1a,
// kuz1a; 2-5 without costs; 6-8 with costs), the deductions and the tax, the settlement
// and the signature.
// PIT8B, the working record of PIT-8B (Pit8B.h): Nip, Rok, adresus, the payer-kind marks,
// the payer's name and address, the taxpayer (nippodat .. pocztap) at ordinals 0-29, the
// rows przy1-8, kuz1/3/5/7, doch1-8, zal1-8 at 30-57, then termwpl, PobZal, ubemre, ubpob,
// ubodl, pitrtak, pitrnie, oswimie, oswnaz, oswdata.
std::vector<db::TableDef> schemaTables();

} // namespace tax
