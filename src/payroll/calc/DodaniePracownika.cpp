#include "payroll/calc/DodaniePracownika.h"

#include "common/Failure.h"
#include "common/Format.h"
#include "config/Stale.h"
#include "config/Wzory.h"
#include "core/month/DostepPlac.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/SharedRecordsets.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "db/Transaction.h"
#include "payroll/calc/GrupaNumerow.h"
#include "payroll/calc/Nieobecnosci.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <exception>
#include <numeric>
#include <span>
#include <unordered_set>

namespace payroll {
namespace {

const QString PRC_ID = QStringLiteral("PRC_ID");
const QString LISTA = QStringLiteral("LISTA");

std::optional<Currency> kwota(const db::Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<Currency>(v.toMoney());
}

// The allowance counts of a new PLA row, in the order of the boxes of "Czas pracy".
constexpr const char* KolumnyZasilkow[] = {"IL_S_REH", "IL_Z_RODZ", "IL_Z_POR",   "IL_Z_PIEL",
                                           "IL_Z_POG", "IL_Z_WYCH", "IL_Z_REHCH", "IL_S_POGCH"};

bool maZasilki(const DaneNowego& d)
{
    for (const db::Value& v : d.zasilki)
        if (!v.isNull() && v.toInt() > 0)
            return true;
    return false;
}

// Whether the database refused the work as a whole (another program's lock, a file that
// cannot be written, a full disk: every further group would be refused alike), or refused
// a group for a conflict (the month changed at another copy of the program since this one
// read it, which the later groups were read alike with).
bool odmowaBazy(const std::exception_ptr& blad)
{
    try {
        std::rethrow_exception(blad);
    } catch (const common::Failure& f) {
        using common::FailureCause;
        return f.cause() == FailureCause::Locked || f.cause() == FailureCause::ReadOnly
               || f.cause() == FailureCause::DiskFull || f.cause() == FailureCause::Conflict;
    } catch (...) {
        return false;
    }
}

bool zPrzyczyny(const std::exception_ptr& blad, common::FailureCause przyczyna)
{
    try {
        std::rethrow_exception(blad);
    } catch (const common::Failure& f) {
        return f.cause() == przyczyna;
    } catch (...) {
        return false;
    }
}

bool konflikt(const std::exception_ptr& blad) { return zPrzyczyny(blad, common::FailureCause::Conflict); }

// The month table of the list's month, each statement of the adding naming its tables so,
// never by a recordset's name (a closed recordset has none).
QString tabela(db::MonthTable t, const ListaDodawania& lista) { return db::monthTableName(t, lista.rok, lista.mies); }

// The four recordsets put on the employee's rows of the list; false when one lacks them.
bool naWierszach(db::SharedRecordsets& rs, int prcId, const QString& symbol)
{
    for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD})
        if (!r->isOpen() || !r->locate({db::eq(PRC_ID, prcId), db::eq(LISTA, symbol)}))
            return false;
    return true;
}

// Of `numery`, those the batch adds when their turn comes (their rows in all four personnel
// tables, not yet on list `symbol`, neither in `pla` nor in the file): a failed run names
// these, never those it passes over anyway. Each number is asked as the batch asks it, its
// number bound (`dp.PRC_ID = ?`, the list's `PRC_ID = ?`), so a number the file holds as a
// text is found as the batch finds it. When the file cannot be read, every one not on the
// list in `pla`.
std::vector<int> doDodania(db::Database& db, const db::Recordset& pla, const QString& tabela, const QString& symbol,
                           std::vector<int> numery)
{
    std::erase_if(numery, [&](int nr) { return NaLiscie(pla, nr, symbol); });
    if (numery.empty())
        return numery;
    try {
        const QString zapytanie =
            QStringLiteral("SELECT 1 FROM PRACDP dp JOIN PRACPR pr ON pr.PRC_ID = dp.PRC_ID JOIN PRACZUS z ON "
                           "z.PRC_ID = dp.PRC_ID JOIN PRACSK sk ON sk.PRC_ID = dp.PRC_ID WHERE dp.PRC_ID = ?1 AND NOT "
                           "EXISTS (SELECT 1 FROM %1 a WHERE a.PRC_ID = ?1 AND a.LISTA = ?2 COLLATE NOCASE) LIMIT 1")
                .arg(tabela);
        std::vector<int> sa;
        for (const int nr : numery)
            if (!db.scalar(zapytanie, {nr, symbol}).isNull())
                sa.push_back(nr);
        numery = std::move(sa);
    } catch (const common::Failure&) {
        // the numbers as asked: better one named too many than one left out
    }
    return numery;
}

// Where the columns of a new employee's rows stand in a month recordset: PRC_ID, LISTA and
// then the named columns of his row in their order, found by name once for the table the
// recordset is open on and reused for every row added to it.
class PolaTabeli {
public:
    // `wartosci(dalej)` gives dalej(column, value) for the named columns in their order.
    template <class Wartosci>
    const std::vector<int>& pozycje(const db::Recordset& r, const Wartosci& wartosci)
    {
        if (!pozycje_) {
            std::vector<QString> nazwy{PRC_ID, LISTA};
            wartosci([&](const char* k, const auto&) { nazwy.push_back(QString::fromLatin1(k)); });
            pozycje_.emplace(std::move(nazwy));
        }
        return pozycje_->in(r);
    }

private:
    std::optional<db::FieldPositions> pozycje_;
};

