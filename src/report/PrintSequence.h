#pragma once
// The one print sequence every printout follows. Each printout belongs to a print group whose
// setting says whether it prints without a preview: transfer orders (setting 650), tax forms
// (651), every other printout (652). The caller reads the setting and passes its flag.
//  1. Without preview, the confirmation ("Czy na pewno drukować ?" unless the printout asks
//     its own) is asked once for all layouts of the printout; on No nothing is laid out,
//     no start-up question is asked and nothing prints.
//  2. Per layout: its start-up makes the run (captions, its own questions, page breaks);
//  3. its rows are read and laid out;
//  4. the pages are previewed (modal, through the dialog layer) or printed directly on the
//     default printer, the range the printout asks for (by default page 1 of transfer orders
//     and tax forms, all pages of the rest), each page handed to the printer as soon as it is
//     laid out (PrinterAccess::startJob). With no printer on the machine the user is told
//     and may save the pages as a PDF file instead.
// A failure to read the rows (db::DataError, e.g. a month table that does not exist) or a
// fault of the layout (ReportError) is shown in a message and the printout is abandoned.
#include "report/DataSet.h"
#include "report/Pages.h"
#include "report/ReportRun.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace ui {
class Dialogs;
}

namespace report {

class PrinterAccess;

enum class PrintGroup { Transfers, TaxForms, Others };
// The print-without-preview setting of a group: 650, 651, 652.
int settingOf(PrintGroup group);

inline const QString ConfirmPrint = QStringLiteral("Czy na pewno drukować ?");

struct Printout {
    // Makes the run of the layout (a copy with its captions and breaks); may ask the user its
    // own questions. nullopt abandons the printout.
    std::function<std::optional<ReportRun>()> startUp;
    // Reads the rows; throws db::DataError when the data cannot be read.
    std::function<DataSet()> rows;
    // The pages a direct print prints; nullopt: the group's default.
    std::optional<PageRange> directRange;
};

struct PrintServices {
    ui::Dialogs& dialogs;
    PrinterAccess& printer;
    QDate today;           // for "%D" in the layouts
    QString pictureFolder; // the form pictures
};

enum class PrintResult {
    Previewed, // every layout was shown in the preview
    Printed,   // every layout was handed to the printer (or saved as a PDF instead)
    Declined,  // No to the confirmation
    Abandoned, // a start-up was abandoned, or no printer and no PDF wanted
    Failed     // the rows could not be read or the layout is faulty; a message was shown
};

// `confirmation` empty: the printout asked its own question before (no confirmation here).
PrintResult printOut(PrintServices& services, PrintGroup group, bool withoutPreview,
                     const std::vector<Printout>& layouts, const QString& confirmation = ConfirmPrint);

// Prints laid-out pages directly (step 4 without preview), telling the user when there is
// no printer and offering a PDF file instead. False when nothing was printed or saved.
bool printDirect(PrintServices& services, const PageSet& pages, PageRange range);

} // namespace report
