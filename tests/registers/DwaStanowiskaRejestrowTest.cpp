// Two copies of the program on one database file, each with its own connection: a register's
// record stored at one never silently overwrites what the other stored since it read it.
#include "absences/Rejestry.h"
#include "common/Failure.h"
#include "config/Stale.h"
#include "config/Wzory.h"
#include "core/TabeleRobocze.h"
#include "db/DataError.h"
#include "db/Database.h"
#include "db/SharedRecordsets.h"
#include "payroll/nadg/Nadgodziny.h"
#include "payroll/print/Zbiorowka.h"
#include "refdata/Przelew.h"
#include "support/AnsweringDialogs.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "tax/Pit4.h"
#include "tax/RekordFormularza.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

const QString Konflikt = QStringLiteral(
    "Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie zostały zapisane.");

// A register's window at one desk: it shows its record (keeping what it read), stores a
// text typed into one of two of its fields, deletes the record; `pole` gives a field as the
// file holds it.
struct Okno {
    virtual ~Okno() = default;
    virtual void czytaj() = 0;
    virtual void zapisz(int pole, const QString& tekst) = 0;
    virtual void usun() = 0;
    virtual QString pole(int pole) = 0;
};

const absences::KluczOkresu Okres{7, {2002, 3, 4}, {2002, 3, 8}};

// A desk's dialogs while the other desk works: every box answered No; the first box shown
// lets the other desk do `wtedy` while it is up (the clerk reading it).
struct DialogiWTymCzasie : ui::AnsweringDialogs {
    DialogiWTymCzasie() : AnsweringDialogs(ui::Answer::No) {}
    ui::Answer message(const QString& text, ui::Icon i, ui::Buttons b, const QString& t) override
    {
        if (auto f = std::exchange(wtedy, {}))
            f();
        return AnsweringDialogs::message(text, i, b, t);
    }
    std::function<void()> wtedy;
};

// The leave and the sick-leave register: the amount and a text field of the period.
template <class Pola>
struct OknoOkresu : Okno {
    using Czytaj = std::optional<Pola> (*)(db::Database&, const absences::KluczOkresu&, db::RowBaseline*);
    using Zapisz = bool (*)(db::Database&, const absences::KluczOkresu&, const Pola&, db::RowBaseline*);
    OknoOkresu(db::Database& d, absences::Rejestr r, Czytaj c, Zapisz z, QString Pola::*t)
        : db(d), rejestr(r), czytajOkres(c), zapiszOkres(z), tekst(t)
    {
    }
    void czytaj() override { pola = *czytajOkres(db, Okres, &odczyt); }
    void zapisz(int p, const QString& t) override
    {
        (p == 0 ? pola.kwota : pola.*tekst) = t;
        zapiszOkres(db, Okres, pola, &odczyt);
    }
    void usun() override { absences::UsunOkres(db, rejestr, Okres, &odczyt); }
    QString pole(int p) override
    {
        const Pola s = *czytajOkres(db, Okres, nullptr);
        return p == 0 ? s.kwota : s.*tekst;
    }
    db::Database& db;
    absences::Rejestr rejestr;
    Czytaj czytajOkres;
    Zapisz zapiszOkres;
    QString Pola::*tekst;
    Pola pola;
    db::RowBaseline odczyt;
};

const tax::KluczPIT4 Deklaracja{2002, 3, 1};
const char* const PolaPIT4[] = {"roznica", "inf_opis"};

struct OknoPIT4 : Okno {
    explicit OknoPIT4(db::Database& d) : db(d) {}
    void czytaj() override { pola = *tax::CzytajDeklaracje(db, Deklaracja, &odczyt); }
    void zapisz(int p, const QString& t) override
    {
        // the window sends every field of its boxes
        tax::RekordPIT4 r;
        for (const char* n : PolaPIT4)
            r.ustaw(n, pola[n]);
        r.ustaw(PolaPIT4[p], t);
        ASSERT_EQ(tax::Zapis::Zapisano, tax::ZapiszDeklaracje(db, Deklaracja, "2002", "3", "1", r, &odczyt).status);
        pola = r;
    }
    void usun() override { tax::UsunDeklaracje(db, Deklaracja, &odczyt); }
    QString pole(int p) override { return (*tax::CzytajDeklaracje(db, Deklaracja))[PolaPIT4[p]].toText(); }
    db::Database& db;
    tax::RekordPIT4 pola;
    db::RowBaseline odczyt;
};

