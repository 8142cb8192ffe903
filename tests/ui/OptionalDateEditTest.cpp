#include "db/Value.h"
#include "support/QtPrinters.h"
#include "ui/OptionalDateEdit.h"
#include "ui/ZegarOkien.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(OptionalDateEdit, NoDateIsNullAndADateRoundTrips)
{
    ui::OptionalDateEdit box;
    EXPECT_FALSE(box.hasDate());
    EXPECT_TRUE(db::Value(box.date()).isNull());
    EXPECT_EQ("dd/MM/yyyy", box.dateEdit()->displayFormat());

    box.setDate(QDate(2002, 3, 5));
    EXPECT_TRUE(box.checkBox()->isChecked());
    EXPECT_EQ(QDate(2002, 3, 5), box.date());
    EXPECT_EQ("05/03/2002", box.dateEdit()->text());

    // A Null field reads as an invalid date: the box is cleared and keeps showing its date.
    box.setDate(db::Value(db::null).toDate());
    EXPECT_FALSE(box.hasDate());
    EXPECT_TRUE(db::Value(box.date()).isNull());
    EXPECT_EQ("05/03/2002", box.dateEdit()->text());
    EXPECT_FALSE(box.dateEdit()->isEnabled());

    box.checkBox()->click(); // ticked by the user: the shown date counts again
    EXPECT_EQ(QDate(2002, 3, 5), box.date());
}

// A box ticked without a date of its own proposes today of the run's clock, not the
// machine's; the clock registered last counts while it lives.
TEST(OptionalDateEdit, ABoxTickedWithoutADateProposesTheRunsToday)
{
    common::Clock zegar;
    zegar.setToday(QDate(2002, 3, 15));
    {
        const ui::ZegarOkien rejestracja(zegar);
        ui::OptionalDateEdit box;
        box.checkBox()->click();
        EXPECT_EQ(QDate(2002, 3, 15), box.date());

        common::Clock inny;
        inny.setToday(QDate(2003, 1, 2));
        {
            const ui::ZegarOkien pozniejszy(inny);
            EXPECT_EQ(QDate(2003, 1, 2), ui::dzisiaj());
        }
        EXPECT_EQ(QDate::currentDate(), ui::dzisiaj()); // the later one ended: none is left
    }
    ui::OptionalDateEdit sam; // no run: the machine's date
    sam.checkBox()->click();
    EXPECT_EQ(QDate::currentDate(), sam.date());
}

// A stored date is shown and given back as it is, in any year Qt's picker holds (no minimum of
// the picker moves 1700 or a mistyped 0202); one the picker cannot hold (before the year 100)
// is kept as set until the date is changed.
TEST(OptionalDateEdit, AStoredDateIsGivenBackAsItWasInAnyYear)
{
    ui::OptionalDateEdit box;
    for (const QDate d : {QDate(202, 3, 14), QDate(1700, 1, 1), QDate(1752, 9, 13), QDate(9032, 2, 14)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        box.setDate(d);
        EXPECT_EQ(d, box.date());
        EXPECT_EQ(d.toString("dd/MM/yyyy"), box.dateEdit()->text());
    }
    const QDate wczesna(50, 6, 1);
    box.setDate(wczesna);
    EXPECT_EQ(wczesna, box.date());
    EXPECT_EQ("01/01/0100", box.dateEdit()->text()); // the picker's earliest
    box.checkBox()->click();
    EXPECT_FALSE(box.date().isValid());
    box.checkBox()->click(); // ticked again: the date set, not the one shown
    EXPECT_EQ(wczesna, box.date());
    box.dateEdit()->setDate(QDate(2002, 3, 5)); // changed: the date shown counts
    EXPECT_EQ(QDate(2002, 3, 5), box.date());
    box.setDate(QDate(2002, 3, 6));
    EXPECT_EQ(QDate(2002, 3, 6), box.date());
}

TEST(OptionalDateEdit, EveryChangeIsSignalled)
{
    ui::OptionalDateEdit box;
    QSignalSpy spy(&box, &ui::OptionalDateEdit::changed);
    box.setDate(QDate(2001, 1, 31));
    EXPECT_GE(spy.count(), 1);
    spy.clear();
    box.dateEdit()->setDate(QDate(2001, 2, 1));
    EXPECT_EQ(1, spy.count());
    box.checkBox()->click();
    EXPECT_EQ(2, spy.count());
}

} // namespace
