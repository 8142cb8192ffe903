/*
 * Drives database archiving from the main window of a test program instance. The menu action asks
 * for a folder name proposed from today's date and asks whether to close the program. It then
 * copies the database as Welmar.mdb into that folder under the root given to ustaw(701, …), hides
 * the window and closes the connection. The same path runs from the closing question when
 * ustaw(700, "True") is set. The tests also cover removal of aged temporaries left by an
 * interrupted copy, refusal to overwrite a copy, refused folder names, a root that cannot be made,
 * and the file modes that the archive copy and the complete-file writers give.
 */
#include "app/Archiwum.h"

#include "MainFixture.h"
#include "app/frmMain.h"
#include "common/CompleteFile.h"
#include "db/Backup.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace testarchiwum {

// The closing question that every archive run asks after the folder name.
const QString PytanieZamkniecia =
    QStringLiteral("Utworzenie archiwum wiąże się z koniecznością zamknięcia programu. Kontynuować ?");

class Archiwum : public testmain::Program {
protected:
    // The root lies inside the test's temporary folder; the window is shown so the tests can see
    // it hidden after an archive.
    void SetUp() override
    {
        Program::SetUp();
        korzen = QDir(folder.path()).filePath(QStringLiteral("archiwa"));
        ustaw(701, korzen);
        okno = std::make_unique<core::frmMain>(ctx);
        okno->show();
    }
    // Triggers the archive menu entry as a clerk would.
    void zMenu() { okno->pozycjaMenu(QStringLiteral("mnuKonfig_arch"))->trigger(); }
    // Today's dated folder under the root, where a run answered with the proposed name writes.
    QString dzisiejszy() const { return QDir(korzen).filePath(core::ProponowanaNazwaArchiwum(QDate::currentDate())); }
    QString kopia() const { return QDir(dzisiejszy()).filePath(QStringLiteral("Welmar.mdb")); }

    QString korzen;
    std::unique_ptr<core::frmMain> okno;
};

TEST_F(Archiwum, FromTheMenuCopiesIntoTheDatedFolderAndEndsWithoutTheClosingQuestion)
{
    const QString proponowana = core::ProponowanaNazwaArchiwum(QDate::currentDate());
    // The prompt carries its title and offers today's proposed name as default; the script answers
    // with that name.
    dialogs.expectInput(QStringLiteral("Podaj nazwę katalogu dla archiwum:"), proponowana)
        .withTitle(QStringLiteral("Tworzenie archiwum"))
        .withDefault(proponowana);
    dialogs.expectQuestion(PytanieZamkniecia, true);
    zMenu();
    EXPECT_TRUE(QFile::exists(kopia()));
    // With ZamknijCicho set, the program then ends without its own closing question.
    EXPECT_TRUE(ctx.ZamknijCicho);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(ctx.Polaczenie->isOpen());
    // No leftover working file sits beside the copy.
    EXPECT_FALSE(QFile::exists(kopia() + QStringLiteral(".kopia")));
    // the copy is a whole database
    auto db = db::Database::openExisting(kopia());
    // Opening the copy and counting UZYTKOWNICY shows that it is a complete database, not a
    // partial file.
    EXPECT_TRUE(db->tableExists(QStringLiteral("UZYTKOWNICY")));
    EXPECT_EQ(1, db->scalar(QStringLiteral("SELECT COUNT(*) FROM UZYTKOWNICY")).toInt());
}

