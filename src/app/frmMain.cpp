#include "app/frmMain.h"

#include "app/Archiwum.h"
#include "app/Okna.h"
#include "app/Uruchomienie.h"
#include "app/Wejscia.h"
#include "app/frmAbout.h"
#include "app/frmHaslo.h"
#include "app/frmLogLista.h"
#include "app/frmPomoc.h"
#include "core/AppContext.h"
#include "core/Rozne.h"
#include "employees/ui/Pracownicy.h"
#include "ui/ErrorBoundary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <cstdlib>

namespace core {

namespace {

// The design's measures are in twips (15 to a pixel).
int px(int twipy) { return (twipy + 7) / 15; }

const int WysokoscPaskaInfo = 495;
const int SzerokoscTytulu = 11655;

struct OpisPrzycisku {
    int numer;
    int obraz; // 0 for a separator
    const char* podpowiedz;
    std::vector<const char*> pozycje;
};

const std::vector<OpisPrzycisku>& opisPaska()
{
    static const std::vector<OpisPrzycisku> opis = {
        {1,
         1,
         "Dane pracowników",
         {"Wszyscy pracownicy", "Tylko pracujący", "Tylko zwolnieni", "Zatrudnieni na umowę zlecenie",
          "Zatrudnieni na umowę o dzieło", "Otrzymujący honoraria"}},
        {2, 0, nullptr, {}},
        {3, 2, "Miesięczne listy płac, nadgodziny, składniki płac", {"Lista płac", "Nadgodziny", "Składniki płac"}},
        {4, 3, "Umowy zlecenia, umowy o dzieło, honoraria", {"Umowy zlecenia", "Umowy o dzieło", "Honoraria"}},
        {5, 0, nullptr, {}},
        {6,
         4,
         "Harmonogram dni wolnych ogólnych i dla pracownika",
         {"Dni wolne ogólne", "Dni wolne pracownika", "Transport do pracownika"}},
        {7, 5, "Urlopy, zwolnienia L-4", {"Urlopy", "Zwolnienia L-4"}},
        {8, 0, nullptr, {}},
        {9,
         6,
         "Adresy działalności, adresy urzędów skarbowych",
         {"Adresy urzędów skarbowych", "Adresy działalności", "Konta bankowe"}},
        {10, 0, nullptr, {}},
        {11,
         7,
         "Analizy, deklaracje PIT, wydruki ZUS",
         {"Lista deklaracji DRA", "Wydruki ZUS", "Zbiorówka za miesiąc", "Zbiorówka za rok", "PIT-4", "PIT-8B",
          "PIT-11", "PIT-40"}},
        {12, 0, nullptr, {}},
        {13, 8, "Konfiguracja stałych programu", {"Stałe programu", "Zmiana hasła"}},
        {14, 0, nullptr, {}},
        {15, 9, "Wyjście z programu", {}},
    };
    return opis;
}

// The help topic a window carries: the "tematPomocy" property of the widget or of one of
// its parents within the same window; 0 when none does.
int tematOkna(QWidget* w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant temat = w->property(WlasnoscTematuPomocy);
        if (temat.isValid())
            return temat.toInt();
    }
    return 0;
}

} // namespace

frmMain::frmMain(AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx)
{
    ui.setupUi(this);
    QFont tytul = font();
    tytul.setPointSizeF(20.25);
    tytul.setBold(true);
    for (QLabel* l : {ui.labTitle1, ui.labTitle2, ui.labTitle3, ui.labTitle4}) {
        l->setFont(tytul);
        l->setStyleSheet(QStringLiteral("color: #000080;"));
    }
    zbudujPasek();
    polaczMenu();
    ui.centralwidget->installEventFilter(this);
    ui.picWorkArea->installEventFilter(this);
    qApp->installEventFilter(this);
    setWindowIcon(QIcon(SciezkaObrazu(ctx_.appDir, QStringLiteral("morwik.png"))));
    // The client area of 11880 x 5565 twips holds the toolbar; the menu bar lies above it.
    resize(px(11880), px(5565) + menuBar()->sizeHint().height());
    ctx_.oknoGlowne = this;

    // Load
    UstawUprawnienia();
    setWindowTitle(ui::AppTitle);
    const QString usuniete = UsunieteHaslo(ctx_.de());
    if (!usuniete.isEmpty())
        ctx_.dlg().warn(QStringLiteral("UWAGA !\r\n") + usuniete + QStringLiteral(" zostało usunięte hasło !"));
    RefreshTitle();
}

frmMain::~frmMain()
{
    if (ctx_.oknoGlowne == this)
        ctx_.oknoGlowne = nullptr;
}

