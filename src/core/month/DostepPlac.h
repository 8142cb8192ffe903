#pragma once
// Access to a payroll month for everyone who reads payroll rows: the sick-pay averages, the
// collective summary, the DRA declaration and the KEDU documents, the PIT forms. The month
// is opened in the seven shared payroll recordsets: the header rows (rsPLACE, rsPLACEN,
// rsPLACEK, left on the month's rows so that its component snapshot can be read) and the
// four month tables (rsPLA, rsPLB, rsPLS, rsPLD, all their rows, sorted "PRC_ID, LISTA",
// each on the program's own columns in the definition's order, db::monthColumnNames: a
// field's position is the definition's whatever order another program rebuilt the table in,
// a column it added is ignored, one it dropped refused at opening as a missing column).
// A month table row is keyed by PRC_ID and the list symbol LISTA; the four tables of a month
// hold the same keys, and the four recordsets are always positioned together on one key.
//
// Outcomes are status codes; these routines never show a message. A month of the register
// whose table the file lacks or holds as anything but an ordinary table is refused naming the
// table (db::checkMonthTables throws db::DataError), never read as an empty month; a month
// whose tables hold no row gives status 2. A PLA row whose partner in
// PLB, PLS or PLD is missing is skipped by the walks and handed back in `pominiete`, so that
// a printout or declaration can say "CRITICAL ERROR !!! Brak rekordu PLB" (KomunikatBraku).
//
// Walking one employee over all his lists of a month:
//     auto s = ZnajdzPlacePracownika(db, rs, rok, mies, prc, QString(), false, &braki);
//     while (s == PlaceStatus::Znaleziono) { ...read the four rows...;
//         s = ZnajdzPlacePracownika(db, rs, rok, mies, prc, QString(), true, &braki); }
// Walking a whole month: the same with ZnajdzPlaceMiesiaca.
// A walk over a month's employees (payroll, declarations, printouts) opens the month once
// with OtworzMiesiacPlac and then finds each employee's rows by key with PlacePracownika,
// never through ZnajdzPlacePracownika, whose first call reopens the four tables.
// Before a month table recordset is reopened its pending changes must have been sent:
// reopening one with pending changes throws db::DataError instead of dropping them.
#include "db/SharedRecordsets.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace db {
class Database;
}

