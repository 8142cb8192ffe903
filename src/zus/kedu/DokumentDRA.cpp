#include "zus/kedu/DokumentDRA.h"

#include "common/Format.h"
#include "db/Database.h"
#include "zus/PolaKEDU.h"
#include "zus/dra/DraSchema.h"
#include "zus/dra/RejestrDRA.h"
#include "zus/kedu/PlikKEDU.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace zus {

namespace {

QString SpacjeDRA(int n) { return QString(n, QLatin1Char(' ')); }

// The row's fields by name, without regard to case.
class WierszZUS {
public:
    WierszZUS(db::Database& db, const QString& rokMies, const QString& idDekl)
    {
        QStringList kolumny = {QStringLiteral("termin"),    QStringLiteral("id_dekl"),  QStringLiteral("mies_tyt"),
                               QStringLiteral("rok_tyt"),   QStringLiteral("zndpokon"), QStringLiteral("il_ub"),
                               QStringLiteral("sr_il_ub"),  QStringLiteral("zpchr"),    QStringLiteral("fw_stopa"),
                               QStringLiteral("id_deklarp")};
        for (const QString& k : KwotyDRA)
            kolumny << k;
        const auto w = db.query(QStringLiteral("SELECT %1 FROM ZUS WHERE ROKMIES = ? AND ID_DEKL = ?")
                                    .arg(kolumny.join(QStringLiteral(", "))),
                                {rokMies, idDekl});
        if (w.empty())
            return;
        for (qsizetype i = 0; i < kolumny.size(); ++i)
            pola_.insert(kolumny[i].toLower(), w[0][std::size_t(i)]);
    }
    db::Value v(const char* n) const { return pola_.value(QString::fromLatin1(n).toLower()); }
    Currency k(const char* n) const { return v(n).toMoney(); }
    QString t(const char* n) const { return v(n).toText(); }
    bool jest() const { return !pola_.isEmpty(); }

private:
    QHash<QString, db::Value> pola_;
};

} // namespace

