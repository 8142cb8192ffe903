// Two copies of the program on one database file, each with its own connection, start
// recordsets and windows: desk A and desk B. One row per window that saves or adds, over
// the same record read at both desks:
//   (a) each desk changes another box: both changes are stored, no box;
//   (b) both change the same box: desk B's save is refused once, in one box naming the
//       record, the field by a label the window shows and the value the file holds now;
//       desk B's window stays on the record showing its own typing and desk A's other box,
//       and saving again stores desk B's boxes beside desk A's other change;
//   (c) desk B changes nothing (or types into a box and back): no box, and no value desk A
//       stored changes;
//   (d) desk B deletes the record desk A changed: refused in a box that says what to do for
//       a deletion, the record stays and desk B's window shows it as the file holds it;
//   (e) both desks press "&Nowy" at once, each with what its own reading proposes: both
//       records are stored, or the later desk is told in the window's own words and lists
//       the other desk's record (a batch passes over the other desk's records without a
//       message); no box shows SQLite's text;
//   (f) for every box the window declares computed from others (ui::PolaOkna::wyliczane),
//       each desk changes and leaves another of its inputs: no box, and the computed boxes
//       hold what one desk doing both in either order stores;
//   (g) desk A removes a record desk B's list shows, and desk B clicks it: desk B reads one
//       sentence naming it (the window's own words where it has them), its window never
//       shows it, its list is read again and closing asks nothing and stores nothing.
// A yearly tax form's working record is each desk's own instead: both desks change boxes of
// the form read from the same file, in either order, and each stores, shows and computes
// only its own, never meeting the other's; the file's table keeps what it held.
// Every refusal's box names its fields only by texts the window shows (its labels, frames'
// titles, check boxes' and options' texts, accessible names, list and grid headers).
// The file has the unique keys the set-up tool gives the month register, the calendars, the
// accounts and the components.
#include "MainFixture.h"
#include "app/FullSchema.h"
#include "support/DrukarkaTestowa.h"
#include "support/EtykietyOkna.h"
#include "support/InEventLoop.h"

#include "absences/ui/frmRejUrl.h"
#include "absences/ui/frmRejZwoln.h"
#include "app/Hasla.h"
#include "app/Sekwencje.h"
#include "app/StartRecordsets.h"
#include "app/Uzytkownicy.h"
#include "app/frmLogLista.h"
#include "config/Wzory.h"
#include "config/modKonfig.h"
#include "config/ui/frmStaleProgramu.h"
#include "contracts/ui/frmHON.h"
#include "contracts/ui/frmUOD.h"
#include "contracts/ui/frmUZL.h"
#include "core/OdmowaZapisu.h"
#include "core/UslugiDruku.h"
#include "db/Database.h"
#include "employees/NowyPracownik.h"
#include "employees/ui/frmPrac.h"
#include "hrdocs/ui/frmRodzina.h"
#include "hrdocs/ui/frmUmoP.h"
#include "payroll/RejestrPlac.h"
#include "payroll/nadg/Nadgodziny.h"
#include "payroll/ui/frmNadg.h"
#include "payroll/ui/frmPlace.h"
#include "payroll/ui/frmPlaceLista.h"
#include "payroll/ui/frmSkladnikiPlac.h"
#include "refdata/KalendarzDane.h"
#include "refdata/ui/frmDniWolne.h"
#include "refdata/ui/frmDniWolnePr.h"
#include "refdata/ui/frmKonta.h"
#include "refdata/ui/frmMPRACY.h"
#include "refdata/ui/WyborKonta.h"
#include "refdata/ui/frmUS.h"
#include "support/TanieHasla.h"
#include "support/WindowTest.h"
#include "tax/Pit11.h"
#include "tax/Pit40.h"
#include "tax/Pit8B.h"
#include "tax/RekordFormularza.h"
#include "tax/ui/frmListaPIT4.h"
#include "tax/ui/frmPIT11.h"
#include "tax/ui/frmPIT40.h"
#include "tax/ui/frmPIT8B.h"
#include "ui/PolaOkna.h"
#include "zus/kedu/EksportKEDU.h"
#include "zus/ui/frmListaDRA.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

namespace wt = windowtest;
using testmain::pracownik;

// A desk's scripted dialogs; `wTrakcie` set, another desk's step `krok` runs once while the
// box, the input box or the window of that text, prompt or name is shown, before it is
// answered.
class DialogiStanowiska : public testsupport::GTestDialogs {
public:
    QString wTrakcie;
    std::function<void()> krok;