const char* const PolaPIT11[] = {"us", "Nip"};

struct OknoPIT11 : Okno {
    explicit OknoPIT11(db::Database& d) : db(d) {}
    void czytaj() override { rekord = *tax::CzytajRoboczy(db, "PIT11"); }
    void zapisz(int p, const QString& t) override
    {
        // as the form's window: a copy stored, kept once stored
        tax::RekordRoboczy nowy = rekord;
        nowy.pola.ustaw(PolaPIT11[p], t);
        tax::ZapiszRoboczy(db, "PIT11", nowy);
        rekord = nowy;
    }
    void usun() override { db.exec("DELETE FROM PIT11"); }
    QString pole(int p) override { return tax::CzytajRoboczy(db, "PIT11")->pola[PolaPIT11[p]].toText(); }
    db::Database& db;
    tax::RekordRoboczy rekord;
};

struct OknoNadgodzin : Okno {
    OknoNadgodzin(db::Database& d, config::Wzory& w) : db(d), wzory(w) {}
    void czytaj() override { dni = payroll::DniOsoby(db, 2002, 1, 7, false); }
    void zapisz(int p, const QString& t) override
    {
        payroll::WartoscPola w;
        w.tekst = t;
        if (p == 0)
            w.stawka = *Currency::parse(t);
        ASSERT_TRUE(payroll::ZapiszPoleDnia(db, wzory, 2002, 1, 7, dni.at(0).data,
                                            p == 0 ? payroll::PoleDnia::SGP : payroll::PoleDnia::UWAGI, w, false,
                                            &dni.at(0).odczyt));
        dni = payroll::DniOsoby(db, 2002, 1, 7, false); // the grid shows the file again
    }
    void usun() override { payroll::UsunOsobeNadgodzin(db, 2002, 1, 7, dni); }
    QString pole(int p) override
    {
        const auto d = payroll::DniOsoby(db, 2002, 1, 7, false).at(0);
        return p == 0 ? d.sgp.toString() : d.uwagi;
    }
    db::Database& db;
    config::Wzory& wzory;
    std::vector<payroll::DzienNadgodzin> dni;
};

enum class Rodzaj { Urlop, Zwolnienie, PIT4, PIT11, Nadgodziny };

struct Przypadek {
    Rodzaj rodzaj;
    const char* nazwa;
    // texts typed into field 0 (a number for every register) and field 1
    const char* pierwszy;
    const char* drugi;
    bool usuwaSprawdzajac; // the window's deletion checks the row
};

// (a yearly form's working record is each desk's own: no register of the file)
const Przypadek Rejestry[] = {
    {Rodzaj::Urlop, "URL", "5000,00", "7000,00", true},
    {Rodzaj::Zwolnienie, "ZW", "5000,00", "7000,00", true},
    {Rodzaj::PIT4, "PIT4", "5000", "7000", true},
    {Rodzaj::Nadgodziny, "NADG", "5000", "7000", true},
};

