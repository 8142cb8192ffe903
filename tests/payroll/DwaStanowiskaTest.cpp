// Two copies of the program on one database file, each with its own connection and shared
// recordsets: what one stores of a payroll month never leaves out what the other stored.
#include "common/Failure.h"
#include "core/month/DostepPlac.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "payroll/ListaPlac.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/RejestrPlac.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Konflikt = QStringLiteral(
    "Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.");

// One copy of the program: its connection, with the month register and March 2002's list
// read as its windows read them.
struct Stanowisko {
    explicit Stanowisko(const QString& plik) : db(db::Database::openExisting(plik)) { czytaj(); }
    void czytaj()
    {
        payroll::OtworzRejestr(*db, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK);
        core::OtworzMiesiacPlac(*db, rs, 2002, 3);
    }
    // Employee `nr` put on list A with his gross pay, both rows sent.
    void dodaj(int nr, int brutto)
    {
        for (db::Recordset* r : {&rs.rsPLA, &rs.rsPLB}) {
            r->addNew();
            r->setValue(QStringLiteral("PRC_ID"), nr);
            r->setValue(QStringLiteral("LISTA"), QStringLiteral("A"));
        }
        rs.rsPLA.setValue(QStringLiteral("BRUTTO"), Currency::fromUnits(brutto));
        rs.rsPLA.updateBatch();
        rs.rsPLB.updateBatch();
    }
    // The month's totals as the list window stores them when it closes.
    void zapiszSumy() { payroll::ZapiszSumy(*db, rs.rsPLACE, 2002, 3, payroll::ObliczSumy(rs)); }

    std::unique_ptr<db::Database> db;
    db::SharedRecordsets rs;
};

class DwaStanowiska : public ::testing::Test {
protected:
    void SetUp() override
    {
        plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
        auto d = testdb::fullFile(plik);
        db::SharedRecordsets rs;
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::UtworzMiesiac(*d, rs.rsPLACE, rs.rsPLACEN, rs.rsPLACEK, 2002, 3).status);
    }
    QString sumy(Stanowisko& s)
    {
        const auto w = s.db->query(QStringLiteral("SELECT il_wyplat, sum_brutto FROM PLACE"));
        return w.front()[0].toText() + QLatin1Char('|') + w.front()[1].toMoney().toString();
    }
    // The refusal of a save: the cause, the message, the file.
    static void odrzucony(const std::function<void()>& zapis, const QString& plik)
    {
        try {
            zapis();
            ADD_FAILURE() << "stored";
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::Conflict, e.cause());
            EXPECT_EQ(Konflikt, e.message());
            EXPECT_EQ(plik, e.file());
        }
    }
    QTemporaryDir katalog;
    QString plik;
};

// Desk A puts employee 1 on the list and stores the month's totals; desk B, which read the
// month before, puts employee 2 on it and stores its totals, which leave out A's employee:
// refused, and the file keeps A's totals. B read again stores totals of both.
TEST_F(DwaStanowiska, TheLaterOfTwoDesksStoringAMonthsTotalsIsRefused)
{
    Stanowisko a(plik), b(plik);
    a.dodaj(1, 1000);
    a.zapiszSumy();
    b.dodaj(2, 500);
    odrzucony([&] { b.zapiszSumy(); }, plik);
    EXPECT_EQ("1|1000,00", sumy(a));
    EXPECT_FALSE(b.rs.rsPLACE.hasPending()) << "nothing of the refused save is left pending";
    b.czytaj();
    b.zapiszSumy();
    EXPECT_EQ("2|1500,00", sumy(a));
    // a desk that stored its totals stores them again over its own
    b.dodaj(3, 1);
    b.zapiszSumy();
    EXPECT_EQ("3|1501,00", sumy(a));
}

// The other order: B's rows are in the file but its totals are not stored yet when A, which
// read the month before B's rows were added, stores its totals: they would leave B's rows
// out, and are refused although nobody stored totals in between. Then B's are stored.
TEST_F(DwaStanowiska, TotalsThatLeaveOutTheOtherDesksRowsAreRefused)
{
    Stanowisko a(plik), b(plik);
    a.dodaj(1, 1000);
    b.dodaj(2, 500);
    odrzucony([&] { a.zapiszSumy(); }, plik);
    EXPECT_EQ("0|0,00", sumy(a));
    odrzucony([&] { b.zapiszSumy(); }, plik);
    b.czytaj();
    b.zapiszSumy();
    EXPECT_EQ("2|1500,00", sumy(a));
    // a change of a row's amount at the other desk counts as well
    db::Recordset& pla = b.rs.rsPLA;
    ASSERT_TRUE(pla.locate({db::eq(QStringLiteral("PRC_ID"), 2)}));
    pla.setValue(QStringLiteral("BRUTTO"), Currency::fromUnits(700));
    pla.updateBatch();
    a.czytaj();
    ASSERT_TRUE(b.rs.rsPLA.locate({db::eq(QStringLiteral("PRC_ID"), 1)}));
    b.rs.rsPLA.setValue(QStringLiteral("BRUTTO"), Currency::fromUnits(900));
    b.rs.rsPLA.updateBatch();
    odrzucony([&] { a.zapiszSumy(); }, plik);
    EXPECT_EQ("2|1500,00", sumy(a));
}

} // namespace
