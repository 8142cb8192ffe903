// The sentence that what the clerk did met a record another desk removed, told by the leave
// rule of the box he was typing in, as a window's rule meets it: it ends the key or click
// that left the box as a refused store does, whichever way the window tells it.
#include "core/WierszListy.h"
#include "support/AnsweringDialogs.h"
#include "ui/KlawiszeOkna.h"
#include "ui/ZamykanieOkien.h"
#include "ui/ZdarzeniaPol.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each way a window tells it: the sentence alone, and a list's row found gone.
TEST(UsunietyPrzezInnego, TheSentenceEndsTheKeyOrClickThatLeftTheBoxAndTheNextActionActs)
{
    const std::pair<const char*, std::function<void(ui::Dialogs&, QObject&)>> sposoby[] = {
        {"PowiedzOInnymUzytkowniku",
         [](ui::Dialogs& d, QObject&) {
             core::PowiedzOInnymUzytkowniku(d, core::TekstUsunietego({QStringLiteral("pracownika nr 15")}));
         }},
        {"WierszListy",
         [](ui::Dialogs& d, QObject& okno) {
             core::WierszListy(d, okno, false, core::TekstUsunietego({QStringLiteral("pracownika nr 15")}), {});
         }},
    };
    for (const auto& [nazwa, powiedz] : sposoby) {
        SCOPED_TRACE(nazwa);
        ui::AnsweringDialogs dialogs(ui::Answer::No);
        QDialog okno;
        auto* uklad = new QVBoxLayout(&okno);
        auto* pole = new QLineEdit(&okno);
        auto* nowy = new QPushButton(QStringLiteral("&Nowy"), &okno);
        uklad->addWidget(pole);
        uklad->addWidget(nowy);
        int nacisniete = 0;
        QObject::connect(nowy, &QPushButton::clicked, &okno, [&nacisniete] { ++nacisniete; });
        bool usuniety = true;
        auto* zdarzenia = new ui::ZdarzeniaPol(&okno);
        zdarzenia->przyWyjsciu(pole, [&, p = powiedz] {
            if (std::exchange(usuniety, false))
                p(dialogs, okno);
        });
        ui::UstawKlawisze(okno);
        okno.show();
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        for (const bool klawisz : {true, false}) {
            SCOPED_TRACE(klawisz ? "by its key" : "by a click");
            usuniety = true;
            dialogs.asked.clear();
            nacisniete = 0;
            pole->setFocus();
            ASSERT_TRUE(pole->hasFocus());
            if (klawisz)
                QTest::keyClick(okno.windowHandle(), Qt::Key_N, Qt::AltModifier);
            else
                QTest::mouseClick(nowy, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(QStringList{QStringLiteral("Rekord pracownika nr 15 został usunięty przez innego użytkownika.")},
                      dialogs.asked);
            EXPECT_EQ(0, nacisniete) << "the button acted after the sentence";
            // a second action, nothing told: the button acts
            if (klawisz)
                QTest::keyClick(okno.windowHandle(), Qt::Key_N, Qt::AltModifier);
            else
                QTest::mouseClick(nowy, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(1, nacisniete);
        }
    }
}

} // namespace