class DwaStanowiskaRejestrow : public testsupport::DialogsTest {
protected:
    // A new file with the record of each register, open at both desks.
    void przygotuj()
    {
        a.reset();
        b.reset();
        plik = katalog.filePath(QStringLiteral("Welmar%1.mdb").arg(++pliki));
        auto d = testdb::fullFile(plik);
        d->exec("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (7, 'Kowal', 'Jan')");
        d->exec("INSERT INTO PRACPR (PRC_ID, il_url, il_zal_url, placa_zas, Sgp) VALUES (7, 20, 6, 3000, 20)");
        d->exec("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (7, 0, 0)");
        d->exec(
            "INSERT INTO URL (prc_id, Naz, Data, data_do, Rodzaj, il_dni, Kwota) VALUES (7, 'X', ?, ?, 0, 5, 10000)",
            {Okres.od, Okres.do_});
        d->exec("INSERT INTO ZW (prc_id, Naz, Data, data_do, st_proc, Kwota) VALUES (7, 'X', ?, ?, 800000, 10000)",
                {Okres.od, Okres.do_});
        d->exec("INSERT INTO PIT4 (Rok, Mies, id_dekl, roznica) VALUES (2002, 3, 1, '1')");
        d->exec("INSERT INTO PIT11 (us, Nip) VALUES ('1', '1')");
        payroll::WzoryListy w;
        w.rc.fill(QStringLiteral("1"));
        for (std::size_t k = 0; k < payroll::GrupySzczegolowe; ++k)
            w.rrc[k] = w.rsc[k] = w.rnc[k] = QStringLiteral("1");
        ASSERT_EQ(payroll::WynikListyNadgodzin::Utworzono, payroll::UtworzListeNadgodzin(*d, 2002, 1, w));
        ASSERT_EQ(payroll::WynikOsobyNadgodzin::Dodano, payroll::DodajOsobeNadgodzin(*d, 2002, 1, 7, false));
        a = db::Database::openExisting(plik);
        b = db::Database::openExisting(plik);
    }
    std::unique_ptr<Okno> okno(Rodzaj r, db::Database& d)
    {
        switch (r) {
        case Rodzaj::Urlop:
            return std::make_unique<OknoOkresu<absences::PolaUrlopu>>(d, absences::Rejestr::URL, &absences::CzytajUrlop,
                                                                      &absences::ZapiszUrlop,
                                                                      &absences::PolaUrlopu::informacje);
        case Rodzaj::Zwolnienie:
            return std::make_unique<OknoOkresu<absences::PolaZwolnienia>>(
                d, absences::Rejestr::ZW, &absences::CzytajZwolnienie, &absences::ZapiszZwolnienie,
                &absences::PolaZwolnienia::seria);
        case Rodzaj::PIT4:
            return std::make_unique<OknoPIT4>(d);
        case Rodzaj::PIT11:
            return std::make_unique<OknoPIT11>(d);
        case Rodzaj::Nadgodziny:
            break;
        }
        return std::make_unique<OknoNadgodzin>(d, wzory);
    }
    // A new file, and the register's window at each desk showing the record.
    std::pair<std::unique_ptr<Okno>, std::unique_ptr<Okno>> oknaCzytajace(Rodzaj r)
    {
        przygotuj();
        std::pair<std::unique_ptr<Okno>, std::unique_ptr<Okno>> okna{okno(r, *a), okno(r, *b)};
        okna.first->czytaj();
        okna.second->czytaj();
        return okna;
    }
    // `krok` is refused as a conflict, with the one message.
    static void odmowa(const std::function<void()>& krok)
    {
        try {
            krok();
            ADD_FAILURE() << "not refused";
        } catch (const db::DataError& e) {
            EXPECT_EQ(common::FailureCause::Conflict, e.cause());
            EXPECT_EQ(Konflikt, e.message());
        }
    }

    QTemporaryDir katalog;
    int pliki = 0;
    QString plik;
    std::unique_ptr<db::Database> a, b;
    db::SharedRecordsets rs;
    config::Wzory wzory{config::ZrodlaWspolne(rs), &dialogs};
};

TEST_F(DwaStanowiskaRejestrow, TheSameFieldChangedAtBothDesksRefusesTheLaterAndKeepsTheFirst)
{
    for (const Przypadek& p : Rejestry) {
        SCOPED_TRACE(p.nazwa);
        auto [doA, doB] = oknaCzytajace(p.rodzaj);
        doA->zapisz(0, p.pierwszy);
        const QString zapisane = doA->pole(0);
        odmowa([&] { doB->zapisz(0, p.drugi); });
        EXPECT_EQ(zapisane, doB->pole(0));
        // read again, the same desk's save is stored
        doB->czytaj();
        doB->zapisz(0, p.drugi);
        EXPECT_NE(zapisane, doA->pole(0));
    }
}

TEST_F(DwaStanowiskaRejestrow, OtherFieldsChangedAtBothDesksAreBothStoredAndAStoredRowIsNeverRefusedByItsOwnSave)
{
    for (const Przypadek& p : Rejestry) {
        SCOPED_TRACE(p.nazwa);
        auto [doA, doB] = oknaCzytajace(p.rodzaj);
        doA->zapisz(1, "uwaga A");
        doB->zapisz(0, p.pierwszy);
        const QString kwota = doB->pole(0);
        EXPECT_EQ("uwaga A", doB->pole(1));
        // each desk saves its row again and again
        doB->zapisz(0, p.drugi);
        doB->zapisz(0, p.pierwszy);
        EXPECT_EQ(kwota, doB->pole(0));
        doA->zapisz(1, "uwaga A2");
        EXPECT_EQ("uwaga A2", doA->pole(1));
        EXPECT_EQ(kwota, doA->pole(0));
    }
}