    ui::Answer message(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override
    {
        przy(text);
        return GTestDialogs::message(text, icon, buttons, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        przy(prompt);
        return GTestDialogs::inputBox(prompt, title, defaultText);
    }
    int exec(QDialog& window) override
    {
        przy(window.objectName());
        return GTestDialogs::exec(window);
    }

private:
    void przy(const QString& co)
    {
        if (krok && co == wTrakcie)
            std::exchange(krok, {})();
    }
};

// One copy of the program: its connection and report connection on the file, its start
// recordsets and settings as the start-up leaves them, its own dialogs.
struct Stanowisko {
    Stanowisko(const QString& plik, const QString& folder)
    {
        ctx.dialogs = &dialogs;
        ctx.limityHasla = testsupport::TanieHasla;
        ctx.appDir = folder;
        ctx.SciezkaBazy = plik;
        ctx.zegar.setToday(QDate(2002, 3, 15));
        ctx.Polaczenie = db::Database::openExisting(plik);
        ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
        core::OtworzStartoweRecordsety(ctx);
        ctx.de().command(QStringLiteral("KON")).openIfClosed();
        config::WczytajStale(ctx.de().rsKON, ctx.stale, folder);
        ctx.BiezacyUzytkownik = QStringLiteral("Admin");
        ctx.PrawaUzytkownika = 0;
        druk = std::make_unique<core::UslugiDruku>(ctx);
    }
    DialogiStanowiska dialogs;
    core::AppContext ctx;
    std::unique_ptr<core::UslugiDruku> druk;
    config::Wzory wzory{config::ZrodlaZmiennych{}, &dialogs};
};

using Otwarcie = std::function<std::unique_ptr<QDialog>(Stanowisko&)>;

// Desk A's step and desk B's, desk A's first or desk B's.
void poKolei(bool najpierwA, const std::function<void()>& krokA, const std::function<void()>& krokB)
{
    (najpierwA ? krokA : krokB)();
    (najpierwA ? krokB : krokA)();
}

// Every dialog scripted at the desks was shown, and no other box.
void bezKomunikatow(std::initializer_list<Stanowisko*> stanowiska)
{
    for (Stanowisko* s : stanowiska) {
        s->dialogs.verifyAllUsed();
        EXPECT_TRUE(s->dialogs.messages().isEmpty()) << s->dialogs.logText().toStdString();
    }
}

// (e): the rows the adding starts from, how a desk opens the window, the dialogs "&Nowy"
// shows (answered; `druga`: at the later desk), the button, the records added ("RODZINA
// WHERE PRC_ID = 7"), how many the window's list shows, and the later desk's message (empty:
// both stored).
struct Dodawanie {
    std::function<void(db::Database&)> dane;
    Otwarcie otworz;
    std::function<void(Stanowisko&, bool druga)> dialogi;
    const char* nowy;
    QString tabela;
    std::function<int(QDialog&)> naLiscie;
    QString komunikat;
    bool komunikatWDialogach = false; // the message comes amid the dialogs (scripted there)
    // the entry the window shows, where a refused adding keeps it shown
    std::function<QString(QDialog&)> pokazany;
    int ile = 1; // the records one desk's adding stores
    // the later desk passes over the records the other desk stored, without a message, and
    // stores none (a batch of the same employees)
    bool pomija = false;
};

// (g): the list desk B clicks, what desk A's removal deletes (the record of the entry desk B's
// window does not show), the table it deletes from, what desk B reads and the button that
// closes the window.
struct Usuniecie {
    const char* lista;
    QStringList usun;
    QString tabela;
    QString komunikat;
    const char* powrot = "cmdPowrot";
};

// One window: the rows it needs, how a desk opens it, its boxes typed into and read off the
// screen (0: changed at both desks in (b), 1: changed at desk A, 2 where `b2` is given:
// changed at desk B), how the shown record is saved (the move to another record, or "&OK"),
// and the fields as the file holds them. A window without `wpisz` only adds.
struct Okno {
    const char* nazwa;
    std::function<void(db::Database&)> dane;
    Otwarcie otworz;
    std::function<void(QDialog&, int, const QString&)> wpisz;
    std::function<QString(QDialog&, int)> naEkranie;
    std::function<void(QDialog&)> zapisz;
    std::function<QString(db::Database&, int)> wPliku;
    // the values typed: at desk A into box 0 and 1, at desk B into box 0 and 2
    QString a0, a1, b0, b2;
    // the refused record as the box names it, and the label of box 0 (empty: not checked)
    QString rekord, etykieta;
    // how box 0's value of desk A is told in the box (its text in the file)
    QString wBazie;
    bool wpisZapisuje = false;  // the typing itself stores (a cell of a grid)
    bool pokazujeDrugie = true; // box 1 shows the file's value (a password box never does)
    // the question the save asks, answered "Tak", and the one a refused save asks then,
    // answered "Nie" (the window stays open)
    QString pytanieZapisu, pytaniePoOdmowie;
    // box 0 is the one field a refusal of (b) names (a form names its line's computed income too)
    bool jednoPole = true;
    // a desk-A change of box 1 not made through the window (nullptr: typed into A's window)
    std::function<void(Stanowisko&, const QString&)> drugieWA;
    // the record the window shows, by its own account (nullptr: it shows one)
    std::function<QString(QDialog&)> pokazany;
    // (d): the question "&Usuń" asks (empty: no deletion in the table)
    QString pytanieUsuniecia;
    // The fields this window's refusals still name by a text it does not show (a pattern of
    // their names, such as a column's name) and what changes that: the check lets them
    // through until then, and fails once one of them is a text of the window (the pattern
    // goes with that change).
    QString nieWidoczne;
    const char* nieWidoczneDo = nullptr;
    // Checks that the fields the window computes from several boxes (a form's totals) are
    // their computation from the file's row once both desks stored (nullptr: none).
    std::function<void(db::Database&)> wyliczone;
    std::optional<Dodawanie> dodawanie; // (e), where the window adds
    // the record is each desk's own (a yearly form's working record): no case (a)-(c), (f)
    bool kazdeSwoje = false;
    std::optional<Usuniecie> usuniecie; // (g), where the window shows a record chosen on a list
};

void PrintTo(const Okno& o, std::ostream* os) { *os << o.nazwa; }

template <class T = QWidget>
T& c(QWidget& w, const QString& nazwa)
{
    return wt::control<T>(w, nazwa);
}

QString tekst(db::Database& d, const QString& sql) { return d.scalar(sql).toText(); }

// A box typed into: a line, a notes box.
void wpiszLinie(QWidget& w, const QString& nazwa, const QString& t) { c<QLineEdit>(w, nazwa).setText(t); }
void wpiszNotatki(QWidget& w, const QString& nazwa, const QString& t) { c<QPlainTextEdit>(w, nazwa).setPlainText(t); }

// The first item, or the last when the first is the one shown.
void inny(QTreeWidget& l)
{
    l.setCurrentItem(l.topLevelItem(l.currentItem() == l.topLevelItem(0) ? l.topLevelItemCount() - 1 : 0));
}
void inny(QListWidget& l) { l.setCurrentRow(l.currentRow() == 0 ? l.count() - 1 : 0); }

// A text box by its name: a line or a notes box.
void wpiszTekst(QWidget& w, const QString& nazwa, const QString& t)
{
    if (auto* l = w.findChild<QLineEdit*>(nazwa))
        l->setText(t);
    else
        wpiszNotatki(w, nazwa, t);
}
QString tekstPola(QWidget& w, const QString& nazwa)
{
    if (auto* l = w.findChild<QLineEdit*>(nazwa))
        return l->text();
    return c<QPlainTextEdit>(w, nazwa).toPlainText();
}

// The text boxes 0, 1 (and 2) of one record by their names.
auto polaTekstowe(QStringList nazwy)
{
    return std::pair{
        std::function<void(QDialog&, int, const QString&)>(
            [=](QDialog& w, int p, const QString& t) { wpiszTekst(w, nazwy.at(p), t); }),
        std::function<QString(QDialog&, int)>([=](QDialog& w, int p) { return tekstPola(w, nazwy.at(p)); })};
}

// The overtime formulas of a desk: one group, priced at the employee's rate.
void nadgodzinyStanowiska(core::AppContext& ctx)
{
    ctx.stale.SzczegRejNadg = false;
    ctx.stale.NazwaNGS = {QStringLiteral("50%"), QString(), QString(), QString(), QString(), QString(), QString()};
    ctx.stale.RowNG4 = {QStringLiteral("SGP"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("1"),   QStringLiteral("1"), QStringLiteral("1")};
    ctx.WczytajWzory();
}

// The hours of the first group and the remarks of a person's month row in the grid.
constexpr int KolumnaGodzin = 3;
constexpr int KolumnaUwag = payroll::ModelDniNadgodzin::Kolumny - 1;

// The passwords typed for the account "Jan": the file's told by which of them it matches.
const QStringList Hasla{QStringLiteral("tajne A"), QStringLiteral("tajne B"), QString()};

int wierszy(QTreeWidget& l) { return l.topLevelItemCount(); }
int wierszy(QListWidget& l) { return l.count(); }
template <class L>
std::function<int(QDialog&)> lista(const char* nazwa)
{
    return [nazwa](QDialog& w) { return wierszy(c<L>(w, QString::fromLatin1(nazwa))); };
}

// The number dialog of a dictionary, the number typed over the proposal.
void numer(Stanowisko& s, const QString& nr)
{
    s.dialogs.expectWindow(QStringLiteral("frmInputNumer"), [nr](QDialog& d) {
        wpiszLinie(d, QStringLiteral("txtNr"), nr);
        c<QPushButton>(d, QStringLiteral("cmdOK")).click();
    });
}
// The month dialog: month `mies` of 2002.
void miesiac2002(Stanowisko& s, int mies)
{
    s.dialogs.expectWindow(QStringLiteral("frmInputData"), [mies](QDialog& d) {
        wpiszLinie(d, QStringLiteral("txtMies"), QString::number(mies));
        wpiszLinie(d, QStringLiteral("txtRok"), QStringLiteral("2002"));
        c<QPushButton>(d, QStringLiteral("cmdDalej")).click();
    });
}
void marzec(Stanowisko& s) { miesiac2002(s, 3); }
// "Czy na pewno utworzyć nową listę ?" answered "Tak", then the month dialog: month `mies`
// of 2002.
void nowaLista(Stanowisko& s, int mies)
{
    s.dialogs.expectQuestion(QStringLiteral("Czy na pewno utworzyć nową listę ?"), true);
    miesiac2002(s, mies);
}
// The employee picker: the first employee offered.
void pierwszyPracownik(Stanowisko& s)
{
    s.dialogs.expectWindow(QStringLiteral("frmWybPr"), [](QDialog& d) {
        auto& l = c<QTreeWidget>(d, QStringLiteral("lvwLista"));
        l.setCurrentItem(l.topLevelItem(0));
        c<QPushButton>(d, QStringLiteral("cmdWybierz")).click();
    });
}
void kliknij(QDialog& w, const char* przycisk) { c<QPushButton>(w, QString::fromLatin1(przycisk)).click(); }
// The employee picker: the employee shown as `nr` ("009"), or with none every employee
// ("Wszyscy").
void wybierzPracownika(Stanowisko& s, const QString& nr = QString())
{
    s.dialogs.expectWindow(QStringLiteral("frmWybPr"), [nr](QDialog& d) {
        auto& l = c<QTreeWidget>(d, QStringLiteral("lvwLista"));
        if (nr.isEmpty())
            kliknij(d, "cmdZaznaczW");
        else
            l.setCurrentItem(l.findItems(nr, Qt::MatchExactly, 0).value(0));
        kliknij(d, "cmdWybierz");
    });
}
// Payroll month `mies` of 2002 made as the register makes it.
void miesiacPlac(db::Database& d, int mies)
{
    db::Recordset szpl, p, n, k;
    szpl.openTable(d, QStringLiteral("SZ_PL"));
    ASSERT_EQ(payroll::MiesiacStatus::Gotowe, payroll::NowyMiesiac(d, szpl, p, n, k, 2002, mies).status);
}
// A row of a window that only adds.
Okno tylkoDodaje(const char* nazwa, Dodawanie d)
{
    Okno o{};
    o.nazwa = nazwa;
    o.dodawanie = std::move(d);
    return o;
}

// A window over a dictionary whose number the clerk gives.
Dodawanie slownik(const char* tabela, const char* klucz, const char* listaOkna, Otwarcie otworz)
{
    Dodawanie o{[=](db::Database& d) {
                    d.exec(QStringLiteral("INSERT INTO %1 (%2, Nazwa) VALUES (1, 'Pierwszy')")
                               .arg(QString::fromLatin1(tabela), QString::fromLatin1(klucz)));
                },
                std::move(otworz),
                [](Stanowisko& s, bool) { numer(s, QStringLiteral("2")); },
                "cmdNowy",
                QString::fromLatin1(tabela),
                lista<QTreeWidget>(listaOkna),
                QStringLiteral("Taki numer już istnieje. Musisz wprowadzić inny.")};
    o.pokazany = [listaOkna](QDialog& w) {
        const QTreeWidgetItem* it = c<QTreeWidget>(w, QString::fromLatin1(listaOkna)).currentItem();
        return it ? it->text(0) : QString();
    };
    return o;
}

// A record window over its list, saving the record it shows when another is chosen: its
// boxes 0, 1 and 2, each by its control, the column that stores it in the record's row
// `wiersz` ("TABELA WHERE ...") and the label the window shows it under.
struct Pole {
    const char* kontrolka;
    const char* kolumna;
    const char* etykieta = nullptr; // box 0's, as a refusal names it
};

Okno oknoRekordu(const char* nazwa, std::function<void(db::Database&)> dane, Otwarcie otworz,
                 std::function<void(QDialog&)> przejdz, std::function<QString(QDialog&)> pokazany,
                 const QString& wiersz, const QString& opis, const std::array<Pole, 3>& pola,
                 const QString& pytanieUsuniecia)
{
    const auto [wpisz, naEkranie] =
        polaTekstowe({QString::fromLatin1(pola[0].kontrolka), QString::fromLatin1(pola[1].kontrolka),
                      QString::fromLatin1(pola[2].kontrolka)});
    Okno o{nazwa,
           std::move(dane),
           std::move(otworz),
           wpisz,
           naEkranie,
           std::move(przejdz),
           [pola, wiersz](db::Database& d, int p) {
               return tekst(d,
                            QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(pola.at(p).kolumna), wiersz));
           },
           QStringLiteral("A-x"),
           QStringLiteral("A-y"),
           QStringLiteral("B-x"),
           QStringLiteral("B-z"),
           opis,
           QString::fromUtf8(pola[0].etykieta),
           QStringLiteral("A-x")};
    o.pokazany = std::move(pokazany);
    o.pytanieUsuniecia = pytanieUsuniecia;
    return o;
}

// `o` whose refusals still name the fields matching `wzorzec` by a text it does not show,
// until `zmiana`.
Okno nieWidoczne(Okno o, const QString& wzorzec, const char* zmiana)
{
    o.nieWidoczne = wzorzec;
    o.nieWidoczneDo = zmiana;
    return o;
}

template <class L>
std::function<void(QDialog&)> innyW(const char* lista)
{
    return [lista](QDialog& w) { inny(c<L>(w, QString::fromLatin1(lista))); };
}
// The number of the record a window shows, by its own account.
template <class O>
std::function<QString(QDialog&)> pokazanyW()
{
    return [](QDialog& w) {
        const auto nr = static_cast<O&>(w).Pokazany();
        return nr ? QString::number(*nr) : QString();
    };
}

// The text of the item a list shows as chosen.
QString biezacy(QTreeWidget& l) { return l.currentItem() ? l.currentItem()->text(0) : QString(); }
QString biezacy(QListWidget& l) { return l.currentItem() ? l.currentItem()->text() : QString(); }
template <class L>
std::function<QString(QDialog&)> biezacyW(const char* lista)
{
    return [lista](QDialog& w) { return biezacy(c<L>(w, QString::fromLatin1(lista))); };
}

// Employee `nr` with every kind of civil contract allowed.
void pracownikUmow(db::Database& d, int nr, const QString& naz)
{
    pracownik(d, nr, naz);
    d.exec(QStringLiteral("UPDATE PRACPR SET umowa_zlec = 'T', umowa_o_dz = 'T', honorarium = 'T' WHERE PRC_ID = ?"),
           {nr});
}

// Adding a civil contract: employee 7 chosen, the contract's first dialog passed; the program
// numbers it.
Dodawanie umowaCywilna(const char* tabela, Otwarcie otworz)
{
    return {[](db::Database& d) { pracownikUmow(d, 7, QStringLiteral("Kowal")); },
            std::move(otworz),
            [](Stanowisko& s, bool) {
                pierwszyPracownik(s);
                s.dialogs.expectWindow(QStringLiteral("frmUZLData"), [](QDialog& d) { kliknij(d, "cmdDalej"); });
            },
            "cmdNowy",
            QString::fromLatin1(tabela),
            lista<QTreeWidget>("lvwLista"),
            QString()};
}

// A yearly tax form over its working record, the one row of `tabela` (each desk's own): two
// amount boxes of its table, `pola`, stored in `kolumny` each on leaving it. Its save is
// leaving box 0 after typing what it shows again.
Okno formularz(const char* nazwa, const char* tabela, const char* urzad, Otwarcie otworz,
               std::array<const char*, 2> pola, std::array<const char*, 2> kolumny, const QString& rekord,
               const QString& etykieta)
{
    const auto pole = [pola](QDialog& w, int p) -> QLineEdit& {
        return c<QLineEdit>(w, QString::fromLatin1(pola.at(p)));
    };
    const auto wpisz = [pole](QDialog& w, int p, const QString& t) {
        QLineEdit& b = pole(w, p);
        wt::focusIn(b);
        b.setText(t);
        wt::focusOut(b);
    };
    Okno o{nazwa,
           [=](db::Database& d) {
               d.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('US Kraków')")
                          .arg(QString::fromLatin1(tabela), QString::fromLatin1(urzad)));
           },
           std::move(otworz),
           wpisz,
           [pole](QDialog& w, int p) { return pole(w, p).text(); },
           [pole, wpisz](QDialog& w) { wpisz(w, 0, pole(w, 0).text()); },
           [=](db::Database& d, int p) {
               return core::TekstWartosci(
                   d.scalar(QStringLiteral("SELECT %1 FROM %2")
                                .arg(QString::fromLatin1(kolumny.at(p)), QString::fromLatin1(tabela))));
           },
           QStringLiteral("2000,00"),
           QStringLiteral("7,00"),
           QStringLiteral("1700,00"),
           QString(),
           rekord,
           etykieta,
           QStringLiteral("2000,00"),
           true};
    o.jednoPole = false;
    o.kazdeSwoje = true;
    return o;
}

tax::RekordRoboczy roboczy(core::AppContext& ctx, const char* tabela)
{
    return *tax::CzytajRoboczy(ctx.db(), QString::fromLatin1(tabela));
}

// A contract register's two contracts of one person, the later one shown first.
std::function<void(db::Database&)> umowy(const char* tabela, const char* id, const char* nr, bool osoba)
{
    return [=](db::Database& d) {
        pracownikUmow(d, 1, QStringLiteral("Kowalski"));
        for (int i : {1, 2})
            d.exec(QStringLiteral("INSERT INTO %1 (%2, %3, prc_id, Naz, Imie, data_zaw, przedm, inf_opis%4) "
                                  "VALUES (?, ?, 1, 'Kowalski', 'Jan', ?, 'sprzątanie', 'uwagi'%5)")
                       .arg(QString::fromLatin1(tabela), QString::fromLatin1(id), QString::fromLatin1(nr),
                            QString::fromLatin1(osoba ? ", os1, powierzono" : ""),
                            QString::fromLatin1(osoba ? ", 'Nowak', 'biuro'" : "")),
                   {i, QString::number(i), QDate(2002, 3, i)});
    };
}

std::vector<Okno> okna()
{
    std::vector<Okno> t;
    // the family of employee 5: two members, the later one shown first; adding numbers the
    // new member itself
    {
        Okno o = oknoRekordu(
            "frmRodzina",
            [](db::Database& d) {
                pracownikUmow(d, 5, QStringLiteral("Kowalski"));
                for (int rod : {1, 2})
                    d.exec(QStringLiteral("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, miasto, ulica, telefon, "
                                          "inf_opis) VALUES (5, ?, 'Kowalska', 'Ewa', 'Radom', 'Długa', '123', '')"),
                           {rod});
            },
            [](Stanowisko& s) { return std::make_unique<hrdocs::frmRodzina>(s.ctx, 5, s.ctx.zegar.today()); },
            innyW<QListWidget>("lstLista"), pokazanyW<hrdocs::frmRodzina>(),
            QStringLiteral("RODZINA WHERE PRC_ID = 5 AND ROD_ID = 2"),
            QStringLiteral("członka rodziny nr 2 (Ewa Kowalska) pracownika nr 5 (Kowalski Jan)"),
            {{{"txtMiasto", "miasto", "Miasto"},
              {"txtUlica", "ulica", "Ulica, nr domu / nr mieszkania"},
              {"txtTelefon", "telefon", "Telefon"}}},
            QStringLiteral("Czy na pewno usunąć wybraną osobę z listy ?"));
        o.dodawanie =
            Dodawanie{[](db::Database& d) { pracownik(d, 7, QStringLiteral("Kowal")); },
                      [](Stanowisko& s) { return std::make_unique<hrdocs::frmRodzina>(s.ctx, 7, s.ctx.zegar.today()); },
                      [](Stanowisko&, bool) {},
                      "cmdNowy",
                      QStringLiteral("RODZINA WHERE PRC_ID = 7"),
                      lista<QListWidget>("lstLista"),
                      QString()};
        t.push_back(o);
    }
    // the employment contracts: two of employee 1, the later one shown first
    {
        Okno o = oknoRekordu(
            "frmUmoP",
            [](db::Database& d) {
                pracownikUmow(d, 1, QStringLiteral("Kowalski"));
                for (int um : {1, 2})
                    d.exec(QStringLiteral("INSERT INTO UMOP (prc_id, um_id, Imie_1, Naz, data_umowy, specjaln, "
                                          "miasto, zawod_2, Opis) VALUES (1, ?, 'Jan', 'Kowalski', '2002-03-01', "
                                          "'spawanie', 'Kraków', 'spawacz', '')"),
                           {um});
            },
            [](Stanowisko& s) { return std::make_unique<hrdocs::frmUmoP>(s.ctx, s.druk->uslugi); },
            innyW<QTreeWidget>("lvwLista"),
            [](QDialog& w) {
                const auto k = static_cast<hrdocs::frmUmoP&>(w).Pokazana();
                return k ? QString::number(k->second) : QString();
            },
            QStringLiteral("UMOP WHERE prc_id = 1 AND um_id = 2"),
            QStringLiteral("umowy o pracę nr 2 z 01-03-2002 pracownika nr 1 (Kowalski Jan)"),
            {{{"txtSpecjalnosc", "specjaln", "Specjalność"},
              {"txtMiasto", "miasto", "Miasto"},
              {"txtZawodWyk", "zawod_2", "Zawód wykonywany"}}},
            QStringLiteral("Czy na pewno usunąć zaznaczoną umowę o pracę ?"));
        o.dodawanie = Dodawanie{[](db::Database& d) { pracownik(d, 7, QStringLiteral("Kowal")); },
                                o.otworz,
                                [](Stanowisko& s, bool) { pierwszyPracownik(s); },
                                "cmdNowy",
                                QStringLiteral("UMOP WHERE prc_id = 7"),
                                lista<QTreeWidget>("lvwLista"),
                                QString()};
        t.push_back(o);
    }
    // the civil contracts: the mandates, the contracts for a specific work, the fees
    {
        Okno o = oknoRekordu(
            "frmUZL", umowy("UZL", "UZLID", "uzl_nr", false),
            [](Stanowisko& s) { return std::make_unique<contracts::frmUZL>(s.ctx, s.druk->uslugi); },
            innyW<QTreeWidget>("lvwLista"), pokazanyW<contracts::OknoUmow>(), QStringLiteral("UZL WHERE UZLID = 2"),
            QStringLiteral("umowy - zlecenia nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan)"),
            {{{"txtZlecenie", "przedm", "Przedmiot zlecenia"},
              {"txtInfo", "inf_opis", "Informacje opisowe"},
              {"txtNrUm", "uzl_nr", "Numer umowy"}}},
            QStringLiteral("Czy na pewno usunąć zaznaczoną umowę - zlecenie ?"));
        o.dodawanie = umowaCywilna("UZL", o.otworz);
        t.push_back(o);
    }
    {
        Okno o = oknoRekordu(
            "frmUOD", umowy("UOD", "UODID", "uod_nr", true),
            [](Stanowisko& s) { return std::make_unique<contracts::frmUOD>(s.ctx, s.druk->uslugi); },
            innyW<QTreeWidget>("lvwLista"), pokazanyW<contracts::OknoUmow>(), QStringLiteral("UOD WHERE UODID = 2"),
            QStringLiteral("umowy o dzieło nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan)"),
            {{{"txtOsoba1", "os1", "Pierwsza osoba reprezentująca Zamawiającego"},
              {"txtPrzedmiot", "przedm", "Przedmiot umowy"},
              {"txtPowierzono", "powierzono", "Powierzono"}}},
            QStringLiteral("Czy na pewno usunąć zaznaczoną umowę o dzieło ?"));
        o.dodawanie = umowaCywilna("UOD", o.otworz);
        t.push_back(o);
    }
    {
        Okno o = oknoRekordu(
            "frmHON", umowy("HON", "HONID", "hon_nr", false),
            [](Stanowisko& s) { return std::make_unique<contracts::frmHON>(s.ctx, s.druk->uslugi); },
            innyW<QTreeWidget>("lvwLista"), pokazanyW<contracts::OknoUmow>(), QStringLiteral("HON WHERE HONID = 2"),
            QStringLiteral("honorarium nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan)"),
            {{{"txtPrzedmiot", "przedm", "Przedmiot honorarium"},
              {"txtInfo", "inf_opis", "Informacje opisowe"},
              {"txtNrHon", "hon_nr", "Numer umowy"}}},
            QStringLiteral("Czy na pewno usunąć zaznaczone honorarium ?"));
        o.dodawanie = umowaCywilna("HON", o.otworz);
        t.push_back(o);
    }
    // the register of payroll months: the description of the latest month; desk A's other
    // change is the month's totals, which its payroll list stores
    {
        Okno o{"frmPlace",
               [](db::Database& d) {
                   for (int mies : {2, 3})
                       miesiacPlac(d, mies);
               },
               [](Stanowisko& s) { return std::make_unique<payroll::frmPlace>(s.ctx); },
               // box 1, the month's count of payments, is a total the clerk cannot type into
               [](QDialog& w, int p, const QString& t) {
                   if (p == 0)
                       wpiszNotatki(w, QStringLiteral("txtInfopis"), t);
               },
               [](QDialog& w, int p) {
                   return p == 0 ? c<QPlainTextEdit>(w, QStringLiteral("txtInfopis")).toPlainText()
                                 : c<QLineEdit>(w, QStringLiteral("txtIlewyplat")).text();
               },
               [](QDialog& w) { inny(c<QTreeWidget>(w, QStringLiteral("lvwLista"))); },
               [](db::Database& d, int p) {
                   return tekst(d, p == 0 ? QStringLiteral("SELECT inf_opis FROM PLACE WHERE Mies = '03'")
                                          : QStringLiteral("SELECT il_wyplat FROM PLACE WHERE Mies = '03'"));
               },
               QStringLiteral("opis A"), QStringLiteral("4"), QStringLiteral("opis B"), QString(),
               QStringLiteral("listy płac za 03.2002"), QStringLiteral("INFORMACJE OPISOWE"), QStringLiteral("opis A")};
        o.drugieWA = [](Stanowisko& a, const QString& t) {
            a.ctx.db().exec(QStringLiteral("UPDATE PLACE SET il_wyplat = ? WHERE Rok = '2002' AND Mies = '03'"),
                            {t.toInt()});
        };
        // both desks make April: the later one is told it exists and its register, read
        // again, lists it and stays on March
        o.dodawanie = Dodawanie{o.dane,
                                o.otworz,
                                [](Stanowisko& s, bool) { nowaLista(s, 4); },
                                "cmdNowy",
                                QStringLiteral("PLACE"),
                                lista<QTreeWidget>("lvwLista"),
                                QStringLiteral("Podany miesiąc już istnieje!")};
        o.dodawanie->pokazany = biezacyW<QTreeWidget>("lvwLista");
        t.push_back(o);
    }
    // the payroll list of March, list A holding employees 1-3 of five: both desks add all five
    // ("Wszyscy"); the later desk passes over 4 and 5, whom the other desk added, as it passes
    // over 1-3, without a message
    {
        Dodawanie wszyscy{[](db::Database& d) {
                              miesiacPlac(d, 3);
                              for (int nr = 1; nr <= 5; ++nr)
                                  pracownik(d, nr, QStringLiteral("Nowak%1").arg(nr));
                              for (int nr = 1; nr <= 3; ++nr)
                                  for (const char* tabela : {"PLA", "PLB", "PLS", "PLD"})
                                      d.exec(QStringLiteral("INSERT INTO %1 (PRC_ID, LISTA) VALUES (?, 'A')")
                                                 .arg(QLatin1String(tabela) + QStringLiteral("200203")),
                                             {nr});
                          },
                          [](Stanowisko& s) {
                              for (db::Recordset* r : {&s.ctx.rs.rsPLACE, &s.ctx.rs.rsPLACEN, &s.ctx.rs.rsPLACEK})
                                  r->close();
                              return std::make_unique<payroll::frmPlaceLista>(
                                  s.ctx, payroll::OtwarcieListy{2002, 3, QStringLiteral("A"), false});
                          },
                          [](Stanowisko& s, bool druga) {
                              wybierzPracownika(s);
                              if (!druga)
                                  s.dialogs.expectQuestion(
                                      QStringLiteral("Czy wyliczać ilość przepracowanych dni dla pracowników ?"),
                                      false);
                          },
                          "cmdNowy",
                          QStringLiteral("PLA200203"),
                          lista<QTreeWidget>("lvwPlace"),
                          QString()};
        wszyscy.ile = 2;
        wszyscy.pomija = true;
        // one employee, 4, at both desks: the later desk is told he is on the list, which,
        // read again, shows him and stays on the employee shown
        Dodawanie jeden = wszyscy;
        jeden.dialogi = [](Stanowisko& s, bool druga) {
            wybierzPracownika(s, QStringLiteral("004"));
            if (!druga)
                s.dialogs.expectQuestion(QStringLiteral("Czy wyliczyć ilość przepracowanych dni dla pracownika ?"),
                                         false);
        };
        jeden.komunikat = QStringLiteral("Nie można wprowadzić dwa razy tej samej osoby na jedną listę!");
        jeden.ile = 1;
        jeden.pomija = false;
        jeden.pokazany = [](QDialog& w) {
            const QTreeWidgetItem* it = c<QTreeWidget>(w, QStringLiteral("lvwPlace")).currentItem();
            return it ? it->text(1) : QString();
        };
        t.push_back(tylkoDodaje("frmPlaceListaWszyscy", std::move(wszyscy)));
        t.push_back(tylkoDodaje("frmPlaceListaJeden", std::move(jeden)));
    }
    // the overtime grid: the remarks and the hours of the month row of person 8, shown first;
    // each typing stores
    {
        Okno o{"frmNadg", testmain::listaNadgodzin,
               [](Stanowisko& s) -> std::unique_ptr<QDialog> {
                   nadgodzinyStanowiska(s.ctx);
                   auto w = std::make_unique<payroll::frmNadg>(s.ctx);
                   EXPECT_EQ("8. Jan Nowak", c<QListWidget>(*w, QStringLiteral("lstN2_0")).currentItem()->text());
                   return w;
               },
               [](QDialog& w, int p, const QString& t) {
                   auto& m = static_cast<payroll::frmNadg&>(w).model();
                   m.setData(m.index(0, p == 0 ? KolumnaUwag : KolumnaGodzin), t, Qt::EditRole);
               },
               [](QDialog& w, int p) {
                   auto& m = static_cast<payroll::frmNadg&>(w).model();
                   return m.data(m.index(0, p == 0 ? KolumnaUwag : KolumnaGodzin), Qt::EditRole).toString();
               },
               // the waiting value stored again as moving to another person stores it
               [](QDialog& w) { static_cast<payroll::frmNadg&>(w).model().ZapiszNiezapisane(); },
               [](db::Database& d, int p) {
                   const auto dzien = payroll::DniOsoby(d, 2002, 1, 8, false).at(0);
                   return p == 0 ? dzien.uwagi : QString::number(dzien.c[0]);
               },
               QStringLiteral("uwagi A"), QStringLiteral("2"), QStringLiteral("uwagi B"), QString(),
               QStringLiteral("nadgodzin pracownika nr 8 (Jan Nowak) za 01.2002"), QStringLiteral("UWAGI"),
               QStringLiteral("uwagi A"), true};
        // both desks make March's list: the later one is told it exists and its lists, read
        // again, show it and stay on January
        o.dodawanie = Dodawanie{testmain::listaNadgodzin,
                                o.otworz,
                                [](Stanowisko& s, bool) { nowaLista(s, 3); },
                                "Command2",
                                QStringLiteral("NADG"),
                                lista<QListWidget>("lstNData_0"),
                                QStringLiteral("Podany miesiąc już istnieje!")};
        o.dodawanie->pokazany = biezacyW<QListWidget>("lstNData_0");
        t.push_back(o);
        // both desks put employee 9 on January's list: the later one is told he is on it and
        // its lists, read again, show him and stay on employee 8
        Dodawanie osoba{[](db::Database& d) {
                            testmain::listaNadgodzin(d);
                            pracownik(d, 9, QStringLiteral("Wiśniewski"));
                        },
                        o.otworz,
                        [](Stanowisko& s, bool) { wybierzPracownika(s, QStringLiteral("009")); },
                        "Command3",
                        QStringLiteral("NADGN200201"),
                        lista<QListWidget>("lstN2_0"),
                        QStringLiteral("Wybrany pracownik jest już na liście.")};
        osoba.pokazany = biezacyW<QListWidget>("lstN2_0");
        t.push_back(tylkoDodaje("frmNadgOsoba", std::move(osoba)));
    }
    // the pay components: names of components 5, 6 and 8; "&Zapisz" asks, stores and closes
    {
        const auto [wpisz, naEkranie] =
            polaTekstowe({QStringLiteral("txtNazwa_5"), QStringLiteral("txtNazwa_6"), QStringLiteral("txtNazwa_8")});
        Okno o{"frmSkladnikiPlac",
               [](db::Database&) {},
               [](Stanowisko& s) { return std::make_unique<payroll::frmSkladnikiPlac>(s.ctx); },
               wpisz,
               naEkranie,
               [](QDialog& w) { c<QPushButton>(w, QStringLiteral("Command1")).click(); },
               [](db::Database& d, int p) {
                   return tekst(d, QStringLiteral("SELECT naz_sk FROM SZ_PL WHERE NR = %1")
                                       .arg(p == 0   ? 5
                                            : p == 1 ? 6
                                                     : 8));
               },
               QStringLiteral("Dodatek A"),
               QStringLiteral("Dodatek 6"),
               QStringLiteral("Dodatek B"),
               QStringLiteral("Premia B"),
               QStringLiteral("składnika nr 5"),
               QStringLiteral("Nazwa składnika"),
               QStringLiteral("Dodatek A")};
        o.pytanieZapisu = QStringLiteral("Czy zapisać wprowadzone zmiany?");
        o.pytaniePoOdmowie = QStringLiteral("Czy zamknąć okno bez zapisywania ?");
        t.push_back(o);
    }
    // the overtime grid with its second group unnamed: the hours of that group
    {
        Okno o{"frmNadgGrupaBezNazwy",
               testmain::listaNadgodzin,
               [](Stanowisko& s) -> std::unique_ptr<QDialog> {
                   nadgodzinyStanowiska(s.ctx);
                   return std::make_unique<payroll::frmNadg>(s.ctx);
               },
               [](QDialog& w, int p, const QString& t) {
                   auto& m = static_cast<payroll::frmNadg&>(w).model();
                   m.setData(m.index(0, p == 0 ? KolumnaGodzin + 1 : KolumnaUwag), t, Qt::EditRole);
               },
               [](QDialog& w, int p) {
                   auto& m = static_cast<payroll::frmNadg&>(w).model();
                   return m.data(m.index(0, p == 0 ? KolumnaGodzin + 1 : KolumnaUwag), Qt::EditRole).toString();
               },
               [](QDialog& w) { static_cast<payroll::frmNadg&>(w).model().ZapiszNiezapisane(); },
               [](db::Database& d, int p) {
                   const auto dzien = payroll::DniOsoby(d, 2002, 1, 8, false).at(0);
                   return p == 0 ? QString::number(dzien.c[1]) : dzien.uwagi;
               },
               QStringLiteral("2"),
               QStringLiteral("uwagi A"),
               QStringLiteral("3"),
               QString(),
               QStringLiteral("nadgodzin pracownika nr 8 (Jan Nowak) za 01.2002"),
               QString(),
               QStringLiteral("2"),
               true};
        // its column has no caption: the box names the group by its number
        t.push_back(nieWidoczne(o, QStringLiteral("^Grupa \\d bez nazwy$"), "a caption for a group without a name"));
    }
    // the tax offices (the dictionaries' window): two offices, the last one shown first
    {
        const auto [wpisz, naEkranie] = polaTekstowe({QStringLiteral("txtNazwa"), QStringLiteral("txtMiasto")});
        Okno o{"frmUS",
               [](db::Database& d) {
                   for (int nr : {1, 2})
                       d.exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa, miasto) VALUES (?, ?, '')"),
                              {nr, QStringLiteral("Urząd %1").arg(nr)});
               },
               [](Stanowisko& s) { return std::make_unique<refdata::frmUS>(s.ctx); },
               wpisz,
               naEkranie,
               [](QDialog& w) { inny(c<QTreeWidget>(w, QStringLiteral("lvwUS"))); },
               [](db::Database& d, int p) {
                   return tekst(d, p == 0 ? QStringLiteral("SELECT Nazwa FROM US WHERE US_ID = 2")
                                          : QStringLiteral("SELECT miasto FROM US WHERE US_ID = 2"));
               },
               QStringLiteral("Urząd A"),
               QStringLiteral("Kraków"),
               QStringLiteral("Urząd B"),
               QString(),
               QStringLiteral("urzędu skarbowego nr 02 (URZĄD 2)"),
               QStringLiteral("Nazwa"),
               QStringLiteral("Urząd A")};
        o.dodawanie = slownik("US", "US_ID", "lvwUS", o.otworz);
        t.push_back(o);
    }
    // the payer's bank accounts, the same window with its ZBA options
    {
        const auto [wpisz, naEkranie] = polaTekstowe({QStringLiteral("txtSkrot"), QStringLiteral("txtKonto")});
        Okno o{"frmKonta",
               [](db::Database& d) {
                   for (int nr : {1, 2})
                       d.exec(QStringLiteral("INSERT INTO KONTA (Nr, skrot, Nazwa, konto, zba) VALUES (?, ?, "
                                             "'Bank', '', 1)"),
                              {nr, QStringLiteral("konto %1").arg(nr)});
               },
               [](Stanowisko& s) { return std::make_unique<refdata::frmKonta>(s.ctx); },
               wpisz,
               naEkranie,
               [](QDialog& w) { inny(c<QTreeWidget>(w, QStringLiteral("lvwLista"))); },
               [](db::Database& d, int p) {
                   return tekst(d, p == 0 ? QStringLiteral("SELECT skrot FROM KONTA WHERE Nr = 2")
                                          : QStringLiteral("SELECT konto FROM KONTA WHERE Nr = 2"));
               },
               QStringLiteral("firmowe A"),
               QStringLiteral("11 1111"),
               QStringLiteral("firmowe B"),
               QString(),
               QStringLiteral("konta bankowego nr 02 (KONTO 2)"),
               QStringLiteral("Skrót konta"),
               QStringLiteral("firmowe A")};
        o.dodawanie = Dodawanie{
            // the bank accounts take the lowest free number without asking
            [](db::Database& d) { d.exec(QStringLiteral("INSERT INTO KONTA (Nr, skrot) VALUES (1, 'konto')")); },
            o.otworz,
            [](Stanowisko&, bool) {},
            "cmdNowy",
            QStringLiteral("KONTA"),
            lista<QTreeWidget>("lvwLista"),
            QString()};
        t.push_back(o);
    }
    // the general days-off calendar: the descriptions of the 1st and the 2nd of March
    {
        const auto [wpisz, naEkranie] = polaTekstowe({QStringLiteral("txtOpis_1"), QStringLiteral("txtOpis_2")});
        Okno o{"frmDniWolne",
               [](db::Database& d) {
                   for (int mies : {2, 3})
                       testkal::wstaw(d, {{0, 2002, mies}, {}, {}, {}});
               },
               [](Stanowisko& s) { return std::make_unique<refdata::frmDniWolne>(s.ctx); },
               wpisz,
               naEkranie,
               [](QDialog& w) { inny(c<QTreeWidget>(w, QStringLiteral("lvwLista"))); },
               [](db::Database& d, int p) {
                   return testkal::pole(d, {0, 2002, 3}, p == 0 ? QStringLiteral("Opis1") : QStringLiteral("Opis2"))
                       .toText();
               },
               QStringLiteral("święto A"),
               QStringLiteral("wolne A"),
               QStringLiteral("święto B"),
               QString(),
               QStringLiteral("dni wolnych (lista ogólna) za 03.2002"),
               QStringLiteral("Opis (01)"),
               QStringLiteral("święto A")};
        o.dodawanie = Dodawanie{[](db::Database&) {},
                                o.otworz,
                                [](Stanowisko& s, bool) { marzec(s); },
                                "Command2",
                                QStringLiteral("KALENDARZ"),
                                lista<QTreeWidget>("lvwLista"),
                                QStringLiteral("Taki miesiąc już istnieje !")};
        t.push_back(o);
    }
    // an employee's days-off calendar: the description of the 1st and the symbol of the 2nd
    {
        const auto [wpisz, naEkranie] = polaTekstowe({QStringLiteral("txtOpis_1"), QStringLiteral("txtSymb_2")});
        Okno o{"frmDniWolnePr",
               [](db::Database& d) {
                   testmain::pracownik(d, 7, QStringLiteral("Kowal"));
                   for (int mies : {2, 3})
                       testkal::wstaw(d, {{7, 2002, mies}, {}, {}, {}});
               },
               [](Stanowisko& s) { return std::make_unique<refdata::frmDniWolnePr>(s.ctx); },
               wpisz,
               naEkranie,
               [](QDialog& w) { inny(c<QTreeWidget>(w, QStringLiteral("lvwListaM"))); },
               [](db::Database& d, int p) {
                   return testkal::pole(d, {7, 2002, 3}, p == 0 ? QStringLiteral("Opis1") : QStringLiteral("Sym2"))
                       .toText();
               },
               QStringLiteral("urlop A"),
               QStringLiteral("A"),
               QStringLiteral("urlop B"),
               QString(),
               QStringLiteral("dni wolnych pracownika nr 7 (KOWAL) za 03.2002"),
               QStringLiteral("Opis (01)"),
               QStringLiteral("urlop A")};
        o.dodawanie = Dodawanie{[](db::Database& d) {
                                    pracownik(d, 7, QStringLiteral("Kowal"));
                                    testkal::wstaw(d, {{7, 2002, 2}, {}, {}, {}});
                                },
                                o.otworz,
                                [](Stanowisko& s, bool) {
                                    pierwszyPracownik(s);
                                    marzec(s);
                                },
                                "Command2",
                                QStringLiteral("KALENDARZ WHERE PrcId = 7"),
                                lista<QTreeWidget>("lvwListaM"),
                                QStringLiteral("Ten miesiąc dla wybranego pracownika już istnieje!")};
        t.push_back(o);
    }
    // the DRA declarations: two texts of the last page
    {
        const auto [wpisz, naEkranie] = polaTekstowe({QStringLiteral("txtID"), QStringLiteral("txtNrDecyzji")});
        Okno o{"frmListaDRA",
               [](db::Database& d) {
                   for (const char* rm : {"200202", "200203"})
                       d.exec(QStringLiteral("INSERT INTO ZUS (ROKMIES, ID_DEKL, dzial, kedu, id_deklarp, "
                                             "zndpokon) VALUES (?, '01', 'Biuro', 'T', '', '')"),
                              {QString::fromLatin1(rm)});
               },
               [](Stanowisko& s) { return std::make_unique<zus::frmListaDRA>(s.ctx); },
               wpisz,
               naEkranie,
               [](QDialog& w) { inny(c<QListWidget>(w, QStringLiteral("lstLista"))); },
               [](db::Database& d, int p) {
                   return tekst(d, p == 0 ? QStringLiteral("SELECT id_deklarp FROM ZUS WHERE ROKMIES = '200203'")
                                          : QStringLiteral("SELECT zndpokon FROM ZUS WHERE ROKMIES = '200203'"));
               },
               QStringLiteral("ID-A"),
               QStringLiteral("DEC-A"),
               QStringLiteral("ID-B"),
               QString(),
               QStringLiteral("deklaracji DRA 20020301"),
               QString(),
               QStringLiteral("ID-A")};
        o.dodawanie = Dodawanie{[](db::Database&) {},
                                o.otworz,
                                [](Stanowisko& s, bool) {
                                    s.dialogs.expectWindow(QStringLiteral("frmListaDRAIn"), [](QDialog& d) {
                                        wpiszLinie(d, QStringLiteral("txtMies"), QStringLiteral("3"));
                                        wpiszLinie(d, QStringLiteral("txtRok"), QStringLiteral("2002"));
                                        wpiszLinie(d, QStringLiteral("txtNr"), QStringLiteral("1"));
                                        kliknij(d, "cmdDalej");
                                    });
                                    s.dialogs.expectQuestion(
                                        QStringLiteral("Nie znaleziono podanego miesiąca na liście płac. Czy "
                                                       "utworzyć pustą pozycję na liście DRA ?"),
                                        true);
                                },
                                "cmdNowy",
                                QStringLiteral("ZUS"),
                                lista<QListWidget>("lstLista"),
                                QStringLiteral("Podana pozycja jest już na liście !")};
        t.push_back(o);
    }
    // the program constants: the payer's name, two lines of it; "&OK" stores and closes
    {
        const auto [wpisz, naEkranie] =
            polaTekstowe({QStringLiteral("txtNazwaUzCz1"), QStringLiteral("txtNazwaUzCz2")});
        Okno o{"frmStaleProgramu",
               [](db::Database&) {},
               [](Stanowisko& s) { return std::make_unique<config::frmStaleProgramu>(s.ctx, nullptr); },
               wpisz,
               naEkranie,
               [](QDialog& w) { c<QPushButton>(w, QStringLiteral("Command1")).click(); },
               [](db::Database& d, int p) {
                   return tekst(d, QStringLiteral("SELECT Wart FROM KON WHERE Num = %1").arg(300 + p));
               },
               QStringLiteral("Firma A"),
               QStringLiteral("Oddział A"),
               QStringLiteral("Firma B"),
               QString(),
               QStringLiteral("stałych programu"),
               QString(),
               QStringLiteral("Firma A")};
        t.push_back(o);
    }
    // the accounts: the right to personnel ("Kadry") and the password of "Jan", who may do
    // payroll; choosing another account saves. Both rights are one field: the box names it
    // with the rights the file holds.
    {
        const auto wpisz = [](QDialog& w, int p, const QString& t) {
            if (p == 1) {
                auto& haslo = c<QLineEdit>(w, QStringLiteral("Text3"));
                haslo.setText(t);
                emit haslo.textEdited(t);
                return;
            }
            auto& kadry = c<QCheckBox>(w, QStringLiteral("chkKadry"));
            if (kadry.isChecked() != (t == QLatin1String("tak")))
                kadry.click();
        };
        const auto naEkranie = [](QDialog& w, int p) {
            if (p == 1)
                return c<QLineEdit>(w, QStringLiteral("Text3")).text();
            return c<QCheckBox>(w, QStringLiteral("chkKadry")).isChecked() ? QStringLiteral("tak")
                                                                           : QStringLiteral("nie");
        };
        Okno o{"frmLogLista",
               [](db::Database& d) {
                   for (const char* n : {"Ewa", "Jan"})
                       d.exec(QStringLiteral("INSERT INTO UZYTKOWNICY (Nazwa, haslo, Typ) VALUES (?, ?, 2)"),
                              {QString::fromLatin1(n), core::SkrotHasla(QString(), testsupport::TanieHasla)});
               },
               [](Stanowisko& s) -> std::unique_ptr<QDialog> {
                   auto w = std::make_unique<core::frmLogLista>(s.ctx);
                   auto& l = c<QTreeWidget>(*w, QStringLiteral("lvwLista"));
                   l.setCurrentItem(l.findItems(QStringLiteral("Jan"), Qt::MatchExactly).value(0));
                   return w;
               },
               wpisz,
               naEkranie,
               [](QDialog& w) {
                   auto& l = c<QTreeWidget>(w, QStringLiteral("lvwLista"));
                   l.setCurrentItem(l.findItems(QStringLiteral("Ewa"), Qt::MatchExactly).value(0));
               },
               [](db::Database& d, int p) {
                   const auto w = d.query(QStringLiteral("SELECT Typ, haslo FROM UZYTKOWNICY WHERE Nazwa = 'Jan'"));
                   if (p == 0)
                       return (w.at(0)[0].toInt() & core::PrawoKadry) ? QStringLiteral("tak") : QStringLiteral("nie");
                   for (const QString& h : Hasla)
                       if (core::HasloPasuje(h, w.at(0)[1].toText()))
                           return h;
                   return QStringLiteral("?");
               },
               QStringLiteral("tak"),
               QStringLiteral("tajne A"),
               QStringLiteral("tak"),
               QString(),
               QStringLiteral("użytkownika Jan"),
               QStringLiteral("Uprawnienia użytkownika"),
               QStringLiteral("Kadry, Płace")};
        o.pokazujeDrugie = false;
        o.dodawanie = Dodawanie{[](db::Database&) {},
                                [](Stanowisko& s) { return std::make_unique<core::frmLogLista>(s.ctx); },
                                [](Stanowisko& s, bool) {
                                    s.dialogs.expectWindow(QStringLiteral("frmLogNowy"), [](QDialog& d) {
                                        wpiszLinie(d, QStringLiteral("txtNazwa"), QStringLiteral("Ewa"));
                                        wpiszLinie(d, QStringLiteral("txtHaslo"), QStringLiteral("e"));
                                        wpiszLinie(d, QStringLiteral("txtPowt"), QStringLiteral("e"));
                                        kliknij(d, "cmdUtworz");
                                    });
                                },
                                "cmdDodaj",
                                QStringLiteral("UZYTKOWNICY"),
                                lista<QTreeWidget>("lvwLista"),
                                QStringLiteral("Użytkownik Ewa jest już zarejestrowany w programie. Podaj inną "
                                               "nazę dla nowego użutkownika.")};
        t.push_back(o);
    }
    // the workplaces, a dictionary like the tax offices: two, the last one shown first
    {
        Okno o = oknoRekordu(
            "frmMPRACY",
            [](db::Database& d) {
                for (int nr : {1, 2})
                    d.exec(QStringLiteral("INSERT INTO M_PRACY (MP_ID, Nazwa, miasto, ulica) VALUES (?, ?, 'Radom', "
                                          "'Długa')"),
                           {nr, QStringLiteral("Zakład %1").arg(nr)});
            },
            [](Stanowisko& s) { return std::make_unique<refdata::frmMPRACY>(s.ctx); }, innyW<QTreeWidget>("lvwMP"),
            biezacyW<QTreeWidget>("lvwMP"), QStringLiteral("M_PRACY WHERE MP_ID = 2"),
            QStringLiteral("adresu działalności nr 02 (ZAKŁAD 2)"),
            {{{"txtNazwa", "Nazwa", "Nazwa"}, {"txtMiasto", "miasto"}, {"txtUlica", "ulica"}}}, QString());
        o.dodawanie = slownik("M_PRACY", "MP_ID", "lvwMP", o.otworz);
        t.push_back(o);
    }
    // the registers of leaves and of sick leaves: two periods of employee 7, the later one
    // shown first
    t.push_back(oknoRekordu(
        "frmRejUrl",
        [](db::Database& d) {
            pracownik(d, 7, QStringLiteral("Kowal"));
            for (int dzien : {4, 11})
                d.exec(QStringLiteral("INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj, il_dni, Kwota, KodZUS, "
                                      "kodswprz, inf_opis) VALUES (7, 'Kowal', ?, ?, 0, 5, 0, '100', '', '')"),
                       {QDate(2002, 3, dzien), QDate(2002, 3, dzien + 4)});
        },
        [](Stanowisko& s) { return std::make_unique<absences::frmRejUrl>(s.ctx); }, innyW<QTreeWidget>("lvwLista"),
        biezacyW<QTreeWidget>("lvwLista"), QStringLiteral("URL WHERE Data = '2002-03-11'"),
        QStringLiteral("urlopu od 11-03-2002 do 15-03-2002 pracownika nr 7 (KOWAL)"),
        {{{"txtKodZUS", "KodZUS", "Kod ZUS"}, {"txtInformacje", "inf_opis"}, {"txtKodswp", "kodswprz"}}},
        QStringLiteral("Czy na pewno usunąć wprowadzony urlop ?")));
    t.push_back(oknoRekordu(
        "frmRejZwoln",
        [](db::Database& d) {
            pracownik(d, 7, QStringLiteral("Kowal"));
            for (int dzien : {4, 11})
                d.exec(QStringLiteral("INSERT INTO ZW (prc_id, Naz, Data, data_do, st_proc, Kwota, l4_seria, l4_nr, "
                                      "inf_opis) VALUES (7, 'Kowal', ?, ?, 800000, 0, 'AA', '1', '')"),
                       {QDate(2002, 3, dzien), QDate(2002, 3, dzien + 4)});
        },
        [](Stanowisko& s) { return std::make_unique<absences::frmRejZwoln>(s.ctx); }, innyW<QTreeWidget>("lvwLista"),
        biezacyW<QTreeWidget>("lvwLista"), QStringLiteral("ZW WHERE Data = '2002-03-11'"),
        QStringLiteral("zwolnienia od 11-03-2002 do 15-03-2002 pracownika nr 7 (KOWAL)"),
        {{{"txtSeria", "l4_seria", "Seria"}, {"txtInformacje", "inf_opis"}, {"txtNumer", "l4_nr"}}},
        QStringLiteral("Czy na pewno usunąć wprowadzone zwolnienie ?")));
    // the PIT-4 declarations: two of March 2002, the later one shown first
    t.push_back(oknoRekordu(
        "frmListaPIT4",
        [](db::Database& d) {
            for (int nr : {1, 2})
                // each line numbered as a new declaration's are
                d.exec(QStringLiteral("INSERT INTO PIT4 (Rok, Mies, id_dekl, us, Imie, Nazw, kup_1, przy_1, nr_p_1, "
                                      "nr_p_2, nr_p_3, nr_p_4, nr_p_5, nr_p_6, nr_p_7, nr_p_8) VALUES (2002, 3, ?, "
                                      "'US Kraków', 'Anna', 'Nowak', 100000, 3, 1, 2, 3, 4, 5, 6, 7, 8)"),
                       {nr});
        },
        [](Stanowisko& s) { return std::make_unique<tax::frmListaPIT4>(s.ctx); }, innyW<QListWidget>("lstLista"),
        biezacyW<QListWidget>("lstLista"), QStringLiteral("PIT4 WHERE id_dekl = 2"),
        QStringLiteral("deklaracji PIT-4 20020302"),
        {{{"txtImie", "Imie", "Imię"}, {"txtNazwisko", "Nazw"}, {"txtUS", "us"}}},
        QStringLiteral("Czy na pewno usunąć wybraną pozycję ?")));
    // the yearly forms: their working record
    t.push_back(formularz(
        "frmPIT11", "PIT11", "us",
        [](Stanowisko& s) { return std::make_unique<tax::frmPIT11>(s.ctx, roboczy(s.ctx, "PIT11")); },
        {"txtPrzychod_3", "txtPrzychod_5"}, {"przy_3", "przy_5"}, QStringLiteral("formularza PIT-11"),
        QStringLiteral("Przychód (3. Emerytury - renty krajowe)")));
    // (two advances: both desks change the advances collected, which no box shows)
    {
        Okno o = formularz(
            "frmPIT8B", "PIT8B", "adresus",
            [](Stanowisko& s) { return std::make_unique<tax::frmPIT8B>(s.ctx, roboczy(s.ctx, "PIT8B")); },
            {"txtZaliczka_0", "txtZaliczka_1"}, {"zal1", "zal2"}, QStringLiteral("formularza PIT-8B"),
            QStringLiteral("Zaliczka (1. Artystycznej, literackiej i poz...)"));
        o.wyliczone = [](db::Database& d) {
            const tax::RekordPIT8B plik = *tax::CzytajPIT8B(d);
            tax::RekordPIT8B wyliczony = plik;
            tax::PrzeliczPobZal(wyliczony);
            EXPECT_EQ(core::TekstWartosci(wyliczony.pola[QStringLiteral("PobZal")]),
                      core::TekstWartosci(plik.pola[QStringLiteral("PobZal")]));
        };
        t.push_back(o);
    }
    // (two income lines: both desks change the form's totals, which no box shows)
    {
        Okno o = formularz(
            "frmPIT40", "PIT40", "us",
            [](Stanowisko& s) {
                return std::make_unique<tax::frmPIT40>(s.ctx, s.wzory, tax::OkresPIT40{7, 2002, 1, 2002, 12},
                                                       tax::DanePIT40{},
                                                       tax::WynikPIT40{roboczy(s.ctx, "PIT40"), false});
            },
            {"txtPrzychod_2", "txtPrzychod_0"}, {"prz2", "prz1"}, QStringLiteral("formularza PIT-40"),
            QStringLiteral("Przychód (2. Dniówki obrachunkowe...)"));
        o.wyliczone = [](db::Database& d) {
            const tax::RekordFormularza plik = tax::CzytajRoboczy(d, QStringLiteral("PIT40"))->pola;
            tax::RekordFormularza wyliczony = plik;
            tax::WpiszSumy(wyliczony);
            for (const char* pole : {"dochodl1", "dochodl2", "roznica1", "roznica2"})
                EXPECT_EQ(core::TekstWartosci(wyliczony[QString::fromLatin1(pole)]),
                          core::TekstWartosci(plik[QString::fromLatin1(pole)]))
                    << pole;
        };
        t.push_back(o);
    }
    // the employee window: its first page of employee 1, shown first; choosing employee 2
    // saves it
    {
        Okno o = oknoRekordu(
            "frmPrac",
            [](db::Database& d) {
                pracownik(d, 1, QStringLiteral("Adamczyk"));
                pracownik(d, 2, QStringLiteral("Bąk"));
            },
            [](Stanowisko& s) { return std::make_unique<employees::frmPrac>(s.ctx, 0); },
            innyW<QTreeWidget>("lvwLista"), biezacyW<QTreeWidget>("lvwLista"),
            QStringLiteral("PRACDP WHERE PRC_ID = 1"), QStringLiteral("pracownika nr 1 (Adamczyk Jan)"),
            {{{"txt_1_miasto", "miasto", "Miasto"}, {"txt_1_ulica", "ulica"}, {"txt_1_miejsceur", "miejsce_ur"}}},
            QString());
        // the registration: both desks were proposed number 1; the later desk's "Tak" is
        // proposed the next number free in the file, and it cancels
        o.dodawanie =
            Dodawanie{[](db::Database& d) { pracownik(d, 7, QStringLiteral("Kowal")); },
                      [](Stanowisko& s) { return std::make_unique<employees::frmPrac>(s.ctx, 0); },
                      [](Stanowisko& s, bool druga) {
                          // the later desk's dialog was opened with the same proposal
                          s.dialogs.expectWindow(QStringLiteral("frmNowyPrc"), [druga](QDialog& d) {
                              if (!druga)
                                  EXPECT_EQ(QStringLiteral("1"), c<QLineEdit>(d, QStringLiteral("txtNr")).text());
                              wpiszLinie(d, QStringLiteral("txtNr"), QStringLiteral("1"));
                              wpiszLinie(d, QStringLiteral("txtNaz"), QStringLiteral("Nowak"));
                              kliknij(d, "cmdOK");
                          });
                          if (!druga) {
                              s.dialogs.expectQuestion(employees::TekstZgloszenieSpoleczne, false);
                              return;
                          }
                          s.dialogs.expectMessage(employees::TekstNumerIstnieje, ui::Answer::Yes);
                          s.dialogs.expectWindow(QStringLiteral("frmNowyPrc"), [](QDialog& d) {
                              EXPECT_EQ(QStringLiteral("2"), c<QLineEdit>(d, QStringLiteral("txtNr")).text());
                              kliknij(d, "cmdAnuluj");
                          });
                      },
                      "cmdnowyprac",
                      QStringLiteral("PRACDP"),
                      lista<QTreeWidget>("lvwLista"),
                      employees::TekstNumerIstnieje,
                      true};
        t.push_back(o);
    }
    // (g): the record of the entry each window does not show, and what the clerk reads of it
    const auto rekord = [](const QString& opis) {
        return QStringLiteral("Rekord ") + opis + QStringLiteral(" został usunięty przez innego użytkownika.");
    };
    const std::map<QString, Usuniecie> usuniecia{
        {"frmRodzina",
         {"lstLista",
          {"DELETE FROM RODZINA WHERE PRC_ID = 5 AND ROD_ID = 1"},
          "RODZINA",
          rekord("członka rodziny nr 1 (Ewa Kowalska) pracownika nr 5 (Kowalski Jan)")}},
        {"frmUmoP",
         {"lvwLista",
          {"DELETE FROM UMOP WHERE prc_id = 1 AND um_id = 1"},
          "UMOP",
          rekord("umowy o pracę nr 1 z 01-03-2002 pracownika nr 1 (Kowalski Jan)")}},
        {"frmUZL",
         {"lvwLista",
          {"DELETE FROM UZL WHERE UZLID = 1"},
          "UZL",
          rekord("umowy - zlecenia nr 1 z 01-03-2002 pracownika nr 1 (Kowalski Jan)")}},
        {"frmUOD",
         {"lvwLista",
          {"DELETE FROM UOD WHERE UODID = 1"},
          "UOD",
          rekord("umowy o dzieło nr 1 z 01-03-2002 pracownika nr 1 (Kowalski Jan)")}},
        {"frmHON",
         {"lvwLista",
          {"DELETE FROM HON WHERE HONID = 1"},
          "HON",
          rekord("honorarium nr 1 z 01-03-2002 pracownika nr 1 (Kowalski Jan)")}},
        {"frmUS", {"lvwUS", {"DELETE FROM US WHERE US_ID = 1"}, "US", rekord("urzędu skarbowego nr 01 (URZĄD 1)")}},
        {"frmKonta",
         {"lvwLista", {"DELETE FROM KONTA WHERE Nr = 1"}, "KONTA", rekord("konta bankowego nr 01 (KONTO 1)")}},
        {"frmMPRACY",
         {"lvwMP", {"DELETE FROM M_PRACY WHERE MP_ID = 1"}, "M_PRACY", rekord("adresu działalności nr 01 (ZAKŁAD 1)")}},
        {"frmDniWolne",
         {"lvwLista",
          {"DELETE FROM KALENDARZ WHERE PrcId = 0 AND Mies = 2"},
          "KALENDARZ",
          rekord("dni wolnych (lista ogólna) za 02.2002"),
          "Command1"}},
        {"frmDniWolnePr",
         {"lvwListaM",
          {"DELETE FROM KALENDARZ WHERE PrcId = 7 AND Mies = 2"},
          "KALENDARZ",
          rekord("dni wolnych pracownika nr 7 (KOWAL) za 02.2002"),
          "Command1"}},
        {"frmLogLista",
         {"lvwLista",
          {"DELETE FROM UZYTKOWNICY WHERE Nazwa = 'Ewa'"},
          "UZYTKOWNICY",
          rekord("użytkownika Ewa"),
          "cmdZamknij"}},
        {"frmPrac",
         {"lvwLista",
          {"DELETE FROM PRACDP WHERE PRC_ID = 2", "DELETE FROM PRACPR WHERE PRC_ID = 2",
           "DELETE FROM PRACZUS WHERE PRC_ID = 2", "DELETE FROM PRACSK WHERE PRC_ID = 2",
           "DELETE FROM PRACINF WHERE PRC_ID = 2"},
          "PRACDP",
          rekord("pracownika nr 2 (Bąk Jan)"),
          "cmdAnuluj"}},
        // the registers whose own words tell a record not found
        {"frmRejUrl",
         {"lvwLista", {"DELETE FROM URL WHERE Data = '2002-03-04'"}, "URL", "FATAL ERROR !!! Nie znaleziono rekordu."}},
        {"frmRejZwoln",
         {"lvwLista", {"DELETE FROM ZW WHERE Data = '2002-03-04'"}, "ZW", "FATAL ERROR !!! Nie znaleziono rekordu."}},
        {"frmListaPIT4", {"lstLista", {"DELETE FROM PIT4 WHERE id_dekl = 1"}, "PIT4", "!"}},
        {"frmListaDRA", {"lstLista", {"DELETE FROM ZUS WHERE ROKMIES = '200202'"}, "ZUS", "!"}},
    };
    for (Okno& o : t)
        if (const auto u = usuniecia.find(QString::fromLatin1(o.nazwa)); u != usuniecia.end())
            o.usuniecie = u->second;
    return t;
}

