#include "app/frame/about_dlg.h"

#include "app/appdata.h"
#include "mfc/ddx.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CBaseDlg)
  ON_COMMAND(IDOK, OnCmdOK)
  ON_WM_PAINT()
  ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorAbout)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CBaseDlg(IDD_ABOUT, pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LOGO, m_logo);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Text(pDX, IDC_VERSION, m_strVersion);
}

BOOL CAboutDlg::OnInitDialog() {
  // No command bar content at all.
  m_bUseToolbarImages = FALSE;
  m_nToolbarId = 0;
  m_nMenuBarId = 0;
  m_nRightButtonId = 0;
  m_bShowCommandBar = FALSE;
  m_skin.m_nPortraitId = IDD_ABOUT;
  m_skin.m_nLandscapeId = IDD_ABOUT_LANDSCAPE;
  CBaseDlg::OnInitDialog();
  // Its own bar, empty, lies over the strip, so that the menu and buttons
  // of the page beneath do not show below the box.
  ShowCommandBar(TRUE);

  m_skin.RegisterControl(this, IDC_VERSION);
  m_skin.RegisterControl(this, IDC_MAKER);
  m_skin.SetControlImage(this, IDC_LOGO, IDB_LOGO);

  int major = 0, minor = 0, build = 0;
  if (CAppData* app = GetAppData()) app->GetClientVersionText(major, minor, build);
  m_strVersion.Format(u"v %d.%d.%d", major, minor, build);
  UpdateData(FALSE);
  return TRUE;
}
