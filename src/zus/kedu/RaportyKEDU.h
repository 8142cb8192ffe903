#pragma once
// The monthly name-by-name settlement reports RCA and RNA of the KEDU file, and the
// insured person's section at the head of their person blocks. The payroll month is read
// once per document, only the columns the document writes (core::OdczytMiesiacaPlac), and
// each person's rows are taken from it by number; the employees' own columns are read once
// per document too (DaneOsobKEDU). A document is read inside one read transaction.
#include "core/month/DostepPlac.h"
#include "zus/kedu/EksportKEDU.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace core {
struct AppContext;
} // namespace core

namespace zus {

// The employee columns a report writes for each of its persons: the identifiers (PRACDP),
// the insurance title (PRACZUS) and, for RCA and RNA, the working time (PRACPR). Read once
// per document, each table walked once in order of number (one keyed read for a report of
// one person); a person missing from a table has none of its values. The texts are kept in
// one buffer, each value as its text (no value: ""), and each person's values as their
// places in it: ten thousand persons fill well under a megabyte.
class DaneOsobKEDU {
public:
    struct Osoba {
        QStringView pesel, nip, dowodSer, dowodNr; // PRACDP
        QStringView kodTytUb, emerRent, stNiespr;  // PRACZUS
        std::int64_t etat = 0, etat2 = 0;          // PRACPR (0 without a row)
    };
    // `osoby`: the persons' numbers, ascending.
    DaneOsobKEDU(db::Database& db, const std::vector<int>& osoby, bool etaty);
    DaneOsobKEDU(const DaneOsobKEDU&) = delete;
    DaneOsobKEDU& operator=(const DaneOsobKEDU&) = delete;
    // The person's values, viewing this object's texts; an empty one for a person not given.
    Osoba operator()(int prcId) const;

private:
    struct Miejsce {
        std::uint32_t od = 0, ile = 0; // a text's start in teksty_ and its length
    };
    struct Zapis {
        std::array<Miejsce, 7> teksty; // in the order of Osoba's texts
        std::int64_t etat = 0, etat2 = 0;
    };
    std::vector<int> osoby_;
    std::vector<Zapis> dane_;
    QString teksty_;
};

// The month's columns the report documents write, looked up once per document in its
// month read; those the document did not read are no columns.
struct KolumnyKEDU {
    explicit KolumnyKEDU(const core::OdczytMiesiacaPlac& miesiac);
    // PLA
    core::KolumnaPlac naz, imie, brutto, ilZRodz, ilZPiel, dnRo, dnSo, dnNi, ilZPor, ilZPog, ilSPogch, ilSReh, ilZRehch;
    // PLB
    core::KolumnaPlac feprc, frprc, fcprc, ubzdr, feprd, frprd, fwprd, ppe, zusPpe, dniUwyp, dnUok, dnUopdzi;
    // PLS: SP_1..SP_30 and SM_1..SM_15; PLD: SOD_1..SOD_30, SDO_1..SDO_30 (element 0 unused)
    std::array<core::KolumnaPlac, 31> sp, sod, sdo;
    std::array<core::KolumnaPlac, 16> sm;
};

// The person's section (25 lines) from his rows of the month (WierszeOsoby, at least one;
// named from the first) by the month read's columns `k`; gives his number of days for RNA.
int DaneUbezpieczonegoRCA(core::AppContext& ctx, PlikKEDU& plik, const DaneOsobKEDU::Osoba& osoba,
                          std::span<const core::WierszPlac> wiersze, const KolumnyKEDU& k);

// The five identification lines of a person (surname and first name as given, the
// identifier type and identifier, the insurance title), for the section and for RZA/RSA.
void IdentyfikacjaUbezpieczonego(PlikKEDU& plik, const DaneOsobKEDU::Osoba& osoba, QStringView nazwisko,
                                 QStringView imie);
inline void IdentyfikacjaUbezpieczonego(PlikKEDU& plik, const DaneOsobKEDU::Osoba& osoba, const QString& nazwisko,
                                        const QString& imie)
{
    IdentyfikacjaUbezpieczonego(plik, osoba, QStringView(nazwisko), QStringView(imie));
}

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
