// Another program's file: every table of the database rebuilt by it, its columns in another
// order (declared as before, or made by CREATE TABLE ... AS SELECT, which declares no kinds).
// Every reading of a month, of the earlier months and of the employee file gives what the
// unchanged file gives; a column of the program's the file lacks is refused, nothing stored.
#include "ListaWsadowa.h"
#include "core/AppContext.h"
#include "config/Wzory.h"
#include "core/DataEnvironment.h"
#include "db/DataError.h"
#include "db/MonthDefinition.h"
#include "db/Storage.h"
#include "payroll/PayrollSchema.h"
#include "payroll/RejestrPlac.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "payroll/calc/Nieobecnosci.h"
#include "payroll/calc/Przeliczenie.h"
#include "payroll/print/LinieListyPlac.h"
#include "tax/ObliczeniePIT4.h"
#include "tax/Pit11.h"
#include "tax/Pit40.h"
#include "zus/dra/NowyDRA.h"
#include "zus/kedu/EksportKEDU.h"
#include "zus/kedu/PlikKEDU.h"
#include "zus/kedu/RaportyKEDU.h"

#include <QCryptographicHash>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using testpayroll::ListaWsadowa;
using testsupport::zl;

// How another program rebuilt its tables.
enum class Przebudowa {
    Odwrotnie,  // each column declared as the file declared it, in the reverse order
    JakoSelect, // CREATE TABLE ... AS SELECT, the columns in the reverse order
};

// Every table of the file rebuilt as `jak` says, its rows copied column by column by name
// and its indexes made again; the column `bez` of the table `bezTabeli` left out.
void przebuduj(db::Database& db, Przebudowa jak, const QString& bezTabeli = {}, const QString& bez = {})
{
    for (const QString& t : db.tables()) {
        QStringList nazwy, deklaracje;
        std::vector<std::pair<int, QString>> klucz;
        for (const auto& k : db.query(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) "
                                                     "ORDER BY cid DESC"),
                                      {t})) {
            const QString nazwa = QLatin1Char('"') + k[0].toText() + QLatin1Char('"');
            if (t.compare(bezTabeli, Qt::CaseInsensitive) == 0 && k[0].toText().compare(bez, Qt::CaseInsensitive) == 0)
                continue;
            nazwy << nazwa;
            deklaracje << nazwa + QLatin1Char(' ') + k[1].toText() + (k[2].toInt() ? QStringLiteral(" NOT NULL") : "");
            if (k[3].toInt() > 0)
                klucz.emplace_back(int(k[3].toInt()), nazwa);
        }
        std::ranges::sort(klucz);
        QStringList kluczGlowny;
        for (const auto& [n, nazwa] : klucz)
            kluczGlowny << nazwa;
        QStringList indeksy;
        for (const auto& i : db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                                                     "tbl_name = ? AND sql IS NOT NULL"),
                                      {t}))
            indeksy << i[0].toText();
        const QString kolumny = nazwy.join(QStringLiteral(", "));
        if (jak == Przebudowa::Odwrotnie) {
            if (!kluczGlowny.isEmpty())
                deklaracje << QStringLiteral("PRIMARY KEY (%1)").arg(kluczGlowny.join(QStringLiteral(", ")));
            db.exec(QStringLiteral("CREATE TABLE NOWA (%1)").arg(deklaracje.join(QStringLiteral(", "))));
            db.exec(QStringLiteral("INSERT INTO NOWA (%1) SELECT %1 FROM %2").arg(kolumny, t));
        } else {
            db.exec(QStringLiteral("CREATE TABLE NOWA AS SELECT %1 FROM %2").arg(kolumny, t));
        }
        db.exec(QStringLiteral("DROP TABLE ") + t);
        db.exec(QStringLiteral("ALTER TABLE NOWA RENAME TO ") + t);
        for (const QString& i : indeksy)
            db.exec(i);
    }
}

// Each row of a table on the program's columns of a month table, by name, in key order.
QStringList miesiac(db::Database& db, db::MonthTable t, int rok, int mies)
{
    QStringList w;
    const QString tabela = db::monthTableName(t, rok, mies);
    for (const auto& r : db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY PRC_ID, LISTA")
                                      .arg(db::monthColumnNames(t).join(QStringLiteral(", ")), tabela))) {
        QStringList p;
        for (const db::Value& v : r)
            p << (v.isNull() ? QStringLiteral("NULL") : v.toText());
        w << tabela + QLatin1Char(' ') + p.join(QLatin1Char('|'));
    }
    return w;
}