// The four month tables' positions, kept through a batch run, and the text of the test
// whether the file holds the employee's PLA row of the list already.
struct PolaNowych {
    PolaTabeli pla, plb, pls, pld;
    QString obecny;
    // In a batch run's group, those of the group whose PLA row of the list the file held
    // when the group's transaction began (asked of the file once for the group): in the
    // transaction the file changes no other way than by the group's own rows, which the
    // recordset tells first.
    std::optional<std::unordered_set<int>> obecniWGrupie;
};

// The batch run's reading of the employee whose turn it is, handed to the steps for the
// turn (StanWyliczen::odczyt) and taken back when it ends, however it ends.
class OdczytWTurze {
public:
    OdczytWTurze(StanWyliczen& stan, const OdczytPracownika& odczyt) : stan_(stan) { stan_.odczyt = &odczyt; }
    ~OdczytWTurze() { stan_.odczyt = nullptr; }
    OdczytWTurze(const OdczytWTurze&) = delete;
    OdczytWTurze& operator=(const OdczytWTurze&) = delete;

private:
    StanWyliczen& stan_;
};

struct OdczytNowego;

// The statements of a run's groups: of the group, those the file holds on the list in PLA
// compared without case (a turn of one of them is refused before it adds a row); and per
// month table (PLA, PLB, PLS, PLD), those whose key values, the number and the list, a row
// of the table holds, compared as a send of an added row compares them (IS, the column's
// affinity taken). For PLA the first, which take in every row holding the key values
// exactly (and a turn of one of them is refused before it adds a row).
class CzytanieGrupy {
public:
    explicit CzytanieGrupy(const ListaDodawania& lista)
        : obecni_({tabela(db::MonthTable::PLA, lista)}, QStringLiteral("LISTA = ?3 COLLATE NOCASE")),
          klucze_({tabela(db::MonthTable::PLB, lista), tabela(db::MonthTable::PLS, lista),
                   tabela(db::MonthTable::PLD, lista)},
                  QStringLiteral("LISTA IS ?3"))
    {
    }
    std::unordered_set<int> obecni(db::Database& db, const GrupaNumerow& grupa, const QString& symbol) const
    {
        return std::move(obecni_.czytaj(db, grupa, symbol).front());
    }
    std::array<std::unordered_set<int>, 4> klucze(db::Database& db, const GrupaNumerow& grupa, const QString& symbol,
                                                  const std::unordered_set<int>& naLiscie) const
    {
        std::vector<std::unordered_set<int>> w = klucze_.czytaj(db, grupa, symbol);
        return {naLiscie, std::move(w[0]), std::move(w[1]), std::move(w[2])};
    }

private:
    NumeryWTabelach obecni_, klucze_;
};

// The batch run's count of a new employee's days of the month (absences::Przelicz_Dni, with
// its questions), asked once his rows are made and before they are added, which then hold
// the days (absences::UstawDni); nullopt: none to store.
using DniNowego = std::function<std::optional<absences::DniMiesiaca>()>;

// Nowy_prac's rows (see DodajWiersze), sent at once or left pending for the batch run; `d`
// receives what was read of him. With `dni`, his days of the month go into his rows.
WynikDodania dodajWiersze(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
                          const ListaDodawania& lista, std::optional<bool>& OdpZasilki,
                          std::optional<bool>& OdpNadgodziny, int prcId, bool AUTO, Zapis zapis,
                          std::optional<DaneNowego>& d, PolaNowych& pola, const OdczytNowego& odczyt,
                          const DniNowego& dni = {}, const std::function<bool()>& wPliku = {});

} // namespace

