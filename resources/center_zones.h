// The centre pages' zones, each written once: its page, the number the page
// dispatches on (and keeps as the last action), its tap rectangle in
// portrait and in landscape (client pixels), and the icon and caption its
// tile shows. The frame's tap areas, the picture generator's tiles and the
// screen libraries' openers all read this table by the zone's name.
//
// A page's zones are added in the order they stand here in both
// orientations, so a focus index names the same icon after the screen turns.
#pragma once

#include "resources/picture_icons.h"

enum class CenterPage { Company, Customer, Employee, Inventory, Vendor };

enum class CenterZone {
  CompanyChartOfAccounts,
  CompanyCardCharges,
  CompanyChecks,
  CompanyCheckRegister,

  CustomerCustomers,
  CustomerInvoices,
  CustomerItems,
  CustomerReceivePayments,
  CustomerDeposits,
  CustomerEstimates,

  EmployeeEmployees,
  EmployeePayrollItems,
  EmployeeTimeTracking,
  EmployeeWeeklyTimesheet,

  InventoryCheck,
  InventoryAdjustments,
  InventoryItems,
  InventoryVendors,
  InventoryPurchaseOrders,
  InventoryIncomingItems,
  InventoryReport,
  InventoryOutgoingItems,

  VendorPurchaseOrder,
  VendorItems,
  VendorVendors,
  VendorPurchaseOrders,
  VendorReceiveItemsWithBills,
  VendorEnterBills,
  VendorPayBills,
};

struct ZoneRect {
  int x;
  int y;
  int width;
  int height;
};

struct CenterZoneRow {
  CenterZone zone;
  CenterPage page;
  int number;
  ZoneRect portrait;
  ZoneRect landscape;
  PictureIcon icon;
  const char* caption;
};

