#pragma once
// Helpers of the dictionary window tests: controls by name, the list's entries as the
// user reads them ("05 KRAKÓW") and a click on the entry of a number.
#include "support/WindowTest.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace refdatatest {

template <class T = QWidget>
T* c(QWidget& w, const QString& nazwa)
{
    return &windowtest::control<T>(w, nazwa);
}

inline QStringList wpisy(QTreeWidget* lista)
{
    QStringList t;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        t << lista->topLevelItem(i)->text(0) + QLatin1Char(' ') + lista->topLevelItem(i)->text(1);
    return t;
}

inline QString wybrany(QTreeWidget* lista) { return lista->currentItem() ? lista->currentItem()->text(0) : QString(); }

inline void kliknij(QTreeWidget* lista, const QString& nr)
{
    const auto items = lista->findItems(nr, Qt::MatchExactly, 0);
    ASSERT_EQ(1, items.size()) << nr.toStdString();
    lista->setCurrentItem(items.first());
}

} // namespace refdatatest
