/*
 * Lists the stored check register entries in a grid with a tick column, and opens the ticked one
 * for detail or for editing. Fill makes one row for each record and keeps the record's
 * REGISTER_PDAID in that row's item data. The handlers turn a row back into its record through
 * RowId and a table lookup, so they do not depend on the order of the rows. Editing ends this
 * dialog and hands the entry's values and id to the register screen.
 */
#include "banking/check_register_list_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "banking/check_register_dlg.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "server/upload_chains.h"
#include "store/layouts_simple_txn.h"
#include "store/answer_wait.h"

namespace {

// An entry holds a payment or a deposit (typing one empties the other), a
// negative one too; of an entry that holds both, the greater tells.
BOOL IsPayment(const CRecord& entry) {
  // With both amounts 0, or both equal, the answer is FALSE and the entry counts as a deposit. A
  // payment of -20 with a deposit of 0 is a payment, because the deposit == 0 test passes before
  // the amounts are compared.
  const double payment = entry.GetDoubleValue(REGISTER_PAYMENT);
  const double deposit = entry.GetDoubleValue(REGISTER_DEPOSIT);
  return payment != 0 && (deposit == 0 || payment > deposit);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCheckRegisterListDlg, CListScreenDlg)
  ON_COMMAND(CCheckRegisterListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CCheckRegisterListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CCheckRegisterListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CCheckRegisterListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CCheckRegisterListDlg::kDetailButton, OnDetail)
  ON_NOTIFY(GVN_SELCHANGED, CCheckRegisterListDlg::kGrid, OnCellSelected)
END_MESSAGE_MAP()

CCheckRegisterListDlg::CCheckRegisterListDlg(CWnd* pParent)
    : CListScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate,
                      .nToolbar = IDT_CHECK_REGISTER_LIST, .nToolbarBitmap = IDB_CHECK_REGISTER_LIST_TOOLBAR,
                      .nExitCommand = kCmdExit, .nGrid = kGrid, .nDetailButton = kDetailButton,
                      .nPicture = IDC_REGLIST_PICTURE, .nPictureBitmap = IDB_DOCUMENT_PICTURE,
                      .wIdProp = REGISTER_PDAID, .words = {}, .upload = &UploadPendingCheckRegister,
                      .download = nullptr, .bRenewEmptiedTable = FALSE},
                     pParent) {}

void CCheckRegisterListDlg::DoDataExchange(CDataExchange* pDX) {
  CListScreenDlg::DoDataExchange(pDX);
  DDX_Text(pDX, kEntryText, m_strEntry);
}

CTable& CCheckRegisterListDlg::Table() { return GetAppData()->m_checkRegisterTable; }

int CCheckRegisterListDlg::ChosenId() { return TickedRowId(m_grid); }

BOOL CCheckRegisterListDlg::OnInitDialog() {
  InitListScreen();
  RegisterLabels({kEntryText});
  SetUpTickList(m_grid, m_marks, {u"v", u"Date", u"Payee", u"Amnt"});
  SizeColumns();
  Fill();
  UpdateData(FALSE);
  return TRUE;
}

void CCheckRegisterListDlg::SizeColumns() { SizeDepositListColumns(m_grid); }

void CCheckRegisterListDlg::Fill() {
  // Row 0 is the heading, so cutting the grid to one row drops the old entries before the new ones
  // are added.
  m_grid.SetRowCount(1);
  ForEachInKeyOrder(GetAppData()->m_checkRegisterTable, REGISTER_FROM, [&](const CRecord& entry, DWORD) {
    const int row = m_grid.InsertRow(u"");
    SetRowTick(m_grid, row, FALSE);
    m_grid.SetItemText(row, 1, entry.GetStringValue(REGISTER_DATE));
    // RowId reads the id from this same cell, so the column used here and the one used there must
    // change together.
    m_grid.SetItemData(row, 1, static_cast<LPARAM>(entry.GetShortValue(REGISTER_PDAID)));
    m_grid.SetItemText(row, 2, entry.GetStringValue(REGISTER_FROM));
    CString amount;
    // The amount carries no mark of its kind: a payment of 12.5 and a deposit of 12.5 both show
    // "12.50".
    amount.Format(u"%.2f", entry.GetDoubleValue(IsPayment(entry) ? REGISTER_PAYMENT : REGISTER_DEPOSIT));
    m_grid.SetItemText(row, 3, amount);
    SetCellReadOnly(&m_grid, row, 0, TRUE);
    for (int col = 1; col < 4; ++col) m_grid.SetItemEditStyle(row, col, ES_READONLY);
  });
  m_grid.Refresh();
}

