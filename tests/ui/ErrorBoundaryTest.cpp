#include "common/Failure.h"
#include "common/FailureWords.h"
#include "support/ScriptedDialogsGTest.h"
#include "ui/ErrorBoundary.h"

#include <QDialog>
#include <new>
#include <gtest/gtest.h>
#include <stdexcept>

using common::Failure;
using common::FailureCause;

namespace {

class ErrorBoundary : public testsupport::DialogsTest {};

TEST_F(ErrorBoundary, WorkThatFinishesShowsNothing)
{
    int runs = 0;
    EXPECT_TRUE(ui::guarded(dialogs, [&] { ++runs; }));
    EXPECT_TRUE(ui::guarded(dialogs, [&] { return ++runs; })); // a result is ignored
    EXPECT_EQ(2, runs);
    EXPECT_TRUE(dialogs.log().empty());
}

struct Case {
    const char* name;
    std::function<void()> fail;
    QString expected;
};

// A cause with the clerk's words shows them and the file alone, never SQLite's English text;
// SQLite's text is the cause only where no words of the clerk's exist for it.
TEST_F(ErrorBoundary, ReportsEachCauseInTheClerksWordsWithTheFileAfter)
{
    const QString plik = QStringLiteral("/dane/Welmar.mdb");
    const auto blad = [plik](FailureCause cause, const char* sqlite, bool zPlikiem = true) {
        return [=] { throw Failure(cause, QString::fromUtf8(sqlite), zPlikiem ? plik : QString()); };
    };
    const std::vector<Case> cases = {
        {"locked", blad(FailureCause::Locked, "database is locked"),
         QStringLiteral(
             "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.\n\n")
             + plik},
        {"read-only", blad(FailureCause::ReadOnly, "attempt to write a readonly database"),
         QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu.\n\n") + plik},
        {"full disk", blad(FailureCause::DiskFull, "database or disk is full"),
         QStringLiteral("Operacja nie została wykonana: brak miejsca na dysku.\n\n") + plik},
        {"I/O", blad(FailureCause::DiskIo, "disk I/O error"),
         QStringLiteral("Operacja nie została wykonana: błąd odczytu lub zapisu dysku.\n\n") + plik},
        {"damaged", blad(FailureCause::Corrupt, "file is not a database"),
         QStringLiteral("Operacja nie została wykonana: plik bazy danych jest uszkodzony.\n\n") + plik},
        {"damaged, the data layer naming the tables",
         blad(FailureCause::Corrupt,
              "plik bazy danych jest uszkodzony: UZYTKOWNICY i US mają w nim tę samą stronę danych"),
         QStringLiteral(
             "Operacja nie została wykonana: plik bazy danych jest uszkodzony: UZYTKOWNICY i US mają w nim tę "
             "samą stronę danych.\n\n")
             + plik},
        {"missing table", blad(FailureCause::MissingTable, "brak tabeli PLA200203"),
         QStringLiteral("Operacja nie została wykonana: brak tabeli PLA200203.\n\n") + plik},
        {"read-only, the file not known", blad(FailureCause::ReadOnly, "attempt to write a readonly database", false),
         QStringLiteral("Operacja nie została wykonana: baza danych jest tylko do odczytu.")},
        {"locked, the file not known", blad(FailureCause::Locked, "database is locked", false),
         QStringLiteral(
             "Baza danych jest używana na innym stanowisku lub przez inny program. Operacja nie została wykonana.")},
        {"no words of the clerk's: SQLite's text", blad(FailureCause::Other, "too many SQL variables"),
         QStringLiteral("Operacja nie została wykonana: too many SQL variables.")},
        {"money", [] { throw common::MoneyRangeError(QStringLiteral("922337203685477,5807 + 1")); },
         QStringLiteral("Operacja nie została wykonana: kwota poza zakresem.")},
        {"a save refused: the message as it is, without the file",
         [plik] {
             throw Failure(FailureCause::Conflict,
                           QStringLiteral("Rekord został zmieniony lub usunięty przez innego użytkownika po "
                                          "odczytaniu. Zmiany nie zostały zapisane."),
                           plik);
         },
         QStringLiteral("Rekord został zmieniony lub usunięty przez innego użytkownika po odczytaniu. Zmiany nie "
                        "zostały zapisane.")},
        {"file", [] { throw common::FileWriteError(QStringLiteral("/kat/Pola.rec")); },
         QStringLiteral("Nie można zapisać pliku /kat/Pola.rec.")},
        {"other failure", [] { throw Failure(FailureCause::Other, QStringLiteral("Nie ma tabeli XYZ")); },
         QStringLiteral("Operacja nie została wykonana: nie ma tabeli XYZ.")},
        {"a cause written as a sentence goes on the one before the colon",
         blad(FailureCause::Other, "W pliku bazy danych tabela PRACDP trzyma w polu PRC_ID wartość 'abc'"),
         QStringLiteral("Operacja nie została wykonana: w pliku bazy danych tabela PRACDP trzyma w polu PRC_ID wartość "
                        "'abc'.")},
        {"SQLite's name in capitals stays", blad(FailureCause::Other, "UNIQUE constraint failed: US.US_ID"),
         QStringLiteral("Operacja nie została wykonana: UNIQUE constraint failed: US.US_ID.")},
        {"standard error", [] { throw std::runtime_error("bad things"); },
         QStringLiteral("Operacja nie została wykonana: bad things.")},
        {"no memory", [] { throw std::bad_alloc(); },
         QStringLiteral("Operacja nie została wykonana: zabrakło pamięci.")},
        {"anything", [] { throw 42; }, QStringLiteral("Operacja nie została wykonana.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.expectMessage(c.expected).withIcon(ui::Icon::Critical).withTitle(QStringLiteral("Błąd !"));
        EXPECT_FALSE(ui::guarded(dialogs, c.fail));
        dialogs.verifyAllUsed();
    }
}

// A lead sentence and its cause: after a colon the cause goes on the sentence, after a full
// stop it is a sentence of its own, a name in capitals or a number as it is.
TEST(LeadAndCause, ACauseBeginsAsTheSentenceItJoins)
{
    const struct {
        const char* lead;
        const char* cause;
        char gap;
        const char* expected;
    } cases[] = {
        {"Operacja nie została wykonana:", "W pliku bazy danych tabela US ...", ' ',
         "Operacja nie została wykonana: w pliku bazy danych tabela US ..."},
        {"Operacja nie została wykonana:", "Ten rekord.", ' ', "Operacja nie została wykonana: ten rekord."},
        {"Operacja nie została wykonana:", "PRACDP nie jest tabelą", ' ',
         "Operacja nie została wykonana: PRACDP nie jest tabelą"},
        {"Nie można otworzyć kartoteki pracowników.", "w pliku bazy danych nazwę tabeli US nosi widok", '\n',
         "Nie można otworzyć kartoteki pracowników.\nW pliku bazy danych nazwę tabeli US nosi widok"},
        {"Pracownik nie został usunięty.", "Operacja nie została wykonana.", '\n',
         "Pracownik nie został usunięty.\nOperacja nie została wykonana."},
        {"Nie dodano 2 pracowników: 3-4", "brak tabeli PLA200203", '\n',
         "Nie dodano 2 pracowników: 3-4\nbrak tabeli PLA200203"},
        {"Błąd układu wydruku.", "12 pól bez nazwy", ' ', "Błąd układu wydruku. 12 pól bez nazwy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.expected),
                  common::leadAndCause(QString::fromUtf8(c.lead), QString::fromUtf8(c.cause), QLatin1Char(c.gap)))
            << c.lead;
}

// A record a rule of the file refused that no window named ("Ten rekord ..."): the box names
// it by the title of the window the clerk works in, and without a window shown as it is; a
// record a window named keeps the window's words.
TEST_F(ErrorBoundary, ARecordNoWindowNamedIsNamedByTheWindowsTitle)
{
    const QString regula = common::TenRekord
                           + QStringLiteral(" nie został zapisany: narusza regułę zapisaną w bazie "
                                            "danych. Zmiany nie zostały zapisane.");
    const QString nazwany = QStringLiteral("Rekord urlopu nie został zapisany: narusza regułę zapisaną w bazie danych. "
                                           "Zmiany nie zostały zapisane.");
    const auto pokaz = [&](FailureCause cause, const QString& tekst) {
        ui::guarded(dialogs, [&] { throw Failure(cause, tekst, QStringLiteral("/dane/Welmar.mdb")); });
        return dialogs.messages().value(dialogs.messages().size() - 1);
    };
    dialogs.expectMessage(regula).withIcon(ui::Icon::Critical);
    EXPECT_EQ(regula, pokaz(FailureCause::Constraint, regula));

    QDialog okno;
    okno.setWindowTitle(QStringLiteral("Rodzina pracownika"));
    okno.setWindowModality(Qt::ApplicationModal);
    okno.show();
    const QString wOknie = QStringLiteral("W oknie „Rodzina pracownika” ten rekord nie został zapisany: narusza regułę "
                                          "zapisaną w bazie danych. Zmiany nie zostały zapisane.");
    for (const FailureCause cause : {FailureCause::Constraint, FailureCause::Taken}) {
        dialogs.expectMessage(wOknie).withIcon(ui::Icon::Critical).withTitle(ui::ErrorTitle);
        EXPECT_EQ(wOknie, pokaz(cause, regula));
    }
    dialogs.expectMessage(nazwany).withIcon(ui::Icon::Critical);
    EXPECT_EQ(nazwany, pokaz(FailureCause::Constraint, nazwany));
    // another cause's text is its own, going on the sentence before it
    dialogs.expectMessage(QStringLiteral("Operacja nie została wykonana: ten rekord.")).withIcon(ui::Icon::Critical);
    pokaz(FailureCause::Other, common::TenRekord);
    okno.hide();
}

} // namespace
