// Where the profile notes a location's stock count batch that was sent and
// whose answer was lost: the batch goes again under the same id.
#pragma once

#include "mfc/cstring.h"

inline constexpr TCHAR kStockCountBatchSection[] = u"upload";

// The entry of the location's batch; an empty name is the one location.
inline CString StockCountBatchEntry(const CString& company) { return CString(u"StockCountSent") + company; }
