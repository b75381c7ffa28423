// The Pay Bill screen over the bill and bill payment tables.
#include "purchasing/pay_bill_dlg.h"

#include "app/appdata.h"
#include "app/controls/box_refill.h"
#include "app/controls/selection_done.h"
#include "app/open_amount.h"
#include "app/table_walk.h"
#include "app/typed_number.h"
#include "mfc/ddx.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_list_dlg.h"
#include "store/document_status.h"
#include "store/record_write.h"
#include "store/stored_again.h"

namespace {

const TCHAR kNotStored[] = u"The payment could not be stored. It stays on the screen; please try Save again.";
const TCHAR kBillClosed[] =
    u"Bill %s is no longer open on the server, which would refuse a payment of it. Choose another bill, or leave "
    u"with Exit.";

}  // namespace

BEGIN_MESSAGE_MAP(CPayBillDlg, CBaseDlg)
  ON_COMMAND(CPayBillDlg::kCmdSave, OnSave)
  ON_COMMAND(CPayBillDlg::kCmdExit, OnCmdExit)
  ON_CBN_SELENDOK(CPayBillDlg::kMethodBox, OnMethodChanged)
  ON_COMMAND(CPayBillDlg::kCmdChooseBill, OnChooseBill)
  ON_COMMAND(CPayBillDlg::kCmdList, OnList)
  ON_MESSAGE(UWM_SELECTION_DONE, OnAccountChosen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CPayBillDlg::CPayBillDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  if (CAppData* app = GetAppData()) m_date = app->CurrentTime();
  m_bill.ClearValues();
}

void CPayBillDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kMethodBox, m_methodBox);
  DDX_Control(pDX, kAccountBox, m_accountBox);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_Text(pDX, kVendorBox, m_strVendor);
  DDX_Text(pDX, kTermsBox, m_strTerms);
  DDX_Text(pDX, kAmountBox, m_strAmount);
  DDX_Text(pDX, kBalanceBox, m_strBalance);
  DDX_DateTimeCtrl(pDX, kDateBox, m_date);
  DDX_CBString(pDX, kMethodBox, m_strMethod);
  DDX_Text(pDX, kMemoBox, m_strMemo);
}

void CPayBillDlg::Reopen(const CBillPaymentRecord& payment) {
  m_nReopenedId = payment.GetShortValue(BILLPAY_PDAID);
  m_strDate = payment.GetStringValue(BILLPAY_DATE);
  m_strMemo = payment.GetStringValue(BILLPAY_NOTES);
  m_strAccount = payment.GetStringValue(BILLPAY_PAY_ACCOUNT);
  m_strRef = m_strReopenedRef = payment.GetStringValue(BILLPAY_REF_NO);
  m_strVendor = m_strReopenedVendor = payment.GetStringValue(BILLPAY_VENDOR);
  m_strAmount = m_strReopenedAmount = payment.FormatValue(BILLPAY_AMOUNT, 2);
  m_sReopenedBillId = payment.GetShortValue(BILLPAY_BILL_LOCAL_ID);
  m_strReopenedBillTxnId = payment.GetStringValue(BILLPAY_BILL_TXN_ID);
  const CString method = MethodOfPayType(payment.GetShortValue(BILLPAY_PAY_TYPE));
  if (!method.IsEmpty()) m_strMethod = method;
}

BOOL CPayBillDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({IDC_PAYBILL_VENDOR_LABEL, IDC_PAYBILL_REF_LABEL, IDC_PAYBILL_TERMS_LABEL, IDC_PAYBILL_AMOUNT_LABEL,
                  IDC_PAYBILL_ACCOUNT_LABEL, IDC_PAYBILL_METHOD_LABEL, IDC_PAYBILL_DATE_LABEL, IDC_PAYBILL_MEMO_LABEL});
  m_skin.SetControlImage(this, IDC_PAYBILL_PICTURE, IDB_DOCUMENT_PICTURE);
  if (!m_strDate.IsEmpty()) m_date = app->ParseDateText(m_strDate);
  FillAccounts();
  ShowBill();
  if (m_nReopenedId >= 0) {
    // The payment's own values, not its bill's.
    m_strRef = m_strReopenedRef;
    m_strVendor = m_strReopenedVendor;
    m_strAmount = m_strReopenedAmount;
    m_strProposed.Empty();
  }
  UpdateData(FALSE);
  m_accountBox.SetWindowText(m_strAccount);
  return TRUE;
}

void CPayBillDlg::ShowBill() {
  if (!m_bill.m_bValid) return;
  CAppData* app = GetAppData();
  m_strTerms = m_bill.GetStringValue(BILL_TERMS);
  m_strRef = m_bill.GetStringValue(BILL_REF_NO);
  m_strVendor = m_bill.GetStringValue(BILL_VENDOR);
  m_strAmount.Format(u"%.2f", OpenAmountOfBill(*app, m_bill, m_nReopenedId));
  m_strProposed = m_strAmount;
}

