#include "employees/ZapisPracownika.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "db/WriteAsShown.h"
#include "employees/RegulyStron.h"

#include <algorithm>

namespace employees {

QString NazwaTabeli(TabelaPracownika t)
{
    switch (t) {
    case TabelaPracownika::PRACDP:
        return QStringLiteral("PRACDP");
    case TabelaPracownika::PRACSK:
        return QStringLiteral("PRACSK");
    case TabelaPracownika::PRACINF:
        return QStringLiteral("PRACINF");
    case TabelaPracownika::PRACPR:
        return QStringLiteral("PRACPR");
    case TabelaPracownika::PRACZUS:
        break;
    }
    return QStringLiteral("PRACZUS");
}

db::Recordset& RecordsetPracownika(db::SharedRecordsets& rs, TabelaPracownika t)
{
    switch (t) {
    case TabelaPracownika::PRACDP:
        return rs.rsPRACDP;
    case TabelaPracownika::PRACSK:
        return rs.rsPRACSK;
    case TabelaPracownika::PRACINF:
        return rs.rsPRACINF;
    case TabelaPracownika::PRACPR:
        return rs.rsPRACPR;
    case TabelaPracownika::PRACZUS:
        break;
    }
    return rs.rsPRACZUS;
}

db::OdczytPliku WersjaPliku(db::Database& db)
{
    return {&db, db.scalar(QStringLiteral("PRAGMA data_version")).toInt()};
}

bool PlikZmienionyOdOdczytu(db::Database& db, const db::SharedRecordsets& rs)
{
    const db::OdczytPliku& odczyt = rs.odczytPracownikow;
    return odczyt.polaczenie != &db || WersjaPliku(db).wersja != odczyt.wersja;
}

void ZmianyTabeli::ustaw(const QString& pole, const db::Value& wartosc)
{
    zmiany_.push_back({pole, Rodzaj::Wartosc, wartosc, {}, {}});
}

void ZmianyTabeli::ustawTekstZPoprzednim(const QString& pole, const QString& poprzednie, const QString& nowy)
{
    zmiany_.push_back({pole, Rodzaj::TekstZPoprzednim, nowy, poprzednie, {}});
}

void ZmianyTabeli::ustawDateZPoprzednia(const QString& pole, const QString& poprzednie, const QDate& nowa)
{
    zmiany_.push_back({pole, Rodzaj::DataZPoprzednia, {}, poprzednie, nowa});
}

bool ZmianyTabeli::taSama(const Zmiana& a, const Zmiana& b)
{
    return a.pole == b.pole && a.rodzaj == b.rodzaj && a.wartosc == b.wartosc && a.data == b.data;
}

bool ZmianyTabeli::zawiera(const Zmiana& z) const
{
    return std::any_of(zmiany_.begin(), zmiany_.end(), [&z](const Zmiana& p) { return taSama(p, z); });
}

void ZmianyTabeli::wpisz(db::Recordset& rs, const ZmianyTabeli* pokazane) const
{
    for (const Zmiana& z : zmiany_) {
        const bool jakPokazano = pokazane && pokazane->zawiera(z);
        const db::Write w = db::writeAsShown(jakPokazano);
        const QString& pole = z.pole;
        switch (z.rodzaj) {
        case Rodzaj::Wartosc:
            rs.setValue(pole, z.wartosc, w);
            break;
        case Rodzaj::TekstZPoprzednim:
            // left as shown: no earlier value to keep
            if (jakPokazano)
                rs.setValue(pole, z.wartosc, w);
            else
                ZapiszTekstZPoprzednim(rs, pole, z.poprzednie, z.wartosc.toText());
            break;
        case Rodzaj::DataZPoprzednia:
            if (jakPokazano)
                rs.setValue(pole, z.data, w);
            else
                ZapiszDateZPoprzednia(rs, pole, z.poprzednie, z.data);
            break;
        }
    }
}

void ZapiszPracownika(db::SharedRecordsets& rs, int nr, const ZapisPracownika& zapis, const ZapisPracownika* pokazane)
{
    const db::Cond klucz = db::eq(QStringLiteral("PRC_ID"), nr);
    for (const auto& [t, zmiany] : zapis.tabele()) {
        if (zmiany.puste())
            continue;
        db::Recordset& r = RecordsetPracownika(rs, t);
        r.findFirst(klucz);
        zmiany.wpisz(r, pokazane ? pokazane->znajdz(t) : nullptr);
        r.updateBatchCurrent();
    }
}

} // namespace employees
