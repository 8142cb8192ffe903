#pragma once
// The work certificate ("Świadectwo pracy"): a two-page form on which the program fills the
// employer's data, the town and the employee's names, birth date and occupation, read by
// the employee's number; every other item stays as printed text, dots and writing lines
// to be completed by hand.
#include <QString>
#include <utility>
#include <vector>

namespace config {
struct Stale;
}
namespace db {
class Database;
}

namespace hrdocs {

// The captions of page 1 by label name. Names and address parts are joined with one
// blank, a part without value counting as ""; the birth date in the long form, "" when
// there is none.
std::vector<std::pair<QString, QString>> EtykietySwiadectwa(db::Database& db, const config::Stale& stale, int prcId);

// The caption of page 2: the days of item 4.5), left to be written by hand.
std::vector<std::pair<QString, QString>> EtykietySwiadectwa2();

} // namespace hrdocs
