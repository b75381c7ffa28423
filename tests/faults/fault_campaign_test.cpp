// The fault campaign: a handheld with documents of every kind waiting
// synchronises with a stand-in desktop server whose reply to one request of
// the run fails in one of the ways below, or whose disk fills while it
// stores. After each faulted run every document stored is still there with
// its lines (or gone once the server holds it), none is marked sent that
// the server does not hold, and the failure was told; the next run, with
// nothing failing, sends every document and the server holds each once, and
// the lists and open documents are whole again.
//
// ./test runs each fault of the table once. A long run picks a fault and a
// request of the run at random: BQ_FAULT_RUNS=200 build/test/bin/test_faults
// (BQ_FAULT_SEED chooses the sequence). The figures are the last lines.
#include "../server/sync_test_fixture.h"
#include "waiting_documents.h"

#include "banking/time_tracking_list_dlg.h"
#include "server/upload_chains.h"
#include "server/upload_full_sync.h"
#include "server/wiring.h"
#include "wince/codepage.h"

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

namespace {

using faults::WaitingDocuments;

constexpr int kGeneratedCustomers = 250;
// A run that takes longer than this hung.
constexpr int kHangSeconds = 30;
// The time record upload, a request of the time tracking list's own.

const char16_t kConnectFailed[] = u"Connecting to server failed[";
const char16_t kDiskFull[] = u"There is not enough space on the disk.";

enum class Where { kReply, kCradle, kDiskDuringRun, kDiskDuringSave };

struct Fault {
  const char* name;
  Where where;
  const char* entry;        // the scripted reply, for kReply
  const char16_t* message;  // a shown box holds this text
  bool runGoesOn;           // the rest of the run still happens
  int command;              // the request a reply fault hits in ./test
  int occurrence;
};

// Every outcome of the judgement of a call, the wire failing part-way, and
// a full disk. In ./test each falls on a different request, the uploads of
// every kind and the downloads among them; for a full disk during the run
// the command is the file size left, small enough to stop the uploads'
// write-backs or large enough to let them pass and stop a download.
const Fault kFaults[] = {
    {"server fault", Where::kReply, R"({"fault": "server", "faultstring": "back end down"})", kConnectFailed, false, 162,
     1},
    {"client fault", Where::kReply, R"({"fault": "client", "faultstring": "bad request"})", kConnectFailed, false, 128,
     1},
    {"HTTP 503", Where::kReply, R"({"httpStatus": 503})", kConnectFailed, false, 178, 1},
    {"malformed XML", Where::kReply, R"({"rawBody": "<?xml version=\"1.0\"?><a><b></a>"})", kConnectFailed, false, 155,
     1},
    {"dropped before the reply", Where::kReply, R"({"drop": true})", kConnectFailed, false, 130, 2},
    {"dropped mid-reply", Where::kReply, R"({"cutAfterBytes": 400})", kConnectFailed, false, 114, 1},
    {"trickled past the deadline", Where::kReply, R"({"trickleMs": 20})", kConnectFailed, false, 164, 1},
    {"refused, code 10", Where::kReply, R"({"error1": true, "errorCode1": 10, "status1": "Refused ten"})",
     u"Refused ten", true, 160, 1},
    {"refused, code 11", Where::kReply, R"({"error1": true, "errorCode1": 11, "status1": "Refused eleven"})",
     u"Refused eleven", true, CMD_UPLOAD_TIME_RECORD, 1},
    {"invalid session", Where::kReply, R"({"error1": true, "errorCode1": 1, "status1": "gone"})",
     u"clear invalid session, please resubmit last request!", false, 173, 1},
    {"other error code", Where::kReply, R"({"error1": true, "errorCode1": 7, "status1": "Back end busy"})",
     u"Back end busy", false, 37, 2},
    {"second error kind", Where::kReply, R"({"error2": true, "status2": "Ledger", "status3": "closed"})",
     u"Ledger:closed", false, 170, 1},
    {"cradle unreachable", Where::kCradle, nullptr,
     u"Connection to server is lost. Please Remove and reconnect PDA to the "
     u"cradle",
     false, 0, 0},
    {"full disk during the uploads", Where::kDiskDuringRun, nullptr, kDiskFull, false, 32 * 1024, 0},
    {"full disk during a download", Where::kDiskDuringRun, nullptr, kDiskFull, false, 256 * 1024, 0},
    {"full disk during a save", Where::kDiskDuringSave, nullptr, kDiskFull, false, 0, 0},
};

