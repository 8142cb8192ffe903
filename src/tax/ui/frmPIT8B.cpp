/*
 * Edits a PIT-8B record on two pages: a header page from the designer and an income table that
 * ZbudujTabele builds in code. Two change flags split the work. zmianaKwot_ marks the income
 * boxes, which WpiszDoBazy stores through WpiszDochody; zmiana_ marks a header control, whose
 * leaving applies its rule and stores through WpiszDoBazy2 and WpiszDane. Both paths end in
 * Zapisz, which replaces rekord_ only on success and otherwise sets niezapisane_. razemZaliczka_
 * is recomputed from rekord_ with Oblicz3 after each successful income store and before the
 * redisplay that follows a refusal.
 */
#include "tax/ui/frmPIT8B.h"

#include "core/AppContext.h"
#include "tax/ui/OdmowaFormularza.h"
#include "tax/Pit11.h"
#include "tax/PolaFormularza.h"
#include "tax/ui/TabelaDochodow.h"
#include "tax/ui/UkladyPIT8B.h"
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

namespace tax {

namespace {

// Nine line labels, the last being the "Razem" row; ZbudujTabele puts label l on grid row l + 1.
const char* const WierszePIT8B[] = {"1. Artystycznej, literackiej i poz...",
                                    "2. Czynności związane z pełn...",
                                    "3. Czynności biegłych, inkas...",
                                    "4. Udziały w organach stanow...",
                                    "5. Umów zlecenia i o dzieło",
                                    "6. Na podstawie kontraktu men...",
                                    "7. Praw autorskich i innych ...",
                                    "8. Innych źródeł",
                                    "Razem"};

// A null column becomes an empty string.
QString tekstPIT8B(const db::Value& v) { return v.isNull() ? QString() : v.toText(); }

} // namespace

frmPIT8B::frmPIT8B(core::AppContext& ctx, RekordPIT8B rekord, QWidget* parent)
    : QDialog(parent), ctx_(ctx), rekord_(std::move(rekord))
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    strona0.setupUi(ui.picTab_0);
    ui.picTab_0->setObjectName(QStringLiteral("picTab_0"));
    ZbudujTabele();
    DeklarujPola();

