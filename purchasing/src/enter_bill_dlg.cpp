// The Enter Bill header over the term, purchase order and bill tables.
#include "purchasing/enter_bill_dlg.h"

#include "app/appdata.h"
#include "app/date_text.h"
#include "app/controls/box_refill.h"
#include "app/controls/listed_name.h"
#include "app/controls/selection_done.h"
#include "app/typed_number.h"
#include "app/dialogs/open_txn_pick_dlg.h"
#include "gwes/datetime.h"
#include "mfc/ddx.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/open_purchase_orders.h"

namespace {

const TCHAR kReceiveAgainstOrder[] =
    u"Open purchase orders exist for this vendor. Do you want to receive against one of these orders?";

}  // namespace

BEGIN_MESSAGE_MAP(CEnterBillDlg, CBaseDlg)
  ON_COMMAND(CEnterBillDlg::kCmdNext, OnNext)
  ON_COMMAND(CEnterBillDlg::kCmdExit, OnExit)
  ON_COMMAND(CEnterBillDlg::kCmdList, OnList)
  ON_NOTIFY(DTN_CLOSEUP, CEnterBillDlg::kDateBox, OnDateCloseUp)
  ON_MESSAGE(UWM_SELECTION_DONE, OnVendorChosen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CEnterBillDlg::CEnterBillDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  if (CAppData* app = GetAppData()) m_billDate = m_dueDate = app->CurrentTime();
  m_purchaseOrder.ClearValues();
}

// The vendor and terms boxes are only attached here. Their texts reach m_strVendor and m_strTerms
// through OnVendorChosen and TakeChosenNames, so UpdateData alone does not pick up a typed name.
void CEnterBillDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kTermsBox, m_termsBox);
  DDX_Control(pDX, kVendorBox, m_vendorBox);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_DateTimeCtrl(pDX, kDateBox, m_billDate);
  DDX_DateTimeCtrl(pDX, kDueBox, m_dueDate);
  DDX_Text(pDX, kAmountBox, m_strAmount);
  DDX_Text(pDX, kMemoBox, m_strMemo);
}

BOOL CEnterBillDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({IDC_BILL_VENDOR_LABEL, IDC_BILL_TERMS_LABEL, IDC_BILL_DATE_LABEL, IDC_BILL_DUE_LABEL,
                  IDC_BILL_AMOUNT_LABEL, IDC_BILL_REF_LABEL, IDC_BILL_MEMO_LABEL});
  m_skin.SetControlImage(this, IDC_BILL_PICTURE, IDB_DOCUMENT_PICTURE);
  FillBoxes();
  ShowDateText(*app, m_strBillDate, m_billDate);
  ShowDateText(*app, m_strDueDate, m_dueDate);
  UpdateData(FALSE);
  // Set by hand after the boxes are filled, because UpdateData does not carry these two names.
  m_vendorBox.SetWindowText(m_strVendor);
  m_termsBox.SetWindowText(m_strTerms);
  return TRUE;
}

void CEnterBillDlg::FillBoxes() {
  CAppData* app = GetAppData();
  m_vendorBox.SetItems(app->GetVendorNameList());
  m_termsBox.SetItems(app->GetTermList());
}

void CEnterBillDlg::ShowStoredAgain() {
  RefillKeepingTexts({&m_vendorBox, &m_termsBox}, [this] { FillBoxes(); });
}

void CEnterBillDlg::OnSize(UINT nType, int cx, int cy) {
  // The boxes keep what they show across the other template.
  CString vendor, terms;
  // WM_SIZE can arrive while the dialog is being created, before the boxes are attached to their
  // windows.
  const BOOL made = m_vendorBox.GetSafeHwnd() != nullptr && m_termsBox.GetSafeHwnd() != nullptr;
  if (made) {
    m_vendorBox.GetWindowText(vendor);
    m_termsBox.GetWindowText(terms);
  }
  CBaseDlg::OnSize(nType, cx, cy);
  if (made) {
    m_vendorBox.SetWindowText(vendor);
    m_termsBox.SetWindowText(terms);
  }
}

// Moves the due date by the days of the terms named in m_strTerms; unknown terms leave it alone.
// Only the member changes, so callers run UpdateData(TRUE) first to have the picked bill date, and
// UpdateData(FALSE) afterwards to show the result.
void CEnterBillDlg::ApplyTerms() {
  CTermRecord term;
  if (!GetAppData()->m_termTable.FindByString(&term, TERM_NAME, m_strTerms, TRUE)) return;
  // Calendar days at the bill's time of day: a day of 23 or 25 hours (a
  // change of summer time) between the two does not move the due date off
  // its day.
  const int days = term.GetShortValue(TERM_DUE_DAYS);
  m_dueDate = CTime(m_billDate.GetYear(), m_billDate.GetMonth(), m_billDate.GetDay() + days, m_billDate.GetHour(),
                    m_billDate.GetMinute(), m_billDate.GetSecond());
}

