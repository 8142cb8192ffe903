// A new record whose key the file decides (core/NowyRekord.h), at two connections on one file.
#include "core/NowyRekord.h"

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

} // namespace
