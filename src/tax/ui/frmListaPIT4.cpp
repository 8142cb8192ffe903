/*
 * Dialog that lists the stored PIT-4 declarations and shows one of them across four tabs: two
 * designer pages and two grids of eight rows built in code. Picking another entry first saves the
 * shown one's edits through Wpisz, then reads the chosen one through Wypisz. wypelnianie_ stops
 * change tracking while code fills the boxes, and zmiana_ marks edits made by the user. pokazana_
 * holds the shown declaration's key, and odczyt_ the row baseline read with it, which is passed to
 * save and delete. Refused writes go through PoOdmowie, and WPliku handles a declaration removed
 * elsewhere by reloading the list.
 */
#include "tax/ui/frmListaPIT4.h"

#include "common/Format.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "tax/ObliczeniePIT4.h"
#include "tax/PolaFormularza.h"
#include "tax/ui/UkladyPIT4.h"
#include "tax/ui/frmListaPIT4Nowy.h"
#include "ui/Dialogs.h"
#include "ui/DlugoscPola.h"
#include "ui/DlugoscTekstu.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZdarzeniaPol.h"
#include "ui/KlawiszeOkna.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tax {

namespace {

// Item data roles that hold the three key parts of each list entry; kluczPozycji reads them back.
enum Rola { RolaRok = Qt::UserRole, RolaMies, RolaNr };

KluczPIT4 kluczPozycji(const QListWidgetItem& item)
{
    return {item.data(RolaRok).toInt(), item.data(RolaMies).toInt(), item.data(RolaNr).toInt()};
}

// Eight descriptions, one for each row of the second grid; the rows are labelled 10 to 17.
const char* const OpisyRozliczenia[] = {
    "Kwota zaliczek, których pobór został ograniczony na podstawie art. 32 ust. 2 ustawy",
    "Kwota przypadająca do pobrania w związku z ogr. poboru zaliczek w poprzednich miesiącach, dokonanym na "
    "podstawie art. 32 ust. 2 ust.",
    "Kwota dodatkowo pobranego podatku z rozliczenia za rok ubiegły",
    "Zaliczenie nadpłaty wynikającej z rozliczenia za rok ubiegły",
    "Zwrot nadpłaty w gotówce z rozliczenia za rok ubiegły",
    "Kwota pobranego podatku, przekazana na PFRON oraz zakładowy fundusz rehabilitacji osób niepełnosprawnych",
    "Kwota pobr. zaliczek na pod. dochodowy od wypłat należności  z tytułu działalności określonej w art.13 pkt 2 "
    "i 5-9 ustawy, z praw autorskich i praw pokrewnych, o  których mowa w art.42 ust.1 pkt 1 ustawy",
    "Kwta potrąc. wynagrodzenia z tytułu terminowego wpłacania podatku dochodowego z poz. 66 - zgodnie z art. 28 "
    "ust. - Ordynacja podatkowa",
};

} // namespace

