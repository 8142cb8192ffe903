#include "employees/ui/frmPrac.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/NowyRekord.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "db/DataError.h"
#include "db/Transaction.h"
#include "employees/ListaPracownikow.h"
#include "employees/NowyPracownik.h"
#include "employees/PokazanyPracownik.h"
#include "employees/SzukajPracownika.h"
#include "employees/UsunPracownika.h"
#include "employees/ZapisPracownika.h"
#include "employees/ui/Okno.h"
#include "employees/ui/RodzinyObslugi.h"
#include "employees/ui/Strony.h"
#include "employees/ui/frmFind.h"
#include "employees/ui/frmNowyPrc.h"
#include "ui/ErrorBoundary.h"
#include "ui/EtykietaPola.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <algorithm>
#include <array>

namespace employees {
namespace {

inline const QString TekstAnulowac = QStringLiteral("Czy anulować wporwadzone zmiany ?");

// An entry of lvwLista: sorts by the list's rule (number column as text, surnames in
// Polish order) through keys prepared once per entry, so a comparison copies no text.
class PozycjaItem : public QTreeWidgetItem {
public:
    explicit PozycjaItem(const PozycjaListy& p) : QTreeWidgetItem(QStringList{p.nr, p.nazwisko}) { przygotuj(); }
    bool operator<(const QTreeWidgetItem& o) const override
    {
        const auto& inna = static_cast<const PozycjaItem&>(o);
        const int kol = treeWidget() ? treeWidget()->sortColumn() : 0;
        // The same order as PorownajNaLiscie: code units for the number, plSortKey for the name.
        return kol == int(KolumnaListy::Nazwisko) ? kluczNazwiska_ < inna.kluczNazwiska_ : numer_ < inna.numer_;
    }
    void setData(int kolumna, int rola, const QVariant& wartosc) override
    {
        QTreeWidgetItem::setData(kolumna, rola, wartosc);
        if (rola == Qt::DisplayRole)
            przygotuj();
    }

private:
    void przygotuj()
    {
        numer_ = text(int(KolumnaListy::Numer));
        kluczNazwiska_ = conv::plSortKey(text(int(KolumnaListy::Nazwisko)));
    }
    QString numer_;
    QByteArray kluczNazwiska_;
};

KolumnaListy kolumnaSortowania(const Ui::frmPrac& ui)
{
    return ui.optSort_0->isChecked() ? KolumnaListy::Nazwisko : KolumnaListy::Numer;
}

// Where an entry belongs in a list sorted ascending by its sort column: O(log n) comparisons.
int miejsceNaLiscie(const QTreeWidget& lista, const QTreeWidgetItem& item)
{
    int od = 0;
    int do_ = lista.topLevelItemCount();
    while (od < do_) {
        const int s = (od + do_) / 2;
        if (item < *lista.topLevelItem(s))
            do_ = s;
        else
            od = s + 1;
    }
    return od;
}

QString tytulOkna(int tryb)
{
    switch (tryb) {
    case Pracujacy:
        return QStringLiteral("Pracownicy pracujący");
    case Zwolnieni:
        return QStringLiteral("Pracownicy zwolnieni");
    case UmowaZlecenie:
        return QStringLiteral("Pracownicy zatrudnieni na umowę zlecenie");
    case UmowaODzielo:
        return QStringLiteral("Pracownicy zatrudnieni na umowę o dzieło");
    case Honoraria:
        return QStringLiteral("Pracownicy otrzymujący honoraria");
    default:
        return QStringLiteral("Wszyscy pracownicy");
    }
}

std::vector<std::unique_ptr<StronaPrac> (*)(StronaKontekst&)> fabrykiStron()
{
    return {UtworzStroneOgolne,
            UtworzStroneAdresy,
            UtworzStroneDanePracownicze,
            UtworzStroneUrzadSkarbowy,
            UtworzStroneAktywneSkladniki,
            UtworzStroneSkladniki,
            UtworzStroneInne,
            UtworzStroneUmowyZlecenia,
            UtworzStroneZUS1,
            UtworzStroneZUS2,
            UtworzStroneZUS3};
}

} // namespace

frmPrac::frmPrac(core::AppContext& ctx, int trybListyPrac, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    ui.setupUi(this);
    // Esc is the window's own key (eventFilter); Enter presses no button.
    ui::UstawKlawisze(*this);
    UstawWygladOkna(*this);

    // Each page sets up its own form on its tab (and takes its control arrays) as it is built.
    rodziny_ = new RodzinyObslugi([this] { Czyzmiana = true; }, this);
    kontekst_.reset(new StronaKontekst{ui, tab_, ctx_, *this, *rodziny_});
    const auto fabryki = fabrykiStron();
    for (std::size_t i = 0; i < strony_.size(); ++i)
        strony_[i] = fabryki[i](*kontekst_);
    for (auto& s : strony_)
        s->Podlacz();

    // The buttons that change data: the frame's and those of pages 1, 3, 4 and 6.
    daneKontrolki_ = {ui.Command3, ui.cmdSzukaj, ui.cmdusunprac, ui.cmdInne};
    for (const char* przycisk : {"Command1", "Command2", "cmdUaktDod", "cmdUaktUje", "Command4"})
        daneKontrolki_ << findChild<QWidget*>(QString::fromLatin1(przycisk));
    for (auto& s : strony_)
        daneKontrolki_ << StronaPrac::kontrolkiDanych(s->strona(), s->indeks());

    // Every key reaches the window before the focused control.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    Form_Load(trybListyPrac);

    connect(ui.lvwLista, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem*, QTreeWidgetItem* poprzedni) { lvwLista_ItemClick(poprzedni); });
    connect(ui.tabDane, &QTabWidget::currentChanged, this, &frmPrac::tabDane_Click);
    connect(ui.txtInfo, &QPlainTextEdit::textChanged, this, [this] { ZmianaInfoPrac = true; });
    connect(ui.optSort_0, &QRadioButton::clicked, this, &frmPrac::optSort_Click);
    connect(ui.optSort_1, &QRadioButton::clicked, this, &frmPrac::optSort_Click);
    connect(ui.cmdnowyprac, &QPushButton::clicked, this, &frmPrac::cmdnowyprac_Click);
    connect(ui.cmdusunprac, &QPushButton::clicked, this, &frmPrac::cmdusunprac_Click);
    connect(ui.cmdSzukaj, &QPushButton::clicked, this, &frmPrac::cmdSzukaj_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmPrac::cmdHelp_Click);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.Command3, &QPushButton::clicked, this, &frmPrac::Command3_Click);
    connect(ui.cmdInne, &QPushButton::clicked, this, &frmPrac::cmdInne_Click);
}

