#include "app/dialogs/text_edit_dlg.h"

#include "app/appdata.h"
#include "aygshell/aygshell.h"
#include "mfc/ddx.h"

BEGIN_MESSAGE_MAP(CTextEditDlg, CBaseDlg)
  ON_COMMAND(CTextEditDlg::kCmdOK, OnTextOK)
  ON_COMMAND(CTextEditDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

CTextEditDlg::CTextEditDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CTextEditDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Text(pDX, kTextBox, m_strText);
}

BOOL CTextEditDlg::OnInitDialog() {
  // Set here, not in the constructor: a size message during the window's
  // creation, before its controls exist, would count as the first layout.
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;
  if (CAppData* app = GetAppData()) m_nMenuBarId = static_cast<UINT>(app->GetToolMenuId());
  m_nToolbarId = kToolbar;
  SetToolbarBitmap(kToolbarBitmap);
  m_nRightButtonId = kCmdExit;
  CBaseDlg::OnInitDialog();
  CWnd* box = GetDlgItem(kTextBox);
  if (box != nullptr) {
    box->SetFocus();
    if (m_bReadOnly) box->SendMessage(EM_SETREADONLY, TRUE);
    else ::SHSipPreference(box->GetSafeHwnd(), SIP_UP);
  }
  return FALSE;  // the focus is set
}

void CTextEditDlg::OnTextOK() { CDialog::OnOK(); }
