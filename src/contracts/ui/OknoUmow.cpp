#include "contracts/ui/OknoUmow.h"

#include "contracts/ui/DrukUmow.h"
#include "contracts/ui/PlatnosciUmow.h"
#include "contracts/ui/StronaKwot.h"
#include "contracts/ui/frmUZLData.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/NowyRekord.h"
#include "core/WierszListy.h"
#include "core/dialogs/PokazWybPr.h"
#include "core/dialogs/WyborPracownika.h"
#include "common/Format.h"
#include "db/Recordset.h"
#include "ui/DlugoscTekstu.h"
#include "ui/ErrorBoundary.h"
#include "ui/OptionalDateEdit.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZaznaczTekst.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/KlawiszeOkna.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace contracts {

namespace {

constexpr int IdWiersza = Qt::UserRole; // the contract id of a list row

const QString BrakNumeru = QStringLiteral("Brak wolnego numeru. Nie można dodać nowej pozycji.");

db::Recordset& rsRejestru(core::AppContext& ctx, Rodzaj r)
{
    switch (r) {
    case Rodzaj::Zlecenie:
        return ctx.rs.rsUmowyZlecenia;
    case Rodzaj::Dzielo:
        return ctx.rs.rsUmowyODzielo;
    case Rodzaj::Honorarium:
        break;
    }
    return ctx.rs.rsHonoraria;
}

} // namespace

int& OknoUmow::NowyId(Rodzaj r)
{
    static int nowe[3] = {0, 0, 0};
    return nowe[int(r)];
}

OknoUmow::OknoUmow(core::AppContext& ctx, report::PrintServices& druk, Rodzaj rodzaj, QWidget* parent)
    : QDialog(parent), ctx_(ctx), druk_(druk), opis_(Rejestr(rodzaj)), zdarzenia_(new ui::ZdarzeniaPol(this))
{
    ui::UstawKlawisze(*this);
}

OknoUmow::~OknoUmow()
{
    // a window destroyed without closing (never shown) still gives its recordset back
    if (!zamkniete_)
        rs().close();
}

db::Recordset& OknoUmow::rs() { return rsRejestru(ctx_, opis_.rodzaj); }

void OknoUmow::zbuduj(const Kontrolki& k)
{
    k_ = k;
    setProperty("tematPomocy", k.tematPomocy);
    k.lvwLista->setHeaderLabels({QStringLiteral("DATA"), k.kolumnaOsoby});
    k.lvwLista->setRootIsDecorated(false);
    k.lvwLista->header()->setSectionsClickable(false);
    const int szer = std::max(k.lvwLista->width(), k.lvwLista->minimumWidth());
    k.lvwLista->setColumnWidth(0, szer * 35 / 100);
    k.lvwLista->setColumnWidth(1, szer * 60 / 100);
    ui::PrzyWyborze(*k.lvwLista, [this](QTreeWidgetItem* poprzedni) { lvwLista_ItemClick(poprzedni); });
    const auto* labInfo = findChild<QLabel*>(QStringLiteral("labInfo"));
    tekst(k.txtInfo, "inf_opis", 0, false, labInfo ? labInfo->text() : QStringLiteral("Informacje opisowe:"));
    connect(k.cmdNowy, &QPushButton::clicked, this, &OknoUmow::cmdNowy_Click);
    connect(k.cmdUsun, &QPushButton::clicked, this, &OknoUmow::cmdUsun_Click);
    connect(k.cmdDrukuj, &QPushButton::clicked, this, &OknoUmow::cmdDrukuj_Click);
    connect(k.cmdPowrot, &QPushButton::clicked, this, &QDialog::accept);
    connect(k.cmdHelp, &QPushButton::clicked, this, [this] {
        if (ctx_.oknoGlowne)
            ctx_.oknoGlowne->PokazTematPomocy(k_.tematPomocy, this);
    });
    edytowalne_ = {k.cmdUsun, k.cmdDrukuj};
}

void OknoUmow::zmiana(QWidget* w)
{
    edytowalne_.push_back(w);
    if (auto* t = qobject_cast<QLineEdit*>(w))
        connect(t, &QLineEdit::textChanged, this, [this] { Zmiana = true; });
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        connect(p, &QPlainTextEdit::textChanged, this, [this] { Zmiana = true; });
    else if (auto* d = qobject_cast<ui::OptionalDateEdit*>(w))
        connect(d, &ui::OptionalDateEdit::changed, this, [this] { Zmiana = true; });
}

