/*
 * Builds a new PIT-4 declaration for a month from the payroll tables. SumujMiesiac checks that the
 * month is registered and that its PLA table holds rows. It then sums every PLA row joined with
 * its PLB row and records PLA rows that have no PLB row. NowaDeklaracja fills a record from these
 * sums and the settings. UtworzDeklaracje checks the key and duplicates and asks before storing an
 * empty declaration. It then stores the record and reports each missing PLB row.
 */
#include "tax/ObliczeniePIT4.h"

#include "common/Format.h"
#include "config/Stale.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "ui/Dialogs.h"

namespace tax {

namespace {

bool miesiacZarejestrowany(db::Database& db, int rok, int mies)
{
    // The year and month as text from conv::formatInt, with widths 4 and 2.
    const std::vector<db::Value> klucz{conv::formatInt(rok, 4), conv::formatInt(mies, 2)};
    for (const char* tabela : {"PLACE", "PLACEN", "PLACEK"}) {
        const QString t = QString::fromLatin1(tabela);
        // The first table that is missing, or that has no rows for the month, ends the check with
        // false.
        if (!db::checkProgramTable(db, t, true)
            || db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Rok = ? AND Mies = ?").arg(t), klucz).toInt()
                   == 0)
            return false;
    }
    return true;
}

// A null amount counts as a default Currency instead of being converted.
Currency kwota(const db::Value& v) { return v.isNull() ? Currency() : v.toMoney(); }

} // namespace

SumyMiesiaca SumujMiesiac(db::Database& db, int rok, int mies)
{
    SumyMiesiaca s;
    if (!miesiacZarejestrowany(db, rok, mies)) {
        s.stan = StanMiesiaca::BrakMiesiaca;
        return s;
    }
    const QString pla = db::monthTableName(db::MonthTable::PLA, rok, mies);
    const QString plb = db::monthTableName(db::MonthTable::PLB, rok, mies);
    // a registered month is read from its tables, never as empty for want of one
    db::checkMonthTables(db, rok, mies);
    // An empty PLA table ends here, before the join.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + pla).toInt() == 0) {
        s.stan = StanMiesiaca::BrakPracownikow;
        return s;
    }
    // every PLA row with its PLB row when there is one
    const QString sql = QStringLiteral("SELECT a.PRC_ID, a.LISTA, a.Brutto, a.Podatek, b.PRC_ID, b.Feprc, "
                                       "b.Frprc, b.FcPrc, b.Ubzdr FROM %1 a LEFT JOIN %2 b "
                                       "ON b.PRC_ID = a.PRC_ID AND b.LISTA = a.LISTA ORDER BY a.PRC_ID, a.LISTA")
                            .arg(pla, plb);
    // Rows come ordered by PRC_ID, so a change of id means a new employee: ids 5, 5, 7 give przy =
    // 2. Rows without PLB are skipped before this count, so they add nothing.
    std::optional<std::int64_t> ostatni;
    for (const auto& w : db.query(sql)) {
        // b.PRC_ID is null only where the LEFT JOIN found no PLB row for that employee and list.
        if (w[4].isNull()) {
            s.braki.push_back({int(w[0].toInt()), w[1].toText(), QStringLiteral("PLB")});
            continue;
        }
        if (ostatni != w[0].toInt()) {
            ++s.przy;
            ostatni = w[0].toInt();
        }
        // Per row, Brutto less the three PLB amounts. For example, 5000 − 600 − 100 − 50 adds
        // 4250.
        s.kup = s.kup + kwota(w[2]) - kwota(w[5]) - kwota(w[6]) - kwota(w[7]);
        s.pobZal = s.pobZal + kwota(w[3]);
        s.ubzdr = s.ubzdr + kwota(w[8]);
    }
    return s;
}

