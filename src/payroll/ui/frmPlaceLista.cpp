#include "payroll/ui/frmPlaceLista.h"

#include "common/Format.h"
#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/Rozne.h"
#include "core/month/DostepPlac.h"
#include "db/MonthDefinition.h"
#include "db/MonthTables.h"
#include "payroll/RejestrPlac.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "payroll/calc/Nieobecnosci.h"
#include "payroll/ui/Chronione.h"
#include "ui/ErrorBoundary.h"
#include "ui/EtykietaPola.h"
#include "ui/PolaOkna.h"
#include "ui/ZamykanieOkien.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZaznaczTekst.h"
#include "ui/KlawiszeOkna.h"
#include "ui_StronaCzasPracy.h"
#include "ui_StronaDatyOkresu.h"
#include "ui_StronaSkladnikiListy.h"
#include "ui_StronaWyliczenia.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QTimer>
#include <QFocusEvent>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QTabBar>

namespace payroll {
namespace {

const QColor KolorPrzypomnienia(238, 238, 64);
const QColor KolorWskazowki(255, 255, 221);
const QColor KolorPodswietlenia(Qt::red);

// The boxes of Blokada: read-only state and enabled state set together ...
constexpr const char* BoxyObie[] = {
    "txtKosztyUz",  "txtUlgaPod",   "txtPodatek19", "txtDoWyplaty", "txtPrzelewem", "txtPaczkaMCS", "txtWyslaneMCS",
    "txtPotrPPE",   "txtPPEosk",    "txtFP",        "txtFGSP",      "txtFEPD",      "txtFEPC",      "txtFRPD",
    "txtFRPC",      "txtFC",        "txtFW",        "txtUZPO",      "txtUZNA",      "txtDnirob",    "txtSoboty",
    "txtNiedziele", "txtCzasnaurl", "txtWypocz",    "txtOkol",      "txtBezpl",     "txtWychow",    "txtOpiekand",
    "txtInnyurl",   "txtInnaprzer", "txtCzasnl4",   "txtInnewolne", "txtSwrech",    "txtZasrodz",   "txtZaspor",
    "txtZaspiel",   "txtZaspogrz",  "txtZaswych",   "txtSwrech2",   "txtZaspogrz2",
};
// ... and the enabled state only (they are read-only for good).
constexpr const char* BoxyTylkoWlaczane[] = {"txtImie",       "txtNazwisko", "txtDniL4pr", "txtDniL4ZUS",
                                             "txtSrbrL4",     "txtSrdnurl",  "txtKwotaBr", "txtBruttoSkl",
                                             "txtKwotaNetto", "txtDodPotr"};

// The count boxes of "Czas pracy"; the last is "Inne wolne:", which has its own leave rule.
constexpr const char* BoxyIlosci[] = {
    "txtDnirob", "txtSoboty",   "txtNiedziele", "txtCzasnaurl", "txtWypocz",  "txtOkol",      "txtBezpl",
    "txtWychow", "txtOpiekand", "txtInnyurl",   "txtInnaprzer", "txtCzasnl4", "txtSwrech",    "txtZasrodz",
    "txtZaspor", "txtZaspiel",  "txtZaspogrz",  "txtZaswych",   "txtSwrech2", "txtZaspogrz2", "txtInnewolne",
};
// The seven leave and break boxes summed into "Czas na urlopie:".
constexpr const char* BoxyUrlopow[] = {"txtWypocz",   "txtOkol",    "txtBezpl",    "txtWychow",
                                       "txtOpiekand", "txtInnyurl", "txtInnaprzer"};
// The benefit boxes, in the order of absences::TekstyDni::zasilki.
constexpr const char* BoxyZasilkow[] = {"txtSwrech",   "txtZasrodz", "txtZaspor",  "txtZaspiel",
                                        "txtZaspogrz", "txtZaswych", "txtSwrech2", "txtZaspogrz2"};
// The leave-kind boxes, in the order of absences::TekstyDni::rodzaje (kinds 0-6).
constexpr const char* BoxyRodzajow[] = {"txtWypocz", "txtBezpl",    "txtOkol",     "txtInnyurl",
                                        "txtWychow", "txtOpiekand", "txtInnaprzer"};
// The boxes of "Wyliczenia" the clerk types into, each stored as it is left (the Multicash
// package and sent flag too).
constexpr const char* BoxyWyliczen[] = {
    "txtKosztyUz", "txtUlgaPod", "txtPodatek19", "txtPrzelewem", "txtPotrPPE",   "txtPPEosk",
    "txtFP",       "txtFGSP",    "txtFEPD",      "txtFEPC",      "txtFRPD",      "txtFRPC",
    "txtFC",       "txtFW",      "txtUZPO",      "txtUZNA",      "txtPaczkaMCS", "txtWyslaneMCS",
};
// The transfer controls shown or hidden together.
constexpr const char* Przelewy[] = {"labPrzelewem", "txtPrzelewem", "labPaczka",
                                    "txtPaczkaMCS", "labWyslane",   "txtWyslaneMCS"};

QString nazwa(const char* n) { return QString::fromLatin1(n); }
QString nazwa(const char* n, int i) { return QString::fromLatin1(n) + QLatin1Char('_') + QString::number(i); }

// One of the shown employee's rows as this desk holds it: its table, columns and values.
struct WierszPokazany {
    QString tabela;
    QStringList kolumny;
    std::vector<db::Value> wartosci;
};

// The rows the four month recordsets stand on, as they hold them.
std::vector<WierszPokazany> wierszePokazane(const db::SharedRecordsets& rs)
{
    std::vector<WierszPokazany> w;
    for (const db::Recordset* r : {&rs.rsPLA, &rs.rsPLB, &rs.rsPLS, &rs.rsPLD}) {
        if (!r->isOpen() || !r->onRow())
            continue;
        WierszPokazany p{r->table(), {}, {}};
        for (int i = 0; i < r->fieldCount(); ++i)
            p.kolumny << r->fieldInfo(i).name;
        r->readRow(p.wartosci);
        w.push_back(std::move(p));
    }
    return w;
}

// What the file holds otherwise than `wiersze` in the rows of the key (prcId, lista), each
// found as the window finds it (the first of his number and exactly his list): each row with
// the columns the file holds otherwise (the value held here, the file's), or gone.
std::vector<db::ConflictRow> roznice(db::Database& db, const std::vector<WierszPokazany>& wiersze, int prcId,
                                     const QString& lista)
{
    std::vector<db::ConflictRow> out;
    for (const WierszPokazany& w : wiersze) {
        const auto plik = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE PRC_ID = ? AND LISTA = ? COLLATE BINARY "
                                                  "ORDER BY rowid LIMIT 1")
                                       .arg(w.kolumny.join(QStringLiteral(", ")), w.tabela),
                                   {prcId, lista});
        db::ConflictRow c;
        c.table = w.tabela;
        c.key = {{QStringLiteral("PRC_ID"), db::Value(prcId)}, {QStringLiteral("LISTA"), db::Value(lista)}};
        c.gone = plik.empty();
        for (qsizetype i = 0; !c.gone && i < w.kolumny.size(); ++i)
            if (const db::Value& teraz = plik.front()[std::size_t(i)]; !(teraz == w.wartosci[std::size_t(i)]))
                c.fields.push_back({w.kolumny[i], w.wartosci[std::size_t(i)], teraz});
        if (c.gone || !c.fields.empty())
            out.push_back(std::move(c));
    }
    return out;
}

