#pragma once
// The numbered program settings in memory: one variable per setting of table `KON`,
// filled once at start by WczytajStale, read by every subsystem under these names, changed
// only by the program-constants window (and settings 550-553 by the PIT-40 window) and
// written back by ZapiszStale (modKonfig.h). The comment above each variable gives its
// setting number. Lists have a fixed number of elements, indexed from 0; a group of
// consecutive settings is one array whose element k is the group's first setting + k.
// Settings 998 and 999 have no variable here: their users read and write them with
// PobierzStala and ZapiszStala.
//
// A default-constructed Stale holds zeros, empty texts, "no" and no dates, as before the
// start-up loads it; UstawDomyslne (Katalog.h) gives it the catalogue defaults instead.
#include "common/Currency.h"
#include "config/Wartosc.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace config {

struct Stale {
    // 0: version stamp, written once into an empty table; loaded, never saved, used nowhere else
    QString WersjaBazy;
    // 1: number of the plus component that is base pay (0-30, 0 = none)
    std::int16_t NrSklPlacaZas = 0;
    // 2: number of the plus component that is the percentage bonus (0-30, 0 = none)
    std::int16_t NrSklPremiaProc = 0;
    // 3: number of the plus component that is the 13th salary (0-30, 0 = none)
    std::int16_t NrSkl13 = 0;
    // 4: pension-fund rate paid by the employer, %
    Currency StawkaFEPrd;
    // 5: disability-fund rate paid by the employer, %
    Currency StawkaFRPrd;
    // 6: accident-fund rate paid by the employer, %
    Currency StawkaFWPrd;
    // 7: social-insurance base (zł) up to which the pension and disability funds are charged
    Currency KwotaFEFR;
    // 20: pension-fund rate proposed for a new employee, %
    Currency StawkaPodpFE;
    // 21: disability-fund rate proposed for a new employee, %
    Currency StawkaPodpFR;
    // 22: sickness-fund rate proposed for a new employee, %
    Currency StawkaPodpFC;
    // 23: labour-fund rate proposed for a new employee, %
    Currency StawkaPodpFP;
    // 24: guaranteed-benefits-fund rate proposed for a new employee, %
    Currency StawkaPodpFGSP;
    // 25: health-insurance rate proposed for a new employee, %
    Currency StawkaPodpUBZD;
    // 40: income threshold between tax groups 1 and 2 (zł)
    Currency GranicaG12;
    // 41: income threshold between tax groups 2 and 3 (zł)
    Currency GranicaG23;
    // 42: tax rate of group 1, %
    Currency PodatekG1;
    // 43: tax rate of group 2, %
    Currency PodatekG2;
    // 44: tax rate of group 3, %
    Currency PodatekG3;
    // 60: digits after the decimal comma of the tax advance
    std::int16_t ZaokZal = 0;
    // 61: the same for the tax base
    std::int16_t ZaokPod = 0;
    // 62: the same for the amount to pay
    std::int16_t ZaokWyp = 0;
    // 63: annual amount reducing the tax advance (zł)
    Currency KwotaZmniejszajaca;
    // 64: grossing-up index
    Currency WskUbruttowienia;
    // 65: block further grossing-up of pay
    bool BlokujUbruttowienie = false;
    // 66: rate limiting the reduction of the ZUS base under an employee pension plan (PPE)
    Currency StawkaPomPPE;
    // 67: registration of worked days on
    bool AktRejPrzepDni = false;
    // 68: piece-rate system on
    bool AktSystAk = false;
    // 69: several payroll lists in a month
    bool AktOpWieluList = false;
    // 70: check of PPE deductions on
    bool AktKontrOdpPPE = false;
    // 71: ask about deducting the PPE contribution from pay
    bool PytanieOPPE = false;
    // 72: ask about computing contributions and tax in the payroll
    bool PytanieOLiczSkl = false;
    // 73: how the monthly average is recomputed: 0 "SumaSkładników / ( 30 - IleDniL4 ) * 30", 1 "SumaSkładników / DniPrzepracowane * DniZObowiązkuPracy", 2 own formula (74)
    std::int16_t SposobPrzelSr = 0;
    // 74: own formula for option 2 of 73
    QString WzorSposPrzelSr;
    // 90: contracts of mandate module on
    bool AktywneUmowyZlecenia = false;
    // 91: contracts for specific work module on
    bool AktywneUmowyODzielo = false;
    // 92: fees module on
    bool AktywneHonoraria = false;
    // 100: sick-pay percentage (proposed for a new sick-leave entry)
    Currency StProcL4;
    // 101: months of gross pay averaged for sick pay
    std::int16_t MiesSrBrL4 = 0;
    // 102: days of sick leave paid by the employer
    std::int16_t DniL4Pracodawcy = 0;
    // 103: days of sick leave after which the limit of reduced-pay sick leave is reported
    std::int16_t DniKomunikatL4 = 0;
    // 104: component numbers of sick pay paid by the employer
    std::array<std::int16_t, 4> SklL4Prd{};
    // 105: component numbers of sickness benefit paid by ZUS
    std::array<std::int16_t, 4> SklL4ZUS{};
    // 106: base pay during sick leave: 0 "( StawkaZasadnicza / 30 ) * (30 - IleDniL4 )", 1 "( 30 - IleDniL4 ) * ( ŚredniaBrutto / 30 )", 2 "StawkaZasadnicza / DniRoboczychWMiesiącu * DniPrzepracowanych", 3 own formula (109)
    std::int16_t SposobStZasL4 = 0;
    // 107: component numbers summed for the sick-pay average
    std::array<std::int16_t, 20> SklSrL4{};
    // 108: expression applied when the sick-pay average is computed
    QString RownSrL4;
    // 109: own formula for option 3 of 106
    QString WzorStZasL4;
    // 150: component numbers of the three piece-rate groups (0-30, 0 = none)
    std::array<std::int16_t, 3> NrAKS{};
    // 151: names of the three piece-rate groups (also shown in `labNazAKS`)
    std::array<QString, 3> NazwaAKS{};
    // 152: piece-rate formula for working days, per group
    std::array<QString, 3> RowAKRob{};
    // 153: piece-rate formula for Saturdays, per group
    std::array<QString, 3> RowAKSob{};
    // 154: piece-rate formula for Sundays, per group
    std::array<QString, 3> RowAKNie{};
    // 200: working Saturdays count as leave days
    bool WliczSobDoUrl = false;
    // 201: separate days-off calendars per employee
    bool OsobHarPrac = false;
    // 202: months averaged for the daily rate of leave pay
    std::int16_t ZIluMSrDn = 0;
    // 203: number of the component that is leave pay
    std::int16_t SklUrl = 0;
    // 204: base pay during leave: 0 "StawkaZasadnicza / IleDniRoboczych * IleDniPrzepracowanych", 1 own formula (205)
    std::int16_t SposobStZasUrl = 0;
    // 205: own formula for option 1 of 204
    QString WzorUrl;
    // 206: component numbers summed for the daily average of leave pay
    std::array<std::int16_t, 20> SklSumDoSrUrl{};
    // 207: component numbers recomputed after leave pay is computed
    std::array<std::int16_t, 20> SklPrzelUrl{};
    // 208: four further leave-pay component numbers (on the row of 203)
    std::array<std::int16_t, 4> SklUrlz{};
    // 210-219, element k is setting 210 + k
    //   [0] attendance-card symbol of a working day
    //   [1] attendance-card symbol of a day off
    //   [2] attendance-card symbol of a day of sick leave (L4)
    //   [3] attendance-card symbol of a day of annual leave
    //   [4] attendance-card symbol of a day of unpaid leave
    //   [5] attendance-card symbol of a day of occasional leave
    //   [6] attendance-card symbol of a day of other leave
    //   [7] attendance-card symbol of a day of child-care leave
    //   [8] attendance-card symbol of a day of care leave
    //   [9] attendance-card symbol of a day of other break
    std::array<QString, 10> SymbolKarty;
    // 250: overtime registration and calculation on
    bool AktRejNadg = false;
    // 251: overtime registered per day (off: per group)
    bool SzczegRejNadg = false;
    // 252: component numbers of the seven overtime groups (0-30, 0 = none)
    std::array<std::int16_t, 7> NrNGS{};
    // 253: names of the seven overtime groups (also shown in `labNazNGS`)
    std::array<QString, 7> NazwaNGS{};
    // 254: overtime rate formula for working days, element k for group k+1 (per-day registration)
    std::array<QString, 3> RowNGRob{};
    // 255: the same for Saturdays
    std::array<QString, 3> RowNGSob{};
    // 256: the same for Sundays
    std::array<QString, 3> RowNGNie{};
    // 257: overtime rate formula of each of the seven groups (registration per group)
    std::array<QString, 7> RowNG4{};
    // 300-310, element k is setting 300 + k
    //   [0] employer name, line 1
    //   [1] employer name, line 2
    //   [2] employer short name
    //   [3] employer postcode and town
    //   [4] employer street
    //   [5] employer telephone
    //   [6] employer tax number (NIP)
    //   [7] employer REGON number
    //   [8] employer activity code (EKD)
    //   [9] employer bank
    //   [10] employer bank account
    std::array<QString, 11> DaneFirmy;
    // 311-319, element k is setting 311 + k
    //   [0] payer as a natural person: surname
    //   [1] first name
    //   [2] second name
    //   [3] citizenship
    //   [4] date of birth (date)
    //   [5] town of birth
    //   [6] identity card series
    //   [7] identity card number
    //   [8] PESEL number
    std::array<Wartosc, 9> DanePlatnikaOsoby{Wartosc(QString()), Wartosc(QString()), Wartosc(QString()),
                                             Wartosc(QString()), Wartosc(),          Wartosc(QString()),
                                             Wartosc(QString()), Wartosc(QString()), Wartosc(QString())};
    // 330-340, element k is setting 330 + k
    //   [0] payer seat address: postcode
    //   [1] seat: town
    //   [2] seat: commune
    //   [3] seat: street
    //   [4] seat: house number
    //   [5] seat: flat number
    //   [6] seat: post-office box
    //   [7] seat: telephone for teletransmission
    //   [8] seat: telephone
    //   [9] seat: fax
    //   [10] seat: e-mail
    std::array<QString, 11> AdresSiedziby;
    // 350-360, element k is setting 350 + k
    //   [0] payer residence address: postcode
    //   [1] residence: town
    //   [2] residence: commune
    //   [3] residence: street
    //   [4] residence: house number
    //   [5] residence: flat number
    //   [6] residence: post-office box
    //   [7] residence: telephone for teletransmission
    //   [8] residence: telephone
    //   [9] residence: fax
    //   [10] residence: e-mail
    std::array<QString, 11> AdresZamieszkania;
    // 370-379, element k is setting 370 + k
    //   [0] payer correspondence address: postcode
    //   [1] correspondence: town
    //   [2] correspondence: street
    //   [3] correspondence: house number
    //   [4] correspondence: flat number
    //   [5] correspondence: post-office box
    //   [6] correspondence: telephone for teletransmission
    //   [7] correspondence: telephone
    //   [8] correspondence: fax
    //   [9] correspondence: e-mail
    std::array<QString, 10> AdresKorespondencji;
    // 400: code of the title to non-agricultural activity
    QString PozarolDzialKod;
    // 401: name of the founding body
    QString NazwaOrgZal;
    // 402: payer is a budget unit
    bool CzyJedBud = false;
    // 403: payer is subject to entry in a register
    bool CzyPodlWpisDoRej = false;
    // 404: date the duty to pay social-insurance contributions arose
    std::optional<QDate> DataPowstObowOplSkl;
    // 405: date the activity started
    std::optional<QDate> DataRozpWykDzial;
    // 406: payer has sheltered-employment (Z.P.CHR.) status
    bool CzyStatusZPCHR = false;
    // 407: date that status was granted
    std::optional<QDate> DataOtrzymZPCHR;
    // 408: date that status was lost
    std::optional<QDate> DataUtrataZPCHR;
    // 409-411, element k is setting 409 + k
    //   [0] accounting office: NIP
    //   [1] accounting office: REGON
    //   [2] accounting office: short name
    std::array<QString, 3> BiuroRach;
    // 412: component number reported as rehabilitation benefit in the DRA declaration
    std::int16_t NrSklSwiadRech = 0;
    // 413: component number reported as sickness benefit in the DRA declaration
    std::int16_t NrSklZasChor = 0;
    // 414: component number reported as care benefit in the DRA declaration
    std::int16_t NrSklZasOp = 0;
    // 415: component number reported as maternity benefit in the DRA declaration
    std::int16_t NrSklZasMac = 0;
    // 416: component number reported as childbirth benefit in the DRA declaration
    std::int16_t NrSklZasPor = 0;
    // 417: component number reported as compensatory benefit in the DRA declaration
    std::int16_t NrSklZasWyr = 0;
    // 418: component number reported as funeral benefit in the DRA declaration
    std::int16_t NrSklZasPog = 0;
    // 419: component number reported as family benefit in the DRA declaration
    std::int16_t NrSklZasRodz = 0;
    // 420: component number reported as nursing benefit in the DRA declaration
    std::int16_t NrSklZasPiel = 0;
    // 421: component number reported as child-raising benefit in the DRA declaration
    std::int16_t NrSklZasWych = 0;
    // 422: component numbers of benefits paid from sickness insurance (DRA)
    std::array<std::int16_t, 5> NrSklFC{};
    // 423: component numbers of benefits paid from accident insurance (DRA)
    std::array<std::int16_t, 5> NrSklFW{};
    // 424: component numbers of benefits paid from the state budget (DRA)
    std::array<std::int16_t, 5> NrSklBP{};
    // 425: folder proposed when KEDU files are copied
    QString SciezkaKDU;
    // 500-509, element k is setting 500 + k
    //   [0] payer full name / surname and first name
    //   [1] payer short name / father's and mother's first names
    //   [2] payer tax number (NIP)
    //   [3] payer is a natural person (option 1) or not (option 0) (flag)
    //   [4] REGON, or PESEL of a natural person
    //   [5] date the activity started (natural person) (date)
    //   [6] name of the registering body
    //   [7] name of the register
    //   [8] date of registration (date)
    //   [9] number in the register
    std::array<Wartosc, 10> DanePlatnikaPIT{
        Wartosc(QString()), Wartosc(QString()), Wartosc(QString()), Wartosc(false), Wartosc(QString()),
        Wartosc(),          Wartosc(QString()), Wartosc(QString()), Wartosc(),      Wartosc(QString())};
    // 510-523, element k is setting 510 + k
    //   [0] payer address on tax forms: country
    //   [1] tax-form address: voivodeship
    //   [2] tax-form address: district
    //   [3] tax-form address: commune
    //   [4] tax-form address: town
    //   [5] tax-form address: street
    //   [6] tax-form address: house number
    //   [7] tax-form address: flat number
    //   [8] tax-form address: postcode
    //   [9] tax-form address: post office
    //   [10] tax-form address: post-office box
    //   [11] tax-form address: telephone
    //   [12] tax-form address: telex
    //   [13] tax-form address: fax
    std::array<QString, 14> AdresPlatnikaPIT;
    // 524: tax office name (PIT-4)
    QString PITUs;
    // 525: first name of the person who fills in the forms
    QString PITImie;
    // 526: surname of the person who fills in the forms
    QString PITNazw;
    // 527: period of employment from (PIT-11)
    std::optional<QDate> PITOkresOd;
    // 528: period of employment to (PIT-11)
    std::optional<QDate> PITOkresDo;
    // 529: monthly cost of obtaining income under art. 22 par. 2 (PIT-11)
    Currency PITKuz1;
    // 530: the same under art. 22 par. 2a
    Currency PITKuz2;
    // 531: the same under art. 22 par. 2 and 2a
    Currency PITKuz3;
    // 532: PIT-R attachment enclosed (PIT-11, PIT-8B)
    bool PITCzyPITr = false;
    // 550: numbers of up to four deductions of the PIT-40 calculation; shown and written only by the PIT-40 window
    std::array<std::int16_t, 4> OdliczeniaPIT40{};
    // 551: tax of the first bracket as a formula of the income variable "DOCH"; shown and written only by the PIT-40 window
    QString WzorPodatkuG1;
    // 552: the same for the second bracket, above setting 40
    QString WzorPodatkuG2;
    // 553: the same for the third bracket, above setting 41
    QString WzorPodatkuG3;
    // 600: Multicash transfer files on
    bool MCSAkt = false;
    // 601: ordering party name, part 1, in Multicash files
    QString MCSNazwa1;
    // 602: ordering party name, part 2
    QString MCSNazwa2;
    // 603: ordering party street
    QString MCSUlica;
    // 604: ordering party postcode and town
    QString MCSKod;
    // 605: folder for Multicash files
    QString MCSSciezka;
    // 650: print transfer orders without preview
    bool DrukPrzelBezPodgladu = false;
    // 651: print tax forms without preview
    bool DrukPITBezPodgladu = false;
    // 652: print all other printouts without preview
    bool DrukResztaBezPodgladu = false;
    // 660: banknote and coin denominations in zloty
    std::array<QString, 11> NominalyZl{};
    // 661: coin denominations in grosz
    std::array<QString, 11> NominalyGr{};
    // 662: town printed on documents as the town where they are issued
    QString MiastoDok;
    // 663: `US_ID` of the employer's tax office
    std::int16_t UsPlatnika = 0;
    // 700: ask about an archive copy when the program is closed
    bool PytajArch = false;
    // 701: archive root folder
    QString SciezkaArch;
};

} // namespace config
