// Sale line entry on the invoice screen: a product typed by its code or
// chosen in the search, edits of the desc, qty, price and tax cells, tax
// items refused, and on back ends that carry tax per line the line's tax
// shown and added into its price.
#include "app/appdata.h"
#include "app/dialogs/search_dlg.h"
#include "app/line_entry.h"
#include "app/line_net_price.h"
#include "app/open_amount.h"
#include "app/typed_number.h"
#include "sales/invoice_dlg.h"
#include "store/line_net_price.h"

namespace {

// The tax line of a line's tax: to the cent as its amount takes it, a half
// cent away from zero (4 x 12.50 at 8.25 % is 4.13 of a line of 54.13).
CString LineTaxText(double dTax, double dRate) {
  CString text;
  text.Format(u"Tax: %s(%.2f%%)", static_cast<LPCTSTR>(AmountText(dTax)), dRate);
  return text;
}

// The status line of a line taken: its name and its price to the cent as
// the price cell shows it (0.125 is 0.13 in both).
CString LineStatusText(const CString& name, double price) {
  CString text;
  text.Format(u"%s %s", static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(AmountText(price)));
  return text;
}

}  // namespace

CString GetNinthPropText(const CRecord& record) {
  return record.GetStringValue(LINE_TAX);
}

int FindByFullName(CTable& table, CRecord* pRecord, LPCTSTR pszText, BOOL bExact) {
  return table.FindByString(pRecord, LIST_FULLNAME, pszText, bExact);
}

void CInvoiceDlg::ShowLineTax(const CLineItemRecord& line) {
  m_strTaxLine.Empty();
  if (!line.GetBoolValue(LINE_INCLUDE_VAT)) {
    const CTaxCodeRecord code = ActiveTaxCode(*GetAppData(), line.GetStringValue(LINE_TAX));
    if (code.m_bValid) {
      const double rate = code.GetDoubleValue(TAXCODE_RATE);
      const double tax = line.GetShortValue(LINE_QUANTITY) * line.GetDoubleValue(LINE_PRICE) * rate * 0.01;
      m_strTaxLine = LineTaxText(tax, rate);
    }
  }
  if (CWnd* taxLine = GetDlgItem(kTaxLine)) taxLine->SetWindowText(m_strTaxLine);
}

CProductRecord CInvoiceDlg::ProductFromCells(int nRow) {
  CProductRecord product;
  product.SetStringById(LIST_FULLNAME, m_grid.GetItemText(nRow, kColName));
  product.SetStringById(PRODUCT_DES, m_grid.GetItemText(nRow, kColDesc));
  product.SetValueFromTextById(PRODUCT_INVENTORY, m_grid.GetItemText(nRow, kColQty));
  product.SetValueFromTextById(PRODUCT_PRICE, m_grid.GetItemText(nRow, kColPrice));
  product.SetStringById(PRODUCT_TAX, m_grid.GetItemText(nRow, kColTax));
  product.m_bValid = TRUE;
  return product;
}

void CInvoiceDlg::OnEnter() { m_keypad.EnterFocusedCell(); }

// The keys that go on with the cell being edited: the digits, the point and
// Clear change its text, Delete takes its line away.
BOOL CInvoiceDlg::IsCellKey(HWND hWnd) const {
  if (hWnd == nullptr || ::GetParent(hWnd) != m_hWnd) return FALSE;
  const int id = ::GetDlgCtrlID(hWnd);
  return (id >= IDC_INVOICE_KEY1 && id <= IDC_INVOICE_POINT) || id == kClear || id == kDelete;
}

void CInvoiceDlg::OnGridEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult) {
  m_keypad.OnEndEdit(*reinterpret_cast<const GV_DISPINFO*>(pNotifyStruct), IsCellKey(::GetFocus()), pResult);
}

