/*
 * Fills an item combo box with the current location's items, from the app's own lists when the
 * default location is current and from the product table otherwise, with a choice of inventory
 * items only.
 */
#include "inventory/item_box.h"

#include "app/appdata.h"

namespace {

const CStringArray& InventoryTypes() {
  static const CStringArray types = [] {
    CStringArray words;
    words.Add(u"Inventory Part");
    words.Add(u"Inventory Assembly");
    return words;
  }();
  return types;
}

}  // namespace

void FillItemBox(CAutoCompleteCombo& box, BOOL bInventoryOnly) {
  CAppData* app = GetAppData();
  box.ResetContent();
  if (app->IsCurrentCompanyDefault()) {
    box.SetItemsWithHeading(bInventoryOnly ? app->GetInventoryItemList() : app->GetItemNameList(), nullptr);
    return;
  }
  if (bInventoryOnly)
    box.FillFromTable(app->GetCurrentProductTable(), LIST_FULLNAME, PRODUCT_TYPE, InventoryTypes());
  else
    box.FillFromTable(app->GetCurrentProductTable(), LIST_FULLNAME, 0, CStringArray());
}

void RefillItemBox(CAutoCompleteCombo& box, BOOL bInventoryOnly, CString& text) {
  // Read before FillItemBox, whose ResetContent would otherwise lose what the user typed.
  box.GetWindowText(text);
  FillItemBox(box, bInventoryOnly);
  box.SetWindowText(text);
}

void FocusItemBox(CAutoCompleteCombo& box) {
  box.SetFocus();
  box.SetEditSel(0, -1);
}
