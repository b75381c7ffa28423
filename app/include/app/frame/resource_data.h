// One resource of a module, found and loaded for one read: its bytes and
// size, and a read position for readers that take it in pieces.
#pragma once

#include "wince/rsrc.h"
#include "wince/types.h"

class CResourceData {
 public:
  // A null module is the program's own.
  CResourceData(HMODULE hModule, LPCTSTR lpszName, LPCTSTR lpszType);
  CResourceData(const CResourceData&) = delete;
  CResourceData& operator=(const CResourceData&) = delete;

  BOOL HasData() const { return m_pData != nullptr; }
  // Lets go of the loaded resource; the object is not used afterwards.
  void Release();

  UINT m_nReadPos = 0;
  UINT m_nSize = 0;
  const BYTE* m_pData = nullptr;
  HGLOBAL m_hData = nullptr;
  HRSRC m_hResInfo = nullptr;
};
