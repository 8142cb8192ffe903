// A fixed payroll month written as a new DRA row and as the KEDU documents, compared whole
// with what they were when the month walks read the month's tables as recordsets: the DRA
// row field by field, the file's bytes by their SHA-256. The month holds what the walks must
// get right: rows inserted out of key order, an employee on two lists, a list symbol in
// another letter case in the partner tables, rows lacking a partner, minus components,
// benefit periods, contracts of mandate and sick leaves.
#include "Dra.h"
#include "core/DataEnvironment.h"
#include "db/DataError.h"
#include "zus/dra/NowyDRA.h"
#include "zus/dra/RejestrDRA.h"
#include "zus/kedu/DokumentDRA.h"
#include "zus/kedu/RaportyKEDU.h"

#include <QCryptographicHash>

namespace {

using namespace zus;
using testzus::kw;

class MiesiacKEDUTest : public testzus::DraTest {
protected:
    void SetUp() override
    {
        DraTest::SetUp();
        ustaw(423, "3,0,0,0,0");
        ustaw(424, "4,2,0,0,0");
        ustaw(419, "2");
        ustaw(420, "4");
        ustaw(421, "3");
        wczytajStale();
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(db());
        for (int i = 1; i <= 30; ++i)
            ctx.skladniki.KodZusSp[std::size_t(i)] = QString::number(i + 10);
        for (int i = 1; i <= 6; ++i)
            ctx.skladniki.AktSp[std::size_t(i)] = true;
        ctx.skladniki.ZusSp[1] = ctx.skladniki.ZusSp[2] = ctx.skladniki.ZusSp[5] = true;
        ctx.skladniki.UbzdrSp[1] = ctx.skladniki.UbzdrSp[4] = true;
        ctx.skladniki.KodSwPrzSp[3] = "331";
        ctx.skladniki.KodSwPrzSp[6] = "211";
        ctx.skladniki.AktSm[1] = ctx.skladniki.ZusSm[1] = ctx.skladniki.UbzdrSm[1] = true;
        ctx.skladniki.AktSm[2] = true;
        miesiac(2002, 3);
        OtworzZUS(db(), ctx.rs.rsZUS);

        for (int nr = 1; nr <= 11; ++nr) {
            db().exec("INSERT INTO PRACDP (PRC_ID, pesel, Nip) VALUES (?, ?, ?)",
                      {nr, nr == 4 ? QString() : QStringLiteral("7201011%1").arg(nr, 4, 10, QLatin1Char('0')),
                       QStringLiteral("123-456-78-%1").arg(nr, 2, 10, QLatin1Char('0'))});
            db().exec("INSERT INTO PRACPR (PRC_ID, Zwoln, etat, etat2) VALUES (?, 'N', ?, ?)", {nr, nr % 3, 4});
            db().exec("INSERT INTO PRACZUS (PRC_ID, kod_tyt_ub, emer_rent, st_niespr, rza) VALUES (?, '0110', '0', "
                      "'0', ?)",
                      {nr, nr % 2 + 1});
        }
        // Out of key order; 5 on lists B and A, 6 on list B with "b" in the partner tables;
        // 9 lacks PLS, 10 lacks PLB and PLD; 12 is not in the employee records.
        const std::pair<int, const char*> wiersze[] = {{3, "A"},  {1, "A"},  {5, "B"}, {2, "A"}, {5, "A"},
                                                       {6, "B"},  {4, "A"},  {8, "A"}, {7, "A"}, {9, "A"},
                                                       {10, "A"}, {12, "A"}, {11, "C"}};
        for (const auto& [nr, lista] : wiersze)
            wiersz(nr, lista);
        db().exec("INSERT INTO UZL (UZLID, prc_id, DATA_WYP, Brutto, Feprc, Frprc, FcPrc, Ubzdr, Fp, Fgsp) VALUES "
                  "(1, 2, ?, ?, ?, ?, ?, ?, ?, ?), (2, 7, ?, ?, ?, ?, ?, ?, ?, ?), (3, 7, ?, ?, 0, 0, 0, 0, 0, 0)",
                  {QDate(2002, 3, 31), kw("500.00"), kw("48.80"), kw("7.50"), kw("12.25"), kw("38.79"), kw("12.27"),
                   kw("0.50"), QDate(2002, 3, 1), kw("1200.00"), kw("117.12"), kw("18.00"), kw("29.40"), kw("93.10"),
                   kw("29.46"), kw("1.20"), QDate(2002, 4, 1), kw("999.00")});
        db().exec("INSERT INTO ZW (PRC_ID, DATA, DATA_DO, kodchor) VALUES (3, ?, ?, 'B'), (8, ?, ?, 'A')",
                  {QDate(2002, 3, 4), QDate(2002, 3, 8), QDate(2002, 3, 11), QDate(2002, 3, 22)});
    }