// The order of steps matters. ZbudujWiersze must create the row boxes before DeklarujPola and the
// connects reach them, and optSposob_ must exist before DeklarujPola walks its buttons.
frmListaPIT4::frmListaPIT4(core::AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    // each of the first two pages is its own form, set up on its tab
    strona0.setupUi(ui.picEkran_0);
    ui.picEkran_0->setObjectName(QStringLiteral("picEkran_0"));
    strona1.setupUi(ui.picEkran_1);
    ui.picEkran_1->setObjectName(QStringLiteral("picEkran_1"));
    ZbudujWiersze();
    setProperty(core::WlasnoscTematuPomocy, 230);
    // Caps the tax-office text at 130 characters and the explanation at 560.
    ui::OgraniczDlugosc(*strona0.txtUS, 130);
    ui::OgraniczDlugosc(*strona1.txtWyjasnienie, 560);

    optSposob_ = new QButtonGroup(this);
    const std::array<QRadioButton*, 4> opcje{strona1.optSposob_0, strona1.optSposob_1, strona1.optSposob_2,
                                             strona1.optSposob_3};
    // Ids 0 to 3 are what checkedId reports and what Zebrane stores as przekazano.
    for (int i = 0; i < 4; ++i)
        optSposob_->addButton(opcje[std::size_t(i)], i);
    DeklarujPola();

    // every change marks the declaration as changed
    for (QLineEdit* p : {strona0.txtNumer, strona0.txtMiesiac, strona0.txtRok, strona0.txtMiesiacTyt, strona0.txtRokTyt,
                         strona0.txtImie, strona0.txtNazwisko, strona1.txtKwotaPrzek})
        connect(p, &QLineEdit::textChanged, this, [this] { UstawZmiane(); });
    for (QPlainTextEdit* p : {strona0.txtUS, strona1.txtWyjasnienie, ui.txtInfo})
        connect(p, &QPlainTextEdit::textChanged, this, [this] { UstawZmiane(); });
    for (ui::OptionalDateEdit* d : {strona0.dtpDataWyp, strona1.dtpDataPrzek})
        connect(d, &ui::OptionalDateEdit::changed, this, [this] { UstawZmiane(); });
    connect(optSposob_, &QButtonGroup::idClicked, this, [this] { UstawZmiane(); });

    auto* zdarzenia = new ui::ZdarzeniaPol(this);
    // Leaving an amount box reformats it with KwotaPoWyjsciu, and leaving a count box reformats it
    // with LiczbaPoWyjsciu. txtNr is read-only and gets no reformatting.
    for (int i = 0; i < 8; ++i) {
        for (QLineEdit* p : {txtNr[i], txtLiczbaPod[i], txtSumaWyplat[i], txtKwotyPobrane[i], txtKwotyOdliczone[i],
                             txtNalZaliczki[i], txtNalZaliczki2[i]})
            connect(p, &QLineEdit::textChanged, this, [this] { UstawZmiane(); });
        for (QLineEdit* p :
             {txtSumaWyplat[i], txtKwotyPobrane[i], txtKwotyOdliczone[i], txtNalZaliczki[i], txtNalZaliczki2[i]})
            zdarzenia->przyWyjsciu(p, [p] { p->setText(KwotaPoWyjsciu(p->text())); });
        QLineEdit* liczba = txtLiczbaPod[i];
        zdarzenia->przyWyjsciu(liczba, [liczba] { liczba->setText(LiczbaPoWyjsciu(liczba->text())); });
    }

    connect(ui.lstLista, &QListWidget::currentItemChanged, this, [this] { lstLista_Click(); });
    connect(ui.cmdPowrot, &QPushButton::clicked, this, [this] { cmdPowrot_Click(); });
    connect(ui.cmdNowy, &QPushButton::clicked, this, [this] { cmdNowy_Click(); });
    connect(ui.cmdUsun, &QPushButton::clicked, this, [this] { cmdUsun_Click(); });
    connect(ui.cmdDrukuj, &QPushButton::clicked, this, [this] { cmdDrukuj_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] {
        if (ctx_.oknoGlowne)
            ctx_.oknoGlowne->PokazTematPomocy(230, this);
    });

    ui.TabStrip1->setCurrentIndex(0);
    // Clears the boxes, then loads the list under a wait cursor. If the load fails, the boxes stay
    // cleared.
    const ui::WaitCursor czekaj(ctx_.dlg());
    Czysc();
    ui::guarded(ctx_.dlg(), [this] {
        Wczytaj();
        // The first load counts as unchanged. Zaznacz("0") picks an entry whose text is "0" if
        // there is one, and otherwise the last entry.
        zmiana_ = false;
        Zaznacz(QStringLiteral("0"));
    });
}

