// One table over every window of the program: what Esc does in it, that Enter in a text box
// presses no button (no window has a default button), and which boxes select their whole
// text when the clerk clicks into them (and which keep the caret where Tab or the mouse put
// it). Each window is built on a database holding one employee, shown, and probed by keys,
// focus and mouse as a clerk would. The table has a row for every dialog class of the
// sources, found by reading them, so a new window cannot be left out.
#include "MainFixture.h"
#include "support/BlizniakPola.h"
#include "support/AnsweringDialogs.h"
#include "support/DrukarkaTestowa.h"
#include "support/InEventLoop.h"
#include "support/KlikDaty.h"

#include "absences/ui/frmKartaEw.h"
#include "absences/ui/frmRejUrl.h"
#include "absences/ui/frmRejZwoln.h"
#include "app/frmAbout.h"
#include "app/frmHaslo.h"
#include "app/frmLogLista.h"
#include "app/frmLogNowy.h"
#include "app/frmLogowanie.h"
#include "app/frmPomoc.h"
#include "app/frmSplash.h"
#include "config/ui/frmStaleProgramu.h"
#include "contracts/ui/frmHON.h"
#include "contracts/ui/frmUOD.h"
#include "contracts/ui/frmUZL.h"
#include "contracts/ui/frmUZLData.h"
#include "core/dialogs/frmData.h"
#include "core/dialogs/frmDzial.h"
#include "core/dialogs/frmInputData.h"
#include "core/dialogs/frmInputNumer.h"
#include "core/dialogs/frmPath.h"
#include "core/dialogs/frmSymboleList.h"
#include "core/dialogs/frmWybPr.h"
#include "core/dialogs/frmZakresMies.h"
#include "core/structure/frmAktuaLog.h"
#include "core/structure/frmInform.h"
#include "db/Database.h"
#include "employees/ui/frmFind.h"
#include "employees/ui/frmNowyPrc.h"
#include "employees/ui/frmPrac.h"
#include "hrdocs/ui/frmRodzina.h"
#include "hrdocs/ui/frmUmoP.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/nadg/Nadgodziny.h"
#include "payroll/ui/WykazyPodstaw.h"
#include "payroll/ui/frmNadg.h"
#include "payroll/ui/frmPlace.h"
#include "payroll/ui/frmPlaceLista.h"
#include "payroll/ui/frmSkladnikiPlac.h"
#include "refdata/ui/frmDniWolne.h"
#include "refdata/ui/frmDniWolnePr.h"
#include "refdata/ui/frmKonta.h"
#include "refdata/ui/frmMCS.h"
#include "refdata/ui/frmMPRACY.h"
#include "refdata/ui/frmSort.h"
#include "refdata/ui/frmTrDoPr.h"
#include "refdata/ui/frmUS.h"
#include "refdata/ui/frmWybKonta.h"
#include "report/PreviewDialog.h"
#include "report/PrintSequence.h"
#include "tax/Pit11.h"
#include "tax/Pit40.h"
#include "tax/Pit8B.h"
#include "tax/ui/frmListaPIT4.h"
#include "tax/ui/frmListaPIT4Nowy.h"
#include "tax/ui/frmPIT11.h"
#include "tax/ui/frmPIT40.h"
#include "tax/ui/frmPIT8B.h"
#include "tax/ui/frmPIT8BAnaliza.h"
#include "zus/kedu/EksportKEDU.h"
#include "zus/ui/frmListaDRA.h"
#include "zus/ui/frmListaDRAIn.h"
#include "zus/ui/frmWydrukiZUS.h"

#include "ui/DlugoscPola.h"
#include "ui/OptionalDateEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QClipboard>
#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <map>
#include <memory>

