// The centre pages' pictures and zones, from the one table of zones.
#include "app/frame/center_pages.h"

#include "app/appdata.h"
#include "resources/center_zones.h"
#include "resources/resource.h"

namespace {

// The same id goes with both rectangles of a zone, so a tap gives the same answer in either
// orientation.
TapZone ToTapZone(const ZoneRect& rect, int nScreenId) { return {rect.x, rect.y, rect.width, rect.height, nScreenId}; }

}  // namespace

CCenterPageDlg::CCenterPageDlg(CenterPage page, UINT nTemplateId, UINT nPortraitImage, UINT nLandscapeImage,
                               CWnd* pParent)
    : CBaseDlg(nTemplateId, pParent), m_page(page) {
  m_skin.LoadPortraitImage(nullptr, nPortraitImage);
  m_skin.LoadLandscapeImage(nullptr, nLandscapeImage);
  // No landscape template: a page has no controls, only its picture and
  // zones change with the orientation.
  m_skin.m_nPortraitId = nTemplateId;
  // The table holds the zones of all pages, so each page picks out its own rows. Each row adds one
  // zone to both lists, which keeps them the same length and in the same order.
  for (const CenterZoneRow& zone : kCenterZones) {
    if (zone.page != page) continue;
    m_skin.m_portraitZones.Add(ToTapZone(zone.portrait, zone.number));
    m_skin.m_landscapeZones.Add(ToTapZone(zone.landscape, zone.number));
  }
}

void CCenterPageDlg::OnZoneSelected(int nScreenId) {
  // The base call comes first, so the current screen is already set when the opener runs.
  CBaseDlg::OnZoneSelected(nScreenId);
  if (CAppData* app = GetAppData()) Services().screenOpeners.Open(m_page, nScreenId, *app);
}

// The five pages differ only in what they hand to the base constructor. The CenterPage value
// selects both the zones and the opener, so it has to match the rows in kCenterZones.
CCompanyCenterDlg::CCompanyCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Company, IDD_COMPANY_CENTER, IDP_COMPANY_PORTRAIT, IDP_COMPANY_LANDSCAPE, pParent) {}

CCustomerCenterDlg::CCustomerCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Customer,
                     IDD_CUSTOMER_CENTER, IDP_CUSTOMER_PORTRAIT, IDP_CUSTOMER_LANDSCAPE, pParent) {}

CEmployeeCenterDlg::CEmployeeCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Employee,
                     IDD_EMPLOYEE_CENTER, IDP_EMPLOYEE_PORTRAIT, IDP_EMPLOYEE_LANDSCAPE, pParent) {}

CInventoryCenterDlg::CInventoryCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Inventory,
                     IDD_INVENTORY_CENTER, IDP_INVENTORY_PORTRAIT, IDP_INVENTORY_LANDSCAPE, pParent) {}

CVendorCenterDlg::CVendorCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Vendor, IDD_VENDOR_CENTER, IDP_VENDOR_PORTRAIT, IDP_VENDOR_LANDSCAPE, pParent) {}
