#include "core/dialogs/PokazData.h"
#include "Okna.h"

#include <QDateEdit>

using namespace oknatest;

namespace {

// The run's today, not the machine's: with no proposal both pickers start there.
const QDate Dzis(2002, 3, 15);

class DataTest : public DialogTest<core::DaneData> {
protected:
    DataTest() : DialogTest("frmData", [](ui::Dialogs& o, core::DaneData& d) { core::PokazData(o, d, Dzis); }) {}
};

TEST_F(DataTest, AnEndBeforeTheStartIsCorrectedWhenLeftAndRefusedOnOK)
{
    pokaz([&](QDialog& w) {
        QDateEdit& od = kontrolka<QDateEdit>(w, "dtpOd");
        QDateEdit& doDaty = kontrolka<QDateEdit>(w, "dtpDo");
        EXPECT_EQ(QStringLiteral("dd/MM/yyyy"), od.displayFormat());
        EXPECT_EQ(Dzis, od.date());
        EXPECT_EQ(Dzis, doDaty.date());

        od.setDate(QDate(2002, 3, 10));
        EXPECT_EQ(QDate(2002, 3, 10), doDaty.date()); // the end moves along with the start
        doDaty.setDate(QDate(2002, 3, 5));
        dialogs.expectMessage("Data końcowa musi być większa lub równa od  daty początkowej.")
            .withIcon(ui::Icon::Exclamation);
        opusc(doDaty);
        EXPECT_EQ(QDate(2002, 3, 10), doDaty.date());

        doDaty.setDate(QDate(2002, 3, 1));
        dialogs.expectMessage("Data końcowa musi być większ od początkowej.").withIcon(ui::Icon::None);
        kliknij(w, "cmdOK");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QDate(2002, 3, 10), doDaty.date());
        EXPECT_EQ(&doDaty, w.focusWidget());

        kliknij(w, "cmdOK"); // equal dates are a range
    });
    EXPECT_TRUE(d.DataOK);
    EXPECT_EQ(QDate(2002, 3, 10), d.DataOd);
    EXPECT_EQ(QDate(2002, 3, 10), d.DataDo);
}

TEST_F(DataTest, AProposalIsShownAndCancellingKeepsIt)
{
    d.DataOd = QDate(2002, 3, 1);
    d.DataDo = QDate(2002, 3, 31);
    pokaz([&](QDialog& w) {
        EXPECT_EQ(QDate(2002, 3, 1), kontrolka<QDateEdit>(w, "dtpOd").date());
        EXPECT_EQ(QDate(2002, 3, 31), kontrolka<QDateEdit>(w, "dtpDo").date());
        kontrolka<QDateEdit>(w, "dtpOd").setDate(QDate(2002, 4, 1));
        w.close(); // the title bar cancels
    });
    EXPECT_FALSE(d.DataOK);
    EXPECT_EQ(QDate(2002, 3, 1), d.DataOd);
    EXPECT_EQ(QDate(2002, 3, 31), d.DataDo);

    pokaz([&](QDialog& w) { kliknij(w, "cmdAnuluj"); });
    EXPECT_FALSE(d.DataOK);
}

} // namespace