TEST_F(Archiwum, AnInterruptedArchivesTemporariesAreRemovedButNotOneARunningCopyHoldsNorTheClerksOwnFiles)
{
    const QString katalog = dzisiejszy();
    ASSERT_TRUE(QDir().mkpath(katalog));
    // Moves both the access and the modification time an hour back, so the file counts as older
    // than this run.
    const auto postarz = [](const QString& path) {
        timespec t[2];
        ::clock_gettime(CLOCK_REALTIME, &t[0]);
        t[0].tv_sec -= 3600;
        t[1] = t[0];
        ASSERT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), t, 0));
    };
    // Creates an empty file in today's folder and ages it.
    const auto poloz = [&](const QString& nazwa) {
        const QString plik = QDir(katalog).filePath(nazwa);
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        postarz(plik);
    };
    // a copy killed while SQLite wrote it, with its journal and log files
    const QString tymczasowy = QStringLiteral(".Welmar.mdb.") + QLatin1String(common::temporaryMarker);
    // Four aged temporaries with SQLite's journal, WAL and shared-memory suffixes; all of them are
    // expected gone after the run.
    for (const char* n : {"x7Kq2Z", "x7Kq2Z-journal", "x7Kq2Z-wal", "x7Kq2Z-shm"})
        poloz(tymczasowy + QLatin1String(n));
    // the clerk's own hidden copies beside it, one with a journal SQLite left
    const QStringList wlasne = {QStringLiteral(".Welmar.mdb.backup"), QStringLiteral(".Welmar.mdb.backup-journal"),
                                QStringLiteral(".Welmar.mdb.kopia1"), QStringLiteral(".Welmar.mdb.kopia1-journal")};
    for (const QString& n : wlasne)
        poloz(n);
    // another copy of the program archiving into the same folder right now
    common::TemporaryFile inna(kopia());
    // Aged like the others, yet kept, because a live writer still holds it.
    postarz(inna.path());
    // and one that has only just begun (newer than this run, not locked yet)
    poloz(tymczasowy + QStringLiteral("Mlody1"));
    const QString mlody = QDir(katalog).filePath(tymczasowy + QStringLiteral("Mlody1"));
    // A null times array sets both times to now, so this temporary is newer than the run and must
    // be left alone.
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(mlody).constData(), nullptr, 0));

    dialogs.expectInput(QStringLiteral("Podaj nazwę katalogu dla archiwum:"),
                        core::ProponowanaNazwaArchiwum(QDate::currentDate()));
    dialogs.expectQuestion(PytanieZamkniecia, true);
    zMenu();
    EXPECT_TRUE(db::integrityOk(kopia()));
    // Hidden is included so that the dot-named files are listed too.
    QStringList jest = QDir(katalog).entryList(QDir::Files | QDir::Hidden);
    jest.sort();
    // What stays: the clerk's four files, the held temporary, the young one and the new copy; the
    // four aged temporaries are gone.
    QStringList oczekiwane = wlasne;
    oczekiwane << QFileInfo(inna.path()).fileName() << tymczasowy + QStringLiteral("Mlody1")
               << QStringLiteral("Welmar.mdb");
    oczekiwane.sort();
    EXPECT_EQ(oczekiwane, jest);
}

TEST_F(Archiwum, AnExistingCopyIsNeverOverwritten)
{
    QDir().mkpath(dzisiejszy());
    {
        // A copy already sits in today's folder with known content.
        QFile f(kopia());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stara kopia");
    }
    dialogs.expectInput(QString(), core::ProponowanaNazwaArchiwum(QDate::currentDate()));
    dialogs
        .expectMessage(QStringLiteral("Plik Welmar.mdb w katalogu ") + dzisiejszy()
                       + QStringLiteral(" już istnieje. Nie można utworzyć archiwum. Podaj inną nazwę katalogu."))
        .withIcon(ui::Icon::Exclamation);
    // The refusal leaves the old bytes, the window and the connection as they were, and sets no
    // quiet close.
    zMenu();
    QFile f(kopia());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("stara kopia"), f.readAll());
    EXPECT_TRUE(okno->isVisible());
    EXPECT_TRUE(ctx.Polaczenie->isOpen());
    EXPECT_FALSE(ctx.ZamknijCicho);
}

TEST_F(Archiwum, CancelledRefusedOrAnsweredNoGoesOn)
{
    // nullopt answers the prompt as cancelled and an empty string as an empty name; no message is
    // scripted after either.
    dialogs.expectInput(QString(), std::nullopt);
    zMenu();
    dialogs.expectInput(QString(), QString());
    zMenu();
    // Names that leave the root or hold a separator are refused with a message.
    for (const char* zla : {"../poza", "a/b", ".."}) {
        dialogs.expectInput(QString(), QString::fromUtf8(zla));
        dialogs.expectMessageStartingWith(QStringLiteral("Nazwa katalogu archiwum nie może zawierać"));
        zMenu();
    }
    // After a good name, answering no to the closing question leaves the folder already made but
    // writes no copy, and the program goes on.
    dialogs.expectInput(QString(), QStringLiteral("kopia"));
    dialogs.expectQuestion(PytanieZamkniecia, false);
    zMenu();
    EXPECT_TRUE(QDir(QDir(korzen).filePath(QStringLiteral("kopia"))).exists()); // the folder stays
    EXPECT_FALSE(QFile::exists(QDir(korzen).filePath(QStringLiteral("kopia/Welmar.mdb"))));
    // The refused "../poza" made nothing outside the root.
    EXPECT_FALSE(QDir(folder.path()).exists(QStringLiteral("poza")));
    EXPECT_TRUE(okno->isVisible());
    EXPECT_TRUE(ctx.Polaczenie->isOpen());
}

