#include "refdata/ui/OknoKalendarza.h"

#include "core/AppContext.h"
#include "core/OknoGlowne.h"
#include "db/Recordset.h"
#include "refdata/ui/PanelDni.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QLayout>
#include <QTreeWidget>

namespace refdata {

bool WybierzOstatni(QTreeWidget* lista)
{
    const int ile = lista->topLevelItemCount();
    if (ile == 0)
        return false;
    const QSignalBlocker cisza(lista);
    QTreeWidgetItem* ostatni = lista->topLevelItem(ile - 1);
    lista->setCurrentItem(ostatni);
    ostatni->setSelected(true);
    return true;
}

OknoKalendarza::OknoKalendarza(core::AppContext& c, bool symbole, const db::Cond& filtr, QWidget* parent)
    : QDialog(parent), ctx(c), rs(c.de().rsKALENDARZ), symbole_(symbole)
{
    ui::UstawKlawisze(*this, [this] { reject(); }); // Esc leaves as "&Powrót" does, storing the month
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    panel = new PanelDni(symbole, this);
    connect(panel, &PanelDni::zmieniono, this, [this] { Zmiana = true; });
    // Another user of the calendar may have left the recordset open: read it afresh.
    auto& polecenie = ctx.de().command(QStringLiteral("KALENDARZ"));
    if (rs.isOpen() && !rs.hasPending())
        rs.requery();
    polecenie.openIfClosed();
    rs.setFilter(filtr);
    rs.setSort(symbole ? QStringLiteral("PRCID, ROK, MIES") : QStringLiteral("ROK, MIES"));
}

OknoKalendarza::~OknoKalendarza()
{
    if (rs.isOpen())
        rs.close();
}

void OknoKalendarza::WstawPanel(QWidget* ramka) { ramka->layout()->addWidget(panel); }

void OknoKalendarza::Czysc_dni()
{
    panel->Czysc();
    pokazany_.reset();
    setWindowTitle(Tytul(std::nullopt));
    Zmiana = false;
}

bool OknoKalendarza::WypiszDni(const KluczMiesiaca& k)
{
    Czysc_dni();
    const std::optional<MiesiacKalendarza> m = CzytajMiesiac(rs, k);
    panel->Pokaz(Widok(k.rok, k.mies, m));
    pokazany_ = k;
    setWindowTitle(Tytul(k));
    Zmiana = false;
    return m.has_value();
}

void OknoKalendarza::ZapiszDni()
{
    if (pokazany_)
        ZapiszMiesiac(ctx.db(), rs, *pokazany_, DoZapisu(panel->Stan()), symbole_);
    Zmiana = false;
}

bool OknoKalendarza::ZapiszZmiany()
{
    return !Zmiana || ui::guarded(ctx.dlg(), [this] { ZapiszDni(); });
}

void OknoKalendarza::cmdHelp_Click()
{
    if (ctx.oknoGlowne)
        ctx.oknoGlowne->PokazTematPomocy(property(core::WlasnoscTematuPomocy).toInt());
}

void OknoKalendarza::done(int r)
{
    if (!ui::MoznaZamknac(ctx.dlg(), [this] { return ZapiszZmiany(); }))
        return;
    Zmiana = false;
    if (rs.isOpen()) {
        rs.clearFilter();
        rs.close();
    }
    QDialog::done(r);
}

} // namespace refdata