// Why the month recordsets cannot stand on the month's register rows though the file holds
// its PLACE row: the header table that lacks its row ("brak wiersza miesiąca 03.2002 w
// tabeli PLACEN").
QString BrakNaglowka(db::Database& db, int rok, int mies)
{
    const QString miesiac = conv::formatInt(mies, 2) + QLatin1Char('.') + conv::formatInt(rok, 4);
    for (const char* t : {"PLACE", "PLACEN", "PLACEK"})
        if (db.query(QStringLiteral("SELECT 1 FROM %1 WHERE Rok = ? AND Mies = ? LIMIT 1").arg(QLatin1String(t)),
                     {conv::formatInt(rok, 4), conv::formatInt(mies, 2)})
                .empty())
            return QStringLiteral("brak wiersza miesiąca %1 w tabeli %2").arg(miesiac, QLatin1String(t));
    return QStringLiteral("nie można odczytać wierszy miesiąca %1 z tabel PLACE, PLACEN i PLACEK").arg(miesiac);
}

void wskazowka(QLabel* l, const QString& tekst, const QColor& tlo)
{
    l->setText(tekst);
    l->setAutoFillBackground(tlo.isValid());
    QPalette p = l->palette();
    p.setColor(QPalette::Window, tlo.isValid() ? tlo : l->parentWidget()->palette().color(QPalette::Window));
    l->setPalette(p);
}

} // namespace

struct frmPlaceLista::Strony {
    Ui::StronaWyliczenia wyliczenia;
    Ui::StronaSkladnikiListy skladniki;
    Ui::StronaCzasPracy czas;
    Ui::StronaDatyOkresu daty;
};

frmPlaceLista::frmPlaceLista(core::AppContext& c, const OtwarcieListy& lista, QWidget* parent)
    : QDialog(parent), ctx(c), strony_(std::make_unique<Strony>()), zdarzenia_(this)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    // the close box stores nothing typed: no box is left (and stores) as it closes
    ui::ZamknieciePorzucaWpis(*this);
    strony_->wyliczenia.setupUi(ui.Pic_0);
    strony_->skladniki.setupUi(ui.Pic_1);
    strony_->czas.setupUi(ui.Pic_2);
    strony_->daty.setupUi(ui.Pic_3);
    // The panel is filled and cleared by control name: each name is looked up once.
    for (QWidget* k : findChildren<QWidget*>())
        if (!k->objectName().isEmpty() && (qobject_cast<QLineEdit*>(k) || qobject_cast<QLabel*>(k)))
            kontrolki_.insert(k->objectName(), k);
    setProperty("tematPomocy", 70);
    ui.tabDane->setCurrentIndex(0);
    // the box the clerk is in, until he leaves it (its leave rules, added after these, see it left)
    for (QWidget* k : kontrolki_)
        if (auto* e = qobject_cast<QLineEdit*>(k)) {
            zdarzenia_.przyWejsciu(e, [this, e] { wPolu_ = e; });
            zdarzenia_.przyWyjsciu(e, [this, e] {
                if (wPolu_ == e)
                    wPolu_.clear();
            });
        }
    PolaczPola();
    PolaczKorekty();

    // Opening.
    ui::WaitCursor czekaj(ctx.dlg());
    rok = lista.rok;
    mies = lista.mies;
    Rok = conv::formatInt(rok, 4);
    Mies = conv::formatInt(mies, 2);
    SymbolListy = lista.SListy.isEmpty() ? QStringLiteral(" ") : lista.SListy;
    Zablokowany = lista.AkcListy;
    UstawTytul();
    miesiac_ = std::make_unique<detail::OknoMiesiaca>(ctx.dlg(), rok, mies, [this] { done(QDialog::Rejected); });
    miesiac_->poZablokowaniu([this] { PokazZablokowany(); });
    ui.lvwPlace->setColumnCount(3);
    ui.lvwPlace->setHeaderLabels({QStringLiteral("L"), QStringLiteral("NR"), QStringLiteral("NAZWISKO")});
    const int szer = ui.lvwPlace->minimumWidth();
    ui.lvwPlace->setColumnWidth(0, szer / 10);
    ui.lvwPlace->setColumnWidth(1, szer / 5);
    ui.lvwPlace->setColumnWidth(2, szer * 6 / 10);
    // The month as the file holds it before anything of it is shown: one another desk deleted
    // is told and the window never shown, a table of it refused naming it; never an empty
    // window that fails later.
    otwarta_ = MiesiacWPliku() && chronione([&] {
                   if (core::OtworzMiesiacPlac(ctx.db(), ctx.rs, rok, mies) == core::PlaceStatus::BrakMiesiaca) {
                       // the header recordsets lack the month's rows: read again as the file holds them
                       OdswiezRejestr(ctx.db(), ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK);
                       if (core::OtworzMiesiacPlac(ctx.db(), ctx.rs, rok, mies) == core::PlaceStatus::BrakMiesiaca)
                           throw db::DataError(BrakNaglowka(ctx.db(), rok, mies));
                   }
                   WczytajSkladnikiMiesiaca(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.skladnikiMies);
                   UstawBZU(skladniki, Zablokowany, ctx.skladniki, ctx.skladnikiMies);
                   schemat_ = ctx.db().fileState().schemaVersion;
               });
    Wyczysc_daneP();
    if (otwarta_)
        Wczytaj_listep();

    ui::PrzyWyborze(*ui.lvwPlace, [this](QTreeWidgetItem* poprzedni) {
        if (!wybieranie_)
            lvwPlace_Wybor(poprzedni);
    });
    zakladka_ = ui.tabDane->currentIndex();
    connect(ui.tabDane, &QTabWidget::currentChanged, this, &frmPlaceLista::tabDane_Click);
    // a click on the page already in front counts as choosing it too
    connect(ui.tabDane, &QTabWidget::tabBarClicked, this, [this](int k) {
        if (k == ui.tabDane->currentIndex())
            tabDane_Click(k);
    });
    connect(ui.cmdNowy, &QPushButton::clicked, this, &frmPlaceLista::cmdNowy_Click);
    connect(ui.cmdUsun, &QPushButton::clicked, this, &frmPlaceLista::cmdUsun_Click);
    connect(ui.cmdDrukuj, &QPushButton::clicked, this, &frmPlaceLista::cmdDrukuj_Click);
    connect(ui.cmdPowrot, &QPushButton::clicked, this, &frmPlaceLista::cmdPowrot_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] {
        if (ZapiszPrzedAkcja() && ctx.oknoGlowne)
            ctx.oknoGlowne->PokazTematPomocy(70, this);
    });
    connect(strony_->wyliczenia.cmdPrzelicz, &QPushButton::clicked, this, &frmPlaceLista::cmdPrzelicz_Click);
    connect(strony_->skladniki.Command1, &QPushButton::clicked, this, &frmPlaceLista::Command1_Click);
    connect(strony_->czas.Command3, &QPushButton::clicked, this, &frmPlaceLista::Command3_Click);
    ui.lvwPlace->installEventFilter(this);
}

frmPlaceLista::~frmPlaceLista() = default;

QLineEdit* frmPlaceLista::pole(const QString& n) const { return qobject_cast<QLineEdit*>(kontrolki_.value(n)); }
QLabel* frmPlaceLista::etykieta(const QString& n) const { return qobject_cast<QLabel*>(kontrolki_.value(n)); }

void frmPlaceLista::UstawTytul() { setWindowTitle(TytulListy(rok, mies, SymbolListy, Zablokowany)); }

void frmPlaceLista::UstawTekst(const QString& n, const QString& tekst)
{
    if (QLineEdit* e = pole(n)) {
        if (e->text() != tekst)
            e->setText(tekst);
    } else if (QLabel* l = etykieta(n)) {
        l->setText(tekst);
    }
}

// ---- the boxes' rules ----------------------------------------------------------------

