#pragma once
// One printing of a report: a copy of the layout plus what the printout's start-up sets
// before the rows are laid out (captions by section and item number or by item name, page
// breaks switched on after a section), today's date for "%D" and the folder of the form
// pictures. The stored layout never changes, so the next printing starts from the design
// texts again.
#include "report/Report.h"

#include <QDate>
#include <QString>

namespace report {

class ReportRun {
public:
    explicit ReportRun(const Report& layout) : report_(layout) {}

    const Report& report() const { return report_; }

    // The caption of a label, by section number and item number (both from 1), or by item
    // name (letter case ignored). An unknown address or an item that is not a label throws
    // ReportError.
    ReportRun& setCaption(int section, int item, const QString& text);
    ReportRun& setCaption(const QString& itemName, const QString& text);
    // A page break after a section, by number (from 1) or by name, switched on or off.
    ReportRun& setBreakAfter(int section, bool on);
    ReportRun& setBreakAfter(const QString& sectionName, bool on);

    // Today's long date for "%D"; when not set, the print sequence sets it.
    ReportRun& setToday(QDate today)
    {
        today_ = today;
        return *this;
    }
    QDate today() const { return today_; }
    // Where form pictures are looked for; when not set, the print sequence sets it.
    ReportRun& setPictureFolder(const QString& folder)
    {
        pictureFolder_ = folder;
        return *this;
    }
    const QString& pictureFolder() const { return pictureFolder_; }

private:
    Section& sectionAt(int section);
    Section& sectionNamed(const QString& name);

    Report report_;
    QDate today_;
    QString pictureFolder_;
};

} // namespace report
