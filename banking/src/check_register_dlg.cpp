#include "banking/check_register_dlg.h"

#include "app/appdata.h"
#include "app/controls/box_refill.h"
#include "app/controls/selection_done.h"
#include "app/date_text.h"
#include "app/typed_number.h"
#include "banking/check_register_list_dlg.h"
#include "banking/payee_boxes.h"
#include "mfc/ddx.h"
#include "store/document_status.h"
#include "store/layouts_simple_txn.h"
#include "store/record_write.h"
#include "store/stored_again.h"

BEGIN_MESSAGE_MAP(CCheckRegisterDlg, CBaseDlg)
  ON_COMMAND(CCheckRegisterDlg::kCmdSave, SaveEntry)
  ON_COMMAND(CCheckRegisterDlg::kCmdList, OnList)
  ON_COMMAND(CCheckRegisterDlg::kCmdExit, OnCmdExit)
  ON_EN_CHANGE(CCheckRegisterDlg::kPaymentBox, OnPaymentChanged)
  ON_EN_CHANGE(CCheckRegisterDlg::kDepositBox, OnDepositChanged)
  ON_MESSAGE(UWM_SELECTION_DONE, OnSelectionDone)
END_MESSAGE_MAP()

CCheckRegisterDlg::CCheckRegisterDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  if (CAppData* app = GetAppData()) m_date = app->CurrentTime();
}

void CCheckRegisterDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kCheckAccountBox, m_checkAccountBox);
  DDX_Control(pDX, kPayeeBox, m_payeeBox);
  DDX_Control(pDX, kAccountBox, m_accountBox);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_Text(pDX, kBalanceBox, m_strBalance);
  DDX_DateTimeCtrl(pDX, kDateBox, m_date);
  DDX_Text(pDX, kPaymentBox, m_strPayment);
  DDX_Text(pDX, kMemoBox, m_strMemo);
  DDX_Text(pDX, kDepositBox, m_strDeposit);
}

BOOL CCheckRegisterDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  m_nMenuBarId = app->GetToolMenuId();
  m_nToolbarId = IDT_CHECK_REGISTER;
  m_nRightButtonId = kCmdExit;
  SetToolbarBitmap(IDB_BANKING_HEADER_TOOLBAR);
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;
  if (!m_strDateText.IsEmpty()) ShowDateText(*app, m_strDateText, m_date);
  m_bShowingMembers = TRUE;
  CBaseDlg::OnInitDialog();
  m_bShowingMembers = FALSE;
  for (UINT id : {2u, 1144u, 3u, 1120u, 4u, 5u, 1142u, 1148u, 1124u}) m_skin.RegisterControl(this, id);
  m_skin.SetControlImage(this, IDC_REG_PICTURE, IDB_BANKING_PICTURE);

  FillBoxes();
  m_accountBox.SetWindowText(m_strAccount);
  m_payeeBox.SetWindowText(m_strPayee);
  m_checkAccountBox.SetWindowText(m_strCheckAccount);
  ShowMembers();
  return TRUE;
}

void CCheckRegisterDlg::FillBoxes() {
  CAppData* app = GetAppData();
  m_accountBox.FillFromTableAll(&app->m_accountTable, LIST_FULLNAME);
  m_checkAccountBox.SetItems(app->GetBankAccountList());
  FillPayeeBox(m_payeeBox);
}

void CCheckRegisterDlg::ShowMembers() {
  m_bShowingMembers = TRUE;
  UpdateData(FALSE);
  m_bShowingMembers = FALSE;
}

LRESULT CCheckRegisterDlg::OnSelectionDone(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0) return 1;
  UpdateData(TRUE);
  switch (LOWORD(lParam)) {
    case kPayeeBox: m_strPayee = text; break;
    case kAccountBox:
      m_strAccount = text;
      m_strBalance = GetAppData()->AccountBalanceText(text);
      break;
    case kCheckAccountBox: m_strCheckAccount = text; break;
    default: break;
  }
  ShowMembers();
  return 1;
}

void CCheckRegisterDlg::ShowStoredAgain() {
  RefillKeepingTexts({&m_checkAccountBox, &m_accountBox, &m_payeeBox}, [this] { FillBoxes(); });
  UpdateData(TRUE);
  if (!m_strAccount.IsEmpty()) m_strBalance = GetAppData()->AccountBalanceText(m_strAccount);
  ShowMembers();
}

