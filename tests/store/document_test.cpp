// Documents keep their line rows in step with the header row across save,
// re-save, read and delete; refused and partly written saves are reported.
#include "store_test_support.h"

namespace {

// Runs on the shared device fixture, so a test starts with an empty store of its own, and row
// counts taken over a whole database hold just what that test wrote.
class DocumentTest : public DeviceTest {};

// Makes a line ready to store. The flag is set by hand because a fresh record is invalid and a
// save refuses it; a test that needs a failing line clears the flag on its copy.
CLineItemRecord Line(LPCTSTR code, short quantity, double price = 1.5) {
  CLineItemRecord line;
  line.SetStringById(LINE_CODE, code);
  line.SetShortById(LINE_QUANTITY, quantity);
  line.SetDoubleById(LINE_PRICE, price);
  line.m_bValid = TRUE;
  return line;
}

// Builds a valid sale whose quantities follow the order of the codes: A, B, C get 1, 2, 3, so a
// read that mixes up lines shows in the quantity as well as in the code.
CSalesRecord Sale(short pdaid, std::initializer_list<LPCTSTR> codes) {
  CSalesRecord sale;
  sale.SetShortById(0x72, pdaid);
  sale.SetStringById(0x65, _T("Ann"));
  sale.SetShortById(0x7f, 1);
  short quantity = 1;
  for (LPCTSTR code : codes) sale.m_items.Add(Line(code, quantity++));
  sale.m_bValid = TRUE;
  return sale;
}

std::vector<std::u16string> Codes(const CLineItemArray& lines) {
  std::vector<std::u16string> codes;
  for (int i = 0; i < lines.GetSize(); ++i) codes.push_back(Str(lines[i].GetStringValue(LINE_CODE)));
  return codes;
}

// Counts the rows of the whole line database, whatever document they belong to. A database that
// cannot be opened also gives 0, since the shape starts with no rows.
WORD LineRows(LPCTSTR name) { return ReadDatabaseShape(name).rows; }

TEST_F(DocumentTest, SaveReadResaveKeepsOneSetOfLines) {
  CSalesTable sales;
  CSalesRecord sale = Sale(11, {_T("A"), _T("B"), _T("C")});
  sale.m_items[1].SetShortById(LINE_DOC_ID, 999);  // replaced by the document's id
  ASSERT_TRUE(sales.AddRecord(&sale));

  CSalesRecord back;
  ASSERT_TRUE(sales.FindByShort(&back, 0x72, 11, TRUE));
  EXPECT_EQ(Codes(back.m_items), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  EXPECT_EQ(back.m_items[1].GetShortValue(LINE_DOC_ID), 11);
  EXPECT_EQ(back.m_items[2].GetShortValue(LINE_QUANTITY), 3);
  EXPECT_TRUE(back.m_items[0].m_bValid);

  // Saved twice, then with fewer lines: exactly the current lines are stored.
  ASSERT_TRUE(sales.SaveRecord(&back));
  // Three rows rather than six: saving id 11 again replaces its lines instead of adding to them.
  EXPECT_EQ(LineRows(_T("BrookmereItem")), 3);
  back.m_items.RemoveAt(0);
  back.SetStringById(0x89, _T("second save"));
  ASSERT_TRUE(sales.SaveRecord(&back));
  EXPECT_EQ(sales.HasRows(), 1);
  EXPECT_EQ(LineRows(_T("BrookmereItem")), 2);
  // Holds a line of its own before the read, so the comparison below fails if the read adds to the
  // array instead of replacing it.
  CSalesRecord again = Sale(0, {_T("stale")});
  ASSERT_TRUE(sales.FindByShort(&again, 0x72, 11, TRUE));
  EXPECT_EQ(Codes(again.m_items), (std::vector<std::u16string>{u"B", u"C"}));
  EXPECT_EQ(Str(again.GetStringValue(0x89)), u"second save");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DocumentTest, DocumentWithoutLinesAndMissingLineDatabase) {
  CEstimateTable estimates;
  CEstimateRecord estimate;
  estimate.SetShortById(0x67, 3);
  estimate.m_bValid = TRUE;
  ASSERT_TRUE(estimates.AddRecord(&estimate));  // creates the line database too
  ASSERT_TRUE(ReadDatabaseShape(_T("BrookmereItem")).exists);
  CLineItemTable lines;
  // Takes the line database away while the estimate's header stays, so the next read finds the
  // header and then meets no line table. That counts as a document with no lines, not as a failed
  // read.
  ASSERT_TRUE(lines.Delete());
  CEstimateRecord back;
  ASSERT_TRUE(estimates.FindByShort(&back, 0x67, 3, TRUE));
  EXPECT_EQ(back.m_items.GetSize(), 0);
  EXPECT_TRUE(ReadDatabaseShape(_T("BrookmereItem")).exists);  // made again, empty
}

TEST_F(DocumentTest, ItemAndExpenseLinesGoToTheirOwnTables) {
  CBillTable bills;
  CBillRecord bill;
  bill.SetShortById(0x6a, 21);
  bill.m_items.Add(Line(_T("Widget"), 2));
  bill.m_expenses.Add(Line(_T("Freight"), 0, 12.5));
  bill.m_expenses.Add(Line(_T("Fuel"), 0, 3.25));
  bill.m_bValid = TRUE;
  ASSERT_TRUE(bills.AddRecord(&bill));
  EXPECT_EQ(LineRows(_T("BrookmereItem")), 1);
  EXPECT_EQ(LineRows(_T("BQEI")), 2);

  CCheckTable checks;
  CCheckRecord check;
  check.SetShortById(0x67, 22);
  check.m_expenses.Add(Line(_T("Rent"), 0, 900));
  check.m_bValid = TRUE;
  ASSERT_TRUE(checks.AddRecord(&check));
  EXPECT_EQ(LineRows(_T("BrookmereItem")), 1);

  CBillRecord billBack;
  ASSERT_TRUE(bills.FindByShort(&billBack, 0x6a, 21, TRUE));
  EXPECT_EQ(Codes(billBack.m_items), (std::vector<std::u16string>{u"Widget"}));
  EXPECT_EQ(Codes(billBack.m_expenses), (std::vector<std::u16string>{u"Freight", u"Fuel"}));
  CCheckRecord checkBack;
  ASSERT_TRUE(checks.FindByShort(&checkBack, 0x67, 22, TRUE));
  EXPECT_EQ(checkBack.m_items.GetSize(), 0);
  ASSERT_EQ(checkBack.m_expenses.GetSize(), 1);
  EXPECT_EQ(checkBack.m_expenses[0].GetDoubleValue(LINE_PRICE), 900.0);
}

TEST_F(DocumentTest, DeletingHeadersLeavesLinesUntilTheIdIsSavedAgain) {
  CPurchaseOrderTable orders;
  CPurchaseOrderRecord po;
  po.SetShortById(0x68, 5);
  po.m_items.Add(Line(_T("X"), 1));
  po.m_items.Add(Line(_T("Y"), 1));
  po.m_bValid = TRUE;
  ASSERT_TRUE(orders.AddRecord(&po));
  // Deletes the header row alone. Its two lines stay behind under id 5, which is why the next save
  // of that id has to clear them.
  EXPECT_TRUE(orders.DeleteWhereShort(0x68, 5));
  EXPECT_EQ(orders.HasRows(), 0);
  EXPECT_EQ(LineRows(_T("BrookmereItem")), 2);
  // With no lines left in memory, the save adds the header again and writes no line, so the count
  // falls from 2 to 0 through the removal of the old rows.
  po.m_items.RemoveAll();
  ASSERT_TRUE(orders.SaveRecord(&po));
  EXPECT_EQ(LineRows(_T("BrookmereItem")), 0);
}

TEST_F(DocumentTest, ConvertingAStoredRowReplacesLinesHeld) {
  CIncomingTable incoming;
  CIncomingRecord transfer;
  transfer.SetShortById(0x66, 8);
  transfer.m_items.Add(Line(_T("Stored"), 4));
  transfer.m_bValid = TRUE;
  ASSERT_TRUE(incoming.AddRecord(&transfer));
  CIncomingRecord held;
  // Two held lines against one stored: appending would give three, and overwriting by position
  // would leave Held 2 at the end.
  held.m_items.Add(Line(_T("Held 1"), 1));
  held.m_items.Add(Line(_T("Held 2"), 1));
  ASSERT_TRUE(incoming.FindByShort(&held, 0x66, 8, TRUE));
  EXPECT_EQ(Codes(held.m_items), (std::vector<std::u16string>{u"Stored"}));
}

// A document refused as invalid never loses the lines already stored for it.
TEST_F(DocumentTest, RefusedSaveKeepsStoredLines) {
  CSalesTable sales;
  CSalesRecord sale = Sale(30, {_T("A"), _T("B")});
  ASSERT_TRUE(sales.AddRecord(&sale));

  // Same id as the stored sale but with no lines, so a save that removed the old lines before
  // checking the flag would lose A and B.
  CSalesRecord invalid = Sale(30, {});
  invalid.m_bValid = FALSE;
  EXPECT_FALSE(sales.SaveRecord(&invalid));
  EXPECT_FALSE(sales.AddRecord(&invalid));
  const std::vector<std::u16string> boxes = TakeBoxes();
  // SaveRecord stops at the refusal and shows one box; AddRecord shows the refusal and then the
  // ConvertRecord error, which makes three.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], u"Empty or Invalid record");
  EXPECT_EQ(boxes[1], u"Empty or Invalid record");
  EXPECT_EQ(boxes[2].rfind(u"ConvertRecord ", 0), 0u);

  CSalesRecord back;
  ASSERT_TRUE(sales.FindByShort(&back, 0x72, 30, TRUE));
  EXPECT_EQ(Codes(back.m_items), (std::vector<std::u16string>{u"A", u"B"}));
}

// A header written with a line that could not be written is a failed save,
// and the document stays as it was stored: its header and its lines, rather
// than a new header over old lines or half of the new ones.
TEST_F(DocumentTest, PartlyWrittenLinesReportFailureAndKeepStoredLines) {
  CCardChargeTable charges;
  CCardChargeRecord charge;
  charge.SetShortById(0x67, 40);
  charge.m_items.Add(Line(_T("Old"), 1));
  charge.m_expenses.Add(Line(_T("Old expense"), 0, 2));
  charge.m_bValid = TRUE;
  ASSERT_TRUE(charges.AddRecord(&charge));

  charge.m_items.RemoveAll();
  // The good line goes before the bad one, so writing in order would leave New stored by the time
  // Bad is refused. The reads below show that it does not remain.
  charge.m_items.Add(Line(_T("New"), 1));
  CLineItemRecord bad = Line(_T("Bad"), 1);
  bad.m_bValid = FALSE;
  charge.m_items.Add(bad);
  charge.SetStringById(0x6d, _T("changed"));
  EXPECT_FALSE(charges.SaveRecord(&charge));
  const std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], u"Empty or Invalid record");
  EXPECT_EQ(boxes[1].rfind(u"ConvertRecord ", 0), 0u);

