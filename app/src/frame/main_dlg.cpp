#include "app/frame/main_dlg.h"

#include "app/appdata.h"
#include "app/frame/about_dlg.h"
#include "app/frame/client_app.h"
#include "app/services.h"
#include "mfc/ddx.h"
#include "mfc/winapp.h"
#include "resources/resource.h"
#include "gwes/screen.h"
#include "wince/msgbox.h"

namespace {

// The picture menu's zones, added in this order in both orientations.
const TapZone kPortraitZones[] = {
    {19, 45, 65, 53, MAIN_ZONE_INVENTORY}, {140, 49, 65, 53, MAIN_ZONE_CUSTOMER}, {19, 133, 65, 53, MAIN_ZONE_EMPLOYEE},
    {138, 134, 65, 53, MAIN_ZONE_COMPANY}, {22, 220, 65, 53, MAIN_ZONE_VENDOR},   {181, 211, 54, 45, MAIN_ZONE_EXIT},
    {110, 276, 127, 34, MAIN_ZONE_ABOUT},  // the logo
};
const TapZone kLandscapeZones[] = {
    {12, 31, 88, 77, MAIN_ZONE_INVENTORY}, {116, 30, 88, 77, MAIN_ZONE_CUSTOMER}, {221, 32, 88, 77, MAIN_ZONE_EMPLOYEE},
    {5, 110, 88, 77, MAIN_ZONE_COMPANY},   {110, 107, 88, 77, MAIN_ZONE_VENDOR},  {234, 118, 54, 45, MAIN_ZONE_EXIT},
    {171, 187, 127, 34, MAIN_ZONE_ABOUT},
};

}  // namespace

BEGIN_MESSAGE_MAP(CMainDlg, CFullScreenDlg)
  ON_COMMAND(ID_COMPANY_PAGE, OnCompanyPage)
  ON_COMMAND(ID_INVENTORY_PAGE, OnInventoryPage)
  ON_COMMAND(ID_INVENTORY_PAGE_ALT, OnInventoryPage)
  ON_COMMAND(ID_VENDOR_PAGE, OnVendorPage)
  ON_COMMAND(ID_EMPLOYEE_PAGE, OnEmployeePage)
  ON_COMMAND(ID_CUSTOMER_PAGE, OnCustomerPage)
  ON_COMMAND(ID_HOME, OnHome)
  ON_COMMAND(ID_EXIT, OnExit)
  ON_MESSAGE(UWM_RESTORE_SCREEN, OnRestoreScreen)
  ON_MESSAGE(UWM_SET_TITLE, OnSetTitle)
  ON_WM_ACTIVATE()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_LBUTTONDOWN()
  ON_WM_PAINT()
  ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorStatic)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMainDlg::CMainDlg(CWnd* pParent) : CFullScreenDlg(IDD_MAIN_LANDSCAPE, pParent), m_pCurrentPage(nullptr) {}

CMainDlg::~CMainDlg() = default;

void CMainDlg::DoDataExchange(CDataExchange* pDX) {
  CFullScreenDlg::DoDataExchange(pDX);
  // A synchronisation's log-on may have brought the company's name since
  // the labels last showed it.
  if (!pDX->m_bSaveAndValidate)
    if (CAppData* app = GetAppData()) m_strCompany = app->m_strCompanyName;
  DDX_Text(pDX, IDC_TITLE, m_strTitle);
  DDX_Text(pDX, IDC_COMPANY, m_strCompany);
}

CBaseDlg* CMainDlg::GetPage(int nPageNumber) {
  switch (nPageNumber) {
    case MAIN_ZONE_VENDOR: return &m_vendorPage;
    case MAIN_ZONE_INVENTORY: return &m_inventoryPage;
    case MAIN_ZONE_COMPANY: return &m_companyPage;
    case MAIN_ZONE_EMPLOYEE: return &m_employeePage;
    case MAIN_ZONE_CUSTOMER: return &m_customerPage;
    default: return nullptr;
  }
}