frmPrac::~frmPrac() = default;

void frmPrac::Form_Load(int trybListyPrac)
{
    ui::WaitCursor klepsydra(ctx_.dlg());
    RodzajPrac = trybListyPrac;
    setWindowTitle(tytulOkna(RodzajPrac));

    ui.lvwLista->header()->setSectionsClickable(false);
    const int szer = ui.lvwLista->minimumWidth();
    ui.lvwLista->setColumnWidth(0, szer * 15 / 100);
    ui.lvwLista->setColumnWidth(1, szer * 75 / 100);
    ustawSortowanie();

    Czyzmiana = false;
    ZmianaInfoPrac = false;
    ui.tabDane->setCurrentIndex(0);

    const payroll::Skladniki& sk = ctx_.skladniki;
    for (int n = 1; n <= 30; ++n) {
        tab_.chk_5_d[n - 1]->setToolTip(sk.NazSp[n]);
        tab_.txt_6_di[n - 1]->setToolTip(sk.NazSp[n]);
    }
    for (int n = 1; n <= 15; ++n) {
        tab_.chk_5_p[n - 1]->setToolTip(sk.NazSm[n]);
        tab_.txt_6_pi[n - 1]->setToolTip(sk.NazSm[n]);
    }

    biezacaStrona_ = 0;
    // The shared recordsets were read whole at the start. Where another desk committed since,
    // the list is read from the file's own columns of it, and each employee's rows are read
    // again as he is shown (WypiszPracownika): the five tables are never read whole again. A
    // change a refused save left pending is the clerk's, kept in his boxes of a window now
    // closed: the shared recordsets never send it later unasked.
    odrzucOczekujace();
    wczytajListe(PlikZmienionyOdOdczytu(ctx_.db(), ctx_.rs));
    pokazNaLiscie(std::nullopt);
    Miejsca();
}

