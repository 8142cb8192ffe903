#pragma once
// The recalculation of one employee's row of an open payroll list ("Przelicz"), the
// corrections typed on the page "Wyliczenia", and the income of the year that the tax
// group is chosen by.
//
// The list's month is open in the shared month recordsets (core::OtworzMiesiacPlac, as the
// payroll-list window opens it); each function finds the employee's rows by key (employee
// number, list symbol) with core::PlacePracownika, computes with the stages of
// Wyliczenia.h and sends the PLA and PLB rows it changed in one transaction, leaving the
// four recordsets on that employee's rows. Nothing is calculated or stored without such a
// row, and nothing at all in a locked month. Questions go through the dialog layer; they
// are all asked before anything is stored.
//
// A stored row is one desk's computation: the transaction that stores it checks that the
// file still holds the employee's four rows as the computation read them, every column of
// the month tables' definition (RozniceZPlikiem: those it computes, those it left as they
// were, and whatever it read them from), the transfer too. Otherwise nothing is stored: a
// db::DataError of the cause Conflict names the rows and columns another desk changed,
// with the file's values, and the caller reads the rows again (CzytajPonownie) before a
// later computation.
#include "common/Currency.h"
#include "db/Recordset.h"
#include "db/Value.h"
#include "payroll/ListaPlac.h"
#include "payroll/Skladniki.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "payroll/calc/GrupaNumerow.h"
#include "payroll/calc/Wyliczenia.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace db {
class Database;
class RowCursor;
struct SharedRecordsets;
} // namespace db