void frmMain::zbudujPasek()
{
    for (const OpisPrzycisku& o : opisPaska()) {
        if (o.obraz == 0) {
            ui.Toolbar1->addSeparator();
            continue;
        }
        auto* b = new QToolButton(ui.Toolbar1);
        b->setObjectName(QStringLiteral("Toolbar1_%1").arg(o.numer));
        b->setToolTip(QString::fromUtf8(o.podpowiedz));
        b->setText(QString::fromUtf8(o.podpowiedz));
        b->setIcon(QIcon(SciezkaObrazu(ctx_.appDir, QStringLiteral("tb%1.png").arg(o.obraz))));
        b->setIconSize(ui.Toolbar1->iconSize());
        const int numer = o.numer;
        connect(b, &QToolButton::clicked, this, [this, numer] { Wykonaj(AkcjaPrzycisku(numer, ctx_.stale)); });
        if (!o.pozycje.empty()) {
            auto* menu = new QMenu(b);
            int pozycja = 1;
            for (const char* tekst : o.pozycje) {
                QAction* a = menu->addAction(QString::fromUtf8(tekst));
                a->setObjectName(QStringLiteral("Toolbar1_%1_%2").arg(numer).arg(pozycja));
                connect(a, &QAction::triggered, this,
                        [this, numer, pozycja] { Wykonaj(AkcjaPozycji(numer, pozycja)); });
                ++pozycja;
            }
            b->setMenu(menu);
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        ui.Toolbar1->addWidget(b);
        przyciski_[std::size_t(o.numer)] = b;
    }
}

void frmMain::polaczMenu()
{
    for (QAction* a : findChildren<QAction*>()) {
        const Akcja akcja = AkcjaMenu(a->objectName());
        if (akcja != Akcja::Brak)
            connect(a, &QAction::triggered, this, [this, akcja] { Wykonaj(akcja); });
    }
}

QToolButton* frmMain::przycisk(int numer) const
{
    return numer >= 1 && numer <= 15 ? przyciski_[std::size_t(numer)] : nullptr;
}

QAction* frmMain::pozycjaPrzycisku(int numer, int pozycja) const
{
    QToolButton* b = przycisk(numer);
    if (!b || !b->menu())
        return nullptr;
    const auto akcje = b->menu()->actions();
    return pozycja >= 1 && pozycja <= akcje.size() ? akcje.at(pozycja - 1) : nullptr;
}

QAction* frmMain::pozycjaMenu(const QString& nazwa) const
{
    if (auto* menu = findChild<QMenu*>(nazwa))
        return menu->menuAction();
    return findChild<QAction*>(nazwa);
}

void frmMain::UstawUprawnienia()
{
    for (const StanMenu& s : UstalUprawnienia(ctx_.PrawaUzytkownika, ctx_.stale)) {
        if (!s.menu.isEmpty()) {
            if (QAction* a = pozycjaMenu(s.menu))
                a->setVisible(s.wlaczone);
        } else if (s.pozycja == 0) {
            if (QToolButton* b = przycisk(s.przycisk))
                b->setEnabled(s.wlaczone);
        } else if (QAction* a = pozycjaPrzycisku(s.przycisk, s.pozycja)) {
            a->setEnabled(s.wlaczone);
        }
    }
}

void frmMain::RefreshTitle()
{
    const auto& f = ctx_.stale.DaneFirmy;
    ui.labTitle1->setText(f[0]); // 300
    ui.labTitle2->setText(f[1]); // 301
    ui.labTitle3->setText(f[4]); // 304
    ui.labTitle4->setText(f[3]); // 303
}

void frmMain::UstawInformacje(const QString& tekst) { ui.labInfoArea->setText(tekst); }

void frmMain::PokazTematPomocy(int temat, QWidget* okno) { PokazPomoc(ctx_, temat, okno ? okno : this); }

void frmMain::ulozObszary()
{
    const int w = ui.centralwidget->width() * 15;
    const int h = ui.centralwidget->height() * 15;
    const int szerokosc = std::abs(w - 100);
    ui.picWorkArea->setGeometry(px(50), px(50), px(szerokosc), px(std::abs(h - WysokoscPaskaInfo - 150)));
    ui.picInfoArea->setGeometry(px(50), px(std::abs(h - WysokoscPaskaInfo - 50)), px(szerokosc), px(WysokoscPaskaInfo));
    ui.labInfoArea->setGeometry(px(120), px(120), px(std::abs(szerokosc - 250)), px(255));
}

void frmMain::ulozTytuly()
{
    const int lewy = std::abs(ui.picWorkArea->width() * 15 - SzerokoscTytulu) / 2;
    for (QLabel* l : {ui.labTitle1, ui.labTitle2, ui.labTitle3, ui.labTitle4})
        l->move(px(lewy), l->y());
    RefreshTitle();
}

bool frmMain::eventFilter(QObject* obiekt, QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        if (obiekt == ui.centralwidget)
            ulozObszary();
        else if (obiekt == ui.picWorkArea)
            ulozTytuly();
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1
               && static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier && obiekt->isWidgetType()) {
        if (const int temat = tematOkna(static_cast<QWidget*>(obiekt))) {
            PokazTematPomocy(temat, static_cast<QWidget*>(obiekt)->window());
            return true;
        }
    }
    return QMainWindow::eventFilter(obiekt, e);
}

