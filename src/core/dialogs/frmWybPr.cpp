#include "core/dialogs/frmWybPr.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/WierszListy.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"

#include <QHeaderView>
#include <algorithm>

namespace core {

namespace {

constexpr int IndeksOsoby = Qt::UserRole;

// Rows compare by the text of the sort column in Polish alphabetical order (numbers as
// their "000" text, so 1000 comes before 999).
class Wiersz : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& inny) const override
    {
        const int k = treeWidget() ? treeWidget()->sortColumn() : 0;
        return conv::plCompare(text(k), inny.text(k)) < 0;
    }
};

} // namespace

frmWybPr::frmWybPr(ui::Dialogs& dialogs, DaneWybPr& dane, std::vector<OsobaWyboru> osoby, QWidget* parent,
                   db::Database* plik)
    : OknoDialogu(parent), dialogs_(dialogs), dane_(dane), osoby_(std::move(osoby)), plik_(plik)
{
    ui.setupUi(this);
    przyciskAnuluj(ui.cmdAnuluj);
    const bool wielu = dane_.WyborWielu;
    ui.lvwLista->setSelectionMode(wielu ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    for (QWidget* w : {static_cast<QWidget*>(ui.txtDzial), static_cast<QWidget*>(ui.cmdZaznacz),
                       static_cast<QWidget*>(ui.cmdZaznaczW)})
        w->setVisible(wielu);
    ui.lvwLista->header()->setSectionsClickable(true);
    ui.lvwLista->header()->setSortIndicatorShown(true);

    connect(ui.lvwLista->header(), &QHeaderView::sectionClicked, this, &frmWybPr::sortuj);
    connect(ui.lvwLista, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* wiersz) { pokazOpis(wiersz); });
    connect(ui.lvwLista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* wiersz) { pokazOpis(wiersz); });
    connect(ui.cmdZaznaczW, &QPushButton::clicked, ui.lvwLista, &QTreeWidget::selectAll);
    connect(ui.cmdZaznacz, &QPushButton::clicked, this, &frmWybPr::ZaznaczDzial);
    detail::PrzyEnter(
        *ui.txtDzial, [this] { ZaznaczDzial(); }, [this] { ui.txtDzial->clear(); });
    connect(ui.cmdWybierz, &QPushButton::clicked, this, [this] { zamknij(true); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(false); });

    WczytajNaListe();
    detail::UstawOkno(*this);
    ui.lvwLista->setFocus();
}

void frmWybPr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const int szer = ui.lvwLista->viewport()->width();
    const double udzial[] = {0.1, 0.3, 0.3, 0.25};
    for (int k = 0; k < 4; ++k)
        ui.lvwLista->setColumnWidth(k, int(szer * udzial[k]));
}

void frmWybPr::WczytajNaListe()
{
    QTreeWidget& lista = *ui.lvwLista;
    lista.clear();
    for (std::size_t i = 0; i < osoby_.size(); ++i) {
        const OsobaWyboru& o = osoby_[i];
        auto* w = new Wiersz(QStringList{conv::formatInt(o.prcId, 3), o.naz, o.imie, o.dzial});
        w->setData(0, IndeksOsoby, int(i));
        lista.addTopLevelItem(w);
    }
    sortuj(0);
    if (QTreeWidgetItem* pierwszy = lista.topLevelItem(0)) {
        lista.setCurrentItem(pierwszy);
        pierwszy->setSelected(true);
        pokazOpis(pierwszy);
    }
}

void frmWybPr::sortuj(int kolumna)
{
    // Always ascending; clicking the same column again does not turn the order round.
    ui.lvwLista->sortItems(kolumna, Qt::AscendingOrder);
    ui.lvwLista->header()->setSortIndicator(kolumna, Qt::AscendingOrder);
}

void frmWybPr::pokazOpis(QTreeWidgetItem* wiersz)
{
    if (!wiersz)
        return;
    ui.txtInfo->setPlainText(osoby_[std::size_t(wiersz->data(0, IndeksOsoby).toInt())].opis);
}