namespace core {

enum class PlaceStatus : int {
    Znaleziono = 0,   // found: the recordsets stand on the rows asked for
    BrakMiesiaca = 1, // a header table is empty or has no row of the month
    BrakWierszy = 2,  // the month has no (further) payroll row, or its tables are empty
};

// A PLA row left out because its row in another month table is missing.
struct BrakRekordu {
    int prcId = 0;
    QString lista;
    QString tabela; // the prefix of the table that lacks the row: "PLB", "PLS" or "PLD"
    bool operator==(const BrakRekordu&) const = default;
};

// "CRITICAL ERROR !!! Brak rekordu " + the table's prefix.
QString KomunikatBraku(const BrakRekordu& brak);

// The rows of one employee in a month: with `lista` the row of that list (a list is one
// character; a next call finds no further row); with "" his rows on every list, the first
// (smallest symbol) on the first call, the next on each next call (`nastepny`). A next call
// continues only on the month and employee of the previous call; it does not reopen the
// month tables. Status 0 with all four recordsets on the row.
PlaceStatus ZnajdzPlacePracownika(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac, int prcId,
                                  const QString& lista, bool nastepny, std::vector<BrakRekordu>* pominiete = nullptr);

// The file as the month recordsets hold it (SharedRecordsets::odczytMiesiaca, noted as the
// connection knew the file just before the four were last read whole): whether they still hold
// the file's rows, nothing of theirs pending and nothing changed in the file since but their
// own sends noted (MiesiacJakWPliku: then a computation's read-back of their rows would find
// them as read); and a send of theirs noted (NotujWyslaneMiesiaca: `stan` is what
// MiesiacJakWPliku answered just before, inside the same still open guard, `wiersze` the rows the send changed, each
// through its recordset, which holds what it stored). A state that is not as noted, a
// rollback among them, drops the note: the next computation reads its rows back.
std::optional<db::FileState> MiesiacJakWPliku(db::Database& db, const db::SharedRecordsets& rs);
void NotujWyslaneMiesiaca(db::Database& db, db::SharedRecordsets& rs, const db::FileState& stan, int wiersze);

// The month's header rows located and its four tables opened (reopened) once, for a walk
// over its employees. Status 0 when the month exists and its tables hold rows.
PlaceStatus OtworzMiesiacPlac(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac);
// ZnajdzPlacePracownika on the month OtworzMiesiacPlac opened, without reopening anything:
// the employee's rows are found by key (PRC_ID, LISTA) in O(log n).
PlaceStatus PlacePracownika(db::SharedRecordsets& rs, int prcId, const QString& lista, bool nastepny,
                            std::vector<BrakRekordu>* pominiete = nullptr);

// All payroll rows of a month in order of employee and list: the first on a first call,
// the next on each next call. A next call for a month other than the one open starts anew.
// Status 2 once the end is reached, and again on every further next call.
PlaceStatus ZnajdzPlaceMiesiaca(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac, bool nastepny,
                                std::vector<BrakRekordu>* pominiete = nullptr);

// The employees with payroll rows in a month (on list `lista`, on any list with ""):
// `pracownicy` becomes 0 followed by their numbers in ascending order (element 0 names no
// employee), and the status is 0 when there is at least one. With status 1, or 2 because a
// month table is empty, `pracownicy` is left as it was. The four month tables
// stay open; their current rows mean nothing to the caller.
PlaceStatus ZnajdzPlaceListy(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac, const QString& lista,
                             std::vector<int>& pracownicy);

// Closes the seven payroll recordsets (closed ones are skipped). Pending changes must have
// been sent before: one with pending changes throws db::DataError and stays open.
void ZamknijPlace(db::SharedRecordsets& rs);

// The rows the seven payroll recordsets stand on, kept as keys (ROK and MIES of the header
// tables, PRC_ID and LISTA of the month tables), so that they survive closing and reopening
// the same month in any sort order.
struct PozycjePlac {
    // In the order rsPLACE, rsPLACEN, rsPLACEK, rsPLA, rsPLB, rsPLS, rsPLD; nullopt for a
    // recordset that stood on no row.
    std::array<std::optional<std::array<db::Value, 2>>, 7> klucze;
};
PozycjePlac ZapamietajPozycjePlac(const db::SharedRecordsets& rs);
// Puts each recordset that stood on a row back on the row with that key. A recordset
// that is closed now, or no longer has that row, is left where it is.
void PrzywrocPozycjePlac(db::SharedRecordsets& rs, const PozycjePlac& pozycje);

// A payroll month read for a walk that only reads it (the DRA's totals, the KEDU reports):
// of each table only the columns the walk names, in one query per table, and the rows put
// together exactly as the walks over the month's recordsets put them together (the order
// "PRC_ID, LISTA" with list symbols in Polish order ignoring case, a partner found by
// number and list symbol ignoring case, the first one read when there are two, a row
// whose partner is missing left out and noted, no row at all when a table is empty). The
// month's tables are not opened as recordsets and the shared ones are not moved; only the
// header recordsets passed in are put on the month's rows (as ZnajdzPlaceMiesiaca does).
// The values are kept compact (numbers as numbers, texts in one buffer per table), not as a
// db::Value each; a walk looks its columns up by name once (`kolumna`) and reads every row
// by the column found.
struct KolumnyMiesiaca {
    QStringList pla, plb, pls, pld; // besides PRC_ID and LISTA, which every table gives
};

enum class TabelaPlac : std::uint8_t { PLA, PLB, PLS, PLD };

// A column of a month read, looked up by name once (OdczytMiesiacaPlac::kolumna); a default
// one, or one of a column the read did not name, is no column (`jest` false), and reading
// it from a row throws db::DataError.
struct KolumnaPlac {
    std::uint8_t tabela = 0xFF;
    std::uint16_t pozycja = 0;
    bool jest() const { return tabela != 0xFF; }
};

class OdczytMiesiacaPlac;

// One PLA row with its rows in PLB, PLS and PLD: the values of the columns read. `wartosc`
// gives a column's value as a query reads it; `kwota`, `liczba`, `tekst` and `data` give the
// same value's toMoney(), toInt(), toText() and toDate() without making a db::Value.
class WierszPlac {
public:
    int prcId() const { return prcId_; }
    QString lista() const;
    db::Value wartosc(KolumnaPlac k) const;
    Currency kwota(KolumnaPlac k) const;
    std::int64_t liczba(KolumnaPlac k) const;
    QString tekst(KolumnaPlac k) const;
    // The same text without a copy: a view into the read's texts, or into `zapas` when the
    // value is no text.
    QStringView tekst(KolumnaPlac k, QString& zapas) const;
    QDate data(KolumnaPlac k) const;

private:
    friend class OdczytMiesiacaPlac;
    const OdczytMiesiacaPlac* odczyt_ = nullptr;
    int prcId_ = 0;
    std::array<std::uint32_t, 4> wiersz_{};
};

class OdczytMiesiacaPlac {
public:
    // Status as ZnajdzPlaceMiesiaca's first call: 1 when the month is not in the register
    // (the headers), 2 when a month table is empty, else 0 (even when every row
    // lacks a partner).
    // With `zachowajWiersze` false the rows are not put together here: a walk that only sums
    // has them handed over one by one by `przejdz`, and wiersze(), wierszePracownika(),
    // pominiete() and pracownicy() stay empty until it is called.
    OdczytMiesiacaPlac(db::Database& db, db::SharedRecordsets& naglowki, int rok, int miesiac,
                       const KolumnyMiesiaca& kolumny, bool zachowajWiersze = true);
    // The read's arrays go back to the spares of the thread (common/SpareArrays.h): the next
    // read of a month (the next declaration, the next report) fills memory already mapped.
    ~OdczytMiesiacaPlac();
    OdczytMiesiacaPlac(const OdczytMiesiacaPlac&) = delete;
    OdczytMiesiacaPlac& operator=(const OdczytMiesiacaPlac&) = delete;

