#include "core/CommandDefs.h"

namespace core {

namespace {

// The contract printout's columns. A joined text reads a part without value as empty, so a
// flat number left Null does not blank the whole address line.
const char* const UmopText =
    "SELECT IFNULL(UMOP.REGON, '') || ' - ' || IFNULL(UMOP.EKD, '') AS REGEKD, "
    "UMOP.DATA_UMOWY, UMOP.NAZWAFIRMY, "
    "IFNULL(UMOP.IMIE_1, '') || ' ' || IFNULL(UMOP.NAZ, '') AS IMNAZ, "
    "IFNULL(UMOP.ULICA, '') || ' ' || IFNULL(UMOP.NR_DOMU, '') || '/' || IFNULL(UMOP.NR_MIESZ, '') AS ADR1, "
    "IFNULL(UMOP.KOD, '') || ' ' || IFNULL(UMOP.MIASTO, '') AS ADR2, "
    "UMOP.NAJAKICZAS, UMOP.ZAWOD_2, UMOP.SPECJALN, UMOP.ETATSTR, "
    "UMOP.PLACA_ZAS, UMOP.SLOWNIE, UMOP.WARZATR, UMOP.DATA_ZATR, "
    "M_PRACY.NAZWA, M_PRACY.LINIA_1, M_PRACY.LINIA_2, "
    "IFNULL(M_PRACY.ULICA, '') || ' ' || IFNULL(M_PRACY.NR_DOMU, '') || '/' || IFNULL(M_PRACY.NR_LOKALU, '') AS "
    "MPADR1, "
    "IFNULL(M_PRACY.KOD, '') || ' ' || IFNULL(M_PRACY.MIASTO, '') AS MPADR2 "
    "FROM UMOP, M_PRACY "
    "WHERE (UMOP.MP_ID = M_PRACY.MP_ID)";

// A sample declaration; the printout gives the key of the one it prints.
const char* const Pit4Text =
    "SELECT PIT4.*, POB_ZAL_1+POB_ZAL_2+POB_ZAL_3+POB_ZAL_4+POB_ZAL_5+POB_ZAL_6+POB_ZAL_7+POB_ZAL_8 AS SUMA1, "
    "POB_ZAL_1+POB_ZAL_2+POB_ZAL_3+POB_ZAL_4+POB_ZAL_5+POB_ZAL_6+POB_ZAL_7+POB_ZAL_8+POB_ZAL_11+POB_ZAL_12+POB_ZAL_16"
    "-POB_ZAL_10-POB_ZAL_13-POB_ZAL_14-POB_ZAL_15 AS SUMA2, "
    "POB_ZAL_1+POB_ZAL_2+POB_ZAL_3+POB_ZAL_4+POB_ZAL_5+POB_ZAL_6+POB_ZAL_7+POB_ZAL_8+POB_ZAL_11+POB_ZAL_12+POB_ZAL_16"
    "-POB_ZAL_10-POB_ZAL_13-POB_ZAL_14-POB_ZAL_15-POB_ZAL_17 AS SUMA3 "
    "FROM PIT4 WHERE (ROK = 2002) AND (MIES = 3) AND (ID_DEKL = 1)";

// The employee list: every PRACDP row in number order; an education code that WYKSZTALC
// does not know, or no PRACPR row, leaves the education empty. A joined text reads a part
// without value as empty.
const char* const ListaPracText =
    "SELECT IFNULL(PRACDP.IMIE_1, '') || ' ' || IFNULL(PRACDP.NAZ, '') AS Expr1000, PRACDP.MIASTO, "
    "IFNULL(PRACDP.ULICA, '') || ' ' || IFNULL(PRACDP.NR_DOMU, '') AS Expr1002, PRACDP.DATA_UR, "
    "PRACDP.MIEJSCE_UR, WYKSZTALC.OPIS "
    "FROM PRACDP LEFT JOIN PRACPR ON PRACPR.PRC_ID = PRACDP.PRC_ID "
    "LEFT JOIN WYKSZTALC ON WYKSZTALC.WYKSZT = PRACPR.WYKSZ "
    "ORDER BY PRACDP.PRC_ID";

// The PIT-11 working record with the totals of its income table.
const char* const Pit11Text =
    "SELECT PIT11.*, PRZY_1 + PRZY_1A + PRZY_2 + PRZY_3 + PRZY_4 + PRZY_5 + PRZY_6 + PRZY_7 + PRZY_8 + PRZY_9 + "
    "PRZY_10 AS SPRZY, KUP_1 + KUP_1A + KUP_2 + KUP_8 + KUP_9 + KUP_10 AS SKUP, DOCHOD_1 + DOCHOD_2 + DOCHOD_3 + "
    "DOCHOD_4 + DOCHOD_5 + DOCHOD_6 + DOCHOD_7 + DOCHOD_8 + DOCHOD_9 + DOCHOD_10 AS SDOCHOD, POB_ZAL_1 + POB_ZAL_2 + "
    "POB_ZAL_3 + POB_ZAL_4 + POB_ZAL_5 + POB_ZAL_6 + POB_ZAL_7 + POB_ZAL_8 + POB_ZAL_9 + POB_ZAL_10 AS SPOB_ZAL FROM "
    "PIT11";

const char* const Pit40Text =
    "SELECT PIT40.*, PRZ1 + PRZ1A + PRZ2 + PRZ3 + PRZ4 + PRZ5 + PRZ6 + PRZ7 + PRZ8 AS SPRZ, KUZ1 + KUZ1A + KUZ6 + "
    "KUZ7 + KUZ8 AS SKUZ, DOCH1 + DOCH2 + DOCH3 + DOCH4 + DOCH5 + DOCH6 + DOCH7 + DOCH8 AS SDOCH, ZAL1 + ZAL2 + ZAL3 "
    "+ ZAL4 + ZAL5 + ZAL6 + ZAL7 + ZAL8 AS SZAL FROM PIT40";

// The PIT-8B working record with the totals of its columns (costs only in rows 1, 3, 5, 7).
const char* const Pit8bText = "SELECT PIT8B.*, \r\n"
                              "PRZY1+PRZY2+PRZY3+PRZY4+PRZY5+PRZY6+PRZY7+\r\n"
                              "PRZY8 AS SPRZY, \r\n"
                              "KUZ1+KUZ3+KUZ5+KUZ7 AS SKUZ,\r\n"
                              "DOCH1+DOCH2+DOCH3+DOCH4+DOCH5+DOCH6+DOCH7+\r\n"
                              "DOCH8 AS SDOCH,\r\n"
                              "ZAL1+ZAL2+ZAL3+ZAL4+ZAL5+ZAL6+ZAL7+ZAL8 AS SZAL \r\n"
                              "FROM PIT8B";

// The contract printouts: one contract, its id added by the printing code as a WHERE clause;
// the person and the tax office are left-joined, so a missing one prints blank lines, and a
// part of a joined text without value reads as empty ("Polna 5 / " without a flat number).
const char* const UzlText =
    "SELECT UZL.UZLID, UZL.PRZEDM, UZL.DATA_OD, UZL.DATA_DO, UZL.BRUTTO, UZL.DATA_ZAW, "
    "IFNULL(PRACDP.IMIE_1, '') || ' ' || IFNULL(PRACDP.NAZ, '') AS IMNAZ, "
    "IFNULL(PRACDP.IMIE_OJ, '') || ' / ' || IFNULL(PRACDP.IMIE_MAT, '') AS IMOJMA, "
    "IFNULL(PRACDP.ULICA, '') || ' ' || IFNULL(PRACDP.NR_DOMU, '') || ' / ' || IFNULL(PRACDP.NR_MIESZ, '') AS ADRES1, "
    "IFNULL(PRACDP.KOD, '') || ' ' || IFNULL(PRACDP.MIASTO, '') AS ADRES2, "
    "IFNULL(PRACDP.DOWOD_SER, '') || ' ' || IFNULL(PRACDP.DOWOD_NR, '') AS DOWOD, PRACDP.PESEL, UZL.SLOWNIE2 "
    "FROM UZL LEFT JOIN PRACDP ON PRACDP.PRC_ID = UZL.PRC_ID";

// POTRZAL is the tax base times the rate, not rounded: both are ten-thousandths, so the
// product is divided by 10000 and by 100 for the percent.
const char* const UzlRachText =
    "SELECT UZL.UZLID, UZL.DATA_ZAW, UZL.DATA_WYP, UZL.UZL_NR, UZL.BRUTTO, UZL.FEPRC, UZL.FRPRC, UZL.FCPRC, "
    "UZL.FEPRD, UZL.FRPRD, UZL.FWPRD, UZL.KOSZT_UZ, UZL.UBZDR, UZL.PODATEK, UZL.NETTO, "
    "UZL.FEPRC + UZL.FEPRD AS FE2, UZL.FRPRC + UZL.FRPRD AS FR2, UZL.FEPRC + UZL.FRPRC + UZL.FCPRC AS SKLRAZEM, "
    "UZL.BRUTTO - UZL.FEPRC - UZL.FRPRC - UZL.FCPRC AS PODSTUBZDR, "
    "UZL.BRUTTO - UZL.FEPRC - UZL.FRPRC - UZL.FCPRC - UZL.KOSZT_UZ AS PODSTPOD, "
    "(UZL.BRUTTO - UZL.FEPRC - UZL.FRPRC - UZL.FCPRC - UZL.KOSZT_UZ) * UZL.WSKPOD / 1000000 AS POTRZAL, "
    "PRACDP.IMIE_1, PRACDP.NAZ, PRACDP.PESEL, PRACDP.NIP, PRACDP.GM_DZ, PRACDP.WOJ, PRACDP.ULICA, PRACDP.NR_DOMU, "
    "PRACDP.NR_MIESZ, PRACDP.KOD, PRACDP.MIASTO, US.NAZWA, "
    "IFNULL(US.ULICA, '') || ' ' || IFNULL(US.NR_DOMU, '') || ' ' || IFNULL(US.KOD, '') || ' ' || IFNULL(US.MIASTO, "
    "'') "
    "AS USADRES, UZL.SLOWNIE "
    "FROM UZL LEFT JOIN US ON US.US_ID = UZL.US_ID LEFT JOIN PRACDP ON PRACDP.PRC_ID = UZL.PRC_ID";

const char* const UodText =
    "SELECT UOD.UODID, IFNULL(PRACDP.IMIE_1, '') || ' ' || IFNULL(PRACDP.NAZ, '') AS IMNAZ, "
    "IFNULL(PRACDP.IMIE_OJ, '') || ' / ' || IFNULL(PRACDP.IMIE_MAT, '') AS OJMA, "
    "IFNULL(PRACDP.ULICA, '') || ' ' || IFNULL(PRACDP.NR_DOMU, '') || ' / ' || IFNULL(PRACDP.NR_MIESZ, '') AS ADRES1, "
    "IFNULL(PRACDP.KOD, '') || ' ' || IFNULL(PRACDP.MIASTO, '') AS ADRES2, "
    "IFNULL(PRACDP.DOWOD_SER, '') || ' ' || IFNULL(PRACDP.DOWOD_NR, '') AS DOWOD, PRACDP.PESEL, UOD.UOD_NR, "
    "UOD.DATA_ZAW, UOD.DATA_WYP, UOD.OS1, UOD.OS2, UOD.PRZEDM, UOD.DATA_OD, UOD.DATA_DO, UOD.BRUTTO, "
    "CAST(julianday(UOD.DATA_DO) - julianday(UOD.DATA_OD) AS INTEGER) AS TERMIN, UOD.SLOWNIE2 "
    "FROM UOD LEFT JOIN PRACDP ON PRACDP.PRC_ID = UOD.PRC_ID";

const char* const UodRachText =
    "SELECT UOD.UOD_NR, UOD.DATA_WYP, UOD.DATA_ZAW, UOD.BRUTTO, UOD.FEPRC, UOD.FRPRC, UOD.FCPRC, "
    "UOD.BRUTTO - UOD.FEPRC - UOD.FRPRC - UOD.FCPRC AS PRZYCHOD, UOD.KOSZT_UZ, "
    "UOD.BRUTTO - UOD.FEPRC - UOD.FRPRC - UOD.FCPRC - UOD.KOSZT_UZ AS PODSTAWA, UOD.PODATEK, UOD.UBZDR, "
    "UOD.PODATEK - UOD.UBZDR AS PODATNET, UOD.NETTO, PRACDP.NAZ, PRACDP.IMIE_1, PRACDP.IMIE_2, PRACDP.IMIE_OJ, "
    "PRACDP.IMIE_MAT, PRACDP.MIEJSCE_UR, PRACDP.DATA_UR, PRACDP.PESEL, PRACDP.NIP, PRACDP.GM_DZ, PRACDP.WOJ, "
    "PRACDP.ULICA, PRACDP.NR_DOMU, PRACDP.NR_MIESZ, PRACDP.KOD, PRACDP.MIASTO, US.NAZWA, "
    "IFNULL(US.ULICA, '') || ' ' || IFNULL(US.NR_DOMU, '') || ' ' || IFNULL(US.KOD, '') || ' ' || IFNULL(US.MIASTO, "
    "'') "
    "AS ADRESUS, UOD.SLOWNIE "
    "FROM UOD LEFT JOIN PRACDP ON PRACDP.PRC_ID = UOD.PRC_ID LEFT JOIN US ON US.US_ID = UOD.US_ID";

const char* const HonText =
    "SELECT HON.HONID, HON.BRUTTO, HON.DATA_ZAW, HON.KOSZT_UZ, HON.BRUTTO - HON.KOSZT_UZ AS PODSTPOD, HON.PODATEK, "
    "HON.NETTO, HON.PRZEDM, IFNULL(PRACDP.IMIE_1, '') || ' ' || IFNULL(PRACDP.NAZ, '') AS IMNAZ, "
    "IFNULL(PRACDP.ULICA, '') || ' ' || IFNULL(PRACDP.NR_DOMU, '') || '/' || IFNULL(PRACDP.NR_MIESZ, '') AS ADRES, "
    "IFNULL(PRACDP.KOD, '') || ' ' || IFNULL(PRACDP.MIASTO, '') AS ADRES2, US.NAZWA, "
    "IFNULL(US.ULICA, '') || ' ' || IFNULL(US.NR_DOMU, '') AS ADRESUS, "
    "IFNULL(US.KOD, '') || ' ' || IFNULL(US.MIASTO, '') AS ADRESUS2, US.BANK, US.KONTO, HON.SLOWNIE, HON.SLOWNIE2 "
    "FROM HON LEFT JOIN US ON HON.US_ID = US.US_ID LEFT JOIN PRACDP ON HON.PRC_ID = PRACDP.PRC_ID";

CommandDef query(int index, const char* name, const char* text = "")
{
    return {.index = index, .name = QString::fromUtf8(name), .baseText = QString::fromUtf8(text)};
}

CommandDef table(int index, const char* name, const char* tableName, LockMode lock)
{
    return {.index = index,
            .name = QString::fromUtf8(name),
            .kind = CommandKind::Table,
            .lock = lock,
            .baseText = QString::fromUtf8(tableName)};
}

// A command with the kinds of its computed columns: texts, money, whole numbers.
CommandDef withComputed(CommandDef d, std::initializer_list<const char*> texts,
                        std::initializer_list<const char*> money, std::initializer_list<const char*> whole = {})
{
    for (const char* c : texts)
        d.computed.push_back({QString::fromLatin1(c), db::Kind::Text, 0});
    for (const char* c : money)
        d.computed.push_back({QString::fromLatin1(c), db::Kind::Currency, 0});
    for (const char* c : whole)
        d.computed.push_back({QString::fromLatin1(c), db::Kind::Integer, 0});
    return d;
}

// A parent with one child command, related on equally named fields.
CommandDef shaped(int index, const char* name, const char* parentText, const char* child, const char* childText,
                  std::initializer_list<const char*> fields)
{
    ChildCommandDef c{QString::fromUtf8(child), QString::fromUtf8(childText), {}};
    for (const char* f : fields)
        c.relations.push_back({QString::fromUtf8(f), QString::fromUtf8(f)});
    return {.index = index,
            .name = QString::fromUtf8(name),
            .kind = CommandKind::Shaped,
            .baseText = QString::fromUtf8(parentText),
            .children = {std::move(c)}};
}

std::vector<CommandDef> allCommands()
{
    return {
        // every employee, with his education where PRACPR and WYKSZTALC have it
        [] {
            CommandDef d = query(1, "ListaPrac", ListaPracText);
            for (const char* c : {"Expr1000", "Expr1002"})
                d.computed.push_back({QString::fromLatin1(c), db::Kind::Text, 0});
            return d;
        }(),
        query(2, "UmowaOPrac", "SELECT IMIE_1, NAZ FROM PRACDP;"),
        // never opened by the program; its table `STRUKTB` does not exist
        table(3, "ListaObecnosci", "STRUKTB", LockMode::ReadOnly),
        // the employee's condition is added when the certificate is printed
        query(4, "SwiadectwoPracy", "SELECT IMIE_1, NAZ, IMIE_OJ, IMIE_MAT FROM PRACDP"),
        query(5, "TEMP", "SELECT * FROM TEMP WHERE (NR = 1)"),
        // the leave card writes its rows through this command's recordset
        [] {
            CommandDef d = query(6, "KartaUrl", "SELECT * FROM KARTAURL ORDER BY NR");
            d.lock = LockMode::BatchOptimistic;
            return d;
        }(),
        // every month row of the leave card, its counts empty where KARTAPRAC has none
        query(7, "KartaPrac",
              "SELECT KARTAURL.*, KARTAPRAC.ROBOCZE, KARTAPRAC.CHOROB, KARTAPRAC.WYPOCZ, KARTAPRAC.BEZPL, "
              "KARTAPRAC.OKOLICZ, KARTAPRAC.INNY, KARTAPRAC.WYCHOW, KARTAPRAC.OPIEKA, KARTAPRAC.INNAPRZER "
              "FROM KARTAURL LEFT JOIN KARTAPRAC ON KARTAPRAC.NR = KARTAURL.NR ORDER BY KARTAURL.NR"),
        // parent over the month's PLA and PLB (29 columns), rebuilt for every printing; the
        // lines of each payroll row in the order they were written
        withComputed(shaped(8, "ListaPlac", "", "Command1", "SELECT * FROM DRUKLP ORDER BY POZ", {"PRC_ID", "LISTA"}),
                     {"Expr1002"}, {"Expr1004", "Expr1006", "Expr1026", "Expr1027"}),
        // PLA, PLB of the month, 22 columns
        withComputed(query(9, "ListaPlac2"), {"Expr1001"}, {"Expr1016", "Expr1017", "Expr1018", "Expr1019"}),
        // PLA, PLB of the month, 8 columns
        withComputed(query(10, "ListaPlac3"), {"Expr1001"}, {"Expr1006"}),
        // one declaration with the totals of the form; the printout sets the key
        [] {
            CommandDef d = query(11, "PIT4", Pit4Text);
            for (const char* c : {"SUMA1", "SUMA2", "SUMA3"})
                d.computed.push_back({QString::fromLatin1(c), db::Kind::Currency, 0});
            return d;
        }(),
        // the working record with the sums SPRZY, SKUP, SDOCHOD, SPOB_ZAL
        [] {
            CommandDef d = query(12, "PIT11", Pit11Text);
            for (const char* c : {"SPRZY", "SKUP", "SDOCHOD", "SPOB_ZAL"})
                d.computed.push_back({QString::fromLatin1(c), db::Kind::Currency, 0});
            return d;
        }(),
        withComputed(query(13, "UZL", UzlText), {"IMNAZ", "IMOJMA", "ADRES1", "ADRES2", "DOWOD"}, {}),
        withComputed(query(14, "UOD", UodText), {"IMNAZ", "OJMA", "ADRES1", "ADRES2", "DOWOD"}, {}, {"TERMIN"}),
        query(15, "PRZELEW", "SELECT PRZELEW.* FROM PRZELEW"),
        withComputed(query(16, "HON", HonText), {"IMNAZ", "ADRES", "ADRES2", "ADRESUS", "ADRESUS2"}, {"PODSTPOD"}),
        withComputed(query(17, "UODRACH", UodRachText), {"ADRESUS"}, {"PRZYCHOD", "PODSTAWA", "PODATNET"}),
        withComputed(query(18, "UZLRACH", UzlRachText), {"USADRES"},
                     {"FE2", "FR2", "SKLRAZEM", "PODSTUBZDR", "PODSTPOD", "POTRZAL"}),
        // the collective summary's sheet, line by line
        query(19, "ZbiorowkaMies", "SELECT * FROM TEMP ORDER BY NR"),
        // every contract with its work location; the printout limits it to one contract
        [] {
            CommandDef d = query(20, "UMOP", UmopText);
            for (const char* c : {"REGEKD", "IMNAZ", "ADR1", "ADR2", "MPADR1", "MPADR2"})
                d.computed.push_back({QString::fromLatin1(c), db::Kind::Text, 0});
            return d;
        }(),
        table(21, "KON", "KON", LockMode::BatchOptimistic),
        table(22, "KALENDARZ", "KALENDARZ", LockMode::BatchOptimistic),
        [] {
            CommandDef d = query(23, "PIT40", Pit40Text);
            for (const char* c : {"SPRZ", "SKUZ", "SDOCH", "SZAL"})
                d.computed.push_back({QString::fromLatin1(c), db::Kind::Currency, 0});
            return d;
        }(),
        // the pages of the attendance list, each with its days in order
        shaped(24, "LstObecnosci", "SELECT * FROM LSTOBEC ORDER BY IDPOZ", "LstObecnosci2",
               "SELECT * FROM LSTOBEC2 ORDER BY IDPOZ, DZIEN", {"IDPOZ"}),
        shaped(25, "KARTAEW", "SELECT * FROM KAREW", "KARTAEW2", "SELECT * FROM KAREW2", {"PRCID"}),
        // the working record with the sums SPRZY, SKUZ, SDOCH, SZAL
        withComputed(query(26, "PIT8B", Pit8bText), {}, {"SPRZY", "SKUZ", "SDOCH", "SZAL"}),
        table(27, "UZYTKOWNICY", "UZYTKOWNICY", LockMode::BatchOptimistic),
    };
}

} // namespace

const std::vector<CommandDef>& commandDefs()
{
    static const std::vector<CommandDef> defs = allCommands();
    return defs;
}

} // namespace core
