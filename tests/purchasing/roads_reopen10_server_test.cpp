// Purchasing documents opened again from their lists while the server's
// copy of what they name changes: a run of the Tool menu on the open
// screen, sending nothing, brings the change down before the Save.
#include "bills_server_fixture.h"

#include "app/table_walk.h"
#include "purchasing/bill_payments.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/upload_full_sync.h"
#include "store/document_status.h"

#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/server_sql.h"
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
  test_support::ToolMenuApp program_;
};

// A payment re-opened after its bill left the handheld (deleted from the
// Bill List): the run brings the bill down again under a new local id, and
// the payment, changed and saved, still counts against it, once.
TEST_F(RoadsReopen10ServerTest, APaymentSavedAfterItsBillCameDownAgainCountsAgainstIt) {
  RefreshUnpaidBills();
  const CBillRecord bill = HeldBill();
  ASSERT_TRUE(bill.m_bValid);
  ASSERT_EQ(PayOnScreen(bill, u"20.00"), u"45.60");
  const short billId = bill.GetShortValue(BILL_PDAID);
  app_->m_billTable.DeleteWhereShort(BILL_PDAID, billId);
  test_support::TakeBoxes();

  test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadUnpaidBill);
  gwes::test::OnModal(CPayBillListDlg::kPortraitTemplate, [&](HWND dialog) {
    test_support::SelectGridCell(dialog, CPayBillListDlg::kGrid, 1, 0);
    gwes::test::Command(dialog, CPayBillListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    SyncFromToolMenu(dialog);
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
  const CBillPaymentRecord changed = HeldPayment();
  ASSERT_TRUE(changed.m_bValid);
  EXPECT_EQ(Str(changed.GetStringValue(BILLPAY_NOTES)), u"by phone");
  EXPECT_EQ(changed.GetShortValue(BILLPAY_BILL_LOCAL_ID), again.GetShortValue(BILL_PDAID));
  EXPECT_EQ(Str(changed.GetStringValue(BILLPAY_BILL_TXN_ID)), u"BL-T1");
  EXPECT_NEAR(OpenAmountOfBill(*app_, again, -1), 25.60, 0.005);
}

// A bill received against order PO-1041, waiting to go, re-opened while
// the order changes: the run lets go of an order the desktop closed, and
// brings one deleted here down again under a new local id; the bill, saved,
// follows, rather than going up against an order that is not there.
TEST_F(RoadsReopen10ServerTest, ABillSavedAfterARunMovedItsOrderFollowsIt) {
  RefreshOrders();
  test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadOpenPO);
  const struct {
    const char* change;
    bool deletedHere;  // else closed on the desktop
  } cases[] = {{"deleted here, open on the desktop", true}, {"closed on the desktop", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    const CPurchaseOrderRecord order = HeldOrder();
    ASSERT_TRUE(order.m_bValid);
    Receive(5, 100);
    CBillRecord bill = StoredBill(5);
    bill.SetStringById(BILL_PO_TXN_ID, order.GetStringValue(PO_TXN_ID));
    ASSERT_TRUE(app_->m_billTable.SaveRecord(&bill));
    if (c.deletedHere) app_->m_purchaseOrderTable.DeleteWhereShort(PO_PDAID, order.GetShortValue(PO_PDAID));
    else test_support::ExecCompanySql(server_.dataDir(), "DELETE FROM documents WHERE kind = 'purchaseorder'");

    gwes::test::OnModal(CBillListDlg::kPortraitTemplate,
                        [](HWND list) { gwes::test::Command(list, CBillListDlg::kCmdEdit); });
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
      SyncFromToolMenu(dialog);
      gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
      EndDialog(dialog, IDCANCEL);
    });
    CBillListDlg(nullptr).DoModal();
    gwes::test::ClearScripts();
    test_support::ExpectNoBoxes();

    const CBillRecord saved = StoredBill(5);
    ASSERT_TRUE(saved.m_bValid);
    EXPECT_EQ(app_->m_billTable.HasRows(), 1);
    EXPECT_EQ(saved.GetShortValue(BILL_PO_LOCAL_ID), OrderId());
    if (c.deletedHere) {
      EXPECT_NE(OrderId(), order.GetShortValue(PO_PDAID));
      EXPECT_EQ(Str(saved.GetStringValue(BILL_PO_TXN_ID)), Str(order.GetStringValue(PO_TXN_ID)));
    } else {
      EXPECT_EQ(OrderId(), 0);
      EXPECT_EQ(Str(saved.GetStringValue(BILL_PO_TXN_ID)), u"");
    }
    app_->m_billTable.DeleteWhereShort(BILL_PDAID, 5);
  }
}

}  // namespace
