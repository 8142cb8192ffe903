#include "payroll/print/LinieListyPlac.h"

#include "core/TabeleRobocze.h"
#include "db/ColumnsRead.h"
#include "db/Database.h"
#include "db/MonthTables.h"
#include "db/Transaction.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "report/Mask.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace payroll {

namespace {

constexpr int Pozycje = 30; // lines of a column at most
constexpr int Kolumny = 4;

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

// The masks of the values, parsed once.
struct Maski {
    report::Mask kwota = *report::Mask::parse(QStringLiteral("0.00 zł"));
    report::Mask dni = *report::Mask::parse(QStringLiteral("0"));
    report::Mask stawka = *report::Mask::parse(QStringLiteral("0.00"));
};

const Maski& maski()
{
    static const Maski m;
    return m;
}

// A value of a line: amounts of columns 1-3 with the unit, the day counts of column 4 whole.
QString wartosc(int kolumna, const db::Value& v)
{
    if (kolumna == 3)
        return maski().dni.format(v.isNull() ? db::Value(0) : v);
    return maski().kwota.format(v.isNull() ? db::Value(Currency()) : db::Value(v.toMoney()));
}

// A contribution's or the tax's name with its rate ("Ub. emer. 9,76%"). The rates of a month
// are mostly the same for everybody, so the text of the last rate is kept.
class NazwaZeStawka {
public:
    explicit NazwaZeStawka(const char* nazwa, bool calkowita = false)
        : nazwa_(QString::fromUtf8(nazwa)), calkowita_(calkowita)
    {
    }
    const QString& operator()(const db::Value& stawka)
    {
        if (!tekst_ || !(stawka == ostatnia_)) {
            ostatnia_ = stawka;
            tekst_ = nazwa_ + (calkowita_ ? QString::number(stawka.toInt()) : maski().stawka.format(stawka))
                     + QLatin1Char('%');
        }
        return *tekst_;
    }

private:
    QString nazwa_;
    bool calkowita_;
    db::Value ostatnia_;
    std::optional<QString> tekst_;
};

// The four columns of one payroll row, one line after another, filled anew for each row.
class Linie {
public:
    explicit Linie(std::vector<QString> nazwy) : nazwy_(std::move(nazwy)) {}

    void wypelnij(std::span<const db::Value> w)
    {
        ile_.fill(0);
        for (int n = 1; n <= 30; ++n) {
            const db::Value& kwota = w[std::size_t(kSp1 + n - 1)];
            if (kwota.toMoney() != Currency())
                dodaj(0, nazwy_[std::size_t(n)], kwota);
        }
        dodaj(1, emer_(w[kWskFeprc]), w[kFeprc]);
        dodaj(1, rent_(w[kWskFrprc]), w[kFrprc]);
        dodaj(1, chor_(w[kWskFcprc]), w[kFcprc]);
        dodaj(1, zdrow_(w[kWskUbzdr]), w[kUbzdr]);
        dodaj(1, podatek_(w[kStPd]), w[kPodatek]);
        dodaj(1, teksty().ppe, Currency());
        dodaj(2, teksty().wynagrodzenie, w[kBrutto]);
        dodaj(2, teksty().ulga, w[kPpd]);
        dodaj(2, teksty().koszty, w[kKup]);
        dodaj(2, teksty().potracenia, w[kPotracenia]);
        for (int d = 0; d < 6; ++d)
            dodaj(3, teksty().dni[std::size_t(d)], w[std::size_t(kDni + d)]);
    }
    // The lines that print: a line holds at least one name (a component without a name of
    // the month keeps its place in the first column but prints nothing).
    int ile() const { return *std::max_element(ile_.begin(), ile_.end()); }
    bool jest(int p) const
    {
        for (int k = 0; k < Kolumny; ++k)
            if (p < ile_[std::size_t(k)] && !nazwa(k, p).isEmpty())
                return true;
        return false;
    }
    bool jest(int k, int p) const { return p < ile_[std::size_t(k)] && !nazwa(k, p).isEmpty(); }
    const QString& nazwa(int k, int p) const { return pozycje_[std::size_t(k)][std::size_t(p)].nazwa; }
    const db::Value& wartosc(int k, int p) const { return pozycje_[std::size_t(k)][std::size_t(p)].wartosc; }

private:
    struct Pozycja {
        QString nazwa;
        db::Value wartosc;
    };
    struct Teksty {
        QString ppe = QStringLiteral("Składka PPE");
        QString wynagrodzenie = QStringLiteral("Wynagrodzenie");
        QString ulga = QStringLiteral("Ulga pod.");
        QString koszty = QStringLiteral("Koszty uzyskania");
        QString potracenia = QStringLiteral("Potrącenia");
        std::array<QString, 6> dni{QStringLiteral("robocze"),   QStringLiteral("soboty"),
                                   QStringLiteral("niedziele"), QStringLiteral("Na urlopie"),
                                   QStringLiteral("Na L-4"),    QStringLiteral("Inne wolne")};
    };
    static const Teksty& teksty()
    {
        static const Teksty t;
        return t;
    }
    void dodaj(int k, const QString& nazwa, const db::Value& wartosc)
    {
        Pozycja& p = pozycje_[std::size_t(k)][std::size_t(ile_[std::size_t(k)]++)];
        p.nazwa = nazwa;
        p.wartosc = wartosc;
    }