// Grid layout of the first table: row 0 holds the title, row 1 the headers, rows 2 to 9 the eight
// data lines, and row 10 takes the spare height. DeklarujPola reads the headers back from row 1.
// Boxes allow 2 characters for Nr, 5 for the count and 14 for amounts.
void frmListaPIT4::ZbudujWiersze()
{
    auto pole = [](QWidget* rodzic, const QString& nazwa, int dlugosc) {
        auto* p = new QLineEdit(rodzic);
        p->setObjectName(nazwa);
        ui::OgraniczPole(*p, dlugosc);
        return p;
    };
    auto* siatka = new QGridLayout(ui.picEkran_2);
    siatka->addWidget(new QLabel(QStringLiteral("ŹRÓDŁA PRZYCHODÓW:"), ui.picEkran_2), 0, 0, 1, 6);
    // These header texts also become the box labels in DeklarujPola, so changing them changes the
    // messages built from those labels.
    const char* naglowki[] = {"Nr",
                              "Liczba poda- tników",
                              "Suma wypłat podlegających opodatkowaniu z wyjątkiem zwol",
                              "Kwoty składek na ub. zdrowotne pobrane",
                              "odliczone",
                              "Należne zaliczki"};
    for (int c = 0; c < 6; ++c) {
        auto* l = new QLabel(QString::fromUtf8(naglowki[c]), ui.picEkran_2);
        l->setWordWrap(true);
        siatka->addWidget(l, 1, c);
    }
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        txtNr[i] = pole(ui.picEkran_2, QStringLiteral("txtNr_") + n, 2);
        txtNr[i]->setReadOnly(true);
        txtNr[i]->setFocusPolicy(Qt::NoFocus);
        txtLiczbaPod[i] = pole(ui.picEkran_2, QStringLiteral("txtLiczbaPod_") + n, 5);
        txtSumaWyplat[i] = pole(ui.picEkran_2, QStringLiteral("txtSumaWyplat_") + n, 14);
        txtKwotyPobrane[i] = pole(ui.picEkran_2, QStringLiteral("txtKwotyPobrane_") + n, 14);
        txtKwotyOdliczone[i] = pole(ui.picEkran_2, QStringLiteral("txtKwotyOdliczone_") + n, 14);
        txtNalZaliczki[i] = pole(ui.picEkran_2, QStringLiteral("txtNalZaliczki_") + n, 14);
        int c = 0;
        for (QLineEdit* p :
             {txtNr[i], txtLiczbaPod[i], txtSumaWyplat[i], txtKwotyPobrane[i], txtKwotyOdliczone[i], txtNalZaliczki[i]})
            siatka->addWidget(p, i + 2, c++);
    }
    siatka->setRowStretch(10, 1);

    auto* siatka2 = new QGridLayout(ui.picEkran_3);
    siatka2->addWidget(new QLabel(QStringLiteral("Należne zaliczki"), ui.picEkran_3), 0, 2);
    for (int i = 0; i < 8; ++i) {
        siatka2->addWidget(new QLabel(QString::number(10 + i), ui.picEkran_3), i + 1, 0);
        auto* opis = new QLabel(QString::fromUtf8(OpisyRozliczenia[i]), ui.picEkran_3);
        opis->setWordWrap(true);
        siatka2->addWidget(opis, i + 1, 1);
        txtNalZaliczki2[i] = pole(ui.picEkran_3, QStringLiteral("txtNalZaliczki2_") + QString::number(i), 14);
        siatka2->addWidget(txtNalZaliczki2[i], i + 1, 2);
    }
    siatka2->setColumnStretch(1, 1);
}

void frmListaPIT4::UstawZmiane()
{
    if (!wypelnianie_)
        zmiana_ = true;
}

