#pragma once
// The engine's own test layouts and data, and the helpers of the report tests: the texts of
// a page, comparison of a page dump with a checked-in file under expected/ (set
// MORWIK_UPDATE_EXPECTED=1 to rewrite the files after a deliberate change) and the text of
// a PDF file as pdftotext reads it.
#include "report/DataSet.h"
#include "report/Pages.h"
#include "report/Report.h"

#include <QPointF>
#include <QString>
#include <QStringList>

namespace testreport {

// Section numbers of payList(): 1 RH, 2 PH, 3 GH, 4 Detail, 5 GF, 6 PF, 7 RF.
// A payroll-like list: per employee (parent) a header with the computed column Expr1002 and
// the gross amount, one detail per pay item (child), a footer with the group's sum; the
// report footer sums the gross amounts; "Strona %p" in the page footer.
report::Report payList();
// Parent columns PRC_ID, LISTA, Expr1002, BRUTTO; child columns PRC_ID, LISTA, NAZWA, WART.
std::vector<report::Column> payParentColumns();
std::vector<report::Column> payChildColumns();
// Two employees of three pay items each.
report::DataSet twoEmployees();

// A flat list: report header, page header, a 1000-twip detail of column NR, page footer
// "Strona %p", report footer.
report::Report flatList();
report::DataSet numberedRows(int count);

// Compares a dump with expected/<name>; reports the first differing line.
void expectDumpFile(const QString& dump, const QString& name);

// The text pdftotext reads from a PDF, with U+00A0 turned into blanks and runs of blanks
// into one; and the page count pdfinfo reports.
QString pdfText(const QString& path);
int pdfPageCount(const QString& path);
// The top-left corner, in points, of the first word of page 1 that equals `word`.
QPointF pdfWordPosition(const QString& path, const QString& word);

} // namespace testreport
