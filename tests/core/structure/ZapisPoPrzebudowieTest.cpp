// The structure update run from the menu while the shared employee recordsets are open,
// then the employee window saving page "Ogólne" through those same recordsets.
#include "PlikiStruktury.h"
#include "app/StartRecordsets.h"
#include "core/structure/AktualizacjaBazy.h"
#include "employees/OknoPrac.h"

#include "support/QtPrinters.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class ZapisPoPrzebudowie : public testprac::OknoPrac {
protected:
    std::vector<std::vector<db::Value>> pracdp()
    {
        return db().query(QStringLiteral("SELECT rowid, * FROM PRACDP ORDER BY rowid"));
    }
    QTemporaryDir dir;
};

TEST_F(ZapisPoPrzebudowie, SavingPageOgolneChangesTheShownEmployeesRowAndNoOther)
{
    ASSERT_TRUE(dir.isValid());
    ctx.appDir = dir.path();
    // Row ids that differ from the employee numbers: employee 4 removed in between.
    for (const auto& [nr, nazwisko] : {std::pair{3, "Nowak"}, {1, "Adamski"}, {4, "Usunięty"}, {2, "Kowalska"}})
        dodaj(nr, QString::fromUtf8(nazwisko));
    for (const QString& t : employees::EmployeeTables)
        db().exec(QStringLiteral("DELETE FROM %1 WHERE PRC_ID = 4").arg(t));

    {
        auto wzorzec = testdb::full();
        dialogs.expectMessage(QStringLiteral("Pliki: Tabele.rec i Pola.rec zostały zapisane."));
        core::PobierzStruktureBazy(*wzorzec, dialogs, dir.path());
    }
    teststruktura::zmienWPliku(dir.path(), QStringLiteral("PRACDP"), QStringLiteral("Naz"), QStringLiteral("TEXT"), 40);

    core::OtworzStartoweRecordsety(ctx); // the main window's shared recordsets, open during the update
    const auto przed = pracdp();
    dialogs.expectQuestion(QStringLiteral("Czy pokazać plik z raportem aktualizacji bazy danych ?"), false);
    core::UruchomAktualizacjeBazy(ctx, true);
    ASSERT_EQ(QStringLiteral("TEXT(40)"),
              db().scalar(QStringLiteral("SELECT type FROM pragma_table_info('PRACDP') WHERE name = 'Naz'")).toText());
    ASSERT_EQ(przed, pracdp());

    auto w = otworz();
    c<QTabWidget>(*w, QStringLiteral("tabDane"))->setCurrentIndex(0);
    wybierz(*w, QStringLiteral("002"));
    const QString nowe = QStringLiteral("Kowalska-Wiśniewska");
    c<QLineEdit>(*w, QStringLiteral("txt_1_nazwisko"))->setText(nowe);
    wybierz(*w, QStringLiteral("001")); // leaving the employee saves his page
    w->reject();
    w.reset();

    const auto po = pracdp();
    ASSERT_EQ(przed.size(), po.size());
    for (std::size_t i = 0; i < po.size(); ++i) {
        SCOPED_TRACE(po[i][1].toInt());
        if (po[i][1].toInt() != 2) {
            EXPECT_EQ(przed[i], po[i]);
            continue;
        }
        EXPECT_EQ(nowe, po[i][2].toText()); // Naz
        EXPECT_EQ(QStringLiteral("Kowalska"), po[i][1 + ctx.rs.rsPRACDP.fieldIndex(QStringLiteral("snaz"))].toText());
    }
}

} // namespace
