// The Receive Payment screen and the loaders of sales and received
// payments by one field.
#include "sales/receive_payment_dlg.h"

#include "app/appdata.h"
#include "app/controls/box_refill.h"
#include "app/controls/listed_name.h"
#include "app/controls/selection_done.h"
#include "mfc/ddx.h"
#include "app/dialogs/open_txn_pick_dlg.h"
#include "app/open_amount.h"
#include "sales/receive_payment_list_dlg.h"
#include "app/table_walk.h"
#include "app/typed_number.h"
#include "store/document_status.h"
#include "store/record_write.h"
#include "store/stored_again.h"

CString MaskCardNumber(const CString& number) {
  CString masked = number;
  for (int i = 0; i < masked.GetLength() - 4; ++i) masked.SetAt(i, u'*');
  return masked;
}

namespace {

// The customers of the name, letter case ignored, as the table's order
// finds them.
WORD LoadCustomersNamed(CAppData& app, CArray<CCustomerRecord, const CCustomerRecord&>& customers, LPCTSTR pszName) {
  CCeDBProp value(LIST_FULLNAME, CEVT_LPWSTR);
  value.SetString(const_cast<LPWSTR>(pszName));
  return LoadAllEqual<CCustomerRecord>(app.m_customerTable, customers, value);
}

// The customer of the name: the one written exactly so where names differ
// only in case, else the one the table finds; false when there is none.
BOOL FindCustomerNamed(CAppData& app, LPCTSTR pszName, CCustomerRecord& customer) {
  CArray<CCustomerRecord, const CCustomerRecord&> customers;
  if (LoadCustomersNamed(app, customers, pszName) == 0) return FALSE;
  customer = customers[0];
  for (INT_PTR i = 0; i < customers.GetSize(); ++i)
    if (customers[i].GetStringValue(LIST_FULLNAME) == pszName) customer = customers[i];
  return TRUE;
}

// Whether a customer of the table is written exactly so.
BOOL IsCustomerWrittenSo(CAppData& app, const CString& name) {
  CCustomerRecord customer;
  return FindCustomerNamed(app, name, customer) && customer.GetStringValue(LIST_FULLNAME) == name;
}

}  // namespace

// Two customers may have names that differ only in case: an invoice written
// for the other one is not this customer's, one written in another case for
// no customer of its own is.
BOOL IsCustomersInvoice(CAppData& app, const CSalesRecord& invoice, LPCTSTR pszCustomer) {
  const CString owner = invoice.GetStringValue(SALES_CUSTOMER);
  if (owner == pszCustomer) return TRUE;
  return owner.CompareNoCase(pszCustomer) == 0 && !IsCustomerWrittenSo(app, owner);
}

WORD LoadSalesByField(CTable& table, CSalesArray& sales, WORD wPropId, LPCTSTR pszValue) {
  CCeDBProp value(wPropId, CEVT_LPWSTR);
  value.SetString(const_cast<LPWSTR>(pszValue));
  return LoadAllEqual<CSalesRecord>(table, sales, value);
}

WORD LoadPaymentsByField(CTable& table, CReceivePaymentArray& payments, WORD wPropId, short sValue) {
  CCeDBProp value(wPropId, CEVT_I2);
  value.SetShort(sValue);
  return LoadAllEqual<CReceivePaymentRecord>(table, payments, value);
}

WORD PaidAgainstInvoice(CTable& table, short sInvoiceId, double& paid, int nLeftOutId) {
  CReceivePaymentArray payments;
  LoadPaymentsByField(table, payments, PAYMENT_INVOICE_LOCAL_ID, sInvoiceId);
  paid = 0;
  WORD count = 0;
  for (INT_PTR i = 0; i < payments.GetSize(); ++i) {
    if (nLeftOutId >= 0 && payments[i].GetShortValue(PAYMENT_PDAID) == nLeftOutId) continue;
    paid += payments[i].GetDoubleValue(PAYMENT_AMOUNT);
    ++count;
  }
  return count;
}

BEGIN_MESSAGE_MAP(CReceivePaymentDlg, CBaseDlg)
  ON_COMMAND(CReceivePaymentDlg::kCmdSave, SavePayment)
  ON_COMMAND(CReceivePaymentDlg::kCmdList, OnList)
  ON_COMMAND(CReceivePaymentDlg::kCmdExit, OnCmdExit)
  ON_MESSAGE(UWM_SELECTION_DONE, OnCustomerChosen)
  ON_EN_KILLFOCUS(CReceivePaymentDlg::kCardBox, OnCardEdited)
  ON_EN_SETFOCUS(CReceivePaymentDlg::kCardBox, OnCardFocus)
