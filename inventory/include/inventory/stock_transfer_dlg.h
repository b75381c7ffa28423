// The header of an incoming or outgoing stock transfer: where the goods come
// from and go to (a location, or a name and the handheld's location), the
// account, a reference, the date and a memo. Next hands it to the line-item
// screen; List goes to the stored transfers of the same direction.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "app/transaction_kind.h"
#include "mfc/ctime.h"
#include "resources/resource.h"

// The party of a transfer, stored as the transfer's "Type".
enum TransferPartyKind : short {
  PARTY_LOCATION = 0,
  PARTY_CUSTOMER = 1,
  PARTY_VENDOR = 2,
  PARTY_EMPLOYEE = 3,
  PARTY_OTHER_NAME = 4,
};

class CStockTransferDlg : public CBaseDlg {
 public:
  explicit CStockTransferDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_STOCK_TRANSFER;
  static constexpr UINT kLandscapeTemplate = IDD_STOCK_TRANSFER_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_STOCK_TRANSFER;
  static constexpr UINT kToolbarBitmap = IDB_STOCK_TRANSFER_TOOLBAR;
  static constexpr int kRefBox = IDC_XFER_REF;
  static constexpr int kFromBox = IDC_XFER_FROM;
  static constexpr int kToBox = IDC_XFER_TO;
  static constexpr int kAccountBox = IDC_XFER_ACCOUNT;
  static constexpr int kBalanceBox = IDC_XFER_BALANCE;
  static constexpr int kDatePicker = IDC_XFER_DATE;
  static constexpr int kMemoBox = IDC_XFER_MEMO;
  static constexpr UINT kCmdNext = ID_XFER_NEXT;
  static constexpr UINT kCmdList = ID_XFER_LIST;
  static constexpr UINT kCmdExit = ID_XFER_EXIT;

  // TXN_INCOMING or TXN_OUTGOING; set by the opener.
  int m_nKind = TXN_INCOMING;
  // Set by List: the user went on to the transfer list, no line screen.
  BOOL m_bSkipLines = FALSE;
  CString m_strRef;
  CString m_strFrom;
  CString m_strTo;
  CString m_strAccount;
  CString m_strBalance;
  CTime m_date;
  CString m_strMemo;
  // The date as stored; a stored transfer re-opened brings its own.
  CString m_strDate;
  short m_sPartyKind = PARTY_OTHER_NAME;
  CAutoCompleteCombo m_accountBox;
  CAutoCompleteCombo m_toBox;
  CAutoCompleteCombo m_fromBox;

  BOOL OnInitDialog() override;

  afx_msg void OnNext();
  afx_msg void OnList();
  afx_msg LRESULT OnSelectionDone(WPARAM wParam, LPARAM lParam);
  // The chosen account's balance read again; what is typed stays.
  void ShowStoredAgain() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  BOOL IsIncoming() const { return m_nKind == TXN_INCOMING; }
  // Incoming: From names the party and To the location; outgoing the other way.
  CAutoCompleteCombo& NameBox() { return IsIncoming() ? m_fromBox : m_toBox; }
  CAutoCompleteCombo& LocationBox() { return IsIncoming() ? m_toBox : m_fromBox; }
  CString& NameText() { return IsIncoming() ? m_strFrom : m_strTo; }
  CString& LocationText() { return IsIncoming() ? m_strTo : m_strFrom; }
  void NameChosen(const CString& text);
  CString OwnLocation() const;

  CStringArray m_locationNames;
};