inline constexpr CenterZoneRow kCenterZones[] = {
    // zone, page, number, portrait, landscape, icon, caption
    {CenterZone::CompanyChartOfAccounts, CenterPage::Company, 19, {163, 115, 57, 63}, {78, 99, 64, 67},
     PictureIcon::Accounts, "Chart of Accounts"},
    {CenterZone::CompanyCardCharges, CenterPage::Company, 20, {84, 109, 65, 71}, {9, 99, 66, 70}, PictureIcon::Card,
     "Credit Card Charges"},
    {CenterZone::CompanyChecks, CenterPage::Company, 21, {18, 114, 53, 57}, {247, 11, 57, 60}, PictureIcon::Cheque,
     "Checks"},
    {CenterZone::CompanyCheckRegister, CenterPage::Company, 22, {17, 194, 52, 58}, {149, 102, 52, 61},
     PictureIcon::Register, "Check Register"},

    {CenterZone::CustomerCustomers, CenterPage::Customer, 9, {3, 203, 57, 58}, {261, 2, 58, 51}, PictureIcon::People,
     "Customers"},
    {CenterZone::CustomerInvoices, CenterPage::Customer, 10, {72, 3, 57, 58}, {71, 2, 57, 61}, PictureIcon::Invoice,
     "Invoices"},
    {CenterZone::CustomerItems, CenterPage::Customer, 11, {62, 205, 55, 59}, {260, 53, 56, 64}, PictureIcon::Tag,
     "Items & Services"},
    {CenterZone::CustomerReceivePayments, CenterPage::Customer, 12, {130, 10, 53, 61}, {138, 8, 57, 64},
     PictureIcon::Payment, "Receive Payments"},
    {CenterZone::CustomerDeposits, CenterPage::Customer, 13, {192, 2, 51, 60}, {194, 0, 58, 58}, PictureIcon::Deposit,
     "Deposits"},
    {CenterZone::CustomerEstimates, CenterPage::Customer, 14, {3, 2, 60, 56}, {6, 2, 61, 56}, PictureIcon::Estimate,
     "Estimates"},

    {CenterZone::EmployeeEmployees, CenterPage::Employee, 15, {2, 210, 51, 55}, {267, 0, 56, 50}, PictureIcon::Employee,
     "Employee"},
    {CenterZone::EmployeePayrollItems, CenterPage::Employee, 16, {64, 210, 47, 57}, {255, 50, 70, 47},
     PictureIcon::Payroll, "Payroll Items"},
    {CenterZone::EmployeeTimeTracking, CenterPage::Employee, 17, {2, 8, 77, 69}, {3, 9, 77, 69},
     PictureIcon::Stopwatch, "Time/Enter Single Activity"},
    {CenterZone::EmployeeWeeklyTimesheet, CenterPage::Employee, 18, {4, 136, 61, 59}, {8, 127, 64, 58},
     PictureIcon::Timesheet, "Use Weekly Timesheet"},

    {CenterZone::InventoryCheck, CenterPage::Inventory, 4, {181, 20, 50, 61}, {189, 12, 69, 70},
     PictureIcon::StockCheck, "Inventory Check"},
    {CenterZone::InventoryAdjustments, CenterPage::Inventory, 3, {57, 66, 65, 61}, {69, 66, 69, 66},
     PictureIcon::BoxAdjust, "Inventory Adjustments"},
    {CenterZone::InventoryItems, CenterPage::Inventory, 5, {5, 212, 53, 56}, {273, 2, 50, 53}, PictureIcon::Tag,
     "Items & Services"},
    {CenterZone::InventoryVendors, CenterPage::Inventory, 7, {130, 215, 49, 51}, {272, 96, 47, 41}, PictureIcon::Truck,
     "Vendors"},
    {CenterZone::InventoryPurchaseOrders, CenterPage::Inventory, 6, {69, 213, 51, 51}, {271, 56, 50, 42},
     PictureIcon::ListDoc, "PO List"},
    {CenterZone::InventoryIncomingItems, CenterPage::Inventory, 1, {11, 15, 55, 64}, {19, 14, 63, 61},
     PictureIcon::BoxIn, "Incoming Items"},
    {CenterZone::InventoryReport, CenterPage::Inventory, 8, {188, 208, 48, 59}, {272, 135, 52, 56},
     PictureIcon::Report, "Inventory Report"},
    {CenterZone::InventoryOutgoingItems, CenterPage::Inventory, 2, {5, 127, 59, 65}, {16, 123, 64, 67},
     PictureIcon::BoxOut, "Outgoing Items"},

    {CenterZone::VendorPurchaseOrder, CenterPage::Vendor, 3, {1, 95, 48, 61}, {2, 81, 48, 61},
     PictureIcon::PurchaseOrder, "Purchase Order"},
    {CenterZone::VendorItems, CenterPage::Vendor, 9, {63, 212, 54, 57}, {263, 48, 57, 51}, PictureIcon::Tag,
     "Items & Services"},
    {CenterZone::VendorVendors, CenterPage::Vendor, 10, {5, 209, 48, 52}, {265, 2, 51, 44}, PictureIcon::Truck,
     "Vendors"},
    {CenterZone::VendorPurchaseOrders, CenterPage::Vendor, 4, {128, 210, 50, 49}, {261, 100, 52, 44},
     PictureIcon::ListDoc, "PO List"},
    {CenterZone::VendorReceiveItemsWithBills, CenterPage::Vendor, 7, {70, 135, 79, 58}, {81, 119, 76, 65},
     PictureIcon::ReceiveBill, "Receive Items with Bills"},
    {CenterZone::VendorEnterBills, CenterPage::Vendor, 1, {3, 21, 59, 56}, {9, 8, 60, 56}, PictureIcon::Bill,
     "Enter Bills"},
    {CenterZone::VendorPayBills, CenterPage::Vendor, 2, {178, 21, 60, 64}, {180, 10, 60, 65}, PictureIcon::PayBill,
     "Pay Bills"},
};

inline constexpr int kCenterZoneCount = static_cast<int>(sizeof kCenterZones / sizeof kCenterZones[0]);

constexpr const CenterZoneRow& CenterZoneOf(CenterZone zone) { return kCenterZones[static_cast<int>(zone)]; }

// The number a page dispatches the zone on.
constexpr int ZoneNumber(CenterZone zone) { return CenterZoneOf(zone).number; }

// The row of a page's zone number, or null.
constexpr const CenterZoneRow* FindCenterZone(CenterPage page, int number) {
  for (const CenterZoneRow& row : kCenterZones)
    if (row.page == page && row.number == number) return &row;
  return nullptr;
}

namespace center_zones_detail {

// Every row stands at its name's place, and no page has a number twice.
constexpr bool TableIsWhole() {
  for (int i = 0; i < kCenterZoneCount; ++i) {
    if (static_cast<int>(kCenterZones[i].zone) != i) return false;
    if (FindCenterZone(kCenterZones[i].page, kCenterZones[i].number) != &kCenterZones[i]) return false;
  }
  return true;
}
static_assert(TableIsWhole(), "a zone row out of its name's place, or a page number given twice");

}  // namespace center_zones_detail
