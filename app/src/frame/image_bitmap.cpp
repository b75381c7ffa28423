/*
 * Holds one picture, selected into a memory context of its own, and draws it plain, stretched,
 * with a transparent colour or blended. The picture comes either from an encoded resource, which
 * the image decoder pulls in pieces through ReadImageData, or from an ordinary bitmap resource.
 * The drawing methods read from that context, so loading has to come first. The class owns both
 * bitmap and context; CreateBitmapCopy makes a bitmap that belongs to the caller.
 */
#include "app/frame/image_bitmap.h"

#include "app/frame/resource_data.h"
#include "gwes/imgdecmp.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A marker more than a colour: DrawTransparent replaces it with the colour of the top left pixel,
// and DrawBlended takes it as a request for an opaque picture.
constexpr COLORREF kCornerColour = RGB(192, 192, 192);

void IgnoreProgress(void*, BOOL, LPARAM) {}

// A 24-bit bottom-up DIB section of the given size, selected into its own
// memory context.
struct Dib {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  BYTE* bits = nullptr;
  int stride = 0;

  Dib(HDC like, int width, int height) {
    BITMAPINFO info;
    std::memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bitmap = ::CreateDIBSection(like, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    // The context stays null here, so ok() reports the failure and the destructor has nothing to
    // restore.
    if (bitmap == nullptr) return;
    bits = static_cast<BYTE*>(p);
    // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    stride = (width * 3 + 3) & ~3;
    dc = ::CreateCompatibleDC(like);
    old = ::SelectObject(dc, bitmap);
  }
  // The first bitmap is selected back before the section is deleted, as a bitmap cannot be deleted
  // while selected.
  ~Dib() {
    if (dc != nullptr) {
      ::SelectObject(dc, old);
      ::DeleteDC(dc);
    }
    if (bitmap != nullptr) ::DeleteObject(bitmap);
  }
  bool ok() const { return bitmap != nullptr && bits != nullptr && dc != nullptr; }
};

}  // namespace

CImageBitmap::~CImageBitmap() { DeleteAll(); }

void CImageBitmap::DeleteBitmap() {
  if (m_hBitmap == nullptr) return;
  // A spare bitmap takes its place in the context, so that it is not
  // deleted while selected; the next picture replaces the spare.
  if (m_hMemDC != nullptr) ::SelectObject(m_hMemDC, ::CreateCompatibleBitmap(m_hMemDC, 1, 1));
  ::DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_nWidth = 0;
  m_nHeight = 0;
}

void CImageBitmap::DeleteAll() {
  if (m_hMemDC != nullptr) {
    // The context may hold a placeholder or spare instead of the picture. It is deleted after the
    // context, and the comparison keeps the picture from being deleted twice.
    HGDIOBJ selected = ::GetCurrentObject(m_hMemDC, OBJ_BITMAP);
    ::DeleteDC(m_hMemDC);
    if (selected != nullptr && selected != m_hBitmap) ::DeleteObject(selected);
    m_hMemDC = nullptr;
  }
  if (m_hBitmap != nullptr) ::DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_nWidth = 0;
  m_nHeight = 0;
}

