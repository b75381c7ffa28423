/*
 * Lists the stored checks or card charges in a box and shows the selected one's total, state,
 * reference, date and lines. Reload fills the box from the table and hands over to ShowSelected,
 * which reads the document and fills the grid with either its item or its expense lines. The kind
 * given to the constructor picks both the table and the record that the shared code works on. The
 * two derived classes add their own templates, commands and upload function.
 */
#include "banking/banking_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

BEGIN_MESSAGE_MAP(CBankingListDlg, CTxnListDlg)
  ON_CBN_SELENDOK(CBankingListDlg::kDocumentBox, ShowSelected)
  ON_BN_CLICKED(CBankingListDlg::kDetailButton, OnDetail)
  ON_CBN_SELCHANGE(CBankingListDlg::kContentBox, OnContentType)
END_MESSAGE_MAP()

CBankingListDlg::CBankingListDlg(UINT nPortrait, UINT nLandscape, UINT nToolbar, UINT nToolbarBitmap,
                                 UINT nExitCommand, int nKind, PFN_TRANSFER upload, CWnd* pParent)
    : CTxnListDlg({.nPortrait = nPortrait, .nLandscape = nLandscape, .nToolbar = nToolbar,
                   .nToolbarBitmap = nToolbarBitmap, .nExitCommand = nExitCommand, .nGrid = kGrid,
                   .nDetailButton = kDetailButton, .nPicture = IDC_BANKLIST_PICTURE,
                   .nPictureBitmap = IDB_BANKING_PICTURE, .wIdProp = BANKING_PDAID,
                   .words = {u"Queue", u"Local", u"Sent", u"Upload Fail", nullptr}, .upload = upload,
                   .download = nullptr, .bRenewEmptiedTable = TRUE},
                  pParent),
      m_nKind(nKind) {}

void CBankingListDlg::DoDataExchange(CDataExchange* pDX) {
  CTxnListDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kContentBox, m_contentBox);
  DDX_Control(pDX, kDocumentBox, m_documentBox);
  DDX_Text(pDX, kTotal, m_strTotal);
  DDX_Text(pDX, kState, m_strState);
  DDX_Text(pDX, kRef, m_strRef);
  DDX_Text(pDX, kDate, m_strDate);
  DDX_CBIndex(pDX, kContentBox, m_nContentType);
}

CTable& CBankingListDlg::Table() {
  CAppData* app = GetAppData();
  if (m_nKind == TXN_CHECK) return app->m_checkTable;
  return app->m_cardChargeTable;
}

// Returns the dialog's own record by reference. It holds the document last read, so callers run
// ReadSelected first.
CExpenseTxnRecord& CBankingListDlg::Shown() {
  if (m_nKind == TXN_CHECK) return m_check;
  return m_cardCharge;
}

BOOL CBankingListDlg::OnInitDialog() {
  InitListScreen();
  RegisterLabels({IDC_BANKLIST_FROM_LABEL, IDC_BANKLIST_STATE, IDC_BANKLIST_REF_LABEL, IDC_BANKLIST_DATE});
  SetUpListGrid(m_grid, {u"Code", u"Qty", u"Price", u"Desc"});
  SetListSelection(m_grid);
  SizeTxnListColumns();
  // Comes last: filling the list writes to the boxes and to the grid, which have to be set up by
  // then.
  Reload();
  return TRUE;
}

void CBankingListDlg::Reload() {
  m_documentBox.ResetContent();
  int chosen = -1;
  ForEachInKeyOrder(Table(), BANKING_PDAID, [&](const CRecord& document, DWORD position) {
    CString shown = document.GetStringValue(BANKING_FROM);
    // A document without a payee still needs a text to be chosen by: at position 3 it is listed as
    // "from 3".
    if (shown.IsEmpty()) shown.Format(u"from %d", static_cast<int>(position));
    const short id = document.GetShortValue(BANKING_PDAID);
    const int entry = AddEntry(m_documentBox, shown, id);
    // An m_nChosenId of -1 means no document is asked for. Otherwise the entry is found again by
    // its local id, as its place in the box may have changed since the last fill.
    if (m_nChosenId != -1 && m_nChosenId == id) chosen = entry;
  });
  // With nothing selected, ShowSelected returns before it writes these fields, so the old total
  // and state are emptied here.
  if (!ChooseEntry(m_documentBox, chosen)) {
    m_strTotal.Empty();
    m_strState.Empty();
    UpdateData(FALSE);
  }
  ShowSelected();
  m_grid.Invalidate();
}

