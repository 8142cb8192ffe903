#include "payroll/calc/GrupaNumerow.h"

#include "db/DataError.h"
#include "db/Database.h"
#include "payroll/calc/Przeliczenie.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using payroll::GrupaNumerow;

// Tables as other programs may leave them past the file's door (which refuses a text or a
// blob among the numbers): numbers stored as whole and other reals, in columns of no declared
// kind, NULLs, amounts as texts and reals, rows of other lists, numbers between a group's
// members.
class GrupaNumerowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = db::Database::openMemory();
        // the month tables' own declaration: a number of NUMERIC affinity, indexed with the list
        tabela("PLB_LICZBY", "PRC_ID SHORT NOT NULL, LISTA TEXT(1)", true,
               "(5,'A'),(5,'B'),(6,'a'),(7,'A'),(12,'A'),(13.5,'A'),(20,'A'),(100,'A'),(9,NULL),(-1,'A')");
        // a number column of no declared type: whole reals stay reals
        tabela("PLS_BEZTYPU", "PRC_ID, LISTA TEXT(1)", true,
               "(5,'A'),(12.0,'A'),(13.5,'A'),(7,'A'),(20.0,'B'),(1e20,'A')");
        // a number column of REAL affinity: every number stored as a real
        tabela("PLD_REALNE", "PRC_ID DOUBLE, LISTA CHAR(1)", true,
               "(5,'A'),(6.0,'A'),(12.5,'A'),(20,'A'),(NULL,'A'),(7,'B')");
        // NULL numbers in a column of no type
        tabela("PLX_NULL", "PRC_ID, LISTA TEXT(1)", true, "(5,'A'),(NULL,'A'),(12.0,'A'),(NULL,NULL)");
        // no index at all
        tabela("PLN_BEZINDEKSU", "PRC_ID SHORT, LISTA TEXT(1)", false, "(5,'A'),(6,'A'),(7,'A'),(12,'A')");
    }

    void tabela(const char* nazwa, const char* kolumny, bool indeks, const char* wiersze)
    {
        const QString t = QString::fromLatin1(nazwa);
        db->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(t, QString::fromLatin1(kolumny)));
        if (indeks)
            db->exec(QStringLiteral("CREATE INDEX %1_KLUCZ ON %1 (PRC_ID, LISTA)").arg(t));
        if (*wiersze)
            db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID, LISTA) VALUES %2").arg(t, QString::fromLatin1(wiersze)));
    }

    static QString json(const std::vector<int>& numery)
    {
        QStringList s;
        for (const int n : numery)
            s << QString::number(n);
        return QLatin1Char('[') + s.join(QLatin1Char(',')) + QLatin1Char(']');
    }

    // The statements of one number, as a turn asks for one employee: the key compared by
    // IS, as the send of an added row compares it, or (nocase) the turn's own test whether
    // the file holds his PLA row of the list.
    std::set<int> poNumerze(const QString& tabela, const std::vector<int>& numery, const db::Value& symbol, bool nocase)
    {
        std::set<int> sa;
        for (const int n : numery) {
            const db::Value jest =
                nocase ? db->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE PRC_ID = ? AND LISTA = ? COLLATE NOCASE "
                                                   "LIMIT 1")
                                        .arg(tabela),
                                    {n, symbol})
                       : db->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 AS o WHERE o.PRC_ID IS ?1 AND "
                                                   "o.LISTA IS ?2)")
                                        .arg(tabela),
                                    {n, symbol});
            if (!jest.isNull() && jest.toInt() != 0)
                sa.insert(n);
        }
        return sa;
    }

    // The batch's earlier statements of the whole group, its numbers bound as a JSON array.
    std::set<int> poGrupie(const QString& tabela, const std::vector<int>& numery, const db::Value& symbol, bool nocase)
    {
        std::set<int> sa;
        if (nocase) {
            for (const auto& w : db->query(QStringLiteral("SELECT PRC_ID FROM %1 WHERE PRC_ID IN (SELECT value FROM "
                                                          "json_each(?)) AND LISTA = ? COLLATE NOCASE")
                                               .arg(tabela),
                                           {json(numery), symbol}))
                sa.insert(int(w[0].toInt()));
        } else {
            for (const auto& w :
                 db->query(QStringLiteral("SELECT g.value, EXISTS (SELECT 1 FROM %1 AS o WHERE o.PRC_ID IS g.value AND "
                                          "o.LISTA IS ?2) FROM json_each(?1) AS g")
                               .arg(tabela),
                           {json(numery), symbol}))
                if (w[1].toInt() != 0)
                    sa.insert(int(w[0].toInt()));
        }
        return sa;
    }

    std::unique_ptr<db::Database> db;
    const std::vector<QString> tabele{QStringLiteral("PLB_LICZBY"), QStringLiteral("PLS_BEZTYPU"),
                                      QStringLiteral("PLD_REALNE"), QStringLiteral("PLX_NULL"),
                                      QStringLiteral("PLN_BEZINDEKSU")};
};

