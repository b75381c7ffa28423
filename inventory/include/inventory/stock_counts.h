// The stock counts of the stock check table: one row per item and location,
// found by a key made of the item's full name and the location's name.
#pragma once

#include "mfc/cstring.h"
#include "store/layouts_lists.h"

#include <functional>

class CAppData;

// Whether an item's Type is one that holds stock: an inventory part or
// assembly.
BOOL IsInventoryType(const CString& type);

// The count key of an item at the current location: the full name, "_" and
// the location's name. An underscore or backslash inside the full name is
// written as "\-" or "\\", so the first underscore always ends the name and
// no two items or locations share a key.
CString MakeStockCountKey(const CString& fullName);

// The count row of the item at the current location; FALSE when it has none.
BOOL FindStockCount(CAppData& app, const CString& fullName, CStockCheckRecord& row);

// Writes the item's count at the current location (a new row or over the
// one it has).
void StoreStockCount(CAppData& app, const CString& fullName, short count);

// Calls visit(row) for every count row of the current location, in key order.
void ForEachLocationCount(CAppData& app, const std::function<void(const CStockCheckRecord&)>& visit);

// Deletes every count row of the current location: the rows the report and
// the upload take as this location's, whatever the number of locations.
void DeleteLocationCounts(CAppData& app);

// The text a report shows for an item's full name: a sub-item ("Parts:Bolts")
// right after its parent or a sibling shows as its child part after three
// blanks; anything else whole. Only the first ":" divides.
class CCodeIndenter {
 public:
  CString Show(const CString& code);
  void Reset() { m_strParent.Empty(); }

 private:
  CString m_strParent;
};