    // A row of every table the month has, its amounts made from the number; `bez` the
    // tables that lack it.
    void wiersz(int nr, const char* lista)
    {
        const bool bezPLS = nr == 9, bezPLB = nr == 10, bezPLD = nr == 10;
        const QString partner = nr == 6 ? QStringLiteral("b") : QString::fromLatin1(lista);
        const Currency n = Currency::fromUnits(nr);
        db().exec("INSERT INTO PLA200203 (PRC_ID, LISTA, Naz, Imie, Brutto, skl_fp, skl_fgsp, il_z_rodz, il_z_piel, "
                  "dn_ro, dn_so, dn_ni, il_z_por, il_z_pog, il_s_pogch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?)",
                  {nr, lista, QStringLiteral("NAZWISKO-%1%2").arg(nr).arg(QString::fromLatin1(lista)),
                   QStringLiteral("Łukasz"), kw("2500.00") + n * 37, kw("61.25") + n,
                   kw("2.50") + Currency::fromCents(nr * 25), nr % 3, nr % 2, nr % 5, nr % 4, 1, nr % 2, nr % 3, 1});
        if (!bezPLB)
            db().exec("INSERT INTO PLB200203 (PRC_ID, LISTA, Feprc, Feprd, Frprc, Frprd, FcPrc, fwprd, Ubzdr, PPE, "
                      "zus_ppe, dni_uwyp, dn_uok, dn_uopdzi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {nr, partner, kw("244.00") + n, kw("244.00") + n * 2, kw("37.50") + Currency::fromCents(nr * 33),
                       kw("162.50"), kw("61.25") + Currency::fromCents(nr * 14 + 1), kw("40.50") + n,
                       kw("157.50") + Currency::fromCents(nr * 11), nr % 2 ? kw("10.00") : Currency(),
                       nr % 2 ? kw("1.25") : Currency(), nr % 4, 2, nr % 2});
        if (!bezPLS)
            db().exec("INSERT INTO PLS200203 (PRC_ID, LISTA, SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SM_1, SM_2) VALUES "
                      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {nr, partner, kw("2500.00") + n * 37, nr % 2 ? kw("120.00") : Currency(), kw("300.00") + n,
                       nr % 3 ? kw("45.67") : Currency(), Currency::fromCents(10000 / nr),
                       nr == 3 ? kw("80.00") : Currency(), kw("12.34") + n, kw("5.00")});
        if (!bezPLD)
            db().exec("INSERT INTO PLD200203 (PRC_ID, LISTA, SOD_1, SDO_1, SOD_3, SDO_3, SOD_6, SDO_6) VALUES (?, ?, "
                      "?, ?, ?, ?, ?, ?)",
                      {nr, partner, QDate(2002, 3, 1), QDate(2002, 3, 31), QDate(2002, 3, 4),
                       QDate(2002, 3, nr % 2 ? 8 : 15), nr == 3 ? db::Value(QDate(2002, 3, 11)) : db::Value(),
                       nr == 3 ? db::Value(QDate(2002, 3, 12)) : db::Value()});
    }
};

