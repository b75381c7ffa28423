// The price a sale line had before the handheld added its tax, kept with
// the line so that it goes up as it was taken, whatever a download does to
// the tax codes before the upload.
#pragma once

#include "store/line_items.h"

// A stored line property of the handheld's own, never sent: 0 on a line
// that keeps none (one from the server, or stored before it was kept).
constexpr WORD LINE_NET_PRICE = 0x53;

// The net price a line keeps; FALSE when it keeps none. A price of 0 had
// nothing added.
BOOL KeptNetPrice(const CLineItemRecord& line, double& dNet);
