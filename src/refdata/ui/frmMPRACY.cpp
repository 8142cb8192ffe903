#include "refdata/ui/frmMPRACY.h"

#include "core/AppContext.h"
#include "db/Recordset.h"

namespace refdata {

frmMPRACY::frmMPRACY(core::AppContext& c, QWidget* parent)
    : OknoSlownika(c, c.rs.rsM_PRACY, SlownikMPRACY(),
                   {QStringLiteral("Podaj nowy identyfikator miejsca pracy"), QStringLiteral("Czy na pewno usunąć ?"),
                    190, 15, 75, QStringLiteral("adresu działalności")},
                   parent)
{
    ui.setupUi(this);
    optZAA_ = {ui.optZAA_0, ui.optZAA_1, ui.optZAA_2};
    for (QRadioButton* o : optZAA_) {
        connect(o, &QRadioButton::clicked, this, [this] { zmieniono(); });
        pola_.pole(o, QStringLiteral("zza"), ui.fraZAA->title());
    }
    Uruchom({ui.lvwMP,
             {{ui.txtNazwa, nullptr, QStringLiteral("Nazwa")},
              {ui.txtNazwa1, nullptr, QStringLiteral("linia_1")},
              {ui.txtNazwa2, nullptr, QStringLiteral("linia_2")},
              {ui.txtKod, nullptr, QStringLiteral("Kod")},
              {ui.txtMiasto, nullptr, QStringLiteral("miasto")},
              {ui.txtGmina, nullptr, QStringLiteral("gmina")},
              {ui.txtUlica, nullptr, QStringLiteral("ulica")},
              {ui.txtNrDomu, nullptr, QStringLiteral("nr_domu")},
              {ui.txtNrLokalu, nullptr, QStringLiteral("nr_lokalu")},
              {ui.txtTelefon, nullptr, QStringLiteral("telefon")},
              {ui.txtFaks, nullptr, QStringLiteral("faks")},
              {nullptr, ui.txtInformacje, QStringLiteral("inf_opis")}},
             ui.cmdPowrot,
             ui.cmdNowy,
             ui.cmdUsun,
             ui.cmdHelp});
}

void frmMPRACY::WypiszInne(const db::Recordset& rs)
{
    optZAA_[OpcjaZZA(rs.value(QStringLiteral("zza")))]->setChecked(true);
}

void frmMPRACY::ZbierzInne(std::vector<std::pair<QString, db::Value>>& wartosci) const
{
    int wybrana = -1;
    for (int i = 0; i < int(optZAA_.size()); ++i)
        if (optZAA_[i]->isChecked())
            wybrana = i;
    wartosci.emplace_back(QStringLiteral("zza"), KodZZA(wybrana));
}

void frmMPRACY::WyczyscInne()
{
    // Options of one frame exclude each other only while one is being ticked: with that
    // rule off for a moment, all three can be left unticked.
    for (QRadioButton* o : optZAA_) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void frmMPRACY::OdblokujInne(bool b)
{
    for (QRadioButton* o : optZAA_)
        o->setEnabled(b);
}

} // namespace refdata