void CBankingListDlg::ShowContentType() {
  ShowContentTitles();
  m_contentBox.SetCurSel(m_nContentType);
  SizeTxnListColumns();
}

void CBankingListDlg::ShowSelected() {
  ChooseLastIfNone(m_documentBox);
  // The grid is cut back to its title row before the early return, so an empty box leaves no lines
  // of an earlier document behind.
  m_grid.SetRowCount(1);
  if (m_documentBox.GetCurSel() < 0) return;
  // A document that cannot be read shows as an empty one.
  ReadSelected();
  CExpenseTxnRecord& document = Shown();
  m_strTotal = document.FormatValue(BANKING_TOTAL, 2);
  const CString state = ShownStatusWord(document.GetShortValue(BANKING_PDAID), document.GetShortValue(BANKING_STATUS));
  if (!state.IsEmpty()) m_strState = state;
  m_strRef = document.GetStringValue(BANKING_REF_NO);
  m_strDate = document.GetStringValue(BANKING_DATE);
  UpdateData(FALSE);

  // Each document is shown by the lines it has, unless the user has just
  // chosen which to see.
  if (m_bAutoContentType) {
    // No items and 2 expenses give expense lines; 3 items and no expenses give item lines, as does
    // a document with neither. With both sorts present, the type shown before stays.
    if (document.m_items.GetSize() == 0 && document.m_expenses.GetSize() > 0) m_nContentType = kExpenseLines;
    else if (document.m_expenses.GetSize() == 0) m_nContentType = kItemLines;
  }
  // The user's own choice holds for one showing: the next document shown picks its type by its
  // lines again.
  m_bAutoContentType = TRUE;
  ShowContentType();
  // Chosen only now, because the type may just have changed above; taken earlier, the lines could
  // disagree with the titles.
  const CLineItemArray& lines = m_nContentType == kExpenseLines ? document.m_expenses : document.m_items;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) AddDetailGridLine(lines[i]);
  m_grid.Refresh();
}

void CBankingListDlg::OnContentType() {
  UpdateData(TRUE);
  // Whatever is not the expense entry, no selection (-1) included, counts as item lines, so the
  // type is one of these two.
  m_nContentType = m_contentBox.GetCurSel() == kExpenseLines ? kExpenseLines : kItemLines;
  // Cleared before ShowSelected runs, which would otherwise switch a document having only items
  // straight back to item lines.
  m_bAutoContentType = FALSE;
  ShowContentType();
  ShowSelected();
}

void CBankingListDlg::OnDetail() {
  if (ReadSelected()) ShowDetail(Shown());
}

// The document goes to the line-item screen, which saves it again under
// its own local id: its stored row stays as it is until then.
void CBankingListDlg::OnEdit() {
  if (!ReadSelected()) return;
  // A sent document is not opened for editing; the command ends without a message here.
  if (Shown().GetShortValue(BANKING_STATUS) == DOC_SENT) return;
  if (RefuseWhileAnswerLost(Table(), Shown().GetShortValue(BANKING_PDAID))) return;
  AcceptComboSelection();
  ShowWindow(SW_HIDE);
  CTransactionItemsDlg screen(nullptr);
  // The kind, a copy of the document and the flag are all set before DoModal, since the screen
  // does its work inside that call.
  screen.m_nKind = m_nKind;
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
    : CBankingListDlg(kPortraitTemplate, kLandscapeTemplate, IDT_CHECK_LIST, IDB_CHECK_LIST_TOOLBAR, kCmdExit,
                      TXN_CHECK, &UploadPendingChecks, pParent) {}

// Differs from the check list in its templates, toolbar, command ids, kind and upload function;
// editing runs through the same base class OnEdit.
BEGIN_MESSAGE_MAP(CCreditCardChargeListDlg, CBankingListDlg)
  ON_COMMAND(CCreditCardChargeListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CCreditCardChargeListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CCreditCardChargeListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CCreditCardChargeListDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CCreditCardChargeListDlg::CCreditCardChargeListDlg(CWnd* pParent)
    : CBankingListDlg(kPortraitTemplate, kLandscapeTemplate, IDT_CARD_CHARGE_LIST, IDB_CARD_CHARGE_LIST_TOOLBAR,
                      kCmdExit, TXN_CARD_CHARGE, &UploadPendingCreditCardCharges, pParent) {}
