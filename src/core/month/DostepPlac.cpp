#include "core/month/DostepPlac.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "common/SpareArrays.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <span>

namespace core {

namespace {

const QString Rok = QStringLiteral("ROK");
const QString Mies = QStringLiteral("MIES");
const QString PrcId = QStringLiteral("PRC_ID");
const QString Lista = QStringLiteral("LISTA");
// the same fields in conditions: their positions found once per opening, not by name per search
const db::Field PolePrcId{PrcId};
const db::Field PoleLista{Lista};

struct Naglowek {
    db::Recordset db::SharedRecordsets::*rs;
    const char16_t* tabela;
};
constexpr Naglowek Naglowki[] = {
    {&db::SharedRecordsets::rsPLACE, u"PLACE"},
    {&db::SharedRecordsets::rsPLACEN, u"PLACEN"},
    {&db::SharedRecordsets::rsPLACEK, u"PLACEK"},
};

struct TabelaMiesiaca {
    db::Recordset db::SharedRecordsets::*rs;
    db::MonthTable tabela;
    const char16_t* prefiks;
};
constexpr TabelaMiesiaca TabeleMiesiaca[] = {
    {&db::SharedRecordsets::rsPLA, db::MonthTable::PLA, u"PLA"},
    {&db::SharedRecordsets::rsPLB, db::MonthTable::PLB, u"PLB"},
    {&db::SharedRecordsets::rsPLS, db::MonthTable::PLS, u"PLS"},
    {&db::SharedRecordsets::rsPLD, db::MonthTable::PLD, u"PLD"},
};

// Closes the recordsets; when one of them holds unsent changes nothing is closed and the
// defect is thrown (a close would drop the changes silently).
void zamknij(std::initializer_list<db::Recordset*> lista)
{
    for (db::Recordset* r : lista)
        if (r->isOpen() && r->hasPending())
            throw db::DataError(QStringLiteral("%1: niezapisane zmiany przed zamknięciem").arg(r->name()));
    for (db::Recordset* r : lista)
        r->close();
}

// Step A: the three header recordsets (opened when closed, used as they are when open) on
// the month's rows, located by year and month together.
PlaceStatus ustawNaglowki(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac)
{
    for (const Naglowek& n : Naglowki) {
        db::Recordset& r = rs.*n.rs;
        if (!r.isOpen()) {
            r.openTable(db, QString::fromUtf16(n.tabela));
            r.setSort(QStringLiteral("ROK, MIES"));
        }
    }
    for (const Naglowek& n : Naglowki)
        if ((rs.*n.rs).recordCount() == 0)
            return PlaceStatus::BrakMiesiaca;
    const std::vector<db::Cond> klucz = {db::eq(Rok, conv::formatInt(rok, 4)),
                                         db::eq(Mies, conv::formatInt(miesiac, 2))};
    for (const Naglowek& n : Naglowki)
        if (!(rs.*n.rs).locate(klucz))
            return PlaceStatus::BrakMiesiaca;
    return PlaceStatus::Znaleziono;
}

// Step B: the four month tables reopened on the month. One the file lacks or holds as
// anything but an ordinary table is refused naming it (db::checkMonthTables), all four then
// left closed.
void otworzTabele(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac)
{
    zamknij({&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD});
    rs.odczytMiesiaca = {};
    db::checkMonthTables(db, rok, miesiac);
    const db::FileState przed = db.fileState();
    for (const TabelaMiesiaca& t : TabeleMiesiaca) {
        db::Recordset& r = rs.*t.rs;
        // on the program's own columns in its order: a position is the definition's, a column
        // another program added is not read, one it dropped refused here
        r.openTableColumns(db, db::monthTableName(t.tabela, rok, miesiac), db::monthColumnNames(t.tabela));
        r.setSort(QStringLiteral("PRC_ID, LISTA"));
    }
    rs.odczytMiesiaca = przed;
}

bool otwarteNaMiesiacu(const db::SharedRecordsets& rs, int rok, int miesiac)
{
    for (const TabelaMiesiaca& t : TabeleMiesiaca) {
        const db::Recordset& r = rs.*t.rs;
        if (!r.isOpen() || r.table().compare(db::monthTableName(t.tabela, rok, miesiac), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool ktorasPusta(const db::SharedRecordsets& rs)
{
    for (const TabelaMiesiaca& t : TabeleMiesiaca)
        if ((rs.*t.rs).recordCount() == 0)
            return true;
    return false;
}

// Puts PLB, PLS and PLD on the key of the current PLA row, located by `klucz` (the row's
// number and list, or conditions the row meets that find the same rows: the list compared
// ignoring case). When one lacks it, the key is noted in `pominiete` and the result is false.
bool dopasujPartnerow(db::SharedRecordsets& rs, std::span<const db::Cond> klucz, std::vector<BrakRekordu>* pominiete)
{
    bool wszystkie = true;
    for (const TabelaMiesiaca& t : TabeleMiesiaca) {
        if (t.tabela == db::MonthTable::PLA)
            continue;
        if (!(rs.*t.rs).locate(klucz)) {
            wszystkie = false;
            if (pominiete)
                pominiete->push_back({int(rs.rsPLA.value(PolePrcId).toInt()), rs.rsPLA.value(PoleLista).toText(),
                                      QString::fromUtf16(t.prefiks)});
        }
    }
    return wszystkie;
}

bool dopasujPartnerow(db::SharedRecordsets& rs, std::vector<BrakRekordu>* pominiete)
{
    const std::array<db::Cond, 2> klucz = {db::eq(PolePrcId, rs.rsPLA.value(PolePrcId)),
                                           db::eq(PoleLista, rs.rsPLA.value(PoleLista))};
    return dopasujPartnerow(rs, klucz, pominiete);
}

// From the current rsPLA row onwards (the current row included), the first row whose
// partners are all present and, with `prcId`, that belongs to the employee.
PlaceStatus pierwszyPelnyWiersz(db::SharedRecordsets& rs, std::optional<int> prcId, std::vector<BrakRekordu>* pominiete)
{
    db::Recordset& pla = rs.rsPLA;
    while (true) {
        if (prcId) {
            if (!pla.find(db::eq(PolePrcId, *prcId)))
                return PlaceStatus::BrakWierszy;
        } else if (!pla.onRow()) {
            return PlaceStatus::BrakWierszy;
        }
        if (dopasujPartnerow(rs, pominiete))
            return PlaceStatus::Znaleziono;
        pla.moveNext();
    }
}

} // namespace

QString KomunikatBraku(const BrakRekordu& brak)
{
    return QStringLiteral("CRITICAL ERROR !!! Brak rekordu ") + brak.tabela;
}

PlaceStatus ZnajdzPlacePracownika(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac, int prcId,
                                  const QString& lista, bool nastepny, std::vector<BrakRekordu>* pominiete)
{
    if (const PlaceStatus s = ustawNaglowki(db, rs, rok, miesiac); s != PlaceStatus::Znaleziono)
        return s;
    if (!nastepny) {
        otworzTabele(db, rs, rok, miesiac);
    } else if (!otwarteNaMiesiacu(rs, rok, miesiac)) {
        return PlaceStatus::BrakWierszy;
    }
    return PlacePracownika(rs, prcId, lista, nastepny, pominiete);
}

std::optional<db::FileState> MiesiacJakWPliku(db::Database& db, const db::SharedRecordsets& rs)
{
    if (rs.odczytMiesiaca.db != &db)
        return std::nullopt;
    for (const TabelaMiesiaca& t : TabeleMiesiaca) {
        const db::Recordset& r = rs.*t.rs;
        if (!r.isOpen() || r.database() != &db || r.hasPending())
            return std::nullopt;
    }
    db::FileState teraz = db.fileState();
    if (!(teraz == rs.odczytMiesiaca))
        return std::nullopt;
    return teraz;
}

void NotujWyslaneMiesiaca(db::Database& db, db::SharedRecordsets& rs, const db::FileState& stan, int wiersze)
{
    // called inside the guard that took `stan` (the computation's store), which holds the
    // write lock: the file's state is this connection's own counts, no statement run
    db::FileState teraz = db.fileState();
    db::FileState oczekiwany = stan;
    oczekiwany.ownChanges += wiersze;
    // anything else changed meanwhile (a trigger of another program's among them): no note
    rs.odczytMiesiaca = teraz == oczekiwany ? teraz : db::FileState{};
}

PlaceStatus OtworzMiesiacPlac(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac)
{
    if (const PlaceStatus s = ustawNaglowki(db, rs, rok, miesiac); s != PlaceStatus::Znaleziono)
        return s;
    otworzTabele(db, rs, rok, miesiac);
    if (ktorasPusta(rs))
        return PlaceStatus::BrakWierszy;
    return PlaceStatus::Znaleziono;
}

PlaceStatus PlacePracownika(db::SharedRecordsets& rs, int prcId, const QString& lista, bool nastepny,
                            std::vector<BrakRekordu>* pominiete)
{
    for (const TabelaMiesiaca& t : TabeleMiesiaca)
        if (!(rs.*t.rs).isOpen())
            return PlaceStatus::BrakWierszy;
    if (ktorasPusta(rs))
        return PlaceStatus::BrakWierszy;

    if (!lista.isEmpty()) {
        // One row per employee and list: a next call has nothing further to give.
        if (nastepny)
            return PlaceStatus::BrakWierszy;
        // the PLA row found holds this number and this list (ignoring case): its partners are
        // located by the same conditions
        const std::array<db::Cond, 2> klucz = {db::eq(PolePrcId, prcId), db::eq(PoleLista, lista)};
        if (!rs.rsPLA.locate(klucz))
            return PlaceStatus::BrakWierszy;
        return dopasujPartnerow(rs, klucz, pominiete) ? PlaceStatus::Znaleziono : PlaceStatus::BrakWierszy;
    }
    if (!nastepny) {
        // the employee's first row in "PRC_ID, LISTA" order, by key
        if (!rs.rsPLA.locate({db::eq(PolePrcId, prcId)}))
            return PlaceStatus::BrakWierszy;
    } else if (rs.rsPLA.onRow()) {
        rs.rsPLA.moveNext();
    } else {
        return PlaceStatus::BrakWierszy;
    }
    return pierwszyPelnyWiersz(rs, prcId, pominiete);
}

PlaceStatus ZnajdzPlaceMiesiaca(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac, bool nastepny,
                                std::vector<BrakRekordu>* pominiete)
{
    if (nastepny && otwarteNaMiesiacu(rs, rok, miesiac)) {
        if (!rs.rsPLA.onRow())
            return PlaceStatus::BrakWierszy;
        rs.rsPLA.moveNext();
        return pierwszyPelnyWiersz(rs, std::nullopt, pominiete);
    }
    if (const PlaceStatus s = ustawNaglowki(db, rs, rok, miesiac); s != PlaceStatus::Znaleziono)
        return s;
    otworzTabele(db, rs, rok, miesiac);
    if (ktorasPusta(rs))
        return PlaceStatus::BrakWierszy;
    rs.rsPLA.moveFirst();
    return pierwszyPelnyWiersz(rs, std::nullopt, pominiete);
}

PlaceStatus ZnajdzPlaceListy(db::Database& db, db::SharedRecordsets& rs, int rok, int miesiac, const QString& lista,
                             std::vector<int>& pracownicy)
{
    if (const PlaceStatus s = ustawNaglowki(db, rs, rok, miesiac); s != PlaceStatus::Znaleziono)
        return s;
    otworzTabele(db, rs, rok, miesiac);
    if (ktorasPusta(rs))
        return PlaceStatus::BrakWierszy;
    pracownicy.assign(1, 0);
    db::Recordset& pla = rs.rsPLA;
    for (pla.moveFirst(); !pla.eof(); pla.moveNext()) {
        // The program's own comparison of list symbols is exact.
        if (!lista.isEmpty() && pla.text(Lista) != lista)
            continue;
        const int prc = int(pla.integer(PrcId));
        if (std::find(pracownicy.begin() + 1, pracownicy.end(), prc) == pracownicy.end())
            pracownicy.push_back(prc);
    }
    return pracownicy.size() > 1 ? PlaceStatus::Znaleziono : PlaceStatus::BrakWierszy;
}

namespace {

// Two list symbols in the order of a recordset sorted on them: no symbol first, then the
// Polish order with letter case folded away.
bool symbolPrzed(const db::Value& a, const db::Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    return conv::plCompare(a.toText().toCaseFolded(), b.toText().toCaseFolded()) < 0;
}

// The same list as a recordset's keyed lookup finds it: letter case ignored.
bool tenSamSymbol(QStringView a, QStringView b)
{
    if (a == b)
        return true;
    const QString x = a.toString(), y = b.toString();
    return x.toCaseFolded() == y.toCaseFolded() && conv::plEqualsNoCase(x, y);
}

} // namespace

db::Value OdczytMiesiacaPlac::Tabela::wartosc(std::size_t wiersz, int kolumna) const
{
    const std::size_t m = miejsce(wiersz, kolumna);
    const std::int64_t n = liczba(m);
    switch (rodzaj(m)) {
    case db::ValueType::Null:
        return {};
    case db::ValueType::Int:
        return db::Value(n);
    case db::ValueType::Double:
        return db::Value(std::bit_cast<double>(n));
    case db::ValueType::Money:
        return db::Value(Currency::fromRaw(n));
    case db::ValueType::Text: {
        const QStringView t = tekst(wiersz, kolumna);
        return db::Value(t.isEmpty() ? QStringLiteral("") : t.toString());
    }
    case db::ValueType::Date:
        return db::Value(QDate::fromJulianDay(n));
    }
    return {};
}

QStringView OdczytMiesiacaPlac::Tabela::tekst(std::size_t wiersz, int kolumna) const
{
    const std::int64_t n = liczba(miejsce(wiersz, kolumna));
    return QStringView(teksty).mid(qsizetype(n >> 32), qsizetype(n & 0xFFFFFFFF));
}

std::int64_t OdczytMiesiacaPlac::Tabela::calkowita(std::size_t wiersz, int kolumna) const
{
    const std::size_t m = miejsce(wiersz, kolumna);
    if (rodzaj(m) == db::ValueType::Int)
        return liczba(m);
    return rodzaj(m) == db::ValueType::Null ? 0 : wartosc(wiersz, kolumna).toInt();
}

const OdczytMiesiacaPlac::Tabela& OdczytMiesiacaPlac::tabela(KolumnaPlac k) const
{
    if (!k.jest())
        throw db::DataError(QStringLiteral("Nie odczytano pola tabeli miesiąca"));
    return tabele_[k.tabela];
}

KolumnaPlac OdczytMiesiacaPlac::kolumna(TabelaPlac tabela, const QString& nazwa) const
{
    const Tabela& t = tabele_[std::size_t(tabela)];
    auto it = t.poNazwie.constFind(nazwa);
    if (it == t.poNazwie.cend())
        it = t.poNazwie.constFind(nazwa.toCaseFolded());
    if (it == t.poNazwie.cend())
        return {};
    return {std::uint8_t(tabela), std::uint16_t(it.value())};
}

QString WierszPlac::lista() const { return odczyt_->tabele_[0].wartosc(wiersz_[0], 1).toText(); }

db::Value WierszPlac::wartosc(KolumnaPlac k) const { return odczyt_->tabela(k).wartosc(wiersz_[k.tabela], k.pozycja); }

Currency WierszPlac::kwota(KolumnaPlac k) const
{
    const auto& t = odczyt_->tabela(k);
    const std::size_t m = t.miejsce(wiersz_[k.tabela], k.pozycja);
    switch (t.rodzaj(m)) {
    case db::ValueType::Money:
        return Currency::fromRaw(t.liczba(m));
    case db::ValueType::Null:
        return {};
    default:
        return wartosc(k).toMoney();
    }
}

std::int64_t WierszPlac::liczba(KolumnaPlac k) const
{
    return odczyt_->tabela(k).calkowita(wiersz_[k.tabela], k.pozycja);
}

QString WierszPlac::tekst(KolumnaPlac k) const
{
    const auto& t = odczyt_->tabela(k);
    if (t.rodzaj(t.miejsce(wiersz_[k.tabela], k.pozycja)) == db::ValueType::Text) {
        const QStringView v = t.tekst(wiersz_[k.tabela], k.pozycja);
        return v.isEmpty() ? QStringLiteral("") : v.toString();
    }
    return wartosc(k).toText();
}

QStringView WierszPlac::tekst(KolumnaPlac k, QString& zapas) const
{
    const auto& t = odczyt_->tabela(k);
    if (t.rodzaj(t.miejsce(wiersz_[k.tabela], k.pozycja)) == db::ValueType::Text)
        return t.tekst(wiersz_[k.tabela], k.pozycja);
    zapas = wartosc(k).toText();
    return zapas;
}

QDate WierszPlac::data(KolumnaPlac k) const
{
    const auto& t = odczyt_->tabela(k);
    const std::size_t m = t.miejsce(wiersz_[k.tabela], k.pozycja);
    switch (t.rodzaj(m)) {
    case db::ValueType::Date:
        return QDate::fromJulianDay(t.liczba(m));
    case db::ValueType::Null:
        return {};
    default:
        return wartosc(k).toDate();
    }
}

OdczytMiesiacaPlac::OdczytMiesiacaPlac(db::Database& db, db::SharedRecordsets& naglowki, int rok, int miesiac,
                                       const KolumnyMiesiaca& kolumny, bool zachowajWiersze)
{
    for (Tabela& t : tabele_) {
        t.rodzaje = common::SpareArrays<std::uint8_t>::take();
        t.wartosci = common::SpareArrays<std::uint32_t>::take();
        t.kolejnosc = common::SpareArrays<std::uint32_t>::take();
    }
    wiersze_ = common::SpareArrays<WierszPlac>::take();
    const QStringList* nazwane[4] = {&kolumny.pla, &kolumny.plb, &kolumny.pls, &kolumny.pld};
    std::array<QStringList, 4> pola;
    for (std::size_t i = 0; i < 4; ++i) {
        Tabela& t = tabele_[i];
        pola[i] = QStringList{PrcId, Lista} + *nazwane[i];
        t.szerokosc = int(pola[i].size());
        for (int k = 0; k < pola[i].size(); ++k) {
            t.poNazwie.insert(pola[i][k], k);
            t.poNazwie.insert(pola[i][k].toCaseFolded(), k);
        }
    }
    status_ = ustawNaglowki(db, naglowki, rok, miesiac);
    if (status_ != PlaceStatus::Znaleziono)
        return;
    status_ = PlaceStatus::BrakWierszy;
    db::checkMonthTables(db, rok, miesiac);
    // The narrowest table first: the tables hold the same keys, so each of the others gets
    // room for as many rows at once instead of growing into fresh memory again and again.
    std::array<std::size_t, 4> kolejnoscTabel{0, 1, 2, 3};
    std::stable_sort(kolejnoscTabel.begin(), kolejnoscTabel.end(),
                     [&](std::size_t a, std::size_t b) { return nazwane[a]->size() < nazwane[b]->size(); });
    for (const std::size_t i : kolejnoscTabel) {
        Tabela& t = tabele_[i];
        const int szerokosc = t.szerokosc;
        if (i != kolejnoscTabel.front()) {
            const std::size_t ile = tabele_[kolejnoscTabel.front()].ile;
            t.rodzaje.reserve(ile * std::size_t(szerokosc));
            t.wartosci.reserve(ile * std::size_t(szerokosc));
        }
        // In reading order (the table's own, the cheapest to read); put in order of number below.
        // A table of which only the keys are read is read as SQLite finds cheapest (from its
        // key index, a fraction of its pages, in order of number): none of its values is
        // read, so which of two rows of the same key is its row's partner is not seen.
        db.eachRowTyped(
            QStringLiteral("SELECT %1 FROM %2%3")
                .arg(pola[i].join(QStringLiteral(", ")), db::monthTableName(TabeleMiesiaca[i].tabela, rok, miesiac),
                     nazwane[i]->isEmpty() ? QString() : QStringLiteral(" ORDER BY rowid")),
            {}, [&t, szerokosc](const db::RowCursor& c) {
                const std::size_t od = t.rodzaje.size();
                t.rodzaje.resize(od + std::size_t(szerokosc));
                t.wartosci.resize(od + std::size_t(szerokosc));
                for (int k = 0; k < szerokosc; ++k) {
                    const qsizetype tekst = t.teksty.size();
                    std::int64_t n = 0;
                    const db::ValueType typ = c.take(k, n, t.teksty);
                    t.zapisz(od + std::size_t(k), typ, typ == db::ValueType::Text ? std::int64_t(tekst) << 32 | n : n);
                }
                ++t.ile;
            });
        // In order of number (no number first), then as read: as a sort of the recordset
        // keeps the reading order of rows that compare equal. Rows read in that order
        // already (a table filled in order of number) need no order of their own.
        const auto przed = [&t](std::uint32_t a, std::uint32_t b) {
            const bool bezA = t.rodzaj(t.miejsce(a, 0)) == db::ValueType::Null;
            const bool bezB = t.rodzaj(t.miejsce(b, 0)) == db::ValueType::Null;
            if (bezA || bezB)
                return bezA && !bezB;
            return t.calkowita(a, 0) < t.calkowita(b, 0);
        };
        bool poNumerach = true;
        for (std::size_t k = 1; k < t.ile && poNumerach; ++k)
            poNumerach = !przed(std::uint32_t(k), std::uint32_t(k - 1));
        if (!poNumerach) {
            t.wypiszKolejnosc();
            std::stable_sort(t.kolejnosc.begin(), t.kolejnosc.end(), przed);
        }
    }
    for (const Tabela& t : tabele_)
        if (t.ile == 0) {
            for (Tabela& x : tabele_)
                x.rodzaje.clear(), x.wartosci.clear(), x.duze.clear(), x.teksty.clear(), x.kolejnosc.clear(), x.ile = 0;
            return;
        }
    status_ = PlaceStatus::Znaleziono;
    if (zachowajWiersze) {
        wiersze_.reserve(tabele_[0].ile);
        przejdz([this](const WierszPlac& w) { wiersze_.push_back(w); });
    }
}

OdczytMiesiacaPlac::~OdczytMiesiacaPlac()
{
    for (Tabela& t : tabele_) {
        common::SpareArrays<std::uint8_t>::giveBack(t.rodzaje);
        common::SpareArrays<std::uint32_t>::giveBack(t.wartosci);
        common::SpareArrays<std::uint32_t>::giveBack(t.kolejnosc);
    }
    common::SpareArrays<WierszPlac>::giveBack(wiersze_);
}

void OdczytMiesiacaPlac::przejdz(const std::function<void(const WierszPlac&)>& kazdy)
{
    if (status_ != PlaceStatus::Znaleziono)
        return;
    pominiete_.clear();
    pracownicy_.clear();
    pracownicy_.reserve(tabele_[0].ile);
    const Tabela& pla = tabele_[0];
    const auto bezNumeru = [](const Tabela& t, std::size_t w) {
        return t.rodzaj(t.miejsce(w, 0)) == db::ValueType::Null;
    };
    const auto bezSymbolu = [](const Tabela& t, std::size_t w) {
        return t.rodzaj(t.miejsce(w, 1)) == db::ValueType::Null;
    };
    // PLA in the order "PRC_ID, LISTA": the rows of one number put in order of their symbols,
    // in place (a stable sort, so a second walk finds them in order already).
    const auto tenSamNumer = [&](std::uint32_t a, std::uint32_t b) {
        return bezNumeru(pla, a) ? bezNumeru(pla, b) : !bezNumeru(pla, b) && pla.calkowita(a, 0) == pla.calkowita(b, 0);
    };
    const auto symbolem = [&](std::uint32_t a, std::uint32_t b) {
        return symbolPrzed(pla.wartosc(a, 1), pla.wartosc(b, 1));
    };
    for (std::size_t od = 0; od < pla.ile;) {
        std::size_t do_ = od + 1;
        while (do_ < pla.ile && tenSamNumer(pla.wiersz(do_), pla.wiersz(od)))
            ++do_;
        bool posortowane = true;
        for (std::size_t j = od + 1; j < do_ && posortowane; ++j)
            posortowane = !symbolem(pla.wiersz(j), pla.wiersz(j - 1));
        if (!posortowane) {
            std::vector<std::uint32_t>& kolejnosc = tabele_[0].wypiszKolejnosc();
            std::stable_sort(kolejnosc.begin() + std::ptrdiff_t(od), kolejnosc.begin() + std::ptrdiff_t(do_), symbolem);
        }
        od = do_;
    }
    // A partner: the first row read with the number and the symbol. PLA is walked in order
    // of number, so each table's place of the number only moves forward.
    std::array<std::size_t, 4> miejsceNumeru{};
    const auto partner = [&](std::size_t tabela, std::int64_t szukany,
                             QStringView lista) -> std::optional<std::uint32_t> {
        const Tabela& t = tabele_[tabela];
        std::size_t& od = miejsceNumeru[tabela];
        while (od < t.ile && (bezNumeru(t, t.wiersz(od)) || t.calkowita(t.wiersz(od), 0) < szukany))
            ++od;
        for (std::size_t j = od; j < t.ile; ++j) {
            const std::uint32_t w = t.wiersz(j);
            if (t.calkowita(w, 0) != szukany)
                break;
            if (bezSymbolu(t, w))
                continue;
            if (t.rodzaj(t.miejsce(w, 1)) == db::ValueType::Text ? tenSamSymbol(t.tekst(w, 1), lista)
                                                                 : tenSamSymbol(t.wartosc(w, 1).toText(), lista))
                return w;
        }
        return std::nullopt;
    };
    for (std::size_t j = 0; j < pla.ile; ++j) {
        const std::uint32_t k = pla.wiersz(j);
        const bool bezKlucza = bezNumeru(pla, k) || bezSymbolu(pla, k);
        const std::int64_t prc = pla.calkowita(k, 0);
        const int numer = int(prc);
        if (pracownicy_.empty() || pracownicy_.back() != numer)
            pracownicy_.push_back(numer);
        QString symbolInny; // a symbol that is no text, as its text
        const QStringView symbol = pla.rodzaj(pla.miejsce(k, 1)) == db::ValueType::Text
                                       ? pla.tekst(k, 1)
                                       : QStringView(symbolInny = pla.wartosc(k, 1).toText());
        WierszPlac w;
        w.odczyt_ = this;
        w.prcId_ = numer;
        w.wiersz_[0] = k;
        bool wszystkie = true;
        for (std::size_t i = 1; i < 4; ++i) {
            // a row without a number or symbol has no partner (no value meets a condition)
            const std::optional<std::uint32_t> p = bezKlucza ? std::nullopt : partner(i, prc, symbol);
            if (p) {
                w.wiersz_[i] = *p;
            } else {
                wszystkie = false;
                pominiete_.push_back(
                    {numer, pla.wartosc(k, 1).toText(), QString::fromUtf16(TabeleMiesiaca[i].prefiks)});
            }
        }
        if (wszystkie)
            kazdy(w);
    }
}

std::span<const WierszPlac> OdczytMiesiacaPlac::wierszePracownika(int prcId) const
{
    const auto od = std::lower_bound(wiersze_.begin(), wiersze_.end(), prcId,
                                     [](const WierszPlac& w, int p) { return w.prcId() < p; });
    auto do_ = od;
    while (do_ != wiersze_.end() && do_->prcId() == prcId)
        ++do_;
    return {od, do_};
}

void ZamknijPlace(db::SharedRecordsets& rs)
{
    zamknij({&rs.rsPLACE, &rs.rsPLACEK, &rs.rsPLACEN, &rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD});
}

namespace {

struct Pozycja {
    db::Recordset db::SharedRecordsets::*rs;
    const QString* pola[2];
};
const Pozycja Pozycje[7] = {
    {&db::SharedRecordsets::rsPLACE, {&Rok, &Mies}},  {&db::SharedRecordsets::rsPLACEN, {&Rok, &Mies}},
    {&db::SharedRecordsets::rsPLACEK, {&Rok, &Mies}}, {&db::SharedRecordsets::rsPLA, {&PrcId, &Lista}},
    {&db::SharedRecordsets::rsPLB, {&PrcId, &Lista}}, {&db::SharedRecordsets::rsPLS, {&PrcId, &Lista}},
    {&db::SharedRecordsets::rsPLD, {&PrcId, &Lista}},
};

} // namespace

PozycjePlac ZapamietajPozycjePlac(const db::SharedRecordsets& rs)
{
    PozycjePlac p;
    for (std::size_t i = 0; i < 7; ++i) {
        const db::Recordset& r = rs.*Pozycje[i].rs;
        if (r.onRow())
            p.klucze[i] = std::array<db::Value, 2>{r.value(*Pozycje[i].pola[0]), r.value(*Pozycje[i].pola[1])};
    }
    return p;
}

void PrzywrocPozycjePlac(db::SharedRecordsets& rs, const PozycjePlac& pozycje)
{
    for (std::size_t i = 0; i < 7; ++i) {
        if (!pozycje.klucze[i])
            continue;
        db::Recordset& r = rs.*Pozycje[i].rs;
        if (!r.isOpen())
            continue;
        const std::vector<db::Cond> klucz = {db::eq(*Pozycje[i].pola[0], (*pozycje.klucze[i])[0]),
                                             db::eq(*Pozycje[i].pola[1], (*pozycje.klucze[i])[1])};
        if (r.exists(klucz))
            r.locate(klucz);
    }
}

} // namespace core