void CPayBillDlg::FillAccounts() {
  CAppData* app = GetAppData();
  if (PayTypeOfMethod(m_strMethod) == PAY_BY_CARD)
    m_accountBox.SetItems(app->GetCreditCardAccountList());
  else
    m_accountBox.SetItems(app->GetBankAccountList());
}

void CPayBillDlg::OnMethodChanged() {
  const int index = m_methodBox.GetCurSel();
  if (index == CB_ERR) return;
  m_methodBox.GetLBText(index, m_strMethod);
  const short payType = PayTypeOfMethod(m_strMethod);
  if (payType == PAY_BY_OTHER) return;
  RefillKeepingTexts({&m_accountBox}, [this] { FillAccounts(); });
}

void CPayBillDlg::ShowStoredAgain() {
  // The accounts offered are those held now; the one shown stays.
  RefillKeepingTexts({&m_accountBox}, [this] {
    UpdateData(TRUE);
    FillAccounts();
    if (!m_strAccount.IsEmpty()) m_strBalance = GetAppData()->AccountBalanceText(m_strAccount);
    CBillRecord stored;
    if (FollowBillBroughtDownAgain(stored)) {
      m_bBillClosed = FALSE;
      ProposeAgain(stored);
    } else if (RunClosedDocument()) {
      m_bBillClosed = TRUE;
      // Paid in full elsewhere: nothing is open of it to propose.
      if (!m_strProposed.IsEmpty() && m_strAmount == m_strProposed) m_strAmount = m_strProposed = AmountText(0.0);
    }
    UpdateData(FALSE);
  });
}

// The chosen bill, under its own local id or, brought down again, under a
// new one.
BOOL CPayBillDlg::HoldsDocument() {
  if (!m_bill.m_bValid) return FALSE;
  CBillTable& bills = GetAppData()->m_billTable;
  CBillRecord held;
  return bills.FindByShort(&held, BILL_PDAID, m_bill.GetShortValue(BILL_PDAID), TRUE) ||
         HeldIdOf(bills, BILL_PDAID, BILL_TXN_ID, m_bill.GetStringValue(BILL_TXN_ID)) != 0;
}

// A bill deleted here and brought down again by a run on this screen is
// held under a new local id: the payment pays it under that one, or it
// would be offered whole once more.
BOOL CPayBillDlg::FollowBillBroughtDownAgain(CBillRecord& stored) {
  if (!m_bill.m_bValid) return FALSE;
  CBillTable& bills = GetAppData()->m_billTable;
  if (bills.FindByShort(&stored, BILL_PDAID, m_bill.GetShortValue(BILL_PDAID), TRUE)) return TRUE;
  const short again = HeldIdOf(bills, BILL_PDAID, BILL_TXN_ID, m_bill.GetStringValue(BILL_TXN_ID));
  if (again == 0 || !bills.FindByShort(&stored, BILL_PDAID, again, TRUE)) return FALSE;
  m_bill = stored;
  return TRUE;
}

// A run on this screen may have brought down what another handheld paid of
// the bill since: an amount left as proposed is proposed again from the bill
// as now stored, or it would pay the bill over.
void CPayBillDlg::ProposeAgain(const CBillRecord& stored) {
  if (m_strProposed.IsEmpty() || m_strAmount != m_strProposed) return;
  m_strAmount.Format(u"%.2f", OpenAmountOfBill(*GetAppData(), stored, m_nReopenedId));
  m_strProposed = m_strAmount;
}

LRESULT CPayBillDlg::OnAccountChosen(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0) return 1;
  UpdateData(TRUE);
  if (LOWORD(lParam) == kAccountBox) {
    m_strAccount = text;
    m_strBalance = GetAppData()->AccountBalanceText(m_strAccount);
  }
  UpdateData(FALSE);
  m_accountBox.ShowText(m_strAccount);
  return 1;
}

void CPayBillDlg::OnChooseBill() {
  CBillListDlg chooser(nullptr);
  chooser.m_nChooserMode = 1;
  chooser.m_nLeftOutPaymentId = m_nReopenedId;
  if (m_bill.m_bValid) chooser.m_nChosenId = m_bill.GetShortValue(BILL_PDAID);
  if (chooser.DoModal() != IDOK) return;
  const int chosen = chooser.m_nChosenId;
  if (m_bill.m_bValid && m_bill.GetShortValue(BILL_PDAID) == chosen) return;
  UpdateData(TRUE);
  m_bill.ClearValues();
  m_bBillClosed = FALSE;
  CBillTable& bills = GetAppData()->m_billTable;
  if (chosen >= 0 && SeekBillByKey(bills, static_cast<short>(chosen), TRUE) && !bills.ReadCurrent(&m_bill))
    m_bill.ClearValues();
  ShowBill();
  UpdateData(FALSE);
  m_accountBox.SetWindowText(m_strAccount);
}

