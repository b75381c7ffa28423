// The printed purchase order: the template filled with the order, its
// texts escaped, a real date for an order without one, and printing on
// the server refused or explained.
#include "purchasing/purchase_order_print.h"
#include "orders_fixture.h"

#include "mfc/cfile.h"

using namespace purchasing_test;

namespace {

// Checks the printed purchase order at two levels: the HTML that BuildPurchaseOrderHtml returns
// for an order and a given time, and what PrintPurchaseOrder does with a stored order's id. The
// first is searched as text, with the time passed in so that dates can be foreseen. The second is
// judged by the file it leaves in the temporary folder, or by the message box shown when printing
// on the server is chosen.
class PurchaseOrderPrintTest : public OrdersTest {
 protected:
  static int Count(const std::u16string& text, const std::u16string& part) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  static std::string ReadTempFile(const CString& name) {
    TCHAR temp[260] = {};
    // The path returned ends in a backslash, so the file name can be appended as it is.
    GetTempPathW(260, temp);
    CFile file;
    // A file that cannot be opened gives an empty string, which the tests below read as "nothing
    // was printed".
    if (!file.Open(CString(temp) + name, CFile::modeRead)) return std::string();
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  }
};

TEST_F(PurchaseOrderPrintTest, TheOrderFillsTheTemplateAsTextNeverAsMarkup) {
  app_->m_strCompanyName = u"Shop & Co";
  app_->m_strCompanyAddress = u"1 Road";
  // The blanks around the number must be gone in the title and in the cell.
  CPurchaseOrderRecord order = AddOrder(17, u"Acme", u" PO00042 ", 0);
  // Removes the line the order was created with, so that the two added here are the two rows
  // counted below.
  order.m_items.RemoveAll();
  order.m_items.Add(Line(u"A1", 3, 2.5, u"Bolts <M6>"));
  order.m_items.Add(Line(u"B2", 1, 4, u"Nuts"));
  order.SetDoubleById(PO_TOTAL, 11.5);
  // Three line breaks in a row must come out as a single <br/>. The ship-to address below has its
  // breaks as written-out backslash sequences, not control characters, and must give the same
  // result.
  order.SetStringById(PO_VENDOR_ADD, u"Acme Ltd\r\n\r\n\r\nHigh St");
  order.SetStringById(PO_SHIP_TO_ADD, u"Depot\\r\\n\\r\\n\\r\\nDock 4");
  order.SetStringById(PO_FOB, u"Port \"A\"");
  const std::u16string html = Str(BuildPurchaseOrderHtml(order, CTime(2005, 1, 31, 9, 0, 0)));
  EXPECT_NE(html.find(u"<title>Purchase Order PO00042</title>"), std::u16string::npos);
  EXPECT_EQ(Count(html, u">PO00042<"), 1);
  EXPECT_EQ(Count(html, u"<tr><th nowrap class=\"ms-grid3-1110-left\" align=\"right\">"), 2);
  // Besides the escaped name this checks the amount, which is worked out from the line: 3 * 2.5 =
  // 7.50.
  EXPECT_NE(html.find(u"align=\"left\">Bolts &lt;M6&gt;</th><th nowrap class=\"ms-grid3-1110-even\" align=\"left\">3</th>"
                      u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">2.50</th>"
                      u"<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">7.50</th></tr>"),
            std::u16string::npos);
  EXPECT_NE(html.find(u"Shop &amp; Co<br/>1 Road"), std::u16string::npos);
  EXPECT_NE(html.find(u">Acme Ltd<br/>High St<"), std::u16string::npos);
  EXPECT_NE(html.find(u">Depot<br/>Dock 4<"), std::u16string::npos);
  EXPECT_NE(html.find(u">Port &quot;A&quot;<"), std::u16string::npos);
  EXPECT_NE(html.find(u">01/31/2005<"), std::u16string::npos);  // the print date
  EXPECT_NE(html.find(u">2026-03-04<"), std::u16string::npos);  // the order's own date
  EXPECT_NE(html.find(u">11.50<"), std::u16string::npos);
  // No marker starting with #BQ may be left in the finished page.
  EXPECT_EQ(html.find(u"#BQ"), std::u16string::npos);

  order.SetStringById(PO_NUMBER, u"");
  // Without a number the order's local id stands in, in both places where the number was: the
  // title and the cell.
  EXPECT_EQ(Count(Str(BuildPurchaseOrderHtml(order, CTime(2005, 1, 31, 9, 0, 0))), u"PID:17"), 2);
}

TEST_F(PurchaseOrderPrintTest, AnOrderWithoutADatePrintsTheSameDayNextMonthWithinThatMonth) {
  const struct {
    int year, month, day;
    const char16_t* expected;
  } cases[] = {
      {2005, 1, 31, u"02/28/2005"},  // no 31 February
      {2004, 1, 30, u"02/29/2004"},
      {2005, 12, 15, u"01/15/2006"},
      {2005, 3, 31, u"04/30/2005"},
      {2005, 6, 4, u"07/04/2005"},
  };
  CPurchaseOrderRecord order = AddOrder(5, u"Acme", u"PO1", 10);
  // A date of blanks counts as no date.
  order.SetStringById(PO_DATE, u"  ");
  for (const auto& c : cases) {
    const CTime now(c.year, c.month, c.day, 12, 0, 0);
    // The date is checked on the helper first and then in the page, so a failure tells which of
    // the two is wrong. For 31 January 2005 the day is cut to 28, and for 15 December the year
    // moves on.
    EXPECT_EQ(Str(CAppData::NextMonthDateText(now)), c.expected);
    EXPECT_NE(Str(BuildPurchaseOrderHtml(order, now)).find(std::u16string(u">") + c.expected + u"<"),
              std::u16string::npos);
  }
}

TEST_F(PurchaseOrderPrintTest, PrintWritesTheDocumentUnderTheOrdersLocalId) {
  app_->m_bPrintToServer = FALSE;
  app_->m_bPrintPreview = TRUE;
  AddOrder(17, u"Acme", u"PO00042", 10);
  PrintPurchaseOrder(17);
  // The file name is built from the local id, 17, and not from the order number.
  const std::string bytes = ReadTempFile(u"bqpo17.html");
  EXPECT_NE(bytes.find("PO00042"), std::string::npos);
  EXPECT_NE(bytes.find("charset=windows-1252"), std::string::npos);
  PrintPurchaseOrder(99);  // no such order: nothing
  EXPECT_TRUE(ReadTempFile(u"bqpo99.html").empty());
}

TEST_F(PurchaseOrderPrintTest, PrintingOnTheServerNeedsTheOrderThereAndSaysWhatToDo) {
  app_->m_bPrintToServer = TRUE;
  app_->m_bPrintPreview = TRUE;
  app_->m_bLoggedOn = TRUE;
  // The last argument is the status. With 1 the user is told to upload the order first; with 2 the
  // order is already on the server and is to be printed there.
  AddOrder(17, u"Acme", u"PO1", 10, 1);
  AddOrder(18, u"Acme", u"PO2", 10, 2);
  PrintPurchaseOrder(17);
  PrintPurchaseOrder(18);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{u"Please upload transaction to server first!",
                                                      u"The purchase order is on the server: print it from there."}));
  // Neither order may fall back to a local page, even with the preview switched on.
  EXPECT_TRUE(ReadTempFile(u"bqpo17.html").empty());
  EXPECT_TRUE(ReadTempFile(u"bqpo18.html").empty());
}

}  // namespace