TEST_F(Archiwum, FromTheClosingQuestionTheWindowAndConnectionCloseOnce)
{
    // With this setting, the program's closing question is followed by an offer to archive.
    ustaw(700, QStringLiteral("True"));
    dialogs.expectQuestion(QStringLiteral("Zakończyć pracę programu ?"), true);
    dialogs.expectQuestion(QStringLiteral("Czy utworzyć archiwum bazy danych programu ?"), true);
    dialogs.expectInput(QString(), QStringLiteral("przed zamknięciem"));
    dialogs.expectQuestion(PytanieZamkniecia, true);
    EXPECT_TRUE(okno->close());
    EXPECT_TRUE(QFile::exists(QDir(korzen).filePath(QStringLiteral("przed zamknięciem/Welmar.mdb"))));
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(ctx.Polaczenie->isOpen());
    // The second close is accepted at once; no question is scripted for it.
    EXPECT_TRUE(okno->close()); // closed already: no further question
}

TEST_F(Archiwum, AFolderThatCannotBeMadeIsReportedAndTheProgramEnds)
{
    // A regular file sits where the root's parent folder should be, so the root "plik/archiwa"
    // cannot be created.
    QFile zajete(QDir(folder.path()).filePath(QStringLiteral("plik")));
    ASSERT_TRUE(zajete.open(QIODevice::WriteOnly));
    zajete.close();
    ustaw(701, QDir(folder.path()).filePath(QStringLiteral("plik/archiwa")));
    // A critical message is shown, then the program ends: the window is hidden and the connection
    // closed.
    dialogs.expectMessageStartingWith(QStringLiteral("Nie można utworzyć katalogu ")).withIcon(ui::Icon::Critical);
    zMenu();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(ctx.Polaczenie->isOpen());
}

// An archive copy is as private as the database; a file that replaces another keeps that
// file's mode; a new file has the usual one.
TEST_F(Archiwum, ACopyTakesTheDatabasesModeAndAReplacedFileKeepsItsOwn)
{
    enum class Zapis { Archiwum, CalyPlik, PoKawalku };
    struct Wiersz {
        const char* opis;
        Zapis zapis;
        mode_t zastany; // the database's mode for an archive, the replaced file's otherwise; 0: none
        mode_t oczekiwany;
    };
    const Wiersz wiersze[] = {
        {"archive of a private database", Zapis::Archiwum, 0600, 0600},
        {"archive of a database the group reads", Zapis::Archiwum, 0640, 0640},
        {"a file replacing a private one", Zapis::CalyPlik, 0600, 0600},
        {"a file replacing one the group reads", Zapis::CalyPlik, 0640, 0640},
        {"a printout replacing a private one", Zapis::PoKawalku, 0600, 0600},
        {"a new file", Zapis::CalyPlik, 0, 0644},
    };
    // A umask of 022 makes a new file 0666 & ~022 = 0644, the last row's expectation; the old mask
    // is restored at the end.
    const mode_t maska = ::umask(022);
    // Returns the permission bits, or 07777 when stat fails, a value no row expects.
    const auto trybPliku = [](const QString& plik) {
        struct stat st {};
        return ::stat(QFile::encodeName(plik).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(07777);
    };
    int n = 0;
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.opis);
        // Each row gets a fresh folder, so the listing check sees only that row's file.
        const QString katalog = QDir(folder.path()).filePath(QStringLiteral("tryb%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(katalog));
        QString cel;
        switch (w.zapis) {
        case Zapis::Archiwum:
            cel = QDir(katalog).filePath(QStringLiteral("Welmar.mdb"));
            // The archive copy is expected to take the database's own mode.
            ASSERT_EQ(0, ::chmod(QFile::encodeName(ctx.SciezkaBazy).constData(), w.zastany));
            EXPECT_EQ(core::WynikKopii::Zapisana, core::KopiujBaze(ctx.SciezkaBazy, cel));
            EXPECT_TRUE(db::integrityOk(cel));
            break;
        case Zapis::CalyPlik:
            cel = QDir(katalog).filePath(QStringLiteral("przelewy.pli"));
            // A row with mode zero writes no old file, so the write below makes a new one.
            if (w.zastany) {
                common::writeCompleteFile(cel, "stary");
                ASSERT_EQ(0, ::chmod(QFile::encodeName(cel).constData(), w.zastany));
            }
            common::writeCompleteFile(cel, "nowy");
            break;
        case Zapis::PoKawalku: {
            cel = QDir(katalog).filePath(QStringLiteral("wydruk.pdf"));
            common::writeCompleteFile(cel, "stary");
            ASSERT_EQ(0, ::chmod(QFile::encodeName(cel).constData(), w.zastany));
            // Writes through the streaming writer and commits, replacing the old file.
            common::CompleteFileWriter pdf(cel);
            pdf.device().write("strona");
            pdf.commit();
            break;
        }
        }
        EXPECT_EQ(w.oczekiwany, trybPliku(cel));
        // The folder holds only the target, so no temporary was left behind.
        EXPECT_EQ(QStringList{QFileInfo(cel).fileName()}, QDir(katalog).entryList(QDir::Files | QDir::Hidden));
    }
    ::umask(maska);
}

} // namespace testarchiwum
