// Two copies of the program with the payroll list of one month open, each with its own
// connection to one file, driven by a seeded random walk through the window's functions:
// the components, the days, "Przelicz", a correction on "Wyliczenia", "Przelewem:" and
// moving to the other employee. After every step: a refused step of a desk with nothing
// typed changed no row of the month (the boxes typed before a step are stored by it, and
// may be even when its computation is refused); a desk that changed nothing moves on
// unrefused; and a stored "Przelicz" is one
// computation by one desk, that is one fresh desk's "Przelicz" on a copy of the file
// stores the same rows. The seeds run in CI are fixed; MORWIK_PLACE_SEEDS (a count)
// runs that many more.
#include "support/AnsweringDialogs.h"
#include "ListaFixture.h"
#include "Miesiace.h"
#include "config/Katalog.h"
#include "db/Backup.h"
#include "db/Database.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace wt = windowtest;

// Answers every box Yes and keeps its title and text.
class Odpowiedzi : public ui::AnsweringDialogs {
public:
    Odpowiedzi() : AnsweringDialogs(ui::Answer::Yes) {}
    ui::Answer message(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override
    {
        tytuly << title;
        return AnsweringDialogs::message(text, icon, buttons, title);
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
};

// Employees 1 (Kowalski) and 2 (Nowak) on list A of 03.2002, each with component 1 of
// 3000,00, components 1 and 2 counted everywhere, costs, the relief and the usual rates.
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
        pracownik(2, 3);
        wiersze(2, "A", "Nowak", "Ewa");
        kowalskiDoWyliczen(3);
        ctxB.Polaczenie = db::Database::openExisting(plik);
        przygotuj(ctxB, odpB);
    }
    static std::unique_ptr<payroll::frmPlaceLista> okno(core::AppContext& c)
    {
        auto w = std::make_unique<payroll::frmPlaceLista>(c, payroll::OtwarcieListy{2002, 3, QStringLiteral("A")});
        w->show();
        return w;
    }
    // The employee the window shows.
    static int biezacy(payroll::frmPlaceLista& w)
    {
        const QTreeWidgetItem* i = w.ui.lvwPlace->currentItem();
        return i ? i->text(1).trimmed().toInt() : 0;
    }
    static void pokaz(payroll::frmPlaceLista& w, int nr)
    {
        for (int i = 0; i < w.ui.lvwPlace->topLevelItemCount(); ++i)
            if (w.ui.lvwPlace->topLevelItem(i)->text(1).trimmed().toInt() == nr)
                w.ui.lvwPlace->setCurrentItem(w.ui.lvwPlace->topLevelItem(i));
    }
    // Employee `nr`'s rows in `tabele` of the month in `d`.
    static QStringList rzedy(db::Database& d, int nr, std::initializer_list<const char*> tabele)
    {
        QStringList t;
        for (const char* tabela : tabele)
            t << testpayroll::wiersze(
                d, QStringLiteral("SELECT * FROM %1 WHERE PRC_ID = %2").arg(QLatin1String(tabela)).arg(nr));
        return t;
    }
    QStringList miesiacWPliku()
    {
        return rzedy(db(), 1, {"PLA200203", "PLB200203", "PLS200203", "PLD200203"})
               + rzedy(db(), 2, {"PLA200203", "PLB200203", "PLS200203", "PLD200203"});
    }
    // Employee `nr`'s PLA and PLB rows after one fresh desk's "Przelicz" on a copy of the file.
    QStringList przeliczonePrzezJedno(int nr, int numer)
    {
        const QString kopia = katalog.filePath(QStringLiteral("kopia%1.mdb").arg(numer));
        db::backupDatabase(plik, kopia);
        Odpowiedzi odp;
        core::AppContext c;
        c.Polaczenie = db::Database::openExisting(kopia);
        przygotuj(c, odp);
        {
            auto w = okno(c);
            pokaz(*w, nr);
            wt::click(*w, QStringLiteral("cmdPrzelicz"));
            EXPECT_TRUE(odp.odmowy(0).isEmpty()) << odp.odmowy(0).join(QLatin1Char('\n')).toStdString();
        }
        return rzedy(c.db(), nr, {"PLA200203", "PLB200203"});
    }
    // Runs `kroki` random steps from `ziarno`; false at the first step that broke a rule.
    bool przebieg(unsigned ziarno, int kroki);

    QTemporaryDir katalog;
    QString plik;
    Odpowiedzi odpA, odpB;
    core::AppContext ctxB;
};

