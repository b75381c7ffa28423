// The open order picker on the bill header for two vendors whose names
// differ only in case: each vendor is offered its own orders, and the order
// taken stays with the bill.
#include "bills_fixture.h"

#include "app/dialogs/open_txn_pick_dlg.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/open_purchase_orders.h"

#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

// Checks that the open order lookup and the picker on the bill header keep two vendors apart when
// their names differ only in case. SetUp gives each spelling one order, so a lookup that ignored
// case would return two orders or the wrong one. The test first asks FindOpenPurchaseOrders
// directly, then walks the header and its picker once per vendor and reads the result from the
// closed header.
class RoadsPickers9OrdersTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    AddVendor(u"ACME");
    AddVendor(u"Acme");
    AddOrder(2, u"ACME", u"PO-UP", 100.0, 2);
    AddOrder(3, u"Acme", u"PO-LOW", 60.0, 2);
  }
  std::vector<std::u16string> OffersOf(const char16_t* vendor) {
    CPurchaseOrderArray orders;
    FindOpenPurchaseOrders(*app_, vendor, orders);
    std::vector<std::u16string> numbers;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i) numbers.push_back(Str(orders[i].GetStringValue(PO_NUMBER)));
    return numbers;
  }
};

TEST_F(RoadsPickers9OrdersTest, EachOfTwoVendorsDifferingInCaseIsOfferedItsOwnOrders) {
  EXPECT_EQ(OffersOf(u"ACME"), std::vector<std::u16string>{u"PO-UP"});
  EXPECT_EQ(OffersOf(u"Acme"), std::vector<std::u16string>{u"PO-LOW"});

  for (const char16_t* vendor : {u"ACME", u"Acme"}) {
    SCOPED_TRACE(test_support::Utf8(vendor));
    std::vector<std::u16string> rows;
    CEnterBillDlg header(nullptr);
    gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND dialog) {
      // The picker's handler is set before the vendor is chosen, because that choice opens the
      // picker inside this handler.
      gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
        auto* pick = static_cast<COpenTxnPickDlg*>(CWnd::FromHandle(picker));
        // Orders are read from row 1 on, and row 1 is the one taken below.
        for (int row = 1; row < pick->m_grid.GetRowCount(); ++row) rows.push_back(Cell(pick->m_grid, row, 2));
        TapCell(pick->m_grid, 1, 0);
        gwes::test::Command(picker, COpenTxnPickDlg::kCmdTake);
      });
      Choose(dialog, CEnterBillDlg::kVendorBox, vendor);
      gwes::test::Command(dialog, CEnterBillDlg::kCmdNext);
    });
    EXPECT_EQ(header.DoModal(), IDOK);
    TakeBoxes();
    // The u16string makes this compare text; two bare pointers would compare addresses.
    EXPECT_EQ(rows, std::vector<std::u16string>{vendor == std::u16string(u"ACME") ? u"PO-UP" : u"PO-LOW"});
    EXPECT_EQ(Str(header.m_strVendor), vendor);
    ASSERT_TRUE(header.m_purchaseOrder.m_bValid);
    EXPECT_EQ(Str(header.m_purchaseOrder.GetStringValue(PO_VENDOR)), vendor);
  }
}

}  // namespace
