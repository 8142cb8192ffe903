#include "hrdocs/ui/frmUmoP.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/NowyRekord.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "core/UslugiDruku.h"
#include "core/dialogs/PokazWybPr.h"
#include "db/Recordset.h"
#include "hrdocs/UmowaOPrace.h"
#include "hrdocs/ui/Bezpiecznie.h"
#include "hrdocs/ui/DrukUmowy.h"
#include "refdata/Slownik.h"
#include "refdata/ui/Slowniki.h"
#include "report/PrintSequence.h"
#include "ui/DlugoscTekstu.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZaznaczTekst.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/KlawiszeOkna.h"

#include <QPlainTextEdit>

namespace hrdocs {

namespace {

constexpr int KluczUmowy = Qt::UserRole; // the um_id of a list row

const QString BrakMiejsca = QStringLiteral("Miejsce pracy jest puste. Nie można wydrukować umowy o pracę.");

} // namespace

frmUmoP::frmUmoP(core::AppContext& ctx, report::PrintServices& druk, QWidget* parent)
    : QDialog(parent), ctx_(ctx), druk_(druk), zdarzenia_(new ui::ZdarzeniaPol(this))
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    const auto zmiana = [this] { Zmiana = true; };
    for (QLineEdit* t :
         {ui.txtImie, ui.txtNazwisko, ui.txtZawodWyk, ui.txtSpecjalnosc, ui.txtEtat1, ui.txtEtat2, ui.txtPlacaZas,
          ui.txtUlica, ui.txtNrDomu, ui.txtNrLokalu, ui.txtKod, ui.txtMiasto, ui.txtRegon, ui.txtEKD}) {
        connect(t, &QLineEdit::textChanged, this, zmiana);
        zdarzenia_->przyWejsciu(t, [t](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*t, powod); });
    }
    for (QPlainTextEdit* t : {ui.txtInneWarunki, ui.txtNazwaFirmy, ui.txtInfo}) {
        connect(t, &QPlainTextEdit::textChanged, this, zmiana);
        zdarzenia_->przyWejsciu(t, [t](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*t, powod); });
    }
    // the other terms and the firm's name and address go into fields of 200 characters
    ui::OgraniczDlugosc(*ui.txtInneWarunki, 200);
    ui::OgraniczDlugosc(*ui.txtNazwaFirmy, 200);
    for (ui::OptionalDateEdit* d : {ui.dtpDataZawarcia, ui.dtpUmowaOd, ui.dtpUmowaDo, ui.dtpDataRozpPracy})
        connect(d, &ui::OptionalDateEdit::changed, this, zmiana);
    connect(ui.cboMP, &QComboBox::currentIndexChanged, this, zmiana);
    connect(ui.cboMP, &QComboBox::editTextChanged, this, zmiana);
    for (QLineEdit* t : {ui.txtEtat1, ui.txtEtat2, ui.txtPlacaZas})
        zdarzenia_->przyWyjsciu(t, [this] { ZasadyPol(); });

    // The contract's boxes, their columns and labels; the end of the period ("Umowa od [...]
    // do [...]") by both words.
    const QString umowaDo =
        ui.labUmowaOd->text().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + ui.labUmowaDo->text();
    pola_.pole(ui.txtImie, QStringLiteral("Imie_1"), ui.labImie->text())
        .pole(ui.txtNazwisko, QStringLiteral("Naz"), ui.labNazwisko->text())
        .pole(ui.dtpDataZawarcia, QStringLiteral("data_umowy"), ui.labDataZawarcia->text())
        .pole(ui.dtpUmowaOd, QStringLiteral("umowa_od"), ui.labUmowaOd->text())
        .pole(ui.dtpUmowaDo, QStringLiteral("umowa_do"), umowaDo)
        .pole(ui.dtpDataRozpPracy, QStringLiteral("data_zatr"), ui.labDataRozpPracy->text())
        .pole(ui.txtZawodWyk, QStringLiteral("zawod_2"), ui.labZawodWyk->text())
        .pole(ui.txtSpecjalnosc, QStringLiteral("specjaln"), ui.labSpecjalnosc->text())
        .pole(ui.txtEtat1, QStringLiteral("etat"), ui.labWymiar->text())
        .pole(ui.txtEtat2, QStringLiteral("etat2"), ui.labWymiar->text())
        .pole(ui.txtPlacaZas, QStringLiteral("placa_zas"), ui.labPlacaZas->text())
        .pole(ui.txtInneWarunki, QStringLiteral("warzatr"), ui.labInneWarunki->text())
        .pole(ui.txtUlica, QStringLiteral("ulica"), ui.labUlica->text())
        .pole(ui.txtNrDomu, QStringLiteral("nr_domu"), ui.labNrDomu->text())
        .pole(ui.txtNrLokalu, QStringLiteral("nr_miesz"), ui.labNrDomu->text())
        .pole(ui.txtKod, QStringLiteral("Kod"), ui.labKod->text())
        .pole(ui.txtMiasto, QStringLiteral("miasto"), ui.labMiasto->text())
        .pole(ui.cboMP, QStringLiteral("mp_id"), ui.labMiejscePracy->text())
        .pole(ui.txtNazwaFirmy, QStringLiteral("nazwafirmy"), ui.labNazwaFirmy->text())
        .pole(ui.txtRegon, QStringLiteral("regon"), ui.labRegon->text())
        .pole(ui.txtEKD, QStringLiteral("ekd"), ui.labEKD->text())
        .pole(ui.txtInfo, QStringLiteral("Opis"), ui.labInfo->text());

    connect(ui.lvwLista, &QTreeWidget::currentItemChanged, this, &frmUmoP::lvwLista_ItemClick);
    connect(ui.cmdNowy, &QPushButton::clicked, this, &frmUmoP::cmdNowy_Click);
    connect(ui.cmdUsun, &QPushButton::clicked, this, &frmUmoP::cmdUsun_Click);
    connect(ui.cmdDrukuj, &QPushButton::clicked, this, &frmUmoP::cmdDrukuj_Click);
    connect(ui.cmdPowrot, &QPushButton::clicked, this, &frmUmoP::cmdPowrot_Click);
    connect(ui.cmpPomoc, &QPushButton::clicked, this, &frmUmoP::cmpPomoc_Click);
    connect(ui.Command1, &QPushButton::clicked, this, &frmUmoP::Command1_Click);

    // Load
    ui.tabDane->setCurrentIndex(0);
    const int szer = std::max(ui.lvwLista->width(), ui.lvwLista->minimumWidth());
    ui.lvwLista->setColumnWidth(0, szer / 10);
    ui.lvwLista->setColumnWidth(1, szer / 2);
    ui.lvwLista->setColumnWidth(2, szer * 3 / 10);
    bezpiecznie(ctx_.dlg(), [this] {
        db::Recordset& rs = ctx_.rs.rsUmowyOPrace;
        rs.openTable(ctx_.db(), QStringLiteral("UMOP"));
        rs.setSort(QStringLiteral("PRC_ID, UM_ID"));
        Miejsca();
        Wczytaj();
    });
}

