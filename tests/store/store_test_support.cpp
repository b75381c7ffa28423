/*
 * Reads a database's type, row count and sort orders from the platform rather than through the
 * table classes, so tests can compare both; a database that cannot be opened reads as absent.
 */
#include "store_test_support.h"

#include "wince/handle.h"

DatabaseShape ReadDatabaseShape(LPCTSTR name) {
  DatabaseShape shape;
  CEOID oid = 0;
  HANDLE db = CeOpenDatabase(&oid, const_cast<LPWSTR>(name), 0, 0, NULL);
  if (db == INVALID_HANDLE_VALUE || db == NULL) return shape;
  CloseHandle(db);
  CEOIDINFO info{};
  if (!CeOidGetInfo(oid, &info) || info.wObjType != OBJTYPE_DATABASE) return shape;
  shape.exists = true;
  shape.type = info.infDatabase.dwDbaseType;
  shape.rows = info.infDatabase.wNumRecords;
  for (WORD i = 0; i < info.infDatabase.wNumSortOrder; ++i) shape.sorts.push_back(info.infDatabase.rgSortSpecs[i]);
  return shape;
}
