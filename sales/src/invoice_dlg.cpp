// The invoice and estimate screen itself: start-up, the grid and its rows,
// the keypad keys, the tax item box, the total and tax line, the relayout.
#include "sales/invoice_dlg.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "mfc/ddx.h"
#include "sales/held_tax_rate.h"

#include "sales/invoice_header_dlg.h"
#include "app/table_walk.h"
#include "app/line_net_price.h"

namespace {

// Posted at start-up: the dialog's activation moves the focus to its first
// control, after which the entry row's editor is opened again.
constexpr UINT kOpenEntryRowMessage = WM_APP + 0x141;

}  // namespace

BEGIN_MESSAGE_MAP(CInvoiceDlg, CBaseDlg)
  ON_BN_CLICKED(IDC_INVOICE_KEY1, OnKey1)
  ON_BN_CLICKED(IDC_INVOICE_KEY2, OnKey2)
  ON_BN_CLICKED(IDC_INVOICE_KEY3, OnKey3)
  ON_BN_CLICKED(IDC_INVOICE_KEY4, OnKey4)
  ON_BN_CLICKED(IDC_INVOICE_KEY5, OnKey5)
  ON_BN_CLICKED(IDC_INVOICE_KEY6, OnKey6)
  ON_BN_CLICKED(IDC_INVOICE_KEY7, OnKey7)
  ON_BN_CLICKED(IDC_INVOICE_KEY8, OnKey8)
  ON_BN_CLICKED(IDC_INVOICE_KEY9, OnKey9)
  ON_BN_CLICKED(IDC_INVOICE_KEY0, OnKey0)
  ON_BN_CLICKED(CInvoiceDlg::kPoint, OnKeyPoint)
  ON_BN_CLICKED(CInvoiceDlg::kEnter, OnEnter)
  ON_BN_CLICKED(CInvoiceDlg::kDelete, OnDelete)
  ON_BN_CLICKED(CInvoiceDlg::kClear, OnClear)
  ON_BN_CLICKED(CInvoiceDlg::kQty, OnQty)
  ON_BN_CLICKED(CInvoiceDlg::kCustomerButton, OnCustomer)
  ON_BN_CLICKED(CInvoiceDlg::kCompanyButton, OnCompany)
  ON_CBN_SELENDOK(CInvoiceDlg::kTaxItemBox, OnTaxItemChosen)
  ON_WM_SIZE()
  ON_COMMAND(CInvoiceDlg::kCmdStore, OnPayAmount)
  ON_COMMAND(CInvoiceDlg::kCmdStoreAndPrint, OnPayAndPrint)
  ON_COMMAND(CInvoiceDlg::kCmdLeave, OnSaveQuery)
  ON_NOTIFY(GVN_ENDLABELEDIT, CInvoiceDlg::kGrid, OnGridEndEdit)
  ON_NOTIFY(GVN_SELCHANGED, CInvoiceDlg::kGrid, OnItemSelChanged)
  ON_MESSAGE(kOpenEntryRowMessage, OnOpenEntryRow)
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CInvoiceDlg::CInvoiceDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

CInvoiceDlg::~CInvoiceDlg() = default;

CTxnRecord& CInvoiceDlg::Document() {
  if (m_nTransactionKind == kEstimate) return m_estimate;
  return m_invoice;
}

void CInvoiceDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kTaxItemBox, m_taxItemBox);
  DDX_Control(pDX, kCustomerButton, m_customerButton);
  DDX_Control(pDX, kCompanyButton, m_companyButton);
  DDX_Text(pDX, kTaxLine, m_strTaxLine);
  // One tax item's code may begin another's ("CA", "CA-SF"): the box
  // shows the very one chosen.
  DDX_CBStringExact(pDX, kTaxItemBox, m_strTaxItem);
  DDX_Control(pDX, kGrid, m_grid);
}

void CInvoiceDlg::SetStatus(LPCTSTR pszText) {
  if (CWnd* status = GetDlgItem(kStatus)) status->SetWindowText(pszText);
}