QString kwoty(std::initializer_list<Currency> k)
{
    QStringList t;
    for (const Currency& c : k)
        t << c.toString(4);
    return t.join(QLatin1Char('|'));
}

QString sumyOkresu(const payroll::SumyOkresuPlac& s)
{
    return kwoty(
               {s.przychod, s.koszty, s.zaliczka, s.feprc, s.frprc, s.fcprc, s.ubzdr, s.ubzdrNal, s.skladkiOrganizacji})
           + QStringLiteral(" braki %1").arg(s.braki.size());
}

// The batch add of employees 1 to 4 to March's list "A", every answer of the run afresh.
void dodajWsadowo(ListaWsadowa& w)
{
    absences::OdpowiedziDni odpDni;
    payroll::StanWyliczen stan;
    std::optional<bool> odpZasilki;
    payroll::DodajWsadowo(*w.db, w.rs, w.dialogs, w.stale, w.lista(), odpZasilki, odpDni, stan, {1, 2, 3, 4});
}

// The fields of a stored form in order of their names (the record keeps the file's order).
QStringList polaRekordu(const char* formularz, const tax::RekordFormularza& r)
{
    QStringList p;
    for (const QString& pole : r.nazwy())
        p << QString::fromLatin1(formularz) + QLatin1Char('.') + pole + QLatin1Char(' ') + r[pole].toText();
    p.sort();
    return p;
}

