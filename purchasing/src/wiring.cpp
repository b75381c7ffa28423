// The screens of this library behind the centre pages' zones, and the
// header dialogs and lists behind the line-item screen.
#include "purchasing/wiring.h"

#include "app/transaction_kind.h"
#include "purchasing/bill_screens.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/purchase_order_screens.h"

namespace {

const ScreenOpener kPurchasingScreens[] = {
    {CenterPage::Vendor, 1, &RunEnterBill},
    {CenterPage::Vendor, 2, &RunPayBill},
    {CenterPage::Vendor, 3, &RunPurchaseOrder},
    {CenterPage::Vendor, 4, &RunPurchaseOrderListFromVendors},
    {CenterPage::Vendor, 7, &RunEnterBill},
    {CenterPage::Vendor, 10, &RunVendorCheck},
    {CenterPage::Inventory, 6, &RunPurchaseOrderListFromInventory},
    {CenterPage::Inventory, 7, &RunVendorCheck},
};

}  // namespace

void WirePurchasingScreens(ProgramServices& services) {
  services.screenOpeners.Add(kPurchasingScreens);
  services.documentScreens.Wire(TXN_BILL, &EditBillHeader, &RunBillList);
  services.documentScreens.Wire(TXN_PURCHASE_ORDER, &EditPurchaseOrderHeader, &RunPurchaseOrderList);
  services.documentScreens.pickPurchaseOrder.Wire(&PickPurchaseOrder);
}