namespace {

class KlawiszeOkien;
using Fabryka = std::function<std::unique_ptr<QDialog>(KlawiszeOkien&)>;

// One window of the table.
struct Okno {
    const char* nazwa;
    Fabryka utworz;
    // Esc pressed in `escW` (a box's name; empty: in the window's first text box, or in the
    // window itself when it has none) closes the window.
    bool escZamyka = false;
    QString escW;
    // Boxes whose Enter is the box's own (moves to the next box, confirms the dialog).
    QStringList enterWlasny;
    // Boxes that keep the caret where Tab or the mouse put it.
    QStringList bezZaznaczania;
    // Boxes with no focus rule of their own, or a rule of their own (neither checked to
    // select nor to keep the caret); a name ending in "_" stands for a whole row of boxes.
    QStringList bezReguly;
    // The question Esc asks (the employee window's), answered No.
    QString escPytanie;
    // The message closing by Esc shows (the change of password's).
    QString escKomunikat;
};

bool naLiscie(const QStringList& lista, const QString& nazwa)
{
    for (const QString& n : lista)
        if (n == nazwa || (n.endsWith(QLatin1Char('_')) && nazwa.startsWith(n)))
            return true;
    return false;
}

void PrintTo(const Okno& o, std::ostream* os) { *os << o.nazwa; }

// A text box's page made current, so a click reaches a shown box.
void odslon(QWidget& w)
{
    for (QWidget* p = &w; p; p = p->parentWidget())
        if (auto* stos = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* zakladki = qobject_cast<QTabWidget*>(stos->parentWidget()))
                zakladki->setCurrentWidget(p);
}

// The clerk clicks into the box: the focus comes by the mouse, then the press puts the caret.
void kliknij(QLineEdit& pole)
{
    QFocusEvent wejscie(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&pole, &wejscie);
    QTest::mouseClick(&pole, Qt::LeftButton, Qt::NoModifier, QPoint(3, pole.height() / 2));
    QCoreApplication::processEvents();
}

void tabulatorem(QLineEdit& pole)
{
    QFocusEvent wejscie(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&pole, &wejscie);
    QCoreApplication::processEvents();
}

QList<QLineEdit*> pola(QDialog& w)
{
    QList<QLineEdit*> wynik;
    for (QLineEdit* p : w.findChildren<QLineEdit*>())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            wynik << p;
    return wynik;
}

// How the clerk leaves a window.
enum class Wyjscie { KrzyzykOkna, Close, KoniecProgramu };

class KlawiszeOkien : public testmain::Program, public ::testing::WithParamInterface<Okno> {
public:
    void sprawdzWyjscie(Wyjscie jak);
    core::AppContext& kontekst() { return ctx; }
    // the dialog layer the windows are given (a test may answer them otherwise)
    ui::Dialogs& dlg() { return *ctx.dialogs; }
    testsupport::DrukarkaTestowa drukarka;
    report::PrintServices druk{dialogs, drukarka, QDate(2002, 2, 26), QString()};
    config::Wzory wzory{config::ZrodlaZmiennych{}, &dialogs};
    core::DaneData daneData;
    core::DaneDzial daneDzial;
    core::DaneInputData daneInputData;
    core::DaneInputNumer daneInputNumer;
    core::DanePath danePath;
    core::DaneSymboleList daneSymboleList;
    core::DaneWybPr daneWybPr;
    core::DaneZakresMies daneZakresMies;
    zus::DaneDRAIn daneDRAIn;

protected:
    void SetUp() override
    {
        Program::SetUp();
        ctx.zegar.setToday(QDate(2002, 2, 26));
        auto& db = ctx.db();
        db.exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (7, 'Kowalski', 'Jan')");
        for (const char* t : {"PRACPR", "PRACSK", "PRACINF", "PRACZUS"})
            db.exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (7)").arg(QString::fromLatin1(t)));
        db.exec("INSERT INTO URL (prc_id, Naz, Imie, Data, data_do) VALUES (7, 'Kowalski', 'Jan', ?, ?)",
                {QDate(2002, 2, 4), QDate(2002, 2, 8)});
        db.exec("INSERT INTO ZW (prc_id, Naz, Imie, Data, data_do) VALUES (7, 'Kowalski', 'Jan', ?, ?)",
                {QDate(2002, 2, 11), QDate(2002, 2, 15)});
        db::Recordset p, n, k;
        payroll::NowyMiesiac(db, ctx.rs.rsSZ_PL, p, n, k, 2002, 2);
    }
};

template <class T, class... A>
Fabryka okno(A... a)
{
    return [=](KlawiszeOkien& t) -> std::unique_ptr<QDialog> { return std::make_unique<T>(t.kontekst(), a...); };
}

const QStringList Haslo{"txtHaslo1", "txtHaslo2", "txtHaslo3"};
const QStringList Odblokowane{"frmUZL", "frmUOD", "frmHON"};

std::vector<Okno> okna()
{
    using namespace core;
    return {
        // the start, the users, help
        {"frmLogowanie",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmLogowanie>(QStringLiteral("Admin"));
         },
         true,
         {},
         {"txtUser", "txtPass"}},
        {"frmHaslo", okno<frmHaslo>(), true, {}, Haslo, {}, Haslo, {}, QStringLiteral("Hasło nie zostało zmienione")},
        {"frmLogNowy",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> { return std::make_unique<frmLogNowy>(t.dlg()); },
         true,
         {},
         {"txtNazwa", "txtHaslo", "txtPowt"}},
        {"frmLogLista", okno<frmLogLista>()},
        {"frmAbout",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> { return std::make_unique<frmAbout>(t.kontekst().appDir); }},
        {"frmSplash",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> { return std::make_unique<frmSplash>(t.kontekst().appDir); }},
        {"frmPomoc",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmPomoc>(std::vector<TematPomocy>{{1, QStringLiteral("Pomoc"), {}}}, 1);
         }},
        {"frmInform", [](KlawiszeOkien&) -> std::unique_ptr<QDialog> { return std::make_unique<frmInform>(); }},
        {"frmAktuaLog",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmAktuaLog>(QStringLiteral("Aktualizacja"));
         }},
        {"PreviewDialog",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<report::PreviewDialog>(report::PageSet{}, t.dlg());
         }},
        // the shared dialogs
        {"frmData",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmData>(t.dlg(), t.daneData, QDate(2002, 2, 26));
         },
         true},
        {"frmDzial",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> { return std::make_unique<frmDzial>(t.daneDzial); },
         true,
         "txtDzial",
         {"txtDzial"}},
        {"frmInputData",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmInputData>(t.dlg(), t.daneInputData, QDate(2002, 2, 26));
         },
         true,
         {},
         {"txtDzien", "txtMies", "txtRok"}},
        {"frmInputNumer",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmInputNumer>(t.dlg(), t.daneInputNumer);
         },
         true,
         "txtNr",
         {"txtNr"}},
        {"frmPath",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmPath>(t.dlg(), t.danePath, t.kontekst().appDir, t.kontekst().appDir);
         },
         true,
         {},
         {},
         {"Path"}},
        {"frmSymboleList",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmSymboleList>(t.dlg(), t.daneSymboleList);
         },
         false,
         {},
         {"Text1"},
         {"Text1"}},
        {"frmWybPr",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmWybPr>(t.dlg(), t.daneWybPr,
                                               std::vector<OsobaWyboru>{{7, "Kowalski", "Jan", "Biuro", ""}});
         },
         false,
         "txtDzial",
         {"txtDzial"},
         {},
         {"txtDzial"}},
        {"frmZakresMies",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<frmZakresMies>(t.dlg(), t.daneZakresMies);
         },
         true,
         {},
         {"txtOd", "txtDo"}},
        // employees, employment documents
        // the window reads the employee tables again as it opens, so it shows employee 7:
        // PESEL and NIP refuse a probe of the wrong length when left, their rule of their own
        {"frmPrac",
         okno<employees::frmPrac>(0),
         false,
         {},
         {},
         {},
         {"txt_1_pesel", "txt_1_nip"},
         QStringLiteral("Czy anulować wporwadzone zmiany ?")},
        {"frmFind",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> { return std::make_unique<employees::frmFind>(); },
         false,
         {},
         {"txtNaz"},
         {},
         {"txtNaz"}},
        {"frmNowyPrc",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<employees::frmNowyPrc>(t.dlg(), 8);
         },
         false,
         {},
         {"txtNr", "txtNaz", "txtImie"}},
        {"frmRodzina", okno<hrdocs::frmRodzina>(7, QDate(2002, 2, 26))},
        {"frmUmoP",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<hrdocs::frmUmoP>(t.kontekst(), t.druk);
         }},
        // payroll
        {"frmPlace", okno<payroll::frmPlace>(), true},
        {"frmSkladnikiPlac", okno<payroll::frmSkladnikiPlac>(), true, {}, {}, {}, {"txtNazwa_", "txtK1_", "txtK2_"}},
        {"frmNadg", okno<payroll::frmNadg>()},
        {"frmPlaceLista", okno<payroll::frmPlaceLista>(payroll::OtwarcieListy{2002, 2, QStringLiteral(" "), false})},
        {"frmWykazPodstaw",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<payroll::frmWykazPodstaw>(payroll::SredniaDniowka{});
         },
         false,
         {},
         {"txtDniowka"}},
        {"frmWykazPodstawL4",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<payroll::frmWykazPodstawL4>(payroll::PodstawaL4{});
         },
         false,
         {},
         {"txtBruttoSr"}},
        {"frmNrSkladnikaURL",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<payroll::frmNrSkladnikaURL>(payroll::OkresUrlopu{}, 5);
         },
         true,
         "txtSkl",
         {"txtSkl"},
         {},
         {"txtKwota", "txtOd", "txtDo"}},
        // absences
        {"frmRejUrl",
         okno<absences::frmRejUrl>(),
         false,
         {},
         {},
         {"txtIloscDni", "txtPrzysluguje", "txtKodZUS", "txtKodswp", "txtKwota"}},
        {"frmRejZwoln",
         okno<absences::frmRejZwoln>(),
         false,
         {},
         {},
         {"txtSeria", "txtNumer", "txtKodCh", "txtCzasTrw", "txtStawPr", "txtKodswp", "txtKwota"}},
        {"frmKartaEw", okno<absences::frmKartaEw>(7, 2002, false)},
        // reference data, calendars, payments
        {"frmUS", okno<refdata::frmUS>()},
        {"frmMPRACY", okno<refdata::frmMPRACY>()},
        {"frmKonta", okno<refdata::frmKonta>()},
        {"frmDniWolne", okno<refdata::frmDniWolne>(), true, {}, {}, {}, {"txtOpis_"}},
        {"frmDniWolnePr", okno<refdata::frmDniWolnePr>(), true, {}, {}, {}, {"txtOpis_", "txtSymb_"}},
        {"frmTrDoPr", okno<refdata::frmTrDoPr>(), true},
        {"frmSort",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             t.kontekst().de().command(QStringLiteral("KALENDARZ")).openIfClosed();
             return std::make_unique<refdata::frmSort>(t.kontekst().de().rsKALENDARZ);
         },
         true},
        {"frmWybKonta",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<refdata::frmWybKonta>(std::vector<refdata::PozycjaWyboru>{});
         },
         true},
        {"frmMCS", okno<refdata::frmMCS>(QDate(2002, 2, 26)), true},
        // tax forms
        {"frmListaPIT4", okno<tax::frmListaPIT4>()},
        {"frmListaPIT4Nowy",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<tax::frmListaPIT4Nowy>(QDate(2002, 2, 26), false);
         },
         true,
         {},
         {"txtMies", "txtRok", "txtNr"},
         {},
         {"txtListy"}},
        {"frmPIT11",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             auto& c = t.kontekst();
             return std::make_unique<tax::frmPIT11>(c, tax::BazaPIT11(c.db(), c.stale, 7, {}, c.zegar.today()));
         },
         false,
         {},
         {},
         {},
         {"txtDochod_", "txtImie", "txtNaz"}},
        {"frmPIT40",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             auto& c = t.kontekst();
             const tax::OkresPIT40 okres{7, 2002, 1, 2002, 12};
             tax::DanePIT40 dane = tax::PobierzDane(c.db(), okres, c.stale.OdliczeniaPIT40);
             tax::WynikPIT40 wynik = tax::BazaPIT40(c.db(), c.stale, t.wzory, okres, dane, c.zegar.today());
             return std::make_unique<tax::frmPIT40>(c, t.wzory, okres, std::move(dane), std::move(wynik));
         },
         false,
         {},
         {},
         {},
         {"txtNrPotr_", "txtWzoryGrp_"}},
        {"frmPIT8B",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             auto& c = t.kontekst();
             return std::make_unique<tax::frmPIT8B>(
                 c, tax::BazaPIT8B(c.db(), c.stale, 7, tax::PobierzUmowy(c.db(), 7, {}), c.zegar.today()));
         },
         false,
         {},
         {},
         {},
         {"txtDochod_"}},
        {"frmPIT8BAnaliza",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<tax::frmPIT8BAnaliza>(QStringLiteral("JAN KOWALSKI"));
         },
         true,
         {},
         {"txtUmowyOd", "txtUmowyDo", "txtRealizacjaOd", "txtRealizacjaDo", "txtNaleznosciOd", "txtNaleznosciDo",
          "txtBruttoOd", "txtBruttoDo"}},
        // ZUS
        {"frmListaDRA", okno<zus::frmListaDRA>()},
        {"frmListaDRAIn",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<zus::frmListaDRAIn>(t.daneDRAIn, QDate(2002, 2, 26));
         },
         true,
         {},
         {"txtMies", "txtRok", "txtNr"}},
        {"frmWydrukiZUS",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<zus::frmWydrukiZUS>(t.kontekst(), zus::PisarzeProgramu(t.kontekst()));
         },
         false,
         {},
         {},
         {},
         {"txtZUSZPA", "txtZUSZFA"}}, // their own rule: the first character
        // civil-law contracts
        {"frmUZL",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<contracts::frmUZL>(t.kontekst(), t.druk);
         }},
        {"frmUOD",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<contracts::frmUOD>(t.kontekst(), t.druk);
         }},
        {"frmHON",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<contracts::frmHON>(t.kontekst(), t.druk);
         }},
        {"frmUZLData",
         [](KlawiszeOkien&) -> std::unique_ptr<QDialog> {
             return std::make_unique<contracts::frmUZLData>(contracts::Rodzaj::Zlecenie, QDate(2002, 2, 26));
         }},
        // configuration
        {"frmStaleProgramu",
         [](KlawiszeOkien& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<config::frmStaleProgramu>(t.kontekst(), [] {});
         },
         true},
    };
}

