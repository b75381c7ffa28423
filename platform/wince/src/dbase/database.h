// Internal: what the database calls share: the stored description of a
// database, the open-database handle with its current row, and the object
// ids (databases have the high bit set, rows are the row numbers).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../objectstore/store.h"
#include "props.h"
#include "wince/dbase.h"
#include "wince/handle.h"

namespace wince::dbase {

constexpr CEOID kDatabaseOidBit = 0x80000000u;
inline CEOID DatabaseOid(int64_t id) { return kDatabaseOidBit | static_cast<CEOID>(id); }
inline bool IsDatabaseOid(CEOID oid) { return (oid & kDatabaseOidBit) && oid != kDatabaseOidBit; }
inline int64_t DatabaseId(CEOID oid) { return oid & ~kDatabaseOidBit; }

struct DatabaseInfo {
  int64_t id = 0;
  std::u16string name;
  DWORD type = 0;
  DWORD flags = 0;
  int64_t modified = 0;
  int64_t num_records = 0;
  int64_t size = 0;
  WORD num_sorts = 0;
  SORTORDERSPEC sorts[CEDB_MAXSORTORDER] = {};
};

bool LoadDatabase(objectstore::StoreAccess& access, int64_t id, DatabaseInfo& info);
// By name, compared without regard to case. False: no such database (the
// last-error code is set only when the store itself failed).
bool FindDatabase(objectstore::StoreAccess& access, const std::u16string& name, DatabaseInfo& info);
// The null GUID and the system GUID name the object store; anything else fails.
bool CheckVolume(const CEGUID* guid);

// Open databases per database id of this store opening, so that changing the
// sort orders of an open database can be refused.
void NoteOpened(uint64_t generation, int64_t id, int delta);
bool IsOpen(uint64_t generation, int64_t id);

// A row seen through a sort order: its object id, its key in that order and,
// when fetched with it, its stored properties: all of them, or (projection
// not 0) only those of the handle's named reads of that number, measured
// for that read as it was fetched.
struct RowRef {
  int64_t oid = 0;
  std::string key;
  std::string props;
  bool has_props = false;
  uint64_t projection = 0;
  std::vector<size_t> read_at;  // a projection's places of the named values in props
  DWORD read_size = 0;          // and the read buffer they take
};

// Rows trade contents, buffers and all, as a walk moves on.
inline void swap(RowRef& a, RowRef& b) noexcept {
  std::swap(a.oid, b.oid);
  a.key.swap(b.key);
  a.props.swap(b.props);
  std::swap(a.has_props, b.has_props);
  std::swap(a.projection, b.projection);
  a.read_at.swap(b.read_at);
  std::swap(a.read_size, b.read_size);
}

class DatabaseHandle final : public KernelObject {
 public:
  DatabaseHandle(uint64_t generation, const DatabaseInfo& info, int column, bool sorted, DWORD flags);
  ~DatabaseHandle() override;

  uint64_t generation;
  int64_t db;
  std::u16string name;  // for the trace
  WORD num_sorts;
  SORTORDERSPEC sorts[CEDB_MAXSORTORDER];
  int column;     // the key column walked (k0..k3)
  bool sorted;    // false: opened without sort order (walks the first order)
  DWORD flags;

  enum class Position { kStart, kRow, kEnd };
  Position position = Position::kStart;  // kStart: the first row, once there is one
  RowRef current;                         // valid at kRow; the row may have been deleted since
  int64_t index = -1;                     // position of the current row, -1 when not known
  uint64_t index_serial = 0;              // write serial at which index was right
  uint64_t props_serial = 0;              // write serial at which current.props was fetched

  std::vector<RowRef> ahead;  // rows after the current one, fetched in one go by a walk
  size_t ahead_next = 0;
  uint64_t ahead_serial = 0;
  unsigned walk_run = 0;  // consecutive steps forward, to size the next fetch

  // The values the last read asked for by name, numbered anew each time
  // they change (0: the last read asked for every value). A walk fetches
  // only these of the rows ahead.
  std::vector<CEPROPID> named;
  uint64_t projection = 0;
  uint64_t projections_made = 0;
  std::vector<size_t> read_at;  // a read's places of its named values, kept for the next read
  RowShape shape;               // of the last row a walk projected, for these named values
};

}  // namespace wince::dbase