namespace {
// CzytajNowego's query gives, each column once, what the calculation reads in its first
// eight columns (DaneDoWyliczenZ), the rest of the new rows' data from column Dane on and the
// amounts of PRACSK's columns `kwoty` (component n, minus component j at 30 + j) from
// column Pierwsza on.
constexpr std::size_t Dane = 8;
constexpr std::size_t Pierwsza = 26;

// The keyed read of the four tables, of the amounts of components `kwoty`.
struct OdczytNowego {
    explicit OdczytNowego(std::vector<int> numery) : kwoty(std::move(numery))
    {
        QString kolumny;
        for (const int n : kwoty)
            kolumny += QStringLiteral(", sk.") + config::KolumnaSkladnikaPRACSK(n);
        sql = QStringLiteral("SELECT pr.czy_kuz, pr.czy_ulga, pr.czy_2progi, pr.Kup, pr.doch_start, pr.gr_pod, sk.dod, "
                             "sk.pot, dp.Naz, dp.Imie_1, pr.us_id, pr.etat, pr.etat2, pr.placa_zas, pr.Premia_pr, "
                             "pr.umowa_od, z.Fp, z.gsp, z.PPE, z.wsk_fe, z.wsk_fr, z.wsk_fc, z.wsk_ubzdr, z.il_z_rodz, "
                             "z.il_z_piel, z.il_z_wych%1 FROM PRACDP dp "
                             "JOIN PRACPR pr ON pr.PRC_ID = dp.PRC_ID JOIN PRACZUS z ON z.PRC_ID = dp.PRC_ID "
                             "JOIN PRACSK sk ON sk.PRC_ID = dp.PRC_ID WHERE dp.PRC_ID = ? LIMIT 1")
                  .arg(kolumny);
    }
    // Every component's amount.
    static const OdczytNowego& calosc()
    {
        static const OdczytNowego c([] {
            std::vector<int> n(45);
            std::iota(n.begin(), n.end(), 1);
            return n;
        }());
        return c;
    }
    // The amounts of the components active on the list: only those a row takes (Wiersze and
    // "Przepisz" take a component that is active on the list and that the employee has; the
    // base pay and the bonus come from PRACPR instead).
    static OdczytNowego aktywne(const ListaDodawania& lista, const config::Stale& stale)
    {
        TabeleSkladnikow t;
        Pobierz_Akt(t, lista.zablokowany, lista.definicje, lista.kopiaMiesiaca, 0, 0);
        std::vector<int> n;
        for (int i = 1; i <= 30; ++i)
            if (t.AktywneSP[std::size_t(i)][0] && i != stale.NrSklPlacaZas && i != stale.NrSklPremiaProc)
                n.push_back(i);
        for (int j = 1; j <= 15; ++j)
            if (t.AktywneSM[std::size_t(j)][0])
                n.push_back(30 + j);
        return OdczytNowego(std::move(n));
    }
    // Reads the employee into `wynik` (emptied first, filled in place); false when he lacks
    // a row of one of the four tables.
    bool czytaj(db::Database& db, int prcId, std::optional<DaneNowego>& wynik) const;

    std::vector<int> kwoty;
    QString sql;
};

// The employee's data from the row of the query; the amounts of `kwoty` only.
void zWiersza(const db::RowCursor& p, const std::vector<int>& kwoty, DaneNowego& d);
} // namespace

std::optional<DaneNowego> CzytajNowego(db::Database& db, int prcId)
{
    std::optional<DaneNowego> d;
    OdczytNowego::calosc().czytaj(db, prcId, d);
    return d;
}

namespace {

bool OdczytNowego::czytaj(db::Database& db, int prcId, std::optional<DaneNowego>& wynik) const
{
    wynik.reset();
    db.eachRowTyped(sql, {prcId}, [&](const db::RowCursor& p) {
        if (!wynik)
            zWiersza(p, kwoty, wynik.emplace());
    });
    return wynik.has_value();
}

void zWiersza(const db::RowCursor& p, const std::vector<int>& kwoty, DaneNowego& d)
{
    d.dane = DaneDoWyliczenZ(p);
    d.czy_ulga = d.dane.czy_ulga;
    d.czy_2progi = d.dane.czy_2progi;
    d.Kup = p.value(3);
    d.dod = d.dane.dod; // no value reads as 0
    d.pot = d.dane.pot;
    const auto q = [&](int i) { return p.value(int(Dane) + i); };
    d.Naz = p.text(int(Dane));
    d.Imie = p.text(int(Dane) + 1);
    d.us_id = q(2);
    d.etat = q(3);
    d.etat2 = q(4);
    d.placa_zas = kwota(q(5));
    d.Premia_pr = kwota(q(6));
    const db::Value umowaOd = q(7);
    d.umowa_od = umowaOd.isNull() ? QDate() : umowaOd.toDate();
    d.Fp = q(8);
    d.gsp = q(9);
    d.PPE = q(10);
    d.wsk_fe = q(11);
    d.wsk_fr = q(12);
    d.wsk_fc = q(13);
    d.wsk_ubzdr = q(14);
    d.zasilki = {q(15), q(16), q(17)};
    for (std::size_t k = 0; k < kwoty.size(); ++k)
        d.kwoty[std::size_t(kwoty[k])] = p.value(int(Pierwsza + k));
}

} // namespace

