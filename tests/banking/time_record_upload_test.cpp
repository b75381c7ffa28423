// The time record upload against a stand-in server of the test's own: the
// finished records go, running and sent ones stay, and a server that drops
// the connection is reported once for the whole upload.
#include "../support/deskserver_process.h"
#include "../support/temp_folder.h"
#include "banking/time_tracking_list_dlg.h"
#include "banking_fixture.h"
#include "server/service_proxy.h"
#include "wince/registry.h"

#include <filesystem>
#include <fstream>

using namespace banking_test;

namespace {

class TimeRecordUploadTest : public BankingTest {
 protected:
  void SetUp() override {
    BankingTest::SetUp();
    data_ = test_support::NewFolder("bq-banking-server") + "/data";
    pid_ = test_support::StartDeskServer(BQ_DESKSERVER, data_, {}, port_);
    ASSERT_NE(port_, 0);
    app_->m_strServerAddress = u"127.0.0.1";
    app_->m_strServerPort.Format(u"%d", port_);
    // The demo company's counter staff.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Brookmere\\BQPPC\\session", 0, nullptr, 0, 0, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    for (const auto& [name, value] : {std::pair{u"logonstaff", u"1001"}, std::pair{u"logonpassword", u"counter"}}) {
      const DWORD size = static_cast<DWORD>((std::char_traits<char16_t>::length(value) + 1) * sizeof(char16_t));
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), size);
    }
    RegCloseKey(key);
  }
  void TearDown() override {
    test_support::StopDeskServer(pid_);
    test_support::RemoveFolder(std::filesystem::path(data_).parent_path().string());
    BankingTest::TearDown();
  }
  void Script(const std::string& json) {
    const std::string temp = data_ + "/script.json.tmp";
    std::ofstream(temp, std::ios::binary) << json;
    std::filesystem::rename(temp, data_ + "/script.json");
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
  int RecordUploads() {
    std::ifstream in(data_ + "/requests.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("\"command\":152") != std::string::npos || line.find("\"command\": 152") != std::string::npos)
        ++count;
    return count;
  }

  std::string data_;
  pid_t pid_ = -1;
  int port_ = 0;
};

TEST_F(TimeRecordUploadTest, FinishedRecordsGoAndADroppedServerIsToldOnce) {
  AddRecord(u"Smith", FALSE, FALSE);
  AddRecord(u"Jones", FALSE, FALSE, u"Gate");
  AddRecord(u"Brown", TRUE, FALSE);
  AddRecord(u"Grey", FALSE, TRUE);

  Script(R"({"152": {"drop": true}})");
  Upload();
  EXPECT_FALSE(Uploaded(u"Smith"));
  EXPECT_FALSE(Uploaded(u"Jones"));
  std::vector<std::u16string> failures;
  for (const auto& box : wince::MessageBoxTranscript())
    if (box.text.find(u"running timer") == std::u16string::npos) failures.push_back(box.text);
  EXPECT_EQ(failures.size(), 1u) << (failures.empty() ? std::string() : std::string(failures[0].begin(), failures[0].end()));

  Script("{}");
  wince::ClearMessageBoxTranscript();
  Upload();
  EXPECT_TRUE(Uploaded(u"Smith"));
  EXPECT_TRUE(Uploaded(u"Jones"));
  EXPECT_FALSE(Uploaded(u"Brown"));
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"There are 1 running timer, please stop them and upload again!");
  EXPECT_EQ(RecordUploads(), 3);  // one dropped, then the two finished ones
}

}  // namespace
