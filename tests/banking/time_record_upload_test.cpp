// The time record upload against a stand-in server of the test's own: the
// finished records go, running and sent ones stay, and a server that drops
// the connection is reported once for the whole upload.
#include "banking/time_tracking_list_dlg.h"
#include "banking_fixture.h"
#include "server/service_proxy.h"

using namespace banking_test;

namespace {

class TimeRecordUploadTest : public BankingTest {
 protected:
  void SetUp() override {
    BankingTest::SetUp();
    server_.Start(*app_);
  }
  void TearDown() override {
    server_.Stop();
    BankingTest::TearDown();
  }
  void AddRecord(const char16_t* customer, BOOL running, BOOL uploaded, const char16_t* notes = u"") {
    CTimeTrackingRecord record;
    record.ClearValues();
    record.SetShortById(TIME_ID, static_cast<short>(app_->NextTransactionId()));
    record.SetStringById(TIME_ENTITY, u"Ada");
    record.SetStringById(TIME_CUSTOMER, customer);
    record.SetStringById(TIME_DURATION, u"00:30");
    record.SetStringById(TIME_DATE, u"2026-12-18");
    record.SetStringById(TIME_NOTES, notes);
    record.SetBoolById(TIME_RUNNING, running);
    record.SetBoolById(TIME_UPLOADED, uploaded);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
  BOOL Uploaded(const char16_t* customer) {
    CTimeTrackingRecord record;
    EXPECT_TRUE(FindTimeRecord(customer, record));
    return record.GetBoolValue(TIME_UPLOADED);
  }
  static void Upload() {
    gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [](HWND dialog) {
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
    });
    CTimeTrackingListDlg(nullptr).DoModal();
  }
  TestServer server_;
};

TEST_F(TimeRecordUploadTest, FinishedRecordsGoAndADroppedServerIsToldOnce) {
  AddRecord(u"Smith", FALSE, FALSE);
  AddRecord(u"Jones", FALSE, FALSE, u"Gate");
  AddRecord(u"Brown", TRUE, FALSE);
  AddRecord(u"Grey", FALSE, TRUE);

  server_.Script(R"({"152": {"drop": true}})");
  Upload();
  EXPECT_FALSE(Uploaded(u"Smith"));
  EXPECT_FALSE(Uploaded(u"Jones"));
  std::vector<std::u16string> failures;
  for (const auto& box : wince::MessageBoxTranscript())
    if (box.text.find(u"running timer") == std::u16string::npos) failures.push_back(box.text);
  EXPECT_EQ(failures.size(), 1u) << (failures.empty() ? std::string() : std::string(failures[0].begin(), failures[0].end()));

  server_.Script("{}");
  wince::ClearMessageBoxTranscript();
  Upload();
  EXPECT_TRUE(Uploaded(u"Smith"));
  EXPECT_TRUE(Uploaded(u"Jones"));
  EXPECT_FALSE(Uploaded(u"Brown"));
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"There are 1 running timer, please stop them and upload again!");
  EXPECT_EQ(server_.Requests(152).size(), 3u);  // one dropped, then the two finished ones
}

TEST_F(TimeRecordUploadTest, AlikeRecordsTravelUnderTheirOwnIds) {
  // Two half hours of one job on one day: the server tells them apart, and
  // a record sent again for a lost reply from a new one, by the id.
  AddRecord(u"Smith", FALSE, FALSE);
  AddRecord(u"Smith", FALSE, FALSE);
  Upload();
  std::vector<std::string> ids;
  for (const std::string& request : server_.Requests(152)) {
    const size_t at = request.find("\"intPara1\":");
    ASSERT_NE(at, std::string::npos) << request;
    ids.push_back(request.substr(at, request.find(',', at) - at));
  }
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[0], "\"intPara1\":0");
  EXPECT_NE(ids[1], "\"intPara1\":0");
}

}  // namespace