    auto* zdarzenia = new ui::ZdarzeniaPol(this);
    // the revenue rows: a change marks them, leaving a changed box stores them
    std::vector<QLineEdit*> kwoty(txtPrzychod.begin(), txtPrzychod.end() - 1);
    kwoty.insert(kwoty.end(), txtKoszt.begin(), txtKoszt.end() - 1);
    kwoty.insert(kwoty.end(), txtZaliczka.begin(), txtZaliczka.end() - 1);
    // every box of the three columns, the totals too, selects its text when entered
    for (QLineEdit* p : {txtPrzychod.back(), txtKoszt.back(), txtZaliczka.back()})
        ui::ZaznaczPrzyWejsciu(*p);
    for (QLineEdit* p : kwoty) {
        // Editable boxes select their text according to the focus reason, while the totals above
        // select theirs unconditionally.
        zdarzenia->przyWejsciu(p, [p](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*p, powod); });
        connect(p, &QLineEdit::textChanged, this, [this] {
            if (!wyswietlanie_)
                zmianaKwot_ = true;
        });
        // Leaving stores only after an edit. A failed store keeps zmianaKwot_, so the next leave
        // retries; Wyswietl clears it on success.
        zdarzenia->przyWyjsciu(p, [this] {
            if (zmianaKwot_ && WpiszDoBazy())
                Wyswietl();
        });
    }

    // the first page: a change marks it, leaving the changed control applies its rule and
    // stores the page
    auto naglowek = [this, zdarzenia](QObject* p, std::function<void()> regula, bool zDochodami = false) {
        // The handler is both registered and returned, so zmiana can remember the same callable as
        // the pending exit.
        auto wyjscie = [this, regula, zDochodami] { PrzyWyjsciuZNaglowka(regula, zDochodami); };
        zdarzenia->przyWyjsciu(p, wyjscie);
        return wyjscie;
    };
    // zmiana wraps an exit into a change slot. The last header control edited becomes
    // wyjscieNaglowka_, which ZapiszZmiany runs if focus never left it.
    auto zmiana = [this](std::function<void()> wyjscie) {
        return [this, wyjscie] {
            if (wyswietlanie_)
                return;
            zmiana_ = true;
            wyjscieNaglowka_ = wyjscie;
        };
    };
    // The year rule uses this date, captured once when the window opens.
    const QDate dzis = ctx_.zegar.today();
    auto rok =
        naglowek(strona0.txtRok, [this, dzis] { strona0.txtRok->setText(RokPoWyjsciu(strona0.txtRok->text(), dzis)); });
    connect(strona0.txtRok, &QLineEdit::textChanged, this, zmiana(rok));
    for (QLineEdit* p : {strona0.txtUS, strona0.txtImie, strona0.txtNaz})
        connect(p, &QLineEdit::textChanged, this, zmiana(naglowek(p, {})));
    // KwotaNaglowkaPoWyjsciu normalizes the header amounts on leave. Only txtTerminowa also stores
    // the income table, through zDochodami.
    for (QLineEdit* p : {strona0.txtTerminowa, strona0.txtSklUb, strona0.txtSklPobrane, strona0.txtSklOdliczone}) {
        auto wyjscie = naglowek(
            p, [p] { p->setText(KwotaNaglowkaPoWyjsciu(p->text())); }, p == strona0.txtTerminowa);
        connect(p, &QLineEdit::textChanged, this, zmiana(wyjscie));
    }
    for (QLineEdit* p : {strona0.txtRok, strona0.txtUS, strona0.txtImie, strona0.txtNaz, strona0.txtTerminowa,
                         strona0.txtSklUb, strona0.txtSklPobrane, strona0.txtSklOdliczone})
        zdarzenia->przyWejsciu(p, [p](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*p, powod); });
    {
        // Both parts of the date edit get an identical leave handler; the change slot remembers
        // the check box's one.
        ui::OptionalDateEdit* d = strona0.dtpDataWyp;
        auto wyjscie = naglowek(d->checkBox(), {});
        naglowek(d->dateEdit(), {});
        connect(d, &ui::OptionalDateEdit::changed, this, zmiana(wyjscie));
        auto pitr = naglowek(strona0.chkPITR, {});
        // clicked fires only on user interaction, not on the setChecked calls in Czysc and
        // Wyswietl.
        connect(strona0.chkPITR, &QCheckBox::clicked, this, zmiana(pitr));
    }

    connect(ui.Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // Computed before Wyswietl, so the advance total matches the loaded record.
    razemZaliczka_ = Oblicz3(rekord_);
    Wyswietl();
    ui.TabStrip1->setCurrentIndex(0);
}

void frmPIT8B::ZbudujTabele()
{
    auto* ramka = new QGroupBox(QStringLiteral("Dochody oraz pobrane zaliczki"), ui.picTab_1);
    ramka->setObjectName(QStringLiteral("Frame1"));
    auto* uklad = new QVBoxLayout(ui.picTab_1);
    uklad->addWidget(ramka);
    auto* siatka = new QGridLayout(ramka);
    siatka->addWidget(
        new QLabel(QStringLiteral("Rodzaje przychodów z niektórych rodzajów osobiście wykonywanej działalności"),
                   ramka),
        0, 0);
    const char* naglowki[] = {"Przychód", "Koszty uz. przych.", "Dochód", "Zaliczka"};
    for (int c = 0; c < 4; ++c)
        siatka->addWidget(new QLabel(QString::fromUtf8(naglowki[c]), ramka), 0, c + 1);
    auto pole = [ramka](const QString& nazwa, int i) {
        auto* p = new QLineEdit(ramka);
        p->setObjectName(nazwa + QLatin1Char('_') + QString::number(i));
        p->setAlignment(Qt::AlignRight);
        return p;
    };
    // line l: row l + 1 (0-7), 8 "Razem"
    for (int l = 0; l < 9; ++l) {
        const auto i = std::size_t(l);
        const int w = l + 1;
        siatka->addWidget(new QLabel(QString::fromUtf8(WierszePIT8B[l]), ramka), w, 0);
        txtPrzychod[i] = pole(QStringLiteral("txtPrzychod"), l);
        siatka->addWidget(txtPrzychod[i], w, 1);
        if (l == 8 || MaKoszty(l + 1)) {
            const int k = l == 8 ? 4 : l / 2;
            txtKoszt[std::size_t(k)] = pole(QStringLiteral("txtKoszt"), k);
            siatka->addWidget(txtKoszt[std::size_t(k)], w, 2);
        }
        txtDochod[i] = pole(QStringLiteral("txtDochod"), l);
        txtZaliczka[i] = pole(QStringLiteral("txtZaliczka"), l);
        siatka->addWidget(txtDochod[i], w, 3);
        siatka->addWidget(txtZaliczka[i], w, 4);
    }
    // Column 0 alone has a stretch factor, so it takes all extra width while the amount columns
    // keep their size.
    siatka->setColumnStretch(0, 1);
}