// The windows of case (g).
std::vector<Okno> oknaUsuniec()
{
    std::vector<Okno> t;
    for (const Okno& o : okna())
        if (o.usuniecie)
            t.push_back(o);
    return t;
}

// The file every case starts from, made once: the full schema with the keys the set-up tool
// gives these tables.
const QString& szablon()
{
    static QTemporaryDir folder;
    static const QString plik = [] {
        const QString p = QDir(folder.path()).filePath(QStringLiteral("Welmar.mdb"));
        testmain::utworzBaze(p);
        auto d = db::Database::openExisting(p);
        d->exec(QStringLiteral("CREATE UNIQUE INDEX IX_PLACE_KLUCZ ON PLACE (ROK, MIES)"));
        d->exec(QStringLiteral("CREATE UNIQUE INDEX IX_KALENDARZ_KLUCZ ON KALENDARZ (PrcId, Rok, Mies)"));
        d->exec(QStringLiteral("CREATE UNIQUE INDEX IX_UZYTKOWNICY_NAZWA ON UZYTKOWNICY (Nazwa COLLATE NOCASE)"));
        d->exec(QStringLiteral("CREATE UNIQUE INDEX IX_SZ_PL_NR ON SZ_PL (NR)"));
        return p;
    }();
    return plik;
}

