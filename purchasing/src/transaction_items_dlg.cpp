// The line-item screen itself: what each kind changes, start-up, the grid's
// columns and rows, the keypad keys, Clear, Qty, Delete and the content type.
#include "purchasing/transaction_items_dlg.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "aygshell/aygshell.h"
#include "mfc/ddx.h"

#include <iterator>

namespace {

// What each kind of document changes on the screen.
struct KindLook {
  int nKind;
  LPCTSTR pszCaption;
  UINT nToolbar;
  UINT nToolbarBitmap;
  WORD wHeaderProp;  // the header field the header button shows
  // Shown on the header button while the document's header field is empty.
  LPCTSTR pszHeaderPlaceholder;
};

const KindLook kKindLooks[] = {
    {TXN_PURCHASE_ORDER, u"Purchase Order", IDT_TRANSACTION_ITEMS, IDB_TRANSACTION_ITEMS_TOOLBAR, PO_VENDOR, u"Vendor"},
    {TXN_BILL, u"Enter Bill", IDT_TRANSACTION_ITEMS_BILL, IDB_TRANSACTION_ITEMS_BILL_TOOLBAR, BILL_VENDOR, u"Vendor"},
    {TXN_CARD_CHARGE, u"Credit Card Charges", IDT_TRANSACTION_ITEMS, IDB_TRANSACTION_ITEMS_TOOLBAR, BANKING_FROM,
     u"From"},
    {TXN_CHECK, u"Check", IDT_TRANSACTION_ITEMS, IDB_TRANSACTION_ITEMS_TOOLBAR, BANKING_FROM, u"From"},
    {TXN_INCOMING, u"Incoming", IDT_TRANSACTION_ITEMS, IDB_TRANSACTION_ITEMS_TOOLBAR, TRANSFER_FROM, u"From"},
    {TXN_OUTGOING, u"Outgoing", IDT_TRANSACTION_ITEMS, IDB_TRANSACTION_ITEMS_TOOLBAR, TRANSFER_TO, u"To"},
};

// An unknown kind gets the first entry, so the purchase order must stay first in the table.
// Document falls back to the purchase order in the same way, which keeps look and record together.
const KindLook& LookOf(int nKind) {
  for (const KindLook& look : kKindLooks)
    if (look.nKind == nKind) return look;
  return kKindLooks[0];
}

// Posted at start-up: the dialog's activation moves the focus to its first
// control, after which the blank row's editor is opened again.
constexpr UINT kOpenEntryRowMessage = WM_APP + 0x142;

// The character each keypad button appends.
struct KeypadKey {
  int nId;
  TCHAR ch;
};
// OnKey looks the pressed button up here. An id inside the message map's range but absent from
// this table does nothing.
const KeypadKey kKeypadKeys[] = {
    {IDC_TXN_ITEMS_KEY1, u'1'}, {IDC_TXN_ITEMS_KEY2, u'2'}, {IDC_TXN_ITEMS_KEY3, u'3'}, {IDC_TXN_ITEMS_KEY4, u'4'},
    {IDC_TXN_ITEMS_KEY5, u'5'}, {IDC_TXN_ITEMS_KEY6, u'6'}, {IDC_TXN_ITEMS_KEY7, u'7'}, {IDC_TXN_ITEMS_KEY8, u'8'},
    {IDC_TXN_ITEMS_KEY9, u'9'}, {IDC_TXN_ITEMS_KEY0, u'0'}, {IDC_TXN_ITEMS_POINT, u'.'},
};

constexpr COLORREF kHeaderTextColour = RGB(119, 31, 226);
constexpr int kHeaderRowHeight = 18;

}  // namespace