void frmPIT8B::DeklarujPola()
{
    // The contribution group's title prefixes the labels of the two contribution boxes via
    // PolaOkna::komorka.
    const QString skladki = strona0.Frame3->title();
    pola_.pole(strona0.txtRok, QStringLiteral("Rok"))
        .pole(strona0.txtUS, QStringLiteral("adresus"))
        .pole(strona0.txtImie, QStringLiteral("oswimie"))
        .pole(strona0.txtNaz, QStringLiteral("oswnaz"))
        .pole(strona0.dtpDataWyp, QStringLiteral("oswdata"))
        .pole(strona0.chkPITR, QStringLiteral("pitrtak"))
        .pole(strona0.chkPITR, QStringLiteral("pitrnie"))
        .pole(strona0.txtTerminowa, QStringLiteral("termwpl"), strona0.Label7->text())
        .pole(strona0.txtSklUb, QStringLiteral("ubemre"), strona0.Label8->text())
        .pole(strona0.txtSklPobrane, QStringLiteral("ubpob"), ui::PolaOkna::komorka(skladki, strona0.Label10->text()))
        .pole(strona0.txtSklOdliczone, QStringLiteral("ubodl"),
              ui::PolaOkna::komorka(skladki, strona0.Label11->text()));
    // the income table, as Wyswietl shows it
    const auto komorka = [this](QLineEdit* box, const QString& pole) { pola_.pole(box, pole, EtykietaKomorki(box)); };
    // Line k (1-8) uses box index k - 1 and cost slot (k - 1) / 2, the same mapping ZbudujTabele
    // used, so each declaration names a box it created.
    for (int k = 1; k <= 8; ++k) {
        const auto i = std::size_t(k - 1);
        komorka(txtPrzychod[i], PolePrzychoduPIT8B(k));
        if (MaKoszty(k))
            komorka(txtKoszt[i / 2], PoleKosztuPIT8B(k));
        komorka(txtDochod[i], PoleDochoduPIT8B(k));
        komorka(txtZaliczka[i], PoleZaliczkiPIT8B(k));
    }
}

void frmPIT8B::Czysc()
{
    // Resets every box: the current year, empty text, PIT-R unchecked and zero amounts.
    strona0.txtRok->setText(QString::number(ctx_.zegar.today().year()));
    strona0.txtUS->clear();
    strona0.txtImie->clear();
    strona0.txtNaz->clear();
    strona0.dtpDataWyp->clear();
    strona0.chkPITR->setChecked(false);
    const QString zero = PokazKwote(Currency());
    for (QLineEdit* p : {strona0.txtTerminowa, strona0.txtSklUb, strona0.txtSklPobrane, strona0.txtSklOdliczone})
        p->setText(zero);
    for (auto* kolumna : {&txtPrzychod, &txtDochod, &txtZaliczka})
        for (QLineEdit* p : *kolumna)
            p->setText(zero);
    // txtKoszt is walked in full, and Dochody reads slots 0-3, so every slot must hold a box that
    // ZbudujTabele created.
    for (QLineEdit* p : txtKoszt)
        p->setText(zero);
}

