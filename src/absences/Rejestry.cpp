#include "absences/Rejestry.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "common/PolishText.h"
#include "config/Stale.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/KeyedRow.h"
#include "db/StoredDay.h"
#include "db/Transaction.h"
#include "ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace absences {
namespace {

QString tabela(Rejestr r) { return r == Rejestr::URL ? QStringLiteral("URL") : QStringLiteral("ZW"); }

// A date of a period's key as bound: the value the file stores where the key was read from
// it, otherwise the day as the program stores it.
db::Value dataKlucza(const db::Value& wPliku, const QDate& dzien)
{
    return wPliku.isNull() ? db::Value(dzien) : wPliku;
}

// The period's row by its key, its dates bound as the file stores them (the condition of
// core::WarunekKlucza, its text made once).
core::WarunekWPliku okres(const KluczOkresu& k)
{
    static const QString warunek = QStringLiteral("prc_id = ? AND Data = ? AND data_do = ?");
    static const QString sql = QStringLiteral(" WHERE ") + warunek;
    return {sql, warunek, {k.prcId, dataKlucza(k.odWPliku, k.od), dataKlucza(k.doWPliku, k.do_)}};
}

// The rows of employee `prcId` (his number in column `kolumna`).
core::WarunekWPliku pracownika(const QString& kolumna, int prcId) { return core::WarunekKlucza({{kolumna, prcId}}); }

// Every read of an employee's periods by their days, whatever it asks of them: "SELECT <co>"
// of his periods in register `r` sharing a day with od..do_, and its values; `doKonca` follows
// the statement ("ORDER BY ...", "LIMIT 1"). The days are asked as read (stored_day); the
// texts first leave out, without a day read, his periods spelled as the program writes them
// that end before `od` in its century or begin after `do_`'s year (db/StoredDay.h). It is two
// reads, of his periods whose last day's text is `od`'s or later and of those whose text is
// before its century: on the index of his periods' last days (IX_URL_DO, IX_ZW_DO) each is a
// range, so the years before `od` are never read (+Data: the first days' texts as stored, never
// a range of the key's index). Its text is made once for each register and `co`.
std::pair<QString, std::vector<db::Value>> jegoOkresy(Rejestr r, const QString& co, const QString& doKonca, int prcId,
                                                      const QDate& od, const QDate& do_)
{
    thread_local std::map<std::tuple<Rejestr, QString, QString>, QString> teksty;
    QString& sql = teksty[{r, co, doKonca}];
    if (sql.isEmpty()) {
        const QString reszta = QStringLiteral(" AND ") + db::mayBeOnOrBefore(QStringLiteral("+Data"))
                               + QStringLiteral(" AND ") + db::storedDay(QStringLiteral("Data"))
                               + QStringLiteral(" <= ? AND ") + db::storedDay(QStringLiteral("data_do"))
                               + QStringLiteral(" >= ?");
        const QString wybor = QStringLiteral("SELECT ") + co + QStringLiteral(" FROM ") + tabela(r)
                              + QStringLiteral(" WHERE prc_id = ? AND data_do ");
        sql = wybor + QStringLiteral(">= ?") + reszta + QStringLiteral(" UNION ALL ") + wybor + QStringLiteral("< ?")
              + reszta + doKonca;
    }
    const auto konczySie = db::textsOnOrAfter(od), zaczynaSie = db::textsOnOrBefore(do_);
    return {sql,
            {prcId, konczySie[0], zaczynaSie[0], zaczynaSie[1], do_, od, prcId, konczySie[1], zaczynaSie[0],
             zaczynaSie[1], do_, od}};
}

bool nakladaSie(db::Database& db, Rejestr r, int prcId, const QDate& od, const QDate& do_)
{
    const auto [sql, wartosci] = jegoOkresy(r, QStringLiteral("1"), QStringLiteral(" LIMIT 1"), prcId, od, do_);
    return !db.query(sql, wartosci).empty();
}

const QString Pytanie = QStringLiteral("?");

// Surname and first name of an employee for a new period; empty when he has no row.
std::pair<QString, QString> nazwyPracownika(db::Database& db, int prcId)
{
    const auto gdzie = pracownika(QStringLiteral("PRC_ID"), prcId);
    const auto w = db.query(QStringLiteral("SELECT Naz, Imie_1 FROM PRACDP") + gdzie.sql, gdzie.wartosci);
    if (w.empty())
        return {};
    return {w[0][0].toText(), w[0][1].toText()};
}

// The overlap test of a registration: shows `komunikat` when the range shares a day with
// another period of the employee.
bool odmowa(db::Database& db, ui::Dialogs& dialogs, Rejestr r, int prcId, const QDate& od, const QDate& do_,
            const QString& komunikat)
{
    if (!Nakladanie(db, r, prcId, od, do_))
        return false;
    dialogs.warn(komunikat);
    return true;
}

// Adds the period (`kolumny` given `wartosci`, "?" and constants, bound from `parametry`)
// in one transaction, only while no period of the employee shares a day with it: the test
// made before the clerk's questions is made again under the file's write lock, which the
// transaction takes first, so a period another desk stored meanwhile is never overlapped.
// Otherwise nothing is added and `komunikat` is shown, once nothing is held any more.
bool wstawBezNakladania(db::Database& db, ui::Dialogs& dialogs, Rejestr r, const QString& kolumny,
                        const QString& wartosci, const std::vector<db::Value>& parametry, const QString& komunikat)
{
    const int prcId = int(parametry.at(0).toInt());
    const QDate od = parametry.at(3).toDate(), do_ = parametry.at(4).toDate();
    db::Transaction t(db); // the write lock first: the employee's periods read under it stay so
    if (nakladaSie(db, r, prcId, od, do_)) {
        t.rollback();
        dialogs.warn(komunikat);
        return false;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela(r), kolumny, wartosci), parametry);
    t.commit();
    return true;
}

