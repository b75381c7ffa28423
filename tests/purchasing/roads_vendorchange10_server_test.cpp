// A waiting bill paid in part here, given another vendor and sent with its
// payment: the server holds the bill as the other vendor's, open in full,
// and refuses the first vendor's payment as paying no bill; it stays here.
#include "bills_server_fixture.h"

#include "app/server_commands.h"
#include "app/table_walk.h"
#include "purchasing/bill_payments.h"
#include "purchasing/transaction_items_dlg.h"
#include "store/document_status.h"

#include "../support/message_boxes.h"

using namespace purchasing_test;

namespace {

class RoadsVendorChange10ServerTest : public BillsWithServerTest {
 protected:
  static constexpr const char16_t* kOther = u"Coastal Fresh Produce";
  void SetUp() override {
    BillsWithServerTest::SetUp();
    AddVendor(kVendor);
    AddVendor(kOther);
    PutAccount(u"Harbour Main Checking", u"Bank", 1000.0);
    PutBill({5, kVendor, 30.0, 1, u"INV-77"}, {Line(u"BAG-PAPER", 500, 0.06)});
    PutPayment(20, 5, 10.0, kVendor, 1, 1, u"Harbour Main Checking");
  }
};

TEST_F(RoadsVendorChange10ServerTest, TheOtherVendorsBillGoesUpOpenInFull) {
  StoreBillAgainFor(kOther);
  test_support::ExpectNoBoxes();
  UploadBills();
  test_support::ExpectNoBoxes();
  const std::vector<std::string> bills = server_.Requests(CMD_UPLOAD_BILL);
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_NE(bills[0].find("Coastal Fresh Produce"), std::string::npos);

  UploadPayments();
  EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{u"The payment names no bill"});
  const CBillPaymentRecord refused = Payment(20);
  ASSERT_TRUE(refused.m_bValid);
  EXPECT_EQ(refused.GetShortValue(BILLPAY_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_EQ(Str(refused.GetStringValue(BILLPAY_VENDOR)), kVendor);
  EXPECT_DOUBLE_EQ(refused.GetDoubleValue(BILLPAY_AMOUNT), 10.0);

  // Brought down again, the bill is the other vendor's and nothing is paid.
  RefreshUnpaidBills();
  std::vector<std::pair<std::u16string, double>> held;
  ForEachInKeyOrder(app_->m_billTable, BILL_PDAID, [&](const CRecord& bill, DWORD) {
    if (bill.GetStringValue(BILL_REF_NO) == u"INV-77")
      held.emplace_back(Str(bill.GetStringValue(BILL_VENDOR)), OpenAmountOfBill(*app_, bill));
  });
  const std::vector<std::pair<std::u16string, double>> whole{{kOther, 30.0}};
  EXPECT_EQ(held, whole);
}

}  // namespace
