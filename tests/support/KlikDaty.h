#pragma once
// A clerk's mouse click into one section of a shown date picker: the event loop has run
// before it, as before a real click, and the click lands between the section's first two
// digits, wherever the picker's format puts the section. The click selects the section.
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

inline void kliknijSekcje(QDateEdit& data, QDateTimeEdit::Section sekcja)
{
    const char* wzor = sekcja == QDateTimeEdit::DaySection     ? "dd"
                       : sekcja == QDateTimeEdit::MonthSection ? "MM"
                                                               : "yyyy";
    const int od = int(data.displayFormat().indexOf(QLatin1String(wzor)));
    ASSERT_GE(od, 0) << data.displayFormat().toStdString();
    QLineEdit& tekst = *data.findChild<QLineEdit*>();
    QPoint punkt;
    {
        const QSignalBlocker cicho(&tekst); // the caret moved only to find where that place is shown
        const int kursor = tekst.cursorPosition();
        tekst.setCursorPosition(od + 1);
        punkt = {tekst.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), tekst.height() / 2};
        tekst.setCursorPosition(kursor);
    }
    QCoreApplication::processEvents();
    QTest::mouseClick(&tekst, Qt::LeftButton, Qt::NoModifier, punkt);
    QCoreApplication::processEvents();
    EXPECT_EQ(data.sectionText(sekcja), tekst.selectedText());
}

} // namespace testsupport
