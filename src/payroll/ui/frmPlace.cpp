/*
 * Runs the register of payroll months: the tree lists the months of rsPLACE, and the boxes below
 * show the selected month's totals and description. A change of selection first stores a changed
 * description (ZapiszZmianyOpisu) and then shows the month (Wypisz_dane, Pokaz). Pokaz reads the
 * register again, puts the three recordsets on the month's rows and records in pola_ what it
 * showed. A store later checks against that record, so a description another desk changed
 * meanwhile is refused. Creating, deleting, locking and opening a month each end by listing the
 * months again (Wczytaj_liste), which selects a month and shows it. zmianaOpisu_ and pokazany_ tie
 * this path together.
 */
#include "payroll/ui/frmPlace.h"

#include "common/Format.h"
#include "core/AppContext.h"
#include "core/NowyRekord.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "db/MonthDefinition.h"
#include "payroll/ui/Chronione.h"
#include "payroll/ui/PlaceLista.h"
#include "ui/ErrorBoundary.h"
#include "db/WriteAsShown.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace payroll {
namespace {

// Column 2 text of a locked month. Pokaz writes it, and OtworzListe compares column 2 with it to
// derive AkcListy, so both must use this one constant.
const QString Zablokowany = QStringLiteral("ZABLOKOWANY");

} // namespace

frmPlace::frmPlace(core::AppContext& c, QWidget* parent) : QDialog(parent), ctx(c)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this, [this] { reject(); }); // Esc leaves as "&Powrót" does
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The previous item is passed on so that a description whose store failed can put the
    // selection back on its month.
    connect(ui.lvwLista, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem*, QTreeWidgetItem* poprzedni) { lvwLista_ItemClick(poprzedni); });
    connect(ui.lvwLista, &QTreeWidget::itemDoubleClicked, this, [this] { OtworzListe(); });
    // Any text change marks the description as changed; UstawOpis blocks this signal, so only the
    // clerk's typing sets the flag.
    connect(ui.txtInfopis, &QPlainTextEdit::textChanged, this, [this] { zmianaOpisu_ = true; });
    connect(ui.cmdNowy, &QPushButton::clicked, this, &frmPlace::cmdNowy_Click);
    connect(ui.cmdUsun, &QPushButton::clicked, this, &frmPlace::cmdUsun_Click);
    connect(ui.Command1, &QPushButton::clicked, this, &frmPlace::Command1_Click);
    connect(ui.Command2, &QPushButton::clicked, this, &frmPlace::Command2_Click);
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmPlace::cmdHelp_Click);
    // The boxes: the description, and the month's totals under their labels; the lock state
    // under the list's column title.
    pola_.pole(ui.txtInfopis, QStringLiteral("PLACE"), QStringLiteral("inf_opis"), {});
    // Each PolaSum entry names a QLineEdit by object name and its PLACE column; pola_ then knows
    // each box's label and the value it showed.
    for (const PoleSumy& p : PolaSum)
        pola_.pole(findChild<QLineEdit*>(QString::fromLatin1(p.pole)), QStringLiteral("PLACE"),
                   QString::fromLatin1(p.kolumna), {});
    // The lock state has no box, so it is registered under the caption of the list's column 2.
    pola_.kolumna(QStringLiteral("PLACE"), QStringLiteral("akc"), ui.lvwLista->headerItem()->text(2));
    // The window sees Insert and Delete before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // The wait cursor lasts until the constructor returns, covering the opening of the recordsets
    // and the first listing.
    ui::WaitCursor klepsydra(ctx.dlg());
    OtworzRejestr(ctx.db(), ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK);
    // Column shares of 25%, 35% and 35% of the list's width. For example, 400 px gives 100, 140
    // and 140.
    const int szer = std::max(ui.lvwLista->width(), ui.lvwLista->minimumWidth());
    ui.lvwLista->setColumnWidth(0, szer / 4);
    ui.lvwLista->setColumnWidth(1, szer * 35 / 100);
    ui.lvwLista->setColumnWidth(2, szer * 35 / 100);
    Wczytaj_liste();
}

frmPlace::~frmPlace()
{
    ctx.rs.rsPLACE.close();
    ctx.rs.rsPLACEN.close();
    ctx.rs.rsPLACEK.close();
}

