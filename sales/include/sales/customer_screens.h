// The Customer centre page's screens: the lists each needs are offered for
// download first, then the document's header and its line screen open.
#pragma once

class CAppData;

void RunCheckCustomer(CAppData& app);
void RunInvoice(CAppData& app);
void RunReceivePayment(CAppData& app);
void RunPaymentToDeposit(CAppData& app);
void RunEstimate(CAppData& app);