  CCardChargeRecord back;
  ASSERT_TRUE(charges.FindByShort(&back, 0x67, 40, TRUE));
  // The text set before the failed save is absent from the stored header, so header and lines are
  // kept or replaced together.
  EXPECT_EQ(Str(back.GetStringValue(0x6d)), u"");
  EXPECT_EQ(Codes(back.m_items), (std::vector<std::u16string>{u"Old"}));
  EXPECT_EQ(Codes(back.m_expenses), (std::vector<std::u16string>{u"Old expense"}));
  EXPECT_EQ(LineRows(_T("BrookmereItem")), 1);

  // Once every line can be written, the save goes through.
  charge.m_items[1].m_bValid = TRUE;
  EXPECT_TRUE(charges.SaveRecord(&charge));
  ASSERT_TRUE(charges.FindByShort(&back, 0x67, 40, TRUE));
  EXPECT_EQ(Str(back.GetStringValue(0x6d)), u"changed");
  EXPECT_EQ(Codes(back.m_items), (std::vector<std::u16string>{u"New", u"Bad"}));
  EXPECT_EQ(Codes(back.m_expenses), (std::vector<std::u16string>{u"Old expense"}));
  EXPECT_EQ(charges.HasRows(), 1);

  // A new document whose line fails is reported as failed too.
  CCardChargeRecord fresh;
  fresh.SetShortById(0x67, 41);
  // The array took a copy, so making charge's line valid left this one invalid, and the new
  // document fails on it.
  fresh.m_items.Add(bad);
  fresh.m_bValid = TRUE;
  EXPECT_FALSE(charges.AddRecord(&fresh));
  EXPECT_EQ(TakeBoxes().size(), 2u);
  EXPECT_FALSE(charges.FindByShort(&back, 0x67, 41, TRUE));
  EXPECT_EQ(charges.HasRows(), 1);
}

TEST_F(DocumentTest, EqualIdsOfDifferentKindsShareLines) {
  // Ids come from one counter so that this never happens; the line tables
  // tell documents apart by id alone.
  CIncomingTable incoming;
  COutgoingTable outgoing;
  CIncomingRecord in;
  in.SetShortById(0x66, 9);
  in.m_items.Add(Line(_T("Shared"), 1));
  in.m_bValid = TRUE;
  ASSERT_TRUE(incoming.AddRecord(&in));
  COutgoingRecord out;
  out.SetShortById(0x66, 9);
  out.m_bValid = TRUE;
  ASSERT_TRUE(outgoing.AddRecord(&out));  // deletes the lines under id 9
  CIncomingRecord back;
  // The header is still found; it is the lines that went, because saving the outgoing transfer
  // with none cleared id 9 for both.
  ASSERT_TRUE(incoming.FindByShort(&back, 0x66, 9, TRUE));
  EXPECT_EQ(back.m_items.GetSize(), 0);
}

}  // namespace
