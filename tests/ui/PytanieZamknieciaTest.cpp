// A window that stores when its box is left and when it closes (ui::MoznaZamknac), closed
// while every store is refused: the refusal is shown once, then the closing question, whose
// text does not repeat what the refusal said.
#include "common/Failure.h"
#include "support/ScriptedDialogsGTest.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZapisPrzyWyjsciu.h"
#include "ui/ZdarzeniaPol.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <ostream>
#include <utility>

namespace {

// The window: leaving its box after a change stores, and so does closing; every store is
// refused with `odmowa`.
class Okno : public QDialog {
public:
    // The textChanged connection marks the window as changed. The leave callback from ZdarzeniaPol
    // stores only after a change, and the test expects it to run when focus moves from `pole` to
    // `inne`.
    Okno(ui::Dialogs& dlg, common::Failure odmowa) : dlg_(dlg), odmowa_(std::move(odmowa))
    {
        pole = new QLineEdit(this);
        // `inne` exists only as a place to move focus to; it is moved below `pole` so the two
        // boxes do not overlap.
        inne = new QLineEdit(this);
        inne->move(0, 40);
        connect(pole, &QLineEdit::textChanged, this, [this] { zmiana_ = true; });
        auto* zdarzenia = new ui::ZdarzeniaPol(this);
        zdarzenia->przyWyjsciu(pole, [this] {
            if (zmiana_)
                zapisz();
        });
    }
    QLineEdit* pole;
    QLineEdit* inne;
    // Counts every store attempt, refused or not; the test compares it before and after the
    // closes.
    int zapisy = 0;

    // While a change is pending, MoznaZamknac receives `zapisz` as the store. If it returns false
    // the window stays open and `zmiana_` stays true, so the next close stores again; `zmiana_` is
    // cleared only once closing is allowed.
    void done(int r) override
    {
        if (zmiana_ && !ui::MoznaZamknac(*this, dlg_, [this] { return zapisz(); }))
            return;
        zmiana_ = false;
        QDialog::done(r);
    }

private:
    // Each call counts, then throws `odmowa_` inside ui::guarded, whose bool goes back to
    // MoznaZamknac. The test expects every call to show the refusal text once under the title
    // "Błąd !".
    bool zapisz()
    {
        ++zapisy;
        return ui::guarded(dlg_, [this] { throw odmowa_; });
    }

    ui::Dialogs& dlg_;
    common::Failure odmowa_;
    bool zmiana_ = false;
};

const QString Zmieniony = QStringLiteral(
    "Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.");
const QString Zajeta = QStringLiteral(
    "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.");

// `pytanie` is the closing question expected after the refusal. Zmieniony already ends with
// "Zmiany nie zostały zapisane.", so its question leaves that sentence out; Zajeta does not, so
// the Locked question starts with it.
struct Przypadek {
    const char* nazwa;
    common::FailureCause przyczyna;
    QString tekst, pytanie;
    bool wPolu; // the clerk is in the box when the window closes
};

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.nazwa; }

class PytanieZamkniecia : public testsupport::DialogsTest, public ::testing::WithParamInterface<Przypadek> {};

TEST_P(PytanieZamkniecia, TheRefusalIsShownOnceThenTheQuestion)
{
    const Przypadek& p = GetParam();
    // Only a Conflict carries its own text. A Locked failure is built with an empty QString, yet
    // the test expects Zajeta, so that text must come from the cause alone.
    Okno okno(dialogs,
              common::Failure(p.przyczyna, p.przyczyna == common::FailureCause::Conflict ? p.tekst : QString()));
    okno.show();
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    okno.pole->setFocus();
    QTest::keyClicks(okno.pole, QStringLiteral("12"));
    // When the clerk is not in the box at closing, focus moves to `inne` first, so the leave store
    // is refused and shown before any close.
    if (!p.wPolu) {
        dialogs.expectMessage(p.tekst).withTitle(QStringLiteral("Błąd !"));
        okno.inne->setFocus(); // leaving stores, refused: told then
        EXPECT_TRUE(dialogs.verifyAllUsed());
    }
    // `przed` is 0 when the clerk stays in the box and 1 otherwise.
    const int przed = okno.zapisy;
    if (!p.wPolu)
        EXPECT_EQ(1, przed);

    // The first round answers No, so close returns false and the change stays pending. The second
    // answers Yes, so close returns true. Each round expects the refusal again, because each close
    // stores anew.
    for (bool zamknij : {false, true}) {
        SCOPED_TRACE(zamknij ? "Yes" : "No");
        dialogs.expectMessage(p.tekst).withTitle(QStringLiteral("Błąd !"));
        dialogs.expectQuestion(p.pytanie, zamknij);
        EXPECT_EQ(zamknij, okno.close());
        EXPECT_TRUE(dialogs.verifyAllUsed());
    }
    // For example, after leaving the box 1 + 2 = 3 stores in all; staying in the box gives 0 + 2 =
    // 2.
    EXPECT_EQ(przed + 2, okno.zapisy) << "one store for each close";
}

INSTANTIATE_TEST_SUITE_P(
    Odmowy, PytanieZamkniecia,
    ::testing::Values(Przypadek{"locked_in_the_box", common::FailureCause::Locked, Zajeta,
                                QStringLiteral("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?"),
                                true},
                      Przypadek{"locked_after_the_box", common::FailureCause::Locked, Zajeta,
                                QStringLiteral("Zmiany nie zostały zapisane. Czy zamknąć okno bez zapisywania ?"),
                                false},
                      Przypadek{"changed_elsewhere_in_the_box", common::FailureCause::Conflict, Zmieniony,
                                QStringLiteral("Czy zamknąć okno bez zapisywania ?"), true},
                      Przypadek{"changed_elsewhere_after_the_box", common::FailureCause::Conflict, Zmieniony,
                                QStringLiteral("Czy zamknąć okno bez zapisywania ?"), false}),
    [](const ::testing::TestParamInfo<Przypadek>& i) { return std::string(i.param.nazwa); });

} // namespace