TEST_F(DwaStanowiskaRejestrow, ARowDeletedAtOneDeskIsRefusedAtTheOther)
{
    for (const Przypadek& p : Rejestry) {
        SCOPED_TRACE(p.nazwa);
        auto [doA, doB] = oknaCzytajace(p.rodzaj);
        doA->usun();
        odmowa([&] { doB->zapisz(0, p.drugi); });
        if (!p.usuwaSprawdzajac)
            continue;
        odmowa([&] { doB->usun(); }); // already gone
        // a row changed at one desk is not deleted at the other
        std::tie(doA, doB) = oknaCzytajace(p.rodzaj);
        doA->zapisz(1, "uwaga A");
        odmowa([&] { doB->usun(); });
        EXPECT_EQ("uwaga A", doB->pole(1));
        doB->czytaj();
        doB->usun();
    }
}

// The yearly form's working record is each desk's own, made from the file's row: both desks
// change the same field and another, delete the record and read it again, and neither
// meets the other's nor the file's changes since; the file's table is never written.
TEST_F(DwaStanowiskaRejestrow, TheFormsWorkingRecordIsEachDesksOwn)
{
    auto [doA, doB] = oknaCzytajace(Rodzaj::PIT11);
    doA->zapisz(0, "5000");
    doA->zapisz(1, "uwaga A");
    doB->zapisz(0, "7000");
    EXPECT_EQ("5000", doA->pole(0));
    EXPECT_EQ("uwaga A", doA->pole(1));
    EXPECT_EQ("7000", doB->pole(0));
    EXPECT_EQ("1", doB->pole(1));
    auto trzecie = db::Database::openExisting(plik);
    trzecie->exec("UPDATE PIT11 SET Nip = 'z pliku'");
    doA->usun();
    EXPECT_FALSE(tax::CzytajRoboczy(*a, "PIT11"));
    doB->zapisz(1, "uwaga B");
    EXPECT_EQ("7000", doB->pole(0));
    EXPECT_EQ("uwaga B", doB->pole(1));
    EXPECT_EQ(1, trzecie->scalar("SELECT COUNT(*) FROM PIT11").toInt());
    EXPECT_EQ("1", trzecie->scalar("SELECT us FROM PIT11").toText());
}

// The working record is the first row of a table without a key. A VACUUM at the other desk
// renumbers the file's rows, never the desk's own: the save is stored into the record read.
TEST_F(DwaStanowiskaRejestrow, AVacuumElsewhereNeverMovesTheWorkingRecord)
{
    przygotuj();
    a->exec("DELETE FROM PIT11");
    a->exec("INSERT INTO PIT11 (us, Nip) VALUES ('0', 'usunięty'), ('1', 'roboczy'), ('1', 'drugi')");
    a->exec("DELETE FROM PIT11 WHERE Nip = 'usunięty'");
    OknoPIT11 okno(*a);
    okno.czytaj();
    ASSERT_EQ("roboczy", okno.rekord.pola["Nip"].toText());
    b->exec("VACUUM");
    okno.zapisz(0, "5");
    const auto wiersze = [&] { return a->query("SELECT Nip, us FROM PIT11 ORDER BY rowid"); };
    EXPECT_EQ("roboczy", wiersze()[0][0].toText());
    EXPECT_EQ("5", wiersze()[0][1].toText());
    EXPECT_EQ("1", wiersze()[1][1].toText());
    okno.zapisz(1, "roboczy 2");
    EXPECT_EQ("roboczy 2", wiersze()[0][0].toText());
    EXPECT_EQ("drugi", wiersze()[1][0].toText());
}

// Another program stored the working record's date as a number, the table holding a second
// row: the record read since is saved (its every column compared as the table keeps it, not
// as the reading converted it), and the second row is left as it was; a column of the row
// changed since it was read refuses the save.
TEST_F(DwaStanowiskaRejestrow, TheWorkingRecordWithADateStoredAsANumberElsewhereIsSaved)
{
    przygotuj();
    a->exec("DELETE FROM PIT11");
    a->exec("INSERT INTO PIT11 (us, Nip, od_d) VALUES ('1', 'roboczy', '2002-01-01'), ('1', 'drugi', '2002-01-01')");
    b->exec("UPDATE PIT11 SET od_d = 37257 WHERE Nip = 'roboczy'");
    const auto wiersze = [&] {
        std::vector<QStringList> w;
        for (const auto& r : a->query("SELECT quote(Nip), quote(us), quote(od_d) FROM PIT11 ORDER BY rowid"))
            w.push_back({r[0].toText(), r[1].toText(), r[2].toText()});
        return w;
    };
    OknoPIT11 okno(*a);
    okno.czytaj();
    ASSERT_EQ("roboczy", okno.rekord.pola["Nip"].toText());
    okno.zapisz(0, "5");
    okno.zapisz(1, "roboczy 2");
    const auto teraz = wiersze();
    ASSERT_EQ(2u, teraz.size());
    EXPECT_EQ((QStringList{"'roboczy 2'", "'5'"}), teraz[0].mid(0, 2));
    EXPECT_EQ((QStringList{"'drugi'", "'1'", "'2002-01-01'"}), teraz[1]);
    // while the table holds another row every column is compared: one changed since refuses
    a->exec("UPDATE PIT11 SET od_d = 37258 WHERE Nip = 'roboczy 2'");
    odmowa([&] { okno.zapisz(0, "6"); });
    EXPECT_EQ("'5'", wiersze()[0][1]);
}

