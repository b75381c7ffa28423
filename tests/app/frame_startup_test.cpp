// Start-up and shut-down of the program: the command line's start modes,
// a new installation, the first run, the run-after-sync registration and
// the settings written at exit.
#include "app/services.h"
#include "frame_fixture.h"
#include "resources/resource.h"

using namespace frame_test;

namespace {

// Ends the main dialog from inside its modal loop with Exit.
void ExitAtOnce(HWND main) {
  gwes::test::Pump();
  gwes::test::Command(main, ID_EXIT);
}

bool ProgramRegisteredForSyncEnd() {
  for (const auto& r : wince::RunAtEventRegistrations())
    if (r.event == NOTIFICATION_EVENT_SYNC_END) return true;
  return false;
}

}  // namespace

TEST_F(FrameTest, CommandLinesAreRecognisedInAnyCaseAndOthersAreShown) {
  struct Case {
    const char16_t* line;
    BOOL byServer;
    int mode;
    bool shown;
  };
  const Case cases[] = {
      {u"", FALSE, 0, false},
      {u"fromserver", TRUE, 1, false},
      {u"FromServer", TRUE, 1, false},
      {u"AppRunAfterSync", TRUE, 2, false},
      {u"apprunaftersync", TRUE, 2, false},
      {u"fromserver ", FALSE, 0, true},
      {u"hello there", FALSE, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    wince::ClearMessageBoxTranscript();
    // Each run ends at once: Exit in the main dialog, or the silent run.
    Start(c.line, c.mode == 2 ? std::function<void(HWND)>() : ExitAtOnce);
    EXPECT_EQ(app_->m_appData.m_bLaunchedByServer, c.byServer);
    EXPECT_EQ(app_->m_appData.m_nLaunchMode, c.mode);
    const auto boxes = BoxTexts();
    if (c.shown) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], std::u16string(c.line));
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    gwes::test::ClearScripts();
  }
}

TEST_F(FrameTest, AStartByTheServerWithItemsPresentShowsNothing) {
  // Without items the main dialog opens.
  bool shown = false;
  EXPECT_FALSE(Start(u"fromserver", [&](HWND main) {
    shown = true;
    ExitAtOnce(main);
  }));
  EXPECT_TRUE(shown);

  app_->m_appData.GenerateTestProducts();
  ASSERT_TRUE(app_->m_appData.HasProducts());
  EndProcess();
  // With items: no dialog at all (an unscripted one would fail the test).
  EXPECT_FALSE(Start(u"fromserver", nullptr));
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(FrameTest, AStartAfterACradleSyncEndsWithoutShowingTheMainWindow) {
  bool shown = false;
  gwes::test::OnModal(IDD_MAIN_LANDSCAPE, [&](HWND main) {
    shown = true;
    ExitAtOnce(main);
  });
  Start(u"AppRunAfterSync", nullptr);
  EXPECT_FALSE(shown);
  // No synchronisation is wired here, so the run did not do its work.
  EXPECT_EQ(ExitCodes(), std::vector<int>{1});
  gwes::test::ClearScripts();
}

TEST_F(FrameTest, OnlyANewInstallMarkOfExactlyOneIsActedOnAndReset) {
  for (int mark : {1, 2}) {
    SCOPED_TRACE(mark);
    CSettingsStore::WriteInt(u"config", u"newinstall", mark);
    Start(u"", ExitAtOnce);
    EXPECT_EQ(CSettingsStore::GetInt(u"config", u"newinstall", -1), mark == 1 ? 0 : 2);
    EndProcess();
  }
}

TEST_F(FrameTest, AFirstRunWithTheCradleLinkSetUpByTheServerIsMarkedConfigured) {
  Start(u"", ExitAtOnce);
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"firsttimeconfig", -1), -1);
  EXPECT_TRUE(BoxTexts().empty());
  EndProcess();

  CSettingsStore::WriteInt(u"config", u"ppccableconfig", 1);
  Start(u"", ExitAtOnce);
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"firsttimeconfig", 0), 1);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(FrameTest, TheRunAfterSyncRegistrationFollowsTheSyncSettings) {
  struct Case {
    int activeSync, upload, download;
    bool registered;
  };
  const Case cases[] = {{1, 1, 0, true}, {1, 0, 1, true}, {1, 0, 0, false}, {0, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.activeSync << c.upload << c.download);
    CSettingsStore::WriteInt(u"config", u"activeSync", c.activeSync);
    CSettingsStore::WriteInt(u"config", u"activeSynUpload", c.upload);
    CSettingsStore::WriteInt(u"config", u"activeSynDownload", c.download);
    Start(u"", ExitAtOnce);
    EXPECT_EQ(ProgramRegisteredForSyncEnd(), c.registered);
    EndProcess();
  }
}

