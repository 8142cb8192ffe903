#include "hrdocs/ui/frmRodzina.h"

#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/NowyRekord.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "db/Recordset.h"
#include "hrdocs/Rodzina.h"
#include "hrdocs/ui/Bezpiecznie.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZaznaczTekst.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/KlawiszeOkna.h"

#include <algorithm>

namespace hrdocs {

namespace {

// Options of one frame exclude each other only while one is being ticked: with that rule
// off for a moment, all three can be left unticked.
void odznacz(const std::array<QRadioButton*, 3>& opcje)
{
    for (QRadioButton* o : opcje) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

int wybrana(const std::array<QRadioButton*, 3>& opcje)
{
    for (int i = 0; i < 3; ++i)
        if (opcje[std::size_t(i)]->isChecked())
            return i;
    return -1;
}

} // namespace

frmRodzina::frmRodzina(core::AppContext& ctx, int prcId, const QDate& dzis, QWidget* parent)
    : QDialog(parent), ctx_(ctx), prcId_(prcId), dzis_(dzis), zdarzenia_(new ui::ZdarzeniaPol(this))
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    optZCNA_ = {ui.optZCNA_0, ui.optZCNA_1, ui.optZCNA_2};
    optZCZA_ = {ui.optZCZA_0, ui.optZCZA_1, ui.optZCZA_2};
    const auto zmiana = [this] { Zmiana = true; };
    for (QLineEdit* t :
         {ui.txtNazwisko, ui.txtImie, ui.txtPesel, ui.txtNIP, ui.txtDowSer, ui.txtDowNr, ui.txtUlica, ui.txtNrDomu,
          ui.txtNrMieszkania, ui.txtMiasto, ui.txtKod, ui.txtTelefon, ui.txtFaks, ui.txtKodPokr, ui.txtStopNiespr}) {
        connect(t, &QLineEdit::textChanged, this, zmiana);
        zdarzenia_->przyWejsciu(t, [t](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*t, powod); });
    }
    connect(ui.txtInfo, &QPlainTextEdit::textChanged, this, zmiana);
    for (ui::OptionalDateEdit* d : {ui.dtpDataUr, ui.dtpDataUzUbzdr})
        connect(d, &ui::OptionalDateEdit::changed, this, zmiana);
    for (QCheckBox* c : {ui.chkWspGosp, ui.chkWylUtrz})
        connect(c, &QCheckBox::clicked, this, zmiana);
    for (const auto* opcje : {&optZCNA_, &optZCZA_})
        for (QRadioButton* o : *opcje)
            connect(o, &QRadioButton::clicked, this, zmiana);

    // The member's boxes, their columns and labels; the notes box stands under the pages
    // without a label of its own.
    pola_.pole(ui.txtNazwisko, QStringLiteral("Naz"), ui.labNazwisko->text())
        .pole(ui.txtImie, QStringLiteral("Imie"), ui.labImie->text())
        .pole(ui.dtpDataUr, QStringLiteral("data_ur"), ui.labDataUr->text())
        .pole(ui.txtPesel, QStringLiteral("pesel"), ui.labPesel->text())
        .pole(ui.txtNIP, QStringLiteral("Nip"), ui.labNIP->text())
        .pole(ui.txtDowSer, QStringLiteral("dowod_ser"), ui.labDowod->text())
        .pole(ui.txtDowNr, QStringLiteral("dowod_nr"), ui.labDowod->text())
        .pole(ui.txtUlica, QStringLiteral("ulica"), ui.labAdres->text())
        .pole(ui.txtNrDomu, QStringLiteral("nr_domu"), ui.labAdres->text())
        .pole(ui.txtNrMieszkania, QStringLiteral("nr_miesz"), ui.labAdres->text())
        .pole(ui.txtMiasto, QStringLiteral("miasto"), ui.labMiasto->text())
        .pole(ui.txtKod, QStringLiteral("Kod"), ui.labKod->text())
        .pole(ui.txtTelefon, QStringLiteral("telefon"), ui.labTelefon->text())
        .pole(ui.txtFaks, QStringLiteral("faks"), ui.labFaks->text())
        .pole(ui.txtKodPokr, QStringLiteral("kod_pokr"), ui.labKodPokr->text())
        .pole(ui.chkWylUtrz, QStringLiteral("wyl_utrz"), ui.chkWylUtrz->text())
        .pole(ui.chkWspGosp, QStringLiteral("wsp_gosp"), ui.chkWspGosp->text())
        .pole(ui.txtStopNiespr, QStringLiteral("st_niespr"), ui.labStopNiespr->text())
        .pole(ui.dtpDataUzUbzdr, QStringLiteral("d_ub_zdr"), ui.labDataUzUbzdr->text())
        .pole(ui.txtInfo, QStringLiteral("inf_opis"), QStringLiteral("Informacje opisowe"));
    for (QRadioButton* o : optZCNA_)
        pola_.pole(o, QStringLiteral("zcna"), ui.fraZCNA->title());
    for (QRadioButton* o : optZCZA_)
        pola_.pole(o, QStringLiteral("zcza"), ui.fraZCZA->title());