frmUmoP::~frmUmoP() = default;

void frmUmoP::Wyczysc()
{
    for (QLineEdit* t :
         {ui.txtImie, ui.txtNazwisko, ui.txtZawodWyk, ui.txtSpecjalnosc, ui.txtEtat1, ui.txtEtat2, ui.txtPlacaZas,
          ui.txtUlica, ui.txtNrDomu, ui.txtNrLokalu, ui.txtKod, ui.txtMiasto, ui.txtRegon, ui.txtEKD})
        t->clear();
    for (QPlainTextEdit* t : {ui.txtInneWarunki, ui.txtNazwaFirmy, ui.txtInfo})
        t->clear();
    for (ui::OptionalDateEdit* d : {ui.dtpDataZawarcia, ui.dtpUmowaOd, ui.dtpUmowaDo, ui.dtpDataRozpPracy})
        d->clear();
    pokazana_.reset();
    opisPokazanej_.clear();
    pola_.wyczysc();
    Zmiana = false;
}

void frmUmoP::Uaktywnij(bool b)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.txtImie,     ui.txtNazwisko, ui.txtZawodWyk,      ui.txtSpecjalnosc, ui.txtEtat1, ui.txtEtat2,
             ui.txtPlacaZas, ui.txtUlica,    ui.txtNrDomu,        ui.txtNrLokalu,    ui.txtKod,   ui.txtMiasto,
             ui.txtRegon,    ui.txtEKD,      ui.txtInneWarunki,   ui.txtNazwaFirmy,  ui.txtInfo,  ui.dtpDataZawarcia,
             ui.dtpUmowaOd,  ui.dtpUmowaDo,  ui.dtpDataRozpPracy, ui.cboMP,          ui.cmdUsun,  ui.cmdDrukuj})
        w->setEnabled(b);
}

