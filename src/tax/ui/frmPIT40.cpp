/*
 * Edits the PIT-40 working record on four pages. The constructor builds the income table, records
 * in pola_ which box maps to which record column, wires focus-leave handlers and calls Wyswietl,
 * which fills every box from rekord_ and from the settings in ctx_.stale. Typing sets zmiana_
 * unless wyswietlanie_ is up; leaving a box then runs WpiszDoBazy. WpiszDoBazy writes the boxes
 * into a copy of the record, stores it through ZapiszRekord, and only on success replaces rekord_
 * and redisplays. wyliczane_ collects the columns the next store must compute, and every
 * successful store or recalculation empties it.
 */
#include "tax/ui/frmPIT40.h"

#include "config/PolaStalych.h"
#include "config/Wzory.h"
#include "core/AppContext.h"
#include "tax/ui/OdmowaFormularza.h"
#include "tax/PolaFormularza.h"
#include "tax/ui/TabelaDochodow.h"
#include "tax/ui/UkladyPIT40.h"
#include "ui/Dialogs.h"
#include "ui/EtykietaPola.h"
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

// Labels of the income table's ten lines. Index 1 is an empty label and the last is "Razem",
// matching txtPrzychod's ten boxes, whose element 9 is the total.
const char* const Wiersze[] = {"1. Wynagrodzenie...",
                               "",
                               "2. Dniówki obrachunkowe...",
                               "3. Emerytury - renty zagraniczne",
                               "4. Zasiłki pieniężne z ub. społ...",
                               "5. Należności za pracę przypad...",
                               "6. Działalność wykonywana os...",
                               "7. Prawa autorskie i inne prawa...",
                               "8. Inne źródła",
                               "Razem"};

// Warning that cmdDrukuj_Click shows instead of printing while obliczony_ is false.
const QString Niepoliczony = QStringLiteral("Podatek nie został obliczony: popraw wzór podatku na stronie Ustawienia "
                                            "do PIT-40 i naciśnij Przelicz.");
// Warning from SprawdzWzor when WzorPodatku rejects a typed formula; the box then reverts to the
// formula in use.
const QString ZaDlugiWzor = QStringLiteral("Wzór podatku może mieć najwyżej 60 znaków.");

// A null column becomes an empty string, so an absent value shows as an empty box.
QString tekstPIT40(const db::Value& v) { return v.isNull() ? QString() : v.toText(); }

// An unchecked date edit gives std::nullopt rather than the date it still holds.
std::optional<QDate> dataPolaPIT40(const ui::OptionalDateEdit& d)
{
    return d.hasDate() ? std::optional(d.date()) : std::nullopt;
}

// The file's table of the settings.
const QString TabelaUstawien = QStringLiteral("KON");

// The settings table of the report connection, open.
db::Recordset& rsKON(core::AppContext& ctx)
{
    // requireOpen on the KON command runs first, so rsKON is open before ZapiszPIT40 or
    // ZapiszUstawieniaPIT40 use it.
    ctx.de().command(QStringLiteral("KON")).requireOpen();
    return ctx.de().rsKON;
}

// A null column clears the edit, leaving it without a date, instead of converting null to a date.
void pokazDate(ui::OptionalDateEdit& d, const db::Value& v)
{
    if (v.isNull())
        d.clear();
    else
        d.setDate(v.toDate());
}

} // namespace