TEST_F(MiesiacKEDUTest, TheDRARowAndTheKEDUDocumentsOfAFixedMonthStayByteForByte)
{
    for (const char* tabela : {"PLS", "PLB", "PLD"})
        dialogs.expectMessage(QStringLiteral("CRITICAL ERROR !!! Brak rekordu ") + tabela).withIcon(ui::Icon::Critical);
    ASSERT_EQ("20020301", NowyDRA(ctx, {3, 2002, 1}));
    QStringList dra;
    for (const char* k : {"Feprc", "Feprd", "Frprc", "Frprd", "FcPrc", "fwprd", "fwprc", "ubzdrprd", "fp_skl",
                          "fgsp_skl", "WypFc", "wypfw", "wypbudpan"})
        dra << QStringLiteral("%1 %2").arg(QString::fromLatin1(k), pole("200203", "01", k));
    EXPECT_EQ("Feprc 2913,92 | Feprd 2812 | Frprc 459,12 | Frprd 1787,5 | FcPrc 724,47 | fwprd 509,5 | fwprc 0 | "
              "ubzdrprd 1871,43 | fp_skl 779,48 | fgsp_skl 45,2 | WypFc 309,19 | wypfw 3364 | wypbudpan 1085,36",
              dra.join(QStringLiteral(" | ")));

    PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 4, 10));
    db().exec("UPDATE ZUS SET il_ub = 11, sr_il_ub = 10.5, termin = 3");
    DokumentDRA(f, db(), "200203", "01");
    RaportKEDU r{0, 3, 2002, "01032002"};
    r.umowyOd = QDate(2002, 3, 1);
    r.umowyDo = QDate(2002, 3, 31);
    // 9 and 10 have rows, each lacking a partner: every document names them
    for (int dokument = 0; dokument < 4; ++dokument)
        for (int nr : {9, 10})
            dialogs.expectMessage(QStringLiteral("Nie odnaleziono osoby o numerze %1 na liscie plac !").arg(nr))
                .withIcon(ui::Icon::Exclamation);
    DokumentRCA(ctx, f, r);
    DokumentRNA(ctx, f, r);
    DokumentRZA(ctx, f, r);
    DokumentRSA(ctx, f, r);
    r.prcId = 5;
    DokumentRCA(ctx, f, r);
    const QByteArray bajty = f.Bajty();
    EXPECT_EQ(17427, bajty.size());
    EXPECT_EQ("8ca7abf61da4402e443eba5272e625499a24b64f9097a5984301590ac23c08cf",
              QCryptographicHash::hash(bajty, QCryptographicHash::Sha256).toHex());
}

// A column of the month another program dropped is refused naming the column and its table,
// on the DRA's computation and on each KEDU document that reads it: no DRA row stored, nothing
// written into the file.
TEST_F(MiesiacKEDUTest, AColumnDroppedFromTheMonthIsRefusedNamingItsTableAndNothingIsWritten)
{
    struct Przypadek {
        const char* tabela;
        const char* kolumna;
        const char* droga;
    };
    const Przypadek przypadki[] = {
        {"PLB200203", "UBZDR", "DRA"}, {"PLA200203", "SKL_FP", "DRA"}, {"PLA200203", "IL_Z_PIEL", "RCA"},
        {"PLB200203", "UBZDR", "RCA"}, {"PLS200203", "SP_3", "RSA"},   {"PLD200203", "SDO_3", "RNA"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.droga) + " " + p.tabela + "." + p.kolumna);
        db().Polecenie(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                           .arg(QString::fromLatin1(p.tabela), QString::fromLatin1(p.kolumna)));
        PlikKEDU f(DanePlatnika(ctx.stale), QDate(2002, 4, 10));
        RaportKEDU r{0, 3, 2002, "01032002"};
        const QByteArray przed = f.Bajty();
        try {
            const QString droga = QString::fromLatin1(p.droga);
            if (droga == u"DRA")
                NowyDRA(ctx, {3, 2002, 1});
            else if (droga == u"RCA")
                DokumentRCA(ctx, f, r);
            else if (droga == u"RNA")
                DokumentRNA(ctx, f, r);
            else
                DokumentRSA(ctx, f, r);
            ADD_FAILURE() << "read without the column";
        } catch (const ::db::DataError& e) {
            EXPECT_EQ(common::FailureCause::MissingColumn, e.cause());
            EXPECT_EQ(QStringLiteral("brak pola %1 w tabeli %2")
                          .arg(QString::fromLatin1(p.kolumna), QString::fromLatin1(p.tabela)),
                      e.message());
        }
        EXPECT_EQ(0, wierszeZUS());
        EXPECT_EQ(przed, f.Bajty());
        // the column back, empty, for the next case
        const ::db::ColumnDef k = *::db::definedColumn(QString::fromLatin1(p.tabela), QString::fromLatin1(p.kolumna));
        db().Polecenie(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                           .arg(QString::fromLatin1(p.tabela), k.name, ::db::declaration(k.kind, k.size)));
    }
}

} // namespace
