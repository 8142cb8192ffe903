#include "tax/RekordFormularza.h"

#include "common/Failure.h"
#include "core/TabeleRobocze.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/Storage.h"
#include "db/Transaction.h"
#include "tax/TaxSchema.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace tax {

namespace {

void sprawdzNazwe(const QString& nazwa)
{
    static const QRegularExpression wzor(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!wzor.match(nazwa).hasMatch())
        throw std::logic_error("tax form: not a field or table name");
}

// The program's definition of the form table `tabela` (one of schemaTables()).
const db::TableDef& definicja(const QString& tabela)
{
    static const std::vector<db::TableDef> definicje = schemaTables();
    for (const db::TableDef& t : definicje)
        if (db::detail::sameName(t.name, tabela))
            return t;
    throw std::logic_error("tax form: no table of this name");
}

std::vector<std::pair<QString, db::Value>> pary(const RekordFormularza& rekord)
{
    std::vector<std::pair<QString, db::Value>> pola;
    for (const QString& pole : rekord.nazwy())
        pola.emplace_back(pole, rekord[pole]);
    return pola;
}

} // namespace

void ZapamietajPokazane(db::RowBaseline& odczyt, const RekordFormularza& rekord) { odczyt.shown(pary(rekord)); }

void RekordFormularza::ustaw(const QString& pole, db::Value v)
{
    sprawdzNazwe(pole);
    const QString klucz = pole.toLower();
    if (!pola_.contains(klucz))
        nazwy_.push_back(pole);
    pola_.insert(klucz, std::move(v));
}

std::optional<RekordFormularza> CzytajRekord(db::Database& db, const QString& tabela, const QString& warunek,
                                             const std::vector<db::Value>& parametry)
{
    sprawdzNazwe(tabela);
    // the columns the program defines for the table, as the file's table holds them now and
    // named as the program names them: a column of another program's is neither read nor
    // written, whatever its name
    const db::TableDef& t = definicja(tabela);
    QStringList pola;
    for (const QString& kolumna : db.columnNames(QStringLiteral("SELECT * FROM ") + tabela + warunek))
        for (const db::ColumnDef& c : t.columns)
            if (db::detail::sameName(c.name, kolumna))
                pola << c.name;
    const QString zapytanie =
        QStringLiteral("SELECT %1 FROM ").arg(pola.isEmpty() ? QStringLiteral("NULL") : pola.join(QStringLiteral(", ")))
        + tabela + warunek;
    const auto wiersze = db.query(zapytanie, parametry);
    if (wiersze.empty())
        return std::nullopt;
    RekordFormularza r;
    for (qsizetype i = 0; i < pola.size(); ++i)
        r.ustaw(pola[i], wiersze[0][std::size_t(i)]);
    return r;
}

void WstawRekord(db::Database& db, const QString& tabela, const RekordFormularza& rekord)
{
    sprawdzNazwe(tabela);
    QStringList nazwy, znaki;
    std::vector<db::Value> wartosci;
    for (const QString& pole : rekord.nazwy()) {
        nazwy << pole;
        znaki << QStringLiteral("?");
        wartosci.push_back(rekord[pole]);
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, nazwy.join(QLatin1Char(',')), znaki.join(QLatin1Char(','))),
            wartosci);
}

void UaktualnijRekord(db::Database& db, const QString& tabela, const RekordFormularza& rekord, const QString& warunek,
                      std::vector<db::Value> parametry, db::RowBaseline* odczyt)
{
    sprawdzNazwe(tabela);
    if (odczyt && odczyt->read()) {
        db::updateChecked(db, tabela, *odczyt, pary(rekord), warunek, parametry);
        return;
    }
    QStringList przypisania;
    std::vector<db::Value> wartosci;
    for (const QString& pole : rekord.nazwy()) {
        przypisania << pole + QStringLiteral(" = ?");
        wartosci.push_back(rekord[pole]);
    }
    if (przypisania.isEmpty())
        return;
    for (db::Value& v : parametry)
        wartosci.push_back(std::move(v));
    db.exec(QStringLiteral("UPDATE %1 SET %2").arg(tabela, przypisania.join(QStringLiteral(", "))) + warunek, wartosci);
}

void PrzygotujRoboczy(db::Database& db, const QString& tabela)
{
    core::PrzygotujRekordFormularza(db, definicja(tabela));
}

