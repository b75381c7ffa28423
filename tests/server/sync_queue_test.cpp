// The queue's duplicate rule, the kinds' tasks, and the run of a queue on
// the worker behind the progress dialog.
#include "sync_test_fixture.h"

#include "server/sync_kinds.h"
#include "server/upload_kinds.h"

namespace {

std::vector<std::pair<int, short>> g_calls;

int RecordCall(CSyncRun& run, short invoiceId) {
  g_calls.emplace_back(run.m_nCurRequestedKind, invoiceId);
  return run.m_nCurRequestedKind == SYNC_PRINT_INVOICE ? 7 : 1;
}

int Refuse(CSyncRun& run, short) {
  g_calls.emplace_back(run.m_nCurRequestedKind, 0);
  return 0;
}

// The queued tasks of a kind run the given routine in place of their own.
void ServeKindWith(CDownloadProgressDlg& dlg, int kind, PFN_SYNCROUTINE routine) {
  for (INT_PTR i = 0; i < dlg.Queue().GetSize(); ++i)
    if (dlg.Queue()[i].nRequestedKind == kind) dlg.Queue()[i].pfnRoutine = routine;
}

}  // namespace

using SyncQueueTest = SyncTest;

TEST_F(SyncQueueTest, SameListTwiceIsQueuedOnceButNamedTwice) {
  CDownloadProgressDlg dlg;
  SyncDownloadVendorLists(*app_, &dlg);
  SyncDownloadVendorLists(*app_, &dlg);
  ASSERT_EQ(dlg.Queue().GetSize(), 4);
  EXPECT_EQ(Str(dlg.Queue()[1].strDisplayName), u"Other Name");
  EXPECT_EQ(dlg.Queue()[1].wTypeProp, 223);
  EXPECT_EQ(Str(dlg.m_strSummary), u"Vendor ,Other Name ,Terms ,Class ,Vendor ,Other Name ,Terms ,Class");

  // Two uploads of one kind for different invoices are one task; the upload
  // of one invoice and of all differ.
  dlg.ResetQueue();
  SyncUploadInvoice(*app_, 5, &dlg);
  SyncUploadInvoice(*app_, 6, &dlg);
  RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, &dlg, 0, 0, nullptr);
  ASSERT_EQ(dlg.Queue().GetSize(), 2);
  EXPECT_EQ(dlg.Queue()[0].nFirstArg, 5);
  EXPECT_EQ(Str(dlg.m_strSummary), u"Upload Invoice ,Upload Invoice ,Upload Invoice");
}

TEST_F(SyncQueueTest, ItemsPerLocationAndBackEnd) {
  app_->m_companyList.Add(u"Main");
  app_->m_companyList.Add(u"Depot");
  app_->m_strDefaultCompany = u"Main";
  struct Case {
    const TCHAR* backEnd;
    LPCTSTR location;
    INT_PTR items;
    bool taxCodes;
  } cases[] = {{u"Ledger", u"Depot", 9, false}, {u"Ledger", u"Main", 10, true}, {u"QuickBook Desk", nullptr, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    app_->m_strBackEndName = c.backEnd;
    CDownloadProgressDlg dlg;
    RunSyncJob(*app_, SYNC_ITEMS, &dlg, 0, 0, c.location);
    ASSERT_EQ(dlg.Queue().GetSize(), c.items);
    EXPECT_EQ(dlg.Queue()[c.items - 1].nCommand == 159, c.taxCodes);
    EXPECT_EQ(Str(dlg.m_strSummary), u"Item");
  }
  // Both companies' products in one dialog: apart by location.
  CDownloadProgressDlg dlg;
  app_->m_strBackEndName = u"Ledger";
  DownloadProductsAllCompanies(*app_, &dlg);
  EXPECT_EQ(dlg.Queue().GetSize(), 19);
  EXPECT_NE(dlg.Queue()[0].pTable, dlg.Queue()[10].pTable);
}

TEST_F(SyncQueueTest, EmptyQueueRunsNothing) {
  CDownloadProgressDlg dlg;
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(OfferDownload(*app_, &dlg, TRUE), 1);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SyncQueueTest, WorkerRunsItemsInOrderAndPassesTheInvoiceId) {
  g_calls.clear();
  CDownloadProgressDlg dlg;
  SyncUploadInvoice(*app_, -25536, &dlg);  // 40000 as a 16-bit id
  RunSyncJob(*app_, SYNC_PRINT_INVOICE, &dlg, 40000, 0, nullptr);
  ServeKindWith(dlg, SYNC_UPLOAD_INVOICE, RecordCall);
  ServeKindWith(dlg, SYNC_PRINT_INVOICE, RecordCall);
  EXPECT_EQ(dlg.Run(), 7);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0], std::make_pair(int(SYNC_UPLOAD_INVOICE), short(-25536)));
  EXPECT_EQ(g_calls[1], std::make_pair(int(SYNC_PRINT_INVOICE), short(-25536)));
}

