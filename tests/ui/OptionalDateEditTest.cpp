#include "db/Value.h"
#include "support/QtPrinters.h"
#include "ui/OptionalDateEdit.h"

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