// Saves and restores wypelnianie_ so that clearing never marks a change, including when Wypisz
// calls it with the flag already set. Counts reset to "0" and amounts to "0.00".
void frmListaPIT4::Czysc()
{
    const bool bylo = wypelnianie_;
    wypelnianie_ = true;
    for (QLineEdit* p : {strona0.txtNumer, strona0.txtMiesiac, strona0.txtRok, strona0.txtMiesiacTyt, strona0.txtRokTyt,
                         strona0.txtImie, strona0.txtNazwisko})
        p->clear();
    for (QPlainTextEdit* p : {strona0.txtUS, strona1.txtWyjasnienie, ui.txtInfo})
        p->clear();
    strona1.txtKwotaPrzek->setText(QStringLiteral("0.00"));
    strona0.dtpDataWyp->clear();
    strona1.dtpDataPrzek->clear();
    // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted while
    // all four buttons are cleared.
    optSposob_->setExclusive(false);
    for (QAbstractButton* b : optSposob_->buttons())
        b->setChecked(false);
    optSposob_->setExclusive(true);
    for (int i = 0; i < 8; ++i) {
        txtNr[i]->setText(QStringLiteral("0"));
        txtLiczbaPod[i]->setText(QStringLiteral("0"));
        for (QLineEdit* p :
             {txtSumaWyplat[i], txtKwotyPobrane[i], txtKwotyOdliczone[i], txtNalZaliczki[i], txtNalZaliczki2[i]})
            p->setText(QStringLiteral("0.00"));
    }
    wypelnianie_ = bylo;
}

// Enables or disables the declaration's boxes together. The payment section stays disabled
// whatever wlacz is.
void frmListaPIT4::Odblokuj(bool wlacz)
{
    for (QWidget* p :
         std::initializer_list<QWidget*>{strona0.txtNumer, strona0.txtMiesiac, strona0.txtRok, strona0.txtMiesiacTyt,
                                         strona0.txtRokTyt, strona0.txtUS, strona0.txtImie, strona0.txtNazwisko,
                                         ui.txtInfo, strona0.dtpDataWyp, strona1.txtWyjasnienie})
        p->setEnabled(wlacz);
    for (int i = 0; i < 8; ++i)
        for (QLineEdit* p : {txtNr[i], txtLiczbaPod[i], txtSumaWyplat[i], txtKwotyPobrane[i], txtKwotyOdliczone[i],
                             txtNalZaliczki[i], txtNalZaliczki2[i]})
            p->setEnabled(wlacz);
    // the payment section is shown, never edited
    for (QWidget* p : std::initializer_list<QWidget*>{strona1.fraSposob, strona1.txtKwotaPrzek, strona1.dtpDataPrzek})
        p->setEnabled(false);
}

// Signals are blocked so that clearing and refilling the list never fires currentItemChanged,
// which would run lstLista_Click's save logic. The boxes and the delete and print buttons are
// enabled only when the list has entries.
void frmListaPIT4::Wczytaj()
{
    const QSignalBlocker cisza(ui.lstLista);
    ui.lstLista->clear();
    for (const KluczPIT4& k : ListaDeklaracji(ctx_.db())) {
        auto* item = new QListWidgetItem(PozycjaListy(k), ui.lstLista);
        item->setData(RolaRok, k.rok);
        item->setData(RolaMies, k.mies);
        item->setData(RolaNr, k.nr);
    }
    const bool sa = ui.lstLista->count() > 0;
    Odblokuj(sa);
    ui.cmdUsun->setEnabled(sa);
    ui.cmdDrukuj->setEnabled(sa);
}

// Selects the entry with this text, or the last entry when none matches. For example, Zaznacz("0")
// on entries with no "0" selects the last one. The selection is made with signals blocked, and the
// entry is then shown directly, so no save is attempted.
void frmListaPIT4::Zaznacz(const QString& tekst)
{
    if (ui.lstLista->count() == 0)
        return;
    QListWidgetItem* wybrany = ui.lstLista->item(ui.lstLista->count() - 1);
    for (int i = 0; i < ui.lstLista->count(); ++i)
        if (ui.lstLista->item(i)->text() == tekst) {
            wybrany = ui.lstLista->item(i);
            break;
        }
    {
        const QSignalBlocker cisza(ui.lstLista);
        ui.lstLista->setCurrentItem(wybrany);
    }
    Wypisz(kluczPozycji(*wybrany));
}