// The batch add of March's list "A" (its steps: the days, "Przepisz" with sick pay and leave
// pay, "Przelicz"), "Przepisz" and "Przelicz" of everyone on it again, then every reading of
// the month and of the year: the averages of sick pay and leave pay, PIT-4's sums, PIT-11
// (stored) and PIT-40, DRA's sums, the KEDU reports and the detailed payroll list. What each
// gives, with every box shown, in order.
QStringList przebieg(ListaWsadowa& w)
{
    QStringList wynik;
    db::Database& db = *w.db;
    core::OtworzMiesiacPlac(db, w.rs, 2002, 3);
    {
        absences::OdpowiedziDni odpDni;
        payroll::StanWyliczen stan;
        std::optional<bool> odpZasilki;
        const auto dodani = payroll::DodajWsadowo(db, w.rs, w.dialogs, w.stale, w.lista(), odpZasilki, odpDni, stan,
                                                  {1, 2, 3, 4, 5, 6});
        wynik << QStringLiteral("dodani %1").arg(dodani.size());
        const payroll::ListaWyliczen lista = payroll::OtworzListeWyliczen(db, 2002, 3, false, w.def, w.kopia);
        for (int nr : {1, 2, 3, 4, 5}) {
            payroll::Przelicz2(db, w.rs, w.dialogs, w.stale, lista, stan, payroll::OknaNieobecnosci{}, nr,
                               QStringLiteral("A"), true);
            payroll::Przelicz1(db, w.rs, w.dialogs, w.stale, lista, stan, nr, QStringLiteral("A"), true);
        }
    }
    for (db::MonthTable t : {db::MonthTable::PLA, db::MonthTable::PLB, db::MonthTable::PLS, db::MonthTable::PLD})
        wynik << miesiac(db, t, 2002, 3);

    const payroll::PodstawaL4 l4 = payroll::ObliczPodstaweL4(db, 2002, 3, 1, 1, w.stale.SklSrL4);
    wynik << QStringLiteral("L4 ") + kwoty({l4.brutto[0], l4.podstawa[0], l4.SredniaBrutto, l4.SredniaBruttoSkl});
    const payroll::SredniaDniowka url = payroll::ObliczSredniaDniowke(db, 2002, 3, 2, 1, w.stale.SklSumDoSrUrl);
    wynik << QStringLiteral("URL %1 ").arg(url.dni) + kwoty({url.kwoty[0], url.stawka});

    const tax::SumyMiesiaca pit4 = tax::SumujMiesiac(db, 2002, 3);
    wynik << QStringLiteral("PIT-4 %1 ").arg(pit4.przy) + kwoty({pit4.kup, pit4.pobZal, pit4.ubzdr})
                 + QStringLiteral(" braki %1").arg(pit4.braki.size());
    for (int nr : {1, 2, 4})
        wynik << QStringLiteral("PIT-11 %1 ").arg(nr) + sumyOkresu(tax::PobierzDane(db, {nr, 2002, 1, 2002, 12}).place);
    const tax::RekordPIT11 pit11 =
        tax::BazaPIT11(db, w.stale, 1, tax::PobierzDane(db, {1, 2002, 1, 2002, 12}), QDate(2003, 1, 20));
    wynik << polaRekordu("PIT11", pit11.pola);
    const tax::DanePIT40 dane40 = tax::PobierzDane(db, {1, 2002, 1, 2002, 12}, {1, 0, 0, 0});
    wynik << QStringLiteral("PIT-40 ") + sumyOkresu(dane40.place);
    config::Wzory wzory{config::ZrodlaZmiennych{}, nullptr};
    const tax::WynikPIT40 pit40 =
        tax::BazaPIT40(db, w.stale, wzory, {1, 2002, 1, 2002, 12}, dane40, QDate(2003, 2, 10));
    wynik << polaRekordu("PIT40", pit40.rekord.pola);

    zus::SumyDRA dra;
    payroll::SkladnikiMiesiaca mies;
    std::vector<core::BrakRekordu> braki;
    EXPECT_TRUE(zus::ZsumujPlace(db, w.stale, w.def, mies, 2002, 3, dra, braki));
    wynik << QStringLiteral("DRA ")
                 + kwoty({dra.feprc, dra.feprd, dra.frprc, dra.frprd, dra.fcprc, dra.fwprd, dra.fwprc, dra.ubzdr,
                          dra.fp, dra.fgsp, dra.wypFc, dra.wypFw, dra.wypBp})
                 + QStringLiteral(" braki %1").arg(braki.size());

    const payroll::WynikLinii linie = payroll::WypelnijDRUKLP(db, 2002, 3, payroll::WyborWierszy{}, false);
    for (const auto& r : db.query(QStringLiteral("SELECT PRC_ID, LISTA, NAZWA1, NAZWA2, NAZWA3, NAZWA4, WARTOSC1, "
                                                 "WARTOSC2, WARTOSC3, WARTOSC4 FROM DRUKLP ORDER BY POZ"))) {
        QStringList p;
        for (const db::Value& v : r)
            p << (v.isNull() ? QStringLiteral("NULL") : v.toText());
        wynik << QStringLiteral("DRUKLP ") + p.join(QLatin1Char('|'));
    }

    // the reports of KEDU read the month through the run's context
    core::AppContext ctx;
    ctx.Polaczenie = std::move(w.db);
    ctx.dialogs = &w.dialogs;
    ctx.stale = w.stale;
    ctx.skladniki = w.def;
    ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
    zus::PlikKEDU plik(zus::DanePlatnika(ctx.stale), QDate(2002, 4, 10));
    const zus::RaportKEDU raport{0, 3, 2002, QStringLiteral("01032002"), false, QDate(2002, 3, 1), QDate(2002, 3, 31)};
    zus::DokumentRCA(ctx, plik, raport);
    zus::DokumentRNA(ctx, plik, raport);
    zus::DokumentRZA(ctx, plik, raport);
    zus::DokumentRSA(ctx, plik, raport);
    ctx.dataEnv.reset();
    w.db = std::move(ctx.Polaczenie);
    for (const QByteArray& linia : plik.Bajty().split('\n'))
        wynik << QStringLiteral("KEDU ") + QString::fromLatin1(linia.trimmed());

    // a new month made as the register makes it: its register row and its copy of the
    // components' names, codes and flags
    db::Recordset szpl, place, placen, placek;
    szpl.openTable(db, QStringLiteral("SZ_PL"));
    EXPECT_EQ(payroll::MiesiacStatus::Gotowe, payroll::NowyMiesiac(db, szpl, place, placen, placek, 2002, 4).status);
    // March's copy and April's, as the list's window and the summaries read them
    for (int mies : {3, 4}) {
        payroll::SkladnikiMiesiaca m;
        EXPECT_TRUE(payroll::UstawNaMiesiacu(place, placen, placek, 2002, mies));
        payroll::WczytajSkladnikiMiesiaca(place, placen, m);
        QStringList p;
        for (int n = 1; n <= 30; ++n)
            p << m.NazSpMies[std::size_t(n)] + QLatin1Char(m.AktSpMies[std::size_t(n)] ? '+' : '-');
        for (int n = 1; n <= 15; ++n)
            p << m.NazSmMies[std::size_t(n)] + QLatin1Char(m.AktSmMies[std::size_t(n)] ? '+' : '-');
        wynik << QStringLiteral("składniki %1 ").arg(mies) + p.join(QLatin1Char('|'));
    }
    for (const db::TableDef& t : payroll::schemaTables()) {
        if (t.name == QLatin1String("SZ_PL"))
            continue;
        QStringList kolumny;
        for (const db::ColumnDef& k : t.columns)
            kolumny << k.name;
        for (const auto& r : db.query(QStringLiteral("SELECT %1 FROM %2 WHERE Rok = '2002' AND Mies = '04'")
                                          .arg(kolumny.join(u','), t.name))) {
            QStringList p;
            for (const db::Value& v : r)
                p << (v.isNull() ? QStringLiteral("NULL") : v.toText());
            wynik << t.name + QLatin1Char(' ') + p.join(QLatin1Char('|'));
        }
    }

    for (const QString& pytanie : w.dialogs.asked)
        wynik << QStringLiteral("box ") + pytanie;
    return wynik;
}

