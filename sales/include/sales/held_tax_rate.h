// The tax rate a sale holds as text: the one its tax was worked out at.
#pragma once

#include "mfc/cstring.h"
#include "wince/types.h"

// Reads the held rate text; FALSE when it holds no rate (empty or no number).
BOOL HeldTaxRate(CString text, double& dRate);
