// Two copies of the program with the payroll list of one month open, each with its own
// connection to one file, driven by a seeded random walk through the window's functions: a
// component, the days (typed, and counted by "Przelicz dni"), "Przelicz", "Przepisz" (with
// the leave and sick pay), a correction on "Wyliczenia", "Przelewem:", the batch add, moving
// to another employee, and the month's lock and unlock at a desk's register. Judged by a
// replay: after every step the file equals one desk alone replaying, on a copy of the file
// as it was at the start, the steps that were stored, in the order they were stored; a
// refused step changed nothing; a locked month's register row holds the totals of its rows.
// A desk whose typed store was refused over the other desk's change stores again in the
// same step (as the refusal's box tells the clerk), the refusal judged on its own first.
// "Przelewem:" is a step of two parts, each judged on its own: entering the box (which
// stores the amount to pay as the transfer) and leaving it with an amount typed. The
// seeds run in CI are fixed (about a second or two each); MORWIK_PLACE_SEEDS (a count) runs
// that many more.
#include "support/AnsweringDialogs.h"
#include "ListaFixture.h"
#include "Miesiace.h"
#include "config/Katalog.h"
#include "db/Backup.h"
#include "db/Database.h"
#include "payroll/ListaPlac.h"
#include "payroll/RejestrPlac.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

namespace wt = windowtest;

