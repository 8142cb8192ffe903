#include "zus/ui/frmListaDRA.h"

#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "db/Recordset.h"
#include "ui/Dialogs.h"
#include "ui/DlugoscPola.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZaznaczTekst.h"
#include "ui/ZdarzeniaPol.h"
#include "zus/ui/StronyDRA.h"
#include "zus/ui/frmListaDRAIn.h"
#include "ui/KlawiszeOkna.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zus {
namespace {

// The label of a box of a table whose first row holds the columns' titles and whose first
// column the lines' captions ("Ubezp. rentowe (Ubezpieczonych)"); "" for a box of no such
// table (its label is the one before it).
QString EtykietaKomorki(QWidget* strona, const QWidget* box)
{
    for (const QGridLayout* siatka : strona->findChildren<QGridLayout*>()) {
        const int i = siatka->indexOf(box);
        if (i < 0)
            continue;
        int wiersz = 0, kolumna = 0, wierszy = 0, kolumn = 0;
        siatka->getItemPosition(i, &wiersz, &kolumna, &wierszy, &kolumn);
        const auto etykieta = [siatka](int w, int k) {
            const QLayoutItem* it = siatka->itemAtPosition(w, k);
            return it ? qobject_cast<const QLabel*>(it->widget()) : nullptr;
        };
        const QLabel* naglowek = wiersz > 0 ? etykieta(0, kolumna) : nullptr;
        const QLabel* linia = etykieta(wiersz, 0);
        return naglowek && linia ? ui::PolaOkna::komorka(naglowek->text(), linia->text()) : QString();
    }
    return {};
}

} // namespace