    connect(ui.lstLista, &QListWidget::currentRowChanged, this, &frmRodzina::lstLista_Click);
    connect(ui.cmdNowy, &QPushButton::clicked, this, &frmRodzina::cmdNowy_Click);
    connect(ui.cmdUsun, &QPushButton::clicked, this, &frmRodzina::cmdUsun_Click);
    connect(ui.cmdPowrot, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmRodzina::cmdHelp_Click);

    // Load
    ui.TabStrip->setCurrentIndex(0);
    bezpiecznie(ctx_.dlg(), [this] {
        const auto jego = core::WarunekKlucza({{QStringLiteral("PRC_ID"), prcId_}});
        const auto pracownik =
            ctx_.db().query(QStringLiteral("SELECT Naz, Imie_1 FROM PRACDP") + jego.sql, jego.wartosci);
        if (!pracownik.empty()) {
            nazwisko_ = pracownik.front()[0].toText();
            imie_ = pracownik.front()[1].toText();
        }
        OtworzRodzine(ctx_.db(), ctx_.rs.rsRODZINA, prcId_);
        Wyczysc();
        Wczytaj();
        Zaznacz(0);
    });
}

frmRodzina::~frmRodzina() = default;

void frmRodzina::Wczytaj()
{
    const QSignalBlocker cisza(ui.lstLista);
    ui.lstLista->clear();
    mapa_.clear();
    db::Recordset& rs = ctx_.rs.rsRODZINA;
    Blokuj(rs.recordCount() > 0);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        mapa_.push_back(int(rs.integer(QStringLiteral("ROD_ID"))));
        ui.lstLista->addItem(WierszRodziny(rs.text(QStringLiteral("Imie")), rs.text(QStringLiteral("Naz"))));
    }
}

void frmRodzina::Zaznacz(int rodId)
{
    if (mapa_.empty())
        return;
    int wiersz = int(mapa_.size()) - 1;
    if (rodId != 0)
        for (int i = 0; i < int(mapa_.size()); ++i)
            if (mapa_[std::size_t(i)] == rodId) {
                wiersz = i;
                break;
            }
    {
        const QSignalBlocker cisza(ui.lstLista);
        ui.lstLista->setCurrentRow(wiersz);
    }
    // selecting in code counts as a click
    lstLista_Click();
}

void frmRodzina::lstLista_Click()
{
    const int wiersz = ui.lstLista->currentRow();
    if (wiersz < 0 || wiersz >= int(mapa_.size()))
        return;
    const int nr = mapa_[std::size_t(wiersz)];
    if (!Zmiana) {
        bezpiecznie(ctx_.dlg(), [&] {
            if (WPliku(nr))
                Wypisz(nr);
        });
        return;
    }
    if (!Wpisz()) {
        // the person whose edits could not be saved stays shown with them
        const auto wiersz = std::find(mapa_.begin(), mapa_.end(), pokazany_.value_or(0));
        ui::CofnijWybor(*ui.lstLista, wiersz == mapa_.end() ? -1 : int(wiersz - mapa_.begin()));
        return;
    }
    bezpiecznie(ctx_.dlg(), [this] { Wczytaj(); });
    Zaznacz(nr);
}

bool frmRodzina::WPliku(int rodId)
{
    // named as the family was read, before it is read again
    db::Recordset& rs = ctx_.rs.rsRODZINA;
    QString opis;
    if (rs.locate({db::eq(QStringLiteral("PRC_ID"), prcId_), db::eq(QStringLiteral("ROD_ID"), rodId)})) {
        const DaneCzlonka d = OdczytajCzlonka(rs);
        opis = OpisCzlonka(rodId, WierszRodziny(d.Imie, d.Naz));
    }
    const int byl = pokazany_.value_or(0);
    return core::WierszListy(ctx_.dlg(), *this,
                             core::JestWPliku(ctx_.db(), QStringLiteral("RODZINA"),
                                              {{QStringLiteral("PRC_ID"), prcId_}, {QStringLiteral("ROD_ID"), rodId}}),
                             core::TekstUsunietego({opis}), [this, byl] {
                                 CzytajPonownie();
                                 Wyczysc();
                                 Wczytaj();
                                 Zaznacz(byl);
                             });
}

