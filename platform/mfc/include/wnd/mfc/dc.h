// CDC and its window forms: a device context with the framework's drawing
// calls, and the paint, client and window contexts that get and release
// theirs around a scope.
#pragma once

#include "gwes/gdi.h"
#include "gwes/winuser.h"
#include "mfc/cstring.h"
#include "mfc/gdiobj.h"
#include "mfc/geometry.h"

class CWnd;

// A context is either borrowed or created by the object, and m_bOwnsDC records which, because only
// a created one is deleted on destruction.
class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  CDC() = default;
  // A copy would hold the same handle, and both destructors could then free it.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  ~CDC() override;  // deletes a context it created

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  operator HDC() const { return m_hDC; }
  // Null when no context is attached. It reads the member without testing the object pointer, so
  // it must not be called through a null CDC*.
  HDC GetSafeHdc() const { return m_hDC; }

  // As in MFC, the object for a foreign handle is temporary: use it at once and do not store the
  // pointer.
  static CDC* FromHandle(HDC hDC);
  BOOL Attach(HDC hDC);
  // Hands the context back to the caller, who must then release or delete it in the way that suits
  // how it was obtained.
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  CWnd* GetWindow() const;

  // Returns a level for RestoreDC. After saves that returned 1 and 2, RestoreDC(1) goes back to
  // the first and drops the second as well; -1 means the latest save.
  int SaveDC();
  BOOL RestoreDC(int nSavedDC);
  int GetDeviceCaps(int nIndex) const;

  // Selecting objects: each returns the object it replaced (a temporary
  // object for a handle the framework does not own).
  CPen* SelectObject(CPen* pPen);
  // Keep the returned object and select it back before this brush is destroyed, so that the
  // context is not left using a brush whose owner is gone.
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // Returns the kind of clip region, not a previous object, so there is nothing to select back.
  // GDI clips with a copy, and the CRgn may be destroyed afterwards.
  int SelectObject(CRgn* pRgn);
  CGdiObject* SelectObject(CGdiObject* pObject);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  CGdiObject* SelectStockObject(int nIndex);
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  int SetROP2(int nDrawMode);
  UINT SetTextAlign(UINT nFlags);
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int nWidth, int nHeight);
  int SetStretchBltMode(int nStretchMode);

  // Lines and shapes
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  // The end point itself is not drawn: MoveTo(0, 0) then LineTo(10, 0) paints x from 0 to 9. A
  // following LineTo continues from the end point.
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect);
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  BOOL RoundRect(LPCRECT lpRect, POINT point);
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect);
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  // Takes a width and a height, where Rectangle takes a second corner: x 10 with cx 5 covers 10 to
  // 14.
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  void DrawFocusRect(LPCRECT lpRect);
  BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop);
  BOOL TransparentImage(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                        int nSrcHeight, COLORREF clrTransparent);

  // Text
  int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  // The rectangle is not const because DT_CALCRECT writes the measured size into it and draws
  // nothing.
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
  BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
  // Measures with the font selected at the time, so select the font before measuring, not just
  // before drawing.
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const;
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;

  // Clipping
  int SelectClipRgn(CRgn* pRgn);
  // Can only shrink the clip area. To widen it again, enclose the call in SaveDC and RestoreDC or
  // select another region.
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect);
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT lpRect);
  int GetClipBox(LPRECT lpRect) const;

 protected:
  bool m_bOwnsDC = false;  // made by CreateCompatibleDC
};

// BeginPaint/EndPaint around its life.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  // Meant for answering WM_PAINT: BeginPaint validates the update region, which stops the system
  // from sending the message again. Elsewhere use CClientDC.
  explicit CPaintDC(CWnd* pWnd);
  // Runs before ~CDC, as derived destructors do, so the painting ends while the base part still
  // exists.
  ~CPaintDC() override;
  // Filled by BeginPaint; rcPaint bounds the area that needs drawing.
  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};

// GetDC/ReleaseDC of the client area around its life.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  // Kept because ReleaseDC needs the window as well as the context.
  HWND m_hWnd;
};

// GetWindowDC/ReleaseDC around its life.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  // The origin is the window's top left corner, frame included, so client coordinates must be
  // shifted before use here.
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};
