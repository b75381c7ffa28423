// A device holding one of every document, dumped by the host's database tool.
#include "store_test_support.h"

#include <cstdio>
#include <memory>

namespace {

#ifdef BQ_CEDBTOOL

// Writes one record of each document kind through the table classes, closes the store, then runs
// the host's database tool on the device folder and looks for the table names and line codes in
// its output. It is built only where BQ_CEDBTOOL gives the tool's path. RunTool passes its command
// to the shell and returns what was printed, or an empty text if the pipe could not be opened, so
// a tool that fails shows up as missing names.
std::string RunTool(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, n);
  return output;
}

class CedbtoolTest : public DeviceTest {};

CLineItemRecord Line(LPCTSTR code) {
  CLineItemRecord line;
  line.SetStringById(LINE_CODE, code);
  line.SetShortById(LINE_QUANTITY, 1);
  line.m_bValid = TRUE;
  return line;
}

// Gives the document its id and a line; expense documents get an expense line.
template <class TTable, class TRecord>
void AddDocument(short pdaid, LPCTSTR code) {
  TTable table;
  TRecord doc;
  // The record names its own key property, so one template serves every document type.
  doc.SetShortById(doc.m_keyField.m_wPropId, pdaid);
  doc.m_items.Add(Line(code));
  // Decided at compile time: for types not derived from CExpenseTxnRecord the branch is dropped,
  // so they need no m_expenses member.
  if constexpr (std::is_base_of_v<CExpenseTxnRecord, TRecord>) {
    // For example, bill-line gets the expense code bill-line-expense, which tells the two kinds of
    // line apart in the dumps.
    CString expense(code);
    expense += _T("-expense");
    doc.m_expenses.Add(Line(expense));
  }
  doc.m_bValid = TRUE;
  // A failure leaves only this helper; the test itself goes on and reports what is missing later.
  ASSERT_TRUE(table.AddRecord(&doc));
}

template <class TTable, class TRecord>
void AddPlain(short pdaid) {
  TTable table;
  TRecord rec;
  rec.SetShortById(rec.m_keyField.m_wPropId, pdaid);
  rec.m_bValid = TRUE;
  ASSERT_TRUE(table.AddRecord(&rec));
}

TEST_F(CedbtoolTest, DumpsOneOfEveryDocument) {
  // Each document has its own line code, so a code found in a dump points to the one document that
  // wrote it.
  AddDocument<CSalesTable, CSalesRecord>(1, _T("sale-line"));
  AddDocument<CEstimateTable, CEstimateRecord>(2, _T("estimate-line"));
  AddDocument<CPurchaseOrderTable, CPurchaseOrderRecord>(3, _T("po-line"));
  AddDocument<CBillTable, CBillRecord>(4, _T("bill-line"));
  AddDocument<CCardChargeTable, CCardChargeRecord>(5, _T("charge-line"));
  AddDocument<CCheckTable, CCheckRecord>(6, _T("check-line"));
  AddDocument<CIncomingTable, CIncomingRecord>(7, _T("incoming-line"));
  AddDocument<COutgoingTable, COutgoingRecord>(8, _T("outgoing-line"));
  AddPlain<CTimeTrackingTable, CTimeTrackingRecord>(9);
  AddPlain<CBillPaymentTable, CBillPaymentRecord>(10);
  AddPlain<CReceivePaymentTable, CReceivePaymentRecord>(11);
  AddPlain<CPaymentDepositTable, CPaymentDepositRecord>(12);
  AddPlain<CCheckRegisterTable, CCheckRegisterRecord>(13);
  // The tool is another process reading the same files, so the store is closed before it runs.
  wince::CloseObjectStore();

  // The quotes keep a folder name with spaces together in the shell.
  const std::string tool = std::string(BQ_CEDBTOOL) + " --device '" + folder_ + "' ";
  // Error output is merged in, so the tool's own message appears when a check fails.
  const std::string list = RunTool(tool + "list 2>&1");
  // Thirteen document tables and the two line tables, BrookmereItem and BQEI, which the documents
  // share.
  for (const char* name : {"BrookmereSalesTransaction", "BQET", "BrookmerePOTransaction", "BrookmereBillTransaction",
                           "BQCCCT", "BQCT", "BQITT", "BQOGT", "BrookmereItem", "BQEI", "BrookmereTimeTracking",
                           "BrookmereBillPayTransaction", "BQRPT", "BQRPTDT", "BQCRT"}) {
    EXPECT_NE(list.find(name), std::string::npos) << name << " missing from:\n" << list;
  }
  const std::string items = RunTool(tool + "dump BrookmereItem 2>&1");
  for (const char* code : {"sale-line", "estimate-line", "po-line", "bill-line", "charge-line", "check-line",
                           "incoming-line", "outgoing-line"}) {
    EXPECT_NE(items.find(code), std::string::npos) << code << " missing from:\n" << items;
  }
  const std::string expenses = RunTool(tool + "dump BQEI 2>&1");
  for (const char* code : {"bill-line-expense", "charge-line-expense", "check-line-expense"}) {
    EXPECT_NE(expenses.find(code), std::string::npos) << code << " missing from:\n" << expenses;
  }
  // An item line must not end up among the expense lines.
  EXPECT_EQ(expenses.find("sale-line"), std::string::npos);
}

#endif

}  // namespace
