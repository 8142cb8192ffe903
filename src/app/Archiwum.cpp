#include "app/Archiwum.h"

#include "app/Uruchomienie.h"
#include "common/CompleteFile.h"
#include "common/Failure.h"
#include "core/AppContext.h"

#include "db/Backup.h"
#include "db/DataError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

namespace {

bool utworzKatalog(const QString& katalog) { return QFileInfo(katalog).isDir() || QDir().mkdir(katalog); }

WynikArchiwum blad(AppContext& ctx, const QString& tekst)
{
    ctx.dlg().critical(tekst + QStringLiteral(" Archiwum nie zostało utworzone."));
    ctx.ZamknijCicho = true;
    return WynikArchiwum::Blad;
}

} // namespace

WynikKopii KopiujBaze(const QString& baza, const QString& cel)
{
    try {
        // removed on every way out unless installed; as private as the database it copies
        common::TemporaryFile kopia(cel, baza);
        try {
            db::backupDatabase(baza, kopia.path());
        } catch (const db::DataError&) {
            return WynikKopii::Blad;
        }
        if (!db::integrityOk(kopia.path()))
            return WynikKopii::Uszkodzona;
        // The checked copy reaches the disk before it takes the final name, which it never
        // takes from an existing file.
        if (QFileInfo::exists(cel))
            return WynikKopii::Blad;
        kopia.sync();
        kopia.install();
    } catch (const common::FileWriteError&) {
        return WynikKopii::Blad;
    }
    return WynikKopii::Zapisana;
}

QString ProponowanaNazwaArchiwum(const QDate& dzis)
{
    return QStringLiteral("ARCH") + dzis.toString(QStringLiteral("yyyy_MM_dd"));
}

bool NazwaArchiwumDozwolona(const QString& nazwa)
{
    return !nazwa.contains(QLatin1Char('/')) && !nazwa.contains(QLatin1Char('\\')) && nazwa != QLatin1String(".")
           && !nazwa.contains(QLatin1String(".."));
}

WynikArchiwum UtworzArchiwum(AppContext& ctx, const QDate& dzis)
{
    ui::Dialogs& d = ctx.dlg();
    const QString korzen = ctx.stale.SciezkaArch.isEmpty() ? ctx.appDir : ctx.stale.SciezkaArch;
    if (!utworzKatalog(korzen))
        return blad(ctx, QStringLiteral("Nie można utworzyć katalogu ") + korzen + QLatin1Char('.'));

    const auto nazwa = d.inputBox(QStringLiteral("Podaj nazwę katalogu dla archiwum:"),
                                  QStringLiteral("Tworzenie archiwum"), ProponowanaNazwaArchiwum(dzis));
    if (!nazwa || nazwa->isEmpty())
        return WynikArchiwum::BezKopii;
    if (!NazwaArchiwumDozwolona(*nazwa)) {
        d.warn(QStringLiteral("Nazwa katalogu archiwum nie może zawierać znaków \"/\" ani \"\\\" "
                              "ani być odwołaniem \"..\". Podaj inną nazwę katalogu."));
        return WynikArchiwum::BezKopii;
    }

    const QString katalog = QDir(korzen).filePath(*nazwa);
    if (!utworzKatalog(katalog))
        return blad(ctx, QStringLiteral("Nie można utworzyć katalogu ") + katalog + QLatin1Char('.'));
    const QString cel = QDir(katalog).filePath(NazwaBazy);
    if (QFileInfo::exists(cel)) {
        d.warn(QStringLiteral("Plik Welmar.mdb w katalogu ") + katalog
               + QStringLiteral(" już istnieje. Nie można utworzyć archiwum. Podaj inną nazwę katalogu."));
        return WynikArchiwum::BezKopii;
    }
    if (!d.ask(QStringLiteral("Utworzenie archiwum wiąże się z koniecznością zamknięcia programu. Kontynuować ?")))
        return WynikArchiwum::BezKopii;

    if (ctx.dataEnv)
        ctx.dataEnv->closeAll();
    ZamknijPolaczenie(ctx);
    switch (KopiujBaze(ctx.SciezkaBazy, cel)) {
    case WynikKopii::Zapisana:
        break;
    case WynikKopii::Uszkodzona:
        ctx.dlg().critical(QStringLiteral("Kopia bazy danych jest uszkodzona i nie została zapisana."));
        ctx.ZamknijCicho = true;
        return WynikArchiwum::Blad;
    case WynikKopii::Blad:
        return blad(ctx, QStringLiteral("Nie można skopiować bazy danych do katalogu ") + katalog + QLatin1Char('.'));
    }
    ctx.ZamknijCicho = true;
    return WynikArchiwum::Utworzone;
}

bool PytaniaZamkniecia(AppContext& ctx)
{
    if (ctx.ZamknijCicho)
        return true;
    if (!ctx.dlg().ask(QStringLiteral("Zakończyć pracę programu ?")))
        return false;
    if (ctx.stale.PytajArch && ctx.dlg().ask(QStringLiteral("Czy utworzyć archiwum bazy danych programu ?")))
        UtworzArchiwum(ctx, ctx.zegar.today());
    return true;
}

} // namespace core