namespace {

const db::Value& zeroKwota()
{
    static const db::Value zero = Currency();
    return zero;
}

// The values of a new employee's PLA row after PRC_ID and LISTA, each given to
// `pla(column, value)`, always the same columns in the same order. `zasilki`: the three
// allowance counts are copied.
template <class Do>
void wartosciPLA(const DaneNowego& d, const config::Stale& stale, bool zasilki, Do&& pla)
{
    const db::Value& zero = zeroKwota();
    for (const char* k : {"BRUTTO", "NETTO"})
        pla(k, zero);
    // The name columns hold 20 and 15 characters; a missing name is stored empty.
    pla("NAZ", d.Naz.left(20));
    pla("IMIE", d.Imie.left(15));
    pla("KUP", d.Kup);
    pla("PPD", UlgaMiesieczna(stale, d.czy_ulga));
    pla("ST_PD", 0);
    pla("US_ID", d.us_id);
    for (const char* k : {"POD_DOCH", "PODATEK", "SKL_FP", "SKL_FGSP"})
        pla(k, zero);
    for (const char* k : {"DN_PR", "DN_URL", "DN_ZAS"})
        pla(k, 0);
    pla("PRZELEWEM", zero);
    pla("ST_SKL_FP", d.Fp);
    pla("ST_SKLFGSP", d.gsp);
    for (const char* k : {"DN_RO", "DN_SO", "DN_NI", "DN_INN"})
        pla(k, 0);
    // IL_Z_RODZ, IL_Z_PIEL and IL_Z_WYCH take the employee's counts when they are copied
    for (std::size_t z = 0; z < std::size(KolumnyZasilkow); ++z) {
        if (zasilki && (z == 1 || z == 3 || z == 5))
            pla(KolumnyZasilkow[z], d.zasilki[z / 2]);
        else
            pla(KolumnyZasilkow[z], 0);
    }
    pla("SR_BR_ZUS", zero);
    pla("DNI_L4_ZUS", 0);
    pla("DNI_L4_PR", 0);
    pla("ETAT", d.etat);
    pla("ETAT2", d.etat2);
    pla("DO_WYPLATY", zero);
}

// The same of his PLB row.
template <class Do>
void wartosciPLB(const DaneNowego& d, const config::Stale& stale, Do&& plb)
{
    static const db::Value pusty = QStringLiteral("");
    const db::Value& zero = zeroKwota();
    plb("ZUS_PPE", zero);
    plb("PPE", d.PPE);
    plb("WSK_FEPRD", stale.StawkaFEPrd);
    plb("WSK_FRPRD", stale.StawkaFRPrd);
    plb("WSK_FWPRD", stale.StawkaFWPrd);
    plb("WSK_FEPRC", d.wsk_fe);
    plb("WSK_FRPRC", d.wsk_fr);
    plb("WSK_FCPRC", d.wsk_fc);
    plb("WSK_UBZDR", d.wsk_ubzdr);
    for (const char* k : {"FEPRD", "FRPRD", "FWPRD", "FEPRC", "FRPRC", "FCPRC", "UBZDR", "UBZDR_NAL"})
        plb(k, zero);
    plb("WSK_UBR", stale.BlokujUbruttowienie ? Currency::fromUnits(100) : stale.WskUbruttowienia);
    for (const char* k : {"UBRUTTOW", "SR_BR_URL"})
        plb(k, zero);
    for (const char* k :
         {"DNI_UWYP", "DN_UOK", "DN_UBEZPL", "DN_UWYCH", "DN_UOPDZI", "DN_UINNY", "DN_PRZERWY", "PACZKA"})
        plb(k, 0);
    plb("WYS_MCS", pusty);
}

// The amounts of his PLS row (SP_i at [i], position i + 1; SM_j at [30 + j], position j + 31),
// each read where it is held (his reading, a zero, or an amount worked out here), and the
// periods of his PLD row (SOD_i, position 2i; SDO_i, position 2i + 1). It points into `d`,
// which outlives it.
class SkladnikiNowego {
public:
    // `t` holds the component activity for this employee (Pobierz_Akt).
    SkladnikiNowego(const DaneNowego& d, const config::Stale& stale, const TabeleSkladnikow& t, int rok, int mies)
    {
        for (std::size_t n = 0; n < pls_.size(); ++n)
            pls_[n] = &wyliczone_[n]; // Null until given
        const db::Value& zero = zeroKwota();
        const QDate pierwszy(rok, mies, 1);
        const QDate ostatni(rok, mies, conv::daysInMonth(rok, mies));
        const QDate od = d.umowa_od.isValid() && d.umowa_od >= pierwszy ? d.umowa_od : pierwszy;
        for (int i = 1; i <= 30; ++i) {
            const auto n = std::size_t(i);
            if (!t.wUzyciuSP(i)) {
                pls_[n] = &zero;
                continue;
            }
            if (i == stale.NrSklPlacaZas) {
                if (d.placa_zas)
                    wyliczone_[n] = *d.placa_zas;
            } else if (i == stale.NrSklPremiaProc) {
                if (d.placa_zas && d.Premia_pr)
                    wyliczone_[n] = Procent(*d.placa_zas, *d.Premia_pr, 2);
            } else
                pls_[n] = &d.kwoty[n];
            if (const db::Value& sp = *pls_[n]; !sp.isNull() && sp.toMoney() > Currency()) {
                sod[n] = od;
                sdo[n] = ostatni;
            }
        }
        for (std::size_t j = 1; j <= 15; ++j)
            pls_[30 + j] = t.wUzyciuSM(int(j)) ? &d.kwoty[30 + j] : &zero;
    }
    SkladnikiNowego(const SkladnikiNowego&) = delete;
    SkladnikiNowego& operator=(const SkladnikiNowego&) = delete;

    const db::Value& kwota(std::size_t n) const { return *pls_[n]; }
    void ustaw(std::size_t n, const db::Value& kwota)
    {
        wyliczone_[n] = kwota;
        pls_[n] = &wyliczone_[n];
    }

    std::array<QDate, 31> sod, sdo; // none: an invalid date

private:
    std::array<const db::Value*, 46> pls_{};
    std::array<db::Value, 46> wyliczone_;
};

} // namespace

bool NaLiscie(const db::Recordset& pla, int prcId, const QString& symbol)
{
    return pla.isOpen() && pla.exists({db::eq(PRC_ID, prcId), db::eq(LISTA, symbol)});
}

