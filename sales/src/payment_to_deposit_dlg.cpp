// The Payment To Deposit screen over the received-payment table and the
// payment-to-deposit table.
#include "sales/payment_to_deposit_dlg.h"

#include "app/appdata.h"
#include "app/controls/box_refill.h"
#include "app/open_amount.h"
#include "app/controls/selection_done.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "app/controls/list_grid.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "app/table_walk.h"
#include "store/document_status.h"
#include "store/record_write.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr int kTickedImage = 0, kEmptyImage = 1;
const TCHAR kNotStored[] = u"The deposit could not be stored. It stays on the screen; please try Save again.";
const TCHAR kPaymentGone[] =
    u"The payment of this deposit is no longer on the handheld. The deposit stays as it was stored.";
const TCHAR kDeleteUnticked[] = u"No payment is ticked: saving deletes this deposit. Delete it?";

}  // namespace

int ReadRecordByKey(CTable& table, CRecord* pRecord, short sValue, BOOL bExact) {
  pRecord->ClearValues();
  return table.FindByShort(pRecord, PAYMENT_PDAID, sValue, bExact) ? 1 : 0;
}

BEGIN_MESSAGE_MAP(CPaymentToDepositDlg, CBaseDlg)
  ON_COMMAND(CPaymentToDepositDlg::kCmdSave, SaveDeposit)
  ON_COMMAND(CPaymentToDepositDlg::kCmdExit, OnCmdExit)
  ON_COMMAND(CPaymentToDepositDlg::kCmdList, OnList)
  ON_NOTIFY(GVN_SELCHANGED, CPaymentToDepositDlg::kGrid, OnGridSelChanged)
  ON_MESSAGE(UWM_SELECTION_DONE, OnAccountChosen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CPaymentToDepositDlg::CPaymentToDepositDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  if (CAppData* app = GetAppData()) m_date = app->CurrentTime();
}

void CPaymentToDepositDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kAccountBox, m_accountBox);
  DDX_Control(pDX, kGrid, m_grid);
  DDX_Text(pDX, kMemoBox, m_strMemo);
  DDX_DateTimeCtrl(pDX, kDateBox, m_date);
  DDX_Text(pDX, kAmountBox, m_strAmount);
}

BOOL CPaymentToDepositDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  m_ticks.Create(IDB_CHECK_GLYPHS, 13, 1, RGB(255, 0, 255));
  RegisterLabels({5u, 1124u, 3u});
  m_skin.SetControlImage(this, IDC_DEP_PICTURE, IDB_DETAIL_PICTURE);

  m_grid.SetImageList(&m_ticks);
  SetUpListGrid(m_grid, {u"v", u"Date", u"Customer", u"Amount"});
  m_grid.SetEditable(TRUE);
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  SetColumnWidths();
  Fill();
  if (!m_strDate.IsEmpty()) m_date = app->ParseDateText(m_strDate);
  m_accountBox.SetItems(app->GetDepositAccountList());
  m_accountBox.SetWindowText(m_strAccount);
  UpdateData(FALSE);
  return TRUE;
}

void CPaymentToDepositDlg::SetColumnWidths() {
  SizeListColumns(m_grid, {25, 75, 0, 40}, 2, 157);
}

void CPaymentToDepositDlg::OnSize(UINT nType, int cx, int cy) {
  // The other template brings its own texts; the account box keeps its own.
  CString account;
  if (m_accountBox.GetSafeHwnd() != nullptr) m_accountBox.GetWindowText(account);
  CBaseDlg::OnSize(nType, cx, cy);
  if (m_accountBox.GetSafeHwnd() != nullptr) m_accountBox.SetWindowText(account);
  SetColumnWidths();
}