void frmRodzina::Wypisz(int rodId)
{
    db::Recordset& rs = ctx_.rs.rsRODZINA;
    if (!rs.locate({db::eq(QStringLiteral("PRC_ID"), prcId_), db::eq(QStringLiteral("ROD_ID"), rodId)}))
        return;
    const DaneCzlonka d = OdczytajCzlonka(rs);
    ui.txtNazwisko->setText(d.Naz);
    ui.txtImie->setText(d.Imie);
    ui.dtpDataUr->setDate(d.data_ur);
    ui.txtPesel->setText(d.pesel);
    ui.txtNIP->setText(d.Nip);
    ui.txtDowSer->setText(d.dowod_ser);
    ui.txtDowNr->setText(d.dowod_nr);
    ui.txtUlica->setText(d.ulica);
    ui.txtNrDomu->setText(d.nr_domu);
    ui.txtNrMieszkania->setText(d.nr_miesz);
    ui.txtMiasto->setText(d.miasto);
    ui.txtKod->setText(d.Kod);
    ui.txtTelefon->setText(d.telefon);
    ui.txtFaks->setText(d.faks);
    ui.txtKodPokr->setText(d.kod_pokr);
    ui.txtStopNiespr->setText(d.st_niespr);
    ui.chkWylUtrz->setChecked(d.wyl_utrz);
    ui.chkWspGosp->setChecked(d.wsp_gosp);
    ui.dtpDataUzUbzdr->setDate(d.d_ub_zdr);
    optZCNA_[std::size_t(d.zcna)]->setChecked(true);
    optZCZA_[std::size_t(d.zcza)]->setChecked(true);
    ui.txtInfo->setPlainText(d.inf_opis);
    pokazany_ = rodId;
    pokazanyCzlonek_ = WierszRodziny(d.Imie, d.Naz);
    Zmiana = false;
    pola_.zapamietaj();
}

DaneCzlonka frmRodzina::Dane() const
{
    DaneCzlonka d;
    d.Naz = ui.txtNazwisko->text();
    d.Imie = ui.txtImie->text();
    d.data_ur = ui.dtpDataUr->date();
    d.pesel = ui.txtPesel->text();
    d.Nip = ui.txtNIP->text();
    d.dowod_ser = ui.txtDowSer->text();
    d.dowod_nr = ui.txtDowNr->text();
    d.ulica = ui.txtUlica->text();
    d.nr_domu = ui.txtNrDomu->text();
    d.nr_miesz = ui.txtNrMieszkania->text();
    d.miasto = ui.txtMiasto->text();
    d.Kod = ui.txtKod->text();
    d.telefon = ui.txtTelefon->text();
    d.faks = ui.txtFaks->text();
    d.kod_pokr = ui.txtKodPokr->text();
    d.st_niespr = ui.txtStopNiespr->text();
    d.wyl_utrz = ui.chkWylUtrz->isChecked();
    d.wsp_gosp = ui.chkWspGosp->isChecked();
    d.d_ub_zdr = ui.dtpDataUzUbzdr->date();
    d.zcna = wybrana(optZCNA_);
    d.zcza = wybrana(optZCZA_);
    d.inf_opis = ui.txtInfo->toPlainText();
    return d;
}

bool frmRodzina::Wpisz()
{
    if (pokazany_ && !ui::guarded(ctx_.dlg(), [this] {
            const int nr = *pokazany_;
            core::ZapiszLubPokazPlik(
                core::OpisRekordu::zEtykiet(OpisCzlonka(), pola_.etykiety()),
                [&] {
                    ZapiszCzlonka(ctx_.db(), ctx_.rs.rsRODZINA, prcId_, nr, Dane(),
                                  [this](const QString& kolumna) { return pola_.jakPokazane(kolumna); });
                },
                [&] { PokazPoOdmowie(nr); });
        }))
        return false; // the edits stay, still marked as changed
    Zmiana = false;
    return true;
}

void frmRodzina::CzytajPonownie()
{
    db::Recordset& rs = ctx_.rs.rsRODZINA;
    // what the refused send left pending is the clerk's, kept in his boxes: never sent unasked
    if (rs.hasPending())
        rs.cancelBatch();
    rs.requery();
}

void frmRodzina::PokazPoOdmowie(int rodId)
{
    CzytajPonownie();
    pola_.pokazPonownie([&] { Wypisz(rodId); });
    Zmiana = true;
}

QString frmRodzina::OpisCzlonka() const { return OpisCzlonka(pokazany_.value_or(0), pokazanyCzlonek_); }