// The requests of one run that a reply fault may hit, with how many of
// each the run makes, in the order the run makes them. The log-on comes
// first, as the session is dropped before every run.
struct Target {
  int command;
  int count;
};
const Target kTargets[] = {
    {128, 1}, {120, 2}, {114, 1}, {160, 1}, {155, 1}, {178, 1}, {179, 1}, {174, 1}, {130, 2},
    {170, 1}, {171, 1}, {164, 1}, {162, 1}, {173, 1}, {172, 1}, {37, 3},  {167, 1}, {145, 1},
    {149, 1}, {157, 1}, {150, 1}, {96, 1},  {CMD_UPLOAD_TIME_RECORD, 1},
};
// The uploads: a failed one leaves its document for the next run.
const std::set<int> kUploads = {120, 114, 160, 178, 179, 174, 130, 170, 164, 173, CMD_UPLOAD_TIME_RECORD};
// The file sizes a full disk during the run leaves in a long run: with
// less than the least the object store cannot even open its tables.
constexpr int kLeastDiskLeft = 32 * 1024;
constexpr int kMostDiskLeft = 512 * 1024;

struct Figures {
  int runs = 0;
  int faults = 0;
  int failures = 0;
  int hangs = 0;
  faults::Tally tally;
};

// The campaign's figures, printed when the program ends so that they come
// after the test framework's own lines.
Figures g_figures;

void PrintFigures() {
  std::printf("fault campaign: runs %d, faults %d, failures %d, hangs %d, rows lost %d, stored twice %d\n",
              g_figures.runs, g_figures.faults, g_figures.failures, g_figures.hangs, g_figures.tally.rowsLost,
              g_figures.tally.storedTwice);
  std::fflush(stdout);
}

