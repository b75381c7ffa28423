// The screens of this library behind the centre pages' zones. A new screen
// is one more line here.
#include "sales/wiring.h"

#include "sales/customer_screens.h"

namespace {

const ScreenOpener kSalesScreens[] = {
    {CenterPage::Customer, 9, &RunCheckCustomer},
    {CenterPage::Customer, 10, &RunInvoice},
    {CenterPage::Customer, 12, &RunReceivePayment},
    {CenterPage::Customer, 13, &RunPaymentToDeposit},
    {CenterPage::Customer, 14, &RunEstimate},
};

}  // namespace

void WireSalesScreens(ProgramServices& services) { services.screenOpeners.Add(kSalesScreens); }
