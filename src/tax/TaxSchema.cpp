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

// PIT11, the working record of the PIT-11 form: the 36 header fields at ordinals 0-35, the
// income rows 1-10 (przy_k, kup_k, dochod_k, pob_zal_k) at 36-75, then line 1a, the
// contributions, the PIT-R marks and the signature.
db::TableDef pit11()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("PIT11");
    auto kol = [&t](const char* nazwa, Kind kind, int size = 0) {
        t.columns.push_back({QString::fromLatin1(nazwa), kind, size});
    };
    auto tekst = [&kol](const char* nazwa) { kol(nazwa, Kind::Text, 60); };
    tekst("Nip");
    kol("od_d", Kind::Date);
    kol("do_d", Kind::Date);
    kol("us", Kind::Text, 130);
    kol("rodzaj_pla1", Kind::Text, 1);
    kol("rodzaj_pla2", Kind::Text, 1);
    for (const char* n : {"Nazwa", "skrot", "reg_pes", "kraj", "woj", "powiat", "gmina", "ulica", "nr_dom", "nr_lok",
                          "miejsc", "kod_pocz", "poczta", "numer_id", "Nazwisko", "imie1"})
        tekst(n);
    kol("data_ur", Kind::Date);
    for (const char* n :
         {"p_kraj", "p_woj", "p_gmina", "p_powiat", "p_ul", "p_nr_d", "p_nr_l", "p_miejsc", "p_kod", "p_poczta"})
        tekst(n);
    for (const char* n : {"kuz1", "kuz2", "kuz3"})
        kol(n, Kind::Text, 1);
    for (int k = 1; k <= 10; ++k)
        for (const char* n : {"przy_", "kup_", "dochod_", "pob_zal_"})
            t.columns.push_back({QString::fromLatin1(n) + QString::number(k), Kind::Currency});
    for (const char* n : {"przy_1a", "kup_1a", "Skladki", "skl_pob", "skl_odl"})
        kol(n, Kind::Currency);
    kol("pitrtak", Kind::Text, 1);
    kol("pitrnie", Kind::Text, 1);
    tekst("Imie");
    tekst("Nazw");
    kol("data_wyp", Kind::Date);
    return t;
}

// PIT40, the working record of the PIT-40 annual tax calculation: the payer and the
// taxpayer, the cost and PIT-R marks, the income rows 1, 1a and 2-8, the deductions, the tax
// and the settlement, in the order of the form.
db::TableDef pit40()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("PIT40");
    auto kol = [&t](const char* nazwa, Kind kind, int size = 0) {
        t.columns.push_back({QString::fromLatin1(nazwa), kind, size});
    };
    auto teksty = [&kol](std::initializer_list<const char*> nazwy) {
        for (const char* n : nazwy)
            kol(n, Kind::Text, 60);
    };
    auto znaki = [&kol](std::initializer_list<const char*> nazwy) {
        for (const char* n : nazwy)
            kol(n, Kind::Text, 1);
    };
    auto kwoty = [&kol](std::initializer_list<const char*> nazwy) {
        for (const char* n : nazwy)
            kol(n, Kind::Currency);
    };
    kol("Rok", Kind::Short);
    teksty({"Nip"});
    kol("us", Kind::Text, 130);
    znaki({"platnf", "platf"});
    teksty({"Nazwa", "nazskr", "regon", "kraj", "woj", "pow", "gmina", "ulica", "nrdomu", "nrlok", "miejsc", "kodpocz",
            "poczta", "pnip", "pnaz", "pimie"});
    kol("pdataur", Kind::Date);
    teksty({"pkraj", "pwoj", "ppow", "pgmina", "pulica", "pnrdomu", "pnrlok", "pmiejsc", "pkodpocz", "ppoczta"});
    znaki({"ident", "aktu", "kuza", "kuzb", "kuzc", "kuzd", "kuze", "pitrtak", "pitrnie"});
    kwoty({"prz1", "kuz1", "doch1", "zal1", "prz1a", "kuz1a"});
    for (int k = 2; k <= 5; ++k)
        for (const char* n : {"prz", "doch", "zal"})
            t.columns.push_back({QString::fromLatin1(n) + QString::number(k), Kind::Currency});
    for (int k = 6; k <= 8; ++k)
        for (const char* n : {"prz", "kuz", "doch", "zal"})
            t.columns.push_back({QString::fromLatin1(n) + QString::number(k), Kind::Currency});
    kwoty({"odl1", "dochodl1", "odl2", "zwrotodl2", "dochodl2", "poddoch", "sklubzdr", "sklubzdrodl", "podnal",
           "roznica1", "roznica2", "pobzamarz", "dopobzakw", "kwotanazal", "kwotagot"});
    kol("datazwrotu", Kind::Date);
    teksty({"oswimie", "oswnaz"});
    kol("oswdatarozl", Kind::Date);
    kol("oswdata2", Kind::Date);
    return t;
}

// PIT8B, the working record of the PIT-8B form: the header, payer and taxpayer fields at
// ordinals 0-29, the eight revenue rows (przy1-8, kuz1/3/5/7, doch1-8, zal1-8) at 30-57,
// then the contributions, the PIT-R marks and the signature.
db::TableDef pit8b()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("PIT8B");
    auto kol = [&t](const QString& nazwa, Kind kind, int size = 0) { t.columns.push_back({nazwa, kind, size}); };
    auto tekst = [&kol](const char* nazwa) { kol(QString::fromLatin1(nazwa), Kind::Text, 60); };
    auto znak = [&kol](const char* nazwa) { kol(QString::fromLatin1(nazwa), Kind::Text, 1); };
    tekst("Nip");
    kol(QStringLiteral("Rok"), Kind::Short);
    kol(QStringLiteral("adresus"), Kind::Text, 130);
    znak("osobaniefiz");
    znak("osobafiz");
    for (const char* n : {"nazwapelna", "kraj", "woj", "powiat", "gmina", "ulica", "nrdomu", "nrlokalu", "miejsc",
                          "Kod", "poczta", "nippodat", "Naz", "Imie"})
        tekst(n);
    kol(QStringLiteral("dataur"), Kind::Date);
    for (const char* n :
         {"krajp", "wojp", "powiatp", "gminap", "ulicap", "nrdomup", "nrlokalup", "miejscp", "kodp", "pocztap"})
        tekst(n);
    for (const char* n : {"przy%1", "kuz%1", "doch%1", "zal%1"})
        for (int k = 1; k <= 8; ++k)
            if (QString::fromLatin1(n) != QLatin1String("kuz%1") || k % 2 == 1)
                kol(QString::fromLatin1(n).arg(k), Kind::Currency);
    for (const char* n : {"termwpl", "PobZal", "ubemre", "ubpob", "ubodl"})
        kol(QString::fromLatin1(n), Kind::Currency);
    znak("pitrtak");
    znak("pitrnie");
    tekst("oswimie");
    tekst("oswnaz");
    kol(QStringLiteral("oswdata"), Kind::Date);
    return t;
}

} // namespace

std::vector<db::TableDef> schemaTables() { return {pit4(), pit11(), pit40(), pit8b()}; }

} // namespace tax