BOOL CInvoiceDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  m_nMenuBarId = app->GetToolMenuId();
  m_nToolbarId = kToolbar;
  m_nRightButtonId = kCmdLeave;
  SetToolbarBitmap(kToolbarBitmap);
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;

  // The screen works on a copy of the document's lines.
  m_lines.RemoveAll();
  m_lines.Append(Document().m_items);
  m_netPrices.clear();
  for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) m_netPrices.push_back(LineNetPrice(*GetAppData(), m_lines[i]));

  CBaseDlg::OnInitDialog();
  SetWindowText(m_nTransactionKind == kEstimate ? u"Estimate" : u"Invoice");

  m_grid.DeleteAllItems();
  m_grid.SetColumnCount(kColumnCount);
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(0);
  m_grid.SetRowCount(1);
  static const LPCTSTR kHeaders[kColumnCount] = {u"name", u"desc", u"qty", u"price", u"tax"};
  for (int col = 0; col < kColumnCount; ++col) m_grid.SetItemText(0, col, kHeaders[col]);
  m_grid.SetRowHeight(0, 18);
  m_grid.SetListMode(TRUE);
  m_grid.SetEditable(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  LayoutColumns();

  if (app->IsQuickBookBackEnd()) {
    // Tax rides on each line here: no tax item, and the tax line takes the
    // box's place.
    CRect box, line;
    m_taxItemBox.GetWindowRect(&box);
    ScreenToClient(&box);
    m_taxItemBox.ShowWindow(SW_HIDE);
    if (CWnd* taxLine = GetDlgItem(kTaxLine)) {
      taxLine->GetWindowRect(&line);
      ScreenToClient(&line);
      line.left = box.left;
      taxLine->MoveWindow(&line, TRUE);
    }
  } else {
    FillTaxItemBox();
  }

  m_skin.RegisterControl(this, kStatus);
  m_skin.RegisterControl(this, kTotal);
  m_skin.RegisterControl(this, kTaxLine);

  if (m_bSupplied) {
    ShowDocument();
    RefreshTotals();
  } else {
    m_lines.RemoveAll();
    m_netPrices.clear();
    ClearDocuments();
  }
  RefreshLines();

  if (m_nTransactionKind == kInvoice && !app->m_strStaffId.IsEmpty()) {
    m_invoice.SetStringById(SALES_STAFF_ID, app->m_strStaffId);
    m_invoice.SetStringById(SALES_STAFF_NAME, app->m_strStaffName);
  }
  ShowCompanyName();

  m_companyButton.SetColor(CIconButton::kTextNormal, RGB(225, 70, 32), FALSE);
  m_customerButton.SetColor(CIconButton::kTextNormal, RGB(119, 31, 226), FALSE);
  m_companyButton.SetFlatStyle(FALSE, TRUE);
  m_customerButton.SetFlatStyle(FALSE, TRUE);
  PostMessage(kOpenEntryRowMessage, 0, 0);
  return TRUE;
}

LRESULT CInvoiceDlg::OnOpenEntryRow(WPARAM, LPARAM) {
  if (!m_keypad.EditFocusedCell()) RefreshLines();
  m_keypad.KeepEditorAsDialogFocus(*this);
  return 0;
}

void CInvoiceDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CBaseDlg::OnActivate(nState, pWndOther, bMinimized);
  // The dialog gives the focus back to its first control; the cursor
  // belongs in the grid's cell.
  if (nState != WA_INACTIVE && m_grid.GetSafeHwnd() != nullptr) OnOpenEntryRow(0, 0);
}

void CInvoiceDlg::ClearDocuments() {
  m_invoice.ClearValues();
  m_invoice.m_items.RemoveAll();
  m_estimate.ClearValues();
  m_estimate.m_items.RemoveAll();
}

void CInvoiceDlg::FillTaxItemBox() {
  m_taxItemBox.ResetContent();
  CAppData* app = GetAppData();
  for (LPCTSTR type : {u"Sales Tax Item", u"Sales Tax Group"}) {
    CCeDBProp value(PRODUCT_TYPE, CEVT_LPWSTR);
    value.SetString(const_cast<LPWSTR>(type));
    CProductArray products;
    FindAllEqualProducts(app->m_productTable, products, value);
    for (INT_PTR i = 0; i < products.GetSize(); ++i) m_taxItemBox.AddString(products[i].GetStringValue(PRODUCT_CODE));
  }
}

