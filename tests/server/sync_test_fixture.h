// Synchronisation tests: a state object on a device of its own, the window
// system for the progress dialog, and a stand-in desktop server.
#pragma once

#include "server_test_support.h"

#include "app/settings_store.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "server/logon.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "server/upload_full_sync.h"
#include "server/upload_kinds.h"
#include "server/upload_writeback.h"
#include "wince/codepage.h"
#include "wince/device.h"
#include "../support/record_fields.h"
#include "../support/server_sql.h"
#include "../support/temp_folder.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

// A progress dialog that keeps every status text of its run.
class CRecordingProgressDlg : public CDownloadProgressDlg {
 public:
  void SetStatusText(LPCTSTR pszText) override {
    texts.push_back(pszText);
    CDownloadProgressDlg::SetStatusText(pszText);
  }
  bool Saw(const std::u16string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
  std::vector<std::u16string> texts;
};

// A progress dialog that counts the list pages its worker reports; read on
// the user-interface thread while the worker runs.
class CPageCountingProgressDlg : public CDownloadProgressDlg {
 public:
  void SetStatusText(LPCTSTR pszText) override {
    if (CString(pszText).Find(u"Updating [") == 0) ++pages;
    CDownloadProgressDlg::SetStatusText(pszText);
  }
  std::atomic<int> pages{0};
};

class SyncTest : public ServerLinkTest {
 protected:
  void SetUp() override {
    ServerLinkTest::SetUp();
    gwes::EnsureApplication();
    gwes::test::ClearScripts();
    gwes::test::ClearFailures();
    gwes::test::SetModalTimeout(60000);
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    // Every progress dialog of a test runs until its worker ends it.
    for (int i = 0; i < 8; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    handhelds_ = {folder_};
  }
  void TearDown() override {
    gwes::test::Pump();
    gwes::test::ClearScripts();
    server_.reset();
    ServerLinkTest::TearDown();
    for (size_t i = 1; i < handhelds_.size(); ++i) test_support::RemoveFolder(handhelds_[i]);
  }

  // Moves the test to handheld n (0 is the test's own device; a new one
  // starts empty), pointed at the same server and sending and fetching as
  // the one left did. Each keeps everything it stored.
  void UseHandheld(size_t n) {
    const BOOL upload = app_->m_bActiveSyncUpload, download = app_->m_bActiveSyncDownload;
    app_.reset();
    wince::CloseObjectStore();
    while (handhelds_.size() <= n) handhelds_.push_back(test_support::NewFolder("bq-server-other"));
    ASSERT_TRUE(wince::OpenDevice(handhelds_[n]));
    app_ = std::make_unique<CAppData>();
    app_->m_strServerAddress = u"127.0.0.1";
    UsePort(server_->port());
    SetLogOnIdentity(u"1001", u"counter");
    app_->m_bActiveSyncUpload = upload;
    app_->m_bActiveSyncDownload = download;
  }

  void StartServer(const std::vector<std::string>& args = {}) {
    server_ = std::make_unique<DeskServer>(args);
    ASSERT_NE(server_->port(), 0);
    UsePort(server_->port());
  }
  // A server of the test's own; runs send what waits and fetch nothing.
  void StartUploadOnly() {
    StartServer();
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = FALSE;
  }
  // Requests of a command in the server's log.
  int Requests(int command) const { return server_->Requests(command); }

  // Runs the query over one store of the server (its file name), read only:
  // `bind` sets its parameters and `row` reads each row it gives.
  void ForEachServerRow(const std::string& db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& bind,
                        const std::function<void(sqlite3_stmt*)>& row) const {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2((server_->dataDir() + "/" + db).c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        bind(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
  }
  // Parameters of a query that binds the command alone.
  static std::function<void(sqlite3_stmt*)> BindCommand(int command) {
    return [command](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 1, command); };
  }

  // Documents of a command the server has stored; -1 when its store cannot
  // be read.
  int Stored(int command) const {
    int count = -1;
    ForEachServerRow("uploads.db", "SELECT count(*) FROM uploads WHERE command = ?", BindCommand(command),
                     [&](sqlite3_stmt* stmt) { count = sqlite3_column_int(stmt, 0); });
    return count;
  }

  // Changes the server's company between runs.
  void ServerSql(const std::string& sql) { test_support::ExecCompanySql(server_->dataDir(), sql); }
  // A text as it stands inside an SQL string literal: each quote doubled.
  static std::string SqlQuoted(std::string text) { return test_support::SqlQuoted(std::move(text)); }

  // The document with one line more: 2 x 12.50 of MUG-BLU.
  template <class TRecord>
  static TRecord& AddOneLine(TRecord& document) {
    CLineItemRecord line;
    FindFieldByServerName(line, u"ProductID")->SetValueFromText(u"MUG-BLU");
    line.SetShortById(LINE_QUANTITY, 2);
    FindFieldByServerName(line, u"UnitPrice")->SetValueFromText(u"12.50");
    line.m_bValid = TRUE;
    document.m_items.Add(line);
    return document;
  }
  // A copy of the document with that line more.
  template <class TRecord>
  static TRecord WithLine(TRecord document) {
    AddOneLine(document);
    return document;
  }

  // A stock transfer of 4 MUG-BLU into the demo company's store. Type 0 is
  // between locations (two requests), 1 from a customer, 2 to a vendor; the
  // server refuses a location or item it does not hold.
  void PutIncoming(short id, short status, short type, LPCTSTR notes = u"", LPCTSTR from = u"Mill Lane Warehouse") {
    CIncomingRecord transfer;
    transfer.m_keyField.m_sValue = id;
    transfer.SetShortById(TRANSFER_STATUS, status);
    transfer.SetShortById(TRANSFER_TYPE, type);
    transfer.SetStringById(TRANSFER_FROM, from);
    transfer.SetStringById(TRANSFER_TO, u"Harbour Street Store");
    transfer.SetStringById(TRANSFER_NOTES, notes);
    CLineItemRecord line;
    FindFieldByServerName(line, u"ProductID")->SetValueFromText(u"MUG-BLU");
    FindFieldByServerName(line, u"Quantity")->SetValueFromText(u"4");
    line.m_bValid = TRUE;
    transfer.m_items.Add(line);
    transfer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_incomingTable.Open(0));
    ASSERT_TRUE(app_->m_incomingTable.SaveRecord(&transfer));
  }

  // Stores a document under the local id with the status and the values by
  // caption; an lvalue record keeps what was stored.
  template <class TRecord>
  void Put(CTable& table, TRecord&& record, short id, short status,
           std::initializer_list<std::pair<LPCTSTR, LPCTSTR>> values) {
    record.m_keyField.m_sValue = id;
    if (CField* f = test_support::FieldNamed(record, u"status")) f->m_sValue = status;
    for (const auto& [name, value] : values) {
      CField* f = test_support::FieldNamed(record, name);
      ASSERT_NE(f, nullptr) << wince::ToUtf8(name);
      f->SetValueFromText(value);
    }
    record.m_bValid = TRUE;
    ASSERT_TRUE(table.Open(0));
    ASSERT_TRUE(table.SaveRecord(&record));
  }

  // A check waiting for upload, under the local id.
  void PutWaitingCheck(short localId) {
    CCheckRecord check;
    check.m_keyField.m_sValue = localId;
    check.SetShortById(BANKING_STATUS, DOC_LOCAL);
    check.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_checkTable.Open(0));
    ASSERT_TRUE(app_->m_checkTable.SaveRecord(&check));
  }

