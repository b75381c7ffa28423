// A shop's whole day on one handheld, then one "Synchronize with server"
// run: every document reaches the server once with the amounts it was
// taken at, each is shown sent with its server id, a second run sends
// nothing again, and the next morning's downloads bring back what is still
// open, each document once, at the server's balance.
#include "shop_day_fixture.h"

namespace {

using RoadsDay8Test = ShopDayTest;

TEST_F(RoadsDay8Test, TheDayGoesUpOnceAndASecondRunSendsNothing) {
  const std::vector<Waiting> day = TakeTheDay(false);
  ASSERT_TRUE(FullRun());
  ExpectTheDayOnTheServer(day);

  const int sent = UploadRequests();
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(UploadRequests(), sent);
}

// The program ended and started again between each two steps of the day:
// the run sends the same documents, once each.
TEST_F(RoadsDay8Test, ARestartBetweenEachStepLeavesTheSameDayOnTheServer) {
  const std::vector<Waiting> day = TakeTheDay(true);
  ASSERT_TRUE(FullRun());
  ExpectTheDayOnTheServer(day);
}

// The run loses the answer to a document in the middle of the day's
// chains (an invoice payments name, the payment a deposit names, the bill
// a payment names, the order the bills receive), or the server refuses
// it this time: the next run settles it, by sending it again, the
// documents that name it follow, and the server ends with the same day,
// once each.
struct FirstRunReply {
  int command;
  int request;        // which of the command's requests gets the reply
  const char* reply;  // the server's reply script entry
};
constexpr const char* kCut = R"({"cutAfterBytes": 150})";
constexpr const char* kRefused = R"({"error1": true, "errorCode1": 12, "status1": "The back end is busy"})";
class RoadsDay8FirstRunTest : public ShopDayTest, public testing::WithParamInterface<FirstRunReply> {};

TEST_P(RoadsDay8FirstRunTest, ADocumentNotSettledInTheMiddleOfTheDayGoesOnceWithThoseNamingIt) {
  const std::vector<Waiting> day = TakeTheDay(false);
  std::string replies;
  for (int i = 1; i < GetParam().request; ++i) replies += "{}, ";
  server_->Script("{\"" + std::to_string(GetParam().command) + "\": [" + replies + GetParam().reply + "]}");
  FullRun(true);
  server_->Script("{}");
  ASSERT_TRUE(FullRun());
  ExpectTheDayOnTheServer(day);
  const int sent = UploadRequests();
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(UploadRequests(), sent);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, RoadsDay8FirstRunTest,
    testing::Values(FirstRunReply{CMD_UPLOAD_INVOICE, 1, kCut}, FirstRunReply{CMD_UPLOAD_RECEIVED_PAYMENT, 2, kCut},
                    FirstRunReply{CMD_UPLOAD_BILL, 1, kCut}, FirstRunReply{CMD_UPLOAD_PURCHASE_ORDER, 1, kCut},
                    FirstRunReply{CMD_UPLOAD_PAYMENT_TO_DEPOSIT, 3, kCut}, FirstRunReply{CMD_UPLOAD_INVOICE, 1, kRefused},
                    FirstRunReply{CMD_UPLOAD_RECEIVED_PAYMENT, 1, kRefused}, FirstRunReply{CMD_UPLOAD_BILL, 1, kRefused},
                    FirstRunReply{CMD_UPLOAD_PURCHASE_ORDER, 1, kRefused}));

// The next morning the downloads bring back what is still open, each
// document once at the server's balance; documents made from the
// downloaded copies go up once and the next download shows what they left.
// With the parameter the program ends and starts again between each two
// steps of the morning.
class RoadsDay8MorningTest : public ShopDayTest, public testing::WithParamInterface<bool> {};

TEST_P(RoadsDay8MorningTest, TheNextMorningListsWhatIsOpenOnceAndItsPaymentsSettleIt) {
  const bool restart = GetParam();
  TakeTheDay(false);
  const short hours = TakeTimeRecord();
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(UploadFinishedTimeRecords(*app_), 0);
  EXPECT_EQ(Requests(CMD_UPLOAD_TIME_RECORD), 1);
  CTimeTrackingRecord record;
  ASSERT_TRUE(app_->m_timeTrackingTable.FindByShort(&record, TIME_ID, hours, TRUE));
  EXPECT_TRUE(record.GetBoolValue(TIME_UPLOADED));
  const CString hoursTxnId = record.GetStringValue(TIME_TXN_ID);
  ASSERT_FALSE(hoursTxnId.IsEmpty());
  if (restart) Restart();
  DownloadOpenDocuments();
  ASSERT_TRUE(FullRun());
  if (restart) Restart();

  const auto amount = [&](int kind, const CString& txnId, WORD prop) {
    CRecord found(*FindDocumentUpload(kind)->table(*app_).GetLayout());
    return RowsByTxnId(kind, txnId, &found) == 1 ? std::lround(found.GetDoubleValue(prop) * 100) : -1L;
  };
  // The demo company's open documents, each once at its full amount.
  EXPECT_EQ(amount(SYNC_UPLOAD_ALL_INVOICES, u"IN-T1", SALES_BALANCE), 12050);
  EXPECT_EQ(amount(SYNC_UPLOAD_BILLS, u"BL-T1", BILL_AMOUNT), 4560);
  EXPECT_EQ(amount(SYNC_UPLOAD_RECEIVED_PAYMENTS, u"RP-T1", PAYMENT_AMOUNT), 4800);
  EXPECT_EQ(amount(SYNC_UPLOAD_PURCHASE_ORDERS, u"PO-T1", PO_TOTAL), 4200);
  EXPECT_EQ(RowsByTxnId(SYNC_UPLOAD_ESTIMATES, u"ES-T1"), 1);
  // The time sheet: the demo company's entry and the day's record, whose
  // server copy took its place, once each.
  const std::map<std::u16string, int> sheet = RowsByText(app_->m_timeTrackingTable, TIME_TXN_ID);
  EXPECT_EQ(sheet, (std::map<std::u16string, int>{{u"TS-T1", 1}, {Str(hoursTxnId), 1}}));
  // Each of the day's documents once, whether it came back or stayed.
  for (int kind : {SYNC_UPLOAD_ALL_INVOICES, SYNC_UPLOAD_ESTIMATES, SYNC_UPLOAD_RECEIVED_PAYMENTS,
                   SYNC_UPLOAD_PURCHASE_ORDERS, SYNC_UPLOAD_BILLS}) {
    const DocumentUpload& upload = *FindDocumentUpload(kind);
    for (const auto& [txnId, count] : RowsByText(upload.table(*app_), upload.txnIdProp))
      EXPECT_EQ(count, 1) << upload.command << " " << wince::ToUtf8(txnId);
  }

  // From the downloaded copies: part of the invoice paid, the payment
  // deposited, the bill paid, the order received into a bill.
  const short invoice = LocalIdOf(SYNC_UPLOAD_ALL_INVOICES, u"IN-T1");
  const short payment = LocalIdOf(SYNC_UPLOAD_RECEIVED_PAYMENTS, u"RP-T1");
  const short bill = LocalIdOf(SYNC_UPLOAD_BILLS, u"BL-T1");
  const short order = LocalIdOf(SYNC_UPLOAD_PURCHASE_ORDERS, u"PO-T1");
  const int sent = UploadRequests();
  TakePayment(kBakery, 20.50, invoice, u"IN-T1");
  if (restart) Restart();
  Deposit(payment, kFlowers, 48.00, u"Morning deposit", u"RP-T1");
  if (restart) Restart();
  PayBill(u"Coastal Fresh Produce", 45.60, bill, u"BL-T1");
  if (restart) Restart();
  TakeBill(kPaper, Line(u"BAG-PAPER", 700, 0.06, u"NON"), order, u"PO-T1");
  if (restart) Restart();
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(UploadRequests(), sent + 4);
  // Each once more on the server than the day left there.
  for (const auto& [command, count] : {std::pair{CMD_UPLOAD_RECEIVED_PAYMENT, 5}, std::pair{CMD_UPLOAD_PAYMENT_TO_DEPOSIT, 4},
                                       std::pair{CMD_UPLOAD_BILL_PAYMENT, 3}, std::pair{CMD_UPLOAD_BILL, 3}})
    EXPECT_EQ(Stored(command), count) << command;
  EXPECT_EQ(amount(SYNC_UPLOAD_ALL_INVOICES, u"IN-T1", SALES_BALANCE), 10000);
  EXPECT_EQ(RowsByTxnId(SYNC_UPLOAD_BILLS, u"BL-T1"), 0);
  EXPECT_EQ(RowsByTxnId(SYNC_UPLOAD_RECEIVED_PAYMENTS, u"RP-T1"), 0);
  EXPECT_EQ(RowsByTxnId(SYNC_UPLOAD_PURCHASE_ORDERS, u"PO-T1"), 0);
}

INSTANTIATE_TEST_SUITE_P(RestartOrNot, RoadsDay8MorningTest, testing::Bool());

// A second handheld of the shop settles what the first left open (the
// invoice from the estimate, the second bill, the undeposited payment);
// the first one's next run sends nothing again and its lists drop them.
TEST_F(RoadsDay8Test, WhatASecondHandheldSettlesLeavesTheFirstOnesLists) {
  const std::vector<Waiting> day = TakeTheDay(false);
  ASSERT_TRUE(FullRun());
  const auto txnId = [&](const Waiting& w) { return Held(w)->GetStringValue(FindDocumentUpload(w.kind)->txnIdProp); };
  const Waiting invoice = day[8], payment = day[6], bill = day[14];
  ASSERT_EQ(FindDocumentUpload(invoice.kind)->command, CMD_UPLOAD_INVOICE);
  ASSERT_EQ(FindDocumentUpload(payment.kind)->command, CMD_UPLOAD_RECEIVED_PAYMENT);
  ASSERT_EQ(FindDocumentUpload(bill.kind)->command, CMD_UPLOAD_BILL);
  const CString invoiceTxn = txnId(invoice), paymentTxn = txnId(payment), billTxn = txnId(bill);
  const int sentByFirst = UploadRequests();

  UseHandheld(1);
  ASSERT_TRUE(FullRun());
  CSalesRecord openInvoice;
  ASSERT_EQ(RowsByTxnId(SYNC_UPLOAD_ALL_INVOICES, invoiceTxn, &openInvoice), 1);
  EXPECT_EQ(std::lround(openInvoice.GetDoubleValue(SALES_BALANCE) * 100), 5160);
  CBillRecord openBill;
  ASSERT_EQ(RowsByTxnId(SYNC_UPLOAD_BILLS, billTxn, &openBill), 1);
  EXPECT_EQ(std::lround(openBill.GetDoubleValue(BILL_AMOUNT) * 100), 3600);
  TakePayment(kTeaRooms, 51.60, LocalIdOf(SYNC_UPLOAD_ALL_INVOICES, invoiceTxn), invoiceTxn);
  Deposit(LocalIdOf(SYNC_UPLOAD_RECEIVED_PAYMENTS, paymentTxn), kFlowers, 2.15, u"Second till", paymentTxn);
  PayBill(kPaper, 36.00, LocalIdOf(SYNC_UPLOAD_BILLS, billTxn), billTxn);
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(UploadRequests(), sentByFirst + 3);

  UseHandheld(0);
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(UploadRequests(), sentByFirst + 3);
  for (const Waiting& w : {invoice, payment, bill}) EXPECT_FALSE(Held(w)->m_bValid) << w.kind;
  EXPECT_EQ(ServerCents(CMD_UPLOAD_RECEIVED_PAYMENT, "Amount"), (std::vector<long>{215, 903, 1000, 1741, 5160}));
  EXPECT_EQ(ServerCents(CMD_UPLOAD_PAYMENT_TO_DEPOSIT, "Amount"), (std::vector<long>{215, 903, 1000, 1741}));
  EXPECT_EQ(ServerCents(CMD_UPLOAD_BILL_PAYMENT, "Amount"), (std::vector<long>{1000, 1400, 3600}));
}

}  // namespace