TEST_F(GrupaNumerowTest, TheKeysOfAGroupReadByRangeAreThoseOfTheStatementOfEachNumber)
{
    struct Przypadek {
        const char* opis;
        std::vector<int> numery;
        db::Value symbol;
        bool nocase;
    };
    const Przypadek przypadki[] = {
        {"members, a number between them and reals near them", {5, 6, 12, 14, 20}, QStringLiteral("A"), false},
        {"the same compared without case", {5, 6, 12, 14, 20}, QStringLiteral("a"), true},
        {"a list of another case", {5, 6, 12, 14, 20}, QStringLiteral("a"), false},
        {"every whole number of the rows", {5, 6, 7, 12, 20}, QStringLiteral("A"), false},
        {"the same without case", {5, 6, 7, 12, 20}, QStringLiteral("A"), true},
        {"numbers beside reals that are no whole number", {12, 13}, QStringLiteral("A"), false},
        {"one number, given twice", {6, 6}, QStringLiteral("A"), false},
        {"a negative number and a NULL list", {-1, 9}, db::Value(), false},
        {"numbers beyond every row", {1000, 2000}, QStringLiteral("A"), false},
        {"an empty group", {}, QStringLiteral("A"), false},
    };
    // one statement's text for every group, as a batch run keeps it
    const payroll::NumeryWTabelach jakKlucz(tabele, QStringLiteral("LISTA IS ?3"));
    const payroll::NumeryWTabelach bezWielkosci(tabele, QStringLiteral("LISTA = ?3 COLLATE NOCASE"));
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const GrupaNumerow grupa(p.numery);
        const auto sa = (p.nocase ? bezWielkosci : jakKlucz).czytaj(*db, grupa, p.symbol);
        ASSERT_EQ(tabele.size(), sa.size());
        for (std::size_t t = 0; t < tabele.size(); ++t) {
            SCOPED_TRACE(tabele[t].toStdString());
            const std::set<int> nowe(sa[t].begin(), sa[t].end());
            EXPECT_EQ(poNumerze(tabele[t], p.numery, p.symbol, p.nocase), nowe);
            EXPECT_EQ(poGrupie(tabele[t], p.numery, p.symbol, p.nocase), nowe);
        }
    }
    // spelled out for the first case: 7 lies between members and is none, 13,5 and 12,5
    // equal no whole number, a whole real (in a column of REAL affinity or of none) is its
    // number, a NULL is none
    const auto sa = jakKlucz.czytaj(*db, GrupaNumerow(std::vector<int>{5, 6, 12, 14, 20}), QStringLiteral("A"));
    EXPECT_EQ((std::unordered_set<int>{5, 12, 20}), sa[0]);
    EXPECT_EQ((std::unordered_set<int>{5, 12}), sa[1]);
    EXPECT_EQ((std::unordered_set<int>{5, 6, 20}), sa[2]);
    EXPECT_EQ((std::unordered_set<int>{5, 12}), sa[3]);
    EXPECT_EQ((std::unordered_set<int>{5, 6, 12}), sa[4]);
}

