#pragma once
// The run that prepares a KEDU file: which documents the user chose (the 15-character word
// of setting 999), the questions the chosen documents need, the documents written in their
// fixed order through the table of writers, and the file written whole at the end.
//
// Order of the documents: ZUA, ZZA, ZIUA, ZCNA, ZCZA, ZWUA, ZBA, ZAA, ZPA, ZFA, RCA, RNA,
// RZA, RSA, DRA. A writer missing from the table is not offered (its position stays off).
#include "zus/kedu/PlikKEDU.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace core {
struct AppContext;
}

namespace zus {

// The fifteen positions, numbered from 1 as in the choice word.
enum PozycjaKEDU { ZUA = 1, ZZA, ZIUA, ZCNA, ZCZA, ZWUA, ZPA, ZFA, ZBA, ZAA, RCA, RNA, RZA, RSA, DRA };

struct WyborKEDU {
    std::array<bool, 16> zaznaczony{}; // by position; 7 and 8 unused
    int KodZPA = 0;                    // 0 skipped, 1-3 the kind of document
    int KodZFA = 0;
    bool CosWybrano() const;
};

// The word of setting 999: a check box "1" when ticked, anything else unticked; the code
// positions "0".."3", anything else (or a missing position) "0".
WyborKEDU WyborZeSlowa(const QString& slowo);
QString SlowoWyboru(const WyborKEDU& w);
QString WczytajSlowoKEDU(db::Database& db); // added with 15 zeros when missing
void ZapiszSlowoKEDU(db::Database& db, const QString& slowo);

// The employees not dismissed (a PRACPR row whose Zwoln is not "T" in any case and not
// empty), ascending by number.
std::vector<int> ListaPracownikowKEDU(db::Database& db);

// What a settlement report writer is given.
struct RaportKEDU {
    int prcId = 0; // 0: every person of the month
    int mies = 0;
    int rok = 0;
    QString identyfikator;
    bool dniOgolne = false; // RNA: working days from the general calendar
    QDate umowyOd;          // RZA: the contracts' payment period
    QDate umowyDo;
};

// The writers the run calls. Each writes whole documents through the file's frame.
struct PisarzeKEDU {
    std::function<void(PlikKEDU&, int prcId)> ZUA, ZZA, ZIUA, ZWUA;
    // The family members of the person (ROD_ID) with the code 1 or 2 being reported.
    std::function<void(PlikKEDU&, int prcId, const std::vector<int>&rodziny)> ZCNA, ZCZA;
    std::function<void(PlikKEDU&, const std::vector<int>& konta)> ZBA;  // KONTA.NR with zba 1 or 2
    std::function<void(PlikKEDU&, const std::vector<int>& adresy)> ZAA; // M_PRACY.MP_ID with zza 1 or 2
    std::function<void(PlikKEDU&, int kod)> ZPA, ZFA;
    std::function<void(PlikKEDU&, const RaportKEDU&)> RCA, RNA, RZA, RSA;
    // One declaration of table ZUS by its key (ROKMIES, ID_DEKL).
    std::function<void(PlikKEDU&, const QString& rokMies, const QString& idDekl)> DRA;

    bool Jest(int pozycja) const;
};

// The writers built so far.
PisarzeKEDU PisarzeProgramu(core::AppContext& ctx);

enum class WynikKEDU { Przerwany, Zapisany, Pusty, Blad };

// "Przygotowanie KEDU": checks the choice, asks for the file (setting 425's folder), asks
// before changing an existing file, then runs StworzPlik.
WynikKEDU PrzygotujKEDU(core::AppContext& ctx, const WyborKEDU& w, const PisarzeKEDU& p);

// The run over the chosen documents into `sciezka`. Nothing is written unless the run
// completes; then the writers' database changes are applied in one transaction. One person
// chosen in the picker is asked of the file once the reports' questions are answered, before
// anything is written: one another desk removed meanwhile is told (core::PracownikWPliku) and
// nothing is written (Przerwany).
WynikKEDU StworzPlik(core::AppContext& ctx, const WyborKEDU& w, const QString& sciezka, const PisarzeKEDU& p);

} // namespace zus