WORD FindAllEqualProducts(CTable& table, CProductArray& products, CCeDBProp& value) {
  return LoadAllEqual<CProductRecord>(table, products, value);
}

void CInvoiceDlg::RefreshLines() {
  int last = m_grid.GetRowCount() - 1;
  if (last < 0) return;
  if (!m_grid.GetItemText(last, kColName).IsEmpty()) {
    last = m_grid.InsertRow(u"");
    CLineItemRecord blank;
    blank.SetShortById(LINE_QUANTITY, 1);
    blank.SetDoubleById(LINE_PRICE, 0.0);
    ShowLine(last, blank);
  }
  m_grid.RedrawRow(last);
  EditGridCell(last, kColName);
}

void CInvoiceDlg::ShowLine(int nRow, CLineItemRecord& line) {
  CString text;
  m_grid.SetItemText(nRow, kColName, line.GetStringValue(LINE_CODE));
  m_grid.SetItemText(nRow, kColDesc, line.GetStringValue(LINE_DES));
  text.Format(u"%d", static_cast<int>(line.GetShortValue(LINE_QUANTITY)));
  m_grid.SetItemText(nRow, kColQty, text);
  // Only no price shows empty: a discount item's negative one shows, so
  // that the line's price is there when its quantity changes.
  m_grid.SetItemText(nRow, kColPrice, PriceText(line.GetDoubleValue(LINE_PRICE)));

  m_grid.SetItemInputMode(nRow, kColName, 1);
  m_grid.SetItemDropList(nRow, kColTax, 3, *GetAppData()->GetTaxCodeList());
  m_grid.SetItemEditStyle(nRow, kColDesc, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL);

  if (line.GetStringValue(LINE_TAX).IsEmpty()) line.SetStringById(LINE_TAX, m_strLastTaxCode);
  m_grid.SetItemText(nRow, kColTax, line.GetStringValue(LINE_TAX));
  m_grid.RedrawRow(nRow);
}

void CInvoiceDlg::ShowDocument() {
  const BOOL supplied = m_bSupplied;
  m_bSupplied = FALSE;
  m_grid.SetRowCount(1);
  for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
    const int row = m_grid.InsertRow(u"");
    ShowLine(row, m_lines[i]);
  }
  // Later rebuilds come from the screen's own lines, its tax item chosen.
  if (supplied && !GetAppData()->IsQuickBookBackEnd()) ShowHeldTaxItem();
  const int last = m_grid.GetRowCount() - 1;
  if (!m_grid.GetItemText(last, kColName).IsEmpty() || last == 0) {
    const int row = m_grid.InsertRow(u"");
    CLineItemRecord blank;
    blank.SetShortById(LINE_QUANTITY, 1);
    blank.SetDoubleById(LINE_PRICE, 0.0);
    ShowLine(row, blank);
  }
  m_grid.Refresh();
  EditGridCell(m_grid.GetRowCount() - 1, kColName);
  ShowCustomer();
  ShowCompanyName();
}

// The supplied document's tax item is chosen in the box, and kept with the
// rate the document was taken at: a download that changed the item's rate
// or took the item away does not change a sale already taken. A gone item
// is listed for this document only.
void CInvoiceDlg::ShowHeldTaxItem() {
  ForgetHeldTaxItem();
  const CString tax = Document().GetStringValue(DocumentProp(ESTIMATE_TAX, SALES_TAX));
  if (tax.IsEmpty()) return;
  m_strHeldTaxItem = tax;
  m_strHeldTaxRate = Document().GetStringValue(DocumentProp(ESTIMATE_TAX_PER, SALES_TAX_PER));
  m_strHeldTaxRate.Trim();
  int item = m_taxItemBox.FindStringExact(-1, tax);
  if (item == CB_ERR) {
    CProductRecord listed;
    if (!GetAppData()->m_productTable.FindByString(&listed, PRODUCT_CODE, tax, TRUE)) item = m_taxItemBox.AddString(tax);
  }
  if (item != CB_ERR) m_taxItemBox.SetCurSel(item);
}

