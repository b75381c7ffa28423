// The drawing object classes, and the temporary wrappers that FromHandle
// makes for handles the framework does not own.
#include "mfc/gdiobj.h"

#include <memory>
#include <unordered_map>

#include "handlemap.h"
#include "mfc/dc.h"
#include "mfc/module.h"
#include "mfc/wnd.h"

// Wraps drawing handles in objects that own them, and keeps maps of temporary objects for handles
// owned elsewhere. The Create and Load methods pass a new handle through Attach, and the
// destructor deletes whatever is still attached. FromHandle and TemporaryDC give out wrappers that
// belong to the maps; a wrapper loses its handle before it is destroyed, so the real object
// survives. Such pointers last only until AfxDeleteTempMaps or a pruning drops them, so callers
// must not store them.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

// A plain bool has no destructor, so it can still be read after t_objects is gone on the same
// thread.
thread_local bool t_objectsGone = false;

struct TemporaryObjects {
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
  std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
  ~TemporaryObjects() {
    Clear();
    t_objectsGone = true;
  }
  void Clear() {
    // The destructor of CGdiObject deletes the handle it holds and does nothing with null. Without
    // this loop, emptying the map would delete pens and fonts still in use elsewhere.
    for (auto& entry : objects) entry.second->m_hObject = nullptr;  // not ours to delete
    for (auto& entry : dcs) entry.second->m_hDC = nullptr;
    objects.clear();
    dcs.clear();
  }
};
thread_local TemporaryObjects t_objects;
// After the thread's own maps went (static destructors), a never-freed one.
TemporaryObjects& Temporaries() {
  if (t_objectsGone) {
    static TemporaryObjects* late = new TemporaryObjects;
    return *late;
  }
  return t_objects;
}

// Outside the framework's idle time (the window system runs dialogs' loops)
// the maps are kept small by dropping wrappers of handles that are gone.
constexpr size_t kPruneAbove = 64;