RekordPIT4 NowaDeklaracja(const config::Stale& stale, const KluczPIT4& k, const QString& listy, const QDate& dzis,
                          const SumyMiesiaca& sumy)
{
    RekordPIT4 r;
    auto u = [&r](const char* pole, db::Value v) { r.ustaw(QString::fromLatin1(pole), std::move(v)); };
    u("Rok", k.rok);
    u("Mies", k.mies);
    u("id_dekl", k.nr);
    u("rok_tyt", QString::number(k.rok));
    u("mies_tyt", QString::number(k.mies));
    u("inf_opis", QString());
    u("Listy", listy);
    const bool wiersze = sumy.stan == StanMiesiaca::Wiersze;
    // Positions 1 to 8 are all written, but only position 1 gets the month's sums, and only when
    // the state is Wiersze. Otherwise every position is zero.
    for (int n = 1; n <= 8; ++n) {
        const bool pierwszy = n == 1 && wiersze;
        r.ustaw(QStringLiteral("nr_p_%1").arg(n), n);
        r.ustaw(QStringLiteral("przy_%1").arg(n), pierwszy ? sumy.przy : 0);
        r.ustaw(QStringLiteral("kup_%1").arg(n), pierwszy ? sumy.kup : Currency());
        r.ustaw(QStringLiteral("pob_zal_%1").arg(n), pierwszy ? sumy.pobZal : Currency());
        r.ustaw(QStringLiteral("ubzdr_pob%1").arg(n), pierwszy ? sumy.ubzdr : Currency());
        // The same ubzdr sum goes into both ubzdr fields.
        r.ustaw(QStringLiteral("ubzdr_odl%1").arg(n), pierwszy ? sumy.ubzdr : Currency());
    }
    for (int n = 10; n <= 17; ++n) {
        r.ustaw(QStringLiteral("nr_p_%1").arg(n), n);
        r.ustaw(QStringLiteral("pob_zal_%1").arg(n), Currency());
    }
    u("us", stale.PITUs);
    u("Imie", stale.PITImie);
    u("Nazw", stale.PITNazw);
    u("data_wyp", db::null);
    u("roznica", QString());
    u("datawplaty", db::null);
    u("kwota_zapl", Currency());
    u("przekazano", 0);
    u("Nip", stale.DanePlatnikaPIT[2].tekst());
    const bool osobaFizyczna = stale.DanePlatnikaPIT[3].flaga();
    // The two marks are exclusive: "x" in one field and a blank in the other.
    u("pla_niefiz", osobaFizyczna ? " " : "x");
    u("pla_fiz", osobaFizyczna ? "x" : " ");
    u("Nazwa", stale.DanePlatnikaPIT[0].tekst());
    u("Data", dzis);
    // settings 510-519: country, voivodeship, district, commune, town, street, house, flat,
    // postcode, post office
    const char* adres[] = {"kraj",  "woj",    "powiat", "gmina",    "miejsc",
                           "ulica", "nr_dom", "nr_lok", "kod_pocz", "poczta"};
    for (int i = 0; i < 10; ++i)
        u(adres[i], stale.AdresPlatnikaPIT[std::size_t(i)]);
    return r;
}

std::optional<KluczPIT4> UtworzDeklaracje(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale,
                                          const QDate& dzis, const DaneNowejPIT4& dane)
{
    // A zero month or year returns without any message.
    if (dane.mies == 0 || dane.rok == 0)
        return std::nullopt;
    const auto klucz = KluczZTekstow(QString::number(dane.rok), QString::number(dane.mies), QString::number(dane.nr));
    if (!klucz) {
        dialogs.warn(KomunikatZapisu(Zapis::ZlyKlucz));
        return std::nullopt;
    }
    if (IstniejeDeklaracja(db, *klucz)) {
        dialogs.warn(KomunikatZapisu(Zapis::Duplikat));
        return std::nullopt;
    }
    const SumyMiesiaca sumy = SumujMiesiac(db, klucz->rok, klucz->mies);
    // When the user declines, nothing is stored.
    if (sumy.stan == StanMiesiaca::BrakMiesiaca
        && !dialogs.ask(QStringLiteral("Brak miesiąca na Liście Płac. Czy utworzyć pustą deklarację ?")))
        return std::nullopt;
    if (sumy.stan == StanMiesiaca::BrakPracownikow
        && !dialogs.ask(
            QStringLiteral("Brak pracowników na liście w podanym miesiącu. Czy utworzyć pustą deklarację ?")))
        return std::nullopt;
    DodajDeklaracje(db, NowaDeklaracja(stale, *klucz, dane.listy, dzis, sumy));
    // The missing PLB rows are reported after the declaration is stored, one critical message
    // each. The declaration stays stored either way.
    for (const core::BrakRekordu& b : sumy.braki)
        dialogs.critical(core::KomunikatBraku(b));
    return klucz;
}

} // namespace tax
