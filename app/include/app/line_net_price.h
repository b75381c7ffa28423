// What a sale line's price is before the tax the handheld adds to it where
// the back end carries tax per line.
#pragma once

#include "store/line_items.h"
#include "store/layouts_lists.h"

class CAppData;

// The active tax code of the name, or an invalid record.
CTaxCodeRecord ActiveTaxCode(CAppData& app, LPCTSTR pszName);

// The line's price before its tax was added in: on a "QuickBook" back end,
// for a price without tax included, the net price the line kept, else its
// price net of its tax code's rate while that code is active; its price as
// it stands otherwise.
double LineNetPrice(CAppData& app, const CLineItemRecord& line);
