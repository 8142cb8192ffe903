#pragma once
// A fixture for tests of the employee window, its pages and menus: a fresh database, employees
// with chosen PRACZUS fields, the window opened over all employees, and what a test does to
// its controls (pages, focus).
#include "Pracownicy.h"
#include "app/StartRecordsets.h"
#include "core/AppContext.h"
#include "db/Recordset.h"
#include "employees/ui/frmPrac.h"
#include "support/ScriptedDialogsGTest.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace testprac {

using Pola = std::vector<std::pair<QString, db::Value>>;

class OknoPrac : public testsupport::DialogsTest {
protected:
    void SetUp() override
    {
        ctx.Polaczenie = testdb::full();
        ctx.dialogs = &dialogs;
    }
    db::Database& db() { return ctx.db(); }

    // Employee `nr` (first name "Jan", no second name) with these PRACZUS fields set; the
    // other fields of his PRACZUS row hold no value.
    void dodaj(int nr, const QString& nazwisko, const Pola& zus = {}, const QString& zwoln = QStringLiteral("N"))
    {
        testprac::dodaj(db(), {nr, nazwisko, zwoln});
        if (zus.empty())
            return;
        db::Recordset r;
        r.openTable(db(), QStringLiteral("PRACZUS"), QStringLiteral("PRC_ID = ?"), {nr});
        for (const auto& [pole, wartosc] : zus)
            r.setValue(pole, wartosc);
        r.updateBatch();
    }
    // A field of employee `nr`'s PRACZUS row as stored.
    db::Value zus(int nr, const QString& pole)
    {
        db::Recordset r;
        r.openQuery(db(), QStringLiteral("SELECT * FROM PRACZUS WHERE PRC_ID = ?"), {nr});
        return r.value(pole);
    }

    // The window over the employees of list mode `tryb` (0: all).
    std::unique_ptr<employees::frmPrac> otworz(int tryb = 0)
    {
        if (!ctx.rs.rsPRACDP.isOpen())
            core::OtworzStartoweRecordsety(ctx);
        return std::make_unique<employees::frmPrac>(ctx, tryb);
    }
    template <class T = QWidget>
    static T* c(QWidget& w, const QString& nazwa)
    {
        return &windowtest::control<T>(w, nazwa);
    }
    // A click on the list entry with this text ("005"): the shown page is saved when it was
    // modified, and that employee is shown.
    static void wybierz(QWidget& w, const QString& nr)
    {
        auto* lista = c<QTreeWidget>(w, QStringLiteral("lvwLista"));
        const auto items = lista->findItems(nr, Qt::MatchExactly, 0);
        ASSERT_EQ(1, items.size()) << nr.toStdString();
        lista->setCurrentItem(items.first());
    }
    // A click on tab `strona`: the page shown until now is saved when it was modified.
    static void strona(QWidget& w, int strona) { c<QTabWidget>(w, QStringLiteral("tabDane"))->setCurrentIndex(strona); }
    // Focus does not move by itself offscreen: the control gains or loses it.
    static void wejdz(QWidget* k) { windowtest::focusIn(*k); }
    static void opusc(QWidget* k) { windowtest::focusOut(*k); }

    core::AppContext ctx;
};

} // namespace testprac
