#include "payroll/nadg/Nadgodziny.h"

#include "common/Format.h"
#include "config/Wzory.h"
#include "config/ZestawWzorow.h"
#include "core/NowyRekord.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/KeyedRow.h"
#include "db/MonthTables.h"
#include "db/Recordset.h"
#include "db/StoredDay.h"
#include "db/Transaction.h"

namespace payroll {
namespace {

QString n(int k) { return QString::number(k); }

QString osoby(int rok, int mies) { return db::monthTableName(db::MonthTable::NADGN, rok, mies); }
QString dni(int rok, int mies) { return db::monthTableName(db::MonthTable::NADG, rok, mies); }

// The rows of a table of employee `prcId`, as the presence checks find him.
core::WarunekWPliku jego(int prcId) { return core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId}}); }

// His row of a day table of day `data`: the condition and its values, the day bound as the
// file stores it (`wPliku`, as the person's days were read: another program's '2002-3-1'
// too) where given, otherwise as the program stores a date.
std::pair<QString, std::vector<db::Value>> jegoDzien(int prcId, const QDate& data, const db::Value& wPliku)
{
    auto w = jego(prcId);
    w.wartosci.push_back(wPliku.isNull() ? db::Value(data) : wPliku);
    return {w.sql + QStringLiteral(" AND DATA = ?"), std::move(w.wartosci)};
}

// The list's two tables as the file holds them, checked before any statement names one
// (db::checkMonthTable): a name of theirs the file gives to a view or a table of another kind
// is refused naming it, and so is a table missing from a list the register holds (never read
// as a list without persons). False where the file lacks one and the register holds no list
// of the month (removed at another desk since it was read).
bool tabeleListy(db::Database& db, int rok, int mies)
{
    const QString tabele[] = {osoby(rok, mies), dni(rok, mies)};
    const bool sa[] = {db::checkMonthTable(db, tabele[0], true), db::checkMonthTable(db, tabele[1], true)};
    if (sa[0] && sa[1])
        return true;
    if (!ListaNadgodzinIstnieje(db, rok, mies))
        return false;
    throw db::DataError::tableMissing(sa[0] ? tabele[1] : tabele[0], {}, db.path());
}

Currency iloczyn(Currency a, Currency b) { return a.mulRate(b.raw(), Currency::Scale); }

// Hours as the amounts take them: the stored number held to four decimals.
Currency godziny(const db::Value& v) { return v.toMoney(); }

// "SP_C1 + SP_C2 + ..." summed over the rows of a query as Currency.
Currency suma(const std::vector<db::Value>& wiersz, std::size_t od, std::size_t ile, bool liczby)
{
    Currency s;
    for (std::size_t k = od; k < od + ile; ++k)
        s += liczby ? godziny(wiersz[k]) : wiersz[k].toMoney();
    return s;
}

QString listaKolumn(const QString& prefiks, int ile)
{
    QStringList k;
    for (int g = 1; g <= ile; ++g)
        k << prefiks + n(g);
    return k.join(QStringLiteral(", "));
}

// Sums the hours (the first 7 columns) and amounts (the next 7) of `wiersze`, and writes
// them into `tabela`'s columns <c>1..<c>7 and <k>1..<k>7 of the row `gdzie` selects.
void zapiszSumy(db::Database& db, const std::vector<std::vector<db::Value>>& wiersze, const QString& tabela,
                const QString& c, const QString& k, const QString& gdzie, std::vector<db::Value> klucz)
{
    std::array<Currency, GrupyNadgodzin> sc{}, sk{};
    for (const auto& w : wiersze)
        for (std::size_t g = 0; g < GrupyNadgodzin; ++g) {
            sc[g] += godziny(w[g]);
            sk[g] += w[GrupyNadgodzin + g].toMoney();
        }
    QStringList ustaw;
    std::vector<db::Value> wartosci;
    for (std::size_t g = 0; g < GrupyNadgodzin; ++g) {
        ustaw << c + n(int(g) + 1) + QStringLiteral(" = ?");
        wartosci.emplace_back(sc[g].toDouble());
    }
    for (std::size_t g = 0; g < GrupyNadgodzin; ++g) {
        ustaw << k + n(int(g) + 1) + QStringLiteral(" = ?");
        wartosci.emplace_back(sk[g]);
    }
    wartosci.insert(wartosci.end(), klucz.begin(), klucz.end());
    db.exec(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + ustaw.join(QStringLiteral(", "))
                + QStringLiteral(" WHERE ") + gdzie,
            wartosci);
}