void OknoUmow::pole(QWidget* boks, const char* pole, const QString& etykieta)
{
    pola_.pole(boks, QString::fromLatin1(pole), etykieta);
}

void OknoUmow::tekst(QLineEdit* t, const char* pole, const QString& etykieta)
{
    this->pole(t, pole, etykieta);
    teksty_.emplace_back(t, QString::fromLatin1(pole));
    zmiana(t);
    ui::ZaznaczPrzyWejsciu(*t);
}

void OknoUmow::tekst(QPlainTextEdit* t, const char* pole, int dlugosc, bool zaznacz, const QString& etykieta)
{
    this->pole(t, pole, etykieta);
    teksty2_.emplace_back(t, QString::fromLatin1(pole));
    if (dlugosc > 0)
        ui::OgraniczDlugosc(*t, dlugosc);
    zmiana(t);
    if (zaznacz)
        zdarzenia_->przyWejsciu(t, [t](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*t, powod); });
}

void OknoUmow::data(ui::OptionalDateEdit* d, const char* pole, const QString& etykieta)
{
    this->pole(d, pole, etykieta);
    daty_.emplace_back(d, QString::fromLatin1(pole));
    zmiana(d);
}

void OknoUmow::regula(QLineEdit* t, std::function<void()> naWyjsciu)
{
    reguly_[t] = std::move(naWyjsciu);
    zdarzenia_->przyWejsciu(t, [this, t] {
        biezace_ = t;
        tekstWejscia_ = t->text();
    });
    zdarzenia_->przyWyjsciu(t, [this, t] {
        if (biezace_ == t)
            biezace_ = nullptr;
        reguly_[t]();
    });
}

void OknoUmow::kwoty(std::vector<QLineEdit*> pola, std::vector<QString> nazwy, const std::vector<QString>& etykiety,
                     std::function<void(std::vector<QString>&, int)> poWyjsciu,
                     const std::function<std::vector<int>(int)>& wyliczanePo)
{
    kwoty_ = std::move(pola);
    nazwyKwot_ = std::move(nazwy);
    regulaKwot_ = poWyjsciu;
    for (std::size_t i = 0; i < nazwyKwot_.size() && i < etykiety.size() && i < kwoty_.size(); ++i)
        pola_.pole(kwoty_[i], nazwyKwot_[i], etykiety[i]);
    // each box the bill computes, from the boxes whose leaving computes it
    for (std::size_t w = 0; w < kwoty_.size(); ++w) {
        QStringList z;
        for (int p = 0; p < int(kwoty_.size()); ++p)
            if (const std::vector<int> po = wyliczanePo(p); std::find(po.begin(), po.end(), int(w)) != po.end())
                z << nazwyKwot_[std::size_t(p)];
        if (!z.isEmpty())
            pola_.wyliczane(kwoty_[w], z);
    }
    for (int i = 0; i < int(kwoty_.size()); ++i) {
        QLineEdit* t = kwoty_[std::size_t(i)];
        zmiana(t);
        ui::ZaznaczPrzyWejsciu(*t);
        regula(t, [this, i, t, poWyjsciu] {
            // a box the clerk typed into: the save runs its leaving again on the file's bill
            // (ZapisUmowy::wyjscia), where it computes others
            if (t->text() != tekstWejscia_)
                wyjscia_.emplace_back(i, t->text());
            std::vector<QString> teksty;
            for (QLineEdit* k : kwoty_)
                teksty.push_back(k->text());
            poWyjsciu(teksty, i);
            // only a text that differs is written, so an unchanged box does not mark the contract
            for (std::size_t j = 0; j < kwoty_.size(); ++j)
                if (kwoty_[j]->text() != teksty[j])
                    kwoty_[j]->setText(teksty[j]);
        });
    }
}

