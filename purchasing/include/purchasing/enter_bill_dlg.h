// The Enter Bill screen: a vendor bill's header (reference, vendor, terms,
// bill and due dates, amount, memo) before its lines. The due date follows
// the terms; a vendor with orders not yet billed in full is offered them,
// and the one taken goes back to the caller with the header.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"

class CEnterBillDlg : public CBaseDlg {
 public:
  explicit CEnterBillDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_ENTER_BILL;
  static constexpr UINT kLandscapeTemplate = IDD_ENTER_BILL_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_ENTER_BILL;
  static constexpr UINT kToolbarBitmap = IDB_INVOICE_HEADER_TOOLBAR;
  static constexpr int kTermsBox = IDC_BILL_TERMS;
  static constexpr int kVendorBox = IDC_BILL_VENDOR;
  static constexpr int kRefBox = IDC_BILL_REF;
  static constexpr int kDateBox = IDC_BILL_DATE;
  static constexpr int kDueBox = IDC_BILL_DUE;
  static constexpr int kAmountBox = IDC_BILL_AMOUNT;
  static constexpr int kMemoBox = IDC_BILL_MEMO;
  static constexpr UINT kCmdNext = ID_BILL_NEXT;
  static constexpr UINT kCmdExit = ID_BILL_EXIT;
  static constexpr UINT kCmdList = ID_BILL_LIST;

  // The open order the bill is received against; not valid when none.
  CPurchaseOrderRecord m_purchaseOrder;
  // Set when another vendor was taken than the one of the order handed in
  // or taken: the bill receives none of that order.
  BOOL m_bOrderLetGo = FALSE;
  // Tells the caller not to go on to the lines.
  BOOL m_bSkipLines = FALSE;
  CAutoCompleteCombo m_termsBox;
  CAutoCompleteCombo m_vendorBox;
  CString m_strRef;
  CTime m_billDate;
  CTime m_dueDate;
  CString m_strAmount;
  CString m_strMemo;
  // Set by a completed choice in their boxes, or by the caller.
  CString m_strTerms;
  CString m_strVendor;
  // "%d-%02d-%02d"; a caller's text replaces the date at opening.
  CString m_strBillDate;
  CString m_strDueDate;

  BOOL OnInitDialog() override;
  // The boxes' names read again; what they show stays.
  void ShowStoredAgain() override;
  // The due date from the terms: the bill date plus the term's days;
  // unchanged when the terms name no stored term.
  void ApplyTerms();
  // Offers the vendor's open orders and takes the one picked.
  void OfferOpenOrders();
  // The vendor and terms boxes show their chosen names, or are refused.
  BOOL TakeChosenNames();
  // Lets the order go when it is not the vendor's now taken.
  void LetOtherVendorsOrderGo();

  afx_msg void OnNext();
  afx_msg void OnExit();
  afx_msg void OnList();
  afx_msg void OnDateCloseUp(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg LRESULT OnVendorChosen(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void FillBoxes();
};