const QString NakladanieUrlopu =
    QStringLiteral("Zakres dat rejestrowanego urlopu dla pracownika pokrywa się z innymi już "
                   "zarejestrowanymi urlopami. Urlop nie zostanie zarejestrowane.");
const QString NakladanieZwolnienia =
    QStringLiteral("Zakres dat rejestrowanego zwolnienia dla pracownika pokrywa się z innymi już "
                   "zarejestrowanymi zwolnieniami. Zwolnienie nie zostanie zarejestrowane.");

} // namespace

const std::array<QString, 7> RodzajeUrlopu = {
    QStringLiteral("Wypoczynkowy"), QStringLiteral("Bezpłatny"),   QStringLiteral("Okolicznościowy"),
    QStringLiteral("Inny"),         QStringLiteral("Wychowawczy"), QStringLiteral("Opieka nad dzieckiem"),
    QStringLiteral("Inna przerwa"),
};

QString DataListy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

std::vector<PozycjaListy> ListaOkresow(db::Database& db, Rejestr r)
{
    std::vector<PozycjaListy> lista;
    // +Data: the value as stored, not read as the column's kind; in the order of the days as read
    const auto wiersze =
        db.query(QStringLiteral("SELECT prc_id, Data, data_do, Naz, +Data, +data_do FROM %1 ORDER BY prc_id, %2")
                     .arg(tabela(r), db::inOrderOfDays({QStringLiteral("Data"), QStringLiteral("data_do")})));
    for (const auto& w : wiersze) {
        PozycjaListy p;
        p.klucz = {int(w[0].toInt()), w[1].toDate(), w[2].toDate(), w[4], w[5]};
        p.od = DataListy(p.klucz.od);
        p.do_ = DataListy(p.klucz.do_);
        p.nr = QString::number(p.klucz.prcId);
        p.nazwisko = conv::plUpper(w[3].toText());
        lista.push_back(std::move(p));
    }
    return lista;
}

bool Nakladanie(db::Database& db, Rejestr r, int prcId, const QDate& od, const QDate& do_)
{
    return nakladaSie(db, r, prcId, od, do_);
}

std::vector<std::vector<db::Value>> OkresyPracownika(db::Database& db, Rejestr r, const QString& kolumny, int prcId,
                                                     const QDate& od, const QDate& do_)
{
    // in the order of the days as read, the same days in the order of the stored texts (four
    // columns more, left out of the rows given)
    static const QString porzadek = QStringLiteral(", ") + db::storedDay(QStringLiteral("Data"))
                                    + QStringLiteral(" AS dzien_od, ") + db::storedDay(QStringLiteral("data_do"))
                                    + QStringLiteral(" AS dzien_do, +Data AS zapis_od, +data_do AS zapis_do");
    const auto [sql, wartosci] = jegoOkresy(
        r, kolumny + porzadek, QStringLiteral(" ORDER BY dzien_od, dzien_do, zapis_od, zapis_do"), prcId, od, do_);
    auto wiersze = db.query(sql, wartosci);
    for (auto& w : wiersze)
        w.resize(w.size() - 4);
    return wiersze;
}

