// A bill made here and paid here, then deleted from the Bill List before
// its payment went up: the payment goes up against the bill the server has,
// or, when the bill never went up, stays here refused with a word, unsent,
// until the user mends or deletes it.
#include "bills_server_fixture.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "store/document_status.h"
#include "../support/grid_taps.h"

#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

class RoadsDeletes10BillPaymentTest : public BillsWithServerTest {
 protected:
  // The road with the named document sent before it was deleted, or not.
  void Walk(bool billSent);
  void SetUp() override {
    BillsWithServerTest::SetUp();
    PutAccount(u"Checking", u"Bank", 1200.5);
  }
  // The one bill payment held here; not valid when none.
  CBillPaymentRecord HeldPayment() {
    short id = -1;
    ForEachInKeyOrder(app_->m_billPaymentTable, BILLPAY_PDAID,
                      [&](const CRecord& held, DWORD) { id = held.GetShortValue(BILLPAY_PDAID); });
    return Payment(id);
  }
  static void DeleteOnBillList() {
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
      Pick(list, CBillListDlg::kBillBox, kVendor);
      gwes::test::Command(list, CBillListDlg::kCmdDelete);
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
    TakeBoxes();
  }
  static void DeleteOnPayBillList() {
    gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [](HWND list) {
      test_support::SelectGridCell(list, CPayBillListDlg::kGrid, 1, 0);
      gwes::test::Command(list, CPayBillListDlg::kCmdDelete);
      gwes::test::Command(list, CPayBillListDlg::kCmdExit);
    });
    CPayBillListDlg list(nullptr);
    list.DoModal();
  }
};

void RoadsDeletes10BillPaymentTest::Walk(bool billSent) {
  const size_t before = server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size();
  const short bill = static_cast<short>(app_->NextTransactionId());
  PutBill({bill, kVendor, 2.40}, {Line(u"BAG-PAPER", 40, 0.06)});
  EXPECT_EQ(PayOnScreen(StoredBill(bill), u"1.00"), u"2.40");
  CString billTxnId;
  if (billSent) {
    UploadBills();
    billTxnId = StoredBill(bill).GetStringValue(BILL_TXN_ID);
    ASSERT_FALSE(billTxnId.IsEmpty());
  }
  DeleteOnBillList();
  ASSERT_FALSE(StoredBill(bill).m_bValid);

  for (int run = 0; run < 2; ++run) UploadPayments();
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_BILL_PAYMENT);
  if (billSent) {
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_NE(sent.back().find(test_support::Utf8(Str(billTxnId))), std::string::npos);
    EXPECT_FALSE(HeldPayment().m_bValid);
    return;
  }
  EXPECT_EQ(sent.size(), before);
  const CBillPaymentRecord refused = HeldPayment();
  EXPECT_EQ(refused.GetShortValue(BILLPAY_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_TRUE(refused.GetBoolValue(BILLPAY_HAS_ERROR));
  EXPECT_EQ(Str(refused.GetStringValue(BILLPAY_ERROR)), u"The bill it pays is no longer on the handheld");
  DeleteOnPayBillList();
  EXPECT_FALSE(HeldPayment().m_bValid);
  UploadPayments();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), before);
  test_support::ExpectNoBoxes();
}

TEST_F(RoadsDeletes10BillPaymentTest, APaymentOfABillSentThenDeletedHereGoesUpAgainstIt) { Walk(true); }
TEST_F(RoadsDeletes10BillPaymentTest, APaymentOfABillDeletedHereBeforeItWentUpIsRefusedUnsent) { Walk(false); }

}  // namespace