// The template copied into `folder` as the program's file; its path.
QString kopiaSzablonu(const QTemporaryDir& folder)
{
    const QString plik = QDir(folder.path()).filePath(QStringLiteral("Welmar.mdb"));
    EXPECT_TRUE(QFile::copy(szablon(), plik));
    return plik;
}

// Desks A and B on one file holding the rows of a case, and the file as a third program
// reads it; each case on a file of its own.
class DwaStanowiska : public ::testing::TestWithParam<Okno> {
protected:
    void TearDown() override { zamknij(); }
    // A new file holding the rows `dane` writes, desks A and B started on it.
    void otworzPlik(const std::function<void(db::Database&)>& dane)
    {
        zamknij();
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        plik = QDir(folder->path()).filePath(QStringLiteral("Welmar.mdb"));
        ASSERT_TRUE(QFile::copy(szablon(), plik));
        if (dane)
            dane(*db::Database::openExisting(plik));
        a = std::make_unique<Stanowisko>(plik, folder->path());
        core::UtworzAdministratora(a->ctx.de(), testsupport::TanieHasla, QString());
        b = std::make_unique<Stanowisko>(plik, folder->path());
        plikA = db::Database::openExisting(plik);
    }
    void zamknij()
    {
        oknoA.reset();
        oknoB.reset();
        a.reset();
        b.reset();
        plikA.reset();
        folder.reset();
    }
    bool trzecie() const { return !GetParam().b2.isEmpty(); }
    QString pokazany(QDialog& w) const { return GetParam().pokazany ? GetParam().pokazany(w) : QString(); }
    // Both desks open the window on the same record.
    void otworz()
    {
        const Okno& o = GetParam();
        oknoB = o.otworz(*b);
        oknoA = o.otworz(*a);
        ASSERT_EQ(pokazany(*oknoA), pokazany(*oknoB));
    }
    // Desk A changes boxes `pola` to its values and saves.
    void zmienWA(std::initializer_list<int> pola)
    {
        const Okno& o = GetParam();
        for (int p : pola) {
            const QString v = p == 0 ? o.a0 : o.a1;
            if (p == 1 && o.drugieWA)
                o.drugieWA(*a, v);
            else
                o.wpisz(*oknoA, p, v);
        }
        if (!o.wpisZapisuje)
            zapisz(*a, *oknoA);
        a->dialogs.verifyAllUsed();
        for (int p : pola)
            ASSERT_EQ((p == 0 ? o.a0 : o.a1).toStdString(), o.wPliku(*plikA, p).toStdString()) << "desk A stored";
    }
    QString wPliku(int p) { return GetParam().wPliku(*plikA, p); }
    // Desk B types its values into box 0 (and 2).
    void wpiszWB()
    {
        const Okno& o = GetParam();
        o.wpisz(*oknoB, 0, o.b0);
        if (trzecie())
            o.wpisz(*oknoB, 2, o.b2);
    }
    // The file holds desk B's boxes and desk A's box 1.
    void zapisaneB()
    {
        const Okno& o = GetParam();
        EXPECT_EQ(o.b0, wPliku(0)) << "desk B's box stored";
        EXPECT_EQ(o.a1, wPliku(1)) << "desk A's box 1 kept";
        if (trzecie())
            EXPECT_EQ(o.b2, wPliku(2));
        wyliczone();
    }
    void wyliczone()
    {
        if (GetParam().wyliczone)
            GetParam().wyliczone(*plikA);
    }
    // The desk saves the record its window shows, answering the question the save asks.
    void zapisz(Stanowisko& s, QDialog& w)
    {
        if (!GetParam().pytanieZapisu.isEmpty())
            s.dialogs.expectQuestion(GetParam().pytanieZapisu, true);
        GetParam().zapisz(w);
    }
    // The refusals desk B was shown (not the questions it was asked).
    QStringList odmowy() const { return b->dialogs.messages().filter(QRegularExpression(QStringLiteral("^Rekord "))); }
    // The one refusal desk B was shown names its fields only by texts its window shows.
    void etykietyOdmowy(const QString& tekst)
    {
        const Okno& o = GetParam();
        const QStringList pola = testsupport::polaOdmowy(tekst);
        ASSERT_FALSE(pola.isEmpty()) << tekst.toStdString();
        const QStringList etykiety = testsupport::etykietyOkna(*oknoB);
        const QRegularExpression doZmiany(o.nieWidoczne.isEmpty() ? QStringLiteral("(?!)") : o.nieWidoczne);
        for (const QString& p : pola) {
            if (!doZmiany.match(p).hasMatch())
                EXPECT_TRUE(testsupport::etykietaOkna(p, etykiety))
                    << "not shown by the window: " << p.toStdString() << " in\n"
                    << tekst.toStdString();
            else
                EXPECT_FALSE(testsupport::etykietaOkna(p, etykiety))
                    << p.toStdString() << " is shown now: drop the row's pattern (" << o.nieWidoczneDo << ")";
        }
    }

    // (a) Desk A changes box 1, desk B, which read the record before, changes box 0 (and 2): all
    // are stored and neither desk sees a box.
    void przypadekA()
    {
        const Okno& o = GetParam();
        otworzPlik(o.dane);
        otworz();
        zmienWA({1});
        wpiszWB();
        if (!o.wpisZapisuje)
            zapisz(*b, *oknoB);
        b->dialogs.verifyAllUsed();
        EXPECT_TRUE(odmowy().isEmpty()) << b->dialogs.logText().toStdString();
        zapisaneB();
    }

    // (b) Both change box 0 (desk A box 1 too, desk B box 2): desk B's save is refused in one box
    // naming the record, the field by its label and desk A's value, and the fields only by texts
    // the window shows; desk B's window stays on the record showing its own typing in boxes 0
    // and 2 and desk A's value in box 1, and saving again stores desk B's boxes and keeps desk
    // A's box 1.
    void przypadekB()
    {
        const Okno& o = GetParam();
        otworzPlik(o.dane);
        otworz();
        const QString rekord = pokazany(*oknoB);
        zmienWA({0, 1});
        const QString poczatek =
            QStringLiteral("Rekord ") + o.rekord
            + QStringLiteral(" został zmieniony przez innego użytkownika po odczytaniu. Zmiany nie "
                             "zostały zapisane.\nInny użytkownik zmienił też pol");
        if (!o.pytanieZapisu.isEmpty())
            b->dialogs.expectQuestion(o.pytanieZapisu, true);
        b->dialogs.expectMessageStartingWith(poczatek).withIcon(ui::Icon::Critical).withTitle(QStringLiteral("Błąd !"));
        if (!o.pytaniePoOdmowie.isEmpty())
            b->dialogs.expectQuestion(o.pytaniePoOdmowie, false);
        wpiszWB();
        if (!o.wpisZapisuje)
            o.zapisz(*oknoB);
        b->dialogs.verifyAllUsed();
        const QStringList pokazane = odmowy();
        ASSERT_EQ(1, pokazane.size());
        const QString& tekst = pokazane.front();
        if (!o.etykieta.isEmpty() && !o.jednoPole)
            EXPECT_TRUE(tekst.contains(QStringLiteral("\n%1: %2\n").arg(o.etykieta, o.wBazie))) << tekst.toStdString();
        else if (!o.etykieta.isEmpty())
            EXPECT_EQ(
                poczatek.toStdString()
                    + QStringLiteral("e zmienione tutaj. W bazie jest teraz:\n%1: %2\nZapisz ponownie, aby wpisać "
                                     "swoją zmianę w miejsce zmiany innego użytkownika w tym samym polu (jego "
                                     "zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby "
                                     "zachować jego zmiany.")
                          .arg(o.etykieta, o.wBazie)
                          .toStdString(),
                tekst.toStdString());
        else
            EXPECT_TRUE(tekst.contains(QStringLiteral(": ") + o.wBazie + QStringLiteral("\n"))) << tekst.toStdString();
        etykietyOdmowy(tekst);
        EXPECT_EQ(rekord, pokazany(*oknoB)) << "the refused record stays shown";
        EXPECT_EQ(o.a0, wPliku(0)) << "nothing of desk B stored";
        EXPECT_EQ(o.a1, wPliku(1));
        EXPECT_EQ(o.b0, o.naEkranie(*oknoB, 0)) << "the clerk's typing kept";
        if (o.pokazujeDrugie)
            EXPECT_EQ(o.a1, o.naEkranie(*oknoB, 1)) << "the other desk's value in the box left alone";
        if (trzecie())
            EXPECT_EQ(o.b2, o.naEkranie(*oknoB, 2));

        zapisz(*b, *oknoB);
        b->dialogs.verifyAllUsed();
        EXPECT_EQ(1, odmowy().size()) << "the second save is not refused";
        if (o.pokazany)
            EXPECT_NE(rekord, pokazany(*oknoB)) << "saved, the window moves on";
        zapisaneB();
    }

    // (c) Desk B changed nothing (it types into each box and back where typing does not store):
    // its save and its closing are never refused and keep all of desk A's values.
    void przypadekC()
    {
        const Okno& o = GetParam();
        otworzPlik(o.dane);
        otworz();
        const QString z = trzecie() ? wPliku(2) : QString();
        zmienWA({0, 1});
        if (!o.wpisZapisuje)
            for (int p = 0; p < (trzecie() ? 3 : 2); ++p) {
                const QString bylo = o.naEkranie(*oknoB, p);
                o.wpisz(*oknoB, p, QStringLiteral("chwilowo"));
                o.wpisz(*oknoB, p, bylo);
            }
        zapisz(*b, *oknoB);
        oknoB->close();
        b->dialogs.verifyAllUsed();
        EXPECT_TRUE(odmowy().isEmpty()) << b->dialogs.logText().toStdString();
        EXPECT_EQ(o.a0, wPliku(0));
        EXPECT_EQ(o.a1, wPliku(1));
        if (trzecie())
            EXPECT_EQ(z, wPliku(2));
        wyliczone();
    }

