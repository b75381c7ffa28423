// Whole numbers the server writes in another form: an item's stock as
// "1e2" or "7.0" comes down as the number it is, and one with a fraction
// its 16-bit field cannot hold keeps its whole part and is told, never cut
// short in silence.
#include "sync_test_fixture.h"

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

}  // namespace
