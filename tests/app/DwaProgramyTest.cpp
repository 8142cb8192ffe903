// Two copies of the program on one database file, each with its windows on a connection of its
// own: desk A and desk B. Every window that saves the record it shows, over the same record
// read at both desks:
//   (a) each desk changes another box: both changes are stored, no box;
//   (b) both change the same box: desk B's save is refused in one box naming the record, the
//       box's label and the value the file holds now; desk B's window shows desk A's other
//       boxes and keeps what desk B typed; saving again stores desk B's box beside desk A's
//       other change;
//   (c) desk B changes nothing (it types into a box and back): no box, and no value desk A
//       stored changes;
//   (d) desk B deletes the record desk A changed: refused in the box naming the record, the
//       record stays and desk B's window shows it as the file holds it.
// A row names the window, how it opens, the record's rows, and three text boxes of that
// record: X (changed at both desks in (b)), Y (changed at desk A), Z (changed at desk B).
#include "MainFixture.h"

#include "contracts/ui/frmHON.h"
#include "contracts/ui/frmUOD.h"
#include "contracts/ui/frmUZL.h"
#include "core/UslugiDruku.h"
#include "db/Database.h"
#include "hrdocs/ui/frmRodzina.h"
#include "hrdocs/ui/frmUmoP.h"
#include "support/WindowTest.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <memory>
#include <ostream>

namespace {

namespace wt = windowtest;

class DwaProgramy;

// A text box of the record: its control, the column that stores it and the label the window
// shows it under, as the refusal names it.
struct Pole {
    const char* kontrolka;
    const char* kolumna;
    const char* etykieta;
};

struct OknoDwochProgramow {
    const char* nazwa;
    std::function<void(DwaProgramy&)> dane; // the rows; the record is the one shown first
    std::function<std::unique_ptr<QDialog>(DwaProgramy&, core::AppContext&)> otworz;
    // The clerk's move that saves the shown record: another record chosen in the list.
    std::function<void(QDialog&)> przejdz;
    // Which record the window shows.
    std::function<QString(QDialog&)> pokazany;
    QString rekord; // "TABELA WHERE ...": the record's row in the file
    QString opis;   // the record as the refusal names it, after "Rekord"
    std::array<Pole, 3> pola;
    QString pytanieUsuniecia; // the question "&Usuń" asks
};

void PrintTo(const OknoDwochProgramow& o, std::ostream* os) { *os << o.nazwa; }

class DwaProgramy : public testmain::Program, public ::testing::WithParamInterface<OknoDwochProgramow> {
protected:
    void SetUp() override
    {
        Program::SetUp();
        ctx.zegar.setToday(QDate(2002, 3, 15));
        // desk A: the other copy of the program, started on the same file
        deskA.dialogs = &dialogs;
        deskA.limityHasla = ctx.limityHasla;
        testmain::otworzProgram(deskA, folder.path(), baza);
        deskA.BiezacyUzytkownik = QStringLiteral("Admin");
        deskA.PrawaUzytkownika = 0;
        deskA.zegar.setToday(QDate(2002, 3, 15));
    }
    void TearDown() override
    {
        oknoA.reset();
        oknoB.reset();
        druk.clear();
        Program::TearDown();
    }

public:
    db::Database& db() { return ctx.db(); }
    // Employee `nr` in the personnel tables, read again by both desks' start recordsets.
    void pracownik(int nr, const QString& naz)
    {
        db().exec(QStringLiteral("INSERT INTO PRACDP (PRC_ID, Naz, Imie_1) VALUES (?, ?, 'Jan')"), {nr, naz});
        db().exec(QStringLiteral("INSERT INTO PRACPR (PRC_ID, Zwoln, umowa_zlec, umowa_o_dz, honorarium) VALUES "
                                 "(?, 'N', 'T', 'T', 'T')"),
                  {nr});
        db().exec(QStringLiteral("INSERT INTO PRACSK (PRC_ID, dod, pot) VALUES (?, 1, 0)"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACINF (PRC_ID, inf_opis) VALUES (?, '')"), {nr});
        db().exec(QStringLiteral("INSERT INTO PRACZUS (PRC_ID) VALUES (?)"), {nr});
        for (core::AppContext* c : {&ctx, &deskA})
            for (db::Recordset* r :
                 {&c->rs.rsPRACDP, &c->rs.rsPRACPR, &c->rs.rsPRACSK, &c->rs.rsPRACINF, &c->rs.rsPRACZUS})
                r->requery();
    }
    report::PrintServices& wydruk(core::AppContext& c)
    {
        druk.push_back(std::make_unique<core::UslugiDruku>(c));
        return druk.back()->uslugi;
    }
    QString wPliku(const Pole& p)
    {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(p.kolumna), GetParam().rekord))
            .toText();
    }
    // Both desks' windows, desk B's opened (and its record read) first.
    void otworzOba()
    {
        GetParam().dane(*this);
        oknoB = GetParam().otworz(*this, ctx);
        oknoA = GetParam().otworz(*this, deskA);
        ASSERT_EQ(GetParam().pokazany(*oknoA), GetParam().pokazany(*oknoB));
    }
    static void wpisz(QDialog& w, const Pole& p, const QString& tekst)
    {
        if (auto* t = w.findChild<QLineEdit*>(QString::fromLatin1(p.kontrolka)))
            t->setText(tekst);
        else
            wt::control<QPlainTextEdit>(w, QString::fromLatin1(p.kontrolka)).setPlainText(tekst);
    }
    static QString naEkranie(QDialog& w, const Pole& p)
    {
        if (auto* t = w.findChild<QLineEdit*>(QString::fromLatin1(p.kontrolka)))
            return t->text();
        return wt::control<QPlainTextEdit>(w, QString::fromLatin1(p.kontrolka)).toPlainText();
    }
    // Desk A types into boxes X and Y and saves.
    void deskAZmieniaXiY()
    {
        const auto& o = GetParam();
        wpisz(*oknoA, o.pola[0], QStringLiteral("A-x"));
        wpisz(*oknoA, o.pola[1], QStringLiteral("A-y"));
        o.przejdz(*oknoA);
        dialogs.verifyAllUsed();
        ASSERT_EQ("A-x", wPliku(o.pola[0]));
        ASSERT_EQ("A-y", wPliku(o.pola[1]));
    }

