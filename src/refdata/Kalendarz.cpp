#include "refdata/Kalendarz.h"

#include "common/Format.h"
#include "core/CoreSchema.h"
#include "core/NowyRekord.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/WriteAsShown.h"

#include <QDate>
#include <algorithm>
#include <set>

namespace refdata {
namespace {

const QString PrcId = QStringLiteral("PrcId");
const QString Rok = QStringLiteral("Rok");
const QString Mies = QStringLiteral("Mies");

std::vector<db::Cond> kryterium(const KluczMiesiaca& k)
{
    return {db::eq(PrcId, k.prcId), db::eq(Rok, k.rok), db::eq(Mies, k.mies)};
}

int kodDnia(const db::Recordset& rs, int d)
{
    const db::Value v = rs.value(core::KalendarzKodDnia(d));
    return v.isNull() ? -1 : int(v.toInt());
}

void wpiszKlucz(db::Recordset& rs, const KluczMiesiaca& k)
{
    rs.setValue(PrcId, k.prcId);
    rs.setValue(Rok, k.rok);
    rs.setValue(Mies, k.mies);
}

// Writes days 1..31 of `m` into the current row: codes and descriptions, symbols when asked;
// a column `jakPokazane` tells left as shown only where the file still holds what was read.
void wpiszDni(db::Recordset& rs, const MiesiacKalendarza& m, bool symbole,
              const std::function<bool(const QString&)>& jakPokazane = {})
{
    const auto zapis = [&](const char* kolumna, int d) {
        return db::writeAsShown(jakPokazane && jakPokazane(QLatin1String(kolumna) + QString::number(d)));
    };
    for (int d = 1; d <= 31; ++d) {
        const DzienKalendarza& dz = m[d - 1];
        rs.setValue(core::KalendarzKodDnia(d), dz.kod, zapis("Dz", d));
        rs.setValue(core::KalendarzOpisDnia(d), dz.opis, zapis("Opis", d));
        if (symbole)
            rs.setValue(core::KalendarzSymbolDnia(d), dz.symbol ? db::Value(*dz.symbol) : db::Value(), zapis("Sym", d));
    }
}

template <class F>
void wTransakcji(db::Database& db, db::Recordset& rs, F&& zmiany)
{
    db::Transaction tx(db);
    zmiany();
    rs.updateBatch();
    tx.commit();
}

} // namespace

std::array<int, 31> KodyNowegoMiesiaca(int rok, int mies)
{
    std::array<int, 31> kody{};
    const int n = conv::daysInMonth(rok, mies);
    for (int d = 1; d <= 31; ++d) {
        if (d > n)
            kody[d - 1] = -1;
        else
            kody[d - 1] = QDate(rok, mies, d).dayOfWeek() >= 6 ? 1 : 0;
    }
    return kody;
}

QString Nazwa_dnia(int rok, int mies, int dzien)
{
    static const char* const nazwy[] = {"Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota", "Niedziela"};
    const QDate data(rok, mies, dzien);
    return data.isValid() ? QString::fromUtf8(nazwy[data.dayOfWeek() - 1]) : QString();
}

WidokMiesiaca Widok(int rok, int mies, const std::optional<MiesiacKalendarza>& m)
{
    WidokMiesiaca w;
    if (!m)
        return w;
    for (int d = 1; d <= 31; ++d) {
        const DzienKalendarza& dz = (*m)[d - 1];
        if (dz.kod == -1)
            continue;
        DzienPanelu& p = w.dni[d - 1];
        p.widoczny = true;
        p.wolny = dz.kod != 0;
        p.opis = dz.opis;
        p.symbol = dz.symbol.value_or(QString());
        p.dzienTygodnia = Nazwa_dnia(rok, mies, d);
        const QDate data(rok, mies, d);
        p.kolor = data.isValid() && data.dayOfWeek() == 7 ? KolorDnia::Niedziela
                  : p.wolny                               ? KolorDnia::Wolny
                                                          : KolorDnia::Zwykly;
        ++w.dniWMiesiacu;
        if (p.wolny)
            ++w.wolnych;
    }
    return w;
}

MiesiacKalendarza DoZapisu(const Panel& panel)
{
    MiesiacKalendarza m;
    for (int d = 0; d < 31; ++d) {
        const DzienPanelu& p = panel[d];
        if (p.widoczny)
            m[d] = {p.wolny ? 1 : 0, p.opis, p.symbol};
        else
            m[d] = {-1, QString(), QString()};
    }
    return m;
}

QString TytulDniWolne(std::optional<std::pair<int, int>> rokMies)
{
    const QString tytul = QStringLiteral("Dni Wolne (lista ogólna)");
    if (!rokMies)
        return tytul;
    return QStringLiteral("%1 %2 %3").arg(tytul, conv::monthName(rokMies->second)).arg(rokMies->first);
}

QString TytulDniWolnePr(std::optional<std::pair<int, int>> rokMies, const QString& nazwisko)
{
    if (!rokMies)
        return QStringLiteral("Dni wolne pracowników");
    return QStringLiteral("Dni Wolne pracowników - %1 %2 - pracownik %3")
        .arg(conv::monthName(rokMies->second))
        .arg(rokMies->first)
        .arg(nazwisko);
}

std::optional<MiesiacKalendarza> CzytajMiesiac(db::Recordset& rs, const KluczMiesiaca& k)
{
    if (!rs.locate(kryterium(k)))
        return std::nullopt;
    MiesiacKalendarza m;
    for (int d = 1; d <= 31; ++d) {
        DzienKalendarza& dz = m[d - 1];
        dz.kod = kodDnia(rs, d);
        const db::Value opis = rs.value(core::KalendarzOpisDnia(d));
        dz.opis = opis.isNull() ? QString() : opis.toText();
        const db::Value symbol = rs.value(core::KalendarzSymbolDnia(d));
        if (!symbol.isNull())
            dz.symbol = symbol.toText();
    }
    return m;
}

bool IstniejeMiesiac(const db::Recordset& rs, const KluczMiesiaca& k) { return rs.exists(kryterium(k)); }

bool IstniejeMiesiac(db::Database& db, const KluczMiesiaca& k)
{
    return core::JestWPliku(db, QStringLiteral("KALENDARZ"), {{PrcId, k.prcId}, {Rok, k.rok}, {Mies, k.mies}});
}

std::vector<std::pair<int, int>> MiesiaceKalendarza(db::Recordset& rs, int prcId)
{
    std::vector<std::pair<int, int>> miesiace;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!rs.isNull(PrcId) && rs.integer(PrcId) == prcId)
            miesiace.emplace_back(int(rs.integer(Rok)), int(rs.integer(Mies)));
    }
    std::sort(miesiace.begin(), miesiace.end());
    return miesiace;
}

