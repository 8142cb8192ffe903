#include "core/structure/AktualizacjaBazy.h"

#include "PlikiStruktury.h"
#include "app/StartRecordsets.h"
#include "core/AppContext.h"
#include "core/structure/StrukturaBazy.h"
#include "employees/EmployeeSchema.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString Pokazac = QStringLiteral("Czy pokazać plik z raportem aktualizacji bazy danych ?");

bool informWidoczny()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmInform" && w->isVisible())
            return true;
    return false;
}

// Notes, for every message box and question, whether the wait notice was up.
class DialogsZPodgladem : public testsupport::GTestDialogs {
public:
    ui::Answer message(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override
    {
        informPrzyKomunikatach.push_back(informWidoczny());
        return GTestDialogs::message(text, icon, buttons, title);
    }
    std::vector<bool> informPrzyKomunikatach;
};

class AktualizacjaBazyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
        ctx.appDir = dir.path();
        // Row ids that differ from the employee numbers.
        for (int id : {3, 1, 4, 2})
            for (const QString& t : employees::EmployeeTables)
                ctx.db().exec(QStringLiteral("INSERT INTO %1 (PRC_ID) VALUES (?)").arg(t), {id});
        for (const QString& t : employees::EmployeeTables)
            ctx.db().exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 4").arg(t));
        for (const auto& [id, naz] : {std::pair{1, "Adamski"}, {2, "Kowalska"}, {3, "Nowak"}})
            ctx.db().exec(QStringLiteral("UPDATE PRACDP SET Naz = ? WHERE PRC_ID = ?"), {QString::fromUtf8(naz), id});
    }
    void TearDown() override { dialogs.verifyAllUsed(); }

    // Tabele.rec and Pola.rec of a fresh database in the application folder.
    void wzorzec()
    {
        auto ref = testdb::full();
        dialogs.expectMessage(QStringLiteral("Pliki: Tabele.rec i Pola.rec zostały zapisane."));
        core::PobierzStruktureBazy(*ref, dialogs, dir.path());
    }

    std::vector<std::vector<db::Value>> pracdp()
    {
        return ctx.db().query(QStringLiteral("SELECT rowid, * FROM PRACDP ORDER BY rowid"));
    }

    DialogsZPodgladem dialogs; // outlives the context
    QTemporaryDir dir;
    core::AppContext ctx;
};

TEST_F(AktualizacjaBazyTest, RebuildOfPRACDPFromTheMenuKeepsTheOpenRecordsetWritingToItsOwnRows)
{
    wzorzec();
    teststruktura::zmienWPliku(dir.path(), QStringLiteral("PRACDP"), QStringLiteral("Naz"), QStringLiteral("TEXT"), 40);
    core::OtworzStartoweRecordsety(ctx);
    const auto przed = pracdp();

    bool informPodczas = false;
    QString tekst;
    bool tylkoDoOdczytu = false;
    Qt::WindowStates stan;
    dialogs.expectQuestion(Pokazac, true);
    dialogs.expectWindow(QStringLiteral("frmAktuaLog"), [&](QDialog& w) {
        informPodczas = informWidoczny();
        const auto* t = w.findChild<QPlainTextEdit*>(QStringLiteral("txtRaport"));
        tekst = t->toPlainText();
        tylkoDoOdczytu = t->isReadOnly();
        stan = w.windowState();
        w.findChild<QPushButton*>(QStringLiteral("cmdZamknij"))->click();
    });
    core::UruchomAktualizacjeBazy(ctx, true);

    EXPECT_TRUE(informPodczas) << "the wait notice is up while the update runs";
    EXPECT_FALSE(informWidoczny());
    EXPECT_TRUE(tylkoDoOdczytu);
    EXPECT_EQ(Qt::WindowNoState, stan) << "a window of normal size";
    EXPECT_TRUE(tekst.contains(QStringLiteral("EXECUTE> ALTER TABLE [PRACDP] ALTER COLUMN [Naz] TEXT(40);")))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("KONIEC PLIKU\n\n")));
    EXPECT_EQ(
        QStringLiteral("TEXT(40)"),
        ctx.db().scalar(QStringLiteral("SELECT type FROM pragma_table_info('PRACDP') WHERE name = 'Naz'")).toText());
    ASSERT_EQ(przed, pracdp());

    // The employee shown (number 2) is saved through the shared recordset opened before.
    db::Recordset& rs = ctx.rs.rsPRACDP;
    ASSERT_TRUE(rs.findFirst(db::eq(QStringLiteral("PRC_ID"), 2)));
    const QString nowe = QStringLiteral("Kowalska-Wiśniewska-Zalewska");
    rs.setValue(QStringLiteral("Naz"), nowe);
    rs.updateBatch();

    auto oczekiwane = przed;
    const int naz = 1 + rs.fieldIndex(QStringLiteral("Naz"));
    for (auto& row : oczekiwane)
        if (row[1].toInt() == 2)
            row[naz] = db::Value(nowe);
    EXPECT_EQ(oczekiwane, pracdp());
}

TEST_F(AktualizacjaBazyTest, DumpRunsUnderTheWaitNotice)
{
    dialogs.expectMessage(QStringLiteral("Pliki: Tabele.rec i Pola.rec zostały zapisane."))
        .withIcon(ui::Icon::Information);
    core::UruchomPobieranieStruktury(ctx);
    EXPECT_EQ(std::vector<bool>{true}, dialogs.informPrzyKomunikatach);
    EXPECT_FALSE(informWidoczny());
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Tabele.rec"))));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Pola.rec"))));
}

TEST_F(AktualizacjaBazyTest, UpdateAtStartUpRunsWithoutTheWaitNotice)
{
    wzorzec();
    dialogs.informPrzyKomunikatach.clear();
    dialogs.expectQuestion(Pokazac, false);
    core::UruchomAktualizacjeBazy(ctx, false);
    EXPECT_EQ(std::vector<bool>{false}, dialogs.informPrzyKomunikatach);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Aktua.log"))));
}

TEST_F(AktualizacjaBazyTest, DatabaseErrorFromTheMenuIsShownAndTheProgramGoesOn)
{
    ctx.appDir = dir.filePath(QStringLiteral("brak/folderu"));
    dialogs.expectMessageStartingWith(QString()).withIcon(ui::Icon::Critical);
    core::UruchomPobieranieStruktury(ctx);
    EXPECT_FALSE(informWidoczny());
}

TEST_F(AktualizacjaBazyTest, ReportThatCannotBeReadIsNotShown)
{
    EXPECT_FALSE(core::PokazRaportAktualizacji(dialogs, dir.filePath(QStringLiteral("Aktua.log"))));
}

} // namespace
