#pragma once
// The income table of the yearly forms' windows (PIT-11, PIT-40): a frame "Dochody oraz
// pobrane zaliczki" with the columns "Źródła przychodów", "Przychód", "Koszty uz.
// przych.", "Dochód", "Zaliczka" and one line per label. Line 0 is row 1, line 1 its
// second line 1a (revenue and costs only), each later line one row, the last "Razem".
// The boxes are named as control arrays ("txtPrzychod_3"): revenue by line, income and
// advance by row (line 0 and lines 2.. as 0, 1, ...), costs by the index `kosztLinii`
// gives a line (-1: no cost box).
#include <QString>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace tax {

struct TabelaDochodow {
    std::vector<QLineEdit*> przychod, koszt, dochod, zaliczka;
};

TabelaDochodow ZbudujTabeleDochodow(QWidget& strona, const std::vector<const char*>& wiersze,
                                    const std::function<int(int)>& kosztLinii);

// The label a box of the table goes by: its column's header and its line's caption
// ("Przychód (3. Emerytury - renty krajowe)"; the second line of row 1 by row 1's caption and
// "1a").
QString EtykietaKomorki(const QLineEdit* box);

} // namespace tax