// Only rekord_ and obliczony_ are taken from wynik; the record is moved in, so the caller's
// wynik.rekord is left moved-from.
frmPIT40::frmPIT40(core::AppContext& ctx, config::Wzory& wzory, const OkresPIT40& okres, DanePIT40 dane,
                   WynikPIT40 wynik, QWidget* parent)
    : QDialog(parent), ctx_(ctx), wzory_(wzory), okres_(okres), dane_(std::move(dane)),
      rekord_(std::move(wynik.rekord)), obliczony_(wynik.obliczony)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    strona0.setupUi(ui.picTab_0);
    strona2.setupUi(ui.picTab_2);
    strona3.setupUi(ui.picTab_3);
    ui.picTab_0->setObjectName(QStringLiteral("picTab_0"));
    ui.picTab_2->setObjectName(QStringLiteral("picTab_2"));
    ui.picTab_3->setObjectName(QStringLiteral("picTab_3"));
    // These arrays let later loops address the cost options, deduction numbers and formula boxes
    // by position. OpisUstawien and SprawdzWzor rely on txtWzoryGrp index i being group i+1
    // (settings 551-553, WzorPodatkuG1-G3).
    optKoszt = {strona0.optKoszt_0, strona0.optKoszt_1, strona0.optKoszt_2, strona0.optKoszt_3, strona0.optKoszt_4};
    txtNrPotr = {strona3.txtNrPotr_0, strona3.txtNrPotr_1, strona3.txtNrPotr_2, strona3.txtNrPotr_3};
    txtWzoryGrp = {strona3.txtWzoryGrp_0, strona3.txtWzoryGrp_1, strona3.txtWzoryGrp_2};
    // ZbudujTabele must run before DeklarujPola and the handlers below, because they read the
    // txtPrzychod, txtKoszt, txtDochod and txtZaliczka arrays it fills.
    ZbudujTabele();
    DeklarujPola();
    for (ui::OptionalDateEdit* d : {strona0.dtpDataRoz, strona2.dtpDataZwrotu})
        d->dateEdit()->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));

    auto* zdarzenia = new ui::ZdarzeniaPol(this);
    // Shared change slot: while Wyswietl fills the boxes, wyswietlanie_ is set, so its setText
    // calls do not count as edits.
    auto zmiana = [this] {
        if (!wyswietlanie_)
            zmiana_ = true;
    };
    // the amount boxes: a change marks the window, leaving it after a change stores
    std::vector<QLineEdit*> kwoty(txtPrzychod.begin(), txtPrzychod.end() - 1);
    // Each column drops its last element, the read-only "Razem" box. txtDochod is skipped entirely
    // because ZbudujTabele makes all of it read-only.
    kwoty.insert(kwoty.end(), txtKoszt.begin(), txtKoszt.end() - 1);
    kwoty.insert(kwoty.end(), txtZaliczka.begin(), txtZaliczka.end() - 1);
    for (QLineEdit* p :
         {strona2.txtG2_72, strona2.txtG2_73, strona2.txtH_76, strona2.txtH_78, strona2.txtJ_83, strona2.txtJ_84})
        kwoty.push_back(p);
    for (QLineEdit* p : kwoty) {
        ui::ZaznaczPrzyWejsciu(*p);
        connect(p, &QLineEdit::textChanged, this, zmiana);
        zdarzenia->przyWyjsciu(p, [this, p] {
            // the tax due typed into its own box is stored as typed, whatever a leaving before
            // (its store refused) left to compute
            if (p == strona2.txtH_78 && pola_.zmienione().contains(p))
                wyliczane_.removeAll(QStringLiteral("podnal"));
            PrzyWyjsciu();
        });
    }
    // The tax and deductible-health boxes go through WyjscieZPodatku. It first notes the columns
    // declared computed from them (the tax due in H_78) and then stores.
    for (QLineEdit* p : {strona2.txtH_75, strona2.txtH_77}) {
        ui::ZaznaczPrzyWejsciu(*p);
        connect(p, &QLineEdit::textChanged, this, zmiana);
        zdarzenia->przyWyjsciu(p, [this, p] { WyjscieZPodatku(p); });
    }
    // The refund date counts as a change. Leaving either its check box or its date edit triggers
    // the store, because focus may leave from either part.
    connect(strona2.dtpDataZwrotu, &ui::OptionalDateEdit::changed, this, zmiana);
    for (QObject* p :
         std::initializer_list<QObject*>{strona2.dtpDataZwrotu->checkBox(), strona2.dtpDataZwrotu->dateEdit()})
        zdarzenia->przyWyjsciu(p, [this] { PrzyWyjsciu(); });
    // The year, office and name boxes only select their text on entry. They carry no change slot,
    // so editing them alone never triggers a store; they reach the record with the next store.
    for (QLineEdit* p : {strona0.txtImie, strona0.txtNaz, strona0.txtUS, strona0.txtRok})
        ui::ZaznaczPrzyWejsciu(*p);
    // A year that CzytajKwote cannot read, e.g. an empty box or "20x4", is reset to the clock's
    // current year on leave.
    zdarzenia->przyWyjsciu(strona0.txtRok, [this] {
        if (!CzytajKwote(strona0.txtRok->text()))
            strona0.txtRok->setText(QString::number(ctx_.zegar.today().year()));
    });
    // i is captured by value, so each formula box checks its own group.
    for (int i = 0; i < 3; ++i)
        zdarzenia->przyWyjsciu(txtWzoryGrp[std::size_t(i)], [this, i] { SprawdzWzor(i); });

    // Only the current page stays enabled, so controls on hidden pages cannot take focus or input.
    connect(ui.tabData, &QTabWidget::currentChanged, this, [this](int k) {
        for (int i = 0; i < ui.tabData->count(); ++i)
            ui.tabData->widget(i)->setEnabled(i == k);
    });
    connect(ui.cmdPowrot, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.cmdDrukuj, &QPushButton::clicked, this, [this] { cmdDrukuj_Click(); });
    connect(strona3.cmdPrzelicz, &QPushButton::clicked, this, [this] { cmdPrzelicz_Click(); });

    // Wyswietl runs before the first page is selected, so the snapshot it takes with
    // pola_.zapamietaj reflects the loaded record.
    Wyswietl();
    ui.tabData->setCurrentIndex(0);
}