    // Each desk its own record: desk A changes boxes 0 and 1, desk B, which read the record
    // from the file before, box 0; in both orders of their saves. No box at either desk; each
    // desk's record, its window and its computed fields hold its own changes only, and the
    // file's table keeps what it held.
    void przypadekWlasny()
    {
        const Okno& o = GetParam();
        for (const bool najpierwA : {true, false}) {
            SCOPED_TRACE(najpierwA ? "desk A saves first" : "desk B saves first");
            otworzPlik(o.dane);
            const QString plik0 = wPliku(0), plik1 = wPliku(1);
            otworz();
            const QString pokazane1 = o.naEkranie(*oknoB, 1);
            const auto zmienA = [&] {
                o.wpisz(*oknoA, 0, o.a0);
                o.wpisz(*oknoA, 1, o.a1);
                zapisz(*a, *oknoA);
            };
            const auto zmienB = [&] {
                o.wpisz(*oknoB, 0, o.b0);
                zapisz(*b, *oknoB);
            };
            poKolei(najpierwA, zmienA, zmienB);
            bezKomunikatow({a.get(), b.get()});
            if (o.wyliczone)
                for (Stanowisko* s : {a.get(), b.get()})
                    o.wyliczone(s->ctx.db());
            EXPECT_EQ(o.a0, o.wPliku(a->ctx.db(), 0));
            EXPECT_EQ(o.a1, o.wPliku(a->ctx.db(), 1));
            EXPECT_EQ(o.b0, o.wPliku(b->ctx.db(), 0));
            EXPECT_EQ(pokazane1, o.wPliku(b->ctx.db(), 1)) << "desk A's change never reaches desk B";
            EXPECT_EQ(o.a0, o.naEkranie(*oknoA, 0));
            EXPECT_EQ(o.a1, o.naEkranie(*oknoA, 1));
            EXPECT_EQ(o.b0, o.naEkranie(*oknoB, 0));
            EXPECT_EQ(pokazane1, o.naEkranie(*oknoB, 1));
            EXPECT_EQ(plik0, wPliku(0)) << "the file's table is not written";
            EXPECT_EQ(plik1, wPliku(1));
        }
    }

    // (d) Desk B deletes the record desk A changed since desk B read it: refused, in a box that
    // says what to do for a deletion and names the fields by the window's texts; the record
    // stays, shown as the file holds it.
    void przypadekD()
    {
        const Okno& o = GetParam();
        otworzPlik(o.dane);
        otworz();
        const QString rekord = pokazany(*oknoB);
        zmienWA({0, 1});
        b->dialogs.expectQuestion(o.pytanieUsuniecia, true);
        b->dialogs
            .expectMessageStartingWith(
                QStringLiteral("Rekord ") + o.rekord
                + QStringLiteral(" został zmieniony przez innego użytkownika po odczytaniu. Rekord "
                                 "nie został usunięty.\n"))
            .withIcon(ui::Icon::Critical)
            .withTitle(QStringLiteral("Błąd !"));
        wt::click(*oknoB, QStringLiteral("cmdUsun"));
        b->dialogs.verifyAllUsed();
        const QString tekst = odmowy().value(0);
        EXPECT_TRUE(
            tekst.endsWith(QStringLiteral("\nOkno pokazuje teraz rekord taki, jak jest w bazie: usuń go ponownie, "
                                          "jeśli nadal ma zostać usunięty.")))
            << tekst.toStdString();
        if (tekst.contains(QStringLiteral("W bazie jest teraz:"))) {
            etykietyOdmowy(tekst);
            // the boxes desk A changed, as the window shows them now, and no field nobody changed
            EXPECT_EQ(2, testsupport::polaOdmowy(tekst).size()) << tekst.toStdString();
            for (const QString& w : {o.a0, o.a1})
                EXPECT_TRUE(tekst.contains(QStringLiteral(": ") + w + QLatin1Char('\n'))) << tekst.toStdString();
        }
        EXPECT_EQ(rekord, pokazany(*oknoB));
        EXPECT_EQ(o.a0, o.naEkranie(*oknoB, 0)) << "shown as the file holds it";
        EXPECT_EQ(o.a1, o.naEkranie(*oknoB, 1));
        EXPECT_EQ(o.a0, wPliku(0)) << "not deleted";
    }

    // (e) Both desks press "&Nowy" in the same window at once, each with what its own reading
    // proposes (the same number, month or name): where the program numbers the record both are
    // stored; where the clerk gives the key, the later desk gets the window's own message and
    // nothing of it is stored. Either way the later desk's list then shows every record of the
    // file, the other desk's too, and no box shows SQLite's text.
    void przypadekE()
    {
        const Dodawanie& o = *GetParam().dodawanie;
        otworzPlik(o.dane);
        const auto wPliku = [&] {
            return int(plikA->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + o.tabela).toInt());
        };
        const int przed = wPliku();
        oknoA = o.otworz(*a);
        oknoB = o.otworz(*b);
        o.dialogi(*a, false);
        kliknij(*oknoA, o.nowy);
        a->dialogs.verifyAllUsed();
        ASSERT_EQ(przed + o.ile, wPliku()) << "desk A stored";
        const QString pokazanyB = o.pokazany ? o.pokazany(*oknoB) : QString();
        o.dialogi(*b, true);
        if (!o.komunikat.isEmpty() && !o.komunikatWDialogach)
            b->dialogs.expectMessage(o.komunikat);
        kliknij(*oknoB, o.nowy);
        b->dialogs.verifyAllUsed();
        for (const QString& m : b->dialogs.messages())
            EXPECT_FALSE(m.contains(QStringLiteral("constraint"), Qt::CaseInsensitive)) << m.toStdString();
        EXPECT_EQ(przed + o.ile * (o.komunikat.isEmpty() && !o.pomija ? 2 : 1), wPliku());
        EXPECT_EQ(wPliku(), o.naLiscie(*oknoB)) << "desk B's list shows every record, desk A's too";
        if (o.pokazany)
            EXPECT_EQ(pokazanyB, o.pokazany(*oknoB)) << "desk B still shows the entry it showed";
    }

    // (f) The window's computed boxes (its declaration: each box's object name and those of
    // its inputs), each pair of inputs once, taken so that every computed box has both among
    // its inputs: desk A types 1000 into one input and leaves it, desk B, which read the
    // record before, 20 into the other, each desk saving then. No box, and every computed
    // box, as a window opened then shows it, holds what one desk leaving both inputs in either
    // order and saving stores; the window's other computed fields follow the file.
    void przypadekF(const std::vector<std::pair<QString, QStringList>>& wyliczane)
    {
        const Okno& o = GetParam();
        const auto zostaw = [](QDialog& w, const QString& pole, const QString& t) {
            QLineEdit& b = c<QLineEdit>(w, pole);
            wt::focusIn(b);
            b.setText(t);
            wt::focusOut(b);
        };
        // what the computed boxes show in a window opened now, at a third desk
        const auto pokazane = [&] {
            Stanowisko trzecie(plik, folder->path());
            const std::unique_ptr<QDialog> w = o.otworz(trzecie);
            QStringList t;
            for (const auto& [pole, wejscia] : wyliczane)
                t << pole + QLatin1Char('=') + c<QLineEdit>(*w, pole).text();
            return t.join(QLatin1Char(' '));
        };
        std::vector<QString> pokryte;
        for (const auto& [pole, wejscia] : wyliczane) {
            if (std::find(pokryte.begin(), pokryte.end(), pole) != pokryte.end() || wejscia.size() < 2)
                continue;
            const QString p = wejscia.at(0), q = wejscia.at(1);
            for (const auto& [wyl, z] : wyliczane)
                if (z.contains(p) && z.contains(q))
                    pokryte.push_back(wyl);
            for (const auto& [i, j] : {std::pair{p, q}, std::pair{q, p}}) {
                SCOPED_TRACE((i + QStringLiteral(" at desk A, ") + j + QStringLiteral(" at desk B")).toStdString());
                QStringList seryjnie;
                for (bool najpierwI : {true, false}) {
                    otworzPlik(o.dane);
                    oknoA = o.otworz(*a);
                    const std::pair<QString, QString> kroki[] = {{i, QStringLiteral("1000")},
                                                                 {j, QStringLiteral("20")}};
                    for (int k : {0, 1})
                        zostaw(*oknoA, kroki[najpierwI ? k : 1 - k].first, kroki[najpierwI ? k : 1 - k].second);
                    zapisz(*a, *oknoA);
                    a->dialogs.verifyAllUsed();
                    seryjnie << pokazane();
                }
                otworzPlik(o.dane);
                otworz();
                zostaw(*oknoA, i, QStringLiteral("1000"));
                zapisz(*a, *oknoA);
                zostaw(*oknoB, j, QStringLiteral("20"));
                zapisz(*b, *oknoB);
                b->dialogs.verifyAllUsed();
                EXPECT_TRUE(odmowy().isEmpty()) << b->dialogs.logText().toStdString();
                const QString wynik = pokazane();
                EXPECT_TRUE(seryjnie.contains(wynik)) << wynik.toStdString() << "\nis none of\n"
                                                      << seryjnie.join(QLatin1Char('\n')).toStdString();
                wyliczone();
            }
        }
    }

    std::unique_ptr<QTemporaryDir> folder;
    QString plik;
    std::unique_ptr<Stanowisko> a, b;
    std::unique_ptr<db::Database> plikA; // the file read as a third program would
    std::unique_ptr<QDialog> oknoA, oknoB;
};

// Every case of the window's row, each on a file of its own: (a)-(c) where it saves, (d)
// where it deletes, (e) where it adds.
TEST_P(DwaStanowiska, EveryCaseOfTheWindowAtTwoDesks)
{
    const Okno& o = GetParam();
    if (o.kazdeSwoje) {
        SCOPED_TRACE("each desk its own record");
        przypadekWlasny();
        return;
    }
    if (o.wpisz) {
        {
            SCOPED_TRACE("(a) each desk changes another box");
            przypadekA();
        }
        {
            SCOPED_TRACE("(b) both desks change the same box");
            przypadekB();
        }
        {
            SCOPED_TRACE("(c) desk B changes nothing");
            przypadekC();
        }
    }
    if (!o.pytanieUsuniecia.isEmpty()) {
        SCOPED_TRACE("(d) desk B deletes the record desk A changed");
        przypadekD();
    }
    if (o.dodawanie) {
        SCOPED_TRACE("(e) both desks add at once");
        przypadekE();
    }
    // the boxes the window declares computed from others, as its last case opened it
    ASSERT_TRUE(oknoA);
    std::vector<std::pair<QString, QStringList>> wyliczane;
    for (const QWidget* boks : oknoA->findChildren<QWidget*>())
        if (const QVariant z = boks->property(ui::PolaOkna::WyliczaneZ); z.isValid())
            wyliczane.emplace_back(boks->objectName(), z.toStringList());
    if (!wyliczane.empty()) {
        SCOPED_TRACE("(f) the inputs of a computed box at two desks");
        przypadekF(wyliczane);
    }
}