class FaultCampaign : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer({"--generate-list", "customer:" + std::to_string(kGeneratedCustomers)});
    NewStateObject();
    // The first run brings the lists and the open documents; what it holds
    // is the whole of them.
    ASSERT_TRUE(Synchronise()) << WhatTheRunSaid();
    // The locations are known from its log-on on: the second run brings
    // each one's items.
    ASSERT_TRUE(Synchronise()) << WhatTheRunSaid();
    customers_ = app_->m_customerTable.HasRows();
    ASSERT_GE(customers_, kGeneratedCustomers);
    vendors_ = app_->m_vendorTable.HasRows();
    products_ = app_->m_productTable.HasRows();
    ASSERT_GT(vendors_, 0);
    ASSERT_GT(products_, 0);
    lists_ = ListRows();
    openOrders_ = faults::SentKeys(app_->m_purchaseOrderTable, PO_NUMBER, PO_STATUS);
    unpaidBills_ = faults::SentKeys(app_->m_billTable, BILL_TXN_ID, BILL_STATUS);
    ASSERT_FALSE(openOrders_.empty());
    ASSERT_FALSE(unpaidBills_.empty());
    TakeBoxes();
  }

  void NewStateObject() {
    app_ = std::make_unique<CAppData>();
    // As a start of the program loads it: local ids go on from the last one
    // handed out, not from the first again.
    app_->m_nTransactionId = CSettingsStore::GetInt(u"config", u"transactionid", app_->m_nTransactionId);
    app_->m_strServerAddress = u"127.0.0.1";
    UsePort(server_->port());
    Services() = ProgramServices();
    WireServerLink(Services());
    Services().autoConfigNetwork.Wire([](CAppData&) -> BOOL { return FALSE; });
  }

  // A reply trickled past the deadline is waited for two seconds, not the
  // program's whole wait; the other runs keep that wait, so a busy machine
  // does not cut their replies short.
  static void WaitForRepliesAtMost(int seconds) {
    ServerTimeouts timeouts = GetServerTimeouts();
    timeouts.receive = seconds;
    SetServerTimeouts(timeouts);
  }

  // The object store closed and opened again: its write-ahead file is
  // folded in and gone, so a file size limit set now is reached by the
  // next writes.
  void ReopenStore() {
    app_.reset();
    wince::CloseObjectStore();
    ASSERT_TRUE(wince::OpenDevice(folder_));
    NewStateObject();
  }

  // One synchronisation as the screens run it, from a new log-on: the
  // full run's uploads, the lists and open documents, then the time
  // tracking list's upload.
  bool Synchronise(double* seconds = nullptr) {
    app_->m_strSession.Empty();
    app_->m_bLoggedOn = FALSE;
    const auto start = std::chrono::steady_clock::now();
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    CRecordingProgressDlg dlg;
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = FALSE;
    QueueFullSync(*app_, dlg);
    SyncDownloadCustomers(*app_, &dlg);
    SyncDownloadVendorLists(*app_, &dlg);
    // Held from the first run on, as the uploads that move balances fetch
    // them again.
    SyncDownloadAccounts(*app_, &dlg);
    DownloadProductsAllCompanies(*app_, &dlg);
    SyncDownloadOpenPurchaseOrders(*app_, &dlg);
    SyncDownloadUnpaidBills(*app_, &dlg);
    const int result = dlg.Run();
    statusTexts_ = dlg.texts;
    UploadTimeRecords();
    if (seconds != nullptr) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result == 1;
  }

  static void UploadTimeRecords() {
    gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [](HWND dialog) {
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
    });
    CTimeTrackingListDlg(nullptr).DoModal();
  }

  // The rows of every list table, each location's products among them.
  std::map<std::string, int> ListRows() {
    std::map<std::string, int> rows;
    const std::pair<const char*, CTable*> tables[] = {
        {"customers", &app_->m_customerTable},       {"payment methods", &app_->m_paymentMethodTable},
        {"vendors", &app_->m_vendorTable},           {"terms", &app_->m_termTable},
        {"classes", &app_->m_classTable},            {"staff", &app_->m_staffTable},
        {"payroll items", &app_->m_payrollItemTable}, {"accounts", &app_->m_accountTable},
        {"tax codes", &app_->m_taxCodeTable},        {"products", &app_->m_productTable}};
    for (const auto& [name, table] : tables) rows[name] = table->HasRows();
    for (INT_PTR i = 0; i < app_->m_companyList.GetSize(); ++i) {
      CProductTable* products = app_->GetCompanyProductTable(app_->m_companyList[i]);
      rows["products of " + wince::ToUtf8(static_cast<LPCTSTR>(app_->m_companyList[i]))] =
          products != nullptr ? products->HasRows() : -1;
    }
    return rows;
  }

  // The boxes and progress texts of the last run.
  std::vector<std::u16string> WhatTheRunShowed() {
    std::vector<std::u16string> shown = TakeBoxes();
    shown.insert(shown.end(), statusTexts_.begin(), statusTexts_.end());
    return shown;
  }
  static std::string Lines(const std::vector<std::u16string>& texts) {
    std::string lines;
    for (const auto& text : texts) lines += "\n  " + wince::ToUtf8(text);
    return lines;
  }
  std::string WhatTheRunSaid() { return "the run said:" + Lines(WhatTheRunShowed()); }

  bool Told(const std::vector<std::u16string>& boxes, const char16_t* message) const {
    for (const auto& box : boxes)
      if (box.find(message) != std::u16string::npos) return true;
    return false;
  }

  // After the recovering run the lists are whole, the server's stock came
  // down, and every open document is held once.
  void CheckDownloads() {
    EXPECT_EQ(ListRows(), lists_) << "the lists";
    EXPECT_EQ(faults::HandheldStock(*app_), faults::ReadServerStock(server_->dataDir()).firstLocation)
        << "the stock level download";
    const auto heldOnce = [](CTable& table, WORD key, WORD status, const std::vector<std::u16string>& wanted,
                             const char* what) {
      for (const auto& twice : faults::KeysTwice(table, key, status))
        ADD_FAILURE() << what << " " << wince::ToUtf8(twice) << " held twice";
      const std::vector<std::u16string> held = faults::SentKeys(table, key, status);
      for (const auto& key : wanted)
        if (std::find(held.begin(), held.end(), key) == held.end())
          ADD_FAILURE() << what << " " << wince::ToUtf8(key) << " missing";
    };
    heldOnce(app_->m_purchaseOrderTable, PO_NUMBER, PO_STATUS, openOrders_, "open purchase order");
    heldOnce(app_->m_billTable, BILL_TXN_ID, BILL_STATUS, unpaidBills_, "unpaid bill");
  }

  // The fault's run, then the run that recovers; `target` picks the request
  // a reply fault hits (its command and which of its requests), or the room
  // left for a full disk during the run.
  void RunFault(const Fault& fault, Target target) {
    SCOPED_TRACE(std::string(fault.name) + " at " + std::to_string(target.command) + " #" +
                 std::to_string(target.count));
    ++figures_.runs;
    ++figures_.faults;
    const int failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    documents_.AddRound(*app_);
    TakeBoxes();

    struct rlimit unlimited {};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    // No file may grow past the size: the write-ahead file, empty now,
    // fills first.
    const auto fillDisk = [&](rlim_t bytes) {
      struct rlimit full = unlimited;
      full.rlim_cur = bytes;
      setrlimit(RLIMIT_FSIZE, &full);
    };
    double seconds = 0;
    bool completed = false;
    switch (fault.where) {
      case Where::kReply: {
        std::string turns = "[";
        for (int i = 1; i < target.count; ++i) turns += "{}, ";
        server_->Script("{\"" + std::to_string(target.command) + "\": " + turns + fault.entry + "]}");
        const bool trickled = std::string_view(fault.entry).find("trickleMs") != std::string_view::npos;
        const int wait = GetServerTimeouts().receive;
        if (trickled) WaitForRepliesAtMost(2);
        completed = Synchronise(&seconds);
        WaitForRepliesAtMost(wait);
        server_->Script("{}");
        break;
      }
      case Where::kCradle:
        app_->m_strServerAddress = u"192.168.55.100";
        completed = Synchronise(&seconds);
        app_->m_strServerAddress = u"127.0.0.1";
        break;
      case Where::kDiskDuringRun:
        ReopenStore();
        fillDisk(static_cast<rlim_t>(target.command));
        completed = Synchronise(&seconds);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        break;
      case Where::kDiskDuringSave: {
        ReopenStore();
        fillDisk(48 * 1024);
        const short id = static_cast<short>(app_->NextTransactionId());
        const BOOL saved = WaitingDocuments::SaveInvoice(*app_, id, 200);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_FALSE(saved);
        // A save that failed leaves nothing of itself behind.
        CSalesRecord half;
        EXPECT_FALSE(app_->m_salesTable.FindByShort(&half, SALES_PDAID, id, TRUE));
        CLineItemTable lines;
        CLineItemArray left;
        EXPECT_EQ(lines.LoadLineItems(left, LINE_DOC_ID, id), 0);
        // The same document saves once there is room again.
        ASSERT_TRUE(WaitingDocuments::SaveInvoice(*app_, id));
        documents_.AddInvoice(id);
        break;
      }
    }
    signal(SIGXFSZ, oldHandler);
    if (seconds > kHangSeconds) ++figures_.hangs;
    const std::vector<std::u16string> boxes = WhatTheRunShowed();
    if (!Told(boxes, fault.message)) ADD_FAILURE() << "no message for the fault; shown:" << Lines(boxes);
    // A failed upload leaves its document for the next run and lets the
    // others go; any other failure but a refusal stops the run. The time
    // records go after the run, from their own list.
    const bool reply = fault.where == Where::kReply;
    const bool upload = reply && kUploads.count(target.command) > 0;
    if (!fault.runGoesOn && fault.where != Where::kDiskDuringSave && !upload) {
      EXPECT_FALSE(completed);
    }
    // A refused upload lets the customers come down after it.
    if (fault.runGoesOn && upload) {
      EXPECT_EQ(app_->m_customerTable.HasRows(), customers_) << "the run stopped";
    }
    documents_.Judge(*app_, server_->dataDir(), false, figures_.tally);

    // The next run, with nothing failing, finishes what the fault stopped.
    ReopenStore();
    const bool recovered = Synchronise(&seconds);
    if (seconds > kHangSeconds) ++figures_.hangs;
    EXPECT_TRUE(recovered);
    for (const auto& box : TakeBoxes()) ADD_FAILURE() << "the recovering run said " << wince::ToUtf8(box);
    documents_.Judge(*app_, server_->dataDir(), true, figures_.tally);
    CheckDownloads();
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failuresBefore)
      ++figures_.failures;
  }

  std::map<std::string, int> lists_;
  WORD customers_ = 0;
  WORD vendors_ = 0;
  WORD products_ = 0;
  std::vector<std::u16string> openOrders_;
  std::vector<std::u16string> unpaidBills_;
  WaitingDocuments documents_;
  std::vector<std::u16string> statusTexts_;
  Figures& figures_ = g_figures;
};

TEST_F(FaultCampaign, EveryFaultIsToldLosesNothingAndTheNextRunRecovers) {
  std::atexit(&PrintFigures);
  const char* runs = std::getenv("BQ_FAULT_RUNS");
  if (runs == nullptr) {
    for (const Fault& fault : kFaults) RunFault(fault, Target{fault.command, fault.occurrence});
  } else {
    const char* seed = std::getenv("BQ_FAULT_SEED");
    std::mt19937 random(seed != nullptr ? std::atoi(seed) : std::random_device()());
    const int count = std::atoi(runs);
    for (int i = 0; i < count; ++i) {
      const Fault& fault = kFaults[random() % std::size(kFaults)];
      const Target& target = kTargets[random() % std::size(kTargets)];
      Target picked{target.command, 1 + static_cast<int>(random() % target.count)};
      if (fault.where == Where::kDiskDuringRun) {
        picked = Target{kLeastDiskLeft + static_cast<int>(random() % (kMostDiskLeft - kLeastDiskLeft)), 0};
      }
      RunFault(fault, picked);
    }
  }
}

}  // namespace
