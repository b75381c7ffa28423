// Odd values in the document downloads: an amount the server writes in a
// form that reads as no number, or as another number than it says, leaves
// its document out with a word in the sync log; one that reads whole comes
// down as the number it is. Nothing held before goes, nothing comes twice.
#include "sync_test_fixture.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using RoadsOddDocumentsTest = SyncTest;

// An amount as the server may write it, and the amount stored for it; a
// NaN amount: the document is left out.
struct AmountCase {
  const char* text;
  double stored;
};
const double kLeftOut = std::nan("");
const AmountCase kAmounts[] = {
    {"1e3", 1000.0},     {"-0.00", 0.0},     {"", 0.0},          {" 12.50 ", 12.5},
    {"1e15", 1e15},      {"abc", kLeftOut},  {"NaN", kLeftOut},  {"1e400", kLeftOut},
    {"12,50", kLeftOut}, {"3.5x", kLeftOut}, {"0x10", kLeftOut}, {"inf", kLeftOut},
};
constexpr int kAmountCount = static_cast<int>(std::size(kAmounts));

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Pair(const std::string& name, const std::string& value) {
  return "[" + Quoted(name) + ", " + Quoted(value) + "]";
}
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
std::u16string Key(const char* prefix, int i) {
  return Wide(prefix) + std::u16string(1, static_cast<char16_t>(u'A' + i));
}
std::string KeyUtf8(const char* prefix, int i) { return std::string(prefix) + static_cast<char>('A' + i); }

// The rows of the table whose key is given, read with their lines.
template <class TRecord>
std::vector<TRecord> RowsOf(CTable& table, WORD keyProp, const std::u16string& key) {
  std::vector<TRecord> rows;
  for (int j = 0; j < static_cast<int>(table.HasRows()); ++j) {
    TRecord row;
    table.Open(0);
    table.GetDatabase().SeekToIndex(j);
    if (table.ReadCurrent(&row) && test_support::Str(row.GetStringValue(keyProp)) == key) rows.push_back(row);
  }
  return rows;
}

int LeftOutCount() {
  int n = 0;
  for (const AmountCase& c : kAmounts) n += std::isnan(c.stored) ? 1 : 0;
  return n;
}

// The sync log's word on the entries left out, naming the first.
std::u16string LeftOutText(int n, const std::u16string& first) {
  return u"Values that did not fit: held at a field's limit 0, left out " + Wide(std::to_string(n)) + u"; the first: " +
         first;
}

int FirstLeftOut() {
  for (int i = 0; i < kAmountCount; ++i)
    if (std::isnan(kAmounts[i].stored)) return i;
  return -1;
}

TEST_F(RoadsOddDocumentsTest, AnUndepositedPaymentsAmountIsItsNumberOrItStaysOut) {
  StartServer();
  std::string entries;
  for (int i = 0; i < kAmountCount; ++i)
    entries += std::string(i ? ", " : "") + "[" + Pair("TxnID", KeyUtf8("RP-", i)) + ", " +
               Pair("CustomerID", "Beacon Bakery") + ", " + Pair("Amount", kAmounts[i].text) + "]";
  server_->Script(R"({"172": {"confsPara1": [)" + entries + "]}}");
  CRecordingProgressDlg dlg;
  SyncDownloadUndepositedPayments(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  TakeBoxes();
  EXPECT_EQ(dlg.texts.back(), LeftOutText(LeftOutCount(), u"payment [" + Key("RP-", FirstLeftOut()) + u"]"));
  for (int i = 0; i < kAmountCount; ++i) {
    SCOPED_TRACE(kAmounts[i].text);
    const auto rows = RowsOf<CReceivePaymentRecord>(app_->m_receivePaymentTable, PAYMENT_TXN_ID, Key("RP-", i));
    if (std::isnan(kAmounts[i].stored)) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetDoubleValue(PAYMENT_AMOUNT), kAmounts[i].stored);
    EXPECT_FALSE(std::signbit(rows[0].GetDoubleValue(PAYMENT_AMOUNT)));
  }
}