// The range entry sends each id from KEY1 through POINT to OnKey, so the keypad's resource ids
// must lie between those two.
BEGIN_MESSAGE_MAP(CTransactionItemsDlg, CBaseDlg)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_TXN_ITEMS_KEY1, IDC_TXN_ITEMS_POINT, OnKey)
  ON_BN_CLICKED(CTransactionItemsDlg::kEnter, OnEnter)
  ON_BN_CLICKED(CTransactionItemsDlg::kDelete, OnDeleteLine)
  ON_BN_CLICKED(CTransactionItemsDlg::kClear, OnClear)
  ON_BN_CLICKED(CTransactionItemsDlg::kQty, OnQty)
  ON_BN_CLICKED(CTransactionItemsDlg::kHeaderButton, OnEditHeader)
  ON_COMMAND(CTransactionItemsDlg::kCmdSave, OnSave)
  ON_COMMAND(CTransactionItemsDlg::kCmdList, OnList)
  ON_COMMAND(CTransactionItemsDlg::kCmdClose, OnClose)
  ON_COMMAND(CTransactionItemsDlg::kCmdReceive, OnReceiveAgainstPO)
  ON_CBN_SELCHANGE(CTransactionItemsDlg::kContentCombo, OnContentType)
  ON_NOTIFY(GVN_ENDLABELEDIT, CTransactionItemsDlg::kGrid, OnGridEndEdit)
  ON_NOTIFY(GVN_SELCHANGED, CTransactionItemsDlg::kGrid, OnCellChanged)
  ON_WM_SIZE()
  ON_WM_ACTIVATE()
  ON_MESSAGE(kOpenEntryRowMessage, OnOpenEntryRow)
END_MESSAGE_MAP()

CTransactionItemsDlg::CTransactionItemsDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  // Starts with the content type remembered from earlier input, or item lines when there is none.
  // OnInitDialog corrects it for kinds without expenses.
  m_nContentType = GetAppData()->GetLastInputInt(u"POcontentType", kItemLines);
}

CTransactionItemsDlg::~CTransactionItemsDlg() = default;

// Gives the record that m_nKind selects, by reference, so changes reach the member itself. m_nKind
// must therefore be set before DoModal.
CRecord& CTransactionItemsDlg::Document() {
  switch (m_nKind) {
    case TXN_BILL: return m_bill;
    case TXN_CARD_CHARGE: return m_cardCharge;
    case TXN_CHECK: return m_check;
    case TXN_INCOMING: return m_incoming;
    case TXN_OUTGOING: return m_outgoing;
    default: return m_purchaseOrder;
  }
}

BOOL CTransactionItemsDlg::HasExpenseLines() const {
  return m_nKind == TXN_BILL || m_nKind == TXN_CARD_CHARGE || m_nKind == TXN_CHECK;
}

// Both conditions are needed, because the content type alone may still say expenses for a kind
// that has none. The result is the screen's working copy, not the document's own array.
CLineItemArray& CTransactionItemsDlg::CurrentLines() {
  return m_nContentType == kExpenseLines && HasExpenseLines() ? m_expenses : m_items;
}

void CTransactionItemsDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kContentCombo, m_contentCombo);
  DDX_Control(pDX, kHeaderButton, m_headerButton);
  // The combo's index is the content type itself, so the order of its entries must match
  // kItemLines and kExpenseLines.
  DDX_CBIndex(pDX, kContentCombo, m_nContentType);
  DDX_Control(pDX, kGrid, m_grid);
}

void CTransactionItemsDlg::SetStatusText(LPCTSTR pszText) {
  if (CWnd* status = GetDlgItem(kStatus)) status->SetWindowText(pszText);
}

