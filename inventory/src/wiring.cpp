// The screens of this library behind the centre pages' zones. A new screen
// is one more line here.
#include "inventory/wiring.h"

#include "inventory/inventory_screens.h"

namespace {

const ScreenOpener kInventoryScreens[] = {
    {CenterZone::InventoryIncomingItems, &RunIncomingTransfer},
    {CenterZone::InventoryOutgoingItems, &RunOutgoingTransfer},
    {CenterZone::InventoryAdjustments, &RunStockCheck},
    {CenterZone::InventoryCheck, &RunInventoryCheck},
    {CenterZone::InventoryItems, &RunItemCheck},
    {CenterZone::InventoryReport, &RunInventoryReport},
    {CenterZone::CustomerItems, &RunItemCheck},
    {CenterZone::VendorItems, &RunItemCheck},
};

}  // namespace

void WireInventoryScreens(ProgramServices& services) {
  services.screenOpeners.Add(kInventoryScreens);
  WireStockTransferDocuments(services);
}
