#include "absences/ui/OknoRejestru.h"

#include "common/Format.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "core/dialogs/PokazData.h"
#include "core/dialogs/PokazWybPr.h"
#include "core/dialogs/WyborPracownika.h"
#include "db/DataError.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZaznaczTekst.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <utility>

namespace absences {
namespace {

enum Rola { RolaNr = Qt::UserRole, RolaOd, RolaDo, RolaOdWPliku, RolaDoWPliku };

// A date of the key as the file stores it (a text, or a number another program stored) kept
// with the item as it was read.
QVariant wariant(const db::Value& v)
{
    if (v.isInt())
        return QVariant(qlonglong(v.toInt()));
    if (v.isDouble())
        return QVariant(v.toDouble());
    if (v.isNull())
        return QVariant();
    if (v.isDate())
        return QVariant(v.toDate());
    return QVariant(v.toText());
}

db::Value wartosc(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return db::Value(std::int64_t(v.toLongLong()));
    case QMetaType::Double:
        return db::Value(v.toDouble());
    case QMetaType::QString:
        return db::Value(v.toString());
    case QMetaType::QDate:
        return db::Value(v.toDate());
    default:
        return db::Value();
    }
}

} // namespace

OknoRejestru::OknoRejestru(core::AppContext& ctx, Rejestr rejestr, QWidget* parent)
    : QDialog(parent), ctx_(ctx), rejestr_(rejestr)
{
    ui::UstawKlawisze(*this);
}

KluczOkresu OknoRejestru::KluczPozycji(const QTreeWidgetItem& item)
{
    return {item.data(0, RolaNr).toInt(), item.data(0, RolaOd).toDate(), item.data(0, RolaDo).toDate(),
            wartosc(item.data(0, RolaOdWPliku)), wartosc(item.data(0, RolaDoWPliku))};
}

// A database failure of a handler's work is shown and the window stays open; each write is
// one statement or one transaction, so nothing of a failed write is kept.
template <class F>
void OknoRejestru::chronione(F&& krok)
{
    ui::guarded(ctx_.dlg(), std::forward<F>(krok));
}

void OknoRejestru::Uruchom(const Przyciski& p, int tematPomocy, const QString& pytanieUsun)
{
    p_ = p;
    pytanieUsun_ = pytanieUsun;
    setProperty(core::WlasnoscTematuPomocy, tematPomocy);
    p_.lista->setHeaderLabels(
        {QStringLiteral("Od..."), QStringLiteral("Do..."), QStringLiteral("Nr"), QStringLiteral("Nazwisko")});
    p_.lista->setRootIsDecorated(false);
    SzerokosciKolumn();
    // Entering a box of a register does not select its text.
    for (QLineEdit* t : findChildren<QLineEdit*>())
        ui::BezZaznaczaniaPrzyWejsciu(*t);
    connect(p_.lista, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem*, QTreeWidgetItem* poprzednia) { lvwLista_Click(poprzednia); });
    connect(p_.nowa, &QPushButton::clicked, this, [this] { cmdNowa_Click(); });
    connect(p_.usun, &QPushButton::clicked, this, [this] { cmdUsun_Click(); });
    connect(p_.powrot, &QPushButton::clicked, this, &QDialog::accept);
    connect(p_.help, &QPushButton::clicked, this, [this] {
        if (ctx_.oknoGlowne)
            ctx_.oknoGlowne->PokazTematPomocy(property(core::WlasnoscTematuPomocy).toInt());
    });
    zmieniony_ = false;
    wypelnianie_ = true;
    Wyczysc();
    wypelnianie_ = false;
    chronione([this] { WczytajDane(); });
}

void OknoRejestru::SzerokosciKolumn()
{
    const int szer = p_.lista->viewport()->width();
    const double udzial[] = {0.28, 0.28, 0.10, 0.29};
    for (int c = 0; c < 4; ++c)
        p_.lista->setColumnWidth(c, int(szer * udzial[c]));
}

void OknoRejestru::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // the list has its laid-out width only once the window is shown
    SzerokosciKolumn();
}

void OknoRejestru::Zmiana()
{
    if (!wypelnianie_)
        zmieniony_ = true;
}

void OknoRejestru::WczytajDane(const std::optional<KluczOkresu>& zostaw)
{
    {
        const QSignalBlocker cisza(p_.lista);
        p_.lista->clear();
        pokazany_.reset();
        for (const PozycjaListy& p : ListaOkresow(ctx_.db(), rejestr_)) {
            auto* item = new QTreeWidgetItem(p_.lista, {p.od, p.do_, p.nr, p.nazwisko});
            item->setData(0, RolaNr, p.klucz.prcId);
            item->setData(0, RolaOd, p.klucz.od);
            item->setData(0, RolaDo, p.klucz.do_);
            item->setData(0, RolaOdWPliku, wariant(p.klucz.odWPliku));
            item->setData(0, RolaDoWPliku, wariant(p.klucz.doWPliku));
        }
        if (p_.lista->topLevelItemCount() == 0) {
            Odblokuj(false);
            return;
        }
        Odblokuj(true);
        QTreeWidgetItem* wybrany = p_.lista->topLevelItem(p_.lista->topLevelItemCount() - 1);
        for (int i = 0; zostaw && i < p_.lista->topLevelItemCount(); ++i)
            if (KluczPozycji(*p_.lista->topLevelItem(i)) == *zostaw)
                wybrany = p_.lista->topLevelItem(i);
        p_.lista->setCurrentItem(wybrany);
    }
    Wypisz();
}