void frmPIT40::ZbudujTabele()
{
    const TabelaDochodow t = ZbudujTabeleDochodow(*ui.picTab_1, {std::begin(Wiersze), std::end(Wiersze)}, [](int l) {
        return l <= 1 ? l : l >= 6 ? l - 4 : -1;
    });
    std::copy(t.przychod.begin(), t.przychod.end(), txtPrzychod.begin());
    std::copy(t.koszt.begin(), t.koszt.end(), txtKoszt.begin());
    std::copy(t.dochod.begin(), t.dochod.end(), txtDochod.begin());
    std::copy(t.zaliczka.begin(), t.zaliczka.end(), txtZaliczka.begin());
    // The four total boxes are filled by Wyswietl from ObliczSumy and are never typed into.
    for (QLineEdit* p : {txtPrzychod[9], txtKoszt[5], txtDochod[8], txtZaliczka[8]})
        p->setReadOnly(true);
    // Income per line is also derived, so all eight line boxes of txtDochod are read-only, as well
    // as its total.
    for (std::size_t i = 0; i < 8; ++i)
        txtDochod[i]->setReadOnly(true);
}

// Each pair ties a tax-page box to its record column. DeklarujPola and Wyswietl both iterate this
// list, so a box added here is declared and shown alike.
std::vector<std::pair<QLineEdit*, QString>> frmPIT40::KwotyPodatku() const
{
    return {{strona2.txtG2_72, QStringLiteral("odl2")},       {strona2.txtG2_73, QStringLiteral("zwrotodl2")},
            {strona2.txtH_75, QStringLiteral("poddoch")},     {strona2.txtH_76, QStringLiteral("sklubzdr")},
            {strona2.txtH_77, QStringLiteral("sklubzdrodl")}, {strona2.txtH_78, QStringLiteral("podnal")},
            {strona2.txtJ_83, QStringLiteral("kwotanazal")},  {strona2.txtJ_84, QStringLiteral("kwotagot")}};
}

