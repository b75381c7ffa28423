#include "app/frame/resource_data.h"

CResourceData::CResourceData(HMODULE hModule, LPCTSTR lpszName, LPCTSTR lpszType) {
  m_hResInfo = ::FindResourceW(hModule, lpszName, lpszType);
  if (m_hResInfo == nullptr) return;
  m_nSize = ::SizeofResource(hModule, m_hResInfo);
  m_hData = ::LoadResource(hModule, m_hResInfo);
  m_pData = static_cast<const BYTE*>(::LockResource(m_hData));
  if (m_pData == nullptr) {
    m_nSize = 0;
    m_hData = nullptr;
    m_hResInfo = nullptr;
  }
}

void CResourceData::Release() {
  // Resources of a loaded module stay mapped; there is nothing to free.
  m_pData = nullptr;
  m_hData = nullptr;
  m_hResInfo = nullptr;
  m_nSize = 0;
}