// Esc: the window stays open unless it gives Esc a meaning.
TEST_P(KlawiszeOkien, EscClosesOnlyTheWindowsThatGiveItAMeaning)
{
    const Okno& o = GetParam();
    auto w = o.utworz(*this);
    // the window's rule installed (ui::UstawKlawisze)
    EXPECT_NE(nullptr, w->findChild<QObject*>(QStringLiteral("RegulaKlawiszy"), Qt::FindDirectChildrenOnly));
    // and its closing rule, the one place its actions store the clerk's typing first
    EXPECT_NE(nullptr, w->findChild<QObject*>(QStringLiteral("RegulaOkna"), Qt::FindDirectChildrenOnly));
    w->show();
    QWidget* cel = w.get();
    if (!o.escW.isEmpty())
        cel = w->findChild<QLineEdit*>(o.escW);
    else if (const auto p = pola(*w); !p.isEmpty())
        cel = p.front();
    ASSERT_NE(nullptr, cel);
    if (!o.escPytanie.isEmpty())
        dialogs.expectQuestion(o.escPytanie, false);
    if (!o.escKomunikat.isEmpty())
        dialogs.expectMessage(o.escKomunikat);
    QTest::keyClick(cel, Qt::Key_Escape);
    EXPECT_EQ(!o.escZamyka, w->isVisible());
    w->hide();
}

// Enter in a text box presses no button (no window names a default one); a box that gives
// Enter its own meaning is left out.
TEST_P(KlawiszeOkien, EnterInATextBoxPressesNoButton)
{
    const Okno& o = GetParam();
    auto w = o.utworz(*this);
    w->show();
    QStringList nacisniete;
    for (QAbstractButton* b : w->findChildren<QPushButton*>())
        QObject::connect(b, &QAbstractButton::clicked, b, [&nacisniete, b] { nacisniete << b->objectName(); });
    for (QLineEdit* p : pola(*w)) {
        if (o.enterWlasny.contains(p->objectName()) || !p->isEnabled())
            continue;
        QTest::keyClick(p, Qt::Key_Return);
        QTest::keyClick(p, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(QStringList(), nacisniete) << p->objectName().toStdString();
        EXPECT_TRUE(w->isVisible()) << p->objectName().toStdString();
        nacisniete.clear();
    }
    w->hide();
}

// A click into a box selects its whole text, unless the box keeps the caret; a box that keeps
// the caret does so by Tab too. Read-only boxes have no rule of entry.
TEST_P(KlawiszeOkien, AClickSelectsTheWholeTextWhereTheWindowSaysSo)
{
    const Okno& o = GetParam();
    auto w = o.utworz(*this);
    w->show();
    for (QLineEdit* p : pola(*w)) {
        const QString nazwa = p->objectName();
        // the contract registers keep their boxes disabled while they show no contract: they
        // are probed as when one is shown
        if (Odblokowane.contains(QString::fromLatin1(o.nazwa)))
            for (QWidget* x = p; x && x != w.get(); x = x->parentWidget())
                x->setEnabled(true);
        if (naLiscie(o.bezReguly, nazwa) || p->isReadOnly() || !p->isEnabled())
            continue;
        SCOPED_TRACE(nazwa.toStdString());
        odslon(*p);
        {
            const QSignalBlocker cicho(p); // the text is the probe's, not an edit
            p->setText(QStringLiteral("1234"));
        }
        p->deselect();
        kliknij(*p);
        if (o.bezZaznaczania.contains(nazwa)) {
            EXPECT_EQ(QString(), p->selectedText());
            p->deselect();
            tabulatorem(*p);
            EXPECT_EQ(QString(), p->selectedText());
        } else {
            EXPECT_EQ(p->text(), p->selectedText());
        }
    }
    w->hide();
}

// The program gives a box the focus (its page opened, a rule moved it there): the clerk's
// first click selects the whole text, so what is typed replaces it; a second click places the
// caret.
TEST_P(KlawiszeOkien, TheFirstClickAfterTheProgramsFocusSelectsTheWholeText)
{
    const Okno& o = GetParam();
    auto w = o.utworz(*this);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (QLineEdit* p : pola(*w)) {
        const QString nazwa = p->objectName();
        if (Odblokowane.contains(QString::fromLatin1(o.nazwa)))
            for (QWidget* x = p; x && x != w.get(); x = x->parentWidget())
                x->setEnabled(true);
        if (naLiscie(o.bezReguly, nazwa) || o.bezZaznaczania.contains(nazwa) || p->isReadOnly() || !p->isEnabled())
            continue;
        SCOPED_TRACE(nazwa.toStdString());
        odslon(*p);
        if (!p->isVisible())
            continue;
        {
            const QSignalBlocker cicho(p);
            p->setText(QStringLiteral("1234"));
        }
        p->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        if (!p->hasFocus())
            continue; // a rule of the box that was left took the focus elsewhere
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(3, p->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(p->text(), p->selectedText());
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(3, p->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(QString(), p->selectedText());
    }
    w->hide();
}

// A date picker of the window enabled and its page shown, as when the window shows a record
// whose date it is; false when no page shows it.
bool odslonDate(QDialog& w, QDateEdit& d)
{
    for (QWidget* x = &d; x && x != &w; x = x->parentWidget())
        x->setEnabled(true);
    odslon(d);
    // a panel shown by a tab bar of its own (the program constants)
    for (QTabBar* pasek : w.findChildren<QTabBar*>())
        for (int i = 0; i < pasek->count() && !d.isVisible(); ++i)
            if (!qobject_cast<QTabWidget*>(pasek->parentWidget()))
                pasek->setCurrentIndex(i);
    return d.isVisible();
}

// What the clerk types into a date picker after a click into one of its sections, and the
// date the picker holds when the run of digits has ended (by its eighth digit or by Tab).
struct WpisDaty {
    const char* nazwa;
    QDate przed; // the date the picker shows before the click
    QDateTimeEdit::Section klik;
    const char* cyfry;
    bool tabulator; // Tab ends the run
    QDate po;
};

const QDate Pokazana(2002, 5, 17);

// The picker shows `data` (a picker that may hold no date is ticked).
void ustawDate(QDateEdit& d, const QDate& data)
{
    if (auto* opcja = qobject_cast<ui::OptionalDateEdit*>(d.parentWidget()))
        opcja->setDate(data);
    else
        d.setDate(data);
}

const QDate PozaZakresem(9032, 2, 14);

const WpisDaty WpisyDaty[] = {
    {"EightDigitsAfterAClickOnTheDay", Pokazana, QDateTimeEdit::DaySection, "29032002", false, {2002, 3, 29}},
    {"EightDigitsAfterAClickOnTheMonth", Pokazana, QDateTimeEdit::MonthSection, "29032002", false, {2002, 3, 29}},
    {"EightDigitsAfterAClickOnTheYear", Pokazana, QDateTimeEdit::YearSection, "29032002", false, {2002, 3, 29}},
    {"TheMonth", Pokazana, QDateTimeEdit::MonthSection, "03", true, {2002, 3, 17}},
    {"TheYear", Pokazana, QDateTimeEdit::YearSection, "2003", true, {2003, 5, 17}},
    {"TheDayAndMonth", Pokazana, QDateTimeEdit::DaySection, "0102", true, {2002, 2, 1}},
    {"ADayItsMonthLacks", Pokazana, QDateTimeEdit::DaySection, "31022002", false, Pokazana},
    {"AYearAfterTheRange", Pokazana, QDateTimeEdit::DaySection, "01012100", false, Pokazana},
    {"AYearBeforeTheRange", Pokazana, QDateTimeEdit::YearSection, "1899", true, Pokazana},
    {"AStoredDateOutsideTheRangeClickedInto", PozaZakresem, QDateTimeEdit::DaySection, "", true, PozaZakresem},
    {"AStoredDateOutsideTheRangeGivenADay", PozaZakresem, QDateTimeEdit::DaySection, "15", true, PozaZakresem},
    {"AStoredDateOutsideTheRangeGivenAYear", PozaZakresem, QDateTimeEdit::YearSection, "2002", true, {2002, 2, 14}},
};

// Every date picker of every window, with a real click (after the event loop has run) into
// the section and real keys to the focused picker: the run is read as one date when it
// ends, and the picker shows the date it holds.
TEST_P(KlawiszeOkien, ARunOfDigitsAfterAClickIsReadAsOneDate)
{
    const Okno& o = GetParam();
    auto w = o.utworz(*this);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (QDateEdit* d : w->findChildren<QDateEdit*>()) {
        if (!odslonDate(*w, *d))
            continue;
        auto* opcja = qobject_cast<ui::OptionalDateEdit*>(d->parentWidget());
        const QString nazwa = d->parentWidget()->objectName() + QLatin1Char('/') + d->objectName();
        QLineEdit* tekst = d->findChild<QLineEdit*>();
        for (const WpisDaty& c : WpisyDaty) {
            SCOPED_TRACE(nazwa.toStdString() + " " + c.nazwa);
            if (opcja)
                opcja->setDate(c.przed);
            else
                d->setDate(c.przed);
            ASSERT_EQ(c.przed, d->date());
            ASSERT_EQ(c.przed.toString(d->displayFormat()), tekst->text()); // shown as stored
            QSignalSpy zmiany(d, &QDateEdit::dateChanged);
            testsupport::kliknijSekcje(*d, c.klik);
            ASSERT_TRUE(d->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.cyfry));
            if (c.tabulator) {
                EXPECT_EQ(c.przed, d->date()); // read when the run ends, not digit by digit
                EXPECT_EQ(0, zmiany.count());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(c.po, d->date());
            EXPECT_EQ(c.po.toString(d->displayFormat()), tekst->text());
            EXPECT_EQ(c.po == c.przed ? 0 : 1, zmiany.count());
            if (opcja)
                EXPECT_EQ(c.po, opcja->date());
        }
    }
    w->hide();
}

// How a picker gets the focus without a click: Tab selects its first section, Shift+Tab its
// last, and a window that opens with the focus on it selects the first.
enum class Wejscie { Tab, ShiftTab, OtwarcieOkna };

struct WejscieDoDaty {
    const char* nazwa;
    Wejscie jak;
};

const WejscieDoDaty WejsciaDoDaty[] = {
    {"Tab", Wejscie::Tab}, {"ShiftTab", Wejscie::ShiftTab}, {"TheWindowOpeningOnIt", Wejscie::OtwarcieOkna}};

// Eight digits typed into a picker that got the focus so, and the date it then holds
// (invalid: the date shown before).
struct OsiemCyfr {
    const char* nazwa;
    const char* cyfry;
    QDate po;
};

const OsiemCyfr OsiemCyfrDaty[] = {
    {"AWholeDate", "29062002", {2002, 6, 29}}, // (after the date shown: an end date stays after its start)
    {"ADayItsMonthLacks", "31022002", {}},
    {"AYearBeforeTheRange", "01011899", {}},
};

// Every date picker of every window, entered by Tab, by Shift+Tab (the year selected) and by
// the window opening with the focus on it: eight digits make one date, as after a click, and
// a date that does not exist or a year outside the range leaves the date shown.
TEST_P(KlawiszeOkien, EightDigitsMakeOneDateHoweverThePickerGotTheFocus)
{
    const Okno& o = GetParam();
    auto w = o.utworz(*this);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (QDateEdit* d : w->findChildren<QDateEdit*>()) {
        if (!odslonDate(*w, *d))
            continue;
        SCOPED_TRACE((d->parentWidget()->objectName() + QLatin1Char('/') + d->objectName()).toStdString());
        QLineEdit* tekst = d->findChild<QLineEdit*>();
        for (const WejscieDoDaty& wejscie : WejsciaDoDaty)
            for (const OsiemCyfr& c : OsiemCyfrDaty) {
                SCOPED_TRACE(std::string(wejscie.nazwa) + " " + c.nazwa);
                if (wejscie.jak == Wejscie::OtwarcieOkna) {
                    // the focus put on the picker while another window is active, so it
                    // comes with the window, as when a window opens on it
                    QWidget inne;
                    inne.show();
                    inne.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&inne));
                    d->setFocus();
                    inne.hide();
                    w->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
                    QCoreApplication::processEvents();
                    ASSERT_TRUE(odslonDate(*w, *d));
                    ustawDate(*d, Pokazana);
                } else {
                    ustawDate(*d, Pokazana);
                    w->setFocus(); // from elsewhere in the window
                    d->setFocus(wejscie.jak == Wejscie::Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                    EXPECT_EQ(d->sectionText(wejscie.jak == Wejscie::Tab ? QDateTimeEdit::DaySection
                                                                         : QDateTimeEdit::YearSection),
                              tekst->selectedText());
                }
                QCoreApplication::processEvents();
                ASSERT_TRUE(d->hasFocus());
                QSignalSpy zmiany(d, &QDateEdit::dateChanged);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.cyfry));
                const QDate po = c.po.isValid() ? c.po : Pokazana;
                EXPECT_EQ(po, d->date());
                EXPECT_EQ(po.toString(d->displayFormat()), tekst->text());
                EXPECT_EQ(c.po.isValid() ? 1 : 0, zmiany.count());
            }
    }
    w->hide();
}

