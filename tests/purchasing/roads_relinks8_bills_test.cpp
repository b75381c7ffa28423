// Roads of a sent bill deleted from the Bill List while a payment of it
// waits: the next download brings the bill back under a new local id, and
// the payment counts against it there as it will on the server, once.
#include "bills_server_fixture.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "purchasing/bill_payments.h"

#include <cmath>
#include <memory>
#include <string>

using namespace purchasing_test;

namespace {

class RoadsRelinks8BillsTest : public BillsWithServerTest {
 protected:
  void SetUp() override {
    BillsWithServerTest::SetUp();
    PutAccount(u"Checking", u"Bank", 1200.5);
  }
  // A bill of 30.00 entered here under the local id and sent; its server id.
  CString SentBill(short id, const char16_t* ref) {
    PutBill({id, kVendor, 30.00, 1, ref}, {Line(u"BAG-PAPER", 500, 0.06)});
    UploadBills();
    const CString txnId = StoredBill(id).GetStringValue(BILL_TXN_ID);
    EXPECT_FALSE(txnId.IsEmpty());
    return txnId;
  }
  // The Bill List's Delete on its one bill.
  static void DeleteOnBillList() {
    CBillListDlg list(nullptr);
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND dialog) {
      gwes::test::Command(dialog, CBillListDlg::kCmdDelete);
      gwes::test::Command(dialog, CBillListDlg::kCmdExit);
    });
    list.DoModal();
  }
  // What Pay Bill proposes to pay of the bill, left unsaved.
  static std::u16string Proposed(const CBillRecord& bill) {
    std::u16string proposed;
    CPayBillDlg screen(nullptr);
    screen.m_bill = bill;
    screen.ShowBill();
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      proposed = ItemText(dialog, CPayBillDlg::kAmountBox);
      gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
    });
    screen.DoModal();
    TakeBoxes();
    return proposed;
  }
};

// Paid 10.00 of 30.00, the bill deleted before the payment went up: brought
// down again, straight or after a cut detail and a restart, Pay Bill offers
// the 20.00 left, and the payment goes up once against the server's bill.
TEST_F(RoadsRelinks8BillsTest, ABillDeletedWhileItsPaymentWaitsOwesTheRestWhenBroughtDownAgain) {
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "detail cut, then a restart" : "straight");
    const short id = cut ? 6 : 5;
    const CString txnId = SentBill(id, cut ? u"NP-78" : u"NP-77");
    EXPECT_EQ(PayOnScreen(StoredBill(id), u"10.00"), u"30.00");
    DeleteOnBillList();
    ASSERT_FALSE(HeldBill(txnId).m_bValid);

    if (cut) {
      // Every bill's detail cut, this one's among them; a silent run asks
      // nothing about the network.
      std::string cuts;
      for (int i = 0; i < 20; ++i) cuts += std::string(i ? ", " : "") + R"({"cutAfterBytes": 700})";
      server_.Script(R"({"163": [)" + cuts + "]}");
      app_->m_bSilent = TRUE;
      RunSyncJob(*app_, SYNC_UNPAID_BILLS, nullptr, 0, 0, nullptr);
      app_->m_bSilent = FALSE;
      server_.Script("{}");
      TakeBoxes();
      ASSERT_GT(server_.Requests(CMD_UNPAID_BILL_DETAIL).size(), 0u);
      EXPECT_EQ(LeftToPay(txnId), -1);
      StartAgain();
    }
    RefreshUnpaidBills();
    ASSERT_TRUE(HeldBill(txnId).m_bValid);
    EXPECT_NE(HeldBill(txnId).GetShortValue(BILL_PDAID), id);
    EXPECT_EQ(LeftToPay(txnId), 2000);
    EXPECT_EQ(Proposed(HeldBill(txnId)), u"20.00");

    const size_t sent = server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size();
    UploadPayments();
    ASSERT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), sent + 1);
    EXPECT_NE(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).back().find(test_support::Utf8(Str(txnId))), std::string::npos);
    EXPECT_EQ(LeftToPay(txnId), 2000);
    RefreshUnpaidBills();
    EXPECT_EQ(LeftToPay(txnId), 2000);
    test_support::ExpectNoBoxes();
    BecomeAnotherHandheld();
    RefreshUnpaidBills();
    EXPECT_EQ(LeftToPay(txnId), 2000);
    BecomeAnotherHandheld();
  }
}

}  // namespace
