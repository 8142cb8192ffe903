#include "refdata/ui/OknoSlownika.h"

#include "common/PolishText.h"
#include "core/AppContext.h"
#include "core/OdmowaZapisu.h"
#include "core/dialogs/PokazInputNumer.h"
#include "core/NowyRekord.h"
#include "core/OknoGlowne.h"
#include "core/WierszListy.h"
#include "db/DataError.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "db/WriteAsShown.h"
#include "ui/ErrorBoundary.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZapisPrzyWyjsciu.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace refdata {

OknoSlownika::OknoSlownika(core::AppContext& c, db::Recordset& rs, const OpisSlownika& opis, Teksty teksty,
                           QWidget* parent)
    : QDialog(parent), ctx(c), rs_(rs), opis_(opis), teksty_(std::move(teksty))
{
    ui::UstawKlawisze(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
}

OknoSlownika::~OknoSlownika() { rs_.close(); }

void OknoSlownika::Uruchom(Kontrolki k)
{
    k_ = std::move(k);
    for (const Pole& p : k_.pola) {
        if (p.linia)
            connect(p.linia, &QLineEdit::textChanged, this, [this] { Zmiana = true; });
        else
            connect(p.notatki, &QPlainTextEdit::textChanged, this, [this] { Zmiana = true; });
        pola_.pole(p.linia ? static_cast<QWidget*>(p.linia) : p.notatki, p.kolumna);
    }
    ui::PrzyWyborze(*k_.lista, [this](QTreeWidgetItem*) { lista_ItemClick(); });
    connect(k_.cmdNowy, &QPushButton::clicked, this, &OknoSlownika::cmdNowy_Click);
    connect(k_.cmdPowrot, &QPushButton::clicked, this, &OknoSlownika::cmdPowrot_Click);
    connect(k_.cmdUsun, &QPushButton::clicked, this, &OknoSlownika::cmdUsun_Click);
    connect(k_.cmdHelp, &QPushButton::clicked, this, &OknoSlownika::cmdHelp_Click);

    // Load
    ui::WaitCursor klepsydra(ctx.dlg());
    rs_.openTable(ctx.db(), opis_.tabela);
    rs_.setSort(opis_.klucz);
    const int szer = std::max(k_.lista->width(), k_.lista->minimumWidth());
    k_.lista->setColumnWidth(0, szer * teksty_.szerokoscNumeru / 100);
    k_.lista->setColumnWidth(1, szer * teksty_.szerokoscNazwy / 100);
    Wyczysc();
    Wczytaj();
    Zmiana = false;
    Wybierz(0);
}

void OknoSlownika::Wczytaj()
{
    const QSignalBlocker cisza(k_.lista);
    k_.lista->clear();
    if (rs_.recordCount() < 1) {
        Odblokuj(false);
        return;
    }
    for (rs_.moveFirst(); !rs_.eof(); rs_.moveNext())
        k_.lista->addTopLevelItem(new QTreeWidgetItem(
            QStringList{NumerNaLiscie(int(rs_.integer(opis_.klucz))), conv::plUpper(rs_.text(opis_.nazwa))}));
    Odblokuj(true);
}

void OknoSlownika::Wypisz(int n)
{
    if (!rs_.findFirst(db::eq(opis_.klucz, n))) {
        pokazany_.reset();
        return;
    }
    for (const Pole& p : k_.pola) {
        const db::Value v = rs_.value(p.kolumna);
        const QString t = v.isNull() ? QString() : v.toText();
        if (p.linia)
            p.linia->setText(t);
        else
            p.notatki->setPlainText(t);
    }
    WypiszInne(rs_);
    pokazany_ = n;
    Zmiana = false;
    pola_.zapamietaj();
}

std::vector<std::pair<QString, db::Value>> OknoSlownika::Zebrane() const
{
    std::vector<std::pair<QString, db::Value>> w;
    for (const Pole& p : k_.pola)
        w.emplace_back(p.kolumna, p.linia ? p.linia->text() : p.notatki->toPlainText());
    ZbierzInne(w);
    return w;
}

QString OknoSlownika::OpisPozycji(int n) const
{
    QString opis = teksty_.rekord + QStringLiteral(" nr ") + NumerNaLiscie(n);
    if (const QTreeWidgetItem* it = Pozycja(n); it && !it->text(1).trimmed().isEmpty())
        opis += QStringLiteral(" (") + it->text(1).trimmed() + QLatin1Char(')');
    return opis;
}

core::OpisRekordu OknoSlownika::Opis(int n) const
{
    return core::OpisRekordu::zEtykiet(OpisPozycji(n), pola_.etykiety());
}

bool OknoSlownika::WPliku(int n)
{
    return core::WierszListy(ctx.dlg(), *this, core::JestWPliku(ctx.db(), opis_.tabela, {{opis_.klucz, n}}),
                             core::TekstUsunietego({OpisPozycji(n)}), [this] {
                                 if (rs_.hasPending())
                                     rs_.cancelBatch();
                                 PokazDodane(0);
                             });
}

void OknoSlownika::PokazPoOdmowie(int n)
{
    // the file as it is now; what the refused save set is only in the boxes
    if (rs_.hasPending())
        rs_.cancelBatch();
    rs_.requery();
    if (pola_.pokazPonownie([&] { Wypisz(n); }))
        Zmiana = true;
}

void OknoSlownika::Wyczysc()
{
    for (const Pole& p : k_.pola) {
        if (p.linia)
            p.linia->clear();
        else if (!p.notatki->toPlainText().isEmpty())
            p.notatki->clear();
    }
    WyczyscInne();
}

bool OknoSlownika::Wpisz()
{
    if (pokazany_) {
        const int n = *pokazany_;
        const bool zapisane = zapisujac([&] {
            core::ZapiszLubPokazPlik(
                Opis(n),
                [&] {
                    const int nowyNr = NumerDoZapisu(n);
                    db::Transaction tx(ctx.db());
                    if (rs_.findFirst(db::eq(opis_.klucz, n))) {
                        // a box left as shown is no change of the clerk's
                        for (const auto& [kolumna, wartosc] : Zebrane())
                            rs_.setValue(kolumna, wartosc, db::writeAsShown(pola_.jakPokazane(kolumna)));
                        if (nowyNr != n)
                            rs_.setValue(opis_.klucz, nowyNr);
                        rs_.updateBatch();
                    }
                    tx.commit();
                    pokazany_ = nowyNr;
                },
                [&] { PokazPoOdmowie(n); });
        });
        if (!zapisane)
            return false; // the typed values stay, still marked as changed
    }
    Zmiana = false;
    return true;
}

std::vector<int> OknoSlownika::NumeryWierszy() const
{
    std::vector<int> numery;
    for (rs_.moveFirst(); !rs_.eof(); rs_.moveNext())
        numery.push_back(int(rs_.integer(opis_.klucz)));
    return numery;
}

int OknoSlownika::WolnyNr() const { return refdata::WolnyNr(core::NumeryWPliku(ctx.db(), opis_.tabela, opis_.klucz)); }

void OknoSlownika::Nowy()
{
    if (teksty_.pytanieNumeru.isEmpty()) {
        zapisujac([&] {
            const int nr = DodajPozycjeWolna(rs_, opis_);
            PokazDodane(nr);
        });
        return;
    }
    core::DaneInputNumer dane;
    dane.InputNumerTekst = teksty_.pytanieNumeru;
    if (!zapisujac([&] { dane.InputNumer = WolnyNr(); }))
        return;
    core::PokazInputNumer(ctx.dlg(), dane);
    if (dane.InputNumerAnulowano || dane.InputNumer <= 0)
        return;
    const int nr = dane.InputNumer;
    zapisujac([&] {
        if (DodajPozycje(rs_, opis_, nr) == Dodanie::Istnieje) {
            // another desk's entry of that number, perhaps added since the list was read
            ctx.dlg().warn(QStringLiteral("Taki numer już istnieje. Musisz wprowadzić inny."));
            PokazDodane(0);
            return;
        }
        PokazDodane(nr);
    });
}

void OknoSlownika::PokazDodane(int nr)
{
    // the list as the file holds it, other desks' new entries too; without an entry added,
    // the one shown stays shown
    rs_.requery();
    Wczytaj();
    Wybierz(nr != 0 ? nr : pokazany_.value_or(0));
}

bool OknoSlownika::Usun()
{
    // "Nie" deletes nothing and keeps what was typed in the boxes
    if (!ctx.dlg().ask(teksty_.pytanieUsun))
        return false;
    if (!pokazany_)
        return true;
    const int n = *pokazany_;
    return zapisujac([&] {
        // an entry another desk changed since it was shown is not deleted: the refusal names
        // the fields it changed, and every box shows the entry as the file holds it (what was
        // typed since the showing is dropped, as a deletion drops it)
        core::UsunLubPokazPlik(
            Opis(n).usuwanie(),
            [&] {
                db::Transaction tx(ctx.db());
                if (rs_.findFirst(db::eq(opis_.klucz, n))) {
                    rs_.deleteRow();
                    rs_.updateBatch();
                }
                tx.commit();
                pokazany_.reset();
            },
            [&] { return PokazPlik(n); });
    });
}

std::vector<std::pair<QString, QString>> OknoSlownika::PokazPlik(int n)
{
    auto zmienione = pola_.pokazPlik([&] {
        if (rs_.hasPending())
            rs_.cancelBatch();
        rs_.requery();
        Wypisz(n);
    });
    if (pokazany_)
        return zmienione;
    // deleted at the other desk too: nothing of it to name, the list as the file holds it
    Wyczysc();
    Zmiana = false;
    Wczytaj();
    Wybierz(0);
    return {};
}

QTreeWidgetItem* OknoSlownika::Pozycja(int n) const
{
    const QString numer = NumerNaLiscie(n);
    for (int i = 0; i < k_.lista->topLevelItemCount(); ++i)
        if (k_.lista->topLevelItem(i)->text(0).startsWith(numer))
            return k_.lista->topLevelItem(i);
    return nullptr;
}

void OknoSlownika::Wybierz(int n)
{
    QTreeWidget* lista = k_.lista;
    const int ile = lista->topLevelItemCount();
    if (ile == 0)
        return;
    QTreeWidgetItem* wybrany = Pozycja(n);
    if (!wybrany)
        wybrany = lista->topLevelItem(ile - 1);
    {
        const QSignalBlocker cisza(lista);
        lista->setCurrentItem(wybrany);
        wybrany->setSelected(true);
    }
    lista_ItemClick();
}

void OknoSlownika::Odblokuj(bool b)
{
    for (const Pole& p : k_.pola) {
        if (p.linia)
            p.linia->setEnabled(b);
        else
            p.notatki->setEnabled(b);
    }
    OdblokujInne(b);
}

void OknoSlownika::lista_ItemClick()
{
    const QTreeWidgetItem* it = k_.lista->currentItem();
    if (!it)
        return;
    const int n = it->text(0).toInt();
    const bool zapis = k_.lista->topLevelItemCount() > 0 && Zmiana;
    if (zapis && !Wpisz()) {
        // the row whose edits could not be saved stays shown with them
        ui::CofnijWybor(*k_.lista, pokazany_ ? Pozycja(*pokazany_) : nullptr);
        return;
    }
    ui::guarded(ctx.dlg(), [&] {
        if (zapis) {
            Wczytaj();
            Zmiana = false;
            Wybierz(n);
        } else if (WPliku(n)) {
            Wypisz(n);
        }
    });
}

void OknoSlownika::cmdNowy_Click()
{
    if (k_.lista->topLevelItemCount() > 0 && Zmiana && !Wpisz())
        return;
    Nowy();
}

void OknoSlownika::cmdPowrot_Click()
{
    if (!ui::MoznaZamknac(*this, ctx.dlg(),
                          [this] { return k_.lista->topLevelItemCount() == 0 || !Zmiana || Wpisz(); }))
        return;
    Zmiana = false;
    accept();
}

void OknoSlownika::cmdUsun_Click()
{
    if (k_.lista->topLevelItemCount() == 0)
        return;
    if (!Usun())
        return;
    ui::guarded(ctx.dlg(), [&] {
        Wyczysc();
        Zmiana = false;
        Wczytaj();
        if (k_.lista->topLevelItemCount() == 0)
            Odblokuj(false);
        Wybierz(0);
    });
}

void OknoSlownika::cmdHelp_Click()
{
    if (ctx.oknoGlowne)
        ctx.oknoGlowne->PokazTematPomocy(teksty_.tematPomocy, this);
}

template <class F>
bool OknoSlownika::zapisujac(F&& krok)
{
    return ui::guarded(ctx.dlg(), std::forward<F>(krok));
}

void OknoSlownika::done(int r)
{
    rs_.close();
    QDialog::done(r);
}

} // namespace refdata