  // A document waiting for upload: its kind and local id.
  struct Waiting {
    int kind;
    short id;
  };
  // The stored document of the kind under the local id, or an invalid one.
  std::unique_ptr<CRecord> Held(int kind, short id) {
    const DocumentUpload& upload = *FindDocumentUpload(kind);
    auto held = std::make_unique<CRecord>(*upload.table(*app_).GetLayout());
    held->m_bValid = FALSE;
    upload.table(*app_).FindByShort(held.get(), upload.localIdProp, id, TRUE);
    return held;
  }
  std::unique_ptr<CRecord> Held(const Waiting& w) { return Held(w.kind, w.id); }
  // The document's status, or -1 when it is not stored.
  short StatusOf(int kind, short id) {
    const auto held = Held(kind, id);
    return held->m_bValid ? held->GetShortValue(FindDocumentUpload(kind)->statusProp) : -1;
  }
  short StatusOf(const Waiting& w) { return StatusOf(w.kind, w.id); }
  // Each document is shown as sent with its server id, and the server holds
  // each once.
  void ExpectEachSentOnce(const std::vector<Waiting>& waiting) {
    for (const Waiting& w : waiting) {
      const DocumentUpload& upload = *FindDocumentUpload(w.kind);
      SCOPED_TRACE(upload.command);
      const auto held = Held(w);
      ASSERT_TRUE(held->m_bValid) << w.id;
      EXPECT_EQ(held->GetShortValue(upload.statusProp), DOC_SENT);
      EXPECT_FALSE(held->GetStringValue(upload.txnIdProp).IsEmpty());
      const auto sameCommand = [&](const Waiting& other) {
        return FindDocumentUpload(other.kind)->command == upload.command;
      };
      EXPECT_EQ(Stored(upload.command), std::count_if(waiting.begin(), waiting.end(), sameCommand));
    }
  }