WynikDodania DodajWiersze(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
                          const ListaDodawania& lista, std::optional<bool>& OdpZasilki,
                          std::optional<bool>& OdpNadgodziny, int prcId, bool AUTO, const std::function<bool()>& wPliku)
{
    // the month's tables as the file holds them, before a statement names one
    db::checkMonthTables(db, lista.rok, lista.mies);
    std::optional<DaneNowego> d;
    PolaNowych pola;
    return dodajWiersze(db, rs, dialogs, stale, lista, OdpZasilki, OdpNadgodziny, prcId, AUTO, Zapis::Natychmiast, d,
                        pola, OdczytNowego::calosc(), {}, wPliku);
}

namespace {

WynikDodania dodajWiersze(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const config::Stale& stale,
                          const ListaDodawania& lista, std::optional<bool>& OdpZasilki,
                          std::optional<bool>& OdpNadgodziny, int prcId, bool AUTO, Zapis zapis,
                          std::optional<DaneNowego>& d, PolaNowych& pola, const OdczytNowego& odczyt,
                          const DniNowego& dni, const std::function<bool()>& wPliku)
{
    if (prcId == -1 || lista.zablokowany)
        return WynikDodania::Pominiety;
    if (NaLiscie(rs.rsPLA, prcId, lista.symbol)) {
        if (!AUTO)
            dialogs.warn(QStringLiteral("Nie można wprowadzić dwa razy tej samej osoby na jedną listę!"));
        return WynikDodania::Powtorzony;
    }
    // In a batch run's group, one whom the file holds on the list (another desk put him on it
    // since this one read the month) is passed over as one on the list is, without a message:
    // nothing is asked or read for him.
    if (pola.obecniWGrupie && pola.obecniWGrupie->contains(prcId))
        return WynikDodania::WInnymStanowisku;
    if (!odczyt.czytaj(db, prcId, d))
        return WynikDodania::Pominiety;

    bool zasilki = false;
    if (maZasilki(*d)) {
        if (!AUTO)
            zasilki = dialogs.ask(QStringLiteral(
                "Czy przenieść dane o ilościach zasiłków: rodzinnego, wychowawczego i pielęgnacyjnego ?"));
        else {
            if (!OdpZasilki)
                OdpZasilki = dialogs.ask(QStringLiteral(
                    "Czy przenosić dane o ilościach zasiłków rodzinnych, wychowawczych i pielęgnacyjnych ?"));
            zasilki = *OdpZasilki;
        }
    }

    TabeleSkladnikow t;
    Pobierz_Akt(t, lista.zablokowany, lista.definicje, lista.kopiaMiesiaca, d->dod, d->pot);
    SkladnikiNowego w(*d, stale, t, lista.rok, lista.mies);
    if (stale.AktRejNadg)
        for (const SkladnikNadgodzin& n : PrzeniesNadgodziny(db, dialogs, stale, t, lista.rok, lista.mies, prcId,
                                                             d->umowa_od, AUTO, OdpNadgodziny)) {
            const auto i = std::size_t(n.nr);
            w.ustaw(i, n.kwota);
            w.sod[i] = n.od;
            w.sdo[i] = n.do_;
        }

    // he was read before the questions: one another desk removed meanwhile gets no rows
    if (wPliku && !wPliku())
        return WynikDodania::Pominiety;

    // one transaction, part of the batch run's group when there is one (which reads the
    // month's lock once)
    db::Transaction tr(db, db::Transaction::Nesting::Joined);
    if (zapis == Zapis::Natychmiast)
        db::refuseLockedMonth(db, lista.rok, lista.mies);
    // Rows of his on the list that this copy of the program has not read: another copy put
    // him on it since, and a second set of rows would be added beside them (a batch run's
    // group asked the file for the whole group, above). Refused as one on the list is, and
    // the month read again, so the window lists him.
    if (!pola.obecniWGrupie) {
        if (pola.obecny.isEmpty())
            pola.obecny = QStringLiteral("SELECT 1 FROM %1 WHERE PRC_ID = ? AND LISTA = ? COLLATE NOCASE LIMIT 1")
                              .arg(tabela(db::MonthTable::PLA, lista));
        if (!db.scalar(pola.obecny, {prcId, lista.symbol}).isNull()) {
            tr.commit(); // nothing written
            CzytajMiesiacPonownie(rs);
            if (!AUTO)
                dialogs.warn(QStringLiteral("Nie można wprowadzić dwa razy tej samej osoby na jedną listę!"));
            return WynikDodania::WInnymStanowisku;
        }
    }
    // each row made whole, each value written straight into its column, then converted to
    // its column's kind: `wartosci(dalej)` gives dalej(column, value) for the named columns
    const auto wiersz = [&](db::Recordset& r, PolaTabeli& p, const auto& wartosci, const auto& wypelnij) {
        const std::vector<int>& at = p.pozycje(r, wartosci);
        std::vector<db::Value> v = r.newRow();
        v[std::size_t(at[0])] = prcId;
        v[std::size_t(at[1])] = lista.symbol;
        std::size_t k = 2;
        wartosci([&](const char*, auto&& x) { v[std::size_t(at[k++])] = std::forward<decltype(x)>(x); });
        wypelnij(v);
        return r.newRow(std::move(v));
    };
    const auto naPLA = [&](const auto& dalej) { wartosciPLA(*d, stale, zasilki, dalej); };
    const auto naPLB = [&](const auto& dalej) { wartosciPLB(*d, stale, dalej); };
    const auto bezNazw = [](const auto&) {};
    const auto nic = [](std::vector<db::Value>&) {};
    // a date, or none (Null); an empty field given no value (most of PLD: a period only where
    // a component has one)
    const auto daj = [](db::Value& pole, const QDate& data) {
        if (data.isValid())
            pole = data;
        else if (!pole.isNull())
            pole = db::Value();
    };
    const auto naPLS = [&](std::vector<db::Value>& v) {
        for (std::size_t n = 1; n <= 45; ++n)
            if (db::Value& pole = v.at(n + 1); !pole.isNull() || !w.kwota(n).isNull())
                pole = w.kwota(n);
    };
    const auto naPLD = [&](std::vector<db::Value>& v) {
        for (std::size_t i = 1; i <= 30; ++i) {
            daj(v.at(2 * i), w.sod[i]);
            daj(v.at(2 * i + 1), w.sdo[i]);
        }
    };
    // then added and (at once) sent
    const auto dodaj = [&](db::Recordset& r, db::NewRow v) {
        r.addNew(std::move(v));
        if (zapis == Zapis::Natychmiast)
            r.updateBatchCurrent();
    };
    if (!dni) {
        dodaj(rs.rsPLA, wiersz(rs.rsPLA, pola.pla, naPLA, nic));
        dodaj(rs.rsPLB, wiersz(rs.rsPLB, pola.plb, naPLB, nic));
        dodaj(rs.rsPLS, wiersz(rs.rsPLS, pola.pls, bezNazw, naPLS));
        dodaj(rs.rsPLD, wiersz(rs.rsPLD, pola.pld, bezNazw, naPLD));
    } else {
        // the four rows made first, then his days of the month counted and put into them
        db::NewRow pla = wiersz(rs.rsPLA, pola.pla, naPLA, nic);
        db::NewRow plb = wiersz(rs.rsPLB, pola.plb, naPLB, nic);
        db::NewRow pls = wiersz(rs.rsPLS, pola.pls, bezNazw, naPLS);
        db::NewRow pld = wiersz(rs.rsPLD, pola.pld, bezNazw, naPLD);
        if (const std::optional<absences::DniMiesiaca> ile = dni())
            absences::UstawDni(rs.rsPLA, pla, rs.rsPLB, plb, *ile);
        dodaj(rs.rsPLA, std::move(pla));
        dodaj(rs.rsPLB, std::move(plb));
        dodaj(rs.rsPLS, std::move(pls));
        dodaj(rs.rsPLD, std::move(pld));
    }
    tr.commit();
    return WynikDodania::Dodano;
}

} // namespace

