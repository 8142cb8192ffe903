#include "core/WierszListy.h"

#include "ui/Dialogs.h"
#include "ui/ErrorBoundary.h"
#include "ui/ZgloszoneBledy.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace core {

namespace {

// The list's own reading shows a row of it: one gone again meanwhile ends there.
bool czytanie = false;

} // namespace

QString TekstUsunietego(const QStringList& opisy)
{
    const bool jeden = opisy.size() <= 1;
    QString tekst = jeden ? QStringLiteral("Rekord") : QStringLiteral("Rekordy");
    QStringList nazwane = opisy;
    nazwane.removeAll(QString());
    if (!nazwane.isEmpty())
        tekst += QLatin1Char(' ') + nazwane.join(QStringLiteral(", "));
    return tekst + (jeden ? QStringLiteral(" został usunięty") : QStringLiteral(" zostały usunięte"))
           + QStringLiteral(" przez innego użytkownika.");
}

void PowiedzOInnymUzytkowniku(ui::Dialogs& dialogs, const QString& komunikat, ui::Icon ikona)
{
    dialogs.message(komunikat, ikona);
    ui::zglosOdmowe(komunikat);
}

bool WierszListy(ui::Dialogs& dialogs, QObject& okno, bool jest, const QString& komunikat,
                 std::function<void()> czytajListe)
{
    if (jest)
        return true;
    PowiedzOInnymUzytkowniku(dialogs, komunikat);
    if (!czytanie && czytajListe)
        QTimer::singleShot(0, &okno, [&dialogs, czytaj = std::move(czytajListe)] {
            const QScopedValueRollback<bool> w(czytanie, true);
            ui::guarded(dialogs, czytaj);
        });
    return false;
}

} // namespace core