BOOL CInvoiceDlg::ComputeLine(int nRow, int nCol) {
  if (nRow < 1 || nRow >= m_grid.GetRowCount()) return TRUE;
  CAppData* app = GetAppData();
  const BOOL quickBook = app->IsQuickBookBackEnd();
  CString text;

  if (nCol == kColName) {
    const CString code = m_grid.GetItemText(nRow, kColName);
    // An empty code could be answered by a cached edit of another line.
    if (code.IsEmpty()) return TRUE;
    const CDiscountInfoRecord info = app->GetDiscount(code);
    if (!info.m_bValid || !info.m_product.m_bValid) return TRUE;
    CLineItemRecord line = LineFromProduct(info.m_product);
    if (IsSalesTaxItem(info.m_product)) {
      text.Format(u"%s is a tax Item", static_cast<LPCTSTR>(line.GetStringValue(LINE_CODE)));
      EditGridCell(nRow, kColName);
      SetStatus(text);
      return FALSE;
    }
    line.SetShortById(LINE_QUANTITY, 1);
    text = LineStatusText(line.GetStringValue(LINE_CODE), info.m_product.GetDoubleValue(PRODUCT_PRICE));
    SetStatus(text);
    if (quickBook) ShowLineTax(line);
    StoreLine(nRow, line);
    RefreshLines();
    return TRUE;
  }

  if (nCol < kColDesc || nCol > kColTax) return TRUE;
  if (nCol != kColTax && m_grid.GetItemText(nRow, kColName).IsEmpty()) return TRUE;
  // Letters in a quantity or a price are not read as 0: the line stays as
  // it was and the cell waits for a number.
  for (int numberCol : {kColQty, kColPrice}) {
    const LPCTSTR refusal = TypedNumberRefusal(m_grid.GetItemText(nRow, numberCol));
    // A quantity of too many digits is one the line cannot hold, said below.
    if (refusal == nullptr || (numberCol == kColQty && refusal == kEnterFewerDigits)) continue;
    SetStatus(refusal);
    EditGridCell(nRow, numberCol);
    return FALSE;
  }
  // Quantities are whole: a typed 1.5 is not taken as 1 behind the user's back.
  if (!IsTypedQuantity(m_grid.GetItemText(nRow, kColQty))) {
    SetStatus(kEnterAWholeQuantity);
    EditGridCell(nRow, kColQty);
    return FALSE;
  }
  CProductRecord product = ProductFromCells(nRow);
  if (nCol == kColTax) {
    m_strLastTaxCode = product.GetStringValue(PRODUCT_TAX);
  } else {
    if (nCol == kColDesc || nCol == kColPrice) app->CacheDiscount(product);
    if (m_grid.GetItemText(nRow, kColPrice).IsEmpty()) {
      EditGridCell(nRow, kColPrice);
      return FALSE;
    }
    // A cleared quantity is none typed yet, not a 0: as with the price,
    // the cell waits for one.
    CString qty = m_grid.GetItemText(nRow, kColQty);
    qty.Trim();
    if (qty.IsEmpty()) {
      EditGridCell(nRow, kColQty);
      return FALSE;
    }
    CString name = product.GetStringValue(PRODUCT_DES);
    if (name.IsEmpty()) name = product.GetStringValue(LIST_FULLNAME);
    text = LineStatusText(name, product.GetDoubleValue(PRODUCT_PRICE));
    SetStatus(text);
  }
  CLineItemRecord line = LineFromProduct(product);
  // The quantity is signed on the line; the product's field is not.
  line.SetValueFromTextById(LINE_QUANTITY, m_grid.GetItemText(nRow, kColQty));
  // A price typed is money: 1.005 is the 1.01 its cell shows, so that three
  // of it are 3.03 on the screen, the stored line and the server.
  line.SetDoubleById(LINE_PRICE, RoundToCents(line.GetDoubleValue(LINE_PRICE)));
  // A price cell that still shows the stored line's price holds that price
  // to all its decimals (a product at 0.333 stays 0.333 when its quantity
  // changes), and with tax per line it holds the price with its tax
  // already added: rebuild from the net price instead.
  if (nRow - 1 < m_lines.GetSize()) {
    // The cells hold no include-tax flag, second tax code or customer: the
    // product's stay with its line, so that a price that includes its tax
    // does not have the tax added again on a change of quantity.
    const CLineItemRecord& stored = m_lines[nRow - 1];
    if (stored.GetStringValue(LINE_CODE) == line.GetStringValue(LINE_CODE)) {
      line.SetBoolById(LINE_INCLUDE_VAT, stored.GetBoolValue(LINE_INCLUDE_VAT));
      line.SetStringById(LINE_TAX2, stored.GetStringValue(LINE_TAX2));
      line.SetStringById(LINE_CUSTOMER, stored.GetStringValue(LINE_CUSTOMER));
    }
    if (AmountText(m_lines[nRow - 1].GetDoubleValue(LINE_PRICE)) == m_grid.GetItemText(nRow, kColPrice)) {
      if (!quickBook)
        line.SetDoubleById(LINE_PRICE, m_lines[nRow - 1].GetDoubleValue(LINE_PRICE));
      else if (static_cast<size_t>(nRow - 1) < m_netPrices.size())
        line.SetDoubleById(LINE_PRICE, m_netPrices[nRow - 1]);
    }
  }
  if (quickBook) ShowLineTax(line);
  StoreLine(nRow, line);
  RefreshLines();
  return TRUE;
}

