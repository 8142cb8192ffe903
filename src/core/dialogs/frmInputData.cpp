#include "core/dialogs/frmInputData.h"

#include "common/Format.h"
#include "common/NumberReading.h"
#include "core/dialogs/OknoDialogu.h"
#include "ui/Dialogs.h"
#include "ui/KlawiszeOkna.h"

namespace core {

namespace {

constexpr int Bity[3] = {1, 2, 4};
constexpr int ZakresPropozycji = 8;

// The value of a box: its number when the text is numeric, rounded half to even.
std::optional<int> liczba(const QString& tekst)
{
    const auto v = conv::parseNumeric(tekst);
    if (!v)
        return std::nullopt;
    const auto n = conv::cInt16(*v);
    return n ? std::optional<int>(*n) : std::nullopt;
}

} // namespace

frmInputData::frmInputData(ui::Dialogs& dialogs, DaneInputData& dane, QDate dzis, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), dane_(dane), dzis_(dzis)
{
    ui.setupUi(this);
    pola_ = {ui.txtDzien, ui.txtMies, ui.txtRok};
    if (dane_.DataTryb < 1 || dane_.DataTryb > 15)
        dane_.DataTryb = 7;
    dane_.DataAnulowano = false; // closing by the title bar confirms
    setWindowTitle(dane_.DataTytul);

    ui.txtDzien->setVisible(widoczne(Dzien));
    ui.labK1->setVisible(widoczne(Dzien));
    ui.txtMies->setVisible(widoczne(Mies));
    ui.labK2->setVisible(widoczne(Mies));
    ui.txtRok->setVisible(widoczne(Rok));
    QString prompt = QStringLiteral("Podaj ");
    if (widoczne(Dzien))
        prompt += QStringLiteral("dzień");
    if (widoczne(Dzien) && widoczne(Mies))
        prompt += QLatin1Char(',');
    if (widoczne(Mies))
        prompt += QStringLiteral("miesiąc");
    if (widoczne(Mies) && widoczne(Rok))
        prompt += QLatin1Char(',');
    if (widoczne(Rok))
        prompt += QStringLiteral("rok");
    ui.labTytul->setText(prompt + QLatin1Char(':'));

    // Proposals: with the range bit anything outside its range, otherwise only 0, becomes
    // today's value.
    int d = dane_.DataDzien, m = dane_.DataMies, r = dane_.DataRok;
    if (dane_.DataTryb & ZakresPropozycji) {
        if (d < 1 || d > 31)
            d = dzis_.day();
        if (m < 1 || m > 12)
            m = dzis_.month();
        if (r < 1)
            r = dzis_.year();
    } else {
        if (d == 0)
            d = dzis_.day();
        if (m == 0)
            m = dzis_.month();
        if (r == 0)
            r = dzis_.year();
    }
    ui.txtDzien->setText(conv::formatInt(d, 2));
    ui.txtMies->setText(conv::formatInt(m, 2));
    ui.txtRok->setText(conv::formatInt(r, 4));

    for (int i = Dzien; i <= Rok; ++i) {
        detail::ZaznaczPrzyWejsciu(*pola_[i]);
        detail::PrzyWyjsciu(*pola_[i], [this, i] { opusc(i); });
        detail::PrzyEnter(*pola_[i], [this, i] { enter(i); });
    }
    connect(ui.cmdDalej, &QPushButton::clicked, this, [this] { zamknij(false); });
    connect(ui.cmdAnuluj, &QPushButton::clicked, this, [this] { zamknij(true); });
    // Esc cancels like "&Anuluj" (only the title bar confirms).
    ui::UstawKlawisze(*this, [this] { zamknij(true); });
    detail::UstawOkno(*this);
    for (int i = Dzien; i <= Rok; ++i)
        if (widoczne(i)) {
            pola_[i]->setFocus();
            break;
        }
}

bool frmInputData::widoczne(int pole) const { return dane_.DataTryb & Bity[pole]; }

void frmInputData::opusc(int pole)
{
    const std::optional<int> v = liczba(pola_[pole]->text());
    switch (pole) {
    case Dzien:
        if (!v || *v < 1 || *v > 31)
            ui.txtDzien->setText(QStringLiteral("01"));
        break;
    case Mies:
        if (!v || *v < 1 || *v > 12)
            ui.txtMies->setText(QStringLiteral("01"));
        break;
    case Rok:
        if (!v || *v < 1)
            ui.txtRok->setText(conv::formatInt(dzis_.year(), 4));
        break;
    }
}

void frmInputData::enter(int pole)
{
    opusc(pole);
    for (int nastepne = pole + 1; nastepne <= Rok; ++nastepne)
        if (widoczne(nastepne)) {
            pola_[nastepne]->setFocus();
            return;
        }
    zamknij(false);
}

void frmInputData::zamknij(bool anuluj)
{
    // The box being left gets its corrections first, as when the button takes the focus.
    if (!anuluj)
        for (int i = Dzien; i <= Rok; ++i)
            if (focusWidget() == pola_[i])
                opusc(i);
    dane_.DataAnulowano = anuluj;
    done(anuluj ? Rejected : Accepted);
}

int frmInputData::wartosc(int pole) const { return liczba(pola_[pole]->text()).value_or(0); }

void frmInputData::done(int)
{
    if (!dane_.DataAnulowano && widoczne(Dzien) && widoczne(Mies) && widoczne(Rok)) {
        const int r = wartosc(Rok);
        if (r < 100 || r > 9999 || !QDate::isValid(r, wartosc(Mies), wartosc(Dzien))) {
            dialogs_.warn(QStringLiteral("Podana data jest nieprawidłowa !"));
            return;
        }
    }
    dane_.DataDzien = wartosc(Dzien);
    dane_.DataMies = wartosc(Mies);
    dane_.DataRok = wartosc(Rok);
    QDialog::done(dane_.DataAnulowano ? Rejected : Accepted);
}

void PokazInputData(ui::Dialogs& dialogs, DaneInputData& dane, QDate dzis)
{
    frmInputData okno(dialogs, dane, dzis);
    dialogs.exec(okno);
}

bool PokazMiesiac(ui::Dialogs& dialogs, DaneInputData& dane, QDate dzis, int mies, int rok)
{
    dane.DataTryb = 6;
    dane.DataTytul.clear();
    dane.DataDzien = 0;
    dane.DataMies = mies;
    dane.DataRok = rok;
    PokazInputData(dialogs, dane, dzis);
    return !dane.DataAnulowano;
}

} // namespace core