void frmPlaceLista::PolaczPola()
{
    const auto wejscie = [this](QLineEdit* e) {
        zdarzenia_.przyWejsciu(e, [e](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*e, powod); });
    };
    for (const char* n : BoxyIlosci) {
        QLineEdit* e = pole(nazwa(n));
        connect(e, &QLineEdit::textChanged, this, [this] { ZmianaPola(ZmianyDni, 1); });
        zdarzenia_.przyWyjsciu(e, [this, e] { UstawTekst(e->objectName(), NormalizujIlosc(e->text())); });
    }
    zdarzenia_.przyWyjsciu(pole(QStringLiteral("txtInnewolne")), [this] {
        std::array<QString, 7> urlopy;
        for (std::size_t i = 0; i < urlopy.size(); ++i)
            urlopy[i] = pole(nazwa(BoxyUrlopow[i]))->text();
        UstawTekst(QStringLiteral("txtCzasnaurl"), CzasNaUrlopie(urlopy));
        const auto t = [this](const char* n) { return pole(nazwa(n))->text(); };
        if (!DniZgodne(rok, mies, t("txtDnirob"), t("txtCzasnaurl"), t("txtCzasnl4"), t("txtInnewolne")))
            ctx.dlg().warn(
                QStringLiteral("Uwaga! Ilość dni zapisanych nie jest zgodna z faktyczną ilością dni w miesiącu."));
    });

    const auto kwota = [this](QLineEdit* e, int skladnik) {
        connect(e, &QLineEdit::textChanged, this, [this] { ZmianaPola(ZmianySkladnikow, 0); });
        zdarzenia_.przyWyjsciu(e, [this, e] { UstawTekst(e->objectName(), NormalizujKwote(e->text())); });
        zdarzenia_.przyWejsciu(e, [this, e, skladnik](Qt::FocusReason powod) {
            const QString n = skladnik <= 30 ? ctx.skladnikiMies.NazSpMies[std::size_t(skladnik)]
                                             : ctx.skladnikiMies.NazSmMies[std::size_t(skladnik - 30)];
            wskazowka(strony_->skladniki.Tips, n, KolorWskazowki);
            if (!e->isReadOnly())
                ui::ZaznaczPoWejsciu(*e, powod);
        });
    };
    for (int n = 1; n <= 30; ++n)
        kwota(pole(nazwa("txtPlus", n)), n);
    for (int n = 1; n <= 15; ++n)
        kwota(pole(nazwa("txtMinus", n)), 30 + n);

    for (int n = 1; n <= 30; ++n)
        for (const char* rodzaj : {"txtDataPocz", "txtDataKonc"}) {
            QLineEdit* e = pole(nazwa(rodzaj, n));
            connect(e, &QLineEdit::textChanged, this, [this, e] {
                if (wypelnianie_)
                    return;
                if (auto p = core::MaskaDaty(e->text()))
                    ui::PoprawTekst(*e, p->tekst, p->kursor);
                ZmianyDat = true;
            });
            zdarzenia_.przyWejsciu(e, [this, e, n] {
                ui::ZaznaczDate(*e);
                wskazowka(strony_->daty.Tips2, ctx.skladnikiMies.NazSpMies[std::size_t(n)], KolorWskazowki);
            });
            zdarzenia_.przyWyjsciu(e, [e] {
                if (!core::SprawdzDate(e->text()))
                    e->clear();
            });
        }

    for (const char* n : {"txtDoWyplaty", "txtPaczkaMCS", "txtWyslaneMCS"})
        wejscie(pole(nazwa(n)));
    // the Multicash boxes normalise what was typed as they are left; their store, as each box of
    // "Wyliczenia"'s, runs after (PolaczKorekty)
    zdarzenia_.przyWyjsciu(pole(QStringLiteral("txtPaczkaMCS")), [this] {
        QLineEdit* e = pole(QStringLiteral("txtPaczkaMCS"));
        UstawTekst(e->objectName(), NormalizujPaczke(e->text()));
    });
    zdarzenia_.przyWyjsciu(pole(QStringLiteral("txtWyslaneMCS")), [this] {
        QLineEdit* e = pole(QStringLiteral("txtWyslaneMCS"));
        UstawTekst(e->objectName(), NormalizujWyslane(e->text()));
    });
    // the typing of the pages' boxes a refusal kept, tried again as the clerk leaves one of them
    // for another control (after its own rules above)
    for (const Rodzaj r : {Skladniki, Daty, Dni})
        for (QWidget* p : polaPanelu(r))
            if (auto* e = qobject_cast<QLineEdit*>(p)) {
                zdarzenia_.przyWyjsciu(e, [this, e] { WyjdzZPolaStrony(e); });
                // why the focus leaves it, noted by the window before those rules run (the
                // filter installed last runs first)
                e->installEventFilter(this);
            }
}

void frmPlaceLista::ZmianaPola(bool& flaga, int zakladka)
{
    if (wypelnianie_)
        return;
    flaga = true;
    Podswietl(zakladka, true);
}

void frmPlaceLista::Podswietl(int k, bool wlacz)
{
    podswietlone_[std::size_t(k)] = wlacz;
    ui.tabDane->tabBar()->setTabTextColor(k, wlacz ? KolorPodswietlenia
                                                   : ui.tabDane->palette().color(QPalette::WindowText));
}

void frmPlaceLista::WyrozniijPrzelicz(bool wlacz)
{
    przeliczWyrozniony_ = wlacz;
    QPushButton* b = strony_->wyliczenia.cmdPrzelicz;
    b->setStyleSheet(wlacz ? QStringLiteral("background-color: rgb(238, 238, 64);") : QString());
}

void frmPlaceLista::WyczyscWskazowki()
{
    wskazowka(strony_->skladniki.Tips, QString(), QColor());
    wskazowka(strony_->daty.Tips2, QString(), QColor());
}

// ---- the list ------------------------------------------------------------------------

void frmPlaceLista::Wczytaj_listep()
{
    wybieranie_ = true;
    ui.lvwPlace->clear();
    wybieranie_ = false;
    IleWierszy = 0;
    std::vector<PozycjaListy> pozycje;
    if (!chronione([&] {
            db::Recordset& pla = ctx.rs.rsPLA;
            if (pla.isOpen() && pla.recordCount() > 0 && SymbolListy != QLatin1String(" ")
                && !ListaIstnieje(pla, SymbolListy)) {
                if (!ctx.dlg().ask(QStringLiteral("Lista o podanym symbolu nie istnieje.\nCzy chcesz ją utworzyć ?")))
                    SymbolListy = QStringLiteral(" ");
                UstawTytul();
            }
            pozycje = PozycjeListy(pla, SymbolListy, IleWierszy);
        }))
        return;
    wybieranie_ = true;
    for (const PozycjaListy& p : pozycje) {
        auto* it = new QTreeWidgetItem(ui.lvwPlace, {p.lista, p.nr, p.nazwisko});
        it->setData(1, Qt::UserRole, p.prcId);
    }
    wybieranie_ = false;
    UstawPrzyciski(pozycje.empty());
    if (!pozycje.empty()) {
        QTreeWidgetItem* ostatni = ui.lvwPlace->topLevelItem(ui.lvwPlace->topLevelItemCount() - 1);
        wybieranie_ = true;
        ui.lvwPlace->setCurrentItem(ostatni);
        wybieranie_ = false;
        lvwPlace_ItemClick(ostatni, nullptr);
    }
}

void frmPlaceLista::UstawPrzyciski(bool pusta)
{
    const StanPrzyciskow s = PrzyciskiListy(pusta, Zablokowany);
    Blokada(s.FlagaEn, s.FlagaLo);
    ui.cmdNowy->setEnabled(s.cmdNowy);
    ui.cmdUsun->setEnabled(s.cmdUsun);
    ui.cmdDrukuj->setEnabled(s.cmdDrukuj);
    strony_->wyliczenia.cmdPrzelicz->setEnabled(s.przeliczenia);
    strony_->skladniki.Command1->setEnabled(s.przeliczenia);
    strony_->czas.Command3->setEnabled(s.przeliczenia);
}

