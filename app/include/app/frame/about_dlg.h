// The about box: the logo, the client's version and the maker's lines over
// the default background, with one OK button; portrait and landscape.
#pragma once

#include "app/frame/base_dlg.h"
#include "app/controls/icon_button.h"
#include "mfc/controls.h"

class CAboutDlg : public CBaseDlg {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

  CStatic m_logo;
  CPresetIconButton m_okButton;
  CString m_strVersion;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnPaintAbout() { CBaseDlg::OnPaint(); }
  afx_msg LRESULT OnCtlColorAbout(WPARAM wParam, LPARAM lParam) { return CBaseDlg::OnCtlColor(wParam, lParam); }

  DECLARE_MESSAGE_MAP()
};
