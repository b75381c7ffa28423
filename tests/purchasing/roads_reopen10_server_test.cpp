// A bill payment opened again from the Pay Bill List after its bill left
// the handheld (deleted from the Bill List): a run of the Tool menu on the
// open screen brings the bill down again under a new local id, and the
// payment, changed and saved, still counts against it, once.
#include "bills_server_fixture.h"

#include "app/table_walk.h"
#include "purchasing/bill_payments.h"
#include "server/upload_full_sync.h"
#include "store/document_status.h"

#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

using namespace purchasing_test;

namespace {

class RoadsReopen10ServerTest : public BillsWithServerTest {
 protected:
  void SetUp() override {
    BillsWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    PutAccount(u"Checking", u"Bank", 1200.5);
  }
  // The demo company's bill BL-T1 as held here; not valid when none is.
  CBillRecord HeldBill() {
    CBillRecord bill;
    bill.ClearValues();
    ForEachInKeyOrder(app_->m_billTable, BILL_PDAID, [&](const CRecord& held, DWORD) {
      if (held.GetStringValue(BILL_TXN_ID) == u"BL-T1")
        app_->m_billTable.FindByShort(&bill, BILL_PDAID, held.GetShortValue(BILL_PDAID), TRUE);
    });
    return bill;
  }
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsReopen10ServerTest, APaymentSavedAfterItsBillCameDownAgainCountsAgainstIt) {
  RefreshUnpaidBills();
  const CBillRecord bill = HeldBill();
  ASSERT_TRUE(bill.m_bValid);
  ASSERT_EQ(PayOnScreen(bill, u"20.00"), u"45.60");
  const short billId = bill.GetShortValue(BILL_PDAID);
  app_->m_billTable.DeleteWhereShort(BILL_PDAID, billId);
  test_support::TakeBoxes();

  // The Tool menu's run brings the unpaid bills and sends nothing.
  app_->m_bActiveSyncUpload = FALSE;
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bActiveSyncDownloadUnpaidBill = TRUE;
  gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [&](HWND dialog) {
    test_support::SelectGridCell(dialog, CPayBillListDlg::kGrid, 1, 0);
    gwes::test::Command(dialog, CPayBillListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    LetProgressRun(1);
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    test_support::TakeBoxes();
    ASSERT_TRUE(HeldBill().m_bValid);
    SetDlgItemTextW(dialog, CPayBillDlg::kMemoBox, u"by phone");
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
  });
  CPayBillListDlg(nullptr).DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();

  const CBillRecord again = HeldBill();
  ASSERT_TRUE(again.m_bValid);
  EXPECT_NE(again.GetShortValue(BILL_PDAID), billId);
  ASSERT_EQ(app_->m_billPaymentTable.HasRows(), 1);
  CBillPaymentRecord changed;
  changed.ClearValues();
  ForEachInKeyOrder(app_->m_billPaymentTable, BILLPAY_PDAID,
                    [&](const CRecord& held, DWORD) { changed = Payment(held.GetShortValue(BILLPAY_PDAID)); });
  ASSERT_TRUE(changed.m_bValid);
  EXPECT_EQ(Str(changed.GetStringValue(BILLPAY_NOTES)), u"by phone");
  EXPECT_EQ(changed.GetShortValue(BILLPAY_BILL_LOCAL_ID), again.GetShortValue(BILL_PDAID));
  EXPECT_EQ(Str(changed.GetStringValue(BILLPAY_BILL_TXN_ID)), u"BL-T1");
  EXPECT_NEAR(OpenAmountOfBill(*app_, again, -1), 25.60, 0.005);
}

}  // namespace
