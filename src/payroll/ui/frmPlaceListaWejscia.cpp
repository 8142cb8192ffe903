// The entry points of the payroll-list window that the calculation and the printouts fill:
// adding and removing employees, the two recalculations and the "&Drukuj" menu (its
// payments in DrukujListy.h, its printouts in WydrukiListyWejscia.h). The recalculation ("Przelicz"), the
// re-transfer from the employee file ("Przepisz") and the corrections of the page
// "Wyliczenia" run the calculation of payroll/calc on the shown employee's row, found by his
// number and list symbol.
#include "core/AppContext.h"
#include "core/Niedostepne.h"
#include "core/NowyRekord.h"
#include "core/WierszListy.h"
#include "core/dialogs/PokazDzial.h"
#include "core/dialogs/PokazWybPr.h"
#include "core/dialogs/WyborPracownika.h"
#include "core/month/DostepPlac.h"
#include "db/MonthTables.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/RejestrPlac.h"
#include "payroll/SkladnikiMiesiaca.h"
#include "payroll/calc/Nieobecnosci.h"
#include "payroll/ui/Chronione.h"
#include "payroll/ui/DrukujListy.h"
#include "payroll/ui/WykazyPodstaw.h"
#include "payroll/ui/WydrukiListyWejscia.h"
#include "payroll/ui/frmPlaceLista.h"
#include "ui/BlokadaWejscia.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZaznaczTekst.h"

#include <QLayout>
#include <QLineEdit>
#include <QTimer>

