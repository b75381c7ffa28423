// The headers of the banking documents with lines: a check (payee, bank
// account) and a credit card charge (where it was bought, card account),
// each with reference, date and memo. Save goes on to the line-item screen;
// Exit too, unless no payee was chosen; List leaves for the kind's list.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "resources/resource.h"

class CBankingHeaderDlg : public CBaseDlg {
 public:
  static constexpr int kPayeeBox = IDC_BANKHDR_PAYEE;
  static constexpr int kAccountBox = IDC_BANKHDR_ACCOUNT;
  static constexpr int kRefBox = IDC_BANKHDR_REF;
  static constexpr int kBalanceBox = IDC_BANKHDR_BALANCE;
  static constexpr int kDateBox = IDC_BANKHDR_DATE;
  static constexpr int kAmountBox = IDC_BANKHDR_AMOUNT;
  static constexpr int kMemoBox = IDC_BANKHDR_MEMO;

  // Set when the opener must not go on to the line-item screen.
  BOOL m_bSkipLines = FALSE;
  CAutoCompleteCombo m_payeeBox;
  CAutoCompleteCombo m_accountBox;
  CString m_strRef;
  CString m_strBalance;
  CTime m_date;
  // Shown only: the opener may put the document's total here.
  CString m_strAmount;
  CString m_strMemo;
  // The date as "%d-%02d-%02d"; set by Save, kept by Exit.
  CString m_strDateText;
  CString m_strPayee;
  CString m_strAccount;

  afx_msg void OnExit();
  afx_msg LRESULT OnSelectionDone(WPARAM wParam, LPARAM lParam);
  // The boxes' names and the chosen account's balance read again; what is
  // typed stays.
  void ShowStoredAgain() override;

 protected:
  struct Look {
    UINT nPortrait;
    UINT nLandscape;
    UINT nToolbar;
    UINT nExitCommand;
  };
  CBankingHeaderDlg(const Look& look, CWnd* pParent);

  // The set-up both headers share.
  BOOL InitHeader();
  // The names the account box offers.
  virtual CStringArray* AccountNames() = 0;
  // Reads the controls; FALSE when a box holds a name that was typed and not
  // chosen (the user was told, the header stays open).
  BOOL TakeHeader();
  // Save's end: the picker's date as text, and OK.
  void EndWithDate();

  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void FillBoxes();

  const Look m_look;
};

class CCheckDlg : public CBankingHeaderDlg {
 public:
  explicit CCheckDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_BANK_CHECK;
  static constexpr UINT kLandscapeTemplate = IDD_BANK_CHECK_LANDSCAPE;
  static constexpr UINT kCmdSave = ID_BANKCHECK_SAVE;
  static constexpr UINT kCmdList = ID_BANKCHECK_LIST;
  static constexpr UINT kCmdExit = ID_BANKCHECK_EXIT;

  BOOL OnInitDialog() override;
  afx_msg void OnSave();
  afx_msg void OnList();

 protected:
  CStringArray* AccountNames() override;
  DECLARE_MESSAGE_MAP()
};

class CCreditCardChargeDlg : public CBankingHeaderDlg {
 public:
  explicit CCreditCardChargeDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_CARD_CHARGE;
  static constexpr UINT kLandscapeTemplate = IDD_CARD_CHARGE_LANDSCAPE;
  static constexpr UINT kCmdSave = ID_CARD_SAVE;
  static constexpr UINT kCmdList = ID_CARD_LIST;
  static constexpr UINT kCmdExit = ID_CARD_EXIT;
  // The last input that keeps the card account of the last charge saved.
  static constexpr const TCHAR* kLastCardAccount = u"creditcardaccount";

  BOOL OnInitDialog() override;
  afx_msg void OnSave();
  afx_msg void OnList();

 protected:
  CStringArray* AccountNames() override;
  DECLARE_MESSAGE_MAP()
};
