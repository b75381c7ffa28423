// What the bill screens work out from the bill payments stored on the
// handheld: how much of a bill they pay, and the payment methods.
#pragma once

#include "mfc/cstring.h"

class CAppData;
class CRecord;

// The sum of the Amounts of the stored payments of the bill with this local
// id that are not yet sent (a sent one is in the bill's Amount), leaving out
// the payment whose local id is `exceptPaymentId` (-1: none);
// `count` (when given) receives the number of payments summed.
double PaidOnBill(CAppData& app, short billId, int exceptPaymentId = -1, int* count = nullptr);

// What is still open of a bill's Amount after its stored payments
// (OpenAmount: 0 when settled to within half a cent).
double OpenAmountOfBill(CAppData& app, const CRecord& bill, int exceptPaymentId = -1);

// A bill payment's stored PayType.
enum BillPayType : short { PAY_BY_OTHER = 0, PAY_BY_CHECK = 1, PAY_BY_CARD = 2 };

// The stored payment type of a method text: 1 "Check", 2 "Credit Card"
// (either without regard to case), 0 for any other text.
short PayTypeOfMethod(const CString& method);
// The method text of a stored payment type; empty for an unknown type.
CString MethodOfPayType(short payType);
