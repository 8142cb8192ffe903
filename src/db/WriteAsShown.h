#pragma once
// The one rule of a save over what a window showed: a value left as shown (equal to what a
// save of the boxes as shown would write) is no change of the clerk's and is written only
// where the file still holds what was read (Write::IfStillAsRead, another desk's value there
// kept, and never the cause of a refusal but where it alone tells the row from another: see
// db/CheckedWrite.h); any other value is his, checked.
#include "db/Recordset.h"

namespace db {

inline Write writeAsShown(bool leftAsShown) { return leftAsShown ? Write::IfStillAsRead : Write::Checked; }

// The same for `value` against the value shown (none noted: the clerk's).
template <class T>
Write writeAsShown(const T* shown, const T& value)
{
    return writeAsShown(shown && *shown == value);
}

} // namespace db
