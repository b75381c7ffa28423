#include "app/frame/about_dlg.h"

#include "app/appdata.h"
#include "mfc/ddx.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CBaseDlg)
  ON_COMMAND(IDOK, OnCmdOK)
  ON_WM_PAINT()
  ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorAbout)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CBaseDlg(168, pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, 1063, m_logo);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Text(pDX, 1108, m_strVersion);
}

BOOL CAboutDlg::OnInitDialog() {
  // No command bar content at all.
  m_bUseToolbarImages = FALSE;
  m_nToolbarId = 0;
  m_nMenuBarId = 0;
  m_nRightButtonId = 0;
  m_bShowCommandBar = FALSE;
  m_skin.m_nPortraitId = 168;
  m_skin.m_nLandscapeId = 222;
  CBaseDlg::OnInitDialog();

  m_skin.RegisterControl(this, 1108);
  m_skin.RegisterControl(this, 1116);
  m_skin.SetControlImage(this, 1063, 171);

  int major = 0, minor = 0, build = 0;
  if (CAppData* app = GetAppData()) app->GetClientVersionText(major, minor, build);
  m_strVersion.Format(u"v %d.%d.%d", major, minor, build);
  UpdateData(FALSE);
  return TRUE;
}
