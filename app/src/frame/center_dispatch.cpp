// What a chosen zone of each centre page opens. Every id is remembered as
// the current screen first; the screens themselves are added here as they
// are built, and until then a zone opens nothing.
#include "app/frame/center_pages.h"

// The Customer page's screens live in the sales library, above this one;
// a program built without it opens nothing from the page.
void OpenCustomerCenterScreen(int nScreenId) __attribute__((weak));

void CCompanyCenterDlg::OnZoneSelected(int nScreenId) { CBaseDlg::OnZoneSelected(nScreenId); }

void CCustomerCenterDlg::OnZoneSelected(int nScreenId) {
  CBaseDlg::OnZoneSelected(nScreenId);
  if (OpenCustomerCenterScreen) OpenCustomerCenterScreen(nScreenId);
}

void CEmployeeCenterDlg::OnZoneSelected(int nScreenId) { CBaseDlg::OnZoneSelected(nScreenId); }

void CInventoryCenterDlg::OnZoneSelected(int nScreenId) { CBaseDlg::OnZoneSelected(nScreenId); }

void CVendorCenterDlg::OnZoneSelected(int nScreenId) { CBaseDlg::OnZoneSelected(nScreenId); }