    core::AppContext deskA;
    std::vector<std::unique_ptr<core::UslugiDruku>> druk;
    std::unique_ptr<QDialog> oknoA, oknoB;
};

// A list box: choosing the first item (the record is the last).
void pierwszy(QTreeWidget& l) { l.setCurrentItem(l.topLevelItem(0)); }
void pierwszy(QListWidget& l) { l.setCurrentRow(0); }

template <class L>
std::function<void(QDialog&)> przejdzW(const char* lista)
{
    return [lista](QDialog& w) { pierwszy(wt::control<L>(w, QString::fromLatin1(lista))); };
}
// The number of the record a window shows, by its own account.
template <class O>
std::function<QString(QDialog&)> pokazanyW()
{
    return [](QDialog& w) {
        const auto nr = static_cast<O&>(w).Pokazany();
        return nr ? QString::number(*nr) : QString();
    };
}

std::vector<OknoDwochProgramow> okna()
{
    std::vector<OknoDwochProgramow> t;
    t.push_back(
        {"frmRodzina",
         [](DwaProgramy& f) {
             f.pracownik(5, QStringLiteral("Kowalski"));
             for (int rod : {1, 2})
                 f.db().exec(QStringLiteral("INSERT INTO RODZINA (PRC_ID, ROD_ID, Naz, Imie, miasto, ulica, "
                                            "telefon, inf_opis) VALUES (5, ?, 'Kowalska', 'Ewa', 'Radom', "
                                            "'Długa', '123', '')"),
                             {rod});
         },
         [](DwaProgramy&, core::AppContext& c) { return std::make_unique<hrdocs::frmRodzina>(c, 5, c.zegar.today()); },
         przejdzW<QListWidget>("lstLista"),
         pokazanyW<hrdocs::frmRodzina>(),
         QStringLiteral("RODZINA WHERE PRC_ID = 5 AND ROD_ID = 2"),
         QStringLiteral("członka rodziny nr 2 (Ewa Kowalska) pracownika nr 5 (Kowalski Jan)"),
         {{{"txtMiasto", "miasto", "Miasto"},
           {"txtUlica", "ulica", "Ulica, nr domu / nr mieszkania"},
           {"txtTelefon", "telefon", "Telefon"}}},
         QStringLiteral("Czy na pewno usunąć wybraną osobę z listy ?")});
    t.push_back({"frmUmoP",
                 [](DwaProgramy& f) {
                     f.pracownik(1, QStringLiteral("Kowalski"));
                     for (int um : {1, 2})
                         f.db().exec(QStringLiteral("INSERT INTO UMOP (prc_id, um_id, Imie_1, Naz, data_umowy, "
                                                    "specjaln, miasto, zawod_2, Opis) VALUES (1, ?, 'Jan', "
                                                    "'Kowalski', '2002-03-01', 'spawanie', 'Kraków', 'spawacz', '')"),
                                     {um});
                 },
                 [](DwaProgramy& f, core::AppContext& c) { return std::make_unique<hrdocs::frmUmoP>(c, f.wydruk(c)); },
                 przejdzW<QTreeWidget>("lvwLista"),
                 [](QDialog& w) {
                     const auto k = static_cast<hrdocs::frmUmoP&>(w).Pokazana();
                     return k ? QString::number(k->second) : QString();
                 },
                 QStringLiteral("UMOP WHERE prc_id = 1 AND um_id = 2"),
                 QStringLiteral("umowy o pracę nr 2 z 01-03-2002 pracownika nr 1 (Kowalski Jan)"),
                 {{{"txtSpecjalnosc", "specjaln", "Specjalność"},
                   {"txtMiasto", "miasto", "Miasto"},
                   {"txtZawodWyk", "zawod_2", "Zawód wykonywany"}}},
                 QStringLiteral("Czy na pewno usunąć zaznaczoną umowę o pracę ?")});
    // the contract registers: two contracts of one person, the later one shown first
    const auto umowy = [](const char* tabela, const char* id, const char* nr, const char* dodatkowe) {
        return [=](DwaProgramy& f) {
            f.pracownik(1, QStringLiteral("Kowalski"));
            for (int i : {1, 2})
                f.db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, prc_id, Naz, Imie, data_zaw, przedm, inf_opis%4) "
                                           "VALUES (?, ?, 1, 'Kowalski', 'Jan', ?, 'sprzątanie', 'uwagi'%5)")
                                .arg(QString::fromLatin1(tabela), QString::fromLatin1(id), QString::fromLatin1(nr),
                                     QString::fromLatin1(*dodatkowe ? ", os1, powierzono" : ""),
                                     QString::fromLatin1(*dodatkowe ? ", 'Nowak', 'biuro'" : "")),
                            {i, QString::number(i), QDate(2002, 3, i)});
        };
    };
    t.push_back(
        {"frmUZL",
         umowy("UZL", "UZLID", "uzl_nr", ""),
         [](DwaProgramy& f, core::AppContext& c) { return std::make_unique<contracts::frmUZL>(c, f.wydruk(c)); },
         przejdzW<QTreeWidget>("lvwLista"),
         pokazanyW<contracts::OknoUmow>(),
         QStringLiteral("UZL WHERE UZLID = 2"),
         QStringLiteral("umowy - zlecenia nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan)"),
         {{{"txtZlecenie", "przedm", "Przedmiot zlecenia"},
           {"txtInfo", "inf_opis", "Informacje opisowe"},
           {"txtNrUm", "uzl_nr", "Numer umowy"}}},
         QStringLiteral("Czy na pewno usunąć zaznaczoną umowę - zlecenie ?")});
    t.push_back(
        {"frmUOD",
         umowy("UOD", "UODID", "uod_nr", "os1"),
         [](DwaProgramy& f, core::AppContext& c) { return std::make_unique<contracts::frmUOD>(c, f.wydruk(c)); },
         przejdzW<QTreeWidget>("lvwLista"),
         pokazanyW<contracts::OknoUmow>(),
         QStringLiteral("UOD WHERE UODID = 2"),
         QStringLiteral("umowy o dzieło nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan)"),
         {{{"txtOsoba1", "os1", "Pierwsza osoba reprezentująca Zamawiającego"},
           {"txtPrzedmiot", "przedm", "Przedmiot umowy"},
           {"txtPowierzono", "powierzono", "Powierzono"}}},
         QStringLiteral("Czy na pewno usunąć zaznaczoną umowę o dzieło ?")});
    t.push_back(
        {"frmHON",
         umowy("HON", "HONID", "hon_nr", ""),
         [](DwaProgramy& f, core::AppContext& c) { return std::make_unique<contracts::frmHON>(c, f.wydruk(c)); },
         przejdzW<QTreeWidget>("lvwLista"),
         pokazanyW<contracts::OknoUmow>(),
         QStringLiteral("HON WHERE HONID = 2"),
         QStringLiteral("honorarium nr 2 z 02-03-2002 pracownika nr 1 (Kowalski Jan)"),
         {{{"txtPrzedmiot", "przedm", "Przedmiot honorarium"},
           {"txtInfo", "inf_opis", "Informacje opisowe"},
           {"txtNrHon", "hon_nr", "Numer umowy"}}},
         QStringLiteral("Czy na pewno usunąć zaznaczone honorarium ?")});
    return t;
}