// Answers every box Yes and keeps its title and text; the employee picker chooses `wybrani`.
class Odpowiedzi : public ui::AnsweringDialogs {
public:
    Odpowiedzi() : AnsweringDialogs(ui::Answer::Yes) {}
    ui::Answer message(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override
    {
        tytuly << title;
        return AnsweringDialogs::message(text, icon, buttons, title);
    }
    int exec(QDialog& d) override
    {
        if (d.objectName() != QLatin1String("frmWybPr"))
            return 0;
        auto* l = d.findChild<QTreeWidget*>(QStringLiteral("lvwLista"));
        for (int nr : wybrani)
            if (QTreeWidgetItem* it =
                    l->findItems(QStringLiteral("%1").arg(nr, 3, 10, QLatin1Char('0')), Qt::MatchExactly, 0).value(0))
                it->setSelected(true);
        d.findChild<QPushButton*>(QStringLiteral("cmdWybierz"))->click();
        return d.result();
    }
    // The boxes titled "Błąd !" since `od`.
    QStringList odmowy(qsizetype od) const
    {
        QStringList t;
        for (qsizetype i = od; i < tytuly.size(); ++i)
            if (tytuly[i] == QStringLiteral("Błąd !"))
                t << asked[i];
        return t;
    }
    QStringList tytuly;
    std::vector<int> wybrani;
};

// One desk: its context on a file, its dialogs and its window on list A of 03.2002.
struct Stanowisko {
    core::AppContext* ctx;
    Odpowiedzi* odp;
    std::unique_ptr<payroll::frmPlaceLista> okno;
};

// An action of a desk's step, done alike by the desk and by the replaying desk.
using Dzialanie = std::function<void(Stanowisko&)>;

// Employees 1 (Kowalski) and 2 (Nowak) on list A of 03.2002, each with component 1 of
// 3000,00, components 1 and 2 counted everywhere, costs, the relief and the usual rates;
// 1 has a leave of fixed amount and 2 a sick leave in March; 3 to 6 are employed, not on
// the list, paid 3000,00 as component 1 (the batch adds them).
class frmPlaceListaLosowoTest : public testpayroll::ListaTest, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        plik = katalog.filePath(QStringLiteral("Welmar.mdb"));
        ctx.Polaczenie = testdb::fullFile(plik);
        przygotuj(ctx, odpA);
        miesiac(2002, 3);
        skladnik(1, "T", "T", "T", "T");
        skladnik(2, "T", "T", "T", "T");
        skladnik(3, "T", "T", "T", "T");
        pracownik(2, 3);
        wiersze(2, "A", "Nowak", "Ewa");
        kowalskiDoWyliczen(3);
        for (int nr = 3; nr <= 6; ++nr) {
            pracownik(nr, 1);
            db().exec(QStringLiteral("UPDATE PRACDP SET Naz = ?, Imie_1 = 'Jan' WHERE PRC_ID = ?"),
                      {QStringLiteral("Nowak%1").arg(nr), nr});
        }
        db().exec(QStringLiteral("UPDATE PRACPR SET Zwoln = 'N', placa_zas = ?"), {Currency::fromUnits(3000)});
        db().exec(QStringLiteral("INSERT INTO URL (prc_id, Data, data_do, Rodzaj, Kwota) VALUES (1, ?, ?, 0, ?)"),
                  {QDate(2002, 3, 11), QDate(2002, 3, 12), Currency::fromUnits(250)});
        db().exec(QStringLiteral("INSERT INTO ZW (prc_id, Data, data_do, st_proc) VALUES (2, ?, ?, ?)"),
                  {QDate(2002, 3, 18), QDate(2002, 3, 20), Currency::fromUnits(80)});
        ctxB.Polaczenie = db::Database::openExisting(plik);
        przygotuj(ctxB, odpB);
        for (core::AppContext* c : {&ctx, &ctxB, &ctxR}) {
            c->stale.NrSklPlacaZas = 1;
            c->stale.SklUrl = 3;
            c->stale.SklL4Prd = {2, 0, 0, 0};
            c->stale.SklL4ZUS = {2, 0, 0, 0};
        }
    }
    void TearDown() override
    {
        for (Stanowisko* s : {&a, &r, &b})
            if (s->okno)
                s->okno->close();
        a.okno.reset();
        b.okno.reset();
        r.okno.reset();
        ListaTest::TearDown();
    }
    static void otworzOkno(Stanowisko& s)
    {
        if (s.okno)
            s.okno->close();
        s.okno = std::make_unique<payroll::frmPlaceLista>(*s.ctx, payroll::OtwarcieListy{2002, 3, QStringLiteral("A")});
        s.okno->show();
    }
    // The employee the window shows.
    static int biezacy(payroll::frmPlaceLista& w)
    {
        const QTreeWidgetItem* i = w.ui.lvwPlace->currentItem();
        return i ? i->text(1).trimmed().toInt() : 0;
    }
    static std::vector<int> naLiscie(payroll::frmPlaceLista& w)
    {
        std::vector<int> n;
        for (int i = 0; i < w.ui.lvwPlace->topLevelItemCount(); ++i)
            n.push_back(w.ui.lvwPlace->topLevelItem(i)->text(1).trimmed().toInt());
        return n;
    }
    static void pokaz(payroll::frmPlaceLista& w, int nr)
    {
        for (int i = 0; i < w.ui.lvwPlace->topLevelItemCount(); ++i)
            if (w.ui.lvwPlace->topLevelItem(i)->text(1).trimmed().toInt() == nr
                && w.ui.lvwPlace->currentItem() != w.ui.lvwPlace->topLevelItem(i))
                w.ui.lvwPlace->setCurrentItem(w.ui.lvwPlace->topLevelItem(i));
    }
    // The month as a file holds it: every row of its four tables and its lock.
    static QStringList stanMiesiaca(db::Database& d)
    {
        QStringList t;
        for (const char* tabela : {"PLA200203", "PLB200203", "PLS200203", "PLD200203"})
            t << testpayroll::wiersze(
                d, QStringLiteral("SELECT * FROM %1 ORDER BY PRC_ID, LISTA").arg(QLatin1String(tabela)));
        t << testpayroll::wiersze(d, QStringLiteral("SELECT akc FROM PLACE WHERE Mies = '03'"));
        return t;
    }
    // Whether a locked month's register row holds the totals of its rows.
    static bool sumyRowneWierszom(db::Database& d)
    {
        return d.scalar(QStringLiteral("SELECT UPPER(akc) <> 'T' OR (il_wyplat = (SELECT COUNT(*) FROM PLA200203) "
                                       "AND sum_brutto = (SELECT COALESCE(SUM(BRUTTO), 0) FROM PLA200203) AND "
                                       "do_wyplaty = (SELECT COALESCE(SUM(DO_WYPLATY), 0) FROM PLA200203)) FROM "
                                       "PLACE WHERE Mies = '03'"))
                   .toInt()
               == 1;
    }
    static void zablokuj(core::AppContext& c, bool tak)
    {
        db::Recordset p, n, k;
        payroll::OtworzRejestr(c.db(), p, n, k);
        if (tak)
            payroll::ZablokujMiesiac(c.db(), c.rs.rsSZ_PL, p, n, k, 2002, 3, false);
        else
            payroll::OdblokujMiesiac(c.db(), p, n, k, 2002, 3);
    }
    // Runs `kroki` random steps from `ziarno`; false at the first step that broke a rule.
    bool przebieg(unsigned ziarno, int kroki);

    QTemporaryDir katalog;
    QString plik;
    core::AppContext ctxB, ctxR;
    Odpowiedzi odpA, odpB, odpR;
    // desk A (the fixture's context), desk B, the desk replaying alone on a copy
    Stanowisko a{&ctx, &odpA, {}}, b{&ctxB, &odpB, {}}, r{&ctxR, &odpR, {}};
};

