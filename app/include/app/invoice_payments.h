// A received payment that leaves the handheld once the server has it
// deposited. An invoice's balance is the server's as it came, and what the
// invoice still owes is that less the payments held against it; a payment
// that goes takes its amount into the balance, so that what is owed stays.
#pragma once

#include "wince/types.h"

class CAppData;
class CReceivePaymentRecord;

// Lowers the balance of the payment's invoice by what it paid; TRUE when
// there was nothing to change or the invoice was written. Part of the
// caller's batch with the payment's removal.
BOOL KeepPaidOnInvoice(CAppData& app, const CReceivePaymentRecord& payment);
