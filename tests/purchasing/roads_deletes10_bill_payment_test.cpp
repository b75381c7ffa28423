// A bill made here and paid here, then deleted from the Bill List before
// its payment went up: the payment goes up against the bill the server has,
// or, when the bill never went up, stays here refused with a word, unsent,
// until the user mends or deletes it.
#include "bills_server_fixture.h"
#include "app/dialogs/detail_info_dlg.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "store/document_status.h"
#include "../support/grid_taps.h"

#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

// Fixture for payments whose bill was deleted here. The deletes run through the Bill List and Pay
// Bill List dialogs instead of touching the tables, so what those screens do on a delete is part
// of what is tested.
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
    // The id stays -1 when the table is empty, and the lookup of -1 then gives the record that is
    // not valid. With several rows the last one visited would win, so a test must hold at most one
    // payment when it calls this.
    short id = -1;
    ForEachInKeyOrder(app_->m_billPaymentTable, BILLPAY_PDAID,
                      [&](const CRecord& held, DWORD) { id = held.GetShortValue(BILLPAY_PDAID); });
    return Payment(id);
  }
  static void DeleteOnBillList() {
    // The script has to be registered before DoModal, which does not return until the dialog ends;
    // the script's own Exit ends it.
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
      Pick(list, CBillListDlg::kBillBox, kVendor);
      gwes::test::Command(list, CBillListDlg::kCmdDelete);
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
    // Takes the boxes the delete raised, so that a later ExpectNoBoxes speaks only of what came
    // after it.
    TakeBoxes();
  }
  static void DeleteOnPayBillList() {
    gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [](HWND list) {
      // With one payment held, the list's row 1 is that payment.
      test_support::SelectGridCell(list, CPayBillListDlg::kGrid, 1, 0);
      gwes::test::Command(list, CPayBillListDlg::kCmdDelete);
      gwes::test::Command(list, CPayBillListDlg::kCmdExit);
    });
    CPayBillListDlg list(nullptr);
    list.DoModal();
  }
};

void RoadsDeletes10BillPaymentTest::Walk(bool billSent) {
  // The server's requests are judged against this count, so payments sent earlier do not matter.
  const size_t before = server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size();
  const short bill = static_cast<short>(app_->NextTransactionId());
  PutBill({bill, kVendor, 2.40}, {Line(u"BAG-PAPER", 40, 0.06)});
  // 40 bags at 0.06 make the 2.40 the screen proposes; the payment is typed down to 1.00, a part
  // of the bill.
  EXPECT_EQ(PayOnScreen(StoredBill(bill), u"1.00"), u"2.40");
  CString billTxnId;
  if (billSent) {
    UploadBills();
    // The server's id must be read now: once the bill is deleted there is no row here to read it
    // from.
    billTxnId = StoredBill(bill).GetStringValue(BILL_TXN_ID);
    ASSERT_FALSE(billTxnId.IsEmpty());
  }
  DeleteOnBillList();
  ASSERT_FALSE(StoredBill(bill).m_bValid);

  // The second run shows that nothing is repeated: a payment that went up is not sent twice, and a
  // refused one is not sent on a retry.
  for (int run = 0; run < 2; ++run) UploadPayments();
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_BILL_PAYMENT);
  if (billSent) {
    ASSERT_EQ(sent.size(), before + 1);
    // The request names the bill by the server's id although the bill's row is gone here, and the
    // payment is dropped once it went up.
    EXPECT_NE(sent.back().find(test_support::Utf8(Str(billTxnId))), std::string::npos);
    EXPECT_FALSE(HeldPayment().m_bValid);
    return;
  }
  EXPECT_EQ(sent.size(), before);
  const CBillPaymentRecord refused = HeldPayment();
  EXPECT_EQ(refused.GetShortValue(BILLPAY_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_TRUE(refused.GetBoolValue(BILLPAY_HAS_ERROR));
  EXPECT_EQ(Str(refused.GetStringValue(BILLPAY_ERROR)), u"The bill it pays is no longer on the handheld");
  // Deleting the refused payment settles the matter: no payment is held, and one more upload still
  // leaves the count where it began.
  DeleteOnPayBillList();
  EXPECT_FALSE(HeldPayment().m_bValid);
  UploadPayments();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size(), before);
  test_support::ExpectNoBoxes();
}

