// Numbers that identify a person (a social security number) are shown with
// every digit but the last four hidden.
#pragma once

#include "mfc/cstring.h"

// "123-45-6789" becomes "***-**-6789"; separators stay where they are.
CString MaskAllButLastFourDigits(const CString& number);