  // How many rows of the table hold each text of the property.
  static std::map<std::u16string, int> RowsByText(CTable& table, WORD prop) {
    std::map<std::u16string, int> rows;
    CRecord* row = table.GetLayout();
    for (int j = 0; j < table.HasRows(); ++j) {
      table.Open(0);
      table.GetDatabase().SeekToIndex(j);
      if (table.ReadCurrent(row)) ++rows[Str(row->GetStringValue(prop))];
    }
    return rows;
  }
  // The rows of the table whose property holds the text.
  static int RowsHolding(CTable& table, WORD prop, const CString& text) {
    return RowsByText(table, prop)[Str(text)];
  }

  // Starts a full run whose reply to the command comes late and ends its
  // dialog the given way while that reply is away; the worker left behind.
  std::weak_ptr<CSyncRun> EndRunWhileAway(int command, void (*end)(HWND)) {
    std::weak_ptr<CSyncRun> leftBehind;
    {
      CRecordingProgressDlg dlg;
      dlg.m_dwStopLimitMs = 100;
      QueueFullSync(*app_, dlg);
      leftBehind = dlg.SyncRun();
      gwes::test::ClearScripts();
      gwes::test::OnModal(kSyncDialogTemplate, [&](HWND h) {
        EXPECT_TRUE(gwes::test::RunUntil([&] { return Requests(command) == 1; }, 30000));
        end(h);
      });
      EXPECT_EQ(dlg.Run(), 0);
    }
    for (int i = 0; i < 8; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    return leftBehind;
  }

  // A customer made on the handheld, waiting to be sent as a new name.
  void AddNewCustomer(LPCTSTR name) {
    CCustomerRecord customer;
    customer.SetStringById(CUSTOMER_NAME, name);
    customer.SetStringById(LIST_FULLNAME, name);
    customer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
    app_->IndexNewNameOfTable(&app_->m_customerTable, name, 0);
  }

  // A vendor-table row of one list ("Vendor", "Other Name") under its name.
  void AddVendorRow(LPCTSTR name, LPCTSTR list) {
    CVendorRecord row;
    row.SetStringById(VENDOR_NAME, name);
    row.SetStringById(LIST_FULLNAME, name);
    row.SetStringById(VENDOR_DATA_TYPE, list);
    row.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_vendorTable.AddRecord(&row));
  }
  // A vendor made on the handheld, waiting to be sent as a new name.
  void AddNewVendor(LPCTSTR name) {
    AddVendorRow(name, u"Vendor");
    app_->IndexNewNameOfTable(&app_->m_vendorTable, name, 0);
  }

  // Rows of a list kind the server holds under the name, without regard to
  // case; -1 when its store cannot be read.
  int ServerHolds(const std::string& kind, const std::u16string& name) const {
    int count = -1;
    const std::string utf8 = wince::ToUtf8(name);
    ForEachServerRow(
        "company.db", "SELECT count(*) FROM list_records WHERE kind = ? AND full_name = ? COLLATE NOCASE",
        [&](sqlite3_stmt* stmt) {
          sqlite3_bind_text(stmt, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(stmt, 2, utf8.c_str(), -1, SQLITE_TRANSIENT);
        },
        [&](sqlite3_stmt* stmt) { count = sqlite3_column_int(stmt, 0); });
    return count;
  }

  std::unique_ptr<DeskServer> server_;
  std::vector<std::string> handhelds_;  // the device folders of UseHandheld
};