END_MESSAGE_MAP()

CReceivePaymentDlg::CReceivePaymentDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  if (CAppData* app = GetAppData()) m_date = m_expiry = app->CurrentTime();
}

void CReceivePaymentDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kCustomerBox, m_customerBox);
  DDX_Control(pDX, kMethodBox, m_methodBox);
  DDX_Text(pDX, kBalanceBox, m_strBalance);
  DDX_Text(pDX, kAmountBox, m_strAmount);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_Text(pDX, kMemoBox, m_strMemo);
  DDX_DateTimeCtrl(pDX, kDateBox, m_date);
  DDX_DateTimeCtrl(pDX, kExpiryBox, m_expiry);
}

BOOL CReceivePaymentDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({1142u, 5u, 1144u, 4u, 1121u, 1120u, 2u, 3u, 1124u});
  m_skin.SetControlImage(this, IDC_PAY_PICTURE, IDB_DETAIL_PICTURE);

  FillBoxes();
  m_customerBox.SetWindowText(m_strCustomer);
  m_methodBox.SetWindowText(m_strMethod);
  if (!m_strDate.IsEmpty()) m_date = app->ParseDateText(m_strDate);
  if (!m_strExpiry.IsEmpty()) m_expiry = app->ParseDateText(m_strExpiry);
  UpdateData(FALSE);
  SetDlgItemText(kCardBox, MaskCardNumber(m_strCardNo));
  return TRUE;
}

void CReceivePaymentDlg::FillBoxes() {
  CAppData* app = GetAppData();
  m_customerBox.SetItems(app->GetCustomerNameList());
  m_methodBox.FillFromTableAll(&app->m_paymentMethodTable, PAYMETHOD_NAME);
}

void CReceivePaymentDlg::TakeCardNumber() {
  CString shown;
  GetDlgItemText(kCardBox, shown);
  // The box still showing the masked number means the number is unchanged;
  // a number typed whole replaces it. An edit inside the hidden digits
  // cannot say what it meant: the stored number stays and the user is told.
  if (shown != MaskCardNumber(m_strCardNo)) {
    if (shown.Find(u'*') < 0)
      m_strCardNo = shown;
    else
      ::MessageBoxW(GetSafeHwnd(), u"Type the whole card number to change it.", u"Receive Payment", MB_OK);
  }
  SetDlgItemText(kCardBox, MaskCardNumber(m_strCardNo));
}

void CReceivePaymentDlg::OnCardEdited() { TakeCardNumber(); }

// Typing into the masked number replaces all of it. The selection is
// posted: a tap that gave the focus puts the caret where it landed after
// this notification.
void CReceivePaymentDlg::OnCardFocus() { ::PostMessageW(::GetDlgItem(m_hWnd, kCardBox), EM_SETSEL, 0, -1); }

void CReceivePaymentDlg::OnList() {
  EndDialog(IDOK);
  CReceivePaymentListDlg list(nullptr);
  list.DoModal();
}

int CReceivePaymentDlg::FindOpenInvoices(CSalesArray& invoices, LPCTSTR pszCustomer) {
  CAppData* app = GetAppData();
  LoadSalesByField(app->m_salesTable, invoices, SALES_CUSTOMER, pszCustomer);
  for (INT_PTR i = invoices.GetSize() - 1; i >= 0; --i) {
    if (!IsCustomersInvoice(*app, invoices[i], pszCustomer)) {
      invoices.RemoveAt(i);
      continue;
    }
    // The payment being changed is replaced on Save: what it paid is open
    // again to its new amount.
    double paid = 0;
    if (PaidAgainstInvoice(app->m_receivePaymentTable, invoices[i].GetShortValue(SALES_PDAID), paid, m_nEditId) == 0) {
      // A return owes the customer: no payment is received against it, and
      // the amount it would propose is one Save refuses.
      if (invoices[i].GetDoubleValue(SALES_BALANCE) <= -kSettledBelow) invoices.RemoveAt(i);
      continue;
    }
    const double open = OpenAmount(invoices[i].GetDoubleValue(SALES_BALANCE), paid);
    if (open == 0.0) invoices.RemoveAt(i);
    else
      invoices[i].SetDoubleById(SALES_BALANCE, open);
  }
  return static_cast<int>(invoices.GetSize());
}

