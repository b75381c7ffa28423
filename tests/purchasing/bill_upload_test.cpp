// A bill received against the server's open order goes up from the Bill
// List, is paid from it in two parts, and each part goes up from the Pay
// Bill List: the bill shows "Not Paid" while part of it is open and leaves
// the handheld once the server has it paid.
#include "bills_fixture.h"

#include "purchasing/bill_list_dlg.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/pay_bill_list_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "store/document_status.h"
#include "../support/handheld_server.h"

#include <algorithm>

using namespace purchasing_test;

namespace {

class BillUploadTest : public test_support::WithServer<BillsTest> {
 protected:
  // Lets the progress dialogs of a command run until their workers end them.
  void PayFromTheList(const char16_t* amount) {
    // The server's own unpaid bill comes down too: pay ours by its vendor.
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
      Pick(list, CBillListDlg::kBillBox, u"Northfield Paper Supply");
      gwes::test::Command(list, CBillListDlg::kCmdPay);
    });
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [amount](HWND pay) mutable {
      if (amount == nullptr) {
        EXPECT_EQ(ItemText(pay, CPayBillDlg::kAmountBox), u"12.00");  // what the server has open
        amount = u"12.00";
      }
      SetDlgItemTextW(pay, CPayBillDlg::kAmountBox, amount);
      gwes::test::Command(pay, CPayBillDlg::kCmdSave);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
  }
  // Uploads from the Pay Bill List; the grid then holds its heading and the
  // payments left (a sent one is gone).
  void UploadPayments(int paymentsLeft = 0) {
    gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [paymentsLeft](HWND list) {
      LetProgressRun(4);
      gwes::test::Command(list, CPayBillListDlg::kCmdUpload);
      gwes::test::ClearScripts();
      EXPECT_EQ(static_cast<CPayBillListDlg*>(CWnd::FromHandle(list))->m_grid.GetRowCount(), 1 + paymentsLeft);
      gwes::test::Command(list, CPayBillListDlg::kCmdExit);
    });
    CPayBillListDlg list(nullptr);
    list.DoModal();
  }
  std::u16string ListedState() {
    std::u16string state;
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [&](HWND list) {
      Pick(list, CBillListDlg::kBillBox, u"Northfield Paper Supply");
      state = ItemText(list, CBillListDlg::kStateText);
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
    return state;
  }

  // Runs one command of the Bill List and reads the chosen bill's state.
  std::u16string StateAfter(UINT command, int progressRuns) {
    LetProgressRun(progressRuns);
    std::u16string state;
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [&](HWND list) {
      gwes::test::Command(list, command);
      gwes::test::ClearScripts();
      Pick(list, CBillListDlg::kBillBox, u"Northfield Paper Supply");
      state = ItemText(list, CBillListDlg::kStateText);
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
    return state;
  }

  // The demo company's own unpaid bill of 45.60, "Coastal Fresh Produce".
  static bool DemoBillListed() {
    bool listed = false;
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [&](HWND list) {
      const std::vector<std::u16string> entries = ChooserEntries(list);
      listed = std::find(entries.begin(), entries.end(), kDemoVendor) != entries.end();
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
    return listed;
  }
  static std::u16string DemoBillAmount() {
    std::u16string amount;
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [&](HWND list) {
      Pick(list, CBillListDlg::kBillBox, kDemoVendor);
      amount = ItemText(list, CBillListDlg::kAmountBox);
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
    return amount;
  }
  static void DownloadBills() {
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
      gwes::test::Command(list, CBillListDlg::kCmdDownload);
      gwes::test::ClearScripts();
      gwes::test::Command(list, CBillListDlg::kCmdExit);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
  }
  // Pays the demo bill from the Bill List: what Pay Bill proposed. Without
  // an amount it leaves Pay Bill unsaved.
  static std::u16string PayDemoBill(const char16_t* paid) {
    std::u16string proposed;
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
      Pick(list, CBillListDlg::kBillBox, kDemoVendor);
      gwes::test::Command(list, CBillListDlg::kCmdPay);
    });
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND pay) {
      proposed = ItemText(pay, CPayBillDlg::kAmountBox);
      if (paid == nullptr) {
        gwes::test::Command(pay, CPayBillDlg::kCmdExit);
        return;
      }
      SetDlgItemTextW(pay, CPayBillDlg::kAmountBox, paid);
      gwes::test::Command(pay, CPayBillDlg::kCmdSave);
    });
    CBillListDlg list(nullptr);
    list.DoModal();
    return proposed;
  }
  static constexpr const char16_t* kDemoVendor = u"Coastal Fresh Produce";

};

