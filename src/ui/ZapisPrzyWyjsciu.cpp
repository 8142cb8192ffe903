#include "ui/ZapisPrzyWyjsciu.h"

#include "ui/ErrorBoundary.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace ui {

bool MoznaZamknac(Dialogs& dlg, const std::function<bool()>& zapisz)
{
    bool zapisano = false;
    if (guarded(dlg, [&] { zapisano = zapisz(); }) && zapisano)
        return true;
    return dlg.ask(PytanieBezZapisu);
}

void CofnijWybor(QAbstractItemView& lista, const QModelIndex& wiersz)
{
    {
        const QSignalBlocker cisza(&lista);
        lista.setCurrentIndex(wiersz);
    }
    // A mouse press selects the row it hit after the change of the current row was handled.
    QPointer<QAbstractItemView> l(&lista);
    const QPersistentModelIndex p(wiersz);
    QTimer::singleShot(0, &lista, [l, p] {
        if (!l || !p.isValid() || l->currentIndex() != p || !l->selectionModel())
            return;
        const QSignalBlocker cisza(l.data());
        l->selectionModel()->select(p, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

void CofnijWybor(QTreeWidget& lista, QTreeWidgetItem* wiersz)
{
    CofnijWybor(static_cast<QAbstractItemView&>(lista), wiersz ? lista.indexFromItem(wiersz) : QModelIndex());
}

void CofnijWybor(QListWidget& lista, int wiersz)
{
    CofnijWybor(static_cast<QAbstractItemView&>(lista), lista.model()->index(wiersz, 0));
}

void CofnijStrone(QTabWidget& strony, int strona)
{
    const QSignalBlocker cisza(&strony);
    strony.setCurrentIndex(strona);
}

} // namespace ui