void CInvoiceDlg::OnItemSelChanged(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  const int row = item->iRow;
  if (row <= 0 || row >= m_grid.GetRowCount()) return;
  CAppData* app = GetAppData();
  if (item->iColumn == kColDesc) {
    if (!m_grid.GetItemText(row, kColName).IsEmpty()) return;
    CProductRecord product;
    if (!SearchRecord(LIST_FULLNAME, &product, &app->m_productTable) || !product.m_bValid) return;
    CString text;
    if (IsSalesTaxItem(product)) {
      text.Format(u"%s is a Tax Item", static_cast<LPCTSTR>(product.GetStringValue(PRODUCT_DES)));
      SetStatus(text);
      EditGridCell(row, kColName);
      return;
    }
    CLineItemRecord line = LineFromProduct(product);
    text = LineStatusText(product.GetStringValue(PRODUCT_DES), product.GetDoubleValue(PRODUCT_PRICE));
    SetStatus(text);
    line.SetShortById(LINE_QUANTITY, 1);
    if (app->IsQuickBookBackEnd()) ShowLineTax(line);
    StoreLine(row, line);
    RefreshLines();
    return;
  }
  SetStatus(m_grid.GetItemText(row, kColName));
  if (app->IsQuickBookBackEnd()) ShowRowTaxFromProduct(row);
}

void CInvoiceDlg::ShowRowTaxFromProduct(int nRow) {
  m_strTaxLine.Empty();
  CProductRecord product;
  if (FindByFullName(GetAppData()->m_productTable, &product, m_grid.GetItemText(nRow, kColName), TRUE) &&
      !product.GetBoolValue(PRODUCT_INCLUDE_VAT)) {
    CLineItemRecord qty;
    qty.SetValueFromTextById(LINE_QUANTITY, m_grid.GetItemText(nRow, kColQty));
    const CTaxCodeRecord code = ActiveTaxCode(*GetAppData(), product.GetStringValue(PRODUCT_TAX));
    if (code.m_bValid) {
      const double rate = code.GetDoubleValue(TAXCODE_RATE);
      const double tax = qty.GetShortValue(LINE_QUANTITY) * product.GetDoubleValue(PRODUCT_PRICE) * rate * 0.01;
      m_strTaxLine = LineTaxText(tax, rate);
    }
  }
  if (CWnd* taxLine = GetDlgItem(kTaxLine)) taxLine->SetWindowText(m_strTaxLine);
}

void CInvoiceDlg::StoreLine(int nRow, CLineItemRecord& line, BOOL bPriceHasTax) {
  const double net = line.GetDoubleValue(LINE_PRICE);
  if (GetAppData()->IsQuickBookBackEnd() && !bPriceHasTax && !line.GetBoolValue(LINE_INCLUDE_VAT)) {
    const CTaxCodeRecord code = ActiveTaxCode(*GetAppData(), line.GetStringValue(LINE_TAX));
    if (code.m_bValid) line.SetDoubleById(LINE_PRICE, net * (code.GetDoubleValue(TAXCODE_RATE) + 100) * 0.01);
  }
  // The price as taken goes up to the server whatever a download does to
  // the tax codes before the upload.
  line.SetDoubleById(LINE_NET_PRICE, net);
  if (nRow <= m_lines.GetSize()) {
    m_lines[nRow - 1] = line;
    if (static_cast<size_t>(nRow - 1) < m_netPrices.size()) m_netPrices[nRow - 1] = net;
    // The line itself, as a rebuilt screen shows it: a line without a tax
    // code holds the last one chosen that its tax cell shows.
    ShowLine(nRow, m_lines[nRow - 1]);
  } else {
    m_lines.Add(line);
    m_netPrices.push_back(net);
    ShowDocument();
    m_grid.Refresh();
  }
  RefreshTotals();
}