TEST_F(BillUploadTest, BillAgainstAnOrderIsUploadedPaidInPartsAndLeavesWhenPaid) {
  // The demo company's open order, as its download left it.
  CPurchaseOrderRecord order;
  order.SetShortById(PO_PDAID, 2);
  order.SetShortById(PO_STATUS, 2);
  order.SetStringById(PO_VENDOR, u"Northfield Paper Supply");
  order.SetStringById(PO_NUMBER, u"PO-1041");
  order.SetStringById(PO_TXN_ID, u"PO-T1");
  order.SetDoubleById(PO_TOTAL, 42.0);
  order.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
  CBillRecord bill = PutBill({5, u"Northfield Paper Supply", 42.0, 1, u"NP-77"}, {Line(u"BAG-PAPER", 700, 0.06)});
  app_->m_billTable.DeleteWhereShort(BILL_PDAID, 5);
  bill.SetShortById(BILL_PO_LOCAL_ID, 2);
  ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  EXPECT_EQ(ListedState(), u"Local");

  gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
    LetProgressRun(4);
    gwes::test::Command(list, CBillListDlg::kCmdUpload);
    gwes::test::ClearScripts();
    EXPECT_EQ(ItemText(list, CBillListDlg::kStateText), u"Not Paid");
    gwes::test::Command(list, CBillListDlg::kCmdExit);
  });
  {
    CBillListDlg list(nullptr);
    list.DoModal();
  }
  const CBillRecord sent = StoredBill(5);
  EXPECT_EQ(Str(sent.GetStringValue(BILL_PO_TXN_ID)), u"PO-T1");
  ASSERT_EQ(server_.Requests(160).size(), 1u);
  EXPECT_NE(server_.Requests(160)[0].find("PO-T1"), std::string::npos);

  PayFromTheList(u"30.00");
  UploadPayments();
  EXPECT_TRUE(StoredBill(5).m_bValid);  // 12.00 still open on the server
  EXPECT_EQ(ListedState(), u"Not Paid");

  PayFromTheList(nullptr);
  UploadPayments();
  EXPECT_FALSE(StoredBill(5).m_bValid);
  EXPECT_EQ(server_.Requests(164).size(), 2u);
  EXPECT_TRUE(TakeBoxes().empty());
}

// A payment re-opened from the Pay Bill List and sent by a run from the
// screen's Tool menu while there leaves the table with that run: saved
// after it, it would pay the bill a second time.
TEST_F(BillUploadTest, APaymentSentWhileOnItsScreenIsNotStoredAgain) {
  DownloadBills();
  EXPECT_EQ(PayDemoBill(u"12.30"), u"45.60");
  std::vector<std::u16string> said;
  gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [](HWND list) {
    TapCell(static_cast<CPayBillListDlg*>(CWnd::FromHandle(list))->m_grid, 1, 0);
    gwes::test::Command(list, CPayBillListDlg::kCmdEdit);
    gwes::test::Command(list, CPayBillListDlg::kCmdExit);
  });
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND pay) {
    EXPECT_EQ(RunSyncJob(*app_, SYNC_UPLOAD_BILL_PAYMENTS, nullptr, 0, 0, nullptr), 1);
    TakeBoxes();
    gwes::test::Command(pay, CPayBillDlg::kCmdSave);
    said = TakeBoxes();
    EndDialog(pay, IDCANCEL);
  });
  {
    CPayBillListDlg list(nullptr);
    list.DoModal();
  }
  gwes::test::ClearScripts();
  EXPECT_EQ(said, std::vector<std::u16string>{u"This bill payment is on the server already; it cannot be stored again."});
  UploadPayments();
  EXPECT_EQ(server_.Requests(164).size(), 1u);
  EXPECT_EQ(DemoBillAmount(), u"33.30");
}