void frmPrac::pokazNaLiscie(std::optional<int> nr)
{
    // the employee `nr` where he is listed, else the lowest number of the list
    QTreeWidgetItem* wybrany = nullptr;
    for (int i = 0; i < ui.lvwLista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui.lvwLista->topLevelItem(i);
        const std::optional<int> numer = NumerPozycji(it->text(0));
        if (nr && numer == nr) {
            wybrany = it;
            break;
        }
        if (!wybrany || numer < NumerPozycji(wybrany->text(0)))
            wybrany = it;
    }
    if (wybrany) {
        wybierz(wybrany);
        return;
    }
    pokazany_.reset();
    for (int strona = 0; strona < int(strony_.size()); ++strona)
        WyczyscPracownika(strona);
}

bool frmPrac::naLiscieWPliku(int nr, bool jest, const QString& opis)
{
    const std::optional<int> byl = pokazany_ == nr ? std::nullopt : pokazany_;
    return core::WierszListy(ctx_.dlg(), *this, jest, core::TekstUsunietego({opis}), [this, byl] {
        // nothing of the employee gone may be stored: his page is no longer the clerk's
        Czyzmiana = false;
        ZmianaInfoPrac = false;
        pokazany_.reset();
        wczytajListe(true);
        pokazNaLiscie(byl);
    });
}

bool frmPrac::PracownikWPliku(int nr)
{
    const QString opis = opisPracownika(nr);
    return naLiscieWPliku(nr, core::JestWPliku(ctx_.db(), QStringLiteral("PRACDP"), {{QStringLiteral("PRC_ID"), nr}}),
                          opis);
}

void frmPrac::wczytajListe(bool zPliku)
{
    QTreeWidget* lista = ui.lvwLista;
    const QSignalBlocker cisza(lista);
    lista->clear();
    const std::vector<PozycjaListy> pozycje =
        zPliku ? WczytajListePracownikow(ctx_.db(), RodzajPrac) : WczytajListePracownikow(ctx_.rs, RodzajPrac);
    QList<QTreeWidgetItem*> pozycjeListy;
    pozycjeListy.reserve(qsizetype(pozycje.size()));
    for (const PozycjaListy& p : pozycje)
        pozycjeListy.append(new PozycjaItem(p));
    lista->addTopLevelItems(pozycjeListy);
    iloscPrac_ = int(pozycje.size());
    OdblokujDane(iloscPrac_ > 0);
    ustawSortowanie();
}

// The list is ordered only here, by the checked sort option and always ascending; its
// headers sort nothing (the list's own sorting stays off), so deletion and search always
// walk the order the option names.
void frmPrac::ustawSortowanie() { ui.lvwLista->sortItems(int(kolumnaSortowania(ui)), Qt::AscendingOrder); }

void frmPrac::wybierz(QTreeWidgetItem* item)
{
    QTreeWidgetItem* poprzedni = ui.lvwLista->currentItem();
    {
        const QSignalBlocker cisza(ui.lvwLista);
        ui.lvwLista->setCurrentItem(item);
        item->setSelected(true);
    }
    lvwLista_ItemClick(poprzedni);
}

int frmPrac::wybranaStrona() const { return ui.tabDane->currentIndex(); }

void frmPrac::Blokada() { employees::Blokada(*kontekst_); }

void frmPrac::Miejsca()
{
    for (auto& s : strony_)
        s->WypelnijListy();
}

void frmPrac::WypiszPracownika(const QString& numer, int strona)
{
    const std::optional<int> nr = NumerPozycji(numer);
    // his rows as the file holds them: read again where another desk committed since the
    // shared recordsets were read whole, or a refused save left a change in them; one another
    // desk removed since the list was read is told, the page left as it is, and the list is
    // read again
    if (nr && (PlikZmienionyOdOdczytu(ctx_.db(), ctx_.rs) || oczekujace())) {
        const QString opis = opisPracownika(*nr);
        czytajPracownika(*nr);
        if (!naLiscieWPliku(*nr, ctx_.rs.rsPRACDP.findFirst(db::eq(QStringLiteral("PRC_ID"), *nr)), opis))
            return;
    }
    WyczyscPracownika(strona);
    pokazany_ = nr;
    if (!pokazany_)
        return;
    UstawNaPracowniku(ctx_.rs, *pokazany_);
    const db::Recordset& inf = ctx_.rs.rsPRACINF;
    if (inf.onRow() && !inf.isNull(QStringLiteral("inf_opis")))
        ui.txtInfo->setPlainText(inf.text(QStringLiteral("inf_opis")));
    if (strona >= 0 && strona < int(strony_.size())) {
        strony_[strona]->Wypisz();
        zapamietajPokazane(strona);
    }
}