void frmPlaceLista::PokazZablokowany()
{
    // what was typed can no longer be stored; the month's copy of the components, which the
    // lock may have written, is read again as an opening reads it
    Zablokowany = true;
    ZmianySkladnikow = ZmianyDat = ZmianyDni = false;
    listaWyliczen_.reset();
    UstawTytul();
    UstawPrzyciski(ui.lvwPlace->topLevelItemCount() == 0);
    chronione([&] {
        OdswiezRejestr(ctx.db(), ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK);
        UstawNaMiesiacu(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, rok, mies);
        WczytajSkladnikiMiesiaca(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.skladnikiMies);
        UstawBZU(skladniki, Zablokowany, ctx.skladniki, ctx.skladnikiMies);
    });
}

QTreeWidgetItem* frmPlaceLista::wybrana() const { return ui.lvwPlace->currentItem(); }

void frmPlaceLista::lvwPlace_Wybor(QTreeWidgetItem* poprzedni)
{
    QTreeWidgetItem* item = ui.lvwPlace->currentItem();
    if (!item)
        return;
    // the item's key: the list may be made again by what the store meets
    const std::pair<QString, int> klucz(item->text(0), item->data(1, Qt::UserRole).toInt());
    if (!ZapiszPrzedAkcja()) {
        if (MiesiacUsuniety())
            return; // the window has closed: nothing more to show
        // the employee whose edits could not be stored stays shown with them
        if (poprzedni != item)
            ui::CofnijWybor(*ui.lvwPlace, poprzedni);
        return;
    }
    if (poprzedni == item && pokazany == klucz) {
        // the employee shown clicked again: one another desk removed is told, the list read again
        WierszWPliku(klucz, false);
        return;
    }
    lvwPlace_ItemClick(item, poprzedni);
}

void frmPlaceLista::lvwPlace_ItemClick(QTreeWidgetItem* item, QTreeWidgetItem* poprzedni)
{
    if (!ZapiszZmiany()) {
        if (MiesiacUsuniety())
            return; // the window has closed: nothing more to show
        // the employee whose edits could not be stored stays shown with them
        ui::CofnijWybor(*ui.lvwPlace, poprzedni);
        return;
    }
    if (IleWierszy > 0 && item && !WierszWPliku({item->text(0), item->data(1, Qt::UserRole).toInt()}, false)) {
        // removed at another desk since the list was read: told, and the list read again
        if (!MiesiacUsuniety() && poprzedni && poprzedni != item)
            ui::CofnijWybor(*ui.lvwPlace, poprzedni);
        return;
    }
    Wyczysc_daneP();
    if (IleWierszy > 0 && item) {
        NrPracownika = item->data(1, Qt::UserRole).toInt();
        Wypisz_daneP(item->text(0), NrPracownika);
    }
}

void frmPlaceLista::Ustaw_na(const QString& List, int Numer)
{
    for (int i = 0; i < ui.lvwPlace->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui.lvwPlace->topLevelItem(i);
        if (it->text(0) == List && it->data(1, Qt::UserRole).toInt() == Numer) {
            QTreeWidgetItem* poprzedni = ui.lvwPlace->currentItem();
            wybieranie_ = true;
            ui.lvwPlace->setCurrentItem(it);
            wybieranie_ = false;
            lvwPlace_ItemClick(it, poprzedni);
            return;
        }
    }
}

void frmPlaceLista::tabDane_Click(int k)
{
    if (!ZapiszPrzedAkcja()) {
        ui::CofnijStrone(*ui.tabDane, zakladka_);
        return;
    }
    zakladka_ = k;
    if (k >= 0)
        Podswietl(k, false);
    WyczyscWskazowki();
}

// ---- the panel -----------------------------------------------------------------------

void frmPlaceLista::Wyczysc_daneP()
{
    wypelnianie_ = true;
    const QHash<QString, QString>& pusty = PanelPusty();
    for (auto it = pusty.begin(); it != pusty.end(); ++it)
        UstawTekst(it.key(), it.value());
    for (int n = 1; n <= 30; ++n)
        for (const char* p : {"txtPlus", "txtDataPocz", "txtDataKonc", "txtKwota"})
            pole(nazwa(p, n))->setEnabled(false);
    for (int n = 1; n <= 15; ++n)
        pole(nazwa("txtMinus", n))->setEnabled(false);
    wypelnianie_ = false;
    ZmianySkladnikow = ZmianyDat = ZmianyDni = false;
    odrzucone_ = false;
    for (int k = 0; k < 3; ++k)
        Podswietl(k, false);
    pokazany.reset();
    for (ui::PokazaneWartosci& p : pokazane_)
        p.wyczysc();
}

void frmPlaceLista::Wypisz_daneP(const QString& SymbListy, int NrPrac)
{
    if (MiesiacUsuniety())
        return;
    // the file holds the month as locked (the showing wrote nothing): shown so from now on
    bool zablokowanyWPliku = false;
    chronione([&] {
        pokazany.reset();
        if (const std::optional<QString> brak = UstawNaWierszach(ctx.rs, SymbListy, NrPrac)) {
            ctx.dlg().critical(QStringLiteral("CRITICAL ERROR !!! Brak rekordu ") + *brak);
            return;
        }
        const DanePracownika dane = CzytajPracownika(ctx.db(), NrPrac);
        if (!dane.wKadrach)
            ctx.dlg().critical(KomunikatUsunietego(NrPrac, ctx.rs.rsPLA.text(QStringLiteral("IMIE")),
                                                   ctx.rs.rsPLA.text(QStringLiteral("NAZ"))));
        else
            Pobierz_Akt(skladniki, Zablokowany, ctx.skladniki, ctx.skladnikiMies, *dane.dod, *dane.pot);
        const bool przelewy =
            ctx.stale.MCSAkt && (!dane.czyKonto || NormalizujWyslane(*dane.czyKonto) == QLatin1String("T"));
        const PanelPracownika p = payroll::Wypisz_daneP(ctx.rs, skladniki, przelewy, Zablokowany);

        wypelnianie_ = true;
        for (auto it = p.teksty.begin(); it != p.teksty.end(); ++it)
            UstawTekst(it.key(), it.value());
        for (const char* n : Przelewy)
            kontrolki_.value(nazwa(n))->setVisible(przelewy);
        for (int n = 1; n <= 30; ++n)
            if (p.plusWlaczone[std::size_t(n)])
                for (const char* b : {"txtPlus", "txtDataPocz", "txtDataKonc", "txtKwota"})
                    pole(nazwa(b, n))->setEnabled(true);
        for (int n = 1; n <= 15; ++n)
            if (p.minusWlaczone[std::size_t(n)])
                pole(nazwa("txtMinus", n))->setEnabled(true);
        wypelnianie_ = false;

        if (!Zablokowany)
            zablokowanyWPliku =
                ZapiszDodatki(ctx.db(), ctx.rs, p.dodatki, p.potracenia) == ZapisDodatkow::MiesiacZablokowany;
        ZmianySkladnikow = ZmianyDat = ZmianyDni = false;
        for (int k = 0; k < 3; ++k)
            Podswietl(k, false);
        podpowiedzi_ = NazwySkladnikow(skladniki, Zablokowany, ctx.skladniki, ctx.skladnikiMies);
        for (int n = 1; n <= 30; ++n)
            pole(nazwa("txtPlus", n))->setToolTip(podpowiedzi_[std::size_t(n)]);
        for (int n = 1; n <= 15; ++n)
            pole(nazwa("txtMinus", n))->setToolTip(podpowiedzi_[std::size_t(30 + n)]);
        WyczyscWskazowki();
        ui.txtOpis->setPlainText(dane.opis.value_or(QString()));
        pokazany = std::pair(SymbListy, NrPrac);
        // what the boxes show of the file: only a box the clerk changes is stored
        for (const Rodzaj r : {Skladniki, Daty, Dni, Wyliczenia})
            pokazane_[r].zapamietaj(polaPanelu(r));
    });
    if (zablokowanyWPliku)
        PokazZablokowany();
}