    PlaceStatus status() const { return status_; }
    // A column named to the read (letter case ignored), whatever the status; a column not
    // named is no column.
    KolumnaPlac kolumna(TabelaPlac tabela, const QString& nazwa) const;
    // The rows with all their partners, in order of employee and list.
    const std::vector<WierszPlac>& wiersze() const { return wiersze_; }
    // Those of one employee (empty when he has none).
    std::span<const WierszPlac> wierszePracownika(int prcId) const;
    // Puts the rows together (on a read made without keeping them): each row with all its
    // partners is handed to `kazdy` in order of employee and list and not kept; pominiete()
    // and pracownicy() are filled anew as the constructor fills them.
    void przejdz(const std::function<void(const WierszPlac&)>& kazdy);
    // The PLA rows left out, in the walk's order.
    const std::vector<BrakRekordu>& pominiete() const { return pominiete_; }
    // The employee numbers of every PLA row (left out or not) in the walk's order, each once
    // (a row without a number gives 0).
    const std::vector<int>& pracownicy() const { return pracownicy_; }

private:
    friend class WierszPlac;
    struct Tabela {
        int szerokosc = 0;
        std::size_t ile = 0;          // rows read
        QHash<QString, int> poNazwie; // name and folded name -> column
        // rows x szerokosc, in reading order: what each value holds (its db::ValueType, with
        // Duza added when its number is kept in `duze`) and its number in 32 bits: a whole
        // number, money's ten-thousandths or a date's Julian day that fits, a short text's
        // start in `teksty` << 8 | its length, or else its place in `duze`, which holds the
        // number whole (a double's bits, a text's start << 32 | its length). A month of ten
        // thousand rows is some megabytes of values, and every fresh page costs far more
        // than the bytes written into it: five bytes a value instead of nine.
        std::vector<std::uint8_t> rodzaje;
        std::vector<std::uint32_t> wartosci;
        std::vector<std::int64_t> duze;
        QString teksty;
        // The rows in order of PRC_ID, then as read; none when that is the reading order.
        std::vector<std::uint32_t> kolejnosc;
        static constexpr std::uint8_t Duza = 0x80;

        std::size_t miejsce(std::size_t wiersz, int kolumna) const
        {
            return wiersz * std::size_t(szerokosc) + std::size_t(kolumna);
        }
        // The row at place `j` of that order.
        std::uint32_t wiersz(std::size_t j) const { return kolejnosc.empty() ? std::uint32_t(j) : kolejnosc[j]; }
        // The order written out (the reading order when none was), to be sorted.
        std::vector<std::uint32_t>& wypiszKolejnosc()
        {
            if (kolejnosc.empty()) {
                kolejnosc.resize(ile);
                for (std::size_t k = 0; k < ile; ++k)
                    kolejnosc[k] = std::uint32_t(k);
            }
            return kolejnosc;
        }
        db::ValueType rodzaj(std::size_t m) const { return db::ValueType(rodzaje[m] & ~Duza); }
        // The number of the value at `m` whole (a text's start << 32 | its length).
        std::int64_t liczba(std::size_t m) const
        {
            const std::uint32_t w = wartosci[m];
            if (rodzaje[m] & Duza)
                return duze[w];
            if (rodzaje[m] == std::uint8_t(db::ValueType::Text))
                return std::int64_t(w >> 8) << 32 | std::int64_t(w & 0xFF);
            return std::int32_t(w);
        }
        // A value read stored at `m` (its number whole, as liczba gives it).
        void zapisz(std::size_t m, db::ValueType typ, std::int64_t n)
        {
            std::uint32_t w = std::uint32_t(std::int32_t(n));
            bool miesci = n == std::int32_t(n) && typ != db::ValueType::Double;
            if (typ == db::ValueType::Text) {
                const std::int64_t od = n >> 32, ile = n & 0xFFFFFFFF;
                miesci = od < (std::int64_t(1) << 24) && ile < 0x100;
                w = std::uint32_t(od << 8 | ile);
            }
            rodzaje[m] = std::uint8_t(typ);
            if (!miesci) {
                rodzaje[m] |= Duza;
                w = std::uint32_t(duze.size());
                duze.push_back(n);
            }
            wartosci[m] = w;
        }
        db::Value wartosc(std::size_t wiersz, int kolumna) const;
        QStringView tekst(std::size_t wiersz, int kolumna) const;
        std::int64_t calkowita(std::size_t wiersz, int kolumna) const; // wartosc(...).toInt()
    };
    const Tabela& tabela(KolumnaPlac k) const;
    std::array<Tabela, 4> tabele_;
    PlaceStatus status_ = PlaceStatus::BrakWierszy;
    std::vector<WierszPlac> wiersze_;
    std::vector<BrakRekordu> pominiete_;
    std::vector<int> pracownicy_;
};

} // namespace core