bool frmPlaceListaLosowoTest::przebieg(unsigned ziarno, int kroki)
{
    std::mt19937 los(ziarno);
    const auto z = [&](int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(los); };
    const QString kopia = katalog.filePath(QStringLiteral("powtorka.mdb"));
    db::backupDatabase(plik, kopia);
    ctxR.Polaczenie = db::Database::openExisting(kopia);
    przygotuj(ctxR, odpR);
    for (Stanowisko* s : {&a, &b, &r})
        otworzOkno(*s);
    Stanowisko* biurka[2] = {&a, &b};
    // each desk's correction boxes keeping a typed amount whose store was refused: typed
    // again, it is stored (as the refusal's box tells the clerk)
    QSet<QString> zachowane[2];
    QStringList przebyte;
    for (int krok = 1; krok <= kroki; ++krok) {
        const int ktore = z(0, 1);
        Stanowisko& s = *biurka[ktore];
        Stanowisko& inne = *biurka[1 - ktore];
        payroll::frmPlaceLista& w = *s.okno;
        const int nr = biezacy(w);
        QString opis =
            QStringLiteral("%1. desk %2, employee %3: ").arg(krok).arg(QLatin1Char(ktore ? 'B' : 'A')).arg(nr);
        // the action and, for a store refused over the other desk's change, its storing again;
        // a second part of the step (its own store) done after the first whatever became of it
        Dzialanie dzialanie, ponownie, druga, drugaPonownie;
        QString opisDrugiej;
        // A typed box already holding the text typed, as the box holds it once left ("3000"
        // typed is "3000,00" in an amount box, "07" is "7" in a count box), nothing else typed
        // and kept on its pages: the clerk changed nothing, so nothing is stored (a window
        // showing rows the other desk has changed since stores nothing either), and the desk
        // alone does not replay it; only the costs, left as shown, compute the row again.
        const auto jakWPolu = [&w](const QString& n, const QString& t) {
            return !w.ZmianySkladnikow && !w.ZmianyDat && !w.ZmianyDni && box(w, n.toLatin1().constData()).text() == t;
        };
        bool bezZmian = false;
        bool jakPokazane = false; // costs left as shown: computed again, the costs unchanged
        QString korekta;          // the correction box typed
        bool rejestr = false;     // the register's lock or unlock, not the window's
        const int rodzaj = z(0, 11);
        switch (rodzaj) {
        case 0:
        case 1: {
            const QString n = QStringLiteral("txtPlus_%1").arg(z(1, 3));
            const QString t = QString::number(z(0, 80) * 50);
            dzialanie = [n, t](Stanowisko& d) {
                d.okno->ui.tabDane->setCurrentIndex(1);
                wpisz(*d.okno, n.toLatin1().constData(), t);
                d.okno->ui.tabDane->setCurrentIndex(0);
            };
            ponownie = [](Stanowisko& d) {
                d.okno->ui.tabDane->setCurrentIndex(1);
                d.okno->ui.tabDane->setCurrentIndex(0);
            };
            bezZmian = jakWPolu(n, payroll::NormalizujKwote(t));
            opis += n + QStringLiteral(" = ") + t;
            break;
        }
        case 2: {
            const QString t = QString::number(z(10, 22));
            dzialanie = [t](Stanowisko& d) {
                d.okno->ui.tabDane->setCurrentIndex(2);
                wpisz(*d.okno, "txtDnirob", t);
                d.okno->ui.tabDane->setCurrentIndex(0);
            };
            ponownie = [](Stanowisko& d) {
                d.okno->ui.tabDane->setCurrentIndex(2);
                d.okno->ui.tabDane->setCurrentIndex(0);
            };
            bezZmian = jakWPolu(QStringLiteral("txtDnirob"), payroll::NormalizujIlosc(t));
            opis += QStringLiteral("txtDnirob = ") + t;
            break;
        }
        case 3:
            dzialanie = [](Stanowisko& d) { wt::click(*d.okno, QStringLiteral("cmdPrzelicz")); };
            opis += QStringLiteral("Przelicz");
            break;
        case 4:
            dzialanie = [](Stanowisko& d) {
                d.okno->ui.tabDane->setCurrentIndex(1);
                wt::click(*d.okno, QStringLiteral("Command1"));
            };
            opis += QStringLiteral("Przepisz");
            break;
        case 5:
            dzialanie = [](Stanowisko& d) {
                d.okno->ui.tabDane->setCurrentIndex(2);
                wt::click(*d.okno, QStringLiteral("Command3"));
            };
            opis += QStringLiteral("Przelicz dni");
            break;
        case 6: {
            const char* n = z(0, 1) ? "txtKosztyUz" : "txtFEPD";
            const QString t = QString::number(z(0, 300));
            dzialanie = [n, t](Stanowisko& d) {
                d.okno->ui.tabDane->setCurrentIndex(0);
                wpisz(*d.okno, n, t);
            };
            // refused, the typing kept in the box is stored by leaving it again (a desk's next
            // action would store it first)
            ponownie = [n](Stanowisko& d) {
                wt::focusIn(box(*d.okno, n));
                wt::focusOut(box(*d.okno, n));
            };
            // a box that computes nothing once left keeps the amount as typed ("133"), so
            // typing it again is leaving the box as shown: the window takes the file's amount
            korekta = QLatin1String(n);
            bezZmian = jakWPolu(korekta, t) && !zachowane[ktore].contains(korekta);
            opis += QLatin1String(n) + QStringLiteral(" = ") + t;
            // Costs left as shown still run the row's computation from the file's inputs (the
            // bases from the components, a component stored and not computed yet included; the
            // net, health, collected, tax and pay): a step the desk alone replays by leaving its
            // own box as it shows it, which changes no cost
            if (bezZmian && korekta == QLatin1String("txtKosztyUz")) {
                bezZmian = false;
                jakPokazane = true;
                dzialanie = [n](Stanowisko& d) {
                    d.okno->ui.tabDane->setCurrentIndex(0);
                    wpisz(*d.okno, n, box(*d.okno, n).text());
                };
                opis += QStringLiteral(" (as the box held: computed again)");
            }
            break;
        }
        case 7: {
            // "Przelewem:": entering the box stores the amount to pay as the transfer (refused,
            // the box says to enter it again: a step of its own); leaving it stores the amount
            // typed (refused, the amount typed is kept and stored by leaving the box again)
            const QString t = QString::number(z(0, 60) * 50);
            dzialanie = [](Stanowisko& d) {
                d.okno->ui.tabDane->setCurrentIndex(0);
                wt::focusIn(box(*d.okno, "txtPrzelewem"));
            };
            druga = [t](Stanowisko& d) {
                QLineEdit& e = box(*d.okno, "txtPrzelewem");
                e.setText(t);
                wt::focusOut(e);
            };
            drugaPonownie = [](Stanowisko& d) { wt::focusOut(box(*d.okno, "txtPrzelewem")); };
            opis += QStringLiteral("enters Przelewem:");
            opisDrugiej = QStringLiteral("; leaves it with ") + t;
            break;
        }
        case 8: {
            std::vector<int> wybrani;
            for (int n = 3; n <= 6; ++n)
                if (z(0, 2) == 0)
                    wybrani.push_back(n);
            if (wybrani.empty())
                wybrani.push_back(z(3, 6));
            dzialanie = [wybrani](Stanowisko& d) {
                d.odp->wybrani = wybrani;
                wt::click(*d.okno, QStringLiteral("cmdNowy"));
            };
            opis += QStringLiteral("batch add");
            for (int n : wybrani)
                opis += QLatin1Char(' ') + QString::number(n);
            break;
        }
        case 9: {
            rejestr = true;
            const bool zablokowany = testpayroll::wiersze(db(), QStringLiteral("SELECT UPPER(akc) FROM PLACE "
                                                                               "WHERE Mies = '03'"))
                                         .value(0)
                                     == QLatin1String("T");
            // a lock is rare, so that the month is open for most steps
            if (!zablokowany && z(0, 2) != 0) {
                --krok;
                continue;
            }
            dzialanie = [zablokowany](Stanowisko& d) { zablokuj(*d.ctx, !zablokowany); };
            opis += zablokowany ? QStringLiteral("unlocks the month") : QStringLiteral("locks the month");
            break;
        }
        default: {
            const std::vector<int> n = naLiscie(w);
            const int dokad = n.empty() ? 0 : n[std::size_t(z(0, int(n.size()) - 1))];
            dzialanie = [dokad](Stanowisko& d) { pokaz(*d.okno, dokad); };
            opis += QStringLiteral("moves to %1").arg(dokad);
            break;
        }
        }
        const auto gdzie = [&] {
            return QStringLiteral("seed %1; the steps:\n%2\n")
                .arg(ziarno)
                .arg((przebyte + QStringList{opis}).join(QLatin1Char('\n')))
                .toStdString();
        };
        // A part of the desk's step: whether it was stored (no refusal, and a change made); a
        // refusal, or a part that changed nothing (`bezZmian`), that changed the month's rows is
        // a failure (nullopt).
        const auto wykonaj = [&](const Dzialanie& d, bool bezZmian) {
            const QStringList przed = stanMiesiaca(db());
            const qsizetype od = s.odp->tytuly.size();
            d(s);
            const QStringList odmowy = s.odp->odmowy(od);
            if ((!odmowy.isEmpty() || bezZmian) && stanMiesiaca(db()) != przed) {
                ADD_FAILURE() << gdzie()
                              << (bezZmian ? "a step typing what the box held changed the month's rows:\n"
                                           : "a refused step changed the month's rows:\n")
                              << odmowy.join(QLatin1Char('\n')).toStdString() << "\nbefore:\n"
                              << przed.join(QLatin1Char('\n')).toStdString() << "\nafter:\n"
                              << stanMiesiaca(db()).join(QLatin1Char('\n')).toStdString();
                return std::optional<bool>();
            }
            return std::optional<bool>(odmowy.isEmpty() && !bezZmian);
        };
        // Each part of the step on its own: refused, it changed nothing (a store refused over
        // the other desk's change is stored again where the part says how); stored, the
        // replaying desk does it too, showing the same employee. A window that shows the month
        // locked after the part stored nothing of it (a part refused over the lock locks it).
        const auto czesc = [&](const Dzialanie& d, const Dzialanie& ponow, const QString& odmowa, bool bezZmian) {
            std::optional<bool> zapisany = wykonaj(d, bezZmian);
            if (bezZmian) {
                opis += QStringLiteral(" (as the box held: nothing stored)");
                return zapisany.has_value();
            }
            if (zapisany && !*zapisany && ponow && !s.okno->Zablokowany) {
                opis += odmowa;
                zapisany = wykonaj(ponow, false);
            } else if (zapisany && !*zapisany) {
                opis += QStringLiteral(" (refused)");
            }
            if (!zapisany)
                return false;
            if (!*zapisany || (!rejestr && s.okno->Zablokowany))
                return true;
            if (!rejestr)
                pokaz(*r.okno, nr);
            const qsizetype od = r.odp->tytuly.size();
            d(r);
            if (!r.odp->odmowy(od).isEmpty()) {
                ADD_FAILURE() << gdzie() << "one desk alone was refused:\n"
                              << r.odp->odmowy(od).join(QLatin1Char('\n')).toStdString();
                return false;
            }
            return true;
        };
        const QString koszty = QStringLiteral("SELECT KUP FROM PLA200203 WHERE PRC_ID = %1").arg(nr);
        const QStringList kosztyPrzed = testpayroll::wiersze(db(), koszty);
        if (!czesc(dzialanie, ponownie, QStringLiteral(" (refused; stored again)"), bezZmian))
            return false;
        if (jakPokazane && testpayroll::wiersze(db(), koszty) != kosztyPrzed) {
            ADD_FAILURE() << gdzie() << "the costs left as shown changed the costs stored: "
                          << kosztyPrzed.join(QLatin1Char(' ')).toStdString() << " -> "
                          << testpayroll::wiersze(db(), koszty).join(QLatin1Char(' ')).toStdString();
            return false;
        }
        // (a box left as shown keeps no amount typed, refused or not)
        if (!korekta.isEmpty() && !jakPokazane && opis.endsWith(QLatin1String(" (refused)")))
            zachowane[ktore].insert(korekta);
        else if (!korekta.isEmpty() && !bezZmian)
            zachowane[ktore].remove(korekta);
        if (druga) {
            opis += opisDrugiej;
            if (!czesc(druga, drugaPonownie, QStringLiteral(" (refused; left again)"), false))
                return false;
        }
        if (rejestr && opis.endsWith(QLatin1String("unlocks the month"))) {
            // the windows that show the month locked are opened again, as the clerk would (the
            // desk alone's too: a showing that found the month locked shows it so)
            for (Stanowisko* d : {&s, &inne, &r})
                if (d->okno->Zablokowany)
                    otworzOkno(*d);
        }
        przebyte << opis;
        if (stanMiesiaca(db()) != stanMiesiaca(ctxR.db())) {
            ADD_FAILURE() << gdzie() << "the file is not one desk's replay of the steps stored:\nfile:\n"
                          << stanMiesiaca(db()).join(QLatin1Char('\n')).toStdString() << "\none desk:\n"
                          << stanMiesiaca(ctxR.db()).join(QLatin1Char('\n')).toStdString();
            return false;
        }
        if (!sumyRowneWierszom(db())) {
            ADD_FAILURE() << gdzie() << "the locked month's register row is not the sum of its rows";
            return false;
        }
    }
    return true;
}

