#include "app/frmLogLista.h"

#include "app/Hasla.h"
#include "app/Okna.h"
#include "app/Uzytkownicy.h"
#include "app/frmLogNowy.h"
#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/NowyRekord.h"
#include "core/OdmowaZapisu.h"
#include "core/WierszListy.h"
#include "db/Transaction.h"
#include "ui/ErrorBoundary.h"
#include "ui/KlawiszeOkna.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace core {

frmLogLista::frmLogLista(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    ui.setupUi(this);
    UstawRamkeDialogu(*this);
    ui::UstawKlawisze(*this);
    ui.lvwLista->setSortingEnabled(false);
    connect(ui.lvwLista, &QTreeWidget::currentItemChanged, this, &frmLogLista::wybrano);
    auto zmiana = [this] { zmieniono_ = true; };
    connect(ui.Text2, &QLineEdit::textEdited, this, zmiana);
    connect(ui.Text3, &QLineEdit::textEdited, this, zmiana);
    connect(ui.chkKadry, &QCheckBox::clicked, this, zmiana);
    connect(ui.chkPlace, &QCheckBox::clicked, this, zmiana);
    // both rights are one field, named by the label above their boxes
    pola_.pole(ui.Text2, QStringLiteral("Nazwa"))
        .pole(ui.Text3, QStringLiteral("haslo"))
        .pole(ui.chkKadry, QStringLiteral("Typ"), ui.labUprawnienia->text())
        .pole(ui.chkPlace, QStringLiteral("Typ"), ui.labUprawnienia->text());
    connect(ui.cmdZamknij, &QPushButton::clicked, this, &frmLogLista::zamknij);
    connect(ui.cmdDodaj, &QPushButton::clicked, this, &frmLogLista::Nowy);
    connect(ui.cmdUsun, &QPushButton::clicked, this, &frmLogLista::Usun);
    // the accounts as the file holds them now: the run keeps them read since the login
    ui::guarded(ctx_.dlg(), [&] { CzytajKontaGdyPlikZmieniony(ctx_.de()); });
    Wczytaj();
}

void frmLogLista::Wczytaj()
{
    const QStringList wTabeli = NazwyKont(ctx_.de());
    QStringList posortowane = wTabeli;
    conv::plSort(posortowane);
    {
        const QSignalBlocker cisza(ui.lvwLista);
        ui.lvwLista->clear();
        for (const QString& nazwa : posortowane)
            ui.lvwLista->addTopLevelItem(new QTreeWidgetItem(QStringList{nazwa}));
    }
    pokazane_.clear();
    zmieniono_ = false;
    if (!wTabeli.isEmpty())
        zaznacz(wTabeli.last());
}

void frmLogLista::zaznacz(const QString& nazwa)
{
    for (int i = 0; i < ui.lvwLista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pozycja = ui.lvwLista->topLevelItem(i);
        if (pozycja->text(0) == nazwa) {
            {
                const QSignalBlocker cisza(ui.lvwLista);
                ui.lvwLista->setCurrentItem(pozycja);
            }
            Wypisz(nazwa);
            return;
        }
    }
}

void frmLogLista::wybrano(QTreeWidgetItem* biezacy, QTreeWidgetItem* poprzedni)
{
    if (!biezacy)
        return;
    if (zmieniono_ && !Wpisz()) {
        const QSignalBlocker cisza(ui.lvwLista);
        ui.lvwLista->setCurrentItem(poprzedni);
        return;
    }
    const QString nazwa = biezacy->text(0);
    ui::guarded(ctx_.dlg(), [&] {
        if (WPliku(nazwa))
            Wypisz(nazwa);
    });
}

bool frmLogLista::WPliku(const QString& nazwa)
{
    const QString bylo = pokazane_;
    return WierszListy(ctx_.dlg(), *this,
                       JestWPliku(ctx_.db(), QStringLiteral("UZYTKOWNICY"), {{QStringLiteral("Nazwa"), nazwa}}),
                       TekstUsunietego({opis(nazwa).rekord({})}), [this, bylo] {
                           // the accounts as the file holds them now
                           CzytajKontaPonownie(ctx_.de());
                           Wczytaj();
                           zaznacz(bylo);
                       });
}

void frmLogLista::Wypisz(const QString& nazwa)
{
    const auto konto = ZnajdzKonto(ctx_.de(), nazwa);
    if (konto) {
        const bool admin = konto->typ == TypAdministratora;
        ui.Text2->setText(konto->nazwa);
        ui.Text3->clear();
        ui.chkKadry->setChecked(admin || (konto->typ & PrawoKadry));
        ui.chkPlace->setChecked(admin || (konto->typ & PrawoPlace));
        ui.labAdm->setVisible(admin);
        Blokada(admin);
        pokazane_ = konto->nazwa;
        pola_.zapamietaj();
    }
    zmieniono_ = false;
}

OpisRekordu frmLogLista::opis(const QString& nazwa) const
{
    return OpisRekordu::zEtykiet(QStringLiteral("użytkownika ") + nazwa, pola_.etykiety());
}

