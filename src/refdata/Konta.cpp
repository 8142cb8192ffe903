#include "refdata/Konta.h"

#include "common/NumberReading.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <algorithm>

namespace refdata {

namespace {

// The whole number of a typed number above 0; nullopt for anything else.
std::optional<int> dodatniNumer(const QString& tekst)
{
    const std::optional<Currency> v = conv::parseNumeric(tekst);
    if (!v)
        return std::nullopt;
    const std::optional<std::int16_t> n = conv::cInt16(*v);
    if (!n || *n <= 0)
        return std::nullopt;
    return int(*n);
}

} // namespace

QString NumerKontaPoWyjsciu(const QString& tekst, int biezacy)
{
    const std::optional<int> n = dodatniNumer(tekst);
    return QString::number(n ? *n : biezacy);
}

int NumerKontaDoZapisu(const QString& tekst, int stary, const std::vector<int>& zajete)
{
    const std::optional<int> n = dodatniNumer(tekst);
    if (!n || std::find(zajete.begin(), zajete.end(), *n) != zajete.end())
        return stary;
    return *n;
}

int OpcjaZBA(const db::Value& zba)
{
    if (zba.isNull())
        return 0;
    const std::int64_t v = zba.toInt();
    return v == 1 || v == 2 ? int(v) : 0;
}

std::vector<PozycjaWyboru> LinieWyboruKont(db::Database& db)
{
    std::vector<PozycjaWyboru> linie = ListaWyboru(db, SlownikKONTA());
    linie.pop_back(); // the picker has no "none" entry
    return linie;
}

int NumerZLinii(const QString& linia)
{
    qsizetype i = 0;
    while (i < linia.size() && linia[i].isDigit())
        ++i;
    return i == 0 ? -1 : linia.left(i).toInt();
}

std::optional<Konto> ZnajdzKonto(db::Database& db, int nr)
{
    if (nr < 1)
        return std::nullopt;
    db::Recordset rs;
    rs.openQuery(db, QStringLiteral("SELECT Nr, skrot, Nazwa, konto FROM KONTA WHERE Nr = ?"), {nr});
    if (rs.eof())
        return std::nullopt;
    return Konto{nr, rs.text(QStringLiteral("skrot")), rs.text(QStringLiteral("Nazwa")),
                 rs.text(QStringLiteral("konto"))};
}

} // namespace refdata
