#include "tax/ui/frmPIT11.h"

#include "core/AppContext.h"
#include "tax/ui/OdmowaFormularza.h"
#include "core/OknoGlowne.h"
#include "tax/PolaFormularza.h"
#include "tax/ui/TabelaDochodow.h"
#include "tax/ui/UkladyPIT11.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZaznaczTekst.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/KlawiszeOkna.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tax {

namespace {

QString tekst(const db::Value& v) { return v.isNull() ? QString() : v.toText(); }

std::optional<QDate> dataPola(const ui::OptionalDateEdit& d)
{
    return d.hasDate() ? std::optional(d.date()) : std::nullopt;
}

} // namespace

const std::vector<const char*> LinieDochodowPIT11 = {"1. Wynagrodzenie...",
                                                     "",
                                                     "2. Dniówki obrachunkowe...",
                                                     "3. Emerytury - renty krajowe",
                                                     "4. Emerytury - renty zagraniczne",
                                                     "5. Zasiłki pieniężne z ub. społ...",
                                                     "6. Należności za pracę wypłac...",
                                                     "7. Świadczenia wypłaconw z ...",
                                                     "8. Przychody z niektórych rodz...",
                                                     "9. Prawa autorskie i inne prawa...",
                                                     "10. Inne źródła",
                                                     "Razem"};

int KosztLiniiPIT11(int linia)
{
    return linia <= 1 ? linia : linia >= 8 && linia <= 10 ? linia - 6 : linia == 11 ? 5 : -1;
}

frmPIT11::frmPIT11(core::AppContext& ctx, RekordPIT11 rekord, QWidget* parent)
    : QDialog(parent), ctx_(ctx), rekord_(std::move(rekord))
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    strona0.setupUi(ui.picTab_0);
    ui.picTab_0->setObjectName(QStringLiteral("picTab_0"));
    optKoszt = {strona0.optKoszt_0, strona0.optKoszt_1, strona0.optKoszt_2};
    ZbudujTabele();
    DeklarujPola();
    setProperty(core::WlasnoscTematuPomocy, 240);

    auto* zdarzenia = new ui::ZdarzeniaPol(this);
    // the income table: a change marks it, leaving a changed box saves it
    std::vector<QLineEdit*> kwoty(txtPrzychod.begin(), txtPrzychod.end() - 1);
    kwoty.insert(kwoty.end(), txtKoszt.begin(), txtKoszt.end() - 1);
    kwoty.insert(kwoty.end(), txtZaliczka.begin(), txtZaliczka.end() - 1);
    // every box of the three columns, the totals too, selects its text when entered
    for (QLineEdit* p : {txtPrzychod.back(), txtKoszt.back(), txtZaliczka.back()})
        if (p)
            ui::ZaznaczPrzyWejsciu(*p);
    for (QLineEdit* p : kwoty) {
        if (!p)
            continue;
        ui::ZaznaczPrzyWejsciu(*p);
        connect(p, &QLineEdit::textChanged, this, [this] { zmianaKwot_ = true; });
        zdarzenia->przyWyjsciu(p, [this] {
            if (zmianaKwot_)
                WpiszDoBazy();
        });
    }
    // the first page: a change marks it, leaving a control after a change takes it in
    auto wyjscie = [this, zdarzenia](QObject* p) {
        zdarzenia->przyWyjsciu(p, [this] {
            if (zmiana_) {
                WpiszDoBazy2();
                zmiana_ = false;
            }
        });
    };
    for (ui::OptionalDateEdit* d : {strona0.dtpPracaOd, strona0.dtpPracaDo, strona0.dtpDataWyp}) {
        connect(d, &ui::OptionalDateEdit::changed, this, [this] { UstawZmiane(); });
        wyjscie(d->checkBox());
        wyjscie(d->dateEdit());
    }
    connect(strona0.txtUS, &QPlainTextEdit::textChanged, this, [this] { UstawZmiane(); });
    wyjscie(strona0.txtUS);
    for (QLineEdit* p :
         {strona0.txtImie, strona0.txtNaz, strona0.txtSklUb, strona0.txtSklPobrane, strona0.txtSklOdliczone}) {
        connect(p, &QLineEdit::textChanged, this, [this] { UstawZmiane(); });
        wyjscie(p);
    }
    for (QLineEdit* p : {strona0.txtSklUb, strona0.txtSklPobrane, strona0.txtSklOdliczone})
        ui::ZaznaczPrzyWejsciu(*p);
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{optKoszt[0], optKoszt[1], optKoszt[2], strona0.chkPITR}) {
        connect(b, &QAbstractButton::clicked, this, [this] { UstawZmiane(); });
        wyjscie(b);
    }

    connect(ui.Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] {
        if (ctx_.oknoGlowne)
            ctx_.oknoGlowne->PokazTematPomocy(240, this);
    });

    Wyswietl();
    ui.TabStrip1->setCurrentIndex(0);
}

