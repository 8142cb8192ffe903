// The one rule of both kinds of limited box (one-line and of several lines): what of a text
// fits, and a drop, which either box takes whole or refuses whole.
#include "ui/DlugoscPola.h"
#include "ui/DlugoscTekstu.h"
#include "ui/RegulaDlugosci.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ui::dlugosc::Wiersze;

const QString Emotka = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units

// What of a text fits into the room left: its first letters, never half of a letter of two
// units; a "\r\n" is one line break in a box of several lines, two characters in a one-line box.
TEST(RegulaDlugosci, WhatFitsIsTheTextsFirstLettersNeverHalfALetter)
{
    struct Przypadek {
        const char* nazwa;
        QString tekst;
        qsizetype miejsce;
        Wiersze wiersze;
        qsizetype wynik; // UTF-16 units taken
    };
    const Przypadek przypadki[] = {
        {"AllFits", QStringLiteral("abc"), 3, Wiersze::Jeden, 3},
        {"TheFirstLetters", QStringLiteral("abcdef"), 4, Wiersze::Jeden, 4},
        {"NoRoom", QStringLiteral("abc"), 0, Wiersze::Jeden, 0},
        {"ALetterOfTwoUnitsWithRoomForOne", QStringLiteral("a") + Emotka, 2, Wiersze::Jeden, 1},
        {"ALetterOfTwoUnitsWithRoomForIt", QStringLiteral("a") + Emotka, 3, Wiersze::Wiele, 3},
        {"ALineBreakOfTwoUnitsIsOneInABoxOfLines", QStringLiteral("a\r\nb"), 3, Wiersze::Wiele, 4},
        {"ALineBreakOfTwoUnitsIsTakenWhole", QStringLiteral("a\r\nb"), 1, Wiersze::Wiele, 1},
        {"ALineBreakOfTwoUnitsIsTwoInAOneLineBox", QStringLiteral("a\r\nb"), 3, Wiersze::Jeden, 3},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(p.wynik, ui::dlugosc::Mieszczace(p.tekst, p.miejsce, p.wiersze));
    }
    // the room: up to the limit, or up to a longer stored text's length, with what is replaced
    EXPECT_EQ(2, ui::dlugosc::Miejsce(4, 0, 6));
    EXPECT_EQ(3, ui::dlugosc::Miejsce(10, 3, 6));
}

// One limited box of either kind, holding "ab" with the limit 6, and the widget its drops
// reach.
struct Pole {
    const char* nazwa;
    std::function<std::unique_ptr<QWidget>()> utworz;
    std::function<QString(QWidget&)> tekst;
    std::function<QWidget&(QWidget&)> obszar;
};

const Pole Pola[] = {
    {"OneLine",
     [] {
         auto p = std::make_unique<QLineEdit>();
         ui::OgraniczPole(*p, 6);
         p->setText(QStringLiteral("ab"));
         return std::unique_ptr<QWidget>(std::move(p));
     },
     [](QWidget& w) { return static_cast<QLineEdit&>(w).text(); }, [](QWidget& w) -> QWidget& { return w; }},
    {"OfSeveralLines",
     [] {
         auto p = std::make_unique<QPlainTextEdit>();
         ui::OgraniczDlugosc(*p, 6);
         p->setPlainText(QStringLiteral("ab"));
         return std::unique_ptr<QWidget>(std::move(p));
     },
     [](QWidget& w) { return static_cast<QPlainTextEdit&>(w).toPlainText(); },
     [](QWidget& w) -> QWidget& { return *static_cast<QPlainTextEdit&>(w).viewport(); }},
};

// A drop that does not fit is refused whole, and so is the drag over the box before it; one
// that fits is taken whole, at the place it is dropped.
TEST(RegulaDlugosci, ADropIsTakenWholeOrRefusedWholeInBothKindsOfBox)
{
    struct Upuszczenie {
        const char* nazwa;
        QString tekst;
        QString wynik;
    };
    const Upuszczenie upuszczenia[] = {
        {"ThatFits", QStringLiteral("wxyz"), QStringLiteral("wxyzab")},
        {"OneLetterTooMany", QStringLiteral("wxyzv"), QStringLiteral("ab")},
        {"ALetterOfTwoUnitsHalfOfWhichWouldFit", QStringLiteral("xyz") + Emotka, QStringLiteral("ab")},
    };
    for (const Pole& p : Pola)
        for (const Upuszczenie& u : upuszczenia) {
            SCOPED_TRACE(std::string(p.nazwa) + " " + u.nazwa);
            auto pole = p.utworz();
            pole->show();
            QWidget& obszar = p.obszar(*pole);
            QMimeData dane;
            dane.setText(u.tekst);
            QDragEnterEvent wejscie(QPoint(1, 1), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&obszar, &wejscie);
            QDragMoveEvent ruch(QPoint(1, 1), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&obszar, &ruch);
            QDropEvent upuszczenie(QPointF(1, 1), Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&obszar, &upuszczenie);
            const bool wziety = u.wynik != QLatin1String("ab");
            EXPECT_EQ(wziety, ruch.isAccepted());
            EXPECT_EQ(wziety, upuszczenie.isAccepted());
            EXPECT_EQ(u.wynik, p.tekst(*pole));
        }
}

} // namespace