void frmPIT40::DeklarujPola()
{
    // chkPITR is declared under two columns, pitrtak and pitrnie, because Wyswietl reads both
    // markers into the one check box.
    pola_.pole(strona0.txtRok, QStringLiteral("Rok"))
        .pole(strona0.txtUS, QStringLiteral("us"))
        .pole(strona0.txtImie, QStringLiteral("oswimie"))
        .pole(strona0.txtNaz, QStringLiteral("oswnaz"))
        .pole(strona0.dtpDataRoz, QStringLiteral("oswdatarozl"))
        .pole(strona0.chkPITR, QStringLiteral("pitrtak"))
        .pole(strona0.chkPITR, QStringLiteral("pitrnie"))
        .pole(strona2.dtpDataZwrotu, QStringLiteral("datazwrotu"));
    const char* marki[] = {"kuza", "kuzb", "kuzc", "kuzd", "kuze"};
    // Each cost option gets its own kuz* column and uses the group box title as its label.
    for (std::size_t i = 0; i < 5; ++i)
        pola_.pole(optKoszt[i], QString::fromLatin1(marki[i]), strona0.fraKoszt->title());
    for (const auto& [p, pole] : KwotyPodatku())
        pola_.pole(p, pole);
    // H_78 is declared computed from WejsciaPodatkuNaleznego; NotujWyliczane looks this up through
    // wyliczanePo when one of those inputs is left.
    pola_.wyliczane(strona2.txtH_78, WejsciaPodatkuNaleznego);
    // the income table, as Wyswietl shows it
    const auto komorka = [this](QLineEdit* box, const char* pole) {
        pola_.pole(box, QString::fromLatin1(pole), EtykietaKomorki(box));
    };
    for (std::size_t i = 0; i < PolaPrzychodu.size(); ++i)
        komorka(txtPrzychod[i], PolaPrzychodu[i]);
    for (std::size_t i = 0; i < PolaKosztu.size(); ++i)
        komorka(txtKoszt[i], PolaKosztu[i]);
    // PolaDochodu drives both the income and the advance columns, so PolaZaliczki must be at least
    // as long.
    for (std::size_t i = 0; i < PolaDochodu.size(); ++i) {
        komorka(txtDochod[i], PolaDochodu[i]);
        komorka(txtZaliczka[i], PolaZaliczki[i]);
    }
    // the settings the computation takes: kept as typed over a refusal too
    for (QLineEdit* p : txtNrPotr)
        pola_.pole(p, QString());
    for (QLineEdit* p : txtWzoryGrp)
        pola_.pole(p, QString());
}

void frmPIT40::Wyswietl()
{
    // Set first, so the change slot ignores every setText below.
    wyswietlanie_ = true;
    const RekordFormularza& r = rekord_.pola;
    strona0.txtRok->setText(tekstPIT40(r[QStringLiteral("Rok")]));
    strona0.txtUS->setText(tekstPIT40(r[QStringLiteral("us")]));
    strona0.txtImie->setText(tekstPIT40(r[QStringLiteral("oswimie")]));
    strona0.txtNaz->setText(tekstPIT40(r[QStringLiteral("oswnaz")]));
    // Only a column holding "x" or "X" checks its option; the other options are left as they are.
    const char* marki[] = {"kuza", "kuzb", "kuzc", "kuzd", "kuze"};
    for (std::size_t i = 0; i < 5; ++i)
        if (tekstPIT40(r[QString::fromLatin1(marki[i])]).toUpper() == QLatin1String("X"))
            optKoszt[i]->setChecked(true);
    // pitrnie is applied after pitrtak. A record with both marked shows unchecked, and with
    // neither marked the box keeps its current state.
    if (tekstPIT40(r[QStringLiteral("pitrtak")]).toUpper() == QLatin1String("X"))
        strona0.chkPITR->setChecked(true);
    if (tekstPIT40(r[QStringLiteral("pitrnie")]).toUpper() == QLatin1String("X"))
        strona0.chkPITR->setChecked(false);
    pokazDate(*strona0.dtpDataRoz, r[QStringLiteral("oswdatarozl")]);
    auto pokaz = [&r](QLineEdit* p, const char* pole) { p->setText(PokazKwote(Kwota(r, QString::fromLatin1(pole)))); };
    for (std::size_t i = 0; i < PolaPrzychodu.size(); ++i)
        pokaz(txtPrzychod[i], PolaPrzychodu[i]);
    for (std::size_t i = 0; i < PolaKosztu.size(); ++i)
        pokaz(txtKoszt[i], PolaKosztu[i]);
    for (std::size_t i = 0; i < PolaDochodu.size(); ++i) {
        pokaz(txtDochod[i], PolaDochodu[i]);
        pokaz(txtZaliczka[i], PolaZaliczki[i]);
    }
    RazemPIT40 razem;
    // If ObliczSumy fails inside the guard, razem stays default-constructed and the rest of the
    // display still runs.
    ui::guarded(ctx_.dlg(), [&] { razem = ObliczSumy(r); });
    txtPrzychod[9]->setText(PokazKwote(razem.przychod));
    txtKoszt[5]->setText(PokazKwote(razem.koszt));
    txtDochod[8]->setText(PokazKwote(razem.dochod));
    txtZaliczka[8]->setText(PokazKwote(razem.zaliczka));
    for (const auto& [p, pole] : KwotyPodatku())
        p->setText(PokazKwote(Kwota(r, pole)));
    pokazDate(*strona2.dtpDataZwrotu, r[QStringLiteral("datazwrotu")]);
    // The deduction numbers and formulas come from the live settings in ctx_.stale, not from the
    // record, so a redisplay after Przelicz shows what was just stored.
    for (std::size_t i = 0; i < txtNrPotr.size(); ++i)
        txtNrPotr[i]->setText(QString::number(ctx_.stale.OdliczeniaPIT40[i]));
    txtWzoryGrp[0]->setText(ctx_.stale.WzorPodatkuG1);
    txtWzoryGrp[1]->setText(ctx_.stale.WzorPodatkuG2);
    txtWzoryGrp[2]->setText(ctx_.stale.WzorPodatkuG3);
    // Both flags drop only after every box is filled. zmiana_ is cleared because the boxes now
    // equal the record.
    wyswietlanie_ = false;
    zmiana_ = false;
    // what a save of the boxes as shown writes: a box left so is never the cause of a refusal
    ZapamietajPokazane(rekord_,
                       [this](RekordRoboczy& r) { tax::WpiszDoBazy(r.pola, Pola(), SkladkiSpoleczne(dane_)); });
    // pola_.zapamietaj snapshots the boxes as shown; pola_.zmienione later compares against it, as
    // the H_78 leave handler does.
    pola_.zapamietaj();
}

