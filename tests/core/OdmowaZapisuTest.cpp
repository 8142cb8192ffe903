// The box of a save refused over another desk's change: which record, which fields both
// desks changed with the file's value, what the clerk may do.
#include "core/OdmowaZapisu.h"
#include "ui/EtykietaPola.h"
#include "ui/EtykietyPol.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using core::RekordOdmowy;
using Stan = RekordOdmowy::Stan;

const char* const Zapisz = "Zapisz ponownie, aby wpisać swoje zmiany w miejsce zmian innego użytkownika w tych samych "
                           "polach (jego zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, aby "
                           "zachować jego zmiany.";
// the same for one field, the words in the singular
const char* const ZapiszPole = "Zapisz ponownie, aby wpisać swoją zmianę w miejsce zmiany innego użytkownika w tym "
                               "samym polu (jego zmiany innych pól zostaną zachowane), albo wyjdź bez zapisywania, "
                               "aby zachować jego zmiany.";

QString tekst(const char* t) { return QString::fromUtf8(t); }

TEST(OdmowaZapisu, NamesTheRecordTheFieldsAndWhatToDo)
{
    const struct {
        const char* nazwa;
        std::vector<RekordOdmowy> rekordy;
        QString tekst;
    } przypadki[] = {
        {"nothing named: the data layer's sentence",
         {},
         tekst("Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie zostały "
               "zapisane.")},
        {"one record, one field both changed",
         {{"pracownika nr 7 (Kowalski Jan)", Stan::Zmieniony, {{"Ulica", "Długa"}}}},
         tekst("Rekord pracownika nr 7 (Kowalski Jan) został zmieniony przez innego użytkownika po odczytaniu. "
               "Zmiany nie zostały zapisane.\nInny użytkownik zmienił też pole zmienione tutaj. W bazie jest "
               "teraz:\nUlica: Długa\n")
             + tekst(ZapiszPole)},
        {"one record, two fields both changed",
         {{"pracownika nr 7 (Kowalski Jan)", Stan::Zmieniony, {{"Ulica", "Długa"}, {"Miasto", "Radom"}}}},
         tekst("Rekord pracownika nr 7 (Kowalski Jan) został zmieniony przez innego użytkownika po odczytaniu. "
               "Zmiany nie zostały zapisane.\nInny użytkownik zmienił też pola zmienione tutaj. W bazie jest "
               "teraz:\nUlica: Długa\nMiasto: Radom\n")
             + tekst(Zapisz)},
        {"a refusal that does not say what became of the row",
         {{"deklaracji PIT-4 20020301", Stan::Nieznany, {}}},
         tekst("Rekord deklaracji PIT-4 20020301 został zmieniony lub usunięty przez innego użytkownika po "
               "odczytaniu. Zmiany nie zostały zapisane.\n")
             + tekst(Zapisz)},
        {"deleted: only leaving is left",
         {{"urlopu od 04-03-2002 pracownika nr 7", Stan::Usuniety, {}}},
         tekst("Rekord urlopu od 04-03-2002 pracownika nr 7 został usunięty przez innego użytkownika po "
               "odczytaniu. Zmiany nie zostały zapisane.\nZmian nie można już zapisać: wyjdź bez zapisywania.")},
        {"several rows name each field's row",
         {{"składnika nr 3", Stan::Zmieniony, {{"Nazwa składnika", "Premia"}}}, {"składnika nr 5", Stan::Usuniety, {}}},
         tekst("Rekordy składnika nr 3, składnika nr 5 zostały zmienione lub usunięte przez innego użytkownika "
               "po odczytaniu. Zmiany nie zostały zapisane.\nInny użytkownik zmienił też pole zmienione tutaj. W "
               "bazie jest teraz:\nNazwa składnika (składnika nr 3): Premia\n")
             + tekst(ZapiszPole)},
        {"several rows, a field of each: the plural",
         {{"składnika nr 3", Stan::Zmieniony, {{"Nazwa składnika", "Premia"}}},
          {"składnika nr 5", Stan::Zmieniony, {{"Nazwa składnika", "Dodatek"}}}},
         tekst("Rekordy składnika nr 3, składnika nr 5 zostały zmienione przez innego użytkownika po odczytaniu. "
               "Zmiany nie zostały zapisane.\nInny użytkownik zmienił też pola zmienione tutaj. W bazie jest "
               "teraz:\nNazwa składnika (składnika nr 3): Premia\nNazwa składnika (składnika nr 5): Dodatek\n")
             + tekst(Zapisz)},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(p.tekst, core::TekstOdmowy(p.rekordy)) << p.nazwa;
}

// A refused deletion: not deleted, what the other desk changed with the file's values, and
// to delete again; a record already deleted needs no deleting.
TEST(OdmowaZapisu, ARefusedDeletionSaysToDeleteAgain)
{
    const QString usunPonownie =
        tekst("\nOkno pokazuje teraz rekord taki, jak jest w bazie: usuń go ponownie, jeśli nadal ma zostać usunięty.");
    const struct {
        const char* nazwa;
        std::vector<RekordOdmowy> rekordy;
        QString tekst;
    } przypadki[] = {
        {"one field changed",
         {{"urlopu od 04-03-2002 pracownika nr 7", Stan::Zmieniony, {{"Kod ZUS", "222"}}}},
         tekst("Rekord urlopu od 04-03-2002 pracownika nr 7 został zmieniony przez innego użytkownika po odczytaniu. "
               "Rekord nie został usunięty.\nInny użytkownik zmienił pole rekordu. W bazie jest teraz:\nKod ZUS: 222")
             + usunPonownie},
        {"two fields changed",
         {{"deklaracji PIT-4 20020301", Stan::Zmieniony, {{"Imię", "Zofia"}, {"Nazwisko", "Nowak"}}}},
         tekst("Rekord deklaracji PIT-4 20020301 został zmieniony przez innego użytkownika po odczytaniu. Rekord nie "
               "został usunięty.\nInny użytkownik zmienił pola rekordu. W bazie jest teraz:\nImię: Zofia\nNazwisko: "
               "Nowak")
             + usunPonownie},
        {"already deleted",
         {{"urlopu od 04-03-2002 pracownika nr 7", Stan::Usuniety, {}}},
         tekst("Rekord urlopu od 04-03-2002 pracownika nr 7 został usunięty przez innego użytkownika po odczytaniu. "
               "Nie trzeba go już usuwać.")},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(p.tekst, core::TekstOdmowy(p.rekordy, true)) << p.nazwa;
}

// The labels of a window's declaration: a field of a table, or of any table where none is
// given; letter case ignored; the first label of a field kept.
TEST(OdmowaZapisu, TheLabelsAreFoundByTableAndColumn)
{
    ui::EtykietyPol e;
    e.dodaj("PLA", "DN_PR", "&Dni robocze:");
    e.dodaj("PLA", "DN_PR", "Inna");
    e.dodaj({}, "UWAGI", "Uwagi");
    e.dodaj("PLA", "puste", "");
    EXPECT_EQ("Dni robocze", e.etykieta("pla", "dn_pr"));
    EXPECT_EQ("", e.etykieta("PLB", "DN_PR"));
    EXPECT_EQ("Uwagi", e.etykieta("NADG200201", "uwagi"));
    EXPECT_EQ("", e.etykieta("PLA", "puste"));

    db::ConflictRow w;
    w.table = "PLA";
    w.fields = {{"DN_PR", 20, 21}};
    EXPECT_TRUE(core::TekstOdmowy(db::DataError::conflict({}, {w}), core::OpisRekordu::zEtykiet("listy", e))
                    .contains("W bazie jest teraz:\nDni robocze: 21\n"));
}

TEST(OdmowaZapisu, ShowsTheFilesValueAsTheClerkReadsIt)
{
    EXPECT_EQ("(brak)", core::TekstWartosci(db::Value()));
    EXPECT_EQ("(puste)", core::TekstWartosci(db::Value("")));
    EXPECT_EQ("Radom", core::TekstWartosci(db::Value("Radom")));
    EXPECT_EQ("1234,50", core::TekstWartosci(db::Value(*Currency::parse(QStringLiteral("1234,5")))));
    EXPECT_EQ("04-03-2002", core::TekstWartosci(db::Value(QDate(2002, 3, 4))));
    EXPECT_EQ("12", core::TekstWartosci(db::Value(12)));
}

// The window's naming applied to the data layer's refusal: each refused row by its key, each
// field by the window's label (its name in the file where the window gives none); another
// failure passes through unchanged.
TEST(OdmowaZapisu, AWindowsSaveIsRefusedInItsOwnWords)
{
    db::ConflictRow w;
    w.table = "PRACDP";
    w.key = {{"PRC_ID", 7}};
    w.fields = {{"ulica", "Krótka", "Długa"}, {"pesel", "1", db::Value()}};
    const core::OpisRekordu opis{
        [](const db::ConflictRow& r) { return "pracownika nr " + r.key.at(0).second.toText() + " (Kowalski Jan)"; },
        [](const QString& tabela, const db::ConflictField& pole) {
            return tabela == "PRACDP" && pole.name == "ulica" ? QStringLiteral("Ulica") : QString();
        }};
    try {
        core::NazwijOdmowe(opis, [&] { throw db::DataError::conflict("/x/Welmar.mdb", {w}); });
        FAIL() << "no refusal";
    } catch (const db::DataError& e) {
        EXPECT_EQ(common::FailureCause::Conflict, e.cause());
        EXPECT_EQ("/x/Welmar.mdb", e.file());
        EXPECT_EQ(tekst("Rekord pracownika nr 7 (Kowalski Jan) został zmieniony przez innego użytkownika po "
                        "odczytaniu. Zmiany nie zostały zapisane.\nInny użytkownik zmienił też pola zmienione "
                        "tutaj. W bazie jest teraz:\nUlica: Długa\npesel: (brak)\n")
                      + tekst(Zapisz),
                  e.message());
    }
    // a refusal without its rows names the window's record; an inner naming is kept
    try {
        core::NazwijOdmowe(core::OpisRekordu::staly("deklaracji PIT-4 20020301"), [&] {
            core::NazwijOdmowe(core::OpisRekordu::staly("pracownika nr 7 (Kowalski Jan)"),
                               [] { throw db::DataError::conflict(); });
        });
        FAIL() << "no refusal";
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.message().startsWith(tekst("Rekord pracownika nr 7 (Kowalski Jan) został zmieniony lub "
                                                 "usunięty")))
            << e.message().toStdString();
    }
    EXPECT_THROW(
        core::NazwijOdmowe(opis, [] { throw db::DataError("brak tabeli X", {}, common::FailureCause::MissingTable); }),
        db::DataError);
}

// A window that names its fields by the labels it shows them under: the label's text without
// its accelerator and colon, the field found whatever its letter case; a field without a
// label by its name in the file.
TEST(OdmowaZapisu, FieldsAreNamedByTheLabelsTheWindowShows)
{
    EXPECT_EQ("Miasto", ui::EtykietaPola("&Miasto: "));
    EXPECT_EQ("Przedmiot zlecenia", ui::EtykietaPola("Przedmiot zlecenia:"));
    EXPECT_EQ("FE pracodawcy %", ui::EtykietaPola("FE pracodawcy %:"));

    db::ConflictRow w;
    w.table = "RODZINA";
    w.fields = {{"MIASTO", "Kielce", "Kraków"}, {"snaz", "A", "B"}};
    const auto opis = core::OpisRekordu::staly("członka rodziny nr 2 (Ewa Kowalska)",
                                               {{"miasto", "Miasto:"}, {"ulica", "Ulica, nr domu / nr mieszkania"}});
    EXPECT_EQ(tekst("Rekord członka rodziny nr 2 (Ewa Kowalska) został zmieniony przez innego użytkownika po "
                    "odczytaniu. Zmiany nie zostały zapisane.\nInny użytkownik zmienił też pola zmienione tutaj. W "
                    "bazie jest teraz:\nMiasto: Kraków\nsnaz: B\n")
                  + tekst(Zapisz),
              core::TekstOdmowy(db::DataError::conflict("/x/Welmar.mdb", {w}), opis));
}

// A record refused by a key or another rule of the file: the box names the record as the
// window names it and the fields SQLite names by the window's labels, never by the file's
// names; a field without a label is left out, and with none left the rule is told without a
// field's name. The cause stays, and an inner naming is kept.
TEST(OdmowaZapisu, ARecordRefusedByARuleOfTheFileIsNamedByTheWindowsLabels)
{
    const auto opis = core::OpisRekordu::staly("urlopu od 04-03-2002 do 08-03-2002 pracownika nr 7 (Kowal Jan)",
                                               {{"KodZUS", "&Kod ZUS:"}, {"Rodzaj", "Rodzaj urlopu:"}});
    const QString rekord = tekst("Rekord urlopu od 04-03-2002 do 08-03-2002 pracownika nr 7 (Kowal Jan) nie został "
                                 "zapisany: ");
    const QString inny = tekst(" (mógł go przed chwilą zapisać inny użytkownik). Zmiany nie zostały zapisane.");
    const struct {
        const char* nazwa;
        int kod;
        const char* sqlite;
        common::FailureCause przyczyna;
        QString tekst;
    } przypadki[] = {
        {"a key of one labelled field", 2067, "UNIQUE constraint failed: URL.KodZUS", common::FailureCause::Taken,
         rekord + tekst("inny rekord ma już tę samą wartość pola „Kod ZUS”") + inny},
        {"a key of two fields, one labelled", 2067, "UNIQUE constraint failed: URL.prc_id, URL.Rodzaj",
         common::FailureCause::Taken, rekord + tekst("inny rekord ma już tę samą wartość pola „Rodzaj urlopu”") + inny},
        {"a key of two labelled fields", 1555, "UNIQUE constraint failed: URL.KodZUS, URL.Rodzaj",
         common::FailureCause::Taken,
         rekord + tekst("inny rekord ma już te same wartości pól „Kod ZUS”, „Rodzaj urlopu”") + inny},
        {"a key of no labelled field", 2067, "UNIQUE constraint failed: URL.prc_id, URL.Data",
         common::FailureCause::Taken,
         rekord + tekst("inny rekord ma już te same wartości pól, które nie mogą się powtarzać") + inny},
        {"a field that may not be empty", 1299, "NOT NULL constraint failed: URL.KodZUS",
         common::FailureCause::Constraint,
         rekord + tekst("pole „Kod ZUS” nie może być puste. Zmiany nie zostały zapisane.")},
        {"an unlabelled field that may not be empty", 1299, "NOT NULL constraint failed: URL.Naz",
         common::FailureCause::Constraint,
         rekord + tekst("pole, które nie może być puste, jest puste. Zmiany nie zostały zapisane.")},
        {"a trigger's refusal", 1811, "odmowa", common::FailureCause::Constraint,
         rekord + tekst("narusza regułę zapisaną w bazie danych. Zmiany nie zostały zapisane.")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const db::DataError blad =
            db::DataError::fromSqlite(p.kod, tekst(p.sqlite), QStringLiteral("UPDATE URL SET KodZUS = ?"), "/x/W.mdb");
        EXPECT_FALSE(blad.message().contains(QStringLiteral("URL"))) << blad.message().toStdString();
        EXPECT_FALSE(blad.message().contains(QStringLiteral("KodZUS"))) << blad.message().toStdString();
        try {
            core::NazwijOdmowe(core::OpisRekordu::staly("formularza PIT-11"),
                               [&] { core::NazwijOdmowe(opis, [&] { throw blad; }); });
            FAIL() << "no refusal";
        } catch (const db::DataError& e) {
            EXPECT_EQ(p.przyczyna, e.cause());
            EXPECT_EQ("/x/W.mdb", e.file());
            EXPECT_EQ(p.tekst, e.message());
        }
    }
}

} // namespace