LRESULT CReceivePaymentDlg::OnCustomerChosen(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0) return 1;
  UpdateData(TRUE);
  if (LOWORD(lParam) == kMethodBox) {
    m_strMethod = text;
  } else if (LOWORD(lParam) == kCustomerBox) {
    // Each key typed over the customer's name completes it again: its
    // invoices were offered when it was first reported.
    const BOOL typedAgain = m_customerBox.RepeatsTyped(text, m_strCustomer);
    m_strCustomer = text;
    CAppData* app = GetAppData();
    // An invoice picked for the customer chosen before is not this one's
    // to pay.
    if (m_invoice.m_bValid && !IsCustomersInvoice(*app, m_invoice, text)) {
      m_invoice.ClearValues();
      m_invoice.m_items.RemoveAll();
      m_strProposed.Empty();
    }
    CCustomerRecord customer;
    // To the cent as every other screen shows the balance.
    if (FindCustomerNamed(*app, text, customer)) m_strBalance = AmountText(customer.GetDoubleValue(CUSTOMER_BALANCE));
    CSalesArray invoices;
    if (!typedAgain && FindOpenInvoices(invoices, text) > 0 &&
        ::MessageBoxW(GetSafeHwnd(),
                      u"Open invoices exist for this customer. Do you want to receive against one of these invoices?",
                      u"Receive Payment", MB_OKCANCEL) == IDOK) {
      COpenTxnPickDlg picker(this);
      picker.m_nMode = COpenTxnPickDlg::kInvoices;
      picker.m_pInvoices = &invoices;
      picker.m_strName = text;
      if (picker.DoModal() == IDOK && picker.m_nResult >= 0) {
        m_invoice = invoices[picker.m_nResult];
        m_strAmount = AmountText(m_invoice.GetDoubleValue(SALES_BALANCE));
        m_strProposed = m_strAmount;
      }
    }
  }
  UpdateData(FALSE);
  m_customerBox.ShowText(m_strCustomer);
  m_methodBox.ShowText(m_strMethod);
  return 1;
}

// The chosen invoice, under its own local id or, brought down again, under
// a new one.
BOOL CReceivePaymentDlg::HoldsDocument() {
  if (!m_invoice.m_bValid) return FALSE;
  CSalesTable& sales = GetAppData()->m_salesTable;
  CSalesRecord held;
  const CString txnId = m_invoice.GetStringValue(SALES_TXN_ID);
  return sales.FindByShort(&held, SALES_PDAID, m_invoice.GetShortValue(SALES_PDAID), TRUE) ||
         (!txnId.IsEmpty() && HeldIdOf(sales, SALES_PDAID, SALES_TXN_ID, txnId) != 0);
}

// A run from the Tool menu may have brought the server's copy of the chosen
// invoice, or the invoice again under a new local id: an amount proposed
// from it follows what is open of it now, one typed stays. An invoice the
// run closed (paid in full elsewhere) is let go with the amount it proposed,
// which would pay it twice; with an amount typed it stays the one the
// payment is against, as when a stored payment is opened again.
void CReceivePaymentDlg::ShowStoredAgain() {
  CAppData* app = GetAppData();
  // The customers and methods offered are those held now; the names shown
  // stay.
  RefillKeepingTexts({&m_customerBox, &m_methodBox}, [this] { FillBoxes(); });
  UpdateData(TRUE);
  // A customer no longer held has no balance here to show.
  CCustomerRecord customer;
  m_strBalance = FindCustomerNamed(*app, m_strCustomer, customer)
                     ? AmountText(customer.GetDoubleValue(CUSTOMER_BALANCE))
                     : CString();
  CSalesArray invoices;
  FindOpenInvoices(invoices, m_strCustomer);
  const CString txnId = m_invoice.GetStringValue(SALES_TXN_ID);
  INT_PTR found = -1;
  for (INT_PTR i = 0; m_invoice.m_bValid && i < invoices.GetSize(); ++i) {
    if (invoices[i].GetShortValue(SALES_PDAID) == m_invoice.GetShortValue(SALES_PDAID)) found = i;
    // Deleted here and brought down again, it is held under a new local id.
    else if (found < 0 && !txnId.IsEmpty() && invoices[i].GetStringValue(SALES_TXN_ID) == txnId) found = i;
  }
  const BOOL untouched = !m_strProposed.IsEmpty() && m_strAmount == m_strProposed;
  if (found >= 0) {
    m_invoice = invoices[found];
    if (untouched) m_strAmount = m_strProposed = AmountText(m_invoice.GetDoubleValue(SALES_BALANCE));
  } else if (untouched && RunClosedDocument()) {
    m_invoice.ClearValues();
    m_invoice.m_items.RemoveAll();
    m_strAmount.Empty();
    m_strProposed.Empty();
  }
  UpdateData(FALSE);
}