// The income of the year of a group against the statements of each number and of the whole
// group: the same sums, of the same kind (whole, real or NULL).
class StareBruttoGrupy : public GrupaNumerowTest {
protected:
    void SetUp() override
    {
        db = db::Database::openMemory();
        miesiac("M_LICZBY", "PRC_ID SHORT NOT NULL",
                "(5,100),(5,250),(6,NULL),(7,999),(12,40),(13.5,1),(20,'2,5'),(20,'abc'),(100,7)");
        miesiac("M_REALNE", "PRC_ID SHORT NOT NULL", "(5,0.5),(6,NULL),(12,60),(7,1),(20,3)");
        // a number outside the group whose sum no whole number holds
        miesiac("M_ZADUZO", "PRC_ID SHORT NOT NULL", "(5,1),(7,9000000000000000000),(7,9000000000000000000)");
        // numbers in a column of no type: whole reals stay reals, NULLs
        miesiac("M_BEZTYPU", "PRC_ID", "(5,10),(6,20),(12.0,30),(12.5,35),(NULL,40)");
        // reals whose sum depends on the order they are added in: the index's (by list) adds
        // 0,1 + 0,2 + 0,3, the rows' own 0,2 + 0,3 + 0,1
        miesiac("M_KOLEJNOSC", "PRC_ID SHORT NOT NULL", "");
        db->exec(QStringLiteral("INSERT INTO M_KOLEJNOSC (PRC_ID, LISTA, BRUTTO) VALUES (5,'B',0.2),(5,'C',0.3),"
                                "(5,'A',0.1),(6,'A',0.5)"));
        umowy("U_LICZBY", "prc_id SHORT",
              "(5,'2002-01-01',100),(5,'2002-03-31',20),(5,'2002-04-01',1000),(5,'2001-12-31',1000),(5,NULL,1000),"
              "(6,'2002-02-10',NULL),(7,'2002-02-10',5),(12,'2002-02-10','abc'),(12,'2002-03-01',1.25)");
        // a number column of REAL affinity
        umowy("U_REALNE", "prc_id DOUBLE",
              "(5,'2002-01-01',1),(12,'2002-02-01',2),(12.5,'2002-02-01',4),(NULL,'2002-02-01',8)");
    }

    void miesiac(const char* nazwa, const char* numer, const char* wiersze)
    {
        const QString t = QString::fromLatin1(nazwa);
        db->exec(
            QStringLiteral("CREATE TABLE %1 (%2, LISTA TEXT(1), BRUTTO CURRENCY)").arg(t, QString::fromLatin1(numer)));
        db->exec(QStringLiteral("CREATE INDEX %1_KLUCZ ON %1 (PRC_ID, LISTA)").arg(t));
        if (*wiersze)
            db->exec(QStringLiteral("INSERT INTO %1 (PRC_ID, BRUTTO) VALUES %2").arg(t, QString::fromLatin1(wiersze)));
    }

    void umowy(const char* nazwa, const char* numer, const char* wiersze)
    {
        const QString t = QString::fromLatin1(nazwa);
        db->exec(
            QStringLiteral("CREATE TABLE %1 (%2, data_wyp DATE, Brutto CURRENCY)").arg(t, QString::fromLatin1(numer)));
        db->exec(QStringLiteral("CREATE INDEX %1_WYP ON %1 (prc_id, data_wyp)").arg(t));
        db->exec(
            QStringLiteral("INSERT INTO %1 (prc_id, data_wyp, Brutto) VALUES %2").arg(t, QString::fromLatin1(wiersze)));
    }

    using Sumy = std::map<int, std::pair<db::Value, db::Value>>;