BOOL CMainDlg::OnInitDialog() {
  m_skin.m_nPortraitId = IDD_MAIN_PORTRAIT;
  m_skin.m_nLandscapeId = IDD_MAIN_LANDSCAPE;
  CFullScreenDlg::OnInitDialog();
  m_skin.LoadPortraitImage(this, IDP_MAIN_PORTRAIT);
  m_skin.LoadLandscapeImage(this, IDP_MAIN_LANDSCAPE);
  for (const TapZone& zone : kPortraitZones) m_skin.m_portraitZones.Add(zone);
  for (const TapZone& zone : kLandscapeZones) m_skin.m_landscapeZones.Add(zone);
  m_skin.RegisterControl(this, IDC_TITLE);
  m_skin.RegisterControl(this, IDC_COMPANY);

  // The pages are owned by this dialog, the application's main window.
  m_companyPage.CreateModeless(nullptr);
  m_inventoryPage.CreateModeless(nullptr);
  m_vendorPage.CreateModeless(nullptr);
  m_customerPage.CreateModeless(nullptr);
  m_employeePage.CreateModeless(nullptr);

  CAppData* app = GetAppData();
  if (app != nullptr) m_strCompany = app->m_strCompanyName;
  if (RunStartMode()) return TRUE;
  PostMessage(UWM_RESTORE_SCREEN, 0, 0);
  return TRUE;
}

