// The Bill List over the bill table, in list and in chooser mode.
#include "purchasing/bill_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/open_amount.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

namespace {

LPCTSTR StateText(short status) {
  switch (status) {
    case DOC_HELD: return u"Queue";
    case DOC_LOCAL: return u"Local";
    case DOC_SENT: return u"Not Paid";
    case DOC_UPLOAD_FAILED: return u"Upload Fail";
    case DOC_ANSWER_LOST: return kNoAnswerYetText;
    default: return nullptr;
  }
}

}  // namespace

int SeekBillByKey(CTable& table, short sValue, BOOL bExact) {
  if (!table.OpenFirst(BILL_PDAID)) return 0;
  CCeDBProp value(BILL_PDAID, CEVT_I2);
  value.SetShort(sValue);
  CCeDBDatabase& db = table.GetDatabase();
  return (bExact ? db.SeekFirstEqual(value) : db.SeekNearest(value)) ? 1 : 0;
}

BEGIN_MESSAGE_MAP(CBillListDlg, CTxnListDlg)
  ON_CBN_SELENDOK(CBillListDlg::kBillBox, OnSelectBill)
  ON_COMMAND(CBillListDlg::kCmdExit, OnCmdExit)
  ON_COMMAND(CBillListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CBillListDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CBillListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CBillListDlg::kCmdEdit, OnEdit)
  ON_BN_CLICKED(CBillListDlg::kDetailButton, OnDetail)
  ON_WM_SIZE()
  ON_COMMAND(CBillListDlg::kCmdPay, OnPayBill)
  ON_CBN_SELCHANGE(CBillListDlg::kContentBox, OnContentType)
END_MESSAGE_MAP()

CBillListDlg::CBillListDlg(CWnd* pParent) : CTxnListDlg(kPortraitTemplate, pParent) {}

void CBillListDlg::DoDataExchange(CDataExchange* pDX) {
  CTxnListDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kContentBox, m_contentBox);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, kBillBox, m_documentBox);
  DDX_Control(pDX, kGrid, m_grid);
  DDX_Text(pDX, kAmountBox, m_strAmount);
  DDX_Text(pDX, kStateText, m_strState);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_Text(pDX, kDueText, m_strDue);
  DDX_CBIndex(pDX, kContentBox, m_nContentType);
}

BOOL CBillListDlg::OnInitDialog() {
  InitScreen(m_nChooserMode ? IDT_BILL_CHOOSER : IDT_BILL_LIST, m_nChooserMode ? IDB_TEXT_EDIT_TOOLBAR : IDB_BILL_LIST_TOOLBAR, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({IDC_BILLLIST_VENDOR_LABEL, IDC_BILLLIST_STATE, IDC_BILLLIST_REF_LABEL, IDC_BILLLIST_DUE});
  m_skin.SetControlImage(this, IDC_BILLLIST_PICTURE, IDB_DOCUMENT_PICTURE);

  SetUpListGrid(m_grid, {u"Code", u"Qty", u"Price", u"Desc"});
  SetListSelection(m_grid);
  SizeTxnListColumns();
  SetUpDetailButton(m_detailButton, *this);
  Reload();
  return TRUE;
}

void CBillListDlg::OnSize(UINT nType, int cx, int cy) {
  CTxnListDlg::OnSize(nType, cx, cy);
  // The other template brings its own (empty) texts for the two statics.
  if (GetDlgItem(kStateText) != nullptr) {
    SetDlgItemText(kStateText, m_strState);
    SetDlgItemText(kDueText, m_strDue);
  }
  SizeTxnListColumns();
}

int CBillListDlg::SelectedId() {
  const int sel = m_documentBox.GetCurSel();
  if (sel < 0) return -1;
  const DWORD_PTR data = m_documentBox.GetItemData(sel);
  return data == static_cast<DWORD_PTR>(CB_ERR) ? -1 : static_cast<short>(data);
}

void CBillListDlg::Reload() {
  CAppData* app = GetAppData();
  m_documentBox.ResetContent();
  int remembered = -1;
  ForEachInKeyOrder(app->m_billTable, BILL_PDAID, [&](const CRecord& bill, DWORD position) {
    const short id = bill.GetShortValue(BILL_PDAID);
    int payments = 0;
    const double paid = PaidOnBill(*app, id, -1, &payments);
    if (payments > 0 && OpenAmount(bill.GetDoubleValue(BILL_AMOUNT), paid) == 0.0) return;
    CString text = bill.GetStringValue(BILL_VENDOR);
    if (text.IsEmpty()) text.Format(u"vend %d", static_cast<int>(position));
    const int entry = m_documentBox.AddString(text);
    m_documentBox.SetItemData(entry, static_cast<DWORD_PTR>(static_cast<WORD>(id)));
    if (m_nChosenId != -1 && m_nChosenId == id) remembered = entry;
  });
  if (m_documentBox.GetCount() > 0) {
    m_documentBox.SetCurSel(remembered >= 0 ? remembered : m_documentBox.GetCount() - 1);
  } else {
    m_strAmount.Empty();
    m_strState.Empty();
    UpdateData(FALSE);
  }
  OnSelectBill();
  m_grid.Invalidate();
}

void CBillListDlg::ShowContentType() {
  static const LPCTSTR kItemTitles[] = {u"Code", u"Qty", u"Price", u"Desc"};
  static const LPCTSTR kExpenseTitles[] = {u"Account", u"Amount", u"Memo", u"Cust"};
  const LPCTSTR* titles = m_nContentType == kItemLines ? kItemTitles : kExpenseTitles;
  for (int col = 0; col < 4; ++col) m_grid.SetItemText(0, col, titles[col]);
  SizeTxnListColumns();
}

void CBillListDlg::OnSelectBill() {
  int sel = m_documentBox.GetCurSel();
  if (sel >= 0 && m_documentBox.GetItemData(sel) == static_cast<DWORD_PTR>(CB_ERR)) return;
  if (sel < 0 && m_documentBox.GetCount() > 0) {
    sel = m_documentBox.GetCount() - 1;
    m_documentBox.SetCurSel(sel);
  }
  m_grid.SetRowCount(1);
  if (sel < 0) return;

  CBillRecord bill;
  if (!GetAppData()->m_billTable.FindByShort(&bill, BILL_PDAID, static_cast<short>(SelectedId()), TRUE))
    bill.ClearValues();
  m_strAmount = bill.FormatValue(BILL_AMOUNT, 2);
  const short shown = ShownDocumentStatus(GetAppData()->m_billTable, bill.GetShortValue(BILL_PDAID),
                                          bill.GetShortValue(BILL_STATUS));
  if (LPCTSTR state = StateText(shown)) m_strState = state;
  m_strRef = bill.GetStringValue(BILL_REF_NO);
  m_strDue = bill.GetStringValue(BILL_DUE_DATE);
  if (m_bAutoContentType) {
    if (bill.m_items.GetSize() == 0 && bill.m_expenses.GetSize() > 0) m_nContentType = kExpenseLines;
    else if (bill.m_expenses.GetSize() == 0) m_nContentType = kItemLines;
  }
  m_bAutoContentType = TRUE;
  UpdateData(FALSE);
  ShowContentType();

  const CLineItemArray& lines = m_nContentType == kItemLines ? bill.m_items : bill.m_expenses;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) AddDetailGridLine(lines[i]);
  m_grid.Refresh();
}