QList<QWidget*> frmPrac::polaStrony(int strona) const
{
    QList<QWidget*> pola{ui.txtInfo};
    if (strona >= 0 && strona < int(strony_.size()))
        pola << StronaPrac::kontrolkiDanych(strony_[strona]->strona(), strona);
    return pola;
}

void frmPrac::zapamietajPokazane(int strona)
{
    // what the page stores when nothing is changed: a box whose value stays so is written
    // only where the file still holds what was read
    pokazane_ = {};
    try {
        strony_[strona]->Zapisz(pokazane_);
    } catch (const std::exception&) {
        pokazane_ = {}; // a value the page cannot store: every field is the clerk's
    }
    // the boxes as shown, after the page's own leave rules (a trimmed number) have run
    pokazaneBoksy_.zapamietaj(polaStrony(strona));
}

bool frmPrac::oczekujace()
{
    const auto rs = RecordsetyPracownika(ctx_.rs);
    return std::any_of(rs.begin(), rs.end(), [](const db::Recordset* r) { return r->hasPending(); });
}

void frmPrac::odrzucOczekujace()
{
    for (db::Recordset* r : RecordsetyPracownika(ctx_.rs))
        if (r->hasPending())
            r->cancelBatch();
}

void frmPrac::czytajPracownika(int nr)
{
    odrzucOczekujace();
    const db::Cond klucz = db::eq(QStringLiteral("PRC_ID"), nr);
    for (db::Recordset* r : RecordsetyPracownika(ctx_.rs))
        if (r->isOpen())
            r->readAgain(klucz);
}

void frmPrac::pokazPoOdmowie(int strona)
{
    if (!pokazany_)
        return;
    const int nr = *pokazany_;
    czytajPracownika(nr);
    pokazaneBoksy_.pokazPonownie(polaStrony(strona), [&] { WypiszPracownika(QString::number(nr), strona); });
}

QString frmPrac::opisPokazanego() { return opisPracownika(pokazany_.value_or(0)); }

QString frmPrac::opisPracownika(int nr)
{
    QString opis = QStringLiteral("pracownika nr ") + QString::number(nr);
    db::Recordset& dp = ctx_.rs.rsPRACDP;
    if (nr != 0 && dp.isOpen() && dp.findFirst(db::eq(QStringLiteral("PRC_ID"), nr))) {
        const QString nazwisko =
            (dp.text(QStringLiteral("Naz")) + QLatin1Char(' ') + dp.text(QStringLiteral("Imie_1"))).trimmed();
        if (!nazwisko.isEmpty())
            opis += QStringLiteral(" (") + nazwisko + QLatin1Char(')');
    }
    return opis;
}

void frmPrac::WpiszPracownika(int strona)
{
    if (!pokazany_ || strona < 0 || strona >= int(strony_.size()))
        return;
    ZapisPracownika zapis;
    strony_[strona]->Zapisz(zapis);
    ZapiszPracownika(ctx_.rs, *pokazany_, zapis, &pokazane_);
}

void frmPrac::WyczyscPracownika(int strona)
{
    ui.txtInfo->clear();
    if (strona >= 0 && strona < int(strony_.size()))
        strony_[strona]->Czysc();
}

void frmPrac::ZapiszZmiany(int strona)
{
    PominLstClick = true;
    const auto koniec = qScopeGuard([this] {
        Czyzmiana = false;
        PominLstClick = false;
    });
    if (Czyzmiana && pokazany_ && UstawNaPracowniku(ctx_.rs, *pokazany_)) {
        if (strona >= 0 && strona < int(strony_.size()))
            rodziny_->sprawdzLiczby(strony_[strona]->strona());
        WpiszPracownika(strona);
    }
}

bool frmPrac::zapiszPokazanego(int strona)
{
    if (!Czyzmiana && !ZmianaInfoPrac)
        return true;
    const bool zmiana = Czyzmiana;
    const bool zmianaInfo = ZmianaInfoPrac;
    const bool zapisano = ui::guarded(ctx_.dlg(), [&] {
        // a field by the label the page declares its box under
        ui::EtykietyPol etykiety;
        if (strona >= 0 && strona < int(strony_.size()))
            etykiety = strony_[strona]->deklaracja().etykiety();
        etykiety.dodaj(QStringLiteral("PRACINF"), QStringLiteral("inf_opis"), ui::EtykietaPola(ui.txtInfo));
        core::ZapiszLubPokazPlik(
            core::OpisRekordu::zEtykiet(opisPokazanego(), etykiety),
            [&] {
                db::Transaction tx(ctx_.db());
                ZapiszZmiany(strona);
                if (ZmianaInfoPrac && pokazany_)
                    ZapiszInfo(ctx_.rs, *pokazany_, ui.txtInfo->toPlainText());
                tx.commit();
            },
            [&] { pokazPoOdmowie(strona); });
    });
    // what could not be stored stays on the page, still marked as changed
    Czyzmiana = !zapisano && zmiana;
    ZmianaInfoPrac = !zapisano && zmianaInfo;
    return zapisano;
}

