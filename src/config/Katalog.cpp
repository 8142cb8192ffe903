#include "config/Katalog.h"

#include "config/modKonfig.h"

#include <algorithm>

namespace config {

namespace {

Cel celDla(std::int16_t& v) { return &v; }
Cel celDla(Currency& v) { return &v; }
Cel celDla(bool& v) { return &v; }
Cel celDla(QString& v) { return &v; }
Cel celDla(std::optional<QDate>& v) { return &v; }
Cel celDla(Wartosc& v) { return &v; }
template <std::size_t N>
Cel celDla(std::array<std::int16_t, N>& v)
{
    return std::span<std::int16_t>(v);
}
template <std::size_t N>
Cel celDla(std::array<QString, N>& v)
{
    return std::span<QString>(v);
}

// A variable of its own (scalar or list) and an element of a group.
template <auto M>
Cel zm(Stale& s)
{
    return celDla(s.*M);
}
template <auto M, int I>
Cel el(Stale& s)
{
    return celDla((s.*M)[I]);
}

} // namespace

const std::vector<Ustawienie>& katalog()
{
    static const std::vector<Ustawienie> rows = {
        {0, "WersjaBazy", -1, Rodzaj::T, 0, "", Obsluga::BezZapisu, zm<&Stale::WersjaBazy>},
        {1, "NrSklPlacaZas", -1, Rodzaj::W, 0, "1", Obsluga::Okno, zm<&Stale::NrSklPlacaZas>},
        {2, "NrSklPremiaProc", -1, Rodzaj::W, 0, "2", Obsluga::Okno, zm<&Stale::NrSklPremiaProc>},
        {3, "NrSkl13", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSkl13>},
        {4, "StawkaFEPrd", -1, Rodzaj::A, 0, "0,2", Obsluga::Okno, zm<&Stale::StawkaFEPrd>},
        {5, "StawkaFRPrd", -1, Rodzaj::A, 0, "1,2", Obsluga::Okno, zm<&Stale::StawkaFRPrd>},
        {6, "StawkaFWPrd", -1, Rodzaj::A, 0, "2,2", Obsluga::Okno, zm<&Stale::StawkaFWPrd>},
        {7, "KwotaFEFR", -1, Rodzaj::A, 0, "5000", Obsluga::Okno, zm<&Stale::KwotaFEFR>},
        {20, "StawkaPodpFE", -1, Rodzaj::A, 0, "9,76", Obsluga::Okno, zm<&Stale::StawkaPodpFE>},
        {21, "StawkaPodpFR", -1, Rodzaj::A, 0, "6,5", Obsluga::Okno, zm<&Stale::StawkaPodpFR>},
        {22, "StawkaPodpFC", -1, Rodzaj::A, 0, "2,45", Obsluga::Okno, zm<&Stale::StawkaPodpFC>},
        {23, "StawkaPodpFP", -1, Rodzaj::A, 0, "2,45", Obsluga::Okno, zm<&Stale::StawkaPodpFP>},
        {24, "StawkaPodpFGSP", -1, Rodzaj::A, 0, "0,08", Obsluga::Okno, zm<&Stale::StawkaPodpFGSP>},
        {25, "StawkaPodpUBZD", -1, Rodzaj::A, 0, "7,5", Obsluga::Okno, zm<&Stale::StawkaPodpUBZD>},
        {40, "GranicaG12", -1, Rodzaj::A, 0, "29624", Obsluga::Okno, zm<&Stale::GranicaG12>},
        {41, "GranicaG23", -1, Rodzaj::A, 0, "59248", Obsluga::Okno, zm<&Stale::GranicaG23>},
        {42, "PodatekG1", -1, Rodzaj::A, 0, "19", Obsluga::Okno, zm<&Stale::PodatekG1>},
        {43, "PodatekG2", -1, Rodzaj::A, 0, "30", Obsluga::Okno, zm<&Stale::PodatekG2>},
        {44, "PodatekG3", -1, Rodzaj::A, 0, "40", Obsluga::Okno, zm<&Stale::PodatekG3>},
        {60, "ZaokZal", -1, Rodzaj::W, 0, "1", Obsluga::Okno, zm<&Stale::ZaokZal>},
        {61, "ZaokPod", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::ZaokPod>},
        {62, "ZaokWyp", -1, Rodzaj::W, 0, "2", Obsluga::Okno, zm<&Stale::ZaokWyp>},
        {63, "KwotaZmniejszajaca", -1, Rodzaj::A, 0, "436,2", Obsluga::Okno, zm<&Stale::KwotaZmniejszajaca>},
        {64, "WskUbruttowienia", -1, Rodzaj::A, 0, "100", Obsluga::Okno, zm<&Stale::WskUbruttowienia>},
        {65, "BlokujUbruttowienie", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::BlokujUbruttowienie>},
        {66, "StawkaPomPPE", -1, Rodzaj::A, 0, "2", Obsluga::Okno, zm<&Stale::StawkaPomPPE>},
        {67, "AktRejPrzepDni", -1, Rodzaj::F, 0, "True", Obsluga::Okno, zm<&Stale::AktRejPrzepDni>},
        {68, "AktSystAk", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::AktSystAk>},
        {69, "AktOpWieluList", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::AktOpWieluList>},
        {70, "AktKontrOdpPPE", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::AktKontrOdpPPE>},
        {71, "PytanieOPPE", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::PytanieOPPE>},
        {72, "PytanieOLiczSkl", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::PytanieOLiczSkl>},
        {73, "SposobPrzelSr", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::SposobPrzelSr>},
        {74, "WzorSposPrzelSr", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::WzorSposPrzelSr>},
        {90, "AktywneUmowyZlecenia", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::AktywneUmowyZlecenia>},
        {91, "AktywneUmowyODzielo", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::AktywneUmowyODzielo>},
        {92, "AktywneHonoraria", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::AktywneHonoraria>},
        {100, "StProcL4", -1, Rodzaj::A, 0, "0", Obsluga::Okno, zm<&Stale::StProcL4>},
        {101, "MiesSrBrL4", -1, Rodzaj::W, 0, "3", Obsluga::Okno, zm<&Stale::MiesSrBrL4>},
        {102, "DniL4Pracodawcy", -1, Rodzaj::W, 0, "35", Obsluga::Okno, zm<&Stale::DniL4Pracodawcy>},
        {103, "DniKomunikatL4", -1, Rodzaj::W, 0, "35", Obsluga::Okno, zm<&Stale::DniKomunikatL4>},
        {104, "SklL4Prd", -1, Rodzaj::ListaW, 4, "", Obsluga::Okno, zm<&Stale::SklL4Prd>},
        {105, "SklL4ZUS", -1, Rodzaj::ListaW, 4, "", Obsluga::Okno, zm<&Stale::SklL4ZUS>},
        {106, "SposobStZasL4", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::SposobStZasL4>},
        {107, "SklSrL4", -1, Rodzaj::ListaW, 20, "", Obsluga::Okno, zm<&Stale::SklSrL4>},
        {108, "RownSrL4", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::RownSrL4>},
        {109, "WzorStZasL4", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::WzorStZasL4>},
        {150, "NrAKS", -1, Rodzaj::ListaW, 3, "", Obsluga::Okno, zm<&Stale::NrAKS>},
        {151, "NazwaAKS", -1, Rodzaj::ListaT, 3, "", Obsluga::Okno, zm<&Stale::NazwaAKS>},
        {152, "RowAKRob", -1, Rodzaj::ListaT, 3, "", Obsluga::Okno, zm<&Stale::RowAKRob>},
        {153, "RowAKSob", -1, Rodzaj::ListaT, 3, "", Obsluga::Okno, zm<&Stale::RowAKSob>},
        {154, "RowAKNie", -1, Rodzaj::ListaT, 3, "", Obsluga::Okno, zm<&Stale::RowAKNie>},
        {200, "WliczSobDoUrl", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::WliczSobDoUrl>},
        {201, "OsobHarPrac", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::OsobHarPrac>},
        {202, "ZIluMSrDn", -1, Rodzaj::W, 0, "3", Obsluga::Okno, zm<&Stale::ZIluMSrDn>},
        {203, "SklUrl", -1, Rodzaj::W, 0, "3", Obsluga::Okno, zm<&Stale::SklUrl>},
        {204, "SposobStZasUrl", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::SposobStZasUrl>},
        {205, "WzorUrl", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::WzorUrl>},
        {206, "SklSumDoSrUrl", -1, Rodzaj::ListaW, 20, "", Obsluga::Okno, zm<&Stale::SklSumDoSrUrl>},
        {207, "SklPrzelUrl", -1, Rodzaj::ListaW, 20, "", Obsluga::Okno, zm<&Stale::SklPrzelUrl>},
        {208, "SklUrlz", -1, Rodzaj::ListaW, 4, "", Obsluga::Okno, zm<&Stale::SklUrlz>},
        {210, "SymbolKarty", 0, Rodzaj::T, 0, " ", Obsluga::Okno, el<&Stale::SymbolKarty, 0>},
        {211, "SymbolKarty", 1, Rodzaj::T, 0, "w", Obsluga::Okno, el<&Stale::SymbolKarty, 1>},
        {212, "SymbolKarty", 2, Rodzaj::T, 0, "L", Obsluga::Okno, el<&Stale::SymbolKarty, 2>},
        {213, "SymbolKarty", 3, Rodzaj::T, 0, "W", Obsluga::Okno, el<&Stale::SymbolKarty, 3>},
        {214, "SymbolKarty", 4, Rodzaj::T, 0, "B", Obsluga::Okno, el<&Stale::SymbolKarty, 4>},
        {215, "SymbolKarty", 5, Rodzaj::T, 0, "O", Obsluga::Okno, el<&Stale::SymbolKarty, 5>},
        {216, "SymbolKarty", 6, Rodzaj::T, 0, "I", Obsluga::Okno, el<&Stale::SymbolKarty, 6>},
        {217, "SymbolKarty", 7, Rodzaj::T, 0, "C", Obsluga::Okno, el<&Stale::SymbolKarty, 7>},
        {218, "SymbolKarty", 8, Rodzaj::T, 0, "P", Obsluga::Okno, el<&Stale::SymbolKarty, 8>},
        {219, "SymbolKarty", 9, Rodzaj::T, 0, "?", Obsluga::Okno, el<&Stale::SymbolKarty, 9>},
        {250, "AktRejNadg", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::AktRejNadg>},
        {251, "SzczegRejNadg", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::SzczegRejNadg>},
        {252, "NrNGS", -1, Rodzaj::ListaW, 7, "", Obsluga::Okno, zm<&Stale::NrNGS>},
        {253, "NazwaNGS", -1, Rodzaj::ListaT, 7, "", Obsluga::Okno, zm<&Stale::NazwaNGS>},
        {254, "RowNGRob", -1, Rodzaj::ListaT, 3, "", Obsluga::Okno, zm<&Stale::RowNGRob>},
        {255, "RowNGSob", -1, Rodzaj::ListaT, 3, "", Obsluga::Okno, zm<&Stale::RowNGSob>},
        {256, "RowNGNie", -1, Rodzaj::ListaT, 3, "", Obsluga::Okno, zm<&Stale::RowNGNie>},
        {257, "RowNG4", -1, Rodzaj::ListaT, 7, "", Obsluga::Okno, zm<&Stale::RowNG4>},
        {300, "DaneFirmy", 0, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 0>},
        {301, "DaneFirmy", 1, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 1>},
        {302, "DaneFirmy", 2, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 2>},
        {303, "DaneFirmy", 3, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 3>},
        {304, "DaneFirmy", 4, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 4>},
        {305, "DaneFirmy", 5, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 5>},
        {306, "DaneFirmy", 6, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 6>},
        {307, "DaneFirmy", 7, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 7>},
        {308, "DaneFirmy", 8, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 8>},
        {309, "DaneFirmy", 9, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 9>},
        {310, "DaneFirmy", 10, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DaneFirmy, 10>},
        {311, "DanePlatnikaOsoby", 0, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 0>},
        {312, "DanePlatnikaOsoby", 1, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 1>},
        {313, "DanePlatnikaOsoby", 2, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 2>},
        {314, "DanePlatnikaOsoby", 3, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 3>},
        {315, "DanePlatnikaOsoby", 4, Rodzaj::D, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 4>},
        {316, "DanePlatnikaOsoby", 5, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 5>},
        {317, "DanePlatnikaOsoby", 6, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 6>},
        {318, "DanePlatnikaOsoby", 7, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 7>},
        {319, "DanePlatnikaOsoby", 8, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaOsoby, 8>},
        {330, "AdresSiedziby", 0, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 0>},
        {331, "AdresSiedziby", 1, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 1>},
        {332, "AdresSiedziby", 2, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 2>},
        {333, "AdresSiedziby", 3, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 3>},
        {334, "AdresSiedziby", 4, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 4>},
        {335, "AdresSiedziby", 5, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 5>},
        {336, "AdresSiedziby", 6, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 6>},
        {337, "AdresSiedziby", 7, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 7>},
        {338, "AdresSiedziby", 8, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 8>},
        {339, "AdresSiedziby", 9, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 9>},
        {340, "AdresSiedziby", 10, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresSiedziby, 10>},
        {350, "AdresZamieszkania", 0, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 0>},
        {351, "AdresZamieszkania", 1, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 1>},
        {352, "AdresZamieszkania", 2, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 2>},
        {353, "AdresZamieszkania", 3, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 3>},
        {354, "AdresZamieszkania", 4, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 4>},
        {355, "AdresZamieszkania", 5, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 5>},
        {356, "AdresZamieszkania", 6, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 6>},
        {357, "AdresZamieszkania", 7, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 7>},
        {358, "AdresZamieszkania", 8, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 8>},
        {359, "AdresZamieszkania", 9, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 9>},
        {360, "AdresZamieszkania", 10, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresZamieszkania, 10>},
        {370, "AdresKorespondencji", 0, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 0>},
        {371, "AdresKorespondencji", 1, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 1>},
        {372, "AdresKorespondencji", 2, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 2>},
        {373, "AdresKorespondencji", 3, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 3>},
        {374, "AdresKorespondencji", 4, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 4>},
        {375, "AdresKorespondencji", 5, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 5>},
        {376, "AdresKorespondencji", 6, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 6>},
        {377, "AdresKorespondencji", 7, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 7>},
        {378, "AdresKorespondencji", 8, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 8>},
        {379, "AdresKorespondencji", 9, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresKorespondencji, 9>},
        {400, "PozarolDzialKod", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::PozarolDzialKod>},
        {401, "NazwaOrgZal", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::NazwaOrgZal>},
        {402, "CzyJedBud", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::CzyJedBud>},
        {403, "CzyPodlWpisDoRej", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::CzyPodlWpisDoRej>},
        {404, "DataPowstObowOplSkl", -1, Rodzaj::D, 0, "", Obsluga::Okno, zm<&Stale::DataPowstObowOplSkl>},
        {405, "DataRozpWykDzial", -1, Rodzaj::D, 0, "", Obsluga::Okno, zm<&Stale::DataRozpWykDzial>},
        {406, "CzyStatusZPCHR", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::CzyStatusZPCHR>},
        {407, "DataOtrzymZPCHR", -1, Rodzaj::D, 0, "", Obsluga::Okno, zm<&Stale::DataOtrzymZPCHR>},
        {408, "DataUtrataZPCHR", -1, Rodzaj::D, 0, "", Obsluga::Okno, zm<&Stale::DataUtrataZPCHR>},
        {409, "BiuroRach", 0, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::BiuroRach, 0>},
        {410, "BiuroRach", 1, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::BiuroRach, 1>},
        {411, "BiuroRach", 2, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::BiuroRach, 2>},
        {412, "NrSklSwiadRech", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklSwiadRech>},
        {413, "NrSklZasChor", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasChor>},
        {414, "NrSklZasOp", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasOp>},
        {415, "NrSklZasMac", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasMac>},
        {416, "NrSklZasPor", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasPor>},
        {417, "NrSklZasWyr", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasWyr>},
        {418, "NrSklZasPog", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasPog>},
        {419, "NrSklZasRodz", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasRodz>},
        {420, "NrSklZasPiel", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasPiel>},
        {421, "NrSklZasWych", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::NrSklZasWych>},
        {422, "NrSklFC", -1, Rodzaj::ListaW, 5, "", Obsluga::Okno, zm<&Stale::NrSklFC>},
        {423, "NrSklFW", -1, Rodzaj::ListaW, 5, "", Obsluga::Okno, zm<&Stale::NrSklFW>},
        {424, "NrSklBP", -1, Rodzaj::ListaW, 5, "", Obsluga::Okno, zm<&Stale::NrSklBP>},
        {425, "SciezkaKDU", -1, Rodzaj::T, 0, nullptr, Obsluga::Okno, zm<&Stale::SciezkaKDU>},
        {500, "DanePlatnikaPIT", 0, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 0>},
        {501, "DanePlatnikaPIT", 1, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 1>},
        {502, "DanePlatnikaPIT", 2, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 2>},
        {503, "DanePlatnikaPIT", 3, Rodzaj::F, 0, "False", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 3>},
        {504, "DanePlatnikaPIT", 4, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 4>},
        {505, "DanePlatnikaPIT", 5, Rodzaj::D, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 5>},
        {506, "DanePlatnikaPIT", 6, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 6>},
        {507, "DanePlatnikaPIT", 7, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 7>},
        {508, "DanePlatnikaPIT", 8, Rodzaj::D, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 8>},
        {509, "DanePlatnikaPIT", 9, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::DanePlatnikaPIT, 9>},
        {510, "AdresPlatnikaPIT", 0, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 0>},
        {511, "AdresPlatnikaPIT", 1, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 1>},
        {512, "AdresPlatnikaPIT", 2, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 2>},
        {513, "AdresPlatnikaPIT", 3, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 3>},
        {514, "AdresPlatnikaPIT", 4, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 4>},
        {515, "AdresPlatnikaPIT", 5, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 5>},
        {516, "AdresPlatnikaPIT", 6, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 6>},
        {517, "AdresPlatnikaPIT", 7, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 7>},
        {518, "AdresPlatnikaPIT", 8, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 8>},
        {519, "AdresPlatnikaPIT", 9, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 9>},
        {520, "AdresPlatnikaPIT", 10, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 10>},
        {521, "AdresPlatnikaPIT", 11, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 11>},
        {522, "AdresPlatnikaPIT", 12, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 12>},
        {523, "AdresPlatnikaPIT", 13, Rodzaj::T, 0, "", Obsluga::Okno, el<&Stale::AdresPlatnikaPIT, 13>},
        {524, "PITUs", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::PITUs>},
        {525, "PITImie", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::PITImie>},
        {526, "PITNazw", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::PITNazw>},
        {527, "PITOkresOd", -1, Rodzaj::D, 0, "", Obsluga::Okno, zm<&Stale::PITOkresOd>},
        {528, "PITOkresDo", -1, Rodzaj::D, 0, "", Obsluga::Okno, zm<&Stale::PITOkresDo>},
        {529, "PITKuz1", -1, Rodzaj::A, 0, "0", Obsluga::Okno, zm<&Stale::PITKuz1>},
        {530, "PITKuz2", -1, Rodzaj::A, 0, "0", Obsluga::Okno, zm<&Stale::PITKuz2>},
        {531, "PITKuz3", -1, Rodzaj::A, 0, "0", Obsluga::Okno, zm<&Stale::PITKuz3>},
        {532, "PITCzyPITr", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::PITCzyPITr>},
        {550, "OdliczeniaPIT40", -1, Rodzaj::ListaW, 4, "", Obsluga::BezZapisu, zm<&Stale::OdliczeniaPIT40>},
        {551, "WzorPodatkuG1", -1, Rodzaj::T, 0, "DOCH*0,19-394,8", Obsluga::BezZapisu, zm<&Stale::WzorPodatkuG1>},
        {552, "WzorPodatkuG2", -1, Rodzaj::T, 0, "5233,76+((DOCH-29624)*0,3)", Obsluga::BezZapisu,
         zm<&Stale::WzorPodatkuG2>},
        {553, "WzorPodatkuG3", -1, Rodzaj::T, 0, "14120,96+((DOCH-59248)*0,4)", Obsluga::BezZapisu,
         zm<&Stale::WzorPodatkuG3>},
        {600, "MCSAkt", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::MCSAkt>},
        {601, "MCSNazwa1", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::MCSNazwa1>},
        {602, "MCSNazwa2", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::MCSNazwa2>},
        {603, "MCSUlica", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::MCSUlica>},
        {604, "MCSKod", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::MCSKod>},
        {605, "MCSSciezka", -1, Rodzaj::T, 0, nullptr, Obsluga::Okno, zm<&Stale::MCSSciezka>},
        {650, "DrukPrzelBezPodgladu", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::DrukPrzelBezPodgladu>},
        {651, "DrukPITBezPodgladu", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::DrukPITBezPodgladu>},
        {652, "DrukResztaBezPodgladu", -1, Rodzaj::F, 0, "False", Obsluga::Okno, zm<&Stale::DrukResztaBezPodgladu>},
        {660, "NominalyZl", -1, Rodzaj::ListaT, 11, "", Obsluga::Okno, zm<&Stale::NominalyZl>},
        {661, "NominalyGr", -1, Rodzaj::ListaT, 11, "", Obsluga::Okno, zm<&Stale::NominalyGr>},
        {662, "MiastoDok", -1, Rodzaj::T, 0, "", Obsluga::Okno, zm<&Stale::MiastoDok>},
        {663, "UsPlatnika", -1, Rodzaj::W, 0, "0", Obsluga::Okno, zm<&Stale::UsPlatnika>},
        {700, "PytajArch", -1, Rodzaj::F, 0, "True", Obsluga::Okno, zm<&Stale::PytajArch>},
        {701, "SciezkaArch", -1, Rodzaj::T, 0, nullptr, Obsluga::Okno, zm<&Stale::SciezkaArch>},
        {998, nullptr, -1, Rodzaj::T, 0, "", Obsluga::Osobna, nullptr},
        {999, "UstawieniaKEDU", -1, Rodzaj::T, 0, "000000000000000", Obsluga::Osobna, nullptr},
    };
    return rows;
}

const Ustawienie* ustawienie(int numer)
{
    const auto& k = katalog();
    auto it = std::lower_bound(k.begin(), k.end(), numer, [](const Ustawienie& u, int n) { return u.numer < n; });
    return (it != k.end() && it->numer == numer) ? &*it : nullptr;
}

QString Ustawienie::tekstDomyslny(const QString& folder) const
{
    if (!folderAplikacji())
        return QString::fromUtf8(domyslna);
    QString f = folder;
    while (f.size() > 1 && (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\'))))
        f.chop(1);
    return f;
}

void UstawDomyslne(Stale& s, const QString& folderAplikacji)
{
    for (const Ustawienie& u : katalog())
        if (u.cel)
            WczytajTekst(u.cel(s), TekstDoZapisu(u.numer, u.tekstDomyslny(folderAplikacji)));
}

} // namespace config
