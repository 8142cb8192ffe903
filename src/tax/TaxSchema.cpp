#include "tax/TaxSchema.h"

namespace tax {
namespace {

db::TableDef pit4()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("PIT4");
    auto kol = [&t](const QString& nazwa, Kind kind, int size = 0) { t.columns.push_back({nazwa, kind, size}); };
    kol(QStringLiteral("Rok"), Kind::Short);
    kol(QStringLiteral("Mies"), Kind::Short);
    kol(QStringLiteral("id_dekl"), Kind::Short);
    kol(QStringLiteral("rok_tyt"), Kind::Text, 4);
    kol(QStringLiteral("mies_tyt"), Kind::Text, 2);
    kol(QStringLiteral("inf_opis"), Kind::Memo);
    kol(QStringLiteral("Listy"), Kind::Text, 6);
    kol(QStringLiteral("us"), Kind::Text, 130);
    kol(QStringLiteral("Imie"), Kind::Text, 50);
    kol(QStringLiteral("Nazw"), Kind::Text, 50);
    kol(QStringLiteral("data_wyp"), Kind::Date);
    kol(QStringLiteral("roznica"), Kind::Memo);
    kol(QStringLiteral("kwota_zapl"), Kind::Currency);
    kol(QStringLiteral("datawplaty"), Kind::Date);
    kol(QStringLiteral("przekazano"), Kind::Short);
    kol(QStringLiteral("Nip"), Kind::Text, 60);
    kol(QStringLiteral("pla_niefiz"), Kind::Text, 1);
    kol(QStringLiteral("pla_fiz"), Kind::Text, 1);
    kol(QStringLiteral("Nazwa"), Kind::Text, 60);
    kol(QStringLiteral("Data"), Kind::Date);
    kol(QStringLiteral("kraj"), Kind::Text, 60);
    for (int k = 1; k <= 8; ++k) {
        kol(QStringLiteral("nr_p_%1").arg(k), Kind::Short);
        kol(QStringLiteral("przy_%1").arg(k), Kind::Integer);
        kol(QStringLiteral("kup_%1").arg(k), Kind::Currency);
        kol(QStringLiteral("pob_zal_%1").arg(k), Kind::Currency);
        kol(QStringLiteral("ubzdr_pob%1").arg(k), Kind::Currency);
        kol(QStringLiteral("ubzdr_odl%1").arg(k), Kind::Currency);
    }
    for (int k = 10; k <= 17; ++k) {
        kol(QStringLiteral("nr_p_%1").arg(k), Kind::Short);
        kol(QStringLiteral("pob_zal_%1").arg(k), Kind::Currency);
    }
    for (const char* n : {"woj", "powiat", "gmina", "ulica", "nr_dom", "nr_lok", "miejsc", "kod_pocz", "poczta"})
        kol(QString::fromLatin1(n), Kind::Text, 60);
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_PIT4_KLUCZ ON PIT4 (Rok, Mies, id_dekl)");
    return t;
}

} // namespace

std::vector<db::TableDef> schemaTables() { return {pit4()}; }

} // namespace tax
