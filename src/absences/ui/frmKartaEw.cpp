#include "absences/ui/frmKartaEw.h"

#include "absences/KartaEw.h"
#include "absences/ui/UkladKartyEw.h"
#include "common/Format.h"
#include "core/AppContext.h"
#include "core/ReportData.h"
#include "core/TabeleRobocze.h"
#include "core/UslugiDruku.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZaznaczTekst.h"
#include "ui/KlawiszeOkna.h"

#include <QLineEdit>

namespace absences {

namespace {

QString nazwa(const char* n, int k) { return QStringLiteral("%1_%2").arg(QString::fromLatin1(n)).arg(k); }

} // namespace

frmKartaEw::frmKartaEw(core::AppContext& c, int KartaPrc, int KartaRok, bool KartaZDniWolnych, QWidget* parent)
    : QDialog(parent), ctx(c), prc_(KartaPrc)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    const auto zmiana = [this](bool& flaga) {
        return [this, &flaga] {
            if (!wypelnianie_)
                flaga = true;
        };
    };
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        zdarzenia_.przyWejsciu(e, [e](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*e, powod); });
        if (e->isReadOnly())
            continue;
        const bool ilosc = e->objectName().startsWith(QLatin1String("txtIlosc_"));
        connect(e, &QLineEdit::textChanged, this, zmiana(ilosc ? ZmianaMiesiaca : ZmianaKarty));
    }
    for (QLineEdit* e : ilosci())
        zdarzenia_.przyWyjsciu(e, [e] { e->setText(IloscPoWyjsciu(e->text())); });
    for (QLineEdit* e : {ui.txtUrlPrzys, ui.txtUrlWyk, ui.txtUrlPoz})
        zdarzenia_.przyWyjsciu(e, [e] { e->setText(UrlopPoWyjsciu(e->text())); });
    for (int k = 0; k < 3; ++k) {
        QLineEdit* e = pole(nazwa("txtOddnia", k));
        zdarzenia_.przyWyjsciu(e, [e] { e->setText(OddniaPoWyjsciu(e->text())); });
    }
    connect(ui.cmdNastepny, &QPushButton::clicked, this, [this] { Pokaz(1); });
    connect(ui.cmdPoprzedni, &QPushButton::clicked, this, [this] { Pokaz(-1); });
    connect(ui.cmdDrukuj, &QPushButton::clicked, this, &frmKartaEw::cmdDrukuj_Click);
    connect(ui.cmdZamknij, &QPushButton::clicked, this, &QDialog::reject);

    // the card is built, edited and printed in this desk's own work tables
    ui::guarded(ctx.dlg(), [&] {
        core::PrzygotujTabeleRobocze(ctx.db());
        WypelnijKarte(ctx.db(), ctx.stale, KartaPrc, KartaRok, KartaZDniWolnych);
    });
    Czysc();
    Wypisz();
    MiesiacKarty = 1;
    WypiszMies(1);
}

QLineEdit* frmKartaEw::pole(const QString& n) const { return findChild<QLineEdit*>(n); }

std::array<QLineEdit*, 12> frmKartaEw::ilosci() const
{
    std::array<QLineEdit*, 12> t{};
    for (int k = 0; k < 12; ++k)
        t[std::size_t(k)] = pole(nazwa("txtIlosc", k));
    return t;
}

void frmKartaEw::Czysc()
{
    wypelnianie_ = true;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    wypelnianie_ = false;
}

void frmKartaEw::Wypisz()
{
    std::optional<NaglowekKartyEw> n;
    if (!ui::guarded(ctx.dlg(), [&] { n = CzytajNaglowekKarty(ctx.db()); }) || !n)
        return;
    wypelnianie_ = true;
    ui.txtNr->setText(QString::number(n->prcId));
    ui.txtNaz->setText(n->naz);
    ui.txtImie->setText(n->imie);
    ui.txtRok->setText(QString::number(n->rok));
    ui.txtZnak->setText(n->znakakt);
    for (int k = 0; k < 3; ++k) {
        const auto& od = n->oddnia[std::size_t(k)];
        pole(nazwa("txtOddnia", k))->setText(od ? conv::formatDate(*od) : QString());
        pole(nazwa("txtSymbol", k))->setText(n->nazwa[std::size_t(k)]);
    }
    for (int k = 0; k < 12; ++k)
        pole(nazwa("txtNazwa", k))->setText(n->tytuly[std::size_t(k)]);
    ui.txtUrlPrzys->setText(QString::number(n->uwyprzys));
    ui.txtUrlWyk->setText(QString::number(n->uwywyk));
    ui.txtUrlPoz->setText(QString::number(n->uwypoz));
    ui.txtUwagi->setText(n->uwagi);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        ui::PokazPoczatek(*e);
    wypelnianie_ = false;
    ZmianaKarty = false;
}