void frmLogLista::Blokada(bool zablokuj)
{
    ui.Text2->setReadOnly(zablokuj);
    ui.Text3->setReadOnly(zablokuj);
    ui.chkKadry->setEnabled(!zablokuj);
    ui.chkPlace->setEnabled(!zablokuj);
}

bool frmLogLista::Wpisz()
{
    if (!zmieniono_)
        return true;
    ui::Dialogs& d = ctx_.dlg();
    const QString nowa = Przytnij(ui.Text2->text());
    WynikZapisuKonta wynik{};
    const QString konto = pokazane_;
    if (!ui::guarded(d, [&] {
            ZapiszLubPokazPlik(
                opis(konto),
                [&] {
                    try {
                        db::Transaction tx(ctx_.db());
                        wynik = ZapiszKonto(ctx_.de(), ctx_.limityHasla, konto, ui.Text2->text(), ui.Text3->text(),
                                            ui.chkKadry->isChecked(), ui.chkPlace->isChecked(),
                                            [this](const QString& kolumna) { return pola_.jakPokazane(kolumna); });
                        tx.commit();
                    } catch (const db::DataError& e) {
                        throw OdmowaKonta(e);
                    }
                },
                [&] {
                    // the account as the file holds it now, the clerk's typing kept
                    CzytajKontaPonownie(ctx_.de());
                    if (pola_.pokazPonownie([&] { Wypisz(konto); }))
                        zmieniono_ = true;
                });
        }))
        return false;
    switch (wynik) {
    case WynikZapisuKonta::Zapisane:
        for (QTreeWidgetItem* pozycja : ui.lvwLista->findItems(pokazane_, Qt::MatchExactly))
            pozycja->setText(0, nowa);
        pokazane_ = nowa;
        ui.Text2->setText(nowa);
        ui.Text3->clear();
        break;
    case WynikZapisuKonta::Administrator:
        d.warn(QStringLiteral("Administrator nie może być zmieniony!"));
        break;
    case WynikZapisuKonta::BrakKonta:
        break;
    case WynikZapisuKonta::PustaNazwa:
        d.warn(QStringLiteral("Nazwa użytkownika jest pusta. Musisz podać nazwę użytkownika"));
        return false;
    case WynikZapisuKonta::NazwaZajeta:
        d.warn(QStringLiteral("Użytkownik ") + nowa
               + QStringLiteral(" jest już zarejestrowany w programie. Podaj inną nazwę użytkownika."));
        return false;
    case WynikZapisuKonta::BrakUprawnien:
        d.warn(QStringLiteral("Użytkownik musi mieć zaznaczone co najmniej jedno uprawnienie."));
        return false;
    }
    zmieniono_ = false;
    return true;
}

void frmLogLista::Usun()
{
    if (!Wpisz() || pokazane_.isEmpty())
        return;
    ui::guarded(ctx_.dlg(), [&] {
        const auto konto = ZnajdzKonto(ctx_.de(), pokazane_);
        if (!konto)
            return;
        if (konto->typ == TypAdministratora) {
            ctx_.dlg().warn(QStringLiteral("Użytkownik ") + konto->nazwa
                            + QStringLiteral(" nie może zostać usunięty z listy."));
            return;
        }
        if (!ctx_.dlg().ask(
                QStringLiteral("Usunięty użytkownik nie będzie mógł się więcej zalogować do programu. Usunąć ?")))
            return;
        ZapiszLubPokazPlik(
            opis(konto->nazwa).usuwanie(),
            [&] {
                try {
                    db::Transaction tx(ctx_.db());
                    UsunKonto(ctx_.de(), konto->nazwa);
                    tx.commit();
                } catch (const db::DataError& e) {
                    throw OdmowaKonta(e);
                }
            },
            [&] {
                // the accounts as the file holds them now
                CzytajKontaPonownie(ctx_.de());
                Wczytaj();
                zaznacz(konto->nazwa);
            });
        Wczytaj();
    });
}

void frmLogLista::Nowy()
{
    if (!Wpisz())
        return;
    frmLogNowy okno(ctx_.dlg(), this);
    if (ctx_.dlg().exec(okno) != QDialog::Accepted)
        return;
    const QString nazwa = okno.nazwa();
    ui::guarded(ctx_.dlg(), [&] {
        const WynikZapisuKonta wynik = DodajKonto(ctx_.de(), ctx_.limityHasla, nazwa, okno.haslo());
        if (wynik == WynikZapisuKonta::NazwaZajeta)
            ctx_.dlg().warn(
                QStringLiteral("Użytkownik ") + nazwa
                + QStringLiteral(" jest już zarejestrowany w programie. Podaj inną nazę dla nowego użutkownika."));
        // the accounts as the file holds them, another desk's new one too
        CzytajKontaPonownie(ctx_.de());
        Wczytaj();
        zaznacz(nazwa);
    });
}

void frmLogLista::zamknij()
{
    if (Wpisz())
        accept();
}

void frmLogLista::reject()
{
    if (Wpisz())
        QDialog::reject();
}

void frmLogLista::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    ui.lvwLista->setColumnWidth(0, ui.lvwLista->viewport()->width() * 9 / 10);
}

} // namespace core