namespace payroll {

ListaDodawania frmPlaceLista::listaDodawania(const QString& symbol) const
{
    return ListaDodawania{rok, mies, symbol, Zablokowany, ctx.skladniki, ctx.skladnikiMies};
}

void frmPlaceLista::DodajPracownikow()
{
    // the month as the file holds it before the picker offers anyone for it
    if (!MiesiacWPliku())
        return;
    // Every batch answer lives from one add command to the next.
    OdpZasilki.reset();
    odpowiedziDni = {};
    stanWyliczen.WyczyscOdpowiedzi();
    core::DaneWybPr w;
    w.TrybWyboruPr = 1;
    w.WyborWielu = true;
    core::PokazWybPr(ctx, w);
    if (w.WybranyPrc == -1)
        return;
    // the hourglass from the picker's answer to the end of the adding, for one employee too
    ui::WaitCursor czekaj(ctx.dlg());
    if (w.WybraniPrc.size() == 1)
        Nowy_prac(w.WybraniPrc.front(), false);
    else
        NowiPracownicy(w.WybraniPrc);
}

void frmPlaceLista::Nowy_prac(int NrNowy, bool AUTO)
{
    if (NrNowy == -1)
        return;
    if (AUTO) {
        NowiPracownicy({NrNowy});
        return;
    }
    // The edits pending for the employee shown so far are his: stored before the new rows
    // exist, so they can never reach them; edits that could not be stored keep him shown.
    if (!ZapiszZmiany())
        return;
    WynikDodania wynik = WynikDodania::Pominiety;
    if (!chronione([&] {
            wynik = DodajWiersze(ctx.db(), ctx.rs, ctx.dlg(), ctx.stale, listaDodawania(SymbolListy), OdpZasilki,
                                 stanWyliczen.OdpNadgodziny, NrNowy, false,
                                 [this, NrNowy] { return core::PracownikWPliku(ctx.dlg(), ctx.db(), NrNowy); });
        }))
        return;
    if (wynik == WynikDodania::WInnymStanowisku) {
        // the month was read again: the list shows him, the other desk's, and stays on the
        // employee it showed
        const auto bylo = pokazany;
        Wczytaj_listep();
        if (bylo)
            Ustaw_na(bylo->first, bylo->second);
        return;
    }
    if (wynik != WynikDodania::Dodano)
        return;
    Wczytaj_listep();
    Ustaw_na(SymbolListy, NrNowy);
    Przelicz_Dni(false);
    ui.tabDane->setCurrentIndex(2);
    Podswietl(1, true);
}

void frmPlaceLista::NowiPracownicy(const std::vector<int>& numery)
{
    if (!ZapiszZmiany())
        return;
    std::vector<int> dodani;
    // Until the run ends the window takes no click and no key; it is painted as the run goes.
    ui::BlokadaWejscia blokada(*this);
    if (!numery.empty()) {
        ui.labAutomat->setText(TekstPostepu(numery.front()));
        ui.labAutomat->setVisible(true);
        ui.labAutomat->parentWidget()->layout()->activate();
    }
    chronione([&] {
        dodani = DodajWsadowo(
            ctx.db(), ctx.rs, ctx.dlg(), ctx.stale, listaDodawania(SymbolListy), OdpZasilki, odpowiedziDni,
            stanWyliczen, numery,
            [&](int nr) {
                // The notice shows each number whole: its row is laid out
                // again when a longer number needs more room, before the
                // notice is painted.
                ui.labAutomat->setText(TekstPostepu(nr));
                if (ui.labAutomat->width() < ui.labAutomat->sizeHint().width())
                    ui.labAutomat->parentWidget()->layout()->activate();
                ui.labAutomat->repaint();
                blokada.odswiez();
            },
            GrupaWsadu, [this](const db::DataError& e) { return TekstOdmowyListy(e); });
    });
    ui.labAutomat->setVisible(false);
    Wczytaj_listep();
    if (!dodani.empty())
        Ustaw_na(SymbolListy, dodani.back());
    ui.tabDane->setCurrentIndex(0);
}

void frmPlaceLista::Usun_prac()
{
    QTreeWidgetItem* it = wybrana();
    // Nothing to remove while the list shows no employee (another list of the month may
    // still have rows).
    if (IleWierszy == 0 || !it || !MiesiacWPliku())
        return;
    const int nr = it->data(1, Qt::UserRole).toInt();
    const QString symbol = it->text(0);
    // one another desk removed is told, never asked about
    if (!WierszWPliku({symbol, nr}, false))
        return;
    bool usuniety = false;
    if (!chronione([&] { usuniety = UsunZListy(ctx.db(), ctx.rs, ctx.dlg(), listaDodawania(symbol), nr); })
        || !usuniety)
        return;
    Wyczysc_daneP();
    Wczytaj_listep();
}

const ListaWyliczen& frmPlaceLista::ListaDoWyliczen()
{
    if (!listaWyliczen_)
        listaWyliczen_ = OtworzListeWyliczen(ctx.db(), rok, mies, Zablokowany, ctx.skladniki, ctx.skladnikiMies);
    return *listaWyliczen_;
}

bool frmPlaceLista::WierszWPliku(const std::pair<QString, int>& w, bool tabele)
{
    if (!MiesiacWPliku(tabele))
        return false;
    // his rows are there while the file holds any of them: one of them missing beside the
    // others is no removal, and is told as the showing tells it
    bool jest = false;
    if (!chronione([&] {
            for (const db::MonthTable t : TabeleMiesiaca) {
                jest = core::JestWPliku(ctx.db(), db::monthTableName(t, rok, mies),
                                        {{QStringLiteral("PRC_ID"), w.second}, {QStringLiteral("LISTA"), w.first}});
                if (jest)
                    break;
            }
        }))
        return false;
    if (jest)
        return true;
    // named as the list read him, before it is read again; the employee shown and the edits
    // typed for him are dropped where he is the one removed: nothing of his is left to store
    const QString opis = opisPracownika(w, nazwiskoNaLiscie(w));
    std::optional<std::pair<QString, int>> byl = pokazany;
    if (byl == w) {
        Wyczysc_daneP();
        byl.reset();
    }
    // the sentence ends the action that met him, whichever rule of a box told it, until the
    // list has been read again
    Przerwij();
    czytaniePonowne_ = true;
    return core::WierszListy(ctx.dlg(), *this, false, core::TekstUsunietego({opis}),
                             [this, byl] { CzytajListePonownie(byl); });
}

void frmPlaceLista::CzytajListePonownie(const std::optional<std::pair<QString, int>>& pokaz)
{
    czytaniePonowne_ = false;
    if (zamkniete_ || MiesiacUsuniety())
        return;
    // the month as the file holds it now (one removed and made again too)
    CzytajMiesiac();
    Wczytaj_listep();
    if (ui.lvwPlace->topLevelItemCount() == 0)
        Wyczysc_daneP();
    else if (pokaz)
        Ustaw_na(pokaz->first, pokaz->second);
    // (one found gone again while read is told, and not read once more)
    czytaniePonowne_ = false;
}

void frmPlaceLista::CzytajMiesiac()
{
    // its header rows, its copy of the components and its four tables
    listaWyliczen_.reset();
    chronione([&] {
        schemat_ = ctx.db().fileState().schemaVersion;
        OdswiezRejestr(ctx.db(), ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK);
        if (UstawNaMiesiacu(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.rs.rsPLACEK, rok, mies))
            WczytajSkladnikiMiesiaca(ctx.rs.rsPLACE, ctx.rs.rsPLACEN, ctx.skladnikiMies);
        CzytajMiesiacPonownie(ctx.rs);
    });
}

void frmPlaceLista::OdswiezListe()
{
    // once the event being handled is over: never under the click or key changing the list's row
    if (std::exchange(odswiezanieListy_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        odswiezanieListy_ = false;
        if (zamkniete_ || MiesiacUsuniety())
            return;
        std::vector<PozycjaListy> pozycje;
        int ile = 0;
        const core::PozycjePlac pozycja = core::ZapamietajPozycjePlac(ctx.rs);
        const bool odczytane = chronione([&] { pozycje = PozycjeListy(ctx.rs.rsPLA, SymbolListy, ile); });
        core::PrzywrocPozycjePlac(ctx.rs, pozycja);
        if (!odczytane)
            return;
        // the same rows listed: nothing to do
        bool takSamo = int(pozycje.size()) == ui.lvwPlace->topLevelItemCount();
        for (int i = 0; takSamo && i < int(pozycje.size()); ++i) {
            const QTreeWidgetItem* it = ui.lvwPlace->topLevelItem(i);
            const PozycjaListy& p = pozycje[std::size_t(i)];
            takSamo = it->text(0) == p.lista && it->text(1) == p.nr && it->text(2) == p.nazwisko
                      && it->data(1, Qt::UserRole) == QVariant(p.prcId);
        }
        if (takSamo)
            return;
        const auto wybrany = WybranyPracownik();
        wybieranie_ = true;
        ui.lvwPlace->clear();
        IleWierszy = ile;
        for (const PozycjaListy& p : pozycje) {
            auto* it = new QTreeWidgetItem(ui.lvwPlace, {p.lista, p.nr, p.nazwisko});
            it->setData(1, Qt::UserRole, p.prcId);
            if (wybrany && p.lista == wybrany->first && p.prcId == wybrany->second)
                ui.lvwPlace->setCurrentItem(it);
        }
        wybieranie_ = false;
        UstawPrzyciski(pozycje.empty());
    });
}

std::optional<std::pair<QString, int>> frmPlaceLista::WybranyPracownik() const
{
    const QTreeWidgetItem* it = ui.lvwPlace->currentItem();
    if (!it || !pokazany)
        return std::nullopt;
    return std::pair(it->text(0), it->data(1, Qt::UserRole).toInt());
}

bool frmPlaceLista::Przelicz1(bool AUTO)
{
    // Edits not stored yet are stored first, so that the calculation reads what is shown.
    if (!MiesiacWPliku() || !ZapiszZmiany())
        return false;
    const auto wybrany = WybranyPracownik();
    if (!wybrany || !WierszWPliku(*wybrany, false))
        return false;
    bool przeliczony = false;
    // computed from his rows as this desk read them; refused when another desk has changed
    // them since, and then shown again as the file holds them: a second "Przelicz" computes
    // from those
    const Krok krok{QStringLiteral("Przeliczenie nie zostało zapisane."),
                    QStringLiteral("Naciśnij „Przelicz” ponownie, aby przeliczyć z danych z bazy.")};
    if (!chronione([&] {
            naPokazanym(krok, [&] {
                przeliczony = payroll::Przelicz1(ctx.db(), ctx.rs, ctx.dlg(), ctx.stale, ListaDoWyliczen(),
                                                 stanWyliczen, wybrany->second, wybrany->first, AUTO);
            });
        }))
        return false;
    if (przeliczony)
        Wypisz_daneP(wybrany->first, wybrany->second);
    return przeliczony;
}

void frmPlaceLista::PolaczKorekty()
{
    struct Pole {
        const char* nazwa;
        Korekta korekta;
    };
    static constexpr Pole Pola[] = {
        {"txtKosztyUz", Korekta::KosztyUz},
        {"txtUlgaPod", Korekta::UlgaPod},
        {"txtFEPC", Korekta::FEPC},
        {"txtFRPC", Korekta::FRPC},
        {"txtFC", Korekta::FC},
        {"txtFP", Korekta::FP},
        {"txtFGSP", Korekta::FGSP},
        {"txtFEPD", Korekta::FEPD},
        {"txtFRPD", Korekta::FRPD},
        {"txtFW", Korekta::FW},
        {"txtUZPO", Korekta::UZPO},
        {"txtUZNA", Korekta::UZNA},
        {"txtPotrPPE", Korekta::PotrPPE},
        {"txtPPEosk", Korekta::PPEosk},
    };
    // Each box's store as its leave runs it (WyjdzZPolaWyliczen, after the typing other boxes
    // kept), and as an action runs it first for a box whose typing a refusal kept.
    for (const Pole& p : Pola) {
        QLineEdit* e = pole(QString::fromLatin1(p.nazwa));
        const Korekta k = p.korekta;
        zapisyPol_.insert(e, [this, e, k] {
            std::optional<QString> tekst;
            if (!WyjdzZPola(e, KrokPola(e, KorektaPrzelicza(k)), [&](int prc, const QString& lista) {
                    tekst = PoprawKwote(ctx.db(), ctx.rs, ctx.dlg(), ctx.stale, ListaDoWyliczen(), stanWyliczen, prc,
                                        lista, k, e->text());
                }))
                return false;
            if (!tekst)
                return true;
            UstawTekst(e->objectName(), *tekst);
            zapamietajPola(Wyliczenia, {e});
            // what the correction computed shown, never over another box's typing
            if (KorektaPrzelicza(k) && pokazany)
                PokazPonownie();
            return true;
        });
    }
    // Entering: costs, relief and tax select their text unless locked; the PPE boxes always.
    for (const char* n : {"txtKosztyUz", "txtUlgaPod", "txtPodatek19"}) {
        QLineEdit* e = pole(QString::fromLatin1(n));
        zdarzenia_.przyWejsciu(e, [e](Qt::FocusReason powod) {
            if (!e->isReadOnly())
                ui::ZaznaczPoWejsciu(*e, powod);
        });
    }
    for (const char* n : {"txtPotrPPE", "txtPPEosk"}) {
        QLineEdit* e = pole(QString::fromLatin1(n));
        zdarzenia_.przyWejsciu(e, [e](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*e, powod); });
    }