// The row is read into a local baseline first. If the declaration is gone, WPliku reports it and
// reloads the list, and odczyt_ and the boxes are left unchanged. A null column keeps the default
// that Czysc set.
void frmListaPIT4::Wypisz(const KluczPIT4& k)
{
    // the shown declaration's reading is kept until another one is read
    db::RowBaseline odczyt;
    const auto r = CzytajDeklaracje(ctx_.db(), k, &odczyt);
    if (!WPliku(r.has_value()))
        return;
    odczyt_ = std::move(odczyt);
    wypelnianie_ = true;
    Czysc();
    const auto txt = [&r](QLineEdit* p, const char* pole) {
        if (const db::Value v = (*r)[QString::fromLatin1(pole)]; !v.isNull())
            p->setText(v.toText());
    };
    const auto memo = [&r](QPlainTextEdit* p, const char* pole) {
        if (const db::Value v = (*r)[QString::fromLatin1(pole)]; !v.isNull())
            p->setPlainText(v.toText());
    };
    const auto kwota = [&r](QLineEdit* p, const QString& pole) {
        if (const db::Value v = (*r)[pole]; !v.isNull())
            p->setText(PokazKwote(v.toMoney()));
    };
    const auto liczba = [&r](QLineEdit* p, const QString& pole, int szer) {
        if (const db::Value v = (*r)[pole]; !v.isNull())
            p->setText(conv::formatInt(v.toInt(), szer));
    };
    txt(strona0.txtNumer, "id_dekl");
    txt(strona0.txtMiesiac, "Mies");
    txt(strona0.txtRok, "Rok");
    txt(strona0.txtMiesiacTyt, "mies_tyt");
    txt(strona0.txtRokTyt, "rok_tyt");
    memo(ui.txtInfo, "inf_opis");
    memo(strona0.txtUS, "us");
    txt(strona0.txtImie, "Imie");
    txt(strona0.txtNazwisko, "Nazw");
    strona0.dtpDataWyp->setDate((*r)[QStringLiteral("data_wyp")].toDate());
    if (const db::Value v = (*r)[QStringLiteral("przekazano")]; !v.isNull()) {
        const std::int64_t sposob = v.toInt();
        // A stored przekazano of 1 to 3 checks that button, and any other non-null value checks
        // button 0; a stored 7, for example, checks button 0.
        optSposob_->button(sposob >= 1 && sposob <= 3 ? int(sposob) : 0)->setChecked(true);
    }
    memo(strona1.txtWyjasnienie, "roznica");
    kwota(strona1.txtKwotaPrzek, QStringLiteral("kwota_zapl"));
    strona1.dtpDataPrzek->setDate((*r)[QStringLiteral("datawplaty")].toDate());
    for (int i = 0; i < 8; ++i) {
        const QString k = QString::number(i + 1);
        // Row i's columns end in i + 1, so nr_p_1 to nr_p_8, while the second grid's columns are
        // pob_zal_10 to pob_zal_17. Nr is shown two digits wide.
        liczba(txtNr[i], QStringLiteral("nr_p_") + k, 2);
        liczba(txtLiczbaPod[i], QStringLiteral("przy_") + k, 1);
        kwota(txtSumaWyplat[i], QStringLiteral("kup_") + k);
        kwota(txtNalZaliczki[i], QStringLiteral("pob_zal_") + k);
        kwota(txtKwotyPobrane[i], QStringLiteral("ubzdr_pob") + k);
        kwota(txtKwotyOdliczone[i], QStringLiteral("ubzdr_odl") + k);
        kwota(txtNalZaliczki2[i], QStringLiteral("pob_zal_%1").arg(10 + i));
    }
    // Tracking is turned back on only after all boxes are filled, and the new key is recorded
    // before zmiana_ is cleared.
    wypelnianie_ = false;
    pokazana_ = k;
    zmiana_ = false;
    // what a save would write of the boxes as shown: a box left as it is (a no value shown as
    // 0 or 0,00, say) never refuses a save over the other desk's value of it
    ZapamietajPokazane(odczyt_, Zebrane());
    pola_.zapamietaj();
}