TEST_F(RoadsOddDocumentsTest, AnOpenInvoicesAmountsAreTheirNumbersOrItStaysOut) {
  StartServer();
  std::string numbers, details;
  for (int i = 0; i < kAmountCount; ++i) {
    numbers += std::string(i ? ", " : "") + Quoted(KeyUtf8("INV-", i));
    // The header's total and its one line's amount carry the same text.
    details += std::string(i ? ", " : "") + R"({"confPara1": [)" + Pair("OrderID", KeyUtf8("INV-", i)) + ", " +
               Pair("CustomerID", "Beacon Bakery") + ", " + Pair("Totaltopay", kAmounts[i].text) +
               R"(], "confsPara1": [[)" + Pair("ProductID", "MUG-BLU") + ", " + Pair("Quantity", "1") + ", " +
               Pair("UnitPrice", kAmounts[i].text) + "]]}";
  }
  server_->Script(R"({"171": {"idlist": [)" + numbers + R"(]}, "141": [)" + details + "]}");
  CRecordingProgressDlg dlg;
  SyncDownloadOpenInvoices(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  TakeBoxes();
  EXPECT_EQ(dlg.texts.back(), LeftOutText(LeftOutCount(), u"Invoice [" + Key("INV-", FirstLeftOut()) + u"]"));
  for (int i = 0; i < kAmountCount; ++i) {
    SCOPED_TRACE(kAmounts[i].text);
    CSalesRecord invoice;
    const bool held = app_->m_salesTable.FindByString(&invoice, SALES_REF_ID, Key("INV-", i).c_str(), TRUE);
    if (std::isnan(kAmounts[i].stored)) {
      EXPECT_FALSE(held);
      continue;
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(invoice.GetDoubleValue(SALES_TOTAL_TO_PAY), kAmounts[i].stored);
    ASSERT_EQ(invoice.m_items.GetSize(), 1);
    EXPECT_EQ(invoice.m_items[0].GetDoubleValue(LINE_PRICE), kAmounts[i].stored);
  }
}

// An entry without the id its document is known by, or whose detail comes
// under another, could never be matched again and would come once more on
// every run: it stays out with a word. A number listed twice comes once.
TEST_F(RoadsOddDocumentsTest, AnOpenInvoiceWithoutItsNumberComesNeverTwice) {
  StartServer();
  const std::string detailA = R"({"confPara1": [)" + Pair("OrderID", "INV-A") + ", " +
                              Pair("CustomerID", "Beacon Bakery") + ", " + Pair("TxnID", "T-A") +
                              R"(], "confsPara1": [[)" + Pair("ProductID", "MUG-BLU") + ", " + Pair("Quantity", "2") +
                              "]]}";
  const std::string detailB = R"({"confPara1": [)" + Pair("OrderID", "INV-Z") + ", " + Pair("TxnID", "T-B") + "]}";
  // In turn: INV-A, INV-B (under another number), INV-A again.
  const std::string script = R"({"171": {"idlist": ["INV-A", "", "INV-B", "INV-A"]}, "141": [)" + detailA + ", " +
                             detailB + ", " + detailA + "]}";
  for (const std::string& run : {script, script + " "}) {
    SCOPED_TRACE(run.size());
    server_->Script(run);
    CRecordingProgressDlg dlg;
    SyncDownloadOpenInvoices(*app_, &dlg);
    EXPECT_EQ(dlg.Run(), 1);
    TakeBoxes();
    EXPECT_EQ(dlg.texts.back(), LeftOutText(2, u"entry 2 of the open Invoice list, which has no number"));
    EXPECT_TRUE(dlg.Saw(u"Cannot download Invoice [INV-B]"));
    const auto held = RowsOf<CSalesRecord>(app_->m_salesTable, SALES_REF_ID, u"INV-A");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].m_items.GetSize(), 1);
    EXPECT_EQ(app_->m_salesTable.HasRows(), 1);
  }
}