void frmPrac::OdblokujDane(bool wlacz)
{
    for (QWidget* w : std::as_const(daneKontrolki_))
        w->setEnabled(wlacz);
}

void frmPrac::PokazPonownie()
{
    if (iloscPrac_ > 0 && ui.lvwLista->currentItem())
        WypiszPracownika(ui.lvwLista->currentItem()->text(0), wybranaStrona());
}

void frmPrac::lvwLista_ItemClick(QTreeWidgetItem* poprzedni)
{
    if (PominLstClick)
        return;
    if (iloscPrac_ > 0 && !zapiszPokazanego(wybranaStrona())) {
        ui::CofnijWybor(*ui.lvwLista, poprzedni);
        return;
    }
    ui::guarded(ctx_.dlg(), [&] {
        const int strona = wybranaStrona();
        if (QTreeWidgetItem* it = ui.lvwLista->currentItem()) {
            WypiszPracownika(it->text(0), strona);
            if (strona == 5)
                Blokada();
        }
        Czyzmiana = false;
        ZmianaInfoPrac = false;
    });
}

void frmPrac::tabDane_Click(int nowa)
{
    const int poprzednia = biezacaStrona_;
    if (iloscPrac_ > 0 && !zapiszPokazanego(poprzednia)) {
        ui::CofnijStrone(*ui.tabDane, poprzednia);
        return;
    }
    biezacaStrona_ = nowa;
    ui::guarded(ctx_.dlg(), [&] {
        if (iloscPrac_ > 0) {
            if (QTreeWidgetItem* it = ui.lvwLista->currentItem())
                WypiszPracownika(it->text(0), nowa);
            Czyzmiana = false;
            ZmianaInfoPrac = false;
        }
        if (nowa == 5)
            Blokada();
    });
}

void frmPrac::optSort_Click() { ustawSortowanie(); }

void frmPrac::cmdnowyprac_Click()
{
    ui::guarded(ctx_.dlg(), [&] {
        if (RodzajPrac != Wszyscy) {
            ctx_.dlg().message(TekstTylkoWszyscy, ui::Icon::Information);
            return;
        }
        if (iloscPrac_ > 0 && !zapiszPokazanego(wybranaStrona()))
            return;

        QStringList numery;
        for (int i = 0; i < ui.lvwLista->topLevelItemCount(); ++i)
            numery << ui.lvwLista->topLevelItem(i)->text(0);
        const Rejestracja r{ctx_.db(), ctx_.rs, ctx_.dlg(), ctx_.stale, ctx_.skladniki};
        const std::optional<int> nowy = NowyPracownik(
            r, numery,
            [this](int propozycja) {
                frmNowyPrc okno(ctx_.dlg(), propozycja, this);
                ctx_.dlg().exec(okno);
                return okno.Wynik();
            },
            [this] {
                // another desk registered the number: the list as the file holds it, his
                // employee listed, the one shown still shown
                const std::optional<int> byl = pokazany_;
                wczytajListe(true);
                for (int i = 0; byl && i < ui.lvwLista->topLevelItemCount(); ++i)
                    if (NumerPozycji(ui.lvwLista->topLevelItem(i)->text(0)) == byl) {
                        wybierz(ui.lvwLista->topLevelItem(i));
                        break;
                    }
            });
        if (nowy) {
            // The new entry goes in its place; the rest of the list stays as it is.
            if (const auto p = PozycjaPracownika(ctx_.rs, RodzajPrac, *nowy)) {
                auto* item = new PozycjaItem(*p);
                {
                    const QSignalBlocker cisza(ui.lvwLista);
                    ui.lvwLista->insertTopLevelItem(miejsceNaLiscie(*ui.lvwLista, *item), item);
                }
                iloscPrac_ += 1;
                OdblokujDane(true);
                wybierz(item);
            }
        }
        ui.lvwLista->setFocus();
        Czyzmiana = false;
    });
}

