// A document made on the desktop under the number of one that waits here.
// The open list names documents by number only, so the desktop's waits on
// the server until the one here has gone up under a free number of the
// server's; each side then holds both, once each. One whose answer was cut
// comes down under the server's number and is one again after its resend.
#include "sync_test_fixture.h"

#include "app/table_walk.h"
#include "server/sync_jobs.h"
#include "server/upload_full_sync.h"
#include "store/answer_wait.h"

#include <map>
#include <string>

namespace {

// The demo company's open invoice, made on the desktop.
constexpr const char16_t* kDesktopNumber = u"INV-2210";
constexpr const char16_t* kDesktopTxnId = u"IN-T1";
constexpr short kWaiting = 30;

class RoadsRestart12HeldNumberTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartUploadOnly();
    app_->m_bActiveSyncDownloadOpenInvoice = TRUE;
  }
  // An invoice typed here under the desktop's number, waiting to go.
  void PutWaitingUnderTheDesktopsNumber(short status) {
    Put(app_->m_salesTable, WithLine(CSalesRecord()), kWaiting, status,
        {{u"CustomerID", u"Greystone Tea Rooms"}, {u"RefID", kDesktopNumber}});
  }
  // The invoices held here by server id ("" for one not sent): number.
  std::multimap<std::u16string, std::u16string> HeldInvoices() {
    std::multimap<std::u16string, std::u16string> held;
    ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& invoice, DWORD) {
      held.emplace(Str(invoice.GetStringValue(SALES_TXN_ID)), Str(invoice.GetStringValue(SALES_REF_ID)));
    });
    return held;
  }
  CString WaitingNumber() {
    CSalesRecord invoice;
    EXPECT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, kWaiting, TRUE));
    return invoice.GetStringValue(SALES_REF_ID);
  }
};

// The open invoice download a screen offers (no upload first), then a run
// that sends first and brings the open invoices after.
TEST_F(RoadsRestart12HeldNumberTest, TheDesktopsInvoiceOfAWaitingOnesNumberComesOnceItHasGone) {
  PutWaitingUnderTheDesktopsNumber(DOC_LOCAL);
  ASSERT_TRUE(SyncDownloadOpenInvoices(*app_, nullptr));
  TakeBoxes();
  std::multimap<std::u16string, std::u16string> held = HeldInvoices();
  EXPECT_EQ(held.size(), 1u);
  EXPECT_EQ(held.count(u""), 1u);
  EXPECT_EQ(WaitingNumber(), CString(kDesktopNumber));
  EXPECT_EQ(Requests(CMD_OPEN_INVOICE_DETAIL), 0);

  // The run sends the waiting one, which the server numbers apart.
  app_->m_bActiveSyncDownload = TRUE;
  EXPECT_TRUE(ActiveSyncRun(*app_));
  TakeBoxes();
  held = HeldInvoices();
  EXPECT_EQ(held.size(), 2u);
  EXPECT_EQ(held.count(kDesktopTxnId), 1u);
  EXPECT_EQ(held.count(u""), 0u);
  EXPECT_EQ(WaitingNumber(), CString(kDesktopNumber) + u"-2");
  EXPECT_EQ(StatusOf(SYNC_UPLOAD_ALL_INVOICES, kWaiting), DOC_SENT);
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);
}

// The waiting one's answer cut: the server holds it under a free number,
// which comes down as the server's copy beside the one awaiting its answer;
// the resend leaves one of it, and the desktop's comes too.
TEST_F(RoadsRestart12HeldNumberTest, AnInvoiceWhoseAnswerWasCutIsHeldOnceBesideTheDesktops) {
  PutWaitingUnderTheDesktopsNumber(DOC_LOCAL);
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_INVOICE) + "\": [{\"cutAfterBytes\": 150}]}");
  app_->m_bActiveSyncDownloadOpenInvoice = FALSE;
  ActiveSyncRun(*app_);
  server_->Script("{}");
  TakeBoxes();
  ASSERT_TRUE(CAnswerWaitTable().Holds(app_->m_salesTable, kWaiting));
  ASSERT_TRUE(SyncDownloadOpenInvoices(*app_, nullptr));
  TakeBoxes();
  EXPECT_EQ(HeldInvoices().count(kDesktopTxnId), 0u);

  app_->m_bActiveSyncDownloadOpenInvoice = TRUE;
  app_->m_bActiveSyncDownload = TRUE;
  EXPECT_TRUE(ActiveSyncRun(*app_));
  TakeBoxes();
  const std::multimap<std::u16string, std::u16string> held = HeldInvoices();
  EXPECT_EQ(held.size(), 2u);
  EXPECT_EQ(held.count(kDesktopTxnId), 1u);
  EXPECT_EQ(WaitingNumber(), CString(kDesktopNumber) + u"-2");
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);
}

}  // namespace
