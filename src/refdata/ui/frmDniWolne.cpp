#include "refdata/ui/frmDniWolne.h"

#include "common/Format.h"
#include "core/AppContext.h"
#include "db/Recordset.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QTreeWidget>

namespace refdata {

frmDniWolne::frmDniWolne(core::AppContext& c, QWidget* parent)
    : OknoKalendarza(c, false, db::eq(QStringLiteral("PrcId"), 0), parent)
{
    ui.setupUi(this);
    WstawPanel(ui.fraPanel);
    ui::PrzyWyborze(*ui.lvwLista, [this](QTreeWidgetItem* poprzedni) { lvwLista_ItemClick(poprzedni); });
    connect(ui.Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Command2, &QPushButton::clicked, this, &frmDniWolne::Command2_Click);
    connect(ui.Command3, &QPushButton::clicked, this, &frmDniWolne::Command3_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmDniWolne::cmdHelp_Click);

    ui::WaitCursor klepsydra(ctx.dlg());
    const int szer = std::max(ui.lvwLista->width(), ui.lvwLista->minimumWidth());
    ui.lvwLista->setColumnWidth(0, szer * 40 / 100);
    ui.lvwLista->setColumnWidth(1, szer * 55 / 100);
    Czysc_dni();
    chronione([this] { Wczytaj_dni(); });
    Zmiana = false;
}

QString frmDniWolne::Tytul(const std::optional<KluczMiesiaca>& k) const
{
    return k ? TytulDniWolne(std::pair{k->rok, k->mies}) : TytulDniWolne();
}

void frmDniWolne::CzytajListy(const std::optional<KluczMiesiaca>& k) { Wczytaj_dni(k); }

void frmDniWolne::Wczytaj_dni(const std::optional<KluczMiesiaca>& zostaw)
{
    QTreeWidget* lista = ui.lvwLista;
    {
        const QSignalBlocker cisza(lista);
        lista->clear();
        for (const auto& [rok, mies] : MiesiaceKalendarza(rs, 0))
            lista->addTopLevelItem(new QTreeWidgetItem(QStringList{conv::formatInt(mies, 2), conv::formatInt(rok, 4)}));
    }
    if (WybierzOstatni(lista)) {
        if (zostaw)
            WybierzWpis(lista, conv::formatInt(zostaw->mies, 2), conv::formatInt(zostaw->rok, 4));
        lvwLista_ItemClick(nullptr);
    }
}

void frmDniWolne::lvwLista_ItemClick(QTreeWidgetItem* poprzedni)
{
    const QTreeWidgetItem* it = ui.lvwLista->currentItem();
    if (!it)
        return;
    if (!ZapiszZmiany()) {
        ui::CofnijWybor(*ui.lvwLista, poprzedni);
        return;
    }
    const KluczMiesiaca k{0, it->text(1).toInt(), it->text(0).toInt()};
    chronione([&] {
        if (MiesiacWPliku(k))
            WypiszDni(k);
    });
}

void frmDniWolne::Nowy_dniwolne()
{
    if (!core::PokazMiesiac(ctx.dlg(), ctx.inputData, ctx.zegar.today()))
        return;
    const core::DaneInputData& miesiac = ctx.inputData;
    const bool istnieje = DodajMiesiac(ctx.db(), rs, {0, miesiac.DataRok, miesiac.DataMies}) == Dodanie::Istnieje;
    if (istnieje)
        ctx.dlg().warn(QStringLiteral("Taki miesiąc już istnieje !"));
    // the months as the file holds them, another desk's new one too; the month refused shown
    rs.requery();
    Wczytaj_dni();
    if (istnieje && WybierzWpis(ui.lvwLista, conv::formatInt(miesiac.DataMies, 2), conv::formatInt(miesiac.DataRok, 4)))
        lvwLista_ItemClick(nullptr);
}

void frmDniWolne::UsunDniwolne()
{
    if (const auto k = Pokazany()) {
        const KluczMiesiaca pokazany = *k;
        ZapiszPokazany(
            pokazany, [&] { UsunMiesiac(ctx.db(), rs, pokazany); }, true);
    }
    Czysc_dni();
    Wczytaj_dni();
}

void frmDniWolne::Command2_Click()
{
    if (ZapiszZmiany())
        chronione([this] { Nowy_dniwolne(); });
}

void frmDniWolne::Command3_Click()
{
    if (ui.lvwLista->topLevelItemCount() == 0)
        return;
    if (!ctx.dlg().ask(QStringLiteral("Czy na pewno chcesz usunąć miesiąc z listy dni wolnych ?")))
        return;
    chronione([this] { UsunDniwolne(); });
}

} // namespace refdata
