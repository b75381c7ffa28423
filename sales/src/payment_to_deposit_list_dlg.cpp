// The deposit list over the payment-to-deposit table.
#include "sales/payment_to_deposit_list_dlg.h"

#include "app/appdata.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "app/controls/list_grid.h"
#include "sales/payment_to_deposit_dlg.h"
#include "app/table_walk.h"
#include "server/upload_chains.h"

#include <cstdlib>
#include <string>

// Lists the stored deposits one row each, with a tick marking the row that the commands work on.
// The constructor tells the shared list screen which table id, controls and upload job to use, and
// Fill writes the rows from the table. Detail shows the ticked deposit over the list, while Edit
// closes the list and carries the deposit's values into the deposit screen.
BEGIN_MESSAGE_MAP(CPaymentToDepositListDlg, CListScreenDlg)
  ON_COMMAND(CPaymentToDepositListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CPaymentToDepositListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CPaymentToDepositListDlg::kCmdEdit, OnEdit)
  ON_COMMAND(CPaymentToDepositListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CPaymentToDepositListDlg::kDetailButton, OnDetail)
  ON_NOTIFY(GVN_SELCHANGED, CPaymentToDepositListDlg::kGrid, OnGridSelChanged)
END_MESSAGE_MAP()

CPaymentToDepositListDlg::CPaymentToDepositListDlg(CWnd* pParent)
    : CListScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = kToolbar,
                      .nToolbarBitmap = kToolbarBitmap, .nExitCommand = kCmdExit, .nGrid = kGrid,
                      .nDetailButton = kDetailButton, .nPicture = kPicture, .nPictureBitmap = IDB_DETAIL_PICTURE,
                      .wIdProp = DEPOSIT_PDAID, .words = {}, .upload = &UploadPendingPaymentsToDeposit,
                      .download = nullptr, .bRenewEmptiedTable = FALSE},
                     pParent) {}

CTable& CPaymentToDepositListDlg::Table() { return GetAppData()->m_paymentDepositTable; }

BOOL CPaymentToDepositListDlg::OnInitDialog() {
  InitListScreen();
  SetUpTickList(m_grid, m_marks, {u"v", u"Date", u"Customer", u"Amount"});
  // The columns must exist before they are sized, and both come before the rows.
  SizeColumns();
  Fill();
  UpdateData(FALSE);
  return TRUE;
}

void CPaymentToDepositListDlg::SizeColumns() { SizeDepositListColumns(m_grid); }

void CPaymentToDepositListDlg::Fill() {
  // Keeps the header row and drops the rest, so filling again does not double the rows.
  m_grid.SetRowCount(1);
  // Drawn, and its scroll bars set, once the rows are in.
  m_grid.SetRedraw(FALSE);
  CPaymentDepositTable& table = GetAppData()->m_paymentDepositTable;
  // These are the fields the row callback below reads; keep the two in step.
  const std::initializer_list<WORD> reads = {DEPOSIT_PDAID, DEPOSIT_DATE, DEPOSIT_CUSTOMER, DEPOSIT_AMOUNT};
  ForEachInKeyOrder(table, DEPOSIT_PDAID, reads, [&](const CRecord& deposit, DWORD) {
    AddTickListRow(m_grid, FALSE, deposit.GetStringValue(DEPOSIT_DATE), deposit.GetShortValue(DEPOSIT_PDAID),
                   deposit.GetStringValue(DEPOSIT_CUSTOMER), deposit.GetStringValue(DEPOSIT_AMOUNT));
  });
  m_grid.SetRedraw(TRUE, TRUE);
}

// A negative result means that no row is ticked.
int CPaymentToDepositListDlg::ChosenId() { return TickedRowId(m_grid); }

void CPaymentToDepositListDlg::OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  TapTickColumn(m_grid, item->iRow, item->iColumn);
}

void CPaymentToDepositListDlg::OnDetail() {
  if (ChosenId() < 0) return;
  CPaymentDepositRecord deposit;
  // A deposit gone meanwhile shows its rows empty.
  if (!ReadChosen(deposit)) deposit.ClearValues();
  ShowDetail(deposit);
}

void CPaymentToDepositListDlg::OnEdit() {
  CPaymentDepositRecord deposit;
  // On refusal the list stays open, as nothing has been closed yet.
  if (!ReadChosenToEdit(deposit, DEPOSIT_STATUS)) return;
  const int id = ChosenId();
  // EndDialog only marks the list for closing and this handler runs on, so the deposit screen runs
  // inside it and the list's own DoModal returns after that screen is done.
  EndDialog(IDOK);
  CPaymentToDepositDlg screen(nullptr);
  // With this id set, the deposit screen offers the payment although it is already deposited, and
  // its Save removes this stored row in the same write that adds the new ones. All the values here
  // must be set before DoModal, because the screen's OnInitDialog reads them.
  screen.m_nReopenedId = id;
  screen.m_strDate = deposit.GetStringValue(DEPOSIT_DATE);
  screen.m_strMemo = deposit.GetStringValue(DEPOSIT_NOTES);
  screen.m_strAccount = deposit.GetStringValue(DEPOSIT_ACCOUNT);
  // The payment with this local id starts out ticked.
  screen.m_nPreselected = deposit.GetShortValue(DEPOSIT_PAYMENT_LOCAL_ID);
  // The amount is stored as text; shown again with two decimals.
  const CString stored = deposit.GetStringValue(DEPOSIT_AMOUNT);
  // strtod needs narrow characters, so the text is copied one by one. A stored 12.5 becomes 12.50,
  // and empty text becomes 0.00.
  std::string text;
  for (int i = 0; i < stored.GetLength(); ++i) text.push_back(static_cast<char>(stored[i]));
  screen.m_strAmount.Format(u"%.2f", std::strtod(text.c_str(), nullptr));
  screen.DoModal();
}