db::RowBaseline OdczytOkresu(db::Database& db, Rejestr r, const KluczOkresu& k)
{
    const auto gdzie = okres(k);
    return db::readBaseline(db, tabela(r), gdzie.sql, gdzie.wartosci);
}

bool UsunOkres(db::Database& db, Rejestr r, const KluczOkresu& k, const db::RowBaseline* odczyt)
{
    if (odczyt && odczyt->read()) {
        const auto gdzie = okres(k);
        db::deleteChecked(db, tabela(r), *odczyt, gdzie.sql, gdzie.wartosci);
        return true;
    }
    db::Transaction t(db);
    const auto gdzie = okres(k);
    const bool jest =
        !db.scalar(QStringLiteral("SELECT 1 FROM %1").arg(tabela(r)) + gdzie.sql, gdzie.wartosci).isNull();
    if (!jest)
        return false;
    db.exec(QStringLiteral("DELETE FROM %1").arg(tabela(r)) + gdzie.sql, gdzie.wartosci);
    t.commit();
    return true;
}

namespace {

// Stores `pola` into the period of `k`: with what the window read (`odczyt`), only the
// fields changed since and only while the file still holds them as read (a period gone
// is a conflict too); without it, every field. False when there is no such period.
bool zapiszOkres(db::Database& db, Rejestr r, const KluczOkresu& k,
                 const std::vector<std::pair<QString, db::Value>>& pola, db::RowBaseline* odczyt)
{
    if (odczyt && odczyt->read()) {
        const auto gdzie = okres(k);
        db::updateChecked(db, tabela(r), *odczyt, pola, gdzie.sql, gdzie.wartosci);
        return true;
    }
    db::Transaction t(db);
    const auto gdzie = okres(k);
    if (db.scalar(QStringLiteral("SELECT 1 FROM %1").arg(tabela(r)) + gdzie.sql, gdzie.wartosci).isNull())
        return false;
    db::RowBaseline wszystkie; // none read: every field is set
    db::updateChecked(db, tabela(r), wszystkie, pola, gdzie.sql, gdzie.wartosci);
    t.commit();
    return true;
}

// The columns a save stores, as it binds them from the detail fields.
std::vector<std::pair<QString, db::Value>> doZapisu(const PolaUrlopu& p)
{
    return {{QStringLiteral("Rodzaj"), p.rodzaj < 0 ? -1 : p.rodzaj},
            {QStringLiteral("il_dni"), conv::val(p.ilDni)},
            {QStringLiteral("KodZUS"), p.kodZUS},
            {QStringLiteral("kodswprz"), p.kodswp},
            {QStringLiteral("Kwota"), KwotaPola(p.kwota)},
            {QStringLiteral("inf_opis"), p.informacje}};
}

std::vector<std::pair<QString, db::Value>> doZapisu(const PolaZwolnienia& p)
{
    return {{QStringLiteral("l4_seria"), p.seria},     {QStringLiteral("l4_nr"), p.numer},
            {QStringLiteral("kodchor"), p.kodCh},      {QStringLiteral("st_proc"), KwotaPola(p.stawka)},
            {QStringLiteral("kodswprz"), p.kodswp},    {QStringLiteral("Kwota"), KwotaPola(p.kwota)},
            {QStringLiteral("inf_opis"), p.informacje}};
}

} // namespace

Currency KwotaPola(const QString& text)
{
    const auto v = conv::parseNumeric(text);
    return v ? v->roundTo(2) : Currency();
}

