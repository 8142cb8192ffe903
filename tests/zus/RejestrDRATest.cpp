// The DRA register's rules without the window: table, labels, lookup, show and store, key
// checks, the leave rules of the boxes.
#include "Dra.h"
#include "common/Failure.h"
#include "db/DataError.h"
#include "zus/dra/RejestrDRA.h"

namespace {

using namespace zus;
using testzus::kw;

class RejestrDRATest : public testzus::DraTest {
protected:
    // Reopens the register so rows inserted directly with dra() are seen.
    void otworz() { OtworzZUS(db(), ctx.rs.rsZUS); }
    // The row of `k` shown, `zmien` applied to the boxes, stored.
    Zapis zapisz(const KluczDRA& k, const std::function<void(WidokDRA&)>& zmien)
    {
        // The row is read as the boxes the window would show.
        std::optional<WidokDRA> w = CzytajDRA(ctx.rs.rsZUS, k);
        EXPECT_TRUE(w.has_value());
        // Without a row there is nothing to change, so BrakWiersza is returned before `zmien`
        // runs.
        if (!w)
            return Zapis::BrakWiersza;
        zmien(*w);
        return ZapiszDRA(ctx.rs.rsZUS, k, *w).status;
    }
};

TEST_F(RejestrDRATest, TheTableKeepsOneRowPerMonthAndNumber)
{
    dra("200203", "01");
    // Month and number together form a unique key, so the second insert throws.
    EXPECT_THROW(dra("200203", "01"), db::DataError);
    dra("200204", "01");
    EXPECT_EQ(2, wierszeZUS());
}

TEST_F(RejestrDRATest, RowsAreListedByMonthThenNumberAndFoundByTheirEightCharacterLabel)
{
    dra("200204", "01");
    dra("200203", "02");
    dra("200203", "01");
    dra("200203", "1");
    otworz();
    // Numbers compare as texts: "1" after "02".
    EXPECT_EQ((QStringList{"20020301", "20020302", "2002031", "20020401"}), EtykietyDRA(ctx.rs.rsZUS));
    // The first six characters of the label are the month and the rest is the number.
    EXPECT_EQ((KluczDRA{"200203", "02"}), ZnajdzDRA(ctx.rs.rsZUS, "20020302"));
    // A seven-character label names no row (its last two characters would be "31"), nor
    // does a number the month lacks though another month has it.
    dra("200203", "31");
    otworz();
    EXPECT_EQ(std::nullopt, ZnajdzDRA(ctx.rs.rsZUS, "2002031"));
    // A ninth character makes the number "02x", which no row has.
    EXPECT_EQ(std::nullopt, ZnajdzDRA(ctx.rs.rsZUS, "20020302x"));
    // Number 02 exists in March but not in April, so April's label finds nothing.
    EXPECT_EQ(std::nullopt, ZnajdzDRA(ctx.rs.rsZUS, "20020402"));
}

TEST_F(RejestrDRATest, ARowIsShownByTheRulesOfItsBoxes)
{
    // 1234.5678 is stored and shown in txtEM_UB rounded to two places, as 1234,57.
    dra("200203", "01", "1234.5678");
    db().exec("UPDATE ZUS SET il_ub = 12, sr_il_ub = 12.5, termin = 3, zpchr = 'n', kedu = 't', mies_tyt = '03', "
              "fw_stopa = ?",
              {kw("2.2")});
    otworz();
    const WidokDRA w = *CzytajDRA(ctx.rs.rsZUS, {"200203", "01"});
    const std::map<QString, QString> oczekiwane = {
        {"txtRok", "2002"},    {"txtMies", "03"},        {"txtNumer", "01"},          {"txtEM_UB", "1234,57"},
        {"txtEM_PL", "0,00"},  {"txtLiczbaUbezp", "12"}, {"txtSrLiczbaPrac", "12,5"}, {"txtTermin", "3"},
        {"txtNaglMies", "03"}, {"txtNaglRok", ""},       {"txtProcentFw", "2,20"},    {"txtInfo", "200203/01"},
    };
    for (const auto& [pole, tekst] : oczekiwane)
        EXPECT_EQ(tekst, w.teksty.at(pole)) << pole.toStdString();
    // Every box of the row gets a text, forty in all.
    EXPECT_EQ(40u, w.teksty.size());
    EXPECT_TRUE(w.kedu);
    EXPECT_FALSE(w.zpchr);
    EXPECT_EQ("Biuro", w.dzial);
}

TEST_F(RejestrDRATest, StoringReadsEachBoxByItsKind)
{
    dra("200204", "01", "1234.5678");
    db().exec("UPDATE ZUS SET kedu = 't', zpchr = 'T'");
    otworz();
    // Month and number are changed in the boxes, so the April row moves to 200203/01.
    EXPECT_EQ(Zapis::Zapisano, zapisz({"200204", "01"}, [](WidokDRA& w) {
                  w.teksty["txtMies"] = "3";
                  w.teksty["txtNumer"] = "1";
                  w.teksty["txtLiczbaUbezp"] = "12,7";
                  w.teksty["txtSrLiczbaPrac"] = "12,5";
                  // A term outside 1..3 is stored as 0.
                  w.teksty["txtTermin"] = "4";
                  // 0,125 is stored as 0,12.
                  w.teksty["txtRE_UB"] = "0,125";
                  w.teksty["txtNaglRok"] = "";
                  w.teksty["txtInfo"] = "nowa";
                  // The unchecked box is stored as "N".
                  w.zpchr = false;
              }));
    EXPECT_EQ(0, db().scalar("SELECT COUNT(*) FROM ZUS WHERE ROKMIES = '200204'").toInt());
    // The amount shown rounded comes back rounded; the leading number of "12,7" is 12.
    for (const auto& [kolumna, tekst] : std::map<const char*, const char*>{{"Feprc", "1234,57"},
                                                                           {"Frprc", "0,12"},
                                                                           {"il_ub", "12"},
                                                                           {"termin", "0"},
                                                                           {"kedu", "T"},
                                                                           {"zpchr", "N"},
                                                                           {"rok_tyt", ""},
                                                                           {"inf_opis", "nowa"},
                                                                           {"dzial", "Biuro"}})
        EXPECT_EQ(tekst, pole("200203", "01", kolumna)) << kolumna;
    // sr_il_ub keeps its fraction, while il_ub keeps only the leading number.
    EXPECT_DOUBLE_EQ(12.5, db().scalar("SELECT sr_il_ub FROM ZUS").toDouble());
}

TEST_F(RejestrDRATest, ASaveWithABadOrTakenKeyWritesNothing)
{
    dra("200203", "01", "1");
    dra("200203", "02", "2");
    otworz();
    // Number 02 belongs to another row of the month. The save is refused as a duplicate and both
    // rows keep their amounts.
    EXPECT_EQ(Zapis::Duplikat, zapisz({"200203", "01"}, [](WidokDRA& w) {
                  w.teksty["txtNumer"] = "02";
                  w.teksty["txtEM_UB"] = "5";
              }));
    EXPECT_EQ("1", pole("200203", "01", "Feprc"));
    EXPECT_EQ("2", pole("200203", "02", "Feprc"));
    // Month 13 makes no key, so nothing is stored, not even the changed amount.
    EXPECT_EQ(Zapis::ZlyKlucz, zapisz({"200203", "01"}, [](WidokDRA& w) {
                  w.teksty["txtMies"] = "13";
                  w.teksty["txtEM_UB"] = "5";
              }));
    EXPECT_EQ("1", pole("200203", "01", "Feprc"));
    EXPECT_EQ(2, wierszeZUS());
    // Saving under its own key is no duplicate; a row gone in the meantime is not written.
    EXPECT_EQ(Zapis::Zapisano, zapisz({"200203", "02"}, [](WidokDRA& w) { w.teksty["txtEM_UB"] = "7"; }));
    EXPECT_EQ("7", pole("200203", "02", "Feprc"));
    zus::WidokDRA w = *CzytajDRA(ctx.rs.rsZUS, {"200203", "02"});
    w.teksty["txtNumer"] = "05";
    // The row asked for, 05, does not exist. Nothing is inserted under that key.
    EXPECT_EQ(Zapis::BrakWiersza, ZapiszDRA(ctx.rs.rsZUS, {"200203", "05"}, w).status);
    EXPECT_EQ(2, wierszeZUS());
}

TEST_F(RejestrDRATest, ANumberBeyondTheMoneyRangeIsRefusedNotStoredAsZero)
{
    dra("200203", "01", "1");
    otworz();
    for (const char* pole : {"txtEM_UB", "txtSrLiczbaPrac", "txtLiczbaUbezp"}) {
        WidokDRA w = *CzytajDRA(ctx.rs.rsZUS, {"200203", "01"});
        // Each box in turn gets a number past the money range, while txtRE_UB gets a valid 3.
        w.teksty[pole] = "1e100";
        w.teksty["txtRE_UB"] = "3";
        EXPECT_THROW(ZapiszDRA(ctx.rs.rsZUS, {"200203", "01"}, w), common::MoneyRangeError) << pole;
        // The failed store leaves no edit pending on the recordset.
        EXPECT_FALSE(ctx.rs.rsZUS.hasPending()) << pole;
    }
    EXPECT_EQ("1", pole("200203", "01", "Feprc"));
    // Frprc is still NULL although txtRE_UB was 3, so no box of the failed store was written.
    EXPECT_EQ("NULL", pole("200203", "01", "Frprc"));
}

TEST_F(RejestrDRATest, KeysAreCheckedAndWrittenWithTheirDigits)
{
    struct Przypadek {
        const char *rok, *mies, *nr;
        std::optional<KluczDRA> klucz;
    };
    // Year 1900..9999, month 1..12, number 0..99. A decimal comma with a zero fraction and a
    // leading space are accepted. Exponents, fractions, letters and empty text are not. Month and
    // number come back padded to two digits.
    const Przypadek przypadki[] = {
        {"2002", "3", "1", KluczDRA{"200203", "01"}},
        {"2002", "03", "00", KluczDRA{"200203", "00"}},
        {"1900", "1", "0", KluczDRA{"190001", "00"}},
        {"9999", "12", "99", KluczDRA{"999912", "99"}},
        {"1899", "3", "1", std::nullopt},
        {"2002", "13", "1", std::nullopt},
        {"2002", "0", "1", std::nullopt},
        {"2002", "3", "100", std::nullopt},
        {"2002", "3", "-1", std::nullopt},
        {"2002", "3,5", "1", std::nullopt},
        {"2002", "1e1", "1", std::nullopt},
        {"2e3", "3", "1", std::nullopt},
        {"2002", "3", "1E0", std::nullopt},
        {"2002", "3,0", " 1", KluczDRA{"200203", "01"}},
        {" 2002", "3", "1", KluczDRA{"200203", "01"}},
        {"20x2", "3", "1", std::nullopt},
        {"2002", "", "1", std::nullopt},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(p.klucz, KluczZTekstow(p.rok, p.mies, p.nr)) << p.rok << "/" << p.mies << "/" << p.nr;
}

TEST_F(RejestrDRATest, LeaveRulesOfTheNumberBoxes)
{
    // Text that is not a number becomes "0", and "12.5" also gives "0" because the comma is the
    // decimal sign. A valid number stays exactly as typed, spaces and exponent included.
    for (const auto& [tekst, wynik] : std::map<QString, QString>{
             {"abc", "0"}, {"", "0"}, {"12,5", "12,5"}, {"12.5", "0"}, {" 7 ", " 7 "}, {"1e3", "1e3"}})
        EXPECT_EQ(wynik, CzyKwota(tekst)) << tekst.toStdString();
    // Only 1, 2 and 3 are kept; anything else becomes "0".
    for (const auto& [tekst, wynik] :
         std::map<QString, QString>{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "0"}, {"0", "0"}, {"", "0"}, {"a", "0"}})
        EXPECT_EQ(wynik, SprawdzTermin(tekst)) << tekst.toStdString();
}

TEST_F(RejestrDRATest, DeletingReachesTheRowByItsKey)
{
    dra("200203", "01");
    dra("200203", "02");
    otworz();
    ctx.rs.rsZUS.moveFirst(); // the recordset standing elsewhere changes nothing
    EXPECT_TRUE(UsunDRA(ctx.rs.rsZUS, {"200203", "02"}));
    // The row is gone, so a second delete finds nothing and returns false.
    EXPECT_FALSE(UsunDRA(ctx.rs.rsZUS, {"200203", "02"}));
    // The other row is still there with its amount.
    EXPECT_EQ("0", pole("200203", "01", "Feprc"));
    EXPECT_EQ(1, wierszeZUS());
}

} // namespace
