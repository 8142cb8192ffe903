/*
 * The program's start-up decisions that need no window except one error message: the command-line
 * text and its AKTUA switch, the database path from Baza.ini, the short-date probe and the closing
 * of the main connection.
 */
#include "app/Uruchomienie.h"

#include "common/Format.h"
#include "core/AppContext.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

QString WierszPolecen(const QStringList& argumentyBezProgramu) { return argumentyBezProgramu.join(QLatin1Char(' ')); }

bool CzyPrzelacznikAKTUA(const QString& wierszPolecen)
{
    const QStringList kawalki = wierszPolecen.split(QLatin1Char('/'));
    // Example: "x / Aktua /y" splits into "x ", " Aktua " and "y", and piece 1 trims and
    // upper-cases to AKTUA.
    for (qsizetype i = 1; i < kawalki.size(); ++i) // the piece before the first "/" is ignored
        if (kawalki.at(i).trimmed().toUpper() == QLatin1String("AKTUA"))
            return true;
    return false;
}

QString UstalSciezkeBazy(const QString& folderAplikacji, ui::Dialogs& dialogs)
{
    const QString domyslna = QDir(folderAplikacji).filePath(NazwaBazy);
    QFile ini(QDir(folderAplikacji).filePath(PlikBazaIni));
    if (!ini.exists() || ini.size() == 0 || !ini.open(QIODevice::ReadOnly))
        return domyslna;
    // readLine keeps the line end, so LF and then CR are chopped off.
    QByteArray linia = ini.readLine();
    if (linia.endsWith('\n'))
        linia.chop(1);
    if (linia.endsWith('\r'))
        linia.chop(1);
    const QString sciezka = QString::fromUtf8(linia);
    if (!sciezka.isEmpty() && QFileInfo(sciezka).isFile())
        return sciezka;
    dialogs.critical(QStringLiteral("Nie można znaleźć bazy podadnej w pliku Baza.ini"));
    return domyslna;
}

int FormatDatySystemu()
{
    const auto data = conv::parseDate(u"13-01-2000");
    // The parsed date must format back to the very same text; a date that does not parse also
    // gives 1.
    return data && conv::formatDate(*data).trimmed() == QLatin1String("13-01-2000") ? 2 : 1;
}

void ZamknijPolaczenie(AppContext& ctx)
{
    if (ctx.Polaczenie && ctx.Polaczenie->isOpen())
        ctx.Polaczenie->close();
}

} // namespace core
