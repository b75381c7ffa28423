// The fault campaign: a handheld with documents waiting synchronises with a
// stand-in desktop server whose reply to one request of the run fails in
// one of the ways below, or whose disk fills while it stores. After each
// faulted run every document stored is still there with its lines, none is
// marked sent that the server does not hold, and the failure was told; the
// next run, with nothing failing, sends every document and the server holds
// each once, and the lists are whole again.
//
// ./test runs each fault of the table once. A long run picks a fault and a
// request of the run at random: BQ_FAULT_RUNS=200 build/test/bin/test_faults
// (BQ_FAULT_SEED chooses the sequence). The figures are the last lines.
#include "../server/sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_writeback.h"
#include "server/wiring.h"
#include "wince/codepage.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

namespace {

constexpr int kGeneratedCustomers = 250;
constexpr int kLinesPerInvoice = 3;
// A run that takes longer than this hung.
constexpr int kHangSeconds = 30;

const char16_t kConnectFailed[] = u"Connecting to server failed[";
const char16_t kDiskFull[] = u"There is not enough space on the disk.";

enum class Where { kReply, kCradle, kDiskDuringDownload, kDiskDuringSave };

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
// a full disk.
const Fault kFaults[] = {
    {"server fault", Where::kReply, R"({"fault": "server", "faultstring": "back end down"})", kConnectFailed, false, 37,
     2},
    {"client fault", Where::kReply, R"({"fault": "client", "faultstring": "bad request"})", kConnectFailed, false, 128,
     1},
    {"HTTP 503", Where::kReply, R"({"httpStatus": 503})", kConnectFailed, false, 178, 1},
    {"malformed XML", Where::kReply, R"({"rawBody": "<?xml version=\"1.0\"?><a><b></a>"})", kConnectFailed, false, 167,
     1},
    {"dropped before the reply", Where::kReply, R"({"drop": true})", kConnectFailed, false, 120, 1},
    {"dropped mid-reply", Where::kReply, R"({"cutAfterBytes": 400})", kConnectFailed, false, 120, 2},
    {"trickled past the deadline", Where::kReply, R"({"trickleMs": 20})", kConnectFailed, false, 178, 1},
    {"refused, code 10", Where::kReply, R"({"error1": true, "errorCode1": 10, "status1": "Refused ten"})",
     u"Refused ten", true, 120, 2},
    {"refused, code 11", Where::kReply, R"({"error1": true, "errorCode1": 11, "status1": "Refused eleven"})",
     u"Refused eleven", true, 178, 1},
    {"invalid session", Where::kReply, R"({"error1": true, "errorCode1": 1, "status1": "gone"})",
     u"clear invalid session, please resubmit last request!", false, 37, 2},
    {"other error code", Where::kReply, R"({"error1": true, "errorCode1": 7, "status1": "Back end busy"})",
     u"Back end busy", false, 37, 3},
    {"second error kind", Where::kReply, R"({"error2": true, "status2": "Ledger", "status3": "closed"})",
     u"Ledger:closed", false, 120, 1},
    {"cradle unreachable", Where::kCradle, nullptr,
     u"Connection to server is lost. Please Remove and reconnect PDA to the "
     u"cradle",
     false, 0, 0},
    {"full disk during a download", Where::kDiskDuringDownload, nullptr, kDiskFull, false, 0, 0},
    {"full disk during a save", Where::kDiskDuringSave, nullptr, kDiskFull, false, 0, 0},
};

// The requests of one run that a reply fault may hit, with how many of
// each the run makes. The log-on comes first, as the session is dropped
// before every run.
struct Target {
  int command;
  int count;
};
const Target kTargets[] = {{128, 1}, {120, 2}, {178, 1}, {37, 3}, {167, 1}};

void SetByServerName(CRecord& record, const char16_t* name, LPCTSTR text) {
  if (CField* field = FindFieldByServerName(record, name)) field->SetValueFromText(text);
}

struct Figures {
  int runs = 0;
  int faults = 0;
  int failures = 0;
  int hangs = 0;
  int rowsLost = 0;
  int storedTwice = 0;
};

