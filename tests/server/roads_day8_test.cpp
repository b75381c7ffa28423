// A shop's whole day on one handheld, then one "Synchronize with server"
// run: every document reaches the server once with the amounts it was
// taken at, each is shown sent with its server id, a second run sends
// nothing again, and the next morning's downloads bring back what is still
// open, each document once, at the server's balance.
#include "shop_day_fixture.h"

namespace {

constexpr LPCTSTR kBakery = u"Beacon Bakery";
constexpr LPCTSTR kFlowers = u"Pippa's Flower Cart";
constexpr LPCTSTR kTeaRooms = u"Greystone Tea Rooms";
constexpr LPCTSTR kPaper = u"Northfield Paper Supply";

class RoadsDay8Test : public ShopDayTest {
 protected:
  // The day, in the order the shop took it; with `restart` the program
  // ends and starts again between each two steps.
  std::vector<Waiting> TakeTheDay(bool restart) {
    std::vector<Waiting> day;
    const auto step = [&](int kind, short id, bool stays = false) {
      day.push_back({kind, id});
      if (stays) stays_.insert(id);
      if (restart) Restart();
    };
    // 3 mugs: 25.50 + 1.91 tax, 10.00 paid at the counter.
    const short first = TakeInvoice(kBakery, Line(u"MUG-BLU", 3, 8.50));
    step(SYNC_UPLOAD_ALL_INVOICES, first);
    step(SYNC_UPLOAD_RECEIVED_PAYMENTS, TakePayment(kBakery, 10.00, first));
    // 2 teas: 8.40 + 0.63.
    const short second = TakeInvoice(kBakery, Line(u"TEA-EB", 2, 4.20));
    step(SYNC_UPLOAD_ALL_INVOICES, second);
    // One payment of 26.44 split over the rest of both.
    const short rest = TakePayment(kBakery, 17.41, first);
    step(SYNC_UPLOAD_RECEIVED_PAYMENTS, rest);
    const short other = TakePayment(kBakery, 9.03, second);
    step(SYNC_UPLOAD_RECEIVED_PAYMENTS, other);
    // A cash sale of gift wrapping, 2.00 + 0.15, paid at once.
    const short cash = TakeInvoice(kFlowers, Line(u"GIFTWRAP", 1, 2.00));
    step(SYNC_UPLOAD_ALL_INVOICES, cash);
    const short cashPaid = TakePayment(kFlowers, 2.15, cash);
    step(SYNC_UPLOAD_RECEIVED_PAYMENTS, cashPaid, true);
    // Two hampers estimated at 48.00 + 3.60, then invoiced as estimated.
    step(SYNC_UPLOAD_ESTIMATES, TakeSale<CEstimateRecord>(app_->m_estimateTable, kTeaRooms, Line(u"HAMPER-S", 2, 24.00)), true);
    step(SYNC_UPLOAD_ALL_INVOICES, TakeInvoice(kTeaRooms, Line(u"HAMPER-S", 2, 24.00)), true);
    // Two deposits; the cash sale's payment stays undeposited.
    step(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, Deposit(day[1].id, kBakery, 10.00, u"Noon deposit"));
    step(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, Deposit(rest, kBakery, 17.41, u"Noon deposit"));
    step(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, Deposit(other, kBakery, 9.03, u"Evening deposit"));
    // 1000 bags ordered at 0.06, received as 400 and 600 on two bills; the
    // first paid in two payments.
    const short order = TakeOrder(kPaper, Line(u"BAG-PAPER", 1000, 0.06, u"NON"));
    step(SYNC_UPLOAD_PURCHASE_ORDERS, order);
    const short bill = TakeBill(kPaper, Line(u"BAG-PAPER", 400, 0.06, u"NON"), order);
    step(SYNC_UPLOAD_BILLS, bill);
    step(SYNC_UPLOAD_BILLS, TakeBill(kPaper, Line(u"BAG-PAPER", 600, 0.06, u"NON"), order), true);
    step(SYNC_UPLOAD_BILL_PAYMENTS, PayBill(kPaper, 10.00, bill));
    step(SYNC_UPLOAD_BILL_PAYMENTS, PayBill(kPaper, 14.00, bill));
    step(SYNC_UPLOAD_CHECKS, TakeExpense<CCheckRecord>(app_->m_checkTable, u"Hollis Hardware Wholesale",
                                                       u"Harbour Savings Checking", 35.20), true);
    step(SYNC_UPLOAD_CARD_CHARGES, TakeExpense<CCardChargeRecord>(app_->m_cardChargeTable, u"Coastal Fresh Produce",
                                                                   u"Business Card", 18.75), true);
    transfer_ = NextId();
    PutIncoming(transfer_, DOC_LOCAL, 0, u"Shelf restock");
    if (restart) Restart();
    return day;
  }

