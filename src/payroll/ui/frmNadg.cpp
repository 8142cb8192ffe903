#include "payroll/ui/frmNadg.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "core/AppContext.h"
#include "core/NowyRekord.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "core/dialogs/PokazWybPr.h"
#include "ui/ErrorBoundary.h"
#include "ui/PolaOkna.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZamykanieOkien.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZgloszoneBledy.h"

#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

namespace payroll {
namespace {

enum Kolumna : int {
    PRC_ID = 0,
    DATA = 1,
    DZIEN = 2,
    C1 = 3,
    K1 = 10,
    SGP = 17,
    TEMP = 18,
    UWAGI = 19,
};

bool godzinowa(int k) { return k >= C1 && k < C1 + GrupyNadgodzin; }

// The register of the lists: an adding takes the file's write lock by it.
const QString Rejestr = QStringLiteral("NADG");

// Twips of the layout in pixels of the screen (1440 twips to the inch at 96 pixels).
int piksele(int twipy) { return twipy / 15; }

// The three lists of a frame act as one: a line chosen in one is chosen in the others.
void powiaz(const std::array<QListWidget*, 3>& listy, QObject* wlasciciel, std::function<void(int)> wybrano)
{
    for (QListWidget* l : listy)
        QObject::connect(l, &QListWidget::currentRowChanged, wlasciciel, [listy, l, wybrano](int wiersz) {
            for (QListWidget* inna : listy)
                if (inna != l) {
                    const QSignalBlocker cisza(inna);
                    inna->setCurrentRow(wiersz);
                }
            if (wiersz >= 0)
                wybrano(wiersz);
        });
}

// The three lists back on `wiersz` without choosing anything: the grid's values wait for
// their store.
void cofnij(const std::array<QListWidget*, 3>& listy, int wiersz)
{
    for (QListWidget* l : listy)
        ui::CofnijWybor(*l, wiersz);
}

void wyczysc(const std::array<QListWidget*, 3>& listy)
{
    for (QListWidget* l : listy) {
        const QSignalBlocker cisza(l);
        l->clear();
    }
}

// The lines of the months (month, hours, amount) and of a month's persons (number and name,
// hours, amount), without choosing any.
void wypisz(const std::array<QListWidget*, 3>& l, const std::vector<ListaNadgodzin>& listy)
{
    const QSignalBlocker c0(l[0]), c1(l[1]), c2(l[2]);
    for (const ListaNadgodzin& m : listy) {
        l[0]->addItem(OpisMiesiacaNadgodzin(m.rok, m.mies));
        l[1]->addItem(conv::formatFixed(m.godziny, 1));
        l[2]->addItem(conv::formatFixed(m.kwota, 2));
    }
}
void wypisz(const std::array<QListWidget*, 3>& l, const std::vector<OsobaNadgodzin>& osoby)
{
    const QSignalBlocker c0(l[0]), c1(l[1]), c2(l[2]);
    for (const OsobaNadgodzin& o : osoby) {
        l[0]->addItem(o.opis);
        l[1]->addItem(conv::formatFixed(o.godziny, 1));
        l[2]->addItem(conv::formatFixed(o.kwota, 2));
    }
}

} // namespace

ModelDniNadgodzin::ModelDniNadgodzin(std::array<QString, GrupyNadgodzin> nazwyGrup, Zapis zapisz, QObject* parent)
    : QAbstractTableModel(parent), nazwyGrup_(std::move(nazwyGrup)), zapisz_(std::move(zapisz))
{
}

void ModelDniNadgodzin::ustaw(int prcId, std::vector<DzienNadgodzin> wszystkie, bool szczegolowa)
{
    beginResetModel();
    prcId_ = prcId;
    szczegolowa_ = szczegolowa;
    odczytane_ = std::move(wszystkie);
    dni_ = DniTrybu(odczytane_, szczegolowa);
    niezapisane_.clear();
    endResetModel();
}

void ModelDniNadgodzin::odswiez(std::vector<DzienNadgodzin> wszystkie)
{
    std::vector<DzienNadgodzin> dni = DniTrybu(wszystkie, szczegolowa_);
    if (dni.size() != dni_.size()) {
        ustaw(prcId_, std::move(wszystkie), szczegolowa_);
        return;
    }
    odczytane_ = std::move(wszystkie);
    dni_ = std::move(dni);
    if (!dni_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, Kolumny - 1));
}

