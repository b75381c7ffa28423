// The image decompression call: GIF and JPEG pictures read through a data
// callback in pieces, decoded into a device bitmap.
#pragma once

#include "gwes/gdi.h"
#include "wince/types.h"

typedef DWORD (*PFN_IMAGE_GET_DATA)(LPSTR pBuffer, DWORD dwWanted, LPARAM lParam);
typedef void (*PFN_IMAGE_PROGRESS)(void* pRender, BOOL bComplete, LPARAM lParam);

struct IMAGE_DECODE_REQUEST {
  BYTE* pbBuffer;              // work buffer the data is read into
  DWORD cbBuffer;              // its size
  DWORD dwBufferBytes;         // bytes now in it
  HBITMAP* phBitmap;           // out: the decoded picture
  void* pRender;               // unused
  DWORD nBitDepth;             // depth of the bitmap to make
  LPARAM lParam;               // handed to the callbacks
  HDC hdc;                     // the bitmap is made compatible with it
  int iScale;                  // percent
  int iMaxWidth;
  int iMaxHeight;
  PFN_IMAGE_GET_DATA pfnGetData;
  PFN_IMAGE_PROGRESS pfnProgress;
  COLORREF clrTransparent;     // 0xFFFFFFFF: none
};

// Decodes the picture; S_OK, or E_FAIL when the data is not a picture.
HRESULT DecompressImageIndirect(IMAGE_DECODE_REQUEST* pRequest);
