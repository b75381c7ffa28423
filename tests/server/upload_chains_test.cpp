// Upload chains: what counts as pending, the dependency order, the refresh
// after an upload, the reader, the sent checks and the full run's queue.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_full_sync.h"

namespace {

// The synchronisation kinds of a queue in order, each run of equal kinds once.
std::vector<int> QueuedKinds(const CDownloadProgressDlg& dlg) {
  std::vector<int> kinds;
  for (INT_PTR i = 0; i < dlg.Queue().GetSize(); ++i)
    if (kinds.empty() || kinds.back() != dlg.Queue()[i].nRequestedKind) kinds.push_back(dlg.Queue()[i].nRequestedKind);
  return kinds;
}

class UploadChainTest : public SyncTest {
 protected:
  // Stores a document with a local id and a status.
  template <class TRecord>
  void Put(CTable& table, int id, WORD wStatusProp, short status, WORD wTextProp = 0, LPCTSTR text = nullptr) {
    TRecord record;
    CString key;
    key.Format(u"%d", id);
    record.m_keyField.SetValueFromText(key);
    record.SetShortById(wStatusProp, status);
    if (wTextProp != 0) record.SetStringById(wTextProp, text);
    record.m_bValid = TRUE;
    ASSERT_TRUE(table.Open(0));
    ASSERT_TRUE(table.SaveRecord(&record));
  }
};

TEST_F(UploadChainTest, OnlyWaitingAndFailedDocumentsArePending) {
  CDownloadProgressDlg dlg;
  Put<CSalesRecord>(app_->m_salesTable, 1, SALES_STATUS, DOC_HELD);
  Put<CSalesRecord>(app_->m_salesTable, 2, SALES_STATUS, DOC_SENT);
  EXPECT_EQ(UploadPendingInvoices(*app_, &dlg), 1);
  EXPECT_TRUE(QueuedKinds(dlg).empty());
  Put<CSalesRecord>(app_->m_salesTable, 1, SALES_STATUS, DOC_LOCAL);
  EXPECT_EQ(UploadPendingInvoices(*app_, &dlg), 1);
  EXPECT_EQ(QueuedKinds(dlg), std::vector<int>{SYNC_UPLOAD_ALL_INVOICES});

  // A failed upload stays pending for the next run.
  CDownloadProgressDlg again;
  Put<CCheckRecord>(app_->m_checkTable, 4, 0x6a, DOC_UPLOAD_FAILED);
  UploadPendingChecks(*app_, &again);
  EXPECT_EQ(QueuedKinds(again), std::vector<int>{SYNC_UPLOAD_CHECKS});
}

TEST_F(UploadChainTest, DependenciesComeFirstAndRefreshesAfter) {
  // Purchase orders alone do not make the bill chain run.
  Put<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, 1, 0x6b, DOC_LOCAL);
  CDownloadProgressDlg none;
  EXPECT_EQ(UploadPendingBills(*app_, &none), 1);
  EXPECT_TRUE(QueuedKinds(none).empty());

  Put<CBillRecord>(app_->m_billTable, 2, 0x6d, DOC_UPLOAD_FAILED);
  Put<CBillPaymentRecord>(app_->m_billPaymentTable, 3, 0x6e, DOC_LOCAL);
  CDownloadProgressDlg dlg;
  EXPECT_EQ(UploadPendingBillPayments(*app_, &dlg), 1);
  // A second chain asking for queued kinds adds nothing.
  EXPECT_EQ(UploadPendingBills(*app_, &dlg), 1);
  EXPECT_EQ(QueuedKinds(dlg), (std::vector<int>{SYNC_UPLOAD_PURCHASE_ORDERS, SYNC_UPLOAD_BILLS, SYNC_OPEN_PO,
                                                SYNC_UPLOAD_BILL_PAYMENTS, SYNC_UNPAID_BILLS}));

  // Deposits depend on received payments, which are not pending here, so the
  // pending invoices are not looked at.
  Put<CSalesRecord>(app_->m_salesTable, 5, SALES_STATUS, DOC_LOCAL);
  Put<CPaymentDepositRecord>(app_->m_paymentDepositTable, 6, 4, DOC_LOCAL);
  CDownloadProgressDlg deposits;
  UploadPendingPaymentsToDeposit(*app_, &deposits);
  EXPECT_EQ(QueuedKinds(deposits), (std::vector<int>{SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, SYNC_UNDEPOSITED_PAYMENTS}));
}

TEST_F(UploadChainTest, ReaderLoadsEveryRowOfTheValue) {
  Put<CBillRecord>(app_->m_billTable, 1, 0x6d, DOC_LOCAL);
  Put<CBillRecord>(app_->m_billTable, 2, 0x6d, DOC_SENT);
  Put<CBillRecord>(app_->m_billTable, 3, 0x6d, DOC_LOCAL);
  std::vector<CBillRecord> bills;
  CCeDBProp waiting(0x6d, CEVT_I2);
  waiting.SetShort(DOC_LOCAL);
  EXPECT_EQ(LoadDocumentsByField(app_->m_billTable, bills, waiting), 2);
  ASSERT_EQ(bills.size(), 2u);
  EXPECT_EQ(bills[0].GetShortValue(0x6d), DOC_LOCAL);
  CCeDBProp partial(0x6d, CEVT_I2);
  partial.SetShort(DOC_PARTIAL_SENT);
  EXPECT_EQ(LoadDocumentsByField(app_->m_billTable, bills, partial), 0);
  EXPECT_TRUE(bills.empty());
}

TEST_F(UploadChainTest, SentCheckNeedsTheServersNumber) {
  EXPECT_FALSE(HasSentInvoices(*app_));
  Put<CSalesRecord>(app_->m_salesTable, 1, SALES_STATUS, DOC_SENT, 0x71, u"");
  EXPECT_FALSE(HasSentInvoices(*app_));
  Put<CSalesRecord>(app_->m_salesTable, 2, SALES_STATUS, DOC_LOCAL, 0x71, u"R-7");
  EXPECT_FALSE(HasSentInvoices(*app_));
  Put<CSalesRecord>(app_->m_salesTable, 3, SALES_STATUS, DOC_SENT, 0x71, u"R-8");
  EXPECT_TRUE(HasSentInvoices(*app_));
}

TEST_F(UploadChainTest, FullRunQueuesUploadsThenMissingLists) {
  app_->m_bActiveSyncUpload = FALSE;
  app_->m_bActiveSyncDownload = FALSE;
  CDownloadProgressDlg off;
  QueueFullSync(*app_, off);
  EXPECT_FALSE(off.HasItems());

  app_->m_bActiveSyncUpload = TRUE;
  app_->m_bActiveSyncDownload = TRUE;
  Put<CBillRecord>(app_->m_billTable, 1, 0x6d, DOC_LOCAL);
  Put<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, 2, 0x6b, DOC_LOCAL);
  CDownloadProgressDlg dlg;
  QueueFullSync(*app_, dlg);
  EXPECT_EQ(QueuedKinds(dlg),
            (std::vector<int>{SYNC_UPLOAD_PURCHASE_ORDERS, SYNC_UPLOAD_BILLS, SYNC_OPEN_PO, SYNC_ITEMS,
                              SYNC_VENDOR_LISTS, SYNC_CUSTOMERS, SYNC_STAFF, SYNC_PAYROLL_ITEMS, SYNC_ACCOUNTS}));
}

}  // namespace
