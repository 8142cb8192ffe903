#include "refdata/ui/frmUS.h"

#include "core/AppContext.h"

namespace refdata {

frmUS::frmUS(core::AppContext& c, QWidget* parent)
    : OknoSlownika(c, c.rs.rsUS, SlownikUS(),
                   {QStringLiteral("Podaj nowy identyfikator Urzędu Skarbowego"),
                    QStringLiteral("Czy na pewno usunąć informaję o tym Urzędzie Skarbowym z bazy danych programu?"),
                    180, 15, 75, QStringLiteral("urzędu skarbowego")},
                   parent)
{
    ui.setupUi(this);
    Uruchom({ui.lvwUS,
             {{ui.txtNazwa, nullptr, QStringLiteral("Nazwa")},
              {ui.txtKod, nullptr, QStringLiteral("Kod")},
              {ui.txtMiasto, nullptr, QStringLiteral("miasto")},
              {ui.txtUlica, nullptr, QStringLiteral("ulica")},
              {ui.txtNrDomu, nullptr, QStringLiteral("nr_domu")},
              {ui.txtBank, nullptr, QStringLiteral("bank")},
              {ui.txtNrKonta, nullptr, QStringLiteral("konto")},
              {nullptr, ui.txtInformacje, QStringLiteral("inf_opis")}},
             ui.cmdPowrot,
             ui.cmdNowy,
             ui.cmdUsun,
             ui.cmdHelp});
}

} // namespace refdata