INSTANTIATE_TEST_SUITE_P(Okna, DwaStanowiska, ::testing::ValuesIn(okna()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// The entries of a list: a tree's or a list widget's.
int wpisow(QWidget& lista)
{
    if (auto* t = qobject_cast<QTreeWidget*>(&lista))
        return t->topLevelItemCount();
    return static_cast<QListWidget&>(lista).count();
}
QString biezacyWpis(QWidget& lista)
{
    if (auto* t = qobject_cast<QTreeWidget*>(&lista))
        return biezacy(*t);
    return biezacy(static_cast<QListWidget&>(lista));
}
// The clerk's mouse on the entry the list does not show as current (its first, or its last
// when the first is current), as the event loop delivers a click.
void kliknijInny(QWidget& lista)
{
    QRect r;
    QWidget* pole = nullptr;
    if (auto* t = qobject_cast<QTreeWidget*>(&lista)) {
        const QTreeWidgetItem* pierwszy = t->topLevelItem(0);
        r = t->visualItemRect(t->currentItem() == pierwszy ? t->topLevelItem(t->topLevelItemCount() - 1) : pierwszy);
        pole = t->viewport();
    } else {
        auto& l = static_cast<QListWidget&>(lista);
        r = l.visualItemRect(l.item(l.currentRow() == 0 ? l.count() - 1 : 0));
        pole = l.viewport();
    }
    ASSERT_TRUE(r.isValid());
    testsupport::inEventLoop([&] { QTest::mouseClick(pole, Qt::LeftButton, {}, r.center()); });
    QCoreApplication::processEvents();
}
// Every row of `tabela` as the file holds it.
QString wiersze(db::Database& d, const QString& tabela)
{
    QStringList w;
    for (const auto& r : d.query(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" ORDER BY rowid"))) {
        QStringList p;
        for (const db::Value& v : r)
            p << core::TekstWartosci(v);
        w << p.join(QLatin1Char('|'));
    }
    return w.join(QLatin1Char('\n'));
}

class UsunietyNaLiscie : public DwaStanowiska {};

// (g) Desk B's window shown with its list read and the event loop run; desk A removes the
// record of the entry desk B does not show; desk B clicks that entry. Desk B reads the
// sentence (critical icon) and nothing else; its window still shows the record it showed, its
// list is read again without the removed entry, and "&Powrót" then closes it without a
// question, the file's table as desk A left it.
TEST_P(UsunietyNaLiscie, ADeskChoosingARecordAnotherDeskRemovedIsToldAndItsListReadAgain)
{
    const Okno& o = GetParam();
    const Usuniecie& u = *o.usuniecie;
    otworzPlik(o.dane);
    oknoB = o.otworz(*b);
    oknoB->show();
    QCoreApplication::processEvents();
    QWidget& lista = c(*oknoB, QString::fromLatin1(u.lista));
    const int ile = wpisow(lista);
    const QString wpis = biezacyWpis(lista);
    const QString rekord = pokazany(*oknoB);
    const QString pole0 = o.naEkranie ? o.naEkranie(*oknoB, 0) : QString();
    for (const QString& usun : u.usun)
        plikA->exec(usun);
    const QString wPliku = wiersze(*plikA, u.tabela);

    b->dialogs.expectMessage(u.komunikat).withIcon(ui::Icon::Critical);
    kliknijInny(lista);
    b->dialogs.verifyAllUsed();
    EXPECT_EQ(ile - 1, wpisow(lista)) << "the list read again";
    EXPECT_EQ(wpis, biezacyWpis(lista)) << "the entry shown before chosen again";
    EXPECT_EQ(rekord, pokazany(*oknoB)) << "the record shown before still shown";
    if (o.naEkranie)
        EXPECT_EQ(pole0, o.naEkranie(*oknoB, 0)) << "no box shows the removed record";

    testsupport::inEventLoop(
        [&] { QTest::mouseClick(&c<QPushButton>(*oknoB, QString::fromLatin1(u.powrot)), Qt::LeftButton); });
    EXPECT_FALSE(oknoB->isVisible()) << "closed";
    b->dialogs.verifyAllUsed();
    EXPECT_EQ(QStringList{u.komunikat}, b->dialogs.messages()) << b->dialogs.logText().toStdString();
    EXPECT_EQ(wPliku, wiersze(*plikA, u.tabela)) << "nothing stored";
}

INSTANTIATE_TEST_SUITE_P(Okna, UsunietyNaLiscie, ::testing::ValuesIn(oknaUsuniec()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// A printout or a window of the record a window shows, opened after another desk removed the
// record: the window's row of okna() (its data and opening), what desk A removes (the record
// desk B shows), the button desk B clicks and the item it chooses from the menu that pops up
// (-1: none pops up), the list read again, what desk B reads and what the file holds beside
// the window's rows.
struct OtwarcieRekordu {
    const char* nazwa;
    const char* okno;
    QStringList usun;
    const char* przycisk;
    int pozycja;
    const char* lista;
    QString komunikat;
    QStringList dane = {};
};

void PrintTo(const OtwarcieRekordu& o, std::ostream* os) { *os << o.nazwa; }

std::vector<OtwarcieRekordu> otwarcia()
{
    const QStringList pracownik1{"DELETE FROM PRACDP WHERE PRC_ID = 1", "DELETE FROM PRACPR WHERE PRC_ID = 1",
                                 "DELETE FROM PRACZUS WHERE PRC_ID = 1", "DELETE FROM PRACSK WHERE PRC_ID = 1",
                                 "DELETE FROM PRACINF WHERE PRC_ID = 1"};
    const QString adamczyk =
        QStringLiteral("Rekord pracownika nr 1 (Adamczyk Jan) został usunięty przez innego użytkownika.");
    const auto umowa = [](const char* tabela, const char* okno, const char* id, const char* opis) {
        return OtwarcieRekordu{
            tabela,
            okno,
            {QStringLiteral("DELETE FROM %1 WHERE %2 = 2").arg(QLatin1String(tabela), QLatin1String(id))},
            "cmdDrukuj",
            -1,
            "lvwLista",
            QStringLiteral("Rekord %1 nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan) został usunięty "
                           "przez innego użytkownika.")
                .arg(QString::fromUtf8(opis))};
    };
    return {
        {"SwiadectwoPracy", "frmPrac", pracownik1, "Command3", 2, "lvwLista", adamczyk},
        {"KartaUrlopowa", "frmPrac", pracownik1, "Command3", 4, "lvwLista", adamczyk},
        {"KartaPracownika", "frmPrac", pracownik1, "Command3", 5, "lvwLista", adamczyk},
        {"RejestrCzlonkowRodziny", "frmPrac", pracownik1, "cmdInne", 0, "lvwLista", adamczyk},
        umowa("UZL", "frmUZL", "UZLID", "umowy - zlecenia"),
        umowa("UOD", "frmUOD", "UODID", "umowy o dzieło"),
        umowa("HON", "frmHON", "HONID", "honorarium"),
        {"UmowaOPrace",
         "frmUmoP",
         {"DELETE FROM UMOP WHERE prc_id = 1 AND um_id = 2"},
         "cmdDrukuj",
         -1,
         "lvwLista",
         QStringLiteral("Rekord umowy o pracę nr 2 z 01-03-2002 pracownika nr 1 (Kowalski Jan) został usunięty przez "
                        "innego użytkownika."),
         // a contract with its work location, which its printout needs
         {"INSERT INTO M_PRACY (MP_ID, Nazwa, miasto, ulica) VALUES (1, 'Zakład', 'Radom', 'Długa')",
          "UPDATE UMOP SET mp_id = 1"}},
        // the register's own word for a declaration not found
        {"PIT4", "frmListaPIT4", {"DELETE FROM PIT4 WHERE id_dekl = 2"}, "cmdDrukuj", -1, "lstLista", "!"},
    };
}

// Desk B on a file of its own in `folder`, and the window it opens, closed before the desk.
template <class P>
class StanowiskoB : public ::testing::TestWithParam<P> {
protected:
    void TearDown() override
    {
        okno.reset();
        b.reset();
    }
    QTemporaryDir folder;
    std::unique_ptr<Stanowisko> b;
    std::unique_ptr<QDialog> okno;
};

class OtwarcieUsunietego : public StanowiskoB<OtwarcieRekordu> {};

// Desk B's window shows a record, desk A removes it, and desk B asks for its printout or its
// window (by a click, the event loop running): desk B reads the sentence and nothing else
// opens or prints; the list is read again without the record and shows another.
TEST_P(OtwarcieUsunietego, NothingOpensOrPrintsAndTheListIsReadAgain)
{
    const OtwarcieRekordu& t = GetParam();
    Okno o{};
    for (const Okno& x : okna())
        if (QLatin1String(x.nazwa) == QLatin1String(t.okno))
            o = x;
    ASSERT_TRUE(o.nazwa);
    const QString plik = kopiaSzablonu(folder);
    {
        const auto d = db::Database::openExisting(plik);
        o.dane(*d);
        for (const QString& w : t.dane)
            d->exec(w);
    }
    b = std::make_unique<Stanowisko>(plik, folder.path());
    okno = o.otworz(*b);
    okno->show();
    QCoreApplication::processEvents();
    QWidget& lista = c(*okno, QString::fromLatin1(t.lista));
    const int ile = wpisow(lista);
    const QString rekord = o.pokazany(*okno);
    auto plikA = db::Database::openExisting(plik);
    for (const QString& u : t.usun)
        plikA->exec(u);

    if (t.pozycja >= 0)
        b->dialogs.expectPopup(t.pozycja);
    b->dialogs.expectMessage(t.komunikat).withIcon(ui::Icon::Critical);
    testsupport::inEventLoop(
        [&] { QTest::mouseClick(&c<QPushButton>(*okno, QString::fromLatin1(t.przycisk)), Qt::LeftButton); });
    QCoreApplication::processEvents();
    b->dialogs.verifyAllUsed();
    EXPECT_EQ(QStringList{t.komunikat}, b->dialogs.messages()) << b->dialogs.logText().toStdString();
    EXPECT_EQ(ile - 1, wpisow(lista)) << "the list read again";
    EXPECT_FALSE(o.pokazany(*okno).isEmpty());
    EXPECT_NE(rekord, o.pokazany(*okno)) << "another record shown";
}

INSTANTIATE_TEST_SUITE_P(Otwarcia, OtwarcieUsunietego, ::testing::ValuesIn(otwarcia()),
                         [](const ::testing::TestParamInfo<OtwarcieRekordu>& i) { return std::string(i.param.nazwa); });

// A yearly tax form chosen through the employee picker: employees 7 (Kowal) and 8 (Nowak),
// both not dismissed and working under a contract of mandate, so every picker mode lists
// them. The form's entry only notes the employee it is given.
struct FormularzZWyboru {
    const char* nazwa;
    // the sequence, its analysis (PIT-8B's) and form noting the employee into `prc`
    std::function<void(core::AppContext&, core::DaneSekwencji&, const core::Okno& analiza, const core::Okno& forma)>
        sekwencja;
    std::function<int(core::AppContext&)> pracownik;
    bool miesiace; // the two month dialogs follow the picker
};

void PrintTo(const FormularzZWyboru& f, std::ostream* os) { *os << f.nazwa; }

std::vector<FormularzZWyboru> formularzeZWyboru()
{
    const QDate dzis(2002, 3, 15);
    return {
        {"PIT11",
         [dzis](core::AppContext& c, core::DaneSekwencji& d, const core::Okno&, const core::Okno& f) {
             core::SekwencjaPIT11(c, d, f, dzis);
         },
         [](core::AppContext& c) { return c.AnalizaPIT11Prc; }, true},
        {"PIT40",
         [dzis](core::AppContext& c, core::DaneSekwencji& d, const core::Okno&, const core::Okno& f) {
             core::SekwencjaPIT40(c, d, f, dzis);
         },
         [](core::AppContext& c) { return c.AnalizaPIT40Prc; }, true},
        {"PIT8B",
         [](core::AppContext& c, core::DaneSekwencji& d, const core::Okno& a, const core::Okno& f) {
             core::SekwencjaPIT8B(c, d, a, f);
         },
         [](core::AppContext& c) { return c.AnalizaPIT8BPrc; }, false},
    };
}

class WyborUsunietego : public ::testing::TestWithParam<FormularzZWyboru> {
protected:
    void SetUp() override
    {
        const QString plik = kopiaSzablonu(folder);
        plikA = db::Database::openExisting(plik);
        for (const auto& [nr, naz] : {std::pair{7, "Kowal"}, std::pair{8, "Nowak"}})
            pracownik(*plikA, nr, QString::fromLatin1(naz));
        plikA->exec(QStringLiteral("UPDATE PRACPR SET umowa_zlec = 'T'"));
        b = std::make_unique<Stanowisko>(plik, folder.path());
    }
    // Desk A removes employee 7 as the program does: his rows of the five tables.
    void usunSiodemke()
    {
        for (const char* t : {"PRACDP", "PRACPR", "PRACZUS", "PRACSK", "PRACINF"})
            plikA->exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 7").arg(QLatin1String(t)));
    }
    // Runs the form's sequence at desk B (`wAnalizie` while PIT-8B's analysis is shown); the
    // forms it opened, by the employee each was given.
    std::vector<int> sekwencja(const std::function<void()>& wAnalizie = {})
    {
        const FormularzZWyboru& f = GetParam();
        std::vector<int> otwarte;
        const core::Okno analiza = [&](core::AppContext& c) {
            if (wAnalizie)
                wAnalizie();
            c.AnalizaPIT8BAnulowano = false;
        };
        const core::Okno forma = [&](core::AppContext& c) { otwarte.push_back(f.pracownik(c)); };
        core::DaneSekwencji d;
        f.sekwencja(b->ctx, d, analiza, forma);
        return otwarte;
    }
    void miesiace()
    {
        if (GetParam().miesiace) {
            miesiac2002(*b, 1);
            miesiac2002(*b, 12);
        }
    }

    QTemporaryDir folder;
    std::unique_ptr<db::Database> plikA;
    std::unique_ptr<Stanowisko> b;
};

const QString Kowal = QStringLiteral("Rekord pracownika nr 7 (Kowal Jan) został usunięty przez innego użytkownika.");

// Desk A removes employee 7 while desk B's picker lists him; desk B chooses him and presses
// "&Wybierz" (by the mouse, the event loop running): desk B reads the sentence, the picker
// stays open with its list read again without him, and desk B's choice of employee 8 then
// opens the form for 8; no form ever opens for 7.
TEST_P(WyborUsunietego, APersonRemovedWhileThePickerListsHimIsToldAndThePickerReadAgain)
{
    b->dialogs.expectWindow(QStringLiteral("frmWybPr"), [this](QDialog& w) {
        auto& l = c<QTreeWidget>(w, QStringLiteral("lvwLista"));
        l.setCurrentItem(l.findItems(QStringLiteral("007"), Qt::MatchExactly, 0).value(0));
        usunSiodemke();
        auto& wybierz = c<QPushButton>(w, QStringLiteral("cmdWybierz"));
        testsupport::inEventLoop([&] { QTest::mouseClick(&wybierz, Qt::LeftButton); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible()) << "the picker stays open";
        EXPECT_TRUE(l.findItems(QStringLiteral("007"), Qt::MatchExactly, 0).isEmpty()) << "read again";
        ASSERT_EQ(1, l.topLevelItemCount());
        l.setCurrentItem(l.findItems(QStringLiteral("008"), Qt::MatchExactly, 0).value(0));
        testsupport::inEventLoop([&] { QTest::mouseClick(&wybierz, Qt::LeftButton); });
        EXPECT_FALSE(w.isVisible());
    });
    b->dialogs.expectMessage(Kowal).withIcon(ui::Icon::Critical);
    miesiace();
    EXPECT_EQ(std::vector<int>{8}, sekwencja());
    b->dialogs.verifyAllUsed();
    EXPECT_EQ(QStringList{Kowal}, b->dialogs.messages()) << b->dialogs.logText().toStdString();
}

// Desk A removes employee 7 after desk B chose him, before his form opens (while the last
// month dialog or the analysis is shown): desk B reads the sentence and no form opens.
TEST_P(WyborUsunietego, APersonRemovedAfterHeWasChosenOpensNoForm)
{
    wybierzPracownika(*b, QStringLiteral("007"));
    if (GetParam().miesiace) {
        miesiac2002(*b, 1);
        b->dialogs.expectWindow(QStringLiteral("frmInputData"), [this](QDialog& d) {
            usunSiodemke();
            wpiszLinie(d, QStringLiteral("txtMies"), QStringLiteral("12"));
            wpiszLinie(d, QStringLiteral("txtRok"), QStringLiteral("2002"));
            kliknij(d, "cmdDalej");
        });
    }
    b->dialogs.expectMessage(QStringLiteral("Rekord pracownika nr 7 został usunięty przez innego użytkownika."))
        .withIcon(ui::Icon::Critical);
    EXPECT_TRUE(sekwencja([this] { usunSiodemke(); }).empty());
    b->dialogs.verifyAllUsed();
}

// Another program rebuilt the employee tables with PRC_ID of no declared type, employee 7's
// number stored as an integer or as a real (7.0). Desk B's picker lists 007 and 008; 7 chosen
// at "&Wybierz" reaches his form in either form, nothing told. Employee 8, whom desk A removes
// once the picker lists him, is still told, and no form opens for him.
TEST_P(WyborUsunietego, AnEmployeeWhoseNumberAnotherProgramStoredWithoutItsKindReachesHisForm)
{
    const QStringList tabele{"PRACDP", "PRACPR", "PRACZUS", "PRACSK", "PRACINF"};
    core::registerProgramTables(); // as the program does as it opens its file
    b.reset();
    for (const QString& t : tabele) {
        QStringList kolumny;
        for (const auto& w : plikA->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {t}))
            kolumny << (w[0].toText() == QLatin1String("PRC_ID") ? QStringLiteral("PRC_ID + 0 AS PRC_ID")
                                                                 : w[0].toText());
        plikA->Polecenie(QStringLiteral("CREATE TABLE N AS SELECT %1 FROM %2").arg(kolumny.join(u','), t));
        plikA->Polecenie(QStringLiteral("DROP TABLE ") + t);
        plikA->Polecenie(QStringLiteral("ALTER TABLE N RENAME TO ") + t);
    }
    const QString plik = QDir(folder.path()).filePath(QStringLiteral("Welmar.mdb"));
    for (const char* zapis : {"7", "7.0"}) {
        SCOPED_TRACE(zapis);
        for (const QString& t : tabele)
            plikA->exec(QStringLiteral("UPDATE %1 SET PRC_ID = %2 WHERE PRC_ID IS NOT 8").arg(t, QLatin1String(zapis)));
        ASSERT_EQ(db::Value(QString::fromLatin1(zapis) == QLatin1String("7") ? "integer" : "real"),
                  plikA->scalar(QStringLiteral("SELECT typeof(PRC_ID) FROM PRACDP WHERE Naz = 'Kowal'")));
        b = std::make_unique<Stanowisko>(plik, folder.path());
        wybierzPracownika(*b, QStringLiteral("007"));
        miesiace();
        EXPECT_EQ(std::vector<int>{7}, sekwencja());
        b->dialogs.verifyAllUsed();
        EXPECT_TRUE(b->dialogs.messages().isEmpty()) << b->dialogs.logText().toStdString();
        b.reset();
    }
    b = std::make_unique<Stanowisko>(plik, folder.path());
    b->dialogs.expectWindow(QStringLiteral("frmWybPr"), [&](QDialog& w) {
        auto& l = c<QTreeWidget>(w, QStringLiteral("lvwLista"));
        l.setCurrentItem(l.findItems(QStringLiteral("008"), Qt::MatchExactly, 0).value(0));
        for (const QString& t : tabele)
            plikA->exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 8").arg(t));
        auto& wybierz = c<QPushButton>(w, QStringLiteral("cmdWybierz"));
        testsupport::inEventLoop([&] { QTest::mouseClick(&wybierz, Qt::LeftButton); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible()) << "the picker stays open";
        ASSERT_EQ(1, l.topLevelItemCount()) << "read again";
        l.setCurrentItem(l.findItems(QStringLiteral("007"), Qt::MatchExactly, 0).value(0));
        testsupport::inEventLoop([&] { QTest::mouseClick(&wybierz, Qt::LeftButton); });
        EXPECT_FALSE(w.isVisible());
    });
    const QString nowak =
        QStringLiteral("Rekord pracownika nr 8 (Nowak Jan) został usunięty przez innego użytkownika.");
    b->dialogs.expectMessage(nowak).withIcon(ui::Icon::Critical);
    miesiace();
    EXPECT_EQ(std::vector<int>{7}, sekwencja());
    b->dialogs.verifyAllUsed();
    EXPECT_EQ(QStringList{nowak}, b->dialogs.messages()) << b->dialogs.logText().toStdString();
}

// The payer's account chosen for a transfer: accounts 1 and 2 listed at desk B; desk A removes
// account 1, which desk B chooses ("&Wybierz" by the mouse): desk B reads the sentence, the
// picker stays open with its list read again, and desk B's choice of account 2 is given.
TEST(WyborKonta, AnAccountRemovedWhileThePickerListsItIsToldAndThePickerReadAgain)
{
    QTemporaryDir folder;
    const QString plik = kopiaSzablonu(folder);
    auto plikA = db::Database::openExisting(plik);
    for (int nr : {1, 2})
        plikA->exec(QStringLiteral("INSERT INTO KONTA (Nr, skrot, Nazwa, konto) VALUES (?, ?, 'Bank', '')"),
                    {nr, QStringLiteral("konto %1").arg(nr)});
    Stanowisko b(plik, folder.path());
    b.dialogs.expectWindow(QStringLiteral("frmWybKonta"), [&](QDialog& w) {
        auto& l = c<QListWidget>(w, QStringLiteral("lstLista"));
        ASSERT_EQ(2, l.count());
        l.setCurrentRow(0);
        plikA->exec(QStringLiteral("DELETE FROM KONTA WHERE Nr = 1"));
        auto& wybierz = c<QPushButton>(w, QStringLiteral("cmdWybierz"));
        testsupport::inEventLoop([&] { QTest::mouseClick(&wybierz, Qt::LeftButton); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible()) << "the picker stays open";
        ASSERT_EQ(1, l.count()) << "read again";
        EXPECT_EQ(l.currentRow(), 0);
        testsupport::inEventLoop([&] { QTest::mouseClick(&wybierz, Qt::LeftButton); });
        EXPECT_FALSE(w.isVisible());
    });
    const QString sentence =
        QStringLiteral("Rekord konta bankowego nr 01 (KONTO 1) został usunięty przez innego użytkownika.");
    b.dialogs.expectMessage(sentence).withIcon(ui::Icon::Critical);
    EXPECT_EQ(2, refdata::WybierzKonto(b.ctx));
    b.dialogs.verifyAllUsed();
    EXPECT_EQ(QStringList{sentence}, b.dialogs.messages());
}

INSTANTIATE_TEST_SUITE_P(Formularze, WyborUsunietego, ::testing::ValuesIn(formularzeZWyboru()),
                         [](const ::testing::TestParamInfo<FormularzZWyboru>& i) {
                             return std::string(i.param.nazwa);
                         });

// A record chosen (by the employee picker, the account picker or a list's row) and then more
// dialogs before what it was chosen for opens, prints or is written: the rows beside employees
// 7 (Kowal) and 8 (Nowak), both working under every kind of contract; the window desk B starts
// it in (none: a call) and its start; desk B's answers in order; the dialog during which desk
// A removes (its name, question or prompt) and what it removes (employee 7 where not given);
// what desk B then reads, and a check of its own.
struct WyborPrzedOtwarciem {
    const char* nazwa;
    std::function<void(db::Database&)> dane;
    Otwarcie otworz;
    std::function<void(Stanowisko&, QDialog*)> uruchom;
    std::function<void(Stanowisko&)> odpowiedzi;
    QString wTrakcie;
    QString komunikat;
    QStringList usun = {};
    std::function<void(Stanowisko&, QDialog*)> sprawdz = {};
    ui::Icon ikona = ui::Icon::Critical; // a refusal of the sequence's own: its icon
};

void PrintTo(const WyborPrzedOtwarciem& w, std::ostream* os) { *os << w.nazwa; }

// Every ordinary table of the file by its name, with its rows, as a third program reads it.
std::map<QString, QString> plikCaly(db::Database& d)
{
    std::map<QString, QString> t;
    for (const auto& r : d.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name")))
        t[r[0].toText()] = wiersze(d, r[0].toText());
    return t;
}

// The tables whose rows differ, with their rows in `po`.
QString zmienione(const std::map<QString, QString>& przed, const std::map<QString, QString>& po)
{
    QStringList z;
    for (const auto& [tabela, w] : po)
        if (const auto p = przed.find(tabela); p == przed.end() || p->second != w)
            z << tabela + QStringLiteral(": ") + w;
    return z.join(QLatin1Char('\n'));
}

// The window's button clicked by the mouse, the event loop running.
std::function<void(Stanowisko&, QDialog*)> klik(const char* przycisk)
{
    return [przycisk](Stanowisko&, QDialog* w) {
        testsupport::inEventLoop(
            [&] { QTest::mouseClick(&c<QPushButton>(*w, QString::fromLatin1(przycisk)), Qt::LeftButton); });
    };
}

// The day-month-year dialog with month `mies` (0: year only) of 2002.
void data2002(Stanowisko& s, int mies)
{
    s.dialogs.expectWindow(QStringLiteral("frmInputData"), [mies](QDialog& d) {
        if (mies > 0)
            wpiszLinie(d, QStringLiteral("txtMies"), QString::number(mies));
        wpiszLinie(d, QStringLiteral("txtRok"), QStringLiteral("2002"));
        kliknij(d, "cmdDalej");
    });
}

// The period dialog: 20-22 March 2002.
void okres(Stanowisko& s)
{
    s.dialogs.expectWindow(QStringLiteral("frmData"), [](QDialog& d) {
        c<QDateEdit>(d, QStringLiteral("dtpOd")).setDate({2002, 3, 20});
        c<QDateEdit>(d, QStringLiteral("dtpDo")).setDate({2002, 3, 22});
        kliknij(d, "cmdOK");
    });
}

// A transfer order's first account, a title and the confirmation.
void kontoITytul(Stanowisko& s)
{
    s.dialogs.expectWindow(QStringLiteral("frmWybKonta"), [](QDialog& d) {
        c<QListWidget>(d, QStringLiteral("lstLista")).setCurrentRow(0);
        kliknij(d, "cmdWybierz");
    });
    s.dialogs.expectInput(QStringLiteral("Szczegóły płatności:"), QStringLiteral("za marzec"));
    s.dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
}

// A transfer order from the menu's item `pozycja`.
void przelew(Stanowisko& s, int pozycja)
{
    s.dialogs.expectPopup(pozycja);
    kontoITytul(s);
}

// A printout's year dialog, its calendar question and its confirmation.
void karta(Stanowisko& s, int pozycja, const QString& pytanie)
{
    s.dialogs.expectPopup(pozycja);
    data2002(s, 0);
    s.dialogs.expectQuestion(pytanie, false);
    s.dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
}

// The row of okna() of window `nazwa`.
Okno oknoZ(const char* nazwa)
{
    for (const Okno& o : okna())
        if (QLatin1String(o.nazwa) == QLatin1String(nazwa))
            return o;
    ADD_FAILURE() << nazwa;
    return {};
}

// The window's list read again without the entry `wpis` (its first column).
template <class L>
std::function<void(Stanowisko&, QDialog*)> bezWpisu(const char* lista, const char* wpis)
{
    return [lista, wpis](Stanowisko&, QDialog* w) {
        EXPECT_TRUE(
            c<L>(*w, QString::fromLatin1(lista)).findItems(QString::fromLatin1(wpis), Qt::MatchExactly).isEmpty())
            << "the list read again";
    };
}

std::vector<WyborPrzedOtwarciem> wyboryPrzedOtwarciem()
{
    const auto prac = [](Stanowisko& s) { return std::make_unique<employees::frmPrac>(s.ctx, 0); };
    const auto bezKowala = bezWpisu<QTreeWidget>("lvwLista", "007");
    // the picker's choice of employee 7, then the dialogs `dalej` scripts
    const auto poKowalu = [](std::function<void(Stanowisko&)> dalej) {
        return [dalej](Stanowisko& s) {
            wybierzPracownika(s, QStringLiteral("007"));
            dalej(s);
        };
    };
    const Otwarcie zlecenia = [](Stanowisko& s) { return std::make_unique<contracts::frmUZL>(s.ctx, s.druk->uslugi); };
    const Otwarcie listaMarca = [](Stanowisko& s) {
        for (db::Recordset* r : {&s.ctx.rs.rsPLACE, &s.ctx.rs.rsPLACEN, &s.ctx.rs.rsPLACEK})
            r->close();
        return std::make_unique<payroll::frmPlaceLista>(s.ctx,
                                                        payroll::OtwarcieListy{2002, 3, QStringLiteral("A"), false});
    };
    // contract 2 of employee 1 paid by transfer from account 1 (of two: removing it leaves one)
    const auto umowaPrzelewem = [](db::Database& d) {
        umowy("UZL", "UZLID", "uzl_nr", false)(d);
        d.exec(QStringLiteral("UPDATE UZL SET przelewem = 1000000"));
        d.exec(QStringLiteral("UPDATE PRACPR SET konto = '12345678-1234' WHERE PRC_ID = 1"));
        d.exec(QStringLiteral("INSERT INTO KONTA (Nr, skrot, Nazwa, konto) VALUES (1, 'k', 'Bank', '1'), "
                              "(2, 'm', 'Bank', '2')"));
    };
    // employee 7 on list A of March, paid by transfer, his tax 10,00 to office 1 (of two)
    const auto marzecKowala = [](db::Database& d) {
        miesiacPlac(d, 3);
        for (const char* tabela : {"PLA", "PLB", "PLS", "PLD"})
            d.exec(QStringLiteral("INSERT INTO %1 (PRC_ID, LISTA) VALUES (7, 'A')")
                       .arg(QLatin1String(tabela) + QStringLiteral("200203")));
        d.exec(QStringLiteral("UPDATE PLA200203 SET NAZ = 'Kowal', PRZELEWEM = 1000000, Podatek = 100000"));
        d.exec(QStringLiteral("UPDATE PRACPR SET konto = '12345678-1234' WHERE PRC_ID = 7"));
        d.exec(QStringLiteral("INSERT INTO KONTA (Nr, skrot, Nazwa, konto) VALUES (1, 'k', 'Bank', '1')"));
        d.exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa, miasto, konto) VALUES (1, 'Urząd', 'Radom', '3'), "
                              "(2, 'Urząd 2', 'Radom', '4')"));
    };
    // his rows of March removed by desk A
    QStringList bezWierszy;
    for (const char* tabela : {"PLA", "PLB", "PLS", "PLD"})
        bezWierszy
            << QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 7").arg(QLatin1String(tabela) + QStringLiteral("200203"));
    const QString wierszKowala = QStringLiteral(
        "Rekord pracownika nr 7 (KOWAL) na liście płac A za marzec 2002 został usunięty przez innego użytkownika.");
    // the payroll list read again: without him, none
    const auto listaBezKowala = [](Stanowisko&, QDialog* w) {
        EXPECT_EQ(0, wpisow(c(*w, QStringLiteral("lvwPlace")))) << "the list read again";
    };
    const QString zapisSkladnikow =
        QStringLiteral("Czy zapisać aktualne dane o składnikach (nazwa składnika, czy brutto, do ZUS, do "
                       "ubezpieczenia zdrowotnego, czy aktywny, kody ZUS) do listy płac za wybrany miesiąc?");
    // March removed by desk A as a register removes it
    QStringList bezMarca;
    for (const char* tabela : {"PLA", "PLB", "PLS", "PLD"})
        bezMarca << QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabela) + QStringLiteral("200203"));
    for (const char* tabela : {"PLACE", "PLACEN", "PLACEK"})
        bezMarca << QStringLiteral("DELETE FROM %1 WHERE Rok = '2002' AND Mies = '03'").arg(QLatin1String(tabela));
    const QString kowal = QStringLiteral("Rekord pracownika nr 7 został usunięty przez innego użytkownika.");
    // the employee window names him as its list read him
    const QString kowalJan =
        QStringLiteral("Rekord pracownika nr 7 (Kowal Jan) został usunięty przez innego użytkownika.");
    const QString zaRok = QStringLiteral("Czy dane wyliczać na podstawie dni wolnych pracownika?");
    return {
        {"RocznaKartaObecnosci",
         {},
         prac,
         klik("cmdInne"),
         [](Stanowisko& s) {
             s.dialogs.expectPopup(2);
             wybierzPracownika(s, QStringLiteral("007"));
             data2002(s, 0);
             s.dialogs.expectQuestion(QStringLiteral("Czy utworzyć kartę na podstawie dni wolnych pracownika ?"),
                                      false);
         },
         QStringLiteral("Czy utworzyć kartę na podstawie dni wolnych pracownika ?"),
         kowalJan,
         {},
         bezKowala},
        {"KartaUrlopowa",
         {},
         prac,
         klik("Command3"),
         [zaRok](Stanowisko& s) { karta(s, 4, zaRok); },
         QStringLiteral("Czy na pewno drukować ?"),
         kowalJan,
         {},
         bezKowala},
        {"KartaPracownicza",
         {},
         prac,
         klik("Command3"),
         [zaRok](Stanowisko& s) { karta(s, 5, zaRok); },
         QStringLiteral("Czy na pewno drukować ?"),
         kowalJan,
         {},
         bezKowala},
        {"SwiadectwoPracy",
         {},
         prac,
         klik("Command3"),
         [](Stanowisko& s) {
             s.dialogs.expectPopup(2);
             s.dialogs.expectQuestion(QStringLiteral("Drukować pierwszą stronę świadectwa pracy ?"), true);
         },
         QStringLiteral("Drukować pierwszą stronę świadectwa pracy ?"),
         kowalJan,
         {},
         bezKowala},
        {"KEDU",
         {},
         nullptr,
         [](Stanowisko& s, QDialog*) {
             zus::WyborKEDU w;
             for (int p : {zus::ZUA, zus::RCA})
                 w.zaznaczony[std::size_t(p)] = true;
             zus::PrzygotujKEDU(s.ctx, w, zus::PisarzeProgramu(s.ctx));
         },
         [](Stanowisko& s) {
             s.dialogs.expectSaveFile(QDir(s.ctx.appDir).filePath(QStringLiteral("KEDU.kdu")));
             s.dialogs.expectQuestion(QStringLiteral("Czy przygotować KEDU dla wszystkich pracowników ?"), false);
             wybierzPracownika(s, QStringLiteral("007"));
             data2002(s, 3);
             s.dialogs.expectInput(QStringLiteral("Proszę podać identyfikator raportu ZUS RCA"),
                                   QStringLiteral("01032002"));
         },
         QStringLiteral("Proszę podać identyfikator raportu ZUS RCA"),
         kowal,
         {},
         [](Stanowisko& s, QDialog*) {
             EXPECT_FALSE(QFile::exists(QDir(s.ctx.appDir).filePath(QStringLiteral("KEDU.kdu")))) << "no file";
         }},
        {"UmowaZlecenie",
         {},
         zlecenia,
         klik("cmdNowy"),
         poKowalu([](Stanowisko& s) {
             s.dialogs.expectWindow(QStringLiteral("frmUZLData"), [](QDialog& d) { kliknij(d, "cmdDalej"); });
         }),
         QStringLiteral("frmUZLData"),
         kowal},
        {"Urlop",
         {},
         [](Stanowisko& s) { return std::make_unique<absences::frmRejUrl>(s.ctx); },
         klik("cmdNowa"),
         poKowalu([](Stanowisko& s) {
             okres(s);
             s.dialogs.expectQuestion(QStringLiteral("Czy wyliczyć czas trwania urlopu ?"), false);
         }),
         QStringLiteral("Czy wyliczyć czas trwania urlopu ?"),
         kowal},
        {"Zwolnienie",
         {},
         [](Stanowisko& s) { return std::make_unique<absences::frmRejZwoln>(s.ctx); },
         klik("cmdNowa"),
         poKowalu(okres),
         QStringLiteral("frmData"),
         kowal},
        {"DniWolnePracownika",
         {},
         [](Stanowisko& s) { return std::make_unique<refdata::frmDniWolnePr>(s.ctx); },
         klik("Command2"),
         poKowalu([](Stanowisko& s) { data2002(s, 3); }),
         QStringLiteral("frmInputData"),
         kowal},
        // the transfer of the contract shown: desk A removes the contract while desk B's
        // order asks to be printed
        {"PrzelewUmowy",
         umowaPrzelewem,
         zlecenia,
         klik("cmdDrukuj"),
         [](Stanowisko& s) { przelew(s, 2); },
         QStringLiteral("Czy na pewno drukować ?"),
         QStringLiteral("Rekord umowy - zlecenia nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan) został usunięty "
                        "przez innego użytkownika."),
         {QStringLiteral("DELETE FROM UZL WHERE UZLID = 2")},
         [](Stanowisko&, QDialog* w) { EXPECT_EQ(1, wpisow(c(*w, QStringLiteral("lvwLista")))) << "read again"; }},
        // the transfers of the contracts of 2 March: desk A removes the one while desk B's
        // order asks to be printed
        {"PrzelewyZakresuUmow",
         umowaPrzelewem,
         zlecenia,
         klik("cmdDrukuj"),
         [](Stanowisko& s) {
             s.dialogs.expectPopup(3);
             s.dialogs.expectWindow(QStringLiteral("frmData"), [](QDialog& d) {
                 for (const char* data : {"dtpOd", "dtpDo"})
                     c<QDateEdit>(d, QString::fromLatin1(data)).setDate({2002, 3, 2});
                 kliknij(d, "cmdOK");
             });
             kontoITytul(s);
         },
         QStringLiteral("Czy na pewno drukować ?"),
         QStringLiteral("Rekord umowy - zlecenia nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan) został usunięty "
                        "przez innego użytkownika."),
         {QStringLiteral("DELETE FROM UZL WHERE UZLID = 2")},
         [](Stanowisko&, QDialog* w) { EXPECT_EQ(1, wpisow(c(*w, QStringLiteral("lvwLista")))) << "read again"; }},
        // the contract shown, and the employment contract shown: desk A removes it while desk
        // B's printout asks to be printed
        {"UmowaZleceniaWydruk",
         umowy("UZL", "UZLID", "uzl_nr", false),
         zlecenia,
         klik("cmdDrukuj"),
         [](Stanowisko& s) {
             s.dialogs.expectPopup(0);
             s.dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
         },
         QStringLiteral("Czy na pewno drukować ?"),
         QStringLiteral("Rekord umowy - zlecenia nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan) został usunięty "
                        "przez innego użytkownika."),
         {QStringLiteral("DELETE FROM UZL WHERE UZLID = 2")}},
        // (the contracts given a work location, as a printed one has)
        {"UmowaOPraceWydruk",
         [umop = oknoZ("frmUmoP")](db::Database& d) {
             umop.dane(d);
             d.exec(QStringLiteral("INSERT INTO M_PRACY (MP_ID, Nazwa, miasto, ulica) VALUES (1, 'Zakład', 'Radom', "
                                   "'Długa')"));
             d.exec(QStringLiteral("UPDATE UMOP SET mp_id = 1"));
         },
         oknoZ("frmUmoP").otworz,
         klik("cmdDrukuj"),
         [](Stanowisko& s) { s.dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true); },
         QStringLiteral("Czy na pewno drukować ?"),
         QStringLiteral("Rekord umowy o pracę nr 2 z 01-03-2002 pracownika nr 1 (Kowalski Jan) został usunięty przez "
                        "innego użytkownika."),
         {QStringLiteral("DELETE FROM UMOP WHERE prc_id = 1 AND um_id = 2")}},
        // a page of the declaration shown: desk A removes it while desk B's page asks to be
        // printed
        {"PIT4",
         [](db::Database& d) {
             d.exec(QStringLiteral("INSERT INTO PIT4 (Rok, Mies, id_dekl, us, Imie, Nazw, kup_1, przy_1) VALUES "
                                   "(2002, 3, 1, 'US', 'Anna', 'Nowak', 100000, 3), (2002, 3, 2, 'US', 'Anna', "
                                   "'Nowak', 100000, 3)"));
         },
         [](Stanowisko& s) { return std::make_unique<tax::frmListaPIT4>(s.ctx); },
         klik("cmdDrukuj"),
         [](Stanowisko& s) {
             s.dialogs.expectQuestion(QStringLiteral("Czy drukować pierwszą stronę PIT-4 ?"), true);
             s.dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
         },
         QStringLiteral("Czy na pewno drukować ?"),
         QStringLiteral("!"),
         {QStringLiteral("DELETE FROM PIT4 WHERE id_dekl = 2")},
         bezWpisu<QListWidget>("lstLista", "20020302")},
        // one employee added to the payroll list of March: desk A removes him while desk B is
        // asked about his allowances
        {"ListaPlac",
         [](db::Database& d) {
             miesiacPlac(d, 3);
             d.exec(QStringLiteral("UPDATE PRACZUS SET il_z_rodz = 1 WHERE PRC_ID = 7"));
         },
         listaMarca, klik("cmdNowy"),
         [](Stanowisko& s) {
             wybierzPracownika(s, QStringLiteral("007"));
             s.dialogs.expectQuestion(
                 QStringLiteral(
                     "Czy przenieść dane o ilościach zasiłków: rodzinnego, wychowawczego i pielęgnacyjnego ?"),
                 false);
         },
         QStringLiteral("Czy przenieść dane o ilościach zasiłków: rodzinnego, wychowawczego i pielęgnacyjnego ?"),
         kowal},
        // the transfer of the employee shown on the payroll list of March: desk A removes him
        // from the personnel file while desk B's order asks to be printed
        {"PrzelewListyPlac", marzecKowala, listaMarca, klik("cmdDrukuj"), [](Stanowisko& s) { przelew(s, 9); },
         QStringLiteral("Czy na pewno drukować ?"), kowal},
        // the same transfer, and every transfer of the list (his alone): desk A removes his
        // rows of March while desk B's order asks to be printed
        {"PrzelewWierszaListyPlac", marzecKowala, listaMarca, klik("cmdDrukuj"), [](Stanowisko& s) { przelew(s, 9); },
         QStringLiteral("Czy na pewno drukować ?"), wierszKowala, bezWierszy, listaBezKowala},
        {"PrzelewyListyPlac", marzecKowala, listaMarca, klik("cmdDrukuj"), [](Stanowisko& s) { przelew(s, 10); },
         QStringLiteral("Czy na pewno drukować ?"), wierszKowala, bezWierszy, listaBezKowala},
        // his receipt: desk A removes his rows while desk B is asked how to lay it out
        {"PokwitowanieWybranego", marzecKowala, listaMarca, klik("cmdDrukuj"),
         [](Stanowisko& s) {
             s.dialogs.expectPopup(5);
             s.dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
             s.dialogs.expectQuestion(QStringLiteral("Czy drukować każdego pracownika na osobnej stronie ?"), false);
         },
         QStringLiteral("Czy drukować każdego pracownika na osobnej stronie ?"), wierszKowala, bezWierszy,
         listaBezKowala},
        // the month chosen in the payroll register and locked: desk A removes it while desk B
        // is asked whether to store the components with it
        {"BlokadaMiesiaca",
         [](db::Database& d) {
             for (int mies : {2, 3})
                 miesiacPlac(d, mies);
         },
         [](Stanowisko& s) { return std::make_unique<payroll::frmPlace>(s.ctx); }, klik("Command1"),
         [zapisSkladnikow](Stanowisko& s) {
             s.dialogs.expectQuestion(QStringLiteral("Czy napewno zablokować wybrany miesiąc?"), true);
             s.dialogs.expectQuestion(zapisSkladnikow, false);
         },
         zapisSkladnikow, QStringLiteral("Miesiąc został usunięty przez inny program."), bezMarca},
        // and unlocked: desk A removes it, unlocked there first, while desk B is asked
        {"OdblokowanieMiesiaca",
         [](db::Database& d) {
             for (int mies : {2, 3})
                 miesiacPlac(d, mies);
             d.exec(QStringLiteral("UPDATE PLACE SET akc = 'T' WHERE Mies = '03'"));
         },
         [](Stanowisko& s) { return std::make_unique<payroll::frmPlace>(s.ctx); }, klik("Command1"),
         [](Stanowisko& s) {
             s.dialogs.expectQuestion(QStringLiteral("Czy napewno odblokować wybrany miesiąc?"), true);
         },
         QStringLiteral("Czy napewno odblokować wybrany miesiąc?"),
         QStringLiteral("Miesiąc został usunięty przez inny program."), bezMarca},
        // the payer's account, chosen before the title: desk A removes it while desk B's order
        // of a contract asks to be printed; the order's own refusal of an account not there
        {"PrzelewKontaUsunietego",
         umowaPrzelewem,
         zlecenia,
         klik("cmdDrukuj"),
         [](Stanowisko& s) { przelew(s, 2); },
         QStringLiteral("Czy na pewno drukować ?"),
         QStringLiteral("Brak danych do wydruku przelewu: numer konta"),
         {QStringLiteral("DELETE FROM KONTA WHERE Nr = 1")},
         {},
         ui::Icon::Exclamation},
        // the list's tax to the payer's office: desk A removes the office while desk B's order
        // asks to be printed; the order's own refusal of an office not there
        {"PrzelewPodatkuListyPlac",
         marzecKowala,
         listaMarca,
         klik("cmdDrukuj"),
         [](Stanowisko& s) {
             s.ctx.stale.UsPlatnika = 1;
             przelew(s, 11);
         },
         QStringLiteral("Czy na pewno drukować ?"),
         QStringLiteral("Brak danych do wydruku przelewu: urząd skarbowy"),
         {QStringLiteral("DELETE FROM US WHERE US_ID = 1")},
         {},
         ui::Icon::Exclamation},
    };
}

