#pragma once
// The printing of the tax forms' pages, shared by PIT-4, PIT-11, PIT-40 and PIT-8B.
//
// A page is one layout: a single detail section as large as the page's picture area,
// centred on A4 (left margin (11906 − width) / 2, top margin (16838 − height) / 2), a
// background picture item `Image1` over the whole area and one field per box of the form,
// named "txt" + the column it prints, placed in twips from the area's top-left corner,
// Arial bold. The picture is a file of the print services' picture folder ("Formularze"
// in the application folder), named as the page says ("PIT4_1" with any extension Qt
// reads); none ships with the program. With the picture the fields print over it; without
// it the page gets a plain frame round the area and the fields at the same places, so that
// a pre-printed form receives them in its boxes.
//
// Printing a form asks for each page by its own question; No skips that page only. Each
// page reads the stored form afresh through the form's data command and follows print
// group 651 (tax forms): off, a modal preview; on, "Czy na pewno drukować ?" and page 1
// printed directly.
//
//     const tax::OpisStrony strona{.nazwa = "dtrPIT4", .tytul = "PIT-4 (strona 1)",
//         .obszar = {10370, 14930}, .obraz = "PIT4_1", .pola = {{"NIP", 158, 170, 3777}, ...}};
//     tax::DrukujStrony(ctx, "PIT4", {sql, {rok, mies, nr}},
//                       {{"Czy drukować pierwszą stronę PIT-4 ?", &dtrPIT4()}, ...});
#include "core/ReportData.h"
#include "report/Report.h"

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace core {
struct AppContext;
}

namespace tax {

// One box of a form page.
struct PoleStrony {
    QString pole; // the column it prints; the item is "txt" + pole
    int x = 0;    // twips from the picture area's left edge
    int y = 0;    // twips from its top edge
    int szer = 0;
    report::Align wyrownanie = report::Align::Left;
    QString maska;        // the display format, "" for none
    int wys = 240;        // twips; taller boxes wrap their text and cut it at the bottom
    double rozmiar = 9.0; // points, bold
};

struct OpisStrony {
    QString nazwa; // the layout's name, "dtrPIT4"
    QString tytul; // the preview's caption
    QSize obszar;  // the picture area in twips
    QString obraz; // the picture's file name without extension, "PIT4_1"
    std::vector<PoleStrony> pola;
};

// The layout of one page; validated (ReportError for a box outside the area).
report::Report UkladStrony(const OpisStrony& opis);

struct StronaWydruku {
    QString pytanie; // "Czy drukować pierwszą stronę PIT-4 ?"
    const report::Report* uklad = nullptr;
};

// Asks for each page in turn and prints the pages wanted over the rows of data command
// `polecenie` with the text `tekst` (nullopt: the command's stored text); the command's
// recordset is closed afterwards. A database failure is reported through the dialog layer's
// error boundary and ends the printing. `wPliku`, where given, asks the file for the record
// printed once a page's questions are answered, just before it is laid out: false (a record
// another desk removed meanwhile, told by it) prints nothing more and asks no more pages.
void DrukujStrony(core::AppContext& ctx, const QString& polecenie, const std::optional<core::CommandText>& tekst,
                  const std::vector<StronaWydruku>& strony, const std::function<bool()>& wPliku = {});

// DrukujStrony of a yearly form over this desk's own working record, the table of the data
// command's name `polecenie` (PIT11, PIT40, PIT8B), made first where the desk lacks it
// (PrzygotujRoboczy): a failure is reported as above and asks nothing.
void DrukujRoboczy(core::AppContext& ctx, const QString& polecenie, const std::vector<StronaWydruku>& strony);

} // namespace tax