void frmUmoP::Wczytaj(const std::optional<Klucz>& zostaw)
{
    Wyczysc();
    {
        const QSignalBlocker cisza(ui.lvwLista);
        ui.lvwLista->clear();
    }
    db::Recordset& rs = ctx_.rs.rsUmowyOPrace;
    if (rs.recordCount() == 0) {
        Uaktywnij(false);
        return;
    }
    Uaktywnij(true);
    rs.setSort(QStringLiteral("PRC_ID, UM_ID, DATA_UMOWY"));
    {
        const QSignalBlocker cisza(ui.lvwLista);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            auto* w = new QTreeWidgetItem(ui.lvwLista);
            w->setText(0, QString::number(rs.integer(QStringLiteral("prc_id"))));
            w->setData(0, KluczUmowy, int(rs.integer(QStringLiteral("um_id"))));
            w->setText(1, (rs.text(QStringLiteral("Imie_1")) + QLatin1Char(' ') + rs.text(QStringLiteral("Naz")))
                              .trimmed()
                              .toUpper());
            w->setText(2, conv::formatDate(rs.date(QStringLiteral("data_umowy"))));
        }
    }
    // The last row (or the contract `zostaw`), shown as a click shows it (nothing is modified now).
    QTreeWidgetItem* wybrany = ui.lvwLista->topLevelItem(ui.lvwLista->topLevelItemCount() - 1);
    for (int i = 0; zostaw && i < ui.lvwLista->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* w = ui.lvwLista->topLevelItem(i);
            Klucz{w->text(0).toInt(), w->data(0, KluczUmowy).toInt()} == *zostaw)
            wybrany = w;
    ui.lvwLista->setCurrentItem(wybrany);
}

void frmUmoP::lvwLista_ItemClick(QTreeWidgetItem*, QTreeWidgetItem* poprzedni)
{
    if (Zmiana && !Wpisz()) {
        // the contract whose edits could not be saved stays shown with them
        ui::CofnijWybor(*ui.lvwLista, poprzedni);
        return;
    }
    const QTreeWidgetItem* w = ui.lvwLista->currentItem();
    if (!w)
        return;
    const Klucz k{w->text(0).toInt(), w->data(0, KluczUmowy).toInt()};
    bezpiecznie(ctx_.dlg(), [&] {
        if (WPliku(k))
            Wypisz(k.first, k.second);
    });
}

bool frmUmoP::WPliku(const Klucz& k)
{
    // named as the register read it, before it is read again
    db::Recordset& rs = ctx_.rs.rsUmowyOPrace;
    const QString opis =
        rs.locate({db::eq(QStringLiteral("prc_id"), k.first), db::eq(QStringLiteral("um_id"), k.second)})
            ? OpisUmowy(k, OdczytajUmowe(rs))
            : QString();
    const std::optional<Klucz> byla = pokazana_;
    return core::WierszListy(
        ctx_.dlg(), *this,
        core::JestWPliku(ctx_.db(), QStringLiteral("UMOP"),
                         {{QStringLiteral("prc_id"), k.first}, {QStringLiteral("um_id"), k.second}}),
        core::TekstUsunietego({opis}), [this, byla] {
            CzytajPonownie();
            Wczytaj(byla);
        });
}

void frmUmoP::Wypisz(int prcId, int umId)
{
    db::Recordset& rs = ctx_.rs.rsUmowyOPrace;
    if (!rs.locate({db::eq(QStringLiteral("prc_id"), prcId), db::eq(QStringLiteral("um_id"), umId)}))
        return;
    const DaneUmowy d = OdczytajUmowe(rs);
    ui.txtImie->setText(d.Imie_1);
    ui.txtNazwisko->setText(d.Naz);
    ui.dtpDataZawarcia->setDate(d.data_umowy);
    ui.dtpUmowaOd->setDate(d.umowa_od);
    ui.dtpUmowaDo->setDate(d.umowa_do);
    ui.dtpDataRozpPracy->setDate(d.data_zatr);
    ui.txtZawodWyk->setText(d.zawod_2);
    ui.txtSpecjalnosc->setText(d.specjaln);
    ui.txtEtat1->setText(d.etat);
    ui.txtEtat2->setText(d.etat2);
    ui.txtPlacaZas->setText(d.placa_zas);
    ui.txtInneWarunki->setPlainText(d.warzatr);
    ui.txtUlica->setText(d.ulica);
    ui.txtNrDomu->setText(d.nr_domu);
    ui.txtNrLokalu->setText(d.nr_miesz);
    ui.txtKod->setText(d.Kod);
    ui.txtMiasto->setText(d.miasto);
    ui.txtNazwaFirmy->setPlainText(d.nazwafirmy);
    ui.txtRegon->setText(d.regon);
    ui.txtEKD->setText(d.ekd);
    ui.txtInfo->setPlainText(d.Opis);
    // The entry of the stored work location, the last one when several match; with none
    // the combo stays empty, so a save cannot keep another contract's work location.
    int wybrany = -1;
    if (!d.mp_id.isNull())
        for (int i = 0; i < int(numeryMiejsc_.size()); ++i)
            if (numeryMiejsc_[std::size_t(i)] == d.mp_id.toInt())
                wybrany = i;
    ui.cboMP->setCurrentIndex(-1);
    ui.cboMP->clearEditText();
    ui.cboMP->setCurrentIndex(wybrany);
    pokazana_ = Klucz{prcId, umId};
    Zmiana = false;
    opisPokazanej_ = OpisUmowy(*pokazana_, d);
    pola_.zapamietaj();
}

