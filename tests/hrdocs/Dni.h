#pragma once
// Day flags for the calendar months of the personnel printouts' tests: exactly the days
// `wolne` off (1), every other day of the month working (0), weekends included.
#include <QDate>
#include <initializer_list>
#include <map>

namespace testkadry {

inline std::map<int, int> tylko(int rok, int mies, std::initializer_list<int> wolne)
{
    std::map<int, int> flagi;
    for (int d = 1; d <= QDate(rok, mies, 1).daysInMonth(); ++d)
        flagi[d] = 0;
    for (int d : wolne)
        flagi[d] = 1;
    return flagi;
}

} // namespace testkadry
