// The KEDU export window: the stored choice shown and kept, the documents without a
// writer not offered, the code boxes and the nothing-chosen message.
#include "Dra.h"
#include "support/WindowTest.h"
#include "zus/ui/frmWydrukiZUS.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace zus;
using windowtest::control;

// Fixture giving each test a window built on the shared test context, plus helpers to supply
// writers and read the stored choice back.
class frmWydrukiZUSTest : public testzus::DraTest {
protected:
    // Only RCA and DRA get (no-op) writers, so the window disables every other document's box, as
    // the first test checks for ZUA.
    PisarzeKEDU pisarze()
    {
        PisarzeKEDU p;
        p.RCA = [](PlikKEDU&, const RaportKEDU&) {};
        p.DRA = [](PlikKEDU&, const QString&, const QString&) {};
        return p;
    }
    // Reads the stored choice word from the KON row numbered 999, the same row the first test
    // seeds with ustaw.
    QString slowo() { return db().scalar("SELECT Wart FROM KON WHERE Num = 999").toText(); }
};

TEST_F(frmWydrukiZUSTest, TheStoredChoiceIsShownAndTheFullWordIsKeptOnClosing)
{
    // Seeded word: its first digit shows as ZUA checked, and the 2 and 3 appear in the ZPA and ZFA
    // code boxes.
    ustaw(999, "1000002300000");
    {
        // Inner scope so the window is destroyed, and its word saved, before the database is read.
        frmWydrukiZUS okno(ctx, pisarze());
        okno.show();
        EXPECT_TRUE(okno.ui.chkZUSZUA->isChecked());
        EXPECT_FALSE(okno.ui.chkZUSZUA->isEnabled()); // no writer yet
        EXPECT_TRUE(okno.ui.chkZUSRCA->isEnabled());
        EXPECT_EQ("2", okno.ui.txtZUSZPA->text());
        EXPECT_EQ("3", okno.ui.txtZUSZFA->text());
        EXPECT_FALSE(okno.ui.chkZUSDRA->isChecked());
        okno.ui.chkZUSDRA->setChecked(true);
        okno.ui.txtZUSZFA->setText("0");
        okno.ui.Command1->click();
    }
    // Traced from the expectations, the kept word is two characters longer: ZFA's 3 became 0 and
    // the checked DRA appears as a final 1.
    EXPECT_EQ("100000200000001", slowo());
}

TEST_F(frmWydrukiZUSTest, TheProgramsWritersOfferEveryDocument)
{
    // With the program's own writers, all 13 boxes and both code fields must be enabled.
    frmWydrukiZUS okno(ctx, PisarzeProgramu(ctx));
    for (QCheckBox* c : okno.findChildren<QCheckBox*>())
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(13, okno.findChildren<QCheckBox*>().size());
    EXPECT_TRUE(okno.ui.txtZUSZPA->isEnabled());
    EXPECT_TRUE(okno.ui.txtZUSZFA->isEnabled());
}

TEST_F(frmWydrukiZUSTest, TheHintStandsJustUnderTheFocusedCodeBoxAndTheWindowKeepsItsSize)
{
    frmWydrukiZUS okno(ctx, pisarze());
    okno.show();
    // Waits until the window is exposed so layout geometry is final before it is measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    const QSize rozmiar = okno.size();
    for (QLineEdit* kod : {okno.ui.txtZUSZPA, okno.ui.txtZUSZFA}) {
        windowtest::focusIn(*kod);
        QApplication::processEvents();
        ASSERT_TRUE(okno.ui.picTips->isVisible());
        // Maps the code box into window coordinates so it compares directly with the hint's
        // geometry.
        const QRect pole(kod->mapTo(&okno, QPoint(0, 0)), kod->size());
        const QRect tips = okno.ui.picTips->geometry();
        EXPECT_EQ(pole.bottom() + 1, tips.top()) << kod->objectName().toStdString();
        // One pixel of horizontal slack is allowed.
        EXPECT_LE(std::abs(tips.left() - pole.left()), 1) << kod->objectName().toStdString();
        EXPECT_TRUE(okno.rect().contains(tips)) << "the whole hint within the window";
        EXPECT_GE(tips.height(), okno.ui.picTips->sizeHint().height()) << "its four lines shown whole";
        EXPECT_EQ(rozmiar, okno.size());
        windowtest::focusOut(*kod);
        QApplication::processEvents();
        EXPECT_TRUE(okno.ui.picTips->isHidden());
        EXPECT_EQ(rozmiar, okno.size());
    }
}

TEST_F(frmWydrukiZUSTest, ACodeOutsideZeroToThreeBecomesZeroAndNothingChosenIsSaid)
{
    frmWydrukiZUS okno(ctx, pisarze());
    okno.show();
    // "5" and "-" fall outside zero to three and become 0 on losing focus; "3" is kept.
    for (const char* t : {"5", "-", "3"}) {
        windowtest::focusIn(*okno.ui.txtZUSZPA);
        EXPECT_FALSE(okno.ui.picTips->isHidden());
        okno.ui.txtZUSZPA->setText(QString::fromLatin1(t));
        windowtest::focusOut(*okno.ui.txtZUSZPA);
        EXPECT_TRUE(okno.ui.picTips->isHidden());
        EXPECT_EQ(t == QByteArray("3") ? "3" : "0", okno.ui.txtZUSZPA->text()) << t;
    }
    // With the code back at 0, Command2 must raise the nothing-chosen warning with an exclamation
    // icon.
    okno.ui.txtZUSZPA->setText("0");
    dialogs
        .expectMessage("Nie wybrano jakie formularze mają zostać przygotowane! Proszę zaznaczyć formularze do "
                       "przygotowania.")
        .withIcon(ui::Icon::Exclamation);
    okno.ui.Command2->click();
}

} // namespace
