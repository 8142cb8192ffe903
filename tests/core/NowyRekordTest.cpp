// A new record whose key the file decides (core/NowyRekord.h), at two connections on one file.
#include "core/NowyRekord.h"

#include "core/dialogs/WyborPracownika.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct DwaPolaczenia {
    DwaPolaczenia()
    {
        a->exec(QStringLiteral("CREATE TABLE R (PRC_ID SHORT, ROD_ID SHORT, NAZ TEXT(20))"));
        a->exec(QStringLiteral("INSERT INTO R VALUES (7, 1, 'A'), (7, 3, 'C'), (8, 2, 'X')"));
        b = db::Database::openExisting(plik);
        b->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
    int ile() { return int(a->scalar(QStringLiteral("SELECT COUNT(*) FROM R")).toInt()); }
    QTemporaryDir dir;
    QString plik = dir.filePath(QStringLiteral("Morwik.db"));
    std::unique_ptr<db::Database> a = db::Database::openOrCreate(plik);
    std::unique_ptr<db::Database> b;
};

// The adding transaction holds the file from its first statement: another desk can neither
// write meanwhile nor have written unseen, so the number read is the file's and stays free.
TEST(NowyRekord, TheAddingTransactionHoldsTheFileAndReadsItsNumbers)
{
    DwaPolaczenia f;
    f.b->exec(QStringLiteral("INSERT INTO R VALUES (7, 2, 'B')")); // another desk's, unseen by a reading
    db::Transaction tx(*f.a);
    core::ZajmijPlik(*f.a, QStringLiteral("R"));
    EXPECT_THROW(f.b->exec(QStringLiteral("INSERT INTO R VALUES (7, 4, 'D')")), db::DataError);
    EXPECT_EQ(4, core::NajnizszyWolny(core::NumeryWPliku(*f.a, QStringLiteral("R"), QStringLiteral("ROD_ID"),
                                                         {{QStringLiteral("PRC_ID"), 7}})));
    EXPECT_EQ(1, core::NajnizszyWolny(core::NumeryWPliku(*f.a, QStringLiteral("R"), QStringLiteral("ROD_ID"),
                                                         {{QStringLiteral("PRC_ID"), 9}})));
    tx.rollback();
    EXPECT_EQ(4, f.ile());
}

// A key found in the file (a table without a unique key: an old file) or refused by the
// file's key is taken: nothing of the adding is stored; a free one is stored.
TEST(NowyRekord, AKeyTakenInTheFileOrRefusedByItsKeyAddsNothing)
{
    DwaPolaczenia f;
    const auto dodaj = [&](int rod, bool sprawdz) {
        return core::DodajJesliWolny(
            *f.a, QStringLiteral("R"),
            [&] {
                return sprawdz
                       && core::JestWPliku(*f.a, QStringLiteral("R"),
                                           {{QStringLiteral("PRC_ID"), 7}, {QStringLiteral("ROD_ID"), rod}});
            },
            [&] {
                f.a->exec(QStringLiteral("UPDATE R SET NAZ = 'zmienione' WHERE PRC_ID = 8"));
                f.a->exec(QStringLiteral("INSERT INTO R VALUES (7, ?, 'nowy')"), {rod});
            });
    };
    EXPECT_FALSE(dodaj(3, true));
    EXPECT_TRUE(dodaj(2, true));
    EXPECT_EQ(4, f.ile());
    f.a->exec(QStringLiteral("CREATE UNIQUE INDEX R_KLUCZ ON R (PRC_ID, ROD_ID)"));
    f.a->exec(QStringLiteral("UPDATE R SET NAZ = 'X' WHERE PRC_ID = 8"));
    EXPECT_FALSE(dodaj(1, false)); // the key refuses it
    EXPECT_EQ(4, f.ile());
    EXPECT_EQ(db::Value("X"), f.a->scalar(QStringLiteral("SELECT NAZ FROM R WHERE PRC_ID = 8")));
}