int CCheckRegisterListDlg::TickedRow(int nFromRow) { return FirstTickedRow(m_grid, nFromRow); }

short CCheckRegisterListDlg::RowId(int nRow) { return static_cast<short>(m_grid.GetItemData(nRow, 1)); }

void CCheckRegisterListDlg::OnCellSelected(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* cell = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  const int row = cell->iRow;
  // Only the tick column reacts, and the heading row is left out because it holds no entry id.
  if (cell->iColumn != 0 || row < 1 || row >= m_grid.GetRowCount()) return;
  TapTickColumn(m_grid, row, cell->iColumn);
  CCheckRegisterRecord entry;
  GetAppData()->m_checkRegisterTable.FindByShort(&entry, REGISTER_PDAID, RowId(row), TRUE);
  m_strEntry.Format(IsPayment(entry) ? u"Payment:%s" : u"Deposit:%s",
                    static_cast<LPCTSTR>(entry.GetStringValue(REGISTER_CHECK_ACCOUNT)));
  // Sends m_strEntry to its control through DoDataExchange; the grid cell needs its own redraw
  // after it.
  UpdateData(FALSE);
  m_grid.RedrawCell(row, 0);
}

void CCheckRegisterListDlg::OnDetail() {
  CCheckRegisterRecord entry;
  if (ReadChosen(entry)) ShowDetail(entry);
}

void CCheckRegisterListDlg::OnEdit() {
  CAppData* app = GetAppData();
  CCheckRegisterRecord entry;
  // A ticked row whose entry is gone lets the scan go on below it.
  int row = TickedRow();
  // With rows 2 and 5 ticked and the entry of row 2 gone, the scan restarts at row 3 and stops at
  // row 5.
  while (row > 0 && !app->m_checkRegisterTable.FindByShort(&entry, REGISTER_PDAID, RowId(row), TRUE))
    row = TickedRow(row + 1);
  // The row is tested first, since entry means nothing when no ticked row led to a record. An
  // entry already sent is not opened for editing.
  if (row < 0 || entry.GetShortValue(REGISTER_STATUS) == DOC_SENT) return;
  if (RefuseWhileAnswerLost(app->m_checkRegisterTable, RowId(row))) return;
  // EndDialog only marks the dialog to close once this handler returns, so the grid can still be
  // read for the id below.
  EndDialog(IDOK);
  CCheckRegisterDlg screen(nullptr);
  screen.m_strPayment = entry.FormatValue(REGISTER_PAYMENT, 2);
  screen.m_strDeposit = entry.FormatValue(REGISTER_DEPOSIT, 2);
  screen.m_strMemo = entry.GetStringValue(REGISTER_NOTES);
  screen.m_strAccount = entry.GetStringValue(REGISTER_ACCOUNT);
  screen.m_strCheckAccount = entry.GetStringValue(REGISTER_CHECK_ACCOUNT);
  screen.m_strRef = entry.GetStringValue(REGISTER_REF_NO);
  screen.m_strPayee = entry.GetStringValue(REGISTER_FROM);
  screen.m_strDateText = entry.GetStringValue(REGISTER_DATE);
  // The stored row goes only when the edited entry is stored in its place.
  screen.m_nEditId = RowId(row);
  screen.DoModal();
}
