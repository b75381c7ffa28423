// Open purchase orders, worked out from the bills linked to them by the
// orders' local ids.
#include "purchasing/open_purchase_orders.h"

#include "app/appdata.h"

#include <map>

namespace {

// Quantities the bills took, by product code.
std::map<CString, int> BilledQuantities(const CBillArray& bills) {
  std::map<CString, int> billed;
  for (INT_PTR b = 0; b < bills.GetSize(); ++b) {
    const CLineItemArray& lines = bills[b].m_items;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
      billed[lines[i].GetStringValue(LINE_CODE)] += lines[i].GetShortValue(LINE_QUANTITY);
  }
  return billed;
}

// The order's lines less what the bills took; a line taken whole goes.
void KeepOpenLines(CPurchaseOrderRecord& order, const CBillArray& bills) {
  std::map<CString, int> billed = BilledQuantities(bills);
  CLineItemArray open;
  for (INT_PTR i = 0; i < order.m_items.GetSize(); ++i) {
    CLineItemRecord line = order.m_items[i];
    int& taken = billed[line.GetStringValue(LINE_CODE)];
    const int quantity = line.GetShortValue(LINE_QUANTITY);
    const int left = quantity - taken;
    taken = left < 0 ? -left : 0;
    if (left <= 0) continue;
    line.SetShortById(LINE_QUANTITY, static_cast<short>(left));
    open.Add(line);
  }
  order.m_items.RemoveAll();
  for (INT_PTR i = 0; i < open.GetSize(); ++i) order.m_items.Add(open[i]);
}

}  // namespace

WORD FindOpenPurchaseOrders(CAppData& app, LPCTSTR pszVendor, CPurchaseOrderArray& orders) {
  app.m_purchaseOrderTable.LoadVendorPurchaseOrders(orders, pszVendor);
  for (INT_PTR i = 0; i < orders.GetSize();) {
    CPurchaseOrderRecord& order = orders[i];
    CBillArray bills;
    if (app.m_billTable.LoadByField(bills, BILL_PO_LOCAL_ID, order.GetShortValue(PO_PDAID)) == 0) {
      ++i;
      continue;
    }
    double billed = 0.0;
    for (INT_PTR b = 0; b < bills.GetSize(); ++b) billed += bills[b].GetDoubleValue(BILL_AMOUNT);
    const double total = order.GetDoubleValue(PO_TOTAL);
    if (total <= billed) {
      orders.RemoveAt(i);
      continue;
    }
    order.SetDoubleById(PO_TOTAL, total - billed);
    KeepOpenLines(order, bills);
    ++i;
  }
  return static_cast<WORD>(orders.GetSize());
}
