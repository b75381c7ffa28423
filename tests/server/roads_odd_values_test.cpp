// Whole numbers the server writes in another form: an item's stock as
// "1e2" or "7.0" comes down as the number it is, and one with a fraction
// its 16-bit field cannot hold keeps its whole part and is told, never cut
// short in silence; one that is no number at all leaves its item out.
#include "sync_test_fixture.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

using RoadsOddValuesTest = SyncTest;

TEST_F(RoadsOddValuesTest, AnItemsStockInAnotherFormIsItsNumberOrIsTold) {
  StartServer();
  server_->Script(R"({"96": [{"confsPara1": [
      [["EX_FullName", "Bolts"], ["productID", "BOLT"], ["inventory", "1e2"]],
      [["EX_FullName", "Nuts"], ["productID", "NUT"], ["inventory", "7.0"]],
      [["EX_FullName", "Rope"], ["productID", "ROPE"], ["inventory", "12.5"]],
      [["EX_FullName", "Wire"], ["productID", "WIRE"], ["inventory", " 3 "]]]}]})");
  CRecordingProgressDlg dlg;
  DownloadProductsAllCompanies(*app_, &dlg);
  TakeBoxes();
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(dlg.texts.back(),
            u"Values that did not fit: held at a field's limit 1, left out 0; the first: Inventory Part \"Rope\"");
  const struct {
    const char16_t* code;
    short stock;
  } cases[] = {{u"BOLT", 100}, {u"NUT", 7}, {u"ROPE", 12}, {u"WIRE", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.code));
    CProductRecord item;
    ASSERT_TRUE(app_->m_productTable.FindByString(&item, PRODUCT_CODE, c.code, TRUE));
    EXPECT_EQ(item.GetShortValue(PRODUCT_INVENTORY), c.stock);
  }
}

// A price or stock that is not wholly a number leaves its item out with a
// word, rather than store the part of it that looks like one; a stock
// beyond the field's range is held at its limit and told.
TEST_F(RoadsOddValuesTest, AnItemsPriceOrStockThatIsNoNumberLeavesItOut) {
  StartServer();
  server_->Script(R"({"96": [{"confsPara1": [
      [["EX_FullName", "Pen"], ["productID", "PEN"], ["unitPrice", "1e3"], ["inventory", "4"]],
      [["EX_FullName", "Ink"], ["productID", "INK"], ["unitPrice", "12,50"], ["inventory", "4"]],
      [["EX_FullName", "Pad"], ["productID", "PAD"], ["unitPrice", "2.00"], ["inventory", "abc"]],
      [["EX_FullName", "Cup"], ["productID", "CUP"], ["unitPrice", "2.00"], ["inventory", "1e400"]]]}]})");
  CRecordingProgressDlg dlg;
  DownloadProductsAllCompanies(*app_, &dlg);
  TakeBoxes();
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(dlg.texts.back(),
            u"Values that did not fit: held at a field's limit 1, left out 2; the first: Inventory Part \"Ink\"");
  CProductRecord item;
  EXPECT_FALSE(app_->m_productTable.FindByString(&item, PRODUCT_CODE, u"INK", TRUE));
  EXPECT_FALSE(app_->m_productTable.FindByString(&item, PRODUCT_CODE, u"PAD", TRUE));
  ASSERT_TRUE(app_->m_productTable.FindByString(&item, PRODUCT_CODE, u"PEN", TRUE));
  EXPECT_EQ(item.GetDoubleValue(PRODUCT_PRICE), 1000.0);
  ASSERT_TRUE(app_->m_productTable.FindByString(&item, PRODUCT_CODE, u"CUP", TRUE));
  EXPECT_EQ(item.GetShortValue(PRODUCT_INVENTORY), SHRT_MAX);
}

// A bank account's balance comes down as the number the server wrote, a
// "-0.00" as nothing; one that is no number leaves its account out.
TEST_F(RoadsOddValuesTest, AnAccountsBalanceIsItsNumberOrTheAccountStaysOut) {
  StartServer();
  const struct {
    const char16_t* name;
    const char* balance;
    double stored;  // NaN: left out
  } cases[] = {{u"Bank A", "1e3", 1000.0},      {u"Bank B", "-0.00", 0.0},          {u"Bank C", "1e15", 1e15},
               {u"Bank D", "-250.75", -250.75}, {u"Bank E", "12,50", std::nan("")}, {u"Bank F", "NaN", std::nan("")}};
  std::string entries;
  for (const auto& c : cases) {
    const std::string name = test_support::Utf8(c.name);
    entries += std::string(entries.empty() ? "" : ", ") + R"([["EX_FullName", ")" + name + R"("], ["Name", ")" + name +
               R"("], ["Type", "Bank"], ["Balance", ")" + c.balance + R"("]])";
  }
  server_->Script(R"({"156": [{"confsPara1": [)" + entries + "]}]}");
  CRecordingProgressDlg dlg;
  SyncDownloadAccounts(*app_, &dlg);
  TakeBoxes();
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(dlg.texts.back(),
            u"Values that did not fit: held at a field's limit 0, left out 2; the first: account \"Bank E\"");
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.name));
    CAccountRecord account;
    const BOOL held = app_->m_accountTable.FindByString(&account, LIST_FULLNAME, c.name, TRUE);
    ASSERT_EQ(held, std::isnan(c.stored) ? FALSE : TRUE);
    if (!held) continue;
    EXPECT_EQ(account.GetDoubleValue(ACCOUNT_BALANCE), c.stored);
    // Shown as "0.00", not "-0.00".
    EXPECT_EQ(std::signbit(account.GetDoubleValue(ACCOUNT_BALANCE)), std::signbit(c.stored));
  }
}

}  // namespace