  // What the server holds of the day, to the cent as it was taken.
  void ExpectTheDayOnTheServer(const std::vector<Waiting>& day) {
    // What is still open stays shown as sent with its server id; what the
    // day settled (paid invoices, deposited payments, the paid bill, the
    // received order) and the sent deposits and bill payments are gone.
    for (const Waiting& w : day) {
      const DocumentUpload& upload = *FindDocumentUpload(w.kind);
      SCOPED_TRACE(upload.command);
      const auto held = Held(w);
      if (stays_.count(w.id) == 0) {
        EXPECT_FALSE(held->m_bValid) << w.id;
        continue;
      }
      ASSERT_TRUE(held->m_bValid) << w.id;
      EXPECT_EQ(held->GetShortValue(upload.statusProp), DOC_SENT);
      EXPECT_FALSE(held->GetStringValue(upload.txnIdProp).IsEmpty());
    }
    for (const Waiting& w : day) {
      const int command = FindDocumentUpload(w.kind)->command;
      EXPECT_EQ(Stored(command), std::count_if(day.begin(), day.end(), [&](const Waiting& other) {
                  return FindDocumentUpload(other.kind)->command == command;
                })) << command;
    }
    // A move between locations goes as two adjustments.
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_INCOMING, transfer_), DOC_SENT);
    EXPECT_EQ(Requests(CMD_STOCK_ADJUSTMENT), 2);
    EXPECT_EQ(ServerCents(CMD_UPLOAD_INVOICE, "Totaltopay"), (std::vector<long>{2741, 903, 215, 5160}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_ESTIMATE, "Totaltopay"), (std::vector<long>{5160}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_RECEIVED_PAYMENT, "Amount"), (std::vector<long>{1000, 1741, 903, 215}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_PAYMENT_TO_DEPOSIT, "Amount"), (std::vector<long>{1000, 1741, 903}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_PURCHASE_ORDER, "Totaltopay"), (std::vector<long>{6000}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_BILL, "Amount"), (std::vector<long>{2400, 3600}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_BILL_PAYMENT, "Amount"), (std::vector<long>{1000, 1400}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_CHECK, "Totaltopay"), (std::vector<long>{3520}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_CARD_CHARGE, "Totaltopay"), (std::vector<long>{1875}));
  }

  short transfer_ = 0;
  std::set<short> stays_;
};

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

// The next morning the downloads bring back what is still open, each
// document once at the server's balance; documents made from the
// downloaded copies go up once and the next download shows what they left.
TEST_F(RoadsDay8Test, TheNextMorningListsWhatIsOpenOnceAndItsPaymentsSettleIt) {
  TakeTheDay(false);
  ASSERT_TRUE(FullRun());
  DownloadOpenDocuments();
  ASSERT_TRUE(FullRun());

  const auto rows = [&](int kind, const CString& txnId) {
    const DocumentUpload& upload = *FindDocumentUpload(kind);
    CRecord found(*upload.table(*app_).GetLayout());
    return RowsOf(upload.table(*app_), upload.txnIdProp, txnId, found);
  };
  const auto amount = [&](int kind, const CString& txnId, WORD prop) {
    const DocumentUpload& upload = *FindDocumentUpload(kind);
    CRecord found(*upload.table(*app_).GetLayout());
    return RowsOf(upload.table(*app_), upload.txnIdProp, txnId, found) == 1
               ? std::lround(found.GetDoubleValue(prop) * 100)
               : -1L;
  };
  // The demo company's open documents, each once at its full amount.
  EXPECT_EQ(amount(SYNC_UPLOAD_ALL_INVOICES, u"IN-T1", SALES_BALANCE), 12050);
  EXPECT_EQ(amount(SYNC_UPLOAD_BILLS, u"BL-T1", BILL_AMOUNT), 4560);
  EXPECT_EQ(amount(SYNC_UPLOAD_RECEIVED_PAYMENTS, u"RP-T1", PAYMENT_AMOUNT), 4800);
  EXPECT_EQ(amount(SYNC_UPLOAD_PURCHASE_ORDERS, u"PO-T1", PO_TOTAL), 4200);
  EXPECT_EQ(rows(SYNC_UPLOAD_ESTIMATES, u"ES-T1"), 1);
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
  Deposit(payment, kFlowers, 48.00, u"Morning deposit", u"RP-T1");
  PayBill(u"Coastal Fresh Produce", 45.60, bill, u"BL-T1");
  TakeBill(kPaper, Line(u"BAG-PAPER", 700, 0.06, u"NON"), order, u"PO-T1");
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(UploadRequests(), sent + 4);
  // Each once more on the server than the day left there.
  for (const auto& [command, count] : {std::pair{CMD_UPLOAD_RECEIVED_PAYMENT, 5}, std::pair{CMD_UPLOAD_PAYMENT_TO_DEPOSIT, 4},
                                       std::pair{CMD_UPLOAD_BILL_PAYMENT, 3}, std::pair{CMD_UPLOAD_BILL, 3}})
    EXPECT_EQ(Stored(command), count) << command;
  EXPECT_EQ(amount(SYNC_UPLOAD_ALL_INVOICES, u"IN-T1", SALES_BALANCE), 10000);
  EXPECT_EQ(rows(SYNC_UPLOAD_BILLS, u"BL-T1"), 0);
  EXPECT_EQ(rows(SYNC_UPLOAD_RECEIVED_PAYMENTS, u"RP-T1"), 0);
  EXPECT_EQ(rows(SYNC_UPLOAD_PURCHASE_ORDERS, u"PO-T1"), 0);
}

}  // namespace
