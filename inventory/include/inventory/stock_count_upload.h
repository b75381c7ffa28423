// The stock count upload: the current location's counts go to the server in
// one request (command 130) as the items' new stock levels; on success the
// location's product table takes them over and its counts are removed.
#pragma once

#include "mfc/cstring.h"

class CAppData;

enum class StockCountUpload {
  NothingToSend,  // every count equals its stock: no request, counts kept
  ItemsMissing,   // nothing to send, and counted items the location's list
                  // lacks (cleared, or gone with a download): counts kept
  NotSent,        // no session, or the server refused: nothing changed
  LocationGone,   // the log-on found the counts' location no longer
                  // listed and moved to another: nothing sent, counts kept
  Sent,
};

// With onlyCounted clear every item of the location goes, an uncounted one
// as 0. The account travels with the request.
StockCountUpload UploadStockCounts(CAppData& app, BOOL bOnlyCounted, const CString& account);

// The location's counts are given up: a batch whose answer was lost is
// never sent again, so the next counts go as a batch of their own.
void ForgetWaitingStockCounts(CAppData& app);