TEST_F(RoadsDeletes10BillPaymentTest, APaymentOfABillSentThenDeletedHereGoesUpAgainstIt) { Walk(true); }
TEST_F(RoadsDeletes10BillPaymentTest, APaymentOfABillDeletedHereBeforeItWentUpIsRefusedUnsent) { Walk(false); }

// The refused payment, as the Pay Bill List shows it: its Detail gives the
// reason; opened again it shows its own amount and is given the bill it was
// meant for, saved, and goes up against that bill, once.
TEST_F(RoadsDeletes10BillPaymentTest, ARefusedPaymentGivenAnotherBillGoesUpAgainstIt) {
  const short meant = static_cast<short>(app_->NextTransactionId());
  PutBill({meant, u"Hollis Hardware Wholesale", 30.00}, {Line(u"BAG-PAPER", 500, 0.06)});
  // Uploaded before the second bill is made, because that one must stay unsent: had it gone up
  // too, its payment would be sent and not refused.
  UploadBills();
  const CString meantTxnId = StoredBill(meant).GetStringValue(BILL_TXN_ID);
  ASSERT_FALSE(meantTxnId.IsEmpty());
  const short gone = static_cast<short>(app_->NextTransactionId());
  PutBill({gone, kVendor, 2.40}, {Line(u"BAG-PAPER", 40, 0.06)});
  PayOnScreen(StoredBill(gone), u"1.00");
  DeleteOnBillList();
  UploadPayments();
  // Counted after the refused upload, so that exactly one more request can be told to be the
  // mended payment.
  const size_t sent = server_.Requests(CMD_UPLOAD_BILL_PAYMENT).size();
  ASSERT_EQ(HeldPayment().GetShortValue(BILLPAY_STATUS), DOC_UPLOAD_FAILED);

  CString detailError;
  // The scripts are matched by template and registered before the list opens: the list's Detail
  // command runs this one, its Edit command the Pay Bill one.
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND detail) {
    auto* dlg = static_cast<CDetailInfoDlg*>(CWnd::FromHandle(detail));
    if (dlg->m_pRecord != nullptr) detailError = dlg->m_pRecord->GetStringValue(BILLPAY_ERROR);
    EndDialog(detail, IDCANCEL);
  });
  gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [](HWND list) {
    test_support::SelectGridCell(list, CPayBillListDlg::kGrid, 1, 0);
    gwes::test::Command(list, CPayBillListDlg::kDetailButton);
    gwes::test::Command(list, CPayBillListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    // The payment's own 1.00 is expected, not the 2.40 of the deleted bill or the 30.00 of the one
    // about to be chosen.
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"1.00");
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND chooser) {
      Pick(chooser, CBillListDlg::kBillBox, u"Hollis Hardware Wholesale");
      gwes::test::Command(chooser, CBillListDlg::kCmdPay);
    });
    gwes::test::Command(dialog, CPayBillDlg::kCmdChooseBill);
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kVendorBox), u"Hollis Hardware Wholesale");
    // Typed again so that the amount saved is 1.00 whatever choosing a bill put in the box.
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"1.00");
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  CPayBillListDlg list(nullptr);
  list.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(Str(detailError), u"The bill it pays is no longer on the handheld");
  const CBillPaymentRecord mended = HeldPayment();
  // Saving lifts the refusal: the status is local again, the error text is empty, and the local
  // bill id is that of the bill chosen.
  EXPECT_EQ(mended.GetShortValue(BILLPAY_STATUS), DOC_LOCAL);
  EXPECT_EQ(mended.GetShortValue(BILLPAY_BILL_LOCAL_ID), meant);
  EXPECT_EQ(Str(mended.GetStringValue(BILLPAY_ERROR)), u"");

  for (int run = 0; run < 2; ++run) UploadPayments();
  const std::vector<std::string> requests = server_.Requests(CMD_UPLOAD_BILL_PAYMENT);
  ASSERT_EQ(requests.size(), sent + 1);
  EXPECT_NE(requests.back().find(test_support::Utf8(Str(meantTxnId))), std::string::npos);
  EXPECT_FALSE(HeldPayment().m_bValid);
  test_support::ExpectNoBoxes();
}

}  // namespace