DaneUmowy frmUmoP::Dane() const
{
    DaneUmowy d;
    d.Imie_1 = ui.txtImie->text();
    d.Naz = ui.txtNazwisko->text();
    d.data_umowy = ui.dtpDataZawarcia->date();
    d.umowa_od = ui.dtpUmowaOd->date();
    d.umowa_do = ui.dtpUmowaDo->date();
    d.data_zatr = ui.dtpDataRozpPracy->date();
    d.zawod_2 = ui.txtZawodWyk->text();
    d.specjaln = ui.txtSpecjalnosc->text();
    d.etat = ui.txtEtat1->text();
    d.etat2 = ui.txtEtat2->text();
    d.placa_zas = ui.txtPlacaZas->text();
    d.warzatr = ui.txtInneWarunki->toPlainText();
    d.ulica = ui.txtUlica->text();
    d.nr_domu = ui.txtNrDomu->text();
    d.nr_miesz = ui.txtNrLokalu->text();
    d.Kod = ui.txtKod->text();
    d.miasto = ui.txtMiasto->text();
    // the number at the start of the combo's text; 0 for the empty entry and any other text
    d.mp_id = conv::cInt32(conv::valMoney(ui.cboMP->currentText())).value_or(0);
    d.nazwafirmy = ui.txtNazwaFirmy->toPlainText();
    d.regon = ui.txtRegon->text();
    d.ekd = ui.txtEKD->text();
    d.Opis = ui.txtInfo->toPlainText();
    return d;
}

bool frmUmoP::Wpisz()
{
    ZasadyPol(); // a box may still hold what was typed when the focus never left it
    if (pokazana_ && !ui::guarded(ctx_.dlg(), [this] {
            const Klucz k = *pokazana_;
            core::ZapiszLubPokazPlik(
                core::OpisRekordu::zEtykiet(opisPokazanej_, pola_.etykiety()),
                [&] {
                    ZapiszUmowe(ctx_.db(), ctx_.rs.rsUmowyOPrace, k.first, k.second, Dane(),
                                [this](const QString& kolumna) { return pola_.jakPokazane(kolumna); });
                },
                [&] { PokazPoOdmowie(k); });
        }))
        return false; // the edits stay, still marked as changed
    Zmiana = false;
    return true;
}

void frmUmoP::CzytajPonownie()
{
    db::Recordset& rs = ctx_.rs.rsUmowyOPrace;
    // what the refused send left pending is the clerk's, kept in his boxes: never sent unasked
    if (rs.hasPending())
        rs.cancelBatch();
    rs.requery();
}

void frmUmoP::PokazPoOdmowie(const Klucz& k)
{
    CzytajPonownie();
    pola_.pokazPonownie([&] { Wypisz(k.first, k.second); });
    Zmiana = true;
}

QString frmUmoP::OpisUmowy(const Klucz& k, const DaneUmowy& d) const
{
    QString opis = QStringLiteral("umowy o pracę nr ") + QString::number(k.second);
    if (d.data_umowy.isValid())
        opis += QStringLiteral(" z ") + conv::formatDate(d.data_umowy);
    opis += QStringLiteral(" pracownika nr ") + QString::number(k.first);
    if (const QString kto = (d.Naz + QLatin1Char(' ') + d.Imie_1).trimmed(); !kto.isEmpty())
        opis += QStringLiteral(" (") + kto + QLatin1Char(')');
    return opis;
}