TEST_P(frmPlaceListaLosowoTest, RandomStepsOfTwoDesksAreOneDesksReplayOfTheStepsStored) { przebieg(GetParam(), 40); }

// Twelve seeds always, and the seeds that once failed (a box typed with the amount it showed
// in another form after the other desk's change: 591, 1178, 1312, 1805; an employee shown
// while the other desk held the month locked, then worked on after it was unlocked: 1283,
// 1920; a correction box typed again with the amount it kept as typed, after the other desk
// had computed the row anew: 4682; typed again after its store was refused: 4677; the costs
// left as shown after a component was stored and not computed, the row then computed with
// it: 8541);
// MORWIK_PLACE_SEEDS=n runs n more, the seeds that follow (1 to n + 12).
std::vector<unsigned> ziarna()
{
    std::vector<unsigned> z;
    for (unsigned i = 1; i <= 12; ++i)
        z.push_back(i);
    const int wiecej = qEnvironmentVariableIntValue("MORWIK_PLACE_SEEDS");
    for (int i = 0; i < wiecej; ++i)
        z.push_back(unsigned(13 + i));
    for (unsigned i : {591u, 1178u, 1283u, 1312u, 1805u, 1920u, 4677u, 4682u, 8541u})
        if (std::find(z.begin(), z.end(), i) == z.end())
            z.push_back(i);
    return z;
}

INSTANTIATE_TEST_SUITE_P(Ziarna, frmPlaceListaLosowoTest, testing::ValuesIn(ziarna()),
                         [](const testing::TestParamInfo<unsigned>& z) { return "seed" + std::to_string(z.param); });

} // namespace