BOOL CTransactionItemsDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  const KindLook& look = LookOf(m_nKind);
  // Toolbar, exit button and templates are set before the base class's OnInitDialog, so that its
  // start-up finds them.
  m_nMenuBarId = app->GetToolMenuId();
  m_nToolbarId = look.nToolbar;
  m_nRightButtonId = kCmdClose;
  SetToolbarBitmap(look.nToolbarBitmap);
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;

  // The screen works on copies of the document's lines.
  m_items.RemoveAll();
  m_expenses.RemoveAll();
  // Zero means the document has no stored record. It changes further down only when one is found.
  m_sStoredId = 0;
  // Documents come in two record types, one with items only and one with items and expenses. The
  // pointer casts give null for the wrong type, and a record of neither type leaves both arrays
  // empty.
  if (auto* doc = dynamic_cast<CTxnRecord*>(&Document())) {
    m_items.Append(doc->m_items);
  } else if (auto* expenseDoc = dynamic_cast<CExpenseTxnRecord*>(&Document())) {
    m_items.Append(expenseDoc->m_items);
    m_expenses.Append(expenseDoc->m_expenses);
  }
  // Done before the base start-up, so that the combo and the columns begin with a content type
  // this kind can show.
  if (!HasExpenseLines()) m_nContentType = kItemLines;

  CBaseDlg::OnInitDialog();
  SetWindowText(look.pszCaption);

  if (!HasExpenseLines()) {
    // One kind of lines: the header button takes the combo's place.
    CRect button, combo;
    m_headerButton.GetWindowRect(&button);
    m_contentCombo.GetWindowRect(&combo);
    ScreenToClient(&button);
    ScreenToClient(&combo);
    m_contentCombo.ShowWindow(SW_HIDE);
    // The left edge stays and only the right edge moves: a button from 4 to 100 beside a combo
    // ending at 236 becomes 4 to 236.
    button.right = combo.right;
    m_headerButton.MoveWindow(&button, TRUE);
  }
  m_skin.RegisterControl(this, kStatus);
  m_skin.RegisterControl(this, kTotal);

  m_grid.DeleteAllItems();
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(0);
  m_grid.SetRowCount(1);
  m_grid.SetRowHeight(0, kHeaderRowHeight);
  m_grid.SetEditable(TRUE);
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  // Must be TRUE here. FALSE would call RefreshGrid, which resets m_bUseGivenDocument before the
  // test below, and a document handed in would then be cleared as if it were new.
  SetupColumns(TRUE);

  // Without a given document the screen starts empty, whatever the caller put into the records.
  if (!m_bUseGivenDocument) {
    m_items.RemoveAll();
    m_expenses.RemoveAll();
    ClearDocuments();
  } else {
    // A stored document being edited keeps its local id when saved again.
    const WORD idProp = Document().m_keyField.m_wPropId;
    const short id = Document().GetShortValue(idProp);
    // The lookup writes into a copy, so testing whether the record exists cannot overwrite the
    // document being edited.
    CRecord probe(Document());
    if (id > 0 && DocumentTable().FindByShort(&probe, idProp, id, TRUE)) m_sStoredId = id;
    RefreshGrid();
    UpdateTotal();
  }
  ShowHeaderSummary();
  EnsureBlankRow();

  m_headerButton.SetColor(CIconButton::kTextNormal, kHeaderTextColour, TRUE);
  m_headerButton.SetFlatStyle(FALSE, TRUE);
  PostMessage(kOpenEntryRowMessage, 0, 0);
  return TRUE;
}

// Opens the editor in the focused cell again, and moves to the blank row only when that cannot be
// done. It serves both the posted start-up message and the direct call from OnActivate.
LRESULT CTransactionItemsDlg::OnOpenEntryRow(WPARAM, LPARAM) {
  if (!m_keypad.EditFocusedCell()) EnsureBlankRow();
  m_keypad.KeepEditorAsDialogFocus(*this);
  return 0;
}

void CTransactionItemsDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CBaseDlg::OnActivate(nState, pWndOther, bMinimized);
  // Nothing to do when the dialog loses activation, or while the grid has no window yet.
  if (nState == WA_INACTIVE || m_grid.GetSafeHwnd() == nullptr) return;
  // The dialog gives the focus back to its first control; the cursor
  // belongs in the grid's cell.
  OnOpenEntryRow(0, 0);
}