void frmPIT11::ZbudujTabele()
{
    const TabelaDochodow t = ZbudujTabeleDochodow(*ui.picTab_1, LinieDochodowPIT11, KosztLiniiPIT11);
    std::copy(t.przychod.begin(), t.przychod.end(), txtPrzychod.begin());
    std::copy(t.koszt.begin(), t.koszt.end(), txtKoszt.begin());
    std::copy(t.dochod.begin(), t.dochod.end(), txtDochod.begin());
    std::copy(t.zaliczka.begin(), t.zaliczka.end(), txtZaliczka.begin());
}

void frmPIT11::DeklarujPola()
{
    pola_.pole(strona0.dtpPracaOd, QStringLiteral("od_d"))
        .pole(strona0.dtpPracaDo, QStringLiteral("do_d"))
        .pole(strona0.dtpDataWyp, QStringLiteral("data_wyp"), strona0.Label7->text())
        .pole(strona0.txtUS, QStringLiteral("us"), strona0.Label3->text())
        .pole(strona0.txtImie, QStringLiteral("Imie"))
        .pole(strona0.txtNaz, QStringLiteral("Nazw"))
        .pole(strona0.chkPITR, QStringLiteral("pitrtak"))
        .pole(strona0.chkPITR, QStringLiteral("pitrnie"))
        .pole(strona0.txtSklUb, QStringLiteral("Skladki"), strona0.Label8->text())
        .pole(strona0.txtSklPobrane, QStringLiteral("skl_pob"),
              ui::PolaOkna::komorka(strona0.fraSkladki->title(), strona0.Label10->text()))
        .pole(strona0.txtSklOdliczone, QStringLiteral("skl_odl"),
              ui::PolaOkna::komorka(strona0.fraSkladki->title(), strona0.Label11->text()));
    for (int i = 0; i < 3; ++i)
        pola_.pole(optKoszt[std::size_t(i)], QStringLiteral("kuz%1").arg(i + 1), strona0.fraKoszt->title());
    // the income table, as Wyswietl shows it
    const auto komorka = [this](QLineEdit* box, const QString& pole) { pola_.pole(box, pole, EtykietaKomorki(box)); };
    komorka(txtPrzychod[1], QStringLiteral("przy_1a"));
    komorka(txtKoszt[1], QStringLiteral("kup_1a"));
    komorka(txtKoszt[0], PoleKosztu(1));
    for (int k = 1; k <= 10; ++k) {
        komorka(txtPrzychod[std::size_t(k == 1 ? 0 : k)], PolePrzychodu(k));
        if (k >= 8)
            komorka(txtKoszt[std::size_t(k - 6)], PoleKosztu(k));
        komorka(txtDochod[std::size_t(k - 1)], PoleDochodu(k));
        komorka(txtZaliczka[std::size_t(k - 1)], PoleZaliczki(k));
    }
}

void frmPIT11::UstawZmiane()
{
    if (!wyswietlanie_)
        zmiana_ = true;
}

void frmPIT11::Czysc()
{
    for (ui::OptionalDateEdit* d : {strona0.dtpPracaOd, strona0.dtpPracaDo, strona0.dtpDataWyp})
        d->clear();
    strona0.txtUS->clear();
    strona0.txtImie->clear();
    strona0.txtNaz->clear();
    for (QRadioButton* o : optKoszt) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    strona0.chkPITR->setChecked(false);
    const QString zero = PokazKwote(Currency());
    for (QLineEdit* p : {strona0.txtSklUb, strona0.txtSklPobrane, strona0.txtSklOdliczone})
        p->setText(zero);
    for (QLineEdit* p : txtPrzychod)
        p->setText(zero);
    for (QLineEdit* p : txtKoszt)
        p->setText(zero);
    for (QLineEdit* p : txtDochod)
        p->setText(zero);
    for (QLineEdit* p : txtZaliczka)
        p->setText(zero);
}

