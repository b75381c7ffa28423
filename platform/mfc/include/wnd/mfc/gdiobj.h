// The framework's drawing objects: each owns one drawing handle and deletes
// it when destroyed (unless detached).
#pragma once

#include "gwes/gdi.h"
#include "mfc/object.h"

// Holds the one handle for all the drawing classes. The derived classes add no data, only creation
// calls and typed views of m_hObject.
class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)
 public:
  CGdiObject() = default;
  // A copy would make two owners of one handle, each deleting it.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  ~CGdiObject() override;

  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }

  // A temporary object for a handle that nothing in the framework owns; it
  // lives until the temporary objects are cleaned up.
  static CGdiObject* FromHandle(HGDIOBJ hObject);
  // The object becomes the owner, so the handle is deleted with it unless Detach is called first.
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  // Select the object out of every device context first; GDI objects must not be deleted while
  // still selected.
  BOOL DeleteObject();
  BOOL CreateStockObject(int nIndex);
  // Returns the number of bytes copied, 0 on failure. The typed wrappers in the derived classes
  // pass the size of their own structure.
  int GetObject(int nCount, LPVOID lpObject) const;
  UINT GetObjectType() const;
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor);
  // The cast is unchecked, and so is the kind of handle behind it: the caller must pass a real
  // pen. The same holds for FromHandle in the other classes.
  static CPen* FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hPen))); }
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
  operator HPEN() const { return reinterpret_cast<HPEN>(m_hObject); }
  int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  // A constructor cannot return failure, so test GetSafeHandle for null. Being explicit, it keeps
  // a plain colour number from turning into a brush unnoticed.
  explicit CBrush(COLORREF crColor);
  explicit CBrush(class CBitmap* pBitmap);
  static CBrush* FromHandle(HBRUSH hBrush) {
    return static_cast<CBrush*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hBrush)));
  }
  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreatePatternBrush(class CBitmap* pBitmap);
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
  BOOL CreateSysColorBrush(int nIndex);
  operator HBRUSH() const { return reinterpret_cast<HBRUSH>(m_hObject); }
  int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  CFont() = default;
  static CFont* FromHandle(HFONT hFont) {
    return static_cast<CFont*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hFont)));
  }
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  // A negative nHeight asks for a character height, a positive one for a cell height that includes
  // internal leading.
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  // nPointSize in tenths of a point, at the screen's resolution.
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, class CDC* pDC = nullptr);
  operator HFONT() const { return reinterpret_cast<HFONT>(m_hObject); }
  int GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  CBitmap() = default;
  static CBitmap* FromHandle(HBITMAP hBitmap) {
    return static_cast<CBitmap*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hBitmap)));
  }
  // From the resource module (AfxGetResourceHandle).
  BOOL LoadBitmap(UINT nIDResource);
  BOOL LoadBitmap(LPCTSTR lpszResourceName);
  // Rows in lpBits are padded to 16 bits: at 1 bit per pixel, a row 17 pixels wide takes 4 bytes,
  // not 3.
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  // Pass the context of the screen or window. A new memory context holds a monochrome bitmap, so a
  // bitmap compatible with it is monochrome too.
  BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
  int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
  operator HBITMAP() const { return reinterpret_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)
 public:
  CRgn() = default;
  static CRgn* FromHandle(HRGN hRgn) {
    return static_cast<CRgn*>(CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(hRgn)));
  }
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  // This object must already hold a region, for example from CreateRectRgn(0, 0, 0, 0), because
  // the result replaces the contents of an existing handle.
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
  int GetRgnBox(LPRECT lpRect) const;
  // Right and bottom edges lie outside: for a region made from 0, 0, 10, 10 the point 9, 9 is in
  // and 10, 10 is not.
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  operator HRGN() const { return reinterpret_cast<HRGN>(m_hObject); }
};