QList<QWidget*> frmPlaceLista::polaPanelu(Rodzaj r) const
{
    QList<QWidget*> pola;
    switch (r) {
    case Skladniki:
        for (int n = 1; n <= 30; ++n)
            pola << pole(nazwa("txtPlus", n));
        for (int n = 1; n <= 15; ++n)
            pola << pole(nazwa("txtMinus", n));
        break;
    case Daty:
        for (int n = 1; n <= 30; ++n)
            pola << pole(nazwa("txtDataPocz", n)) << pole(nazwa("txtDataKonc", n));
        break;
    case Dni:
        for (const char* n : BoxyIlosci)
            pola << pole(nazwa(n));
        break;
    case Wyliczenia:
        for (const char* n : BoxyWyliczen)
            pola << pole(nazwa(n));
        break;
    }
    return pola;
}

std::optional<QString> frmPlaceLista::zmieniony(Rodzaj r, const QString& n) const
{
    QWidget* p = pole(n);
    if (pokazane_[r].zmienione({p}).isEmpty())
        return std::nullopt;
    return pole(n)->text();
}

void frmPlaceLista::PokazZPliku()
{
    if (!pokazany)
        return;
    payroll::CzytajMiesiacPonownie(ctx.rs);
    PokazPonownie();
    // the list as the file now holds it too (another desk's employees, a month made again)
    OdswiezListe();
}

void frmPlaceLista::PokazPonownie()
{
    if (!pokazany)
        return;
    const auto [lista, nr] = *pokazany;
    // each kind's typing put back over the showing (which notes every kind anew)
    const std::function<void(int)> pokaz = [&](int r) {
        if (r == int(pokazane_.size()))
            Wypisz_daneP(lista, nr);
        else
            pokazane_[std::size_t(r)].pokazPonownie(polaPanelu(Rodzaj(r)), [&] { pokaz(r + 1); });
    };
    pokaz(Skladniki);
}

void frmPlaceLista::zapamietajPola(Rodzaj r, const QList<QWidget*>& pola)
{
    // the other boxes the clerk changed: their shown values noted again with the rest, their
    // typing put back, still a change
    const QList<QWidget*> wszystkie = polaPanelu(r);
    std::vector<std::pair<QWidget*, QVariant>> wpisane;
    for (QWidget* p : pokazane_[r].zmienione(wszystkie))
        if (!pola.contains(p))
            wpisane.emplace_back(p, ui::PokazaneWartosci::wartosc(p));
    const bool bylo = std::exchange(wypelnianie_, true);
    for (const auto& [p, w] : wpisane)
        ui::PokazaneWartosci::ustaw(p, pokazane_[r].pokazana(p));
    pokazane_[r].zapamietaj(wszystkie);
    for (const auto& [p, w] : wpisane)
        ui::PokazaneWartosci::ustaw(p, w);
    wypelnianie_ = bylo;
}

void frmPlaceLista::Blokada(bool FlagaEn, bool FlagaLo)
{
    for (const char* n : BoxyObie) {
        pole(nazwa(n))->setEnabled(FlagaEn);
        pole(nazwa(n))->setReadOnly(FlagaLo);
    }
    for (const char* n : BoxyTylkoWlaczane)
        pole(nazwa(n))->setEnabled(FlagaEn);
    for (int n = 1; n <= 30; ++n) {
        for (const char* b : {"txtPlus", "txtDataPocz", "txtDataKonc"}) {
            pole(nazwa(b, n))->setEnabled(FlagaEn);
            pole(nazwa(b, n))->setReadOnly(FlagaLo);
        }
        pole(nazwa("txtKwota", n))->setEnabled(FlagaEn);
    }
    for (int n = 1; n <= 15; ++n) {
        pole(nazwa("txtMinus", n))->setEnabled(FlagaEn);
        pole(nazwa("txtMinus", n))->setReadOnly(FlagaLo);
    }
}

// ---- stores --------------------------------------------------------------------------

QString frmPlaceLista::opisPracownika(const std::optional<std::pair<QString, int>>& kto, const QString& nazwisko) const
{
    QString opis = QStringLiteral("pracownika");
    if (kto) {
        opis += QStringLiteral(" nr ") + QString::number(kto->second);
        if (!nazwisko.trimmed().isEmpty())
            opis += QStringLiteral(" (") + nazwisko.trimmed() + QLatin1Char(')');
        opis += QStringLiteral(" na liście płac");
        if (!kto->first.trimmed().isEmpty())
            opis += QLatin1Char(' ') + kto->first.trimmed();
    }
    return opis + QStringLiteral(" za ") + conv::monthName(mies).toLower() + QLatin1Char(' ') + QString::number(rok);
}

QString frmPlaceLista::TekstOdmowyListy(const db::DataError& e)
{
    // a refusal that names no row: the data layer's own sentence
    if (e.conflicts().empty())
        return QString();
    core::OpisRekordu o;
    // an employee by his key, named as the personnel file names him
    o.rekord = [this](const db::ConflictRow& w) {
        std::optional<std::pair<QString, int>> kto;
        db::Value nr, lista;
        for (const auto& [pole, wartosc] : w.key)
            (pole.compare(QLatin1String("PRC_ID"), Qt::CaseInsensitive) == 0 ? nr : lista) = wartosc;
        QString nazwisko;
        if (!nr.isNull() && !lista.isNull()) {
            kto = std::pair(lista.toText(), int(nr.toInt()));
            const db::Value n =
                ctx.db().scalar(QStringLiteral("SELECT Naz FROM PRACDP WHERE PRC_ID = ? LIMIT 1"), {kto->second});
            nazwisko = conv::plUpper(n.toText());
        }
        return opisPracownika(kto, nazwisko);
    };
    o.pole = [this](const QString& tabela, const db::ConflictField& f) { return etykietaKolumny(tabela, f.name); };
    return core::TekstOdmowy(e, o);
}

void frmPlaceLista::naPokazanym(const Krok& krok, const std::function<void()>& zapis)
{
    // his rows as this desk read them, for what the other desk changed since
    std::vector<WierszPokazany> odczyt;
    if (pokazany && !UstawNaWierszach(ctx.rs, pokazany->first, pokazany->second))
        odczyt = wierszePokazane(ctx.rs);
    try {
        zapis();
    } catch (const core::OdmowaNazwana&) {
        throw;
    } catch (const db::DataError& e) {
        if (e.cause() != common::FailureCause::Conflict)
            throw;
        const std::vector<db::ConflictRow> zmiany =
            pokazany ? roznice(ctx.db(), odczyt, pokazany->second, pokazany->first) : std::vector<db::ConflictRow>{};
        const QString tekst = TekstOdmowyKroku(krok, zmiany);
        PokazZPliku();
        throw core::OdmowaNazwana(e, tekst);
    }
}

QString frmPlaceLista::nazwiskoNaLiscie(const std::pair<QString, int>& w) const
{
    for (int i = 0; i < ui.lvwPlace->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* it = ui.lvwPlace->topLevelItem(i);
            it->text(0) == w.first && it->data(1, Qt::UserRole).toInt() == w.second)
            return it->text(2);
    return {};
}