// The document taken, its tax item is no longer held; one listed only for
// it leaves the box.
void CInvoiceDlg::ForgetHeldTaxItem() {
  if (!m_strHeldTaxItem.IsEmpty() && m_taxItemBox.GetSafeHwnd() != nullptr) {
    CProductRecord listed;
    const int item = m_taxItemBox.FindStringExact(-1, m_strHeldTaxItem);
    if (item != CB_ERR && !GetAppData()->m_productTable.FindByString(&listed, PRODUCT_CODE, m_strHeldTaxItem, TRUE))
      m_taxItemBox.DeleteString(item);
  }
  m_strHeldTaxItem.Empty();
  m_strHeldTaxRate.Empty();
}

BOOL CInvoiceDlg::TaxItemRate(double& dRate) {
  CProductRecord item;
  const BOOL listed = GetAppData()->m_productTable.FindByString(&item, PRODUCT_CODE, m_strTaxItem, TRUE) != 0;
  // The held rate is two decimals as stored: an unchanged item's own rate
  // keeps the figures past them.
  double heldRate = 0;
  const BOOL held = !m_strHeldTaxItem.IsEmpty() && m_strTaxItem == m_strHeldTaxItem &&
                    HeldTaxRate(m_strHeldTaxRate, heldRate);
  if (held && (!listed || item.FormatValue(PRODUCT_PRICE, 2) != m_strHeldTaxRate)) {
    dRate = heldRate;
    return TRUE;
  }
  dRate = listed ? item.GetDoubleValue(PRODUCT_PRICE) : 0;
  return listed;
}

void CInvoiceDlg::ShowCustomer() {
  CString text;
  if (m_nTransactionKind == kEstimate) {
    text = m_estimate.GetStringValue(ESTIMATE_CUSTOMER);
  } else {
    text = m_invoice.GetStringValue(SALES_CUSTOMER);
    if (text.IsEmpty()) text = m_invoice.GetStringValue(SALES_CUSTOMER_IC);
  }
  if (text.IsEmpty()) text = u"Customer";
  m_customerButton.SetWindowText(text);
}

void CInvoiceDlg::ShowCompanyName() { m_companyButton.SetWindowText(GetAppData()->m_strCompanyName); }

double CInvoiceDlg::RefreshTotals() {
  double tax = 0;
  double rate = 0;
  ComputeTotals(tax, m_dTotal, rate);
  if (CWnd* total = GetDlgItem(kTotal)) total->SetWindowText(AmountText(m_dTotal));
  CAppData* app = GetAppData();
  if (!app->IsQuickBookBackEnd()) {
    // The rate as the document keeps it in its tax percentage and prints
    // it: 6.625 % is 6.63 there, and so here.
    m_strTaxLine.Format(u"(%s%%) %s", static_cast<LPCTSTR>(AmountText(rate)), static_cast<LPCTSTR>(AmountText(tax)));
    if (CWnd* line = GetDlgItem(kTaxLine)) line->SetWindowText(m_strTaxLine);
  }
  return m_dTotal;
}

void CInvoiceDlg::LayoutColumns() {
  if (m_grid.GetSafeHwnd() == nullptr || m_grid.GetColumnCount() < kColumnCount) return;
  CRect rect;
  m_grid.GetClientRect(&rect);
  // The columns leave room for the vertical scroll bar that more lines
  // than fit bring, so the tax column never slides under it; the price
  // column holds a four-figure price whole.
  const int width = rect.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
  const int widths[kColumnCount] = {70, width - 178, 30, 48, 30};
  for (int col = 0; col < kColumnCount; ++col) m_grid.SetColumnWidth(col, widths[col]);
}

void CInvoiceDlg::OnSize(UINT nType, int cx, int cy) {
  m_keypad.TakeEditAcross([&] {
    CBaseDlg::OnSize(nType, cx, cy);
    LayoutColumns();
  });
  m_keypad.KeepEditorAsDialogFocus(*this);
}

void CInvoiceDlg::EditGridCell(int nRow, int nCol) { m_keypad.FocusAndEditCell(nRow, nCol); }

void CInvoiceDlg::AppendKey(TCHAR ch) { m_keypad.AppendToFocusedCell(ch); }