void frmUmoP::ZasadyPol()
{
    for (QLineEdit* t : {ui.txtEtat1, ui.txtEtat2})
        if (!t->text().isEmpty() && !conv::isNumeric(t->text()))
            t->setText(QStringLiteral("1"));
    const QString placa = ui.txtPlacaZas->text();
    if (placa.isEmpty())
        return;
    const std::optional<Currency> kwota = conv::parseNumeric(placa);
    ui.txtPlacaZas->setText(kwota ? conv::formatFixed(*kwota) : QStringLiteral("0"));
}

bool frmUmoP::ZapiszZmiany()
{
    ZasadyPol();
    return !Zmiana || Wpisz();
}

void frmUmoP::Miejsca()
{
    const QSignalBlocker cisza(ui.cboMP);
    ui.cboMP->clear();
    numeryMiejsc_.clear();
    for (const refdata::PozycjaWyboru& p : refdata::ListaWyboru(ctx_.db(), refdata::SlownikMPRACY())) {
        ui.cboMP->addItem(p.tekst);
        numeryMiejsc_.push_back(p.numer);
    }
}

void frmUmoP::cmdNowy_Click()
{
    if (!ZapiszZmiany())
        return;
    core::DaneWybPr w;
    w.TrybWyboruPr = 1;
    core::PokazWybPr(ctx_, w);
    bezpiecznie(ctx_.dlg(), [&] {
        if (w.WybranyPrc != -1) {
            NowaUmowa(ctx_.db(), ctx_.rs.rsUmowyOPrace, ctx_.stale, w.WybranyPrc, druk_.today);
            // the contracts as the file holds them, another desk's new ones too
            CzytajPonownie();
        }
        Wczytaj();
    });
}

void frmUmoP::cmdUsun_Click()
{
    if (!pokazana_ || !ctx_.dlg().ask(QStringLiteral("Czy na pewno usunąć zaznaczoną umowę o pracę ?")))
        return;
    const Klucz k = *pokazana_;
    bezpiecznie(ctx_.dlg(), [&] {
        // a contract another desk changed since it was shown is not deleted: it is shown as
        // the file holds it
        core::UsunLubPokazPlik(
            core::OpisRekordu::staly(opisPokazanej_).usuwanie(),
            [&] { UsunUmowe(ctx_.db(), ctx_.rs.rsUmowyOPrace, k.first, k.second); },
            [&] {
                return pola_.pokazPlik([&] {
                    CzytajPonownie();
                    Wypisz(k.first, k.second);
                });
            });
        Wczytaj();
    });
}

void frmUmoP::cmdDrukuj_Click()
{
    if (!ZapiszZmiany() || !pokazana_)
        return;
    const Klucz k = *pokazana_;
    bezpiecznie(ctx_.dlg(), [&] {
        // the contract as the file holds it: one another desk removed is not printed
        if (!WPliku(k))
            return;
        db::Recordset& rs = ctx_.rs.rsUmowyOPrace;
        if (!rs.locate({db::eq(QStringLiteral("prc_id"), k.first), db::eq(QStringLiteral("um_id"), k.second)})
            || !MiejscePracyIstnieje(ctx_.db(), rs.value(QStringLiteral("mp_id")))) {
            ctx_.dlg().warn(BrakMiejsca);
            return;
        }
        // and again once the printout's question is answered
        DrukujUmowe(ctx_.de(), ctx_.stale, druk_, k.first, k.second, [this, k] { return WPliku(k); });
    });
}

void frmUmoP::Command1_Click()
{
    if (!ZapiszZmiany())
        return;
    refdata::PokazMPRACY(ctx_);
    bezpiecznie(ctx_.dlg(), [this] {
        Miejsca();
        if (pokazana_)
            Wypisz(pokazana_->first, pokazana_->second);
    });
}

void frmUmoP::cmdPowrot_Click() { accept(); }

void frmUmoP::cmpPomoc_Click()
{
    if (ctx_.oknoGlowne)
        ctx_.oknoGlowne->PokazTematPomocy(41);
}

void frmUmoP::done(int r)
{
    if (!zamknieta_) {
        if (!ui::MoznaZamknac(*this, ctx_.dlg(), [this] { return ZapiszZmiany(); }))
            return;
        zamknieta_ = true;
        Zmiana = false;
        ctx_.rs.rsUmowyOPrace.close();
    }
    QDialog::done(r);
}

void PokazUmowyOPrace(core::AppContext& ctx)
{
    core::UslugiDruku druk(ctx);
    PokazUmowyOPrace(ctx, druk.uslugi);
}

void PokazUmowyOPrace(core::AppContext& ctx, report::PrintServices& druk)
{
    frmUmoP okno(ctx, druk);
    ctx.dlg().exec(okno);
}

} // namespace hrdocs