bool CMainDlg::RunStartMode() {
  CAppData* app = GetAppData();
  if (app == nullptr) return false;
  if (!app->m_bLaunchedByServer) {
    // The question is asked only where the download can run.
    if (Services().downloadItems.IsWired() && !app->HasProducts() &&
        AfxMessageBox(u"Item table is empty\r\nDo you want to download the item information now?",
                      MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
      Services().downloadItems(*app);
    return false;
  }
  if (app->m_nLaunchMode == LAUNCH_FROM_SERVER) {
    if (!app->HasProducts()) Services().serverStartDownloads(*app);
    return false;
  }
  if (app->m_nLaunchMode == LAUNCH_AFTER_SYNC) {
    // A start after a cradle synchronisation runs that synchronisation
    // silently and ends without showing the main window. Its boxes go to
    // the run's log and a close ends it as cut short, from the command
    // line on (CClientApp::ReadCommandLine).
    app->m_bSilent = TRUE;
    const BOOL done = Services().activeSyncRun(*app);
    // Exit ends the program without a log-off; the run closes its session.
    if (!app->m_strSession.IsEmpty()) Services().logOff(*app, u"", u"", u"");
    wince::SetUnattendedMessageBoxes(false);
    app->m_bSilent = FALSE;
    // The exit status tells whether the run did all its work.
    ExitWith(done ? 0 : 1);
    return true;
  }
  return false;
}

void CMainDlg::OpenZone(int nZoneId) {
  switch (nZoneId) {
    case MAIN_ZONE_VENDOR: OnVendorPage(); break;
    case MAIN_ZONE_INVENTORY: OnInventoryPage(); break;
    case MAIN_ZONE_COMPANY: OnCompanyPage(); break;
    case MAIN_ZONE_EMPLOYEE: OnEmployeePage(); break;
    case MAIN_ZONE_CUSTOMER: OnCustomerPage(); break;
    case MAIN_ZONE_EXIT: OnExit(); break;
    case MAIN_ZONE_ABOUT: {
      CAboutDlg about(nullptr);
      about.DoModal();
      break;
    }
    default: break;
  }
}

void CMainDlg::SwitchToPage(int nPageNumber, CBaseDlg* pPage) {
  m_skin.m_nFocusZone = m_skin.FindZoneIndex(nPageNumber);
  if (CAppData* app = GetAppData()) app->m_nCurrentPage = nPageNumber;
  ShowPage(pPage);
}

void CMainDlg::ShowPage(CBaseDlg* pPage) {
  if (CAppData* app = GetAppData()) app->m_nCurrentScreen = -1;
  if (pPage == m_pCurrentPage) return;
  pPage->ShowWindow(SW_SHOW);
  if (m_pCurrentPage != nullptr) {
    m_pCurrentPage->ShowWindow(SW_HIDE);
    m_pCurrentPage->ShowCommandBar(FALSE);
  }
  m_pCurrentPage = pPage;
  CString title;
  if (pPage->IsWindowVisible()) pPage->GetWindowText(title);
  ShowTitle(title);
}

void CMainDlg::OnHome() {
  if (m_pCurrentPage != nullptr) {
    m_pCurrentPage->ShowWindow(SW_HIDE);
    m_pCurrentPage->ShowCommandBar(FALSE);
    m_pCurrentPage = nullptr;
  }
  ShowTitle(CString());
}

void CMainDlg::ShowTitle(const CString& strTitle) {
  m_strTitle = strTitle;
  SetWindowText(m_strTitle);
  UpdateData(FALSE);
  Invalidate(FALSE);
}

void CMainDlg::OnExit() { ExitWith(0); }

void CMainDlg::ExitWith(int nStatus) {
  m_bEndedByExit = TRUE;
  CDialog::OnCancel();
  Services().exitProcess(nStatus);
}

void CMainDlg::OnOK() {
  const int focus = m_skin.m_nFocusZone;
  CArray<TapZone, const TapZone&>& zones = m_skin.CurrentZones();
  if (focus >= 0 && focus < zones.GetSize()) {
    OpenZone(zones[focus].nScreenId);
    return;
  }
  CFullScreenDlg::OnOK();
}

LRESULT CMainDlg::OnRestoreScreen(WPARAM, LPARAM) {
  CAppData* app = GetAppData();
  if (app == nullptr) return 1;
  OpenZone(app->m_nCurrentPage);
  if (m_hWnd != nullptr && m_pCurrentPage != nullptr) m_pCurrentPage->OnZoneSelected(app->m_nStartScreen);
  return 1;
}

LRESULT CMainDlg::OnSetTitle(WPARAM, LPARAM lParam) {
  ShowTitle(lParam != 0 ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString());
  return 1;
}

void CMainDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CFullScreenDlg::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) return;
  // A window that closed over the page or the picture menu (the about box,
  // the time-tracking window) left its caption in the title; the page's own
  // is the one it handed over when it first became active.
  CString title;
  if (m_pCurrentPage != nullptr) title = m_pCurrentPage->m_skin.m_strTitle;
  if (m_pCurrentPage != nullptr && title.IsEmpty()) m_pCurrentPage->GetWindowText(title);
  ShowTitle(title);
  // The picture menu under a shown page never holds the keys (at start the
  // modal run shows this window last, over the page it opened again).
  if (m_pCurrentPage != nullptr && m_pCurrentPage->IsWindowVisible() && m_pCurrentPage->IsWindowEnabled())
    m_pCurrentPage->SetActiveWindow();
}

void CMainDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int answer = m_skin.OnKeyDown(nChar, nRepCnt, nFlags);
  if (answer == -2) {
    Invalidate(FALSE);
  } else if (answer != -1) {
    OpenZone(answer);
  }
  Default();
}

void CMainDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  const int id = m_skin.HitTestZone(nFlags, point.x, point.y);
  if (id != -1) {
    OpenZone(id);
    if (m_hWnd != nullptr) Invalidate(FALSE);
  }
  Default();
}

void CMainDlg::OnPaint() {
  CPaintDC dc(this);
  m_skin.OnPaint(dc.m_hDC, m_hWnd);
}

LRESULT CMainDlg::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<LRESULT>(
      m_skin.OnCtlColor(this, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
}

void CMainDlg::OnSize(UINT nType, int cx, int cy) {
  CFullScreenDlg::OnSize(nType, cx, cy);
  m_skin.OnSize(m_hWnd, nType, cx, cy);
}

UINT CMainDlg::OnGetDlgCode() {
  // A picture menu walks its zones with the arrow keys, so the dialog
  // manager must leave them to it.
  UINT code = CFullScreenDlg::OnGetDlgCode();
  if (m_skin.CurrentZones().GetSize() > 0) code |= DLGC_WANTARROWS;
  return code;
}
