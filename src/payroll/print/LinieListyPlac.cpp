#include "payroll/print/LinieListyPlac.h"

#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/Transaction.h"
#include "report/Mask.h"

#include <QStringList>
#include <array>

namespace payroll {

namespace {

constexpr int Pozycje = 30; // lines of a column at most
constexpr int Kolumny = 4;

struct Pozycja {
    QString nazwa;
    db::Value wartosc;
};
using TabelaLinii = std::array<std::array<Pozycja, Pozycje>, Kolumny>;

// Columns of the query below, by position.
enum Kol {
    kPrc,
    kLista,
    kSp1, // SP_1 .. SP_30
    kPlaPrc = kSp1 + 30,
    kStPd,
    kPodatek,
    kBrutto,
    kPpd,
    kKup,
    kPotracenia,
    kDni, // DN_RO, DN_SO, DN_NI, DN_URL, DN_ZAS, DN_INN
    kPlbPrc = kDni + 6,
    kWskFeprc,
    kWskFrprc,
    kWskFcprc,
    kWskUbzdr,
    kFeprc,
    kFrprc,
    kFcprc,
    kUbzdr,
};

QString zapytanie(int rok, int mies)
{
    QStringList sp;
    for (int n = 1; n <= 30; ++n)
        sp << QStringLiteral("S.SP_%1").arg(n);
    const QString pls = db::monthTableName(db::MonthTable::PLS, rok, mies);
    const QString pla = db::monthTableName(db::MonthTable::PLA, rok, mies);
    const QString plb = db::monthTableName(db::MonthTable::PLB, rok, mies);
    return QStringLiteral("SELECT S.PRC_ID, S.LISTA, ") + sp.join(QStringLiteral(", "))
           + QStringLiteral(", A.PRC_ID, A.ST_PD, A.PODATEK, A.BRUTTO, A.PPD, A.KUP, A.POTRACENIA, "
                            "A.DN_RO, A.DN_SO, A.DN_NI, A.DN_URL, A.DN_ZAS, A.DN_INN, "
                            "B.PRC_ID, B.WSK_FEPRC, B.WSK_FRPRC, B.WSK_FCPRC, B.WSK_UBZDR, "
                            "B.FEPRC, B.FRPRC, B.FCPRC, B.UBZDR FROM ")
           + pls + QStringLiteral(" S LEFT JOIN ") + pla
           + QStringLiteral(" A ON A.PRC_ID = S.PRC_ID AND A.LISTA = S.LISTA LEFT JOIN ") + plb
           + QStringLiteral(" B ON B.PRC_ID = S.PRC_ID AND B.LISTA = S.LISTA ORDER BY S.LISTA, S.PRC_ID");
}

QString stawka(const db::Value& v) { return report::formatValue(v, QStringLiteral("0.00")) + QLatin1Char('%'); }

// The four columns of one payroll row.
TabelaLinii tabela(const std::vector<db::Value>& w, const std::vector<QString>& nazwy)
{
    TabelaLinii t;
    int p = 0;
    for (int n = 1; n <= 30; ++n) {
        const db::Value& kwota = w[std::size_t(kSp1 + n - 1)];
        if (kwota.toMoney() != Currency())
            t[0][std::size_t(p++)] = {nazwy[std::size_t(n)], kwota};
    }
    auto& c2 = t[1];
    c2[0] = {QStringLiteral("Ub. emer. ") + stawka(w[kWskFeprc]), w[kFeprc]};
    c2[1] = {QStringLiteral("Ub. rent. ") + stawka(w[kWskFrprc]), w[kFrprc]};
    c2[2] = {QStringLiteral("Ub. chorob. ") + stawka(w[kWskFcprc]), w[kFcprc]};
    c2[3] = {QStringLiteral("Ub. zdrow. ") + stawka(w[kWskUbzdr]), w[kUbzdr]};
    c2[4] = {QStringLiteral("Podatek ") + QString::number(w[kStPd].toInt()) + QLatin1Char('%'), w[kPodatek]};
    c2[5] = {QStringLiteral("Składka PPE"), Currency()};
    auto& c3 = t[2];
    c3[0] = {QStringLiteral("Wynagrodzenie"), w[kBrutto]};
    c3[1] = {QStringLiteral("Ulga pod."), w[kPpd]};
    c3[2] = {QStringLiteral("Koszty uzyskania"), w[kKup]};
    c3[3] = {QStringLiteral("Potrącenia"), w[kPotracenia]};
    static const char* const dni[] = {"robocze", "soboty", "niedziele", "Na urlopie", "Na L-4", "Inne wolne"};
    for (int d = 0; d < 6; ++d)
        t[3][std::size_t(d)] = {QString::fromUtf8(dni[d]), w[std::size_t(kDni + d)]};
    return t;
}

// A value of a line: amounts of columns 1-3 with the unit, the day counts of column 4 whole.
QString wartosc(int kolumna, const db::Value& v)
{
    if (kolumna == 3)
        return report::formatValue(v.isNull() ? db::Value(0) : v, QStringLiteral("0"));
    return report::formatValue(v.isNull() ? db::Value(Currency()) : db::Value(v.toMoney()), QStringLiteral("0.00 zł"));
}

} // namespace

std::vector<QString> NazwySkladnikowMiesiaca(db::Database& db, int rok, int mies)
{
    std::vector<QString> nazwy(31);
    const auto w = db.query(QStringLiteral("SELECT * FROM PLACEN WHERE Rok = ? AND Mies = ?"),
                            {QString::number(rok), QStringLiteral("%1").arg(mies, 2, 10, QLatin1Char('0'))});
    if (!w.empty())
        for (int n = 1; n <= 30 && n + 1 < int(w[0].size()); ++n)
            nazwy[std::size_t(n)] = w[0][std::size_t(n + 1)].toText();
    return nazwy;
}

WynikLinii WypelnijDRUKLP(db::Database& db, int rok, int mies, const WyborWierszy& wybor, bool tylkoKadry)
{
    WynikLinii wynik;
    const std::vector<QString> nazwy = NazwySkladnikowMiesiaca(db, rok, mies);
    const QHash<int, QString> kadry = tylkoKadry ? PracownicyKadr(db) : QHash<int, QString>();
    const auto wiersze = db.query(zapytanie(rok, mies));

    db::Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM DRUKLP"));
    const QString wstaw = QStringLiteral("INSERT INTO DRUKLP (PRC_ID, LISTA, NAZWA1, NAZWA2, NAZWA3, NAZWA4, WARTOSC1, "
                                         "WARTOSC2, WARTOSC3, WARTOSC4, POZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int poz = 0;
    for (const auto& w : wiersze) {
        const int prc = int(w[kPrc].toInt());
        const QString lista = w[kLista].toText();
        if (wybor.prcId != 0 && prc != wybor.prcId)
            continue;
        if (tylkoKadry) {
            const auto it = kadry.constFind(prc);
            if (it == kadry.cend() || !DzialPasuje(it.value(), wybor.dzial))
                continue;
        }
        if (!wybor.lista.isEmpty() && lista != wybor.lista)
            continue;
        if (w[kPlaPrc].isNull() || w[kPlbPrc].isNull()) {
            wynik.bezWierszy.emplace_back(prc, lista);
            continue;
        }
        const TabelaLinii tab = tabela(w, nazwy);
        for (int p = 0; p < Pozycje; ++p) {
            bool jest = false;
            for (int k = 0; k < Kolumny; ++k)
                jest = jest || !tab[std::size_t(k)][std::size_t(p)].nazwa.isEmpty();
            if (!jest)
                continue;
            std::vector<db::Value> v{prc, lista};
            v.resize(2 + 2 * Kolumny);
            for (int k = 0; k < Kolumny; ++k) {
                const Pozycja& poz_ = tab[std::size_t(k)][std::size_t(p)];
                if (poz_.nazwa.isEmpty())
                    continue;
                v[std::size_t(2 + k)] = poz_.nazwa;
                v[std::size_t(2 + Kolumny + k)] = wartosc(k, poz_.wartosc);
            }
            v.push_back(++poz);
            db.exec(wstaw, v);
            ++wynik.linie;
        }
    }
    db.exec(QStringLiteral("INSERT INTO DRUKLP (PRC_ID, POZ) VALUES (0, ?)"), {++poz});
    t.commit();
    return wynik;
}

} // namespace payroll