    QLineEdit* podatek = pole(QStringLiteral("txtPodatek19"));
    zapisyPol_.insert(podatek, [this, podatek] {
        std::optional<TekstyPodatku> t;
        if (!WyjdzZPola(podatek, KrokPola(podatek, false), [&](int prc, const QString& l) {
                t = WyjdzZPodatku(ctx.db(), ctx.rs, ctx.dlg(), ctx.stale, ListaDoWyliczen(), stanWyliczen, prc, l,
                                  podatek->text());
            }))
            return false;
        if (!t)
            return true;
        UstawTekst(QStringLiteral("txtPodatek19"), t->Podatek);
        UstawTekst(QStringLiteral("txtDoWyplaty"), t->DoWyplaty);
        zapamietajPola(Wyliczenia, {podatek});
        return true;
    });

    QLineEdit* przelew = pole(QStringLiteral("txtPrzelewem"));
    zdarzenia_.przyWejsciu(przelew, [this, przelew](Qt::FocusReason powod) {
        // once per entry: not again for the same entry (a filter the selection installs on
        // the box's first entry has Qt pass the event through this one again) nor as the
        // focus comes back from a message box
        if (przelew->isReadOnly() || std::exchange(wPrzelewie_, true))
            return;
        zapisane_.clear();
        std::optional<QString> t;
        if (pokazany && WybranyPracownik() && WierszWPliku(*pokazany, false)) {
            const auto [lista, nr] = *pokazany;
            // the focus stays in the box after the refusal: entering it again needs leaving it
            // first (which stores what the box shows, checked against the file's amount to pay)
            const Krok krok{QStringLiteral("Kwota do wypłaty nie została przeniesiona do pola „Przelewem”."),
                            QStringLiteral("Wyjdź z pola „Przelewem” i wejdź do niego ponownie, aby przenieść do "
                                           "niego kwotę do wypłaty z bazy.")};
            if (!chronione([&] {
                    naPokazanym(krok, [&] {
                        t = WejdzWPrzelew(ctx.db(), ctx.rs, ListaDoWyliczen(), nr, lista, przelew->text());
                    });
                }))
                Przerwij();
        }
        if (t) {
            UstawTekst(QStringLiteral("txtPrzelewem"), *t);
            zapamietajPola(Wyliczenia, {przelew});
        }
        ui::ZaznaczPoWejsciu(*przelew, powod);
    });
    zdarzenia_.przyWyjsciu(przelew, [this] { wPrzelewie_ = false; });
    zapisyPol_.insert(przelew, [this, przelew] {
        std::optional<QString> t;
        if (!WyjdzZPola(przelew, KrokPola(przelew, false), [&](int prc, const QString& l) {
                t = WyjdzZPrzelewu(ctx.db(), ctx.rs, ctx.dlg(), ListaDoWyliczen(), prc, l, przelew->text(),
                                   pole(QStringLiteral("txtDoWyplaty"))->text());
            }))
            return false;
        if (!t)
            return true;
        UstawTekst(QStringLiteral("txtPrzelewem"), *t);
        zapamietajPola(Wyliczenia, {przelew});
        return true;
    });