// Every row of every table, one line a row, in the order stored.
QStringList zawartoscBazy(db::Database& baza)
{
    QStringList wynik;
    for (const auto& t :
         baza.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        for (const auto& wiersz :
             baza.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t[0].toText()))) {
            QStringList pola;
            for (const db::Value& v : wiersz)
                pola << (v.isNull() ? QStringLiteral("Null") : v.toText());
            wynik << t[0].toText() + QStringLiteral(": ") + pola.join(QLatin1Char('|'));
        }
    return wynik;
}

// The window left as the clerk leaves it, from inside the event loop.
void zostaw(QDialog& w, Wyjscie jak)
{
    switch (jak) {
    case Wyjscie::KrzyzykOkna:
        // what the window system sends for the close box or Alt+F4
        QCoreApplication::postEvent(w.windowHandle(), new QCloseEvent);
        QCoreApplication::processEvents();
        break;
    case Wyjscie::Close:
        testsupport::inEventLoop([&] { w.close(); });
        break;
    case Wyjscie::KoniecProgramu: {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        QTimer straz; // a quit refused would never return
        straz.setSingleShot(true);
        QObject::connect(&straz, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        straz.start(10000);
        EXPECT_EQ(0, QApplication::exec());
        break;
    }
    }
    QCoreApplication::processEvents();
}

// What leaving a window left behind: the stored rows and the boxes shown.
struct Slad {
    QStringList baza;
    QStringList pytania;
};

// A record shown by the windows that show none in the fixture, so that their pickers hold
// its dates.
const std::map<std::string, const char*> RekordyZDatami{
    {"frmUZL", "INSERT INTO UZL (UZLID, uzl_nr, prc_id, Naz, Imie, data_zaw, inf_opis) VALUES (1, '1', 7, 'Kowalski', "
               "'Jan', '2002-02-01', '')"},
    {"frmUOD", "INSERT INTO UOD (UODID, uod_nr, prc_id, Naz, Imie, data_zaw, inf_opis) VALUES (1, '1', 7, 'Kowalski', "
               "'Jan', '2002-02-01', '')"},
    {"frmHON", "INSERT INTO HON (HONID, hon_nr, prc_id, Naz, Imie, data_zaw, inf_opis) VALUES (1, '1', 7, 'Kowalski', "
               "'Jan', '2002-02-01', '')"},
    {"frmRodzina", "INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, inf_opis) VALUES (7, 1, 'Kowalska', 'Ewa', '')"},
    {"frmUmoP", "INSERT INTO UMOP (prc_id, um_id, Imie_1, Naz, data_umowy, Opis) VALUES (7, 1, 'Jan', 'Kowalski', "
                "'2002-02-01', '')"},
    {"frmListaPIT4", "INSERT INTO PIT4 (Rok, Mies, id_dekl, przekazano) VALUES (2002, 2, 1, 1)"},
};

// The windows whose leaving that way stores nothing of a date typed, after Tab too: the
// choosers (closing one cancels it) and the PIT-4 register, which stores only by "&Powrót".
const QStringList BezZapisuDaty{"frmData", "frmUZLData", "frmMCS", "frmStaleProgramu", "frmListaPIT4"};

// The window's first date picker it shows is clicked on its year, `rok` typed and, with `tab`,
// Tab pressed; then the window is left `jak`, every question answered Yes.
Slad wpiszRokIZostaw(KlawiszeOkien& t, const Okno& o, const QString& rok, bool tab, Wyjscie jak, bool& maDate)
{
    ui::AnsweringDialogs odpowiedzi(ui::Answer::Yes);
    ui::Dialogs* przed = std::exchange(t.kontekst().dialogs, &odpowiedzi);
    const auto zwroc = qScopeGuard([&] { t.kontekst().dialogs = przed; });
    auto w = o.utworz(t);
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    maDate = false;
    for (QDateEdit* d : w->findChildren<QDateEdit*>()) {
        auto* opcja = qobject_cast<ui::OptionalDateEdit*>(d->parentWidget());
        QWidget* pole = opcja ? static_cast<QWidget*>(opcja) : d;
        odslon(*pole);
        if (!pole->isVisible() || !pole->isEnabled())
            continue;
        if (opcja && !opcja->hasDate())
            opcja->checkBox()->click(); // the clerk ticks it first
        maDate = true;
        testsupport::kliknijSekcje(*d, QDateTimeEdit::YearSection);
        QTest::keyClicks(QApplication::focusWidget(), rok);
        if (tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        break;
    }
    if (maDate) {
        zostaw(*w, jak);
        EXPECT_FALSE(w->isVisible()) << odpowiedzi.asked.join(QLatin1Char('\n')).toStdString();
    }
    w.reset();
    return {zawartoscBazy(t.kontekst().db()), odpowiedzi.asked};
}

// A short run of digits typed into a date picker and left open (a year after a click on the
// year), then the window left `jak`: the window stores the typed date, or asks its question,
// exactly as when Tab ended the run first. The window is left after Tab with one year, then
// opened again and left without Tab with another; the database must then differ only by
// that year, and the same questions must have been asked.
void KlawiszeOkien::sprawdzWyjscie(Wyjscie jak)
{
    const Okno& o = GetParam();
    if (const auto it = RekordyZDatami.find(o.nazwa); it != RekordyZDatami.end()) {
        ctx.db().exec(QString::fromLatin1(it->second));
        for (db::Recordset* r : {&ctx.rs.rsPRACDP, &ctx.rs.rsPRACPR})
            if (r->isOpen())
                r->requery();
    }
    const QStringList przed = zawartoscBazy(ctx.db());
    const QString poTab = QStringLiteral("2011");
    const QString otwarty = QStringLiteral("2012");
    bool maDate = false;
    const Slad wzor = wpiszRokIZostaw(*this, o, poTab, true, jak, maDate);
    if (!maDate)
        return;
    if (!BezZapisuDaty.contains(QString::fromLatin1(o.nazwa)))
        EXPECT_TRUE(wzor.baza != przed || !wzor.pytania.isEmpty()) << "leaving after Tab stored nothing";
    const Slad slad = wpiszRokIZostaw(*this, o, otwarty, false, jak, maDate);
    EXPECT_EQ(wzor.pytania, slad.pytania);
    QStringList oczekiwana = wzor.baza;
    oczekiwana.replaceInStrings(QRegularExpression(QStringLiteral("\\b%1\\b").arg(poTab)), otwarty);
    EXPECT_EQ(oczekiwana, slad.baza);
}

TEST_P(KlawiszeOkien, ARunLeftOpenIsTakenAsAfterTabWhenTheCloseBoxClosesTheWindow)
{
    sprawdzWyjscie(Wyjscie::KrzyzykOkna);
}

TEST_P(KlawiszeOkien, ARunLeftOpenIsTakenAsAfterTabWhenCloseClosesTheWindow) { sprawdzWyjscie(Wyjscie::Close); }

TEST_P(KlawiszeOkien, ARunLeftOpenIsTakenAsAfterTabWhenTheProgramQuitsWithTheWindowOpen)
{
    sprawdzWyjscie(Wyjscie::KoniecProgramu);
}

// Counts the focus events that reach the boxes of a window past the application's filter,
// i.e. that would reach their entry and leave rules.
class LicznikFokusu : public QObject {
public:
    void sledz(QWidget& okno)
    {
        for (QWidget* p : okno.findChildren<QWidget*>())
            p->installEventFilter(this);
    }
    QStringList pola;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            pola << o->objectName() + (e->type() == QEvent::FocusIn ? QStringLiteral(" in") : QStringLiteral(" out"));
        return false;
    }
};

// The window's first box the clerk can type into, given the focus and changed.
QWidget* zmienPierwsze(QDialog& w)
{
    for (QLineEdit* p : pola(w)) {
        if (!p->isEnabled() || p->isReadOnly() || !p->isVisibleTo(&w))
            continue;
        p->setFocus(Qt::TabFocusReason);
        p->setText(p->text() + QStringLiteral("1"));
        return p;
    }
    for (QDateEdit* d : w.findChildren<QDateEdit*>())
        if (d->isEnabled() && d->isVisibleTo(&w)) {
            d->setFocus(Qt::TabFocusReason);
            d->setDate(d->date().addDays(1));
            return d;
        }
    return nullptr;
}

// A window shown but never activated, with the focus in a box the program changed, closed
// (its closing rule runs) or destroyed as it is: no focus event reaches any of its boxes, so
// no entry or leave rule runs on it, and nothing crashes.
TEST_P(KlawiszeOkien, AWindowNeverActivatedClosesAndIsDestroyedWithoutItsBoxesRules)
{
    const Okno& o = GetParam();
    ui::AnsweringDialogs odpowiedzi(ui::Answer::Yes);
    ui::Dialogs* przed = std::exchange(ctx.dialogs, &odpowiedzi);
    const auto zwroc = qScopeGuard([&] { ctx.dialogs = przed; });
    for (bool zamknij : {true, false}) {
        SCOPED_TRACE(zamknij ? "closed" : "destroyed");
        LicznikFokusu licznik;
        bool otwarte = false; // the window's closing rule kept it open (a date it refuses)
        {
            auto w = o.utworz(*this);
            w->show(); // the window system activates it only when the event loop runs
            zmienPierwsze(*w);
            if (w->isActiveWindow())
                return; // the start-up picture brings itself up at once
            licznik.sledz(*w);
            if (zamknij) {
                w->close();
                otwarte = w->isVisible();
                QCoreApplication::processEvents(); // the activation, come too late
            }
        }
        QCoreApplication::processEvents();
        if (!otwarte)
            EXPECT_EQ(QStringList(), licznik.pola);
    }
}

// An active window with the focus in a changed box and another window above it (a window it
// opened, its child) with the focus in a box too, destroyed together: no focus event reaches
// a box of either while they are torn down.
TEST_P(KlawiszeOkien, AWindowDestroyedWithAWindowAboveItRunsNoRuleOfItsBoxes)
{
    const Okno& o = GetParam();
    ui::AnsweringDialogs odpowiedzi(ui::Answer::Yes);
    ui::Dialogs* przed = std::exchange(ctx.dialogs, &odpowiedzi);
    const auto zwroc = qScopeGuard([&] { ctx.dialogs = przed; });
    LicznikFokusu licznik;
    {
        auto w = o.utworz(*this);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        zmienPierwsze(*w);
        QCoreApplication::processEvents();
        auto* nad = new QDialog(w.get());
        auto* pole = new QLineEdit(nad);
        pole->setObjectName(QStringLiteral("nad"));
        nad->show();
        nad->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nad));
        pole->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pole->hasFocus(); })); // on X the focus comes later
        licznik.sledz(*w);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringList(), licznik.pola);
}