void frmPIT8B::Wyswietl()
{
    // Set before Czysc, so neither its resets nor the record's values count as edits.
    wyswietlanie_ = true;
    Czysc();
    const RekordFormularza& r = rekord_.pola;
    strona0.txtRok->setText(tekstPIT8B(r[QStringLiteral("Rok")]));
    strona0.txtUS->setText(tekstPIT8B(r[QStringLiteral("adresus")]));
    auto pokaz = [&r](QLineEdit* p, const QString& pole) { p->setText(PokazKwote(Kwota(r, pole))); };
    pokaz(strona0.txtTerminowa, QStringLiteral("termwpl"));
    pokaz(strona0.txtSklUb, QStringLiteral("ubemre"));
    pokaz(strona0.txtSklPobrane, QStringLiteral("ubpob"));
    pokaz(strona0.txtSklOdliczone, QStringLiteral("ubodl"));
    // Markers are compared case-sensitively with lowercase "x". pitrnie is applied last, so a
    // record with both marked shows unchecked, and neither marked leaves Czysc's unchecked state.
    if (tekstPIT8B(r[QStringLiteral("pitrtak")]) == QLatin1String("x"))
        strona0.chkPITR->setChecked(true);
    if (tekstPIT8B(r[QStringLiteral("pitrnie")]) == QLatin1String("x"))
        strona0.chkPITR->setChecked(false);
    strona0.txtImie->setText(tekstPIT8B(r[QStringLiteral("oswimie")]));
    strona0.txtNaz->setText(tekstPIT8B(r[QStringLiteral("oswnaz")]));
    strona0.dtpDataWyp->setDate(r[QStringLiteral("oswdata")].toDate());
    for (int k = 1; k <= 8; ++k) {
        const auto i = std::size_t(k - 1);
        pokaz(txtPrzychod[i], PolePrzychoduPIT8B(k));
        if (MaKoszty(k))
            pokaz(txtKoszt[i / 2], PoleKosztuPIT8B(k));
        pokaz(txtDochod[i], PoleDochoduPIT8B(k));
        pokaz(txtZaliczka[i], PoleZaliczkiPIT8B(k));
    }
    // The totals come from the record through RazemKolumn, not from the boxes.
    const RazemPIT8B razem = RazemKolumn(rekord_);
    txtPrzychod[8]->setText(PokazKwote(razem.przychod));
    txtKoszt[4]->setText(PokazKwote(razem.koszt));
    txtDochod[8]->setText(PokazKwote(razem.dochod));
    txtZaliczka[8]->setText(PokazKwote(razem.zaliczka));
    // Only the income flag is reset; a pending header change in zmiana_ survives a redisplay.
    zmianaKwot_ = false;
    wyswietlanie_ = false;
    // what a save of the boxes as shown writes: a box left so is never the cause of a refusal
    ZapamietajPokazane(rekord_, [this](RekordRoboczy& r) {
        WpiszDochody(r, Dochody());
        WpiszDane(r, Dane());
    });
    pola_.zapamietaj();
}

void frmPIT8B::ZapiszRekord(RekordRoboczy& r)
{
    ZapiszFormularz(
        ctx_.db(), pola_, QStringLiteral("PIT-8B"), QStringLiteral("PIT8B"), rekord_,
        [&] { ZapiszPIT8B(ctx_.db(), r); },
        [this] {
            // Recomputed before Wyswietl, so razemZaliczka_ follows the record shown after a
            // refusal.
            razemZaliczka_ = Oblicz3(rekord_);
            Wyswietl();
        },
        [] {});
}

bool frmPIT8B::Zapisz(RekordPIT8B nowy)
{
    // On failure rekord_ is unchanged, and niezapisane_ lets done offer to store again.
    if (!ui::guarded(ctx_.dlg(), [&] { ZapiszRekord(nowy); })) {
        niezapisane_ = true;
        return false;
    }
    rekord_ = std::move(nowy);
    return true;
}