// The month's totals: the sums of every person's hours and amounts.
void zapiszSumyMiesiaca(db::Database& db, int rok, int mies)
{
    const auto wiersze =
        db.query(QStringLiteral("SELECT ") + listaKolumn(QStringLiteral("SP_C"), 7) + QStringLiteral(", ")
                 + listaKolumn(QStringLiteral("SP_K"), 7) + QStringLiteral(" FROM ") + osoby(rok, mies));
    zapiszSumy(db, wiersze, QStringLiteral("NADG"), QStringLiteral("sm_c"), QStringLiteral("sm_k"),
               QStringLiteral("Rok = ? AND Mies = ?"), {rok, mies});
}

const char* const KolumnyWzorow[] = {"rrc1", "rrc2", "rrc3", "rsc1", "rsc2", "rsc3", "rnc1", "rnc2",
                                     "rnc3", "rc1",  "rc2",  "rc3",  "rc4",  "rc5",  "rc6",  "rc7"};

} // namespace

std::vector<db::TableDef> schematNadgodzin()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("NADG");
    t.columns = {{QStringLiteral("Rok"), Kind::Short}, {QStringLiteral("Mies"), Kind::Short}};
    for (int g = 1; g <= GrupyNadgodzin; ++g)
        t.columns.push_back({QStringLiteral("sm_c") + n(g), Kind::Double});
    for (int g = 1; g <= GrupyNadgodzin; ++g)
        t.columns.push_back({QStringLiteral("sm_k") + n(g), Kind::Currency});
    // The formulas are as long as the settings they are copied from.
    for (const char* k : KolumnyWzorow)
        t.columns.push_back({QString::fromLatin1(k), Kind::Memo});
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX NADG_KLUCZ ON NADG (Rok, Mies)");
    return {t};
}

QString DzienT(int nrDnia)
{
    static const char16_t* const nazwy[] = {u"Niedziela", u"Poniedziałek", u"Wtorek", u"Środa",
                                            u"Czwartek",  u"Piątek",       u"Sobota"};
    if (nrDnia < 1 || nrDnia > 7)
        return {};
    return QString::fromUtf16(nazwy[nrDnia - 1]);
}

int DzienTygodnia(const QDate& data) { return data.dayOfWeek() % 7 + 1; }

WzoryListy WzoryZUstawien(const config::TekstyWzorow& teksty)
{
    WzoryListy w;
    w.rrc = teksty.RowNGRob;
    w.rsc = teksty.RowNGSob;
    w.rnc = teksty.RowNGNie;
    w.rc = teksty.RowNG4;
    return w;
}

QString OpisMiesiacaNadgodzin(int rok, int mies)
{
    return conv::formatInt(mies, 2) + QLatin1Char('.') + n(rok) + QLatin1Char(' ') + conv::monthName(mies);
}

std::vector<ListaNadgodzin> ListyNadgodzin(db::Database& db)
{
    std::vector<ListaNadgodzin> listy;
    const auto wiersze =
        db.query(QStringLiteral("SELECT Rok, Mies, ") + listaKolumn(QStringLiteral("sm_c"), 7) + QStringLiteral(", ")
                 + listaKolumn(QStringLiteral("sm_k"), 7) + QStringLiteral(" FROM NADG ORDER BY Rok, Mies"));
    for (const auto& w : wiersze)
        listy.push_back({int(w[0].toInt()), int(w[1].toInt()), suma(w, 2, 7, true), suma(w, 9, 7, false)});
    return listy;
}

bool ListaNadgodzinIstnieje(db::Database& db, int rok, int mies)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM NADG WHERE Rok = ? AND Mies = ?"), {rok, mies}).isNull();
}