    // The sums as the statement of one employee gives them (OdczytajStareBrutto's), for
    // each number: NULL where he has no rows or no amounts.
    Sumy poNumerze(const payroll::ListaWyliczen& l, const std::vector<int>& numery)
    {
        const auto razem = [](const std::vector<QString>& tabele, const char* wiersz) {
            QStringList czesci;
            for (const QString& t : tabele)
                czesci << QString::fromLatin1(wiersz).arg(t);
            return czesci.isEmpty()
                       ? QStringLiteral("NULL")
                       : QStringLiteral("(SELECT SUM(b) FROM (%1))").arg(czesci.join(QStringLiteral(" UNION ALL ")));
        };
        const QString sql =
            QStringLiteral("SELECT %1, %2")
                .arg(razem(l.tabeleWczesniejsze, "SELECT BRUTTO AS b FROM %1 WHERE PRC_ID = ?1"),
                     razem(l.tabeleUmow,
                           "SELECT Brutto AS b FROM %1 WHERE prc_id = ?1 AND data_wyp >= ?2 AND data_wyp <= ?3"));
        Sumy sumy;
        for (const int n : numery) {
            std::vector<db::Value> param;
            if (!l.tabeleWczesniejsze.empty() || !l.tabeleUmow.empty())
                param.push_back(n);
            if (!l.tabeleUmow.empty())
                param.insert(param.end(), {QDate(l.rok, 1, 1), QDate(l.rok, l.mies, 31)});
            const auto w = db->query(sql, param);
            sumy[n] = {w[0][0], w[0][1]};
        }
        return sumy;
    }

    // The sums as the batch's earlier statements of the whole group gave them, its numbers
    // bound as a JSON array (those without rows left out).
    Sumy poGrupie(const payroll::ListaWyliczen& l, const std::vector<int>& numery)
    {
        Sumy sumy;
        const auto zsumuj = [&](const std::vector<QString>& tabele, const QString& wiersz,
                                const std::vector<db::Value>& param, bool umowy) {
            if (tabele.empty() || numery.empty())
                return;
            QStringList czesci;
            for (const QString& t : tabele)
                czesci << wiersz.arg(t);
            for (const auto& w : db->query(QStringLiteral("SELECT p, SUM(b) FROM (%1) GROUP BY p")
                                               .arg(czesci.join(QStringLiteral(" UNION ALL "))),
                                           param))
                (umowy ? sumy[int(w[0].toInt())].second : sumy[int(w[0].toInt())].first) = w[1];
        };
        zsumuj(
            l.tabeleWczesniejsze,
            QStringLiteral("SELECT PRC_ID AS p, BRUTTO AS b FROM %1 WHERE PRC_ID IN (SELECT value FROM json_each(?1))"),
            {json(numery)}, false);
        zsumuj(l.tabeleUmow,
               QStringLiteral("SELECT prc_id AS p, Brutto AS b FROM %1 WHERE prc_id IN (SELECT value FROM "
                              "json_each(?1)) AND data_wyp >= ?2 AND data_wyp <= ?3"),
               {json(numery), QDate(l.rok, 1, 1), QDate(l.rok, l.mies, 31)}, true);
        return sumy;
    }
};