void frmKartaEw::WypiszMies(int mies)
{
    std::optional<IlosciMiesiaca> n;
    if (!ui::guarded(ctx.dlg(), [&] { n = CzytajMiesiacKarty(ctx.db(), prc_, mies); }) || !n)
        return;
    pokazanyMiesiac_ = mies;
    wypelnianie_ = true;
    const auto boxy = ilosci();
    for (std::size_t k = 0; k < 12; ++k)
        boxy[k]->setText(TekstIlosci((*n)[k]));
    ui.labMies->setText(conv::monthName(mies));
    wypelnianie_ = false;
    ZmianaMiesiaca = false;
}

bool frmKartaEw::Wpisz()
{
    NaglowekKartyEw n;
    n.prcId = prc_;
    n.znakakt = ui.txtZnak->text();
    for (int k = 0; k < 3; ++k) {
        n.oddnia[std::size_t(k)] = conv::parseDate(pole(nazwa("txtOddnia", k))->text());
        n.nazwa[std::size_t(k)] = pole(nazwa("txtSymbol", k))->text();
    }
    for (int k = 0; k < 12; ++k)
        n.tytuly[std::size_t(k)] = pole(nazwa("txtNazwa", k))->text();
    n.uwagi = ui.txtUwagi->text();
    n.uwyprzys = UrlopDoZapisu(ui.txtUrlPrzys->text());
    n.uwywyk = UrlopDoZapisu(ui.txtUrlWyk->text());
    n.uwypoz = UrlopDoZapisu(ui.txtUrlPoz->text());
    if (!ui::guarded(ctx.dlg(), [&] { ZapiszNaglowekKarty(ctx.db(), n); }))
        return false;
    ZmianaKarty = false;
    return true;
}

bool frmKartaEw::WpiszMies()
{
    if (!pokazanyMiesiac_)
        return true;
    IlosciMiesiaca n{};
    const auto boxy = ilosci();
    for (std::size_t k = 0; k < 12; ++k)
        n[k] = IloscDoZapisu(boxy[k]->text());
    if (!ui::guarded(ctx.dlg(), [&] { ZapiszMiesiacKarty(ctx.db(), prc_, *pokazanyMiesiac_, n); }))
        return false;
    ZmianaMiesiaca = false;
    return true;
}

void frmKartaEw::Pokaz(int krok)
{
    // counts that could not be stored keep their month shown
    if (ZmianaMiesiaca && !WpiszMies())
        return;
    MiesiacKarty = MiesiacObok(MiesiacKarty, krok);
    WypiszMies(MiesiacKarty);
}

void frmKartaEw::cmdDrukuj_Click()
{
    // the printout reads the stored card: nothing is printed while an edit is not stored
    if ((ZmianaMiesiaca && !WpiszMies()) || (ZmianaKarty && !Wpisz()))
        return;
    DrukujKarteEw(ctx);
}

void PokazKarteEw(core::AppContext& ctx, int KartaPrc, int KartaRok, bool KartaZDniWolnych)
{
    frmKartaEw okno(ctx, KartaPrc, KartaRok, KartaZDniWolnych);
    ctx.dlg().exec(okno);
}

void DrukujKarteEw(core::AppContext& ctx)
{
    ui::guarded(ctx.dlg(), [&] {
        core::UslugiDruku druk(ctx);
        core::printCommands(ctx.de(), ctx.stale, druk.uslugi, report::PrintGroup::Others,
                            {{.command = QStringLiteral("KARTAEW"),
                              .startUp = [] { return std::optional(report::ReportRun(dtrKartaEw())); }}},
                            QStringLiteral("Drukować kartę ewidencji obecności pracownika ?"));
    });
}

} // namespace absences