void frmPrac::cmdusunprac_Click()
{
    ui::guarded(ctx_.dlg(), [&] {
        QTreeWidgetItem* it = ui.lvwLista->currentItem();
        if (iloscPrac_ <= 0 || !it)
            return;
        const auto nr = NumerPozycji(it->text(0));
        if (!nr || !UsunPracownika(ctx_.db(), ctx_.rs, ctx_.dlg(), it->text(1), *nr))
            return;

        iloscPrac_ -= 1;
        // Nothing of the deleted employee's unsaved edits may reach anybody's rows.
        Czyzmiana = false;
        ZmianaInfoPrac = false;
        pokazany_.reset();
        {
            const QSignalBlocker cisza(ui.lvwLista);
            delete it;
        }
        if (ui.lvwLista->topLevelItemCount() == 0) {
            OdblokujDane(false);
            for (int strona = 0; strona < int(strony_.size()); ++strona)
                WyczyscPracownika(strona);
            Czyzmiana = false;
            ZmianaInfoPrac = false;
        } else {
            wybierz(ui.lvwLista->topLevelItem(0));
        }
    });
}

void frmPrac::cmdSzukaj_Click()
{
    ui::guarded(ctx_.dlg(), [&] {
        frmFind okno(this);
        ctx_.dlg().exec(okno);
        const QString szukany = okno.SzukanyPracownik();
        if (!szukany.isEmpty()) {
            std::vector<PozycjaListy> wKolejnosci;
            for (int i = 0; i < ui.lvwLista->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* it = ui.lvwLista->topLevelItem(i);
                wKolejnosci.push_back({it->text(0), it->text(1)});
            }
            const auto s = PrzygotujSzukanie(szukany);
            const auto i = s ? ZnajdzNaLiscie(wKolejnosci, *s) : std::nullopt;
            if (i)
                wybierz(ui.lvwLista->topLevelItem(int(*i)));
            else
                ctx_.dlg().message(TekstNieZnaleziono);
        }
        ui.lvwLista->setFocus();
    });
}

void frmPrac::cmdHelp_Click()
{
    if (ctx_.oknoGlowne)
        ctx_.oknoGlowne->PokazTematPomocy(property(core::WlasnoscTematuPomocy).toInt(), this);
}

void frmPrac::Command3_Click()
{
    ui::guarded(ctx_.dlg(), [this] { MenuDrukuj(*kontekst_); });
}

void frmPrac::cmdInne_Click()
{
    ui::guarded(ctx_.dlg(), [this] { MenuInne(*kontekst_); });
}

void frmPrac::klawiszEsc()
{
    ui::guarded(ctx_.dlg(), [&] {
        const bool bylaZmiana = Czyzmiana;
        const bool tak = ctx_.dlg().ask(TekstAnulowac);
        if (!tak && bylaZmiana)
            return;
        ui.lvwLista->setFocus();
        PokazPonownie();
    });
}

void frmPrac::done(int r)
{
    if (!zamkniete_) {
        if (iloscPrac_ > 0
            && !ui::MoznaZamknac(*this, ctx_.dlg(), [this] { return zapiszPokazanego(wybranaStrona()); }))
            return;
        zamkniete_ = true;
        Czyzmiana = false;
        ZmianaInfoPrac = false;
    }
    QDialog::done(r);
}

bool frmPrac::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obj, ev);
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w)
        return false;
    const bool wLiscie = w == ui.lvwLista || ui.lvwLista->isAncestorOf(w);
    const int ileStron = ui.tabDane->count();
    switch (static_cast<QKeyEvent*>(ev)->key()) {
    case Qt::Key_Escape:
        if (!wLiscie)
            klawiszEsc();
        return true;
    case Qt::Key_Delete:
        if (!wLiscie)
            return false;
        cmdusunprac_Click();
        return true;
    case Qt::Key_Insert:
        if (!wLiscie)
            return false;
        cmdnowyprac_Click();
        return true;
    case Qt::Key_Right:
        if (!wLiscie)
            return false;
        ui.tabDane->setCurrentIndex((wybranaStrona() + 1) % ileStron);
        return true;
    case Qt::Key_Left:
        if (!wLiscie)
            return false;
        ui.tabDane->setCurrentIndex((wybranaStrona() + ileStron - 1) % ileStron);
        return true;
    default:
        return false;
    }
}

} // namespace employees
