// The Payment To Deposit screen: the received payments not yet deposited,
// ticked into one deposit to an account with a date and memo; one stored
// record per ticked payment, each waiting for upload.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "mfc/imagelist.h"
#include "resources/resource.h"
#include "store/table.h"

class CPaymentToDepositDlg : public CBaseDlg {
 public:
  explicit CPaymentToDepositDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_PAYMENT_TO_DEPOSIT;
  static constexpr UINT kLandscapeTemplate = IDD_PAYMENT_TO_DEPOSIT_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_PAYMENT_TO_DEPOSIT;
  static constexpr UINT kToolbarBitmap = IDB_ESTIMATE_HEADER_TOOLBAR;
  static constexpr int kGrid = IDC_DEP_GRID;
  static constexpr int kAccountBox = IDC_DEP_ACCOUNT;
  static constexpr int kMemoBox = IDC_DEP_MEMO;
  static constexpr int kDateBox = IDC_DEP_DATE;
  static constexpr int kAmountBox = IDC_DEP_AMOUNT;
  static constexpr UINT kCmdSave = ID_DEP_SAVE;
  static constexpr UINT kCmdExit = ID_DEP_EXIT;
  static constexpr UINT kCmdList = ID_DEP_LIST;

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
  // The payments offered read again; the ticked ones still offered stay ticked.
  void ShowStoredAgain() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  // The ticked rows' amounts added, shown in the amount box.
  void ShowTickedTotal();
  // The payment that the stored deposit being changed names now; -1 when
  // that deposit is no longer stored.
  int ReopenedPaymentId();
  // TRUE when the stored deposit being changed names a payment that the
  // handheld no longer holds.
  BOOL ReopenedPaymentGone();
};

// Reads the row whose PAYMENT_PDAID equals the value; 1 when one was read.
int ReadRecordByKey(CTable& table, CRecord* pRecord, short sValue, BOOL bExact);
