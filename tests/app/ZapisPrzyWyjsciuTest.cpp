// Every window that stores the shown record when the clerk moves on or leaves, over one
// database file held by a second connection (another program): a refused store keeps the
// window on the record with what was typed, the same move stores it once the other program
// lets go, and leaving while the store cannot succeed asks whether to close without
// storing (No keeps the window, Yes closes it and stores nothing).
#include "MainFixture.h"

#include "absences/KartaEw.h"
#include "absences/ui/frmKartaEw.h"
#include "absences/ui/frmRejUrl.h"
#include "absences/ui/frmRejZwoln.h"
#include "config/Wzory.h"
#include "contracts/ui/frmHON.h"
#include "contracts/ui/frmUOD.h"
#include "contracts/ui/frmUZL.h"
#include "core/UslugiDruku.h"
#include "db/Database.h"
#include "employees/ListaPracownikow.h"
#include "employees/ui/frmPrac.h"
#include "hrdocs/ui/frmRodzina.h"
#include "hrdocs/ui/frmUmoP.h"
#include "db/MonthTables.h"
#include "payroll/MiesiacPlac.h"
#include "payroll/RejestrPlac.h"
#include "payroll/Skladniki.h"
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
#include "refdata/ui/frmUS.h"
#include "support/AnsweringDialogs.h"
#include "support/InEventLoop.h"
#include "support/WindowTest.h"
#include "tax/Pit11.h"
#include "tax/Pit40.h"
#include "tax/Pit8B.h"
#include "tax/ui/frmListaPIT4.h"
#include "tax/ui/frmPIT11.h"
#include "tax/ui/frmPIT40.h"
#include "tax/ui/frmPIT8B.h"
#include "ui/ZamykanieOkien.h"
#include "zus/kedu/EksportKEDU.h"
#include "zus/ui/frmListaDRA.h"
#include "zus/ui/frmWydrukiZUS.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <ostream>
#include <sqlite3.h>

namespace testzapisprzywyjsciu {

namespace wt = windowtest;

class ZapisOkien;

// One window: the rows it needs, how it opens, the box typed into on the record it shows
// first, the move to another record (a list item, a month of the card, or leaving the box
// where the box's leave stores), and what is stored for the first record.
struct Okno {
    const char* nazwa;
    std::function<void(ZapisOkien&)> dane;
    std::function<std::unique_ptr<QDialog>(ZapisOkien&)> otworz;
    std::function<void(QDialog&, const QString&)> wpisz;
    std::function<QString(QDialog&)> naEkranie;
    std::function<QString(QDialog&)> rekord; // which record is shown
    std::function<void(QDialog&)> przejdz;   // none: the window stores only when it closes
    std::function<QString(ZapisOkien&)> zapisane;
    QString pierwsza, druga;                  // the two values typed
    bool powrotZapisuje = true;               // false: its closing button stores nothing
    bool wpisZapisuje = false;                // the typing itself stores (a cell of a grid)
    QString lista;                            // the list the clerk clicks into; empty: the move is no list's
    bool klikWybranego = false;               // a click on the item already shown stores it too
    std::function<QLineEdit&(QDialog&)> pole; // the box typed into, where a test needs it
    bool escZamyka = false;                   // Esc leaves the window as its closing button does
    // its refusal over another desk's change names what was not stored in its own words
    // (not "Zmiany nie zostały zapisane."): the question after it is whole
    bool odmowaWlasnymiSlowami = false;
    // every closing writes the month's totals, "Tak" included: a file held refuses them too
    bool sumyPrzyZamknieciu = false;
};

void PrintTo(const Okno& o, std::ostream* os) { *os << o.nazwa; }

const QString Zajeta = QStringLiteral(
    "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.");
const QString BezZapisu = QStringLiteral("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?");

class ZapisOkien : public testmain::Program, public ::testing::WithParamInterface<Okno> {
protected:
    void SetUp() override
    {
        Program::SetUp();
        ctx.zegar.setToday(QDate(2002, 3, 15));
        // a refused write is reported at once instead of after the 5 s wait
        ctx.db().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
    void TearDown() override
    {
        inny.reset();
        Program::TearDown();
    }

public:
    using testmain::Program::ctx;
    db::Database& db() { return ctx.db(); }
    void zablokuj()
    {
        inny = db::Database::openExisting(baza);
        inny->runControl(QStringLiteral("BEGIN IMMEDIATE"));
    }
    void zwolnij()
    {
        inny->runControl(QStringLiteral("ROLLBACK"));
        inny.reset();
    }
    void wpisz(const Okno& o, QDialog& w, const QString& wartosc);
    void blad()
    {
        dialogs.expectMessage(Zajeta + QStringLiteral("\n\n") + baza)
            .withIcon(ui::Icon::Critical)
            .withTitle(QStringLiteral("Błąd !"));
    }
    QString tekst(const QString& sql, const std::vector<db::Value>& p = {}) { return db().scalar(sql, p).toText(); }
    QString kwota(const QString& sql, const std::vector<db::Value>& p = {})
    {
        return db().scalar(sql, p).toMoney().toString();
    }
    // Employee `nr` in the five personnel tables, read again by the start recordsets.
    void pracownik(int nr, const QString& naz)
    {
        db().exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, 'Jan')"), {nr, naz});
        db().exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium, us_id, "
                                 "il_url, il_zal_url, Sgp) VALUES (?, 'N', 'N', 'N', 'N', 3, 20, 6, 20)"),
                  {nr});
        db().exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, 1, 0)"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (?, '')"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACZUS (PRC_ID) VALUES (?)"), {nr});
        for (db::Recordset* r :
             {&ctx.rs.rsPRACDP, &ctx.rs.rsPRACPR, &ctx.rs.rsPRACSK, &ctx.rs.rsPRACINF, &ctx.rs.rsPRACZUS})
            r->requery();
    }
    void miesiac(int rok, int mies)
    {
        db::Recordset p, n, k;
        ASSERT_EQ(payroll::MiesiacStatus::Gotowe,
                  payroll::NowyMiesiac(db(), ctx.rs.rsSZ_PL, p, n, k, rok, mies).status);
    }

    std::unique_ptr<db::Database> inny;
    std::unique_ptr<core::UslugiDruku> druk;
    config::Wzory wzory{config::ZrodlaZmiennych{}, &dialogs};
};

template <class T = QWidget>
T& c(QWidget& w, const char* nazwa)
{
    return wt::control<T>(w, QString::fromLatin1(nazwa));
}

// The window's button that leaves it.
QPushButton& powrot(QWidget& w, const QString& tekst = QStringLiteral("&Powrót"))
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == tekst)
            return *b;
    throw std::runtime_error("no button " + tekst.toStdString());
}

// A list box: which item is shown, and choosing another.
QString biezacy(QTreeWidget& l) { return l.currentItem() ? l.currentItem()->text(0) : QString(); }
QString biezacy(QListWidget& l) { return l.currentItem() ? l.currentItem()->text() : QString(); }
// The first item, or the last when the first is the one shown.
void inny(QTreeWidget& l)
{
    l.setCurrentItem(l.topLevelItem(l.currentItem() == l.topLevelItem(0) ? l.topLevelItemCount() - 1 : 0));
}
void inny(QListWidget& l) { l.setCurrentRow(l.currentRow() == 0 ? l.count() - 1 : 0); }

// The notes box of a record (a plain text box).
auto notatki(const char* nazwa)
{
    return std::pair{[nazwa](QDialog& w, const QString& t) { c<QPlainTextEdit>(w, nazwa).setPlainText(t); },
                     [nazwa](QDialog& w) { return c<QPlainTextEdit>(w, nazwa).toPlainText(); }};
}
auto linia(const char* nazwa)
{
    return std::pair{[nazwa](QDialog& w, const QString& t) { c<QLineEdit>(w, nazwa).setText(t); },
                     [nazwa](QDialog& w) { return c<QLineEdit>(w, nazwa).text(); }};
}
// A box of the tax forms: typed into, and left (the leave stores).
void opusc(QLineEdit& p)
{
    wt::focusIn(p);
    wt::focusOut(p);
}