// The same for the documents a list carries: an unpaid bill without its
// TxnID, or whose detail is another's, stays out; one whose listed amount
// cannot be read keeps the copy held here as it was.
TEST_F(RoadsOddDocumentsTest, AnUnpaidBillWithoutItsIdComesNeverTwiceAndAHeldOneStays) {
  StartServer();
  CBillRecord kept;
  kept.SetShortById(BILL_PDAID, 501);
  kept.SetShortById(BILL_STATUS, DOC_SENT);
  kept.SetStringById(BILL_TXN_ID, u"BL-B");
  kept.SetDoubleById(BILL_AMOUNT, 30.0);
  kept.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&kept));
  const auto entry = [](const std::string& txnId, const std::string& amount) {
    return "[" + Pair("VenderName", "Coastal Fresh Produce") + ", " + Pair("Amount", amount) + ", " +
           Pair("TxnID", txnId) + "]";
  };
  const std::string list = R"({"confsPara1": [)" + entry("BL-A", "45.60") + ", " + entry("", "10.00") + ", " +
                           entry("BL-B", "12,50") + ", " + entry("BL-C", "5.00") + ", " + entry("BL-A", "45.60") + "]}";
  const std::string detailA = R"({"confPara1": [)" + Pair("TxnID", "BL-A") + ", " + Pair("Amount", "45.60") +
                              R"(], "confsPara1": [[)" + Pair("ProductID", "MUG-BLU") + ", " + Pair("Quantity", "1") +
                              "]]}";
  const std::string detailC = R"({"confPara1": [)" + Pair("TxnID", "BL-Q") + ", " + Pair("Amount", "5.00") + "]}";
  const std::string runs[] = {R"({"162": )" + list + R"(, "163": [)" + detailA + ", " + detailC + "]}",
                              R"({"162": )" + list + R"(, "163": [)" + detailC + "]}"};
  for (const std::string& run : runs) {
    SCOPED_TRACE(run.size());
    server_->Script(run);
    CRecordingProgressDlg dlg;
    SyncDownloadUnpaidBills(*app_, &dlg);
    EXPECT_EQ(dlg.Run(), 1);
    TakeBoxes();
    EXPECT_EQ(dlg.texts.back(), LeftOutText(3, u"entry 2 of the bill list, which has no TxnID"));
    const auto billA = RowsOf<CBillRecord>(app_->m_billTable, BILL_TXN_ID, u"BL-A");
    ASSERT_EQ(billA.size(), 1u);
    EXPECT_EQ(billA[0].m_items.GetSize(), 1);
    const auto billB = RowsOf<CBillRecord>(app_->m_billTable, BILL_TXN_ID, u"BL-B");
    ASSERT_EQ(billB.size(), 1u);
    EXPECT_EQ(billB[0].GetDoubleValue(BILL_AMOUNT), 30.0);
    EXPECT_EQ(app_->m_billTable.HasRows(), 2);
  }
}

TEST_F(RoadsOddDocumentsTest, AnUndepositedPaymentWithoutItsIdStaysOut) {
  StartServer();
  const std::string entries = "[" + Pair("TxnID", "") + ", " + Pair("Amount", "5.00") + "], [" + Pair("TxnID", "RP-A") +
                              ", " + Pair("Amount", "7.00") + "]";
  const std::string script = R"({"172": {"confsPara1": [)" + entries + "]}}";
  for (const std::string& run : {script, script + " "}) {
    server_->Script(run);
    CRecordingProgressDlg dlg;
    SyncDownloadUndepositedPayments(*app_, &dlg);
    EXPECT_EQ(dlg.Run(), 1);
    TakeBoxes();
    EXPECT_EQ(dlg.texts.back(), LeftOutText(1, u"entry 1 of the payment list, which has no TxnID"));
    EXPECT_EQ(RowsOf<CReceivePaymentRecord>(app_->m_receivePaymentTable, PAYMENT_TXN_ID, u"RP-A").size(), 1u);
    EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 1);
  }
}