WynikListyNadgodzin UtworzListeNadgodzin(db::Database& db, int rok, int mies, const WzoryListy& wzory,
                                         QString* przeszkoda)
{
    const QString nazwaOsob = osoby(rok, mies); // validates the month before anything is written
    QStringList kolumny{QStringLiteral("Rok"), QStringLiteral("Mies")};
    std::vector<db::Value> wartosci{rok, mies};
    for (int g = 1; g <= GrupyNadgodzin; ++g) {
        kolumny << QStringLiteral("sm_c") + n(g);
        wartosci.emplace_back(0.0);
    }
    for (int g = 1; g <= GrupyNadgodzin; ++g) {
        kolumny << QStringLiteral("sm_k") + n(g);
        wartosci.emplace_back(Currency());
    }
    for (const auto* grupa : {&wzory.rrc, &wzory.rsc, &wzory.rnc})
        for (const QString& w : *grupa)
            wartosci.emplace_back(w);
    for (const QString& w : wzory.rc)
        wartosci.emplace_back(w);
    for (const char* k : KolumnyWzorow)
        kolumny << QString::fromLatin1(k);
    QStringList znaki;
    for (int k = 0; k < kolumny.size(); ++k)
        znaki << QStringLiteral("?");

    db::Transaction tr(db);
    // asked of the file under the transaction's write lock: a list another desk made since
    // this one read the register is refused as existing, never as a table left over
    if (ListaNadgodzinIstnieje(db, rok, mies))
        return WynikListyNadgodzin::Istnieje;
    // a table of its names left over, or a view or a table of another kind under one, which
    // CREATE TABLE cannot pass: named with the way on, nothing made
    for (const QString& t : {nazwaOsob, dni(rok, mies)})
        if (const QString w = db::monthTableInTheWay(db, t); !w.isEmpty()) {
            if (przeszkoda)
                *przeszkoda = w;
            return WynikListyNadgodzin::PozostalaTabela;
        }
    db.exec(QStringLiteral("INSERT INTO NADG (") + kolumny.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                + znaki.join(QStringLiteral(", ")) + QLatin1Char(')'),
            wartosci);
    // both tables declared as the program defines them (db::monthColumns)
    db.Polecenie(db::createTableSql({nazwaOsob, db::monthColumns(db::MonthTable::NADGN), {}, {}}));
    db.Polecenie(db::createTableSql({dni(rok, mies), db::monthColumns(db::MonthTable::NADG), {}, {}}));
    tr.commit();
    return WynikListyNadgodzin::Utworzono;
}

void UsunListeNadgodzin(db::Database& db, int rok, int mies)
{
    db::Transaction tr(db);
    // each of the two as the file holds it before anything is removed: a name the file gives
    // to a view or a table of another kind is refused naming it, nothing removed (a list is
    // never told removed while something of its name stays); one the file lacks is no
    // refusal, there being nothing of it to stay
    std::vector<QString> tabele;
    for (const QString& t : {osoby(rok, mies), dni(rok, mies)})
        if (db::checkMonthTable(db, t, true))
            tabele.push_back(t);
    db.exec(QStringLiteral("DELETE FROM NADG WHERE Rok = ? AND Mies = ?"), {rok, mies});
    for (const QString& t : tabele)
        db.Polecenie(QStringLiteral("DROP TABLE ") + t);
    tr.commit();
}

std::vector<OsobaNadgodzin> OsobyNadgodzin(db::Database& db, int rok, int mies)
{
    std::vector<OsobaNadgodzin> wynik;
    if (!tabeleListy(db, rok, mies))
        return wynik;
    const auto wiersze = db.query(
        QStringLiteral("SELECT o.PRC_ID, p.Imie_1, p.Naz, p.PRC_ID, ") + listaKolumn(QStringLiteral("o.SP_C"), 7)
        + QStringLiteral(", ") + listaKolumn(QStringLiteral("o.SP_K"), 7) + QStringLiteral(" FROM ") + osoby(rok, mies)
        + QStringLiteral(" AS o LEFT JOIN PRACDP AS p ON p.PRC_ID = o.PRC_ID ORDER BY o.PRC_ID"));
    for (const auto& w : wiersze) {
        OsobaNadgodzin o;
        o.prcId = int(w[0].toInt());
        o.opis = n(o.prcId) + QStringLiteral(". ")
                 + (w[3].isNull() ? QStringLiteral("?") : w[1].toText() + QLatin1Char(' ') + w[2].toText());
        o.godziny = suma(w, 4, 7, true);
        o.kwota = suma(w, 11, 7, false);
        wynik.push_back(o);
    }
    return wynik;
}

bool OsobaNaLiscieNadgodzin(db::Database& db, int rok, int mies, int prcId)
{
    return tabeleListy(db, rok, mies) && core::JestWPliku(db, osoby(rok, mies), {{QStringLiteral("PRC_ID"), prcId}});
}