void ModelDniNadgodzin::wyczysc() { ustaw(0, {}, szczegolowa_); }

int ModelDniNadgodzin::rowCount(const QModelIndex& rodzic) const { return rodzic.isValid() ? 0 : int(dni_.size()); }

int ModelDniNadgodzin::columnCount(const QModelIndex& rodzic) const { return rodzic.isValid() ? 0 : Kolumny; }

QVariant ModelDniNadgodzin::data(const QModelIndex& indeks, int rola) const
{
    if (!indeks.isValid() || indeks.row() >= rowCount())
        return {};
    const DzienNadgodzin& d = dni_[std::size_t(indeks.row())];
    const int k = indeks.column();
    if (rola == Qt::DisplayRole || rola == Qt::EditRole)
        if (const auto n = niezapisane_.find({indeks.row(), k}); n != niezapisane_.end())
            return n->second;
    if (rola == Qt::TextAlignmentRole) {
        if (godzinowa(k))
            return QVariant(Qt::AlignCenter);
        if (k == SGP || k == TEMP)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (rola != Qt::DisplayRole && rola != Qt::EditRole)
        return {};
    const bool edycja = rola == Qt::EditRole;
    if (k == PRC_ID)
        return prcId_;
    if (k == DATA)
        return conv::formatDate(d.data);
    if (k == DZIEN)
        return d.dzien;
    if (godzinowa(k)) {
        const double c = d.c[std::size_t(k - C1)];
        return edycja ? conv::generalForm(c) : conv::formatFixed(c, 1);
    }
    if (k >= K1 && k < K1 + GrupyNadgodzin)
        return conv::formatFixed(d.k[std::size_t(k - K1)], 2);
    if (k == SGP)
        return edycja ? conv::generalForm(d.sgp) : conv::formatFixed(d.sgp, 2);
    if (k == TEMP)
        return conv::formatFixed(d.temp, 2);
    if (k == UWAGI)
        return d.uwagi;
    return {};
}

QVariant ModelDniNadgodzin::headerData(int sekcja, Qt::Orientation orientacja, int rola) const
{
    if (orientacja != Qt::Horizontal || rola != Qt::DisplayRole)
        return QAbstractTableModel::headerData(sekcja, orientacja, rola);
    switch (sekcja) {
    case PRC_ID:
        return QStringLiteral("PRC_ID");
    case DATA:
        return QStringLiteral("DATA");
    case DZIEN:
        return QStringLiteral("DZIEN TYG");
    case SGP:
        return QStringLiteral("STAWKA");
    case TEMP:
        return QStringLiteral("KWOTA");
    case UWAGI:
        return QStringLiteral("UWAGI");
    default:
        if (godzinowa(sekcja))
            return nazwyGrup_[std::size_t(sekcja - C1)];
        return QStringLiteral("K%1").arg(sekcja - K1 + 1);
    }
}

QString ModelDniNadgodzin::NazwaKolumny(int k) const
{
    const QString tytul = headerData(k, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    if (tytul.isEmpty() && godzinowa(k))
        return QStringLiteral("Grupa %1 bez nazwy").arg(k - C1 + 1);
    return tytul;
}

Qt::ItemFlags ModelDniNadgodzin::flags(const QModelIndex& indeks) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indeks);
    const int k = indeks.column();
    if (godzinowa(k) || k == SGP || k == UWAGI)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModelDniNadgodzin::setData(const QModelIndex& indeks, const QVariant& wartosc, int rola)
{
    if (rola != Qt::EditRole || !indeks.isValid() || !(flags(indeks) & Qt::ItemIsEditable) || !zapisz_)
        return false;
    switch (zapiszKomorke(indeks.row(), indeks.column(), wartosc)) {
    case Wynik::Zapisano:
        return true;
    case Wynik::Blad:
        niezapisane_[{indeks.row(), indeks.column()}] = wartosc;
        emit dataChanged(indeks, indeks);
        return true;
    case Wynik::Odrzucono:
        break;
    }
    return false;
}

bool ModelDniNadgodzin::ZapiszNiezapisane()
{
    // a row another desk removed is told and its typing dropped: the action that stored ends
    const ui::OdpowiedzZapisu odpowiedz;
    while (!niezapisane_.empty()) {
        const auto [komorka, wartosc] = *niezapisane_.begin();
        const Wynik w = zapiszKomorke(komorka.first, komorka.second, wartosc);
        if (w == Wynik::Blad)
            return false;
        niezapisane_.erase(komorka);
        if (w == Wynik::Odrzucono && komorka.first < rowCount())
            emit dataChanged(index(komorka.first, komorka.second), index(komorka.first, komorka.second));
    }
    return !odpowiedz.odmowa();
}

ModelDniNadgodzin::Wynik ModelDniNadgodzin::zapiszKomorke(int wiersz, int k, const QVariant& wartosc)
{
    const QString tekst = wartosc.toString().trimmed();
    WartoscPola w;
    PoleDnia pole = PoleDnia::UWAGI;
    if (k == UWAGI) {
        w.tekst = wartosc.toString();
    } else {
        // Hours and the rate take a number (decimal comma); anything else is refused and named.
        const std::optional<Currency> liczba = tekst.isEmpty() ? Currency() : conv::parseNumeric(tekst, 4);
        if (!liczba) {
            if (bledna_)
                bledna_(NazwaKolumny(k));
            return Wynik::Odrzucono;
        }
        if (k == SGP) {
            pole = PoleDnia::SGP;
            w.stawka = *liczba;
        } else {
            pole = PoleDnia(int(PoleDnia::C1) + (k - C1));
            w.godziny = liczba->toDouble();
        }
    }
    const Wynik wynik = zapisz_(wiersz, pole, w);
    if (wynik == Wynik::Zapisano)
        niezapisane_.erase({wiersz, k});
    return wynik;
}

frmNadg::frmNadg(core::AppContext& c, QWidget* parent) : QDialog(parent), ctx(c)
{
    ui.setupUi(this);
    ui::UstawKlawisze(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    std::array<QString, GrupyNadgodzin> nazwy{};
    for (std::size_t g = 0; g < nazwy.size(); ++g)
        nazwy[g] = ctx.stale.NazwaNGS[g];
    model_ = new ModelDniNadgodzin(
        nazwy, [this](int w, PoleDnia p, const WartoscPola& v) { return ZapiszPole(w, p, v); }, this);
    model_->przyBlednejWartosci([this](const QString& pole) { ctx.dlg().invalidValue(pole); });
    // the fields by the grid's column titles; a group's amount, kept in a hidden column, by
    // the amount's title and the group's
    for (int g = 0; g < GrupyNadgodzin; ++g)
        pola_.kolumna({}, QStringLiteral("C%1").arg(g + 1), model_->NazwaKolumny(C1 + g))
            .kolumna({}, QStringLiteral("K%1").arg(g + 1),
                     ui::PolaOkna::komorka(model_->NazwaKolumny(TEMP), model_->NazwaKolumny(C1 + g)));
    for (const auto& [pole, k] : {std::pair{"SGP", SGP}, std::pair{"UWAGI", UWAGI}, std::pair{"TEMP", TEMP}})
        pola_.kolumna({}, QString::fromLatin1(pole), model_->NazwaKolumny(k));
    ui.DataGrid1->setModel(model_);
    ui.DataGrid1->verticalHeader()->setVisible(false);

    powiaz({ui.lstNData_0, ui.lstNData_1, ui.lstNData_2}, this, [this](int w) { WybierzMiesiac(w); });
    powiaz({ui.lstN2_0, ui.lstN2_1, ui.lstN2_2}, this, [this](int w) { WybierzOsobe(w); });
    connect(ui.Command2, &QPushButton::clicked, this, &frmNadg::NowaLista);
    connect(ui.Command4, &QPushButton::clicked, this, &frmNadg::UsunListe);
    connect(ui.Command3, &QPushButton::clicked, this, &frmNadg::NowaOsoba);
    connect(ui.Command5, &QPushButton::clicked, this, &frmNadg::UsunOsobe);
    connect(ui.Command6, &QPushButton::clicked, this, &frmNadg::Odswiez);
    connect(ui.Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmNadg::cmdHelp_Click);

    ui::WaitCursor klepsydra(ctx.dlg());
    WczytajNadg();
}

void frmNadg::WczytajNadg()
{
    ui.Frame2->setTitle(QStringLiteral("LISTA PŁAC"));
    ui.Frame3->setTitle(QStringLiteral("NADGODZINY"));
    wyczysc({ui.lstNData_0, ui.lstNData_1, ui.lstNData_2});
    wyczysc({ui.lstN2_0, ui.lstN2_1, ui.lstN2_2});
    osoby_.clear();
    model_->wyczysc();
    listy_ = ListyNadgodzin(ctx.db());
    if (listy_.empty()) {
        ui.Command4->setEnabled(false);
        ui.Command5->setEnabled(false);
        ui.Command3->setEnabled(false);
        ui.DataGrid1->setVisible(false);
        return;
    }
    wypisz({ui.lstNData_0, ui.lstNData_1, ui.lstNData_2}, listy_);
    ui.Command4->setEnabled(true);
    ui.Command3->setEnabled(true);
    ui.lstNData_0->setCurrentRow(int(listy_.size()) - 1);
}

void frmNadg::WybierzMiesiac(int wiersz)
{
    if (wiersz < 0 || wiersz >= int(listy_.size()))
        return;
    if (!ui::OdmowaPrzyWyjsciu(*this).isNull() || !model_->ZapiszNiezapisane()) {
        const auto m = std::find_if(listy_.begin(), listy_.end(),
                                    [this](const ListaNadgodzin& l) { return l.rok == rok_ && l.mies == mies_; });
        cofnij({ui.lstNData_0, ui.lstNData_1, ui.lstNData_2}, m == listy_.end() ? -1 : int(m - listy_.begin()));
        return;
    }
    rok_ = listy_[std::size_t(wiersz)].rok;
    mies_ = listy_[std::size_t(wiersz)].mies;
    bool jest = false;
    if (!ui::guarded(ctx.dlg(), [&] { jest = ListaNadgodzinIstnieje(ctx.db(), rok_, mies_); }))
        return;
    if (!jest) {
        Usuniety();
        return;
    }
    WczytajNazw();
}

void frmNadg::Usuniety()
{
    core::PowiedzOInnymUzytkowniku(ctx.dlg(), QStringLiteral("ERROR"), ui::Icon::None);
    WczytajPonownie();
    // a mouse press that chose the line gone leaves the lines chosen now selected once done
    cofnij({ui.lstNData_0, ui.lstNData_1, ui.lstNData_2}, ui.lstNData_0->currentRow());
    cofnij({ui.lstN2_0, ui.lstN2_1, ui.lstN2_2}, ui.lstN2_0->currentRow());
}

void frmNadg::WczytajNazw()
{
    wyczysc({ui.lstN2_0, ui.lstN2_1, ui.lstN2_2});
    model_->wyczysc();
    osoby_.clear();
    // a list whose table the file lacks or holds as no table is refused naming it: shown
    // as a month without persons, the other months and the buttons left to the clerk
    const bool odczytane = ui::guarded(ctx.dlg(), [&] { osoby_ = OsobyNadgodzin(ctx.db(), rok_, mies_); });
    if (!odczytane || osoby_.empty()) {
        ui.Command5->setEnabled(false);
        ui.DataGrid1->setVisible(false);
        return;
    }
    wypisz({ui.lstN2_0, ui.lstN2_1, ui.lstN2_2}, osoby_);
    ui.lstN2_0->setCurrentRow(int(osoby_.size()) - 1);
    ui.DataGrid1->setVisible(true);
    ui.Frame2->setTitle(QStringLiteral("LISTA PŁAC - ") + OpisMiesiacaNadgodzin(rok_, mies_));
    ui.Command5->setEnabled(true);
}

void frmNadg::WybierzOsobe(int wiersz)
{
    if (wiersz < 0 || wiersz >= int(osoby_.size()))
        return;
    if (!ui::OdmowaPrzyWyjsciu(*this).isNull() || !model_->ZapiszNiezapisane()) {
        const auto o =
            std::find_if(osoby_.begin(), osoby_.end(), [this](const OsobaNadgodzin& x) { return x.prcId == prcId_; });
        cofnij({ui.lstN2_0, ui.lstN2_1, ui.lstN2_2}, o == osoby_.end() ? -1 : int(o - osoby_.begin()));
        return;
    }
    prcId_ = osoby_[std::size_t(wiersz)].prcId;
    bool jest = false;
    if (!ui::guarded(ctx.dlg(), [&] { jest = OsobaNaLiscieNadgodzin(ctx.db(), rok_, mies_, prcId_); }))
        return;
    if (!jest) {
        Usuniety();
        return;
    }
    WypiszNadgodziny();
}

void frmNadg::WypiszNadgodziny()
{
    const int wiersz = ui.lstN2_0->currentRow();
    ui.Frame3->setTitle(QStringLiteral("NADGODZINY - Pracownik nr ") + ui.lstN2_0->item(wiersz)->text()
                        + QStringLiteral(" - ") + OpisMiesiacaNadgodzin(rok_, mies_));
    szczeg_ = ctx.stale.SzczegRejNadg;
    std::vector<DzienNadgodzin> dni;
    // all his day rows, whatever the mode shows: his deletion deletes each as read
    if (!ui::guarded(ctx.dlg(), [&] { dni = DniOsoby(ctx.db(), rok_, mies_, prcId_, true); }))
        return;
    model_->ustaw(prcId_, std::move(dni), szczeg_);
    FormatGrid(szczeg_);
}

void frmNadg::FormatGrid(bool Szczeg)
{
    QTableView& g = *ui.DataGrid1;
    g.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int k = 0; k < ModelDniNadgodzin::Kolumny; ++k)
        g.setColumnHidden(k, false);
    g.setColumnHidden(PRC_ID, true);
    g.setColumnHidden(DATA, !Szczeg);
    g.setColumnHidden(DZIEN, !Szczeg);
    g.setColumnWidth(DATA, piksele(1100));
    g.setColumnWidth(DZIEN, piksele(1200));
    for (int k = C1; k < C1 + GrupyNadgodzin; ++k) {
        g.setColumnWidth(k, piksele(1000));
        g.setColumnHidden(k, Szczeg && k >= C1 + GrupySzczegolowe);
    }
    for (int k = K1; k < K1 + GrupyNadgodzin; ++k)
        g.setColumnHidden(k, true);
    g.setColumnWidth(SGP, piksele(1000));
    g.setColumnWidth(TEMP, piksele(1000));
    g.setColumnWidth(UWAGI, piksele(Szczeg ? 2500 : 1500));
}

core::OpisRekordu frmNadg::OpisDnia(const QDate& data) const
{
    QString osoba = QString::number(prcId_);
    for (const OsobaNadgodzin& o : osoby_)
        if (o.prcId == prcId_) {
            const QString nazwisko = o.opis.section(QStringLiteral(". "), 1).trimmed();
            if (!nazwisko.isEmpty() && nazwisko != QLatin1String("?"))
                osoba += QStringLiteral(" (") + nazwisko + QLatin1Char(')');
        }
    QString opis = QStringLiteral("nadgodzin pracownika nr ") + osoba + QStringLiteral(" za ")
                   + conv::formatInt(mies_, 2) + QLatin1Char('.') + QString::number(rok_);
    if (szczeg_ && data.isValid())
        opis += QStringLiteral(" z dnia ") + data.toString(QStringLiteral("dd-MM-yyyy"));
    return core::OpisRekordu::zEtykiet(opis, pola_.etykiety());
}

ModelDniNadgodzin::Wynik frmNadg::ZapiszPole(int wiersz, PoleDnia pole, const WartoscPola& wartosc)
{
    using Wynik = ModelDniNadgodzin::Wynik;
    if (wiersz < 0 || wiersz >= int(model_->dni().size()))
        return Wynik::Odrzucono;
    const DzienNadgodzin& dzien = model_->dni()[std::size_t(wiersz)];
    const QDate data = dzien.data;
    const db::RowBaseline odczyt = dzien.odczyt;
    const db::Value dataWPliku = dzien.dataWPliku;
    bool zapisano = false;
    std::vector<DzienNadgodzin> dni;
    if (!ui::guarded(ctx.dlg(), [&] {
            core::ZapiszLubPokazPlik(
                OpisDnia(data),
                [&] {
                    zapisano = ZapiszPoleDnia(ctx.db(), ctx.wzory.wzory(), rok_, mies_, prcId_, data, pole, wartosc,
                                              szczeg_, &odczyt, dataWPliku);
                    dni = DniOsoby(ctx.db(), rok_, mies_, prcId_, true);
                },
                [&] {
                    // the grid shows the rows as the file holds them now, the value typed waiting
                    // in its cell: storing it again is checked against what is shown; the lists'
                    // totals are read again too
                    ui::guarded(ctx.dlg(), [&] {
                        model_->odswiez(DniOsoby(ctx.db(), rok_, mies_, prcId_, true));
                        OdswiezListy();
                    });
                });
        }))
        return Wynik::Blad;
    if (!zapisano) {
        // the row gone since it was read: the typing goes with it
        core::PowiedzOInnymUzytkowniku(ctx.dlg(), QStringLiteral("ERROR"), ui::Icon::None);
        return Wynik::Odrzucono;
    }
    model_->odswiez(std::move(dni));
    return Wynik::Zapisano;
}

void frmNadg::done(int r)
{
    // a value whose row another desk removed goes with its row: nothing left to ask about
    if (model_->MaNiezapisane() && !ui::MoznaZamknac(*this, ctx.dlg(), [this] {
            return model_->ZapiszNiezapisane() || !model_->MaNiezapisane();
        }))
        return;
    QDialog::done(r);
}

void frmNadg::NowaLista()
{
    // what was typed is stored first: refused, the button ends there, before its question
    if (!model_->ZapiszNiezapisane())
        return;
    if (!ctx.dlg().ask(QStringLiteral("Czy na pewno utworzyć nową listę ?")))
        return;
    const QDate dzis = ctx.zegar.today();
    if (!core::PokazMiesiac(ctx.dlg(), ctx.inputData, dzis, dzis.month(), dzis.year()))
        return;
    const core::DaneInputData& data = ctx.inputData;
    // Under the file's write lock the list is looked for in the file, then made: one another
    // desk made since the lists were read is found.
    WynikListyNadgodzin wynik = WynikListyNadgodzin::Istnieje;
    QString przeszkoda;
    if (!ui::guarded(ctx.dlg(), [&] {
            core::DodajJesliWolny(
                ctx.db(), Rejestr, [&] { return ListaNadgodzinIstnieje(ctx.db(), data.DataRok, data.DataMies); },
                [&] {
                    wynik = UtworzListeNadgodzin(ctx.db(), data.DataRok, data.DataMies,
                                                 WzoryZUstawien(ctx.wzory.teksty()), &przeszkoda);
                });
        }))
        return;
    if (wynik == WynikListyNadgodzin::PozostalaTabela) {
        // a table of its names left over, or a view or a table of another kind under one:
        // named with the way on, nothing made
        ctx.dlg().warn(przeszkoda);
        return;
    }
    if (wynik == WynikListyNadgodzin::Istnieje) {
        ctx.dlg().warn(QStringLiteral("Podany miesiąc już istnieje!"));
        // another desk may have made it since the lists were read
        WczytajPonownie();
        return;
    }
    WczytajNadg();
}

void frmNadg::NowaOsoba()
{
    if (listy_.empty() || !model_->ZapiszNiezapisane())
        return;
    core::DaneWybPr w;
    w.TrybWyboruPr = 1;
    core::PokazWybPr(ctx, w);
    if (w.WybranyPrc < 1)
        return;
    // Under the file's write lock he is looked for on the list in the file, then added: one
    // another desk put on it since the lists were read is found.
    WynikOsobyNadgodzin wynik = WynikOsobyNadgodzin::JuzNaLiscie;
    if (!ui::guarded(ctx.dlg(), [&] {
            core::DodajJesliWolny(
                ctx.db(), Rejestr, [&] { return OsobaNaLiscieNadgodzin(ctx.db(), rok_, mies_, w.WybranyPrc); },
                [&] { wynik = DodajOsobeNadgodzin(ctx.db(), rok_, mies_, w.WybranyPrc, ctx.stale.SzczegRejNadg); });
        }))
        return;
    switch (wynik) {
    case WynikOsobyNadgodzin::BrakDanych:
        ctx.dlg().info(QStringLiteral("Nie znaleziono danych pracownika w kadrach. Wybrany pracownik nie zostanie "
                                      "wprowadzony na liste. Sprawdź dane kadrowe!"));
        return;
    case WynikOsobyNadgodzin::JuzNaLiscie:
        ctx.dlg().warn(QStringLiteral("Wybrany pracownik jest już na liście."));
        // another desk may have put him on it since the lists were read
        WczytajPonownie();
        return;
    case WynikOsobyNadgodzin::BrakListy:
        // another desk removed the month since the lists were read
        Usuniety();
        return;
    case WynikOsobyNadgodzin::Dodano:
        break;
    }
    WczytajNazw();
}

void frmNadg::UsunListe()
{
    if (listy_.empty() || ui.lstNData_0->currentRow() < 0)
        return;
    if (!ctx.dlg().ask(QStringLiteral("Czy na pewno usunąć zaznaczony miesiąc ?")))
        return;
    // The grid lets go of the month's rows before its tables go.
    model_->wyczysc();
    if (!ui::guarded(ctx.dlg(), [&] { UsunListeNadgodzin(ctx.db(), rok_, mies_); }))
        return;
    WczytajNadg();
}

void frmNadg::UsunOsobe()
{
    if (osoby_.empty() || ui.lstN2_0->currentRow() < 0)
        return;
    if (!ctx.dlg().ask(QStringLiteral("Czy na pewno usunąć zaznaczoną osobę ?")))
        return;
    // every day of his as read (in summary registration the grid shows the first only): a
    // day another desk changed since, or one added by another program, refuses the deletion
    const std::vector<DzienNadgodzin> odczytane = model_->odczytane();
    model_->wyczysc();
    // refused or not, the list shows the file again
    const core::OpisRekordu opis = OpisDnia(QDate()); // the person's overtime, no one day
    ui::guarded(ctx.dlg(), [&] {
        core::NazwijOdmowe(opis.usuwanie(), [&] { UsunOsobeNadgodzin(ctx.db(), rok_, mies_, prcId_, odczytane); });
    });
    WczytajNazw();
}

void frmNadg::Odswiez()
{
    if (ui.lstNData_0->count() == 0 || ui.lstN2_0->count() == 0 || !model_->ZapiszNiezapisane())
        return;
    WczytajPonownie();
}

void frmNadg::OdswiezListy()
{
    const auto tenMiesiac = [this](const ListaNadgodzin& l) { return l.rok == rok_ && l.mies == mies_; };
    std::vector<ListaNadgodzin> listy = ListyNadgodzin(ctx.db());
    const bool jestMiesiac = std::any_of(listy.begin(), listy.end(), tenMiesiac);
    std::vector<OsobaNadgodzin> osoby = jestMiesiac ? OsobyNadgodzin(ctx.db(), rok_, mies_) : osoby_;
    listy_ = std::move(listy);
    osoby_ = std::move(osoby);
    const std::array<QListWidget*, 3> miesiace{ui.lstNData_0, ui.lstNData_1, ui.lstNData_2};
    const std::array<QListWidget*, 3> osobyMiesiaca{ui.lstN2_0, ui.lstN2_1, ui.lstN2_2};
    wyczysc(miesiace);
    wyczysc(osobyMiesiaca);
    wypisz(miesiace, listy_);
    wypisz(osobyMiesiaca, osoby_);
    const auto m = std::find_if(listy_.begin(), listy_.end(), tenMiesiac);
    const auto o =
        std::find_if(osoby_.begin(), osoby_.end(), [this](const OsobaNadgodzin& x) { return x.prcId == prcId_; });
    for (const auto& [lista, wiersz] : {std::pair{miesiace, m == listy_.end() ? -1 : int(m - listy_.begin())},
                                        std::pair{osobyMiesiaca, o == osoby_.end() ? -1 : int(o - osoby_.begin())}})
        for (QListWidget* l : lista) {
            const QSignalBlocker cisza(l);
            l->setCurrentRow(wiersz);
        }
}

void frmNadg::WczytajPonownie()
{
    const int wMiesiac = ui.lstNData_0->currentRow();
    const int wOsoba = ui.lstN2_0->currentRow();
    const std::optional<ListaNadgodzin> miesiac =
        wMiesiac >= 0 && wMiesiac < int(listy_.size()) ? std::optional(listy_[std::size_t(wMiesiac)]) : std::nullopt;
    const std::optional<int> osoba =
        wOsoba >= 0 && wOsoba < int(osoby_.size()) ? std::optional(osoby_[std::size_t(wOsoba)].prcId) : std::nullopt;
    WczytajNadg();
    if (!miesiac)
        return;
    const auto m = std::find_if(listy_.begin(), listy_.end(), [&](const ListaNadgodzin& l) {
        return l.rok == miesiac->rok && l.mies == miesiac->mies;
    });
    if (m == listy_.end())
        return;
    ui.lstNData_0->setCurrentRow(int(m - listy_.begin()));
    const auto o =
        std::find_if(osoby_.begin(), osoby_.end(), [&](const OsobaNadgodzin& x) { return osoba && x.prcId == *osoba; });
    if (o != osoby_.end())
        ui.lstN2_0->setCurrentRow(int(o - osoby_.begin()));
}

void frmNadg::cmdHelp_Click()
{
    if (ctx.oknoGlowne)
        ctx.oknoGlowne->PokazTematPomocy(TematPomocy, this);
}

} // namespace payroll