void frmMain::Wykonaj(Akcja akcja)
{
    // Opening a window reads the database: a failure is reported and the main window stays.
    ui::guarded(ctx_.dlg(), [&] { wykonaj(akcja); });
}

void frmMain::wykonaj(Akcja akcja)
{
    AppContext& c = ctx_;
    switch (akcja) {
    case Akcja::Brak:
        break;
    case Akcja::Koniec:
        close();
        break;
    case Akcja::PracWszyscy:
    case Akcja::PracPracujacy:
    case Akcja::PracZwolnieni:
    case Akcja::PracUZL:
    case Akcja::PracUOD:
    case Akcja::PracHON:
        employees::PokazPracownikow(c, TrybListyPrac(akcja));
        break;
    case Akcja::UmowyOPrace:
        PokazUmowyOPrace(c);
        break;
    case Akcja::Place:
        PokazPlace(c);
        break;
    case Akcja::Nadgodziny:
        PokazNadgodziny(c);
        break;
    case Akcja::SkladnikiPlac:
        PokazSkladnikiPlac(c);
        break;
    case Akcja::UZL:
        PokazUZL(c);
        break;
    case Akcja::UOD:
        PokazUOD(c);
        break;
    case Akcja::HON:
        PokazHON(c);
        break;
    case Akcja::DniWolne:
        PokazDniWolne(c);
        break;
    case Akcja::DniWolnePr:
        PokazDniWolnePr(c);
        break;
    case Akcja::TrDoPr:
        PokazTrDoPr(c);
        break;
    case Akcja::RejUrl:
        PokazRejUrl(c);
        break;
    case Akcja::RejZwoln:
        PokazRejZwoln(c);
        break;
    case Akcja::US:
        PokazUS(c);
        break;
    case Akcja::MPRACY:
        PokazMPRACY(c);
        break;
    case Akcja::Konta:
        PokazKonta(c);
        break;
    case Akcja::ListaDRA:
        PokazListaDRA(c);
        break;
    case Akcja::WydrukiZUS:
        PokazWydrukiZUS(c);
        break;
    case Akcja::ZbiorowkaMies:
        ZbiorowkaZaMiesiac(c, sekwencje_, DrukujZbiorowke);
        break;
    case Akcja::ZbiorowkaRok:
        ZbiorowkaZaRok(c, sekwencje_, DrukujZbiorowke);
        break;
    case Akcja::PIT4:
        PokazListaPIT4(c);
        break;
    case Akcja::PIT8B:
        SekwencjaPIT8B(c, sekwencje_, PokazPIT8BAnaliza, PokazPIT8B);
        break;
    case Akcja::PIT11:
        SekwencjaPIT11(c, sekwencje_, PokazPIT11, c.zegar.today());
        break;
    case Akcja::PIT40:
        SekwencjaPIT40(c, sekwencje_, PokazPIT40, c.zegar.today());
        break;
    case Akcja::StaleProgramu:
        PokazStaleProgramu(c);
        break;
    case Akcja::Haslo: {
        frmHaslo okno(c, this);
        c.dlg().exec(okno);
        break;
    }
    case Akcja::Archiwum:
        if (UtworzArchiwum(c, c.zegar.today()) != WynikArchiwum::BezKopii)
            close();
        break;
    case Akcja::Aktualizuj:
        if (c.dlg().ask(QStringLiteral("Czy na pewno aktualizować bazę danych ?")))
            AktualizujBaze(c, true);
        break;
    case Akcja::Struktura:
        if (c.dlg().ask(QStringLiteral("Czy na pewno pobrać strukturę z obecnej bazy danych i zapisać ją do plików ?")))
            PobierzStruktureBazy(c);
        break;
    case Akcja::ListaUzytkownikow: {
        frmLogLista okno(c, this);
        c.dlg().exec(okno);
        break;
    }
    case Akcja::Pomoc:
        PokazTematPomocy(1);
        break;
    case Akcja::OProgramie: {
        frmAbout okno(c.appDir, this);
        c.dlg().exec(okno);
        break;
    }
    }
}

void frmMain::closeEvent(QCloseEvent* e)
{
    if (zamkniete_) {
        e->accept();
        return;
    }
    if (!PytaniaZamkniecia(ctx_)) {
        e->ignore();
        return;
    }
    // Unload
    zamkniete_ = true;
    ZamknijPolaczenie(ctx_);
    if (ctx_.oknoGlowne == this)
        ctx_.oknoGlowne = nullptr;
    e->accept();
}

} // namespace core
