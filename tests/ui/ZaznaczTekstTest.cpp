#include "ui/ZaznaczTekst.h"

#include "support/QtPrinters.h"
#include "core/Rozne.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A pay-period date box wired as the payroll-list window wires its boxes.
struct PoleDaty {
    QLineEdit box;
    PoleDaty()
    {
        box.setMaxLength(10);
        QObject::connect(&box, &QLineEdit::textChanged, &box, [this] {
            if (auto p = core::MaskaDaty(box.text()))
                ui::PoprawTekst(box, p->tekst, p->kursor);
        });
    }
};

} // namespace

TEST(ZaznaczTekst, SelectsTheWholeText)
{
    QLineEdit box(QStringLiteral("Kowalski Jan"));
    ui::ZaznaczTekst(box);
    EXPECT_EQ(box.text(), box.selectedText());
}

TEST(ZaznaczDate, SelectsTheTenDateCharacters)
{
    QLineEdit box(QStringLiteral("12/03/2001"));
    ui::ZaznaczDate(box);
    EXPECT_EQ(QStringLiteral("12/03/2001"), box.selectedText());
}

TEST(MaskaDaty, TypedIntoABoxGetsItsZerosAndSlashes)
{
    PoleDaty pole;
    QTest::keyClicks(&pole.box, QStringLiteral("1/"));
    EXPECT_EQ(QStringLiteral("01/"), pole.box.text());
    EXPECT_EQ(3, pole.box.cursorPosition());
    QTest::keyClicks(&pole.box, QStringLiteral("3/2001"));
    EXPECT_EQ(QStringLiteral("01/03/2001"), pole.box.text());
    EXPECT_TRUE(core::SprawdzDate(pole.box.text()));

    pole.box.clear();
    QTest::keyClicks(&pole.box, QStringLiteral("1-"));
    EXPECT_EQ(QString(), pole.box.text());
}
