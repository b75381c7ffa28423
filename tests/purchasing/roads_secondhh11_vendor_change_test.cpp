// A bill received here against an order that went up, waiting with a
// payment of it, while another handheld receives the rest of that order
// from the server's copy; then the waiting bill is given another vendor on a
// turned screen and goes up with its answer cut and the program started
// again. The bill goes up once, the other vendor's, against no order; the
// order is received by the other handheld's bill alone and still offers the
// rest, and the first vendor's payment stays here refused.
#include "bills_server_fixture.h"
#include "app/open_amount.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "purchasing/bill_payments.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

class RoadsSecondhh11VendorChangeTest : public BillsWithServerTest {
 protected:
  static constexpr const char16_t* kOther = u"Coastal Fresh Produce";
  void SetUp() override {
    BillsWithServerTest::SetUp();
    AddVendor(kVendor);
    AddVendor(kOther);
    PutAccount(u"Checking", u"Bank", 1200.5);
  }
  // The bill requests that name a vendor, one text each (a resent one too).
  std::vector<std::string> BillRequestsNaming(const char16_t* vendor) {
    std::vector<std::string> found;
    for (const std::string& request : server_.Requests(CMD_UPLOAD_BILL))
      if (request.find(test_support::Utf8(vendor)) != std::string::npos) found.push_back(request);
    return found;
  }
};

TEST_F(RoadsSecondhh11VendorChangeTest, ABillGivenAnotherVendorGoesUpOnceAgainstNoOrder) {
  const CPurchaseOrderRecord order = RaiseAndSendOrder(100);
  const CString orderTxnId = order.GetStringValue(PO_TXN_ID);
  ASSERT_FALSE(orderTxnId.IsEmpty());
  const short billId = static_cast<short>(app_->NextTransactionId());
  ASSERT_NO_FATAL_FAILURE(Receive(billId, 40, 0.06, 0, &order));
  const short paymentId = static_cast<short>(app_->NextTransactionId());
  PutPayment(paymentId, billId, 1.00, kVendor);
  const CBillRecord bill = StoredBill(billId);
  const CBillPaymentRecord payment = Payment(paymentId);

  // The other handheld brings the order down and receives the other 60.
  BecomeAnotherHandheld();
  RefreshOrders();
  CPurchaseOrderRecord there;
  const short thereId = HeldIdOf(app_->m_purchaseOrderTable, PO_PDAID, PO_TXN_ID, orderTxnId);
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&there, PO_PDAID, thereId, TRUE));
  ASSERT_NO_FATAL_FAILURE(Receive(static_cast<short>(app_->NextTransactionId()), 60, 0.06, 0, &there));
  UploadBills();
  test_support::ExpectNoBoxes();
  ASSERT_EQ(server_.Requests(CMD_UPLOAD_BILL).size(), 1u);

  ASSERT_NO_FATAL_FAILURE(BackHere(order));
  CBillRecord heldBill = bill;
  CBillPaymentRecord heldPayment = payment;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&heldBill));
  ASSERT_TRUE(app_->m_billPaymentTable.AddRecord(&heldPayment));

  StoreBillAgainFor(kOther, true);
  test_support::TakeBoxes();
  const CBillRecord changed = StoredBill(billId);
  EXPECT_EQ(Str(changed.GetStringValue(BILL_VENDOR)), kOther);
  EXPECT_EQ(changed.GetShortValue(BILL_PO_LOCAL_ID), 0);
  EXPECT_EQ(Str(changed.GetStringValue(BILL_PO_TXN_ID)), u"");
  EXPECT_EQ(Payment(paymentId).GetShortValue(BILLPAY_BILL_LOCAL_ID), 0);

  server_.Script(R"({"160": [{"cutAfterBytes": 150}]})");
  UploadBills();
  server_.Script("{}");
  TakeBoxes();
  StartAgain();
  UploadBills();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(StoredBill(billId).GetShortValue(BILL_STATUS), DOC_SENT);
  const std::vector<std::string> sent = BillRequestsNaming(kOther);
  ASSERT_EQ(sent.size(), 2u) << "the first sending and its resend";
  for (const std::string& request : sent)
    EXPECT_EQ(request.find(test_support::Utf8(Str(orderTxnId))), std::string::npos) << request;

  UploadPayments();
  EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{u"The payment names no bill"});
  EXPECT_EQ(Payment(paymentId).GetShortValue(BILLPAY_STATUS), DOC_UPLOAD_FAILED);

  // The other vendor's bill is open in full once, beside that vendor's own
  // 45.60; the order still has the 40 bags this bill no longer receives.
  RefreshUnpaidBills();
  RefreshOrders();
  std::vector<std::u16string> open;
  ForEachInKeyOrder(app_->m_billTable, BILL_PDAID, [&](const CRecord& held, DWORD) {
    if (held.GetStringValue(BILL_VENDOR) == kOther) open.push_back(Str(AmountText(OpenAmountOfBill(*app_, held))));
  });
  std::sort(open.begin(), open.end());
  EXPECT_EQ(open, (std::vector<std::u16string>{u"2.40", u"45.60"}));
  EXPECT_EQ(Offered(), "2.40|40,42.00|700");
}

}  // namespace