void frmWybPr::ZaznaczDzial()
{
    QTreeWidget& lista = *ui.lvwLista;
    QTreeWidgetItem* biezacy = lista.currentItem();
    QString szukany = ui.txtDzial->text();
    if (szukany.isEmpty() && biezacy)
        szukany = biezacy->text(3);
    std::vector<QString> dzialy;
    for (int i = 0; i < lista.topLevelItemCount(); ++i)
        dzialy.push_back(lista.topLevelItem(i)->text(3));
    const std::vector<bool> zaznacz = WierszeDzialu(dzialy, szukany);
    bool jakikolwiek = false;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        lista.topLevelItem(i)->setSelected(zaznacz[std::size_t(i)]);
        jakikolwiek = jakikolwiek || zaznacz[std::size_t(i)];
    }
    if (!jakikolwiek) {
        dialogs_.warn(QStringLiteral("Nie znaleziono podanego działu."));
        if (biezacy)
            biezacy->setSelected(true);
    }
}

std::vector<int> frmWybPr::wybrani() const
{
    std::vector<int> numery;
    for (int i = 0; i < ui.lvwLista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* w = ui.lvwLista->topLevelItem(i);
        if (w->isSelected())
            numery.push_back(osoby_[std::size_t(w->data(0, IndeksOsoby).toInt())].prcId);
    }
    return numery;
}

bool frmWybPr::sprawdz()
{
    const std::vector<int> numery = wybrani();
    if (!plik_ || numery.empty())
        return true;
    std::vector<int> usunieci;
    if (!ui::guarded(dialogs_, [&] { usunieci = UsunieciZPliku(*plik_, numery); }))
        return false;
    QStringList opisy;
    for (const int nr : usunieci)
        for (const OsobaWyboru& o : osoby_)
            if (o.prcId == nr)
                opisy << QStringLiteral("pracownika nr %1 (%2)")
                             .arg(nr)
                             .arg((o.naz + QLatin1Char(' ') + o.imie).trimmed());
    return WierszListy(dialogs_, *this, usunieci.empty(), TekstUsunietego(opisy), [this, numery] {
        // the people as the file holds them, those chosen that are still there chosen again
        ui::guarded(dialogs_, [&] { osoby_ = OsobyDoWyboru(*plik_, dane_.TrybWyboruPr); });
        WczytajNaListe();
        QTreeWidget& lista = *ui.lvwLista;
        bool pierwszy = true;
        for (int i = 0; i < lista.topLevelItemCount(); ++i) {
            QTreeWidgetItem* w = lista.topLevelItem(i);
            const int nr = osoby_[std::size_t(w->data(0, IndeksOsoby).toInt())].prcId;
            if (std::find(numery.begin(), numery.end(), nr) == numery.end())
                continue;
            if (pierwszy)
                lista.clearSelection();
            pierwszy = false;
            w->setSelected(true);
        }
    });
}

void frmWybPr::zapisz(bool potwierdzono)
{
    std::vector<int> wybrani;
    if (potwierdzono)
        wybrani = this->wybrani();
    if (wybrani.empty())
        wybrani = {-1};
    dane_.WybranyPrc = wybrani.back();
    dane_.WybraniPrc = std::move(wybrani);
    dane_.WyborWielu = false;
}

void PokazWybPr(AppContext& ctx, DaneWybPr& dane)
{
    std::vector<OsobaWyboru> osoby = OsobyDoWyboru(ctx.db(), dane.TrybWyboruPr);
    if (osoby.empty()) {
        ctx.dlg().info(KomunikatPustejListy(dane.TrybWyboruPr));
        dane.WybranyPrc = -1;
        dane.WybraniPrc = {-1};
        dane.WyborWielu = false;
        return;
    }
    frmWybPr okno(ctx.dlg(), dane, std::move(osoby), nullptr, &ctx.db());
    ctx.dlg().exec(okno);
}

} // namespace core
