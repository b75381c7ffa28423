// A purchase order waiting to go, a waiting bill received against it, the
// order opened again from its list and given another vendor: the first
// vendor's bill no longer receives it, nor counts against it.
#include "bills_fixture.h"

#include "purchasing/open_purchase_orders.h"
#include "purchasing/purchase_order_dlg.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/transaction_items_dlg.h"

#include "../support/message_boxes.h"

using namespace purchasing_test;

namespace {

class RoadsVendorChange10OrderTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    AddVendor(u"Acme");
    AddVendor(u"Bolt");
    AddOrder(2, u"Acme", u"PO-7", 100.0);
    PutBill({5, u"Acme", 50.0, 1, u"INV-9"}, {Line(u"A1", 1, 50.0, u"Apple box")});
    CBillRecord bill = StoredBill(5);
    bill.SetShortById(BILL_PO_LOCAL_ID, 2);
    bill.SetStringById(BILL_PO_SEQUENCE, u"PO-7");
    bill.SetDoubleById(BILL_PO_AMOUNT, 100.0);
    EXPECT_TRUE(app_->m_billTable.SaveRecord(&bill));
  }
  // The order opened from its list, its header given `vendor`, stored.
  static void StoreAgainFor(const char16_t* vendor) {
    gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate,
                        [](HWND list) { gwes::test::Command(list, CPurchaseOrderListDlg::kCmdEdit); });
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [vendor](HWND dialog) {
      gwes::test::OnModal(CPurchaseOrderDlg::kPortraitTemplate, [vendor](HWND header) {
        Choose(header, CPurchaseOrderDlg::kVendor, vendor);
        gwes::test::Command(header, CPurchaseOrderDlg::kCmdNext);
      });
      gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
      gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
      gwes::test::Command(dialog, CTransactionItemsDlg::kCmdClose);
    });
    CPurchaseOrderListDlg list(nullptr);
    list.DoModal();
    gwes::test::ClearScripts();
  }
  // The open orders of the vendor: total and first line's quantity each.
  std::vector<std::pair<double, short>> OpenOrders(const char16_t* vendor) {
    CPurchaseOrderArray orders;
    FindOpenPurchaseOrders(*app_, vendor, orders);
    std::vector<std::pair<double, short>> open;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
      open.emplace_back(orders[i].GetDoubleValue(PO_TOTAL), orders[i].m_items[0].GetShortValue(LINE_QUANTITY));
    return open;
  }
};

TEST_F(RoadsVendorChange10OrderTest, ABillOfTheFormerVendorLetsTheOrderGo) {
  StoreAgainFor(u"Bolt");
  EXPECT_TRUE(test_support::TakeBoxes().empty());
  ASSERT_EQ(app_->m_purchaseOrderTable.HasRows(), 1);
  const CBillRecord kept = StoredBill(5);
  ASSERT_TRUE(kept.m_bValid);
  EXPECT_EQ(Str(kept.GetStringValue(BILL_VENDOR)), u"Acme");
  EXPECT_EQ(kept.GetShortValue(BILL_PO_LOCAL_ID), 0);
  EXPECT_EQ(Str(kept.GetStringValue(BILL_PO_SEQUENCE)), u"");
  EXPECT_DOUBLE_EQ(kept.GetDoubleValue(BILL_AMOUNT), 50.0);
  ASSERT_EQ(kept.m_items.GetSize(), 1);  // its lines as they were
  const std::vector<std::pair<double, short>> whole{{100.0, 2}};
  EXPECT_EQ(OpenOrders(u"Bolt"), whole);
  EXPECT_TRUE(OpenOrders(u"Acme").empty());
}

// Stored again for its own vendor, the order keeps its bill.
TEST_F(RoadsVendorChange10OrderTest, ABillOfTheSameVendorStaysWithTheOrder) {
  StoreAgainFor(u"Acme");
  EXPECT_TRUE(test_support::TakeBoxes().empty());
  EXPECT_EQ(StoredBill(5).GetShortValue(BILL_PO_LOCAL_ID), 2);
  const std::vector<std::pair<double, short>> rest{{50.0, 1}};
  EXPECT_EQ(OpenOrders(u"Acme"), rest);
}

}  // namespace