namespace {

// The fields of a bill's boxes, and its leave rule over a list of texts.
template <class Opisy>
std::vector<QString> nazwyPol(const Opisy& opisy)
{
    std::vector<QString> nazwy;
    for (const OpisPola& o : opisy)
        nazwy.push_back(QString::fromLatin1(o.pole));
    return nazwy;
}

template <std::size_t N, class Regula>
std::function<void(std::vector<QString>&, int)> naTekstach(Regula regula)
{
    return [regula](std::vector<QString>& t, int i) {
        std::array<QString, N> r;
        std::copy(t.begin(), t.end(), r.begin());
        regula(r, i);
        std::copy(r.begin(), r.end(), t.begin());
    };
}

// The boxes of a bill by their numbers.
template <class P>
std::vector<int> numery(const std::vector<P>& pola)
{
    return {pola.begin(), pola.end()};
}

} // namespace

std::vector<QWidget*> OknoUmow::stronaKwot(QWidget& strona, std::vector<QWidget*> przed)
{
    const StronaKwot s = ZbudujStroneKwot(strona);
    kwoty({s.pola.begin(), s.pola.end()}, nazwyPol(PolaRachunku()), {s.etykiety.begin(), s.etykiety.end()},
          naTekstach<LiczbaPol>([](Rachunek& r, int i) { PoWyjsciu(r, Pole(i)); }),
          [](int i) { return numery(WyliczanePo(Pole(i))); });
    przed.insert(przed.end(), s.kolejnosc.begin(), s.kolejnosc.end());
    return przed;
}

void OknoUmow::kwotyHonorarium(const std::array<QLineEdit*, LiczbaPolHon>& pola,
                               const std::array<QString, LiczbaPolHon>& etykiety)
{
    kwoty({pola.begin(), pola.end()}, nazwyPol(PolaRachunkuHon()), {etykiety.begin(), etykiety.end()},
          naTekstach<LiczbaPolHon>([](RachunekHon& r, int i) { PoWyjsciuHon(r, PoleHon(i)); }),
          [](int i) { return numery(WyliczanePoHon(PoleHon(i))); });
}

void OknoUmow::kolejnosc(const std::vector<QWidget*>& pola, const std::vector<QWidget*>& poLiscie)
{
    std::vector<QWidget*> w = pola;
    w.insert(w.end(), {k_.txtInfo, k_.cmdPowrot, k_.cmdNowy, k_.cmdUsun, k_.cmdDrukuj, k_.lvwLista});
    w.insert(w.end(), poLiscie.begin(), poLiscie.end());
    w.push_back(k_.cmdHelp);
    // the tab strip stands in the order by its tabs: the pages' boxes are its children and
    // follow the order given here, not the strip
    for (QWidget*& x : w)
        if (auto* t = qobject_cast<QTabWidget*>(x))
            x = t->tabBar();
    for (std::size_t i = 1; i < w.size(); ++i)
        QWidget::setTabOrder(w[i - 1], w[i]);
}

void OknoUmow::ZasadyPol()
{
    if (QObject* b = std::exchange(biezace_, nullptr))
        reguly_[b]();
}

void OknoUmow::otworz()
{
    ui::guarded(ctx_.dlg(), [this] {
        rs().openTable(ctx_.db(), opis_.tabela);
        rs().setSort(opis_.klucz);
        Wczytaj();
    });
}

void OknoUmow::Czysc()
{
    {
        const QSignalBlocker cisza(k_.lvwLista);
        k_.lvwLista->clear();
    }
    for (auto& [t, pole] : teksty_)
        t->clear();
    for (auto& [t, pole] : teksty2_)
        t->clear();
    for (auto& [d, pole] : daty_)
        d->clear();
    for (QLineEdit* t : kwoty_)
        t->setText(QStringLiteral("0,00"));
    k_.labImNaz->clear();
    czyscDodatkowe();
    biezace_ = nullptr;
    wyjscia_.clear();
    pokazany_.reset();
    pola_.wyczysc();
    opisPokazanego_.clear();
    Zmiana = false;
}

void OknoUmow::Enab(bool b)
{
    for (QWidget* w : edytowalne_)
        w->setEnabled(b);
    uaktywnijDodatkowe(b);
}

void OknoUmow::Wczytaj()
{
    Czysc();
    if (rs().recordCount() == 0) {
        Enab(false);
        return;
    }
    Enab(true);
    {
        const QSignalBlocker cisza(k_.lvwLista);
        for (const PozycjaListy& p : ListaUmow(rs(), opis_)) {
            auto* w = new QTreeWidgetItem(k_.lvwLista);
            w->setText(0, DataListy(p.dataZaw));
            w->setText(1, NazwiskoListy(p.nazwisko));
            w->setData(0, IdWiersza, p.id);
        }
    }
    Zaznacz(-1);
}

