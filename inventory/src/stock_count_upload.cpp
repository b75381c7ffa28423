// The stock count upload, sent at once through the call executor.
#include "inventory/stock_count_upload.h"

#include "app/appdata.h"
#include "app/server_commands.h"
#include "app/settings_store.h"
#include "app/stock_count_batch.h"
#include "app/table_walk.h"
#include "inventory/stock_counts.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/server_call.h"

#include <vector>

namespace {

CStockCheckRecord UploadLine(const CString& fullName, short quantity, const CString& account) {
  CStockCheckRecord line;
  line.ClearValues();
  line.SetStringById(STOCKCHECK_CODE, fullName);
  line.SetShortById(STOCKCHECK_INVENTORY, quantity);
  line.SetStringById(STOCKCHECK_ACCOUNT, account);
  line.m_bValid = TRUE;
  return line;
}

// Every count of an item that holds stock. A count equal to the recorded
// stock goes too: that stock is the last download's, and the server's may
// have moved since (another handheld's sale or count), while what was
// counted is the stock now.
std::vector<CStockCheckRecord> CollectCounted(CAppData& app) {
  std::vector<CStockCheckRecord> lines;
  ForEachLocationCount(app, [&](const CStockCheckRecord& row) {
    const CProductRecord item = app.FindCompanyProduct(row.GetStringValue(STOCKCHECK_CODE), TRUE);
    // A service or other item without stock has none on the server either.
    if (!item.m_bValid || !IsInventoryType(item.GetStringValue(PRODUCT_TYPE))) return;
    lines.push_back(UploadLine(row.GetStringValue(STOCKCHECK_CODE), row.GetShortValue(STOCKCHECK_INVENTORY),
                               item.GetStringValue(PRODUCT_ACCOUNT)));
  });
  return lines;
}

// Every counted inventory item of the location, as above, and every one not
// counted whose stock is not 0 already, as 0.
std::vector<CStockCheckRecord> CollectAllItems(CAppData& app) {
  std::vector<CStockCheckRecord> lines;
  ForEachInKeyOrder(*app.GetCurrentProductTable(), LIST_FULLNAME, [&](const CRecord& item, DWORD) {
    if (!IsInventoryType(item.GetStringValue(PRODUCT_TYPE))) return;
    const CString name = item.GetStringValue(LIST_FULLNAME);
    const short stock = item.GetShortValue(PRODUCT_INVENTORY);
    CStockCheckRecord row;
    const BOOL counted = FindStockCount(app, name, row);
    if (!counted && stock == 0) return;
    lines.push_back(UploadLine(counted ? row.GetStringValue(STOCKCHECK_CODE) : name,
                               counted ? row.GetShortValue(STOCKCHECK_INVENTORY) : 0,
                               item.GetStringValue(PRODUCT_ACCOUNT)));
  });
  return lines;
}

// The location's product table takes over the quantities the server accepted.
void ApplyToProducts(CAppData& app, const std::vector<CStockCheckRecord>& lines) {
  CProductTable* table = app.GetCurrentProductTable();
  for (const CStockCheckRecord& line : lines) {
    CProductRecord item = app.FindCompanyProduct(line.GetStringValue(STOCKCHECK_CODE), TRUE);
    const short count = line.GetShortValue(STOCKCHECK_INVENTORY);
    if (!item.m_bValid || item.GetShortValue(PRODUCT_INVENTORY) == count) continue;
    item.SetShortById(PRODUCT_INVENTORY, count);
    table->SaveRecord(&item);
  }
}

// A count batch whose answer was lost may stand on the server already. It
// goes again under the same id, so that the server knows it and applies it
// once: the stock counted must not undo what another handheld moved since.
CString BatchEntry(CAppData& app) { return StockCountBatchEntry(app.m_strCurrentCompany); }

int WaitingBatch(CAppData& app) { return CSettingsStore::GetInt(kStockCountBatchSection, BatchEntry(app), 0); }

// Whether a count of the location names an item its list does not hold.
bool AnyCountWithoutItem(CAppData& app) {
  bool missing = false;
  ForEachLocationCount(app, [&](const CStockCheckRecord& row) {
    if (!missing) missing = !app.FindCompanyProduct(row.GetStringValue(STOCKCHECK_CODE), TRUE).m_bValid;
  });
  return missing;
}

}  // namespace

StockCountUpload UploadStockCounts(CAppData& app, BOOL bOnlyCounted, const CString& account) {
  const std::vector<CStockCheckRecord> lines = bOnlyCounted ? CollectCounted(app) : CollectAllItems(app);
  if (lines.empty()) {
    // Counts that wait for their items keep a batch still waiting too.
    if (AnyCountWithoutItem(app)) return StockCountUpload::ItemsMissing;
    // Nothing left for a batch still waiting to match: its counts are the stock.
    ForgetWaitingStockCounts(app);
    return StockCountUpload::NothingToSend;
  }
  // A log-on may find the location no longer listed and move the handheld
  // to another: the counts were taken here and are not that one's stock.
  // (With no location named yet, the log-on only names the one there is.)
  const CString location = app.m_strCurrentCompany;
  if (!EnsureLoggedOn(app, FALSE)) return StockCountUpload::NotSent;
  if (!location.IsEmpty() && app.m_strCurrentCompany != location) return StockCountUpload::LocationGone;
  const int waiting = WaitingBatch(app);
  const int batch = waiting != 0 ? waiting : app.NextTransactionId();
  // Noted before the request leaves; a count that cannot be noted is not sent.
  if (waiting == 0 && !CSettingsStore::WriteInt(kStockCountBatchSection, BatchEntry(app), batch)) return StockCountUpload::NotSent;

  CServerCall call;
  call.ResetReply();
  call.request.Reset();
  call.request.command = CMD_STOCK_ADJUSTMENT;
  call.request.companyName = app.m_strCurrentCompany;
  call.request.intPara1 = batch;
  call.request.confPara1.Add(u"Account", account);
  // The quantities are the new stock levels, not changes.
  call.request.confPara1.Add(u"absvalue", u"1");
  for (const CStockCheckRecord& line : lines) {
    CNameValueList list;
    RecordToNameValues(&line, &list);
    call.request.confsPara1.Add(list);
  }
  const BOOL sent = ExecuteCall(app, call, FALSE);
  // An answer settles the batch, and so does a first request that never left.
  if (call.reached || (!call.requestLeft && waiting == 0)) ForgetWaitingStockCounts(app);
  if (!sent) return StockCountUpload::NotSent;

  ApplyToProducts(app, lines);
  DeleteLocationCounts(app);
  return StockCountUpload::Sent;
}

void ForgetWaitingStockCounts(CAppData& app) { CSettingsStore::DeleteEntry(kStockCountBatchSection, BatchEntry(app)); }