void frmPIT11::Wyswietl()
{
    wyswietlanie_ = true;
    Czysc();
    const RekordFormularza& r = rekord_.pola;
    strona0.dtpPracaOd->setDate(r[QStringLiteral("od_d")].toDate());
    strona0.dtpPracaDo->setDate(r[QStringLiteral("do_d")].toDate());
    strona0.dtpDataWyp->setDate(r[QStringLiteral("data_wyp")].toDate());
    strona0.txtUS->setPlainText(tekst(r[QStringLiteral("us")]));
    strona0.txtImie->setText(tekst(r[QStringLiteral("Imie")]));
    strona0.txtNaz->setText(tekst(r[QStringLiteral("Nazw")]));
    for (int i = 0; i < 3; ++i)
        if (tekst(r[QStringLiteral("kuz%1").arg(i + 1)]) == QLatin1String("x"))
            optKoszt[std::size_t(i)]->setChecked(true);
    if (tekst(r[QStringLiteral("pitrtak")]) == QLatin1String("x"))
        strona0.chkPITR->setChecked(true);
    if (tekst(r[QStringLiteral("pitrnie")]) == QLatin1String("x"))
        strona0.chkPITR->setChecked(false);
    auto pokaz = [&r](QLineEdit* p, const QString& pole) { p->setText(PokazKwote(Kwota(r, pole))); };
    pokaz(strona0.txtSklUb, QStringLiteral("Skladki"));
    pokaz(strona0.txtSklPobrane, QStringLiteral("skl_pob"));
    pokaz(strona0.txtSklOdliczone, QStringLiteral("skl_odl"));
    pokaz(txtPrzychod[0], PolePrzychodu(1));
    pokaz(txtKoszt[0], PoleKosztu(1));
    pokaz(txtPrzychod[1], QStringLiteral("przy_1a"));
    pokaz(txtKoszt[1], QStringLiteral("kup_1a"));
    for (int k = 1; k <= 10; ++k) {
        if (k >= 2)
            pokaz(txtPrzychod[std::size_t(k)], PolePrzychodu(k));
        if (k >= 8)
            pokaz(txtKoszt[std::size_t(k - 6)], PoleKosztu(k));
        pokaz(txtDochod[std::size_t(k - 1)], PoleDochodu(k));
        pokaz(txtZaliczka[std::size_t(k - 1)], PoleZaliczki(k));
    }
    const RazemPIT11 razem = Oblicz3(r);
    txtPrzychod[11]->setText(PokazKwote(razem.przychod));
    txtKoszt[5]->setText(PokazKwote(razem.koszt));
    txtDochod[10]->setText(PokazKwote(razem.dochod));
    txtZaliczka[10]->setText(PokazKwote(razem.zaliczka));
    zmianaKwot_ = false;
    wyswietlanie_ = false;
    // what a save of the boxes as shown writes: a box left so is never the cause of a refusal
    ZapamietajPokazane(rekord_, [this](RekordRoboczy& r) {
        WpiszDochody(r.pola, Dochody());
        WpiszDane(r.pola, Dane());
    });
    pola_.zapamietaj();
}

void frmPIT11::ZapiszRekord(const RekordRoboczy& r)
{
    ZapiszFormularz(
        ctx_.db(), pola_, QStringLiteral("PIT-11"), QStringLiteral("PIT11"), rekord_,
        [&] { ZapiszPIT11(ctx_.db(), r); }, [this] { Wyswietl(); }, [this] { WpiszDoBazy2(); });
}

bool frmPIT11::WpiszDoBazy()
{
    RekordPIT11 nowy = rekord_;
    WpiszDochody(nowy.pola, Dochody());
    if (!ui::guarded(ctx_.dlg(), [&] { ZapiszRekord(nowy); })) {
        niezapisane_ = true;
        return false;
    }
    niezapisane_ = false;
    rekord_ = std::move(nowy);
    Wyswietl();
    return true;
}

TekstyDochodow frmPIT11::Dochody() const
{
    TekstyDochodow t;
    for (std::size_t i = 0; i < t.przychod.size(); ++i)
        t.przychod[i] = txtPrzychod[i]->text();
    for (std::size_t i = 0; i < t.koszt.size(); ++i)
        if (txtKoszt[i])
            t.koszt[i] = txtKoszt[i]->text();
    for (std::size_t i = 0; i < t.zaliczka.size(); ++i)
        t.zaliczka[i] = txtZaliczka[i]->text();
    return t;
}

void frmPIT11::WpiszDoBazy2() { WpiszDane(rekord_.pola, Dane()); }

StronaDanychPIT11 frmPIT11::Dane() const
{
    StronaDanychPIT11 s;
    s.od = dataPola(*strona0.dtpPracaOd);
    s.do_ = dataPola(*strona0.dtpPracaDo);
    s.dataWyp = dataPola(*strona0.dtpDataWyp);
    s.us = strona0.txtUS->toPlainText();
    s.imie = strona0.txtImie->text();
    s.nazw = strona0.txtNaz->text();
    for (int i = 0; i < 3; ++i)
        if (optKoszt[std::size_t(i)]->isChecked())
            s.koszt = i;
    s.pitr = strona0.chkPITR->isChecked();
    s.sklUb = strona0.txtSklUb->text();
    s.sklPobrane = strona0.txtSklPobrane->text();
    s.sklOdliczone = strona0.txtSklOdliczone->text();
    return s;
}

void frmPIT11::Command3_Click()
{
    // a first-page edit not yet taken in (the focus still in its box) counts too
    if (zmiana_) {
        WpiszDoBazy2();
        zmiana_ = false;
    }
    // an income table that could not be stored is stored first
    if (niezapisane_ && zmianaKwot_ && !WpiszDoBazy())
        return;
    if (!ui::guarded(ctx_.dlg(), [&] { ZapiszRekord(rekord_); }))
        return;
    DrukujPIT11(ctx_);
}

void frmPIT11::done(int r)
{
    if (niezapisane_ && zmianaKwot_ && !ui::MoznaZamknac(*this, ctx_.dlg(), [this] { return WpiszDoBazy(); }))
        return;
    niezapisane_ = false;
    QDialog::done(r);
}

} // namespace tax