void OknoRejestru::Wypisz()
{
    const QTreeWidgetItem* item = p_.lista->currentItem();
    if (!item)
        return;
    const KluczOkresu k = KluczPozycji(*item);
    // the shown period's reading is kept until another one is read
    db::RowBaseline odczyt;
    wypelnianie_ = true;
    const bool jest = Pokaz(k, odczyt);
    wypelnianie_ = false;
    // a period another desk removed since the list was read: the register's own words, and
    // the list as the file holds it, the period shown before still shown
    const std::optional<KluczOkresu> byl = pokazany_;
    if (!core::WierszListy(ctx_.dlg(), *this, jest, QStringLiteral("FATAL ERROR !!! Nie znaleziono rekordu."),
                           [this, byl] { WczytajDane(byl); }))
        return;
    odczyt_ = std::move(odczyt);
    pokazany_ = k;
    zmieniony_ = false;
    pola_.zapamietaj();
}

void OknoRejestru::Wpisz()
{
    if (pokazany_)
        PoOdmowie([this] { Zapisz(*pokazany_, odczyt_); });
    zmieniony_ = false;
}

void OknoRejestru::PoOdmowie(const std::function<void()>& zapis, bool usuniecie)
{
    const KluczOkresu k = *pokazany_;
    const core::OpisRekordu opis = core::OpisRekordu::zEtykiet(OpisPokazanego(), pola_.etykiety());
    core::ZapiszLubPokazPlik(usuniecie ? opis.usuwanie() : opis, zapis, [&] {
        const bool zmiany = pola_.pokazPonownie([&] {
            wypelnianie_ = true;
            const bool jest = Pokaz(k, odczyt_);
            wypelnianie_ = false;
            if (jest)
                pola_.zapamietaj();
        });
        zmieniony_ = zmieniony_ || zmiany;
    });
}

QString OknoRejestru::OpisPokazanego() const
{
    if (!pokazany_)
        return {};
    QString opis = (rejestr_ == Rejestr::URL ? QStringLiteral("urlopu od ") : QStringLiteral("zwolnienia od "))
                   + conv::formatDate(pokazany_->od) + QStringLiteral(" do ") + conv::formatDate(pokazany_->do_)
                   + QStringLiteral(" pracownika nr ") + QString::number(pokazany_->prcId);
    for (int i = 0; i < p_.lista->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* it = p_.lista->topLevelItem(i); KluczPozycji(*it) == *pokazany_)
            return opis + QStringLiteral(" (") + it->text(3) + QLatin1Char(')');
    return opis;
}

void OknoRejestru::lvwLista_Click(QTreeWidgetItem* poprzednia)
{
    // a period that could not be stored stays shown, with what was typed
    if (zmieniony_ && p_.lista->topLevelItemCount() > 0 && !ui::guarded(ctx_.dlg(), [this] { Wpisz(); })) {
        ui::CofnijWybor(*p_.lista, poprzednia);
        return;
    }
    chronione([this] { Wypisz(); });
}

void OknoRejestru::cmdNowa_Click()
{
    if (p_.lista->topLevelItemCount() > 0 && zmieniony_ && !ui::guarded(ctx_.dlg(), [this] { Wpisz(); }))
        return;
    chronione([this] { Zarejestruj(); });
}

void OknoRejestru::Zarejestruj()
{
    core::DaneWybPr wybor;
    wybor.TrybWyboruPr = 1;
    core::PokazWybPr(ctx_, wybor);
    if (wybor.WybranyPrc == -1)
        return;
    core::DaneData okres;
    core::PokazData(ctx_.dlg(), okres, ctx_.zegar.today());
    if (!okres.DataOK)
        return;
    const int prc = wybor.WybranyPrc;
    if (Rejestruj(prc, okres.DataOd, okres.DataDo,
                  [this, prc] { return core::PracownikWPliku(ctx_.dlg(), ctx_.db(), prc); })
        == Rejestracja::Zarejestrowano)
        WczytajDane();
}

void OknoRejestru::cmdUsun_Click()
{
    if (p_.lista->topLevelItemCount() == 0)
        return;
    if (!ctx_.dlg().ask(pytanieUsun_))
        return;
    chronione([this] {
        if (pokazany_)
            PoOdmowie([this] { UsunOkres(ctx_.db(), rejestr_, *pokazany_, &odczyt_); }, true);
        wypelnianie_ = true;
        Wyczysc();
        wypelnianie_ = false;
        zmieniony_ = false;
        WczytajDane();
    });
}

void OknoRejestru::done(int r)
{
    if (!ui::MoznaZamknac(*this, ctx_.dlg(), [this] {
            if (p_.lista && p_.lista->topLevelItemCount() > 0 && zmieniony_)
                Wpisz();
            return true;
        }))
        return;
    zmieniony_ = false;
    QDialog::done(r);
}

} // namespace absences