// The program's tables PRACDP, RODZINA and KALENDARZ rebuilt by another program with their
// keys of no declared type, every number of their keys then stored in one form (`zapis`, an SQL
// expression of the number @: an integer, a real).
void przebudujBezTypow(db::Database& d, const char* zapis)
{
    const QString n = QString::fromLatin1(zapis);
    const std::vector<std::pair<QString, QStringList>> tabele = {
        {QStringLiteral("PRACDP"), {QStringLiteral("PRC_ID")}},
        {QStringLiteral("RODZINA"), {QStringLiteral("PRC_ID"), QStringLiteral("ROD_ID")}},
        {QStringLiteral("KALENDARZ"), {QStringLiteral("PrcId"), QStringLiteral("Rok"), QStringLiteral("Mies")}}};
    for (const auto& [t, klucz] : tabele) {
        QStringList wartosci;
        for (const auto& w : d.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {t})) {
            const QString k = w[0].toText();
            wartosci << (klucz.contains(k) ? QString(n).replace(QLatin1Char('@'), k) + QStringLiteral(" AS ") + k : k);
        }
        d.Polecenie(QStringLiteral("CREATE TABLE N AS SELECT %1 FROM %2").arg(wartosci.join(u','), t));
        d.Polecenie(QStringLiteral("DROP TABLE ") + t);
        d.Polecenie(QStringLiteral("ALTER TABLE N RENAME TO ") + t);
        d.exec(QStringLiteral("CREATE INDEX %1_K ON %1 (%2)").arg(t, klucz.join(u',')));
    }
}

} // namespace

// One rule for whether the file holds a record, asked by every check of presence: a key's
// number stored by another program as a number of any form (an integer, a real 7.0, in a column
// of no declared type or of REAL, both in one column) is found (employee 7, his family member 2,
// his calendar of 02.2002), by a key of one column, of several, of several asked at once, and
// in the numbers an adding reads; one really removed (employee 8) is not, nor is a number that
// only begins or ends like it (70, 17).
TEST(NowyRekord, ARecordIsFoundByItsKeyWhateverFormOfNumberTheFileStoresItIn)
{
    const char* zapisy[] = {"@", "@ + 0", "@ * 1.0", "CAST(@ AS REAL)", "CASE WHEN @ % 2 = 0 THEN @ * 1.0 ELSE @ END"};
    for (const char* zapis : zapisy) {
        SCOPED_TRACE(zapis);
        auto d = testdb::full();
        for (const int nr : {3, 7, 8, 17, 70})
            d->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (?, 'X')"), {nr});
        for (const auto& [prc, rod] : std::vector<std::pair<int, int>>{{7, 1}, {7, 2}, {17, 5}, {3, 4}})
            d->exec(QStringLiteral("INSERT INTO RODZINA (PRC_ID, ROD_ID) VALUES (?, ?)"), {prc, rod});
        d->exec(QStringLiteral("INSERT INTO KALENDARZ (PrcId, Rok, Mies) VALUES (7, 2002, 2), (0, 2002, 3)"));
        d->exec(QStringLiteral("DELETE FROM PRACDP WHERE PRC_ID = 8")); // another desk removed him
        przebudujBezTypow(*d, zapis);
        const auto jest = [&](const char* tabela, const core::WartosciKlucza& klucz) {
            return core::JestWPliku(*d, QString::fromLatin1(tabela), klucz);
        };
        const QString prc = QStringLiteral("PRC_ID");
        EXPECT_TRUE(jest("PRACDP", {{prc, 7}}));
        EXPECT_FALSE(jest("PRACDP", {{prc, 8}}));
        EXPECT_FALSE(jest("PRACDP", {{prc, 1}}));
        EXPECT_TRUE(jest("RODZINA", {{prc, 7}, {QStringLiteral("ROD_ID"), 2}}));
        EXPECT_FALSE(jest("RODZINA", {{prc, 7}, {QStringLiteral("ROD_ID"), 5}}));
        EXPECT_FALSE(jest("RODZINA", {{prc, 8}, {QStringLiteral("ROD_ID"), 1}}));
        EXPECT_TRUE(jest("KALENDARZ",
                         {{QStringLiteral("PrcId"), 7}, {QStringLiteral("Rok"), 2002}, {QStringLiteral("Mies"), 2}}));
        EXPECT_FALSE(jest("KALENDARZ",
                          {{QStringLiteral("PrcId"), 7}, {QStringLiteral("Rok"), 2002}, {QStringLiteral("Mies"), 3}}));
        EXPECT_EQ((std::vector<int>{8, 1}), core::UsunieciZPliku(*d, {7, 8, 70, 1, 3, 17}));
        EXPECT_EQ((std::vector<int>{}), core::UsunieciZPliku(*d, {7}));
        std::vector<int> numery =
            core::NumeryWPliku(*d, QStringLiteral("RODZINA"), QStringLiteral("ROD_ID"), {{prc, 7}});
        std::sort(numery.begin(), numery.end());
        EXPECT_EQ((std::vector<int>{1, 2}), numery);
        EXPECT_EQ(3, core::NajnizszyWolny(numery));
    }
}

