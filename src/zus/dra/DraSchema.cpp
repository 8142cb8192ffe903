#include "zus/dra/DraSchema.h"

namespace zus {

const std::array<QString, 28> KwotyDRA = {
    QStringLiteral("Feprc"),    QStringLiteral("Feprd"),      QStringLiteral("febudpan"), QStringLiteral("fepfron"),
    QStringLiteral("fefunkos"), QStringLiteral("Frprc"),      QStringLiteral("Frprd"),    QStringLiteral("frbudpan"),
    QStringLiteral("frpfron"),  QStringLiteral("frfunkos"),   QStringLiteral("FcPrc"),    QStringLiteral("fcpfron"),
    QStringLiteral("fwprc"),    QStringLiteral("fwprd"),      QStringLiteral("fwpfron"),  QStringLiteral("fwfunkos"),
    QStringLiteral("WypFc"),    QStringLiteral("nalprdfc"),   QStringLiteral("wypfw"),    QStringLiteral("wypbudpan"),
    QStringLiteral("ubzdrprd"), QStringLiteral("ubzdrfunko"), QStringLiteral("wynubzdr"), QStringLiteral("fp_skl"),
    QStringLiteral("fgsp_skl"), QStringLiteral("ubspdop"),    QStringLiteral("ubzdrdop"), QStringLiteral("fpfgspdop"),
};

const std::array<QString, 10> ZasilkiDRA = {
    QStringLiteral("swiad_reh"), QStringLiteral("zas_chor"), QStringLiteral("zas_op"),  QStringLiteral("zas_mac"),
    QStringLiteral("zas_por"),   QStringLiteral("zas_wyr"),  QStringLiteral("zas_pog"), QStringLiteral("zas_rodz"),
    QStringLiteral("zas_piel"),  QStringLiteral("zas_wych"),
};

namespace {

db::TableDef zusDRA()
{
    using db::Kind;
    db::TableDef t;
    t.name = QStringLiteral("ZUS");
    t.columns = {
        {QStringLiteral("ROKMIES"), Kind::Text, 6}, {QStringLiteral("ID_DEKL"), Kind::Text, 2},
        {QStringLiteral("dzial"), Kind::Text, 20},  {QStringLiteral("mies_tyt"), Kind::Text, 2},
        {QStringLiteral("rok_tyt"), Kind::Text, 4}, {QStringLiteral("termin"), Kind::Short},
        {QStringLiteral("il_ub"), Kind::Integer},   {QStringLiteral("sr_il_ub"), Kind::Double},
        {QStringLiteral("zpchr"), Kind::Text, 1},   {QStringLiteral("fw_stopa"), Kind::Currency},
        {QStringLiteral("kedu"), Kind::Text, 1},
    };
    for (const QString& kwota : KwotyDRA)
        t.columns.push_back({kwota, Kind::Currency});
    t.columns.push_back({QStringLiteral("id_deklarp"), Kind::Text, 8});
    t.columns.push_back({QStringLiteral("zndpokon"), Kind::Text, 12});
    t.columns.push_back({QStringLiteral("inf_opis"), Kind::Memo});
    for (const QString& zas : ZasilkiDRA)
        t.columns.push_back({zas, Kind::Short});
    for (const char* skl : {"fc_zas", "fw_zas", "bp_zas"})
        t.columns.push_back({QString::fromLatin1(skl), Kind::Text, 10});
    t.indexes << QStringLiteral("CREATE UNIQUE INDEX IX_ZUS_KEY ON ZUS (ROKMIES, ID_DEKL)");
    return t;
}

} // namespace

std::vector<db::TableDef> schemaTables() { return {zusDRA()}; }

} // namespace zus
