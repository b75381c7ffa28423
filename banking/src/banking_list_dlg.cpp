#include "banking/banking_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

#include <iterator>

CString BankingStateText(short sStatus) {
  if (sStatus == DOC_ANSWER_LOST) return kNoAnswerYetText;
  static const LPCTSTR kStates[] = {u"Queue", u"Local", u"Sent", u"Upload Fail"};
  if (sStatus < 0 || sStatus >= static_cast<short>(std::size(kStates))) return CString();
  return kStates[sStatus];
}

BEGIN_MESSAGE_MAP(CBankingListDlg, CTxnListDlg)
  ON_CBN_SELENDOK(CBankingListDlg::kDocumentBox, ShowSelected)
  ON_BN_CLICKED(CBankingListDlg::kDetailButton, OnDetail)
  ON_WM_SIZE()
  ON_CBN_SELCHANGE(CBankingListDlg::kContentBox, OnContentType)
END_MESSAGE_MAP()

CBankingListDlg::CBankingListDlg(const Look& look, CWnd* pParent) : CTxnListDlg(look.nPortrait, pParent), m_look(look) {}

void CBankingListDlg::DoDataExchange(CDataExchange* pDX) {
  CTxnListDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kContentBox, m_contentBox);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, kDocumentBox, m_documentBox);
  DDX_Control(pDX, kGrid, m_grid);
  DDX_Text(pDX, kTotal, m_strTotal);
  DDX_Text(pDX, kState, m_strState);
  DDX_Text(pDX, kRef, m_strRef);
  DDX_Text(pDX, kDate, m_strDate);
  DDX_CBIndex(pDX, kContentBox, m_nContentType);
}

CTable& CBankingListDlg::Table() {
  CAppData* app = GetAppData();
  if (m_look.nKind == TXN_CHECK) return app->m_checkTable;
  return app->m_cardChargeTable;
}

CExpenseTxnRecord& CBankingListDlg::Shown() {
  if (m_look.nKind == TXN_CHECK) return m_check;
  return m_cardCharge;
}

BOOL CBankingListDlg::OnInitDialog() {
  InitScreen(m_look.nToolbar, m_look.nToolbarBitmap, m_look.nExitCommand, m_look.nPortrait, m_look.nLandscape);
  RegisterLabels({1063u, 1066u, 1118u, 1144u});
  m_skin.SetControlImage(this, IDC_BANKLIST_PICTURE, IDB_BANKING_PICTURE);
  SetUpListGrid(m_grid, {u"Code", u"Qty", u"Price", u"Desc"});
  SetListSelection(m_grid);
  SizeTxnListColumns();
  SetUpDetailButton(m_detailButton, *this);
  Reload();
  return TRUE;
}

void CBankingListDlg::OnSize(UINT nType, int cx, int cy) {
  CTxnListDlg::OnSize(nType, cx, cy);
  // The other template's layout brings its label texts: the shown ones
  // are written again.
  if (m_grid.GetSafeHwnd() != nullptr) UpdateData(FALSE);
  SizeTxnListColumns();
}

void CBankingListDlg::Reload() {
  m_documentBox.ResetContent();
  int chosen = -1;
  ForEachInKeyOrder(Table(), BANKING_PDAID, [&](const CRecord& document, DWORD position) {
    CString shown = document.GetStringValue(BANKING_FROM);
    if (shown.IsEmpty()) shown.Format(u"from %d", static_cast<int>(position));
    const int entry = m_documentBox.AddString(shown);
    const short id = document.GetShortValue(BANKING_PDAID);
    m_documentBox.SetItemData(entry, static_cast<DWORD_PTR>(static_cast<LONG>(id)));
    if (m_nChosenId != -1 && m_nChosenId == id) chosen = entry;
  });
  const int count = m_documentBox.GetCount();
  if (count > 0) {
    m_documentBox.SetCurSel(chosen >= 0 ? chosen : count - 1);
  } else {
    m_strTotal.Empty();
    m_strState.Empty();
    UpdateData(FALSE);
  }
  ShowSelected();
  m_grid.Invalidate();
}

BOOL CBankingListDlg::ReadSelected() {
  const int sel = m_documentBox.GetCurSel();
  if (sel < 0) return FALSE;
  const short id = static_cast<short>(m_documentBox.GetItemData(sel));
  return Table().FindByShort(&Shown(), BANKING_PDAID, id, TRUE);
}

void CBankingListDlg::ShowContentType() {
  static const LPCTSTR kItemTitles[] = {u"Code", u"Qty", u"Price", u"Desc"};
  static const LPCTSTR kExpenseTitles[] = {u"Account", u"Amount", u"Memo", u"Cust"};
  const LPCTSTR* titles = m_nContentType == kExpenseLines ? kExpenseTitles : kItemTitles;
  for (int col = 0; col < 4; ++col) m_grid.SetItemText(0, col, titles[col]);
  m_contentBox.SetCurSel(m_nContentType);
  SizeTxnListColumns();
}