namespace {

db::Value pierwszyWiersz(db::Database& db, const QString& tabela)
{
    sprawdzNazwe(tabela);
    return db.scalar(QStringLiteral("SELECT MIN(rowid) FROM ") + tabela);
}

// The row of `tabela` at row id `wiersz`, with its baseline; nullopt when there is none.
std::optional<RekordRoboczy> czytajWiersz(db::Database& db, const QString& tabela, const db::Value& wiersz)
{
    db::RowBaseline odczyt = db::readBaseline(db, tabela, QStringLiteral(" WHERE rowid = ?"), {wiersz});
    std::optional<RekordFormularza> r = CzytajRekord(db, tabela, QStringLiteral(" WHERE rowid = ?"), {wiersz});
    if (!r)
        return std::nullopt;
    return RekordRoboczy{wiersz.toInt(), std::move(*r), std::move(odczyt)};
}

} // namespace

std::optional<RekordRoboczy> CzytajRoboczy(db::Database& db, const QString& tabela)
{
    PrzygotujRoboczy(db, tabela);
    const db::Value wiersz = pierwszyWiersz(db, tabela);
    if (wiersz.isNull())
        return std::nullopt;
    return czytajWiersz(db, tabela, wiersz);
}

RekordRoboczy ZapiszNowyRoboczy(db::Database& db, const QString& tabela, const RekordFormularza& rekord)
{
    PrzygotujRoboczy(db, tabela);
    const db::Value wiersz = pierwszyWiersz(db, tabela);
    if (wiersz.isNull())
        WstawRekord(db, tabela, rekord);
    else
        UaktualnijRekord(db, tabela, rekord, QStringLiteral(" WHERE rowid = ?"), {wiersz});
    return *CzytajRoboczy(db, tabela);
}

void ZapamietajPokazane(const RekordRoboczy& rekord, const std::function<void(RekordRoboczy&)>& wpisz)
{
    RekordRoboczy pokazane = rekord;
    try {
        wpisz(pokazane);
    } catch (const common::Failure&) {
        return;
    }
    ZapamietajPokazane(rekord.odczyt, pokazane.pola);
}

void ZapiszRoboczy(db::Database& db, const QString& tabela, const RekordRoboczy& rekord)
{
    sprawdzNazwe(tabela);
    PrzygotujRoboczy(db, tabela);
    // The row read, by its row id: the table has no key, so while it holds another row the
    // checked write compares every column as the table keeps it.
    db::Transaction tr(db);
    UaktualnijRekord(db, tabela, rekord.pola, {}, {}, &rekord.odczyt);
    tr.commit();
}

void ZapiszRoboczy(db::Database& db, const QString& tabela, RekordRoboczy& rekord, const PolaWyliczane& wyliczane)
{
    sprawdzNazwe(tabela);
    PrzygotujRoboczy(db, tabela);
    const auto wyliczone = [&wyliczane](const QString& pole) {
        return std::any_of(wyliczane.pola.begin(), wyliczane.pola.end(),
                           [&pole](const QString& w) { return w.compare(pole, Qt::CaseInsensitive) == 0; });
    };
    RekordFormularza pola;
    for (const QString& pole : rekord.pola.nazwy())
        if (!wyliczone(pole))
            pola.ustaw(pole, rekord.pola[pole]);
    // one transaction: the boxes' write, the reading and the computed fields' write, all or
    // none
    db::Transaction tr(db);
    UaktualnijRekord(db, tabela, pola, {}, {}, &rekord.odczyt);
    // (the boxes' write refuses a row gone; a form with no box to write finds it so here)
    std::optional<RekordRoboczy> wiersz = czytajWiersz(db, tabela, db::Value(rekord.wiersz));
    if (!wiersz)
        throw db::DataError::conflict(db.path());
    RekordRoboczy& plik = *wiersz;
    wyliczane.wylicz(plik);
    RekordFormularza sumy;
    for (const QString& pole : wyliczane.pola)
        sumy.ustaw(pole, plik.pola[pole]);
    UaktualnijRekord(db, tabela, sumy, {}, {}, &plik.odczyt);
    tr.commit();
    for (const QString& pole : wyliczane.pola)
        rekord.pola.ustaw(pole, plik.pola[pole]);
    rekord.odczyt.takeFrom(plik.odczyt, wyliczane.pola);
}

} // namespace tax