void frmPIT40::ZapiszRekord(RekordRoboczy& r)
{
    // the settings' rows of the store named as the settings are, the form's as the form
    const core::OpisRekordu stale = OpisUstawien();
    // Form conflicts are named by the labels declared in DeklarujPola.
    const core::OpisRekordu formularz =
        core::OpisRekordu::zEtykiet(QStringLiteral("formularza PIT-40"), pola_.etykiety());
    // A conflict row from the settings table, in any letter case, is described as a setting; every
    // other row is described as a form field.
    const auto ustawien = [](const QString& tabela) {
        return tabela.compare(TabelaUstawien, Qt::CaseInsensitive) == 0;
    };
    core::OpisRekordu opis;
    // Both lambdas capture stale and formularz by value, so the combined description holds its own
    // copies.
    opis.rekord = [=](const db::ConflictRow& w) { return ustawien(w.table) ? stale.rekord(w) : formularz.rekord(w); };
    opis.pole = [=](const QString& tabela, const db::ConflictField& p) {
        return ustawien(tabela) ? stale.pole(tabela, p) : formularz.pole(tabela, p);
    };
    // The retry hint comes from the settings description, which tells the clerk to press one of
    // the three buttons again.
    opis.ponownie = stale.ponownie;
    // ZapiszFormularz receives the store action and Wyswietl as the callback that shows the record
    // anew. ZapiszPIT40 writes r together with the settings from Ustawienia and the list
    // wyliczane_.
    ZapiszFormularz(
        ctx_.db(), pola_, QStringLiteral("PIT-40"), QStringLiteral("PIT40"), rekord_,
        [&] {
            core::NazwijOdmowe(opis,
                               [&] { ZapiszPIT40(ctx_.db(), rsKON(ctx_), ctx_.stale, r, Ustawienia(), wyliczane_); });
        },
        [this] { Wyswietl(); }, [] {});
}