// Links each box to its column and a label, so that the messages PoOdmowie builds from
// pola_.etykiety() can name boxes. All four option buttons share the column przekazano.
void frmListaPIT4::DeklarujPola()
{
    // the first two pages: each box under its label
    pola_.pole(strona0.txtNumer, QStringLiteral("id_dekl"))
        .pole(strona0.txtMiesiac, QStringLiteral("Mies"))
        .pole(strona0.txtRok, QStringLiteral("Rok"))
        .pole(strona0.txtMiesiacTyt, QStringLiteral("mies_tyt"))
        .pole(strona0.txtRokTyt, QStringLiteral("rok_tyt"))
        .pole(strona0.txtUS, QStringLiteral("us"), strona0.Label7->text())
        .pole(strona0.txtImie, QStringLiteral("Imie"))
        .pole(strona0.txtNazwisko, QStringLiteral("Nazw"))
        .pole(strona0.dtpDataWyp, QStringLiteral("data_wyp"), strona0.Label11->text())
        .pole(strona1.txtWyjasnienie, QStringLiteral("roznica"), strona1.Label1->text())
        .pole(strona1.txtKwotaPrzek, QStringLiteral("kwota_zapl"), strona1.Label3->text())
        .pole(strona1.dtpDataPrzek, QStringLiteral("datawplaty"), strona1.Label4->text())
        .pole(ui.txtInfo, QStringLiteral("inf_opis"));
    for (QAbstractButton* b : optSposob_->buttons())
        pola_.pole(b, QStringLiteral("przekazano"), strona1.fraSposob->title());
    // the sources' table: a box by its column's header and its line as its locked box "Nr"
    // shows it ("01")
    const auto naglowek = [this](int c) {
        const auto* g = static_cast<QGridLayout*>(ui.picEkran_2->layout());
        // Depends on ZbudujWiersze putting the headers in row 1; simplified collapses the spacing
        // left by word wrapping.
        return static_cast<QLabel*>(g->itemAtPosition(1, c)->widget())->text().simplified();
    };
    for (int i = 0; i < 8; ++i) {
        const QString k = QString::number(i + 1);
        const auto komorka = [&](int c) { return ui::PolaOkna::komorka(naglowek(c), conv::formatInt(i + 1, 2)); };
        pola_.pole(txtNr[i], QStringLiteral("nr_p_") + k, komorka(0))
            .pole(txtLiczbaPod[i], QStringLiteral("przy_") + k, komorka(1))
            .pole(txtSumaWyplat[i], QStringLiteral("kup_") + k, komorka(2))
            .pole(txtKwotyPobrane[i], QStringLiteral("ubzdr_pob") + k, komorka(3))
            .pole(txtKwotyOdliczone[i], QStringLiteral("ubzdr_odl") + k, komorka(4))
            .pole(txtNalZaliczki[i], QStringLiteral("pob_zal_") + k, komorka(5))
            .pole(txtNalZaliczki2[i], QStringLiteral("pob_zal_%1").arg(10 + i));
    }
}