// Many numbers asked at once are read in statements of a few sizes, each found as asked alone.
TEST(NowyRekord, ManyNumbersAskedAtOnceAreEachFoundAsAskedAlone)
{
    auto d = testdb::full();
    for (int nr = 1; nr <= 300; nr += 2)
        d->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (?, 'X')"), {nr});
    przebudujBezTypow(*d, "CASE WHEN @ % 3 = 0 THEN @ * 1.0 ELSE @ END");
    std::vector<int> numery, parzyste;
    for (int nr = 300; nr >= 0; --nr) {
        numery.push_back(nr);
        if (nr % 2 == 0)
            parzyste.push_back(nr);
    }
    EXPECT_EQ(parzyste, core::UsunieciZPliku(*d, numery));
}

// A key is bound as the integer it is: a number beyond 2^53 stored as an integer is found, and
// told from its neighbours, which a double cannot tell apart, alone and asked with others.
TEST(NowyRekord, AKeyBeyondTwoToThe53IsFoundAsTheIntegerItIs)
{
    auto d = testdb::full();
    const std::int64_t duzy = (std::int64_t(1) << 53) + 1;
    d->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (?, 'a'), (7, 'b')"), {duzy});
    const QString k = QStringLiteral("PRC_ID"), r = QStringLiteral("PRACDP");
    EXPECT_TRUE(core::JestWPliku(*d, r, {{k, duzy}}));
    EXPECT_FALSE(core::JestWPliku(*d, r, {{k, duzy - 1}}));
    EXPECT_FALSE(core::JestWPliku(*d, r, {{k, duzy + 1}}));
    EXPECT_EQ((std::vector<bool>{false, true, false, true}),
              core::WierszeWPliku(*d, r, {{{k, duzy - 1}}, {{k, duzy}}, {{k, duzy + 1}}, {{k, 7}}}));
    const auto w = core::WarunekKlucza({{k, duzy}});
    EXPECT_EQ(db::Value("a"), d->scalar(QStringLiteral("SELECT Naz FROM PRACDP") + w.sql, w.wartosci));
}

// A number is taken when a stored key a window shows as it is there (round half to even, as
// every window reads a number): the real 3.4, shown as 003, takes 3 from the registration and
// from the lowest free number; 2.5 is shown as 002 and 3.5 as 004.
TEST(NowyRekord, ANumberIsTakenWhereAStoredKeyIsShownAsIt)
{
    const std::vector<std::tuple<double, int, bool>> przypadki = {
        {3.4, 3, true},  {3.4, 4, false}, {2.5, 2, true}, {2.5, 3, false}, {3.5, 4, true},
        {3.5, 3, false}, {6.6, 7, true},  {7.0, 7, true}, {7.5, 7, false}, {-0.4, 0, true},
    };
    for (const auto& [zapisany, numer, zajety] : przypadki) {
        SCOPED_TRACE(std::to_string(zapisany) + " " + std::to_string(numer));
        auto d = testdb::full();
        d->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (?, 'X')"), {zapisany});
        EXPECT_EQ(zajety, core::JestWPliku(*d, QStringLiteral("PRACDP"), {{QStringLiteral("PRC_ID"), numer}}));
    }
    auto d = testdb::full();
    d->exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz) VALUES (1, 'A'), (2, 'B'), (3.4, 'C')"));
    EXPECT_EQ(4, core::NajnizszyWolny(core::NumeryWPliku(*d, QStringLiteral("PRACDP"), QStringLiteral("PRC_ID"))));
}
