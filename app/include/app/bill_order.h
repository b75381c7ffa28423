// A bill received against a purchase order names the order by local id and
// by the server's id. The order may be gone from the handheld by the time
// the bill is stored or goes up: closed on the server, or deleted here and
// brought down again under a new local id.
#pragma once

#include "wince/types.h"

class CAppData;
class CBillRecord;

// The bill no longer received against an order.
void LetOrderGo(CBillRecord& bill);

// A bill whose order is no longer held under its link follows the order to
// the local id it is held under again, or lets it go when it is held no
// more, rather than going up against an order that is not there; TRUE when
// the bill was changed.
BOOL FollowOrderOfBill(CAppData& app, CBillRecord& bill);
