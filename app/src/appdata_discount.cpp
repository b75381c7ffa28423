// The discount cache: the discount information of the products the sale
// screen used last, most recent at the end, bounded to about a thousand.
#include "app/appdata.h"

#include "wince/wcrt.h"

namespace {

bool Counts(const CDiscountInfoRecord& entry) { return entry.m_bValid && entry.m_product.m_bValid; }

}  // namespace

void CAppData::PutDiscountEntry(const CDiscountInfoRecord& entry) {
  if (m_discountCache.GetSize() > kDiscountCacheLimit) m_discountCache.RemoveAt(0);
  m_discountCache.Add(entry);
}

CDiscountInfoRecord CAppData::GetDiscount(LPCTSTR pszProduct) {
  const LPCTSTR product = pszProduct != nullptr ? pszProduct : u"";
  for (INT_PTR i = 0; i < m_discountCache.GetSize(); ++i) {
    const CDiscountInfoRecord& entry = m_discountCache[i];
    if (!Counts(entry) || _wcsicmp(entry.m_product.GetStringValue(PRODUCT_CODE), product) != 0) continue;
    CDiscountInfoRecord hit(entry);
    m_discountCache.RemoveAt(i);
    m_discountCache.Add(hit);
    return hit;
  }
  CDiscountInfoRecord info;
  info.m_product = FindProduct(product, TRUE);
  if (info.m_product.m_bValid) {
    info.m_bValid = TRUE;
    PutDiscountEntry(info);
  }
  return info;
}

void CAppData::CacheDiscount(const CRecord& record) {
  const CString code = record.GetStringValue(PRODUCT_CODE);
  for (INT_PTR i = 0; i < m_discountCache.GetSize(); ++i) {
    const CDiscountInfoRecord& entry = m_discountCache[i];
    if (!Counts(entry) || _wcsicmp(entry.m_product.GetStringValue(PRODUCT_CODE), code) != 0) continue;
    // The entry that moves into the freed place is passed over, as the
    // scan goes on with the next position.
    CDiscountInfoRecord moved(entry);
    m_discountCache.RemoveAt(i);
    m_discountCache.Add(moved);
  }
  CDiscountInfoRecord info;
  info.m_product = record;
  info.m_bValid = TRUE;
  PutDiscountEntry(info);
}

CDiscountInfoRecord CAppData::FindDiscountOnServer(LPCTSTR) { return CDiscountInfoRecord(); }

CProductSizeRecord CAppData::GetProductSizes(LPCTSTR, LPCTSTR, LPCTSTR) { return CProductSizeRecord(); }