void frmPlace::done(int r)
{
    // The description store is tried first; when MoznaZamknac does not allow closing, the window
    // stays open with its recordsets.
    if (!ui::MoznaZamknac(*this, ctx.dlg(), [this] { return ZapiszZmianyOpisu(); }))
        return;
    // Cleared so the changed flag does not outlive a close chosen without storing.
    zmianaOpisu_ = false;
    ctx.rs.rsPLACE.close();
    ctx.rs.rsPLACEN.close();
    ctx.rs.rsPLACEK.close();
    QDialog::done(r);
}

bool frmPlace::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
        if (klawisz == Qt::Key_Insert) {
            cmdNowy_Click();
            return true;
        }
        // Delete inside the description editor (or its viewport) stays an editing key. Anywhere
        // else it deletes the selected month. Returning true consumes the key.
        if (klawisz == Qt::Key_Delete && obiekt != ui.txtInfopis && obiekt != ui.txtInfopis->viewport()) {
            cmdUsun_Click();
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

bool frmPlace::SaMiesiace() const { return ui.lvwLista->topLevelItemCount() > 0; }

std::optional<KluczMiesiaca> frmPlace::Wybrany() const
{
    const QTreeWidgetItem* it = ui.lvwLista->currentItem();
    if (!it)
        return std::nullopt;
    // The month's key is parsed from the text in column 0.
    return MiesiacZTekstu(it->text(0));
}

void frmPlace::UstawOpis(const QString& tekst)
{
    // Blocking the signal keeps a programmatic fill from setting zmianaOpisu_.
    const QSignalBlocker cisza(ui.txtInfopis);
    ui.txtInfopis->setPlainText(tekst);
}

void frmPlace::Czysc()
{
    for (const PoleSumy& p : PolaSum)
        findChild<QLineEdit*>(QString::fromLatin1(p.pole))->clear();
    UstawOpis(QString());
}

void frmPlace::Wczytaj_liste(std::optional<KluczMiesiaca> na)
{
    Czysc();
    {
        // Signals are blocked while the tree is rebuilt, so clearing and adding rows fire no store
        // or show per row.
        const QSignalBlocker cisza(ui.lvwLista);
        ui.lvwLista->clear();
        for (const MiesiacRejestru& m : MiesiaceRejestru(ctx.rs.rsPLACE))
            ui.lvwLista->addTopLevelItem(new QTreeWidgetItem(QStringList{m.tekst, m.nazwa, m.status}));
    }
    const bool sa = SaMiesiace();
    // The action buttons and the description are usable only while there are months.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Command1, ui.Command2, ui.cmdUsun, ui.txtInfopis})
        w->setEnabled(sa);
    if (!sa) {
        // With no month shown, ZapiszZmianyOpisu has nothing to store into.
        pokazany_.reset();
        return;
    }
    // The last row is chosen by default. The loop replaces it with the row whose key equals `na`,
    // so with no `na`, or an `na` no longer listed, the last row stays chosen.
    QTreeWidgetItem* wybrany = ui.lvwLista->topLevelItem(ui.lvwLista->topLevelItemCount() - 1);
    for (int i = 0; na && i < ui.lvwLista->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* it = ui.lvwLista->topLevelItem(i);
            MiesiacZTekstu(it->text(0)).rok == na->rok && MiesiacZTekstu(it->text(0)).mies == na->mies)
            wybrany = it;
    {
        const QSignalBlocker cisza(ui.lvwLista);
        ui.lvwLista->setCurrentItem(wybrany);
        wybrany->setSelected(true);
    }
    // Called directly, since the selection was set with signals blocked; no previous item is
    // given.
    lvwLista_ItemClick(nullptr);
}

void frmPlace::Wypisz_dane()
{
    if (const std::optional<KluczMiesiaca> k = Wybrany())
        Pokaz(*k);
}

void frmPlace::Pokaz(const KluczMiesiaca& k)
{
    db::Recordset& place = ctx.rs.rsPLACE;
    // the month's row as stored now: the payroll-list window and other programs write it
    ui::guarded(ctx.dlg(), [&] { OdswiezRejestr(ctx.db(), place, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK); });
    const bool jest = UstawNaMiesiacu(place, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, k.rok, k.mies);
    for (const PoleSumy& p : PolaSum)
        findChild<QLineEdit*>(QString::fromLatin1(p.pole))->setText(TekstSumy(place, p));
    // A month the recordsets cannot be set on shows an empty description.
    UstawOpis(jest ? place.text(QStringLiteral("inf_opis")) : QString());
    ui.txtInfopis->setReadOnly(MiesiacZablokowany(place));
    // its entry's state as stored now too: another desk may have locked or unlocked it
    // since the list was read
    for (int i = 0; jest && i < ui.lvwLista->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* it = ui.lvwLista->topLevelItem(i);
            MiesiacZTekstu(it->text(0)).rok == k.rok && MiesiacZTekstu(it->text(0)).mies == k.mies)
            it->setText(2, MiesiacZablokowany(place) ? Zablokowany : QString());
    // zapamietaj records the shown values; writeAsShown later compares the file's row against
    // them.
    pokazany_ = k;
    pola_.zapamietaj();
}

core::OpisRekordu frmPlace::Opis(const KluczMiesiaca& k) const
{
    return core::OpisRekordu::zEtykiet(
        QStringLiteral("listy płac za %1.%2").arg(k.mies, 2, 10, QLatin1Char('0')).arg(k.rok, 4, 10, QLatin1Char('0')),
        pola_.etykiety());
}

bool frmPlace::ZapiszZmianyOpisu()
{
    // A store runs only when the text changed, a month is shown and rsPLACE is still open (done
    // closes it).
    if (zmianaOpisu_ && pokazany_ && ctx.rs.rsPLACE.isOpen()) {
        // Text and key are taken before the store, because the refusal branch shows the month
        // again through Pokaz.
        const QString opis = ui.txtInfopis->toPlainText();
        const KluczMiesiaca k = *pokazany_;
        // The write carries the description as it was shown, so a store over another desk's newer
        // text is refused.
        const db::Write w = db::writeAsShown(pola_.jakPokazane(QStringLiteral("inf_opis")));
        if (!ui::guarded(ctx.dlg(), [&] {
                // The first callable stores; the second runs on a refusal and shows the month as
                // the file holds it, through pola_.pokazPonownie.
                core::ZapiszLubPokazPlik(
                    Opis(k), [&] { ZapiszOpis(ctx.db(), ctx.rs.rsPLACE, k.rok, k.mies, opis, w); },
                    [&] { pola_.pokazPonownie([&] { Pokaz(k); }); });
            }))
            return false; // the description stays, still marked as changed
    }
    // Reached after a successful store or when nothing needed storing.
    zmianaOpisu_ = false;
    return true;
}

void frmPlace::lvwLista_ItemClick(QTreeWidgetItem* poprzedni)
{
    if (!ZapiszZmianyOpisu()) {
        // the month whose description could not be stored stays selected with it
        ui::CofnijWybor(*ui.lvwLista, poprzedni);
        return;
    }
    Wypisz_dane();
}

void frmPlace::Nowy_miesiac()
{
    if (ctx.dlg().message(QStringLiteral("Czy na pewno utworzyć nową listę ?"), ui::Icon::Question, ui::Buttons::YesNo,
                          QString())
        != ui::Answer::Yes)
        return;
    // Cancelling the month dialog ends the action; otherwise the chosen year and month are read
    // from ctx.inputData.
    if (!core::PokazMiesiac(ctx.dlg(), ctx.inputData, ctx.zegar.today()))
        return;
    const int rok = ctx.inputData.DataRok;
    const int mies = ctx.inputData.DataMies;
    ui::guarded(ctx.dlg(), [&] {
        // Under the file's write lock the month is looked for in the file, then made: one
        // another desk made since the register was read is found (a key of the file refusing
        // the rows counts as found).
        WynikMiesiaca w;
        const bool dodano = core::DodajJesliWolny(
            ctx.db(), QStringLiteral("PLACE"),
            [&] {
                w = PrzeszkodaMiesiaca(ctx.db(), rok, mies);
                return w.status != MiesiacStatus::Gotowe;
            },
            [&] {
                w = NowyMiesiac(ctx.db(), ctx.rs.rsSZ_PL, ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, rok, mies);
            });
        // When nothing was added but the status still says Gotowe (the file's key refused the
        // rows), the month is treated as already existing.
        if (!dodano && w.status == MiesiacStatus::Gotowe)
            w.status = MiesiacStatus::Istnieje;
        switch (w.status) {
        case MiesiacStatus::Gotowe:
            // the register as the file holds it: the months other desks made since included
            OdswiezRejestr(ctx.db(), ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK);
            // The new month is listed and the default selection applies.
            Wczytaj_liste();
            return;
        case MiesiacStatus::Istnieje:
            ctx.dlg().warn(QStringLiteral("Podany miesiąc już istnieje!"));
            // another desk may have made it since the register was read: the register is read
            // again and stays on the month shown before
            OdswiezRejestr(ctx.db(), ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK);
            Wczytaj_liste(pokazany_);
            return;
        case MiesiacStatus::ZlyMiesiac:
            ctx.dlg().warn(QStringLiteral("Podana data jest nieprawidłowa !"));
            break;
        default:
            ctx.dlg().warn(w.komunikat);
            break;
        }
        // After a failed attempt, the recordsets are put back on the shown month's rows, which the
        // window keeps them on.
        if (pokazany_)
            UstawNaMiesiacu(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, pokazany_->rok, pokazany_->mies);
    });
}

void frmPlace::Usun_miesiac()
{
    const QTreeWidgetItem* it = ui.lvwLista->currentItem();
    if (!it)
        return;
    const QString tekst = it->text(0);
    const KluczMiesiaca k = MiesiacZTekstu(tekst);
    const QString zablokowany = QStringLiteral("Miesiąc jest zablokowany i nie można go usunąć");
    UstawNaMiesiacu(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, k.rok, k.mies);
    // The lock is checked on the row as read; a lock set in the file meanwhile comes back from
    // UsunMiesiac as Zablokowany.
    if (MiesiacZablokowany(ctx.rs.rsPLACE)) {
        ctx.dlg().warn(zablokowany);
        return;
    }
    if (!ctx.dlg().ask(
            QStringLiteral("Czy na pewno chcesz usunąć miesiąc %1-%2 z listy ?").arg(tekst.left(2), tekst.right(4))))
        return;
    ui::guarded(ctx.dlg(), [&] {
        MiesiacStatus status = MiesiacStatus::Gotowe;
        core::NazwijOdmowe(Opis(k).usuwanie(), [&] {
            status = UsunMiesiac(ctx.db(), ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, k.rok, k.mies).status;
        });
        if (status == MiesiacStatus::Zablokowany)
            ctx.dlg().warn(zablokowany);
    });
    // The list is read again whether or not the deletion succeeded.
    Wczytaj_liste();
}

void frmPlace::BlokadaMies()
{
    const std::optional<KluczMiesiaca> k = Wybrany();
    if (!SaMiesiace() || !k)
        return;
    db::Recordset& place = ctx.rs.rsPLACE;
    UstawNaMiesiacu(place, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, k->rok, k->mies);
    // Whether to lock or unlock follows the lock state of the row as read. The question about
    // storing component data is asked only when locking.
    const bool odblokuj = MiesiacZablokowany(place);
    bool skladniki = false;
    if (odblokuj) {
        if (!ctx.dlg().ask(QStringLiteral("Czy napewno odblokować wybrany miesiąc?")))
            return;
    } else {
        if (!ctx.dlg().ask(QStringLiteral("Czy napewno zablokować wybrany miesiąc?")))
            return;
        skladniki = ctx.dlg().ask(
            QStringLiteral("Czy zapisać aktualne dane o składnikach (nazwa składnika, czy brutto, do ZUS, do "
                           "ubezpieczenia zdrowotnego, czy aktywny, kody ZUS) do listy płac za wybrany miesiąc?"));
    }
    // the month asked of the file once the questions are answered: one another desk removed
    // meanwhile is neither locked nor unlocked
    const std::optional<bool> zablokowanyWPliku = MiesiacWPliku(*k);
    if (!zablokowanyWPliku)
        return;
    // The file's state already equals the target: for example, seen locked (odblokuj true) but the
    // file holds it unlocked (false).
    if (*zablokowanyWPliku != odblokuj) {
        // another desk already gave it the state asked for: nothing to write, its row shown
        // as the file holds it
        Pokaz(*k);
        core::PowiedzOInnymUzytkowniku(
            ctx.dlg(),
            QStringLiteral("Miesiąc %1.%2 został już %3 przez innego użytkownika.")
                .arg(k->mies, 2, 10, QLatin1Char('0'))
                .arg(k->rok, 4, 10, QLatin1Char('0'))
                .arg(odblokuj ? QStringLiteral("odblokowany") : QStringLiteral("zablokowany")),
            ui::Icon::Exclamation);
        return;
    }
    ui::guarded(ctx.dlg(), [&] {
        core::NazwijOdmowe(Opis(*k), [&] {
            if (odblokuj)
                OdblokujMiesiac(ctx.db(), place, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, k->rok, k->mies);
            else
                ZablokujMiesiac(ctx.db(), ctx.rs.rsSZ_PL, place, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, k->rok, k->mies,
                                skladniki);
        });
    });
    // The list is read again after the write, showing the new lock state.
    Wczytaj_liste();
}

std::optional<bool> frmPlace::MiesiacWPliku(const KluczMiesiaca& k)
{
    std::optional<bool> zablokowany;
    // None comes back both when the read failed (reported by guarded) and when the file lacks the
    // month. Callers simply stop in either case.
    if (!ui::guarded(ctx.dlg(), [&] { zablokowany = db::monthInFile(ctx.db(), k.rok, k.mies); }))
        return std::nullopt;
    if (!zablokowany) {
        // Only a month missing from the file is told and leads to reading the register again.
        detail::PowiedzMiesiacUsuniety(ctx.dlg());
        CzytajRejestrPonownie();
    }
    return zablokowany;
}

void frmPlace::OtworzListe()
{
    const QTreeWidgetItem* it = ui.lvwLista->currentItem();
    if (!SaMiesiace() || !it)
        return;
    // " " stands for all lists. The symbol is asked only when AktOpWieluList is set; only its
    // first character is kept, and Cancel or an empty entry keeps " ".
    SListy = QStringLiteral(" ");
    if (ctx.stale.AktOpWieluList) {
        const std::optional<QString> symbol =
            ctx.dlg().inputBox(QStringLiteral("Podaj symbol listy.\n(Cancel - wszystkie)"));
        if (symbol && !symbol->isEmpty())
            SListy = symbol->left(1);
    }
    // Taken from the list first, then replaced by the file's state below.
    AkcListy = it->text(2) == Zablokowany;
    // The description is stored before the list opens; a failed store keeps the window on this
    // month.
    if (!ZapiszZmianyOpisu())
        return;
    const KluczMiesiaca k = MiesiacZTekstu(it->text(0));
    // The month as the file holds it now before its list opens: one another desk deleted since
    // the register was read is not opened; one locked or unlocked there opens as the file
    // holds it, its row of the register read again.
    const std::optional<bool> zablokowany = MiesiacWPliku(k);
    if (!zablokowany)
        return;
    if (*zablokowany != AkcListy)
        Pokaz(k);
    AkcListy = *zablokowany;
    // The recordsets are set on the month's rows before its list window opens.
    UstawNaMiesiacu(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, k.rok, k.mies);
    if (!PokazPlaceLista(ctx, {k.rok, k.mies, SListy, AkcListy})) {
        CzytajRejestrPonownie(); // deleted at another desk while it was open
        return;
    }
    // The month is shown again, so the totals come from its stored row.
    Wypisz_dane(); // the totals the list window stored on closing
}

void frmPlace::CzytajRejestrPonownie()
{
    ui::guarded(ctx.dlg(), [&] { OdswiezRejestr(ctx.db(), ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK); });
    Wczytaj_liste();
}

void frmPlace::cmdNowy_Click()
{
    if (!ZapiszZmianyOpisu())
        return;
    Nowy_miesiac();
}

void frmPlace::cmdUsun_Click()
{
    // Delete with an empty list does nothing.
    if (SaMiesiace())
        Usun_miesiac();
}

void frmPlace::Command1_Click()
{
    if (!ZapiszZmianyOpisu())
        return;
    BlokadaMies();
}

void frmPlace::Command2_Click() { OtworzListe(); }

void frmPlace::cmdHelp_Click()
{
    // Help opens only when there is a main window to show it.
    if (ctx.oknoGlowne)
        ctx.oknoGlowne->PokazTematPomocy(60);
}

} // namespace payroll