// An entry is a payment or a deposit: typing an amount into one empties
// the other. A box cleared, or left at 0, holds no amount, and the other's
// stays (a deposit opened again shows a payment of 0.00 beside it). The
// text being typed is left alone, so that its caret stays where it is.
BOOL CCheckRegisterDlg::HoldsAmount(int nBoxId) {
  CString typed;
  GetDlgItemText(nBoxId, typed);
  return TypedAmount(typed) != 0;
}

void CCheckRegisterDlg::EmptyAmount(int nBoxId, CString& amount) {
  amount.Empty();
  CString shown;
  GetDlgItemText(nBoxId, shown);
  if (shown.IsEmpty()) return;
  m_bShowingMembers = TRUE;
  SetDlgItemText(nBoxId, u"");
  m_bShowingMembers = FALSE;
}

void CCheckRegisterDlg::OnPaymentChanged() {
  if (!m_bShowingMembers && HoldsAmount(kPaymentBox)) EmptyAmount(kDepositBox, m_strDeposit);
}

void CCheckRegisterDlg::OnDepositChanged() {
  if (!m_bShowingMembers && HoldsAmount(kDepositBox)) EmptyAmount(kPaymentBox, m_strPayment);
}

void CCheckRegisterDlg::SaveEntry() {
  CAppData* app = GetAppData();
  UpdateData(TRUE);
  if (!TakeChosenName(*this, m_checkAccountBox, m_strCheckAccount, u"check account") ||
      !TakeChosenName(*this, m_accountBox, m_strAccount, u"account") ||
      !TakeChosenName(*this, m_payeeBox, m_strPayee, u"payee"))
    return;
  if (!CheckTypedNumber(GetSafeHwnd(), kPaymentBox, m_strPayment) ||
      !CheckTypedNumber(GetSafeHwnd(), kDepositBox, m_strDeposit))
    return;
  m_strDateText = app->TodayDateText(m_date);
  // An entry that went to the server while it was on the screen would go up
  // again as a second one in its old row's place.
  if (m_nEditId >= 0 && RefuseStoringAgain(GetSafeHwnd(), app->m_checkRegisterTable, REGISTER_PDAID, REGISTER_STATUS,
                                           static_cast<short>(m_nEditId), u"check register entry"))
    return;

  CCheckRegisterRecord entry;
  entry.ClearValues();
  entry.SetStringById(REGISTER_NOTES, m_strMemo);
  entry.SetStringById(REGISTER_FROM, m_strPayee);
  entry.SetStringById(REGISTER_ACCOUNT, m_strAccount);
  entry.SetStringById(REGISTER_CHECK_ACCOUNT, m_strCheckAccount);
  entry.SetStringById(REGISTER_DATE, m_strDateText);
  entry.SetStringById(REGISTER_REF_NO, m_strRef);
  entry.SetDoubleById(REGISTER_PAYMENT, TypedAmount(m_strPayment));
  entry.SetDoubleById(REGISTER_DEPOSIT, TypedAmount(m_strDeposit));
  entry.SetShortById(REGISTER_PDAID, static_cast<short>(app->NextTransactionId()));
  entry.SetShortById(REGISTER_STATUS, DOC_LOCAL);
  entry.m_bValid = TRUE;
  // An edited entry takes its old row's place in the same write: never both
  // of them, the payment booked twice, nor neither. A failed add has said so;
  // the entry stays on the screen, and an entry being edited keeps its row.
  CRecordWrite write;
  if (!app->AddCheckRegisterEntry(&entry)) {
    write.Finish(FALSE);
    return;
  }
  const BOOL replaced =
      m_nEditId < 0 || app->m_checkRegisterTable.DeleteWhereShort(REGISTER_PDAID, static_cast<short>(m_nEditId));
  if (!write.Finish(replaced)) {
    ::MessageBoxW(GetSafeHwnd(), u"The entry could not be stored. It stays on the screen; please try Save again.",
                  u"Check Register", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

void CCheckRegisterDlg::OnList() {
  EndDialog(IDCANCEL);
  CCheckRegisterListDlg list(nullptr);
  list.DoModal();
}
