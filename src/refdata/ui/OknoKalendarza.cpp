#include "refdata/ui/OknoKalendarza.h"

#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "db/Recordset.h"
#include "refdata/ui/PanelDni.h"
#include "common/Format.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QLayout>
#include <QTreeWidget>

namespace refdata {

namespace {

bool wybierzWpis(QTreeWidget* lista, QTreeWidgetItem* wpis)
{
    if (!wpis)
        return false;
    const QSignalBlocker cisza(lista);
    lista->setCurrentItem(wpis);
    wpis->setSelected(true);
    return true;
}

} // namespace

bool WybierzOstatni(QTreeWidget* lista)
{
    const int ile = lista->topLevelItemCount();
    return ile > 0 && wybierzWpis(lista, lista->topLevelItem(ile - 1));
}

bool WybierzWpis(QTreeWidget* lista, const QString& kolumna0, const QString& kolumna1)
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* w = lista->topLevelItem(i);
            w->text(0) == kolumna0 && (kolumna1.isNull() || w->text(1) == kolumna1))
            return wybierzWpis(lista, w);
    return false;
}

OknoKalendarza::OknoKalendarza(core::AppContext& c, bool symbole, const db::Cond& filtr, QWidget* parent)
    : QDialog(parent), ctx(c), rs(c.de().rsKALENDARZ), symbole_(symbole)
{
    ui::UstawKlawisze(*this, [this] { reject(); }); // Esc leaves as "&Powrót" does, storing the month
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    panel = new PanelDni(symbole, this);
    panel->Deklaruj(pola_);
    connect(panel, &PanelDni::zmieniono, this, [this] { Zmiana = true; });
    // Another user of the calendar may have left the recordset open: read it afresh.
    auto& polecenie = ctx.de().command(QStringLiteral("KALENDARZ"));
    if (rs.isOpen() && !rs.hasPending())
        rs.requery();
    polecenie.requireOpen();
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
    pola_.wyczysc();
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
    pola_.zapamietaj();
    return m.has_value();
}

bool OknoKalendarza::MiesiacWPliku(const KluczMiesiaca& k)
{
    const std::optional<KluczMiesiaca> byl = pokazany_;
    return core::WierszListy(ctx.dlg(), *this, IstniejeMiesiac(ctx.db(), k),
                             core::TekstUsunietego({Opis(k).rekord({})}), [this, byl] {
                                 if (rs.hasPending())
                                     rs.cancelBatch();
                                 rs.requery();
                                 CzytajListy(byl);
                             });
}

void OknoKalendarza::ZapiszDni()
{
    if (pokazany_) {
        const KluczMiesiaca k = *pokazany_;
        ZapiszPokazany(k, [&] {
            ZapiszMiesiac(ctx.db(), rs, k, DoZapisu(panel->Stan()), symbole_,
                          [this](const QString& kolumna) { return pola_.jakPokazane(kolumna); });
        });
    }
    Zmiana = false;
}

core::OpisRekordu OknoKalendarza::Opis(const KluczMiesiaca& k) const
{
    QString opis = QStringLiteral("dni wolnych ");
    if (k.prcId == 0) {
        opis += QStringLiteral("(lista ogólna)");
    } else {
        opis += QStringLiteral("pracownika nr ") + QString::number(k.prcId);
        if (const QString n = Nazwisko(k.prcId); !n.isEmpty())
            opis += QStringLiteral(" (") + n + QLatin1Char(')');
    }
    opis += QStringLiteral(" za ") + conv::formatInt(k.mies, 2) + QLatin1Char('.') + conv::formatInt(k.rok, 4);
    return core::OpisRekordu::zEtykiet(opis, pola_.etykiety());
}

void OknoKalendarza::ZapiszPokazany(const KluczMiesiaca& k, const std::function<void()>& zapis, bool usuniecie)
{
    const core::OpisRekordu opis = Opis(k);
    // the file as it is now; what the refused write set is only in the boxes
    const auto czytajPonownie = [&] {
        if (rs.hasPending())
            rs.cancelBatch();
        rs.requery();
    };
    if (usuniecie) {
        // a deletion names what the other desk changed, and every box shows the file's month
        core::UsunLubPokazPlik(opis.usuwanie(), zapis, [&] {
            czytajPonownie();
            return pola_.pokazPlik([&] { WypiszDni(k); });
        });
        return;
    }
    core::ZapiszLubPokazPlik(opis, zapis, [&] {
        czytajPonownie();
        if (pola_.pokazPonownie([&] { WypiszDni(k); }))
            Zmiana = true;
    });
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
    if (!ui::MoznaZamknac(*this, ctx.dlg(), [this] { return ZapiszZmiany(); }))
        return;
    Zmiana = false;
    if (rs.isOpen()) {
        rs.clearFilter();
        rs.close();
    }
    QDialog::done(r);
}

} // namespace refdata