WynikOsobyNadgodzin DodajOsobeNadgodzin(db::Database& db, int rok, int mies, int prcId, bool szczegolowa)
{
    // Everything asked of the file under the transaction's write lock: the list, his
    // personnel rows and his place on the list (another desk may have put him on it since
    // this one read it).
    db::Transaction tr(db);
    if (!tabeleListy(db, rok, mies) || !ListaNadgodzinIstnieje(db, rok, mies))
        return WynikOsobyNadgodzin::BrakListy;
    if (!core::JestWPliku(db, QStringLiteral("PRACDP"), {{QStringLiteral("PRC_ID"), prcId}}))
        return WynikOsobyNadgodzin::BrakDanych;
    const auto prac = jego(prcId);
    const auto pr = db.query(QStringLiteral("SELECT Sgp FROM PRACPR") + prac.sql, prac.wartosci);
    if (pr.empty())
        return WynikOsobyNadgodzin::BrakDanych;
    if (OsobaNaLiscieNadgodzin(db, rok, mies, prcId))
        return WynikOsobyNadgodzin::JuzNaLiscie;
    const Currency sgp = pr.front()[0].toMoney();
    {
        QString sql = QStringLiteral("INSERT INTO ") + osoby(rok, mies) + QStringLiteral(" VALUES (?");
        std::vector<db::Value> w{prcId};
        for (int g = 0; g < GrupyNadgodzin; ++g, sql += QStringLiteral(", ?"))
            w.emplace_back(0.0);
        for (int g = 0; g < GrupyNadgodzin + 2; ++g, sql += QStringLiteral(", ?"))
            w.emplace_back(Currency());
        w.emplace_back(QString(""));
        db.exec(sql + QStringLiteral(", ?)"), w);
    }
    const QString wstaw = [&] {
        QString sql = QStringLiteral("INSERT INTO ") + dni(rok, mies) + QStringLiteral(" VALUES (?, ?, ?");
        for (int k = 0; k < 2 * GrupyNadgodzin + 3; ++k)
            sql += QStringLiteral(", ?");
        return sql + QLatin1Char(')');
    }();
    const QDate pierwszy(rok, mies, 1);
    const int ostatni = szczegolowa ? pierwszy.daysInMonth() : 1;
    for (int d = 1; d <= ostatni; ++d) {
        const QDate data(rok, mies, d);
        std::vector<db::Value> w{prcId, data, DzienT(DzienTygodnia(data))};
        for (int g = 0; g < GrupyNadgodzin; ++g)
            w.emplace_back(0.0);
        for (int g = 0; g < GrupyNadgodzin; ++g)
            w.emplace_back(Currency());
        w.emplace_back(sgp);
        w.emplace_back(Currency());
        w.emplace_back(QString(""));
        db.exec(wstaw, w);
    }
    tr.commit();
    return WynikOsobyNadgodzin::Dodano;
}

void UsunOsobeNadgodzin(db::Database& db, int rok, int mies, int prcId, const std::vector<DzienNadgodzin>& odczytane)
{
    if (!tabeleListy(db, rok, mies)) {
        if (!odczytane.empty())
            throw db::DataError::conflict(db.path());
        return;
    }
    db::Transaction tr(db);
    // the days the clerk saw, each only while the file holds it as read
    for (const DzienNadgodzin& d : odczytane) {
        const auto [gdzie, wartosci] = jegoDzien(prcId, d.data, d.dataWPliku);
        db::deleteChecked(db, dni(rok, mies), d.odczyt, gdzie, wartosci);
    }
    // a day row he did not see (another program added it since) is not deleted unseen:
    // refused, nothing deleted
    if (core::JestWPliku(db, dni(rok, mies), {{QStringLiteral("PRC_ID"), prcId}}))
        throw db::DataError::conflict(db.path());
    const auto osoba = jego(prcId);
    db.exec(QStringLiteral("DELETE FROM ") + osoby(rok, mies) + osoba.sql, osoba.wartosci);
    zapiszSumyMiesiaca(db, rok, mies);
    tr.commit();
}

