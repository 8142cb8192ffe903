/*
 * Sums one person's contracts and keeps the PIT-8B working record. `pobierz` builds one filtered
 * query per contract table and adds each row it returns to a shared `SumyPIT8B`; `PobierzUmowy`
 * runs it for UZL and then UOD on the same totals. `BazaPIT8B` reads the person and his office,
 * builds a fresh record with `nowyRekord` and stores it. The window's edits come back through
 * `WpiszDochody` and `WpiszDane`, and `ZapiszPIT8B` writes the record with PobZal recomputed from
 * the stored row.
 */
#include "tax/Pit8B.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "config/Stale.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/StoredDay.h"
#include "db/Transaction.h"
#include "tax/Podatnik.h"
#include "tax/Pit11.h"
#include "tax/PolaFormularza.h"

#include <QStringList>

namespace tax {

namespace {

const QString TabelaPIT8B = QStringLiteral("PIT8B");

// The person's fields copied onto the form, PIT8B field against PRACDP field.
const std::pair<const char*, const char*> PolaPodatnikaPIT8B[] = {
    {"nippodat", "Nip"}, {"Naz", "Naz"},         {"Imie", "Imie_1"},        {"dataur", "data_ur"},
    {"krajp", "kraj"},   {"wojp", "woj"},        {"gminap", "gm_dz"},       {"powiatp", "powiat"},
    {"ulicap", "ulica"}, {"nrdomup", "nr_domu"}, {"nrlokalup", "nr_miesz"}, {"miejscp", "miasto"},
    {"kodp", "Kod"},     {"pocztap", "poczta"}};

// One contract table's sums. The statement's text names only the bounds that apply, in a
// fixed order, so it never carries a value. With a bound of the payout date, his contracts are
// read on the ranges of the index of his payout dates that can hold the days asked
// (db::textRangesOfDays; one bound alone: the other is the first or the last day a date names),
// one read each.
void pobierz(db::Database& db, const QString& tabela, const QString& klucz, int prcId, const KryteriaPIT8B& k,
             SumyPIT8B& s)
{
    // his contracts by their key
    const auto jego = core::WarunekKlucza({{QStringLiteral("prc_id"), prcId}});
    QString sql =
        QStringLiteral("SELECT %1, Brutto, koszt_uz, Podatek, Feprc, Frprc, FcPrc, Ubzdr FROM %2").arg(klucz, tabela)
        + jego.sql;
    // The key condition's values come first, so each placeholder appended below must get its value
    // appended in the same order.
    std::vector<db::Value> wartosci = jego.wartosci;
    // the dates as the program reads them, whatever their spelling
    const std::tuple<const std::optional<QDate>*, const char*, const char*> daty[] = {
        {&k.umowyOd, "data_zaw", " >= ?"},      {&k.umowyDo, "data_zaw", " <= ?"},
        {&k.realizacjaOd, "data_od", " >= ?"},  {&k.realizacjaDo, "data_od", " <= ?"},
        {&k.naleznosciOd, "data_wyp", " >= ?"}, {&k.naleznosciDo, "data_wyp", " <= ?"}};
    // The order of `daty` fixes the order of the placeholders and their values; an absent end adds
    // neither.
    for (const auto& [d, kolumna, warunek] : daty)
        if (*d) {
            sql += QStringLiteral(" AND ") + db::storedDay(QString::fromLatin1(kolumna)) + QString::fromLatin1(warunek);
            wartosci.emplace_back(**d);
        }
    // A bound of 0 or less leaves the gross amount unbounded on that side.
    if (k.bruttoOd > Currency()) {
        sql += QStringLiteral(" AND Brutto >= ?");
        wartosci.emplace_back(k.bruttoOd);
    }
    if (k.bruttoDo > Currency()) {
        sql += QStringLiteral(" AND Brutto <= ?");
        wartosci.emplace_back(k.bruttoDo);
    }
    // With a payout bound the whole query is repeated once per range, each copy followed by its
    // own full set of values and then the range's values, and the copies are joined by UNION ALL.
    // For example, two ranges give values = wartosci, range 1, wartosci, range 2. A missing end
    // becomes 1-01-0001 or 9999-12-31.
    if (k.naleznosciOd || k.naleznosciDo) {
        const auto zakresy = db::textRangesOfDays(QStringLiteral("data_wyp"), k.naleznosciOd.value_or(QDate(1, 1, 1)),
                                                  k.naleznosciDo.value_or(QDate(9999, 12, 31)));
        QStringList czesci;
        std::vector<db::Value> wszystkie;
        for (const db::TextRange& zakres : zakresy) {
            czesci << sql + QStringLiteral(" AND ") + zakres.sql;
            wszystkie.insert(wszystkie.end(), wartosci.begin(), wartosci.end());
            wszystkie.insert(wszystkie.end(), zakres.values.begin(), zakres.values.end());
        }
        sql = czesci.join(QStringLiteral(" UNION ALL "));
        wartosci = std::move(wszystkie);
    }
    // Appended after the union, so it orders the combined rows.
    sql += QStringLiteral(" ORDER BY ") + klucz;
    for (const auto& w : db.query(sql, wartosci)) {
        // Column 0 is the key, so amount i is at i + 1: 0 Brutto, 1 koszt_uz, 2 Podatek, 3-5
        // Feprc, Frprc, FcPrc, 6 Ubzdr; Null counts as 0. For example, Brutto 1000 with koszt_uz
        // 200 adds 800 to the income.
        auto kwota = [&w](std::size_t i) { return w[i + 1].isNull() ? Currency() : w[i + 1].toMoney(); };
        s.SumaPrzychodu += kwota(0);
        s.SumaKosztow += kwota(1);
        s.SumaDochodu += kwota(0) - kwota(1);
        s.SumaZaliczek += kwota(2);
        s.SumaSkladek += kwota(3) + kwota(4) + kwota(5);
        // The same Ubzdr goes into both the collected and the deducted health contribution.
        s.SumaUbzdrPobrana += kwota(6);
        s.SumaUbzdrOdliczona += kwota(6);
        ++s.LiczbaUmow;
    }
}

// Builds the record in memory only, without storing it. Only row 5 takes the totals, and every
// other row gets 0; rows without costs get no kuz field at all.
RekordFormularza nowyRekord(const config::Stale& stale, const std::optional<Podatnik>& osoba, const QString& us,
                            const SumyPIT8B& s, const QDate& dzis)
{
    RekordFormularza r;
    auto u = [&r](const char* pole, db::Value v) { r.ustaw(QString::fromLatin1(pole), std::move(v)); };
    u("Nip", stale.DanePlatnikaPIT[2].tekst());
    u("Rok", dzis.year());
    u("adresus", us);
    // When setting 3 is set, osobafiz is marked "x" and osobaniefiz left blank; otherwise the
    // other way round.
    const bool osobaFizyczna = stale.DanePlatnikaPIT[3].flaga();
    u("osobaniefiz", osobaFizyczna ? " " : "x");
    u("osobafiz", osobaFizyczna ? "x" : " ");
    u("nazwapelna", stale.DanePlatnikaPIT[0].tekst());
    // settings 510-519: country, voivodeship, district, commune, town, street, house, flat,
    // postcode, post office
    const char* adres[] = {"kraj", "woj", "powiat", "gmina", "miejsc", "ulica", "nrdomu", "nrlokalu", "Kod", "poczta"};
    for (std::size_t i = 0; i < std::size(adres); ++i)
        u(adres[i], stale.AdresPlatnikaPIT[i]);
    // Field i of `osoba->pola` matches pair i because `BazaPIT8B` asks for the source fields in
    // this array's order; with no person, every field is Null.
    for (std::size_t i = 0; i < std::size(PolaPodatnikaPIT8B); ++i)
        u(PolaPodatnikaPIT8B[i].first, osoba ? osoba->pola[i] : db::Value(db::null));
    for (int k = 1; k <= 8; ++k) {
        const bool piaty = k == 5;
        r.ustaw(PolePrzychoduPIT8B(k), piaty ? s.SumaPrzychodu : Currency());
        if (MaKoszty(k))
            r.ustaw(PoleKosztuPIT8B(k), piaty ? s.SumaKosztow : Currency());
        r.ustaw(PoleDochoduPIT8B(k), piaty ? s.SumaDochodu : Currency());
        r.ustaw(PoleZaliczkiPIT8B(k), piaty ? s.SumaZaliczek : Currency());
    }
    // termwpl starts at 0, so PobZal starts equal to the summed advances.
    u("termwpl", Currency());
    u("PobZal", s.SumaZaliczek);
    u("ubemre", s.SumaSkladek);
    u("ubpob", s.SumaUbzdrPobrana);
    u("ubodl", s.SumaUbzdrOdliczona);
    u("pitrtak", stale.PITCzyPITr ? "x" : " ");
    u("pitrnie", stale.PITCzyPITr ? " " : "x");
    u("oswimie", stale.PITImie);
    u("oswnaz", stale.PITNazw);
    u("oswdata", dzis);
    return r;
}

} // namespace

QString CzyData(const QString& tekst)
{
    const auto d = conv::parseDate(tekst);
    return d ? conv::formatDate(*d) : QString();
}

QString BruttoPoWyjsciu(const QString& tekst)
{
    const auto v = CzytajKwote(tekst);
    return v ? PokazKwote(*v) : QStringLiteral("0.00");
}

KryteriaPIT8B CzytajKryteria(const TekstyAnalizyPIT8B& t)
{
    auto data = [](const QString& s) { return conv::parseDate(s); };
    // The order follows the members of `KryteriaPIT8B`: six dates, then the two gross bounds.
    return {data(t.umowyOd),      data(t.umowyDo),      data(t.realizacjaOd),  data(t.realizacjaDo),
            data(t.naleznosciOd), data(t.naleznosciDo), KwotaPola(t.bruttoOd), KwotaPola(t.bruttoDo)};
}

void PobierzUZL(db::Database& db, int prcId, const KryteriaPIT8B& k, SumyPIT8B& sumy)
{
    pobierz(db, QStringLiteral("UZL"), QStringLiteral("UZLID"), prcId, k, sumy);
}

void PobierzUOD(db::Database& db, int prcId, const KryteriaPIT8B& k, SumyPIT8B& sumy)
{
    pobierz(db, QStringLiteral("UOD"), QStringLiteral("UODID"), prcId, k, sumy);
}

SumyPIT8B PobierzUmowy(db::Database& db, int prcId, const KryteriaPIT8B& k)
{
    SumyPIT8B s;
    // Both calls add into the same `s`, so the UOD amounts land on top of the UZL ones.
    PobierzUZL(db, prcId, k, s);
    PobierzUOD(db, prcId, k, s);
    return s;
}

QString PolePrzychoduPIT8B(int k) { return QStringLiteral("przy%1").arg(k); }
QString PoleKosztuPIT8B(int k) { return QStringLiteral("kuz%1").arg(k); }
QString PoleDochoduPIT8B(int k) { return QStringLiteral("doch%1").arg(k); }
QString PoleZaliczkiPIT8B(int k) { return QStringLiteral("zal%1").arg(k); }

RekordPIT8B BazaPIT8B(db::Database& db, const config::Stale& stale, int prcId, const SumyPIT8B& sumy, const QDate& dzis)
{
    // Reading the person and the office and storing the new row all happen inside this
    // transaction, which is committed only after the stored row is back.
    db::Transaction t(db);
    QStringList pola;
    for (const auto& [pole, zrodlo] : PolaPodatnikaPIT8B)
        pola << QString::fromLatin1(zrodlo);
    const std::optional<Podatnik> osoba = CzytajPodatnika(db, prcId, pola);
    const QString us = osoba ? NazwaUrzedu(db, osoba->usId) : QString();
    RekordPIT8B r = ZapiszNowyRoboczy(db, TabelaPIT8B, nowyRekord(stale, osoba, us, sumy, dzis));
    t.commit();
    return r;
}

std::optional<RekordPIT8B> CzytajPIT8B(db::Database& db) { return CzytajRoboczy(db, TabelaPIT8B); }

void ZapiszPIT8B(db::Database& db, RekordPIT8B& rekord)
{
    // PobZal is named as computed, so `ZapiszRoboczy` fills it with `PrzeliczPobZal` from the
    // stored row rather than from the record.
    static const PolaWyliczane pobrane{{QStringLiteral("PobZal")}, PrzeliczPobZal};
    ZapiszRoboczy(db, TabelaPIT8B, rekord, pobrane);
}

Currency Oblicz3(const RekordPIT8B& r)
{
    Currency razem;
    for (int k = 1; k <= 8; ++k)
        razem += Kwota(r.pola, PoleZaliczkiPIT8B(k));
    return razem;
}

RazemPIT8B RazemKolumn(const RekordPIT8B& r)
{
    RazemPIT8B s;
    for (int k = 1; k <= 8; ++k) {
        s.przychod += Kwota(r.pola, PolePrzychoduPIT8B(k));
        if (MaKoszty(k))
            s.koszt += Kwota(r.pola, PoleKosztuPIT8B(k));
        s.dochod += Kwota(r.pola, PoleDochoduPIT8B(k));
    }
    s.zaliczka = Oblicz3(r);
    return s;
}

void PrzeliczPobZal(RekordPIT8B& r)
{
    // For example, advances 500 and termwpl 20 give 480, while termwpl 600 gives -100, which is
    // stored as 0.
    const Currency roznica = Oblicz3(r) - Kwota(r.pola, QStringLiteral("termwpl"));
    r.pola.ustaw(QStringLiteral("PobZal"), roznica > Currency() ? roznica : Currency());
}

void WpiszDochody(RekordPIT8B& r, const TekstyDochodowPIT8B& t)
{
    auto wpisz = [&r](const QString& pole, const QString& tekst) {
        if (const auto v = CzytajKwote(tekst))
            r.pola.ustaw(pole, *v);
    };
    // A cost box of row k sits at (k-1)/2: rows 1, 3, 5 and 7 map to 0, 1, 2 and 3.
    for (int k = 1; k <= 8; ++k) {
        const auto i = std::size_t(k - 1);
        wpisz(PolePrzychoduPIT8B(k), t.przychod[i]);
        // The income is read back from the record after the write, so an unreadable revenue or
        // cost text keeps the stored value. For example, with revenue typed 1000 and a cost box of
        // "x" over a stored 100, the income is 900.
        Currency dochod = Kwota(r.pola, PolePrzychoduPIT8B(k));
        if (MaKoszty(k)) {
            wpisz(PoleKosztuPIT8B(k), t.koszt[i / 2]);
            dochod -= Kwota(r.pola, PoleKosztuPIT8B(k));
        }
        r.pola.ustaw(PoleDochoduPIT8B(k), dochod);
        wpisz(PoleZaliczkiPIT8B(k), t.zaliczka[i]);
    }
    // Run after all the advances are written; it uses the termwpl already in the record, and
    // `WpiszDane` does not recompute it.
    PrzeliczPobZal(r);
}

void WpiszDane(RekordPIT8B& r, const StronaDanychPIT8B& s)
{
    RekordFormularza& p = r.pola;
    // The year is stored as a number, whatever the box showed.
    p.ustaw(QStringLiteral("Rok"), s.rok);
    p.ustaw(QStringLiteral("adresus"), s.us);
    const std::pair<const char*, const QString*> kwoty[] = {
        {"termwpl", &s.terminowa}, {"ubemre", &s.sklUb}, {"ubpob", &s.sklPobrane}, {"ubodl", &s.sklOdliczone}};
    // An amount text that is not a number leaves its field as it was.
    for (const auto& [pole, tekst] : kwoty)
        if (const auto v = CzytajKwote(*tekst))
            p.ustaw(QString::fromLatin1(pole), *v);
    p.ustaw(QStringLiteral("pitrtak"), s.pitr ? "x" : " ");
    p.ustaw(QStringLiteral("pitrnie"), s.pitr ? " " : "x");
    p.ustaw(QStringLiteral("oswimie"), s.imie);
    p.ustaw(QStringLiteral("oswnaz"), s.nazw);
    // An empty date (nullopt) is stored as Null.
    p.ustaw(QStringLiteral("oswdata"), WartoscDaty(s.dataWyp));
}

namespace {
// A year is a text read as an amount that `conv::cInt16` accepts. For example, "2002" gives 2002,
// while "x" gives nullopt.
std::optional<int> rok(const QString& tekst)
{
    const auto v = CzytajKwote(tekst);
    if (!v)
        return std::nullopt;
    const auto r = conv::cInt16(*v);
    return r ? std::optional<int>(*r) : std::nullopt;
}
} // namespace

QString RokPoWyjsciu(const QString& tekst, const QDate& dzis)
{
    // A valid year keeps the text exactly as typed, without normalising it.
    return rok(tekst) ? tekst : QString::number(dzis.year());
}

int RokPola(const QString& tekst, const QDate& dzis) { return rok(tekst).value_or(dzis.year()); }

// A text that is not a number reads as 0 here, so the box shows "0,00".
QString KwotaNaglowkaPoWyjsciu(const QString& tekst) { return PokazKwote(KwotaPola(tekst)); }

} // namespace tax