// (a) Another box at each desk: both stored, no box.
TEST_P(DwaProgramy, ChangesOfDifferentBoxesAtTheTwoDesksAreBothStored)
{
    const auto& o = GetParam();
    otworzOba();
    deskAZmieniaXiY();
    wpisz(*oknoB, o.pola[2], QStringLiteral("B-z"));
    o.przejdz(*oknoB);
    dialogs.verifyAllUsed();
    EXPECT_EQ("A-x", wPliku(o.pola[0]));
    EXPECT_EQ("A-y", wPliku(o.pola[1]));
    EXPECT_EQ("B-z", wPliku(o.pola[2]));
}

// (b) The same box at both: one box naming the record, the box by its label and the file's
// value; desk B's window stays on the record showing desk A's other box and desk B's typing;
// saving again stores desk B's boxes and keeps desk A's other one.
TEST_P(DwaProgramy, TheSameBoxAtBothIsRefusedOnceAndASecondSaveStoresTheClerksBoxes)
{
    const auto& o = GetParam();
    otworzOba();
    const QString rekord = o.pokazany(*oknoB);
    deskAZmieniaXiY();
    wpisz(*oknoB, o.pola[0], QStringLiteral("B-x"));
    wpisz(*oknoB, o.pola[2], QStringLiteral("B-z"));
    dialogs
        .expectMessage(QStringLiteral("Rekord ") + o.opis
                       + QStringLiteral(" został zmieniony przez innego użytkownika po odczytaniu. Zmiany nie zostały "
                                        "zapisane.\nInny użytkownik zmienił też pole zmienione tutaj. W bazie jest "
                                        "teraz:\n")
                       + QString::fromUtf8(o.pola[0].etykieta)
                       + QStringLiteral(": A-x\nZapisz ponownie, aby wpisać swoją zmianę w miejsce zmiany innego "
                                        "użytkownika w tym samym polu (jego zmiany innych pól zostaną zachowane), "
                                        "albo wyjdź bez zapisywania, aby zachować jego zmiany."))
        .withIcon(ui::Icon::Critical)
        .withTitle(QStringLiteral("Błąd !"));
    o.przejdz(*oknoB);
    dialogs.verifyAllUsed();
    EXPECT_EQ(rekord, o.pokazany(*oknoB)) << "the refused record stays shown";
    EXPECT_EQ("B-x", naEkranie(*oknoB, o.pola[0])) << "the clerk's typing kept";
    EXPECT_EQ("A-y", naEkranie(*oknoB, o.pola[1])) << "the other desk's other box shown";
    EXPECT_EQ("B-z", naEkranie(*oknoB, o.pola[2]));
    EXPECT_EQ("A-x", wPliku(o.pola[0]));
    EXPECT_EQ("A-y", wPliku(o.pola[1]));

    o.przejdz(*oknoB);
    dialogs.verifyAllUsed();
    EXPECT_NE(rekord, o.pokazany(*oknoB)) << "saved, the window moves on";
    EXPECT_EQ("B-x", wPliku(o.pola[0]));
    EXPECT_EQ("A-y", wPliku(o.pola[1])) << "the other desk's other change kept";
    EXPECT_EQ("B-z", wPliku(o.pola[2]));
}

