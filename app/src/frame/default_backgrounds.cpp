/*
 * Keeps two stock background pictures, one for each screen orientation, in CAppData and draws
 * bitmaps. A missing one is decoded from the program's IMAGE resources; later calls find the
 * handle and decode nothing, while a failed decode is tried again at the next call.
 */
#include "app/frame/default_backgrounds.h"

#include "app/appdata.h"
#include "app/frame/image_bitmap.h"
#include "resources/resource.h"

namespace {

HBITMAP DecodeCopy(UINT nImageId) {
  CImageBitmap picture;
  if (!picture.DecodeImage(nullptr, nImageId, u"IMAGE", nullptr)) return nullptr;
  // The copy has to outlive the local picture, whose destructor deletes the decoded bitmap.
  return picture.CreateBitmapCopy(-1, -1, -1, -1);
}

}  // namespace

void EnsureDefaultBackgrounds(CAppData* pAppData) {
  if (pAppData == nullptr) return;
  if (pAppData->m_hPortraitBackground == nullptr) pAppData->m_hPortraitBackground = DecodeCopy(IDP_DEFAULT_PORTRAIT);
  if (pAppData->m_hLandscapeBackground == nullptr) pAppData->m_hLandscapeBackground = DecodeCopy(IDP_DEFAULT_LANDSCAPE);
}

HBITMAP DefaultBackground() {
  CAppData* app = GetAppData();
  if (app == nullptr) return nullptr;
  EnsureDefaultBackgrounds(app);
  return app->GetDefaultBackground();
}

void DrawBitmap(HDC hdc, HBITMAP hBitmap, int x, int y) {
  if (hdc == nullptr || hBitmap == nullptr) return;
  BITMAP info;
  if (::GetObjectW(hBitmap, sizeof info, &info) == 0) return;
  HDC source = ::CreateCompatibleDC(hdc);
  HGDIOBJ old = ::SelectObject(source, hBitmap);
  ::BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}