QString frmRodzina::OpisCzlonka(int rodId, const QString& czlonek) const
{
    QString opis = QStringLiteral("członka rodziny nr ") + QString::number(rodId);
    if (!czlonek.isEmpty())
        opis += QStringLiteral(" (") + czlonek + QLatin1Char(')');
    opis += QStringLiteral(" pracownika nr ") + QString::number(prcId_);
    if (const QString kto = (nazwisko_ + QLatin1Char(' ') + imie_).trimmed(); !kto.isEmpty())
        opis += QStringLiteral(" (") + kto + QLatin1Char(')');
    return opis;
}

void frmRodzina::Nowy()
{
    OstatniNowy = NowyCzlonek(ctx_.db(), ctx_.rs.rsRODZINA, prcId_, nazwisko_);
    // the members as the file holds them, another desk's new ones too
    CzytajPonownie();
}

void frmRodzina::Usun()
{
    if (!pokazany_)
        return;
    // a member another desk changed since he was shown is not deleted: he is shown as the file
    // holds him
    const int nr = *pokazany_;
    core::UsunLubPokazPlik(
        core::OpisRekordu::staly(OpisCzlonka()).usuwanie(),
        [&] { UsunCzlonka(ctx_.db(), ctx_.rs.rsRODZINA, prcId_, nr); },
        [&] {
            return pola_.pokazPlik([&] {
                CzytajPonownie();
                Wypisz(nr);
            });
        });
}

void frmRodzina::Wyczysc()
{
    for (QLineEdit* t :
         {ui.txtNazwisko, ui.txtImie, ui.txtPesel, ui.txtNIP, ui.txtDowSer, ui.txtDowNr, ui.txtUlica, ui.txtNrDomu,
          ui.txtNrMieszkania, ui.txtMiasto, ui.txtKod, ui.txtTelefon, ui.txtFaks, ui.txtKodPokr, ui.txtStopNiespr})
        t->clear();
    ui.txtInfo->clear();
    ui.dtpDataUr->setDate(dzis_);
    ui.dtpDataUzUbzdr->setDate(dzis_);
    ui.chkWspGosp->setChecked(false);
    ui.chkWylUtrz->setChecked(false);
    odznacz(optZCNA_);
    odznacz(optZCZA_);
    pokazany_.reset();
    pokazanyCzlonek_.clear();
    pola_.wyczysc();
    Zmiana = false;
}

void frmRodzina::Blokuj(bool b)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.txtNazwisko, ui.txtImie,    ui.txtPesel,        ui.txtNIP,    ui.txtDowSer, ui.txtDowNr,
             ui.txtUlica,    ui.txtNrDomu,  ui.txtNrMieszkania, ui.txtMiasto, ui.txtKod,    ui.txtTelefon,
             ui.txtFaks,     ui.txtKodPokr, ui.txtStopNiespr,   ui.txtInfo,   ui.dtpDataUr, ui.dtpDataUzUbzdr,
             ui.chkWspGosp,  ui.chkWylUtrz, ui.cmdUsun})
        w->setEnabled(b);
    for (const auto* opcje : {&optZCNA_, &optZCZA_})
        for (QRadioButton* o : *opcje)
            o->setEnabled(b);
}

void frmRodzina::cmdNowy_Click()
{
    if (Zmiana && !Wpisz())
        return;
    bezpiecznie(ctx_.dlg(), [this] {
        Nowy();
        Wczytaj();
        Zaznacz(OstatniNowy);
    });
}

void frmRodzina::cmdUsun_Click()
{
    if (!ctx_.dlg().ask(QStringLiteral("Czy na pewno usunąć wybraną osobę z listy ?")))
        return;
    bezpiecznie(ctx_.dlg(), [this] {
        Usun();
        Wyczysc();
        Wczytaj();
        Zaznacz(0);
    });
}

void frmRodzina::cmdHelp_Click()
{
    if (ctx_.oknoGlowne)
        ctx_.oknoGlowne->PokazTematPomocy(50);
}

void frmRodzina::done(int r)
{
    if (!zamknieta_) {
        if (!ui::MoznaZamknac(*this, ctx_.dlg(), [this] { return !Zmiana || Wpisz(); }))
            return;
        zamknieta_ = true;
        Zmiana = false;
        ctx_.rs.rsRODZINA.clearFilter();
        ctx_.rs.rsRODZINA.close();
    }
    QDialog::done(r);
}

void PokazRodzine(core::AppContext& ctx, int prcId, const QDate& dzis)
{
    frmRodzina okno(ctx, prcId, dzis);
    ctx.dlg().exec(okno);
}

} // namespace hrdocs