void CBillListDlg::OnContentType() {
  const int sel = m_contentBox.GetCurSel();
  if (sel < 0) return;
  m_nContentType = sel;
  m_bAutoContentType = FALSE;
  ShowContentType();
  OnSelectBill();
}

void CBillListDlg::OnDownload() {
  if (m_nChooserMode) return AcceptComboSelection();
  SyncDownloadUnpaidBills(*GetAppData(), nullptr);
  Reload();
}

void CBillListDlg::OnUpload() {
  if (m_nChooserMode) return AcceptComboSelection();
  UploadPendingBills(*GetAppData(), nullptr);
  Reload();
}

void CBillListDlg::OnPayBill() {
  if (m_nChooserMode) return AcceptComboSelection();
  const int id = SelectedId();
  if (id < 0) return;
  CPayBillDlg pay(nullptr);
  pay.m_bill.ClearValues();
  CBillTable& bills = GetAppData()->m_billTable;
  if (SeekBillByKey(bills, static_cast<short>(id), TRUE) && !bills.ReadCurrent(&pay.m_bill)) pay.m_bill.ClearValues();
  pay.ShowBill();
  AcceptComboSelection();
  pay.DoModal();
}

void CBillListDlg::OnDelete() {
  const int id = SelectedId();
  if (id < 0) return;
  CBillTable& bills = GetAppData()->m_billTable;
  if (RefuseWhileAnswerLost(bills, static_cast<short>(id))) return;
  bills.DeleteWhereShort(BILL_PDAID, static_cast<short>(id));
  // An emptied table is made anew.
  if (!bills.Open(0) || bills.HasRows() == 0) {
    bills.Close();
    if (bills.Delete() && bills.Create()) bills.OpenOnKey();
  }
  Reload();
}

void CBillListDlg::OnEdit() {
  if (m_nChooserMode) return AcceptComboSelection();
  const int id = SelectedId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_billTable, static_cast<short>(id))) return;
  CTransactionItemsDlg screen(nullptr);
  if (!GetAppData()->m_billTable.FindByShort(&screen.m_bill, BILL_PDAID, static_cast<short>(id), TRUE)) return;
  if (screen.m_bill.GetShortValue(BILL_STATUS) == DOC_SENT) return;
  AcceptComboSelection();
  screen.m_nKind = TXN_BILL;
  // A stored bill given to the screen is saved again under its own id, so
  // that its payments stay with it.
  screen.m_bUseGivenDocument = TRUE;
  screen.DoModal();
}

void CBillListDlg::OnDetail() {
  const int id = SelectedId();
  if (id < 0) return;
  CBillRecord bill;
  if (!GetAppData()->m_billTable.FindByShort(&bill, BILL_PDAID, static_cast<short>(id), TRUE)) return;
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &bill;
  detail.DoModal();
}