// A date that names no day of the calendar would be shown on the screens
// as another day than the one stored: its document stays out with a word.
// No date at all is a document without one.
TEST_F(RoadsOddDocumentsTest, AnEstimateWhoseDateNamesNoDayStaysOut) {
  StartServer();
  const struct {
    const char* date;
    bool stored;
  } cases[] = {{"2026-12-01", true},  {"", true},
               {"2028-02-29", true},  {"2026-12-01T09:30:00", true},
               {"2026-13-45", false}, {"2026-02-29", false},
               {"2026-00-10", false}, {"abc", false}};
  std::string entries, details;
  int leftOut = 0;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    entries += std::string(i ? ", " : "") + "[" + Pair("TxnID", KeyUtf8("ES-", i)) + "]";
    details += std::string(i ? ", " : "") + R"({"confPara1": [)" + Pair("TxnID", KeyUtf8("ES-", i)) + ", " +
               Pair("CustomerID", "Greystone Tea Rooms") + ", " + Pair("Date", cases[i].date) + "]}";
    leftOut += cases[i].stored ? 0 : 1;
  }
  server_->Script(R"({"176": {"confsPara1": [)" + entries + R"(]}, "177": [)" + details + "]}");
  CRecordingProgressDlg dlg;
  SyncDownloadEstimates(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  TakeBoxes();
  EXPECT_EQ(dlg.texts.back(), LeftOutText(leftOut, u"estimate [ES-E]"));
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].date);
    const auto rows = RowsOf<CEstimateRecord>(app_->m_estimateTable, ESTIMATE_TXN_ID, Key("ES-", i));
    ASSERT_EQ(rows.size(), cases[i].stored ? 1u : 0u);
    if (rows.empty()) continue;
    EXPECT_EQ(test_support::Str(rows[0].GetStringValue(ESTIMATE_DATE)), Wide(cases[i].date));
  }
}

// A time record's day and duration are read by the time screens: one they
// would read as another stays out, and its local copy stays as it was.
TEST_F(RoadsOddDocumentsTest, ATimeRecordWhoseDayOrDurationReadsAsAnotherStaysOut) {
  StartServer();
  const struct {
    const char* date;
    const char* duration;
    bool stored;
  } cases[] = {{"2026-12-01", "25:59", true},
               {"2026-12-01", "25:61", false},
               {"2026-13-45", "01:00", false},
               {"2026-12-01", "1:075", false},
               {"2026-12-01", "", true}};
  CTimeTrackingRecord local;
  local.SetShortById(TIME_ID, 900);
  local.SetStringById(TIME_TXN_ID, u"TS-B");
  local.SetStringById(TIME_DURATION, u"01:00");
  local.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&local));
  std::string entries;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    entries += std::string(i ? ", " : "") + "[" + Pair("TxnID", KeyUtf8("TS-", i)) + ", " +
               Pair("Entity", "Ada Fenwick") + ", " + Pair("Date", cases[i].date) + ", " +
               Pair("Duration", cases[i].duration) + "]";
  server_->Script(R"({"151": {"confsPara1": [)" + entries + "]}}");
  // One window, so that each entry comes once.
  CSettingsStore::WriteString(u"download", u"TimeTrackingTo",
                              app_->DateTimeIsoText(app_->CurrentTime() - CTimeSpan(3600)));
  CRecordingProgressDlg dlg;
  SyncDownloadTimeSheets(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(dlg.texts.back(), LeftOutText(3, u"time record [TS-B]"));
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].duration);
    const auto rows = RowsOf<CTimeTrackingRecord>(app_->m_timeTrackingTable, TIME_TXN_ID, Key("TS-", i));
    ASSERT_EQ(rows.size(), cases[i].stored || i == 1 ? 1u : 0u);
    const std::u16string duration = cases[i].stored ? Wide(cases[i].duration) : u"01:00";
    if (rows.empty()) continue;
    EXPECT_EQ(test_support::Str(rows[0].GetStringValue(TIME_DURATION)), duration);
  }
}