std::optional<PolaUrlopu> CzytajUrlop(db::Database& db, const KluczOkresu& k, db::RowBaseline* odczyt)
{
    const auto gdzie = okres(k);
    if (odczyt) // before the fields: a change between the two readings refuses the save
        *odczyt = db::readBaseline(db, QStringLiteral("URL"), gdzie.sql, gdzie.wartosci);
    const auto w =
        db.query(QStringLiteral("SELECT Rodzaj, il_dni, KodZUS, kodswprz, Kwota, inf_opis FROM URL") + gdzie.sql,
                 gdzie.wartosci);
    if (w.empty())
        return std::nullopt;
    const auto& r = w.front();
    PolaUrlopu p;
    if (!r[0].isNull()) {
        const auto rodzaj = r[0].toInt();
        p.rodzaj = rodzaj >= 7 ? 6 : (rodzaj < 0 ? -1 : int(rodzaj));
    }
    p.ilDni = r[1].toText();
    p.kodZUS = r[2].toText();
    p.kodswp = r[3].toText();
    p.kwota = conv::formatFixed(r[4].toMoney(), 2);
    p.informacje = r[5].toText();
    const auto jego = pracownika(QStringLiteral("PRC_ID"), k.prcId);
    const auto due = db.query(QStringLiteral("SELECT il_url, il_zal_url FROM PRACPR") + jego.sql, jego.wartosci);
    p.przysluguje = due.empty() ? Pytanie : QString::number(due[0][0].toInt() + due[0][1].toInt());
    if (odczyt)
        odczyt->shown(doZapisu(p));
    return p;
}

bool ZapiszUrlop(db::Database& db, const KluczOkresu& k, const PolaUrlopu& p, db::RowBaseline* odczyt)
{
    return zapiszOkres(db, Rejestr::URL, k, doZapisu(p), odczyt);
}

std::optional<PolaZwolnienia> CzytajZwolnienie(db::Database& db, const KluczOkresu& k, db::RowBaseline* odczyt)
{
    const auto gdzie = okres(k);
    if (odczyt)
        *odczyt = db::readBaseline(db, QStringLiteral("ZW"), gdzie.sql, gdzie.wartosci);
    const auto w = db.query(
        QStringLiteral("SELECT l4_seria, l4_nr, kodchor, st_proc, kodswprz, Kwota, inf_opis FROM ZW") + gdzie.sql,
        gdzie.wartosci);
    if (w.empty())
        return std::nullopt;
    const auto& r = w.front();
    PolaZwolnienia p;
    p.seria = r[0].toText();
    p.numer = r[1].toText();
    p.kodCh = r[2].toText();
    p.czasTrw = QString::number(k.od.daysTo(k.do_) + 1);
    p.stawka = conv::generalForm(r[3].toMoney());
    p.kodswp = r[4].toText();
    p.kwota = conv::formatFixed(r[5].toMoney(), 2);
    p.informacje = r[6].toText();
    if (odczyt)
        odczyt->shown(doZapisu(p));
    return p;
}

bool ZapiszZwolnienie(db::Database& db, const KluczOkresu& k, const PolaZwolnienia& p, db::RowBaseline* odczyt)
{
    return zapiszOkres(db, Rejestr::ZW, k, doZapisu(p), odczyt);
}

std::optional<std::array<int, 31>> KodyMiesiaca(db::Database& db, int wlasciciel, int rok, int mies)
{
    QString kolumny;
    for (int n = 1; n <= 31; ++n)
        kolumny += (n > 1 ? QStringLiteral(", Dz") : QStringLiteral("Dz")) + QString::number(n);
    const auto gdzie = core::WarunekKlucza(
        {{QStringLiteral("PrcId"), wlasciciel}, {QStringLiteral("Rok"), rok}, {QStringLiteral("Mies"), mies}});
    const auto w = db.query(QStringLiteral("SELECT %1 FROM KALENDARZ").arg(kolumny) + gdzie.sql, gdzie.wartosci);
    if (w.empty())
        return std::nullopt;
    std::array<int, 31> kody{};
    for (int n = 0; n < 31; ++n)
        kody[std::size_t(n)] = w[0][std::size_t(n)].isNull() ? -1 : int(w[0][std::size_t(n)].toInt());
    return kody;
}

std::optional<int> DniUrlopu(db::Database& db, int wlasciciel, const QDate& od, const QDate& do_, bool soboty)
{
    int dni = 0;
    std::optional<std::array<int, 31>> miesiac;
    int rok = 0, mies = 0;
    for (QDate d = od; d <= do_; d = d.addDays(1)) {
        if (d.year() != rok || d.month() != mies) {
            rok = d.year();
            mies = d.month();
            miesiac = KodyMiesiaca(db, wlasciciel, rok, mies);
            if (!miesiac)
                return std::nullopt;
        }
        const bool roboczy = (*miesiac)[std::size_t(d.day() - 1)] == 0;
        if (roboczy || (soboty && d.dayOfWeek() == Qt::Saturday))
            ++dni;
    }
    return dni;
}

