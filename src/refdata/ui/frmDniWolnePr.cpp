#include "refdata/ui/frmDniWolnePr.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/dialogs/WyborPracownika.h"
#include "db/Recordset.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QTreeWidget>

namespace refdata {

frmDniWolnePr::frmDniWolnePr(core::AppContext& c, QWidget* parent)
    : OknoKalendarza(c, true, db::Cond{QStringLiteral("PrcId"), db::Op::Ne, 0}, parent)
{
    ui.setupUi(this);
    WstawPanel(ui.fraPanel);
    ui::PrzyWyborze(*ui.lvwListaP, [this](QTreeWidgetItem* poprzedni) { lvwListaP_ItemClick(poprzedni); });
    ui::PrzyWyborze(*ui.lvwListaM, [this](QTreeWidgetItem* poprzedni) { lvwListaM_ItemClick(poprzedni); });
    connect(ui.Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Command2, &QPushButton::clicked, this, &frmDniWolnePr::Command2_Click);
    connect(ui.Command3, &QPushButton::clicked, this, &frmDniWolnePr::Command3_Click);
    connect(ui.Command4, &QPushButton::clicked, this, &frmDniWolnePr::Command4_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmDniWolnePr::cmdHelp_Click);

    for (QTreeWidget* l : {ui.lvwListaP, ui.lvwListaM}) {
        const int szer = std::max(l->width(), l->minimumWidth());
        l->setColumnWidth(0, szer * (l == ui.lvwListaP ? 30 : 40) / 100);
        l->setColumnWidth(1, szer * (l == ui.lvwListaP ? 65 : 55) / 100);
    }
    Czysc_dni();
    chronione([this] { WczytajPrc(); });
    Zmiana = false;
}

QString frmDniWolnePr::Tytul(const std::optional<KluczMiesiaca>& k) const
{
    if (!k)
        return TytulDniWolnePr();
    const QTreeWidgetItem* prac = ui.lvwListaP->currentItem();
    return TytulDniWolnePr(std::pair{k->rok, k->mies}, prac ? prac->text(1) : QString());
}

QString frmDniWolnePr::Nazwisko(int prcId) const
{
    for (int i = 0; i < ui.lvwListaP->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* it = ui.lvwListaP->topLevelItem(i); it->text(0).toInt() == prcId)
            return it->text(1);
    return {};
}

int frmDniWolnePr::wybranyPrc() const
{
    const QTreeWidgetItem* it = ui.lvwListaP->currentItem();
    return it ? it->text(0).toInt() : -1;
}

void frmDniWolnePr::CzytajListy(const std::optional<KluczMiesiaca>& k) { WczytajPrc(k); }

void frmDniWolnePr::WczytajPrc(const std::optional<KluczMiesiaca>& zostaw)
{
    {
        const QSignalBlocker ciszaP(ui.lvwListaP);
        const QSignalBlocker ciszaM(ui.lvwListaM);
        ui.lvwListaP->clear();
        ui.lvwListaM->clear();
    }
    std::map<int, QString> nazwiska;
    for (const PracownikKalendarza& p : PracownicyKalendarzy(ctx.db()))
        nazwiska[p.nr] = p.nazwisko;
    {
        const QSignalBlocker cisza(ui.lvwListaP);
        for (const int nr : PracownicyZKalendarzem(rs)) {
            const auto it = nazwiska.find(nr);
            ui.lvwListaP->addTopLevelItem(new QTreeWidgetItem(
                QStringList{conv::formatInt(nr, 3), it == nazwiska.end() ? QString() : conv::plUpper(it->second)}));
        }
    }
    if (!WybierzOstatni(ui.lvwListaP))
        return;
    if (zostaw && WybierzWpis(ui.lvwListaP, conv::formatInt(zostaw->prcId, 3)))
        WczytajDni(zostaw->prcId, zostaw);
    else
        lvwListaP_ItemClick(nullptr);
}

void frmDniWolnePr::WczytajDni(int prc, const std::optional<KluczMiesiaca>& zostaw)
{
    Czysc_dni();
    {
        const QSignalBlocker cisza(ui.lvwListaM);
        ui.lvwListaM->clear();
        for (const auto& [rok, mies] : MiesiaceKalendarza(rs, prc))
            ui.lvwListaM->addTopLevelItem(
                new QTreeWidgetItem(QStringList{conv::formatInt(mies, 2), conv::formatInt(rok, 4)}));
    }
    if (WybierzOstatni(ui.lvwListaM)) {
        if (zostaw)
            WybierzWpis(ui.lvwListaM, conv::formatInt(zostaw->mies, 2), conv::formatInt(zostaw->rok, 4));
        lvwListaM_ItemClick(nullptr);
    }
}

void frmDniWolnePr::lvwListaP_ItemClick(QTreeWidgetItem* poprzedni)
{
    const int prc = wybranyPrc();
    if (prc < 0)
        return;
    if (!ZapiszZmiany()) {
        ui::CofnijWybor(*ui.lvwListaP, poprzedni);
        return;
    }
    chronione([&] { WczytajDni(prc); });
}

void frmDniWolnePr::lvwListaM_ItemClick(QTreeWidgetItem* poprzedni)
{
    const QTreeWidgetItem* it = ui.lvwListaM->currentItem();
    const int prc = wybranyPrc();
    if (!it || prc < 0)
        return;
    if (!ZapiszZmiany()) {
        ui::CofnijWybor(*ui.lvwListaM, poprzedni);
        return;
    }
    const KluczMiesiaca k{prc, it->text(1).toInt(), it->text(0).toInt()};
    chronione([&] {
        if (MiesiacWPliku(k))
            WypiszDni(k);
    });
}

void frmDniWolnePr::NoweDniWolne()
{
    picker_.TrybWyboruPr = 1;
    core::PokazWybPr(ctx, picker_);
    if (picker_.WybranyPrc == -1)
        return;
    if (!core::PokazMiesiac(ctx.dlg(), ctx.inputData, ctx.zegar.today()))
        return;
    // the person asked of the file once the month is given: one another desk removed
    // meanwhile gets no calendar
    if (!core::PracownikWPliku(ctx.dlg(), ctx.db(), picker_.WybranyPrc))
        return;
    const core::DaneInputData& miesiac = ctx.inputData;
    const KluczMiesiaca k{picker_.WybranyPrc, miesiac.DataRok, miesiac.DataMies};
    const bool istnieje = DodajMiesiac(ctx.db(), rs, k) == Dodanie::Istnieje;
    if (istnieje)
        ctx.dlg().warn(QStringLiteral("Ten miesiąc dla wybranego pracownika już istnieje!"));
    // the months as the file holds them, another desk's new one too; the month refused shown
    rs.requery();
    WczytajPrc();
    if (istnieje && WybierzWpis(ui.lvwListaP, conv::formatInt(k.prcId, 3))) {
        lvwListaP_ItemClick(nullptr);
        if (WybierzWpis(ui.lvwListaM, conv::formatInt(k.mies, 2), conv::formatInt(k.rok, 4)))
            lvwListaM_ItemClick(nullptr);
    }
    Zmiana = false;
}

void frmDniWolnePr::UsunDniwolne(bool wszystkie)
{
    if (const auto k = Pokazany()) {
        const KluczMiesiaca pokazany = *k;
        ZapiszPokazany(
            pokazany,
            [&] {
                if (wszystkie)
                    UsunMiesiacePracownika(ctx.db(), rs, pokazany.prcId);
                else
                    UsunMiesiac(ctx.db(), rs, pokazany);
            },
            true);
    }
    Czysc_dni();
    WczytajPrc();
    Zmiana = false;
}

void frmDniWolnePr::Command2_Click()
{
    if (ZapiszZmiany())
        chronione([this] { NoweDniWolne(); });
}

void frmDniWolnePr::Command3_Click()
{
    if (ui.lvwListaM->topLevelItemCount() == 0)
        return;
    if (ctx.dlg().ask(
            QStringLiteral("Czy na pewno chcesz usunąć miesiąc z listy dni wolnych dla wybranego pracownika ?")))
        chronione([this] { UsunDniwolne(false); });
}

void frmDniWolnePr::Command4_Click()
{
    if (ui.lvwListaM->topLevelItemCount() == 0)
        return;
    if (ctx.dlg().ask(QStringLiteral(
            "Czy na pewno chcesz usunąć wszystkie miesiące z listy dni wolnych dla wybranego pracownika ?")))
        chronione([this] { UsunDniwolne(true); });
}

} // namespace refdata
