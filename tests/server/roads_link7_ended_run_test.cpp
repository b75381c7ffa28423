// A "Synchronize with server" run that the user ends while a kind's
// document is on its way, at each kind in turn, then a new run; and two
// runs back to back. Every document reaches the server once and is shown
// as sent; none is shown as sent that the server does not hold.
#include "sync_test_fixture.h"

#include "server/upload_full_sync.h"
#include "server/upload_kinds.h"
#include "app/server_commands.h"

#include <map>

namespace {

// The two ways a run's dialog ends: the dialog's own end, as a time-out
// does, and a close of the program's window.
void EndByDialog(HWND dlg) { EndDialog(dlg, IDCANCEL); }
void EndByClose(HWND dlg) { DestroyWindow(dlg); }

class RoadsLink7EndedRunTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    StartUploadOnly();
  }
  // An estimate, an invoice, a purchase order, a check and a card charge
  // waiting under the ids after the base, in the order the run sends them.
  std::vector<Waiting> PutWaiting(short base) {
    const std::vector<Waiting> waiting = {{SYNC_UPLOAD_ESTIMATES, static_cast<short>(base + 1)},
                                          {SYNC_UPLOAD_ALL_INVOICES, static_cast<short>(base + 2)},
                                          {SYNC_UPLOAD_PURCHASE_ORDERS, static_cast<short>(base + 3)},
                                          {SYNC_UPLOAD_CHECKS, static_cast<short>(base + 4)},
                                          {SYNC_UPLOAD_CARD_CHARGES, static_cast<short>(base + 5)}};
    CEstimateRecord estimate;
    Put(app_->m_estimateTable, AddOneLine(estimate), waiting[0].id, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    CSalesRecord invoice;
    Put(app_->m_salesTable, AddOneLine(invoice), waiting[1].id, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    CPurchaseOrderRecord order;
    Put(app_->m_purchaseOrderTable, AddOneLine(order), waiting[2].id, DOC_LOCAL, {{u"VenderName", u"Acme"}});
    PutWaitingCheck(waiting[3].id);
    Put(app_->m_cardChargeTable, CCardChargeRecord(), waiting[4].id, DOC_LOCAL, {{u"FromName", u"Acme"}});
    return waiting;
  }
  // What the handheld shows as sent the server holds.
  void ExpectSentOnlyWhereHeld(const std::vector<Waiting>& waiting) {
    for (const Waiting& w : waiting) {
      const DocumentUpload& upload = *FindDocumentUpload(w.kind);
      CRecord* held = upload.table(*app_).GetLayout();
      ASSERT_TRUE(upload.table(*app_).FindByShort(held, upload.localIdProp, w.id, TRUE));
      const short status = held->GetShortValue(upload.statusProp);
      EXPECT_LE(Stored(upload.command), 1) << upload.command;
      if (status == DOC_SENT) {
        EXPECT_EQ(Stored(upload.command), 1) << upload.command;
      }
      if (Stored(upload.command) == 0) {
        EXPECT_EQ(status, DOC_LOCAL) << upload.command;
      }
    }
  }
};

TEST_F(RoadsLink7EndedRunTest, ARunEndedAtEachKindIsMadeWholeByTheNext) {
  const std::vector<int> kinds = {SYNC_UPLOAD_ESTIMATES, SYNC_UPLOAD_ALL_INVOICES, SYNC_UPLOAD_PURCHASE_ORDERS,
                                  SYNC_UPLOAD_CHECKS, SYNC_UPLOAD_CARD_CHARGES};
  short base = 40;
  bool destroy = false;
  for (int kind : kinds) {
    const int command = FindDocumentUpload(kind)->command;
    SCOPED_TRACE(command);
    // Each stage on a server of its own.
    StartServer();
    app_->m_bLoggedOn = FALSE;
    const std::vector<Waiting> waiting = PutWaiting(base);
    base += 10;
    // The kind's reply comes late; the user ends the run while it is away,
    // by the dialog's end or by a close of the program's window.
    server_->Script("{\"" + std::to_string(command) + "\": [{\"delayMs\": 1500}]}");
    destroy = !destroy;
    const std::weak_ptr<CSyncRun> leftBehind = EndRunWhileAway(command, destroy ? EndByClose : EndByDialog);
    // The worker left behind ends with the late reply.
    ASSERT_TRUE(gwes::test::RunUntil([&] { return leftBehind.expired(); }, 30000));
    ExpectSentOnlyWhereHeld(waiting);

    server_->Script("{}");
    EXPECT_TRUE(ActiveSyncRun(*app_));
    EXPECT_TRUE(TakeBoxes().empty());
    ExpectEachSentOnce(waiting);
  }
}

TEST_F(RoadsLink7EndedRunTest, TwoRunsBackToBackSendEachDocumentOnce) {
  const std::vector<Waiting> waiting = PutWaiting(40);
  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectEachSentOnce(waiting);
  for (const Waiting& w : waiting) EXPECT_EQ(Requests(FindDocumentUpload(w.kind)->command), 1);
}

// The user ends a run while the check's reply is away and starts the next
// at once, before the worker left behind has its answer.
TEST_F(RoadsLink7EndedRunTest, ANewRunStartedBesideTheEndedOnesWorkerSendsEachOnce) {
  const std::vector<Waiting> waiting = PutWaiting(40);
  const int command = CMD_UPLOAD_CHECK;
  server_->Script("{\"" + std::to_string(command) + "\": [{\"delayMs\": 2000}]}");
  const std::weak_ptr<CSyncRun> leftBehind = EndRunWhileAway(command, EndByDialog);
  EXPECT_FALSE(leftBehind.expired());
  ActiveSyncRun(*app_);
  ASSERT_TRUE(gwes::test::RunUntil([&] { return leftBehind.expired(); }, 30000));
  ActiveSyncRun(*app_);
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
  ExpectEachSentOnce(waiting);
}

// The same with downloads on, ended while the open invoices' list is away:
// the next run holds the server's open invoice once beside the one sent.
TEST_F(RoadsLink7EndedRunTest, ARunEndedAtTheOpenInvoicesHoldsEachOnceAfterTheNext) {
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bActiveSyncDownloadOpenInvoice = TRUE;
  CSalesRecord invoice;
  Put(app_->m_salesTable, AddOneLine(invoice), 41, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
  server_->Script("{\"" + std::to_string(CMD_LIST_OPEN_INVOICES) + "\": [{\"delayMs\": 1500}]}");
  const std::weak_ptr<CSyncRun> leftBehind = EndRunWhileAway(CMD_LIST_OPEN_INVOICES, EndByClose);
  ASSERT_TRUE(gwes::test::RunUntil([&] { return leftBehind.expired(); }, 30000));
  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);

  // Each server id once in the table, the server's open invoice among them.
  std::map<std::u16string, int> held = RowsByText(app_->m_salesTable, SALES_TXN_ID);
  EXPECT_EQ(held[u"IN-T1"], 1);
  for (const auto& [txn, count] : held) EXPECT_EQ(count, 1) << test_support::Utf8(txn);
}

}  // namespace