void OknoUmow::Zaznacz(int id)
{
    QTreeWidget* l = k_.lvwLista;
    if (l->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* w = l->topLevelItem(l->topLevelItemCount() - 1);
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->data(0, IdWiersza).toInt() == id) {
            w = l->topLevelItem(i);
            break;
        }
    QTreeWidgetItem* poprzedni = l->currentItem();
    {
        const QSignalBlocker cisza(l);
        l->setCurrentItem(w);
    }
    lvwLista_ItemClick(poprzedni);
}

void OknoUmow::lvwLista_ItemClick(QTreeWidgetItem* poprzedni)
{
    if (!ZapiszZmiany()) {
        // the contract whose edits could not be saved stays shown with them
        ui::CofnijWybor(*k_.lvwLista, poprzedni);
        return;
    }
    if (const QTreeWidgetItem* w = k_.lvwLista->currentItem())
        ui::guarded(ctx_.dlg(), [&] {
            const int id = w->data(0, IdWiersza).toInt();
            if (WPliku(id))
                Wypisz(id);
        });
}

bool OknoUmow::WPliku(int id)
{
    // named as the register read it, before it is read again
    db::Recordset& r = rs();
    const QString opis = r.locate({db::eq(opis_.klucz, id)}) ? OpisUmowy(r) : QString();
    const std::optional<int> byl = pokazany_;
    return core::WierszListy(ctx_.dlg(), *this, core::JestWPliku(ctx_.db(), opis_.tabela, {{opis_.klucz, id}}),
                             core::TekstUsunietego({opis}), [this, byl] {
                                 CzytajPonownie();
                                 Wczytaj();
                                 Zaznacz(byl.value_or(-1));
                             });
}

void OknoUmow::Wypisz(int id)
{
    db::Recordset& r = rs();
    if (!r.locate({db::eq(opis_.klucz, id)}))
        return;
    for (auto& [t, pole] : teksty_)
        t->setText(r.text(pole));
    for (auto& [t, pole] : teksty2_)
        t->setPlainText(r.text(pole));
    for (auto& [d, pole] : daty_)
        d->setDate(r.date(pole));
    for (std::size_t i = 0; i < kwoty_.size(); ++i)
        kwoty_[i]->setText(TekstKwoty(r, nazwyKwot_[i]));
    k_.labImNaz->setText(r.text(QStringLiteral("Imie")) + QLatin1Char(' ') + r.text(QStringLiteral("Naz")));
    pokazDodatkowe(r);
    biezace_ = nullptr;
    wyjscia_.clear();
    pokazany_ = id;
    Zmiana = false;
    opisPokazanego_ = OpisUmowy(r);
    pola_.zapamietaj();
}

QString OknoUmow::OpisUmowy(const db::Recordset& r) const
{
    // "umowy - zlecenia nr 7 z 02-03-2002 pracownika nr 1 (Kowalski Jan)"
    QString opis;
    switch (opis_.rodzaj) {
    case Rodzaj::Zlecenie:
        opis = QStringLiteral("umowy - zlecenia");
        break;
    case Rodzaj::Dzielo:
        opis = QStringLiteral("umowy o dzieło");
        break;
    case Rodzaj::Honorarium:
        opis = QStringLiteral("honorarium");
        break;
    }
    if (const QString nr = r.text(opis_.numer).trimmed(); !nr.isEmpty())
        opis += QStringLiteral(" nr ") + nr;
    if (const QDate d = r.date(QStringLiteral("data_zaw")); d.isValid())
        opis += QStringLiteral(" z ") + conv::formatDate(d);
    opis += QStringLiteral(" pracownika nr ") + QString::number(r.integer(QStringLiteral("prc_id")));
    if (const QString kto =
            (r.text(QStringLiteral("Naz")) + QLatin1Char(' ') + r.text(QStringLiteral("Imie"))).trimmed();
        !kto.isEmpty())
        opis += QStringLiteral(" (") + kto + QLatin1Char(')');
    return opis;
}

