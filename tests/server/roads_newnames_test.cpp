// A customer or vendor made on the handheld and a document naming it, sent
// by full runs against the stand-in server: the name goes ahead of the
// document, each once, whether the name's answer was lost or the run
// stopped between the two.
#include "sync_test_fixture.h"

#include "server/logon.h"
#include "server/upload_full_sync.h"
#include "server/upload_time_records.h"
#include "store/document_status.h"
#include "../support/temp_folder.h"

#include <algorithm>
#include <cstdlib>

namespace {

class RoadsNewNamesTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    UploadsOnly();
  }

  void UploadsOnly() {
    app_->m_bSilent = TRUE;
    // Uploads only: the lists are not what these roads are about.
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = FALSE;
  }
  // An empty handheld in place of the last, and a server of its own.
  void FreshHandheld() {
    app_.reset();
    wince::CloseObjectStore();
    test_support::RemoveFolder(folder_);
    folder_ = test_support::NewFolder("bq-server-newnames");
    ASSERT_TRUE(wince::OpenDevice(folder_));
    app_ = std::make_unique<CAppData>();
    app_->m_strServerAddress = u"127.0.0.1";
    UploadsOnly();
    StartServer();
    SetLogOnIdentity(u"1001", u"counter");
  }

  // The commands of the server's log, in the order they came.
  std::vector<int> Commands() const {
    std::vector<int> out;
    for (const std::string& line : server_->LogLines()) {
      const size_t at = line.find("\"command\":");
      if (at != std::string::npos) out.push_back(std::atoi(line.c_str() + at + 10));
    }
    return out;
  }
  // A new run: the session is asked again, so the names go again.
  BOOL NextRun() {
    app_->m_bLoggedOn = FALSE;
    return ActiveSyncRun(*app_);
  }
};

// The road's document: which name it carries, where it waits.
struct DocumentCase {
  const char* what;
  bool vendor;
  int command;
};
constexpr DocumentCase kDocuments[] = {
    {"invoice", false, CMD_UPLOAD_INVOICE},
    {"purchase order", true, CMD_UPLOAD_PURCHASE_ORDER},
    {"bill", true, CMD_UPLOAD_BILL},
};

TEST_F(RoadsNewNamesTest, TheNameGoesAheadOfItsDocumentAndEachOnce) {
  // How the first run's name upload ends.
  struct Road {
    const char* what;
    const char* script;
    int nameTaken;  // the name's request that the server took, from 1
  } roads[] = {
      {"answered", "{}", 1},
      {"answer cut", R"({"180": [{"cutAfterBytes": 20}], "181": [{"cutAfterBytes": 20}]})", 1},
      {"name dropped", R"({"180": [{"drop": true}], "181": [{"drop": true}]})", 2},
      {"name refused", R"({"180": [{"error1": true, "errorCode1": 10, "status1": "busy"}],
                           "181": [{"error1": true, "errorCode1": 10, "status1": "busy"}]})", 2},
      {"run stops after the name", R"({"120": [{"drop": true}], "114": [{"drop": true}], "160": [{"drop": true}]})", 1},
  };
  for (const DocumentCase& doc : kDocuments) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(doc.what) + ", " + road.what);
      FreshHandheld();
      if (HasFatalFailure()) return;

      const char16_t* name = u"Tide & Co: \"Quay\" <North>";
      if (doc.vendor) AddNewVendor(name);
      else AddNewCustomer(name);
      CSalesRecord invoice;
      CPurchaseOrderRecord order;
      if (doc.command == CMD_UPLOAD_INVOICE)
        Put(app_->m_salesTable, AddOneLine(invoice), 1, DOC_LOCAL, {{u"CustomerID", name}});
      else if (doc.command == CMD_UPLOAD_PURCHASE_ORDER)
        Put(app_->m_purchaseOrderTable, AddOneLine(order), 1, DOC_LOCAL, {{u"PONo", u"P-1"}, {u"VenderName", name}});
      else
        Put(app_->m_billTable, CBillRecord(), 1, DOC_LOCAL,
            {{u"RefNO", u"B-1"}, {u"VenderName", name}, {u"Amount", u"10"}});

      server_->Script(road.script);
      NextRun();
      server_->Script("{}");
      NextRun();
      NextRun();  // and nothing more goes

      const int nameCommand = doc.vendor ? CMD_NEW_VENDOR : CMD_NEW_CUSTOMER;
      const std::vector<int> commands = Commands();
      std::vector<size_t> names;
      for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i] == nameCommand) names.push_back(i);
      const size_t firstDocument = std::find(commands.begin(), commands.end(), doc.command) - commands.begin();
      ASSERT_GE(names.size(), static_cast<size_t>(road.nameTaken));
      EXPECT_LT(names[road.nameTaken - 1], firstDocument) << "the server holds the name before the document";
      EXPECT_EQ(ServerHolds(doc.vendor ? "vendor" : "customer", name), 1);
      EXPECT_EQ(Stored(doc.command), 1);
      EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
    }
  }
}

// A name the server refuses is said, with the server's text; the invoice
// naming it waits unsent and unmarked, also when sent from its screen, as
// does a time record for it, and both go after the name once the server
// takes it.
TEST_F(RoadsNewNamesTest, AnInvoiceWaitsForTheNameTheServerRefused) {
  StartServer();
  app_->m_bSilent = FALSE;
  AddNewCustomer(u"Lantern Books");
  CSalesRecord invoice;
  Put(app_->m_salesTable, AddOneLine(invoice), 1, DOC_LOCAL, {{u"CustomerID", u"LANTERN BOOKS"}});
  server_->Script(R"({"180": {"error1": true, "errorCode1": 10, "status1": "The name is locked"}})");
  NextRun();
  EXPECT_EQ(SyncUploadInvoice(*app_, 1, nullptr), 0);
  const std::vector<std::u16string> boxes = TakeBoxes();
  EXPECT_NE(std::find_if(boxes.begin(), boxes.end(),
                         [](const std::u16string& box) { return box.find(u"The name is locked") != box.npos; }),
            boxes.end());
  EXPECT_EQ(Requests(CMD_UPLOAD_INVOICE), 0);
  CSalesRecord waiting;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&waiting, SALES_PDAID, 1, TRUE));
  EXPECT_EQ(waiting.GetShortValue(SALES_STATUS), DOC_LOCAL);
  EXPECT_EQ(Str(waiting.GetStringValue(SALES_ERROR)), u"");
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 1);

  // So does a finished time record for the customer.
  CTimeTrackingRecord time;
  time.SetShortById(TIME_ID, 7);
  time.SetStringById(TIME_CUSTOMER, u"Lantern Books");
  time.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&time));
  UploadFinishedTimeRecords(*app_);
  EXPECT_EQ(Requests(CMD_UPLOAD_TIME_RECORD), 0);

  server_->Script("{}");
  EXPECT_TRUE(NextRun());
  UploadFinishedTimeRecords(*app_);
  EXPECT_EQ(Requests(CMD_UPLOAD_TIME_RECORD), 1);
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);
  EXPECT_EQ(ServerHolds("customer", u"Lantern Books"), 1);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
}

}  // namespace