template <class L>
Okno lista(const char* nazwa, std::function<void(ZapisOkien&)> dane,
           std::function<std::unique_ptr<QDialog>(ZapisOkien&)> otworz, const char* lista,
           std::pair<std::function<void(QDialog&, const QString&)>, std::function<QString(QDialog&)>> pole,
           std::function<QString(ZapisOkien&)> zapisane)
{
    const QString l = QString::fromLatin1(lista);
    Okno o{nazwa,
           std::move(dane),
           std::move(otworz),
           pole.first,
           pole.second,
           [l](QDialog& w) { return biezacy(wt::control<L>(w, l)); },
           [l](QDialog& w) { inny(wt::control<L>(w, l)); },
           std::move(zapisane),
           QStringLiteral("pierwsza"),
           QStringLiteral("druga")};
    o.lista = l;
    return o;
}

// A row whose click on the item already shown stores what was typed, as a choice does.
Okno klikZapisuje(Okno o)
{
    o.klikWybranego = true;
    return o;
}

// A row whose window Esc leaves.
Okno escZamyka(Okno o)
{
    o.escZamyka = true;
    return o;
}

std::vector<Okno> okna()
{
    std::vector<Okno> t;
    t.push_back(lista<QTreeWidget>(
        "frmPrac",
        [](ZapisOkien& f) {
            f.pracownik(1, QStringLiteral("Kowalski"));
            f.pracownik(3, QStringLiteral("Nowak"));
        },
        [](ZapisOkien& f) { return std::make_unique<employees::frmPrac>(f.ctx, employees::Wszyscy); }, "lvwLista",
        notatki("txtInfo"),
        [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT inf_opis FROM PRACINF WHERE PRC_ID = 1")); }));
    // the last employee of the list is shown first; the move goes to the first
    Okno place{"frmPlaceLista",
               [](ZapisOkien& f) {
                   f.db().exec(QStringLiteral("UPDATE SZ_PL SET naz_sk = 'Premia', Akt = 'T' WHERE NR = 1"));
                   f.ctx.rs.rsSZ_PL.requery();
                   payroll::WczytajSkladnikiPlac(f.ctx.rs.rsSZ_PL, f.ctx.skladniki);
                   f.miesiac(2002, 3);
                   for (int nr : {1, 2}) {
                       f.pracownik(nr, nr == 1 ? QStringLiteral("Kowalski") : QStringLiteral("Nowak"));
                       // his four rows, every amount and count 0
                       for (const db::MonthTable mt : payroll::TabeleMiesiaca) {
                           const QString tabela = db::monthTableName(mt, 2002, 3);
                           QStringList kolumny{QStringLiteral("PRC_ID"), QStringLiteral("LISTA")};
                           QStringList wartosci{QString::number(nr), QStringLiteral("'A'")};
                           for (const db::ColumnDef& k : payroll::kolumnyMiesiaca(mt))
                               if ((k.kind == db::Kind::Currency || k.kind == db::Kind::Short)
                                   && k.name.compare(QStringLiteral("PRC_ID"), Qt::CaseInsensitive) != 0) {
                                   kolumny << k.name;
                                   wartosci << QStringLiteral("0");
                               }
                           f.db().exec(
                               QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(tabela, kolumny.join(QLatin1Char(',')), wartosci.join(QLatin1Char(','))));
                       }
                   }
               },
               [](ZapisOkien& f) -> std::unique_ptr<QDialog> {
                   for (db::Recordset* r : {&f.ctx.rs.rsPLACE, &f.ctx.rs.rsPLACEN, &f.ctx.rs.rsPLACEK})
                       r->close();
                   return std::make_unique<payroll::frmPlaceLista>(
                       f.ctx, payroll::OtwarcieListy{2002, 3, QStringLiteral(" "), false});
               },
               [](QDialog& w, const QString& t) {
                   auto& b = c<QLineEdit>(w, "txtPlus_1");
                   wt::focusIn(b);
                   b.setText(t);
                   wt::focusOut(b);
               },
               [](QDialog& w) { return c<QLineEdit>(w, "txtPlus_1").text(); },
               [](QDialog& w) { return c<QTreeWidget>(w, "lvwPlace").currentItem()->text(1); },
               [](QDialog& w) { inny(c<QTreeWidget>(w, "lvwPlace")); },
               [](ZapisOkien& f) { return f.kwota(QStringLiteral("SELECT SP_1 FROM PLS200203 WHERE PRC_ID = 2")); },
               QStringLiteral("12,50"),
               QStringLiteral("34,50")};
    place.lista = QStringLiteral("lvwPlace");
    place.klikWybranego = true; // a click on the employee shown stores, as every action does first
    place.odmowaWlasnymiSlowami = true;
    place.sumyPrzyZamknieciu = true;
    // the component's box, its page brought to the front as the clerk's click into it does
    place.pole = [](QDialog& w) -> QLineEdit& {
        auto& b = c<QLineEdit>(w, "txtPlus_1");
        auto& strony = c<QTabWidget>(w, "tabDane");
        for (int i = 0; i < strony.count(); ++i)
            if (strony.widget(i)->isAncestorOf(&b))
                strony.setCurrentIndex(i);
        return b;
    };
    t.push_back(place);
    // another page is a move too
    const auto strona = [](const char* nazwa, Okno o) {
        o.nazwa = nazwa;
        o.lista.clear();
        o.rekord = [](QDialog& w) { return QString::number(c<QTabWidget>(w, "tabDane").currentIndex()); };
        o.przejdz = [](QDialog& w) {
            auto& t = c<QTabWidget>(w, "tabDane");
            t.setCurrentIndex((t.currentIndex() + 1) % t.count());
        };
        return o;
    };
    t.push_back(strona("frmPlaceLista_strona", place));
    t.push_back(strona("frmPrac_strona", t.front()));
    const auto okresy = [](const char* tabela) {
        return [tabela](ZapisOkien& f) {
            f.pracownik(7, QStringLiteral("Kowal"));
            for (int d : {4, 11})
                f.db().exec(QStringLiteral("INSERT INTO %1 (prc_id, Naz, Data, data_do) VALUES (7, 'Kowal', ?, ?)")
                                .arg(QString::fromLatin1(tabela)),
                            {QDate(2002, 3, d), QDate(2002, 3, d + 4)});
        };
    };
    t.push_back(lista<QTreeWidget>(
        "frmRejUrl", okresy("URL"), [](ZapisOkien& f) { return std::make_unique<absences::frmRejUrl>(f.ctx); },
        "lvwLista", notatki("txtInformacje"),
        [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT inf_opis FROM URL WHERE Data = '2002-03-11'")); }));
    t.push_back(lista<QTreeWidget>(
        "frmRejZwoln", okresy("ZW"), [](ZapisOkien& f) { return std::make_unique<absences::frmRejZwoln>(f.ctx); },
        "lvwLista", notatki("txtInformacje"),
        [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT inf_opis FROM ZW WHERE Data = '2002-03-11'")); }));
    // the remarks of the person's month row in the overtime grid
    t.push_back({"frmNadg",
                 [](ZapisOkien& f) {
                     f.pracownik(7, QStringLiteral("Kowal"));
                     f.pracownik(8, QStringLiteral("Nowak"));
                     f.ctx.stale.SzczegRejNadg = false;
                     f.ctx.stale.NazwaNGS = {
                         QStringLiteral("50%"), QString(), QString(), QString(), QString(), QString(), QString()};
                     f.ctx.stale.RowNG4 = {QStringLiteral("SGP"), QStringLiteral("1"), QStringLiteral("1"),
                                           QStringLiteral("1"),   QStringLiteral("1"), QStringLiteral("1"),
                                           QStringLiteral("1")};
                     f.ctx.WczytajWzory();
                     payroll::UtworzListeNadgodzin(f.db(), 2002, 1, payroll::WzoryZUstawien(f.ctx.wzory.teksty()));
                     for (int nr : {7, 8})
                         payroll::DodajOsobeNadgodzin(f.db(), 2002, 1, nr, false);
                 },
                 [](ZapisOkien& f) { return std::make_unique<payroll::frmNadg>(f.ctx); },
                 [](QDialog& w, const QString& t) {
                     auto& m = static_cast<payroll::frmNadg&>(w).model();
                     m.setData(m.index(0, payroll::ModelDniNadgodzin::Kolumny - 1), t, Qt::EditRole);
                 },
                 [](QDialog& w) {
                     auto& m = static_cast<payroll::frmNadg&>(w).model();
                     return m.data(m.index(0, payroll::ModelDniNadgodzin::Kolumny - 1), Qt::DisplayRole).toString();
                 },
                 [](QDialog& w) { return biezacy(c<QListWidget>(w, "lstN2_0")); },
                 [](QDialog& w) { inny(c<QListWidget>(w, "lstN2_0")); },
                 [](ZapisOkien& f) { return payroll::DniOsoby(f.db(), 2002, 1, 8, false).at(0).uwagi; },
                 QStringLiteral("pierwsza"), QStringLiteral("druga"), true, true});
    t.push_back(lista<QListWidget>(
        "frmListaDRA",
        [](ZapisOkien& f) {
            for (const char* rm : {"200202", "200203"})
                f.db().exec(QStringLiteral("INSERT INTO ZUS (ROKMIES, ID_DEKL, dzial, kedu) VALUES (?, '01', 'Biuro', "
                                           "'T')"),
                            {QString::fromLatin1(rm)});
        },
        [](ZapisOkien& f) { return std::make_unique<zus::frmListaDRA>(f.ctx); }, "lstLista", notatki("txtInfo"),
        [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT inf_opis FROM ZUS WHERE ROKMIES = '200203'")); }));
    t.push_back(lista<QListWidget>(
        "frmListaPIT4",
        [](ZapisOkien& f) {
            for (int mies : {2, 3})
                f.db().exec(QStringLiteral("INSERT INTO PIT4 (Rok, Mies, id_dekl, przekazano) VALUES (2002, ?, 1, 1)"),
                            {mies});
        },
        [](ZapisOkien& f) { return std::make_unique<tax::frmListaPIT4>(f.ctx); }, "lstLista", notatki("txtInfo"),
        [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT inf_opis FROM PIT4 WHERE Mies = 3")); }));
    // the yearly forms store when a box is left: the "move" leaves it
    const auto podatnik = [](ZapisOkien& f) {
        f.pracownik(7, QStringLiteral("Kowal"));
        f.db().exec(QStringLiteral("INSERT INTO US (US_ID, Nazwa) VALUES (3, 'Urząd Skarbowy')"));
    };
    t.push_back({"frmPIT11", podatnik,
                 [](ZapisOkien& f) {
                     return std::make_unique<tax::frmPIT11>(
                         f.ctx, tax::BazaPIT11(f.db(), f.ctx.stale, 7, tax::DanePIT11{}, f.ctx.zegar.today()));
                 },
                 [](QDialog& w, const QString& t) { static_cast<tax::frmPIT11&>(w).txtPrzychod[3]->setText(t); },
                 [](QDialog& w) { return static_cast<tax::frmPIT11&>(w).txtPrzychod[3]->text(); },
                 [](QDialog&) { return QString(); },
                 [](QDialog& w) { opusc(*static_cast<tax::frmPIT11&>(w).txtPrzychod[3]); },
                 [](ZapisOkien& f) { return f.kwota(QStringLiteral("SELECT przy_3 FROM PIT11")); },
                 QStringLiteral("1500,00"), QStringLiteral("2500,00")});
    t.push_back(
        {"frmPIT40", podatnik,
         [](ZapisOkien& f) {
             const tax::OkresPIT40 okres{7, 2002, 1, 2002, 12};
             tax::DanePIT40 d = tax::PobierzDane(f.db(), okres, f.ctx.stale.OdliczeniaPIT40);
             tax::WynikPIT40 wynik = tax::BazaPIT40(f.db(), f.ctx.stale, f.wzory, okres, d, f.ctx.zegar.today());
             return std::make_unique<tax::frmPIT40>(f.ctx, f.wzory, okres, std::move(d), std::move(wynik));
         },
         [](QDialog& w, const QString& t) { static_cast<tax::frmPIT40&>(w).txtPrzychod[0]->setText(t); },
         [](QDialog& w) { return static_cast<tax::frmPIT40&>(w).txtPrzychod[0]->text(); },
         [](QDialog&) { return QString(); }, [](QDialog& w) { opusc(*static_cast<tax::frmPIT40&>(w).txtPrzychod[0]); },
         [](ZapisOkien& f) { return f.kwota(QStringLiteral("SELECT prz1 FROM PIT40")); }, QStringLiteral("1500,00"),
         QStringLiteral("2500,00")});
    t.push_back({"frmPIT8B", podatnik,
                 [](ZapisOkien& f) {
                     return std::make_unique<tax::frmPIT8B>(
                         f.ctx,
                         tax::BazaPIT8B(f.db(), f.ctx.stale, 7, tax::PobierzUmowy(f.db(), 7, {}), f.ctx.zegar.today()));
                 },
                 [](QDialog& w, const QString& t) { static_cast<tax::frmPIT8B&>(w).strona0.txtSklUb->setText(t); },
                 [](QDialog& w) { return static_cast<tax::frmPIT8B&>(w).strona0.txtSklUb->text(); },
                 [](QDialog&) { return QString(); },
                 [](QDialog& w) { opusc(*static_cast<tax::frmPIT8B&>(w).strona0.txtSklUb); },
                 [](ZapisOkien& f) { return f.kwota(QStringLiteral("SELECT ubemre FROM PIT8B")); },
                 QStringLiteral("12,50"), QStringLiteral("34,50")});
    // the three contract registers: two contracts each, the later one shown first
    const auto umowy = [](const char* tabela, const char* id, const char* nr) {
        return [=](ZapisOkien& f) {
            f.pracownik(1, QStringLiteral("Kowalski"));
            for (int i : {1, 2})
                f.db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, prc_id, Naz, Imie, data_zaw, inf_opis) VALUES "
                                           "(?, ?, 1, 'Kowalski', 'Jan', ?, '')")
                                .arg(QString::fromLatin1(tabela), QString::fromLatin1(id), QString::fromLatin1(nr)),
                            {i, QString::number(i), QDate(2002, 3, i)});
        };
    };
    const auto zapisanaUmowa = [](const char* tabela, const char* id) {
        return [=](ZapisOkien& f) {
            return f.tekst(QStringLiteral("SELECT inf_opis FROM %1 WHERE %2 = 2")
                               .arg(QString::fromLatin1(tabela), QString::fromLatin1(id)));
        };
    };
    const auto wydruk = [](ZapisOkien& f) -> report::PrintServices& {
        f.druk = std::make_unique<core::UslugiDruku>(f.ctx);
        return f.druk->uslugi;
    };
    t.push_back(klikZapisuje(lista<QTreeWidget>(
        "frmUZL", umowy("UZL", "UZLID", "uzl_nr"),
        [wydruk](ZapisOkien& f) { return std::make_unique<contracts::frmUZL>(f.ctx, wydruk(f)); }, "lvwLista",
        notatki("txtInfo"), zapisanaUmowa("UZL", "UZLID"))));
    t.push_back(klikZapisuje(lista<QTreeWidget>(
        "frmUOD", umowy("UOD", "UODID", "uod_nr"),
        [wydruk](ZapisOkien& f) { return std::make_unique<contracts::frmUOD>(f.ctx, wydruk(f)); }, "lvwLista",
        notatki("txtInfo"), zapisanaUmowa("UOD", "UODID"))));
    t.push_back(klikZapisuje(lista<QTreeWidget>(
        "frmHON", umowy("HON", "HONID", "hon_nr"),
        [wydruk](ZapisOkien& f) { return std::make_unique<contracts::frmHON>(f.ctx, wydruk(f)); }, "lvwLista",
        notatki("txtInfo"), zapisanaUmowa("HON", "HONID"))));
    t.push_back(lista<QTreeWidget>(
        "frmUmoP",
        [](ZapisOkien& f) {
            f.pracownik(1, QStringLiteral("Kowalski"));
            for (int um : {1, 2})
                f.db().exec(QStringLiteral("INSERT INTO UMOP (prc_id, um_id, Imie_1, Naz, data_umowy, Opis) VALUES "
                                           "(1, ?, 'Jan', 'Kowalski', '2002-03-01', '')"),
                            {um});
        },
        [wydruk](ZapisOkien& f) { return std::make_unique<hrdocs::frmUmoP>(f.ctx, wydruk(f)); }, "lvwLista",
        notatki("txtInfo"),
        [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT Opis FROM UMOP WHERE um_id = 2")); }));
    t.push_back(lista<QListWidget>(
        "frmRodzina",
        [](ZapisOkien& f) {
            f.pracownik(5, QStringLiteral("Kowalski"));
            for (int rod : {1, 2})
                f.db().exec(QStringLiteral("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, inf_opis) VALUES (5, ?, "
                                           "'Kowalska', 'Ewa', '')"),
                            {rod});
        },
        [](ZapisOkien& f) { return std::make_unique<hrdocs::frmRodzina>(f.ctx, 5, f.ctx.zegar.today()); }, "lstLista",
        notatki("txtInfo"),
        [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT inf_opis FROM RODZINA WHERE ROD_ID = 2")); }));
    // the dictionaries and the payer's accounts: the last row is shown first
    const auto slownik = [](const char* nazwa, const char* tabela, const char* klucz, const char* lista,
                            std::function<std::unique_ptr<QDialog>(ZapisOkien&)> otworz) {
        return klikZapisuje(testzapisprzywyjsciu::lista<QTreeWidget>(
            nazwa,
            [=](ZapisOkien& f) {
                for (int nr : {1, 2})
                    f.db().exec(QStringLiteral("INSERT INTO %1 (%2, Nazwa) VALUES (?, ?)")
                                    .arg(QString::fromLatin1(tabela), QString::fromLatin1(klucz)),
                                {nr, QStringLiteral("Nazwa %1").arg(nr)});
            },
            std::move(otworz), lista, linia("txtNazwa"),
            [=](ZapisOkien& f) {
                return f.tekst(QStringLiteral("SELECT Nazwa FROM %1 WHERE %2 = 2")
                                   .arg(QString::fromLatin1(tabela), QString::fromLatin1(klucz)));
            }));
    };
    t.push_back(slownik("frmUS", "US", "US_ID", "lvwUS",
                        [](ZapisOkien& f) { return std::make_unique<refdata::frmUS>(f.ctx); }));
    t.push_back(slownik("frmMPRACY", "M_PRACY", "MP_ID", "lvwMP",
                        [](ZapisOkien& f) { return std::make_unique<refdata::frmMPRACY>(f.ctx); }));
    t.push_back(slownik("frmKonta", "KONTA", "Nr", "lvwLista",
                        [](ZapisOkien& f) { return std::make_unique<refdata::frmKonta>(f.ctx); }));
    // the register of payroll months: the description of the latest month
    t.push_back(escZamyka(lista<QTreeWidget>(
        "frmPlace",
        [](ZapisOkien& f) {
            f.miesiac(2002, 2);
            f.miesiac(2002, 3);
        },
        [](ZapisOkien& f) { return std::make_unique<payroll::frmPlace>(f.ctx); }, "lvwLista", notatki("txtInfopis"),
        [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT inf_opis FROM PLACE WHERE Mies = '03'")); })));
    // the general days-off calendar: the description of the 1st of the latest month
    t.push_back(escZamyka(klikZapisuje(lista<QTreeWidget>(
        "frmDniWolne",
        [](ZapisOkien& f) {
            for (int mies : {2, 3})
                testkal::wstaw(f.db(), {{0, 2002, mies}, {}, {}, {}});
        },
        [](ZapisOkien& f) { return std::make_unique<refdata::frmDniWolne>(f.ctx); }, "lvwLista", linia("txtOpis_1"),
        [](ZapisOkien& f) {
            return testkal::pole(f.db(), {0, 2002, 3}, QStringLiteral("Opis1")).toText();
        }))));
    // an employee's days-off calendar: the description of the 1st of his latest month
    t.push_back(escZamyka(klikZapisuje(lista<QTreeWidget>(
        "frmDniWolnePr",
        [](ZapisOkien& f) {
            f.pracownik(7, QStringLiteral("Kowal"));
            for (int mies : {2, 3})
                testkal::wstaw(f.db(), {{7, 2002, mies}, {}, {}, {}});
        },
        [](ZapisOkien& f) { return std::make_unique<refdata::frmDniWolnePr>(f.ctx); }, "lvwListaM", linia("txtOpis_1"),
        [](ZapisOkien& f) {
            return testkal::pole(f.db(), {7, 2002, 3}, QStringLiteral("Opis1")).toText();
        }))));
    // the documents of a KEDU file are stored only when the window closes
    t.push_back({"frmWydrukiZUS",
                 [](ZapisOkien&) {},
                 [](ZapisOkien& f) { return std::make_unique<zus::frmWydrukiZUS>(f.ctx, zus::PisarzeKEDU{}); },
                 linia("txtZUSZFA").first,
                 linia("txtZUSZFA").second,
                 [](QDialog&) { return QString(); },
                 {},
                 [](ZapisOkien& f) { return QString::number(zus::WyborZeSlowa(zus::WczytajSlowoKEDU(f.db())).KodZFA); },
                 QStringLiteral("2"),
                 QStringLiteral("3")});
    return t;
}

// Types the value with the database held by another program.
void ZapisOkien::wpisz(const Okno& o, QDialog& w, const QString& wartosc)
{
    if (!o.wpisZapisuje) {
        o.wpisz(w, wartosc);
        zablokuj();
        return;
    }
    zablokuj();
    blad();
    testsupport::inEventLoop([&] { o.wpisz(w, wartosc); });
}

TEST_P(ZapisOkien, ARefusedStoreKeepsTheRecordAndLeavingAsksBeforeDroppingIt)
{
    const Okno& o = GetParam();
    o.dane(*this);
    auto w = o.otworz(*this);
    w->show();
    const QString rekord = o.rekord(*w);

    // Another program holds the database: the move is refused and nothing is lost.
    wpisz(o, *w, o.pierwsza);
    if (o.przejdz) {
        blad();
        testsupport::inEventLoop([&] { o.przejdz(*w); });
        EXPECT_EQ(rekord, o.rekord(*w));
        EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
    }
    if (o.powrotZapisuje) {
        // Leaving asks; No keeps the window as it was.
        blad();
        dialogs.expectQuestion(BezZapisu, false);
        testsupport::inEventLoop([&] { powrot(*w).click(); });
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(rekord, o.rekord(*w));
        EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
    }

    // Once the other program lets go, the same move (or leaving) stores what was typed.
    zwolnij();
    testsupport::inEventLoop([&] { o.przejdz ? o.przejdz(*w) : powrot(*w).click(); });
    EXPECT_EQ(o.pierwsza, o.zapisane(*this));
    w->close();
    w.reset();
    if (!o.powrotZapisuje)
        return;

    // Yes closes the window and stores nothing (a yearly form is rebuilt as it opens).
    w = o.otworz(*this);
    w->show();
    ASSERT_EQ(rekord, o.rekord(*w));
    const QString przed = o.zapisane(*this);
    wpisz(o, *w, o.druga);
    if (o.przejdz) {
        blad();
        testsupport::inEventLoop([&] { o.przejdz(*w); });
    }
    blad();
    dialogs.expectQuestion(BezZapisu, true);
    if (o.sumyPrzyZamknieciu)
        blad();
    testsupport::inEventLoop([&] { powrot(*w).click(); });
    EXPECT_FALSE(w->isVisible());
    zwolnij();
    EXPECT_EQ(przed, o.zapisane(*this));
}

INSTANTIATE_TEST_SUITE_P(Okna, ZapisOkien, ::testing::ValuesIn(okna()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// The attendance card is built, edited and printed in the desk's own work tables: another
// program holding the file refuses none of its stores, and the file's tables stay as they
// were.
TEST_F(ZapisOkien, TheAttendanceCardsStoresAreTheDesksOwnAndNeverRefusedByAnotherProgram)
{
    pracownik(7, QStringLiteral("Kowal"));
    auto w = std::make_unique<absences::frmKartaEw>(ctx, 7, 2002, false);
    w->show();
    zablokuj();
    c<QLineEdit>(*w, "txtIlosc_0").setText(QStringLiteral("5"));
    testsupport::inEventLoop([&] { c<QPushButton>(*w, "cmdNastepny").click(); });
    EXPECT_EQ("5", absences::TekstIlosci(absences::CzytajMiesiacKarty(db(), 7, 1)->at(0)));
    EXPECT_NE(c<QLabel>(*w, "labMies").text(), QString());
    EXPECT_EQ(0, inny->scalar(QStringLiteral("SELECT COUNT(*) FROM KAREW2")).toInt());
    zwolnij();
}

// The windows whose move is a list's: the clerk clicks its items with the mouse.
class KlikOkien : public ZapisOkien {
protected:
    // A mouse click on row `wiersz` of the list, as the clerk gives it; the list's own
    // work after the click (a row put back) is done before it returns.
    static void kliknij(QAbstractItemView& l, int wiersz)
    {
        const QRect r = l.visualRect(l.model()->index(wiersz, 0));
        ASSERT_FALSE(r.isEmpty());
        testsupport::inEventLoop([&] { QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, r.center()); });
        QCoreApplication::processEvents();
    }
    static QList<int> podswietlone(QAbstractItemView& l)
    {
        QList<int> wiersze;
        for (const QModelIndex& i : l.selectionModel()->selectedIndexes())
            if (i.column() == 0)
                wiersze << i.row();
        return wiersze;
    }
};

std::vector<Okno> oknaZListami()
{
    std::vector<Okno> t;
    for (Okno& o : okna())
        if (!o.lista.isEmpty())
            t.push_back(std::move(o));
    return t;
}

TEST_P(KlikOkien, AClickWhileTheStoreIsRefusedIsToldOnceAndTheShownItemStaysHighlighted)
{
    const Okno& o = GetParam();
    o.dane(*this);
    auto w = o.otworz(*this);
    w->show();
    auto& l = wt::control<QAbstractItemView>(*w, o.lista);
    const int pokazany = l.currentIndex().row();
    const int inny = pokazany == 0 ? l.model()->rowCount() - 1 : 0;
    ASSERT_NE(pokazany, inny);
    const QString rekord = o.rekord(*w);
    wpisz(o, *w, o.pierwsza);

    // A click on the item shown: where such a click stores, the refusal is told once.
    if (o.klikWybranego)
        blad();
    kliknij(l, pokazany);
    EXPECT_TRUE(dialogs.verifyAllUsed());
    // A click on another item: told once, the record and its item stay.
    blad();
    kliknij(l, inny);
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_EQ(rekord, o.rekord(*w));
    EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
    EXPECT_EQ(pokazany, l.currentIndex().row());
    EXPECT_EQ(QList<int>{pokazany}, podswietlone(l));

    // Once the other program lets go, a click stores what was typed: on the item shown where
    // such a click stores, else on the other item.
    zwolnij();
    kliknij(l, o.klikWybranego ? pokazany : inny);
    EXPECT_EQ(o.pierwsza, o.zapisane(*this));
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Listy, KlikOkien, ::testing::ValuesIn(oknaZListami()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// The tax forms, whose boxes store when left, and the grids, whose cells store when left:
// closed while another program holds the file, by the close box or by quitting the program,
// the box (or the cell's editor) the clerk is in is left and its store refused; the refusal
// is shown once, then the question. No keeps the window (and cancels the quit), Yes closes it
// and stores nothing.
class ZamkniecieFormularza : public ZapisOkien {};

// The editor of the cell the grid's row types into, opened on it as the clerk's key or double
// click opens it (the focus going into it) where it is not open yet.
QLineEdit& edytorKomorki(QDialog& w, const QModelIndex& komorka)
{
    auto& g = c<QTableView>(w, "DataGrid1");
    if (!qobject_cast<QLineEdit*>(g.indexWidget(komorka))) {
        g.setCurrentIndex(komorka);
        g.edit(komorka);
    }
    auto* e = qobject_cast<QLineEdit*>(g.indexWidget(komorka));
    if (!e)
        throw std::runtime_error("no editor of the cell");
    return *e;
}

// The grids' rows (the overtime grid's remarks of the person shown), typed into through the
// cell's editor, left open: what the editor holds is stored only when the cell is left, by
// the window's close or a key that closes it. Shown: the editor's text while it is open,
// else the cell's.
std::vector<Okno> siatki()
{
    std::vector<Okno> t;
    for (Okno o : okna()) {
        if (std::string(o.nazwa) != "frmNadg")
            continue;
        const auto komorka = [](QDialog& w) {
            auto& m = static_cast<payroll::frmNadg&>(w).model();
            return m.index(0, payroll::ModelDniNadgodzin::Kolumny - 1);
        };
        o.wpisz = [komorka](QDialog& w, const QString& tekst) { edytorKomorki(w, komorka(w)).setText(tekst); };
        o.naEkranie = [komorka](QDialog& w) {
            auto& g = c<QTableView>(w, "DataGrid1");
            if (auto* e = qobject_cast<QLineEdit*>(g.indexWidget(komorka(w))))
                return e->text();
            return komorka(w).data().toString();
        };
        o.pole = [komorka](QDialog& w) -> QLineEdit& { return edytorKomorki(w, komorka(w)); };
        o.wpisZapisuje = false;
        t.push_back(o);
    }
    return t;
}

// The rows of the tax forms, each with the box typed into.
std::vector<Okno> formularze()
{
    const std::map<std::string, std::function<QLineEdit&(QDialog&)>> pola = {
        {"frmPIT11", [](QDialog& w) -> QLineEdit& { return *static_cast<tax::frmPIT11&>(w).txtPrzychod[3]; }},
        {"frmPIT40", [](QDialog& w) -> QLineEdit& { return *static_cast<tax::frmPIT40&>(w).txtPrzychod[0]; }},
        {"frmPIT8B", [](QDialog& w) -> QLineEdit& { return *static_cast<tax::frmPIT8B&>(w).strona0.txtSklUb; }},
    };
    std::vector<Okno> t;
    for (Okno o : okna())
        if (const auto p = pola.find(o.nazwa); p != pola.end()) {
            o.pole = p->second;
            t.push_back(o);
        }
    return t;
}

// Every row, the tax forms' with the box typed into, the grids' typed into the cell's editor
// (opened by the typing: the editor is gone once the cell is left).
std::vector<Okno> oknaZPolami()
{
    std::vector<Okno> t = okna();
    for (const Okno& f : formularze())
        for (Okno& o : t)
            if (std::string(o.nazwa) == f.nazwa)
                o.pole = f.pole;
    for (Okno s : siatki())
        for (Okno& o : t)
            if (std::string(o.nazwa) == s.nazwa) {
                s.pole = {};
                o = s;
            }
    return t;
}

TEST_P(ZamkniecieFormularza, ClosedWhileTheFileIsLockedTellsTheRefusalOnceThenAsks)
{
    const Okno& o = GetParam();
    o.dane(*this);
    auto w = o.otworz(*this);
    const QString przed = o.zapisane(*this);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QLineEdit& pole = o.pole(*w);
    pole.setFocus();
    ASSERT_TRUE(pole.hasFocus());
    o.wpisz(*w, o.pierwsza);
    zablokuj();

    // the close box: one refusal, the question, No keeps the window
    blad();
    dialogs.expectQuestion(BezZapisu, false);
    testsupport::inEventLoop([&] { EXPECT_FALSE(w->close()); });
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
    EXPECT_TRUE(dialogs.verifyAllUsed());

    // quitting the program: the same, and No cancels the quit
    blad();
    dialogs.expectQuestion(BezZapisu, false);
    testsupport::inEventLoop([&] {
        QEvent koniec(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &koniec);
    });
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.verifyAllUsed());

    // Yes closes it and stores nothing
    blad();
    dialogs.expectQuestion(BezZapisu, true);
    testsupport::inEventLoop([&] { EXPECT_TRUE(w->close()); });
    EXPECT_FALSE(w->isVisible());
    zwolnij();
    EXPECT_EQ(przed, o.zapisane(*this));
}

INSTANTIATE_TEST_SUITE_P(Formularze, ZamkniecieFormularza, ::testing::ValuesIn(formularze()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });
INSTANTIATE_TEST_SUITE_P(Siatki, ZamkniecieFormularza, ::testing::ValuesIn(siatki()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// The window's buttons the clerk can press, each by its role: the others, and the leaving one
// (marked where it is made, never known by its caption).
struct PrzyciskiOkna {
    QList<QPointer<QPushButton>> inne;
    QPointer<QPushButton> wyjscie;
};
PrzyciskiOkna przyciskiOkna(QWidget& w)
{
    PrzyciskiOkna p;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        if (!b->isVisible() || !b->isEnabled())
            continue;
        if (ui::PrzyciskWyjscia(*b))
            p.wyjscie = b;
        else
            p.inne << b;
    }
    return p;
}

// The tax forms' boxes, the grids' cells and the payroll list window's boxes, typed into while
// another program holds the file: each button of the window but its leaving one (the buttons'
// roles as the window's forms give them), pressed by its key or clicked with the clerk still in
// the box (the cell's editor open), tries the store of what was typed, and the refusal is told
// once and ends the press: the button does nothing (no question, window, print or store
// follows) and the typing stays. A second action after it does not drop the typing either:
// another record (or page) is refused as well and the window stays on the record, and the
// leaving button clicked asks at once whether to close without storing, No keeping the typing;
// once the file is free its key stores it and leaves.
class PrzyciskiPoOdmowie : public ZapisOkien {};

TEST_P(PrzyciskiPoOdmowie, ARefusedStoreOnLeavingEndsTheButtonThatLeftTheBox)
{
    const Okno& o = GetParam();
    o.dane(*this);
    auto w = o.otworz(*this);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    zablokuj();
    const auto wpiszWPole = [&] {
        QLineEdit& pole = o.pole(*w);
        pole.setFocus();
        ASSERT_TRUE(pole.hasFocus());
        o.wpisz(*w, o.pierwsza);
    };
    auto [przyciski, wyjscie] = przyciskiOkna(*w);
    ASSERT_FALSE(przyciski.isEmpty());
    ASSERT_NE(nullptr, wyjscie.data()) << "no button of the window has the leaving role";
    const QString rekord = o.rekord(*w);
    for (const QPointer<QPushButton>& b : przyciski)
        for (const bool klawisz : {true, false}) {
            const QKeySequence skrot = QKeySequence::mnemonic(b->text());
            if (klawisz && skrot.isEmpty())
                continue;
            SCOPED_TRACE(b->text().toStdString() + (klawisz ? " by its key" : " by a click"));
            wpiszWPole();
            blad();
            testsupport::inEventLoop([&] {
                if (klawisz)
                    QTest::keyClick(w->windowHandle(), skrot[0].key(), skrot[0].keyboardModifiers());
                else
                    QTest::mouseClick(b.data(), Qt::LeftButton);
            });
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialogs.verifyAllUsed());
            ASSERT_TRUE(w->isVisible());
            EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
            EXPECT_EQ(rekord, o.rekord(*w));
        }

    // another record of the window's list clicked after the refusal: refused too, the window
    // stays on the record
    if (!o.lista.isEmpty()) {
        SCOPED_TRACE("another record");
        wpiszWPole();
        blad();
        auto& l = c<QTreeWidget>(*w, o.lista.toLatin1().constData());
        QTreeWidgetItem* drugi = l.topLevelItem(l.currentItem() == l.topLevelItem(0) ? 1 : 0);
        ASSERT_NE(nullptr, drugi);
        const QPoint p = l.visualItemRect(drugi).center();
        testsupport::inEventLoop([&] { QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, p); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs.verifyAllUsed());
        EXPECT_EQ(rekord, o.rekord(*w));
        EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
    }

    wpiszWPole();
    blad();
    dialogs.expectQuestion(BezZapisu, false);
    testsupport::inEventLoop([&] { QTest::mouseClick(wyjscie.data(), Qt::LeftButton); });
    EXPECT_TRUE(dialogs.verifyAllUsed());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(o.pierwsza, o.naEkranie(*w));

    // another box after the refusal (Tab): refused too, the typing stays
    {
        SCOPED_TRACE("another box");
        wpiszWPole();
        blad();
        testsupport::inEventLoop([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs.verifyAllUsed());
        EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
        EXPECT_EQ(rekord, o.rekord(*w));
    }
    zwolnij();
    wpiszWPole();
    const QKeySequence skrot = QKeySequence::mnemonic(wyjscie->text());
    testsupport::inEventLoop([&] {
        QTest::keyClick(w->windowHandle(), skrot[0].key(), skrot[0].keyboardModifiers());
        static_cast<void>(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
    });
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(o.pierwsza, o.zapisane(*this));
}

// The payroll list window's rows: its boxes' store runs as the clerk leaves them or at its
// buttons (its components').
std::vector<Okno> listaPlac()
{
    std::vector<Okno> t;
    for (const Okno& o : okna())
        if (std::string(o.nazwa) == "frmPlaceLista")
            t.push_back(o);
    return t;
}

INSTANTIATE_TEST_SUITE_P(Formularze, PrzyciskiPoOdmowie, ::testing::ValuesIn(formularze()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });
INSTANTIATE_TEST_SUITE_P(Siatki, PrzyciskiPoOdmowie, ::testing::ValuesIn(siatki()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });
INSTANTIATE_TEST_SUITE_P(ListaPlac, PrzyciskiPoOdmowie, ::testing::ValuesIn(listaPlac()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// The box typed into: the row's own, or the one box the clerk can type into that shows what
// was typed; none where the typing went into a grid or a box he cannot reach.
QWidget* poleWpisu(const Okno& o, QDialog& w)
{
    if (o.pole)
        return &o.pole(w);
    const QString tekst = o.naEkranie(w);
    for (QLineEdit* l : w.findChildren<QLineEdit*>())
        if (l->isVisible() && l->isEnabled() && !l->isReadOnly() && l->text() == tekst)
            return l;
    for (QPlainTextEdit* p : w.findChildren<QPlainTextEdit*>())
        if (p->isVisible() && p->isEnabled() && !p->isReadOnly() && p->toPlainText() == tekst)
            return p;
    return nullptr;
}

// Another desk's change of the field typed into, in the record the window shows first, for
// the rows whose record is a row of the file (the yearly forms' records are each desk's own:
// no other desk reaches them).
QString zmianaInnego(const std::string& okno)
{
    static const std::map<std::string, const char*> zmiany = {
        {"frmPrac", "UPDATE PRACINF SET inf_opis = 'inna' WHERE PRC_ID = 1"},
        {"frmPrac_strona", "UPDATE PRACINF SET inf_opis = 'inna' WHERE PRC_ID = 1"},
        {"frmRejUrl", "UPDATE URL SET inf_opis = 'inna' WHERE Data = '2002-03-11'"},
        {"frmRejZwoln", "UPDATE ZW SET inf_opis = 'inna' WHERE Data = '2002-03-11'"},
        {"frmListaDRA", "UPDATE ZUS SET inf_opis = 'inna' WHERE ROKMIES = '200203'"},
        {"frmListaPIT4", "UPDATE PIT4 SET inf_opis = 'inna' WHERE Mies = 3"},
        {"frmUZL", "UPDATE UZL SET inf_opis = 'inna' WHERE UZLID = 2"},
        {"frmUOD", "UPDATE UOD SET inf_opis = 'inna' WHERE UODID = 2"},
        {"frmHON", "UPDATE HON SET inf_opis = 'inna' WHERE HONID = 2"},
        {"frmUmoP", "UPDATE UMOP SET Opis = 'inna' WHERE um_id = 2"},
        {"frmRodzina", "UPDATE RODZINA SET inf_opis = 'inna' WHERE ROD_ID = 2"},
        {"frmUS", "UPDATE US SET Nazwa = 'Inna' WHERE US_ID = 2"},
        {"frmMPRACY", "UPDATE M_PRACY SET Nazwa = 'Inna' WHERE MP_ID = 2"},
        {"frmKonta", "UPDATE KONTA SET Nazwa = 'Inna' WHERE Nr = 2"},
        {"frmPlace", "UPDATE PLACE SET inf_opis = 'inna' WHERE Mies = '03'"},
        {"frmPlaceLista", "UPDATE PLS200203 SET SP_1 = 70000 WHERE PRC_ID = 2"},
        {"frmPlaceLista_strona", "UPDATE PLS200203 SET SP_1 = 70000 WHERE PRC_ID = 2"},
        {"frmDniWolne", "UPDATE KALENDARZ SET Opis1 = 'inna' WHERE PrcId = 0 AND Rok = 2002 AND Mies = 3"},
        {"frmNadg", "UPDATE NADG200201 SET UWAGI = 'inna' WHERE PRC_ID = 8"},
    };
    const auto z = zmiany.find(okno);
    return z == zmiany.end() ? QString() : QString::fromLatin1(z->second);
}

// A key that closes the window, as the system delivers it: "&Powrót" by Alt and its letter
// (the button clicks a moment later, the focus left where it was), or Esc where the window
// gives it that meaning.
struct Klawisz {
    const char* nazwa;
    Qt::Key klawisz;
    Qt::KeyboardModifiers z;
};

class ZamkniecieKlawiszami : public ZapisOkien {};

// Every window closed by its keys with the focus in the box typed into, the store of what was
// typed failing (another program holds the file beyond the wait, or another desk changed the
// same field): the failure is told once and nothing closes before the clerk answers the
// question; No keeps the window on the record with his typing.
TEST_P(ZamkniecieKlawiszami, ClosedByItsKeysAfterAFailedStoreAsksAndNoKeepsTheTyping)
{
    const Okno& o = GetParam();
    o.dane(*this);
    std::vector<Klawisz> klawisze{{"Alt+P", Qt::Key_P, Qt::AltModifier}};
    if (o.escZamyka)
        klawisze.push_back({"Esc", Qt::Key_Escape, Qt::NoModifier});
    const QString zmiana = zmianaInnego(o.nazwa);
    // a store refused over another desk's change stores the clerk's value once he closes
    // (the field read again): each such case types the other value than the last one stored
    QString wpis = o.pierwsza;
    for (const bool konflikt : {false, true})
        for (const Klawisz& k : klawisze) {
            if (konflikt && zmiana.isEmpty())
                continue;
            SCOPED_TRACE(std::string(k.nazwa) + (konflikt ? ", another desk's change" : ", the file held"));
            auto w = o.otworz(*this);
            w->show();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            QWidget* pole = poleWpisu(o, *w);
            if (pole)
                pole->setFocus();
            const QString rekord = o.rekord(*w);
            if (konflikt) {
                wpis = wpis == o.druga ? o.pierwsza : o.druga;
                o.wpisz(*w, wpis);
                db::Database::openExisting(baza)->exec(zmiana);
                dialogs.expectMessageStartingWith(QStringLiteral("Rekord "))
                    .withIcon(ui::Icon::Critical)
                    .withTitle(QStringLiteral("Błąd !"));
            } else {
                wpisz(o, *w, wpis);
                blad();
            }
            // (after a refusal that said the question's first sentence, the question is the rest)
            dialogs.expectQuestion(konflikt && !o.odmowaWlasnymiSlowami
                                       ? BezZapisu.mid(BezZapisu.indexOf(QStringLiteral("Czy")))
                                       : BezZapisu,
                                   false);
            testsupport::inEventLoop([&] {
                QTest::keyClick(w->windowHandle(), k.klawisz, k.z);
                // (a window that closed, or stays with something left to show, fails below)
                static_cast<void>(QTest::qWaitFor([&] { return !w->isVisible() || dialogs.pending() == 0; }, 2000));
            });
            EXPECT_TRUE(dialogs.verifyAllUsed());
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(rekord, o.rekord(*w));
            EXPECT_EQ(wpis, o.naEkranie(*w));
            if (pole && !konflikt) // (a refusal over another desk's change shows the record anew)
                EXPECT_TRUE(pole->hasFocus());
            // left by "&Powrót"'s key: without storing while the file is held; storing where it
            // was refused over another desk's change (read again since)
            if (!konflikt) {
                blad();
                dialogs.expectQuestion(BezZapisu, true);
                if (o.sumyPrzyZamknieciu)
                    blad();
            }
            testsupport::inEventLoop([&] {
                QTest::keyClick(w->windowHandle(), Qt::Key_P, Qt::AltModifier);
                static_cast<void>(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
            });
            EXPECT_TRUE(dialogs.verifyAllUsed());
            EXPECT_FALSE(w->isVisible());
            if (konflikt)
                EXPECT_EQ(wpis, o.zapisane(*this));
            else
                zwolnij();
            w.reset();
        }
}

INSTANTIATE_TEST_SUITE_P(Okna, ZamkniecieKlawiszami, ::testing::ValuesIn(oknaZPolami()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// Every window of the table, the clerk's box (or the grid's cell) typed into while another
// program holds the file, so that no store can succeed: each of its buttons but the leaving
// one (the buttons' roles as the window's forms give them, none left out), pressed by its key
// and clicked, leaves the window on the record with the typing where it was (stored it cannot
// be), whatever the button asks or opens (every box answered No, every window cancelled), and
// its key and its click tell the clerk the same; another record (or page) then is refused too,
// and the leaving button asks whether to close without storing, No keeping the typing. Once
// the file is free the leaving button stores it.
class PrzyciskiKazdegoOkna : public ZapisOkien {};

// Every box answered No but the question whether to store what was typed, which a window
// asks before its store (the pay components'): Yes, so nothing is dropped by the answer.
class OdpowiedziBezUtraty : public ui::AnsweringDialogs {
public:
    OdpowiedziBezUtraty() : AnsweringDialogs(ui::Answer::No) {}
    ui::Answer message(const QString& tekst, ui::Icon i, ui::Buttons b, const QString& tytul) override
    {
        const ui::Answer a = AnsweringDialogs::message(tekst, i, b, tytul);
        return tekst.startsWith(QStringLiteral("Czy zapisać")) ? ui::Answer::Yes : a;
    }
};

// The desk's dialogs answered by `d` while it lives instead of by the test's script.
struct Odpowiadajace {
    Odpowiadajace(core::AppContext& c, ui::Dialogs& d) : ctx(c), skrypt(std::exchange(c.dialogs, &d)) {}
    ~Odpowiadajace() { ctx.dialogs = skrypt; }
    Odpowiadajace(const Odpowiadajace&) = delete;
    Odpowiadajace& operator=(const Odpowiadajace&) = delete;
    core::AppContext& ctx;
    ui::Dialogs* skrypt;
};

// The rows of every window's buttons: the table's, and the windows whose closing asks first
// whether to store (the pay components, stored only when the window closes).
std::vector<Okno> oknaPrzyciskow()
{
    std::vector<Okno> t = oknaZPolami();
    t.push_back({"frmSkladnikiPlac",
                 [](ZapisOkien&) {},
                 [](ZapisOkien& f) { return std::make_unique<payroll::frmSkladnikiPlac>(f.ctx); },
                 linia("txtNazwa_3").first,
                 linia("txtNazwa_3").second,
                 [](QDialog&) { return QString(); },
                 {},
                 [](ZapisOkien& f) { return f.tekst(QStringLiteral("SELECT naz_sk FROM SZ_PL WHERE NR = 3")); },
                 QStringLiteral("Urlop"),
                 QStringLiteral("Chorobowe")});
    return t;
}

// `tekst` typed into the row's box (or cell) with the clerk in it, the focus staying there.
void wpiszZFokusem(const Okno& o, QDialog& w, const QString& tekst)
{
    if (o.pole) {
        QLineEdit& pole = o.pole(w);
        pole.setFocus();
    } else if (QWidget* pole = poleWpisu(o, w)) {
        pole->setFocus();
    }
    o.wpisz(w, tekst);
    if (QWidget* pole = poleWpisu(o, w); pole && !o.pole)
        pole->setFocus();
}

TEST_P(PrzyciskiKazdegoOkna, NoButtonDropsTheTypingARefusalKept)
{
    const Okno& o = GetParam();
    o.dane(*this);
    OdpowiedziBezUtraty odpowiedzi;
    const Odpowiadajace zamiast(ctx, odpowiedzi);
    auto w = o.otworz(*this);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const auto wpiszWPole = [&] { wpiszZFokusem(o, *w, o.pierwsza); };
    auto [przyciski, wyjscie] = przyciskiOkna(*w);
    ASSERT_NE(nullptr, wyjscie.data()) << "no button of the window has the leaving role";
    if (o.pole)
        o.pole(*w); // (the box's page brought to the front)
    const QString rekord = o.rekord(*w);
    zablokuj();
    for (const QPointer<QPushButton>& b : przyciski) {
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        const QString nazwa = b->text();
        const QKeySequence skrot = QKeySequence::mnemonic(nazwa);
        QStringList powiedziane[2];
        for (const bool klawisz : {true, false}) {
            if (klawisz && skrot.isEmpty())
                continue;
            SCOPED_TRACE(nazwa.toStdString() + (klawisz ? " by its key" : " by a click"));
            wpiszWPole();
            odpowiedzi.asked.clear();
            testsupport::inEventLoop([&] {
                if (klawisz)
                    QTest::keyClick(w->windowHandle(), skrot[0].key(), skrot[0].keyboardModifiers());
                else if (b)
                    QTest::mouseClick(b.data(), Qt::LeftButton);
            });
            QCoreApplication::processEvents();
            powiedziane[klawisz ? 0 : 1] = odpowiedzi.asked;
            ASSERT_TRUE(w->isVisible());
            EXPECT_EQ(rekord, o.rekord(*w));
            EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
        }
        if (!skrot.isEmpty())
            EXPECT_EQ(powiedziane[0], powiedziane[1]) << nazwa.toStdString() << ": its key and its click tell alike";
    }

    // a second action after the refusals: another record (or page, or the box left) is refused
    // too, the window staying on the record with the typing
    if (o.przejdz) {
        SCOPED_TRACE("another record");
        wpiszWPole();
        odpowiedzi.asked.clear();
        testsupport::inEventLoop([&] { o.przejdz(*w); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(rekord, o.rekord(*w));
        EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
    }

    wpiszWPole();
    odpowiedzi.asked.clear();
    testsupport::inEventLoop([&] { QTest::mouseClick(wyjscie.data(), Qt::LeftButton); });
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(o.pierwsza, o.naEkranie(*w));
    ASSERT_FALSE(odpowiedzi.asked.isEmpty());
    EXPECT_TRUE(odpowiedzi.asked.back().endsWith(QStringLiteral("Czy zamknąć okno bez zapisywania ?")))
        << odpowiedzi.asked.join(QStringLiteral(" | ")).toStdString();

    zwolnij();
    if (!o.powrotZapisuje)
        return;
    wpiszWPole();
    testsupport::inEventLoop([&] {
        QTest::mouseClick(wyjscie.data(), Qt::LeftButton);
        static_cast<void>(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
    });
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(o.pierwsza, o.zapisane(*this));
}

INSTANTIATE_TEST_SUITE_P(Okna, PrzyciskiKazdegoOkna, ::testing::ValuesIn(oknaPrzyciskow()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// Another desk's removal of the record typed for, by its rows' tables (the overtime grid's
// person, the payroll list's employee): each is run at the other desk, the rows put back
// after each case.
std::vector<std::pair<QString, QString>> usuniecieInnego(const std::string& okno)
{
    if (okno == "frmNadg")
        return {{QStringLiteral("NADG200201"), QStringLiteral("PRC_ID = 8")}};
    if (okno == "frmPlaceLista") {
        std::vector<std::pair<QString, QString>> t;
        for (const db::MonthTable mt : payroll::TabeleMiesiaca)
            t.emplace_back(db::monthTableName(mt, 2002, 3), QStringLiteral("PRC_ID = 2"));
        return t;
    }
    return {};
}

// The clerk's boxes answered No, every menu and window cancelled, each of them noted.
class OdpowiedziZapisane : public OdpowiedziBezUtraty {
public:
    int popupMenu(const QStringList&, QWidget*, const QList<int>&) override
    {
        asked << QStringLiteral("(menu)");
        return -1;
    }
    int exec(QDialog& okno) override
    {
        asked << QStringLiteral("(okno ") + okno.objectName() + QLatin1Char(')');
        return 0;
    }
};

// The clerk types for the record the window shows; another desk removes it; he presses a
// button (by its key, or a click) that stores his typing first: the sentence of the removal
// is all he reads, as after a refusal, and the button does nothing after it (no question,
// menu or window), the window staying open.
class PrzyciskiPoUsunieciu : public ZapisOkien {};

TEST_P(PrzyciskiPoUsunieciu, TheSentenceOfAnotherDesksRemovalEndsTheButtonThatStored)
{
    const Okno& o = GetParam();
    const auto usuniecie = usuniecieInnego(o.nazwa);
    ASSERT_FALSE(usuniecie.empty());
    o.dane(*this);
    OdpowiedziZapisane odpowiedzi;
    const Odpowiadajace zamiast(ctx, odpowiedzi);
    // the other desk: another program on the file, keeping a copy of the rows it removes
    sqlite3* inne = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(baza.toUtf8().constData(), &inne));
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> zamknij(inne, sqlite3_close);
    const auto wykonaj = [inne](const QString& sql) {
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(inne, sql.toUtf8().constData(), nullptr, nullptr, nullptr))
            << sqlite3_errmsg(inne);
    };
    for (std::size_t i = 0; i < usuniecie.size(); ++i)
        wykonaj(QStringLiteral("CREATE TEMP TABLE kopia%1 AS SELECT * FROM %2 WHERE %3")
                    .arg(i)
                    .arg(usuniecie[i].first, usuniecie[i].second));
    QStringList przyciski;
    {
        auto w = o.otworz(*this);
        w->show();
        if (o.pole)
            o.pole(*w); // (the box's page brought to the front)
        for (const QPointer<QPushButton>& b : przyciskiOkna(*w).inne)
            przyciski << b->objectName();
    }
    ASSERT_FALSE(przyciski.isEmpty());
    for (const QString& przycisk : przyciski)
        for (const bool klawisz : {true, false}) {
            auto w = o.otworz(*this);
            w->show();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            if (o.pole)
                o.pole(*w);
            auto* b = w->findChild<QPushButton*>(przycisk);
            ASSERT_NE(nullptr, b);
            const QKeySequence skrot = QKeySequence::mnemonic(b->text());
            if (klawisz && skrot.isEmpty())
                continue;
            SCOPED_TRACE(b->text().toStdString() + (klawisz ? " by its key" : " by a click"));
            wpiszZFokusem(o, *w, o.pierwsza);
            for (const auto& [tabela, warunek] : usuniecie)
                wykonaj(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, warunek));
            odpowiedzi.asked.clear();
            testsupport::inEventLoop([&] {
                if (klawisz)
                    QTest::keyClick(w->windowHandle(), skrot[0].key(), skrot[0].keyboardModifiers());
                else
                    QTest::mouseClick(b, Qt::LeftButton);
            });
            QCoreApplication::processEvents();
            ASSERT_EQ(1, odpowiedzi.asked.size()) << odpowiedzi.asked.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(odpowiedzi.asked.front().contains(QStringLiteral("usunięty przez innego użytkownika")))
                << odpowiedzi.asked.front().toStdString();
            EXPECT_TRUE(w->isVisible());
            w.reset();
            for (std::size_t i = 0; i < usuniecie.size(); ++i)
                wykonaj(QStringLiteral("INSERT INTO %1 SELECT * FROM kopia%2").arg(usuniecie[i].first).arg(i));
        }
}

std::vector<Okno> oknaUsuniecia()
{
    std::vector<Okno> t = oknaPrzyciskow();
    t.erase(std::remove_if(t.begin(), t.end(), [](const Okno& o) { return usuniecieInnego(o.nazwa).empty(); }),
            t.end());
    return t;
}

INSTANTIATE_TEST_SUITE_P(Okna, PrzyciskiPoUsunieciu, ::testing::ValuesIn(oknaUsuniecia()),
                         [](const ::testing::TestParamInfo<Okno>& i) { return std::string(i.param.nazwa); });

// Every window of the sources whose closing asks whether to close without storing after a
// refused store (its class, or a base of it, calls ui::MoznaZamknac) has its row in the table
// of every window's buttons, so a new such window joins it by its row; one without fails here.
TEST(KazdeOknoZapisujace, HasItsRowInTheTable)
{
    static const QRegularExpression klasa(
        QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))"));
    QHash<QString, QString> baza;
    QSet<QString> zapisujace;
    QDirIterator pliki(QStringLiteral(MORWIK_SOURCE_DIR), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (pliki.hasNext()) {
        const QString sciezka = pliki.next();
        QFile f(sciezka);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString tekst = QString::fromUtf8(f.readAll());
        for (auto m = klasa.globalMatch(tekst); m.hasNext();) {
            const auto k = m.next();
            baza.insert(k.captured(1), k.captured(2));
        }
        if (sciezka.endsWith(QLatin1String(".cpp")) && tekst.contains(QLatin1String("MoznaZamknac(")))
            zapisujace.insert(QFileInfo(sciezka).completeBaseName());
    }
    zapisujace.remove(QStringLiteral("ZapisPrzyWyjsciu")); // the rule itself
    QSet<QString> klasy;
    for (auto it = baza.cbegin(); it != baza.cend(); ++it)
        for (QString k = it.key(); !k.isEmpty(); k = baza.value(k))
            if (zapisujace.contains(k)) {
                klasy.insert(it.key());
                break;
            }
    klasy += zapisujace;
    for (const QString& b : QStringList{"OknoRejestru", "OknoUmow", "OknoSlownika", "OknoKalendarza"})
        klasy.remove(b); // bases: their windows have the rows
    QSet<QString> wTabeli;
    for (const Okno& o : oknaPrzyciskow())
        wTabeli.insert(QString::fromLatin1(o.nazwa));
    QStringList brak(klasy.begin(), klasy.end());
    brak.removeIf([&](const QString& k) { return wTabeli.contains(k); });
    brak.sort();
    EXPECT_EQ("", brak.join(QLatin1Char(' ')).toStdString()) << "windows that store with no row";
}

} // namespace testzapisprzywyjsciu
