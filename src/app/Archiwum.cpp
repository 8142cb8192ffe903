#include "app/Archiwum.h"

#include "app/Uruchomienie.h"
#include "core/AppContext.h"

#include "db/Backup.h"
#include "db/DataError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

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

WynikKopii KopiujBaze(const QString& baza, const QString& tymczasowy, const QString& cel)
{
    try {
        db::backupDatabase(baza, tymczasowy);
    } catch (const db::DataError&) {
        QFile::remove(tymczasowy);
        return WynikKopii::Blad;
    }
    if (!db::integrityOk(tymczasowy)) {
        QFile::remove(tymczasowy);
        return WynikKopii::Uszkodzona;
    }
    // The checked copy reaches the disk before it takes the final name.
    {
        QFile f(tymczasowy);
        const bool synced = f.open(QIODevice::ReadWrite) && ::fsync(f.handle()) == 0;
        f.close();
        if (!synced || !QFile::rename(tymczasowy, cel)) {
            QFile::remove(tymczasowy);
            return WynikKopii::Blad;
        }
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
    const QString tymczasowy = cel + QStringLiteral(".kopia");
    QFile::remove(tymczasowy);
    switch (KopiujBaze(ctx.SciezkaBazy, tymczasowy, cel)) {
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