class FaultCampaign : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer({"--generate-list", "customer:" + std::to_string(kGeneratedCustomers)});
    NewStateObject();
    // The first run brings the lists; what it holds is the whole list.
    ASSERT_TRUE(Synchronise());
    customers_ = app_->m_customerTable.HasRows();
    ASSERT_GE(customers_, kGeneratedCustomers);
    TakeBoxes();
  }

  void NewStateObject() {
    app_ = std::make_unique<CAppData>();
    app_->m_strServerAddress = u"127.0.0.1";
    UsePort(server_->port());
    Services() = ProgramServices();
    WireServerLink(Services());
    Services().autoConfigNetwork.Wire([](CAppData&) -> BOOL { return FALSE; });
    ServerTimeouts quick = GetServerTimeouts();
    quick.receive = 2;
    SetServerTimeouts(quick);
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
  // waiting invoices and checks go up, the customer lists come down.
  bool Synchronise(double* seconds = nullptr) {
    app_->m_strSession.Empty();
    app_->m_bLoggedOn = FALSE;
    const auto start = std::chrono::steady_clock::now();
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    CRecordingProgressDlg dlg;
    UploadPendingInvoices(*app_, &dlg);
    UploadPendingChecks(*app_, &dlg);
    SyncDownloadCustomers(*app_, &dlg);
    const int result = dlg.Run();
    if (seconds != nullptr) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    statusTexts_ = dlg.texts;
    return result == 1;
  }

  // An invoice of a few lines, saved as the invoice screen saves it.
  BOOL SaveInvoice(short id, int lines = kLinesPerInvoice) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, id);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    SetByServerName(invoice, u"CustomerID", u"C-1");
    for (int i = 0; i < lines; ++i) {
      CLineItemRecord line;
      SetByServerName(line, u"ProductID", u"P-1");
      SetByServerName(line, u"UnitPrice", u"2.5");
      CString quantity;
      quantity.Format(u"%d", i + 1);
      SetByServerName(line, u"Quantity", quantity);
      SetByServerName(line, u"ProductName", CString(std::u16string(300, u'd').c_str()));
      line.m_bValid = TRUE;
      invoice.m_items.Add(line);
    }
    invoice.m_bValid = TRUE;
    return app_->m_salesTable.AddRecord(&invoice);
  }

  // New documents waiting for the next run.
  void AddWaitingDocuments() {
    for (int i = 0; i < 2; ++i) {
      const short id = nextId_++;
      ASSERT_TRUE(SaveInvoice(id));
      invoices_.push_back(id);
    }
    const short check = nextId_++;
    PutWaitingCheck(check);
    checks_.push_back(check);
  }

  // How many times the server stored each document of a command, by local id.
  std::map<int, int> ServerHolds(int command) const {
    std::map<int, int> held;
    sqlite3* db = nullptr;
    const std::string path = server_->dataDir() + "/uploads.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(db,
                         "SELECT local_id, count(*) FROM uploads WHERE command "
                         "= ? GROUP BY local_id",
                         -1, &stmt, nullptr);
      sqlite3_bind_int(stmt, 1, command);
      while (sqlite3_step(stmt) == SQLITE_ROW) held[sqlite3_column_int(stmt, 0)] = sqlite3_column_int(stmt, 1);
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return held;
  }

  // Every document is stored with all its lines, and none is marked sent
  // that the server does not hold; with `allSent` every one is sent and the
  // server holds each once. Counts what is missing.
  void CheckDocuments(bool allSent) {
    const std::map<int, int> invoicesHeld = ServerHolds(120);
    const std::map<int, int> checksHeld = ServerHolds(178);
    auto judge = [&](short id, bool found, int lines, short status, const std::map<int, int>& held, int wantedLines) {
      const auto at = held.find(id);
      const int times = at == held.end() ? 0 : at->second;
      if (!found || lines != wantedLines) {
        ++figures_.rowsLost;
        ADD_FAILURE() << "document " << id << " lost or with " << lines << " lines";
        return;
      }
      if (times > 1) {
        ++figures_.storedTwice;
        ADD_FAILURE() << "document " << id << " stored " << times << " times";
      }
      if (status == DOC_SENT && times == 0) ADD_FAILURE() << "document " << id << " marked sent, not on the server";
      if (allSent && (status != DOC_SENT || times != 1)) {
        ++figures_.rowsLost;
        ADD_FAILURE() << "document " << id << " status " << status << ", on the server " << times << " times";
      }
    };
    for (short id : invoices_) {
      CSalesRecord invoice;
      const bool found = app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, id, TRUE);
      judge(id, found, static_cast<int>(invoice.m_items.GetSize()), invoice.GetShortValue(SALES_STATUS), invoicesHeld,
            kLinesPerInvoice);
    }
    for (short id : checks_) {
      CCheckRecord check;
      const bool found = app_->m_checkTable.FindByShort(&check, BANKING_PDAID, id, TRUE);
      judge(id, found, 0, check.GetShortValue(BANKING_STATUS), checksHeld, 0);
    }
  }

  bool Told(const std::vector<std::u16string>& boxes, const char16_t* message) const {
    for (const auto& box : boxes)
      if (box.find(message) != std::u16string::npos) return true;
    return false;
  }

  // The fault's run, then the run that recovers; `target` picks the request
  // a reply fault hits (its command and which of its requests).
  void RunFault(const Fault& fault, Target target) {
    SCOPED_TRACE(std::string(fault.name) + " at command " + std::to_string(target.command) + " #" +
                 std::to_string(target.count));
    ++figures_.runs;
    ++figures_.faults;
    const int failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    AddWaitingDocuments();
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
        completed = Synchronise(&seconds);
        server_->Script("{}");
        break;
      }
      case Where::kCradle:
        app_->m_strServerAddress = u"192.168.55.100";
        completed = Synchronise(&seconds);
        app_->m_strServerAddress = u"127.0.0.1";
        break;
      case Where::kDiskDuringDownload:
        ReopenStore();
        fillDisk(256 * 1024);
        completed = Synchronise(&seconds);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        break;
      case Where::kDiskDuringSave: {
        ReopenStore();
        fillDisk(48 * 1024);
        const short id = nextId_;
        const BOOL saved = SaveInvoice(id, 200);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_FALSE(saved);
        // A save that failed leaves nothing of itself behind.
        CSalesRecord half;
        EXPECT_FALSE(app_->m_salesTable.FindByShort(&half, SALES_PDAID, id, TRUE));
        CLineItemTable lines;
        CLineItemArray left;
        EXPECT_EQ(lines.LoadLineItems(left, LINE_DOC_ID, id), 0);
        // The same document saves once there is room again.
        ASSERT_TRUE(SaveInvoice(id));
        invoices_.push_back(nextId_++);
        break;
      }
    }
    signal(SIGXFSZ, oldHandler);
    if (seconds > kHangSeconds) ++figures_.hangs;
    std::vector<std::u16string> boxes = TakeBoxes();
    for (const auto& text : statusTexts_) boxes.push_back(text);
    if (!Told(boxes, fault.message)) {
      std::string shown;
      for (const auto& text : boxes) shown += "\n  " + wince::ToUtf8(text);
      ADD_FAILURE() << "no message for the fault; shown:" << shown;
    }
    // A failed upload leaves its document for the next run and lets the
    // others go; any other failure but a refusal stops the run.
    const bool upload = target.command == 120 || target.command == 178;
    if (!fault.runGoesOn && fault.where != Where::kDiskDuringSave && !(fault.where == Where::kReply && upload)) {
      EXPECT_FALSE(completed);
    }
    // A refused upload lets the customers come down after it.
    if (fault.runGoesOn && upload) {
      EXPECT_EQ(app_->m_customerTable.HasRows(), customers_) << "the run stopped";
    }
    CheckDocuments(false);

    // The next run, with nothing failing, finishes what the fault stopped.
    ReopenStore();
    const bool recovered = Synchronise(&seconds);
    if (seconds > kHangSeconds) ++figures_.hangs;
    EXPECT_TRUE(recovered);
    for (const auto& box : TakeBoxes()) ADD_FAILURE() << "the recovering run said " << wince::ToUtf8(box);
    CheckDocuments(true);
    EXPECT_EQ(app_->m_customerTable.HasRows(), customers_);
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failuresBefore)
      ++figures_.failures;
  }

  void PrintFigures() const {
    std::printf(
        "fault campaign: runs %d, faults %d, failures %d, hangs %d, "
        "rows lost %d, stored twice %d\n",
        figures_.runs, figures_.faults, figures_.failures, figures_.hangs, figures_.rowsLost, figures_.storedTwice);
  }

  WORD customers_ = 0;
  short nextId_ = 1;
  std::vector<short> invoices_;
  std::vector<short> checks_;
  std::vector<std::u16string> statusTexts_;
  Figures figures_;
};

TEST_F(FaultCampaign, EveryFaultIsToldLosesNothingAndTheNextRunRecovers) {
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
      RunFault(fault, Target{target.command, 1 + static_cast<int>(random() % target.count)});
    }
  }
  PrintFigures();
}

}  // namespace