// (c) Desk B changes nothing: it types into a box and back, moves on and closes the window.
TEST_P(DwaProgramy, ADeskThatChangedNothingIsNeverRefusedAndChangesNoValueOfTheOther)
{
    const auto& o = GetParam();
    otworzOba();
    const QString z = wPliku(o.pola[2]);
    deskAZmieniaXiY();
    for (const Pole& p : o.pola) {
        const QString bylo = naEkranie(*oknoB, p);
        wpisz(*oknoB, p, QStringLiteral("chwilowo"));
        wpisz(*oknoB, p, bylo);
    }
    o.przejdz(*oknoB);
    oknoB->close();
    dialogs.verifyAllUsed();
    EXPECT_EQ("A-x", wPliku(o.pola[0]));
    EXPECT_EQ("A-y", wPliku(o.pola[1]));
    EXPECT_EQ(z, wPliku(o.pola[2]));
}

// (d) Desk B deletes the record desk A changed since desk B read it: refused, in a box that
// says what to do for a deletion.
TEST_P(DwaProgramy, ARecordTheOtherDeskChangedIsNotDeleted)
{
    const auto& o = GetParam();
    otworzOba();
    const QString rekord = o.pokazany(*oknoB);
    deskAZmieniaXiY();
    dialogs.expectQuestion(o.pytanieUsuniecia, true);
    dialogs.expectMessageStartingWith(QStringLiteral("Rekord ") + o.opis)
        .withIcon(ui::Icon::Critical)
        .withTitle(QStringLiteral("Błąd !"));
    wt::click(*oknoB, QStringLiteral("cmdUsun"));
    dialogs.verifyAllUsed();
    // the two boxes desk A changed, as the window shows them now
    const QString tekst = dialogs.messages().filter(QRegularExpression(QStringLiteral("^Rekord "))).value(0);
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Rekord ") + o.opis
                                 + QStringLiteral(" został zmieniony przez innego użytkownika po odczytaniu. Rekord "
                                                  "nie został usunięty.\nInny użytkownik zmienił pola rekordu. W "
                                                  "bazie jest teraz:\n")))
        << tekst.toStdString();
    for (const auto& [p, wartosc] : {std::pair{o.pola[0], "A-x"}, std::pair{o.pola[1], "A-y"}})
        EXPECT_TRUE(tekst.contains(QLatin1Char('\n') + QString::fromUtf8(p.etykieta) + QStringLiteral(": ")
                                   + QString::fromLatin1(wartosc) + QLatin1Char('\n')))
            << tekst.toStdString();
    EXPECT_EQ(4, tekst.count(QLatin1Char('\n'))) << "the two boxes only: " << tekst.toStdString();
    EXPECT_TRUE(tekst.endsWith(
        QStringLiteral("Okno pokazuje teraz rekord taki, jak jest w bazie: usuń go ponownie, jeśli nadal ma zostać "
                       "usunięty.")))
        << tekst.toStdString();
    EXPECT_EQ(rekord, o.pokazany(*oknoB));
    EXPECT_EQ("A-x", naEkranie(*oknoB, o.pola[0])) << "shown as the file holds it";
    EXPECT_EQ("A-y", naEkranie(*oknoB, o.pola[1]));
    EXPECT_EQ("A-x", wPliku(o.pola[0])) << "not deleted";
}

INSTANTIATE_TEST_SUITE_P(Okna, DwaProgramy, ::testing::ValuesIn(okna()),
                         [](const ::testing::TestParamInfo<OknoDwochProgramow>& i) {
                             return std::string(i.param.nazwa);
                         });

} // namespace