QString frmPlaceLista::TekstOdmowyKroku(const Krok& krok, const std::vector<db::ConflictRow>& zmiany) const
{
    const QString nazwisko = pokazany ? nazwiskoNaLiscie(*pokazany) : QString();
    // the tax's rate is in the tax's label, which shows the file's rate once the panel shows
    // the file: the tax named so, here and in the step's words, and the rate on a line of its
    // own only where the tax is not named
    QString podatek;
    bool zPodatkiem = false;
    for (const db::ConflictRow& c : zmiany)
        for (const db::ConflictField& f : c.fields) {
            const QString p = PoleKolumny(c.table, f.name);
            if (p == QLatin1String("labPodatek"))
                podatek = EtykietaPodatku(f.inFile);
            zPodatkiem = zPodatkiem || p == QLatin1String("txtPodatek19");
        }
    Krok k = krok;
    if (const QString teraz = etykietaPola(QStringLiteral("txtPodatek19")); !podatek.isEmpty() && !teraz.isEmpty())
        for (QString* tekst : {&k.niezapisane, &k.dalej})
            tekst->replace(QStringLiteral("„") + teraz + QStringLiteral("”"),
                           QStringLiteral("„") + podatek + QStringLiteral("”"));
    const bool usuniety = std::any_of(zmiany.begin(), zmiany.end(), [](const db::ConflictRow& c) { return c.gone; });
    QString t = QStringLiteral("Rekord ") + opisPracownika(pokazany, nazwisko)
                + (usuniety ? QStringLiteral(" został usunięty") : QStringLiteral(" został zmieniony"))
                + QStringLiteral(" przez innego użytkownika po odczytaniu. ");
    if (!zapisane_.isEmpty())
        t += QStringLiteral("Zapisane zostały ") + zapisane_.join(QStringLiteral(" i ")) + QStringLiteral(". ");
    t += k.niezapisane;
    // what the other desk changed, by the labels the panel shows (a column it shows nowhere,
    // a sum of others, is left out)
    QStringList pola;
    for (const db::ConflictRow& c : zmiany)
        for (const db::ConflictField& f : c.fields)
            if (const QString linia = liniaZmiany(c.table, f, podatek);
                !linia.isEmpty() && !(zPodatkiem && linia == podatek) && !pola.contains(linia))
                pola << linia;
    if (!pola.isEmpty())
        t += (pola.size() == 1 ? QStringLiteral("\nOd odczytania inny użytkownik zmienił pole. W bazie jest teraz:\n")
                               : QStringLiteral("\nOd odczytania inny użytkownik zmienił pola. W bazie jest teraz:\n"))
             + pola.join(QLatin1Char('\n'));
    if (!usuniety && !k.dalej.isEmpty())
        t += QLatin1Char('\n') + k.dalej;
    return t;
}

bool frmPlaceLista::PokazanyJakWPliku()
{
    if (!pokazany)
        return true;
    if (core::MiesiacJakWPliku(ctx.db(), ctx.rs))
        return true;
    if (UstawNaWierszach(ctx.rs, pokazany->first, pokazany->second))
        return false;
    return roznice(ctx.db(), wierszePokazane(ctx.rs), pokazany->second, pokazany->first).empty();
}

bool frmPlaceLista::WyjdzZPola(QLineEdit* e, const Krok& krok, const std::function<void(int, const QString&)>& praca)
{
    if (e->isReadOnly() || !pokazany || !WybranyPracownik())
        return true; // nothing of anybody's to store
    if (!WierszWPliku(*pokazany, false))
        return false;
    // left as shown: the file's value, and the computation from the file's inputs
    const bool jakPokazane = pokazane_[Wyliczenia].zmienione({e}).isEmpty();
    const auto [lista, nr] = *pokazany;
    return chronione([&] {
        if (jakPokazane && !PokazanyJakWPliku())
            PokazZPliku();
        naPokazanym(krok, [&] { praca(nr, lista); });
    });
}

frmPlaceLista::Krok frmPlaceLista::KrokPola(const QLineEdit* e, bool przelicza) const
{
    const QString pole = QStringLiteral("„") + etykietaPola(e->objectName()) + QStringLiteral("”");
    return {QStringLiteral("Kwota z pola ") + pole + QStringLiteral(" nie została zapisana."),
            QStringLiteral("Wpisana kwota została zachowana w polu ") + pole + QLatin1String(": ") + DoZapisania
                + QStringLiteral(", aby ją zapisać")
                + (przelicza ? QStringLiteral(" i przeliczyć z danych z bazy.") : QStringLiteral("."))};
}

frmPlaceLista::Krok frmPlaceLista::KrokWpisanych(const QString& niezapisane)
{
    return {niezapisane, QStringLiteral("Wpisane wartości zostały zachowane w polach: ") + DoZapisania
                             + QStringLiteral(", aby je zapisać.")};
}

QString frmPlaceLista::etykietaKolumny(const QString& tabela, const QString& kolumna) const
{
    const QString p = PoleKolumny(tabela, kolumna);
    if (p.isEmpty())
        return QString();
    // a component's box as a table's box, by its frame or column and its line, the line with
    // the component's name as the page's tip shows it (the month's own copy of the names):
    // "SP_3" is "PLUS (3. Premia)", its period's start "Początkowa (3. Premia)"
    static const QRegularExpression wzor(QStringLiteral("^txt(Plus|Minus|DataPocz|DataKonc)_(\\d+)$"));
    if (const QRegularExpressionMatch m = wzor.match(p); m.hasMatch()) {
        const QString rodzaj = m.captured(1);
        const bool minus = rodzaj == QLatin1String("Minus");
        const int n = m.captured(2).toInt();
        const QString nazwa =
            (minus ? ctx.skladnikiMies.NazSmMies[std::size_t(n)] : ctx.skladnikiMies.NazSpMies[std::size_t(n)])
                .simplified();
        QString wiersz = QString::number(n) + QLatin1Char('.');
        if (!nazwa.isEmpty())
            wiersz += QLatin1Char(' ') + nazwa;
        QString naglowek;
        if (rodzaj == QLatin1String("Plus"))
            naglowek = strony_->skladniki.Frame2->title();
        else if (minus)
            naglowek = strony_->skladniki.Frame3->title();
        else if (const QLabel* l = etykieta(QStringLiteral("lbl") + rodzaj + QLatin1Char('_') + QString::number(n)))
            naglowek = l->text();
        return ui::PolaOkna::komorka(naglowek, wiersz);
    }
    return etykietaPola(p);
}

QString frmPlaceLista::etykietaPola(const QString& p) const
{
    // a box by the label before it ("lbl_txtKwotaBr" "Kwota brutto:"); the tax by its own
    // label, which shows the rate ("Podatek 19%"); a rate by its line's label ("labFEPD"
    // "9,76%:" is the rate of "FE pracodawcy"), the tax's rate by the tax's label
    QLabel* l = etykieta(QStringLiteral("lbl_") + p);
    if (!l && p.startsWith(QLatin1String("lab")))
        l = etykieta(QStringLiteral("lbl_txt") + p.mid(3));
    if (!l && (p == QLatin1String("txtPodatek19") || p == QLatin1String("labPodatek")))
        l = etykieta(QStringLiteral("labPodatek"));
    if (!l && p == QLatin1String("txtPrzelewem"))
        l = etykieta(QStringLiteral("labPrzelewem"));
    return l ? ui::EtykietaPola(l->text()) : QString();
}

QString frmPlaceLista::liniaZmiany(const QString& tabela, const db::ConflictField& f, const QString& podatek) const
{
    const QString p = PoleKolumny(tabela, f.name);
    const QString e =
        p == QLatin1String("txtPodatek19") && !podatek.isEmpty() ? podatek : etykietaKolumny(tabela, f.name);
    if (e.isEmpty())
        return QString();
    // the tax's rate as its label shows the file's rate ("Podatek 18%"); a rate with its
    // percent sign, as the label beside the box shows it
    if (p == QLatin1String("labPodatek"))
        return EtykietaPodatku(f.inFile);
    if (p.startsWith(QLatin1String("lab")) && !f.inFile.isNull())
        return e + QStringLiteral(": ") + core::TekstWartosci(db::Value(f.inFile.toMoney())) + QLatin1Char('%');
    return e + QStringLiteral(": ") + core::TekstWartosci(f.inFile);
}

bool frmPlaceLista::SaWpisane() const
{
    return ZmianyDni || ZmianySkladnikow || ZmianyDat
           || !pokazane_[Wyliczenia].zmienione(polaPanelu(Wyliczenia)).isEmpty();
}

