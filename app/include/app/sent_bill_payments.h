// A bill payment the server has taken. Bill payments leave the handheld once
// sent, while the bill's amount is the server's only after the next refresh
// of the unpaid bills; the bill takes the payment in at once, so that what
// it still owes stays when that refresh fails.
#pragma once

#include "wince/types.h"

class CAppData;
class CRecord;

// Lowers the Amount of the payment's bill by what it paid; TRUE when there
// was nothing to change or the bill was written. Part of the caller's batch
// with the payment's change to sent, after which the payment no longer
// counts against its bill.
BOOL KeepPaidOnBill(CAppData& app, const CRecord& payment);