void CPaymentToDepositDlg::Fill() {
  CAppData* app = GetAppData();
  m_grid.SetRowCount(1);
  CReceivePaymentTable& table = app->m_receivePaymentTable;
  ForEachInKeyOrder(table, PAYMENT_CUSTOMER, [&](const CRecord& payment, DWORD) {
    const short id = payment.GetShortValue(PAYMENT_PDAID);
    CPaymentDepositRecord deposit;
    if (app->m_paymentDepositTable.FindByShort(&deposit, DEPOSIT_PAYMENT_LOCAL_ID, id, TRUE) &&
        deposit.GetShortValue(DEPOSIT_PDAID) != m_nReopenedId)
      return;
    const int row = m_grid.InsertRow(u"");
    const bool ticked = id == m_nPreselected;
    if (ticked) m_nPreselected = -1;
    m_grid.SetItemImage(row, 0, ticked ? kTickedImage : kEmptyImage);
    m_grid.SetItemData(row, 0, ticked ? 1 : 0);
    m_grid.SetItemText(row, 1, payment.GetStringValue(PAYMENT_DATE));
    m_grid.SetItemData(row, 1, id);
    m_grid.SetItemText(row, 2, payment.GetStringValue(PAYMENT_CUSTOMER));
    // To the cent as the deposit stores it.
    m_grid.SetItemText(row, 3, AmountText(payment.GetDoubleValue(PAYMENT_AMOUNT)));
    for (int col = 0; col < 4; ++col) SetCellReadOnly(&m_grid, row, col, TRUE);
  });
  m_grid.Refresh();
}

void CPaymentToDepositDlg::OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  const int row = item->iRow;
  if (item->iColumn != 0 || row < 1 || row >= m_grid.GetRowCount()) return;
  const bool ticked = m_grid.GetItemData(row, 0) <= 0;
  m_grid.SetItemData(row, 0, ticked ? 1 : 0);
  ShowTickedTotal();
  m_grid.SetItemImage(row, 0, ticked ? kTickedImage : kEmptyImage);
  m_grid.RedrawCell(row, 0);
}

void CPaymentToDepositDlg::ShowTickedTotal() {
  double total = 0;
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    if (m_grid.GetItemData(r, 0) != 1) continue;
    const CString amount = m_grid.GetItemText(r, 3);
    std::string text;
    for (int i = 0; i < amount.GetLength(); ++i) text.push_back(static_cast<char>(amount[i]));
    total += std::strtod(text.c_str(), nullptr);
  }
  m_strAmount.Format(u"%.2f", total);
  SetDlgItemText(kAmountBox, m_strAmount);
}

void CPaymentToDepositDlg::ShowStoredAgain() {
  // The accounts offered are those held now; the one shown stays.
  RefillKeepingTexts({&m_accountBox}, [this] { m_accountBox.SetItems(GetAppData()->GetDepositAccountList()); });
  std::set<LPARAM> ticked;
  for (int r = 1; r < m_grid.GetRowCount(); ++r)
    if (m_grid.GetItemData(r, 0) == 1) ticked.insert(m_grid.GetItemData(r, 1));
  // The payment of the deposit being changed, not held when the screen
  // opened, may have come down again with the run under a new local id,
  // which the stored deposit names now: it is offered ticked.
  if (m_nPreselected >= 0) {
    const int now = ReopenedPaymentId();
    if (now >= 0) m_nPreselected = now;
  }
  Fill();
  for (int r = 1; r < m_grid.GetRowCount(); ++r) {
    if (ticked.count(m_grid.GetItemData(r, 1)) == 0) continue;
    m_grid.SetItemData(r, 0, 1);
    m_grid.SetItemImage(r, 0, kTickedImage);
  }
  ShowTickedTotal();
  m_grid.Refresh();
}

LRESULT CPaymentToDepositDlg::OnAccountChosen(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0) return 1;
  UpdateData(TRUE);
  if (LOWORD(lParam) == kAccountBox) m_strAccount = text;
  UpdateData(FALSE);
  m_accountBox.ShowText(m_strAccount);
  return 1;
}

