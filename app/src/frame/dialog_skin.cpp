/*
 * Paints a dialog's background picture and lets its controls seem transparent over it. Pictures
 * and tap zones exist once per orientation, and Landscape() picks the set at each call. For a
 * registered control a pattern brush is cut from the background bitmap and kept in m_brushes,
 * where OnCtlColor finds it by control id. The brushes depend on where the controls stand, so
 * OnSize applies the new layout first and cuts the brushes afterwards. Taps and keys share one
 * focus index, which OnPaint shows as a focus rectangle.
 */
#include "app/frame/dialog_skin.h"

#include "app/appdata.h"
#include "app/frame/default_backgrounds.h"

#include <vector>

namespace {

bool Landscape() {
  CAppData* app = GetAppData();
  // Without application data the screen height decides: below 320 pixels counts as landscape.
  return app != nullptr ? app->IsLandscapeScreen() != FALSE : ::GetSystemMetrics(SM_CYSCREEN) < 320;
}

HDC DialogDC(CWnd* pDialog) { return ::GetDC(pDialog != nullptr ? pDialog->m_hWnd : nullptr); }

}  // namespace

CDialogSkin::~CDialogSkin() {
  if (m_hBackground != nullptr) ::DeleteObject(m_hBackground);
  m_hBackground = nullptr;
  for (auto& entry : m_brushes)
    if (entry.second != nullptr) ::DeleteObject(entry.second);
}

CArray<TapZone, const TapZone&>& CDialogSkin::CurrentZones() {
  return Landscape() ? m_landscapeZones : m_portraitZones;
}

CImageBitmap& CDialogSkin::CurrentImage() { return Landscape() ? m_landscapeImage : m_portraitImage; }

void CDialogSkin::LoadPortraitImage(CWnd* pDialog, UINT nImageId) {
  HDC dc = DialogDC(pDialog);
  m_portraitImage.DecodeImage(dc, nImageId, u"IMAGE", nullptr);
  ::ReleaseDC(pDialog != nullptr ? pDialog->m_hWnd : nullptr, dc);
}

void CDialogSkin::LoadLandscapeImage(CWnd* pDialog, UINT nImageId) {
  HDC dc = DialogDC(pDialog);
  m_landscapeImage.DecodeImage(dc, nImageId, u"IMAGE", nullptr);
  ::ReleaseDC(pDialog != nullptr ? pDialog->m_hWnd : nullptr, dc);
}

// The dialog's own picture goes before the application's default one. A landscape screen without a
// landscape picture gets the portrait one stretched to the window's size.
void CDialogSkin::OnPaint(HDC hdc, HWND hDialog) {
  CAppData* app = GetAppData();
  if (app != nullptr) EnsureDefaultBackgrounds(app);
  if (!Landscape()) {
    if (m_portraitImage.IsLoaded())
      m_portraitImage.Draw(hdc, 0, 0, -1, -1);
    else if (app != nullptr)
      DrawBitmap(hdc, app->m_hPortraitBackground, 0, 0);
  } else if (m_landscapeImage.IsLoaded()) {
    m_landscapeImage.Draw(hdc, 0, 0, -1, -1);
  } else if (m_portraitImage.IsLoaded()) {
    RECT window;
    ::GetWindowRect(hDialog, &window);
    m_portraitImage.Draw(hdc, 0, 0, window.right - window.left, window.bottom - window.top);
  } else if (app != nullptr) {
    DrawBitmap(hdc, app->m_hLandscapeBackground, 0, 0);
  }
  if (m_nFocusZone != -1) {
    CArray<TapZone, const TapZone&>& zones = CurrentZones();
    // The index is not reset when the orientation changes, so it may lie past the end of the other
    // orientation's list.
    if (m_nFocusZone < zones.GetSize()) {
      const TapZone& z = zones[m_nFocusZone];
      RECT focus = {z.x, z.y, z.x + z.width, z.y + z.height};
      ::DrawFocusRect(hdc, &focus);
    }
  }
}

// The first zone that holds the point wins and takes the focus. Right and bottom edges are
// outside: x = 10 with width 20 covers 10 to 29, so adjoining zones do not overlap. A miss returns
// -1 and leaves the focus where it was.
int CDialogSkin::HitTestZone(UINT, int x, int y) {
  CArray<TapZone, const TapZone&>& zones = CurrentZones();
  for (int i = 0; i < zones.GetSize(); ++i) {
    const TapZone& z = zones[i];
    if (z.nScreenId < 0) continue;
    if (x >= z.x && x < z.x + z.width && y >= z.y && y < z.y + z.height) {
      m_nFocusZone = i;
      return z.nScreenId;
    }
  }
  return -1;
}

