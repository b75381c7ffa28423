// The document loaders: every document of a vendor, of an order, of a bill,
// read whole with their lines.
#include "orders_fixture.h"

using namespace purchasing_test;

namespace {

using DocumentLoadersTest = OrdersTest;

TEST_F(DocumentLoadersTest, LoadsEveryMatchingDocumentWithItsLinesAndNothingForAnAbsentValue) {
  AddOrder(11, u"Acme", u"PO1", 10);
  AddOrder(12, u"Bolt", u"PO2", 20);
  AddOrder(13, u"Acme", u"PO3", 30);
  CPurchaseOrderArray orders;
  ASSERT_EQ(app_->m_purchaseOrderTable.LoadVendorPurchaseOrders(orders, u"Acme"), 2);
  EXPECT_EQ(Str(orders[0].GetStringValue(PO_NUMBER)) + Str(orders[1].GetStringValue(PO_NUMBER)), u"PO1PO3");
  ASSERT_EQ(orders[1].m_items.GetSize(), 1);
  EXPECT_EQ(Str(orders[1].m_items[0].GetStringValue(LINE_CODE)), u"A1");
  EXPECT_EQ(app_->m_purchaseOrderTable.LoadVendorPurchaseOrders(orders, u"Nobody"), 0);
  EXPECT_EQ(orders.GetSize(), 0);

  AddBill(21, 11, 4);
  AddBill(22, 13, 5);
  AddBill(23, 11, 6);
  CBillArray bills;
  EXPECT_EQ(app_->m_billTable.LoadByField(bills, BILL_PO_LOCAL_ID, 11), 2);
  EXPECT_EQ(bills[0].GetDoubleValue(BILL_AMOUNT) + bills[1].GetDoubleValue(BILL_AMOUNT), 10);
  EXPECT_EQ(app_->m_billTable.LoadByField(bills, BILL_PO_LOCAL_ID, 12), 0);

  // A table that was never made is made empty.
  CBillPaymentArray payments;
  EXPECT_EQ(app_->m_billPaymentTable.LoadByField(payments, BILLPAY_BILL_LOCAL_ID, 21), 0);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
}

}  // namespace