// A time record without its id could never be told from itself: fetched
// again, as a window is after a stopped run, it would count twice. It stays
// out; the record beside it comes once however often its window comes.
TEST_F(RoadsOddDocumentsTest, ATimeRecordWithoutItsIdComesNeverTwice) {
  StartServer();
  server_->Script(R"({"151": {"confsPara1": [[)" + Pair("TxnID", "TS-1") + ", " + Pair("Entity", "Ada Fenwick") +
                  ", " + Pair("Duration", "01:00") + "], [" + Pair("TxnID", "") + ", " +
                  Pair("Entity", "Ada Fenwick") + ", " + Pair("Duration", "02:30") + "]]}}");
  const CString windowFrom = app_->DateTimeIsoText(app_->CurrentTime() - CTimeSpan(3600));
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    CSettingsStore::WriteString(u"download", u"TimeTrackingTo", windowFrom);
    CRecordingProgressDlg dlg;
    SyncDownloadTimeSheets(*app_, &dlg);
    EXPECT_EQ(dlg.Run(), 1);
    EXPECT_EQ(dlg.texts.back(), LeftOutText(1, u"time record []"));
    EXPECT_EQ(RowsOf<CTimeTrackingRecord>(app_->m_timeTrackingTable, TIME_TXN_ID, u"TS-1").size(), 1u);
    EXPECT_EQ(RowsOf<CTimeTrackingRecord>(app_->m_timeTrackingTable, TIME_TXN_ID, u"").size(), 0u);
  }
}

// A line's quantity is a whole number: one with a fraction, or beyond the
// field's range, leaves its order out; a negative one (a return) is kept
// as sent, and none at all counts one.
TEST_F(RoadsOddDocumentsTest, AnOpenOrdersLineQuantityIsWholeOrTheOrderStaysOut) {
  StartServer();
  const struct {
    const char* quantity;
    short stored;  // 0: the order is left out
  } cases[] = {{"-3", -3}, {"1e2", 100}, {"0", 1}, {"", 1}, {"2.5", 0}, {"40000", 0}, {"2 boxes", 0}};
  std::string numbers, details;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    numbers += std::string(i ? ", " : "") + Quoted(KeyUtf8("PO-", i));
    details += std::string(i ? ", " : "") + R"({"confPara1": [)" + Pair("PONo", KeyUtf8("PO-", i)) + ", " +
               Pair("VenderName", "Northfield Paper Supply") + R"(], "confsPara1": [[)" + Pair("ProductID", "MUG-BLU") +
               ", " + Pair("Quantity", cases[i].quantity) + "]]}";
  }
  server_->Script(R"({"155": {"idlist": [)" + numbers + R"(]}, "153": [)" + details + "]}");
  CRecordingProgressDlg dlg;
  SyncDownloadOpenPurchaseOrders(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  TakeBoxes();
  EXPECT_EQ(dlg.texts.back(), LeftOutText(3, u"PO [PO-E]"));
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].quantity);
    const auto rows = RowsOf<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, PO_NUMBER, Key("PO-", i));
    ASSERT_EQ(rows.size(), cases[i].stored != 0 ? 1u : 0u);
    if (rows.empty()) continue;
    ASSERT_EQ(rows[0].m_items.GetSize(), 1);
    EXPECT_EQ(rows[0].m_items[0].GetShortValue(LINE_QUANTITY), cases[i].stored);
  }
}

}  // namespace