void CEnterBillDlg::OfferOpenOrders() {
  CPurchaseOrderArray orders;
  if (FindOpenPurchaseOrders(*GetAppData(), m_strVendor, orders) == 0) return;
  if (::MessageBoxW(GetSafeHwnd(), kReceiveAgainstOrder, u"Enter Bill", MB_OK) != IDOK) return;
  COpenTxnPickDlg picker(nullptr);
  picker.m_strName = m_strVendor;
  picker.m_nMode = COpenTxnPickDlg::kPurchaseOrders;
  // The picker works on this local array, which outlives it because DoModal returns before the
  // function does.
  picker.m_pOrders = &orders;
  if (picker.DoModal() != IDOK || picker.m_nResult < 0 || picker.m_nResult >= orders.GetSize()) return;
  m_purchaseOrder = orders[picker.m_nResult];
  // FindOpenPurchaseOrders has already lowered the total to what is open: an order of 500.00 with
  // 200.00 billed proposes 300.00.
  m_strAmount = m_purchaseOrder.FormatValue(PO_TOTAL, 2);
}

// The comparison heeds case, as the order search does, so a name differing only in case counts as
// another vendor. m_bOrderLetGo tells EditBillHeader to clear the order's fields from the bill,
// which a header that never had an order must not cause.
void CEnterBillDlg::LetOtherVendorsOrderGo() {
  if (!m_purchaseOrder.m_bValid || m_purchaseOrder.GetStringValue(PO_VENDOR) == m_strVendor) return;
  m_purchaseOrder.ClearValues();
  m_bOrderLetGo = TRUE;
}

// Stops at the vendor if that name is not taken, leaving the terms unread.
BOOL CEnterBillDlg::TakeChosenNames() {
  return TakeListedName(*this, m_vendorBox, m_strVendor, u"Vendor") &&
         TakeListedName(*this, m_termsBox, m_strTerms, u"Terms");
}

// Each check returns before EndDialog, so a refused name or amount keeps the header open. The
// order is compared with the vendor only once the final name has been taken.
void CEnterBillDlg::OnNext() {
  CAppData* app = GetAppData();
  if (!TakeChosenNames()) return;
  UpdateData(TRUE);
  if (!CheckTypedNumber(GetSafeHwnd(), kAmountBox, m_strAmount)) return;
  LetOtherVendorsOrderGo();
  EndDialog(IDOK);
  // EndDialog only marks the dialog as finished; these texts are still set before DoModal returns
  // to the caller.
  m_strBillDate = app->TodayDateText(m_billDate);
  m_strDueDate = app->TodayDateText(m_dueDate);
}

void CEnterBillDlg::OnExit() {
  if (!TakeChosenNames()) return;
  UpdateData(TRUE);
  if (!CheckTypedNumber(GetSafeHwnd(), kAmountBox, m_strAmount)) return;
  LetOtherVendorsOrderGo();
  EndDialog(IDOK);
  if (m_strVendor.IsEmpty()) m_bSkipLines = TRUE;
}

// Leaves without checking names or amount. The list runs inside this handler, so the header's own
// DoModal returns only after the list is closed.
void CEnterBillDlg::OnList() {
  m_bSkipLines = TRUE;
  UpdateData(TRUE);
  EndDialog(IDOK);
  CBillListDlg list(nullptr);
  list.DoModal();
}

void CEnterBillDlg::OnDateCloseUp(NMHDR*, LRESULT* pResult) {
  UpdateData(TRUE);
  // Without terms a new bill date leaves the due date as it was picked.
  if (!m_strTerms.IsEmpty()) {
    ApplyTerms();
    UpdateData(FALSE);
  }
  *pResult = 0;
}

LRESULT CEnterBillDlg::OnVendorChosen(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0) return 1;
  // Brings in what was typed in the other fields, which the UpdateData(FALSE) below would
  // otherwise overwrite with old values.
  UpdateData(TRUE);
  switch (LOWORD(lParam)) {
    case kTermsBox:
      m_strTerms = text;
      ApplyTerms();
      break;
    case kVendorBox: {
      // Each key typed over the vendor's name completes it again: its
      // orders were offered when it was first reported.
      const BOOL typedAgain = m_vendorBox.RepeatsTyped(text, m_strVendor);
      m_strVendor = text;
      // Comes before the offer, so that declining the new vendor's orders does not leave the
      // former vendor's order on the bill.
      LetOtherVendorsOrderGo();
      if (!typedAgain) OfferOpenOrders();
      break;
    }
    default:
      break;
  }
  UpdateData(FALSE);
  return 1;
}