std::vector<DzienNadgodzin> DniOsoby(db::Database& db, int rok, int mies, int prcId, bool szczegolowa)
{
    std::vector<DzienNadgodzin> wynik;
    if (!tabeleListy(db, rok, mies))
        return wynik;
    // +DATA: the day as stored, not read as the column's kind
    QString sql = QStringLiteral("SELECT DATA, DZIEN, ") + listaKolumn(QStringLiteral("C"), 7) + QStringLiteral(", ")
                  + listaKolumn(QStringLiteral("K"), 7) + QStringLiteral(", SGP, TEMP, UWAGI, +DATA FROM ")
                  + dni(rok, mies);
    const auto jegoDni = jego(prcId);
    for (const auto& w :
         db.query(sql + jegoDni.sql + QStringLiteral(" ORDER BY ") + db::inOrderOfDays({QStringLiteral("DATA")}),
                  jegoDni.wartosci)) {
        DzienNadgodzin d;
        d.data = w[0].toDate();
        d.dzien = w[1].toText();
        for (std::size_t g = 0; g < GrupyNadgodzin; ++g) {
            d.c[g] = w[2 + g].toDouble();
            d.k[g] = w[9 + g].toMoney();
        }
        d.sgp = w[16].toMoney();
        d.temp = w[17].toMoney();
        d.uwagi = w[18].toText();
        d.dataWPliku = w[19];
        wynik.push_back(d);
    }
    wynik = DniTrybu(std::move(wynik), szczegolowa);
    for (DzienNadgodzin& d : wynik) {
        const auto [gdzie, wartosci] = jegoDzien(prcId, d.data, d.dataWPliku);
        d.odczyt = db::readBaseline(db, dni(rok, mies), gdzie, wartosci);
    }
    return wynik;
}

std::vector<DzienNadgodzin> DniTrybu(std::vector<DzienNadgodzin> dni, bool szczegolowa)
{
    if (!szczegolowa)
        std::erase_if(dni, [](const DzienNadgodzin& d) { return d.data.day() != 1; });
    return dni;
}

namespace {

// The formulas that price the groups of a row dated `data`.
std::vector<QString> wzoryWiersza(db::Database& db, int rok, int mies, const QDate& data, bool szczegolowa)
{
    QStringList kolumny;
    for (const char* k : KolumnyWzorow)
        kolumny << QString::fromLatin1(k);
    const auto w = db.query(QStringLiteral("SELECT ") + kolumny.join(QStringLiteral(", "))
                                + QStringLiteral(" FROM NADG WHERE Rok = ? AND Mies = ?"),
                            {rok, mies});
    std::vector<QString> wynik;
    if (w.empty())
        return wynik;
    const auto& r = w.front();
    if (!szczegolowa) {
        for (std::size_t g = 0; g < GrupyNadgodzin; ++g)
            wynik.push_back(r[9 + g].toText());
        return wynik;
    }
    const int dzien = DzienTygodnia(data);
    const std::size_t od = dzien == 1 ? 6 : dzien == 7 ? 3 : 0;
    for (std::size_t g = 0; g < GrupySzczegolowe; ++g)
        wynik.push_back(r[od + g].toText());
    return wynik;
}

// The employee's own rows as the formula's sources: one row each, Null when he is missing,
// so that another employee's values never carry over.
struct ZrodlaPracownika {
    db::Recordset pr, sk, pls;
    ZrodlaPracownika(db::Database& db, int prcId)
    {
        // (PRC_ID of the join's condition is the table's: the one row joined to has no column of that name)
        const auto prac = jego(prcId), skl = jego(prcId);
        pr.openQuery(db, QStringLiteral("SELECT p.* FROM (SELECT 1) AS j LEFT JOIN PRACPR AS p ON ") + prac.warunek,
                     prac.wartosci);
        sk.openQuery(db, QStringLiteral("SELECT s.* FROM (SELECT 1) AS j LEFT JOIN PRACSK AS s ON ") + skl.warunek,
                     skl.wartosci);
        // No payroll row: LD and LU are 0.
        std::vector<db::FieldInfo> pola{{QStringLiteral("PRC_ID"), db::Kind::Short, 0},
                                        {QStringLiteral("LISTA"), db::Kind::Text, 1}};
        for (int k = 1; k <= 45; ++k)
            pola.push_back({QStringLiteral("S%1").arg(k), db::Kind::Currency, 0});
        pls.openInMemory(pola);
        pls.addNew();
    }
};

} // namespace

