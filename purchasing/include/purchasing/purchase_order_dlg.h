// The purchase order header, taken before the lines: number, dates, vendor,
// class, ship-to, FOB and memo. Next checks the vendor (one the local table
// lacks may be added on the spot) and looks up the two addresses the
// printed order carries.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "resources/resource.h"

class CPurchaseOrderDlg : public CBaseDlg {
 public:
  explicit CPurchaseOrderDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_PO_HEADER;
  static constexpr UINT kLandscapeTemplate = IDD_PO_HEADER_LANDSCAPE;
  static constexpr int kNumber = IDC_PO_NUMBER;
  static constexpr int kVendor = IDC_PO_VENDOR;
  static constexpr int kClass = IDC_PO_CLASS;
  static constexpr int kShipTo = IDC_PO_SHIP_TO;
  static constexpr int kFOB = IDC_PO_FOB;
  static constexpr int kDate = IDC_PO_DATE;
  static constexpr int kExpected = IDC_PO_EXPECTED;
  static constexpr int kMemo = IDC_PO_MEMO;
  static constexpr UINT kCmdNext = ID_PO_HEADER_NEXT;
  static constexpr UINT kCmdExit = ID_PO_HEADER_EXIT;
  static constexpr UINT kCmdList = ID_PO_HEADER_LIST;

  CAutoCompleteCombo m_shipToBox;
  CAutoCompleteCombo m_classBox;
  CAutoCompleteCombo m_vendorBox;
  CString m_strNumber;
  CString m_strVendor;
  CString m_strClass;
  CString m_strShipTo;
  CString m_strFOB;
  CTime m_date;
  CTime m_expected;
  CString m_strMemo;
  CString m_strShipToAddress;
  CString m_strVendorAddress;
  // The dates as stored (year-month-day): set by Next, or handed in.
  CString m_strDateText;
  CString m_strExpectedText;
  // Tells the opener not to open the line-item screen.
  BOOL m_bSkipLines = FALSE;

  BOOL OnInitDialog() override;
  // The boxes' names read again; what they show stays.
  void ShowStoredAgain() override;

  afx_msg void OnNext();
  afx_msg void OnExit();
  afx_msg void OnList();
  afx_msg LRESULT OnSelectionDone(WPARAM wParam, LPARAM lParam);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void FillBoxes();
  void CheckVendor();
  BOOL TakeChosenNames();
  // A vendor added here is recorded for upload only once it is stored.
  void QuickAddVendor();
  void LookUpShipToAddress();

  // The ship-to name as handed in, whose address stands until another name
  // is chosen.
  CString m_strHandedShipTo;
};
