#include "refdata/Przelew.h"

#include "core/NowyRekord.h"
#include "core/TabeleRobocze.h"
#include "common/PolishText.h"
#include "config/Stale.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "refdata/Konta.h"

#include <QStringList>

namespace refdata {

namespace {

QString duze(const QString& s) { return conv::plUpper(s); }

const QString BrakDanych = QStringLiteral("Brak danych do wydruku przelewu: ");

// The fields of one row by key, each as text (a missing value as ""); empty when the
// row is not there.
std::optional<QStringList> wiersz(db::Database& db, const QString& kolumny, const QString& tabela,
                                  const QString& kolumnaKlucza, int klucz, int pol)
{
    // the row found by its number, as the presence check finds it
    const auto gdzie = core::WarunekKlucza({{kolumnaKlucza, klucz}});
    const auto wiersze =
        db.query(QStringLiteral("SELECT ") + kolumny + QStringLiteral(" FROM ") + tabela + gdzie.sql, gdzie.wartosci);
    if (wiersze.empty())
        return std::nullopt;
    QStringList t;
    for (int i = 0; i < pol; ++i)
        t << (wiersze.front()[std::size_t(i)].isNull() ? QString() : wiersze.front()[std::size_t(i)].toText());
    return t;
}

// The payer's account and name for an order to `odbiorca`; the refusal when the account
// cannot be used.
PrzygotowanyPrzelew zKontaPlatnika(db::Database& db, const config::Stale& stale, int nrKonta, DanePrzelewu d)
{
    if (const QString brak = SprawdzKonto(db, nrKonta); !brak.isEmpty())
        return {std::nullopt, brak};
    const std::optional<Konto> konto = ZnajdzKonto(db, nrKonta);
    if (!konto || d.kontoOdbiorcy.trimmed().isEmpty())
        return {std::nullopt, BrakDanych + QStringLiteral("numer konta")};
    d.kontoZleceniodawcy = konto->konto;
    d.zleceniodawca = ZleceniodawcaPrzelewu(stale);
    return {std::move(d), {}};
}

QString polaczone(const QStringList& czesci, const QStringList& separatory)
{
    QString t = czesci.value(0).trimmed();
    for (int i = 1; i < czesci.size(); ++i)
        t += separatory.value(i - 1) + czesci[i].trimmed();
    return t;
}

} // namespace

WierszPrzelewu PolaPrzelewu(const DanePrzelewu& d)
{
    WierszPrzelewu w;
    w.nazodb = duze(d.odbiorca.mid(0, 45));
    w.nazodbcd = duze(d.odbiorca.mid(45, 45));
    w.LK = d.lk.left(2);
    const QString& k = d.kontoOdbiorcy;
    const int dalej = k.size() > 8 && k[8] == QLatin1Char('-') ? 9 : 8;
    w.nrrachodb1 = duze(k.left(8));
    w.nrrachodb2 = duze(k.mid(dalej, 24));
    w.nrrachodb3 = duze(k.mid(dalej + 24, 7));
    w.Kwota = d.kwota;
    w.NrRachZlec = duze(d.kontoZleceniodawcy.left(45));
    w.nazzlec = duze(d.zleceniodawca.mid(0, 45));
    w.nazzleccd = duze(d.zleceniodawca.mid(45, 45));
    w.Tytulem = duze(d.tytul.mid(0, 45));
    w.tytulemcd = duze(d.tytul.mid(45, 45));
    return w;
}

void ZapiszPrzelew(db::Database& db, const WierszPrzelewu& w)
{
    core::PrzygotujTabeleRobocze(db);
    db::Transaction tx(db);
    db::Recordset rs;
    rs.openTable(db, QStringLiteral("PRZELEW"));
    if (rs.recordCount() > 0)
        rs.moveFirst();
    else
        rs.addNew();
    const std::pair<const char*, db::Value> pola[] = {
        {"nazodb", w.nazodb},         {"nazodbcd", w.nazodbcd},     {"LK", w.LK},
        {"nrrachodb1", w.nrrachodb1}, {"nrrachodb2", w.nrrachodb2}, {"nrrachodb3", w.nrrachodb3},
        {"Kwota", w.Kwota},           {"NrRachZlec", w.NrRachZlec}, {"nazzlec", w.nazzlec},
        {"nazzleccd", w.nazzleccd},   {"Tytulem", w.Tytulem},       {"tytulemcd", w.tytulemcd},
    };
    for (const auto& [pole, wartosc] : pola)
        rs.setValue(QString::fromLatin1(pole), wartosc);
    rs.updateBatch();
    tx.commit();
}

QString ZleceniodawcaPrzelewu(const config::Stale& stale)
{
    const auto& f = stale.DaneFirmy;
    return polaczone({f[0], f[1], f[3], f[4]}, {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
}

PrzygotowanyPrzelew PrzelewPracownika(db::Database& db, const config::Stale& stale, int prcId, int nrKonta,
                                      const QString& lk, Currency kwota, const QString& tytul)
{
    const auto osoba = wiersz(db, QStringLiteral("Imie_1, Naz, ulica, nr_domu, nr_miesz"), QStringLiteral("PRACDP"),
                              QStringLiteral("PRC_ID"), prcId, 5);
    const auto konto =
        wiersz(db, QStringLiteral("konto"), QStringLiteral("PRACPR"), QStringLiteral("PRC_ID"), prcId, 1);
    if (!osoba || !konto)
        return {std::nullopt, BrakDanych + QStringLiteral("pracownik")};
    DanePrzelewu d;
    d.odbiorca =
        polaczone(*osoba, {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("/")});
    d.lk = lk;
    d.kontoOdbiorcy = konto->front();
    d.kwota = kwota;
    d.tytul = tytul;
    return zKontaPlatnika(db, stale, nrKonta, std::move(d));
}

QString SprawdzKonto(db::Database& db, int nrKonta)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM KONTA")).toInt() == 0)
        return QStringLiteral("Brak zarejestrowanych kont bankowych. Przelew nie może zostać wydrukowany.");
    if (!ZnajdzKonto(db, nrKonta))
        return BrakDanych + QStringLiteral("numer konta");
    return {};
}

QString SprawdzUrzad(db::Database& db, int usId)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM US")).toInt() == 0)
        return QStringLiteral("Brak zarejestrowanych urzędów skarbowych");
    if (!core::JestWPliku(db, QStringLiteral("US"), {{QStringLiteral("US_ID"), usId}}))
        return BrakDanych + QStringLiteral("urząd skarbowy");
    return {};
}

PrzygotowanyPrzelew PrzelewUrzedu(db::Database& db, const config::Stale& stale, int usId, int nrKonta,
                                  const QString& lk, Currency kwota, const QString& tytul)
{
    if (const QString brak = SprawdzUrzad(db, usId); !brak.isEmpty())
        return {std::nullopt, brak};
    const auto urzad = wiersz(db, QStringLiteral("Nazwa, ulica, nr_domu, Kod, miasto, konto"), QStringLiteral("US"),
                              QStringLiteral("US_ID"), usId, 6);
    if (!urzad) // gone since the check
        return {std::nullopt, BrakDanych + QStringLiteral("urząd skarbowy")};
    DanePrzelewu d;
    d.odbiorca = polaczone(urzad->mid(0, 5),
                           {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("/")});
    d.lk = lk;
    d.kontoOdbiorcy = urzad->at(5);
    d.kwota = kwota;
    d.tytul = tytul;
    return zKontaPlatnika(db, stale, nrKonta, std::move(d));
}

} // namespace refdata