ZapisUmowy OknoUmow::Zebrane()
{
    ZapisUmowy z;
    for (auto& [t, pole] : teksty_)
        z.teksty.emplace_back(pole, t->text());
    for (auto& [t, pole] : teksty2_)
        z.teksty.emplace_back(pole, t->toPlainText());
    for (auto& [d, pole] : daty_)
        z.daty.emplace_back(pole, d->date());
    for (std::size_t i = 0; i < kwoty_.size(); ++i)
        z.kwoty.emplace_back(nazwyKwot_[i], kwoty_[i]->text());
    // the amounts the clerk's leavings computed: every leaving is run again, in order, so that
    // a box he typed after another's leaving computed it keeps his typing
    for (const auto& [i, tekst] : wyjscia_)
        for (const QString& pole : pola_.wyliczanePo(kwoty_[std::size_t(i)]))
            if (std::find(z.wyliczane.begin(), z.wyliczane.end(), pole) == z.wyliczane.end())
                z.wyliczane.push_back(pole);
    if (!z.wyliczane.empty()) {
        z.wyjscia = wyjscia_;
        z.regula = regulaKwot_;
    }
    zapiszDodatkowe(z);
    return z;
}

void OknoUmow::Wpisz()
{
    if (pokazany_) {
        const int id = *pokazany_;
        const ZapisUmowy z = Zebrane();
        if (!ui::guarded(ctx_.dlg(), [&] {
                core::ZapiszLubPokazPlik(
                    core::OpisRekordu::zEtykiet(opisPokazanego_, pola_.etykiety()),
                    [&] {
                        ZapiszUmowe(ctx_.db(), rs(), opis_, id, z,
                                    [this](const QString& kolumna) { return pola_.jakPokazane(kolumna); });
                    },
                    [&] { PokazPoOdmowie(id); });
                // the amounts computed from the file, which the boxes may not show
                if (!z.wyjscia.empty())
                    Wypisz(id);
            }))
            return; // the edits stay on the screen and the flag stays set
    }
    Zmiana = false;
}

void OknoUmow::CzytajPonownie()
{
    // what the refused send left pending is the clerk's, kept in his boxes: never sent unasked
    if (rs().hasPending())
        rs().cancelBatch();
    rs().requery();
}

void OknoUmow::PokazPoOdmowie(int id)
{
    // the clerk's leavings stay to be computed at the next save, as his typing stays
    std::vector<std::pair<int, QString>> wyjscia = std::move(wyjscia_);
    CzytajPonownie();
    pola_.pokazPonownie([&] { Wypisz(id); });
    wyjscia_ = std::move(wyjscia);
    pokazanoPonownie();
    biezace_ = nullptr;
    Zmiana = true;
}

bool OknoUmow::ZapiszZmiany()
{
    ZasadyPol();
    if (Zmiana)
        Wpisz();
    return !Zmiana;
}

void OknoUmow::cmdNowy_Click()
{
    if (!ZapiszZmiany())
        return;
    core::DaneWybPr w;
    w.TrybWyboruPr = opis_.trybWyboru;
    core::PokazWybPr(ctx_, w);
    std::optional<QDate> data;
    if (w.WybranyPrc != -1)
        data = PokazUZLData(ctx_, opis_.rodzaj);
    // the person asked of the file once the date is given: one another desk removed meanwhile
    // gets no contract
    if (data && !core::PracownikWPliku(ctx_.dlg(), ctx_.db(), w.WybranyPrc))
        data.reset();
    ui::guarded(ctx_.dlg(), [&] {
        if (data) {
            if (const std::optional<int> id = NowaUmowa(ctx_.db(), rs(), opis_, w.WybranyPrc, *data))
                NowyId(opis_.rodzaj) = *id;
            else
                ctx_.dlg().warn(BrakNumeru);
            // the register as the file holds it, another desk's new contracts too
            CzytajPonownie();
        }
        Wczytaj();
        Zaznacz(NowyId(opis_.rodzaj));
    });
}

void OknoUmow::cmdUsun_Click()
{
    if (!pokazany_)
        return;
    QString pytanie;
    switch (opis_.rodzaj) {
    case Rodzaj::Zlecenie:
        pytanie = QStringLiteral("Czy na pewno usunąć zaznaczoną umowę - zlecenie ?");
        break;
    case Rodzaj::Dzielo:
        pytanie = QStringLiteral("Czy na pewno usunąć zaznaczoną umowę o dzieło ?");
        break;
    case Rodzaj::Honorarium:
        pytanie = QStringLiteral("Czy na pewno usunąć zaznaczone honorarium ?");
        break;
    }
    if (!ctx_.dlg().ask(pytanie))
        return;
    const int id = *pokazany_;
    ui::guarded(ctx_.dlg(), [&] {
        // a contract another desk changed since it was shown is not deleted: it is shown as
        // the file holds it
        core::UsunLubPokazPlik(
            core::OpisRekordu::staly(opisPokazanego_).usuwanie(), [&] { UsunUmowe(ctx_.db(), rs(), opis_, id); },
            [&] {
                return pola_.pokazPlik([&] {
                    CzytajPonownie();
                    Wypisz(id);
                });
            });
        Wczytaj();
    });
}