// The boxes of several lines with a length limit, by window.
const std::map<std::string, std::vector<std::pair<const char*, int>>> Ograniczone{
    {"frmUmoP", {{"txtInneWarunki", 200}, {"txtNazwaFirmy", 200}}},
    {"frmListaPIT4", {{"txtUS", 130}, {"txtWyjasnienie", 560}}},
    {"frmUZL", {{"txtZlecenie", 100}}},
    {"frmUOD", {{"txtPrzedmiot", 100}, {"txtPowierzono", 50}}},
    {"frmHON", {{"txtPrzedmiot", 100}}},
    {"frmMCS", {{"txtSzczegoly", 140}}},
};

// Each limited box of the window, enabled, its page shown and the box focused, handed to
// `sprawdz` with its limit.
void kazdeOgraniczone(QDialog& w, const std::vector<std::pair<const char*, int>>& pola,
                      const std::function<void(QPlainTextEdit*, int)>& sprawdz)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const auto& [nazwa, maks] : pola) {
        SCOPED_TRACE(nazwa);
        auto* p = w.findChild<QPlainTextEdit*>(QString::fromLatin1(nazwa));
        ASSERT_NE(nullptr, p);
        for (QWidget* x = p; x && x != &w; x = x->parentWidget())
            x->setEnabled(true);
        odslon(*p);
        p->setFocus();
        QCoreApplication::processEvents();
        sprawdz(p, maks);
    }
    w.hide();
}

