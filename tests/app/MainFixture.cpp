#include "MainFixture.h"
#include "support/TanieHasla.h"

#include "app/FullSchema.h"
#include "app/StartRecordsets.h"
#include "app/Uzytkownicy.h"
#include "config/modKonfig.h"
#include "db/Database.h"
#include "payroll/nadg/Nadgodziny.h"

#include <QDir>
#include <QFile>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace testmain {

void pracownik(db::Database& d, int nr, const QString& naz)
{
    d.exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, 'Jan')"), {nr, naz});
    d.exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium, us_id, il_url, "
                          "il_zal_url, Sgp, placa_zas) VALUES (?, 'N', 'N', 'N', 'N', 3, 20, 6, 20, 3000)"),
           {nr});
    d.exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, 1, 0)"), {nr});
    d.exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (?, '')"), {nr});
    d.exec(QStringLiteral("INSERT INTO PRACZUS (PRC_ID) VALUES (?)"), {nr});
}

void listaNadgodzin(db::Database& d)
{
    testmain::pracownik(d, 7, QStringLiteral("Kowal"));
    testmain::pracownik(d, 8, QStringLiteral("Nowak"));
    payroll::WzoryListy w;
    w.rc.fill(QStringLiteral("1"));
    for (std::size_t k = 0; k < payroll::GrupySzczegolowe; ++k)
        w.rrc[k] = w.rsc[k] = w.rnc[k] = QStringLiteral("1");
    ASSERT_EQ(payroll::WynikListyNadgodzin::Utworzono, payroll::UtworzListeNadgodzin(d, 2002, 1, w));
    for (int nr : {8, 7})
        ASSERT_EQ(payroll::WynikOsobyNadgodzin::Dodano, payroll::DodajOsobeNadgodzin(d, 2002, 1, nr, false));
}

void utworzBaze(const QString& sciezka, const QStringList& bez)
{
    std::vector<db::TableDef> tabele;
    for (auto& t : core::fullSchema())
        if (!bez.contains(t.name, Qt::CaseInsensitive))
            tabele.push_back(t);
    auto db = db::Database::openOrCreate(sciezka);
    db::ensureSchema(*db, tabele);
}

void zaloguj(ui::ScriptedDialogs& d, const QString& nazwa, const QString& haslo)
{
    d.expectWindow(QStringLiteral("frmLogowanie"), [nazwa, haslo](QDialog& w) {
        w.findChild<QLineEdit*>(QStringLiteral("txtUser"))->setText(nazwa);
        w.findChild<QLineEdit*>(QStringLiteral("txtPass"))->setText(haslo);
        w.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
}

void anulujLogowanie(ui::ScriptedDialogs& d)
{
    d.expectWindow(QStringLiteral("frmLogowanie"),
                   [](QDialog& w) { w.findChild<QPushButton*>(QStringLiteral("cmdAnuluj"))->click(); });
}

void otworzProgram(core::AppContext& ctx, const QString& folder, const QString& baza)
{
    ctx.appDir = folder;
    ctx.SciezkaBazy = baza;
    ctx.Polaczenie = core::openProgramFile(baza);
    ctx.dataEnv = std::make_unique<core::DataEnvironment>(ctx.db());
    core::OtworzStartoweRecordsety(ctx);
    ctx.de().command(QStringLiteral("KON")).openIfClosed();
    config::WczytajStale(ctx.de().rsKON, ctx.stale, folder);
}

void Program::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    baza = QDir(folder.path()).filePath(QStringLiteral("Welmar.mdb"));
    utworzBaze(baza);
    QFile::copy(QDir(QStringLiteral(MORWIK_RESOURCES_DIR)).filePath(QStringLiteral("Help.hlp")),
                QDir(folder.path()).filePath(QStringLiteral("Help.hlp")));
    ctx.dialogs = &dialogs;
    ctx.limityHasla = testsupport::TanieHasla;
    otworzProgram(ctx, folder.path(), baza);
    core::UtworzAdministratora(ctx.de(), testsupport::TanieHasla, QString());
    ctx.BiezacyUzytkownik = QStringLiteral("Admin");
    ctx.PrawaUzytkownika = 0;
}

void Program::ustaw(int numer, const QString& tekst)
{
    config::ZapiszStala(ctx.de().rsKON, numer, config::Wartosc(tekst));
    config::WczytajStale(ctx.de().rsKON, ctx.stale, folder.path());
}

} // namespace testmain
