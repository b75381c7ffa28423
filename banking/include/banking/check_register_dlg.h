// The Check Register screen: one payment out of a bank account or deposit
// into it, booked against another account, with payee, reference, date and
// memo. Save stores the entry at once, waiting for upload; an entry
// re-opened from the register list replaces its stored row only when the
// new one is stored.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "resources/resource.h"

class CCheckRegisterDlg : public CBaseDlg {
 public:
  explicit CCheckRegisterDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_CHECK_REGISTER;
  static constexpr UINT kLandscapeTemplate = IDD_CHECK_REGISTER_LANDSCAPE;
  static constexpr int kCheckAccountBox = IDC_REG_CHECK_ACCOUNT;
  static constexpr int kPayeeBox = IDC_REG_PAYEE;
  static constexpr int kAccountBox = IDC_REG_ACCOUNT;
  static constexpr int kRefBox = IDC_REG_REF;
  static constexpr int kBalanceBox = IDC_REG_BALANCE;
  static constexpr int kDateBox = IDC_REG_DATE;
  static constexpr int kPaymentBox = IDC_REG_PAYMENT;
  static constexpr int kDepositBox = IDC_REG_DEPOSIT;
  static constexpr int kMemoBox = IDC_REG_MEMO;
  static constexpr UINT kCmdSave = ID_REG_SAVE;
  static constexpr UINT kCmdList = ID_REG_LIST;
  static constexpr UINT kCmdExit = ID_REG_EXIT;

  CAutoCompleteCombo m_checkAccountBox;
  CAutoCompleteCombo m_payeeBox;
  CAutoCompleteCombo m_accountBox;
  CString m_strRef;
  CString m_strBalance;
  CTime m_date;
  CString m_strPayment;
  CString m_strMemo;
  CString m_strDeposit;
  // The date as stored; handed in by the register list, so that a
  // re-opened entry keeps its date.
  CString m_strDateText;
  CString m_strPayee;
  CString m_strAccount;
  CString m_strCheckAccount;
  // The stored entry that a save replaces; -1 for a new entry.
  int m_nEditId = -1;

  BOOL OnInitDialog() override;

  afx_msg void SaveEntry();
  afx_msg void OnList();
  afx_msg void OnPaymentChanged();
  afx_msg void OnDepositChanged();
  afx_msg LRESULT OnSelectionDone(WPARAM wParam, LPARAM lParam);
  // The boxes' names and the chosen account's balance read again; what is
  // typed stays.
  void ShowStoredAgain() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void FillBoxes();
  // Writes the members into the controls without their change handlers
  // taking it for typing.
  void ShowMembers();
  BOOL HoldsAmount(int nBoxId);
  void EmptyAmount(int nBoxId, CString& amount);
  BOOL m_bShowingMembers = FALSE;
};