namespace payroll {

// The open list as the calculation needs it: its month, its lock, the component
// definitions and the month's copy of them, and the PLA tables of the earlier months of the
// year that have a register row (found once when the list opens). The month's four tables
// and each of those are checked as the file holds them (db::checkMonthTable): one the file
// lacks or holds as anything but an ordinary table is refused naming it.
struct ListaWyliczen {
    int rok = 0;
    int mies = 0;
    bool zablokowany = false;
    Skladniki definicje;
    SkladnikiMiesiaca kopiaMiesiaca;
    std::vector<QString> tabeleWczesniejsze; // "PLA200201", ... in month order
    std::vector<QString> tabeleUmow;         // those of UZL, UOD, HON the database has
    // The one query of an employee's income of the year over those tables, made once
    // when the list opens (empty: made at each reading).
    QString zapytanieDochodu;
    // Its values as bound, the employee's number (?1) left to each reading: the year's first
    // day and the month's last (only where there are contract tables); made with the query.
    std::vector<db::Value> parametryDochodu;
    // The two statements of a batch run's group over the same tables (CzytajStareBrutto),
    // made with the query (empty: made at each reading).
    QString sumyMiesiecyGrupy, sumyUmowGrupy;
};

ListaWyliczen OtworzListeWyliczen(db::Database& db, int rok, int mies, bool zablokowany, const Skladniki& definicje,
                                  const SkladnikiMiesiaca& kopiaMiesiaca);

// A payroll row's key.
struct KluczWiersza {
    int prcId = 0;
    QString lista;
    bool operator==(const KluczWiersza&) const = default;
    bool operator<(const KluczWiersza& o) const { return prcId != o.prcId ? prcId < o.prcId : lista < o.lista; }
};

// The sickness benefit of each payroll row of the open list, filled by the sick-pay
// calculation and read by the amount to pay of the same row only. A row without an entry
// has no benefit.
class ZasilkiChorobowe {
public:
    void Ustaw(const KluczWiersza& k, Currency zasilek) { m_[k] = zasilek; }
    Currency Zasilek(const KluczWiersza& k) const;
    void Wyczysc() { m_.clear(); }

private:
    std::map<KluczWiersza, Currency> m_;
};

// When a calculation sends what it changed. At once: each step sends the rows it changed in
// a transaction of its own, as the window runs it. Deferred: the changes stay pending on the
// employee's rows the recordsets stand on, and the batch run that holds its transaction
// sends each of his rows once, with its final values, when his turn ends.
enum class Zapis { Natychmiast, Odlozony };

// What a batch run has read of the employee whose turn it is, in its one keyed read of the
// personnel files as his rows are made: the steps of his turn take it from here instead of
// reading it again.
struct OdczytPracownika {
    int prcId = 0;
    DaneDoWyliczen dane;            // what the calculation reads (CzytajDaneDoWyliczen)
    db::Value placa_zas, Premia_pr; // PRACPR's base pay and bonus %
    QDate umowa_od;
    std::array<db::Value, 46> kwoty; // PRACSK's column n (component n, minus component j at 30 + j)
    // The run knows he has no period in the leave register URL / the sick-leave register ZW.
    bool bezUrlopow = false, bezZwolnien = false;
    // His rows of list `nowaLista` that the run has just added, the only ones of their key:
    // the four month recordsets (PLA, PLB, PLS, PLD) stand on them through his turn (empty
    // outside a batch run).
    QString nowaLista;
    std::array<db::Bookmark, 4> noweWiersze;
    // His income of the year before the month (OdczytajStareBrutto), read by the run with
    // his group's inside its transaction; none: read when the calculation needs it.
    std::optional<DochodRoku> dochodRoku;
    // His components' flags and activity on the list (AktywnoscSkladnikow), worked out by the
    // run once for his turn; none: worked out by each step that needs them.
    std::optional<TabeleSkladnikow> skladniki;
};

// What the payroll-list window keeps between calculations while it is open.
struct StanWyliczen {
    ZasilkiChorobowe zasilki;
    // The batch answer to the sickness-benefit question; emptied before each batch run.
    std::optional<bool> OdpZasilekChor;
    // Rows whose amount to pay has been lowered by PPE from the tax box since it was last
    // computed: the deduction is made once.
    std::set<KluczWiersza> ppeOdliczone;
    // The batch answers of sick pay and of leave pay; emptied before each batch run.
    std::optional<bool> OdpL4, OdpKalendarzL4, OdpPlacaZasL4, OdpPremiaL4;
    std::optional<bool> OdpURL, OdpKalendarzURL, OdpJedenSkladnikURL, OdpPrzeliczURL;
    // The batch answer of the overtime transfer; emptied before each batch run.
    std::optional<bool> OdpNadgodziny;
    // Whether the batch run of "Przelicz" that stores each result at once has found the
    // month recordsets holding the file's rows at its first turn (reading them again where
    // they might not); emptied before each batch run.
    bool miesiacJakWPliku = false;
    // Empties every batch answer (each add command starts a new run).
    void WyczyscOdpowiedzi()
    {
        for (std::optional<bool>* o : {&OdpZasilekChor, &OdpL4, &OdpKalendarzL4, &OdpPlacaZasL4, &OdpPremiaL4, &OdpURL,
                                       &OdpKalendarzURL, &OdpJedenSkladnikURL, &OdpPrzeliczURL, &OdpNadgodziny})
            o->reset();
        miesiacJakWPliku = false;
    }
    // The averages of the last sick-pay and leave-pay runs.
    Currency SredniaBrutto, SredniaBruttoSkl, SredniaDniowka;
    // During a batch run's turn of an employee, what it has read of him; null otherwise.
    const OdczytPracownika* odczyt = nullptr;
    // What is read of employee prcId: the batch run's reading when it is his turn, else a
    // keyed read.
    DaneDoWyliczen Dane(db::Database& db, int prcId) const;
};

// The flags of every component on the list (UstawBZU), the same for each of its employees.
TabeleSkladnikow FlagiListy(const ListaWyliczen& lista);
// The flags `flagi` (FlagiListy) with the activity on the list of the components of an
// employee who has those of the masks `dod` and `pot` (Pobierz_Akt).
TabeleSkladnikow AktywnoscSkladnikow(TabeleSkladnikow flagi, const ListaWyliczen& lista, std::int64_t dod,
                                     std::int64_t pot);
// The same of employee prcId of the masks of `p`: in a batch run's turn of his, as the run
// worked them out (OdczytPracownika::skladniki), else worked out into `miejsce`.
// (Inline: the recalculation of every row of a month asks it once a row.)
inline const TabeleSkladnikow& AktywnoscSkladnikow(const ListaWyliczen& lista, const StanWyliczen& stan, int prcId,
                                                   const DaneDoWyliczen& p, TabeleSkladnikow& miejsce)
{
    if (const OdczytPracownika* o = stan.odczyt; o && o->prcId == prcId && o->skladniki)
        return *o->skladniki;
    UstawBZU(miejsce, lista.zablokowany, lista.definicje, lista.kopiaMiesiaca);
    Pobierz_Akt(miejsce, lista.zablokowany, lista.definicje, lista.kopiaMiesiaca, p.dod, p.pot);
    return miejsce;
}

// Puts the four month recordsets on the employee's rows of list `symbol`, found by key
// (core::PlacePracownika); false without them. In a batch run's turn, while they stand on
// his rows just added (OdczytPracownika::noweWiersze), they are taken as they stand.
bool NaWierszachPracownika(db::SharedRecordsets& rs, const StanWyliczen& stan, int prcId, const QString& symbol);

// The employee's income of the year before the list's month: doch_start plus the gross
// pay of his rows, on every list, of the earlier months of the year; and in BruttoUm the
// gross amount of his contracts of mandate, for specific work and fees paid from 1
// January to the last day of the list's month. Read by key through bound queries.
DochodRoku OdczytajStareBrutto(db::Database& db, const ListaWyliczen& lista, int prcId, Currency doch_start);

// The sums OdczytajStareBrutto reads of one employee (a NULL where he has no rows).
struct StareBrutto {
    db::Value miesiace, umowy;
};
// The same sums of each of the group's numbers, two statements for all of them (those
// without a row are left out; where a sum of the range is beyond a whole number's range the
// group is read number by number, those without a sum left out); a batch run reads its
// group's so inside the group's transaction.
std::unordered_map<int, StareBrutto> CzytajStareBrutto(db::Database& db, const ListaWyliczen& lista,
                                                       const GrupaNumerow& grupa);
// The income of the year of an employee of doch_start with his sums `s`.
DochodRoku DochodZ(const ListaWyliczen& lista, Currency doch_start, const StareBrutto& s);

// What the calculation reads of the employee record, by his number (empty when he is
// missing from the personnel tables).
DaneDoWyliczen CzytajDaneDoWyliczen(db::Database& db, int prcId);
// The same from the first eight columns of a row read in this order: PRACPR's czy_kuz,
// czy_ulga, czy_2progi, Kup, doch_start, gr_pod, PRACSK's dod, pot.
DaneDoWyliczen DaneDoWyliczenZ(const db::RowCursor& r);

// Whether the file still holds the employee's four month rows (PLA, PLB, PLS, PLD: every
// column of their definition) as the month recordsets read them (they stand on them,
// nothing of theirs pending; nothing read back where nothing but their own sends changed the
// file since they were read, core::MiesiacJakWPliku); otherwise the refusal (db::DataError
// of the cause Conflict) naming what the file holds now. For a step that computes from them,
// in the transaction that stores its result.
void SprawdzWierszeWPliku(db::Database& db, const db::SharedRecordsets& rs, int prcId, const QString& symbol);

// The rows the four month recordsets' own sends have changed in the file so far, as SQLite
// counts each statement (db::Recordset::rowsSent): what a store's sends changed, the count
// taken before and after them in its transaction, for core::NotujWyslaneMiesiaca.
long long WyslaneMiesiaca(const db::SharedRecordsets& rs);

// After a refusal over another desk's change: the four month recordsets drop what is
// pending (no later send stores a refused value) and are read again from the file (a
// closed one stays closed).
void CzytajMiesiacPonownie(db::SharedRecordsets& rs);
// The same, the recordsets then put on the employee's rows of list `symbol`; false when
// the file no longer holds them all.
bool CzytajPonownie(db::SharedRecordsets& rs, int prcId, const QString& symbol);

// The full recalculation of the row (prcId, symbol). False, with nothing asked or stored,
// when the month is locked or the row does not exist. A batch run's (AUTO) first turn that
// stores at once reads the month again where the file may hold otherwise than the month
// recordsets (another desk's commit since they were read; nothing of theirs pending): the
// run then computes from the file's rows, and its stores read nothing back while no other
// desk commits (StanWyliczen::miesiacJakWPliku).
bool Przelicz1(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
               const ListaWyliczen& lista, StanWyliczen& stan, int prcId, const QString& symbol, bool AUTO,
               Zapis zapis = Zapis::Natychmiast);

// The correctable amounts of the page "Wyliczenia" (each box's field), without the tax and
// transfer boxes, which have rules of their own.
enum class Korekta {
    KosztyUz, // txtKosztyUz, PLA.Kup
    UlgaPod,  // txtUlgaPod, PLA.Ppd
    FEPC,     // txtFEPC, PLB.Feprc
    FRPC,     // txtFRPC, PLB.Frprc
    FC,       // txtFC, PLB.FcPrc
    FP,       // txtFP, PLA.skl_fp
    FGSP,     // txtFGSP, PLA.skl_fgsp
    FEPD,     // txtFEPD, PLB.Feprd
    FRPD,     // txtFRPD, PLB.Frprd
    FW,       // txtFW, PLB.fwprd
    UZPO,     // txtUZPO, PLB.Ubzdr
    UZNA,     // txtUZNA, PLB.ubzdr_nal
    PotrPPE,  // txtPotrPPE, PLB.PPE
    PPEosk,   // txtPPEosk, PLB.zus_ppe
};

// Whether a correction recalculates the row (and the window then shows the employee again).
bool KorektaPrzelicza(Korekta k);

// Leaving a correctable box with `tekst`: the amount (0 for a text that is no number) is
// stored and the stages that depend on it run again. Returns the box's text ("0" for a
// text that is no number, otherwise as typed); nullopt when nothing was stored (locked
// month, no row).
std::optional<QString> PoprawKwote(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs,
                                   const config::Stale& stale, const ListaWyliczen& lista, StanWyliczen& stan,
                                   int prcId, const QString& symbol, Korekta k, const QString& tekst);

// The boxes after leaving the tax box.
struct TekstyPodatku {
    QString Podatek;   // txtPodatek19
    QString DoWyplaty; // txtDoWyplaty
};
// Leaving the tax box: the typed tax advance is stored as it is; with a PPE deduction the
// question "Czy pomniejszyć kwotę do wypłaty o składkę w ramach PPE ?" may lower the amount
// to pay by it, once until the amount to pay is computed again.
std::optional<TekstyPodatku> WyjdzZPodatku(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs,
                                           const config::Stale& stale, const ListaWyliczen& lista, StanWyliczen& stan,
                                           int prcId, const QString& symbol, const QString& tekst);

// Entering the transfer box: a box whose leading number is 0 takes the amount to pay;
// the transfer becomes the amount to pay (0 for a text that is no number). Returns the
// box's text.
std::optional<QString> WejdzWPrzelew(db::Database& db, db::SharedRecordsets& rs, const ListaWyliczen& lista, int prcId,
                                     const QString& symbol, const QString& tekst);
// Leaving the transfer box: an amount up to the shown amount to pay is stored; a larger one
// asks whether the whole amount to pay goes by transfer (Yes) or none (No). Returns the
// box's text.
std::optional<QString> WyjdzZPrzelewu(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs,
                                      const ListaWyliczen& lista, int prcId, const QString& symbol,
                                      const QString& tekst, const QString& tekstDoWyplaty);

} // namespace payroll