struct Wariant {
    const char* nazwa;
    Przebudowa jak;
};

class PlikInnegoProgramu : public ::testing::TestWithParam<Wariant> {};

// The file as the program made it and the file another program rebuilt give the same: every
// amount stored by the batch add, "Przepisz" and "Przelicz" (sick pay and leave pay from the
// earlier months' rows and the employee's own components), every total of the declarations
// and every line of the printout, the components' names in March's copy and in a month made on
// the file, with the same boxes.
TEST_P(PlikInnegoProgramu, EveryReadingGivesWhatTheUnchangedFileGives)
{
    ListaWsadowa wzor;
    core::ZamknijPlace(wzor.rs);
    const QStringList oczekiwane = przebieg(wzor);
    // the employees added, their rows, a box of every kind the batch shows
    ASSERT_TRUE(oczekiwane.contains(QStringLiteral("dodani 4"))) << oczekiwane.join(QLatin1Char('\n')).toStdString();
    // the components' names in the months' copies and on the printout's lines
    for (const QString& nazwa : {QStringLiteral("składniki 3 Płaca zasadnicza+|Premia+|Nadgodziny+"),
                                 QStringLiteral("składniki 4 Płaca zasadnicza+|Premia+|Nadgodziny+"),
                                 QStringLiteral("PLACEN 2002|04|Płaca zasadnicza|Premia|Nadgodziny"),
                                 QStringLiteral("|Płaca zasadnicza|"), QStringLiteral("|Wynagr. chorobowe|")})
        EXPECT_FALSE(oczekiwane.filter(nazwa).isEmpty()) << nazwa.toStdString() << '\n'
                                                         << oczekiwane.join(QLatin1Char('\n')).toStdString();

    ListaWsadowa inny;
    core::ZamknijPlace(inny.rs);
    przebuduj(*inny.db, GetParam().jak);
    ASSERT_EQ(0, inny.db
                     ->scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('PRACSK') WHERE cid = 0 "
                                             "AND name = 'PRC_ID'"))
                     .toInt())
        << "PRACSK rebuilt";
    QStringList wyniki;
    try {
        wyniki = przebieg(inny);
    } catch (const db::DataError& e) {
        FAIL() << e.message().toStdString();
    }
    ASSERT_EQ(oczekiwane.size(), wyniki.size()) << wyniki.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < oczekiwane.size(); ++i)
        EXPECT_EQ(oczekiwane[i].toStdString(), wyniki[i].toStdString());
}

