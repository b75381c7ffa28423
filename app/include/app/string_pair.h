// One line of a detail view: a caption and a value text.
#pragma once

#include "mfc/collections.h"
#include "mfc/cstring.h"

// The two numbers are not used by the detail view.
struct StringPair {
  CString strCaption;
  CString strValue;
  int nValue1 = 0;
  int nValue2 = 0;
};

typedef CArray<StringPair, const StringPair&> CStringPairArray;