// A limited box takes no more than fits, from keys and pastes alike, and never cuts what it
// holds: typing into the middle of a full box, a paste at the start of a nearly full one,
// typing over a selection, and a text the window shows that is longer than the limit.
TEST_P(KlawiszeOkien, ALimitedBoxRefusesWhatDoesNotFitAndCutsNothing)
{
    const Okno& o = GetParam();
    const auto it = Ograniczone.find(o.nazwa);
    if (it == Ograniczone.end())
        return;
    auto w = o.utworz(*this);
    kazdeOgraniczone(*w, it->second, [](QPlainTextEdit* p, int maks) {
        const auto ustaw = [p](const QString& tekst, int od, int doZnaku) {
            p->setPlainText(tekst); // as the window shows a stored text
            QTextCursor k = p->textCursor();
            k.setPosition(od);
            k.setPosition(doZnaku, QTextCursor::KeepAnchor);
            p->setTextCursor(k);
        };
        const QString pelny = QString(maks, QLatin1Char('a'));
        ustaw(pelny, 2, 2);
        QTest::keyClicks(p, QStringLiteral("X"));
        EXPECT_EQ(pelny, p->toPlainText());
        EXPECT_EQ(2, p->textCursor().position());

        ustaw(QString(maks - 2, QLatin1Char('b')), 0, 0);
        QApplication::clipboard()->setText(QStringLiteral("PASTE"));
        QTest::keySequence(p, QKeySequence::Paste);
        EXPECT_EQ(QStringLiteral("PA") + QString(maks - 2, QLatin1Char('b')), p->toPlainText());
        EXPECT_EQ(2, p->textCursor().position());

        ustaw(pelny, 1, 4);
        QTest::keyClicks(p, QStringLiteral("xyzw"));
        EXPECT_EQ(QStringLiteral("axyz") + QString(maks - 4, QLatin1Char('a')), p->toPlainText());

        const QString dlugi = QString(maks + 20, QLatin1Char('d'));
        ustaw(dlugi, 5, 5);
        EXPECT_EQ(dlugi, p->toPlainText());
        QTest::keyClicks(p, QStringLiteral("e"));
        EXPECT_EQ(dlugi, p->toPlainText());
    });
}

// The limited boxes of a window, by name, with their limits.
std::vector<std::pair<std::string, int>> ograniczoneOkna(QDialog& w)
{
    std::vector<std::pair<std::string, int>> wynik;
    for (QPlainTextEdit* p : w.findChildren<QPlainTextEdit*>())
        if (auto* o = p->findChild<QObject*>(QStringLiteral("OgranicznikDlugosci"), Qt::FindDirectChildrenOnly))
            wynik.emplace_back(p->objectName().toStdString(), o->property("maks").toInt());
    std::sort(wynik.begin(), wynik.end());
    return wynik;
}

// Undo, redo, Delete, pastes and refused keys in every limited box, as random edits (seeded,
// so a failure repeats), each box compared with a twin without the limit that is given only
// what the box took: from empty, nearly full, and holding a stored text longer than the limit.
// A refused step raises no change signal, so the window counts no change for it.
TEST_P(KlawiszeOkien, ALimitedBoxEditsAndUndoesAsATwinWithoutTheLimit)
{
    const Okno& o = GetParam();
    auto w = o.utworz(*this);
    const auto it = Ograniczone.find(o.nazwa);
    std::vector<std::pair<std::string, int>> wTabeli;
    if (it != Ograniczone.end())
        for (const auto& [nazwa, maks] : it->second)
            wTabeli.emplace_back(nazwa, maks);
    std::sort(wTabeli.begin(), wTabeli.end());
    EXPECT_EQ(wTabeli, ograniczoneOkna(*w)) << "limited boxes with no row in the table";
    if (it == Ograniczone.end())
        return;
    kazdeOgraniczone(*w, it->second, [](QPlainTextEdit* p, int maks) {
        const QString starty[] = {QString(), QString(maks - 3, QLatin1Char('b')),
                                  QStringLiteral("zapisany ") + QString(maks + 11, QLatin1Char('d'))};
        unsigned ziarno = unsigned(maks);
        for (const QString& start : starty)
            for (int i = 0; i < 2; ++i) {
                QPlainTextEdit blizniak;
                p->setPlainText(start); // as the window shows a stored text
                blizniak.setPlainText(start);
                testsupport::edytujZBlizniakiem(*p, maks, blizniak, ++ziarno, 150);
            }
    });
}

