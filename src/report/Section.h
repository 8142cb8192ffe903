#pragma once
// A band of a report: its kind, its name as the layout calls it (`ListaPlac_Header`,
// `Command1_Detail`), its height in twips (0 allowed: such a band prints nothing but its
// page breaks still count), fixed page breaks before and after it, and its items in the
// order the layout lists them (item numbers count from 1 in that order).
#include "report/Item.h"

#include <QString>
#include <vector>

namespace report {

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Section {
    SectionKind kind = SectionKind::Detail;
    QString name;
    int height = 0;           // twips
    bool breakBefore = false; // a new page before this band
    bool breakAfter = false;  // a new page after this band
    std::vector<Item> items;

    Section& add(Item item)
    {
        items.push_back(std::move(item));
        return *this;
    }
};

} // namespace report
