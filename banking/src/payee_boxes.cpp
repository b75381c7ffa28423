/*
 * Fills the payee box from four name lists, each under its heading, and checks the text left in
 * it.
 */
#include "banking/payee_boxes.h"

#include "app/appdata.h"
#include "app/controls/listed_name.h"

void FillPayeeBox(CAutoCompleteCombo& box) {
  CAppData* app = GetAppData();
  box.ResetContent();
  box.SetItemsWithHeading(app->GetCustomerNameList(), u"Customer");
  box.SetItemsWithHeading(app->GetVendorNameList(), u"Vendor");
  box.SetItemsWithHeading(app->GetEmployeeNameList(), u"Employee");
  box.SetItemsWithHeading(app->GetOtherNameList(), u"Other Name");
}

// Text equal to name passes, and an emptied box clears name. Other text is refused, with name
// unchanged.
BOOL TakeChosenName(CWnd& dialog, CAutoCompleteCombo& box, CString& name, LPCTSTR pszWhat) {
  CString shown;
  box.GetWindowText(shown);
  if (shown == name) return TRUE;
  if (shown.IsEmpty()) {
    name.Empty();
    return TRUE;
  }
  RefuseUnlistedName(dialog, box, shown, pszWhat);
  return FALSE;
}