bool frmPIT8B::WpiszDoBazy()
{
    // Only the income columns are written into the copy; the header columns keep their stored
    // values.
    RekordPIT8B nowy = rekord_;
    WpiszDochody(nowy, Dochody());
    if (!Zapisz(std::move(nowy)))
        return false;
    // Recomputed only after a successful income store, from the record now in rekord_.
    razemZaliczka_ = Oblicz3(rekord_);
    return true;
}

TekstyDochodowPIT8B frmPIT8B::Dochody() const
{
    TekstyDochodowPIT8B t;
    for (std::size_t i = 0; i < 8; ++i) {
        t.przychod[i] = txtPrzychod[i]->text();
        t.zaliczka[i] = txtZaliczka[i]->text();
    }
    for (std::size_t i = 0; i < 4; ++i)
        t.koszt[i] = txtKoszt[i]->text();
    return t;
}

bool frmPIT8B::WpiszDoBazy2()
{
    RekordPIT8B nowy = rekord_;
    // Header store; razemZaliczka_ is not recomputed here because no income column is written.
    WpiszDane(nowy, Dane());
    return Zapisz(std::move(nowy));
}

StronaDanychPIT8B frmPIT8B::Dane() const
{
    StronaDanychPIT8B s;
    s.rok = RokPola(strona0.txtRok->text(), ctx_.zegar.today());
    s.us = strona0.txtUS->text();
    s.imie = strona0.txtImie->text();
    s.nazw = strona0.txtNaz->text();
    // An unchecked date leaves dataWyp unset.
    if (strona0.dtpDataWyp->hasDate())
        s.dataWyp = strona0.dtpDataWyp->date();
    s.pitr = strona0.chkPITR->isChecked();
    s.terminowa = strona0.txtTerminowa->text();
    s.sklUb = strona0.txtSklUb->text();
    s.sklPobrane = strona0.txtSklPobrane->text();
    s.sklOdliczone = strona0.txtSklOdliczone->text();
    return s;
}

void frmPIT8B::PrzyWyjsciuZNaglowka(const std::function<void()>& regula, bool zDochodami)
{
    if (!zmiana_)
        return;
    if (regula) {
        wyswietlanie_ = true; // the rule's rewrite is no new change
        regula();
        wyswietlanie_ = false;
    }
    // The header is stored first, and for txtTerminowa the income table follows. Either failure
    // returns with zmiana_ and wyjscieNaglowka_ kept, so the next leave or ZapiszZmiany retries.
    if (!WpiszDoBazy2())
        return;
    if (zDochodami && !WpiszDoBazy())
        return;
    // Cleared only when every store succeeded.
    zmiana_ = false;
    wyjscieNaglowka_ = {};
}

bool frmPIT8B::ZapiszZmiany()
{
    // Runs the pending header exit as if focus had left the last changed control.
    if (zmiana_ && wyjscieNaglowka_)
        wyjscieNaglowka_();
    if (zmianaKwot_) {
        if (!WpiszDoBazy())
            return false;
        Wyswietl();
    }
    // True only when no header change remains pending, i.e. its store succeeded or none was made.
    return !zmiana_;
}

void frmPIT8B::Command3_Click()
{
    // an edit whose box still has the focus is stored as leaving it would store it
    if (!ZapiszZmiany() || !ui::guarded(ctx_.dlg(), [&] { ZapiszRekord(rekord_); }))
        return;
    // Reached only after ZapiszZmiany and the store of rekord_ both succeed; ZapiszZmiany is false
    // while a header store still fails.
    DrukujPIT8B(ctx_);
}

// niezapisane_ is set only by a failed Zapisz, so without one the window closes at once. With one
// and pending edits, MoznaZamknac decides and retries through ZapiszZmiany.
void frmPIT8B::done(int r)
{
    // closing stores nothing of its own, but edits whose store failed are stored again
    if (niezapisane_ && (zmiana_ || zmianaKwot_)
        && !ui::MoznaZamknac(*this, ctx_.dlg(), [this] { return ZapiszZmiany(); }))
        return;
    niezapisane_ = false;
    QDialog::done(r);
}

} // namespace tax