INSTANTIATE_TEST_SUITE_P(Przebudowy, PlikInnegoProgramu,
                         ::testing::Values(Wariant{"ColumnsReversed", Przebudowa::Odwrotnie},
                                           Wariant{"CreateTableAsSelect", Przebudowa::JakoSelect}),
                         [](const auto& p) { return std::string(p.param.nazwa); });

// A column of the program's that the rebuilt file lacks in an earlier month, in the employee
// file or in the month's copy of the component names: the reading that needs it is refused
// naming the column and the table (thrown, or in the batch run's box), and nothing of what it
// would store is stored.
TEST(PlikInnegoProgramuBezPola, AColumnTheFileLacksIsRefusedAndNothingIsStored)
{
    struct Przypadek {
        const char* tabela;
        const char* pole;
        std::function<void(ListaWsadowa&)> krok;
        // what the step would store, counted before it and after its refusal
        std::function<int(db::Database&)> zapisane;
    };
    const Przypadek przypadki[] = {
        // PIT-11 over a year whose February lacks the health contribution collected
        {"PLB200202", "UBZDR",
         [](ListaWsadowa& w) {
             tax::BazaPIT11(*w.db, w.stale, 1, tax::PobierzDane(*w.db, {1, 2002, 1, 2002, 12}), QDate(2003, 1, 20));
         },
         [](db::Database& db) { return int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PIT11")).toInt()); }},
        // the batch add of March: sick pay and leave pay average February's components
        {"PLS200202", "SP_1", dodajWsadowo,
         [](db::Database& db) { return int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PLA200203")).toInt()); }},
        // "Przepisz" takes the employee's own components
        {"PRACSK", "sp_3",
         [](ListaWsadowa& w) {
             payroll::StanWyliczen stan;
             const payroll::ListaWyliczen lista = payroll::OtworzListeWyliczen(*w.db, 2002, 3, false, w.def, w.kopia);
             payroll::Przelicz2(*w.db, w.rs, w.dialogs, w.stale, lista, stan, payroll::OknaNieobecnosci{}, 5,
                                QStringLiteral("A"), true);
         },
         [](db::Database& db) {
             return int(
                 db.scalar(QStringLiteral("SELECT COUNT(*) FROM PLS200203 WHERE SP_1 = ?"), {zl("9999")}).toInt());
         }},
        // the income of the year: the earlier months' and the contracts' amounts in one reading
        {"PLA200202", "BRUTTO",
         [](ListaWsadowa& w) {
             payroll::OdczytajStareBrutto(*w.db, payroll::OtworzListeWyliczen(*w.db, 2002, 3, false, w.def, w.kopia), 1,
                                          Currency());
         },
         [](db::Database&) { return 0; }},
        {"UZL", "Brutto",
         [](ListaWsadowa& w) {
             payroll::OdczytajStareBrutto(*w.db, payroll::OtworzListeWyliczen(*w.db, 2002, 3, false, w.def, w.kopia), 1,
                                          Currency());
         },
         [](db::Database&) { return 0; }},
        // the detailed payroll list names the components from the month's copy
        {"PLACEN", "naz_2",
         [](ListaWsadowa& w) { payroll::WypelnijDRUKLP(*w.db, 2002, 3, payroll::WyborWierszy{}, false); },
         [](db::Database& db) { return int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DRUKLP")).toInt()); }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.tabela);
        ListaWsadowa w;
        core::ZamknijPlace(w.rs);
        // employee 5's base pay changed since his row was made: "Przepisz" would take it
        w.db->exec(QStringLiteral("UPDATE PRACPR SET placa_zas = ? WHERE PRC_ID = 5"), {zl("9999")});
        przebuduj(*w.db, Przebudowa::Odwrotnie, QString::fromLatin1(p.tabela), QString::fromLatin1(p.pole));
        core::OtworzMiesiacPlac(*w.db, w.rs, 2002, 3);
        const int przed = p.zapisane(*w.db);
        QString odmowa;
        try {
            p.krok(w);
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
            odmowa = e.message();
        }
        for (const QString& box : w.dialogs.asked)
            odmowa += box;
        EXPECT_TRUE(odmowa.contains(
            QStringLiteral("brak pola %1 w tabeli %2").arg(QString::fromLatin1(p.pole), QString::fromLatin1(p.tabela))))
            << odmowa.toStdString();
        EXPECT_EQ(przed, p.zapisane(*w.db));
    }
}

// Another program replaced the employee's components PRACSK and his pay PRACPR by views of
// their names over its copies made by CREATE TABLE ... AS SELECT (their amounts declared
// NUM): "Przepisz" either stores what the unchanged file gives or is refused with one
// sentence naming the view, storing nothing; never an amount read by the copies' types.
TEST(PlikInnegoProgramuWidok, PrzepiszOverViewsOfTheEmployeesTablesStoresWhatTheFileGivesOrIsRefused)
{
    const auto przepisz = [](ListaWsadowa& w) {
        core::OtworzMiesiacPlac(*w.db, w.rs, 2002, 3);
        payroll::StanWyliczen stan;
        const payroll::ListaWyliczen lista = payroll::OtworzListeWyliczen(*w.db, 2002, 3, false, w.def, w.kopia);
        payroll::Przelicz2(*w.db, w.rs, w.dialogs, w.stale, lista, stan, payroll::OknaNieobecnosci{}, 5,
                           QStringLiteral("A"), true);
    };
    ListaWsadowa niezmieniony;
    core::ZamknijPlace(niezmieniony.rs);
    przepisz(niezmieniony);
    const QStringList zPliku = miesiac(*niezmieniony.db, db::MonthTable::PLS, 2002, 3);

    ListaWsadowa w;
    core::ZamknijPlace(w.rs);
    for (const QString& t : {QStringLiteral("PRACSK"), QStringLiteral("PRACPR")}) {
        w.db->exec(QStringLiteral("CREATE TABLE %1_KOPIA AS SELECT * FROM %1").arg(t));
        w.db->exec(QStringLiteral("DROP TABLE %1").arg(t));
        w.db->exec(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %1_KOPIA").arg(t));
    }
    const QStringList przed = miesiac(*w.db, db::MonthTable::PLS, 2002, 3);
    try {
        przepisz(w);
        EXPECT_EQ(zPliku, miesiac(*w.db, db::MonthTable::PLS, 2002, 3));
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.notATable() == QLatin1String("PRACSK") || e.notATable() == QLatin1String("PRACPR"))
            << e.message().toStdString();
        EXPECT_EQ(QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi widok, a nie tabela").arg(e.notATable()),
                  e.message());
        EXPECT_EQ(przed, miesiac(*w.db, db::MonthTable::PLS, 2002, 3));
    }
}

// What another program left under a month table's name in place of the table.
enum class Zamiast {
    Nic,              // the table dropped
    Widok,            // a view of its rows (kept in a table of another name)
    Wirtualna,        // an fts5 table of two of its columns
    WidokVIEW,        // the view, its type in the file's list spelled "VIEW"
    WirtualnaInaczej, // the fts5 table, its definition's head written "CREATE/**/VIRTUAL"
};

const char* nazwaZamiany(Zamiast z)
{
    return z == Zamiast::Nic         ? "nothing"
           : z == Zamiast::Widok     ? "a view"
           : z == Zamiast::WidokVIEW ? "a view typed VIEW"
           : z == Zamiast::Wirtualna ? "a virtual table"
                                     : "a virtual table written CREATE/**/VIRTUAL";
}

// The month table `t` replaced as `z` says; false where this SQLite has no fts5.
bool zamien(db::Database& db, const QString& t, Zamiast z)
{
    if (z == Zamiast::WidokVIEW || z == Zamiast::WirtualnaInaczej) {
        // made as the plain kind, then its row of the list rewritten as another program would,
        // the schema's version moved on
        if (!zamien(db, t, z == Zamiast::WidokVIEW ? Zamiast::Widok : Zamiast::Wirtualna))
            return false;
        sqlite3* h = db::detail::handleOf(db);
        const long long wersja = db.scalar(QStringLiteral("PRAGMA schema_version")).toInt();
        sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        const QString zmiana = z == Zamiast::WidokVIEW
                                   ? QStringLiteral("UPDATE sqlite_master SET type = 'VIEW' WHERE name = '%1'").arg(t)
                                   : QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL', "
                                                    "'CREATE/**/VIRTUAL') WHERE name = '%1'")
                                         .arg(t);
        const QByteArray sql =
            ("PRAGMA writable_schema = ON; " + zmiana
             + QStringLiteral("; PRAGMA schema_version = %1; PRAGMA writable_schema = RESET;").arg(wersja + 1))
                .toUtf8();
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr)) << sqlite3_errmsg(h);
        sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        return true;
    }
    if (z == Zamiast::Widok)
        db.exec(QStringLiteral("CREATE TABLE KOPIA_%1 AS SELECT * FROM %1").arg(t));
    db.Polecenie(QStringLiteral("DROP TABLE ") + t);
    if (z == Zamiast::Widok)
        db.Polecenie(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM KOPIA_%1").arg(t));
    if (z == Zamiast::Wirtualna)
        try {
            db.Polecenie(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(PRC_ID, LISTA)").arg(t));
        } catch (const db::DataError&) {
            return false;
        }
    return true;
}

// The refusal of a month table replaced as `z` says, naming it.
QString odmowaTabeli(const QString& t, Zamiast z)
{
    switch (z) {
    case Zamiast::Nic:
        return QStringLiteral("brak tabeli ") + t;
    case Zamiast::Widok:
    case Zamiast::WidokVIEW:
        return QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi widok, a nie tabela").arg(t);
    case Zamiast::Wirtualna:
    case Zamiast::WirtualnaInaczej:
        break;
    }
    return QStringLiteral("w pliku bazy danych nazwę tabeli %1 nosi tabela wirtualna, a nie zwykła tabela").arg(t);
}

// A month the register holds whose table another program dropped or replaced by a view or a
// virtual table: every reading of it and every adding to it is refused naming the table
// (never read as a month without rows: PIT-11's and PIT-40's totals never 0,00), before any
// statement of the reading, and nothing is stored.
TEST(PlikInnegoProgramuTabelaMiesiaca, AMonthTableThatIsNoTableIsRefusedNamedByEveryReadingAndAdding)
{
    struct Przypadek {
        const char* nazwa;
        const char* tabela;
        std::function<void(ListaWsadowa&)> krok;
    };
    const auto liczba = [](ListaWsadowa& w, const char* tabela) {
        return w.db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    };
    const Przypadek przypadki[] = {
        {"the batch add of March's list", "PLA200203", dodajWsadowo},
        {"one employee's add", "PLS200203",
         [](ListaWsadowa& w) {
             std::optional<bool> zasilki, nadgodziny;
             payroll::DodajWiersze(*w.db, w.rs, w.dialogs, w.stale, w.lista(), zasilki, nadgodziny, 1, false);
         }},
        {"PIT-11's and PIT-40's totals", "PLA200202",
         [](ListaWsadowa& w) {
             tax::PobierzDane(*w.db, {1, 2002, 1, 2002, 12});
         }},
        {"PIT-4's totals", "PLB200202", [](ListaWsadowa& w) { tax::SumujMiesiac(*w.db, 2002, 2); }},
        {"the sick-pay base of February", "PLS200202",
         [](ListaWsadowa& w) { payroll::ObliczPodstaweL4(*w.db, 2002, 3, 1, 1, w.stale.SklSrL4); }},
        {"the leave-pay base of February", "PLD200202",
         [](ListaWsadowa& w) { payroll::ObliczSredniaDniowke(*w.db, 2002, 3, 2, 1, w.stale.SklSumDoSrUrl); }},
        {"the income of the year before March", "PLA200201",
         [](ListaWsadowa& w) { payroll::OtworzListeWyliczen(*w.db, 2002, 3, false, w.def, w.kopia); }},
        {"the detailed payroll list of March", "PLS200203",
         [](ListaWsadowa& w) { payroll::WypelnijDRUKLP(*w.db, 2002, 3, payroll::WyborWierszy{}, false); }},
        {"DRA's totals of March", "PLD200203",
         [](ListaWsadowa& w) {
             zus::SumyDRA dra;
             payroll::SkladnikiMiesiaca mies;
             std::vector<core::BrakRekordu> braki;
             zus::ZsumujPlace(*w.db, w.stale, w.def, mies, 2002, 3, dra, braki);
         }},
    };
    for (const Zamiast z :
         {Zamiast::Nic, Zamiast::Widok, Zamiast::Wirtualna, Zamiast::WidokVIEW, Zamiast::WirtualnaInaczej})
        for (const Przypadek& p : przypadki) {
            SCOPED_TRACE(std::string(nazwaZamiany(z)) + " for " + p.tabela + ", " + p.nazwa);
            ListaWsadowa w; // March's month recordsets read before the other program's work
            const QString tabela = QString::fromLatin1(p.tabela);
            if (!zamien(*w.db, tabela, z))
                continue; // no fts5 in this SQLite
            const int przed = liczba(w, "PLB200203");
            try {
                p.krok(w);
                ADD_FAILURE() << "not refused";
            } catch (const db::DataError& e) {
                EXPECT_EQ(odmowaTabeli(tabela, z), e.message());
            }
            EXPECT_EQ(przed, liczba(w, "PLB200203")) << "nothing stored";
            EXPECT_TRUE(w.dialogs.asked.isEmpty()) << w.dialogs.asked.join(u'\n').toStdString();
        }
}

// Removing a month whose table another program replaced by a view or a virtual table is
// refused naming the table, nothing removed (never said removed while something of its name
// stays); making it again over what is left names it with the way on, nothing made. A table
// the file lacks is nothing left: the month is removed and made again.
TEST(PlikInnegoProgramuTabelaMiesiaca, RemovingAndMakingAMonthOverWhatIsNoTableNameIt)
{
    const auto liczba = [](db::Database& db, const QString& sql) { return int(db.scalar(sql).toInt()); };
    const QString luty = QStringLiteral("SELECT COUNT(*) FROM PLACE WHERE Rok = '2002' AND Mies = '02'");
    for (const Zamiast z : {Zamiast::Nic, Zamiast::Widok, Zamiast::Wirtualna}) {
        SCOPED_TRACE(nazwaZamiany(z));
        ListaWsadowa w;
        db::Database& db = *w.db;
        if (!zamien(db, QStringLiteral("PLA200202"), z))
            continue; // no fts5 in this SQLite
        db::SharedRecordsets& rs = w.rs;
        if (z == Zamiast::Nic) {
            EXPECT_EQ(payroll::MiesiacStatus::Gotowe,
                      payroll::UsunMiesiac(db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 2).status);
            EXPECT_EQ(0, liczba(db, luty));
            EXPECT_FALSE(db.tableExists(QStringLiteral("PLB200202")));
            EXPECT_EQ(payroll::MiesiacStatus::Gotowe,
                      payroll::UtworzMiesiac(db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 2).status);
            EXPECT_TRUE(db::checkMonthTable(db, QStringLiteral("PLA200202")));
            continue;
        }
        try {
            payroll::UsunMiesiac(db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 2);
            ADD_FAILURE() << "removed";
        } catch (const db::DataError& e) {
            EXPECT_EQ(odmowaTabeli(QStringLiteral("PLA200202"), z), e.message());
        }
        EXPECT_EQ(1, liczba(db, luty));
        EXPECT_TRUE(db.tableExists(QStringLiteral("PLB200202"))) << "nothing removed";

        // the other program removes the rest of February, its view or virtual table left
        db.exec(QStringLiteral("DELETE FROM PLACE WHERE Mies = '02'"));
        for (const char* t : {"PLB200202", "PLS200202", "PLD200202"})
            db.Polecenie(QStringLiteral("DROP TABLE ") + QLatin1String(t));
        const payroll::WynikMiesiaca wynik = payroll::UtworzMiesiac(db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 2);
        EXPECT_EQ(payroll::MiesiacStatus::PozostalaTabela, wynik.status);
        QString tekst = odmowaTabeli(QStringLiteral("PLA200202"), z);
        tekst[0] = tekst[0].toUpper();
        EXPECT_EQ(tekst
                      + QStringLiteral(". Miesiąc nie został utworzony: zmień nazwę tego obiektu (albo usuń go, gdy "
                                       "nie jest potrzebny) i utwórz miesiąc jeszcze raz."),
                  wynik.komunikat);
        EXPECT_EQ(0, liczba(db, luty)) << "nothing made";
        EXPECT_FALSE(db.tableExists(QStringLiteral("PLB200202")));
    }
}

} // namespace