// Up to 64 entries nothing happens; from 65 on each handle is looked at. GetObjectType gives 0 for
// a handle that no longer exists, so wrappers of live handles stay and the map can remain above
// the limit. The clear function has to null the handle, because erase destroys the wrapper.
template <typename Map, typename Handle>
void PruneDead(Map& map, void (*clear)(typename Map::mapped_type&)) {
  if (map.size() <= kPruneAbove) return;
  for (auto it = map.begin(); it != map.end();) {
    if (::GetObjectType(reinterpret_cast<HGDIOBJ>(it->first)) == 0) {
      clear(it->second);
      // erase returns the next position; the old iterator is no longer valid.
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// Ends the life of the wrappers given out on this thread, so it must not run while a caller still
// uses one.
void AfxDeleteTempMaps() {
  Temporaries().Clear();
  mfcwnd::DeleteDeadTemporaries();
}

CDC* mfcwnd::TemporaryDC(HDC hDC) {
  PruneDead<decltype(Temporaries().dcs), HDC>(Temporaries().dcs,
                                            [](std::unique_ptr<CDC>& dc) { dc->m_hDC = dc->m_hAttribDC = nullptr; });
  // The lookup comes after the pruning, so the wrapper returned cannot be dropped by this same
  // call. Asking again for a handle still in the map gives the same object.
  auto it = Temporaries().dcs.find(hDC);
  if (it != Temporaries().dcs.end()) return it->second.get();
  auto dc = std::make_unique<CDC>();
  dc->m_hDC = hDC;
  dc->m_hAttribDC = hDC;
  // Taken before the move, which leaves dc empty. The map stays the owner, so the caller must not
  // delete the result.
  CDC* result = dc.get();
  Temporaries().dcs.emplace(hDC, std::move(dc));
  return result;
}

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  // A null handle gives a null pointer and adds no entry.
  if (hObject == nullptr) return nullptr;
  PruneDead<decltype(Temporaries().objects), HGDIOBJ>(
      Temporaries().objects, [](std::unique_ptr<CGdiObject>& object) { object->m_hObject = nullptr; });
  auto it = Temporaries().objects.find(hObject);
  if (it != Temporaries().objects.end()) return it->second.get();
  // One wrapper class serves every kind: the derived classes add no data.
  std::unique_ptr<CGdiObject> wrapper;
  // The kind of the handle picks the class, so the wrapper's run-time class fits a cast to CPen,
  // CFont and so on; other kinds get the base class.
  switch (::GetObjectType(hObject)) {
    case OBJ_PEN: wrapper = std::make_unique<CPen>(); break;
    case OBJ_BRUSH: wrapper = std::make_unique<CBrush>(); break;
    case OBJ_FONT: wrapper = std::make_unique<CFont>(); break;
    case OBJ_BITMAP: wrapper = std::make_unique<CBitmap>(); break;
    case OBJ_REGION: wrapper = std::make_unique<CRgn>(); break;
    default: wrapper = std::make_unique<CGdiObject>(); break;
  }
  wrapper->m_hObject = hObject;
  CGdiObject* result = wrapper.get();
  Temporaries().objects.emplace(hObject, std::move(wrapper));
  return result;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // Refusing null turns a failed Windows call into FALSE for the Create methods. An object that
  // already holds a handle refuses too, so call DeleteObject or Detach before creating again.
  if (hObject == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

// Ownership passes to the caller, who then has to delete the handle.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detaching first leaves m_hObject null even when the deletion fails, so the destructor does not
  // try again. On a wrapper from FromHandle this deletes the real object.
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
UINT CGdiObject::GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }

// A constructor returns no result: when the pen cannot be made, m_hObject stays null. The brush
// constructors behave the same way.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(reinterpret_cast<HGDIOBJ>(::CreatePen(nPenStyle, nWidth, crColor)));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) {
  return Attach(reinterpret_cast<HGDIOBJ>(::CreatePenIndirect(lpLogPen)));
}

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  return Attach(reinterpret_cast<HGDIOBJ>(::CreateSolidBrush(crColor)));
}
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  // The null test has to come first, since *pBitmap dereferences the pointer.
  return pBitmap != nullptr && Attach(reinterpret_cast<HGDIOBJ>(::CreatePatternBrush(*pBitmap)));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  return Attach(reinterpret_cast<HGDIOBJ>(::CreateBrushIndirect(lpLogBrush)));
}
BOOL CBrush::CreateSysColorBrush(int nIndex) {
  // A brush of our own in the system colour, so that deleting it is harmless.
  return CreateSolidBrush(::GetSysColor(nIndex));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  return Attach(reinterpret_cast<HGDIOBJ>(::CreateFontIndirectW(lpLogFont)));
}
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  // The zeroing supplies the end of the face name, as the loop below copies no terminator.
  // LF_FACESIZE is 32, so at most 31 characters are copied. A null name leaves the face empty and
  // the choice to the font mapper.
  LOGFONT lf{};
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = nWeight;
  lf.lfItalic = bItalic;
  lf.lfUnderline = bUnderline;
  lf.lfStrikeOut = cStrikeOut;
  lf.lfCharSet = nCharSet;
  lf.lfOutPrecision = nOutPrecision;
  lf.lfClipPrecision = nClipPrecision;
  lf.lfQuality = nQuality;
  lf.lfPitchAndFamily = nPitchAndFamily;
  if (lpszFacename != nullptr) {
    for (int i = 0; i < LF_FACESIZE - 1 && lpszFacename[i] != 0; ++i) lf.lfFaceName[i] = lpszFacename[i];
  }
  return CreateFontIndirect(&lf);
}
// The size is in tenths of a point, and an inch has 72 points, hence 720: 120 at 96 dpi gives 120
// * 96 / 720 = 16, passed as -16. A negative height asks for the character height rather than the
// cell height. The division drops fractions, so 85 gives 11.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  HDC hDC = pDC != nullptr ? pDC->m_hDC : ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(hDC, LOGPIXELSY);
  // Only a context obtained here is released; one passed in stays with the caller.
  if (pDC == nullptr) ::ReleaseDC(nullptr, hDC);
  const int height = -((nPointSize * (dpi > 0 ? dpi : 96)) / 720);
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, lpszFaceName);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
// Looks in the resource module; a missing bitmap gives a null handle, which Attach turns into
// FALSE.
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
  return Attach(reinterpret_cast<HGDIOBJ>(::LoadBitmapW(AfxGetResourceHandle(), lpszResourceName)));
}
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  return Attach(reinterpret_cast<HGDIOBJ>(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits)));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(reinterpret_cast<HGDIOBJ>(
      ::CreateCompatibleBitmap(pDC != nullptr ? pDC->m_hDC : nullptr, nWidth, nHeight)));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  return Attach(reinterpret_cast<HGDIOBJ>(::CreateRectRgn(x1, y1, x2, y2)));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
  return Attach(reinterpret_cast<HGDIOBJ>(::CreateRectRgnIndirect(lpRect)));
}
// The result replaces the region held by this object, which therefore has to exist already, for
// instance from CreateRectRgn(0, 0, 0, 0). RGN_COPY uses only the first source, so pRgn2 may be
// null there.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  return ::CombineRgn(*this, pRgn1 != nullptr ? static_cast<HRGN>(*pRgn1) : nullptr,
                      pRgn2 != nullptr ? static_cast<HRGN>(*pRgn2) : nullptr, nCombineMode);
}
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
// The right and bottom edges lie outside: a region made from 0, 0, 10, 10 contains the point 9, 9
// but not 10, 10.
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