// Clears the records of all kinds, not just the one m_nKind selects.
void CTransactionItemsDlg::ClearDocuments() {
  CRecord* documents[] = {&m_purchaseOrder, &m_bill, &m_cardCharge, &m_check, &m_incoming, &m_outgoing};
  for (CRecord* document : documents) document->ClearValues();
}

void CTransactionItemsDlg::ShowHeaderSummary() {
  const KindLook& look = LookOf(m_nKind);
  CString text = Document().GetStringValue(look.wHeaderProp);
  if (text.IsEmpty()) text = look.pszHeaderPlaceholder;
  m_headerButton.SetWindowText(text);
}

// Picks one of three layouts and writes its titles into row 0. The column count then tells the
// layouts apart elsewhere: SizeColumns and ShowLineInRow go by it. With bKeepRows FALSE the rows
// are rebuilt as well.
void CTransactionItemsDlg::SetupColumns(BOOL bKeepRows) {
  static const LPCTSTR kTransferColumns[] = {u"Name", u"Desc", u"Qty"};
  static const LPCTSTR kItemColumns[] = {u"Name", u"Desc", u"Qty", u"Price", u"Cust"};
  static const LPCTSTR kExpenseColumns[] = {u"Account", u"Amount", u"Memo", u"Cust"};
  const LPCTSTR* headers = kItemColumns;
  int count = static_cast<int>(std::size(kItemColumns));
  // What remains here are the incoming and outgoing transfers, whose lines have neither price nor
  // customer.
  if (!HasExpenseLines() && m_nKind != TXN_PURCHASE_ORDER) {
    headers = kTransferColumns;
    count = static_cast<int>(std::size(kTransferColumns));
  } else if (m_nContentType == kExpenseLines && HasExpenseLines()) {
    headers = kExpenseColumns;
    count = static_cast<int>(std::size(kExpenseColumns));
  }
  m_grid.SetColumnCount(count);
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(0);
  for (int col = 0; col < count; ++col) m_grid.SetItemText(0, col, headers[col]);
  SizeColumns();
  if (!bKeepRows) RefreshGrid();
}

void CTransactionItemsDlg::SizeColumns() {
  // Size messages can arrive before the grid has its window.
  if (m_grid.GetSafeHwnd() == nullptr) return;
  CRect client;
  m_grid.GetClientRect(&client);
  // The columns leave room for the vertical scroll bar that more lines
  // than fit bring, so the last column never slides under it.
  const int w = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
  // In each set the fixed widths add up to the figure taken from w, and the text column gets the
  // rest. For items 60 + 30 + 44 + 48 make 182, so with w at 224 the description gets 42. A change
  // to one fixed width needs the same change in that figure.
  const int transfer[] = {70, w - 100, 30};
  // The price column holds a four-figure price and its title whole.
  const int items[] = {60, w - 182, 30, 44, 48};
  const int expenses[] = {70, 50, w - 170, 50};
  const int* widths = items;
  // Three columns mean a transfer and four mean expenses; the default keeps the five item widths.
  // A new layout needs a count of its own and as many widths as it has columns.
  switch (m_grid.GetColumnCount()) {
    case 3: widths = transfer; break;
    case 4: widths = expenses; break;
    default: break;
  }
  for (int col = 0; col < m_grid.GetColumnCount(); ++col) m_grid.SetColumnWidth(col, widths[col]);
}

// Shows a line with quantity 1, price 0 and no name. It exists only in the grid and is not added
// to the line arrays; the empty first cell marks it as the entry row.
void CTransactionItemsDlg::ShowBlankLine(int nRow) {
  CLineItemRecord blank;
  blank.SetShortById(LINE_QUANTITY, 1);
  blank.SetDoubleById(LINE_PRICE, 0.0);
  ShowLineInRow(nRow, blank);
}

