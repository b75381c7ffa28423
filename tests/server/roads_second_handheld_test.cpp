// Estimates, purchase orders and bills that one handheld sent come down to a
// handheld without them as they were sent: the name, the date, the total
// and every line with its signed quantity, its price to the cent and its
// letters.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_documents.h"
#include "server/upload_kinds.h"
#include "server/upload_writeback.h"
#include "wince/codepage.h"
#include "../support/record_fields.h"

#include <functional>
#include <memory>

namespace {

// Each kind of document makes one round trip on a single device, which plays both handhelds: it is
// built, saved and uploaded, then deleted here with its lines, downloaded and compared field by
// field. The case table holds what differs between the kinds, and the entry from
// FindDocumentUpload gives the table and the properties for ids and status. Only the server id,
// read before the delete, ties the downloaded row to the one sent.
class RoadsSecondHandheldTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  static void Set(CRecord& record, LPCTSTR name, LPCTSTR value) {
    CField* f = test_support::FieldNamed(record, name);
    // A fatal assertion leaves only this helper, not the test: an unknown name is reported, the
    // null pointer is not used, and the caller goes on.
    ASSERT_NE(f, nullptr) << wince::ToUtf8(name);
    f->SetValueFromText(value);
  }
  static CString Text(CRecord& record, LPCTSTR name) {
    CField* f = test_support::FieldNamed(record, name);
    return f != nullptr ? f->FormatValue(2) : CString(u"(none)");
  }
  // The row whose property holds the text, read into `found` with its
  // lines; the tables are not all sorted on the property.
  static bool Holds(CTable& table, WORD prop, const CString& text, CRecord& found) {
    for (int j = 0; j < table.HasRows(); ++j) {
      table.Open(0);
      table.GetDatabase().SeekToIndex(j);
      // Each row read overwrites `found`, so after false it may hold some other document.
      if (table.ReadCurrent(&found) && found.GetStringValue(prop) == text) return true;
    }
    return false;
  }
  static CLineItemArray& ItemsOf(CRecord& document) {
    if (auto* items = dynamic_cast<CTxnRecord*>(&document)) return items->m_items;
    // The cast to a reference throws std::bad_cast for a record of neither type, where the pointer
    // cast above just gives null.
    return dynamic_cast<CExpenseTxnRecord&>(document).m_items;
  }
  static CLineItemRecord Line(LPCTSTR code, LPCTSTR description, short quantity, double price) {
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, code);
    line.SetStringById(LINE_DES, description);
    line.SetShortById(LINE_QUANTITY, quantity);
    line.SetDoubleById(LINE_PRICE, price);
    line.m_bValid = TRUE;
    return line;
  }
};

TEST_F(RoadsSecondHandheldTest, DocumentsComeDownAsTheyWereSent) {
  const std::u16string name = u"\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432";
  // No single-byte code page holds Greek, Chinese and the euro sign together, so a narrowing on
  // the way would show in the description compared below.
  const std::u16string lineText = u"\u039a\u03bf\u03cd\u03c0\u03b1 \u4e2d\u6587 Caf\u00e9 \u20ac";
  struct Case {
    int kind;
    LPCTSTR nameField;
    LPCTSTR totalField;
    std::function<std::unique_ptr<CRecord>()> make;
    std::function<int()> download;
  };
  const Case cases[] = {
      {SYNC_UPLOAD_ESTIMATES, u"CustomerID", u"Totaltopay", []() -> std::unique_ptr<CRecord> { return std::make_unique<CEstimateRecord>(); },
       [&] { return SyncDownloadEstimates(*app_, nullptr); }},
      {SYNC_UPLOAD_PURCHASE_ORDERS, u"VenderName", u"Totaltopay",
       []() -> std::unique_ptr<CRecord> { return std::make_unique<CPurchaseOrderRecord>(); },
       [&] { return SyncDownloadOpenPurchaseOrders(*app_, nullptr); }},
      {SYNC_UPLOAD_BILLS, u"VenderName", u"Amount", []() -> std::unique_ptr<CRecord> { return std::make_unique<CBillRecord>(); },
       [&] { return SyncDownloadUnpaidBills(*app_, nullptr); }},
  };
  for (const Case& c : cases) {
    const DocumentUpload* upload = FindDocumentUpload(c.kind);
    ASSERT_NE(upload, nullptr);
    SCOPED_TRACE(upload->command);
    CTable& table = upload->table(*app_);
    std::unique_ptr<CRecord> sent = c.make();
    sent->m_keyField.m_sValue = 61;
    sent->SetShortById(upload->statusProp, DOC_LOCAL);
    Set(*sent, c.nameField, name.c_str());
    Set(*sent, u"Date", u"11/03/2026");
    // The total agrees with the lines: 3 x 12.35 = 37.05, less 2 x 4.10 = 8.20, leaves 28.85.
    Set(*sent, c.totalField, u"28.85");
    ItemsOf(*sent).Add(Line(u"MUG-BLU", lineText.c_str(), 3, 12.35));
    ItemsOf(*sent).Add(Line(u"BAG-PAPER", u"returned", -2, 4.10));
    sent->m_bValid = TRUE;
    ASSERT_TRUE(table.Open(0));
    ASSERT_TRUE(table.SaveRecord(sent.get()));
    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
    // Reads the stored row back over `sent`, since the status and the server id are checked and
    // taken from what the upload left in the table.
    ASSERT_TRUE(table.FindByShort(sent.get(), upload->localIdProp, 61, TRUE));
    ASSERT_EQ(sent->GetShortValue(upload->statusProp), DOC_SENT);
    const CString txn = sent->GetStringValue(upload->txnIdProp);

    // The other handheld holds none of it until its download.
    table.DeleteWhereShort(upload->localIdProp, 61);
    // The lines are deleted by document id from their own table; any left behind could pass for
    // downloaded ones.
    CLineItemTable().DeleteWhereShort(LINE_DOC_ID, 61);
    ASSERT_EQ(c.download(), 1);
    for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
    // A fresh record, so no value compared below can be left over from the one sent.
    std::unique_ptr<CRecord> held = c.make();
    ASSERT_TRUE(Holds(table, upload->txnIdProp, txn, *held)) << test_support::Utf8(Str(txn));
    EXPECT_EQ(Str(Text(*held, c.nameField)), name);
    EXPECT_EQ(Str(Text(*held, u"Date")), u"11/03/2026");
    EXPECT_EQ(Str(Text(*held, c.totalField)), u"28.85");
    // Fatal, because the checks below index both lines, in the order they were added.
    ASSERT_EQ(ItemsOf(*held).GetSize(), 2);
    EXPECT_EQ(Str(ItemsOf(*held)[0].GetStringValue(LINE_DES)), lineText);
    EXPECT_EQ(ItemsOf(*held)[0].GetShortValue(LINE_QUANTITY), 3);
    // Half a cent of tolerance absorbs binary rounding, yet 12.34 or 12.36 would fail.
    EXPECT_NEAR(ItemsOf(*held)[0].GetDoubleValue(LINE_PRICE), 12.35, 0.005);
    EXPECT_EQ(ItemsOf(*held)[1].GetShortValue(LINE_QUANTITY), -2);
    EXPECT_NEAR(ItemsOf(*held)[1].GetDoubleValue(LINE_PRICE), 4.10, 0.005);
  }
}

}  // namespace
