#pragma once
// Putting employees on a payroll list and taking them off it, without the window.
//
// An employee's place on a list is his four month rows (PLA, PLB, PLS, PLD) with his
// number and the list symbol. They are created together and removed together, each in one
// transaction, through the shared month recordsets opened on the list's month
// (core::OtworzMiesiacPlac). The same person is never put twice on one list; another list
// symbol of the same month takes him.
//
// The new rows copy his personnel data (read by key, the shared employee recordsets are
// not moved), the settings' rates, and the amounts of the pay components active on the
// list that he has, with their pay periods. A batch run then counts each employee's days
// of the month and recalculates his row, in groups of employees that are written in one
// transaction each; a group that fails is rolled back alone and named.
#include "db/DataError.h"
#include "absences/DniMiesiaca.h"
#include "common/Currency.h"
#include "db/Value.h"
#include "payroll/ListaPlac.h"
#include "payroll/calc/Przeliczenie.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace config {
struct Stale;
}
namespace ui {
class Dialogs;
}

namespace payroll {

// What the new rows take from the personnel tables.
struct DaneNowego {
    QString Naz, Imie;
    db::Value Kup, us_id, etat, etat2;
    QString czy_ulga, czy_2progi;
    std::optional<Currency> placa_zas, Premia_pr;
    QDate umowa_od;
    db::Value Fp, gsp, PPE, wsk_fe, wsk_fr, wsk_fc, wsk_ubzdr;
    std::array<db::Value, 3> zasilki; // il_z_rodz, il_z_piel, il_z_wych
    std::int64_t dod = 0, pot = 0;
    std::array<db::Value, 46> kwoty; // PRACSK amount of component n at [n], 1-45
    DaneDoWyliczen dane;             // what the calculation reads of him
};

// The employee's data by his number; nullopt when he lacks a row in PRACDP, PRACPR,
// PRACZUS or PRACSK.
std::optional<DaneNowego> CzytajNowego(db::Database& db, int prcId);

// The list a run adds to: its month, symbol, lock and component definitions.
struct ListaDodawania {
    int rok = 0;
    int mies = 0;
    QString symbol;
    bool zablokowany = false;
    const Skladniki& definicje;
    const SkladnikiMiesiaca& kopiaMiesiaca;
};

enum class WynikDodania {
    Dodano,
    Powtorzony, // already on the list: nothing written
    // on the list in the file only (another desk put him on it since this desk read the
    // month): nothing written, refused as Powtorzony is, the month recordsets read again
    WInnymStanowisku,
    Pominiety, // the window shows the month locked, or he is missing from the personnel tables
};

// Whether employee `prcId` has a row of list `symbol` (compared exactly) in `pla`.
bool NaLiscie(const db::Recordset& pla, int prcId, const QString& symbol);

// Nowy_prac's rows: the duplicate refusal ("Nie można wprowadzić dwa razy tej samej osoby
// na jedną listę!" unless AUTO), the allowance question, with overtime registration on
// (setting 250) the overtime of the month in its components (PrzeniesNadgodziny, with its
// question), then the four rows sent in one transaction. The month recordsets stand on the
// new rows afterwards. One the file holds on the list though the month recordsets do not
// (another desk put him on it since) is WInnymStanowisku: the same refusal, nothing written,
// the month recordsets read again. `OdpZasilki` and `OdpNadgodziny` are the batch answers, each asked
// once while it is empty. A month the file holds as locked stores nothing (DataError of the
// cause MonthLocked); one whose table the file lacks or holds as anything but an ordinary
// table is refused naming it before any statement (db::checkMonthTables). `wPliku`, where
// given, is asked once the questions are answered, just before the rows are made: false (the
// employee another desk removed meanwhile, told by it) writes nothing (Pominiety).
WynikDodania DodajWiersze(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
                          const ListaDodawania& lista, std::optional<bool>& OdpZasilki,
                          std::optional<bool>& OdpNadgodziny, int prcId, bool AUTO,
                          const std::function<bool()>& wPliku = {});

// "Czy na pewno usunąć pracownika o numerze 7 z miesięcznej listy płac ?"
QString PytanieUsuniecia(int prcId);

// Usun_prac without the window: asks, then removes the employee's four rows of list
// `symbol` in one transaction. True when removed; No, a locked month or a missing row
// remove nothing (a month locked in the file: DataError of the cause MonthLocked).
bool UsunZListy(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const ListaDodawania& lista,
                int prcId);

// Employee numbers as a clerk reads them: in ascending order, each once, and a run of
// numbers that follow one another as its first and last: "1-500, 502, 504-10000".
QString ZakresyNumerow(std::vector<int> numery);
// "Nie dodano 9 pracowników: 4-10, 12" ("Nie dodano 1 pracownika: 7").
QString NieDodani(const std::vector<int>& numery);

// "PROSZĘ CZEKAĆ ! Wyliczanie pracownika nr 7"
QString TekstPostepu(int prcId);

// How many employees a batch run writes in one transaction.
constexpr int GrupaWsadu = 500;

// The batch run: each number in turn (AUTO) added, his days of the month counted and
// stored, his components transferred again ("Przepisz": overtime, sick pay, leave pay,
// without their windows), his row recalculated; `postep` is called with each number before his turn
// (a group's first number before the group's transaction begins).
// His four rows are made in memory through all of it and each is written once, with its
// final values, when his turn ends; the calendar and the month's lock are read once per run.
// Employees are written `grupa` at a time in one transaction each; a failed group is
// rolled back alone (the groups stored before it stay) and reported in one box: how many
// of the group were not added and who (NieDodani, "Nie dodano 3 pracowników: 7-9") and,
// on the next line, the cause; the run goes on with the next group. A group the database
// refuses (another program's lock, a read-only file, a full disk) ends the run: its one
// box names that group's employees and every later group's, then the cause in the
// clerk's words with the database file. A box names only those the run would have added:
// never one it passes over anyway (missing from one of the personnel tables, or already
// on the list). One the file holds on the list when his group's transaction begins (another
// desk put him on it since this desk read the month) is passed over without a message, as
// one on the list is, and the month recordsets are read again after the group is stored.
// The cause of a refusal over another desk's change is `tekstOdmowy`'s text
// of it when given and not empty (the window names the employees and the list of the rows
// the refusal names), else the data layer's. A month the file holds as locked (read in
// each group's transaction) ends the run with no box of its own: the failure (DataError of
// the cause MonthLocked) leaves for the window to say, the groups before it stored. A month
// whose table the file lacks or holds as anything but an ordinary table is refused naming
// it before any statement (OtworzListeWyliczen), nothing stored.
// Returns the numbers added.
std::vector<int> DodajWsadowo(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs,
                              const config::Stale& stale, const ListaDodawania& lista, std::optional<bool>& OdpZasilki,
                              absences::OdpowiedziDni& odpDni, StanWyliczen& stan, const std::vector<int>& numery,
                              const std::function<void(int)>& postep = {}, int grupa = GrupaWsadu,
                              const std::function<QString(const db::DataError&)>& tekstOdmowy = {});

} // namespace payroll
