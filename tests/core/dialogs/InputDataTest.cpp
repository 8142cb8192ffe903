#include "core/dialogs/PokazInputData.h"
#include "Okna.h"

#include <QLabel>
#include <QLineEdit>

using namespace oknatest;

namespace {

// The run's today, not the machine's: the dialog's proposals come from it.
const QDate Dzis(2002, 3, 15);

class InputDataTest : public DialogTest<core::DaneInputData> {
protected:
    InputDataTest()
        : DialogTest("frmInputData", [](ui::Dialogs& o, core::DaneInputData& d) { core::PokazInputData(o, d, Dzis); })
    {
    }
    static QString tekst(QDialog& w, const char* pole) { return kontrolka<QLineEdit>(w, pole).text(); }
    static void ustaw(QDialog& w, const QString& dzien, const QString& mies, const QString& rok)
    {
        kontrolka<QLineEdit>(w, "txtDzien").setText(dzien);
        kontrolka<QLineEdit>(w, "txtMies").setText(mies);
        kontrolka<QLineEdit>(w, "txtRok").setText(rok);
    }

    const QDate dzis = Dzis;
};

TEST_F(InputDataTest, AFullDateMustExistInItsYear)
{
    struct Przypadek {
        const char* nazwa;
        QString dzien, mies, rok;
        bool poprawna;
    };
    const Przypadek przypadki[] = {
        {"April has 30 days", "31", "04", "2001", false},
        {"2001 is no leap year", "29", "02", "2001", false},
        {"2000 is a leap year", "29", "02", "2000", true},
        {"a two-digit year", "01", "01", "99", false},
        {"year 100", "01", "01", "0100", true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        d = {};
        d.DataTryb = 0; // becomes 7
        pokaz([&](QDialog& w) {
            ustaw(w, p.dzien, p.mies, p.rok);
            if (!p.poprawna)
                dialogs.expectMessage("Podana data jest nieprawidłowa !").withIcon(ui::Icon::Exclamation);
            kliknij(w, "cmdDalej");
            EXPECT_EQ(!p.poprawna, w.isVisible());
            if (w.isVisible())
                kliknij(w, "cmdAnuluj");
        });
        EXPECT_EQ(7, d.DataTryb);
        EXPECT_EQ(!p.poprawna, d.DataAnulowano);
        if (p.poprawna)
            EXPECT_EQ(QDate(p.rok.toInt(), p.mies.toInt(), p.dzien.toInt()), QDate(d.DataRok, d.DataMies, d.DataDzien));
    }
}

TEST_F(InputDataTest, AnulujClosesSilentlyAndTheTitleBarConfirms)
{
    d.DataTryb = 7;
    pokaz([&](QDialog& w) {
        ustaw(w, "31", "02", "2001");
        kliknij(w, "cmdAnuluj");
    });
    EXPECT_TRUE(d.DataAnulowano);

    // Closed by its title bar: confirmed, with the check of the date.
    pokaz([&](QDialog& w) {
        ustaw(w, "31", "02", "2001");
        dialogs.expectMessage("Podana data jest nieprawidłowa !");
        w.close();
        EXPECT_TRUE(w.isVisible());
        kontrolka<QLineEdit>(w, "txtDzien").setText("28");
        w.close();
    });
    EXPECT_FALSE(d.DataAnulowano);
    EXPECT_EQ(28, d.DataDzien);
    EXPECT_EQ(2, d.DataMies);
    EXPECT_EQ(2001, d.DataRok);

    // Esc cancels like "&Anuluj".
    pokaz([&](QDialog& w) { klawisz(kontrolka(w, "txtMies"), Qt::Key_Escape); });
    EXPECT_TRUE(d.DataAnulowano);
}

TEST_F(InputDataTest, TheMaskChoosesTheBoxesThePromptAndTheProposals)
{
    d.DataTryb = 6;
    d.DataTytul = "Nowy miesiąc";
    d.DataMies = 0;
    d.DataRok = 0;
    pokaz([&](QDialog& w) {
        EXPECT_EQ(QStringLiteral("Nowy miesiąc"), w.windowTitle());
        EXPECT_EQ(QStringLiteral("Podaj miesiąc,rok:"), kontrolka<QLabel>(w, "labTytul").text());
        EXPECT_TRUE(kontrolka(w, "txtDzien").isHidden());
        EXPECT_TRUE(kontrolka(w, "labK1").isHidden());
        EXPECT_FALSE(kontrolka(w, "txtMies").isHidden());
        EXPECT_EQ(QStringLiteral("%1").arg(dzis.month(), 2, 10, QChar('0')), tekst(w, "txtMies"));
        EXPECT_EQ(QString::number(dzis.year()), tekst(w, "txtRok"));
        EXPECT_EQ(&kontrolka(w, "txtMies"), w.focusWidget());
        w.close();
    });
    EXPECT_EQ(dzis.month(), d.DataMies);

    // Without the range bit only 0 is replaced; with it (14) an impossible month is too.
    d.DataMies = 13;
    pokaz([&](QDialog& w) {
        EXPECT_EQ(QStringLiteral("13"), tekst(w, "txtMies"));
        kliknij(w, "cmdAnuluj");
    });
    d.DataTryb = 14;
    d.DataMies = 13;
    d.DataRok = 2002;
    pokaz([&](QDialog& w) {
        EXPECT_EQ(QStringLiteral("%1").arg(dzis.month(), 2, 10, QChar('0')), tekst(w, "txtMies"));
        EXPECT_EQ(QStringLiteral("2002"), tekst(w, "txtRok"));
        kliknij(w, "cmdAnuluj");
    });

    d.DataTryb = 7;
    d.DataTytul.clear();
    pokaz([&](QDialog& w) {
        EXPECT_EQ(QStringLiteral("Podaj dzień,miesiąc,rok:"), kontrolka<QLabel>(w, "labTytul").text());
        kliknij(w, "cmdAnuluj");
    });
}

TEST_F(InputDataTest, LeftBoxesAreCorrectedAndEnterMovesToTheNextShownBox)
{
    d.DataTryb = 7;
    pokaz([&](QDialog& w) {
        QLineEdit& mies = kontrolka<QLineEdit>(w, "txtMies");
        mies.setText("x");
        opusc(mies);
        EXPECT_EQ(QStringLiteral("01"), mies.text());
        QLineEdit& rok = kontrolka<QLineEdit>(w, "txtRok");
        rok.setText("0");
        opusc(rok);
        EXPECT_EQ(QString::number(dzis.year()), rok.text());
        QLineEdit& dzien = kontrolka<QLineEdit>(w, "txtDzien");
        dzien.setText("32");
        opusc(dzien);
        EXPECT_EQ(QStringLiteral("01"), dzien.text());
        kliknij(w, "cmdAnuluj");
    });

    d.DataTryb = 5; // day and year
    pokaz([&](QDialog& w) {
        klawisz(kontrolka(w, "txtDzien"), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(&kontrolka(w, "txtRok"), w.focusWidget());
        kontrolka<QLineEdit>(w, "txtRok").setText("abc");
        klawisz(kontrolka(w, "txtRok"), Qt::Key_Return); // the last box confirms, corrected first
    });
    EXPECT_FALSE(d.DataAnulowano);
    EXPECT_EQ(dzis.year(), d.DataRok);

    d.DataTryb = 1;
    d.DataDzien = 17;
    pokaz([&](QDialog& w) {
        klawisz(kontrolka(w, "txtDzien"), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(17, d.DataDzien);
}

} // namespace