void CInvoiceDlg::OnKey0() { AppendKey(u'0'); }
void CInvoiceDlg::OnKey1() { AppendKey(u'1'); }
void CInvoiceDlg::OnKey2() { AppendKey(u'2'); }
void CInvoiceDlg::OnKey3() { AppendKey(u'3'); }
void CInvoiceDlg::OnKey4() { AppendKey(u'4'); }
void CInvoiceDlg::OnKey5() { AppendKey(u'5'); }
void CInvoiceDlg::OnKey6() { AppendKey(u'6'); }
void CInvoiceDlg::OnKey7() { AppendKey(u'7'); }
void CInvoiceDlg::OnKey8() { AppendKey(u'8'); }
void CInvoiceDlg::OnKey9() { AppendKey(u'9'); }
void CInvoiceDlg::OnKeyPoint() { AppendKey(u'.'); }

void CInvoiceDlg::OnDelete() {
  const CCellID focus = m_grid.GetFocusCell();
  const int row = focus.row;
  if (row < 1 || row >= m_grid.GetRowCount() || m_grid.GetItemText(row, kColName).IsEmpty()) {
    RefreshLines();
    return;
  }
  m_keypad.EndEditQuietly();
  m_grid.DeleteRow(row);
  m_grid.Refresh();
  if (row - 1 < m_lines.GetSize()) {
    m_lines.RemoveAt(row - 1);
    if (static_cast<size_t>(row - 1) < m_netPrices.size()) m_netPrices.erase(m_netPrices.begin() + (row - 1));
  }
  RefreshTotals();
  RefreshLines();
}

void CInvoiceDlg::OnClear() { m_keypad.ClearFocusedCell(); }

void CInvoiceDlg::OnQty() { m_keypad.EditColumnOfFocusedLine(kColQty); }

void CInvoiceDlg::OnCustomer() {
  if (!m_keypad.TakeEdit()) return;
  m_keypad.EndEditQuietly();
  if (m_nTransactionKind == kEstimate) {
    CEstimateDlg header(this);
    header.m_strMemo = m_estimate.GetStringValue(ESTIMATE_NOTES);
    header.m_strNumber = m_estimate.GetStringValue(ESTIMATE_REF_ID);
    header.m_strCustomer = m_estimate.GetStringValue(ESTIMATE_CUSTOMER);
    header.m_strDate = m_estimate.GetStringValue(ESTIMATE_DATE);
    if (header.DoModal() == IDOK) {
      m_estimate.SetStringById(ESTIMATE_NOTES, header.m_strMemo);
      m_estimate.SetStringById(ESTIMATE_REF_ID, header.m_strNumber);
      m_estimate.SetStringById(ESTIMATE_CUSTOMER, header.m_strCustomer);
      m_estimate.SetStringById(ESTIMATE_DATE, header.m_strDate);
      ShowCustomer();
    }
  } else {
    CInvoiceHeaderDlg header(this);
    header.m_strPONumber = m_invoice.GetStringValue(SALES_PO_NO);
    header.m_strMemo = m_invoice.GetStringValue(SALES_NOTES);
    header.m_strNumber = m_invoice.GetStringValue(SALES_REF_ID);
    header.m_strCustomer = m_invoice.GetStringValue(SALES_CUSTOMER);
    header.m_strDate = m_invoice.GetStringValue(SALES_DATE);
    if (header.DoModal() == IDOK) {
      m_invoice.SetStringById(SALES_PO_NO, header.m_strPONumber);
      m_invoice.SetStringById(SALES_NOTES, header.m_strMemo);
      m_invoice.SetStringById(SALES_REF_ID, header.m_strNumber);
      if (!header.m_strProposedNumber.IsEmpty()) m_strProposedNumber = header.m_strProposedNumber;
      m_invoice.SetStringById(SALES_CUSTOMER, header.m_strCustomer);
      m_invoice.SetStringById(SALES_DATE, header.m_strDate);
      ShowCustomer();
    }
  }
  RefreshLines();
}

void CInvoiceDlg::OnCompany() {}

void CInvoiceDlg::OnTaxItemChosen() {
  // The box's text is not yet the new choice while the notification runs.
  const int sel = m_taxItemBox.GetCurSel();
  UpdateData(TRUE);
  if (sel >= 0) m_taxItemBox.GetLBText(sel, m_strTaxItem);
  RefreshTotals();
}