void OknoUmow::cmdDrukuj_Click()
{
    ZapiszZmiany();
    if (!pokazany_ || Zmiana)
        return;
    // the contract and its bill as the file holds them: one another desk removed is not printed
    bool jest = false;
    if (!ui::guarded(ctx_.dlg(), [&] { jest = WPliku(*pokazany_); }) || !jest)
        return;
    const int pozycja = ctx_.dlg().popupMenu(menuDrukuj(), this);
    if (pozycja >= 0)
        wybranoDrukuj(pozycja);
}

QStringList OknoUmow::menuDrukuj() const
{
    QStringList m;
    switch (opis_.rodzaj) {
    case Rodzaj::Zlecenie:
        m << QStringLiteral("Wydruk umowy - zlecenia");
        break;
    case Rodzaj::Dzielo:
        m << QStringLiteral("Wydruk umowy o dzieło");
        break;
    case Rodzaj::Honorarium:
        break;
    }
    m << QStringLiteral("Wydruk rachunku") << QStringLiteral("Wydruk przelewu dla pracownika")
      << (opis_.rodzaj == Rodzaj::Honorarium ? QStringLiteral("Wydruk przelewów od... do...")
                                             : QStringLiteral("Wydruk przelewów od ... do ..."))
      << QStringLiteral("Wydruk przelewów dla podatku");
    return m;
}

void OknoUmow::wybranoDrukuj(int pozycja)
{
    const int id = Pokazany().value_or(0);
    core::DataEnvironment& de = ctx_.de();
    // asked again once the printout's question is answered
    const auto wPliku = [this, id] { return WPliku(id); };
    // a fee's menu has no contract: its items start at the bill
    switch (opis_.rodzaj == Rodzaj::Honorarium ? pozycja + 1 : pozycja) {
    case 0:
        ui::guarded(ctx_.dlg(), [&] {
            if (opis_.rodzaj == Rodzaj::Zlecenie)
                DrukujUZL(de, ctx_.stale, druk_, id, wPliku);
            else
                DrukujUOD(de, ctx_.stale, druk_, id, wPliku);
        });
        break;
    case 1:
        ui::guarded(ctx_.dlg(), [&] {
            switch (opis_.rodzaj) {
            case Rodzaj::Zlecenie:
                DrukujRachunekUZL(de, ctx_.stale, druk_, id, wPliku);
                break;
            case Rodzaj::Dzielo:
                DrukujRachunekUOD(de, ctx_.stale, druk_, id, wPliku);
                break;
            case Rodzaj::Honorarium:
                DrukujRachunekHON(de, ctx_.stale, druk_, id, wPliku);
                break;
            }
        });
        break;
    case 2:
        mnuDrukuj_pprac_Click();
        break;
    case 3:
        mnuDrukuj_oddo_Click();
        break;
    case 4:
        mnuDrukuj_ppod_Click();
        break;
    default:
        break;
    }
}

void OknoUmow::mnuDrukuj_pprac_Click()
{
    if (pokazany_)
        PrzelewUmowy(ctx_, opis_, *pokazany_, [this, id = *pokazany_] { return WPliku(id); });
}

void OknoUmow::mnuDrukuj_oddo_Click()
{
    PrzelewyZakresu(ctx_, opis_, [this](int id) { return WPliku(id); });
}

void OknoUmow::mnuDrukuj_ppod_Click() { PrzelewyPodatku(ctx_, opis_); }

void OknoUmow::done(int r)
{
    if (!zamkniete_) {
        if (!ui::MoznaZamknac(*this, ctx_.dlg(), [this] { return ZapiszZmiany(); }))
            return;
        zamkniete_ = true;
        Zmiana = false;
        rs().close();
    }
    QDialog::done(r);
}

} // namespace contracts
