// Pick lists that change on the server between two runs, a download of
// one cut part-way, and names with quotes and "&": the boxes offer each
// name the server holds once, under its latest name, and a stored document
// keeps the name it was made with.
#include "sync_test_fixture.h"

#include "server/logon.h"
#include "server/sync_jobs.h"

namespace {

class RoadsPicklistsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
    app_->m_bSilent = TRUE;
  }
  // A term the server lists, under its list id.
  void PutServerTerm(const std::string& name, const std::string& listId, const std::string& dueDays) {
    auto quoted = [](std::string text) {
      for (size_t at = 0; (at = text.find_first_of("\"\\", at)) != std::string::npos; at += 2) text.insert(at, "\\");
      return text;
    };
    const std::string fields =
        R"([["EX_FullName","%1"],["EX_ListID",")" + listId + R"("],["Name","%1"],["DueDays",")" + dueDays + R"("]])";
    std::string json = fields;
    for (size_t at; (at = json.find("%1")) != std::string::npos;) json.replace(at, 2, quoted(name));
    ServerSql("INSERT OR REPLACE INTO list_records(kind, full_name, fields) VALUES('term', '" + SqlQuoted(name) +
              "', '" + SqlQuoted(json) + "')");
  }
  std::vector<std::u16string> TermBox() {
    std::vector<std::u16string> names;
    const CStringArray* list = app_->GetTermList();
    for (INT_PTR i = 0; i < list->GetSize(); ++i) names.push_back(Str((*list)[i]));
    return names;
  }
};

// Renamed, removed and added between two runs: the term box offers the
// server's list as it is now, each name once, and the due days of a term
// are the ones its latest name carries.
TEST_F(RoadsPicklistsTest, ATermListChangedOnTheServerIsOfferedAsItIsNow) {
  ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
  ASSERT_EQ(TermBox(), (std::vector<std::u16string>{u"Due on receipt", u"Net 30"}));
  CBillRecord bill;
  bill.SetShortById(BILL_PDAID, 5);
  bill.SetShortById(BILL_STATUS, DOC_LOCAL);
  bill.SetStringById(BILL_VENDOR, u"Northfield Paper Supply");
  bill.SetStringById(BILL_TERMS, u"Net 30");
  bill.SetDoubleById(BILL_AMOUNT, 40.0);
  bill.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));

  ServerSql("DELETE FROM list_records WHERE kind = 'term'");
  PutServerTerm("Net 30 Days", "R-600", "30");
  PutServerTerm("2% 10 Net 30", "R-602", "30");
  ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
  EXPECT_EQ(TermBox(), (std::vector<std::u16string>{u"2% 10 Net 30", u"Net 30 Days"}));
  EXPECT_EQ(app_->m_termTable.HasRows(), 2);
  CTermRecord renamed;
  ASSERT_TRUE(app_->m_termTable.FindByString(&renamed, TERM_NAME, u"Net 30 Days", TRUE));
  EXPECT_EQ(renamed.GetShortValue(TERM_DUE_DAYS), 30);

  // The waiting bill was made with the old name: it keeps it and sends it.
  ASSERT_EQ(UploadPendingBills(*app_, nullptr), 1);
  ASSERT_TRUE(app_->m_billTable.FindByShort(&bill, BILL_PDAID, 5, TRUE));
  EXPECT_EQ(Str(bill.GetStringValue(BILL_TERMS)), u"Net 30");
  EXPECT_NE(server_->LogText().find(R"("Net 30")"), std::string::npos);
}

// A download cut part-way keeps the terms the handheld held until the
// server's list has come; the next run gives the whole list once.
TEST_F(RoadsPicklistsTest, ACutTermDownloadKeepsTheTermsHeld) {
  ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
  const std::vector<std::u16string> held = TermBox();
  ASSERT_EQ(held.size(), 2u);
  for (const char* cut : {R"({"drop": true})", R"({"cutAfterBytes": 300})"}) {
    SCOPED_TRACE(cut);
    server_->Script(R"({"157": [)" + std::string(cut) + "]}");
    EXPECT_NE(SyncDownloadVendorLists(*app_, nullptr), 1);
    app_->m_termNames.RemoveAll();
    EXPECT_EQ(TermBox(), held);
  }
  server_->Script("{}");
  ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
  EXPECT_EQ(TermBox(), held);
  EXPECT_EQ(app_->m_termTable.HasRows(), 2);
}

// Quotes, an apostrophe, "&" and a name of blanks come down as the server
// holds them.
TEST_F(RoadsPicklistsTest, NamesWithQuotesAndAmpersandsArriveAsTheyAre) {
  const std::string odd[] = {R"(Tom's "Best" & Co)", "A&B <net> 10", "  "};
  for (int i = 0; i < 3; ++i) PutServerTerm(odd[i], "R-70" + std::to_string(i), "10");
  ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
  const std::vector<std::u16string> box = TermBox();
  for (const std::string& name : odd)
    EXPECT_NE(std::find(box.begin(), box.end(), wince::FromUtf8(name)), box.end()) << name;
}

// Names with quotes and "&" made on the handheld go to the server as they
// were typed and come back as one row each, in the boxes once.
TEST_F(RoadsPicklistsTest, NewNamesWithQuotesAndAmpersandsComeBackAsTyped) {
  const char16_t customer[] = u"Tom's \"Best\" & Co", vendor[] = u"A&B <Supplies>";
  AddNewCustomer(customer);
  AddVendorRow(vendor, u"Vendor");
  app_->IndexNewNameOfTable(&app_->m_vendorTable, vendor, 0);
  Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
  app_->m_bLoggedOn = FALSE;
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);

  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
  for (const auto& [list, name] :
       {std::pair{app_->GetCustomerNameList(), customer}, {app_->GetVendorNameList(), vendor}}) {
    int held = 0;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) held += (*list)[i] == name;
    EXPECT_EQ(held, 1) << test_support::Utf8(name);
  }
}

}  // namespace
