/*
 * Defines the line-item layout and the document records that own arrays of lines. CRecord::Copy
 * first clears the target, which empties its arrays through ClearExtra, and then calls CopyExtra,
 * which appends the source's lines. The two must cover the same arrays, or a copy would keep old
 * lines.
 */
#include "store/line_items.h"
#include "store/line_net_price.h"

CLineItemRecord::CLineItemRecord() {
  SetKeyField(LINE_DOC_ID, FIELD_SHORT, _T("ID"), _T(""), TRUE);
  AddField(LINE_CODE, FIELD_STRING, _T("Code"), _T("ProductID"), TRUE);
  AddExtraField(LINE_DES, FIELD_STRING, _T("Des"), _T("ProductName"), TRUE);
  AddExtraField(LINE_PRICE, FIELD_DOUBLE, _T("Price"), _T("UnitPrice"), TRUE);
  AddExtraField(LINE_QUANTITY, FIELD_SHORT, _T("Inventory"), _T("Quantity"), TRUE);
  AddExtraField(LINE_RECEIVE, FIELD_SHORT, _T("Receive"), _T("ReceivedQuantity"), TRUE);
  AddExtraField(LINE_TAX, FIELD_STRING, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(LINE_CUSTOMER, FIELD_STRING, _T("Customer"), _T("Customer"), TRUE);
  AddExtraField(LINE_TAX2, FIELD_STRING, _T("Tax2"), _T("TaxCode2"), TRUE);
  AddExtraField(LINE_INCLUDE_VAT, FIELD_BOOL, _T("IncludeVAT"), _T("includeTax"), TRUE);
  AddExtraField(LINE_NET_PRICE, FIELD_DOUBLE, _T("NetPrice"), _T(""), FALSE);
  ClearValues();
}

// Tells whether the stored net price can be used, and sets dNet either way. A zero net counts only
// when the price is zero too: price 10 with net 0 gives FALSE, price 0 with net 0 gives TRUE.
BOOL KeptNetPrice(const CLineItemRecord& line, double& dNet) {
  dNet = line.GetDoubleValue(LINE_NET_PRICE);
  return dNet != 0 || line.GetDoubleValue(LINE_PRICE) == 0;
}

namespace {

// Must not be given one array as both arguments: each Add would raise the size and the loop would
// not end. CRecord::Copy returns early on a self-copy.
void AppendLines(CLineItemArray& target, const CLineItemArray& source) {
  for (INT_PTR i = 0; i < source.GetSize(); ++i) target.Add(source[i]);
}

void FreeLines(CLineItemArray& lines) {
  lines.RemoveAll();
  lines.FreeExtra();
}

}  // namespace

CTxnRecord::CTxnRecord() = default;

CTxnRecord::~CTxnRecord() { FreeLines(m_items); }

CRecord& CTxnRecord::CopyExtra(const CRecord& src) {
  if (const auto* doc = dynamic_cast<const CTxnRecord*>(&src)) AppendLines(m_items, doc->m_items);
  return *this;
}

void CTxnRecord::ClearExtra() { FreeLines(m_items); }

CExpenseTxnRecord::CExpenseTxnRecord() = default;

CExpenseTxnRecord::~CExpenseTxnRecord() {
  FreeLines(m_expenses);
  FreeLines(m_items);
}

CRecord& CExpenseTxnRecord::CopyExtra(const CRecord& src) {
  // A source of another type, even a plain CTxnRecord, adds neither items nor expenses.
  if (const auto* doc = dynamic_cast<const CExpenseTxnRecord*>(&src)) {
    AppendLines(m_items, doc->m_items);
    AppendLines(m_expenses, doc->m_expenses);
  }
  return *this;
}

void CExpenseTxnRecord::ClearExtra() {
  FreeLines(m_items);
  FreeLines(m_expenses);
}
