#include "hrdocs/SwiadectwoPracy.h"

#include "config/Stale.h"
#include "hrdocs/DanePracownika.h"

namespace hrdocs {

namespace {

const QString Kropki = QStringLiteral("..........");

} // namespace

std::vector<std::pair<QString, QString>> EtykietySwiadectwa(db::Database& db, const config::Stale& stale, int prcId)
{
    const DanePracownika p(db, prcId,
                           {QStringLiteral("PRACDP.Imie_1"), QStringLiteral("PRACDP.Naz"),
                            QStringLiteral("PRACDP.imie_oj"), QStringLiteral("PRACDP.imie_mat"),
                            QStringLiteral("PRACDP.data_ur"), QStringLiteral("PRACPR.zawod_2"),
                            QStringLiteral("PRACPR.stanow")});
    const auto& firma = stale.DaneFirmy; // settings 300..310
    return {
        {QStringLiteral("Label2"), firma[7] + QStringLiteral(" - ") + firma[8]},
        {QStringLiteral("Label6"), stale.MiastoDok},
        {QStringLiteral("Label9"), p.polacz({QStringLiteral("Imie_1"), QStringLiteral("Naz")})},
        {QStringLiteral("Label11"), p.polacz({QStringLiteral("imie_oj"), QStringLiteral("imie_mat")})},
        {QStringLiteral("Label13"), p.dataDluga(QStringLiteral("data_ur"))},
        {QStringLiteral("Label15"), firma[0]},
        {QStringLiteral("Label16"), firma[1]},
        {QStringLiteral("Label17"), firma[4] + QLatin1Char(' ') + firma[3]},
        {QStringLiteral("Label18"), QStringLiteral("<w okresie od do>")},
        {QStringLiteral("Label20"), p.tekst(QStringLiteral("zawod_2"))},
        {QStringLiteral("Label21"), p.tekst(QStringLiteral("stanow"))},
        {QStringLiteral("Label31"), Kropki},
        {QStringLiteral("Label34"), Kropki},
        {QStringLiteral("Label37"), Kropki},
        {QStringLiteral("Label41"), Kropki},
    };
}

std::vector<std::pair<QString, QString>> EtykietySwiadectwa2() { return {{QStringLiteral("Label2"), Kropki}}; }

} // namespace hrdocs
