// The Payment To Deposit screen: the received payments not yet deposited,
// ticked into one deposit to an account with a date and memo; one stored
// record per ticked payment, each waiting for upload.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "mfc/imagelist.h"
#include "store/table.h"

class CPaymentToDepositDlg : public CBaseDlg {
 public:
  explicit CPaymentToDepositDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = 238;
  static constexpr UINT kLandscapeTemplate = 241;
  static constexpr UINT kToolbar = 247;
  static constexpr UINT kToolbarBitmap = 248;
  static constexpr int kGrid = 1022;
  static constexpr int kAccountBox = 1147;
  static constexpr int kMemoBox = 1149;
  static constexpr int kDateBox = 1044;
  static constexpr int kAmountBox = 1144;
  static constexpr UINT kCmdSave = 32960;
  static constexpr UINT kCmdExit = 32961;
  static constexpr UINT kCmdList = 32962;

  int m_nPreselected = -1;
  CImageList m_ticks;
  CAutoCompleteCombo m_accountBox;
  CString m_strMemo;
  CTime m_date;
  CString m_strAmount;
  CString m_strDate;
  CString m_strAccount;
  CGridCtrlEx m_grid;
  // The stored deposit that this one replaces once stored; -1 for none.
  int m_nReopenedId = -1;

  BOOL OnInitDialog() override;
  void Fill();
  void SetColumnWidths();

  afx_msg void SaveDeposit();
  // Ends this screen and shows the deposit list in its place.
  afx_msg void OnList();
  afx_msg void OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg LRESULT OnAccountChosen(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// Reads the row whose property 0x68 equals the value; 1 when one was read.
int ReadRecordByKey(CTable& table, CRecord* pRecord, short sValue, BOOL bExact);