// Returns -2 when an arrow key was handled, the screen id of the focused zone for the space key,
// and -1 when there is nothing to do. The focus wraps round: with three zones, right from 2 gives
// 0, and left from 0 gives 2.
int CDialogSkin::OnKeyDown(UINT nChar, UINT, UINT) {
  CArray<TapZone, const TapZone&>& zones = CurrentZones();
  const int n = zones.GetSize();
  switch (nChar) {
    case VK_RIGHT:
    case VK_DOWN:
      if (n == 0) {
        m_nFocusZone = -1;
      } else if (++m_nFocusZone >= n) {
        m_nFocusZone = 0;
      }
      return -2;
    case VK_LEFT:
    case VK_UP:
      if (n == 0) {
        // With no focus yet (-1) the test stops before the decrement, and the focus goes to the
        // last zone.
        m_nFocusZone = -1;
      } else if (m_nFocusZone == -1 || --m_nFocusZone < 0) {
        m_nFocusZone = n - 1;
      }
      return -2;
    case VK_SPACE:
      if (m_nFocusZone < 0 || m_nFocusZone >= n) return -1;
      return zones[m_nFocusZone].nScreenId;
    default:
      return -1;
  }
}

int CDialogSkin::FindZoneIndex(int nScreenId) {
  CArray<TapZone, const TapZone&>& zones = CurrentZones();
  for (int i = 0; i < zones.GetSize(); ++i)
    if (zones[i].nScreenId == nScreenId) return i;
  return -1;
}

// Builds a bitmap of the control's size holding the part of the background that lies under it,
// with the picture on top if there is one, and turns it into a brush. The caller owns the brush.
// The result is null for a control that does not exist or has no area.
HBRUSH CDialogSkin::MakeControlBrush(HWND hDialog, UINT nControlId, HBITMAP hBackground, CImageBitmap* pPicture) {
  HWND hControl = ::GetDlgItem(hDialog, static_cast<int>(nControlId));
  if (hControl == nullptr) return nullptr;
  RECT rect;
  ::GetWindowRect(hControl, &rect);
  // GetWindowRect gives screen coordinates; the background is laid out from the dialog's client
  // corner, so both corners are converted.
  POINT topLeft = {rect.left, rect.top};
  POINT bottomRight = {rect.right, rect.bottom};
  ::ScreenToClient(hDialog, &topLeft);
  ::ScreenToClient(hDialog, &bottomRight);
  const int width = bottomRight.x - topLeft.x;
  const int height = bottomRight.y - topLeft.y;
  if (width <= 0 || height <= 0) return nullptr;

  HDC screen = ::GetDC(nullptr);
  HBITMAP tile = ::CreateCompatibleBitmap(screen, width, height);
  HDC tileDC = ::CreateCompatibleDC(screen);
  HGDIOBJ oldTile = ::SelectObject(tileDC, tile);
  if (hBackground != nullptr) {
    HDC backDC = ::CreateCompatibleDC(screen);
    HGDIOBJ oldBack = ::SelectObject(backDC, hBackground);
    ::BitBlt(tileDC, 0, 0, width, height, backDC, topLeft.x, topLeft.y, SRCCOPY);
    ::SelectObject(backDC, oldBack);
    ::DeleteDC(backDC);
  } else {
    ::PatBlt(tileDC, 0, 0, width, height, WHITENESS);
  }
  // This grey is a marker for DrawTransparent: the colour left out is that of the picture's top
  // left pixel.
  if (pPicture != nullptr && pPicture->IsLoaded())
    pPicture->DrawTransparent(tileDC, 0, 0, -1, -1, RGB(192, 192, 192));
  ::SelectObject(tileDC, oldTile);
  ::DeleteDC(tileDC);
  ::ReleaseDC(nullptr, screen);
  // The tile is out of its context by now, and a pattern brush does not need its bitmap once
  // created, so the tile can go.
  HBRUSH brush = ::CreatePatternBrush(tile);
  ::DeleteObject(tile);
  return brush;
}

void CDialogSkin::RefreshLabel(HWND hDialog, UINT nControlId) {
  HBRUSH brush = MakeControlBrush(hDialog, nControlId, GetBackgroundBitmap(), nullptr);
  HBRUSH& slot = m_brushes[nControlId];
  // The new brush replaces the one kept for this id, which is deleted here because m_brushes owns
  // it. Kind and parent are noted so that RefreshControls can cut the brush again later.
  if (slot != nullptr && slot != brush) ::DeleteObject(slot);
  slot = brush;
  m_kinds[nControlId] = kLabel;
  m_parents[nControlId] = hDialog;
}

