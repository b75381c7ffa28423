// Bills and bill payments against the stand-in server: an uploaded bill is
// unpaid on the server until its uploaded payments cover it, is listed (and
// kept on the handheld) with what is still open, and leaves once paid; a bill without a
// vendor and a payment of a bill the server does not hold are refused.
#include "sync_test_fixture.h"

#include "app/server_commands.h"
#include "server/upload_documents.h"
#include "store/answer_wait.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

namespace {

// From here on the object store's files may grow only a little, as on a
// nearly full device; the old limit comes back at the end of the scope.
class CNearlyFullDisk {
 public:
  explicit CNearlyFullDisk(uintmax_t room) {
    uintmax_t largest = 0;
    for (const char* suffix : {"", "-wal"}) {
      std::error_code missing;
      const uintmax_t size = std::filesystem::file_size(wince::ObjectStorePath() + suffix, missing);
      if (!missing) largest = std::max(largest, size);
    }
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = m_old;
    limit.rlim_cur = largest + room;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~CNearlyFullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    signal(SIGXFSZ, m_oldSignal);
  }
  CNearlyFullDisk(const CNearlyFullDisk&) = delete;
  CNearlyFullDisk& operator=(const CNearlyFullDisk&) = delete;

 private:
  struct rlimit m_old = {};
  sighandler_t m_oldSignal = SIG_DFL;
};

class BillSyncTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  void PutBill(short id, LPCTSTR vendor, double amount) {
    CBillRecord bill;
    bill.SetShortById(BILL_PDAID, id);
    bill.SetShortById(BILL_STATUS, DOC_LOCAL);
    bill.SetStringById(BILL_VENDOR, vendor);
    bill.SetStringById(BILL_REF_NO, u"INV-77");
    bill.SetDoubleById(BILL_AMOUNT, amount);
    CLineItemRecord item;
    item.SetStringById(LINE_CODE, u"BAG-PAPER");
    item.SetShortById(LINE_QUANTITY, 10);
    item.SetDoubleById(LINE_PRICE, 6.0);
    item.m_bValid = TRUE;
    bill.m_items.Add(item);
    CLineItemRecord expense;
    expense.SetStringById(LINE_CODE, u"Rent");
    expense.SetDoubleById(LINE_PRICE, 40.0);
    expense.m_bValid = TRUE;
    bill.m_expenses.Add(expense);
    bill.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
  void PutPayment(short id, short billId, double amount) {
    CBillPaymentRecord payment;
    payment.SetShortById(BILLPAY_PDAID, id);
    payment.SetShortById(BILLPAY_STATUS, DOC_LOCAL);
    payment.SetShortById(BILLPAY_BILL_LOCAL_ID, billId);
    payment.SetDoubleById(BILLPAY_AMOUNT, amount);
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_billPaymentTable.AddRecord(&payment));
  }
  CBillRecord Bill(short id) {
    CBillRecord bill;
    if (!app_->m_billTable.FindByShort(&bill, BILL_PDAID, id, TRUE)) bill.ClearValues();
    return bill;
  }
  // The server id has no sort order: a walk over the table.
  CBillRecord BillByTxnId(const CString& txnId) {
    CBillRecord bill;
    for (int j = 0; j < app_->m_billTable.HasRows(); ++j) {
      app_->m_billTable.Open(0);
      app_->m_billTable.GetDatabase().SeekToIndex(j);
      if (app_->m_billTable.ReadCurrent(&bill) && bill.GetStringValue(BILL_TXN_ID) == txnId) return bill;
    }
    bill.ClearValues();
    return bill;
  }
};

