/*
 * Checks the startup helpers: spotting the AKTUA switch in a command line, picking the database
 * path from Baza.ini in a program folder, the system date format code, and naming archives. The
 * SciezkaBazy fixture gives each test its own temporary folder. It writes Baza.ini there and can
 * create an empty second database file, so core::UstalSciezkeBazy reads only files the test made.
 * Scripted dialogs check which messages appear.
 */
#include "app/Uruchomienie.h"

#include "app/Archiwum.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogsGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CzyPrzelacznikAKTUA, OnlyAPieceAfterASlashCounts)
{
    struct Case {
        const char* wiersz;
        bool aktua;
    };
    // The switch counts only as a whole piece after a slash, matched without letter case and with
    // the spaces around it ignored. So " Aktua " between slashes matches, but "AKTUA" with no
    // slash, a word before the first slash, a longer word or an inner space do not.
    for (const Case& c : {Case{"/aktua", true}, Case{"x / Aktua /y", true}, Case{"/AKTUA/", true},
                          Case{"/x/aktua", true}, Case{"AKTUA", false}, Case{"aktua /x", false},
                          Case{"/aktualizuj", false}, Case{"/ak tua", false}, Case{"", false}})
        EXPECT_EQ(c.aktua, core::CzyPrzelacznikAKTUA(QString::fromUtf8(c.wiersz))) << c.wiersz;
    // WierszPolecen joins the arguments with single spaces, which gives the line that the switch
    // check reads.
    EXPECT_EQ(QStringLiteral("x / Aktua /y"), core::WierszPolecen({QStringLiteral("x"), QStringLiteral("/"),
                                                                   QStringLiteral("Aktua"), QStringLiteral("/y")}));
}

namespace testuruchomienie {

class SciezkaBazy : public testsupport::DialogsTest {
protected:
    QTemporaryDir folder;
    // The path expected whenever Baza.ini gives no usable first line.
    QString domyslna() const { return QDir(folder.path()).filePath(QStringLiteral("Welmar.mdb")); }
    void baza(const QByteArray& tresc)
    {
        QFile f(QDir(folder.path()).filePath(QStringLiteral("Baza.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }
    QString inna() const
    {
        const QString p = QDir(folder.path()).filePath(QStringLiteral("Firma 2.mdb"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        return p;
    }
};

TEST_F(SciezkaBazy, WithoutBazaIniOrWithAnEmptyOneTheDefaultSilently)
{
    EXPECT_EQ(domyslna(), core::UstalSciezkeBazy(folder.path(), dialogs));
    baza(QByteArray());
    EXPECT_EQ(domyslna(), core::UstalSciezkeBazy(folder.path(), dialogs));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SciezkaBazy, FirstLineNamingAnExistingFileWinsItsTrailingCrDropped)
{
    const QString p = inna();
    baza(p.toUtf8() + "\r\ndruga linia\r\n");
    EXPECT_EQ(p, core::UstalSciezkeBazy(folder.path(), dialogs));
    baza(p.toUtf8());
    EXPECT_EQ(p, core::UstalSciezkeBazy(folder.path(), dialogs));
}

TEST_F(SciezkaBazy, MissingFileIsReportedThenTheDefault)
{
    const QString p = inna();
    // Three first lines that name no existing file: a missing path, a real path with a leading
    // space (the line is not trimmed), and an empty line.
    for (const QByteArray& linia :
         {QByteArray("/nie/ma/takiej.mdb\n"), QByteArray(" ") + p.toUtf8(), QByteArray("\n")}) {
        baza(linia);
        dialogs.expectMessage(QStringLiteral("Nie można znaleźć bazy podadnej w pliku Baza.ini"))
            .withIcon(ui::Icon::Critical);
        EXPECT_EQ(domyslna(), core::UstalSciezkeBazy(folder.path(), dialogs)) << linia.constData();
    }
}

TEST(FormatDatySystemu, TheProgramWritesDayMonthYearWithHyphens) { EXPECT_EQ(2, core::FormatDatySystemu()); }

TEST(Archiwum, ProposedNameAndTheNamesRefused)
{
    EXPECT_EQ(QStringLiteral("ARCH2002_02_26"), core::ProponowanaNazwaArchiwum(QDate(2002, 2, 26)));
    for (const char* dobra : {"ARCH2002_02_26", "kopia 1", "a.b"})
        EXPECT_TRUE(core::NazwaArchiwumDozwolona(QString::fromUtf8(dobra))) << dobra;
    // Names that are dots only, contain "..", or contain either slash are refused.
    for (const char* zla : {"..", "../x", "a/b", "a\\b", ".", "x..", "/tmp"})
        EXPECT_FALSE(core::NazwaArchiwumDozwolona(QString::fromUtf8(zla))) << zla;
}

} // namespace testuruchomienie