TEST_F(FrameTest, TheShownPageAndScreenAreSavedAtExitAndReopenedAtTheNextStart) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    gwes::test::Command(main, ID_CUSTOMER_PAGE);  // Customer page
    gwes::test::Pump();
    CMainDlg* dlg = static_cast<CMainDlg*>(CWnd::FromHandle(main));
    // A tap on "Invoices" remembers its screen id.
    gwes::test::Tap(ScreenPoint(dlg->m_customerPage.m_hWnd, 72 + 28, 3 + 29));
    gwes::test::Command(main, ID_EXIT);
  });
  // Nothing is written before the state object ends with the process.
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"lastMainMenu", -9), -9);
  EndProcess();
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"lastMainMenu", -9), 5);
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"lastAction", -9), 10);

  std::u16string title;
  Start(u"", [&](HWND main) {
    gwes::test::Pump();
    title = Text(main);
    EXPECT_EQ(GetAppData()->m_nCurrentScreen, 10);
    gwes::test::Command(main, ID_EXIT);
  });
  EXPECT_EQ(title, u"Customer");
}

TEST_F(FrameTest, AMessageNumber1020NeverCountsAsIdle) {
  CClientApp& app = NewApp();
  MSG msg = {};
  msg.message = 0x03FC;
  EXPECT_FALSE(app.IsIdleMessage(&msg));
  msg.message = WM_PAINT;
  EXPECT_EQ(app.IsIdleMessage(&msg), app.CWinApp::IsIdleMessage(&msg));
}

namespace {

int g_logOns = 0;
int g_logOffs = 0;
BOOL g_logOnResult = FALSE;
BOOL FakeLogOn(CAppData&, BOOL force) {
  EXPECT_TRUE(force);
  ++g_logOns;
  return g_logOnResult;
}
BOOL FakeLogOff(CAppData& app, LPCTSTR text, LPCTSTR session, LPCTSTR staff) {
  EXPECT_EQ(std::u16string(text) + session + staff, u"");  // the current session and staff
  EXPECT_FALSE(app.m_strSession.IsEmpty());
  ++g_logOffs;
  return TRUE;
}

struct ServicesScope {
  ServicesScope() {
    g_logOns = g_logOffs = 0;
    Services().ensureLoggedOn.Wire(&FakeLogOn);
    Services().logOff.Wire(&FakeLogOff);
  }
  ~ServicesScope() { Services() = ProgramServices(); }
};

}  // namespace

TEST_F(FrameTest, ConnectToServerReportsSuccessOnlyWhenTheLogOnSucceeds) {
  ServicesScope services;
  for (BOOL result : {FALSE, TRUE}) {
    g_logOnResult = result;
    wince::ClearMessageBoxTranscript();
    Start(u"", [](HWND main) {
      gwes::test::Pump();
      gwes::test::Command(main, ID_CONNECT_SERVER);  // from the "&Tool" menu, handled by the application
      gwes::test::Command(main, ID_EXIT);
    });
    const auto boxes = BoxTexts();
    EXPECT_EQ(boxes, result ? std::vector<std::u16string>{u"Connect server succeed!"} : std::vector<std::u16string>{});
    EndProcess();
  }
  EXPECT_EQ(g_logOns, 2);
}

TEST_F(FrameTest, AnOpenSessionIsLoggedOffWhenTheRunReturnsButNotOnExit) {
  ServicesScope services;
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    GetAppData()->m_strSession = u"s-1";
    gwes::test::Command(main, ID_EXIT);  // Exit ends the process itself
  });
  EXPECT_EQ(g_logOffs, 0);
  EndProcess();

  Start(u"", [](HWND main) {
    gwes::test::Pump();
    GetAppData()->m_strSession = u"s-2";
    static_cast<CMainDlg*>(CWnd::FromHandle(main))->m_skin.m_nFocusZone = -1;
    gwes::test::Command(main, IDOK);  // the modal run returns
  });
  EXPECT_EQ(g_logOffs, 1);
}

namespace {

int g_itemDownloads = 0;
int g_serverStartDownloads = 0;
int FakeItemDownload(CAppData&) { return ++g_itemDownloads; }
int FakeServerStartDownloads(CAppData&) { return ++g_serverStartDownloads; }

}  // namespace

TEST_F(FrameTest, AnEmptyItemTableIsOfferedOrDownloadedUnaskedWhenTheServerStartsTheProgram) {
  ServicesScope services;
  Services().downloadItems.Wire(&FakeItemDownload);
  Services().serverStartDownloads.Wire(&FakeServerStartDownloads);
  g_itemDownloads = g_serverStartDownloads = 0;

  for (int answer : {IDCANCEL, IDOK}) {
    wince::ClearMessageBoxTranscript();
    wince::ScriptMessageBoxAnswer(answer);
    Start(u"", ExitAtOnce);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              u"Item table is empty\r\nDo you want to download the item information now?"});
    EndProcess();
  }
  EXPECT_EQ(g_itemDownloads, 1);

  wince::ClearMessageBoxTranscript();
  Start(u"fromserver", ExitAtOnce);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(g_serverStartDownloads, 1);
  EXPECT_EQ(g_itemDownloads, 1);
}

namespace {

BOOL g_configResult = FALSE;
BOOL FakeAutoConfig(CAppData&) {
  if (g_configResult) CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
  return g_configResult;
}

}  // namespace

