// The pick-one dialogs of the server discovery: the list of servers that
// answered, and the list of a host name's addresses (also used as a general
// pick-one list).
#pragma once

#include "app/controls/icon_button.h"
#include "app/controls/plain_list_box.h"
#include "app/frame/base_dlg.h"
#include "mfc/collections.h"
#include "mfc/dialog.h"
#include "resources/resource.h"

enum : UINT {
  kServerListTemplate = IDD_SERVER_LIST,
  kAddressListTemplate = IDD_ADDRESS_LIST,
  kAddressListLandscapeTemplate = IDD_ADDRESS_LIST_LANDSCAPE,
};

class CServerListDlg : public CDialog {
 public:
  explicit CServerListDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

  // The caller's lists, read only.
  CStringArray* m_pAddresses = nullptr;
  CStringArray* m_pPorts = nullptr;
  CStringArray* m_pNames = nullptr;
  CStringArray* m_pWarehouses = nullptr;
  // The chosen entry; -1 until OK.
  int m_nSelected = -1;

  CPlainListBox m_list;
  CIconButtonEx m_cancelButton;
  CPresetIconButton m_okButton;
  CString m_strName;
  CString m_strAddress;
  CString m_strPort;
  BOOL m_bWarehouse = FALSE;
  int m_nListIndex = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnSelChangeServers();

  DECLARE_MESSAGE_MAP()
};

class CAddressListDlg : public CBaseDlg {
 public:
  explicit CAddressListDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

  CStringArray m_items;
  CIconButtonEx m_cancelButton;
  CPresetIconButton m_okButton;
  CPlainListBox m_list;
  // In: the preset item; out: the selected item.
  CString m_strChosen;
  CString m_strPrompt;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// The address list as a pick-one list with the title as its prompt and the
// current entry preselected; TRUE when the user confirmed an entry.
BOOL ChooseFromList(LPCTSTR pszTitle, const CStringArray& entries, LPCTSTR pszCurrent, CString& strChosen);
