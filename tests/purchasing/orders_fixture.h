// Set-up for the purchase order screens' tests: stored orders, bills,
// payments and vendors made in a line or two.
#pragma once

#include "gridctrl/GridCtrl.h"
#include "gwes/testdriver.h"
#include "purchasing_fixture.h"
#include "server/wiring.h"
#include "store/document_tables.h"
#include "store/tables.h"
#include "wince/msgbox.h"
#include "../support/grid_taps.h"
#include "../support/list_records.h"
#include "../support/message_boxes.h"
#include "../support/text.h"

#include <string>

namespace purchasing_test {

using test_support::Str;
using test_support::TakeBoxes;

// Adds rows straight to the application's tables through app_, marking each record valid first, so
// a screen under test finds them as stored data. The grid helpers at the end are static and work
// on any CGridCtrl.
class OrdersTest : public PurchasingTest {
 protected:
  // The uploads and downloads behind the lists' commands.
  void SetUp() override {
    PurchasingTest::SetUp();
    WireServerLink(Services());
  }

  static CLineItemRecord Line(const char16_t* code, short qty, double price, const char16_t* des = u"") {
    return test_support::ItemLine(code, qty, price, des);
  }
  // Stores the order and hands back a copy for later comparison. The check is EXPECT_TRUE because
  // the ASSERT macros need a function that returns void; a failed store is therefore reported, but
  // the test goes on.
  CPurchaseOrderRecord AddOrder(short id, const char16_t* vendor, const char16_t* number, double total,
                                short status = 1) {
    CPurchaseOrderRecord order;
    order.SetShortById(PO_PDAID, id);
    order.SetShortById(PO_STATUS, status);
    order.SetStringById(PO_VENDOR, vendor);
    order.SetStringById(PO_NUMBER, number);
    order.SetDoubleById(PO_TOTAL, total);
    order.SetStringById(PO_DATE, u"2026-03-04");
    // One line of two pieces at half the total keeps the lines and the order total in step: a
    // total of 50 gives 2 at 25.
    order.m_items.Add(Line(u"A1", 2, total / 2, u"Apple box"));
    order.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
    return order;
  }
  // The order is linked by its local id, the number given to AddOrder as id; nothing here checks
  // that such an order exists.
  void AddBill(short id, short orderId, double amount, const char16_t* vendor = u"Acme Tools") {
    CBillRecord bill;
    bill.SetStringById(BILL_VENDOR, vendor);
    bill.SetShortById(BILL_PDAID, id);
    bill.SetShortById(BILL_STATUS, 1);
    bill.SetShortById(BILL_PO_LOCAL_ID, orderId);
    bill.SetDoubleById(BILL_AMOUNT, amount);
    bill.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
  // The name goes into both the name and the full name field. Passing another type puts a row that
  // is not a plain vendor into the same table.
  void AddVendor(const char16_t* name, const char16_t* type = u"Vendor") {
    CVendorRecord vendor;
    vendor.SetStringById(VENDOR_NAME, name);
    vendor.SetStringById(LIST_FULLNAME, name);
    vendor.SetStringById(VENDOR_DATA_TYPE, type);
    vendor.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_vendorTable.AddRecord(&vendor));
  }
  void AddVendorWithAddress(const char16_t* name, const char16_t* address) {
    CVendorRecord vendor;
    vendor.SetStringById(VENDOR_NAME, name);
    vendor.SetStringById(LIST_FULLNAME, name);
    vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
    vendor.SetStringById(VENDOR_ADDRESS, address);
    vendor.m_bValid = TRUE;
    // A failed ASSERT leaves only this helper; the calling test carries on without the vendor.
    ASSERT_TRUE(app_->m_vendorTable.AddRecord(&vendor));
  }
  // A stylus tap in the middle of a grid cell.
  static void TapCell(CGridCtrl& grid, int row, int col) {
    test_support::TapGridCell(grid, row, col);
    // Messages still waiting after the tap are handled here, so a test can read the grid on its
    // next line.
    gwes::test::Pump();
  }
  static std::u16string Cell(CGridCtrl& grid, int row, int col) { return Str(grid.GetItemText(row, col)); }
};

}  // namespace purchasing_test
