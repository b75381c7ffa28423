// Internal: positions in a sort order. SQLite's index trees keep no counts,
// so the row at a position (or a row's position) costs time in proportion to
// the position there. An order sought by position gets an order-statistic
// tree of its keys, kept in step with this process's writes and built again
// when another process has written the store since.
#pragma once

#include <cstdint>
#include <string>

#include "../objectstore/store.h"

namespace wince::dbase::positions {

// The key of the row at a position of the order (0: the first); false past
// the end or when the store cannot be read.
bool KeyAt(objectstore::StoreAccess& access, int64_t db, int column, int64_t position, std::string& key);
// The number of rows of the order whose keys are below this key, or at most it.
int64_t CountBelow(objectstore::StoreAccess& access, int64_t db, int column, const std::string& key);
int64_t CountUpTo(objectstore::StoreAccess& access, int64_t db, int column, const std::string& key);
int64_t Count(objectstore::StoreAccess& access, int64_t db, int column);

// After a committed write of one row: its keys before (null: added) and after
// (null: deleted), one per key column.
void NoteRow(objectstore::StoreAccess& access, int64_t db, const std::string* old_keys,
             const std::string* new_keys, int columns);
// The rows of a database changed wholesale (deleted, re-keyed).
void Forget(int64_t db);

}  // namespace wince::dbase::positions