bool frmPlaceLista::ZapiszZmiany(const QLineEdit* bez)
{
    // the boxes of "Wyliczenia" whose typing a refusal kept (the box being left stores itself)
    QList<QWidget*> pola = pokazane_[Wyliczenia].zmienione(polaPanelu(Wyliczenia));
    pola.removeAll(const_cast<QLineEdit*>(bez));
    const bool sa = ZmianyDni || ZmianySkladnikow || ZmianyDat || !pola.isEmpty();
    // edits for an employee another desk removed meanwhile: told, and dropped with him
    if (sa && IleWierszy > 0 && pokazany && !WierszWPliku(*pokazany, false))
        return false;
    // each store clears its flag only when it stored; the first refused ends the rest
    if (ZmianyDni)
        WpiszDni();
    if (!ZmianyDni && ZmianySkladnikow)
        WpiszSK();
    if (!ZmianyDni && !ZmianySkladnikow && ZmianyDat)
        WpiszDatyGr();
    if (ZmianyDni || ZmianySkladnikow || ZmianyDat) {
        odrzucone_ = true;
        return false;
    }
    for (QWidget* p : pola) {
        auto* e = qobject_cast<QLineEdit*>(p);
        // a box still holding a change of the clerk's (the stores before may show him again)
        if (!e || pokazane_[Wyliczenia].zmienione({e}).isEmpty())
            continue;
        if (const auto zapis = zapisyPol_.value(e); zapis && !zapis()) {
            odrzucone_ = SaWpisane();
            return false;
        }
    }
    odrzucone_ = SaWpisane() && odrzucone_;
    return true;
}

bool frmPlaceLista::ZapiszPrzedAkcja()
{
    if (zamkniete_ || MiesiacUsuniety())
        return false;
    zapisane_.clear();
    // a refusal told as the action began (the rules of the box its click or key left), or an
    // employee's removal told (the list being read again), ends it
    if (czytaniePonowne_ || !ui::OdmowaPrzyWyjsciu(*this).isNull() || !ui::OdmowaPrzyZamykaniu(*this).isNull())
        return false;
    // the box the clerk is in left as Tab leaves it, the focus staying: its typing taken; a box
    // holding nothing typed is not left, so nothing is read or computed for it
    if (QPointer<QLineEdit> e = wPolu_; e && e->window() == this && Wpisany(e)) {
        przerwana_ = false;
        QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &wyjscie);
        wPolu_.clear();
        if (zamkniete_ || MiesiacUsuniety() || std::exchange(przerwana_, false) || czytaniePonowne_)
            return false;
    }
    if (!ZapiszZmiany())
        return false;
    if (!SchematZmieniony())
        return true;
    // the month may have been removed and made again: read again as the file now holds it (a
    // table of it refused naming it)
    if (!MiesiacWPliku())
        return false;
    CzytajMiesiac();
    // the shown employee as the file now holds him; one gone is told by what the action meets
    if (pokazany && !UstawNaWierszach(ctx.rs, pokazany->first, pokazany->second))
        PokazPonownie();
    OdswiezListe();
    return !MiesiacUsuniety();
}

void frmPlaceLista::Przerwij() { przerwana_ = true; }

bool frmPlaceLista::Wpisany(const QLineEdit* e) const
{
    for (const Rodzaj r : {Skladniki, Daty, Dni, Wyliczenia})
        if (polaPanelu(r).contains(const_cast<QLineEdit*>(e)))
            return !pokazane_[r].zmienione({const_cast<QLineEdit*>(e)}).isEmpty();
    return false;
}

bool frmPlaceLista::SchematZmieniony()
{
    if (!schemat_)
        return false;
    long long teraz = *schemat_;
    chronione([&] { teraz = ctx.db().fileState().schemaVersion; });
    return teraz != *schemat_;
}

void frmPlaceLista::WyjdzZPolaWyliczen(QLineEdit* e)
{
    zapisane_.clear();
    // the typing another box kept after a refusal first
    if (!ZapiszZmiany(e)) {
        Przerwij();
        return;
    }
    if (const auto zapis = zapisyPol_.value(e); zapis && !zapis()) {
        odrzucone_ = SaWpisane();
        Przerwij();
    }
}

void frmPlaceLista::WyjdzZPolaStrony(QLineEdit* e)
{
    // Only for the clerk's move to another control of the window (Tab, a click, a label's
    // key), from the box in view: an action's own leave keeps the focus in the box, a click on
    // a button or on the list stores first as it acts (the refusal told once, by the action),
    // and the focus the program moves (a page hidden, a box shown again) stores nothing.
    QWidget* cel = QApplication::focusWidget();
    const Qt::FocusReason powod = powodWyjscia_;
    const bool klerk = powod == Qt::TabFocusReason || powod == Qt::BacktabFocusReason || powod == Qt::MouseFocusReason
                       || powod == Qt::ShortcutFocusReason;
    const bool klikAkcji = powod == Qt::MouseFocusReason && (qobject_cast<QAbstractButton*>(cel) || cel == ui.lvwPlace);
    if (!odrzucone_ || !SaWpisane() || !klerk || klikAkcji || !e->isVisible() || !cel || cel == e
        || cel->window() != this)
        return;
    zapisane_.clear();
    if (!ZapiszZmiany())
        Przerwij();
}

void frmPlaceLista::WpiszSK()
{
    // with no employee shown the edits belong to nobody: nothing is stored
    if (IleWierszy == 0 || !pokazany) {
        ZmianySkladnikow = false;
        return;
    }
    // only the boxes the clerk changed since the employee was shown
    std::array<std::optional<QString>, 31> plus;
    std::array<std::optional<QString>, 16> minus;
    for (int n = 1; n <= 30; ++n)
        plus[std::size_t(n)] = zmieniony(Skladniki, nazwa("txtPlus", n));
    for (int n = 1; n <= 15; ++n)
        minus[std::size_t(n)] = zmieniony(Skladniki, nazwa("txtMinus", n));
    if (!chronione([&] {
            naPokazanym(KrokWpisanych(QStringLiteral("Kwoty ze strony „Składniki” nie zostały zapisane.")),
                        [&] { payroll::WpiszSK(ctx.db(), ctx.rs, skladniki, plus, minus); });
        }))
        return;
    pokazane_[Skladniki].zapamietaj(polaPanelu(Skladniki));
    zapisane_ << QStringLiteral("kwoty ze strony „Składniki”");
    ZmianySkladnikow = false;
    WyrozniijPrzelicz(true);
    Podswietl(0, true);
}

void frmPlaceLista::WpiszDatyGr()
{
    if (IleWierszy == 0 || !pokazany) {
        ZmianyDat = false;
        return;
    }
    std::array<std::optional<QString>, 31> od, do_;
    for (int n = 1; n <= 30; ++n) {
        od[std::size_t(n)] = zmieniony(Daty, nazwa("txtDataPocz", n));
        do_[std::size_t(n)] = zmieniony(Daty, nazwa("txtDataKonc", n));
    }
    if (!chronione([&] {
            naPokazanym(
                KrokWpisanych(QStringLiteral("Daty ze strony „Daty okresu wynagrodzenia” nie zostały zapisane.")),
                [&] { payroll::WpiszDatyGr(ctx.db(), ctx.rs, skladniki, od, do_); });
        }))
        return;
    pokazane_[Daty].zapamietaj(polaPanelu(Daty));
    zapisane_ << QStringLiteral("daty ze strony „Daty okresu wynagrodzenia”");
    ZmianyDat = false;
}

