// The look of a dialog and its picture menu: background pictures per
// orientation, tap zones with a focus rectangle moved by the arrow keys,
// transparent labels and pictures in static controls (pattern brushes cut
// from the background), and the relayout from the other template when the
// screen turns.
#pragma once

#include "app/frame/image_bitmap.h"
#include "mfc/carray.h"
#include "mfc/cstring.h"
#include "mfc/mfc.h"

#include <map>

// One rectangle of a picture menu in client pixels (left and top inside,
// right and bottom outside) and the screen id it opens; a negative id is
// never hit by a tap.
struct TapZone {
  int x;
  int y;
  int width;
  int height;
  int nScreenId;
};

class CDialogSkin {
 public:
  enum ControlKind { kLabel = 1, kPicture = 2 };

  CDialogSkin() = default;
  virtual ~CDialogSkin();
  CDialogSkin(const CDialogSkin&) = delete;
  CDialogSkin& operator=(const CDialogSkin&) = delete;

  void LoadPortraitImage(CWnd* pDialog, UINT nImageId);
  void LoadLandscapeImage(CWnd* pDialog, UINT nImageId);

  void OnPaint(HDC hdc, HWND hDialog);
  int HitTestZone(UINT nFlags, int x, int y);
  // -2 focus moved, -1 not a zone key, else the screen id to open.
  int OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  int FindZoneIndex(int nScreenId);

  void RegisterControl(CWnd* pDialog, UINT nControlId);
  void SetControlImage(CWnd* pDialog, UINT nControlId, UINT nBitmapId);
  HBRUSH OnCtlColor(CWnd* pDialog, HDC hdc, HWND hControl);

  BOOL OnSize(HWND hDialog, UINT nType, int cx, int cy);
  HBITMAP GetBackgroundBitmap();
  void FreeBrushes();
  void RefreshControls();
  void RefreshLabel(HWND hDialog, UINT nControlId);
  void RefreshPictureControl(HWND hDialog, UINT nControlId, UINT nBitmapId);
  HBRUSH MakeControlBrush(HWND hDialog, UINT nControlId, HBITMAP hBackground, CImageBitmap* pPicture);

  // The zone list and picture of the current orientation.
  CArray<TapZone, const TapZone&>& CurrentZones();
  CImageBitmap& CurrentImage();

  UINT m_nPortraitId = 0;
  UINT m_nLandscapeId = 0;
  CArray<TapZone, const TapZone&> m_portraitZones;
  CArray<TapZone, const TapZone&> m_landscapeZones;
  CImageBitmap m_portraitImage;
  CImageBitmap m_landscapeImage;
  std::map<UINT, HBRUSH> m_brushes;
  std::map<UINT, int> m_kinds;
  std::map<UINT, HWND> m_parents;
  std::map<UINT, UINT> m_pictureIds;
  HBITMAP m_hBackground = nullptr;
  CString m_strTitle;
  int m_nOrientation = -1;
  int m_nFocusZone = -1;
};