void CReceivePaymentDlg::SavePayment() {
  CAppData* app = GetAppData();
  // A payment that went to the server while it was on the screen would go
  // up again as a second one in its old row's place.
  if (m_nEditId >= 0 && RefuseStoringAgain(GetSafeHwnd(), app->m_receivePaymentTable, PAYMENT_PDAID, PAYMENT_STATUS,
                                           static_cast<short>(m_nEditId), u"payment"))
    return;
  if (!TakeListedName(*this, m_customerBox, m_strCustomer, u"Customer") ||
      !TakeListedName(*this, m_methodBox, m_strMethod, u"Payment Method"))
    return;
  UpdateData(TRUE);
  if (!CheckTypedAmount(GetSafeHwnd(), kAmountBox, m_strAmount)) return;
  TakeCardNumber();
  m_strDate = app->TodayDateText(m_date);
  m_strExpiry = app->TodayDateText(m_expiry);
  short invoiceId = m_invoice.m_bValid ? m_invoice.GetShortValue(SALES_PDAID) : 0;
  // An invoice that had left the handheld when the payment was opened again
  // may have come down again under a new local id with a run on this
  // screen: the stored payment names that one now.
  CSalesRecord held;
  CReceivePaymentRecord edited;
  if (m_nEditId >= 0 && invoiceId != 0 && !app->m_salesTable.FindByShort(&held, SALES_PDAID, invoiceId, TRUE) &&
      app->m_receivePaymentTable.FindByShort(&edited, PAYMENT_PDAID, static_cast<short>(m_nEditId), TRUE) &&
      edited.GetStringValue(PAYMENT_INVOICE_TXN_ID) == m_invoice.GetStringValue(SALES_TXN_ID))
    invoiceId = edited.GetShortValue(PAYMENT_INVOICE_LOCAL_ID);
  CReceivePaymentRecord payment;
  payment.ClearValues();
  payment.SetDoubleById(PAYMENT_AMOUNT, TypedAmount(m_strAmount));
  payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, invoiceId);
  payment.SetStringById(PAYMENT_INVOICE_TXN_ID, m_invoice.GetStringValue(SALES_TXN_ID));
  payment.SetStringById(PAYMENT_DATE, m_strDate);
  payment.SetStringById(PAYMENT_EXP_DATE, m_strExpiry);
  payment.SetShortById(PAYMENT_PDAID, static_cast<short>(app->NextTransactionId()));
  payment.SetStringById(PAYMENT_NOTES, m_strMemo);
  payment.SetStringById(PAYMENT_CARD_NO, m_strCardNo);
  payment.SetStringById(PAYMENT_REF_NO, m_strRef);
  payment.SetStringById(PAYMENT_CUSTOMER, m_strCustomer);
  payment.SetStringById(PAYMENT_METHOD, m_strMethod);
  payment.SetShortById(PAYMENT_STATUS, DOC_LOCAL);
  payment.m_bValid = TRUE;
  // An edited payment takes its old row's place in the same write: never
  // both of them, received twice, nor neither.
  CRecordWrite write;
  BOOL stored = app->m_receivePaymentTable.AddRecord(&payment);
  if (stored && m_nEditId >= 0)
    stored = app->m_receivePaymentTable.DeleteWhereShort(PAYMENT_PDAID, static_cast<short>(m_nEditId));
  if (!write.Finish(stored)) {
    // Nothing stored: the screen stays with the payment, and an edited
    // payment keeps its stored row.
    ::MessageBoxW(GetSafeHwnd(), u"add error!", NULL, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}