    std::vector<QString> nazwy_;
    std::array<std::array<Pozycja, Pozycje>, Kolumny> pozycje_;
    std::array<int, Kolumny> ile_{};
    NazwaZeStawka emer_{"Ub. emer. "}, rent_{"Ub. rent. "}, chor_{"Ub. chorob. "}, zdrow_{"Ub. zdrow. "};
    NazwaZeStawka podatek_{"Podatek ", true};
};

} // namespace

std::vector<QString> NazwySkladnikowMiesiaca(db::Database& db, int rok, int mies)
{
    std::vector<QString> nazwy(31);
    static const QStringList kolumny = [] {
        QStringList k;
        for (int n = 1; n <= 30; ++n)
            k << KolumnaNazwy(n);
        return k;
    }();
    const auto w =
        db::queryColumns(db, QStringLiteral("PLACEN"), kolumny, QStringLiteral(" WHERE Rok = ? AND Mies = ?"),
                         {QString::number(rok), QStringLiteral("%1").arg(mies, 2, 10, QLatin1Char('0'))});
    if (!w.empty())
        for (int n = 1; n <= 30; ++n)
            nazwy[std::size_t(n)] = w[0][std::size_t(n - 1)].toText();
    return nazwy;
}

WynikLinii WypelnijDRUKLP(db::Database& db, int rok, int mies, const WyborWierszy& wybor, bool tylkoKadry)
{
    WynikLinii wynik;
    // the month's tables as the file holds them, before any statement names one
    db::checkMonthTables(db, rok, mies);
    Linie linie(NazwySkladnikowMiesiaca(db, rok, mies));
    const QHash<int, QString> kadry = tylkoKadry ? PracownicyKadr(db) : QHash<int, QString>();

    core::PrzygotujTabeleRobocze(db);
    db::Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM DRUKLP"));
    const QString wstaw = QStringLiteral("INSERT INTO DRUKLP (PRC_ID, LISTA, NAZWA1, NAZWA2, NAZWA3, NAZWA4, WARTOSC1, "
                                         "WARTOSC2, WARTOSC3, WARTOSC4, POZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::vector<db::Value> v(std::size_t(3 + 2 * Kolumny));
    int poz = 0;
    // The month's rows are walked as they are read, each line written as it is put together.
    db.eachRow(zapytanie(rok, mies), {}, [&](std::span<db::Value> w) {
        const int prc = int(w[kPrc].toInt());
        const QString lista = w[kLista].toText();
        if (wybor.prcId != 0 && prc != wybor.prcId)
            return;
        if (tylkoKadry) {
            const auto it = kadry.constFind(prc);
            if (it == kadry.cend() || !DzialPasuje(it.value(), wybor.dzial))
                return;
        }
        if (!wybor.lista.isEmpty() && lista != wybor.lista)
            return;
        if (w[kPlaPrc].isNull() || w[kPlbPrc].isNull()) {
            wynik.bezWierszy.emplace_back(prc, lista);
            return;
        }
        linie.wypelnij(w);
        v[0] = prc;
        v[1] = lista;
        for (int p = 0, ile = linie.ile(); p < ile; ++p) {
            if (!linie.jest(p))
                continue;
            for (int k = 0; k < Kolumny; ++k) {
                const bool jest = linie.jest(k, p);
                v[std::size_t(2 + k)] = jest ? db::Value(linie.nazwa(k, p)) : db::Value();
                v[std::size_t(2 + Kolumny + k)] = jest ? db::Value(wartosc(k, linie.wartosc(k, p))) : db::Value();
            }
            v[std::size_t(2 + 2 * Kolumny)] = ++poz;
            db.exec(wstaw, v);
            ++wynik.linie;
        }
    });
    db.exec(QStringLiteral("INSERT INTO DRUKLP (PRC_ID, POZ) VALUES (0, ?)"), {++poz});
    t.commit();
    return wynik;
}

} // namespace payroll