    // The Multicash package number and sent flag, stored as they are left (normalised first).
    for (const auto& [nazwa, zapis] :
         {std::pair{"txtPaczkaMCS", &ZapiszPaczke}, std::pair{"txtWyslaneMCS", &ZapiszWyslane}}) {
        QLineEdit* e = pole(QString::fromLatin1(nazwa));
        zapisyPol_.insert(e, [this, e, zapis] {
            if (e->isReadOnly() || !pokazany || !WybranyPracownik())
                return true;
            if (!WierszWPliku(*pokazany, false))
                return false;
            const QString p = QStringLiteral("„") + etykietaPola(e->objectName()) + QStringLiteral("”");
            const Krok krok{QStringLiteral("Wartość z pola ") + p + QStringLiteral(" nie została zapisana."),
                            QStringLiteral("Wpisana wartość została zachowana w polu ") + p + QLatin1String(": ")
                                + DoZapisania + QStringLiteral(", aby ją zapisać.")};
            if (!chronione([&] { naPokazanym(krok, [&] { zapis(ctx.db(), ctx.rs, e->text()); }); }))
                return false;
            zapamietajPola(Wyliczenia, {e});
            return true;
        });
    }

    // Leaving each of them stores it, after the typing other boxes kept.
    for (QWidget* p : polaPanelu(Wyliczenia))
        if (auto* e = qobject_cast<QLineEdit*>(p))
            zdarzenia_.przyWyjsciu(e, [this, e] { WyjdzZPolaWyliczen(e); });
}