// The amounts' tab of a contract register: opened, it gives the focus to the gross amount,
// whose "0,00" the clerk's first click selects, so what is typed replaces it.
TEST_P(KlawiszeOkien, TheAmountOfATabJustOpenedTakesWhatIsTypedAfterAClick)
{
    const Okno& o = GetParam();
    if (!Odblokowane.contains(QString::fromLatin1(o.nazwa)))
        return;
    auto w = o.utworz(*this);
    for (QWidget* x : w->findChildren<QWidget*>())
        x->setEnabled(true);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* zakladki = w->findChild<QTabWidget*>();
    ASSERT_NE(nullptr, zakladki);
    auto* brutto = w->findChild<QLineEdit*>(QStringLiteral("txtBrutto"));
    ASSERT_NE(nullptr, brutto);
    {
        const QSignalBlocker cicho(brutto);
        brutto->setText(QStringLiteral("0,00"));
    }
    const int strona = [&] {
        for (int i = 0; i < zakladki->count(); ++i)
            if (zakladki->widget(i)->isAncestorOf(brutto))
                return i;
        return -1;
    }();
    ASSERT_GE(strona, 0);
    if (zakladki->count() > 1) {
        zakladki->setCurrentIndex(strona);
        brutto->setFocus(Qt::OtherFocusReason); // the page's box last focused
        zakladki->setCurrentIndex(strona == 0 ? 1 : 0);
        for (QLineEdit* p : pola(*w))
            if (p->isVisible() && p->isEnabled()) {
                p->setFocus(Qt::OtherFocusReason);
                break;
            }
        zakladki->setCurrentIndex(strona); // the tab opened: the focus goes back to the gross amount
    } else {
        brutto->setFocus(Qt::OtherFocusReason);
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(brutto->hasFocus());
    QTest::mouseClick(brutto, Qt::LeftButton, Qt::NoModifier, QPoint(3, brutto->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(brutto, QStringLiteral("1000,00"));
    EXPECT_EQ(QStringLiteral("1000,00"), brutto->text());
    w->hide();
}

// Every one-line box keeps Qt's own maxLength at its default (QLineEdit::setText would cut a
// stored value at it); a box the program limits refuses a letter once it is full.
TEST_P(KlawiszeOkien, EveryOneLineBoxKeepsQtsDefaultLengthAndItsLimitHolds)
{
    const Okno& o = GetParam();
    auto w = o.utworz(*this);
    w->show();
    const int domyslna = QLineEdit().maxLength();
    for (QLineEdit* p : w->findChildren<QLineEdit*>()) {
        const QString nazwa = p->objectName();
        SCOPED_TRACE(nazwa.toStdString());
        EXPECT_EQ(domyslna, p->maxLength());
        const int maks = ui::DlugoscPola(*p);
        if (maks == 0 || p->isReadOnly())
            continue;
        for (QWidget* x = p; x && x != w.get(); x = x->parentWidget())
            x->setEnabled(true);
        const QSignalBlocker cicho(p); // the probe's text and key, not an edit of the record
        const QString pelny(maks, QLatin1Char('1'));
        p->setText(pelny);
        p->setCursorPosition(maks);
        QTest::keyClick(p, Qt::Key_1, Qt::NoModifier);
        EXPECT_EQ(pelny, p->text());
    }
    w->hide();
}

// A stored value longer than its box, by window: it is shown whole and, when the clerk changes
// another box of the record and leaves by the window's button, stored back unchanged.
// The windows of the table of keys without a row here:
// - nothing stored shown in a limited box: frmLogowanie, frmHaslo, frmLogNowy (typed anew),
//   frmAbout, frmSplash, frmPomoc, frmInform, frmAktuaLog, PreviewDialog (nothing to edit);
// - choosers and questions that store nothing: frmData, frmDzial, frmInputData, frmInputNumer,
//   frmPath, frmSymboleList, frmWybPr, frmZakresMies, frmFind, frmNowyPrc, frmListaPIT4Nowy,
//   frmListaDRAIn, frmMCS, frmPIT8BAnaliza, frmUZLData;
// - no limited one-line box: frmPlace, frmNadg, frmWykazPodstaw, frmWykazPodstawL4,
//   frmNrSkladnikaURL, frmKartaEw, frmTrDoPr, frmSort, frmWybKonta, frmStaleProgramu;
// - limited boxes only for texts the program formats within the limit: frmPlaceLista (its
//   amounts and dates), frmWydrukiZUS (its codes, one digit each of a stored word);
// - frmPIT11: its first page reaches the stored record only with an income edit or a printout,
//   not by leaving.
struct DlugaWartosc {
    const char* pole;    // the box
    int maks;            // its limit
    const char* zapis;   // stores the value (bound as ?)
    db::Value wartosc;   // the stored value, limit + 5 letters as the box shows it
    QString pokazana;    // what the box shows
    const char* odczyt;  // reads it back
    const char* inne;    // the box the clerk changes
    const char* wyjscie; // the button that leaves
    // what the clerk types into the other box
    const char* wpis = "Nowe";
    // the question leaving asks, answered Yes (none: leaving stores without one)
    const char* pytanie = nullptr;
    // a statement run before the value is stored (none: the fixture's data suffice)
    const char* przygotowanie = nullptr;
};

// A tax office's name, 135 letters, as a tax form's box of 130 takes it from the office.
const QString UrzadPIT =
    QString::fromUtf8("Pierwszy Urząd Skarbowy Łódź-Bałuty, ul. Pomorska 6, 91-416 Łódź, obsługujący "
                      "podatników z dzielnic Bałuty i Widzew, Dział PIT i VAT-7.");

const std::map<std::string, DlugaWartosc> DlugieWartosci{
    {"frmLogLista",
     {"Text2", 30, "INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES (?, 'x', 1)",
      db::Value(QString::fromUtf8("Kierownik działu kadr i płac - Łódź")),
      QString::fromUtf8("Kierownik działu kadr i płac - Łódź"),
      "SELECT Nazwa FROM UZYTKOWNICY WHERE Typ = 1 AND haslo <> 'x'", "Text3", "cmdZamknij", "Nowe1234"}},
    {"frmUS",
     {"txtNazwa", 20, "INSERT INTO US (US_ID, Nazwa) VALUES (1, ?)",
      db::Value(QString::fromUtf8("Drugi Urząd Skarbowy w Łodzi")), QString::fromUtf8("Drugi Urząd Skarbowy w Łodzi"),
      "SELECT Nazwa FROM US WHERE US_ID = 1", "txtMiasto", "cmdPowrot"}},
    {"frmMPRACY",
     {"txtMiasto", 26, "INSERT INTO M_PRACY (MP_ID, Nazwa, miasto) VALUES (1, 'Biuro', ?)",
      db::Value(QString::fromUtf8("Konstantynów Łódzki, os. Zachód")),
      QString::fromUtf8("Konstantynów Łódzki, os. Zachód"), "SELECT miasto FROM M_PRACY WHERE MP_ID = 1", "txtUlica",
      "cmdPowrot"}},
    {"frmKonta",
     {"txtSkrot", 10, "INSERT INTO KONTA (Nr, skrot, Nazwa) VALUES (1, ?, 'Bank')",
      db::Value(QString::fromUtf8("PKO BP Łódź III")), QString::fromUtf8("PKO BP Łódź III"),
      "SELECT skrot FROM KONTA WHERE Nr = 1", "txtNazwa", "cmdPowrot"}},
    {"frmRejUrl",
     {"txtKodZUS", 3, "UPDATE URL SET KodZUS = ? WHERE prc_id = 7", db::Value("12345678"), QStringLiteral("12345678"),
      "SELECT KodZUS FROM URL WHERE prc_id = 7", "txtKodswp", "cmdPowrot"}},
    {"frmRejZwoln",
     {"txtNumer", 7, "UPDATE ZW SET l4_nr = ? WHERE prc_id = 7", db::Value("123456789012"),
      QStringLiteral("123456789012"), "SELECT l4_nr FROM ZW WHERE prc_id = 7", "txtKodswp", "cmdPowrot"}},
    {"frmPrac",
     {"txt_1_nazwisko", 20, "UPDATE PRACDP SET Naz = ? WHERE PRC_ID = 7",
      db::Value(QString::fromUtf8("Kowalska-Wiśniewska-Nowak")), QString::fromUtf8("Kowalska-Wiśniewska-Nowak"),
      "SELECT Naz FROM PRACDP WHERE PRC_ID = 7", "txt_1_nazwrod", "cmdAnuluj"}},
    {"frmListaPIT4",
     {"txtSumaWyplat_0", 14, "INSERT INTO PIT4 (Rok, Mies, id_dekl, kup_1) VALUES (2002, 2, 1, ?)",
      db::Value(Currency::fromUnits(-100000000000000)), QString(), "SELECT kup_1 FROM PIT4 WHERE id_dekl = 1",
      "txtImie", "cmdPowrot"}},
    {"frmRodzina",
     {"txtNazwisko", 20, "INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie) VALUES (7, 1, ?, 'Anna')",
      db::Value(QString::fromUtf8("Kowalska-Wiśniewska-Nowak")), QString::fromUtf8("Kowalska-Wiśniewska-Nowak"),
      "SELECT Naz FROM RODZINA WHERE PRC_ID = 7 AND ROD_ID = 1", "txtImie", "cmdPowrot"}},
    {"frmUmoP",
     {"txtNazwisko", 20, "INSERT INTO UMOP (prc_id, um_id, Imie_1, Naz) VALUES (7, 1, 'Jan', ?)",
      db::Value(QString::fromUtf8("Kowalska-Wiśniewska-Nowak")), QString::fromUtf8("Kowalska-Wiśniewska-Nowak"),
      "SELECT Naz FROM UMOP WHERE prc_id = 7 AND um_id = 1", "txtZawodWyk", "cmdPowrot"}},
    {"frmSkladnikiPlac",
     {"txtNazwa_1", 20, "UPDATE SZ_PL SET naz_sk = ? WHERE NR = 1",
      db::Value(QString::fromUtf8("Dodatek stażowy, lata 1-5")), QString::fromUtf8("Dodatek stażowy, lata 1-5"),
      "SELECT naz_sk FROM SZ_PL WHERE NR = 1", "txtNazwa_2", "Command1", "Nowe", "Czy zapisać wprowadzone zmiany?"}},
    {"frmDniWolne",
     {"txtOpis_1", 20, "INSERT INTO KALENDARZ (Rok, Mies, PrcId, Dz1, Dz2, Opis1) VALUES (2002, 2, 0, 0, 0, ?)",
      db::Value(QString::fromUtf8("Dzień wolny za 3 V sobota")), QString::fromUtf8("Dzień wolny za 3 V sobota"),
      "SELECT Opis1 FROM KALENDARZ WHERE PrcId = 0", "txtOpis_2", "Command1"}},
    {"frmDniWolnePr",
     {"txtOpis_1", 20, "INSERT INTO KALENDARZ (Rok, Mies, PrcId, Dz1, Dz2, Opis1) VALUES (2002, 2, 7, 0, 0, ?)",
      db::Value(QString::fromUtf8("Dzień wolny za 3 V sobota")), QString::fromUtf8("Dzień wolny za 3 V sobota"),
      "SELECT Opis1 FROM KALENDARZ WHERE PrcId = 7", "txtOpis_2", "Command1"}},
    {"frmPIT40",
     {"txtUS", 130, "INSERT INTO US (US_ID, Nazwa) VALUES (1, ?)", db::Value(UrzadPIT), UrzadPIT,
      "SELECT us FROM PIT40", "txtPrzychod_0", "cmdPowrot", "100", nullptr,
      "UPDATE PRACPR SET us_id = 1 WHERE PRC_ID = 7"}},
    {"frmPIT8B",
     {"txtUS", 130, "INSERT INTO US (US_ID, Nazwa) VALUES (1, ?)", db::Value(UrzadPIT), UrzadPIT,
      "SELECT adresus FROM PIT8B", "txtImie", "Command1", "Nowe", nullptr,
      "UPDATE PRACPR SET us_id = 1 WHERE PRC_ID = 7"}},
    {"frmListaDRA",
     {"txtEM_UB", 9, "INSERT INTO ZUS (ROKMIES, ID_DEKL, dzial, kedu, Feprc) VALUES ('200202', '01', 'Biuro', 'T', ?)",
      db::Value(Currency::fromUnits(12345678901200)), QString(), "SELECT Feprc FROM ZUS WHERE ROKMIES = '200202'",
      "txtEM_PL", "cmdPowrot", "5"}},
    {"frmUZL",
     {"txtNrUm", 10, "INSERT INTO UZL (UZLID, prc_id, Naz, uzl_nr) VALUES (1, 7, 'Kowalski', ?)",
      db::Value("UZL/2002/02/001"), QStringLiteral("UZL/2002/02/001"), "SELECT uzl_nr FROM UZL WHERE UZLID = 1",
      "txtMCSW", "cmdPowrot", "T"}},
    {"frmUOD",
     {"txtNrUm", 10, "INSERT INTO UOD (UODID, prc_id, Naz, uod_nr) VALUES (1, 7, 'Kowalski', ?)",
      db::Value("UOD/2002/02/001"), QStringLiteral("UOD/2002/02/001"), "SELECT uod_nr FROM UOD WHERE UODID = 1",
      "txtOsoba1", "cmdPowrot"}},
    {"frmHON",
     {"txtNrHon", 10, "INSERT INTO HON (HONID, prc_id, Naz, hon_nr) VALUES (1, 7, 'Kowalski', ?)",
      db::Value("HON/2002/02/001"), QStringLiteral("HON/2002/02/001"), "SELECT hon_nr FROM HON WHERE HONID = 1",
      "txtBrutto", "cmdPowrot", "100"}},
};

TEST_P(KlawiszeOkien, AStoredValueLongerThanItsBoxIsStoredBackUnchanged)
{
    const Okno& o = GetParam();
    const auto it = DlugieWartosci.find(o.nazwa);
    if (it == DlugieWartosci.end())
        return;
    const DlugaWartosc& d = it->second;
    if (d.przygotowanie)
        ctx.db().exec(QString::fromLatin1(d.przygotowanie));
    ctx.db().exec(QString::fromLatin1(d.zapis), {d.wartosc});
    // the recordsets opened at the start (the employees', the payroll components', the users')
    // read what has been written since
    for (db::Recordset* r : {&ctx.rs.rsPRACDP, &ctx.rs.rsPRACSK, &ctx.rs.rsPRACINF, &ctx.rs.rsPRACPR, &ctx.rs.rsPRACZUS,
                             &ctx.rs.rsSZ_PL, &ctx.de().rsUZYTKOWNICY})
        if (r->isOpen())
            r->requery();
    auto w = o.utworz(*this);
    w->show();
    // active, as the clerk's window is: the click on the button takes the focus from the box
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* pole = w->findChild<QLineEdit*>(QString::fromLatin1(d.pole));
    ASSERT_NE(nullptr, pole);
    EXPECT_EQ(d.maks, ui::DlugoscPola(*pole));
    if (!d.pokazana.isEmpty())
        EXPECT_EQ(d.pokazana, pole->text());
    EXPECT_GE(pole->text().size(), d.maks + 4) << pole->text().toStdString();
    auto* inne = w->findChild<QLineEdit*>(QString::fromLatin1(d.inne));
    ASSERT_NE(nullptr, inne);
    odslon(*inne);
    inne->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(inne, QString::fromLatin1(d.wpis));
    if (d.pytanie)
        dialogs.expectQuestion(QString::fromUtf8(d.pytanie), true);
    QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(d.wyjscie)), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d.wartosc, ctx.db().scalar(QString::fromLatin1(d.odczyt)));
}

// The lists and grids of a window whose items the clerk can type into (an item the view
// opens an editor on): only the overtime grid's cells. The editor open in such a cell is left,
// as a box is, before the window closes or a button's key acts (ui/ZamykanieOkien.h), which
// the closing tables of every window (ZapisPrzyWyjsciuTest) try on the grid; another window
// given such a view gets the same rows there. The drop-down lists of combo boxes and the
// headers of grids are no window's lists. The overtime grid shows employee 7's month row of a list of January.
TEST_P(KlawiszeOkien, OnlyTheOvertimeGridHasItemsTheClerkTypesInto)
{
    const Okno& o = GetParam();
    ASSERT_EQ(payroll::WynikListyNadgodzin::Utworzono,
              payroll::UtworzListeNadgodzin(ctx.db(), 2002, 1, payroll::WzoryZUstawien(ctx.wzory.teksty())));
    ASSERT_EQ(payroll::WynikOsobyNadgodzin::Dodano, payroll::DodajOsobeNadgodzin(ctx.db(), 2002, 1, 7, false));
    auto w = o.utworz(*this);
    w->show();
    QStringList edytowalne;
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
        bool wListeRozwijanej = false;
        for (QWidget* p = v->parentWidget(); p && p != w.get(); p = p->parentWidget())
            wListeRozwijanej |= qobject_cast<QComboBox*>(p) != nullptr;
        if (wListeRozwijanej || qobject_cast<QHeaderView*>(v) || !v->model())
            continue;
        // every item, the children of a tree's items too
        std::vector<QModelIndex> rodzice{QModelIndex()};
        bool edytor = false;
        while (!rodzice.empty() && !edytor) {
            const QModelIndex r = rodzice.back();
            rodzice.pop_back();
            for (int i = 0; i < v->model()->rowCount(r) && !edytor; ++i)
                for (int k = 0; k < v->model()->columnCount(r) && !edytor; ++k) {
                    const QModelIndex x = v->model()->index(i, k, r);
                    edytor = (v->model()->flags(x) & Qt::ItemIsEditable)
                             && v->editTriggers() != QAbstractItemView::NoEditTriggers;
                    if (k == 0 && v->model()->hasChildren(x))
                        rodzice.push_back(x);
                }
        }
        if (edytor)
            edytowalne << v->objectName();
    }
    EXPECT_EQ(std::string(o.nazwa) == "frmNadg" ? QStringList{QStringLiteral("DataGrid1")} : QStringList(), edytowalne);
    w->hide();
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, KlawiszeOkien, ::testing::ValuesIn(okna()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// The dialog classes of the program's sources, read from the files: the classes derived from
// QDialog, directly or through another such class. `bazy` gets those another one derives from.
QSet<QString> klasyOkien(const QString& zrodla, QSet<QString>& bazy)
{
    static const QRegularExpression klasa(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)"));
    static const QRegularExpression dostep(QStringLiteral(R"(\b(?:public|protected|private|virtual)\b)"));
    QHash<QString, QStringList> bazyKlas;
    QDirIterator pliki(zrodla, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (pliki.hasNext()) {
        QFile f(pliki.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString tekst = QString::fromUtf8(f.readAll());
        for (auto m = klasa.globalMatch(tekst); m.hasNext();) {
            const auto k = m.next();
            for (QString b : k.captured(2).split(QLatin1Char(','))) {
                b = b.remove(dostep).trimmed();
                bazyKlas[k.captured(1)] << b.mid(b.lastIndexOf(QLatin1Char(':')) + 1);
            }
        }
    }
    QSet<QString> dialogi;
    for (bool dalej = true; dalej;) {
        dalej = false;
        for (auto it = bazyKlas.cbegin(); it != bazyKlas.cend(); ++it)
            for (const QString& b : it.value())
                if (!dialogi.contains(it.key()) && (b == QLatin1String("QDialog") || dialogi.contains(b))) {
                    dialogi.insert(it.key());
                    dalej = true;
                }
    }
    for (const QString& k : dialogi)
        for (const QString& b : bazyKlas.value(k))
            if (dialogi.contains(b))
                bazy.insert(b);
    return dialogi;
}

// Every dialog class of the sources that is made as a window (not only a base of others) has
// its row in the table above, so its Esc, Enter and focus rules are probed; a new window
// without a row fails here.
TEST(KazdaKlasaOkna, HasItsRowInTheTableOfKeys)
{
    QSet<QString> bazy;
    const QSet<QString> klasy = klasyOkien(QStringLiteral(MORWIK_SOURCE_DIR), bazy);
    QSet<QString> wTabeli;
    for (const Okno& o : okna())
        wTabeli.insert(QString::fromLatin1(o.nazwa));
    // the bases are probed through the windows made from them
    for (const char* b :
         {"OknoDialogu", "DialogZeSprawdzeniem", "OknoRejestru", "OknoUmow", "OknoSlownika", "OknoKalendarza"})
        EXPECT_TRUE(bazy.contains(QString::fromLatin1(b))) << b;
    const QSet<QString> tworzone = klasy - bazy;
    const auto nazwy = [](const QSet<QString>& z) {
        QStringList l(z.begin(), z.end());
        l.sort();
        return l.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ("", nazwy(tworzone - wTabeli)) << "dialog classes with no row";
    EXPECT_EQ("", nazwy(wTabeli - tworzone)) << "rows with no dialog class";
}

// No form or code sets Qt's own maxLength on a one-line box: a box's limit is the
// program's (ui::DlugoscPola), which never cuts what the program shows.
TEST(KazdePoleJednowierszowe, NoFormOrCodeSetsQtsMaxLength)
{
    QStringList zle;
    QDirIterator pliki(QStringLiteral(MORWIK_SOURCE_DIR),
                       {QStringLiteral("*.ui"), QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int limity = 0;
    while (pliki.hasNext()) {
        QFile f(pliki.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(f.readAll());
        if (tekst.contains(QLatin1String("name=\"maxLength\"")) || tekst.contains(QLatin1String("setMaxLength(")))
            zle << f.fileName();
        limity += int(tekst.count(QLatin1String("name=\"dlugosc\"")));
    }
    EXPECT_EQ(QStringList(), zle);
    EXPECT_EQ(399, limity); // the forms' limits, as many as the forms have limited boxes
}

} // namespace
