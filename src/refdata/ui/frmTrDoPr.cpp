#include "refdata/ui/frmTrDoPr.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "core/dialogs/WyborPracownika.h"
#include "db/DataError.h"
#include "ui/ErrorBoundary.h"
#include "db/Recordset.h"
#include "refdata/Kalendarz.h"
#include "refdata/ui/OknoKalendarza.h"
#include "refdata/ui/frmSort.h"
#include "ui/KlawiszeOkna.h"

namespace refdata {

frmTrDoPr::frmTrDoPr(core::AppContext& c, QWidget* parent) : QDialog(parent), ctx(c), rs(c.de().rsKALENDARZ)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { ui.cmdAnuluj->click(); }); // Esc presses "&Anuluj"
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    connect(ui.cmdTransp, &QPushButton::clicked, this, [this] { Transp(false); });
    connect(ui.cmdTranspAll, &QPushButton::clicked, this, [this] { Transp(true); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmTrDoPr::cmdHelp_Click);

    // the calendars as the file holds them now: another window of the run may have left them
    // open, read before another desk's commit
    if (!ctx.de().command(QStringLiteral("KALENDARZ")).openOrReadAgain())
        throw db::DataError::tableMissing(QStringLiteral("KALENDARZ"), {}, ctx.db().path());
    rs.clearFilter();
    rs.setSort(QStringLiteral("PRCID, ROK, MIES"));

    QTreeWidget* lista = ui.lvwLista;
    const int szer = std::max(lista->width(), lista->minimumWidth());
    lista->setColumnWidth(0, szer * 15 / 100);
    lista->setColumnWidth(1, szer * 40 / 100);
    lista->setColumnWidth(2, szer * 35 / 100);
    if (!Wczytaj())
        ctx.dlg().message(QStringLiteral("Brak pracowników na liście."));
}

bool frmTrDoPr::Wczytaj()
{
    QTreeWidget* lista = ui.lvwLista;
    lista->clear();
    const std::vector<PracownikKalendarza> pracownicy = PracownicyKalendarzy(ctx.db());
    for (const PracownikKalendarza& p : pracownicy)
        lista->addTopLevelItem(new QTreeWidgetItem(
            QStringList{conv::formatInt(p.nr, 3), conv::plUpper(p.nazwisko), conv::plUpper(p.imie)}));
    lista->clearSelection();
    WybierzOstatni(lista);
    return !pracownicy.empty();
}

frmTrDoPr::~frmTrDoPr()
{
    if (rs.isOpen())
        rs.close();
}

void frmTrDoPr::Transp(bool wszystkie)
{
    frmSort sort(rs, this);
    ctx.dlg().exec(sort);
    if (sort.TrMies == 0 || sort.TrRok == 0)
        return;
    const bool nadpisz = ctx.dlg().ask(QStringLiteral("Czy zmienić już istniejące kalendarze pracowników ?"));
    std::vector<int> cele;
    for (int i = 0; i < ui.lvwLista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = ui.lvwLista->topLevelItem(i);
        if (wszystkie || it->isSelected())
            cele.push_back(it->text(0).toInt());
    }
    ui::guarded(ctx.dlg(), [&] {
        // the employees as the file holds them: one another desk removed since the list was
        // read gets no calendar; the clerk is told, nothing is written and the list is read again
        const std::vector<int> usunieci = core::UsunieciZPliku(ctx.db(), cele);
        QStringList opisy;
        for (const int nr : usunieci)
            for (const QTreeWidgetItem* it : ui.lvwLista->findItems(conv::formatInt(nr, 3), Qt::MatchExactly, 0))
                opisy << QStringLiteral("pracownika nr %1 (%2)")
                             .arg(nr)
                             .arg((it->text(1) + QLatin1Char(' ') + it->text(2)).trimmed());
        if (!core::WierszListy(ctx.dlg(), *this, usunieci.empty(), core::TekstUsunietego(opisy), [this] { Wczytaj(); }))
            return;
        switch (Transportuj(ctx.db(), rs, sort.TrRok, sort.TrMies, cele, nadpisz)) {
        case WynikTransportu::BrakMiesiaca:
            ctx.dlg().warn(QStringLiteral("Nie znaleziono miesiąca %1.%2 w bazie danych! Dni nie zostały "
                                          "przetransoprtowane!")
                               .arg(sort.TrMies)
                               .arg(sort.TrRok));
            return;
        case WynikTransportu::Przetransportowano:
            ctx.dlg().info(QStringLiteral("Transport dni wolnych do pracowników zakończony."));
            return;
        case WynikTransportu::NicNieZapisano:
            ctx.dlg().info(QStringLiteral("Nie przetransportowano dni wolnych do pracowników."));
            return;
        }
    });
}

void frmTrDoPr::cmdHelp_Click()
{
    if (ctx.oknoGlowne)
        ctx.oknoGlowne->PokazTematPomocy(property(core::WlasnoscTematuPomocy).toInt());
}

void frmTrDoPr::done(int r)
{
    if (rs.isOpen())
        rs.close();
    QDialog::done(r);
}

} // namespace refdata