TEST_F(BillSyncTest, UploadedBillStaysUnpaidForWhatIsOpenUntilItsPaymentsCoverIt) {
  PutBill(5, u"Northfield Paper Supply", 100.0);
  ASSERT_EQ(UploadPendingBills(*app_, nullptr), 1);
  const CString txnId = Bill(5).GetStringValue(BILL_TXN_ID);
  ASSERT_EQ(Str(txnId).rfind(u"TX-", 0), 0u);

  PutPayment(6, 5, 40.0);
  ASSERT_EQ(UploadPendingBillPayments(*app_, nullptr), 1);
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 0);  // sent payments leave the table
  // Still unpaid on the server, for what the sent payment left open.
  ASSERT_TRUE(Bill(5).m_bValid);
  EXPECT_DOUBLE_EQ(Bill(5).GetDoubleValue(BILL_AMOUNT), 60.0);
  ASSERT_EQ(Bill(5).m_items.GetSize(), 1);

  // Downloaded afresh, the bill comes with what is open and with its lines.
  app_->m_billTable.DeleteWhereShort(BILL_PDAID, 5);
  ASSERT_EQ(SyncDownloadUnpaidBills(*app_, nullptr), 1);
  CBillRecord unpaid = BillByTxnId(txnId);
  ASSERT_TRUE(unpaid.m_bValid);
  EXPECT_DOUBLE_EQ(unpaid.GetDoubleValue(BILL_AMOUNT), 60.0);
  EXPECT_EQ(unpaid.GetShortValue(BILL_STATUS), DOC_SENT);
  ASSERT_EQ(unpaid.m_items.GetSize(), 1);
  EXPECT_EQ(unpaid.m_items[0].GetShortValue(LINE_QUANTITY), 10);
  ASSERT_EQ(unpaid.m_expenses.GetSize(), 1);
  EXPECT_EQ(Str(unpaid.m_expenses[0].GetStringValue(LINE_CODE)), u"Rent");

  PutPayment(7, unpaid.GetShortValue(BILL_PDAID), 60.0);
  ASSERT_EQ(UploadPendingBillPayments(*app_, nullptr), 1);
  EXPECT_FALSE(BillByTxnId(txnId).m_bValid);  // paid: no longer unpaid, so gone
  EXPECT_TRUE(BillByTxnId(u"BL-T1").m_bValid);  // the demo company's own bill stays
}

// The server took the payment and its bill could not take it in, the disk
// full: none of the answer is kept, the run fails saying so, and the
// payment waits for its answer, counted against its bill as before. The
// next run sends it again; the server holds it once and the bill takes it.
TEST_F(BillSyncTest, ABillThatCannotTakeItsPaymentInLeavesThePaymentWaiting) {
  PutBill(5, u"Northfield Paper Supply", 100.0);
  ASSERT_EQ(UploadPendingBills(*app_, nullptr), 1);
  // Long lines on the handheld's copy, in the store's write-ahead file:
  // the disk fills as the bill is written again.
  CBillRecord bill = Bill(5);
  for (int i = 0; i < 600; ++i) {
    CLineItemRecord line = bill.m_expenses[0];
    line.SetStringById(LINE_DES, CString(std::u16string(1000, u'x').c_str()));
    bill.m_expenses.Add(line);
  }
  ASSERT_TRUE(app_->m_billTable.SaveRecord(&bill));
  ASSERT_EQ(Bill(5).m_expenses.GetSize(), 601);
  PutPayment(6, 5, 40.0);
  {
    CRecordingProgressDlg dlg;
    RunSyncJob(*app_, SYNC_UPLOAD_BILL_PAYMENTS, &dlg, 0, 0, nullptr);
    CNearlyFullDisk full(256 * 1024);
    EXPECT_EQ(dlg.Run(), 0);
    EXPECT_TRUE(dlg.Saw(u"Upload PayBill: the paid bill could not be stored (There is not enough space on the "
                        u"disk.); the server's answer comes again on the next run"));
  }
  TakeBoxes();
  EXPECT_EQ(Stored(CMD_UPLOAD_BILL_PAYMENT), 1);
  EXPECT_EQ(ShownDocumentStatus(app_->m_billPaymentTable, 6, DOC_LOCAL), DOC_ANSWER_LOST);
  EXPECT_DOUBLE_EQ(Bill(5).GetDoubleValue(BILL_AMOUNT), 100.0);

  EXPECT_EQ(UploadPendingBillPayments(*app_, nullptr), 1);
  EXPECT_EQ(Stored(CMD_UPLOAD_BILL_PAYMENT), 1);
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 0);
  EXPECT_DOUBLE_EQ(Bill(5).GetDoubleValue(BILL_AMOUNT), 60.0);
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

TEST_F(BillSyncTest, BillWithoutVendorAndPaymentOfAnUnknownBillAreRefused) {
  PutBill(5, u"", 10.0);
  UploadPendingBills(*app_, nullptr);
  CBillRecord refused = Bill(5);
  EXPECT_EQ(refused.GetShortValue(BILL_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_NE(Str(refused.GetStringValue(BILL_ERROR)).find(u"no vendor"), std::u16string::npos);

  CBillRecord foreign;
  foreign.SetShortById(BILL_PDAID, 8);
  foreign.SetShortById(BILL_STATUS, DOC_SENT);
  foreign.SetStringById(BILL_TXN_ID, u"TX-NONE");
  foreign.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&foreign));
  PutPayment(9, 8, 5.0);
  RunSyncJob(*app_, SYNC_UPLOAD_BILL_PAYMENTS, nullptr, 0, 0, nullptr);
  CBillPaymentRecord payment;
  ASSERT_TRUE(app_->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, 9, TRUE));
  EXPECT_EQ(payment.GetShortValue(BILLPAY_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_NE(Str(payment.GetStringValue(BILLPAY_ERROR)).find(u"TX-NONE"), std::u16string::npos);
}

}  // namespace