// Builds the record a save would write from the boxes as shown. przekazano is set only when a
// button is checked, since checkedId is -1 otherwise. id_dekl, Mies and Rok are left out; Wpisz
// passes them to ZapiszDeklaracje separately as key text.
RekordPIT4 frmListaPIT4::Zebrane() const
{
    RekordPIT4 r;
    r.ustaw(QStringLiteral("mies_tyt"), strona0.txtMiesiacTyt->text());
    r.ustaw(QStringLiteral("rok_tyt"), strona0.txtRokTyt->text());
    r.ustaw(QStringLiteral("inf_opis"), ui.txtInfo->toPlainText());
    r.ustaw(QStringLiteral("us"), strona0.txtUS->toPlainText());
    r.ustaw(QStringLiteral("Imie"), strona0.txtImie->text());
    r.ustaw(QStringLiteral("Nazw"), strona0.txtNazwisko->text());
    r.ustaw(QStringLiteral("data_wyp"), strona0.dtpDataWyp->date());
    r.ustaw(QStringLiteral("datawplaty"), strona1.dtpDataPrzek->date());
    r.ustaw(QStringLiteral("kwota_zapl"), KwotaPola(strona1.txtKwotaPrzek->text()));
    if (optSposob_->checkedId() >= 0)
        r.ustaw(QStringLiteral("przekazano"), optSposob_->checkedId());
    r.ustaw(QStringLiteral("roznica"), strona1.txtWyjasnienie->toPlainText());
    for (int i = 0; i < 8; ++i) {
        const QString k = QString::number(i + 1);
        r.ustaw(QStringLiteral("nr_p_") + k, LiczbaPola(txtNr[i]->text()));
        r.ustaw(QStringLiteral("przy_") + k, LiczbaPola(txtLiczbaPod[i]->text()));
        r.ustaw(QStringLiteral("kup_") + k, KwotaPola(txtSumaWyplat[i]->text()));
        r.ustaw(QStringLiteral("pob_zal_") + k, KwotaPola(txtNalZaliczki[i]->text()));
        r.ustaw(QStringLiteral("ubzdr_pob") + k, KwotaPola(txtKwotyPobrane[i]->text()));
        r.ustaw(QStringLiteral("ubzdr_odl") + k, KwotaPola(txtKwotyOdliczone[i]->text()));
        r.ustaw(QStringLiteral("pob_zal_%1").arg(10 + i), KwotaPola(txtNalZaliczki2[i]->text()));
    }
    return r;
}

// Returns true with nothing shown. On any status but Zapisano it warns and returns false, keeping
// zmiana_ set. On success pokazana_ takes the returned key, because the key boxes may have been
// edited.
bool frmListaPIT4::Wpisz()
{
    if (!pokazana_)
        return true;
    const RekordPIT4 r = Zebrane();
    WynikZapisu w;
    PoOdmowie([&] {
        w = ZapiszDeklaracje(ctx_.db(), *pokazana_, strona0.txtRok->text(), strona0.txtMiesiac->text(),
                             strona0.txtNumer->text(), r, &odczyt_);
    });
    if (w.status != Zapis::Zapisano) {
        ctx_.dlg().warn(KomunikatZapisu(w.status));
        return false;
    }
    pokazana_ = w.klucz;
    zmiana_ = false;
    return true;
}

// Requires pokazana_ to be set. The record is described as "deklaracji PIT-4 " plus its list text,
// with the box labels; for a delete it uses the removal wording. Stored values are offered again
// only while the declaration still exists.
void frmListaPIT4::PoOdmowie(const std::function<void()>& zapis, bool usuniecie)
{
    const KluczPIT4 k = *pokazana_;
    const core::OpisRekordu opis =
        core::OpisRekordu::zEtykiet(QStringLiteral("deklaracji PIT-4 ") + PozycjaListy(k), pola_.etykiety());
    core::ZapiszLubPokazPlik(usuniecie ? opis.usuwanie() : opis, zapis, [&] {
        if (IstniejeDeklaracja(ctx_.db(), k))
            pola_.pokazPonownie([&] { Wypisz(k); });
    });
}

// Moves the list back to the shown declaration's entry; it does nothing when pokazana_ is empty or
// its entry is not in the list.
void frmListaPIT4::WrocNaPokazana()
{
    for (int i = 0; i < ui.lstLista->count(); ++i)
        if (pokazana_ && kluczPozycji(*ui.lstLista->item(i)) == *pokazana_) {
            ui::CofnijWybor(*ui.lstLista, i);
            return;
        }
}

// The target's text and key are taken before any save, because Wczytaj rebuilds the items and
// deletes the old ones. With edits pending, a successful save reloads the list and reselects the
// target by its text. A failed save moves back to the shown entry. Without edits pending, the
// target is simply shown.
void frmListaPIT4::lstLista_Click()
{
    const QListWidgetItem* item = ui.lstLista->currentItem();
    if (!item)
        return;
    const QString tekst = item->text();
    const KluczPIT4 klucz = kluczPozycji(*item);
    const bool udane = ui::guarded(ctx_.dlg(), [&] {
        if (ui.lstLista->count() > 0 && zmiana_) {
            if (!Wpisz()) {
                WrocNaPokazana();
                return;
            }
            Wczytaj();
            zmiana_ = false;
            Zaznacz(tekst);
        } else {
            Wypisz(klucz);
        }
    });
    // a failed store leaves the edits on screen under the entry they belong to
    if (!udane)
        WrocNaPokazana();
}