void CTransactionItemsDlg::RaiseInputPanelForExpenses() {
  if (m_nContentType == kExpenseLines && HasExpenseLines()) ::SHSipPreference(m_hWnd, SIP_UP);
}

// Rebuilds the rows from the current line array, adds the entry row and puts the cursor there.
// Text that is only in the grid and not yet in the array is lost, so an edit has to be ended
// first.
void CTransactionItemsDlg::RefreshGrid() {
  m_bUseGivenDocument = FALSE;
  m_grid.SetRowCount(1);
  CLineItemArray& lines = CurrentLines();
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    // The line is shown as stored: a quantity below 1 (a return, say) stays.
    const int row = m_grid.InsertRow(u"");
    // ShowLineInRow takes a reference that is not const, so it gets a copy and the stored line
    // stays as it is.
    CLineItemRecord shown = lines[i];
    ShowLineInRow(row, shown);
  }
  // With two lines they fill rows 1 and 2, last is 2, and the blank row becomes row 3.
  const int last = m_grid.GetRowCount() - 1;
  // The header row's title counts as a filled first cell.
  if (last == 0 || !m_grid.GetItemText(last, 0).IsEmpty()) ShowBlankLine(m_grid.InsertRow(u""));
  m_grid.Refresh();
  FocusAndEditCell(m_grid.GetRowCount() - 1, 0);
  UpdateTotal();
  ShowHeaderSummary();
  RaiseInputPanelForExpenses();
}

// Adds an entry row only when the last row has a name or is the header, and otherwise uses the one
// already there. Calling it twice in a row therefore adds no second blank row.
void CTransactionItemsDlg::EnsureBlankRow() {
  int last = m_grid.GetRowCount() - 1;
  if (last < 0) return;
  if (last == 0 || !m_grid.GetItemText(last, 0).IsEmpty()) {
    last = m_grid.InsertRow(u"");
    ShowBlankLine(last);
  }
  m_grid.RedrawRow(last);
  FocusAndEditCell(last, 0);
  RaiseInputPanelForExpenses();
}

void CTransactionItemsDlg::ShowLineInRow(int nRow, CLineItemRecord& line) {
  CString text;
  const CString priceText = PriceText(line.GetDoubleValue(LINE_PRICE));
  CStringArray& customers = *GetAppData()->GetCustomerNameList();
  constexpr DWORD kMultiLine = ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;

  // The same test as in CurrentLines. The two layouts give the same column numbers different
  // meanings, so line array, columns and this branch must agree.
  if (m_nContentType == kExpenseLines && HasExpenseLines()) {
    m_grid.SetItemText(nRow, kColAccount, line.GetStringValue(LINE_CODE));
    m_grid.SetItemText(nRow, kColAmount, priceText);
    m_grid.SetItemText(nRow, kColMemo, line.GetStringValue(LINE_DES));
    m_grid.SetItemEditStyle(nRow, kColMemo, kMultiLine);
    m_grid.SetItemInputMode(nRow, kColAccount, 7);
    m_grid.SetItemDropList(nRow, kColExpenseCust, CBS_DROPDOWNLIST, customers);
    m_grid.SetItemText(nRow, kColExpenseCust, line.GetStringValue(LINE_CUSTOMER));
  } else {
    m_grid.SetItemText(nRow, kColName, line.GetStringValue(LINE_CODE));
    m_grid.SetItemText(nRow, kColDesc, line.GetStringValue(LINE_DES));
    text.Format(u"%d", static_cast<int>(line.GetShortValue(LINE_QUANTITY)));
    m_grid.SetItemText(nRow, kColQty, text);
    // A transfer has three columns, so price and customer are written only when the customer
    // column exists.
    if (m_grid.GetColumnCount() > kColItemCust) {
      m_grid.SetItemText(nRow, kColPrice, priceText);
      m_grid.SetItemDropList(nRow, kColItemCust, CBS_DROPDOWNLIST, customers);
      m_grid.SetItemText(nRow, kColItemCust, line.GetStringValue(LINE_CUSTOMER));
    }
    m_grid.SetItemInputMode(nRow, kColName, 1);
    m_grid.SetItemEditStyle(nRow, kColDesc, kMultiLine);
  }
  m_grid.RedrawRow(nRow);
}