namespace {

// A day row's hours and rate, as the pricing reads them.
struct WierszDoWyceny {
    std::array<Currency, GrupyNadgodzin> c{};
    Currency sgp;
};

std::optional<WierszDoWyceny> czytajWiersz(db::Database& db, const QString& tabelaDni, int prcId, const QDate& data,
                                           const db::Value& dataWPliku)
{
    const auto [gdzie, wartosci] = jegoDzien(prcId, data, dataWPliku);
    const auto w = db.query(QStringLiteral("SELECT ") + listaKolumn(QStringLiteral("C"), 7)
                                + QStringLiteral(", SGP FROM ") + tabelaDni + gdzie,
                            wartosci);
    if (w.empty())
        return std::nullopt;
    WierszDoWyceny r;
    for (std::size_t g = 0; g < GrupyNadgodzin; ++g)
        r.c[g] = godziny(w.front()[g]);
    r.sgp = w.front()[GrupyNadgodzin].toMoney();
    return r;
}

// The values of the row's formulas (the rate of each group they price; the other groups are
// left as they are), as evaluated with the row's overtime rate `sgp`.
struct Stawki {
    std::vector<Currency> wartosci;
    Currency sgp;
};

Stawki stawki(db::Database& db, config::Wzory& wzory, int rok, int mies, int prcId, const QDate& data, bool szczegolowa,
              const Currency& sgp, std::int16_t opcjeWzoru)
{
    const std::vector<QString> f = wzoryWiersza(db, rok, mies, data, szczegolowa);
    Stawki s;
    s.sgp = sgp;
    ZrodlaPracownika zrodla(db, prcId);
    config::ZrodlaChwilowe chwilowe(wzory, {&zrodla.pr, &zrodla.sk, &zrodla.pls});
    wzory.ZmiennaSGP = sgp;
    for (const QString& wzor : f) {
        std::int16_t opcje = opcjeWzoru;
        s.wartosci.push_back(wzory.ObliczWzor(wzor, opcje));
    }
    return s;
}

// The rates as the clerk's change prices them: the evaluator's messages come first, before
// anything is written.
Stawki stawkiZKomunikatami(db::Database& db, config::Wzory& wzory, int rok, int mies, int prcId, const QDate& data,
                           bool szczegolowa, const Currency& sgp)
{
    return stawki(db, wzory, rok, mies, prcId, data, szczegolowa, sgp,
                  config::OpcjaNieznanaZmienna | config::OpcjaBledyNaKoniec);
}

// Prices the row as the file holds it now, read inside the caller's transaction (so that
// hours another desk stored after the clerk's change was priced are the hours priced), and
// writes the row's amounts and total, the person's totals (summary registration: the row's;
// detailed: the sum of his days) and the month's totals. The rates are those given when the
// row's overtime rate is still the one they were evaluated with; otherwise evaluated again
// without messages (nothing is shown while the file is held). False when the row is gone.
bool zapiszWycene(db::Database& db, config::Wzory& wzory, int rok, int mies, int prcId, const QDate& data,
                  const db::Value& dataWPliku, bool szczegolowa, Stawki s)
{
    const QString tabelaDni = dni(rok, mies);
    const auto wiersz = czytajWiersz(db, tabelaDni, prcId, data, dataWPliku);
    if (!wiersz)
        return false;
    if (wiersz->sgp != s.sgp)
        s = stawki(db, wzory, rok, mies, prcId, data, szczegolowa, wiersz->sgp, 0);
    {
        QStringList ustaw;
        std::vector<db::Value> w;
        Currency razem;
        for (std::size_t g = 0; g < s.wartosci.size() && g < GrupyNadgodzin; ++g) {
            const Currency k = iloczyn(s.wartosci[g], wiersz->c[g]);
            ustaw << QStringLiteral("K%1 = ?").arg(g + 1);
            w.emplace_back(k);
            razem += k;
        }
        ustaw << QStringLiteral("TEMP = ?");
        w.emplace_back(razem);
        const auto [gdzie, wartosci] = jegoDzien(prcId, data, dataWPliku);
        w.insert(w.end(), wartosci.begin(), wartosci.end());
        db.exec(QStringLiteral("UPDATE ") + tabelaDni + QStringLiteral(" SET ") + ustaw.join(QStringLiteral(", "))
                    + gdzie,
                w);
    }
    QString sql = QStringLiteral("SELECT ") + listaKolumn(QStringLiteral("C"), 7) + QStringLiteral(", ")
                  + listaKolumn(QStringLiteral("K"), 7) + QStringLiteral(" FROM ") + tabelaDni;
    const auto jegoDni = jego(prcId);
    sql += jegoDni.sql;
    std::vector<db::Value> p = jegoDni.wartosci;
    if (!szczegolowa) {
        sql += QStringLiteral(" AND DATA = ?");
        p.push_back(dataWPliku.isNull() ? db::Value(data) : dataWPliku);
    }
    const auto osoba = jego(prcId);
    zapiszSumy(db, db.query(sql, p), osoby(rok, mies), QStringLiteral("SP_C"), QStringLiteral("SP_K"), osoba.warunek,
               osoba.wartosci);
    zapiszSumyMiesiaca(db, rok, mies);
    return true;
}

} // namespace

