// One picture as a device bitmap selected into its own memory device
// context: decoded from a GIF or JPEG "IMAGE" resource or loaded from a
// BITMAP resource, drawn in its natural size, stretched, with a
// transparent colour or mixed into what is there, and copied as a new
// bitmap.
#pragma once

#include "gwes/gdi.h"
#include "gwes/winuser.h"
#include "wince/types.h"

class CImageBitmap {
 public:
  CImageBitmap() = default;
  virtual ~CImageBitmap();
  CImageBitmap(const CImageBitmap&) = delete;
  CImageBitmap& operator=(const CImageBitmap&) = delete;

  // Decodes an "IMAGE" resource (a null module is the program's own). A
  // second call for the same module and id keeps the picture.
  BOOL DecodeImage(HDC hdc, UINT nResourceId, LPCTSTR lpszType, HMODULE hModule);
  BOOL LoadBitmapResource(HDC hdc, UINT nBitmapId);

  BOOL IsLoaded() const { return m_hBitmap != nullptr; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  COLORREF GetPixel(int x, int y) const;
  HDC GetDC() const { return m_hMemDC; }

  // Width and height -1 draw the natural size; anything else stretches.
  BOOL Draw(HDC hdc, int x, int y, int nWidth, int nHeight);
  // RGB(192, 192, 192) stands for the colour of the top-left pixel.
  void DrawTransparent(HDC hdc, int x, int y, int nWidth, int nHeight, COLORREF crTransparent);
  BOOL DrawBlended(HDC hdc, int x, int y, int nPercent, int nWidth, int nHeight, COLORREF crTransparent);
  // A new bitmap (owned by the caller) with the picture at the top left of
  // a white canvas; -1 sizes as described in the source.
  HBITMAP CreateBitmapCopy(int nWidth, int nHeight, int nCanvasWidth, int nCanvasHeight);

  // The decoder's data callback: copies the next bytes of the resource.
  static DWORD ReadImageData(LPSTR pBuffer, DWORD dwWanted, LPARAM lParam);

  HMODULE m_hModule = nullptr;
  UINT m_nResourceId = 0;
  int m_nHeight = 0;
  int m_nWidth = 0;
  HDC m_hMemDC = nullptr;
  HBITMAP m_hBitmap = nullptr;

 private:
  void DeleteBitmap();
  void DeleteAll();
};
