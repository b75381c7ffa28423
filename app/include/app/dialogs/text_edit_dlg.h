// CTextEditDlg: the full-screen editor of a multi-line grid cell ("Edit").
// The caller sets the text and the read-only flag, runs it modally and
// reads the text back after IDOK.
#pragma once

#include "app/frame/base_dlg.h"

class CTextEditDlg : public CBaseDlg {
 public:
  static constexpr UINT kPortraitTemplate = 220;
  static constexpr UINT kLandscapeTemplate = 221;
  static constexpr UINT kTextBox = 1123;
  static constexpr UINT kToolbar = 232;
  static constexpr UINT kToolbarBitmap = 223;
  static constexpr UINT kCmdOK = 32928;
  static constexpr UINT kCmdExit = 32929;

  explicit CTextEditDlg(CWnd* pParent);

  BOOL OnInitDialog() override;

  int m_bReadOnly = 0;
  CString m_strText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnTextOK();
  DECLARE_MESSAGE_MAP()
};
