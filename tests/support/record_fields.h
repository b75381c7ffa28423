// How tests name the fields they fill and read: by server name, else by
// caption, in key, stored, extra and memory-only order.
#pragma once

#include "store/record.h"

namespace test_support {

inline CField* FieldNamed(CRecord& record, LPCTSTR name) {
  const auto find = [&](bool byServerName) -> CField* {
    const auto matches = [&](const CField& f) {
      return (byServerName ? f.m_strServerName : f.m_strCaption).CompareNoCase(name) == 0;
    };
    if (matches(record.m_keyField)) return &record.m_keyField;
    for (CFieldArray* list : {&record.m_fields, &record.m_extraFields, &record.m_transientFields})
      for (INT_PTR i = 0; i < list->GetSize(); ++i)
        if (matches((*list)[i])) return &(*list)[i];
    return nullptr;
  };
  CField* field = find(true);
  return field != nullptr ? field : find(false);
}

}  // namespace test_support
