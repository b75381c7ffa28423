// The screens of this library behind the centre pages' zones. A new screen
// is one more line here.
#include "sales/wiring.h"

#include "sales/customer_screens.h"

namespace {

const ScreenOpener kSalesScreens[] = {
    {CenterZone::CustomerCustomers, &RunCheckCustomer},
    {CenterZone::CustomerInvoices, &RunInvoice},
    {CenterZone::CustomerReceivePayments, &RunReceivePayment},
    {CenterZone::CustomerDeposits, &RunPaymentToDeposit},
    {CenterZone::CustomerEstimates, &RunEstimate},
};

}  // namespace

void WireSalesScreens(ProgramServices& services) { services.screenOpeners.Add(kSalesScreens); }