bool PrzeliczDzien(db::Database& db, config::Wzory& wzory, int rok, int mies, int prcId, const QDate& data,
                   bool szczegolowa, const db::Value& dataWPliku)
{
    if (!tabeleListy(db, rok, mies))
        return false;
    const auto wiersz = czytajWiersz(db, dni(rok, mies), prcId, data, dataWPliku);
    if (!wiersz)
        return false;
    const Stawki s = stawkiZKomunikatami(db, wzory, rok, mies, prcId, data, szczegolowa, wiersz->sgp);
    db::Transaction tr(db);
    if (!zapiszWycene(db, wzory, rok, mies, prcId, data, dataWPliku, szczegolowa, s))
        return false;
    tr.commit();
    return true;
}

bool ZapiszPoleDnia(db::Database& db, config::Wzory& wzory, int rok, int mies, int prcId, const QDate& data,
                    PoleDnia pole, const WartoscPola& wartosc, bool szczegolowa, const db::RowBaseline* odczyt,
                    const db::Value& dataWPliku)
{
    const bool sprawdzany = odczyt && odczyt->read(); // a row gone is then a conflict
    if (!tabeleListy(db, rok, mies)) {
        if (sprawdzany)
            throw db::DataError::conflict(db.path());
        return false;
    }
    const QString tabelaDni = dni(rok, mies);
    auto wiersz = czytajWiersz(db, tabelaDni, prcId, data, dataWPliku);
    if (!wiersz) {
        if (sprawdzany)
            throw db::DataError::conflict(db.path());
        return false;
    }
    QString kolumna;
    db::Value v;
    switch (pole) {
    case PoleDnia::SGP:
        kolumna = QStringLiteral("SGP");
        v = wartosc.stawka;
        wiersz->sgp = wartosc.stawka;
        break;
    case PoleDnia::UWAGI:
        kolumna = QStringLiteral("UWAGI");
        v = wartosc.tekst;
        break;
    default:
        kolumna = QStringLiteral("C%1").arg(int(pole) - int(PoleDnia::C1) + 1);
        v = wartosc.godziny;
        break;
    }
    const Stawki s = stawkiZKomunikatami(db, wzory, rok, mies, prcId, data, szczegolowa, wiersz->sgp);
    db::Transaction tr(db);
    db::RowBaseline stan = sprawdzany ? *odczyt : db::RowBaseline(); // none read: written as it is
    const auto [gdzie, wartosci] = jegoDzien(prcId, data, dataWPliku);
    db::updateChecked(db, tabelaDni, stan, {{kolumna, v}}, gdzie, wartosci);
    if (!zapiszWycene(db, wzory, rok, mies, prcId, data, dataWPliku, szczegolowa, s))
        throw db::DataError::conflict(db.path());
    tr.commit();
    return true;
}

std::optional<std::array<Currency, GrupyNadgodzin>> KwotyNadgodzin(db::Database& db, int rok, int mies, int prcId)
{
    // a list the register holds is read from its tables, or refused naming one
    if (!ListaNadgodzinIstnieje(db, rok, mies) || !tabeleListy(db, rok, mies))
        return std::nullopt;
    const auto osoba = jego(prcId);
    const auto w = db.query(QStringLiteral("SELECT ") + listaKolumn(QStringLiteral("SP_K"), 7)
                                + QStringLiteral(" FROM ") + osoby(rok, mies) + osoba.sql,
                            osoba.wartosci);
    if (w.empty())
        return std::nullopt;
    std::array<Currency, GrupyNadgodzin> a{};
    for (std::size_t g = 0; g < GrupyNadgodzin; ++g)
        a[g] = w.front()[g].toMoney();
    return a;
}

} // namespace payroll
