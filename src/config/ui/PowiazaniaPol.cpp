#include "config/ui/PowiazaniaPol.h"

#include "common/Format.h"
#include "config/Katalog.h"
#include "config/PolaStalych.h"
#include "config/Wzory.h"
#include "config/ui/PoleDaty.h"
#include "config/ui/PomocWzoru.h"
#include "ui/ZaznaczTekst.h"
#include "ui/ZdarzeniaPol.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>

namespace config {

namespace {

template <class... F>
struct Wybor : F... {
    using F::operator()...;
};

[[noreturn]] void zlyRodzaj(int numer)
{
    throw std::logic_error("program-constants window: setting " + std::to_string(numer)
                           + " is not of the kind its control shows");
}

Cel cel(Stale& s, int numer)
{
    const Ustawienie* u = ustawienie(numer);
    if (!u || !u->cel)
        zlyRodzaj(numer);
    return u->cel(s);
}

QString tekstUstawienia(Stale& s, int numer, int el)
{
    return std::visit(Wybor{[](QString* p) { return *p; }, [](Wartosc* w) { return w->tekst(); },
                            [&](std::span<QString> l) { return l[el]; }, [&](auto) -> QString { zlyRodzaj(numer); }},
                      cel(s, numer));
}

void ustawTekst(Stale& s, int numer, int el, const QString& v)
{
    std::visit(Wybor{[&](QString* p) { *p = v; }, [&](Wartosc* w) { *w = Wartosc(v); },
                     [&](std::span<QString> l) { l[el] = v; }, [&](auto) { zlyRodzaj(numer); }},
               cel(s, numer));
}

std::int16_t& calkowitaUstawienia(Stale& s, int numer, int el)
{
    return std::visit(Wybor{[](std::int16_t* p) -> std::int16_t& { return *p; },
                            [&](std::span<std::int16_t> l) -> std::int16_t& { return l[el]; },
                            [&](auto) -> std::int16_t& { zlyRodzaj(numer); }},
                      cel(s, numer));
}

Currency& kwotaUstawienia(Stale& s, int numer)
{
    const Cel c = cel(s, numer);
    if (Currency* const* p = std::get_if<Currency*>(&c))
        return **p;
    zlyRodzaj(numer);
}

bool flagaUstawienia(Stale& s, int numer)
{
    return std::visit(Wybor{[](bool* p) { return *p; }, [](Wartosc* w) { return w->flaga(); },
                            [&](auto) -> bool { zlyRodzaj(numer); }},
                      cel(s, numer));
}

void ustawFlage(Stale& s, int numer, bool v)
{
    std::visit(Wybor{[&](bool* p) { *p = v; }, [&](Wartosc* w) { *w = Wartosc(v); }, [&](auto) { zlyRodzaj(numer); }},
               cel(s, numer));
}

std::optional<QDate> dataUstawienia(Stale& s, int numer)
{
    return std::visit(Wybor{[](std::optional<QDate>* p) { return *p; }, [](Wartosc* w) { return w->data(); },
                            [&](auto) -> std::optional<QDate> { zlyRodzaj(numer); }},
                      cel(s, numer));
}

void ustawDate(Stale& s, int numer, std::optional<QDate> v)
{
    std::visit(Wybor{[&](std::optional<QDate>* p) { *p = v; }, [&](Wartosc* w) { *w = Wartosc(v); },
                     [&](auto) { zlyRodzaj(numer); }},
               cel(s, numer));
}

QStringList tekstyPol(const std::vector<QLineEdit*>& pola)
{
    QStringList t;
    for (const QLineEdit* p : pola)
        t << p->text();
    return t;
}

} // namespace

PowiazaniaPol::PowiazaniaPol(Stale& stale, ui::ZdarzeniaPol& zdarzenia, Wzory& wzory, ui::Dialogs& dialogs)
    : stale_(stale), zdarzenia_(zdarzenia), wzory_(wzory), dialogs_(dialogs)
{
}

void PowiazaniaPol::zaznaczanie(QLineEdit* pole)
{
    zdarzenia_.przyWejsciu(pole, [pole](Qt::FocusReason powod) { ui::ZaznaczPoWejsciu(*pole, powod); });
}

void PowiazaniaPol::dodaj(Wiazanie w) { wiazania_.push_back(std::move(w)); }

void PowiazaniaPol::tekst(QLineEdit* pole, int numer, int element, bool zaznaczaj)
{
    if (zaznaczaj)
        zaznaczanie(pole);
    dodaj({[=](Stale& s) { pole->setText(tekstUstawienia(s, numer, element)); }, nullptr,
           [=](Stale& s) { ustawTekst(s, numer, element, pole->text()); }, pole, numer});
}

void PowiazaniaPol::kwota(QLineEdit* pole, int numer, bool regula)
{
    zaznaczanie(pole);
    if (regula)
        zdarzenia_.przyWyjsciu(pole, [pole] { pole->setText(PoprawKwote(pole->text())); });
    dodaj({[=](Stale& s) { pole->setText(conv::formatFixed(kwotaUstawienia(s, numer), 2)); },
           [=] { return KwotaZPola(pole->text()).has_value(); },
           [=](Stale& s) { kwotaUstawienia(s, numer) = *KwotaZPola(pole->text()); }, pole, numer});
}

void PowiazaniaPol::calkowita(QLineEdit* pole, int numer, int element, int min, int max)
{
    dodaj({[=](Stale& s) { pole->setText(QString::number(calkowitaUstawienia(s, numer, element))); },
           [=] { return CalkowitaZPola(pole->text(), min, max).has_value(); },
           [=](Stale& s) { calkowitaUstawienia(s, numer, element) = *CalkowitaZPola(pole->text(), min, max); }, pole,
           numer});
}

void PowiazaniaPol::liczba(QLineEdit* pole, int numer, const QString& zastepstwo)
{
    zaznaczanie(pole);
    zdarzenia_.przyWyjsciu(pole, [pole, zastepstwo] { pole->setText(PoprawLiczbe(pole->text(), zastepstwo)); });
    calkowita(pole, numer, -1, -32768, 32767);
}

void PowiazaniaPol::miejscaPoPrzecinku(QLineEdit* pole, int numer)
{
    zaznaczanie(pole);
    zdarzenia_.przyWyjsciu(pole, [pole] { pole->setText(PoprawMiejscaPoPrzecinku(pole->text())); });
    calkowita(pole, numer, -1, 0, 2);
}

void PowiazaniaPol::numerSkladnika(QLineEdit* pole, int numer, int element, bool zaznaczaj)
{
    if (zaznaczaj)
        zaznaczanie(pole);
    sloty_.push_back(pole);
    zdarzenia_.przyWyjsciu(pole, [this, pole, numer, element] {
        QStringList inne;
        for (QLineEdit* slot : sloty_)
            if (slot != pole)
                inne << slot->text();
        pole->setText(PoprawNumerSkladnika(pole->text(), inne, calkowitaUstawienia(stale_, numer, element)));
    });
    calkowita(pole, numer, element, 0, 30);
}

void PowiazaniaPol::listaSkladnikow(const std::vector<QLineEdit*>& pola, int numer)
{
    for (int k = 0; k < int(pola.size()); ++k) {
        QLineEdit* pole = pola[k];
        zaznaczanie(pole);
        zdarzenia_.przyWyjsciu(pole, [pola, pole, k] { pole->setText(PoprawElementListy(tekstyPol(pola), k)); });
        calkowita(pole, numer, k, 0, 30);
    }
}

void PowiazaniaPol::skladnikiUrlopu(const std::vector<QLineEdit*>& pola, int numer)
{
    for (int k = 0; k < int(pola.size()); ++k) {
        QLineEdit* pole = pola[k];
        zaznaczanie(pole);
        zdarzenia_.przyWyjsciu(pole, [this, pole, numer, k] {
            pole->setText(PoprawSkladnikUrlopu(pole->text(), calkowitaUstawienia(stale_, numer, k)));
        });
        calkowita(pole, numer, k, 0, 30);
    }
}

void PowiazaniaPol::skladnikSwiadczenia(QLineEdit* pole, int numer, int element)
{
    zaznaczanie(pole);
    zdarzenia_.przyWyjsciu(pole, [pole] { pole->setText(CzySkladnik(pole->text())); });
    dodaj({[=](Stale& s) { pole->setText(QString::number(calkowitaUstawienia(s, numer, element))); },
           [=] { return CalkowitaOdPoczatku(pole->text(), 0, 30).has_value(); },
           [=](Stale& s) { calkowitaUstawienia(s, numer, element) = *CalkowitaOdPoczatku(pole->text(), 0, 30); }, pole,
           numer});
}

void PowiazaniaPol::nominaly(const std::vector<QLineEdit*>& pola, int numer, const QString& jednostka)
{
    for (int k = 0; k < int(pola.size()); ++k) {
        QLineEdit* pole = pola[k];
        zaznaczanie(pole);
        zdarzenia_.przyWyjsciu(pole, [pole, jednostka] { pole->setText(PoprawNominal(pole->text(), jednostka)); });
        dodaj({[=](Stale& s) { pole->setText(tekstUstawienia(s, numer, k + 1)); }, nullptr,
               [=](Stale& s) { ustawTekst(s, numer, k + 1, pole->text()); }, pole, numer});
    }
}

void PowiazaniaPol::regulaWzoru(QLineEdit* pole, PomocWzoru* pomoc, bool zaznaczaj)
{
    zdarzenia_.przyWejsciu(pole, [pole, pomoc, zaznaczaj](Qt::FocusReason powod) {
        if (zaznaczaj)
            ui::ZaznaczPoWejsciu(*pole, powod);
        pomoc->show();
    });
    zdarzenia_.przyWyjsciu(pole, [this, pole, pomoc] {
        pomoc->hide();
        pole->setText(SprawdzWzor(pole->text(), wzory_, dialogs_));
    });
}

void PowiazaniaPol::wzor(QLineEdit* pole, PomocWzoru* pomoc, int numer, int element, bool zaznaczaj)
{
    regulaWzoru(pole, pomoc, zaznaczaj);
    tekst(pole, numer, element, false);
}

void PowiazaniaPol::flaga(QCheckBox* pole, int numer)
{
    dodaj({[=](Stale& s) { pole->setChecked(flagaUstawienia(s, numer)); }, nullptr,
           [=](Stale& s) { ustawFlage(s, numer, pole->checkState() == Qt::Checked); }, pole, numer});
}

void PowiazaniaPol::data(PoleDaty* pole, int numer)
{
    dodaj({[=](Stale& s) { pole->ustaw(dataUstawienia(s, numer)); }, nullptr,
           [=](Stale& s) { ustawDate(s, numer, pole->wartosc()); }, pole, numer});
}

void PowiazaniaPol::opcje(const std::vector<QRadioButton*>& pola, int numer)
{
    dodaj({[=](Stale& s) {
               std::int16_t& v = calkowitaUstawienia(s, numer, -1);
               if (v < 0 || v >= int(pola.size()))
                   v = 0;
               pola[v]->setChecked(true);
           },
           nullptr,
           [=](Stale& s) {
               for (int k = 0; k < int(pola.size()); ++k)
                   if (pola[k]->isChecked())
                       calkowitaUstawienia(s, numer, -1) = std::int16_t(k);
           },
           pola.front(), numer});
}

void PowiazaniaPol::teksty(std::initializer_list<QLineEdit*> pola, int pierwszy)
{
    for (QLineEdit* pole : pola)
        tekst(pole, pierwszy++);
}

void PowiazaniaPol::kwoty(std::initializer_list<QLineEdit*> pola, int pierwszy)
{
    for (QLineEdit* pole : pola)
        kwota(pole, pierwszy++);
}

void PowiazaniaPol::flagi(std::initializer_list<QCheckBox*> pola, int pierwszy)
{
    for (QCheckBox* pole : pola)
        flaga(pole, pierwszy++);
}

void PowiazaniaPol::Wyswietl(Stale& s) const
{
    for (const Wiazanie& w : wiazania_)
        if (w.pokaz)
            w.pokaz(s);
}

QWidget* PowiazaniaPol::pierwszeBledne() const
{
    for (const Wiazanie& w : wiazania_)
        if (w.poprawne && !w.poprawne())
            return w.pole;
    return nullptr;
}

void PowiazaniaPol::Zapisz(Stale& s) const
{
    for (const Wiazanie& w : wiazania_)
        if (w.zapisz)
            w.zapisz(s);
}

QWidget* PowiazaniaPol::poleUstawienia(int numer) const
{
    for (const Wiazanie& w : wiazania_)
        if (w.numer == numer && w.pole)
            return w.pole;
    return nullptr;
}

} // namespace config
