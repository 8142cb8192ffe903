#pragma once
// The three registers of civil-law contracts: contracts of mandate (table UZL), contracts
// for specific work (UOD) and fees (HON). Each row is one contract with one person of the
// employee records; its number is the lowest free positive id (16-bit, 1..32767), its
// person, names and contract date never change after creation.
//
// A register window holds every row of its table in its shared recordset while it is open
// and writes the contract it shows by its id: the functions here locate the row by key, write
// it and send it in one db::Transaction, and leave the cursor on that row. A new contract
// reads the chosen person from PRACDP and PRACPR by key (the shared employee recordsets never
// move).
#include "contracts/Rachunek.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace contracts {

enum class Rodzaj { Zlecenie = 0, Dzielo = 1, Honorarium = 2 };

// What tells the registers apart.
struct OpisRejestru {
    Rodzaj rodzaj;
    QString tabela;                       // "UZL"
    QString klucz;                        // "UZLID"
    QString numer;                        // "uzl_nr": the contract number typed by the user
    int trybWyboru;                       // the employee picker's mode: 2, 4 or 8
    QString kuzPracownika, podPracownika; // the person's rates of that kind in PRACPR
};
const OpisRejestru& Rejestr(Rodzaj r);

// The contract-date dialog's caption and prompt of each kind.
struct TekstyDaty {
    QString tytul, pytanie;
};
TekstyDaty TekstyDialoguDaty(Rodzaj r);

// The lowest positive id not used in `rs` (open on the register's table): {} -> 1,
// {1, 2, 4} -> 3, {2, 3} -> 1; nullopt when 1..32767 are all used. The cursor does not move.
std::optional<int> WolnyNumer(const db::Recordset& rs, const QString& klucz);

// One line of the register's list.
struct PozycjaListy {
    int id = 0;
    QDate dataZaw;
    QString nazwisko; // as stored at creation
};
// The rows of `rs` ordered by contract date, then by contract number as text (an empty
// number first, "10" before "9"). Sorts the recordset so.
std::vector<PozycjaListy> ListaUmow(db::Recordset& rs, const OpisRejestru& o);

// The list's text of a contract: "dd-mm-yyyy" and the surname in capitals.
QString DataListy(const QDate& d);
QString NazwiskoListy(const QString& naz);

// Creates a contract of the register's kind for person `prcId` dated `dataZaw` in `rs` and
// sends it: empty texts, no term or payout date, every amount 0, the person's contract rates
// of that kind and tax office; for contracts of mandate package 0 and sent flag "N". Its id
// is the lowest one free among the file's rows, read in the adding transaction (so two desks
// adding at once store both). Returns its id (the cursor on it), or nullopt when no id is
// free (nothing created).
std::optional<int> NowaUmowa(db::Database& db, db::Recordset& rs, const OpisRejestru& o, int prcId,
                             const QDate& dataZaw);

// The shown contract as its window's controls hold it. Amount and rate boxes go by field
// name ("Brutto", "wskpod"); Brutto and Netto also store their amounts in words.
struct ZapisUmowy {
    std::vector<std::pair<QString, QString>> teksty; // field, text
    std::vector<std::pair<QString, QDate>> daty;     // field, date (invalid: none)
    std::vector<std::pair<QString, QString>> kwoty;  // field, text of the box
    std::optional<QString> urzad;                    // the tax-office combo's text (UZL)
    std::optional<QString> paczka;                   // txtMCSP (UZL)
    std::optional<QString> wyslane;                  // txtMCSW, only when it was edited (UZL)
    // The bill's boxes the clerk typed into and left since the contract was shown, in order
    // (the box's number in `kwoty`, the text he left in it), the bill's leave rule over its
    // texts and the fields those leavings compute from other boxes: the save computes these
    // again, in its transaction, on the bill as the file holds it once the boxes are written.
    std::vector<std::pair<int, QString>> wyjscia;
    std::function<void(std::vector<QString>&, int)> regula;
    std::vector<QString> wyliczane;
};

// Writes `z` into contract `id` of `rs` and sends it; false when there is no such row.
// A box that holds no number: Brutto and Netto store 0 and an empty text in words, every
// other amount or rate keeps its stored value; a package that is no number stores 0. The tax
// office is the number the combo's text begins with (0 for none) and the first 20 characters
// of the text.
// `jakPokazane(pole)`: the window's boxes of that field are left as shown (ui::PolaOkna::
// jakPokazane). Such a field is no change of the clerk's: it is written only where the file
// still holds what was read (db::Write::IfStillAsRead), never the cause of a refusal, and
// another desk's value of it stays; every other field (all of them without it) is checked.
// With it, an amount's words and the sent flag a contract without one takes are written
// alike, beside the field they follow.
// The fields of `z.wyliczane` are never written from the boxes (but a box the clerk left,
// written as every box): once the boxes are written the row is read again from the file,
// the clerk's leavings (`z.wyjscia`) run again on its amounts by `z.regula` and the computed
// fields written from that, with their words, over what the file holds (the write lock held
// from the transaction's start: never refused). Another desk's change of an input since this
// desk read it is so counted, never this desk's stale box; the recordset then holds the row
// as the file does.
bool ZapiszUmowe(db::Database& db, db::Recordset& rs, const OpisRejestru& o, int id, const ZapisUmowy& z,
                 const std::function<bool(const QString& pole)>& jakPokazane = {});

// Deletes contract `id` of `rs` and sends it; false when there is no such row.
bool UsunUmowe(db::Database& db, db::Recordset& rs, const OpisRejestru& o, int id);

// What the window shows of an amount, a package and a sent flag: "0,00" format (a Null
// amount 0,00), a Null package "0", a Null flag "N".
QString TekstKwoty(const db::Recordset& rs, const QString& pole);
QString TekstPaczki(const db::Recordset& rs);
QString TekstWyslania(const db::Recordset& rs);

// The number at the start of a tax-office text ("12. Urząd ..." -> 12), 0 when it does not
// start with a number.
int NumerUrzedu(const QString& tekst);

} // namespace contracts