class WyborUsunietyPrzedOtwarciem : public StanowiskoB<WyborPrzedOtwarciem> {};

// Desk B chooses the record and answers the dialogs that follow (each printout without a
// preview); desk A removes the record while one of them is shown, the last before what was
// chosen opens, prints or is written: desk B reads the sentence and nothing else, no window
// opens, nothing prints and the file holds what desk A left.
TEST_P(WyborUsunietyPrzedOtwarciem, NothingOpensPrintsOrIsWrittenForIt)
{
    const WyborPrzedOtwarciem& t = GetParam();
    const QString plik = kopiaSzablonu(folder);
    auto plikA = db::Database::openExisting(plik);
    for (const auto& [nr, naz] : {std::pair{7, "Kowal"}, std::pair{8, "Nowak"}})
        pracownikUmow(*plikA, nr, QString::fromLatin1(naz));
    if (t.dane)
        t.dane(*plikA);
    b = std::make_unique<Stanowisko>(plik, folder.path());
    auto drukarka = std::make_shared<testsupport::DrukarkaTestowa>();
    b->ctx.drukarka = drukarka;
    b->druk = std::make_unique<core::UslugiDruku>(b->ctx); // the windows' printer the same
    b->ctx.stale.DrukResztaBezPodgladu = b->ctx.stale.DrukPITBezPodgladu = b->ctx.stale.DrukPrzelBezPodgladu = true;
    if (t.otworz) {
        okno = t.otworz(*b);
        okno->show();
        QCoreApplication::processEvents();
    }

    std::map<QString, QString> poUsunieciu;
    b->dialogs.wTrakcie = t.wTrakcie;
    b->dialogs.krok = [&] {
        QStringList usun = t.usun;
        if (usun.isEmpty())
            for (const char* tabela : {"PRACDP", "PRACPR", "PRACZUS", "PRACSK", "PRACINF"})
                usun << QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 7").arg(QLatin1String(tabela));
        for (const QString& u : usun)
            plikA->exec(u);
        poUsunieciu = plikCaly(*plikA);
    };
    t.odpowiedzi(*b);
    b->dialogs.expectMessage(t.komunikat).withIcon(t.ikona);
    t.uruchom(*b, okno.get());
    QCoreApplication::processEvents();

    b->dialogs.verifyAllUsed();
    EXPECT_FALSE(b->dialogs.krok) << "desk A removed it";
    EXPECT_EQ(t.komunikat, b->dialogs.messages().value(b->dialogs.messages().size() - 1))
        << b->dialogs.logText().toStdString();
    EXPECT_TRUE(drukarka->wydruki.empty()) << "nothing printed";
    EXPECT_EQ("", zmienione(poUsunieciu, plikCaly(*plikA))) << "nothing written";
    if (t.sprawdz)
        t.sprawdz(*b, okno.get());
}

INSTANTIATE_TEST_SUITE_P(Sekwencje, WyborUsunietyPrzedOtwarciem, ::testing::ValuesIn(wyboryPrzedOtwarciem()),
                         [](const ::testing::TestParamInfo<WyborPrzedOtwarciem>& i) {
                             return std::string(i.param.nazwa);
                         });

// A yearly form at two desks through its windows and printouts: how a desk opens it for an
// employee (filled as its entry fills it), the amount box typed into, its print button and
// the pages' questions.
struct FormularzOsoby {
    const char* nazwa;
    std::function<std::unique_ptr<QDialog>(Stanowisko&, int prc)> otworz;
    const char* kwota;
    const char* drukuj;
    int stron;
};

void PrintTo(const FormularzOsoby& f, std::ostream* os) { *os << f.nazwa; }