TEST_F(StareBruttoGrupy, TheSumsOfAGroupReadByRangeAreThoseOfTheStatementOfEachNumber)
{
    struct Przypadek {
        const char* opis;
        std::vector<QString> miesiace, umowy;
        std::vector<int> numery;
    };
    const auto q = [](const char* s) { return QString::fromLatin1(s); };
    const Przypadek przypadki[] = {
        {"whole, real, text and NULL amounts, a number between members",
         {q("M_LICZBY"), q("M_REALNE")},
         {q("U_LICZBY")},
         {5, 6, 12, 14, 20, 100}},
        {"one member", {q("M_LICZBY"), q("M_REALNE")}, {q("U_LICZBY")}, {12}},
        {"a sum too large outside the group", {q("M_ZADUZO"), q("M_LICZBY")}, {}, {5, 6, 12}},
        {"the same sum within the group", {q("M_ZADUZO")}, {}, {5, 7}},
        {"numbers stored as reals and NULLs, in columns of REAL affinity and of none",
         {q("M_LICZBY"), q("M_BEZTYPU")},
         {q("U_REALNE"), q("U_LICZBY")},
         {5, 6, 12, 13, 20}},
        {"reals added in the index's order", {q("M_KOLEJNOSC"), q("M_REALNE")}, {}, {5, 6}},
        {"contracts only", {}, {q("U_LICZBY"), q("U_REALNE")}, {5, 6, 7, 12}},
        {"no tables", {}, {}, {5, 6}},
        {"an empty group", {q("M_LICZBY")}, {q("U_LICZBY")}, {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        payroll::ListaWyliczen l;
        l.rok = 2002;
        l.mies = 3;
        l.tabeleWczesniejsze = p.miesiace;
        l.tabeleUmow = p.umowy;
        std::optional<Sumy> kazdego;
        try {
            kazdego = poNumerze(l, p.numery);
        } catch (const db::DataError&) {
        }
        if (!kazdego) {
            // refused alike
            EXPECT_THROW(payroll::CzytajStareBrutto(*db, l, GrupaNumerow(p.numery)), db::DataError);
            continue;
        }
        // one left out reads as one without a sum
        const auto kazdy = [&](Sumy sumy) {
            for (const int n : p.numery)
                sumy.try_emplace(n);
            return sumy;
        };
        Sumy sa;
        for (const auto& [nr, s] : payroll::CzytajStareBrutto(*db, l, GrupaNumerow(p.numery)))
            sa[nr] = {s.miesiace, s.umowy};
        EXPECT_EQ(*kazdego, kazdy(sa));
        // and as the group's earlier statement did
        EXPECT_EQ(kazdy(poGrupie(l, p.numery)), kazdy(sa));
    }
    // spelled out for the first case: a text amount turns the sum to a real, an amount
    // only NULL gives NULL, the number between the members is left out
    payroll::ListaWyliczen l;
    l.rok = 2002;
    l.mies = 3;
    l.tabeleWczesniejsze = {q("M_LICZBY"), q("M_REALNE")};
    l.tabeleUmow = {q("U_LICZBY")};
    const auto sa = payroll::CzytajStareBrutto(*db, l, GrupaNumerow(std::vector<int>{5, 6, 12, 14, 20, 100}));
    EXPECT_EQ((std::set<int>{5, 6, 12, 20, 100}), [&] {
        std::set<int> k;
        for (const auto& [nr, s] : sa)
            k.insert(nr);
        return k;
    }());
    EXPECT_EQ(db::Value(350.5), sa.at(5).miesiace);
    EXPECT_EQ(db::Value(std::int64_t(120)), sa.at(5).umowy);
    EXPECT_TRUE(sa.at(6).miesiace.isNull());
    EXPECT_EQ(db::Value(std::int64_t(100)), sa.at(12).miesiace);
    EXPECT_EQ(db::Value(1.25), sa.at(12).umowy);
    EXPECT_TRUE(sa.at(20).miesiace.isDouble());
    l.tabeleWczesniejsze = {q("M_KOLEJNOSC")};
    EXPECT_EQ(db::Value(0.1 + 0.2 + 0.3),
              payroll::CzytajStareBrutto(*db, l, GrupaNumerow(std::vector<int>{5})).at(5).miesiace);
    // in a column of REAL affinity a number stored as a real is its whole number, 12,5 none
    l.tabeleWczesniejsze.clear();
    l.tabeleUmow = {q("U_REALNE")};
    const auto realne = payroll::CzytajStareBrutto(*db, l, GrupaNumerow(std::vector<int>{5, 12, 13}));
    EXPECT_EQ(db::Value(std::int64_t(1)), realne.at(5).umowy);
    EXPECT_EQ(db::Value(std::int64_t(2)), realne.at(12).umowy);
    EXPECT_EQ(0u, realne.count(13));
}

} // namespace
