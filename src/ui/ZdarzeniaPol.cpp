#include "ui/ZdarzeniaPol.h"

#include "ui/ZamykanieOkien.h"

#include <QFocusEvent>
#include <QWidget>

namespace ui {

ZdarzeniaPol::Akcje& ZdarzeniaPol::akcje(QObject* pole)
{
    auto [it, nowe] = akcje_.try_emplace(pole);
    if (nowe)
        pole->installEventFilter(this);
    return it->second;
}

void ZdarzeniaPol::przyWejsciu(QObject* pole, Akcja akcja)
{
    przyWejsciu(pole, [a = std::move(akcja)](Qt::FocusReason) { a(); });
}

void ZdarzeniaPol::przyWejsciu(QObject* pole, AkcjaZPowodem akcja) { akcje(pole).wejscie.push_back(std::move(akcja)); }

void ZdarzeniaPol::przyWyjsciu(QObject* pole, Akcja akcja)
{
    akcje(pole).wyjscie.push_back([a = std::move(akcja)](Qt::FocusReason) { a(); });
}

bool ZdarzeniaPol::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() != QEvent::FocusIn && zdarzenie->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason powod = static_cast<QFocusEvent*>(zdarzenie)->reason();
    if (powod == Qt::ActiveWindowFocusReason || powod == Qt::PopupFocusReason)
        return false;
    // Focus that moves as the window closes or is torn down (its members may be gone).
    if (obiekt->isWidgetType() && OknoZamykane(*static_cast<QWidget*>(obiekt)))
        return false;
    const auto it = akcje_.find(obiekt);
    if (it == akcje_.end())
        return false;
    // A copy: an action may show a message, during which nothing here may change anyway.
    const std::vector<AkcjaZPowodem> lista =
        zdarzenie->type() == QEvent::FocusIn ? it->second.wejscie : it->second.wyjscie;
    for (const AkcjaZPowodem& a : lista)
        a(powod);
    return false;
}

} // namespace ui
