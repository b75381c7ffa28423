// The centre pages' pictures and zones. Zones are added in the same order
// in both orientations, so a focus index names the same icon after the
// screen turns.
#include "app/frame/center_pages.h"

#include "app/appdata.h"
#include "resources/resource.h"

namespace {

#define Z(id, px, py, pw, ph, lx, ly, lw, lh) {id, {px, py, pw, ph, id}, {lx, ly, lw, lh, id}}

const CenterZone kCompanyZones[] = {
    Z(19, 163, 115, 57, 63, 78, 99, 64, 67),   // Chart of Accounts
    Z(20, 84, 109, 65, 71, 9, 99, 66, 70),     // Credit Card Charges
    Z(21, 18, 114, 53, 57, 247, 11, 57, 60),   // Checks
    Z(22, 17, 194, 52, 58, 149, 102, 52, 61),  // Check Register
};

const CenterZone kCustomerZones[] = {
    Z(9, 3, 203, 57, 58, 261, 2, 58, 51),     // Customers
    Z(10, 72, 3, 57, 58, 71, 2, 57, 61),      // Invoices
    Z(11, 62, 205, 55, 59, 260, 53, 56, 64),  // Items & Services
    Z(12, 130, 10, 53, 61, 138, 8, 57, 64),   // Receive Payments
    Z(13, 192, 2, 51, 60, 194, 0, 58, 58),    // Deposits
    Z(14, 3, 2, 60, 56, 6, 2, 61, 56),        // Estimates
};

const CenterZone kEmployeeZones[] = {
    Z(15, 2, 210, 51, 55, 267, 0, 56, 50),   // Employee
    Z(16, 64, 210, 47, 57, 255, 50, 70, 47), // Payroll Items
    Z(17, 2, 8, 77, 69, 3, 9, 77, 69),       // Time/Enter Single Activity
    Z(18, 4, 136, 61, 59, 8, 127, 64, 58),   // Use Weekly Timesheet
};

const CenterZone kInventoryZones[] = {
    Z(4, 181, 20, 50, 61, 189, 12, 69, 70),   // Inventory Check
    Z(3, 57, 66, 65, 61, 69, 66, 69, 66),     // Inventory Adjustments
    Z(5, 5, 212, 53, 56, 273, 2, 50, 53),     // Items & Services
    Z(7, 130, 215, 49, 51, 272, 96, 47, 41),  // Vendors
    Z(6, 69, 213, 51, 51, 271, 56, 50, 42),   // PO List
    Z(1, 11, 15, 55, 64, 19, 14, 63, 61),     // Incoming Items
    Z(8, 188, 208, 48, 59, 272, 135, 52, 56), // Inventory Report
    Z(2, 5, 127, 59, 65, 16, 123, 64, 67),    // Outgoing Items
};

const CenterZone kVendorZones[] = {
    Z(3, 1, 95, 48, 61, 2, 81, 48, 61),       // Purchase Order
    Z(9, 63, 212, 54, 57, 263, 48, 57, 51),   // Items & Services
    Z(10, 5, 209, 48, 52, 265, 2, 51, 44),    // Vendors
    Z(4, 128, 210, 50, 49, 261, 100, 52, 44), // PO List
    Z(7, 70, 135, 79, 58, 81, 119, 76, 65),   // Receive Items with Bills
    Z(1, 3, 21, 59, 56, 9, 8, 60, 56),        // Enter Bills
    Z(2, 178, 21, 60, 64, 180, 10, 60, 65),   // Pay Bills
};

#undef Z

template <size_t N>
constexpr int Count(const CenterZone (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace

CCenterPageDlg::CCenterPageDlg(CenterPage page, UINT nTemplateId, UINT nPortraitImage, UINT nLandscapeImage,
                               const CenterZone* pZones, int nZones, CWnd* pParent)
    : CBaseDlg(nTemplateId, pParent), m_page(page) {
  m_skin.LoadPortraitImage(nullptr, nPortraitImage);
  m_skin.LoadLandscapeImage(nullptr, nLandscapeImage);
  // No landscape template: a page has no controls, only its picture and
  // zones change with the orientation.
  m_skin.m_nPortraitId = nTemplateId;
  for (int i = 0; i < nZones; ++i) {
    m_skin.m_portraitZones.Add(pZones[i].portrait);
    m_skin.m_landscapeZones.Add(pZones[i].landscape);
  }
}

void CCenterPageDlg::OnZoneSelected(int nScreenId) {
  CBaseDlg::OnZoneSelected(nScreenId);
  if (CAppData* app = GetAppData()) Services().screenOpeners.Open(m_page, nScreenId, *app);
}

CCompanyCenterDlg::CCompanyCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Company, IDD_COMPANY_CENTER, IDP_COMPANY_PORTRAIT, IDP_COMPANY_LANDSCAPE,
                     kCompanyZones, Count(kCompanyZones), pParent) {}

CCustomerCenterDlg::CCustomerCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Customer, IDD_CUSTOMER_CENTER, IDP_CUSTOMER_PORTRAIT, IDP_CUSTOMER_LANDSCAPE,
                     kCustomerZones, Count(kCustomerZones), pParent) {}

CEmployeeCenterDlg::CEmployeeCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Employee, IDD_EMPLOYEE_CENTER, IDP_EMPLOYEE_PORTRAIT, IDP_EMPLOYEE_LANDSCAPE,
                     kEmployeeZones, Count(kEmployeeZones), pParent) {}

CInventoryCenterDlg::CInventoryCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Inventory, IDD_INVENTORY_CENTER, IDP_INVENTORY_PORTRAIT, IDP_INVENTORY_LANDSCAPE,
                     kInventoryZones, Count(kInventoryZones), pParent) {}

CVendorCenterDlg::CVendorCenterDlg(CWnd* pParent)
    : CCenterPageDlg(CenterPage::Vendor, IDD_VENDOR_CENTER, IDP_VENDOR_PORTRAIT, IDP_VENDOR_LANDSCAPE, kVendorZones,
                     Count(kVendorZones), pParent) {}
