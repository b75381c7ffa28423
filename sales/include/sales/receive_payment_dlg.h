// The Receive Payment screen: a payment taken from a customer (method,
// card, amount, date, reference, memo), optionally against one of the
// customer's open invoices; stored with status 1 for upload.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"
#include "store/layouts_simple_txn.h"

class CAppData;

typedef CArray<CReceivePaymentRecord, const CReceivePaymentRecord&> CReceivePaymentArray;

class CReceivePaymentDlg : public CBaseDlg {
 public:
  explicit CReceivePaymentDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_RECEIVE_PAYMENT;
  static constexpr UINT kLandscapeTemplate = IDD_RECEIVE_PAYMENT_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_RECEIVE_PAYMENT;
  static constexpr UINT kToolbarBitmap = IDB_INVOICE_HEADER_TOOLBAR;
  static constexpr int kCustomerBox = IDC_PAY_CUSTOMER;
  static constexpr int kMethodBox = IDC_PAY_METHOD;
  static constexpr int kBalanceBox = IDC_PAY_BALANCE;
  static constexpr int kCardBox = IDC_PAY_CARD;
  static constexpr int kAmountBox = IDC_PAY_AMOUNT;
  static constexpr int kRefBox = IDC_PAY_REF;
  static constexpr int kMemoBox = IDC_PAY_MEMO;
  static constexpr int kDateBox = IDC_PAY_DATE;
  static constexpr int kExpiryBox = IDC_PAY_EXPIRY;
  static constexpr UINT kCmdSave = ID_PAY_SAVE;
  static constexpr UINT kCmdList = ID_PAY_LIST;
  static constexpr UINT kCmdExit = ID_PAY_EXIT;

  CSalesRecord m_invoice;
  CAutoCompleteCombo m_customerBox;
  CAutoCompleteCombo m_methodBox;
  CString m_strBalance;
  CString m_strCardNo;
  CString m_strAmount;
  CString m_strRef;
  CString m_strMemo;
  CTime m_date;
  CTime m_expiry;
  CString m_strCustomer;
  CString m_strMethod;
  CString m_strDate;
  CString m_strExpiry;
  // The stored payment that an edit replaces; -1 for a new payment.
  int m_nEditId = -1;

  BOOL OnInitDialog() override;
  int FindOpenInvoices(CSalesArray& invoices, LPCTSTR pszCustomer);

  afx_msg void SavePayment();
  afx_msg void OnCardEdited();
  afx_msg void OnCardFocus();
  afx_msg void OnList();
  afx_msg LRESULT OnCustomerChosen(WPARAM wParam, LPARAM lParam);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void ShowStoredAgain() override;
  BOOL HoldsDocument() override;
  DECLARE_MESSAGE_MAP()

 private:
  // The amount proposed from the chosen invoice, while the box still shows
  // it untouched; empty once none was proposed.
  CString m_strProposed;
  // Fills the customer and payment method boxes from their tables.
  void FillBoxes();
  // Takes a newly typed card number from its box, then shows it masked.
  void TakeCardNumber();
};

// A card number as shown: every character but the last four as '*'.
CString MaskCardNumber(const CString& number);

// Whether the invoice is the customer's.
BOOL IsCustomersInvoice(CAppData& app, const CSalesRecord& invoice, LPCTSTR pszCustomer);

// Every sales record whose text property equals the value (letter case
// ignored); the number loaded.
WORD LoadSalesByField(CTable& table, CSalesArray& sales, WORD wPropId, LPCTSTR pszValue);
// Every received payment whose 16-bit property equals the value.
WORD LoadPaymentsByField(CTable& table, CReceivePaymentArray& payments, WORD wPropId, short sValue);
// What the payments held against the invoice of the local id paid in all;
// the number of those payments. The payment of `nLeftOutId`, when given, is
// not counted.
WORD PaidAgainstInvoice(CTable& table, short sInvoiceId, double& paid, int nLeftOutId = -1);
