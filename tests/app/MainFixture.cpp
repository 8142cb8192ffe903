#include "MainFixture.h"
#include "support/TanieHasla.h"

#include "app/FullSchema.h"
#include "app/StartRecordsets.h"
#include "app/Uzytkownicy.h"
#include "config/modKonfig.h"
#include "db/Database.h"
#include "payroll/nadg/Nadgodziny.h"
#include "ui/EtykietaPola.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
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

namespace {

QString bezOdstepow(const QString& t) { return ui::EtykietaPola(t).simplified(); }

} // namespace

QStringList etykietyOkna(QWidget& w)
{
    QStringList e;
    const auto dodaj = [&e](const QString& t) {
        if (const QString n = bezOdstepow(t); !n.isEmpty())
            e << n;
    };
    for (const QWidget* k : w.findChildren<QWidget*>())
        dodaj(k->accessibleName());
    for (const QLabel* l : w.findChildren<QLabel*>())
        dodaj(l->text());
    for (const QGroupBox* g : w.findChildren<QGroupBox*>())
        dodaj(g->title());
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        dodaj(b->text());
    for (const QTabWidget* t : w.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            dodaj(t->tabText(i));
    const auto kolumny = [&dodaj](const QAbstractItemView& v, auto ukryta) {
        for (int k = 0; v.model() && k < v.model()->columnCount(); ++k)
            if (!ukryta(k))
                dodaj(v.model()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
    };
    for (const QTableView* v : w.findChildren<QTableView*>())
        kolumny(*v, [v](int k) { return v->isColumnHidden(k); });
    for (const QTreeView* v : w.findChildren<QTreeView*>())
        kolumny(*v, [v](int k) { return v->isColumnHidden(k); });
    return e;
}

QStringList polaOdmowy(const QString& tekst)
{
    const qsizetype od = tekst.indexOf(QStringLiteral("W bazie jest teraz:\n"));
    if (od < 0)
        return {};
    QStringList pola;
    for (const QString& linia : tekst.mid(od).split(QLatin1Char('\n')).mid(1)) {
        if (!linia.contains(QStringLiteral(": ")) || linia.startsWith(QStringLiteral("Zapisz ponownie"))
            || linia.startsWith(QStringLiteral("Okno pokazuje")))
            break;
        pola << linia.section(QStringLiteral(": "), 0, 0);
    }
    return pola;
}

bool etykietaOkna(const QString& pole, const QStringList& etykiety)
{
    if (etykiety.contains(bezOdstepow(pole)))
        return true;
    static const QRegularExpression komorka(QStringLiteral("^(.+) \\((.+)\\)$"));
    const auto m = komorka.match(pole);
    return m.hasMatch() && etykiety.contains(bezOdstepow(m.captured(1)))
           && etykiety.contains(bezOdstepow(m.captured(2)));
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
    ctx.Polaczenie = db::Database::openExisting(baza);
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
