#pragma once
// What every recordset of the process counts of its own work, for the tests of what a step
// costs (counted, not timed).

namespace db {

// How many times a recordset copied a row's values whole for a change, since the process
// started: a change of a row as read copies none (it is kept beside the row in the store,
// field by field); a row whose values are its own (added, or read again whole after a
// refusal) copies them once as its values as read.
long long rowCopiesForChanges();

// How many blocks of memory the recordsets took from the system for their rows' changes
// and the undo records' copies of them, since the process started: the changes of
// thousands of rows take a few blocks, and the changes and undo records of a later pass
// over the same rows take the memory given back by the earlier ones.
long long changeRecordChunks();

} // namespace db