std::vector<FormularzOsoby> formularzeOsob()
{
    const auto okres = [](int prc) { return tax::OkresPIT40{prc, 2002, 1, 2002, 12}; };
    return {
        {"PIT11",
         [](Stanowisko& s, int prc) {
             return std::make_unique<tax::frmPIT11>(
                 s.ctx, tax::BazaPIT11(s.ctx.db(), s.ctx.stale, prc, tax::DanePIT11{}, s.ctx.zegar.today()));
         },
         "txtPrzychod_3", "Command3", 2},
        {"PIT40",
         [okres](Stanowisko& s, int prc) {
             tax::WynikPIT40 w =
                 tax::BazaPIT40(s.ctx.db(), s.ctx.stale, s.wzory, okres(prc), tax::DanePIT40{}, s.ctx.zegar.today());
             return std::make_unique<tax::frmPIT40>(s.ctx, s.wzory, okres(prc), tax::DanePIT40{}, std::move(w));
         },
         "txtPrzychod_2", "cmdDrukuj", 3},
        {"PIT8B",
         [](Stanowisko& s, int prc) {
             return std::make_unique<tax::frmPIT8B>(
                 s.ctx, tax::BazaPIT8B(s.ctx.db(), s.ctx.stale, prc, tax::SumyPIT8B{}, s.ctx.zegar.today()));
         },
         "txtZaliczka_0", "Command3", 2},
    };
}

// Employees 7 (Kowal, of "US Kraków") and 8 (Nowak, of "US Radom") on a file of their own,
// desks A and B started on it, each printing to a printer of its own without preview.
class FormularzDwochStanowisk : public ::testing::TestWithParam<FormularzOsoby> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString plik = QDir(folder.path()).filePath(QStringLiteral("Welmar.mdb"));
        ASSERT_TRUE(QFile::copy(szablon(), plik));
        plikC = db::Database::openExisting(plik);
        plikC->exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (41, 'US Kraków'), (42, 'US Radom')"));
        pracownik(*plikC, 7, QStringLiteral("Kowal"));
        pracownik(*plikC, 8, QStringLiteral("Nowak"));
        plikC->exec(QStringLiteral("UPDATE PRACPR SET us_id = PRC_ID + 34"));
        for (auto* s : {&a, &b}) {
            *s = std::make_unique<Stanowisko>(plik, folder.path());
            (*s)->ctx.drukarka = std::make_shared<testsupport::DrukarkaTestowa>();
            (*s)->ctx.stale.DrukPITBezPodgladu = true;
        }
    }
    // The desk types `kwota` into the form's amount box and leaves it.
    void wpisz(QDialog& w, const QString& kwota)
    {
        QLineEdit& p = c<QLineEdit>(w, QString::fromLatin1(GetParam().kwota));
        wt::focusIn(p);
        p.setText(kwota);
        wt::focusOut(p);
    }
    // The file's form table as a third program reads it, its values row after row.
    QStringList wierszePliku()
    {
        QStringList t;
        for (const auto& w : plikC->query(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(GetParam().nazwa)))
            for (const db::Value& v : w)
                t << core::TekstWartosci(v);
        return t;
    }
    // The texts of every page the desk prints of the form, every page asked for.
    QStringList drukuj(Stanowisko& s, QDialog& w)
    {
        const char* ktora[] = {"pierwszą", "drugą", "trzecią"};
        const QString nazwa = QString::fromLatin1(GetParam().nazwa).insert(3, QLatin1Char('-'));
        for (int i = 0; i < GetParam().stron; ++i) {
            s.dialogs.expectQuestion(
                QStringLiteral("Czy drukować %1 stronę %2 ?").arg(QString::fromUtf8(ktora[i]), nazwa), true);
            s.dialogs.expectQuestion(QStringLiteral("Czy na pewno drukować ?"), true);
        }
        kliknij(w, GetParam().drukuj);
        s.dialogs.verifyAllUsed();
        s.dialogs.clearLog(); // the questions answered
        auto& drukarka = static_cast<testsupport::DrukarkaTestowa&>(*s.ctx.drukarka);
        QStringList t;
        for (const auto& wydruk : drukarka.wydruki)
            t << testsupport::teksty(wydruk.strony);
        drukarka.wydruki.clear();
        return t;
    }

    QTemporaryDir folder;
    std::unique_ptr<db::Database> plikC; // the file as a third program reads it
    std::unique_ptr<Stanowisko> a, b;
};

// Desk A opens the form for employee 7 and types 2000, desk B for employee 8 or 7 and types
// 7, each before or after the other: no box at either desk, each window shows its own
// person's office and its own amount, each printout its own person and amount and never the
// other desk's, and the file's table is never written.
TEST_P(FormularzDwochStanowisk, EachDeskShowsAndPrintsItsOwnPersonAndEdits)
{
    const FormularzOsoby& f = GetParam();
    const QStringList wPliku = wierszePliku();
    const QString nbsp(QChar(0x00A0));
    for (const int osobaB : {8, 7})
        for (const bool najpierwA : {true, false}) {
            SCOPED_TRACE(QStringLiteral("desk B on employee %1, desk %2 first")
                             .arg(osobaB)
                             .arg(najpierwA ? QLatin1Char('A') : QLatin1Char('B'))
                             .toStdString());
            std::unique_ptr<QDialog> oknoA, oknoB;
            const auto deskA = [&] {
                oknoA = f.otworz(*a, 7);
                wpisz(*oknoA, QStringLiteral("2000"));
            };
            const auto deskB = [&] {
                oknoB = f.otworz(*b, osobaB);
                wpisz(*oknoB, QStringLiteral("7"));
            };
            poKolei(najpierwA, deskA, deskB);
            bezKomunikatow({a.get(), b.get()});
            EXPECT_EQ("US Kraków", tekstPola(*oknoA, QStringLiteral("txtUS")));
            EXPECT_EQ(osobaB == 7 ? "US Kraków" : "US Radom", tekstPola(*oknoB, QStringLiteral("txtUS")));
            EXPECT_EQ("2000,00", tekstPola(*oknoA, QString::fromLatin1(f.kwota)));
            EXPECT_EQ("7,00", tekstPola(*oknoB, QString::fromLatin1(f.kwota)));

            const QStringList drukA = drukuj(*a, *oknoA);
            const QStringList drukB = drukuj(*b, *oknoB);
            EXPECT_TRUE(drukA.contains("2" + nbsp + "000,00")) << drukA.join('|').toStdString();
            EXPECT_FALSE(drukA.contains("7,00")) << drukA.join('|').toStdString();
            EXPECT_TRUE(drukA.contains("KOWAL", Qt::CaseInsensitive)) << drukA.join('|').toStdString();
            EXPECT_FALSE(drukA.contains("NOWAK", Qt::CaseInsensitive));
            EXPECT_TRUE(drukB.contains("7,00")) << drukB.join('|').toStdString();
            EXPECT_FALSE(drukB.contains("2" + nbsp + "000,00")) << drukB.join('|').toStdString();
            EXPECT_TRUE(drukB.contains(osobaB == 7 ? "KOWAL" : "NOWAK", Qt::CaseInsensitive))
                << drukB.join('|').toStdString();
            if (osobaB == 8)
                EXPECT_FALSE(drukB.contains("KOWAL", Qt::CaseInsensitive));
            EXPECT_EQ(wPliku, wierszePliku()) << "the file's table is not written";
        }
}

// The file's form record is another person's (employee 8's, as an earlier version left it),
// desk A's window is open on employee 7's form, and a write of desk A's was refused as
// read-only, so that its connection is opened again before its next statement: desk A's own
// record survives it, so the next store of a box stores with no box, the window goes on
// showing employee 7's form with the amount typed, and the printout prints employee 7 and
// the amount, never the file's person; the file's table keeps what it held.
TEST_P(FormularzDwochStanowisk, ADesksOwnFormOutlivesItsConnectionOpenedAgain)
{
    const FormularzOsoby& f = GetParam();
    const QString tabela = QString::fromLatin1(f.nazwa);
    {
        std::unique_ptr<QDialog> oknoB = f.otworz(*b, 8);
        db::Database& d = b->ctx.db();
        d.exec(QStringLiteral("DELETE FROM main.%1").arg(tabela));
        d.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM temp.%1").arg(tabela));
    }
    const QStringList wPliku = wierszePliku();
    std::unique_ptr<QDialog> okno = f.otworz(*a, 7);
    wpisz(*okno, QStringLiteral("2000"));
    db::Database& d = a->ctx.db();
    const long long otwarcie = d.fileState().opening;
    d.refusedAsReadOnly(); // as a write refused as read-only leaves it
    wpisz(*okno, QStringLiteral("3000"));
    EXPECT_EQ(otwarcie + 1, d.fileState().opening) << "the connection was opened again";
    bezKomunikatow({a.get()});
    EXPECT_EQ("3000,00", tekstPola(*okno, QString::fromLatin1(f.kwota)));
    EXPECT_EQ("US Kraków", tekstPola(*okno, QStringLiteral("txtUS")));
    const QStringList druk = drukuj(*a, *okno);
    bezKomunikatow({a.get()});
    const QString nbsp(QChar(0x00A0));
    EXPECT_TRUE(druk.contains("3" + nbsp + "000,00")) << druk.join('|').toStdString();
    EXPECT_TRUE(druk.contains("KOWAL", Qt::CaseInsensitive)) << druk.join('|').toStdString();
    EXPECT_FALSE(druk.contains("NOWAK", Qt::CaseInsensitive)) << druk.join('|').toStdString();
    EXPECT_EQ(wPliku, wierszePliku()) << "the file's table is not written";
}

// The file's form table carries columns of another program's, named with a letter outside
// ASCII, with a space, or as a word of SQL, each holding a value: each desk opens the form,
// stores a box and prints it as on any file, with no box; neither the file's table nor the
// other program's columns of the desk's own record change.
TEST_P(FormularzDwochStanowisk, ColumnsOfAnotherProgramAreLeftAsTheyAre)
{
    const FormularzOsoby& f = GetParam();
    const QString tabela = QString::fromLatin1(f.nazwa);
    const QStringList obce{QStringLiteral("\"Opłata\""), QStringLiteral("\"uwagi x\""), QStringLiteral("\"select\"")};
    for (const QString& kolumna : obce)
        plikC->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(tabela, kolumna));
    plikC->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('zł 5', 'ręcznie', 'x')").arg(tabela, obce.join(", ")));
    const auto wartosci = [&](db::Database& d) {
        QStringList t;
        for (const auto& w : d.query(QStringLiteral("SELECT %1 FROM %2").arg(obce.join(", "), tabela)))
            for (const db::Value& v : w)
                t << core::TekstWartosci(v);
        return t;
    };
    const QStringList wPliku = wartosci(*plikC);
    const QString nbsp(QChar(0x00A0));
    for (Stanowisko* s : {a.get(), b.get()}) {
        std::unique_ptr<QDialog> okno = f.otworz(*s, s == a.get() ? 7 : 8);
        wpisz(*okno, QStringLiteral("2000"));
        bezKomunikatow({s});
        EXPECT_EQ("2000,00", tekstPola(*okno, QString::fromLatin1(f.kwota)));
        const QStringList druk = drukuj(*s, *okno);
        bezKomunikatow({s});
        EXPECT_TRUE(druk.contains("2" + nbsp + "000,00")) << druk.join('|').toStdString();
        EXPECT_TRUE(druk.contains(s == a.get() ? "KOWAL" : "NOWAK", Qt::CaseInsensitive))
            << druk.join('|').toStdString();
        EXPECT_EQ(wPliku, wartosci(s->ctx.db())) << "the desk's own record";
    }
    EXPECT_EQ(wPliku, wartosci(*plikC)) << "the file's table";
}

INSTANTIATE_TEST_SUITE_P(Formularze, FormularzDwochStanowisk, ::testing::ValuesIn(formularzeOsob()),
                         [](const ::testing::TestParamInfo<FormularzOsoby>& i) { return std::string(i.param.nazwa); });

// PIT-40's tax due (H 78) at two desks: the file's working record with advances of 1000,00,
// each desk's window opened on it before either stores; each desk stores into its own record.
class PodatekNaleznyPIT40 : public ::testing::Test {
protected:
    void SetUp() override { otworz(); }
    // A new file, both desks' windows opened on it; `konBezKlucza`: its settings' table KON
    // rebuilt without a key, as another program's CREATE TABLE ... AS SELECT leaves it.
    void otworz(bool konBezKlucza = false)
    {
        oknoA.reset();
        oknoB.reset();
        a.reset();
        b.reset();
        plikA.reset();
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        const QString plik = QDir(folder->path()).filePath(QStringLiteral("Welmar.mdb"));
        ASSERT_TRUE(QFile::copy(szablon(), plik));
        plikA = db::Database::openExisting(plik);
        plikA->exec(QStringLiteral("INSERT INTO PIT40 (us, zal1) VALUES ('US Kraków', ?)"),
                    {db::Value(Currency::fromUnits(1000))});
        if (konBezKlucza)
            for (const char* s :
                 {"CREATE TABLE KON_ AS SELECT * FROM KON", "DROP TABLE KON", "ALTER TABLE KON_ RENAME TO KON"})
                plikA->exec(QString::fromLatin1(s));
        a = std::make_unique<Stanowisko>(plik, folder->path());
        b = std::make_unique<Stanowisko>(plik, folder->path());
        oknoA = okno(*a);
        oknoB = okno(*b);
    }
    static std::unique_ptr<tax::frmPIT40> okno(Stanowisko& s)
    {
        return std::make_unique<tax::frmPIT40>(s.ctx, s.wzory, tax::OkresPIT40{7, 2002, 1, 2002, 12}, tax::DanePIT40{},
                                               tax::WynikPIT40{roboczy(s.ctx, "PIT40"), false});
    }
    // Types into a box and leaves it.
    static void zostaw(QLineEdit* p, const QString& t)
    {
        wt::focusIn(*p);
        p->setText(t);
        wt::focusOut(*p);
    }
    // The field of the record `d` reaches: a desk's own, or the file's.
    static QString pole(db::Database& d, const char* nazwa)
    {
        return core::TekstWartosci(d.scalar(QStringLiteral("SELECT %1 FROM PIT40").arg(QString::fromLatin1(nazwa))));
    }
    // The tax fields of the record `d` reaches, "poddoch sklubzdrodl podnal roznica1 roznica2".
    static QString podatek(db::Database& d)
    {
        QStringList t;
        for (const char* p : {"poddoch", "sklubzdrodl", "podnal", "roznica1", "roznica2"})
            t << pole(d, p);
        return t.join(QLatin1Char(' '));
    }
    void bezOdmow() { bezKomunikatow({a.get(), b.get()}); }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<db::Database> plikA;
    std::unique_ptr<Stanowisko> a, b;
    std::unique_ptr<tax::frmPIT40> oknoA, oknoB;
};

// The tax 5000 left at one desk, the health deduction 300 at the other (in both orders): no
// box, each desk's record holds the tax due of its own boxes and its window shows it, and the
// file's record is not written.
TEST_F(PodatekNaleznyPIT40, EachDeskStoresTheTaxDueOfItsOwnBoxes)
{
    for (const bool podatekWA : {true, false}) {
        SCOPED_TRACE(podatekWA ? "the tax at desk A" : "the deduction at desk A");
        otworz();
        const QString plik = podatek(*plikA);
        QLineEdit* podatekA = podatekWA ? oknoA->strona2.txtH_75 : oknoA->strona2.txtH_77;
        QLineEdit* podatekB = podatekWA ? oknoB->strona2.txtH_77 : oknoB->strona2.txtH_75;
        zostaw(podatekA, podatekWA ? QStringLiteral("5000") : QStringLiteral("300"));
        zostaw(podatekB, podatekWA ? QStringLiteral("300") : QStringLiteral("5000"));
        bezOdmow();
        Stanowisko& zPodatkiem = podatekWA ? *a : *b;
        Stanowisko& zOdliczeniem = podatekWA ? *b : *a;
        EXPECT_EQ("5000,00 0,00 5000,00 4000,00 0,00", podatek(zPodatkiem.ctx.db()));
        EXPECT_EQ("0,00 300,00 0,00 0,00 1000,00", podatek(zOdliczeniem.ctx.db()));
        tax::frmPIT40& oknoPodatku = podatekWA ? *oknoA : *oknoB;
        tax::frmPIT40& oknoOdliczenia = podatekWA ? *oknoB : *oknoA;
        EXPECT_EQ("5000,00", oknoPodatku.strona2.txtH_78->text());
        EXPECT_EQ("0,00", oknoOdliczenia.strona2.txtH_78->text());
        EXPECT_EQ("0,00", oknoOdliczenia.strona2.txtH_75->text()) << "the other desk's tax never shown";
        EXPECT_EQ(plik, podatek(*plikA));
    }
}

// The tax due typed into its own box and left is stored as typed, and stays so over the
// stores of other boxes at this desk; another desk's store of the same person's form
// changes nothing of it.
TEST_F(PodatekNaleznyPIT40, TheTaxDueTypedIntoItsBoxIsStoredAsTyped)
{
    db::Database& dA = a->ctx.db();
    zostaw(oknoA->strona2.txtH_75, QStringLiteral("5000"));
    EXPECT_EQ("5000,00", pole(dA, "podnal"));
    zostaw(oknoA->strona2.txtH_78, QStringLiteral("1234,56"));
    EXPECT_EQ("1234,56", pole(dA, "podnal"));
    EXPECT_EQ("234,56", pole(dA, "roznica1"));
    zostaw(oknoA->strona2.txtH_76, QStringLiteral("10"));
    zostaw(oknoB->strona2.txtJ_83, QStringLiteral("20"));
    bezOdmow();
    EXPECT_EQ("1234,56", pole(dA, "podnal"));
    EXPECT_EQ("0,00", pole(dA, "kwotanazal"));
    EXPECT_EQ("20,00", pole(b->ctx.db(), "kwotanazal"));
    EXPECT_EQ("0,00", pole(b->ctx.db(), "podnal"));
}

// Both desks leave the same person's tax, each its own: neither is refused, and each desk's
// next store, of another box, computes the tax due from its own tax; the tax due typed into
// its box then is stored as typed.
TEST_F(PodatekNaleznyPIT40, EachDesksNextStoreComputesTheTaxDueFromItsOwnTax)
{
    for (const bool wpisany : {false, true}) {
        SCOPED_TRACE(wpisany ? "the tax due typed next" : "another box next");
        otworz();
        zostaw(oknoA->strona2.txtH_75, QStringLiteral("5000"));
        zostaw(oknoB->strona2.txtH_75, QStringLiteral("6000"));
        if (wpisany)
            zostaw(oknoB->strona2.txtH_78, QStringLiteral("100"));
        else
            zostaw(oknoB->strona2.txtH_76, QStringLiteral("20"));
        bezOdmow();
        EXPECT_EQ("5000,00 0,00 5000,00 4000,00 0,00", podatek(a->ctx.db()));
        EXPECT_EQ(wpisany ? "6000,00 0,00 100,00 0,00 900,00" : "6000,00 0,00 6000,00 5000,00 0,00",
                  podatek(b->ctx.db()).toStdString());
    }
}

// A file whose settings' table has no key: desk A stores its form, which writes the PIT-40
// settings as its window shows them ("0,0,0,0" over the file's empty 550), then desk B, whose
// reading still holds the empty text there, stores its own: a setting written as shown is
// never the cause of a refusal, so both store, in either order of the boxes, and the file
// keeps the setting as the first desk wrote it.
TEST_F(PodatekNaleznyPIT40, OnAFileWhoseSettingsHaveNoKeyBothDesksStore)
{
    const auto ustawienie = [this](int numer) {
        return plikA->scalar(QStringLiteral("SELECT quote(Wart) FROM KON WHERE Num = ?"), {numer}).toText();
    };
    for (const bool takieSame : {true, false}) {
        SCOPED_TRACE(takieSame ? "both desks the same box" : "each desk another box");
        otworz(true);
        ASSERT_TRUE(plikA->query(QStringLiteral("SELECT 1 FROM pragma_index_list('KON')")).empty());
        ASSERT_EQ("''", ustawienie(550));
        zostaw(oknoA->strona2.txtH_75, QStringLiteral("5000"));
        EXPECT_EQ("'0,0,0,0'", ustawienie(550));
        zostaw(takieSame ? oknoB->strona2.txtH_75 : oknoB->strona2.txtH_76, QStringLiteral("300"));
        bezOdmow();
        EXPECT_EQ(takieSame ? "300,00" : "0,00", pole(b->ctx.db(), "poddoch").toStdString());
        EXPECT_EQ(takieSame ? "0,00" : "300,00", pole(b->ctx.db(), "sklubzdr").toStdString());
        EXPECT_EQ("5000,00", pole(a->ctx.db(), "poddoch"));
        EXPECT_EQ("'0,0,0,0'", ustawienie(550));
    }
}

} // namespace
