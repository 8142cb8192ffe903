#pragma once
// Laying out: a run of a report (layout copy with its captions and breaks) and its data turn
// into pages of primitives in absolute twips. The rules of the printouts:
//  - the body is the page between the margins; the page header stands at the body's top of
//    every page (on page 1 under the report header), the page footer ends at its bottom;
//  - bands in order: report header; per parent row group header, one detail per child row,
//    group footer (flat rows: one detail per row); report footer;
//  - a band is never split: when it does not fit above the page footer it opens the next
//    page; a group header moves on with its first band when that one does not fit either;
//  - a break before or after a section asks for a new page, honoured by the next band higher
//    than 0 on a page that already holds a band, and dropped when nothing follows, so there
//    is never a blank first or last page;
//  - a band taller than the space of a fresh page gets a page of its own, is cut at the
//    page footer and leaves a warning in the pages;
//  - "%p" shows the page a text lands on, "%D" the run's today as a long date;
//  - fields of report and page sections read the current row: the first row in the report
//    header, the row of the band that opens the page in the page header, the row of the last
//    band on the page in the page footer, the last row in the report footer (none: empty);
//  - a sum in a group header or footer adds the group's child rows (a parent column: the
//    parent's own value), elsewhere all rows of its column's level; money exactly, nulls
//    skipped, no rows give 0. Group sections look a column up among the child columns first,
//    other sections among the parent columns first;
//  - with no rows, the report and page sections still print; a one-row document
//    (Report::printsWithoutRows) then prints its detail once with empty fields;
//  - a form picture (a background image) is read here: present, it is painted first under
//    the band's other items; missing, a thin frame stands in its place; the fields print at
//    the same twips either way. A missing decorative picture prints nothing.
// Text: a box tall enough for several lines wraps at blanks and drops lines that do not fit
// (the last kept line is marked "clipped"); an item kept whole (Item::wholeText) breaks a
// word wider than the box inside it and fills its lines to the width when the blanks alone
// would need more lines than the box has. A one-line text wider than its box is kept whole
// and marked "overflow". There is always at least one page.
//
// Throws ReportError for a layout fault (report/Report.h validate(), an unknown column, a sum
// over a text column, group sections over flat rows).
#include "report/DataSet.h"
#include "report/Pages.h"
#include "report/ReportRun.h"

#include <functional>

namespace report {

PageSet layOut(const ReportRun& run, const DataSet& data);
// The same laying out handing each page over as soon as it is complete (numbered from 1)
// instead of keeping it, so a long printout never holds all its pages: the PageSet returned
// holds the caption, the size and the warnings, and no pages.
PageSet layOut(const ReportRun& run, const DataSet& data, const std::function<void(Page&& page, int number)>& handOver);
// A run's caption, name and page size, without pages (a print job begun before laying out).
PageSet frameOf(const ReportRun& run);

} // namespace report