BOOL CPayBillDlg::StorePayment() {
  CAppData* app = GetAppData();
  CBillPaymentRecord payment;
  payment.ClearValues();
  payment.SetDoubleById(BILLPAY_AMOUNT, TypedAmount(m_strAmount));
  if (m_bill.m_bValid) {
    payment.SetShortById(BILLPAY_BILL_LOCAL_ID, m_bill.GetShortValue(BILL_PDAID));
    payment.SetStringById(BILLPAY_BILL_TXN_ID, m_bill.GetStringValue(BILL_TXN_ID));
  } else {
    // A re-opened payment whose bill has left the handheld (deleted from the
    // Bill List) still pays the bill the server holds, under the local id
    // its stored row names now: a run on this screen may have brought the
    // bill down again.
    CBillPaymentRecord stored;
    const BOOL held = m_nReopenedId >= 0 && app->m_billPaymentTable.FindByShort(
                                                &stored, BILLPAY_PDAID, static_cast<short>(m_nReopenedId), TRUE);
    payment.SetShortById(BILLPAY_BILL_LOCAL_ID, held ? stored.GetShortValue(BILLPAY_BILL_LOCAL_ID) : m_sReopenedBillId);
    payment.SetStringById(BILLPAY_BILL_TXN_ID,
                          held ? stored.GetStringValue(BILLPAY_BILL_TXN_ID) : m_strReopenedBillTxnId);
  }
  payment.SetStringById(BILLPAY_DATE, m_strDate);
  payment.SetShortById(BILLPAY_PDAID, static_cast<short>(app->NextTransactionId()));
  payment.SetStringById(BILLPAY_NOTES, m_strMemo);
  payment.SetStringById(BILLPAY_PAY_ACCOUNT, m_strAccount);
  payment.SetStringById(BILLPAY_REF_NO, m_strRef);
  payment.SetShortById(BILLPAY_STATUS, DOC_LOCAL);
  payment.SetStringById(BILLPAY_VENDOR, m_strVendor);
  payment.SetShortById(BILLPAY_PAY_TYPE, PayTypeOfMethod(m_strMethod));
  payment.m_bValid = TRUE;
  return app->m_billPaymentTable.AddRecord(&payment);
}

void CPayBillDlg::OnSave() {
  CAppData* app = GetAppData();
  UpdateData(TRUE);
  if (!CheckTypedAmount(GetSafeHwnd(), kAmountBox, m_strAmount)) return;
  if (m_bBillClosed && m_bill.m_bValid) {
    CString closed;
    closed.Format(kBillClosed, static_cast<LPCTSTR>(m_bill.GetStringValue(BILL_REF_NO)));
    ::MessageBoxW(GetSafeHwnd(), closed, u"Pay Bill", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_strDate = app->TodayDateText(m_date);
  if (m_nReopenedId >= 0 && RefuseReopenedPaymentSent()) return;
  // An edited payment takes its old row's place in the same write: never
  // both of them, the bill paid twice, nor neither.
  CRecordWrite write;
  BOOL stored = StorePayment();
  if (stored && m_nReopenedId >= 0)
    stored = app->m_billPaymentTable.DeleteWhereShort(BILLPAY_PDAID, static_cast<short>(m_nReopenedId));
  if (!write.Finish(stored)) {
    ::MessageBoxW(GetSafeHwnd(), kNotStored, u"Pay Bill", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

// A re-opened payment that went to the server while on the screen (a run
// from the Tool menu) would pay its bill a second time: a sent payment
// leaves the table with the run that sent it, or waits for its answer.
BOOL CPayBillDlg::RefuseReopenedPaymentSent() {
  CAppData* app = GetAppData();
  const short id = static_cast<short>(m_nReopenedId);
  CBillPaymentRecord held;
  if (!app->m_billPaymentTable.FindByShort(&held, BILLPAY_PDAID, id, TRUE)) {
    SayOnServerAlready(GetSafeHwnd(), u"bill payment");
    return TRUE;
  }
  return RefuseStoringAgain(GetSafeHwnd(), app->m_billPaymentTable, BILLPAY_PDAID, BILLPAY_STATUS, id, u"bill payment");
}

void CPayBillDlg::OnList() {
  UpdateData(TRUE);
  EndDialog(IDOK);
  CPayBillListDlg list(nullptr);
  list.DoModal();
}

void CPayBillDlg::OnSize(UINT nType, int cx, int cy) {
  CString account;
  if (m_accountBox.GetSafeHwnd() != nullptr) m_accountBox.GetWindowText(account);
  CBaseDlg::OnSize(nType, cx, cy);
  if (m_accountBox.GetSafeHwnd() != nullptr) m_accountBox.SetWindowText(account);
}