void CDialogSkin::RefreshPictureControl(HWND hDialog, UINT nControlId, UINT nBitmapId) {
  CImageBitmap picture;
  HDC dc = ::GetDC(hDialog);
  picture.LoadBitmapResource(dc, nBitmapId);
  ::ReleaseDC(hDialog, dc);
  HBRUSH brush = MakeControlBrush(hDialog, nControlId, GetBackgroundBitmap(), &picture);
  HBRUSH& slot = m_brushes[nControlId];
  if (slot != nullptr && slot != brush) ::DeleteObject(slot);
  slot = brush;
  m_kinds[nControlId] = kPicture;
  m_parents[nControlId] = hDialog;
  m_pictureIds[nControlId] = nBitmapId;
}

void CDialogSkin::RegisterControl(CWnd* pDialog, UINT nControlId) {
  if (pDialog != nullptr) RefreshLabel(pDialog->m_hWnd, nControlId);
}

void CDialogSkin::SetControlImage(CWnd* pDialog, UINT nControlId, UINT nBitmapId) {
  if (pDialog != nullptr) RefreshPictureControl(pDialog->m_hWnd, nControlId, nBitmapId);
}

// The brush stays owned by m_brushes; the receiver must not delete it. A control that was not
// registered gets null.
HBRUSH CDialogSkin::OnCtlColor(CWnd*, HDC hdc, HWND hControl) {
  ::SetBkMode(hdc, TRANSPARENT);
  if (hControl == nullptr) return nullptr;
  auto found = m_brushes.find(static_cast<UINT>(::GetDlgCtrlID(hControl)));
  return found != m_brushes.end() ? found->second : nullptr;
}

// A copy of the dialog's own picture is made once and kept in m_hBackground. The default
// background is returned without being kept there, since the destructor and OnSize delete whatever
// m_hBackground holds.
HBITMAP CDialogSkin::GetBackgroundBitmap() {
  if (m_hBackground != nullptr) return m_hBackground;
  if (Landscape() && m_landscapeImage.IsLoaded()) m_hBackground = m_landscapeImage.CreateBitmapCopy(-1, -1, -1, -1);
  if (m_hBackground == nullptr && m_portraitImage.IsLoaded())
    m_hBackground = m_portraitImage.CreateBitmapCopy(-1, -1, -1, -1);
  if (m_hBackground != nullptr) return m_hBackground;
  return DefaultBackground();
}

// Works only with both templates set, and returns TRUE only when the layout was switched. The
// stored orientation of -1 matches neither value, so it lets the switch through.
BOOL CDialogSkin::OnSize(HWND hDialog, UINT, int, int) {
  if (m_nPortraitId == 0 || m_nLandscapeId == 0) return FALSE;
  const int orientation = Landscape() ? 1 : 0;
  if (m_nOrientation != -1 && m_nOrientation == orientation) return FALSE;
  m_nOrientation = orientation;
  const UINT templateId = (orientation == 1 ? m_nLandscapeId : m_nPortraitId) & 0xFFFF;
  if (CAppData* app = GetAppData()) app->ApplyDialogTemplateLayout(wince::ProgramModule(), hDialog, templateId);
  // The kept copy belongs to the former orientation; it has to go before GetBackgroundBitmap is
  // asked again, which would otherwise return it.
  if (m_hBackground != nullptr) ::DeleteObject(m_hBackground);
  m_hBackground = nullptr;
  GetBackgroundBitmap();
  ::InvalidateRect(hDialog, nullptr, TRUE);
  ::UpdateWindow(hDialog);
  RefreshControls();
  return TRUE;
}

// The entries stay in m_brushes with a null brush: their keys are the list of controls that
// RefreshControls works through.
void CDialogSkin::FreeBrushes() {
  for (auto& entry : m_brushes) {
    if (entry.second != nullptr) ::DeleteObject(entry.second);
    entry.second = nullptr;
  }
}

void CDialogSkin::RefreshControls() {
  FreeBrushes();
  // The ids are copied first because the refresh calls write to m_brushes themselves.
  std::vector<UINT> ids;
  for (const auto& entry : m_brushes) ids.push_back(entry.first);
  for (UINT id : ids) {
    auto kind = m_kinds.find(id);
    auto parent = m_parents.find(id);
    if (kind == m_kinds.end() || parent == m_parents.end() || parent->second == nullptr) continue;
    if (kind->second == kLabel) {
      RefreshLabel(parent->second, id);
    } else {
      RefreshPictureControl(parent->second, id, m_pictureIds[id]);
    }
    ::InvalidateRect(parent->second, nullptr, TRUE);
    ::UpdateWindow(parent->second);
  }
}
