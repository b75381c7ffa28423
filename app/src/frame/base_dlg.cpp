/*
 * Gives dialogs a common frame: a full-screen window, a command bar with menu, toolbar and images,
 * and a skin that paints, lays out controls and finds zones. A derived dialog sets its ids first
 * and then calls OnInitDialog here, which reads them once to build the bar. Taps and keys go to
 * the skin, and a zone it reports reaches the virtual OnZoneSelected. The bar follows the window
 * as it is shown, hidden and activated. Commands that change stored data are caught on their way
 * through OnCmdMsg, so that the dialog can show its data again afterwards.
 */
#include "app/frame/base_dlg.h"

#include "app/appdata.h"
#include "aygshell/aygshell.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CBaseDlg, CDialog)
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_WM_ACTIVATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColor)
  ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CBaseDlg::CBaseDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_nToolbarId(IDT_CENTER),
      m_nMenuBarId(IDM_TOOL),
      m_nRightButtonId(ID_HOME),
      m_nImageSize(16),
      m_bUseToolbarImages(FALSE),
      m_bShowCommandBar(TRUE) {
  SetToolbarBitmap(IDB_CENTER_TOOLBAR);
  m_bUseToolbarImages = TRUE;
}

CBaseDlg::~CBaseDlg() = default;

void CBaseDlg::DoDataExchange(CDataExchange*) {}

// The bitmap is loaded only to learn its height, which also serves as the width of one image: a
// strip 96 wide and 16 high holds six. If loading fails, the image list stays empty and
// SetupCommandBar goes without images.
void CBaseDlg::SetToolbarBitmap(UINT nBitmapId) {
  HBITMAP bitmap = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(nBitmapId));
  BITMAP info = {};
  if (bitmap != nullptr) ::GetObjectW(bitmap, sizeof info, &info);
  m_toolbarImages.DeleteImageList();
  if (bitmap == nullptr) return;
  m_nImageSize = info.bmHeight;
  // One row of square images, light grey where the bar shows through.
  m_toolbarImages.Create(nBitmapId, info.bmHeight, 1, RGB(192, 192, 192));
  ::DeleteObject(bitmap);
}

BOOL CBaseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // As every dialog on the device: it fills the work area, in either
  // orientation.
  SHINITDLGINFO init = {SHIDIM_FLAGS, m_hWnd, SHIDIF_SIZEDLGFULLSCREEN};
  ::SHInitDialog(&init);
  SetupCommandBar();
  return TRUE;
}

void CBaseDlg::InitScreen(UINT nToolbarId, UINT nToolbarBitmapId, UINT nRightButtonId, UINT nPortraitId,
                          UINT nLandscapeId) {
  m_nMenuBarId = GetAppData()->GetToolMenuId();
  m_nToolbarId = nToolbarId;
  m_nRightButtonId = nRightButtonId;
  SetToolbarBitmap(nToolbarBitmapId);
  m_skin.m_nPortraitId = nPortraitId;
  m_skin.m_nLandscapeId = nLandscapeId;
  // Named with its class on purpose: a virtual call would land in the derived OnInitDialog, and
  // endlessly so if that is where InitScreen was called from.
  CBaseDlg::OnInitDialog();
}

void CBaseDlg::RegisterLabels(std::initializer_list<UINT> ids) {
  for (UINT id : ids) m_skin.RegisterControl(this, id);
}

void CBaseDlg::SetupCommandBar() {
  CCommandBar* bar = GetCommandBar();
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  // The bar starts out visible; a dialog without one keeps it hidden.
  if (!m_bShowCommandBar) ShowCommandBar(FALSE);
  if (m_nMenuBarId > 0) bar->InsertMenuBar(m_nMenuBarId);
  if (m_nToolbarId > 0) bar->LoadToolBar(m_nToolbarId);
  CAppData* app = GetAppData();
  const BOOL landscape = app != nullptr ? app->IsLandscapeScreen() : FALSE;
  // The gap is measured from the buttons already on the bar, so the menu and toolbar have to be in
  // place by now.
  if (!landscape && m_nRightButtonId > 0) FitSpacerButton();
  const bool images = m_bUseToolbarImages && m_toolbarImages.GetSafeHandle() != nullptr;
  if (images) bar->SetImageList(m_toolbarImages.GetSafeHandle());
  bar->SetButtonSize(CSize(kButtonSize, kButtonSize));
  const int imageSize = images ? m_nImageSize : 16;
  bar->SetBitmapSize(CSize(imageSize, imageSize));
}

// Pushes the right button, and the buttons after it, to the right end of the bar by putting a
// blank button before them. With a bar 240 wide, an input panel button of 40, the right button
// starting at 60 and a group 24 wide, the gap is 240 - 40 - 60 - 24 = 116. The positions are
// measured before the insertion, which would shift them.
void CBaseDlg::FitSpacerButton() {
  CCommandBar* bar = GetCommandBar();
  const int index = bar->CommandToIndex(m_nRightButtonId);
  if (index < 0) return;
  RECT first = {};
  bar->GetItemRect(index, &first);
  int groupWidth = 0;
  const int count = bar->GetButtonCount();
  for (int i = index; i < count; ++i) {
    RECT item = {};
    bar->GetItemRect(i, &item);
    groupWidth += item.right - item.left;
  }
  int sipWidth = 0;
  if (HWND sip = ::FindWindowW(u"MS_SIPBUTTON", u"MS_SIPBUTTON")) {
    RECT rect;
    ::GetWindowRect(sip, &rect);
    sipWidth = rect.right - rect.left;
  }
  TBBUTTON gap = {};
  gap.iBitmap = I_IMAGENONE;
  gap.idCommand = kGapButtonId;
  // With no state bits the gap is not enabled, so a tap on it sends no command.
  gap.fsState = 0;
  gap.fsStyle = TBSTYLE_BUTTON;
  gap.iString = 0;
  bar->InsertButton(index, &gap);

  RECT barRect;
  bar->GetWindowRect(&barRect);
  const int width = (barRect.right - barRect.left) - sipWidth - first.left - groupWidth;
  TBBUTTONINFO info = {};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_SIZE;
  info.cx = static_cast<WORD>(width);
  bar->SendMessage(TB_SETBUTTONINFO, kGapButtonId, reinterpret_cast<LPARAM>(&info));
  const LRESULT style = bar->SendMessage(TB_GETSTYLE);
  bar->SendMessage(TB_SETSTYLE, 0, style | TBSTYLE_TOOLTIPS);
}