void frmListaPIT4::cmdPowrot_Click()
{
    // a refused key keeps the window (its message said why); a failed store asks
    bool odmowa = false;
    if (!ui::MoznaZamknac(*this, ctx_.dlg(),
                          [&] {
                              // The callback always reports success to MoznaZamknac; a failed
                              // Wpisz is carried in odmowa instead, so the window stays open with
                              // the edits.
                              odmowa = ui.lstLista->count() > 0 && zmiana_ && !Wpisz();
                              return true;
                          })
        || odmowa)
        return;
    zmiana_ = false;
    accept();
}

void frmListaPIT4::cmdNowy_Click()
{
    ui::guarded(ctx_.dlg(), [&] {
        // A failed save stops here, before the new-declaration dialog opens.
        if (ui.lstLista->count() > 0 && zmiana_) {
            if (!Wpisz())
                return;
            // the list shows the stored key, which the edit may have changed
            Wczytaj();
            WrocNaPokazana();
        }
        Nowy();
    });
}

void frmListaPIT4::Nowy()
{
    frmListaPIT4Nowy dialog(ctx_.zegar.today(), ctx_.stale.AktOpWieluList, this);
    ctx_.dlg().exec(dialog);
    // The dialog's result is passed on whatever its outcome. An empty key means nothing was
    // created, and the list is left as it is.
    const auto klucz = UtworzDeklaracje(ctx_.db(), ctx_.dlg(), ctx_.stale, ctx_.zegar.today(), dialog.Wynik());
    if (!klucz)
        return;
    Wczytaj();
    Zaznacz(PozycjaListy(*klucz));
}

void frmListaPIT4::cmdUsun_Click()
{
    if (!ctx_.dlg().ask(QStringLiteral("Czy na pewno usunąć wybraną pozycję ?")))
        return;
    ui::guarded(ctx_.dlg(), [&] {
        // After the delete, the shown key and any pending edits are dropped, not saved. The list
        // is then reloaded and selects an entry with text "0" or the last one.
        if (ui.lstLista->count() > 0 && pokazana_)
            PoOdmowie([&] { UsunDeklaracje(ctx_.db(), *pokazana_, &odczyt_); }, true);
        pokazana_.reset();
        Czysc();
        zmiana_ = false;
        Wczytaj();
        Zaznacz(QStringLiteral("0"));
    });
}

// The shown entry's text is taken before the reload, so Zaznacz can reselect it, or select the
// last entry if it is gone.
bool frmListaPIT4::WPliku(bool jest)
{
    // one another desk removed since the list was read: the register's own words, and the
    // list as the file holds it, the declaration shown before still shown
    const QString byla = pokazana_ ? PozycjaListy(*pokazana_) : QString();
    return core::WierszListy(ctx_.dlg(), *this, jest, KomunikatZapisu(Zapis::Brak), [this, byla] {
        Wczytaj();
        Zaznacz(byla);
    });
}

// Prints the list's current entry. The declaration must exist when printing starts, and the
// callback checks again after each page's questions.
void frmListaPIT4::cmdDrukuj_Click()
{
    const QListWidgetItem* item = ui.lstLista->currentItem();
    if (!item)
        return;
    const KluczPIT4 k = kluczPozycji(*item);
    // the declaration as the file holds it: one another desk removed is not printed
    bool jest = false;
    if (!ui::guarded(ctx_.dlg(), [&] { jest = IstniejeDeklaracja(ctx_.db(), k); }) || !WPliku(jest))
        return;
    // and again once each page's questions are answered
    DrukujPIT4(ctx_, k, [this, k] { return WPliku(IstniejeDeklaracja(ctx_.db(), k)); });
}

} // namespace tax