// The demo company's own bill of 45.60, paid 12.30 + 33.30 on the handheld:
// the sum misses 45.60 by a trace as doubles, and the bill is paid all the
// same, here as on the server.
TEST_F(BillUploadTest, TheDemoBillPaidInTwoPartsIsPaidToTheCent) {
  DownloadBills();
  ASSERT_TRUE(DemoBillListed());
  EXPECT_EQ(PayDemoBill(u"12.30"), u"45.60");
  EXPECT_EQ(PayDemoBill(u"33.30"), u"33.30");
  EXPECT_FALSE(DemoBillListed());

  UploadPayments();
  EXPECT_EQ(server_.Requests(164).size(), 2u);
  DownloadBills();
  EXPECT_EQ(app_->m_billTable.HasRows(), 0);  // the server has it paid
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

// The first part went up and the refresh of the unpaid bills after it was
// cut: the bill still owes only the rest, not its whole amount again.
TEST_F(BillUploadTest, APartSentWhenTheRefreshIsCutLeavesOnlyTheRestOpen) {
  DownloadBills();
  EXPECT_EQ(PayDemoBill(u"12.30"), u"45.60");
  server_.Script(R"({"162": [{"cutAfterBytes": 150}]})");
  UploadPayments();
  server_.Script("{}");
  TakeBoxes();
  ASSERT_EQ(server_.Requests(164).size(), 1u);
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 0);
  EXPECT_EQ(DemoBillAmount(), u"33.30");

  // The rest goes up and the link is lost before the refresh's reply:
  // nothing is left to offer.
  EXPECT_EQ(PayDemoBill(u"33.30"), u"33.30");
  EXPECT_FALSE(DemoBillListed());
  server_.Script(R"({"162": [{"drop": true}]})");
  UploadPayments();
  server_.Script("{}");
  TakeBoxes();
  EXPECT_EQ(server_.Requests(164).size(), 2u);
  ASSERT_EQ(app_->m_billTable.HasRows(), 1);
  EXPECT_FALSE(DemoBillListed());
  DownloadBills();
  EXPECT_EQ(app_->m_billTable.HasRows(), 0);  // the server has it paid
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

// The first part went up and its answer was lost; the refresh before its
// resend finds the server's bill with that part paid: the bill stays as
// held, the waiting part counts against it once, and after the resend the
// handheld and the server each hold it once.
TEST_F(BillUploadTest, APartWhoseAnswerWasLostCountsOnceThroughARefresh) {
  DownloadBills();
  EXPECT_EQ(PayDemoBill(u"12.30"), u"45.60");
  server_.Script(R"({"164": [{"cutAfterBytes": 150}]})");
  UploadPayments(1);  // it waits for its answer
  server_.Script("{}");
  TakeBoxes();
  DownloadBills();
  EXPECT_EQ(DemoBillAmount(), u"45.60");
  EXPECT_EQ(PayDemoBill(nullptr), u"33.30");

  UploadPayments();  // sent again, then the refresh
  EXPECT_EQ(server_.Requests(164).size(), 2u);
  EXPECT_EQ(DemoBillAmount(), u"33.30");
  EXPECT_EQ(PayDemoBill(nullptr), u"33.30");
  DownloadBills();
  EXPECT_EQ(DemoBillAmount(), u"33.30");  // the server took it once
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

// The server stored the bill and its reply was cut: the refresh brings the
// server's copy down beside it, no screen changes the bill, and its resend
// is known for the first sending, so the copy gives way to it.
TEST_F(BillUploadTest, ABillWhoseAnswerWasLostIsSentAgainAsItWasAndStaysOne) {
  PutBill({5, u"Northfield Paper Supply", 42.0, 1, u"NP-77"}, {Line(u"BAG-PAPER", 700, 0.06)});
  server_.Script(R"({"160": [{"cutAfterBytes": 150}]})");
  EXPECT_EQ(StateAfter(CBillListDlg::kCmdUpload, 1), u"No answer yet");
  EXPECT_EQ(StateAfter(CBillListDlg::kCmdDownload, 1), u"No answer yet");
  // Beside the demo company's own unpaid bill, the server's copy of ours.
  EXPECT_EQ(app_->m_billTable.HasRows(), 3);

  gwes::test::OnModal(CBillListDlg::kPortraitTemplate, [](HWND list) {
    Pick(list, CBillListDlg::kBillBox, u"Northfield Paper Supply");
    gwes::test::Command(list, CBillListDlg::kCmdEdit);  // no line-item screen opens
    gwes::test::Command(list, CBillListDlg::kCmdDelete);
    gwes::test::Command(list, CBillListDlg::kCmdExit);
  });
  {
    CBillListDlg list(nullptr);
    list.DoModal();
  }
  const std::u16string why = u"The server's answer to this document was lost; synchronise first.";
  std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[boxes.size() - 2], why);
  EXPECT_EQ(boxes.back(), why);
  EXPECT_EQ(StoredBill(5).GetShortValue(BILL_STATUS), DOC_LOCAL);

  EXPECT_EQ(StateAfter(CBillListDlg::kCmdUpload, 4), u"Not Paid");
  EXPECT_EQ(server_.Requests(160).size(), 2u);
  EXPECT_EQ(Str(StoredBill(5).GetStringValue(BILL_TXN_ID)), u"TX-1");
  EXPECT_EQ(app_->m_billTable.HasRows(), 2);  // the copy gave way
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