QString PytanieUsuniecia(int prcId)
{
    return QStringLiteral("Czy na pewno usunąć pracownika o numerze ") + QString::number(prcId)
           + QStringLiteral(" z miesięcznej listy płac ?");
}

bool UsunZListy(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs, const ListaDodawania& lista,
                int prcId)
{
    if (lista.zablokowany || !NaLiscie(rs.rsPLA, prcId, lista.symbol))
        return false;
    if (!dialogs.ask(PytanieUsuniecia(prcId)))
        return false;
    if (!naWierszach(rs, prcId, lista.symbol))
        return false;
    db::Transaction tr(db);
    db::refuseLockedMonth(db, lista.rok, lista.mies);
    for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD}) {
        r->deleteRow();
        r->updateBatch();
    }
    tr.commit();
    return true;
}

QString ZakresyNumerow(std::vector<int> numery)
{
    std::sort(numery.begin(), numery.end());
    numery.erase(std::unique(numery.begin(), numery.end()), numery.end());
    QStringList zakresy;
    for (std::size_t od = 0; od < numery.size();) {
        std::size_t do_ = od;
        while (do_ + 1 < numery.size() && std::int64_t(numery[do_ + 1]) == std::int64_t(numery[do_]) + 1)
            ++do_;
        zakresy << (do_ == od ? QString::number(numery[od])
                              : QString::number(numery[od]) + QLatin1Char('-') + QString::number(numery[do_]));
        od = do_ + 1;
    }
    return zakresy.join(QStringLiteral(", "));
}

QString NieDodani(const std::vector<int>& numery)
{
    const QString ilu = numery.size() == 1 ? QStringLiteral("pracownika") : QStringLiteral("pracowników");
    return QStringLiteral("Nie dodano %1 %2: %3").arg(numery.size()).arg(ilu, ZakresyNumerow(numery));
}

QString TekstPostepu(int prcId)
{
    return QStringLiteral("PROSZĘ CZEKAĆ ! Wyliczanie pracownika nr ") + QString::number(prcId);
}