void DokumentDRA(PlikKEDU& plik, db::Database& db, const QString& rokMies, const QString& idDekl)
{
    const WierszZUS r(db, rokMies, idDekl);
    if (!r.jest())
        return;
    plik.Deklaracja(rokMies + idDekl);
    const auto K = [&](Currency a, int w) { return plik.Kwota(a, w); };
    const auto L = [&](const QString& s) { plik.Linia(s); };

    const Currency skladki =
        r.k("Feprc") + r.k("Feprd") + r.k("Frprc") + r.k("Frprd") + r.k("FcPrc") + r.k("fwprc") + r.k("fwprd");
    const Currency swiadczenia = r.k("WypFc") + r.k("nalprdfc") + r.k("wypfw") + r.k("wypbudpan");
    const Currency zdrowotne = r.k("ubzdrprd") - r.k("wynubzdr");

    plik.DokumentKEDU(QStringLiteral("DRA"), [&] {
        plik.Blok(QStringLiteral("DADRA"));
        // No deadline chosen yet is 0, as the register shows it.
        L(PoleKEDU(r.v("termin").isNull() ? QStringLiteral("0") : r.t("termin"), 1));
        // The number and the settlement period are typed texts: each must be a whole number
        // of its range (a month 1-12, a year of four digits), or the run stops naming the
        // text as typed; nothing is rounded or read as 0.
        const auto typowana = [&](const char* pole, int od, int do_, int cyfry) {
            const QString t = r.t(pole);
            return plik.Liczba(LiczbaCalkowita(t, od, do_).value_or(-1), cyfry,
                               QLatin1Char('"') + t + QLatin1Char('"'));
        };
        L(typowana("id_dekl", 0, 99, 2) + typowana("mies_tyt", 1, 12, 2) + typowana("rok_tyt", 1000, 9999, 4));
        L(SpacjeDRA(8));
        L(SpacjeDRA(6));
        L(PoleKEDU(r.t("zndpokon"), 12));
        plik.KoniecBloku();

        plik.BlokDIPL();

        plik.Blok(QStringLiteral("INN7"));
        L(plik.Liczba(r.v("il_ub").toInt(), 6));
        // The average number of employees becomes an exact amount (four decimals) first.
        L(K(Currency::fromRaw(std::llround(r.v("sr_il_ub").toDouble() * double(Currency::Scale))), 8));
        L(r.t("zpchr").toUpper() == QLatin1String("T") ? QStringLiteral("X") : SpacjeDRA(1));
        {
            // The rate in hundredths of a percent must be whole.
            const Currency stopa = r.k("fw_stopa");
            const std::int64_t setne = stopa.raw() % 100 == 0 ? stopa.raw() / 100 : -1;
            L(plik.Liczba(setne, 3, setne < 0 ? conv::generalForm(stopa) : QString()));
        }
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("ZSDRAI"));
        const Currency em = r.k("Feprc") + r.k("Feprd") + r.k("febudpan") + r.k("fepfron") + r.k("fefunkos");
        const Currency re = r.k("Frprc") + r.k("Frprd") + r.k("frbudpan") + r.k("frpfron") + r.k("frfunkos");
        L(K(em, 10));
        L(K(re, 10));
        L(K(em + re, 10));
        for (const auto& [e, rr] :
             {std::pair{"Feprc", "Frprc"}, std::pair{"Feprd", "Frprd"}, std::pair{"febudpan", "frbudpan"},
              std::pair{"fepfron", "frpfron"}, std::pair{"fefunkos", "frfunkos"}}) {
            L(K(r.k(e), 10));
            L(K(r.k(rr), 10));
            L(K(r.k(e) + r.k(rr), 10));
        }
        const Currency ch = r.k("FcPrc") + r.k("fcpfron");
        const Currency wy = r.k("fwprc") + r.k("fwprd") + r.k("fwpfron") + r.k("fwfunkos");
        L(K(ch, 10));
        L(K(wy, 10));
        L(K(ch + wy, 10));
        L(K(r.k("FcPrc"), 10));
        L(K(r.k("fwprc"), 10));
        L(K(r.k("FcPrc") + r.k("fwprc"), 10));
        L(K(r.k("fwprd"), 10));
        L(K(r.k("fwprd"), 10));
        L(K(r.k("fcpfron"), 10));
        L(K(r.k("fwpfron"), 10));
        L(K(r.k("fcpfron") + r.k("fwpfron"), 10));
        L(K(r.k("fwfunkos"), 10));
        L(K(r.k("fwfunkos"), 10));
        L(K(skladki, 11));
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("ZWDRA"));
        for (const char* n : {"WypFc", "nalprdfc", "wypfw", "wypbudpan"})
            L(K(r.k(n), 10));
        L(K(swiadczenia, 11));
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("RIVDRA"));
        const Currency zero;
        L(K(std::max(swiadczenia - skladki, zero), 11));
        L(K(std::max(skladki - swiadczenia, zero), 11));
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("ZSDRA"));
        L(K(r.k("ubzdrprd"), 10));
        L(K(r.k("ubzdrfunko"), 10));
        L(K(r.k("wynubzdr"), 10));
        L(K(zdrowotne, 11));
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("ZDRAV"));
        L(K(r.k("fp_skl"), 10));
        L(K(r.k("fgsp_skl"), 10));
        L(K(r.k("fp_skl") + r.k("fgsp_skl"), 11));
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("LSKD"));
        L(plik.Kwota((skladki - swiadczenia) + zdrowotne + r.k("fp_skl") + r.k("fgsp_skl"), 12, true));
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("KNDK"));
        L(K(r.k("ubspdop"), 10));
        L(K(r.k("ubzdrdop"), 10));
        L(K(r.k("fpfgspdop"), 10));
        L(K(r.k("ubspdop") + r.k("ubzdrdop") + r.k("fpfgspdop"), 11));
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("DDDU"));
        L(SpacjeDRA(6));
        L(SpacjeDRA(10));
        L(SpacjeDRA(10));
        L(SpacjeDRA(10));
        L(SpacjeDRA(1));
        plik.KoniecBloku();

        plik.Blok(QStringLiteral("OPLS"));
        for (int i = 0; i < 6; ++i)
            L(QStringLiteral("00000"));
        L(PoleKEDU(r.t("id_deklarp"), 8));
        L(DataKEDU(plik.Dzis()));
        plik.KoniecBloku();
    });
}

} // namespace zus