BOOL CImageBitmap::DecodeImage(HDC hdc, UINT nResourceId, LPCTSTR lpszType, HMODULE hModule) {
  if (m_hBitmap != nullptr) {
    if (hModule == m_hModule && nResourceId == m_nResourceId) return TRUE;
    DeleteBitmap();
  }
  HDC screen = nullptr;
  if (hdc == nullptr) hdc = screen = ::GetDC(nullptr);
  // A new memory context starts with a monochrome bitmap of one pixel. The placeholder gives it
  // the screen's colour format before it is handed to the decoder.
  if (m_hMemDC == nullptr) {
    m_hMemDC = ::CreateCompatibleDC(hdc);
    HBITMAP placeholder =
        ::CreateCompatibleBitmap(hdc, ::GetDeviceCaps(hdc, HORZRES), ::GetDeviceCaps(hdc, VERTRES));
    ::SelectObject(m_hMemDC, placeholder);
  }
  if (hModule == nullptr) hModule = wince::ProgramModule();

  CResourceData data(hModule, MAKEINTRESOURCE(nResourceId), lpszType);
  if (!data.HasData()) {
    data.Release();
    if (screen != nullptr) ::ReleaseDC(nullptr, screen);
    return FALSE;
  }
  BYTE buffer[1024];
  std::memset(buffer, 0, sizeof buffer);
  IMAGE_DECODE_REQUEST request;
  std::memset(&request, 0, sizeof request);
  request.pbBuffer = buffer;
  request.cbBuffer = sizeof buffer;
  request.dwBufferBytes = 0;
  request.phBitmap = &m_hBitmap;
  request.pRender = nullptr;
  request.nBitDepth = static_cast<DWORD>(::GetDeviceCaps(hdc, BITSPIXEL));
  // The decoder gets the resource through lParam and reads it from this position, so it has to
  // start at 0.
  data.m_nReadPos = 0;
  request.lParam = reinterpret_cast<LPARAM>(&data);
  request.hdc = m_hMemDC;
  request.iScale = 100;
  request.iMaxWidth = 10000;
  request.iMaxHeight = 10000;
  request.pfnGetData = &CImageBitmap::ReadImageData;
  request.pfnProgress = &IgnoreProgress;
  request.clrTransparent = 0xFFFFFFFF;
  const HRESULT hr = DecompressImageIndirect(&request);
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  if (hr != S_OK || m_hBitmap == nullptr) {
    m_hBitmap = nullptr;
    data.Release();
    return FALSE;
  }
  HGDIOBJ previous = ::SelectObject(m_hMemDC, m_hBitmap);
  // What the picture has pushed out of the context is the placeholder or the spare, which nothing
  // else refers to.
  if (previous != nullptr && previous != m_hBitmap) ::DeleteObject(previous);
  BITMAP info;
  ::GetObjectW(m_hBitmap, sizeof info, &info);
  m_nWidth = info.bmWidth;
  m_nHeight = info.bmHeight;
  m_hModule = hModule;
  m_nResourceId = nResourceId;
  data.Release();
  return TRUE;
}

// Hands out the next piece and moves the read position on. With pieces of 1024 asked for, a
// resource of 2500 bytes gives 1024, 1024, 452 and then 0, which marks the end.
DWORD CImageBitmap::ReadImageData(LPSTR pBuffer, DWORD dwWanted, LPARAM lParam) {
  auto* data = reinterpret_cast<CResourceData*>(lParam);
  if (data == nullptr || data->m_pData == nullptr) return 0;
  const DWORD left = data->m_nSize > data->m_nReadPos ? data->m_nSize - data->m_nReadPos : 0;
  const DWORD count = std::min(dwWanted, left);
  if (count > 0) std::memcpy(pBuffer, data->m_pData + data->m_nReadPos, count);
  data->m_nReadPos += count;
  return count;
}

// Returns TRUE also when the bitmap could not be loaded; the handle is then null, the size stays 0
// and the drawing methods put out no picture.
BOOL CImageBitmap::LoadBitmapResource(HDC hdc, UINT nBitmapId) {
  DeleteAll();
  m_hBitmap = ::LoadBitmapW(wince::ProgramModule(), MAKEINTRESOURCE(nBitmapId));
  HDC screen = nullptr;
  if (hdc == nullptr) hdc = screen = ::GetDC(nullptr);
  m_hMemDC = ::CreateCompatibleDC(hdc);
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  if (m_hBitmap != nullptr) {
    ::SelectObject(m_hMemDC, m_hBitmap);
    BITMAP info;
    ::GetObjectW(m_hBitmap, sizeof info, &info);
    m_nWidth = info.bmWidth;
    m_nHeight = info.bmHeight;
  }
  m_hModule = nullptr;
  m_nResourceId = 0;
  return TRUE;
}

COLORREF CImageBitmap::GetPixel(int x, int y) const {
  if (m_hMemDC == nullptr) return 0;
  return ::GetPixel(m_hMemDC, x, y);
}

// The picture's own size is used only when both values are -1; unlike in DrawTransparent, a single
// -1 is not filled in.
BOOL CImageBitmap::Draw(HDC hdc, int x, int y, int nWidth, int nHeight) {
  if (m_hBitmap == nullptr) return TRUE;
  if (nWidth == -1 && nHeight == -1) {
    ::BitBlt(hdc, x, y, m_nWidth, m_nHeight, m_hMemDC, 0, 0, SRCCOPY);
  } else {
    ::StretchBlt(hdc, x, y, nWidth, nHeight, m_hMemDC, 0, 0, m_nWidth, m_nHeight, SRCCOPY);
  }
  return TRUE;
}