core::OpisRekordu frmPIT40::OpisUstawien() const
{
    // Setting 550, the deduction numbers, is named by Label16's text.
    const QString numery = ui::EtykietaPola(strona3.Label16->text());
    std::array<QString, 3> wzory;
    for (std::size_t i = 0; i < wzory.size(); ++i)
        wzory[i] = ui::EtykietaPola(txtWzoryGrp[i]);
    // Worked example: numer 552 maps to wzory[1], the second formula box's label. Any number
    // outside 550-553 yields an empty name.
    core::OpisRekordu o = core::OpisStalych([numery, wzory](int numer) {
        if (numer == 550)
            return numery;
        return numer >= 551 && numer <= 553 ? wzory[std::size_t(numer - 551)] : QString();
    });
    // the window has no "Zapisz": each of its buttons stores the settings again
    o.ponownie = QStringLiteral("Naciśnij ponownie „Przelicz”, „Drukuj” lub „Powrót”");
    return o;
}

UstawieniaPIT40 frmPIT40::Ustawienia() const
{
    UstawieniaPIT40 u;
    // The loop bounds come from UstawieniaPIT40's arrays, so they must not exceed the four
    // txtNrPotr boxes and the three txtWzoryGrp boxes.
    for (std::size_t i = 0; i < u.numery.size(); ++i)
        u.numery[i] = txtNrPotr[i]->text();
    for (std::size_t i = 0; i < u.wzory.size(); ++i)
        u.wzory[i] = txtWzoryGrp[i]->text();
    return u;
}

PolaPIT40 frmPIT40::Pola() const
{
    PolaPIT40 p;
    p.rok = strona0.txtRok->text();
    p.us = strona0.txtUS->text();
    p.imie = strona0.txtImie->text();
    p.naz = strona0.txtNaz->text();
    // If several options were checked, the highest index wins; if none is, opcjaKosztu keeps its
    // default.
    for (int i = 0; i < 5; ++i)
        if (optKoszt[std::size_t(i)]->isChecked())
            p.opcjaKosztu = i;
    p.pitr = strona0.chkPITR->isChecked();
    p.dataRozliczenia = dataPolaPIT40(*strona0.dtpDataRoz);
    p.dataZwrotu = dataPolaPIT40(*strona2.dtpDataZwrotu);
    for (std::size_t i = 0; i < p.przychod.size(); ++i)
        p.przychod[i] = txtPrzychod[i]->text();
    for (std::size_t i = 0; i < p.koszt.size(); ++i)
        p.koszt[i] = txtKoszt[i]->text();
    for (std::size_t i = 0; i < p.zaliczka.size(); ++i)
        p.zaliczka[i] = txtZaliczka[i]->text();
    p.g2_72 = strona2.txtG2_72->text();
    p.g2_73 = strona2.txtG2_73->text();
    p.h75 = strona2.txtH_75->text();
    p.h76 = strona2.txtH_76->text();
    p.h77 = strona2.txtH_77->text();
    p.h78 = strona2.txtH_78->text();
    p.j83 = strona2.txtJ_83->text();
    p.j84 = strona2.txtJ_84->text();
    return p;
}

bool frmPIT40::WpiszDoBazy()
{
    const PolaPIT40 p = Pola();
    // The work is done on a copy, so a failed store leaves rekord_ unchanged while the boxes keep
    // what was typed.
    RekordPIT40 nowy = rekord_;
    // Writing the boxes and storing both run inside the guard. Any failure returns false and keeps
    // zmiana_ and wyliczane_ for the next attempt.
    if (!ui::guarded(ctx_.dlg(), [&] {
            tax::WpiszDoBazy(nowy.pola, p, SkladkiSpoleczne(dane_));
            ZapiszRekord(nowy);
        }))
        return false;
    // Cleared only after success, so a refused store keeps the computed columns pending for the
    // next store.
    wyliczane_.clear();
    // Settings 551-553 may have changed: the run's formula texts follow them.
    ctx_.WczytajWzory();
    // rekord_ is replaced last, after the formula reload, and then holds the totals the store put
    // into nowy.
    rekord_ = std::move(nowy);
    return true;
}

void frmPIT40::PrzyWyjsciu()
{
    // zmiana_ stays true after a failed store, so leaving any box again retries; on success
    // Wyswietl resets it.
    if (zmiana_ && WpiszDoBazy())
        Wyswietl();
}

