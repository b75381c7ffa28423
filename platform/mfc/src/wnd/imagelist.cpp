// CImageList over the window system's image lists.
#include "mfc/imagelist.h"

#include "mfc/module.h"
#include "wince/rsrc.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

#if __has_include("gwes/imagelist.h")

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  // Attach turns the null handle of a failed creation into FALSE.
  return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}
BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  // The number travels inside the name pointer, so both kinds of identifier share the overload
  // below.
  return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}
BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
  HINSTANCE module = AfxGetResourceHandle();
  // With no resource module set, the bitmap comes from the program's own module.
  if (module == nullptr) module = wince::ProgramModule();
  return Attach(::ImageList_LoadImageW(module, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, 0));
}
BOOL CImageList::DeleteImageList() {
  // With nothing attached this is a no-op, so the destructor may follow an explicit call.
  if (m_hImageList == nullptr) return FALSE;
  // Detach clears the member before the list is destroyed, so the object never keeps a dead
  // handle.
  return ::ImageList_Destroy(Detach());
}
int CImageList::GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ::ImageList_GetIconSize(m_hImageList, cx, cy); }
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return ::ImageList_Add(m_hImageList, pbmImage != nullptr ? static_cast<HBITMAP>(*pbmImage) : nullptr,
                         pbmMask != nullptr ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return ::ImageList_AddMasked(m_hImageList, pbmImage != nullptr ? static_cast<HBITMAP>(*pbmImage) : nullptr, crMask);
}
// Index -1 makes ImageList_ReplaceIcon append the icon instead of replacing one.
int CImageList::Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
BOOL CImageList::Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }
BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  // A null CDC gives FALSE before its handle is read.
  return pDC != nullptr && ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
HICON CImageList::ExtractIcon(int nImage) { return ::ImageList_GetIcon(m_hImageList, nImage, 0); }

#else

// Without the window system's image lists only the handle is forgotten; the destructor still calls
// this.
BOOL CImageList::DeleteImageList() {
  m_hImageList = nullptr;
  return FALSE;
}

#endif

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  // A list already held is not replaced: Detach or DeleteImageList must come first.
  if (hImageList == nullptr || m_hImageList != nullptr) return FALSE;
  m_hImageList = hImageList;
  return TRUE;
}

// Ownership passes to the caller, and the destructor then has nothing to destroy.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  return h;
}