void CBankingListDlg::ShowSelected() {
  if (m_documentBox.GetCurSel() < 0 && m_documentBox.GetCount() > 0)
    m_documentBox.SetCurSel(m_documentBox.GetCount() - 1);
  m_grid.SetRowCount(1);
  if (m_documentBox.GetCurSel() < 0) return;
  // A document that cannot be read shows as an empty one.
  ReadSelected();
  CExpenseTxnRecord& document = Shown();
  m_strTotal = document.FormatValue(BANKING_TOTAL, 2);
  const CString state = BankingStateText(
      ShownDocumentStatus(Table(), document.GetShortValue(BANKING_PDAID), document.GetShortValue(BANKING_STATUS)));
  if (!state.IsEmpty()) m_strState = state;
  m_strRef = document.GetStringValue(BANKING_REF_NO);
  m_strDate = document.GetStringValue(BANKING_DATE);
  UpdateData(FALSE);

  // Each document is shown by the lines it has, unless the user has just
  // chosen which to see.
  if (m_bAutoContentType) {
    if (document.m_items.GetSize() == 0 && document.m_expenses.GetSize() > 0) m_nContentType = kExpenseLines;
    else if (document.m_expenses.GetSize() == 0) m_nContentType = kItemLines;
  }
  m_bAutoContentType = TRUE;
  ShowContentType();
  const CLineItemArray& lines = m_nContentType == kExpenseLines ? document.m_expenses : document.m_items;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) AddDetailGridLine(lines[i]);
  m_grid.Refresh();
}

void CBankingListDlg::OnContentType() {
  UpdateData(TRUE);
  m_nContentType = m_contentBox.GetCurSel() == kExpenseLines ? kExpenseLines : kItemLines;
  m_bAutoContentType = FALSE;
  ShowContentType();
  ShowSelected();
}

void CBankingListDlg::OnUpload() {
  if (m_look.upload(*GetAppData(), nullptr)) Reload();
}

void CBankingListDlg::OnDelete() {
  const int sel = m_documentBox.GetCurSel();
  if (sel < 0) return;
  CTable& table = Table();
  const short id = static_cast<short>(m_documentBox.GetItemData(sel));
  if (RefuseWhileAnswerLost(table, id)) return;
  table.DeleteWhereShort(BANKING_PDAID, id);
  // A table left empty is made anew.
  if (table.HasRows() == 0) {
    table.Delete();
    if (table.Create()) table.Open(0);
  }
  Reload();
}

void CBankingListDlg::OnDetail() {
  if (!ReadSelected()) return;
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &Shown();
  detail.DoModal();
}

// The document goes to the line-item screen, which saves it again under
// its own local id: its stored row stays as it is until then.
void CBankingListDlg::OnEdit() {
  if (!ReadSelected()) return;
  if (Shown().GetShortValue(BANKING_STATUS) == DOC_SENT) return;
  if (RefuseWhileAnswerLost(Table(), Shown().GetShortValue(BANKING_PDAID))) return;
  AcceptComboSelection();
  ShowWindow(SW_HIDE);
  CTransactionItemsDlg screen(nullptr);
  screen.m_nKind = m_look.nKind;
  screen.Document() = Shown();
  screen.m_bUseGivenDocument = TRUE;
  screen.DoModal();
}

// ---- The twins -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCheckListDlg, CBankingListDlg)
  ON_COMMAND(CCheckListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CCheckListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CCheckListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CCheckListDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CCheckListDlg::CCheckListDlg(CWnd* pParent)
    : CBankingListDlg({kPortraitTemplate, kLandscapeTemplate, IDT_CHECK_LIST, IDB_CHECK_LIST_TOOLBAR, kCmdExit,
                       TXN_CHECK, &UploadPendingChecks},
                      pParent) {}

BEGIN_MESSAGE_MAP(CCreditCardChargeListDlg, CBankingListDlg)
  ON_COMMAND(CCreditCardChargeListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CCreditCardChargeListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CCreditCardChargeListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CCreditCardChargeListDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CCreditCardChargeListDlg::CCreditCardChargeListDlg(CWnd* pParent)
    : CBankingListDlg({kPortraitTemplate, kLandscapeTemplate, IDT_CARD_CHARGE_LIST, IDB_CARD_CHARGE_LIST_TOOLBAR,
                       kCmdExit, TXN_CARD_CHARGE, &UploadPendingCreditCardCharges},
                      pParent) {}