// Each desk fills the work tables of its printouts and reads its own rows back; the
// file's tables stay as they were, and each desk's tables have the file's declared kinds
// and keys.
TEST_F(DwaStanowiskaRejestrow, EachDeskPrintsItsOwnWorkTables)
{
    przygotuj();
    a->exec("INSERT INTO PRZELEW (nazodb, Tytulem) VALUES ('W PLIKU', 'TYTUŁ Z PLIKU')");
    payroll::ZapiszArkusz(*a, {{"A", "a1"}, {"A", "a2"}});
    payroll::ZapiszArkusz(*b, {{"B", "b1"}});
    refdata::WierszPrzelewu p;
    p.nazodb = "DLA A";
    refdata::ZapiszPrzelew(*a, p);
    p.nazodb = "DLA B";
    refdata::ZapiszPrzelew(*b, p);
    const auto teksty = [](db::Database& d, const char* sql) {
        QStringList t;
        for (const auto& w : d.query(QString::fromLatin1(sql)))
            t << w[0].toText() + "|" + w[1].toText();
        return t;
    };
    EXPECT_EQ((QStringList{"A|a1", "A|a2"}), teksty(*a, "SELECT tekst0, tekst1 FROM TEMP ORDER BY NR"));
    EXPECT_EQ((QStringList{"B|b1"}), teksty(*b, "SELECT tekst0, tekst1 FROM TEMP ORDER BY NR"));
    // the one row of the transfer order, overwritten at each desk
    EXPECT_EQ((QStringList{"DLA A|"}), teksty(*a, "SELECT nazodb, Tytulem FROM PRZELEW"));
    EXPECT_EQ((QStringList{"DLA B|"}), teksty(*b, "SELECT nazodb, Tytulem FROM PRZELEW"));
    auto trzecie = db::Database::openExisting(plik); // the file's own tables
    EXPECT_EQ(0, trzecie->scalar("SELECT COUNT(*) FROM TEMP").toInt());
    EXPECT_EQ((QStringList{"W PLIKU|TYTUŁ Z PLIKU"}), teksty(*trzecie, "SELECT nazodb, Tytulem FROM PRZELEW"));
    core::PrzygotujTabeleRobocze(*a);
    for (const QString& t : core::TabeleRobocze()) {
        SCOPED_TRACE(t.toStdString());
        const auto kolumny = [&](const char* schemat) {
            QStringList k;
            for (const auto& w : a->query(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?, ?)"),
                                          {t, QString::fromLatin1(schemat)}))
                k << w[0].toText() + " " + w[1].toText() + " " + w[2].toText();
            return k;
        };
        EXPECT_FALSE(kolumny("temp").isEmpty());
        EXPECT_EQ(kolumny("main"), kolumny("temp"));
        const auto klucze = [&](const char* schemat) {
            return a
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_index_list(?, ?) WHERE \"unique\""),
                         {t, QString::fromLatin1(schemat)})
                .toInt();
        };
        EXPECT_EQ(klucze("main"), klucze("temp"));
    }
    // without its shadows (as the structure's update wants) the desk reaches the file's
    // tables; its next fill makes them again
    core::UsunTabeleRobocze(*a);
    EXPECT_EQ(0, a->scalar("SELECT COUNT(*) FROM TEMP").toInt());
    payroll::ZapiszArkusz(*a, {{"A", "a3"}});
    EXPECT_EQ((QStringList{"A|a3"}), teksty(*a, "SELECT tekst0, tekst1 FROM TEMP ORDER BY NR"));
    EXPECT_EQ(0, trzecie->scalar("SELECT COUNT(*) FROM TEMP").toInt());
}

} // namespace