// This and the next few methods pass on to m_keypad, which does the work on the grid's cell editor
// for them.
void CTransactionItemsDlg::FocusAndEditCell(int nRow, int nCol) { m_keypad.FocusAndEditCell(nRow, nCol); }

void CTransactionItemsDlg::EndCellEdit() { m_keypad.EndEditQuietly(); }

void CTransactionItemsDlg::AppendKey(TCHAR ch) { m_keypad.AppendToFocusedCell(ch); }

void CTransactionItemsDlg::OnKey(UINT nId) {
  for (const KeypadKey& key : kKeypadKeys)
    if (key.nId == static_cast<int>(nId)) AppendKey(key.ch);
}

void CTransactionItemsDlg::OnClear() { m_keypad.ClearFocusedCell(); }

// With expense lines column 2 is the memo, which the command treats the same way.
void CTransactionItemsDlg::OnQty() { m_keypad.EditColumnOfFocusedLine(kColQty); }

void CTransactionItemsDlg::OnDeleteLine() {
  const int row = m_grid.GetFocusCell().row;
  // Leaves out the header row and the blank entry row, which have no line to delete.
  if (row >= 1 && row < m_grid.GetRowCount() && !m_grid.GetItemText(row, 0).IsEmpty()) {
    // The open editor may belong to this row, so it is closed before the row goes.
    EndCellEdit();
    m_grid.DeleteRow(row);
    m_grid.Refresh();
    CLineItemArray& lines = CurrentLines();
    // Row 0 is the header, so row 3 shows the line at index 2. A row may be named in the grid
    // before its line is in the array, hence the size check.
    if (row - 1 < lines.GetSize()) lines.RemoveAt(row - 1);
    UpdateTotal();
  }
  // Runs on both paths, so Delete on the entry row just puts the cursor back there.
  EnsureBlankRow();
}

void CTransactionItemsDlg::OnContentType() {
  if (!HasExpenseLines()) return;
  // The edit must end while the grid and CurrentLines still stand for the old content type, or its
  // text could land among the wrong lines.
  EndCellEdit();
  const int sel = m_contentCombo.GetCurSel();
  // Any other selection, including -1 for none, counts as item lines.
  m_nContentType = sel == kExpenseLines ? kExpenseLines : kItemLines;
  // FALSE rebuilds the rows from the array now selected. Items and expenses have separate arrays,
  // so switching back and forth loses neither.
  SetupColumns(FALSE);
}

void CTransactionItemsDlg::OnSize(UINT nType, int cx, int cy) {
  // The relayout runs inside TakeEditAcross because an open cell editor has to survive the moving
  // of the grid and its columns.
  m_keypad.TakeEditAcross([&] {
    CBaseDlg::OnSize(nType, cx, cy);
    // The handles are tested because a size message may come before the controls are attached.
    if (!HasExpenseLines() && m_contentCombo.GetSafeHwnd() != nullptr && m_headerButton.GetSafeHwnd() != nullptr) {
      // The relayout put the header button back beside the hidden combo.
      CRect button, combo;
      m_headerButton.GetWindowRect(&button);
      m_contentCombo.GetWindowRect(&combo);
      ScreenToClient(&button);
      ScreenToClient(&combo);
      button.right = combo.right;
      m_headerButton.MoveWindow(&button, TRUE);
    }
    // The widths depend on the grid's client width, so they are worked out only after the base
    // class has laid the controls out.
    SizeColumns();
  });
  m_keypad.KeepEditorAsDialogFocus(*this);
}