void frmPIT40::WyjscieZPodatku(QWidget* pole)
{
    // Without a change nothing is noted, so merely tabbing through the tax box does not force the
    // tax due to be recomputed.
    if (!zmiana_)
        return;
    NotujWyliczane(pole);
    PrzyWyjsciu();
}

void frmPIT40::NotujWyliczane(const QWidget* pole)
{
    // The case-insensitive check keeps each column once, however often its inputs are left.
    for (const QString& w : pola_.wyliczanePo(pole))
        if (!wyliczane_.contains(w, Qt::CaseInsensitive))
            wyliczane_ << w;
}

void frmPIT40::SprawdzWzor(int i)
{
    QLineEdit* pole = txtWzoryGrp[std::size_t(i)];
    // A rejected formula is reported and replaced by its group's formula in ctx_.stale, e.g.
    // WzorPodatkuG2 for i == 1.
    if (!WzorPodatku(pole->text())) {
        ctx_.dlg().warn(ZaDlugiWzor);
        const QString* wUzyciu[] = {&ctx_.stale.WzorPodatkuG1, &ctx_.stale.WzorPodatkuG2, &ctx_.stale.WzorPodatkuG3};
        pole->setText(*wUzyciu[i]);
        return;
    }
    // An accepted formula is replaced by what config::SprawdzWzor returns for it against wzory_.
    // Nothing is stored until the next store or Przelicz.
    pole->setText(config::SprawdzWzor(pole->text(), wzory_, ctx_.dlg()));
}

void frmPIT40::cmdPrzelicz_Click()
{
    // settings the file refused end "Przelicz" there: nothing is computed and every box keeps
    // what the clerk typed, for the next "Przelicz" or the form's next store to store
    if (!ui::guarded(ctx_.dlg(), [&] {
            const ui::WaitCursor czekaj(ctx_.dlg());
            core::NazwijOdmowe(OpisUstawien(), [&] { ZapiszUstawieniaPIT40(rsKON(ctx_), ctx_.stale, Ustawienia()); });
        }))
        return;
    // Recomputation starts only after the settings are stored. Members are assigned only after
    // PobierzDane and BazaPIT40 both return, so a failure leaves dane_, rekord_ and obliczony_ as
    // they were.
    ui::guarded(ctx_.dlg(), [&] {
        const ui::WaitCursor czekaj(ctx_.dlg());
        ctx_.WczytajWzory();
        DanePIT40 dane = PobierzDane(ctx_.db(), okres_, ctx_.stale.OdliczeniaPIT40);
        WynikPIT40 wynik = BazaPIT40(ctx_.db(), ctx_.stale, wzory_, okres_, dane, ctx_.zegar.today());
        dane_ = std::move(dane);
        rekord_ = std::move(wynik.rekord);
        obliczony_ = wynik.obliczony;
        wyliczane_.clear();
    });
    // Wyswietl runs whether or not the recomputation succeeded, replacing every typed value with
    // rekord_ and the stored settings.
    Wyswietl();
}

void frmPIT40::cmdDrukuj_Click()
{
    // The boxes are stored first; if that store fails, nothing is printed.
    if (!WpiszDoBazy())
        return;
    // Only the constructor and Przelicz set obliczony_, so a formula corrected without pressing
    // Przelicz still blocks printing.
    if (!obliczony_) {
        ctx_.dlg().warn(Niepoliczony);
        return;
    }
    DrukujPIT40(ctx_);
}

void frmPIT40::done(int r)
{
    // an edit whose box still holds the focus is stored as leaving it would; what cannot be
    // stored keeps the window open unless the clerk closes without storing
    if (zmiana_)
        NotujWyliczane(focusWidget());
    if (zmiana_ && !ui::MoznaZamknac(*this, ctx_.dlg(), [this] { return WpiszDoBazy(); }))
        return;
    // Reached with no change, after a successful store, or when the clerk chose to close without
    // storing.
    zmiana_ = false;
    QDialog::done(r);
}

} // namespace tax
