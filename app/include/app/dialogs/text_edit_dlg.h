// CTextEditDlg: the full-screen editor of a multi-line grid cell ("Edit").
// The caller sets the text and the read-only flag, runs it modally and
// reads the text back after IDOK.
#pragma once

#include "app/frame/base_dlg.h"
#include "resources/resource.h"

class CTextEditDlg : public CBaseDlg {
 public:
  static constexpr UINT kPortraitTemplate = IDD_TEXT_EDIT;
  static constexpr UINT kLandscapeTemplate = IDD_TEXT_EDIT_LANDSCAPE;
  static constexpr UINT kTextBox = IDC_TEXT_EDIT;
  static constexpr UINT kToolbar = IDT_TEXT_EDIT;
  static constexpr UINT kToolbarBitmap = IDB_TEXT_EDIT_TOOLBAR;
  static constexpr UINT kCmdOK = ID_TEXT_EDIT_OK;
  static constexpr UINT kCmdExit = ID_TEXT_EDIT_EXIT;

  explicit CTextEditDlg(CWnd* pParent);

  BOOL OnInitDialog() override;

  int m_bReadOnly = 0;
  CString m_strText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnTextOK();
  DECLARE_MESSAGE_MAP()
};