void CImageBitmap::DrawTransparent(HDC hdc, int x, int y, int nWidth, int nHeight, COLORREF crTransparent) {
  if (m_hBitmap == nullptr) return;
  if (nWidth == -1) nWidth = m_nWidth;
  if (nHeight == -1) nHeight = m_nHeight;
  if (crTransparent == kCornerColour) crTransparent = GetPixel(0, 0);
  ::TransparentImage(hdc, x, y, nWidth, nHeight, m_hMemDC, 0, 0, m_nWidth, m_nHeight, crTransparent);
}

// Mixes the picture into what the target already shows: both are brought into 24-bit sections of
// the same size, blended byte by byte, and the result is copied back. nPercent is the picture's
// share and belongs between 0 and 100.
BOOL CImageBitmap::DrawBlended(HDC hdc, int x, int y, int nPercent, int nWidth, int nHeight, COLORREF crTransparent) {
  if (nWidth == -1) nWidth = m_nWidth;
  if (nHeight == -1) nHeight = m_nHeight;
  if (nWidth <= 0 || nHeight <= 0) return FALSE;
  Dib destination(hdc, nWidth, nHeight);
  Dib source(hdc, nWidth, nHeight);
  if (!destination.ok() || !source.ok()) return FALSE;
  ::BitBlt(destination.dc, 0, 0, nWidth, nHeight, hdc, x, y, SRCCOPY);
  if (crTransparent == kCornerColour) {
    Draw(source.dc, 0, 0, nWidth, nHeight);
  } else {
    ::BitBlt(source.dc, 0, 0, nWidth, nHeight, hdc, x, y, SRCCOPY);
    // The source already holds a copy of the target, so pixels of the transparent colour blend the
    // target with itself.
    if (m_hBitmap != nullptr)
      ::TransparentImage(source.dc, 0, 0, nWidth, nHeight, m_hMemDC, 0, 0, m_nWidth, m_nHeight, crTransparent);
  }
  for (int row = 0; row < nHeight; ++row) {
    BYTE* d = destination.bits + size_t(row) * destination.stride;
    const BYTE* s = source.bits + size_t(row) * source.stride;
    // Each share is rounded down by itself: 101 over 101 at 50 percent gives 50 + 50 = 100. At 100
    // percent the picture's byte arrives unchanged.
    for (int i = 0; i < nWidth * 3; ++i) d[i] = BYTE(s[i] * nPercent / 100 + d[i] * (100 - nPercent) / 100);
  }
  ::BitBlt(hdc, x, y, nWidth, nHeight, destination.dc, 0, 0, SRCCOPY);
  return TRUE;
}

// A single -1 is worked out from the proportions: a 240 by 320 picture with height 160 gets width
// 120. The picture is drawn at its own size in the top left corner, and the rest of the canvas is
// white.
HBITMAP CImageBitmap::CreateBitmapCopy(int nWidth, int nHeight, int nCanvasWidth, int nCanvasHeight) {
  if (nWidth == -1 && nHeight == -1) {
    nWidth = m_nWidth;
    nHeight = m_nHeight;
  } else if (nWidth == -1 && m_nHeight > 0) {
    nWidth = static_cast<int>(double(m_nWidth) / double(m_nHeight) * nHeight);
  } else if (nHeight == -1 && m_nWidth > 0) {
    nHeight = static_cast<int>(double(m_nHeight) / double(m_nWidth) * nWidth);
  }
  // If either canvas value is -1 the canvas becomes a square of the longer side: 240 by 320 gives
  // 320 by 320, with the right 80 columns white. With no picture the side is 0 and the result
  // null.
  if (nCanvasWidth == -1 || nCanvasHeight == -1) nCanvasWidth = nCanvasHeight = std::max(nWidth, nHeight);
  if (m_hMemDC == nullptr || nCanvasWidth <= 0) return nullptr;
  HBITMAP copy = ::CreateCompatibleBitmap(m_hMemDC, nCanvasWidth, nCanvasHeight);
  if (copy == nullptr) return nullptr;
  HDC dc = ::CreateCompatibleDC(m_hMemDC);
  HGDIOBJ old = ::SelectObject(dc, copy);
  ::PatBlt(dc, 0, 0, nCanvasWidth, nCanvasHeight, WHITENESS);
  DrawBlended(dc, 0, 0, 100, -1, -1, kCornerColour);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return copy;
}