std::vector<int> PracownicyZKalendarzem(db::Recordset& rs)
{
    std::set<int> numery;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!rs.isNull(PrcId) && rs.integer(PrcId) != 0)
            numery.insert(int(rs.integer(PrcId)));
    }
    return {numery.begin(), numery.end()};
}

Dodanie DodajMiesiac(db::Database& db, db::Recordset& rs, const KluczMiesiaca& k)
{
    const std::array<int, 31> kody = KodyNowegoMiesiaca(k.rok, k.mies);
    MiesiacKalendarza m;
    for (int d = 0; d < 31; ++d)
        m[d] = {kody[d], QString(), QString()};
    static const QString tabela = QStringLiteral("KALENDARZ");
    const bool dodano = core::DodajJesliWolny(
        db, tabela, [&] { return IstniejeMiesiac(db, k); },
        [&] {
            rs.addNew();
            wpiszKlucz(rs, k);
            wpiszDni(rs, m, true);
            rs.updateBatch();
        });
    return dodano ? Dodanie::Dodano : Dodanie::Istnieje;
}

bool ZapiszMiesiac(db::Database& db, db::Recordset& rs, const KluczMiesiaca& k, const MiesiacKalendarza& m,
                   bool symbole, const std::function<bool(const QString&)>& jakPokazane)
{
    if (!rs.locate(kryterium(k)))
        return false;
    wTransakcji(db, rs, [&] { wpiszDni(rs, m, symbole, jakPokazane); });
    return true;
}

void UsunMiesiac(db::Database& db, db::Recordset& rs, const KluczMiesiaca& k)
{
    if (!rs.locate(kryterium(k)))
        return;
    wTransakcji(db, rs, [&] { rs.deleteRow(); });
}

void UsunMiesiacePracownika(db::Database& db, db::Recordset& rs, int prcId)
{
    wTransakcji(db, rs, [&] {
        while (rs.locate({db::eq(PrcId, prcId)}))
            rs.deleteRow();
    });
}

std::vector<PracownikKalendarza> PracownicyKalendarzy(db::Database& db)
{
    std::vector<PracownikKalendarza> lista;
    db::Recordset q;
    q.openQuery(db, QStringLiteral("SELECT PRC_ID, Naz, Imie_1 FROM PRACDP ORDER BY PRC_ID"));
    for (; !q.eof(); q.moveNext()) {
        const db::Value naz = q.value(1);
        const db::Value imie = q.value(2);
        lista.push_back({int(q.value(0).toInt()), naz.isNull() ? QString() : naz.toText(),
                         imie.isNull() ? QString() : imie.toText()});
    }
    return lista;
}

WynikTransportu Transportuj(db::Database& db, db::Recordset& rs, int rok, int mies, const std::vector<int>& prc,
                            bool nadpisz)
{
    rs.clearFilter();
    if (!rs.hasPending())
        rs.requery();
    const std::optional<MiesiacKalendarza> ogolny = CzytajMiesiac(rs, {0, rok, mies});
    if (!ogolny)
        return WynikTransportu::BrakMiesiaca;
    bool zapisano = false;
    for (const int n : prc) {
        const KluczMiesiaca k{n, rok, mies};
        const bool jest = rs.locate(kryterium(k));
        if (jest && !nadpisz)
            continue;
        wTransakcji(db, rs, [&] {
            if (!jest)
                rs.addNew();
            wpiszKlucz(rs, k);
            wpiszDni(rs, *ogolny, false);
        });
        zapisano = true;
    }
    return zapisano ? WynikTransportu::Przetransportowano : WynikTransportu::NicNieZapisano;
}

QStringList WpisyMiesiecyOgolnych(db::Recordset& rs)
{
    QStringList wpisy;
    for (const auto& [rok, mies] : MiesiaceKalendarza(rs, 0))
        wpisy << QStringLiteral("%1.%2").arg(conv::formatInt(mies, 2), conv::formatInt(rok, 4));
    return wpisy;
}

std::pair<int, int> MiesiacZWpisu(const QString& wpis)
{
    bool okM = false;
    bool okR = false;
    const int mies = wpis.mid(0, 2).toInt(&okM);
    const int rok = wpis.mid(3, 4).toInt(&okR);
    if (!okM || !okR)
        return {0, 0};
    return {rok, mies};
}

} // namespace refdata