void CBaseDlg::ShowCommandBar(BOOL bShow) {
  CCommandBar* bar = GetCommandBar();
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  bar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  // The bar sits in the screen's menu-bar strip, above the full-screen
  // main window that lies under every page.
  if (bShow) ::SetWindowPos(bar->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CBaseDlg::EnableToolbarButton(UINT nCommandId, BOOL bEnable) {
  CCommandBar* bar = GetCommandBar();
  if (bar != nullptr && bar->m_hWnd != nullptr)
    bar->SendMessage(TB_ENABLEBUTTON, nCommandId, MAKELONG(LOWORD(bEnable), 0));
}

BOOL CBaseDlg::CreateModeless(CWnd* pParent) {
  const BOOL created = Create(m_skin.m_nPortraitId, pParent);
  // A page may be created long before it is seen; its bar stays hidden until OnShowWindow or
  // OnActivate brings it up.
  ShowCommandBar(FALSE);
  return created;
}

void CBaseDlg::OnZoneSelected(int nScreenId) {
  if (CAppData* app = GetAppData()) app->m_nCurrentScreen = nScreenId;
}

void CBaseDlg::OnTapOutsideZones() {}

namespace {

bool ChangesWhatIsStored(UINT nID) {
  switch (nID) {
    case ID_SYNCHRONIZE:
    case ID_CONFIG:
    case ID_CONNECT_SERVER:
    case ID_CHANGE_LOCATION: return true;
    default: return false;
  }
}

}  // namespace

BOOL CBaseDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A null pHandlerInfo means the command is to be carried out, not merely looked up.
  const BOOL toolCommand = nCode == CN_COMMAND && pHandlerInfo == nullptr && ChangesWhatIsStored(nID);
  // Other commands come through here while the run's progress is up.
  if (toolCommand) m_bHeldBeforeRun = nID == ID_SYNCHRONIZE && HoldsDocument();
  const BOOL handled = CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  // The handler may have closed the dialog, so its window is checked first. m_bHeldBeforeRun keeps
  // its value until ShowStoredAgain is done.
  if (handled && toolCommand && GetSafeHwnd() != nullptr) ShowStoredAgain();
  if (toolCommand) m_bHeldBeforeRun = FALSE;
  return handled;
}

void CBaseDlg::OnCmdExit() { CDialog::OnCancel(); }

void CBaseDlg::OnCmdOK() { CDialog::OnOK(); }

void CBaseDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  const int id = m_skin.HitTestZone(nFlags, point.x, point.y);
  if (id != -1) {
    OnZoneSelected(id);
    // OnZoneSelected may have closed this dialog by the time it returns.
    if (m_hWnd != nullptr) Invalidate(FALSE);
  } else {
    OnTapOutsideZones();
  }
  Default();
}

void CBaseDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The skin answers -2 when only a repaint is needed and -1 when there is nothing to do; any
  // other value is the id of a chosen zone.
  const int answer = m_skin.OnKeyDown(nChar, nRepCnt, nFlags);
  if (answer == -2) {
    Invalidate(FALSE);
  } else if (answer != -1) {
    OnZoneSelected(answer);
  }
  Default();
}

void CBaseDlg::OnPaint() {
  CPaintDC dc(this);
  m_skin.OnPaint(dc.m_hDC, m_hWnd);
}

void CBaseDlg::OnDestroy() {
  CDialog::OnDestroy();
  m_toolbarImages.DeleteImageList();
}

void CBaseDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  // A dialog without a bar passes on only the hiding, so that being shown does not bring the bar
  // up.
  if (m_bShowCommandBar) {
    ShowCommandBar(bShow);
  } else if (!bShow) {
    ShowCommandBar(FALSE);
  }
  CDialog::OnShowWindow(bShow, nStatus);
}

void CBaseDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CDialog::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) return;
  if (m_bShowCommandBar) ShowCommandBar(TRUE);
  // The title is taken from the window text once and then kept; a later change of the window text
  // does not reach the main title.
  if (m_skin.m_strTitle.IsEmpty()) GetWindowText(m_skin.m_strTitle);
  if (CAppData* app = GetAppData()) app->SetMainTitle(m_skin.m_strTitle);
}

void CBaseDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_skin.OnSize(m_hWnd, nType, cx, cy);
}

LRESULT CBaseDlg::OnCtlColor(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<LRESULT>(
      m_skin.OnCtlColor(this, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
}

void CBaseDlg::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) { CDialog::OnSettingChange(uFlags, lpszSection); }

UINT CBaseDlg::OnGetDlgCode() {
  // A picture menu walks its zones with the arrow keys, so the dialog
  // manager must leave them to it.
  UINT code = CDialog::OnGetDlgCode();
  if (m_skin.CurrentZones().GetSize() > 0) code |= DLGC_WANTARROWS;
  return code;
}