TEST_F(SyncQueueTest, FirstFailureStopsTheRun) {
  g_calls.clear();
  CDownloadProgressDlg dlg;
  RunSyncJob(*app_, SYNC_UPLOAD_BILLS, &dlg, 0, 0, nullptr);
  RunSyncJob(*app_, SYNC_UPLOAD_PURCHASE_ORDERS, &dlg, 0, 0, nullptr);
  SyncDownloadCustomers(*app_, &dlg);  // layouts of items that never run
  ServeKindWith(dlg, SYNC_UPLOAD_BILLS, Refuse);
  ServeKindWith(dlg, SYNC_UPLOAD_PURCHASE_ORDERS, RecordCall);
  EXPECT_EQ(dlg.Run(), 0);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].first, SYNC_UPLOAD_BILLS);

  // No server: the list download's log-on fails and the run stops there.
  CDownloadProgressDlg second;
  SyncDownloadStaff(*app_, &second);
  SyncDownloadAccounts(*app_, &second);
  TakeBoxes();
  EXPECT_EQ(second.Run(), 0);
  EXPECT_FALSE(app_->m_accountTable.IsOpen());
  std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"Connecting to server failed[", 0), 0u);
}

TEST_F(SyncQueueTest, OfferAsksAndDeclineKeepsTheQueue) {
  CDownloadProgressDlg dlg;
  SyncDownloadStaff(*app_, &dlg);
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(OfferDownload(*app_, &dlg, TRUE), 0);
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(OfferDownload(*app_, &dlg, FALSE), 1);
  std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], u"BQ needs to download [staff] information\r\n Do you want to download now?");
  EXPECT_EQ(boxes[1], u"BQ can download [staff] information\r\n Do you want to download now?");
  EXPECT_TRUE(dlg.HasItems());
}

namespace {

// A server's error text of ten million characters on the status line.
int ShowHugeStatus(CSyncRun& run, short) {
  const std::u16string huge(10000000, u'x');
  run.SetStatusText(huge.c_str());
  return 1;
}

// Keeps how much of each text the status line took.
class CLineLengthDlg : public CDownloadProgressDlg {
 public:
  void SetStatusText(LPCTSTR pszText) override {
    CDownloadProgressDlg::SetStatusText(pszText);
    shownLength = ::GetWindowTextLengthW(::GetDlgItem(m_hWnd, kSyncStatusLine));
  }
  int shownLength = 0;
};

}  // namespace

// The status line shows what a screen can hold of a long text, not all of it.
TEST_F(SyncQueueTest, AHugeStatusTextIsCutToTheScreen) {
  CLineLengthDlg dlg;
  RunSyncJob(*app_, SYNC_UPLOAD_CHECKS, &dlg, 0, 0, nullptr);
  ServeKindWith(dlg, SYNC_UPLOAD_CHECKS, ShowHugeStatus);
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(dlg.shownLength, 1003);
}

// Every kind has its row and routine; every document upload is a kind whose
// task has a name.
TEST(SyncKindsTest, EveryKindHasARoutineAndEveryUploadARow) {
  for (int kind = SYNC_VENDOR_LISTS; kind <= SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT; ++kind) {
    const SyncKindRow* row = FindSyncKind(kind);
    ASSERT_NE(row, nullptr) << kind;
    EXPECT_EQ(row->kind, kind);
    EXPECT_NE(row->routine, nullptr) << kind;
  }
  EXPECT_EQ(FindSyncKind(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT + 1), nullptr);
  for (const DocumentUpload& upload : DocumentUploads()) {
    const SyncKindRow* row = FindSyncKind(upload.kind);
    ASSERT_NE(row, nullptr) << upload.kind;
    EXPECT_NE(row->name, nullptr) << upload.kind;
  }
}