bool frmPlaceLista::Przelicz2(bool AUTO)
{
    // Amounts typed into the component boxes and not stored yet are dropped: the employee
    // file's amounts replace them. Days and dates typed are stored first.
    if (!MiesiacWPliku())
        return false;
    ZmianySkladnikow = false;
    if (!ZapiszZmiany())
        return false;
    const auto wybrany = WybranyPracownik();
    if (!wybrany || !WierszWPliku(*wybrany, false))
        return false;
    bool przepisany = false;
    const Krok krok{QStringLiteral("Przepisanie z kartoteki nie zostało zapisane."),
                    QStringLiteral("Naciśnij „Przepisz” ponownie, aby przepisać z danych z bazy.")};
    const bool bezBledu = chronione([&] {
        naPokazanym(krok, [&] {
            przepisany =
                payroll::Przelicz2(ctx.db(), ctx.rs, ctx.dlg(), ctx.stale, ListaDoWyliczen(), stanWyliczen,
                                   OknaNieobecnosciListy(ctx.dlg(), this), wybrany->second, wybrany->first, AUTO);
        });
    });
    ZmianySkladnikow = false;
    Wypisz_daneP(wybrany->first, wybrany->second);
    return bezBledu && przepisany;
}

void frmPlaceLista::MenuDrukuj()
{
    // What is typed and not stored yet is stored first: the printouts and payments read
    // the stored rows, of a month the file holds as ordinary tables.
    if (!ZapiszZmiany() || !MiesiacWPliku())
        return;
    // the employee shown, as the file holds him, before anything is printed or paid
    if (const auto w = WybranyPracownik(); w && !WierszWPliku(*w, false))
        return;
    const bool mcs = ctx.stale.MCSAkt;
    const std::optional<DrukujListy> co =
        WybranaPozycjaDrukuj(ctx.dlg().popupMenu(PozycjeDrukujListy(), this, WylaczonePozycjeDrukuj(mcs)), mcs);
    if (!co)
        return;
    const auto wybrany = WybranyPracownik();
    const auto naLiscie = [this](const std::pair<QString, int>& w) { return WierszWPliku(w); };
    DrukListy d{rok,       mies,        Rok,
                Mies,      SymbolListy, wybrany ? wybrany->second : 0,
                QString(), this,        [naLiscie, wybrany] { return !wybrany || naLiscie(*wybrany); }};
    const ListaPlatnosci platnosci{rok, mies, SymbolListy, wybrany, naLiscie};
    switch (*co) {
    case DrukujListy::ListaPlac:
    case DrukujListy::ListaPlac2:
    case DrukujListy::ListaPlac3:
    case DrukujListy::Pokwitowania:
        DrukRok = Rok;
        DrukMies = Mies;
        d.symbol = SymbolWydrukuListy(ctx.dlg(), ctx.stale.AktOpWieluList, SymbolListy);
        if (*co == DrukujListy::Pokwitowania)
            DrukujPokwitowaniaZListy(ctx, d, false);
        else
            DrukujListePlacZListy(ctx, d, *co == DrukujListy::ListaPlac ? 1 : *co == DrukujListy::ListaPlac2 ? 2 : 3);
        break;
    case DrukujListy::PokwJedno:
        // The selected employee's receipt on the window's own list, whatever setting 69 says.
        if (!wybrany)
            break;
        DrukRok = Rok;
        DrukMies = Mies;
        DrukujPokwitowaniaZListy(ctx, d, true);
        break;
    case DrukujListy::Zbiorowka: {
        core::DaneDzial dzial;
        core::PokazDzial(ctx.dlg(), dzial);
        d.dzial = dzial.WszystkieDzialy ? QString() : dzial.WybranyDzial;
        // The summary moves the month recordsets: they are put back on the shown employee
        // whatever becomes of it.
        const core::PozycjePlac pozycje = core::ZapamietajPozycjePlac(ctx.rs);
        ui::guarded(ctx.dlg(), [&] { DrukujZbiorowkeZListy(ctx, d); });
        core::PrzywrocPozycjePlac(ctx.rs, pozycje);
        break;
    }
    case DrukujListy::PrzelewDlaPrac:
        PrzelewDlaPrac(ctx, platnosci);
        break;
    case DrukujListy::PrzelewyWszystkie:
        PrzelewyWszystkie(ctx, platnosci);
        break;
    case DrukujListy::PrzelewDlaPodatku:
        PrzelewDlaPodatku(ctx, platnosci);
        break;
    case DrukujListy::MCS:
        if (PrzelewyMCSListy(ctx, platnosci) > 0 && wybrany)
            Wypisz_daneP(wybrany->first, wybrany->second);
        break;
    }
}

} // namespace payroll