std::vector<int> DodajWsadowo(db::Database& db, db::SharedRecordsets& rs, ui::Dialogs& dialogs,
                              const config::Stale& stale, const ListaDodawania& lista, std::optional<bool>& OdpZasilki,
                              absences::OdpowiedziDni& odpDni, StanWyliczen& stan, const std::vector<int>& numery,
                              const std::function<void(int)>& postep, int grupa,
                              const std::function<QString(const db::DataError&)>& tekstOdmowy)
{
    std::vector<int> dodani;
    if (numery.empty())
        return dodani;
    ui::WaitCursor klepsydra(dialogs);
    const ListaWyliczen wyliczenia =
        OtworzListeWyliczen(db, lista.rok, lista.mies, lista.zablokowany, lista.definicje, lista.kopiaMiesiaca);
    // read once for the run: the calendar and the month's lock (a locked month stores no days)
    const absences::KalendarzMiesiaca kalendarz = absences::CzytajKalendarz(db, lista.rok, lista.mies);
    const bool dniZablokowane = absences::MiesiacZablokowany(db, lista.rok, lista.mies);
    // and who has periods of leave or sick leave: the others' turns read none
    const absences::OsobyZOkresami okresy = absences::CzytajOsobyZOkresami(db);
    const std::size_t rozmiar = std::size_t(std::max(1, grupa));
    PolaNowych pola;
    const OdczytNowego odczytNowego = OdczytNowego::aktywne(lista, stale);
    // the components' flags on the list, the same for every turn
    const TabeleSkladnikow flagiListy = FlagiListy(wyliczenia);
    const std::array<db::Recordset*, 4> tabele{&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD};
    const db::Value symbolListy(lista.symbol);
    std::optional<CzytanieGrupy> czytanieGrupy; // made at the first group's first turn
    std::array<db::FieldPositions, 4> kluczTabeli{
        db::FieldPositions({PRC_ID, LISTA}), db::FieldPositions({PRC_ID, LISTA}), db::FieldPositions({PRC_ID, LISTA}),
        db::FieldPositions({PRC_ID, LISTA})};
    for (std::size_t poczatek = 0; poczatek < numery.size(); poczatek += rozmiar) {
        const std::size_t koniec = std::min(numery.size(), poczatek + rozmiar);
        std::vector<int> dodaniGrupy;
        std::vector<int> pominieci;
        // the group passed over employees another desk put on the list meanwhile (and stored)
        bool innegoStanowiska = false;
        bool zapisanaZInnymi = false;
        try {
            // the group's first number is shown before its transaction waits for the file
            if (postep)
                postep(numery[poczatek]);
            db::Transaction tr(db);
            // Where the month recordsets hold the file's rows at the group's first reading,
            // the group's sends, each of a row of theirs, keep them so
            // (core::NotujWyslaneMiesiaca): a "Przelicz" after the run then reads no row back.
            std::optional<db::FileState> jakWPliku;
            // the rows the month recordsets' own sends change in the group, as SQLite counts them
            const long long wyslanePrzed = WyslaneMiesiaca(rs);
            std::unordered_map<int, StareBrutto> stareBrutto;
            // Per month table, those of the group whose key values (number and list, compared
            // as the send of an added row compares them) a row of the file held when the
            // group's transaction began; none while a table's recordset has changes of its own
            // pending, which a send of the group could write.
            std::optional<std::array<std::unordered_set<int>, 4>> kluczeWGrupie;
            for (std::size_t k = poczatek; k < koniec; ++k) {
                const int nr = numery[k];
                if (postep && k != poczatek)
                    postep(nr);
                if (k == poczatek) {
                    // the month's lock as the file holds it, for the group's turns
                    db::refuseLockedMonth(db, lista.rok, lista.mies);
                    jakWPliku = core::MiesiacJakWPliku(db, rs);
                    // Read for the whole group as each turn would read it: in the group's
                    // transaction, from its first turn on (its first reading of the file).
                    const GrupaNumerow grupaNumerow(std::span<const int>(numery.data() + poczatek, koniec - poczatek));
                    if (!czytanieGrupy)
                        czytanieGrupy.emplace(lista);
                    pola.obecniWGrupie = czytanieGrupy->obecni(db, grupaNumerow, lista.symbol);
                    stareBrutto = CzytajStareBrutto(db, wyliczenia, grupaNumerow);
                    if (std::none_of(tabele.begin(), tabele.end(),
                                     [](const db::Recordset* r) { return r->isOpen() && r->hasPending(); }))
                        kluczeWGrupie = czytanieGrupy->klucze(db, grupaNumerow, lista.symbol, *pola.obecniWGrupie);
                }
                // His four rows are added, counted, transferred and recalculated in memory and
                // each is written once, with its final values, at the end of his turn. His days
                // of the month are counted once his rows are made, and go into them as added.
                const DniNowego dni = [&]() -> std::optional<absences::DniMiesiaca> {
                    auto ile = absences::Przelicz_Dni(db, dialogs, stale, odpDni, true, lista.rok, lista.mies, nr,
                                                      kalendarz, &okresy);
                    if (dniZablokowane)
                        return std::nullopt;
                    return ile;
                };
                std::optional<DaneNowego> dane;
                if (const WynikDodania wynik =
                        dodajWiersze(db, rs, dialogs, stale, lista, OdpZasilki, stan.OdpNadgodziny, nr, true,
                                     Zapis::Odlozony, dane, pola, odczytNowego, dni);
                    wynik != WynikDodania::Dodano) {
                    pominieci.push_back(nr);
                    innegoStanowiska = innegoStanowiska || wynik == WynikDodania::WInnymStanowisku;
                    continue;
                }
                dodaniGrupy.push_back(nr);
                // the steps take what they read of him from the reading that made his rows
                // (taken over: his rows are made, nothing else reads it)
                const auto stare = stareBrutto.find(nr);
                std::optional<TabeleSkladnikow> skladniki =
                    AktywnoscSkladnikow(flagiListy, wyliczenia, dane->dane.dod, dane->dane.pot);
                std::optional<DochodRoku> dochod = DochodZ(wyliczenia, dane->dane.doch_start,
                                                           stare != stareBrutto.end() ? stare->second : StareBrutto{});
                const OdczytPracownika odczyt{
                    nr,
                    std::move(dane->dane),
                    dane->placa_zas ? db::Value(*dane->placa_zas) : db::Value(),
                    dane->Premia_pr ? db::Value(*dane->Premia_pr) : db::Value(),
                    dane->umowa_od,
                    std::move(dane->kwoty),
                    !okresy.maUrlopy(nr),
                    !okresy.maZwolnienia(nr),
                    lista.symbol,
                    {rs.rsPLA.bookmark(), rs.rsPLB.bookmark(), rs.rsPLS.bookmark(), rs.rsPLD.bookmark()},
                    std::move(dochod),
                    std::move(skladniki)};
                const OdczytWTurze wTurze(stan, odczyt);
                Przelicz2(db, rs, dialogs, stale, wyliczenia, stan, OknaNieobecnosci{}, nr, lista.symbol, true,
                          Zapis::Odlozony);
                Przelicz1(db, rs, dialogs, stale, wyliczenia, stan, nr, lista.symbol, true, Zapis::Odlozony);
                if (!NaWierszachPracownika(rs, stan, nr, lista.symbol))
                    throw db::DataError(QStringLiteral("brak wierszy pracownika %1").arg(nr));
                // In the group's transaction the file has changed only by the group's sends:
                // his rows and the earlier turns' rows of other numbers. Each of his new rows
                // takes from the group's reading whether another row holds its key; a send of
                // any other row (the steps stood on a row of his not added now) ends that.
                const db::Value numer(nr);
                for (std::size_t t = 0; t < tabele.size(); ++t) {
                    db::Recordset& r = *tabele[t];
                    const std::vector<int>& klucz = kluczTabeli[t].in(r);
                    if (kluczeWGrupie && r.bookmark() == odczyt.noweWiersze[t] && r.value(klucz[0]) == numer
                        && r.value(klucz[1]) == symbolListy) {
                        r.updateBatchCurrent((*kluczeWGrupie)[t].contains(nr));
                    } else {
                        kluczeWGrupie.reset();
                        r.updateBatchCurrent();
                    }
                }
            }
            if (jakWPliku)
                core::NotujWyslaneMiesiaca(db, rs, *jakWPliku, int(WyslaneMiesiaca(rs) - wyslanePrzed));
            tr.commit();
            dodani.insert(dodani.end(), dodaniGrupy.begin(), dodaniGrupy.end());
            zapisanaZInnymi = innegoStanowiska;
        } catch (...) {
            const std::exception_ptr blad = std::current_exception();
            // A month locked meanwhile takes no further group: the window says so as it says
            // it of every write to a locked month (the groups before stayed stored).
            if (zPrzyczyny(blad, common::FailureCause::MonthLocked))
                throw;
            // The database refuses every group alike: the run stops here, and the box names
            // this group's employees and every later group's; otherwise only this group's,
            // and the run goes on with the next group.
            const bool koniecPrzebiegu = odmowaBazy(blad);
            // Refused over rows another desk stored meanwhile (it put one of these employees
            // on the list): the month is read again, so the next run passes over him and adds
            // those still missing. The refused group's rows are gone with its rollback.
            if (konflikt(blad))
                CzytajMiesiacPonownie(rs);
            std::vector<int> nieDodani;
            const std::size_t do_ = koniecPrzebiegu ? numery.size() : koniec;
            for (std::size_t k = poczatek; k < do_; ++k)
                if (k >= koniec || std::find(pominieci.begin(), pominieci.end(), numery[k]) == pominieci.end())
                    nieDodani.push_back(numery[k]);
            QString przyczyna = ui::failureText(blad);
            if (tekstOdmowy && konflikt(blad))
                try {
                    std::rethrow_exception(blad);
                } catch (const db::DataError& e) {
                    if (const QString t = tekstOdmowy(e); !t.isEmpty())
                        przyczyna = t;
                } catch (...) {
                }
            dialogs.critical(NieDodani(doDodania(db, rs.rsPLA, tabela(db::MonthTable::PLA, lista), lista.symbol,
                                                 std::move(nieDodani)))
                                 + QLatin1Char('\n') + przyczyna,
                             ui::ErrorTitle);
            if (koniecPrzebiegu)
                break;
        }
        // the month read again, so the window lists the other desk's employees too and a later
        // run passes over them by its own reading
        if (zapisanaZInnymi)
            CzytajMiesiacPonownie(rs);
    }
    return dodani;
}

} // namespace payroll
