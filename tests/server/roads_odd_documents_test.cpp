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

}  // namespace