frmListaDRA::frmListaDRA(core::AppContext& c, QWidget* parent) : QDialog(parent), ctx(c)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    setProperty(core::WlasnoscTematuPomocy, 210);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto* s0 = new StronaDRA<Ui::StronaDRA0>;
    auto* s1 = new StronaDRA<Ui::StronaDRA1>;
    auto* s2 = new StronaDRA<Ui::StronaDRA2>;
    auto* s3 = new StronaDRA<Ui::StronaDRA3>;
    auto* s4 = new StronaDRA<Ui::StronaDRA4>;
    auto* s5 = new StronaDRA<Ui::StronaDRA5>;
    strony_ = {s0, s1, s2, s3, s4, s5};
    dzial_ = {s0->ui.labDzial0, s1->ui.labDzial1, s2->ui.labDzial2,
              s3->ui.labDzial3, s4->ui.labDzial4, s5->ui.labDzial5};
    const QString tytuly[6] = {QStringLiteral("Ogólne"),
                               QStringLiteral("Ubezpieczenia (em, re)"),
                               QStringLiteral("Ubezpieczenia (ch, wy)"),
                               QStringLiteral("Świadczenia"),
                               QStringLiteral("Zestawienia składek"),
                               QStringLiteral("Konieczne dopłaty")};
    for (int i = 0; i < 6; ++i)
        ui.tabEkran->addTab(strony_[std::size_t(i)], tytuly[i]);
    chkStatusZPCH = s0->ui.chkStatusZPCH;
    chkCzyWKEDU = s0->ui.chkCzyWKEDU;
    picTermin = s0->ui.picTermin;
    picTermin->hide();

    zdarzenia_ = new ui::ZdarzeniaPol(this);
    for (const PoleDRA& p : PolaDRA) {
        if (p.pole == QLatin1String("txtInfo"))
            continue;
        QLineEdit* box = findChild<QLineEdit*>(p.pole);
        linie_[p.pole] = box;
        if (p.dlugosc > 0)
            ui::OgraniczPole(*box, p.dlugosc);
        connect(box, &QLineEdit::textChanged, this, [this] { Zmiana = true; });
        if (p.pole == QLatin1String("txtTermin"))
            zdarzenia_->przyWejsciu(box, [this] { picTermin->show(); });
        zdarzenia_->przyWejsciu(box, [box](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*box, powod); });
        if (SprawdzanyPrzyWyjsciu(p))
            zdarzenia_->przyWyjsciu(box, [box] { box->setText(CzyKwota(box->text())); });
        if (p.pole == QLatin1String("txtTermin"))
            zdarzenia_->przyWyjsciu(box, [this, box] {
                box->setText(SprawdzTermin(box->text()));
                picTermin->hide();
            });
    }
    connect(ui.txtInfo, &QPlainTextEdit::textChanged, this, [this] { Zmiana = true; });
    // the header's month and year, on the line below the declaration's own
    const std::map<QWidget*, QString> naglowek = {
        {s0->ui.txtNaglMies, ui::PolaOkna::komorka(s0->ui.Label5->text(), s0->ui.Label4->text())},
        {s0->ui.txtNaglRok, ui::PolaOkna::komorka(s0->ui.Label6->text(), s0->ui.Label4->text())}};
    for (const PoleDRA& p : PolaDRA) {
        QWidget* box = findChild<QWidget*>(p.pole);
        const auto n = naglowek.find(box);
        pola_.pole(box, p.kolumna,
                   n != naglowek.end() ? n->second
                   : p.strona >= 0     ? EtykietaKomorki(strony_[std::size_t(p.strona)], box)
                                       : QString());
    }
    pola_.pole(chkStatusZPCH, QStringLiteral("zpchr")).pole(chkCzyWKEDU, QStringLiteral("kedu"));
    for (QCheckBox* k : {chkStatusZPCH, chkCzyWKEDU})
        connect(k, &QCheckBox::toggled, this, [this] { Zmiana = true; });

    connect(ui.lstLista, &QListWidget::currentItemChanged, this, [this] { lstLista_Click(); });
    connect(ui.cmdUsun, &QPushButton::clicked, this, &frmListaDRA::cmdUsun_Click);
    connect(ui.cmdNowy, &QPushButton::clicked, this, &frmListaDRA::cmdNowy_Click);
    connect(ui.cmdPowrot, &QPushButton::clicked, this, &frmListaDRA::cmdPowrot_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmListaDRA::cmdHelp_Click);

    ui::WaitCursor klepsydra(ctx.dlg());
    OtworzZUS(ctx.db(), ctx.rs.rsZUS);
    ui.tabEkran->setCurrentIndex(0);
    Czysc();
    Wczytaj();
    Zmiana = false;
    Zaznacz(QStringLiteral("0"));
}

frmListaDRA::~frmListaDRA() { ctx.rs.rsZUS.close(); }

void frmListaDRA::done(int r)
{
    ctx.rs.rsZUS.close();
    QDialog::done(r);
}

bool frmListaDRA::SaPozycje() const { return ui.lstLista->count() > 0; }

void frmListaDRA::UstawUsun() { ui.cmdUsun->setEnabled(SaPozycje() && pokazany_.has_value()); }

void frmListaDRA::Odblokuj(bool wlacz)
{
    for (auto& [nazwa, box] : linie_)
        box->setEnabled(wlacz);
    ui.txtInfo->setEnabled(wlacz);
    chkStatusZPCH->setEnabled(wlacz);
    chkCzyWKEDU->setEnabled(wlacz);
}

void frmListaDRA::Czysc()
{
    for (QLabel* l : dzial_)
        l->clear();
    for (auto& [nazwa, box] : linie_)
        box->clear();
    ui.txtInfo->clear();
    chkStatusZPCH->setChecked(false);
    chkCzyWKEDU->setChecked(false);
    Zmiana = true;
}

void frmListaDRA::Wczytaj()
{
    QStringList etykiety;
    const bool odczytano = ui::guarded(ctx.dlg(), [&] { etykiety = EtykietyDRA(ctx.rs.rsZUS); });
    {
        const QSignalBlocker cisza(ui.lstLista);
        ui.lstLista->clear();
        if (odczytano)
            ui.lstLista->addItems(etykiety);
    }
    Odblokuj(SaPozycje());
    if (!SaPozycje())
        pokazany_.reset();
    UstawUsun();
}