bool frmPlaceListaLosowoTest::przebieg(unsigned ziarno, int kroki)
{
    std::mt19937 los(ziarno);
    const auto z = [&](int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(los); };
    auto a = okno(ctx);
    auto b = okno(ctxB);
    payroll::frmPlaceLista* okna[2] = {a.get(), b.get()};
    Odpowiedzi* odp[2] = {&odpA, &odpB};
    bool zmienione[2] = {false, false}; // typed into a box not stored yet
    QStringList przebyte;
    for (int krok = 1; krok <= kroki; ++krok) {
        const int s = z(0, 1);
        payroll::frmPlaceLista& w = *okna[s];
        qsizetype od = odp[s]->tytuly.size();
        QStringList przed = miesiacWPliku();
        bool odmowaPrzyWejsciu = false;
        bool odmowaZakladki = false; // the boxes typed before, stored as the page changed, refused
        const int rodzaj = z(0, 5);
        QString opis = QStringLiteral("desk %1, employee %2: ").arg(QLatin1Char(s ? 'B' : 'A')).arg(biezacy(w));
        const bool bezZmian = !zmienione[s];
        switch (rodzaj) {
        case 0: {
            const QString n = QStringLiteral("txtPlus_%1").arg(z(1, 2));
            const QString t = QString::number(z(0, 80) * 50);
            w.ui.tabDane->setCurrentIndex(1);
            wpisz(w, n.toLatin1().constData(), t);
            opis += n + QStringLiteral(" = ") + t;
            zmienione[s] = true;
            break;
        }
        case 1: {
            const QString t = QString::number(z(10, 22));
            w.ui.tabDane->setCurrentIndex(2);
            wpisz(w, "txtDnirob", t);
            opis += QStringLiteral("txtDnirob = ") + t;
            zmienione[s] = true;
            break;
        }
        case 2:
            wt::click(w, QStringLiteral("cmdPrzelicz"));
            opis += QStringLiteral("Przelicz");
            break;
        case 3: {
            const char* n = z(0, 1) ? "txtKosztyUz" : "txtFEPD";
            const QString t = QString::number(z(0, 300));
            w.ui.tabDane->setCurrentIndex(0);
            wpisz(w, n, t);
            opis += QLatin1String(n) + QStringLiteral(" = ") + t;
            break;
        }
        case 4: {
            const QString t = z(0, 1) ? QStringLiteral("0") : QString::number(z(0, 2000));
            w.ui.tabDane->setCurrentIndex(0);
            odmowaZakladki = !odp[s]->odmowy(od).isEmpty();
            // entering the box is refused when the amount to pay changed; the clerk then
            // types into the rows read again, a further action judged on its own
            QLineEdit& e = box(w, "txtPrzelewem");
            const qsizetype przedWejsciem = odp[s]->tytuly.size();
            wt::focusIn(e);
            odmowaPrzyWejsciu = !odp[s]->odmowy(przedWejsciem).isEmpty();
            if (odmowaPrzyWejsciu) {
                // the entry stores once: refused, it stored nothing (nor did the page change
                // with nothing typed)
                if (!zmienione[s] && miesiacWPliku() != przed) {
                    ADD_FAILURE() << "seed " << ziarno << ", step " << krok
                                  << ": entering Przelewem: refused, yet the month's rows changed\n"
                                  << przebyte.join(QLatin1Char('\n')).toStdString() << "\n"
                                  << odp[s]->asked.mid(od).join(QLatin1Char('\n')).toStdString() << "\nbefore:\n"
                                  << przed.join(QLatin1Char('\n')).toStdString() << "\nafter:\n"
                                  << miesiacWPliku().join(QLatin1Char('\n')).toStdString();
                    return false;
                }
                od = odp[s]->tytuly.size();
                przed = miesiacWPliku();
            }
            e.setText(t);
            wt::focusOut(e);
            opis += QStringLiteral("Przelewem: ") + t
                    + (odmowaPrzyWejsciu ? QStringLiteral(" (refused on entering)") : QString());
            break;
        }
        default:
            pokaz(w, biezacy(w) == 1 ? 2 : 1);
            opis += QStringLiteral("moved to %1").arg(biezacy(w));
            break;
        }
        const QStringList odmowy = odp[s]->odmowy(od);
        // the step's own work stores the boxes typed before it; a refusal keeps them typed
        if (rodzaj >= 2 && odmowy.isEmpty() && !odmowaZakladki)
            zmienione[s] = false;
        opis += odmowy.isEmpty() ? QString() : QStringLiteral(" (refused)");
        przebyte << QStringLiteral("%1. %2").arg(krok).arg(opis);
        const auto gdzie = [&] {
            return QStringLiteral("seed %1, step %2; the steps:\n%3\n")
                .arg(ziarno)
                .arg(krok)
                .arg(przebyte.join(QLatin1Char('\n')))
                .toStdString();
        };
        if (rodzaj == 5 && bezZmian && !odmowy.isEmpty()) {
            ADD_FAILURE() << gdzie() << "a desk that changed nothing was refused:\n"
                          << odmowy.join(QLatin1Char('\n')).toStdString();
            return false;
        }
        if (bezZmian && !odmowy.isEmpty() && miesiacWPliku() != przed) {
            ADD_FAILURE() << gdzie() << "a refused step changed the month's rows:\n"
                          << odmowy.join(QLatin1Char('\n')).toStdString() << "\nbefore:\n"
                          << przed.join(QLatin1Char('\n')).toStdString() << "\nafter:\n"
                          << miesiacWPliku().join(QLatin1Char('\n')).toStdString();
            return false;
        }
        if (rodzaj == 2 && odmowy.isEmpty()) {
            const int nr = biezacy(w);
            const QStringList wPliku = rzedy(db(), nr, {"PLA200203", "PLB200203"});
            const QStringList jedno = przeliczonePrzezJedno(nr, krok);
            if (wPliku != jedno) {
                ADD_FAILURE() << gdzie() << "the stored rows are not one desk's computation:\nfile: "
                              << wPliku.join(QLatin1Char('\n')).toStdString()
                              << "\none desk: " << jedno.join(QLatin1Char('\n')).toStdString();
                return false;
            }
        }
    }
    return true;
}

TEST_P(frmPlaceListaLosowoTest, RandomStepsOfTwoDesksAreEachOneDesksComputation) { przebieg(GetParam(), 40); }

// Three seeds always; MORWIK_PLACE_SEEDS=n runs n more, the seeds that follow (1 to n + 3).
std::vector<unsigned> ziarna()
{
    std::vector<unsigned> z{1, 2, 3};
    const int wiecej = qEnvironmentVariableIntValue("MORWIK_PLACE_SEEDS");
    for (int i = 0; i < wiecej; ++i)
        z.push_back(unsigned(4 + i));
    return z;
}

INSTANTIATE_TEST_SUITE_P(Ziarna, frmPlaceListaLosowoTest, testing::ValuesIn(ziarna()));

} // namespace