void CPaymentToDepositDlg::SaveDeposit() {
  CAppData* app = GetAppData();
  UpdateData(TRUE);
  // A deposit opened again whose payment a download took away (deposited
  // on the server since), before the screen opened or while it was open,
  // shows nothing to tick: a Save that ticks nothing then is no choice to
  // drop it.
  if (m_nReopenedId >= 0 && FirstTickedRow(m_grid) < 0 && ReopenedPaymentGone()) {
    ::MessageBoxW(GetSafeHwnd(), kPaymentGone, u"Payment To Deposit", MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
    return;
  }
  // A deposit opened again and saved with nothing ticked is deleted: the
  // user says so first (No is the default), or stays on the screen with it
  // stored as it was.
  if (m_nReopenedId >= 0 && FirstTickedRow(m_grid) < 0 &&
      ::MessageBoxW(GetSafeHwnd(), kDeleteUnticked, u"Payment To Deposit",
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  m_strDate = app->TodayDateText(m_date);
  CPaymentDepositRecord deposit;
  deposit.ClearValues();
  deposit.SetStringById(DEPOSIT_DATE, m_strDate);
  deposit.SetStringById(DEPOSIT_ACCOUNT, m_strAccount);
  deposit.SetStringById(DEPOSIT_NOTES, m_strMemo);
  // One deposit is a row per ticked payment, stored in one write with the
  // removal of the deposit it was re-opened from: all of it or nothing, so
  // that no payment is left half deposited or deposited twice.
  CRecordWrite write;
  BOOL allStored = TRUE;
  for (int row = 1; row < m_grid.GetRowCount() && allStored; ++row) {
    if (m_grid.GetItemData(row, 0) != 1) continue;
    CReceivePaymentRecord payment;
    if (!ReadRecordByKey(app->m_receivePaymentTable, &payment, static_cast<short>(m_grid.GetItemData(row, 1)), TRUE))
      continue;
    deposit.SetStringById(DEPOSIT_CUSTOMER, payment.GetStringValue(PAYMENT_CUSTOMER));
    deposit.SetStringById(DEPOSIT_AMOUNT, payment.FormatValue(PAYMENT_AMOUNT, 2));
    deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, payment.GetShortValue(PAYMENT_PDAID));
    deposit.SetStringById(DEPOSIT_PAYMENT_TXN_ID, payment.GetStringValue(PAYMENT_TXN_ID));
    deposit.SetShortById(DEPOSIT_PDAID, static_cast<short>(app->NextTransactionId()));
    deposit.SetShortById(DEPOSIT_STATUS, DOC_LOCAL);
    deposit.m_bValid = TRUE;
    if (!app->m_paymentDepositTable.AddRecord(&deposit)) allStored = FALSE;
  }
  if (m_nReopenedId >= 0 && allStored)
    allStored = app->m_paymentDepositTable.DeleteWhereShort(DEPOSIT_PDAID, static_cast<short>(m_nReopenedId));
  if (!write.Finish(allStored)) {
    ::MessageBoxW(GetSafeHwnd(), kNotStored, u"Payment To Deposit", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

int CPaymentToDepositDlg::ReopenedPaymentId() {
  CPaymentDepositRecord stored;
  if (m_nReopenedId < 0 ||
      !GetAppData()->m_paymentDepositTable.FindByShort(&stored, DEPOSIT_PDAID, static_cast<short>(m_nReopenedId), TRUE))
    return -1;
  return stored.GetShortValue(DEPOSIT_PAYMENT_LOCAL_ID);
}

BOOL CPaymentToDepositDlg::ReopenedPaymentGone() {
  const int id = ReopenedPaymentId();
  CReceivePaymentRecord payment;
  return id >= 0 && !ReadRecordByKey(GetAppData()->m_receivePaymentTable, &payment, static_cast<short>(id), TRUE);
}

void CPaymentToDepositDlg::OnList() {
  EndDialog(IDCANCEL);
  CPaymentToDepositListDlg list(nullptr);
  list.DoModal();
}