Rejestracja ZarejestrujUrlop(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale, int prcId,
                             const QDate& od, const QDate& do_, const std::function<bool()>& wPliku)
{
    if (odmowa(db, dialogs, Rejestr::URL, prcId, od, do_, NakladanieUrlopu))
        return Rejestracja::Nakladanie;
    int dni = 0;
    if (dialogs.ask(QStringLiteral("Czy wyliczyć czas trwania urlopu ?"), Pytanie)) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM KALENDARZ")).toInt() == 0) {
            dialogs.warn(
                QStringLiteral("Kalendarz z dniami wolnymi jest pusty. Nie można obliczyć czasu trwania urlopu. "));
        } else {
            int wlasciciel = 0;
            if (stale.OsobHarPrac
                && dialogs.ask(QStringLiteral("Czy wyliczyć czas trwania urlopu z dni wolnych pracownika ?"), Pytanie))
                wlasciciel = prcId;
            const auto policzone = DniUrlopu(db, wlasciciel, od, do_, stale.WliczSobDoUrl);
            if (policzone)
                dni = *policzone;
            else
                dialogs.warn(QStringLiteral("Nie znaleziono jednego z miesięcy w kalendarzu. Nie można wyliczyć czasu "
                                            "trwania urlopu."));
        }
    }
    if (wPliku && !wPliku())
        return Rejestracja::BrakPracownika;
    const auto [naz, imie] = nazwyPracownika(db, prcId);
    if (!wstawBezNakladania(
            db, dialogs, Rejestr::URL,
            QStringLiteral("prc_id, Naz, Imie, Data, data_do, Rodzaj, il_dni, KodZUS, kodswprz, Kwota, inf_opis"),
            QStringLiteral("?, ?, ?, ?, ?, 0, ?, '', '', ?, ''"), {prcId, naz, imie, od, do_, double(dni), Currency()},
            NakladanieUrlopu))
        return Rejestracja::Nakladanie;

    // The annual leave of every year, the new period included, against the days due.
    const auto jego = pracownika(QStringLiteral("PRC_ID"), prcId);
    const auto due = db.query(QStringLiteral("SELECT il_url, il_zal_url FROM PRACPR") + jego.sql, jego.wartosci);
    if (!due.empty()) {
        double suma = 0;
        const auto urlopy = pracownika(QStringLiteral("prc_id"), prcId);
        for (const auto& w : db.query(QStringLiteral("SELECT il_dni FROM URL") + urlopy.sql
                                          + QStringLiteral(" AND Rodzaj = 0 ORDER BY ")
                                          + db::inOrderOfDays({QStringLiteral("Data"), QStringLiteral("data_do")}),
                                      urlopy.wartosci))
            suma = std::nearbyint(suma + w[0].toDouble()); // half to even after each addition
        if (suma > double(due[0][0].toInt() + due[0][1].toInt()))
            dialogs.warn(QStringLiteral("Uwaga: Ilość przysługujących dni urlopu wypoczynkowego przekroczona."));
    }
    return Rejestracja::Zarejestrowano;
}

Rejestracja ZarejestrujZwolnienie(db::Database& db, ui::Dialogs& dialogs, const config::Stale& stale, int prcId,
                                  const QDate& od, const QDate& do_, const std::function<bool()>& wPliku)
{
    if (odmowa(db, dialogs, Rejestr::ZW, prcId, od, do_, NakladanieZwolnienia))
        return Rejestracja::Nakladanie;
    if (wPliku && !wPliku())
        return Rejestracja::BrakPracownika;
    const auto [naz, imie] = nazwyPracownika(db, prcId);
    if (!wstawBezNakladania(db, dialogs, Rejestr::ZW,
                            QStringLiteral("prc_id, Naz, Imie, Data, data_do, l4_seria, l4_nr, st_proc, kodchor, "
                                           "kodswprz, Kwota, inf_opis"),
                            QStringLiteral("?, ?, ?, ?, ?, '', '', ?, '', '', ?, ''"),
                            {prcId, naz, imie, od, do_, stale.StProcL4.roundTo(2), Currency()}, NakladanieZwolnienia))
        return Rejestracja::Nakladanie;
    return Rejestracja::Zarejestrowano;
}

} // namespace absences
