// The date an upload's answer carries for the document sent: one naming a
// day, with or without a time, is taken as the server wrote it; one naming
// no day, or none at all, is no answer and the document keeps its own.
#include "sync_test_fixture.h"
#include "server/upload_documents.h"
#include "../support/record_fields.h"

#include <string>

namespace {

// Widens char by char, which is right only for ASCII such as the dates below.
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

class RoadsDates8RepliesTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  // A name the record lacks gives an empty string, so a misspelt field fails the comparison
  // instead of crashing.
  static CString Text(CRecord& record, LPCTSTR name) {
    CField* f = test_support::FieldNamed(record, name);
    return f != nullptr ? f->FormatValue(2) : CString();
  }
};

TEST_F(RoadsDates8RepliesTest, ADateNamingNoDayLeavesTheDocumentsOwn) {
  // The usable dates differ from the stored 2026-12-31, so taken and kept can be told apart. 2028
  // is a leap year and has a February 29; 2027 has none.
  const struct {
    const char* date;
    LPCTSTR kept;
    // Kept apart from the date because an empty one falls back silently: "" and "abc" both leave
    // 2026-12-31, but only "abc" is reported.
    bool told;
  } dates[] = {
      {"2027-01-01T00:00:00", u"2027-01-01T00:00:00", false},
      {"2028-02-29", u"2028-02-29", false},
      {"2027-02-29", u"2026-12-31", true},
      {"2027-13-01", u"2026-12-31", true},
      {"abc", u"2026-12-31", true},
      {"", u"2026-12-31", false},
  };
  const struct {
    int kind;
    const char* command;
    LPCTSTR noun;
  } kinds[] = {{SYNC_UPLOAD_CHECKS, "178", u"document"}, {SYNC_UPLOAD_ALL_INVOICES, "120", u"invoice"}};
  for (const auto& k : kinds) {
    for (const auto& d : dates) {
      SCOPED_TRACE(testing::Message() << k.command << ", \"" << d.date << "\"");
      CCheckRecord check;
      CSalesRecord invoice;
      const bool checks = k.kind == SYNC_UPLOAD_CHECKS;
      CTable& table = checks ? static_cast<CTable&>(app_->m_checkTable) : static_cast<CTable&>(app_->m_salesTable);
      if (checks) Put(table, check, 1, DOC_LOCAL, {{u"FromName", u"Acme"}, {u"Date", u"2026-12-31"}});
      else Put(table, invoice, 1, DOC_LOCAL, {{u"CustomerID", u"C-1"}, {u"Date", u"2026-12-31"}});
      // The date is pasted in unescaped, so a quote or backslash in a new row would break the
      // JSON. For checks and "abc" the reply is {"178": [{"confPara1": [["TxnID", "TX-9"],
      // ["Date", "abc"]]}]}.
      server_->Script(std::string(R"({")") + k.command + R"(": [{"confPara1": [["TxnID", "TX-9"], ["Date", ")" +
                      d.date + R"("]]}]})");
      CRecordingProgressDlg dlg;
      RunSyncJob(*app_, k.kind, &dlg, 0, 0, nullptr);
      dlg.Run();
      TakeBoxes();
      // Reading through the table's layout record lets the same lines serve checks and invoices.
      CRecord* stored = table.GetLayout();
      ASSERT_TRUE(table.FindByShort(stored, stored->m_keyField.m_wPropId, 1, TRUE));
      // Status and server id are expected for every date: an unusable one does not undo the
      // upload.
      EXPECT_EQ(Str(Text(*stored, u"status")), u"2");
      EXPECT_EQ(Str(Text(*stored, u"TxnID")), u"TX-9");
      EXPECT_EQ(Str(Text(*stored, u"Date")), d.kept);
      const std::u16string noun = k.noun;
      const std::u16string told = u"Uploading " + noun + u" [TX-9]: the server's Date [" + Wide(d.date) +
                                  u"] does not fit; the " + noun + u" keeps its own";
      // Compared both ways, so a message shown for a good or empty date fails too.
      EXPECT_EQ(dlg.Saw(told), d.told);
      // Each pass stores its document under local id 1 again, so the row must go first.
      table.DeleteWhereShort(stored->m_keyField.m_wPropId, 1);
    }
  }
}

}  // namespace
