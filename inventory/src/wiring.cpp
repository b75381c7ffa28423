// The screens of this library behind the centre pages' zones. A new screen
// is one more line here.
#include "inventory/wiring.h"

#include "inventory/inventory_screens.h"

namespace {

const ScreenOpener kInventoryScreens[] = {
    {CenterPage::Inventory, 1, &RunIncomingTransfer},
    {CenterPage::Inventory, 2, &RunOutgoingTransfer},
    {CenterPage::Inventory, 3, &RunStockCheck},
    {CenterPage::Inventory, 4, &RunInventoryCheck},
    {CenterPage::Inventory, 5, &RunItemCheck},
    {CenterPage::Inventory, 8, &RunInventoryReport},
    {CenterPage::Customer, 11, &RunItemCheck},
    {CenterPage::Vendor, 9, &RunItemCheck},
};

}  // namespace

void WireInventoryScreens(ProgramServices& services) {
  services.screenOpeners.Add(kInventoryScreens);
  WireStockTransferDocuments(services);
}
