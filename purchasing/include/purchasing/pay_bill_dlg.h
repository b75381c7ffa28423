// The Pay Bill screen: one payment of one bill kept on the handheld, by
// check or credit card, from an account, with a reference and a memo. It
// proposes what is still open on the bill; Save stores the payment waiting
// for upload.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "mfc/listctrls.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"
#include "store/layouts_simple_txn.h"

class CPayBillDlg : public CBaseDlg {
 public:
  explicit CPayBillDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_PAY_BILL;
  static constexpr UINT kLandscapeTemplate = IDD_PAY_BILL_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_PAY_BILL;
  static constexpr UINT kToolbarBitmap = IDB_PAY_BILL_TOOLBAR;
  static constexpr int kMethodBox = IDC_PAYBILL_METHOD;
  static constexpr int kAccountBox = IDC_PAYBILL_ACCOUNT;
  static constexpr int kRefBox = IDC_PAYBILL_REF;
  static constexpr int kVendorBox = IDC_PAYBILL_VENDOR;
  static constexpr int kTermsBox = IDC_PAYBILL_TERMS;
  static constexpr int kAmountBox = IDC_PAYBILL_AMOUNT;
  static constexpr int kBalanceBox = IDC_PAYBILL_BALANCE;
  static constexpr int kDateBox = IDC_PAYBILL_DATE;
  static constexpr int kMemoBox = IDC_PAYBILL_MEMO;
  static constexpr UINT kCmdSave = ID_PAYBILL_SAVE;
  static constexpr UINT kCmdExit = ID_PAYBILL_EXIT;
  static constexpr UINT kCmdChooseBill = ID_PAYBILL_CHOOSE_BILL;
  static constexpr UINT kCmdList = ID_PAYBILL_LIST;

  CComboBox m_methodBox;
  CAutoCompleteCombo m_accountBox;
  CString m_strRef;
  CString m_strVendor;
  CString m_strTerms;
  CString m_strAmount;
  CString m_strBalance;
  CTime m_date;
  CString m_strMethod = u"Check";
  CString m_strMemo;
  CString m_strAccount;
  CString m_strDate;
  // The bill being paid; not valid until one is chosen.
  CBillRecord m_bill;

  // Takes over a stored payment to edit it: its bill's open amount leaves
  // the payment out, the screen shows the payment's own method, account,
  // amount, reference, vendor, date and memo, and a successful Save puts
  // the edited payment in its place.
  void Reopen(const CBillPaymentRecord& payment);
  // The stored payment being edited; -1 for a new one.
  int ReopenedId() const { return m_nReopenedId; }

  BOOL OnInitDialog() override;
  // Shows the bill's terms, reference, vendor and open amount.
  void ShowBill();

  afx_msg void OnSave();
  afx_msg void OnChooseBill();
  // Ends this screen and shows the Pay Bill List in its place.
  afx_msg void OnList();
  afx_msg void OnMethodChanged();
  afx_msg LRESULT OnAccountChosen(WPARAM wParam, LPARAM lParam);
  // The chosen account's balance and the amount proposed read again; what
  // is typed stays.
  void ShowStoredAgain() override;
  BOOL HoldsDocument() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  // Fills the account box with the bank or the card accounts by method.
  void FillAccounts();
  // Writes the payment; FALSE (the table has said why) when it was not stored.
  BOOL StorePayment();
  BOOL RefuseReopenedPaymentSent();
  // TRUE when `stored` holds the bill on screen as it is stored now.
  BOOL FollowBillBroughtDownAgain(CBillRecord& stored);
  void ProposeAgain(const CBillRecord& stored);

  // The amount ShowBill proposed; empty when the screen shows another.
  CString m_strProposed;
  // A run on this screen found the bill on screen no longer open on the
  // server: any payment of it would be refused there.
  BOOL m_bBillClosed = FALSE;
  int m_nReopenedId = -1;
  // What a re-opened payment shows over the bill's own values.
  CString m_strReopenedRef;
  CString m_strReopenedVendor;
  CString m_strReopenedAmount;
  // The bill the re-opened payment pays, kept when the bill is no longer held.
  short m_sReopenedBillId = 0;
  CString m_strReopenedBillTxnId;
};