TEST_F(FrameTest, TheFirstRunWelcomesAndConfiguresUntilTheConfigurationSucceeds) {
  ServicesScope services;
  Services().autoConfigNetwork.Wire(&FakeAutoConfig);
  const std::u16string welcome =
      u"Thanks for your interest in Corvane Brookmere!\r\nSystem will auto config network now.\r\n";
  struct Case {
    BOOL result;
    std::vector<std::u16string> boxes;
  };
  const Case cases[] = {
      {FALSE, {welcome}},                                       // failed: asked again next time
      {TRUE, {welcome, u"Auto config connection succeed!"}},    // succeeded
      {TRUE, {}},                                               // configured: no more questions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    g_configResult = c.result;
    wince::ClearMessageBoxTranscript();
    Start(u"", ExitAtOnce);
    EXPECT_EQ(BoxTexts(), c.boxes);
    EndProcess();
  }
}

namespace {

int g_syncRuns = 0;
BOOL g_silentDuringSync = FALSE;
BOOL g_syncDone = TRUE;
BOOL FakeSync(CAppData& app) {
  ++g_syncRuns;
  g_silentDuringSync = app.m_bSilent;
  return g_syncDone;
}

}  // namespace

TEST_F(FrameTest, TheSynchronisationRunsSilentlyAfterACradleSyncAndFromTheMenu) {
  ServicesScope services;
  Services().activeSyncRun.Wire(&FakeSync);
  g_syncRuns = 0;
  Start(u"AppRunAfterSync", nullptr);
  EXPECT_EQ(g_syncRuns, 1);
  EXPECT_TRUE(g_silentDuringSync);
  EXPECT_FALSE(app_->m_appData.m_bSilent);
  EXPECT_EQ(ExitCodes(), std::vector<int>{0});
  EndProcess();

  // A run that did not do all its work ends the program with status 1.
  g_syncDone = FALSE;
  ExitCodes().clear();
  Start(u"AppRunAfterSync", nullptr);
  g_syncDone = TRUE;
  EXPECT_EQ(ExitCodes(), std::vector<int>{1});
  EndProcess();
  g_syncRuns = 1;

  Start(u"", [](HWND main) {
    gwes::test::Pump();
    gwes::test::Command(main, ID_SYNCHRONIZE);  // "Synchronize with server"
    gwes::test::Command(main, ID_EXIT);
  });
  EXPECT_EQ(g_syncRuns, 2);
  EXPECT_FALSE(g_silentDuringSync);
}

namespace {

int g_closeStatusInStartUp = -1;
BOOL CloseStatusOfTheStartUp(CAppData&) {
  g_closeStatusInStartUp = gwes::CloseExitStatus();
  return FALSE;
}

}  // namespace

// A close that comes while a silent run's start-up still goes on (the first
// run's network set-up here), before the run did any of its work, ends the
// program with a status that says it was cut short.
TEST_F(FrameTest, ACloseInTheStartUpOfASilentRunEndsItAsCutShort) {
  ServicesScope services;
  Services().autoConfigNetwork.Wire(&CloseStatusOfTheStartUp);
  Services().activeSyncRun.Wire(&FakeSync);
  gwes::SetCloseExitStatus(0);
  g_closeStatusInStartUp = -1;
  Start(u"AppRunAfterSync", nullptr);
  EXPECT_EQ(g_closeStatusInStartUp, 1);
  EndProcess();
  // An interactive start closed at the same moment ends normally.
  gwes::SetCloseExitStatus(0);
  Start(u"", ExitAtOnce);
  EXPECT_EQ(g_closeStatusInStartUp, 0);
}

// The program's end saves the time task and the settings and closes every
// table, so that the store then closes whole in its file; the state
// object's own end writes nothing after that.
TEST_F(FrameTest, TheShutDownLeavesTheStoreWholeInItsFileWithNothingWrittenAfter) {
  CClientApp& app = NewApp();
  app.m_appData.SaveLoadSettings(FALSE);
  app.m_appData.m_nSizeTransaction = 25;
  CCustomerRecord customer;
  customer.SetStringById(CUSTOMER_NAME, u"Beacon Bakery");
  customer.m_bValid = TRUE;
  ASSERT_TRUE(app.m_appData.m_customerTable.AddRecord(&customer));
  const std::string journal = wince::ObjectStorePath() + "-wal";
  ASSERT_TRUE(std::filesystem::exists(journal));

  app.m_appData.ShutDown();
  EXPECT_FALSE(app.m_appData.m_customerTable.IsOpen());
  wince::CloseObjectStore();
  EXPECT_FALSE(std::filesystem::exists(journal));
  EndProcess();
  EXPECT_FALSE(std::filesystem::exists(journal));

  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"size_transaction", 0), 25);
  CCustomerTable customers;
  CCustomerRecord found;
  EXPECT_TRUE(customers.FindByString(&found, CUSTOMER_NAME, u"Beacon Bakery", TRUE));
}
