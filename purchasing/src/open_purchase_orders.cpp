// Open purchase orders, worked out from the bills linked to them by the
// orders' local ids.
#include "purchasing/open_purchase_orders.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "purchasing/transaction_items_dlg.h"

#include <algorithm>
#include <map>

namespace {

// Quantities the bills took, by product code; the credit lines' (below
// zero) apart from the others, as positive numbers.
struct BilledQuantities {
  std::map<CString, int> charged;
  std::map<CString, int> credited;
};

BilledQuantities QuantitiesOfBills(const CBillArray& bills) {
  BilledQuantities billed;
  for (INT_PTR b = 0; b < bills.GetSize(); ++b) {
    const CLineItemArray& lines = bills[b].m_items;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
      const int quantity = lines[i].GetShortValue(LINE_QUANTITY);
      const CString code = lines[i].GetStringValue(LINE_CODE);
      if (quantity > 0) billed.charged[code] += quantity;
      else if (quantity < 0) billed.credited[code] -= quantity;
    }
  }
  return billed;
}

// What is left of `quantity` (> 0) once `taken` of it is used up; the rest
// of `taken` stays for the next line of the same code.
int TakeFrom(int quantity, int& taken) {
  const int left = quantity - taken;
  taken = left < 0 ? -left : 0;
  return left > 0 ? left : 0;
}

// The order's lines less what the bills took; a line taken whole goes.
void KeepOpenLines(CLineItemArray& items, const CBillArray& bills) {
  BilledQuantities billed = QuantitiesOfBills(bills);
  CLineItemArray open;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    CLineItemRecord line = items[i];
    const CString code = line.GetStringValue(LINE_CODE);
    const int quantity = line.GetShortValue(LINE_QUANTITY);
    int left = 0;
    if (quantity > 0) left = TakeFrom(quantity, billed.charged[code]);
    else if (quantity < 0) left = -TakeFrom(-quantity, billed.credited[code]);
    if (quantity != 0 && left == 0) continue;
    line.SetShortById(LINE_QUANTITY, static_cast<short>(left));
    open.Add(line);
  }
  items.RemoveAll();
  for (INT_PTR i = 0; i < open.GetSize(); ++i) items.Add(open[i]);
}

// An order billed in part whose bills received every line is done with,
// whatever they billed for it: nothing is left to receive.
bool NothingLeftToReceive(CLineItemArray& items, const CBillArray& bills) {
  if (items.GetSize() == 0) return false;
  KeepOpenLines(items, bills);
  return items.GetSize() == 0;
}

// What a bill took of its order. An order holds item lines only, so the
// bill's expense lines (freight, a fee) are its own and take nothing of
// the order: its Amount less them. Its item lines keep what it billed,
// while a sent bill's Amount comes down as payments are taken off it; so
// the larger of the two.
double BilledByBill(const CBillRecord& bill) {
  const double expenses = SumOfExpenseLines(bill.m_expenses);
  return std::max(SumOfItemLines(bill.m_items), bill.GetDoubleValue(BILL_AMOUNT) - expenses);
}

// The order's Total less what its bills took; `bills` receives the bills.
double OpenPartOfOrder(CAppData& app, const CRecord& order, CBillArray& bills) {
  app.m_billTable.LoadByField(bills, BILL_PO_LOCAL_ID, order.GetShortValue(PO_PDAID));
  double billed = 0.0;
  for (INT_PTR b = 0; b < bills.GetSize(); ++b) billed += BilledByBill(bills[b]);
  return OpenAmount(order.GetDoubleValue(PO_TOTAL), billed);
}

}  // namespace

WORD FindOpenPurchaseOrders(CAppData& app, LPCTSTR pszVendor, CPurchaseOrderArray& orders) {
  app.m_purchaseOrderTable.LoadVendorPurchaseOrders(orders, pszVendor);
  const CString vendor(pszVendor);
  for (INT_PTR i = 0; i < orders.GetSize();) {
    CPurchaseOrderRecord& order = orders[i];
    // The table finds vendors without regard to case: two vendors whose
    // names differ only in case each have orders of their own.
    if (order.GetStringValue(PO_VENDOR) != vendor) {
      orders.RemoveAt(i);
      continue;
    }
    CBillArray bills;
    const double open = OpenPartOfOrder(app, order, bills);
    if (bills.GetSize() == 0) {
      ++i;
      continue;
    }
    if (open == 0.0 || NothingLeftToReceive(order.m_items, bills)) {
      orders.RemoveAt(i);
      continue;
    }
    order.SetDoubleById(PO_TOTAL, open);
    ++i;
  }
  return static_cast<WORD>(orders.GetSize());
}

BOOL IsOpenPurchaseOrder(CAppData& app, const CRecord& order) {
  CBillArray bills;
  const double open = OpenPartOfOrder(app, order, bills);
  if (bills.GetSize() == 0) return TRUE;
  if (open == 0.0) return FALSE;
  // The order's lines from their own table: the caller may be walking the
  // order table.
  CLineItemArray items;
  CLineItemTable().LoadLineItems(items, LINE_DOC_ID, order.GetShortValue(PO_PDAID));
  return !NothingLeftToReceive(items, bills);
}