void frmListaDRA::Zaznacz(const QString& etykieta)
{
    if (!SaPozycje())
        return;
    QListWidgetItem* wybrany = nullptr;
    for (int i = 0; i < ui.lstLista->count() && !wybrany; ++i)
        if (ui.lstLista->item(i)->text() == etykieta)
            wybrany = ui.lstLista->item(i);
    if (!wybrany)
        wybrany = ui.lstLista->item(ui.lstLista->count() - 1);
    {
        const QSignalBlocker cisza(ui.lstLista);
        ui.lstLista->setCurrentItem(wybrany);
    }
    lstLista_Click();
}

void frmListaDRA::PrzywrocZaznaczenie()
{
    const QList<QListWidgetItem*> items =
        pokazany_ ? ui.lstLista->findItems(EtykietaDRA(*pokazany_), Qt::MatchExactly) : QList<QListWidgetItem*>();
    ui::CofnijWybor(*ui.lstLista, items.isEmpty() ? -1 : ui.lstLista->row(items.first()));
}

void frmListaDRA::Wypisz(const QString& etykieta)
{
    ui::guarded(ctx.dlg(), [&] {
        const std::optional<KluczDRA> k = ZnajdzDRA(ctx.rs.rsZUS, etykieta);
        // asked of the file: one another desk removed since the list was read is told in the
        // register's own word and the list is read again, the declaration shown before still
        // shown
        const std::optional<KluczDRA> byl = pokazany_;
        if (k && !core::WierszListy(ctx.dlg(), *this, IstniejeDRA(ctx.db(), *k), QStringLiteral("!"), [this, byl] {
                CzytajPonownie();
                Wczytaj();
                Zaznacz(byl ? EtykietaDRA(*byl) : QString());
            }))
            return;
        const std::optional<WidokDRA> w = k ? CzytajDRA(ctx.rs.rsZUS, *k) : std::nullopt;
        if (!w) {
            pokazany_.reset();
            UstawUsun();
            ctx.dlg().critical(QStringLiteral("!"));
            return;
        }
        for (QLabel* l : dzial_)
            l->setText(w->dzial);
        for (auto& [nazwa, box] : linie_)
            box->setText(w->teksty.at(nazwa));
        chkStatusZPCH->setChecked(w->zpchr);
        chkCzyWKEDU->setChecked(w->kedu);
        ui.txtInfo->setPlainText(w->teksty.at(QStringLiteral("txtInfo")));
        pokazany_ = *k;
        Zmiana = false;
        UstawUsun();
        pola_.zapamietaj();
    });
}

core::OpisRekordu frmListaDRA::Opis(const KluczDRA& k) const
{
    return core::OpisRekordu::zEtykiet(QStringLiteral("deklaracji DRA ") + EtykietaDRA(k), pola_.etykiety());
}

WidokDRA frmListaDRA::Pola() const
{
    WidokDRA w;
    for (const auto& [nazwa, box] : linie_)
        w.teksty[nazwa] = box->text();
    w.teksty[QStringLiteral("txtInfo")] = ui.txtInfo->toPlainText();
    w.zpchr = chkStatusZPCH->isChecked();
    w.kedu = chkCzyWKEDU->isChecked();
    return w;
}

bool frmListaDRA::Wpisz()
{
    bool zapisano = false;
    return ui::guarded(ctx.dlg(), [&] { zapisano = ZapiszPokazana(); }) && zapisano;
}

