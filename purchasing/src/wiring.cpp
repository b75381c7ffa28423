// The screens of this library behind the centre pages' zones, and the
// header dialogs and lists behind the line-item screen.
#include "purchasing/wiring.h"

#include "app/transaction_kind.h"
#include "purchasing/bill_screens.h"

namespace {

const ScreenOpener kPurchasingScreens[] = {
    {CenterPage::Vendor, 1, &RunEnterBill},
    {CenterPage::Vendor, 2, &RunPayBill},
    {CenterPage::Vendor, 7, &RunEnterBill},
};

}  // namespace

void WirePurchasingScreens(ProgramServices& services) {
  services.screenOpeners.Add(kPurchasingScreens);
  services.documentScreens.Wire(TXN_BILL, &EditBillHeader, &RunBillList);
}
