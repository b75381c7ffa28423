// A document one handheld sent comes down to another as it was sent: its
// lines with their signed quantities, and every letter of its texts.
#include "sync_test_fixture.h"

#include "server/upload_documents.h"
#include "wince/codepage.h"

namespace {

// Each test gets a server of its own, started after the base fixture has set up the device, so a
// log or store left by another test cannot satisfy its checks.
class SecondHandheldTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  // Code and price are the same for each line, so two lines differ just in description and
  // quantity, the two values that the test compares after the round trip.
  static CLineItemRecord Line(LPCTSTR description, short quantity) {
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, u"MUG-BLU");
    line.SetStringById(LINE_DES, description);
    line.SetShortById(LINE_QUANTITY, quantity);
    line.SetDoubleById(LINE_PRICE, 12.5);
    line.m_bValid = TRUE;
    return line;
  }
};

TEST_F(SecondHandheldTest, InvoiceComesDownWithItsQuantitiesAndLetters) {
  // The three texts mix Cyrillic, Greek with Chinese, and accented Latin with the euro sign. No
  // single-byte code page holds them all, so a narrowing step anywhere on the way would lose
  // letters.
  const std::u16string customer = u"\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432";  // Cyrillic
  const std::u16string greekAndChinese = u"\u039a\u03bf\u03cd\u03c0\u03b1 \u4e2d\u6587";
  const std::u16string latin = u"Caf\u00e9 \u20ac5";
  CSalesRecord invoice;
  invoice.m_keyField.m_sValue = 101;
  invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
  invoice.SetStringById(SALES_CUSTOMER, customer.c_str());
  invoice.SetStringById(SALES_REF_ID, u"H-7");
  invoice.m_items.Add(Line(greekAndChinese.c_str(), 3));
  // A negative quantity beside a positive one shows that the sign survives both the upload and the
  // download.
  invoice.m_items.Add(Line(latin.c_str(), -2));
  invoice.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.Open(0));
  ASSERT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
  ASSERT_EQ(UploadPendingInvoices(*app_, nullptr), 1);

  // The server holds the texts whole.
  const std::string log = [&] {
    // The log lines are joined into one text because the check asks only that each text arrived,
    // not which request carried it.
    std::string all;
    for (const std::string& line : server_->LogLines()) all += line;
    return all;
  }();
  for (const std::u16string& text : {customer, greekAndChinese, latin})
    EXPECT_NE(log.find(wince::ToUtf8(text)), std::string::npos) << wince::ToUtf8(text);

  // A handheld without it gets it from the server.
  app_->m_salesTable.DeleteWhereShort(SALES_PDAID, 101);
  // The row with local id 101, set above, has just been deleted, so the invoice found below has to
  // come from this download.
  ASSERT_EQ(SyncDownloadOpenInvoices(*app_, nullptr), 1);
  CSalesRecord held;
  // The lookup goes by the reference text that the test chose, so it assumes nothing about the
  // local id the downloaded row was given.
  ASSERT_TRUE(app_->m_salesTable.FindByString(&held, SALES_REF_ID, u"H-7", TRUE));
  EXPECT_EQ(Str(held.GetStringValue(SALES_CUSTOMER)), customer);
  // This stops the test on a wrong count, since the checks below index both items and also expect
  // them in the order they were added.
  ASSERT_EQ(held.m_items.GetSize(), 2);
  EXPECT_EQ(Str(held.m_items[0].GetStringValue(LINE_DES)), greekAndChinese);
  EXPECT_EQ(held.m_items[0].GetShortValue(LINE_QUANTITY), 3);
  EXPECT_EQ(Str(held.m_items[1].GetStringValue(LINE_DES)), latin);
  EXPECT_EQ(held.m_items[1].GetShortValue(LINE_QUANTITY), -2);
}

}  // namespace