void frmPlaceLista::WpiszDni()
{
    if (IleWierszy == 0 || !pokazany) {
        ZmianyDni = false;
        return;
    }
    absences::TekstyDni t;
    const auto tekst = [this](const char* n) { return pole(nazwa(n))->text(); };
    t.Dnirob = tekst("txtDnirob");
    t.Soboty = tekst("txtSoboty");
    t.Niedziele = tekst("txtNiedziele");
    t.Czasnaurl = tekst("txtCzasnaurl");
    t.Czasnl4 = tekst("txtCzasnl4");
    t.Innewolne = tekst("txtInnewolne");
    for (std::size_t i = 0; i < t.zasilki.size(); ++i)
        t.zasilki[i] = tekst(BoxyZasilkow[i]);
    for (std::size_t i = 0; i < t.rodzaje.size(); ++i)
        t.rodzaje[i] = tekst(BoxyRodzajow[i]);
    const auto [lista, nr] = *pokazany;
    if (!chronione([&] {
            naPokazanym(KrokWpisanych(QStringLiteral("Dni ze strony „Czas pracy” nie zostały zapisane.")),
                        [&] { payroll::WpiszDni(ctx.db(), ctx.rs, rok, mies, nr, lista, t); });
        }))
        return;
    pokazane_[Dni].zapamietaj(polaPanelu(Dni));
    zapisane_ << QStringLiteral("dni ze strony „Czas pracy”");
    ZmianyDni = false;
}

void frmPlaceLista::Przelicz_Dni(bool AUTO)
{
    if (!pokazany || Zablokowany || !WierszWPliku(*pokazany, false))
        return;
    std::optional<absences::DniMiesiaca> dni;
    if (!chronione([&] {
            dni = absences::Przelicz_Dni(ctx.db(), ctx.dlg(), ctx.stale, odpowiedziDni, AUTO, rok, mies, NrPracownika);
        })
        || !dni)
        return;
    std::array<QString, 8> zasilki;
    for (std::size_t i = 0; i < zasilki.size(); ++i)
        zasilki[i] = pole(nazwa(BoxyZasilkow[i]))->text();
    const absences::TekstyDni t = absences::Teksty(*dni, zasilki);
    UstawTekst(QStringLiteral("txtDnirob"), t.Dnirob);
    UstawTekst(QStringLiteral("txtSoboty"), t.Soboty);
    UstawTekst(QStringLiteral("txtNiedziele"), t.Niedziele);
    UstawTekst(QStringLiteral("txtCzasnaurl"), t.Czasnaurl);
    UstawTekst(QStringLiteral("txtCzasnl4"), t.Czasnl4);
    UstawTekst(QStringLiteral("txtInnewolne"), t.Innewolne);
    for (std::size_t i = 0; i < t.rodzaje.size(); ++i)
        UstawTekst(nazwa(BoxyRodzajow[i]), t.rodzaje[i]);
    WpiszDni();
}

// ---- buttons, keys, closing ------------------------------------------------------------

void frmPlaceLista::cmdNowy_Click()
{
    if (!ZapiszPrzedAkcja())
        return;
    odpowiedziDni = {};
    stanWyliczen.OdpZasilekChor.reset();
    DodajPracownikow();
}

void frmPlaceLista::cmdUsun_Click()
{
    if (ZapiszPrzedAkcja())
        Usun_prac();
}

void frmPlaceLista::cmdPrzelicz_Click()
{
    if (ZapiszPrzedAkcja() && Przelicz1(false))
        WyrozniijPrzelicz(false);
}

void frmPlaceLista::Command1_Click()
{
    if (!ZapiszPrzedAkcja() || !Przelicz2(false))
        return;
    WyrozniijPrzelicz(true);
    Podswietl(0, true);
}

void frmPlaceLista::Command3_Click()
{
    if (ZapiszPrzedAkcja())
        Przelicz_Dni(false);
}

void frmPlaceLista::cmdDrukuj_Click()
{
    if (ZapiszPrzedAkcja())
        MenuDrukuj();
}

void frmPlaceLista::cmdPowrot_Click()
{
    powrot_ = true;
    accept();
    powrot_ = false;
}

bool frmPlaceLista::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && o != ui.lvwPlace)
        powodWyjscia_ = static_cast<QFocusEvent*>(e)->reason();
    if (o == ui.lvwPlace && e->type() == QEvent::KeyPress && !Zablokowany) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Insert && ui.cmdNowy->isEnabled()) {
            cmdNowy_Click();
            return true;
        }
        if (k == Qt::Key_Delete && ui.lvwPlace->topLevelItemCount() > 0 && ui.cmdUsun->isEnabled()) {
            cmdUsun_Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmPlaceLista::done(int r)
{
    if (!zamkniete_ && otwarta_ && !MiesiacUsuniety()) {
        // a month another desk deleted meanwhile is told once and the window closes: nothing
        // is left to store into, and nothing is asked
        MiesiacWPliku(false);
        if (zamkniete_)
            return; // closed as deleted
    }
    if (!zamkniete_) {
        // "&Powrót" stores every box first, as every action does; the close box stores nothing
        // typed. Typing a refusal kept asks whether to close without storing ("Nie" keeps the
        // window); typing gone with an employee another desk removed asks nothing. Every
        // unloading writes the month's totals from the file's rows, a "Tak" too; a month
        // another desk removed has nothing left to store into.
        const bool zEdycjami = powrot_;
        bool sumy = false;
        if (!MiesiacUsuniety()
            && !ui::MoznaZamknac(
                *this, ctx.dlg(),
                [&] {
                    const bool zapisane = zEdycjami ? ZapiszPrzedAkcja() : !odrzucone_;
                    if (!zapisane && !MiesiacUsuniety() && SaWpisane())
                        return false;
                    sumy = true;
                    if (!MiesiacUsuniety())
                        ZapiszSumyMiesiaca();
                    return true;
                },
                [this] { return SaWpisane(); }))
            return;
        // closing without storing the typing: the totals of the rows the file holds
        if (!sumy && !zamkniete_ && !MiesiacUsuniety())
            chronione([this] { ZapiszSumyMiesiaca(); });
        if (zamkniete_)
            return; // closed as deleted while storing
        Form_Unload();
    }
    QDialog::done(r);
}

void frmPlaceLista::ZapiszSumyMiesiaca()
{
    // A locked month is read-only: its totals stay as they were locked (a month locked
    // elsewhere since: ZapiszSumy leaves a row the file holds as locked as it is).
    if (Zablokowany)
        return;
    // the totals of the month's rows as the file holds them, whatever this window read
    const std::optional<SumyMiesiaca> s = ZapiszSumy(ctx.db(), ctx.rs.rsPLACE, rok, mies);
    if (s && s->brakiPLB > 0)
        ctx.dlg().critical(QStringLiteral("CRITICAL ERROR !!! Brak rekordu PLB"));
}

void frmPlaceLista::Form_Unload()
{
    if (zamkniete_)
        return;
    zamkniete_ = true;
    chronione([&] {
        for (db::Recordset* r : {&ctx.rs.rsPLA, &ctx.rs.rsPLB, &ctx.rs.rsPLS, &ctx.rs.rsPLD})
            r->close();
    });
}

bool frmPlaceLista::MiesiacUsuniety() const { return miesiac_ && miesiac_->usuniety(); }

bool frmPlaceLista::MiesiacWPliku(bool tabele)
{
    if (MiesiacUsuniety())
        return false;
    std::optional<bool> wPliku;
    // reported as the boundary reports it, not by the window's reporter: a table of the month
    // missing beside its register row is refused naming the table, not taken for a deletion
    if (!ui::guarded(ctx.dlg(), [&] {
            wPliku = db::monthInFile(ctx.db(), rok, mies);
            if (wPliku && tabele)
                db::checkMonthTables(ctx.db(), rok, mies);
        }))
        return false;
    if (!wPliku) {
        miesiac_->usunieto();
        return false;
    }
    return true;
}

bool frmPlaceLista::chronione(const std::function<void()>& praca)
{
    return miesiac_->chronione(praca); // made before any handler can run
}

// ---- the entry -------------------------------------------------------------------------

bool PokazPlaceLista(core::AppContext& ctx, const OtwarcieListy& lista)
{
    frmPlaceLista w(ctx, lista);
    // found deleted or refused while opening: said so, nothing to show
    if (w.Otwarta() && !w.MiesiacUsuniety())
        ctx.dlg().exec(w);
    return !w.MiesiacUsuniety();
}

} // namespace payroll
