// The screens of this library behind the centre pages' zones, and the
// header dialogs and lists behind the line-item screen.
#include "purchasing/wiring.h"

#include "app/transaction_kind.h"
#include "purchasing/bill_screens.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/purchase_order_screens.h"

namespace {

// Ties this library's screens to the zones that open them and to the line-item screen, by function
// pointers registered once through WirePurchasingScreens. Two zones may share an opener, as both
// bill-entry zones do, while the purchase order list has one for each page it is opened from.
const ScreenOpener kPurchasingScreens[] = {
    {CenterZone::VendorEnterBills, &RunEnterBill},
    {CenterZone::VendorPayBills, &RunPayBill},
    {CenterZone::VendorPurchaseOrder, &RunPurchaseOrder},
    {CenterZone::VendorPurchaseOrders, &RunPurchaseOrderListFromVendors},
    {CenterZone::VendorReceiveItemsWithBills, &RunEnterBill},
    {CenterZone::VendorVendors, &RunVendorCheck},
    {CenterZone::InventoryPurchaseOrders, &RunPurchaseOrderListFromInventory},
    {CenterZone::InventoryVendors, &RunVendorCheck},
};

}  // namespace

void WirePurchasingScreens(ProgramServices& services) {
  services.screenOpeners.Add(kPurchasingScreens);
  // Each document kind gets its header editor first and its list second.
  services.documentScreens.Wire(TXN_BILL, &EditBillHeader, &RunBillList);
  services.documentScreens.Wire(TXN_PURCHASE_ORDER, &EditPurchaseOrderHeader, &RunPurchaseOrderList);
  services.documentScreens.pickPurchaseOrder.Wire(&PickPurchaseOrder);
}