bool frmListaDRA::ZapiszPokazana()
{
    if (!Zmiana || !SaPozycje() || !pokazany_)
        return true;
    const KluczDRA k = *pokazany_;
    WynikZapisu wynik;
    core::ZapiszLubPokazPlik(
        Opis(k),
        [&] {
            wynik = ZapiszDRA(ctx.rs.rsZUS, k, Pola(),
                              [this](const QString& kolumna) { return pola_.jakPokazane(kolumna); });
        },
        [&] { PokazPoOdmowie(k); });
    switch (wynik.status) {
    case Zapis::Zapisano:
        pokazany_ = wynik.klucz;
        Zmiana = false;
        return true;
    case Zapis::ZlyKlucz:
        ctx.dlg().warn(QStringLiteral("Nieprawidłowy rok, miesiąc lub numer deklaracji."));
        return false;
    case Zapis::Duplikat:
        ctx.dlg().warn(QStringLiteral("Podana pozycja jest już na liście !"));
        return false;
    case Zapis::BrakWiersza:
        pokazany_.reset();
        UstawUsun();
        return true;
    }
    return true;
}

void frmListaDRA::lstLista_Click()
{
    const QListWidgetItem* it = ui.lstLista->currentItem();
    if (!it)
        return;
    const QString etykieta = it->text();
    if (Zmiana && SaPozycje() && pokazany_) {
        if (!Wpisz()) {
            PrzywrocZaznaczenie();
            return;
        }
        Wczytaj();
        Zmiana = false;
        Zaznacz(etykieta);
        return;
    }
    Wypisz(etykieta);
}

bool frmListaDRA::Usun()
{
    if (!SaPozycje() || !pokazany_)
        return true;
    const KluczDRA k = *pokazany_;
    return ui::guarded(ctx.dlg(), [&] {
        core::ZapiszLubPokazPlik(
            Opis(k).usuwanie(), [&] { UsunDRA(ctx.rs.rsZUS, k); },
            [&] {
                PokazPoOdmowie(k);
                // the list too, as the file holds it, the declaration still chosen
                Wczytaj();
                PrzywrocZaznaczenie();
            });
    });
}

void frmListaDRA::CzytajPonownie()
{
    // the file as it is now; what a refused save set is only in the boxes
    db::Recordset& zus = ctx.rs.rsZUS;
    if (zus.hasPending())
        zus.cancelBatch();
    zus.requery();
}

void frmListaDRA::PokazPoOdmowie(const KluczDRA& k)
{
    CzytajPonownie();
    if (pola_.pokazPonownie([&] { Wypisz(EtykietaDRA(k)); }))
        Zmiana = true;
}

void frmListaDRA::cmdUsun_Click()
{
    if (!pokazany_)
        return;
    if (!ctx.dlg().ask(QStringLiteral("Czy na pewno usunąć wybraną pozycję ?")) || !Usun())
        return;
    Czysc();
    Zmiana = false;
    Wczytaj();
    pokazany_.reset();
    Zaznacz(QStringLiteral("0"));
}

void frmListaDRA::Nowy()
{
    DaneDRAIn dane;
    PokazListaDRAIn(ctx.dlg(), dane, ctx.zegar.today());
    DRAInMies = dane.DRAInMies;
    DRAInRok = dane.DRAInRok;
    DRAInNr = dane.DRAInNr;
    std::optional<QString> etykieta;
    if (!ui::guarded(ctx.dlg(), [&] { etykieta = NowyDRA(ctx, dane); }) || !etykieta)
        return;
    Wczytaj();
    Zaznacz(*etykieta);
}

void frmListaDRA::cmdNowy_Click()
{
    if (Zmiana && SaPozycje() && pokazany_) {
        if (!Wpisz()) {
            PrzywrocZaznaczenie();
            return;
        }
        // the saved declaration may carry a new label
        Wczytaj();
        PrzywrocZaznaczenie();
    }
    Nowy();
}

void frmListaDRA::cmdPowrot_Click()
{
    // a refused key keeps the window (its message said why); a failed save asks
    bool odmowa = false;
    if (!ui::MoznaZamknac(*this, ctx.dlg(),
                          [&] {
                              odmowa = !ZapiszPokazana();
                              return true;
                          })
        || odmowa) {
        PrzywrocZaznaczenie();
        return;
    }
    Zmiana = false;
    accept();
}

void frmListaDRA::cmdHelp_Click()
{
    if (ctx.oknoGlowne)
        ctx.oknoGlowne->PokazTematPomocy(210, this);
}

} // namespace zus
