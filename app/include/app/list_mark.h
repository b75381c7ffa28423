// The default company's resume mark of a list download ("lastIDItem" and
// the list's command). A list emptied on the device must not go on behind
// its mark, over rows that are gone: the next download starts afresh.
#pragma once

#include "app/settings_store.h"
#include "mfc/cstring.h"

inline void DeleteListMark(int nList) {
  CString name;
  name.Format(u"lastIDItem%d", nList);
  CSettingsStore::DeleteEntry(u"download", name);
}
