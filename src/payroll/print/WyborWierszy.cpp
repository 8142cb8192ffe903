#include "payroll/print/WyborWierszy.h"

#include "common/PolishText.h"
#include "db/Database.h"
#include "db/MonthTables.h"

#include <QStringList>
#include <algorithm>

namespace payroll {

QString ListaDoWyboru(bool aktOpWieluList, const QString& symbol)
{
    if (!aktOpWieluList || symbol.isEmpty() || symbol == QLatin1String(" "))
        return {};
    return symbol;
}

bool DzialPasuje(const QString& dzialPracownika, const QString& wybrany)
{
    return wybrany.isEmpty() || conv::plUpper(dzialPracownika.trimmed()) == conv::plUpper(wybrany);
}

QHash<int, QString> PracownicyKadr(db::Database& db)
{
    QHash<int, QString> kadry;
    const auto wiersze =
        db.query(QStringLiteral("SELECT P.PRC_ID, P.dzial FROM PRACPR P "
                                "WHERE EXISTS (SELECT 1 FROM PRACDP D WHERE D.PRC_ID = P.PRC_ID) "
                                "AND EXISTS (SELECT 1 FROM PRACZUS Z WHERE Z.PRC_ID = P.PRC_ID) "
                                "AND EXISTS (SELECT 1 FROM PRACSK S WHERE S.PRC_ID = P.PRC_ID) "
                                "AND EXISTS (SELECT 1 FROM PRACINF I WHERE I.PRC_ID = P.PRC_ID) ORDER BY P.rowid"));
    for (const auto& w : wiersze) {
        const int nr = int(w[0].toInt());
        if (!kadry.contains(nr)) // the first row of a number counts
            kadry.insert(nr, w[1].toText());
    }
    return kadry;
}

std::vector<int> PracownicyDzialu(const QHash<int, QString>& kadry, const QString& dzial)
{
    std::vector<int> numery;
    for (auto it = kadry.cbegin(); it != kadry.cend(); ++it)
        if (DzialPasuje(it.value(), dzial))
            numery.push_back(it.key());
    std::sort(numery.begin(), numery.end());
    return numery;
}

namespace {

// "SELECT <kolumny> FROM PLAyyyymm A JOIN PLByyyymm B ON ... WHERE <wybór> ORDER BY ..."
TekstZapytania zapytanie(db::Database& db, int rok, int mies, const WyborWierszy& wybor, const QString& kolumny)
{
    // the month's tables as the file holds them, before a statement names one
    db::checkMonthTables(db, rok, mies);
    TekstZapytania t;
    t.sql = QStringLiteral("SELECT ") + kolumny + QStringLiteral(" FROM ")
            + db::monthTableName(db::MonthTable::PLA, rok, mies) + QStringLiteral(" A JOIN ")
            + db::monthTableName(db::MonthTable::PLB, rok, mies)
            + QStringLiteral(" B ON A.PRC_ID = B.PRC_ID AND A.LISTA = B.LISTA");
    QStringList warunki;
    if (wybor.prcId != 0) {
        warunki << QStringLiteral("A.PRC_ID = ?");
        t.params.push_back(wybor.prcId);
    }
    if (!wybor.lista.isEmpty()) {
        warunki << QStringLiteral("A.LISTA = ?");
        t.params.push_back(wybor.lista);
    }
    if (!wybor.dzial.isEmpty()) {
        // each number bound
        QStringList znaki;
        for (int n : PracownicyDzialu(PracownicyKadr(db), wybor.dzial)) {
            znaki << QStringLiteral("?");
            t.params.push_back(n);
        }
        warunki << QStringLiteral("A.PRC_ID IN (%1)").arg(znaki.join(QStringLiteral(", ")));
    }
    if (!warunki.isEmpty())
        t.sql += QStringLiteral(" WHERE ") + warunki.join(QStringLiteral(" AND "));
    t.sql += QStringLiteral(" ORDER BY A.PRC_ID, A.LISTA");
    return t;
}

} // namespace

TekstZapytania TekstListaPlac(db::Database& db, int rok, int mies, const WyborWierszy& wybor)
{
    return zapytanie(db, rok, mies, wybor,
                     QStringLiteral("A.PRC_ID, A.LISTA, A.NAZ || ' ' || A.IMIE AS Expr1002, A.BRUTTO, "
                                    "A.BRUTTO - B.FEPRC - B.FRPRC - B.FCPRC AS Expr1004, A.NETTO, "
                                    "B.FEPRD + B.FRPRD + B.FWPRD + B.FEPRC + B.FRPRC + B.FCPRC AS Expr1006, "
                                    "B.WSK_FEPRD, B.FEPRD, B.WSK_FRPRD, B.FRPRD, B.WSK_FWPRD, B.FWPRD, "
                                    "A.ST_SKL_FP, A.SKL_FP, A.ST_SKLFGSP, A.SKL_FGSP, A.DO_WYPLATY, A.PRZELEWEM, "
                                    "A.PODATEK, A.DODATKI, A.POTRACENIA, B.UBZDR, B.FEPRC, B.FRPRC, B.FCPRC, "
                                    "B.FEPRD + B.FRPRD + B.FWPRD AS Expr1026, B.FEPRC + B.FRPRC + B.FCPRC AS Expr1027, "
                                    "B.UBRUTTOW"));
}

TekstZapytania TekstListaPlac2(db::Database& db, int rok, int mies, const WyborWierszy& wybor)
{
    return zapytanie(db, rok, mies, wybor,
                     QStringLiteral("A.PRC_ID, A.IMIE || ' ' || A.NAZ AS Expr1001, A.BRUTTO, A.NETTO, "
                                    "B.UBRUTTOW, A.KUP, A.PODATEK, A.DO_WYPLATY, "
                                    "A.PRZELEWEM, B.FEPRD, B.FEPRC, B.FRPRD, B.FRPRC, B.FCPRC, B.FWPRD, B.UBZDR, "
                                    "B.FEPRD + B.FEPRC + B.FRPRD + B.FRPRC + B.FCPRC + B.FWPRD AS Expr1016, "
                                    "A.BRUTTO - B.FEPRC - B.FRPRC - B.FCPRC AS Expr1017, "
                                    "B.FEPRD + B.FRPRD + B.FWPRD AS Expr1018, B.FEPRC + B.FRPRC + B.FCPRC AS Expr1019, "
                                    "A.DODATKI, A.POTRACENIA"));
}

TekstZapytania TekstListaPlac3(db::Database& db, int rok, int mies, const WyborWierszy& wybor)
{
    return zapytanie(db, rok, mies, wybor,
                     QStringLiteral("A.PRC_ID, A.NAZ || ' ' || A.IMIE AS Expr1001, A.BRUTTO, B.UBRUTTOW, A.KUP, "
                                    "A.PODATEK, A.DODATKI - A.POTRACENIA AS Expr1006, A.DO_WYPLATY"));
}

} // namespace payroll
